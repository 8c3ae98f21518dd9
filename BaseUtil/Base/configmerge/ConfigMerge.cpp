/*
 * Merges a delivered file with the copy in use by letting the new file decide which lines exist
 * and in what order, while the old file only supplies content for lines whose key matches. The
 * file functions read their inputs, hand the lines to a line-only merge and write the result in
 * one go. Ini files are matched by section and key text, print ini lines by their leading columns,
 * language tables by the column layout in kLayouts. Old lines without a counterpart in the new
 * file drop out, except that an ini or print ini merge with nothing on the new side returns the
 * old lines.
 */
#include "configmerge/ConfigMerge.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "BaseUtil/Base/forms/ColumnSets.h"
#include "platform/fs/Files.h"

namespace vorla::install {
namespace {

// One stretch of columns of an entry; `width` 0 means "to the end of the line".
struct Columns {
    // Zero-based, so {31, 20} covers the characters at index 31 to 50.
    std::size_t start = 0;
    std::size_t width = 0;
};

// Names the text whose % placeholders must agree between new and existing entry before a
// translation is carried over.
enum class Placeholders { None, FirstText, SecondText };

// The column map of one table. For Message the key is at 0 to 29, the mark at 30, the first text
// at 31 to 50 and the second from 60 on; its shortest length of 61 leaves room for at least one
// character of the second text.
struct KindLayout {
    TextTableKind kind;
    std::string_view file;
    std::string_view header;
    // Entries below this length are dropped. In the tables that are merged it is greater than
    // `mark`, which is what keeps indexing an entry at `mark` within the string.
    std::size_t shortest;
    std::array<Columns, 2> keys;  // a second key stretch of width 0 is unused
    std::size_t mark;
    Columns first;
    // Needed beside `second` because a width of 0 there would otherwise read as "the whole line
    // from column 0".
    bool hasSecond;
    Columns second;
    Placeholders check;
};

// Stands for "unused", yet Slice would return the whole line for it, so users of a layout must
// test the key width or hasSecond first.
constexpr Columns kNone{0, 0};

// The language tables: where each keeps its key, mark and texts.
constexpr std::array<KindLayout, 12> kLayouts{{
    {TextTableKind::Window,
     "window.dat",
     "window.hdr",
     42,
     {{{0, 40}, kNone}},
     40,
     {41, 0},
     false,
     kNone,
     Placeholders::FirstText},
    {TextTableKind::Message,
     "message.dat",
     "message.hdr",
     61,
     {{{0, 30}, kNone}},
     30,
     {31, 20},
     true,
     {60, 0},
     Placeholders::SecondText},
    {TextTableKind::Menu,
     "menu.dat",
     "menu.hdr",
     42,
     {{{0, 40}, kNone}},
     40,
     {41, 0},
     false,
     kNone,
     Placeholders::FirstText},
    {TextTableKind::Hint,
     "hint.dat",
     "hint.hdr",
     42,
     {{{0, 40}, kNone}},
     40,
     {41, 0},
     false,
     kNone,
     Placeholders::FirstText},
    {TextTableKind::StatusBar,
     "statusbr.dat",
     "statusbr.hdr",
     42,
     {{{0, 40}, kNone}},
     40,
     {41, 0},
     false,
     kNone,
     Placeholders::FirstText},
    {TextTableKind::Error,
     "error.dat",
     "error.hdr",
     67,
     {{{0, 44}, kNone}},
     44,
     {45, 20},
     true,
     {66, 0},
     Placeholders::None},
    {TextTableKind::TabCol,
     "tab_col.dat",
     "tab_col.hdr",
     56,
     {{{0, 20}, {44, 2}}},
     20,
     {23, 20},
     false,
     kNone,
     Placeholders::None},
    {TextTableKind::Month,
     "month.dat",
     "month.hdr",
     8,
     {{{0, 2}, kNone}},
     2,
     {3, 3},
     true,
     {7, 0},
     Placeholders::None},
    {TextTableKind::Accel,
     "accel.dat",
     "accel.hdr",
     42,
     {{{0, 40}, kNone}},
     40,
     {41, 0},
     false,
     kNone,
     Placeholders::FirstText},
    {TextTableKind::ToolBar,
     "toolbar.dat",
     "toolbar.hdr",
     42,
     {{{0, 40}, kNone}},
     40,
     {5, 0},
     false,
     kNone,
     Placeholders::FirstText},
    {TextTableKind::MailHead,
     "MailHead.dat",
     "",
     0,
     {{kNone, kNone}},
     0,
     kNone,
     false,
     kNone,
     Placeholders::None},
    {TextTableKind::ReqLng,
     "req_lng.dat",
     "reqlng.hdr",
     5,
     {{{0, 1}, kNone}},
     1,
     {2, 1},
     true,
     {4, 0},
     Placeholders::None},
}};

// Null is possible for a number cast to the enum that has no row in the table, so callers test the
// result.
const KindLayout* LayoutOf(TextTableKind kind) {
    for (const KindLayout& layout : kLayouts)
        if (layout.kind == kind)
            return &layout;
    return nullptr;
}

// Also drops a carriage return, so lines from files with CRLF and LF ends compare alike.
std::string TrimEnd(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::string JoinPath(const std::string& folder, std::string_view name) {
    // Without this an empty folder would turn a relative name into one at the root, "/name".
    if (folder.empty())
        return std::string(name);
    return folder + "/" + std::string(name);
}

// A header is optional: with no name, no folder or an unreadable file the result is empty and the
// merge goes on without one.
std::vector<std::string> ReadHeader(const MergeSetup& setup, std::string_view name) {
    std::vector<std::string> lines;
    if (!name.empty() && !setup.headerDir.empty())
        ReadMergeLines(JoinPath(setup.headerDir, name), lines);
    return lines;
}

// ---- ini files ----

bool IsSectionHeader(const std::string& line) {
    // The length test also protects front() and back() from an empty line. The closing bracket
    // must be the last character, so "[a] ; note" counts as an ordinary line.
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The key of a key line (text up to and including the first '='); empty for
// comments, blank lines and lines without '='.
std::string_view IniKey(const std::string& line) {
    // The result is a view into `line` and must not outlive it. "Port=80" gives "Port=", while
    // "Port =80" gives "Port =", a different key, because blanks and letter case count.
    if (line.empty() || line.front() == ' ' || line.front() == ';')
        return {};
    const auto equals = line.find('=');
    if (equals == std::string::npos)
        return {};
    return std::string_view(line).substr(0, equals + 1);
}

// The lines of every section of `lines` headed `header`, joined in file order.
std::vector<std::string> AllSectionLines(const std::vector<std::string>& lines, const std::string& header) {
    // A section that occurs twice in the file is gathered into one list, so a key is found
    // whichever of the two holds it. Lines ahead of the first header belong to no section and are
    // left out.
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : lines) {
        if (IsSectionHeader(line)) {
            inside = line == header;
            continue;
        }
        if (inside)
            out.push_back(line);
    }
    return out;
}

// ---- language tables ----

std::string_view Slice(const std::string& line, Columns columns) {
    // substr throws when the start lies beyond the end, so a short line gives an empty view here
    // instead. A width reaching past the end is cut by substr itself.
    if (columns.start >= line.size())
        return {};
    return columns.width == 0 ? std::string_view(line).substr(columns.start)
                              : std::string_view(line).substr(columns.start, columns.width);
}

// Joins the key stretches into one string; for TabCol these are columns 0 to 19 and 44 to 45,
// giving 22 characters. Stretches of width 0 are skipped, since Slice would add the whole line for
// them.
std::string EntryKey(const KindLayout& layout, const std::string& line) {
    std::string key;
    for (const Columns& columns : layout.keys)
        if (columns.width != 0)
            key.append(Slice(line, columns));
    return key;
}

// Returns the characters that follow each unescaped '%', sorted, so that two texts compare equal
// when they use the same placeholders in any order. "%s of %d" and "%d: %s" both give "ds". A '%'
// after a backslash, or as the last character, is not counted.
std::string CollectPlaceholders(std::string_view text) {
    std::string found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && (i == 0 || text[i - 1] != '\\'))
            found.push_back(text[i + 1]);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Writes `text` into `entry` at `columns`: blank-padded to the width of a
// fixed stretch, or replacing everything from the start for a stretch to the end.
void PutText(std::string& entry, Columns columns, std::string_view text) {
    // Pads a short entry up to the start column; replace would throw for a position beyond the
    // end.
    if (entry.size() < columns.start)
        entry.resize(columns.start, ' ');
    if (columns.width == 0) {
        entry.replace(columns.start, std::string::npos, text);
        return;
    }
    // Text beyond the width is cut and trailing tabs become blanks. For a width of 3, "Ma" is
    // stored as "Ma ". The replacement has exactly the length of the stretch, so the columns
    // behind it do not move.
    std::string fixed(text.substr(0, columns.width));
    while (!fixed.empty() && (fixed.back() == ' ' || fixed.back() == '\t')) fixed.pop_back();
    fixed.resize(columns.width, ' ');
    if (entry.size() < columns.start + columns.width)
        entry.resize(columns.start + columns.width, ' ');
    entry.replace(columns.start, columns.width, fixed);
}

// Starts from the new entry and overwrites only its mark and text columns, so other columns keep
// what was delivered. Both lines must have passed TableEntries, which guarantees that the mark
// column exists. Returning early leaves the new text in place with the '#' that
// MergeTextTableLines set.
void CarryEntryText(const KindLayout& layout, std::string& entry, const std::string& existing) {
    if (existing[layout.mark] == kUntranslatedMark)
        return;
    // A translation with other placeholders than the new text would not fit the values filled in
    // at run time, so the entry stays marked. A new text that differs only in wording does not
    // stop the carry-over.
    if (layout.check != Placeholders::None) {
        const Columns checked = layout.check == Placeholders::FirstText ? layout.first : layout.second;
        if (CollectPlaceholders(Slice(entry, checked)) != CollectPlaceholders(Slice(existing, checked)))
            return;
    }
    entry[layout.mark] = ' ';
    PutText(entry, layout.first, Slice(existing, layout.first));
    if (layout.hasSecond)
        PutText(entry, layout.second, Slice(existing, layout.second));
}

// Keeps the lines long enough for the layout and drops those starting with '!'. Trailing blanks
// are gone by the time lines come from ReadMergeLines, so a Window entry with an empty text is at
// most 41 characters long, below the 42 required, and drops out.
std::vector<std::string> TableEntries(const KindLayout& layout, const std::vector<std::string>& lines) {
    std::vector<std::string> entries;
    for (const std::string& line : lines)
        if (line.size() >= layout.shortest && line.front() != '!')
            entries.push_back(line);
    return entries;
}

}  // namespace

std::string_view TextTableFileName(TextTableKind kind) {
    const KindLayout* layout = LayoutOf(kind);
    return layout ? layout->file : std::string_view();
}

// The numbers start at 1, so 0 cannot be mistaken for a kind. MailHead is found here too, although
// it is not merged.
int TextTableKindOfFile(std::string_view fileName) {
    for (const KindLayout& layout : kLayouts)
        if (vorla::platform::EqualsNoCase(layout.file, fileName))
            return static_cast<int>(layout.kind);
    return 0;
}

bool ReadMergeLines(const std::string& path, std::vector<std::string>& lines) {
    auto read = vorla::platform::ReadTextLines(path);
    // Returns before the clear, so on failure `lines` keeps what it held. MergeTextTable and
    // ReadHeader rely on this when they pass an empty vector and ignore the result.
    if (!read)
        return false;
    lines.clear();
    lines.reserve(read->size());
    for (std::string& line : *read) lines.push_back(TrimEnd(std::move(line)));
    return true;
}

bool WriteMergeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    std::size_t size = 0;
    // Adds one per line for the newline, so the buffer is allocated once.
    for (const std::string& line : lines) size += line.size() + 1;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += '\n';
    }
    return ReplaceFileAtomically(path, bytes);
}

