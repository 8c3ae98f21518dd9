// The code-list button, its drop-down window and list.
#include "forms/ExpandList.h"

#include <algorithm>
#include <cctype>

#include "ExpandTemplates.h"
#include "core/BusyIndicator.h"
#include "forms/MainStatusBar.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/FrameServices.h"
#include "forms/FullText.h"
#include "forms/VorlaEdit.h"
#include "forms/WindowPlacement.h"
#include "forms/fields/FieldUtils.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Images.h"
#include "platform/win/Template.h"
#include "requests/SessionServices.h"

using namespace vorla::win;

namespace {

// Posted by the button to itself, to delete closed drop-downs once their own handlers have
// returned.
constexpr unsigned kFreeRetired = 0x547;

}  // namespace

void RegisterExpandResources() {
    // Only the templates are added once; the image call below runs each time a drop-down is
    // constructed.
    static const bool done = [] {
        Templates().AddSource("expand lists", vorla::templates::ExpandTemplates());
        return true;
    }();
    (void)done;
    // The check-list pop-up's OK and Cancel bitmaps come with the installation.
    LoadShellImages({552, 553});
}

namespace {

// Reads exactly `width` digits: "0123" gives 123, while a blank-padded " 123" is refused. `out` is
// meaningful only when the result is true.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t width, std::size_t& out) {
    if (at + width > text.size()) {
        return false;
    }
    out = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        // The cast is needed because isdigit is undefined for negative values, which bytes above
        // 127 become where char is signed.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
        out = out * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    return true;
}

// What the user compares: at most `length` bytes with runs of blanks made one.
std::string Comparable(std::string_view text, int length) {
    // A negative length counts as 0. The cut comes before the blanks are collapsed, so text beyond
    // `length` cannot move into the result.
    std::string s(text.substr(0, std::min(text.size(), static_cast<std::size_t>(std::max(length, 0)))));
    CollapseBlanks(s);
    return s;
}

bool RightToLeftInterface() {
    const LanguageList* l = GetLanguageList();
    return l != nullptr && l->GetCurrentDirection() == 'R';
}

}  // namespace

// Maps the table kind the server answers to a dialog template; kinds without a case of their own
// share 1010.
int ExpandListTemplate(int tableKind) {
    switch (tableKind) {
        case 0:
            return 1024;
        case 2:
            return 1011;
        case 3:
            return 1012;
        default:
            return 1010;
    }
}

// An entry is a three-digit column count, one skipped character, the columns and then the code.
// Each column begins with four digits giving its length, those four included. In "001 0007ABCX1"
// the one column covers positions 4 to 10 and the code is "X1". A malformed entry returns false
// with an empty code; an entry that ends after its columns returns true, also with an empty code.
bool ExpandListEntryCode(std::string_view entry, std::string& code) {
    code.clear();
    std::size_t columns = 0;
    if (!ReadNumber(entry, 0, 3, columns)) {
        return false;
    }
    std::size_t at = 4;
    for (std::size_t c = 0; c < columns; ++c) {
        std::size_t run = 0;
        // A run under 4 could not even hold its own length digits, and a run of 0 would leave the
        // position where it is.
        if (!ReadNumber(entry, at, 4, run) || run < 4 || at + run > entry.size()) {
            return false;
        }
        at += run;
    }
    if (at < entry.size()) {
        code.assign(entry.substr(at));
    }
    return true;
}

// --- ExpandListBox -----------------------------------------------------------------------------

ExpandListBox::ExpandListBox(Window* parent, int id, bool limitToThreeLines, bool selectionList)
    : AListBox(parent, id, limitToThreeLines, selectionList) {
    ClearFlag();
}

const MessageMap& ExpandListBox::ClassMessageMap() {
    static const MessageMap map{&AListBox::ClassMessageMap(),
                                {
                                    MapMessage(msg::LButtonDblClk, &ExpandListBox::OnDoubleClick),
                                    MapMessage(msg::KillFocus, &ExpandListBox::OnListKillFocus),
                                }};
    return map;
}

LResult ExpandListBox::OnDoubleClick(WParam, LParam) {
    // The default handling may end this window, so the handle is kept and looked up again before
    // any member is used.
    const WindowHandle self = Handle();
    LResult r = Default();
    if (Window::FromHandle(self) == this) {
        if (Window* p = Parent()) {
            // Posted, not sent, so the drop-down closes only after this double-click handler has
            // returned.
            p->Post(msg::Command, MakeWParam(cmd::Ok, 0), 0);
        }
    }
    return r;
}

// The list holds the focus, not the drop-down around it, so the loss is passed up with the window
// that gains the focus. The drop-down then decides whether to close.
LResult ExpandListBox::OnListKillFocus(WParam newFocus, LParam l) {
    CancelCellSelection();
    LResult r = Default();
    (void)l;
    if (Window* p = Parent()) {
        p->Send(msg::KillFocus, newFocus, 0);
    }
    return r;
}

