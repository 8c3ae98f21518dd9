// The record's server operations through the real router against the
// stand-in server: store with and without check errors, field check, the
// cataloguing check of an outside record, reads and bad replies.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ScriptedRunner.h"
#include "support/FileBytes.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

namespace fs = std::filesystem;
using vorla::test::Entries;

// Each test works on one small record in LIB01 that is rebuilt for it, with its own profile,
// Windows directory and tables. The entries are LDR, 245 $$a, 245 $$b and 650 $$a, so an untouched
// record has an EntryCount of 4.
class RecordServerOperationsTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        SetProgramKind(kProgramCataloguing);
        const fs::path resources(VORLA_TEST_RESOURCES_DIR);
        // The old language directory goes first, because fs::copy without options fails on files
        // that are already there. Only the parent is created by hand, as the copy makes the last
        // directory itself.
        for (const char* program : {"catalog", "vorlacom"}) {
            const auto eng = dir.path() / "root" / program / "tab" / "eng";
            fs::remove_all(eng);
            fs::create_directories(eng.parent_path());
            fs::copy(resources / program / "tab" / "eng", eng);
        }
        // The Windows directory is a process-wide setting. The old value is kept so that TearDown
        // can put it back for tests that run later in the same process.
        savedWindows_ = platform::GetWindowsDirectory();
        fs::create_directories(dir.path() / "windows");
        platform::SetWindowsDirectory((dir.path() / "windows").string());
        // The text table and the catalogue tables are reached through globals that point at
        // objects this fixture owns, so both are in place before the document is made.
        table_ = std::make_unique<TextTable>("eng");
        SetTextTable(table_.get());
        tables_ = std::make_unique<CatalogTables>();
        SetCatalogTables(tables_.get());
        tables_->SetOffLine(false);
        doc = std::make_unique<CatalogDocument>(nullptr);
        doc->ChangeBase("LIB01");
        doc->InsertEntryParts("LDR  ", U'L', "00000nam", 0);
        // This line becomes two entries, one per subfield, which is why the 650 goes in at
        // position 3 and not 2. Subfield b holds blanks only, so that a test can tell whether a
        // send trims it.
        doc->InsertEntryParts("245  ", U'L', "$$aTitle$$b   ", 1);
        doc->InsertEntryParts("650  ", U'L', "$$aTopic", 3);
        doc->SetFileName("SRV.MRC");
        // Cleared so that a later IsSent() can only come from the call under test.
        doc->SetSent(false);
    }
    void TearDown() override {
        // The runner is static and the tests' lambdas hold references to their own locals, so it
        // must not outlive the test. The document goes next, ahead of the tables it was built on.
        CatalogDocument::SetCheckErrorsRunner({});
        doc.reset();
        tables_.reset();
        SetTextTable(nullptr);
        table_.reset();
        platform::SetWindowsDirectory(savedWindows_);
        StandInServiceFixture::TearDown();
    }
    // C0203: the record comes back numbered, with titles and the given check errors.
    void ServeUpdate(const std::string& sub, std::string errorData = "00") {
        // The error data is captured by value, because the handler runs when the request arrives,
        // long after ServeUpdate has returned.
        Answer<C0203Record>(sub, [errorData](const C0203Record&, C0203Record& r) {
            r.blockNumber = 44;
            r.errorData = errorData;
            r.recordKey = "KEY1";
            r.title1 = "Title one";
            r.title2 = "Title two";
        });
    }
    void ServeMessages() {
        Reply<C0209Record>("", [](C0209Record& r) {
            r.messageCount = 2;
            r.messages = Entries({"Field 245 lacks $c", "Field 650 unknown"});
        });
    }
    fs::path DocFile(const std::string& name) const {
        return dir.path() / "profile" / "catalog" / "doc" / name;
    }
    // An empty sub counts the calls of all sub-functions. Otherwise the match is exact, so asking
    // for "UPDATE" does not count "UPDATE-CHK".
    int Calls(const std::string& code, const std::string& sub = {}) {
        int n = 0;
        for (const auto& r : server.Requests())
            n += r.serviceCode == code && (sub.empty() || r.subFunction == sub);
        return n;
    }

    std::string savedWindows_;
    std::unique_ptr<TextTable> table_;
    std::unique_ptr<CatalogTables> tables_;
    std::unique_ptr<CatalogDocument> doc;
    win::ScopedModalScript script_;
};

