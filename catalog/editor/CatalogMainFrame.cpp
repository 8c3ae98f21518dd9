/*
 * Runs the cataloguing program's main window: its menus, its four tabs (record, items,
 * administration, search), the choice of library, the keys that move between panes, and the
 * opening of records for the user or for other programs. The constructor makes the tables, the
 * items context and the page sets; CreateSplitters and CreateMainTabs later build windows around
 * them, and the trees hold references to the page sets. Choosing a library goes through
 * SelectLibrary, which asks the server, loads the tables and then refreshes menus and views.
 * Records go through OpenDocument, which first looks for a copy already open. Several
 * collaborators come in as registered functions kept in static slots; those the constructor uses
 * have to be registered before the frame is made.
 */
#include "catalog/editor/CatalogMainFrame.h"

#include <cstring>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>

#include "catalog/editor/ClientRequests.h"
#include "catalog/editor/VorlaKeyboard.h"
#include "commands/AccelTable.h"
#include "commands/CommandDefs.h"
#include "core/BusyIndicator.h"
#include "core/ClientPush.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/DateFormatter.h"
#include "core/FileTransferDlg.h"
#include "core/LanguageList.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/MainStatusBar.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/win/Controls.h"
#include "platform/win/Frames.h"
#include "platform/win/Keys.h"
#include "requests/ItemLookupServices.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "services/jobmgr/JobMFTP.h"
#include "services/jobmgr/JobMFileList.h"
#include "services/jobmgr/JobMgrViews.h"
#include "shell/BrowserStart.h"
#include "shell/MenuResources.h"
#include "search/TriggersList.h"
#include "shell/DeskPagePart.h"
#include "shell/HtmlWindows.h"
#include "shell/OverviewTree.h"

namespace vorla::catalog {

namespace win = vorla::win;

namespace {

// Not owned here: the constructor enters the frame and the destructor clears the pointer if it
// still names that frame. GetCatalogMainFrame therefore gives null before the frame exists and
// after it is gone, and callers such as OpenInPage test for that.
CatalogMainFrame* g_frame = nullptr;

// The slot is a local static, made at the first call, so another source file may register its
// function during static initialisation without depending on the order in which files are
// initialised. The other slots below are built the same way.
CatalogMainFrame::TablesDownload& Download() {
    static CatalogMainFrame::TablesDownload download;
    return download;
}

// Positions count from 0 and separators count too. In the frame's first menu CONNECT is 0,
// SELECT_ADM 1 and EXT_SERVICES 13; on the bar REMOTE_CATALOG is 7, after VORLA, VIEW, CATALOG,
// ITEMS, EDIT, TEXT_EDIT and NAVIGATE. An entry or separator added before one of them in
// CatalogFrameMenu needs the number here changed with it.
constexpr int kRemoteCatalogPosition = 7;
constexpr int kSelectAdmPosition = 1;
constexpr int kExternalServicesPosition = 13;

// A pop-up of the frame's first menu by its position.
win::Menu* FirstMenuPopup(win::Menu* bar, int position) {
    if (bar == nullptr || bar->Count() == 0 || !bar->At(0)->popup)
        return nullptr;
    // A position that holds a plain command or nothing gives null, so a caller leaves the menu as
    // it is instead of filling the wrong entry.
    win::Menu::Item* item = bar->At(0)->popup->At(position);
    return item != nullptr && item->popup ? item->popup.get() : nullptr;
}

CatalogMainFrame::RecordOpener& Opener() {
    static CatalogMainFrame::RecordOpener opener;
    return opener;
}

// The frame's menu (resource 100): the program menu with the library choices,
// the administrative library and the common commands.
std::unique_ptr<win::Menu> CatalogFrameMenu() {
    auto menu = std::make_unique<win::Menu>();
    win::Menu& main = menu->AppendPopup("VORLA");
    main.AppendPopup("CONNECT");
    // Left empty here, like CONNECT and EXT_SERVICES. FillAdmLibraryMenu fills this one by its
    // position once a library is selected.
    main.AppendPopup("SELECT_ADM");
    main.AppendSeparator();
    main.AppendItem(shellcmd::TransLog, "TRANS_LOG");
    main.AppendSeparator();
    main.AppendItem(shellcmd::PrintHistory, "PRINT_HISTORY");
    main.AppendSeparator();
    main.AppendItem(shellcmd::ReportingCenter, "REPORTING_CENTER");
    main.AppendSeparator();
    win::Menu& options = main.AppendPopup("OPTIONS");
    options.AppendItem(shellcmd::Customize, "CUSTOMIZE");
    main.AppendSeparator();
    win::Menu& programs = main.AppendPopup("SWITCH_APP");
    programs.AppendItem(shellcmd::RunMurek, "RUN_MUREK");
    programs.AppendItem(shellcmd::RunCatalog, "RUN_CATALOG");
    programs.AppendItem(shellcmd::RunPelvo, "RUN_PELVO");
    programs.AppendItem(shellcmd::RunNorrel, "RUN_NORREL");
    programs.AppendItem(shellcmd::RunVorlaadm, "RUN_VORLDADM");
    programs.AppendSeparator();
    programs.AppendItem(shellcmd::RunGlobalExit, "RUN_GLOB_EXIT");
    main.AppendSeparator();
    main.AppendPopup("EXT_SERVICES");
    main.AppendSeparator();
    main.AppendItem(shellcmd::VersionCheck, "VERSION_CHECK");
    main.AppendSeparator();
    main.AppendItem(shellcmd::Exit, "EXIT");
    // The record, items and editing menus come from the command table by key.
    const std::vector<std::pair<const char*, std::vector<const char*>>> layout{
        {"VIEW", {"SWITCH_RECORD", "SWITCH_ITEMS", "SWITCH_ADMIN", "SWITCH_SEARCH", "-", "PANE_FULL_SCREEN"}},
        {"CATALOG",
         {"LOAD_TEMPLATE", "NEW_DOCUMENT", "LOAD_FILE", "NEW_CURRENT", "OPAC", "WEB_OPAC", "MUREK", "SERIAL", "-",
          "SAVE_FILE", "SAVE_ALL", "SAVE_FILE_AS", "SAVE_FILE_AS_TEMPLATE", "SEND", "-", "LOCK", "UNLOCK", "-",
          "DEL_TEMP_DOC", "OFFLINE", "-", "EDITOR_MODE", "EDITOR_VIEW", "VORLA_KEYBOARD", "-", "PRINT", "-",
          "RECORDS_NAV", "-", "CLOSE_EDITOR", "CLOSE_ALL_RECORDS"}},
        {"ITEMS",
         {"ITEM_LABEL", "PROCESS_STATUS", "-", "DEL_ITEM_DEFAULTS", "DEL_OBJECT_DEFAULTS", "-", "CLEAR_ITEM", "-",
          "SHELF_REPORT", "-", "PUSH_CATALOG", "-", "ITEMS_SET"}},
        {"EDIT",
         {"OPEN_FORM", "EXPAND_TEMPLATE", "HELP_ON_FIELD", "LOCATE", "DOC_TRIGGERS", "CHANGE_FMT", "SELECT_HOL", "-",
          "SCAN_LOCAL", "SCAN_OTHER", "SUB_SCAN_LOCAL", "SUB_SCAN_OTHER", "TAG_TEXT", "URL", "-", "CHECK_TAG",
          "CHECK_DOC", "-", "EXPAND_FROM_BARCODE", "SORT", "FIX", "FIX_NEW", "-", "SHOW_CATALOGER",
          "SHOW_REC_HISTORY", "SHOW_RDA", "SHOW_LOW", "TEXT_MODE", "RECORD_PREVIEW", "HANGUL_TRANSLATOR"}},
        {"TEXT_EDIT",
         {"UNDO", "REDO", "-", "NEW_TAG", "NEW_EMPTY_TAG", "CHANGE_LNG", "NEW_SUB", "-", "UNICODE_VALUE", "-",
          "EDIT_FIND", "EDIT_REPLACE", "-", "EDIT_CUT", "CUT_SUB", "CUT_TAG", "-", "EDIT_COPY", "COPY_SUB",
          "COPY_TAG", "COPY_DOC", "-", "EDIT_PASTE", "PASTE_SUB", "PASTE_TAG", "PASTE_DOC", "-", "DEL_SUB",
          "DEL_TAG", "DEL_DOC", "-", "SHOW_HIDDEN"}},
        {"NAVIGATE", {"EDIT_NODE", "DELETE_TOTAL_BIB"}},
    };
    // A dash stands for a separator. A key that FindCatalogCommand does not know is left out
    // without a message, so a misspelt key shows up only as a missing menu line. DEL_ITEM_DEFAULTS
    // is tested before the table lookup because its id comes from the shell's commands.
    for (const auto& [name, keys] : layout) {
        win::Menu& popup = menu->AppendPopup(name);
        for (const char* key : keys) {
            if (std::string_view(key) == "-")
                popup.AppendSeparator();
            else if (std::string_view(key) == "DEL_ITEM_DEFAULTS")
                popup.AppendItem(shellcmd::DelItemDefaults, key);  // the common frame's
            else if (const CatalogCommand* command = FindCatalogCommand(key))
                popup.AppendItem(command->id, key);
        }
    }
    // Has to stay the eighth entry of the bar: the union-catalogue methods find it by
    // kRemoteCatalogPosition. It starts empty and BuildRemoteCatalogMenu fills it according to the
    // active record.
    menu->AppendPopup("REMOTE_CATALOG");
    win::Menu& services = menu->AppendPopup("XML_SERVICES");
    services.AppendItem(shellcmd::ServicesHistory, "SERVICES_HISTORY");
    services.AppendSeparator();
    win::Menu& help = menu->AppendPopup("HELP");
    help.AppendItem(shellcmd::HelpContents, "HELP_CONTENTS");
    help.AppendItem(shellcmd::HelpKeyword, "HELP_KEYWORD");
    help.AppendItem(shellcmd::HelpAbout, "HELP_ABOUT");
    menu->AppendItem(shellcmd::ContextHelp, "CONTEXT_HELP");
    return menu;
}

}  // namespace

// --- Administration tab ------------------------------------------------------------------------

AdminTreePages::AdminTreePages() {
    SetDefaultHeight(DefaultHeight() - 100);
}

// Maps the ids of the administration tree to pages. An id without a case still activates the page
// of that number but returns false. The two height rules differ only when no height is saved: with
// a default of 300, a saved 0 gives the full column for a page of one view and 300 for the upper
// row of two; a saved 120 gives 300 and a saved 450 gives 450 in both.
bool AdminTreePages::ShowPage(int id) {
    // A page's upper row keeps its saved height, the default when it is below that; a
    // page of one view without a saved height fills the column (its form is taller than
    // the default height and would scroll above an empty row).
    auto whole = [&](int page) {
        const int h = EntryHeight(page);
        return h <= 0 ? kFullHeight : std::max(h, DefaultHeight());
    };
    auto height = [&](int page) {
        const int h = EntryHeight(page);
        return h <= 0 || h < DefaultHeight() ? DefaultHeight() : h;
    };
    switch (id) {
        case 0:
            ActivatePage(0);
            return true;
        case 1:
            ShowOneView(1, "JobMFileList", whole(1));
            return true;
        case 2:
            ShowTwoViews({2, "JobMBatchLog", height(2), "JobMBatchLogExpand", 200, false});
            return true;
        case 3:
            ShowOneView(3, "JobMBatchQueue", whole(3));
            return true;
        case 4:
            ShowOneView(4, "JobMPrintDaemon", whole(4));
            return true;
        case 5:
            ShowOneView(5, "JobMFTP", whole(5));
            return true;
        default:
            ActivatePage(id);
            return false;
    }
}

// With a frame the way goes through ShowMainTab, so that the tab and the tree's selected item
// agree with the page on show; without one the page is shown directly. The file list is looked up
// only afterwards, because it is a view of that page, and is skipped if it was not made.
void AdminTreePages::OpenInPage(const std::string& library, long processId) {
    if (CatalogMainFrame* frame = GetCatalogMainFrame())
        frame->ShowMainTab(CatalogMainFrame::kAdminTab, 1);
    else
        ShowPage(1);
    if (auto* files = ViewAs<jobmgr::JobMFileList>("JobMFileList"))
        files->ShowProcessFiles(library, processId);
}

// The ids 0 to 5 are the cases of AdminTreePages::ShowPage, so a new node needs a case there as
// well. The tree keeps a reference to the pages, which have to outlive it; the frame's destructor
// releases the tree first.
AdminTree::AdminTree(AdminTreePages& pages)
    : DeskTree("AdminTree",
               {{0, -1, "JobMgrRoot", 0},
                {1, 0, "JobMgrFileList", 0},
                {2, 0, "BatchLog", 0},
                {3, 0, "BatchQueue", 0},
                {4, 0, "PrintDeamon", 0},
                {5, 0, "FTP", 0}},
               6, true),
      pages_(pages) {}

void AdminTree::AddIdPairs() {
    AppendIdPair(0, 1);
}

// Item 0 stands for no selection and leaves the current page on show.
void AdminTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    pages_.ShowPage(id);
    Invalidate();
}

