#pragma once
// The job manager's print-file page: the print files the server holds for a library
// (lower list) and those already copied to the workstation (upper list). Server files
// are copied to the library's print folder or printed; workstation files are printed,
// renamed or deleted. The batch log can restrict the page to one batch process
// (ShowProcessFiles). The rows are the process-wide LocalFileList and RemoteFileList.
//
// Names from the server or typed by the user become workstation file names only when
// they are plain file names ("IllegalFileName" otherwise), and a library code becomes a
// folder only when it is a plain code.
// User-interface thread only.
#include <string>

#include "services/jobmgr/JobMgrPage.h"

class AListBox;
class AExpand_Combo;

namespace vorla::jobmgr {

class JobMFileList : public JobMgrPage {
  public:
    static constexpr int kTemplate = 4086;
    static constexpr int kTabs = 6085, kLibraryLabel = 6739, kLibrary = 7186, kPid = 6033, kClear = 6741;
    static constexpr int kLocalList = 6728, kCopy = 6730, kRemoteList = 6729;
    static constexpr int kDelete = 6734, kRename = 6735, kPrint = 6733, kRefresh = 6732;
    static constexpr int kConfigLabel = 6847, kConfig = 6846, kMailLabel = 7206, kMail = 6848;
    static constexpr int kSetupLabel = 6737, kSetup = 7184, kSortLabel = 6736, kSort = 6731;

    JobMFileList();
    ~JobMFileList() override;

    void OnInitialUpdate() override;
    void RefreshForm() override;
    void AddToResizer() override;
    void UpdateScreenTitles() override;

    // Restricts the page to the print files of one process (0: as Clear).
    void ShowProcessFiles(const std::string& library, long processId);

    void OnLibraryChange();
    void Refresh();
    void OnSortChange();
    void OnLocalSelection();
    void OnRemoteSelection();
    void OnConfigChange();
    void OnCopy();
    void OnPrint();
    void OnDelete();
    void OnRename();
    void OnClear();

    const std::string& Library() const { return library_; }
    long ProcessFilter() const { return filter_; }
    AListBox& LocalList();
    AListBox& RemoteList();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);
    AExpand_Combo* LibraryCombo();
    void EmptyLists();
    void RedisplayLocal();
    void RedisplayRemote();
    void RefillLocal();
    // The record text of a line; empty when there is none.
    std::string LineRecord(AListBox& list, int index);
    void SetPrintOptions(int config);
    void SaveSettings();

    std::string library_;
    std::string savedLibrary_;
    std::string frameLibrary_;
    long filter_ = 0;
};

}  // namespace vorla::jobmgr
