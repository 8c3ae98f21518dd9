#pragma once
// The item tree's history, log and trigger pages and the patron tree's log page: the
// search library's forms made by runtime class, each taking the circulation context's
// library, patron and item when its page is shown.
// User-interface thread only.

namespace vorla::pelvo {

// Registers ItemHistoryList, CirculationLog, CirculationLogExpand, DocTriggerList and
// DocTriggerListExpand with the desk's page sets.
void RegisterHistoryLogViews();

}  // namespace vorla::pelvo