// Walks the new file and replaces a line by the whole previous line when section and key match.
// Keys found only in the previous file are lost, and new keys come through with their delivered
// values.
std::vector<std::string> MergeIniLines(const std::vector<std::string>& newLines,
                                       const std::vector<std::string>& previousLines) {
    // Turns an empty line into a single blank, so blank lines come out as " ". This holds for the
    // early returns as well.
    auto blankAsOne = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out = lines;
        for (std::string& line : out)
            if (line.empty())
                line = " ";
        return out;
    };
    const std::vector<std::string> fresh = blankAsOne(newLines);
    const std::vector<std::string> previous = blankAsOne(previousLines);
    if (previous.empty())
        return fresh;
    if (fresh.empty())
        return previous;

    // The previous file's sections, each with a key index to its first line of a key.
    struct PreviousSection {
        std::vector<std::string> lines;
        // The keys are views into the strings of `lines`, so that vector must not change once the
        // index is built.
        std::unordered_map<std::string_view, std::size_t> keys;
    };
    std::unordered_map<std::string, PreviousSection> sections;
    // Builds a section's index on first use and returns the stored one afterwards. The returned
    // reference stays good while more sections are added, because unordered_map does not move its
    // elements when it grows.
    auto previousSection = [&](const std::string& header) -> const PreviousSection& {
        auto found = sections.find(header);
        if (found != sections.end())
            return found->second;
        PreviousSection& made = sections[header];
        made.lines = AllSectionLines(previous, header);
        for (std::size_t i = 0; i < made.lines.size(); ++i) {
            const std::string_view key = IniKey(made.lines[i]);
            // emplace ignores a key that is already present, so the first of several equal keys
            // supplies the value. An unknown section simply gets an empty index.
            if (!key.empty())
                made.keys.emplace(key, i);
        }
        return made;
    };

    std::vector<std::string> out;
    out.reserve(fresh.size());
    // Lines ahead of the first section are copied from the new file without a lookup.
    std::size_t i = 0;
    while (i < fresh.size() && !IsSectionHeader(fresh[i])) out.push_back(fresh[i++]);
    while (i < fresh.size()) {
        const std::string& header = fresh[i++];
        out.push_back(header);
        const PreviousSection& old = previousSection(header);
        for (; i < fresh.size() && !IsSectionHeader(fresh[i]); ++i) {
            const std::string& line = fresh[i];
            const std::string_view key = IniKey(line);
            if (!key.empty()) {
                // A previous line "begins with the same key" exactly when its own
                // key (up to its first '=') is the same text.
                auto found = old.keys.find(key);
                // The old line is taken whole, including anything behind the value.
                if (found != old.keys.end()) {
                    out.push_back(old.lines[found->second]);
                    continue;
                }
            }
            out.push_back(line);
        }
    }
    return out;
}

