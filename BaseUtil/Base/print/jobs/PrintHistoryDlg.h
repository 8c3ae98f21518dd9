#pragma once
// The print history: staff browse the printouts kept in the History and Errors folders
// by day and hour, look at a file's first lines, print, preview or mail files again with
// other settings, delete files, and open the form-format editor on an XML printout.
// The folder tree, the file list, the preview and the print set-up form stand in two
// splitters; the buttons stand on the right. User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "forms/ADlgSplitter.h"
#include "print/jobs/PrintHistoryFolders.h"
#include "print/jobs/PrintHistoryViews.h"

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
    static constexpr int kRefresh = 6570, kXslCreator = 6809, kDelete = 6937, kHelp = 9;
    static constexpr int kOuterSplitter = 6571;
    // The panes' first sizes, in pixels: the tree's width, the list's and the preview's heights.
    static constexpr int kTreeWidth = 200, kListHeight = 200, kPreviewHeight = 200;

    // `menuText` gives the shown text of a configuration or mail set-up key.
    PrintHistoryDlg(vorla::win::Window* parent, std::string library,
                    std::function<std::string(const std::string&)> menuText);
    ~PrintHistoryDlg() override;

    // The form's choices.
    int PrintConfig() const { return form_->PrintConfig(); }
    int SetupType() const { return form_->SetupType(); }
    bool PrintSetupFlag() const { return form_->PrintSetupFlag(); }
    const std::string& MailAddress() const { return form_->MailAddress(); }
    const std::string& CurrentPath() const { return currentPath_; }
    const std::vector<std::string>& PreviewLines() const { return preview_.Lines(); }

    AFoldersTree& Tree() { return tree_; }
    AFileListView& List() { return list_; }
    AFilePreView& Preview() { return preview_; }
    APrintHistoryForm& Form() { return *form_; }
    ADlgSplitter& OuterSplitter() { return outer_; }
    ADlgSplitter& InnerSplitter() { return inner_; }

    void OnRefresh();
    void OnDelete();
    void OnXslCreator();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    bool CreatePanes();
    void ArrangeControls();
    void FillTree();
    void AddRoot(const std::string& path, int marker, const std::string& caption);
    vorla::win::TreeItem InsertFolderItem(const std::string& caption, vorla::win::TreeItem parent, bool root);
    void AddTimeItems(vorla::win::TreeItem dayItem, const HistoryDateFolder& day);
    // A date folder scanned again: its hours listed anew and the first one selected.
    void RescanDay(vorla::win::TreeItem dayItem);
    void ClearFileViews();
    void ShowFolderFiles(bool refresh);
    // The day and hour records of a tree item of an hour folder; false for others.
    bool HourOf(vorla::win::TreeItem item, HistoryDateFolder*& day, HistoryTimeFolder*& hour);
    bool IsRoot(vorla::win::TreeItem item);
    int RootMarker(vorla::win::TreeItem item);
    std::vector<std::string> SelectedPaths();
    // After re-printed Errors files were removed: the hour's day is selected and scanned
    // again, or, when the day went too, its root is.
    void SelectAfterErrorsRemoved(const std::string& dayPath);
    void OnTreeSelChanged();
    void OnListItemChanged(vorla::win::ListViewNotify& notice);
    void KeepSelection();
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    std::string Text(const std::string& control, const std::string& attribute, const std::string& fallback,
                     const char* signature = "");

    std::string library_;
    std::function<std::string(const std::string&)> menuText_;
    std::vector<HistoryDateFolder> history_, errors_;
    std::string currentPath_;
    bool filling_ = false;  // tree and list changes made by code
    ADlgSplitter outer_, inner_;
    AFoldersTree tree_;
    AFileListView list_;
    AFilePreView preview_;
    std::unique_ptr<APrintHistoryForm> form_;
};

// Opens the print history for a library (the frame's PRINT_HISTORY command).
void RunPrintHistoryDlg(vorla::win::Window* parent, const std::string& library,
                        std::function<std::string(const std::string&)> menuText);
