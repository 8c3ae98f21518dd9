#pragma once
// Command definitions: the menus name their commands ("EXIT", "PRINT_CONF_NORMAL"
// ...) instead of captions; CommandDefs collects one entry per command and looks
// up its menu text, accelerator, tool-bar position and hint in the language
// tables menu.dat, accel.dat, toolbar.dat and hint.dat, first under the
// program's tab, then under vorlacom's. It rewrites the captions of live menus,
// feeds the accelerator table and writes edited accelerators and tool-bar
// layouts back. One process-wide instance, rebuilt on every language change.
// UI thread only.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AccelTable;
namespace vorla::win {
class Menu;
class ToolBar;
}  // namespace vorla::win

// Image and button sizes of a bitmap type (0-8: small, normal, large; without text,
// text below, text to the right) for a text of the given size.
struct ToolBarButtonSizes {
    int imageWidth = 0;
    int imageHeight = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
};
ToolBarButtonSizes ComputeToolBarButtonSizes(int bitmapType, int textWidth, int textHeight);

// The kind of a definition, and so of its table: a small integer.
using DefinitionKind = int;
inline constexpr DefinitionKind kDefinitionMenu = 0;
inline constexpr DefinitionKind kDefinitionAccel = 1;
inline constexpr DefinitionKind kDefinitionToolbar = 2;
inline constexpr DefinitionKind kDefinitionHint = 3;

// The table and header file names of a kind; empty for other kinds.
std::string DefinitionTableName(int kind);
std::string DefinitionHeaderName(int kind);

// A lookup in a language table: status 1 found, 0 the table cannot be loaded,
// -1 the file cannot be opened, -2 no such key; on failure the text says which.
struct TableLookup {
    int status = -1;
    std::string text;
};

// The language tables as the definitions read them.
class DefinitionTables {
  public:
    virtual ~DefinitionTables() = default;
    // A key of a three-field table of the program's (common false) or
    // vorlacom's (common true) tab folder of the current language.
    virtual TableLookup GetText(std::string_view key, std::string_view fileName, bool common) = 0;
    // The window.dat text of dialog.control.attribute, else global.control.attribute.
    virtual std::string GetControlText(std::string_view dialog, std::string_view control,
                                       std::string_view attribute) = 0;
};

// The process-wide text tables behind DefinitionTables (window.dat and menu.dat
// fall back to the English tables there). Without text tables every lookup
// reports a missing file.
class TextTableDefinitions : public DefinitionTables {
  public:
    TableLookup GetText(std::string_view key, std::string_view fileName, bool common) override;
    std::string GetControlText(std::string_view dialog, std::string_view control,
                               std::string_view attribute) override;
};

struct CommandEntry {
    std::string name;  // at most 39 characters; the key in all four tables
    int id = 0;        // 0 for a popup menu
    int bitmapId = 0;
    int imageIndex = -1;
    std::string menuText;
    std::optional<std::string> accelText;
    std::optional<std::string> hint;
};

// What the definitions take from the program around them.
struct CommandDefsHooks {
    // The process-wide main tool-bars mode (on in the desk clients).
    bool mainToolBarsMode = false;
    // The application's tool-bar bitmap of a command; the base gives 20000 for 32768.
    std::function<int(int commandId)> commandBitmap;
    // Shows a message.dat message with one text argument; returns the button.
    std::function<int(std::string_view key, std::string_view argument)> showMessage;
    // The image file of a tool-bar bitmap resource; empty when the program has none.
    // Empty hook: the files of the installation (DefinitionBarImagePath).
    std::function<std::string(int resourceId)> bitmapFile;
    // A plain message box with a fixed text (the missing images).
    std::function<void(std::string_view text)> plainMessage;
};

// The image file of a definition tool-bar bitmap resource in the installation
// (vorlacom/Bmp/ToolBar/<id>.png); empty when it is not there.
std::string DefinitionBarImagePath(int resourceId);

class CommandDefs {
  public:
    static constexpr int kMaxEntries = 200;
    static constexpr size_t kMaxName = 39;
    static constexpr int kMaxPositions = 250;
    static constexpr int kMaxAvailable = 201;
    static constexpr int kSeparator = 1000;

    // `tables` null: the process-wide text tables. Hooks left empty: the base
    // application's bitmap and the message boxes of the text tables.
    explicit CommandDefs(std::unique_ptr<DefinitionTables> tables = nullptr, CommandDefsHooks hooks = {});
    ~CommandDefs();
    CommandDefs(const CommandDefs&) = delete;
    CommandDefs& operator=(const CommandDefs&) = delete;

    // Adds the menu's entries (the program-switch entries without a menu) and,
    // unless the main tool-bars mode is on, completes the tool-bar layout.
    bool Load(const vorla::win::Menu* menu);
    // The positions in use become at least toolbar.dat's "BUTTON_COUNT" and
    // reach the last command placed; free positions below become separators,
    // and one separator more is offered among the available buttons.
    void CompleteLayout();
    bool AddMenuEntries(const vorla::win::Menu& menu);
    bool AddSwitchEntries();
    // False when the table is full.
    bool AddEntry(std::string_view name, int id, std::string_view title);

    std::optional<std::string> ReadEntry(int kind, std::optional<std::string_view> key);
    std::optional<std::string> GetText(int kind, std::string_view name);
    std::optional<std::string> GetEntryText(int kind, int index) const;
    void SetEntryText(int kind, int index, std::optional<std::string_view> text);

