// The loan history page and the item loan form.
#include "pelvo/desk/LoanHistory.h"

#include <cstdio>

#include "core/BusyIndicator.h"
#include "core/ClientUtilities.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "forms/ColumnSets.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/LoanDeskDialogs.h"
#include "pelvo/desk/LoanRenewDialogs.h"
#include "pelvo/desk/LoanSession.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/requests/LoanRecordServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

namespace {
// Requires the circulation context to exist, as the pointer is dereferenced without a test.
CirculationContext& Context() { return *GetCirculationContext(); }
// The command handlers test this themselves, so a command that arrives while its button is
// disabled or hidden has no effect.
bool UsableChild(win::Window& form, int id) {
    win::Window* w = form.Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}
void EnableChild(win::Window& form, int id, bool enable) {
    if (win::Window* w = form.Child(id))
        w->Enable(enable);
}
}  // namespace

// --- LoanHistory ------------------------------------------------------------------------------

LoanHistory::LoanHistory() : ABaseFormView("LoanHistory", (RegisterLoanDeskTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    for (int id : {kPrint, kClear, kPrintUser, kItem, kUser}) AddButton(id);
}

// A null page set is ignored, so the one set earlier stays in force.
void LoanHistory::SetPageSet(TreePageSet* pages) {
    if (pages != nullptr) {
        pageSet_ = pages;
        SetTreePageSet(pages);
    }
}

void LoanHistory::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    // The list has no selection yet, so this puts the buttons that depend on one into their
    // disabled state.
    UpdateButtons();
}

void LoanHistory::AddToResizer() {
    // The page set makes its views before the splitter has laid the rows out, so the
    // list keeps its template height and follows only the width.
    const int wide = anchor::Left | anchor::Right | anchor::Top;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {kPrint, kClear, kPrintUser, kItem, kUser})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

AListBox& LoanHistory::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

bool LoanHistory::Usable(int id) { return UsableChild(*this, id); }

bool LoanHistory::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        UpdateButtons();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kPrint: OnPrint(); return true;
            case kClear: OnClear(); return true;
            case kPrintUser: OnPrintPatron(); return true;
            case kItem: OnItem(); return true;
            case kUser: OnPatron(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Rebuilds the page from the stored loan log. The log is reloaded first, then the rows are added
// in log order, which SelectedRecord and OnPrint need because they use a row's number as an index
// into the log.
void LoanHistory::Load() {
    DeskSettings& settings = *GetDeskSettings();
    settings.ReloadLoanLog();
    AListBox& list = List();
    list.FreeLines();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, "CIR_LOAN_LOG_LIST", LanguageDirection()));
    LoanLog& log = settings.Loans();
    for (int i = 0; i < log.Count(); ++i) {
        LoanLogEntry entry;
        if (log.GetLoan(i, &entry) != nullptr)
            AddLine(entry);
    }
    UpdateButtons();
}

// Adds one loan at the end and makes it the only selected row. Load uses it for each entry it
// reads.
void LoanHistory::AddLine(const LoanLogEntry& entry) {
    AListBox& list = List();
    // The list holds no more rows than the log can. With a capacity of 100 and 100 rows present,
    // row 0 is removed and the new loan becomes row 99.
    if (list.LineCount() >= GetDeskSettings()->Loans().Capacity())
        list.DeleteLine(0);
    std::string name;
    FormatUserName(entry.patronTitle, entry.patronName, name);
    char key[64];
    // Builds a key of fixed width: 12 characters for the patron, 30 for the barcode, 9 for the
    // document and 6 for the sequence, 57 in all, which fits the buffer. Short texts are padded
    // and long ones cut. Document 1234 with sequence 10 ends in "000001234000010". The remainders
    // keep large numbers from widening their columns.
    std::snprintf(key, sizeof key, "%-12.12s%-30.30s%09ld%06ld", entry.patronId.c_str(), entry.itemBarcode.c_str(),
                  entry.documentNumber % 1000000000L, entry.itemSequence % 1000000L);
    TaggedStringList values;
    values.Add('L', entry.patronId);
    values.Add('L', name);
    values.Add('L', entry.itemBarcode);
    values.Add('L', key);
    list.AddLine(BuildColumnLine(values, "CIR_LOAN_LOG_LIST", LanguageDirection()));
    // The list allows several selected rows, so the old selection is removed first; otherwise the
    // new row would merely join it.
    list.SetSel(-1, false);
    list.SetSel(list.LineCount() - 1, true);
    UpdateButtons();
}

