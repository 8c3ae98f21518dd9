#pragma once
// How the acquisitions and serials forms reach the client they run in: opening an
// order, a serial or an invoice, showing a tab or a budget, and the bars' texts. The
// acquisitions frame registers itself for its life; in a program without it (the
// cataloguing client's order dialogs) nothing is registered and the calls do nothing.
// Tests register a recorder.
// User-interface thread only.
#include <string>

namespace vorla::murek {

class AcquisitionsLinks {
  public:
    virtual ~AcquisitionsLinks() = default;
    // Sequence -1: by document.
    virtual void OpenOrder(long documentNumber, long sequence) = 0;
    // Item -1: none.
    virtual void OpenSerial(long documentNumber, long itemSequence) = 0;
    virtual void OpenInvoice(const std::string& vendorCode, const std::string& invoiceNumber, int mode) = 0;
    // The order picked in an index or bulk list.
    virtual void OpenOrderFromList(long documentNumber, long sequence) = 0;
    // Tab 0 orders, 1 invoices, 2 administration, 3 order index, 4 serials, 5 search; item -1
    // keeps the tree's selection.
    virtual void ShowMainTab(int tab, int item) = 0;
    virtual void ShowBudgetInAdmin(const std::string& budgetCode) = 0;
    // The bars show the session's current invoice (after its number changed).
    virtual void ShowInvoiceBarTexts() = 0;
};

AcquisitionsLinks* GetAcquisitionsLinks();
void SetAcquisitionsLinks(AcquisitionsLinks* links);

// The same, doing nothing while none is registered.
void LinkOpenOrder(long documentNumber, long sequence);
void LinkOpenSerial(long documentNumber, long itemSequence);
void LinkOpenInvoice(const std::string& vendorCode, const std::string& invoiceNumber, int mode);
void LinkOpenOrderFromList(long documentNumber, long sequence);
void LinkShowMainTab(int tab, int item);
void LinkShowBudgetInAdmin(const std::string& budgetCode);
void LinkShowInvoiceBarTexts();

}  // namespace vorla::murek
