#pragma once
// The items of one administrative record, of one subscription copy or of one order,
// above the item form: the lines come page by page from C0122 as they are drawn;
// New, Duplicate, Delete (with the server's delete checks), Label, AddToSet, the
// filter by year and sub-library and the sort type. The acquisitions and the
// cataloguing client run the same list.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::devices {
class RfidMediaReader;
}

namespace vorla::murek {

class ItemExpand;

// The key handed between the list and the item form.
struct ItemKey {
    std::string library;
    long documentNumber = 0;
    long itemSequence = 0;
    int listMode = 0;
    std::string orderNumber;
    long copySequence = 0;
};

// The item sequence of a list line's key text (its first six characters as a decimal
// number); every other field empty. No text clears the key.
ItemKey ParseItemKey(std::string_view line = {});

// The screen title of the filters: the year filter and the sub-library filter, the
// latter cut to 150 characters and "..." appended when it has 150 or more.
std::string FilterTitleText(std::string_view format, const std::string& year, const std::string& subLibraries);

class ItemsList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4044;
    static constexpr int kTabs = 6015, kList = 6871, kSortCombo = 6872, kSortLabel = 6873;
    static constexpr int kNew = 6868, kDuplicate = 6870, kDelete = 6869, kLabel = 6875, kGlobalChanges = 6988;
    static constexpr int kBindDiscard = 6877, kCompletedVol = 6879, kRefresh = 7050, kAddToSet = 7051;
    static constexpr int kRfid = 6997, kFilterBy = 6874, kClearFilter = 6878;
    // The most item sequences one C0916 ADD holds and one C0903 prints.
    static constexpr std::size_t kMaxSetItems = 5000, kLabelsPerRequest = 100;

    enum ListMode { kRecordMode = 0, kSubscriptionMode = 1, kOrderMode = 2 };

    ItemsList();
    ~ItemsList() override;

    void SetItemForm(ItemExpand* form) { form_ = form; }
    ItemExpand* ItemForm() const { return form_; }
    void SetRecordContext(const std::string& library, long documentNumber, long locateSequence);
    void SetSubscriptionContext(const std::string& library, long documentNumber, long copySequence);
    void SetOrderContext(const std::string& library, long documentNumber, long locateSequence,
                         const std::string& orderNumber);
    // Told the item sequence after each selection (0 for none).
    void SetSelectionListener(std::function<void(long)> listener) { listener_ = std::move(listener); }

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    // The item form has finished: reload at `itemSequence` (0: show the selection
    // again); `requested` and `created` of a multi-item creation (-1 otherwise).
    void ReturnFromForm(long itemSequence, int requested, int created);
    const std::string& InitiatedRfid() const { return initiatedRfid_; }

    void OnItemSelChange();
    void OnNew();
    void OnDuplicate();
    void OnDelete();
    void OnLabel();
    void OnAddToSet();
    void OnRefresh();
    void OnFilterBy();
    void OnClearFilter();
    void OnSortTypeChange();
    void OnRfid();
    void OnCompletedVol();
    void OnGlobalChanges();
    void OnBindDiscard();

    AListBox& List();
    const ItemKey& CurrentKey() const { return key_; }
    int Mode() const { return mode_; }
    const std::string& SortType() const { return sortType_; }
    int SortFamily() const { return family_; }
    std::string& SubLibraryFilter() { return subLibraryFilter_; }
    std::string& YearFilter() { return yearFilter_; }
    // The filter title of screen 0 as it stands.
    std::string ScreenTitle() const;

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    // The filter dialog: edits the two filters in place; true for OK.
    virtual bool RunFilterDialog(std::string& subLibraries, std::string& year);

  private:
    void SetSortFamily(int family);
    bool ContextComplete() const;
    bool HasRecord() const { return documentNumber_ != 0 && !library_.empty(); }
    void ClearList();
    int LoadList(long locate);
    // Placeholders for the total, then the located line (or line `index`) selected.
    void ShowList(int index = -1);
    void UpdateButtons();
    void ResetFilterTitle();
    void SetFilterTitle();
    ItemKey KeyOfLine(int index);
    ItemKey ContextKey() const;
    void TellSelection(long itemSequence);
    std::vector<int> SelectedLines();
    // Loads the placeholders among the lines first; false when that failed.
    bool LoadLines(const std::vector<int>& lines);

    ItemExpand* form_ = nullptr;
    ItemKey key_;
    std::string library_;
    long documentNumber_ = 0, locate_ = 0, copySequence_ = 0;
    std::string orderNumber_;
    int mode_ = kRecordMode;
    int family_ = 1;
    std::string sortListName_ = "ITEM-SORT-TYPE", sortKey_ = "ItemSortType", sortDefault_ = "ITEM";
    std::string sortType_;
    std::string subLibraryFilter_, yearFilter_;
    std::string comboLibrary_;
    bool guard_ = true;
    std::string initiatedRfid_ = "N";
    bool notifyItemChanged_ = false;
    bool confirmMultiItem_ = true;
    std::string title_;
    std::unique_ptr<vorla::devices::RfidMediaReader> rfid_;
    std::function<void(long)> listener_;
};

}  // namespace vorla::murek
