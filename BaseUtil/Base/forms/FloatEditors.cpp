// The floating cell editors.
#include "forms/FloatEditors.h"

#include <algorithm>
#include <cstdlib>

#include "core/LanguageList.h"
#include "forms/AGridListCtrl.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/KeyClaim.h"
#include "platform/win/Keys.h"
#include "platform/win/Styles.h"

using namespace vorla::win;

namespace {
// Ends an edit by moving the focus: the editor's own focus-loss handler then sends the report, so
// a flag that decides the outcome has to be set before this is called.
void FocusGrid(Window& editor) {
    if (Window* grid = editor.Parent()) {
        grid->SetFocus();
    }
}

// False as well when no language list is set, so the layout then falls back to left to right.
bool RightToLeft() {
    LanguageList* l = GetLanguageList();
    return l != nullptr && l->GetCurrentDirection() == 'R';
}

std::string TrimRight(std::string text) {
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.pop_back();
    }
    return text;
}
}  // namespace

// --- The end of an edit ---------------------------------------------------------------------------

void FloatEditorState::ReportEnd(Window* grid, const std::string& text) {
    // The form is the grid's parent, two levels above the editor; without one there is nobody to
    // tell and the edit ends unreported.
    Window* form = grid != nullptr ? grid->Parent() : nullptr;
    if (form == nullptr) {
        return;
    }
    GridDispInfo info;
    info.from = grid->Handle();
    info.idFrom = grid->Id();
    info.code = kGridEndEdit;
    info.item = line_;
    info.subItem = column_;
    info.cancelled = cancelled_;
    // A cancelled end carries no text, so the receiver has to test `cancelled` before it takes the
    // text as a new cell value.
    if (!cancelled_) {
        info.text = text;
    }
    form->SendNotify(info);
}

// --- FloatEdit ------------------------------------------------------------------------------------------

const MessageMap& FloatEdit::ClassMessageMap() {
    // Messages not listed here go on to VorlaEdit's map; the spin editor's map chains to this one
    // in turn.
    static const MessageMap map{&VorlaEdit::ClassMessageMap(),
                                {
                                    MapMessage(msg::Create, &FloatEdit::OnFloatCreate),
                                    MapMessage(msg::Char, &FloatEdit::OnFloatChar),
                                    MapMessage(msg::KillFocus, &FloatEdit::OnFloatKillFocus),
                                }};
    return map;
}

LResult FloatEdit::OnFloatCreate(WParam, LParam) {
    const LResult r = Default();
    // The editor writes in the grid's own font, set once the default creation has run.
    if (Window* p = Parent()) {
        SetFont(p->GetFont(), false);
    }
    return r;
}

// Null and unknown mode names leave the case style as it stands, and a limit of 0 or less keeps
// the one set before. An editor reused for another cell carries both over unless the caller passes
// new ones.
void FloatEdit::SetCaseAndLimit(const char* caseMode, int maxLength) {
    if (caseMode != nullptr) {
        const std::string_view mode(caseMode);
        if (mode == "UPPER") {
            ModifyStyle(style::EditLowerCase, style::EditUpperCase);
        } else if (mode == "LOWER") {
            ModifyStyle(style::EditUpperCase, style::EditLowerCase);
        } else if (mode.empty()) {
            ModifyStyle(style::EditUpperCase | style::EditLowerCase, 0);
        }
    }
    if (maxLength > 0) {
        SetMaxLength(Limit(), maxLength);
    }
}

void FloatEdit::SetRefusedChars(std::string_view chars) {
    refused_ = CStringFromUtf8(chars);
    // Counted after the conversion, in UTF-16 units and not in the bytes of the caller's text.
    if (refused_.size() > 48) {
        refused_.resize(48);
    }
}

// Opens the edit: a line of 0 or more is the mark that a focus loss has something to report, and a
// cancel left from the previous edit is forgotten.
void FloatEdit::Start(int line, int column) {
    line_ = line;
    column_ = column;
    cancelled_ = false;
}

