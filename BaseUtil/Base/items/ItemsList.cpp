#include "items/ItemsList.h"

#include <algorithm>
#include <cstdlib>

#include "acquisitions/requests/ItemSetRequests.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "items/BindDialogs.h"
#include "items/GlobalChanges.h"
#include "items/ItemDialogs.h"
#include "items/ItemExpand.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "print/PrintManager.h"
#include "requests/ItemRecordService.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::C0138Request;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

constexpr std::size_t kTitleFilterCut = 150;

bool YesAnswer(int answer) { return answer == 1; }

bool IsYes(const std::string& value) { return value == "Y" || value == "y"; }

// A message.dat text, the program's own table first.
std::string MessageText(std::string_view key) {
    TextTable* table = GetTextTable();
    if (table == nullptr)
        return std::string(key);
    MessageEntry entry;
    if (table->FindEntry(key, entry, "message.dat", 0) == 1 || table->FindEntry(key, entry, "message.dat", 1) == 1)
        return entry.text;
    return entry.text;
}

}  // namespace

ItemKey ParseItemKey(std::string_view line) {
    ItemKey key;
    if (line.empty())
        return key;
    key.itemSequence = search::KeyNumber(line, 0, 6);
    return key;
}

std::string FilterTitleText(std::string_view format, const std::string& year, const std::string& subLibraries) {
    std::string shown = subLibraries;
    if (shown.size() >= kTitleFilterCut)
        shown = search::CutWhole(shown, kTitleFilterCut) + "...";
    return FormatWithArgs(format, {year, shown}, 4096);
}

// --- ItemsList -----------------------------------------------------------------------------------

ItemsList::ItemsList() : ABaseFormView("ItemsList", (RegisterItemTemplates(), kTemplate)) {
    ReadProgramGuiSysSetting("ItemList", sortKey_, sortDefault_, sortType_, 21, 0, 0);
    std::string value;
    ReadProgramSetting("RfidMedia", "INITIATED-RFID", "N", value, 2, 1, 0);
    initiatedRfid_ = value;
    ReadSetting("ItemList", "NotifyItemChanged", "N", value, 2, 1, 1);
    notifyItemChanged_ = IsYes(value);
    ReadCommonSetting("ItemList", "ConfirmMultiItem", "Y", value, 2, 1, 1);
    confirmMultiItem_ = IsYes(value);
    rfid_ = std::make_unique<devices::RfidMediaReader>();
    key_ = ParseItemKey();
    AddTabCtrl(kTabs, 1);
    AddListBox(kList, true, true);
    for (int id : {kNew, kDuplicate, kDelete, kLabel, kGlobalChanges, kBindDiscard, kRfid, kCompletedVol, kRefresh,
                   kAddToSet})
        AddButton(id);
    AddStatic(kSortLabel);
    AddExpandCombo(kSortCombo, "", "", "", 1, 0);
    AddButton(kFilterBy);
    AddButton(kClearFilter);
}

ItemsList::~ItemsList() { WriteProgramGuiSysSetting("ItemList", sortKey_, sortType_); }

AListBox& ItemsList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void ItemsList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    if (GetProgramKind() != 2)
        if (win::Window* w = Child(kAddToSet))
            w->Show(false);
    List().SetOwnerData(&C0122Request::Instance());
    std::string upper = initiatedRfid_;
    if (!(upper == "Y" || upper == "y"))
        if (win::Window* w = Child(kRfid))
            w->Show(false);
    ResetFilterTitle();
}

void ItemsList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kNew, kDuplicate, kDelete, kLabel, kGlobalChanges, kBindDiscard, kCompletedVol, kRefresh,
                   kAddToSet, kRfid})
        Resizer().AddControl(Child(id), 6, id);
    for (int id : {kSortLabel, kSortCombo}) Resizer().AddControl(Child(id), 10, id);
    for (int id : {kFilterBy, kClearFilter}) Resizer().AddControl(Child(id), 9, id);
}

