// The check-list edit, its button and pop-up.
#include "forms/CheckListEdit.h"

#include <cstdlib>

#include "core/LanguageList.h"
#include "forms/ExpandList.h"
#include "forms/FrameServices.h"
#include "forms/FullText.h"
#include "forms/WindowPlacement.h"
#include "forms/fields/FieldUtils.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Images.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

namespace {
// Posted by the drop button to itself, to free closed pop-ups once the running calls have
// returned.
constexpr unsigned kFreeRetired = 0x547;
constexpr int kCancelImage = 552;
constexpr int kOkImage = 553;

bool RightToLeft() {
    // Without a language list the layout is left to right.
    const LanguageList* l = GetLanguageList();
    return l != nullptr && l->GetCurrentDirection() == 'R';
}
std::string CutText(const char* text, std::size_t limit) {
    // A null text becomes empty, and a longer one loses its end: "ABCDEF" with limit 5 gives
    // "ABCDE". The limit counts bytes.
    std::string s = text != nullptr ? text : "";
    if (s.size() > limit) {
        s.resize(limit);
    }
    return s;
}
}  // namespace

// --- CheckListPopupList ---------------------------------------------------------------------------

const MessageMap& CheckListPopupList::ClassMessageMap() {
    static const MessageMap map{&AExp_ListCtrl::ClassMessageMap(),
                                {
                                    MapMessage(msg::KillFocus, &CheckListPopupList::OnListKillFocus),
                                }};
    return map;
}

LResult CheckListPopupList::OnListKillFocus(WParam newFocus, LParam) {
    // The list finishes its own handling first, because the call below can destroy its window.
    LResult r = Default();
    if (auto* popup = dynamic_cast<CheckListPopup*>(Parent())) {
        popup->ListLostFocus(Window::FromHandle(static_cast<WindowHandle>(newFocus)));
    }
    return r;
}

// --- CheckListPopup -----------------------------------------------------------------------------------

CheckListPopup::CheckListPopup(Window* parentEdit, int templateId, const std::string& library,
                               const std::string& listName, const std::string& filter, int cacheFlag,
                               std::string& codes, int maxLength, const Rect& workArea,
                               const Rect& buttonScreenRect, CheckListDropButton* button)
    : Dialog((RegisterExpandResources(), templateId), parentEdit),
      codes_(codes),
      maxLength_(maxLength),
      workArea_(workArea),
      button_(buttonScreenRect),
      owner_(button),
      list_(kListId, library.c_str(), listName.c_str(), filter.c_str(), cacheFlag, AExp_ListCtrl::kNoLead,
            -1) {}

// The window is destroyed here, while the list and buttons it uses are still alive as members.
CheckListPopup::~CheckListPopup() {
    if (IsWindow()) {
        Destroy();
    }
}

const MessageMap& CheckListPopup::ClassMessageMap() {
    static const MessageMap map{&Dialog::ClassMessageMap(),
                                {
                                    MapMessage(msg::KillFocus, &CheckListPopup::OnLostFocus),
                                }};
    return map;
}

// The order matters: the list gets its rows in SetupColumns, and only then can LoadFromText tick
// those that match the edit's codes.
bool CheckListPopup::OnInitDialog() {
    Dialog::OnInitDialog();
    RegisterControlResources();
    ok_.Attach(*this, cmd::Ok);
    cancel_.Attach(*this, cmd::Cancel);
    SetButtonImages(ok_, kOkImage, kOkImage, kOkImage, kOkImage);
    SetButtonImages(cancel_, kCancelImage, kCancelImage, kCancelImage, kCancelImage);
    list_.Attach(*this, kListId);
    list_.SetupColumns();
    const Rect w = WindowRect();
    // The size comes from the template, so the window is moved only now that it exists and can be
    // measured.
    Move(BesideAnchor(button_, {w.Width(), w.Height()}, workArea_, RightToLeft()));
    list_.LoadFromText(codes_);
    list_.SetFocus();
    // False tells the dialog manager to leave the focus where it was just set, on the list.
    return false;
}

// GetCheckedCodes puts a blank after every code and may return padded text, so the blanks are
// tidied before the codes go back: "A1 B2 " ends up as "A1 B2".
void CheckListPopup::OnOK() {
    std::string codes = list_.GetCheckedCodes(maxLength_);
    CollapseBlanks(codes);
    if (!codes.empty() && codes.back() == ' ') {
        codes.pop_back();
    }
    // Written before Report, whose message makes the button copy this string into the edit.
    codes_ = codes;
    Report(1);
}

void CheckListPopup::OnCancel() {
    Report(2);
}

