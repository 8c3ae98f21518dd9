#pragma once
// Merging a newly delivered configuration file or language table with the
// copy a site has changed: the new file's layout and entries are kept, the
// site's values and translations are carried over. Whole lines are read with
// no length or count limit; outputs are written complete and then renamed
// over the target, so a failed merge leaves the target as it was.
#include <string>
#include <string_view>
#include <vector>

namespace vorla::install {

// The language tables, by their number in the installation's merge lists.
enum class TextTableKind {
    Window = 1,
    Message = 2,
    Menu = 3,
    Hint = 4,
    StatusBar = 5,
    Error = 6,
    TabCol = 7,
    Month = 8,
    Accel = 9,
    ToolBar = 10,
    MailHead = 11,
    ReqLng = 12,
};

// What one program merges: the highest table kind it knows (the version
// utility 9, the post-installation program 12) and the folder of the header
// templates (<root>/vorlacom/hdr).
struct MergeSetup {
    int lastKind = 9;
    std::string headerDir;
};
inline constexpr int kVersionUtilityKinds = 9;
inline constexpr int kPostInstallKinds = 12;

// The character in an entry's mark column that says its translation is
// missing or out of date.
inline constexpr char kUntranslatedMark = '#';

// The table file name of a kind ("window.dat"), empty for an unknown kind.
std::string_view TextTableFileName(TextTableKind kind);
// The kind whose table file is `fileName` (case-insensitive), 0 when none.
int TextTableKindOfFile(std::string_view fileName);

// One file's lines as the merges see them: line ends and trailing blanks and
// tabs removed. Nothing when the file cannot be read.
bool ReadMergeLines(const std::string& path, std::vector<std::string>& lines);
// Writes the lines, each followed by "\n", through a new file renamed over `path`.
bool WriteMergeLines(const std::string& path, const std::vector<std::string>& lines);

// The merges on lines already read; the file forms below use them.
std::vector<std::string> MergeIniLines(const std::vector<std::string>& newLines,
                                       const std::vector<std::string>& previousLines);
std::vector<std::string> MergePrintIniLines(const std::vector<std::string>& newLines,
                                            const std::vector<std::string>& previousLines,
                                            const std::vector<std::string>& header);
std::vector<std::string> MergeTextTableLines(TextTableKind kind, const std::vector<std::string>& newLines,
                                             const std::vector<std::string>& existingLines,
                                             const std::vector<std::string>& header);

// Each returns 1 when the output was written, 0 when an input could not be
// read or the output could not be written (the output is then unchanged).
int MergeIniFile(const std::string& newPath, const std::string& previousPath, const std::string& outputPath);
int MergePrintIni(const std::string& newPath, const std::string& previousPath, const std::string& outputPath,
                  const MergeSetup& setup);
// An unreadable existing table counts as empty, so every entry comes out
// marked. A kind above `setup.lastKind`, and MailHead.dat, are not merged (0).
int MergeTextTable(TextTableKind kind, const std::string& newPath, const std::string& existingPath,
                   const std::string& outputPath, const MergeSetup& setup);

}  // namespace vorla::install