bool ItemsList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnItemSelChange();
        return true;
    }
    if (id == kSortCombo && code == win::notify::ComboSelChange) {
        OnSortTypeChange();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kNew: OnNew(); return true;
        case kDuplicate: OnDuplicate(); return true;
        case kDelete: OnDelete(); return true;
        case kLabel: OnLabel(); return true;
        case kAddToSet: OnAddToSet(); return true;
        case kRefresh: OnRefresh(); return true;
        case kFilterBy: OnFilterBy(); return true;
        case kClearFilter: OnClearFilter(); return true;
        case kRfid: OnRfid(); return true;
        case kCompletedVol: OnCompletedVol(); return true;
        case kGlobalChanges: OnGlobalChanges(); return true;
        case kBindDiscard: OnBindDiscard(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- Context -------------------------------------------------------------------------------------

void ItemsList::SetSortFamily(int family) {
    if (family == family_)
        return;
    family_ = family;
    if (family == 2) {
        sortListName_ = "SERIAL-SORT-TYPE", sortKey_ = "SerialSortType", sortDefault_ = "SERIAL";
    } else {
        sortListName_ = "ITEM-SORT-TYPE", sortKey_ = "ItemSortType", sortDefault_ = "ITEM";
    }
    ReadProgramGuiSysSetting("ItemList", sortKey_, sortDefault_, sortType_, 21, 0, 0);
}

void ItemsList::SetRecordContext(const std::string& library, long documentNumber, long locateSequence) {
    library_ = library, documentNumber_ = documentNumber, locate_ = locateSequence;
    copySequence_ = 0, orderNumber_.clear(), mode_ = kRecordMode;
    subLibraryFilter_.clear(), yearFilter_.clear();
    SetSortFamily(1);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        combo->SetTitle(sortListName_);
}

void ItemsList::SetSubscriptionContext(const std::string& library, long documentNumber, long copySequence) {
    library_ = library, documentNumber_ = documentNumber, locate_ = 0;
    copySequence_ = copySequence, orderNumber_.clear(), mode_ = kSubscriptionMode;
    subLibraryFilter_.clear(), yearFilter_.clear();
    SetSortFamily(2);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        combo->SetTitle(sortListName_);
}

void ItemsList::SetOrderContext(const std::string& library, long documentNumber, long locateSequence,
                                const std::string& orderNumber) {
    library_ = library, documentNumber_ = documentNumber, locate_ = locateSequence;
    copySequence_ = 0, orderNumber_ = orderNumber, mode_ = kOrderMode;
    subLibraryFilter_.clear(), yearFilter_.clear();
    SetSortFamily(1);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        combo->SetTitle(sortListName_);
}

bool ItemsList::ContextComplete() const {
    switch (mode_) {
    case kRecordMode: return HasRecord();
    case kSubscriptionMode: return HasRecord() && copySequence_ != 0;
    case kOrderMode: return HasRecord() && !orderNumber_.empty();
    default: return false;
    }
}

ItemKey ItemsList::ContextKey() const {
    ItemKey key;
    key.library = library_;
    key.documentNumber = documentNumber_;
    key.listMode = mode_;
    if (mode_ == kSubscriptionMode)
        key.copySequence = copySequence_;
    if (mode_ == kOrderMode)
        key.orderNumber = orderNumber_;
    return key;
}

// --- Loading -------------------------------------------------------------------------------------

void ItemsList::RefreshForm() {
    SetFormEnabled(1);
    ResetFilterTitle();
    if (!ContextComplete()) {
        ClearList();
        return;
    }
    if (form_ != nullptr)
        form_->ResetRecord();
    auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo));
    if (combo != nullptr && library_ != comboLibrary_) {
        combo->SetListSource(nullptr, library_.c_str());
        comboLibrary_ = library_;
    }
    if (combo != nullptr)
        combo->SelectCode(sortType_);
    if (LoadList(locate_) == 0)
        ShowList();
}

