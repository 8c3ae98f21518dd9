#include "tools/wire/StandInFiles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/net/Socket.h"

namespace vorla::wire {
namespace {

namespace net = vorla::platform::net;

// The most a folder download or upload may hold.
constexpr std::size_t kMaxFolderFile = 64u << 20;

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

std::string Header(std::size_t size, bool gzipMarked = false) {
    char header[16];
    std::snprintf(header, sizeof header, "%c%09zu", gzipMarked ? '+' : ' ', size);
    return std::string(header, 10);
}

}  // namespace

SocketFilePeer::SocketFilePeer(int socket, std::chrono::milliseconds limit)
    : socket_(socket), limit_(limit), deadline_(std::chrono::steady_clock::now() + limit) {}

void SocketFilePeer::AllowFor(std::size_t count) {
    if (limit_ > std::chrono::milliseconds::zero())
        deadline_ = std::chrono::steady_clock::now() + limit_ +
                    std::chrono::seconds(count / kMinimumBytesPerSecond);
}

int SocketFilePeer::Left() {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
        timedOut_ = true;
        return 0;
    }
    return static_cast<int>(std::min<long long>(left, 1 << 30));
}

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
        const int left = Left();
        if (left == 0 || net::WaitReadable(socket_, left) != net::WaitResult::Ready) {
            if (left != 0 && Left() == 0)
                timedOut_ = true;
            return false;
        }
        const long got = net::ReceiveSome(socket_, piece, std::min(count, sizeof piece));
        if (got <= 0)
            return false;
        into.append(piece, static_cast<std::size_t>(got));
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