// --- Library selection ---------------------------------------------------------------------------

std::string ChooseAdmLibrary(const std::string& saved, const std::vector<std::string>& listed,
                             const std::function<bool(const std::string&)>& known) {
    // The saved choice wins when it is both known and listed. With A, B, C listed: a saved B gives
    // B; a saved X that is known but not listed gives A; no saved code, or an unknown one, gives
    // the first listed code that is known, and A when none is. An empty list gives an empty code,
    // meaning no administrative library.
    if (listed.empty())
        return {};
    const std::string kept = !saved.empty() && known(saved) ? saved : std::string();
    if (!kept.empty())
        return std::find(listed.begin(), listed.end(), kept) != listed.end() ? kept : listed.front();
    for (const auto& code : listed)
        if (known(code))
            return code;
    return listed.front();
}

// Answers 1 or 0. Without a router or with an empty code the answer is 0, and a lookup that
// succeeds but leaves a negative index counts as unknown too. SelectLibrary uses it as the test it
// passes to ChooseAdmLibrary.
int CatalogMainFrame::IsKnownLibrary(const std::string& code) {
    const ServiceRouter* router = GetServiceRouter();
    int index = -1;
    return router != nullptr && !code.empty() && router->FindLibraryIndex(code, index) && index >= 0 ? 1 : 0;
}

void CatalogMainFrame::SetTablesDownload(TablesDownload download) {
    Download() = std::move(download);
}

// Without a registered download the answer is 1, so the program runs on the tables it has. An
// answer of 0 from the registered function is what makes SelectLibrary stop early.
int CatalogMainFrame::DownloadTables(const std::string& libraryCode) {
    return Download() ? Download()(libraryCode) : 1;
}

// Returns 1 when the library is in use, -1 when there is nothing to select or the server refused,
// and 0 when the table download answered 0. The order matters: the server's answer comes first,
// then the current library, then the administrative library chosen from the answer, then the
// tables, and last the messages and menus that read all of these.
int CatalogMainFrame::SelectLibrary(const std::string& code) {
    if (!tables_ || code.empty())
        return -1;
    BusyScope busy(*this);
    // Only the first five characters count as the code. Everything below uses this copy, so a
    // longer text never reaches the server, the settings or the tables.
    const std::string library = code.substr(0, 5);
    std::vector<std::string> listed;
    // Offline no request is sent and the list of administrative libraries stays empty, so
    // ChooseAdmLibrary gives none and the administrative library is cleared.
    if (tables_->OffLine()) {
        statusTexts_[0] = "??";
        statusTexts_[1] = "?";
        librarySessionText_ = statusTexts_[0];
        tables_->SetCurrentLibrary(library);
    } else {
        requests::RequestResult result;
        auto& request = requests::C0101Request::Instance();
        BeginServerWait();
        request.Execute(result, library, tables_->HolItemSupport() ? "HOL" : "ADM");
        EndServerWait();
        ShowServerMessage(this, result);
        // Up to this point neither the tables nor the frame's own fields have been changed, so
        // after an error the library selected before stays current with its status texts.
        if (result.status != 0) {
            ShowRequestError(this, result, true);
            return -1;
        }
        tables_->SetCurrentLibrary(library);
        statusTexts_[0] = request.ShortText1().substr(0, 2);
        statusTexts_[1] = request.ShortText2().substr(0, 2);
        librarySessionText_ = statusTexts_[0];
        if (DateFormatter* dates = GetDateFormatter())
            dates->SetDisplayStyles(static_cast<int>(request.DateStyle()),
                                    static_cast<int>(request.TimeStyle()));
        listed = request.SubLibraries();
    }
    currentLibrary_ = library;
    // The library is already current here. An answer of 0 ends the selection before the
    // administrative library, the tables and the menus are renewed.
    if (Download() && Download()(library) == 0)
        return 0;
    admLibraries_ = listed;
    std::string saved;
    ReadProgramGuiSysSetting("ADMLibrary", library, "", saved, 16, 5, 1);
    // A saved text that is not exactly five characters long is treated as no saved choice, so the
    // rule for a first choice applies to it.
    const std::string adm = ChooseAdmLibrary(saved.size() == 5 ? saved : std::string(), admLibraries_,
                                             [](const std::string& c) { return IsKnownLibrary(c) == 1; });
    // Set even when empty, so that the administrative library of the library used before does not
    // stay in force.
    tables_->SetAdmLibrary(adm);
    // An empty choice is not written. A selection made offline, where the list is empty, therefore
    // leaves the saved choice in place for the next time the server answers.
    if (!adm.empty()) {
        WriteProgramGuiSysSetting("ADMLibrary", library, adm);
        ImportLibraryPrintTemplates(adm);
    }
    std::string language = "eng";
    if (TextTable* texts = GetTextTable())
        language = texts->Language();
    tables_->LoadLibraryTables(library, language);
    tables_->MarkLoaded(library);
    // The message carries a pointer into currentLibrary_, not a copy. The text holds good only
    // until that member changes, so this has to be a direct send and not a posted message, and a
    // receiver that needs the code later has to copy it.
    Send(win::msg::LibraryStatus, 0, reinterpret_cast<win::LParam>(currentLibrary_.c_str()));
    // Sent after the tables are loaded, so that a view which reads them in answer to the message
    // finds those of the new library.
    SendToDescendants(jobmgr::kFrameLibraryChanged, 0, 0);
    FillAdmLibraryMenu();
    BuildExternalServicesMenu();
    if (itemBar_ && itemBar_->IsWindow())
        itemBar_->FollowLibraries(library, adm);
    UpdateBarFields();
    return 1;
}

// Gives each menu line an id made from its place in admLibraries_, not from its place in the menu.
// With A, B, C listed and no name found for B, the menu shows A with kFirstAdmLibrary + 0 and C
// with kFirstAdmLibrary + 2. OnSelectAdmLibrary subtracts the base again and so still finds C.
void CatalogMainFrame::FillAdmLibraryMenu() {
    win::Menu* popup = FirstMenuPopup(GetMenu(), kSelectAdmPosition);
    if (popup == nullptr)
        return;
    popup->Clear();
    const ServiceRouter* router = GetServiceRouter();
    // The check mark of the chosen library is the status bar's library picture.
    const MainStatusBar* bar = StatusBar();
    const int picture = bar != nullptr ? bar->PaneIcon(MainStatusBar::kLibraryPane) : 0;
    // The limit of 200 matches the command range kFirstAdmLibrary to kFirstAdmLibrary + 199 in the
    // message map. A line beyond it would have an id that no handler of this range receives.
    // Without a router no names can be found and the menu stays empty.
    for (std::size_t i = 0; router != nullptr && i < admLibraries_.size() && i < 200; ++i) {
        std::string name;
        if (!router->FindLibraryName(admLibraries_[i], name))
            continue;
        const int id = kFirstAdmLibrary + static_cast<int>(i);
        popup->AppendItem(id, name);
        if (picture != 0)
            popup->SetItemImage(id, ShellImagePath(picture));
    }
    // A long list stays on the screen (FitMenusToScreen redraws the bar).
    FitMenusToScreen();
}

