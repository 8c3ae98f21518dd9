// The keys of both record editors and their find steps. The two editors
// differ only where the text lives: the drawn-text editor moves its cursor
// through the text itself, the edit-control editor leaves the text keys to
// the field edits and gives them the focus (TextInFieldEdits).
#include <algorithm>
#include <utility>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/recedit/RecordEditor.h"
#include "core/TextTable.h"
#include "forms/AUnicodeEdit.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Keys.h"

namespace vorla::catalog {

namespace {

// Cursor columns run on one scale: 1 to 3 are the tag, 4 and 5 the indicators, 6 the subfield
// code, and from kText on the text, where kText + 3 stands before the character with index 3.
constexpr int kText = DocumentEntry::kTextColumn;

// One runner serves all record editors. It is built on the first call, so it can be set at any
// point of the program's start.
RecordEditor::TagTextRunner& TagTextRunnerSlot() {
    static RecordEditor::TagTextRunner runner;
    return runner;
}

// The sign bit of a key state means held down; the toggle bit is left out of account.
bool KeyDown(unsigned key) {
    return win::GetKeyState(key) < 0;
}

// Case folding of the letters with a plain upper-case partner (Latin, Greek, Cyrillic).
char32_t Upper(char32_t c) {
    // These ranges lie 0x20 above their capitals: U+00E9 becomes U+00C9. The division sign (0xF7)
    // and the final sigma (0x3C2) sit inside the ranges but have no capital at that distance.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    // Latin Extended-A pairs neighbours. Mostly the even code is the capital (0x101 becomes
    // 0x100), but from 0x139 to 0x148 and from 0x179 to 0x17E it is the odd one (0x13A becomes
    // 0x139). The four excluded letters have no partner in the block.
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F)
        return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E) ? ((c & 1) == 0 ? c - 1 : c) : (c & ~1u);
    return c;
}

// Folds one character to one character, so an index in the folded text is the same index in the
// original. FindNext relies on this to place its match.
std::u32string UpperText(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& c : out) c = Upper(c);
    return out;
}

// Quotes, apostrophes and underscores are not in the list and so count as part of a word.
bool IsWordDelimiter(char32_t c) {
    static constexpr std::u32string_view kDelimiters = U" \t.,;:()[]{}<>-+=*/&^%$#!~?|\\@`";
    return kDelimiters.find(c) != std::u32string_view::npos;
}

// True also when index is at or past the end, since nothing is left to check; a negative index
// starts at 0.
bool BlankFrom(std::u32string_view text, int index) {
    for (std::size_t i = static_cast<std::size_t>(std::max(index, 0)); i < text.size(); ++i)
        if (text[i] != U' ' && text[i] != U'\t')
            return false;
    return true;
}

}  // namespace

void RecordEditor::SetTagTextRunner(TagTextRunner runner) {
    TagTextRunnerSlot() = std::move(runner);
}

// An empty answer from the runner counts as nothing chosen. The caller's text is overwritten in
// that case too, so it is valid only when the result is true.
bool RecordEditor::RunTagText(const std::string& key, std::string& text) {
    if (!TagTextRunnerSlot()) {
        Beep();
        return false;
    }
    text = TagTextRunnerSlot()(*this, key, "");
    return !text.empty();
}

void RecordEditor::ShowCursor(bool) {
    // The cursor's field takes its rows again: typed past a row's end (or back) it wraps
    // anew, and the rows below it move.
    if (document_ != nullptr) {
        // The cursor's entry can lie outside the rows laid out so far, hence the range check.
        const int e = document_->cursorEntry;
        if (e >= 0 && e < static_cast<int>(rowCounts_.size())) {
            const int before = rowCounts_[static_cast<std::size_t>(e)];
            if (LayoutEntry(e, 0, 0) != before) {
                // With fewer rows the old scroll position may lie past the new limit. This has to
                // be settled before ScrollToCursor works with it.
                scroll_ = std::clamp(scroll_, 0, ScrollLimit());
                UpdateScrollBar();
            }
        }
    }
    ScrollToCursor();
    UpdateStatusText();
    if (IsWindow())
        Invalidate();
}

