// The return desk's patron panel.
#include "pelvo/desk/ReturnUserInfo.h"

#include "core/BusyIndicator.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/APictureCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/ControlResizer.h"
#include "forms/ValueDisplays.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/ReturnTemplates.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "print/mail/MailerDlg.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

// Shows the money account of the patron named by the desk settings' lastReturnPatronId and starts
// payments, letters, mail and the cash review for that patron. LoadBalance fills the shared
// C0438Request instance from the server, and the display methods then read balance, sums and
// summary text from it, so a load has to come before them. A negative balance means the patron
// owes money. Payment and new-cash dialogs are optional runners; after one reports success or an
// unknown outcome, the account is read again. A failed load empties the panel, so no earlier
// patron's amounts stay on screen.
const win::MessageMap& ReturnUserInfo::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapCommand(kReviewCash, &ReturnUserInfo::OnReviewCash),
                                      win::MapCommand(kPayCash, &ReturnUserInfo::OnPayCash),
                                      win::MapCommand(kNewCash, &ReturnUserInfo::OnNewCash),
                                      win::MapCommand(kPrint, &ReturnUserInfo::OnPrint),
                                      win::MapCommand(kMail, &ReturnUserInfo::OnMail)}};
    return map;
}

// The comma expression registers the templates before the base constructor receives the template
// number; the controls added below belong to that template.
ReturnUserInfo::ReturnUserInfo() : ABaseFormView("ReturnUserInfo", (RegisterReturnTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddTabBrowser(kBrowser);
    AddPicture(kPicture, "DefBor.gif");
    for (int id : {kNewCash, kPayCash, kReviewCash, kPrint})
        AddButton(id);
    AddBitmapButton(kMail, 524);
    for (int id : {6033, 6414, 6073, 6415})
        AddStatic(id);
    for (int id : {kOwed, kTransferred, kFines})
        AddFloatDisplay(id, 8, 2);
    AddFloatEdit(kToPay, 8, 2);
}

// A page set of another type is ignored: neither pages_ nor the base's page set changes then.
void ReturnUserInfo::SetPageSet(TreePageSet* pages) {
    if (auto* returnPages = dynamic_cast<ReturnTreePages*>(pages)) {
        pages_ = returnPages;
        SetTreePageSet(pages);
    }
}

// The reference is taken without a null check, so this relies on the constructor's
// AddTabBrowser(kBrowser) having registered the control.
ATabBrowser& ReturnUserInfo::Browser() {
    return static_cast<ATabBrowser&>(*GetControl(kBrowser, BDLG_TAB_BROWSER));
}

void ReturnUserInfo::OnInitialUpdate() {
    // Read before the base call, which may change the answer. The controls are assigned to their
    // screen on the first update alone, while the panel is cleared on every one.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first) {
        AssignControlsToScreen(ScreenTabs(), this, 0,
                               {kBrowser, kPicture, kNewCash, kPayCash, kReviewCash, kPrint, kMail, 6033, 6414, 6073,
                                6415, kOwed, kTransferred, kFines, kToPay});
        ShowScreen(FirstScreen());
    }
    ClearPanel();
}

void ReturnUserInfo::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    Resizer().AddControl(Child(kBrowser), 15, kBrowser);
    for (int id : {kPicture, kNewCash, kPayCash, kReviewCash, kPrint, kMail, 6033, 6414, 6073, 6415, kOwed,
                   kTransferred, kFines, kToPay})
        Resizer().AddControl(Child(id), 6, id);
}

void ReturnUserInfo::EnableButton(int id, bool enable) {
    if (win::Window* w = Child(id))
        w->Enable(enable);
}

vorla::Money ReturnUserInfo::Shown(int id) {
    // What is shown was written by Money::Format; anything else reads as 0.
    if (win::Window* w = Child(id))
        return vorla::Money::Parse(w->Text()).value_or(vorla::Money{});
    return {};
}

vorla::Money ReturnUserInfo::AmountToPay() { return Shown(kToPay); }

// Copies the figures of the last load into the controls without asking the server, so callers run
// LoadBalance first.
void ReturnUserInfo::ShowAmounts() {
    const C0438Request& request = C0438Request::Instance();
    auto show = [this](int id, vorla::Money value) {
        if (auto* display = dynamic_cast<AFloatDisplay*>(GetControl(id, BDLG_FLOAT_DISPLAY)))
            display->SetText(value.Format());
    };
    show(kOwed, request.Balance());
    show(kTransferred, request.SecondAmount());
    show(kFines, request.ThirdAmount());
    const vorla::Money balance = request.Balance();
    // A balance of -12.50 proposes 12.50 to pay and allows payment; a balance of 3.00 or zero
    // proposes 0 and keeps the pay button disabled.
    const vorla::Money toPay = balance.IsNegative() ? -balance : vorla::Money{};
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(kToPay)))
        edit->SetMoney(toPay);
    else if (win::Window* edit = Child(kToPay))
        edit->SetText(toPay.Format());
    EnableButton(kPayCash, balance.IsNegative() && static_cast<bool>(GetDeskRunners().cashPayment));
}

