// The request history pop-up.
#include "search/RequestHistoryPopup.h"

#include <algorithm>

#include "core/LanguageList.h"
#include "forms/ColumnSets.h"
#include "forms/ExpandList.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/MessageMap.h"

namespace win = vorla::win;
using win::LResult;
using win::Rect;

namespace {
bool RightToLeftInterface() {
    // Without a language list the layout counts as left to right.
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && languages->GetCurrentDirection() == 'R';
}
}  // namespace

// The texts are copied in reverse, so a list line and its text share one index, and later changes
// to the history do not disturb it. The owner and `target` are merely referred to and must outlive
// the pop-up.
RequestHistoryPopup::RequestHistoryPopup(win::Window* owner, const Rect& buttonScreenRect,
                                         const RequestHistory& history, std::string& target, std::size_t limit)
    : Dialog((RegisterExpandResources(), kRequestHistoryTemplate), owner),
      owner_(owner),
      button_(buttonScreenRect),
      texts_(history.Texts().rbegin(), history.Texts().rend()),
      target_(target),
      limit_(limit),
      list_(this, kList, false, true) {}

RequestHistoryPopup::~RequestHistoryPopup() {
    // The window goes while `list_` still exists; left to the base class, it would be destroyed
    // after the members.
    if (IsWindow()) {
        Destroy();
    }
}

const win::MessageMap& RequestHistoryPopup::ClassMessageMap() {
    static const win::MessageMap map{&Dialog::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::KillFocus, &RequestHistoryPopup::OnLostFocus),
                                         win::MapControl(win::notify::ListDblClick, kList,
                                                         &RequestHistoryPopup::OnDoubleClick),
                                     }};
    return map;
}

bool RequestHistoryPopup::Open() {
    if (!CreateModeless()) {
        return false;
    }
    Show(true);
    return true;
}

bool RequestHistoryPopup::OnInitDialog() {
    Dialog::OnInitDialog();
    list_.Attach(*this, kList);
    list_.Initialize();
    TaggedStringList values;
    values.EnsureTable();
    // Heading and lines are built from the same column set and the same tag 'L', so a change to
    // one must be made to both.
    list_.SetHeaderFormat(BuildColumnHeader(values, "SEAR_FIND_REQUEST_L", 'L'));
    for (const std::string& text : texts_) {
        values.Clear();
        values.Add('L', text);
        list_.AddLine(BuildColumnLine(values, "SEAR_FIND_REQUEST_L", 'L'));
    }
    // Below the button, kept inside the desktop's work area.
    const Rect area = win::WorkAreaRect();
    const Rect w = WindowRect();
    // Lines up with the button's left edge, or its right edge for right-to-left. In an area from 0
    // to 1920, a button at 1800 and a width of 300 give 1620. The outer max lets the left edge win
    // when the pop-up is wider than the area.
    int left = RightToLeftInterface() ? button_.right - w.Width() : button_.left;
    left = std::max(area.left, std::min(left, area.right - w.Width()));
    int top = button_.bottom;
    // Too low a position flips it above the button: top 980, bottom 1000, height 200 and area
    // bottom 1040 give 780.
    if (top + w.Height() > area.bottom) {
        top = std::max(area.top, button_.top - w.Height());
    }
    Move(Rect{left, top, left + w.Width(), top + w.Height()});
    list_.Move(ClientRect());
    if (list_.GetCount() > 0) {
        list_.SetCurSel(0);
    }
    list_.SetFocus();
    // False tells the dialog manager that the focus has been set here; true would move it to the
    // default control.
    return false;
}

void RequestHistoryPopup::OnOK() {
    const int sel = list_.GetCurSel();
    if (sel < 0 || sel >= static_cast<int>(texts_.size())) {
        Report(0);
        return;
    }
    // Filled before the report, so the text is there when the owner gets the message. Without a
    // selection the target stays as it was.
    target_ = CutUtf8(texts_[static_cast<std::size_t>(sel)], limit_);
    Report(1);
}

void RequestHistoryPopup::OnCancel() { Report(0); }

LResult RequestHistoryPopup::OnLostFocus(win::WParam newFocus, win::LParam) {
    win::Window* to = win::Window::FromHandle(static_cast<win::WindowHandle>(newFocus));
    // Focus moving to the list or another child stays within the pop-up. A handle that matches no
    // known window counts as a loss.
    if (to != nullptr && (to == this || to->IsChildOf(*this))) {
        return 0;
    }
    Report(0);
    return 0;
}

void RequestHistoryPopup::Report(int how) {
    // One report per opening; the owner closes the pop-up when it takes the message.
    if (reported_) {
        return;
    }
    // Set before hiding, because hiding can take the focus away and lead back here through
    // OnLostFocus.
    reported_ = true;
    Show(false);
    if (owner_ != nullptr) {
        // Posted rather than sent, so this handler has returned before the owner reacts and
        // possibly deletes the pop-up.
        owner_->Post(kRequestHistoryClosed, static_cast<win::WParam>(how), 0);
    }
}
