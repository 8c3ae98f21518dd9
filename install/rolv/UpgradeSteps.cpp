/*
 * Provides the steps of the upgrade programs and the file helpers they are built on.
 * FindRolvProgram picks a program by name, and RunUpgradeProgram walks its stages and items,
 * reporting to an optional progress callback. The steps take the root, build paths with
 * UpgradePath, read lines or single settings, and write through helpers that refuse a target
 * outside the root or one that is a symbolic link. Their results pass from step to step through
 * the files alone. Column updates go from the language list to a template for each language and
 * then line by line through UpdateTransLogColumn.
 */
#include "install/rolv/UpgradeSteps.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "BaseUtil/Base/forms/ColumnSets.h"
#include "install/merge/InstallPaths.h"
#include "platform/fs/Files.h"
#include "platform/profile/IniFile.h"

namespace vorla::install {
namespace fs = std::filesystem;

namespace {

// Given as the default when a setting is read, which lets ReadSetting tell a missing key from one
// that is present but empty.
constexpr std::string_view kAbsent = "NotFound";

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Widens but does not cut: a text longer than the width is returned whole and pushes the following
// columns to the right.
std::string PadTo(std::string text, std::size_t width) {
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

}  // namespace

// Looks for "Convert", a number from 1 to 100 and a '=' directly after it, anywhere in the line.
// "Convert12=" passes; "Convert=", "Convert0=" and "Convert101=" do not. A true result also tells
// callers that the line holds a '='.
bool HasConvertKey(std::string_view line) {
    // Goes on from the next character after a failed match, so a later "Convert" in the same line
    // still counts.
    for (auto at = line.find("Convert"); at != std::string_view::npos; at = line.find("Convert", at + 1)) {
        std::size_t i = at + 7;
        int number = 0;
        int digits = 0;
        // At most four digits are read, which keeps the number small; a fifth digit then fails the
        // test for '='.
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && digits < 4) {
            number = number * 10 + (line[i] - '0');
            ++i;
            ++digits;
        }
        if (digits > 0 && number >= 1 && number <= 100 && i < line.size() && line[i] == '=')
            return true;
    }
    return false;
}

namespace {

// The lines of the first section whose header line contains `header`, each
// trimmed; empty lines and comments skipped. The section ends at a line
// containing '['.
std::vector<std::string> SavedSectionLines(const std::vector<std::string>& lines, std::string_view header) {
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& raw : lines) {
        const std::string line = TrimBoth(raw);
        if (line.empty() || line.front() == ';' || line.front() == '!')
            continue;
        if (!inside) {
            inside = Contains(line, header);
            continue;
        }
        if (Contains(line, "["))
            break;
        out.push_back(line);
    }
    return out;
}

// A line without '=' is its own key. Spaces before the '=' belong to the key, so "A =1" and "A=1"
// have different keys.
std::string KeyBeforeEquals(const std::string& line) {
    const auto equals = line.find('=');
    return equals == std::string::npos ? line : line.substr(0, equals);
}

// ---- HTML printing settings ----

std::string HtmlFragment(const std::string& fontName, const std::string& fontSize, const std::string& color,
                         const std::string& font, const std::string& decoration, const std::string& weight,
                         const std::string& left, const std::string& center, const std::string& right) {
    // The three texts become the cells of a one-row table. Values go in as they are, and an empty
    // one leaves its style property without a value.
    return "<html><head><style type=\"text/css\"><td {  font-family: " + fontName +
           "; font-size:" + fontSize + "pt; color:" + color + "; font: " + font +
           "; text-decoration:" + decoration + "; font-weight:" + weight +
           "; }</style></head><body><table width=\"100%\" ><tr><td width=\"33%\">" + left +
           "</td> <td width=\"33%\">" + center + "</td><td width=\"33%\">" + right +
           "</td></tr></table></body></html>";
}

// Turns one section of the HTML print settings, HEADER or FOOTER, into a single HTML value under
// [Options]. SkipFirst is moved to the `location` key first; a value in the fresh file takes
// precedence over the saved one.
void ConvertHeaderOrFooter(const std::string& root, const std::string& saved, const std::string& fresh,
                           const char* section, const char* location, const char* htmlKey) {
    std::string value;
    if (ReadSetting(fresh, section, "SkipFirst", value))
        WriteSetting(root, fresh, "Options", location, value);
    else if (ReadSetting(saved, "Options", location, value))
        WriteSetting(root, fresh, "Options", location, value);
    // The profile delete calls are made directly, without the check that WriteSetting carries
    // inside, so the folder is tested here.
    if (FolderStaysBelow(root, fresh))
        vorla::platform::DeleteProfileKey(fresh, section, "SkipFirst");

    auto read = [&](const char* key, int size) {
        return vorla::platform::ReadProfileString(fresh, section, key, "", size);
    };
    const std::string fontName = read("FONTNAME", 100);
    const std::string fontStyle = read("FONTSTYLE", 10);
    const std::string fontSize = read("FONTSIZE", 5);
    std::string color = read("FONTCOLOR", 20);
    const std::string left = read("LEFT", 200);
    const std::string center = read("CENTER", 200);
    const std::string right = read("RIGHT", 200);
    // The section goes only after its font and text values have been read above; deleting it
    // earlier would leave nothing to build the HTML from.
    if (FolderStaysBelow(root, fresh))
        vorla::platform::DeleteProfileSection(fresh, section);
    // With no text on the left, in the centre or on the right, no HTML value is written, though
    // the old section is already gone.
    if (left.empty() && center.empty() && right.empty())
        return;
    // A colour constant's name ("clRed") is the colour's name in HTML ("Red").
    if (color.size() > 2 && (color[0] == 'c' || color[0] == 'C') && (color[1] == 'l' || color[1] == 'L'))
        color.erase(0, 2);
    // Style letters count in either case, so "bI" gives bold and italic.
    auto has = [&fontStyle](char c) {
        return fontStyle.find(c) != std::string::npos ||
               fontStyle.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c)))) !=
                   std::string::npos;
    };
    WriteSetting(root, fresh, "Options", htmlKey,
                 HtmlFragment(fontName, fontSize, color, has('I') ? "italic" : "",
                              has('U') ? "underline" : "", has('B') ? "bold" : "", left, center, right));
}

