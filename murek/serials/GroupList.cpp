/*
 * Fills the six group lists and runs the commands on their selected lines. Each page has its own
 * list and request object; LoadList fetches, ShowList displays, and OnGroupSelChange passes the
 * selected group on to the buttons and the form below. Arrive, un-arrive and delete collect parsed
 * lines through SelectedLines, change the server's data and then reload the list. Merge, add and
 * duplicate hand over to the form and disable this view, which ReturnFromForm or
 * DeleteMergedGroups enables again. The shared line_ names the group that the next reload asks
 * for.
 */
#include <algorithm>

#include "acquisitions/requests/SerialListPageRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/GroupCheckInRequests.h"
#include "murek/requests/IssueArrivalRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/GroupCheckIn.h"
#include "murek/serials/SerialForms.h"
#include "platform/win/Controls.h"
#include "print/PrintManager.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

// The length is tested first because ParseGroupLine gets a bare character pointer and cannot see
// where the line ends. Text beyond the key length is dropped, and the copy in head makes the rest
// null-terminated. Callers recognise an empty group by number0 being 0.
GroupLine ParseGroup(std::string_view line) {
    GroupLine out;
    if (line.size() < static_cast<std::size_t>(C0302Request::kLineKeyLength))
        return out;
    const std::string head(line.substr(0, static_cast<std::size_t>(C0302Request::kLineKeyLength)));
    ParseGroupLine(out, head.c_str());
    return out;
}

namespace {

// The reply's lines at the end of the activity log.
void AppendLines(std::vector<std::string>& log, const requests::KeptList& lines) {
    for (std::size_t i = 0; i < lines.Lines(); ++i) log.emplace_back(lines.Line(i));
}

// Without a print manager the parameters are default ones, so a command can still run.
requests::PrintoutParams LoadPrintout(std::string_view name) {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return {};
    manager->LoadPrintoutParams(name);
    return manager->RequestParams();
}

// An empty file name means there is nothing to print and is passed over without a message.
void PrintFile(const std::string& library, const std::string& file) {
    if (file.empty())
        return;
    if (PrintManager* manager = GetPrintManager())
        manager->PrintServerFile(library, file, 1);
}

bool LogArrivals() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr && s->LogArrivals();
}
bool LogDeletions() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr && s->LogDeletions();
}

}  // namespace

GroupList::GroupList() : ABaseFormView("GroupList", (RegisterSerialTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 6);
    for (int i = 0; i < 6; ++i) {
        AddListBox(kLists[i], i != 5, true);
        requests_[static_cast<std::size_t>(i)] = std::make_unique<C0302Request>();
    }
    AddExpandCombo(kSortCombo, "", "SERIAL-GRP-SORT-TYPE", "", 1, 0);
    AddStatic(kSortLabel);
    for (int id : {kArrive, kUnarrive, kMerge, kDelete, kAdd, kDuplicate}) AddButton(id);
    sortType_ = search::ReadListSortType("GroupList", "GroupSortType", "SERIAL", kSortTypeWidth);
    std::string label;
    ReadProgramSetting("GroupList", "ArrivePrintLabel", "N", label, 2, 1, 1);
    // Read once for the life of the view, so a changed setting takes effect when the view is next
    // created. Any value but "Y" leaves the labels off.
    printLabels_ = label == "Y";
}

// The lists draw their rows from the objects in requests_, which are destroyed before the base
// class part of the view. They are detached here so that no list is left pointing at a deleted
// request.
GroupList::~GroupList() {
    for (int id : kLists)
        if (auto* list = dynamic_cast<AListBox*>(Child(id)))
            list->SetOwnerData(nullptr);
    search::WriteListSortType("GroupList", "GroupSortType", sortType_);
}

const win::MessageMap& GroupList::ClassMessageMap() {
    // The base class map is chained in, so messages not listed here are still looked up there.
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(win::msg::ScreenSwitched, &GroupList::OnTabSelected)}};
    return map;
}

win::LResult GroupList::OnTabSelected(win::WParam page, win::LParam) {
    OnPageSelected(static_cast<int>(page));
    return 0;
}

