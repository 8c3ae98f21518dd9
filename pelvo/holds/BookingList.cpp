// The booking lists and their shared actions.
#include "pelvo/holds/BookingList.h"

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ListLineParsers.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/holds/BookingExpand.h"
#include "pelvo/holds/BookingFiltersDlg.h"
#include "pelvo/holds/DeletionNoteDialog.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/BookingServices.h"
#include "picklists/KeyPagedList.h"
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

// The one failing status that is put to staff as a question; SendWithOverride shows any other
// non-zero status as an error.
constexpr long kStatusObjections = 20;

// Read afresh on each call, so an action uses the library that is current when it starts. Without
// a desk context the code is empty.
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
    // Both the confirm flag and the messages come from the last reply held by the shared
    // C0471Request, so this must run before another request goes through it.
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
    // The wait ends before any dialog opens, so the busy state does not last while staff read the
    // objections.
    EndServerWait();
    if (out.status == kStatusObjections) {
        // No error is shown on this path, as staff have just seen the objections and declined.
        if (!OverrideObjections(form))
            return false;
        // Clears the first reply, so that its status 20 cannot be taken for the outcome of the
        // second call.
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

// Turns a list line into the numbers that the booking requests need. A null line gives an empty
// key with document number 0, which the library's list tests for.
BookingKey ParseBookingKey(const char* line) {
    if (line == nullptr)
        return {};
    BookingLine parsed;
    ParseBookingLine(parsed, line);
    // The values are matched by position, so the order of the fields in BookingKey has to stay
    // document, item sequence, request sequence, deliverable flag.
    return {parsed.number0, parsed.number9, parsed.number15, parsed.char19};
}

void ResetBookingFilters() { C0472Request::Instance().ResetFilters(); }

// Works in three steps: the server prepares the letter, the booking is deleted, and the letter is
// printed. A failure in either of the first two shows the error and returns false, so the caller
// keeps its line. The section names where the two letter settings are read, which lets each list
// have its own.
bool DeleteBooking(win::Window* form, const BookingKey& key, std::string_view section) {
    const std::string library = Library();
    const bool wantLetter = SettingIsYes(section, "WantDeleteLetter");
    std::string letterFile;
    if (wantLetter) {
        std::string note;
        // The note setting is read only when a letter is wanted, since the note has no other use.
        // It stays empty when the setting is off or the dialog writes nothing into it.
        if (SettingIsYes(section, "WantDeleteLetterNote")) {
            std::string typed;
            RunDeletionNoteDialog(form, "DeleteBookingNote", typed);
            note = typed.substr(0, 100);
        }
        C0448Request& letters = C0448Request::Instance();
        const requests::PrintoutParams params = LoadDeskPrintout("HoldDelete");
        RequestResult out;
        BeginServerWait();
        letters.PrintBookingLetter(out, library, key.documentNumber, key.itemSequence, key.requestSequence,
                                   note, params);
        EndServerWait();
        // A booking whose letter failed is never deleted.
        if (out.status != 0) {
            ShowRequestError(form, out, true);
            return false;
        }
        // Kept in a local until the deletion has succeeded, because the file is printed only at
        // the very end.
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

// Delivers with the override question if the server objects, then prints the file named in the
// reply. The lambda captures by reference, which holds because SendWithOverride calls it before
// returning.
bool DeliverBooking(win::Window* form, const BookingKey& key) {
    const std::string library = Library();
    // Loaded before sending, because the print parameters travel with the request and the server's
    // reply names the finished file.
    const requests::PrintoutParams params = LoadDeskPrintout("BookingDeliver");
    C0471Request& request = C0471Request::Instance();
    if (!SendWithOverride(form, [&](RequestResult& out, const char* flag) {
            request.Deliver(out, library, key.documentNumber, key.itemSequence, key.requestSequence, flag, params);
        }))
        return false;
    PrintDeskFile(library, request.GetRecord().printoutFile);
    return true;
}

// Lends the booked item to its patron. After a successful loan come the receipt and the item's
// tag, and neither changes the result: true means that the loan was made.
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
    // The receipt parameters are sent with each loan, but the file is printed only if the list's
    // rule demands it or the desk's receipt mode is 1. Without desk settings the rule alone
    // decides.
    if (rules.printLoanReceiptAlways || (settings != nullptr && settings->loanReceiptMode == 1))
        PrintDeskFile(library, request.GetRecord().printoutFile);
    // Done last, so that a loan that was refused or not overridden leaves the tag untouched.
    TagDeskItem(reader, library, key.documentNumber, key.itemSequence, 2, form);
    return true;
}

// Has no override step: status 20 is shown as an error here like any other failure.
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

// Returns nothing because a printout changes no booking, so the caller has nothing to reload.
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

// Filled by position, in the field order of BookingListIds. The fifth value is the button that
// differs between the layouts: Borrower here, Filters in the library's list. The final flag is
// passed to AddListBox as the line limit.
constexpr BookingListIds kDeskListIds{BookingList::kTemplate, BookingList::kTabs,     BookingList::kList,
                                      BookingList::kDelete,   BookingList::kBorrower, BookingList::kDeliver,
                                      BookingList::kLoan,     BookingList::kReallocate, BookingList::kPrint,
                                      false};
constexpr BookingListIds kAdminListIds{
    PelvoAdminBookingList::kTemplate, PelvoAdminBookingList::kTabs,    PelvoAdminBookingList::kList,
    PelvoAdminBookingList::kDelete,   PelvoAdminBookingList::kFilters, PelvoAdminBookingList::kDeliver,
    PelvoAdminBookingList::kLoan,     PelvoAdminBookingList::kReallocate, PelvoAdminBookingList::kPrint,
    true};

// The one list of the six action buttons, used to add, disable and anchor them. A new button has
// to be entered here as well as in the id tables and in OnCommand.
std::vector<int> ButtonsOf(const BookingListIds& ids) {
    return {ids.del, ids.second, ids.deliver, ids.loan, ids.reallocate, ids.print};
}

}  // namespace

// Builds the form from the id table alone, so the same code serves both templates. The comma
// expression registers the templates before the base class gets the template id.
BookingList::BookingList(const char* formName, const BookingListIds& ids, const char* letterSection)
    : ABaseFormView(formName, (RegisterHoldTemplates(), ids.templateId)),
      ids_(ids),
      section_(letterSection),
      reader_(std::make_unique<devices::RfidMediaReader>()) {
    AddTabCtrl(ids_.tabs, 1);
    for (int id : ButtonsOf(ids_)) AddButton(id);
    AddListBox(ids_.list, ids_.limitToThreeLines, true);
}

// Defined in this file, where the complete type of the reader owned by reader_ is known, as its
// deletion requires.
BookingList::~BookingList() = default;

// Counts on the constructor having added ids_.list as a list box: the result is dereferenced and
// cast at once, so the id must not name another kind of control.
AListBox& BookingList::List() { return static_cast<AListBox&>(*GetControl(ids_.list, BDLG_ALISTBOX)); }

// Links both ways: the list sends its selection to the detail form, and the detail form learns
// which list it belongs to. Passing null or a window of another type removes the link on this
// side, and the list then works without a detail form.
void BookingList::LinkDetail(win::Window* detail) {
    detail_ = dynamic_cast<BookingExpand*>(detail);
    if (detail_ != nullptr)
        detail_->SetListForm(this);
}

void BookingList::OnInitialUpdate() {
    // Read before the base call, which can change the answer. The set-up below runs once; later
    // calls go no further than the base class.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    // No line is selected yet, so there is nothing for a button to act on until OnSelectBooking
    // enables them.
    for (int id : ButtonsOf(ids_)) EnableControl(id, false);
}

// The tabs and the list grow with the window in both directions, while the buttons keep their size
// and stay at the top right.
void BookingList::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddDlgItem(*this, ids_.tabs, wide);
    Resizer().AddDlgItem(*this, ids_.list, wide);
    for (int id : ButtonsOf(ids_)) Resizer().AddDlgItem(*this, id, anchor::Right | anchor::Top);
}

