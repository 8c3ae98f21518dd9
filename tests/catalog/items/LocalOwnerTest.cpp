// The local owner dialogs against the stand-in server and its file service:
// the owners applied, nothing sent when nothing is ticked, the owners' file
// kept inside its folder whatever name the reply gives, and the holdings text.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/records/items/LocalOwnerDialogs.h"
#include "catalog/records/requests/HoldingsRequests.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include <cstdlib>
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/CheckLists.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "support/StandInServiceFixture.h"
#include "tests/catalog/CatalogStandInFixture.h"
#include "tools/wire/StandInFiles.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;

// The name from the reply is trimmed and used only if it is a bare file name. An empty name, "..",
// or one with a slash, backslash, colon or control character gives way to "low" + document number
// + ".dat", here low1001.dat.
TEST(LocalOwnerNamesTest, OnlyAPlainNameIsTaken) {
    // The literal "a\x01" "b" is in two pieces because b is a hex digit and would otherwise become
    // part of the escape.
    struct Case {
        const char* reply;
        const char* local;
    } cases[] = {
        {"owners.dat", "owners.dat"}, {"  owners.dat  ", "owners.dat"}, {"", "low1001.dat"},
        {"../x", "low1001.dat"},       {"/x", "low1001.dat"},             {"a\\b", "low1001.dat"},
        {"..", "low1001.dat"},         {"c:x", "low1001.dat"},           {"a\x01" "b", "low1001.dat"},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalOwnerDialog::LocalFileName(c.reply, 1001), c.local) << c.reply;
}

// The sub-library takes the place of the library under $$a, and the note follows under $$n: LIB,
// SUB and Gift give $$aSUB$$nGift, without LIB. A value of blanks counts as empty and leaves no
// code behind.
TEST(HolOwnTextTest, TheTextOfTheThreeValues) {
    struct Case {
        const char *library, *subLibrary, *note, *text;
    } cases[] = {
        {"", "", "", ""},
        {"", "", "Gift", "$$nGift"},
        {"LIB", "", "", "$$aLIB"},
        {"LIB", "SUB", "Gift", "$$aSUB$$nGift"},
        {"  ", "SUB", "  ", "$$aSUB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HolOwnTextDialog::BuildText(c.library, c.subLibrary, c.note), c.text) << c.library << c.subLibrary;
}

class LocalOwnerDialogTest : public CatalogStandInFixture {
  protected:
    void SetUp() override {
        CatalogStandInFixture::SetUp();
        server.SetRawHandler(files.Handler());
        // Only the path is set here; the folder is not created, so a test in which nothing is
        // downloaded may find none.
        out = dir.path() / "owners";
        WriteProgramSetting("LOW", "DefaultOutputDir", out.string());
        Reply<C0212Record>("GET", [](C0212Record& r) {
            r.ownerCount = 2;
            r.owners[0].code = "LIBA";
            r.owners[1].code = "LIBB";
        });
    }
    // Runs the ADD step; `untick` lines are unticked before Apply.
    int RunAdd(std::vector<int> untick, bool thenCancel = false) {
        script->OnDialog([untick, thenCancel](win::Dialog& d) {
            auto& step = dynamic_cast<LocalOwnerDialog&>(d);
            // The lines start ticked, so a test names only those it wants left out: {1} sends LIBA
            // as "Y" and LIBB as "N".
            for (int line : untick) step.Entries().SetCheck(line, false);
            d.SendCommand(win::cmd::Ok, 0, nullptr);
            // OK may already have ended the dialog, so Cancel is sent only while the window
            // exists.
            if (thenCancel && d.IsWindow())
                d.SendCommand(win::cmd::Cancel, 0, nullptr);
        });
        LocalOwnerDialog step(nullptr, "LIB01", 1001, "ADD");
        return step.DoModal();
    }
    // Grows over the whole test; a loop over several cases compares it with the value from before
    // its own step.
    std::size_t Puts() { return SentOf<C0212Record>("C0212", "PUT").size(); }

    vorla::wire::StandInFiles files;
    fs::path out;
    win::ScopedModalScript script;
};

// No Cancel is sent here, so the result shows that OK with nothing ticked ends the dialog as a
// Cancel.
TEST_F(LocalOwnerDialogTest, NothingTickedSendsNothing) {
    EXPECT_EQ(RunAdd({0, 1}), win::cmd::Cancel);
    EXPECT_EQ(Puts(), 0u);
}

TEST_F(LocalOwnerDialogTest, TheChoicesAreSentAndTheFileStaysInItsFolder) {
    struct Case {
        const char* reply;
        const char* stored;
    } cases[] = {{"../x", "low1001.dat"}, {"/x", "low1001.dat"}, {"a\\b", "low1001.dat"}, {"own.dat", "own.dat"}};
    for (const auto& c : cases) {
        Reply<C0212Record>("PUT", [&](C0212Record& r) {
            // The two names play different parts: serverFile is the path to download from,
            // outputFile only a proposal for the local name.
            r.serverFile = "/srv/low/owners.dat";
            r.outputFile = c.reply;
        });
        files.ServeFile("/srv/low/owners.dat", "LIBA\n");
        const std::size_t before = Puts();
        EXPECT_EQ(RunAdd({1}), win::cmd::Ok) << c.reply << " "
                                             << (script->MessageBoxes().empty() ? "" : script->MessageBoxes().back().text);
        ASSERT_EQ(Puts(), before + 1);
        // The vector is kept in a variable because put refers to an element inside it.
        const auto puts = SentOf<C0212Record>("C0212", "PUT");
        const auto& put = puts.back();
        EXPECT_EQ(put->owners[0].selected, "Y");
        EXPECT_EQ(put->owners[1].selected, "N");
        // A missing file reads as "" and so fails the comparison with the served text.
        EXPECT_EQ(platform::ReadFile((out / c.stored).string()).value_or(""), "LIBA\n") << c.reply;
        // Removed before the folder is checked, so that anything left is a second file. It also
        // keeps the next case honest, as three of the four store under low1001.dat.
        fs::remove(out / c.stored);
        // Nothing else was written, in the folder or above it.
        EXPECT_TRUE(fs::is_empty(out)) << c.reply;
        // With the folder at "owners", a reply of "../x" taken as it stands would have landed
        // here.
        EXPECT_FALSE(fs::exists(dir.path() / "x"));
    }
}

TEST_F(LocalOwnerDialogTest, AFailedDownloadKeepsTheDialogOpen) {
    Reply<C0212Record>("PUT", [](C0212Record& r) { r.serverFile = "/srv/low/missing.dat"; });
    // The PUT itself succeeds and only the download is refused, so the step fails after the server
    // has taken the choices.
    files.ServeRefusal("/srv/low/missing.dat", "NOFILE");
    bool stayed = false;
    script->OnDialog([&](win::Dialog& d) {
        d.SendCommand(win::cmd::Ok, 0, nullptr);
        // Taken before the Cancel below, which would close the window in either case.
        stayed = d.IsWindow() && d.IsVisible();
        d.SendCommand(win::cmd::Cancel, 0, nullptr);
    });
    LocalOwnerDialog step(nullptr, "LIB01", 1001, "ADD");
    EXPECT_EQ(step.DoModal(), win::cmd::Cancel);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(script->MessageBoxes().empty());
    // The folder may or may not have been made by then; what must not remain is a file in it.
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out));
}

