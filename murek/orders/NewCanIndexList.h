#pragma once
// The new and cancelled orders of the session's library, filtered by order type,
// material type, order group, vendor and open date, with the display of the selected
// order below; they are deleted one by one (with the questions about what depends on
// an order), by selection or all at once, twenty line numbers a request.
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "murek/orders/TreePages.h"

class AListBox;

namespace vorla::murek {

class OrderShowExpand;

class NewCanIndexList : public ABaseFormView, public EntryCountPart {
  public:
    static constexpr int kTemplate = 5037;
    static constexpr int kTabs = 6716, kList = 6398;
    static constexpr int kOrderType = 6386, kMaterialType = 6388, kOrderGroup = 6390, kVendorCode = 6392;
    static constexpr int kVendorPicker = 6376, kDateFrom = 6394, kDateTo = 6396;
    static constexpr int kFilter = 6428, kClearFilter = 6402, kPrint = 6400, kExpand = 6403, kDelete = 6404;
    static constexpr int kDeleteAll = 6405;
    static constexpr std::size_t kChunk = 20;

    NewCanIndexList();

    void SetShowForm(OrderShowExpand* form) { show_ = form; }
    int LineCount();
    int EntryCount() const override;
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void Search();
    void OnSelect();
    int DeleteOne(long documentNumber, long sequence);
    void OnDelete();
    void OnDeleteAll();
    void DeleteLines(const std::vector<long>& lineNumbers);
    void OnExpand();
    void OnPrint();
    void SaveFilters();

    AListBox& List();
    long SelectedDocument() const { return document_; }
    long SelectedSequence() const { return sequence_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);

  private:
    std::string Library() const;
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    void ClearFilters();
    void LoadFilters();
    void OnPickVendor();

    std::string listedLibrary_;
    long document_ = 0, sequence_ = 0;
    OrderShowExpand* show_ = nullptr;
    bool refreshFilter_ = true, refreshOnStart_ = true;
    bool filtersLoaded_ = false;
};

}  // namespace vorla::murek
