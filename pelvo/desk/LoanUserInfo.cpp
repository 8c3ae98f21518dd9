// The loan desk's patron panel.
#include "pelvo/desk/LoanUserInfo.h"

#include "print/mail/MailerDlg.h"

#include "core/BusyIndicator.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/APictureCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/PromptDialogs.h"
#include "forms/ToolBarControls.h"
#include "forms/ValueDisplays.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/LoanDeskDialogs.h"
#include "pelvo/desk/LoanSession.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/PatronServices.h"
#include "requests/PatronLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

// True disables both bars. False enables them: with clear the code 3 empties both and puts the
// focus on the patron bar, without it the code 4 leaves their text and the focus alone.
void EnableDeskInputBars(bool disable, bool clear) {
    if (disable)
        SetDeskInputBars(true, 0);
    else
        SetDeskInputBars(false, clear ? 3 : 4);
}

// The comma expression registers the loan desk's templates before the base constructor receives
// the template number, so the registration has to stay inside the base initialiser.
LoanUserInfo::LoanUserInfo() : ABaseFormView("LoanUserInfo", (RegisterLoanDeskTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    for (int id : {kNewCash, kPayCash, kReviewCash, kCancelUser, kPrint}) AddButton(id);
    AddBitmapButton(kMail, 524);
    for (int id : {6336, 6325, 6329, 6330}) AddStatic(id);
    AddFloatDisplay(kBalance, 8, 2);
    AddFloatDisplay(kFineSum, 8, 2);
    AddFloatDisplay(kTransferred, 8, 2);
    AddFloatEdit(kToPay, 8, 2);
    AddTabBrowser(kBrowser);
    AddPicture(kPicture, "DefBor.gif");
}

// A null set is ignored, so the panel keeps the pages it had.
void LoanUserInfo::SetPageSet(TreePageSet* pages) {
    if (pages != nullptr) {
        pageSet_ = pages;
        SetTreePageSet(pages);
    }
}

void LoanUserInfo::OnInitialUpdate() {
    // Read before the base call, so that it tells the state on entry; a repeated initial update
    // must not disable the buttons of a patron already shown.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    // These start disabled because no patron is shown yet; RefreshForm enables them once a patron
    // has passed its checks.
    for (int id : {kNewCash, kPayCash, kReviewCash, kMail, kPrint})
        if (win::Window* w = Child(id))
            w->Enable(false);
    // Cancelling stays possible without a patron, and ClearPanel leaves this button out of its
    // list as well.
    if (win::Window* w = Child(kCancelUser))
        w->Enable(true);
}

void LoanUserInfo::AddToResizer() {
    // The screen tabs and the patron text take the pane's width and height; the cash
    // group and the buttons stay at the right edge.
    const int all = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), all, kTabs);
    Resizer().AddControl(Child(kBrowser), all, kBrowser);
    for (int id : {kNewCash, kPayCash, kReviewCash, kCancelUser, kPrint, kMail, 6336, 6325, 6329, 6330, kBalance,
                   kFineSum, kTransferred, kToPay, kPicture, kCashGroup})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

bool LoanUserInfo::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kCancelUser && code == win::notify::Clicked) {
        win::Window* w = Child(kCancelUser);
        if (w != nullptr && w->IsEnabled())
            OnCancelUser();
        // The click counts as handled even when the button is disabled, so it does not reach the
        // base form.
        return true;
    }
    if (id == kPayCash && code == win::notify::Clicked) {
        OnPay(false);
        return true;
    }
    if (id == kNewCash && code == win::notify::Clicked) {
        OnNewCash();
        return true;
    }
    if (id == kReviewCash && code == win::notify::Clicked) {
        OnReviewCash();
        return true;
    }
    if ((id == kPrint || id == kMail) && code == win::notify::Clicked) {
        win::Window* w = Child(id);
        const CirculationContext* c = GetCirculationContext();
        // Letters and mail test their button here, whereas the cash handlers test their own.
        // Without a current patron there is neither an address nor an id to pass on.
        if (w == nullptr || !w->IsEnabled() || !w->IsVisible() || c == nullptr || !c->HasCurrentPatron())
            return true;
        if (id == kMail) {
            MailerDlg mailer(this, c->email);
            mailer.DoModal();
        } else if (GetDeskRunners().patronLetters) {
            GetDeskRunners().patronLetters(this, c->patronId);
        }
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void LoanUserInfo::SetAmount(int id, vorla::Money value) {
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(id)))
        edit->SetMoney(value);
    else if (win::Window* w = Child(id))
        w->SetText(value.Format());
}

