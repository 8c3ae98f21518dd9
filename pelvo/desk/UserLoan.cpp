// The patron's loans page: the loans list and the loan detail below it.
#include "pelvo/desk/UserLoan.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "forms/AWebBrowser2.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/LoanDeskDialogs.h"
#include "pelvo/desk/LoanRenewDialogs.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "pelvo/requests/LoanServices.h"
#include "pelvo/requests/PatronListServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Status that makes RenewLine() give up the pass and RunRenewal() start it over. OnChangeDate()
// has the same value among the statuses that end its loop.
constexpr int kStatusRestart = 24;
// A checkLineCount of this value makes RenewLine() leave the loan unrenewed, without a prompt and
// without marking its line.
constexpr long kNoMessageCount = 9999;

// Needs an existing context, as the pointer is not tested. ClearForm() asks for the pointer itself
// and so does not depend on this.
CirculationContext& Context() { return *GetCirculationContext(); }

// The digits of text[from, from + width); blanks or a short line read as 0.
long NumberAt(std::string_view text, std::size_t from, std::size_t width) {
    if (from >= text.size())
        return 0;
    const std::string_view field = text.substr(from, width);
    long value = 0;
    for (char ch : field) {
        // Reading stops at the first character that is not a digit. Numbers therefore have to be
        // zero-filled: "000012" and "12  " both give 12, but a blank in front of the 12 gives 0.
        if (ch < '0' || ch > '9')
            return ch == ' ' && value == 0 ? 0 : value;
        value = value * 10 + (ch - '0');
    }
    return value;
}

// Only a single N or n switches the option off; an empty value or "NO" counts as on.
bool OnUnlessN(const char* key, const char* fallback) {
    std::string value;
    ReadProgramSetting("LoanList", key, fallback, value, 8, 1, 0);
    return !(value.size() == 1 && std::toupper(static_cast<unsigned char>(value[0])) == 'N');
}

// Returns the value as read. Callers compare it with "Y" or "N" exactly, so whether odd values
// count as on depends on each caller's test.
std::string Setting(const char* key, const char* fallback) {
    std::string value;
    ReadProgramSetting("LoanList", key, fallback, value, 8, 1, 0);
    return value;
}

void EnableChild(win::Window& form, int id, bool enable) {
    if (win::Window* w = form.Child(id))
        w->Enable(enable);
}

// The loan lines of a reply: its entries after the format line.
std::vector<std::string> LoanLinesOf(const requests::KeptList& items) { return items.Texts(); }

}  // namespace

// Fixed columns: document number 0 to 8, item sequence 9 to 14, due date 15 to 22, due hour 23 to
// 26, status 27. A line starting 000012345000010 gives document 12345, item 10. A line of 27
// characters or fewer gets a blank status, which matches none of the status letters tested here.
LoanLineKey ParseLoanLineKey(std::string_view text) {
    LoanLineKey key;
    key.documentNumber = NumberAt(text, 0, 9);
    key.itemSequence = NumberAt(text, 9, 6);
    key.dueDate = NumberAt(text, 15, 8);
    key.dueHour = NumberAt(text, 23, 4);
    key.status = text.size() > 27 ? text[27] : ' ';
    return key;
}

// Fixed columns: four digits of position, nine of document number, six of item sequence.
// "0003000012345000010" gives position 3, document 12345, item 10.
RenewalMessageKey ParseRenewalMessage(std::string_view text) {
    return {NumberAt(text, 0, 4), NumberAt(text, 4, 9), NumberAt(text, 13, 6)};
}

// --- UserLoan ---------------------------------------------------------------------------------

UserLoan::UserLoan()
    : ABaseFormView("UserLoan", (RegisterUserLoanTemplates(), kTemplate)),
      rfid_(std::make_unique<devices::RfidMediaReader>()) {
    ReadProgramGuiSysSetting("LoanList", "UserLoanSortType", "LOAN-1", sortType_, 21, 1, 0);
    // The sort code is held to 20 characters here and again in OnSortTypeChanged(), so what is
    // sent and what is saved have the same limit.
    if (sortType_.size() > 20)
        sortType_.resize(20);
    AddTabCtrl(kTabs, 2);
    AddListBox(kList);
    for (int id : {kRenew, kRenewAll, kReturn, kItem, kChangeDate, kNote, kLost, kClaimReturn, kLog}) AddButton(id);
    AddStatic(kSortLabel);
    // Stays without a list source until RefreshForm() knows the library.
    AddExpandCombo(kSort, "", "LOAN-SORT-TYPE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    AddBrowser(kBrowser);
}

// The sort order is saved when the page goes away, not at each change.
UserLoan::~UserLoan() { WriteProgramGuiSysSetting("LoanList", "UserLoanSortType", sortType_); }

const win::MessageMap& UserLoan::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseFormView::ClassMessageMap(),
        {win::MapMessage(0x538, &UserLoan::OnScreenMessage)}};
    return map;
}

win::LResult UserLoan::OnScreenMessage(win::WParam screen, win::LParam) {
    OnScreenChanged(static_cast<int>(screen));
    return 0;
}

