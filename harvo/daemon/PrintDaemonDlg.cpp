/*
 * Polls the print servers in rounds driven by a one-shot timer: a tick runs RunPollRound, which
 * refreshes the templates of the libraries, walks the library and target pairs, and arms the timer
 * again at its end. Messages are handled in the middle of a round, so inCycle_ and closeRequested_
 * decide whether a close happens now or afterwards, and the loops test closeRequested_ before
 * starting more work. failedServers_ carries transport failures from one pair to the next within a
 * round. Logging is optional, so the log pointer handed down may be null.
 */
#include "harvo/daemon/PrintDaemonDlg.h"

#include <ctime>
#include <fstream>

#include "PrintDaemonTemplates.h"
#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/LanguageList.h"
#include "core/ProgramKinds.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "core/TransportStatus.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "harvo/daemon/PrintDaemonFiles.h"
#include "harvo/daemon/PrintDaemonRequests.h"
#include "platform/win/Application.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintBrowser.h"
#include "print/manager/PrintDaemonSettings.h"
#include "requests/ShellServices.h"
#include "shell/ABaseApp.h"
#include "shell/PackageImporter.h"

namespace win = vorla::win;

namespace vorla::harvo {

namespace {

// A server that fails at the transport level is not asked again in the same cycle.
bool IsTransportFailure(long status) {
    // Other error codes concern a single request, so the server behind them stays in use for the
    // rest of the round.
    return status == kHostNotFound || status == kConnectFailed || status == kSendFailed ||
           status == kReceiveFailed || status == kSocketUnavailable;
}

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    char text[64] = {};
    std::tm local{};
    localtime_r(&now, &local);
    // The layout is that of ctime without its trailing newline; %e pads a one-digit day with a
    // space.
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
    return text;
}

}  // namespace

void RegisterPrintDaemonTemplates() {
    // The initialiser of a function-local static runs once, so later calls add no second source.
    // The dialog's constructor calls this in a comma expression, which puts the registration
    // before the base class receives kTemplate.
    static const bool done = [] {
        win::Templates().AddSource("print daemon", vorla::templates::PrintDaemonTemplates());
        return true;
    }();
    (void)done;
}

const win::MessageMap& PrintDaemonDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Timer, &PrintDaemonDlg::OnTimer)}};
    return map;
}

PrintDaemonDlg::PrintDaemonDlg(win::Window* parent)
    : ABaseDialog(parent, "PrintDaemon", (RegisterPrintDaemonTemplates(), kTemplate)) {
    AddListBox(kLibraryList, false, true);
    settings_ = std::make_unique<PrintDaemonSettings>(PrintDaemonSettings::Side::Daemon);
    ReadLogFlag();
}

PrintDaemonDlg::~PrintDaemonDlg() = default;

// Called from the constructor alone: the reload command renews settings_ but leaves logging_ as it
// was.
void PrintDaemonDlg::ReadLogFlag() {
    // Exactly one character: "Y" or "y" logs; another single character does not; a
    // longer value (such as "No") is not a flag: the next side, then the default applies.
    std::string flag;
    if (ReadCommonSetting("PrintDaemon", "LogFile", "Y", flag, 16, 1, 1) == 0)
        flag = "Y";
    logging_ = flag == "Y" || flag == "y";
}

bool PrintDaemonDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    FillLibraryList();
    // One millisecond starts the first round from the message loop soon after initialisation, not
    // inside it.
    SetTimer(kPollTimer, 1);
    return r;
}

AListBox* PrintDaemonDlg::List() {
    return dynamic_cast<AListBox*>(GetControl(kLibraryList, BDLG_ALISTBOX));
}

void PrintDaemonDlg::FillLibraryList() {
    AListBox* list = List();
    if (list == nullptr)
        return;
    list->ResetContent();
    const LanguageList* languages = GetLanguageList();
    // Without a language list, or with a direction other than 'R', the columns run left to right.
    // Header and lines must be built with the same direction and column set to match.
    const char direction = languages != nullptr && languages->GetCurrentDirection() == 'R' ? 'R' : 'L';
    TaggedStringList header;
    list->SetHeaderFormat(BuildColumnHeader(header, "HARVO_LIBS", direction));
    for (const std::string& code : settings_->Libraries()) {
        // Stays empty when there is no router, so the library is still listed by its code.
        std::string name;
        if (ServiceRouter* router = GetServiceRouter())
            router->FindLibraryName(code, name);
        TaggedStringList values;
        values.Add('L', code);
        values.Add('L', name);
        values.SetKey(code);
        list->AddLine(BuildColumnLine(values, "HARVO_LIBS", direction));
    }
}

