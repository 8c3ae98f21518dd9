#pragma once
// The upgrade utilities: one program per version step, each a list of stages
// whose items carry a previous installation's settings into the new one or
// convert a file whose format changed in that step. Every path is a fixed
// tail below the installation root; nothing is written outside it, and every
// file is written whole and then renamed over the old one.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::install {

// Replaces the item text while an item works through several files.
using UpgradeItemText = std::function<void(const std::string& item)>;

struct UpgradeItem {
    std::string text;                              // shown while the item works
    std::function<void(const std::string&)> work;  // given the installation root
    // Instead of `work`, for an item that names each file it reaches.
    std::function<void(const std::string&, const UpgradeItemText&)> workShowing = {};
};

struct UpgradeStage {
    std::string text;
    std::vector<UpgradeItem> items;
};

struct UpgradeProgram {
    std::string name;  // "Rolv16_2"
    std::vector<UpgradeStage> stages;
};

// The steps of the Rolv program installed under `name` (case-insensitive);
// null for a name without steps.
const UpgradeProgram* FindRolvProgram(std::string_view name);
// The names the Rolv program is installed under.
std::vector<std::string> RolvProgramNames();

// Runs every stage and item in order; `progress` gets (stage text, item text)
// before each item and (stage text, "") when a stage starts and ends.
using UpgradeProgress = std::function<void(const std::string& stage, const std::string& item)>;
void RunUpgradeProgram(const UpgradeProgram& program, const std::string& root,
                       const UpgradeProgress& progress);

// Copies [Main] Version of the new installation's template settings file into
// the shared settings file; nothing when the template has none.
void StampVersion(const std::string& root);

// The steps, each given the checked installation root.
void ConvertConversionTable(const std::string& root);    // Rolv16_2, "Catalog"
void CarryErrorActions(const std::string& root);         // Rolv16_2, "Pelvo"
void ConvertHtmlPrintSettings(const std::string& root);  // Rolv18_1, "HTML Print"
// Rolv20_1: every language of the list (at most 50), each shown as
// "Update <code> TAB_COL.DAT settings".
void UpdateTransLogColumns(const std::string& root, const UpgradeItemText& show = {});

// One tab_col.dat column line updated against the template (none, one or two lines).
std::vector<std::string> UpdateTransLogColumn(const std::string& line,
                                              const std::vector<std::string>& templateLines);

// Shared file helpers of the upgrade steps.
// The path below `root` of a fixed tail, matched without regard to case.
std::string UpgradePath(const std::string& root, std::string_view tail);
// The file's lines without line ends; false when it cannot be read.
bool ReadUpgradeLines(const std::string& path, std::vector<std::string>& lines);
// Writes lines ended by "\n" through a new file renamed over `path`, only when
// the path's folder lies below `root` and the path is no link; false otherwise.
bool WriteUpgradeLines(const std::string& root, const std::string& path,
                       const std::vector<std::string>& lines);
bool WriteUpgradeBytes(const std::string& root, const std::string& path, std::string_view bytes);
// A settings value, or nothing when absent (the marker "NotFound" counts as absent).
bool ReadSetting(const std::string& file, std::string_view section, std::string_view key, std::string& value,
                 int size = 256);
// Writes a settings value when the file's folder lies below the root.
bool WriteSetting(const std::string& root, const std::string& file, std::string_view section,
                  std::string_view key, std::string_view value);
std::string TrimBoth(std::string_view text);
std::string TrimRight(std::string_view text);

// True for a line holding "Convert", a number from 1 to 100 and "=".
bool HasConvertKey(std::string_view line);

// The language codes of conv_lng.dat (lines of at least 7 characters not
// beginning with '!', their first 3 characters); codes that could name a
// path are skipped.
std::vector<std::string> ReadLanguageCodes(const std::string& path);

}  // namespace vorla::install