// --- cursor rows -------------------------------------------------------------------------

bool RecordEditor::LayoutCursorRow(int row, int x) {
    // Puts the cursor on the given screen row at the client pixel x, for the keys that move by
    // rows. False means that the row belongs to no entry and the cursor has not moved.
    int rowInEntry = 0;
    const int e = RowToEntry(row, &rowInEntry);
    if (e < 0)
        return false;
    const auto rows = EntryRows(e);
    const int cw = settings_.cellWidth;
    const int width = grid_.textColumns * cw;
    // Positions left or right of the text are drawn to its nearest edge.
    const int px = std::clamp(x - TextColumn() * cw, 0, std::max(width - 1, 0));
    int column = kText;
    if (!rows.empty()) {
        const EditorRow& r = rows[static_cast<std::size_t>(std::min(rowInEntry, static_cast<int>(rows.size()) - 1))];
        const int offset = RowOffset(r);
        bool found = false;
        // The cells stand in display order, but each carries its index in the entry's text. In
        // right-to-left or mixed rows the pixel therefore still leads to the right character.
        for (const RowCell& c : r.cells) {
            if (px >= c.left + offset && px < c.right + offset) {
                column = kText + c.index;
                found = true;
                break;
            }
        }
        if (!found) {
            // Nothing was hit, so the cursor goes behind the row's highest text index, not behind
            // its rightmost cell, which may be another character in a reordered row.
            int after = 0;
            for (const RowCell& c : r.cells) after = std::max(after, c.index + 1);
            // A row that is not the last ends where the next row begins.
            if (rowInEntry + 1 < static_cast<int>(rows.size()) && after > 0)
                --after;
            // With characters 0 to 9 in the row this is kText + 10 on the entry's last row, but
            // kText + 9 on an earlier one, because kText + 10 already belongs to the row below.
            column = kText + after;
        }
    }
    document_->cursorEntry = e;
    document_->cursorColumn = column;
    return true;
}

// --- keys ---------------------------------------------------------------------------------

void RecordEditor::HandOverKey(unsigned key) {
    // The flag keeps OnEditorKeyDown from leaving an arrow key to the field edit, which is where
    // this key has come from. It must be cleared again at once, or later arrows would bypass the
    // edit.
    handedOver_ = true;
    OnEditorKeyDown(key, 0);
    handedOver_ = false;
}

