/*
 * Pairs the lines of two tables in one forward pass and turns them into coloured rows.
 * CompareTables pads both sides to one length, builds a key for each right line and indexes the
 * positions by key. It then walks the left lines with i while j marks the next right line not yet
 * shown. Each step adds a row to both panes at once, which keeps them equally long. The settings
 * half reads colours by fixed character position and supplies the colour set that the comparison
 * takes.
 */
#include "TableDifferences.h"

#include <algorithm>
#include <unordered_map>

#include "platform/profile/IniFile.h"

namespace vorlaadm::tables {
namespace {

// Red goes into the lowest byte: 255, 128, 0 gives 0x000080FF. The masks keep an oversized number
// from spilling into the next colour.
DiffColour Rgb(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

// As the C library reads a number from at most three characters.
unsigned NumberAt(std::string_view value, std::size_t at) {
    if (at >= value.size())
        return 0;
    // At most three characters count, so position 4 of "000,128,000" sees "128" and stops there.
    std::string_view s = value.substr(at, 3);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
    }
    // A negative number wraps round as unsigned and Rgb keeps its low 8 bits, so "-1" ends up as
    // 255.
    return static_cast<unsigned>(negative ? -v : v);
}

// Joins the key fields in the order of the key list. Column numbers below 1 or past the line's end
// add nothing, and an empty line has an empty key.
std::string KeyOf(const DiffInputLine& line, const std::vector<int>& keys) {
    std::string key;
    if (line.fields.empty())
        return key;
    for (int k : keys)
        if (k >= 1 && static_cast<std::size_t>(k) <= line.fields.size())
            key += line.fields[static_cast<std::size_t>(k) - 1];
    return key;
}

std::string WholeLine(const DiffInputLine& line) {
    std::string all;
    for (const std::string& f : line.fields)
        all += f;
    return all;
}

bool IsComment(const DiffInputLine& line) {
    return !line.fields.empty() && !line.fields.front().empty() && line.fields.front().front() == '!';
}

}  // namespace

// Empty pieces are skipped, so "1,2," gives 1 and 2. A piece that does not start with a digit
// gives 0, which KeyOf ignores.
std::vector<int> ParseKeyList(std::string_view keys) {
    std::vector<int> out;
    std::size_t start = 0;
    while (start < keys.size()) {
        const std::size_t comma = std::min(keys.find(',', start), keys.size());
        std::string_view piece = keys.substr(start, comma - start);
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
            piece.remove_prefix(1);
        if (!piece.empty()) {
            // Read as the C library reads it; a number too long for any line is held at a
            // value no line reaches.
            int v = 0;
            for (char ch : piece) {
                if (ch < '0' || ch > '9')
                    break;
                // Growth stops once v passes 99999999, so the largest possible result is
                // 999999999, which fits a 32-bit int.
                v = v > 99999999 ? v : v * 10 + (ch - '0');
            }
            out.push_back(v);
        }
        start = comma + 1;
    }
    return out;
}

DiffRows CompareTables(std::vector<DiffInputLine>& left, std::vector<DiffInputLine>& right, std::string_view keyList,
                       const DiffColours& c) {
    DiffRows rows;
    if (left.empty() || right.empty())
        return rows;
    // Padding comes before the keys are built and any line is addressed, since a resize may move
    // the lines. Afterwards one count bounds both sides.
    const std::size_t count = std::max(left.size(), right.size());
    left.resize(count);
    right.resize(count);
    const std::vector<int> keys = ParseKeyList(keyList);

    // Where each key stands on the right, in file order: the first position after j with a
    // key is found by a binary search instead of walking every line.
    std::vector<std::string> rightKeys(count);
    std::unordered_map<std::string, std::vector<std::size_t>> index;
    for (std::size_t r = 0; r < count; ++r) {
        rightKeys[r] = KeyOf(right[r], keys);
        index[rightKeys[r]].push_back(r);
    }

    // A null line makes the filler row: number 0, no fields, but the same colours as the line
    // opposite it.
    auto row = [](const DiffInputLine* line, std::size_t at, DiffColour bk, DiffColour fg) {
        DiffDisplayLine d;
        d.background = bk;
        d.text = fg;
        if (line != nullptr) {
            d.lineNumber = static_cast<int>(at) + 1;
            d.fields = line->fields;
        }
        return d;
    };
    auto pair = [&](std::size_t i, std::size_t j, bool changed) {
        const DiffColour bk = changed ? c.bkDifferent : c.bkIdentical;
        const DiffColour fg = changed ? c.fgChanged : c.fgIdentical;
        rows.left.push_back(row(&left[i], i, bk, fg));
        rows.right.push_back(row(&right[j], j, bk, fg));
        right[j].shown = 1;
    };
    auto deleted = [&](std::size_t i) {
        rows.left.push_back(row(&left[i], i, c.bkDifferent, c.fgDeleted));
        rows.right.push_back(row(nullptr, 0, c.bkDifferent, c.fgDeleted));
    };
    auto inserted = [&](std::size_t j) {
        rows.left.push_back(row(nullptr, 0, c.bkDifferent, c.fgInserted));
        rows.right.push_back(row(&right[j], j, c.bkDifferent, c.fgInserted));
        right[j].shown = 1;
    };

    std::size_t i = 0;
    std::size_t j = 0;
    for (; i < count && j < count; ++i) {
        const DiffInputLine& l = left[i];
        if (l.fields.empty())
            continue;
        // A left comment opposite a right line that is not a comment is paired as changed without
        // looking at the keys.
        if (IsComment(l) && !right[j].fields.empty() && !right[j].fields.front().empty() &&
            right[j].fields.front().front() != '!') {
            pair(i, j, true);
            ++j;
            continue;
        }
        const std::string leftKey = KeyOf(l, keys);
        if (leftKey == rightKeys[j]) {
            pair(i, j, WholeLine(l) != WholeLine(right[j]));
            ++j;
            continue;
        }
        std::size_t found = count;
        if (auto it = index.find(leftKey); it != index.end()) {
            // The right line at j has just been compared, so the search begins after it. Positions
            // were added in ascending order, which the binary search needs.
            const auto next = std::upper_bound(it->second.begin(), it->second.end(), j);
            if (next != it->second.end())
                found = *next;
        }
        if (found == count) {
            deleted(i);
            continue;
        }
        // Right lines skipped on the way to the match become insertions. With left keys A, C and
        // right keys A, B, C, the step for C finds position 2, inserts B, pairs C and sets j to 3.
        // A line moved upwards shows twice: left A, B against right B, A gives B inserted, A
        // paired, then B deleted.
        for (std::size_t r = j; r < found; ++r)
            inserted(r);
        pair(i, found, WholeLine(l) != WholeLine(right[found]));
        j = found + 1;
    }
    for (; i < count; ++i)
        if (!left[i].fields.empty())
            deleted(i);
    // Shows what is left on the right once the left lines have run out. It goes by the shown
    // marks, so the right lines must come in with shown at 0.
    for (std::size_t r = 0; r < count; ++r)
        if (!right[r].fields.empty() && right[r].shown == 0)
            inserted(r);
    return rows;
}

// The offsets are fixed, so each number needs its three digits: "0,128,0" reads as red 0, green 8
// and blue 0.
DiffColour ColourByPosition(std::string_view value) {
    return Rgb(NumberAt(value, 0), NumberAt(value, 4), NumberAt(value, 8));
}

DiffSettings ReadDiffSettings(const std::string& iniPath) {
    auto read = [&](const char* key, const char* fallback) {
        return vorla::platform::ReadProfileString(iniPath, "ShowDifferences", key, fallback, 255);
    };
    DiffSettings s;
    s.colours.bkIdentical = ColourByPosition(read("BkColorIdentical", "255,255,255"));
    s.colours.bkDifferent = ColourByPosition(read("BkColorDif", "192,192,192"));
    s.colours.fgIdentical = ColourByPosition(read("FgColorIdenticalLines", "000,000,000"));
    s.colours.fgChanged = ColourByPosition(read("FgColorChangedLines", "255,000,000"));
    s.colours.fgDeleted = ColourByPosition(read("FgColorDeletedLines", "000,000,255"));
    s.colours.fgInserted = ColourByPosition(read("FgColorInsertedLines", "000,128,000"));
    s.changedText = read("ChangedLines", "Changed Lines");
    s.deletedText = read("DeletedLines", "Deleted Lines");
    s.insertedText = read("InsertedLines", "Inserted Lines");
    return s;
}

}  // namespace vorlaadm::tables