// Returns true for what was handled here. Anything else, such as a click on a control without a
// case, goes on to the base form.
bool UserLoan::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList) {
        if (code == win::notify::ListSelChange) {
            OnSelChange();
            return true;
        }
        if (code == win::notify::ListDblClick) {
            OnItem();
            return true;
        }
        if (code == kListWantsMoreAfter) {
            OnListEnd();
            return true;
        }
    }
    if (id == kSort && code == win::notify::ComboSelChange) {
        OnSortTypeChanged();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kRenew: OnRenew(); return true;
            case kRenewAll: OnRenewAll(); return true;
            case kReturn: OnReturn(); return true;
            case kItem: OnItem(); return true;
            case kChangeDate: OnChangeDate(); return true;
            case kNote: OnNote(); return true;
            case kLost: OnLost(); return true;
            case kClaimReturn: OnClaimReturn(); return true;
            case kLog: OnCirculationLog(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// A null set is ignored and the earlier one kept. The pointer is stored here as well as in the
// base because OnCirculationLog() needs it.
void UserLoan::SetPageSet(TreePageSet* pages) {
    if (pages != nullptr) {
        pageSet_ = pages;
        SetTreePageSet(pages);
    }
}

// Links both ways: this page drives the detail, and the detail calls back through
// SelectMessageLoan(). With a view of another type detail_ is not set, which is why its uses test
// it for null.
void UserLoan::LinkDetail(win::Window* view) {
    if (auto* detail = dynamic_cast<UserLoanExpand*>(view)) {
        detail_ = detail;
        detail->SetLoanView(this);
    }
}

void UserLoan::OnInitialUpdate() {
    // Read before the base call, so that the set-up below runs only the first time.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The browser with the summary belongs to screen 1 and the other controls to screen 0. The tab
    // strip gets no screen, as it has to stay visible on both.
    for (const FormControlRecord& r : ControlRecords())
        if (r.controlId != kTabs)
            SetControlScreen(r.controlId, r.controlId == kBrowser ? 1 : 0);
    // screen_ has to match the screen on show, because OnSelChange() decides by it whether to fill
    // the detail.
    screen_ = FirstScreen() == 1 ? 1 : 0;
    ShowScreen(screen_);
    // Lets the list announce that it wants more lines; OnListEnd() switches this off while it
    // appends.
    List().SetPageNotify(1);
    UpdateButtons();
}

void UserLoan::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top;
    for (int id : {kTabs, kList, kBrowser}) Resizer().AddControl(Child(id), wide, id);
    for (int id : {kRenew, kRenewAll, kReturn, kItem, kChangeDate, kNote, kLost, kClaimReturn, kLog, kSortLabel, kSort})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

AListBox& UserLoan::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// Handlers test their button again because they can be reached without it: a double click on the
// list runs OnItem() directly.
bool UserLoan::Usable(int id) {
    win::Window* w = Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

void UserLoan::ShowSummary(std::string_view text) {
    if (auto* browser = dynamic_cast<AWebBrowser2*>(Child(kBrowser)))
        browser->ShowText(text);
}

// Cuts the selection to kMaxSelected without a word. RunRenewalPass() reads the selection itself,
// so that it can tell the user about the cut.
std::vector<int> UserLoan::SelectedLines() {
    std::vector<int> lines = List().GetSelItems();
    if (lines.size() > static_cast<std::size_t>(kMaxSelected))
        lines.resize(kMaxSelected);
    return lines;
}

// An index out of range or an empty line gives a default key, so callers need no bounds check of
// their own.
LoanLineKey UserLoan::LineKey(int index) {
    AListBox& list = List();
    if (index < 0 || index >= list.LineCount() || list.IsEmptyLine(index))
        return {};
    std::string text;
    list.GetLineText(text, index);
    return ParseLoanLineKey(text);
}

// The context is shared with the detail: FillMessages() picks the message of the loan recorded
// here. Record the loan before the detail is shown, or the detail marks the message of the loan
// before it.
void UserLoan::RecordCurrentLoan(int index, const LoanLineKey& key) {
    CirculationContext& c = Context();
    c.loanLine = index;
    c.loanDocument = key.documentNumber;
    c.loanSequence = key.itemSequence;
}

void UserLoan::RefreshForm() {
    SetFormEnabled(1);
    CirculationContext& c = Context();
    // Without a patron or a library nothing can be asked for, so the page is emptied and disabled
    // again.
    if (!c.HasCurrentPatron() || !c.HasLibrary()) {
        ClearForm();
        return;
    }
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort))) {
        // The source comes first, as the codes belong to the library and the saved code can only
        // be selected once they are there.
        combo->SetListSource(c.libraryCode.c_str(), c.libraryCode.c_str());
        combo->SelectCode(sortType_);
    }
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    // The last argument is -1 for a list from the start; further pages are asked for with the
    // number of lines already shown.
    C0407Request::Instance().List(result, c.libraryCode, c.patronId, sortType_, -1);
    EndServerWait();
    // The summary is asked for only when the list arrived. A failure of either ends in the same
    // error test, which empties the page.
    if (result.status == 0) {
        BeginServerWait();
        C0482Request::Instance().Execute(result, c.libraryCode, c.patronId);
        EndServerWait();
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        ClearForm();
        return;
    }
    // Messages and overrides of an earlier renewal have to go before FillList(), which selects a
    // loan and so makes the detail show whatever messages are left.
    c.renewalMessages.clear();
    C0445Request::Instance().ClearSelection();
    FillList(true);
    ShowSummary(C0482Request::Instance().SummaryText());
    GetActiveTreeNode();
}

// With clear set, the reply replaces the lines and the first one is selected; without it, the
// reply is appended as a further page and the selection is kept. Column format and renewal
// permission are taken from the reply either way.
void UserLoan::FillList(bool clear) {
    const C0407Request& request = C0407Request::Instance();
    const requests::KeptList& items = request.Items();
    AListBox& list = List();
    renewAllowed_ = request.RenewAllowed();
    if (items.HasHeading())
        list.SetHeaderFormat(items.Heading());
    // Drops the marks of failed loans at each fill, which is why RunRenewalPass() sets them again
    // after reading the list anew.
    list.ResetLineValues();
    if (clear)
        list.FreeLines();
    for (const std::string& line : LoanLinesOf(items)) list.AddLine(line);
    if (clear && list.LineCount() > 0)
        list.SetSel(0, true);
    if (items.Lines() == 0)
        renewAllowed_ = false;
    // Brings buttons, recorded loan and detail into line with the new contents.
    OnSelChange();
}

void UserLoan::ClearForm() {
    renewAllowed_ = false;
    // Tests the pointer itself instead of using Context(), so the page can be cleared without a
    // context.
    if (CirculationContext* c = GetCirculationContext())
        c->renewalMessages.clear();
    C0445Request::Instance().ClearSelection();
    List().FreeLines();
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort)))
        combo->ResetContent();
    ShowSummary({});
    UpdateButtons();
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->Clear();
}

