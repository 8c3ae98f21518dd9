#pragma once
// The job manager's pages of a client's administration tree: its views register
// under their runtime class names ("JobMFileList", "JobMFTP", "JobMPrintDaemon",
// "JobMBatchLog", "JobMBatchLogExpand", "JobMBatchQueue"), so that the page set makes
// them when a page is chosen.

namespace vorla::jobmgr {

void RegisterJobMgrViews();

}  // namespace vorla::jobmgr
