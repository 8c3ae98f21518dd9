/*
 * Turns a UTF-8 text into a row of single characters in visual order and paints them into a box;
 * smaller helpers for command notices, colours, icons, list selections and menus follow. Draw does
 * the main work: it trims, shapes and reorders the text, then measures and paints it character by
 * character with the same font choice in both passes. One shared state holds the reordering
 * library, its export and the font hooks, so loading the library or setting hooks changes later
 * drawings. That state has no lock.
 */
#include "forms/BidiText.h"

#include <algorithm>
#include <optional>

#include "forms/FontTable.h"
#include "core/ClientSettings.h"
#include "forms/fields/TextConversions.h"
#include "platform/dl/SharedLibrary.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Frames.h"
#include "platform/win/Window.h"

namespace {

// The export's signature: logical text (rewritten in place), flag, visual text, map, levels.
using LogicalToVisualFunction = void (*)(char16_t*, int, char16_t*, int*, int*);

// The function pointer leads into the library and is valid only while that is loaded, so code that
// replaces or releases the library has to reset the pointer too.
struct BidiState {
    std::unique_ptr<vorla::platform::dl::SharedLibrary> library;
    LogicalToVisualFunction function = nullptr;
    BidiFontHooks fonts;
};

BidiState& State() {
    static BidiState state;
    return state;
}

LogicalToVisualFunction FindFunction() {
    BidiState& state = State();
    // Looked up on first use; a failed look-up is tried again next time.
    if (!state.function && state.library) {
        state.function = state.library->Find<LogicalToVisualFunction>("LogicalToVisual");
    }
    return state.function;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The characters of a wide text, a surrogate pair kept together.
std::vector<std::u16string> SplitCharacters(std::u16string_view text) {
    std::vector<std::u16string> characters;
    for (size_t i = 0; i < text.size(); ++i) {
        // A surrogate without its partner becomes a character of its own instead of being dropped,
        // so the pieces joined together give the text back exactly.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            characters.emplace_back(text.substr(i, 2));
            ++i;
        } else {
            characters.emplace_back(1, text[i]);
        }
    }
    return characters;
}

char32_t CodePointOf(std::u16string_view character) {
    if (character.size() == 2)
        return Utf16PairToCodePoint(character[0], character[1]);
    return character.empty() ? 0 : character[0];
}

// The text to hand to the context: a lone character of a spacer range gets its spacer in front.
std::string ShapedText(std::u16string_view text) {
    const std::vector<std::u16string> characters = SplitCharacters(text);
    // Draw measures and paints one character at a time, so its characters all pass this test; a
    // longer text is converted without any spacer.
    if (characters.size() == 1) {
        char32_t spacer = 0;
        // A hook has the last word: when it answers 0, the font table is not asked.
        if (State().fonts.findSpacer) {
            spacer = State().fonts.findSpacer(CodePointOf(characters[0]));
        } else if (const FontTable* table = GetFontTable()) {
            SpacerRange range;
            table->FindSpacer(range, CodePointOf(characters[0]));
            spacer = range.spacer;
        }
        if (spacer != 0) {
            std::u16string pair;
            char16_t units[2] = {0, 0};
            CodePointToUtf16(spacer, units);
            pair += units[0];
            // The second unit stays 0 for a spacer up to U+FFFF; a higher one needs both halves of
            // its pair.
            if (units[1] != 0)
                pair += units[1];
            pair += characters[0];
            return Utf8FromCString(pair);
        }
    }
    return Utf8FromCString(text);
}

// With a null fontName the context's font stays in use. With a font name, textKind must be given
// as well, because it is dereferenced along with it.
void Draw(vorla::win::DrawContext& dc, const vorla::win::Rect& rect, std::string_view text, int alignment,
          int direction, vorla::win::Color background, const std::string* fontName,
          const std::string* textKind) {
    std::string trimmed(text);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.pop_back();
    std::u16string wide = CStringFromUtf8(trimmed);

    // The direction the text itself reads in, whatever the box's.
    const int own = DetectTextDirection(wide.c_str());
    if (direction == 0)
        direction = own;
    // Works on the direction settled just above: with both values 0, a text detected as right to
    // left gets alignment 2.
    if (alignment == 0)
        alignment = direction == 2 ? 2 : 1;
    // Shaping has to come before reordering, because the form of an Arabic letter depends on its
    // neighbours in logical order.
    ShapeArabicText(wide);

    std::u16string visual;
    std::vector<int> map;
    std::vector<int> levels;
    LogicalToVisualText(wide, direction == 2, visual, map, levels);

    const std::vector<std::u16string> characters = SplitCharacters(visual);
    std::vector<int> widths;
    widths.reserve(characters.size());
    int total = 0;
    int height = 0;
    // Without hooks the font table chooses; the selector puts the context's font back at the end.
    std::optional<FontSelector> selector;
    // The selector exists exactly when there is a font name and no font hook. The lambda below
    // relies on this when it uses the selector without a check, so the hooks must not change
    // during a drawing.
    if (fontName && !State().fonts.selectFont) {
        selector.emplace();
        selector->PushState(dc);
    }
    const auto selectFont = [&](const std::u16string& character) {
        if (!fontName)
            return;
        const char32_t code = CodePointOf(character);
        if (State().fonts.selectFont) {
            State().fonts.selectFont(dc, *fontName, *textKind, code);
        } else {
            selector->SelectFont(dc, *fontName, *textKind, static_cast<int>(code), 0.0f);
        }
    };
    // The first pass only measures: the alignment needs the total width and the vertical centring
    // the greatest height before anything is painted. The widths are kept so that painting
    // advances by the same amounts.
    for (const std::u16string& character : characters) {
        selectFont(character);
        const vorla::win::Size size = GetTextExtentShaped(dc, character);
        widths.push_back(size.cx);
        total += size.cx;
        height = std::max(height, size.cy);
    }

    // In a box from 0 to 100, a centred text 60 wide starts at 20. One 130 wide starts at 0, or at
    // -30 when its own direction is right to left, because its beginning is then at the right
    // edge.
    int x = rect.left;
    if (alignment == 2)
        x = rect.right - total;
    // Centred while it fits; a text wider than its box shows its start and loses its end,
    // rather than losing both ends ("2. Acquisitions" read as ". Acquisitio").
    if (alignment == 3 && total > rect.right - rect.left)
        x = own == 2 ? rect.right - total : rect.left;
    else if (alignment == 3)
        x = rect.left + (rect.right - rect.left - total) / 2;
    // A text 16 high in a box 21 high gets offset 2 and a band from 2 to 19. A text higher than
    // the box gives a negative offset: 16 in 10 gives -3 and a band from -3 to 13, which the cell
    // limits below cut back to the box.
    const int offset = (rect.bottom - rect.top - height) / 2;
    const int y = rect.top + offset;
    const int lower = rect.bottom - offset;

    dc.FillRect(rect, background);
    for (size_t i = 0; i < characters.size(); ++i) {
        // Chosen again, because the measuring pass left the font of the last character in the
        // context.
        selectFont(characters[i]);
        vorla::win::Rect cell{x, y, x + widths[i], lower};
        // The cell is the character's place cut to the box. One that starts exactly at the right
        // edge gets a cell of no width, which ExtTextOutShaped skips.
        cell.left = std::max(cell.left, rect.left);
        cell.top = std::max(cell.top, rect.top);
        cell.right = std::min(cell.right, rect.right);
        cell.bottom = std::min(cell.bottom, rect.bottom);
        ExtTextOutShaped(dc, x, y, cell, characters[i]);
        x += widths[i];
    }
    if (selector)
        selector->RestoreDC(dc);
}

}  // namespace

