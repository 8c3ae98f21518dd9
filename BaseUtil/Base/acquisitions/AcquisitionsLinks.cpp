/*
 * Keeps one process-wide pointer to the registered AcquisitionsLinks and forwards form requests to
 * it. The Link functions test the pointer on every call, so forms can call them whether or not a
 * client frame has registered, and a null pointer turns the call into a no-op.
 */
#include "acquisitions/AcquisitionsLinks.h"

namespace vorla::murek {

namespace {
AcquisitionsLinks* g_links = nullptr;
}

AcquisitionsLinks* GetAcquisitionsLinks() { return g_links; }
// Stores the bare pointer without taking ownership: the registrant must pass nullptr before it is
// destroyed.
void SetAcquisitionsLinks(AcquisitionsLinks* links) { g_links = links; }

void LinkOpenOrder(long documentNumber, long sequence) {
    if (g_links != nullptr)
        g_links->OpenOrder(documentNumber, sequence);
}
void LinkOpenSerial(long documentNumber, long itemSequence) {
    if (g_links != nullptr)
        g_links->OpenSerial(documentNumber, itemSequence);
}
void LinkOpenInvoice(const std::string& vendorCode, const std::string& invoiceNumber, int mode) {
    if (g_links != nullptr)
        g_links->OpenInvoice(vendorCode, invoiceNumber, mode);
}
void LinkOpenOrderFromList(long documentNumber, long sequence) {
    if (g_links != nullptr)
        g_links->OpenOrderFromList(documentNumber, sequence);
}
void LinkShowMainTab(int tab, int item) {
    if (g_links != nullptr)
        g_links->ShowMainTab(tab, item);
}
void LinkShowBudgetInAdmin(const std::string& budgetCode) {
    if (g_links != nullptr)
        g_links->ShowBudgetInAdmin(budgetCode);
}
void LinkShowInvoiceBarTexts() {
    if (g_links != nullptr)
        g_links->ShowInvoiceBarTexts();
}

}  // namespace vorla::murek