int PrintDaemonDlg::OnDaemonCommand(int code, const std::string&) {
    if (code == kReload) {
        settings_->Reload();
        FillLibraryList();
        return 1;
    }
    if (code == kExit) {
        // The 1 returned below means the command was accepted; during a round the close itself
        // comes later.
        RequestClose();
        return 1;
    }
    return kClientChannelError;
}

void PrintDaemonDlg::RequestClose() {
    if (closed_)
        return;
    if (inCycle_) {
        // The cycle winds down: the waiting call ends with -22 and nothing more is asked.
        closeRequested_ = true;
        CancelServerWait();
        return;
    }
    // Set before the handler runs, so a further request, even one made from inside the handler,
    // returns at the top and the handler is not called twice.
    closed_ = true;
    KillTimer(kPollTimer);
    if (closeHandler_)
        closeHandler_();
}

win::LResult PrintDaemonDlg::OnTimer(win::WParam id, win::LParam) {
    if (id != kPollTimer)
        return Default();
    // Stopping the timer first makes it one-shot. A round handles waiting messages, so a repeating
    // timer could tick again inside it; the end of the round arms it anew.
    KillTimer(kPollTimer);
    if (!inCycle_)
        RunPollRound();
    return 0;
}

int PrintDaemonDlg::RefreshPrintTemplates(const std::string& library) {
    const std::string code = PrintDaemonSettings::RemoveBlanks(library);
    if (code.empty() || !IsPlainCode(code))
        return 0;
    auto& request = requests::C0180Request::Instance();
    requests::RequestResult out;
    request.Execute(out, code);
    if (out.status != 0)
        return 0;
    // The request object is shared, so the loop walks a local copy that stays the same if the
    // request is executed again during an import.
    const std::vector<requests::TemplatePackage> packages = request.Packages();
    for (const requests::TemplatePackage& package : packages) {
        if (closeRequested_)
            break;
        // A package code names a folder only when it is a plain code.
        if (!IsPlainCode(package.language))
            continue;
        std::string directory;
        if (!MakeProfileCommonPath(directory, {"files", code, "PrintTemplates", package.language, ""}))
            continue;
        PackageImporter importer(this);
        importer.Import(code, package.serverPath, package.versionStamp, directory, "html.pck");
    }
    // Also 1 when packages were skipped or a close request cut the loop short; the outcome of the
    // single imports does not count.
    return 1;
}

void PrintDaemonDlg::FetchTargetPrintFiles(const std::string& library, const std::string& target,
                                           std::ostream* log) {
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(library, server);
    // An empty server name is neither looked up nor recorded, because one entry for it would block
    // every library whose server could not be found.
    if (!server.empty() && failedServers_.count(server) != 0) {
        if (log != nullptr)
            ShowMessageEx(this, log, "HarvoServerSkipped", "s s", {library, target});
        return;
    }
    auto& list = C1205Request::Instance();
    requests::RequestResult out;
    list.ListPrintFiles(out, library, target);
    if (out.status != 0) {
        // If two libraries share a server and the first gets kConnectFailed, the second is skipped
        // for the rest of this round instead of waiting for the same failure.
        if (IsTransportFailure(out.status) && !server.empty())
            failedServers_.insert(server);
        if (log != nullptr)
            ShowMessageEx(this, log, "HarvoListFail", "s s d", {library, target, out.status});
        return;
    }
    if (log != nullptr)
        ShowMessageEx(this, log, "HarvoListSuccess", "s s", {library, target});
    const std::vector<std::string> remotePaths = list.RemotePaths();
    for (std::size_t i = 0; i < remotePaths.size(); ++i) {
        // This test catches a close requested during the previous file's calls, the one after the
        // pump a close that the pump itself delivered. A file already being transferred is still
        // confirmed and printed if its download succeeds.
        if (closeRequested_)
            return;
        PumpWaitingMessages(GetCurrentApp());
        if (closeRequested_)
            return;
        // The counter moves on even if the download then fails, so numbers may be missing between
        // the files on disk. The server's own file name is used for the confirmation, not for the
        // local path.
        const std::string localName = NextLocalPrintFileName();
        const std::string& remotePath = remotePaths[i];
        const std::string ownName = RemoteFileOwnName(remotePath);
        std::string localPath;
        if (!IsPlainCode(library) ||
            !MakeProfileCommonPath(localPath, {"files", library, "print", localName})) {
            if (log != nullptr)
                ShowMessageEx(this, log, "HarvoRemoteFileFail", "d", {static_cast<long>(kNotSent)});
            continue;
        }
        if (log != nullptr)
            ShowMessageEx(this, log, "HarvoRemoteFile", "d s s",
                          {static_cast<long>(i), localPath, remotePath});
        requests::RequestResult transfer;
        TransferFileQuietly(transfer, server, localPath, remotePath, true, false, kTransferDownload);
        if (transfer.status != 0) {
            if (log != nullptr)
                ShowMessageEx(this, log, "HarvoRemoteFileFail", "d", {transfer.status});
            // A transport failure ends this whole target, since the remaining files come from the
            // same server; any other failure skips just this file.
            if (IsTransportFailure(transfer.status) && !server.empty()) {
                failedServers_.insert(server);
                return;
            }
            continue;
        }
        requests::RequestResult confirm;
        C1204Request::Instance().ConfirmPrintFile(confirm, library, ownName);
        // A failed confirmation is logged and does not stop the printing below.
        if (confirm.status != 0 && log != nullptr)
            ShowMessageEx(this, log, "HarvoRemoteSaveFail", "d", {confirm.status});
        if (PrintManager* manager = GetPrintManager()) {
            // The target's parameters are loaded before the printout is processed; without a print
            // manager the file stays in the library's print folder.
            manager->LoadPrintoutParams(target);
            manager->ProcessPrintout(library, localName, 0);
        }
    }
}

