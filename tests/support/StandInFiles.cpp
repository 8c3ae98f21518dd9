/*
 * Serves and accepts files from memory over a raw connection. A test fills the maps through the
 * Serve and Refuse methods, gives Handler's result to the peer and later reads Requests and
 * Uploaded. Handle tells a GET line from a "no_ver" request by the first bytes. The maps and the
 * request list are guarded by mutex_, which is released before anything is sent or received, so a
 * slow client does not hold up the test.
 */
#include "support/StandInFiles.h"

#include <cstdio>
#include <cstdlib>

namespace vorla::test {
namespace {

// Pads to the ten bytes a file header also takes: "OPEN" gets six spaces. A longer word is not
// cut.
std::string Refusal(const std::string& word) {
    return word + std::string(10 - std::min<std::size_t>(word.size(), 10), ' ');
}

bool AllDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace

// The header is a mark and nine digits: five plain bytes go out as " 000000005" and then the
// content. The mark changes only the first byte; the content is sent as given.
void StandInFiles::ServeFile(const std::string& remotePath, const std::string& content, bool gzipMarked) {
    char header[16];
    std::snprintf(header, sizeof header, "%c%09zu", gzipMarked ? '+' : ' ', content.size());
    ServeRaw(remotePath, std::string(header, 10) + content);
}

void StandInFiles::ServeRefusal(const std::string& remotePath, const std::string& word) {
    ServeRaw(remotePath, Refusal(word));
}

void StandInFiles::ServeRaw(const std::string& remotePath, const std::string& bytes) {
    std::lock_guard lock(mutex_);
    downloads_[remotePath] = bytes;
}

void StandInFiles::ServePlain(const std::string& remotePath, const std::string& content) {
    std::lock_guard lock(mutex_);
    plain_[remotePath] = content;
}

// The refusal stays in force for every later upload to this path.
void StandInFiles::RefuseUpload(const std::string& remotePath, const std::string& word) {
    std::lock_guard lock(mutex_);
    uploadRefusals_[remotePath] = Refusal(word);
}

std::vector<std::string> StandInFiles::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// An upload that never came and an empty one both give an empty string.
std::string StandInFiles::Uploaded(const std::string& remotePath) const {
    std::lock_guard lock(mutex_);
    auto it = uploads_.find(remotePath);
    return it == uploads_.end() ? std::string() : it->second;
}

// The handler holds this object's address, so the object must outlive it.
RawHandler StandInFiles::Handler() {
    return [this](StandInPeer& peer, const std::string& firstBytes) { return Handle(peer, firstBytes); };
}

// False means the first bytes belong to neither form; true means the request was dealt with, even
// when it broke off.
bool StandInFiles::Handle(StandInPeer& peer, const std::string& firstBytes) {
    if (firstBytes.compare(0, 4, "GET ") == 0) {
        std::string line = firstBytes;
        while (line.find('\n') == std::string::npos && line.size() < 2000) {
            std::string more = peer.ReceiveSome(1);
            if (more.empty())
                return true;
            line += more;
        }
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(line);
        }
        // Everything between "GET " and the line feed is the path, so ServePlain needs exactly
        // that text. An unknown path gets no bytes.
        std::string path = line.substr(4, line.find('\n') - 4);
        std::string content;
        {
            std::lock_guard lock(mutex_);
            auto it = plain_.find(path);
            if (it != plain_.end())
                content = it->second;
        }
        if (!content.empty())
            peer.Send(content);
        return true;
    }
    if (firstBytes != "no_ver")
        return false;

    std::string lengthText, body;
    // Six digits give the length of the body; a sign or a space among them ends the request
    // unrecorded.
    if (!peer.Receive(lengthText, 6) || !AllDigits(lengthText))
        return true;
    if (!peer.Receive(body, static_cast<std::size_t>(std::atoi(lengthText.c_str()))))
        return true;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(firstBytes + lengthText + body);
    }
    std::string kind = body.substr(0, 3);
    if (kind == "FTP" || kind == "FTX") {
        std::string answer;
        {
            std::lock_guard lock(mutex_);
            auto it = downloads_.find(body.substr(3));
            answer = it == downloads_.end() ? Refusal("OPEN") : it->second;
        }
        peer.Send(answer);
        return true;
    }
    // "FTZ 000000005/a" announces five bytes for "/a". The size test comes first so that body[3]
    // exists.
    if (kind == "FTZ" && body.size() >= 13 && body[3] == ' ' && AllDigits(body.substr(4, 9))) {
        std::string path = body.substr(13);
        std::string refusal;
        {
            std::lock_guard lock(mutex_);
            auto it = uploadRefusals_.find(path);
            if (it != uploadRefusals_.end())
                refusal = it->second;
        }
        if (!refusal.empty()) {
            peer.Send(refusal);
            return true;
        }
        // The content is read only after this go-ahead, and kept only when all of it arrives.
        peer.Send("OK        ");
        std::string content;
        std::size_t size = static_cast<std::size_t>(std::atol(body.substr(4, 9).c_str()));
        if (peer.Receive(content, size)) {
            std::lock_guard lock(mutex_);
            uploads_[path] = content;
        }
        return true;
    }
    // Any other request is recorded but gets no answer.
    return true;
}

}  // namespace vorla::test
