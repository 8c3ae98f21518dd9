// Text tables, message boxes and request error reports.
#include "core/TextTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/text/CodePages.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Window.h"

namespace vorla {
namespace {

// The process's table, set by SetTextTable and not owned here. It may be null, so the free
// functions below check it before use.
TextTable* g_table = nullptr;

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for the
// negative values a plain char can have.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Lower(a) == Lower(b);
}

void TrimRight(std::string& s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.pop_back();
    }
}

// Cuts at a byte bound without splitting a UTF-8 character.
void CutUtf8(std::string& s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) {
        return;
    }
    // s[n] is the first byte that would be dropped. While it is a continuation byte the cut lies
    // inside a character and moves left: the bytes 61 C3 A9 cut to 2 start at A9, step back to C3
    // and keep only 61.
    std::size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0u) == 0x80u) {
        --n;
    }
    s.resize(n);
}

// Cuts to at most `maxUnits` characters as the platform's wide text counts them (a
// character beyond the basic plane takes two), never splitting a UTF-8 character.
void CutToWideUnits(std::string& s, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // A lead byte of F0 or above starts a four-byte character, which takes a surrogate pair in
        // wide text. With a limit of 3, two such characters need 4 units, so the second is dropped
        // whole.
        const std::size_t need = lead >= 0xF0u ? 2 : 1;
        if (units + need > maxUnits) {
            s.resize(i);
            return;
        }
        units += need;
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0u) == 0x80u) {
            ++i;
        }
    }
}

// Turns bytes of the system's ANSI page into the UTF-8 used inside the program. A text the page
// cannot convert is returned as it came, not emptied.
std::string AnsiToInternal(std::string_view bytes) {
    // Most table texts are plain ASCII: on a page that keeps it they are their own UTF-8.
    if (vorla::platform::KeepsAscii(vorla::platform::GetAnsiCodePage()) &&
        std::all_of(bytes.begin(), bytes.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b != 0 && b < 0x80;
        })) {
        return std::string(bytes);
    }
    auto wide = vorla::platform::CodePageToWide(vorla::platform::GetAnsiCodePage(), bytes);
    if (!wide) {
        return std::string(bytes);
    }
    return Utf8FromCString(*wide);
}

// The way back, for output such as the message log. If the conversion fails, the UTF-8 bytes are
// returned unchanged.
std::string InternalToAnsi(std::string_view text) {
    auto bytes = vorla::platform::WideToCodePage(vorla::platform::GetAnsiCodePage(), CStringFromUtf8(text));
    return bytes ? *bytes : std::string(text);
}

// The lines of a text file, each cut to `limit` characters (the rest of an over-long
// line is dropped, never read as a line of its own); line ends removed.
bool ReadLines(const std::string& path, std::size_t limit, std::vector<std::string>& lines) {
    // The file read whole, in a few reads: every lookup of a table not loaded yet reads it.
    const std::optional<std::string> bytes = vorla::platform::ReadFileAt(path);
    if (!bytes) {
        return false;
    }
    const std::string_view text(*bytes);
    std::size_t start = 0;
    // A last line without a line end counts, and a final line end adds no empty line: "A\r\n\r\nB"
    // gives "A", "" and "B". An empty file gives true with no lines, so only an unreadable file
    // gives false.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line.substr(0, limit));
        start = end + 1;
    }
    return true;
}

// The flag chooses between the common tables and those of the running program kind; below either,
// the path continues with tab, the language and the file name.
std::string TablePath(int vorlacomFlag, std::string_view language, std::string_view file) {
    std::string path;
    MakeClientPathFor(GetProgramKind(), vorlacomFlag != 0 ? kPathCommon : kPathProgram, path,
                      {"tab", language, file});
    return path;
}

