/*
 * Turns exchange files into the line format of the record editor: a "###" heading per document,
 * then DB, SYSID, FMT and one line per field, with the text from position 8. ConvertRecordFile
 * picks the engine by type name and passes a ConvertContext that carries the fill character, the
 * report and the place notes refer to. The ISO 2709 types share one reader driven by an
 * Iso2709Layout, while ConvertBip and ConvertCdmarc read printed text line by line. An engine
 * builds its whole output in memory and returns the number of documents, or a negative value after
 * showing an error box. On success the headings are rewritten to hold titles, which the document
 * list shows.
 */
#include "catalog/records/convert/RecordConvertEngines.h"

#include <cctype>
#include <ctime>
#include <string>
#include <vector>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/win/MessageBox.h"

namespace vorla::catalog {

namespace win = vorla::win;

namespace {

constexpr std::size_t kLeaderLength = 24;
// Three characters of tag, four digits of length and five digits of start.
constexpr std::size_t kDirectoryEntry = 12;

// Replaces the first "%s" as plain text and not through printf, so a percent sign in the path does
// no harm.
void ConversionBox(const ConvertContext& context, const char* format, const std::string& path, const char* title) {
    std::string text(format);
    if (auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, path);
    win::MessageBox(context.owner, text, title, win::mb::Ok | win::mb::IconWarning);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// CR LF pairs read as LF, as a file opened as text reads them.
std::string AsText(std::string bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Drops a CR only when an LF follows directly. A lone CR, or one as the last byte, stays.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            out += bytes[i];
    return out;
}

// The fixed parts are padded so that every value starts at position 8, where the readers of
// converted text expect it. The number in the heading counts from 0.
std::string HeaderLines(long number, std::string_view database, std::string_view format, const char* prefix) {
    std::string out = prefix + std::to_string(number) + "\n";
    out += "DB    L ";
    out += database;
    out += "\nSYSID L 0\nFMT   L ";
    out += format;
    out += "\n";
    return out;
}

// The subfield a of a field text ("$$a...$$"), or the whole text without one.
std::string TitleOfFieldText(std::string_view text) {
    const std::size_t a = text.find("$$a");
    if (a == std::string_view::npos)
        return std::string(text);
    std::string_view rest = text.substr(a + 3);
    return std::string(rest.substr(0, rest.find("$$")));
}

// The title of one converted document's lines, for the report.
std::string TitleOfDocument(std::string_view lines) {
    std::size_t at = 0;
    while (at < lines.size()) {
        std::size_t end = lines.find('\n', at);
        if (end == std::string_view::npos)
            end = lines.size();
        std::string_view line = lines.substr(at, end - at);
        // The title is field 245 in MARC 21 and 200 in UNIMARC, and the first of them with any
        // text wins. A document without either gives an empty title.
        if ((line.substr(0, 3) == "245" || line.substr(0, 3) == "200") && line.size() > 8)
            return TitleOfFieldText(line.substr(8));
        at = end + 1;
    }
    return {};
}

// --- one ISO 2709 reader, set by a table ----------------------------------------------------------

enum class LeaderRule { FillKeysAndBlanks, FillBlanks, Keep };
// Chooses the list of tags in which blanks are replaced by the fill character.
enum class FixedFields { None, Marc21, Unimarc };

// Holds what differs between the ISO 2709 variants, so that a single reader serves them all. A new
// variant needs a constant of this type and a branch in ConvertRecordFile.
struct Iso2709Layout {
    bool asText;          // CR LF reads as LF
    bool skipToDigit;     // bytes before a record's first digit are skipped
    bool framing;         // 0x03 and one byte, 0x01 and three bytes are dropped
    // The first byte is also the end of the record's last field, so a record cut off before this
    // mark lacks that one byte. The directory check allows for it.
    char endMark[2];
    char fieldEnd;        // also the directory's end
    char delimiter;
    LeaderRule leader;
    bool formatFromLeader;  // else "BK"
    FixedFields fixed;
    bool unimarcSubfields;
};

constexpr Iso2709Layout kOclc{false, true, false, {'\x1E', '\x1D'}, '\x1E', '\x1F', LeaderRule::FillKeysAndBlanks,
                              true, FixedFields::Marc21, false};
// Differs from kOclc only in the list of fixed fields and in the special treatment of subfields.
constexpr Iso2709Layout kUnimarc{false, true, false, {'\x1E', '\x1D'}, '\x1E', '\x1F', LeaderRule::FillKeysAndBlanks,
                                 true, FixedFields::Unimarc, true};
// Keeps the digits in the leader and fills only its blanks, unlike the two layouts above.
constexpr Iso2709Layout kRlinpass{true, true, true, {'\x1E', '\x1D'}, '\x1E', '\x1F', LeaderRule::FillBlanks,
                                  true, FixedFields::Marc21, false};
// Uses printable characters as marks, takes the leader as it is, and gives every document the
// format BK. Nothing is skipped before a record, so it must start right after the mark of the one
// before.
constexpr Iso2709Layout kPor{false, false, false, {'#', '#'}, '#', '^', LeaderRule::Keep, false, FixedFields::None,
                             false};

bool IsFixedTag(std::string_view tag, FixedFields kind) {
    static constexpr std::string_view marc21[] = {"001", "003", "005", "006", "007", "008", "010"};
    static constexpr std::string_view unimarc[] = {"010", "011", "012", "014", "100", "105", "110", "115",
                                                   "116", "117", "120", "121", "126", "130", "140", "141"};
    if (kind == FixedFields::Marc21) {
        for (auto t : marc21)
            if (t == tag)
                return true;
    } else if (kind == FixedFields::Unimarc) {
        for (auto t : unimarc)
            if (t == tag)
                return true;
    }
    return false;
}

// The loop's own step adds one to each jump: 0x03 removes two bytes in all and 0x01 four. A frame
// cut short by the end of the input just ends the loop.
std::string DropFraming(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\x03')
            i += 1;
        else if (in[i] == '\x01')
            i += 3;
        else
            out += in[i];
    }
    return out;
}

// Accepts digits alone, so a blank or a sign makes it fail, as does an empty text. Callers pass at
// most five characters, which cannot overflow. After a failure the value is not to be used.
bool ReadDigits(std::string_view text, std::size_t& value) {
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return !text.empty();
}

// The text of one field line: each delimiter as "$$"; for UNIMARC content
// subfields 3 and embedded record numbers are left out, NSB and NSE marked.
void AppendFieldText(std::string& out, std::string_view tag, std::string_view text, const Iso2709Layout& layout) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == layout.delimiter) {
            if (layout.unimarcSubfields) {
                // Subfield 3 is dropped in every field; in the 4xx fields a subfield 1 whose
                // content begins with "001" is dropped as well.
                const bool code3 = i + 1 < text.size() && text[i + 1] == '3';
                const bool embedded = !tag.empty() && tag[0] == '4' && text.substr(i + 1, 4) == "1001";
                if (code3 || embedded) {
                    const std::size_t next = text.find(layout.delimiter, i + 1);
                    if (next == std::string_view::npos)
                        break;
                    // Steps back by one so that the loop lands on the next delimiter and handles
                    // it as usual: with "|" for the delimiter, "|3abc|aTitle" becomes "$$aTitle".
                    // Without a next delimiter the rest of the field is left out.
                    i = next - 1;
                    continue;
                }
            }
            out += "$$";
            continue;
        }
        if (c == '\n' || c == '\r') {
            // A line end inside a field would cut the field's line in two.
            out += ' ';
            continue;
        }
        if (layout.unimarcSubfields) {
            const auto b = static_cast<unsigned char>(c);
            // Non-sorting marks, as bytes or as their UTF-8 control characters.
            if (b == 0x88 || b == 0x89) {
                out += b == 0x88 ? "<<" : ">>";
                continue;
            }
            if (b == 0xC2 && i + 1 < text.size() &&
                (static_cast<unsigned char>(text[i + 1]) == 0x88 || static_cast<unsigned char>(text[i + 1]) == 0x89)) {
                out += static_cast<unsigned char>(text[i + 1]) == 0x88 ? "<<" : ">>";
                // Both bytes of the character are used up here. Otherwise the second would match
                // the single-byte test above and be written as a second mark.
                ++i;
                continue;
            }
        }
        out += c;
    }
}

