#pragma once
// Where dialogs open: one GuiSys.ini line per dialog name in [DialogLocation]: "Center",
// "x,y" (offset from the main window's top-left corner) or "x,y,w,h" (also the outer
// size). `VisualPropertiesDlg` shows the current and stored placement of a dialog and
// stores a new one. User-interface thread only.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Dialog.h"

inline constexpr int kVisualPropertiesTemplate = 1023;
inline constexpr int kVisualPropertiesMode = 0;     // a dialog of fixed size
inline constexpr int kVisualPropertiesResizable = 3;

// The stored placement read as the rules parse it.
struct StoredPlacement {
    bool center = false;
    int x = 0;
    int y = 0;
    int width = -1;
    int height = -1;
};
StoredPlacement ParsePlacement(std::string_view value);

// Applies the stored placement of the window's name; always 1.
int CenterWindowBySetting(vorla::win::Window& window, std::string_view name, std::string_view section);
// Moves the window to the main window's corner plus the offsets, optionally sizes it,
// then pulls it inside the main window and onto the screen.
void PlaceRelativeToMainWindow(vorla::win::Window& window, int x, int y, int width, int height);
void CenterOnScreen(vorla::win::Window& window, int x, int y);

// The window's outer rectangle in screen pixels (a child's own rectangle is relative to
// its parent).
vorla::win::Rect ScreenRectOf(const vorla::win::Window& window);
// Where a window of `size` opens beside `anchor` (screen pixels): past the anchor's
// trailing edge for the reading direction, so that left to right its left edge meets the
// anchor's right edge and right to left its right edge meets the anchor's left edge, its
// top level with the anchor's; then pulled inside `workArea`.
vorla::win::Rect BesideAnchor(const vorla::win::Rect& anchor, vorla::win::Size size, const vorla::win::Rect& workArea,
                              bool rightToLeft);
// Moves the window beside `anchor` (screen pixels) for the interface language's direction,
// keeping its size, inside the screen's work area.
void MoveBeside(vorla::win::Window& window, const vorla::win::Rect& anchor);

// The form-hosting dialogs open at two thirds of the work area when nothing is stored.
class PlacementDefaults {
public:
    virtual ~PlacementDefaults() = default;
    virtual bool OpensAtTwoThirds() const { return false; }
};

// Registers the framework's dialog templates once.
void RegisterFrameworkTemplates();

// One control of a framework dialog and where its text stands in the text table.
struct DialogTextItem {
    int id;
    const char* word;
    const char* attribute;
};
// Sets the dialog's title and its controls' texts from the text table's `section`;
// without a table each shows its attribute name.
void SetDialogTexts(vorla::win::Dialog& dialog, const char* section, std::span<const DialogTextItem> items);

class VisualPropertiesDlg : public vorla::win::Dialog {
public:
    VisualPropertiesDlg(vorla::win::Window* target, std::string_view name, const std::vector<std::string>* textKeys,
                        int mode);
    ~VisualPropertiesDlg() override;

    int Mode() const { return mode_; }
    const std::string& PositionValue() const { return positionValue_; }
    const vorla::win::Rect& DefaultRect() const { return defaultRect_; }

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnHelp();
    void SetTexts();
    std::string EditText(int id) const;
    bool IsChecked(int id) const;

    vorla::win::Window* target_;
    std::string name_;
    const std::vector<std::string>* textKeys_;
    int mode_;
    std::string positionValue_;
    vorla::win::Rect defaultRect_;
};
