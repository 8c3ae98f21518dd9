/*
 * Loads a table text file into rows of fields and a key string, ready for a row-by-row comparison.
 * The loader skips the version line, then reads the '!' header, where each column line yields a
 * width and the marks line yields the gaps between columns. Widths must therefore be complete
 * before the marks line arrives. Every later row is cut with those two lists.
 */
#include "vorlaadm/tables/navigator/TableCompare.h"

#include <cstdio>
#include <fstream>

#include "platform/fs/Files.h"

namespace vorlaadm::tables {
namespace {

// The file is read in binary mode, so a CRLF line still carries its '\r' until this removes it.
std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::string Trim(std::string text) {
    text = TrimRight(std::move(text));
    const std::size_t at = text.find_first_not_of(" \t");
    return at == std::string::npos ? std::string() : text.substr(at);
}

// Yields one field per width, empty where the row is too short, and drops text past the last
// column. With widths {3, 2} and gaps {1, 0}, "!abc 12" gives "!abc" and "12". Without widths the
// whole line is one field.
std::vector<std::string> Cut(std::string line, const std::vector<int>& widths, const std::vector<int>& gaps) {
    std::vector<std::string> fields;
    if (widths.empty()) {
        fields.push_back(line);
        return fields;
    }
    // A commented-out row keeps its '!' in front of its first field and lines up.
    bool bang = false;
    if (line.size() > 1 && line[0] == '!' && line[1] != ' ') {
        bang = true;
        line.erase(0, 1);
    }
    std::string rest = line;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const std::size_t width = static_cast<std::size_t>(std::max(0, widths[i]));
        const std::size_t gap = i < gaps.size() ? static_cast<std::size_t>(std::max(0, gaps[i])) : 0;
        fields.push_back(rest.substr(0, std::min(width, rest.size())));
        // The gap goes only when the row covers it entirely; otherwise just the field's own width
        // is removed.
        if (rest.size() >= width + gap)
            rest.erase(0, width + gap);
        else if (rest.size() >= width)
            rest.erase(0, width);
        else
            rest.clear();
    }
    if (bang)
        fields[0] = "!" + fields[0];
    return fields;
}

}  // namespace

// Reads the number between the first '.' after the blank and the next ';', so "COL 2 NAME. 12;"
// gives 12. Returns -1 when a delimiter or the number is missing, or the number is negative.
int ParseColumnWidth(std::string_view line) {
    const std::size_t col = line.find("COL");
    if (col == std::string_view::npos)
        return -1;
    const std::size_t blank = line.find(' ', col);
    if (blank == std::string_view::npos)
        return -1;
    const std::size_t dot = line.find('.', blank + 1);
    if (dot == std::string_view::npos)
        return -1;
    std::size_t start = dot + 1;
    while (start < line.size() && line[start] == ' ')
        ++start;
    const std::size_t semicolon = line.find(';', start);
    if (semicolon == std::string_view::npos)
        return -1;
    int width = 0;
    if (std::sscanf(std::string(line.substr(start, semicolon - start)).c_str(), "%d", &width) != 1 || width < 0)
        return -1;
    return width;
}

// Each '!' stands on the first character of a column, so a gap is the distance from a column's end
// to the next '!'. Widths {3, 2} over "!-- !-!" give {1, 0}. The result always has as many entries
// as widths, with 0 for columns the marks don't reach.
std::vector<int> SplitByColumnMarks(std::string line, const std::vector<int>& widths) {
    std::vector<int> gaps;
    std::size_t at = 0;
    for (int w : widths) {
        const std::size_t width = static_cast<std::size_t>(std::max(0, w));
        if (!line.empty() && line.back() == '>') {
            line.back() = '!';
            if (line.size() < at + width)
                line.resize(at + width, '!');
        }
        if (line.size() < at + width)
            break;
        at += width;
        const std::size_t next = line.find('!', at);
        if (next == std::string::npos) {
            gaps.push_back(0);
            break;
        }
        gaps.push_back(static_cast<int>(next - at));
        at = next;
    }
    gaps.resize(widths.size(), 0);
    return gaps;
}

// Clears `out` first; both failures return before a row is added, so it is then still empty.
CompareLoad LoadTableForCompare(const std::string& path, TableForCompare& out) {
    out = {};
    std::ifstream in(vorla::platform::ResolvePath(path), std::ios::binary);
    if (!in)
        return CompareLoad::CannotOpen;
    std::vector<int> widths;
    std::vector<int> gaps;
    std::string key;
    bool keySeen = false, header = true, marks = false, help = false, first = true;
    std::string raw;
    while (std::getline(in, raw)) {
        const std::string line = TrimRight(raw);
        if (first) {
            first = false;  // the version line
            continue;
        }
        if (header && !line.empty() && line[0] == '!') {
            const std::string content = TrimRight(line.substr(1));
            const std::string trimmed = Trim(content);
            // Help text is skipped before any other test, so its lines can't pass for columns,
            // keys or marks.
            if (help) {
                help = trimmed != "END_HELP";
                continue;
            }
            if (trimmed == "HELP") {
                help = true;
                continue;
            }
            if (line.size() > 1 && (line[1] == '!' || line[1] == '-')) {
                gaps = SplitByColumnMarks(line, widths);
                marks = true;
                // The marks line ends the header, so later lines starting with '!' count as rows.
                header = false;
                continue;
            }
            if (trimmed.rfind("TABLE_KEY ", 0) == 0) {
                // The first key line wins; repeats are ignored.
                if (!keySeen) {
                    keySeen = true;
                    key = Trim(trimmed.substr(10));
                    if (!key.empty() && key.back() == ';')
                        key = Trim(key.substr(0, key.size() - 1));
                }
                continue;
            }
            if (content.find("COL ") != std::string::npos) {
                const int width = ParseColumnWidth(content);
                if (width < 0)
                    return CompareLoad::HeaderError;
                widths.push_back(width);
            }
            continue;
        }
        if (header) {
            header = false;
            // Rows can't be cut reliably when columns were declared but no marks gave their gaps.
            if (!widths.empty() && !marks)
                return CompareLoad::HeaderError;
        }
        if (line.empty() || line.rfind("!*", 0) == 0 || line.rfind("!rem", 0) == 0)
            continue;
        out.lines.push_back(DiffInputLine{0, Cut(line, widths, gaps)});
    }
    if (keySeen) {
        out.keys = key;
    } else if (!widths.empty()) {
        // Without a key line every column belongs to the key: three columns give "1,2,3,".
        for (std::size_t i = 1; i <= widths.size(); ++i)
            out.keys += std::to_string(i) + ",";
    } else {
        out.keys = "1";
    }
    return CompareLoad::Loaded;
}

}  // namespace vorlaadm::tables