void UserLoan::OnSelChange() {
    // On the summary screen the loan list is hidden, so the detail is emptied instead of showing a
    // loan the user cannot see.
    if (screen_ == 1) {
        if (detail_ != nullptr)
            detail_->Clear();
        UpdateButtons();
        return;
    }
    const std::vector<int> selected = SelectedLines();
    AListBox& list = List();
    // An empty line carries no loan key. With one in the selection only the buttons are updated,
    // and the recorded loan and the detail stay as they were.
    for (int index : selected)
        if (list.IsEmptyLine(index)) {
            UpdateButtons();
            return;
        }
    UpdateButtons();
    if (selected.size() == 1) {
        const LoanLineKey key = LineKey(selected.front());
        // Comes before ShowLoan(), which reads the recorded loan while it fills the messages.
        RecordCurrentLoan(selected.front(), key);
        if (detail_ != nullptr)
            detail_->ShowLoan(key);
    } else if (selected.size() > 1) {
        EnableChild(*this, kLog, false);
        if (detail_ != nullptr)
            detail_->ShowLoan({});
    } else {
        EnableChild(*this, kLog, false);
        if (detail_ != nullptr)
            detail_->Clear();
    }
}

// The status of the first selected line stands for the whole selection. With an 'A' line followed
// by an 'L' line, Renew and Change date are enabled, while Lost and Claim return are off because
// two lines are selected. The batch loops therefore test the status of each line again.
void UserLoan::UpdateButtons() {
    AListBox& list = List();
    const std::vector<int> selected = SelectedLines();
    const std::size_t n = selected.size();
    const char s = n > 0 ? LineKey(selected.front()).status : ' ';
    EnableChild(*this, kRenewAll, list.LineCount() > 0);
    EnableChild(*this, kRenew, n > 0);
    for (int id : {kReturn, kItem, kNote, kLog}) EnableChild(*this, id, n == 1);
    EnableChild(*this, kChangeDate, n > 0 && s == 'A');
    EnableChild(*this, kLost, n == 1 && s != 'L');
    EnableChild(*this, kClaimReturn, n == 1 && s == 'A');
}

void UserLoan::OnScreenChanged(int screen) {
    // Stored first, because OnSelChange() below branches on it.
    screen_ = screen;
    const CirculationContext& c = Context();
    if (c.HasCurrentPatron() && c.HasLibrary())
        OnSelChange();
    else
        ClearForm();
}

// Finds a loan by its key, as line numbers change when the list is read again. Gives -1 when the
// loan is not in the lines loaded so far.
int UserLoan::FindLoanLine(long documentNumber, long itemSequence) {
    AListBox& list = List();
    for (int i = 0; i < list.LineCount(); ++i) {
        const LoanLineKey key = LineKey(i);
        if (key.documentNumber == documentNumber && key.itemSequence == itemSequence)
            return i;
    }
    return -1;
}

void UserLoan::SelectMessageLoan() {
    SetFormEnabled(1);
    CirculationContext& c = Context();
    AListBox& list = List();
    // The recorded line serves only as a range check; the loan itself is looked up by document and
    // item below.
    if (c.renewalLine < 0 || c.renewalLine >= list.LineCount())
        return;
    const int index = FindLoanLine(c.renewalDocument, c.renewalSequence);
    if (index < 0)
        return;  // the message's loan is no longer listed
    // The list allows several selected lines, so the old selection is dropped before the new line
    // is added.
    list.SetSel(-1, false);
    list.SetSel(index, true);
    const LoanLineKey key = LineKey(index);
    // These steps stand in for OnSelChange(), which would turn the detail to its first screen and
    // away from the message the user has just chosen.
    RecordCurrentLoan(index, key);
    UpdateButtons();
    if (detail_ != nullptr)
        detail_->ShowLoanOnMessages(key);
}

bool UserLoan::RefreshLine(int index, bool follow) {
    // The key has to be read before the line is deleted below.
    const LoanLineKey key = LineKey(index);
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    // The one-line reply goes into the shared C0407 request and replaces the items of the page
    // read before. Nothing may rely on the earlier items after this call.
    C0407Request::Instance().Line(result, Context().libraryCode, key.documentNumber, key.itemSequence);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return false;
    }
    AListBox& list = List();
    const std::vector<std::string>& lines = C0407Request::Instance().Items().Texts();
    // The line is replaced by deleting and inserting it at the same index. A reply without lines
    // leaves the old one standing.
    if (!lines.empty()) {
        list.DeleteLine(index);
        list.InsertLine(lines.front(), index);
    }
    // Without follow the selection is left to the caller, who can refresh several lines and select
    // them again afterwards.
    if (!follow)
        return true;
    // A negative answer means the line could not be selected; the last line is taken instead.
    if (list.SetSel(index, true) < 0)
        list.SetSel(list.LineCount() - 1, true);
    OnSelChange();
    GetActiveTreeNode();
    return true;
}

// Appends page after page until the reply reports no more, up to kMaxPages. Returns false when a
// page fails or when the list is empty while more is reported, and the caller then gives up its
// work.
bool UserLoan::LoadRemainingPages() {
    C0407Request& request = C0407Request::Instance();
    const CirculationContext& c = Context();
    for (std::size_t page = 0; request.MoreFlag() && page < C0407Request::kMaxPages; ++page) {
        // The count serves twice: it tells the server where to go on, and it is compared
        // afterwards to see whether the page added anything.
        const int shown = List().LineCount();
        if (shown == 0)
            return false;
        RequestResult result;
        HideBubbleMessage();
        BeginServerWait();
        request.List(result, c.libraryCode, c.patronId, sortType_, shown);
        EndServerWait();
        if (result.status != 0) {
            ShowRequestError(this, result, true);
            return false;
        }
        FillList(false);
        // A page that adds nothing would be asked for again and again.
        if (List().LineCount() == shown)
            break;
    }
    return true;
}

