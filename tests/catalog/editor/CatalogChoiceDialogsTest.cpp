// The library choice of a duplicated record and the local documents dialog:
// which libraries are offered for a code list, and what the file list, its
// preview, Edit, New and Delete do with the record files.
#include <gtest/gtest.h>

#include "catalog/editor/CatalogChoiceDialogs.h"
#include "catalog/editor/CatalogDocument.h"
#include "commands/HelpTopics.h"
#include "core/ServiceRouter.h"
#include "forms/AListBox.h"
#include "support/FileBytes.h"
#include "tests/catalog/editor/CatalogDialogFixture.h"

namespace vorla::catalog::test {
namespace {

namespace cmd = win::cmd;

// Runs the library choice against table files a test writes itself. A test calls Libraries first,
// then opens the dialog through Offered or a script of its own.
class ConnectDialogTest : public CatalogDialogFixture {
  protected:
    // Writes both tables and then replaces the router, so that the new one is made with these
    // files in place. The reset comes first because a plain assignment would construct the new
    // router while the old one still existed. library.ini lists the same four codes each time; the
    // argument decides what per_lib.ini holds.
    void Libraries(const std::string& perLib) {
        const fs::path tab = dir.path() / "root" / "vorlacom" / "tab";
        std::string ini;
        for (const char* code : {"LIB01", "BIB01", "BIB02", "BIB03"})
            ini += vorla::test::LibraryLine(std::string("Library ") + code, code, server.ServerText()) + "\n";
        std::ofstream(tab / "library.ini", std::ios::binary) << ini;
        fs::create_directories(dir.path() / "root" / "catalog" / "tab");
        std::ofstream(dir.path() / "root" / "catalog" / "tab" / "per_lib.ini", std::ios::binary) << perLib;
        router.reset();
        router = std::make_unique<ServiceRouter>();
    }
    // Returns the codes in list order. The script has to be registered before RunConnectDialog,
    // which runs the dialog and with it the callback. Cancel must leave the caller's result alone,
    // and the "untouched" value proves it.
    std::vector<std::string> Offered(const std::string& codeList, bool& okEnabled) {
        std::vector<std::string> keys;
        script->OnDialog([&](win::Dialog& d) {
            AListBox& list = static_cast<ConnectDialog&>(d).List();
            for (int i = 0; i < list.LineCount(); ++i) {
                std::string key;
                list.GetLineText(key, i);
                keys.push_back(key);
            }
            okEnabled = d.Item(cmd::Ok)->IsEnabled();
            d.EndDialog(cmd::Cancel);
        });
        std::string result = "untouched";
        EXPECT_EQ(RunConnectDialog(nullptr, result, codeList), cmd::Cancel);
        EXPECT_EQ(result, "untouched");
        return keys;
    }
};

// A blank list counts as no list and falls back to per_lib.ini. A list that names codes replaces
// per_lib.ini instead of narrowing it: BIB03 is offered though per_lib.ini lacks it, and the order
// is that of the list.
TEST_F(ConnectDialogTest, ACodeListOffersItsTrimmedCodes) {
    Libraries("BIB01\nBIB02\n");
    struct Case {
        const char* list;
        std::vector<std::string> offered;
        int boxes;
    } cases[] = {
        {"", {"BIB01", "BIB02"}, 0},
        {"   ", {"BIB01", "BIB02"}, 0},
        {"BIB01, BIB02", {"BIB01", "BIB02"}, 0},
        {"BIB03,   \tBIB01", {"BIB03", "BIB01"}, 0},
        {"BIB02,", {"BIB02"}, 0},  // no empty code after the last comma
        {"BIB02,,BIB01", {"BIB02", "BIB01"}, 0},
        {"XXX99, BIB01", {"BIB01"}, 1},  // a code library.ini does not know is reported
    };
    for (const Case& c : cases) {
        // The script keeps the message boxes of earlier cases, so a case is judged by how many
        // were added.
        const std::size_t before = script->MessageBoxes().size();
        // Starts as the opposite of what is expected, so a dialog callback that never runs fails
        // the check below.
        bool ok = false;
        EXPECT_EQ(Offered(c.list, ok), c.offered) << c.list;
        EXPECT_TRUE(ok) << c.list;
        EXPECT_EQ(script->MessageBoxes().size() - before, static_cast<std::size_t>(c.boxes)) << c.list;
    }
    // Double click hands back the line's code as OK does.
    script->OnDialog([](win::Dialog& d) {
        static_cast<ConnectDialog&>(d).List().SetCurSel(1);
        d.Send(win::msg::Command, (win::notify::ListDblClick << 16) | ConnectDialog::kList, 0);
    });
    std::string chosen;
    EXPECT_EQ(RunConnectDialog(nullptr, chosen, "BIB03, BIB02"), cmd::Ok);
    EXPECT_EQ(chosen, "BIB02");
}

TEST_F(ConnectDialogTest, NoLibraryLeavesOnlyCancel) {
    Libraries("");
    bool ok = true;
    EXPECT_TRUE(Offered("", ok).empty());
    EXPECT_FALSE(ok);
    // A per_lib.ini library missing from library.ini is reported even when a list replaces it.
    Libraries("NOPE1\n");
    // Counted after the tables are rewritten, so the one new box belongs to the dialog run: it
    // reports NOPE1, while BIB01 from the list is offered normally.
    const std::size_t before = script->MessageBoxes().size();
    EXPECT_EQ(Offered("BIB01", ok), std::vector<std::string>{"BIB01"});
    EXPECT_EQ(script->MessageBoxes().size() - before, 1u);
}

TEST_F(ConnectDialogTest, Pictures) {
    Libraries("BIB01\nBIB02\nBIB03\n");
    std::string result;
    BothDirections("catalog-connect", [&] { RunConnectDialog(nullptr, result, ""); });
}

// Runs the file list on real record files. A test writes them with Record, opens the dialog, and
// copies its state with Look from inside the script.
class DirectoryListingTest : public CatalogDialogFixture {
  protected:
    // The base set-up comes first because it installs the files the tables are loaded from. Docs
    // and the template test dereference those tables.
    void SetUp() override {
        CatalogDialogFixture::SetUp();
        MakeTables();
    }
    fs::path Docs() const { return fs::path(tables->DocumentDirectory()); }
    void Record(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A copy of what the dialog shows, kept so that the checks can run after it has closed.
    struct Seen {
        std::vector<std::string> files;
        std::vector<std::string> preview;
        bool edit = false, add = false, remove = false;
    };
    static Seen Look(DirectoryListingDialog& d) {
        Seen seen;
        for (int i = 0; i < d.Files().LineCount(); ++i) {
            std::string key;
            d.Files().GetLineText(key, i);
            // Any folder in the line's key is cut off, so the expected lists need no temporary
            // path.
            seen.files.push_back(fs::path(key).filename().string());
        }
        for (int i = 0; i < d.Preview().LineCount(); ++i) seen.preview.push_back(d.Preview().LineAt(i));
        seen.edit = d.Item(DirectoryListingDialog::kEdit)->IsEnabled();
        seen.add = d.Item(DirectoryListingDialog::kNew)->IsEnabled();
        seen.remove = d.Item(DirectoryListingDialog::kDelete)->IsEnabled();
        return seen;
    }
    // Looks at one preview line at a time; text that runs across two lines is not found.
    static bool Shows(const Seen& seen, const std::string& text) {
        for (const auto& line : seen.preview)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The CAT levels are 30, 40, 40 and 20. BERT and CARL share the highest, and DORA comes last
    // with a lower one, so neither the first nor the last line is the right answer.
    static constexpr const char* kRecord =
        "DB    L LIB01\nSYSID L 1234\nFMT   L BK\nCAT   L $$aANNA$$b30$$c20240101\n"
        "CAT   L $$aBERT$$b40$$c20240202\nCAT   L $$aCARL$$b40$$c20240303\nCAT   L $$aDORA$$b20\n"
        "24510 L $$aA title\n";
};

TEST_F(DirectoryListingTest, RecordsInDescendingByteOrderWithTheirPreview) {
    // Compared byte by byte, "NEW2" comes before both others because "2" is above "1". NEW10.MRC
    // then precedes NEW1.MRC, since "0" (0x30) is above "." (0x2E). A numeric order would put
    // NEW10 first.
    for (const char* name : {"NEW1.MRC", "NEW2.MRC", "NEW10.MRC"}) Record(Docs() / name, kRecord);
    Seen seen;
    script->OnDialog([&](win::Dialog& d) {
        seen = Look(static_cast<DirectoryListingDialog&>(d));
        d.EndDialog(cmd::Cancel);
    });
    std::string result;
    EXPECT_EQ(RunDirectoryListingDialog(nullptr, result, 0, ""), cmd::Cancel);
    EXPECT_EQ(seen.files, (std::vector<std::string>{"NEW2.MRC", "NEW10.MRC", "NEW1.MRC"}));
    // The system number 1234 is shown padded with zeros to nine digits.
    EXPECT_TRUE(Shows(seen, "000001234"));
    // The later of two CAT lines of the highest level names the cataloguer.
    EXPECT_TRUE(Shows(seen, "CARL - 20240303"));
    EXPECT_FALSE(Shows(seen, "BERT"));
    EXPECT_TRUE(Shows(seen, "A title"));
    EXPECT_TRUE(seen.edit && seen.add && seen.remove);
    // Edit hands back the file name alone.
    script->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, DirectoryListingDialog::kEdit, 0); });
    // No line is selected by the script, so Edit takes the one selected at opening, the first.
    EXPECT_EQ(RunDirectoryListingDialog(nullptr, result, 0, ""), cmd::Ok);
    EXPECT_EQ(result, "NEW2.MRC");
}

// Help names the templates' own page in template mode.
TEST_F(DirectoryListingTest, HelpFollowsTheMode) {
    std::vector<std::string> topics;
    HelpHooks hooks;
    // Both hooks write to the same list, so the topic is caught whichever way the dialog asks for
    // help.
    hooks.showTopicName = [&](std::string_view topic) { topics.emplace_back(topic); };
    hooks.showMessage = [&](std::string_view, std::string_view topic) { topics.emplace_back(topic); };
    SetHelpHooks(hooks);
    for (int mode : {0, 1}) {
        script->OnDialog([](win::Dialog& d) {
            d.Send(win::msg::Command, cmd::Help, 0);
            d.EndDialog(cmd::Cancel);
        });
        std::string result;
        RunDirectoryListingDialog(nullptr, result, mode, "LIB01");
    }
    // The hooks hold a reference to the local topics list and must be removed before the test
    // returns.
    SetHelpHooks({});
    EXPECT_EQ(topics, (std::vector<std::string>{"DirectoryListing", "TemplateListing"}));
}

TEST_F(DirectoryListingTest, BadAndOpenFilesBlockWhatTheyMust) {
    // Unlike kRecord, this file has no SYSID line. In the descending order B.MRC comes first, so
    // it is the line selected at opening.
    Record(Docs() / "B.MRC", "DB    L LIB01\nFMT   L BK\n24510 L $$aNo number\n");
    Record(Docs() / "A.MRC", kRecord);
    // The document has to live through the dialog run: it is what makes A.MRC count as open.
    CatalogDocument open(nullptr);
    ASSERT_TRUE(open.SetFileName("A.MRC"));
    std::vector<Seen> seen;
    script->OnDialog([&](win::Dialog& d) {
        auto& dialog = static_cast<DirectoryListingDialog&>(d);
        seen.push_back(Look(dialog));  // B.MRC: not valid
        dialog.Files().SetCurSel(1);
        // The script sends the selection-change notice itself after SetCurSel, so that the preview
        // and buttons are brought up to date before Look reads them.
        d.Send(win::msg::Command, (win::notify::ListSelChange << 16) | DirectoryListingDialog::kFiles, 0);
        seen.push_back(Look(dialog));  // A.MRC: open in the editor
        d.EndDialog(cmd::Cancel);
    });
    std::string result;
    RunDirectoryListingDialog(nullptr, result, 0, "");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(Shows(seen[0], "no valid record"));
    // An unreadable record can be neither edited nor used as the source of a new one, but it can
    // still be deleted. For the open A.MRC below it is the reverse: New stays and Delete is
    // barred.
    EXPECT_FALSE(seen[0].edit);
    EXPECT_FALSE(seen[0].add);
    EXPECT_TRUE(seen[0].remove);
    EXPECT_NE(seen[1].preview.front().find("open in the editor"), std::string::npos)
        << seen[1].preview.front();
    EXPECT_FALSE(seen[1].edit);
    EXPECT_TRUE(seen[1].add);
    EXPECT_FALSE(seen[1].remove);
}

TEST_F(DirectoryListingTest, DeletingTheLastLineSelectsTheNewLast) {
    for (const char* name : {"C.MRC", "B.MRC", "A.MRC"}) Record(Docs() / name, kRecord);
    std::vector<Seen> seen;
    // One Yes for each of the three Delete commands, queued before the dialog runs.
    script->AnswerMessageBox(cmd::Yes).AnswerMessageBox(cmd::Yes).AnswerMessageBox(cmd::Yes);
    script->OnDialog([&](win::Dialog& d) {
        auto& dialog = static_cast<DirectoryListingDialog&>(d);
        dialog.Files().SetCurSel(2);
        d.Send(win::msg::Command, DirectoryListingDialog::kDelete, 0);
        seen.push_back(Look(dialog));
        EXPECT_EQ(dialog.Files().GetCurSel(), 1);
        d.Send(win::msg::Command, DirectoryListingDialog::kDelete, 0);
        d.Send(win::msg::Command, DirectoryListingDialog::kDelete, 0);
        seen.push_back(Look(dialog));
        d.EndDialog(cmd::Cancel);
    });
    std::string result;
    RunDirectoryListingDialog(nullptr, result, 0, "");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].files, (std::vector<std::string>{"C.MRC", "B.MRC"}));
    EXPECT_FALSE(fs::exists(Docs() / "A.MRC"));
    EXPECT_TRUE(seen[1].files.empty());
    // New is disabled as well, because it copies the selected record and an empty list has none.
    EXPECT_FALSE(seen[1].edit || seen[1].add || seen[1].remove);
}