void CatalogMainFrame::OnSelectAdmLibrary(int id) {
    // An id below the base would become a very large unsigned number, so the single comparison
    // with the list's size refuses ids on both sides of the range.
    const std::size_t slot = static_cast<std::size_t>(id - kFirstAdmLibrary);
    if (!tables_ || slot >= admLibraries_.size())
        return;
    tables_->SetAdmLibrary(admLibraries_[slot]);
    // Saved under the current library, because each library has its own choice. SelectLibrary
    // reads the same setting when that library is selected again.
    WriteProgramGuiSysSetting("ADMLibrary", tables_->CurrentLibrary(), admLibraries_[slot]);
    ImportLibraryPrintTemplates(admLibraries_[slot]);
    if (itemBar_ && itemBar_->KeyField() != nullptr)
        itemBar_->KeyField()->SetAutoInputText(admLibraries_[slot].c_str());
    // Comes last, when the new administrative library is already set in the tables, so that
    // whatever is read after the reset belongs to it.
    ResetItemsContext();
}

// The check goes to the line whose slot holds the current administrative library: if that is the
// third code of the list, the line with kFirstAdmLibrary + 2 is marked. A library that is not in
// the list marks no line, and an empty list disables the commands.
void CatalogMainFrame::OnUpdateSelectAdmLibrary(win::CommandState& state) {
    state.Enable(!admLibraries_.empty());
    const auto at =
        std::find(admLibraries_.begin(), admLibraries_.end(), tables_ ? tables_->AdmLibrary() : "");
    state.SetCheck(at != admLibraries_.end() &&
                   state.id == kFirstAdmLibrary + static_cast<int>(at - admLibraries_.begin()));
}

// The window is shown and given the focus before the workspace is asked, so that a question to the
// user appears over this program and not behind another one. The workspace's answer goes back
// unchanged; without a workspace it is 0.
win::LResult CatalogMainFrame::OnMayClose(win::WParam, win::LParam) {
    if (!workspace_)
        return 0;
    // As the request to come to the front does, without a round trip to this program itself.
    Show(true);
    SetFocus();
    return workspace_->ConfirmStayOpen();
}

// Sends the language and its direction to the frame first and tells the views of the new login
// afterwards, so that views which redraw on the second message already have the language in force.
// Without a language list only the second message is sent.
win::LResult CatalogMainFrame::OnLoginReplaced(win::WParam, win::LParam) {
    if (LanguageList* languages = GetLanguageList())
        Send(win::msg::LanguageChanged, static_cast<win::WParam>(languages->GetCurrentIndex()),
             static_cast<win::LParam>(languages->GetCurrentDirection()));
    SendToDescendants(win::msg::StaffLoginChanged, 0, 0);
    return 1;
}

// Refills the menu and externalServices_ together. The two have to stay in step, because
// RunExternalService takes its index into that list from the chosen command.
void CatalogMainFrame::BuildExternalServicesMenu() {
    if (win::Menu* popup = FirstMenuPopup(GetMenu(), kExternalServicesPosition)) {
        shell::BuildExternalServicesMenu(*popup, externalServices_);
        RefreshMenu();
    }
}

// The record a service is asked about: the one the cataloguer sees in the editor or its
// tree, once the server has numbered it.
CatalogDocument* CatalogMainFrame::ExternalServiceDocument() {
    if (!workspace_ || !CanReachEditor(EditorReach::kEditorOrTree))
        return nullptr;
    CatalogDocument* document = workspace_->GetActiveDocument();
    return document != nullptr && document->SysId() != 0 ? document : nullptr;
}

// Uses the same lookup as RunExternalService, so a line is enabled exactly when there is a record
// to ask about.
void CatalogMainFrame::OnUpdateExternalService(win::CommandState& state) {
    state.Enable(ExternalServiceDocument() != nullptr);
}

void CatalogMainFrame::RunExternalService(int index) {
    CatalogDocument* document = ExternalServiceDocument();
    // Checked again although the menu line was enabled: the active record or the list of services
    // may have changed between the menu's update and the command.
    if (document == nullptr || index < 0 || static_cast<std::size_t>(index) >= externalServices_.size())
        return;
    auto& request = requests::C1002Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    // The address is asked for with the library of the record itself, which need not be the
    // library currently selected.
    request.GetWAddr(result, document->Db());
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    const std::string url =
        shell::FillServiceUrl(externalServices_[static_cast<std::size_t>(index)].urlTemplate,
                              {{"{user_code}", GetStaffUser()},
                               {"{server_address}", request.ReplyText()},
                               {"{doc_library}", document->Db()},
                               {"{doc_number}", std::to_string(document->SysId())},
                               {"{adm_library}", tables_ ? tables_->AdmLibrary() : std::string()}},
                              {"{server_address}"});
    // A filled address that is too long or carries a bad server address is not opened.
    shell::StartBrowser(this, url, "ExternalServiceBadAddress");
}

// The map is built at the first call and names CatalogCommandMap as the map behind it, so the
// entries here cover only what the frame adds. The two id ranges have to agree with the places
// that hand out the ids: 200 for the administrative libraries, and kMaxExternalServices for the
// services.
const win::MessageMap& CatalogMainFrame::ClassMessageMap() {
    using F = CatalogMainFrame;
    static const win::MessageMap map{
        &CatalogCommandMap(),
        {
            win::MapMessage(win::msg::MayClose, &F::OnMayClose),
            win::MapMessage(kStatusTextMessage, &F::OnStatusText),
            win::MapMessage(win::msg::LoginChanged, &F::OnLoginReplaced),
            win::MapMessage(win::msg::LibraryChanged, &F::OnTablesLoaded),
            win::MapCommand(RecordBar::kGo, &F::OnRecordBarGo),
            win::MapUpdate(RecordBar::kGo, &F::OnUpdateBarCommand),
            win::MapCommand(CatalogItemBar::kGo, &F::OnItemBarGo),
            win::MapUpdate(CatalogItemBar::kGo, &F::OnUpdateBarCommand),
            win::MapCommand(CatalogItemBar::kList, &F::OnItemBarList),
            win::MapUpdate(CatalogItemBar::kList, &F::OnUpdateBarCommand),
            win::MapUpdate(RecordBar::kFieldState, &F::OnUpdateBarCommand),
            win::MapUpdate(CatalogItemBar::kFieldState, &F::OnUpdateBarCommand),
            win::MapCommandRange(kFirstAdmLibrary, kFirstAdmLibrary + 199, &F::OnSelectAdmLibrary),
            win::MapUpdateRange(kFirstAdmLibrary, kFirstAdmLibrary + 199, &F::OnUpdateSelectAdmLibrary),
            win::MapCommandRange(shell::kFirstExternalService,
                                 shell::kFirstExternalService + shell::kMaxExternalServices - 1,
                                 &F::OnExternalService),
            win::MapUpdateRange(shell::kFirstExternalService,
                                shell::kFirstExternalService + shell::kMaxExternalServices - 1,
                                &F::OnUpdateExternalService),
        }};
    return map;
}

// Clears the library in the frame, the tables and the items context before any message goes out,
// so that a receiver which asks for the current library gets an empty one. With admLibraries_
// empty, OnUpdateSelectAdmLibrary disables the lines still in the menu.
int CatalogMainFrame::DisconnectLibrary() {
    currentLibrary_.clear();
    if (tables_) {
        tables_->SetCurrentLibrary("");
        tables_->SetAdmLibrary("");
        tables_->SelectLibrary("");
    }
    admLibraries_.clear();
    if (items_)
        items_->Reset();
    Send(win::msg::LibraryChanged, 0, 0);
    SendToDescendants(win::msg::LibraryChanged, 0, 0);
    Send(win::msg::LibraryStatus, 0, 0);
    return 1;
}

std::string CatalogMainFrame::GetCurrentLibrary() {
    return tables_ ? tables_->CurrentLibrary() : std::string();
}

std::string CatalogMainFrame::GetAdminLibrary() {
    return tables_ ? tables_->AdmLibrary() : std::string();
}

// --- Frame ----------------------------------------------------------------------------------------

CatalogMainFrame* GetCatalogMainFrame() {
    return g_frame;
}

namespace {
CatalogMainFrame::ItemTabMaker& ItemTabMakerSlot() {
    static CatalogMainFrame::ItemTabMaker maker;
    return maker;
}
}  // namespace

// The constructor calls the maker once. A maker registered after the frame exists has no effect on
// that frame, which then runs with an empty page set and the plain item tree.
void CatalogMainFrame::SetItemTabMaker(ItemTabMaker maker) {
    ItemTabMakerSlot() = std::move(maker);
}

namespace {
// The two hooks are read at different times: the constructor calls make to get the lower pane,
// while documentShown is looked up at each call of DocumentShown and may be left unset.
CatalogMainFrame::NavigationPaneHooks& NavigationPaneSlot() {
    static CatalogMainFrame::NavigationPaneHooks hooks;
    return hooks;
}
void DocumentShown() {
    if (NavigationPaneSlot().documentShown)
        NavigationPaneSlot().documentShown();
}
CatalogMainFrame::EditorActivator& ActivatorSlot() {
    static CatalogMainFrame::EditorActivator activator;
    return activator;
}
}  // namespace

void CatalogMainFrame::SetEditorActivator(EditorActivator activator) {
    ActivatorSlot() = std::move(activator);
}

// Brings whatever depends on the active record up to date: the navigation pane, the bar fields,
// the labels of the record tree and the title. With no active record the title is set from null.
void CatalogMainFrame::RefreshViews() {
    DocumentShown();
    UpdateBarFields();
    if (recordTree_ && recordTree_->IsWindow()) {
        recordTree_->RefreshDocumentLabels();
        recordTree_->Invalidate();
    }
    ShowRecordTitle(workspace_ ? workspace_->GetActiveDocument() : nullptr);
}

void CatalogMainFrame::ActivateEditorOf(CatalogDocument* document) {
    if (ActivatorSlot() && document != nullptr)
        ActivatorSlot()(document);
}

