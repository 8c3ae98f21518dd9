// The form-format editor against the stand-in server: a hostile form header, the opening
// questions, the new format in the sample, install with each step failing, the label
// file fetched once per language, Cancel restoring the stylesheet, and its images.
#include <sys/resource.h>

#include <csignal>

#include "forms/AGridListCtrl.h"
#include "picklists/PickListFixture.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintHistoryDlg.h"
#include "print/xslcreator/XslCreator.h"
#include "requests/BatchServices.h"
#include "tools/wire/StandInFiles.h"

namespace picklist_test {
namespace {

namespace fs = std::filesystem;
using vorla::requests::C0181Record;
using vorla::requests::C0183Record;

// Binary mode keeps CR LF as it is, which the checks for exact first lines need. A file that is
// missing gives an empty string, just like an empty file, so tests that care about the difference
// ask fs::exists.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compressed by the gzip program itself.
std::string Gzipped(const fs::path& dir, const std::string& content) {
    fs::path plain = dir / "preview.xsl";
    // The stream is a temporary: it is closed at the end of this statement, so gzip finds the
    // whole content on disk.
    std::ofstream(plain, std::ios::binary) << content;
    // With -n the file name and time stay out of the header, so the same content gives the same
    // bytes. The quotes keep a folder name with blanks in one piece.
    std::string command = "gzip -c -n '" + plain.string() + "' > '" + plain.string() + ".gz'";
    if (std::system(command.c_str()) != 0)
        return {};
    return ReadFile(plain.string() + ".gz");
}

// Records the pages that reach printing instead of printing them.
class RecordingRunner : public PrintJobRunnerSeam {
  public:
    int PrintByMethod(const std::string& htmlPath, const std::string&, const std::string&,
                      const PrintJobDescriptor& job) override {
        // The page is read during the call, so it does not matter if the file is deleted
        // afterwards.
        pages.push_back(ReadFile(htmlPath));
        methods.push_back(job.printMethod);
        return 1;
    }
    // Pages meant for the browser go into the same list as printed ones, so a test can look for a
    // page without knowing which way it took.
    void ShowInBrowserDialog(vorla::win::Window*, const std::string& path) override { pages.push_back(ReadFile(path)); }
    void StartThread(const std::string&, bool, const std::string&) override {}
    std::vector<std::string> pages;
    std::vector<int> methods;
};

class XslCreatorTest : public PickListFixture {
  protected:
    void SetUp() override {
        PickListFixture::SetUp();
        // The editor remembers the label language beyond its own lifetime. Without this, a test
        // that ran earlier in the same process could leave labelFetches_ at 0 here.
        XslCreator::ForgetLabelLanguage();
        server.SetRawHandler(files_.Handler());
        // This test's own folder for the print manager's temporary files.
        fs::create_directories(dir.path() / "temp");
        fs::create_directories(dir.path() / "profile" / "vorlacom" / "tab");
        std::ofstream(dir.path() / "profile" / "vorlacom" / "tab" / "vorlacom.ini", std::ios::app)
            << "[Print]\nTempDir=" << (dir.path() / "temp").string() << "\n";
        // Built after the ini has its TempDir line, so the setting is in place whenever the
        // manager reads it.
        manager_ = std::make_unique<PrintManager>(nullptr);
        manager_->SetJobRunner(&runner_);
        SetPrintManager(manager_.get());
        templates_ = dir.path() / "profile" / "vorlacom" / "files" / "LIB01" / "PrintTemplates" / "eng";
        fs::create_directories(templates_);
        Answer<C0183Record>("", [this](const C0183Record&, C0183Record& r) {
            ++labelFetches_;
            r.fieldListPath = "/srv/xsl_creator.eng";
        });
        // The field name is padded to 32 columns: z30-barcode has 11 characters and 21 blanks
        // follow. After one more blank comes the label.
        files_.ServeFile("/srv/xsl_creator.eng", std::string("z30-barcode").append(21, ' ') + " Item barcode\n");
        Answer<C0181Record>("", [this](const C0181Record& asked, C0181Record& r) {
            std::string sub = asked.header.subFunction;
            // Noted before the refusal, so a refused step is in steps_ as well, and a test sees
            // exactly how far an install got.
            steps_.push_back(sub);
            if (sub == failAt_) {
                r.header.returnStatus = 12;
                r.header.errorText = "refused";
                return;
            }
            // GET says where the upload goes, COPY names the backup and PREV says where the
            // preview stylesheet is fetched. Other sub-functions, such as IMPLEMENT, simply
            // succeed. A refused request returned above and carries none of these.
            if (sub == "GET")
                r.workPath = "/srv/work/upload.xsl";
            if (sub == "COPY")
                r.backupName = "loans-07.xsl.bak";
            if (sub == "PREV")
                r.workPath = "/srv/preview/loans-07.xsl";
        });
        sample_ = dir.path() / "sample.prn";
    }
    void TearDown() override {
        // The global pointer is cleared before the manager is destroyed, so nothing can reach a
        // dead manager through it. The runner is a member and outlives both.
        SetPrintManager(nullptr);
        manager_.reset();
        PickListFixture::TearDown();
    }
    // Writes a form in format 03 with two fields in section 1 and one in section 2. The file is
    // replaced each time, which matters because the editor writes the new format number into it: a
    // second call puts 03 back.
    void Sample(const std::string& form = "loans") {
        std::ofstream(sample_, std::ios::binary | std::ios::trunc)
            << "## - XML_XSL\r\n<?xml version=\"1.0\"?>\r\n<printout>\r\n<form-name>" << form
            << "</form-name>\r\n<form-format>03</form-format>\r\n<form-language>eng</form-language>\r\n"
               "<section-01>\r\n<z302-address>12 Elm St</z302-address>\r\n<z30-barcode>B1</z30-barcode>\r\n"
               "</section-01>\r\n<section-02>\r\n<z30-barcode>B2</z30-barcode>\r\n</section-02>\r\n</printout>\r\n";
    }
    int Run(int sections = 2) {
        // Each call builds a new editor that reads the sample as it is on disk now, including what
        // an earlier run wrote into it.
        XslCreator editor(nullptr, sample_.string(), sections, false, true, false, false, "LIB01");
        return editor.DoModal();
    }
    // The prompt for the new format number answers `number`.
    void AnswerFormat(ScopedModalScript& script, const char* number) {
        // Dialogs are answered in the order they are queued, so this must come before the OnDialog
        // for the editor itself. Only the pointer is captured: the text must live until the prompt
        // has run, as a string literal does.
        script->OnDialog([number](Dialog& d) {
            t::TypeText(number);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
    }

    RecordingRunner runner_;
    vorla::wire::StandInFiles files_;
    std::unique_ptr<PrintManager> manager_;
    fs::path templates_, sample_;
    int labelFetches_ = 0;
    std::vector<std::string> steps_;
    std::string failAt_;
};

TEST_F(XslCreatorTest, AHostileFormNameDoesNotOpenTheEditor) {
    Sample("../x");
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);  // the form name is reported
    EXPECT_EQ(Run(), 2);
    // Neither the label file nor C0181 is asked for: the name is turned down before the server is
    // involved.
    EXPECT_EQ(labelFetches_, 0);
    EXPECT_TRUE(steps_.empty());
    // The templates folder is PrintTemplates/eng, so a name of ../x joined to it would land one
    // level up, as PrintTemplates/x.xsl.
    EXPECT_FALSE(fs::exists(dir.path() / "profile" / "vorlacom" / "files" / "LIB01" / "PrintTemplates" / "x.xsl"));
}

TEST_F(XslCreatorTest, NewFormatInstallAndTheLabelFileOncePerLanguage) {
    Sample();
    // Format 03 has its stylesheet, so opening asks only for the new number, and the first message
    // box of the run is the install question.
    std::ofstream(templates_ / "loans-03.xsl") << "old";
    ScopedModalScript script;
    AnswerFormat(script, "7");
    script->OnDialog([&](Dialog& d) {
        auto& editor = dynamic_cast<XslCreator&>(d);
        // The number typed as 7 is padded to two digits in the file name.
        EXPECT_EQ(fs::path(editor.StylesheetPath()).filename(), "loans-07.xsl");
        // Section 1 from the sample, labelled from the label file, with its filler lines.
        ASSERT_EQ(editor.Section(1).Lines().GetSize(), 2 + 12);
        EXPECT_EQ(editor.Section(1).Lines()[1].Label(), "Item barcode");
        EXPECT_EQ(editor.List(1)->GetItemCount(), 14);
        // Section 2 opens as a grid, whose row 0 is the title; its data starts at row 1.
        EXPECT_EQ(editor.List(2)->GetItemText(0, 1), "Grid Title");
        Shoot(d, "XslCreator_screen0");
        editor.List(1)->SetCheck(1, true);
        PumpWaitingMessages();
        EXPECT_EQ(editor.Section(1).Lines()[0].Data(), "z30-barcode");
        EXPECT_EQ(editor.Section(1).Lines()[0].Checked(), 1);
        editor.SetSectionKind(1, "split");
        editor.ShowScreen(1, true, true);
        Shoot(d, "XslCreator_split");
        // A failed COPY keeps the dialog open with no success message.
        failAt_ = "COPY";
        d.SendCommand(XslCreator::kInstall, 0, d.Item(XslCreator::kInstall));
        PumpWaitingMessages();
        EXPECT_FALSE(d.IsEnded());
        failAt_.clear();
        d.SendCommand(XslCreator::kInstall, 0, d.Item(XslCreator::kInstall));
    });
    script->AnswerMessageBox(cmd::Yes);  // install
    script->AnswerMessageBox(cmd::Ok);  // the refused COPY
    script->AnswerMessageBox(cmd::Yes);  // install again
    script->AnswerMessageBox(cmd::Ok);  // the backup name
    EXPECT_EQ(Run(), 2);
    // The second install starts over with GET instead of going on after the COPY that failed, and
    // IMPLEMENT comes only after a COPY that succeeded.
    EXPECT_EQ(steps_, (std::vector<std::string>{"GET", "COPY", "GET", "COPY", "IMPLEMENT"}));
    ASSERT_GE(script->MessageBoxes().size(), 4u);
    // Index 3 is the fourth box: install, refused COPY, install again, backup name.
    EXPECT_NE(script->MessageBoxes()[3].text.find("loans-07.xsl.bak"), std::string::npos);
    // The editor also rewrites the sample, so the printout now names the format just made.
    EXPECT_NE(ReadFile(sample_).find("<form-format>07</form-format>"), std::string::npos);
    std::string uploaded = files_.Uploaded("/srv/work/upload.xsl");
    // rfind with position 0 looks only at the start, so this means "begins with". The conversion
    // line is put in front of the uploaded copy only; the local file checked below starts with the
    // stylesheet itself.
    EXPECT_EQ(uploaded.rfind("CHARACTER_CONVERSION=NONE\r\n", 0), 0u);
    EXPECT_NE(uploaded.find("./z30-barcode"), std::string::npos);
    // The installed stylesheet stays in its local form; the old format is untouched.
    std::string local = ReadFile(templates_ / "loans-07.xsl");
    EXPECT_EQ(local.rfind("<xsl:stylesheet\r\n", 0), 0u);
    EXPECT_EQ(ReadFile(templates_ / "loans-03.xsl"), "old");
    EXPECT_EQ(labelFetches_, 1);

    // Opened again in the same language: the label file is not fetched again.
    ScopedModalScript again;
    AnswerFormat(again, "7");
    again->OnDialog([](Dialog& d) { d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel)); });
    EXPECT_EQ(Run(), 2);
    // The count is still 1 from the first run, although this is a new editor object.
    EXPECT_EQ(labelFetches_, 1);
    // Cancel put the stylesheet back from its backup.
    EXPECT_EQ(ReadFile(templates_ / "loans-07.xsl"), local);
}

TEST_F(XslCreatorTest, PreviewPrintsTheSampleWithTheServersStylesheet) {
    const char* jar = "/usr/share/java/saxonb.jar";
    // Only the check of the printed page needs Saxon and Java. Everything before it runs without
    // them, and the test is marked as skipped at the very end.
    bool saxon = fs::exists(jar) && std::system("command -v java > /dev/null 2>&1") == 0;
    if (saxon) {
        // The jar is put under the test's own install root, under the name saxon8.jar.
        fs::create_directories(dir.path() / "root" / "vorlacom" / "bin");
        fs::copy_file(jar, dir.path() / "root" / "vorlacom" / "bin" / "saxon8.jar",
                      fs::copy_options::overwrite_existing);
    }
    // The preview stylesheet includes funcs.xsl by a relative name, so the file has to lie in the
    // same folder.
    fs::copy_file(fs::path(VORLA_XSL_TEST_DATA) / "funcs.xsl", templates_ / "funcs.xsl");
    const std::string preview =
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
        "<xsl:include href=\"funcs.xsl\"/>\n<xsl:template match=\"/\"><html><body><p>Previewed <xsl:value-of "
        "select=\"//z30-barcode\"/></p></body></html></xsl:template>\n</xsl:stylesheet>\n";
    // Served compressed: the check further down that the local file equals the plain text shows
    // that the editor inflated it.
    files_.ServeFile("/srv/preview/loans-07.xsl", Gzipped(dir.path(), preview), true);
    Sample();
    std::ofstream(templates_ / "loans-03.xsl") << "old";
    ScopedModalScript script;
    AnswerFormat(script, "7");
    script->OnDialog([&](Dialog& d) {
        auto& editor = dynamic_cast<XslCreator&>(d);
        // A failed GET is shown; the upload and the preview request are skipped, the preview runs.
        failAt_ = "GET";
        editor.OnPreview();
        // The steps stop at GET, so no PREV was sent. The next preview adds its own GET and PREV
        // to the same list.
        EXPECT_EQ(steps_, (std::vector<std::string>{"GET"}));
        failAt_.clear();
        editor.OnPreview();
        EXPECT_EQ(steps_, (std::vector<std::string>{"GET", "GET", "PREV"}));
        EXPECT_EQ(ReadFile(editor.StylesheetPath()), preview);  // inflated
        EXPECT_EQ(files_.Uploaded("/srv/work/upload.xsl").rfind("CHARACTER_CONVERSION=NONE\r\n", 0), 0u);
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    script->AnswerMessageBox(cmd::Ok);  // the refused GET
    for (int i = 0; i < 4; ++i) script->AnswerMessageBox(cmd::Ok);  // whatever printing reports
    EXPECT_EQ(Run(), 2);
    // Cancel removes the stylesheet the preview left.
    EXPECT_FALSE(fs::exists(templates_ / "loans-07.xsl"));
    if (!saxon)
        GTEST_SKIP() << "Saxon-B or Java is not installed";
    bool shown = false;
    // The stylesheet is version 1.0, where value-of takes the first node it finds, so the page
    // shows B1 from section 1 and not B2. One page with it is enough, whichever way it reached the
    // runner.
    for (const std::string& page : runner_.pages) shown = shown || page.find("Previewed B1") != std::string::npos;
    EXPECT_TRUE(shown) << (runner_.pages.empty() ? std::string("no page") : runner_.pages.back());
}

TEST_F(XslCreatorTest, AFailureAtEachInstallStepKeepsTheDialogOpen) {
    // Written once for all rounds: after the first one the sample names format 07, and Cancel has
    // removed that stylesheet. This is why later rounds have two more boxes to answer.
    Sample();
    std::ofstream(templates_ / "loans-03.xsl") << "old";
    for (std::string step : {"GET", "COPY", "IMPLEMENT", "upload"}) {  // the refused upload stays: last
        steps_.clear();
        // No sub-function is called upload, so in that round C0181 refuses nothing and only the
        // file transfer fails.
        failAt_ = step;
        if (step == "upload")
            files_.RefuseUpload("/srv/work/upload.xsl", "OPEN");
        bool open = false;
        ScopedModalScript script;
        AnswerFormat(script, "7");
        script->OnDialog([&](Dialog& d) {
            d.SendCommand(XslCreator::kInstall, 0, d.Item(XslCreator::kInstall));
            PumpWaitingMessages();
            // Read before Cancel, which ends the dialog in any case.
            open = !d.IsEnded();
            d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
        });
        if (step != "GET") {
            // The last round's Cancel removed loans-07.xsl: the editor says so and offers a
            // new form format, which this round takes.
            script->AnswerMessageBox(cmd::Ok);
            script->AnswerMessageBox(cmd::Yes);
        }
        // Message boxes are answered in the order queued, so these two must come after the answers
        // to the opening questions above.
        script->AnswerMessageBox(cmd::Yes);  // install
        script->AnswerMessageBox(cmd::Ok);   // the failure
        EXPECT_EQ(Run(), 2) << step;
        EXPECT_TRUE(open) << step;
        for (const auto& box : script->MessageBoxes()) EXPECT_EQ(box.text.find("installed"), std::string::npos) << step;
        // The upload lies between GET and COPY: when it is refused, the steps look the same as
        // when GET itself is refused.
        if (step == "GET" || step == "upload") {
            EXPECT_EQ(steps_, (std::vector<std::string>{"GET"})) << step;
        }
        if (step == "COPY") {
            EXPECT_EQ(steps_, (std::vector<std::string>{"GET", "COPY"}));
        }
        EXPECT_FALSE(fs::exists(templates_ / "loans-07.xsl")) << step;  // Cancel removed it
    }
}

// A disk that takes no more than a few bytes: the design cannot be written whole, so neither
// OK nor Preview sends the stylesheet (the file as it was, or cut short) to the server, and
// nothing is called installed; the dialog stays open with the design.
TEST_F(XslCreatorTest, AStylesheetThatCannotBeWrittenIsNotSentToTheServer) {
    std::ofstream(templates_ / "loans-03.xsl") << "old";
    struct Case {
        const char* button;
        int id;
    } cases[] = {{"OK", XslCreator::kInstall}, {"Preview", XslCreator::kPreview}};
    for (const Case& c : cases) {
        Sample();  // format 03 again: each round asks for its new format
        steps_.clear();
        bool open = false;
        ScopedModalScript script;
        AnswerFormat(script, "7");
        // The limit holds for the whole process, so it is in force only while the button's command
        // runs. It has to be lifted before Cancel, which writes or removes files itself.
        script->OnDialog([&](Dialog& d) {
            // Writes past 64 bytes fail (EFBIG) while the button runs.
            rlimit before{};
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
            // A write past the limit raises SIGXFSZ, which ends the process by default. Ignored,
            // the write fails with EFBIG instead, and the editor gets to see the error.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = before;
            // Only the soft limit is lowered. The hard limit stays, so the old value can be set
            // again without special rights.
            small.rlim_cur = 64;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
            d.SendCommand(c.id, 0, d.Item(c.id));
            ::setrlimit(RLIMIT_FSIZE, &before);
            // Put back after the limit is raised, so no write can meet the small limit with the
            // default action in place.
            std::signal(SIGXFSZ, oldHandler);
            PumpWaitingMessages();
            open = !d.IsEnded();
            d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
        });
        for (int i = 0; i < 4; ++i) script->AnswerMessageBox(cmd::Ok);
        EXPECT_EQ(Run(), 2) << c.button;
        EXPECT_TRUE(open) << c.button;
        // Not even GET was sent: the local file is written before the server is asked for
        // anything.
        EXPECT_TRUE(steps_.empty()) << c.button;
        ASSERT_FALSE(script->MessageBoxes().empty()) << c.button;
        EXPECT_NE(script->MessageBoxes()[0].text.find("cannot be written"), std::string::npos)
            << c.button << ": " << script->MessageBoxes()[0].text;
        for (const auto& box : script->MessageBoxes())
            EXPECT_EQ(box.text.find("installed"), std::string::npos) << c.button;
    }
}

TEST_F(XslCreatorTest, TheGridsDragMessagesAndCellEditsReachTheModel) {
    Sample();
    std::ofstream(templates_ / "loans-03.xsl") << "old";
    ScopedModalScript script;
    AnswerFormat(script, "7");
    script->OnDialog([&](Dialog& d) {
        auto& editor = dynamic_cast<XslCreator&>(d);
        editor.ShowScreen(2, true, true);
        // Section 2 (grid): the title and one data line; check the data line.
        editor.List(2)->SetCheck(1, true);
        PumpWaitingMessages();
        // Two lines count although one was checked here: the grid title counts as checked as well.
        EXPECT_EQ(editor.Section(2).Lines().CheckedCount(), 2);
        EXPECT_EQ(d.Send(kGridMayDrag, 0, 0), 0);  // the grid title stays
        // A drag that is allowed returns 1 and sets the section's dragging flag, which the drop
        // below relies on.
        EXPECT_EQ(d.Send(kGridMayDrag, 1, 0), 1);
        EXPECT_TRUE(editor.Section(2).dragging);
        EXPECT_EQ(d.Send(kGridMayDrop, 1, 0), 0);  // above the title
        // A refused drop ends the drag too. Were the flag left set, the section would still look
        // as if a line were being moved.
        EXPECT_FALSE(editor.Section(2).dragging);
        // A cell edit begun while the grid is not dragging opens the editor.
        GridDispInfo begin;
        // The begin and end notifications carry different sender ids, and both have to find their
        // way to section 2.
        begin.code = kGridBeginEdit;
        begin.idFrom = 6817;
        begin.item = 0;
        begin.subItem = 0;
        editor.Section(2).dragging = true;  // a drag that ended outside the list
        d.Send(vorla::win::msg::Notify, 6817, reinterpret_cast<vorla::win::LParam>(&begin));
        // Beginning an edit clears a flag left over from a drag that never got its drop message.
        EXPECT_FALSE(editor.Section(2).dragging);
        GridDispInfo end;
        end.code = kGridEndEdit;
        end.idFrom = 6457;
        end.item = 0;
        end.subItem = 0;
        end.text = "Loans";
        d.Send(vorla::win::msg::Notify, 6457, reinterpret_cast<vorla::win::LParam>(&end));
        // The new text has to reach both the model, from which the stylesheet is made, and the
        // cell the user sees.
        EXPECT_EQ(editor.Section(2).Lines()[0].Label(), "Loans");
        EXPECT_EQ(editor.List(2)->GetItemText(0, 0), "Loans");
        // The title drops apostrophes as they are typed.
        d.Item(XslCreator::kTitle)->SetText("Reader's loans");
        // The change notification is sent by hand, as typing would cause it; the handler then
        // writes the text back without the apostrophe.
        d.SendCommand(XslCreator::kTitle, vorla::win::notify::EditChange, d.Item(XslCreator::kTitle));
        EXPECT_EQ(d.Item(XslCreator::kTitle)->Text(), "Readers loans");
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    EXPECT_EQ(Run(), 2);
}

TEST_F(XslCreatorTest, AKindChosenInItsComboSwitchesOnceAndLeavesNoLineSelected) {
    Sample();
    ScopedModalScript script;
    AnswerFormat(script, "7");
    script->OnDialog([&](Dialog& d) {
        auto& editor = dynamic_cast<XslCreator&>(d);
        editor.ShowScreen(2, true, true);
        auto* combo = dynamic_cast<vorla::win::ComboBox*>(d.Item(6838));
        ASSERT_NE(combo, nullptr);
        // Does what a user's choice does: selects the entry, searching from the top with -1, and
        // sends the selection change as a command. The pump then lets the editor finish anything
        // it posted.
        auto choose = [&](const char* text) {
            combo->SetCurSel(combo->FindStringExact(-1, text));
            d.SendCommand(6838, vorla::win::notify::ComboSelChange, combo);
            PumpWaitingMessages();
        };
        choose("Free");
        EXPECT_EQ(editor.Section(2).Kind(), "free");
        const int lines = editor.Section(2).Lines().GetSize();
        // The grid title goes with the grid, so of its two lines only the data line is left before
        // the 12 filler lines are added.
        EXPECT_EQ(lines, 1 + 12);  // the data line and the filler lines
        EXPECT_EQ(editor.Section(2).Selected(), -1);
        EXPECT_EQ(editor.List(2)->GetNextSelected(), -1);
        EXPECT_EQ(vorla::win::Window::Focus(), editor.List(2));
        Shoot(d, "XslCreator_kind_free_ltr");
        // The kind the section already has changes nothing.
        editor.Section(2).Select(1);
        choose("Free");
        EXPECT_EQ(editor.Section(2).Lines().GetSize(), lines);
        EXPECT_EQ(editor.Section(2).Selected(), 1);
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    EXPECT_EQ(Run(), 2);
}

TEST(XslColumnWidthsTest, ThreeEqualColumnsOrThreeTenthsAndTheRest) {
    // 301 / 3 is 100 in whole pixels, and the one left over is not given to any column.
    EXPECT_EQ(XslColumnWidths(3, 301), (std::vector<int>{100, 100, 100}));
    // Three tenths of 301 is 90 after rounding down, three times over; the last column takes the
    // rest, 301 - 270 = 31.
    EXPECT_EQ(XslColumnWidths(4, 301), (std::vector<int>{90, 90, 90, 31}));
    EXPECT_EQ(XslColumnWidths(4, 0), (std::vector<int>{0, 0, 0, 0}));
    // There is no layout for two columns, so the result is empty and not two widths.
    EXPECT_TRUE(XslColumnWidths(2, 300).empty());
}

TEST_F(XslCreatorTest, TheListColumnsFollowEverySizeAndScreenChange) {
    Sample();
    ScopedModalScript script;
    AnswerFormat(script, "7");
    script->OnDialog([&](Dialog& d) {
        auto& editor = dynamic_cast<XslCreator&>(d);
        auto widths = [&](int k) {
            std::vector<int> w;
            for (int c = 0; c < editor.List(k)->GetColumnCount(); ++c) w.push_back(editor.List(k)->GetColumnWidth(c));
            return w;
        };
        // The first round checks the size at opening, the second a dialog 160 wider and 80 higher.
        for (int grow : {0, 160}) {
            vorla::win::Rect r = d.WindowRect();
            d.Move({r.left, r.top, r.right + grow, r.bottom + grow / 2});
            editor.ShowScreen(1, true, true);
            // The expected widths are worked out from the list's present client width, so the test
            // does not depend on exact pixel sizes. Section 1 has four columns and the grid in
            // section 2 three.
            EXPECT_EQ(widths(1), XslColumnWidths(4, editor.List(1)->ClientRect().right)) << grow;
            editor.ShowScreen(2, true, true);
            EXPECT_EQ(widths(2), XslColumnWidths(3, editor.List(2)->ClientRect().right)) << grow;
        }
        // A grid section made free again gains the display column by its literal name.
        editor.SetSectionKind(2, "free");
        PumpWaitingMessages();
        ASSERT_EQ(editor.List(2)->GetColumnCount(), 4);
        EXPECT_EQ(editor.List(2)->GetColumnHeading(3), "Display");
        // With a fourth column the widths must change from equal thirds to three tenths and the
        // rest.
        EXPECT_EQ(widths(2), XslColumnWidths(4, editor.List(2)->ClientRect().right));
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    EXPECT_EQ(Run(), 2);
}

// The print history's XSLCreator button asks the server first: the editor opens only
// when C0181 GET succeeds, and a refusal is shown as a request error.
TEST_F(XslCreatorTest, ThePrintHistoryButtonAsksTheServerBeforeTheEditor) {
    fs::path hour = fs::path(PrintHistoryRoot("LIB01", false)) / "20260103" / "08";
    fs::create_directories(hour);
    // The tags are not closed and there is no section 1, yet the request below expects 2 sections
    // and a patron address. So the number in the section tag counts, and the printout need not be
    // complete XML.
    std::ofstream(hour / "x.xml") << "## - XML_XSL\n<?xml version=\"1.0\"?>\n<section-02>\n<z302-address>\n";
    std::vector<XslCreatorRequest> opened;
    // The hook receives the request in place of the editor, so no editor dialog has to be scripted
    // here.
    SetXslCreatorHook([&](const XslCreatorRequest& r) { opened.push_back(r); });
    for (const char* fail : {"GET", ""}) {
        failAt_ = fail;
        steps_.clear();
        ScopedModalScript script;
        script->AnswerMessageBox(cmd::Ok);
        script->OnDialog([&](Dialog& d) {
            auto* history = dynamic_cast<PrintHistoryDlg*>(&d);
            if (history == nullptr)
                return;
            ASSERT_TRUE(d.Item(PrintHistoryDlg::kXslCreator)->IsEnabled());
            history->OnXslCreator();
            d.SendCommand(cmd::Cancel, 0, nullptr);
        });
        RunPrintHistoryDlg(nullptr, "LIB01", [](const std::string& key) { return key; });
        // Both rounds ask exactly once; the difference shows only in what follows, one message box
        // or one opened request.
        EXPECT_EQ(steps_, (std::vector<std::string>{"GET"})) << fail;
        EXPECT_EQ(script->MessageBoxes().size(), std::string(fail).empty() ? 0u : 1u) << fail;
        // opened is not cleared between the rounds. That works because the refused round comes
        // first and adds nothing.
        EXPECT_EQ(opened.size(), std::string(fail).empty() ? 1u : 0u) << fail;
    }
    // The hook refers to the local vector opened, so it is taken out before the test returns.
    SetXslCreatorHook(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].sections, 2);
    EXPECT_TRUE(opened[0].patronAddress);
    EXPECT_EQ(opened[0].library, "LIB01");
}

TEST_F(XslCreatorTest, OpeningQuestionsAndCancel) {
    Sample();
    // The answers to the question whether to make a new format: Cancel opens no editor, No edits
    // the form's general stylesheet, and Yes asks for a number, where 5 gives loans-05.xsl.
    struct Case {
        int answer;
        const char* expectFile;
        bool opens;
    } cases[] = {{cmd::Cancel, "", false}, {cmd::No, "loans.xsl", true}, {cmd::Yes, "loans-05.xsl", true}};
    for (const Case& c : cases) {
        ScopedModalScript script;
        script->AnswerMessageBox(cmd::Ok);  // no stylesheet for the form yet
        script->AnswerMessageBox(c.answer);
        if (c.answer == cmd::Yes)
            AnswerFormat(script, "5");
        // Stays empty when no editor opens, which is what the Cancel case expects as its file
        // name.
        std::string path;
        if (c.opens) {
            script->OnDialog([&](Dialog& d) {
                path = dynamic_cast<XslCreator&>(d).StylesheetPath();
                d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
            });
        }
        EXPECT_EQ(Run(), 2);
        EXPECT_EQ(fs::path(path).filename().string(), c.expectFile) << c.answer;
        if (c.opens) {
            EXPECT_EQ(fs::path(path).parent_path(), templates_) << path;
        }
        // Nothing was there before: Cancel leaves nothing behind.
        if (!path.empty()) {
            EXPECT_FALSE(fs::exists(path));
        }
    }
}

TEST_F(XslCreatorTest, MoreThanTenSectionsGiveTenListsAndOneMessage) {
    Sample();
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);  // sections above ten
    script->AnswerMessageBox(cmd::Ok);  // no stylesheet for the form yet
    script->AnswerMessageBox(cmd::No);        // no format of its own: edit loans.xsl
    int count = 0;
    script->OnDialog([&](Dialog& d) {
        count = dynamic_cast<XslCreator&>(d).SectionCount();
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    // 40 sections are asked for. The editor opens with 10 lists, and its first message gives the
    // number asked for, not the number it keeps.
    EXPECT_EQ(Run(40), 2);
    EXPECT_EQ(count, 10);
    EXPECT_NE(script->MessageBoxes()[0].text.find("40"), std::string::npos);
}

TEST_F(XslCreatorTest, RightToLeftImages) {
    // The direction is set before Run builds the editor, so the dialog is laid out from right to
    // left from the start.
    RightToLeft();
    XslCreator::ForgetLabelLanguage();
    Sample();
    ScopedModalScript script;
    script->AnswerMessageBox(cmd::Ok);  // no stylesheet for the form yet
    script->AnswerMessageBox(cmd::No);
    script->OnDialog([&](Dialog& d) {
        auto& editor = dynamic_cast<XslCreator&>(d);
        Shoot(d, "XslCreator_screen0_rtl");
        editor.SetSectionKind(1, "split");
        editor.ShowScreen(1, true, true);
        Shoot(d, "XslCreator_split_rtl");
        // A grid section made free through its combo: no line selected, the list in front.
        editor.ShowScreen(2, true, true);
        auto* combo = dynamic_cast<vorla::win::ComboBox*>(d.Item(6838));
        ASSERT_NE(combo, nullptr);
        combo->SetCurSel(combo->FindStringExact(-1, "Free"));
        d.SendCommand(6838, vorla::win::notify::ComboSelChange, combo);
        PumpWaitingMessages();
        EXPECT_EQ(editor.List(2)->GetNextSelected(), -1);
        Shoot(d, "XslCreator_kind_free_rtl");
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    EXPECT_EQ(Run(), 2);
}

// Installed from a section screen, the stylesheet still has the signature and the address
// blocks chosen on screen 0, whose boxes that screen hides.
TEST_F(XslCreatorTest, ScreenZeroChoicesHoldOnEverySectionScreen) {
    Sample();
    std::ofstream(templates_ / "loans-03.xsl") << "old";
    ScopedModalScript script;
    AnswerFormat(script, "7");
    script->OnDialog([&](Dialog& d) {
        auto& editor = dynamic_cast<XslCreator&>(d);
        for (int id : {XslCreator::kSignatureBox, XslCreator::kPatronBox}) {
            auto* box = dynamic_cast<vorla::win::Button*>(d.Item(id));
            ASSERT_NE(box, nullptr) << id;
            // Setting the check only changes the box; the command after it tells the editor, as a
            // click would.
            box->SetCheck(1);
            d.SendCommand(id, 0, box);
        }
        d.Item(XslCreator::kSignature)->SetText("The librarian");
        // The design is read on every screen, screen 0 included, because the boxes are hidden on
        // the others and their values must not depend on being visible.
        for (int screen : {0, 1, 2}) {
            editor.ShowScreen(screen, true, true);
            XslDesign design = editor.Design();
            EXPECT_TRUE(design.signatureOn) << screen;
            EXPECT_EQ(design.signature, "The librarian") << screen;
            EXPECT_TRUE(design.patronAddress) << screen;
            // This box was not ticked. It shows that the address choices are kept apart and are
            // not all reported as on.
            EXPECT_FALSE(design.subLibraryAddress) << screen;
        }
        // The loop ended on screen 2, so this install runs while the boxes of screen 0 are hidden.
        d.SendCommand(XslCreator::kInstall, 0, d.Item(XslCreator::kInstall));
    });
    script->AnswerMessageBox(cmd::Yes);  // install
    script->AnswerMessageBox(cmd::Ok);   // the backup name
    EXPECT_EQ(Run(), 2);
    std::string uploaded = files_.Uploaded("/srv/work/upload.xsl");
    EXPECT_NE(uploaded.find("The librarian"), std::string::npos);
    // The patron address appears in the stylesheet as a call of a named template, so the test
    // looks for the call and not for address text.
    EXPECT_NE(uploaded.find("<xsl:call-template name=\"patron-address\"/>"), std::string::npos);
}

// The controls follow the dialog's size by their anchors: the lists grow both ways, the
// side buttons keep to the right edge, Cancel and Help to the bottom right corner, the
// captions and kinds stay where they are, the screen tabs widen.
TEST_F(XslCreatorTest, TheControlsFollowTheDialogsSize) {
    Sample();
    std::ofstream(templates_ / "loans-03.xsl") << "old";
    ScopedModalScript script;
    AnswerFormat(script, "7");
    script->OnDialog([&](Dialog& d) {
        auto& editor = dynamic_cast<XslCreator&>(d);
        // A control that is missing gives an empty rectangle, so the growth checks fail with
        // numbers and the test does not crash.
        auto rect = [&](vorla::win::Window* w) { return w != nullptr ? w->WindowRect() : vorla::win::Rect{}; };
        ASSERT_NE(editor.TabControl(), nullptr);
        vorla::win::Rect list0 = rect(editor.List(1)), ok0 = rect(d.Item(XslCreator::kInstall)),
                         cancel0 = rect(d.Item(cmd::Cancel)), kind0 = rect(d.Item(6837)),
                         tabs0 = rect(editor.TabControl());
        vorla::win::Rect r = d.WindowRect();
        // The top left corner stays put, so any shift of a control comes from its anchors. Width
        // and height grow by different amounts, so a mix-up of the two would show.
        d.Move({r.left, r.top, r.right + 100, r.bottom + 60});
        PumpWaitingMessages();
        vorla::win::Rect list1 = rect(editor.List(1)), ok1 = rect(d.Item(XslCreator::kInstall)),
                         cancel1 = rect(d.Item(cmd::Cancel)), kind1 = rect(d.Item(6837)),
                         tabs1 = rect(editor.TabControl());
        EXPECT_EQ(list1.Width() - list0.Width(), 100);
        EXPECT_EQ(list1.Height() - list0.Height(), 60);
        EXPECT_EQ(ok1.left - ok0.left, 100);
        // The button moves sideways only; unlike Cancel it keeps its distance from the top.
        EXPECT_EQ(ok1.top, ok0.top);
        EXPECT_EQ(cancel1.left - cancel0.left, 100);
        EXPECT_EQ(cancel1.top - cancel0.top, 60);
        EXPECT_EQ(kind1.left, kind0.left);
        EXPECT_EQ(kind1.top, kind0.top);
        EXPECT_EQ(tabs1.Width() - tabs0.Width(), 100);
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    EXPECT_EQ(Run(), 2);
}

// Each colour is the first side's value of exactly 11 characters, the profile side first.
TEST_F(XslCreatorTest, TheColoursComeFromEitherSideWhenElevenCharactersLong) {
    const fs::path profile = dir.path() / "profile" / "vorlacom" / "tab" / "vorlacom.ini";
    const fs::path install = dir.path() / "root" / "vorlacom" / "tab" / "vorlacom.ini";
    // Each round rewrites the whole profile file, so the settings it had, TempDir among them, are
    // put back in front of the colour section.
    const std::string kept = ReadFile(profile);
    struct Case {
        const char* profile;
        const char* install;
        vorla::win::Color expect;
    } cases[] = {
        {nullptr, nullptr, vorla::win::Rgb(255, 0, 0)},
        {nullptr, "000,000,255", vorla::win::Rgb(0, 0, 255)},
        {"1,2,3", "010,020,030", vorla::win::Rgb(10, 20, 30)},
        {"", "010,020,030", vorla::win::Rgb(10, 20, 30)},
        {"000,200,000", "010,020,030", vorla::win::Rgb(0, 200, 0)},
        {"1,2,3", "4,5,6", vorla::win::Rgb(255, 0, 0)},
    };
    // A null pointer means that the key is not written at all, while an empty string writes it
    // with no value. Example: 1,2,3 has 5 characters and is passed over, so 010,020,030 from the
    // install side gives Rgb(10, 20, 30). With both sides too short the default, red, is used.
    for (const Case& c : cases) {
        std::ofstream(profile, std::ios::trunc) << kept << "[XslCreator]\n"
                                                << (c.profile ? std::string("SplitColor=") + c.profile + "\n" : "");
        std::ofstream(install, std::ios::trunc)
            << "[XslCreator]\n" << (c.install ? std::string("SplitColor=") + c.install + "\n" : "");
        EXPECT_EQ(XslColourSetting("SplitColor", "255,000,000"), c.expect)
            << (c.profile ? c.profile : "-") << " / " << (c.install ? c.install : "-");
    }
    // The lists take them when the editor opens.
    std::ofstream(install, std::ios::trunc) << "[XslCreator]\nSplitColor=000,000,255\nAddressColor=001,002,003\n";
    Sample();
    std::ofstream(templates_ / "loans-03.xsl") << "old";
    ScopedModalScript script;
    AnswerFormat(script, "7");
    script->OnDialog([&](Dialog& d) {
        auto& editor = dynamic_cast<XslCreator&>(d);
        // The sample has two sections, yet list 10 exists and has its colours: they are set on
        // lists without a section as well.
        for (int k : {1, 10}) {
            // The profile still holds 1,2,3 from the last case. That is too short, so the install
            // side's blue is used.
            EXPECT_EQ(editor.List(k)->lineColour1, vorla::win::Rgb(0, 0, 255)) << k;
            EXPECT_EQ(editor.List(k)->lineColour2, vorla::win::Rgb(1, 2, 3)) << k;
        }
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    EXPECT_EQ(Run(), 2);
}

// The free section's display column at opening is captioned from window.dat like the
// others; only a layout change adds it by its literal name.
TEST_F(XslCreatorTest, TheOpeningsDisplayColumnTakesItsWindowDatCaption) {
    const fs::path windowDat = dir.path() / "root" / "vorlacom" / "tab" / "eng" / "window.dat";
    std::string text = ReadFile(windowDat);
    const std::string line = "XslCreator.ColCaption.Display            Display";
    // The line must match the file to the blank; otherwise the replace below would have no valid
    // position.
    ASSERT_NE(text.find(line), std::string::npos);
    // The new caption differs from the literal Display, so the headings tell which of the two
    // sources was used.
    text.replace(text.find(line), line.size(), "XslCreator.ColCaption.Display            Print if empty");
    std::ofstream(windowDat, std::ios::binary | std::ios::trunc) << text;
    // A new table is made once the file has been rewritten, and then set as the current one, so
    // the editor looks up the changed caption.
    table_ = std::make_unique<vorla::TextTable>("eng");
    vorla::SetTextTable(table_.get());
    Sample();
    std::ofstream(templates_ / "loans-03.xsl") << "old";
    ScopedModalScript script;
    AnswerFormat(script, "7");
    script->OnDialog([&](Dialog& d) {
        auto& editor = dynamic_cast<XslCreator&>(d);
        ASSERT_EQ(editor.List(1)->GetColumnCount(), 4);
        EXPECT_EQ(editor.List(1)->GetColumnHeading(3), "Print if empty");
        EXPECT_EQ(editor.List(1)->GetColumnHeading(2), "Field type");
        editor.SetSectionKind(2, "split");
        PumpWaitingMessages();
        ASSERT_EQ(editor.List(2)->GetColumnCount(), 4);
        // The column added by the switch ignores window.dat, while the heading next to it keeps
        // the caption it had.
        EXPECT_EQ(editor.List(2)->GetColumnHeading(3), "Display");
        EXPECT_EQ(editor.List(2)->GetColumnHeading(2), "Field type");
        editor.SetSectionKind(2, "grid");
        PumpWaitingMessages();
        // Going back to a grid takes the display column away again.
        EXPECT_EQ(editor.List(2)->GetColumnCount(), 3);
        d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
    });
    EXPECT_EQ(Run(), 2);
}

}  // namespace
}  // namespace picklist_test
