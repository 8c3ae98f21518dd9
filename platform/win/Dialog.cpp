// Dialogs from templates and the dialog manager's keys.
#include "platform/win/Dialog.h"

#include <QWidget>
#include <functional>

#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Keys.h"
#include "platform/win/ModalRunner.h"
#include "platform/win/detail/ControlNatives.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {

namespace {

// The object the layer gives a template child nobody has attached yet.
std::unique_ptr<Window> ObjectFor(const std::string& className) {
    // A registered class that has a maker wins over the built-in names below, so the order of
    // these tests decides which object a template child gets. A class registered without a maker
    // falls through to the name tests.
    if (const WindowClassInfo* info = detail::FindClass(className); info != nullptr && info->makeObject != nullptr) {
        if (auto made = info->makeObject()) {
            return made;
        }
        return std::make_unique<Window>();  // a maker that made nothing: a plain window
    }
    if (className == "static") return std::make_unique<Static>();
    if (className == "button") return std::make_unique<Button>();
    if (className == "edit") return std::make_unique<Edit>();
    if (className == "combobox") return std::make_unique<ComboBox>();
    if (className == "listbox") return std::make_unique<ListBox>();
    if (auto extra = MakeExtraControlObject(className)) return extra;
    return std::make_unique<Window>();
}

// Check boxes, radio buttons and group boxes give false here, so Enter on one of them goes on to
// the dialog's default button instead of pressing it. A null window is allowed and gives false.
bool IsPushButton(const Window* w) {
    auto* n = w != nullptr ? dynamic_cast<detail::ButtonNative*>(w->NativeWindow()) : nullptr;
    if (n == nullptr) {
        return false;
    }
    unsigned t = n->Type();
    return t == style::PushButton || t == style::DefPushButton || t == style::OwnerDrawButton;
}

}  // namespace

Dialog::Dialog(int templateId, Window* parent) : templateId_(templateId), parent_(nullptr) { SetParentWindow(parent); }

// The pointer and the handle are always set as a pair, because ParentWindow() compares them. The
// handle stays 0 when the parent has no window at this moment.
void Dialog::SetParentWindow(Window* parent) {
    parent_ = parent;
    parentHandle_ = parent != nullptr ? parent->Handle() : 0;
}

Window* Dialog::ParentWindow() const {
    if (parentHandle_ == 0) {
        return parent_;  // given before it had a window: taken as it is
    }
    // Only the addresses are compared. parent_ is never dereferenced here, because it may point to
    // an object that has been deleted since.
    Window* live = FromHandle(parentHandle_);
    return live == parent_ ? parent_ : nullptr;
}

Dialog::~Dialog() = default;

const MessageMap& Dialog::ClassMessageMap() {
    // The map is built once, on the first call, and chains to Window's map. The two commands end
    // in the virtual OnOK() and OnCancel(), so keys, buttons and the frame's close share the
    // handlers that a derived dialog overrides.
    static const MessageMap map{&Window::ClassMessageMap(),
                                {
                                    MapMessage(msg::InitDialog, &Dialog::OnInitDialogMessage),
                                    MapMessage(msg::GetDefaultId, &Dialog::OnGetDefaultId),
                                    MapMessage(msg::SetDefaultId, &Dialog::OnSetDefaultId),
                                    MapMessage(msg::Close, &Dialog::OnCloseMessage),
                                    MapCommand(cmd::Ok, &Dialog::OnOkCommand),
                                    MapCommand(cmd::Cancel, &Dialog::OnCancelCommand),
                                }};
    return map;
}

const DialogTemplate* Dialog::GetTemplate() const { return Templates().Find(templateId_); }