// With error data "00" the check call also stores the record, so one request is enough. In the
// block each line has a four-digit length that does not count itself: "0014245  L$$aTitle" is five
// characters of tag, one of script and eight of text. An empty FMT line leads, although SetUp adds
// none. The reply's number 44 must reach both the document and its saved file.
TEST_F(RecordServerOperationsTest, AFaultlessSendIsOneUpdateCheck) {
    ServeUpdate("UPDATE-CHK");
    EXPECT_EQ(doc->Send(), 1);
    EXPECT_EQ(server.RequestCount(), 1u);
    auto sent = Sent<C0203Record>();
    EXPECT_EQ(sent->header.subFunction, "UPDATE-CHK");
    EXPECT_EQ(sent->header.libraryCode, "LIB01");
    // Trimmed: the blank subfield b did not travel.
    EXPECT_EQ(sent->blockText.substr(0, static_cast<std::size_t>(sent->blockLength)),
              "0006FMT  L0014LDR  L00000nam0014245  L$$aTitle0014650  L$$aTopic");
    EXPECT_TRUE(doc->IsSent());
    EXPECT_EQ(doc->SysId(), 44);
    EXPECT_EQ(doc->Title1(), "Title one");
    EXPECT_NE(vorla::test::ReadAll(DocFile("SRV.MRC")).find("SYSID L 44"), std::string::npos);
}

// The two sub-functions get separate answers: the check reports faults, the plain update none. The
// runner's 1 stands for OK and leads to the second call, which stores the record in spite of the
// faults.
TEST_F(RecordServerOperationsTest, FaultsOpenTheDialogAndOkStoresWithUpdate) {
    ServeUpdate("UPDATE-CHK", "0200030004");
    ServeUpdate("UPDATE");
    int opened = 0;
    CatalogDocument::SetCheckErrorsRunner([&](const win::Window*, const std::string& db) {
        ++opened;
        EXPECT_EQ(db, "LIB01");
        return 1;
    });
    EXPECT_EQ(doc->Send(), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Calls("C0203", "UPDATE"), 1);
    EXPECT_TRUE(doc->IsSent());
}

// The runner's 2 is passed on as the result of Send, and no UPDATE follows. The message request
// reuses what the check reply gave, its record key and its error data, so the document has to keep
// both between the two calls.
TEST_F(RecordServerOperationsTest, CancelGivesTwoAndFetchesTheMessages) {
    ServeUpdate("UPDATE-CHK", "0200030004");
    ServeMessages();
    CatalogDocument::SetCheckErrorsRunner([](const win::Window*, const std::string&) { return 2; });
    EXPECT_EQ(doc->Send(), 2);
    EXPECT_EQ(Calls("C0203", "UPDATE"), 0);
    auto asked = SentOf<C0209Record>("C0209");
    // This must be an ASSERT, since the next lines index the first request.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->recordKey, "KEY1");
    EXPECT_EQ(asked[0]->errorData.substr(0, 10), "0200030004");
    EXPECT_EQ(doc->CheckResults().MessageCount(), 2);
    EXPECT_TRUE(doc->checkResults);
    EXPECT_FALSE(doc->IsSent());
    // Without a dialog to show the faults nothing is stored.
    CatalogDocument::SetCheckErrorsRunner({});
    // The result is 0 here, which lets a caller tell a missing dialog from the user's cancel,
    // which gives 2.
    EXPECT_EQ(doc->Send(), 0);
}

TEST_F(RecordServerOperationsTest, CheckFieldSendsTheCursorLine) {
    ServeUpdate("CHECK", "01000300");
    ServeMessages();
    doc->cursorEntry = 2;  // subfield b of 245: block line 3 (FMT, LDR, 245)
    doc->cursorColumn = 9;
    EXPECT_EQ(doc->CheckField(), 1);
    EXPECT_EQ(Sent<C0203Record>()->cursorLine, 3);
    EXPECT_EQ(doc->cursorEntry, 2);
    EXPECT_EQ(doc->cursorColumn, 9);
    EXPECT_EQ(doc->CheckDocument(), 1);
    EXPECT_EQ(Sent<C0203Record>(2)->cursorLine, 0);
}

TEST_F(RecordServerOperationsTest, AnOutsideRecordsCataloguingCheckCallsNothing) {
    // The check depends on the record's base: for EXT01 it returns 0 before any request, and for
    // LIB01 the same record is sent and the flag "Y" gives 1.
    doc->ChangeBase("EXT01");
    EXPECT_EQ(doc->CheckCataloguing(), 0);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(fs::exists(DocFile("SRV.MRC")));  // reread and saved all the same
    doc->ChangeBase("LIB01");
    Answer<C0203Record>("CHECK-CAT", [](const C0203Record&, C0203Record& r) { r.flag = "Y"; });
    EXPECT_EQ(doc->CheckCataloguing(), 1);
}

TEST_F(RecordServerOperationsTest, AnEmptyReplyBlockLeavesRecordAndFile) {
    // Saved first, so that there is a file to compare with after the failed send.
    doc->SaveLocal();
    const std::string before = vorla::test::ReadAll(DocFile("SRV.MRC"));
    Answer<C0203Record>("UPDATE-CHK", [](const C0203Record&, C0203Record& r) {
        r.blockLength = 0;
        r.blockFieldCount = 0;
        r.blockText.clear();
    });
    // The answer has to be queued before Send, which shows its message box while it runs.
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(doc->Send(), 0);
    EXPECT_EQ(doc->EntryCount(), 4);
    EXPECT_EQ(vorla::test::ReadAll(DocFile("SRV.MRC")), before);
    EXPECT_FALSE(doc->IsSent());
}