// ---- transaction log columns ----

std::string Part(const std::string& line, std::size_t from, std::size_t count = std::string::npos) {
    // substr throws when the start lies beyond the end, so a line too short to reach `from` yields
    // an empty text instead.
    return from < line.size() ? line.substr(from, count) : std::string();
}

// The mark is the character at index 20, a '#' or a blank in the comparisons below. Lines of 20
// characters or fewer have no such place and come back unchanged.
std::string WithMark(std::string line, char mark) {
    if (line.size() > 20)
        line[20] = mark;
    return line;
}

// Compares the lines without regard to the mark in `line`: it is tried with '#' and with a blank,
// and one of the two must equal the template exactly.
bool ColumnLinesMatch(const std::string& line, const std::string& templ) {
    return WithMark(line, '#') == templ || WithMark(line, ' ') == templ;
}

// The two characters at index 44 and 45, for example "04"; empty for a line that ends before them.
std::string ColumnNumber(const std::string& line) {
    return Part(line, 44, 2);
}

// Returns the first template with this number, as a pointer into `templateLines` that holds as
// long as the vector is not changed.
const std::string* TemplateOf(const std::vector<std::string>& templateLines, const std::string& number) {
    for (const std::string& line : templateLines)
        if (ColumnNumber(line) == number)
            return &line;
    return nullptr;
}

// Moves a column line to another number. Its first 44 characters stay and the rest, number
// included, comes from the template of the new place.
std::string Renumbered(const std::string& line, int number, const std::vector<std::string>& templateLines) {
    // Writes two digits with a leading zero: 5 gives "05" and 12 gives "12". Numbers must lie
    // between 0 and 99.
    const std::string text =
        std::string(1, static_cast<char>('0' + number / 10 % 10)) + static_cast<char>('0' + number % 10);
    const std::string* templ = TemplateOf(templateLines, text);
    if (!templ)  // no template for the new place: only the number changes
        return Part(line, 0, 44) + text + Part(line, 46);
    if (ColumnLinesMatch(line, *templ))
        return line;
    return Part(line, 0, 44) + Part(*templ, 44);
}

