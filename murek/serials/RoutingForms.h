#pragma once
// Routing lists: the routing lists of a title (RoutList) or of its subscription copy in
// routing order (RoutListSubscription), over the routing list form (RoutListExpand):
// the list's header and its members in routing order, with the member dialogs.
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "acquisitions/ChangingRequests.h"
#include "forms/ABaseFormView.h"
#include "forms/AScreenDialog.h"

class AListBox;

namespace vorla::murek {

// Document number (9), copy sequence (5), routing list number (2) at the head of a line.
struct RoutingListKey {
    long document = 0;
    long sequence = 0;
    long number = 0;
    bool operator==(const RoutingListKey&) const = default;
};
RoutingListKey ParseRoutingListKey(std::string_view line);

// The routing list key, then the member's ID (12, trailing blanks removed).
struct RoutingMemberKey {
    RoutingListKey list;
    std::string id;
    bool operator==(const RoutingMemberKey&) const = default;
};
RoutingMemberKey ParseRoutingMemberKey(std::string_view line);

// The member tables and sort entries hold this many IDs.
inline constexpr std::size_t kRoutingTableSlots = 100;

class RoutListExpand;

// What a title's routing lists and a copy's share: the member form beside the
// list, the chosen list's key and the Add, Duplicate and Delete steps.
class RoutingListPage : public ABaseFormView {
  public:
    void SetMemberForm(RoutListExpand* form) { form_ = form; }
    const RoutingListKey& Key() const { return key_; }
    void OnAdd();
    void OnDuplicate();
    void OnDelete();
    virtual AListBox& List() = 0;

  protected:
    struct Buttons {
        int add, duplicate, del;
    };
    RoutingListPage(const char* name, int templateId, Buttons buttons);
    // After a deletion: the list fetched again at the deleted list's place; 0 when it was.
    virtual int FetchAfterDelete(const RoutingListKey& deleted) = 0;
    virtual void Fill() = 0;
    virtual void UpdateButtons() = 0;
    // After a failed load: no list of before stays to be duplicated, deleted or printed
    // under the title or copy asked for.
    void DropLines();

    RoutListExpand* form_ = nullptr;
    RoutingListKey key_;
    int previous_ = -1;
    ChangingRequestRoad road_;

  private:
    Buttons buttons_;
};

class RoutList : public RoutingListPage {
  public:
    static constexpr int kTemplate = 5090;
    static constexpr int kTabs = 6732, kList = 6980, kAdd = 6913, kDuplicate = 6914, kDelete = 6572, kPrint = 6916;

    RoutList();
    ~RoutList() override;
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void RefreshAfterEdit(long sequence, long number, int focus);

    void OnSelChange();
    void OnPrint();
    AListBox& List() override;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    int FetchAfterDelete(const RoutingListKey& deleted) override { return Fetch(deleted.sequence, deleted.number); }
    void Fill() override;

  private:
    int Fetch(long sequence, long number);
    void UpdateButtons() override;
};

class RoutListSubscription : public RoutingListPage {
  public:
    static constexpr int kTemplate = 5041;
    static constexpr int kTabs = 6620, kList = 7042, kAdd = 7043, kDuplicate = 7044, kDelete = 7045, kPrint = 7046,
                         kApply = 7049, kUp = 7047, kDown = 7048;

    RoutListSubscription();
    ~RoutListSubscription() override;
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    int CanClose() override;
    void RefreshAfterEdit(long number, int focus);

