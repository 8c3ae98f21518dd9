// The conversion page of the Record tab in the cataloguing frame against the
// demo server: Convert.ini read into the procedures, a LOCAL run of an ISO 2709
// file made by yaz-marcdump listed and opened in the editor, two runs in one
// second, the 21st selected record refused, a REMOTE run through the server's
// file service, each remote step failing, and the views in both directions.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/convert/ConvertTestTools.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogMainTabs.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/convert/RecordConvert.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "support/Snapshots.h"
#include "tools/demo/DemoFiles.h"
#include "tests/catalog/CatalogDemoFrame.h"

namespace vorla::catalog {
namespace {

namespace fs = std::filesystem;
using vorla::test::ReadBytes;
using vorla::test::RunFilter;
using vorla::test::WriteBytes;

// Drives the conversion page as a user would, by choosing a file and a procedure, pressing buttons
// and then looking at the lists, the output folder, the editor's documents and the message boxes.
// The fixture starts a demo server, writes a profile with input and output folders and a procedure
// table, and registers the views; StartFrame then opens the page and must run first in a frame
// test. Local runs convert in the client, remote ones send the file to the server and fetch the
// result. In both cases the result lands in the output folder that feeds the page's document list.
const char* const kRecordsXml = R"(<collection xmlns="http://www.loc.gov/MARC21/slim">
<record><leader>00000nam a2200000 a 4500</leader>
<controlfield tag="001">1</controlfield>
<datafield tag="245" ind1="1" ind2="0"><subfield code="a">Converted first</subfield></datafield>
<datafield tag="500" ind1=" " ind2=" "><subfield code="a">A note</subfield></datafield>
</record>
<record><leader>00000nam a2200000 a 4500</leader>
<controlfield tag="001">2</controlfield>
<datafield tag="245" ind1="1" ind2="0"><subfield code="a">Converted second</subfield></datafield>
</record>
</collection>
)";

// The columns start at 0 for the location, 11 for the type, 32 for the selector and 53 for the
// description. The line with '!' is skipped, so the tests choose the procedures by the numbers 0
// to 5 in this order.
const char* const kConvertIni =
    "! procedures of the tests\n"
    "LOCAL      2709OCLC             CPUTF                MARC 21 in UTF-8\n"
    "local      2709oclc                                  Small letters, no selector   \n"
    "REMOTE     COPY                                      On the server\n"
    "REMOTE     NOSUCH                                    Unknown on the server\n"
    "ELSEWHERE  2709OCLC                                  Neither\n"
    "LOCAL\n";

TEST(ConvertIni, ProceduresByColumns) {
    const auto procedures = ParseConvertIni(kConvertIni);
    ASSERT_EQ(procedures.size(), 6u);
    EXPECT_EQ(procedures[0].Code(), "LOCAL,2709OCLC,CPUTF");
    EXPECT_EQ(procedures[0].description, "MARC 21 in UTF-8");
    EXPECT_EQ(procedures[1].location, "local");
    // The blanks at the end of the description are cut, while the letters of location and type
    // stay as written.
    EXPECT_EQ(procedures[1].description, "Small letters, no selector");
    // An empty selector leaves no comma behind it, but the comma after the location stays even
    // when the type is empty, as the last procedure shows.
    EXPECT_EQ(procedures[1].Code(), "local,2709oclc");
    EXPECT_EQ(procedures[2].type, "COPY");
    EXPECT_EQ(procedures[5].Code(), "LOCAL,");
    EXPECT_EQ(procedures[5].description, "");
}

// The pieces depend on each other in order: the programs and the server first, then the profile
// and Convert.ini, then the session, and last the view registrations. StartFrame is kept apart so
// that a test can still prepare files before the page exists.
class ConvertViewsTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "catalog"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20240315, true));
        WriteCommonSettings();
        WriteCatalogDemoProfile("[OffLine]\nOffLine=N\n[ConvertFile]\nDefaultInputDir=" +
                                (dir_.path() / "in").string() + "\nDefaultOutputDir=" +
                                (dir_.path() / "out").string() + "\n");
        // Written before any frame opens, so the page finds the procedures when it is made.
        Write(root_ / "catalog" / "tab" / "Convert.ini", kConvertIni);
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramCataloguing));
        RegisterCatalogProgram();
        RegisterRecordEditor();
        RegisterConvertViews();
    }
    void TearDown() override {
        // The frame goes first, while the session its windows work in is still there.
        frame_.reset();
        // The showers are static and would outlive this fixture, so they are cleared for the tests
        // that follow.
        EditorWorkspace::SetDocumentShower(nullptr);
        EditorWorkspace::SetConvertFileShower(nullptr);
        LeaveSession();
    }
    // Call it within ASSERT_NO_FATAL_FAILURE: a failed assertion leaves only this function, and
    // the test would go on with null views.
    void StartFrame() {
        ASSERT_TRUE(test::StartCatalogDemoFrame(frame_));
        frame_->ShowMainTab(CatalogMainFrame::kRecordTab, -1);
        frame_->Workspace().ShowConvertPage(RecordTree::kConvert);
        // The views are looked up once the convert page has been shown. The frame owns them, so
        // these pointers end with frame_.
        convert_ = frame_->Workspace().ViewAs<RecordConvert>("RecordConvert");
        expand_ = frame_->Workspace().ViewAs<RecordConvertExpand>("RecordConvertExpand");
        ASSERT_NE(convert_, nullptr);
        ASSERT_NE(expand_, nullptr);
    }
    std::string IsoFile() {
        const std::string iso = RunFilter("yaz-marcdump -i marcxml -o marc /dev/stdin", kRecordsXml, dir_.path());
        EXPECT_FALSE(iso.empty()) << "yaz-marcdump is missing";
        const fs::path path = dir_.path() / "records.mrc";
        WriteBytes(path, iso);
        return path.string();
    }
    // Sets the controls directly and refreshes the Run button by hand, without relying on a change
    // message from the edit field. The procedure is its index in kConvertIni.
    void Choose(const std::string& input, int procedure) {
        convert_->Child(RecordConvert::kInputPath)->SetText(input);
        convert_->UpdateRunButton();
        static_cast<win::ComboBox*>(convert_->Child(RecordConvert::kProcedures))->SetCurSel(procedure);
    }
    // Sends the click message straight to the page. It does not look at whether the button is
    // enabled, so tests check that separately.
    void Press(int id) { convert_->Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0); }
    // The output folder must exist, as the directory iterator throws otherwise. Names are sorted
    // because the iteration order is unspecified.
    std::vector<std::string> OutputFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path() / "out"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<CatalogMainFrame> frame_;
    RecordConvert* convert_ = nullptr;
    RecordConvertExpand* expand_ = nullptr;
    win::ScopedModalScript script_;
};

