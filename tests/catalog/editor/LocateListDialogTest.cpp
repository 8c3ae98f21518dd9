// Locating the edited record in other databases through the real router:
// the hits per database, a failing database marked alone, the record choice,
// and the selection remembered by whole codes.
#include <gtest/gtest.h>

#include "catalog/editor/LocateListDialog.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/DocumentDialogs.h"
#include "requests/DocumentServices.h"
#include "requests/BrowseServices.h"
#include "requests/DocumentBlock.h"
#include "requests/FindServices.h"
#include "search/DatabaseListFile.h"
#include "tests/catalog/editor/CatalogDialogFixture.h"

namespace vorla::catalog::test {
namespace {

namespace cmd = win::cmd;
using requests::C1010Record;
using requests::C1011Record;
using requests::C1016Record;
using requests::C0141Record;
using requests::C0154Record;

// Sets up three databases and answers each request of the locate chain: query, search, record
// numbers, brief list and record display. The replies depend on what was asked, so a wrong base or
// position shows in the results.
class LocateListDialogTest : public CatalogDialogFixture {
  protected:
    void SetUp() override {
        CatalogDialogFixture::SetUp();
        MakeTables();
        std::string bases;
        // One code is the beginning of another, which a comparison by substring would confuse. Two
        // bases are found and BAD fails.
        for (const char* code : {"BOOKS", "BOOKS2", "BAD"})
            bases += DatabaseListFile::FormatRow({std::string("Base ") + code, code, "LIB01", ""}) + "\n";
        fs::create_directories(Profile() / "catalog" / "tab");
        std::ofstream(Profile() / "catalog" / "tab" / "locate.dat", std::ios::binary) << bases;
        Answer<C1016Record>("", [](const C1016Record& asked, C1016Record& r) {
            r.locateQuery = "WTI=(" + asked.targetDatabase + ")";
            r.queryScript = "";
        });
        // A reply maker gets the raw request, which is needed here because one base must fail
        // while the others succeed under the same request name.
        server.SetReplyMaker("C1011", "", [this](const std::string& request) {
            auto asked = requests::MakeRecord<C1011Record>();
            asked->SetImage(request);
            asked->Unpack();
            if (asked->databaseCode.rfind("BAD", 0) == 0) {
                vorla::test::ReturnFields fields;
                fields.status = 12;
                fields.errorText = "Base closed";
                return vorla::test::ScriptedReply::WithReturn(fields);
            }
            asked->header.returnStatus = 0;
            // The number of hits is the length of the code, so each line can be told apart: 5 for
            // BOOKS, 6 for BOOKS2.
            asked->documentCount = asked->databaseCode.size();
            asked->setNumber = ++sets_;
            // The request record is reused as the reply, and Pack has to write the changed fields
            // back before the image is taken.
            asked->Pack();
            return vorla::test::ScriptedReply::FromRecord(asked->Image());
        });
        Reply<C1010Record>("", [](C1010Record& r) {
            r.documentCount = 2;
            r.documentNumbers[0] = 101;
            r.documentNumbers[1] = 102;
        });
        // The brief list of the records found, as the document display asks for it.
        Answer<C0154Record>("", [](const C0154Record& asked, C0154Record& r) {
            std::vector<std::string> entries{OneColumn("Title", "")};
            // Positions in the request count from 1, the index from 0. With first position 1, a
            // count of 10 and two records, i runs over 0 and 1. A first position of 0 gives the
            // heading alone.
            for (long i = std::max(0L, asked.firstPosition - 1);
                 asked.firstPosition > 0 && i < asked.documentCount && i < asked.firstPosition - 1 + asked.count;
                 ++i) {
                char key[16];
                std::snprintf(key, sizeof key, "%09ld", asked.documentNumbers[static_cast<std::size_t>(i)]);
                entries.push_back(OneColumn(std::string("Record ") + key, key));
            }
            r.total = asked.documentCount;
            // The heading is the first entry and is not counted.
            r.count = static_cast<long>(entries.size()) - 1;
            r.page = vorla::test::Entries(entries);
        });
        Answer<C0141Record>("", [](const C0141Record& asked, C0141Record& r) {
            r.lineCount = 1;
            r.lines = vorla::test::Entries({OneColumn("Record " + std::to_string(asked.documentNumber), "")});
        });
    }
    // A list line of one column holding `text`, then its key.
    static std::string OneColumn(const std::string& text, const std::string& key) {
        // The four digits are 13 plus the length of the text: "Title" has 5 characters and gives
        // 0018. The key is added after the text and is not part of that length.
        char head[16];
        std::snprintf(head, sizeof head, "001L%04d100", static_cast<int>(13 + text.size()));
        return head + std::string("L01C01") + text + key;
    }
    struct Line {
        std::string key, text;
    };
    // Copies the lines out, so that they can be checked after the dialog has closed. The key comes
    // from GetLineText, the visible text from LineAt.
    static std::vector<Line> Lines(LocateListDialog& d) {
        std::vector<Line> lines;
        for (int i = 0; i < d.List().LineCount(); ++i) {
            Line line;
            d.List().GetLineText(line.key, i);
            line.text = d.List().LineAt(i);
            lines.push_back(line);
        }
        return lines;
    }
    requests::DocumentBlock block;
    std::string library;
    std::vector<long> chosen;
    // The last set number handed out; the first search of a test gets 1.
    long sets_ = 0;
};

TEST_F(LocateListDialogTest, ThreeBasesOneFailingThenARecordChosen) {
    std::vector<Line> after;
    std::vector<int> firstSelection;
    script->OnDialog([&](win::Dialog& d) {
        auto& dialog = static_cast<LocateListDialog&>(d);
        firstSelection = dialog.List().GetSelItems();
        // ShowRec before any locate.
        d.Send(win::msg::Command, LocateListDialog::kShowRec, 0);
        // All three lines are selected, so one Ok searches each base in turn.
        for (int i = 0; i < 3; ++i) dialog.List().SetSel(i, true);
        d.Send(win::msg::Command, cmd::Ok, 0);
        EXPECT_TRUE(d.IsVisible());  // OK locates and stays open
        after = Lines(dialog);
        // -1 stands for all lines: the selection is cleared before BOOKS2 alone is selected.
        dialog.List().SetSel(-1, false);
        dialog.List().SetSel(1, true);
        // The selection was changed by code, so the list's notice is sent by hand, with the notice
        // in the high word and the control in the low word.
        d.Send(win::msg::Command, (win::notify::ListSelChange << 16) | LocateListDialog::kList, 0);
        d.Send(win::msg::Command, LocateListDialog::kShowRec, 0);
    });
    // The records found open in the framework's brief list, the second one chosen.
    int briefTemplate = 0;
    // This dialog opens from within the last ShowRec above, so its script has to be queued second.
    script->OnDialog([&](win::Dialog& d) {
        briefTemplate = d.TemplateId();
        auto& brief = dynamic_cast<ShowDocShort&>(d);
        brief.List().SetCurSel(1);
        d.Send(win::msg::Command, cmd::Ok, 0);
    });
    EXPECT_EQ(RunLocateListDialog(nullptr, "LIB01", 0, &block, "", library, chosen, false), cmd::Ok);
    EXPECT_EQ(firstSelection, std::vector<int>{0});  // nothing remembered: line 0
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after[0].text.find("5"), std::string::npos) << after[0].text;
    // A key is 20 characters of base, 5 of library and 6 of set number, so the set starts at 25.
    // BOOKS was searched first and has set 1.
    EXPECT_EQ(after[0].key.substr(25), "000001");
    EXPECT_NE(after[2].text.find("Not found"), std::string::npos) << after[2].text;
    // The failed base has no set, and its field stays blank.
    EXPECT_EQ(after[2].key.substr(25), "      ");
    // Several lines: the failure marks its line and shows no box.
    EXPECT_EQ(Boxes().find("Base closed"), std::string::npos) << Boxes();
    EXPECT_NE(Boxes().find("Locate the record in this database first"), std::string::npos) << Boxes();
    EXPECT_EQ(library, "LIB01");
    EXPECT_EQ(chosen, std::vector<long>{102});
    EXPECT_EQ(briefTemplate, kShowDocShortTemplate);
    const auto lists = SentOf<C0154Record>("C0154");
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists[0]->header.libraryCode, "LIB01");
    EXPECT_EQ(lists[0]->documentCount, 2);
    EXPECT_EQ(lists[0]->documentNumbers[1], 102);
    // Each locate query was asked for the base of its line, from the record.
    const auto asked = SentOf<C1016Record>("C1016");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2]->targetDatabase, "BAD");
    // The selection is remembered by whole codes: BOOKS2 does not tick BOOKS.
    std::string remembered;
    ReadCommonGuiSysSetting("Locate", "SelectedBase", "", remembered, 10000, 0, 0);
    // All three codes are here although only BOOKS2 was selected at the end: the selection is
    // remembered when Ok locates, not when the dialog closes.
    EXPECT_EQ(remembered, "BOOKS,BOOKS2,BAD");
    WriteCommonGuiSysSetting("Locate", "SelectedBase", "BOOKS2");
    std::vector<int> selection;
    script->OnDialog([&](win::Dialog& d) {
        selection = static_cast<LocateListDialog&>(d).List().GetSelItems();
        d.EndDialog(cmd::Cancel);
    });
    RunLocateListDialog(nullptr, "LIB01", 0, &block, "", library, chosen, false);
    EXPECT_EQ(selection, std::vector<int>{1});
}