// --- ExpandListDropDown ----------------------------------------------------------------------------

ExpandListDropDown::ExpandListDropDown(Window* parentEdit, std::vector<std::string> entries,
                                       std::string& value, int length, const Rect& workArea,
                                       const Rect& buttonScreenRect, int templateId, ExpandListButton* button)
    : Dialog((RegisterExpandResources(), templateId), parentEdit),
      entries_(std::move(entries)),
      value_(value),
      length_(length),
      workArea_(workArea),
      button_(buttonScreenRect),
      owner_(button),
      list_(this, kExpandListId, false, true) {}

ExpandListDropDown::~ExpandListDropDown() {
    if (IsWindow()) {
        Destroy();
    }
}

const MessageMap& ExpandListDropDown::ClassMessageMap() {
    static const MessageMap map{&Dialog::ClassMessageMap(),
                                {
                                    MapMessage(msg::KillFocus, &ExpandListDropDown::OnLostFocus),
                                }};
    return map;
}

bool ExpandListDropDown::OnInitDialog() {
    Dialog::OnInitDialog();
    list_.Attach(*this, kExpandListId);
    list_.Initialize();
    // The first entry is the table's heading; the list shows no header.
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        list_.AddLine(entries_[i]);
    }
    // The size comes from the template and is known only once the window exists, so placement
    // beside the button happens here and not in the constructor.
    const Rect w = WindowRect();
    Move(BesideAnchor(button_, {w.Width(), w.Height()}, workArea_, RightToLeftInterface()));
    list_.Move(ClientRect());
    // The line whose code is the edit's text is preselected.
    const std::string wanted = Comparable(value_, length_);
    // Both sides go through Comparable, so differing runs of blanks still match. The first
    // matching line wins; without a match nothing is preselected.
    for (int i = 0; i < list_.LineCount(); ++i) {
        std::string code;
        ExpandListEntryCode(list_.LineAt(i), code);
        if (Comparable(code, length_) == wanted) {
            list_.SetCurSel(i);
            break;
        }
    }
    list_.SetFocus();
    // False tells the dialog manager that the focus has been set here; true would let it move the
    // focus to its own default control.
    return false;
}

void ExpandListDropDown::OnOK() {
    const int sel = list_.GetCurSel();
    if (sel < 0) {
        // Nothing chosen: the edit keeps its text.
        value_.clear();
        Report(2);
        return;
    }
    std::string code;
    ExpandListEntryCode(list_.LineAt(sel), code);
    // The button reads this same string while it handles the report, so it must be set before
    // Report is called.
    value_ = Comparable(code, length_);
    Report(1);
}

void ExpandListDropDown::OnCancel() {
    Report(2);
}

// Focus that moves within the drop-down keeps it open; any other target, a null one included,
// closes it without a choice.
LResult ExpandListDropDown::OnLostFocus(WParam newFocus, LParam) {
    Window* to = Window::FromHandle(static_cast<WindowHandle>(newFocus));
    if (to != nullptr && (to == this || to->IsChildOf(*this))) {
        return 0;
    }
    Report(2);
    return 0;
}

void ExpandListDropDown::Report(int how) {
    // One report per opening: a focus loss while the choice is handed over is no second close.
    if (reported_ || owner_ == nullptr) {
        return;
    }
    // Set before the Send, because the owner destroys this window during the call, and the focus
    // loss from that leads back here.
    reported_ = true;
    // This object outlives the call: the owner moves it to its retired list and deletes it on a
    // later message.
    owner_->Send(kExpandListClosed, static_cast<WParam>(how), 0);
}

// --- ExpandListButton -------------------------------------------------------------------------------

ExpandListButton::ExpandListButton(Window* owner, VorlaEdit* edit, const char* libraryCode,
                                   std::string_view listKey, std::string_view filter, int listOptions,
                                   std::string& value, int length, int templateId)
    : owner_(owner),
      edit_(edit),
      library_(libraryCode != nullptr ? std::string(libraryCode).substr(0, 5) : std::string()),
      listKey_(listKey.substr(0, std::min<std::size_t>(listKey.size(), 40))),
      filter_(filter.substr(0, std::min<std::size_t>(filter.size(), 100))),
      listOptions_(listOptions),
      value_(value),
      length_(length),
      templateId_(templateId) {}

ExpandListButton::~ExpandListButton() {
    dropDown_.reset();
    retired_.clear();
}

const MessageMap& ExpandListButton::ClassMessageMap() {
    static const MessageMap map{&Button::ClassMessageMap(),
                                {
                                    MapReflect(notify::Clicked, &ExpandListButton::OnClicked),
                                    MapMessage(kExpandListClosed, &ExpandListButton::OnListClosed),
                                    MapMessage(kFreeRetired, &ExpandListButton::OnFreeRetired),
                                }};
    return map;
}

// Takes effect at the next OpenList; a list already open keeps its entries.
void ExpandListButton::SetFilter(std::string_view filter) {
    filter_ = std::string(filter.substr(0, std::min<std::size_t>(filter.size(), 100)));
}

