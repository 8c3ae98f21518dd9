#pragma once
// The holds of the circulation desk: the item's and the patron's hold pages, the
// create-hold dialog, deletion by barcode and in bulk, the hold update and recall
// dates dialogs. The program registers them at start-up, after the desk's own
// registrations.
// User-interface thread only.

namespace vorla::pelvo {

// The views of the hold pages, the frame's two deletion commands and the runners the
// desk and the item forms call.
void RegisterHolds();
// The hold forms' and dialogs' templates (idempotent); the forms call it themselves.
void RegisterHoldTemplates();

}  // namespace vorla::pelvo