// A missing control, an empty field or a text that does not parse all read as zero, so callers
// cannot tell these from a real zero amount.
vorla::Money LoanUserInfo::Amount(int id) {
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(id)))
        return edit->GetMoney().value_or(vorla::Money{});
    win::Window* w = Child(id);
    return w != nullptr ? vorla::Money::Parse(w->Text()).value_or(vorla::Money{}) : vorla::Money{};
}

// With total set the payment does not come from the panel's button, so the button's state is not
// tested and the whole balance is taken instead of the field.
void LoanUserInfo::OnPay(bool total) {
    const CirculationContext& c = *GetCirculationContext();
    win::Window* button = Child(kPayCash);
    const auto& pay = GetDeskRunners().cashPayment;
    if (!pay || !c.HasCurrentPatron() || (!total && (button == nullptr || !button->IsEnabled() || !button->IsVisible())))
        return;
    // The amount to pay is what the patron owes; the balance is negative for it.
    const vorla::Money amount = total ? Amount(kBalance) : -Amount(kToPay);
    // A patron owing 5.00 has the balance -5.00 and 5.00 in the field to pay; both ways give -5.00
    // here. Zero means nothing to pay, or a field that could not be read.
    if (amount.IsZero())
        return;
    vorla::Money balance{};
    const int outcome = pay(this, c.patronId, amount, total, balance);
    // This must come before the test below: it reads the patron again and repeats the C0404 check,
    // so the items counted there reflect the payment. A list of one item or none lets the desk go
    // on.
    AfterCash(outcome, balance);
    // Paid from the panel and nothing blocks the patron: the desk goes on with the items.
    if (total || outcome != 0 || C0404Request::Instance().Items().All().size() > 1)
        return;
    PelvoMainFrame* frame = GetPelvoMainFrame();
    if (frame == nullptr)
        return;
    if (ItemBar* bar = frame->GetItemBar(); bar != nullptr && bar->Edit() != nullptr)
        bar->Edit()->SetFocus();
    if (frame->PaneLayout() != 0)
        frame->RestorePaneSizes();
}

void LoanUserInfo::OnReviewCash() {
    win::Window* button = Child(kReviewCash);
    if (button == nullptr || !button->IsEnabled() || !button->IsVisible())
        return;
    // The frame's cash review: the patron's cash page.
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        frame->OnDeskCommand(pelvocmd::UserPayList);
}

void LoanUserInfo::OnNewCash() {
    const CirculationContext& c = *GetCirculationContext();
    win::Window* button = Child(kNewCash);
    const auto& run = GetDeskRunners().newCash;
    if (!run || !c.HasCurrentPatron() || button == nullptr || !button->IsEnabled() || !button->IsVisible())
        return;
    vorla::Money balance{};
    // 2: the outcome is unknown; the patron is read again as the server holds it.
    const int outcome = run(this, c.patronId, balance);
    // The dialog's codes differ from those of AfterCash: 1 is handed on as 0, so the new balance
    // is shown, and 2 stays 2, so the balance is not used. Other outcomes change nothing.
    if (outcome == 1 || outcome == 2)
        AfterCash(outcome == 1 ? 0 : 2, balance);
}

void LoanUserInfo::AfterCash(int outcome, vorla::Money balance) {
    if (outcome != 0 && outcome != 2)
        return;
    if (outcome == 0) {
        SetAmount(kBalance, balance);
        // Only a debt is offered for payment: a balance of -12.50 gives 12.50, a balance of 3.00
        // gives zero.
        SetAmount(kToPay, balance.IsNegative() ? -balance : vorla::Money{});
    }
    // When the patron is the one already shown, this asks for no verification text again. On
    // success ShowPatron replaces the amounts above with those of the server; on failure they
    // stay.
    if (VerifyPatron() == 0)
        ShowPatron();
    RefreshPatronTreeTitles();
}