TEST_F(ConvertViewsTest, LocalRunListsTheRecordsAndOpensThemInTheEditor) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    EXPECT_EQ(convert_->Procedures().size(), 6u);
    // Without an input path there is nothing to run.
    EXPECT_FALSE(convert_->IsEnabledControl(RecordConvert::kRun));
    Choose(IsoFile(), 1);  // small letters run here too
    EXPECT_TRUE(convert_->IsEnabledControl(RecordConvert::kRun));
    Press(RecordConvert::kRun);
    ASSERT_EQ(convert_->FilePaths().size(), 1u);
    // The output is named after the input with a suffix added, so only the beginning can be
    // compared.
    EXPECT_EQ(fs::path(convert_->FilePaths()[0]).filename().string().rfind("records.mrc.", 0), 0u);
    EXPECT_EQ(convert_->DocumentList().LineCount(), 2);
    EXPECT_NE(convert_->DocumentList().LineAt(0).find("Converted first"), std::string::npos);
    // The first record shows below: four header lines, the separator and its fields.
    EXPECT_GE(expand_->List().LineCount(), 8);
    EXPECT_NE(expand_->List().LineAt(0).find("DEMO"), std::string::npos);
    // Nothing was selected by the test: the run itself leaves the first record chosen, which
    // enables editing.
    EXPECT_TRUE(convert_->IsEnabledControl(RecordConvert::kEdit));

    // Two selected: the lower view clears, editing stays; both open in the editor.
    convert_->DocumentList().SetSel(1, true);
    convert_->UpdateSelection();
    EXPECT_EQ(expand_->List().LineCount(), 0);
    EXPECT_TRUE(convert_->IsEnabledControl(RecordConvert::kEdit));
    // Counted first, because the check is on the two documents added, not on the total.
    const int before = frame_->Workspace().DocumentCount();
    Press(RecordConvert::kEdit);
    ASSERT_EQ(frame_->Workspace().DocumentCount(), before + 2);
    // The new documents follow the existing ones in list order, so this is the second record,
    // which also becomes the active one.
    CatalogDocument* second = frame_->Workspace().Document(before + 1);
    bool titled = false;
    for (int i = 0; i < second->EntryCount(); ++i)
        titled = titled || second->Entry(i).Tag3() == "245";
    EXPECT_TRUE(titled);
    EXPECT_EQ(frame_->Workspace().GetActiveDocument(), second);
    // SEND stores the converted record on the server as a new record.
    EXPECT_EQ(second->Db(), "DEMO");
    EXPECT_EQ(second->Send(), 1);
    EXPECT_TRUE(second->IsSent());
    // The converted header had SYSID 0; a number above zero shows that the server gave the record
    // its own.
    EXPECT_GT(second->SysId(), 0);
    // The hand-over files are gone.
    std::string files;
    // Each record handed to the editor has its own numbered file, starting at 0.
    MakeProfileProgramPath(files, {"files"});
    EXPECT_FALSE(fs::exists(fs::path(files) / "convert.0"));
    EXPECT_FALSE(fs::exists(fs::path(files) / "convert.1"));
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected()[0];
}

