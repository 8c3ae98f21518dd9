#pragma once
// The partner administration's dialogs behind the desk's lender Add and Modify
// and the borrowing list's Copyright.
namespace vorla::norrel {
void RegisterSupplierDialogs();
}
