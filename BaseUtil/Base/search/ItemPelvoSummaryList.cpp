// The item circulation summary form.
#include "search/ItemPelvoSummaryList.h"

#include "core/BusyIndicator.h"
#include "core/DateFormatter.h"
#include "core/WallClock.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/ATabBrowser.h"
#include "forms/ControlResizer.h"
#include "requests/ItemLabelServices.h"
#include "core/RequestResult.h"
#include "search/Search3Templates.h"

using vorla::requests::C0149Request;
using vorla::requests::C0165Request;
using vorla::requests::RequestResult;
namespace win = vorla::win;

std::pair<long, long> SummaryHistoryRange(long today) {
    return {today / 10000 * 10000 + 101, today};
}

ItemPelvoSummaryList::ItemPelvoSummaryList()
    : ABaseFormView("ItemSummary", (RegisterSearch3Templates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    AddTabBrowser(kSummary);
    AddStatic(kFromLabel);
    AddDateEdit(kFrom);
    AddStatic(kToLabel);
    AddDateEdit(kTo);
    AddButton(kUpdateList);
    AddTabBrowser(kHistory);
    // The summary may take the first keyboard focus on its page tabs; the history not.
    SummaryPane().SetTabFocus(1);
    HistoryPane().SetTabFocus(0);
}

ATabBrowser& ItemPelvoSummaryList::SummaryPane() {
    return static_cast<ATabBrowser&>(*GetControl(kSummary, BDLG_TAB_BROWSER));
}
ATabBrowser& ItemPelvoSummaryList::HistoryPane() {
    return static_cast<ATabBrowser&>(*GetControl(kHistory, BDLG_TAB_BROWSER));
}
ADateEdit& ItemPelvoSummaryList::FromDate() { return static_cast<ADateEdit&>(*GetControl(kFrom, BDLG_DATE_EDIT)); }
ADateEdit& ItemPelvoSummaryList::ToDate() { return static_cast<ADateEdit&>(*GetControl(kTo, BDLG_DATE_EDIT)); }

void ItemPelvoSummaryList::SetContext(const std::string& library, long documentNumber, long itemSequence) {
    library_ = library.substr(0, 5);
    documentNumber_ = documentNumber;
    itemSequence_ = itemSequence;
}

void ItemPelvoSummaryList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first) {
        return;
    }
    SetControlScreen(kTabs, form_screen::kEvery);
    SetControlScreen(kSummary, 0);
    for (int id : {kToLabel, kTo, kFromLabel, kFrom, kUpdateList, kHistory}) {
        SetControlScreen(id, 1);
    }
    ShowScreen(FirstScreen());
}

void ItemPelvoSummaryList::AddToResizer() {
    using namespace anchor;
    for (int id : {kTabs, kSummary, kHistory}) {
        Resizer().AddControl(Child(id), Left | Right | Top | Bottom, id);
    }
    for (int id : {kFromLabel, kFrom, kToLabel, kTo, kUpdateList}) {
        Resizer().AddControl(Child(id), Left | Top, id);
    }
}

bool ItemPelvoSummaryList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kUpdateList && code == win::notify::Clicked) {
        OnUpdateList();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

long ItemPelvoSummaryList::Today() const {
    if (today_ != 0) {
        return today_;
    }
    DateFormatter* dates = GetDateFormatter();
    return dates != nullptr ? dates->TodayNumber() : DateFormatter::DateNumberOf(vorla::WallClockNow());
}

void ItemPelvoSummaryList::Clear() {
    FromDate().SetDate("");
    ToDate().SetDate("");
    SummaryPane().ClearPages();
    HistoryPane().ClearPages();
    SetFormEnabled(0);
}

void ItemPelvoSummaryList::RefreshForm() {
    SetFormEnabled(1);
    if (documentNumber_ == 0 || itemSequence_ == 0 || library_.empty()) {
        Clear();
        return;
    }
    RequestResult out;
    HideBubbleMessage();
    vorla::BeginServerWait();
    C0149Request& summary = C0149Request::Instance();
    summary.Execute(out, library_, documentNumber_, itemSequence_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    const auto [from, to] = SummaryHistoryRange(Today());
    if (!FetchHistory(from, to))
        return;
    ToDate().SetDateField(to);
    FromDate().SetDateField(from);
    HistoryPane().SetHtmlText(C0165Request::Instance().Text());
    SummaryPane().SetHtmlText(summary.Text());
}

void ItemPelvoSummaryList::OnUpdateList() {
    const long from = FromDate().GetDateNumber();
    const long to = ToDate().GetDateNumber();
    if (to < from) {
        vorla::ShowMessage(this, "WrongHistoryDates", "");
        return;
    }
    if (FetchHistory(from, to))
        HistoryPane().SetHtmlText(C0165Request::Instance().Text());
}

bool ItemPelvoSummaryList::FetchHistory(long from, long to) {
    RequestResult out;
    HideBubbleMessage();
    vorla::BeginServerWait();
    C0165Request::Instance().Execute(out, library_, documentNumber_, itemSequence_, from, to);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return false;
    }
    return true;
}
