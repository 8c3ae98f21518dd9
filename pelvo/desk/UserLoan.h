#pragma once
// The patron tab's loans page: UserLoan lists the current patron's loans page by page
// and acts on them (renew one, the selected or all loans, return, lost, claimed
// returned, notes, due-date change, the loan's item and circulation log); below it
// UserLoanExpand shows the selected loan's detail text and the messages of the last
// renewal pass, and a chosen message selects its loan in the list.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseFormView.h"
#include "pelvo/desk/DeskPanes.h"
#include "requests/PrintoutParams.h"

class AListBox;

namespace vorla::devices {
class RfidMediaReader;
}

namespace vorla::pelvo {

// The fixed key at the start of every loan line. A line too short for a field reads
// that field as blank (0, or a blank status).
struct LoanLineKey {
    long documentNumber = 0;
    long itemSequence = 0;
    long dueDate = 0;
    long dueHour = 0;
    char status = ' ';
};
LoanLineKey ParseLoanLineKey(std::string_view text);

// The start of a renewal message line: the loan's 1-based place in the pass, its key.
struct RenewalMessageKey {
    long position = 0;
    long documentNumber = 0;
    long itemSequence = 0;
};
RenewalMessageKey ParseRenewalMessage(std::string_view text);

class UserLoanExpand;

class UserLoan : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5063;
    static constexpr int kTabs = 7009;
    static constexpr int kList = 6538;
    static constexpr int kRenew = 7070;
    static constexpr int kRenewAll = 7068;
    static constexpr int kReturn = 7060;
    static constexpr int kItem = 7062;
    static constexpr int kChangeDate = 7057;
    static constexpr int kNote = 7066;
    static constexpr int kLost = 7064;
    static constexpr int kClaimReturn = 7058;
    static constexpr int kLog = 7497;
    static constexpr int kSortLabel = 6873;
    static constexpr int kSort = 6864;
    static constexpr int kBrowser = 7008;
    // The most selected lines any action reads.
    static constexpr int kMaxSelected = 1000;

    UserLoan();
    ~UserLoan() override;

    void RefreshForm() override;
    void OnInitialUpdate() override;
    void AddToResizer() override;
    void SetPageSet(TreePageSet* pages) override;
    void LinkDetail(vorla::win::Window* view) override;
    void SetExpandView(UserLoanExpand* view) { detail_ = view; }

    void FillList(bool clear);
    void ClearForm();
    void OnSelChange();
    void UpdateButtons();
    void OnScreenChanged(int screen);
    void SelectMessageLoan();
    // The line of the loan; -1 when it is not listed.
    int FindLoanLine(long documentNumber, long itemSequence);

    void OnRenew();
    void OnRenewAll();
    void RenewSelected();
    void OnReturn();
    void OnItem();
    void OnChangeDate();
    void OnNote();
    void OnLost();
    void OnClaimReturn();
    void OnCirculationLog();
    void OnListEnd();
    void OnSortTypeChanged();

    AListBox& List();
    const std::string& SortType() const { return sortType_; }
    bool RenewAllAllowed() const { return renewAllowed_; }
    // The selected lines, in the list box's order, at most kMaxSelected.
    std::vector<int> SelectedLines();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnScreenMessage(vorla::win::WParam screen, vorla::win::LParam);
    // What one line of a renewal pass came to.
    enum class LineOutcome { kRenewed, kOverridden, kDeclined, kNotDone, kFailed, kRestart, kEndPass };
    struct Pass {
        bool selectedOnly = false;
        bool overrideSimilar = false;
        bool showChecks = true;
        bool overrideChecks = false;
        requests::PrintoutParams printout{};
        std::string extensionAnswer = "00";
        std::vector<LoanLineKey> failed;
        int listed = 0;  // loans handed to the renewal list
    };
    // 0 done, 24 to be started again.
    int RunRenewalPass(bool selectedOnly);
    void RunRenewal(bool selectedOnly);
    LineOutcome RenewLine(Pass& pass, int index, const LoanLineKey& key, long position);
    void PrintRenewalList(const Pass& pass);
    void AddRenewalMessages(bool fromSecond, bool onlySecond);
    // False after a failure (reported).
    bool LoadRemainingPages();
    // With `follow` the selection, the buttons, the detail and the tree follow the line.
    bool RefreshLine(int index, bool follow = true);
    LoanLineKey LineKey(int index);
    void RecordCurrentLoan(int index, const LoanLineKey& key);
    bool Usable(int id);
    void ShowSummary(std::string_view text);

    bool renewAllowed_ = false;
    std::string sortType_;
    TreePageSet* pageSet_ = nullptr;
    UserLoanExpand* detail_ = nullptr;
    int screen_ = 0;
    std::unique_ptr<devices::RfidMediaReader> rfid_;
};

class UserLoanExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5064;
    static constexpr int kTabs = 7231;
    static constexpr int kBrowser = 7379;
    static constexpr int kMessages = 6547;

    UserLoanExpand();

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void SetPageSet(TreePageSet* pages) override;
    void LinkList(vorla::win::Window* view) override;
    void SetLoanView(UserLoan* view) { loans_ = view; }

    int ShowLoan(const LoanLineKey& key);
    int ShowLoanOnMessages(const LoanLineKey& key);
    int ShowMessages(const LoanLineKey& key);
    void Clear();
    void OnMessageSelChange();

    const LoanLineKey& ShownLoan() const { return shown_; }
    AListBox& Messages();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void LoadDetail();
    void FillMessages();
    void SelectScreen(int screen);

    LoanLineKey shown_;
    UserLoan* loans_ = nullptr;
};

// Registers the makers of the loans page's views.
void RegisterUserLoanViews();

}  // namespace vorla::pelvo