// Creates the window, then its controls, then places a top-level dialog. It fails without creating
// anything when the template is missing or the object already has a window. Initialise() is left
// to the caller, which must run it after this returns true.
bool Dialog::Build(Window* parent, bool child, Point at) {
    const DialogTemplate* t = GetTemplate();
    if (t == nullptr || IsWindow()) {
        return false;
    }
    Rect px = DialogUnitsToPixels({0, 0, t->units.Width(), t->units.Height()});
    // The window is made hidden whatever the template says; each caller decides when to show it.
    std::uint32_t st = t->style & ~style::Visible;
    if (child) {
        // A child form sits inside its parent, so the frame, caption and popup styles of the
        // template are removed before the child style is added.
        st = (st & ~(style::Popup | style::Caption | style::SysMenu | style::DialogFrame | style::ThickFrame)) |
             style::Child;
        px.Offset(at.x, at.y);
    } else {
        st = (st & ~style::Child) | style::Popup;
    }
    // Cleared on each build, so a dialog object that is run a second time does not start out as
    // ended with the earlier result.
    ended_ = false;
    result_ = 0;
    if (!Create(NativeClassName(), t->caption, st, px, parent, child ? t->id : 0, t->exStyle)) {
        return false;
    }
    // Without a default push button in the template, Enter means the OK command. When several
    // buttons carry that style, the last one created sets the id.
    defaultId_ = cmd::Ok;
    for (const ControlTemplate& c : t->controls) {
        auto obj = ObjectFor(c.className);
        Rect r = DialogUnitsToPixels(c.units);
        Window* raw = obj.get();
        // Until release() below, obj still owns the object, so a control that could not be created
        // is deleted by the continue.
        if (!raw->Create(c.className, c.text, c.style, r, this, c.id, c.exStyle)) {
            continue;  // an unknown class: the control is left out
        }
        detail::WindowAccess::SetLayerOwned(*raw);
        obj.release();  // now owned by the window tree
        if (c.className == "button" && (c.style & style::ButtonTypeMask) == style::DefPushButton) {
            defaultId_ = c.id;
        }
    }
    if (!child) {
        // A template position of 0,0 means centred on the screen. Any other position is an offset
        // in dialog units from the parent's client area; with no parent the window stays where
        // Create() put it.
        if (t->units.left == 0 && t->units.top == 0) {
            CenterOnScreen();
        } else if (parent != nullptr) {
            Point p = parent->ClientToScreen({DialogUnitsToPixelsX(t->units.left), DialogUnitsToPixelsY(t->units.top)});
            Rect cur = WindowRect();
            // Move() takes edges, so the current size is added back to the new corner: a 240 by
            // 120 window going to 300,200 gets 300,200,540,320.
            Move({p.x, p.y, p.x + cur.Width(), p.y + cur.Height()});
        }
    }
    return true;
}

void Dialog::Initialise() {
    WindowHandle h = Handle();
    LResult focus = Send(msg::InitDialog);
    // The handler may destroy the window or call EndDialog(). The handle is looked up again first,
    // and no focus is set in either case.
    if (FromHandle(h) != this || ended_) {
        return;
    }
    if (focus != 0) {
        if (Window* first = FirstTabStop()) {
            first->SetFocus();
        }
    }
}

