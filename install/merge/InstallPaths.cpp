/*
 * Decides whether a path lies inside the installation root by resolving the links of its folder
 * and then comparing components. CheckedInstallRoot turns the folder found by RootOfOwnProgram
 * into a real path, and the later checks need that form because IsBelow compares names without
 * touching the disk. The folder checks leave the last component unresolved, so refusing a link
 * there takes a separate test such as IsPlainFile.
 */
#include "install/merge/InstallPaths.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace vorla::install {
namespace fs = std::filesystem;

namespace {

// Compares whole components, so /opt/vorla2 is not below /opt/vorla, and a root is not below
// itself.
bool IsBelow(const fs::path& root, const fs::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty())
            continue;  // a trailing separator
        if (p == path.end() || *r != *p)
            return false;
    }
    return p != path.end();
}

// The class and machine fields of an ELF header; nothing when not ELF.
std::optional<std::array<unsigned char, 4>> ElfIdentity(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 20> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
        return std::nullopt;
    if (head[0] != 0x7F || head[1] != 'E' || head[2] != 'L' || head[3] != 'F')
        return std::nullopt;
    // Byte 5 gives the byte order, 1 being little-endian, so the bytes 03 00 then read as type 3.
    const unsigned type = head[5] == 1 ? head[16] | (head[17] << 8) : (head[16] << 8) | head[17];
    if (type != 2 && type != 3)  // executable or shared object
        return std::nullopt;
    return std::array<unsigned char, 4>{head[4], head[5], head[18], head[19]};
}

}  // namespace

std::string RootOfOwnProgram() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        return {};
    return self.parent_path().parent_path().parent_path().string();
}

std::string CheckedInstallRoot(std::string_view root) {
    if (root.empty())
        return {};
    std::error_code ec;
    const fs::path real = fs::canonical(fs::path(root), ec);
    if (ec || !fs::is_directory(real, ec) || real == real.root_path())
        return {};
    if (!fs::is_directory(real / "vorlacom", ec))
        return {};
    return real.string();
}

bool FolderStaysBelow(const std::string& root, const std::string& path) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    // weakly_canonical accepts a folder that does not exist yet and resolves the part that does.
    const fs::path real = fs::weakly_canonical(folder, ec);
    if (ec)
        return false;
    return real == fs::path(root) || IsBelow(fs::path(root), real);
}

std::optional<std::string> ContainedPath(const std::string& root, std::string_view path) {
    std::string text(path);
    for (char& c : text)
        if (c == '\\')
            c = '/';
    if (text.empty() || text.find('\0') != std::string::npos)
        return std::nullopt;
    fs::path full;
    if (text.front() == '/') {
        full = fs::path(text);
    } else {
        // Relative to a program's bin folder: two levels up is the root.
        if (text.rfind("../../", 0) != 0)
            return std::nullopt;
        // With backslashes already turned, "..\..\catalog\x.ini" becomes root/catalog/x.ini. A
        // remainder starting with a slash replaces root entirely, which leaves the final IsBelow
        // to refuse it.
        full = fs::path(root) / text.substr(6);
    }
    // Must precede lexically_normal, which would fold a/../b into b and hide the "..".
    for (const fs::path& part : full)
        if (part == "..")
            return std::nullopt;
    full = full.lexically_normal();
    if (!full.has_filename())
        return std::nullopt;
    // The folder as it really is: the client may name the root through a link
    // of its own, and a link on the way may lead out.
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(full.parent_path(), ec);
    if (ec)
        return std::nullopt;
    full = folder / full.filename();
    if (!IsBelow(fs::path(root), full))
        return std::nullopt;
    return full.string();
}

bool IsPlainFile(const std::string& path) {
    struct stat st {};
    // lstat does not follow a link in the last component, and a missing file gives false.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsElfForThisMachine(const std::string& path) {
    if (!IsPlainFile(path))
        return false;
    // Read once per process; if that fails, no file matches.
    static const auto own = ElfIdentity("/proc/self/exe");
    const auto other = ElfIdentity(path);
    return own && other && *own == *other;
}

}  // namespace vorla::install