void UserLoan::OnListEnd() {
    AListBox& list = List();
    // Off while lines are appended, so that the growing list cannot call for another page in the
    // middle of this one. It has to be switched on again below, or paging would stop for good.
    list.SetPageNotify(0);
    C0407Request& request = C0407Request::Instance();
    const CirculationContext& c = Context();
    if (request.MoreFlag() && list.LineCount() > 0) {
        RequestResult result;
        HideBubbleMessage();
        BeginServerWait();
        request.List(result, c.libraryCode, c.patronId, sortType_, list.LineCount());
        EndServerWait();
        FillList(false);
    }
    list.SetPageNotify(1);
}

void UserLoan::OnSortTypeChanged() {
    CirculationContext& c = Context();
    if (!c.HasCurrentPatron() || !c.HasLibrary())
        return;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort))) {
        // Later pages are requested with sortType_ too, so it has to change before the list is
        // read from the start; pages of two orders would not fit together.
        sortType_ = combo->SelectedCode();
        if (sortType_.size() > 20)
            sortType_.resize(20);
    }
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    C0407Request::Instance().List(result, c.libraryCode, c.patronId, sortType_, -1);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        ClearForm();
        return;
    }
    // Cleared before FillList(), as in RefreshForm(), so that the detail does not show messages of
    // the last renewal.
    c.renewalMessages.clear();
    C0445Request::Instance().ClearSelection();
    FillList(true);
}

// --- Renewals ---------------------------------------------------------------------------------

void UserLoan::OnRenew() {
    if (!Usable(kRenew))
        return;
    const std::vector<int> selected = SelectedLines();
    // Two or more lines go through the batch pass with its settings and renewal list; a single
    // line is renewed by the dialog below.
    if (selected.size() >= 2) {
        RenewSelected();
        return;
    }
    if (selected.empty())
        return;
    const int index = selected.front();
    const LoanLineKey key = LineKey(index);
    // 'L' and 'C' each have a message of their own. Another status than 'A' ends further down
    // without one.
    if (key.status == 'L') {
        ShowMessage(this, "RenewMark", "");
        return;
    }
    if (key.status == 'C') {
        ShowMessage(this, "RenewMarkClaim", "");
        return;
    }
    if (key.status != 'A')
        return;
    Context().renewalMessages.clear();
    C0445Request& renew = C0445Request::Instance();
    renew.ClearSelection();
    const int answer = RunLoanRenewDlg(this, nullptr, key.documentNumber, key.itemSequence);
    renew.MergeSelection(renew.GetRecord().overrideList);
    if (answer == picklists::kCancelled)
        return;
    RefreshLine(index);
}

void UserLoan::OnRenewAll() {
    // Needs the permission that came with the latest list reply as well as the button.
    if (!Usable(kRenewAll) || !renewAllowed_)
        return;
    RunRenewal(false);
}

void UserLoan::RenewSelected() {
    // Started by the Renew button, yet bound to the same permission as Renew all, since both run
    // the same pass.
    if (!Usable(kRenewAll) || !renewAllowed_)
        return;
    RunRenewal(true);
}

void UserLoan::RunRenewal(bool selectedOnly) {
    // A server that keeps answering "start again" is followed once only.
    if (RunRenewalPass(selectedOnly) == kStatusRestart)
        RunRenewalPass(selectedOnly);
}

// onlySecond is tested first and wins: it adds at most one line, and not an empty one. fromSecond
// alone adds the lines from index 1 to the end. With neither flag nothing is added.
void UserLoan::AddRenewalMessages(bool fromSecond, bool onlySecond) {
    const std::vector<std::string>& lines = C0445Request::Instance().CheckLines().Texts();
    std::vector<std::string>& messages = Context().renewalMessages;
    // Texts() holds the entries without the format line when the list has one; the
    // message list's first entry is its format.
    const std::size_t first = 1;
    if (onlySecond) {
        if (lines.size() > first && !lines[first].empty())
            messages.push_back(lines[first]);
        return;
    }
    if (fromSecond)
        for (std::size_t i = first; i < lines.size(); ++i) messages.push_back(lines[i]);
}

