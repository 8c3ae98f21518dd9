// The patron's interlibrary requests.
#include "pelvo/holds/UserNorrel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/BusyIndicator.h"
#include "core/ClientPush.h"
#include "core/ListLineParsers.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/FastPelvoDlg.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/LoanServices.h"
#include "picklists/KeyPagedList.h"
#include "platform/win/Controls.h"
#include "requests/InterlibraryLoanServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

CirculationContext& Context() { return *GetCirculationContext(); }

bool HasPatron() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr && c->HasCurrentPatron() && c->HasLibrary();
}

std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

constexpr std::array<std::string_view, 10> kCancellable = {"NEW", "NEM", "UNF", "WAP", "WSP",
                                                            "SV",  "LOF", "ERR", "LOW", "HPL"};
constexpr std::array<std::string_view, 5> kRenewable = {"LON", "OVD", "LOP", "RNA", "WRN"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& codes, const std::string& code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

NorrelRequestKey ReadNorrelRequestKey(const std::string& line) {
    // The parser reads a short line as blanks; the padding keeps it inside the text.
    std::string padded = line;
    if (padded.size() < 40)
        padded.resize(40, ' ');
    InterlibraryRequestLine parsed;
    ParseInterlibraryRequestLine(parsed, padded.c_str());
    NorrelRequestKey key;
    key.requestNumber = parsed.number0;
    key.status = TrimmedRight(parsed.text9);
    key.documentNumber = parsed.number12;
    key.itemSequence = parsed.number21;
    key.dueDate = parsed.number27;
    key.library = TrimmedRight(parsed.text35);
    return key;
}

NorrelButtons NorrelButtonsFor(const NorrelRequestKey& key) {
    NorrelButtons b;
    b.send = true;
    b.cancel = OneOf(kCancellable, key.status);
    b.renew = OneOf(kRenewable, key.status) && key.documentNumber > 0;
    return b;
}

UserNORREL::UserNORREL() : ABaseFormView("UserNORREL", (RegisterHoldTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    for (int id : {kSend, kCancel, kRenew}) AddButton(id);
    picklists::PagedListDescription description;
    description.fetch = [this](const std::string* boundary, bool, picklists::ListPage& page) {
        auto& request = C0457Request::Instance();
        RequestResult out;
        BeginServerWait();
        request.List(out, Context().libraryCode, Context().patronId, boundary != nullptr ? List().LineCount() : -1);
        EndServerWait();
        page.items = request.Items().All();
        page.moreAfter = request.MoreFlag();
        return out;
    };
    description.continuable = [this](const std::string&) { return List().LineCount() + 1 <= kLastPosition; };
    // A page from position n + 1 brings new lines only.
    description.furtherFrom = 1;
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

UserNORREL::~UserNORREL() = default;

AListBox& UserNORREL::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void UserNORREL::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
}

void UserNORREL::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {kSend, kCancel, kRenew}) Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

bool UserNORREL::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        UpdateButtons();
        return true;
    }
    if (id == kList && code == kListWantsMoreAfter) {
        OnListEndReached();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kSend: OnSendToNorrel(); return true;
            case kCancel: OnCancel(); return true;
            case kRenew: OnRenew(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void UserNORREL::Empty() {
    List().FreeLines();
    SetFormEnabled(0);
    UpdateButtons();
}

void UserNORREL::RefreshForm() { Reload(); }

void UserNORREL::Reload() {
    SetFormEnabled(1);
    if (!HasPatron()) {
        Empty();
        return;
    }
    HideBubbleMessage();
    if (paging_->First(List(), true).status != 0) {
        Empty();
        return;
    }
    if (List().LineCount() > 0)
        List().SetCurSel(0);
    UpdateButtons();
}

void UserNORREL::OnListEndReached() {
    if (!HasPatron() || List().LineCount() == 0)
        return;
    HideBubbleMessage();
    paging_->Next(List());
    UpdateButtons();
}

void UserNORREL::UpdateButtons() {
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    std::string text;
    NorrelButtons b;
    key_ = {};
    if (selected >= 0 && list.GetLineText(text, selected) >= 0 && !text.empty()) {
        key_ = ReadNorrelRequestKey(text);
        if (key_.requestNumber != 0)
            b = NorrelButtonsFor(key_);
        else
            key_ = {};
    }
    EnableControl(kSend, b.send);
    EnableControl(kCancel, b.cancel);
    EnableControl(kRenew, b.renew);
}

bool UserNORREL::Usable(int id) {
    const win::Window* button = Child(id);
    return button != nullptr && button->IsEnabled() && button->IsVisible() && key_.requestNumber != 0;
}

void UserNORREL::OnSendToNorrel() {
    if (!Usable(kSend))
        return;
    PushRecordToNorrel(this, Context().libraryCode, key_.requestNumber);
}

void UserNORREL::OnCancel() {
    if (!Usable(kCancel))
        return;
    // Only Yes goes on: a closed box is no answer to a cancellation.
    if (ShowMessageAnswer(this, "CancelConfirmation", "") != win::cmd::Yes)
        return;
    const requests::PrintoutParams params = LoadDeskPrintout("BorCancelReq");
    const NorrelRequestKey key = key_;
    auto& request = requests::C0868Request::Instance();
    request.ClearRecord();
    RequestResult out;
    BeginServerWait();
    request.ExecuteWithPrintout(out, key.library, key.requestNumber, "", "x", params, "CANCELCIR");
    EndServerWait();
    std::string file;
    if (out.status != 0)
        ShowRequestError(this, out, true);
    else
        file = TrimmedRight(request.GetRecord().printoutFile);
    if (!file.empty())
        PrintDeskFile(key.library, file);
    Reload();
}

void UserNORREL::OnRenew() {
    if (!Usable(kRenew))
        return;
    const NorrelRequestKey key = key_;
    if (RunNorrelRenewDlg(this, key.requestNumber, key.dueDate, key.library) != 1)
        return;
    auto& request = C0457Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Line(out, Context().libraryCode, key.requestNumber);
    EndServerWait();
    const std::vector<std::string> items = request.Items().All();
    if (out.status != 0 || items.size() < 2) {
        if (out.status != 0)
            ShowRequestError(this, out, true);
        Empty();
        return;
    }
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    if (selected < 0)
        return;
    list.DeleteLine(selected);
    list.InsertLine(items[1], selected);
    list.SetCurSel(selected);
    UpdateButtons();
}

}  // namespace vorla::pelvo
