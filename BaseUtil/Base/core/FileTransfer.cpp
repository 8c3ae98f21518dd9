#include "core/FileTransfer.h"

#include <zlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "core/ClientSettings.h"
#include "core/SocketTable.h"
#include "core/TransportStatus.h"
#include "platform/fs/TempFile.h"
#include "platform/net/Socket.h"

namespace vorla {
namespace {

namespace net = vorla::platform::net;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kReplySize = 10;
constexpr int kWaitSliceMs = 100;
constexpr long long kUploadSizeMax = 999999999;  // nine digits on the wire

// A socket slot taken for one transfer, given back with its socket closed after a
// failure and left open after a file-service transfer that succeeded, for the next
// file transfer only (SocketUse): a server that keeps the connection (and the login
// verified on it) serves the next file there; one that ends it after each file is
// noticed by the idle check, or, when it was still closing, the request is asked again
// on a new connection (ReceiveReply).
class SlotLease {
  public:
    explicit SlotLease(int slot) : slot_(slot) {}
    ~SlotLease() {
        if (!kept_) {
            CloseSocketSlot(slot_);
            ReleaseSocketSlot(slot_);
        } else {
            ReleaseSocketSlotForFiles(slot_);
        }
    }
    void Keep() { kept_ = true; }
    SlotLease(const SlotLease&) = delete;
    SlotLease& operator=(const SlotLease&) = delete;