bool LoadBidiLibrary(const std::vector<std::string>& folders) {
    BidiState& state = State();
    // Once loaded, a further call succeeds without looking at its folders. A failed load leaves
    // the pointer empty, so the next call tries again.
    if (state.library)
        return true;
    state.library = vorla::platform::dl::SharedLibrary::Load("Bidorra", folders);
    state.function = nullptr;
    return state.library != nullptr;
}

void UnloadBidiLibrary() {
    BidiState& state = State();
    // From here on texts are copied in logical order until the library is loaded again.
    state.function = nullptr;
    state.library.reset();
}

void SetBidiFontHooks(BidiFontHooks hooks) {
    // Both hooks are replaced together; passing an empty BidiFontHooks returns to the font table.
    State().fonts = std::move(hooks);
}

int LogicalToVisualText(std::u16string_view text, bool rightToLeft, std::u16string& visual,
                        std::vector<int>& map, std::vector<int>& levels) {
    // The outputs are emptied before the text is read, so the text must not be a view of the
    // string passed as visual.
    visual.clear();
    map.clear();
    levels.clear();
    if (text.empty())
        return 1;
    const LogicalToVisualFunction function = FindFunction();
    if (!function) {
        visual.assign(text);
        for (size_t i = 0; i < text.size(); ++i) {
            map.push_back(static_cast<int>(i));
            levels.push_back(1);
        }
        return 0;
    }
    // The library rewrites the logical text in place and writes one entry per unit.
    std::u16string logical(text);
    // One unit longer than the text and filled with zeros, so the end of the result is found even
    // if the export writes text.size() units and no terminator.
    std::u16string out(text.size() + 1, u'\0');
    map.assign(text.size(), 0);
    levels.assign(text.size(), 1);
    function(logical.data(), rightToLeft ? 1 : 0, out.data(), map.data(), levels.data());
    out.resize(std::char_traits<char16_t>::length(out.c_str()));
    visual = std::move(out);
    // If 5 units go in and the result ends after 3, the map and levels shrink to 3 as well, so the
    // three outputs keep one length.
    map.resize(visual.size());
    levels.resize(visual.size());
    return 1;
}

