/*
 * Runs the borrowing and the lending request list on one shared engine, with a ListSpec per side
 * supplying the controls, the button rules and the line parser. A refresh goes from RefreshForm
 * through LoadSet, which fetches the first page and lays out placeholder lines, to Position, which
 * selects a line and ends in OnSelect. OnSelect parses the line's key into the current request,
 * sets the buttons, stores the request in the shared selection and drives the detail form. A
 * pressed button goes through OnCommand to the side's RunCommand, whose handlers ask the user,
 * call the server through Call and mostly finish with ReloadKeepingSelection.
 */
#include "norrel/desk/RequestLists.h"

#include <algorithm>

#include "DeskFormTemplates.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "norrel/desk/InterlibraryMainFrame.h"
#include "norrel/desk/MainTabView.h"
#include "norrel/desk/NewRequestDialogs.h"
#include "norrel/desk/RequestForms.h"
#include "norrel/desk/RequestSelection.h"
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/DeskDialogs.h"
#include "norrel/partners/RequestStatusView.h"
#include "norrel/partners/ResponseDialogs.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/InterlibraryLoanServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPagePart.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Sort codes are cut to this length when taken from the combo, the same limit the constructor uses
// to read the saved one; the extra 1 passed there leaves room for the terminator.
constexpr std::size_t kSortLength = 20;

// An answer of 1 from ShowMessage counts as consent; another value, such as that of a refused
// question, stops the action.
bool Ok(int answer) { return answer == 1; }

ListedRequest FromBorrowing(const BorrowingRequestLine& l) {
    ListedRequest r;
    r.number = l.number0;
    r.status = l.text9;
    r.copyright = l.text12;
    r.medium = l.text13;
    r.protocol = l.text33;
    r.dueDate = l.number38;
    r.pushFlag = l.text46;
    r.documentNumber = l.number47;
    r.itemSequence = l.number56;
    r.patronId = l.text62;
    return r;
}

ListedRequest FromLending(const LendingRequestLine& l) {
    ListedRequest r;
    r.number = l.number0;
    r.status = l.text9;
    r.protocol = l.text12;
    r.medium = l.text17;
    r.barcode = l.text37;
    r.delivery = l.text67;
    return r;
}

// The first letter of a medium chooses the dialog in OnReceive and OnShip. An empty medium gives
// an empty type, which matches none of their letters.
std::string FirstLetter(const std::string& text) { return text.empty() ? std::string() : text.substr(0, 1); }

}  // namespace

// The key is copied into a string first because the parser takes a C string, and a string_view
// need not end in a zero.
ListedRequest ParseBorrowingListLine(std::string_view key) {
    BorrowingRequestLine line;
    const std::string text(key);
    ParseBorrowingRequestLine(line, text.c_str());
    return FromBorrowing(line);
}

ListedRequest ParseLendingListLine(std::string_view key) {
    LendingRequestLine line;
    const std::string text(key);
    ParseLendingRequestLine(line, text.c_str());
    return FromLending(line);
}

// Compares whole codes between the blanks, not parts of them: "SHP" is found in "SV SHP", "SH" is
// not. An empty code matches nothing, since empty pieces between blanks are skipped.
bool CodeIn(std::string_view codes, std::string_view code) {
    std::size_t at = 0;
    while (at < codes.size()) {
        // After the last code find returns npos, which the minimum turns into the list's end. In
        // "SV SHP" the second round runs from 3 to 6, and the next start of 7 ends the loop.
        const std::size_t end = std::min(codes.find(' ', at), codes.size());
        if (end > at && codes.substr(at, end - at) == code)
            return true;
        at = end + 1;
    }
    return false;
}

// The rows of one button are alternatives, while the conditions inside a row must all hold.
// Receive with status SHP and protocol OCLC fails the first row on its status and the second on
// its protocol, and is enabled by the third.
bool RuleEnables(const ListSpec& spec, int button, const ListedRequest& request) {
    bool any = false;
    for (const ButtonRule& rule : spec.rules) {
        if (rule.button != button)
            continue;
        // Set before the conditions are tested, so that a button whose rows all fail ends up
        // disabled and is not mistaken for one without rows.
        any = true;
        const std::string_view statuses = rule.statuses;
        // An empty list sets no condition. Otherwise the row fails when "found" equals "excluded":
        // Response excludes CA, so status CA gives true == true and is skipped, while NEW gives
        // false == true and passes.
        if (!statuses.empty() && CodeIn(statuses, request.status) == rule.statusesExcluded)
            continue;
        const std::string_view protocols = rule.protocols;
        if (!protocols.empty() && CodeIn(protocols, request.protocol) == rule.protocolsExcluded)
            continue;
        // Anything but an exact "Y" counts as no, including the empty flag of a line that carries
        // none.
        if (rule.flag == LineFlag::kPush && request.pushFlag != "Y")
            continue;
        if (rule.flag == LineFlag::kPatron && request.patronId.empty())
            continue;
        return true;
    }
    // A button without rows (the copyright button) follows its own rule.
    return !any;
}