// Converts one record (without its end mark) into `out`; false when it is rejected.
bool ConvertIso2709Record(ConvertContext& context, std::string_view record, std::size_t offset, long inputRecord,
                          long number, std::string_view database, std::string_view selector,
                          const Iso2709Layout& layout, std::string& out) {
    // Records the reason under the input record number and gives false. It is used only before
    // anything is added to `out`, so a rejected record leaves no trace in the output.
    auto reject = [&](const std::string& why) {
        if (context.report != nullptr)
            context.report->Reject(inputRecord, offset, why);
        return false;
    };
    // The end mark was cut off by the caller but counts in the length the leader declares.
    const std::size_t total = record.size() + 2;
    if (total > kMaxIso2709Record)
        return reject("the record has " + std::to_string(total) + " bytes, more than " +
                      std::to_string(kMaxIso2709Record));
    if (record.size() < kLeaderLength)
        return reject("the record is shorter than its leader");
    std::string leader(record.substr(0, kLeaderLength));
    std::size_t declared = 0;
    // A length that is not numeric does not reject the record; it only means there is nothing to
    // compare below.
    const bool hasLength = ReadDigits(std::string_view(leader).substr(0, 5), declared);

    // Check the directory before anything is written, so a rejected record leaves no lines.
    struct Entry {
        std::string tag;
        std::size_t start, length;
    };
    std::vector<Entry> entries;
    // The search begins behind the leader, so a byte inside the leader cannot be taken for the end
    // of the directory.
    const std::size_t dirEnd = record.find(layout.fieldEnd, kLeaderLength);
    // Bytes with no directory are no record (a text file holds digits too).
    if (dirEnd == std::string_view::npos)
        return reject("the record has no directory");
    {
        // The start of the data is worked out from where the directory really ends, not from the
        // address in the leader. Two entries end at 24 + 2 * 12 = 48, so the data starts at 49.
        const std::size_t base = dirEnd + 1;
        // A remainder shorter than a whole entry is ignored, and an entry that begins with a zero
        // byte ends the directory.
        for (std::size_t e = kLeaderLength; e + kDirectoryEntry <= dirEnd; e += kDirectoryEntry) {
            std::string_view entry = record.substr(e, kDirectoryEntry);
            if (entry[0] == '\0')
                break;
            // With the data at 49, the entry "245003000012" means tag 245, length 30 and start 12:
            // the field begins at 61 and has 29 bytes of text, as the length includes the field
            // end.
            std::size_t length = 0, start = 0;
            if (!ReadDigits(entry.substr(3, 4), length) || !ReadDigits(entry.substr(7, 5), start))
                return reject("the directory entry at " + std::to_string(e) + " holds a non-digit");
            // The last field's end is the end mark's first byte.
            if (length == 0 || base + start + length - 1 > record.size())
                return reject("the field " + std::string(entry.substr(0, 3)) + " lies outside the record");
            entries.push_back({std::string(entry.substr(0, 3)), base + start, length - 1});
        }
    }
    // From here on the record is accepted, and notes go under the number of the converted
    // document.
    context.record = number;
    // The end mark decides where the record ends; a different length in the leader is noted but
    // does not stop the conversion.
    if (hasLength && declared != total) {
        context.tag.clear();
        context.Note("the leader gives the length " + std::to_string(declared) + ", the end mark ends the record at " +
                     std::to_string(total) + " (offset " + std::to_string(offset) + ")");
    }

    // Positions 0 to 4 hold the record length and 12 to 16 the address of the data. Neither is
    // true any more once the record is written as lines, so they are overwritten.
    if (layout.leader == LeaderRule::FillKeysAndBlanks) {
        for (std::size_t i : {0, 1, 2, 3, 4, 12, 13, 14, 15, 16})
            leader[i] = context.fill;
    }
    if (layout.leader != LeaderRule::Keep)
        for (char& c : leader)
            if (c == ' ')
                c = context.fill;
    // `out` already holds the documents before this one, so the start is kept to look for the
    // title in this document alone.
    const std::size_t documentStart = out.size();
    out += HeaderLines(number, database, layout.formatFromLeader ? FormatFromLeader(leader) : "BK",
                       "### Document number ");
    out += "LDR   L " + leader + "\n";

    std::string text;
    for (const Entry& entry : entries) {
        text.assign(record.substr(entry.start, entry.length));
        // Set before the character conversion, so that notes made there name the right field.
        context.tag = entry.tag;
        ConvertFieldCharset(text, selector, context);
        std::string indicators = "  ";
        std::string_view body = text;
        // Indicators are recognised by the delimiter in third place: "10", a delimiter and
        // "aTitle" give the indicators "10". Any other field, such as 001, keeps its whole text
        // and gets two blanks.
        if (text.size() > 2 && text[2] == layout.delimiter) {
            indicators = text.substr(0, 2);
            body = std::string_view(text).substr(2);
        }
        std::string filled;
        // In these fields the position of a character carries meaning, so each blank is made
        // visible with the fill character. The copy is needed because `body` is only a view.
        if (IsFixedTag(entry.tag, layout.fixed)) {
            filled.assign(body);
            for (char& c : filled)
                if (c == ' ')
                    c = context.fill;
            body = filled;
        }
        // Noted before AppendFieldText replaces the line ends, after which they could no longer be
        // found.
        if (body.find_first_of("\r\n") != std::string_view::npos)
            context.Note("a line end inside the field became a blank");
        out += entry.tag;
        out += indicators;
        out += " L ";
        AppendFieldText(out, entry.tag, body, layout);
        out += '\n';
    }
    if (context.report != nullptr)
        context.report->SetTitle(number, TitleOfDocument(std::string_view(out).substr(documentStart)));
    return true;
}

