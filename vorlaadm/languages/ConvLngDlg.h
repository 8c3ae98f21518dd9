#pragma once
// Update Conversation Languages: the interface languages of Conv_lng.dat (code,
// direction, name; the first is the default) and the language directories of every
// module kept in step with them. Every change of the list is saved at once; adding a
// language makes its directories from the templates, deleting one may remove them, and
// Update merges a language's tables with its templates. One language at a time may be
// pending (added, not yet committed). User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "vorlaadm/languages/LanguageFiles.h"

namespace vorla::admin {

inline constexpr int kConvLngTemplate = 5005;

class CConvLngDlg : public ABaseDialog {
  public:
    static constexpr int kList = 6087;
    static constexpr int kCode = 6088;
    static constexpr int kLtoR = 6089;
    static constexpr int kRtoL = 6090;
    static constexpr int kName = 6024;
    static constexpr int kAdd = 6092;
    static constexpr int kModify = 6095;
    static constexpr int kDelete = 6093;
    static constexpr int kDefaultLang = 1;
    static constexpr int kUpdate = 6094;

    explicit CConvLngDlg(vorla::win::Window* parent);

    int PendingIndex() const { return pending_; }
    const LanguageTemplates& Templates() const { return templates_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;
    void OnOK() override;
    void OnCancel() override;

  private:
    void FillList(int select);
    int Selected() const;
    void OnSelChange();
    void OnCodeOrNameChange(bool name);
    void OnCodeKillFocus();
    void OnCodeSetFocus();
    void OnDirection(bool rightToLeft);
    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnUpdate();
    // False, after its message, for a code that may not name a language here.
    bool CheckCode(const std::string& code, std::size_t index);
    void SetCaption(int id, const char* attribute, const std::string& suffix = "");
    void EnableItem(int id, bool on);
    void Reload();
    std::string CodeValue() const;
    std::string NameValue() const;
    void ShowValues(const std::string& code, const std::string& name, const std::string& direction);

    LanguageTemplates templates_;
    std::vector<std::string> modules_;
    int pending_ = -1;
    bool adding_ = false;
    bool commitReady_ = false;
    bool filling_ = false;  // the dialog itself is writing the edits
};

// Runs the dialog modally.
void RunConvLngDlg(vorla::win::Window* parent);

// Opens the language tools from the administration frame's menu.
// Registers the language tools' dialog templates (once).
void RegisterLanguageTemplates();
void RegisterLanguageCommands();

}  // namespace vorla::admin
