// The print-jobs runner in a temporary profile: the PrintJobs folders, the worker
// with our real HTML printing program writing PDFs, and the print methods.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "forms/AListBox.h"
#include "platform/win/Application.h"
#include "platform/win/HtmlPrinting.h"
#include "print/PrintFixture.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintJobRunner.h"
#include "support/SmtpPeer.h"

namespace fs = std::filesystem;

namespace {

// Drives a print-jobs runner in a throwaway profile and checks the folders it leaves and the text
// of the PDFs the real printing program writes. A printout goes from Page through QueuePrintJob
// into a batch and printer folder, StartThread sets the worker on such folders, and Drain pumps
// the window thread until the worker is idle. After that the tests count words in the PDFs, which
// tells one printing from two or none. Where timing matters, the program is swapped for a shell
// stub that waits for a release file. The last two tests use the installed runner and have to
// remove it again.
std::string PdfText(const fs::path& pdf) {
    std::string command = "pdftotext -q '" + pdf.string() + "' -";
    std::string text;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
        ::pclose(p);
    }
    return text;
}

// Counts matches that do not overlap, as the search goes on behind each hit: "aa" is found twice
// in "aaaa". The word must not be empty, or the position would never move on.
int CountOf(const std::string& text, const std::string& word) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find(word, at)) != std::string::npos; at += word.size()) ++n;
    return n;
}

}  // namespace

class PrintJobRunnerTest : public PrintFixture {
  protected:
    void SetUp() override {
        PrintFixture::SetUp();
        ini_ = dir_.path() / "htmlprint.ini";
        pdf_ = dir_.path() / "pdf";
        // With a PDF folder set, the program writes files the tests can read back and needs no
        // printer. The settings file is written before the runner is told of it.
        std::ofstream(ini_) << "[Output]\nPdfFolder=" << pdf_.string() << "\n";
        runner_ = std::make_unique<PrintJobRunner>(nullptr, &Manager());
        runner_->SetProgram(VORLA_HTMLPRINT_PROGRAM, ini_.string());
    }
    void TearDown() override {
        // The runner holds a pointer to the fixture's manager and works in its profile, so it goes
        // before the base class clears up.
        runner_.reset();
        PrintFixture::TearDown();
    }
    // Each page carries a short text of its own, so the count of that text in the PDFs is the
    // number of times the page was printed.
    std::string Page(const std::string& name, const std::string& word) {
        fs::path p = temp_ / name;
        std::ofstream(p) << "<html><head><meta charset=\"utf-8\"></head><body><p>" << word
                         << "</p></body></html>";
        return p.string();
    }
    fs::path Jobs() { return profile_ / "pelvo" / "PrintJobs"; }
    // Lets the worker finish and the window thread take what it handed back.
    void Drain() {
        // A program that hangs fails the test after a minute instead of blocking the whole run.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!runner_->Idle() && std::chrono::steady_clock::now() < deadline) {
            vorla::win::PumpWaitingMessages();
            std::this_thread::yield();
        }
        // A fatal failure leaves only Drain itself; the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(runner_->Idle());
        // An idle worker may have posted its results just before, so the queue is emptied once
        // more until nothing is left to take.
        while (vorla::win::PumpWaitingMessages()) {
        }
    }
    std::string AllPdfText() {
        std::string all;
        std::error_code ec;
        // The error code turns a PDF folder that was never made into an empty text, where the
        // plain iterator would throw.
        for (const auto& e : fs::directory_iterator(pdf_, ec)) all += PdfText(e.path());
        return all;
    }
    // An empty printer means the default printer's folder, and an empty batch puts the printer's
    // folder directly below PrintJobs.
    PrintJobDescriptor Job(const std::string& printer, const std::string& batch) {
        PrintJobDescriptor job;
        job.printer = printer;
        job.batchNumber = batch;
        return job;
    }
    fs::path ini_, pdf_;
    std::unique_ptr<PrintJobRunner> runner_;
};

