#pragma once
// Invoice lines: the line form (InvoiceLineExpand) under either list of lines, the line
// items of the session's invoice (InvoiceLineItems, invoice page 2) or the invoice lines
// of the session's order (OrderInvoiceLines, order page 3); the budget year dialog.
// Saving a new line of an order can go on to its budget transactions (C0533 INVOICE) and
// an arrival of its units (C0515 NEW): each is sent at most once per line, also when Ok
// is pressed again after a later step failed or its answer never came.
// User-interface thread only.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "acquisitions/ChangingRequests.h"
#include "core/Money.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

class InvoiceLineItems;
class OrderInvoiceLines;

// One invoice line as a list line's key names it: vendor 0-19, invoice 20-34, line
// 35-39, order document 40-48, order sequence 49-53. A line shorter than the key, or
// an empty placeholder, gives the empty key.
struct InvoiceLineKey {
    static constexpr std::size_t kLength = 54;
    std::string vendorCode;
    std::string invoiceNumber;
    long documentNumber = 0;
    long orderSequence = 0;
    long lineSequence = 0;
    bool HasOrder() const { return documentNumber != 0; }
    bool operator==(const InvoiceLineKey&) const = default;
};
InvoiceLineKey ParseInvoiceLineKey(std::string_view line);

// --- BudgetYearDialog ----------------------------------------------------------------------

class BudgetYearDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5001;
    static constexpr int kList = 6008;

    BudgetYearDialog(vorla::win::Window* parent, const std::vector<long>& years, long& out);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::vector<long> years_;
    long& out_;
};

// --- InvoiceLineExpand ---------------------------------------------------------------------

class InvoiceLineExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5057;
    static constexpr int kTabs = 6886, kBrowser = 6892;
    static constexpr int kVendor = 6283, kInvoice = 6509, kListed = 6525, kNet = 6146, kAdded = 6088,
                         kTotal = 6006, kTotalVat = 6100, kLocal = 6139, kVatCode = 6208, kVatPercent = 6134,
                         kVatAmount = 6135, kIncludeVat = 6364, kUnits = 6520, kObjectCode = 6207, kNote = 6307,
                         kDebit = 6359, kCredit = 6354, kCheckSubs = 6339, kSubsFrom = 6374, kSubsTo = 6375,
                         kComplete = 6337, kRelease = 7376, kType = 6511, kStatus = 6501, kCurrency = 6515,
                         kInvoiceDate = 6363, kReceiptDate = 6369, kShipDate = 6373, kApprovalDep = 6558,
                         kBibInfo = 6644;
    static constexpr int kRefresh = 6040, kBudget = 6171;

    InvoiceLineExpand();
    void SetListForm(InvoiceLineItems* list);
    void SetOrderListForm(OrderInvoiceLines* list);
    void OnInitialUpdate() override;
    void AddToResizer() override;
    int CanClose() override;

    int ShowLine(const InvoiceLineKey& key);
    int StartLine(const InvoiceLineKey& key, bool newGeneralInvoice);
    void ClearForm();
    void OnOk();
    void OnRefresh();
    void OnBudget();
    void OnCancel();
    // The amount check of the screen's amounts; false after "AmountsNotBalanced".
    bool CheckAmounts();

    int Mode() const { return mode_; }
    const InvoiceLineKey& Key() const { return key_; }
    long BudgetYear() const { return budgetYear_; }
    bool ArrivalOffered() const { return arrivalOffer_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnSizeMessage(vorla::win::WParam w, vorla::win::LParam l);
    enum class Stored { kStored, kStopped, kUnknown };
    std::string Library() const;
    bool Checked(int id) const;
    void SetChecked(int id, bool on);
    void SetMoneyOf(int id, vorla::Money value);
    vorla::Money MoneyOf(int id) const;
    void SetDateOf(int id, long date);
    long DateOf(int id) const;
    std::string TextOf(int id, std::size_t limit) const;
    void Show(int id, bool shown, int screen = 0);
    void SelectPage(int page);

    int Load(const std::string& sign);
    void ArrangePages();
    void DisplayRecord();
    void ReadScreen();
    void ComputeVat();
    bool OrderChecksPass();
    bool ChooseBudgetYear();
    // Stores the line (REPLACE or NEW and their confirmed forms).
    Stored StoreLine(bool forBudget);
    // The budget transactions of a new line; false when the save stops.
    bool BudgetStep(bool ask);
    // The arrival of the line's units; false when the save stops.
    bool ArrivalStep();
    void ShowOrderNotes();
    void TellList(bool withKey);
    std::string StepKey() const;
    bool Provisional() const { return mode_ == 2 && key_.lineSequence != 0 && loadedLineSequence_ == 0; }

    InvoiceLineKey key_;
    bool newGeneralInvoice_ = false;
    long loadedLineSequence_ = 0;
    int mode_ = 0;
    int listKind_ = 0;
    InvoiceLineItems* items_ = nullptr;
    OrderInvoiceLines* orderLines_ = nullptr;
    std::string orderType_;
    std::string arrivalStatus_;
    bool arrivalOffer_ = false;
    std::string approvalDefault_;
    std::string subsCheckDefault_;
    bool vatCode_ = false;
    long budgetYear_ = 0;
    bool yearChosen_ = false;
    bool settingValues_ = false;
    int savedPage_ = 0;
    // The lines whose budget transactions or arrival were sent (answered or not).
    std::set<std::string> budgetSent_;
    std::set<std::string> arrivalSent_;
    ChangingRequestRoad road_;
};

