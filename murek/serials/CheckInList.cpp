/*
 * Runs a view with two pages of a serial's issues, from which staff arrive, unarrive, claim,
 * delete, add or duplicate them. Library, document and current item come from the acquisitions
 * session, and without a library and document the view clears itself. LoadList fetches a page
 * through that page's own request, ShowList puts it on screen, and OnIssueListSelChange turns the
 * selected line into key_, which drives the buttons and the form beside the list. Changes to
 * arrivals and deletions go through road_, which reports whether the server did them, and the list
 * is then read again. When arrival goes through the form, run_ and runPosition_ carry the selected
 * lines from one issue to the next.
 */
#include <algorithm>

#include "acquisitions/requests/SerialListPageRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/IssueArrivalRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/SerialForms.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "print/PrintManager.h"
#include "requests/ItemRecordService.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

// Turns the text of a list line into the key of its issue. A line too short to hold a key gives
// back an untouched IssueKey, which callers recognise by a document of 0, so they test that before
// using the rest.
IssueKey ParseIssueKey(std::string_view line) {
    IssueKey key;
    // A line cut before its arrived flag is no key at all.
    if (line.size() < 24)
        return key;
    // Only the first 24 characters reach the parser; whatever follows the arrived flag is display
    // text and must not influence the key.
    const std::string head(line.substr(0, 24));
    CheckInLine parsed;
    ParseCheckInLine(parsed, head.c_str());
    key.document = parsed.number0;
    key.item = parsed.number9;
    key.number5 = parsed.number15;
    key.number3 = parsed.number20;
    key.arrived = parsed.flag23;
    return key;
}

// One shared set of runners, made on the first call. A runner may be unset, so callers test it
// before calling: without a claims runner the claim button stays disabled, and without a log
// runner a message is shown instead.
SerialDialogRunners& SerialDialogs() {
    static SerialDialogRunners runners;
    return runners;
}

// Shows the collected lines if the log is switched on and there are any, with a message as the
// fallback when the runner is missing or returns false.
void ShowSerialActivityLog(win::Window* parent, bool switchOn, std::vector<std::string>& lines) {
    if (switchOn && !lines.empty()) {
        const auto& runner = SerialDialogs().activityLog;
        if (!runner || !runner(parent, lines))
            ShowMessage(parent, "SerialArriveLog", "");
    }
    // The lines go even when nothing was shown, so a switched-off log does not pile up and the
    // next action starts with an empty one.
    lines.clear();
}

namespace {

const AcquisitionsSession* Session() { return GetAcquisitionsSession(); }

// The manager keeps the loaded parameters itself: loading by name comes first, and RequestParams
// then reads what was loaded. Without a print manager the parameters are empty and the request
// still goes out.
requests::PrintoutParams LoadPrintout(std::string_view name) {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return {};
    manager->LoadPrintoutParams(name);
    return manager->RequestParams();
}

// An empty file name means there is nothing to print, so callers pass on the name from a reply
// without testing it.
void PrintFile(const std::string& library, const std::string& file) {
    if (file.empty())
        return;
    if (PrintManager* manager = GetPrintManager())
        manager->PrintServerFile(library, file, 1);
}

void AppendLines(std::vector<std::string>& to, const requests::KeptList& lines) {
    for (std::size_t i = 0; i < lines.Lines(); ++i) to.emplace_back(lines.Line(i));
}

}  // namespace

// --- CheckInList -----------------------------------------------------------------------------

