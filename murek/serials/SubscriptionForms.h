#pragma once
// The subscription copies of a serial title or of an order (SubscrList) over the copy
// form (SubscrListExpand): copies shown, updated, created from the saved defaults
// (copydef.dmp), duplicated, deleted, and linked to holdings records; and the formatted
// description of the session's current copy (Subscription).
// User-interface thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include "acquisitions/ChangingRequests.h"
#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

struct C0131Record;

// The head of a subscription list line: document number (9), copy sequence (5), copy
// sub-number (3) and two further numbers (9, 5). The order number is never on a line:
// only Add in order mode carries the current order's. A short line gives zeros for what
// is missing.
struct SubscriptionCopyKey {
    long document = 0;
    long sequence = 0;
    long subNumber = 0;
    long number9 = 0;
    long number5 = 0;
    std::string orderNumber;
    bool operator==(const SubscriptionCopyKey&) const = default;
};
SubscriptionCopyKey ParseSubscriptionCopyKey(std::string_view line);

// The saved copy defaults: the whole C0131 image (the staff password masked), written
// atomically for the owner only. A failed write keeps the former file.
std::filesystem::path CopyDefaultsPath();
bool WriteCopyDefaults(C0131Record& record, const std::filesystem::path& path);
// The record blanked, then the file's first image taken over it (the service code stays
// the record's). A file shorter than one image is deleted and the record stays blank.
// True when the file was taken.
bool ReadCopyDefaults(C0131Record& record, const std::filesystem::path& path);
// Blank wire image, unpacked, packed, with the service code.
void BlankCopyRecord(C0131Record& record);

class SubscrListExpand;

class SubscrList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5072;
    static constexpr int kTabs = 6735, kList = 6696, kAdd = 6898, kDuplicate = 6899, kDelete = 6900, kPrint = 6314,
                         kOpenAll = 7041, kSortLabel = 7018, kSortCombo = 7019;
    static constexpr int kDocumentMode = 0, kOrderMode = 1;

    SubscrList();
    ~SubscrList() override;

    void SetExpandForm(SubscrListExpand* form) { form_ = form; }
    void SetListMode(int mode);
    int ListMode() const { return mode_; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    // The copy form hands back: with a position the list is fetched again at that copy;
    // with sequence < 0 the current line is shown again.
    void RefreshAfterEdit(long sequence, long subNumber);

    void OnSelChange();
    void OnSortTypeChange();
    void OnAdd();
    void OnDuplicate();
    void OnDelete();
    void OnPrint();
    void OnOpenAll();

    AListBox& List();
    const SubscriptionCopyKey& Key() const { return key_; }
    const std::string& SortType() const { return sortType_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Wanted() const;
    int Fetch(bool positioned, long sequence, long subNumber);
    void Fill();
    void ClearList();
    void UpdateButtons();

    SubscrListExpand* form_ = nullptr;
    int mode_ = kDocumentMode;
    SubscriptionCopyKey key_;
    std::string comboLibrary_;
    std::string sortType_;
    ChangingRequestRoad road_;
};

class Subscription : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4053;
    static constexpr int kTabs = 6002, kBrowser = 6991;

    Subscription();
    void OnInitialUpdate() override;
    void RefreshForm() override;
    void AddToResizer() override;
};

class SubscrListExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5036;
    static constexpr int kTabs = 6897, kBrowser = 6901;
    // Screen 1.
    static constexpr int kSubLibrary = 6198, kFromDate = 6600, kToDate = 6090, kItemStatus = 6115,
                         kCollection = 6097, kLocationType = 6543, kTempLocation = 6777, kLocation = 6155,
                         kLocationPicker = 6473, kSecondLocationType = 6442, kSecondLocation = 6493,
                         kSecondLocationPicker = 6480, kVendorCode = 6476, kVendorPicker = 6472,
                         kOrderNumber = 6483, kVendorOrderNumber = 6485, kDeliveryType = 6489, kHolLink = 6021;
    // Screen 2.
    static constexpr int kUserId = 6766, kUserPicker = 6479, kDirectDelivery = 6506, kLabel = 6702,
                         kClaimsGroup = 6854, kClaimsYes = 6824, kClaimsNo = 6545, kClaimsIrregular = 6706,
                         kClaim1 = 6065, kClaim2 = 6727, kClaim3 = 6502, kClaim4 = 6504, kDiscardType = 6597,
                         kNote = 6778, kCheckInNote = 6500, kStatistic = 6044, kStatisticPicker = 6745,
                         kCopyId = 6550, kDepositoryId = 6552;
    // Screen 3.
    static constexpr int kHoldings = 7020, kEditHol = 6030, kNewHol = 6022, kLinkHol = 6043, kUnlinkHol = 6003;
    // Outside the screens.
    static constexpr int kCreateNew = 6712, kDefault = 6720, kRefresh = 6508;
    static constexpr int kShowing = 1, kAdding = 2;

    SubscrListExpand();
    ~SubscrListExpand() override;

    void SetListForm(SubscrList* list) { list_ = list; }
    void SetListMode(int mode) { mode_ = mode; }
    int ListMode() const { return mode_; }
    int EditMode() const { return editMode_; }
    const SubscriptionCopyKey& Key() const { return key_; }

    int ShowCopy(SubscriptionCopyKey key);
    int LoadDefaults(SubscriptionCopyKey key);
    int DuplicateCopy(SubscriptionCopyKey key);
    void ClearForm();
    void SaveDefaults();

    void OnSave();
    void OnCreateNew();
    void OnRefresh();
    void OnCancel();
    void OnOrderNumberEntered();
    void OnVendorPicker();
    void OnUserPicker();
    void OnLocationPicker(int number);
    void OnStatisticPicker();
    void OnEditHol();
    void OnNewHol();
    void OnLinkHol();
    void OnUnlinkHol();

    void AddToResizer() override;
    void OnInitialUpdate() override;
    AListBox& Holdings();
    bool HoldingsLoaded() const { return holdingsLoaded_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnTabSelected(vorla::win::WParam tab, vorla::win::LParam);
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    bool Begin(const SubscriptionCopyKey& key, int editMode);
    void ApplyEnableRules();
    void SetExpandParameters();
    void OnSubLibraryChanged();
    void ShowDescription(const SubscriptionCopyKey& key);
    void LoadHoldings();
    void FillHoldings();
    void OnHoldingsSelChange();
    void ScreenToRecord();
    void RecordToScreen();
    void EnterAddMode(int modeText);
    // Sends a storing request on the changing road; status 20 goes to its field.
    bool Store(const std::function<void(requests::RequestResult&)>& send);
    void HandBackAt(long sequence, long subNumber);
    void SetPicked(int id, const std::string& text);
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);

    SubscrList* list_ = nullptr;
    int mode_ = SubscrList::kOrderMode;
    SubscriptionCopyKey key_;
    int editMode_ = 0;
    std::string location1Mode_, location2Mode_, statisticMode_, callNoType_;
    bool holdingsLoaded_ = false;
    ChangingRequestRoad road_;
};

// Registers the subscription views for the serial and order trees.
void RegisterSubscriptionViews();

}  // namespace vorla::murek