// Sends one loan and sorts the reply into an outcome: a first try, a repeat if an extension has to
// be answered, a forced repeat if checks are overridden, then the refresh of the line and the
// printout. The outcome tells RunRenewalPass() whether to go on, and whether the loan belongs on
// the renewal list.
UserLoan::LineOutcome UserLoan::RenewLine(Pass& pass, int index, const LoanLineKey& key, long position) {
    C0445Request& renew = C0445Request::Instance();
    const std::string& library = Context().libraryCode;
    // Read once, before the first call, so that repeats for this loan carry the same date and
    // hour.
    const long date = renew.DueDate(), hour = renew.DueHour();
    RequestResult result;
    HideBubbleMessage();
    BeginServerWait();
    renew.Auto(result, library, key.documentNumber, key.itemSequence, date, hour, position, pass.extensionAnswer,
               pass.printout);
    EndServerWait();
    // "00" stands for a question not answered yet. The answer is kept in the pass, so once it
    // differs from "00" the later loans are sent with it and the user is not asked again.
    if (renew.GetRecord().extensionNeeded == "Y" && pass.extensionAnswer == "00") {
        pass.extensionAnswer =
            AskLoanExtension(this, renew.GetRecord().extensionDate, renew.GetRecord().extensionHour);
        BeginServerWait();
        renew.Auto(result, library, key.documentNumber, key.itemSequence, date, hour, position,
                   pass.extensionAnswer, pass.printout);
        EndServerWait();
    }
    // The mark shows the line as not renewed. The key is stored too, because a Renew all pass
    // reads the list again and loses the marks.
    auto decline = [&] {
        AddRenewalMessages(true, false);
        List().SetLineValue(index, 1);
        pass.failed.push_back(key);
        return LineOutcome::kDeclined;
    };
    LineOutcome outcome = LineOutcome::kRenewed;
    if (result.status == requests::kStatusFieldError) {
        // The loan counts as not done, but gets no mark and does not join the failed loans.
        if (renew.GetRecord().checkLineCount == kNoMessageCount) {
            AddRenewalMessages(false, true);
            return LineOutcome::kNotDone;
        }
        bool force = false;
        // Two settings decide here. With the check windows on, the user is asked for each such
        // loan. With them off, the checks are overridden if that setting is "Y"; otherwise the
        // loan is declined without a question.
        if (pass.showChecks) {
            const bool permitted = renew.GetRecord().overrideAllowed == "Y";
            if (RunMessageListDlg(this, "LoanRenewCheck", renew.CheckLines().All(), 1, permitted ? 1 : 0, 0, 1, 1) !=
                picklists::kAccepted)
                return decline();
            // Adds the overrides of this loan to the selection the shared request keeps for the
            // calls that follow.
            if (pass.overrideSimilar)
                renew.MergeSelection(renew.GetRecord().overrideList);
            force = true;
        } else if (pass.overrideChecks) {
            force = true;
        } else {
            // Declined unasked: it is not a loan of the renewal list.
            decline();
            return LineOutcome::kNotDone;
        }
        if (force) {
            BeginServerWait();
            // Overwrites the first result, so the tests below judge the forced renewal and no
            // longer the refused one.
            renew.ForceAuto(result, library, key.documentNumber, key.itemSequence, date, hour, position,
                            pass.extensionAnswer, pass.printout);
            EndServerWait();
            AddRenewalMessages(false, true);
            if (detail_ != nullptr)
                detail_->ShowMessages(key);
            outcome = LineOutcome::kOverridden;
        }
    } else if (result.status == 0) {
        AddRenewalMessages(false, true);
    }
    // Tested before a line is marked or refreshed, because the whole pass is going to be repeated.
    if (result.status == kStatusRestart) {
        ShowRequestError(this, result, true);
        return LineOutcome::kRestart;
    }
    // RefreshLine() has already shown its own error, so the pass just ends if the line cannot be
    // read.
    if (result.status == 0) {
        if (!RefreshLine(index))
            return LineOutcome::kEndPass;
    } else if (result.status == requests::kStatusFieldError) {
        if (outcome != LineOutcome::kOverridden)
            outcome = LineOutcome::kNotDone;
    } else {
        // Another error is shown and the line marked, but the pass goes on with the next loan.
        ShowRequestError(this, result, true);
        List().SetLineValue(index, 1);
        pass.failed.push_back(key);
        outcome = LineOutcome::kFailed;
    }
    // The reply names a printout library only when there is something to print for this loan.
    if (!renew.GetRecord().printoutLibrary.empty())
        PrintDeskFile(renew.GetRecord().printoutLibrary, renew.GetRecord().printout.file);
    return outcome;
}

// Returns kStatusRestart when the pass has to be run again, and otherwise 0, which covers a
// finished pass as well as a cancelled or broken one.
int UserLoan::RunRenewalPass(bool selectedOnly) {
    CirculationContext& c = Context();
    AListBox& list = List();
    std::vector<int> lines;
    if (selectedOnly) {
        lines = list.GetSelItems();
        if (lines.size() > static_cast<std::size_t>(kMaxSelected)) {
            ShowMessage(this, "MoreThenAThousand", "");
            lines.resize(kMaxSelected);
        }
    }
    // Emptied at the start of each pass, so a repeated pass does not list the messages of the
    // first one twice.
    c.renewalMessages.clear();
    C0445Request& renew = C0445Request::Instance();
    renew.ClearSelection();
    const std::string patron = c.patronId;
    if (RunLoanRenewDlg(this, &patron, 0, 0) == picklists::kCancelled)
        return 0;
    renew.MergeSelection(renew.GetRecord().overrideList);
    // Renew all has to cover loans on pages not yet shown, so the rest is loaded before the lines
    // are counted. If that fails, no loan is renewed.
    if (!selectedOnly && !LoadRemainingPages())
        return 0;
    Pass pass;
    pass.selectedOnly = selectedOnly;
    // With the defaults the user is asked about checks loan by loan, and overrides are not carried
    // over to other loans.
    pass.overrideSimilar = OnUnlessN("RenewOverrideAllSimilar", "N");
    pass.showChecks = Setting("DisplayRenewAllCheckWindows", "Y") != "N";
    pass.overrideChecks = Setting("OverrideRenewAllChecks", "N") == "Y";
    pass.printout = DeskPrintoutParams("BorRenew");
    if (!selectedOnly) {
        const int count = list.LineCount();
        for (int i = 0; i < count; ++i) lines.push_back(i);
    } else {
        RequestResult reset;
        // The renewal list is built up loan by loan in the loop, so it has to start empty. For
        // Renew all, PrintRenewalList() does the reset instead.
        C0411Request::Instance().Reset(reset);
    }
    LoanLineKey last;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int index = lines[k];
        list.SetSel(index, true);
        const LoanLineKey key = LineKey(index);
        RecordCurrentLoan(index, key);
        last = key;
        // A loan of another status is still selected and recorded, but not sent.
        if (key.status != 'A')
            continue;
        // The position sent counts from 1. Selected lines with indexes 4 and 9 go out as 1 and 2,
        // while Renew all sends them as 5 and 10.
        const long position = selectedOnly ? static_cast<long>(k) + 1 : index + 1;
        const LineOutcome outcome = RenewLine(pass, index, key, position);
        if (outcome == LineOutcome::kRestart) {
            // Renew all clears the lines it selected on the way. For selected loans the selection
            // has to stay, because the repeated pass reads it again.
            if (!selectedOnly)
                list.SetSel(-1, false);
            return kStatusRestart;
        }
        // Ends without refreshing the list or offering the renewal list.
        if (outcome == LineOutcome::kEndPass)
            return 0;
        // Loans that were not done or failed stay off the renewal list; a loan declined by the
        // user is on it.
        if (selectedOnly && (outcome == LineOutcome::kRenewed || outcome == LineOutcome::kOverridden ||
                             outcome == LineOutcome::kDeclined)) {
            if (C0411Request::Instance().AddRenewedLoan(key.documentNumber, key.itemSequence) !=
                C0411Request::kRefused)
                ++pass.listed;
        }
    }
    if (selectedOnly) {
        // Refreshed without following, because replacing a line drops its selection. The lines are
        // selected together once the last one is done.
        for (int index : lines) {
            if (!RefreshLine(index, false)) {
                ClearForm();
                return 0;
            }
        }
        for (int index : lines) list.SetSel(index, true);
        OnSelChange();
        GetActiveTreeNode();
    } else {
        RequestResult result;
        HideBubbleMessage();
        BeginServerWait();
        // Read from the start, as the renewals may have changed the lines and their order.
        // FillList(true) leaves only the first page, so the remaining pages are loaded again.
        C0407Request::Instance().List(result, c.libraryCode, c.patronId, sortType_, -1);
        EndServerWait();
        if (result.status != 0) {
            ShowRequestError(this, result, true);
            ClearForm();
            return 0;
        }
        FillList(true);
        LoadRemainingPages();
        OnSelChange();
        // Comes after OnSelChange(), which showed the selected loan, and turns the detail to the
        // messages of the run.
        if (detail_ != nullptr)
            detail_->ShowMessages(last);
        GetActiveTreeNode();
        // FillList() wiped the marks and line numbers may differ now, so the failed loans are
        // found by key.
        for (const LoanLineKey& key : pass.failed)
            if (const int index = FindLoanLine(key.documentNumber, key.itemSequence); index >= 0)
                list.SetLineValue(index, 1);
    }
    PrintRenewalList(pass);
    return 0;
}