// Out-of-range pages are clamped: -1 gives the first list and 9 the last. The result is a
// reference, so this may be called only once the constructor has added the lists.
AListBox& GroupList::List(int page) {
    return static_cast<AListBox&>(*GetControl(kLists[std::clamp(page, 0, 5)], BDLG_ALISTBOX));
}

std::string GroupList::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}
// A document number of 0 stands for no serial; callers test for it before they load anything.
long GroupList::Document() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->SerialDocument() : 0;
}

void GroupList::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    for (int id : kLists) Resizer().AddControl(Child(id), 15, id);
    Resizer().AddControl(Child(kSortCombo), 10, kSortCombo);
    Resizer().AddControl(Child(kSortLabel), 11, kSortLabel);
    for (int id : {kArrive, kUnarrive, kMerge, kDelete, kAdd, kDuplicate}) Resizer().AddControl(Child(id), 6, id);
}

void GroupList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // One request for each page lets a page keep its own loaded lines while another is shown.
    for (int i = 0; i < 6; ++i) {
        SetControlScreen(kLists[i], i);
        List(i).SetOwnerData(requests_[static_cast<std::size_t>(i)].get());
    }
    // The page and its group type are set before the tab is selected, so a page switch raised by
    // SelectTab finds the two in agreement.
    page_ = std::clamp(FirstScreen(), 0, 5);
    groupType_ = kGroupTypes[page_];
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(page_);
    else
        ShowScreen(page_);
}

// Returns 0 when the first page was loaded, and only then may ShowList run. Any other status has
// already emptied the list.
int GroupList::LoadList(long groupSequence) {
    C0302Request& request = *requests_[static_cast<std::size_t>(page_)];
    const bool fits = request.SetInput(Library(), sortType_, groupType_, Document(), groupSequence);
    const int status = search::LoadFirstPage(*this, request, fits);
    if (status != 0) {
        // The title, library, sort or page may have changed already: groups of before
        // would be checked in, merged or deleted as if they were of the list asked for.
        CurrentList().ResetEmptyLines(0, true);
        // Called directly so that line_, the buttons and the form follow the emptied list without
        // waiting for a notification.
        OnGroupSelChange();
    }
    return status;
}

// Rows not fetched yet are put in as placeholders, which is why the commands load the selected
// rows before they read a key. The selection is set from the request's own position, and the
// buttons and form are then brought in line with it.
void GroupList::ShowList() {
    C0302Request& request = *requests_[static_cast<std::size_t>(page_)];
    search::ShowLoadedList(CurrentList(), request, search::ListFill::kPlaceholders, request.SelectedPosition());
    OnGroupSelChange();
}

void GroupList::Reload(long groupSequence) {
    if (LoadList(groupSequence) == 0)
        ShowList();
}

void GroupList::ClearLists() {
    for (int i = 0; i < 6; ++i) List(i).ResetEmptyLines(0, true);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        combo->ResetContent();
    // Forgotten together with the combo's content. If the same library came back while this still
    // named it, RefreshForm would skip SetListSource and the combo would stay empty.
    comboLibrary_.clear();
    line_ = {};
    SetFormEnabled(0);
    if (form_ != nullptr)
        form_->ClearForm();
}

void GroupList::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = Library();
    if (library.empty() || Document() == 0) {
        ClearLists();
        return;
    }
    auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo));
    // The sort types are set up again only for another library; the selected code is restored on
    // every refresh that gets this far.
    if (combo != nullptr && library != comboLibrary_) {
        combo->SetListSource(nullptr, library.c_str());
        comboLibrary_ = library;
    }
    if (combo != nullptr)
        combo->SelectCode(sortType_);
    const AcquisitionsSession* s = GetAcquisitionsSession();
    Reload(s != nullptr ? s->ItemKey() : 0);
}

void GroupList::OnPageSelected(int page) {
    // The page is noted even when no serial is present, so a later refresh loads the tab the user
    // is looking at.
    if (page >= 0 && page <= 5)
        page_ = page;
    if (Library().empty() || Document() == 0) {
        ClearLists();
        return;
    }
    if (page < 0 || page > 5)
        return;
    groupType_ = kGroupTypes[page];
    // At this point line_ still holds the group selected on the page just left, so the new page is
    // asked for that same group.
    Reload(line_.number9);
}

