#include "vorlaadm/tables/navigator/TablesNavigatorModel.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "platform/fs/Files.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorlaadm::tables {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

namespace fs = std::filesystem;

void SetReadOnly(const std::string& path, bool readOnly) {
    std::error_code ec;
    const fs::path file = vorla::platform::ResolvePath(path);
    const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (readOnly)
        fs::permissions(file, write, fs::perm_options::remove, ec);
    else
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
}

std::string FormatLocal(long long seconds, const char* format) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

}  // namespace

bool IsSafeServerName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

int IsCheckDocFileName(std::string_view name) {
    static const char* const kNames[] = {"check_doc_field_006", "check_doc_field_ldr", "check_doc_field_007",
                                         "check_doc_field_008", "check_doc_field_100"};
    const std::string lower = Lower(name);
    for (const char* n : kNames)
        if (lower == n)
            return 1;
    return 0;
}

std::string ReadVersionStamp(const std::string& path) {
    std::ifstream in(vorla::platform::ResolvePath(path), std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '!')
            return {};
        std::size_t at = 0;
        for (int word = 0; word < 3; ++word) {
            at = line.find_first_not_of(' ', at);
            if (at == std::string::npos)
                return {};
            at = line.find(' ', at);
            if (at == std::string::npos)
                return {};
        }
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos)
            return {};
        const std::size_t end = line.find(' ', at);
        if (end == std::string::npos)
            return {};  // the stamp is followed by a blank
        std::string stamp = line.substr(at, end - at);
        if (stamp.size() != 14 || !std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return {};
        return stamp;
    }
    return {};
}

TablesNavigatorModel::TablesNavigatorModel() { SetTableNavigatorLink(this); }

TablesNavigatorModel::~TablesNavigatorModel() { SetTableNavigatorLink(nullptr); }

vorla::requests::RequestResult TablesNavigatorModel::LoadLibraries(const std::string& staffUser) {
    vorla::requests::RequestResult out;
    auto& request = vorla::requests::C1406Request::Instance();
    request.Execute(out, staffUser);
    libraries_.clear();
    for (const auto& l : request.Libraries())
        libraries_.push_back(NavLibrary{l.code, l.name, {}, false});
    return out;
}

vorla::requests::RequestResult TablesNavigatorModel::LoadLibrary(int libraryIndex) {
    vorla::requests::RequestResult out;
    if (libraryIndex < 0 || libraryIndex >= static_cast<int>(libraries_.size()))
        return out;
    NavLibrary& library = libraries_[static_cast<std::size_t>(libraryIndex)];
    auto& request = vorla::requests::C1401Request::Instance();
    request.Execute(out, library.code);
    library.directories.clear();
    for (const std::string& name : request.Directories())
        library.directories.push_back(NavDirectory{name, {}});
    for (const auto& e : request.Entries()) {
        auto it = std::find_if(library.directories.begin(), library.directories.end(),
                               [&](const NavDirectory& d) { return d.name == e.directory; });
        if (it == library.directories.end())
            continue;
        it->files.push_back(NavFileEntry{library.code, e.directory, e.fileName, e.description, e.serverDate,
                                         e.serverTime, e.size, e.lockState, e.lockedBy, e.localTime, 0});
    }
    library.loaded = out.status == 0;
    return out;
}

NavFileEntry* TablesNavigatorModel::File(const NavPosition& p) {
    const int file = p[1], library = p[2], directory = p[3];
    if (p[0] < 0 || file < 0 || library < 0 || directory < 0 || library >= static_cast<int>(libraries_.size()))
        return nullptr;
    NavLibrary& l = libraries_[static_cast<std::size_t>(library)];
    if (directory >= static_cast<int>(l.directories.size()))
        return nullptr;
    NavDirectory& d = l.directories[static_cast<std::size_t>(directory)];
    if (file >= static_cast<int>(d.files.size()))
        return nullptr;
    return &d.files[static_cast<std::size_t>(file)];
}

std::optional<std::string> TablesNavigatorModel::LocalPath(const NavFileEntry& e) const {
    if (!IsSafeServerName(e.library) || !IsSafeServerName(e.directory) || !IsSafeServerName(e.fileName))
        return std::nullopt;
    std::string path;
    if (!MakeProfileProgramPath(path, {"files", e.library, e.directory, e.fileName}) || path.empty())
        return std::nullopt;
    return path;
}

std::string TablesNavigatorModel::LocalCopyTime(const std::string& path) {
    const auto modified = vorla::platform::RegularFileModifiedTime(path);
    return modified ? FormatLocal(*modified, "%d/%m/%Y %H:%M") : std::string();
}

