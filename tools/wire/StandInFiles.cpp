/*
 * Answers a connection's file requests, sending downloads from scripted bytes or from a folder and
 * taking uploads into memory or into that folder. Handle reads and records a request, puts it to
 * the gate, then passes a download through OpenDownload and SendDownload or works through the
 * upload checks itself. The bytes travel through a FilePeer, and SocketFilePeer bounds each wait
 * by a deadline that Moved pushes forward as a transfer makes progress. One mutex guards the
 * scripted answers, the folder name, the callbacks and the upload bookkeeping. It is held only for
 * short lookups and updates, not while the network, the folder or a callback is at work.
 */
#include "tools/wire/StandInFiles.h"

#include <stdio.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/fs/TempFile.h"
#include "platform/net/Socket.h"

namespace vorla::wire {
namespace {

namespace net = vorla::platform::net;

// The most a folder download or upload may hold.
constexpr std::size_t kMaxFolderFile = 64u << 20;

// Pads the word to the ten bytes a client reads as a header, so "OPEN" gets six blanks. The min
// keeps the unsigned subtraction from wrapping on a longer word, which goes out uncut.
std::string Refusal(const std::string& word) {
    return word + std::string(10 - std::min<std::size_t>(word.size(), 10), ' ');
}

// Checked before each atoi or atol on received text. A sign is refused here, since a negative
// number would turn into a huge size_t.
bool AllDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::string Header(std::size_t size, bool gzipMarked = false) {
    char header[16];
    std::snprintf(header, sizeof header, "%c%09zu", gzipMarked ? '+' : ' ', size);
    return std::string(header, 10);
}

}  // namespace

// The deadline starts running here, so the time for the request counts from construction. A rate
// of at least 1 keeps the pace division away from zero.
SocketFilePeer::SocketFilePeer(int socket, std::chrono::milliseconds limit, std::size_t minimumBytesPerSecond)
    : socket_(socket),
      limit_(limit),
      minimumRate_(std::max<std::size_t>(1, minimumBytesPerSecond)),
      deadline_(Clock::now() + limit) {}

// The announced size is ignored, because the pace depends on what has moved. Moved(0) sets the
// first transfer deadline, one limit from now, in place of what was left of the request's.
void SocketFilePeer::AllowFor(std::size_t) {
    if (limit_ <= std::chrono::milliseconds::zero())
        return;
    transferring_ = true;
    transferStart_ = lastMoved_ = Clock::now();
    moved_ = 0;
    Moved(0);
}

// Either callback may be empty, as Wait tests each one before calling it. They run on the thread
// that does the transfer.
void SocketFilePeer::WatchTransfer(std::function<void(Clock::time_point)> waiting, std::function<bool()> resumed) {
    waiting_ = std::move(waiting);
    resumed_ = std::move(resumed);
}

// Before AllowFor this does nothing, so bytes of the request itself never extend its deadline.
void SocketFilePeer::Moved(std::size_t count) {
    if (!transferring_)
        return;
    moved_ += count;
    if (count > 0)
        lastMoved_ = Clock::now();
    // The pace: what has moved must have been due by now, after the grace; and a
    // transfer ahead of its pace still moves something within each limit.
    const auto due = transferStart_ + limit_ +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                         static_cast<double>(moved_) / static_cast<double>(minimumRate_)));
    // With a limit of 10 s and 65536 bytes per second, 655360 bytes moved put the pace's deadline
    // at 20 s after the start. If the last of them moved at 5 s, the silence deadline of 15 s is
    // earlier and wins.
    deadline_ = std::min(due, lastMoved_ + limit_);
}

int SocketFilePeer::Left() {
    // Rounded up, so that a remaining fraction of a millisecond counts as 1 and not as the 0 that
    // means the time is over.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    if (left <= 0) {
        timedOut_ = true;
        return 0;
    }
    // The cap keeps a very long limit within the int that the wait functions take.
    return static_cast<int>(std::min<long long>(left, 1 << 30));
}

