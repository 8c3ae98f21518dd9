// The offline circulation dialog headless: entries, the bound test, uploads through the
// dialog, imports that must not lose the unsent transactions, and the two directions.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "PelvoFrameFixture.h"
#include "circulation/LoanRecords.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "forms/AListBox.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/OfflinePelvoDlg.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMenu.h"
#include "platform/fs/TempFile.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

class OfflinePelvoDlgTest : public PelvoFrameFixture {
  protected:
    std::string DataPath() {
        std::string path;
        MakeProfileProgramPath(path, {"files", "LIB01", "offpelvo.dat"});
        return path;
    }
    std::string LogPath() {
        std::string path;
        MakeProfileProgramPath(path, {"files", "LIB01", "offpelvo.log"});
        return path;
    }
    std::vector<std::string> DataLines() {
        std::vector<std::string> lines;
        ReadBoundedLines(DataPath(), 4096, lines);
        return lines;
    }
    // Runs the dialog with `action` inside it; the dialog is closed afterwards.
    void Run(std::function<void(OfflinePelvoDlg&)> action) {
        script_->OnDialog([action](win::Dialog& d) {
            auto& dlg = dynamic_cast<OfflinePelvoDlg&>(d);
            action(dlg);
            dlg.EndDialog(win::cmd::Cancel);
        });
        RunOfflinePelvoDlg(frame_.get());
    }
    static void Type(OfflinePelvoDlg& dlg, int id, const std::string& text) { dlg.Child(id)->SetText(text); }
    static bool On(OfflinePelvoDlg& dlg, int id) { return dlg.Child(id)->IsEnabled(); }
    std::string TransactionLine(char kind) {
        std::string line = "202612011230";
        line += kind;
        line += vorla::test::Padded("B1", 80) + vorla::test::Padded(kind == 'L' ? "P1" : "", 255);
        return line;
    }
};

TEST_F(OfflinePelvoDlgTest, BlockSizesOutsideTheRangeGiveTwoHundred) {
    const struct {
        const char* value;
        int size;
    } cases[] = {{"100", 100}, {"0", 200}, {"1000", 1000}, {"1001", 200}, {"-5", 200}, {"abc", 200}, {"1", 1}};
    for (const auto& c : cases) {
        WriteProgram("pelvo.ini", std::string("[OfflinePelvo]\nBlockSize=") + c.value + "\n");
        EXPECT_EQ(OfflinePelvoDlg::ReadBlockSize(), c.size) << c.value;
    }
}

TEST_F(OfflinePelvoDlgTest, OnlyABarcodeWithinSetBoundsIsAPatron) {
    ASSERT_TRUE(StartFrame());
    DeskSettings& settings = *GetDeskSettings();
    settings.lowerBoundary = "-1";
    settings.upperBoundary = "-1";
    EXPECT_FALSE(OfflinePelvoDlg::IsPatronBarcode("P123"));
    settings.lowerBoundary = "P000";
    settings.upperBoundary = "P999";
    EXPECT_TRUE(OfflinePelvoDlg::IsPatronBarcode("P123"));
    EXPECT_FALSE(OfflinePelvoDlg::IsPatronBarcode("B123"));
    settings.upperBoundary = "-1";
    EXPECT_TRUE(OfflinePelvoDlg::IsPatronBarcode("Z1"));
}