// Table files hold a line break as the two characters backslash and n. A backslash at the very end
// is kept. The result holds no such pair any more, so a second pass changes nothing.
std::string ReplaceBackslashN(std::string s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string Fmt(std::string_view format, const MessageArgs& args) { return FormatWithArgs(format, args, 4096); }

// The result text of a failed look-up, by its status.
std::string LookUpFailure(int status, std::string_view id, std::string_view file) {
    if (status == kTextCacheFull) {
        return Fmt("Unable to load file: %s", {file});
    }
    if (status == kTextFileMissing) {
        return Fmt("Unable to open file: %s", {file});
    }
    return Fmt("Unable to Find Id %s in File: %s", {id, file});
}

// Positions count from 0. A line that ends inside the field gives the part there is, and one that
// ends before it gives an empty text. Only trailing blanks are cut.
std::string FieldAt(std::string_view line, std::size_t from, std::size_t width) {
    if (from >= line.size()) {
        return {};
    }
    std::string s(line.substr(from, width));
    TrimRight(s);
    return s;
}

// Parses one message.dat line (columns: key 1-30, title 32-51, buttons 53-55, default 57,
// icon 59, text 61 on).
MessageEntry ParseMessageLine(std::string_view line) {
    MessageEntry e;
    e.key = FieldAt(line, 0, 30);
    e.title = AnsiToInternal(FieldAt(line, 31, 20));
    CutUtf8(e.title, 19);
    e.buttons = FieldAt(line, 52, 3);
    e.defaultButton = line.size() > 56 ? line[56] : ' ';
    e.icon = line.size() > 58 ? line[58] : ' ';
    // Converted before the line breaks are replaced, because in some double-byte code pages the
    // second byte of a character equals a backslash. The cut comes last, so its 254 bytes count
    // the UTF-8 length and each CR LF as two.
    e.text = ReplaceBackslashN(AnsiToInternal(FieldAt(line, 60, std::string_view::npos)));
    CutUtf8(e.text, 254);
    return e;
}

// 1 found, 0 key missing, -1 file missing.
int SearchMessageFile(const std::string& path, std::string_view key, MessageEntry& entry) {
    std::vector<std::string> lines;
    if (!ReadLines(path, kMessageLineLimit, lines)) {
        return -1;
    }
    for (const std::string& line : lines) {
        // A line shorter than the key column cannot be an entry, and "!" marks a comment line. The
        // first line with the key wins; a later duplicate is never reached.
        if (line.size() < 30 || line[0] == '!') {
            continue;
        }
        std::string k = FieldAt(line, 0, 30);
        if (k == key) {
            entry = ParseMessageLine(line);
            return 1;
        }
    }
    return 0;
}

// A null owner gives either no owner or the main window, as the caller chooses. An owner whose
// window no longer exists gives the main window in both cases.
const win::Window* OwnerOrMain(const win::Window* owner, bool noneWhenNull) {
    if (owner == nullptr && noneWhenNull) {
        return nullptr;
    }
    if (owner != nullptr && owner->IsWindow()) {
        return owner;
    }
    return win::MainWindow();
}

// The box limits count characters, not bytes: a text in a non-Latin script keeps them all.
int ShowBox(const win::Window* owner, std::string text, std::string title, unsigned style) {
    CutToWideUnits(title, kBoxTitleLimit);
    CutToWideUnits(text, kBoxTextLimit);
    win::Window* focus = win::Window::Focus();
    // The handle is kept, not the pointer: while the box is open the focused window may be
    // destroyed, so it is looked up again before the focus goes back to it.
    win::WindowHandle focusHandle = focus != nullptr ? focus->Handle() : 0;
    int r = win::MessageBox(owner, text, title, style);
    if (win::Window* f = win::Window::FromHandle(focusHandle)) {
        f->SetFocus();
    }
    return r;
}

// Looks a message up in the program's message.dat, then vorlacom's.
int FindMessage(std::string_view key, MessageEntry& entry) {
    TextTable* t = GetTextTable();
    if (t == nullptr) {
        entry = {};
        entry.text = Fmt("Unable to Find File: %s", {"message.dat"});
        return 0;
    }
    // FindEntry tries the user's language and then English within one file set, so an English
    // entry of the program is taken before a common one in the user's language.
    if (t->FindEntry(key, entry, "message.dat", 0) == 1) {
        return 1;
    }
    return t->FindEntry(key, entry, "message.dat", 1);
}

int ButtonResult(const MessageEntry& e, int boxResult) {
    // MessageBoxStyle gives such a message no choice of buttons, so what closed the box does not
    // matter.
    if (e.defaultButton == 'C') {
        return 2;
    }
    // Only the affirmative button answers 1: a box closed by Esc or its frame
    // must never agree to a "delete?" question.
    const std::string& b = e.buttons;
    if (b == "OC") {
        return boxResult == win::cmd::Ok ? 1 : 2;
    }
    if (b == "YN") {
        return boxResult == win::cmd::Yes ? 1 : 2;
    }
    // Yes gives 1, No gives 2, and the rest, Cancel or Esc, gives 3.
    if (b == "YNC") {
        return boxResult == win::cmd::Yes ? 1 : boxResult == win::cmd::No ? 2 : 3;
    }
    if (b == "O") {
        return 2;
    }
    // Other button texts get no button style in MessageBoxStyle and so show a plain OK box; OK
    // gives 1 and another result passes through.
    return boxResult == win::cmd::Ok ? 1 : boxResult;
}

}  // namespace

// --- Formatting ---------------------------------------------------------------------------

namespace {

// A double given to an integer conversion. message.dat is an editable file, so
// its formats may pair any argument with any conversion: a plain cast is
// undefined for NaN, infinities and large magnitudes. Values inside what the
// conversion prints are truncated as before; others saturate (NaN gives 0).
// Unsigned conversions keep negative values, which print as an integer's do.
long long DoubleForConversion(double d, char conv) {
    // Tested first because comparisons with NaN are false, so it would slip past both bounds into
    // the cast.
    if (std::isnan(d)) {
        return 0;
    }
    const bool isUnsigned = conv == 'u' || conv == 'x' || conv == 'X' || conv == 'o';
    constexpr double kLow = static_cast<double>(INT32_MIN);
    // The upper bound depends on the conversion: 3e9 prints as 2147483647 with %d but as
    // 3000000000 with %u. A value of -1.0 with %x stays -1 here and prints as ffffffff.
    const double high = isUnsigned ? static_cast<double>(UINT32_MAX) : static_cast<double>(INT32_MAX);
    if (d <= kLow) {
        return INT32_MIN;
    }
    if (d >= high) {
        return static_cast<long long>(high);
    }
    return static_cast<long long>(d);
}

}  // namespace