void LoanUserInfo::RefreshForm() {
    CirculationContext& c = *GetCirculationContext();
    auto* pages = dynamic_cast<LoanTreePages*>(pageSet_);
    // Another patron ends the loan session and drops the selections of the previous one before
    // anything is read. A refresh of the same patron keeps them.
    if (shownPatronId_ != c.patronId) {
        C0404Request::Instance().ClearSelection();
        C0441Request::Instance().ClearSelection();
        if (pages != nullptr)
            pages->EndLoanSession();
    }
    // VerifyPatron has already shown its error, so the panel is only emptied here, which also
    // takes the patron out of the context.
    if (!c.HasCurrentPatron() || VerifyPatron() != 0) {
        ClearPanel();
        return;
    }
    ShowPatron();
    if (!c.HasCurrentPatron())
        return;  // the check refused the patron and cleared the panel
    // Set only after both checks, since VerifyPatron and CheckPatron compare with it to see
    // whether the patron is new. Set earlier, the verification prompt or the on-hold messages
    // would be skipped.
    shownPatronId_ = c.patronId;
    if (pages != nullptr)
        pages->RefreshLoanSession();
    // The cash commands where the patron cash library registered its dialogs;
    // ReviewCash jumps to the patron's cash view; letters where a library registered
    // them, and mail.
    if (win::Window* w = Child(kReviewCash))
        w->Enable(true);
    if (win::Window* w = Child(kPayCash))
        w->Enable(static_cast<bool>(GetDeskRunners().cashPayment));
    if (win::Window* w = Child(kNewCash))
        w->Enable(static_cast<bool>(GetDeskRunners().newCash));
    if (win::Window* w = Child(kPrint))
        w->Enable(static_cast<bool>(GetDeskRunners().patronLetters));
    if (win::Window* w = Child(kMail))
        w->Enable(true);
}

// Gives 0 when the patron was loaded, -1 when the prompt was not confirmed, otherwise the status
// of the failed request. On 0 the record stays in C0438, where ShowPatron reads it.
int LoanUserInfo::VerifyPatron() {
    CirculationContext& c = *GetCirculationContext();
    DeskSettings& settings = *GetDeskSettings();
    RequestResult result;
    // Asked once per patron: later refreshes find the id already shown and go straight to the
    // load.
    if (settings.userVerification && c.patronId != shownPatronId_) {
        // The text is kept only for its one call.
        std::string text;
        if (RunPromptDialogEx(this, "UserVerification", text, 20, 0, false) != 1)
            return -1;
        BeginServerWait();
        requests::C0106Request::Instance().Verify(result, c.libraryCode, c.patronId, text);
        EndServerWait();
        // Overwritten before the status is tested, so a refused text is blanked too.
        text.assign(text.size(), ' ');
        if (result.status != 0) {
            PlayLoanSound("UserVerification");
            ShowRequestError(this, result, true);
            return result.status;
        }
    }
    BeginServerWait();
    C0438Request::Instance().Load(result, c.libraryCode, c.patronId, 'L', &settings.lastLoanLibrary);
    EndServerWait();
    if (result.status != 0) {
        PlayLoanSound("NoUser");
        ShowRequestError(this, result, true);
        return result.status;
    }
    // A missing borrower record is no failure here: the result is still 0, and CheckPatron refuses
    // the patron afterwards.
    noBorrower_ = C0438Request::Instance().Borrower() ? 0 : 1;
    c.overridePermitted = C0438Request::Instance().GetRecord().overrideAllowed == "Y";
    if (noBorrower_ != 0)
        PlayLoanSound("NoBorrower");
    return 0;
}