TEST_F(ConvertViewsTest, TwoRunsInOneSecondKeepBothOutputs) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    Choose(IsoFile(), 0);
    Press(RecordConvert::kRun);
    const std::string first = convert_->LastOutput();
    // Pressed at once, so both runs normally fall within the same second and a name made from the
    // time alone would repeat.
    Press(RecordConvert::kRun);
    const std::string second = convert_->LastOutput();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    // Equal contents show that the second run neither added to the first file nor cut it short.
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
    EXPECT_EQ(convert_->FilePaths().size(), 2u);

    // Removing a file removes its line; the last one leaves both lists empty.
    Press(RecordConvert::kRemove);
    Press(RecordConvert::kRemove);
    EXPECT_TRUE(convert_->FilePaths().empty());
    EXPECT_EQ(convert_->DocumentList().LineCount(), 0);
    EXPECT_FALSE(convert_->IsEnabledControl(RecordConvert::kRemove));
    // Removing deletes the file from the folder, not just its line in the list.
    EXPECT_TRUE(OutputFiles().empty());
}

TEST_F(ConvertViewsTest, RefusedRunsLeaveNoOutput) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    // Neither LOCAL nor REMOTE; LOCAL without a type; a file without records.
    Choose(IsoFile(), 4);
    Press(RecordConvert::kRun);
    Choose(IsoFile(), 5);
    Press(RecordConvert::kRun);
    const fs::path empty = dir_.path() / "empty.txt";
    WriteBytes(empty, "nothing\n");
    Choose(empty.string(), 0);
    Press(RecordConvert::kRun);
    const auto& boxes = script_->MessageBoxes();
    // One box for each refused run, in the order they were pressed.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[0].text.find("LOCAL or REMOTE"), std::string::npos);
    EXPECT_NE(boxes[1].text.find("is not known"), std::string::npos);
    EXPECT_NE(boxes[2].text.find("No record was found"), std::string::npos);
    EXPECT_TRUE(OutputFiles().empty());
}

