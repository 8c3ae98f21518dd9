// The patron's proxies, routing lists and activity summary.
#include "pelvo/patrons/UserPatronLists.h"

#include "core/BusyIndicator.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/PatronListServices.h"
#include "picklists/KeyPagedList.h"
#include "requests/PatronLookupServices.h"
#include "search/ServerListRoad.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

CirculationContext& Context() { return *GetCirculationContext(); }
bool HasPatron() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr && c->HasCurrentPatron() && c->HasLibrary();
}

// The linked patron's id: the first 12 characters of a proxy line, blanks cut.
std::string LinkedPatron(const std::string& text) {
    std::string id = text.substr(0, 12);
    while (!id.empty() && id.back() == ' ') id.pop_back();
    return id;
}

picklists::ListPage PageOf(const requests::KeptList& items) {
    picklists::ListPage page;
    page.items = items.All();
    return page;
}

// A list form's first page: filled anew, or on failure emptied and the form disabled.
void LoadFirstPage(ABaseFormView& form, picklists::KeyPagedList& paging, AListBox& list) {
    form.SetFormEnabled(1);
    if (!HasPatron()) {
        list.FreeLines();
        form.SetFormEnabled(0);
        return;
    }
    form.HideBubbleMessage();
    if (paging.First(list, true).status != 0) {
        list.FreeLines();
        form.SetFormEnabled(0);
    }
}

}  // namespace

// --- UserProxy --------------------------------------------------------------------------------

UserProxy::UserProxy() : ABaseFormView("UserProxy", (RegisterPatronTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList, true, true);  // a line shows at most three wrapped lines
    AddButton(kPatron);
    picklists::PagedListDescription description;
    description.fetch = [](const std::string* boundary, bool, picklists::ListPage& page) {
        auto& request = requests::C0109Request::Instance();
        RequestResult out;
        const std::string start = boundary != nullptr ? LinkedPatron(*boundary) : "";
        BeginServerWait();
        request.Execute(out, Context().libraryCode, Context().patronId, start);
        EndServerWait();
        page = PageOf(request.Proxies());
        page.moreAfter = request.More();
        return out;
    };
    description.continuable = [](const std::string& boundary) {
        return !LinkedPatron(boundary).empty();
    };
    // A page that starts with the line it continues from shows it once.
    description.furtherFrom = 2;
    description.quietFurther = true;
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

UserProxy::~UserProxy() = default;

AListBox& UserProxy::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void UserProxy::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    EnableControl(kPatron, false);
}

void UserProxy::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    Resizer().AddControl(Child(kPatron), anchor::Right | anchor::Top, kPatron);
}

bool UserProxy::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        UpdateButtons();
        return true;
    }
    if (id == kList && code == kListWantsMoreAfter) {
        OnListEndReached();
        return true;
    }
    if ((id == kList && code == win::notify::ListDblClick) || (id == kPatron && code == win::notify::Clicked)) {
        CallFirstOwnVirtual(*this, kPatron);
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void UserProxy::RefreshForm() {
    LoadFirstPage(*this, *paging_, List());
    UpdateButtons();
}

void UserProxy::UpdateButtons() { EnableControl(kPatron, List().GetFirstSelected() >= 0); }

void UserProxy::OnListEndReached() {
    if (!HasPatron() || List().LineCount() == 0)
        return;
    HideBubbleMessage();
    paging_->Next(List());
    UpdateButtons();
}

void UserProxy::OpenPatron() {
    const int selected = List().GetFirstSelected();
    if (selected < 0)
        return;
    std::string text;
    List().GetLineText(text, selected);
    const std::string id = LinkedPatron(text);
    CirculationContext& c = Context();
    if (id.empty() || c.LoadPatron(this, c.libraryCode, id, false) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame()) {
        if (UserBar* bar = frame->GetUserBar()) {
            bar->SetFieldText(c.patronId.c_str(), nullptr);
            bar->SetSecondFieldText(c.patronDisplay.c_str());
        }
        frame->ShowMainTab(PelvoMainFrame::kUserTab, 10);
    }
}

// --- UserRoutList -----------------------------------------------------------------------------

UserRoutList::UserRoutList() : ABaseFormView("UserRoutList", (RegisterPatronTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList, true, true);  // a line shows at most three wrapped lines
    picklists::PagedListDescription description;
    description.fetch = [this](const std::string* boundary, bool, picklists::ListPage& page) {
        auto& request = C0465Request::Instance();
        RequestResult out;
        BeginServerWait();
        request.List(out, Context().libraryCode, Context().patronId, boundary != nullptr ? List().LineCount() : -1);
        EndServerWait();
        page = PageOf(request.Items());
        page.moreAfter = request.MoreFlag();
        return out;
    };
    // Past the last position the four digits can carry, no page can be asked for.
    description.continuable = [this](const std::string&) { return List().LineCount() + 1 <= kLastPosition; };
    // A page from position n + 1 brings new lines only.
    description.furtherFrom = 1;
    description.quietFurther = true;
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

UserRoutList::~UserRoutList() = default;

AListBox& UserRoutList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void UserRoutList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
}

void UserRoutList::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
}