void CatalogMainFrame::ReloadNavigationTree() {
    DocumentShown();
}

// Being on the Record tab is not enough: a document has to be selected in its tree as well. The
// pane keys and the two-row layout of the tab column both depend on this answer.
int CatalogMainFrame::IsRecordViewActive() const {
    return CurrentTab() == kRecordTab && recordTree_ && recordTree_->SelectedDocument() != nullptr ? 1 : 0;
}

void CatalogMainFrame::SetNavigationPaneHooks(NavigationPaneHooks hooks) {
    NavigationPaneSlot() = std::move(hooks);
}

CatalogMainFrame::EditorColumnFocus& EditorColumnFocusSlot() {
    static CatalogMainFrame::EditorColumnFocus focus;
    return focus;
}

void CatalogMainFrame::SetEditorColumnFocus(EditorColumnFocus focus) {
    EditorColumnFocusSlot() = std::move(focus);
}

win::LResult CatalogMainFrame::OnStatusText(win::WParam, win::LParam text) {
    if (text == 0)
        return 1;
    // At most 999 bytes of the sender's text: a text without its end is not read past it.
    const char* begin = reinterpret_cast<const char*>(text);
    const char* end = static_cast<const char*>(std::memchr(begin, 0, 999));
    ShowModeText(std::string(begin, end != nullptr ? end : begin + 999));
    return 1;
}

win::Window* CatalogMainFrame::GetClientLowerPane() {
    return lowerTabPane_ && lowerTabPane_->IsWindow() ? lowerTabPane_.get() : nullptr;
}

// Answers with the linked-records pane only while the focus is on the tabs or in one of the trees.
// It gives null when the focus is already inside the pane, so a key that moves there does not move
// twice. The cast finds a tree even if it is not a child of the tab view.
win::Window* CatalogMainFrame::GetClientFocusTarget() {
    win::Window* pane = GetClientLowerPane();
    win::Window* focus = win::Window::Focus();
    if (pane == nullptr || CurrentTab() != kRecordTab || focus == nullptr || focus == pane || focus->IsChildOf(*pane))
        return nullptr;
    const bool onTabs = focus == &tabView_ || focus->IsChildOf(tabView_) ||
                        dynamic_cast<ABaseSwitchTree*>(focus) != nullptr;
    return onTabs ? pane : nullptr;
}

// Moves the focus to the linked records and returns 1, or returns 0 without touching anything when
// the pane is missing, no record is selected or the layout is 2. The splitters and views are told
// of the change before the focus moves, so that they agree on the active column when the control
// receives it.
int CatalogMainFrame::FocusClientPane() {
    win::Window* pane = GetClientLowerPane();
    if (pane == nullptr || IsRecordViewActive() == 0 || PaneLayout() == 2)
        return 0;
    if (treeSplitter_.IsWindow())
        treeSplitter_.SetActivePane(0, 0, nullptr);
    if (tabSplitter_.IsWindow())
        tabSplitter_.SetActivePane(1, 0, nullptr);
    if (views_.IsWindow())
        views_.SendToDescendants(shellmsg::kPaneFocusChanged, 0, 0);
    Send(shellmsg::kPaneTookFocus, 0, 0);
    ActivateViewPane(false, -1);
    SetSplittersFlag(true);
    // The pane's own control (the tree of linked records) takes the keys.
    const std::vector<win::Window*> children = pane->Children();
    // The first visible child takes the keys. A pane without one takes the focus itself, so the
    // focus does not stay behind in the column just left.
    win::Window* target = pane;
    for (win::Window* child : children)
        if (child != nullptr && child->IsWindow() && child->IsVisible()) {
            target = child;
            break;
        }
    target->SetFocus();
    return 1;
}

// Column 0 is the first editor column and column 1 the second; the second exists only with
// multiEditor. The result is 1 only if the registered function reports that it placed the focus,
// so callers can go on to another target after a 0.
int CatalogMainFrame::FocusClientView(bool second) {
    if (IsRecordViewActive() == 0 || !EditorColumnFocusSlot())
        return 0;
    if (second && (!tables_ || !tables_->multiEditor))
        return 0;
    // Column 0 is refused while the work area's upper row is collapsed.
    if (!second && views_.IsWindow() && views_.RowCount() > 1 && views_.RowHeight(0) <= 1)
        return 0;
    // The work area becomes the active column first: the editor then takes the focus.
    if (treeSplitter_.IsWindow())
        treeSplitter_.SetActivePane(0, 1, nullptr);
    SetSplittersFlag(false);
    return EditorColumnFocusSlot()(second ? 1 : 0) != 0 ? 1 : 0;
}

win::Window* CatalogMainFrame::GetPaneEditor(int previous) {
    if (!workspace_ || CurrentTab() != kRecordTab)
        return nullptr;
    const win::Window* focus = win::Window::Focus();
    return previous != 0 ? workspace_->PreviousPaneEditor(focus) : workspace_->NextPaneEditor(focus);
}

// Works from the outside in: first the work area in the outer splitter, then the view's column in
// the editor's own splitter, then the focus. The focus is read back at the end, because a window
// may refuse it or pass it on; 1 means it really is in the view or one of its children.
int CatalogMainFrame::FocusPaneEditor(win::Window& view) {
    if (treeSplitter_.IsWindow())
        treeSplitter_.SetActivePane(0, 1, nullptr);
    SetSplittersFlag(false);
    // The editor frame's splitter makes the view's column the active one.
    if (win::Window* splitter = view.Parent(); splitter != nullptr && IsMultiViewSplitter(*splitter))
        ActivateView(*splitter, view);
    view.SetFocus();
    const win::Window* focus = win::Window::Focus();
    return focus != nullptr && (focus == &view || focus->IsChildOf(view)) ? 1 : 0;
}

namespace {
bool Within(const win::Window* focus, const win::Window* window) {
    return focus != nullptr && window != nullptr && (focus == window || focus->IsChildOf(*window));
}
}  // namespace

// The command target is an interface and not necessarily a window, hence the cast; without a
// target the cast gives null too. A hidden or disabled editor is refused, since it could not take
// the keys.
int CatalogMainFrame::FocusActiveEditor() {
    auto* editor = dynamic_cast<win::Window*>(GetEditorCommandTarget());
    if (editor == nullptr || !editor->IsWindow() || !editor->IsVisible() || !editor->IsEnabled())
        return 0;
    return FocusPaneEditor(*editor);
}

// A height of 0 or 1 counts as collapsed, but only when there is a second row. A work area with a
// single row is never reported as collapsed.
bool CatalogMainFrame::WorkAreaUpperRowCollapsed() {
    return views_.IsWindow() && views_.RowCount() > 1 && views_.RowHeight(0) <= 1;
}

// Decides where the key for the next pane goes from the focused window. A return of 0 means that
// nothing was done here and the common order applies. The maximised layout is tested first because
// it has a cycle of its own, and the tabs before the linked records because the step from the tabs
// is left to the common order.
int CatalogMainFrame::OnNextPaneKey(win::Window* focused) {
    if (focused == nullptr || IsRecordViewActive() == 0)
        return 0;
    if (PaneLayout() != 0)
        return StepMaximisedCycle(focused, false);
    // From the tabs the linked records come first, as everywhere.
    if (GetClientFocusTarget() != nullptr)
        return 0;
    if (Within(focused, GetClientLowerPane())) {
        // A collapsed upper row leaves only the lower one to type into.
        if (WorkAreaUpperRowCollapsed())
            return FocusView(1);
        // A record edited in its field form over the trees: the form, in the work area.
        const CatalogDocument* active = workspace_ ? workspace_->GetActiveDocument() : nullptr;
        if (tables_ && tables_->editorViewMode == 0 && active != nullptr && active->formScreen)
            return FocusView(0);
        // From the linked records to the editor being typed into, not only to its frame.
        return FocusActiveEditor();
    }
    win::Window* view = GetPaneEditor(0);
    return view != nullptr ? FocusPaneEditor(*view) : 0;
}

int CatalogMainFrame::OnPreviousPaneKey(win::Window* focused) {
    if (focused == nullptr || IsRecordViewActive() == 0)
        return 0;
    if (PaneLayout() != 0)
        return StepMaximisedCycle(focused, true);
    // A previous editor is tried before the lower row is considered. Only when there is none, and
    // the focus is in the lower row, does the step lead back to the column, with FocusActiveEditor
    // as the last resort if the column cannot take the focus.
    if (win::Window* view = GetPaneEditor(1))
        return FocusPaneEditor(*view);
    // From the help pane (or the on-screen keyboard) back to the editor column: the
    // second one when there are two.
    if (Within(focused, GetLowerView()))
        return FocusClientView(tables_ && tables_->multiEditor) != 0 ? 1 : FocusActiveEditor();
    return 0;
}

// With a pane maximised the keys go round the tool-bar fields, the editor columns and
// the lower row only; after the last of them the first tool-bar field comes again.
int CatalogMainFrame::StepMaximisedCycle(win::Window* focused, bool backwards) {
    // The cycle forwards is tool-bar fields, editor columns, lower row, fields again; backwards it
    // is the reverse. With three fields, forwards from the first or second returns 0 and leaves
    // the step to the common order, and from the third goes to the first column. Backwards from
    // the first goes to the lower row.
    const std::vector<win::Window*>& fields = ToolBarControls();
    const int n = static_cast<int>(fields.size());
    const auto field = std::find(fields.begin(), fields.end(), focused);
    const bool second = tables_ && tables_->multiEditor;
    // Coming from behind, the second column is tried before the first, so that going backwards
    // visits the columns in reverse order. If the second one refuses the focus, the first is still
    // tried.
    const auto toColumns = [&](bool fromLast) {
        if (fromLast && second && FocusClientView(true) != 0)
            return 1;
        return FocusClientView(false);
    };
    const auto toFields = [&](bool fromLast) { return n > 0 ? FocusToolBarControl(fromLast ? n - 1 : 0, fromLast) : 0; };
    if (field != fields.end()) {
        const int at = static_cast<int>(field - fields.begin());
        // Between the fields the common order goes on.
        if ((!backwards && at + 1 < n) || (backwards && at > 0))
            return 0;
        // The alternatives run from left to right and stop at the first that takes the focus. The
        // lower row is moved to only if no column accepted it, so swapping the two sides changes
        // the order of the cycle.
        if (!backwards)
            return toColumns(false) != 0 || FocusView(1) != 0 ? 1 : 0;
        return FocusView(1) != 0 || toColumns(true) != 0 ? 1 : 0;
    }
    if (Within(focused, GetLowerView()))
        return backwards ? (toColumns(true) != 0 || toFields(true) != 0 ? 1 : 0)
                         : (toFields(false) != 0 || toColumns(false) != 0 ? 1 : 0);
    // Inside the upper row the step goes from editor to editor as long as GetPaneEditor finds one
    // in that direction. Only past the last of them does it leave the row.
    if (Within(focused, GetUpperView())) {
        if (win::Window* view = GetPaneEditor(backwards ? 1 : 0))
            return FocusPaneEditor(*view);
        if (backwards)
            return toFields(true) != 0 || FocusView(1) != 0 ? 1 : 0;
        return FocusView(1) != 0 || toFields(false) != 0 ? 1 : 0;
    }
    return 0;
}

