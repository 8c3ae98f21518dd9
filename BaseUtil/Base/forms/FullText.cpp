// The full-text button, edit and pop-up.
#include "forms/FullText.h"

#include <algorithm>
#include <cstring>

#include "ControlTemplates.h"
#include "forms/ATimeEditEx.h"
#include "forms/ToolBarControls.h"
#include "forms/MainStatusBar.h"
#include "forms/VorlaButton.h"
#include "forms/VorlaComboBox.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Images.h"
#include "platform/win/Keys.h"
#include "platform/win/Template.h"

using namespace vorla::win;

namespace {

constexpr int kBorderHeight = 1;  // the system's border height
constexpr std::size_t kMaxPaste = 5000;

}  // namespace

namespace {
template <class C>
std::unique_ptr<Window> MakeControl() {
    return std::make_unique<C>();
}
}  // namespace

void RegisterControlResources() {
    static bool done = false;
    if (!done) {
        done = true;
        Templates().AddSource("controls", vorla::templates::ControlTemplates());
        // The controls a template may name by class.
        RegisterWindowClass({"VorlaEdit", "edit", &MakeControl<VorlaEdit>});
        RegisterWindowClass({"AFullTextEdit", "edit", &MakeControl<AFullTextEdit>});
        RegisterWindowClass({"ATimeEditEx", "edit", &MakeControl<ATimeEditEx>});
        RegisterWindowClass({"VorlaButton", "button", &MakeControl<VorlaButton>});
        RegisterWindowClass({"VorlaRadioButton", "button", &MakeControl<VorlaRadioButton>});
        RegisterWindowClass({"VorlaCheckBox", "button", &MakeControl<VorlaCheckBox>});
        RegisterWindowClass({"VorlaBitmapButton", "button", &MakeControl<VorlaBitmapButton>});
        RegisterWindowClass({"ToolBarExpandButton", "button", &MakeControl<ToolBarExpandButton>});
        RegisterWindowClass({"VorlaComboBox", "combobox", &MakeControl<VorlaComboBox>});
    }
    // The buttons' state bitmaps come with the installation (up, down, focused, disabled).
    LoadShellImages({508, 509, 510, 511, 512, 513, 514, 515, 516, 517, 518, 519, 520, 521, 522, 523, 524, 525,
                     526, 527, 528, 529, 530, 531, 540, 541, 542, 543, 544, 545, 546, 547, 548, 549, 550, 551,
                     554, 555, 556, 557});
}