// Prefers the edit control's own value and otherwise parses the window text, as for the kOwed
// display. A missing control or unreadable text counts as zero, which OnPay takes as nothing to
// pay.
vorla::Money ReturnUserInfo::Amount(int id) {
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(id)))
        return edit->GetMoney().value_or(vorla::Money{});
    win::Window* w = Child(id);
    return w != nullptr ? vorla::Money::Parse(w->Text()).value_or(vorla::Money{}) : vorla::Money{};
}

// Puts the balance a cash dialog returned on screen at once. Transferred sum, fines and summary
// text still hold the earlier state until ShowSummary reloads them.
void ReturnUserInfo::ShowNewBalance(vorla::Money balance) {
    if (auto* display = dynamic_cast<AFloatDisplay*>(GetControl(kOwed, BDLG_FLOAT_DISPLAY)))
        display->SetText(balance.Format());
    const vorla::Money toPay = balance.IsNegative() ? -balance : vorla::Money{};
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(kToPay)))
        edit->SetMoney(toPay);
    EnableButton(kPayCash, balance.IsNegative() && static_cast<bool>(GetDeskRunners().cashPayment));
}

// With `total` the whole balance is paid and the button's state is not consulted; otherwise the
// pay button must be enabled and visible, and the sum comes from the kToPay field.
void ReturnUserInfo::OnPay(bool total) {
    const DeskSettings* settings = GetDeskSettings();
    win::Window* button = Child(kPayCash);
    const auto& pay = GetDeskRunners().cashPayment;
    if (!pay || settings == nullptr || settings->lastReturnPatronId.empty() ||
        (!total && (button == nullptr || !button->IsEnabled() || !button->IsVisible())))
        return;
    // The amount to pay is what the patron owes; the balance is negative for it.
    const vorla::Money amount = total ? Amount(kOwed) : -Amount(kToPay);
    // Both branches give a debt the same sign: an owed balance of -12.50 is passed as it stands,
    // and 5.00 entered in kToPay becomes -5.00.
    if (amount.IsZero())
        return;
    vorla::Money balance{};
    const int outcome = pay(this, settings->lastReturnPatronId, amount, total, balance);
    // Here 0 is success, unlike OnNewCash, where it is 1. Outcome 2 reloads the whole panel
    // instead of trusting the returned balance; other outcomes leave the display as it was.
    if (outcome == 0) {
        ShowNewBalance(balance);
        ShowSummary();
    } else if (outcome == 2) {
        ShowPatron();
    }
}

void ReturnUserInfo::OnNewCash() {
    const DeskSettings* settings = GetDeskSettings();
    win::Window* button = Child(kNewCash);
    const auto& run = GetDeskRunners().newCash;
    if (!run || settings == nullptr || settings->lastReturnPatronId.empty() || button == nullptr ||
        !button->IsEnabled() || !button->IsVisible())
        return;
    vorla::Money balance{};
    // 2: the outcome is unknown; the balance is read again as the server holds it.
    const int outcome = run(this, settings->lastReturnPatronId, balance);
    // Success is 1 here, not 0 as in OnPay, so the two checks can't be merged as they stand.
    if (outcome == 1) {
        ShowNewBalance(balance);
        ShowSummary();
    } else if (outcome == 2) {
        ShowPatron();
    }
}

// The server's summary names the balance too: after money moved it is read again, so the
// text beside the balance fields, the fines and the transferred sum do not keep the amounts
// from before.
void ReturnUserInfo::ShowSummary() {
    // On failure LoadBalance has already reported any request error and cleared the panel, so
    // nothing is left to do.
    if (!LoadBalance())
        return;
    ShowAmounts();
    RefreshPatronTreeTitles();
    const std::string& summary = C0438Request::Instance().DisplayText();
    if (summary.empty())
        Browser().ClearPages();
    else
        Browser().SetHtmlText(summary);
}