bool IsColumnLine(const std::string& line) {
    const std::string trimmed = TrimRight(line);
    return !trimmed.empty() && trimmed.front() != '!' && Contains(trimmed, "TRANS_LOG_LIST");
}

// Five languages have a template folder of their own, found in either case: "ger" gives XXX_GER.
// Other codes share XXX.
std::string TemplateFolder(const std::string& code) {
    const std::string upper = Upper(code);
    for (const char* known : {"GER", "FRE", "ITA", "DAN", "SWE"})
        if (upper == known)
            return "XXX_" + upper;
    return "XXX";
}

// Brings the tab_col.dat of one language in line with its template. The file is left alone if the
// template or the table cannot be read, or if the template holds no column lines.
void UpdateLanguageColumns(const std::string& root, const std::string& code) {
    std::string templatePath = UpgradePath(root, "vorlacom/tab/" + TemplateFolder(code) + "/tab_col.dat");
    // A language folder without a template file falls back to the shared one.
    if (!vorla::platform::FileExists(templatePath))
        templatePath = UpgradePath(root, "vorlacom/tab/XXX/tab_col.dat");
    std::vector<std::string> templateRaw;
    if (!ReadUpgradeLines(templatePath, templateRaw))
        return;
    std::vector<std::string> templateLines;
    for (const std::string& line : templateRaw)
        if (IsColumnLine(line))
            templateLines.push_back(TrimRight(line));
    if (templateLines.empty())
        return;
    const std::string tablePath = UpgradePath(root, "vorlacom/tab/" + code + "/tab_col.dat");
    std::vector<std::string> table;
    if (!ReadUpgradeLines(tablePath, table))
        return;
    // One column line that matches no template is enough to update the file. If they all match,
    // nothing is written. Both sides are compared without trailing blanks.
    const bool outOfDate = std::any_of(table.begin(), table.end(), [&](const std::string& line) {
        if (!IsColumnLine(line))
            return false;
        return std::none_of(templateLines.begin(), templateLines.end(), [&](const std::string& templ) {
            return ColumnLinesMatch(TrimRight(line), templ);
        });
    });
    if (!outOfDate)
        return;
    std::vector<std::string> out;
    for (const std::string& raw : table) {
        const std::string line = TrimRight(raw);
        if (line.empty() || line.front() == '!' || !IsColumnLine(line)) {
            out.push_back(line);
            continue;
        }
        // Yields no line, one or two, so the table can shrink or grow here.
        for (std::string& updated : UpdateTransLogColumn(line, templateLines))
            out.push_back(std::move(updated));
    }
    out.emplace_back();
    WriteUpgradeLines(root, tablePath, out);
}

}  // namespace