const ListSpec& BorrowingListSpec() {
    using B = BorRequestList;
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for the lists. The initialisers follow the member order of ListSpec, and the order of
    // the rule rows does not matter because one matching row is enough. The second button list
    // names those that a request with status HST loses even where a rule allows them; Duplicate,
    // the letter printing and the push buttons are left out of it and stay usable.
    static const ListSpec spec{
        "BorRequestList",
        B::kTemplate,
        B::kTabs,
        B::kList,
        B::kSortLabel,
        B::kSort,
        "BOR-SORT-TYPE",
        "BorrowingList",
        false,
        {B::kLocate, B::kDuplicate, B::kSend, B::kReceive, B::kReturn, B::kResponse, B::kPrintCancel, B::kDelete,
         B::kChangeStatus, B::kCopyright, B::kPushPelvo, B::kPushItem, B::kPushPatron},
        {
            {B::kDuplicate, "", false, "", false, LineFlag::kNone},
            {B::kPrintCancel, "", false, "", false, LineFlag::kNone},
            {B::kChangeStatus, "", false, "", false, LineFlag::kNone},
            {B::kPushPelvo, "", false, "", false, LineFlag::kPush},
            {B::kPushItem, "", false, "", false, LineFlag::kPush},
            {B::kPushPatron, "", false, "", false, LineFlag::kPatron},
            {B::kDelete, "NEW NEM LOF LOW WAP DSF", false, "", false, LineFlag::kNone},
            {B::kResponse, "CA UNF EXP DEL CLS", true, "", false, LineFlag::kNone},
            {B::kSend, "WAP", false, "", false, LineFlag::kNone},
            {B::kLocate, "NEW NEM LOC WAP LOF LOW EXP UNF", false, "", false, LineFlag::kNone},
            {B::kReceive, "SV WPR WSP HPL CRP EST", false, "ISO", true, LineFlag::kNone},
            {B::kReceive, "SHP", false, "ISO SLNP DANZG", false, LineFlag::kNone},
            {B::kReceive, "SV SHP", false, "OCLC", false, LineFlag::kNone},
            {B::kReturn, "LOP LON OVD DMG WRN RNR RNA RCL RTP", false, "", false, LineFlag::kNone},
        },
        {B::kDelete, B::kChangeStatus, B::kLocate, B::kCopyright, B::kReceive, B::kReturn, B::kSend,
         B::kResponse},
        B::kCopyright,
        0,
        &ParseBorrowingListLine,
    };
    return spec;
}

const ListSpec& LendingListSpec() {
    using L = LendRequestList;
    static const ListSpec spec{
        "LendRequestList",
        L::kTemplate,
        L::kTabs,
        L::kList,
        L::kSortLabel,
        L::kSort,
        "LEND-SORT-TYPE",
        "LendingList",
        true,
        {L::kLocate, L::kShip, L::kUnfilled, L::kCheckIn, L::kResponse, L::kPrint, L::kDelete, L::kChangeStatus,
         L::kRefer},
        {
            {L::kPrint, "", false, "", false, LineFlag::kNone},
            {L::kChangeStatus, "", false, "", false, LineFlag::kNone},
            {L::kResponse, "", false, "", false, LineFlag::kNone},
            {L::kDelete, "NEW NEM NEP LOC LPR MED MLC MLP", false, "ISO DANZG", true, LineFlag::kNone},
            {L::kLocate, "NEW NEM LOC MED MLC LPR REF AWS MLP NEP AHP", false, "", false, LineFlag::kNone},
            {L::kShip, "NEW LOC MED NEM LPR ACN ART ALC AES CRA MLC AWS REF AHP NEP MLP", false, "", false,
             LineFlag::kNone},
            {L::kCheckIn, "SL RCV RT LST DMG RCL OVD", false, "", false, LineFlag::kNone},
            {L::kUnfilled, "NEW LOC LPR ACN ART ALC AWS AHP AES CRA MED MLC REF NEP MLP NEM", false, "", false,
             LineFlag::kNone},
            {L::kRefer, "NEW NEM LOC MED MLC REF NEP MLP LPR CRA AWS", false, "", false, LineFlag::kNone},
        },
        {L::kLocate, L::kShip, L::kUnfilled, L::kCheckIn, L::kResponse, L::kDelete, L::kChangeStatus, L::kRefer},
        0,
        L::kRefer,
        &ParseLendingListLine,
    };
    return spec;
}

void RegisterDeskFormTemplates() {
    // The static's initialiser runs once however many lists and forms call this, so the template
    // source is added a single time.
    static const bool done = [] {
        win::Templates().AddSource("request lists and forms", vorla::templates::DeskFormTemplates());
        return true;
    }();
    (void)done;
}

// --- The engine ---------------------------------------------------------------------------------

RequestList::RequestList(const ListSpec& spec)
    : ABaseFormView(spec.formName, (RegisterDeskFormTemplates(), spec.templateId)),
      spec_(spec),
      pages_(std::make_unique<C0863Request>()) {
    // The comma expression in the base initialiser has registered the templates before the base
    // class receives the template id, so the id can be resolved whichever view is made first.
    AddTabCtrl(spec.tabs, 1);
    AddListBox(spec.list);
    AddStatic(spec.sortLabel);
    AddExpandCombo(spec.sortCombo, "", spec.sortTable, nullptr, 0, AExpand_Combo::kNoFirstEntry);
    for (int id : spec.buttons) AddButton(id);
    // Reads the sort order that the destructor saved under this side's own section. It stays empty
    // when nothing was saved, and RefreshForm then falls back to the combo's first entry.
    ReadProgramGuiSysSetting(spec.section, "SortType", "", sortType_, static_cast<int>(kSortLength) + 1, 1, 0);
}

// ClearList leaves sortType_ alone, so the user's order is saved even when the list was emptied
// before closing.
RequestList::~RequestList() { WriteProgramGuiSysSetting(spec_.section, "SortType", sortType_); }

