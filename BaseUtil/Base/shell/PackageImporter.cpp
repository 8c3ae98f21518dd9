/*
 * Brings a library's package up to date in a local folder and splits it into its files. Import
 * sets the folder, name and version members that the other methods work with, compares versions,
 * fetches the package into a private file and hands that to Extract. Extract parses it in memory,
 * stages the new files, swaps them for the old ones and puts the package itself in place last, so
 * that its first line becomes the local version. The closing step offers the "~" copies that lie
 * beside the extracted files.
 */
#include "shell/PackageImporter.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/FileTransferDlg.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "shell/AMDIMainFrame.h"

namespace fs = std::filesystem;

namespace {

// A line without its line end and trailing blanks and tabs.
void TrimLine(std::string& line) {
    while (!line.empty() &&
           (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
}

bool EndsWithTilde(std::string_view name) {
    return !name.empty() && name.back() == '~';
}

// A new, empty file of the folder only this process knows the name of.
std::string MakePrivateFile(const std::string& directory, const std::string& stem) {
    // The directory must end with a separator: "/a/" and "p.txt" give "/a/.p.txt.XXXXXX". Lying in
    // the target folder keeps a later rename within one file system. mkstemp overwrites the six X
    // in place, so it needs a writable, null-terminated copy.
    std::string pattern = directory + "." + stem + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return std::string(buffer.data());
}

// The folder counterpart of MakePrivateFile, with the same naming; mkdtemp opens it to the current
// user alone. An empty string means it could not be made.
std::string MakePrivateFolder(const std::string& directory, const std::string& stem) {
    std::string pattern = directory + "." + stem + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        return {};
    return std::string(buffer.data());
}

// symlink_status does not follow links, so a link to a regular file counts as no regular file and
// is left alone by the deletion in Extract. A missing path or an error gives false too.
bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

// One file of the package as parsed into memory; its lines carry no line ends.
struct PackageFile {
    std::string name;
    std::vector<std::string> lines;
};

}  // namespace

PackageImporter::~PackageImporter() {
    packagePath_.clear();
}

bool PackageImporter::IsPackageFileName(std::string_view name) {
    // A name ending in "~" is refused because extracting it would overwrite a staff member's own
    // copy.
    return !EndsWithTilde(name) && IsPlainFileName(std::string(name), kMaxName);
}

bool PackageImporter::IsUsableDirectory(std::string_view directory) {
    if (directory.empty() || directory.size() > kMaxPath)
        return false;
    const fs::path path{std::string(directory)};
    // Not the root: an import empties the folder of its other files.
    if (!path.is_absolute() || path.relative_path().empty())
        return false;
    // Compared part by part: "/a/../b" is refused for its "..", while "/a..b" passes because the
    // dots are only a piece of a longer part.
    for (const fs::path& part : path) {
        if (part == ".." || part == ".")
            return false;
    }
    // unsigned char matters here: as signed values, the bytes of UTF-8 letters would be negative
    // and fail the test as control characters.
    for (unsigned char c : directory) {
        if (c < 0x20)
            return false;
    }
    return true;
}

int PackageImporter::Import(const std::string& library, const std::string& remotePath,
                            const std::string& serverVersion, const std::string& directory,
                            const std::string& packageName) {
    library_ = library;
    remotePath_ = remotePath;
    // Cut to the same length as ReadLocalVersion reads and trimmed the same way, so the equality
    // test below compares like with like.
    serverVersion_ = serverVersion.substr(0, kMaxVersion);
    TrimLine(serverVersion_);
    // Every step below deletes or writes in this folder: refuse one that could be a
    // different folder than the caller meant, before any file operation.
    std::string folder = directory;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Trailing separators are gone by now, so "//" has become "/" and is refused as the root. The
    // 2 counts the separator and one spare character: a folder of 1000 characters takes a name of
    // up to 22.
    if (!IsUsableDirectory(folder) || !IsPackageFileName(packageName) ||
        folder.size() + packageName.size() + 2 > kMaxPath) {
        std::fprintf(stderr, "The package \"%s\" of %s is not imported into the folder \"%s\".\n",
                     packageName.c_str(), library.c_str(), directory.c_str());
        return 0;
    }
    directory_ = folder + "/";
    packageName_ = packageName;
    packagePath_ = directory_ + packageName_;

    const std::string localVersion = ReadLocalVersion();
    std::string always;
    ReadCommonSetting("Package", "AlwaysImportFiles", "Y", always, 2, 1, 0);
    if (localVersion == serverVersion_)
        return 0;
    // The question comes only when a local version exists and the setting starts with N or n; a
    // first import runs without asking.
    if (!localVersion.empty() && !always.empty() && (always[0] == 'N' || always[0] == 'n')) {
        const int answer =
            vorla::ShowMessage(owner_, "PackageImportFiles", "s s", {localVersion, serverVersion_});
        // Answer 2 keeps the old files but records the server's version, so the next import finds
        // equal versions and does not ask again. Any answer other than 1 or 2 records nothing, and
        // the question returns next time.
        if (answer == 2) {
            WriteLocalVersion();
            return 0;
        }
        if (answer != 1)
            return 0;
    }

    std::error_code ec;
    fs::create_directories(directory_, ec);
    std::string server;
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (router == nullptr || router->FindServer(library_, server) != 1)
        return -1;
    // The download goes to a private file, so the present package and its version line stay valid
    // while the transfer runs. The folder must exist by now, hence the creation above.
    const std::string fetched = MakePrivateFile(directory_, packageName_);
    if (fetched.empty())
        return -1;
    if (vorla::RunFileTransferDialog(owner_, server, fetched, remotePath_, false, vorla::kTransferDownload) !=
        vorla::kDialogOk) {
        fs::remove(fetched, ec);
        return -1;
    }
    std::string status;
    if (vorla::TextTable* texts = vorla::GetTextTable())
        status = texts->GetStatusBarText("EXTRACTING_REMOTE_FILES", "");
    vorla::BeginWaitIndicator(status, 'L', 1);
    const int result = Extract(fetched);
    vorla::EndServerWait();
    // After a successful extraction the file has been renamed to the package's name and this finds
    // nothing; after a failure it deletes the download.
    fs::remove(fetched, ec);
    return result;
}

std::string PackageImporter::ReadLocalVersion() const {
    std::ifstream in(packagePath_, std::ios::binary);
    if (!in)
        return {};
    std::string line;
    // Read by character with a limit, so a large file without a line end is not pulled into memory
    // whole.
    char c = 0;
    while (line.size() < kMaxVersion && in.get(c) && c != '\n') line += c;
    TrimLine(line);
    return line;
}

bool PackageImporter::WriteLocalVersion() {
    if (packagePath_.empty())
        return false;
    std::ifstream in(packagePath_, std::ios::binary);
    if (!in)
        return false;
    const std::string temporary = MakePrivateFile(directory_, packageName_);
    if (temporary.empty())
        return false;
    // The stream lives only in the block below, so the file is closed before it is renamed over
    // the package.
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        std::string line;
        std::getline(in, line);  // the old version line
        out << serverVersion_ << '\n';
        // The old first line has been consumed, so this copies the rest of the package byte for
        // byte.
        out << in.rdbuf();
        out.flush();
        written = static_cast<bool>(out);
    }
    std::error_code ec;
    if (written)
        fs::rename(temporary, packagePath_, ec);
    if (!written || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

// Relies on the folder and package name set by Import. The fetched file must lie in that folder
// and be named with the same path prefix, because the clean-up below recognises it by comparing
// paths.
int PackageImporter::Extract(const std::string& fetchedPackage) {
    std::error_code ec;
    // Read and check the whole package first: nothing old goes before the new set is known.
    const auto size = fs::file_size(fetchedPackage, ec);
    // The parsed lines are all held in memory, hence the upper limit. An empty file has not even a
    // version line.
    if (ec || size == 0 || size > kMaxPackageBytes)
        return -1;
    std::ifstream in(fetchedPackage, std::ios::binary);
    if (!in)
        return -1;
    std::string line;
    // The version line is read past here and belongs to no extracted file; it stays in the package
    // file.
    if (!std::getline(in, line))
        return -1;
    std::vector<PackageFile> files;
    bool skipping = true;  // lines before the first marker belong to no file
    while (std::getline(in, line)) {
        TrimLine(line);
        // The marker of an empty name has lost its blank with the trailing blanks.
        const std::string_view bareMarker = kFileMarker.substr(0, kFileMarker.size() - 1);
        // The marker is 15 characters with its blank: "PKC_FILE_BEGIN a.xsl" yields "a.xsl". A
        // marker without a name is trimmed to 14 characters, matches only the bare form and passes
        // an empty name to the checks below.
        if (line.compare(0, kFileMarker.size(), kFileMarker) == 0 || line == bareMarker) {
            std::string name =
                line.size() > kFileMarker.size() ? line.substr(kFileMarker.size()) : std::string();
            if (EndsWithTilde(name)) {
                vorla::ShowMessage(owner_, "PackageLocalFileExtention", "s", {name});
                skipping = true;
            } else if (!IsPackageFileName(name) || name == packageName_) {
                // A refused name drops only its own lines, up to the next marker; the rest of the
                // package is still imported. The package's own name is refused because such a file
                // would land on the package itself.
                vorla::ShowMessage(owner_, "PackageBadFileName", "s", {name});
                skipping = true;
            } else {
                files.push_back({std::move(name), {}});
                skipping = false;
            }
            continue;
        }
        // skipping is false only after a file was added, so back() has an element.
        if (!skipping)
            files.back().lines.push_back(line);
    }
    // The loop also ends on a read error; without this test a package read halfway would pass for
    // a complete one.
    if (in.bad())
        return -1;

    // Write the new set into a private staging folder.
    const std::string staging = MakePrivateFolder(directory_, packageName_ + ".new");
    if (staging.empty())
        return -1;
    // Shares ec with the steps below and overwrites it, so an error has to be tested before this
    // is called.
    auto dropStaging = [&] { fs::remove_all(staging, ec); };
    for (const PackageFile& file : files) {
        std::ofstream out(staging + "/" + file.name, std::ios::binary | std::ios::trunc);
        for (const std::string& text : file.lines) out << text << '\n';
        out.flush();
        if (!out) {
            dropStaging();
            return -1;
        }
    }

    // Replace the old set: regular files only, never the package, the "~" copies or
    // the private files of this import.
    const fs::path fetchedPath(fetchedPackage);
    // Collected first and deleted afterwards, because deleting during the iteration leaves it
    // unspecified which entries the iterator still returns.
    std::vector<fs::path> old;
    for (const auto& entry : fs::directory_iterator(directory_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == packageName_ || EndsWithTilde(name) || entry.path() == fetchedPath ||
            entry.path() == fs::path(staging) || !IsRegularFile(entry.path()))
            continue;
        old.push_back(entry.path());
    }
    for (const fs::path& path : old) fs::remove(path, ec);
    for (const PackageFile& file : files) {
        fs::rename(staging + "/" + file.name, directory_ + file.name, ec);
        if (ec) {
            dropStaging();
            return -1;
        }
    }
    dropStaging();
    // Done last: if an earlier step fails, the old version line remains and the next import does
    // not stop at equal versions.
    fs::rename(fetchedPackage, packagePath_, ec);
    if (ec)
        return -1;
    OfferOverrides();
    return 1;
}

void PackageImporter::OfferOverrides() {
    std::error_code ec;
    // The names are gathered before any question is shown or file copied, so the directory walk is
    // over by then. "a.xsl" is listed only if "a.xsl~" is a regular file too.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name != packageName_ && !EndsWithTilde(name) && IsRegularFile(entry.path()) &&
            IsRegularFile(directory_ + name + "~"))
            names.push_back(name);
    }
    for (const std::string& name : names) {
        const std::string local = name + "~";
        if (vorla::ShowMessage(owner_, "PackageLocalFileOverride", "s s", {name, local}) != 1)
            continue;
        // Copied, not renamed, so the "~" file is still there to be offered after the next import.
        // A failure is reported and the remaining names are still offered.
        fs::copy_file(directory_ + local, directory_ + name, fs::copy_options::overwrite_existing, ec);
        if (ec)
            vorla::ShowMessage(owner_, "PackageLocalFileOverrideFail", "s s", {name, local});
    }
}
