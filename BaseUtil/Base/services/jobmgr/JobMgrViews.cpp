/*
 * Pairs each job manager view with the name the page builder asks for. The two batch log views are
 * registered as local subclasses that add DeskPagePart, through which they receive their page set
 * and each other.
 */
#include "services/jobmgr/JobMgrViews.h"

#include "services/jobmgr/JobMBatchLog.h"
#include "services/jobmgr/JobMBatchQueue.h"
#include "services/jobmgr/JobMFTP.h"
#include "services/jobmgr/JobMFileList.h"
#include "services/jobmgr/JobMPrintDaemon.h"
#include "shell/DeskPagePart.h"

namespace vorla::jobmgr {

namespace {

// The batch log's two views learn their page set and each other from the page builder.
class DeskBatchLog : public JobMBatchLog, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    // The cast yields null for a window of another class, so the setter may be handed null.
    void LinkDetail(vorla::win::Window* detail) override {
        SetExpandView(dynamic_cast<JobMBatchLogExpand*>(detail));
    }
};

class DeskBatchLogExpand : public JobMBatchLogExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(vorla::win::Window* list) override { SetBatchLogView(dynamic_cast<JobMBatchLog*>(list)); }
};

}  // namespace

void RegisterJobMgrViews() {
    RegisterDeskView("JobMFileList", DeskViewMaker<JobMFileList>());
    RegisterDeskView("JobMFTP", DeskViewMaker<JobMFTP>());
    RegisterDeskView("JobMPrintDaemon", DeskViewMaker<JobMPrintDaemon>());
    // The subclass takes the base view's name; a plain JobMBatchLog is no DeskPagePart and could
    // not be linked this way.
    RegisterDeskView("JobMBatchLog", DeskViewMaker<DeskBatchLog>());
    RegisterDeskView("JobMBatchLogExpand", DeskViewMaker<DeskBatchLogExpand>());
    RegisterDeskView("JobMBatchQueue", DeskViewMaker<JobMBatchQueue>());
}

}  // namespace vorla::jobmgr
