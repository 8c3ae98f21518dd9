/*
 * Loads the font and spacer tables from two fixed-column text files and turns a font name, text
 * kind and value into a font, which a selector then puts into a drawing context together with pens
 * and brushes. Lookups take the first entry that fits, so the order of the lines in the files
 * decides between overlapping ones. One table pointer is shared by the whole program, and without
 * a table the font is Courier 16. The selector works in levels: PushState opens one, the first
 * selection of each kind keeps what it replaced, and RestoreDC puts that back and closes the
 * level.
 */
#include "forms/FontTable.h"

#include <cstdlib>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "forms/fields/FieldUtils.h"
#include "platform/fs/Files.h"

namespace {

FontTable* g_fontTable = nullptr;

std::string TrimRight(std::string_view s) {
    size_t end = s.size();
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r' || s[end - 1] == '\n')) {
        --end;
    }
    return std::string(s.substr(0, end));
}

// Hexadecimal digits of a field; 0 for anything that is not a number.
long HexField(std::string_view field) {
    // The digits must start at the field's first column: "001F " gives 31, but a leading blank
    // gives 0. Reading stops at the first other character, so "12G" gives 18.
    std::string text = "0x" + TrimRight(field);
    return std::strtol(text.c_str(), nullptr, 16);
}

// A line as the fixed-size read buffer would give it: at most `limit` - 1 bytes.
std::string_view ClipLine(std::string_view line, size_t limit) {
    return line.size() >= limit ? line.substr(0, limit - 1) : line;
}

// A data line of a fixed-column file, clipped and trimmed, then padded with blanks to
// `width` so every column can be read; none for a comment ("!") or a line shorter than
// `shortest`.
std::optional<std::string> ColumnLine(std::string_view raw, size_t limit, size_t shortest, size_t width) {
    // Trimmed before the length is tested, so trailing blanks do not help a short line to pass.
    std::string line = TrimRight(ClipLine(raw, limit));
    if (line.size() < shortest || line[0] == '!') {
        return std::nullopt;
    }
    // The padding lets the callers cut out columns without a range check; substr throws when it
    // starts beyond the end.
    line.resize(std::max(line.size(), width), ' ');
    return line;
}

struct CharsetName {
    const char* name;
    int value;
};
constexpr CharsetName kCharsets[] = {
    {"ANSI_CHARSET", 0},        {"DEFAULT_CHARSET", 1},     {"SYMBOL_CHARSET", 2},
    {"SHIFTJIS_CHARSET", 128},  {"HANGEUL_CHARSET", 129},   {"JOHAB_CHARSET", 130},
    {"GB2312_CHARSET", 134},    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},   {"HEBREW_CHARSET", 177},    {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},    {"RUSSIAN_CHARSET", 204},   {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},       {"MAC_CHARSET", 77},
};

}  // namespace

FontTable* GetFontTable() { return g_fontTable; }
void SetFontTable(FontTable* table) { g_fontTable = table; }

// The name must match exactly, case included; an unknown or blank one gives 1, the default
// character set.
int FontTable::CharsetFromName(std::string_view name) {
    for (const auto& c : kCharsets) {
        if (name == c.name) {
            return c.value;
        }
    }
    return 1;
}

std::optional<FontEntry> FontTable::ParseFontLine(std::string_view raw) {
    // The shortest line, 72, ends just after the height, so the character set may be missing: its
    // columns are then blanks and the default set is used.
    std::optional<std::string> padded = ColumnLine(raw, 351, 72, 94);
    if (!padded) {
        return std::nullopt;
    }
    // Columns, counted from 0: key 0-19, low and high value in hexadecimal at 21-25 and 27-31,
    // face 33-62, the bold, italic and underline flags at 64, 66 and 68 (a capital Y sets them),
    // decimal height 70-71, character set 73-92.
    const std::string& line = *padded;
    FontEntry e;
    e.key = TrimRight(std::string_view(line).substr(0, 20));
    e.low = static_cast<int>(HexField(std::string_view(line).substr(21, 5)));
    e.high = static_cast<int>(HexField(std::string_view(line).substr(27, 5)));
    e.face = TrimRight(std::string_view(line).substr(33, 30));
    e.bold = line[64] == 'Y';
    e.italic = line[66] == 'Y';
    e.underline = line[68] == 'Y';
    e.height = std::atoi(TrimRight(std::string_view(line).substr(70, 2)).c_str());
    e.charset = CharsetFromName(TrimRight(std::string_view(line).substr(73, 20)));
    return e;
}

std::optional<SpacerRange> FontTable::ParseSpacerLine(std::string_view raw) {
    std::optional<std::string> padded = ColumnLine(raw, 201, 14, 15);
    if (!padded) {
        return std::nullopt;
    }
    // Three hexadecimal codes of four digits, one column apart: "0020 0600 06FF" gives spacer 0x20
    // for the codes 0x600 to 0x6FF. A line needs 14 characters, so the third field cannot be cut
    // short.
    const std::string& line = *padded;
    SpacerRange r;
    r.spacer = static_cast<unsigned>(HexField(std::string_view(line).substr(0, 4)));
    r.first = static_cast<unsigned>(HexField(std::string_view(line).substr(5, 4)));
    r.last = static_cast<unsigned>(HexField(std::string_view(line).substr(10, 4)));
    return r;
}

