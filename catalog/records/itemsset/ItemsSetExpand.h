#pragma once
// One item of the items set on four screens (general, notes and acquisition, serial
// issue, enumeration and chronology). It edits the set's copy of the item and hands
// it back to the set when another item is shown or the set asks for it; Prev and
// Next move through the set's lines. Its field reactions and pickers are those of
// every item form. User-interface thread only.
#include <map>
#include <memory>
#include <string>

#include "catalog/records/itemsset/ItemsSet.h"
#include "catalog/records/itemsset/ItemsSetItem.h"
#include "forms/ABaseFormView.h"
#include "requests/SessionServices.h"

namespace vorla::murek {
class ItemFieldReactions;
}

namespace vorla::catalog {

class ItemsSetExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4137;
    static constexpr int kTabs = 6881, kRefresh = 6031, kPrev = 6027, kNext = 6028;
    static constexpr int kBarcode = 6970, kHolLink = 6966, kLinkType = 6967, kLink85x = 6930;
    static constexpr int kLocation = 6973, kLocationEdit = 7112, kSecondLocation = 6926, kSecondLocationEdit = 7150;
    static constexpr int kDescription = 6974, kTwinDescription = 6898, kEnumerationA = 6947, kTwinEnumerationA = 6909;
    static constexpr int kOrderNumber = 6950, kInvoiceKey = 6959, kInvoiceNote = 6946, kInventoryDate = 6915;
    static constexpr int kTempLocation = 6882, kStatistic = 6886, kStatisticButton = 6055;
    static constexpr int kLocationButton1 = 6953, kLocationButton2 = 6954, kLocationList1 = 6955, kLocationList2 = 6956;
    static constexpr int kOrderButton = 6960, kInvoiceButton = 6961;

    ItemsSetExpand();
    ~ItemsSetExpand() override;

    void SetItemsSet(ItemsSet* set) { set_ = set; }
    // 1 when the item is shown now, 0 otherwise (the flush item is never shown).
    int ShowItem(const ItemsSetKey& key, const ItemsSetItem& item, int line, int count);
    void ClearItem();
    // The set reads its items again: the shown item (and its place in the old
    // document) is dropped without being handed back; the controls stay until the
    // next item is shown.
    void ForgetItem();
    void OnRefresh();
    void OnPrev();
    void OnNext();

    void AddToResizer() override;
    void OnInitialUpdate() override;

    const ItemsSetItem& ShownItem() const { return shown_; }
    int ShownLine() const { return line_; }
    bool BarcodeEditable() const { return barcodeRule_.Editable(); }
    // Reads the controls into the shown item; sets the changed flag on a difference.
    void FormToItem();
    int Changed() const { return changed_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void ItemToForm();
    void BlankControls();
    // What a control gives back: its text (cut to its length), a date's number, "Y"/"N".
    std::string ReadControl(int control) const;
    void Move(int step);
    bool CallNumberInOwnEdit(int n) const;

    ItemsSet* set_ = nullptr;
    ItemsSetKey key_;
    int line_ = -1, count_ = -1;
    ItemsSetItem shown_;
    int changed_ = 0;
    requests::ItemBarcodeRule barcodeRule_;
    std::unique_ptr<murek::ItemFieldReactions> fields_;
    // What each control gave back right after the item was put into it: a control
    // that still gives that keeps the item's value as it was.
    std::map<int, std::string> asShown_;
};

void RegisterItemsSetTemplates();

}  // namespace vorla::catalog