TEST_F(PrintJobRunnerTest, PrinterFolderNamesStayInsidePrintJobs) {
    // The folder is named after what follows the last backslash, so "\\\\srv\\lab" gives "lab";
    // where nothing usable is left, as in ".." or ".", it is "Printer". Slashes and control
    // characters become underscores. ".printing" gets an underscore in front because the worker
    // keeps its own working folders under that name. An empty name stays empty.
    struct Case {
        const char* printer;
        const char* folder;
    } cases[] = {{"\\\\srv\\lab", "lab"},
                 {"Front Desk", "Front Desk"},
                 {"\\\\srv\\", "Printer"},
                 {"\\\\srv\\..", "Printer"},
                 {".", "Printer"},
                 {"a/../../x", "a_.._.._x"},
                 {"bad\tname", "bad_name"},
                 {".printing", "_.printing"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PrintJobRunner::PrinterFolderName(c.printer), c.folder) << c.printer;
    // The name ends at the first comma; driver and port after it are dropped.
    EXPECT_EQ(PrintJobRunner::PrinterNameOnly("Lab Printer,winspool,Ne01:"), "Lab Printer");
}

TEST_F(PrintJobRunnerTest, ErrorsCopyReplacesOnlyTheHistoryFolderBelowPrint) {
    // The path holds "history" twice on purpose: the one in the home folder has to stay, and just
    // the one directly below print becomes "errors".
    EXPECT_EQ(PrintJobRunner::ErrorsPath("/home/history/p/vorlacom/files/L/print/history/20260101/10/a.html"),
              "/home/history/p/vorlacom/files/L/print/errors/20260101/10/a.html");
    // A file outside the print history has no place among the errors, which the empty result says.
    EXPECT_EQ(PrintJobRunner::ErrorsPath("/tmp/a.html"), "");
}

TEST_F(PrintJobRunnerTest, JobsAreQueuedByBatchAndPrinter) {
    std::string a = Page("a.html", "Alpha"), b = Page("report.html", "Beta");
    ASSERT_EQ(runner_->QueuePrintJob(a, Job("\\\\srv\\lab", "7")), 1);
    ASSERT_EQ(runner_->QueuePrintJob(b, Job("", "7")), 1);
    // The folder name "lab" has lost the server, so Printer.txt keeps the full printer name. The
    // default printer's folder has no such file.
    EXPECT_EQ(Read(Jobs() / "7" / "lab" / "Printer.txt"), "\\\\srv\\lab");
    EXPECT_TRUE(fs::exists(Jobs() / "7" / "lab" / "a.html"));
    EXPECT_TRUE(fs::exists(Jobs() / "7" / "DefaultPrinter" / "report.html"));
    EXPECT_FALSE(fs::exists(Jobs() / "7" / "DefaultPrinter" / "Printer.txt"));
    // Queueing moves the page instead of copying it, so nothing stays behind in the temporary
    // folder.
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
}

TEST_F(PrintJobRunnerTest, EachPrintoutIsPrintedExactlyOnce) {
    runner_->QueuePrintJob(Page("a.html", "Alpha"), Job("\\\\srv\\lab", "7"));
    runner_->QueuePrintJob(Page("b.html", "Beta"), Job("", "7"));
    runner_->StartThread("", false, "7");
    // A second start for the same batch, with the worker possibly still busy, must not print the
    // folder again.
    runner_->StartThread("", false, "7");
    // Queued while the worker may be printing: lands in a fresh folder.
    runner_->QueuePrintJob(Page("c.html", "Gamma"), Job("\\\\srv\\lab", "7"));
    runner_->StartThread("", false, "7");
    Drain();
    std::string text = AllPdfText();
    EXPECT_EQ(CountOf(text, "Alpha"), 1) << text;
    EXPECT_EQ(CountOf(text, "Beta"), 1) << text;
    EXPECT_EQ(CountOf(text, "Gamma"), 1) << text;
    // The batch folder goes too once its printers' folders are done.
    EXPECT_FALSE(fs::exists(Jobs() / "7"));
    EXPECT_TRUE(script_->Unexpected().empty());
    // The program was told to match printer names partly.
    EXPECT_NE(Read(ini_).find("PartialNameMatching=1"), std::string::npos);
}

// What became of a printout is told on the window thread once the printing program is
// done: with a PDF folder its PDF carries the printout's name as the print history lists
// it; without one on a machine without a printer nothing is printed, and that is no success.
TEST_F(PrintJobRunnerTest, ThePrintingProgramsOutcomeIsToldUnderThePrintoutsName) {
    struct Case {
        const char* what;
        bool pdfFolder;
        bool printed;
    } cases[] = {{"no PDF folder, no printer", false, false}, {"into the PDF folder", true, true}};
    fs::path history = profile_ / "vorlacom" / "files" / kLibrary / "print" / "history";
    fs::create_directories(history);
    for (const Case& c : cases) {
        // Truncating matters: the first round needs the file empty, without the PdfFolder line
        // that SetUp wrote.
        std::ofstream(ini_, std::ios::trunc) << (c.pdfFolder ? "[Output]\nPdfFolder=" + pdf_.string() + "\n" : "");
        std::vector<PrintedFolder> told;
        // Set before the start, as the outcome arrives while Drain pumps messages.
        SetPrintedFolderListener([&](const PrintedFolder& outcome) { told.push_back(outcome); });
        PrintJobDescriptor job = Job("", "");
        // The page is named vorla-4711.html, but the outcome and the PDF are named after this
        // path: its stem with .html in the listing and with .pdf in the PDF folder.
        job.filePath = (history / "DemoLoanReceiptPatronP0004DanH-4.plain").string();
        ASSERT_EQ(runner_->QueuePrintJob(Page("vorla-4711.html", "Receipt"), job), 1);
        runner_->StartThread("", false, "");
        Drain();
        // The listener refers to the local list of this round, so it is taken away before that
        // list ends.
        SetPrintedFolderListener({});
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_EQ(told[0].printed, c.printed) << c.what;
        ASSERT_EQ(told[0].files.size(), 1u) << c.what;
        EXPECT_EQ(told[0].files[0], "DemoLoanReceiptPatronP0004DanH-4.html") << c.what;
        EXPECT_EQ(fs::exists(pdf_ / "DemoLoanReceiptPatronP0004DanH-4.pdf"), c.printed) << c.what;
    }
}

TEST_F(PrintJobRunnerTest, AMissingProgramIsReportedOnTheWindowThreadAndTheFolderGoes) {
    runner_->SetProgram((dir_.path() / "missing").string(), ini_.string());
    runner_->QueuePrintJob(Page("a.html", "Alpha"), Job("", ""));
    // The answer is laid ready before the start because the box opens inside Drain, when the
    // window thread takes the worker's report.
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    runner_->StartThread("", false, "");
    Drain();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("DefaultPrinter"), std::string::npos);
    // The folder is removed although nothing was printed, so the next start does not report the
    // same failure again.
    EXPECT_FALSE(fs::exists(Jobs() / "DefaultPrinter"));
}