void ItemsList::ClearList() {
    AListBox& list = List();
    list.FreeLines();
    if (auto* combo = dynamic_cast<win::ComboBox*>(Child(kSortCombo)))
        combo->ResetContent();
    comboLibrary_.clear();
    guard_ = true;
    key_ = ParseItemKey();
    UpdateButtons();
    SetFormEnabled(0);
    if (form_ != nullptr)
        form_->ClearForm();
}

int ItemsList::LoadList(long locate) {
    auto& request = C0122Request::Instance();
    switch (mode_) {
    case kSubscriptionMode:
        request.SetSubscInput(library_, sortType_, documentNumber_, locate, copySequence_, subLibraryFilter_,
                              yearFilter_);
        break;
    case kOrderMode:
        request.SetOrderInput(library_, sortType_, documentNumber_, locate, orderNumber_, subLibraryFilter_,
                              yearFilter_);
        break;
    default:
        request.SetInput(library_, sortType_, documentNumber_, locate, subLibraryFilter_, yearFilter_);
        break;
    }
    const int status = search::LoadFirstPage(*this, request, true);
    if (status != 0) {
        // The record, sort or filter may have changed already: lines of before would be
        // acted on, and paged, as lines of the list asked for.
        List().FreeLines();
        key_ = ParseItemKey();
        UpdateButtons();
        if (form_ != nullptr)
            form_->ClearForm();
    }
    return status;
}

void ItemsList::ShowList(int index) {
    auto& request = C0122Request::Instance();
    AListBox& list = List();
    search::ShowLoadedList(list, request, search::ListFill::kPlaceholders, request.LocatedLine(), index);
    // Several lines may be chosen here, so the line is selected on its own: a located
    // line 0 selects nothing (the server found no item to locate).
    const int count = list.LineCount();
    int select = -1;
    if (index < 0) {
        const long located = request.LocatedLine();
        if (located > 0 && located <= count)
            select = static_cast<int>(located - 1);
    } else if (count > 0) {
        select = index < count ? index : 0;
    }
    list.SetSel(-1, false);
    if (select >= 0) {
        list.SetSel(select, true);
        list.SetTopIndex(std::max(0, select - 2));
    }
    OnItemSelChange();
    Invalidate();
}

