#pragma once
// The patron tree's photocopy page: the current patron's active photocopy requests in
// the chosen order (C0409), with deletion, the request's item, shipping with a charge
// and supply of the selected requests, and on the second screen the patron's history
// (C0483); the selected request below with the summary of its title.
// User-interface thread only.
#include <string>
#include <vector>

#include "pelvo/holds/PhotoRequestForm.h"

class AListBox;

namespace vorla::pelvo {

class UserPhotoExpand;

class UserPhoto : public ABaseFormView, public DeskPagePart {
  public:
    static constexpr int kTemplate = 5069;
    static constexpr int kTabs = 7401;
    static constexpr int kList = 6543;
    static constexpr int kSortLabel = 7633;
    static constexpr int kSort = 7632;
    static constexpr int kDelete = 7077;
    static constexpr int kShipping = 7079;
    static constexpr int kSupply = 7080;
    static constexpr int kGoItem = 7078;
    static constexpr int kHistory = 7634;
    static constexpr int kScreenMessage = 0x538;
    // One shipment or supply carries at most this many requests.
    static constexpr int kMaxSelection = 500;

    UserPhoto();
    ~UserPhoto() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void LinkDetail(vorla::win::Window* detail) override;
    void SetExpandForm(UserPhotoExpand* detail) { detail_ = detail; }

    void OnActiveSelection();
    void OnHistorySelection();
    void OnSortChanged();
    void OnScreenChanged(int screen);
    void OnActiveEnd();
    void OnHistoryEnd();
    void OnDelete();
    void OnGoItem();
    void OnShipping();
    void OnSupply();
    // After a saved change below: the one selected line reloaded in place.
    void ReloadAfterUpdate();

    AListBox& List();
    AListBox& HistoryList();
    const std::string& SortType() const { return sortType_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnScreenMessage(vorla::win::WParam screen, vorla::win::LParam);
    // Reads the active list from its start, positioned on `key`; false after a failure.
    bool LoadActive(const PhotoKey& key);
    void LoadHistory();
    void ClearForm();
    std::vector<int> Selected() const;
    int ShownScreen() const;
    // The keys of the selected lines for a shipment; false (told) when there are too many.
    bool CollectSelection();
    void ReloadAndSelect();
    // The key of the first selected active line; the empty key without one.
    PhotoKey FirstSelectedKey();

    UserPhotoExpand* detail_ = nullptr;
    std::string sortType_;
    PhotoKey key_;
    int screen_ = 0;
};

class UserPhotoExpand : public PhotoRequestForm {
  public:
    static constexpr int kTemplate = 5094;
    static constexpr int kTabs = 7246;
    static constexpr int kUpdate = 7264;
    static constexpr int kBrowser = 7386;
    static constexpr int kPickup = 6802;

    UserPhotoExpand();
    void OnInitialUpdate() override;
    void AddToResizer() override;
    void LinkList(vorla::win::Window* list) override;
    void SetListForm(UserPhoto* list) { list_ = list; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void AfterShown() override;
    void AfterCleared() override;
    void AfterUpdate() override;
    bool HasOwner() const override;

  private:
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);

    UserPhoto* list_ = nullptr;
    long summaryFormat_ = -1;
};

}  // namespace vorla::pelvo
