#include "clientstart/ClientStart.h"

#include <string>

#include "picklists/BudgetListDlg.h"
#include "picklists/PrivilegesFunctions.h"
#include "picklists/UserListDlg.h"
#include "picklists/VendorListDlg.h"
#include "platform/win/Dialog.h"
#include "print/xslcreator/RecordSubLibrary.h"
#include "sbn/SbnSearchRunners.h"
#include "search/FindDlg.h"
#include "search/SearchTreePageSet.h"
#include "search/TextDisplayDlg.h"
#include "services/dialog/AServiceDlg.h"
#include "services/dialog/SrvHistoryDlg.h"
#include "shell/ABaseApp.h"

namespace win = vorla::win;

void RegisterCommonStart() {
    InstallUserListRunner();
    // Server texts of the pick lists (a budget's balance) open in the text display.
    SetTextDisplayRunner([](win::Window* parent, const std::string& section, const std::string& html) {
        RunTextDisplayDlg(parent, section, html);
    });
    // The vendor list's SubLibrary button opens the record sub-library chooser.
    SetRecordSubLibraryRunner(
        [](win::Window* parent, const std::string& library, int kind, const std::string& code) {
            return RunRecordSubLibraryDlg(parent, library, kind, code);
        });
    // The permission trees' Find asks through the search library's find dialog.
    SetPermissionFindRunner([](win::Window* parent, std::string& text, bool& matchCase, bool& wholeString) {
        FindDlg dialog(parent);
        if (dialog.DoModal() != win::cmd::Ok)
            return 2;
        text = dialog.FindText();
        matchCase = dialog.MatchCase() != 0;
        wholeString = dialog.WholeString() != 0;
        return 1;
    });
    RegisterServiceDialog();
    RegisterServicesHistoryDialog();
    RegisterSbnSearchRunners();
    // The search tab's page set, its formats dialog and the heading-correction dialogs.
    RegisterSearchTreePages();
}

int RunClientProgram(ABaseApp& app, int argc, char** argv) {
    RegisterCommonStart();
    return app.Run(argc, argv);
}