// Returns true only when C0438Request holds a fresh reply for the current patron. True also
// guarantees that settings and context exist, which ShowPatron relies on when it uses both without
// checks.
bool ReturnUserInfo::LoadBalance() {
    const DeskSettings* settings = GetDeskSettings();
    const CirculationContext* context = GetCirculationContext();
    if (settings == nullptr || context == nullptr || settings->lastReturnPatronId.empty()) {
        ClearPanel();
        return false;
    }
    RequestResult out;
    // Begin and end must stay paired: an early return placed between them would leave the wait
    // open.
    BeginServerWait();
    C0438Request::Instance().Load(out, context->libraryCode, settings->lastReturnPatronId, 'C',
                                  &settings->lastReturnLibrary);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearPanel();
        return false;
    }
    return true;
}

// The full refresh: balance, picture, summary and buttons. ShowSummary and ShowBalance redo parts
// of it and leave the picture alone.
void ReturnUserInfo::ShowPatron() {
    if (!LoadBalance())
        return;
    DeskSettings* settings = GetDeskSettings();
    const CirculationContext* context = GetCirculationContext();
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(context->libraryCode, server);
    if (auto* picture = dynamic_cast<APictureCtrl*>(GetControl(kPicture, BDLG_PICTURE_CTRL))) {
        if (settings->lastReturnPicture.empty())
            picture->ShowDefaultPicture();
        else
            picture->ShowRemotePicture(settings->lastReturnPicture, server, settings->lastReturnPictureReload);
    }
    // The reload request counts for one display; later refreshes, such as after a payment, pass
    // false unless the flag is set again.
    settings->lastReturnPictureReload = false;
    const std::string& summary = C0438Request::Instance().DisplayText();
    if (summary.empty())
        Browser().ClearPages();
    else
        Browser().SetHtmlText(summary);
    ShowAmounts();
    EnableButton(kReviewCash, true);
    // New cash transactions where their dialog is registered; letters for a library
    // that has them.
    EnableButton(kNewCash, static_cast<bool>(GetDeskRunners().newCash));
    EnableButton(kPrint, static_cast<bool>(GetDeskRunners().patronLetters));
    EnableButton(kMail, true);
}

// Updates the amounts and the pay button; the summary text keeps its earlier content unless the
// load fails and clears the panel.
void ReturnUserInfo::ShowBalance() {
    if (LoadBalance())
        ShowAmounts();
}

// Resets the controls alone. The desk settings and the C0438Request instance keep their values, so
// the buttons are disabled to stop actions on a patron no longer shown.
void ReturnUserInfo::ClearPanel() {
    Browser().ClearPages();
    for (int id : {kOwed, kTransferred, kFines})
        if (auto* display = dynamic_cast<AFloatDisplay*>(GetControl(id, BDLG_FLOAT_DISPLAY)))
            display->SetText(vorla::Money{}.Format());
    if (auto* edit = dynamic_cast<AFloatNumberEdit*>(Child(kToPay)))
        edit->SetMoney(vorla::Money{});
    for (int id : {kReviewCash, kPayCash, kNewCash, kPrint, kMail})
        EnableButton(id, false);
    if (auto* picture = dynamic_cast<APictureCtrl*>(GetControl(kPicture, BDLG_PICTURE_CTRL)))
        picture->ShowDefaultPicture();
}

// A command can arrive without a click on the button, so its state is checked again here. The
// runner is tested too, because calling an empty std::function throws.
void ReturnUserInfo::OnPrint() {
    win::Window* button = Child(kPrint);
    const DeskSettings* settings = GetDeskSettings();
    if (button == nullptr || !button->IsEnabled() || !button->IsVisible() || settings == nullptr ||
        settings->lastReturnPatronId.empty() || !GetDeskRunners().patronLetters)
        return;
    GetDeskRunners().patronLetters(this, settings->lastReturnPatronId);
}

// The address comes from the last loaded reply. The button check ties it to a displayed patron,
// since ClearPanel disables kMail and ShowPatron enables it after a successful load.
void ReturnUserInfo::OnMail() {
    win::Window* button = Child(kMail);
    if (button == nullptr || !button->IsEnabled() || !button->IsVisible())
        return;
    MailerDlg mailer(this, C0438Request::Instance().Email());
    mailer.DoModal();
}

void ReturnUserInfo::OnReviewCash() {
    win::Window* button = Child(kReviewCash);
    if (button == nullptr || !button->IsEnabled() || !button->IsVisible())
        return;
    const DeskSettings* settings = GetDeskSettings();
    CirculationContext* context = GetCirculationContext();
    if (settings == nullptr || context == nullptr || settings->lastReturnPatronId.empty())
        return;
    // The patron is loaded into the circulation context before the tab changes; if that fails, the
    // user stays on this panel.
    if (context->LoadPatron(this, context->libraryCode, settings->lastReturnPatronId, true) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kUserTab, 1);
}

}  // namespace vorla::pelvo
