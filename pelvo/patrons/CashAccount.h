#pragma once
// A patron's cash account at the circulation desk: the transaction list of the patron
// tab with its totals and operations (pay, waive, note, print, subtotals), the detail of
// one transaction beside it, the subtotal dialog and the payment confirmation.
//
// Every payment goes one road (SendCashPayment): confirmation, the printout's
// parameters, one C0708 call, then the outcome and the receipt. Amounts are Money, in hundredths, signed
// as the records say. A payment is never sent twice by itself: while one waits, further
// payments do nothing, and a reply that is lost is reported as an unknown outcome so
// staff check the list before paying again.
// User-interface thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ListLineParsers.h"
#include "core/Money.h"
#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"
#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskPanes.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::pelvo {

class UserCashExpand;

// --- The payment road ---------------------------------------------------------------------------

// The confirmation asked before a payment: its text, the amount (shown and editable or
// hidden) and, after OK, the payment mode and identifier staff gave.
class PayCash : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5114;
    static constexpr int kInfo = 7489;
    static constexpr int kMode = 7478;
    static constexpr int kIdentifier = 7331;
    static constexpr int kSum = 6493;
    static constexpr int kSumLabel = 7480;

    // `amount` in and out (a hidden amount comes back unchanged), `mode` out.
    PayCash(vorla::win::Window* parent, vorla::Money& amount, const std::string& text, long& mode,
            bool showAmount);
    const std::string& GetPaymentIdentifier() const { return identifier_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // The caller's text, the initial mode and the amount into the controls.
    virtual void ShowValues();

  private:
    vorla::Money& amount_;
    long& mode_;
    std::string text_;
    bool showAmount_;
    std::string initialMode_;
    std::string identifier_;
};

// The confirmation text of a payment: "PayFromConfirm" (the patron pays `amount`) or
// "PayToConfirm" (`amount` is paid out to the patron); `amount` is positive.
std::string PaymentConfirmText(bool fromPatron, vorla::Money amount);

// The payment and waiver operations of C0708, as sent.
enum class CashOp { kSumP, kTotalP, kMultiP, kMulSumP, kMultiW, kPartialW };

struct CashPayment {
    CashOp op = CashOp::kSumP;
    std::string library, patronId, statusFilter;
    std::vector<std::string> keys;
    vorla::Money amount{};
    long receipt = 1;
    long paymentMode = 0;
    std::string paymentId, waiverText;
    const char* printout = "PayLetter";
};

// How a payment ended.
enum class CashOutcome { kDone, kFailed, kUnknown, kBusy };

// True while a payment or a new transaction waits for its reply: every further
// payment, waiver and New does nothing.
bool CashCallWaiting();
// The statuses after which nothing reached the server (a plain error).
bool NothingWasSent(int status);
// Sends one payment or waiver: the printout's parameters, the owner's bubble hidden,
// C0708 under the wait indicator; a plain failure shows the request error, an unknown
// outcome the message "CashOutcomeUnknown". The caller prints the receipt on kDone
// (PrintCashReceipt), before or after it shows the new state as its road says.
CashOutcome SendCashPayment(vorla::win::Window* owner, const CashPayment& payment);
// Prints the file the last C0708 reply names.
void PrintCashReceipt(const std::string& library);
// The [Payment] CashNoReceipt setting: one digit, 1 when it is none.
long CashReceiptSetting();

// The payments the desk panels make for a patron: the confirmation, then the road.
// `amount` is signed as the balance (negative while the patron owes); `total` pays the
// whole balance (TOTAL-P), else the amount (SUM-P). On kDone `balance` is the reply's.
CashOutcome PayFromPanel(vorla::win::Window* parent, const std::string& patronId, vorla::Money amount, bool total,
                         vorla::Money& balance);

// --- The account form ------------------------------------------------------------------------

class UserCash : public ABaseFormView, public DeskPagePart, public CashPane {
  public:
    static constexpr int kTemplate = 5092;
    static constexpr int kTabs = 7213;
    static constexpr int kList = 7214;
    static constexpr int kBalance = 7222;
    static constexpr int kFines = 7231;
    static constexpr int kTransferred = 7223;
    static constexpr int kSelectedSum = 7224;
    static constexpr int kPaySumEdit = 7218;
    static constexpr int kSort = 6513;
    static constexpr int kSortLabel = 6514;
    static constexpr int kPaySum = 7225;
    static constexpr int kPaySelected = 7226;
    static constexpr int kNew = 7230;
    static constexpr int kWaive = 7227;
    static constexpr int kPartialWaive = 7471;
    static constexpr int kPrint = 7228;
    static constexpr int kSubTotal = 7229;
    static constexpr int kLog = 7498;
    static constexpr int kNote = 7501;
    static constexpr int kMaxSelected = 1000;
    static constexpr int kTabChanged = 1336;

    UserCash();
    ~UserCash() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void SetPageSet(TreePageSet* pages) override { SetOwnerPage(pages); }
    void LinkDetail(vorla::win::Window* detail) override;
    // The page set that owns the form (its circulation log) and the linked detail form.
    void SetOwnerPage(TreePageSet* pages);
    void SetExpandForm(UserCashExpand* detail) { detail_ = detail; }

    // CashPane
    void PayTotal() override;

    void OnTabChanged(int tab);
    void OnSortChanged();
    void OnSelectionChanged();
    void OnPaySum();
    void OnPaySelected();
    void OnWaive();
    void OnPartialWaive();
    void OnNew();
    void OnPrint();
    void OnSubTotal();
    void OnCirculationLog();
    void OnCashNote();
    void ClearForm();