void CheckListPopup::ListLostFocus(Window* to) {
    // Moving from the list to OK or Cancel stays inside the pop-up and must not close it. A null
    // window counts as outside.
    if (to != nullptr && (to == this || to->IsChildOf(*this))) {
        return;
    }
    Report(2);
}

LResult CheckListPopup::OnLostFocus(WParam newFocus, LParam) {
    ListLostFocus(Window::FromHandle(static_cast<WindowHandle>(newFocus)));
    return 0;
}

// Tells the button how the pop-up ended: 1 takes the codes over, 2 leaves the edit's text alone.
// It does so at most once.
void CheckListPopup::Report(int how) {
    if (reported_ || owner_ == nullptr) {
        return;
    }
    // Set before the message goes out. Send returns only after the button has destroyed this
    // window, and the focus lost on the way would otherwise report a second close.
    reported_ = true;
    owner_->Send(kExpandListClosed, static_cast<WParam>(how), 0);
}

// --- CheckListDropButton -----------------------------------------------------------------------------

CheckListDropButton::CheckListDropButton(AExpandCheckListEdit& edit, std::string& codes, int maxLength)
    : edit_(edit), codes_(codes), maxLength_(maxLength) {}

// Pop-ups refer back to this button and to the codes, so they are freed before the button itself
// goes.
CheckListDropButton::~CheckListDropButton() {
    popup_.reset();
    retired_.clear();
}

const MessageMap& CheckListDropButton::ClassMessageMap() {
    static const MessageMap map{&Button::ClassMessageMap(),
                                {
                                    MapReflect(notify::Clicked, &CheckListDropButton::OnClicked),
                                    MapMessage(kExpandListClosed, &CheckListDropButton::OnClosed),
                                    MapMessage(kFreeRetired, &CheckListDropButton::OnFreeRetired),
                                }};
    return map;
}

// Returns false when no library can be determined or the pop-up cannot be created. The codes are
// read afresh from the edit each time, so text typed by hand shows up as ticks.
bool CheckListDropButton::OpenPopup() {
    codes_ = edit_.GetTextAnsi();
    if (static_cast<int>(codes_.size()) > maxLength_) {
        codes_.resize(static_cast<std::size_t>(maxLength_));
    }
    std::string library = edit_.Library();
    // An empty library stands for the current one, looked up at each opening, so a change of
    // library takes effect the next time.
    if (library.empty()) {
        if (GetFrameServices() == nullptr) {
            return false;
        }
        library = FrameCurrentLibrary();
    }
    const Rect screen = ScreenRectOf(*this);
    // At most one pop-up is current; an earlier one is closed before its successor is made.
    Retire();
    popup_ = std::make_unique<CheckListPopup>(&edit_, edit_.PopupTemplate(), library, edit_.ListName(),
                                              edit_.Filter(), edit_.CacheFlag(), codes_, maxLength_,
                                              WorkAreaRect(), screen, this);
    // A pop-up closed while it was being created (its focus taken away) is already retired.
    if (!popup_->CreateModeless() || !popup_) {
        // Does nothing if the pop-up has already been retired.
        Retire();
        return false;
    }
    popup_->Show(true);
    return true;
}

// Closes the pop-up's window at once but keeps the object. The call often comes from inside the
// pop-up's own methods, through Report, and deleting it here would pull the object from under
// them.
void CheckListDropButton::Retire() {
    if (!popup_) {
        return;
    }
    if (popup_->IsWindow()) {
        popup_->Destroy();
    }
    retired_.push_back(std::move(popup_));
    // Posted, not sent, so the object is freed from the message loop after the present calls have
    // returned.
    Post(kFreeRetired, 0, 0);
}

LResult CheckListDropButton::OnFreeRetired(WParam, LParam) {
    retired_.clear();
    return 0;
}

// Runs inside the pop-up's Report call. The pop-up is closed first, so it is off the screen before
// the parent hears of a new value.
LResult CheckListDropButton::OnClosed(WParam how, LParam) {
    Retire();
    // Read before any message goes out: the parent's handlers may destroy the edit, and the later
    // steps compare this handle with the edit before they act.
    const WindowHandle editHandle = edit_.Handle();
    Window* parent = edit_.Parent();
    if (how == 1) {
        edit_.SetTextAnsi(codes_);  // tells the parent of the change (EN_CHANGE)
        if (parent != nullptr && Window::FromHandle(editHandle) == &edit_) {
            // The parent hears of the changed value first and then, by the command below, that the
            // value was taken.
            parent->Send(msg::ValueChanged, static_cast<WParam>(edit_.ControlId()), 0);
        }
        if (parent != nullptr && Window::FromHandle(editHandle) == &edit_) {
            parent->Send(msg::Command,
                         MakeWParam(static_cast<unsigned>(edit_.ControlId()), notify::ValueTaken),
                         static_cast<LParam>(editHandle));
        }
    }
    // The edit gets the focus back after a cancel too, not only after OK.
    if (Window::FromHandle(editHandle) == &edit_) {
        edit_.SetFocus();
    }
    return 0;
}