TEST_F(ConvertViewsTest, MoreThanTwentyRecordsAreRefused) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    std::string many;
    for (int i = 0; i < 21; ++i)
        many += "### Document number " + std::to_string(i) + "\nDB    L DEMO\nSYSID L 0\n24510 L $$aRecord " +
                std::to_string(i) + "\n";
    // No run has made the folder yet, and WriteBytes would write nothing without it.
    fs::create_directories(dir_.path() / "out");
    WriteBytes(dir_.path() / "out" / "many.conv", many);
    // The file did not come from a run of this page, so the list has to be read again.
    convert_->RefreshFileList();
    ASSERT_EQ(convert_->DocumentList().LineCount(), 21);
    // The index -1 selects all the lines, which makes 21, one over the limit.
    convert_->DocumentList().SetSel(-1, true);
    convert_->UpdateSelection();
    const int before = frame_->Workspace().DocumentCount();
    Press(RecordConvert::kEdit);
    // The whole request is refused; the first 20 are not opened either.
    EXPECT_EQ(frame_->Workspace().DocumentCount(), before);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("at most 20"), std::string::npos);
}

TEST_F(ConvertViewsTest, RemoteRunThroughTheServer) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    // The demo's conversion keeps the file: a converted file goes up and comes back.
    std::string local = "### Document number 0\nDB    L DEMO\nSYSID L 0\nFMT   L BK\n24510 L $$aFrom the server\n";
    local += std::string("500   L $$a") + "\x1E\x1F\r\n";  // raw bytes travel unchanged
    const fs::path input = dir_.path() / "remote.mrc";
    WriteBytes(input, local);
    Choose(input.string(), 2);
    Press(RecordConvert::kRun);
    ASSERT_EQ(convert_->FilePaths().size(), 1u) << (script_->MessageBoxes().empty() ? "" : script_->MessageBoxes()[0].text);
    // Uploaded byte for byte under the name the server handed out.
    bool found = false;
    // The server chooses the stored name, so the upload is found by its contents.
    for (const auto& e : fs::directory_iterator(vorla::demo::ServedFileFolder()))
        if (ReadBytes(e.path()) == local)
            found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(convert_->DocumentList().LineCount(), 1);
    // The heading keeps its number although the record has a 245 field: the file comes back as it
    // was sent and is not renamed by title as a local run would do.
    EXPECT_NE(convert_->DocumentList().LineAt(0).find("Document number 0"), std::string::npos);

    // The server's conversion fails: its error is shown and nothing is left.
    Choose(input.string(), 3);
    Press(RecordConvert::kRun);
    EXPECT_EQ(convert_->FilePaths().size(), 1u);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    // The one file is the output of the earlier successful run.
    EXPECT_EQ(OutputFiles().size(), 1u);

    // Off line the first step answers -96 without a call.
    ::setenv("OffLine", "Y", 1);
    // The same procedure as before, now with OffLine set. The variable belongs to the whole
    // process, so it is put back straight afterwards.
    Press(RecordConvert::kRun);
    ::setenv("OffLine", "N", 1);
    // The step that was refused off line still tells the user, with a second box.
    EXPECT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_EQ(OutputFiles().size(), 1u);
}

TEST_F(ConvertViewsTest, ViewsInBothDirections) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    Choose(IsoFile(), 0);
    Press(RecordConvert::kRun);
    const fs::path out = vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS", dir_.path());
    // Left to right comes first, since the frame starts that way and needs no switch.
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // The page is shown again after a switch of direction. The same view pointers are used in
        // both rounds, so the views have to survive the change.
        frame_->ShowMainTab(CatalogMainFrame::kRecordTab, -1);
        frame_->Workspace().ShowConvertPage(RecordTree::kConvert);
        EXPECT_TRUE(convert_->IsVisible());
        EXPECT_TRUE(expand_->IsVisible());
        const std::string suffix = direction == 'R' ? "-rtl.png" : "-ltr.png";
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("convert-page" + suffix)).string()));
    }
    // Leaves the session in the direction it started with.
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
}

}  // namespace
}  // namespace vorla::catalog