std::vector<int> ItemsList::SelectedLines() {
    std::vector<int> lines = List().GetSelItems();
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool ItemsList::LoadLines(const std::vector<int>& lines) { return search::LoadPlaceholderPages(this, List(), lines); }

ItemKey ItemsList::KeyOfLine(int index) {
    ItemKey key = ParseItemKey(search::LineKeyText(List(), index));
    key.library = library_;
    key.documentNumber = documentNumber_;
    key.listMode = mode_;
    if (mode_ == kSubscriptionMode)
        key.copySequence = copySequence_;
    if (mode_ == kOrderMode)
        key.orderNumber = orderNumber_;
    return key;
}

void ItemsList::TellSelection(long itemSequence) {
    if (listener_)
        listener_(itemSequence);
}

// --- Selection -----------------------------------------------------------------------------------

void ItemsList::OnItemSelChange() {
    AListBox& list = List();
    const std::vector<int> selected = SelectedLines();
    const std::size_t n = selected.size();
    if (form_ != nullptr && key_.itemSequence != 0 && form_->HasPendingChanges() && n > 0 && guard_ &&
        notifyItemChanged_) {
        for (int index : selected)
            if (list.IsEmptyLine(index))
                return;
        const long next = n == 1 ? KeyOfLine(selected[0]).itemSequence : 0;
        if (n > 1 || next != key_.itemSequence) {
            const int answer = ShowMessage(this, "ItemChange", "d d",
                                           {key_.documentNumber, key_.itemSequence});
            if (answer == 2) {
                for (int i = 0; i < list.LineCount(); ++i) {
                    if (list.IsEmptyLine(i))
                        continue;
                    if (ParseItemKey(search::LineKeyText(list, i)).itemSequence == key_.itemSequence) {
                        list.SetSel(-1, false);
                        list.SetSel(i, true);
                        list.SetCurSel(i);
                        break;
                    }
                }
                return;
            }
        }
    }
    if (n == 1) {
        if (list.IsEmptyLine(selected[0]) && !LoadLines(selected)) {
            key_ = ParseItemKey();
            guard_ = true;
            UpdateButtons();
            return;
        }
        key_ = KeyOfLine(selected[0]);
        TellSelection(key_.itemSequence);
    } else {
        key_ = ParseItemKey();
        TellSelection(0);
    }
    guard_ = true;
    UpdateButtons();
    if (form_ != nullptr)
        form_->ShowItem(key_);
}

void ItemsList::UpdateButtons() {
    AListBox& list = List();
    const std::size_t n = SelectedLines().size();
    EnableChild(*this, kNew, true);
    EnableChild(*this, kFilterBy, true);
    EnableChild(*this, kClearFilter, !subLibraryFilter_.empty() || !yearFilter_.empty());
    if (list.LineCount() > 0 && n > 0) {
        EnableChild(*this, kLabel, true);
        EnableChild(*this, kAddToSet, true);
        if (n == 1) {
            for (int id : {kDuplicate, kDelete, kGlobalChanges, kBindDiscard}) EnableChild(*this, id, true);
        } else {
            for (int id : {kNew, kDuplicate, kGlobalChanges, kBindDiscard, kFilterBy, kClearFilter})
                EnableChild(*this, id, false);
            for (int id : {kDelete, kCompletedVol}) EnableChild(*this, id, true);
        }
    } else {
        for (int id : {kDuplicate, kDelete, kLabel, kGlobalChanges, kBindDiscard, kAddToSet})
            EnableChild(*this, id, false);
    }
}

// --- Filters and sort ----------------------------------------------------------------------------

std::string ItemsList::ScreenTitle() const { return title_; }

void ItemsList::ResetFilterTitle() {
    title_ = GetTextTable() != nullptr ? GetTextTable()->GetControlText(Name(), "Tab", "Screen0", "") : std::string();
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetTabText(0, title_);
}

void ItemsList::SetFilterTitle() {
    if (subLibraryFilter_.empty() && yearFilter_.empty()) {
        ResetFilterTitle();
        return;
    }
    const std::string format =
        GetTextTable() != nullptr ? GetTextTable()->GetControlText(Name(), "Tab", "Screen01", "s s") : std::string();
    title_ = FilterTitleText(format, yearFilter_, subLibraryFilter_);
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SetTabText(0, title_);
}

bool ItemsList::RunFilterDialog(std::string& subLibraries, std::string& year) {
    YearSubLibFilterDialog dialog(this, library_, &subLibraries, &year);
    return dialog.DoModal() == win::cmd::Ok;
}

void ItemsList::OnGlobalChanges() {
    if (!ControlUsable(*this, kGlobalChanges))
        return;
    if (RunGlobalChangesDialog(this, library_, documentNumber_, key_.itemSequence, {}) != win::cmd::Ok)
        return;
    guard_ = false;
    if (LoadList(key_.itemSequence) == 0)
        ShowList();
}

void ItemsList::OnBindDiscard() {
    if (!ControlUsable(*this, kBindDiscard))
        return;
    int status = 0;
    {
        BindListDialog dialog(this, library_, documentNumber_, key_.itemSequence, status);
        if (status != 0)
            return;
        if (dialog.DoModal() != win::cmd::Cancel)
            guard_ = false;
    }
    // A bound volume replaces its issues: the list loads again whatever the dialog did.
    if (LoadList(key_.itemSequence) == 0)
        ShowList();
}

void ItemsList::OnCompletedVol() {
    if (!ControlUsable(*this, kCompletedVol))
        return;
    CompletedVolDialog dialog(this, library_, documentNumber_);
    dialog.DoModal();
}

void ItemsList::OnFilterBy() {
    if (!ControlUsable(*this, kFilterBy) || !HasRecord())
        return;
    if (!RunFilterDialog(subLibraryFilter_, yearFilter_))
        return;
    if (LoadList(locate_) == 0) {
        SetFilterTitle();
        ShowList();
    }
}

void ItemsList::OnClearFilter() {
    if (!ControlUsable(*this, kClearFilter))
        return;
    subLibraryFilter_.clear();
    yearFilter_.clear();
    if (!HasRecord())
        return;
    ResetFilterTitle();
    if (LoadList(locate_) == 0)
        ShowList();
}

void ItemsList::OnSortTypeChange() {
    if (!HasRecord())
        return;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSortCombo)))
        sortType_ = combo->SelectedCode();
    if (LoadList(locate_) == 0)
        ShowList();
}