void UserLoan::PrintRenewalList(const Pass& pass) {
    if (Setting("WantBorListOnRenewAll", "Y") == "N")
        return;
    // Handed to the dialog, which fills in whether the patron is present. The answer picks the
    // print format below.
    std::string present = "N";
    BorPresentDlg dlg(this, &present);
    if (dlg.DoModal() != picklists::kAccepted)
        return;
    const PrintoutParams params = DeskPrintoutParams(present == "Y" ? "BorListRenewAll" : "BorListRenewAllRemote");
    // The patron look-up's flag "N" marks a patron whose list is not sent when away.
    const bool noRemoteList = Context().patronFlag == "N";
    if (present == "N" && noRemoteList)
        return;
    C0411Request& letter = C0411Request::Instance();
    RequestResult result;
    // Not done for selected loans: a reset here would drop the loans the pass has just added.
    if (!pass.selectedOnly)
        letter.Reset(result);
    (void)pass.listed;  // the record counts the loans AddRenewedLoan wrote
    const CirculationContext& c = Context();
    HideBubbleMessage();
    BeginServerWait();
    letter.Execute(result, c.libraryCode, c.patronId, "RENEW-LIST", params);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    PrintDeskFile(c.libraryCode, letter.PrintoutFile());
}

// --- Due date, return, lost, claimed, notes, item, log ----------------------------------------

void UserLoan::OnChangeDate() {
    if (!Usable(kChangeDate))
        return;
    const std::vector<int> selected = SelectedLines();
    std::string answer = "00";
    long date = 0, hour = 0;
    // A single loan offers its own due date and hour as the starting value. For several loans the
    // dialog starts from zero, as they need not share a date.
    if (selected.size() == 1) {
        const LoanLineKey key = LineKey(selected.front());
        date = key.dueDate;
        hour = key.dueHour;
    }
    if (RunLoanExtendDlg(this, date, hour) == picklists::kCancelled)
        return;
    AListBox& list = List();
    list.ResetLineValues();
    C0445Request& extend = C0445Request::Instance();
    const std::string& library = Context().libraryCode;
    // Works on the copied indexes, since RefreshLine() changes the selection in the list while the
    // loop runs.
    for (int index : selected) {
        const LoanLineKey key = LineKey(index);
        if (key.status != 'A')
            continue;
        // Overrides accepted for one loan must not carry over to the next.
        extend.ClearSelection();
        RequestResult result;
        HideBubbleMessage();
        BeginServerWait();
        extend.Extend(result, library, key.documentNumber, key.itemSequence, date, hour, false, answer);
        EndServerWait();
        // As in RenewLine(), the answer is kept outside the loop, so the question is not put again
        // for later loans.
        if (extend.GetRecord().extensionNeeded == "Y" && answer == "00") {
            answer = AskLoanExtension(this, extend.GetRecord().extensionDate, extend.GetRecord().extensionHour);
            BeginServerWait();
            extend.Extend(result, library, key.documentNumber, key.itemSequence, date, hour, false, answer);
            EndServerWait();
        }
        if (result.status == 0) {
            if (!RefreshLine(index))
                return;
            continue;
        }
        if (result.status == requests::kStatusFieldError) {
            const bool permitted = extend.GetRecord().overrideAllowed == "Y";
            if (RunMessageListDlg(this, "LoanExtendCheck", extend.CheckLines().All(), 1, permitted ? 1 : 0, 0, 1, 1) !=
                picklists::kAccepted) {
                // Refusing the checks marks this loan and goes on with the others.
                list.SetLineValue(index, 1);
                continue;
            }
            BeginServerWait();
            // The same request again, now with the override flag set after the staff accepted the
            // checks.
            extend.Extend(result, library, key.documentNumber, key.itemSequence, date, hour, true, answer);
            EndServerWait();
            if (result.status != 0) {
                ShowRequestError(this, result, true);
                return;
            }
            if (!RefreshLine(index))
                return;
            continue;
        }
        ShowRequestError(this, result, true);
        // The statuses in the first case end the loop, and the remaining loans are not tried.
        // Another status marks this line only.
        switch (result.status) {
            case 3: case 21: case 24: case 25: case 26: return;
            default: list.SetLineValue(index, 1); break;
        }
    }
}