// Returns true when the key is used up and false when the caller should go on with it. The order
// of the tests matters: keyboard-table characters come first, then the swallowing during a mouse
// drag, then the editing keys.
bool RecordEditor::OnEditorKeyDown(unsigned key, win::LParam flags) {
    DropClosedDocument();
    keyFromTable_ = false;
    if (document_ == nullptr || document_->EntryCount() == 0)
        return false;
    CatalogDocument& d = *document_;
    // Entries may have gone since the last key; everything below indexes with cursorEntry.
    d.cursorEntry = std::clamp(d.cursorEntry, 0, d.EntryCount() - 1);
    const bool shift = KeyDown(win::vk::Shift), ctrl = KeyDown(win::vk::Control);
    // The built-in Armenian and Northern Sami keyboards, by the key's place.
    const bool rightAlt = KeyDown(win::vk::RMenu);
    // Ctrl combinations are commands and type nothing. Windows reports AltGr as Ctrl with the
    // right Alt key, so that pair is let through.
    if (!ctrl || rightAlt) {
        // Shift and Caps Lock cancel each other: the shifted character is taken when exactly one
        // of them is on. A result of 0 means that the table has no character for this key, and the
        // key goes on below.
        if (const char32_t c = KeyboardTableChar(win::ActiveKeyboardLayout(), win::ScanCodeOf(flags),
                                                 shift != win::IsCapsLockOn(), rightAlt);
            c != 0) {
            keyFromTable_ = true;
            TypeInput(static_cast<unsigned>(c), true);
            ReloadEditTexts();
            ShowCursor(false);
            if (TextInFieldEdits() && d.cursorColumn >= kText)
                OnColumnChanged();
            return true;
        }
    }
    // While the mouse is captured, keys are swallowed so that the cursor does not move during a
    // drag.
    if (mouseCapture_)
        return true;
    if (settings_.ctrlShiftReverseScreen && ctrl && shift) {
        rightToLeft_ = !rightToLeft_;
        ComputeGrid();
        LayoutAllEntries();
        if (IsWindow())
            Invalidate();
    }
    if (key >= win::vk::LetterA && key <= win::vk::LetterA + 25)
        return false;
    // Taken before any move, so that the calls at the end can tell whether the cursor has changed
    // fields.
    const int fieldBefore = d.FieldStart();
    // KeyHorizontal counts columns and knows no screen direction, so the arrows are exchanged
    // here. On a mirrored screen the tag stands at the right and the columns run leftwards: at
    // column 4 the Left key must lead to column 5. In the text the entry's script decides instead
    // of the screen.
    const char32_t script = d.Entry(d.cursorEntry).script;
    if ((key == win::vk::Left || key == win::vk::Right) &&
        ((d.cursorColumn >= kText && script < U'I' && script != U'C') ||
         (d.cursorColumn < kText && rightToLeft_)))
        key = key == win::vk::Left ? win::vk::Right : win::vk::Left;
    // The edit-control editor leaves moves inside the text to the field edit.
    if (TextInFieldEdits() && !handedOver_ && d.cursorColumn >= kText &&
        (key == win::vk::Left || key == win::vk::Right || key == win::vk::Up || key == win::vk::Down)) {
        OnColumnChanged();
        return true;
    }
    // Cases that return have dealt with selection and display themselves; the arrow keys break out
    // to the shared steps below the switch.
    switch (key) {
        case win::vk::Back:
            KeyBackspace();
            return true;
        case win::vk::Delete:
            KeyDelete();
            return true;
        case win::vk::Tab:
            KeyTab(shift);
            return true;
        case win::vk::Prior:
        case win::vk::Next:
            KeyPage(key == win::vk::Next);
            return true;
        case win::vk::End:
        case win::vk::Home: {
            d.SaveUndoState();
            // The entry must change before the column is worked out, since End needs the text
            // length of the entry it lands in.
            if (ctrl)
                d.cursorEntry = key == win::vk::End ? d.EntryCount() - 1 : 0;
            d.cursorColumn = key == win::vk::End ? kText + static_cast<int>(d.Entry(d.cursorEntry).text.size())
                                                 : kText;
            // With Shift the anchor stays where it was and only the selection's end follows the
            // cursor.
            if (!shift)
                CollapseSelection();
            else
                d.endEntry = d.cursorEntry, d.endColumn = d.cursorColumn;
            ShowCursor(ctrl || d.FieldStart() != fieldBefore);
            if (TextInFieldEdits())
                OnColumnChanged();
            return true;
        }
        case win::vk::Left:
        case win::vk::Right:
            KeyHorizontal(key == win::vk::Left);
            break;
        case win::vk::Up:
        case win::vk::Down:
            KeyVertical(key == win::vk::Up);
            break;
        case win::vk::Insert:
            insertMode_ = !insertMode_;
            ShowCursor(false);
            return true;
        default:
            return false;
    }
    // Show the cursor: the selection follows it (extended with Shift).
    UpdateSelection(shift ? 1 : 0);
    ShowCursor(d.FieldStart() != fieldBefore);
    if (TextInFieldEdits() && d.cursorColumn >= kText)
        OnColumnChanged();
    return true;
}

