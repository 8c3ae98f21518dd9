// The item history form: two server-prepared history lists and the item's earlier
// versions with view, delete and restore.
#include "search/ItemHistoryList.h"

#include <cstdio>

#include "Search3ListTemplates.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemLabelServices.h"
#include "requests/ItemRecordService.h"
#include "search/ServerListRoad.h"
#include "search/TextDisplayDlg.h"

namespace win = vorla::win;
using vorla::requests::C0138Request;
using vorla::requests::C0139Request;
using vorla::requests::C0146Request;
using vorla::requests::C0148Request;
using vorla::requests::C0152Request;
using vorla::requests::C0164Request;
using vorla::requests::RequestResult;
using vorla::requests::ServiceListRequest;
using namespace vorla::search;

void RegisterSearchListTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("search3lists", vorla::templates::Search3ListTemplates());
        return true;
    }();
    (void)done;
}

ItemHistoryKey ParseItemHistoryKey(std::string_view line) {
    // A line shorter than its 21-character key gives an empty key.
    if (line.size() < 21)
        return {};
    return {KeyNumber(line, 0, 9), KeyNumber(line, 9, 6), KeyNumber(line, 15, 6)};
}

ItemHistoryList::ItemHistoryList()
    : ABaseFormView("ItemHistory", (RegisterSearchListTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 3);
    AddListBox(kFirstList);
    AddListBox(kSecondList);
    AddListBox(kVersions);
    for (int id : {kView, kRemove, kRestore}) AddButton(id);
}

void ItemHistoryList::SetContext(const std::string& library, long documentNumber, long itemSequence,
                                 int byDocument) {
    library_ = library;
    documentNumber_ = documentNumber;
    itemSequence_ = itemSequence;
    byDocument_ = byDocument;
}

AListBox& ItemHistoryList::List(int id) {
    return static_cast<AListBox&>(*GetControl(id, BDLG_ALISTBOX));
}

bool ItemHistoryList::Usable(int id) {
    win::Window* w = Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

void ItemHistoryList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    List(kFirstList).SetOwnerData(&C0146Request::Instance());
    List(kSecondList).SetOwnerData(&C0148Request::Instance());
    List(kVersions).SetOwnerData(&C0139Request::Instance());
    SetControlScreen(kFirstList, 0);
    SetControlScreen(kSecondList, 1);
    for (int id : {kVersions, kView, kRemove, kRestore}) SetControlScreen(id, 2);
    ShowScreen(FirstScreen());
    UpdateButtons();
}

void ItemHistoryList::AddToResizer() {
    for (int id : {kTabs, kFirstList, kSecondList, kVersions}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kView, kRemove, kRestore}) Resizer().AddControl(Child(id), 6, id);
}