// Gives the Record tab its two rows. Without a registered navigation pane or without a selected
// record there is nothing to show below, so the tree takes the whole column. The height now in use
// is remembered first, since the user may have moved the divider; without any, a column 500 high
// gives the tabs 300.
void CatalogMainFrame::ShowRecordLayout() {
    if (!tabSplitter_.IsWindow() || !NavigationPaneSlot().make || IsRecordViewActive() == 0) {
        ShowFullTreeLayout();
        return;
    }
    if (CurrentTab() == kRecordTab && !fullTreeRow_ && tabSplitter_.RowHeight(0) > 1)
        recordTreeHeight_ = tabSplitter_.RowHeight(0);
    // Without a height of its own the tabs keep three fifths; the linked records have the rest.
    const int height = recordTreeHeight_ > 0 ? recordTreeHeight_ : tabSplitter_.ClientRect().bottom * 3 / 5;
    SetTreeRow(height, /*full=*/false);
}

// The tab column's upper row at `height`; the linked records below it usable unless the
// tree takes the whole column.
void CatalogMainFrame::SetTreeRow(int height, bool full) {
    tabSplitter_.SetRowInfo(0, height, 10);
    tabSplitter_.RecalcLayout();
    // Disabled while the tree fills the column, so that the covered pane cannot take the focus or
    // the keys.
    if (lowerTabPane_ && lowerTabPane_->IsWindow())
        lowerTabPane_->Enable(!full);
    fullTreeRow_ = full;
    if (CurrentTab() == kRecordTab && tabView_.IsWindow())
        tabView_.Invalidate();
}

void CatalogMainFrame::ShowFullTreeLayout() {
    if (!tabSplitter_.IsWindow())
        return;
    // The divided height is remembered only when coming from the divided layout. A second call in
    // a row would otherwise store the height of the full column, and the Record tab would come
    // back with hardly any room for the linked records.
    if (!fullTreeRow_ && tabSplitter_.RowHeight(0) > 1 && tabSplitter_.RowHeight(1) > 0)
        recordTreeHeight_ = tabSplitter_.RowHeight(0);
    SetTreeRow(1000, /*full=*/true);
}

void CatalogMainFrame::SaveRecordTreeHeight() {
    // The row's height is trusted only while the divided record layout is on show; in any other
    // state the height remembered last is written instead. WindowProc calls this on Destroy,
    // before the base class handles that message, while the splitter can still be measured.
    if (tabSplitter_.IsWindow() && CurrentTab() == kRecordTab && IsRecordViewActive() != 0 && !fullTreeRow_ &&
        tabSplitter_.RowHeight(0) > 1)
        recordTreeHeight_ = tabSplitter_.RowHeight(0);
    if (recordTreeHeight_ > 0)
        WriteProgramGuiSysSetting("RecordTree", "RecTreeHeight", std::to_string(recordTreeHeight_));
}

void CatalogMainFrame::LoadRecordTreeHeight() {
    std::string value;
    ReadProgramGuiSysSetting("RecordTree", "RecTreeHeight", "", value, 10, 1, 0);
    char* end = nullptr;
    const long height = std::strtol(value.c_str(), &end, 10);
    // A height that is no number, or not a sensible one, leaves the default.
    if (!value.empty() && end != nullptr && *end == '\0' && height > 1 && height < 100000)
        recordTreeHeight_ = static_cast<int>(height);
}

void CatalogMainFrame::ReturnKeysToEditor() {
    // Only keys nobody takes: a dialog, a form or a bar that has the focus keeps it.
    const win::Window* focus = win::Window::Focus();
    if ((focus == nullptr || focus == this) && CanReachEditor(EditorReach::kVisible))
        FocusActiveEditor();
}

win::LResult CatalogMainFrame::WindowProc(const win::Message& message) {
    if (message.id == win::msg::Destroy)
        SaveRecordTreeHeight();
    // A menu closed (chosen from or left with Escape) leaves the keys with the frame:
    // once the menu is gone, the editor being typed into takes them back.
    if (message.id == win::msg::MenuSelect && win::HighWord(message.wParam) == 0xFFFF)
        Post(kMenuClosedMessage);
    if (message.id == kMenuClosedMessage) {
        ReturnKeysToEditor();
        return 0;
    }
    if (message.id == win::msg::Activate) {
        const unsigned state = win::LowWord(message.wParam);
        // Covers both losing the activation and being activated while minimised, which Windows
        // reports as a high word other than 0. In neither case can an editor take the keys.
        if (state == win::wa::Inactive || win::HighWord(message.wParam) != 0) {
            // The editor that has the keys is remembered, so that it is the active one
            // again when the window comes back, whichever column was made active meanwhile.
            rememberedEditor_ = 0;
            auto* editor = dynamic_cast<win::Window*>(GetEditorCommandTarget());
            const win::Window* focus = win::Window::Focus();
            if (editor != nullptr && CanReachEditor(EditorReach::kVisible) && focus != nullptr &&
                (focus == editor || focus->IsChildOf(*editor)))
                rememberedEditor_ = editor->Handle();
        } else if (rememberedEditor_ != 0) {
            // The handle is taken out before the base class runs, so an activation that arrives
            // during its work does not restore the editor a second time. The base class handles
            // the message first and the focus moves afterwards, so the editor has the last word.
            const win::WindowHandle remembered = std::exchange(rememberedEditor_, 0);
            const win::LResult result = AMDIMainFrame::WindowProc(message);
            win::Window* editor = FromHandle(remembered);
            if (editor != nullptr && editor->IsWindow() && editor->IsVisible() && editor->IsEnabled())
                FocusPaneEditor(*editor);
            return result;
        }
    }
    return AMDIMainFrame::WindowProc(message);
}

CatalogMainFrame::CatalogMainFrame() : AMDIMainFrame("", 100, kProgramCataloguing, 1) {
    // Entered before anything else, so that code called from this constructor already finds the
    // frame through GetCatalogMainFrame.
    g_frame = this;
    RegisterMenuResource(100, CatalogFrameMenu);
    SetMainToolBarsMode(1);
    // The editors read the Insert key's toggle as their insert switch: they start inserting.
    win::SetKeyState(win::vk::Insert, win::GetKeyState(win::vk::Insert) < 0, true);
    tables_ = std::make_unique<CatalogTables>();
    // The tables have to be registered before DeleteOldLocalDocuments runs further down, because
    // it takes the document folder from GetCatalogTables and does nothing without them.
    SetCatalogTables(tables_.get());
    items_ = std::make_unique<ItemsContext>();
    items_->SetOwner(this);
    workspace_ = std::make_unique<EditorWorkspace>(this);
    adminPages_ = std::make_unique<AdminTreePages>();
    if (ItemTabMaker& maker = ItemTabMakerSlot()) {
        ItemTab tab = maker(*this);
        itemPages_ = std::move(tab.pages);
        itemTree_ = std::move(tab.tree);
    }
    // The fallbacks here and below make sure that each page set and the lower pane exist, so later
    // code can dereference them without a test. An item tree the maker did not supply is made
    // later, in CreateMainTabs.
    if (!itemPages_)
        itemPages_ = std::make_unique<DeskPageSet>();
    if (NavigationPaneSlot().make)
        lowerTabPane_ = NavigationPaneSlot().make();
    if (!lowerTabPane_)
        lowerTabPane_ = std::make_unique<AGenView>();
    searchPages_ = MakeSearchTreePages();
    if (!searchPages_)
        searchPages_ = std::make_unique<SearchTreePages>();
    DeleteOldLocalDocuments(static_cast<long long>(std::time(nullptr)));
    std::string value;
    ReadProgramSetting("HangulHanja", "Translator", "N", value, 10, 1, 0);
    translator_ = value == "Y" || value == "y";
}

CatalogMainFrame::~CatalogMainFrame() {
    // Heights are saved first, while the page sets still exist.
    for (TreePageSet* pages : std::initializer_list<TreePageSet*>{workspace_.get(), itemPages_.get(), adminPages_.get()})
        if (pages != nullptr)
            pages->SavePaneHeights();
    // The trees go before the page sets they refer to: RecordTree was built on the workspace and
    // AdminTree on the administration pages. Reversing the order would leave them with dangling
    // references during their own destruction.
    recordTree_.reset();
    itemTree_.reset();
    adminTree_.reset();
    searchTree_.reset();
    workspace_.reset();
    itemPages_.reset();
    adminPages_.reset();
    searchPages_.reset();
    // The global pointer is cleared before the tables are deleted, so that a later
    // GetCatalogTables gives null and not a deleted object.
    SetCatalogTables(nullptr);
    tables_.reset();
    items_.reset();
    if (g_frame == this)
        g_frame = nullptr;
}

