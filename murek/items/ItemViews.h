#pragma once
// The item views of the acquisitions client's pages: the order tree's items of a
// non-serial order, the serial tree's items of the serial and of its subscription
// copy. Each list takes its context from the client's session when its page is shown.
// User-interface thread only.

namespace vorla::murek {

// Makes "ItemsList", "ItemExpand" and their subscription slots known to the page sets.
void RegisterItemViews();

}  // namespace vorla::murek