// Gives null while the control does not exist or is of another type, which is why callers test the
// result before using it.
AListBox* RequestList::List() { return dynamic_cast<AListBox*>(Child(spec_.list)); }

// Without a selection object the library is empty, which RefreshForm and OnSortChanged take as
// nothing to load.
std::string RequestList::Library() const {
    const RequestSelection* s = GetRequestSelection();
    return s != nullptr ? s->Library() : std::string();
}
std::string RequestList::Unit() const {
    const RequestSelection* s = GetRequestSelection();
    return s != nullptr ? s->Unit() : std::string();
}
std::string RequestList::AdminLibrary() const {
    const RequestSelection* s = GetRequestSelection();
    return s != nullptr ? s->AdminLibrary() : std::string();
}
// 0 stands for no set, and RefreshForm then clears the list instead of asking the server.
long RequestList::SetNumber() const {
    const RequestSelection* s = GetRequestSelection();
    if (s == nullptr)
        return 0;
    return spec_.lending ? s->Lending().setNumber : s->Borrowing().setNumber;
}
// Stores the request on this side of the shared selection. The next RefreshForm reads it back as
// its target, so the user returns to the same request.
void RequestList::SetCurrentRequest(long number) {
    if (RequestSelection* s = GetRequestSelection()) {
        if (spec_.lending)
            s->SetCurrentLending(number);
        else
            s->SetCurrentBorrowing(number);
    }
}

void RequestList::OnInitialUpdate() {
    // Asked before the base class runs, because afterwards the view may already count as
    // initialised and the setup below would be skipped.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    // The list box gets a bare pointer to the page request while pages_ keeps the ownership, so
    // the object has to stay in place as long as the list uses it.
    if (AListBox* list = List())
        list->SetOwnerData(pages_.get());
    ShowScreen(FirstScreen());
    EnableButtons(false);
}

void RequestList::AddToResizer() {
    for (int id : {spec_.tabs, spec_.list}) Resizer().AddControl(Child(id), 15, id);
    // The sort stands above the list: it keeps its place, or the growing list's header
    // would cover it.
    for (int id : {spec_.sortLabel, spec_.sortCombo}) Resizer().AddControl(Child(id), 5, id);
    for (int id : spec_.buttons) Resizer().AddControl(Child(id), 6, id);
}

// Returns true for what it handled. Selection and sort changes are taken first, then clicks on the
// buttons named in the spec; the rest goes to the base class.
bool RequestList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == spec_.list && code == win::notify::ListSelChange) {
        OnSelect();
        return true;
    }
    if (id == spec_.sortCombo && code == win::notify::ComboSelChange) {
        OnSortChanged();
        return true;
    }
    if (code == win::notify::Clicked &&
        std::find(spec_.buttons.begin(), spec_.buttons.end(), id) != spec_.buttons.end()) {
        // Accelerators reach a command too: it acts only while its button may be pressed.
        if (search::ControlUsable(*this, id))
            RunCommand(id);
        // The command counts as handled even when its button was disabled, so a blocked
        // accelerator does not travel on to the base class.
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Returns the server's status, 0 meaning success. The wait display ends before an error box can
// open. Callers pass showError as false when a status may be a question to the user, as in
// OnReturn and OnCheckIn, and report the rest themselves.
int RequestList::Call(RequestResult& out, const std::function<void(RequestResult&)>& call, bool showError) {
    HideBubbleMessage();
    BeginServerWait();
    call(out);
    EndServerWait();
    if (out.status != 0 && showError)
        ShowRequestError(this, out, true);
    return out.status;
}

// For callers that need nothing but the status; the reply's details are dropped once the error has
// been shown.
int RequestList::Call(const std::function<void(RequestResult&)>& call, bool showError) {
    RequestResult out;
    return Call(out, call, showError);
}

void RequestList::RefreshForm() {
    // Enabled first, because an earlier ClearList may have switched the form off; the ClearList
    // just below switches it off again when there is nothing to show.
    SetFormEnabled(1);
    const std::string library = Library();
    if (library.empty() || Unit().empty() || SetNumber() == 0) {
        ClearList();
        return;
    }
    auto* combo = dynamic_cast<AExpand_Combo*>(Child(spec_.sortCombo));
    // The sort entries depend on the library, so they are fetched again when it changes. ClearList
    // empties both the combo and sortLibrary_, which makes this condition true at the next
    // refresh.
    if (combo != nullptr && library != sortLibrary_) {
        combo->SetListSource(nullptr, library.c_str());
        sortLibrary_ = library;
    }
    if (combo != nullptr) {
        // A saved code may be missing from this library's table, in which case the first entry is
        // shown.
        if (!sortType_.empty() && combo->HasCode(sortType_))
            combo->SelectCode(sortType_);
        else
            combo->SetCurSel(0);
        // The lending side fills in the order its combo shows (the first one when none
        // was saved); the borrowing side in the saved order.
        if (spec_.lending && combo->GetCurSel() >= 0)
            sortType_ = combo->SelectedCode().substr(0, kSortLength);
    }
    const RequestSelection* s = GetRequestSelection();
    // A target of 0, for no known request, lets Position use the line the server marked as
    // selected.
    const long target = s == nullptr ? 0 : spec_.lending ? s->Lending().current : s->Borrowing().current;
    if (LoadSet(target, true) == 0)
        Position(target);
}

void RequestList::OnSortChanged() {
    if (Library().empty() || Unit().empty())
        return;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(spec_.sortCombo)))
        sortType_ = combo->SelectedCode().substr(0, kSortLength);
    // A new order starts at its first line on the borrowing side; the lending side keeps
    // its request.
    const RequestSelection* s = GetRequestSelection();
    const long target = spec_.lending && s != nullptr ? s->Lending().current : 0;
    if (LoadSet(target, true) == 0)
        Position(target, !spec_.lending);
}

