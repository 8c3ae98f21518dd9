// Printouts cut into sections, named and handed to their handlers.
#include <algorithm>

#include "PrintFixture.h"
#include "core/ClientSettings.h"
#include "core/ServiceRouter.h"
#include "print/manager/PrintStatusWindow.h"
#include "support/ClientSession.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServer.h"

namespace fs = std::filesystem;

namespace {

// Runs whole printouts through the manager and looks at the files and jobs that come out. Section
// files are named with a stem, a hyphen, a number and an extension, so the helpers can leave out
// the number, which depends on the counter.
class PrintoutProcessingTest : public PrintFixture {
  protected:
    // Processes a printout and describes each section file: its name on disk.
    std::vector<std::string> Process(const std::string& text) {
        // The result of the run is not checked here; tests look at the names returned and at the
        // recorder. The list covers every section of the last printout, EMPTY ones included,
        // though their files are gone by then.
        Manager().ProcessPrintout(kLibrary, PutPrintout("p.prn", text), 1);
        std::vector<std::string> names;
        for (const auto& p : Manager().LastSectionFiles()) names.push_back(fs::path(p).filename().string());
        return names;
    }
    static std::string Stem(const std::string& name) { return name.substr(0, name.find('-')); }
    static std::string Ext(const std::string& name) { return name.substr(name.find('.') + 1); }
};

// Each printout gives each section's type, base name and extension, and what reached the runner.
TEST_F(PrintoutProcessingTest, SectionsAreCutNamedAndHandledByTheirHeaders) {
    struct Section {
        int type;
        const char* stem;
        const char* ext;
    };
    struct Case {
        const char* name;
        std::string printout;
        std::vector<Section> sections;
    } cases[] = {
        {"first line not a header is PLAIN,L01",
         "Loan receipt - 12/05\nline two\n## - HTML\n<html>x</html>\n",
         {{PRINT_TYPE_PLAIN, "LoanReceipt1205LineTwo", "plain"}, {PRINT_TYPE_HTML, "HtmlXHtml", "html"}}},
        {"two header lines make one section, XML only right after the first",
         "## - XML_XSL\n## - PREVIEW\n<?xml version=\"1.0\"?>\n<a/>\n",
         {{PRINT_TYPE_PLAIN, "XmlVersion10A", "plain"}}},
        {"an XML section with another first line is a command",
         "## - TOLMER_LABEL_PRINT\n<?xml version=\"1.0\"?>\n<labels/>\n",
         {{PRINT_TYPE_EXECUTE, "XmlVersion10Labels", "execute"}}},
        {"HTML followed by MESSAGE 3 is a message",
         "## - HTML\n## - MESSAGE 3\nDone\n",
         {{PRINT_TYPE_MESSAGE, "Done", "message"}}},
        {"EMPTY sections are counted and deleted",
         "## - EMPTY\n\n## - PLAIN,L01\ntext\n",
         {{PRINT_TYPE_EMPTY, "VorlaPrintout", "prn"}, {PRINT_TYPE_PLAIN, "Text", "plain"}}},
    };
    for (const auto& c : cases) {
        runner_.jobs.clear();
        auto names = Process(c.printout);
        ASSERT_EQ(names.size(), c.sections.size()) << c.name;
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(Stem(names[i]), c.sections[i].stem) << c.name << " " << names[i];
            EXPECT_EQ(Ext(names[i]), c.sections[i].ext) << c.name << " " << names[i];
        }
    }
}