TEST_F(DirectoryListingTest, ANewDocumentKeepsLongFieldsWholeAndSkipsTakenNames) {
    const std::string longText(5000, 'x');
    Record(Docs() / "SERVER.MRC", std::string(kRecord) + "50000 L $$a" + longText + "\n");
    // NEW001 and NEW002 are taken by files already there.
    Record(Docs() / "NEW001.MRC", "");
    Record(Docs() / "NEW002.MRC", "");
    script->OnDialog([](win::Dialog& d) {
        auto& dialog = static_cast<DirectoryListingDialog&>(d);
        // Finds the line by name, so the test does not depend on where the sort order puts
        // SERVER.MRC.
        for (int i = 0; i < dialog.Files().LineCount(); ++i) {
            std::string key;
            dialog.Files().GetLineText(key, i);
            if (key.find("SERVER") != std::string::npos)
                dialog.Files().SetCurSel(i);
        }
        // New closes the dialog with OK by itself, so the script does not end it.
        d.Send(win::msg::Command, DirectoryListingDialog::kNew, 0);
    });
    std::string result;
    EXPECT_EQ(RunDirectoryListingDialog(nullptr, result, 0, ""), cmd::Ok);
    EXPECT_EQ(result, "NEW003.MRC");
    const std::string text = vorla::test::ReadAll(Docs() / result);
    // A match at position 0 means the text starts this way. The copy keeps the library, sets the
    // system number to 0 and ends its lines in CR LF although the source used LF alone.
    EXPECT_EQ(text.rfind("DB    L LIB01\r\nSYSID L 0\r\n", 0), 0u) << text.substr(0, 40);
    // The cataloguer history stays behind with the source record.
    EXPECT_EQ(text.find("CAT"), std::string::npos);
    EXPECT_NE(text.find("FMT   L BK"), std::string::npos);
    EXPECT_NE(text.find("50000 L $$a" + longText + "\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\r\nxx"), std::string::npos);  // no bogus field from the long line's rest
}