TEST_F(PrintJobRunnerTest, BothWithoutAnAddressCopiesToErrorsAndStillPrints) {
    fs::path history = profile_ / "vorlacom" / "files" / kLibrary / "print" / "history" / "20260101" / "10";
    fs::create_directories(history);
    std::ofstream(history / "s.html") << "section";
    PrintJobDescriptor job = Job("", "");
    // Both means mail and print, but the job has no address. The mail part fails and leaves its
    // copy among the errors, while the print part still queues the page and gives the result 1.
    job.printMethod = PRINT_METHOD_BOTH;
    job.filePath = (history / "s.html").string();
    EXPECT_EQ(runner_->PrintByMethod(Page("both.html", "Both"), "", "", job), 1);
    EXPECT_TRUE(Manager().mailFailed);
    // Three steps up lead from the hour 10 over the day and history to print; the errors copy
    // keeps the same day and hour below it.
    EXPECT_TRUE(fs::exists(history.parent_path().parent_path().parent_path() / "errors" / "20260101" / "10" /
                           "s.html"));
    // (The job is named after its printout, as the print history lists it.)
    EXPECT_TRUE(fs::exists(Jobs() / "DefaultPrinter" / "s.html"));
    // Mail alone with a mailer that fails, and a missing file, fail.
    PrintJobRunner::Services failing;
    // A mailer that answers 0 has failed, and with mail as the job's only method that becomes the
    // result of the whole call.
    failing.mail = [](auto&, auto&, auto&) { return 0; };
    runner_->SetServices(failing);
    job.printMethod = PRINT_METHOD_MAIL;
    job.emailAddress = "a@b";
    EXPECT_EQ(runner_->PrintByMethod(Page("m.html", "Mail"), "", "", job), 0);
    EXPECT_EQ(runner_->PrintByMethod((temp_ / "none.html").string(), "", "", job), 0);
}