// Only a single selected line becomes the current group. With none or several selected line_ is
// emptied, which clears the form while the buttons are still set from the whole selection.
void GroupList::OnGroupSelChange() {
    AListBox& list = CurrentList();
    const std::vector<int> selected = list.GetSelItems();
    if (selected.size() == 1) {
        const int index = selected.front();
        // A placeholder has no key text to parse, so its page is fetched first; if that fails,
        // line_ is left empty.
        if (search::IsPlaceholderSelected(list, index) && !search::LoadPlaceholderPages(this, list, {index})) {
            line_ = {};
            return;
        }
        line_ = ParseGroup(search::LineKeyText(list, index));
    } else {
        line_ = {};
    }
    UpdateButtons();
    if (form_ != nullptr) {
        if (line_.number0 != 0)
            form_->ShowGroup(line_);
        else
            form_->ClearForm();
    }
}

// Works from the expected count in number35 and the arrived count in number44. It relies on line_
// for a single selection, so OnGroupSelChange must set that first.
void GroupList::UpdateButtons() {
    AListBox& list = CurrentList();
    const std::vector<int> selected = list.GetSelItems();
    EnableChild(*this, kAdd, true);
    if (list.LineCount() == 0 || selected.empty()) {
        for (int id : {kDuplicate, kDelete, kArrive, kUnarrive, kMerge}) EnableChild(*this, id, false);
        return;
    }
    // The vendor pages arrive through the vendor's dialog, once it is registered.
    const bool arrivals = !VendorPage() || static_cast<bool>(SerialDialogs().vendorArrival);
    if (selected.size() == 1) {
        EnableChild(*this, kDuplicate, true);
        EnableChild(*this, kDelete, true);
        EnableChild(*this, kMerge, false);
        // With 12 expected and 5 arrived both arrive and un-arrive are offered; with 12 and 12
        // only un-arrive, and with 12 and 0 only arrive.
        EnableChild(*this, kArrive, arrivals && line_.number35 != line_.number44);
        EnableChild(*this, kUnarrive, line_.number44 != 0);
        return;
    }
    bool open = false, arrived = false;
    for (int index : selected) {
        if (search::IsPlaceholderSelected(list, index)) {
            // The counts of a placeholder are not known, so it counts as both open and arrived.
            // Arrive and un-arrive stay possible, since the commands load the row before acting,
            // but merge is ruled out.
            open = arrived = true;
            continue;
        }
        const GroupLine g = ParseGroup(search::LineKeyText(list, index));
        open = open || g.number35 > g.number44;
        arrived = arrived || g.number44 > 0;
    }
    EnableChild(*this, kDuplicate, false);
    EnableChild(*this, kDelete, true);
    EnableChild(*this, kArrive, arrivals && open);
    EnableChild(*this, kUnarrive, arrived);
    // Merge needs a selection without a single arrival: 10 expected with 0 arrived and 8 with 0
    // may be merged, but 8 with 3 in place of the second may not.
    EnableChild(*this, kMerge, open && !arrived);
}

void GroupList::OnSortTypeChange() {
    if (Library().empty() || Document() == 0)
        return;
    // The new type is kept in the member, which all six pages share, and is written to the
    // settings when the view is destroyed.
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        sortType_ = search::CutWhole(combo->SelectedCode(), kSortTypeWidth);
    Reload(line_.number9);
}

// False means the selected rows could not all be loaded and the command must not go on. True can
// still come with an empty vector, since rows without a key are reported and left out.
bool GroupList::SelectedLines(std::vector<GroupLine>& lines) {
    AListBox& list = CurrentList();
    const std::vector<int> selected = list.GetSelItems();
    lines.clear();
    if (!search::LoadPlaceholderPages(this, list, selected))
        return false;
    for (int index : selected) {
        const GroupLine g = ParseGroup(search::LineKeyText(list, index));
        if (g.number0 == 0) {
            ShowMessage(this, "CheckInLineWithoutKey", "d", {index + 1});
            continue;
        }
        lines.push_back(g);
    }
    return true;
}