// In text mode the key shortens the command line and leaves the record alone. Otherwise it removes
// the selection, or the character before the cursor, and beeps where the field may not be changed.
void RecordEditor::KeyBackspace() {
    CatalogDocument& d = *document_;
    if (d.textMode) {
        if (d.commandLine.empty())
            Beep();
        else
            d.commandLine.pop_back();
        UpdateToolbarStatus();
        UpdateStatusText();
        ShowCursor(false);
        return;
    }
    if (FieldIsDenied()) {
        Beep();
        return;
    }
    // The undo state has to be saved before the text is touched.
    d.SaveUndoState();
    if (IsFieldProtected() || !CanEdit() || d.cursorColumn < kText) {
        Beep();
        return;
    }
    const bool selection = d.anchorEntry != d.endEntry || d.anchorColumn != d.endColumn;
    if (selection) {
        DeleteSelectionInCursorEntry();
        CollapseSelection();
    } else {
        const std::u32string& text = d.Entry(d.cursorEntry).text;
        // The cursor may stand past the text's end and is drawn back to it. For "abc" with the
        // cursor at kText + 3, at is 3, index 2 is erased and the cursor ends at kText + 2.
        const int at = std::min(d.cursorColumn - kText, static_cast<int>(text.size()));
        if (at <= 0) {
            Beep();
            return;
        }
        // text refers into the entry itself, so the change is made on a copy and then set.
        std::u32string changed = text;
        changed.erase(static_cast<std::size_t>(at - 1), 1);
        d.MutableEntry(d.cursorEntry).SetText(changed);
        d.cursorColumn = kText + at - 1;
        d.NormaliseBlanks(d.cursorEntry);
        CollapseSelection();
    }
    // The field edits take over the changed text before the cursor is shown in it.
    ReloadEditTexts();
    ShowCursor(false);
    SetSentFlag(false);
}

// Works like KeyBackspace but takes the character after the cursor, so the column stays: in "abc"
// at kText + 1 the "b" goes and the cursor then stands before the "c".
void RecordEditor::KeyDelete() {
    CatalogDocument& d = *document_;
    if (FieldIsDenied()) {
        Beep();
        return;
    }
    d.SaveUndoState();
    if (IsFieldProtected() || !CanEdit() || d.cursorColumn < kText) {
        Beep();
        return;
    }
    const bool selection = d.anchorEntry != d.endEntry || d.anchorColumn != d.endColumn;
    if (selection) {
        DeleteSelectionInCursorEntry();
        CollapseSelection();
    } else {
        const std::u32string& text = d.Entry(d.cursorEntry).text;
        const int at = d.cursorColumn - kText;
        // At or past the end there is nothing to the right to delete; following entries are not
        // joined on.
        if (at >= static_cast<int>(text.size())) {
            Beep();
            return;
        }
        std::u32string changed = text;
        changed.erase(static_cast<std::size_t>(at), 1);
        d.MutableEntry(d.cursorEntry).SetText(changed);
        d.NormaliseBlanks(d.cursorEntry);
    }
    ReloadEditTexts();
    ShowCursor(false);
    SetSentFlag(false);
}

// Tab goes from tag to indicators, code, text and then the next entry; Shift+Tab goes back. A
// continuation has neither tag nor indicators, so its first stop is the code, and a protected
// field leaves the code out.
void RecordEditor::KeyTab(bool shift) {
    CatalogDocument& d = *document_;
    const int fieldBefore = d.FieldStart();
    d.SaveUndoState();
    const bool continuation = d.Entry(d.cursorEntry).IsContinuation();
    const bool formOnly = IsFieldProtected();
    const int column = d.cursorColumn;
    bool focusText = false;
    auto nextEntry = [&] {
        // After the last entry Tab goes on at entry 1, not 0: with five entries, 4 is followed by
        // 1. A record with a single entry stays on 0.
        d.cursorEntry = d.cursorEntry + 1 >= d.EntryCount() ? std::min(1, d.EntryCount() - 1) : d.cursorEntry + 1;
        // The first stop in an entry is the code of a continuation, else the tag if it may be
        // edited, else the first indicator.
        d.cursorColumn = d.Entry(d.cursorEntry).IsContinuation() ? 6 : (settings_.editTag ? 1 : 4);
    };
    if (!shift) {
        if (column == -1) {
            nextEntry();
        } else if (column >= kText) {
            if (TabCompletion())
                return;  // the completion took the key
            nextEntry();
        } else if (column >= 1 && column <= 3) {
            d.cursorColumn = 4;
        } else if ((column == 4 || column == 5) && !formOnly) {
            d.cursorColumn = 6;
        } else {
            // Column 6, or the indicators of a form-only field: into the text.
            if (!TextInFieldEdits() || column != 6)
                d.cursorColumn = kText;
            // Only noted here; the focus moves at the end, once the selection is collapsed and the
            // cursor shown.
            focusText = true;
        }
    } else {
        if (column >= kText || column == -1) {
            if (formOnly) {
                if (!continuation)
                    d.cursorColumn = 4;
            } else {
                d.cursorColumn = 6;
            }
        } else if (column == 6 && !continuation) {
            d.cursorColumn = 4;
        } else if (settings_.editTag && (column == 4 || column == 5) && !continuation) {
            d.cursorColumn = 1;
        } else {
            // Back from an entry's first stop leads to the start of the previous entry's text, and
            // from entry 0 to the last entry.
            d.cursorEntry = d.cursorEntry == 0 ? d.EntryCount() - 1 : d.cursorEntry - 1;
            d.cursorColumn = kText;
            focusText = true;
        }
    }
    CollapseSelection();
    ShowCursor(d.FieldStart() != fieldBefore);
    if (focusText && TextInFieldEdits())
        OnColumnChanged();
}