TEST_F(PrintJobRunnerTest, PreviewsAskAfterTheFifthAndNinthOfTwelve) {
    // A program that ends at once leaves no preview running for the later calls to wait for.
    runner_->SetProgram("/bin/true", ini_.string());
    PrintManager& m = Manager();
    m.sectionCount = 12;
    // The first limit has to be set by hand here, before the first section is previewed.
    m.nextPreviewConfirm = m.PreviewLimit();
    script_->AnswerMessageBox(vorla::win::cmd::Yes).AnswerMessageBox(vorla::win::cmd::Yes);
    PrintJobDescriptor job = Job("", "");
    job.printMethod = PRINT_METHOD_PREVIEW;
    // The loop counts in the manager's own field, from 0. The question after the fifth section, at
    // index 4, speaks of 12 - 5 = 7 more, and the one after the ninth of 12 - 9 = 3 more.
    for (m.currentSection = 0; m.currentSection < 12; ++m.currentSection)
        ASSERT_EQ(runner_->PrintByMethod(Page("p.html", "P"), "", "", job), 1);
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("7 more"), std::string::npos);
    EXPECT_NE(script_->MessageBoxes()[1].text.find("3 more"), std::string::npos);
    // Answering Yes goes on; the manager's cancel flag stays clear.
    EXPECT_FALSE(m.cancel);
}

TEST_F(PrintJobRunnerTest, ExitMidPrintStopsWaitingAndLeavesTheFolderWhole) {
    fs::path stub = dir_.path() / "slowprint";
    fs::path release = dir_.path() / "release";
    // The stub prints nothing and runs until the release file appears, which holds the worker in
    // the middle of a job for as long as the test needs.
    std::ofstream(stub) << "#!/bin/sh\nwhile [ ! -e '" << release.string() << "' ]; do sleep 0.01; done\n";
    fs::permissions(stub, fs::perms::owner_all);
    runner_->SetProgram(stub.string(), ini_.string());
    runner_->QueuePrintJob(Page("a.html", "Alpha"), Job("", ""));
    runner_->StartThread("", false, "");
    // The worker is busy with the program; the window thread goes on.
    while (runner_->Idle() || fs::exists(Jobs() / "DefaultPrinter")) vorla::win::PumpWaitingMessages();
    // This has to return while the stub still runs. The release file is written by the next
    // statement, so a runner that waited for the program here would never come back.
    runner_.reset();
    std::ofstream(release) << "";
    int whole = 0;
    // Each match adds one: the page must lie below .printing exactly once and must not be empty.
    for (const auto& e : fs::recursive_directory_iterator(Jobs() / ".printing"))
        whole += e.path().filename() == "a.html" && fs::file_size(e.path()) > 0;
    EXPECT_EQ(whole, 1);
}

