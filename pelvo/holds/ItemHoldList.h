#pragma once
// The item tree's hold page: the hold and title requests of the desk's current item
// (C0415 "ITEM_HOLD", every page), with deletion, the hold letter and slip, the
// request's patron and its circulation log above, the selected request below.
// User-interface thread only.
#include <memory>

#include "pelvo/holds/HoldRequestForm.h"

class AListBox;
namespace vorla::devices {
class RfidMediaReader;
}

namespace vorla::pelvo {

class ItemHoldListExpand;

class ItemHoldList : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5024;
    static constexpr int kTabs = 7177;
    static constexpr int kFilter = 7311;
    static constexpr int kList = 6608;
    static constexpr int kDelete = 6964;
    static constexpr int kBorrower = 7275;
    static constexpr int kPrint = 7000;
    static constexpr int kSlipPrint = 7002;
    static constexpr int kLog = 7003;

    ItemHoldList();
    ~ItemHoldList() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkDetail(vorla::win::Window* detail) override;
    void SetExpandForm(ItemHoldListExpand* detail) { detail_ = detail; }

    void ReloadList();
    void Reload();
    void ClearList();
    void OnSelectHold();
    void OnDelete();
    void OnPrintLetter();
    void OnPrintSlip();
    void OnBorrower();
    void OnFilter();
    void OnCirculationLog();
    AListBox& List();
    const HoldRequestKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void FetchHolds();
    void FillList();
    void RefreshTree();

    ItemHoldListExpand* detail_ = nullptr;
    HoldRequestKey key_;
    std::unique_ptr<devices::RfidMediaReader> reader_;
};

class ItemHoldListExpand : public HoldRequestForm {
  public:
    static constexpr int kTemplate = 5088;
    static constexpr int kTabs = 7179;
    static constexpr int kUpdate = 7260;
    static constexpr int kPickup = 6871;
    static constexpr int kEndHold = 6687;

    ItemHoldListExpand();
    void LinkList(vorla::win::Window* list) override;
    void SetListForm(ItemHoldList* list) { list_ = list; }

  protected:
    void AfterUpdate() override;
    bool HasOwner() const override;

  private:
    ItemHoldList* list_ = nullptr;
};

// The item hold line's key; a short line reads as blanks, none as the cleared key.
HoldRequestKey ParseItemHoldKey(const char* line);

}  // namespace vorla::pelvo
