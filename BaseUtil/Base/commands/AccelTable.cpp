/*
 * Turns shortcut definition texts into accelerator entries and matches keystrokes against them.
 * ParseDefinition reads flags and key from a text, Add stores them under a command in a fixed
 * array, and Create copies the used part of that array into an AccelHandle, which
 * TranslateAccelerator searches for key and character messages. Changes to the array reach
 * keystrokes only after Rebuild or Create, so several entries can be added with rebuild off and
 * built once at the end. Command ids are cut to 16 bits in the same way when stored and when
 * searched.
 */
#include "commands/AccelTable.h"

#include <algorithm>
#include <cctype>

#include "platform/win/Keys.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "commands/CommandDefs.h"

namespace {

struct KeyName {
    const char* name;
    int code;
};

// Names stand in upper case because KeyCodeFromName compares them with an upper-cased text. Letter
// and digit keys have no row; a definition gives those in brackets, as in CTRL+[F].
constexpr KeyName kKeyNames[] = {
    {"VK_LBUTTON", 1},   {"VK_RBUTTON", 2},     {"VK_CANCEL", 3},     {"VK_MBUTTON", 4},
    {"VK_BACK", 8},      {"VK_TAB", 9},         {"VK_CLEAR", 12},     {"VK_RETURN", 13},
    {"VK_SHIFT", 16},    {"VK_CONTROL", 17},    {"VK_MENU", 18},      {"VK_PAUSE", 19},
    {"VK_CAPITAL", 20},  {"VK_ESCAPE", 27},     {"VK_CONVERT", 28},   {"VK_NONCONVERT", 29},
    {"VK_ACCEPT", 30},   {"VK_MODECHANGE", 31}, {"VK_SPACE", 32},     {"VK_PRIOR", 33},
    {"VK_NEXT", 34},     {"VK_END", 35},        {"VK_HOME", 36},      {"VK_LEFT", 37},
    {"VK_UP", 38},       {"VK_RIGHT", 39},      {"VK_DOWN", 40},      {"VK_SELECT", 41},
    {"VK_PRINT", 42},    {"VK_EXECUTE", 43},    {"VK_SNAPSHOT", 44},  {"VK_INSERT", 45},
    {"VK_DELETE", 46},   {"VK_HELP", 47},       {"VK_LWIN", 91},      {"VK_RWIN", 92},
    {"VK_APPS", 93},     {"VK_NUMPAD0", 96},    {"VK_NUMPAD1", 97},   {"VK_NUMPAD2", 98},
    {"VK_NUMPAD3", 99},  {"VK_NUMPAD4", 100},   {"VK_NUMPAD5", 101},  {"VK_NUMPAD6", 102},
    {"VK_NUMPAD7", 103}, {"VK_NUMPAD8", 104},   {"VK_NUMPAD9", 105},  {"VK_MULTIPLY", 106},
    {"VK_ADD", 107},     {"VK_SEPARATOR", 108}, {"VK_SUBTRACT", 109}, {"VK_DECIMAL", 110},
    {"VK_DIVIDE", 111},  {"VK_F1", 112},        {"VK_F2", 113},       {"VK_F3", 114},
    {"VK_F4", 115},      {"VK_F5", 116},        {"VK_F6", 117},       {"VK_F7", 118},
    {"VK_F8", 119},      {"VK_F9", 120},        {"VK_F10", 121},      {"VK_F11", 122},
    {"VK_F12", 123},     {"VK_F13", 124},       {"VK_F14", 125},      {"VK_F15", 126},
    {"VK_F16", 127},     {"VK_F17", 128},       {"VK_F18", 129},      {"VK_F19", 130},
    {"VK_F20", 131},     {"VK_F21", 132},       {"VK_F22", 133},      {"VK_F23", 134},
    {"VK_F24", 135},     {"VK_NUMLOCK", 144},   {"VK_SCROLL", 145},
};

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Not owned, and the table's destructor does not reset it, so the owner must clear it before
// destroying the table.
AccelTable* g_accelTable = nullptr;

}  // namespace

int KeyCodeFromName(std::string_view name) {
    const std::string upper = Upper(name);
    for (const KeyName& row : kKeyNames) {
        if (upper == row.name)
            return row.code;
    }
    return 0;
}

