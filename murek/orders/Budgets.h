#pragma once
// The budgets page of the administration tab: the library's budgets found by one of five
// search modes (AdminBudgets), and below them the selected budget's record
// (AdminBudgetsExpand), where budgets are added, duplicated and changed. Amounts are
// exact hundredths. User-interface thread only.
#include <memory>
#include <functional>
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"
#include "murek/orders/TreePages.h"

class AListBox;

namespace vorla::murek {

struct C0120Record;
class AdminBudgetsExpand;

// The transaction allocation dialog of a budget, which the serials library provides;
// empty until it registers it (TrAdd stays off). 1 when a transaction was stored.
using TransactionAllocateRunner =
    std::function<int(vorla::win::Window* parent, const std::string& library, const std::string& budget)>;
TransactionAllocateRunner& TransactionAllocate();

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

// One budget on five screens: the record, its object codes and limits, its balance, its
// transactions and the order units that may use it. Kinds "W" and "G" show their
// balance only.
class AdminBudgetsExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5017;
    static constexpr int kTabs = 6782;
    // Screen 0: the record.
    static constexpr int kCode = 6788, kParent = 6790, kParentPick = 6791, kType = 6794, kExternalCode = 6786;
    static constexpr int kName = 6816, kDepartment = 6818, kStatus = 6808, kOpenDate = 6784;
    static constexpr int kValidFrom = 6796, kValidTo = 6806, kExternal = 6792;
    static constexpr int kGroups[5] = {6813, 6810, 6809, 6814, 6811};
    static constexpr int kNotes[4] = {6798, 6800, 6802, 6804};
    // Screen 1: object codes and limits.
    static constexpr int kObjectCodes = 6571, kOverCommitment = 6751, kOverExpenditure = 6763;
    static constexpr int kOverCommitmentLabel = 6441, kOverExpenditureLabel = 6439;
    static constexpr int kOverCredit = 6780, kAnnual = 6744, kPercent = 6516;
    // Screen 2: balance; screen 3: transactions; screen 4: order units.
    static constexpr int kHierarchy = 6827, kBalance = 6469, kBalancePrint = 6826;
    static constexpr int kKinds = 6821, kTransactions = 6822, kTrFilter = 6462, kTrAdd = 6532, kTrPrint = 6536;
    static constexpr int kTrTransfer = 6539, kOrderUnits = 6470, kRecordUpdate = 6471;
    static constexpr int kStore = 6820;
    static constexpr int kCodePosition = 2, kOverCommitmentPosition = 15, kOverExpenditurePosition = 16;
    static constexpr int kMaxOrderUnits = 100;

    AdminBudgetsExpand();
    ~AdminBudgetsExpand() override;
    void SetListForm(AdminBudgets* list) { list_ = list; }
    void AddToResizer() override;
    void OnInitialUpdate() override;

    // Shows the budget of the entry (read from the server); 0 when the form was cleared.
    int Show(const BudgetEntry& entry);
    // A new record, empty or a copy of the entry's budget without its code; true when taken.
    bool New();
    bool Duplicate(const BudgetEntry& entry);
    void Clear();
    int Store();
    void OnCancel();
    void SelectBalanceScreen();
    void ShowBalance();
    void PrintBalance();
    // A failure clears the form unless `clearOnFailure` is false (after TrAdd and TrTransfer).
    int ListTransactions(bool clearOnFailure = true);
    void PrintTransactions();
    void TransferFromBudget();
    void AddTransaction();
    int StoreOrderUnits();
    void OnScreenChanged(int screen);

    bool Editing() const { return mode_ == 2; }
    const C0120Record* Record() const { return record_.get(); }
    // The print mode of the shown entry's balance.
    std::string BalanceMode() const;
    AListBox& Transactions();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnScreenMessage(vorla::win::WParam screen, vorla::win::LParam);
    vorla::win::LResult OnSizeMessage(vorla::win::WParam w, vorla::win::LParam l);
    std::string Library() const;
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    bool Checked(int id) const;
    void SetChecked(int id, bool on);
    void Display();
    void LabelLimits();
    void EnableScreens(std::initializer_list<int> on);
    void PickParent();
    // Reads the controls into `r`; false (the field shown) for a limit that is no amount
    // or more object codes than the record holds.
    bool ReadControls(C0120Record& r);

    AdminBudgets* list_ = nullptr;
    BudgetEntry entry_;
    std::unique_ptr<C0120Record> record_;
    int mode_ = 1;
    int rememberedScreen_ = 0;
    bool orderUnitsComplete_ = true;
};

void RegisterBudgetViews();

}  // namespace vorla::murek