std::string FlattenLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if ((c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ||
            (c == '\n' && i + 1 < text.size() && text[i + 1] == '\r')) {
            out += ' ';
            ++i;
        } else if (c == '\r' || c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// --- Button ----------------------------------------------------------------------------------

FullTextButton::FullTextButton(Window* owner, VorlaEdit* edit, int maxLength, bool readOnly)
    : owner_(owner), edit_(edit), maxLength_(maxLength), readOnly_(readOnly) {}

FullTextButton::~FullTextButton() {
    if (popup_ && popup_->IsWindow()) {
        popup_->Destroy();
    }
}

const MessageMap& FullTextButton::ClassMessageMap() {
    static const MessageMap map{&Button::ClassMessageMap(),
                                {
                                    MapReflect(notify::Clicked, &FullTextButton::OnClicked),
                                    MapMessage(msg::FullTextClosed, &FullTextButton::OnFullTextClosed),
                                }};
    return map;
}

void FullTextButton::LoadBitmaps() {
    RegisterControlResources();
    if (SetButtonImages(*this, 520, 521, 522, 523)) {
        Size s = ImageSize(520);
        Rect r = WindowRect();
        Move(Rect{r.left, r.top, r.left + s.cx, r.bottom}, true);
    }
}

void FullTextButton::OnClicked() {
    if (edit_ == nullptr || !edit_->IsWindow()) {
        return;
    }
    RegisterControlResources();
    Rect r = edit_->WindowRect();
    Point tl =
        edit_->Parent() != nullptr ? edit_->Parent()->ClientToScreen({r.left, r.top}) : Point{r.left, r.top};
    int h = r.Height();
    Rect pop{tl.x, tl.y, tl.x + r.Width(), tl.y + 4 * h};
    Rect work = WorkAreaRect();
    if (pop.bottom > work.bottom) {
        pop.bottom = work.bottom - 2 * kBorderHeight;
        pop.top = pop.bottom - 4 * h;
    }
    Font font = edit_->GetFont();
    // The buffer holds whole characters of at most the field's length.
    buffer_ = CutUtf8(edit_->Text(), static_cast<std::size_t>(maxLength_));
    bufferHeld_ = true;
    if (popup_) {
        std::unique_ptr<AFullTextPopup> old = std::move(popup_);
        if (old->IsWindow())
            old->Destroy();
        retired_ = std::move(old);
    }
    popup_ = std::make_unique<AFullTextPopup>(owner_, pop.left, pop.top, pop.right, pop.bottom, &font,
                                              maxLength_, readOnly_, &buffer_, this);
    if (!popup_->CreateModeless()) {
        popup_.reset();
        bufferHeld_ = false;
    }
}

LResult FullTextButton::OnFullTextClosed(WParam accepted, LParam) {
    if (edit_ == nullptr) {
        return 0;
    }
    if (!popup_) {
        return 1;  // a late notice of a pop-up already closed
    }
    std::unique_ptr<AFullTextPopup> closing = std::move(popup_);
    if (closing->IsWindow()) {
        closing->Destroy();
    }
    retired_ = std::move(closing);
    if (accepted == 1 && bufferHeld_) {
        std::string text = CutUtf8(FlattenLineBreaks(buffer_), static_cast<std::size_t>(maxLength_));
        const WindowHandle edit = edit_->Handle();
        edit_->SetTextAnsi(text);
        if (Window* parent = edit_->Parent(); parent != nullptr) {
            parent->Send(msg::ValueChanged, static_cast<WParam>(edit_->ControlId()), 0);
        }
        if (Window::FromHandle(edit) != edit_) {
            return 1;
        }
    }
    buffer_.clear();
    bufferHeld_ = false;
    edit_->SetFocus();
    return 1;
}

// --- Edit -------------------------------------------------------------------------------------

const MessageMap& AFullTextEdit::ClassMessageMap() {
    static const MessageMap map{&Edit::ClassMessageMap(),
                                {
                                    MapMessage(msg::Char, &AFullTextEdit::OnChar),
                                    MapMessage(msg::Paste, &AFullTextEdit::OnPaste),
                                    MapMessage(msg::KillFocus, &AFullTextEdit::OnKillFocus),
                                }};
    return map;
}

void AFullTextEdit::SetTextAnsi(std::string_view text) {
    SetText(text);
}

int AFullTextEdit::GetTextAnsi(char* buffer, int size) const {
    if (buffer == nullptr || size <= 0)
        return 0;
    std::string t = Text();
    std::string cut = CutUtf8(t, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
    return cut.size() == t.size() ? 1 : 0;
}

int AFullTextEdit::Utf8LengthOfAnsi(const char* text) const {
    if (text == nullptr)
        return 0;
    std::string utf8(std::strlen(text) * 3 + 1, '\0');
    CodePageToUtf8(0, 0, text, -1, utf8.data(), static_cast<int>(utf8.size()));
    std::u16string w = CStringFromUtf8(std::string_view(utf8.c_str()));
    if (byteLimit_ >= 0 && w.size() > static_cast<std::size_t>(byteLimit_ + 1)) {
        w.resize(static_cast<std::size_t>(byteLimit_ + 1));
    }
    int n = 0;
    for (char16_t c : w) n += Utf8BytesOfUnit(c);
    return n;
}

int AFullTextEdit::BytesWithoutSelection() const {
    std::u16string t = TextWide();
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // The window's text counts line breaks as CR LF; the field keeps them as they are.
    start = std::clamp(start, 0, static_cast<int>(t.size()));
    end = std::clamp(end, start, static_cast<int>(t.size()));
    t.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    int n = 0;
    for (char16_t c : t) n += Utf8BytesOfUnit(c);
    return n;
}

bool AFullTextEdit::PreTranslateMessage(Message& message) {
    if (message.id == msg::KeyDown && message.window == Handle() && message.wParam == vk::Return) {
        Send(msg::Char, '\r', 1);
        return true;
    }
    return Edit::PreTranslateMessage(message);
}

LResult AFullTextEdit::OnChar(WParam wp, LParam) {
    auto c = static_cast<char16_t>(wp);
    if (c == '\r') {
        if (Parent() != nullptr) {
            Parent()->Send(msg::Command, MakeWParam(cmd::Ok, 0), 0);
        }
        return 0;
    }
    if (c == 22) {
        Send(msg::Paste);
        return 0;
    }
    FoldWideChar(c);
    // Backspace, copy and cut never add; every other character counts, "." included.
    if (byteLimit_ >= 0 && c != 8 && c != 3 && c != 24 && c >= 0x20) {
        if (BytesWithoutSelection() + Utf8BytesOfUnit(c) > byteLimit_) {
            MessageBeep(0xFFFFFFFFu);
            return 0;
        }
    }
    DefaultProc(Message{Handle(), msg::Char, c, 1, nullptr});
    return 0;
}

LResult AFullTextEdit::OnPaste(WParam, LParam source) {
    if (IsReadOnly())
        return 0;
    std::u16string text;
    if (source != 0) {
        text = *reinterpret_cast<const std::u16string*>(source);
    } else {
        auto clip = GetClipboardText();
        if (!clip)
            return 0;
        text = CStringFromUtf8(std::string_view(*clip));
    }
    if (text.size() > kMaxPaste)
        text.resize(kMaxPaste);
    std::u16string in;
    int n = BytesWithoutSelection();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r')
            continue;
        if (c == u'\n')
            c = u' ';
        FoldWideChar(c);
        std::size_t step = (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
        int b = Utf8BytesOfUnit(c) + (step == 2 ? 0 : 0);
        if (byteLimit_ >= 0 && n + b > byteLimit_) {
            MessageBeep(0xFFFFFFFFu);
            break;
        }
        n += b;
        in += c;
        if (step == 2)
            in += text[++i];
    }
    if (!in.empty()) {
        ReplaceSel(Utf8FromCString(in));
    }
    return 0;
}

LResult AFullTextEdit::OnKillFocus(WParam gaining, LParam) {
    Default();
    if (Parent() != nullptr) {
        Parent()->Send(msg::KillFocus, gaining, 0);
    }
    return 0;
}

// --- Pop-up ------------------------------------------------------------------------------------

AFullTextPopup::AFullTextPopup(Window* parent)
    : Dialog((RegisterControlResources(), kFullTextPopupTemplate), parent) {}

AFullTextPopup::AFullTextPopup(Window* parent, int left, int top, int right, int bottom, const Font* font,
                               int maxLength, bool readOnly, std::string* buffer, Window* owner)
    : Dialog((RegisterControlResources(), kFullTextPopupTemplate), parent),
      rect_{left, top, right, bottom},
      hasFont_(font != nullptr),
      font_(font != nullptr ? *font : Font{}),
      maxLength_(maxLength),
      readOnly_(readOnly),
      buffer_(buffer),
      owner_(owner != nullptr ? owner->Handle() : 0) {}

AFullTextPopup::~AFullTextPopup() {
    if (IsWindow())
        Destroy();
}

const MessageMap& AFullTextPopup::ClassMessageMap() {
    static const MessageMap map{&Dialog::ClassMessageMap(),
                                {
                                    MapMessage(msg::KillFocus, &AFullTextPopup::OnKillFocus),
                                    MapMessage(msg::Size, &AFullTextPopup::OnSize),
                                }};
    return map;
}

bool AFullTextPopup::OnInitDialog() {
    Dialog::OnInitDialog();
    edit_.Attach(*this, kFullTextPopupEdit);
    if (!(rect_.left == 0 && rect_.top == 0 && rect_.right == 0 && rect_.bottom == 0)) {
        Move(rect_, true);
    }
    OnSize(0, 0);
    if (hasFont_)
        edit_.SetFont(font_, true);
    edit_.SetByteLimit(maxLength_);
    if (maxLength_ > 0)
        edit_.SetLimitText(maxLength_);
    edit_.SetReadOnly(readOnly_);
    if (buffer_ != nullptr) {
        edit_.SetTextAnsi(*buffer_);
        edit_.SetBuffer(buffer_);
        int len = static_cast<int>(edit_.TextWide().size());
        edit_.SetSel(len, len);
    }
    edit_.SetFocus();
    return false;
}

LResult AFullTextPopup::OnSize(WParam, LParam) {
    if (edit_.IsWindow()) {
        // The edit fills the pop-up inside its frame (the rule of systems other than the
        // three whose frames are drawn apart: border plus edge on each side).
        constexpr int kBorder = 1;
        constexpr int kEdge = 2;
        Rect c = ClientRect();
        edit_.Move(Rect{c.left + kBorder + kEdge, c.top + kBorder + kEdge, c.right + kBorder - kEdge,
                        c.bottom - kEdge - kBorder},
                   true);
    }
    return 0;
}

void AFullTextPopup::OnOK() {
    if (buffer_ != nullptr) {
        std::string t = edit_.Text();
        *buffer_ = maxLength_ >= 0 ? CutUtf8(t, static_cast<std::size_t>(maxLength_)) : t;
    }
    Window* owner = Window::FromHandle(owner_);
    if (owner == nullptr) {
        EndDialog(cmd::Ok);
        return;
    }
    noticeSent_ = true;
    // The owner destroys the pop-up here: nothing of it is touched afterwards.
    owner->Send(msg::FullTextClosed, 1, 0);
}

void AFullTextPopup::OnCancel() {
    Window* owner = Window::FromHandle(owner_);
    if (owner == nullptr) {
        EndDialog(cmd::Cancel);
        return;
    }
    noticeSent_ = true;
    owner->Send(msg::FullTextClosed, 2, 0);
}

LResult AFullTextPopup::OnKillFocus(WParam, LParam) {
    if (noticeSent_) {
        return 0;
    }
    Window* owner = Window::FromHandle(owner_);
    if (owner != nullptr) {
        noticeSent_ = true;
        owner->Send(msg::FullTextClosed, 2, 0);
    }
    return 0;
}
