/*
 * Edits the text of one document entry in an edit control that belongs to the owner's view. Typed,
 * IME, hexadecimal and pasted characters meet in InsertWithinField, which keeps the field within
 * its length; the control's change notice then carries the new text to the owner through OnChange
 * and CommitText. Keys that leave the entry commit first, then move the owner's cursor or hand it
 * the key. text_ is the text last passed on, saved_ the one CommitIfChanged compares with.
 * Positions in the control count UTF-16 units, while document columns count code points starting
 * at kText.
 */
#include "catalog/recedit/RecordEdit.h"

#include <algorithm>
#include <utility>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/recedit/EditorLayout.h"
#include "catalog/recedit/RecordEditorNew.h"
#include "core/TextTable.h"
#include "forms/AUnicodeEdit.h"
#include "forms/FontTable.h"
#include "forms/ListBoxHeader.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageMap.h"

namespace vorla::catalog {

using win::LParam;
using win::LResult;
using win::WParam;

namespace {

constexpr int kText = DocumentEntry::kTextColumn;

// The high bit of the key state means pressed, which makes the signed value negative; the low bit
// is only the toggle state.
bool Down(unsigned key) {
    return win::GetKeyState(key) < 0;
}

// Joins surrogate pairs: 0xD834 0xDD1E gives 0x10000 + (0x34 << 10) + 0x11E = U+1D11E. A lone half
// is dropped, so the result may hold fewer characters than the input suggests.
std::u32string FromWide(std::u16string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            continue;  // half a character is no character
        }
        out.push_back(c);
    }
    return out;
}

// The reverse of FromWide: a code point above U+FFFF takes two units, so lengths and positions
// differ between the two forms.
std::u16string ToWide(std::u32string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0xFFFF) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

// The cast to a signed 16-bit value keeps points left of the window negative while the mouse is
// captured: 0xFFF6 is -10, not 65526.
int PointX(LParam lParam) {
    return static_cast<std::int16_t>(win::LowWord(static_cast<std::uintptr_t>(lParam)));
}
int PointY(LParam lParam) {
    return static_cast<std::int16_t>(win::HighWord(static_cast<std::uintptr_t>(lParam)));
}

}  // namespace

// The sign of the limit is ignored: 2000 and -2000 both leave 1992 units for the text, and 0 means
// no limit of its own.
RecordEdit::RecordEdit(RecordEditorNew* owner, int controlId, int limit, int entryIndex)
    : owner_(owner), limit_(limit == 0 ? 0 : std::abs(limit) - 8), entryIndex_(entryIndex) {
    (void)controlId;
    tip_ = std::make_unique<TextListTip>(nullptr, 5, true, 80);
}

RecordEdit::~RecordEdit() = default;

// Once this returns true, owner_, its document and the entry at entryIndex_ may be used without
// further tests. The index is checked each time because the document may have lost entries since
// this edit was made.
bool RecordEdit::HasDocument() const {
    // A record the workspace closed is let go before anything reads it.
    return owner_ != nullptr && owner_->LiveDocument() != nullptr && entryIndex_ >= 0 &&
           entryIndex_ < owner_->Document()->EntryCount();
}

// Goes through screen coordinates, since the edit and the owner have different origins.
win::Point RecordEdit::ToOwner(win::Point p) const {
    if (owner_ == nullptr)
        return p;
    return owner_->ScreenToClient(ClientToScreen(p));
}

// Needs the window to exist already, as it sets the limit, style, font and colour of the control.
void RecordEdit::Setup() {
    if (limit_ != 0)
        SetLimitText(limit_);
    ModifyStyle(0, win::style::EditMultiLine);
    FontDescription font;
    if (const FontTable* table = GetFontTable())
        table->Find(font, "EditorFieldNew", "", 0, 0);
    else
        font = FontDescription{"Courier", false, false, false, 16, 1};
    SetFont(FontFromDescription(font), true);
    // Matches the font just set, so that CheckSpecialFont does not try to restore it.
    specialFont_ = false;
    if (owner_ != nullptr && owner_->Document() != nullptr)
        SetBackColor(owner_->Settings().colours[EditorSettings::kBackgroundActive]);
}

// Cuts twice: first the units, to bound the conversion, then the code points to kMaxText. If the
// first cut splits a surrogate pair, FromWide drops the remaining half.
std::u32string RecordEdit::WindowText() const {
    std::u16string wide = TextWide();
    if (wide.size() > 4100)
        wide.resize(4100);
    std::u32string text = FromWide(wide);
    if (text.size() > kMaxText)
        text.resize(kMaxText);
    return text;
}