// Blocks until the dialog ends. The steps depend on their order: build hidden, disable the owner,
// show, initialise, run, enable the owner, destroy, give the focus back. Windows are remembered by
// handle across the run, since any of them may be gone afterwards.
int Dialog::DoModal() {
    Window* parent = ParentWindow();
    Window* owner = parent != nullptr ? parent->TopLevel() : MainWindow();
    if (!Build(owner, false, {})) {
        return -1;
    }
    modal_ = true;
    Window* focusBefore = Focus();
    WindowHandle focusHandle = focusBefore != nullptr ? focusBefore->Handle() : 0;
    WindowHandle ownerHandle = owner != nullptr ? owner->Handle() : 0;
    // Remembers whether this call is the one that disables the owner. An owner already disabled,
    // for instance by an outer modal dialog, must stay disabled when this one returns.
    bool reenable = owner != nullptr && owner->IsEnabled();
    if (reenable) {
        owner->Enable(false);
    }
    WindowHandle self = Handle();
    Show(true);
    Initialise();
    // When OnInitDialog() already called EndDialog(), the runner is skipped and that result is
    // returned directly.
    if (!ended_ && FromHandle(self) == this) {
        CurrentModalRunner().RunDialog(*this);
    }
    // If the run stops while the window is alive and EndDialog() was never called, the answer is
    // Cancel. If the window was destroyed without EndDialog(), it is the 0 that Build() stored.
    int r = ended_ ? result_ : (FromHandle(self) == this ? cmd::Cancel : result_);
    // Must come before the focus is restored below, because a window inside a disabled owner
    // cannot take the focus.
    if (Window* o = FromHandle(ownerHandle); o != nullptr && reenable) {
        o->Enable(true);
    }
    modal_ = false;
    if (FromHandle(self) == this) {
        Destroy();
    }
    // The window that had the focus before the dialog gets it back.
    if (Window* f = FromHandle(focusHandle)) {
        f->SetFocus();
    }
    return r;
}

// The window is shown before OnInitDialog() runs, as in DoModal(). The result is false if that
// handler destroyed the window; a handler that only called EndDialog() leaves a hidden window and
// the result is true.
bool Dialog::CreateModeless(bool show) {
    Window* parent = ParentWindow();
    if (!Build(parent != nullptr ? parent->TopLevel() : nullptr, false, {})) {
        return false;
    }
    WindowHandle self = Handle();
    if (show) {
        Show(true);
    }
    Initialise();
    return FromHandle(self) == this;
}

// Unlike the top-level forms, a child is initialised first and shown afterwards, so its controls
// are filled before they appear.
bool Dialog::CreateAsChild(Window& parent, Point at) {
    if (!Build(&parent, true, at)) {
        return false;
    }
    WindowHandle self = Handle();
    Initialise();
    if (FromHandle(self) != this) {
        return false;
    }
    const DialogTemplate* t = GetTemplate();
    if (t != nullptr && (t->style & style::Visible) != 0) {
        Show(true);
    }
    return true;
}

// Records the result but destroys nothing. A modal dialog's window is destroyed by DoModal() once
// the runner returns; a modeless one is only hidden, so its owner still has to destroy it; a child
// dialog stays as it is. The fields are set before the wake-up so that a woken loop finds the
// dialog ended.
void Dialog::EndDialog(int result) {
    result_ = result;
    ended_ = true;
    if (!modal_ && IsWindow() && (Style() & style::Child) == 0) {
        Show(false);
    }
    detail::WakeUp();
}

bool Dialog::OnInitDialog() { return true; }
void Dialog::OnOK() { EndDialog(cmd::Ok); }
void Dialog::OnCancel() { EndDialog(cmd::Cancel); }

LResult Dialog::OnInitDialogMessage(WParam, LParam) { return OnInitDialog() ? 1 : 0; }
LResult Dialog::OnGetDefaultId(WParam, LParam) { return static_cast<LResult>(MakeWParam(defaultId_, 0x534B)); }
LResult Dialog::OnSetDefaultId(WParam w, LParam) {
    SetDefaultId(static_cast<int>(w));
    return 1;
}
LResult Dialog::OnCloseMessage(WParam, LParam) {
    // Closing a dialog by its frame is its Cancel.
    Window* b = Item(cmd::Cancel);
    // The close is turned into a command and the window is not destroyed here, so an OnCancel()
    // override that does not end the dialog keeps it open. The control is null when the dialog has
    // no cancel button.
    SendCommand(cmd::Cancel, notify::Clicked, b);
    return 0;
}

int Dialog::DefaultId() const { return defaultId_; }

// The old button is looked up through defaultId_, so its look has to be cleared before the id is
// replaced. An id with no Button behind it is still stored, and Enter then sends that id.
void Dialog::SetDefaultId(int id) {
    if (auto* old = dynamic_cast<Button*>(Item(defaultId_))) {
        old->SetDefaultLook(false);
    }
    defaultId_ = id;
    if (auto* b = dynamic_cast<Button*>(Item(id))) {
        b->SetDefaultLook(true);
    }
}