CheckInList::CheckInList() : ABaseFormView("CheckInList", (RegisterSerialTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    for (int id : {kArrive, kUnarrive, kClaim, kDelete, kAdd, kDuplicate, kRefresh}) AddButton(id);
    AddListBox(kSortList, true, true);
    AddListBox(kExpectedList, true, true);
    AddStatic(kSortLabel);
    AddExpandCombo(kSortCombo, "", "SERIAL-CHK-SORT-TYPE", "", 1, 0);
    // Each page has its own request, so loading one leaves the other's lines alone while its list
    // box still draws from them.
    requests_[0] = std::make_unique<C0308Request>();
    requests_[1] = std::make_unique<C0308Request>();
    rfid_ = std::make_unique<devices::RfidMediaReader>();
    sortType_ = search::ReadListSortType("CheckInList", "CheckInSortType", "SERIAL", kSortTypeWidth);
    std::string label;
    ReadProgramSetting("CheckInListExpand", "ArriveAutoPrintLabel", "N", label, 2, 1, 1);
    // Only an exact "Y" switches the automatic labels on; the default "N" and other values leave
    // them off.
    autoLabel_ = label == "Y";
}

CheckInList::~CheckInList() {
    // The list boxes must not draw through requests that are gone.
    for (int page : {0, 1})
        if (auto* list = dynamic_cast<AListBox*>(Child(page == 0 ? kSortList : kExpectedList)))
            list->SetOwnerData(nullptr);
    // The sort type is saved here alone, not at each change, and the constructor reads it back
    // under the same two names.
    search::WriteListSortType("CheckInList", "CheckInSortType", sortType_);
}

const win::MessageMap& CheckInList::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ScreenSwitched, &CheckInList::OnTabSelected)}};
    return map;
}

win::LResult CheckInList::OnTabSelected(win::WParam page, win::LParam) {
    OnPageSelected(static_cast<int>(page));
    return 0;
}

// Page 0 is the sorted list, any other value the expected one. The cast has no check of its own
// and relies on the control having been added as an AListBox in the constructor.
AListBox& CheckInList::List(int page) {
    return static_cast<AListBox&>(*GetControl(page == 0 ? kSortList : kExpectedList, BDLG_ALISTBOX));
}

C0308Request& CheckInList::Request(int page) { return *requests_[page == 0 ? 0 : 1]; }

// Without a session the library is empty and, in the two methods below, document and item are 0.
// Callers take these values as "nothing to show" and need no session test of their own.
std::string CheckInList::Library() const {
    const AcquisitionsSession* s = Session();
    return s != nullptr ? s->Library() : std::string();
}
long CheckInList::Document() const {
    const AcquisitionsSession* s = Session();
    return s != nullptr ? s->SerialDocument() : 0;
}
long CheckInList::CurrentItem() const {
    const AcquisitionsSession* s = Session();
    return s != nullptr ? s->ItemKey() : 0;
}

void CheckInList::AddToResizer() {
    for (int id : {kArrive, kUnarrive, kClaim, kDelete, kAdd, kDuplicate, kRefresh})
        Resizer().AddControl(Child(id), 6, id);
    for (int id : {kTabs, kSortList, kExpectedList}) Resizer().AddControl(Child(id), 15, id);
    Resizer().AddControl(Child(kSortLabel), 11, kSortLabel);
    Resizer().AddControl(Child(kSortCombo), 10, kSortCombo);
}

void CheckInList::OnInitialUpdate() {
    // Read before the base class runs, so that the setup below is done on the first call only.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (int id : {kSortList, kSortLabel, kSortCombo}) SetControlScreen(id, 0);
    SetControlScreen(kExpectedList, 1);
    // The lists get their requests before a tab is selected, because a page switch leads to
    // OnPageSelected, which loads and fills the list at once.
    List(0).SetOwnerData(requests_[0].get());
    List(1).SetOwnerData(requests_[1].get());
    page_ = FirstScreen() == 0 ? 0 : 1;
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(page_);
    else
        ShowScreen(page_);
}