// Returns 0, the server's status, or -1 without a list box. It makes no selection itself: on
// success the caller must go on with Position, or the buttons and the detail form keep the state
// of the previous lines.
int RequestList::LoadSet(long, bool header) {
    AListBox* list = List();
    if (list == nullptr)
        return -1;
    // The filter must be set before the page is loaded, since it carries the library, unit, set
    // and order that the request is made for.
    pages_->SetFilter(Library(), Unit(), SetNumber(), sortType_);
    const int status = search::LoadFirstPage(*this, *pages_, true);
    if (status != 0) {
        // The set leaves the shared selection before ClearList runs, because ClearList updates the
        // search bars through OnSelect and should find the set already gone.
        if (RequestSelection* s = GetRequestSelection()) {
            if (spec_.lending)
                s->ClearLending();
            else
                s->ClearBorrowing();
        }
        ClearList();
        return status;
    }
    // A negative total becomes 0 and a total above kMaxLines is cut to it, so the list is not
    // asked for more lines than it takes. Lines beyond that limit cannot be reached by scrolling.
    const long total = std::clamp<long>(pages_->Total(), 0, AListBox::kMaxLines);
    list->ResetEmptyLines(static_cast<int>(total), true);
    // ReloadAtRequest passes false here and so keeps the column header that is already shown.
    if (header && !pages_->PageHeader().empty())
        list->SetHeaderFormat(pages_->PageHeader());
    return 0;
}

void RequestList::Position(long target, bool first) {
    AListBox* list = List();
    if (list == nullptr)
        return;
    if (target > 0) {
        // Each key is read with the side's own parser, because the request number has to be taken
        // from the line format of that side.
        search::PositionOnKey(this, *list, [&](std::string_view key) { return spec_.parse(key).number == target; });
    } else {
        const long line = first ? 1 : pages_->SelectedPosition();
        list->SetCurSel(line > 0 && line <= list->LineCount() ? static_cast<int>(line - 1)
                                                                : (list->LineCount() > 0 ? 0 : -1));
        // The chosen line may still be a placeholder. Its page is fetched before OnSelect, which
        // would otherwise find no key and merely disable the buttons.
        if (list->GetCurSel() >= 0)
            search::LoadPlaceholderPages(this, *list, {list->GetCurSel()});
    }
    OnSelect();
}

// Shows the effect of an action on the list. It keeps the line's index, not the request's number:
// if the action moved or removed the request, another one may now stand on that line and becomes
// the current one.
void RequestList::ReloadKeepingSelection() {
    AListBox* list = List();
    if (list == nullptr)
        return;
    // Read before the lines are reset, since the reset may drop the selection.
    const int index = list->GetCurSel();
    pages_->SetFilter(Library(), Unit(), SetNumber(), sortType_);
    list->ResetEmptyLines(list->LineCount(), true);
    if (index >= 0 && index < list->LineCount()) {
        list->SetCurSel(index);
        search::LoadPlaceholderPages(this, *list, {index});
    }
    OnSelect();
    // What was done is counted beside the tree's nodes (the request's log, the set).
    if (InterlibraryMainFrame* frame = GetInterlibraryMainFrame()) {
        // The two trees have different types, and the casts give both branches the common base
        // that the conditional expression needs.
        ABaseSwitchTree* tree = spec_.lending ? static_cast<ABaseSwitchTree*>(frame->GetLendingTree())
                                              : static_cast<ABaseSwitchTree*>(frame->GetBorrowingTree());
        if (tree != nullptr && tree->IsWindow()) {
            tree->LoadItemTexts();
            tree->Invalidate();
        }
    }
}

// Enables the form, brings the list's pane forward and looks the request up again. With no number
// nothing is fetched: the present selection is announced once more and the list takes the focus.
void RequestList::ReloadAtRequest(long number) {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (number <= 0) {
        OnSelect();
        if (AListBox* list = List())
            list->SetFocus();
        return;
    }
    if (LoadSet(number, false) == 0)
        Position(number);
}

// Empties the list, the sort combo and the detail form and disables the view. RefreshForm and
// ReloadAtRequest enable it again. The lines must be freed before OnSelect, which then finds an
// empty list, disables the buttons and forgets the current request.
void RequestList::ClearList() {
    sortLibrary_.clear();
    if (AListBox* list = List())
        list->FreeLines();
    OnSelect();
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(spec_.sortCombo)))
        combo->ResetContent();
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->ClearForm();
}

void RequestList::EnableButtons(bool enable) {
    for (int id : spec_.buttons) search::EnableChild(*this, id, enable);
}

void RequestList::ApplyRules() {
    for (int id : spec_.buttons) {
        if (id == spec_.copyrightButton)
            continue;
        search::EnableChild(*this, id, RuleEnables(spec_, id, current_));
    }
    if (spec_.copyrightButton != 0) {
        // "N": the request never takes a copyright status, and the button goes for good.
        if (current_.copyright == "N")
            copyrightHidden_ = true;
        if (win::Window* button = Child(spec_.copyrightButton))
            button->Show(!copyrightHidden_);
        search::EnableChild(*this, spec_.copyrightButton,
                            !copyrightHidden_ && current_.copyright == "E" &&
                                static_cast<bool>(BorRequestList::CopyrightRunner()));
    }
    // Response shows why this is needed: its rule excludes CA, UNF, EXP, DEL and CLS but not HST,
    // so the rule alone would leave it enabled for a closed request.
    if (current_.status == "HST")
        for (int id : spec_.closedButtons) search::EnableChild(*this, id, false);
}