void UserLoan::OnReturn() {
    const std::vector<int> selected = SelectedLines();
    if (!Usable(kReturn) || selected.empty())
        return;
    const int index = selected.front();
    const LoanLineKey key = LineKey(index);
    // The question comes only when the setting is exactly "Y"; by default the loan is returned at
    // once.
    if (Setting("WantReturnWarning", "N") == "Y" && ShowMessage(this, "ConfirmLoanReturn", "") != 1)
        return;
    const std::string& library = Context().libraryCode;
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    C0423Request::Instance().Delete(result, library, key.documentNumber, key.itemSequence);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    AListBox& list = List();
    // The loan is gone on the server, so its line is removed here instead of being read again
    // through RefreshLine().
    list.DeleteLine(index);
    list.ResetLineValues();
    if (index < list.LineCount()) {
        list.SetSel(-1, false);
        list.SetSel(0, true);
    } else if (list.LineCount() > 0) {
        list.SetSel(list.LineCount() - 1, true);
    }
    OnSelChange();
    // Reached only once the server has deleted the loan, so a refused return never gets to the
    // media reader.
    rfid_->Execute(library, key.documentNumber, key.itemSequence, 1, this);
    GetActiveTreeNode();
}

void UserLoan::OnLost() {
    const std::vector<int> selected = SelectedLines();
    if (!Usable(kLost) || selected.empty())
        return;
    const int index = selected.front();
    const LoanLineKey key = LineKey(index);
    if (key.status == 'L' || ShowMessage(this, "ConfirmLoanLost", "") != 1)
        return;
    const CirculationContext& c = Context();
    C0450Request& price = C0450Request::Instance();
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    // The price is fetched before anything is changed, so an error or a cancelled prompt leaves
    // the loan as it was.
    price.Get(result, c.libraryCode, key.documentNumber, key.itemSequence);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    vorla::Money cost = price.Amount();
    if (c.manualReplacement) {
        // The amount as typed, in hundredths; never through a binary fraction.
        if (RunNumberPromptDialog(this, "ReplacementCost", cost, 12, true) != picklists::kAccepted)
            return;
        // Keeps the price request in step with the typed amount, as the bill is made from that
        // request and Lost() gets the same cost.
        price.SetAmount(cost);
    }
    BeginServerWait();
    // The loan is marked lost before the bill is made, so a refusal here leaves no bill behind.
    C0423Request::Instance().Lost(result, c.libraryCode, key.documentNumber, key.itemSequence, cost);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    const PrintoutParams params = DeskPrintoutParams("LostMaterialBill");
    BeginServerWait();
    price.Put(result, c.libraryCode, key.documentNumber, key.itemSequence, params);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    PrintDeskFile(c.libraryCode, price.PrintoutFile());
    RefreshLine(index);
}

void UserLoan::OnClaimReturn() {
    const std::vector<int> selected = SelectedLines();
    if (!Usable(kClaimReturn) || selected.empty())
        return;
    const int index = selected.front();
    const LoanLineKey key = LineKey(index);
    // The status is tested apart from the button, so the claim goes out only for an 'A' loan and
    // after the user has agreed.
    if (key.status != 'A' || ShowMessage(this, "ConfirmClaimReturn", "") != 1)
        return;
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    C0423Request::Instance().Claim(result, Context().libraryCode, key.documentNumber, key.itemSequence);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    // The loan still exists, so its line is read again to show the new status.
    RefreshLine(index);
}

void UserLoan::OnNote() {
    const std::vector<int> selected = SelectedLines();
    if (!Usable(kNote) || selected.empty())
        return;
    const int index = selected.front();
    const LoanLineKey key = LineKey(index);
    const std::string& library = Context().libraryCode;
    C0423Request& note = C0423Request::Instance();
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    note.Get(result, library, key.documentNumber, key.itemSequence);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    C0423Record record;
    // The prompt edits this copy, so cancelling leaves the record in the shared request as the
    // server sent it.
    record.TakeBody(note.GetRecord());
    if (RunPromptDialog3042(this, "BorLoanNote", record.loanNote1, 30, record.loanNote2, 30) != 1)
        return;
    BeginServerWait();
    note.Put(result, library, key.documentNumber, key.itemSequence, &record);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    RefreshLine(index);
}

void UserLoan::OnItem() {
    const std::vector<int> selected = SelectedLines();
    if (!Usable(kItem) || selected.size() != 1)
        return;
    const LoanLineKey key = LineKey(selected.front());
    // A copy, not a reference as elsewhere: LoadItemByKey() works on the same context, and the
    // library is needed again afterwards.
    const std::string library = Context().libraryCode;
    if (Context().LoadItemByKey(this, library, key.documentNumber, key.itemSequence) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kItemTab, 0);
    char document[16];
    // Nine digits with leading zeros, so 1234 becomes "000001234". The remainder keeps the number
    // to nine digits, which fit the buffer.
    std::snprintf(document, sizeof document, "%09ld", key.documentNumber % 1000000000L);
    SendToNavigationView(library, document, 1);
}

void UserLoan::OnCirculationLog() {
    if (!Usable(kLog))
        return;
    CirculationLogObject object;
    object.library = Context().libraryCode;
    object.patronId = Context().patronId;
    object.logType = "LOAN";
    // With a loan selected the log is narrowed to it; otherwise the object carries only library,
    // patron and log type.
    const std::vector<int> selected = SelectedLines();
    if (!selected.empty()) {
        const LoanLineKey key = LineKey(selected.front());
        object.documentNumber = key.documentNumber;
        object.itemSequence = key.itemSequence;
    }
    if (auto* pages = dynamic_cast<UserTreePages*>(pageSet_))
        pages->ShowCirculationLog(object);
}

// --- UserLoanExpand ---------------------------------------------------------------------------