// --- InvoiceLineItems ----------------------------------------------------------------------

class InvoiceLineItems : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5056;
    static constexpr int kTabs = 6725, kList = 6111, kCount = 6748, kInvoiceTotal = 6750, kLinesTotal = 6737;
    static constexpr int kAdd = 6051, kDelete = 6129, kOrder = 6893;

    InvoiceLineItems();
    void SetLineForm(InvoiceLineExpand* form) { form_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    int CanClose() override;

    int CheckOrder(long documentNumber, long sequence, bool compareVendor);
    void OnLineSaved(const std::string& vendor, const std::string& invoice, long lineSequence, bool withKey);
    void OnSelectionChanged();
    void OnAdd();
    void OnDelete();
    void OnOrder();
    void ClearList();
    void RefreshTotals();

    AListBox& List();
    const InvoiceLineKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string Library() const;
    int Reload(const std::string& vendor, const std::string& invoice, long lineSequence);
    void UpdateButtons();

    InvoiceLineKey key_;
    InvoiceLineExpand* form_ = nullptr;
    ChangingRequestRoad road_;
};

// --- OrderInvoiceLines ---------------------------------------------------------------------

class OrderInvoiceLines : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5071;
    static constexpr int kTabs = 6722, kList = 6894, kSort = 6564, kSortLabel = 6566;
    static constexpr int kNew = 6895, kGeneralInvoice = 6896;

    OrderInvoiceLines();
    ~OrderInvoiceLines() override;
    void SetLineForm(InvoiceLineExpand* form) { form_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;

    int CheckOrder();
    void OnLineSaved(const std::string& vendor, const std::string& invoice, long lineSequence, bool withKey);
    void OnSelectionChanged();
    void OnNew();
    void OnGeneralInvoice();
    void OnSortChanged();
    void ClearList();

    AListBox& List();
    const InvoiceLineKey& Key() const { return key_; }
    const std::string& SortCode() const { return sortCode_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string Library() const;
    int LoadList(const std::string& vendor, const std::string& invoice, long lineSequence);

    InvoiceLineKey key_;
    InvoiceLineExpand* form_ = nullptr;
    std::string sortCode_;
    std::string sortLibrary_;
    bool orderChecked_ = false;
};

void RegisterInvoiceLineViews();

}  // namespace vorla::murek