// A setting of 0, the default, or a text that is no number switches the clean-up off. Otherwise
// the limit lies that many days before now: 30 days are 30 * 86400 = 2592000 seconds. Read-only
// files are left without a change of their permissions. Returns the number of files deleted.
int CatalogMainFrame::DeleteOldLocalDocuments(long long nowSeconds) {
    std::string value;
    ReadProgramSetting("Editor", "DeleteTempDocumentsInterval", "0", value, 100, 1, 0);
    const long days = std::atol(value.c_str());
    const CatalogTables* tables = GetCatalogTables();
    if (days <= 0 || tables == nullptr)
        return 0;
    return DeleteNewRecordFiles(tables->DocumentDirectory(), nowSeconds - static_cast<long long>(days) * 86400,
                                false);
}

int CatalogMainFrame::DeleteNewRecordFiles(const std::string& directory, std::optional<long long> changedBefore,
                                           bool evenReadOnly) {
    if (directory.empty())
        return 0;
    const auto names = platform::ListDirectory(directory);
    if (!names)
        return 0;
    // Counts only files that were really removed; one that cannot be deleted is passed over and
    // the loop goes on.
    int deleted = 0;
    for (const auto& name : *names) {
        // Only never-sent new records carry these names.
        if (name.size() < 7 || !platform::EqualsNoCase(name.substr(0, 3), "new") ||
            !platform::EqualsNoCase(name.substr(name.size() - 4), ".mrc"))
            continue;
        const std::string path = directory + platform::kPathSeparator + name;
        // Regular files only: a folder or link of that name is left alone.
        const auto modified = platform::RegularFileModifiedTime(path);
        // Without a limit the age does not matter. With one, a file changed exactly at the limit
        // stays and only older ones go.
        if (!modified || (changedBefore && *modified >= *changedBefore))
            continue;
        if (evenReadOnly) {
            // The error code is there to keep a failure from throwing. It is not examined, because
            // a file that is still protected shows up in the result of the removal.
            std::error_code ec;
            std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ec);
        }
        deleted += platform::RemoveFile(path) ? 1 : 0;
    }
    return deleted;
}

bool CatalogMainFrame::CreateSplitters() {
    if (!CreateDeskSplitters())
        return false;
    // Read after the splitters exist but before a tab is shown, so that the first record layout
    // already uses the saved height.
    LoadRecordTreeHeight();
    return true;
}

bool CatalogMainFrame::CreateDeskSplitters() {
    DeskPanes panes;
    panes.outer = &treeSplitter_;
    panes.left = &tabSplitter_;
    panes.views = &views_;
    panes.tabView = &tabView_;
    panes.lowerTabPane = lowerTabPane_.get();
    // In the order of the tabs: record, items, administration, search. The panes receive plain
    // pointers and the frame remains the owner.
    panes.pages = {workspace_.get(), itemPages_.get(), adminPages_.get(), searchPages_.get()};
    panes.leftWidth = 220;
    // A function and not a fixed pointer, because the trees do not exist yet when the panes are
    // created and the answer changes with the tab.
    panes.currentTree = [this]() -> ABaseSwitchTree* { return Tree(CurrentTab()); };
    return CreateDeskPanes(panes);
}

// Returns 1 when all four tabs stand, and 0 as soon as a tree's window cannot be made. The tabs
// have to be added in the order of kRecordTab, kItemsTab, kAdminTab and kSearchTab, since Tree and
// RebuildMainTabs go by those numbers. Trees or windows that already exist are used again, such as
// the item tree the registered maker delivered.
int CatalogMainFrame::CreateMainTabs() {
    if (!tabView_.IsWindow())
        return 0;
    // The tabs' pictures: record, items, administration, search.
    MainTabCtrl& tabs = tabView_.TabCtrl();
    tabs.CreateTabPictures("CatalogTab-", 4);
    TextTable* texts = GetTextTable();
    auto caption = [texts](const char* name) {
        return texts != nullptr ? texts->GetDialogText("MainTab", name, "") : std::string(name);
    };
    if (!recordTree_)
        recordTree_ = std::make_unique<RecordTree>(*workspace_);
    if (!recordTree_->IsWindow() && !recordTree_->CreateDeskTree(tabView_, 2036, {}, *workspace_))
        return 0;
    tabs.AddTab(*recordTree_, caption("RecordTree"), 0, false);
    if (!itemTree_)
        itemTree_ = std::make_unique<ItemTreeBase>();
    if (!itemTree_->IsWindow() && !itemTree_->CreateDeskTree(tabView_, 2013, {}, *itemPages_))
        return 0;
    tabs.AddTab(*itemTree_, caption("ItemTree"), 1, true);
    if (auto* overview = dynamic_cast<OverviewTreeCtrl*>(tabs.OverviewTree(kItemsTab)))
        overview->SetPageSet(itemPages_.get());
    if (!adminTree_)
        adminTree_ = std::make_unique<AdminTree>(*adminPages_);
    if (!adminTree_->IsWindow() && !adminTree_->CreateDeskTree(tabView_, 2016, {}, *adminPages_))
        return 0;
    tabs.AddTab(*adminTree_, caption("AdminTree"), 2, false);
    if (!searchTree_)
        searchTree_ = std::make_unique<SearchTree>();
    if (!searchTree_->IsWindow() && !searchTree_->CreateTree(tabView_, 2014, {}, nullptr))
        return 0;
    tabs.AddTab(*searchTree_, caption("SearchTree"), 3, true);
    if (auto* overview = dynamic_cast<OverviewTreeCtrl*>(tabs.OverviewTree(kSearchTab)))
        overview->SetPageSet(searchPages_.get());
    searchTree_->AttachPages(searchPages_.get());
    // Comes last, after every tree has its window and its pages, since showing a tab relies on
    // both.
    tabs.SelectInitialTab();
    return 1;
}

// Only the captions change; the trees and their selection stay. The names stand in the order of
// the tab numbers. Showing the current tab again with -1 keeps its selected item, and without a
// current tab the Record tab comes up.
void CatalogMainFrame::RebuildMainTabs() {
    if (!tabView_.IsWindow())
        return;
    MainTabCtrl& tabs = tabView_.TabCtrl();
    TextTable* texts = GetTextTable();
    const char* names[] = {"RecordTree", "ItemTree", "AdminTree", "SearchTree"};
    for (int tab = 0; tab < tabs.TabCount() && tab < kTabs; ++tab)
        tabs.SetItemText(tab, texts != nullptr ? texts->GetDialogText("MainTab", names[tab], "") : names[tab]);
    const int current = tabs.CurrentTab();
    ShowMainTab(current >= 0 && current < tabs.TabCount() ? current : kRecordTab, -1);
}

int CatalogMainFrame::CurrentTab() const {
    if (!IsWindow() || !tabView_.IsWindow())
        return -1;
    // The cast is needed only because the accessors of the tab view are not const; nothing is
    // changed. Before the windows exist the answer is -1, which equals no tab number.
    return const_cast<CatalogMainTabView&>(tabView_).TabCtrl().CurrentTab();
}

ABaseSwitchTree* CatalogMainFrame::Tree(int tab) const {
    switch (tab) {
        case kRecordTab: return recordTree_.get();
        case kItemsTab: return itemTree_.get();
        case kAdminTab: return adminTree_.get();
        case kSearchTab: return searchTree_.get();
        default: return nullptr;
    }
}

// With -1 the tab keeps the item it had; any other number selects the tree item with that id. A
// tab number out of range is ignored. The column's layout is settled before an item is selected,
// and OnTabShown runs last, when both are in place.
void CatalogMainFrame::ShowMainTab(int tab, int item) {
    if (tab < 0 || tab >= kTabs || !tabView_.IsWindow())
        return;
    CatalogMainTabCtrl& tabs = tabView_.Tabs();
    tabs.SelectTab(tab);
    if (tabs.CurrentTab() < 0)
        return;
    // Whichever item is asked for, the Record tab shows its record layout and the other
    // tabs fill the column with their trees.
    if (tabs.CurrentTab() == kRecordTab)
        ShowRecordLayout();
    else
        ShowFullTreeLayout();
    ABaseSwitchTree* tree = Tree(tab);
    if (item == -1) {
        tabs.AfterTabSelected();
    } else if (tree != nullptr && tree->IsWindow()) {
        tree->SelectItemById(item);
        tree->Invalidate();
    }
    tabs.OnTabShown();
}

void CatalogMainFrame::GetNavigationTreeNames(std::vector<std::string>& names) {
    for (const char* name : {"RecordTree", "ItemTree", "AdminTree", "SearchTree"})
        names.emplace_back(name);
}

void CatalogMainFrame::OnLanguageApplied() {
    AMDIMainFrame::OnLanguageApplied();
    // The new menu bar starts from the resource: the union-catalogue menu follows the record
    // again, and without the translator its command goes once more.
    RemoveHangulTranslatorItem();
    RefreshRemoteCatalogMenu();
    if (!tables_)
        return;
    std::string language = "eng";
    if (TextTable* texts = GetTextTable())
        language = texts->Language();
    tables_->ReloadAll(language);
    // The library is selected again as if chosen anew, including the request to the server,
    // because its own tables, names and menus have to come in the new language too.
    if (!tables_->CurrentLibrary().empty())
        SelectLibrary(tables_->CurrentLibrary());
}

// --- Union-catalogue menu --------------------------------------------------------------------------

