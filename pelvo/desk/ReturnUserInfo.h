#pragma once
// The return desk's patron panel: the patron whose loan was returned last (the desk's
// last returned patron), with the server's summary, the picture and the balances.
// NewCash, PayCash and pay-all run the cash dialogs the patron cash library registered;
// "ReviewCash" opens the patron's cash page on the patron tab.
// User-interface thread only.
#include "core/Money.h"
#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskPanes.h"

class ATabBrowser;
class APictureCtrl;

namespace vorla::pelvo {

class ReturnTreePages;

class ReturnUserInfo : public ABaseFormView, public DeskPagePart, public ReturnPatronPane {
  public:
    static constexpr int kTemplate = 5073;
    static constexpr int kTabs = 7240;
    static constexpr int kBrowser = 7389;
    static constexpr int kPicture = 7249;
    static constexpr int kNewCash = 7020;
    static constexpr int kPayCash = 7032;
    static constexpr int kReviewCash = 7104;
    static constexpr int kPrint = 7105;
    static constexpr int kMail = 7473;
    static constexpr int kOwed = 6631;
    static constexpr int kTransferred = 6484;
    static constexpr int kFines = 6485;
    static constexpr int kToPay = 6657;

    ReturnUserInfo();

    void ShowPatron();
    // ReturnPatronPane
    void ClearPatron() override { ClearPanel(); }
    void ShowBalance() override;
    void PayBalance() override { OnPay(true); }
    // DeskPagePart
    void SetPageSet(TreePageSet* pages) override;

    void ClearPanel();
    void OnInitialUpdate() override;
    void RefreshForm() override { ShowPatron(); }
    void AddToResizer() override;

    ATabBrowser& Browser();
    // The amount to pay as shown.
    vorla::Money AmountToPay();
    vorla::Money Shown(int id);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    bool LoadBalance();
    void ShowAmounts();
    void OnPrint();
    void OnMail();
    void OnReviewCash();
    void OnPayCash() { OnPay(false); }
    void OnPay(bool total);
    void OnNewCash();
    void ShowNewBalance(vorla::Money balance);
    void ShowSummary();
    vorla::Money Amount(int id);
    void EnableButton(int id, bool enable);

    ReturnTreePages* pages_ = nullptr;
};

}  // namespace vorla::pelvo