void RequestList::ShowSetInBars() {
    if (InterlibraryMainFrame* frame = GetInterlibraryMainFrame())
        if (InterlibraryTabCtrl* tabs = frame->GetTabs()) {
            if (spec_.lending)
                tabs->ShowLendingBarTexts();
            else
                tabs->ShowBorrowingBarTexts();
        }
}

// Brings everything that depends on the selection into line with the list. It is called after user
// selections as well as after loads, resets and clears, so it must cope with an empty list, no
// selection and a line not yet loaded.
void RequestList::OnSelect() {
    AListBox* list = List();
    if (list == nullptr || list->LineCount() == 0) {
        EnableButtons(false);
        current_ = {};
        // An empty borrowing set is still the set the bars tell of.
        if (!spec_.lending)
            ShowSetInBars();
        if (detail_ != nullptr)
            detail_->ClearForm();
        return;
    }
    const int index = list->GetCurSel();
    if (index < 0 || list->IsEmptyLine(index)) {
        // The detail keeps what it shows until the line's page arrives.
        EnableButtons(false);
        return;
    }
    // current_ must be filled before ApplyRules, which judges the buttons by it.
    current_ = spec_.parse(search::LineKeyText(*list, index));
    ApplyRules();
    SetCurrentRequest(current_.number);
    // The search bars tell which set the selected request belongs to.
    ShowSetInBars();
    if (detail_ != nullptr) {
        // A number of 0 means the key held no usable request, so the detail form is emptied rather
        // than asked to load one.
        if (current_.number == 0)
            detail_->ClearForm();
        else
            detail_->ShowListed(current_);
    }
}

// --- Borrowing ----------------------------------------------------------------------------------

std::function<int(win::Window*, long, std::string&, std::string&, std::string&, std::string&)>&
BorRequestList::CopyrightRunner() {
    // Empty until some other part of the program registers a dialog. ApplyRules and OnCopyright
    // both test for that. The reference returned lets callers set the dialog as well as run it.
    static std::function<int(win::Window*, long, std::string&, std::string&, std::string&, std::string&)> runner;
    return runner;
}

BorRequestList::BorRequestList() : RequestList(BorrowingListSpec()) {}

// OnCommand has already checked that the button may be pressed, so the status is not tested again
// here. The three push commands send data of the current line and, unlike the handlers, do not
// reload the list.
void BorRequestList::RunCommand(int button) {
    switch (button) {
    case kLocate: OnLocate(); break;
    case kDuplicate: OnDuplicate(); break;
    case kSend: OnSend(); break;
    case kReceive: OnReceive(); break;
    case kReturn: OnReturn(); break;
    case kResponse: OnResponse(); break;
    case kPrintCancel: OnPrintCancel(); break;
    case kDelete: OnDelete(); break;
    case kChangeStatus: OnChangeStatus(); break;
    case kCopyright: OnCopyright(); break;
    case kPushPelvo:
        DeskPushAdmRecord(this, AdminLibrary(), Current().documentNumber, Current().itemSequence);
        break;
    case kPushItem: DeskPushItems(this, AdminLibrary(), Current().documentNumber, Current().itemSequence); break;
    case kPushPatron: DeskPushText(this, AdminLibrary(), Current().patronId); break;
    default: break;
    }
}

void BorRequestList::OnLocate() {
    // A copy keeps these values fixed even if the current request is replaced while the preview is
    // open.
    const ListedRequest r = Current();
    const RequestSelection* s = GetRequestSelection();
    if (s != nullptr && s->BorrowingPreview()) {
        LocatePreviewDlg preview(this, Library(), r.number, std::string(kBorrowing));
        if (preview.DoModal() != win::cmd::Ok) {
            // Here a cancelled preview still reloads the list; the lending side just returns.
            ReloadKeepingSelection();
            return;
        }
    }
    const int status = Call([&](RequestResult& out) {
        C0870Request::Instance().Locate(out, Library(), r.number, std::string(kBorrowing));
    });
    // Reloaded after a failure too. The reload must come before ShowSupplierScreen, because it
    // selects the line again and so shows the request in the detail form anew.
    ReloadKeepingSelection();
    if (status == 0 && DetailForm() != nullptr)
        DetailForm()->ShowSupplierScreen();
}

void BorRequestList::OnDuplicate() {
    const long number = Current().number;
    auto& request = C0872Request::Instance();
    // Fetches the request into the shared C0872 record, from which the format is read next. If it
    // cannot be read the whole list is cleared.
    if (Call([&](RequestResult& out) { request.Get(out, Library(), number, std::string(kBorrowing)); }) != 0) {
        ClearList();
        return;
    }
    // Format "SE" opens the serial form, and any other format, an empty one included, the
    // non-serial one.
    const int kind = request.GetRecord().secondFormatCode == "SE" ? kBorBlankReqSer : kBorBlankReqNonSer;
    long created = 0;
    // Only a result of 1 leads on to the new request, whose number the dialog has put into
    // created.
    if (RunNewRequestDialog(this, kind, created, 0, "", "") == 1)
        if (InterlibraryMainFrame* frame = GetInterlibraryMainFrame())
            frame->OpenBorrowingRequest(created);
}