std::string KeyNameFromCode(int code) {
    for (const KeyName& row : kKeyNames) {
        if (row.code == code)
            return row.name;
    }
    return {};
}

int KeyNameCount() {
    return static_cast<int>(std::size(kKeyNames));
}

AccelTable* GetAccelTable() {
    return g_accelTable;
}
void SetAccelTable(AccelTable* table) {
    g_accelTable = table;
}

// The first match wins, so of two entries for one keystroke the earlier one takes it. A
// virtual-key entry needs all three modifier bits equal: an entry for F5 alone does not answer to
// Shift+F5.
int AccelHandle::Translate(unsigned key, std::uint8_t modifiers, bool isCharacter) const {
    const std::uint8_t wanted = modifiers & (accel::Shift | accel::Control | accel::Alt);
    for (const AccelEntry& entry : entries_) {
        const bool virtualKey = (entry.flags & accel::VirtualKey) != 0;
        if (virtualKey == isCharacter || entry.key != key)
            continue;
        // A character entry is matched by its character alone, apart from Alt.
        const std::uint8_t mask = virtualKey ? (accel::Shift | accel::Control | accel::Alt) : accel::Alt;
        // Ctrl+F arrives as character 6 with the Control bit set, while its entry has no Control
        // flag; the narrower mask lets the two meet.
        if ((entry.flags & mask) == (wanted & mask))
            return entry.command;
    }
    return 0;
}

bool TranslateAccelerator(vorla::win::Window& target, const AccelHandle* handle,
                          const vorla::win::Message& message) {
    namespace msg = vorla::win::msg;
    if (!handle)
        return false;
    // The system variants arrive while Alt is held, so Alt shortcuts depend on them.
    const bool key = message.id == msg::KeyDown || message.id == msg::SysKeyDown;
    const bool character = message.id == msg::Char || message.id == msg::SysChar;
    if (!key && !character)
        return false;
    const auto modifiers = static_cast<std::uint8_t>(vorla::win::CurrentModifiers());
    const int command = handle->Translate(static_cast<unsigned>(message.wParam), modifiers, character);
    if (command == 0)
        return false;
    target.Send(msg::Command,
                vorla::win::MakeWParam(static_cast<unsigned>(command), vorla::win::notify::Clicked), 0);
    return true;
}

// Modifier words count wherever they stand in the text, in any case and order. CTRL+SHIFT+VK_F5
// gives key 116 with VirtualKey, Control, Shift and NoInvert; a text with neither VK_ nor a
// bracket gives key 0.
std::optional<AccelEntry> AccelTable::ParseDefinition(std::optional<std::string_view> text) {
    if (!text)
        return std::nullopt;
    const std::string upper = Upper(text->substr(0, std::min(text->size(), kMaxDefinition)));
    AccelEntry entry;
    entry.flags = accel::NoInvert;
    const bool control = upper.find("CTRL") != std::string::npos;
    // Alt assigns the flags whole, so this step must come before Control and Shift, which add
    // their bits.
    if (upper.find("ALT") != std::string::npos)
        entry.flags = accel::Alt | accel::NoInvert;
    if (control)
        entry.flags |= accel::Control;
    if (upper.find("SHIFT") != std::string::npos)
        entry.flags |= accel::Shift;

    if (const size_t vk = upper.find("VK_"); vk != std::string::npos) {
        // The name runs to the end of the text, so anything behind it, even a blank, makes it
        // unknown and the key 0.
        entry.key = static_cast<std::uint16_t>(KeyCodeFromName(std::string_view(upper).substr(vk)));
        entry.flags |= accel::VirtualKey;
    } else if (const size_t bracket = upper.find('['); bracket != std::string::npos) {
        if (bracket + 1 < upper.size()) {
            // The text was upper-cased for the searches; folding back makes [F] mean the character
            // f (102). With CTRL it becomes 102 - 96 = 6, which already expresses Control, so that
            // flag is dropped.
            int key = std::tolower(static_cast<unsigned char>(upper[bracket + 1]));
            if (control) {
                // Control with a letter is the control character: a-z become 1-26.
                key -= 96;
                entry.flags &= static_cast<std::uint8_t>(~accel::Control);
            }
            entry.key = static_cast<std::uint16_t>(key);
        }
    }
    return entry;
}