// The result runs opposite to VerifyPatron: 1 lets the patron through, 0 refuses after a message.
// The flag for a missing borrower comes from the last load, so VerifyPatron has to run first.
int LoanUserInfo::CheckPatron() {
    CirculationContext& c = *GetCirculationContext();
    if (noBorrower_ != 0) {
        ShowMessage(this, "NoBorrower", "");
        return 0;
    }
    RequestResult result;
    C0404Request& check = C0404Request::Instance();
    BeginServerWait();
    check.Recheck(result, c.libraryCode, c.patronId);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return 0;
    }
    // Replaces the value VerifyPatron took from the patron record; the check has the last word.
    c.overridePermitted = check.PatronFlag();
    // The id shown is still the previous one at this point, so the messages come up once per
    // patron and not on each refresh.
    if (GetDeskSettings()->wantOnHoldMessage && c.patronId != shownPatronId_) {
        if (check.ItemsOnHold())
            ShowMessage(this, check.LoanItemsOnHold() ? "BorNorrelAndItemOnHold" : "BorItemOnHold", "");
        else if (check.LoanItemsOnHold())
            ShowMessage(this, "BorNorrelItemOnHold", "");
    }
    return 1;
}

// Expects the patron's record in C0438 from a VerifyPatron that has just succeeded. A refusal
// clears the context, which is how RefreshForm notices it.
void LoanUserInfo::ShowPatron() {
    CirculationContext& c = *GetCirculationContext();
    if (CheckPatron() == 0) {
        ClearPanel();
        return;
    }
    const C0438Request& patron = C0438Request::Instance();
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->SetHtmlText(patron.DisplayText());  // an empty text clears the view
    if (auto* picture = dynamic_cast<APictureCtrl*>(Child(kPicture))) {
        std::string server;
        if (ServiceRouter* router = GetServiceRouter(); router != nullptr && !c.pictureFile.empty() &&
                                                        router->FindServer(c.libraryCode, server) == 0)
            picture->ShowRemotePicture(c.pictureFile, server, c.pictureReload);
        else
            picture->ShowDefaultPicture();
        // The reload request holds for one display, and is dropped even when the default picture
        // was shown.
        c.pictureReload = false;
    }
    const vorla::Money balance = patron.Balance();
    SetAmount(kBalance, balance);
    SetAmount(kTransferred, patron.SecondAmount());
    SetAmount(kFineSum, patron.ThirdAmount());
    SetAmount(kToPay, balance.IsNegative() ? -balance : vorla::Money{});
    auto* pages = dynamic_cast<LoanTreePages*>(pageSet_);
    // Runs after the check. Any blocks disable the input bars until they are dealt with; with
    // none, or without loan pages, the bars are enabled with their text kept.
    const int blocks = pages != nullptr ? pages->ShowLoanBlocks() : 0;
    EnableDeskInputBars(blocks != 0, false);
}

void LoanUserInfo::ResetPatron() {
    if (CirculationContext* c = GetCirculationContext())
        c->ClearPatron();
    noBorrower_ = 0;
}

// Forgetting the id shown makes the next patron count as new, even the same one, so verification
// and messages are repeated. The loan session and the input bars are left to the caller.
void LoanUserInfo::ClearPanel() {
    ResetPatron();
    shownPatronId_.clear();
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->ClearPages();
    for (int id : {kToPay, kBalance, kTransferred, kFineSum}) SetAmount(id, vorla::Money{});
    for (int id : {kNewCash, kPayCash, kReviewCash, kPrint, kMail})
        if (win::Window* w = Child(id))
            w->Enable(false);
    if (auto* picture = dynamic_cast<APictureCtrl*>(Child(kPicture)))
        picture->Clear();
}

// Unlike a refusal, this also ends the loan session and empties both bars, ready for the next
// patron.
void LoanUserInfo::OnCancelUser() {
    ClearPanel();
    if (auto* pages = dynamic_cast<LoanTreePages*>(pageSet_))
        pages->EndLoanSession();
    EnableDeskInputBars(false, true);
}

void LoanUserInfo::FocusCancelUser() {
    // The pane is activated first and the focus set last, so that the button ends up with it.
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (win::Window* w = Child(kCancelUser))
        w->SetFocus();
}

}  // namespace vorla::pelvo
