#pragma once
// Group check-in of the session's current serial: the issue groups on six pages (all,
// by sub-library, by sub-library and collection, by vendor and sub-library, by vendor,
// by order) above the group form, where a group's issues are shown one at a time and
// the fields whose apply box is ticked are set on the whole group.
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "acquisitions/ChangingRequests.h"
#include "core/ClientListLineParsers.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

class C0302Request;
class GroupListExpand;

// One group line: ADM record number, group sequence, group key, issues expected and
// arrived, a code, the sub-library and the vendor. A line too short for its fixed
// columns gives an empty group.
GroupLine ParseGroup(std::string_view line);

// The sub-libraries of a new group, ticked from the check-in set-up's choice.
class CheckInSetupDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5120;
    static constexpr int kList = 6989;
    CheckInSetupDialog(vorla::win::Window* parent, std::string& codes);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string& codes_;
};

// One sub-library and collections of it for a new group.
class SubLibCollDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5118;
    static constexpr int kSubLibrary = 6995, kCollections = 7001;
    SubLibCollDialog(vorla::win::Window* parent, std::string& subLibrary, std::string& collections);
    void OnSubLibraryChange();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string& subLibrary_;
    std::string& collections_;
};

class GroupList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5043;
    static constexpr int kTabs = 6994, kSortCombo = 6990, kSortLabel = 6991;
    static constexpr int kArrive = 6992, kUnarrive = 6993, kMerge = 6998, kDelete = 6997, kAdd = 6996,
                         kDuplicate = 6999;
    static constexpr int kLists[6] = {7029, 7028, 7030, 6621, 6638, 7378};
    static constexpr const char* kGroupTypes[6] = {"ALL", "SUBLIB", "SUBLIB-COLL", "VENDOR-SUBLIB", "VENDOR",
                                                   "ORDER-INFO"};
    static constexpr std::size_t kSortTypeWidth = 20;
    static constexpr std::size_t kMaxRun = 5000;

    GroupList();
    ~GroupList() override;

    void SetGroupForm(GroupListExpand* form) { form_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void ReturnFromForm(long groupSequence);
    void DeleteMergedGroups();

    void OnGroupSelChange();
    void OnSortTypeChange();
    void OnPageSelected(int page);
    void OnArrive();
    void OnUnarrive();
    void OnDelete();
    void OnMerge();
    void OnAdd();
    void OnDuplicate();

    AListBox& List(int page);
    AListBox& CurrentList() { return List(page_); }
    int Page() const { return page_; }
    const GroupLine& Current() const { return line_; }
    const std::string& GroupType() const { return groupType_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnTabSelected(vorla::win::WParam page, vorla::win::LParam);
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    int LoadList(long groupSequence);
    void ShowList();
    void Reload(long groupSequence);
    void ClearLists();
    void UpdateButtons();
    bool SelectedLines(std::vector<GroupLine>& lines);
    void DeleteGroups(const std::vector<GroupLine>& lines);
    bool VendorPage() const { return page_ >= 3; }
    std::string Library() const;
    long Document() const;

    GroupListExpand* form_ = nullptr;
    std::array<std::unique_ptr<C0302Request>, 6> requests_;
    int page_ = 0;
    std::string sortType_;
    std::string groupType_ = "ALL";
    std::string comboLibrary_;
    bool printLabels_ = false;
    GroupLine line_;
    ChangingRequestRoad road_;
};

class GroupListExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5006;
    static constexpr int kTabs = 6580, kPrev = 6693, kNext = 6694, kPosition = 6703;
    static constexpr int kIssueDate = 6986, kHolLink = 6955, k85XType = 6950, k85XLink = 6951, kStatus = 6953,
                         kProcessStatus = 6952, kGap = 6954, kPages = 6948, kNote = 6949, kSuppIndex = 6976,
                         kText = 6966;
    static constexpr int kLevels[13] = {6985, 6984, 6983, 6979, 6978, 6977, 6975, 6973,
                                        6972, 6971, 6970, 6969, 6974};
    static constexpr int kLevelBoxes[13] = {6942, 6943, 6944, 6945, 6946, 6947, 6930, 6931,
                                            6932, 6933, 6934, 6935, 6936};
    static constexpr int kScreen0Boxes[8] = {6938, 6939, 6940, 6929, 6941, 6890, 6887, 6884};
    static constexpr int kScreen1Boxes[15] = {6942, 6943, 6944, 6945, 6946, 6947, 6930, 6931,
                                              6932, 6933, 6934, 6935, 6936, 6937, 6885};
    enum Mode { kNone = 0, kShow = 1, kAdd = 2, kDuplicate = 3, kMerge = 6 };
    enum Box { kClear = 0, kTicked = 1, kGrey = 2 };

    GroupListExpand();
    ~GroupListExpand() override;

    void SetGroupList(GroupList* list) { list_ = list; }
    void AddToResizer() override;
    void OnInitialUpdate() override;

    int ShowGroup(const GroupLine& line);
    int StartAdd(const GroupLine& line, const std::string& subLibraries, const std::string& collections);
    int StartDuplicate(const GroupLine& line);
    int StartMerge(const GroupLine& line);
    void ClearForm();

    void OnUpdate();
    void OnCancel();
    void OnPrev();
    void OnNext();
    void OnPageSelected(int page);
    void OnFieldChange(int id);
    void OnApplyCheck(int box);

    int Mode() const { return mode_; }
    int Index() const { return index_; }
    const std::vector<long>& Items() const { return items_; }
    int BoxState(int box) const;
    void SetBoxState(int box, int state);
    // The apply box of a field's control; 0 for none.
    static int BoxOf(int control);

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnTabSelected(vorla::win::WParam page, vorla::win::LParam);
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    bool Begin(const GroupLine& line);
    void ShowGroupRecord();
    void CollectGroupRecord();
    void SetAllBoxes(int state);
    void SetPageApplyChecks(int screen, int state);
    void UpdateNavigation();
    void ShowPosition(bool shown);
    bool GetItem();
    void SetLinkFilters(const std::string& type, const std::string& typeKey, const std::string& linkKey);
    void Activate(int pane);
    std::string Library() const;

    GroupList* list_ = nullptr;
    GroupLine line_;
    int mode_ = kNone;
    int index_ = -1;
    int shownPage_ = 0;  // the screen whose boxes OnPageSelected last set
    bool filling_ = false;
    // The group's item sequences, kept here: other forms replace the group service's own.
    std::vector<long> items_;
    ChangingRequestRoad road_;
};

}  // namespace vorla::murek
