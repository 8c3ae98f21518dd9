#pragma once
// The modal progress dialog of a file transfer ("Ftp", template 3031). The
// transfer starts from a 1 ms timer once the dialog is open, shows its
// progress between pieces, lets the user cancel, reports a failure through
// the error texts and ends the dialog itself: OK after success, Cancel
// otherwise. Temporary files go on every path.
//
// FileTransferSteps is the dialog's behaviour over the few things it needs of
// its window (FileTransferView); FileTransferDlg is the window.
#include <functional>
#include <memory>
#include <string>

#include "core/FileTransfer.h"
#include "platform/win/Dialog.h"

namespace vorla::win {
class ProgressBar;
}

namespace vorla {

inline constexpr int kFileTransferDialogId = 3031;
inline constexpr const char* kFileTransferDialogName = "Ftp";

// Controls of the dialog.
inline constexpr int kIdProgressPlaceholder = 6209;
inline constexpr int kIdSource = 6229;
inline constexpr int kIdTarget = 6231;
inline constexpr int kIdTransferType = 6247;
inline constexpr int kIdFileSize = 6260;
inline constexpr int kIdBytesDone = 6261;

inline constexpr unsigned kDownloadTimer = 1;
inline constexpr unsigned kUploadTimer = 2;

// Dialog results.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

class FileTransferView {
  public:
    virtual ~FileTransferView() = default;
    virtual void SetItemText(int id, const std::string& text) = 0;
    virtual void ShowProgressBar(bool visible) = 0;
    virtual void SetProgress(int percent) = 0;
    virtual void DisableCancel() = 0;
    virtual void StartTimer(unsigned id, unsigned milliseconds) = 0;
    virtual void StopTimer(unsigned id) = 0;
    // Dispatches waiting window messages and runs the idle processing.
    virtual void PumpMessages() = 0;
    // Shows the error text of a failed transfer.
    virtual void ReportStatus(int status) = 0;
    virtual void EndDialog(int result) = 0;
};

class FileTransferSteps : public TransferProgress {
  public:
    FileTransferSteps(FileTransferView& view, FileTransferJob job);

    // When the dialog opens: texts, then the timer of the direction.
    void Start();
    // The timer's handler: runs the whole transfer and ends the dialog.
    void OnTimer(unsigned id);
    // The Cancel button: the transfer stops at its next piece.
    void OnCancel();

    const FileTransferJob& Job() const { return job_; }
    int Status() const { return status_; }

    bool Aborted() override { return abort_; }
    void Update(long long done, long long size) override;
    void Pump() override { view_.PumpMessages(); }

  private:
    void Finish(int status);

    FileTransferView& view_;
    FileTransferJob job_;
    bool abort_ = false;
    bool firstProgress_ = true;
    int status_ = 0;
};

// The dialog window: the steps above over its controls.
class FileTransferDlg : public win::Dialog, private FileTransferView {
  public:
    FileTransferDlg(win::Window* parent, FileTransferJob job);
    ~FileTransferDlg() override;

    const FileTransferSteps& Steps() const { return steps_; }
    win::ProgressBar* ProgressBar() const { return progress_.get(); }

    static const win::MessageMap& ClassMessageMap();
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnInitDialog() override;
    void OnOK() override {}  // the transfer ends the dialog itself
    void OnCancel() override;

  private:
    win::LResult OnTimerMessage(win::WParam id, win::LParam);

    void SetItemText(int id, const std::string& text) override;
    void ShowProgressBar(bool visible) override;
    void SetProgress(int percent) override;
    void DisableCancel() override;
    void StartTimer(unsigned id, unsigned milliseconds) override;
    void StopTimer(unsigned id) override;
    void PumpMessages() override;
    void ReportStatus(int status) override;
    void EndDialog(int result) override { win::Dialog::EndDialog(result); }

    FileTransferSteps steps_;
    std::unique_ptr<win::ProgressBar> progress_;
};

// Shows the error of a failed dialog transfer (the status in a request
// result); the text tables' error box unless set otherwise.
using TransferErrorReporter = std::function<void(win::Window* owner, const requests::RequestResult& result)>;
void SetTransferErrorReporter(TransferErrorReporter reporter);

// Runs the dialog for a file-service transfer (direction 1 download, 2 upload);
// kDialogOk after success, kDialogCancel otherwise.
int RunFileTransferDialog(win::Window* parent, const std::string& server, const std::string& localPath,
                          const std::string& remotePath, bool binary, int direction);
// Runs the dialog for a plain ("GET ") download.
int RunPlainDownloadDialog(win::Window* parent, const std::string& server, const std::string& localPath,
                           const std::string& remotePath, bool binary);

}  // namespace vorla