std::string Dialog::ItemText(int id) const {
    Window* w = Item(id);
    return w != nullptr ? w->Text() : std::string();
}

void Dialog::SetItemText(int id, std::string_view text) {
    if (Window* w = Item(id)) {
        w->SetText(text);
    }
}

namespace {

// Tab order is the order of the children, depth first. A hidden or disabled child is skipped with
// everything inside it. A container that is itself a tab stop counts as one stop and is not
// searched further.
void CollectTabStops(const Window& w, std::vector<Window*>& out) {
    for (Window* c : w.Children()) {
        bool container =
            dynamic_cast<Dialog*>(c) != nullptr || c->ClassName() == "generic" || c->ClassName() == "splitter";
        if (!c->IsVisible() || !c->IsEnabled()) {
            continue;
        }
        if ((c->Style() & style::TabStop) != 0) {
            out.push_back(c);
        } else if (container) {
            CollectTabStops(*c, out);
        }
    }
}

}  // namespace

Window* Dialog::FirstTabStop() const {
    std::vector<Window*> stops;
    CollectTabStops(*this, stops);
    return stops.empty() ? nullptr : stops.front();
}

Window* Dialog::NextTabStop(bool backwards) {
    std::vector<Window*> stops;
    CollectTabStops(*this, stops);
    if (stops.empty()) {
        return nullptr;
    }
    Window* focus = Focus();
    auto it = std::find(stops.begin(), stops.end(), focus);
    if (it == stops.end() && focus != nullptr) {
        // The focus may sit inside a composite control: find its tab-stop ancestor.
        it = std::find_if(stops.begin(), stops.end(), [&](Window* s) { return focus->IsChildOf(*s); });
    }
    std::size_t i = 0;
    // With the focus on no stop at all, Tab starts at the first one and Shift+Tab at the last.
    if (it == stops.end()) {
        i = backwards ? stops.size() - 1 : 0;
    } else {
        std::size_t cur = static_cast<std::size_t>(it - stops.begin());
        // Both directions wrap round. Adding the size before subtracting 1 keeps the unsigned
        // index from going below zero: with 4 stops, going back from 0 gives (0 + 3) % 4 = 3.
        i = backwards ? (cur + stops.size() - 1) % stops.size() : (cur + 1) % stops.size();
    }
    Window* next = stops[i];
    next->SetFocus();
    // Arriving in an edit by Tab selects its whole text, so typing replaces it.
    if (auto* e = dynamic_cast<detail::EditNative*>(next->NativeWindow())) {
        e->Select(0, -1);
    }
    return next;
}

namespace {

bool IsRadio(const Window* w) {
    auto* n = w != nullptr ? dynamic_cast<detail::ButtonNative*>(w->NativeWindow()) : nullptr;
    return n != nullptr && (n->Type() == style::RadioButton || n->Type() == style::AutoRadioButton);
}

}  // namespace

