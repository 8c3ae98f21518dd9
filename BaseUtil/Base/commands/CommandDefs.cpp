/*
 * Keeps the program's commands with their menu texts, shortcuts, hints and tool bar places, read
 * from four definition tables and written back by Save. Load walks a menu, or a fixed list when
 * there is none, and AddEntry looks up each name; CompleteLayout then fills the holes between the
 * placed buttons. The bar (positions_) and the list of buttons on offer (available_) hold indexes
 * into entries_, so the order of the entries must not change once they are loaded. TranslateMenu,
 * ApplyAccelerators and BuildToolBar carry the result into menus, the shortcut table and the bars,
 * and the editing methods change only memory until Save.
 */
#include "commands/CommandDefs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/ColumnSets.h"
#include "forms/fields/TextConversions.h"
#include "platform/fs/Files.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Frames.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Window.h"
#include "commands/AccelTable.h"

namespace {

CommandDefs* g_commandDefs = nullptr;

// Save takes the key of an old line from its first 40 characters, and TableLine starts the text at
// offset 41, so a padded line has at least one blank between them. EXIT is followed by 41 - 4 = 37
// blanks.
constexpr size_t kKeyColumns = 40;
constexpr size_t kTextColumn = 41;  // 0-based: the text starts in column 42
constexpr size_t kMaxMenuCaption = 255;

// A carriage return is not a blank here, which is why SplitLines removes it itself.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string TrimRight(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(0, end));
}

std::string TrimBoth(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    return TrimRight(text.substr(begin));
}

// Lines split at line feeds, a carriage return before one removed; the text
// after the last line feed is a last (possibly empty) line.
std::vector<std::string> SplitLines(std::string_view bytes) {
    // The bytes "a\r\nb\n" give three lines: a, b and an empty one. Save skips empty lines, so the
    // last does no harm there.
    std::vector<std::string> lines;
    size_t pos = 0;
    for (;;) {
        const size_t end = bytes.find('\n', pos);
        std::string_view line =
            bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        pos = end + 1;
    }
    return lines;
}

// A tab in a text goes back to the file as backslash-t, the one escape the tables know.
std::string EscapeTabs(std::string_view text) {
    // The reverse of ExpandTabEscapes, which ReadEntry applies to the texts it finds; without it a
    // tab would be written raw into the table.
    std::string out;
    for (char c : text) {
        if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out;
}

std::string TableLine(std::string_view name, std::string_view text) {
    std::string line(name);
    if (line.size() < kTextColumn)
        line.resize(kTextColumn, ' ');
    line += text;
    line += '\n';
    return line;
}

// Only A to Z are folded, by adding 32; every other character, accented letters included, must
// match exactly.
char16_t FoldAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

}  // namespace

// The empty name for an unknown kind is what makes Save refuse it.
std::string DefinitionTableName(int kind) {
    switch (kind) {
        case kDefinitionMenu:
            return "menu.dat";
        case kDefinitionAccel:
            return "accel.dat";
        case kDefinitionToolbar:
            return "toolbar.dat";
        case kDefinitionHint:
            return "hint.dat";
        default:
            return {};
    }
}

std::string DefinitionHeaderName(int kind) {
    std::string name = DefinitionTableName(kind);
    // Swaps the three letters of the extension, so menu.dat becomes menu.hdr; a table name must
    // therefore end in a three-letter extension.
    if (!name.empty())
        name.replace(name.size() - 3, 3, "hdr");
    return name;
}

std::string ExpandTabEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a backslash directly followed by t is an escape. Any other backslash, also one at
        // the very end, is kept as it stands.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 't') {
            out += '\t';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The text table's language comes first, then the language list's, then eng. Lower case matters
