#include "core/FileTransferDlg.h"

#include "core/TextTable.h"

namespace vorla {

FileTransferSteps::FileTransferSteps(FileTransferView& view, FileTransferJob job)
    : view_(view), job_(std::move(job)) {}

void FileTransferSteps::Start() {
    view_.SetItemText(kIdTransferType, job_.binary ? "BINARY" : "ASCII");
    // An error box then names the transfer.
    SetLastServiceCall("PC-GBL-GET-FILE");
    if (job_.direction == kTransferUpload) {
        view_.SetItemText(kIdSource, job_.localPath);
        view_.SetItemText(kIdTarget, job_.remotePath);
        view_.StartTimer(kUploadTimer, 1);
    } else {
        view_.SetItemText(kIdSource, job_.remotePath);
        view_.SetItemText(kIdTarget, job_.localPath);
        view_.StartTimer(kDownloadTimer, 1);
    }
}

void FileTransferSteps::OnTimer(unsigned id) {
    if (id != kDownloadTimer && id != kUploadTimer)
        return;
    view_.StopTimer(id);
    Finish(id == kDownloadTimer ? DownloadFile(job_, this) : UploadFromFile(job_, this));
}

void FileTransferSteps::OnCancel() {
    abort_ = true;
    view_.DisableCancel();
}

void FileTransferSteps::Update(long long done, long long size) {
    if (firstProgress_) {
        firstProgress_ = false;
        view_.SetItemText(kIdFileSize, size >= 0 ? std::to_string(size) : std::string("Unknown"));
        if (size < 0)
            view_.ShowProgressBar(false);
    }
    if (size > 0) {
        int percent = static_cast<int>(done * 100 / size);
        if (percent > 0)
            view_.SetProgress(percent);
    }
    view_.SetItemText(kIdBytesDone, std::to_string(done));
}

void FileTransferSteps::Finish(int status) {
    status_ = status;
    if (status == kTransferDone) {
        view_.EndDialog(kDialogOk);
        return;
    }
    // A cancelled transfer ends quietly.
    if (status != kTransferAborted)
        view_.ReportStatus(status);
    view_.EndDialog(kDialogCancel);
}

}  // namespace vorla