bool TablesNavigatorModel::MoveToBackUp(const std::string& path) {
    const fs::path file = vorla::platform::ResolvePath(path);
    const fs::path dir = file.parent_path() / "BackUp";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec))
        return false;
    const fs::path backup = dir / file.filename();
    const auto old = vorla::platform::ReadFile(backup.string());
    if (old) {
        const auto current = vorla::platform::ReadFile(file.string());
        if (current && *current != *old) {
            // A second backup does not lose the first: it keeps its own time in its name.
            const auto modified = vorla::platform::RegularFileModifiedTime(backup.string());
            const fs::path kept =
                dir / (file.filename().string() + "." + FormatLocal(modified ? *modified : 0, "%Y%m%d%H%M%S"));
            fs::rename(backup, kept, ec);
            if (ec)
                return false;
        }
    }
    SetReadOnly(file.string(), false);
    fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return false;
    fs::remove(file, ec);
    return !ec;
}

bool TablesNavigatorModel::Download(const NavFileEntry& e, const std::string& path,
                                    vorla::requests::RequestResult& out) {
    auto& request = vorla::requests::C1402Request::Instance();
    request.Get(out, e.library, e.directory, e.fileName);
    if (out.status != 0)
        return false;
    std::string server;
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (router == nullptr || !router->FindServer(e.library, server)) {
        out.status = -1;
        return false;
    }
    if (vorla::platform::FileExists(path) && !MoveToBackUp(path))
        return false;
    vorla::TransferFileQuietly(out, server, path, request.ServerPath(), false, false, vorla::kTransferDownload);
    return out.status == 0;
}

TablesNavigatorModel::Outcome TablesNavigatorModel::Get(const NavPosition& position,
                                                         vorla::requests::RequestResult& out) {
    out = {};
    NavFileEntry* e = File(position);
    if (e == nullptr)
        return Outcome::Unsafe;
    const auto path = LocalPath(*e);
    if (!path)
        return Outcome::Unsafe;
    const bool hadCopy = vorla::platform::FileExists(*path);
    if (!Download(*e, *path, out))
        return out.status == 0 && hadCopy && vorla::platform::FileExists(*path) ? Outcome::BackupFailed
                                                                                 : Outcome::RequestFailed;
    SetReadOnly(*path, true);
    e->localTime = LocalCopyTime(*path);
    return Outcome::Done;
}

TablesNavigatorModel::Outcome TablesNavigatorModel::CheckOut(const NavPosition& position,
                                                              vorla::requests::RequestResult& out) {
    out = {};
    NavFileEntry* e = File(position);
    if (e == nullptr)
        return Outcome::Unsafe;
    const auto path = LocalPath(*e);
    if (!path)
        return Outcome::Unsafe;
    auto& request = vorla::requests::C1402Request::Instance();
    request.Check(out, e->library, e->directory, e->fileName, e->serverDate + e->serverTime);
    if (out.status != 0)
        return Outcome::RequestFailed;
    if (request.LockState() != "N") {
        e->lockState = request.LockState();
        e->lockedBy = request.LockedBy();
        return Outcome::Locked;
    }
    const bool hadCopy = vorla::platform::FileExists(*path);
    if (!Download(*e, *path, out)) {
        return out.status == 0 && hadCopy && vorla::platform::FileExists(*path) ? Outcome::BackupFailed
                                                                                 : Outcome::RequestFailed;
    }
    e->localTime = LocalCopyTime(*path);
    request.Lock(out, e->library, e->directory, e->fileName);
    if (out.status != 0) {
        SetReadOnly(*path, true);
        return Outcome::RequestFailed;
    }
    e->lockState = request.LockState();
    e->lockedBy = request.LockedBy();
    e->warned = 0;
    // Only a lock the server gave makes the copy writable.
    SetReadOnly(*path, e->lockState != "Y");
    return e->lockState == "Y" ? Outcome::Done : Outcome::Locked;
}

bool TablesNavigatorModel::RenewLock(const NavPosition& position) {
    NavFileEntry* e = File(position);
    if (e == nullptr)
        return false;
    auto& request = vorla::requests::C1402Request::Instance();
    vorla::requests::RequestResult out;
    request.Check(out, e->library, e->directory, e->fileName, e->serverDate + e->serverTime);
    // Only a lock the server still gives this user is renewed.
    if (out.status != 0 || request.LockState() != "Y")
        return false;
    request.Lock(out, e->library, e->directory, e->fileName);
    if (out.status != 0 || request.LockState() != "Y")
        return false;
    e->lockState = request.LockState();
    e->lockedBy = request.LockedBy();
    e->warned = 0;
    return true;
}

void TablesNavigatorModel::SetFileMark(const NavPosition& position, int flag) {
    if (NavFileEntry* e = File(position))
        e->warned = flag;
}

int TablesNavigatorModel::IsCheckDocFile(const NavPosition& position) {
    const NavFileEntry* e = File(position);
    return e != nullptr ? IsCheckDocFileName(e->fileName) : 0;
}

}  // namespace vorlaadm::tables