// `text` is changed in place: "abc  " comes back to the caller as "abc", the same text the field
// starts with. The whole text is selected at the end so that typing replaces it.
void FloatEdit::BeginEdit(int line, int column, std::string& text, const char* caseMode, int maxLength) {
    Start(line, column);
    text = TrimRight(std::move(text));
    SetCaseAndLimit(caseMode, maxLength);
    SetText(text);
    SetFocus();
    SetSel(0, -1);
}

// Same steps as BeginEdit for UTF-16 text; `text` is a copy here, so the trimming does not reach
// the caller.
void FloatEdit::BeginEditWide(int line, int column, std::u16string text, const char* caseMode,
                              int maxLength) {
    while (!text.empty() &&
           (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\r' || text.back() == u'\n')) {
        text.pop_back();
    }
    Start(line, column);
    SetCaseAndLimit(caseMode, maxLength);
    SetTextWide(text);
    SetFocus();
    SetSel(0, -1);
}

bool FloatEdit::PreTranslateMessage(Message& m) {
    // Esc, Enter and the vertical arrows are left out of this test, even with Ctrl held, because
    // they are dealt with below. The high bit of the key state tells that Ctrl is down.
    if (m.id == msg::KeyDown && m.window == Handle() && m.wParam != vk::Escape && m.wParam != vk::Return &&
        m.wParam != vk::Up && m.wParam != vk::Down &&
        (m.wParam == vk::Delete || (GetKeyState(vk::Control) & 0x8000) != 0) &&
        dynamic_cast<const ReportList*>(Parent()) != nullptr) {
        // Delete and the Ctrl keys are the edit's: neither the form nor the frame's
        // accelerators act on them while a cell of the grid is edited.
        ClaimKeyFromParents();
        return false;
    }
    if (m.id == msg::KeyDown) {
        const bool multiLine = (Style() & style::EditMultiLine) != 0;
        // In a multi-line edit Esc is passed on to VorlaEdit here, while Enter ends the edit in
        // both kinds.
        if (m.wParam == vk::Escape && !multiLine) {
            cancelled_ = true;
            FocusGrid(*this);
            return true;
        }
        if (m.wParam == vk::Return) {
            FocusGrid(*this);
            return true;
        }
        // The focus goes without the cancel flag being set, so an arrow accepts the text just as
        // Enter does.
        if ((m.wParam == vk::Up || m.wParam == vk::Down) && ArrowsEnd()) {
            FocusGrid(*this);
            return true;
        }
        if (m.wParam == vk::Up || m.wParam == vk::Down) {
            // The spin button's arrow keys: the number typed so far, one step up or down;
            // the key goes no further (the grid would move its line under the editor).
            auto* self = dynamic_cast<FloatSpinEdit*>(this);
            // Without a live spin button the arrows are passed on to VorlaEdit.
            if (SpinButton* spin = self != nullptr ? self->Spin() : nullptr; spin != nullptr && spin->IsWindow()) {
                int lower = 0;
                int upper = 0;
                spin->GetRange(lower, upper);
                // The position is set from the text first, so the step starts at what was typed.
                // With the range 0 to 32767, a typed 41 steps up to 42, and 40000 is brought down
                // to 32767 before the step; text without a leading number counts as 0. std::clamp
                // needs its bounds in order, hence the min and max for a range given in reverse.
                const long typed = std::strtol(Text().c_str(), nullptr, 10);
                spin->SetPos(static_cast<int>(std::clamp<long>(typed, std::min(lower, upper), std::max(lower, upper))));
                spin->Step(m.wParam == vk::Up ? 1 : -1);
                return true;
            }
        }
    }
    return VorlaEdit::PreTranslateMessage(m);
}

LResult FloatEdit::OnFloatChar(WParam ch, LParam l) {
    if (ch == 0x1B) {
        cancelled_ = true;
        FocusGrid(*this);
        return 0;
    }
    if (ch == '\r') {
        FocusGrid(*this);
        return 0;
    }
    // A refused character is swallowed before TypeChar, so a derived editor's own rule does not
    // see it.
    if (refused_.find(static_cast<char16_t>(ch)) != std::u16string::npos) {
        return 0;
    }
    return TypeChar(ch, l);
}

LResult FloatEdit::OnFloatKillFocus(WParam, LParam) {
    const LResult r = Default();
    // A negative line means no edit is open, as before the first start or after a report. It is
    // cleared after the report, so Line() and Column() still name the cell while the form handles
    // it.
    if (line_ >= 0) {
        ReportEnd(Parent(), Text());
        line_ = -1;  // one report per edit
    }
    return r;
}

// --- FloatSpinEdit ------------------------------------------------------------------------------------

FloatSpinEdit::~FloatSpinEdit() = default;

const MessageMap& FloatSpinEdit::ClassMessageMap() {
    static const MessageMap map{&FloatEdit::ClassMessageMap(),
                                {
                                    MapMessage(msg::Create, &FloatSpinEdit::OnSpinCreate),
                                    MapMessage(msg::Destroy, &FloatSpinEdit::OnSpinDestroy),
                                }};
    return map;
}

LResult FloatSpinEdit::OnSpinCreate(WParam w, LParam l) {
    // This class's map entry takes the place of FloatEdit's, so the default creation and the font
    // have to be asked for by hand.
    const LResult r = OnFloatCreate(w, l);
    Window* grid = Parent();
    if (grid == nullptr) {
        return r;
    }
    auto spin = std::make_unique<SpinButton>();
    const Rect at = WindowRect();
    // The button starts with the edit's own visibility; otherwise a hidden editor would leave a
    // lone spin button on the grid.
    const std::uint32_t visible = IsVisible() ? style::Visible : 0;
    if (spin->Create("spin", "",
                     style::Child | visible | style::Border | style::SpinAlignRight | style::SpinArrowKeys |
                         style::SpinSetBuddyInt,
                     Rect{at.right - 16, at.top, at.right, at.bottom}, grid, kFloatSpinId)) {
        spin->SetRange(0, 32767);
        spin->SetBuddy(this);
        spin_ = std::move(spin);
        PlaceCompanions();
    }
    // Without the spin button the edit works on its own.
    return r;
}

void FloatSpinEdit::PlaceCompanions() {
    FloatEdit::PlaceCompanions();
    if (!spin_ || !spin_->IsWindow()) {
        return;
    }
    // The button lies inside the edit's rectangle, at most 16 wide and at most half of it: an edit
    // 100 wide gets 16, one 20 wide gets 10. It is raised afterwards because the edit covers the
    // same area.
    const Rect r = WindowRect();
    const int w = std::min(16, r.Width() / 2);
    const int left = RightToLeft() ? r.left : r.right - w;
    spin_->Move(Rect{left, r.top, left + w, r.bottom});
    spin_->BringToTop();
}

void FloatSpinEdit::ShowCompanions(bool show) {
    FloatEdit::ShowCompanions(show);
    if (spin_ && spin_->IsWindow()) {
        spin_->Show(show);
    }
}

LResult FloatSpinEdit::OnSpinDestroy(WParam, LParam) {
    // The button is a child of the grid, not of the edit, so it would stay on the grid after the
    // edit is gone.
    if (spin_ && spin_->IsWindow()) {
        spin_->Destroy();
    }
    spin_.reset();
    return Default();
}

// --- The floating combos ------------------------------------------------------------------------------

template <class Base>
bool FloatComboKeys<Base>::PreTranslateMessage(Message& m) {
    if (m.id == msg::KeyDown && (m.wParam == vk::Escape || m.wParam == vk::Return)) {
        EndByKey(m.wParam == vk::Escape);
        return true;
    }
    return Base::PreTranslateMessage(m);
}

template <class Base>
void FloatComboKeys<Base>::EndByKey(bool cancel) {
    // Both flags must be set before the list closes: the close-up notice moves the focus to the
    // grid, and that runs OnLostFocus. Set any later, Esc would be judged by the field's content
    // and could accept the cell.
    cancelled_ = cancel;
    keyDecided_ = true;
    if (this->GetDroppedState()) {
        this->ShowDropDown(false);
    }
    FocusGrid(*this);
}

template <class Base>
void FloatComboKeys<Base>::Typed(char16_t ch) {
    // Follows the user's own letters apart from the completed text: backspace drops the last one,
    // other control characters are ignored.
    if (ch == 0x08) {
        if (!typed_.empty()) {
            typed_.pop_back();
        }
    } else if (ch >= 0x20) {
        typed_ += ch;
    }
}

template <class Base>
void FloatComboKeys<Base>::Complete() {
    // The letters typed so far, not the completed text shown, are looked up.
    const std::string typed = Utf8FromCString(typed_);
    if (typed.empty()) {
        return;
    }
    // The search starts from the top of the list. With "Berlin" and "Bremen", B shows Berlin and a
    // following r shows Bremen. When no entry is found, the letters and the field are both
    // emptied, so the next key starts a new search.
    const int found = this->FindString(-1, typed);
    if (found >= 0) {
        this->SetText(this->GetLBText(found));
    } else {
        typed_.clear();
        this->SetText("");
    }
}

template <class Base>
void FloatComboKeys<Base>::SizeToText(const Font& font) {
    Window* parent = this->Parent();
    if (parent == nullptr) {
        return;
    }
    auto dc = this->GetClientContext();
    if (!dc) {
        return;
    }
    dc->SelectFont(font);
    const Size text = dc->MeasureText(this->Text());
    Rect r = this->WindowRect();
    const Rect client = parent->ClientRect();
    // The combo widens when the text plus 5 does not fit, up to 2 short of the grid's right edge.
    // At left 10 in a grid 130 wide, a text of 120 asks for a right edge of 135 and gets 128.
    if (r.Width() < text.cx + 5) {
        r.right = std::min(r.left + text.cx + 5, client.right - 2);
    }
    if (r.Height() < text.cy) {
        if (r.top + text.cy - 4 > client.bottom - 2) {
            r.bottom = client.bottom - 4;
            this->ModifyStyle(0, style::VScroll);
        } else {
            r.bottom = r.top + text.cy - 4;
        }
    }
    this->Move(r);
}

// The template bodies stand in this source file, so each base in use has to be instantiated here;
// a floating combo over another base would fail to link without its own line.
template class FloatComboKeys<ComboBox>;
template class FloatComboKeys<AExpand_Combo>;

// --- FloatCombo ----------------------------------------------------------------------------------------

const MessageMap& FloatCombo::ClassMessageMap() {
    static const MessageMap map{&ComboBox::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &FloatCombo::OnComboChar),
                                    MapReflect(notify::ComboEditChange, &FloatCombo::OnEditChange),
                                    MapReflect(notify::ComboCloseUp, &FloatCombo::OnCloseUp),
                                    MapReflect(notify::ComboKillFocus, &FloatCombo::OnLostFocus),
                                }};
    return map;
}

