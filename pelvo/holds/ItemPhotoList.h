#pragma once
// The item tree's photocopy page: the photocopy requests of the desk's current item
// (C0416) with deletion and the request's patron above, the selected request below.
// User-interface thread only.
#include "pelvo/desk/FirstOwnVirtual.h"
#include "pelvo/holds/PhotoRequestForm.h"

class AListBox;

namespace vorla::pelvo {

class ItemPhotoListExpand;

class ItemPhotoList : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5024;
    static constexpr int kTabs = 7177;
    static constexpr int kList = 6608;
    static constexpr int kDelete = 6964;
    static constexpr int kBorrower = 7275;

    ItemPhotoList();

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkDetail(vorla::win::Window* detail) override;
    void SetExpandForm(ItemPhotoListExpand* detail) { detail_ = detail; }

    void ReloadList();
    void OnSelectPhoto();
    void OnDelete();
    void OnBorrower();
    AListBox& List();
    const PhotoKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    // 0 with lines, 1 without, else the failed status.
    int FetchPhotos();
    void FillList();
    void ClearList();

    ItemPhotoListExpand* detail_ = nullptr;
    PhotoKey key_;
};

class ItemPhotoListExpand : public PhotoRequestForm, public FirstOwnOperation {
  public:
    static constexpr int kTemplate = 5028;
    static constexpr int kTabs = 7414;
    static constexpr int kUpdate = 7261;
    static constexpr int kPatronId = 6663;
    static constexpr int kPickup = 6822;
    static constexpr int kCharge = 6602;

    ItemPhotoListExpand();
    void LinkList(vorla::win::Window* list) override;
    void SetListForm(ItemPhotoList* list) { list_ = list; }
    void AddToResizer() override;
    // Cancel: the request as the server has it, then the list pane.
    void RunFirstOwn() override { OnCancel(); }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void AfterUpdate() override;
    bool HasOwner() const override;

  private:
    ItemPhotoList* list_ = nullptr;
};

}  // namespace vorla::pelvo
