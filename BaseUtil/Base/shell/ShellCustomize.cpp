// The shell's own Customize services: the sheet, the package importer and the services
// history behind the frame's seam.
#include "shell/AMDIMainFrame.h"
#include "shell/CustomizeSheet.h"
#include "shell/PackageImporter.h"
#include "shell/ServicesHistory.h"
#include "shell/ShellSeams.h"

int ShellCustomizeServices::RunConfigSheet(AMDIMainFrame& frame, const std::string& title, bool mainToolBars,
                                           int mainTabResource, int mainTabCount,
                                           const std::vector<std::string>& treeNames) {
    AConfigSheet sheet(title, &frame, true, mainToolBars);
    if (mainToolBars)
        sheet.AddMainTabPage(mainTabResource, mainTabCount, treeNames);
    const int result = sheet.DoModal();
    return result == -1 ? kConfigClosed : result;
}

int ShellCustomizeServices::ImportPackage(AMDIMainFrame& frame, const std::string& library,
                                          const std::string& remotePackage,
                                          const std::string& remoteDirectory,
                                          const std::string& localDirectory, const std::string& packageFile) {
    // The frame passes the server's version stamp first and the package's server path second.
    PackageImporter importer(&frame);
    return importer.Import(library, remoteDirectory, remotePackage, localDirectory, packageFile) == 1 ? 1 : 0;
}

void ShellCustomizeServices::ShowServicesHistory(AMDIMainFrame& frame, const std::string& historyFile,
                                                 bool create) {
    ServicesHistory history(frame.GetCurrentLibrary(), create, &frame, historyFile);
    history.ShowDialog(&frame, "");
}
