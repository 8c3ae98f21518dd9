/*
 * Makes the job manager's forms available to the page sets by registering a maker under a name for
 * each view. Four forms are registered as they are. The batch log and its detail form go through
 * small subclasses, which pass on the page set and link the two views to each other. The
 * registration must run before a page set asks for one of these names.
 */
#include "pelvo/desk/JobMgrViews.h"

#include "pelvo/desk/DeskPanes.h"
#include "services/jobmgr/JobMBatchLog.h"
#include "services/jobmgr/JobMBatchQueue.h"
#include "services/jobmgr/JobMFTP.h"
#include "services/jobmgr/JobMFileList.h"
#include "services/jobmgr/JobMPrintDaemon.h"

namespace vorla::pelvo {

namespace {

// The batch log's two views learn their page set and each other from the page builder.
class DeskBatchLog : public jobmgr::JobMBatchLog, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(vorla::win::Window* detail) override {
        // A window of another type casts to null, and that null is passed on.
        SetExpandView(dynamic_cast<jobmgr::JobMBatchLogExpand*>(detail));
    }
};

class DeskBatchLogExpand : public jobmgr::JobMBatchLogExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(vorla::win::Window* list) override { SetBatchLogView(dynamic_cast<jobmgr::JobMBatchLog*>(list)); }
};

}  // namespace

void RegisterJobMgrViews() {
    RegisterDeskView("JobMFileList", DeskViewMaker<jobmgr::JobMFileList>());
    RegisterDeskView("JobMFTP", DeskViewMaker<jobmgr::JobMFTP>());
    RegisterDeskView("JobMPrintDaemon", DeskViewMaker<JobMPrintDaemon>());
    RegisterDeskView("JobMBatchLog", DeskViewMaker<DeskBatchLog>());
    RegisterDeskView("JobMBatchLogExpand", DeskViewMaker<DeskBatchLogExpand>());
    RegisterDeskView("JobMBatchQueue", DeskViewMaker<jobmgr::JobMBatchQueue>());
}

}  // namespace vorla::pelvo