// Compares against ids_ instead of fixed numbers, so one handler serves both layouts. Each action
// has its own method, which checks again that its button is usable and that a line is selected.
bool BookingList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == ids_.list && code == win::notify::ListSelChange) {
        OnSelectBooking();
        return true;
    }
    // Tested before the Clicked check, so these two ids are taken whatever the notification code
    // is.
    if (id == 1 || id == 2) {
        CallFirstOwnVirtual(*this, id);
        return true;
    }
    if (code == win::notify::Clicked) {
        if (id == ids_.del) {
            OnDelete();
            return true;
        }
        if (id == ids_.second) {
            OnSecond();
            return true;
        }
        if (id == ids_.deliver) {
            OnDeliver();
            return true;
        }
        if (id == ids_.loan) {
            OnLoan();
            return true;
        }
        if (id == ids_.reallocate) {
            OnReallocate();
            return true;
        }
        if (id == ids_.print) {
            OnPrint();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// The form is enabled first because ClearList disables it again when there is no owner; the other
// way round, an empty form would stay enabled.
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
    // The key goes together with the lines, so no later action can reach a booking that is no
    // longer shown.
    key_ = {};
    for (int id : ButtonsOf(ids_)) EnableControl(id, false);
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->Clear();
}

// Does what RefreshForm does, but brings the view pane to the front before the list is filled.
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

// FetchBookings returns nothing; its result is the Items of the shared C0415Request. The item's
// and the patron's list both use that object, so the lines are copied out directly after the
// fetch.
void BookingList::Reload() {
    FetchBookings();
    std::vector<std::string> items;
    for (std::string_view line : C0415Request::Instance().Items()) items.emplace_back(line);
    FillList(items);
}

void BookingList::FillList(const std::vector<std::string>& items) {
    AListBox& list = List();
    // Has to be read before FreeLines, which takes the selection away with the lines.
    const int remembered = list.GetFirstSelected();
    list.FreeLines();
    // The header alone is no list.
    if (items.size() > 1) {
        list.SetHeaderFormat(items.front());
        for (std::size_t i = 1; i < items.size(); ++i) list.AddLine(items[i]);
    }
    const int count = list.LineCount();
    const int selected = remembered >= 0 && remembered < count ? remembered : count - 1;
    if (selected >= 0)
        list.SetCurSel(selected);
    // Called for an empty list too: with no selection it empties the key, disables the buttons and
    // passes the empty key to the detail form.
    OnSelectBooking();
}

// Keeps key_, the buttons and the detail form in step with the selected line. The actions use key_
// and do not parse the line again, so each change of the selection has to pass through here.
void BookingList::OnSelectBooking() {
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    std::string text;
    if (selected >= 0)
        list.GetLineText(text, selected);
    key_ = ParseBookingKey(selected >= 0 ? text.c_str() : nullptr);
    for (int id : {ids_.del, ids_.second, ids_.loan, ids_.reallocate, ids_.print}) EnableControl(id, selected >= 0);
    // Delivery needs more than a selection: the flag character in the line itself must be 'Y'.
    EnableControl(ids_.deliver, selected >= 0 && key_.deliverable == 'Y');
    ShowSelected();
}

void BookingList::ShowSelected() {
    if (detail_ != nullptr)
        detail_->ShowBooking(key_);
}

// Removes the selected line and moves the selection to the line that takes its place. Of five
// lines, deleting index 1 selects 1 again; deleting index 4 leaves four lines and selects 3.
void BookingList::DropSelectedLine() {
    AListBox& list = List();
    const int index = list.GetFirstSelected();
    if (index < 0)
        return;
    list.DeleteLine(index);
    if (list.LineCount() > 0)
        list.SetCurSel(index < list.LineCount() ? index : list.LineCount() - 1);
}

// For actions that take a booking off the list. The neighbour is selected first, and the reload
// then remembers its position: with A, B, C and B deleted, C is selected before and after the
// reload.
void BookingList::AfterLineGone() {
    DropSelectedLine();
    Reload();
}

// Asks before anything is sent. A "no" or a failed deletion leaves the list untouched, so the same
// booking stays selected.
void BookingList::OnDelete() {
    if (!ControlUsable(*this, ids_.del) || List().GetFirstSelected() < 0)
        return;
    if (ShowMessageAnswer(this, "ConfirmBookingDelete", "") != cmd::Yes)
        return;
    if (!DeleteBooking(this, key_, section_))
        return;
    AfterLineGone();
}

void BookingList::OnDeliver() {
    if (!ControlUsable(*this, ids_.deliver) || List().GetFirstSelected() < 0)
        return;
    if (ShowMessageAnswer(this, "ConfirmBookingDeliver", "") != cmd::Yes)
        return;
    // The line is not dropped by hand as after a loan; the reload alone shows what the server now
    // lists, with the flag that decides about a further delivery.
    if (DeliverBooking(this, key_))
        Reload();
}

// Asks no question of its own; staff are asked only if the server objects. A successful loan uses
// the booking up, so its line is dropped like a deleted one.
void BookingList::OnLoan() {
    if (!ControlUsable(*this, ids_.loan) || List().GetFirstSelected() < 0)
        return;
    if (!LoanBooking(this, key_, BookingListRules{PrintsLoanReceiptAlways()}, *reader_))
        return;
    AfterLineGone();
}

void BookingList::OnReallocate() {
    if (!ControlUsable(*this, ids_.reallocate) || List().GetFirstSelected() < 0)
        return;
    if (ReallocateBooking(this, key_))
        Reload();
}

void BookingList::OnPrint() {
    if (!ControlUsable(*this, ids_.print) || List().GetFirstSelected() < 0)
        return;
    PrintBooking(this, key_);
}

// --- ItemBookingList --------------------------------------------------------------------------

ItemBookingList::ItemBookingList() : BookingList("ItemBookingList", kDeskListIds, "ItemBookingList") {}

// The base class asks this before each fetch: without a current item the list is cleared instead
// of being filled.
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

// Goes from the booking to its patron. The key has no patron in it, so the booking is first read
// from the server, then the patron is loaded into the desk context, and only after that does the
// display change.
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
    // The id is the first 12 characters of the field without its trailing blanks, so "A123" padded
    // to 12 is looked up as "A123".
    std::string patron = request.GetRecord().bookingPatronId.substr(0, 12);
    while (!patron.empty() && patron.back() == ' ') patron.pop_back();
    // When the patron does not load, the method ends here and the user bar and the tab stay as
    // they were.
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

UserBookingList::UserBookingList() : BookingList("UserBookingList", kDeskListIds, "UserBookingList") {}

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

// The counterpart of the item list's button, going from the booking to its item. Document number
// and item sequence are already in the key, so the booking itself need not be read first.
void UserBookingList::OnBorrower() {
    if (!ControlUsable(*this, kBorrower) || List().GetFirstSelected() < 0)
        return;
    CirculationContext* c = GetCirculationContext();
    // The context is tested first and the load runs only when there is one; a failed load leaves
    // the current tab in front.
    if (c == nullptr || c->LoadItemByKey(this, c->libraryCode, key_.documentNumber, key_.itemSequence) != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kItemTab, 0);
    SendToNavigationView(c->libraryCode, std::to_string(key_.documentNumber), 1);
}

// --- PelvoAdminBookingList --------------------------------------------------------------------

// The library's list keeps its deletion-letter settings where the item's list does.
PelvoAdminBookingList::PelvoAdminBookingList() : BookingList("PelvoAdminBkList", kAdminListIds, "ItemBookingList") {
    picklists::PagedListDescription description;
    description.fetch = [](const std::string* boundary, bool, picklists::ListPage& page) {
        C0472Request& request = C0472Request::Instance();
        // A next page goes on from the key of the last line shown.
        const BookingKey from = boundary != nullptr ? ParseBookingKey(boundary->c_str()) : BookingKey{};
        RequestResult out;
        BeginServerWait();
        request.Execute(out, Library(), from.documentNumber, from.itemSequence, from.requestSequence,
                        boundary != nullptr ? "NEXT_LIST" : "START_LIST");
        EndServerWait();
        page.items = request.Items().All();
        page.moreAfter = request.MoreFlag();
        return out;
    };
    // A line that yields document number 0 cannot serve as a starting point, because its key would
    // look the same as the one sent for a first page.
    description.continuable = [](const std::string& boundary) {
        return ParseBookingKey(boundary.c_str()).documentNumber != 0;
    };
    // Every page starts with its header line, which the list shows once.
    description.furtherFrom = 1;
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

PelvoAdminBookingList::~PelvoAdminBookingList() = default;

void PelvoAdminBookingList::OnInitialUpdate() {
    const bool first = !IsInitialised();
    BookingList::OnInitialUpdate();
    // The request object is shared and can still hold filters from earlier. They are dropped once,
    // when the form first opens; later updates keep what staff have chosen.
    if (first)
        ResetBookingFilters();
}

bool PelvoAdminBookingList::HasOwner() const {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr && c->HasLibrary();
}

// The list's call for more lines is taken here, before the base class, which knows only the
// selection change of the list.
bool PelvoAdminBookingList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == kListWantsMoreAfter) {
        OnListEnd();
        return true;
    }
    return BookingList::OnCommand(id, code, control, result);
}