void BorRequestList::OnSend() {
    const long number = Current().number;
    const auto params = DeskPrintout("SendLetter");
    auto& send = C0870Request::Instance();
    if (Call([&](RequestResult& out) { send.Send(out, Library(), number, params); }) != 0) {
        ReloadKeepingSelection();
        return;
    }
    // Copied at once, so that later calls cannot change the file name before it is printed.
    const std::string file = send.PrintFile();
    auto& suppliers = requests::C0868Request::Instance();
    // This lookup merely decides what follows the sending, so its failure is not shown. The method
    // then stays empty, and neither the message nor the printing takes place.
    RequestResult ignored;
    BeginServerWait();
    suppliers.Activep(ignored, Library(), number);
    EndServerWait();
    const std::string method = ignored.status == 0 ? suppliers.GetRecord().protocol : std::string();
    if (method == "BL")
        ShowMessage(this, "BLSendRequest", "");
    // Letters are printed for LT and DANZG; for other methods the file from the reply is not
    // printed here.
    if (method == "LT" || method == "DANZG")
        DeskPrint(Library(), file);
    ReloadKeepingSelection();
}

void BorRequestList::OnReceive() {
    const ListedRequest r = Current();
    std::string type = FirstLetter(r.medium);
    // ISO and DANZG requests take the type straight from their medium. For the others the user
    // confirms or changes it in a dialog that starts with the medium's letter.
    if (r.protocol != "ISO" && r.protocol != "DANZG") {
        MaterialTypeDlg material(this, type);
        if (material.DoModal() != win::cmd::Ok)
            return;
    }
    if (type == "L") {
        ReceiveReturn dialog(this, r.number, r.medium, r.protocol, r.dueDate);
        dialog.DoModal();
    } else if (type == "C") {
        ReceiveNonReturn dialog(this, r.number, r.medium, r.protocol, r.dueDate);
        dialog.DoModal();
    } else {
        // Reached with an empty medium or another first letter: nothing was received, so nothing
        // is reloaded. After either dialog above the list is reloaded, whatever the dialog's
        // result.
        return;
    }
    ReloadKeepingSelection();
}

void BorRequestList::OnReturn() {
    const ListedRequest r = Current();
    std::string note, letter = "N";
    AddNoteDlg noteDlg(this, note, r.protocol, letter, AddNoteDlg::kBorrowerReturn);
    if (noteDlg.DoModal() != win::cmd::Ok)
        return;
    const auto params = DeskPrintout("ReturnLetter");
    auto& request = C0870Request::Instance();
    // The item count must be this request's: the record is emptied before the question.
    request.Reset();
    RequestResult items;
    if (Call(items, [&](RequestResult& out) { request.GetItems(out, Library(), r.number); }) != 0)
        return;
    const long count = request.GetRecord().requestItemCount;
    // With 2 items the user is asked first, while 0 or 1 goes straight on. Refusing ends the
    // return before anything has been changed on the server.
    if (count > 1 && !Ok(ShowMessage(this, "ReturnMultiItems", "d", {count})))
        return;
    RequestResult result;
    // Errors are not shown by Call here, because status 20 may be a question and not a failure.
    Call(
        result,
        [&](RequestResult& out) {
            request.Return(out, Library(), "RETURN", r.number, note, params, letter, " ");
        },
        false);
    ShowServerMessage(this, result);
    // Only a question the server asks, answered Yes, is confirmed.
    if (result.status == 20 && request.GetRecord().modeFlag == "Y") {
        if (!Ok(ShowMessage(this, "NotLoanedToPatron", "")))
            return;
        // The same return is sent again with "P" in place of the blank, which carries the user's
        // consent. The answer goes into the same result, so the checks below judge this second
        // attempt.
        Call(
            result,
            [&](RequestResult& out) {
                request.Return(out, Library(), "RETURN", r.number, note, params, letter, "P");
            },
            false);
        ShowServerMessage(this, result);
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        // Status 90 is reported like an error, yet the letter is still printed and the list
        // reloaded; other statuses end here. A status 20 that came without the "Y" flag is one of
        // those.
        if (result.status != 90)
            return;
    }
    DeskPrint(Library(), request.PrintFile());
    ReloadKeepingSelection();
}

void BorRequestList::OnResponse() {
    const ListedRequest& r = Current();
    // The key is built from the current request before the dialog opens, so the reload afterwards
    // can replace that request without harm.
    BorResponseDlg dialog(this, BorrowListKey{r.number, r.status, r.protocol});
    if (dialog.DoModal() == win::cmd::Ok)
        ReloadKeepingSelection();
}

void BorRequestList::OnPrintCancel() {
    const ListedRequest r = Current();
    std::string letter, note, flag;
    PrintTypeDlg dialog(this, r.status, letter, note, flag, PrintTypeDlg::kPatronLetters);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    const auto params = DeskPrintout("PatronLetter");
    auto& request = C0870Request::Instance();
    // The dialog has filled letter, note and flag by now. A failed call returns before DeskPrint,
    // so no letter from an unsuccessful call is printed.
    if (Call([&](RequestResult& out) {
            request.PrintBorrow(out, Library(), Unit(), r.number, letter, note, flag, params);
        }) != 0)
        return;
    DeskPrint(Library(), request.PrintFile());
    ReloadKeepingSelection();
}