TEST_F(OfflinePelvoDlgTest, LoansAndReturnsAreRecordedAndSent) {
    ASSERT_TRUE(StartFrame());
    vorla::test::ReturnFields ok;
    Reply<C0434Record>("", [](C0434Record& r) {
        r.lineCount = 1;
        r.lines = vorla::test::Entries({vorla::test::Padded("B1", 80) + vorla::test::Padded("P1", 255) + "Y" + "Lent"});
    });
    Run([&](OfflinePelvoDlg& dlg) {
        ASSERT_TRUE(dlg.LoanMode());
        EXPECT_FALSE(On(dlg, OfflinePelvoDlg::kOk));
        EXPECT_FALSE(On(dlg, OfflinePelvoDlg::kSend));
        Type(dlg, OfflinePelvoDlg::kPatron, " P 1 ");
        Type(dlg, OfflinePelvoDlg::kItem, "B1");
        dlg.UpdateButtons();
        EXPECT_TRUE(On(dlg, OfflinePelvoDlg::kOk));
        dlg.OnExecute();
        EXPECT_EQ(dlg.Child(OfflinePelvoDlg::kItem)->Text(), "");
        dlg.SetMode(false);
        EXPECT_FALSE(dlg.Child(OfflinePelvoDlg::kPatron)->IsVisible());
        Type(dlg, OfflinePelvoDlg::kItem, "B2");
        dlg.OnExecute();
        EXPECT_TRUE(On(dlg, OfflinePelvoDlg::kSend));
        const auto lines = DataLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].substr(93, 2), "P1");
        EXPECT_EQ(lines[1].substr(12, 1), "R");
        EXPECT_EQ(lines[1].substr(93), std::string(255, ' '));
        struct stat info {};
        ASSERT_EQ(::stat(DataPath().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        dlg.OnSend();
        EXPECT_TRUE(DataLines().empty());
        EXPECT_FALSE(On(dlg, OfflinePelvoDlg::kSend));
        auto* list = dynamic_cast<AListBox*>(dlg.Child(OfflinePelvoDlg::kLogList));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->LineCount(), 1);
    });
    EXPECT_EQ(CountSent("C0434"), 1);
}

TEST_F(OfflinePelvoDlgTest, AFailedUploadKeepsTheTransactions) {
    ASSERT_TRUE(StartFrame());
    Status("C0434", "", 4);
    script_->AnswerMessageBox(win::cmd::Ok);
    Run([&](OfflinePelvoDlg& dlg) {
        dlg.SetMode(false);
        for (const char* code : {"B1", "B2", "B3"}) {
            Type(dlg, OfflinePelvoDlg::kItem, code);
            dlg.OnExecute();
        }
        dlg.OnSend();
        EXPECT_EQ(DataLines().size(), 3u);
        EXPECT_TRUE(On(dlg, OfflinePelvoDlg::kSend));
    });
}