void GroupList::OnArrive() {
    // A second press while a changing request is still running is ignored, as both would use the
    // same road_.
    if (!ControlUsable(*this, kArrive) || road_.Running())
        return;
    const std::string library = Library();
    // Held by value before the loop, because printLabels loads another printout through the same
    // print manager.
    const requests::PrintoutParams printout = LoadPrintout("ItemArrival");
    std::vector<GroupLine> lines;
    if (!SelectedLines(lines))
        return;
    auto& arrival = C0309Request::Instance();
    RequestResult result;
    arrival.CheckFlag(result, library);
    if (result.status != 0) {
        // Said, not swallowed: nothing has been arrived.
        ShowRequestError(this, result, true);
        return;
    }
    auto& keys = C0306Request::Instance();
    std::vector<std::string> log;
    long firstGroup = -1;
    long lastCount = 0, lastFirstItem = 0;
    GroupLine last;
    bool stopped = false;
    // True only for the first issue sent in the whole command, not for the first of each group.
    bool first = true;
    std::vector<long> run;
    // The labels of one arrived group: its first issue and how many.
    auto printLabels = [&](const GroupLine& g, long firstItem, long count) {
        const requests::PrintoutParams labels = LoadPrintout("ItemLabel");
        RequestResult out;
        BeginServerWait();
        // The label count never exceeds the number of keys the shared request reports.
        keys.Labels(out, library, g.text15, g.number0, firstItem, labels, std::min<long>(count, keys.KeyCount()));
        EndServerWait();
        ShowServerMessage(this, out);
        if (out.status != 0)
            ShowRequestError(this, out, true);
        else
            PrintFile(library, keys.LabelFileName());
    };
    for (const GroupLine& g : lines) {
        if (g.number35 == g.number44)
            continue;
        // The first group with something open is remembered, and the final reload goes back to it.
        if (firstGroup < 0)
            firstGroup = g.number9;
        RequestResult out;
        BeginServerWait();
        keys.Keys(out, library, g.text15, g.number0, g.number9, "U");
        EndServerWait();
        // A group whose issues cannot be read ends the command here: what arrived
        // before has had its log shown already.
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return;
        }
        // The reported count is held within the keys really received: 40 reported with 25 in the
        // list gives 25, and a negative count gives 0. The copy below depends on this to stay
        // inside the list.
        long held = std::clamp<long>(keys.KeyCount(), 0, static_cast<long>(keys.KeyList().size()));
        if (VendorPage() && !arrival.ModeThroughForm()) {
            // The vendor's dialog says how many of the issues arrive; anything but a
            // confirmation ends the whole command here. Through the issue form each
            // issue is confirmed there instead.
            int count = static_cast<int>(held);
            const std::string vendor = search::KeyText(g.text63, 0, 20);
            // Page 3 lists by vendor and sub-library, so the dialog is given that one sub-library;
            // the other vendor pages pass "ALL".
            const std::string subLibrary = page_ == 3 ? search::KeyText(g.text58, 0, 5) : std::string("ALL");
            const auto& dialog = SerialDialogs().vendorArrival;
            if (!dialog || dialog(this, library, vendor, subLibrary, count) != 1)
                return;
            // The dialog can lower the number but not raise it: with 12 held, an answer of 4 takes
            // the first four keys and an answer of 15 still takes 12.
            held = std::clamp<long>(count, 0, held);
        }
        // Copied because the key list belongs to the shared request object, which the label
        // printing and the next group use again.
        const std::vector<long> items(keys.KeyList().begin(), keys.KeyList().begin() + held);
        last = g;
        lastCount = g.number35 - g.number44;
        lastFirstItem = items.empty() ? 0 : items.front();
        // Through the form nothing is sent inside this loop. The issues of all groups are gathered
        // into one run, and the dialog after the loop gets them together.
        if (arrival.ModeThroughForm()) {
            for (long item : items) {
                // Once the run holds 5000 issues, the rest of the group is left out and the user
                // is told.
                if (run.size() >= kMaxRun) {
                    ShowMessage(this, "GroupRunTooLong", "d", {static_cast<int>(kMaxRun)});
                    break;
                }
                run.push_back(item);
            }
            continue;
        }
        for (long item : items) {
            RequestResult reply;
            // The result is copied out of the callback, so that its server message can be shown
            // after Run has returned.
            const auto outcome = road_.Run(
                this,
                [&](RequestResult& r) {
                    arrival.Auto(r, library, g.number0, item, printout, first);
                    reply = r;
                },
                {});
            first = false;
            // With an unknown outcome the issue may or may not have arrived, so nothing more is
            // sent. Other outcomes short of done only skip this issue.
            if (outcome == ChangingRequestRoad::Outcome::kUnknown) {
                stopped = true;
                break;
            }
            if (outcome != ChangingRequestRoad::Outcome::kDone)
                continue;
            ShowServerMessage(this, reply);
            AppendLines(log, arrival.Lines());
            if (VendorPage()) {
                const auto& r = arrival.GetRecord();
                if (!r.checkInNote.empty() && r.checkInNoteFlag != "N")
                    ShowMessage(this, "CheckInNote", "d s s",
                                {static_cast<int>(r.noteNumber), search::CutWhole(r.barcode, 30), r.checkInNote});
            }
            PrintFile(library, arrival.PrintFileName());
        }
        // After each group the log shows every line of the command so far.
        if (!stopped && LogArrivals() && !log.empty()) {
            // The dialog gets a copy, so the log itself stays as it is for the groups that follow.
            std::vector<std::string> shown = log;
            ShowSerialActivityLog(this, true, shown);
        }
        line_ = g;
        // Labels of each group arrived, not only of the last.
        if (!stopped && printLabels_ && !items.empty())
            printLabels(g, items.front(), lastCount);
        if (stopped)
            break;
    }
    if (arrival.ModeThroughForm() && !run.empty() && !stopped) {
        std::vector<long> padded = run;
        // The dialog is given exactly kMaxRun entries with zeros after the real ones: a run of 3
        // issues is followed by 4997 zeros.
        padded.resize(kMaxRun, 0);
        RunCheckInArrivalDialog(this, padded, last.number0);
        line_ = last;
        if (printLabels_ && lastFirstItem != 0)
            printLabels(last, lastFirstItem, lastCount);
    }
    // The group's arrival list the server wrote with the last issues it named.
    if (firstGroup >= 0)
        PrintFile(library, keys.KeysFileName());
    // The loop skips its own log once the command has stopped, so the lines gathered up to then
    // are shown here.
    if (stopped)
        ShowSerialActivityLog(this, LogArrivals(), log);
    // If no group had anything open, the reload asks for the group that was current before.
    Reload(firstGroup < 0 ? line_.number9 : firstGroup);
}