// False means only that the key is not for a radio group, and it then goes on to the control. On a
// radio button the result is true even when there is nowhere to move, so the arrow is used up.
bool Dialog::MoveInRadioGroup(Window* from, bool forward) {
    if (!IsRadio(from) || from->Parent() == nullptr) {
        return false;
    }
    // The group runs from the control with the group style to the next one with it.
    std::vector<Window*> sib = from->Parent()->Children();
    auto self = std::find(sib.begin(), sib.end(), from);
    auto first = self;
    // Walks back to the nearest control with the group style, or to the first sibling when none
    // has it.
    while (first != sib.begin() && ((*first)->Style() & style::Group) == 0) {
        --first;
    }
    std::vector<Window*> group;
    for (auto it = first; it != sib.end(); ++it) {
        if (it != first && ((*it)->Style() & style::Group) != 0) {
            break;
        }
        // Other controls inside the run, and hidden or disabled radio buttons, are stepped over
        // without ending the group.
        if (IsRadio(*it) && (*it)->IsVisible() && (*it)->IsEnabled()) {
            group.push_back(*it);
        }
    }
    auto at = std::find(group.begin(), group.end(), from);
    if (group.size() < 2 || at == group.end()) {
        return true;
    }
    std::size_t i = static_cast<std::size_t>(at - group.begin());
    // Wraps at both ends: in a group of three, forward from index 2 gives 3 % 3 = 0, and back from
    // index 0 gives 2.
    Window* next = group[forward ? (i + 1) % group.size() : (i + group.size() - 1) % group.size()];
    next->SetFocus();
    if (auto* n = dynamic_cast<detail::ButtonNative*>(next->NativeWindow())) {
        n->Click();
    }
    return true;
}

// True means the message is used up and must not reach the control. Messages for windows outside
// this dialog are refused first.
bool Dialog::IsDialogKey(Message& m) {
    Window* target = FromHandle(m.window);
    if (target == nullptr || (target != this && !target->IsChildOf(*this))) {
        return false;
    }
    // Arrows are tested on key presses only. In a character message wParam holds a character, and
    // the arrow key codes have the same values as characters such as "%" and "(".
    if (m.id == msg::KeyDown && (m.wParam == vk::Up || m.wParam == vk::Down || m.wParam == vk::Left ||
                                 m.wParam == vk::Right)) {
        return MoveInRadioGroup(target, m.wParam == vk::Down || m.wParam == vk::Right);
    }
    // Characters are mapped to the matching key code, so a key press and the character that
    // follows it pass the same tests below. Any other character becomes 0 and is refused.
    unsigned key = m.id == msg::Char ? (m.wParam == '\t' ? vk::Tab : m.wParam == '\r' ? vk::Return
                                                                  : m.wParam == 27   ? vk::Escape
                                                                                     : 0)
                                     : static_cast<unsigned>(m.wParam);
    if (key != vk::Tab && key != vk::Return && key != vk::Escape) {
        return false;
    }
    if (target != this) {
        // The focused control may keep the key for itself, such as a multi-line edit that wants
        // Enter. WantAllKeys keeps all three keys, WantTab only Tab.
        LResult code = target->Send(msg::GetDialogCode, key, reinterpret_cast<LParam>(&m));
        if ((code & dlgc::WantAllKeys) != 0 || (key == vk::Tab && (code & dlgc::WantTab) != 0)) {
            return false;
        }
    }
    if (m.id == msg::Char) {
        return true;  // the key press already did the work
    }
    switch (key) {
        case vk::Tab:
            // Ctrl+Tab is not a dialog key and is passed on. A negative key state means the key is
            // held down.
            if (GetKeyState(vk::Control) < 0) {
                return false;
            }
            NextTabStop(GetKeyState(vk::Shift) < 0);
            return true;
        case vk::Return: {
            // A focused push button takes precedence over the default button. If it is disabled,
            // Enter is used up without any command.
            if (IsPushButton(target)) {
                if (target->IsEnabled()) {
                    SendCommand(target->Id(), notify::Clicked, target);
                }
                return true;
            }
            int id = DefaultId();
            Window* b = Item(id);
            // A disabled default button blocks Enter, but a missing one does not: the command is
            // sent with no control, so a dialog without an OK button still reaches OnOK().
            if (b != nullptr && !b->IsEnabled()) {
                return true;
            }
            SendCommand(id, notify::Clicked, b);
            return true;
        }
        case vk::Escape: {
            Window* b = Item(cmd::Cancel);
            if (b != nullptr && !b->IsEnabled()) {
                return true;
            }
            SendCommand(cmd::Cancel, notify::Clicked, b);
            return true;
        }
        default:
            return false;
    }
}