TEST_F(OfflinePelvoDlgTest, UnsentTransactionsAreEmptiedOnlyOnYes) {
    ASSERT_TRUE(StartFrame());
    const struct {
        int answer;
        std::size_t left;
    } cases[] = {{win::cmd::Yes, 0}, {win::cmd::No, 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(vorla::platform::WritePrivateFile(DataPath(), TransactionLine('R') + "\r\n"));
        script_->AnswerMessageBox(c.answer);
        Run([](OfflinePelvoDlg&) {});
        EXPECT_EQ(DataLines().size(), c.left) << c.answer;
    }
}

TEST_F(OfflinePelvoDlgTest, AForeignImportLosesNothing) {
    ASSERT_TRUE(StartFrame());
    const std::string own = TransactionLine('L') + "\r\n";
    const auto foreign = dir_.path() / "foreign.dat";
    const auto good = dir_.path() / "offpelvo.dat";
    std::ofstream(foreign, std::ios::binary) << "not a transaction\r\n";
    std::ofstream(good, std::ios::binary) << TransactionLine('R') << "\r\n" << TransactionLine('R') << "\r\n";
    ASSERT_TRUE(vorla::platform::WritePrivateFile(DataPath(), own));
    // Kept at opening; overwrite yes; the copy is refused.
    script_->AnswerMessageBox(win::cmd::No);
    script_->AnswerFileChooser(foreign.string());
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->AnswerFileChooser((dir_.path() / "missing.dat").string());
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->AnswerMessageBox(win::cmd::Ok);
    // A good file replaces the data; its source stays; it is not sent now.
    script_->AnswerFileChooser(good.string());
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->AnswerMessageBox(win::cmd::No);
    script_->AnswerMessageBox(win::cmd::No);
    Run([&](OfflinePelvoDlg& dlg) {
        dlg.OnImport();
        EXPECT_EQ(DataLines().size(), 1u);
        dlg.OnImport();
        EXPECT_EQ(DataLines().size(), 1u);
        dlg.OnImport();
        EXPECT_EQ(DataLines().size(), 2u);
        EXPECT_TRUE(std::filesystem::exists(good));
    });
    const auto& boxes = script_->MessageBoxes();
    ASSERT_GE(boxes.size(), 5u);
    EXPECT_NE(boxes[2].text.find("foreign.dat"), std::string::npos);
    EXPECT_EQ(CountSent("C0434"), 0);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(OfflinePelvoDlgTest, ShortAnswerLinesAreNotListed) {
    ASSERT_TRUE(StartFrame());
    std::ofstream(LogPath(), std::ios::binary)
        << std::string(60, 'A') << "\r\n"
        << vorla::test::Padded("B1", 80) + vorla::test::Padded("P1", 255) + "Y" + "Lent" << "\r\n";
    Run([](OfflinePelvoDlg& dlg) {
        auto* list = dynamic_cast<AListBox*>(dlg.Child(OfflinePelvoDlg::kLogList));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->LineCount(), 1);
        EXPECT_TRUE(dlg.Child(OfflinePelvoDlg::kLogPrint)->IsEnabled());
    });
}

TEST_F(OfflinePelvoDlgTest, TheDialogGrowsWithItsWindowAndFocusesTheFirstEditOnItsTimer) {
    ASSERT_TRUE(StartFrame());
    Run([&](OfflinePelvoDlg& dlg) {
        win::Window* list = dlg.Child(OfflinePelvoDlg::kLogList);
        win::Window* send = dlg.Child(OfflinePelvoDlg::kSend);
        win::Window* help = dlg.Child(9);
        win::Window* item = dlg.Child(OfflinePelvoDlg::kItem);
        const win::Rect before = dlg.WindowRect(), listBefore = list->WindowRect(), sendBefore = send->WindowRect(),
                        helpBefore = help->WindowRect(), itemBefore = item->WindowRect();
        dlg.Move({before.left, before.top, before.right + 100, before.bottom + 60});
        EXPECT_EQ(list->WindowRect().right - listBefore.right, 100);
        EXPECT_EQ(list->WindowRect().bottom - listBefore.bottom, 60);
        EXPECT_EQ(send->WindowRect().left - sendBefore.left, 100);
        EXPECT_EQ(send->WindowRect().top, sendBefore.top);
        EXPECT_EQ(help->WindowRect().top - helpBefore.top, 60);
        EXPECT_EQ(item->WindowRect().left, itemBefore.left);
        EXPECT_EQ(item->WindowRect().right, itemBefore.right);
        dlg.Child(OfflinePelvoDlg::kLibrary)->SetFocus();
        dlg.Send(win::msg::Timer, 1, 0);
        EXPECT_TRUE(dlg.Child(OfflinePelvoDlg::kPatron)->HasFocus());
    });
}

TEST_F(OfflinePelvoDlgTest, DialogInBothDirections) {
    ASSERT_TRUE(StartFrame());
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    auto shoot = [&](const std::string& name) {
        Run([&](OfflinePelvoDlg& dlg) {
            Type(dlg, OfflinePelvoDlg::kPatron, "P000000001");
            Type(dlg, OfflinePelvoDlg::kItem, "B-1");
            dlg.UpdateButtons();
            EXPECT_TRUE(win::SaveWindowImage(dlg, (out / (name + ".png")).string()));
            dlg.ShowScreen(1, false, true);
            EXPECT_TRUE(win::SaveWindowImage(dlg, (out / (name + "-log.png")).string()));
        });
    };
    shoot("offline-ltr");
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    GetLanguageList()->SelectLanguage(1);
    shoot("offline-rtl");
}

}  // namespace