// Loads the first page of the current list around the given item and returns 0 on success. It does
// not fill the list box on success; callers follow with ShowList. The sort type goes only with
// page 0, as the expected list takes none.
int CheckInList::LoadList(long itemSequence) {
    const AcquisitionsSession* s = Session();
    const std::string filter = s != nullptr ? s->CheckInFilter() : std::string();
    bool fits;
    if (page_ == 0)
        fits = Request(0).SetInput(Library(), sortType_, filter, Document(), itemSequence);
    else
        fits = Request(1).SetExpectedInput(Library(), filter, Document(), itemSequence);
    const int status = search::LoadFirstPage(*this, Request(page_), fits);
    if (status != 0) {
        // The title, library, filter or sort may have changed already: issues of before
        // would be checked in, claimed or deleted as if they were of the list asked for.
        CurrentList().ResetEmptyLines(0, true);
        // Emptying the list leaves no selection, so this call also clears key_, the buttons and
        // the form.
        OnIssueListSelChange();
    }
    return status;
}

// Call this only after LoadList returned 0. The selected line is fetched before the selection is
// handled: OnIssueListSelChange gives up on a placeholder, and the form would then show no issue.
void CheckInList::ShowList() {
    C0308Request& request = Request(page_);
    search::ShowLoadedList(CurrentList(), request, search::ListFill::kPlaceholders, request.SelectedPosition());
    DrawSelectedLine();
    OnIssueListSelChange();
}

// Acts on a single selected line only. Several selected placeholders wait until SelectedKeys needs
// their keys.
void CheckInList::DrawSelectedLine() {
    // The list shows the line it selects, and showing a placeholder fetches its page.
    AListBox& list = CurrentList();
    const std::vector<int> selected = list.GetSelItems();
    if (selected.size() == 1 && search::IsPlaceholderSelected(list, selected.front()))
        search::LoadPlaceholderPages(this, list, selected);
}

void CheckInList::ClearLists() {
    List(0).ResetEmptyLines(0, true);
    List(1).ResetEmptyLines(0, true);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        combo->ResetContent();
    // Forgetting the library makes the next RefreshForm set the combo's source again, which it
    // needs because its content has just been emptied.
    comboLibrary_.clear();
    key_ = {};
    SetFormEnabled(0);
    if (form_ != nullptr)
        form_->ClearForm();
}

// Brings the view in line with the session's present library and document. The combo's source is
// set again only when the library differs from the one it was last filled for.
void CheckInList::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = Library();
    if (library.empty() || Document() == 0) {
        ClearLists();
        return;
    }
    auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo));
    if (combo != nullptr && library != comboLibrary_) {
        combo->SetListSource(nullptr, library.c_str());
        comboLibrary_ = library;
    }
    if (combo != nullptr)
        combo->SelectCode(sortType_);
    if (LoadList(CurrentItem()) != 0)
        return;
    // pageLoads_ counts successful page selections up to 2. After the first one it is 1 and the
    // list is already on screen, so the refresh that follows loads the data, sets 2 and skips
    // ShowList. Later refreshes find 2 and show the list; one that comes before a page selection
    // finds 0 and shows it too.
    if (pageLoads_ == 1)
        pageLoads_ = 2;
    else
        ShowList();
    log_.clear();
}

void CheckInList::OnPageSelected(int page) {
    if (Library().empty() || Document() == 0) {
        ClearLists();
        return;
    }
    if (page < 0 || page > 1)
        return;
    // page_ must change before LoadList, which picks the request, its input and the list box by
    // it.
    page_ = page;
    if (LoadList(CurrentItem()) != 0)
        return;
    pageLoads_ = std::min(pageLoads_ + 1, 2);
    ShowList();
}