// Returns true when completion has used the Tab key. On false KeyTab moves on to the next entry.
bool RecordEditor::TabCompletion() {
    CatalogDocument& d = *document_;
    const DocumentEntry& entry = d.Entry(d.cursorEntry);
    // Completion replaces the whole text, so it runs only when nothing but blanks follows the
    // cursor.
    if (!settings_.tabCompletion || !BlankFrom(entry.text, d.cursorColumn - kText) || FieldIsDenied())
        return false;
    CatalogTables* tables = Tables();
    if (tables == nullptr)
        return false;
    // The tag comes from the field's first entry, because a continuation carries none; the code is
    // the cursor entry's own. Script C, tag 245 and code a give the key "C245a".
    const DocumentEntry& lead = d.Entry(d.FieldStart());
    std::u32string key32(1, lead.script);
    key32.append(lead.tag.begin(), lead.tag.end());
    key32 += entry.code;
    const std::string key = EncodeUtf8(key32);
    const std::string typed = EncodeUtf8(entry.text.substr(0, 200));
    std::string common;
    const int count = tables->CompleteTagText(key, typed, common);
    // A negative count means no completion for this key, unlike 0, which means that no text
    // matches what was typed.
    if (count < 0)
        return false;
    auto replace = [&](const std::string& text) {
        // The limit counts characters, not UTF-8 bytes, so it is applied after decoding.
        const std::u32string value = DecodeUtf8(text).substr(0, DocumentEntry::kMaxText);
        d.MutableEntry(d.cursorEntry).SetText(value);
        d.cursorColumn = kText + static_cast<int>(value.size());
        CollapseSelection();
        ReloadEditTexts();
        ShowCursor(false);
        if (TextInFieldEdits())
            OnColumnChanged();
        SetSentFlag(false);
    };
    // Without a runner, or with an empty answer, the entry keeps its text.
    auto ask = [&](const std::string& shown) {
        if (!TagTextRunnerSlot())
            return;
        const std::string chosen = TagTextRunnerSlot()(*this, key, shown);
        if (!chosen.empty())
            replace(chosen);
    };
    if (count == 0) {
        Beep();
        ask("");
        return true;
    }
    if (count == 1) {
        // Once the only match is already typed, Tab must move on, or it would hold the cursor
        // here. With "text" as the match, "te" is completed, while "text" and "text " return
        // false.
        if (typed.compare(0, common.size(), common) == 0 && typed.size() >= common.size())
            return false;
        replace(common);
        return true;
    }
    // The common text goes in first, and the runner then starts from the entry's new text. That is
    // why the entry is read again below.
    replace(common);
    Beep();
    ask(EncodeUtf8(d.Entry(d.cursorEntry).text));
    return true;
}