// Gives the number of documents converted, or -1 when the input cannot be read or the output
// cannot be written.
int ConvertIso2709(ConvertContext& context, const std::string& inputPath, const std::string& outputPath,
                   std::string_view database, std::string_view selector, const Iso2709Layout& layout) {
    std::optional<std::string> read = platform::ReadFile(inputPath);
    if (!read) {
        ConversionBox(context, "Can not open input file %s", inputPath, "Conversion Error");
        return -1;
    }
    // The CR LF pairs and then the framing are removed before any record is looked for, since
    // their bytes would shift the positions the directory gives. Offsets in the report therefore
    // count in this prepared text, not in the file.
    std::string input = layout.asText ? AsText(std::move(*read)) : std::move(*read);
    if (layout.framing)
        input = DropFraming(input);
    const std::string_view mark(layout.endMark, 2);
    std::string out;
    out.reserve(input.size() + input.size() / 4);
    long documents = 0, inputRecords = 0;
    std::size_t pos = 0;
    while (pos < input.size()) {
        // A record begins with its length in digits, so line ends or other filling between records
        // are passed over. Reaching the end of the input here means there are no more records.
        if (layout.skipToDigit) {
            while (pos < input.size() && !std::isdigit(static_cast<unsigned char>(input[pos])))
                ++pos;
            if (pos >= input.size())
                break;
        }
        const std::size_t end = input.find(mark, pos);
        std::string_view record;
        std::size_t next;
        bool unended = false;
        if (end == std::string::npos) {
            // A last record without its end mark goes as far as it goes: when it ends
            // with a field end only the record's own end is missing, else its last
            // two bytes stand for the end mark.
            if (input.size() - pos < 2)
                break;
            // For 100 remaining bytes the record gets 99 when the last one is a field end, and 98
            // otherwise.
            const bool fieldEnded = input.back() == layout.endMark[0];
            record = std::string_view(input).substr(pos, input.size() - pos - (fieldEnded ? 1 : 2));
            next = input.size();
            unended = true;
        } else {
            record = std::string_view(input).substr(pos, end - pos);
            next = end + 2;
        }
        // The two counters part as soon as a record is rejected: if the second of three fails, the
        // documents are numbered 0 and 1, and the rejection is reported for input record 1.
        if (ConvertIso2709Record(context, record, pos, inputRecords, documents, database, selector, layout, out)) {
            if (unended) {
                // Noted after the conversion, when context.record already belongs to this
                // document. The tag is cleared because the note concerns the whole record.
                context.tag.clear();
                context.Note("the record's end mark is missing at the end of the input");
            }
            ++documents;
        }
        ++inputRecords;
        pos = next;
    }
    // Nothing is written when no record was converted; ConvertRecordFile then removes the file
    // that was made beforehand.
    if (documents > 0 && !platform::WritePrivateFile(outputPath, out)) {
        ConversionBox(context, "Can not open output file %s", outputPath, "Conversion Error");
        return -1;
    }
    return static_cast<int>(documents);
}