void FloatCombo::Fill(int line, int column, std::vector<std::string> strings, int selection) {
    line_ = line;
    column_ = column;
    // Just the starting value: a key or OnLostFocus settles the real outcome. The flags and the
    // typed letters are reset because the same combo can be filled again for another cell.
    cancelled_ = true;
    keyDecided_ = false;
    strings_ = std::move(strings);
    typed_.clear();
    ResetContent();
    for (const std::string& s : strings_) {
        AddString(s);
    }
    SetCurSel(selection);
    SetFocus();
    SizeToText(Parent() != nullptr ? Parent()->GetFont() : GetFont());
}

LResult FloatCombo::OnComboChar(WParam ch, LParam) {
    if (ch == '\r') {
        EndByKey(false);
        return 0;
    }
    if (ch == 0x1B) {
        EndByKey(true);
        return 0;
    }
    char16_t c = static_cast<char16_t>(ch);
    FoldWideChar(c);
    // Recorded before the character reaches the field, because the change notice runs Complete,
    // which searches with typed_.
    Typed(c);
    LResult r = 0;
    if (c != static_cast<char16_t>(ch)) {
        // A full-width character goes in as its plain form.
        SetText(Text() + Utf8FromCString(std::u16string(1, c)));
    } else {
        r = Default();
    }
    SizeToText(Parent() != nullptr ? Parent()->GetFont() : GetFont());
    return r;
}

