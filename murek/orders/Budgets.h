#pragma once
// The budgets page of the administration tab: the library's budgets found by one of five
// search modes (AdminBudgets), and below them the selected budget's record
// (AdminBudgetsExpand), where budgets are added, duplicated and changed. Amounts are
// exact hundredths. User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"
#include "murek/orders/TreePages.h"

class AListBox;

namespace vorla::murek {

struct C0120Record;
class AdminBudgetsExpand;

// The key of a budget line: code, two qualifiers and the entry kind ("G" and "W" are
// no single budgets, "H" has budgets below it). A line shorter than the key is empty.
struct BudgetEntry {
    std::string code;
    std::string qualifier1;
    std::string qualifier2;
    std::string kind;
    bool SingleBudget() const { return kind != "G" && kind != "W"; }
};
BudgetEntry ParseBudgetEntry(std::string_view line);

// A search mode: its code, the sub-function it sends and the filters it uses.
struct BudgetSearchMode {
    const char* code;
    const char* subFunction;
    bool subLibrary;    // the sub-library filter and ViewAuthorized
    bool yearStatus;    // the year and status filters
    bool clear;         // Clear usable
};
const BudgetSearchMode& BudgetSearchModeOf(std::string_view code);

class AdminBudgets : public ABaseFormView, public BudgetListPart {
  public:
    static constexpr int kTemplate = 5016;
    static constexpr int kTabs = 6782, kFilterGroup = 6713, kMode = 6454, kModeLabel = 6455, kText = 6029;
    static constexpr int kSubLibrary = 6308, kSubLibraryLabel = 6611, kStatus = 6593, kStatusLabel = 6598;
    static constexpr int kYear = 6603, kYearLabel = 6589, kAuthorized = 6560, kApply = 6548, kClear = 6586;
    static constexpr int kList = 6612, kNew = 6078, kDuplicate = 6604, kDelete = 6126;

    AdminBudgets();
    void SetExpandForm(AdminBudgetsExpand* form) { expand_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    // Opens a budget: a text selects the mode and searches; an empty text re-reads the
    // selected budget; null only focuses the list.
    void ShowBudget(const char* text, const std::string& mode);
    void OpenBudget(const std::string& budgetCode, const std::string& mode) override {
        ShowBudget(budgetCode.c_str(), mode);
    }
    void ShowBalanceScreen() override;

    int Search();
    int FetchMore();
    void TakeSelection();
    void ApplyModeEnabling();
    void OnClear();
    void OnNew();
    void OnDuplicate();
    void OnDelete();

    AListBox& Lines();
    const BudgetEntry& Entry() const { return entry_; }
    std::string ModeCode() const;
    void SetModeCode(const std::string& code);
    std::string Library() const;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    void ClearForm();

    AdminBudgetsExpand* expand_ = nullptr;
    BudgetEntry entry_;
    bool more_ = false;
    std::string listedLibrary_;
};

class AdminBudgetsExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5017;
    static constexpr int kTabs = 6783;
    static constexpr int kCode = 6040, kName = 6041, kParent = 6042, kType = 6043, kStatus = 6044;
    static constexpr int kDepartment = 6045, kValidFrom = 6046, kValidTo = 6047, kOverCommitment = 6048;
    static constexpr int kOverExpenditure = 6049, kNote = 6050, kStore = 1;
    static constexpr int kOverCommitmentPosition = 9, kOverExpenditurePosition = 10, kCodePosition = 1;

    AdminBudgetsExpand();
    ~AdminBudgetsExpand() override;
    void SetListForm(AdminBudgets* list) { list_ = list; }
    void AddToResizer() override;
    void OnInitialUpdate() override;

    // Shows the budget of the entry (read from the server); an empty code clears.
    void Show(const BudgetEntry& entry);
    // A new record, empty or a copy of the shown one without its code; true when taken.
    bool New();
    bool Duplicate(const BudgetEntry& entry);
    void Clear();
    int Store();
    void OnCancel();

    bool Editing() const { return newRecord_; }
    const C0120Record* Record() const { return record_.get(); }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string Library() const;
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    void Fill();
    void EnableEditing(bool on);

    AdminBudgets* list_ = nullptr;
    std::unique_ptr<C0120Record> record_;
    bool newRecord_ = false;
};

void RegisterBudgetViews();

}  // namespace vorla::murek