void GroupList::OnUnarrive() {
    if (!ControlUsable(*this, kUnarrive) || road_.Running())
        return;
    std::vector<GroupLine> lines;
    if (!SelectedLines(lines))
        return;
    const std::string library = Library();
    auto& keys = C0306Request::Instance();
    std::vector<std::string> log;
    long firstGroup = -1;
    bool first = true;
    for (const GroupLine& g : lines) {
        // Groups without arrivals are skipped and do not count as the first group for the reload.
        if (g.number44 <= 0)
            continue;
        if (firstGroup < 0)
            firstGroup = g.number9;
        RequestResult reply;
        const auto outcome = road_.Run(
            this,
            [&](RequestResult& r) {
                // One request covers the whole group, unlike arrival, which sends each issue on
                // its own.
                keys.Unarrive(r, library, g.text15, g.number0, g.number9, first);
                reply = r;
            },
            {});
        first = false;
        // Leaves only the loop: the log is still shown, and the reload fetches what the server now
        // holds.
        if (outcome == ChangingRequestRoad::Outcome::kUnknown)
            break;
        if (outcome != ChangingRequestRoad::Outcome::kDone)
            continue;
        ShowServerMessage(this, reply);
        AppendLines(log, keys.Lines());
    }
    ShowSerialActivityLog(this, LogArrivals(), log);
    Reload(firstGroup < 0 ? line_.number9 : firstGroup);
}

// Serves both OnDelete and DeleteMergedGroups and does not touch the list, so the caller has to
// reload. A delete that fails lets the next one go ahead; only an unknown outcome ends the loop.
void GroupList::DeleteGroups(const std::vector<GroupLine>& lines) {
    const std::string library = Library();
    auto& groups = C0307Request::Instance();
    std::vector<std::string> log;
    bool first = true;
    for (const GroupLine& g : lines) {
        const auto outcome = road_.Run(
            this, [&](RequestResult& r) { groups.Delete(r, library, groupType_, g.number0, g.number9, first); }, {});
        first = false;
        AppendLines(log, groups.Lines());
        if (outcome == ChangingRequestRoad::Outcome::kUnknown)
            break;
    }
    ShowSerialActivityLog(this, LogDeletions(), log);
}