// Rebuilds each conversion from the parts it has checked and takes the arguments strictly in
// order, so the format text never reaches snprintf itself. An argument that is missing prints as 0
// or as an empty string. A conversion it does not know, such as %n or %*d, is copied as text and
// uses up no argument.
std::string FormatWithArgs(std::string_view format, const MessageArgs& args, std::size_t limit) {
    std::string out;
    std::size_t next = 0;
    auto take = [&]() -> const MessageArg* { return next < args.size() ? &args[next++] : nullptr; };
    for (std::size_t i = 0; i < format.size() && out.size() < limit; ++i) {
        char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        std::size_t j = i + 1;
        std::string flags;
        while (j < format.size() && std::string_view("-+ #0").find(format[j]) != std::string_view::npos) {
            flags += format[j++];
        }
        std::string width;
        // At most three digits are taken, which bounds the padding. In "%1234d" the 4 is then read
        // as the conversion, so the piece lands in the default branch and comes out as written.
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && width.size() < 3) {
            width += format[j++];
        }
        std::string precision;
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && precision.size() < 3) {
                precision += format[j++];
            }
            // A dot without digits means zero, as in printf, so "%.s" prints nothing.
            precision = "." + (precision.empty() ? std::string("0") : precision);
        }
        // Length letters are skipped, because the value's width is fixed here and the spec gets
        // its own "ll"; "%d" and "%ld" print the same.
        while (j < format.size() && std::string_view("hlLqjzt").find(format[j]) != std::string_view::npos) {
            ++j;
        }
        // The format ended inside a conversion, so the rest is kept as written: "50%" stays "50%".
        if (j >= format.size()) {
            out.append(format.substr(i));
            break;
        }
        char conv = format[j];
        std::string spec = "%" + flags + width + precision;
        char buf[1100];
        const MessageArg* a = nullptr;
        switch (conv) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o':
            case 'c': {
                a = take();
                long long v = 0;
                if (a != nullptr) {
                    // A text given to a number conversion matches neither type and leaves 0.
                    if (auto* n = std::get_if<long long>(&a->Value())) {
                        v = *n;
                    } else if (auto* d = std::get_if<double>(&a->Value())) {
                        v = DoubleForConversion(*d, conv);
                    }
                }
                if (conv == 'c') {
                    // Only the low byte is printed. A zero byte, also from a missing argument,
                    // adds nothing without a width, since buf is appended as a C string.
                    std::snprintf(buf, sizeof buf, (spec + "c").c_str(), static_cast<int>(v & 0xFF));
                } else if (conv == 'd' || conv == 'i') {
                    // Numbers travel as 32-bit values.
                    std::snprintf(buf, sizeof buf, (spec + "lld").c_str(), static_cast<long long>(static_cast<std::int32_t>(v)));
                } else {
                    // Cast through 32 bits, so that -1 prints as 4294967295 with %u and not as a
                    // 64-bit number.
                    std::snprintf(buf, sizeof buf, (spec + "ll" + conv).c_str(),
                                  static_cast<unsigned long long>(static_cast<std::uint32_t>(v)));
                }
                out += buf;
                break;
            }
            case 'f':
            case 'e':
            case 'E':
            case 'g':
            case 'G': {
                a = take();
                double v = 0;
                if (a != nullptr) {
                    if (auto* d = std::get_if<double>(&a->Value())) {
                        v = *d;
                    } else if (auto* n = std::get_if<long long>(&a->Value())) {
                        v = static_cast<double>(*n);
                    }
                }
                std::snprintf(buf, sizeof buf, (spec + conv).c_str(), v);
                out += buf;
                break;
            }
            case 's': {
                a = take();
                std::string s;
                if (a != nullptr) {
                    if (auto* t = std::get_if<std::string>(&a->Value())) {
                        s = *t;
                    } else if (auto* n = std::get_if<long long>(&a->Value())) {
                        s = std::to_string(*n);
                    }
                }
                // Texts are cut and padded by hand and not through snprintf, so one longer than
                // buf passes whole. The precision cuts first and the width then pads: "%5.2s" with
                // "abc" gives three blanks and "ab".
                if (!precision.empty()) {
                    std::size_t p = static_cast<std::size_t>(std::stoi(precision.substr(1)));
                    if (s.size() > p) {
                        s.resize(p);
                    }
                }
                std::size_t w = width.empty() ? 0 : static_cast<std::size_t>(std::stoi(width));
                if (s.size() < w) {
                    std::string pad(w - s.size(), ' ');
                    // "%-5s" with "ab" puts the three blanks after the text, "%5s" puts them
                    // before it.
                    s = flags.find('-') != std::string::npos ? s + pad : pad + s;
                }
                out += s;
                break;
            }
            default:
                // Not a conversion: kept as written.
                out.append(format.substr(i, j - i + 1));
                break;
        }
        // The loop's own ++i then steps past the conversion letter.
        i = j;
    }
    // The loop checks the limit only between pieces, so one long argument can overshoot and is cut
    // here. The result has at most limit - 1 bytes, 4095 for 4096. The test keeps a limit of 0
    // from wrapping around to a huge number.
    if (limit > 0) {
        CutUtf8(out, limit - 1);
    }
    return out;
}