namespace {

// The character after a single "&" of a caption, upper-cased; 0 when none.
char16_t MnemonicOf(const std::u16string& text) {
    // A doubled "&&" is a literal ampersand, and both characters are skipped: "Save && &Close"
    // gives "C". The loop stops one short of the end, so a trailing "&" counts for nothing. Only a
    // to z are upper-cased.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] == u'&') {
                ++i;
                continue;
            }
            char16_t c = text[i + 1];
            return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
        }
    }
    return 0;
}

// Only captions carry mnemonics: buttons and labels (not those drawn without prefix).
// An edit's or a list's text is data, whatever "&" it holds.
bool HasCaption(const Window* w) {
    detail::Native* n = w->NativeWindow();
    if (dynamic_cast<detail::ButtonNative*>(n) != nullptr) {
        return true;
    }
    return dynamic_cast<detail::StaticNative*>(n) != nullptr && (w->Style() & style::StaticNoPrefix) == 0;
}

}  // namespace

// The controls of nested containers are first flattened into one list in child order. The first
// matching caption wins, and a label can hand the focus to a control in a later container.
bool Dialog::HandleMnemonic(char16_t key) {
    char16_t want = (key >= u'a' && key <= u'z') ? static_cast<char16_t>(key - 32) : key;
    std::vector<Window*> all;
    std::function<void(const Window&)> collect = [&](const Window& w) {
        for (Window* c : w.Children()) {
            all.push_back(c);
            // Containers and dialogs inside this one (pages, hosted forms) lend it their controls.
            if (c->ClassName() == "generic" || c->ClassName() == "splitter" || dynamic_cast<Dialog*>(c) != nullptr) {
                collect(*c);
            }
        }
    };
    collect(*this);
    for (std::size_t i = 0; i < all.size(); ++i) {
        Window* c = all[i];
        if (!HasCaption(c) || !c->IsVisible() || !c->IsEnabled() || MnemonicOf(c->TextWide()) != want) {
            continue;
        }
        auto* n = dynamic_cast<detail::ButtonNative*>(c->NativeWindow());
        // A group box is a button natively but cannot be pressed, so it is treated like a label
        // and passes the focus on.
        if (n != nullptr && n->Type() != style::GroupBox) {
            c->SetFocus();
            n->Click();
            return true;
        }
        // A label: the next control that takes the focus.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (all[j]->IsVisible() && all[j]->IsEnabled() && (all[j]->Style() & style::TabStop) != 0) {
                all[j]->SetFocus();
                return true;
            }
        }
        // The letter matched a label with no usable tab stop after it; the key is still used up.
        return true;
    }
    return false;
}

// Climbs only through windows with the child style. A popup dialog opened from another dialog is
// therefore not nested, while a page several containers deep still is. A form in an ordinary
// window reaches a non-child window and gives false.
bool Dialog::IsNestedInDialog() const {
    const Window* w = this;
    while ((w->Style() & style::Child) != 0) {
        w = w->Parent();
        if (w == nullptr) {
            return false;
        }
        if (dynamic_cast<const Dialog*>(w) != nullptr) {
            return true;
        }
    }
    return false;
}

bool Dialog::PreTranslateMessage(Message& m) {
    // A dialog inside another one (a property page, a hosted form) is part of that
    // dialog: its controls are in the outer tab order, and Enter and Escape press the
    // outer dialog's default and cancel buttons. The outermost dialog does the keys.
    if (IsNestedInDialog()) {
        return false;
    }
    // Alt with a letter arrives as a system character. It is handled apart from the other keys,
    // without asking the focused control for its dialog code.
    if (m.id == msg::SysChar) {
        Window* target = FromHandle(m.window);
        if (target != nullptr && (target == this || target->IsChildOf(*this))) {
            return HandleMnemonic(static_cast<char16_t>(m.wParam));
        }
        return false;
    }
    if (m.id != msg::KeyDown && m.id != msg::Char) {
        return false;
    }
    return IsDialogKey(m);
}

}  // namespace vorla::win
