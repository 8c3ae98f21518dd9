#pragma once
// The job manager's pages of the administration tree: its views register under
// their runtime class names, so that the page set makes them when a page is chosen.

namespace vorla::pelvo {

void RegisterJobMgrViews();

}  // namespace vorla::pelvo