TEST_F(PrintoutProcessingTest, TheHeaderVocabularySetsTheDescriptor) {
    struct Case {
        std::string section;
        int type;
        int method;
        std::string command;
        int seconds;
    } cases[] = {
        {"## - MESSAGE 5\nhi\n", PRINT_TYPE_MESSAGE, PRINT_METHOD_PRINT, "", 5},
        {"## - MESSAGE\nhi\n", PRINT_TYPE_MESSAGE, PRINT_METHOD_PRINT, "", 0},
        {"## - MESSAGEX\nhi\n", PRINT_TYPE_MESSAGE, PRINT_METHOD_PRINT, "", 0},
        {"## - MESSAGE 99999\nhi\n", PRINT_TYPE_MESSAGE, PRINT_METHOD_PRINT, "", 300},
        {"## - EMPTY\n## - HTML\n", PRINT_TYPE_HTML, PRINT_METHOD_PRINT, "", 0},
        {"## - PLAIN,L01\n## - EXECUTE LABELS\n## - HTML\n", PRINT_TYPE_EXECUTE, PRINT_METHOD_PRINT, "LABELS",
         0},
        {"## - HTML\n## - SAVE_AS\n## - EDIT\n", PRINT_TYPE_HTML, PRINT_METHOD_EDIT, "", 0},
        {"## - XML_TO_HTML\n<?xml version=\"1.0\"?>\n<display></display>\n<subject>A &amp;lt; B</subject>\n",
         PRINT_TYPE_XML_TO_HTML, PRINT_METHOD_PREVIEW, "", 0},
        {"## - EXECUTE TOLMER_LABEL_PRINT\n<?xml version=\"1.0\"?>\n", PRINT_TYPE_EXECUTE, PRINT_METHOD_PRINT,
         "TOLMER_LABEL_PRINT", 0},
    };
    for (const auto& c : cases) {
        // In the first round this file is written before Manager() exists. It survives the
        // start-up tidying because its name lacks the ~Vorla prefix.
        fs::path f = temp_ / "section.prn";
        std::ofstream(f, std::ios::binary | std::ios::trunc) << c.section;
        // A new descriptor in each round, so that no command or seconds are left over from the
        // case before.
        PrintJobDescriptor job;
        Manager().ParseSectionHeader(f.string(), job);
        EXPECT_EQ(job.printType, c.type) << c.section;
        EXPECT_EQ(job.printMethod, c.method) << c.section;
        EXPECT_EQ(job.command, c.command) << c.section;
        EXPECT_EQ(job.messageSeconds, c.seconds) << c.section;
    }
    // Entities are decoded once.
    fs::path f = temp_ / "section.prn";
    // Picks the XML_TO_HTML case by its position, so new cases belong after it. Its subject holds
    // &amp;lt;, which decoded once is &lt;; a second pass would turn it into a bare less-than
    // sign.
    std::ofstream(f, std::ios::binary | std::ios::trunc) << cases[7].section;
    PrintJobDescriptor job;
    Manager().ParseSectionHeader(f.string(), job);
    EXPECT_EQ(job.subject, "A &lt; B");
}

TEST_F(PrintoutProcessingTest, LongLinesStayWholeAndNeverReadAsHeaders) {
    std::string longLine(150000, 'a');
    // Puts the header mark deep inside the line, at index 99999. Read in pieces of that length,
    // the line would seem to start a new section there.
    longLine.replace(99999, 4, "## -");
    auto names = Process("## - PLAIN,L01\n" + longLine + "\nnext\n");
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(runner_.jobs.size(), 1u);
    // The 20 characters from 99990 are nine letters, the four of the mark and seven more letters.
    // Finding them together shows that nothing was put in or lost around the mark.
    EXPECT_NE(runner_.jobs[0].htmlText.find(longLine.substr(99990, 20)), std::string::npos);
}

TEST_F(PrintoutProcessingTest, PlainTextIsEscapedAndShownInItsFont) {
    Process("## - PLAIN,L01\nA <b> & C\n");
    ASSERT_EQ(runner_.jobs.size(), 1u);
    const auto& r = runner_.jobs[0];
    EXPECT_NE(r.htmlText.find("A &lt;b&gt; &amp; C"), std::string::npos);
    EXPECT_NE(r.htmlText.find("charset=iso-8859-1"), std::string::npos);
    EXPECT_NE(r.htmlText.find("font-family:\"Courier New\";font-size:16;"), std::string::npos);
    EXPECT_EQ(r.job.sendMethod, 'P');
    // The runner gets a plain file as well as the HTML made from it.
    EXPECT_FALSE(r.plain.empty());
}