// Removes blanks, tabs and line ends on both sides; a text made up of nothing else becomes empty.
// The result is a copy and does not depend on the view.
std::string TrimBoth(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::string TrimRight(std::string_view text) {
    const auto last = text.find_last_not_of(" \t\r\n");
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

// The tail is relative and has no leading slash, since one is put between it and the root.
std::string UpgradePath(const std::string& root, std::string_view tail) {
    return vorla::platform::ResolvePath(root + "/" + std::string(tail));
}

// On failure `lines` keeps what it held, so a caller that passes an empty vector may ignore the
// result and go on with no lines.
bool ReadUpgradeLines(const std::string& path, std::vector<std::string>& lines) {
    auto read = vorla::platform::ReadTextLines(path);
    if (!read)
        return false;
    lines = std::move(*read);
    return true;
}

// Refuses a path whose folder is not below the root, and a target that is a symbolic link. A file
// that does not exist yet is no link and passes the test. The error_code form keeps a failed
// lookup from throwing.
bool WriteUpgradeBytes(const std::string& root, const std::string& path, std::string_view bytes) {
    std::error_code ec;
    if (!FolderStaysBelow(root, path) || fs::is_symlink(path, ec))
        return false;
    return ReplaceFileAtomically(path, bytes);
}

// Ends each line with '\n', the last one included; an empty list gives an empty file.
bool WriteUpgradeLines(const std::string& root, const std::string& path,
                       const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += '\n';
    }
    return WriteUpgradeBytes(root, path, bytes);
}

// Changes `value` only when the setting exists, and returns true for an existing empty one.
bool ReadSetting(const std::string& file, std::string_view section, std::string_view key, std::string& value,
                 int size) {
    std::string read = vorla::platform::ReadProfileString(file, section, key, kAbsent, size);
    if (read == kAbsent)
        return false;
    value = std::move(read);
    return true;
}

// Applies the same two tests as WriteUpgradeBytes, because the profile call does its own writing
// and does not pass through that function.
bool WriteSetting(const std::string& root, const std::string& file, std::string_view section,
                  std::string_view key, std::string_view value) {
    std::error_code ec;
    if (!FolderStaysBelow(root, file) || fs::is_symlink(file, ec))
        return false;
    return vorla::platform::WriteProfileString(file, section, key, value);
}

// Takes the language code from the first three characters of a line, without trailing blanks: a
// line starting "GER " gives "GER". Lines under seven characters and '!' lines are skipped, and a
// list that cannot be read gives no codes.
std::vector<std::string> ReadLanguageCodes(const std::string& path) {
    std::vector<std::string> codes;
    std::vector<std::string> lines;
    if (!ReadUpgradeLines(path, lines))
        return codes;
    for (const std::string& raw : lines) {
        const std::string line = TrimRight(raw);
        if (line.size() < 7 || line.front() == '!')
            continue;
        std::string code = TrimRight(line.substr(0, 3));
        // The code becomes a folder name in a path, so it may hold only letters, digits and '_'. A
        // dot, a slash or a leading blank rules the line out.
        const bool plain = !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        if (plain)
            codes.push_back(std::move(code));
    }
    return codes;
}

// Copies the version from the settings in xxx_tab to the live settings file; if the source has
// none, the present version stays.
void StampVersion(const std::string& root) {
    std::string version;
    if (ReadSetting(UpgradePath(root, "vorlacom/tab/xxx_tab/vorlacom.ini"), "Main", "Version", version))
        WriteSetting(root, UpgradePath(root, "vorlacom/tab/vorlacom.ini"), "Main", "Version", version);
}

// Turns the [ConvertFile] lines of the saved catalog settings into the fixed columns of
// Convert.ini, below the text of the header file. Nothing is written if the saved settings cannot
// be read.
void ConvertConversionTable(const std::string& root) {
    std::vector<std::string> saved;
    if (!ReadUpgradeLines(UpgradePath(root, "catalog.sav/tab/catalog.ini"), saved))
        return;
    std::vector<std::string> out;
    std::vector<std::string> header;
    if (ReadUpgradeLines(UpgradePath(root, "vorlacom/hdr/Convert.hdr"), header)) {
        for (const std::string& line : header) out.push_back(TrimRight(line));
        out.emplace_back();
        for (const std::string& line : SavedSectionLines(saved, "[ConvertFile]")) {
            if (!HasConvertKey(line))
                continue;
            const auto equals = line.find('=');
            std::vector<std::string> values;
            std::size_t from = equals + 1;
            // Collects up to four values that end in a comma and leaves `from` at the start of
            // what follows.
            for (int i = 0; i < 4; ++i) {
                const auto comma = line.find(',', from);
                if (comma == std::string::npos)
                    break;
                values.push_back(line.substr(from, comma - from));
                from = comma + 1;
            }
            // Fewer than three commas means too few values to fill the columns, so the line is
            // copied as it stands.
            if (values.size() < 3) {
                out.push_back(line);
                continue;
            }
            // Four commas give four values and a rest; three give four values.
            if (values.size() == 3)
                values.push_back(line.substr(from)), from = line.size();
            const std::string rest =
                values.size() == 4 && from < line.size() ? line.substr(from) : std::string();
            // "Convert1=a,b,c,d,e" becomes c, d and e, padded to 10, 20 and 20, followed by b; the
            // first value is not carried over.
            out.push_back(PadTo(values[2], 10) + " " + PadTo(values[3], 20) + " " + PadTo(rest, 20) + " " +
                          values[1]);
        }
    }
    WriteUpgradeLines(root, UpgradePath(root, "catalog/tab/Convert.ini"), out);
}

// Merges the saved [ErrorAction] entries into the pelvo settings. Saved entries come first and win
// over fresh ones with the same key: saved A=1, B=2 and fresh B=3, C=4 give A=1, B=2, C=4.
void CarryErrorActions(const std::string& root) {
    std::vector<std::string> saved;
    std::vector<std::string> fresh;
    const std::string target = UpgradePath(root, "pelvo/tab/pelvo.ini");
    if (!ReadUpgradeLines(UpgradePath(root, "pelvo.sav/tab/GuiSys.ini"), saved) ||
        !ReadUpgradeLines(target, fresh))
        return;
    std::vector<std::string> collected = SavedSectionLines(saved, "[ErrorAction]");
    // Holds the keys already collected. It also grows with the fresh lines, so a key repeated
    // there is taken once.
    std::vector<std::string> keys;
    for (const std::string& line : collected) keys.push_back(KeyBeforeEquals(line));
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& raw : fresh) {
        const std::string line = TrimBoth(raw);
        if (inside) {
            if (!Contains(line, "[")) {
                const std::string key = KeyBeforeEquals(line);
                if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                    collected.push_back(line);
                    keys.push_back(key);
                }
                continue;
            }
            // The next section begins, so the merged entries are put out before its header line.
            out.insert(out.end(), collected.begin(), collected.end());
            inside = false;
        }
        out.push_back(line);
        if (Contains(line, "[ErrorAction]"))
            inside = true;
    }
    // When [ErrorAction] is the last section, no later header has triggered the output, so it
    // happens here.
    if (inside)
        out.insert(out.end(), collected.begin(), collected.end());
    WriteUpgradeLines(root, target, out);
}

