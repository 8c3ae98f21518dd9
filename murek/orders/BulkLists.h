#pragma once
// Two twin lists of the order index tab that work on many orders at once: the orders
// to arrive (BulkArriveList) and the index entries to order (BulkOrderList). One engine
// (BulkList) runs both; each form describes itself: its filter fields, settings
// section and keys, the list request bound as the list box's owner data, and what its
// two actions do. The order of the selected line shows in the linked order display.
// User-interface thread only.
#include <span>
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "requests/ServiceRequest.h"

class AListBox;

namespace vorla::requests {
class ServiceListRequest;
}

namespace vorla::murek {

class OrderShowExpand;

// The order of a list line: its first 14 characters. A shorter line, or digits that are
// not digits, give zeros.
struct OrderKey {
    long documentNumber = 0;
    long orderSequence = 0;
    bool operator==(const OrderKey&) const = default;
};
OrderKey ParseBulkArrivalKey(std::string_view line);
OrderKey ParseBulkOrderKey(std::string_view line);

// Which buttons a list state allows.
struct BulkButtons {
    bool print = false, ok = false, action = false, actionAll = false;
    bool operator==(const BulkButtons&) const = default;
};
BulkButtons BulkButtonsFor(int lineCount, int selectedCount);

// One filter field of a bulk list.
struct BulkFilterField {
    enum Kind { kText, kDate };
    enum Saved { kNotSaved, kCommon, kProgram };
    int control;
    Kind kind;
    int width;
    const char* key;  // its setting key
    Saved saved;
    bool cleared;  // emptied by ClearFilter
    const char* defaultValue;
};

struct BulkListShape {
    const char* name;  // settings key of the form, window.dat section
    int templateId;
    int tabs, list;
    int filter, clearFilter, print, action, actionAll;
    const char* section;  // GuiSys.ini section of the saved filter
    std::span<const BulkFilterField> fields;
    int subLibrary;  // keyed by the session's library
};

class BulkList : public ABaseFormView {
  public:
    // At most this many selected lines travel to the server.
    static constexpr int kMaxSelected = 1000;

    explicit BulkList(const BulkListShape& shape);
    void SetOrderView(OrderShowExpand* view) { show_ = view; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void ClearForm();
    void LoadFilter();
    void SaveFilter();
    virtual void Filter();
    void ClearFilterFields();
    void OnClearFilter();
    void OnFieldEnter();
    void OnSelectionChanged();
    void OnOpenOrder();
    void OnPrint();

    AListBox& List();
    const OrderKey& Key() const { return key_; }
    std::string Library() const;
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    long DateOf(int id) const;
    bool RefreshOnEnter() const { return refreshOnEnter_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);

    // The form's own parts.
    virtual vorla::requests::ServiceListRequest& Request() = 0;
    virtual void StoreFilter() = 0;
    virtual OrderKey ParseKey(std::string_view line) const = 0;
    virtual void OnAction() = 0;
    virtual void OnActionAll() = 0;
    virtual void KeyLibraryLists(const std::string& library);
    virtual void BeforeLibraryFilter() {}
    virtual bool OwnCommand(int, int) { return false; }

    // The selected lines in list order, at most kMaxSelected of them: more ask first
    // ("OnlyFirstThousand"); an empty result after No or with nothing selected.
    std::vector<int> SelectedForAction();
    const BulkListShape& Shape() const { return shape_; }

  private:
    const BulkListShape& shape_;
    OrderShowExpand* show_ = nullptr;
    OrderKey key_;
    std::string listedLibrary_;
    bool refreshOnEnter_ = true;
    bool loaded_ = false;
};

class BulkArriveList : public BulkList {
  public:
    static constexpr int kTemplate = 5127;
    static constexpr int kTabs = 7343, kAddNumber = 7332, kSubLibrary = 7340, kVendor = 7334,
                         kVendorList = 7348;
    static constexpr int kInvoice = 7353, kFromDate = 7336, kToDate = 7338, kList = 7344;
    static constexpr int kFilter = 7345, kClearFilter = 7346, kPrint = 7347, kArrive = 7341,
                         kArriveAll = 7342;

    BulkArriveList();
    void OnArrive() { OnAction(); }
    void OnArriveAll() { OnActionAll(); }
    void OnVendorList();
    void OnVendorChanged();

  protected:
    vorla::requests::ServiceListRequest& Request() override;
    void StoreFilter() override;
    OrderKey ParseKey(std::string_view line) const override { return ParseBulkArrivalKey(line); }
    void OnAction() override;
    void OnActionAll() override;
    void KeyLibraryLists(const std::string& library) override;
    bool OwnCommand(int id, int code) override;
};

class BulkOrderList : public BulkList {
  public:
    static constexpr int kTemplate = 5126;
    static constexpr int kTabs = 7330, kIndexCode = 7315, kStartPoint = 7321, kSubLibrary = 7317;
    static constexpr int kOrderGroup = 7351, kFromDate = 7319, kToDate = 7323, kList = 7329;
    static constexpr int kFilter = 7324, kClearFilter = 7325, kPrint = 7326, kOrder = 7327, kOrderAll = 7328;

    BulkOrderList();
    void OnIndexCodeEnter();
    void OnOrder() { OnAction(); }
    void OnOrderAll() { OnActionAll(); }
    // 1 when the orders were made or the server changed something on the way.
    int RunMultiOrderForm();

  protected:
    vorla::requests::ServiceListRequest& Request() override;
    void StoreFilter() override;
    OrderKey ParseKey(std::string_view line) const override { return ParseBulkOrderKey(line); }
    void OnAction() override;
    void OnActionAll() override;
    void BeforeLibraryFilter() override;
    bool OwnCommand(int id, int code) override;

  private:
    void ApplyIndexRule();
};

void RegisterBulkViews();

}  // namespace vorla::murek