TEST_F(PrintoutProcessingTest, BulkPrintingIsAskedAboveThePreviewLimit) {
    std::string five, six;
    for (int i = 0; i < 5; ++i) five += "## - HTML\n<p>" + std::to_string(i) + "</p>\n";
    six = five + "## - HTML\n<p>5</p>\n";
    Process(five);
    EXPECT_EQ(runner_.jobs.size(), 5u);
    // One thread is started for the whole run, not one for each section.
    EXPECT_EQ(runner_.threads.size(), 1u);  // five is not above the limit, still a bulk run
    runner_.jobs.clear();
    // Queued before the call, since the question comes up while the printout is being processed.
    script_->AnswerMessageBox(vorla::win::cmd::No);
    auto names = Process(six);
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_EQ(names.size(), 6u);  // the named files stay in the history
    EXPECT_TRUE(runner_.jobs.empty());
    for (const auto& p : Manager().LastSectionFiles()) EXPECT_TRUE(fs::exists(p));
    // Yes prints them all as one bulk run.
    script_->AnswerMessageBox(vorla::win::cmd::Yes);
    Process(six);
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_EQ(runner_.jobs.size(), 6u);
    // The list of threads is not cleared in between, so 2 stands for the run of five and the run
    // answered with Yes; the run answered with No started none.
    EXPECT_EQ(runner_.threads.size(), 2u);
}

TEST_F(PrintoutProcessingTest, ConfigurationFourBrowsesHtmlAndEditsPlain) {
    // The editor is the system's true command, which opens nothing and ends at once with success.
    SetProfileSetting("PrintExecute", "EDIT", "true $1");
    Manager().printConfig = PRINT_CONF_BROWSE_HTML;
    Process("## - HTML\n<p>shown</p>\n## - PLAIN,L01\nedited text\n");
    ASSERT_EQ(runner_.shown.size(), 1u);
    EXPECT_NE(runner_.shown[0].find("<p>shown</p>"), std::string::npos);
    // The plain section went to the editor, not to the runner.
    EXPECT_TRUE(runner_.jobs.empty());
}

TEST_F(PrintoutProcessingTest, AnHtmlHandOverGetsTheHtmlExtensionFirst) {
    Manager();  // its start-up tidying comes first
    WriteCommonGuiSysSetting("Print", "TempFileCounter", "6");
    std::string path;
    ASSERT_TRUE(PrintManager::NewTempFileName(path));
    EXPECT_EQ(fs::path(path).filename(), "~Vorla7.temp");
    PrintJobDescriptor job;
    // The path is passed by reference and changed: the caller's variable names the .html file
    // afterwards, with the number 7 kept, and the runner is given that same name.
    ASSERT_EQ(Manager().PrintHtml(nullptr, path, nullptr, nullptr, job), 1);
    EXPECT_EQ(fs::path(path).filename(), "~Vorla7.html");
    ASSERT_EQ(runner_.jobs.size(), 1u);
    EXPECT_EQ(fs::path(runner_.jobs[0].html).filename(), "~Vorla7.html");
}

TEST_F(PrintoutProcessingTest, TheSeventhSectionGoesToTheDefaultPrinter) {
    std::ofstream(root_ / "pelvo" / "tab" / "print.ini", std::ios::binary)
        << std::string("Desk").append(36, ' ') << " 05 N P desk.prn     DEVICE-1   DEVICE-2\n";
    SetProfileSetting("PrinterDeviceList", "Device01", "Front Desk");
    SetProfileSetting("PrinterDeviceList", "Device02", "Label Printer 2");
    // Seven sections are more than the five that print without a question in the bulk test. With
    // the type at N no answer is scripted, and all seven must reach the runner.
    SetProfileSetting("Print", "NewPrintType", "N");
    // Chooses the printers for the next printout only, so it has to come right before it. Section
    // 1 takes the first target and section 2 the second.
    ASSERT_EQ(Manager().LoadPrintoutParams("Desk"), 1);
    std::string text;
    for (int i = 0; i < 7; ++i) text += "## - HTML\n<p>" + std::to_string(i) + "</p>\n";
    Manager().ProcessPrintout(kLibrary, PutPrintout("desk.prn", text), 1);
    ASSERT_EQ(runner_.jobs.size(), 7u);
    EXPECT_EQ(runner_.jobs[0].job.printer, "Front Desk");
    EXPECT_EQ(runner_.jobs[1].job.printer, "Label Printer 2");
    EXPECT_EQ(runner_.jobs[6].job.printer, "");
    // The parameters go back to the default after each printout.
    EXPECT_EQ(Manager().Params().localFileName, "default.prn");
}