// Both copies are set before the control gets the text, so a change notice that arrives meanwhile
// finds an equal text in OnChange and commits nothing. A loaded text therefore does not count as
// an edit.
void RecordEdit::SetText(std::u32string_view text) {
    text_.assign(text.substr(0, kMaxText));
    saved_ = text_;
    if (IsWindow()) {
        SetTextWide(ToWide(text_));
        CheckSpecialFont();
    }
}

// Reduces a script letter to 1 (left to right) or 2 (right to left): 'L' lies above 'H' and gives
// 1, 'C' is the exception below it, and 'H' and 'A' give 2. ApplyDirection brings the result to
// the window.
void RecordEdit::SetDirection(char32_t script) {
    const unsigned low = static_cast<unsigned>(script) & 0xFFFF;
    direction_ = low > 'H' || low == 'C' ? 1 : 2;
}

// The style is touched only when it differs from the wanted one, as restyling may cause change
// notices. Setting right to left needs both bits; going back clears them if either is set.
void RecordEdit::ApplyDirection() {
    if (!IsWindow())
        return;
    const std::uint32_t rtl = win::style::ExRtlReading | win::style::ExRight;
    if (direction_ == 2 && (ExStyle() & rtl) != rtl)
        ModifyStyleEx(0, rtl);
    else if (direction_ == 1 && (ExStyle() & rtl) != 0)
        ModifyStyleEx(rtl, 0);
}

// Uses the same kinds as RecordEditor::CellColours, so the edit looks like the drawn cells. The
// kind is stored even without a window, because OnChar reads -1 as "inside a selection across
// fields".
void RecordEdit::SetColourKind(int kind) {
    colourKind_ = kind;
    if (owner_ == nullptr || owner_->Document() == nullptr || !IsWindow())
        return;
    const auto& c = owner_->Settings().colours;
    win::Color text = c[EditorSettings::kField], back = c[EditorSettings::kBackgroundActive];
    switch (kind) {
        case 0:
            back = c[owner_->IsActive() ? EditorSettings::kBackgroundActive : EditorSettings::kBackgroundNonActive];
            break;
        case 1:
            text = c[EditorSettings::kField1];
            back = c[EditorSettings::kBackground1];
            break;
        case 2:
            text = c[EditorSettings::kField2];
            back = c[EditorSettings::kBackground2];
            break;
        case -1:
            text = c[EditorSettings::kSelectForeground];
            back = c[EditorSettings::kSelectBackground];
            break;
        case -2:
            text = c[EditorSettings::kDenied];
            back = c[EditorSettings::kDeniedBackground];
            break;
        default:
            break;
    }
    SetTextColor(text);
    SetBackColor(back);
}

void RecordEdit::SelectRange() {
    if (!HasDocument())
        return;
    const CatalogDocument& d = *owner_->Document();
    SetSel(std::max(d.anchorColumn - kText, 0), std::max(d.endColumn - kText, 0));
}

// In a text of U+1D11E and "a", position 1 becomes unit 2, between the two characters. A position
// past the end stops at the end of the text, and a negative one counts as 0.
void RecordEdit::ResetCaret(int position) {
    position = std::max(position, 0);
    // Code point columns to UTF-16 places.
    const std::u32string text = WindowText();
    int units = 0;
    for (int i = 0; i < position && i < static_cast<int>(text.size()); ++i)
        units += text[static_cast<std::size_t>(i)] > 0xFFFF ? 2 : 1;
    SetSel(units, units);
    Invalidate();
}

// The timer goes as well, or a tip still waiting would appear after this call.
void RecordEdit::HideValueTip() {
    if (IsWindow())
        KillTimer(kValueTipTimer);
    if (tip_ != nullptr)
        tip_->HideTip();
}

// The document may still hold an older text of this entry, so its bytes are exchanged for those in
// the window: a field of 120 with 40 bytes stored and 43 in the window counts as 123.
int RecordEdit::FieldLength() const {
    if (!HasDocument())
        return 0;
    const CatalogDocument& d = *owner_->Document();
    return catalog::FieldLength(d, entryIndex_) - Utf8Length(d.Entry(entryIndex_).text) + Utf8Length(WindowText());
}