// False means the transfer must stop, because of the deadline, the watcher or the socket; only the
// deadline sets timedOut_. The early return comes before `waiting_`, so a wait that never starts
// is not reported.
bool SocketFilePeer::Wait(bool forReading) {
    const int left = Left();
    if (left == 0)
        return false;
    if (transferring_ && waiting_) {
        // Waiting since its last byte, or since its pace fell behind, whichever came first.
        const auto paced = transferStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                                static_cast<double>(moved_) / static_cast<double>(minimumRate_)));
        // At 65536 bytes per second, 131072 bytes moved are used up 2 s after the start. If the
        // last byte came at 5 s, the wait is reported as lasting since the 2 s mark.
        waiting_(std::min(paced, lastMoved_));
    }
    const net::WaitResult waited =
        forReading ? net::WaitReadable(socket_, left) : net::WaitWritable(socket_, left);
    // Asked before the result is looked at, so that `resumed_` follows `waiting_` even when the
    // wait timed out.
    if (transferring_ && resumed_ && !resumed_())
        return false;
    if (waited == net::WaitResult::TimedOut) {
        timedOut_ = true;
        return false;
    }
    return waited == net::WaitResult::Ready;
}

// Appends to `into` and never clears it. On failure with a limit, the pieces that did come stay in
// it; without a limit nothing is added.
bool SocketFilePeer::Receive(std::string& into, std::size_t count) {
    if (limit_ <= std::chrono::milliseconds::zero()) {
        std::string bytes(count, '\0');
        if (!net::ReceiveAll(socket_, bytes.data(), count))
            return false;
        into += bytes;
        return true;
    }
    // In pieces, so that what is taken grows with what came, not with what was announced.
    char piece[16384];
    while (count > 0) {
        if (!Wait(true))
            return false;
        // Asks for no more than is still missing, so bytes that follow on the connection are left
        // for the next read.
        const long got = net::ReceiveSome(socket_, piece, std::min(count, sizeof piece));
        if (got <= 0)
            return false;
        into.append(piece, static_cast<std::size_t>(got));
        count -= static_cast<std::size_t>(got);
        Moved(static_cast<std::size_t>(got));
    }
    return true;
}

// An empty result stands for a closed connection, an error or a passed deadline alike; TimedOut
// tells the last one apart.
std::string SocketFilePeer::ReceiveSome(std::size_t count) {
    if (limit_ > std::chrono::milliseconds::zero() && !Wait(true))
        return {};
    std::string bytes(count, '\0');
    long got = net::ReceiveSome(socket_, bytes.data(), count);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    Moved(bytes.size());
    return bytes;
}

// With a limit, sends without blocking and waits only when the socket takes nothing more.
bool SocketFilePeer::Send(const std::string& bytes) {
    if (limit_ <= std::chrono::milliseconds::zero())
        return net::SendAll(socket_, bytes.data(), bytes.size());
    // The answer is taken at the pace, however slowly the client reads, or not at all.
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Checked before each piece, because a reader that keeps taking a few bytes may never make
        // the socket block and so never reach Wait.
        if (Left() == 0)
            return false;
        const long sent = net::SendSomeNow(socket_, bytes.data() + done, bytes.size() - done, false);
        if (sent == net::kWouldBlock) {
            if (!Wait(false))
                return false;
            continue;
        }
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
        Moved(static_cast<std::size_t>(sent));
    }
    return true;
}

// "no_ver" must be the whole text, as Handle reads the length and body after it separately, while
// "GET " may already be followed by part of its line.
bool IsFileRequest(const std::string& firstBytes) {
    return firstBytes == "no_ver" || firstBytes.compare(0, 4, "GET ") == 0;
}

bool IsPlainServerName(const std::string& name, std::size_t maxLength) {
    if (name.empty() || name.size() > maxLength || name == "." || name == "..")
        return false;
    // Unsigned, so that bytes above 0x7F are not taken for negative values below 0x20; they are
    // allowed in a name.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

// Splits at the first slash, so in "a/b/c" the second part "b/c" still holds one and is refused. A
// leading slash leaves an empty first part, which keeps out absolute paths that would replace the
// folder when joined to it.
bool IsServedPath(const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos)
        return IsPlainServerName(path);
    return IsPlainServerName(path.substr(0, slash)) && IsPlainServerName(path.substr(slash + 1));
}

// Requests under way keep the folder they copied under the lock; the new one holds for later
// requests.
void StandInFiles::ServeFolder(const std::string& folder) {
    std::lock_guard lock(mutex_);
    folder_ = folder;
}

