#include "print/jobs/PrintJobRunner.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "platform/fs/Files.h"
#include "platform/profile/IniFile.h"
#include "platform/process/ProgramStart.h"
#include "platform/process/ProgramWatch.h"
#include "platform/win/Application.h"
#include "platform/win/HtmlPrinting.h"
#include "platform/win/Window.h"
#include "print/PrintManager.h"
#include "print/jobs/ABrowserDlg.h"
#include "print/jobs/HeaderConfigDlg.h"
#include "print/jobs/PrintBrowser.h"
#include "print/mail/PrintoutMailer.h"
#include "print/jobs/PrintHistoryDlg.h"
#include "print/xslcreator/XslCreator.h"

namespace fs = std::filesystem;
namespace proc = vorla::platform::process;

namespace {

constexpr const char* kDefaultPrinterFolder = "DefaultPrinter";
// The worker renames a printer folder into this one before printing it, so that
// jobs queued meanwhile land in a fresh folder and nothing is printed twice.
constexpr const char* kWorkFolder = ".printing";

// Beside each working folder: "<folder>.job" holds its printer from the claim on;
// "<folder>.sent" appears before the printing program starts and then holds its
// process id. They let the next start tell a job that was never printed from one
// that the program has (or is still printing).
constexpr const char* kJobSuffix = ".job";
constexpr const char* kSentSuffix = ".sent";

// Working names are unique within the process, whichever runner claims.
std::atomic<unsigned long> g_workSequence{0};

bool ProcessAlive(long pid) {
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The owner's process id of a working folder "<pid>-<n>-<printer folder>"; 0 when
// the name is not one.
long WorkingOwner(const std::string& name, std::string& printerFolder) {
    std::size_t first = name.find('-');
    if (first == 0 || first == std::string::npos)
        return 0;
    std::size_t second = name.find('-', first + 1);
    if (second == std::string::npos || second == first + 1 || second + 1 >= name.size())
        return 0;
    for (std::size_t i = 0; i < second; ++i)
        if (i != first && (name[i] < '0' || name[i] > '9'))
            return 0;
    printerFolder = name.substr(second + 1);
    return std::strtol(name.substr(0, first).c_str(), nullptr, 10);
}

void RemoveWorking(const std::string& working) {
    std::error_code ec;
    // Files first, then the folder; sub-folders are not this worker's.
    for (const auto& entry : fs::directory_iterator(working, ec)) {
        if (!entry.is_directory(ec) || entry.is_symlink(ec))
            fs::remove(entry.path(), ec);
    }
    fs::remove(working, ec);
    fs::remove(working + kJobSuffix, ec);
    fs::remove(working + kSentSuffix, ec);
}

// Runners alive on the window thread; tasks posted by a worker check it first.
std::atomic<unsigned long> g_nextRunnerId{1};
std::mutex g_aliveMutex;
std::vector<unsigned long>& AliveRunners() {
    static std::vector<unsigned long> ids;
    return ids;
}

bool IsPlainFile(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// Sets one key of an ini file when it differs. The printing program reads the file
// while it runs: a value that is already there is never written again, so a queue
// started meanwhile cannot catch the file half rewritten.
bool SetIniKey(const std::string& path, const std::string& section, const std::string& key,
               const std::string& value) {
    if (vorla::platform::ReadProfileString(path, section, key, "", 260) == value)
        return true;
    return vorla::platform::WriteProfileString(path, section, key, value);
}

// Moves a file: a rename when it can, otherwise copy and delete. False leaves the source.
bool MoveFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec)
        return true;
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec))
        return false;
    fs::remove(from, ec);
    return true;
}

}  // namespace

PrintJobRunner::PrintJobRunner(vorla::win::Window* owner, PrintManager* manager)
    : owner_(owner), manager_(manager) {
    vorla::win::EnsureApplication();
    id_ = g_nextRunnerId++;
    std::lock_guard lock(g_aliveMutex);
    AliveRunners().push_back(id_);
}

PrintJobRunner::~PrintJobRunner() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
    std::lock_guard lock(g_aliveMutex);
    std::erase(AliveRunners(), id_);
}

void PrintJobRunner::SetProgram(std::string program, std::string settingsFile) {
    program_ = std::move(program);
    settingsFile_ = std::move(settingsFile);
}