// --- text engines ----------------------------------------------------------------------------------

// Whole lines of a text, each with its line feed when it has one.
class LineReader {
  public:
    // ReadLine and ReadUpTo share one position, so they can be mixed freely; ConvertBip reads the
    // head of a record with one and its fields with the other.
    explicit LineReader(std::string text) : text_(std::move(text)) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    std::string ReadLine() {
        std::size_t end = text_.find('\n', pos_);
        end = end == std::string::npos ? text_.size() : end + 1;
        std::string line = text_.substr(pos_, end - pos_);
        pos_ = end;
        return line;
    }
    // Up to `count` characters of the current line; the rest of a longer line
    // is the next read. The line feed comes with the read that reaches it.
    std::string ReadUpTo(std::size_t count) {
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string::npos)
            end = text_.size();
        // With a count of 62, a line of 80 characters is read as 62 and then as 18 with the line
        // feed. A line of exactly 62 comes whole, line feed included.
        if (end - pos_ > count) {
            std::string part = text_.substr(pos_, count);
            pos_ += count;
            return part;
        }
        return ReadLine();
    }

  private:
    std::string text_;
    std::size_t pos_ = 0;
};

std::string WithoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// The subfield code follows the caret and is copied as it is: "^bPart" becomes "$$bPart".
std::string CaretsAsDelimiters(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '^')
            out += "$$";
        else
            out += c;
    }
    return out;
}

