// The booking lists and their shared actions.
#include "pelvo/holds/BookingList.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "core/ListLineParsers.h"
#include "devices/RfidMediaReader.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/holds/DeletionNoteDialog.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/BookingServices.h"
#include "pelvo/requests/HoldServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using search::ControlUsable;

namespace {

constexpr long kStatusObjections = 20;

std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

// Only the exact "Y" counts as yes.
bool SettingIsYes(std::string_view section, std::string_view key) {
    std::string value;
    ReadProgramSetting(section, key, "Y", value, 10, 1, 0);
    return value == "Y";
}

// The server's objections; true when staff override them.
bool OverrideObjections(win::Window* form) {
    C0471Request& request = C0471Request::Instance();
    const int buttons = request.GetRecord().confirmFlag == "Y" ? 1 : 0;
    return RunMessageListDlg(form, "BookingErrorList", request.Items().All(), 1, buttons, 0, 1, 1) ==
           picklists::kAccepted;
}

// Deliver or loan: first without the override, then, when staff accept the server's
// objections, with it. False when refused, failed or not overridden.
template <class Send>
bool SendWithOverride(win::Window* form, Send send) {
    RequestResult out;
    BeginServerWait();
    send(out, "N");
    EndServerWait();
    if (out.status == kStatusObjections) {
        if (!OverrideObjections(form))
            return false;
        out = {};
        BeginServerWait();
        send(out, "Y");
        EndServerWait();
    }
    if (out.status != 0) {
        ShowRequestError(form, out, true);
        return false;
    }
    return true;
}

}  // namespace

BookingKey ParseBookingKey(const char* line) {
    if (line == nullptr)
        return {};
    BookingLine parsed;
    ParseBookingLine(parsed, line);
    return {parsed.number0, parsed.number9, parsed.number15, parsed.char19};
}

bool DeleteBooking(win::Window* form, const BookingKey& key, std::string_view section) {
    const std::string library = Library();
    const bool wantLetter = SettingIsYes(section, "WantDeleteLetter");
    std::string letterFile;
    if (wantLetter) {
        std::string note;
        if (SettingIsYes(section, "WantDeleteLetterNote")) {
            std::string typed;
            RunDeletionNoteDialog(form, "DeleteBookingNote", typed);
            note = typed.substr(0, 100);
        }
        C0448Request& letters = C0448Request::Instance();
        const requests::PrintoutParams params = LoadDeskPrintout("HoldDelete");
        RequestResult out;
        BeginServerWait();
        letters.PrintBookingLetter(out, library, key.documentNumber, key.itemSequence, key.requestSequence, note,
                                   params);
        EndServerWait();
        // A booking whose letter failed is never deleted.
        if (out.status != 0) {
            ShowRequestError(form, out, true);
            return false;
        }
        letterFile = letters.PrintoutFile();
    }
    RequestResult out;
    BeginServerWait();
    C0471Request::Instance().Delete(out, library, key.documentNumber, key.itemSequence, key.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(form, out, true);
        return false;
    }
    // Only now: a refused deletion leaves no letter for a booking that stands.
    if (wantLetter)
        PrintDeskFile(library, letterFile);
    return true;
}

bool DeliverBooking(win::Window* form, const BookingKey& key) {
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout("BookingDeliver");
    C0471Request& request = C0471Request::Instance();
    if (!SendWithOverride(form, [&](RequestResult& out, const char* flag) {
            request.Deliver(out, library, key.documentNumber, key.itemSequence, key.requestSequence, flag, params);
        }))
        return false;
    PrintDeskFile(library, request.GetRecord().printoutFile);
    return true;
}

