#pragma once
// The acquisitions client's three search bars: the order bar and the serial bar take an
// index code (a server list) and a search text, the invoice bar a vendor code (with
// the vendor list behind its button) and an invoice number. Each bar ends in its Go
// button and the information field that shows the current record.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>

#include "shell/AppToolBar.h"

class AExpandEdit;
class AExpand_Combo;
class ToolBarExpandEdit;
class VorlaEdit;

namespace vorla::murek {

// The edit's length for an index code: 10 for the record numbers ("BIB-SYS",
// "ADM-SYS"), 200 for the other bibliographic indexes, 35 for order indexes.
int SearchTextLength(const std::string& indexCode);
// The record-number codes take digits only.
bool IsNumberIndex(const std::string& indexCode);

// The order and serial bars: index combo, search edit, Go.
class IndexSearchBar : public AppToolBar {
  public:
    IndexSearchBar(const char* name, int goId, const char* bitmap, const char* listName, int settingLength,
                   bool digitsRule);
    // The fields after the bar exists, on the library's lists; false on failure.
    bool CreateFields(const std::string& library);
    AExpand_Combo* Combo() const { return combo_; }
    VorlaEdit* Edit() const { return edit_; }
    // The selected index code (the stored one before the combo has rows).
    std::string IndexCode() const;
    // The edit's text without blanks around it, at most `length` characters.
    std::string SearchText(std::size_t length) const;
    // Selects an index code; kept as the bar's code while the list does not hold it.
    void SetIndexCode(const std::string& code);
    // The list follows the library; the stored code is selected again.
    void SetLibrary(const std::string& library);
    // The edit's length and digit rule follow the selected code.
    void ApplyIndexRules();
    // Saves the selected code ([<bar>] IndexCode).
    void SaveIndexCode();
    int GoId() const { return goId_; }

  protected:
    void FillButtons(std::vector<ToolBarButtonRecord>& records) override;
    // Another index chosen in the combo gives the edit its rules.
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    int goId_;
    const char* bitmap_;
    const char* listName_;
    int settingLength_;
    bool digitsRule_;
    std::string storedCode_;
    std::string appliedCode_;
    AExpand_Combo* combo_ = nullptr;
    VorlaEdit* edit_ = nullptr;
};

class OrderBar : public IndexSearchBar {
  public:
    static constexpr int kGo = 2030;
    static constexpr int kEditUpdate = 4516;
    OrderBar() : IndexSearchBar("OrderBar", kGo, "OrderBar.bmp", "ORDER_SEARCH", 50, false) {}
};

class SerialBar : public IndexSearchBar {
  public:
    static constexpr int kGo = 2032;
    static constexpr int kEditUpdate = 4517;
    SerialBar() : IndexSearchBar("SerialBar", kGo, "SerialBar.bmp", "SERIAL-SEARCH", 20, true) {}
};

// Vendor code (expand edit, its button the vendor list) and invoice number (expand edit,
// its list the invoice numbers of the vendor typed beside it).
class InvoiceBar : public AppToolBar {
  public:
    static constexpr int kGo = 2031;
    static constexpr int kPickVendor = 7600;
    static constexpr int kInvoiceFieldId = 2025;
    static constexpr int kInvoiceList = 6071;
    static constexpr int kVendorUpdate = 4514;
    static constexpr int kInvoiceUpdate = 4515;
    static constexpr std::size_t kVendorLength = 20;
    static constexpr std::size_t kInvoiceLength = 15;
    static constexpr const char* kInvoiceListName = "VENDOR-INVOICE-NUMBER";

    InvoiceBar();
    ~InvoiceBar() override;
    bool CreateFields(const std::string& library);
    ToolBarExpandEdit* VendorField() const { return vendor_; }
    AExpandEdit* InvoiceField() const { return invoice_.get(); }
    // The fields' texts with every blank removed.
    std::string VendorCode() const;
    std::string InvoiceNumber() const;
    // The invoice-number list follows the library.
    void SetLibrary(const std::string& library);
    // The vendor code is the key of the invoice-number list.
    void ApplyVendorKey();
    // What the owner hears: a change of the vendor code, and notification 1135 of the
    // invoice-number field.
    void SetHandlers(std::function<void()> vendorChanged, std::function<void()> invoiceEntered) {
        vendorChanged_ = std::move(vendorChanged);
        invoiceEntered_ = std::move(invoiceEntered);
    }

  protected:
    void FillButtons(std::vector<ToolBarButtonRecord>& records) override;
    void PlaceOwnFields() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    ToolBarExpandEdit* vendor_ = nullptr;
    std::unique_ptr<AExpandEdit> invoice_;
    std::function<void()> vendorChanged_;
    std::function<void()> invoiceEntered_;
};

}  // namespace vorla::murek
