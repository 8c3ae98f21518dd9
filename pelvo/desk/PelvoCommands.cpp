/*
 * Decides which desk commands are enabled and runs them for the main frame. Commands registered by
 * id, utilities registered by kind and a set of dialog runners supply much of the work.
 * PelvoCommandMap sends an id to OnDeskCommand, which first asks OnUpdateDeskRule, the same rule
 * that sets the menu state, and then runs a registered command or the built-in case. Both methods
 * look for a registered command first, so it replaces a built-in one with the same id. The
 * handlers lean on the rule's tests, so the two switches have to be changed together.
 */
#include "pelvo/desk/PelvoCommands.h"

#include <array>
#include <filesystem>
#include <map>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/desk/FastPelvoDlg.h"
#include "pelvo/desk/OfflinePelvoDlg.h"
#include "pelvo/desk/ShortLoanDlg.h"
#include "pelvo/requests/LoanServices.h"
#include "picklists/LocationListDlg.h"
#include "picklists/UserFormDlg.h"
#include "picklists/UserListDlg.h"
#include "requests/ItemLookupServices.h"
#include "search/ItemProcessStatusDlg.h"
#include "search/TriggersList.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using namespace pelvocmd;

namespace {

// Kinds run from 0 to 4 and index the array directly. OnDeskCommand and OnUpdateDeskRule use the
// same numbers, from 0 for ChangeDueDates to 4 for ManualTransfer.
constexpr int kUtilityKinds = 5;

// A static inside the function is built on first use, so a registration made during program start
// finds it ready.
std::array<DeskUtility, kUtilityKinds>& Utilities() {
    static std::array<DeskUtility, kUtilityKinds> utilities;
    return utilities;
}

std::string Packed(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Map entries keep their address while others are added or erased, so a pointer from
// FindDeskCommand holds until its own id is erased.
std::map<int, DeskCommand>& Commands() {
    static std::map<int, DeskCommand> commands;
    return commands;
}

}  // namespace

// Consulted for registered commands alone; the built-in cases in OnDeskCommand call reshow
// themselves where they need it.
bool ReshowsAfterCommand(int commandId) {
    switch (commandId) {
    case DeleteHolds:
    case DeleteHoldBarcode:
    case PrintHoldWait:
    case PrintHoldLetter:
    case RefuseHoldBarcode:
    case RefusePhoto:
    case RefuseBooking:
    case ChangePhoto:
    case CreatePhoto:
    case PhotoLetter:
    case PhotoWait:
    case PhotoSlip:
    case ChangeItem:
    case RestoreItem: return true;
    default: return false;
    }
}

// A command without a run function removes the entry, which brings the built-in case for that id
// back into force. A second registration replaces the first.
void RegisterDeskCommand(int commandId, DeskCommand command) {
    if (command.run)
        Commands()[commandId] = std::move(command);
    else
        Commands().erase(commandId);
}

const DeskCommand* FindDeskCommand(int commandId) {
    auto it = Commands().find(commandId);
    return it != Commands().end() ? &it->second : nullptr;
}

// A kind out of range is dropped without notice. Registering an empty utility makes HasDeskUtility
// answer false again.
void RegisterDeskUtility(int kind, DeskUtility utility) {
    if (kind >= 0 && kind < kUtilityKinds)
        Utilities()[static_cast<std::size_t>(kind)] = std::move(utility);
}

bool HasDeskUtility(int kind) {
    return kind >= 0 && kind < kUtilityKinds && static_cast<bool>(Utilities()[static_cast<std::size_t>(kind)]);
}

// The result tells the cases apart: 0 for an unknown kind, 2 for a known kind with nothing
// registered, otherwise the utility's own result. OnDeskCommand ignores it.
int RunDeskUtility(win::Window* parent, int kind) {
    // A kind the desk does not know runs nothing.
    if (kind < 0 || kind >= kUtilityKinds)
        return 0;
    if (!HasDeskUtility(kind))
        return 2;
    return Utilities()[static_cast<std::size_t>(kind)](parent);
}

// One shared set, handed out by reference so that InstallDeskPickLists can fill it.
// OnUpdateDeskRule tests a runner for being set before OnDeskCommand calls it.
DeskDialogs& GetDeskDialogs() {
    static DeskDialogs dialogs;
    return dialogs;
}

void InstallDeskPickLists() {
    // The shared pick lists' runners are every client's (clientstart/ClientStart.h).
    GetDeskDialogs().offline = RunOfflinePelvoDlg;
    GetDeskDialogs().fast = RunFastPelvoDlg;
    GetDeskDialogs().shortLoan = RunShortLoanDlg;
    GetDeskDialogs().remotePatrons = [](win::Window* frame, const std::string& library, std::string& patronId) {
        // The list hands back four texts, but the caller gets the patron id alone; the other three
        // are dropped.
        std::string barcode, name, fourth;
        return RunRemoteUserListDlg(frame, library, 1, 0, 1, 1, &patronId, &barcode, &name, &fourth, 0);
    };
    DeskRunners& runners = GetDeskRunners();
    // Without a frame or context the runner returns 2 and leaves chosenId as it was. The item and
    // registration runners use the same result.
    runners.patronList = [](std::string& chosenId) {
        PelvoMainFrame* frame = GetPelvoMainFrame();
        CirculationContext* context = GetCirculationContext();
        if (frame == nullptr || context == nullptr)
            return 2;
        // The list starts at the current patron.
        const std::string startId = context->patronId;
        // These are copies, so the list keeps its starting values even if the context changes
        // while it is open.
        const std::string startText = context->patronText1;
        const std::string startName = context->patronName;
        std::string barcode, name, fourth;
        return RunUserListDlg(frame, context->libraryCode, 1, 0, 1, 1, &chosenId, &barcode, &name, &fourth, &startId,
                              &startText, &startName, 1);
    };
    runners.itemList = [](std::string& chosenBarcode) {
        PelvoMainFrame* frame = GetPelvoMainFrame();
        CirculationContext* context = GetCirculationContext();
        if (frame == nullptr || context == nullptr)
            return 2;
        std::string location;
        return RunLocationListDlg(frame, context->libraryCode, '1', "", "", &location, &chosenBarcode);
    };
    // The fast registration dialog comes with the patron records; until a library puts
    // it in place, asking for it runs nothing.
    runners.registerPatron = [](bool fast, std::string& newId) {
        PelvoMainFrame* frame = GetPelvoMainFrame();
        CirculationContext* context = GetCirculationContext();
        if (fast || frame == nullptr || context == nullptr)
            return 2;
        std::string barcode, name;
        return RunUserFormDlg(frame, 0, context->libraryCode, "", &newId, &barcode, &name);
    };
}

const win::MessageMap& PelvoCommandMap() {
    using F = PelvoMainFrame;
    // Command and update ranges come in pairs, so an id that can be run also has a rule. An id
    // inside a range but without a case or registration falls to the default and stays disabled.
    // The remote libraries have their own handler but share the rule.
    static const win::MessageMap map{
        &AMDIMainFrame::ClassMessageMap(),
        {
            win::MapCommandRange(ChangeDueDates, PaneFullScreen, &F::OnDeskCommand),
            win::MapUpdateRange(ChangeDueDates, PaneFullScreen, &F::OnUpdateDeskRule),
            win::MapCommandRange(UserPayTotal, UserPayList, &F::OnDeskCommand),
            win::MapUpdateRange(UserPayTotal, UserPayList, &F::OnUpdateDeskRule),
            win::MapCommandRange(Triggers, Triggers, &F::OnDeskCommand),
            win::MapUpdateRange(Triggers, Triggers, &F::OnUpdateDeskRule),
            win::MapCommandRange(SwitchSearch, SwitchSearch, &F::OnDeskCommand),
            win::MapUpdateRange(SwitchSearch, SwitchSearch, &F::OnUpdateDeskRule),
            win::MapCommandRange(FirstRemoteLibrary, LastRemoteLibrary, &F::OnRemoteRegistrationCommand),
            win::MapUpdateRange(FirstRemoteLibrary, LastRemoteLibrary, &F::OnUpdateDeskRule),
        }};
    return map;
}

// --- Handlers ----------------------------------------------------------------------------------

void PelvoMainFrame::OnDeskCommand(int id) {
    // Menu items and keys reach the handler only through their update rule.
    win::CommandState state;
    // The cases below depend on this check. ProcessStatus, for example, uses context_ without a
    // null test because its rule requires a connected context, and ShortLoan calls its runner
    // untested because the rule has found it set.
    state.id = id;
    OnUpdateDeskRule(state);
    if (!state.enabled)
        return;
    // The active tab control is looked up when this is called, after the dialog has closed, and
    // not when the command starts.
    auto reshow = [this] {
        if (PelvoMainTabCtrl* tabs = GetActiveNavigateTree())
            tabs->ReselectTreeItem();
    };
    auto focusUserBar = [this] {
        if (userBar_ && userBar_->Edit() != nullptr)
            userBar_->Edit()->SetFocus();
    };
    // The return at the end of this block keeps the built-in case from running as well.
    if (const DeskCommand* command = FindDeskCommand(id)) {
        command->run(this);
        // The hold, photocopy, refusal and item utilities change what the current page
        // lists: it is shown again once they are done.
        if (ReshowsAfterCommand(id))
            reshow();
        return;
    }
    switch (id) {
    case ChangeDueDates: RunDeskUtility(this, 0); break;
    case LoanRenew: RunDeskUtility(this, 1); reshow(); break;
    case CreateHold: RunDeskUtility(this, 2); reshow(); break;
    case CreateBooking: RunDeskUtility(this, 3); reshow(); break;
    case ManualTransfer: RunDeskUtility(this, 4); reshow(); break;
    case ShortLoan: GetDeskDialogs().shortLoan(this); reshow(); break;
    case OfflinePelvo: GetDeskDialogs().offline(this); reshow(); break;
    case FastPelvo: GetDeskDialogs().fast(this); reshow(); break;
    case InHouse: InHouseDischarge(); break;
    case ProcessStatus:
        ShowItemProcessStatusDlg(this, context_->libraryCode);
        reshow();
        break;
    case Triggers: RunTriggersListDlg(this, context_->libraryCode); break;
    case DelCourseDefaults: DeleteCourseDefaults(); break;
    case NewUser: RegisterNewPatron(); break;
    case DuplicateUser: {
        std::string newId, barcode, name;
        if (RunUserFormDlg(this, 2, context_->libraryCode, context_->patronId, &newId, &barcode, &name) == 1) {
            // The user tab is shown first, then the new id is put in the bar and OnPatronEntered
            // takes it up as if it had been typed. A form result other than 1 just returns the
            // focus to the bar.
            ShowMainTab(kUserTab, 10);
            userBar_->SetFieldText(newId.c_str(), nullptr);
            OnPatronEntered();
        } else {
            focusUserBar();
        }
        break;
    }
    case DeleteUser: {
        std::string outId, barcode, name;
        if (RunUserFormDlg(this, 3, context_->libraryCode, context_->patronId, &outId, &barcode, &name) == 1) {
            // The deleted patron is still the current one here. Clearing it before the tab and
            // tree are refreshed keeps them from working with a record that is gone.
            context_->ClearPatron();
            if (PelvoMainTabCtrl* tabs = GetActiveNavigateTree())
                tabs->OnTabShown();
            reshow();
        } else {
            focusUserBar();
        }
        break;
    }
    case pelvocmd::EndSession: EndSession(); break;
    case SwitchLoan: ShowMainTab(kLoanTab, 0); break;
    case SwitchReturn: ShowMainTab(kReturnTab, 0); break;
    case SwitchUser: ShowMainTab(kUserTab, -1); break;
    case SwitchItem: ShowMainTab(kItemTab, -1); break;
    case SwitchAdmin: ShowMainTab(kAdminTab, -1); break;
    case SwitchSearch: ShowMainTab(kSearchTab, -1); break;
    case UserPayList: ShowMainTab(kUserTab, 1); break;
    case UserPayTotal: PayTotal(); break;
    default: break;
    }
}

void PelvoMainFrame::OnUpdateDeskRule(win::CommandState& state) {
    const bool connected = context_ && context_->connected && context_->HasLibrary();
    const bool library = context_ && context_->HasLibrary();
    const bool patron = context_ && context_->HasCurrentPatron();
    PelvoMainTabCtrl* tabs = GetActiveNavigateTree();
    const int tab = CurrentTab();
    DeskTree* tree = Tree(tab);
    // The search tab counts as current without a tree; another tab needs a tree whose window
    // exists.
    const bool treeCurrent = tabs != nullptr && tab >= 0 && (tab == kSearchTab || (tree != nullptr && tree->IsWindow()));
    const DeskDialogs& dialogs = GetDeskDialogs();
    if (const DeskCommand* command = FindDeskCommand(state.id)) {
        // A registered command's own rule decides alone, even without a connection. One without a
        // rule needs the connection.
        state.Enable(command->rule ? command->rule() : connected);
        return;
    }
    bool enable = false;
    switch (state.id) {
    case ChangeDueDates: enable = connected && HasDeskUtility(0); break;
    case LoanRenew: enable = connected && HasDeskUtility(1); break;
    case CreateHold: enable = connected && HasDeskUtility(2); break;
    case CreateBooking: enable = connected && HasDeskUtility(3); break;
    case ManualTransfer: enable = connected && HasDeskUtility(4); break;
    case ShortLoan: enable = connected && static_cast<bool>(dialogs.shortLoan); break;
    // No connection is asked for, since this dialog records transactions while the server cannot
    // be reached.
    case OfflinePelvo: enable = static_cast<bool>(dialogs.offline); break;
    case FastPelvo: enable = connected && static_cast<bool>(dialogs.fast); break;
    case InHouse: enable = connected; break;
    case ProcessStatus: enable = connected; break;
    case Triggers: enable = connected; break;
    case DelCourseDefaults: enable = HasCourseDefaults(); break;
    case NewUser: enable = connected && static_cast<bool>(GetDeskRunners().registerPatron); break;
    case DuplicateUser:
    case DeleteUser:
        enable = connected && tab == kUserTab && userTree_ && userTree_->IsWindow() && patron;
        break;
    case pelvocmd::EndSession: enable = library; break;
    case SwitchLoan:
    case SwitchReturn:
    case SwitchUser:
    case SwitchAdmin:
    case SwitchSearch: enable = true; break;
    case SwitchItem:
        enable = treeCurrent && !(tab == kLoanTab && loanTree_ && loanTree_->GetSelectedId() == 3);
        break;
    case UserPayList:
        enable = treeCurrent && tab == kLoanTab && patron && loanTree_ && loanTree_->GetSelectedId() == 1;
        break;
    // The return tab goes by the patron of the last return, not the current patron. On tabs other
    // than these three the command stays off.
    case UserPayTotal:
        if (tab == kLoanTab || tab == kUserTab)
            enable = patron;
        else if (tab == kReturnTab)
            enable = settings_ && !settings_->lastReturnPatronId.empty();
        break;
    default:
        if (state.id >= FirstRemoteLibrary && state.id <= LastRemoteLibrary) {
            // The id's distance from the first one is the index of the entry: FirstRemoteLibrary
            // gives 0, and FirstRemoteLibrary + 2 gives 2 and needs at least three entries.
            const std::size_t entry = static_cast<std::size_t>(state.id - FirstRemoteLibrary);
            // The second entry's item is always greyed.
            enable = connected && entry < remoteEntries_.size() && state.id != FirstRemoteLibrary + 1 &&
                     !GetOverrideFlag() && static_cast<bool>(dialogs.remotePatrons);
        }
        // The item, patron-record, profile, hold, photocopy, booking, refusal, report and
        // trigger dialogs are not part of this desk: their commands stay disabled.
        break;
    }
    state.Enable(enable);
}

void PelvoMainFrame::InHouseDischarge() {
    // The copy keeps the whole run of prompts on one library.
    const std::string library = context_->libraryCode;
    for (;;) {
        std::string barcode;
        const int answer = RunReturnPromptDialog(this, "InHouseDischarge", barcode, 30, "AutoInputInHouseItemBarcode",
                                                 library.c_str(), 2);
        // A prompt that cannot be shown ends the loop as Cancel does.
        if (answer == win::cmd::Cancel || answer < 0)
            break;
        // An answer that is neither Ok, Cancel nor negative asks again without sending a request.
        if (answer != win::cmd::Ok)
            continue;
        if (PackSpaces())
            barcode = Packed(barcode);
        requests::RequestResult result;
        requests::ProcessStatusAnswer status;
        BeginServerWait();
        requests::C0184Request::Instance().Execute(result, library, 0, 0, barcode, status);
        EndServerWait();
        std::string notify;
        // Read again for each item, so a changed setting takes effect during the loop. The test is
        // for a capital 'Y' in first place; "y" gives no message.
        ReadProgramSetting("General", "NotifyProcessStatus", "N", notify, 8, 1, 0);
        if (result.status == 0 && status.removed == "Y" && !notify.empty() && notify[0] == 'Y')
            ShowMessage(this, "ProcessStatusRemoved", "s s", {status.processStatus, status.text});
        // The lookup turns the barcode into the document number and item sequence that the C0459
        // request needs, so that request is skipped when the lookup fails. Both write to the same
        // result, and one error message below serves for either.
        auto& lookup = requests::C0105Request::Instance();
        BeginServerWait();
        lookup.Execute(result, library, barcode);
        if (result.status == 0)
            C0459Request::Instance().Execute(result, library, lookup.documentNumber, lookup.itemSequence);
        EndServerWait();
        if (result.status != 0)
            ShowRequestError(this, result, true);
    }
    if (PelvoMainTabCtrl* tabs = GetActiveNavigateTree())
        tabs->ReselectTreeItem();
}

void PelvoMainFrame::EndSession() {
    PelvoMainTabCtrl* tabs = GetActiveNavigateTree();
    const int tab = CurrentTab();
    if (tabs == nullptr || tab < 0)
        return;
    DeskTree* tree = Tree(tab);
    if (tree == nullptr || !tree->IsWindow())
        return;
    // The state behind the current tab is cleared first; OnTabShown and ReselectTreeItem then run
    // after the switch, so they show the emptied state and not the old session.
    switch (tab) {
    case kLoanTab:
        loanPages_->CancelPatron();
        SetOverviewRecord(*tabs, nullptr, 0, 1, kLoanTab);
        break;
    case kReturnTab:
        returnPages_->EndSession();
        SetOverviewRecord(*tabs, nullptr, 0, 1, kReturnTab);
        break;
    case kUserTab: context_->ClearPatron(); break;
    case kItemTab:
        context_->ClearItem();
        SetOverviewRecord(*tabs, nullptr, 0, 1, kItemTab);
        break;
    default: break;
    }
    tabs->OnTabShown();
    tabs->ReselectTreeItem();
}

void PelvoMainFrame::PayTotal() {
    const int tab = CurrentTab();
    DeskTree* tree = Tree(tab);
    // Payment also depends on the tree: unless the entry with id 1 is selected, nothing happens.
    if (tree == nullptr || !tree->IsWindow() || tree->GetSelectedId() != 1)
        return;
    if (tab == kLoanTab)
        loanPages_->PayTotal();
    else if (tab == kReturnTab)
        returnPages_->PayBalance();
    else if (tab == kUserTab)
        userPages_->PayTotal();
}

// An empty path means that none could be made; both callers test for it before touching the disk.
std::string PelvoMainFrame::CourseDefaultsPath(bool courseDocuments) {
    std::string path;
    if (!MakeProfileProgramPath(path, {"tab", courseDocuments ? "crsdocdef.dmp" : "coursedef.dmp"}))
        return {};
    return path;
}

bool PelvoMainFrame::HasCourseDefaults() {
    std::error_code ec;
    for (bool documents : {false, true}) {
        const std::string path = CourseDefaultsPath(documents);
        // The error_code form does not throw, and a path that cannot be examined counts as not
        // existing.
        if (!path.empty() && std::filesystem::exists(path, ec))
            return true;
    }
    return false;
}

void PelvoMainFrame::DeleteCourseDefaults() {
    // The course form's defaults and the course documents' defaults go together.
    for (bool documents : {false, true}) {
        const std::string path = CourseDefaultsPath(documents);
        std::error_code ec;
        if (path.empty() || !std::filesystem::exists(path, ec))
            continue;
        // remove also returns false when the file vanished after the test above, so the message
        // appears then too. A failure on the first file does not stop the loop from trying the
        // second.
        if (!std::filesystem::remove(path, ec) || ec)
            ShowMessage(this, "DeleteDefCanNotDelFile", "s", {path});
    }
}

}  // namespace vorla::pelvo
