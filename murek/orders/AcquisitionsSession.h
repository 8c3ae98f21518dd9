#pragma once
// What the acquisitions and serials client works on: one library, the libraries related
// to it, and within it one current order, one current serial and one current invoice,
// with the serial functions' six switches. One object per process, made by the main
// frame; every form reads it, and only its operations change it. Each "set" operation
// asks the server for the record, shows a failure itself and changes the session only
// on success.
// User-interface thread only.
#include <string>
#include <vector>

namespace vorla::win {
class Window;
}

namespace vorla::murek {

class AcquisitionsSession {
  public:
    static constexpr std::size_t kMaxRelated = 200;

    // Reads the switches and the check-in filter ([General] of GuiSys.ini).
    AcquisitionsSession();
    // Writes them back ("Y" or "N", the filter as it is).
    ~AcquisitionsSession();
    AcquisitionsSession(const AcquisitionsSession&) = delete;
    AcquisitionsSession& operator=(const AcquisitionsSession&) = delete;

    // --- Library (the frame's library selection only) -------------------------------------------
    // The working library and its related libraries (at most 200 kept); the current
    // order, serial and invoice stay as they are (the library-changed message clears them).
    void SetLibrary(const std::string& code, const std::vector<std::string>& related);
    const std::string& Library() const { return library_; }
    bool HasLibrary() const { return !library_.empty(); }
    const std::vector<std::string>& Related() const { return related_; }
    int RelatedCount() const { return static_cast<int>(related_.size()); }
    bool IsRelated(const std::string& library) const;
    // The bibliographic library of the bars' BIB searches: the first related library, the
    // second with `second` and at least two; empty without any.
    std::string BibLibrary(bool second) const;

    // --- Order ----------------------------------------------------------------------------------
    // Sequence -1 asks by document. 1 on success, 0 otherwise (document 0 clears).
    int SetOrder(long documentNumber, long sequence);
    void ClearOrder() { SetOrder(0, 0); }
    bool HasOrder() const { return orderDocument_ != 0; }
    long OrderDocument() const { return orderDocument_; }
    long OrderSequence() const { return orderSequence_; }
    const std::string& OrderType() const { return orderType_; }
    const std::string& OrderNumber() const { return orderNumber_; }
    const std::string& OrderText() const { return orderText_; }

    // --- Serial ---------------------------------------------------------------------------------
    int SetSerial(long documentNumber);
    void ClearSerial() { SetSerial(0); }
    int SetSerialItem(long documentNumber, long itemKey);
    int SetSerialKeys(long documentNumber, long subscriptionSequence, long subscriptionKey);
    bool HasSerial() const { return serialDocument_ != 0; }
    long SerialDocument() const { return serialDocument_; }
    long SubscriptionSequence() const { return subscriptionSequence_; }
    long SubscriptionKey() const { return subscriptionKey_; }
    long ItemKey() const { return itemKey_; }
    // The item a serial page's items list selected (0: none), of the current serial.
    void SetItemKey(long itemKey) { itemKey_ = itemKey; }
    const std::string& SerialText() const { return serialText_; }

    // --- Invoice --------------------------------------------------------------------------------
    // Checks the invoice, offers to create a missing one, shows the vendor's note and the
    // invoice's state. 1 when it is the current invoice then, 0 otherwise.
    int SetInvoice(const std::string& vendorCode, const std::string& invoiceNumber, int mode);
    void ClearInvoice() { SetInvoice({}, {}, 0); }
    bool HasInvoice() const { return !vendorCode_.empty(); }
    const std::string& VendorCode() const { return vendorCode_; }
    const std::string& InvoiceNumber() const { return invoiceNumber_; }
    const std::string& InvoiceText() const { return invoiceText_; }
    int InvoiceMode() const { return invoiceMode_; }
    bool InvoiceSelectedNew() const { return invoiceSelectedNew_; }
    bool InvoiceNewForForm() const { return invoiceNewForForm_; }
    // The general invoice form, after its first save of a new invoice.
    void InvoiceSaved() { invoiceNewForForm_ = false; }

    // --- Serial switches ------------------------------------------------------------------------
    const std::string& CheckInFilter() const { return checkInFilter_; }
    // The check-in set-up's sub-library codes (written back at exit).
    void SetCheckInFilter(std::string text) { checkInFilter_ = std::move(text); }
    bool SchedulesEnabled() const { return schedules_; }
    bool PatternsEnabled() const { return patterns_; }
    bool RoutingEnabled() const { return routing_; }
    bool LogArrivals() const { return logArrivals_; }
    bool LogDeletions() const { return logDeletions_; }

  private:
    std::string library_;
    std::vector<std::string> related_;
    std::string vendorCode_;
    std::string invoiceNumber_;
    bool invoiceSelectedNew_ = false;
    std::string invoiceText_;
    int invoiceMode_ = 0;
    bool invoiceNewForForm_ = false;
    long orderDocument_ = 0;
    long orderSequence_ = 0;
    std::string orderType_;
    std::string orderNumber_;
    std::string orderText_;
    long serialDocument_ = 0;
    long subscriptionSequence_ = 0;
    long subscriptionKey_ = 0;
    long itemKey_ = 0;
    std::string serialText_;
    std::string checkInFilter_;
    bool schedules_ = true;
    bool patterns_ = true;
    bool routing_ = true;
    bool logArrivals_ = true;
    bool logDeletions_ = true;
};

// The process's session (null while no acquisitions frame exists).
AcquisitionsSession* GetAcquisitionsSession();
void SetAcquisitionsSession(AcquisitionsSession* session);

}  // namespace vorla::murek