void RecordEditor::KeyPage(bool down) {
    CatalogDocument& d = *document_;
    d.SaveUndoState();
    // Paging always ends in the text. The column is moved there first, because the caret's place
    // is measured from it.
    d.cursorColumn = std::max(d.cursorColumn, kText);
    const CaretPlace caret = CaretGeometry();
    const int row = caret.row, left = caret.left;
    const int last = std::max(TotalRows() - 1, 0);
    if ((!down && row == 0) || (down && row >= last)) {
        Beep();
        if (TextInFieldEdits())
            OnColumnChanged();
        return;
    }
    // With 20 visible rows and last at 17, paging down from row 5 gives 17, not 25.
    const int target = down ? std::min(row + grid_.visibleRows, last) : std::max(row - grid_.visibleRows, 0);
    // Half a cell to the right aims at the middle of a character instead of the border between
    // two.
    LayoutCursorRow(target, left + settings_.cellWidth / 2);
    CollapseSelection();
    ShowCursor(true);
    if (TextInFieldEdits())
        OnColumnChanged();
}

// Moves within the entry only and beeps at its ends. Left and right mean lower and higher columns
// here, as the caller has already exchanged the keys where needed.
void RecordEditor::KeyHorizontal(bool left) {
    CatalogDocument& d = *document_;
    d.SaveUndoState();
    const DocumentEntry& entry = d.Entry(d.cursorEntry);
    const int column = d.cursorColumn;
    if (left) {
        // A continuation has no tag or indicators left of its code.
        if (column == 6 && entry.IsContinuation())
            Beep();
        else if (column > (settings_.editTag ? 1 : 4))
            d.cursorColumn = column - 1;
        else
            Beep();
        return;
    }
    if (column >= 1 && column <= 5) {
        // A tag or indicator position that holds 0 stops the cursor, so it cannot be passed over
        // to the right.
        if (entry.At(column) != 0)
            d.cursorColumn = column + 1;
        else
            Beep();
        return;
    }
    // Inside the text the field edit moves its own caret; only the step from the code into the
    // text is made here.
    if (TextInFieldEdits()) {
        if (column == 6)
            d.cursorColumn = kText;
        return;
    }
    // The cursor may stand one place behind the last character: with three characters kText + 3 is
    // the last column reached.
    if (column == 6 || column - kText < static_cast<int>(entry.text.size()))
        d.cursorColumn = column + 1;
    else
        Beep();
}

// The unit of the move depends on the column: entries from the code, whole fields from the tag and
// indicators, screen rows in the text.
void RecordEditor::KeyVertical(bool up) {
    CatalogDocument& d = *document_;
    d.SaveUndoState();
    const int column = d.cursorColumn;
    const int last = d.EntryCount() - 1;
    if (column == 6) {
        if (up ? d.cursorEntry == 0 : d.cursorEntry == last)
            Beep();
        else
            d.cursorEntry += up ? -1 : 1;
        return;
    }
    if (column >= 1 && column <= 5) {
        if (up) {
            const int start = d.FieldStart();
            if (start == 0) {
                Beep();
                return;
            }
            // The entry before this field's start belongs to the previous field, whose own start
            // is then looked up. With fields starting at 0, 3 and 5, entry 6 leads to 5, then 4,
            // then 3.
            d.cursorEntry = d.FieldStartOf(start - 1);
        } else {
            // Continuations are passed over, as they have no tag or indicators to stand on.
            int next = d.cursorEntry + 1;
            while (next <= last && d.Entry(next).IsContinuation()) ++next;
            if (next > last) {
                Beep();
                return;
            }
            d.cursorEntry = next;
        }
        return;
    }
    // In the text: one screen row at the caret's place.
    const CaretPlace caret = CaretGeometry();
    const int row = caret.row, left = caret.left;
    if (up ? row == 0 : row >= TotalRows() - 1) {
        Beep();
        return;
    }
    LayoutCursorRow(row + (up ? -1 : 1), left + settings_.cellWidth / 2);
}

// --- the selection ------------------------------------------------------------------------