// Makes key_ match the selection. Exactly one line with a readable key gives an issue to the
// session, buttons and form; no selection, several lines or a line without a key leave key_ empty
// and the form cleared.
void CheckInList::OnIssueListSelChange() {
    AListBox& list = CurrentList();
    const std::vector<int> selected = list.GetSelItems();
    if (selected.size() == 1) {
        const int index = selected.front();
        // A line not drawn yet has no key to show.
        if (search::IsPlaceholderSelected(list, index)) {
            key_ = {};
            return;
        }
        const IssueKey key = ParseIssueKey(search::LineKeyText(list, index));
        if (key.document == 0) {
            key_ = {};
            UpdateButtons();
            if (form_ != nullptr)
                form_->ClearForm();
            return;
        }
        key_ = key;
        // The session is told of the issue because reloads take their item from CurrentItem, which
        // asks the session and not key_.
        if (auto* s = GetAcquisitionsSession())
            s->SetSerialItem(key.document, key.item);
        UpdateButtons();
        if (page_ == 0)
            list.Invalidate();
        if (form_ != nullptr)
            form_->ShowIssue(key_);
        return;
    }
    key_ = {};
    UpdateButtons();
    if (form_ != nullptr)
        form_->ClearForm();
}

// Enables the buttons by how many lines are selected. With one line it trusts key_, so key_ must
// be set first; with several it reads each line's own key.
void CheckInList::UpdateButtons() {
    const bool serial = Document() != 0;
    EnableChild(*this, kAdd, serial);
    EnableChild(*this, kRefresh, serial);
    AListBox& list = CurrentList();
    const std::vector<int> selected = list.GetSelItems();
    const bool claims = static_cast<bool>(SerialDialogs().claims);
    if (list.LineCount() == 0 || selected.empty()) {
        for (int id : {kArrive, kUnarrive, kClaim, kDelete, kDuplicate}) EnableChild(*this, id, false);
        return;
    }
    if (selected.size() == 1) {
        EnableChild(*this, kArrive, !key_.arrived);
        EnableChild(*this, kUnarrive, key_.arrived);
        // Claiming needs both a single issue and a dialog to run it.
        EnableChild(*this, kClaim, claims);
        EnableChild(*this, kDelete, true);
        EnableChild(*this, kDuplicate, true);
        return;
    }
    // Lines not fetched yet may be either: both stay offered until their keys are read.
    bool anyOpen = false, anyArrived = false;
    // With one arrived and two open issues selected, both flags end up true and both buttons are
    // offered; the actions later pass over the lines that do not apply. Three arrived ones offer
    // only the undoing.
    for (int index : selected) {
        if (search::IsPlaceholderSelected(list, index)) {
            anyOpen = anyArrived = true;
            continue;
        }
        const IssueKey key = ParseIssueKey(search::LineKeyText(list, index));
        (key.arrived ? anyArrived : anyOpen) = true;
    }
    EnableChild(*this, kAdd, false);
    EnableChild(*this, kArrive, anyOpen);
    EnableChild(*this, kUnarrive, anyArrived);
    EnableChild(*this, kDelete, true);
    EnableChild(*this, kClaim, false);
    EnableChild(*this, kDuplicate, false);
}

void CheckInList::OnSortTypeChange() {
    if (Library().empty() || Document() == 0)
        return;
    // The code is cut to the same width that the constructor uses when it reads the saved sort
    // type.
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        sortType_ = search::CutWhole(combo->SelectedCode(), kSortTypeWidth);
    if (LoadList(CurrentItem()) == 0)
        ShowList();
}

// Collects the selected lines and their keys, fetching unread pages first. False means a page
// could not be fetched and the action must not go on. True may still come with both vectors empty,
// when nothing was selected or no line had a key.
bool CheckInList::SelectedKeys(std::vector<int>& lines, std::vector<IssueKey>& keys) {
    AListBox& list = CurrentList();
    lines = list.GetSelItems();
    keys.clear();
    if (!search::LoadPlaceholderPages(this, list, lines))
        return false;
    std::vector<int> kept;
    for (int index : lines) {
        const IssueKey key = ParseIssueKey(search::LineKeyText(list, index));
        if (key.document == 0 || key.item == 0) {
            // Lines count from 0 in the list but from 1 for staff, hence the added 1.
            ShowMessage(this, "CheckInLineWithoutKey", "d", {index + 1});
            continue;
        }
        kept.push_back(index);
        keys.push_back(key);
    }
    lines = kept;
    return true;
}