// Moves the HTML print settings to their new keys in place, taking some values from the saved
// file. Both the header and the footer go through ConvertHeaderOrFooter.
void ConvertHtmlPrintSettings(const std::string& root) {
    const std::string saved = UpgradePath(root, "vorlacom.sav/bin/htmlprint.ini.new");
    const std::string fresh = UpgradePath(root, "vorlacom/bin/htmlprint.ini");
    std::error_code ec;
    if (!vorla::platform::FileExists(fresh) || fs::is_symlink(fresh, ec) || !FolderStaysBelow(root, fresh))
        return;  // nothing to convert, no file to create, and no link to follow
    if (FolderStaysBelow(root, fresh))
        vorla::platform::DeleteProfileKey(fresh, "Options", "DefPrinter");
    WriteSetting(root, fresh, "Options", "Printer", "");
    std::string value;
    // A saved value replaces the fresh one; a key missing from the saved file leaves the fresh one
    // as it is.
    for (const char* key : {"PartialNameMatching", "UseDefaultPrinter"})
        if (ReadSetting(saved, "Options", key, value))
            WriteSetting(root, fresh, "Options", key, value);
    ConvertHeaderOrFooter(root, saved, fresh, "HEADER", "HeaderLocation", "HTMLHEADER");
    ConvertHeaderOrFooter(root, saved, fresh, "FOOTER", "FooterLocation", "HTMLFOOTER");
}

