#pragma once
// How an amount is spread over budgets. In order mode the form lists the encumbrances of
// the session's order (the order tree's budget page); in invoice mode the budget lines
// of one invoice line, which Create builds from the order's encumbrances (the invoice
// budget dialog). The sums under the list say whether the spread covers the estimated
// amount; every sum is exact hundredths. An addition whose answer never came is read
// back, never sent again. User-interface thread only.
#include <string>

#include "core/Money.h"
#include "forms/ABaseFormDlg.h"
#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

// A budget line of the list: whether it may be changed, its budget and its key.
struct BudgetLine {
    bool changeable = false;
    std::string budgetCode;
    std::string key;
};
// A short line gives what it holds.
BudgetLine ParseBudgetLine(std::string_view line);

// The share of `estimated` that `percent` (0..100) names, rounded half away from zero.
vorla::Money PercentOf(vorla::Money estimated, int percent);

class OrderBudget : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5049;
    static constexpr int kTabs = 6721, kList = 6148;
    static constexpr int kAdd = 1, kModify = 6233, kDelete = 6237, kBalance = 6243, kCreate = 6248;
    static constexpr int kCode = 6482, kPick = 6380, kSum = 6255, kPercent = 6118;
    static constexpr int kEstimated = 6177, kLocal = 6190, kCovered = 6181, kCurrency = 6202;
    static constexpr int kCodePosition = 1;

    OrderBudget();
    ~OrderBudget() override;

    void SetOrderMode(long documentNumber, long sequence);
    void SetInvoiceMode(long documentNumber, long sequence, const std::string& vendorCode,
                        const std::string& invoiceNumber, long lineSequence, long budgetYear);
    int Mode() const { return mode_; }

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    int CanClose() override;

    void Add();
    void Modify();
    void Delete();
    void Balance();
    void Create();
    void Pick();
    void SumFromPercent();
    void TakeSelection();
    void SelectCode(const std::string& code);
    void Clear();

    vorla::Money EstimatedSum() const { return estimated_; }
    vorla::Money CoveredSum() const { return covered_; }
    const BudgetLine& Selected() const { return selected_; }
    AListBox& Lines();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    // A change of screen (a field error's position selects one too) shows or hides
    // Create and Cancel by the mode again; -1 is no screen.
    vorla::win::LResult OnScreenSwitched(vorla::win::WParam screen, vorla::win::LParam);
    std::string Library() const;
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    bool Keyed() const;
    // The list request; false (the error shown) when it failed.
    bool Fetch();
    void Display();
    void ShowModeButtons();
    // One change through the road; status 20 goes to the field the server names.
    bool Change(int operation, const std::string& code, const std::string& key, vorla::Money sum);

    int mode_ = 1;
    long document_ = 0, sequence_ = -1;
    std::string vendor_, invoice_;
    long lineSequence_ = 0, budgetYear_ = 0;
    BudgetLine selected_;
    vorla::Money covered_{}, estimated_{}, local_{};
    std::string currency_;
    bool settingSum_ = false;
    bool busy_ = false;
};

// The invoice budget dialog: the budget lines of one invoice line (or, with mode 1, the
// encumbrances of its order) in a dialog of their own.
class InvoiceBudgetDlg : public FormHostDialog {
  public:
    InvoiceBudgetDlg(vorla::win::Window* parent, std::string_view section, long documentNumber, long sequence,
                     const std::string& vendorCode, const std::string& invoiceNumber, long lineSequence,
                     long budgetYear, int mode);
    OrderBudget& Form() { return form_; }

  private:
    long document_, sequence_;
    std::string vendor_, invoice_;
    long lineSequence_, budgetYear_;
    int mode_;
    OrderBudget form_;
};

// Runs the invoice budget dialog for an invoice line; DoModal's result.
int RunInvoiceBudgetDlg(vorla::win::Window* parent, long documentNumber, long sequence, const std::string& vendorCode,
                        const std::string& invoiceNumber, long lineSequence, long budgetYear);

void RegisterOrderBudgetViews();

}  // namespace vorla::murek