std::vector<std::string> MergePrintIniLines(const std::vector<std::string>& newLines,
                                            const std::vector<std::string>& previousLines,
                                            const std::vector<std::string>& header) {
    // Lines shorter than 49 characters or starting with '!' are dropped from both inputs, which
    // also makes the 40-character keys below complete.
    auto entries = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            if (line.size() >= 49 && line.front() != '!')
                out.push_back(line);
        return out;
    };
    const std::vector<std::string> fresh = entries(newLines);
    const std::vector<std::string> previous = entries(previousLines);
    std::vector<std::string> out = header;
    // With one side empty the other follows the header unchanged; with both empty only the header
    // is left.
    if (previous.empty() || fresh.empty()) {
        const auto& only = previous.empty() ? fresh : previous;
        out.insert(out.end(), only.begin(), only.end());
        return out;
    }
    // The views point into `previous`, which is const and outlives the map. As in the ini merge,
    // the first of several equal keys wins.
    std::unordered_map<std::string_view, std::size_t> keys;
    for (std::size_t i = 0; i < previous.size(); ++i)
        keys.emplace(std::string_view(previous[i]).substr(0, 40), i);
    for (const std::string& line : fresh) {
        auto found = keys.find(std::string_view(line).substr(0, 40));
        out.push_back(found != keys.end() ? previous[found->second] : line);
    }
    return out;
}