// Succeeds only with exactly one selected row whose log entry can be read. On false the entry must
// not be used.
bool LoanHistory::SelectedRecord(LoanLogEntry& entry) {
    const std::vector<int> selected = List().GetSelItems();
    return selected.size() == 1 && GetDeskSettings()->Loans().GetLoan(selected.front(), &entry) != nullptr;
}

// Printing receipts works for one or more rows, while the patron actions need exactly one. The
// item button also needs the loan's item library to be the working library. Whatever changes the
// selection or the rows should end with this call.
void LoanHistory::UpdateButtons() {
    const std::size_t n = List().GetSelItems().size();
    EnableChild(*this, kPrint, n > 0);
    EnableChild(*this, kPrintUser, n == 1);
    EnableChild(*this, kUser, n == 1);
    LoanLogEntry entry;
    EnableChild(*this, kItem, n == 1 && SelectedRecord(entry) && entry.itemLibrary == Context().libraryCode);
}

int LoanHistory::PrintReceipts() { return PrintHeldLoanReceipts(this); }

void LoanHistory::OnPrint() {
    if (!Usable(kPrint))
        return;
    LoanLog& log = GetDeskSettings()->Loans();
    std::vector<ReceiptLoan> loans;
    // Rows whose log entry cannot be read are left out, and the others are still printed.
    for (int index : List().GetSelItems()) {
        LoanLogEntry entry;
        if (log.GetLoan(index, &entry) != nullptr)
            loans.push_back({entry.patronId, entry.itemLibrary, entry.documentNumber, entry.itemSequence});
    }
    PrintLoanReceiptSets(this, loans);
}

// Uses the selected row only to learn the patron, then collects that patron's loans from the whole
// log, selected or not. If the log holds loans of patrons A, B and A and one of A's rows is
// selected, two loans are printed.
void LoanHistory::OnPrintPatron() {
    LoanLogEntry chosen;
    if (!Usable(kPrintUser) || !SelectedRecord(chosen))
        return;
    LoanLog& log = GetDeskSettings()->Loans();
    std::vector<ReceiptLoan> loans;
    for (int i = 0; i < log.Count(); ++i) {
        LoanLogEntry entry;
        if (log.GetLoan(i, &entry) != nullptr && entry.patronId == chosen.patronId)
            loans.push_back({entry.patronId, entry.itemLibrary, entry.documentNumber, entry.itemSequence});
    }
    PrintLoanReceiptSets(this, loans);
}

// Makes the loan's item the current one and opens it in the item tab. The tab is switched only
// after the load has succeeded, so a failure leaves the user on this page.
void LoanHistory::OnItem() {
    LoanLogEntry entry;
    if (!Usable(kItem) || !SelectedRecord(entry))
        return;
    if (Context().LoadItemByKey(this, entry.itemLibrary, entry.documentNumber, entry.itemSequence) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kItemTab, 0);
    char document[16];
    // The navigation view is given the document number as nine digits with leading zeros, so 12345
    // is sent as "000012345".
    std::snprintf(document, sizeof document, "%09ld", entry.documentNumber % 1000000000L);
    SendToNavigationView(entry.itemLibrary, document, 1);
}

void LoanHistory::OnPatron() {
    LoanLogEntry entry;
    if (!Usable(kUser) || !SelectedRecord(entry))
        return;
    // The patron is loaded under the working library and not under the item's library from the log
    // entry.
    if (Context().LoadPatron(this, Context().libraryCode, entry.patronId, true) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kUserTab, 11);
}

// Empties the log in memory and saves it at once. Load reads the stored log again, so without the
// save the old loans could come back at the next load. There is no question to the user here.
void LoanHistory::OnClear() {
    if (!Usable(kClear))
        return;
    DeskSettings& settings = *GetDeskSettings();
    settings.Loans().Clear();
    settings.SaveLoanLog();
    List().FreeLines();
    UpdateButtons();
}

// --- ItemLoan ---------------------------------------------------------------------------------

ItemLoan::ItemLoan() : ABaseFormView("ItemLoanDisplay", (RegisterLoanDeskTemplates(), kTemplate)) {
    AddTabBrowser(kBrowser);
    for (int id : {kBorrower, kRenew, kLog}) AddButton(id);
}

void ItemLoan::SetPageSet(TreePageSet* pages) {
    if (pages != nullptr) {
        pageSet_ = pages;
        SetTreePageSet(pages);
    }
}

