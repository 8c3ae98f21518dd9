#pragma once
// Fonts of font.ini and spacers of spacer.ini. Every font the clients draw with is
// looked up here by a font name ("WindowControls", "ListBox" ...), an optional text kind
// appended to it and a value (as a rule a character code) that must lie in the entry's
// range. One table per process, created and deleted by the main frame; windows reach it
// through GetFontTable(). `FontSelector` selects fonts, pens and brushes into a drawing
// context level by level and puts the earlier ones back.
// User-interface thread only.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/DrawContext.h"

// One line of font.ini.
struct FontEntry {
    std::string key;  // font name and text kind; '#' matches any one character
    int low = 0;
    int high = 0;
    std::string face;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int height = 0;
    int charset = 1;
};

// One line of spacer.ini.
struct SpacerRange {
    unsigned spacer = 0;
    unsigned first = 0;
    unsigned last = 0;
};

// What a lookup gives.
struct FontDescription {
    std::string face;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int height = 0;
    int charset = 1;
    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

class FontTable {
public:
    static constexpr int kMaxEntries = 1000;

    // Reads font.ini, then spacer.ini; installation mode reads the installation's files
    // and never the profile's copy.
    explicit FontTable(int installationFlag);
    ~FontTable();
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;

    // Switches once to the installation's files and reads both again.
    void ReloadFromInstallation();

    // Never fails: without a match the default font ("Courier", 16, charset 1).
    // A scale above 0 multiplies the height (truncated).
    void Find(FontDescription& out, std::string_view fontName, std::string_view textKind, int value,
              float scale) const;
    // Index of the first matching entry, or -1 (the out record is then untouched).
    int FindIndex(FontDescription& out, std::string_view fontName, std::string_view textKind, int value) const;
    // The first range that holds the code; all zero when none does.
    void FindSpacer(SpacerRange& out, unsigned code) const;

    int Count() const { return static_cast<int>(entries_.size()); }
    const FontEntry& EntryAt(int index) const { return *entries_[static_cast<size_t>(index)]; }
    int SpacerCount() const { return static_cast<int>(spacers_.size()); }
    bool IsInstallationMode() const { return installationFlag_ != 0; }

    // Parsers of one line; nothing for a line that is skipped.
    static std::optional<FontEntry> ParseFontLine(std::string_view line);
    static std::optional<SpacerRange> ParseSpacerLine(std::string_view line);
    static int CharsetFromName(std::string_view name);

private:
    void ReadFiles();
    std::string FilePath(const char* name) const;

    std::vector<std::unique_ptr<FontEntry>> entries_;
    std::vector<SpacerRange> spacers_;
    int installationFlag_ = 0;
};

// The process-wide table (null until the main frame creates one).
FontTable* GetFontTable();
void SetFontTable(FontTable* table);

// The window font of every window: font.ini "WindowControls", no text kind, value 0.
// With no table the default font of a lookup that found nothing.
vorla::win::Font MakeWindowFont(std::string_view fontName = "WindowControls");
vorla::win::Font FontFromDescription(const FontDescription& d);

class FontSelector {
public:
    static constexpr int kMaxLevels = 100;

    // A nonzero flag switches the process-wide table to the installation's files first.
    explicit FontSelector(int reloadFlag = 0);
    ~FontSelector() = default;

    // Opens a level; false when 100 levels are open already (the push is refused).
    bool PushState(vorla::win::DrawContext& dc);
    int SelectFont(vorla::win::DrawContext& dc, std::string_view fontName, std::string_view textKind, int value,
                   float scale);
    void SetPen(vorla::win::DrawContext& dc, int style, int width, vorla::win::Color color);
    void SetBrush(vorla::win::DrawContext& dc, vorla::win::Color color);
    // Closes the current level, putting back what it replaced.
    void RestoreDC(vorla::win::DrawContext& dc);

    int Level() const { return level_; }
    // Number of fonts this selector created (a repeated request creates none).
    int FontsCreated() const { return fontsCreated_; }

private:
    struct LevelState {
        std::optional<vorla::win::Font> font, savedFont;
        std::optional<vorla::win::Pen> pen, savedPen;
        std::optional<vorla::win::Brush> brush, savedBrush;
        bool fontPending = true, penPending = true, brushPending = true;
    };
    LevelState* Current();

    std::array<LevelState, kMaxLevels> levels_{};
    int level_ = 0;
    std::optional<FontDescription> lastCreated_;
    int fontsCreated_ = 0;
};