TEST_F(LocateListDialogTest, OneFailingBaseAloneShowsItsError) {
    // The remembered code selects the line when the dialog opens, so the script can press Ok
    // without selecting anything. With a single line the failure is shown in a box.
    WriteCommonGuiSysSetting("Locate", "SelectedBase", "BAD");
    script->OnDialog([](win::Dialog& d) {
        d.Send(win::msg::Command, cmd::Ok, 0);
        // Ok leaves the dialog open, so the script has to end it.
        d.EndDialog(cmd::Cancel);
    });
    RunLocateListDialog(nullptr, "LIB01", 0, &block, "", library, chosen, false);
    EXPECT_NE(Boxes().find("Base closed"), std::string::npos) << Boxes();
    EXPECT_TRUE(chosen.empty());
}

TEST_F(LocateListDialogTest, KeysAreReadBackWithinTheirFields) {
    // The cases cover a full key, a blank set, a key cut off inside the library, one cut off
    // inside the base, and a set that is not a number. In the last three the set is read as 0.
    struct Case {
        const char* key;
        const char* base;
        const char* library;
        long set;
    } cases[] = {
        {"BOOKS               LIB01000042", "BOOKS", "LIB01", 42},
        {"BOOKS               LIB01      ", "BOOKS", "LIB01", 0},
        {"BOOKS               LIB0", "BOOKS", "LIB0", 0},
        {"BOO", "BOO", "", 0},
        {"BOOKS               LIB01x1", "BOOKS", "LIB01", 0},
    };
    for (const Case& c : cases) {
        std::string base, lib;
        // Starts at a value no case expects, so a 0 shows that ParseKey wrote it.
        long set = -1;
        LocateListDialog::ParseKey(c.key, base, lib, set);
        EXPECT_EQ(base, c.base) << c.key;
        EXPECT_EQ(lib, c.library) << c.key;
        EXPECT_EQ(set, c.set) << c.key;
    }
    // The reverse direction: the base is padded to 20 characters and the set to six digits, so 7
    // becomes 000007.
    EXPECT_EQ(LocateListDialog::LineKey("BOOKS", "LIB01", 7), "BOOKS               LIB01000007");
}

TEST_F(LocateListDialogTest, Pictures) {
    BothDirections("catalog-locate",
                   [&] { RunLocateListDialog(nullptr, "LIB01", 0, &block, "", library, chosen, false); });
    // The choice dialog is opened directly on three numbers, without a search before it.
    std::vector<long> numbers{101, 102, 103};
    BothDirections("catalog-document-choice",
                   [&] { ShowDocumentChoice(nullptr, "LIB01", numbers, chosen, 10, "001", false); });
}

}  // namespace
}  // namespace vorla::catalog::test
