#pragma once
// The items-set dialog's forms and the ITEMS_SET command of the cataloguing frame.

namespace vorla::catalog {

// The items-set dialog makes its two forms from now on, and ITEMS_SET opens it for
// the frame's administrative library (then the items page shows the set's changes).
void RegisterItemsSetForms();

}  // namespace vorla::catalog
