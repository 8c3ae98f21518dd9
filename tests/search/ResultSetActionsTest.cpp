// Result-set actions: the cross table, combining on the server, and set files kept and
// loaded, with the "exists" question answered both ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/FindServices.h"
#include "search/ResultSetActions.h"
#include "support/StandInServiceFixture.h"
#include "support/TextTablesSession.h"

using vorla::requests::C1011Record;
using vorla::requests::C1019Record;
using vorla::requests::ResultSetInfo;
using vorla::win::Dialog;
namespace cmd = vorla::win::cmd;

namespace {

// Builds a set as the actions see it. Sets made with the default base and library belong to the
// same database and may be combined, so a test names these only when they should differ.
ResultSetInfo Set(long number, std::string base = "BIB01", std::string library = "LIB01") {
    ResultSetInfo set;
    set.setNumber = number;
    set.databaseCode = std::move(base);
    set.libraryCode = std::move(library);
    return set;
}

TEST(CrossPlanTest, TheCrossTable) {
    // A row gives the selected sets and the button, then the expected plan. A refusal is the key
    // of a message; an empty refusal with an empty order, as for one set, means there is nothing
    // to combine and nothing to tell the user. The row with one external set shows that differing
    // databases are reported ahead of the external library.
    const struct {
        const char* what;
        std::vector<ResultSetInfo> sets;
        int button;
        const char* refusal;
        std::vector<long> order;
        const char* op;
    } cases[] = {
        {"AND of three", {Set(3), Set(5), Set(7)}, kCrossAnd, "", {3, 5, 7}, "AND"},
        {"OR of two", {Set(3), Set(5)}, kCrossOr, "", {3, 5}, "OR"},
        {"1 NOT 2", {Set(3), Set(5)}, kCross1Not2, "", {3, 5}, "NOT"},
        {"2 NOT 1 sends the second first", {Set(3), Set(5)}, kCross2Not1, "", {5, 3}, "NOT"},
        {"NOT of three", {Set(3), Set(5), Set(7)}, kCross1Not2, "CrossSetNotOnTwoSets", {}, ""},
        {"two bases", {Set(3), Set(5, "BIB02")}, kCrossAnd, "CrossSetOnSameDatabase", {}, ""},
        {"two bases, one external", {Set(3, "Z39", "ext01"), Set(5)}, kCrossAnd, "CrossSetOnSameDatabase", {}, ""},
        {"external", {Set(3, "Z39", "Ext01"), Set(5, "Z39", "Ext01")}, kCrossOr, "CrossSetOnZ39", {}, ""},
        {"one set", {Set(3)}, kCrossAnd, "", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // "2 NOT 1" has no operator of its own: the plan swaps the sets and keeps NOT. Sets 3 and
        // 5 become the order 5, 3, which reads as 5 NOT 3.
        const CrossPlan plan = PlanCrossSets(c.sets, c.button);
        EXPECT_EQ(plan.refusal, c.refusal);
        std::vector<long> order;
        for (const auto& s : plan.sets) order.push_back(s.setNumber);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(plan.op, c.op);
    }
}

class ResultSetActionsTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        CopyTables(VORLA_TEST_RESOURCES_DIR, "ENG L English\n");
        // The session is optional so that its lifetime can be set by hand: it starts after the
        // table files are copied, and TearDown ends it before the base fixture cleans up.
        textTables_.emplace();
    }
    void TearDown() override {
        textTables_.reset();
        StandInServiceFixture::TearDown();
    }
    // Answers the set-file prompt with a name (nothing: Cancel).
    void Name(const char* name) {
        // Only queues the handler, which runs later when the prompt opens. Call it before the
        // action under test, once for each prompt expected.
        script_->OnDialog([name](Dialog& d) {
            if (name == nullptr) {
                d.EndDialog(cmd::Cancel);
                return;
            }
            auto* edit = dynamic_cast<VorlaEdit*>(d.Item(6036));
            ASSERT_NE(edit, nullptr);
            edit->SetText(name);
            // The change notice is sent by hand after the text is set, so that the dialog hears of
            // the new name before OK arrives.
            d.SendCommand(6036, vorla::win::notify::EditChange, edit);
            d.SendCommand(cmd::Ok, 0, nullptr);
        });
    }
    std::optional<vorla::test::TextTablesSession> textTables_;
    vorla::win::ScopedModalScript script_;
};