// --- Table files --------------------------------------------------------------------------

TextTableFile::TextTableFile(std::string cacheKey) : key_(std::move(cacheKey)) { entries_.reserve(50); }

// Reads the fixed columns id 1-40, flag 41 and text from 42 on. A line that ends earlier gets a
// blank flag and an empty text.
void TextTableFile::AddLine(std::string_view line) {
    std::string_view id = line.substr(0, std::min<std::size_t>(40, line.size()));
    while (!id.empty() && (id.back() == ' ' || id.back() == '\t')) id.remove_suffix(1);
    std::string text;
    if (line.size() > 41) {
        text = AnsiToInternal(line.substr(41));
        CutUtf8(text, kMaxTableText);
    }
    Entry e;
    e.flag = line.size() > 40 ? line[40] : ' ';
    // Entries hold offsets into chars_, not pointers, because each append may move the buffer.
    e.id = static_cast<std::uint32_t>(chars_.size());
    e.idLength = static_cast<std::uint16_t>(id.size());
    chars_.append(id);
    e.text = static_cast<std::uint32_t>(chars_.size());
    e.textLength = static_cast<std::uint16_t>(text.size());
    chars_.append(text);
    entries_.push_back(e);
}

// Meant for the end of loading: it may move the characters, which would break views that FindItem
// has handed out.
void TextTableFile::ShrinkToFit() {
    chars_.shrink_to_fit();
    entries_.shrink_to_fit();
}

// Searches in file order, so the first of two equal ids wins. An entry with an empty text is still
// found, and only nullopt means missing. The view points into the table's own characters.
std::optional<std::string_view> TextTableFile::FindItem(std::string_view id) const {
    for (const Entry& e : entries_) {
        if (View(e.id, e.idLength) == id) {
            return View(e.text, e.textLength);
        }
    }
    return std::nullopt;
}

// --- TextTable ----------------------------------------------------------------------------

TextTable::TextTable(std::string_view language) : language_(Lower(language)) { result_.reserve(kTextResultSize); }

// Clears the process pointer only when it names this table, so deleting an old table does not
// unhook its successor.
TextTable::~TextTable() {
    if (g_table == this) {
        g_table = nullptr;
    }
}

// Returns 1 when the language really changed, compared in lower case. Loaded tables stay, since
// their cache keys carry the language, so switching back needs no reading.
int TextTable::SetLanguage(std::string_view code) {
    std::string lower = Lower(code);
    CutUtf8(lower, 10);
    int changed = lower != language_ ? 1 : 0;
    language_ = std::move(lower);
    return changed;
}

// The public text getters share this one string, and the next look-up overwrites it. A caller that
// needs two texts at once copies the first.
const std::string& TextTable::SetResult(std::string text) {
    CutUtf8(text, kTextResultSize - 1);
    result_ = std::move(text);
    return result_;
}

// Gives a pointer the cache owns. Tables are never dropped while this object lives, so the cache
// only grows up to its limit.
int TextTable::Load(int vorlacomFlag, std::string_view file, std::string_view language, TextTableFile** table) {
    *table = nullptr;
    // For example "COM_window.dat_eng" for the common table and "window.dat_eng" for the program's
    // own. The file name's case is kept, so two spellings are two tables.
    std::string key = std::string(vorlacomFlag != 0 ? "COM_" : "") + std::string(file) + "_" + std::string(language);
    for (auto& t : cache_) {
        if (t->CacheKey() == key) {
            *table = t.get();
            return kTextFound;
        }
    }
    // Comes after the search, so loaded tables still answer when the cache is full. It comes
    // before the missing list, so from then on a table known to be missing is reported as
    // kTextCacheFull too.
    if (cache_.size() >= static_cast<std::size_t>(kMaxCachedTables)) {
        return kTextCacheFull;
    }
    // A table that could not be opened is not looked for again either: the program's own
    // tables are mostly missing (vorlacom's serve), and every menu entry asks for them.
    if (std::find(missing_.begin(), missing_.end(), key) != missing_.end()) {
        return kTextFileMissing;
    }
    std::vector<std::string> lines;
    if (!ReadLines(TablePath(vorlacomFlag, language, file), kThreeFieldLineLimit, lines)) {
        // Remembered as long as this object lives, so a file added later is not noticed by it.
        missing_.push_back(std::move(key));
        return kTextFileMissing;
    }
    auto t = std::make_unique<TextTableFile>(key);
    for (std::string& line : lines) {
        TrimRight(line);
        // An id has to start in the first column: a leading blank, like "!", makes the line one to
        // skip. Trailing blanks of the text are already gone at this point.
        if (line.empty() || line[0] == '!' || line[0] == ' ') {
            continue;
        }
        t->AddLine(line);
    }
    t->ShrinkToFit();
    *table = t.get();
    // The cache holds pointers, so the address given out above stays valid when the vector grows.
    cache_.push_back(std::move(t));
    return kTextFound;
}

