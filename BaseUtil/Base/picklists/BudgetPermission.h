#pragma once
// A staff user's budget permissions in one administrative library: the list with Add,
// Modify and Delete, and the dialog of one permission (a budget and its four rights).
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/AScreenDialog.h"

class AListBox;

inline constexpr int kBudgetInfoTemplate = 4028;
inline constexpr int kBudgetInfoList = 6809;
inline constexpr int kBudgetInfoAdd = 6810;
inline constexpr int kBudgetInfoModify = 6811;
inline constexpr int kBudgetInfoDelete = 6812;

inline constexpr int kBudgetPermissionTemplate = 4029;
inline constexpr int kBudgetPermissionCodeLabel = 6813;
inline constexpr int kBudgetPermissionCode = 6814;
inline constexpr int kBudgetPermissionPick = 6815;
inline constexpr int kBudgetPermissionAllocation = 6816;
inline constexpr int kBudgetPermissionTransfer = 6817;
inline constexpr int kBudgetPermissionEncumbrance = 6818;
inline constexpr int kBudgetPermissionExpenditure = 6819;
inline constexpr int kBudgetPermissionStatus = 6775;

class PrivilegesBudgetInfo : public ABaseDialog {
  public:
    // Asks for the user's permissions; a failure is shown and returned in `status`.
    PrivilegesBudgetInfo(vorla::win::Window* parent, std::string_view library, std::string_view admLibrary,
                         std::string_view user, int& status);
    ~PrivilegesBudgetInfo() override;

    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;

  private:
    void Fill(const std::string& select);
    // The selected line's sequence and budget code; false without a selected line.
    bool ReadSelection();
    // The selected permission when the button may act on it; tells the user why not otherwise.
    bool SelectedPermission(int button);
    void Refresh(const std::string& code);
    void OnSelection() { ReadSelection(); }
    void OnAdd();
    void OnModify();
    void OnDelete();

    std::string library_, admLibrary_, user_;
    std::string sequence_, budgetCode_;
};

class BudgetPermission : public AScreenDialog {
  public:
    // New when `budgetCode` is empty, else the permission `sequence` is read first (a
    // failure is shown and returned in `status`). On OK `budgetCode` holds the stored code.
    BudgetPermission(vorla::win::Window* parent, std::string_view library, std::string_view admLibrary,
                     std::string_view user, std::string_view sequence, std::string& budgetCode, int& status);
    ~BudgetPermission() override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void UpdateOk();
    void OnPick();

    std::string library_, admLibrary_, user_, sequence_;
    std::string& budgetCode_;
    bool modify_;
    std::string allocation_, transfer_, encumbrance_, expenditure_;
};

// Runs the list: 2 when its first request failed, else the dialog's result.
int RunPrivilegesBudgetInfo(vorla::win::Window* parent, std::string_view library, std::string_view admLibrary,
                            std::string_view user);