TEST_F(ResultSetActionsTest, CombiningSendsTheSetsInOrderAndARefusalSendsNothing) {
    Reply<C1011Record>("", [](C1011Record& r) {
        r.databaseCode = "BIB01";
        r.documentCount = 4;
        r.setNumber = 12;
    });
    ResultSetInfo made;
    // The button swaps the sets, so 5 travels in the first place and 3 in the second. The numbers
    // in the query text are places in that list, not set numbers: "SET = 1" stands for set 5 here.
    ASSERT_EQ(CrossSelectedSets(nullptr, {Set(3), Set(5)}, kCross2Not1, made), 1);
    auto sent = Sent<C1011Record>(0);
    EXPECT_EQ(sent->setNumbers[0], 5);
    EXPECT_EQ(sent->setNumbers[1], 3);
    EXPECT_EQ(sent->queryText, "SET = 1 NOT SET = 2");
    EXPECT_EQ(made.setNumber, 12);

    // The reply set at the start of the test answers this request as well; only the query differs,
    // with the operator repeated between the three places.
    ASSERT_EQ(CrossSelectedSets(nullptr, {Set(3), Set(5), Set(7)}, kCrossAnd, made), 1);
    EXPECT_EQ(Sent<C1011Record>(1)->queryText, "SET = 1 AND SET = 2 AND SET = 3");

    script_->AnswerMessageBox(cmd::Ok);
    // NOT takes two sets, so the plan is refused before anything is sent. The user sees the
    // reason, the result is 0 and the request count stays at 2.
    EXPECT_EQ(CrossSelectedSets(nullptr, {Set(3), Set(5), Set(7)}, kCross1Not2, made), 0);
    EXPECT_EQ(server.Requests().size(), 2u);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("exactly two"), std::string::npos);
}

TEST_F(ResultSetActionsTest, SavingAskAgainBeforeReplacingAFile) {
    // The two queued replies are used in order: the first says the file is there already, the
    // second is a plain record and lets the save through.
    server.QueueReply("C1019", "SETTOFILE", vorla::test::ScriptedReply::FromRecord(Image<C1019Record>(
                                                 [](C1019Record& r) { r.fileExists = "Y"; })));
    server.QueueReply("C1019", "SETTOFILE", vorla::test::ScriptedReply::FromRecord(Image<C1019Record>(nullptr)));
    Name("ROSES");
    script_->AnswerMessageBox(cmd::Yes);
    EXPECT_EQ(SaveSetToFile(nullptr, Set(4)), 1);
    ASSERT_EQ(server.Requests().size(), 2u);
    // The first request asks without permission to overwrite, which lets the server report an
    // existing file. Only after Yes is the request repeated with "Y". One scripted name serves
    // both, so the prompt must not open a second time.
    EXPECT_EQ(Sent<C1019Record>(0)->overwrite, "N");
    EXPECT_EQ(Sent<C1019Record>(0)->fileName, "ROSES");
    EXPECT_EQ(Sent<C1019Record>(0)->setNumber, 4);
    EXPECT_EQ(Sent<C1019Record>(1)->overwrite, "Y");
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("ROSES"), std::string::npos);

    // Answering No keeps the server's file; a cancelled prompt sends nothing.
    Reply<C1019Record>("SETTOFILE", [](C1019Record& r) { r.fileExists = "Y"; });
    Name("ROSES");
    script_->AnswerMessageBox(cmd::No);
    EXPECT_EQ(SaveSetToFile(nullptr, Set(4)), 0);
    // No ends the save after its first request, which makes three in all; a fourth would mean that
    // the overwrite was sent anyway.
    EXPECT_EQ(server.Requests().size(), 3u);
    Name(nullptr);
    EXPECT_EQ(SaveSetToFile(nullptr, Set(4)), 0);
    EXPECT_EQ(server.Requests().size(), 3u);
    // Checks that the scripted answers were all used, so the prompts and the questions really did
    // appear.
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(ResultSetActionsTest, LoadingBringsTheKeptSetBack) {
    // Loading takes two steps: FILETOSET turns the file name into a set number, and LOAD-SET then
    // asks for the details of that set. The first reply's 31 has to travel on into the second
    // request.
    Reply<C1019Record>("FILETOSET", [](C1019Record& r) { r.setNumber = 31; });
    Reply<C1011Record>("LOAD-SET", [](C1011Record& r) {
        r.databaseCode = "BIB01";
        r.documentCount = 9;
        r.setNumber = 31;
    });
    Name("ROSES");
    ResultSetInfo loaded;
    ASSERT_EQ(LoadSetFromFile(nullptr, "LIB01", loaded), 1);
    EXPECT_EQ(Sent<C1019Record>(0)->fileName, "ROSES");
    // The index counts requests of all record types together, so the C1011 request is number 1
    // although it is the first of its kind.
    EXPECT_EQ(Sent<C1011Record>(1)->setNumber, 31);
    EXPECT_EQ(loaded.setNumber, 31);
    EXPECT_EQ(loaded.documentCount, 9);
    EXPECT_EQ(LoadSetFromFile(nullptr, "", loaded), 0);  // no current library: nothing asked
}

}  // namespace