// On a failed load LoadList has already emptied the list, so nothing is shown and the focus stays
// where it is.
void CheckInList::Reload(long itemSequence, bool focus) {
    if (LoadList(itemSequence) != 0)
        return;
    ShowList();
    if (focus)
        CurrentList().SetFocus();
}

// The server's flag decides the way: either the lines become a run handled one by one in the form,
// or they are arrived directly. Nothing starts while road_ is still busy with an earlier change.
void CheckInList::OnArrive() {
    if (!ControlUsable(*this, kArrive) || road_.Running())
        return;
    const std::string library = Library();
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    auto& arrival = C0309Request::Instance();
    arrival.CheckFlag(result, library);
    if (result.status != 0) {
        EndServerWait();
        ShowRequestError(this, result, true);
        return;
    }
    ShowServerMessage(this, result);
    std::vector<int> lines;
    std::vector<IssueKey> keys;
    if (!SelectedKeys(lines, keys))
        return;
    if (arrival.ModeThroughForm()) {
        runPosition_ = -1;
        // A run holds line indexes, not keys, and has at most kMaxRun of them; selected lines
        // beyond that are not part of it.
        run_ = lines;
        if (run_.size() > kMaxRun)
            run_.resize(kMaxRun);
        runPosition_ = 0;
        // 2 means the run is already over, as it is when no line was left to handle, and the log
        // is shown at once.
        if (NextRunIssue() == 2)
            ShowActivityLog();
        return;
    }
    ArriveSelected(lines);
}

// Arrives the open issues among the lines one after the other, printing as it goes, and reloads
// the list only at the end. The indexes therefore stay valid throughout the loop.
void CheckInList::ArriveSelected(const std::vector<int>& lines) {
    const std::string library = Library();
    std::vector<std::string> runLog;
    const requests::PrintoutParams printout = LoadPrintout("ItemArrival");
    auto& arrival = C0309Request::Instance();
    AListBox& list = CurrentList();
    bool first = true;
    for (int index : lines) {
        const IssueKey key = ParseIssueKey(search::LineKeyText(list, index));
        if (key.arrived)
            continue;
        HideBubbleMessage();
        // Status and reply are copied out of the callback because the outcome alone does not tell
        // a warning from a failure.
        int status = 0;
        RequestResult reply;
        const auto outcome = road_.Run(
            this,
            [&](RequestResult& r) {
                // The last argument is true only for the first issue really sent. For lines that
                // are arrived, open, open, the second line gets true and the third false.
                arrival.Auto(r, library, key.document, key.item, printout, first);
                status = r.status;
                reply = r;
            },
            {});
        first = false;
        if (outcome == ChangingRequestRoad::Outcome::kIgnored)
            return;
        // A warning (99) has arrived the issue: its lines and printout are kept. Any
        // other failure ends the run where it is: no log, the list left as it was,
        // unless the server may have arrived the issue after all (then it is read again).
        if (status != 0 && status != 99) {
            if (outcome == ChangingRequestRoad::Outcome::kUnknown)
                Reload(CurrentItem(), false);
            return;
        }
        ShowServerMessage(this, reply);
        AppendLines(runLog, arrival.Lines());
        // Printed before labels are asked for: the label request goes through the same object, and
        // its file name is then read from the same PrintFileName.
        PrintFile(library, arrival.PrintFileName());
        if (autoLabel_) {
            const requests::PrintoutParams labels = LoadPrintout("ItemLabel");
            HideBubbleMessage();
            RequestResult out;
            BeginServerWait();
            arrival.Labels(out, library, key.document, key.item, labels);
            ShowServerMessage(this, out);
            EndServerWait();
            // Labels that fail only bring up their message; the issue is arrived by then and the
            // loop goes on.
            if (out.status == 0)
                PrintFile(library, arrival.PrintFileName());
        }
    }
    const AcquisitionsSession* s = Session();
    ShowSerialActivityLog(this, s != nullptr && s->LogArrivals(), runLog);
    if (LoadList(CurrentItem()) != 0)
        return;
    // The RFID step is for a single selected line; with several it is left out.
    if (lines.size() == 1) {
        const IssueKey key = ParseIssueKey(search::LineKeyText(list, lines.front()));
        rfid_->Execute(library, key.document, key.item, 3, this);
    }
    ShowList();
}