    void OnSelChange();
    void OnPrint();
    void OnMove(int step);
    void OnApply();
    AListBox& List() override;
    bool OrderChanged() const { return orderChanged_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    int FetchAfterDelete(const RoutingListKey& deleted) override { return Fetch(deleted.number); }
    void Fill() override;

  private:
    int Fetch(long number);
    void UpdateButtons() override;

    bool orderChanged_ = false;
};

class RoutListExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5040;
    static constexpr int kTabs = 6981;
    // Screen 0: the header.
    static constexpr int kCopySequence = 7008, kId = 7009, kUserPicker = 7010, kAddMember = 7015, kBudget = 7016,
                         kBudgetPicker = 7368, kLoan = 7363, kLoanDays = 7012, kStatus = 7369, kNote = 7014;
    static constexpr int kLabels[] = {7300, 7301, 7302, 7303, 7304, 7305};
    // Screen 1: the members.
    static constexpr int kMembers = 7000, kNew = 7023, kDelete = 7024, kModify = 7026, kApply = 7025, kPush = 7374,
                         kUp = 7021, kDown = 7022;
    static constexpr int kShowing = 1, kAdding = 2;

    RoutListExpand();
    ~RoutListExpand() override;

    void SetRoutList(RoutList* list) {
        routList_ = list;
        mode_ = 0;
    }
    void SetRoutListSubscription(RoutListSubscription* list) {
        subscriptionList_ = list;
        mode_ = 1;
    }
    void SetListMode(int mode) { mode_ = mode; }
    int ListMode() const { return mode_; }
    int ShowRoutingList(long document, long sequence, long number);
    int NewRoutingList(long document, long sequence, long number);
    int DuplicateRoutingList(long document, long sequence, long number);
    void ClearForm();
    // 0 when the order went out (or there was none to send).
    int ApplyMemberOrder();
    bool MemberOrderChanged() const { return orderChanged_; }
    int CanClose() override;
    void UpdateScreenTitles() override;

    void OnSave();
    void OnCancel();
    void OnNewMember();
    void OnModifyMember();
    void OnDeleteMember();
    void OnMove(int step);
    void OnPush();
    void OnUserPicker();
    void OnBudgetPicker();
    void OnMemberSelChange();

    void AddToResizer() override;
    void OnInitialUpdate() override;
    AListBox& Members();
    int EditMode() const { return editMode_; }
    const RoutingListKey& Key() const { return key_; }
    const RoutingMemberKey& MemberKey() const { return memberKey_; }
    long FormSequence() const { return formSequence_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Begin(long document, long sequence, long number, int editMode);
    void FillMembers();
    // The IDs of the member lines, at most kRoutingTableSlots; false (said) when there are more.
    bool MemberIds(std::vector<std::string>& ids, bool say);
    void ScreenToRecord();
    void RecordToScreen();
    void UpdateMemberButtons();
    void AfterMemberChange(int select);
    void TellLists(long sequence, long number, int focus);
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);

    RoutList* routList_ = nullptr;
    RoutListSubscription* subscriptionList_ = nullptr;
    int mode_ = 0;
    RoutingListKey key_;
    long formSequence_ = 0;
    RoutingMemberKey memberKey_;
    bool orderChanged_ = false;
    int editMode_ = 0;
    ChangingRequestRoad road_;
};

class RoutMemberAddDialog : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5005;
    static constexpr int kId = 6055, kPicker = 6246, kGroup = 6064, kUpdate = 6104, kStatus = 6334;
    RoutMemberAddDialog(vorla::win::Window* parent, long document, long sequence, long number, std::string& newId);

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void OnUpdate();
    long document_, sequence_, number_;
    std::string& newId_;
    ChangingRequestRoad road_;
};

class RoutMemberEditDialog : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5010;
    static constexpr int kId = 6459, kGroup = 6167, kUpdate = 6239, kStatus = 6334;
    RoutMemberEditDialog(vorla::win::Window* parent, long document, long sequence, long number, std::string id);
    // The member's read at construction: 0 when the dialog may be shown.
    int SetupStatus() const { return setup_; }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void OnUpdate();
    long document_, sequence_, number_;
    std::string id_;
    int setup_ = 0;
    ChangingRequestRoad road_;
};

// Registers the routing pages' views.
void RegisterRoutingViews();

}  // namespace vorla::murek