void BorRequestList::OnDelete() {
    // Only Yes deletes: No and a closed box keep the request.
    if (ShowMessageAnswer(this, "DeleteConfirmation", "") != win::cmd::Yes)
        return;
    const long number = Current().number;
    if (Call([&](RequestResult& out) {
            C0870Request::Instance().Delete(out, Library(), number, std::string(kBorrowing));
        }) != 0)
        return;
    ReloadKeepingSelection();
}

void BorRequestList::OnChangeStatus() {
    const ListedRequest r = Current();
    std::string status, note;
    // The dialog starts with the request's due date, and whatever it leaves in date is sent, even
    // if the user changed nothing but the status.
    long date = r.dueDate;
    ChangeStatusDlg dialog(this, r.number, r.status, status, date, note, std::string(kBorrowing));
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    if (Call([&](RequestResult& out) {
            C0870Request::Instance().CStatus(out, Library(), r.number, note, std::string(kBorrowing), status,
                                             date);
        }) != 0)
        return;
    ReloadKeepingSelection();
}

void BorRequestList::OnCopyright() {
    auto& runner = CopyrightRunner();
    // Calling an empty std::function would throw, so this is tested here as well as in ApplyRules.
    if (!runner)
        return;
    const long number = Current().number;
    std::string status, note, payment, approval;
    // A result of 1 sends the values the dialog filled in; any other leaves the request as it was.
    if (runner(this, number, status, note, payment, approval) != 1)
        return;
    if (Call([&](RequestResult& out) {
            C0870Request::Instance().CrUpdate(out, Library(), number, note, status, payment, approval);
        }) != 0)
        return;
    ReloadKeepingSelection();
}

// --- Lending ------------------------------------------------------------------------------------

LendRequestList::LendRequestList() : RequestList(LendingListSpec()) {}

void LendRequestList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    RequestList::OnInitialUpdate();
    if (!first)
        return;
    std::string refer;
    ReadProgramSetting("General", "EnableRefer", "Y", refer, 4, 1, 0);
    // The setting defaults to "Y"; an empty value or another first letter hides the button. It
    // stays hidden afterwards because ApplyRules enables or disables it but does not show it.
    if (refer.empty() || (refer[0] != 'Y' && refer[0] != 'y'))
        if (win::Window* button = Child(kRefer))
            button->Show(false);
}

void LendRequestList::RunCommand(int button) {
    switch (button) {
    case kLocate: OnLocate(); break;
    case kShip: OnShip(); break;
    case kUnfilled: OnUnfilled(); break;
    case kCheckIn: OnCheckIn(); break;
    case kResponse: OnResponse(); break;
    case kPrint: OnPrint(); break;
    case kDelete: OnDelete(); break;
    case kChangeStatus: OnChangeStatus(); break;
    case kRefer: OnRefer(); break;
    default: break;
    }
}

void LendRequestList::OnLocate() {
    const ListedRequest r = Current();
    const RequestSelection* s = GetRequestSelection();
    if (s != nullptr && s->LendingPreview()) {
        LocatePreviewDlg preview(this, Library(), r.number, std::string(kLending));
        if (preview.DoModal() != win::cmd::Ok)
            return;
    }
    // Unlike the borrowing side, a failed locate returns without reloading, so the list keeps the
    // lines it had.
    auto& locate = C0870Request::Instance();
    if (Call([&](RequestResult& out) { locate.Locate(out, Library(), r.number, std::string(kLending)); }) != 0)
        return;
    // The file and the reply's subfunction are copied now, because the C0870 object is shared and
    // the calls and dialogs below come before their last use.
    const std::string file = locate.PrintFile();
    const std::string replySub = locate.GetRecord().header.subFunction;
    if (r.protocol != "ISO") {
        auto& request = C0872Request::Instance();
        // The request is read again to see whether the locate has ended it with status AUF. This
        // is a side question, so a failure is not reported and simply means that no letter is
        // printed.
        RequestResult ignored;
        BeginServerWait();
        request.Get(ignored, Library(), r.number, std::string(kLending));
        EndServerWait();
        if (ignored.status == 0 && request.GetRecord().requestStatus == "AUF") {
            DeskPrintout("LendUnfilled");
            DeskPrint(Library(), file);
        }
    }
    // The server answers MLC when the user must choose among locations. Cancelling skips the Mlc
    // call but still reloads, since the locate itself has been done; a failed Mlc returns without
    // a reload.
    if (replySub == "MLC") {
        long location = 0;
        MultiLocatePreviewDlg choose(this, Library(), r.number, location);
        if (choose.DoModal() == win::cmd::Ok &&
            Call([&](RequestResult& out) { C0872Request::Instance().Mlc(out, Library(), r.number, location); }) !=
                0)
            return;
    }
    ReloadKeepingSelection();
}

void LendRequestList::OnShip() {
    const ListedRequest r = Current();
    std::string type = FirstLetter(r.medium);
    ShipTypeDlg choose(this, type);
    if (choose.DoModal() != win::cmd::Ok)
        return;
    // Starts as Cancel, so the list is reloaded only where a branch sets Ok.
    int result = win::cmd::Cancel;
    if (type == "L") {
        ShipReturnDlg dialog(this, r.number, r.medium, r.delivery, r.barcode);
        result = dialog.DoModal();
    } else if (type == "C") {
        ShipNonReturnDlg dialog(this, r.number, r.medium, r.delivery);
        result = dialog.DoModal();
    } else if (type == "E") {
        ShipElectronicDlg dialog(this, r.number, r.protocol, r.medium, r.delivery);
        result = dialog.DoModal();
    } else {
        // Another letter opens no dialog and counts as finished, so the list is simply reloaded.
        result = win::cmd::Ok;
    }
    if (result == win::cmd::Ok)
        ReloadKeepingSelection();
}

