#pragma once
// The general invoice of the session's current invoice (InvoiceGenInvoice, invoice page
// 1): amounts, currency ratio, VAT, dates, payment and approval, the totals strip and the
// vendor's text; Update, Refresh (the server's check), Delete, a new number
// (InvoiceNumberDialog) and Print. Amounts are exact (vorla::Money), the ratio whole
// millionths; the client computes VAT only on the screen and converts no currency.
// User-interface thread only.
#include <optional>
#include <string>
#include <string_view>

#include "acquisitions/ChangingRequests.h"
#include "core/Money.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"

namespace vorla::murek {

// A record form whose Ok command reaches its own save operation.
class RecordFormView : public ABaseFormView {
  public:
    using ABaseFormView::ABaseFormView;
    virtual void SaveRecord() = 0;

  protected:
    // Ok clicked: the form's save. True when the command was Ok's.
    bool CallSaveRecord(int id, int code);
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
};

// --- Amounts of the invoice forms -----------------------------------------------------------

// The VAT of a total at a percentage: total x p / 100 when the total includes the VAT
// flag's "Y", total x p / (p + 100) otherwise; rounded once to the cent, halves away
// from zero. Nothing outside the range of an amount.
std::optional<vorla::Money> InvoiceVat(vorla::Money total, vorla::Rate percent, bool includeVat);

// A ratio as the screen shows it ("1.25"), read exactly; nothing when it is not a
// ratio, negative, or 1,000,000 and above (it would not fit the twelve digits).
std::optional<vorla::Rate> ReadInvoiceRatio(std::string_view shown);

// The line amounts: net, added (screen only) and total.
struct LineAmounts {
    vorla::Money net, added, total;
    bool operator==(const LineAmounts&) const = default;
};
// With the total or the added amount given: a missing total becomes net + added; a
// missing added amount becomes total - net when the total is not below the net.
void ReconcileAmounts(LineAmounts& amounts);
// False when net + added and total differ by a cent or more, with the total not below
// the net (a total below the net is a discount and always passes).
bool AmountsBalanced(const LineAmounts& amounts);

// A total of the totals strip as shown: signed, two decimals.
std::string ShownTotal(vorla::Money total);

// --- InvoiceNumberDialog ----------------------------------------------------------------------

class InvoiceNumberDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5000;
    static constexpr int kCurrent = 6540, kNew = 6407;

    // `out` is emptied now and takes up to 15 characters of the new number on Ok.
    InvoiceNumberDialog(vorla::win::Window* parent, const std::string& current, std::string& out);

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;

  private:
    void UpdateOk();
    std::string current_;
    std::string& out_;
};

// --- InvoiceGenInvoice ------------------------------------------------------------------------

class InvoiceGenInvoice : public RecordFormView {
  public:
    static constexpr int kTemplate = 5055;
    static constexpr int kTabs = 6847, kBrowser = 6746;
    static constexpr int kVendor = 6499, kNumber = 6507, kOriginal = 6176, kType = 6510, kStatus = 6285,
                         kCurrency = 6514, kRatio = 6220, kSignGroup = 6258, kDebit = 6414, kCredit = 6440;
    static constexpr int kNet = 6524, kShipping = 6144, kOverhead = 6005, kInsurance = 6138, kDiscount = 6099,
                         kTotal = 6092, kLocal = 6174, kTotalVat = 6100;
    static constexpr int kInvoiceDate = 6362, kReceiptDate = 6383, kShipDate = 6372;
    static constexpr int kVatCode = 6517, kVatCodeLabel = 6218, kVatPercent = 6200, kVatPercentLabel = 6122,
                         kVatAmount = 6188, kVatPerLine = 6367, kIncludeVat = 6364, kVatReceiver = 6211, kNote = 6526;
    static constexpr int kPayDate = 6371, kCheckNo = 6528, kPayAmount = 6529, kPayStatus = 6312,
                         kApprovalDep = 6531, kApprovalNumber = 6316;
    static constexpr int kLineCount = 6760, kInvoiceTotal = 6755, kLinesTotal = 6757;
    static constexpr int kRefresh = 6335, kDelete = 6025, kChangeNumber = 6026, kPrint = 6640;
    static constexpr int kRatioPosition = 22;

    InvoiceGenInvoice();
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void SaveRecord() override { SaveInvoice(); }

    virtual void SaveInvoice();
    void OnRefresh();
    void OnDelete();
    void OnChangeInvoice();
    void OnPrint();
    void OnCancel();
    void ClearForm();
    bool UsesVatCode() const { return vatCode_; }

    // Screen <-> the C0511 record; false when the ratio cannot be sent (the bubble
    // stands at its field).
    void DisplayRecord();
    bool ReadScreen();
    void RefreshTotals();
    void ApplyVatPerLine();
    void ComputeVat();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    // A page shown: its button link applies (page -1: none).
    vorla::win::LResult OnScreenSwitched(vorla::win::WParam screen, vorla::win::LParam);
    std::string Library() const;
    bool Checked(int id) const;
    void SetChecked(int id, bool on);
    void SetMoneyOf(int id, vorla::Money value);
    vorla::Money MoneyOf(int id) const;
    void SetDateOf(int id, long date);
    long DateOf(int id) const;
    std::string TextOf(int id, std::size_t limit) const;
    void ClearBar();
    // Sends Replace or Correct of the screen; true on success.
    bool Store(bool replace);

    bool vatCode_ = false;
    bool settingValues_ = false;
    ChangingRequestRoad road_;
};

void RegisterInvoiceTemplates();
void RegisterInvoiceViews();

}  // namespace vorla::murek