void PrintJobRunner::Post(std::function<void()> task) {
    unsigned long id = id_;
    vorla::win::PostToWindowThread([id, task = std::move(task)] {
        {
            std::lock_guard lock(g_aliveMutex);
            if (std::find(AliveRunners().begin(), AliveRunners().end(), id) == AliveRunners().end())
                return;
        }
        task();
    });
}

void PrintJobRunner::Log(std::string_view key, std::string_view signature, const vorla::MessageArgs& args) {
    if (manager_ != nullptr && manager_->GetLogFile() != nullptr)
        vorla::ShowMessageEx(nullptr, manager_->GetLogFile(), key, signature, args);
}

std::string PrintJobRunner::PrinterNameOnly(const std::string& printer) {
    return printer.substr(0, printer.find(','));
}

std::string PrintJobRunner::PrinterFolderName(const std::string& printer) {
    if (printer.empty())
        return {};
    auto slash = printer.rfind('\\');
    std::string name = slash == std::string::npos ? printer : printer.substr(slash + 1);
    for (char& c : name) {
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '_';
    }
    if (name.empty() || name == "." || name == "..")
        return "Printer";
    if (name.front() == '.')
        name.insert(0, "_");
    return name;
}

std::string PrintJobRunner::ErrorsPath(const std::string& historyPath) {
    for (const char* marker : {"/print/history/", "\\print\\history\\"}) {
        auto at = historyPath.rfind(marker);
        if (at != std::string::npos) {
            std::string out = historyPath;
            out.replace(at + 7, 7, "errors");
            return out;
        }
    }
    return {};
}

void PrintJobRunner::CopyToErrors(const std::string& path) {
    if (path.empty())
        return;
    std::string target = ErrorsPath(path);
    if (!target.empty()) {
        CreateDirectoryChain(fs::path(target).parent_path().string());
        std::error_code ec;
        fs::copy_file(path, target, fs::copy_options::overwrite_existing, ec);
    }
    if (manager_ != nullptr)
        manager_->mailFailed = true;
}

int PrintJobRunner::PrintByMethod(const std::string& htmlPath, const std::string& plainPath,
                                  const std::string& mailHtmlPath, const PrintJobDescriptor& job) {
    if (!IsPlainFile(htmlPath)) {
        CopyToErrors(job.filePath);
        return 0;
    }
    std::string mailHtml = mailHtmlPath.empty() ? htmlPath : mailHtmlPath;
    auto mail = [&]() { return services_.mail ? services_.mail(mailHtml, plainPath, job) : 0; };
    bool newType = manager_ == nullptr || manager_->NewPrintType();
    switch (job.printMethod) {
        case PRINT_METHOD_MAIL:
            Log("PrintUtilMessage", "s", {"Method: File send by mail"});
            if (job.emailAddress.empty() || mail() == 0) {
                CopyToErrors(job.filePath);
                return 0;
            }
            Log("PrintUtilMessage", "s", {"Method: Successfuly send mail"});
            return 1;
        case PRINT_METHOD_BOTH:
            Log("PrintUtilMessage", "s", {"Method: print method both mode"});
            if (job.emailAddress.empty() || mail() == 0)
                CopyToErrors(job.filePath);
            Log("PrintUtilMessage", "s", {"Method: Successfuly send both "});
            break;
        case PRINT_METHOD_PREVIEW:
            Log("PrintUtilMessage", "s", {"Method: print preview mode"});
            if (newType)
                return PrintWithHtmlPrint(htmlPath, job) == 0 ? 0 : 1;
            if (services_.previewDialog) {
                int result = services_.previewDialog(htmlPath);
                std::error_code ec;
                fs::remove(htmlPath, ec);
                if (result == 8 && manager_ != nullptr)
                    manager_->cancel = true;
            }
            return 1;
        case PRINT_METHOD_SAVEAS:
            Log("PrintUtilMessage", "s", {"Method: Save as mode"});
            if (services_.browserPrint)
                services_.browserPrint(htmlPath, job.printSetup, PRINT_METHOD_SAVEAS, job.printer);
            Log("PrintUtilMessage", "s", {"Method: Successfuly Saved"});
            return 1;
        default:
            break;
    }
    if (newType) {
        Log("PrintUtilMessage", "s", {"Method: new print type"});
        if (PrintWithHtmlPrint(htmlPath, job) == 0)
            return 0;
        Log("PrintUtilMessage", "s", {"Method: Successfuly new print"});
        return 1;
    }
    Log("PrintUtilMessage", "s", {"Method: old print type"});
    if (services_.browserPrint)
        services_.browserPrint(htmlPath, job.printSetup, job.printMethod, job.printer);
    return 1;
}