// A non-zero status ends the operation with exactly one message box and a result of 0, and the
// four entries stay as they were.
TEST_F(RecordServerOperationsTest, AFailedCallIsShownAndChangesNothing) {
    Status("C0203", "SORT", 12, "Record is locked");
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(doc->Sort(), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(doc->EntryCount(), 4);
}

TEST_F(RecordServerOperationsTest, FixTakesTheRepliedBase) {
    // The sub-function is "FIX" padded to five characters with the routine's name after it, so
    // RunFix("MERGE") asks for "FIX  MERGE".
    Answer<C0203Record>("FIX  MERGE", [](const C0203Record&, C0203Record& r) { r.base = "LIB02"; });
    EXPECT_EQ(doc->RunFix("MERGE"), 1);
    EXPECT_EQ(doc->Db(), "LIB02");
}

TEST_F(RecordServerOperationsTest, ARecordReadFromTheServer) {
    Reply<C0202Record>("OPAC", [](C0202Record& r) {
        r.lockedFlag = "Y";
        r.title1 = "Server title";
        // The lengths leave out their own four digits: 8 for "FMT  LBK" and 10 for "245  L$$aT".
        // blockLength covers everything, here 12 + 14 = 26.
        const std::string text = "0008FMT  LBK0010245  L$$aT";
        r.blockNumber = 1001;
        r.blockFieldCount = 2;
        r.blockLength = static_cast<long>(text.size());
        r.blockText = text;
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    CatalogDocument read(nullptr);
    EXPECT_EQ(read.LoadFromServer("LIB01", 1001), 1);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);  // the record is locked
    EXPECT_TRUE(read.locked);
    EXPECT_EQ(read.SysId(), 1001);
    EXPECT_EQ(read.Db(), "LIB01");
    EXPECT_EQ(read.Fmt(), "BK");
    // The title comes from the reply's own field, not from the 245 line, which holds only "T".
    EXPECT_EQ(read.Title1(), "Server title");
    EXPECT_EQ(read.FileName().substr(0, 3), "NEW");
    EXPECT_EQ(Sent<C0202Record>()->documentNumber, 1001);
}

// Send tells the user once that it cannot go on. UpdateTitle must add no second box, so the count
// is still 1 at the end.
TEST_F(RecordServerOperationsTest, OffLineTheRecordServicesSendNothing) {
    tables_->SetOffLine(true);
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(doc->Send(), 0);
    EXPECT_EQ(server.RequestCount(), 0u);
    doc->SetSysId(5);
    doc->UpdateTitle();  // silent
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

// A line is read as tag and indicators, script, then text. "$$a  Title" prints as "|a Title": the
// mark becomes a bar, the leading blanks go and one space follows the code. Markup characters are
// escaped in tags, text and font name alike. The font argument is split after its leading digits,
// so "12Sans\"Serif" gives size 12 and family Sans"Serif.
TEST_F(RecordServerOperationsTest, TheInternalPrintoutIsAnHtmlTableAndCallsNothing) {
    const std::string html = CatalogDocument::InternalPrintHtml(
        "CAT   L $$aCLERK\r\n"
        "DB    L LIB01\r\n"
        "245 0 L $$a  Title$$bSub <&>\r\n"
        "500   L\r\n"
        "x<y   L $$aTag\r\n",
        "12Sans\"Serif", "Field", "Content");
    EXPECT_NE(html.find("<td nowrap>\n245 0\n</td>\n<td style=\"word-wrap: break-word;\">\n|a Title |b Sub "
                        "&lt;&amp;&gt;\n"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("CLERK"), std::string::npos);             // CAT lines are not printed
    EXPECT_EQ(html.find("<td nowrap>\n500"), std::string::npos);  // nothing after tag and script
    EXPECT_NE(html.find("<td nowrap>\nx&lt;y\n"), std::string::npos);
    EXPECT_NE(html.find("font-family:Sans&quot;Serif; font-size:12"), std::string::npos) << html;
    EXPECT_NE(html.find("<th>\nField\n</th>"), std::string::npos);
    EXPECT_EQ(doc->Print("INTERNAL"), 1);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(RecordServerOperationsTest, AServerPrintoutSendsTheRecord) {
    Reply<C0204Record>("", [](C0204Record& r) { r.fileName = ""; });
    // The argument is split at the comma: "FULL" is the print format and "x" the option text.
    EXPECT_EQ(doc->Print("FULL,x"), 1);
    auto sent = Sent<C0204Record>();
    EXPECT_EQ(sent->printFormat, "FULL");
    EXPECT_EQ(sent->optionText, "x");
    EXPECT_GT(sent->blockLength, 0);
}

}  // namespace
}  // namespace vorla::catalog
