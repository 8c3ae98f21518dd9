/*
 * Draws the record, text included, into the view itself and turns typing, pasting, converted text
 * and mouse movement into changes of the document's cursor and selection. Paste and converted text
 * both go through TypeTextInto, which feeds the base class's TypeCharacter one code point at a
 * time and stops at the first refusal. The selection lives in the document as an anchor and an
 * end, each an entry and a column, beside the cursor. Handlers change those fields first and then
 * call ShowCursor. Character widths are measured on first use and kept for later layout.
 */
#include "catalog/recedit/RecordEditorOld.h"

#include <algorithm>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "forms/BidiText.h"
#include "forms/FontTable.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Keys.h"

namespace vorla::catalog {

using win::LParam;
using win::LResult;
using win::WParam;

namespace {

constexpr int kText = DocumentEntry::kTextColumn;
constexpr const char* kTextFormat = "VORLA_TEXT";

// The cast to a signed 16-bit value matters during a drag: a captured mouse can lie left of or
// above the view, and 0xFFFF must read as -1, not 65535.
int PointX(LParam lParam) {
    return static_cast<std::int16_t>(win::LowWord(static_cast<std::uintptr_t>(lParam)));
}
int PointY(LParam lParam) {
    return static_cast<std::int16_t>(win::HighWord(static_cast<std::uintptr_t>(lParam)));
}

}  // namespace

// Returns the number of characters accepted, counting a surrogate pair as one. What was typed
// before a stop stays in the record.
int TypeTextInto(RecordEditor& editor, std::u16string_view text, bool fold) {
    int typed = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step
            // of i skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            break;  // half a character ends the text
        }
        if (fold)
            c = FoldFullWidth(c);
        if (!editor.TypeCharacter(c))
            break;
        ++typed;
    }
    return typed;
}

RecordEditorOld::RecordEditorOld() = default;

// Messages not listed here fall through to the base class's map.
const win::MessageMap& RecordEditorOld::ClassMessageMap() {
    static const win::MessageMap map{
        &RecordEditor::ClassMessageMap(),
        {
            win::MapMessage(win::msg::Size, &RecordEditorOld::OnSize),
            win::MapMessage(win::msg::SetFocus, &RecordEditorOld::OnSetFocus),
            win::MapMessage(win::msg::MouseMove, &RecordEditorOld::OnMouseMove),
            win::MapMessage(win::msg::RButtonDown, &RecordEditorOld::OnRButtonDown),
            win::MapMessage(kKeyboardCharMessage, &RecordEditorOld::OnKeyboardChar),
            win::MapMessage(kConvertedTextMessage, &RecordEditorOld::OnConvertedText),
        }};
    return map;
}

// Without a window there is no font to measure in, so the base width is returned and not cached.
int RecordEditorOld::MeasureCharacter(char32_t c) const {
    if (!IsWindow())
        return RecordEditor::MeasureCharacter(c);
    if (auto it = widths_.find(c); it != widths_.end())
        return it->second;
    // Measured in the character's own font, as it is drawn.
    auto dc = const_cast<RecordEditorOld*>(this)->GetClientContext();
    // Stands as the width when no device context can be had.
    int width = RecordEditor::MeasureCharacter(c);
    if (dc) {
        FontSelector fonts;
        fonts.PushState(*dc);
        fonts.SelectFont(*dc, GetFontKey(), "", static_cast<int>(c), 0);
        std::u16string unit;
        if (c > 0xFFFF) {
            unit.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            unit.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            unit.push_back(static_cast<char16_t>(c));
        }
        // At least 1, so that a combining mark measured as 0 still takes up room.
        width = std::max(GetTextExtentShaped(*dc, unit).cx, 1);
        fonts.RestoreDC(*dc);
    }
    widths_.emplace(c, width);
    return width;
}

void RecordEditorOld::OnDraw(win::DrawContext& paint) {
    DropClosedDocument();
    const bool shown = Document() != nullptr && IsDisplayable() && Document()->EntryCount() > 0;
    if (!shown) {
        // The fill wipes the drawn cells, so the row images that describe them go too.
        ClearRowImages();
        paint.FillRect(ClientRect(), Background());
        return;
    }
    // The back buffer keeps what was drawn; only changed cells are drawn
    // again, there and in this paint.
    FillRowImages();
    if (auto buffer = GetClientContext())
        DrawScreen(*buffer, true, false);
    DrawScreen(paint, true, true);
    PlaceCaret(paint);
}

void RecordEditorOld::OnEditorCommand(int id) {
    switch (id) {
        case catcmd::EditCopy:
            OnCopy();
            return;
        case catcmd::EditCut:
            OnCut();
            return;
        case catcmd::EditPaste:
            OnPaste();
            return;
        default:
            RecordEditor::OnEditorCommand(id);
            return;
    }
}

void RecordEditorOld::OnCopy() {
    if (!IsActionAllowed(2)) {
        Beep();
        return;
    }
    const std::string text = EncodeUtf8(SelectedText());
    // The same UTF-8 text goes out twice, under the editor's own format, which OnPaste asks for
    // first, and as plain text for other programs.
    win::SetClipboardDataAndText(kTextFormat, text, text);
}

void RecordEditorOld::OnCut() {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0 || !IsActionAllowed(2) || FieldIsDenied()) {
        Beep();
        return;
    }
    // Copying comes before the checks below, so a cut refused there has still filled the
    // clipboard.
    OnCopy();
    d->SaveUndoState();
    if (d->cursorColumn < kText || IsFieldProtected() || !CanEdit()) {
        Beep();
        ScrollToCursor();
        return;
    }
    // Anchor and end in the same cell mean an empty selection: nothing to delete.
    if (d->anchorEntry == d->endEntry && d->anchorColumn == d->endColumn)
        return;
    DeleteSelectionInCursorEntry();
    CollapseSelection();
    ShowCursor(false);
    SetSentFlag(false);
}