void PrintJobRunner::ShowInBrowserDialog(vorla::win::Window* owner, const std::string& path) {
    if (services_.showDialog)
        services_.showDialog(owner, path);
}

int PrintJobRunner::PrintWithHtmlPrint(const std::string& file, const PrintJobDescriptor& job) {
    return job.printMethod == PRINT_METHOD_PREVIEW ? PreviewWithHtmlPrint(file, job)
                                                   : QueuePrintJob(file, job);
}

std::string PrintJobRunner::ProgramPath() const {
    if (!program_.empty())
        return program_;
    std::string path;
    MakeCommonPath(path, {"bin", "htmlprint"});
    return path;
}

std::string PrintJobRunner::SettingsPath() const {
    if (!settingsFile_.empty())
        return settingsFile_;
    std::string path;
    MakeProfileCommonPath(path, {"bin", "htmlprint.ini"});
    return path;
}

int PrintJobRunner::RunningPreviews() {
    int exitCode = 0;
    std::erase_if(previews_, [&](proc::WatchedProgram& p) { return proc::ProgramEnded(p, exitCode); });
    return static_cast<int>(previews_.size());
}

int PrintJobRunner::PreviewWithHtmlPrint(const std::string& file, const PrintJobDescriptor&) {
    auto program =
        proc::StartWatchedProgram(ProgramPath(), {file, "/Pre"}, {"VORLA_HTMLPRINT_INI=" + SettingsPath()});
    if (program.startResult < proc::kStarted) {
        vorla::ShowMessage(nullptr, "IDE_FAILED_PRINTING", "s", {file});
        return 0;
    }
    int sections = manager_ != nullptr ? manager_->sectionCount : 1;
    if (sections > 3) {
        // One preview at a time: the window thread keeps painting and its timers run,
        // but the frame takes no input until the preview is closed.
        vorla::win::Window* frame = manager_ != nullptr ? manager_->GetParentWindow() : nullptr;
        if (frame != nullptr)
            frame->Enable(false);
        int exitCode = 0;
        proc::WaitForProgram(
            program,
            [] {
                vorla::win::PumpWaitingMessages();
                return true;
            },
            exitCode);
        if (frame != nullptr)
            frame->Enable(true);
    } else {
        previews_.push_back(program);
    }
    if (manager_ != nullptr) {
        PrintManager& m = *manager_;
        if (m.sectionCount > m.nextPreviewConfirm && m.currentSection == m.nextPreviewConfirm - 1) {
            int remaining = m.sectionCount - m.currentSection - 1;
            if (vorla::ShowMessage(owner_, "ConfirmContinuePreview", "d", {remaining}) != 1)
                m.cancel = true;
            m.nextPreviewConfirm = m.currentSection + m.PreviewLimit();
        }
    }
    return 1;
}

int PrintJobRunner::QueuePrintJob(const std::string& file, const PrintJobDescriptor& job) {
    std::string folderName = PrinterFolderName(job.printer);
    if (folderName.empty())
        folderName = kDefaultPrinterFolder;
    // Named after the printout it came from, as the print history lists it, so that what
    // the printing program makes of it (a PDF file) carries that name too.
    std::string stem = job.filePath.empty() ? fs::path(file).stem().string() : fs::path(job.filePath).stem().string();
    if (stem.empty() || stem.front() == '.')
        stem = fs::path(file).stem().string();
    const std::string extension = fs::path(file).extension().string();
    std::string name = stem + extension;
    // The worker may take the folder away between two steps; the job then goes into a
    // fresh folder of the same name.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string folder;
        if (job.batchNumber.empty())
            MakeProfileProgramPath(folder, {"PrintJobs", folderName, ""});
        else
            MakeProfileProgramPath(folder, {"PrintJobs", job.batchNumber, folderName, ""});
        if (folder.empty())
            return 0;
        folder = WithSlash(folder);
        // Written when the folder does not name this printer yet: rewriting the same
        // file for every section made the file system flush it each time.
        if (!job.printer.empty() && vorla::platform::ReadFile(folder + "Printer.txt") != job.printer &&
            !vorla::platform::WriteFile(folder + "Printer.txt", job.printer)) {
            if (vorla::platform::DirectoryExists(folder))
                return 0;
            continue;
        }
        // (A printout printed again while its first job still waits keeps both.)
        for (int n = 2; vorla::platform::FileExists(folder + name) && n < 1000; ++n)
            name = stem + "-" + std::to_string(n) + extension;
        Log("PrintPrepare", "s s", {file, folder + name});
        if (MoveFile(file, folder + name))
            return 1;
        if (vorla::platform::DirectoryExists(folder))
            return 0;
    }
    return 0;
}

