#pragma once
// The pick list of acquisitions budgets, paged from a start point through the budget-list
// request's stored filter; the caller gets the chosen budget's code, sub-library and
// two-character code. Balance shows a budget's balance page.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"
#include "picklists/KeyPagedList.h"

class AListBox;

inline constexpr int kBudgetListTemplate = 3009;
inline constexpr int kBudgetListStart = 6029;
inline constexpr int kBudgetListStartLabel = 6210;
inline constexpr int kBudgetList = 6054;
inline constexpr int kBudgetListBalance = 6168;
inline constexpr int kBudgetListFilter = 6230;
inline constexpr int kBudgetListKeyWords = 6344;

inline constexpr int kBudgetListFilterTemplate = 3010;
inline constexpr int kBudgetFilterSubLibrary = 6308;
inline constexpr int kBudgetFilterSubLibraryLabel = 6310;
inline constexpr int kBudgetFilterStatus = 6593;
inline constexpr int kBudgetFilterStatusLabel = 6598;
inline constexpr int kBudgetFilterYear = 6603;
inline constexpr int kBudgetFilterYearLabel = 6589;
inline constexpr int kBudgetFilterAuthorized = 6560;
inline constexpr int kBudgetFilterClear = 6586;

// The columns of a budget line.
struct BudgetListLine {
    std::string code;        // 1-50
    std::string subLibrary;  // 51-55
    std::string code2;       // 56-57
};
BudgetListLine ParseBudgetListLine(std::string_view text);

// Shows a text page (HTML) in the text display of the program that has one; filled at
// start-up. Without it the Balance button stays disabled.
using TextDisplayRunner =
    std::function<void(vorla::win::Window* parent, const std::string& section, const std::string& html)>;
void SetTextDisplayRunner(TextDisplayRunner runner);

class BudgetListDlg : public ABaseDialog {
  public:
    BudgetListDlg(vorla::win::Window* parent, std::string_view library, int value1, int value2,
                  std::string* outCode, std::string* outSubLibrary, std::string* outCode2,
                  bool applySavedFilter, int& result);
    ~BudgetListDlg() override;

    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void SetTitle();
    int Refresh(const std::string& select);
    void OnStartPoint() { Refresh(""); }
    void OnMoreAfter();
    void OnBalance();
    void OnFilter();
    void OnKeyWords();
    void OnDoubleClick() { OnOK(); }
    void EnableButtons();

    std::string library_;
    std::string* outCode_;
    std::string* outSubLibrary_;
    std::string* outCode2_;
    bool filtered_;
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

class BudgetListFilterDlg : public ABaseDialog {
  public:
    // Reads the saved filter and sets it into the budget-list request.
    BudgetListFilterDlg(vorla::win::Window* parent, std::string_view library);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void OnClear();
    std::string library_;
    std::string subLibrary_, year_, status_, authorized_;
};

// With the saved filter. 1 with the buffers given filled, 2 on Cancel or when the first
// page failed. The two numbers are not used.
int RunBudgetListDlg(vorla::win::Window* parent, std::string_view library, int value1, int value2,
                     std::string* outCode, std::string* outSubLibrary, std::string* outCode2);