FontTable::FontTable(int installationFlag) : installationFlag_(installationFlag) { ReadFiles(); }

FontTable::~FontTable() = default;

// Works once: with the flag already set, by the constructor or an earlier call, the table stays as
// it is. A reload replaces the entries, so an index from FindIndex does not carry over.
void FontTable::ReloadFromInstallation() {
    if (installationFlag_ != 0) {
        return;
    }
    installationFlag_ = 1;
    entries_.clear();
    spacers_.clear();
    ReadFiles();
}

std::string FontTable::FilePath(const char* name) const {
    std::string path;
    if (installationFlag_ != 0) {
        // The installation's own copy, beside the programs.
        if (GetInstallRoot().empty()) {
            // An empty path makes ReadFiles skip the file, which leaves that part of the table
            // empty.
            return {};
        }
        return vorla::platform::ResolvePath(GetInstallRoot() + "/Vorlacom/tab/" + name);
    }
    // The profile's copy, made from the installation's on first use.
    if (!MakeProfileCommonPath(path, {"tab", name}) || path.empty()) {
        // Without a profile path the common file is read directly.
        MakeCommonPath(path, {"tab", name});
        return path;
    }
    // An existing profile copy is left alone, so later changes to the installation's file do not
    // reach it. The path is returned even when there was nothing to copy.
    if (!vorla::platform::FileExists(path)) {
        std::string source;
        if (MakeCommonPath(source, {"tab", name}) && vorla::platform::FileExists(source)) {
            CopyFileBinary(source.c_str(), path.c_str());
        }
    }
    return path;
}

void FontTable::ReadFiles() {
    std::string fontPath = FilePath("font.ini");
    if (!fontPath.empty()) {
        if (auto lines = vorla::platform::ReadTextLines(fontPath)) {
            for (const auto& line : *lines) {
                if (entries_.size() >= static_cast<size_t>(kMaxEntries)) {
                    break;  // the file format's limit
                }
                if (auto e = ParseFontLine(line)) {
                    entries_.push_back(std::make_unique<FontEntry>(std::move(*e)));
                }
            }
        }
    }
    spacers_.clear();
    std::string spacerPath = FilePath("spacer.ini");
    if (!spacerPath.empty()) {
        if (auto lines = vorla::platform::ReadTextLines(spacerPath)) {
            for (const auto& line : *lines) {
                if (auto r = ParseSpacerLine(line)) {
                    spacers_.push_back(*r);
                }
            }
        }
    }
}

namespace {
// A "#" in the entry's key stands for any one character, and the lengths must agree: "A#C" fits
// "ABC" but not "AC". In the looked-up name it has no such meaning.
bool KeyMatches(std::string_view entryKey, std::string_view lookup) {
    if (entryKey.size() != lookup.size()) {
        return false;
    }
    for (size_t i = 0; i < entryKey.size(); ++i) {
        if (entryKey[i] != '#' && entryKey[i] != lookup[i]) {
            return false;
        }
    }
    return true;
}
}  // namespace