// Each unit before the index counts except the second half of a pair, so 0xD834 0xDD1E 0x0061 with
// index 3 gives column 2. An index outside 0 to 2000 leaves the cursor where it is.
void RecordEdit::CursorColumnFromIndex(int index) {
    if (owner_ == nullptr || index < 0 || index > 2000)
        return;
    // UTF-16 places to code point columns.
    const std::u16string wide = TextWide();
    int column = 0;
    for (int i = 0; i < index && i < static_cast<int>(wide.size()); ++i)
        if (wide[static_cast<std::size_t>(i)] < 0xDC00 || wide[static_cast<std::size_t>(i)] > 0xDFFF)
            ++column;
    owner_->SetCursorColumn(column + kText);
}

// One edit has one font: the first character listed under "SpecialFont" decides it for the whole
// text. The normal font returns only if a special one was set, which spares a font change at each
// typed character. Call this after each change of the text.
void RecordEdit::CheckSpecialFont() {
    const FontTable* table = GetFontTable();
    if (table == nullptr || !IsWindow())
        return;
    for (char32_t c : WindowText()) {
        FontDescription font;
        if (table->FindIndex(font, "SpecialFont", "", static_cast<int>(c)) >= 0) {
            SetFont(FontFromDescription(font), true);
            specialFont_ = true;
            return;
        }
    }
    if (specialFont_) {
        FontDescription font;
        table->Find(font, "EditorFieldNew", "", 0, 0);
        SetFont(FontFromDescription(font), true);
        specialFont_ = false;
    }
}

// Replaces the selection with as much of the text as fits and beeps when something had to be left
// out. Returns true if at least one character went in, so a shortened insert still counts as done.
bool RecordEdit::InsertWithinField(std::u32string text) {
    int start = 0, end = 0;
    GetSel(start, end);
    const std::u16string wide = TextWide();
    const std::u16string selected =
        wide.substr(static_cast<std::size_t>(std::min(start, static_cast<int>(wide.size()))),
                    static_cast<std::size_t>(std::max(end - start, 0)));
    // The selected text is about to go, so its bytes are free again: a field of 1990 bytes with 5
    // selected has 2000 - 1985 = 15 bytes of room. The bytes are UTF-8, as in the encoded field.
    int room = kMaxFieldLength - (FieldLength() - Utf8Length(FromWide(selected)));
    // The control's own limit counts UTF-16 units and is kept separately; with a limit of 0 only
    // the field length decides.
    int unitsRoom = (limit_ > 0 ? limit_ : 0x7FFFFFFE) - (static_cast<int>(wide.size()) - (end - start));
    std::u32string taken;
    // Stops at the first character that does not fit instead of trying shorter ones after it, so
    // what goes in is an unbroken beginning of the text.
    for (char32_t c : text) {
        const int bytes = Utf8Length(c), units = c > 0xFFFF ? 2 : 1;
        if (bytes > room || units > unitsRoom)
            break;
        room -= bytes;
        unitsRoom -= units;
        taken.push_back(c);
    }
    const bool all = taken.size() == text.size();
    // When nothing fits, the selection is left alone rather than deleted.
    if (!taken.empty())
        ReplaceSel(EncodeUtf8(taken));
    if (!all)
        win::MessageBeep(0xFFFFFFFFu);
    return !taken.empty();
}

// The zero parameter makes OnPaste read the clipboard.
void RecordEdit::PasteFolded() {
    if (!IsWindow())
        return;
    SetFocus();
    Send(win::msg::Paste, 0, 0);
}

// The character passes through OnChar, so a character sent by the program meets the same
// permission and length checks as a typed one.
void RecordEdit::SendCharAndFocus(char16_t c) {
    Send(win::msg::Char, c, 0);
    SetFocus();
}

// text_ changes before the owner is called, so a notice during the update compares equal in
// OnChange. saved_ stays as it was; only CommitIfChanged and SetText move it.
void RecordEdit::CommitText() {
    text_ = WindowText();
    if (owner_ != nullptr)
        owner_->SetEntryText(text_, entryIndex_);
}

// Called before focus or cursor leaves the entry. Since OnChange commits without moving saved_,
// this passes the final text on once more and then makes it the new baseline.
void RecordEdit::CommitIfChanged() {
    if (!HasDocument())
        return;
    if (WindowText() != saved_) {
        CommitText();
        saved_ = text_;
    }
}

// --- messages -----------------------------------------------------------------------------