void ExpandListButton::SetLibrary(std::string_view library) {
    library_ = std::string(library.substr(0, std::min<std::size_t>(library.size(), 5)));
}

// Uses four consecutive image numbers: base 100 takes 100 to 103.
void ExpandListButton::LoadBitmaps(int base) {
    RegisterControlResources();
    SetButtonImages(*this, base, base + 1, base + 2, base + 3);
}

// Fetches the entries afresh at each opening and returns true only when the drop-down is on
// screen. The edit's text goes into value_ first, since the drop-down preselects its line by it.
bool ExpandListButton::OpenList() {
    if (edit_ == nullptr || owner_ == nullptr) {
        return false;
    }
    value_ = edit_->GetTextAnsi();
    if (static_cast<int>(value_.size()) > length_) {
        value_.resize(static_cast<std::size_t>(length_));
    }
    std::string library = library_;
    if (library.empty()) {
        if (GetFrameServices() == nullptr) {
            return false;
        }
        library = FrameCurrentLibrary();
    }
    vorla::requests::C0104Request request;
    vorla::requests::RequestResult out;
    vorla::BeginServerWait();
    request.ExecuteAll(out, library, listKey_, filter_, listOptions_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(owner_, out, true);
        return false;
    }
    // The server's answer decides the layout and replaces the template number given to the
    // constructor.
    templateId_ = ExpandListTemplate(request.TableKind());
    RetireDropDown();
    const Rect screen = ScreenRectOf(*this);
    dropDown_ = std::make_unique<ExpandListDropDown>(edit_, request.Items(), value_, length_, WorkAreaRect(),
                                                     screen, templateId_, this);
    // A drop-down closed while it was being created (its focus taken away) is already retired.
    if (!dropDown_->CreateModeless() || !dropDown_) {
        // Does nothing if the drop-down has already retired itself; otherwise it clears away the
        // one whose creation failed.
        RetireDropDown();
        return false;
    }
    dropDown_->Show(true);
    return true;
}

// Destroys the window at once but keeps the object. This can run inside the drop-down's own Report
// call, and deleting it there would return into a freed object. The posted message frees it after
// that call has unwound.
void ExpandListButton::RetireDropDown() {
    if (!dropDown_) {
        return;
    }
    if (dropDown_->IsWindow()) {
        dropDown_->Destroy();
    }
    retired_.push_back(std::move(dropDown_));
    Post(kFreeRetired, 0, 0);
}

LResult ExpandListButton::OnFreeRetired(WParam, LParam) {
    retired_.clear();
    return 0;
}

// Ends one opening: 1 means a line was chosen, 2 that the list closed without a choice. The order
// is fixed: retire the drop-down, pass on the value, return the focus to the edit, then announce
// the value as taken.
LResult ExpandListButton::OnListClosed(WParam how, LParam) {
    if (edit_ == nullptr || owner_ == nullptr) {
        return 0;
    }
    RetireDropDown();
    VorlaEdit* edit = edit_;
    // The parent's handlers may destroy the edit during any Send below. The handle is therefore
    // kept and looked up again before the edit is used after one.
    const WindowHandle editHandle = edit->Handle();
    Window* parent = edit->Parent();
    if (how == 1) {
        if (notifyMode_) {
            if (parent != nullptr) {
                // The button's id goes into the high half and the edit's into the low half: 12 and
                // 300 give 12 * 65536 + 300 = 786732. The text pointer refers to value_, so a
                // receiver that keeps the text must copy it.
                parent->Send(kExpandListNotify,
                             static_cast<WParam>(static_cast<unsigned>(Id()) * 65536u +
                                                 static_cast<unsigned>(edit->ControlId())),
                             reinterpret_cast<LParam>(value_.c_str()));
            }
            // In this mode the edit's text is not set here, so the change notice has to be sent
            // explicitly.
            if (parent != nullptr && Window::FromHandle(editHandle) == edit) {
                parent->Send(msg::Command,
                             MakeWParam(static_cast<unsigned>(edit->ControlId()), notify::EditChange),
                             static_cast<LParam>(editHandle));
            }
        } else {
            // Setting the text tells the parent of the change itself (EN_CHANGE).
            edit->SetTextAnsi(value_);
        }
        if (parent != nullptr && Window::FromHandle(editHandle) == edit) {
            parent->Send(msg::ValueChanged, static_cast<WParam>(edit->ControlId()), 0);
        }
    }
    if (Window::FromHandle(editHandle) != edit) {
        return 0;
    }
    edit->SetFocus();
    // Sent after the focus is back in the edit, so a handler that moves the focus onward is not
    // overridden.
    if (how == 1 && parent != nullptr) {
        parent->Send(msg::Command, MakeWParam(static_cast<unsigned>(edit->ControlId()), notify::ValueTaken),
                     static_cast<LParam>(editHandle));
    }
    return 0;
}
