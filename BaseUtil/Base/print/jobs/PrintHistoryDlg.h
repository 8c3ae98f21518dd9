#pragma once
// The print history: staff browse the printouts kept in the History and Errors folders
// by day and hour, look at a file's first lines, print, preview or mail files again with
// other settings, delete files, and open the form-format editor on an XML printout.
// User-interface thread only.
#include <functional>
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "platform/win/ExtraControls.h"
#include "print/jobs/PrintHistoryFolders.h"

// What the form-format editor is opened with.
struct XslCreatorRequest {
    vorla::win::Window* owner = nullptr;
    std::string path, library;
    int sections = 0;
    bool subLibraryAddress = false, patronAddress = false, vendorAddress = false, transferAddress = false;
};
// The form-format editor; while none is set, XSLCreator stays disabled.
void SetXslCreatorHook(std::function<void(const XslCreatorRequest&)> hook);

class PrintHistoryDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 3037;
    static constexpr int kTree = 6571, kList = 6572, kPreview = 6573;
    static constexpr int kRefresh = 6570, kXslCreator = 6809, kDelete = 6937, kHelp = 9;
    static constexpr int kConfig = 6561, kConfigLabel = 6562, kSetupType = 6564, kSetupTypeLabel = 6563;
    static constexpr int kPrintSetup = 6566, kPrintSetupLabel = 6565, kMail = 6567, kMailLabel = 6568;
    // The configuration and mail set-up keys, in index order.
    static const std::vector<std::string>& ConfigKeys();
    static const std::vector<std::string>& SetupTypeKeys();

    // `menuText` gives the shown text of a configuration or mail set-up key.
    PrintHistoryDlg(vorla::win::Window* parent, std::string library,
                    std::function<std::string(const std::string&)> menuText);

    // The form's choices.
    int PrintConfig() const { return config_; }
    int SetupType() const { return setupType_; }
    bool PrintSetupFlag() const { return printSetup_; }
    const std::string& MailAddress() const { return mail_; }
    const std::string& CurrentPath() const { return currentPath_; }
    const std::vector<std::string>& PreviewLines() const { return preview_; }
    void OnRefresh();
    void OnDelete();
    void OnXslCreator();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    vorla::win::TreeView* Tree();
    vorla::win::ReportList* List();
    vorla::win::ComboBox* Combo(int id);
    void FillTree();
    void AddRoot(const std::string& path, int marker, const std::string& caption);
    void AddTimeItems(vorla::win::TreeItem dayItem, const HistoryDateFolder& day, std::size_t dayIndex);
    void ClearFileViews();
    void ShowFolderFiles(bool refresh);
    void ShowPreview(const std::string& path);
    // The day and hour records of a tree item of an hour folder; false for others.
    bool HourOf(vorla::win::TreeItem item, HistoryDateFolder*& day, HistoryTimeFolder*& hour);
    int RootMarker(vorla::win::TreeItem item);
    std::vector<std::string> SelectedPaths();
    void EnableMailOptions(bool on);
    void OnTreeSelChanged(vorla::win::NotifyHeader&, vorla::win::LResult&);
    void OnListItemChanged(vorla::win::NotifyHeader&, vorla::win::LResult&);
    void KeepSelection(vorla::win::NotifyHeader&, vorla::win::LResult&);
    void OnConfigChange();
    void OnSetupTypeChange();
    void OnPrintSetupChange();
    void OnMailChange();
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    void OnDestroyMessage();
    std::string Text(const std::string& control, const std::string& attribute, const std::string& fallback,
                     const char* signature = "");

    std::string library_;
    std::function<std::string(const std::string&)> menuText_;
    std::vector<HistoryDateFolder> history_, errors_;
    std::vector<std::string> preview_;
    std::string currentPath_;
    int config_ = 0;
    int setupType_ = 0;
    bool printSetup_ = true;
    std::string mail_;
    int selected_ = 0;
    bool filling_ = false;  // tree and list changes made by code
};

// Opens the print history for a library (the frame's PRINT_HISTORY command).
void RunPrintHistoryDlg(vorla::win::Window* parent, const std::string& library,
                        std::function<std::string(const std::string&)> menuText);
