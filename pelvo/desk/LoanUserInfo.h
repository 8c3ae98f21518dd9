#pragma once
// The loan desk's patron panel above the loan session: verifies the patron the frame
// loaded (the optional verification text, the loan permission and the block check),
// shows the server's text about the patron, the picture and the balances, and ends the
// loan session when another patron comes or staff cancel the patron. The cash
// commands (NewCash, PayCash and pay-all) run the cash dialogs the patron cash library
// registered; Print opens the patron letters where a library registered them, mail the
// mail dialog.
// User-interface thread only.
#include <string>

#include "core/Money.h"
#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskPanes.h"

namespace vorla::pelvo {

// Disables both input bars, or enables them (and with `clear` empties both and
// focuses the patron bar).
void EnableDeskInputBars(bool disable, bool clear);

class LoanUserInfo : public ABaseFormView, public DeskPagePart, public LoanPatronPane {
  public:
    static constexpr int kTemplate = 5056;
    static constexpr int kTabs = 7196;
    static constexpr int kNewCash = 7054;
    static constexpr int kPayCash = 7051;
    static constexpr int kReviewCash = 7110;
    static constexpr int kCancelUser = 6989;
    static constexpr int kPrint = 7116;
    static constexpr int kMail = 7472;
    static constexpr int kBalance = 6681;
    static constexpr int kFineSum = 6705;
    static constexpr int kTransferred = 6704;
    static constexpr int kToPay = 6942;
    static constexpr int kBrowser = 7387;
    static constexpr int kPicture = 7248;
    static constexpr int kCashGroup = 98;

    LoanUserInfo();

    void RefreshForm() override;
    int VerifyPatron();
    int CheckPatron();
    void ShowPatron();
    void ClearPanel();
    void ResetPatron();

    // LoanPatronPane
    void OnCancelUser() override;
    void FocusCancelUser() override;
    void PayTotal() override { OnPay(true); }
    void OnPay(bool total);
    void OnNewCash();
    void OnReviewCash();

    void SetPageSet(TreePageSet* pages) override;
    void OnInitialUpdate() override;
    void AddToResizer() override;

    const std::string& ShownPatronId() const { return shownPatronId_; }
    bool NoBorrower() const { return noBorrower_ != 0; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void SetAmount(int id, vorla::Money value);
    vorla::Money Amount(int id);
    void AfterCash(int outcome, vorla::Money balance);
    TreePageSet* pageSet_ = nullptr;
    int noBorrower_ = 0;
    std::string shownPatronId_;
};

}  // namespace vorla::pelvo
