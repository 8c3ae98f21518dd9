#include "pelvo/desk/JobMgrViews.h"

#include "pelvo/desk/DeskPanes.h"
#include "services/jobmgr/JobMFTP.h"
#include "services/jobmgr/JobMFileList.h"
#include "services/jobmgr/JobMPrintDaemon.h"

namespace vorla::pelvo {

void RegisterJobMgrViews() {
    RegisterDeskView("JobMFileList", DeskViewMaker<jobmgr::JobMFileList>());
    RegisterDeskView("JobMFTP", DeskViewMaker<jobmgr::JobMFTP>());
    RegisterDeskView("JobMPrintDaemon", DeskViewMaker<JobMPrintDaemon>());
}

}  // namespace vorla::pelvo
