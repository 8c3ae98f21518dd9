#pragma once
// File transfer between a client and the server's file service over plain TCP,
// outside the framed service exchange. A request is one line of text; the
// file's bytes follow unframed. Downloads land in a private temporary file, are
// inflated when the server marks them gzip-compressed, and are then copied to
// the target path. Temporary files are removed on every path.
//
// The same steps serve the quiet transfer and the progress dialog
// (FileTransferDlg); the dialog watches them through TransferProgress.
// Everything runs on the user-interface thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/RequestResult.h"

namespace vorla::platform {
class TempFile;
}

namespace vorla {

// Transfer statuses beside the transport's -6 (send failed) and -7 (receive failed).
inline constexpr int kTransferDone = 1;       // dialog transfers
inline constexpr int kTransferAborted = 0;    // dialog transfers: the user cancelled
inline constexpr int kTransferQuietDone = 0;  // quiet transfers
inline constexpr int kTransferPathRefused = -90;
inline constexpr int kTransferLocalFileError = -91;
inline constexpr int kTransferWriteFailed = -92;
inline constexpr int kTransferServerCannotOpen = -93;
inline constexpr int kTransferNoSize = -94;
inline constexpr int kTransferInflateFailed = -95;
inline constexpr int kTransferPartialSend = -97;

inline constexpr int kTransferDownload = 1;
inline constexpr int kTransferUpload = 2;
inline constexpr int kPlainDownloadRequest = 1;
inline constexpr int kFileServiceRequest = 2;

inline constexpr std::size_t kTransferPieceSize = 10000;
inline constexpr std::size_t kTransferPathMax = 999;
// A server that sends nothing for this long is given up (-7).
inline constexpr int kTransferIdleLimitMs = 120000;

// Results of GunzipFile.
inline constexpr int kGunzipOk = 0;
inline constexpr int kGunzipCannotOpen = 11;
inline constexpr int kGunzipCannotWrite = 12;
inline constexpr int kGunzipBadData = 13;  // unreadable or cut-short compressed data

// What a transfer under a dialog asks of it between pieces.
class TransferProgress {
  public:
    virtual ~TransferProgress() = default;
    // True once the user pressed Cancel.
    virtual bool Aborted() = 0;
    // After each piece: bytes done and the size (-1 when unknown).
    virtual void Update(long long done, long long size) = 0;
    // While waiting for the server: let the window repaint and Cancel work.
    virtual void Pump() = 0;
};

struct FileTransferJob {
    std::string localPath;
    std::string remotePath;
    std::string server;  // host or host:port of the file service
    bool binary = true;
    int requestKind = kFileServiceRequest;
    int direction = kTransferDownload;
    bool secondKind = false;  // "FTX" instead of "FTP"
    long long fileSize = -1;
    bool gzip = false;
    long long bytesDone = 0;
};

// The request bytes of a job (download by kind, or upload of `uploadSize` bytes).
std::string BuildTransferRequest(const FileTransferJob& job, long long uploadSize = 0);

// Takes the received bytes of a download; false when they could not be written.
using TransferWriter = std::function<bool(std::string_view bytes)>;

// Receives the file of a download job through `write`: 1 done, 0 aborted, or
// a failure status. Sets the job's size, gzip flag and byte count.
int DownloadToFile(FileTransferJob& job, const TransferWriter& write, TransferProgress* progress);
// Inflates when the job says so, creates the target's folders and copies the
// download to the job's local path: 1 done or a failure status.
int FinishDownload(const FileTransferJob& job, ::vorla::platform::TempFile& downloaded);
// Sends the job's local file: 1 done, 0 aborted, or a failure status.
int UploadFromFile(FileTransferJob& job, TransferProgress* progress);
// Where the temporary files of downloads go ([Main] TempDir when set).
std::string TransferTempDirectory();
// A download start to finish (temporary file, receive, inflate, copy).
int DownloadFile(FileTransferJob& job, TransferProgress* progress);

// How file bytes go out on the socket; tests replace it to provoke short sends.
using TransferSender = std::function<long(int socket, const char* data, std::size_t count)>;
void SetTransferSender(TransferSender sender);  // empty: the socket layer's send

// Transfers without a dialog; the status lands in the result (0 success).
requests::RequestResult& TransferFileQuietly(requests::RequestResult& result, const std::string& server,
                                             const std::string& localPath, const std::string& remotePath,
                                             bool binary, bool secondKind, int direction);

// Inflates a gzip file into `target`: kGunzipOk, kGunzipCannotOpen,
// kGunzipCannotWrite or kGunzipBadData.
int GunzipFile(const std::string& compressedPath, const std::string& targetPath, bool binary);

}  // namespace vorla