// Shows CTRL+VK_F5 as CTRL+F5 and CTRL+[F] as CTRL+F. The search runs on an upper-cased copy of
// equal length, so its offset fits the original text, whose case is kept.
void AccelTable::DisplayText(std::string_view definition, std::string& output) {
    std::string copy(definition.substr(0, std::min<size_t>(definition.size(), 51)));
    if (const size_t vk = Upper(copy).find("VK_"); vk != std::string::npos) {
        copy.erase(vk, 3);
        output = copy;
    }
    if (const size_t bracket = copy.find('['); bracket != std::string::npos) {
        std::string shown = copy.substr(0, bracket);
        if (bracket + 1 < copy.size())
            shown += copy[bracket + 1];
        output += shown;
    }
}

// An earlier entry of the same command is not looked for: a second one is stored behind it, and
// the searches by command find the first.
bool AccelTable::Add(int commandId, std::optional<std::string_view> definition, bool rebuild) {
    if (count_ >= kMaxEntries)
        return false;
    std::optional<AccelEntry> entry = ParseDefinition(definition);
    if (!entry)
        return false;
    entry->command = static_cast<std::uint16_t>(commandId);
    entries_[count_++] = *entry;
    return rebuild ? Rebuild() : true;
}

bool AccelTable::SetCommandKey(int commandId, std::string_view commandName,
                               std::string_view defaultDefinition, bool rebuild) {
    std::optional<std::string> definition;
    if (CommandDefs* defs = GetCommandDefs())
        definition = defs->GetText(kDefinitionAccel, commandName);
    if (!definition || *definition == commandName)
        definition = std::string(defaultDefinition);
    Add(commandId, *definition, rebuild);
    return true;
}

// Parses before touching the table, so an absent text leaves the old shortcut in force.
bool AccelTable::ChangeCommandKey(int commandId, std::optional<std::string_view> definition) {
    const std::optional<AccelEntry> parsed = ParseDefinition(definition);
    if (!parsed || count_ == 0)
        return false;
    return SetCommandFlagsAndKey(commandId, parsed->flags, parsed->key);
}

bool AccelTable::SetCommandFlagsAndKey(int commandId, std::uint8_t flags, std::uint16_t key) {
    for (int i = 0; i < count_; ++i) {
        if (entries_[i].command == static_cast<std::uint16_t>(commandId)) {
            entries_[i].flags = flags;
            entries_[i].key = key;
            return Rebuild();
        }
    }
    return false;
}

bool AccelTable::RemoveCommand(int commandId) {
    for (int i = 0; i < count_; ++i) {
        if (entries_[i].command == static_cast<std::uint16_t>(commandId))
            return RemoveAt(i);
    }
    return false;
}

bool AccelTable::RemoveAt(int index) {
    if (index < 0 || index >= count_)
        return false;
    // Closing the gap keeps the used entries in order at 0 to count_ - 1, the range Create and the
    // searches read.
    std::copy(entries_.begin() + index + 1, entries_.begin() + count_, entries_.begin() + index);
    entries_[--count_] = AccelEntry{};
    // Taking out the only entry drops the handle and returns false, as Create builds nothing from
    // an empty table.
    return Rebuild();
}

// The result points into the array, so after a RemoveAt the same address may hold a different
// entry.
const AccelEntry* AccelTable::FindByCommand(int commandId) const {
    for (int i = 0; i < count_; ++i) {
        if (entries_[i].command == static_cast<std::uint16_t>(commandId))
            return &entries_[i];
    }
    return nullptr;
}

const AccelEntry* AccelTable::EntryAt(int index) const {
    if (index < 0 || index >= count_)
        return nullptr;
    return &entries_[index];
}

// Drops the handle first, so an emptied table keeps none. A pointer taken earlier from GetHandle
// is invalid afterwards.
bool AccelTable::Rebuild() {
    handle_.reset();
    return Create();
}

bool AccelTable::Create() {
    // As on the platform, a table of no entries cannot be built.
    if (count_ == 0)
        return false;
    handle_ =
        std::make_unique<AccelHandle>(std::vector<AccelEntry>(entries_.begin(), entries_.begin() + count_));
    return true;
}
