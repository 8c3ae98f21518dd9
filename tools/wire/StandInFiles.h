#pragma once
// The server side of the file service, the handler of unframed payloads of a
// connection: "no_ver" downloads ("FTP", "FTX") and uploads ("FTZ"), and plain
// "GET " downloads. The tests' stand-in server scripts its answers per remote
// path; the demo server serves a folder. A path neither scripted nor served
// gets the "OPEN" refusal; in the folder, a name that is not plain (more than
// one folder level, "." or "..", control characters) gets "PATH" and nothing
// is touched.
//
// Thread-safe: connection threads call the handler while the owner scripts
// answers and reads what arrived.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace vorla::wire {

// The connection a handler of unframed payloads talks on.
class FilePeer {
  public:
    virtual ~FilePeer() = default;
    // Blocks until count bytes came or the connection ended (then false).
    virtual bool Receive(std::string& into, std::size_t count) = 0;
    // Whatever is there, at most count bytes; empty when the connection ended.
    virtual std::string ReceiveSome(std::size_t count) = 0;
    virtual bool Send(const std::string& bytes) = 0;
    // `count` more bytes are to come: a peer with a time limit allows for them.
    virtual void AllowFor(std::size_t) {}
};

// A FilePeer on a connected socket. With a limit, the request line must arrive within
// it; a transfer (an upload's bytes, a download's file) keeps to a pace instead: after
// the limit as a grace, at least `minimumBytesPerSecond` on average, and never a
// limit's time without a byte moving. So a client trickling a byte now and then, or a
// reader that stops, is let go as surely as a silent one, whatever size was announced.
class SocketFilePeer : public FilePeer {
  public:
    static constexpr std::size_t kMinimumBytesPerSecond = 64 * 1024;
    using Clock = std::chrono::steady_clock;
    explicit SocketFilePeer(int socket, std::chrono::milliseconds limit = std::chrono::milliseconds::zero(),
                            std::size_t minimumBytesPerSecond = kMinimumBytesPerSecond);
    bool Receive(std::string& into, std::size_t count) override;
    std::string ReceiveSome(std::size_t count) override;
    bool Send(const std::string& bytes) override;
    // A transfer begins: from now on its pace holds, not the request line's limit.
    void AllowFor(std::size_t count) override;
    // True once the limit ran out during a receive or a send.
    bool TimedOut() const { return timedOut_; }
    // During a transfer, `waiting` is told before each wait for the client, with the time
    // since when the transfer has been waiting (its last byte, or the time its pace fell
    // behind); `resumed` after it, and a false answer ends the transfer (let go).
    void WatchTransfer(std::function<void(Clock::time_point since)> waiting, std::function<bool()> resumed);

  private:
    // Milliseconds left before the deadline, at least 1; 0 when it has passed or there is none.
    int Left();
    void Moved(std::size_t count);
    bool Wait(bool forReading);

    int socket_;
    std::chrono::milliseconds limit_;
    std::size_t minimumRate_;
    Clock::time_point deadline_;
    bool transferring_ = false;
    Clock::time_point transferStart_{};
    Clock::time_point lastMoved_{};
    std::size_t moved_ = 0;
    bool timedOut_ = false;
    std::function<void(Clock::time_point)> waiting_;
    std::function<bool()> resumed_;
};

// The owner's say on each request of one connection, before anything is read from or
// written to the folder: a refusal word ("PATH", "OPEN") refuses it, nothing lets it
// through. `upload` tells an upload from a download; `announced` is an upload's size.
using FileRequestGate = std::function<std::string(bool upload, const std::string& path, std::size_t announced)>;

// Whether the first bytes of a payload start an unframed file request.
bool IsFileRequest(const std::string& firstBytes);
// A plain file name: no folder part, not "." or "..", no control characters, at
// most `maxLength` bytes.
bool IsPlainServerName(const std::string& name, std::size_t maxLength = 100);
// A path the folder serves: a plain name, or a plain folder name, "/" and a plain name.
bool IsServedPath(const std::string& path);

class StandInFiles {
  public:
    // A download answered with the 10-byte header ("+" marks gzip) and the content.
    void ServeFile(const std::string& remotePath, const std::string& content, bool gzipMarked = false);
    // "OPEN", "SIZE" or "PATH", padded with six blanks.
    void ServeRefusal(const std::string& remotePath, const std::string& word);
    // Any bytes as they stand (a header announcing more than follows, a cut-short header).
    void ServeRaw(const std::string& remotePath, const std::string& bytes);
    // A plain "GET " download: the content, then the connection closes.
    void ServePlain(const std::string& remotePath, const std::string& content);
    // Uploads: accepted by default; a refusal word ("OPEN", "PATH") refuses.
    void RefuseUpload(const std::string& remotePath, const std::string& word);

    // What arrived: each request line as sent (without the file bytes), and
    // the bytes of each upload by remote path. An upload has no answer after its
    // bytes, so the client may be done before they are all in: Uploaded waits
    // (at most ten seconds) for uploads still arriving.
    std::vector<std::string> Requests() const;
    std::string Uploaded(const std::string& remotePath) const;

    // Downloads not scripted are read from this folder, uploads written to it
    // (plain names only); empty: none.
    // A file whose name ends ".gz" goes out marked gzip.
    void ServeFolder(const std::string& folder);
    // The owner's say on each upload the other checks let through, before it is
    // answered: `admit` answers a refusal word ("OPEN", "PATH") to refuse it, nothing
    // to take it; `finished` follows each upload taken once it is over, whole or not
    // (a whole one is in the folder by then). Called without the lock held.
    void GateUploads(std::function<std::string(const std::string& path)> admit,
                     std::function<void(const std::string& path)> finished);

    // Plug into the stand-in server: server.SetRawHandler(files.Handler()).
    std::function<bool(FilePeer& peer, const std::string& firstBytes)> Handler();
    // True when the payload was a file request (answered). `gate`, when given, is asked
    // about the request first.
    bool Handle(FilePeer& peer, const std::string& firstBytes, const FileRequestGate& gate = {});

  private:
    struct Download;
    // The download answer for a path: scripted, from the folder (opened, its bytes sent
    // piece by piece), or a refusal.
    Download OpenDownload(const std::string& path);
    // Sends a download; `header` false: the file's bytes alone (a plain download).
    static void SendDownload(FilePeer& peer, Download& download, bool header);

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    int arriving_ = 0;  // uploads told "OK" whose bytes are not all in
    std::string folder_;
    std::function<std::string(const std::string&)> admit_;
    std::function<void(const std::string&)> finished_;
    std::map<std::string, std::string> downloads_;
    std::map<std::string, std::string> plain_;
    std::map<std::string, std::string> uploadRefusals_;
    std::map<std::string, std::string> uploads_;
    std::set<std::string> uploading_;  // folder uploads under way: one to a name at a time
    std::vector<std::string> requests_;
};

}  // namespace vorla::wire
