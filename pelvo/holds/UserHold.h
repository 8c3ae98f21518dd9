#pragma once
// The patron tree's hold page: the current patron's hold and title requests (C0405
// LIST, paged forward from the last line's key), with deletion, the hold slip, the
// item, the item's requests and the request's circulation log above, the selected
// request below on three screens (the request, its item, the title's summary).
// User-interface thread only.
#include <memory>

#include "pelvo/holds/HoldRequestForm.h"

class AListBox;
namespace picklists {
class KeyPagedList;
}

namespace vorla::pelvo {

class UserHoldExpand;

class UserHold : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5065;
    static constexpr int kTabs = 7400;
    static constexpr int kList = 6534;
    static constexpr int kDelete = 7046;
    static constexpr int kGoItem = 7047;
    static constexpr int kGoItemRequests = 7049;
    static constexpr int kPrintSlip = 7631;
    static constexpr int kLog = 7633;

    UserHold();
    ~UserHold() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkDetail(vorla::win::Window* detail) override;
    void SetPageSet(TreePageSet* pages) override { pages_ = pages; }
    void SetExpandForm(UserHoldExpand* detail) { detail_ = detail; }

    void ClearList();
    void ReloadKeepingSelection();
    void OnSelectionChanged();
    void OnListEndReached();
    void OnDelete();
    void OnPrintSlip();
    void OnGoItem();
    void OnGoItemRequests();
    void OnCirculationLog();
    AListBox& List();
    const HoldRequestKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void GoItem(int treeItem);

    UserHoldExpand* detail_ = nullptr;
    TreePageSet* pages_ = nullptr;
    HoldRequestKey key_;
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

class UserHoldExpand : public PatronHoldForm {
  public:
    static constexpr int kTemplate = 5093;
    static constexpr int kTabs = 7233;
    static constexpr int kUpdate = 7266;
    static constexpr int kBrowser = 7385;
    static constexpr int kPickup = 6834;
    static constexpr int kEndHold = 6661;
    static constexpr int kSummaryScreen = 2;

    UserHoldExpand();
    void LinkList(vorla::win::Window* list) override;
    void SetListForm(UserHold* list) { list_ = list; }

  protected:
    void AfterShown() override;
    void AfterUpdate() override;
    bool HasOwner() const override;

  private:
    UserHold* list_ = nullptr;
};

// The patron hold line's key; a short line reads as blanks, none as the cleared key.
HoldRequestKey ParseUserHoldKey(const char* line);

}  // namespace vorla::pelvo