#include <cstdlib>

#include "platform/fs/Files.h"
#include "requests/BriefListServices.h"
#include "search/PrintoutFiles.h"
#include "search/SearchSeams.h"
#include "tools/wire/StandInFiles.h"

namespace {

using vorla::requests::C1013Record;

// Adds what a printout needs: a server file to fetch, and a temporary folder of its own in which
// leftovers can be counted. The record reply names the file and the raw handler delivers its
// content, so both must use the same name, "p1.txt".
class PrintSetTest : public ResultSetActionsTest {
  protected:
    void SetUp() override {
        ResultSetActionsTest::SetUp();
        // The private temporary files go below this test's folder, to be counted.
        const char* old = std::getenv("TMPDIR");
        // The value is copied because the setenv below may invalidate the pointer from getenv.
        // Whether it was set is kept apart, as an empty variable and a missing one are restored
        // differently.
        oldTmp_ = old != nullptr ? old : "";
        hadTmp_ = old != nullptr;
        tmp_ = dir.path() / "tmp";
        std::filesystem::create_directories(tmp_);
        ::setenv("TMPDIR", tmp_.c_str(), 1);
        server.SetRawHandler(files_.Handler());
        Reply<C1013Record>("SET", [](C1013Record& r) { r.serverFileName = "p1.txt"; });
        files_.ServeFile("p1.txt", "<record>B</record>\n");
    }
    void TearDown() override {
        // The runner outlives a test unless it is cleared, and the one installed below refers to
        // that test's local variables. The test without a formats dialog also relies on none being
        // set.
        SetSearchFormatsRunner(nullptr);
        if (hadTmp_) ::setenv("TMPDIR", oldTmp_.c_str(), 1); else ::unsetenv("TMPDIR");
        ResultSetActionsTest::TearDown();
    }
    std::size_t TempEntries() {
        std::size_t n = 0;
        // Looks through all levels and counts regular files only, so an empty folder left behind
        // does not count as a leftover.
        for (auto it = std::filesystem::recursive_directory_iterator(tmp_);
             it != std::filesystem::recursive_directory_iterator(); ++it)
            n += it->is_regular_file() ? 1 : 0;
        return n;
    }
    vorla::wire::StandInFiles files_;
    std::filesystem::path tmp_;
    std::string oldTmp_;
    bool hadTmp_ = false;
};

TEST_F(PrintSetTest, WithoutAFormatsDialogNothingHappens) {
    // With no runner installed there is no format to print in, so PrintSet gives up with 0 before
    // it sends a request.
    EXPECT_EQ(PrintSet(nullptr, Set(4)), 0);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(PrintSetTest, APrintoutSavedLocallyNewThenAppendedLeavesNoTemporaryFile) {
    int format = 2;
    // Takes the place of the formats dialog: it checks that the set's library and base are handed
    // over, fills in the choice and returns the button pressed. The format 2 and mode "S" chosen
    // here must turn up in the request.
    SetSearchFormatsRunner([&](vorla::win::Window*, const std::string& library, const std::string& base,
                               SearchFormatsChoice& choice) {
        EXPECT_EQ(library, "LIB01");
        EXPECT_EQ(base, "BIB01");
        choice.format = format;
        choice.mode = "S";
        return kPrintoutAppend;
    });
    // The folder name is not ASCII, so the path must survive the file chooser and the writing of
    // the file unchanged.
    const std::string target = (dir.path() / "Печать" / "out.txt").string();
    std::filesystem::create_directories(dir.path() / "Печать");
    script_->AnswerFileChooser(target);
    // The target does not exist yet, so no save options dialog is scripted and the file holds
    // exactly one record.
    ASSERT_EQ(PrintSet(nullptr, Set(4)), 1);
    EXPECT_EQ(vorla::platform::ReadFile(target).value_or(""), "<record>B</record>\n");
    auto sent = Sent<C1013Record>(0);
    EXPECT_EQ(sent->setNumber, 4);
    EXPECT_EQ(sent->formatNumber, 2);
    EXPECT_EQ(sent->action, "S");

    // Appended as text.
    script_->AnswerFileChooser(target);
    script_->OnDialog([](Dialog& d) { d.SendCommand(SaveFileOptionsDlg::kAppend, 0, nullptr); });
    // Now the target exists, and the scripted options dialog picks appending. The same server text
    // is added after the first, giving two records.
    ASSERT_EQ(PrintSet(nullptr, Set(4)), 1);
    EXPECT_EQ(vorla::platform::ReadFile(target).value_or(""), "<record>B</record>\n<record>B</record>\n");
    EXPECT_EQ(TempEntries(), 0u);

    // A file the server names badly is never fetched.
    Reply<C1013Record>("SET", [](C1013Record& r) { r.serverFileName = "../etc/passwd"; });
    script_->AnswerFileChooser(target);
    script_->OnDialog([](Dialog& d) { d.SendCommand(vorla::win::cmd::Ok, 0, nullptr); });
    script_->AnswerMessageBox(cmd::Ok);
    EXPECT_EQ(PrintSet(nullptr, Set(4)), 0);
    EXPECT_EQ(vorla::platform::ReadFile(target).value_or(""), "<record>B</record>\n<record>B</record>\n");
    // The two file requests belong to the two good printouts. The third run stops after the record
    // reply with a message and a result of 0, leaving the target with its two records.
    EXPECT_EQ(files_.Requests().size(), 2u);
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace

#include "forms/AListBox.h"
#include "platform/win/WindowShapes.h"
#include "requests/BrowseServices.h"
#include "search/SearchBrwExpand.h"

namespace {

using vorla::requests::C1004Record;

// A list line of one column with the reference text, then its 9-digit heading number.
std::string Reference(const std::string& text, long number) {
    char head[32];
    // The length field is 13 plus the text length and leaves out the nine digits added after the
    // text. "see Rome" has 8 characters and gives 0021, followed by the text and 000000000; the
    // number 812 is written as 000000812.
    std::snprintf(head, sizeof head, "001L%04d100L01C01", static_cast<int>(13 + text.size()));
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09ld", number);
    return head + text + digits;
}

class SearchBrwExpandTest : public ResultSetActionsTest {
  protected:
    void ReplyReferences(std::vector<std::string> lines) {
        // The lines are captured by value because the reply is filled in later, after this method
        // has returned. The code and number are what the dialog must hand back when the catalog
        // record is chosen.
        Reply<C1004Record>("", [lines](C1004Record& r) {
            r.code = "BIB01";
            r.number = 4711;
            r.lineCount = static_cast<long>(lines.size());
            r.referenceLines = vorla::test::Entries(lines);
        });
    }
};

TEST_F(SearchBrwExpandTest, JumpCatalogAndAFailedLoad) {
    // The first line is a header and does not become a list entry, so three lines give two
    // entries. A trailing 0 marks a reference without a heading to jump to; only "see also Italy"
    // can be chosen.
    ReplyReferences({Reference("References", 0), Reference("see Rome", 0), Reference("see also Italy", 812)});
    {
        SearchBrwExpand dlg(nullptr, "LIB01", "BIB01", 55, true);
        // The constructor has already sent the request, so the status and the heading number can
        // be checked before the dialog is run.
        ASSERT_EQ(dlg.LoadStatus(), 0);
        EXPECT_EQ(Sent<C1004Record>(0)->headingNumber, 55);
        script_->OnDialog([](Dialog& d) {
            auto& e = dynamic_cast<SearchBrwExpand&>(d);
            EXPECT_EQ(e.List().GetCount(), 2);
            EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());  // "see Rome" names no heading
            d.SendCommand(cmd::Ok, 0, nullptr);             // nothing happens
            EXPECT_TRUE(d.IsWindow());
            e.List().SetCurSel(1);
            // The list notice is sent by hand after the selection is set; it is what makes the
            // dialog look again at whether OK may be used.
            d.SendCommand(SearchBrwExpand::kList, vorla::win::notify::ListSelChange, &e.List());
            EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
            const char* dir = std::getenv("VORLA_SEARCH_SNAPSHOTS");
            if (dir != nullptr) vorla::win::SaveWindowImage(d, std::string(dir) + "/brw-expand-ltr.png");
            d.SendCommand(cmd::Ok, 0, nullptr);
        });
        EXPECT_EQ(dlg.DoModal(), cmd::Ok);
        // The jump number comes from the digits at the end of the chosen line, 000000812.
        EXPECT_EQ(dlg.JumpNumber(), 812);
    }
    {
        // With false as the last argument the dialog offers no jump and OK is hidden. The catalog
        // button closes it with its own result, and the record's base and number come from the
        // reply, not from the list.
        SearchBrwExpand dlg(nullptr, "LIB01", "BIB01", 55, false);
        script_->OnDialog([](Dialog& d) {
            EXPECT_FALSE(d.Item(cmd::Ok)->IsVisible());
            d.SendCommand(SearchBrwExpand::kCatalog, vorla::win::notify::Clicked, d.Item(SearchBrwExpand::kCatalog));
        });
        EXPECT_EQ(dlg.DoModal(), SearchBrwExpand::kCatalogResult);
        EXPECT_EQ(dlg.RecordBase(), "BIB01");
        EXPECT_EQ(dlg.RecordNumber(), 4711);
    }
    // Only the header is left, so there are no references. The catalog button is then disabled,
    // even though the reply still carries a record number.
    ReplyReferences({Reference("References", 0)});
    {
        SearchBrwExpand dlg(nullptr, "LIB01", "BIB01", 56, true);
        script_->OnDialog([](Dialog& d) {
            EXPECT_FALSE(d.Item(SearchBrwExpand::kCatalog)->IsEnabled());
            d.EndDialog(cmd::Cancel);
        });
        EXPECT_EQ(dlg.DoModal(), cmd::Cancel);
    }
    Status("C1004", "", 12, "no such heading");
    script_->AnswerMessageBox(cmd::Ok);
    SearchBrwExpand failed(nullptr, "LIB01", "BIB01", 57, true);
    EXPECT_EQ(failed.LoadStatus(), 12);
    // The three dialogs are those run above. The failed load shows its message box from the
    // constructor, and no dialog is run for it.
    EXPECT_EQ(script_->DialogsRun(), 3);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("no such heading"), std::string::npos);
}

}  // namespace