bool FloatCombo::OnEditChange() {
    Complete();
    return false;
}

// Closing the list ends the edit; whether the cell changes is settled in OnLostFocus, once the
// focus has gone to the grid.
bool FloatCombo::OnCloseUp() {
    FocusGrid(*this);
    return false;
}

bool FloatCombo::OnLostFocus() {
    if (line_ < 0) {
        return false;
    }
    const int selected = GetCurSel();
    std::string result = selected >= 0 ? GetLBText(selected) : Text();
    // With the entries "Red" and "Green" and no row selected, the text "Green" is accepted, while
    // "Blue" or an empty field cancels.
    if (!keyDecided_) {
        // Without Enter or Esc the field decides: a selected entry is taken, and typed
        // text only when it begins an entry.
        cancelled_ = selected < 0 && (result.empty() || FindString(-1, result) < 0);
    }
    // The list and strings_ are emptied after the report, so the receiver can still read them; the
    // line goes back to -1 so that a further focus loss is not reported.
    ReportEnd(Parent(), result);
    line_ = -1;
    keyDecided_ = false;
    ResetContent();
    strings_.clear();
    return false;
}

// --- FloatExpandCombo ---------------------------------------------------------------------------------

LResult FloatExpandCombo::OnComboChar(WParam ch, LParam) {
    if (ch == '\r') {
        EndByKey(false);
        return 0;
    }
    if (ch == 0x1B) {
        EndByKey(true);
        return 0;
    }
    // Characters go in as typed, without the folding FloatCombo does; here too typed_ is brought
    // up to date before the default handling.
    Typed(static_cast<char16_t>(ch));
    const LResult r = Default();
    SizeToText(GetFont());
    return r;
}

