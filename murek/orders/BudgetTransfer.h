#pragma once
// The budget-transfer page of the administration tab: two budgets side by side, each with
// its balance, and an amount moved from one to the other by the arrow buttons. The
// amount is exact hundredths. A transfer whose answer never came is not repeated by
// itself: the amount is emptied and both balances read again. User-interface thread only.
#include <string>

#include "forms/ABaseFormDlg.h"
#include "forms/ABaseFormView.h"

namespace vorla::murek {

class BudgetTransfer : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5035;
    static constexpr int kTabs = 6889, kFromGroup = 6710, kToGroup = 6711;
    static constexpr int kLeft = 6669, kLeftPick = 6468, kLeftBalance = 6874;
    static constexpr int kRight = 6083, kRightPick = 6623, kRightBalance = 6875;
    static constexpr int kAmount = 6752, kAmountLabel = 6872, kToRight = 6738, kToLeft = 6739;
    static constexpr int kNote = 6058, kNoteLabel = 6873;

    BudgetTransfer();
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void SetPresetSource(const std::string& code) { preset_ = code; }
    // Shows one side's budget and balance; `check` first reads the budget and asks
    // before taking one that is not active.
    void ShowSide(bool left, bool check);
    void SideChanged(bool left);
    void UpdateArrows();
    // Moves the amount; `toRight` from the left budget to the right one.
    void Transfer(bool toRight);
    void Clear();
    // Picks a budget from the budget list for one side and shows it with the check.
    void PickBudget(bool left);

    bool BalanceMissing(bool left) const { return left ? leftMissing_ : rightMissing_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnSizeMessage(vorla::win::WParam w, vorla::win::LParam l);
    std::string Library() const;
    std::string TextOf(int id) const;
    void SetBalance(int id, const std::string& html);

    std::string preset_;
    bool leftMissing_ = true, rightMissing_ = true;
    bool sending_ = false;
    bool showing_ = false;
};

// The transfer form in a dialog of its own, with a budget as the preset source (the
// budget record form's TrTransfer).
class BudgetTransferDlg : public FormHostDialog {
  public:
    BudgetTransferDlg(vorla::win::Window* parent, const std::string& sourceBudget);
    BudgetTransfer& Form() { return form_; }

  private:
    BudgetTransfer form_;
};

// Runs the dialog; DoModal's result.
int RunBudgetTransferDlg(vorla::win::Window* parent, const std::string& sourceBudget);

void RegisterBudgetTransferViews();

}  // namespace vorla::murek