std::vector<std::string> MergeTextTableLines(TextTableKind kind, const std::vector<std::string>& newLines,
                                             const std::vector<std::string>& existingLines,
                                             const std::vector<std::string>& header) {
    std::vector<std::string> out = header;
    const KindLayout* layout = LayoutOf(kind);
    // These lines are copied unfiltered. MailHead must leave here: its shortest length is 0, so
    // TableEntries would call front() on an empty line.
    if (!layout || kind == TextTableKind::MailHead) {
        out.insert(out.end(), newLines.begin(), newLines.end());
        return out;
    }
    const std::vector<std::string> existing = TableEntries(*layout, existingLines);
    std::unordered_map<std::string, std::size_t> keys;
    keys.reserve(existing.size());
    for (std::size_t i = 0; i < existing.size(); ++i) keys.emplace(EntryKey(*layout, existing[i]), i);
    for (std::string entry : TableEntries(*layout, newLines)) {
        // Each entry starts out as untranslated, and CarryEntryText removes the '#' if it accepts
        // the old text. Setting it before the lookup does no harm, as the mark column is not part
        // of the key.
        entry[layout->mark] = kUntranslatedMark;
        auto found = keys.find(EntryKey(*layout, entry));
        if (found != keys.end())
            CarryEntryText(*layout, entry, existing[found->second]);
        out.push_back(std::move(entry));
    }
    return out;
}

