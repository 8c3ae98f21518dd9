#pragma once
// The print-jobs runner: carries out one printout section by its print method
// (preview, print, save as, mail, both) and prints the PrintJobs folders on its one
// worker thread through the HTML printing program.
//
// Threads: everything here runs on the window thread except the worker, which only
// reads, renames, prints and deletes job folders. It never touches a window or the
// text table: each request carries its own set-up flag, batch and paths, and
// messages and log lines are handed back to the window thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/TextTable.h"
#include "platform/process/ProgramWatch.h"
#include "print/manager/PrintJobs.h"

class PrintManager;

// What became of one job folder the worker handed to the printing program: the names of
// the files in it and whether the program printed them all (it ended with 0).
struct PrintedFolder {
    std::vector<std::string> files;
    std::string printer;  // empty: the default printer
    bool printed = false;
};

class PrintJobRunner : public PrintJobRunnerSeam {
  public:
    // What the runner hands to other parts of the client: the mailer, the hidden
    // print browser (old print type and save as) and the HTML dialogs. Unset ones fail.
    struct Services {
        // The printout mailer; non-zero when the mail was sent.
        std::function<int(const std::string& mailHtml, const std::string& plain, const PrintJobDescriptor&)>
            mail;
        // Prints or saves a file through the browser control (file, set-up, method, printer).
        std::function<int(const std::string&, bool, int, const std::string&)> browserPrint;
        // The modal preview dialog on a file; its ending result (8: close all).
        std::function<int(const std::string&)> previewDialog;
        // The modal HTML dialog on a file.
        std::function<void(vorla::win::Window*, const std::string&)> showDialog;
    };

    PrintJobRunner(vorla::win::Window* owner, PrintManager* manager);
    // Asks the worker to stop after its current folder, stops waiting for the program
    // (which finishes alone) and joins.
    ~PrintJobRunner() override;
    PrintJobRunner(const PrintJobRunner&) = delete;
    PrintJobRunner& operator=(const PrintJobRunner&) = delete;

    void SetServices(Services services) { services_ = std::move(services); }
    // The program and its settings file (default <root>/vorlacom/bin/htmlprint and
    // <profile>/vorlacom/bin/htmlprint.ini).
    void SetProgram(std::string program, std::string settingsFile);

    int PrintByMethod(const std::string& htmlPath, const std::string& plainPath,
                      const std::string& mailHtmlPath, const PrintJobDescriptor& job) override;
    void ShowInBrowserDialog(vorla::win::Window* owner, const std::string& path) override;
    // Queues a request for the worker (started on first use); never waits.
    void StartThread(const std::string& ignored, bool printSetup, const std::string& batchNumber) override;

    int PrintWithHtmlPrint(const std::string& file, const PrintJobDescriptor& job);
    int PreviewWithHtmlPrint(const std::string& file, const PrintJobDescriptor& job);
    int QueuePrintJob(const std::string& file, const PrintJobDescriptor& job);
    void CopyToErrors(const std::string& path);

    // The printer folder for a printer name: its last "\" part; "/" and control
    // characters become "_"; empty, "." and ".." become "Printer"; a leading "."
    // gets a "_" before it (such names are the worker's own).
    static std::string PrinterFolderName(const std::string& printer);
    // The errors copy of a history file: the folder "history" right below "print"
    // becomes "errors"; empty when the path has none.
    static std::string ErrorsPath(const std::string& historyPath);
    // "Name,driver,port" gives "Name".
    static std::string PrinterNameOnly(const std::string& printer);

    // True when the worker has nothing queued and prints nothing (tests).
    bool Idle() const;
    // Previews started and not yet ended (the side-by-side ones).
    int RunningPreviews();

  private:
    struct Request {
        bool setup = false;
        std::string scanFolder, batchFolder, workFolder, program, settingsFile;
    };
    void Worker();
    void RunRequest(const Request& request);
    // One printer folder taken into the work folder.
    struct Claimed {
        std::string working, shownFolder, printer;
    };
    // Folders that a program which ended mid-print left in the work folder: those
    // never handed to the printing program are claimed again, those handed over go.
    void TakeUpLeftovers(const Request& request, std::vector<Claimed>& out);
    std::string NextWorkingName(const Request& request, const std::string& name);
    // 1 printed, 0 the program did not start or did not print, -1 abandoned at exit (still
    // printing).
    int PrintFolder(const Request& request, const std::string& folder, const std::string& shownFolder,
                    const std::string& printer);
    bool Stopping() const;
    // Window thread: the listener told what became of a folder.
    static void TellPrinted(const PrintedFolder& outcome);
    // Window thread: runs `task` there unless the runner is gone by then.
    void Post(std::function<void()> task);
    void Log(std::string_view key, std::string_view signature, const vorla::MessageArgs& args);
    std::string ProgramPath() const;
    std::string SettingsPath() const;

    vorla::win::Window* owner_;
    PrintManager* manager_;
    Services services_;
    std::string program_, settingsFile_;
    std::vector<vorla::platform::process::WatchedProgram> previews_;  // side-by-side previews
    unsigned long id_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool stop_ = false;
    bool busy_ = false;
    std::thread worker_;
};

// The process's runner: made for the print manager and handed to it, and the list
// boxes' printouts (F11) sent through it. Remove stops the worker before the
// manager goes.
PrintJobRunner* InstallPrintJobRunner(PrintManager* manager);
// A list box's printout (its F11): printed by its method, then the worker is started
// on the jobs queued without a batch.
struct ListPrintJob;
void PrintListPrintout(const ListPrintJob& list);
void RemovePrintJobRunner();

// Told on the window thread after each folder, so that a program can say what happened
// to its printout (empty: nobody is told).
void SetPrintedFolderListener(std::function<void(const PrintedFolder&)> listener);