    int GetCommandId(std::string_view name) const;
    const CommandEntry* FindEntryById(int id) const;
    int GetBitmapId(std::string_view name) const;
    const CommandEntry* FindEntryByMenuText(std::string_view text) const;
    std::string GetHintByMenuText(std::string_view text) const;
    std::string GetAccelTextById(int id) const;

    void TranslateMenu(vorla::win::Menu& menu, const vorla::win::Menu* templateMenu);
    bool ApplyAccelerators(AccelTable& table);

    // Writes the kind's table of the current language under the program's tab:
    // its header, then this program's lines. Accelerators, menu texts and hints
    // keep the old file's lines of other commands; the tool bar writes its
    // positions. The old file is replaced only by a completely written one.
    bool Save(int kind);

    // For the accelerator page of the Customize sheet: (list text, entry index).
    int FillCommandList(std::vector<std::pair<std::u16string, int>>& list) const;
    int FindCommandByAccelText(std::u16string_view text) const;
    void SnapshotAccelTexts(std::vector<std::string>& array) const;
    void RestoreAccelTexts(const std::vector<std::string>& array);

    int Count() const { return static_cast<int>(entries_.size()); }
    const CommandEntry* EntryAt(int index) const;
    // The tool-bar layout: entry index per position (kSeparator, -1 free).
    const std::array<int, kMaxPositions>& Positions() const { return positions_; }
    int PositionCount() const { return positionCount_; }
    void SetPosition(int position, int entryIndex);
    const std::vector<int>& Available() const { return available_; }
    const std::string& LanguageCode() const { return language_; }

    // --- The definition tool bar (main tool-bars mode 0) ---------------------------------
    // [AdjustToolbar] BitmapType of GuiSys.ini: 0-8 (small, normal, large; without
    // captions, captions below, right); an unknown name gives 3.
    static int ParseBitmapType(std::string_view name);
    void ReadBitmapType();
    int BitmapType() const { return bitmapType_; }
    bool IsSmall() const { return bitmapType_ <= 2; }
    bool IsNormal() const { return bitmapType_ >= 3 && bitmapType_ <= 5; }
    bool IsLarge() const { return bitmapType_ >= 6; }
    bool HasText() const { return bitmapType_ % 3 != 0; }
    bool TextBottom() const { return bitmapType_ % 3 == 1; }
    bool TextRight() const { return bitmapType_ % 3 == 2; }
    int ImageSize() const { return IsSmall() ? 16 : IsNormal() ? 24 : 32; }
    // The image lists of the bitmap type's size: every command with a bitmap id gets
    // its image index (-1 when its family lacks an image).
    bool CreateImageLists();
    // The family's image of the size (bitmap id B: small B, normal B + 200, large
    // B + 400) joins the normal list and its hot image (+ 100) the hot list, in step;
    // the index, or -1 after a "Failed to load hot/cold image" box.
    int AddButtonImage(int bitmapId);
    const std::vector<std::string>& NormalImages() const { return normalImages_; }
    const std::vector<std::string>& HotImages() const { return hotImages_; }
    // The widest caption of the buttons on the bar and its height (0 by 0 without
    // captions), as the last build measured them.
    std::pair<int, int> CaptionSize() const { return captionSize_; }
    // Fills the bar (and the second one) from the positions: buttons with their images
    // and, for the types with captions, their menu texts; separators. Without captions
    // the first bar's buttons get the menu texts as tool tips; the second bar always.
    // False for a position that holds no entry.
    bool BuildToolBar(vorla::win::ToolBar& bar, vorla::win::ToolBar* second);
    // The Customize page's operations on the two lists (rows are list indexes). The
    // caller rebuilds the bars afterwards, so lists and bars stay in step.
    bool SwapButtons(int row, int otherRow);
    // The available row goes on the bar at `barRow`; a separator stays available and
    // never goes to the first row.
    bool AddButton(int availableRow, int barRow);
    // The bar's row goes back to the available list at `availableRow` (a separator is
    // dropped).
    bool RemoveButton(int barRow, int availableRow);
    void RemoveFromList(int index, bool toolBar);
    void InsertIntoList(int index, int entryIndex, bool toolBar);

  private:
    std::string EntryField(const CommandEntry& entry, int kind) const;
    bool HasTableLine(int kind, std::string_view name);
    void Report(std::string_view key, std::string_view argument) const;

    std::unique_ptr<DefinitionTables> tables_;
    CommandDefsHooks hooks_;
    std::string language_;
    std::vector<CommandEntry> entries_;
    std::array<int, kMaxPositions> positions_;
    int positionCount_ = 0;
    std::vector<int> available_;
    int bitmapType_ = 3;
    std::vector<std::string> normalImages_;
    std::vector<std::string> hotImages_;
    std::pair<int, int> captionSize_{0, 0};
};

// The process-wide instance (null until the main frame builds one).
CommandDefs* GetCommandDefs();
void SetCommandDefs(CommandDefs* defs);

// Replaces every backslash-t pair by a tab, left to right; other backslashes stay.
std::string ExpandTabEscapes(std::string_view text);
// The current interface language code in lower case: the text tables' language,
// else the language list's ("eng" without either).
std::string CurrentLanguageCode();