TEST_F(DirectoryListingTest, TemplatesOfTheLibraryAndLocalOnes) {
    Record(LibraryFolder("LIB01") / "book.MRC", kRecord);
    // Not a record file, so it must not be listed. The two that are listed also show that the
    // extension may be in either case.
    Record(LibraryFolder("LIB01") / "notes.txt", "x");
    Record(fs::path(tables->TemplateDirectory()) / "mine.mrc", kRecord);
    Seen seen;
    bool newShown = true;
    script->OnDialog([&](win::Dialog& d) {
        seen = Look(static_cast<DirectoryListingDialog&>(d));
        newShown = d.Item(DirectoryListingDialog::kNew)->IsVisible();
        // No line is chosen, so either template may be the one opened; the checks below hold for
        // both.
        d.Send(win::msg::Command, DirectoryListingDialog::kEdit, 0);
    });
    std::string result;
    EXPECT_EQ(RunDirectoryListingDialog(nullptr, result, 1, ""), cmd::Ok);
    EXPECT_EQ(seen.files.size(), 2u);
    EXPECT_FALSE(newShown);
    // A template opens as a new local record.
    EXPECT_EQ(result.rfind("NEW", 0), 0u) << result;
    EXPECT_TRUE(fs::exists(Docs() / result));
}

TEST_F(DirectoryListingTest, Pictures) {
    Record(Docs() / "NEW001.MRC", kRecord);
    Record(Docs() / "NEW002.MRC", kRecord);
    std::string result;
    BothDirections("catalog-local-documents", [&] { RunDirectoryListingDialog(nullptr, result, 0, ""); });
}

}  // namespace
}  // namespace vorla::catalog::test