std::vector<std::string> UpdateTransLogColumn(const std::string& line,
                                              const std::vector<std::string>& templateLines) {
    const std::string number = ColumnNumber(line);
    const std::string* templ = TemplateOf(templateLines, number);
    if (!templ)
        return {line};
    if (number == "01" || number == "02") {
        if (ColumnLinesMatch(line, *templ))
            return {line};
        // A marked line is replaced by the whole template, mark kept; an unmarked one keeps its
        // first 47 characters and takes just the rest.
        if (line.size() > 20 && line[20] == '#')
            return {WithMark(*templ, '#')};
        return {Part(line, 0, 47) + Part(*templ, 47)};
    }
    if (number == "03") {
        if (ColumnLinesMatch(line, *templ))
            return {line};
        // Column 03 ends up marked in either case. An unmarked line keeps its first 23 characters,
        // a marked one is replaced whole.
        const bool marked = line.size() > 20 && line[20] == '#';
        return {WithMark(marked ? *templ : Part(line, 0, 23) + Part(*templ, 23), '#')};
    }
    if (number == "04") {
        if (ColumnLinesMatch(line, *templ))
            return {line};
        // Two lines: the template's own column 04, marked, and the old line under number 05.
        return {WithMark(*templ, '#'), Renumbered(line, 5, templateLines)};
    }
    if (number == "05" || number == "06" || number == "07") {
        if (ColumnLinesMatch(line, *templ))
            return {line};
        return {Renumbered(line, std::stoi(number) + 1, templateLines)};
    }
    // Dropped, as 08 is the number that an old column 07 moves to.
    if (number == "08")
        return {};
    return {line};
}

void UpdateTransLogColumns(const std::string& root, const UpgradeItemText& show) {
    // The language list lies below the root, wherever the program was started from.
    constexpr std::size_t kMaxLanguages = 50;
    std::vector<std::string> codes = ReadLanguageCodes(UpgradePath(root, "vorlacom/tab/conv_lng.dat"));
    // Codes after the fiftieth are ignored, in the order of the list.
    if (codes.size() > kMaxLanguages)
        codes.resize(kMaxLanguages);
    for (const std::string& code : codes) {
        if (show)
            show("Update " + code + " TAB_COL.DAT settings");
        UpdateLanguageColumns(root, code);
    }
}

// The name is compared without regard to case, and an unknown one gives nullptr. The table is
// static, so the returned pointer stays valid. A program added here must also be added to
// RolvProgramNames, which keeps its own list.
const UpgradeProgram* FindRolvProgram(std::string_view name) {
    static const std::vector<UpgradeProgram> programs = {
        {"Rolv16_2",
         {{"Updating INI files...",
           {{"Catalog", ConvertConversionTable},
            {"Pelvo", CarryErrorActions},
            {"Update Version number", StampVersion}}}}},
        {"Rolv17_1", {{"Updating INI files...", {{"Common", StampVersion}}}}},
        {"Rolv18_1",
         {{"Updating INI files...",
           {{"HTML Print", ConvertHtmlPrintSettings}, {"Update Version number", StampVersion}}}}},
        {"Rolv19_0", {{"Updating INI files...", {{"Update Version number", StampVersion}}}}},
        {"Rolv20_1",
         {{"Updating INI files...", {{"Update Version number", StampVersion}}},
          {"Updating Language Configuration files...",
           {{"Update TAB_COL.DAT settings", nullptr,
             [](const std::string& root, const UpgradeItemText& show) { UpdateTransLogColumns(root, show); }}}}}},
    };
    for (const UpgradeProgram& program : programs)
        if (vorla::platform::EqualsNoCase(program.name, name))
            return &program;
    return nullptr;
}

std::vector<std::string> RolvProgramNames() {
    return {"Rolv16_2", "Rolv17_1", "Rolv18_1", "Rolv19_0", "Rolv20_1"};
}

// Runs the items strictly in order. `progress` may be empty, as when main runs the steps without a
// window, so it is tested before each call. The item text is cleared at the start and end of a
// stage.
void RunUpgradeProgram(const UpgradeProgram& program, const std::string& root,
                       const UpgradeProgress& progress) {
    for (const UpgradeStage& stage : program.stages) {
        if (progress)
            progress(stage.text, "");
        for (const UpgradeItem& item : stage.items) {
            if (progress)
                progress(stage.text, item.text);
            // An item that reports its own progress takes precedence over plain `work`. Its texts
            // appear under the current stage, and the callback refers to locals here, so it must
            // not be kept after the call.
            if (item.workShowing)
                item.workShowing(root, [&](const std::string& text) {
                    if (progress)
                        progress(stage.text, text);
                });
            else if (item.work)
                item.work(root);
        }
        if (progress)
            progress(stage.text, "");
    }
}

}  // namespace vorla::install
