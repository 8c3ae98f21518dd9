#include "pelvo/desk/JobMgrViews.h"

#include "pelvo/desk/DeskPanes.h"
#include "services/jobmgr/JobMPrintDaemon.h"

namespace vorla::pelvo {

void RegisterJobMgrViews() {
    RegisterDeskView("JobMPrintDaemon", DeskViewMaker<JobMPrintDaemon>());
}

}  // namespace vorla::pelvo