std::optional<std::string_view> TextTable::LookUp(std::string_view id, std::string_view file,
                                                  std::string_view language, int vorlacomFlag, int& status) {
    // Two outcomes look alike to the caller, no table and no such id, and only status tells them
    // apart. The returned view points into the cached table, so callers copy it through SetResult.
    TextTableFile* t = nullptr;
    status = Load(vorlacomFlag, file, language, &t);
    if (status != kTextFound) {
        return std::nullopt;
    }
    if (auto text = t->FindItem(id)) {
        return text;
    }
    status = kTextIdMissing;
    return std::nullopt;
}

const std::string& TextTable::GetText(std::string_view id, std::string_view file, int* status, int vorlacomFlag) {
    // Window and menu texts fall back to English when the user's language lacks them. For other
    // files the failure text is returned at once.
    if (EqualsNoCase(file, "window.dat") || EqualsNoCase(file, "menu.dat")) {
        return GetTextWithFallback(id, file, status, vorlacomFlag);
    }
    // Lets callers pass null when they do not need the status.
    int dummy = 0;
    int& st = status != nullptr ? *status : dummy;
    if (auto text = LookUp(id, file, language_, vorlacomFlag, st)) {
        return SetResult(std::string(*text));
    }
    return SetResult(LookUpFailure(st, id, file));
}

const std::string& TextTable::GetTextWithFallback(std::string_view id, std::string_view file, int* status,
                                                  int vorlacomFlag) {
    int dummy = 0;
    int& st = status != nullptr ? *status : dummy;
    auto text = LookUp(id, file, language_, vorlacomFlag, st);
    // A missing table or entry is looked for in English; a full cache is not.
    if (!text && st != kTextCacheFull && language_ != "eng") {
        // This look-up overwrites the status, so a failure text describes the English table and
        // not the first one.
        text = LookUp(id, file, "eng", vorlacomFlag, st);
    }
    if (text) {
        return SetResult(std::string(*text));
    }
    return SetResult(LookUpFailure(st, id, file));
}

// Tries the program's file and then the common one, checks the text against the signature and puts
// in the line breaks. The status speaks only of the look-up: on a signature mismatch it still says
// kTextFound while the result holds the error text.
const std::string& TextTable::GetCheckedText(std::string_view id, std::string_view file, std::string_view signature,
                                             int* status) {
    int st = 0;
    GetText(id, file, &st, 0);
    if (st != kTextFound) {
        GetText(id, file, &st, 1);
    }
    if (status != nullptr) {
        *status = st;
    }
    // Only a found text is checked; a failure text names ids and files and has no arguments to
    // compare.
    if (st == kTextFound && CheckSignature(result_, signature) == 0) {
        SetResult(Fmt("Format of message: %s in File: %s, Inconsistent with: \"%s\"", {id, file, signature}));
    }
    return SetResult(ReplaceBackslashN(result_));
}

// Looks for the control in its dialog and then under "global", for example "Login.Ok.Text" and
// then "global.Ok.Text". An empty text in the dialog counts as not given and also leads to the
// global one.
const std::string& TextTable::GetControlText(std::string_view dialog, std::string_view control,
                                             std::string_view attribute, std::string_view signature) {
    std::string id = std::string(dialog) + "." + std::string(control) + "." + std::string(attribute);
    int st = 0;
    GetCheckedText(id, "window.dat", signature, &st);
    if (st == kTextFound && !result_.empty()) {
        return result_;
    }
    std::string global = "global." + std::string(control) + "." + std::string(attribute);
    GetCheckedText(global, "window.dat", signature, &st);
    if (st == kTextFound) {
        return result_;
    }
    // Asked again because the global look-up has overwritten the result: the text returned should
    // name the dialog's own id, not the global one.
    return GetCheckedText(id, "window.dat", signature, &st);
}

const std::string& TextTable::GetDialogText(std::string_view dialog, std::string_view attribute,
                                            std::string_view signature) {
    std::string id = std::string(dialog) + "." + std::string(attribute);
    int st = 0;
    GetCheckedText(id, "window.dat", signature, &st);
    // Unlike in GetControlText, an empty text is accepted here, so a dialog can have an empty
    // title although a global one exists.
    if (st == kTextFound) {
        return result_;
    }
    std::string global = "global." + std::string(attribute);
    GetCheckedText(global, "window.dat", signature, &st);
    if (st == kTextFound) {
        return result_;
    }
    return GetCheckedText(id, "window.dat", signature, &st);
}

const std::string& TextTable::GetStatusBarText(std::string_view id, std::string_view signature) {
    // No status is passed on, so a missing text shows up in the status bar as the failure text
    // itself.
    return GetCheckedText(id, "statusbr.dat", signature, nullptr);
}

const std::string& TextTable::GetStandardMessage() { return GetStatusBarText("STANDARD_MESSAGE", ""); }

