#pragma once
// The job manager's file-transfer page: the files of a server folder (chosen from
// the "UPLOAD-DOWNLOAD" codes) on the left, those of a workstation folder on the
// right, and two arrow buttons that copy the selected files across. A download asks
// the server's consent (C1201 CHECKDOWN) first; an upload goes to a temporary server
// file (GETTMPDIR), is sent quietly and is then moved into place (PUT-FILE).
//
// The view owns its own pair of file lists. The workstation folder must be an
// absolute path; transfers use the folder last accepted by RefreshLocal, never the
// text in the edit. File names that cannot be one plain file name are refused with
// "IllegalFileName" before any transfer.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/FolderChooser.h"
#include "platform/win/MessageMap.h"
#include "services/jobmgr/JobMgrPage.h"

class AListBox;
class AExpand_Combo;

namespace vorla::jobmgr {

class LocalFileList;
class RemoteFileList;

// Sent by the circulation client's main frame to all its windows after its working
// library changed (a change of the staff login has its own message).
inline constexpr unsigned kFrameLibraryChanged = vorla::win::msg::WorkingLibraryChanged;

// The name rules of transfers: a server file that may be stored on the workstation,
// a workstation file that may be sent.
bool IsDownloadableName(std::string_view name);
bool IsUploadableName(std::string_view name);

class JobMFTP : public JobMgrPage {
  public:
    static constexpr int kTemplate = 4141;
    static constexpr int kTabs = 7241, kRemoteGroup = 7247, kLocalGroup = 7248;
    static constexpr int kLibrary = 7186, kDirectory = 7187, kRemoteList = 7242, kRemoteSort = 7251;
    static constexpr int kRefresh = 7253, kDirEdit = 6157, kBrowse = 6158, kLocalList = 7243;
    static constexpr int kLocalSort = 7252, kRefreshLocal = 7254, kDownload = 6738, kUpload = 6742;

    JobMFTP();
    ~JobMFTP() override;

    void OnInitialUpdate() override;
    void RefreshForm() override;
    void AddToResizer() override;
    void UpdateScreenTitles() override;

    void OnLibraryOrDirectoryChange();
    void Refresh();
    void RefreshLocal();
    void OnBrowse();
    void OnDownload();
    void OnUpload();
    void OnLocalSelection();
    void OnRemoteSelection();
    // Splits the tab between the server half and the workstation half (after the
    // base's own size handling).
    void LayoutHalves();

    const std::string& LocalDirectory() const { return localDirectory_; }
    const std::string& DirectoryCode() const { return directoryCode_; }
    LocalFileList& LocalRows() { return *local_; }
    RemoteFileList& RemoteRows() { return *remote_; }
    AListBox& LocalList();
    AListBox& RemoteList();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnFrameLibraryChanged(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);
    std::string LibraryCode();
    void RedisplayRemote();
    void RedisplayLocal();
    std::string LineRecord(AListBox& list, int index);
    bool UploadOne(const std::string& library, const std::string& localPath, const std::string& target);
    void SaveSettings();

    std::string frameLibrary_;
    std::string directoryCode_;
    std::string localDirectory_;
    std::unique_ptr<LocalFileList> local_;
    std::unique_ptr<RemoteFileList> remote_;
};

}  // namespace vorla::jobmgr