void ItemLoan::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    // The buttons act on a loaded loan, so they start disabled and are enabled by RefreshForm once
    // a loan has arrived.
    if (first)
        for (int id : {kBorrower, kRenew, kLog}) EnableChild(*this, id, false);
}

void ItemLoan::AddToResizer() {
    Resizer().AddControl(Child(kBrowser), anchor::Left | anchor::Right | anchor::Top | anchor::Bottom, kBrowser);
    for (int id : {kBorrower, kRenew, kLog}) Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

bool ItemLoan::Usable(int id) { return UsableChild(*this, id); }

bool ItemLoan::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
            case kBorrower: OnBorrower(); return true;
            case kRenew: OnRenew(); return true;
            case kLog: OnCirculationLog(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Fetches the current item's loan into the shared C0462Request instance, from which the callers
// take the text and the renewable flag. Returns 0 on success. Without a library or an item it
// returns 1 and sends no request; a server error is shown here, so callers need not report it.
int ItemLoan::LoadLoan() {
    CirculationContext& c = Context();
    if (!c.HasLibrary() || !c.HasCurrentItem())
        return 1;
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    C0462Request::Instance().Execute(result, c.libraryCode, c.documentNumber, c.itemSequence);
    EndServerWait();
    if (result.status != 0)
        ShowRequestError(this, result, true);
    return result.status;
}

// Shows the loan, or clears the page when there is no item or the load fails. Renew follows the
// server's answer, whereas the other two buttons only need a loan to exist.
void ItemLoan::RefreshForm() {
    SetFormEnabled(1);
    CirculationContext& c = Context();
    if (c.HasLibrary() && c.HasCurrentItem() && LoadLoan() == 0) {
        EnableChild(*this, kBorrower, true);
        EnableChild(*this, kLog, true);
        EnableChild(*this, kRenew, C0462Request::Instance().Renewable());
        if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
            browser->SetHtmlText(C0462Request::Instance().LoanText());
        return;
    }
    ClearDisplay();
}

// Disables the buttons along with the text, so that none of them can act on a loan that is no
// longer shown.
void ItemLoan::ClearDisplay() {
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->ClearPages();
    for (int id : {kBorrower, kRenew, kLog}) EnableChild(*this, id, false);
    SetFormEnabled(0);
}

// Works in two steps: the server names the item's borrower, then the context loads that patron. A
// failure in the first step returns before the context is touched, so its patron stays as it was.
// Returns 0 only when both steps succeed.
int ItemLoan::LoadBorrower(bool idOnly) {
    CirculationContext& c = Context();
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    C0413Request::Instance().Execute(result, c.libraryCode, c.documentNumber, c.itemSequence, c.itemBarcode);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return result.status;
    }
    const std::string borrower = C0413Request::Instance().PatronId();
    return c.LoadPatron(this, c.libraryCode, borrower, idOnly);
}

void ItemLoan::OnBorrower() {
    if (!Usable(kBorrower) || LoadBorrower(true) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kUserTab, 2);
}

// A result of 2 from the dialog leaves the page alone. After other results the loan is fetched
// again, so that the text shows its state after the renewal attempt.
void ItemLoan::OnRenew() {
    if (!Usable(kRenew))
        return;
    const CirculationContext& c = Context();
    if (RunLoanRenewDlg(this, nullptr, c.documentNumber, c.itemSequence) == 2)
        return;
    if (LoadLoan() != 0)
        return;
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->SetHtmlText(C0462Request::Instance().LoanText());
}

// Opens the item's circulation log limited to its current borrower. LoadBorrower must come first,
// because the filter below takes the patron from the context.
void ItemLoan::OnCirculationLog() {
    if (!Usable(kLog) || LoadBorrower(false) != 0)
        return;
    PelvoMainFrame* frame = GetPelvoMainFrame();
    if (frame == nullptr)
        return;
    // The page is chosen before its view is looked up, since a page set makes a view when its page
    // is chosen.
    frame->ShowMainTab(PelvoMainFrame::kItemTab, 5);
    if (auto* log = frame->ItemPages().ViewAs<CirculationLogPane>("CirculationLog")) {
        // The filter joins library, patron, document and item sequence, so the log is narrowed to
        // this item and this patron together.
        CirculationLogObject object;
        object.library = Context().libraryCode;
        object.patronId = Context().patronId;
        object.logType = "LOAN-ITEM";
        object.documentNumber = Context().documentNumber;
        object.itemSequence = Context().itemSequence;
        log->SetFilterContext(object);
    }
}

}  // namespace vorla::pelvo