const win::MessageMap& RecordEdit::ClassMessageMap() {
    // Messages not listed go to the map of win::Edit. The two reflected entries are notices that
    // an edit control sends to its parent and that come back here.
    static const win::MessageMap map{
        &win::Edit::ClassMessageMap(),
        {
            win::MapMessage(win::msg::KeyDown, &RecordEdit::OnKeyDown),
            win::MapMessage(win::msg::Char, &RecordEdit::OnChar),
            win::MapMessage(win::msg::ImeChar, &RecordEdit::OnImeChar),
            win::MapMessage(win::msg::Paste, &RecordEdit::OnPaste),
            win::MapMessage(win::msg::LButtonDown, &RecordEdit::OnLButtonDown),
            win::MapMessage(win::msg::LButtonUp, &RecordEdit::OnLButtonUp),
            win::MapMessage(win::msg::RButtonDown, &RecordEdit::OnRButtonDown),
            win::MapMessage(win::msg::MouseMove, &RecordEdit::OnMouseMove),
            win::MapMessage(win::msg::MouseWheel, &RecordEdit::OnMouseWheel),
            win::MapMessage(win::msg::Timer, &RecordEdit::OnTimer),
            win::MapReflect(win::notify::EditChange, &RecordEdit::OnChange),
            win::MapReflect(win::notify::EditKillFocus, &RecordEdit::OnKillFocusNotice),
        }};
    return map;
}