std::vector<RemoteCatalogMenuEntry> RemoteCatalogMenuEntries(int type) {
    using E = RemoteCatalogMenuEntry;
    // Describes the menu as data that AppendEntries turns into lines. An entry with an id is a
    // command, one without an id but with a key is a pop-up with children, and one with neither is
    // a separator. The same key may carry different ids: ADD_RECORD is 34349 in most types and
    // 34370 in type 8.
    const std::vector<E> record{{34349, "ADD_RECORD", {}},
                                {34350, "UPDATE_RECORD", {}},
                                {34351, "DELETE_RECORD", {}},
                                {34361, "UPDATE_NAME", {}}};
    const std::vector<E> possesso{{34353, "ADD_LOCATION_BY_POSSESSO", {}},
                                  {34366, "UPDATE_LOCATION_BY_POSSESSO", {}},
                                  {34356, "REMOVE_LOCATION_BY_POSSESSO", {}}};
    const std::vector<E> gestione{{34354, "ADD_LOCATION_BY_GESTIONE", {}},
                                  {34367, "UPDATE_LOCATION_BY_GESTIONE", {}},
                                  {34357, "REMOVE_LOCATION_BY_GESTIONE", {}}};
    auto join = [](std::vector<E> a, const std::vector<E>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Builds a pop-up of three commands. Its POSSESSO and GESTIONE ids are the same as those of
    // the flat entries above, for example 34353 for adding, so one handler serves both forms of
    // the menu.
    auto locations = [](const char* key, int all, int possessoId, int gestioneId) {
        return E{0, key, {{all, "TUTTI", {}}, {possessoId, "POSSESSO", {}}, {gestioneId, "GESTIONE", {}}}};
    };
    switch (type) {
        case 2:
            // Gives eight top-level entries: the four record commands, a separator and three
            // pop-ups.
            return join(record, {E{0, "", {}}, locations("ADD_LOCATION", 34352, 34353, 34354),
                                 locations("UPDATE_LOCATION", 34365, 34366, 34367),
                                 locations("REMOVE_LOCATION", 34355, 34356, 34357)});
        case 3:
            return possesso;
        case 4:
            return join(record, possesso);
        case 5:
            return {{34349, "ADD_RECORD", {}}, {34350, "UPDATE_RECORD", {}}};
        case 6:
            return join(record, gestione);
        case 7:
            return record;
        case 8:
            return {{34370, "ADD_RECORD", {}}, {34351, "DELETE_RECORD", {}}};
        case 9:
            return {{34371, "UPDATE_RECORD", {}}};
        case 50:
            return {{34368, "ADD_RECORD_CALIS", {}}, {34369, "UPDATE_RECORD_CALIS", {}}};
        default:
            // Any type not listed above still gets the three basic record commands and not an
            // empty menu.
            return {{34349, "ADD_RECORD", {}}, {34350, "UPDATE_RECORD", {}}, {34351, "DELETE_RECORD", {}}};
    }
}

namespace {

std::string MenuTextOf(const std::string& key) {
    // A missing or empty text falls back to the key, so a gap in the text file shows as the key
    // and not as a blank line.
    if (CommandDefs* defs = GetCommandDefs())
        if (auto text = defs->GetText(0, key); text && !text->empty())
            return *text;
    return key;
}

// A command's item shows its accel.dat key beside its text, and the key reaches that id
// whichever command held it before.
void AppendCommand(win::Menu& menu, const RemoteCatalogMenuEntry& e) {
    std::string caption = MenuTextOf(e.key);
    if (CommandDefs* defs = GetCommandDefs())
        if (const std::optional<std::string> accelerator = defs->GetText(1, e.key)) {
            std::string shown;
            AccelTable::DisplayText(*accelerator, shown);
            // The tab character makes the menu set the key's name apart from the caption, in the
            // column of shortcuts.
            caption += '\t';
            caption += shown;
        }
    menu.AppendItem(e.id, caption);
    if (AccelTable* table = GetAccelTable()) {
        // The command's earlier key is dropped first, since the menu is rebuilt whenever the
        // record changes. Types share keys with different ids, so the shortcut of ADD_RECORD has
        // to move from 34349 to 34370 when a record of type 8 becomes active.
        table->RemoveCommand(e.id);
        table->SetCommandKey(e.id, e.key, "", true);
    }
}

void AppendEntries(win::Menu& menu, const std::vector<RemoteCatalogMenuEntry>& entries) {
    for (const auto& e : entries) {
        if (e.id == 0 && e.key.empty())
            menu.AppendSeparator();
        else if (e.id == 0)
            AppendEntries(menu.AppendPopup(MenuTextOf(e.key)), e.children);
        else
            AppendCommand(menu, e);
    }
}

}  // namespace

// The pop-up is emptied in either case, so lines of the former type never remain. The callers pass
// the number of the record's catalogues as the first argument, and 0 leaves an empty, greyed
// entry. Nothing happens if the entry at the position is no pop-up.
void CatalogMainFrame::BuildRemoteCatalogMenu(int enable, int type) {
    win::Menu* bar = GetMenu();
    win::Menu::Item* item = bar != nullptr ? bar->At(kRemoteCatalogPosition) : nullptr;
    if (item == nullptr || !item->popup)
        return;
    item->popup->Clear();
    if (enable == 0) {
        item->flags |= win::menuflag::Grayed;
    } else {
        item->flags &= ~win::menuflag::Grayed;
        AppendEntries(*item->popup, RemoteCatalogMenuEntries(type));
    }
    RefreshMenu();
}

void CatalogMainFrame::DisableRemoteCatalogMenu() {
    win::Menu* bar = GetMenu();
    if (win::Menu::Item* item = bar != nullptr ? bar->At(kRemoteCatalogPosition) : nullptr) {
        item->flags |= win::menuflag::Grayed;
        RefreshMenu();
    }
}

bool CatalogMainFrame::RemoteCatalogMenuEnabled() {
    win::Menu* bar = GetMenu();
    const win::Menu::Item* item = bar != nullptr ? bar->At(kRemoteCatalogPosition) : nullptr;
    return item != nullptr && (item->flags & win::menuflag::Grayed) == 0;
}

void CatalogMainFrame::RefreshRemoteCatalogMenu() {
    // Greyed first, so that a missing record or one without union catalogues needs no branch of
    // its own. When there are several, the first one's type decides which commands appear.
    DisableRemoteCatalogMenu();
    const CatalogDocument* document = workspace_ ? workspace_->GetActiveDocument() : nullptr;
    if (document != nullptr && !document->RemoteCatalogs().empty())
        BuildRemoteCatalogMenu(static_cast<int>(document->RemoteCatalogs().size()),
                               document->RemoteCatalogs().front().menuType);
}

// --- Translator files ----------------------------------------------------------------------------

std::string CatalogMainFrame::TranslatorLocalName(const std::string& remoteName) {
    // Cuts after the last slash of either kind, so a server path from any system works: tab/a.dat
    // and tab\a.dat both give a.dat. The folders of the server's path have no say in where the
    // local file goes. The caller skips a file for which the name comes back empty.
    const std::size_t cut = remoteName.find_last_of("/\\");
    const std::string name = cut == std::string::npos ? remoteName : remoteName.substr(cut + 1);
    // A name that ends in a separator, or is no plain name, names no local file.
    return IsPlainFileName(name, 260) ? name : std::string();
}

// The version stamp lies beside the file, under the same name with .date added. A missing or empty
// stamp gives an empty text, which differs from any stamp the server sends, so the file is
// fetched. Trailing blanks are cut because the comparison is exact.
std::string CatalogMainFrame::ReadFileDate(const std::string& path) {
    const auto lines = platform::ReadTextLines(path + ".date");
    if (!lines || lines->empty())
        return {};
    std::string date = lines->front();
    while (!date.empty() && (date.back() == ' ' || date.back() == '\t')) date.pop_back();
    return date;
}

bool CatalogMainFrame::WriteFileDate(const std::string& path, const std::string& date) {
    return platform::WritePrivateFile(path + ".date", date + "\n");
}

void CatalogMainFrame::OnStartupFinished() {
    // The external services are there from the start, whether a library was chosen or not.
    BuildExternalServicesMenu();
    RemoveHangulTranslatorItem();
    RefreshTranslatorFiles();
}

namespace {

// Deletes the command's item wherever it stands in the menu and its pop-ups.
bool RemoveMenuCommand(win::Menu& menu, int id) {
    // Searches depth first and stops at the first hit. It returns at once after the removal,
    // because the positions behind the removed line shift and the loop's count would no longer
    // fit. A pop-up that carries the same number is searched but not removed itself.
    for (int position = 0; position < menu.Count(); ++position) {
        win::Menu::Item* item = menu.At(position);
        if (item == nullptr)
            continue;
        if (item->id == id && !item->popup)
            return menu.RemoveAt(position);
        if (item->popup && RemoveMenuCommand(*item->popup, id))
            return true;
    }
    return false;
}

}  // namespace

void CatalogMainFrame::RemoveHangulTranslatorItem() {
    if (translator_)
        return;
    if (win::Menu* bar = GetMenu(); bar != nullptr && RemoveMenuCommand(*bar, catcmd::HangulTranslator))
        RefreshMenu();
}

// Does nothing unless the translator is switched on in the settings. Otherwise it asks the server
// for the list of files and fetches those whose stamp differs from the local one; an error in the
// list request is shown and ends the refresh.
void CatalogMainFrame::RefreshTranslatorFiles() {
    if (!translator_)
        return;
    auto& request = requests::C0180Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    request.GetD(result);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    for (const auto& file : request.Files()) {
        const std::string name = TranslatorLocalName(file.serverPath);
        std::string local;
        if (name.empty() || !MakeProfileCommonPath(local, {"tab", name}) || local.empty())
            continue;
        if (ReadFileDate(local) == file.versionStamp)
            continue;
        std::string server;
        const ServiceRouter* router = GetServiceRouter();
        if (router == nullptr || !router->FindServer(requests::kVersionServerLibrary, server))
            continue;
        // The stamp is written only after a completed transfer. A cancelled or failed one leaves
        // the old stamp, so the file is tried again at the next start.
        if (RunFileTransferDialog(this, server, local, file.serverPath, true, 1) == kDialogOk)
            WriteFileDate(local, file.versionStamp);
    }
}

// --- Requests of other programs -------------------------------------------------------------------

void CatalogMainFrame::SetRecordOpener(RecordOpener opener) {
    Opener() = std::move(opener);
}

// Only tests a request and opens nothing; OnPostedClientRequest does the work later. A missing
// administrative library is reported before the text is parsed. A result of 0 means the request
// can be carried out.
int CatalogMainFrame::CheckClientRequest(int code, const std::string& text) {
    if (code == kPushItemsAdmRecord && (!tables_ || !tables_->HasAdmLibrary()))
        return kClientRequestNoAdmLibrary;
    ClientRequest request;
    return ParseClientRequest(code, text, request);
}

int CatalogMainFrame::FindAdmRecord(const std::string& admLibrary, const std::string& base, long number,
                                    long& admNumber) {
    return requests::FindAdmDocument(this, admLibrary, base, number, admNumber);
}

void CatalogMainFrame::OnPostedClientRequest(int code, const std::string& text) {
    ClientRequest request;
    // The text is parsed a second time because only code and text are passed on. The cases below
    // take the first number without a test, so they rely on a successful parse having delivered at
    // least one.
    if (ParseClientRequest(code, text, request) != 0 || !tables_ || !items_)
        return;
    Show(true);
    switch (code) {
        case kPushCatalogRecord:
            OpenDocument(4, "", request.base, request.numbers.front(), request.showItems ? 1 : 0);
            break;
        case kPushCatalogRecordList:
            OpenRecords(request.base, request.numbers.data(), static_cast<int>(request.numbers.size()), 0);
            break;
        case kPushItemsRecord:
            ShowAdmItems(request.base, request.numbers.front(), request.item);
            break;
        case kPushItemsAdmRecord: {
            long adm = 0;
            // Only an answer of 1 means that a record was found. Anything else leaves the items as
            // they are, since the number would not be valid.
            if (FindAdmRecord(tables_->AdmLibrary(), request.base, request.numbers.front(), adm) == 1)
                ShowAdmItems(tables_->AdmLibrary(), adm, 0);
            break;
        }
        case kPushItemsItemRecord:
            ShowHoldings("", request.base, request.numbers.front(), request.item);
            break;
        default:
            break;
    }
}

void CatalogMainFrame::OpenRequestedRecord(const std::string& library, const std::string& record, int flag,
                                           const std::string&) {
    if (flag != 0 || library.empty() || record.empty() || !tables_ || !items_)
        return;
    char* end = nullptr;
    const long number = std::strtol(record.c_str(), &end, 10);
    // The whole text has to be a positive number: 123 opens record 123, while 12a, abc, 0 and -5
    // open nothing.
    if (end == record.c_str() || *end != '\0' || number <= 0)
        return;
    OpenDocument(4, "", library, number, 0);
}

void CatalogMainFrame::OpenRecords(const std::string& base, const long* numbers, int count, int flag) {
    if (flag != 0 || numbers == nullptr)
        return;
    // Each record goes through the full opening, so those already open are found again, and the
    // last one that opens is the one left on show.
    for (int i = 0; i < count; ++i) OpenDocument(4, "", base, numbers[i], 0);
}

void CatalogMainFrame::OpenRecordRequest(const std::string& library, const std::string&, long documentNumber,
                                         int flag, const std::string* itemSequence) {
    if (!tables_ || !items_)
        return;
    // The record is the set's library's; its search base ("DEMO01") names no library the
    // server requests could be routed to.
    const std::string& base = library;
    // Flag 0 asks for the record itself; any other value asks for its items. Those need an
    // administrative library, without which a message is shown and nothing opens.
    if (flag == 0) {
        OpenDocument(4, "", base, documentNumber, 0);
        return;
    }
    const std::string& adm = tables_->AdmLibrary();
    if (adm.empty()) {
        ShowMessage(this, "DdeCatalogNoPermission", "");
        return;
    }
    const long item = itemSequence != nullptr ? std::atol(itemSequence->c_str()) : 0;
    // With holdings support the record's own number is used directly. Otherwise a record outside
    // the administrative library first needs its counterpart there, which FindAdmRecord looks up;
    // without one nothing is shown.
    if (tables_->HolItemSupport()) {
        ShowHoldingsItems(adm, documentNumber, 0);
        return;
    }
    if (base == adm) {
        ShowAdmItems(adm, documentNumber, item);
        return;
    }
    long admNumber = 0;
    if (FindAdmRecord(adm, base, documentNumber, admNumber) == 1)
        ShowAdmItems(adm, admNumber, item);
}

// Opens a record by kind and returns 1 when it is on show. Kinds 1 and 2 take a converted file, 3
// and 7 a local record by path, 6 a new record, and 4 a numbered record of the server; other kinds
// return 0. Bit 0 of the flags adds the holdings. The Record tab is brought up before anything is
// opened, so the result has its page.
int CatalogMainFrame::OpenDocument(int kind, const std::string& path, const std::string& base, long number,
                                   int flags) {
    if (!workspace_)
        return 0;
    RestorePaneSizes();
    if (CurrentTab() != kRecordTab)
        ShowMainTab(kRecordTab, 0);
    if (base.empty() && recordBar_ && recordBar_->NumberField() != nullptr) {
        recordBar_->NumberField()->SetText("");
        recordBar_->NumberField()->SetFocus();
    }
    // The record is on show: the record page, the work area active, and with flag
    // bit 0 the holdings of the record below the editor.
    const auto shown = [&] {
        ShowMainTab(kRecordTab, -1);
        ActivateViewPane(true, 0);
        DocumentShown();
        if ((flags & 1) != 0)
            workspace_->ShowHoldings();
    };
    // After a failure the tab's own selection is applied again, so that the page on show matches
    // the tree and not the record that did not open.
    const auto failed = [&] {
        if (tabView_.IsWindow())
            tabView_.Tabs().AfterTabSelected();
    };
    // A local record file (a converted record, FIX_NEW's copy) opens as a new local record; a local
    // file of the document folder (LOAD_FILE) or one made from a template by its name;
    // a new empty record of the current library.
    if (kind == 1 || kind == 2 || kind == 3 || kind == 6 || kind == 7) {
        // Stays 0 when a path is missing or, for a new record, when no library is selected; the
        // call then ends as a failure.
        int opened = 0;
        if ((kind == 1 || kind == 2) && !path.empty())
            opened = workspace_->OpenConvertedFile(path);
        else if ((kind == 3 || kind == 7) && !path.empty())
            opened = workspace_->OpenLocalRecord(path);
        else if (kind == 6 && !GetCurrentLibrary().empty())
            opened = workspace_->OpenNewRecord();
        opened == 1 ? shown() : failed();
        return opened;
    }
    if (kind != 4 || base.empty() || number <= 0)
        return 0;
    // The helper below captures this pointer by reference. It may be called only after
    // FindOpenDocument has filled it, as in cases 1 and 3.
    CatalogDocument* open = nullptr;
    // The open copy on show again, its editor the active one, and asked for, its holdings.
    const auto showOpen = [&](bool clearHighlight) {
        workspace_->ShowDocument(open);
        if (recordTree_)
            recordTree_->SelectDocument(open);
        ActivateEditorOf(open);
        // The editor is asked for only after ActivateEditorOf, so that the highlight is cleared in
        // the editor of this record and not in the one active before.
        if (EditorCommandTarget* editor = GetEditorCommandTarget(); editor != nullptr && clearHighlight)
            editor->ClearHighlight();
        DocumentShown();
        if ((flags & 1) != 0)
            workspace_->ShowHoldings();
        return 1;
    };
    // Cases 1 and 3 can end with the open copy on show. Case 2 closes the copy and goes on to
    // fetch the record anew. The default goes straight on to the fetch.
    switch (workspace_->FindOpenDocument(base, number, open)) {
        case 1:
            return showOpen(true);
        case 2:
            // The tree closes the document together with its line. Only if there is no tree, or it
            // reports 0, does the workspace close the document itself.
            if (recordTree_ == nullptr || recordTree_->CloseDocumentItem(open, 0) == 0)
                workspace_->CloseDocument(open);
            break;
        case 3:
            if (ShowMessage(this, "DocumentLastCat", "") != 1)
                return showOpen(false);
            // Agreeing to the question detaches the open copy from its number. It stays open, and
            // the server's record can then be opened under that number without the two being taken
            // for the same one.
            open->ClearNumber();
            break;
        default:
            break;
    }
    const int opened = Opener() ? Opener()(base, number, false) : workspace_->OpenServerRecord(base, number);
    opened == 1 ? shown() : failed();
    return opened;
}

// --- Application ------------------------------------------------------------------------------------

void RegisterCatalogProgram() {
    // The views are registered under the names by which the pages ask for them, such as
    // JobMFileList in AdminTreePages::ShowPage. A page that names an unregistered view would have
    // nothing to make.
    SetMainToolBarsMode(1);
    jobmgr::RegisterJobMgrViews();
    RegisterDeskView("TriggersList", DeskViewMaker<TriggersList>());
    // The record page shows an opened record read-only until the record editor comes.
    RegisterDeskView("RecordPage", DeskViewMaker<HtmlDisplayView>());
    // The on-screen keyboard below the record editors, made by class when first shown.
    RegisterDeskView("VorlaKeyboard", DeskViewMaker<VorlaKeyboard>());
}

// Each step needs the one before, and a 0 ends the start of the program. The frame is handed to
// the application only once LoadFrame has succeeded; before that the local pointer owns it, and a
// failed start destroys it and clears the global frame pointer with it.
int CatalogApp::InitInstance() {
    if (!ABaseApp::InitInstance())
        return 0;
    if (!InitClient(kProgramCataloguing))
        return 0;
    // The program is not started for a file or a print job given on the command line.
    if (AsksForAFile(Arguments()))
        return 0;
    SetMainToolBarsMode(1);
    auto frame = std::make_unique<CatalogMainFrame>();
    frame->SetShowMaximizedAtStart(true);
    if (!frame->LoadFrame())
        return 0;
    SetMainFrame(std::move(frame));
    return 1;
}

bool CatalogApp::AsksForAFile(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument.empty())
            continue;
        // The first argument that begins with neither a slash nor a dash counts as a file. With
        // record.mrc the answer is true, as it is with /p or -PT, whose case does not matter; /x
        // alone or an empty argument gives false.
        if (argument[0] != '/' && argument[0] != '-')
            return true;
        std::string flag = argument.substr(1);
        // The cast to unsigned char is required: std::tolower is undefined for negative values,
        // which a plain char can have for bytes above 127.
        for (char& c : flag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (flag == "p" || flag == "pt")
            return true;
    }
    return false;
}

std::string CatalogApp::RegisterProgram() {
    RegisterCatalogProgram();
    return {};
}

}  // namespace vorla::catalog
