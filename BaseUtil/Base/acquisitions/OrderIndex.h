#pragma once
// Orders found through the server's order indexes: IndexList browses one index from a
// start text, narrowed by filters, twenty lines a portion in either direction, with the
// display of the selected order below (OrderShowExpand). On the index tab OK opens the
// order in the client; in the order choice dialog (ChooseOrderFromIndex) OK hands it
// back to the caller, which needs neither the acquisitions frame nor its session.
// User-interface thread only.
#include <optional>
#include <string>
#include <string_view>

#include "acquisitions/OrderIndexListPart.h"
#include "forms/ABaseFormDlg.h"
#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::win {
class Window;
}

namespace vorla::murek {

class OrderShowExpand;

// Where the choice dialog starts: applied only with code "N".
struct OrderSearchBlock {
    std::string code;
    std::string indexCode;  // at most 5 characters
    std::string startText;  // at most 35
    std::string exact;      // "Y" for an exact search
};
// The block of callers that hand bytes: the code at 0, the index code at 2 (5), the
// start text at 8 (35) and the exact flag at 44. Nothing when the bytes are too short.
std::optional<OrderSearchBlock> OrderSearchBlockFromBytes(std::string_view bytes);

// A line of an order index (after its format): the document number, the order
// sequence and the order's 30-character text; a short line gives what it holds.
struct OrderIndexKey {
    long documentNumber = 0;
    long orderSequence = 0;
    std::string text;
};
OrderIndexKey ParseOrderIndexKey(std::string_view line);

class IndexList : public ABaseFormView, public OrderIndexListPart {
  public:
    static constexpr int kTemplate = 4055;
    static constexpr int kTabs = 6001, kList = 7000, kIndexCode = 7001, kStartText = 6999, kExact = 7027;
    static constexpr int kSubLibrary = 7010, kOrderStatus = 7011, kOrderGroup = 7013, kOrderType = 7015;
    static constexpr int kVendorStatus = 7014, kArrival = 7016, kInvoice = 7020, kRush = 7024;
    static constexpr int kDateFrom = 7022, kDateTo = 7023;
    static constexpr int kFilter = 7003, kClearFilter = 7017, kPrint = 7034;

    IndexList();
    ~IndexList() override;

    void SetLibrary(const std::string& library);
    void UseLibrary(const std::string& library) override { SetLibrary(library); }
    void SetSearch(const std::string& code, const std::string& indexCode, const std::string& startText,
                   const std::string& exact);
    void SetShowForm(OrderShowExpand* form) { show_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;
    void PositionOn(const std::string& library, const std::string& indexCode, const std::string& text,
                    const std::string& exact) override;

    void Search();
    void FillPage();
    void PreviousPage();
    void NextPage();
    void OnSelect();
    void ClearFilters();
    void OnOK();
    void OnPrint();
    void SaveFilters();

    AListBox& List();
    const OrderIndexKey& Selected() const { return selected_; }
    bool HasPrevious() const { return hasPrevious_; }
    bool HasNext() const { return hasNext_; }
    bool SearchPending() const { return searchPending_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);

  private:
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    void SetPageMarks();
    bool AddPage(const std::string& direction);
    void LoadFilters();
    void TellNavigation();

    std::string library_;
    std::string listedLibrary_;
    OrderIndexKey selected_;
    OrderShowExpand* show_ = nullptr;
    bool hasPrevious_ = false, hasNext_ = false;
    bool searchPending_ = false;
    bool refreshFilter_ = true, refreshOnStart_ = true;
    bool filtersLoaded_ = false;
};

// The modal order choice: the index list above the display of its selected order.
class OrderIndexDialog : public ABaseFormDlg {
  public:
    OrderIndexDialog(vorla::win::Window* parent, const std::string& library, const OrderSearchBlock* block);
    ~OrderIndexDialog() override;
    void OnHostNotify(int first, int second, std::string_view text, std::intptr_t third,
                      std::intptr_t fourth) override;

    long DocumentNumber() const { return document_; }
    long OrderSequence() const { return sequence_; }
    const std::string& Text() const { return text_; }
    IndexList* List() const { return list_.get(); }

  protected:
    bool OnInitDialog() override;

  private:
    std::string library_;
    std::optional<OrderSearchBlock> block_;
    std::unique_ptr<IndexList> list_;
    std::unique_ptr<OrderShowExpand> show_;
    long document_ = 0, sequence_ = 0;
    std::string text_;
};

// Runs the order choice for the library; 1 when an order was chosen: the outputs then
// hold it (the text when asked for). Other results leave the outputs as they were.
int ChooseOrderFromIndex(vorla::win::Window* parent, const std::string& library, long& documentNumber,
                         long& orderSequence, std::string* text, const OrderSearchBlock* block);

}  // namespace vorla::murek