const MessageMap& FloatExpandCombo::ClassMessageMap() {
    static const MessageMap map{&AExpand_Combo::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &FloatExpandCombo::OnComboChar),
                                    MapReflect(notify::ComboEditChange, &FloatExpandCombo::OnEditChange),
                                    MapReflect(notify::ComboCloseUp, &FloatExpandCombo::OnCloseUp),
                                    MapReflect(notify::ComboKillFocus, &FloatExpandCombo::OnLostFocus),
                                }};
    return map;
}

bool FloatExpandCombo::PreTranslateMessage(Message& m) {
    // Left and Right leave the cell without setting keyDecided_, so OnLostFocus judges the field
    // as it does after a click elsewhere.
    if (m.id == msg::KeyDown && (m.wParam == vk::Left || m.wParam == vk::Right)) {
        FocusGrid(*this);
        return true;
    }
    return FloatComboKeys<AExpand_Combo>::PreTranslateMessage(m);
}

void FloatExpandCombo::BeginEdit(int line, int column, std::string_view cellText) {
    line_ = line;
    column_ = column;
    cancelled_ = true;
    keyDecided_ = false;
    typed_.clear();
    // The cell text is looked up as a description first; when that gives no code, the text itself
    // is taken as the code.
    const std::string code = FindCodeByDescription(cellText);
    SelectCode(code.empty() ? std::string(cellText) : code);
    SetFocus();
    SizeToText(GetFont());
}

bool FloatExpandCombo::OnEditChange() {
    Complete();
    return false;
}

bool FloatExpandCombo::OnCloseUp() {
    FocusGrid(*this);
    return false;
}

bool FloatExpandCombo::OnLostFocus() {
    if (line_ < 0) {
        return false;
    }
    const int selected = GetCurSel();
    if (!keyDecided_) {
        const std::string typed = Text();
        cancelled_ = selected < 0 && (typed.empty() || FindString(-1, typed) < 0);
    }
    // The form gets the code, not the text shown in the field. The list is kept for the next edit,
    // whereas FloatCombo empties its own.
    ReportEnd(Parent(), SelectedCode());
    line_ = -1;
    keyDecided_ = false;
    return false;
}