UserLoanExpand::UserLoanExpand() : ABaseFormView("UserLoanExpand", (RegisterUserLoanTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    AddTabBrowser(kBrowser);
    AddListBox(kMessages);
}

void UserLoanExpand::SetPageSet(TreePageSet* pages) {
    if (pages != nullptr)
        SetTreePageSet(pages);
}

// The counterpart of LinkDetail(). A view of another type leaves the link unset, and choosing a
// message then selects no loan.
void UserLoanExpand::LinkList(win::Window* view) {
    if (auto* loans = dynamic_cast<UserLoan*>(view))
        loans_ = loans;
}

void UserLoanExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // Screen 0 holds the detail and screen 1 the messages. ShowLoan() and the message methods rely
    // on these two numbers.
    SetControlScreen(kBrowser, 0);
    SetControlScreen(kMessages, 1);
    ShowScreen(FirstScreen());
}

void UserLoanExpand::AddToResizer() {
    // The detail and the messages take the pane's height, so that the detail's lines are
    // not cut at the template's five.
    const int wide = anchor::Left | anchor::Right | anchor::Top;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    for (int id : {kBrowser, kMessages}) Resizer().AddControl(Child(id), wide | anchor::Bottom, id);
}

bool UserLoanExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kMessages && code == win::notify::ListSelChange) {
        OnMessageSelChange();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

AListBox& UserLoanExpand::Messages() { return static_cast<AListBox&>(*GetControl(kMessages, BDLG_ALISTBOX)); }

// Goes through the tab strip when there is one, so that the chosen tab and the visible screen
// agree.
void UserLoanExpand::SelectScreen(int screen) {
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(screen);
    else
        ShowScreen(screen);
}

// Returns 0 when there is nothing to show, which includes a key with document number 0, and
// otherwise 1. The 1 does not tell whether the detail request succeeded.
int UserLoanExpand::ShowLoan(const LoanLineKey& key) {
    SetFormEnabled(1);
    shown_ = key;
    SelectScreen(0);
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->ClearPages();
    const CirculationContext& c = Context();
    if (!c.HasCurrentPatron() || !c.HasLibrary() || key.documentNumber == 0) {
        Clear();
        return 0;
    }
    LoadDetail();
    FillMessages();
    return 1;
}

// Called while the user is choosing in the message list, so the list is not filled again; that
// would drop the choice just made.
int UserLoanExpand::ShowLoanOnMessages(const LoanLineKey& key) {
    SetFormEnabled(1);
    shown_ = key;
    SelectScreen(1);
    const CirculationContext& c = Context();
    if (!c.HasCurrentPatron() || !c.HasLibrary()) {
        Clear();
        return 0;
    }
    LoadDetail();
    return 1;
}

// Sends no request and leaves the detail text alone; the messages come from the context.
int UserLoanExpand::ShowMessages(const LoanLineKey& key) {
    SetFormEnabled(1);
    shown_ = key;
    SelectScreen(1);
    FillMessages();
    return 1;
}

void UserLoanExpand::Clear() {
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->ClearPages();
    Messages().FreeLines();
    SetFormEnabled(0);
}

void UserLoanExpand::LoadDetail() {
    if (shown_.documentNumber == 0)
        return;
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    C0408Request::Instance().Execute(result, Context().libraryCode, shown_.documentNumber, shown_.itemSequence);
    EndServerWait();
    // A failed request empties the whole pane, so the detail of the loan shown before cannot be
    // taken for this one.
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        Clear();
        return;
    }
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->SetHtmlText(C0408Request::Instance().DetailText());
}

void UserLoanExpand::FillMessages() {
    AListBox& list = Messages();
    // Emptied before the test below, so old messages disappear even when there are no new ones.
    list.FreeLines();
    const CirculationContext& c = Context();
    if (c.renewalMessages.empty())
        return;
    // Only the column format comes from the last renewal reply. The lines come from the context,
    // where the pass collected them over many replies.
    const std::vector<std::string> all = C0445Request::Instance().CheckLines().All();
    if (!all.empty())
        list.SetHeaderFormat(all.front());
    for (const std::string& line : c.renewalMessages) list.AddLine(line);
    for (int i = 0; i < list.LineCount(); ++i) {
        std::string text;
        list.GetLineText(text, i);
        const RenewalMessageKey key = ParseRenewalMessage(text);
        // Chooses the first message of the recorded loan and stops; without a match nothing is
        // chosen.
        if (key.documentNumber == c.loanDocument && key.itemSequence == c.loanSequence) {
            list.SetCurSel(i);
            break;
        }
    }
    Invalidate();
}

void UserLoanExpand::OnMessageSelChange() {
    CirculationContext& c = Context();
    AListBox& list = Messages();
    const int chosen = list.GetCurSel();
    if (chosen < 0) {
        // -1 in all three fields means that no message is chosen, and SelectMessageLoan() does
        // nothing for a negative line.
        c.renewalLine = c.renewalDocument = c.renewalSequence = -1;
        return;
    }
    std::string text;
    list.GetLineText(text, chosen);
    const RenewalMessageKey key = ParseRenewalMessage(text);
    c.renewalLine = key.position - 1;
    c.renewalDocument = key.documentNumber;
    c.renewalSequence = key.itemSequence;
    if (key.position == 0) {
        c.renewalDocument = c.renewalSequence = -1;
        return;
    }
    // Selects the loan in the upper list, which in turn loads its detail through
    // ShowLoanOnMessages() while the messages stay in front.
    if (loans_ != nullptr)
        loans_->SelectMessageLoan();
}

// --- Registration -----------------------------------------------------------------------------


void RegisterUserLoanViews() {
    // The names are the ones the two constructors pass to their base, so keep them the same in
    // both places.
    RegisterDeskView("UserLoan", DeskViewMaker<UserLoan>());
    RegisterDeskView("UserLoanExpand", DeskViewMaker<UserLoanExpand>());
}

}  // namespace vorla::pelvo
