#pragma once
// The server side of the file service for tests, plugged into the stand-in
// server as its handler of unframed payloads: "no_ver" downloads ("FTP",
// "FTX") and uploads ("FTZ"), and plain "GET " downloads. Answers are
// scripted per remote path; unknown paths get the "OPEN" refusal.
//
// Thread-safe: the server's connection threads call the handler while the test
// scripts answers and reads what arrived.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/StandInServer.h"

namespace vorla::test {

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
    // the bytes of each upload by remote path.
    std::vector<std::string> Requests() const;
    std::string Uploaded(const std::string& remotePath) const;

    // Plug into the server: server.SetRawHandler(files.Handler()).
    RawHandler Handler();

  private:
    bool Handle(StandInPeer& peer, const std::string& firstBytes);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> downloads_;
    std::map<std::string, std::string> plain_;
    std::map<std::string, std::string> uploadRefusals_;
    std::map<std::string, std::string> uploads_;
    std::vector<std::string> requests_;
};

}  // namespace vorla::test