void PrintJobRunner::StartThread(const std::string&, bool printSetup, const std::string& batchNumber) {
    Request r;
    r.setup = printSetup;
    std::string root;
    MakeProfileProgramPath(root, {"PrintJobs", ""});
    if (root.empty())
        return;
    root = WithSlash(root);
    r.scanFolder = batchNumber.empty() ? root : WithSlash(root + batchNumber);
    r.batchFolder = batchNumber.empty() ? std::string() : root + batchNumber;
    r.workFolder = root + kWorkFolder;
    r.program = ProgramPath();
    r.settingsFile = SettingsPath();
    // The program is told to take a queue whose name contains the printer's.
    if (!r.settingsFile.empty()) {
        CreateDirectoryChain(fs::path(r.settingsFile).parent_path().string());
        SetIniKey(r.settingsFile, "Options", "PartialNameMatching", "1");
    }
    {
        std::lock_guard lock(mutex_);
        if (stop_)
            return;
        queue_.push_back(std::move(r));
        if (!worker_.joinable())
            worker_ = std::thread([this] { Worker(); });
    }
    wake_.notify_all();
}

bool PrintJobRunner::Idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && !busy_;
}

void PrintJobRunner::Worker() {
    for (;;) {
        Request r;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_)
                return;
            r = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
        }
        RunRequest(r);
        std::lock_guard lock(mutex_);
        busy_ = false;
    }
}

bool PrintJobRunner::Stopping() const {
    std::lock_guard lock(mutex_);
    return stop_;
}

std::string PrintJobRunner::NextWorkingName(const Request& r, const std::string& name) {
    unsigned long n = ++g_workSequence;
    return r.workFolder + "/" + std::to_string(::getpid()) + "-" + std::to_string(n) + "-" + name;
}

void PrintJobRunner::TakeUpLeftovers(const Request& r, std::vector<Claimed>& out) {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(r.workFolder, ec)) {
        if (!entry.is_symlink(ec) && entry.is_directory(ec))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        std::string folderName;
        long owner = WorkingOwner(name, folderName);
        // Folders of this process, or of a client still running, are in hand.
        if (owner == 0 || owner == static_cast<long>(::getpid()) || ProcessAlive(owner))
            continue;
        std::string old = r.workFolder + "/" + name;
        if (vorla::platform::FileExists(old + kSentSuffix)) {
            // The printing program had it: printed once already, unless it still reads it.
            auto lines = vorla::platform::ReadTextLines(old + kSentSuffix);
            long program = lines && !lines->empty() ? std::strtol(lines->front().c_str(), nullptr, 10) : 0;
            if (!ProcessAlive(program))
                RemoveWorking(old);
            continue;
        }
        std::string working = NextWorkingName(r, folderName);
        // The rename is the claim: another client starting now cannot take it too.
        fs::rename(old, working, ec);
        if (ec)
            continue;
        std::string printer;
        if (auto lines = vorla::platform::ReadTextLines(old + kJobSuffix)) {
            printer = lines->empty() ? std::string() : lines->front();
        } else if (folderName != kDefaultPrinterFolder) {
            // Claimed before the printer was noted: Printer.txt is still inside.
            auto inside = vorla::platform::ReadTextLines(working + "/Printer.txt");
            printer = inside && !inside->empty() ? inside->front().substr(0, 259) : folderName;
        }
        fs::remove(old + kJobSuffix, ec);
        if (!vorla::platform::WriteFile(working + kJobSuffix, printer))
            continue;
        fs::remove(working + "/Printer.txt", ec);
        out.push_back({working, r.workFolder + "/" + name, printer});
    }
}