// A column of a printed line: a blank (or nothing there) reads as '|'.
char Column(const std::string& line, std::size_t column) {
    if (column >= line.size() || line[column] == '\n' || line[column] == ' ')
        return '|';
    return line[column];
}

// Gives exactly `count` characters even when the line is too short, which keeps the fixed-length
// fields built from it at their length.
std::string Columns(const std::string& line, std::size_t first, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += Column(line, first + i);
    return out;
}

bool EndsAt(const std::string& line, std::size_t column) {
    return column < line.size() && line[column] == '\n';
}

// The date as yymmdd, the form in which a 008 field begins. Adding 100 before the second remainder
// keeps the year positive for years before 1900.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr)
        return "000000";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", (local.tm_year % 100 + 100) % 100, (local.tm_mon + 1) % 100,
                  local.tm_mday % 100);
    return buffer;
}

}  // namespace

std::string FormatFromLeader(std::string_view leader) {
    std::string format = "BK";
    // "AM" only changes the default. A type in position 6 that has a format of its own still wins,
    // so 'b' followed by 'e' gives MP.
    if (leader.size() > 5 && leader[5] == 'b')
        format = "AM";
    if (leader.size() <= 6)
        return format;
    switch (leader[6]) {
        case 'c': case 'd': case 'i': case 'j': return "MU";
        case 'e': case 'f': return "MP";
        case 'g': case 'k': case 'o': case 'r': return "VM";
        case 'm': return "CF";
        case 'z': return "AU";
        // For type 'a' the level in position 7 decides: "00000nas" has 's' there and gives SE,
        // "00000nam" gives BK. Another level falls back to the default from above.
        case 'a':
            if (leader.size() > 7) {
                if (leader[7] == 'a' || leader[7] == 'c' || leader[7] == 'm')
                    return "BK";
                if (leader[7] == 'b' || leader[7] == 's')
                    return "SE";
            }
            return format;
        default: return format;
    }
}

int ConvertIso2709Oclc(ConvertContext& context, const std::string& inputPath, const std::string& outputPath,
                       std::string_view database, std::string_view selector, bool unimarc) {
    return ConvertIso2709(context, inputPath, outputPath, database, selector, unimarc ? kUnimarc : kOclc);
}

int ConvertIso2709Por(ConvertContext& context, const std::string& inputPath, const std::string& outputPath,
                      std::string_view database, std::string_view selector) {
    return ConvertIso2709(context, inputPath, outputPath, database, selector, kPor);
}

