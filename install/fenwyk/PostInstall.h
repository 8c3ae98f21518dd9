#pragma once
// The post-installation program's work: carries a previous installation
// (kept beside the new one as "<dir>.sav" folders) into the new one, merges
// the language tables and settings files with the site's versions, and
// offers the upgrade steps between the previous version and this one.
#include <functional>
#include <string>
#include <vector>

namespace vorla::install {

struct InstallVersion {
    int major = 0;
    int minor = 0;
    int third = 0;
    bool operator==(const InstallVersion&) const = default;
};

// What the work asks of its surroundings: the dialog's two text lines, the
// upgrade question, and starting one upgrade step (waiting for it to end).
struct PostInstallHooks {
    std::function<void(const std::string&)> showStep;
    std::function<void(const std::string&)> showItem;
    std::function<bool(const std::string& text, const std::string& caption)> confirm;
    std::function<void(const std::string& program, const std::string& root)> startStep;
};

// Previous-version results of the saved installation.
inline constexpr int kNoPreviousFound = -1;
inline constexpr int kPreviousTooOld = -2;
inline constexpr int kPreviousUnreadable = 0;
inline constexpr int kPreviousRead = 1;

// The steps' rows, oldest first: "16_2" ... "24_0".
const std::vector<std::string>& UpgradeStepRows();

class PostInstall {
  public:
    // `root` is the checked installation root; `current` this program's version.
    PostInstall(std::string root, InstallVersion current, PostInstallHooks hooks);

    // Every step in order, as the dialog runs them.
    void RunAll();

    void CopyPreviousInstallation();
    void UpdateLanguageFiles();
    void UpdateIniFiles();
    void OfferUpgrade();
    int ConfirmPreviousUpgrade();
    void RunUpgradeChain();

    // Program folders named by app_root.dat (first 8 characters of lines of at
    // least 10; names that could leave the root are skipped).
    std::vector<std::string> ReadProgramDirectories() const;
    std::vector<std::string> ReadLanguages() const;
    int ReadPreviousVersion(const std::string& dir);
    void MergeLibraryIni();

    const InstallVersion& Previous() const { return previous_; }
    void SetPrevious(InstallVersion previous) { previous_ = previous; }

  private:
    std::string At(const std::string& tail) const;
    // Byte copy of a file below the root, whole then renamed; nothing when the
    // source is missing, a link, or either side leaves the root.
    bool Copy(const std::string& from, const std::string& to) const;
    void CarryOver(const std::string& dir, const std::string& file) const;
    void CopyProgramFiles(const std::string& dir);
    void CopyCatalogTemplates();
    void CarryOverHtmlPrintIni();
    void CarryOverCjkTable();
    void UpdateLanguageTables(const std::string& code);
    void Show(const std::string& step) const;
    void ShowItem(const std::string& item) const;

    std::string root_;
    InstallVersion current_;
    InstallVersion previous_;
    PostInstallHooks hooks_;
    bool upgradeConfirmed_ = false;
    std::string confirmedRow_;
};

}  // namespace vorla::install