int LogicalToVisualWide(std::u32string_view text, bool rightToLeft, std::u32string& visual,
                        std::vector<int>& map, std::vector<int>& levels) {
    // Characters above U+FFFF stand in as "a" while reordering, then come back in place.
    std::u16string stand;
    stand.reserve(text.size());
    for (char32_t c : text) stand += c > 0xFFFF ? u'a' : static_cast<char16_t>(c);
    std::u16string reordered;
    const int result = LogicalToVisualText(stand, rightToLeft, reordered, map, levels);
    visual.clear();
    for (size_t i = 0; i < reordered.size(); ++i) {
        const int from = i < map.size() ? map[i] : -1;
        // U+1F600 followed by b is reordered as "ab". If it comes back as "ba" with the map 1, 0,
        // position 1 leads to index 0 and gets U+1F600 back. A real "a" fails the test on the
        // original character and stays. Other characters come from the reordered text, so that
        // changes made by the library are kept.
        if (from >= 0 && static_cast<size_t>(from) < text.size() && text[from] > 0xFFFF) {
            visual += text[from];
        } else {
            visual += reordered[i];
        }
    }
    return result;
}

void DrawBidiText(const BidiTextBox& box) {
    if (!box.dc)
        return;
    Draw(*box.dc, box.rect, box.text, box.alignment, box.direction, box.background, &box.fontName,
         &box.textKind);
}

void DrawBidiTextPlain(vorla::win::DrawContext& dc, const vorla::win::Rect& rect, std::string_view text,
                       int alignment, int direction, vorla::win::Color background) {
    Draw(dc, rect, text, alignment, direction, background, nullptr, nullptr);
}

void ExtTextOutShaped(vorla::win::DrawContext& dc, int x, int y, const vorla::win::Rect& clip,
                      std::u16string_view text) {
    if (clip.IsEmpty())
        return;
    vorla::win::Rect cell = clip;
    // Drawing starts at x and y even when the clip begins further left or higher.
    cell.left = std::max(cell.left, x);
    cell.top = std::max(cell.top, y);
    dc.DrawText(ShapedText(text), cell,
                vorla::win::dt::Left | vorla::win::dt::SingleLine | vorla::win::dt::NoPrefix);
}

vorla::win::Size GetTextExtentShaped(vorla::win::DrawContext& dc, std::u16string_view text) {
    // Measures the same string that ExtTextOutShaped draws, so the width includes a spacer and the
    // next character does not land on it.
    return dc.MeasureText(ShapedText(text));
}

vorla::win::Font CreateFontFromSpec(std::string_view face, int height, int /*width*/, int bold, int italic,
                                    int underline) {
    vorla::win::Font font;
    font.face = std::string(face);
    font.height = height;
    // Only exactly 1 switches a style on: bold 1 gives 700, while 0, 2 and -1 give 400.
    font.weight = bold == 1 ? 700 : 400;
    font.italic = italic == 1;
    font.underline = underline == 1;
    return font;
}

vorla::win::LResult NotifyParentCommand(vorla::win::Window* parent, const vorla::win::Window* control,
                                        int code) {
    if (!parent || !control)
        return 0;
    // The caller gets the parent's answer here; the result of PostParentCommand tells only about
    // the posting.
    return parent->Send(
        vorla::win::msg::Command,
        vorla::win::MakeWParam(static_cast<unsigned>(control->Id()), static_cast<unsigned>(code)),
        static_cast<vorla::win::LParam>(control->Handle()));
}

bool PostParentCommand(vorla::win::Window* parent, const vorla::win::Window* control, int code) {
    if (!parent || !control)
        return false;
    return parent->Post(
        vorla::win::msg::Command,
        vorla::win::MakeWParam(static_cast<unsigned>(control->Id()), static_cast<unsigned>(code)),
        static_cast<vorla::win::LParam>(control->Handle()));
}

void SetWindowBkColor(vorla::win::Window& window, vorla::win::Color color) {
    if (auto dc = window.GetClientContext())
        dc->SetBackColor(color);
}