// Reads the file anew on each call and caches nothing, so an edited message is seen the next time
// it is shown.
int TextTable::FindEntry(std::string_view key, MessageEntry& entry, std::string_view file, int vorlacomFlag) {
    entry = {};
    int r = SearchMessageFile(TablePath(vorlacomFlag, language_, file), key, entry);
    // A missing file or key is looked for in English.
    if (r != 1 && language_ != "eng") {
        r = SearchMessageFile(TablePath(vorlacomFlag, "eng", file), key, entry);
    }
    if (r == 1) {
        return 1;
    }
    // r comes from the last search made, so with the English fallback the reason refers to the
    // English file.
    entry = {};
    entry.text = r < 0 ? Fmt("Unable to Find File: %s", {file})
                       : Fmt("Unable to Find Id: %s in File: %s", {key, file});
    return 0;
}

// Checks that the text's placeholders fit the arguments the caller will pass, since the text comes
// from an editable file. "Copy %s of %d" fits the signature "s d", and an empty signature fits
// only a text without placeholders.
int TextTable::CheckSignature(std::string_view text, std::string_view signature) {
    std::vector<std::string_view> placeholders;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // A percent sign after a backslash is not counted, and one at the very end is never
        // reached. The rest of the text after the sign is kept for the comparison below.
        if (text[i] == '%' && (i == 0 || text[i - 1] != '\\')) {
            placeholders.push_back(text.substr(i + 1));
        }
    }
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < signature.size()) {
        while (i < signature.size() && std::isspace(static_cast<unsigned char>(signature[i]))) {
            ++i;
        }
        std::size_t start = i;
        while (i < signature.size() && !std::isspace(static_cast<unsigned char>(signature[i]))) {
            ++i;
        }
        if (i > start) {
            words.push_back(signature.substr(start, i - start));
        }
    }
    if (words.size() != placeholders.size()) {
        return 0;
    }
    for (std::size_t k = 0; k < words.size(); ++k) {
        // The word has to stand directly after the percent sign: "%5d" needs the word "5d", and
        // "d" does not match it.
        if (placeholders[k].substr(0, words[k].size()) != words[k]) {
            return 0;
        }
    }
    return 1;
}

namespace {

struct ErrorLine {
    std::string title;
    std::string text;
};

// 1 found, 0 not found, -1 file missing.
int SearchErrorFile(const std::string& path, std::string_view key, int number, ErrorLine& out) {
    std::vector<std::string> lines;
    if (!ReadLines(path, kErrorLineLimit, lines)) {
        return -1;
    }
    for (const std::string& line : lines) {
        // Title and number columns have to be complete, so the substr at 41 below always lies
        // inside the line. A line of 65 characters passes with an empty text.
        if (line.size() <= 64 || line[0] == '!') {
            continue;
        }
        if (FieldAt(line, 0, 40) != key) {
            continue;
        }
        std::string num = line.substr(41, 3);
        // Columns 42-44 hold the number. atoi skips leading blanks and reads a sign, so " -5"
        // matches status -5.
        if (std::atoi(num.c_str()) != number) {
            continue;
        }
        out.title = AnsiToInternal(FieldAt(line, 45, 20));
        out.text = AnsiToInternal(FieldAt(line, 66, std::string::npos));
        return 1;
    }
    return 0;
}

}  // namespace

// Looks in the program's error.dat and then in the common one, in the user's language only.
// Returns 1 when a text was found, and leaves it in result.errorText for the caller.
int TextTable::ShowErrorText(const win::Window* owner, std::string_view key, requests::RequestResult& result,
                             bool show) {
    const win::Window* o = OwnerOrMain(owner, false);
    ErrorLine found;
    int r = SearchErrorFile(TablePath(0, language_, "error.dat"), key, result.status, found);
    bool commonMissing = false;
    if (r != 1) {
        r = SearchErrorFile(TablePath(1, language_, "error.dat"), key, result.status, found);
        // Only the common file counts here: a program without an error.dat of its own is normal,
        // and the search then simply goes on.
        commonMissing = r < 0;
    }
    if (r == 1) {
        std::string caption = Fmt("%s (%s %d)", {found.title, Lower(key), result.status});
        std::string text = found.text;
        CutUtf8(text, requests::RequestResult::kErrorTextLength);
        result.errorText = text;
        // With show false a found text is only stored. The boxes below, for a missing file or
        // entry, appear in either case.
        if (show) {
            ShowBox(o, found.text, caption, win::mb::IconWarning);
        }
        return 1;
    }
    if (commonMissing) {
        ShowBox(o, "Unable to Find File: error.dat", "Error", win::mb::IconWarning);
    } else {
        ShowBox(o,
                Fmt("Error Code: %d\r\n\r\nService: %s\r\n\r\nNot Found in File: error.dat",
                    {result.status, key}),
                "Error", win::mb::IconWarning);
    }
    return 0;
}

// Copies bytes without converting the code page, and turns CR LF into a plain line feed.
bool TextTable::CopyFileLines(const std::string& sourcePath, std::ostream& target, const win::Window* owner) {
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        ShowMessage(owner, "SaveDefCanNotOpenFile", "s", {sourcePath});
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        target << line << '\n';
    }
    // The last, failed read writes one more line feed.
    target << '\n';
    return true;
}