// Both are set under one lock and Handle copies both under one lock, so an upload never pairs an
// `admit` with the `finished` of another call.
void StandInFiles::GateUploads(std::function<std::string(const std::string&)> admit,
                               std::function<void(const std::string&)> finished) {
    std::lock_guard lock(mutex_);
    admit_ = std::move(admit);
    finished_ = std::move(finished);
}

// An open `file` is what tells SendDownload that bytes follow `head`; for scripted answers and
// refusals `head` is all there is.
struct StandInFiles::Download {
    std::string head;            // the 10-byte header, a refusal, or scripted bytes as they stand
    std::ifstream file;          // a folder file whose bytes follow the header
    std::size_t size = 0;
};

// Scripted answers come first and skip the path and size checks, so a test can script a path the
// folder would refuse.
StandInFiles::Download StandInFiles::OpenDownload(const std::string& path) {
    Download download;
    std::string folder;
    {
        std::lock_guard lock(mutex_);
        auto it = downloads_.find(path);
        if (it != downloads_.end()) {
            download.head = it->second;
            return download;
        }
        folder = folder_;
    }
    // Set ahead of the checks, so an early return without a word of its own answers "OPEN".
    download.head = Refusal("OPEN");
    if (folder.empty())
        return download;
    if (!IsServedPath(path)) {
        download.head = Refusal("PATH");
        return download;
    }
    const std::filesystem::path file = std::filesystem::path(folder) / path;
    std::error_code ec;
    // A link that leads out of the folder is not followed.
    if (std::filesystem::is_symlink(file, ec) ||
        std::filesystem::is_symlink(file.parent_path(), ec) || !std::filesystem::is_regular_file(file, ec))
        return download;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFolderFile) {
        download.head = Refusal("SIZE");
        return download;
    }
    download.file.open(file, std::ios::binary);
    if (!download.file)
        return download;
    // This size is both announced and the most that is sent, so bytes added to the file later are
    // left out.
    download.size = static_cast<std::size_t>(size);
    // A compressed file of the folder goes out marked as such.
    const bool gzip = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
    // A file "a.gz" of 1234 bytes gets the header "+000001234". The 64 MiB limit needs eight
    // digits, so the nine are enough.
    download.head = Header(download.size, gzip);
    return download;
}

void StandInFiles::SendDownload(FilePeer& peer, Download& download, bool header) {
    // The header still goes out under the request's deadline; the pace starts with the file's
    // bytes.
    if (header && !peer.Send(download.head))
        return;
    if (!download.file.is_open())
        return;
    // Piece by piece: a download holds one piece in memory, however large its file, and
    // ends when its reader stops taking them.
    peer.AllowFor(download.size);
    std::string piece;
    std::size_t left = download.size;
    while (left > 0) {
        // A file of 100000 bytes goes out as pieces of 65536 and 34464.
        piece.resize(std::min<std::size_t>(left, 1u << 16));
        download.file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto got = static_cast<std::size_t>(download.file.gcount());
        if (got == 0)
            return;  // the file shrank under the download: the client sees it cut short
        piece.resize(got);
        if (!peer.Send(piece))
            return;
        left -= got;
    }
}

void StandInFiles::ServeFile(const std::string& remotePath, const std::string& content, bool gzipMarked) {
    char header[16];
    std::snprintf(header, sizeof header, "%c%09zu", gzipMarked ? '+' : ' ', content.size());
    ServeRaw(remotePath, std::string(header, 10) + content);
}

void StandInFiles::ServeRefusal(const std::string& remotePath, const std::string& word) {
    ServeRaw(remotePath, Refusal(word));
}

// Files, refusals and raw bytes share this one map, so the last call for a path decides its
// answer.
void StandInFiles::ServeRaw(const std::string& remotePath, const std::string& bytes) {
    std::lock_guard lock(mutex_);
    downloads_[remotePath] = bytes;
}

// Looked up only for "GET " requests, where it comes before the downloads scripted for the other
// kinds.
void StandInFiles::ServePlain(const std::string& remotePath, const std::string& content) {
    std::lock_guard lock(mutex_);
    plain_[remotePath] = content;
}

// Holds with or without a folder and is looked up before the other checks, so neither the gate nor
// `admit` is asked about such an upload.
void StandInFiles::RefuseUpload(const std::string& remotePath, const std::string& word) {
    std::lock_guard lock(mutex_);
    uploadRefusals_[remotePath] = Refusal(word);
}