// Goes through the pager and not through FetchBookings and FillList. If the pager reports failure,
// the list is cleared, and with it the filters, so the next reload starts unfiltered.
void PelvoAdminBookingList::Reload() {
    HideBubbleMessage();
    // The selection stays by its place; the last line when that is gone.
    if (!paging_->Reload(List())) {
        ClearList();
        return;
    }
    OnSelectBooking();
}

// Also reached from RefreshForm and ReloadList when there is no library, so filters set for one
// library do not stay on after the list has lost its owner.
void PelvoAdminBookingList::ClearList() {
    BookingList::ClearList();
    ResetBookingFilters();
}

// Differs from the base version in two ways: the Filters button does not depend on a selection,
// and the other buttons follow the key instead of the selected line.
void PelvoAdminBookingList::OnSelectBooking() {
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    std::string text;
    if (selected >= 0)
        list.GetLineText(text, selected);
    key_ = ParseBookingKey(selected >= 0 ? text.c_str() : nullptr);
    // Enabled even with no lines, since filters that match nothing could otherwise not be changed
    // from here.
    EnableControl(kFilters, true);
    // Bookings in use are only listed.
    if (selected >= 0 && C0472Request::Instance().GetFilter("ACTIVE_BOOKING") == "Y")
        key_ = {};
    // Testing the key covers three cases at once: no selection, a list of bookings in use, and a
    // line without a document number.
    const bool usable = key_.documentNumber != 0;
    for (int id : {kDelete, kLoan, kReallocate, kPrint}) EnableControl(id, usable);
    EnableControl(kDeliver, usable && key_.deliverable == 'Y');
    ShowSelected();
}

void PelvoAdminBookingList::OnListEnd() {
    // An empty list has no last line whose key could ask for the next page.
    if (!HasOwner() || List().LineCount() == 0)
        return;
    HideBubbleMessage();
    paging_->Next(List());
}

// Needs no selected line, unlike the other buttons. If the dialog is left without OK, the lines
// and the selection stay as they are.
void PelvoAdminBookingList::OnFilters() {
    if (!ControlUsable(*this, kFilters))
        return;
    if (RunBookingFiltersDlg(this) != cmd::Ok)
        return;
    // From the first page under the new filters.
    List().FreeLines();
    Reload();
}

}  // namespace vorla::pelvo
