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

// A FilePeer on a connected socket. With a limit, the whole request (its line, an
// upload's bytes) must arrive and the answer be taken within it, plus a second for
// every kMinimumBytesPerSecond of an announced upload: a client trickling a byte now
// and then is let go as surely as a silent one.
class SocketFilePeer : public FilePeer {
  public:
    static constexpr std::size_t kMinimumBytesPerSecond = 64 * 1024;
    explicit SocketFilePeer(int socket, std::chrono::milliseconds limit = std::chrono::milliseconds::zero());
    bool Receive(std::string& into, std::size_t count) override;
    std::string ReceiveSome(std::size_t count) override;
    bool Send(const std::string& bytes) override;
    void AllowFor(std::size_t count) override;
    // True once the limit ran out during a receive or a send.
    bool TimedOut() const { return timedOut_; }

  private:
    // Milliseconds left before the deadline, at least 1; 0 when it has passed or there is none.
    int Left();

    int socket_;
    std::chrono::milliseconds limit_;
    std::chrono::steady_clock::time_point deadline_;
    bool timedOut_ = false;
};

// The owner's say on each request of one connection, before anything is read from or
// written to the folder: a refusal word ("PATH", "OPEN") refuses it, nothing lets it
// through. `upload` tells an upload from a download.
using FileRequestGate = std::function<std::string(bool upload, const std::string& path)>;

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
    // The download answer for a path: scripted, from the folder, or a refusal.
    std::string DownloadAnswer(const std::string& path);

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
    std::vector<std::string> requests_;
};

}  // namespace vorla::wire
