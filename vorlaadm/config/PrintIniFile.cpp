/*
 * Turns lines of print.ini into entries and back, using fixed byte columns. A read splits each
 * line into fields and attaches following comment lines to the entry before them, so a save can
 * write them back in place. An edit goes first through CheckPrintIniValue, whose normalised result
 * goes to StorePrintIniValue, which rebuilds the whole line. Each entry therefore holds its data
 * twice, as fields and as the line to be written, and the two must change together. The saved line
 * is the state that a discard parses again.
 */
#include "vorlaadm/config/PrintIniFile.h"

#include <cctype>
#include <optional>

#include "platform/fs/Files.h"

namespace vorla::admin {

namespace {

// A line that ends before the field gives an empty string; one that ends inside it gives the
// shorter piece.
std::string Part(const std::string& line, std::size_t start, std::size_t width) {
    return line.size() > start ? line.substr(start, width) : std::string();
}

std::string TrimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// The print manager makes this file itself: a plain name only.
bool IsPlainLocalName(std::string_view name) {
    // Two dots are refused anywhere, so "a..b" fails as well as "..".
    if (name.find("..") != std::string_view::npos)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

// Fields are kept as cut, without trimming. Only targets get blanks when the line does not reach
// them: with a line of 65 bytes target 1 is the four bytes 61-64, while target 2, from column 72,
// becomes ten blanks.
void TakeFields(PrintIniEntry& entry, const std::string& line) {
    entry.functionName = line.substr(0, kPrintFunctionWidth);
    entry.id = Part(line, 41, 2);
    entry.setup = Part(line, 44, 1);
    entry.mail = Part(line, 46, 1);
    entry.localFileName = Part(line, 48, kPrintLocalFileWidth);
    for (int k = 1; k <= kPrintTargetCount; ++k) {
        const std::size_t s = PrintTargetColumn(k);
        entry.targets[static_cast<std::size_t>(k - 1)] =
            line.size() > s ? line.substr(s, kPrintTargetWidth) : std::string(kPrintTargetWidth, ' ');
    }
}

}  // namespace

PrintIniEntry ParsePrintIniLine(const std::string& line) {
    PrintIniEntry entry;
    TakeFields(entry, line);
    entry.line = line;
    return entry;
}

const std::string& PrintIniField(const PrintIniEntry& entry, int column) {
    // Gives the function something lasting to refer to for a column without a field, such as 0 or
    // 16.
    static const std::string kNone;
    switch (column) {
        case kPrintColumnFunction: return entry.functionName;
        case kPrintColumnId: return entry.id;
        case kPrintColumnSetup: return entry.setup;
        case kPrintColumnMail: return entry.mail;
        case kPrintColumnLocalFile: return entry.localFileName;
        default:
            if (column >= kPrintColumnFirstTarget && column < kPrintColumnCount)
                return entry.targets[static_cast<std::size_t>(column - kPrintColumnFirstTarget)];
            return kNone;
    }
}

// Use `stored` only after true: the set-up and mail rules write it before they decide. Nothing
// here changes an entry.
bool CheckPrintIniValue(int column, std::string_view text, std::string& stored) {
    const auto upper = [](std::string_view t) {
        std::string u(t);
        for (char& c : u)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return u;
    };
    switch (column) {
        case kPrintColumnId:
            if (text.size() != 2 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
                !std::isdigit(static_cast<unsigned char>(text[1])))
                return false;
            stored = std::string(text);
            return true;
        case kPrintColumnSetup:
            stored = upper(text);
            return stored == "Y" || stored == "N";
        case kPrintColumnMail:
            stored = upper(text);
            return stored == "M" || stored == "P" || stored == "B";
        case kPrintColumnLocalFile:
            if (text.empty() || text.size() > kPrintLocalFileWidth || !IsPlainLocalName(text))
                return false;
            stored = Padded(std::string(text), kPrintLocalFileWidth);
            return true;
        default:
            // The function name, column 1, ends up here and is refused, as is a number outside the
            // grid.
            if (column < kPrintColumnFirstTarget || column >= kPrintColumnCount)
                return false;
            // An empty text is accepted for a target and clears it to ten blanks, whereas a local
            // file name must have at least one byte.
            if (text.size() > kPrintTargetWidth || HoldsLineBreak(text))
                return false;
            for (unsigned char c : text)
                if (c < 0x20)
                    return false;
            stored = Padded(std::string(text), kPrintTargetWidth);
            return true;
    }
}

// The widths add up to a line of 170 bytes: 60 up to the end of the local file name, then ten
// times a blank and 10. Padded never shortens, so an overlong field would shift the fields after
// it; CheckPrintIniValue keeps values within their widths.
void RebuildPrintIniLine(PrintIniEntry& entry) {
    // Every field at its width, so the print manager finds each at its column.
    std::string line = Padded(entry.functionName, kPrintFunctionWidth);
    line += ' ';
    line += Padded(entry.id, 2);
    line += ' ';
    line += Padded(entry.setup, 1);
    line += ' ';
    line += Padded(entry.mail, 1);
    line += ' ';
    line += Padded(entry.localFileName, kPrintLocalFileWidth);
    for (const std::string& target : entry.targets) {
        line += ' ';
        line += Padded(target, kPrintTargetWidth);
    }
    entry.line = std::move(line);
}

void StorePrintIniValue(PrintIniEntry& entry, int column, const std::string& stored) {
    switch (column) {
        case kPrintColumnId: entry.id = stored; break;
        case kPrintColumnSetup: entry.setup = stored; break;
        case kPrintColumnMail: entry.mail = stored; break;
        case kPrintColumnLocalFile: entry.localFileName = stored; break;
        default:
            // An unknown column leaves before the rebuild, so the entry is not marked changed.
            if (column < kPrintColumnFirstTarget || column >= kPrintColumnCount)
                return;
            entry.targets[static_cast<std::size_t>(column - kPrintColumnFirstTarget)] = stored;
    }
    RebuildPrintIniLine(entry);
    entry.changed = 1;
}

// The line is copied whole, including the default's function name, so `d` has to be a namesake of
// `entry`. Copying it also keeps the default's own spacing, which a rebuild would normalise.
void RestorePrintIniEntry(PrintIniEntry& entry, const PrintIniEntry& d) {
    entry.id = d.id;
    entry.setup = d.setup;
    entry.mail = d.mail;
    entry.localFileName = d.localFileName;
    entry.targets = d.targets;
    entry.line = d.line;
    entry.changed = 1;
}

bool ArePrintIniNamesakes(const PrintIniEntry& a, const PrintIniEntry& b) { return a.functionName == b.functionName; }

bool ArePrintIniEntriesEqual(const PrintIniEntry& a, const PrintIniEntry& b) {
    // Starts after the function name, which ArePrintIniNamesakes compares. Trimming makes a target
    // cut short by the line's end equal to the same text padded to ten.
    for (int column = kPrintColumnId; column < kPrintColumnCount; ++column)
        if (TrimRight(PrintIniField(a, column)) != TrimRight(PrintIniField(b, column)))
            return false;
    return true;
}

void DiscardPrintIniChanges(std::vector<PrintIniEntry>& entries) {
    for (PrintIniEntry& entry : entries) {
        if (entry.changed != 1)
            continue;
        entry.line = entry.savedLine;
        // Only the fields are taken again; the line end, the read mark and the following comments
        // stay with the entry, which assigning a freshly parsed one would lose.
        TakeFields(entry, entry.line);
        entry.changed = 0;
    }
}

void ParsePrintIniBytes(std::string_view bytes, bool current, PrintIniList& list) {
    AdminTableFile file;
    file.Parse(bytes);
    list.entries.clear();
    list.lineEnd = file.LineEnd();
    for (TableFileLine& line : file.Lines()) {
        if (IsTableComment(line.bytes)) {
            list.entries.back().following.push_back(std::move(line));
            continue;
        }
        PrintIniEntry entry = ParsePrintIniLine(line.bytes);
        // A discard goes back to the line as read, padded one past a complete line so
        // that every column of it reads as blanks rather than as missing.
        entry.savedLine = current ? Padded(line.bytes, kPrintSavedLineWidth) : std::string();
        entry.end = line.end;
        entry.read = true;
        list.entries.push_back(std::move(entry));
    }
}

bool ReadPrintIniFile(const std::string& path, bool current, PrintIniList& list) {
    // An empty path counts as an unreadable file. In both cases `list` keeps its former content.
    const std::optional<std::string> bytes = path.empty() ? std::nullopt : vorla::platform::ReadFile(path);
    if (!bytes)
        return false;
    ParsePrintIniBytes(*bytes, current, list);
    return true;
}

bool SavePrintIniFile(const std::string& path, const std::string& templatePath, PrintIniList& list,
                      const vorla::win::Window* owner) {
    std::vector<TableFileLine> lines;
    // Comments go back directly after the entry they followed, so the order of the file survives
    // an edit.
    for (const PrintIniEntry& entry : list.entries) {
        lines.push_back(TableFileLine{entry.line, entry.end, entry.read});
        lines.insert(lines.end(), entry.following.begin(), entry.following.end());
    }
    AdminTableFile file;
    file.SetLineEnd(list.lineEnd);
    if (!file.Save(path, templatePath, lines, owner))
        return false;
    // Done only after a successful write: when the save fails, a discard can still return to the
    // previous saved state.
    for (PrintIniEntry& entry : list.entries)
        entry.savedLine = entry.line;
    return true;
}

}  // namespace vorla::admin