// Tries the built-in keyboards first, leaves letters to the control, then looks for the direction
// chord and last for the keys that may leave the entry. Default() gives the key to the control;
// returning 0 without it keeps the key away.
LResult RecordEdit::OnKeyDown(WParam wParam, LParam lParam) {
    // A mark left by an earlier key must not swallow this key's character.
    keyFromTable_ = false;
    const unsigned key = static_cast<unsigned>(wParam);
    if (owner_ == nullptr || entryIndex_ < 0 || !HasDocument())
        return Default();
    CatalogDocument& d = *owner_->Document();
    const bool shift = Down(win::vk::Shift), ctrl = Down(win::vk::Control);
    // The built-in Armenian and Northern Sami keyboards, as in the view.
    const bool rightAlt = Down(win::vk::RMenu);
    // Ctrl combinations are commands and skip the tables, except with the right Alt key, because
    // Windows reports AltGr as Ctrl and Alt together. Shift and Caps Lock cancel each other out.
    if (!ctrl || rightAlt) {
        if (const char32_t c = KeyboardTableChar(win::ActiveKeyboardLayout(), win::ScanCodeOf(lParam),
                                                 shift != win::IsCapsLockOn(), rightAlt);
            c != 0) {
            keyFromTable_ = true;
            // OnChar clears the mark while it handles this character, which is why the mark is set
            // again afterwards for the character still waiting from the key itself.
            Send(win::msg::Char, c, 1);
            keyFromTable_ = true;  // the key's own character is not typed again
            return 0;
        }
    }
    // Letters do their work in OnChar, so they need none of the caret handling below.
    if (key >= win::vk::LetterA && key <= win::vk::LetterA + 25)
        return Default();
    owner_->HideValueTips();
    owner_->HidePopup();
    // Left Ctrl and left Shift: the field reads left to right; the right
    // ones: right to left (Hebrew).
    if ((key == win::vk::Shift || key == win::vk::Control) && ctrl && shift && !Down(win::vk::Menu)) {
        const bool left = Down(win::vk::LControl) && Down(win::vk::LShift);
        const bool right = Down(win::vk::RControl) && Down(win::vk::RShift);
        if ((left || right) && owner_->IsActionAllowed(12))
            owner_->SetFieldScript(left ? 'L' : 'H');
        return 0;
    }
    int start = 0, end = 0;
    GetSel(start, end);
    const int lines = VisualLineCount();
    const int caretLine = LineFromChar(end);
    const int last = d.EntryCount() - 1;
    const win::Point caret = PosFromChar(end);
    // Brings the owner's cursor up to date before any branch hands it a key or reads
    // d.cursorColumn.
    CursorColumnFromIndex(end);
    // Index 0 alone is not enough: in a right-to-left text it lies at the right edge, and Left
    // must then move on through the text instead of leaving the entry.
    const bool atVisualStart = end == 0 && caret.x <= 10;
    switch (key) {
        case win::vk::Back:
            // In text mode Backspace shortens the command line and leaves the entry's text alone;
            // OnChar drops the matching character 8. Outside text mode it shares the denial test
            // with Delete.
            if (d.textMode) {
                if (d.commandLine.empty()) {
                    owner_->Beep();
                } else {
                    d.SaveUndoState();
                    d.commandLine.pop_back();
                    owner_->UpdateToolbarStatus();
                    owner_->UpdateStatusText();
                }
                return 0;
            }
            [[fallthrough]];
        case win::vk::Delete:
            if (owner_->FieldIsDenied()) {
                owner_->Beep();
                return 0;
            }
            return Default();
        case win::vk::Tab: {
            d.SaveUndoState();
            const std::u32string text = WindowText();
            // True when nothing but blanks follows the cursor, which includes a cursor at the end
            // of the text.
            bool blankAfter = true;
            for (std::size_t i = static_cast<std::size_t>(std::max(d.cursorColumn - kText, 0)); i < text.size(); ++i)
                if (text[i] != U' ')
                    blankAfter = false;
            CommitIfChanged();
            owner_->SetFocus();
            // For completion the owner needs the cursor where it stands, so the column survives
            // only when completion is on, Shift is up and no text follows. Otherwise -1 replaces
            // it before the owner gets the Tab.
            if (!(owner_->Settings().tabCompletion && !shift && blankAfter))
                owner_->SetCursorColumn(-1);
            owner_->HandOverKey(win::vk::Tab);
            return 0;
        }
        // The control does not get the key. The carriage return that follows reaches OnChar, which
        // passes it to the owner, or drops it while a hexadecimal value is being typed.
        case win::vk::Return:
            if (!d.typingMode)
                CommitText();
            return 0;
        case win::vk::Prior:
        case win::vk::Next: {
            d.SaveUndoState();
            owner_->SetCursorEntry(entryIndex_);
            const bool down = key == win::vk::Next;
            // The key leaves the edit only if there is an entry in its direction; Page Up in the
            // first entry and Page Down in the last stay with the control.
            if (down ? entryIndex_ < last : entryIndex_ > 0) {
                CommitIfChanged();
                owner_->HandOverKey(key);
                return 0;
            }
            return Default();
        }
        case win::vk::End:
        case win::vk::Home:
            if (ctrl) {
                CommitIfChanged();
                owner_->HandOverKey(key);
                return 0;
            }
            // In a text of several lines End and Home go to the end and the start of the
            // whole text: the caret first goes to the last or the first line.
            if (lines > 1 && (key == win::vk::End ? caretLine < lines - 1 : caretLine > 0)) {
                // Counted in UTF-16 units, as SetSel expects.
                const int place = key == win::vk::End ? static_cast<int>(TextWide().size()) : 0;
                SetSel(place, place);
            }
            return Default();
        case win::vk::Left:
            // The text is committed before the focus moves, and the owner then handles the key as
            // if it had been pressed in the view.
            if (atVisualStart) {
                CommitIfChanged();
                owner_->SetFocus();
                owner_->HandOverKey(win::vk::Left);
                return 0;
            }
            return Default();
        case win::vk::Right:
            // The mirror case of Left: in a right-to-left text index 0 is the right edge, so Right
            // leaves the entry there.
            if (end == 0 && !WindowText().empty() && direction_ == 2) {
                CommitIfChanged();
                owner_->SetFocus();
                owner_->HandOverKey(win::vk::Right);
                return 0;
            }
            return Default();
        case win::vk::Up:
            // Up leaves the entry only from its top line, and there is nothing above entry 0.
            if (entryIndex_ == 0 || caretLine > 0) {
                // Near the view's top the view scrolls a line so that the caret stays in sight.
                if (caretLine > 0 && owner_->ScrollPosition() > 0 &&
                    ToOwner(caret).y - 2 * owner_->Settings().cellHeight < owner_->ClientRect().top)
                    owner_->Send(win::msg::VScroll, win::sb::LineUp, 0);
                return Default();
            }
            // Lines scrolled out of the edit's top come back first.
            if (FirstVisibleLine() != 0)
                return Default();
            d.SaveUndoState();
            CommitIfChanged();
            // The text must be committed before this, while the edit still stands for the cursor's
            // entry. If FocusCursorEntry returns 0, the key goes to the control after all.
            owner_->SetCursorEntry(entryIndex_ - 1);
            if (owner_->FocusCursorEntry() == 0)
                return Default();
            return 0;
        case win::vk::Down:
            // Down leaves the entry from its last line. In the last entry the control keeps the
            // key.
            if (lines == 1 || caretLine >= lines - 1 || FirstVisibleLine() >= lines - 1) {
                d.SaveUndoState();
                if (entryIndex_ == last)
                    return Default();
                CommitIfChanged();
                owner_->SetCursorEntry(entryIndex_ + 1);
                if (owner_->FocusCursorEntry() == 0)
                    return Default();
                return 0;
            }
            // An edit given fewer rows than its text has lines scrolls itself a line.
            if (rowSpan_ < lines) {
                LineScroll(1);
                return Default();
            }
            // Near the view's bottom the view scrolls a line so that the caret stays in sight.
            if (owner_->ScrollPosition() < owner_->ScrollLimit() &&
                ToOwner(caret).y + 2 * owner_->Settings().cellHeight > owner_->ClientRect().bottom)
                owner_->Send(win::msg::VScroll, win::sb::LineDown, 0);
            return Default();
        default:
            return Default();
    }
}