  private:
    int slot_;
    bool kept_ = false;
};

// Waits until the socket is readable, pumping the dialog between short waits:
// kTransferDone when readable, kTransferAborted, or kReceiveFailed.
int WaitForData(int socket, TransferProgress* progress) {
    auto deadline = Clock::now() + std::chrono::milliseconds(kTransferIdleLimitMs);
    for (;;) {
        if (progress && progress->Aborted())
            return kTransferAborted;
        switch (net::WaitReadable(socket, kWaitSliceMs)) {
            case net::WaitResult::Ready:
                return kTransferDone;
            case net::WaitResult::Failed:
                return kReceiveFailed;
            case net::WaitResult::TimedOut:
                break;
        }
        if (Clock::now() >= deadline)
            return kReceiveFailed;
        if (progress)
            progress->Pump();
    }
}

bool IsRefusal(const std::string& reply, const char* word) {
    return reply == std::string(word) + "      ";
}

// The 10-byte answer of the file service, possibly arriving in pieces. The
// refusals both directions share (cannot open, path refused) come back as
// their statuses.
// ReceiveReply: the connection ended before the first byte of the reply.
constexpr int kNoAnswerByte = -1001;

int ReceiveReply(int socket, std::string& reply, TransferProgress* progress) {
    reply.clear();
    std::array<char, kReplySize> buffer;
    while (reply.size() < kReplySize) {
        if (int rc = WaitForData(socket, progress); rc != kTransferDone)
            return rc;
        long n = net::ReceiveSome(socket, buffer.data(), kReplySize - reply.size());
        if (n <= 0)
            return reply.empty() ? kNoAnswerByte : kReceiveFailed;
        reply.append(buffer.data(), static_cast<std::size_t>(n));
    }
    if (IsRefusal(reply, "OPEN"))
        return kTransferServerCannotOpen;
    if (IsRefusal(reply, "PATH"))
        return kTransferPathRefused;
    return kTransferDone;
}

// Digits after optional blanks; anything else ends the number (no digits: 0).
long long ParseSize(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

bool PathIsSendable(const std::string& path) {
    if (path.size() > kTransferPathMax)
        return false;
    // A line break or NUL would end the request line early and let the rest
    // pass as a request of its own.
    for (char c : path) {
        if (c == '\n' || c == '\r' || c == '\0')
            return false;
    }
    return true;
}

std::string NativeLocalPath(std::string path) {
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    return path;
}

TransferSender& Sender() {
    static TransferSender sender;
    return sender;
}

long SendPiece(int socket, const char* data, std::size_t count) {
    return Sender() ? Sender()(socket, data, count) : net::SendSome(socket, data, count);
}

// The request goes out whole; a send that moves nothing fails it.
bool SendRequest(int socket, const std::string& request) {
    std::size_t done = 0;
    while (done < request.size()) {
        long n = SendPiece(socket, request.data() + done, request.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Checks the remote path, connects to the file service and sends the request.
// Returns the socket or a failure status; from the connection on, `lease`
// holds the socket's slot.
int OpenTransfer(const FileTransferJob& job, const std::string& request, std::optional<SlotLease>& lease) {
    if (!PathIsSendable(job.remotePath))
        return kSendFailed;
    int slot = -1;
    // A plain download ends with its connection and cannot tell a closed one from an
    // empty file: it never takes a socket kept after a file transfer.
    int socket = ConnectServer(job.server, kTransportAppName, slot,
                               job.requestKind == kPlainDownloadRequest ? SocketUse::Exchange
                                                                        : SocketUse::FileTransfer);
    // Every connection failure shows as a receive failure.
    if (socket < 0)
        return kReceiveFailed;
    lease.emplace(slot);
    if (!SendRequest(socket, request))
        return kSendFailed;
    return socket;
}

std::string SixDigits(std::size_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06zu", value);
    return digits;
}

}  // namespace

std::string BuildTransferRequest(const FileTransferJob& job, long long uploadSize) {
    if (job.direction == kTransferUpload) {
        char size[16];
        std::snprintf(size, sizeof size, "%09lld", uploadSize);
        std::string body = std::string("FTZ ") + size + job.remotePath;
        return "no_ver" + SixDigits(body.size()) + body;
    }
    if (job.requestKind == kPlainDownloadRequest)
        return "GET " + job.remotePath + "\n";
    std::string body = (job.secondKind ? "FTX" : "FTP") + job.remotePath;
    return "no_ver" + SixDigits(body.size()) + body;
}

int DownloadToFile(FileTransferJob& job, const TransferWriter& write, TransferProgress* progress) {
    job.bytesDone = 0;
    job.fileSize = -1;
    job.gzip = false;
    std::optional<SlotLease> lease;
    int socket = OpenTransfer(job, BuildTransferRequest(job), lease);
    if (socket < 0)
        return socket;

    if (job.requestKind != kPlainDownloadRequest) {
        std::string reply;
        int rc = ReceiveReply(socket, reply, progress);
        if (rc == kNoAnswerByte) {
            // Ended before any answer: the server served nothing; asked once more anew.
            lease.reset();
            socket = OpenTransfer(job, BuildTransferRequest(job), lease);
            if (socket < 0)
                return socket;
            rc = ReceiveReply(socket, reply, progress);
        }
        if (rc == kNoAnswerByte)
            return kReceiveFailed;
        if (rc != kTransferDone)
            return rc;
        if (IsRefusal(reply, "SIZE"))
            return kTransferNoSize;
        job.gzip = reply[0] == '+';
        job.fileSize = ParseSize(std::string_view(reply).substr(1));
        if (job.fileSize <= 0)
            return kTransferNoSize;
    }

    std::string buffer(kTransferPieceSize, '\0');
    while (job.fileSize < 0 || job.bytesDone < job.fileSize) {
        if (int rc = WaitForData(socket, progress); rc != kTransferDone)
            return rc;
        std::size_t want = kTransferPieceSize;
        // Never take bytes beyond the announced size.
        if (job.fileSize >= 0)
            want = static_cast<std::size_t>(std::min<long long>(want, job.fileSize - job.bytesDone));
        long n = net::ReceiveSome(socket, buffer.data(), want);
        if (n < 0)
            return kReceiveFailed;
        if (n == 0) {
            if (job.fileSize >= 0)
                return kReceiveFailed;
            job.fileSize = job.bytesDone;  // a plain download ends when the server closes
            break;
        }
        if (progress && progress->Aborted())
            return kTransferAborted;
        if (!write(std::string_view(buffer.data(), static_cast<std::size_t>(n))))
            return kTransferWriteFailed;
        job.bytesDone += n;
        if (progress) {
            progress->Update(job.bytesDone, job.requestKind == kPlainDownloadRequest ? -1 : job.fileSize);
            progress->Pump();
        }
    }
    // A plain download ends with its connection; a file-service one leaves it usable.
    if (job.requestKind != kPlainDownloadRequest)
        lease->Keep();
    return kTransferDone;
}

int FinishDownload(const FileTransferJob& job, ::vorla::platform::TempFile& downloaded) {
    std::string source = downloaded.Path();
    std::unique_ptr<::vorla::platform::TempFile> inflated;
    if (job.gzip) {
        inflated = ::vorla::platform::TempFile::Create(TransferTempDirectory());
        if (!inflated || !inflated->Close())
            return kTransferLocalFileError;
        if (GunzipFile(source, inflated->Path(), job.binary) != kGunzipOk)
            return kTransferInflateFailed;
        source = inflated->Path();
    }
    std::filesystem::path target = NativeLocalPath(job.localPath);
    if (target.empty() || !target.has_filename())
        return kTransferLocalFileError;
    std::error_code ec;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    std::ifstream in(source, std::ios::binary);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!in || !out)
        return kTransferLocalFileError;
    std::array<char, 8192> block;
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
        if (!out.write(block.data(), in.gcount()))
            return kTransferLocalFileError;
        if (in.eof())
            break;
    }
    if (in.bad())
        return kTransferLocalFileError;
    out.close();
    if (!out)
        return kTransferLocalFileError;
    return kTransferDone;
}

int UploadFromFile(FileTransferJob& job, TransferProgress* progress) {
    job.bytesDone = 0;
    std::ifstream in(NativeLocalPath(job.localPath), std::ios::binary);
    if (!in)
        return kTransferLocalFileError;
    std::string buffer(kTransferPieceSize, '\0');
    long long size = 0;
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        size += in.gcount();
        // Counting stops past what the size field can carry: a device that
        // never ends (/dev/zero) would otherwise hold the program for good.
        if (in.eof() || size > kUploadSizeMax)
            break;
    }
    if (in.bad())
        return kTransferLocalFileError;
    if (size == 0)
        return kTransferNoSize;
    if (size > kUploadSizeMax)
        return kTransferLocalFileError;
    in.clear();
    in.seekg(0);
    if (!in)
        return kTransferLocalFileError;
    job.fileSize = size;

    std::optional<SlotLease> lease;
    int socket = OpenTransfer(job, BuildTransferRequest(job, size), lease);
    if (socket < 0)
        return socket;
    std::string reply;
    int rc = ReceiveReply(socket, reply, progress);
    if (rc == kNoAnswerByte) {
        // Ended before the server took the upload: nothing of it was stored; asked anew.
        lease.reset();
        socket = OpenTransfer(job, BuildTransferRequest(job, size), lease);
        if (socket < 0)
            return socket;
        rc = ReceiveReply(socket, reply, progress);
    }
    if (rc == kNoAnswerByte)
        return kReceiveFailed;
    if (rc != kTransferDone)
        return rc;

    while (job.bytesDone < size) {
        if (progress && progress->Aborted())
            return kTransferAborted;
        auto want = static_cast<std::size_t>(std::min<long long>(kTransferPieceSize, size - job.bytesDone));
        in.read(buffer.data(), static_cast<std::streamsize>(want));
        // The file shrank since it was measured: the announced size cannot be kept.
        if (static_cast<std::size_t>(in.gcount()) != want)
            return kTransferLocalFileError;
        long sent = SendPiece(socket, buffer.data(), want);
        if (sent <= 0)
            return kSendFailed;
        if (static_cast<std::size_t>(sent) < want)
            return kTransferPartialSend;
        job.bytesDone += sent;
        if (progress) {
            progress->Update(job.bytesDone, size);
            progress->Pump();
        }
    }
    lease->Keep();
    return kTransferDone;
}

std::string TransferTempDirectory() {
    std::string directory;
    ReadCommonSetting("Main", "TempDir", ::vorla::platform::SystemTempDirectory(), directory, 260, 1, 0);
    return directory;
}

int DownloadFile(FileTransferJob& job, TransferProgress* progress) {
    auto file = ::vorla::platform::TempFile::Create(TransferTempDirectory());
    if (!file)
        return kTransferLocalFileError;
    int rc = DownloadToFile(
        job, [&](std::string_view bytes) { return file->Write(bytes); }, progress);
    if (rc != kTransferDone)
        return rc;
    if (!file->Close())
        return kTransferWriteFailed;
    return FinishDownload(job, *file);
}

void SetTransferSender(TransferSender sender) {
    Sender() = std::move(sender);
}

requests::RequestResult& TransferFileQuietly(requests::RequestResult& result, const std::string& server,
                                             const std::string& localPath, const std::string& remotePath,
                                             bool binary, bool secondKind, int direction) {
    result = requests::RequestResult{};
    FileTransferJob job{.localPath = localPath,
                        .remotePath = remotePath,
                        .server = server,
                        .binary = binary,
                        .requestKind = kFileServiceRequest,
                        .direction = direction,
                        .secondKind = secondKind};
    int rc = kTransferDone;
    if (direction == kTransferDownload) {
        rc = DownloadFile(job, nullptr);
    } else if (direction == kTransferUpload) {
        rc = UploadFromFile(job, nullptr);
    }
    result.status = rc == kTransferDone ? kTransferQuietDone : rc;
    return result;
}

int GunzipFile(const std::string& compressedPath, const std::string& targetPath, bool binary) {
    (void)binary;  // POSIX files have no text mode: the bytes are written as they come
    gzFile in = gzopen(NativeLocalPath(compressedPath).c_str(), "rb");
    if (!in)
        return kGunzipCannotOpen;
    std::ofstream out(NativeLocalPath(targetPath), std::ios::binary | std::ios::trunc);
    if (!out) {
        gzclose(in);
        return kGunzipCannotWrite;
    }
    std::array<char, 2048> block;
    int result = kGunzipOk;
    for (;;) {
        int n = gzread(in, block.data(), static_cast<unsigned>(block.size()));
        if (n < 0) {
            result = kGunzipBadData;
            break;
        }
        if (n == 0)
            break;
        if (!out.write(block.data(), n)) {
            result = kGunzipCannotWrite;
            break;
        }
    }
    // A stream that ended in the middle shows only here.
    int closed = gzclose(in);
    if (result == kGunzipOk && closed != Z_OK)
        result = kGunzipBadData;
    out.close();
    if (result == kGunzipOk && !out)
        result = kGunzipCannotWrite;
    return result;
}

}  // namespace vorla