// because Save uses the code as a folder name.
std::string CurrentLanguageCode() {
    std::string code = "eng";
    if (const vorla::TextTable* table = vorla::GetTextTable(); table && !table->Language().empty()) {
        code = table->Language();
    } else if (const LanguageList* list = GetLanguageList(); list && !list->GetCurrentCode().empty()) {
        code = list->GetCurrentCode();
    }
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

TableLookup TextTableDefinitions::GetText(std::string_view key, std::string_view fileName, bool common) {
    vorla::TextTable* table = vorla::GetTextTable();
    if (!table)
        return {vorla::kTextFileMissing, "Unable to open file: " + std::string(fileName)};
    // ReadEntry takes status 1 alone as found. With any other status the text is a diagnostic,
    // which a hint lookup still passes on.
    int status = vorla::kTextFileMissing;
    const std::string& text = table->GetText(key, fileName, &status, common ? 1 : 0);
    return {status, text};
}

std::string TextTableDefinitions::GetControlText(std::string_view dialog, std::string_view control,
                                                 std::string_view attribute) {
    vorla::TextTable* table = vorla::GetTextTable();
    // An empty title makes AddEntry fall back to the menu table.
    if (!table)
        return {};
    return table->GetControlText(dialog, control, attribute, "");
}

CommandDefs* GetCommandDefs() {
    return g_commandDefs;
}
void SetCommandDefs(CommandDefs* defs) {
    g_commandDefs = defs;
}

// An empty result stands for an id of zero or less, a path that cannot be made, or a file that
// does not exist; AddButtonImage treats them all as a failed load.
std::string DefinitionBarImagePath(int resourceId) {
    std::string path;
    if (resourceId <= 0 || !MakeCommonPath(path, {"Bmp", "ToolBar", std::to_string(resourceId) + ".png"}) ||
        !vorla::platform::FileExists(path))
        return {};
    return path;
}

// The language is taken once, here, and names the folder Save writes to, so an object made under
// one language keeps saving to that language's tables.
CommandDefs::CommandDefs(std::unique_ptr<DefinitionTables> tables, CommandDefsHooks hooks)
    : tables_(std::move(tables)), hooks_(std::move(hooks)), language_(CurrentLanguageCode()) {
    if (!tables_)
        tables_ = std::make_unique<TextTableDefinitions>();
    // -1 marks a slot no button has claimed. CompleteLayout turns those within the bar's length
    // into separators, and slots past positionCount_ stay -1.
    positions_.fill(-1);
    ReadBitmapType();
}

CommandDefs::~CommandDefs() {
    // Only the registered object withdraws itself, so a successor registered before this one is
    // destroyed stays in place.
    if (g_commandDefs == this)
        g_commandDefs = nullptr;
}

void CommandDefs::Report(std::string_view key, std::string_view argument) const {
    if (hooks_.showMessage) {
        hooks_.showMessage(key, argument);
    } else {
        // The application's main window owns the box (none while there is none).
        vorla::ShowMessage(vorla::win::MainWindow(), key, "s", {vorla::MessageArg(argument)});
    }
}

// Entries are appended, so several menus can be loaded one after another into the same object. The
// layout is completed even when the entry list filled up midway; the result tells of the entries
// alone.
bool CommandDefs::Load(const vorla::win::Menu* menu) {
    const bool added = menu ? AddMenuEntries(*menu) : AddSwitchEntries();
    if (!hooks_.mainToolBarsMode)
        CompleteLayout();
    return added;
}

// The bar is as long as the larger of BUTTON_COUNT and the highest used slot plus one. With a
// count of 8 and buttons in slots 0 and 5, slots 1 to 4, 6 and 7 become separators; without a
// count ReadEntry gives -1 and the bar ends after slot 5. Separators set by an earlier load count
// as used, yet a later load may still put a button over one.
void CommandDefs::CompleteLayout() {
    const std::optional<std::string> text = ReadEntry(kDefinitionToolbar, std::string_view("BUTTON_COUNT"));
    const long count = text ? std::strtol(text->c_str(), nullptr, 10) : -1;
    int last = -1;
    for (int p = 0; p < kMaxPositions; ++p) {
        if (positions_[p] != -1)
            last = p;
    }
    // A count beyond the slots is held to them.
    const long inUse = std::clamp<long>(std::max<long>(count, last + 1), 0, kMaxPositions);
    positionCount_ = static_cast<int>(inUse);
    for (int p = 0; p < positionCount_; ++p) {
        if (positions_[p] == -1)
            positions_[p] = kSeparator;
    }
    // One separator more in the available list for every load (the frame loads four
    // menus, so four are offered), within the list's room.
    if (available_.size() < static_cast<size_t>(kMaxAvailable))
        available_.push_back(kSeparator);
}

// The captions of the menu passed in serve as command names, so it must not have been translated
// yet. A popup gets an entry of id 0 ahead of its own items, and the walk stops at the first entry
// that finds no room.
bool CommandDefs::AddMenuEntries(const vorla::win::Menu& menu) {
    for (int i = 0; i < menu.Count(); ++i) {
        const vorla::win::Menu::Item& item = *menu.At(i);
        const std::string name = CutUtf8(item.text, kMaxMenuCaption);
        if (item.popup) {
            if (!AddEntry(name, 0, {}))
                return false;
            if (!AddMenuEntries(*item.popup))
                return false;
        } else if ((item.flags & vorla::win::menuflag::Separator) == 0) {
            if (!AddEntry(name, item.id, {}))
                return false;
        }
    }
    return true;
}

// Used when there is no menu to walk. The title comes from the "Switch" control of each form and
// takes the place of the menu text; shortcut and hint are still looked up by name.
bool CommandDefs::AddSwitchEntries() {
    static constexpr struct {
        const char* name;
        int id;
        const char* form;
    } kSwitches[] = {
        {"CATALOG", 5002, "Catalog"},   {"CIRCULATION", 5003, "Circulation"},
        {"NORREL", 5004, "Norrel"},     {"ACQUISITION", 5000, "Acquisition"},
        {"VORLAADM", 5001, "Vorlaadm"}, {"EXIT", 5005, "Exit"},
    };
    for (const auto& s : kSwitches)
        AddEntry(s.name, s.id, tables_->GetControlText(s.form, "Switch", "Title"));
    return true;
}

bool CommandDefs::AddEntry(std::string_view name, int id, std::string_view title) {
    if (entries_.size() >= static_cast<size_t>(kMaxEntries))
        return false;
    // The entry's future index is taken now because the layout below records it before the entry
    // is appended. Nothing between here and the append may return early, or a slot would point to
    // an entry that does not exist.
    const int index = static_cast<int>(entries_.size());
    CommandEntry entry;
    entry.name = CutUtf8(std::string(name), kMaxName);
    entry.id = id;
    // An entry whose bitmap is 0 gets neither a place on the bar nor one in the available list.
    entry.bitmapId = hooks_.commandBitmap ? hooks_.commandBitmap(id) : (id == 32768 ? 20000 : 0);
    if (entry.bitmapId != 0 && !hooks_.mainToolBarsMode) {
        // Entry 12 with the table text 3 goes to positions_[3] as 12. A name without a line reads
        // as -1 and is offered among the available buttons. If two commands name the same slot,
        // the one loaded later holds it.
        const std::optional<std::string> position = ReadEntry(kDefinitionToolbar, entry.name);
        const long p = position ? std::strtol(position->c_str(), nullptr, 10) : -1;
        // A number past the slots cannot stand on the bar: the button is offered among
        // the available ones instead of being lost.
        if (p < 0 || p >= kMaxPositions) {
            if (available_.size() < static_cast<size_t>(kMaxAvailable))
                available_.push_back(index);
        } else {
            SetPosition(static_cast<int>(p), index);
        }
    }
    entry.menuText =
        !title.empty() ? std::string(title) : ReadEntry(kDefinitionMenu, entry.name).value_or(entry.name);
    // An absent shortcut is kept apart from an empty one: ApplyAccelerators and RestoreAccelTexts
    // pass over entries without one.
    entry.accelText = ReadEntry(kDefinitionAccel, entry.name);
    entry.hint = ReadEntry(kDefinitionHint, entry.name);
    entries_.push_back(std::move(entry));
    return true;
}

// A place past the current end lengthens the bar; the slots skipped on the way keep -1 until
// CompleteLayout.
void CommandDefs::SetPosition(int position, int entryIndex) {
    if (position < 0 || position >= kMaxPositions)
        return;
    positions_[position] = entryIndex;
    positionCount_ = std::max(positionCount_, position + 1);
}

// The program's own table is asked first, then the common one. When both fail, a menu text falls
// back to the name, a shortcut to nothing and a hint to the lookup's diagnostic. The range check
// needs the menu kind to be the lowest and the hint kind the highest.
std::optional<std::string> CommandDefs::ReadEntry(int kind, std::optional<std::string_view> key) {
    if (!key || kind < kDefinitionMenu || kind > kDefinitionHint)
        return std::nullopt;
    const std::string file = DefinitionTableName(kind);
    TableLookup found = tables_->GetText(*key, file, false);
    if (found.status == 1)
        return ExpandTabEscapes(found.text);
    // Places on the bar are never taken from the common table; -1 tells AddEntry that the command
    // has none.
    if (kind == kDefinitionToolbar)
        return std::string("-1");
    found = tables_->GetText(*key, file, true);
    if (found.status == 1)
        return ExpandTabEscapes(found.text);
    switch (kind) {
        case kDefinitionMenu:
            return std::string(*key);
        case kDefinitionAccel:
            return std::nullopt;  // an error text is no accelerator
        default:
            return found.text;
    }
}

// Needed because a hint's text alone does not show whether it came from a table or is the lookup's
// diagnostic.
bool CommandDefs::HasTableLine(int kind, std::string_view name) {
    const std::string file = DefinitionTableName(kind);
    return tables_->GetText(name, file, false).status == 1 || tables_->GetText(name, file, true).status == 1;
}

// Absent texts come back empty, and Save writes no line for an empty text.
std::string CommandDefs::EntryField(const CommandEntry& entry, int kind) const {
    switch (kind) {
        case kDefinitionMenu:
            return entry.menuText;
        case kDefinitionAccel:
            return entry.accelText.value_or("");
        case kDefinitionHint:
            return entry.hint.value_or("");
        default:
            return {};
    }
}

std::optional<std::string> CommandDefs::GetText(int kind, std::string_view name) {
    if (kind != kDefinitionMenu && kind != kDefinitionAccel && kind != kDefinitionHint)
        return std::nullopt;
    std::optional<std::string> text;
    // The loop runs to the end, so among entries of one name the last decides, unlike
    // GetCommandId, which takes the first.
    for (const CommandEntry& entry : entries_) {
        if (entry.name != name)
            continue;
        if (kind == kDefinitionMenu) {
            text = entry.menuText;
        } else {
            text = kind == kDefinitionAccel ? entry.accelText : entry.hint;
        }
    }
    // Reached for a name without an entry, and also when the entry's shortcut or hint is absent;
    // the table is then read again.
    if (!text)
        text = ReadEntry(kind, name);
    return text;
}

// Returns just what the entry holds, without turning to the tables as GetText does.
std::optional<std::string> CommandDefs::GetEntryText(int kind, int index) const {
    const CommandEntry* entry = EntryAt(index);
    if (!entry)
        return std::nullopt;
    switch (kind) {
        case kDefinitionMenu:
            return entry->menuText;
        case kDefinitionAccel:
            return entry->accelText;
        case kDefinitionHint:
            return entry->hint;
        default:
            return std::nullopt;
    }
}

void CommandDefs::SetEntryText(int kind, int index, std::optional<std::string_view> text) {
    if (index < 0 || index >= Count())
        return;
    CommandEntry& entry = entries_[index];
    // The text is copied before anything is assigned, so it may be a view into the very string
    // being replaced. An absent text clears a shortcut or hint to absent but a menu text to empty.
    std::optional<std::string> copy;
    if (text)
        copy = std::string(*text);
    switch (kind) {
        case kDefinitionMenu:
            entry.menuText = copy.value_or("");
            break;
        case kDefinitionAccel:
            entry.accelText = copy;
            break;
        case kDefinitionHint:
            entry.hint = copy;
            break;
        default:
            break;
    }
}

const CommandEntry* CommandDefs::EntryAt(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return &entries_[index];
}

// 0 means an unknown name or a popup, whose entry carries id 0.
int CommandDefs::GetCommandId(std::string_view name) const {
    for (const CommandEntry& entry : entries_) {
        if (entry.name == name)
            return entry.id;
    }
    return 0;
}

const CommandEntry* CommandDefs::FindEntryById(int id) const {
    for (const CommandEntry& entry : entries_) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

int CommandDefs::GetBitmapId(std::string_view name) const {
    for (const CommandEntry& entry : entries_) {
        if (entry.name == name)
            return entry.bitmapId;
    }
    return 0;
}

// Compares the whole text, ampersands included. A caption to which TranslateMenu has added a tab
// and shortcut no longer matches.
const CommandEntry* CommandDefs::FindEntryByMenuText(std::string_view text) const {
    for (const CommandEntry& entry : entries_) {
        if (entry.menuText == text)
            return &entry;
    }
    return nullptr;
}

std::string CommandDefs::GetHintByMenuText(std::string_view text) const {
    const CommandEntry* entry = FindEntryByMenuText(text);
    return entry ? entry->hint.value_or("") : std::string();
}

std::string CommandDefs::GetAccelTextById(int id) const {
    const CommandEntry* entry = FindEntryById(id);
    return entry ? entry->accelText.value_or("") : std::string();
}

// Walks the live menu and its template by the same indexes, so both must have the same shape. A
// menu text of &Open with the shortcut CTRL+[O] gives the caption &Open, a tab, then CTRL+O.
// Without a template the live captions must still be command names.
void CommandDefs::TranslateMenu(vorla::win::Menu& menu, const vorla::win::Menu* templateMenu) {
    for (int i = 0; i < menu.Count(); ++i) {
        vorla::win::Menu::Item& item = *menu.At(i);
        const vorla::win::Menu::Item* source = templateMenu ? templateMenu->At(i) : nullptr;
        // The live captions are translated already; the template keeps the command names.
        const std::string name = CutUtf8(source ? source->text : item.text, kMaxMenuCaption);
        if (item.popup)
            TranslateMenu(*item.popup, source ? source->popup.get() : nullptr);
        // A popup goes on to get its caption whatever its flags are.
        if (!item.popup && (item.flags & vorla::win::menuflag::Separator) != 0)
            continue;

        std::string caption = GetText(kDefinitionMenu, name).value_or(name);
        if (const std::optional<std::string> accelerator = GetText(kDefinitionAccel, name)) {
            std::string shown;
            AccelTable::DisplayText(*accelerator, shown);
            caption += '\t';
            caption += shown;
        }
        item.text = std::move(caption);
    }
}

// Adds without rebuilding and builds once at the end. Entries already in the table stay ahead of
// the new ones and so win for the same keystroke; what no longer fits is left out.
bool CommandDefs::ApplyAccelerators(AccelTable& table) {
    int added = 0;
    for (const CommandEntry& entry : entries_) {
        if (entry.accelText && table.Add(entry.id, *entry.accelText, false))
            ++added;
    }
    if (added > 0)
        table.Create();
    return true;
}

// Builds the new content in memory and replaces the table in one step at the end, so a failure on
// the way leaves the old file as it was. The tool bar table is written from the layout alone; the
// others are merged with their old lines.
bool CommandDefs::Save(int kind) {
    const std::string tableName = DefinitionTableName(kind);
    if (tableName.empty())
        return false;
    std::string tablePath;
    std::string headerPath;
    MakeProgramPath(tablePath, {"tab", language_, tableName});
    MakeCommonPath(headerPath, {"Hdr", DefinitionHeaderName(kind)});

    std::optional<std::string> old;
    if (kind != kDefinitionToolbar) {
        // The lines of other programs' commands come from the table being replaced.
        old = tablePath.empty() ? std::nullopt : vorla::platform::ReadFile(tablePath);
        if (!old) {
            Report("SaveDefCanNotOpenFile", tablePath);
            return false;
        }
    }
    std::string out;
    if (!vorla::TextTable::CopyHeaderTemplate(headerPath, out, nullptr, [this](const std::string& path) {
            Report("SaveDefCanNotOpenFile", path);
        })) {
        Report("SaveDefCanNotWriteFile", tablePath);
        return false;
    }

    if (kind == kDefinitionToolbar) {
        // Separators get no line. With buttons in slots 0 and 2 only those two numbers are
        // written, and the next load makes slot 1 a separator again because a used slot lies above
        // it.
        for (int p = 0; p < positionCount_; ++p) {
            const int index = positions_[p];
            if (index == kSeparator || index < 0 || index >= Count())
                continue;
            out += TableLine(entries_[index].name, std::to_string(p));
        }
    } else {
        // Accelerators belong to commands; menu texts and hints also to popups.
        std::set<std::string, std::less<>> owned;
        for (const CommandEntry& entry : entries_) {
            const bool mine = kind == kDefinitionAccel ? entry.id != 0 : !entry.name.empty();
            // The name is claimed before its text is judged, so a command whose text is now empty
            // or the default also loses its old line. Names not claimed, such as popups in the
            // shortcut table, keep theirs. Of entries sharing a name only the first is written.
            if (!mine || !owned.insert(entry.name).second)
                continue;
            const std::string text = EntryField(entry, kind);
            // A menu text equal to the name is what a missing line shows anyway.
            if (text.empty() || (kind == kDefinitionMenu && text == entry.name))
                continue;
            // A hint of no table line holds the lookup's diagnostic, which is no hint to keep.
            if (kind == kDefinitionHint && !HasTableLine(kind, entry.name) &&
                ReadEntry(kind, entry.name) == text)
                continue;
            out += TableLine(entry.name, EscapeTabs(text));
        }
        // Empty lines and those starting with an exclamation mark are not carried over; the head
        // of the new table comes from the template.
        for (const std::string& raw : SplitLines(*old)) {
            const std::string line = TrimBoth(raw);
            if (line.empty() || line[0] == '!')
                continue;
            const std::string key =
                TrimRight(std::string_view(line).substr(0, std::min(line.size(), kKeyColumns)));
            // The line is copied in its file form, so its tab escapes must not be escaped again.
            if (owned.count(key) == 0)
                out += line + "\n";
        }
    }

    if (tablePath.empty() || !ReplaceFileAtomically(tablePath, out)) {
        Report("SaveDefCanNotOpenFile", tablePath);
        return false;
    }
    return true;
}

// Each caption is paired with its index in entries_, because popups and the Temp command are
// passed over and a row number would not lead back to the entry.
int CommandDefs::FillCommandList(std::vector<std::pair<std::u16string, int>>& list) const {
    for (int i = 0; i < Count(); ++i) {
        const CommandEntry& entry = entries_[i];
        if (entry.id == 0)
            continue;
        std::u16string text = CStringFromUtf8(entry.menuText);
        std::erase(text, u'&');
        if (vorla::platform::EqualsNoCase(Utf8FromCString(text), "Temp"))
            continue;
        list.emplace_back(std::move(text), i);
    }
    return 1;
}

// Compares spelling, not meaning: Ctrl+[f] finds CTRL+[F], but SHIFT+CTRL+VK_F5 does not find
// CTRL+SHIFT+VK_F5. The sizes are compared first because std::equal reads as many characters from
// the second text as the first one has.
int CommandDefs::FindCommandByAccelText(std::u16string_view text) const {
    for (int i = 0; i < Count(); ++i) {
        const CommandEntry& entry = entries_[i];
        if (entry.id == 0 || !entry.accelText)
            continue;
        const std::u16string wide = CStringFromUtf8(*entry.accelText);
        if (wide.size() == text.size() &&
            std::equal(wide.begin(), wide.end(), text.begin(),
                       [](char16_t a, char16_t b) { return FoldAscii(a) == FoldAscii(b); }))
            return i;
    }
    return -1;
}

// Adds one text per entry in entry order, empty for an absent shortcut. The array must come in
// empty, since RestoreAccelTexts matches texts to entries by index.
void CommandDefs::SnapshotAccelTexts(std::vector<std::string>& array) const {
    for (const CommandEntry& entry : entries_) array.push_back(CutUtf8(entry.accelText.value_or(""), 255));
}

void CommandDefs::RestoreAccelTexts(const std::vector<std::string>& array) {
    for (size_t i = 0; i < entries_.size() && i < array.size(); ++i) {
        // An entry without a shortcut is left so; the snapshot's empty text would otherwise turn
        // absent into present.
        if (entries_[i].accelText)
            entries_[i].accelText = array[i];
    }
}

// --- The definition tool bar ---------------------------------------------------------------------

int CommandDefs::ParseBitmapType(std::string_view name) {
    // The order is the code: index / 3 is the size (small, normal, large) and index % 3 the text
    // (none, below, right). LargeWithTextBottom is 7, so size 2 and text 1; the size and placement
    // sums rely on this.
    static constexpr std::string_view kNames[] = {
        "SmallWithoutText",  "SmallWithTextBottom",  "SmallWithTextRight",
        "NormalWithoutText", "NormalWithTextBottom", "NormalWithTextRight",
        "LargeWithoutText",  "LargeWithTextBottom",  "LargeWithTextRight",
    };
    for (int i = 0; i < 9; ++i) {
        const std::string_view n = kNames[i];
        if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return i;
    }
    // An unknown name counts as NormalWithoutText, the same value ReadBitmapType gives as the
    // setting's default.
    return 3;
}

void CommandDefs::ReadBitmapType() {
    std::string value;
    ReadProgramGuiSysSetting("AdjustToolbar", "BitmapType", "NormalWithoutText", value, 40, 1, 0);
    bitmapType_ = ParseBitmapType(value);
}

// Starts both lists afresh and gives every entry its new index, also those not on the bar. An
// image that fails to load leaves -1, and BuildToolBar then adds the button without a picture.
bool CommandDefs::CreateImageLists() {
    normalImages_.clear();
    hotImages_.clear();
    for (CommandEntry& entry : entries_) {
        entry.imageIndex = entry.bitmapId != 0 ? AddButtonImage(entry.bitmapId) : -1;
    }
    return true;
}

int CommandDefs::AddButtonImage(int bitmapId) {
    // The size shifts the id by 0, 200 or 400, and the hot image lies 100 above the cold one.
    // Bitmap 20000 at normal size uses 20200 and 20300.
    const int resource = bitmapId + (IsSmall() ? 0 : IsNormal() ? 200 : 400);
    auto file = [&](int id) { return hooks_.bitmapFile ? hooks_.bitmapFile(id) : DefinitionBarImagePath(id); };
    auto fail = [&](std::string_view text) {
        if (hooks_.plainMessage) {
            hooks_.plainMessage(text);
        } else {
            vorla::win::MessageBox(nullptr, text, "", vorla::win::mb::Ok);
        }
        return -1;
    };
    // Both images are found before either joins its list, so the lists stay in step.
    const std::string hot = file(resource + 100);
    if (hot.empty())
        return fail("Failed to load hot image");
    const std::string cold = file(resource);
    if (cold.empty())
        return fail("Failed to load cold image");
    hotImages_.push_back(hot);
    normalImages_.push_back(cold);
    return static_cast<int>(hotImages_.size()) - 1;
}

// For a text of 60 by 13 and 24-pixel images, text below (type 4) gives a button of max(32, 60) =
// 60 by 13 + 24 + 7 = 44, text on the right (type 5) 24 + 60 + 8 = 92 by 31, and no text (type 3)
// 32 by 31.
ToolBarButtonSizes ComputeToolBarButtonSizes(int bitmapType, int textWidth, int textHeight) {
    ToolBarButtonSizes sizes;
    int image = 0;
    if (bitmapType >= 0 && bitmapType <= 2)
        image = 16;
    else if (bitmapType >= 3 && bitmapType <= 5)
        image = 24;
    else if (bitmapType >= 6 && bitmapType <= 8)
        image = 32;
    if (image == 0) {
        // Not a known type: the text size stands for the image.
        sizes.imageWidth = textWidth;
        sizes.imageHeight = textHeight;
        sizes.buttonWidth = textWidth + 8;
        sizes.buttonHeight = textHeight + 7;
        return sizes;
    }
    sizes.imageWidth = sizes.imageHeight = image;
    sizes.buttonWidth = image + 8;
    sizes.buttonHeight = image + 7;
    if (bitmapType % 3 == 1) {
        sizes.buttonWidth = std::max(image + 8, textWidth);
        sizes.buttonHeight = textHeight + image + 7;
    } else if (bitmapType % 3 == 2) {
        sizes.buttonWidth = image + textWidth + 8;
    }
    return sizes;
}

// Needs a completed layout: a slot still at -1 within the bar's length ends the build with false,
// as does a popup entry of id 0. Buttons added before that point stay on the bars.
bool CommandDefs::BuildToolBar(vorla::win::ToolBar& bar, vorla::win::ToolBar* second) {
    if (!CreateImageLists())
        return false;
    auto caption = [](const CommandEntry& entry) {
        std::string text = entry.menuText;
        std::erase(text, '&');
        return text;
    };
    // The largest caption of the buttons on the bar, measured in the bar's font.
    captionSize_ = {0, 0};
    if (HasText()) {
        auto dc = bar.GetClientContext();
        for (int p = 0; p < positionCount_; ++p) {
            const int index = positions_[static_cast<size_t>(p)];
            if (index < 0)
                return false;
            const CommandEntry* entry = index == kSeparator ? nullptr : EntryAt(index);
            // Without a drawing context nothing is measured, and the text counts as 0 by 0 in the
            // sizes.
            if (entry == nullptr || dc == nullptr)
                continue;
            dc->SelectFont(bar.GetFont());
            const vorla::win::Size extent = dc->MeasureText(caption(*entry));
            // Width and height are taken together from the widest caption, not as separate
            // maximums.
            if (extent.cx > captionSize_.first)
                captionSize_ = {extent.cx, extent.cy};
        }
    }
    // Both bars take the sizes of the bitmap type and the largest caption before their
    // buttons come, so every button (the second bar's too) is as large as its neighbours.
    const ToolBarButtonSizes sizes = ComputeToolBarButtonSizes(bitmapType_, captionSize_.first, captionSize_.second);
    for (vorla::win::ToolBar* b : {&bar, second}) {
        if (b == nullptr)
            continue;
        b->SetImageSize(sizes.imageWidth, sizes.imageHeight);
        b->SetButtonSize(sizes.buttonWidth, sizes.buttonHeight);
    }
    for (int p = 0; p < positionCount_; ++p) {
        const int index = positions_[static_cast<size_t>(p)];
        if (index < 0)
            return false;
        for (vorla::win::ToolBar* b : {&bar, second}) {
            if (b == nullptr)
                continue;
            if (index == kSeparator) {
                b->AddSeparator();
                continue;
            }
            const CommandEntry* entry = EntryAt(index);
            if (entry == nullptr || entry->id == 0)
                return false;
            // An entry whose image failed has index -1 and passes empty image paths.
            const bool listed =
                entry->imageIndex >= 0 && entry->imageIndex < static_cast<int>(normalImages_.size());
            const std::string image = listed ? normalImages_[static_cast<size_t>(entry->imageIndex)] : std::string();
            const std::string hot = listed ? hotImages_[static_cast<size_t>(entry->imageIndex)] : std::string();
            if (b->AddButton(entry->id, HasText() ? caption(*entry) : std::string(), image, hot) < 0)
                return false;
            // On the first bar a caption shown on the button makes a tip needless; the second bar
            // gets tips in either case.
            if (!HasText() || b == second)
                b->SetButtonTip(entry->id, caption(*entry));
        }
    }
    // The remainder is the text placement within each size: 0 none, 1 below, 2 right.
    if (second != nullptr)
        second->SetTextPlacement(bitmapType_ % 3);
    return true;
}

// Removing slot 1 from 4, 7, 9 leaves 4, 9 with the freed slot back at -1, so slots past the end
// stay unclaimed. An index out of range changes nothing.
void CommandDefs::RemoveFromList(int index, bool toolBar) {
    if (toolBar) {
        if (index < 0 || index >= positionCount_)
            return;
        std::copy(positions_.begin() + index + 1, positions_.begin() + positionCount_,
                  positions_.begin() + index);
        positions_[static_cast<size_t>(--positionCount_)] = -1;
    } else if (index >= 0 && index < static_cast<int>(available_.size())) {
        available_.erase(available_.begin() + index);
    }
}

// The index is held to the list, so -1 inserts at the front and a large one at the end. A full
// list drops the insertion without a sign, so callers that must not lose an entry check for room
// first.
void CommandDefs::InsertIntoList(int index, int entryIndex, bool toolBar) {
    if (toolBar) {
        if (positionCount_ >= kMaxPositions)
            return;
        index = std::clamp(index, 0, positionCount_);
        // The ranges overlap and move to the right, so the copy has to run from the back or it
        // would overwrite slots not yet moved.
        std::copy_backward(positions_.begin() + index, positions_.begin() + positionCount_,
                           positions_.begin() + positionCount_ + 1);
        positions_[static_cast<size_t>(index)] = entryIndex;
        ++positionCount_;
    } else if (available_.size() < static_cast<size_t>(kMaxAvailable)) {
        index = std::clamp(index, 0, static_cast<int>(available_.size()));
        available_.insert(available_.begin() + index, entryIndex);
    }
}

bool CommandDefs::SwapButtons(int row, int otherRow) {
    if (row < 0 || otherRow < 0 || row >= positionCount_ || otherRow >= positionCount_)
        return false;
    std::swap(positions_[static_cast<size_t>(row)], positions_[static_cast<size_t>(otherRow)]);
    return true;
}

bool CommandDefs::AddButton(int availableRow, int barRow) {
    if (availableRow < 0 || availableRow >= static_cast<int>(available_.size()))
        return false;
    if (barRow < 0)
        barRow = 0;
    const int entry = available_[static_cast<size_t>(availableRow)];
    // A separator cannot open the bar. As a negative row has become 0 by now, it is refused for a
    // separator too.
    if (entry == kSeparator && barRow == 0)
        return false;
    // Checked before the insertion because a full bar would ignore it, and the button would then
    // be taken off the available list and stand on neither.
    if (positionCount_ >= kMaxPositions)
        return false;
    InsertIntoList(barRow, entry, true);
    // Separators remain on offer after use, so one row can supply any number of them.
    if (entry != kSeparator)
        RemoveFromList(availableRow, false);
    return true;
}

bool CommandDefs::RemoveButton(int barRow, int availableRow) {
    if (barRow < 0 || barRow >= positionCount_ || availableRow < 0)
        return false;
    const int entry = positions_[static_cast<size_t>(barRow)];
    // A separator simply disappears, since its row in the available list was never taken away; a
    // button goes back to the requested row there.
    if (entry != kSeparator)
        InsertIntoList(availableRow, entry, false);
    RemoveFromList(barRow, true);
    return true;
}