int ConvertRlinpass(ConvertContext& context, const std::string& inputPath, const std::string& outputPath,
                    std::string_view database, std::string_view selector) {
    return ConvertIso2709(context, inputPath, outputPath, database, selector, kRlinpass);
}

int ConvertBip(ConvertContext& context, const std::string& inputPath, const std::string& outputPath,
               std::string_view database, std::string_view selector) {
    std::optional<std::string> read = platform::ReadFile(inputPath);
    if (!read) {
        ConversionBox(context, "Can not open input file %s", inputPath, "Conversion Error");
        return -1;
    }
    // Only a warning: the conversion goes on, and the characters are copied unchanged.
    if (selector != "0")
        win::MessageBox(context.owner, "Conversion does not support character conversion", "Conversion Warning",
                        win::mb::Ok | win::mb::IconWarning);
    LineReader in(AsText(std::move(*read)));
    std::string out;
    long documents = 0;
    const std::string today = Today();
    while (!in.AtEnd()) {
        const std::string start = in.ReadLine();
        // A record starts at a line beginning with " OCLC". Lines between records are passed over.
        if (start.rfind(" OCLC", 0) != 0)
            continue;
        const std::size_t documentStart = out.size();
        context.record = documents;
        out += HeaderLines(documents, database, "BK", "###Document number ");
        // The head of the record is read in four pieces, in the order they are declared. The
        // column numbers below count within each piece, so a different count here would shift them
        // all.
        const std::string f1 = in.ReadUpTo(62), f2 = in.ReadUpTo(62), f3 = in.ReadUpTo(62), f4 = in.ReadUpTo(33);
        // The pieces add up to a leader of 24 characters: 6 + 1 + 1 + 9 + 1 + 1 + 5.
        std::string leader = "00000n";
        leader += Column(f1, 7);
        leader += Column(f1, 18);
        leader += "m--------";
        leader += Column(f2, 18);
        leader += Column(f4, 7);
        leader += "-----";
        out += "LDR   L " + leader + "\n";
        // Builds a 008 field of 40 characters in the order of its positions, starting with six for
        // the date. Replacing a part by one of another length would shift everything behind it.
        std::string fixed = today;
        fixed += Column(f2, 50);
        fixed += "||||||||";
        fixed += Columns(f2, 38, 3);
        fixed += EndsAt(f1, 58) ? std::string("||||") : Columns(f1, 59, 4);
        fixed += Column(f4, 18);
        fixed += context.fill;
        fixed += EndsAt(f3, 37) ? std::string("||||") : Columns(f3, 38, 4);
        fixed += Column(f1, 30);
        fixed += Column(f2, 30);
        fixed += Column(f3, 30);
        fixed += Column(f3, 7);
        fixed += "---";
        fixed += Columns(f1, 38, 3);
        fixed += Column(f3, 18);
        fixed += Column(f1, 50);
        out += "008   L " + fixed + "\n";

        // Every field line is written once: at the next field, at an empty
        // line, at the record's '#' line or at the end of the input.
        std::string pending;
        // Writes the collected field and empties it, so calling it again without a new field does
        // nothing. The check for UTF-8 only leaves a note; the text is written either way.
        auto flush = [&] {
            if (pending.empty())
                return;
            context.tag = pending.substr(0, 3);
            if (!IsValidUtf8(pending))
                context.Note("the field is not UTF-8");
            out += pending;
            out += '\n';
            pending.clear();
        };
        while (!in.AtEnd()) {
            const std::string line = WithoutLineEnd(in.ReadLine());
            // The '#' line belongs to no field; it ends the record, and the outer loop then looks
            // for the next " OCLC" line.
            if (!line.empty() && line[0] == '#')
                break;
            // A '|' in the second column starts a new field, with the tag in columns 5 to 7, the
            // indicators in 9 and 10 and the text from 13.
            if (line.size() > 1 && line[1] == '|') {
                flush();
                std::string tag = line.size() > 5 ? line.substr(5, 3) : std::string();
                // A short tag is padded to three characters, so that the text still starts at
                // position 8 of the written line.
                tag.resize(3, ' ');
                char first = line.size() > 9 ? line[9] : ' ';
                const char second = line.size() > 10 ? line[10] : ' ';
                // Makes a blank first indicator visible when the second is set: " 0" becomes "-0".
                if (first == ' ' && second != ' ')
                    first = '-';
                pending = tag + first + second + " L $$a" + CaretsAsDelimiters(line.size() > 13 ? line.substr(13) : "");
            } else if (line.empty()) {
                flush();
            } else if (!pending.empty()) {
                pending.back() = ' ';
                pending += CaretsAsDelimiters(line.size() > 13 ? line.substr(13) : "");
            } else {
                context.tag.clear();
                context.Note("a continued line outside any field was left out: " + line);
            }
        }
        flush();
        if (context.report != nullptr)
            context.report->SetTitle(documents, TitleOfDocument(std::string_view(out).substr(documentStart)));
        ++documents;
    }
    if (documents > 0 && !platform::WritePrivateFile(outputPath, out)) {
        ConversionBox(context, "Can not open output file %s", outputPath, "Conversion Error");
        // Differs from the -1 for an unreadable input, but ConvertRecordFile treats the two alike.
        return -2;
    }
    return static_cast<int>(documents);
}

