#pragma once
// The holdings items page of the Items tab: the list of a holdings record's
// items (HolItemsList) above the form of one item (HolItemExpand). The form
// shows and collects the C0216 record through one field table; New starts from
// the saved default item (holdef.dmp) and Duplicate from the selected item.
// The record is the items context's administrative library and record.
// User-interface thread only.
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/records/items/ItemPageView.h"
#include "catalog/records/items/RecordFormFields.h"
#include "catalog/records/requests/HoldingsRequests.h"

class ATabBrowser;

namespace vorla::catalog {

class HolItemExpand;

class HolItemsList : public ItemPageList<HolItemsList, HolItemExpand, C0215Request> {
  public:
    static constexpr int kTemplate = 5023;
    static constexpr int kTabs = 6261, kList = 6267, kSortCombo = 6268, kSortLabel = 6269;
    static constexpr int kNew = 6080, kDuplicate = 6260, kDelete = 6126;

    HolItemsList();
    ~HolItemsList() override;

    void RefreshForm() override;
    void AddToResizer() override;
    void Reload(long sequence);
    int LoadList(long sequence);
    void ClearList();
    void OnSelectionChanged();
    void OnSortTypeChanged();
    void OnNew();
    void OnDuplicate();
    void OnDelete();

    long CurrentSequence() const { return sequence_; }
    const std::string& SortType() const { return sortType_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateButtons();
    bool HasDocument() const;

    long sequence_ = 0;
    std::string sortType_;
    std::string comboLibrary_;
};

class HolItemExpand : public ItemPageRecord<HolItemsList, HolItemExpand> {
  public:
    static constexpr int kTemplate = 5019;
    static constexpr int kTabs = 6193, kBrowser = 6195;
    static constexpr int kUpdate = 6194, kSaveDefaults = 6187, kRefresh = 6205, kCancel = 2;
    static constexpr int kSubLibrary = 6209, kBarcode = 6208, kCollection = 6210, kLocationType = 6225;
    static constexpr int kLocation = 6243, kSecondLocationType = 6228, kSecondLocation = 6229;
    static constexpr int kInventoryNumber = 6242, kInventoryDate = 6240, kDescription = 6218;
    static constexpr int kOrderNumber = 6247, kOrderButton = 6248, kOpacNote = 6246, kCirculationNote = 6259;
    static constexpr int kInternalNote = 6253, kMaterial = 6212, kStatus = 6230, kEnumeration = 6213;
    static constexpr int kEnumerationSort = 6231, kOpenDate = 6257, kUpdateDate = 6258;
    static constexpr int kLocationButton1 = 6249, kLocationButton2 = 6250;

    HolItemExpand();
    ~HolItemExpand() override;

    static const std::vector<FormField<C0216Record>>& Fields();
    static std::filesystem::path DefaultsPath();

    int ShowItem(long sequence);
    int LoadDefaults();
    int Duplicate(long sequence);
    void ClearForm();
    void ShowRecord();
    void CollectForm();

    void OnUpdate();
    void OnRefresh();
    void OnCancel();
    void SaveDefaults();
    void OnLocationButton(int which);
    void OnChooseOrder();

    void AddToResizer() override;
    void OnInitialUpdate() override;
    // The two location kinds ('1' to '5') as read from vorlacom.ini.
    char LocationKind(int which) const { return which == 1 ? kind1_ : kind2_; }
    long CurrentSequence() const { return sequence_; }
    ATabBrowser& Browser();

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnScreenSwitched(vorla::win::WParam screen, vorla::win::LParam) override;

  private:
    bool Registered(const FormField<C0216Record>& f) const;
    void EnterNewMode(int modeText);
    void SetSecondScreenSelectable(bool selectable);
    void ApplyDefaultLocationType(C0216Record& r) const;
    void Picked(int id, const std::string& text);

    long sequence_ = 0;
    int format_ = 999;
    char kind1_ = '1', kind2_ = '1';
    std::string defaultLocationType_;
};

void RegisterHoldingsItemViews();

}  // namespace vorla::catalog