// A client that ended mid-print (killed, crashed) left its working folders behind.
// The next start prints those the printing program never had, once, and drops
// those it had; folders of a client still running are left to it.
TEST_F(PrintJobRunnerTest, FoldersLeftMidPrintAreTakenUpAtTheNextStartOnce) {
    const pid_t dead = ::fork();
    // The child leaves at once through _exit, so it runs none of the test program's exit handlers.
    // Once it has been waited for, its id stands for a client that is no longer running.
    if (dead == 0)
        ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    const std::string d = std::to_string(dead);
    const fs::path work = Jobs() / ".printing";
    // Makes a working folder as the worker would have left it. Its name starts with the client's
    // process id, then a number and the printer's folder name; the id decides whether the folder
    // may be taken up.
    auto folder = [&](const std::string& name, const std::string& file, const std::string& word) {
        fs::create_directories(work / name);
        fs::rename(Page(file, word), work / name / file);
        return work / name;
    };
    // Claimed, printer noted beside it, never handed to the program.
    fs::path lab = folder(d + "-4-lab", "a.html", "Alpha");
    // The .job file lies beside the folder, not in it, and holds the full printer name; for the
    // default printer it is empty, as further down.
    std::ofstream(lab.string() + ".job") << "\\\\srv\\lab";
    // Claimed by an older client: Printer.txt still inside, nothing beside.
    fs::path front = folder(d + "-5-front", "b.html", "Beta");
    std::ofstream(front / "Printer.txt") << "Front Desk";
    // Handed to the program, which has ended: printed already.
    fs::path sent = folder(d + "-6-DefaultPrinter", "c.html", "Gamma");
    std::ofstream(sent.string() + ".job") << "";
    // The .sent file marks a folder as handed over and holds the program's process id. The ended
    // child's id serves again, now as a program that has finished.
    std::ofstream(sent.string() + ".sent") << dead;
    // Handed over and crashed before the program's id was noted: not again either.
    fs::path blank = folder(d + "-7-DefaultPrinter", "d.html", "Delta");
    // An empty .sent file is enough to count as handed over: a printout may be lost this way, but
    // not printed twice.
    std::ofstream(blank.string() + ".sent") << "";
    // A client still running (our parent stands for it) keeps its folder.
    fs::path live = folder(std::to_string(::getppid()) + "-1-DefaultPrinter", "e.html", "Epsilon");

    runner_->StartThread("", false, "");
    Drain();
    std::string text = AllPdfText();
    EXPECT_EQ(CountOf(text, "Alpha"), 1) << text;
    EXPECT_EQ(CountOf(text, "Beta"), 1) << text;
    EXPECT_EQ(CountOf(text, "Gamma"), 0) << text;
    EXPECT_EQ(CountOf(text, "Delta"), 0) << text;
    EXPECT_EQ(CountOf(text, "Epsilon"), 0) << text;
    std::vector<std::string> left;
    // The listing also covers the .job and .sent files beside the folders, so these must be gone
    // as well. Just the live client's folder may remain.
    for (const auto& e : fs::directory_iterator(work)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{live.filename().string()});
    EXPECT_FALSE(fs::exists(Jobs() / "lab"));

    // The next start finds nothing more to print.
    runner_->StartThread("", false, "");
    Drain();
    // The PDFs of both starts lie in the same folder, so a second printing would raise the count
    // to 2.
    EXPECT_EQ(CountOf(AllPdfText(), "Alpha"), 1);
}

TEST_F(PrintJobRunnerTest, OverThreeSectionsWaitForEachPreviewWhileTheWindowThreadRuns) {
    fs::path stub = dir_.path() / "slowpreview";
    fs::path release = dir_.path() / "release";
    std::ofstream(stub) << "#!/bin/sh\nwhile [ ! -e '" << release.string() << "' ]; do sleep 0.01; done\n";
    fs::permissions(stub, fs::perms::owner_all);
    runner_->SetProgram(stub.string(), ini_.string());
    PrintManager& m = Manager();
    // The limit is set up front so that no question about further previews comes up in this short
    // run.
    m.nextPreviewConfirm = m.PreviewLimit();
    PrintJobDescriptor job = Job("", "");
    job.printMethod = PRINT_METHOD_PREVIEW;
    // Three sections: the previews run side by side.
    m.sectionCount = 3;
    for (m.currentSection = 0; m.currentSection < 3; ++m.currentSection)
        ASSERT_EQ(runner_->PrintByMethod(Page("p.html", "P"), "", "", job), 1);
    // The release file does not exist yet, so all three stubs are still waiting and are counted as
    // running.
    EXPECT_EQ(runner_->RunningPreviews(), 3);
    // Four: each is waited for, and what the window thread was handed meanwhile runs
    // (here it is what lets the preview end).
    m.sectionCount = 4;
    m.currentSection = 0;
    // Posted before the call, because PrintByMethod itself waits for the preview. If it did not
    // pump messages while waiting, the release file would never be written and the call would not
    // return.
    vorla::win::PostToWindowThread([release] { std::ofstream(release) << ""; });
    ASSERT_EQ(runner_->PrintByMethod(Page("p.html", "P"), "", "", job), 1);
    // The file can only come from the posted function, so that function ran inside the call.
    EXPECT_TRUE(fs::exists(release));
    while (runner_->RunningPreviews() > 0) vorla::win::PumpWaitingMessages();
}