// Position -1 together with an empty run_ is the idle state, and NextRunIssue treats either as the
// end.
void CheckInList::EndRun() {
    runPosition_ = -1;
    run_.clear();
}

// Hands the issue at runPosition_ to the form. Returns 1 when the form took it, 2 when the run was
// over and the list has been loaded again, and 0 otherwise.
int CheckInList::NextRunIssue() {
    auto activate = [this] {
        SetFormEnabled(1);
        if (HostedMode() == 0)
            if (AMDIMainFrame* frame = GetMainFrame())
                frame->ActivateViewPane(true, 0);
    };
    if (run_.empty() || runPosition_ < 0 || runPosition_ >= static_cast<int>(run_.size())) {
        EndRun();
        activate();
        if (LoadList(0) == 0) {
            ShowList();
            CurrentList().SetFocus();
        }
        return 2;
    }
    LoadPrintout("ItemArrival");
    // The key is read when the issue's turn comes, so an issue shown as arrived by then is passed
    // over.
    const IssueKey key = ParseIssueKey(search::LineKeyText(CurrentList(), run_[runPosition_]));
    if (key.arrived || key.document == 0) {
        // Passed over; the caller is told nothing was handed over even when that ended
        // the run, so it shows no log for it.
        ContinueRun({}, {}, true);
        return 0;
    }
    if (form_ == nullptr)
        return 0;
    // An issue the form cannot load (its error shown) keeps the run where it is, with
    // the list enabled: staff choose what comes next.
    if (!form_->StartArrival(key))
        return 0;
    // The list is locked while the form works on the issue; ContinueRun, ReturnFromForm and the
    // end of the run unlock it.
    SetFormEnabled(0);
    return 1;
}

// Takes up to two log lines for the issue just handled, empty ones being ignored. With next it
// moves on and returns what NextRunIssue returns; without it the run ends here, the log is shown,
// and the result is 1, or 0 if the list could not be loaded.
int CheckInList::ContinueRun(const std::string& line1, const std::string& line2, bool next) {
    if (!line1.empty())
        log_.push_back(line1);
    if (!line2.empty())
        log_.push_back(line2);
    if (next) {
        ++runPosition_;
        return NextRunIssue();
    }
    // The run is closed before the log dialog opens, so no position is left pointing into it.
    EndRun();
    ShowActivityLog();
    SetFormEnabled(1);
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
    if (LoadList(CurrentItem()) != 0)
        return 0;
    ShowList();
    CurrentList().SetFocus();
    return 1;
}

void CheckInList::ShowActivityLog() {
    const AcquisitionsSession* s = Session();
    ShowSerialActivityLog(this, s != nullptr && s->LogArrivals(), log_);
}

// Unlocks the list after work in the form. An item of -1 means no reload: the list is kept and its
// selected issue is shown in the form again. Other values load the list around that item.
void CheckInList::ReturnFromForm(long itemSequence) {
    SetFormEnabled(1);
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
    if (itemSequence == -1) {
        CurrentList().SetFocus();
        OnIssueListSelChange();
        return;
    }
    if (LoadList(itemSequence) == 0)
        ShowList();
}