bool ItemHistoryList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kVersions && code == win::notify::ListSelChange) {
        UpdateButtons();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kView:
                OnViewChange();
                return true;
            case kRemove:
                OnRemoveChange();
                return true;
            case kRestore:
                OnRestoreChange();
                return true;
            default:
                break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void ItemHistoryList::UpdateScreenTitles() {
    vorla::TextTable* table = vorla::GetTextTable();
    if (table == nullptr || ScreenTabs() == nullptr)
        return;
    const long totals[2] = {C0146Request::Instance().Total(), C0148Request::Instance().Total()};
    for (int screen = 0; screen < 2; ++screen) {
        const std::string format =
            table->GetControlText(Name(), "Tab", "Screen" + std::to_string(screen), "d");
        ScreenTabs()->SetTabText(screen, vorla::FormatWithArgs(format, {totals[screen]}, 200));
    }
}

namespace {
long ReplyLine146(const ServiceListRequest&) {
    return C0146Request::Instance().SelectedPosition();
}
long ReplyLine148(const ServiceListRequest&) {
    return C0148Request::Instance().SelectedPosition();
}
}  // namespace

void ItemHistoryList::RefreshForm() {
    SetFormEnabled(1);
    const bool usable = byDocument_ == 0 ? documentNumber_ != 0 && itemSequence_ != 0 : documentNumber_ != 0;
    if (!usable) {
        ClearForm();
        return;
    }
    auto& first = C0146Request::Instance();
    first.SetInput(library_, documentNumber_, itemSequence_);
    if (LoadServerList(*this, List(kFirstList), first, true, ListFill::kPageLines, ReplyLine146) != 0) {
        ClearForm();
        return;
    }
    auto& second = C0148Request::Instance();
    const bool secondFits = second.SetInput(library_, documentNumber_, itemSequence_);
    if (LoadServerList(*this, List(kSecondList), second, secondFits, ListFill::kPageLines, ReplyLine148) !=
        0) {
        ClearForm();
        return;
    }
    // The selected version is sent as the position only within the same item.
    ItemHistoryKey key = SelectedKey();
    if (versionsDocument_ != documentNumber_ || versionsItem_ != itemSequence_)
        key = {};
    auto& versions = C0139Request::Instance();
    const bool versionsFit =
        versions.SetInput(library_, documentNumber_, itemSequence_, key.itemSequence, key.historySequence);
    if (LoadFirstPage(*this, versions, versionsFit) != 0) {
        ClearForm();
        return;
    }
    versionsDocument_ = documentNumber_;
    versionsItem_ = itemSequence_;
    ShowLoadedList(List(kVersions), versions, ListFill::kPlaceholders, versions.SelectedPosition());
    UpdateScreenTitles();
    UpdateButtons();
}

void ItemHistoryList::ClearForm() {
    // All three lists go, with their replies: the next item must not show this one's
    // totals nor send this one's selected version as its position.
    C0146Request::Instance().ClearPage();
    C0148Request::Instance().ClearPage();
    C0139Request::Instance().ClearPage();
    versionsDocument_ = 0;
    versionsItem_ = 0;
    UpdateScreenTitles();
    for (int id : {kFirstList, kSecondList, kVersions})
        if (Child(id) != nullptr)
            List(id).ResetEmptyLines(0, true);
    UpdateButtons();
    SetFormEnabled(0);
}

void ItemHistoryList::UpdateButtons() {
    if (Child(kVersions) == nullptr)
        return;
    AListBox& list = List(kVersions);
    const bool enable = list.LineCount() > 0 && list.GetCurSel() >= 0;
    for (int id : {kView, kRemove, kRestore})
        if (win::Window* w = Child(id))
            w->Enable(enable);
}

ItemHistoryKey ItemHistoryList::SelectedKey(int* index) {
    if (Child(kVersions) == nullptr)
        return {};
    AListBox& list = List(kVersions);
    const int selected = list.GetCurSel();
    if (index != nullptr)
        *index = selected;
    return ParseItemHistoryKey(LineKeyText(list, selected));
}

void ItemHistoryList::OnViewChange() {
    if (!Usable(kView))
        return;
    const ItemHistoryKey key = SelectedKey();
    HideBubbleMessage();
    RequestResult out;
    auto& request = C0152Request::Instance();
    vorla::BeginServerWait();
    request.History(out, library_, key.documentNumber, key.itemSequence, key.historySequence);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    RunTextDisplayDlg(this, "ExpandItem", request.Text());
}

int ItemHistoryList::ReloadVersions(int index) {
    auto& versions = C0139Request::Instance();
    const int status = LoadFirstPage(*this, versions, true);
    if (status == 0) {
        ShowLoadedList(List(kVersions), versions, ListFill::kPlaceholders, 0, index < 0 ? 0 : index);
        UpdateButtons();
    }
    return status;
}

void ItemHistoryList::ChangeSelectedVersion(
    int id, const char* question, int reloadShift,
    const std::function<void(RequestResult&, const ItemHistoryKey&)>& change) {
    if (!Usable(id))
        return;
    if (vorla::ShowMessageAnswer(this, question, "") != win::cmd::Yes)
        return;
    int index = -1;
    const ItemHistoryKey key = SelectedKey(&index);
    HideBubbleMessage();
    RequestResult out;
    vorla::BeginServerWait();
    change(out, key);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    ReloadVersions(index + reloadShift);
}

void ItemHistoryList::OnRemoveChange() {
    ChangeSelectedVersion(kRemove, "DeleteItemHistory", -1,
                          [this](RequestResult& out, const ItemHistoryKey& key) {
                              C0138Request::Instance().DeleteHis(out, library_, key.documentNumber,
                                                                 key.itemSequence, key.historySequence);
                          });
}

void ItemHistoryList::OnRestoreChange() {
    ChangeSelectedVersion(kRestore, "RestoreItemHistory", 0,
                          [this](RequestResult& out, const ItemHistoryKey& key) {
                              C0164Request::Instance().Execute(out, library_, key.documentNumber,
                                                               key.itemSequence, key.historySequence);
                              vorla::ShowServerMessage(this, out);
                          });
}