TEST_F(PrintoutProcessingTest, SectionFilesNeverOpenOverTakenNames) {
    // Names the counter will give next are taken by a file and by a planted link.
    fs::path history = Manager().HistoryFolder(kLibrary);
    fs::path sentinel = dir_.path() / "sentinel";
    std::ofstream(sentinel) << "keep";
    // With the counter at 10 the next names would be 11, a link, and 12, a file, so the first free
    // one is 13. Opening 11 for writing would follow the link and overwrite the sentinel.
    WriteCommonGuiSysSetting("Print", "PrintoutFileCounter", "10");
    fs::create_symlink(sentinel, history / "VorlaPrintout-11.prn");
    std::ofstream(history / "VorlaPrintout-12.prn") << "older";
    std::ofstream(history / "Html-14.html") << "older";
    auto names = Process("## - HTML\n<p>a</p>\n## - HTML\n<p>b</p>\n");
    EXPECT_EQ(Read(sentinel), "keep");
    EXPECT_EQ(Read(history / "VorlaPrintout-12.prn"), "older");
    EXPECT_EQ(Read(history / "Html-14.html"), "older");
    ASSERT_EQ(names.size(), 2u);
    for (const auto& p : Manager().LastSectionFiles()) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_EQ(runner_.jobs.size(), 2u);
}

TEST_F(PrintoutProcessingTest, SaveAsCopiesHoldTheDataOfTheFormsSaveAsIniNames) {
    fs::path copies = dir_.path() / "copies";
    std::string line = "notice";
    // In saveas.ini the form's name fills 31 columns and the target folder follows directly. The
    // comment line and the short line make no entries, which leaves a table of one.
    line.resize(31, ' ');
    fs::create_directories(profile_ / "vorlacom" / "tab");
    std::ofstream(profile_ / "vorlacom" / "tab" / "saveas.ini") << "! comment\nshort\n"
                                                                << line << copies.string() << "\n";
    ASSERT_EQ(Manager().SaveAsTable().size(), 1u);
    // Only the first section names the form, yet both are copied: the name found there holds for
    // the rest of the printout. The copies lack the header lines.
    Process("## - HTML\n<form-name>notice</form-name>\n## - HTML\n<p>2</p>\n");
    std::vector<std::string> texts;
    for (const auto& e : fs::directory_iterator(copies)) {
        EXPECT_EQ(e.path().extension(), ".xml");
        texts.push_back(Read(e.path()));
    }
    // A directory is listed in no fixed order, so the texts are sorted before they are compared.
    std::sort(texts.begin(), texts.end());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "<form-name>notice</form-name>\n");
    EXPECT_EQ(texts[1], "<p>2</p>\n");
}

TEST_F(PrintoutProcessingTest, MessageSectionsShowABoxOrAFlyingWindowOnATimer) {
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    Process("## - MESSAGE\nPlease collect\nthe receipts\n");
    EXPECT_TRUE(script_->AllUsed());
    Process("## - MESSAGE 5\nLine one\nLine two\n");
    ASSERT_EQ(Manager().FlyingMessages().size(), 1u);
    // The reference is used after the window has closed, so the manager must keep the object in
    // its list until then.
    FlyingMessageWindow& w = *Manager().FlyingMessages()[0];
    EXPECT_TRUE(w.IsWindow());
    // The clock moves only when told to, in milliseconds, and the timer takes effect when messages
    // are pumped. At 4999 the five seconds are not over; two more make 5001.
    vorla::win::AdvanceClock(4999);
    vorla::win::PumpWaitingMessages();
    EXPECT_TRUE(w.IsWindow());
    vorla::win::AdvanceClock(2);
    vorla::win::PumpWaitingMessages();
    EXPECT_FALSE(w.IsWindow());
}