    AListBox& List();
    const std::string& Filter() const { return filter_; }
    const CashLine& CurrentLine() const { return current_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnTabMessage(vorla::win::WParam tab, vorla::win::LParam);
    bool Usable(int id);
    void SelectFilter(int tab);
    int ReloadList();
    void ShowMovedMoney(long lineToSelect, vorla::Money balance);
    void Redisplay(long lineCount, long lineToSelect, vorla::Money balance);
    void AfterUnknownOutcome();
    void ShowMoney(int id, vorla::Money value);
    vorla::Money ShownMoney(int id);
    // The selected lines, their real texts fetched first; false (with the failure
    // shown, or "CashTooManySelected") when the action must stop.
    bool FetchSelection(std::vector<int>& lines, bool limit);
    CashLine LineAt(int index);
    bool Payable(const CashLine& line) const;
    bool Waivable(const CashLine& line) const;
    // The keys of the selected lines that pass `ok`; asks `refusal` once at the first
    // that does not. False when staff stop there.
    bool CollectKeys(const std::vector<int>& lines, bool (UserCash::*ok)(const CashLine&) const,
                     const char* refusal, std::vector<std::string>& keys, vorla::Money& sum);
    CashPayment Payment(CashOp op) const;
    void Finish(CashOutcome outcome, bool printFirst);

    TreePageSet* pageSet_ = nullptr;
    UserCashExpand* detail_ = nullptr;
    int tab_ = 0;
    long receipt_ = 1;
    bool payTransferred_ = false;
    bool waiveTransferred_ = false;
    std::string filter_ = "OT";
    std::string sortCode_;
    // Library, patron, filter and sort of the lines shown (empty: none).
    std::string shownQuery_;
    CashLine current_;
    bool haveCurrent_ = false;
};

// The detail of the one selected transaction and its printout.
class UserCashExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5011;
    static constexpr int kTabs = 7399;
    static constexpr int kBrowser = 7378;
    static constexpr int kPrint = 6002;

    UserCashExpand();
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkList(vorla::win::Window* list) override;

    // 1 when a detail was shown; a line with no key clears the form.
    int ShowTransaction(const CashLine& line);
    void ClearForm();
    void OnPrint();
    const std::string& ShownKey() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string key_;
};

// The patron's subtotals.
class CashSubTotal : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5013;
    static constexpr int kList = 7139;
    static constexpr int kTotal = 7142;
    static constexpr int kTransferred = 7143;

    // `status` 0 when the dialog may be run (the subtotals came).
    CashSubTotal(vorla::win::Window* parent, const std::string& patronId, int& status);

  protected:
    bool OnInitDialog() override;
};

// A new cash transaction (a charge or a credit) for a patron, optionally for an item:
// the server's defaults (C0706 "INIT") for the item, type and sub-library, then "NEW".
// The sum is unsigned; the sign comes from Debit or Credit alone.
class CashForm : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5012;
    static constexpr int kBarcode = 6478;
    static constexpr int kFind = 7103;
    static constexpr int kList = 6503;
    static constexpr int kDocument = 6630;
    static constexpr int kSequence = 6680;
    static constexpr int kType = 6776;
    static constexpr int kDebit = 7097;
    static constexpr int kCredit = 7094;
    static constexpr int kSum = 6741;
    static constexpr int kKeyText = 6703;
    static constexpr int kDescription = 6592;
    static constexpr int kSubLibrary = 6722;
    static constexpr int kTarget = 6760;
    static constexpr int kStatus = 6334;

    // `status` 0 when the dialog may be run (the defaults came); on IDOK the outputs hold
    // the caller's new line count, line to select and balance.
    CashForm(vorla::win::Window* parent, const std::string& patronId, long documentNumber, long itemSequence,
             long* lineToSelect, long* lineCount, vorla::Money* balance, const std::string& statusFilter,
             int& status);

    // The item finder (the common find dialog, then the item list): 1 with a barcode.
    using ItemFinder = std::function<int(vorla::win::Window* parent, std::string& barcode)>;
    static void SetItemFinder(ItemFinder finder);

    void OnItemBarcode();
    void OnTypeChanged() { OnDefaultsChanged(false); }
    void OnSubLibraryChanged() { OnDefaultsChanged(true); }
    void OnFindItem();
    // True when NEW went out and no answer came back: the dialog closed so that it cannot
    // be sent again, and the caller shows the list as the server holds it.
    bool OutcomeUnknown() const { return outcomeUnknown_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ShowRecord();
    void ShowList();
    // The sum or the description changed: staff edited them unless the dialog wrote them.
    void OnValueEdited();
    // The barcode as typed is the item's: unchanged, emptied (no item) or looked up anew.
    bool CheckItemBarcode();
    void OnDefaultsChanged(bool subLibrary);
    bool LookUpBarcode(const std::string& barcode);
    int SendInit(long documentNumber, long itemSequence);
    std::string Barcode();
    std::string FieldText(int id, std::size_t width, bool packed);
    void SetSum(vorla::Money sum);
    std::optional<vorla::Money> Sum();
    void ShowStatus(const std::string& text);

    std::string patronId_, statusFilter_;
    long documentNumber_ = 0, itemSequence_ = 0;
    long* lineToSelect_ = nullptr;
    long* lineCount_ = nullptr;
    vorla::Money* balance_ = nullptr;
    std::string lastBarcode_, lastSubLibrary_;
    long lastType_ = 0;
    bool edited_ = false;
    bool writing_ = false;
    bool outcomeUnknown_ = false;
};

void RegisterCashTemplates();
// The cash page's views; called by the patron records' registration.
void RegisterCashViews();

}  // namespace vorla::pelvo