// Appends to target and keeps what it already holds. An empty path counts as a missing file, and a
// given reportMissing takes the place of the message box.
bool TextTable::CopyHeaderTemplate(const std::string& templatePath, std::string& target, const win::Window* owner,
                                   const std::function<void(const std::string&)>& reportMissing) {
    const std::optional<std::string> bytes =
        templatePath.empty() ? std::nullopt : vorla::platform::ReadFile(templatePath);
    if (!bytes) {
        if (reportMissing)
            reportMissing(templatePath);
        else
            ShowMessage(owner, "SaveDefCanNotOpenFile", "s", {templatePath});
        return false;
    }
    std::string_view rest(*bytes);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        target.append(line);
        target += '\n';
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    // Ends with the same extra line feed as CopyFileLines: "A\r\nB" becomes "A\nB\n\n".
    target += '\n';
    return true;
}

TextTable* GetTextTable() { return g_table; }
// Ownership stays with the caller, who keeps the table alive while it is set; its destructor takes
// the pointer back.
void SetTextTable(TextTable* table) { g_table = table; }

// Stored by the router's code, so the error captions here and the router read one and the same
// value.
void SetLastServiceCall(std::string_view recordStart) { SetLastRequest(recordStart); }
const std::string& GetLastServiceCall() { return GetLastRequest(); }

// --- Message boxes -------------------------------------------------------------------------

unsigned MessageBoxStyle(const MessageEntry& e) { return TextTable::MessageBoxStyle(e); }

unsigned TextTable::MessageBoxStyle(const MessageEntry& e) {
    unsigned style = 0;
    std::size_t letters = e.buttons.size();
    // A default button counts only if the message has that many buttons: '3' with "YN" leaves the
    // first one as default.
    if (e.defaultButton == '2' && letters >= 2) {
        style |= win::mb::DefButton2;
    } else if (e.defaultButton == '3' && letters >= 3) {
        style |= win::mb::DefButton3;
    }
    switch (e.icon) {
        case 'A':
        case 'I': style |= win::mb::IconInformation; break;
        case 'H':
        case 'S': style |= win::mb::IconStop; break;
        case 'Q': style |= win::mb::IconQuestion; break;
        default: style |= win::mb::IconWarning; break;
    }
    if (e.defaultButton == 'C') {
        // Keeps the icon and drops the default-button bits, which leaves a plain box with one OK
        // button.
        return style & win::mb::IconMask;
    }
    if (e.buttons == "OC") {
        style |= win::mb::OkCancel;
    } else if (e.buttons == "YN") {
        style |= win::mb::YesNo;
    } else if (e.buttons == "YNC") {
        style |= win::mb::YesNoCancel;
    }
    return style;
}

// Without a log, shows the message and returns ButtonResult's answer. With one, the text is
// written there, no box appears and 1 is returned, so unattended output does not stop for a reply.
int ShowMessageEx(const win::Window* owner, std::ostream* log, std::string_view key, std::string_view signature,
                  const MessageArgs& args) {
    const win::Window* o = OwnerOrMain(owner, true);
    MessageEntry e;
    if (FindMessage(key, e) == 0) {
        return ShowBox(o, e.text, "Error", win::mb::IconWarning);
    }
    unsigned style = TextTable::MessageBoxStyle(e);
    std::string text;
    // On a mismatch the arguments are not formatted at all. The box then names the faulty entry
    // but keeps that message's own title and buttons.
    if (TextTable::CheckSignature(e.text, signature) == 0) {
        text = Fmt("Format of Message: %s in File %s, Inconsistent with: \"%s\"", {key, "message.dat", signature});
    } else {
        text = FormatWithArgs(e.text, args, kFormattedMessageSize);
    }
    if (log != nullptr) {
        // Converted before the cut, so the limit of 3825 counts the bytes that go into the log.
        std::string bytes = InternalToAnsi(text);
        if (bytes.size() > 3825) {
            bytes.resize(3825);
        }
        log->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        log->flush();
        *log << '\n';
        log->flush();
        return 1;
    }
    int box = ShowBox(o, text, e.title, style);
    return ButtonResult(e, box);
}

// Returns the box's own button value, not the 1, 2 or 3 of ShowMessageEx, so callers compare it
// with the win::cmd constants.
int ShowMessageAnswer(const win::Window* owner, std::string_view key, std::string_view signature,
                      const MessageArgs& args) {
    const win::Window* o = OwnerOrMain(owner, true);
    MessageEntry e;
    if (FindMessage(key, e) == 0) {
        ShowBox(o, e.text, "Error", win::mb::IconWarning);
        // A question that could not be shown is answered with Cancel, so it never passes for
        // consent.
        return win::cmd::Cancel;
    }
    if (TextTable::CheckSignature(e.text, signature) == 0) {
        return ShowBox(o, Fmt("Format of Message: %s in File %s, Inconsistent with: \"%s\"", {key, "message.dat", signature}),
                       e.title, TextTable::MessageBoxStyle(e));
    }
    return ShowBox(o, FormatWithArgs(e.text, args, kFormattedMessageSize), e.title, TextTable::MessageBoxStyle(e));
}

int ShowMessage(const win::Window* owner, std::string_view key, std::string_view signature, const MessageArgs& args) {
    return ShowMessageEx(owner, nullptr, key, signature, args);
}