bool LoanBooking(win::Window* form, const BookingKey& key, const BookingListRules& rules,
                 devices::RfidMediaReader& reader) {
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout("LoanReceipt");
    C0471Request& request = C0471Request::Instance();
    if (!SendWithOverride(form, [&](RequestResult& out, const char* flag) {
            request.Loan(out, library, key.documentNumber, key.itemSequence, key.requestSequence, flag, params);
        }))
        return false;
    const DeskSettings* settings = GetDeskSettings();
    if (rules.printLoanReceiptAlways || (settings != nullptr && settings->loanReceiptMode == 1))
        PrintDeskFile(library, request.GetRecord().printoutFile);
    TagDeskItem(reader, library, key.documentNumber, key.itemSequence, 2, form);
    return true;
}

bool ReallocateBooking(win::Window* form, const BookingKey& key) {
    RequestResult out;
    BeginServerWait();
    C0471Request::Instance().Realloc(out, Library(), key.documentNumber, key.itemSequence, key.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(form, out, true);
        return false;
    }
    return true;
}

void PrintBooking(win::Window* form, const BookingKey& key) {
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout("BookingPrint");
    C0471Request& request = C0471Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Print(out, library, key.documentNumber, key.itemSequence, key.requestSequence, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(form, out, true);
        return;
    }
    PrintDeskFile(library, request.GetRecord().printoutFile);
}

// --- BookingList ------------------------------------------------------------------------------

namespace {
constexpr int kButtons[] = {BookingList::kDelete, BookingList::kBorrower, BookingList::kDeliver,
                            BookingList::kLoan, BookingList::kReallocate, BookingList::kPrint};
}

BookingList::BookingList(const char* formName)
    : ABaseFormView(formName, (RegisterHoldTemplates(), kTemplate)),
      section_(formName),
      reader_(std::make_unique<devices::RfidMediaReader>()) {
    AddTabCtrl(kTabs, 1);
    for (int id : kButtons) AddButton(id);
    AddListBox(kList, false, true);
}

BookingList::~BookingList() = default;

AListBox& BookingList::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void BookingList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    for (int id : kButtons) EnableControl(id, false);
}

void BookingList::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : kButtons) Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