int FontTable::FindIndex(FontDescription& out, std::string_view fontName, std::string_view textKind,
                         int value) const {
    // The two parts are joined without a separator, "Body" and "Title" giving "BodyTitle". The
    // entries' keys were trimmed and this one is not, so a trailing blank here prevents a match.
    std::string key = std::string(fontName) + std::string(textKind);
    if (key.size() > 99) {
        key.resize(99);
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        const FontEntry& e = *entries_[i];
        // Both ends of the value range belong to it. When nothing fits, `out` is left untouched
        // and the result is -1.
        if (KeyMatches(e.key, key) && e.low <= value && value <= e.high) {
            out.face = e.face;
            out.bold = e.bold;
            out.italic = e.italic;
            out.underline = e.underline;
            out.height = e.height;
            out.charset = e.charset;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void FontTable::Find(FontDescription& out, std::string_view fontName, std::string_view textKind, int value,
                     float scale) const {
    if (FindIndex(out, fontName, textKind, value) < 0) {
        out = FontDescription{"Courier", false, false, false, 16, 1};
    }
    // The scale applies to the fallback font too, and the result is cut to a whole number: height
    // 15 at 0.5 gives 7. A scale of 0 or less keeps the height.
    if (scale > 0) {
        out.height = static_cast<int>(static_cast<float>(out.height) * scale);
    }
}

void FontTable::FindSpacer(SpacerRange& out, unsigned code) const {
    for (const auto& r : spacers_) {
        if (r.first <= code && code <= r.last) {
            out = r;
            return;
        }
    }
    // A code outside all ranges gets a default-constructed range, so nothing from the caller's
    // earlier lookup remains.
    out = SpacerRange{};
}

vorla::win::Font FontFromDescription(const FontDescription& d) {
    vorla::win::Font f;
    f.face = d.face;
    f.height = d.height;
    f.weight = d.bold ? 700 : 400;
    f.italic = d.italic;
    f.underline = d.underline;
    f.strikeOut = false;
    return f;
}

vorla::win::Font MakeWindowFont(std::string_view fontName) {
    FontDescription d{"Courier", false, false, false, 16, 1};
    if (const FontTable* table = GetFontTable()) {
        // With an empty text kind and the value 0, an entry fits when its key matches the font
        // name alone and its range includes 0.
        table->Find(d, fontName, "", 0, 0);
    }
    return FontFromDescription(d);
}

// --- FontSelector ------------------------------------------------------------------------

FontSelector::FontSelector(int reloadFlag) {
    // The reload acts on the shared table, so it changes the fonts for its other users as well.
    if (reloadFlag != 0 && GetFontTable() != nullptr) {
        GetFontTable()->ReloadFromInstallation();
    }
}

// level_ counts the open levels, so the innermost one sits at level_ - 1; null means that no level
// is open.
FontSelector::LevelState* FontSelector::Current() {
    if (level_ <= 0) {
        return nullptr;
    }
    return &levels_[static_cast<size_t>(level_ - 1)];
}

// Nothing is read from the context here; the old font, pen and brush are picked up when they are
// first replaced. After a false no level was opened, and a matching RestoreDC would close the
// outer one.
bool FontSelector::PushState(vorla::win::DrawContext&) {
    if (level_ >= kMaxLevels) {
        return false;
    }
    levels_[static_cast<size_t>(level_)] = LevelState{};
    ++level_;
    return true;
}

int FontSelector::SelectFont(vorla::win::DrawContext& dc, std::string_view fontName, std::string_view textKind,
                             int value, float scale) {
    LevelState* s = Current();
    if (s == nullptr) {
        return 0;  // drawing outside a level would lose the context's own font
    }
    FontDescription d;
    if (const FontTable* table = GetFontTable()) {
        table->Find(d, fontName, textKind, value, scale);
    } else {
        d = FontDescription{"Courier", false, false, false, 16, 1};
        if (scale > 0) {
            d.height = static_cast<int>(16 * scale);
        }
    }
    if (s->font && lastCreated_ && *lastCreated_ == d) {
        return 0;
    }
    lastCreated_ = d;
    ++fontsCreated_;
    vorla::win::Font font = FontFromDescription(d);
    vorla::win::Font previous = dc.SelectFont(font);
    // Just the first font of a level replaces one from outside it; saving a later one would make
    // RestoreDC bring back a font of the level itself. The pen and the brush follow the same rule.
    if (s->fontPending) {
        s->fontPending = false;
        s->savedFont = previous;
    }
    s->font = font;
    return 0;
}

void FontSelector::SetPen(vorla::win::DrawContext& dc, int style, int width, vorla::win::Color color) {
    LevelState* s = Current();
    if (s == nullptr) {
        return;
    }
    vorla::win::Pen pen;
    pen.color = color;
    pen.width = width;
    // The pen styles the callers pass: 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
    // 5 none; anything else (0 solid, 6 inside frame) draws solid.
    switch (style) {
        case 1: pen.dash = vorla::win::PenDash::Dash; break;
        case 2: pen.dash = vorla::win::PenDash::Dot; break;
        case 3: pen.dash = vorla::win::PenDash::DashDot; break;
        case 4: pen.dash = vorla::win::PenDash::DashDotDot; break;
        default: break;
    }
    pen.none = style == 5;
    vorla::win::Pen previous = dc.SelectPen(pen);
    if (s->penPending) {
        s->penPending = false;
        s->savedPen = previous;
    }
    s->pen = pen;
}

void FontSelector::SetBrush(vorla::win::DrawContext& dc, vorla::win::Color color) {
    LevelState* s = Current();
    if (s == nullptr) {
        return;
    }
    vorla::win::Brush brush;
    brush.color = color;
    vorla::win::Brush previous = dc.SelectBrush(brush);
    if (s->brushPending) {
        s->brushPending = false;
        s->savedBrush = previous;
    }
    s->brush = brush;
}

void FontSelector::RestoreDC(vorla::win::DrawContext& dc) {
    LevelState* s = Current();
    if (s == nullptr) {
        return;
    }
    // What the level did not change has no saved value and is left alone.
    if (s->savedFont) {
        dc.SelectFont(*s->savedFont);
    }
    if (s->savedPen) {
        dc.SelectPen(*s->savedPen);
    }
    if (s->savedBrush) {
        dc.SelectBrush(*s->savedBrush);
    }
    *s = LevelState{};
    // The slot is cleared before the level closes, so no saved value is left in it.
    --level_;
}
