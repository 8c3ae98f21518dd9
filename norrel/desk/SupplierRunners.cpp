#include "norrel/desk/SupplierRunners.h"

#include <string>

#include "norrel/desk/RequestLists.h"
#include "norrel/partners/SupplierDialogs.h"

namespace vorla::norrel {

void RegisterSupplierDialogs() {
    BorRequestList::CopyrightRunner() = [](vorla::win::Window* parent, long number, std::string& status,
                                           std::string& note, std::string& payment, std::string& approval) {
        CopyrightDlg dialog(parent, number, status, note, payment, approval);
        return dialog.DoModal();
    };
}

}  // namespace vorla::norrel
