/*
 * Fetches the record of an issue group, shows it on a two-page form and sends the edited record
 * back to the server. ShowGroup and the three Start methods go through Begin, set mode_, load or
 * blank the record and fill the controls; mode_ then picks the request OnUpdate sends and how the
 * apply boxes react when a page is shown. The record is held inside the C0307Request singleton, so
 * controls must be collected into it before a send and filled from it after a load. ClearForm
 * returns to a disabled form with no mode.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AScreenTabCtrl.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/GroupCheckInRequests.h"
#include "murek/serials/GroupCheckIn.h"
#include "murek/serials/SerialForms.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::CutWhole;

namespace {

// The record belongs to the request singleton and no copy is kept here, so a Get, Clear or reply
// changes what the show and collect methods work on.
C0307Record& Group() { return C0307Request::Instance().GetRecord(); }

// Gives exactly nine characters: 42 becomes 000000042, 1234567890 keeps its last nine digits as
// 234567890, and a negative value becomes nine zeros. The filter keys are joined without
// separators, so their parts are told apart by this fixed width alone.
std::string Digits9(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%09ld", value < 0 ? 0 : value % 1000000000L);
    return text;
}
// Same rule at six characters: 12 becomes 000012 and 1234567 becomes 234567.
std::string Digits6(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%06ld", value < 0 ? 0 : value % 1000000L);
    return text;
}

// Digits only, at most ten of them: anything else reads as 0.
long Number(const std::string& text) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    // Ten digits can exceed a 32-bit long, so the text is parsed as long long and checked before
    // the cast: 0000000042 gives 42, while 1000000000 gives 0.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return value > 999999999 ? 0 : static_cast<long>(value);
}

// The fields of screen 0 and their apply boxes (85X type and link share one).
struct FieldBox {
    int control;
    int box;
};
// BoxOf looks up the box for an edited control here, and OnInitialUpdate puts the listed controls
// on page 0. The table does not feed the record: a new field also needs its lines in
// ShowGroupRecord and CollectGroupRecord.
constexpr FieldBox kScreen0[] = {{GroupListExpand::kIssueDate, 6938}, {GroupListExpand::kHolLink, 6941},
                                 {GroupListExpand::k85XType, 6929},   {GroupListExpand::k85XLink, 6929},
                                 {GroupListExpand::kStatus, 6890},    {GroupListExpand::kProcessStatus, 6887},
                                 {GroupListExpand::kGap, 6884},       {GroupListExpand::kPages, 6939},
                                 {GroupListExpand::kNote, 6940}};

}  // namespace

// The comma expression registers the dialog templates before the base constructor receives
// kTemplate; a call in the body would come after the base is built.
GroupListExpand::GroupListExpand() : ABaseFormView("GroupListExpand", (RegisterSerialTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    AddDateEdit(kIssueDate);
    AddExpandEdit(kHolLink, 9, 1011, "", "HOL-LINK", "", 0);
    AddExpandEdit(k85XType, 1, 1011, "", "SERIAL-ITEM-85X-TYPE", "", 0);
    AddExpandEdit(k85XLink, 9, 1011, "", "SERIAL-ITEM-85X-LINK", "", 0);
    AddExpandEdit(kStatus, 2, 1011, "", "ITEM-STATUS", "", 1);
    AddExpandEdit(kProcessStatus, 2, 1011, "", "ITEM-PROCESS_STATUS", "", 1);
    AddExpandEdit(kGap, 1, 1010, "", "ITEM-GAP-INDICATOR", "", 1);
    AddEdit(kPages, 100);
    AddEdit(kNote, 100);
    for (int id : kLevels) AddEdit(id, 20);
    AddEdit(kSuppIndex, 30);
    AddEdit(kText, 200);
    for (int box : kScreen0Boxes) AddCheckBox(box);
    for (int box : kScreen1Boxes) AddCheckBox(box);
    AddStatic(kPosition);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), kPrev, kNext}) AddButton(id);
    SetUpdateAddTexts(win::cmd::Ok);
    // These are the field numbers for GoPosition, which OnUpdate calls with the error number of a
    // status 20 reply.
    const std::pair<int, int> positions[] = {{kIssueDate, 1}, {kHolLink, 2}, {k85XType, 3}, {k85XLink, 4},
                                             {kStatus, 5},    {kProcessStatus, 6}, {kGap, 7}, {kPages, 8},
                                             {kNote, 9},      {kSuppIndex, 23},    {kText, 30}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
    // The thirteen levels take positions 10 to 22 and kSuppIndex has 23, so a fourteenth level
    // would collide with it.
    for (int i = 0; i < 13; ++i) SetControlPosition(kLevels[i], 10 + i);
    AddButtonLink(0, win::cmd::Ok, win::cmd::Cancel);
    AddButtonLink(1, win::cmd::Ok, win::cmd::Cancel);
}

GroupListExpand::~GroupListExpand() = default;

const win::MessageMap& GroupListExpand::ClassMessageMap() {
    // Built on the first call and kept; the first member chains to the base map, so messages not
    // listed here still find their base handlers.
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ScreenSwitched, &GroupListExpand::OnTabSelected)}};
    return map;
}

win::LResult GroupListExpand::OnTabSelected(win::WParam page, win::LParam) {
    // Selecting the screen already shown (a field error's position does) keeps its boxes.
    if (static_cast<int>(page) == shownPage_)
        return 0;
    OnPageSelected(static_cast<int>(page));
    return 0;
}

// Empty without a session, which Begin treats like a line without a number: nothing can be shown.
std::string GroupListExpand::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

// Searches the page 0 table, then the levels, then the two single fields of page 1. The result 0
// means that the control has no apply box, and OnCommand and OnFieldChange test for it.
int GroupListExpand::BoxOf(int control) {
    for (const FieldBox& f : kScreen0)
        if (f.control == control)
            return f.box;
    // kLevels and kLevelBoxes are parallel arrays: the same index must name a level field and its
    // own box.
    for (int i = 0; i < 13; ++i)
        if (kLevels[i] == control)
            return kLevelBoxes[i];
    if (control == kSuppIndex)
        return 6937;
    if (control == kText)
        return 6885;
    return 0;
}

// The tab control and the two buttons are entered first with their own codes. The last loop gives
// code 5 to whatever is not yet entered, so running it earlier would claim them too.
void GroupListExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

void GroupListExpand::OnInitialUpdate() {
    // Read before the base handler runs, because that call may change the answer. Later calls stop
    // after the base part, so a shown group is not cleared again.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FieldBox& f : kScreen0) SetControlScreen(f.control, 0);
    for (int box : kScreen0Boxes) SetControlScreen(box, 0);
    for (int id : kLevels) SetControlScreen(id, 1);
    for (int id : {kSuppIndex, kText}) SetControlScreen(id, 1);
    for (int box : kScreen1Boxes) SetControlScreen(box, 1);
    for (int id : {kPosition, kPrev, kNext}) SetControlScreen(id, form_screen::kEvery);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
    ShowModeText(0);
    if (win::Window* p = Child(kPosition))
        p->SetText("");
    ClearForm();
}

// A missing control, or one that is not a button, reads as 0.
int GroupListExpand::BoxState(int box) const {
    const auto* b = dynamic_cast<const win::Button*>(Child(box));
    return b != nullptr ? b->GetCheck() : 0;
}

void GroupListExpand::SetBoxState(int box, int state) {
    if (auto* b = dynamic_cast<win::Button*>(Child(box)))
        b->SetCheck(state);
}

// Writes disabled boxes as well, unlike SetPageApplyChecks, which leaves them as they are.
void GroupListExpand::SetAllBoxes(int state) {
    for (int box : kScreen0Boxes) SetBoxState(box, state);
    for (int box : kScreen1Boxes) SetBoxState(box, state);
}

// Sets the enabled boxes of one page and skips the disabled ones, which is what keeps the fixed
// ticks of a merge.
void GroupListExpand::SetPageApplyChecks(int screen, int state) {
    // A tick on a page shown for a new group is the third state: set from the form.
    const int shown = state == kTicked ? kGrey : state;
    if (screen == 0)
        for (int box : kScreen0Boxes) {
            if (Child(box) != nullptr && Child(box)->IsEnabled())
                SetBoxState(box, shown);
        }
    else if (screen == 1)
        for (int box : kScreen1Boxes)
            if (Child(box) != nullptr && Child(box)->IsEnabled())
                SetBoxState(box, shown);
}

void GroupListExpand::ShowPosition(bool shown) {
    for (int id : {kPosition, kPrev, kNext})
        if (win::Window* w = Child(id))
            w->Show(shown);
}

// With three items, index 0 enables kNext alone, index 1 enables both buttons and index 2 kPrev
// alone. A single item, an empty list or index -1 disables both.
void GroupListExpand::UpdateNavigation() {
    const int count = static_cast<int>(items_.size());
    const bool none = count <= 1 || index_ < 0;
    search::EnableChild(*this, kPrev, !none && index_ > 0);
    search::EnableChild(*this, kNext, !none && index_ < count - 1);
    if (win::Window* p = Child(kPosition)) {
        TextTable* table = GetTextTable();
        const std::string format =
            table != nullptr ? table->GetControlText("GroupListExpand", "Static", "Static", "d d") : std::string();
        char text[120];
        // index_ counts from 0 but the text from 1: the first of three items reads 1 of 3 in the
        // built-in format.
        std::snprintf(text, sizeof text, format.empty() ? "%d of %d" : format.c_str(), index_ + 1, count);
        p->SetText(text);
    }
}

// Panes of the main frame are switched only when the form is not hosted elsewhere.
void GroupListExpand::Activate(int pane) {
    if (HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

// An empty hol leaves the filter of the holdings field as it was, while the two keys are set even
// when empty. StartMerge and OnFieldChange pass an empty hol for that reason.
void GroupListExpand::SetLinkFilters(const std::string& hol, const std::string& typeKey, const std::string& linkKey) {
    if (auto* e = dynamic_cast<AExpandEdit*>(Child(kHolLink)); e != nullptr && !hol.empty())
        e->SetExpandParams(hol.c_str(), nullptr);
    if (auto* e = dynamic_cast<AExpandEdit*>(Child(k85XType)))
        e->SetExpandParams(typeKey.c_str(), nullptr);
    if (auto* e = dynamic_cast<AExpandEdit*>(Child(k85XLink)))
        e->SetExpandParams(linkKey.c_str(), nullptr);
}

// Shared first step of the show and start methods. When it returns false the form has already been
// cleared and disabled, so callers just return 0.
bool GroupListExpand::Begin(const GroupLine& line) {
    SetFormEnabled(1);
    // A merge fixes some apply boxes; no other mode may inherit them disabled, or its
    // edits would go out unapplied.
    for (int box : kScreen0Boxes) search::EnableChild(*this, box, true);
    for (int box : kScreen1Boxes) search::EnableChild(*this, box, true);
    line_ = line;
    if (Library().empty() || line.number0 == 0) {
        ClearForm();
        return false;
    }
    return true;
}

// Reads the item at index_ into the shared record; an index outside items_ is sent as 0, which
// happens when a group has no keys. On failure ClearForm has also emptied items_ and set index_ to
// -1, so callers must return without using them.
bool GroupListExpand::GetItem() {
    RequestResult out;
    BeginServerWait();
    C0307Request::Instance().Get(out, Library(), line_.text15, line_.number0,
                                 index_ >= 0 && index_ < static_cast<int>(items_.size()) ? items_[index_] : 0);
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return false;
    }
    return true;
}

// Needs two requests: C0306 lists the item keys of the group, then GetItem reads the first one
// through C0307. Returns 1 once the group is on screen and 0 otherwise.
int GroupListExpand::ShowGroup(const GroupLine& line) {
    if (!Begin(line))
        return 0;
    SetButtonLinksEnabled(0);
    HideBubbleMessage();
    auto& keys = C0306Request::Instance();
    RequestResult out;
    BeginServerWait();
    keys.Keys(out, Library(), line.text15, line.number0, line.number9, "");
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return 0;
    }
    // The reported count is limited to the length of the list, so a count of 50 over 20 keys
    // copies 20 and a negative count copies none. Without the limit the end iterator could pass
    // the end of the list.
    const long held = std::clamp<long>(keys.KeyCount(), 0, static_cast<long>(keys.KeyList().size()));
    items_.assign(keys.KeyList().begin(), keys.KeyList().begin() + held);
    index_ = 0;
    if (!GetItem())
        return 0;
    ShowPosition(true);
    mode_ = kShow;
    SetRecordMode(mode_);
    ShowModeText(1);
    char filter[40];
    const long hol = Group().holdingsLink;
    // For number0 5, holdings link 12 and type 3 the first key is 000000005000000012, and the
    // second is the same with a leading 3.
    std::snprintf(filter, sizeof filter, "%09ld%09ld", line.number0 % 1000000000L, hol % 1000000000L);
    // Copied out because the next snprintf overwrites the buffer.
    const std::string typeKey = filter;
    const int type = std::atoi(Group().code85X.c_str());
    std::snprintf(filter, sizeof filter, "%01d%09ld%09ld", type % 10, line.number0 % 1000000000L,
                  hol % 1000000000L);
    SetLinkFilters(Digits9(line.number0), typeKey, filter);
    ShowAltText1(win::cmd::Ok);
    ShowGroupRecord();
    // Starts with clear boxes, so fields the user leaves alone go out with the flag N.
    SetAllBoxes(kClear);
    ArmButtonLinks();
    UpdateNavigation();
    return 1;
}

int GroupListExpand::StartAdd(const GroupLine& line, const std::string& subLibraries, const std::string& collections) {
    if (!Begin(line))
        return 0;
    // A code list that does not fit whole would name other codes: refused.
    if (subLibraries.size() > C0307Record::kCodeListWidth || collections.size() > C0307Record::kCodeListWidth) {
        ShowMessage(this, "CheckInFilterTooLong", "d", {static_cast<int>(C0307Record::kCodeListWidth)});
        return 0;
    }
    SetButtonLinksEnabled(1);
    mode_ = kAdd;
    SetRecordMode(mode_);
    Group().Clear();
    Group().Unpack();
    SetLinkFilters(Digits9(line.number0), Digits9(line.number0), Group().code85X + Digits9(line.number0));
    ShowModeText(2);
    // Set after the record was cleared, so clearing cannot drop them. No control shows these two
    // lists, and CollectGroupRecord does not touch them, so they stay in the record until New is
    // sent.
    Group().subLibraries = subLibraries;
    Group().collections = collections;
    Activate(1);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        // The tab is saved before the switch, so that OnCancel can bring it back with RestoreTab.
        tabs->SaveCurrentTab();
        tabs->SelectTab(0);
    }
    ShowAltText2(win::cmd::Ok);
    ShowGroupRecord();
    // Ticks both pages; the call to SetPageApplyChecks below then turns the enabled boxes of the
    // current page grey. The other page follows when it is selected.
    SetAllBoxes(kTicked);
    ShowPosition(false);
    SetPageApplyChecks(ScreenTabs() != nullptr ? ScreenTabs()->GetCurSel() : 0, kTicked);
    return 1;
}

// Loads the source group into the shared record as starting values. OnUpdate later sends Duplicate
// with the number pair of this line, so line_ keeps naming the source.
int GroupListExpand::StartDuplicate(const GroupLine& line) {
    if (!Begin(line))
        return 0;
    SetButtonLinksEnabled(1);
    RequestResult out;
    BeginServerWait();
    C0307Request::Instance().Get(out, Library(), line.text15, line.number0, line.number9);
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return 0;
    }
    Activate(1);
    mode_ = kDuplicate;
    SetRecordMode(mode_);
    // Nine digits plus six: number0 5 and number9 12 give the fifteen characters 000000005000012.
    const std::string key = Digits9(line.number0) + Digits6(line.number9);
    SetLinkFilters(Digits9(line.number0), key, Group().code85X + key);
    ShowModeText(3);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SaveCurrentTab();
        tabs->SelectTab(0);
    }
    ShowAltText2(win::cmd::Ok);
    ShowGroupRecord();
    ShowPosition(false);
    SetPageApplyChecks(ScreenTabs() != nullptr ? ScreenTabs()->GetCurSel() : 0, kTicked);
    return 1;
}

int GroupListExpand::StartMerge(const GroupLine& line) {
    if (!Begin(line))
        return 0;
    SetButtonLinksEnabled(1);
    // What the merged issues share is set from the surviving group; these stay fixed.
    for (int box : {6942, 6943, 6944, 6945, 6946, 6947, 6930, 6931, 6932, 6933, 6934, 6935, 6936, 6937, 6938, 6884}) {
        // Ticked first and then disabled. SetPageApplyChecks and OnFieldChange both skip disabled
        // boxes, so the tick holds until Begin or ClearForm enables them again.
        SetBoxState(box, kTicked);
        search::EnableChild(*this, box, false);
    }
    for (int box : {6885, 6939, 6940, 6929, 6887}) SetBoxState(box, kClear);
    RequestResult out;
    BeginServerWait();
    C0307Request::Instance().Get(out, Library(), line.text15, line.number0, line.number9);
    EndServerWait();
    if (out.status != 0) {
        ClearForm();
        ShowRequestError(this, out, true);
        return 0;
    }
    Activate(1);
    mode_ = kMerge;
    SetRecordMode(mode_);
    const std::string key = Digits9(line.number0) + Digits6(line.number9);
    SetLinkFilters({}, key, Group().code85X + key);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SaveCurrentTab();
        tabs->SelectTab(0);
    }
    // Called directly because OnTabSelected ignores a page that is already shown; starting a merge
    // from page 0 would otherwise skip this step.
    OnPageSelected(0);
    ShowAltText1(win::cmd::Ok);
    ShowGroupRecord();
    ShowPosition(false);
    SetPageApplyChecks(ScreenTabs() != nullptr ? ScreenTabs()->GetCurSel() : 0, kTicked);
    return 1;
}

// Resets record, controls, boxes, mode and navigation together. With mode_ at kNone, OnUpdate
// sends nothing; line_ is kept.
void GroupListExpand::ClearForm() {
    Group().Clear();
    Group().Unpack();
    ShowGroupRecord();
    for (int box : kScreen0Boxes) search::EnableChild(*this, box, true);
    for (int box : kScreen1Boxes) search::EnableChild(*this, box, true);
    SetAllBoxes(kClear);
    ShowModeText(0);
    mode_ = kNone;
    SetRecordMode(mode_);
    index_ = -1;
    items_.clear();
    SetFormEnabled(0);
}

void GroupListExpand::ShowGroupRecord() {
    // Setting the text of an edit control raises a change notification. The flag makes
    // OnFieldChange ignore it, otherwise filling the form would tick the boxes and rebuild the
    // filters.
    filling_ = true;
    const C0307Record& r = Group();
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kIssueDate)))
        d->SetDateField(r.issueDate);
    auto set = [this](int id, const std::string& text) {
        if (win::Window* w = Child(id))
            w->SetText(text);
    };
    set(kHolLink, std::to_string(r.holdingsLink));
    set(k85XType, r.code85X);
    set(k85XLink, std::to_string(r.link85X));
    set(kStatus, r.itemStatus);
    set(kProcessStatus, r.processStatus);
    set(kGap, r.gapIndicator);
    set(kPages, r.pages);
    set(kNote, r.note);
    for (int i = 0; i < 13; ++i) set(kLevels[i], r.levels[static_cast<std::size_t>(i)].value);
    set(kSuppIndex, r.suppIndex);
    set(kText, r.text);
    filling_ = false;
}

// Gathers both pages, whichever is in front. Texts are cut to the width given for each field, and
// a missing control yields an empty text.
void GroupListExpand::CollectGroupRecord() {
    C0307Record& r = Group();
    auto text = [this](int id, std::size_t width) {
        win::Window* w = Child(id);
        return w != nullptr ? CutWhole(w->Text(), width) : std::string();
    };
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kIssueDate)))
        r.issueDate = d->GetDateNumber();
    r.holdingsLink = Number(text(kHolLink, 10));
    r.code85X = text(k85XType, 1);
    r.link85X = Number(text(k85XLink, 10));
    r.itemStatus = text(kStatus, 2);
    r.processStatus = text(kProcessStatus, 2);
    r.gapIndicator = text(kGap, 1);
    r.pages = text(kPages, 100);
    r.note = text(kNote, 100);
    for (int i = 0; i < 13; ++i) r.levels[static_cast<std::size_t>(i)].value = text(kLevels[i], 20);
    r.suppIndex = text(kSuppIndex, 30);
    r.text = text(kText, 200);
    // Grey counts as set: an untouched box of a new group sends Y, and only a cleared one sends N.
    auto flag = [this](int box) { return BoxState(box) != kClear ? std::string("Y") : std::string("N"); };
    r.issueDateApply = flag(6938);
    r.holdingsLinkApply = flag(6941);
    r.link85XApply = flag(6929);
    r.itemStatusApply = flag(6890);
    r.processStatusApply = flag(6887);
    r.gapIndicatorApply = flag(6884);
    r.pagesApply = flag(6939);
    r.noteApply = flag(6940);
    for (int i = 0; i < 13; ++i) r.levels[static_cast<std::size_t>(i)].apply = flag(kLevelBoxes[i]);
    r.suppIndexApply = flag(6937);
    r.textApply = flag(6885);
}

// Collects, sends the request for the mode, then reports to the list. It does nothing while an
// earlier request is still running.
void GroupListExpand::OnUpdate() {
    if (!ControlUsable(*this, win::cmd::Ok) || road_.Running())
        return;
    HideBubbleMessage();
    CollectGroupRecord();
    const std::string library = Library();
    auto& groups = C0307Request::Instance();
    RequestResult reply;
    auto send = [&](const std::function<void(RequestResult&)>& call) {
        return road_.Run(
            this,
            [&](RequestResult& r) {
                call(r);
                // reply keeps the true outcome before status 20 is hidden from the runner. That
                // status is a field error, handled below by moving to the field instead of as a
                // failed request.
                reply = r;
                if (r.status == 20)
                    r.status = 0;
            },
            {});
    };
    ChangingRequestRoad::Outcome outcome;
    switch (mode_) {
    case kShow:
    // A merge is stored like an edit, as a Replace of the surviving group.
    case kMerge:
        outcome = send([&](RequestResult& r) { groups.Replace(r, library, line_.text15, line_.number0, line_.number9); });
        break;
    case kAdd:
        outcome = send([&](RequestResult& r) { groups.New(r, library, line_.text15, line_.number0, line_.number9); });
        break;
    case kDuplicate:
        outcome =
            send([&](RequestResult& r) { groups.Duplicate(r, library, line_.text15, line_.number0, line_.number9); });
        break;
    default: return;
    }
    if (outcome == ChangingRequestRoad::Outcome::kIgnored)
        return;
    // Tested before the outcome, because the runner was told that this case succeeded.
    if (reply.status == 20) {
        ShowGroupRecord();
        GoPosition(reply.errorNumber, reply.errorText);
        return;
    }
    if (outcome != ChangingRequestRoad::Outcome::kDone)
        return;
    ShowGroupRecord();
    if (list_ == nullptr)
        return;
    // The merged groups are deleted only after the Replace is done. Otherwise the list gets the
    // number to return to: the known one after an edit, or the one in the record after New or
    // Duplicate.
    if (mode_ == kMerge)
        list_->DeleteMergedGroups();
    else
        list_->ReturnFromForm(mode_ == kShow ? line_.number9 : Group().itemSequence);
}

// While a group is shown, cancelling reloads it from the server and drops the edits. In the other
// modes the list gets -1 instead of a group number and the saved tab comes back.
void GroupListExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    if (mode_ == kShow) {
        ShowGroup(line_);
        Activate(1);
        return;
    }
    if (list_ != nullptr)
        list_->ReturnFromForm(-1);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->RestoreTab();
}

void GroupListExpand::OnPrev() {
    if (!ControlUsable(*this, kPrev) || index_ <= 0)
        return;
    // Ticks set for one item must not go out with the next, so they are cleared before the record
    // changes.
    SetAllBoxes(kClear);
    SetButtonLinksEnabled(0);
    --index_;
    if (!GetItem())
        return;
    ShowGroupRecord();
    UpdateNavigation();
    ArmButtonLinks();
}

void GroupListExpand::OnNext() {
    // The last item stops here: with three items, index 2 gives 3 >= 3.
    if (!ControlUsable(*this, kNext) || index_ < 0 || index_ + 1 >= static_cast<int>(items_.size()))
        return;
    SetAllBoxes(kClear);
    SetButtonLinksEnabled(0);
    ++index_;
    if (!GetItem())
        return;
    ShowGroupRecord();
    UpdateNavigation();
    ArmButtonLinks();
}

void GroupListExpand::OnPageSelected(int page) {
    if (page < 0 || page > 1)
        return;
    // Remembered so that OnTabSelected can recognise a repeated selection, which would set the
    // boxes of the page afresh.
    shownPage_ = page;
    switch (mode_) {
    case kShow:
        ShowPosition(true);
        SetPageApplyChecks(page, kClear);
        break;
    case kAdd:
    case kDuplicate:
        ShowPosition(false);
        SetPageApplyChecks(page, kTicked);
        break;
    case kMerge:
        // The fixed boxes of a merge stay ticked (they are disabled and left alone).
        ShowPosition(false);
        SetPageApplyChecks(page, kClear);
        break;
    default: break;
    }
    SyncButtonLink(page);
}

// Reacts to edits by the user. A changed holdings link or 85X type first rebuilds the filters of
// the 85X fields, then the box of the field is ticked if it is enabled and clear; a grey box stays
// grey.
void GroupListExpand::OnFieldChange(int id) {
    if (filling_)
        return;
    if (id == kHolLink || id == k85XType) {
        char filter[40];
        // Read from the controls, since the record keeps its old values until OnUpdate collects
        // them.
        auto text = [this](int c) { return Child(c) != nullptr ? Child(c)->Text() : std::string(); };
        const long hol = Number(text(kHolLink));
        const int type = std::atoi(text(k85XType).c_str());
        std::snprintf(filter, sizeof filter, "%09ld%09ld", line_.number0 % 1000000000L, hol);
        const std::string typeKey = filter;
        // The type is reduced to one digit, so -3 gives 3 and 12 gives 2, and the key keeps its
        // nineteen characters.
        std::snprintf(filter, sizeof filter, "%01d%09ld%09ld", std::abs(type) % 10, line_.number0 % 1000000000L,
                      hol);
        SetLinkFilters({}, typeKey, filter);
    }
    const int box = BoxOf(id);
    if (box != 0 && BoxState(box) == kClear && Child(box) != nullptr && Child(box)->IsEnabled())
        SetBoxState(box, kTicked);
}

void GroupListExpand::OnApplyCheck(int box) {
    // Showing a group or merging: a box only turns on or off.
    if ((mode_ == kShow || mode_ == kMerge) && BoxState(box) == kGrey)
        SetBoxState(box, kClear);
}

// Button and apply box clicks end here. A field edit is handled and then passed on, so the base
// class still sees it.
bool GroupListExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case win::cmd::Ok: OnUpdate(); return true;
        case win::cmd::Cancel: OnCancel(); return true;
        case kPrev: OnPrev(); return true;
        case kNext: OnNext(); return true;
        default: break;
        }
    }
    if (code == 1135 || code == win::notify::Clicked) {
        for (int box : kScreen0Boxes)
            if (box == id) {
                OnApplyCheck(id);
                return true;
            }
        for (int box : kScreen1Boxes)
            if (box == id) {
                OnApplyCheck(id);
                return true;
            }
    }
    if (code == win::notify::EditChange && BoxOf(id) != 0) {
        OnFieldChange(id);
        return ABaseFormView::OnCommand(id, code, control, result);
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

}  // namespace vorla::murek