// Sorts a character by what it is for: dropped because the key was already handled, passed to the
// owner as a command, collected for a hexadecimal value or the command line, or inserted into the
// text. The undo state is saved before the text changes.
LResult RecordEdit::OnChar(WParam wParam, LParam) {
    const auto c = static_cast<char16_t>(wParam);
    if (!HasDocument())
        return Default();
    // Drops the key's own character after a table keyboard has supplied another. Characters from
    // 0x80 up pass, and the mark is cleared in either case.
    if (std::exchange(keyFromTable_, false) && wParam < 0x80)
        return 0;
    CatalogDocument& d = *owner_->Document();
    const bool ctrl = Down(win::vk::Control);
    // Codes 3 and 22 are what Ctrl+C and Ctrl+V produce; Tab, Return and Backspace were dealt with
    // in OnKeyDown. Letting them through would act on them a second time.
    if (((c == 3 || c == 22) && ctrl) || c == 9 || (c == 13 && d.typingMode) || (c == 8 && d.textMode))
        return 0;
    if (c < 32) {
        // Backspace is the one control character that edits the text here; the others belong to
        // the owner.
        if (c != 8) {
            owner_->Send(win::msg::Char, c, 0);
            return 0;
        }
        if (owner_->FieldIsDenied()) {
            owner_->Beep();
            return 0;
        }
        d.SaveUndoState();
        Default();
        CheckSpecialFont();
        return 0;
    }
    const CatalogTables* tables = owner_->Tables();
    // Editing without the normal right is possible when an offline library exists, but a denied
    // field stays closed in both cases.
    const bool permitted =
        (owner_->CanEdit() || (tables != nullptr && tables->HasOffLineLibrary())) && !owner_->FieldIsDenied();
    if (!permitted || readOnly_) {
        owner_->Beep();
        return 0;
    }
    // The two input modes take only characters below 256; higher ones go into the text even while
    // a mode is on.
    if (c < 256) {
        if (d.typingMode) {
            HexInput(c);
            return 0;
        }
        if (d.textMode) {
            if (d.commandLine.size() >= RecordEditor::kMaxCommandLine)
                owner_->Beep();
            else
                d.commandLine.push_back(c);
            owner_->UpdateToolbarStatus();
            owner_->UpdateStatusText();
            return 0;
        }
        d.SaveUndoState();
        if (colourKind_ == -1) {
            // The field stands inside a selection across fields: the typed
            // character replaces the whole text.
            owner_->CollapseSelection();
            SetColourKind(0);
            // Selects the whole text so that the insert below replaces it. The colour kind is
            // reset first, so the next character is added normally instead of replacing the text
            // again.
            SetSel(0, -1);
            InsertWithinField(std::u32string(1, c));
            CheckSpecialFont();
            return 0;
        }
    } else {
        d.SaveUndoState();
    }
    // A pair of surrogates makes one character: the field rule counts it whole.
    if (c >= 0xD800 && c <= 0xDBFF) {
        pendingHigh_ = c;
        return 0;
    }
    char32_t ch = c;
    if (c >= 0xDC00 && c <= 0xDFFF) {
        // A second half without a first is no character and is dropped. An ordinary character
        // clears a waiting first half below.
        if (pendingHigh_ == 0)
            return 0;
        ch = 0x10000 + ((static_cast<char32_t>(pendingHigh_) - 0xD800) << 10) + (c - 0xDC00);
    }
    pendingHigh_ = 0;
    if (!InsertWithinField(std::u32string(1, ch)))
        return 0;
    CheckSpecialFont();
    return 0;
}

