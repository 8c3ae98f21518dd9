#pragma once
// Brings a package of small text files (print templates, stylesheets ...) from a
// library's server into a local folder. The package's first line is its version; a
// line "PKC_FILE_BEGIN <name>" starts each file. A local file "<name>~" is a staff
// member's own copy: it is never deleted and, when accepted, replaces the server's.
//
// The package comes from outside: it is fetched into a private temporary file of the
// folder, its names are checked (plain file names only), and its files are written
// to a private staging folder before anything of the old set is touched. Only when
// all of that worked are the old files replaced and the package (and so its version
// line) put in place; on any failure the old files and version stay, so the next
// import tries again. Only regular files are ever deleted.
// User-interface thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorla::win {
class Window;
}

class PackageImporter {
  public:
    static constexpr std::string_view kFileMarker = "PKC_FILE_BEGIN ";
    static constexpr std::size_t kMaxVersion = 999;
    static constexpr std::size_t kMaxPath = 1024;
    static constexpr std::size_t kMaxName = 255;
    // A package larger than this is refused as unreadable.
    static constexpr std::uintmax_t kMaxPackageBytes = 64u * 1024u * 1024u;

    explicit PackageImporter(vorla::win::Window* owner) : owner_(owner) {}
    ~PackageImporter();
    PackageImporter(const PackageImporter&) = delete;
    PackageImporter& operator=(const PackageImporter&) = delete;

    // 1 fetched and extracted; 0 nothing done (same version, declined, or the folder or
    // names refused); -1 the transfer did not complete or the package could not be
    // extracted (nothing local changed then).
    int Import(const std::string& library, const std::string& remotePath, const std::string& serverVersion,
               const std::string& directory, const std::string& packageName);

    // The first line of the local package, empty when there is none.
    std::string ReadLocalVersion() const;
    // Replaces the local package's first line by the server version (through a private
    // temporary file renamed over it). False when the package cannot be read or written.
    bool WriteLocalVersion();
    // Extracts the checked package file into the folder; 1 on success, -1 otherwise.
    int Extract(const std::string& fetchedPackage);

    // A name a package may give its file: a plain file name, no "~" at its end.
    static bool IsPackageFileName(std::string_view name);
    // The folder an import may work in: absolute, without "." or ".." parts.
    static bool IsUsableDirectory(std::string_view directory);

    const std::string& LocalPackagePath() const { return packagePath_; }

  private:
    void OfferOverrides();

    vorla::win::Window* owner_;
    std::string library_;
    std::string remotePath_;
    std::string serverVersion_;
    std::string directory_;  // ends with a separator
    std::string packageName_;
    std::string packagePath_;
};