// --- AExpandCheckListEdit --------------------------------------------------------------------------------

AExpandCheckListEdit::AExpandCheckListEdit(Window* owner, int controlId, int length, int popupTemplate,
                                           const char* libraryCode, const char* listName, const char* filter,
                                           int cacheFlag)
    : VorlaEdit(owner, controlId, length),
      library_(CutText(libraryCode, 5)),
      listName_(CutText(listName, 40)),
      filter_(CutText(filter, 100)),
      maxLength_(std::abs(length)),
      popupTemplate_(popupTemplate),
      cacheFlag_(cacheFlag) {}

// The button is a child of the edit's parent, not of the edit, so its window would not disappear
// with the edit.
AExpandCheckListEdit::~AExpandCheckListEdit() {
    if (button_ && button_->IsWindow()) {
        button_->Destroy();
    }
}

// Cuts the button out of the edit's own area, so both together cover what the edit covered before.
// With left-to-right text an edit from 100 to 300 gives up kExpandButtonWidth pixels at its right
// end, otherwise at its left. Once the button exists, a further call stops after the base class
// part.
void AExpandCheckListEdit::SetupControl(Window& owner) {
    VorlaEdit::SetupControl(owner);
    if (!IsWindow() || Parent() == nullptr || (button_ && button_->IsWindow())) {
        return;
    }
    const bool rtl = RightToLeft();
    Rect r = WindowRect();
    button_ = std::make_unique<CheckListDropButton>(*this, codes_, maxLength_);
    const Rect b = rtl ? Rect{r.left, r.top, r.left + kExpandButtonWidth, r.bottom}
                       : Rect{r.right - kExpandButtonWidth, r.top, r.right, r.bottom};
    // Created under the edit's parent, because the rectangle was derived from the edit's own
    // position there.
    button_->Create("button", "", style::Child | style::Visible | style::OwnerDrawButton, b, Parent(),
                    kExpandButtonId);
    ReloadButtonBitmaps(rtl);
    Move(rtl ? Rect{r.left + kExpandButtonWidth, r.top, r.right, r.bottom}
             : Rect{r.left, r.top, r.right - kExpandButtonWidth, r.bottom});
    RecordInOwnersResizer();
    PlaceCompanions();
}

void AExpandCheckListEdit::ReloadButtonBitmaps(bool rightToLeft) {
    if (!button_ || !button_->IsWindow()) {
        return;
    }
    RegisterControlResources();
    // Four consecutive images belong to each direction: 512 to 515 for right to left, 516 to 519
    // for left to right.
    const int base = rightToLeft ? 512 : 516;
    SetButtonImages(*button_, base, base + 1, base + 2, base + 3);
    PlaceCompanions();
}

void AExpandCheckListEdit::PlaceCompanions() {
    VorlaEdit::PlaceCompanions();
    PlaceSideButton(button_.get(), kExpandButtonWidth);
}

bool AExpandCheckListEdit::SetReadOnly(bool flag) {
    ReadOnlySideButton(button_.get(), flag);
    return VorlaEdit::SetReadOnly(flag);
}

// A null argument keeps the present value, while an empty library code switches to the current
// library. The change shows at the next opening; a pop-up already open keeps its rows.
void AExpandCheckListEdit::SetListSource(const char* filter, const char* libraryCode) {
    if (filter != nullptr) {
        filter_ = CutText(filter, 100);
    }
    if (libraryCode != nullptr) {
        library_ = CutText(libraryCode, 5);
    }
}

// Handles F4 and Enter only when they are meant for this edit's window. F4 with a hidden or
// disabled button goes on to the base class.
bool AExpandCheckListEdit::PreTranslateMessage(Message& message) {
    if (message.id == msg::KeyDown && message.window == Handle()) {
        if (message.wParam == vk::F4) {
            if (button_ && button_->IsWindow() && button_->IsVisible() && button_->IsEnabled()) {
                button_->OpenPopup();
                return true;
            }
        } else if (message.wParam == vk::Return && confirmOnEnter_) {
            // Enter is posted to the parent as a taken value and is used up here, even when there
            // is no parent.
            if (Window* p = Parent()) {
                p->Post(msg::Command, MakeWParam(static_cast<unsigned>(ControlId()), notify::ValueTaken),
                        static_cast<LParam>(Handle()));
            }
            return true;
        }
    }
    return VorlaEdit::PreTranslateMessage(message);
}