bool BookingList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectBooking();
        return true;
    }
    if ((id == 1 || id == 2) && code == win::notify::Clicked) {
        ReloadList();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kDelete: OnDelete(); return true;
        case kBorrower: OnBorrower(); return true;
        case kDeliver: OnDeliver(); return true;
        case kLoan: OnLoan(); return true;
        case kReallocate: OnReallocate(); return true;
        case kPrint: OnPrint(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void BookingList::RefreshForm() {
    SetFormEnabled(1);
    if (!HasOwner()) {
        ClearList();
        return;
    }
    Reload();
}

void BookingList::ClearList() {
    List().FreeLines();
    key_ = {};
    for (int id : kButtons) EnableControl(id, false);
    SetFormEnabled(0);
}

void BookingList::ReloadList() {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (!HasOwner()) {
        ClearList();
        return;
    }
    Reload();
}

void BookingList::Reload() {
    FetchBookings();
    FillList();
}

bool ItemBookingList::HasOwner() const {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr && c->HasCurrentItem();
}

void ItemBookingList::FetchBookings() {
    HideBubbleMessage();
    const CirculationContext* c = GetCirculationContext();
    if (c == nullptr)
        return;
    RequestResult out;
    BeginServerWait();
    C0415Request::Instance().ItemBook(out, c->libraryCode, c->documentNumber, c->itemSequence);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(this, out, true);
}

void BookingList::FillList() {
    AListBox& list = List();
    const int remembered = list.GetFirstSelected();
    list.FreeLines();
    const auto& items = C0415Request::Instance().Items();
    // The header alone is no list.
    if (items.size() > 1) {
        list.SetHeaderFormat(items.front());
        for (std::size_t i = 1; i < items.size(); ++i) list.AddLine(items[i]);
    }
    const int count = list.LineCount();
    const int selected = remembered >= 0 && remembered < count ? remembered : count - 1;
    if (selected >= 0)
        list.SetCurSel(selected);
    OnSelectBooking();
}

void BookingList::OnSelectBooking() {
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    std::string text;
    if (selected >= 0)
        list.GetLineText(text, selected);
    key_ = ParseBookingKey(selected >= 0 ? text.c_str() : nullptr);
    for (int id : {kDelete, kBorrower, kLoan, kReallocate, kPrint}) EnableControl(id, selected >= 0);
    EnableControl(kDeliver, selected >= 0 && key_.deliverable == 'Y');
}

void BookingList::DropSelectedLine() {
    AListBox& list = List();
    const int index = list.GetFirstSelected();
    if (index < 0)
        return;
    list.DeleteLine(index);
    if (list.LineCount() > 0)
        list.SetCurSel(index < list.LineCount() ? index : list.LineCount() - 1);
}

void BookingList::OnDelete() {
    if (!ControlUsable(*this, kDelete) || List().GetFirstSelected() < 0)
        return;
    if (ShowMessageAnswer(this, "ConfirmBookingDelete", "") != cmd::Yes)
        return;
    if (!DeleteBooking(this, key_, section_))
        return;
    DropSelectedLine();
    Reload();
}

void BookingList::OnDeliver() {
    if (!ControlUsable(*this, kDeliver) || List().GetFirstSelected() < 0)
        return;
    if (ShowMessageAnswer(this, "ConfirmBookingDeliver", "") != cmd::Yes)
        return;
    if (DeliverBooking(this, key_))
        Reload();
}

void BookingList::OnLoan() {
    if (!ControlUsable(*this, kLoan) || List().GetFirstSelected() < 0)
        return;
    if (!LoanBooking(this, key_, BookingListRules{false}, *reader_))
        return;
    DropSelectedLine();
    Reload();
}

void BookingList::OnReallocate() {
    if (!ControlUsable(*this, kReallocate) || List().GetFirstSelected() < 0)
        return;
    if (ReallocateBooking(this, key_))
        Reload();
}

void BookingList::OnPrint() {
    if (!ControlUsable(*this, kPrint) || List().GetFirstSelected() < 0)
        return;
    PrintBooking(this, key_);
}

void ItemBookingList::OnBorrower() {
    if (!ControlUsable(*this, kBorrower) || List().GetFirstSelected() < 0)
        return;
    CirculationContext* c = GetCirculationContext();
    if (c == nullptr)
        return;
    C0471Request& request = C0471Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, c->libraryCode, key_.documentNumber, key_.itemSequence, key_.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    std::string patron = request.GetRecord().bookingPatronId.substr(0, 12);
    while (!patron.empty() && patron.back() == ' ') patron.pop_back();
    if (c->LoadPatron(this, c->libraryCode, patron, true) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame()) {
        if (UserBar* bar = frame->GetUserBar()) {
            bar->SetFieldText(c->patronId.c_str(), nullptr);
            bar->SetSecondFieldText(c->patronDisplay.c_str());
        }
        frame->ShowMainTab(PelvoMainFrame::kUserTab, 15);
    }
}

// --- UserBookingList --------------------------------------------------------------------------

bool UserBookingList::HasOwner() const {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr && c->HasCurrentPatron();
}

void UserBookingList::FetchBookings() {
    HideBubbleMessage();
    const CirculationContext* c = GetCirculationContext();
    if (c == nullptr)
        return;
    RequestResult out;
    BeginServerWait();
    C0415Request::Instance().UserBook(out, c->libraryCode, c->patronId);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(this, out, true);
}

void UserBookingList::OnBorrower() {
    if (!ControlUsable(*this, kBorrower) || List().GetFirstSelected() < 0)
        return;
    CirculationContext* c = GetCirculationContext();
    if (c == nullptr || c->LoadItemByKey(this, c->libraryCode, key_.documentNumber, key_.itemSequence) != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kItemTab, 0);
    SendToNavigationView(c->libraryCode, std::to_string(key_.documentNumber), 1);
}

}  // namespace vorla::pelvo
