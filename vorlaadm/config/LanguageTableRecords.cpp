#include "vorlaadm/config/LanguageTableRecords.h"

#include <cctype>
#include <optional>
#include <cstdlib>
#include <span>
#include <variant>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"

namespace vorla::admin {

namespace {

enum class Field {
    Fixed,   // `width` bytes from `start`, kept as read; padded with blanks when written
    Rest,    // from `start` to the end of the line
    Char,    // one byte; a blank when the line does not reach it
    Number,  // decimal digits (leading blanks allowed), zero-filled when written; -1 absent
};

template <class S>
struct Column {
    std::variant<std::string S::*, char S::*, int S::*> member;
    std::size_t start = 0;
    std::size_t width = 0;
    Field kind = Field::Fixed;
};

template <class S>
constexpr Column<S> Fixed(std::string S::*m, std::size_t start, std::size_t width) {
    return {m, start, width, Field::Fixed};
}
template <class S>
constexpr Column<S> Rest(std::string S::*m, std::size_t start) {
    return {m, start, 0, Field::Rest};
}
template <class S>
constexpr Column<S> Char(char S::*m, std::size_t start) {
    return {m, start, 1, Field::Char};
}
template <class S>
constexpr Column<S> Number(int S::*m, std::size_t start, std::size_t width) {
    return {m, start, width, Field::Number};
}

// The layouts, in column order; the first column is the record's key.
const Column<ErrorTableEntry> kErrorLayout[] = {
    Fixed(&ErrorTableEntry::key, 0, 40),    Fixed(&ErrorTableEntry::number, 41, 3),
    Fixed(&ErrorTableEntry::flag, 44, 1),   Fixed(&ErrorTableEntry::title, 45, 20),
    Rest(&ErrorTableEntry::text, 66),
};
const Column<TextTableEntry> kTextLayout[] = {
    Fixed(&TextTableEntry::key, 0, 40),
    Fixed(&TextTableEntry::flag, 40, 1),
    Rest(&TextTableEntry::text, 41),
};
const Column<MessageTableEntry> kMessageLayout[] = {
    Fixed(&MessageTableEntry::key, 0, 30),     Fixed(&MessageTableEntry::flag, 30, 1),
    Fixed(&MessageTableEntry::title, 31, 20),  Fixed(&MessageTableEntry::buttons, 52, 3),
    Fixed(&MessageTableEntry::defaultButton, 56, 1), Char(&MessageTableEntry::icon, 58),
    Rest(&MessageTableEntry::text, 60),
};
const Column<MonthTableEntry> kMonthLayout[] = {
    Fixed(&MonthTableEntry::number, 0, 2),
    Fixed(&MonthTableEntry::flag, 2, 1),
    Fixed(&MonthTableEntry::abbreviation, 3, 3),
    Rest(&MonthTableEntry::text, 7),
};
const Column<TabColEntry> kTabColLayout[] = {
    Fixed(&TabColEntry::key, 0, 20),
    Fixed(&TabColEntry::flag, 20, 1),
    Char(&TabColEntry::character, 21),
    Fixed(&TabColEntry::title, 23, 20),
    Number(&TabColEntry::firstNumber, 44, 2),
    Number(&TabColEntry::secondNumber, 47, 3),
    Fixed(&TabColEntry::twoCharacterCode, 51, 2),
    Fixed(&TabColEntry::threeCharacterCode, 54, 3),
    Rest(&TabColEntry::text, 62),
};

int ReadNumber(std::string_view digits) {
    std::size_t i = 0;
    while (i < digits.size() && digits[i] == ' ')
        ++i;
    int value = 0;
    std::size_t n = 0;
    for (; i + n < digits.size() && std::isdigit(static_cast<unsigned char>(digits[i + n])); ++n)
        value = value * 10 + (digits[i + n] - '0');
    return n == 0 ? -1 : value;
}

template <class S>
S ParseRecord(std::span<const Column<S>> layout, const std::string& line) {
    S entry;
    for (const Column<S>& c : layout) {
        const bool reached = c.start == 0 ? true : line.size() > c.start;
        std::string_view part;
        if (reached && c.start <= line.size())
            part = std::string_view(line).substr(c.start, c.kind == Field::Rest ? std::string_view::npos : c.width);
        std::visit(
            [&](auto m) {
                using M = std::remove_cvref_t<decltype(entry.*m)>;
                if constexpr (std::is_same_v<M, std::string>)
                    entry.*m = DecodeTableText(part);
                else if constexpr (std::is_same_v<M, char>)
                    entry.*m = part.empty() ? ' ' : part.front();
                else
                    entry.*m = part.empty() ? -1 : ReadNumber(part);
            },
            c.member);
    }
    entry.image = line;
    entry.read = true;
    return entry;
}

template <class S>
void ParseRecords(std::span<const Column<S>> layout, std::string_view bytes, std::vector<S>& out,
                  std::string& lineEnd, std::vector<TableFileLine>& leading) {
    AdminTableFile file;
    file.Parse(bytes);
    lineEnd = file.LineEnd();
    if (out.empty())
        leading = file.Leading();
    for (TableFileLine& line : file.Lines()) {
        if (IsTableComment(line.bytes)) {
            // Only lines after the first record get here, so one stands before it.
            out.back().following.push_back(std::move(line));
            continue;
        }
        S entry = ParseRecord(layout, line.bytes);
        entry.end = line.end;
        out.push_back(std::move(entry));
    }
}

struct Refusal {
    std::string key;
    std::string why;
};

template <class S>
bool BuildRecord(std::span<const Column<S>> layout, const S& entry, std::string& line, Refusal& refusal) {
    line.clear();
    for (const Column<S>& c : layout) {
        if (line.size() < c.start)
            line.append(c.start - line.size(), ' ');
        std::string bytes;
        const char* why = nullptr;
        std::visit(
            [&](auto m) {
                using M = std::remove_cvref_t<decltype(entry.*m)>;
                if constexpr (std::is_same_v<M, std::string>) {
                    if (HoldsLineBreak(entry.*m))
                        why = "IDE_FIELD_LINE_BREAK";
                    else if (!EncodeTableText(entry.*m, bytes))
                        why = "IDE_FIELD_NOT_IN_CODE_PAGE";
                } else if constexpr (std::is_same_v<M, char>) {
                    const char ch = entry.*m;
                    if (ch == '\r' || ch == '\n')
                        why = "IDE_FIELD_LINE_BREAK";
                    bytes.assign(1, ch == '\0' ? ' ' : ch);
                } else {
                    const int value = entry.*m;
                    if (value < 0) {
                        bytes.assign(c.width, ' ');  // an absent number stays absent
                    } else {
                        bytes = std::to_string(value);
                        if (bytes.size() < c.width)
                            bytes.insert(0, c.width - bytes.size(), '0');
                    }
                }
            },
            c.member);
        if (why == nullptr && c.kind != Field::Rest && bytes.size() > c.width)
            why = "IDE_FIELD_TOO_LONG";
        if (why != nullptr) {
            const auto* key = std::get_if<std::string S::*>(&layout.front().member);
            refusal.key = key != nullptr ? entry.**key : std::string();
            while (!refusal.key.empty() && refusal.key.back() == ' ')
                refusal.key.pop_back();
            refusal.why = why;
            return false;
        }
        line += bytes;
        if (c.kind != Field::Rest && bytes.size() < c.width)
            line.append(c.width - bytes.size(), ' ');
    }
    return true;
}

template <class S>
bool BuildLines(std::span<const Column<S>> layout, const std::vector<S>& entries, std::vector<TableFileLine>& lines,
                Refusal& refusal) {
    lines.clear();
    for (const S& entry : entries) {
        TableFileLine line;
        line.read = entry.read;
        line.end = entry.end;
        if (entry.read && !entry.edited) {
            line.bytes = entry.image;
        } else if (!BuildRecord(layout, entry, line.bytes, refusal)) {
            return false;
        }
        lines.push_back(std::move(line));
        lines.insert(lines.end(), entry.following.begin(), entry.following.end());
    }
    return true;
}

template <class F>
auto WithKind(TableKind kind, LanguageTableSet& set, F&& f) {
    switch (kind) {
        case TableKind::Error: return f(std::span<const Column<ErrorTableEntry>>(kErrorLayout), set.error);
        case TableKind::Message: return f(std::span<const Column<MessageTableEntry>>(kMessageLayout), set.message);
        case TableKind::Month: return f(std::span<const Column<MonthTableEntry>>(kMonthLayout), set.month);
        case TableKind::TabCol: return f(std::span<const Column<TabColEntry>>(kTabColLayout), set.tabCol);
        default: return f(std::span<const Column<TextTableEntry>>(kTextLayout), *set.TextEntries(kind));
    }
}

}  // namespace

const char* TableFileName(TableKind kind) {
    static const char* const kNames[] = {"Error.dat",   "Hint.dat",    "Menu.dat",   "Message.dat", "Month.dat",
                                         "StatusBr.dat", "Tab_col.dat", "Window.dat", "Accel.dat",   "Toolbar.dat"};
    return kNames[static_cast<int>(kind)];
}

const char* TableHeaderName(TableKind kind) {
    static const char* const kNames[] = {"Error.hdr",   "Hint.hdr",    "Menu.hdr",   "Message.hdr", "Month.hdr",
                                         "StatusBr.hdr", "Tab_col.hdr", "Window.hdr", "Accel.hdr",   "Toolbar.hdr"};
    return kNames[static_cast<int>(kind)];
}

std::vector<TextTableEntry>* LanguageTableSet::TextEntries(TableKind kind) {
    switch (kind) {
        case TableKind::Hint: return &hint;
        case TableKind::Menu: return &menu;
        case TableKind::StatusBr: return &statusBar;
        case TableKind::Window: return &window;
        case TableKind::Accel: return &accel;
        case TableKind::Toolbar: return &toolbar;
        default: return nullptr;
    }
}

void ParseLanguageTable(TableKind kind, std::string_view bytes, LanguageTableSet& set) {
    std::string& end = set.lineEnds[static_cast<std::size_t>(kind)];
    std::vector<TableFileLine>& leading = set.leading[static_cast<std::size_t>(kind)];
    WithKind(kind, set, [&](auto layout, auto& entries) { ParseRecords(layout, bytes, entries, end, leading); });
}

int ReadLanguageTable(TableKind kind, const std::string& path, LanguageTableSet& set) {
    const std::optional<std::string> bytes = path.empty() ? std::nullopt : vorla::platform::ReadFile(path);
    if (!bytes)
        return 0;
    ParseLanguageTable(kind, *bytes, set);
    return 1;
}

bool BuildLanguageTableLines(TableKind kind, const LanguageTableSet& set, std::vector<TableFileLine>& lines,
                             std::string& refusedKey, std::string& whyKey) {
    Refusal refusal;
    auto& mutableSet = const_cast<LanguageTableSet&>(set);  // only read below
    const bool built =
        WithKind(kind, mutableSet, [&](auto layout, const auto& entries) { return BuildLines(layout, entries, lines, refusal); });
    refusedKey = refusal.key;
    whyKey = refusal.why;
    if (built) {
        const std::vector<TableFileLine>& leading = set.leading[static_cast<std::size_t>(kind)];
        lines.insert(lines.begin(), leading.begin(), leading.end());
    }
    return built;
}

bool WriteLanguageTable(TableKind kind, const LanguageTableSet& set, const std::string& path,
                        const vorla::win::Window* parent) {
    std::vector<TableFileLine> lines;
    std::string key;
    std::string why;
    if (!BuildLanguageTableLines(kind, set, lines, key, why)) {
        vorla::ShowMessage(parent, why, "s", {key});
        return false;
    }
    std::string templatePath;
    MakeCommonPath(templatePath, {"Hdr", TableHeaderName(kind)});
    AdminTableFile file;
    file.SetLineEnd(set.lineEnds[static_cast<std::size_t>(kind)]);
    return file.Save(path, templatePath, lines, parent);
}

#define VORLA_ADMIN_READER(name, kind)                                                           \
    int name(const std::string& path, LanguageTableSet& set, const vorla::win::Window*) {         \
        return ReadLanguageTable(TableKind::kind, path, set);                                     \
    }
VORLA_ADMIN_READER(ReadErrorTable, Error)
VORLA_ADMIN_READER(ReadHintTable, Hint)
VORLA_ADMIN_READER(ReadMenuTable, Menu)
VORLA_ADMIN_READER(ReadMessageTable, Message)
VORLA_ADMIN_READER(ReadMonthTable, Month)
VORLA_ADMIN_READER(ReadStatusBarTable, StatusBr)
VORLA_ADMIN_READER(ReadTabColTable, TabCol)
VORLA_ADMIN_READER(ReadWindowTable, Window)
VORLA_ADMIN_READER(ReadAccelTable, Accel)
VORLA_ADMIN_READER(ReadToolbarTable, Toolbar)
#undef VORLA_ADMIN_READER

#define VORLA_ADMIN_WRITER(name, kind)                                                                   \
    void name(const std::string& path, const LanguageTableSet& set, const vorla::win::Window* owner) {   \
        WriteLanguageTable(TableKind::kind, set, path, owner);                                            \
    }
VORLA_ADMIN_WRITER(WriteErrorTable, Error)
VORLA_ADMIN_WRITER(WriteHintTable, Hint)
VORLA_ADMIN_WRITER(WriteMenuTable, Menu)
VORLA_ADMIN_WRITER(WriteMessageTable, Message)
VORLA_ADMIN_WRITER(WriteMonthTable, Month)
VORLA_ADMIN_WRITER(WriteStatusBarTable, StatusBr)
VORLA_ADMIN_WRITER(WriteTabColTable, TabCol)
VORLA_ADMIN_WRITER(WriteWindowTable, Window)
VORLA_ADMIN_WRITER(WriteAccelTable, Accel)
VORLA_ADMIN_WRITER(WriteToolbarTable, Toolbar)
#undef VORLA_ADMIN_WRITER

}  // namespace vorla::admin