TEST_F(PrintoutProcessingTest, StatusWindowCountsSectionsAndCancelStopsAfterTheCurrentOne) {
    Manager().printConfig = PRINT_CONF_BROWSE_HTML;
    std::vector<std::string> texts;
    // HTML is browsed in this configuration and no jobs are recorded, so n is the number of pages
    // shown. A failed ASSERT leaves only this callback, not the test.
    runner_.afterJob = [&](std::size_t n) {
        auto* w = dynamic_cast<PrintStatusWindow*>(vorla::win::FindWindowByClass("PrintStatus"));
        ASSERT_NE(w, nullptr);
        texts.push_back(w->ShownText());
        if (n == 2)
            w->Post(vorla::win::msg::Command, PrintStatusWindow::kCancelId, 0);
    };
    std::string text =
        "## - HTML\n<p>1</p>\n## - EMPTY\n\n## - HTML\n<p>3</p>\n## - EMPTY\n\n## - HTML\n<p>5</p>\n";
    Process(text);
    // Five sections, two EMPTY: the total is three; the third HTML section is never started.
    ASSERT_EQ(runner_.shown.size(), 2u);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Section 1 of 3\r\np.prn");
    // The first number is the section's place in the printout with EMPTY ones counted, so the
    // second HTML section, third in the file, reads 3.
    EXPECT_EQ(texts[1], "Section 3 of 3\r\np.prn");
    EXPECT_EQ(vorla::win::FindWindowByClass("PrintStatus"), nullptr);
    EXPECT_EQ(Manager().Params().localFileName, "default.prn");
}

TEST_F(PrintoutProcessingTest, NoStatusWindowForOneSectionOrOtherConfigurations) {
    // The check runs inside each hand-over, the time at which a status window would be open;
    // looking after the run would prove nothing.
    runner_.afterJob = [&](std::size_t) { EXPECT_EQ(vorla::win::FindWindowByClass("PrintStatus"), nullptr); };
    Manager().printConfig = PRINT_CONF_BROWSE_HTML;
    Process("## - HTML\n<p>1</p>\n");
    Manager().printConfig = PRINT_CONF_VIEW;
    Process("## - HTML\n<p>1</p>\n## - HTML\n<p>2</p>\n");
    // Only the two sections of the second printout become jobs; the first one was browsed.
    EXPECT_EQ(runner_.jobs.size(), 2u);
}

class PrintServerFileTest : public PrintoutProcessingTest {
  protected:
    void SetUp() override {
        PrintoutProcessingTest::SetUp();
        // The order matters: the handler is in place before the server starts, library.ini is
        // written with the running server's text, and the router is made last, when that line can
        // be read.
        server_.SetRawHandler(files_.Handler());
        ASSERT_TRUE(server_.Start());
        std::ofstream(root_ / "vorlacom" / "tab" / "library.ini", std::ios::binary)
            << vorla::test::LibraryLine("Main Library", kLibrary, server_.ServerText()) << "\n";
        router_ = std::make_unique<vorla::ServiceRouter>();
    }
    void TearDown() override {
        // The router goes before the base class takes down the installation it was made on.
        router_.reset();
        PrintoutProcessingTest::TearDown();
    }
    vorla::test::StandInServer server_;
    vorla::wire::StandInFiles files_;
    std::unique_ptr<vorla::ServiceRouter> router_;
};

TEST_F(PrintServerFileTest, ADownloadedPrintoutIsProcessedAndAFailedOneShowsTheError) {
    files_.ServeFile("/server/print/p1", "## - HTML\n<p>from the server</p>\n");
    // An empty path gives 0 without a message box, so no answer is scripted for it.
    EXPECT_EQ(Manager().PrintServerFile(kLibrary, "", 1), 0);
    EXPECT_EQ(Manager().PrintServerFile(kLibrary, "/server/print/p1", 1), 1);
    ASSERT_EQ(runner_.jobs.size(), 1u);
    EXPECT_NE(runner_.jobs[0].htmlText.find("from the server"), std::string::npos);
    ASSERT_FALSE(files_.Requests().empty());
    EXPECT_NE(files_.Requests().back().find("FTX"), std::string::npos);

    files_.ServeRefusal("/server/print/p2", "OPEN");
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(Manager().PrintServerFile(kLibrary, "/server/print/p2", 0), 0);
    EXPECT_TRUE(script_->AllUsed());
    // Still the one job of the first download: a refused file gives 0 and nothing is printed.
    EXPECT_EQ(runner_.jobs.size(), 1u);
}

}  // namespace