void PrintJobRunner::RunRequest(const Request& r) {
    std::error_code ec;
    fs::create_directories(r.workFolder, ec);
    std::vector<Claimed> claimed;
    TakeUpLeftovers(r, claimed);
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(r.scanFolder, ec)) {
        std::string name = entry.path().filename().string();
        // Links are never followed: a job folder is one this client made.
        if (name.empty() || name.front() == '.' || entry.is_symlink(ec) || !entry.is_directory(ec))
            continue;
        folders.push_back(name);
    }
    std::size_t next = 0;
    for (;;) {
        if (Stopping())
            return;
        Claimed c;
        if (next < claimed.size()) {
            c = claimed[next++];
        } else if (!folders.empty()) {
            std::string name = folders.front();
            folders.erase(folders.begin());
            c.working = NextWorkingName(r, name);
            fs::rename(r.scanFolder + name, c.working, ec);
            if (ec)
                continue;  // gone meanwhile
            if (name != kDefaultPrinterFolder) {
                auto lines = vorla::platform::ReadTextLines(c.working + "/Printer.txt");
                c.printer = lines && !lines->empty() ? lines->front().substr(0, 259) : name;
            }
            // The printer is noted beside the folder before it leaves the folder.
            if (!vorla::platform::WriteFile(c.working + kJobSuffix, c.printer))
                continue;
            fs::remove(c.working + "/Printer.txt", ec);
            c.shownFolder = r.scanFolder + name;
        } else {
            break;
        }
        Post([this, shownFolder = c.shownFolder] { Log("PrintThreadRunStart", "s", {shownFolder}); });
        if (PrintFolder(r, c.working, c.shownFolder, c.printer) < 0)
            return;  // the program still reads the folder
        RemoveWorking(c.working);
    }
    if (!r.batchFolder.empty())
        fs::remove(r.batchFolder, ec);  // only when empty
}

int PrintJobRunner::PrintFolder(const Request& r, const std::string& folder, const std::string& shownFolder,
                                const std::string& printer) {
    std::error_code ec;
    long long count = 0;
    PrintedFolder outcome;
    outcome.printer = printer;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        ++count;
        if (it->is_regular_file(ec) && !it->is_symlink(ec))
            outcome.files.push_back(it->path().filename().string());
    }
    std::sort(outcome.files.begin(), outcome.files.end());
    std::string setup = r.setup ? "1" : "0";
    std::vector<std::string> args{folder};
    std::string command = "\"" + r.program + "\" \"" + folder + "\"";
    if (!printer.empty()) {
        args.push_back("/P=" + printer);
        command += " /P=\"" + printer + "\"";
    }
    args.push_back("/PRS=" + setup);
    command += " /PRS=\"" + setup + "\"";
    Post([this, count, command] {
        Log("PrintDirectory", "d", {count});
        Log("PrintCommand", "s", {command});
    });
    // Marked before the start: a crash in between must not print the folder twice.
    vorla::platform::WriteFile(folder + kSentSuffix, "");
    auto program = proc::StartWatchedProgram(r.program, args, {"VORLA_HTMLPRINT_INI=" + r.settingsFile});
    if (program.startResult >= proc::kStarted)
        vorla::platform::WriteFile(folder + kSentSuffix, std::to_string(program.pid));
    if (program.startResult < proc::kStarted) {
        Post([this, shownFolder, outcome] {
            vorla::ShowMessage(nullptr, "IDE_FAILED_PRINTING", "s", {shownFolder});
            Log("PrintFailure", "s", {shownFolder});
            TellPrinted(outcome);
        });
        return 0;
    }
    int exitCode = 0;
    // At exit the worker stops waiting; the program finishes its folder alone.
    if (!proc::WaitForProgram(
            program, [this] { return !Stopping(); }, exitCode))
        return -1;
    // The program ends with an error when it could not print every file (no printer, a
    // PDF it could not write): that is no success.
    outcome.printed = exitCode == 0;
    Post([this, shownFolder, outcome] {
        Log(outcome.printed ? "PrintSuccess" : "PrintFailure", "s", {shownFolder});
        TellPrinted(outcome);
    });
    return outcome.printed ? 1 : 0;
}