void ItemsList::OnRefresh() {
    if (!ControlUsable(*this, kRefresh))
        return;
    guard_ = false;
    if (LoadList(locate_) == 0)
        ShowList();
}

// --- New and duplicate ---------------------------------------------------------------------------

void ItemsList::OnNew() {
    if (!ControlUsable(*this, kNew) || form_ == nullptr)
        return;
    guard_ = false;
    if (form_->NewItem(ContextKey()))
        SetFormEnabled(0);
}

void ItemsList::OnDuplicate() {
    if (!ControlUsable(*this, kDuplicate) || form_ == nullptr)
        return;
    guard_ = false;
    if (form_->DuplicateItem(key_))
        SetFormEnabled(0);
}

void ItemsList::ReturnFromForm(long itemSequence, int requested, int created) {
    SetFormEnabled(1);
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
    if (itemSequence != 0) {
        guard_ = false;
        if (LoadList(itemSequence) != 0)
            return;
        ShowList();
        if (confirmMultiItem_ && requested != -1 && created != -1)
            ShowMessage(this, "MultiItemsCreation", "d d", {static_cast<long>(created), static_cast<long>(requested)});
        return;
    }
    List().SetFocus();
    guard_ = false;
    OnItemSelChange();
}

// --- Delete --------------------------------------------------------------------------------------

void ItemsList::OnDelete() {
    if (!ControlUsable(*this, kDelete))
        return;
    if (ShowMessage(this, "DeleteItemConfirmation", "") == 2)
        return;
    const std::vector<int> selected = SelectedLines();
    if (selected.empty() || !LoadLines(selected))
        return;
    // The keys first: a reload further on would change what the lines hold.
    std::vector<long> sequences;
    for (int index : selected) {
        const long sequence = KeyOfLine(index).itemSequence;
        if (sequence != 0)
            sequences.push_back(sequence);
    }
    if (sequences.empty())
        return;
    bool overrideHolds = false, overridePhotos = false, overrideShortTerm = false;
    auto& request = C0138Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.ChkPrm(out, library_, 0, 0);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const bool several = sequences.size() > 1;
    bool stopped = false;
    for (long sequence : sequences) {
        HideBubbleMessage();
        BeginServerWait();
        request.ChkPrm1(out, library_, documentNumber_, sequence, false);
        if (out.status == 0)
            request.Delete(out, library_, documentNumber_, sequence);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            continue;
        }
        if (!request.Blocked() && !request.HasLoans() && !request.HasHolds() && !request.HasPhotocopyRequests() &&
            !request.HasClaims() && !request.HasShortTermRequests() && !request.HasFullSlot())
            continue;
        if (request.HasLoans()) {
            ShowMessage(this, "DeleteHasLoans", "");
            continue;
        }
        if (request.HasClaims()) {
            ShowMessage(this, "DeleteHasClaims", "");
            continue;
        }
        if (request.HasFullSlot()) {
            ShowMessage(this, "DeleteHasFullSlot", "");
            continue;
        }
        const struct {
            bool set;
            const char* key;
            bool* overridden;
        } questions[] = {
            {request.HasHolds(), "DeleteHasHolds", &overrideHolds},
            {request.HasPhotocopyRequests(), "DeleteHasPhotos", &overridePhotos},
            {request.HasShortTermRequests(), "DeleteHasShortTerm", &overrideShortTerm},
        };
        bool skip = false;
        for (const auto& q : questions) {
            if (!q.set || *q.overridden)
                continue;
            const std::string text = MessageText(q.key);
            const int answer = RunDeleteErrorDlg(this, text, several ? 1 : 0);
            if (answer == kDeleteAnswerStop) {
                stopped = true;
                break;
            }
            if (answer == kDeleteAnswerSkip) {
                skip = true;
                break;
            }
            if (answer == kDeleteAnswerOverrideAll)
                *q.overridden = true;
        }
        if (stopped)
            break;
        if (skip)
            continue;
        HideBubbleMessage();
        BeginServerWait();
        request.ChkPrm1(out, library_, documentNumber_, sequence, true);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            continue;
        }
        BeginServerWait();
        request.DeleteConfirmed(out, library_, documentNumber_, sequence);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            stopped = true;
            break;
        }
    }
    // Whatever ended the run, the list shows what the server now holds: items deleted
    // before a stop must not stay listed.
    (void)stopped;
    if (LoadList(0) != 0)
        return;
    guard_ = false;
    ShowList(std::max(0, selected.front() - 1));
    TellSelection(key_.itemSequence);
}