void LendRequestList::OnUnfilled() {
    AnswerUnfilledDlg dialog(this, Current().number, "3");
    if (dialog.DoModal() == win::cmd::Ok)
        ReloadKeepingSelection();
}

void LendRequestList::OnCheckIn() {
    const ListedRequest r = Current();
    std::string note, letter = "N";
    AddNoteDlg noteDlg(this, note, r.protocol, letter, AddNoteDlg::kLenderCheckIn);
    if (noteDlg.DoModal() != win::cmd::Ok)
        return;
    const auto params = DeskPrintout("CheckInLetter");
    auto& request = C0870Request::Instance();
    RequestResult result;
    // Both attempts share one result, so the checks after them look at the latest answer. The step
    // letter is all that differs between them.
    auto send = [&](const char* step) {
        Call(
            result,
            [&](RequestResult& out) { request.CheckIn(out, Library(), r.number, note, letter, params, step); },
            false);
        ShowServerMessage(this, result);
    };
    send("N");
    // Status 11 asks for a confirmation. After consent the check-in is sent again with "Y"; a
    // refusal ends it without printing or reloading.
    if (result.status == 11) {
        if (!Ok(ShowMessage(this, "ConfirmNoItem", "")))
            return;
        send("Y");
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        // As in OnReturn, status 90 is shown but does not stop the printing and the reload.
        if (result.status != 90)
            return;
    }
    // No letter is printed for ISO requests, although the printout parameters were sent with the
    // call.
    if (r.protocol != "ISO")
        DeskPrint(Library(), request.PrintFile());
    ReloadKeepingSelection();
}

void LendRequestList::OnResponse() {
    const ListedRequest& r = Current();
    LendResponseDlg dialog(this, LendListKey{r.number, r.status, r.protocol});
    if (dialog.DoModal() == win::cmd::Ok)
        ReloadKeepingSelection();
}

void LendRequestList::OnPrint() {
    const long number = Current().number;
    const auto params = DeskPrintout("LendRequest");
    auto& request = C0870Request::Instance();
    if (Call([&](RequestResult& out) { request.PrintLend(out, Library(), Unit(), number, params); }) != 0)
        return;
    DeskPrint(Library(), request.PrintFile());
    ReloadKeepingSelection();
}

void LendRequestList::OnDelete() {
    if (ShowMessageAnswer(this, "DeleteConfirmation", "") != win::cmd::Yes)
        return;
    const long number = Current().number;
    if (Call([&](RequestResult& out) {
            C0870Request::Instance().Delete(out, Library(), number, std::string(kLending));
        }) != 0)
        return;
    ReloadKeepingSelection();
}

void LendRequestList::OnChangeStatus() {
    const ListedRequest r = Current();
    std::string status, note;
    // Starts at 0 because a lending line carries no due date to offer.
    long date = 0;
    ChangeStatusDlg dialog(this, r.number, r.status, status, date, note, std::string(kLending));
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    if (Call([&](RequestResult& out) {
            C0870Request::Instance().CStatus(out, Library(), r.number, note, std::string(kLending), status, date);
        }) != 0)
        return;
    ReloadKeepingSelection();
}

void LendRequestList::OnRefer() {
    // Referring is confirmed before the server is called; an answer other than 1 leaves the
    // request untouched.
    if (!Ok(ShowMessage(this, "ConfirmRefer", "")))
        return;
    const long number = Current().number;
    if (Call([&](RequestResult& out) {
            C0870Request::Instance().Refer(out, Library(), number, std::string(kLending));
        }) != 0)
        return;
    ReloadKeepingSelection();
}

// --- Pages --------------------------------------------------------------------------------------

namespace {

// Joins a list with its detail form when both live on one desk page. The links are plain pointers
// and own nothing.
template <class List, class Form>
class PagedList : public List, public DeskPagePart {
  public:
    void LinkDetail(win::Window* view) override {
        // Views of another type are ignored. For a match both directions are set at once, so it
        // does not matter which of the two views is told about the other.
        if (auto* form = dynamic_cast<Form*>(view)) {
            this->SetDetailForm(form);
            form->SetListForm(this);
        }
    }
};

// The mirror of PagedList, for the case where the detail form is handed the list.
template <class Form, class List>
class PagedForm : public Form, public DeskPagePart {
  public:
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<List*>(view)) {
            this->SetListForm(list);
            list->SetDetailForm(this);
        }
    }
};

}  // namespace

void RegisterRequestPageViews() {
    // The types must be paired crosswise: a list registered with the other side's form would fail
    // the dynamic_cast in LinkDetail and stay without a detail form, with no error shown.
    RegisterDeskView("BorRequestList", DeskViewMaker<PagedList<BorRequestList, BorRequestListExpand>>());
    RegisterDeskView("BorRequestListExpand", DeskViewMaker<PagedForm<BorRequestListExpand, BorRequestList>>());
    RegisterDeskView("LendRequestList", DeskViewMaker<PagedList<LendRequestList, LendRequestListExpand>>());
    RegisterDeskView("LendRequestListExpand", DeskViewMaker<PagedForm<LendRequestListExpand, LendRequestList>>());
}

}  // namespace vorla::norrel
