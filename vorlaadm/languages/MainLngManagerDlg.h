#pragma once
// The language manager: the modules whose tables can be edited and the language to edit
// them in. OK opens (or shows again) the module's sheet; a closed sheet is only hidden
// and kept with its changes until the language changes or the manager closes, and both
// ask first for every sheet with unsaved changes. User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"

namespace vorla::admin {

class CModulSheet;

inline constexpr int kLngManagerTemplate = 5023;

class MainLngManagerDlg : public ABaseDialog {
  public:
    static constexpr int kModules = 6030;
    static constexpr int kLanguage = 6066;

    explicit MainLngManagerDlg(vorla::win::Window* parent);
    ~MainLngManagerDlg() override;

    int SelectedModule() const { return selectedModule_; }
    const std::string& SelectedLanguageCode() const { return languageCode_; }
    const std::vector<std::string>& ModuleNames() const { return names_; }
    CModulSheet* KeptSheet(int module) const;
    int OpenSheetCount() const { return openSheets_; }
    void OnSheetClosed(CModulSheet* sheet);
    // OK on the selected module line.
    void OpenSelected();
    // A language chosen from the box's list (index into the languages).
    bool ChooseLanguage(int index);

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;
    void OnOK() override { OpenSelected(); }
    void OnCancel() override;

  private:
    // Asks for every kept sheet with unsaved changes; false when the user cancelled.
    bool AskAboutChanges();
    void DiscardSheets();
    void CheckTypedLanguage();
    void SetLanguageBoxEnabled();

    std::vector<std::string> names_;
    std::vector<std::string> descriptions_;
    std::vector<std::unique_ptr<CModulSheet>> sheets_;
    int selectedModule_ = -1;
    int openSheets_ = 0;
    int languageIndex_ = 0;
    std::string languageCode_;
};

void RunLanguageManager(vorla::win::Window* parent);

}  // namespace vorla::admin