int ConvertCdmarc(ConvertContext& context, const std::string& inputPath, const std::string& outputPath,
                  std::string_view database, std::string_view selector) {
    std::optional<std::string> read = platform::ReadFile(inputPath);
    if (!read) {
        ConversionBox(context, "Can not open input file %s", inputPath, "Conversion Error");
        return -1;
    }
    // Joining pass, in memory: a line that begins with a blank continues the field before it.
    std::vector<std::string> fields;
    {
        LineReader in(AsText(std::move(*read)));
        while (!in.AtEnd()) {
            std::string line = WithoutLineEnd(in.ReadLine());
            // The leading blanks are cut and one blank is put after each piece, so "Title"
            // continued by "   more" becomes "Title more ". At the very start there is no field to
            // continue, so the line is kept as its own entry.
            if (!line.empty() && line[0] == ' ' && !fields.empty()) {
                line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size()
                                                                                : line.find_first_not_of(' '));
                fields.back() += line + " ";
            } else {
                // An empty input line becomes a single blank here, and the loop below skips it
                // because it begins with one.
                fields.push_back(line + " ");
            }
        }
    }
    std::string out;
    long documents = 0;
    bool inDocument = false;
    for (std::string& line : fields) {
        context.tag = line.substr(0, 3);
        ConvertFieldCharset(line, selector, context);
        if (line.empty() || line[0] == ' ')
            continue;
        if (line.rfind("Leader ", 0) == 0) {
            // The title of the previous document is taken before the next heading is added. For
            // the first document rfind finds nothing, and adding 1 to npos gives 0, the start of
            // the text.
            if (inDocument && context.report != nullptr)
                context.report->SetTitle(documents - 1, TitleOfDocument(out.substr(out.rfind("\n###") + 1)));
            context.record = documents;
            // The heading uses the number before it is raised, which is why the titles are set for
            // documents - 1.
            out += HeaderLines(documents++, database, "BK", "### Document number ");
            // Both texts have seven characters, so the columns read below fit this line as they
            // fit the others.
            line.replace(0, 7, "LDR    ");
            inDocument = true;
        } else if (!inDocument) {
            context.tag.clear();
            context.Note("a line before the first Leader line was left out: " + line);
            continue;
        }
        const std::string tag = line.substr(0, 3);
        // The indicators stand in columns 5 and 6, with '_' for a blank, and the text starts at
        // column 9.
        std::string indicators = line.size() > 6 ? line.substr(5, 2) : std::string("  ");
        for (char& c : indicators)
            if (c == '_')
                c = ' ';
        std::string text = line.size() > 9 ? line.substr(9) : std::string();
        // The leader and 008 are printed with '*' or '_' for positions without a value; these
        // become the fill character.
        if (tag == "LDR" || tag == "008")
            for (char& c : text)
                if (c == '*' || c == '_')
                    c = context.fill;
        out += tag;
        out += indicators;
        out += " L ";
        for (char c : text) {
            if (c == '$')
                out += "$$";
            else
                out += c;
        }
        out += '\n';
    }
    if (inDocument && context.report != nullptr)
        context.report->SetTitle(documents - 1, TitleOfDocument(out.substr(out.rfind("###"))));
    if (documents > 0 && !platform::WritePrivateFile(outputPath, out)) {
        ConversionBox(context, "Can not open output file %s", outputPath, "Conversion Error");
        return -2;
    }
    return static_cast<int>(documents);
}