TEST_F(LocalOwnerDialogTest, AFailedLoadEndsTheStep) {
    // No dialog handler is set, since the failed load has to end DoModal by itself with Cancel.
    Status("C0212", "GET", 14, "No owners");
    LocalOwnerDialog step(nullptr, "LIB01", 1001, "DEL");
    EXPECT_EQ(step.DoModal(), win::cmd::Cancel);
    EXPECT_EQ(Puts(), 0u);
}

// The owners' first page answered 91 (more follow) or 92 (the last) is a page: the list
// opens with its line and no message; a failure is shown and the list is not run.
TEST_F(LocalOwnerDialogTest, TheOwnerListOpensOnTheDeliveredStatusesOfItsFirstPage) {
    const struct Case {
        long status;
        bool opens;
    } cases[] = {{0, true}, {91, true}, {92, true}, {14, false}, {90, false}};
    // The case 90 sits next to the delivered 91 and 92 but is a failure like 14, so a test for "90
    // and above" would be wrong.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Reply<C0218Record>("", [&c](C0218Record& r) {
            // The status is set in the record and not through Status, so that the page's lines
            // arrive together with it.
            r.header.returnStatus = c.status;
            r.addAllowed = "Y";
            r.lineCount = 1;
            r.total = 1;
            // Two entries for a lineCount of 1: the first is the heading, which the list does not
            // count as a line.
            r.lines = vorla::test::Entries({"heading", "LIB60 Main"});
        });
        const std::size_t boxes = script->MessageBoxes().size();
        // The first page is loaded in the constructor, so the answer to its message box has to be
        // ready before the list is made.
        if (!c.opens)
            script->AnswerMessageBox(1);
        int status = -1;
        LocalOwnerListDialog list(nullptr, "LIB01", 1001, status);
        // The delivered statuses 91 and 92 reach the caller as 0, while a failure keeps its own
        // number.
        EXPECT_EQ(status, c.opens ? 0 : c.status);
        EXPECT_EQ(script->MessageBoxes().size() - boxes, c.opens ? 0u : 1u);
        if (!c.opens)
            continue;
        int lines = -1;
        script->OnDialog([&lines](win::Dialog& d) {
            lines = dynamic_cast<LocalOwnerListDialog&>(d).List().LineCount();
            d.EndDialog(win::cmd::Cancel);
        });
        list.DoModal();
        EXPECT_EQ(lines, 1);
    }
}

TEST_F(LocalOwnerDialogTest, TheDialogsInBothDirections) {
    // SetLanguageList keeps a pointer to this local object, which is why the last line of the test
    // clears it.
    LanguageList languages;
    languages.Load();
    SetLanguageList(&languages);
    const char* snapshots = std::getenv("VORLA_CATALOG_SNAPSHOTS");
    const fs::path shots = snapshots != nullptr ? fs::path(snapshots) : dir.path();
    for (const char* suffix : {"-ltr.png", "-rtl.png"}) {
        if (std::string(suffix) == "-rtl.png") {
            // Runs only in the second pass, before the language changes: the English tables fill
            // whatever the "ara" folders lack, and the dialogs made afterwards are laid out right
            // to left.
            for (const char* program : {"vorlacom", "catalog"})
                fs::copy(dir.path() / "root" / program / "tab" / "eng", dir.path() / "root" / program / "tab" / "ara",
                         fs::copy_options::recursive | fs::copy_options::skip_existing);
            languages.SelectLanguage(1);
        }
        script->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (shots / (std::string("catalog-local-owners") + suffix)).string()));
            d.SendCommand(win::cmd::Cancel, 0, nullptr);
        });
        LocalOwnerDialog step(nullptr, "LIB01", 1001, "ADD");
        step.DoModal();
        std::string text;
        script->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (shots / (std::string("catalog-holdings-text") + suffix)).string()));
            d.SendCommand(win::cmd::Cancel, 0, nullptr);
        });
        HolOwnTextDialog holdings(nullptr, "HOL01", text);
        holdings.DoModal();
    }
    SetLanguageList(nullptr);
}

}  // namespace
}  // namespace vorla::catalog::test
