#pragma once
// Two lists of the administration tree that staff work through: the errors that
// vendors' EDI messages raised (EDIErrorList), from a number on and by message type,
// and the messages that order triggers raised (NewMessages), dismissed by resetting
// their trigger. Each shows the order of its selected line in the order display
// below it. User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

class OrderShowExpand;

// The selected EDI error, cut from its list line; a short line gives empty fields.
struct EdiErrorKey {
    long number1 = 0;
    long number2 = 0;
    long documentNumber = 0;
    long orderSequence = 0;
    std::string vendorCode;
    std::string invoiceNumber;
    long number3 = 0;
    bool operator==(const EdiErrorKey&) const = default;
};
EdiErrorKey ParseEdiErrorKey(std::string_view line);

struct EdiErrorButtons {
    bool order = false, invoice = false, print = false;
    bool operator==(const EdiErrorButtons&) const = default;
};
// Nothing without a key; Order needs the order's two numbers, Invoice the vendor and
// the invoice number.
EdiErrorButtons EdiErrorButtonsFor(bool hasLine, const EdiErrorKey& key);

// The selected message, cut from its list line.
struct NewMessageKey {
    std::string kind;  // "O" (either case): about an order
    long documentNumber = 0;
    long orderSequence = 0;
    std::string text;
    bool operator==(const NewMessageKey&) const = default;
    bool IsOrder() const { return kind == "O" || kind == "o"; }
};
NewMessageKey ParseNewMessageKey(std::string_view line);

class EDIErrorList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5029;
    static constexpr int kTabs = 6719, kNumber = 6845, kNumberLabel = 6844, kType = 6624, kTypeLabel = 6625;
    static constexpr int kList = 6841, kOrder = 6842, kInvoice = 6846, kPrint = 6843;

    EDIErrorList();
    ~EDIErrorList() override;
    void SetShowForm(OrderShowExpand* form) { show_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void Load();
    void OnNumberChanged();
    void OnTypeChanged();
    void ShowSelection();
    void OnOrder();
    void OnInvoice();
    void OnPrint();

    AListBox& List();
    const EdiErrorKey& Key() const { return key_; }
    long StartNumber() const { return startNumber_; }
    const std::string& TypeFilter() const { return typeFilter_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string Library() const;
    void ClearForm();
    void Notify();

    EdiErrorKey key_;
    OrderShowExpand* show_ = nullptr;
    std::string loadedLibrary_;
    long startNumber_ = 0;
    std::string typeFilter_;
};

class NewMessages : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5030;
    static constexpr int kTabs = 6715, kList = 6848, kOrder = 6849, kDismiss = 6823, kRefresh = 6840;

    NewMessages();
    void SetShowForm(OrderShowExpand* form) { show_ = form; }
    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void ShowSelection();
    void OnOrder();
    void OnDismiss();
    void OnRefresh();

    AListBox& List();
    const NewMessageKey& Key() const { return key_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string Library() const;
    // Steps of a load: 0 on success; the failure shown.
    int Load(bool clearOnFailure);
    // "Refresh" and a dismissal: the library the lines are of again.
    void LoadAgain();
    void Notify();

    NewMessageKey key_;
    OrderShowExpand* show_ = nullptr;
    std::string loadedLibrary_;
};

void RegisterAdminMessageViews();

}  // namespace vorla::murek