// Replaces the number in each heading by the document's title, the text the document list shows
// after "###". On the way CR LF becomes LF, and the last line gets a line feed if it had none.
void PostProcessConvertedText(std::string& text) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line = std::string_view(text).substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    std::string out;
    out.reserve(text.size() + lines.size() * 8);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].substr(0, 3) == "###") {
            bool named = false;
            // The search stops at the next heading, so a document without a title field does not
            // take the title of the one after it; it keeps its heading as it was.
            for (std::size_t j = i + 1; j < lines.size() && lines[j].substr(0, 3) != "###"; ++j) {
                if (lines[j].substr(0, 3) == "245" || lines[j].substr(0, 3) == "200") {
                    out += "###" + TitleOfFieldText(lines[j].size() > 8 ? lines[j].substr(8) : std::string_view());
                    named = true;
                    break;
                }
            }
            if (!named)
                out += lines[i];
        } else {
            out += lines[i];
        }
        out += '\n';
    }
    // Done last, because the views in `lines` point into the old text.
    text = std::move(out);
}

bool PostProcessConvertedFile(const std::string& path) {
    std::optional<std::string> text = platform::ReadFile(path);
    if (!text)
        return false;
    PostProcessConvertedText(*text);
    return platform::WritePrivateFile(path, *text);
}

// Gives 1 when at least one document was converted and 0 in every other case, with a message or an
// error box already shown.
int ConvertRecordFile(std::string_view type, std::string_view selector, const std::string& inputPath,
                      std::string_view database, char fill, const std::string& outputPath, ConversionReport* report,
                      const win::Window* owner, std::string substitutionFile) {
    ConvertContext context;
    // The caller's fill character counts only when a library is given and the character is not
    // zero; otherwise it is '-'.
    context.fill = !database.empty() && fill != 0 ? fill : '-';
    context.report = report;
    context.owner = owner;
    if (substitutionFile.empty())
        MakeProgramPath(substitutionFile, {"TRANSLAT.TAB"});
    context.substitutionFile = std::move(substitutionFile);
    const std::string typeText(type);
    // Checked before any engine runs, so an unusable selector neither reads the input nor touches
    // the output file.
    if (!IsSelectorUsable(selector)) {
        ShowMessage(owner, "CatConvCodePage", "s", {std::string(selector)});
        return 0;
    }
    int count;
    // Type names are compared without regard to case, so "bip" in Convert.ini works like "BIP".
    if (EqualsNoCase(type, "2709OCLC"))
        count = ConvertIso2709Oclc(context, inputPath, outputPath, database, selector, false);
    else if (EqualsNoCase(type, "2709OCLCUNIMARC"))
        count = ConvertIso2709Oclc(context, inputPath, outputPath, database, selector, true);
    else if (EqualsNoCase(type, "2709POR"))
        count = ConvertIso2709Por(context, inputPath, outputPath, database, selector);
    else if (EqualsNoCase(type, "RLINPASS"))
        count = ConvertRlinpass(context, inputPath, outputPath, database, selector);
    else if (EqualsNoCase(type, "BIP"))
        count = ConvertBip(context, inputPath, outputPath, database, selector);
    else if (EqualsNoCase(type, "CDMARC"))
        count = ConvertCdmarc(context, inputPath, outputPath, database, selector);
    else {
        ShowMessage(owner, "CatConvLocalType", "s", {typeText});
        return 0;
    }
    if (count > 0) {
        PostProcessConvertedFile(outputPath);
        return 1;
    }
    // A negative count means the engine has already shown its own error box, so the message is
    // only for an input in which nothing could be converted.
    if (count == 0)
        ShowMessage(owner, "CatConvLocalFail", "s", {typeText});
    // The caller may have created the file in advance, as RunConversion does to reserve the name.
    // Without this an empty file would stay in the folder.
    if (platform::FileExists(outputPath))
        platform::RemoveFile(outputPath);
    return 0;
}

}  // namespace vorla::catalog