// Undoes arrival for the arrived issues of the selection and passes over the open ones. The
// server's lines gather in log_ and are shown once, after the last issue.
void CheckInList::OnUnarrive() {
    if (!ControlUsable(*this, kUnarrive) || road_.Running())
        return;
    std::vector<int> lines;
    std::vector<IssueKey> keys;
    if (!SelectedKeys(lines, keys))
        return;
    const std::string library = Library();
    auto& arrival = C0309Request::Instance();
    bool first = true;
    for (const IssueKey& key : keys) {
        if (!key.arrived)
            continue;
        HideBubbleMessage();
        RequestResult reply;
        const auto outcome = road_.Run(
            this,
            [&](RequestResult& r) {
                arrival.Unarrive(r, library, key.document, key.item, first);
                reply = r;
            },
            {});
        first = false;
        if (outcome == ChangingRequestRoad::Outcome::kIgnored)
            return;
        // A failure ends it at once, without the log; the list is read again only when
        // the server may have undone the arrival after all.
        if (outcome == ChangingRequestRoad::Outcome::kUnknown)
            Reload(CurrentItem(), true);
        if (outcome != ChangingRequestRoad::Outcome::kDone)
            return;
        ShowServerMessage(this, reply);
        AppendLines(log_, arrival.Lines());
    }
    ShowActivityLog();
    Reload(CurrentItem(), true);
}

void CheckInList::OnClaim() {
    if (!ControlUsable(*this, kClaim) || !SerialDialogs().claims)
        return;
    SerialDialogs().claims(this, Library(), Document(), CurrentItem());
    // The list is read again whatever the dialog did, since its result is not looked at.
    Reload(CurrentItem(), true);
}

// Deletes the selected issues one by one after a confirmation and a first permission check without
// an issue. Each issue is then checked, tried, and, if the server reports it blocked, either
// passed over or deleted again with confirmation.
void CheckInList::OnDelete() {
    if (!ControlUsable(*this, kDelete) || road_.Running())
        return;
    // Answer 2 is taken as a refusal, before any request is sent.
    if (ShowMessage(this, "DeleteItemConfirm", "") == 2)
        return;
    // These live for the whole deletion, not for one issue, so an "override all" answer carries
    // over to the issues that follow.
    bool overrideHolds = false, overridePhotos = false, overrideShortTerm = false;
    const std::string library = Library();
    auto& items = requests::C0138Request::Instance();
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    items.ChkPrm(result, library, 0, 0);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    std::vector<int> lines;
    std::vector<IssueKey> keys;
    if (!SelectedKeys(lines, keys))
        return;
    const int firstSelected = lines.empty() ? 0 : lines.front();
    const bool several = keys.size() > 1;
    // Asks permission for one issue and shows the error itself. It runs once before the plain
    // deletion and again, with confirmed set, before the forced one; a refusal skips that issue
    // only.
    auto check = [&](const IssueKey& key, bool confirmed) {
        RequestResult out;
        BeginServerWait();
        items.ChkPrm1(out, library, key.document, key.item, confirmed);
        EndServerWait();
        if (out.status != 0)
            ShowRequestError(this, out, true);
        return out.status == 0;
    };
    bool stop = false;
    for (const IssueKey& key : keys) {
        if (!check(key, false))
            continue;
        const auto outcome = road_.Run(
            this, [&](RequestResult& r) { items.Delete(r, library, key.document, key.item); }, {});
        // The server may have deleted it: stop and show what it holds now.
        if (outcome == ChangingRequestRoad::Outcome::kUnknown)
            break;
        if (outcome != ChangingRequestRoad::Outcome::kDone || !items.Blocked())
            continue;
        // Loans, claims and a full slot cannot be overridden: staff get a message and the issue
        // stays. The conditions further down can be.
        if (items.HasLoans()) {
            ShowMessage(this, "DeleteHasLoans", "");
            continue;
        }
        if (items.HasClaims()) {
            ShowMessage(this, "DeleteHasClaims", "");
            continue;
        }
        if (items.HasFullSlot()) {
            ShowMessage(this, "DeleteHasFullSlot", "");
            continue;
        }
        struct Condition {
            bool present;
            bool* overridden;
            const char* key;
        };
        // The table is built anew for each issue, but its pointers lead to the flags outside the
        // loop. If staff override holds for all at the first of three issues, the other two raise
        // no question about holds, while photocopy requests still do.
        const Condition conditions[] = {{items.HasHolds(), &overrideHolds, "DeleteHasHolds"},
                                        {items.HasPhotocopyRequests(), &overridePhotos, "DeleteHasPhotos"},
                                        {items.HasShortTermRequests(), &overrideShortTerm, "DeleteHasShortTerm"}};
        bool skip = false;
        for (const Condition& c : conditions) {
            if (!c.present || *c.overridden)
                continue;
            std::string text;
            FormatMessageText(this, text, c.key, "");
            // An answer other than skip, override all or stop overrides this condition for this
            // issue only, and the next condition is then asked about.
            const int answer = RunDeleteErrorDlg(this, text, several ? 1 : 0);
            if (answer == kDeleteAnswerSkip) {
                skip = true;
                break;
            }
            if (answer == kDeleteAnswerOverrideAll)
                *c.overridden = true;
            if (answer == kDeleteAnswerStop) {
                stop = true;
                break;
            }
        }
        // Cancel ends it at once, the list left as it is.
        if (stop)
            return;
        if (skip || !check(key, true))
            continue;
        const auto confirmed = road_.Run(
            this, [&](RequestResult& r) { items.DeleteConfirmed(r, library, key.document, key.item); }, {});
        if (confirmed == ChangingRequestRoad::Outcome::kUnknown)
            break;
        if (confirmed != ChangingRequestRoad::Outcome::kDone)
            return;
    }
    if (LoadList(0) != 0)
        return;
    AListBox& list = CurrentList();
    list.ResetEmptyLines(static_cast<int>(std::min<long>(Request(page_).Total(), AListBox::kMaxLines)), false);
    if (!Request(page_).PageHeader().empty())
        list.SetHeaderFormat(Request(page_).PageHeader());
    const int select = firstSelected > 0 ? firstSelected - 1 : 0;
    list.SetSel(-1, false);
    if (select < list.LineCount())
        list.SetSel(select, true);
    // As in ShowList, the line is fetched before its key is read.
    DrawSelectedLine();
    OnIssueListSelChange();
}

