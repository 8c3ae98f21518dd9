#pragma once
// The staff privileges hub: the staff users of the library, the commands that create,
// change, duplicate and delete one, and the dialogs of what a user may do (function
// permissions and their summary, proxies, budget and order-unit permissions). Beside it
// the proxy users of one user and the choice of an administrative library.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"
#include "picklists/KeyPagedList.h"
#include "picklists/StaffPermissionRules.h"

class AListBox;

inline constexpr int kPrivilegesTemplate = 4021;
inline constexpr int kPrivilegesFilter = 6004;
inline constexpr int kPrivilegesTitle = 6744;
inline constexpr int kPrivilegesStart = 6745;
inline constexpr int kPrivilegesList = 6746;
inline constexpr int kPrivilegesNew = 6747;
inline constexpr int kPrivilegesModify = 6748;
inline constexpr int kPrivilegesDuplicate = 6749;
inline constexpr int kPrivilegesDelete = 6750;
inline constexpr int kPrivilegesFunctions = 6751;
inline constexpr int kPrivilegesSummary = 7189;
inline constexpr int kPrivilegesProxies = 7103;
inline constexpr int kPrivilegesBudget = 7190;
inline constexpr int kPrivilegesOrderUnit = 7191;

inline constexpr int kProxiesTemplate = 4071;
inline constexpr int kProxiesUserLabel = 7104;
inline constexpr int kProxiesUser = 7152;
inline constexpr int kProxiesList = 7188;
inline constexpr int kProxiesSelect = 7105;

inline constexpr int kSelAdmLibraryTemplate = 4027;
inline constexpr int kSelAdmLibraryList = 6808;

// The templates of the staff privilege dialogs (4021, 4022, 4027 to 4029, 4071).
void RegisterStaffPrivilegesTemplates();

namespace picklists {

// The function permission tree of a user: chooses the library to show and runs the tree;
// true when the tree ran (the hub then shows the user again).
using StaffFunctionsHook =
    std::function<bool(vorla::win::Window* parent, const std::string& library, const std::string& user)>;
// The permission summary of a user.
using StaffSummaryHook =
    std::function<void(vorla::win::Window* parent, const std::string& library, const std::string& user)>;
// By default the function permission trees and the summary of this library; tests
// install their own. Without one the command stays disabled.
void SetStaffFunctionsHook(StaffFunctionsHook hook);
void SetStaffSummaryHook(StaffSummaryHook hook);

}  // namespace picklists

class Privileges : public ABaseDialog {
  public:
    // Asks for the staff list from `startKey`; a failure is shown and returned in `status`.
    Privileges(vorla::win::Window* parent, std::string_view library, std::string_view startKey, int& status);
    ~Privileges() override;

    AListBox& List();
    const picklists::StaffUserLine& Selected() const { return selected_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

  private:
    void FillStaffList();
    void OnStaffSelected();
    bool Reload(const std::string& key);
    // The reload after a command that names a user: the user goes into the start-key edit.
    void ReloadFrom(const std::string& user);
    // True (after "ProxyUser") when `proxy` holds the permissions the command would change.
    bool ProxyBlocks(const std::string& proxy);
    // The administrative library for the budget and order-unit permissions; false when
    // none can be used.
    bool ChooseAdmLibrary(std::string& admLibrary);

    void OnMoreAfter();
    void OnStartKey();
    void OnFilter();
    void OnNew();
    void OnModify();
    void OnDuplicate();
    void OnDelete();
    void OnFunctions();
    void OnSummary();
    void OnProxies();
    void OnBudgetPermission();
    void OnOrderUnitPermission();

    std::string library_;
    picklists::StaffUserLine selected_;
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

class ProxiesDlg : public ABaseDialog {
  public:
    // Asks for the proxies of `user`; a failure is shown and returned in `status`. Select
    // gives the chosen line's whole text in `result`.
    ProxiesDlg(vorla::win::Window* parent, std::string_view library, std::string_view user,
               std::string* result, int& status);
    ~ProxiesDlg() override;

    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

  private:
    void Fill();
    void UpdateSelect();
    void OnSelect();
    void OnUser();
    void OnMoreAfter();

    std::string library_;
    std::string user_;
    std::string* result_;
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

class SelAdmLibrary : public ABaseDialog {
  public:
    // Asks for the user's administrative libraries; `count` is the number of items
    // (the format line included), 0 after a failure, which is shown.
    SelAdmLibrary(vorla::win::Window* parent, std::string_view library, std::string_view user, int& count,
                  std::string* result);
    ~SelAdmLibrary() override;

    AListBox& List();
    // True when the list could not be read (the error was shown).
    bool Failed() const { return failed_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    bool failed_ = false;
    std::vector<std::string> items_;
    std::string* result_;
};

// Runs the hub from the frame's command: nothing without a library; 2 when the first
// list failed.
int RunPrivilegesDlg(vorla::win::Window* parent, std::string_view library);