int MergeIniFile(const std::string& newPath, const std::string& previousPath, const std::string& outputPath) {
    std::vector<std::string> fresh;
    std::vector<std::string> previous;
    // Both inputs are required here, unlike in MergeTextTable. They are in memory before anything
    // is written, so the output may be one of the input paths.
    if (!ReadMergeLines(newPath, fresh) || !ReadMergeLines(previousPath, previous))
        return 0;
    return WriteMergeLines(outputPath, MergeIniLines(fresh, previous)) ? 1 : 0;
}

int MergePrintIni(const std::string& newPath, const std::string& previousPath, const std::string& outputPath,
                  const MergeSetup& setup) {
    std::vector<std::string> fresh;
    std::vector<std::string> previous;
    if (!ReadMergeLines(newPath, fresh) || !ReadMergeLines(previousPath, previous))
        return 0;
    return WriteMergeLines(outputPath, MergePrintIniLines(fresh, previous, ReadHeader(setup, "printini.hdr")))
               ? 1
               : 0;
}

int MergeTextTable(TextTableKind kind, const std::string& newPath, const std::string& existingPath,
                   const std::string& outputPath, const MergeSetup& setup) {
    const int number = static_cast<int>(kind);
    const KindLayout* layout = LayoutOf(kind);
    // Refused before a file is opened, so the output stays untouched. With the default lastKind of
    // 9, ToolBar (10) gives 0.
    if (!layout || number > setup.lastKind || kind == TextTableKind::MailHead)
        return 0;
    std::vector<std::string> fresh;
    if (!ReadMergeLines(newPath, fresh))
        return 0;
    std::vector<std::string> existing;
    ReadMergeLines(existingPath, existing);  // unreadable counts as empty
    return WriteMergeLines(outputPath,
                           MergeTextTableLines(kind, fresh, existing, ReadHeader(setup, layout->header)))
               ? 1
               : 0;
}

}  // namespace vorla::install