TEST_F(PrintJobRunnerTest, AListsPrintoutReachesThePrinterThroughTheInstalledRunner) {
    // The program and its settings where a client finds them.
    fs::create_directories(root_ / "vorlacom" / "bin");
    // Nobody calls SetProgram on the installed runner. It finds the program in the install root's
    // bin folder and the settings in the profile's, and those settings still name the PDF folder
    // that AllPdfText reads.
    fs::copy_file(VORLA_HTMLPRINT_PROGRAM, root_ / "vorlacom" / "bin" / "htmlprint");
    fs::create_directories(profile_ / "vorlacom" / "bin");
    fs::copy_file(ini_, profile_ / "vorlacom" / "bin" / "htmlprint.ini");
    SetPrintManager(&Manager());
    PrintJobRunner* installed = InstallPrintJobRunner(&Manager());
    ASSERT_NE(installed, nullptr);
    ListPrintJob list;
    list.path = Page("list.html", "Circulation list");
    list.printMode = PRINT_METHOD_PRINT;
    // This flag makes PrintListPrintout start the worker itself; the test never calls StartThread.
    list.startJobRunner = true;
    PrintListPrintout(list);
    // Drain watches the fixture's own runner, so waiting for the installed one needs a loop of its
    // own.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!installed->Idle() && std::chrono::steady_clock::now() < deadline)
        vorla::win::PumpWaitingMessages();
    EXPECT_EQ(CountOf(AllPdfText(), "Circulation list"), 1);
    // The installed runner works with the manager, so it is removed before the manager is unset.
    RemovePrintJobRunner();
    SetPrintManager(nullptr);
}

TEST_F(PrintJobRunnerTest, TheInstalledRunnerMailsThroughThePrintoutMailer) {
    vorla::test::SmtpPeer peer{vorla::test::SmtpPeerScript{}};
    ASSERT_TRUE(peer.Start());
    // The peer listens on a port known only once it has started, so the setting is put together
    // here.
    SetProfileSetting("Mail", "MailServer", "127.0.0.1:" + std::to_string(peer.Port()));
    SetProfileSetting("Mail", "FromAddress", "desk@library.example");
    Manager().ReadMailSettings();  // the manager read them when the runner was made
    std::string plain = (temp_ / "mail.txt").string();
    std::ofstream(plain) << "PLAIN NOTICE\n";
    SetPrintManager(&Manager());
    PrintJobRunner* installed = InstallPrintJobRunner(&Manager());
    ASSERT_NE(installed, nullptr);
    PrintJobDescriptor job = Job("", "");
    job.printMethod = PRINT_METHOD_MAIL;
    job.emailAddress = "reader@home.example";
    job.subject = "Overdue";
    // With 'P' the plain text file is what gets mailed, not the HTML page: the peer must receive
    // "PLAIN NOTICE".
    job.sendMethod = 'P';
    EXPECT_EQ(installed->PrintByMethod(Page("mailed.html", "Mailed"), plain, "", job), 1);
    auto record = peer.Record();
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_NE(record.messages[0].data.find("PLAIN NOTICE"), std::string::npos);
    EXPECT_FALSE(Manager().mailFailed);
    RemovePrintJobRunner();
    SetPrintManager(nullptr);
}