// With the diagnostic setting at Y the message is shown. Otherwise no box appears, and the caller
// gets the answer the message's default button would give.
int ReportFrameworkError(const win::Window* owner, std::string_view key, std::string_view signature,
                         const MessageArgs& args) {
    std::string value;
    ReadCommonSetting("Main", "diagnostic", "Y", value, 10, 1, 1);
    if (value == "Y" || value == "y") {
        return ShowMessage(owner, key, signature, args);
    }
    MessageEntry e;
    if (FindMessage(key, e) == 0) {
        return 1;
    }
    const std::string& b = e.buttons;
    char letter = ' ';
    // Finds the letter of the default button: "YNC" with default '2' gives N, which becomes 2
    // below. A digit beyond the number of buttons falls back to the first letter.
    if (e.defaultButton == '3' && b.size() >= 3) {
        letter = b[2];
    } else if (e.defaultButton == '2' && b.size() >= 2) {
        letter = b[1];
    } else if (!b.empty()) {
        letter = b[0];
    }
    if (b == "OC") {
        return letter == 'C' ? 2 : 1;
    }
    if (b == "YN") {
        return letter == 'N' ? 2 : 1;
    }
    if (b == "YNC") {
        return letter == 'C' ? 3 : letter == 'N' ? 2 : 1;
    }
    // The same 2 that ButtonResult gives for a single OK button, so callers see no difference
    // between a shown and a silent message.
    if (b == "O") {
        return 2;
    }
    return 1;
}

int FormatMessageText(const win::Window* owner, std::string& destination, std::string_view key,
                      std::string_view signature, const MessageArgs& args) {
    // Emptied first, so that destination is never left with an older text when 0 is returned.
    destination.clear();
    const win::Window* o = OwnerOrMain(owner, true);
    MessageEntry e;
    if (FindMessage(key, e) == 0) {
        ShowBox(o, e.text, "Error", win::mb::IconWarning);
        return 0;
    }
    if (TextTable::CheckSignature(e.text, signature) == 0) {
        ShowBox(o, Fmt("Format of Message: %s in File %s, Inconsistent with: \"%s\"", {key, "message.dat", signature}),
                "Error", win::mb::IconWarning);
        return 0;
    }
    destination = FormatWithArgs(e.text, args, kFormattedMessageSize);
    return 1;
}

int ShowRequestError(const win::Window* owner, requests::RequestResult& result, bool show) {
    // Negative statuses have their texts in error.dat under the key "GLOBAL". The others came with
    // an answer, and the text in the result is shown as it is.
    if (result.status < 0) {
        TextTable* t = GetTextTable();
        if (t == nullptr) {
            return 0;
        }
        return t->ShowErrorText(owner, "GLOBAL", result, show);
    }
    const win::Window* o = OwnerOrMain(owner, false);
    std::string title;
    if (TextTable* t = GetTextTable()) {
        title = t->GetDialogText("RemoteServiceError", "Title", "");
    }
    std::string caption = Fmt("%s (%s %d)", {title, Lower(GetLastRequest()), result.status});
    // Nothing is shown and 1 is returned. With show true the return value is the box's own button
    // value instead.
    if (!show) {
        return 1;
    }
    std::string text = result.errorText;
    CutToWideUnits(text, 255);
    return ShowBox(o, text, caption, win::mb::IconWarning);
}

// The extra text is a two-digit count followed by lines, each with a four-digit length in front:
// "020005Hello0003Bye" shows "Hello" and "Bye" on two lines. Less than two characters or a count
// of 0 shows nothing.
void ShowServerMessage(const win::Window* owner, const requests::RequestResult& result) {
    if (GetProgramKind() == 5) {
        return;
    }
    // Ended before the box opens, so the program does not look busy while it waits for the user.
    EndServerWait();
    const std::string& extra = result.extraText;
    if (extra.size() < 2) {
        return;
    }
    int count = std::atoi(extra.substr(0, 2).c_str());
    if (count <= 0) {
        return;
    }
    std::string message;
    std::size_t pos = 2;
    // Lines whose count or length run past the text end the list; the message is bounded.
    for (int i = 0; i < count && pos + 4 <= extra.size(); ++i) {
        std::string lenText = extra.substr(pos, 4);
        // Checked because atoi would accept a sign or stop at a letter, and the wrong length would
        // shift the lines that follow.
        if (!std::all_of(lenText.begin(), lenText.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
            break;
        }
        std::size_t len = static_cast<std::size_t>(std::atoi(lenText.c_str()));
        pos += 4;
        // A length that runs past the end takes what is left; pos then lies beyond the text and
        // the loop condition ends the list.
        std::string line = extra.substr(pos, std::min(len, extra.size() - pos));
        pos += len;
        TrimRight(line);
        message += line;
        message += '\n';
        if (message.size() >= requests::RequestResult::kExtraTextLength) {
            CutUtf8(message, requests::RequestResult::kExtraTextLength);
            break;
        }
    }
    ShowMessage(owner, "SERVER_MESSAGE", "s", {message});
}

}  // namespace vorla