namespace {
std::function<void(const PrintedFolder&)>& PrintedListener() {
    static std::function<void(const PrintedFolder&)> listener;
    return listener;
}
}  // namespace

void SetPrintedFolderListener(std::function<void(const PrintedFolder&)> listener) {
    PrintedListener() = std::move(listener);
}

void PrintJobRunner::TellPrinted(const PrintedFolder& outcome) {
    if (PrintedListener())
        PrintedListener()(outcome);
}

namespace {
std::unique_ptr<PrintJobRunner>& ProcessRunner() {
    static std::unique_ptr<PrintJobRunner> runner;
    return runner;
}
// The process-wide hidden print browser and the printer it was prepared for.
std::unique_ptr<PrintBrowser>& ProcessBrowser() {
    static std::unique_ptr<PrintBrowser> browser;
    return browser;
}
std::string& LastPrinter() {
    static std::string printer;
    return printer;
}

int BrowserPrint(const std::string& file, bool setup, int method, const std::string& printer) {
    if (method != PRINT_METHOD_SAVEAS && printer != LastPrinter()) {
        // A browser of its own for another printer: the printer stays redirected for it.
        ProcessBrowser().reset();
        auto browser = std::make_unique<PrintBrowser>();
        browser->SetPrinter(printer);
        if (!browser->CreateHidden())
            return 0;
        ProcessBrowser() = std::move(browser);
        LastPrinter() = printer;
        return ProcessBrowser()->PrintFile(file, setup, method, "") ? 1 : 0;
    }
    if (!ProcessBrowser()) {
        auto browser = std::make_unique<PrintBrowser>();
        if (!browser->CreateHidden())
            return 0;
        ProcessBrowser() = std::move(browser);
    }
    return ProcessBrowser()->PrintFile(file, setup, method, printer) ? 1 : 0;
}
}  // namespace

PrintJobRunner* InstallPrintJobRunner(PrintManager* manager) {
    if (manager == nullptr)
        return nullptr;
    ProcessRunner() = std::make_unique<PrintJobRunner>(manager->GetParentWindow(), manager);
    manager->SetJobRunner(ProcessRunner().get());
    PrintJobRunner::Services services;
    services.mail = [manager](const std::string& mailHtml, const std::string& plain, const PrintJobDescriptor& job) {
        return MailPrintout(*manager, mailHtml, plain, job) ? 1 : 0;
    };
    services.browserPrint = BrowserPrint;
    services.previewDialog = RunPreviewDialog;
    services.showDialog = [](vorla::win::Window* owner, const std::string& path) {
        ABrowserDlg dialog(owner, path, false);
        dialog.DoModal();
    };
    ProcessRunner()->SetServices(std::move(services));
    SetHeaderConfigHook(RunHeaderConfigDlg);
    // A list's printout: its one section goes by its method, then the worker prints
    // the folders queued without a batch.
    SetPrintHtmlFileHook(PrintListPrintout);
    SetXslCreatorHook(RunXslCreator);
    return ProcessRunner().get();
}

void PrintListPrintout(const ListPrintJob& list) {
    PrintManager* m = GetPrintManager();
    if (m == nullptr || ProcessRunner() == nullptr)
        return;
    PrintJobDescriptor job;
    job.printType = PRINT_TYPE_HTML;
    job.printMethod = list.printMode;
    job.printSetup = list.printSetup;
    std::string path = list.path;
    m->sectionCount = 1;
    m->currentSection = 0;
    if (m->PrintHtml(m->GetParentWindow(), path, nullptr, nullptr, job) != 0 && list.startJobRunner)
        ProcessRunner()->StartThread("", list.printSetup, "");
}

void RemovePrintJobRunner() {
    SetXslCreatorHook(nullptr);
    SetPrintHtmlFileHook(nullptr);
    SetHeaderConfigHook(nullptr);
    if (PrintManager* m = GetPrintManager(); m != nullptr && m->GetJobRunner() == ProcessRunner().get())
        m->SetJobRunner(nullptr);
    ProcessRunner().reset();
    ProcessBrowser().reset();
    LastPrinter().clear();
}