// Collects the digits of a code point: four of them, as in 00E9, or a plus sign and five, as in
// +1D11E. The last digit inserts the character without a further key.
void RecordEdit::HexInput(char16_t c) {
    CatalogDocument& d = *owner_->Document();
    const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    const bool first = d.hexInput.empty();
    // Anything beyond ASCII is kept as '?', so that the message can show what was typed.
    d.hexInput.push_back(c < 128 ? u : '?');
    owner_->UpdateToolbarStatus();
    owner_->UpdateStatusText();
    const bool digit = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F');
    // A plus sign counts only in first place; later it ends the input like any other wrong
    // character.
    if (!digit && !(u == '+' && first)) {
        // A wrong character ends the typing mode. The typed text is copied first because the
        // buffer is emptied before the message appears.
        d.typingMode = false;
        const std::string typed = d.hexInput;
        d.hexInput.clear();
        ShowMessage(owner_, "NonHexadecimalValue", "s", {typed});
        owner_->UpdateStatusText();
        return;
    }
    const bool wide = d.hexInput[0] == '+';
    if (d.hexInput.size() < (wide ? 6u : 4u))
        return;
    const std::string digits = d.hexInput;
    const unsigned long value = std::strtoul(digits.c_str() + (wide ? 1 : 0), nullptr, 16);
    d.hexInput.clear();
    owner_->UpdateStatusText();
    // Control characters and surrogate halves cannot be entered by value. The typing mode stays on
    // here, so the next value can follow at once.
    if (value < 32 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
        // The message names the digits typed.
        ShowMessage(owner_, "HexadecimalCtrlValue", "s", {digits});
        return;
    }
    // The mode must be off while the units are sent, or OnChar would hand those below 256 back to
    // this method: U+00E9 is 233 and would be taken for a wrong digit. It is on again afterwards
    // for the next value.
    d.typingMode = false;
    const std::u16string units = ToWide(std::u32string(1, static_cast<char32_t>(value)));
    for (char16_t unit : units) Send(win::msg::Char, unit, 0);
    d.typingMode = true;
}

// Sends the folded character through OnChar, so IME input meets the same checks and limits as
// typing.
LResult RecordEdit::OnImeChar(WParam wParam, LParam) {
    const char32_t folded = FoldFullWidth(static_cast<char32_t>(wParam & 0xFFFF));
    Send(win::msg::Char, folded, 0);
    return 0;
}

// A nonzero parameter points to a UTF-16 string given by the program itself; with 0 the text comes
// from the clipboard as UTF-8.
LResult RecordEdit::OnPaste(WParam, LParam lParam) {
    if (!HasDocument())
        return Default();
    if (readOnly_ || owner_->FieldIsDenied() || !owner_->CanEdit()) {
        owner_->Beep();
        return 0;
    }
    std::u32string text;
    if (const auto* given = reinterpret_cast<const std::u16string*>(lParam); given != nullptr)
        text = FromWide(*given);
    else if (auto clip = win::GetClipboardText())
        text = DecodeUtf8(*clip);
    // Full-width forms become their plain characters; a line break a blank.
    std::u32string clean;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = FoldFullWidth(text[i]);
        // Of a CR LF pair only the LF is kept and then turned into a blank, so "a", CR, LF, "b"
        // becomes "a b" with one blank.
        if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
            continue;
        if (c < 32)
            c = U' ';
        clean.push_back(c);
    }
    if (clean.empty())
        return 0;
    // Saved only once there is something to insert, so an empty paste adds no undo step.
    owner_->Document()->SaveUndoState();
    InsertWithinField(std::move(clean));
    CheckSpecialFont();
    return 0;
}

// The undo state is saved before the cursor moves. The control handles the click first, since only
// then does GetSel give the new caret, and the owner starts its selection after the column is set.
LResult RecordEdit::OnLButtonDown(WParam wParam, LParam lParam) {
    if (!HasDocument())
        return Default();
    owner_->HideValueTips();
    owner_->HidePopup();
    owner_->Document()->SaveUndoState();
    owner_->SetCursorEntry(entryIndex_);
    const LResult result = Default();
    int start = 0, end = 0;
    GetSel(start, end);
    CursorColumnFromIndex(end);
    (void)wParam;
    (void)lParam;
    owner_->BeginMouseSelection();
    return result;
}

// The release goes on to the owner in its own coordinates, because the owner runs the mouse
// selection that OnLButtonDown began.
LResult RecordEdit::OnLButtonUp(WParam wParam, LParam lParam) {
    if (!HasDocument())
        return Default();
    const LResult result = Default();
    CursorColumnFromIndex(CharFromPos({PointX(lParam), PointY(lParam)}));
    const win::Point p = ToOwner({PointX(lParam), PointY(lParam)});
    owner_->Send(win::msg::LButtonUp, wParam, win::MakeLParam(p.x, p.y));
    return result;
}

LResult RecordEdit::OnRButtonDown(WParam, LParam) {
    if (!HasDocument())
        return Default();
    owner_->SetCursorEntry(entryIndex_);
    SetFocus();
    BringToTop();
    return Default();
}

