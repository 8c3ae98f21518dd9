#pragma once
// Keyboard shortcuts from the accel.dat definitions: a definition text such as
// "CTRL+SHIFT+VK_F5" or "CTRL+[F]" becomes an accelerator entry; a table
// keeps up to 100 of them and builds the lookup that translates keystrokes.
// The main frame keeps one process-wide table, re-created with the command
// definitions on every language change. UI thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Accelerator flags, as the platform's accelerator records carry them.
namespace accel {
constexpr std::uint8_t VirtualKey = 0x01;
constexpr std::uint8_t NoInvert = 0x02;
constexpr std::uint8_t Shift = 0x04;
constexpr std::uint8_t Control = 0x08;
constexpr std::uint8_t Alt = 0x10;
}  // namespace accel

struct AccelEntry {
    std::uint8_t flags = 0;
    std::uint16_t key = 0;  // a virtual-key code (VirtualKey set) or a character code
    std::uint16_t command = 0;
    friend bool operator==(const AccelEntry&, const AccelEntry&) = default;
};

// The built table through which keystrokes are translated.
class AccelHandle {
  public:
    explicit AccelHandle(std::vector<AccelEntry> entries) : entries_(std::move(entries)) {}
    // The command of the first entry for this keystroke, 0 when none. A key
    // message passes a virtual key and the Shift, Control and Alt bits of the
    // keyboard state; a character message passes the character (isCharacter).
    int Translate(unsigned key, std::uint8_t modifiers, bool isCharacter) const;
    const std::vector<AccelEntry>& Entries() const { return entries_; }

  private:
    std::vector<AccelEntry> entries_;
};

namespace vorla::win {
class Window;
struct Message;
}  // namespace vorla::win

// The pre-translation step of frames, views and dialogs: a key or character
// message that the table translates becomes a command (notification code 0)
// sent to `target`; true when that happened.
bool TranslateAccelerator(vorla::win::Window& target, const AccelHandle* handle,
                          const vorla::win::Message& message);

class AccelTable {
  public:
    static constexpr int kMaxEntries = 100;
    // A definition is read up to this many characters.
    static constexpr size_t kMaxDefinition = 31;

    AccelTable() = default;
    ~AccelTable() = default;
    AccelTable(const AccelTable&) = delete;
    AccelTable& operator=(const AccelTable&) = delete;

    // False for an absent or unreadable definition or a full table; with
    // `rebuild`, false also when the rebuild fails.
    bool Add(int commandId, std::optional<std::string_view> definition, bool rebuild);
    // The command's accel.dat definition, or `defaultDefinition` when it has
    // none or the definition is the command name itself; then Add. True.
    bool SetCommandKey(int commandId, std::string_view commandName, std::string_view defaultDefinition,
                       bool rebuild);
    bool ChangeCommandKey(int commandId, std::optional<std::string_view> definition);
    bool SetCommandFlagsAndKey(int commandId, std::uint8_t flags, std::uint16_t key);
    bool RemoveCommand(int commandId);
    bool RemoveAt(int index);
    const AccelEntry* FindByCommand(int commandId) const;
    const AccelEntry* EntryAt(int index) const;
    int Count() const { return count_; }

    bool Rebuild();
    bool Create();
    const AccelHandle* GetHandle() const { return handle_.get(); }

    // Flags and key of a definition; nothing for an absent text.
    static std::optional<AccelEntry> ParseDefinition(std::optional<std::string_view> text);
    // Appends the display form of a definition to `output`.
    static void DisplayText(std::string_view definition, std::string& output);

  private:
    std::array<AccelEntry, kMaxEntries> entries_{};
    int count_ = 0;
    std::unique_ptr<AccelHandle> handle_;
};

// The virtual-key names ("VK_F1" ...): the code of a name (0 when unknown),
// the name of a code (empty when unknown).
int KeyCodeFromName(std::string_view name);
std::string KeyNameFromCode(int code);
// The number of rows of the key-name table.
int KeyNameCount();

// The process-wide table of the main frame (null until it creates one).
AccelTable* GetAccelTable();
void SetAccelTable(AccelTable* table);
