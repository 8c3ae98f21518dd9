#pragma once
// The rosters of potential partners: the entries with their filters and the
// reordering tools (AdminPotentialPartner) above one entry
// (AdminPotentialPartnerExpand). The list comes part after part from C0869;
// entries are read, written and moved through C0871.
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseFormView.h"
#include "picklists/KeyPagedList.h"
#include "shell/DeskPagePart.h"

class AListBox;

namespace vorla::norrel {

// An entry's key as a roster line begins: unit (20), medium (20), level and sequence
// (2 digits each), random flag ("N" when blank).
struct RosterKey {
    std::string unit, medium;
    long level = 0, sequence = 0;
    std::string random = "N";
    bool Empty() const { return unit.empty(); }
    bool SameEntry(const RosterKey& other) const {
        return unit == other.unit && medium == other.medium && level == other.level && sequence == other.sequence;
    }
};
RosterKey ReadRosterKey(std::string_view line);

// The fixed level: its entries are not copied, pasted onto, moved or randomized.
inline constexpr long kFixedLevel = 99;
// The highest level and sequence the two-digit fields take.
inline constexpr long kMostSequence = 99;

// The targets the reordering tools offer: the levels of the listed lines of the entry's
// medium (in the order first met, without 0 and the fixed level), and the sequences of
// a chosen level (1 to n, n+1 for another level, without the entry's own place, at most 99).
std::vector<long> TargetLevels(const std::vector<RosterKey>& lines, const RosterKey& entry);
std::vector<long> TargetSequences(const std::vector<RosterKey>& lines, const RosterKey& entry, long level);

class AdminPotentialPartnerExpand;

class AdminPotentialPartner : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5027;
    static constexpr int kTabs = 6590, kResponderGroup = 6528, kResponder = 6009, kResponderSearch = 6013,
                         kMediaGroup = 6529, kMedium = 6530, kLevel = 6531, kGo = 6532, kClear = 6533,
                         kList = 6591, kAdd = 6592, kDelete = 6593, kRandom = 6580, kRearrangeGroup = 6536,
                         kLevelLabel = 6248, kSequenceLabel = 6249, kTargetLevel = 6538, kTargetSequence = 6540,
                         kRearrange = 6523;
    static constexpr int kCopy = 34007, kPasteAbove = 34009, kPasteBelow = 34010;

    AdminPotentialPartner();
    ~AdminPotentialPartner() override;
    void SetDetailView(AdminPotentialPartnerExpand* detail) { detail_ = detail; }
    void LinkDetail(vorla::win::Window* view) override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;

    void OnGo();
    void OnClear();
    void OnAdd();
    void OnDelete();
    void OnRandom();
    void OnRearrange();
    void OnSelection();
    // The Random button's caption for the chosen line (or none), enabled by its level.
    void ShowRandomCaption();
    void OnTargetLevel();
    void OnTargetSequence();
    void OnMoreLines();
    void OnCopy();
    void OnPaste(bool above);
    void OnResponderSearch();
    // Which of the menu's commands are offered now: copy, paste above, paste below.
    std::array<bool, 3> MenuState() const;
    // After a change: the roster again with the entry selected (null unit: only the focus).
    void ReloadAndSelect(const std::string* unit, const std::string& medium, long level, long sequence);

    AListBox& List();
    const RosterKey& Key() const { return key_; }
    const RosterKey& Copied() const { return copied_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    // The right mouse button over the list: the rearrange menu.
    vorla::win::LResult OnRightButton(vorla::win::WParam, vorla::win::LParam point);
    vorla::win::LResult OnLanguage(vorla::win::WParam, vorla::win::LParam point);

  private:
    bool ListRoster(bool selectFirst);
    void ClearForm();
    void ClearTools();
    std::vector<RosterKey> ListedKeys();
    void SelectMoved();

    AdminPotentialPartnerExpand* detail_ = nullptr;
    std::unique_ptr<picklists::KeyPagedList> paging_;
    RosterKey key_, copied_;
    std::string responder_, medium_;
    long level_ = 0;
    std::string loadedLibrary_, loadedUser_;
};

class AdminPotentialPartnerExpand : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5028;
    static constexpr int kTabs = 6586, kBrowser = 6527, kMedium = 6552, kLevel = 6583, kPartner = 6392,
                         kPartnerSearch = 6376, kBase = 6543, kSupplyDays = 6574, kExpiryDays = 6554,
                         kDeliveryDelay = 6555;
    static constexpr int kUpdate = 1, kCancel = 2;
    enum Mode { kEmpty = 0, kShowing = 1, kNew = 2 };

    AdminPotentialPartnerExpand();
    void SetListView(AdminPotentialPartner* list) { list_ = list; }
    void LinkList(vorla::win::Window* view) override;
    void OnInitialUpdate() override;
    void AddToResizer() override;

    int ShowEntry(const RosterKey& key);
    int NewEntry();
    void ClearForm();
    void OnUpdate();
    void OnCancel();
    void LoadPartnerDefaults();
    int Mode() const { return mode_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void RecordToForm();
    void FormToRecord();

    AdminPotentialPartner* list_ = nullptr;
    RosterKey key_;
    int mode_ = kEmpty;
};

void RegisterRosterViews();

}  // namespace vorla::norrel