bool UserRoutList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == kListWantsMoreAfter) {
        OnListEndReached();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void UserRoutList::RefreshForm() { LoadFirstPage(*this, *paging_, List()); }

void UserRoutList::OnListEndReached() {
    if (!HasPatron() || List().LineCount() == 0)
        return;
    HideBubbleMessage();
    paging_->Next(List());
}

// --- UserSummary ------------------------------------------------------------------------------

UserSummary::UserSummary() : ABaseFormView("UserSummary", (RegisterPatronTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddStatic(7004);
    AddDateEdit(kFromDate);
    AddStatic(6997);
    AddDateEdit(kToDate);
    AddTabBrowser(kBrowser);
    AddButton(kRefresh);
}

void UserSummary::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
}

void UserSummary::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kBrowser), wide, kBrowser);
    for (int id : {7004, kFromDate, 6997, kToDate, kRefresh})
        Resizer().AddControl(Child(id), anchor::Left | anchor::Top, id);
}

bool UserSummary::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kRefresh && code == win::notify::Clicked) {
        CallFirstOwnVirtual(*this, kRefresh);
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void UserSummary::RefreshForm() {
    SetFormEnabled(1);
    auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser));
    if (!HasPatron()) {
        if (browser != nullptr)
            browser->ClearPages();
        SetFormEnabled(0);
        return;
    }
    DateFormatter* dates = GetDateFormatter();
    const long today = dates != nullptr ? dates->TodayNumber() : 0;
    if (auto* to = dynamic_cast<ADateEdit*>(Child(kToDate)))
        to->SetDateField(today);
    if (auto* from = dynamic_cast<ADateEdit*>(Child(kFromDate)))
        from->SetDateField(today / 10000 * 10000 + 101);
    OnRefresh();
}

void UserSummary::OnRefresh() {
    auto* from = dynamic_cast<ADateEdit*>(Child(kFromDate));
    auto* to = dynamic_cast<ADateEdit*>(Child(kToDate));
    if (from == nullptr || to == nullptr || !HasPatron())
        return;
    const long fromDate = from->GetDateNumber();
    const long toDate = to->GetDateNumber();
    if (toDate < fromDate) {
        ShowMessage(this, "WrongHistoryDates", "");
        return;
    }
    HideBubbleMessage();
    auto& request = requests::C0179Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, Context().libraryCode, Context().patronId, fromDate, toDate);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->SetHtmlText(request.Summary());
}

void RegisterPatronListViews() {
    RegisterDeskView("UserProxy", DeskViewMaker<UserProxy>());
    RegisterDeskView("UserRoutList", DeskViewMaker<UserRoutList>());
    RegisterDeskView("UserSummary", DeskViewMaker<UserSummary>());
}

}  // namespace vorla::pelvo
