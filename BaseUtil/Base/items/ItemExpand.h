#pragma once
// The item form below the items list: one item of an administrative record on six
// screens (history, general, notes and acquisition, serial issue, enumeration and
// chronology, holdings links). Update, a new item from the saved defaults (or the
// order's), a copy of an item, up to 100 items at once, the server's check, the
// defaults of a subscription copy and the saved defaults file itemdef.dmp. The form
// works on the C0138 request's own record.
// User-interface thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "items/ItemsList.h"
#include "requests/SessionServices.h"

namespace vorla::devices {
class RfidMediaReader;
}
namespace vorla::requests {
struct C0138Record;
}

namespace vorla::murek {

class ItemFieldReactions;

// How a saved defaults file was taken.
enum class ItemDefaultsRead { kTaken, kMissing, kTooShort };

// Takes bytes 10 to 6447 of the first 6448 bytes of `path` over the record's image
// (the service code stays) and unpacks it; a shorter file is deleted. The record is
// blanked first in every case.
ItemDefaultsRead ReadItemDefaults(requests::C0138Record& record, const std::filesystem::path& path);
// Writes the record whole with the password masked, atomically and for its owner
// only; a failed write keeps the old file. False when it failed.
bool WriteItemDefaults(requests::C0138Record& record, const std::filesystem::path& path);
// Blanks every field of the record (the service code stays).
void BlankItemRecord(requests::C0138Record& record);

class ItemExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4045;
    static constexpr int kTabs = 6881, kBrowser = 6880, kHoldings = 7039;
    static constexpr int kUpdate = 6987, kAddMultiple = 7240, kSaveDefaults = 6989, kRefresh = 6990;
    static constexpr int kGetSubDefault = 7207, kCancel = 2;
    static constexpr int kEditHol = 6030, kNewHol = 6022, kLinkHol = 6032, kUnlinkHol = 6005;
    static constexpr int kBarcode = 6970, kSubLibrary = 6968, kCollection = 6972, kCopyId = 6878;
    static constexpr int kHolLink = 6966, kLinkType = 6967, kLink85x = 6930, kLocationType = 6921;
    static constexpr int kLocation = 6973, kSecondLocationType = 6920, kSecondLocation = 6926;
    static constexpr int kEnumerationA = 6947, kEnumerationB = 6874, kDescription = 6974, kItemStatus = 6969;
    static constexpr int kProcessStatus = 6876, kTempLocation = 6882, kOrderNumber = 6950, kInvoiceKey = 6959;
    static constexpr int kInternalNote = 6945, kOpacNote = 6944;
    static constexpr int kInvoiceNote = 6946, kInventoryNumber = 6951, kStatistic = 6886, kDepository = 6883;
    static constexpr int kCopySequence = 6893, kExpectedArrival = 6963, kPrice = 6952;
    static constexpr int kTwinDescription = 6898, kTwinEnumerationA = 6909, kTwinEnumerationB = 6594;
    static constexpr int kOrderButton = 6960, kInvoiceButton = 6961, kStatisticButton = 6055;
    static constexpr int kLocationButton1 = 6953, kLocationButton2 = 6954, kLocationList1 = 6955, kLocationList2 = 6956;
    static constexpr int kMaxItemsAtOnce = 100;

    enum FormMode { kNone = 0, kShowing = 1, kNewItem = 2, kBinding = 5 };

    ItemExpand();
    ~ItemExpand() override;

    void SetItemsList(ItemsList* list) { list_ = list; }
    ItemsList* List() const { return list_; }

    bool ShowItem(const ItemKey& key);
    bool NewItem(const ItemKey& key);
    bool DuplicateItem(const ItemKey& key);
    bool BindItems(const ItemKey& key, const std::vector<long>& items);
    void ClearForm();
    void ResetRecord();
    bool HasPendingChanges();

    void OnUpdate();
    void OnAddMultiple();
    void OnRefresh();
    void OnGetSubDefault();
    void SaveDefaults();
    void OnCancel();
    void OnHoldingsSelChange();
    void OnEditHol();
    void OnNewHol();
    void OnLinkHol();
    void OnUnlinkHol();
    void OnLocationButton(int n);
    void OnLocationTypeButton(int n);
    void OnStatisticButton();
    void OnOrderButton();
    void OnInvoiceButton();

    void AddToResizer() override;
    void OnInitialUpdate() override;

    int FormModeNow() const { return mode_; }
    const ItemKey& Key() const { return key_; }
    bool BarcodeEditable() const { return barcodeRule_.Editable(); }
    static std::filesystem::path DefaultsPath();
    // Record to form and form to record.
    void ShowItemRecord();
    void CollectItemRecord();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnScreenSwitched(vorla::win::WParam screen, vorla::win::LParam);
    bool Start(const ItemKey& key);
    void ApplyOrderMode();
    void SetTabsSelectable(bool selectable);
    void SetReadOnly(int id, bool readOnly);
    void SetLinkTypeFilter();
    void ShowHoldings();
    void ShowSubscriptionDefaults();
    void OnCopySequenceChange();
    void WriteRfid(long itemSequence);
    void EnterNewMode(int modeText);
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);

    ItemsList* list_ = nullptr;
    ItemKey key_;
    int mode_ = kNone;
    std::string location1Mode_ = "1", location2Mode_ = "1", statisticMode_ = "1";
    std::string defaultCallNoType_;
    requests::ItemBarcodeRule barcodeRule_;
    std::vector<long> bindItems_;
    std::unique_ptr<ItemFieldReactions> fields_;
    bool holdingsLoaded_ = false;
    std::unique_ptr<vorla::devices::RfidMediaReader> rfid_;
};

// Makes the item views known to the page sets and the templates to the dialogs.
void RegisterItemTemplates();

}  // namespace vorla::murek