// --- Label, item set and RFID --------------------------------------------------------------------

void ItemsList::OnLabel() {
    if (!ControlUsable(*this, kLabel))
        return;
    const std::vector<int> selected = SelectedLines();
    if (selected.empty() || !LoadLines(selected))
        return;
    std::vector<LabelItemKey> all;
    for (int index : selected) {
        const long sequence = KeyOfLine(index).itemSequence;
        if (sequence != 0)
            all.push_back({documentNumber_, sequence});
    }
    requests::PrintoutParams printout;
    PrintManager* manager = GetPrintManager();
    if (manager != nullptr) {
        manager->LoadPrintoutParams("ItemLabel");
        printout = manager->RequestParams();
    }
    auto& request = C0903Request::Instance();
    // The server takes 100 items a request: the rest follow in further requests.
    for (std::size_t from = 0; from < all.size(); from += kLabelsPerRequest) {
        const std::size_t to = std::min(all.size(), from + kLabelsPerRequest);
        if (!request.SetItems({all.begin() + static_cast<std::ptrdiff_t>(from),
                               all.begin() + static_cast<std::ptrdiff_t>(to)}))
            break;
        RequestResult out;
        HideBubbleMessage();
        BeginServerWait();
        request.Execute(out, library_, printout);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            break;
        }
        if (manager != nullptr && !request.PrintFileName().empty())
            manager->PrintServerFile(library_, request.PrintFileName(), 1);
    }
    List().SetFocus();
}

void ItemsList::OnAddToSet() {
    if (!ControlUsable(*this, kAddToSet))
        return;
    const std::vector<int> selected = SelectedLines();
    if (selected.size() > kMaxSetItems) {
        ShowMessage(this, "TooManyItemsSelected", "d", {static_cast<long>(kMaxSetItems)});
        return;
    }
    if (selected.empty() || !LoadLines(selected))
        return;
    std::vector<long> sequences;
    for (int index : selected) sequences.push_back(KeyOfLine(index).itemSequence);
    auto& request = C0916Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Add(out, library_, documentNumber_, sequences, false);
    EndServerWait();
    if (out.status == C0916Request::kStatusPreviousSet) {
        if (!YesAnswer(ShowMessage(this, "PrevSet", "s", {out.errorText})))
            return;
        BeginServerWait();
        request.Add(out, library_, documentNumber_, sequences, true);
        EndServerWait();
    }
    if (out.status == C0916Request::kStatusAdded)
        ShowMessage(this, "AddedToSet", "s", {out.errorText});
    else
        ShowRequestError(this, out, true);
}

void ItemsList::OnRfid() {
    if (!ControlUsable(*this, kRfid))
        return;
    if (rfid_)
        rfid_->Execute(library_, documentNumber_, key_.itemSequence, 3, this);
    List().SetFocus();
}

}  // namespace vorla::murek