void RecordEditorOld::OnPaste() {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0 || IsActionAllowed(30) || IsActionAllowed(14) || IsActionAllowed(15) ||
        !IsActionAllowed(1)) {
        Beep();
        return;
    }
    std::optional<std::string> text = win::GetClipboardData(kTextFormat);
    if (!text)
        text = win::GetClipboardText();
    if (text && !text->empty()) {
        d->SaveUndoState();
        // TypeTextInto takes UTF-16, so code points above 0xFFFF are split here and joined again
        // there.
        std::u16string units;
        for (char32_t c : DecodeUtf8(*text)) {
            if (c > 0xFFFF) {
                units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else {
                units.push_back(static_cast<char16_t>(c));
            }
        }
        // Full-width forms are folded for pasted text, but not for converted text.
        TypeTextInto(*this, units, true);
    }
    CollapseSelection();
    ShowCursor(false);
}

// Types the text at the given column and leaves the selection from behind it to the old end, moved
// along by the columns gained. If typing moves the cursor from text column 10 to 13, an old end of
// 14 becomes 14 + (13 - 10) = 17.
void RecordEditorOld::InsertConvertedText(std::u16string_view text, int column) {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0)
        return;
    // Noted first because the next line overwrites the end.
    const int noted = d->endColumn;
    d->endColumn = d->cursorColumn = column;
    TypeTextInto(*this, text, false);
    d->anchorEntry = d->cursorEntry;
    d->anchorColumn = std::max(d->cursorColumn, kText);
    d->endColumn = noted + (d->anchorColumn - column);
    ShowCursor(false);
}

LResult RecordEditorOld::OnSize(WParam, LParam) {
    ComputeGrid();
    LayoutAllEntries();
    // The row images describe cells of the former layout; dropping them makes the next paint draw
    // every row anew.
    ClearRowImages();
    Invalidate();
    return 0;
}

LResult RecordEditorOld::OnSetFocus(WParam, LParam) {
    CatalogDocument* d = Document();
    if (d != nullptr && d->EntryCount() > 0) {
        Send(kGreyCaretMessage, 0, 0);
        if (CatalogTables* tables = Tables())
            tables->SelectLibrary(d->Db());
        UpdateStatusText();
        Invalidate();
    }
    return Default();
}

// With the mouse captured, a move drags the selection: cursor and end follow the pointer while the
// anchor stays. Otherwise it only starts or hides the value tip.
LResult RecordEditorOld::OnMouseMove(WParam, LParam lParam) {
    CatalogDocument* d = Document();
    if (d == nullptr || d->EntryCount() == 0)
        return 0;
    const int x = PointX(lParam), y = PointY(lParam);
    int entry = -1, column = -1;
    if (mouseCapture_) {
        if (!PointToCell(x, y, entry, column))
            return 0;
        // Moves within one cell change nothing, so they cause no redraw.
        if (entry == d->cursorEntry && column == d->cursorColumn)
            return 0;
        d->cursorEntry = entry;
        d->cursorColumn = column;
        d->endEntry = entry;
        // The cursor may enter the tag, indicator or code cells, but the selection's end stays in
        // the text.
        d->endColumn = std::max(column, kText);
        ShowCursor(false);
        return 0;
    }
    if (!Settings().showUnicodeValue || !HasFocus())
        return 0;
    // PointToCell must succeed before entry is used as an index. A text of 5 characters offers
    // kText to kText + 4; the cell behind the last one has no value to show.
    const bool onText = PointToCell(x, y, entry, column) && column >= kText &&
                        column - kText < static_cast<int>(d->Entry(entry).text.size());
    if (!onText) {
        KillTimer(kValueTipTimer);
        HideValueTips();
        StartValueTip(-1, -1, {});
        return 0;
    }
    StartValueTip(entry, column, ClientToScreen({x, y - Settings().cellHeight / 2}));
    return 0;
}

LResult RecordEditorOld::OnRButtonDown(WParam wParam, LParam lParam) {
    // The view takes the focus; the cursor stays where it is.
    SetFocus();
    BringToTop();
    ShowContextMenu((static_cast<unsigned>(wParam) & kMouseShift) != 0, PointX(lParam), PointY(lParam));
    return 0;
}

// wParam points to zero-terminated UTF-16 text, of which just the first unit is typed. The result
// 1 means the message was handled, even if TypeCharacter refused the character.
LResult RecordEditorOld::OnKeyboardChar(WParam wParam, LParam) {
    const auto* text = reinterpret_cast<const char16_t*>(wParam);
    if (text == nullptr || *text == 0 || !CanEdit() || FieldIsDenied()) {
        Beep();
        return 0;
    }
    TypeCharacter(static_cast<char32_t>(*text));
    ShowCursor(false);
    return 1;
}

LResult RecordEditorOld::OnConvertedText(WParam wParam, LParam lParam) {
    const auto* text = reinterpret_cast<const char16_t*>(wParam);
    if (text == nullptr)
        return 0;
    // The high word of lParam carries the column at which the text goes in.
    InsertConvertedText(std::u16string_view(text), static_cast<int>(win::HighWord(static_cast<std::uintptr_t>(lParam))));
    return 1;
}

}  // namespace vorla::catalog