std::vector<std::string> StandInFiles::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Waits until no upload at all is arriving, not just the one to this path. Uploads written to the
// folder are not kept here, so they give an empty string, as an unknown path does.
std::string StandInFiles::Uploaded(const std::string& remotePath) const {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(10), [this] { return arriving_ == 0; });
    auto it = uploads_.find(remotePath);
    return it == uploads_.end() ? std::string() : it->second;
}

// The handler keeps a bare `this`, so the object must outlive every server that holds it.
std::function<bool(FilePeer&, const std::string&)> StandInFiles::Handler() {
    return [this](FilePeer& peer, const std::string& firstBytes) { return Handle(peer, firstBytes); };
}

// True means the payload was a file request, even if it was malformed, refused or cut off; false
// leaves the payload to the caller, with nothing read from the peer.
bool StandInFiles::Handle(FilePeer& peer, const std::string& firstBytes, const FileRequestGate& gate) {
    if (firstBytes.compare(0, 4, "GET ") == 0) {
        std::string line = firstBytes;
        while (line.find('\n') == std::string::npos && line.size() < 2000) {
            // One byte at a time, so that nothing after the line's end is taken from the
            // connection.
            std::string more = peer.ReceiveSome(1);
            if (more.empty())
                return true;
            line += more;
        }
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(line);
        }
        // For "GET a.txt\r\n" the newline is at index 10, so six characters are taken and the '\r'
        // is dropped next.
        std::string path = line.substr(4, line.find('\n') - 4);
        if (!path.empty() && path.back() == '\r')
            path.pop_back();
        std::string content;
        bool scripted = false;
        {
            std::lock_guard lock(mutex_);
            auto it = plain_.find(path);
            if (it != plain_.end()) {
                content = it->second;
                scripted = true;
            }
        }
        if (gate && !gate(false, path, 0).empty())
            return true;  // a plain download has no refusal: nothing is sent
        if (!scripted) {
            // From the folder: the content alone, nothing for a refusal.
            Download download = OpenDownload(path);
            // An open file is sent without its header. Scripted bytes that begin with a blank lose
            // their ten-byte header, and anything else, such as a refusal word, sends nothing.
            if (download.file.is_open())
                SendDownload(peer, download, false);
            else if (download.head.size() >= 10 && download.head[0] == ' ')
                peer.Send(download.head.substr(10));
            return true;
        }
        if (!content.empty())
            peer.Send(content);
        return true;
    }
    if (firstBytes != "no_ver")
        return false;

    std::string lengthText, body;
    // The request is "no_ver", six length digits and a body of that length:
    // "no_ver000009FTPab.txt" asks for "ab.txt". Six digits always fit an int.
    if (!peer.Receive(lengthText, 6) || !AllDigits(lengthText))
        return true;
    if (!peer.Receive(body, static_cast<std::size_t>(std::atoi(lengthText.c_str()))))
        return true;
    {
        std::lock_guard lock(mutex_);
        // Recorded before any check, so refused requests are listed too.
        requests_.push_back(firstBytes + lengthText + body);
    }
    std::string kind = body.substr(0, 3);
    if (kind == "FTP" || kind == "FTX") {
        const std::string path = body.substr(3);
        const std::string word = gate ? gate(false, path, 0) : std::string();
        if (!word.empty()) {
            peer.Send(Refusal(word));
            return true;
        }
        Download download = OpenDownload(path);
        SendDownload(peer, download, true);
        return true;
    }
    // In "FTZ 000000120a.dat" the nine digits announce 120 bytes and the path starts at index 13.
    // A body of another shape gets no answer.
    if (kind == "FTZ" && body.size() >= 13 && body[3] == ' ' && AllDigits(body.substr(4, 9))) {
        std::string path = body.substr(13);
        std::string refusal;
        std::string folder;
        std::function<std::string(const std::string&)> admit;
        std::function<void(const std::string&)> finished;
        const std::size_t announced = static_cast<std::size_t>(std::atol(body.substr(4, 9).c_str()));
        {
            std::lock_guard lock(mutex_);
            auto it = uploadRefusals_.find(path);
            if (it != uploadRefusals_.end())
                refusal = it->second;
            // Copied so the callbacks can run after the lock is released; the mutex is not
            // recursive, and a callback that used this object would otherwise deadlock.
            folder = folder_;
            admit = admit_;
            finished = finished_;
        }
        // The parent must already exist, as no folder is created for an upload.
        if (refusal.empty() && !folder.empty() &&
            (!IsServedPath(path) || std::filesystem::is_symlink(std::filesystem::path(folder) / path) ||
             std::filesystem::is_symlink((std::filesystem::path(folder) / path).parent_path()) ||
             !std::filesystem::is_directory((std::filesystem::path(folder) / path).parent_path())))
            refusal = Refusal("PATH");
        if (refusal.empty() && !folder.empty() && announced > kMaxFolderFile)
            refusal = Refusal("SIZE");
        if (refusal.empty() && gate) {
            const std::string word = gate(true, path, announced);
            if (!word.empty())
                refusal = Refusal(word);
        }
        // One upload to a name at a time: a second one would mix its bytes with the first's.
        struct Claim {
            StandInFiles& files;
            std::string path;
            // An empty path means the name was not claimed here, so a refused second upload does
            // not release the first one's claim. This guard is destroyed after Arrived below, so
            // the name stays claimed while `finished` runs.
            ~Claim() {
                if (!path.empty()) {
                    std::lock_guard lock(files.mutex_);
                    files.uploading_.erase(path);
                }
            }
        } claim{*this, {}};
        if (refusal.empty() && !folder.empty()) {
            std::lock_guard lock(mutex_);
            if (uploading_.insert(path).second)
                claim.path = path;
            else
                refusal = Refusal("OPEN");
        }
        // Asked last, so that no other check can refuse an upload `admit` has taken; from here on
        // the Arrived guard calls `finished` exactly once.
        if (refusal.empty() && admit) {
            const std::string word = admit(path);
            if (!word.empty())
                refusal = Refusal(word);
        }
        if (!refusal.empty()) {
            peer.Send(refusal);
            return true;
        }
        {
            std::lock_guard lock(mutex_);
            // Counted before "OK" is sent, so a client that has its answer and then calls Uploaded
            // finds its upload already counted.
            ++arriving_;
        }
        // However the receiving ends, the upload no longer counts as arriving.
        struct Arrived {
            StandInFiles& files;
            const std::string& path;
            const std::function<void(const std::string&)>& finished;
            ~Arrived() {
                {
                    std::lock_guard lock(files.mutex_);
                    --files.arriving_;
                }
                files.arrived_.notify_all();
                if (finished)
                    finished(path);
            }
        } arrived{*this, path, finished};
        if (!folder.empty()) {
            // Written piece by piece into a new file of an unguessable name beside its
            // place (made here, never a link or a file someone left) and renamed over it
            // once whole: the memory an upload takes does not grow with the size it
            // announced, and a half-written file is removed on every path.
            const std::filesystem::path file = std::filesystem::path(folder) / path;
            // In the target's own directory, so the rename stays within one file system. It is
            // declared after the guards and destroyed before them, so `finished` finds it already
            // renamed or given up.
            std::unique_ptr<platform::TempFile> part = platform::TempFile::Create(file.parent_path().string());
            if (!part) {
                peer.Send(Refusal("OPEN"));
                return true;
            }
            peer.Send("OK        ");
            peer.AllowFor(announced);
            std::size_t left = announced;
            std::string piece;
            bool written = true;
            while (left > 0 && written) {
                // Receive appends, so the last piece must go first or it would be written again.
                piece.clear();
                const std::size_t take = std::min<std::size_t>(left, 1u << 16);
                if (!peer.Receive(piece, take))
                    break;
                written = part->Write(piece);
                left -= take;
            }
            // Only an upload that is complete, written and closed takes its place, and an
            // announced size of 0 makes an empty file. A failure here is not told to the client,
            // which has had its "OK".
            if (left == 0 && written && part->Close() &&
                ::rename(part->Path().c_str(), file.c_str()) == 0)
                part->Keep();
            return true;
        }
        peer.Send("OK        ");
        peer.AllowFor(announced);
        std::string content;
        // Stored only when whole, and before the Arrived guard counts down, so a waiting Uploaded
        // finds it.
        if (peer.Receive(content, announced)) {
            std::lock_guard lock(mutex_);
            uploads_[path] = content;
        }
        return true;
    }
    return true;
}

}  // namespace vorla::wire