int PrintDaemonDlg::RunPollRound() {
    // Must be set before anything that handles messages, or a close arriving then would end the
    // program under the running round.
    inCycle_ = true;
    // Gives each server a fresh chance: a failure counts for one round.
    failedServers_.clear();
    SetBusyMarker(true);
    RegisterPrintJobTemplates();
    auto browser = std::make_unique<PrintBrowser>();
    browser->CreateHidden();

    // The cycle walks its own copy: a reload during the cycle serves from the next one.
    const std::vector<std::string> libraries = settings_->Libraries();
    const std::vector<std::string> targets = settings_->Targets();
    for (const std::string& library : libraries) {
        if (closeRequested_)
            break;
        RefreshPrintTemplates(library);
    }
    // Seconds to milliseconds: a SleepTime of 30 gives 30000. It is read here, so a reload later
    // in the round changes the next wait, not this one.
    const unsigned wait = static_cast<unsigned>(settings_->SleepTime()) * 1000u;

    std::unique_ptr<std::ofstream> logFile;
    if (logging_) {
        const std::string logPath = DaemonFilePath("harvo.log");
        if (!logPath.empty()) {
            // Rotation comes before opening, so that the stream appends to the new file and not to
            // the renamed one.
            RotateLogFile(logPath);
            logFile = std::make_unique<std::ofstream>(logPath, std::ios::binary | std::ios::app);
            if (!*logFile)
                logFile.reset();
        }
    }
    PrintManager* manager = GetPrintManager();
    // The manager gets a plain pointer to a stream owned here, or null when logging is off or the
    // file did not open.
    if (manager != nullptr)
        manager->SetLogFile(logFile.get());
    if (logFile)
        ShowMessageEx(this, logFile.get(), "HarvoStartLoop", "d s",
                      {static_cast<long>(cycle_), LocalTimeText()});

    for (const std::string& library : libraries) {
        for (const std::string& target : targets) {
            // Leaves the inner loop only; the outer one runs on, but each further library stops
            // here at once.
            if (closeRequested_)
                break;
            FetchTargetPrintFiles(library, target, logFile.get());
        }
    }

    // The manager must let go of the stream before it is destroyed two lines below.
    if (manager != nullptr)
        manager->SetLogFile(nullptr);
    logFile.reset();
    ++cycle_;
    if (browser->IsWindow()) {
        browser->KillTimer(1);
        browser->Destroy();
    }
    browser.reset();
    SetBusyMarker(false);
    // Cleared before RequestClose is called, which would otherwise just defer the close again. On
    // that path the timer is not armed, so no further round starts.
    inCycle_ = false;
    if (closeRequested_) {
        RequestClose();
        return 0;
    }
    // Every cycle, even one where everything failed, waits SleepTime before the next.
    lastWait_ = wait;
    SetTimer(kPollTimer, wait);
    return 0;
}

}  // namespace vorla::harvo