LResult RecordEdit::OnMouseMove(WParam wParam, LParam lParam) {
    if (!HasDocument())
        return Default();
    const win::Point at{PointX(lParam), PointY(lParam)};
    // While the owner holds the mouse, a drag may cross into other entries, so the owner gets each
    // movement in its own coordinates and no tip is prepared.
    if (owner_->MouseCapture()) {
        const win::Point p = ToOwner(at);
        owner_->Send(win::msg::MouseMove, wParam, win::MakeLParam(p.x, p.y));
        return Default();
    }
    if (!owner_->Settings().showUnicodeValue)
        return Default();
    const int index = CharFromPos(at);
    const win::Point screen = ClientToScreen(at);
    const win::Rect ownerClient = owner_->ClientRect();
    const win::Point ownerTopLeft = owner_->ClientToScreen({ownerClient.left, ownerClient.top});
    // The edit may reach beyond the visible part of the owner; a tip is wanted only over what can
    // be seen.
    const bool inOwner = screen.x >= ownerTopLeft.x && screen.y >= ownerTopLeft.y &&
                         screen.x < ownerTopLeft.x + ownerClient.Width() &&
                         screen.y < ownerTopLeft.y + ownerClient.Height();
    if (owner_->IsActive() && inOwner && index <= 2000) {
        owner_->SetHover(entryIndex_, index);
        // The timer restarts only when the pointer reaches another character. Small movements over
        // the same one let it run out, and the tip appears.
        if (index != hoverIndex_) {
            KillTimer(kValueTipTimer);
            owner_->HideValueTips();
            hoverIndex_ = index;
            const win::Rect window = WindowRect();
            tipPoint_ = ClientToScreen({at.x, at.y - 15});
            (void)window;
            SetTimer(kValueTipTimer, kValueTipMs);
        }
    } else {
        KillTimer(kValueTipTimer);
    }
    return Default();
}

// The owner scrolls, not the edit. The position needs no conversion, as wheel messages carry
// screen coordinates.
LResult RecordEdit::OnMouseWheel(WParam wParam, LParam lParam) {
    if (owner_ == nullptr)
        return Default();
    owner_->Send(win::msg::MouseWheel, wParam, lParam);
    return 1;
}

// The timer fires once for each hover, so it is stopped first. Text, entry and pointer may have
// changed while it ran, and each is checked again before the tip is shown.
LResult RecordEdit::OnTimer(WParam wParam, LParam) {
    KillTimer(static_cast<unsigned>(wParam));
    if (!HasDocument() || wParam != kValueTipTimer)
        return 0;
    // The hover place is a UTF-16 index: the character that starts there.
    const std::u16string wide = TextWide();
    if (hoverIndex_ < 0 || hoverIndex_ >= static_cast<int>(wide.size()))
        return 0;
    // The owner keeps one hover place for its edits; if it no longer matches, the pointer has
    // moved on to another character or entry.
    if (owner_->HoverEntry() != entryIndex_ || owner_->HoverColumn() != hoverIndex_) {
        HideValueTip();
        return 0;
    }
    // Two units are enough for any character; FromWide joins them if they form a pair, and only
    // the first result is shown.
    const std::u32string at = FromWide(std::u16string_view(wide).substr(static_cast<std::size_t>(hoverIndex_), 2));
    if (at.empty())
        return 0;
    const win::Rect client = owner_->ClientRect();
    const win::Point topLeft = owner_->ClientToScreen({client.left, client.top});
    const win::Point bottomRight = owner_->ClientToScreen({client.right, client.bottom});
    if (tipPoint_.x < topLeft.x || tipPoint_.x >= bottomRight.x || tipPoint_.y < topLeft.y - 20 ||
        tipPoint_.y >= bottomRight.y)
        return 0;
    tip_->ShowTip("", "001L0020100U01C01" + UnicodeValueText(at[0]), tipPoint_);
    return 0;
}

void RecordEdit::OnChange() {
    // Only a changed text is news: restyling the edit may notify without one.
    if (!HasDocument() || WindowText() == text_)
        return;
    int start = 0, end = 0;
    GetSel(start, end);
    CursorColumnFromIndex(end);
    // Must come before the rows are counted below, because EntryRows wraps the text as the owner's
    // document holds it.
    CommitText();
    // A text that grew or shrank by a row gets its new number of rows.
    if (static_cast<int>(owner_->EntryRows(entryIndex_).size()) != owner_->RowCount(entryIndex_))
        owner_->Relayout();
}

// The last chance to pass the text on when the focus goes elsewhere by mouse or by another window.
void RecordEdit::OnKillFocusNotice() {
    HideValueTip();
    if (owner_ != nullptr)
        owner_->HidePopup();
    CommitIfChanged();
}

}  // namespace vorla::catalog