void GroupList::OnDelete() {
    // Only a button that can be pressed acts.
    if (!ControlUsable(*this, kDelete) || road_.Running())
        return;
    if (ShowMessage(this, "DeleteGroupItemConfirm", "") == 2)
        return;
    std::vector<GroupLine> lines;
    if (!SelectedLines(lines))
        return;
    DeleteGroups(lines);
    // The deleted groups can no longer be asked for, so the current group is dropped and the list
    // loaded without one.
    line_ = {};
    Reload(0);
}

// Finishes a merge by deleting every selected group but the last. It reads the selection afresh,
// so the lines must still be selected as they were when OnMerge ran.
void GroupList::DeleteMergedGroups() {
    SetFormEnabled(1);
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
    std::vector<GroupLine> lines;
    if (!SelectedLines(lines))
        return;
    if (lines.size() >= 2) {
        // This is the same last line that OnMerge gave to the form. With groups 3, 5 and 9
        // selected in that order, 9 stays, 3 and 5 are deleted, and the list is reloaded at 9.
        const GroupLine survivor = lines.back();
        lines.pop_back();
        DeleteGroups(lines);
        Reload(survivor.number9);
        return;
    }
    Reload(lines.empty() ? 0 : lines.front().number9);
}

void GroupList::OnMerge() {
    if (!ControlUsable(*this, kMerge) || form_ == nullptr)
        return;
    std::vector<GroupLine> lines;
    if (!SelectedLines(lines) || lines.empty())
        return;
    // The last selected line is the one merged into; DeleteMergedGroups depends on the same
    // choice.
    line_ = lines.back();
    // On a nonzero answer this view is disabled, so the selection cannot be changed while the form
    // is at work.
    if (form_->StartMerge(line_) != 0)
        SetFormEnabled(0);
}

void GroupList::OnAdd() {
    if (!ControlUsable(*this, kAdd) || form_ == nullptr)
        return;
    std::string subLibraries, collections;
    // Only these two pages ask for codes first, and cancelling the dialog cancels the add. The
    // other pages pass both strings empty.
    if (page_ == 1) {
        CheckInSetupDialog dialog(this, subLibraries);
        if (dialog.DoModal() != win::cmd::Ok)
            return;
    } else if (page_ == 2) {
        SubLibCollDialog dialog(this, subLibraries, collections);
        if (dialog.DoModal() != win::cmd::Ok)
            return;
    }
    GroupLine g = line_;
    // Set from the session because line_ is empty when no line or several are selected. The change
    // is made on a copy, so the current group stays as it was.
    g.number0 = Document();
    if (form_->StartAdd(g, subLibraries, collections) != 0)
        SetFormEnabled(0);
}

void GroupList::OnDuplicate() {
    if (!ControlUsable(*this, kDuplicate) || form_ == nullptr)
        return;
    if (form_->StartDuplicate(line_) != 0)
        SetFormEnabled(0);
}

void GroupList::ReturnFromForm(long groupSequence) {
    SetFormEnabled(1);
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
    // A value of -1 means there is nothing to reload: the list keeps its rows, and the form is
    // filled again from the selection. Any other value is the group the reload asks for.
    if (groupSequence == -1) {
        CurrentList().SetFocus();
        OnGroupSelChange();
        return;
    }
    HideBubbleMessage();
    Reload(groupSequence);
}

bool GroupList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::ListSelChange) {
        for (int i = 0; i < 6; ++i)
            if (id == kLists[i]) {
                // A change in the list of another page is taken as handled but has no effect,
                // since line_ and the form follow the current page only.
                if (i == page_)
                    OnGroupSelChange();
                return true;
            }
    }
    if (id == kSortCombo && code == win::notify::ComboSelChange) {
        OnSortTypeChange();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kArrive: OnArrive(); return true;
        case kUnarrive: OnUnarrive(); return true;
        case kMerge: OnMerge(); return true;
        case kDelete: OnDelete(); return true;
        case kAdd: OnAdd(); return true;
        case kDuplicate: OnDuplicate(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

}  // namespace vorla::murek