void SetWindowTextColor(vorla::win::Window& window, vorla::win::Color color) {
    if (auto dc = window.GetClientContext())
        dc->SetTextColor(color);
}

void FillClientRect(vorla::win::Window& window, vorla::win::Color color) {
    if (auto dc = window.GetClientContext())
        dc->FillRect(window.ClientRect(), color);
}

bool SetWindowIconFromResource(vorla::win::Window& window, int iconId, bool /*big*/) {
    // The program's icons are the images of the common Bmp folder, by number.
    std::string path;
    // Icon 128 is looked up as 128.png. The result is false when the path cannot be made, too.
    if (!MakeCommonPath(path, {"Bmp", std::to_string(iconId) + ".png"}))
        return false;
    return vorla::win::SetWindowIconFile(window, path);
}

int SetListBoxSelection(vorla::win::ListBox& list, const int* indexes, int count, bool select) {
    // A list with count 0 is not the same as no list: it selects nothing and returns 0, while a
    // null list or a negative count reaches all items through index -1.
    if (!indexes || count < 0) {
        list.SetSel(-1, select);
        return list.GetCount();
    }
    const int items = list.GetCount();
    int applied = 0;
    // Duplicates are applied and counted each time: in a list of 5 items, the indexes 2, 2, 9 give
    // two calls and the result 2.
    for (int i = 0; i < count; ++i) {
        // Indexes past the list are skipped rather than handed on.
        if (indexes[i] < 0 || indexes[i] >= items)
            continue;
        list.SetSel(indexes[i], select);
        ++applied;
    }
    return applied;
}

namespace {

// A menu text of at most 1000 characters, cut at a whole character.
std::string MenuText(const char* text) {
    // The limit counts UTF-16 units, so a character above U+FFFF uses two. When such a pair
    // straddles the limit its first half is dropped too, leaving 999 units. The text must not be
    // null; both callers turn null into a separator first.
    std::u16string wide = CStringFromUtf8(text);
    if (wide.size() <= 1000)
        return text;
    wide.resize(1000);
    if (IsHighSurrogate(wide.back()))
        wide.pop_back();
    return Utf8FromCString(wide);
}

}  // namespace

void AppendMenuText(vorla::win::Menu& menu, unsigned flags, int id, const char* text) {
    // Only null makes a separator; an empty string still adds an item with its id.
    if (!text) {
        menu.AppendSeparator();
        return;
    }
    menu.AppendItem(id, MenuText(text), flags);
}

void InsertMenuText(vorla::win::Menu& menu, int position, unsigned flags, int id, const char* text) {
    // In a menu of 3 items, both -1 and 7 become 3, the place after the last item.
    if (position < 0 || position > menu.Count())
        position = menu.Count();
    if (!text) {
        menu.InsertItem(position, 0, {}, vorla::win::menuflag::Separator);
        return;
    }
    menu.InsertItem(position, id, MenuText(text), flags);
}

void FitMenuToScreen(vorla::win::Menu& menu, int itemHeight, int workAreaHeight) {
    if (itemHeight <= 0 || workAreaHeight <= 0)
        return;
    int sum = 0;
    for (int i = 0; i < menu.Count(); ++i) {
        sum += itemHeight;
        // With items 20 high and a work area of 100, the sum reaches 100 at index 4. That item
        // starts a column, the sum restarts at 0, and the next breaks fall on indexes 9 and 14.
        if (sum >= workAreaHeight) {
            menu.At(i)->flags |= kMenuColumnBreak;
            sum = 0;
        }
    }
}

void FitMenuColumns(vorla::win::Menu& menu, int itemHeight, int workAreaHeight, int captionHeight) {
    if (itemHeight <= 0 || workAreaHeight <= 0)
        return;
    int sum = 0;
    for (int i = 0; i < menu.Count(); ++i) {
        vorla::win::Menu::Item& item = *menu.At(i);
        if ((item.flags & vorla::win::menuflag::Separator) != 0) {
            // Halved as an integer: an item height of 25 counts 12 for a separator.
            sum += itemHeight / 2;
        } else {
            item.flags &= ~kMenuColumnBreak;
            sum += itemHeight;
        }
        if (sum >= workAreaHeight) {
            item.flags |= kMenuColumnBreak;
            // The item just marked already stands in the new column, so its height is counted
            // there along with the caption. With items 20 high, a work area of 100 and a caption
            // of 30, index 4 breaks and leaves 50; the sum then runs 70, 90, 110, and index 7
            // breaks next.
            sum = itemHeight + captionHeight;
        }
    }
}
