/*
 * Fills three static hooks of the request lists with functions that build a partner dialog and run
 * it modally. Each hook returns what DoModal gives, so the list that called it learns how the
 * dialog ended. The hooks have this behaviour only once RegisterSupplierDialogs has run.
 */
#include "norrel/desk/SupplierRunners.h"

#include <string>

#include "norrel/desk/RequestForms.h"
#include "norrel/desk/RequestLists.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/SupplierDialogs.h"

namespace vorla::norrel {

void RegisterSupplierDialogs() {
    BorRequestListExpand::AddSupplierRunner() = [](vorla::win::Window* parent, long number) {
        // DeskLibrary() is called at each run, not at registration, so the dialog gets the library
        // of that moment.
        AddSupplierDlg dialog(parent, DeskLibrary(), number, 0, nullptr);
        return dialog.DoModal();
    };
    // The lender line: partner 0:20, sequence 29:9, status 38:3, protocol 41:5.
    BorRequestListExpand::ModifySupplierRunner() = [](vorla::win::Window* parent, long number,
                                                      const BorrowingDetailLine& supplier) {
        // The dialog takes the sequence before the partner, and the protocol before the status.
        ModifySupplierDlg dialog(parent, DeskLibrary(), number, supplier.number29, supplier.text0, supplier.text41,
                                 supplier.text38);
        return dialog.DoModal();
    };
    BorRequestList::CopyrightRunner() = [](vorla::win::Window* parent, long number, std::string& status,
                                           std::string& note, std::string& payment, std::string& approval) {
        CopyrightDlg dialog(parent, number, status, note, payment, approval);
        return dialog.DoModal();
    };
}

}  // namespace vorla::norrel