std::string SocketFilePeer::ReceiveSome(std::size_t count) {
    if (limit_ > std::chrono::milliseconds::zero()) {
        const int left = Left();
        if (left == 0 || net::WaitReadable(socket_, left) != net::WaitResult::Ready) {
            if (left != 0)
                Left();
            return {};
        }
    }
    std::string bytes(count, '\0');
    long got = net::ReceiveSome(socket_, bytes.data(), count);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

bool SocketFilePeer::Send(const std::string& bytes) {
    if (limit_ <= std::chrono::milliseconds::zero())
        return net::SendAll(socket_, bytes.data(), bytes.size());
    // The answer must be taken before the deadline, however slowly the client reads.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int left = Left();
        if (left == 0)
            return false;
        const long sent = net::SendSomeNow(socket_, bytes.data() + done, bytes.size() - done, false);
        if (sent == net::kWouldBlock) {
            if (net::WaitWritable(socket_, left) == net::WaitResult::Failed)
                return false;
            continue;
        }
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

bool IsFileRequest(const std::string& firstBytes) {
    return firstBytes == "no_ver" || firstBytes.compare(0, 4, "GET ") == 0;
}

bool IsPlainServerName(const std::string& name, std::size_t maxLength) {
    if (name.empty() || name.size() > maxLength || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

bool IsServedPath(const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos)
        return IsPlainServerName(path);
    return IsPlainServerName(path.substr(0, slash)) && IsPlainServerName(path.substr(slash + 1));
}

void StandInFiles::ServeFolder(const std::string& folder) {
    std::lock_guard lock(mutex_);
    folder_ = folder;
}

void StandInFiles::GateUploads(std::function<std::string(const std::string&)> admit,
                               std::function<void(const std::string&)> finished) {
    std::lock_guard lock(mutex_);
    admit_ = std::move(admit);
    finished_ = std::move(finished);
}

std::string StandInFiles::DownloadAnswer(const std::string& path) {
    std::string folder;
    {
        std::lock_guard lock(mutex_);
        auto it = downloads_.find(path);
        if (it != downloads_.end())
            return it->second;
        folder = folder_;
    }
    if (folder.empty())
        return Refusal("OPEN");
    if (!IsServedPath(path))
        return Refusal("PATH");
    const std::filesystem::path file = std::filesystem::path(folder) / path;
    std::error_code ec;
    // A link that leads out of the folder is not followed.
    if (std::filesystem::is_symlink(file, ec) ||
        std::filesystem::is_symlink(file.parent_path(), ec) || !std::filesystem::is_regular_file(file, ec))
        return Refusal("OPEN");
    if (std::filesystem::file_size(file, ec) > kMaxFolderFile)
        return Refusal("SIZE");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Refusal("OPEN");
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A compressed file of the folder goes out marked as such.
    const bool gzip = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
    return Header(content.size(), gzip) + content;
}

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

void StandInFiles::RefuseUpload(const std::string& remotePath, const std::string& word) {
    std::lock_guard lock(mutex_);
    uploadRefusals_[remotePath] = Refusal(word);
}

std::vector<std::string> StandInFiles::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::string StandInFiles::Uploaded(const std::string& remotePath) const {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(10), [this] { return arriving_ == 0; });
    auto it = uploads_.find(remotePath);
    return it == uploads_.end() ? std::string() : it->second;
}

std::function<bool(FilePeer&, const std::string&)> StandInFiles::Handler() {
    return [this](FilePeer& peer, const std::string& firstBytes) { return Handle(peer, firstBytes); };
}

bool StandInFiles::Handle(FilePeer& peer, const std::string& firstBytes, const FileRequestGate& gate) {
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
        if (gate && !gate(false, path).empty())
            return true;  // a plain download has no refusal: nothing is sent
        if (!scripted) {
            // From the folder: the content alone, nothing for a refusal.
            const std::string answer = DownloadAnswer(path);
            if (answer.size() >= 10 && answer[0] == ' ')
                content = answer.substr(10);
        }
        if (!content.empty())
            peer.Send(content);
        return true;
    }
    if (firstBytes != "no_ver")
        return false;

    std::string lengthText, body;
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
        const std::string path = body.substr(3);
        const std::string word = gate ? gate(false, path) : std::string();
        peer.Send(word.empty() ? DownloadAnswer(path) : Refusal(word));
        return true;
    }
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
            folder = folder_;
            admit = admit_;
            finished = finished_;
        }
        if (refusal.empty() && !folder.empty() &&
            (!IsServedPath(path) || std::filesystem::is_symlink(std::filesystem::path(folder) / path) ||
             std::filesystem::is_symlink((std::filesystem::path(folder) / path).parent_path()) ||
             !std::filesystem::is_directory((std::filesystem::path(folder) / path).parent_path())))
            refusal = Refusal("PATH");
        if (refusal.empty() && !folder.empty() && announced > kMaxFolderFile)
            refusal = Refusal("SIZE");
        if (refusal.empty() && gate) {
            const std::string word = gate(true, path);
            if (!word.empty())
                refusal = Refusal(word);
        }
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
        peer.Send("OK        ");
        peer.AllowFor(announced);
        if (!folder.empty()) {
            // Written piece by piece beside its place and renamed over it once whole: the
            // memory an upload takes does not grow with the size it announced.
            const std::filesystem::path file = std::filesystem::path(folder) / path;
            const std::filesystem::path part = std::filesystem::path(folder) / (path + ".part");
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            std::size_t left = announced;
            std::string piece;
            while (left > 0 && out) {
                piece.clear();
                const std::size_t take = std::min<std::size_t>(left, 1u << 16);
                if (!peer.Receive(piece, take))
                    break;
                out << piece;
                left -= take;
            }
            out.close();
            std::error_code ec;
            if (left == 0 && out)
                std::filesystem::rename(part, file, ec);
            if (left != 0 || !out || ec)
                std::filesystem::remove(part, ec);
            return true;
        }
        std::string content;
        if (peer.Receive(content, announced)) {
            std::lock_guard lock(mutex_);
            uploads_[path] = content;
        }
        return true;
    }
    return true;
}

}  // namespace vorla::wire
