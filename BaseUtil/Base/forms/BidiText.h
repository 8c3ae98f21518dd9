#pragma once
// Drawing of mixed-direction text: texts are kept in logical order; before
// drawing they are shaped (Arabic contextual forms), reordered into visual order
// by the reordering library, and drawn character by character so that each
// character can take its own font and combining characters their spacer.
// Without the library texts are drawn in logical order. UI thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/DrawContext.h"

namespace vorla::win {
class Window;
class ListBox;
class Menu;
}  // namespace vorla::win

// The platform's flag of a menu item that starts a new column.
inline constexpr unsigned kMenuColumnBreak = 0x0040;

// Loads the reordering library by name ("Bidorra") from the first folder that
// holds it, else from the program's folder; kept for the rest of the process.
// False when it is nowhere.
bool LoadBidiLibrary(const std::vector<std::string>& folders = {});
void UnloadBidiLibrary();

// 1 when the library reordered the text; 0 when its export is not available:
// the visual text is then a copy, map[i] = i and levels[i] = 1. An empty text
// gives an empty visual text and 1.
int LogicalToVisualText(std::u16string_view text, bool rightToLeft, std::u16string& visual,
                        std::vector<int>& map, std::vector<int>& levels);
// The same for 32-bit text: characters above U+FFFF keep their place through the reordering.
int LogicalToVisualWide(std::u32string_view text, bool rightToLeft, std::u32string& visual,
                        std::vector<int>& map, std::vector<int>& levels);

// What the drawing takes from the font table: the font of one character, and
// the spacer drawn before a character of a spacer range (0 for none). Hooks
// left empty: the process-wide font table.
struct BidiFontHooks {
    std::function<void(vorla::win::DrawContext& dc, std::string_view fontName, std::string_view textKind,
                       char32_t character)>
        selectFont;
    std::function<char32_t(char32_t character)> findSpacer;
};
void SetBidiFontHooks(BidiFontHooks hooks);

// Alignment: 0 from the text's direction, 1 left, 2 right, 3 centred (any other
// value draws from the left). Direction: 0 detect, 2 right to left, other left to right.
struct BidiTextBox {
    vorla::win::DrawContext* dc = nullptr;
    std::string fontName;
    std::string textKind;
    vorla::win::Rect rect;
    std::string_view text;  // UTF-8
    int alignment = 0;
    int direction = 0;
    vorla::win::Color background = vorla::win::Rgb(255, 255, 255);
};

// Draws with a font per character; DrawBidiTextPlain keeps the context's font.
void DrawBidiText(const BidiTextBox& box);
void DrawBidiTextPlain(vorla::win::DrawContext& dc, const vorla::win::Rect& rect, std::string_view text,
                       int alignment, int direction, vorla::win::Color background);

// Text output and measurement; one character of a spacer range is drawn or
// measured together with its spacer in front of it.
void ExtTextOutShaped(vorla::win::DrawContext& dc, int x, int y, const vorla::win::Rect& clip,
                      std::u16string_view text);
vorla::win::Size GetTextExtentShaped(vorla::win::DrawContext& dc, std::u16string_view text);

// A font from a face and sizes; bold, italic and underline are on when 1.
vorla::win::Font CreateFontFromSpec(std::string_view face, int height, int width, int bold, int italic,
                                    int underline);

// A command notice from a control to its parent (wParam: control id and code,
// lParam: the control), sent or posted; nothing without a parent or control.
vorla::win::LResult NotifyParentCommand(vorla::win::Window* parent, const vorla::win::Window* control,
                                        int code);
bool PostParentCommand(vorla::win::Window* parent, const vorla::win::Window* control, int code);

// Colours in a drawing context of the window, and its client area filled.
void SetWindowBkColor(vorla::win::Window& window, vorla::win::Color color);
void SetWindowTextColor(vorla::win::Window& window, vorla::win::Color color);
void FillClientRect(vorla::win::Window& window, vorla::win::Color color);

// The window's icon from the program's icon resource `iconId` (the window layer keeps one
// icon for both sizes, so `big` chooses nothing); false when the image cannot be read.
bool SetWindowIconFromResource(vorla::win::Window& window, int iconId, bool big);

// Selects or deselects the listed items of a multiple-selection list box; with
// no list (count -1) all items. The number of items it applied to.
int SetListBoxSelection(vorla::win::ListBox& list, const int* indexes, int count, bool select);

// Menu items with UTF-8 texts (at most 1000 characters); no text adds a
// separator. An insertion past the end appends.
void AppendMenuText(vorla::win::Menu& menu, unsigned flags, int id, const char* text);
void InsertMenuText(vorla::win::Menu& menu, int position, unsigned flags, int id, const char* text);

// Long pop-up menus broken into columns: the item at which the summed item
// heights reach the work area's height starts a new column.
void FitMenuToScreen(vorla::win::Menu& menu, int itemHeight, int workAreaHeight);
// As the main frame lays its menus out: separators count half an item; old
// column breaks are removed first; a new column starts from one item and the caption.
void FitMenuColumns(vorla::win::Menu& menu, int itemHeight, int workAreaHeight, int captionHeight);