std::u32string RecordEditor::SelectedText() const {
    std::u32string out;
    if (document_ == nullptr || document_->EntryCount() == 0)
        return out;
    const CatalogDocument& d = *document_;
    // Works on copies, since the anchor may lie behind the end and the two are exchanged to run
    // forwards.
    int startEntry = d.anchorEntry, startColumn = d.anchorColumn, endEntry = d.endEntry, endColumn = d.endColumn;
    if (startEntry > endEntry || (startEntry == endEntry && startColumn > endColumn)) {
        std::swap(startEntry, endEntry);
        std::swap(startColumn, endColumn);
    }
    startEntry = std::clamp(startEntry, 0, d.EntryCount() - 1);
    endEntry = std::clamp(endEntry, 0, d.EntryCount() - 1);
    for (int e = startEntry; e <= endEntry; ++e) {
        const std::u32string& text = d.Entry(e).text;
        const int size = static_cast<int>(text.size());
        // Only the first and last entries are cut. From entry 2 at kText + 4 to entry 4 at kText +
        // 3 this takes entry 2 from index 4, all of entry 3 and three characters of entry 4, with
        // nothing put between them. Columns left of the text count as its start.
        const int from = e == startEntry ? std::clamp(startColumn - kText, 0, size) : 0;
        const int to = e == endEntry ? std::clamp(endColumn - kText, from, size) : size;
        // An entry that would pass the limit is left out whole, and the copying ends there.
        if (out.size() + static_cast<std::size_t>(to - from) > kMaxSelectedText)
            break;
        out.append(text, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    }
    return out;
}

// --- find and replace ---------------------------------------------------------------------

void RecordEditor::StartNewSearch() {
    // The next match found becomes the point where later searches have come full circle.
    newSearch_ = true;
    searchStartEntry_ = 0;
    searchStartColumn_ = 0;
}

// Searches from the cursor in the chosen direction, wraps round the record and selects the match.
// Returns 1 when one is found; otherwise it shows the finished message and returns 0.
int RecordEditor::FindNext() {
    DropClosedDocument();
    if (document_ == nullptr || document_->EntryCount() == 0)
        return 0;
    CatalogDocument& d = *document_;
    const bool matchCase = findOptions_.matchCase;
    std::u32string what = DecodeUtf8(findOptions_.findWhat).substr(0, 2000);
    if (!matchCase)
        what = UpperText(what);
    const int length = static_cast<int>(what.size());
    const int count = d.EntryCount();
    if (length > 0) {
        const bool down = findOptions_.down;
        const int startEntry = std::clamp(d.cursorEntry, 0, count - 1);
        int startColumn = 0, caretEntry = 0;
        GetCaretCell(startColumn, caretEntry);
        const int startIndex = startColumn - kText;
        // A whole word has a delimiter or the text's edge on both sides. In "part art" the word
        // "art" fails at index 1, after the "p", and passes at 5.
        auto wordOk = [&](const std::u32string& text, int at) {
            if (!findOptions_.wholeWord)
                return true;
            const std::size_t after = static_cast<std::size_t>(at + length);
            const bool endOk = after >= text.size() || IsWordDelimiter(text[after]);
            const bool startOk = at == 0 || IsWordDelimiter(text[static_cast<std::size_t>(at - 1)]);
            return endOk && startOk;
        };
        int e = startEntry;
        // One round more than there are entries: the starting entry comes up again at the end for
        // the part skipped at first. With three entries and a start at 1 the order is 1, 2, 0, 1.
        for (int searched = 0; searched <= count; ++searched) {
            const std::u32string& raw = d.Entry(e).text;
            const std::u32string text = matchCase ? raw : UpperText(raw);
            const int size = static_cast<int>(text.size());
            int found = -1;
            bool ended = false;
            if (down) {
                for (int i = searched == 0 ? startIndex : 0; i + length <= size; ++i) {
                    // Back at the search's first match: everything has been seen, so the search
                    // ends instead of circling.
                    if (!newSearch_ && e == searchStartEntry_ && i + kText == searchStartColumn_) {
                        ended = true;
                        break;
                    }
                    if (text.compare(static_cast<std::size_t>(i), static_cast<std::size_t>(length), what) == 0 &&
                        wordOk(text, i)) {
                        found = i;
                        break;
                    }
                }
            } else {
                // Matches end at `last` and are compared from their end.
                for (int last = (searched == 0 ? startIndex : size) - 1; last - length + 1 >= 0; --last) {
                    if (!newSearch_ && e == searchStartEntry_ && last + 1 + kText == searchStartColumn_) {
                        ended = true;
                        break;
                    }
                    const int at = last - length + 1;
                    if (last < size &&
                        text.compare(static_cast<std::size_t>(at), static_cast<std::size_t>(length), what) == 0 &&
                        wordOk(text, at)) {
                        found = at;
                        break;
                    }
                }
            }
            if (ended)
                break;
            if (found >= 0) {
                d.SaveUndoState();
                d.cursorEntry = d.anchorEntry = d.endEntry = e;
                d.anchorColumn = kText + found;
                d.endColumn = kText + found + length;
                // The next search goes on past the match in the search's direction.
                d.cursorColumn = down ? d.endColumn : d.anchorColumn;
                // The first match fixes the stopping point: its start when searching down, its end
                // when searching up, to suit the two tests above.
                if (newSearch_) {
                    newSearch_ = false;
                    searchStartEntry_ = e;
                    searchStartColumn_ = down ? d.anchorColumn : d.endColumn;
                }
                ShowFoundText();
                NotifyExpandPane('T');
                return 1;
            }
            // Adding count before the step back keeps the value from going negative: with five
            // entries, 0 leads to 4.
            e = down ? (e + 1) % count : (e + count - 1) % count;
        }
    }
    // Asked from the find window, the message stands over that window, which then has the
    // keys again (over the editor they went nowhere until a click).
    vorla::win::Window* owner = findDialog_ != nullptr && findDialog_->IsWindow() && findDialog_->IsVisible()
                             ? static_cast<vorla::win::Window*>(findDialog_.get())
                             : (IsWindow() ? this : nullptr);
    ShowMessage(owner, "FindFinished", "s", {findOptions_.findWhat});
    return 0;
}

// Replaces only when the selection is exactly the search text, as FindNext leaves it; otherwise
// this is just a search. The result is that of the search that follows, so 1 means another match
// is selected, not that something was replaced.
int RecordEditor::ReplaceOne() {
    DropClosedDocument();
    if (document_ == nullptr || document_->EntryCount() == 0)
        return 0;
    CatalogDocument& d = *document_;
    if (d.anchorEntry == d.endEntry && d.anchorColumn != d.endColumn && d.anchorEntry == d.cursorEntry) {
        const bool matchCase = findOptions_.matchCase;
        std::u32string what = DecodeUtf8(findOptions_.findWhat).substr(0, 2000);
        const std::u32string with = DecodeUtf8(findOptions_.replaceWith).substr(0, 2000);
        // The selection may have been made in either direction.
        const int from = std::min(d.anchorColumn, d.endColumn) - kText;
        const int to = std::max(d.anchorColumn, d.endColumn) - kText;
        const std::u32string& raw = d.Entry(d.cursorEntry).text;
        if (from >= 0 && to <= static_cast<int>(raw.size())) {
            std::u32string selected = raw.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
            if (!matchCase) {
                what = UpperText(what);
                selected = UpperText(selected);
            }
            if (!what.empty() && selected == what) {
                // Taken from the unfolded text, and as a copy, because raw refers to the text that
                // is about to change.
                const std::u32string old = raw.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
                d.cursorColumn = kText + to;
                if (!ReplaceText(with, old, to - from))
                    return 0;  // refused (it beeped)
                // When searching up, the cursor goes before the replacement so that the next
                // search does not look into the new text.
                if (!findOptions_.down)
                    d.cursorColumn = kText + from;
                CollapseSelection();
                ReloadEditTexts();
                ShowCursor(false);
            }
        }
    }
    return FindNext();
}

}  // namespace vorla::catalog