void CheckInList::OnAdd() {
    if (!ControlUsable(*this, kAdd) || form_ == nullptr)
        return;
    IssueKey key;
    // A new issue has no item yet; the document alone tells the form which serial it belongs to.
    key.document = Document();
    if (form_->StartNew(key))
        SetFormEnabled(0);
}

void CheckInList::OnDuplicate() {
    if (!ControlUsable(*this, kDuplicate) || form_ == nullptr)
        return;
    // key_ is enough here, because the button is offered only for a single selected line. The list
    // is locked only if the form accepts the issue.
    if (form_->StartDuplicate(key_))
        SetFormEnabled(0);
}

void CheckInList::OnRefresh() {
    if (!ControlUsable(*this, kRefresh))
        return;
    if (LoadList(CurrentItem()) != 0)
        return;
    ShowList();
    // Log lines still waiting are dropped, but only after a successful reload; a failed one leaves
    // them in place.
    log_.clear();
}

bool CheckInList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kSortList || id == kExpectedList) && code == win::notify::ListSelChange) {
        // A change in the list of the other page is taken as handled but not acted on, since the
        // handler reads the current list. With page_ 0, a change in the expected list compares
        // false with true and is ignored.
        if ((id == kSortList) == (page_ == 0))
            OnIssueListSelChange();
        return true;
    }
    if (id == kSortCombo && code == win::notify::ComboSelChange) {
        OnSortTypeChange();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kArrive: OnArrive(); return true;
        case kUnarrive: OnUnarrive(); return true;
        case kClaim: OnClaim(); return true;
        case kDelete: OnDelete(); return true;
        case kAdd: OnAdd(); return true;
        case kDuplicate: OnDuplicate(); return true;
        case kRefresh: OnRefresh(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

}  // namespace vorla::murek
