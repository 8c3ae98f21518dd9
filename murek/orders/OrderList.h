#pragma once
// The orders of the current title above the order record form: selecting a line shows
// that order below; New, Duplicate, Delete (two steps: what depends on the order is
// confirmed first), Print and Send. The lines come from C0502 as they are drawn.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"
#include "murek/orders/OrderForm.h"

class AListBox;

namespace vorla::murek {

// What to print of an order: "I" information, "C" cancellation, "S" send to the vendor.
class PrintTypeDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5013;
    static constexpr int kInfo = 6437, kCancel = 6444, kSend = 6365, kGroup = 6464;

    explicit PrintTypeDialog(vorla::win::Window* parent);
    const std::string& Choice() const { return choice_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string choice_ = "I";
};

class OrderList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5014;
    static constexpr int kTabs = 6733, kList = 6779;
    static constexpr int kNew = 6879, kDuplicate = 6880, kDelete = 6446, kPrint = 6447, kSend = 6448;
    static constexpr long kNone = -1;

    OrderList();

    void SetOrderForm(OrderForm* form) { form_ = form; }
    OrderForm* GetOrderForm() const { return form_; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void ShowSavedOrder(long sequence);
    void OnSelectOrder();
    void OnNew();
    void OnDuplicate();
    void OnDelete();
    void OnPrint();
    void OnSend();
    void RefreshLines();

    AListBox& List();
    const OrderListLine& Current() const { return current_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string Library() const;
    int LoadTitle(long sequence);
    void ShowList();
    void ClearList();
    void EnableLineButtons(bool enable);
    void SelectCurrentAgain();
    void SendToVendor();

    OrderForm* form_ = nullptr;
    OrderListLine current_{};
    bool userSelected_ = false;
    bool notify_ = false;
};

// Makes the order views known to the page sets ("OrderList", "OrderForm",
// "OrderShowExpand" and its index-page names).
void RegisterOrderViews();
void RegisterOrderTemplates();

}  // namespace vorla::murek
