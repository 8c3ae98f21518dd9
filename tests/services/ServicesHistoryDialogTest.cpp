// The services history dialog over a history file written by the real writer: the
// filter, newest first, "^" restored, deleting with another client's entries kept,
// re-opening through the hook, and new entries arriving while it is open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>

#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/xml/XmlDocument.h"
#include "services/dialog/SrvHistoryDlg.h"
#include "shell/ServicesHistory.h"
#include "support/TempDir.h"
#include "support/TextTablesSession.h"

namespace {

using namespace vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::platform::xml::XmlDocument;

// Each test fills the history file at path_ through Append, works on the dialog inside Run, and
// then reads the file again to see what was really saved.
class ServicesHistoryDialogTest : public ::testing::Test {
  protected:
    // Builds a private install root, and the order matters: the tables and the language list must
    // be in place before the root is set and the text table session opens on it.
    void SetUp() override {
        EnsureApplication();
        const auto tab = dir_.path() / "root" / "vorlacom" / "tab";
        std::filesystem::create_directories(tab);
        std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab", tab,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // Replaces any copied language list with two languages. Arabic comes second, so Snapshots
        // selects it with index 1.
        std::ofstream(tab / "conv_lng.dat", std::ios::binary) << "ENG L English\nARA R Arabic\n";
        SetInstallRootForTest();
        textTables_.emplace();
        path_ = (dir_.path() / "ServicesHistory.xml").string();
        // Records each re-opening instead of opening a service. The result is read from
        // reopenSucceeds_ at the time of the call, so a test can change it between two attempts.
        // The hook captures this fixture and must be cleared in TearDown.
        SetServiceReopenHook([this](Window*, const std::string& library, const SrvHistoryLine& line) {
            reopened_.push_back({library, line});
            return reopenSucceeds_;
        });
    }
    void TearDown() override {
        SetServiceReopenHook(nullptr);
        textTables_.reset();
    }
    void SetInstallRootForTest();

    // Appends through the real writer (as another client would).
    void Append(const std::string& definition, const std::string& date, const std::string& time,
                const std::vector<std::string>& params, const std::string& help = "help.html") {
        ServicesHistory history("ABC50", true, nullptr, path_);
        // The names derive from the definition: "a.xml" gives the procedure "p_a.xml" and the
        // title "Title a.xml - ABC50". A failed check only leaves this helper; the calling test
        // goes on.
        ASSERT_EQ(history.Add("p_" + definition, "Title " + definition + " - ABC50", definition, help, date, time,
                              params),
                  1);
    }
    // Runs the dialog modally and calls steps from inside its loop. The steps must end the dialog
    // with OK or Cancel, and messageBoxes is the number of message boxes to answer with OK on the
    // way. Returns the command that ended it.
    int Run(const std::string& filter, const std::function<void(SrvHistoryDlg&)>& steps, int messageBoxes = 0) {
        auto document = XmlDocument::Load(path_);
        EXPECT_TRUE(document);
        SrvHistoryDlg dialog(nullptr, "ABC50", path_);
        dialog.SetDocument(std::move(document), filter);
        ScopedModalScript script;
        for (int i = 0; i < messageBoxes; ++i) script->AnswerMessageBox(cmd::Ok);
        // Capturing by reference is sound here, because DoModal does not return until the steps
        // have run.
        script->OnDialog([&](Dialog& d) { steps(static_cast<SrvHistoryDlg&>(d)); });
        return dialog.DoModal();
    }
    // Names come in file order, oldest first, the reverse of the dialog's list. A file that does
    // not load gives an empty list, just like an empty history.
    std::vector<std::string> Definitions() const {
        auto document = XmlDocument::Load(path_);
        return document ? document->ElementTexts("xml_filename") : std::vector<std::string>{};
    }
    static void Press(Dialog& d, int id) { d.SendCommand(id, 0, d.Item(id)); }

    vorla::test::TempDir dir_;
    std::string path_;
    std::optional<vorla::test::TextTablesSession> textTables_;
    struct Reopen {
        std::string library;
        SrvHistoryLine line;
    };
    std::vector<Reopen> reopened_;
    bool reopenSucceeds_ = true;
};

}  // namespace

void ServicesHistoryDialogTest::SetInstallRootForTest() { SetInstallRoot((dir_.path() / "root").string()); }

TEST_F(ServicesHistoryDialogTest, FilterNewestFirstAndCaretsRestored) {
    // The caret is kept in the file and in the displayed line, while the parameters in Lines have
    // a blank there: "x^y" and "2" become "x y,2".
    Append("a.xml", "20260101", "0900", {"x^y", "2"});
    Append("b.xml", "20260102", "1000", {"b"});
    Append("a.xml", "20260103", "1100", {"z"});
    // The empty filter lets all three entries through; "a.xml" leaves the first and the third.
    for (const std::string filter : {"", "a.xml"}) {
        Run(filter, [&](SrvHistoryDlg& d) {
            const auto& lines = d.Lines();
            if (filter.empty()) {
                ASSERT_EQ(lines.size(), 3u);
                EXPECT_EQ(lines[0].date, "20260103");
                EXPECT_EQ(lines[1].definitionName, "b.xml");
                EXPECT_EQ(lines[2].parameters, "x y,2");
            } else {
                ASSERT_EQ(lines.size(), 2u);
                EXPECT_EQ(lines[0].parameters, "z");
                EXPECT_EQ(lines[1].parameters, "x y,2");
            }
            EXPECT_EQ(d.List().LineCount(), static_cast<int>(lines.size()));
            EXPECT_EQ(d.List().GetCurSel(), 0);
            EXPECT_NE(d.List().LineAt(lines.size() - 1).find("x^y,2"), std::string::npos);  // shown unchanged
            EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
            Press(d, cmd::Cancel);
        });
    }
}

TEST_F(ServicesHistoryDialogTest, DeleteKeepsOtherClientsEntries) {
    // Dates rise from s1 to s5, so the list runs s5, s4, s3, s2, s1 and index 3 is s2.
    for (int i = 1; i <= 5; ++i) Append("s" + std::to_string(i) + ".xml", "2026010" + std::to_string(i), "0800", {});
    Run("", [&](SrvHistoryDlg& d) {
        // Another client (another program, which cannot reach this window) appends.
        SetOpenServicesHistoryWindow(nullptr);
        Append("other.xml", "20260201", "0700", {});
        SetOpenServicesHistoryWindow(&d);
        d.List().SetCurSel(3);  // line 3 of 5 (newest first: s2)
        Press(d, kSrvHistoryDelete);
        EXPECT_EQ(d.List().LineCount(), 4);
        // The selection moves to the line above the deleted one, s3, while s1 moves up to index 3.
        EXPECT_EQ(d.List().GetCurSel(), 2);
        EXPECT_EQ(d.Lines()[3].definitionName, "s1.xml");
        Press(d, cmd::Cancel);
    });
    // The entry other.xml was never in the dialog's list. Its survival shows that the deletion is
    // made in the file as it stands now, not by saving the document loaded at the start.
    EXPECT_EQ(Definitions(), (std::vector<std::string>{"s1.xml", "s3.xml", "s4.xml", "s5.xml", "other.xml"}));

    // Deleting everything disables OK and Delete.
    Run("s1.xml", [&](SrvHistoryDlg& d) {
        Press(d, kSrvHistoryDelete);
        EXPECT_EQ(d.List().LineCount(), 0);
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        EXPECT_FALSE(d.Item(kSrvHistoryDelete)->IsEnabled());
        Press(d, cmd::Cancel);
    });
}

TEST_F(ServicesHistoryDialogTest, AnEntryRemovedElsewhereKeepsItsLine) {
    Append("gone.xml", "20260105", "1200", {});
    Append("kept.xml", "20260106", "1200", {});
    Run("", [&](SrvHistoryDlg& d) {
        // Another client deletes the entry meanwhile.
        auto document = XmlDocument::Load(path_);
        ASSERT_TRUE(document);
        document->RemoveRecord(0);
        ASSERT_TRUE(document->Save(path_));
        d.List().SetCurSel(1);  // gone.xml
        Press(d, kSrvHistoryDelete);
        // The deletion finds no such entry, the one scripted message box is answered, and both
        // lines stay. The file below shows that kept.xml was not taken in its place.
        EXPECT_EQ(d.List().LineCount(), 2);
        Press(d, cmd::Cancel);
    }, 1);
    EXPECT_EQ(Definitions(), (std::vector<std::string>{"kept.xml"}));
}

TEST_F(ServicesHistoryDialogTest, DuplicatesLoseTheFirstInFileOrder) {
    // The two entries differ only in their parameters; name, date and time are the same.
    Append("d.xml", "20260105", "1200", {"first"});
    Append("d.xml", "20260105", "1200", {"second"});
    Run("", [&](SrvHistoryDlg& d) {
        d.List().SetCurSel(0);  // the second (newest) line
        Press(d, kSrvHistoryDelete);
        Press(d, cmd::Cancel);
    });
    auto document = XmlDocument::Load(path_);
    ASSERT_TRUE(document);
    // The selected line was "second", yet "first" is the one removed: the match does not look at
    // the parameters and stops at the first hit in the file.
    EXPECT_EQ(document->ElementTexts("param"), (std::vector<std::string>{"second"}));
}

TEST_F(ServicesHistoryDialogTest, OkReopensWithTheValues) {
    Append("r.xml", "20260105", "1200", {"v^1", "v2"}, "");
    reopenSucceeds_ = false;
    // Two attempts in one run: OK while the hook reports failure, then a double click on the list
    // after it reports success, which ends the dialog with OK as well.
    int result = Run("", [&](SrvHistoryDlg& d) {
        Press(d, cmd::Ok);  // the fetch failed: the dialog stays
        EXPECT_FALSE(d.IsEnded());
        reopenSucceeds_ = true;
        d.SendCommand(kSrvHistoryList, notify::ListDblClick, d.Item(kSrvHistoryList));
    });
    EXPECT_EQ(result, cmd::Ok);
    // The failed attempt called the hook too, so the double click is entry 1.
    ASSERT_EQ(reopened_.size(), 2u);
    EXPECT_EQ(reopened_[1].library, "ABC50");
    EXPECT_EQ(reopened_[1].line.definitionName, "r.xml");
    EXPECT_EQ(reopened_[1].line.helpName, "");
    EXPECT_EQ(reopened_[1].line.parameters, "v 1,v2");
}

TEST_F(ServicesHistoryDialogTest, NewEntriesArriveWhileOpen) {
    Append("a.xml", "20260101", "0900", {});
    Run("", [&](SrvHistoryDlg& d) {
        EXPECT_EQ(GetOpenServicesHistoryWindow(), &d);
        Append("b.xml", "20260102", "1000", {});  // the writer sends 1333
        EXPECT_EQ(d.List().LineCount(), 2);
        EXPECT_EQ(d.Lines()[0].definitionName, "b.xml");
        // A file that no longer loads keeps the list.
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << "<broken";
        d.Send(kServicesHistoryChanged);
        EXPECT_EQ(d.List().LineCount(), 2);
        Press(d, cmd::Cancel);
    }, 1);
    // The dialog must withdraw its registration when it ends, or a later writer would notify a
    // window that is gone.
    EXPECT_EQ(GetOpenServicesHistoryWindow(), nullptr);
}

TEST_F(ServicesHistoryDialogTest, Snapshots) {
    Append("weekly.xml", "20260105", "1200", {"ABC50", "20260101", "Y"});
    Append("overdue.xml", "20260106", "0830", {"ABC50", "^^"});
    for (bool rtl : {false, true}) {
        if (rtl) {
            const auto tab = dir_.path() / "root" / "vorlacom" / "tab";
            // Copies the English tables under the Arabic name, so the second picture has the same
            // texts and differs in layout direction. This has to happen before the language is
            // selected.
            std::filesystem::copy(tab / "eng", tab / "ara", std::filesystem::copy_options::recursive |
                                                                std::filesystem::copy_options::skip_existing);
            textTables_->languages->SelectLanguage(1);
        }
        Run("", [&](SrvHistoryDlg& d) {
            // With the variable set, the pictures are kept in that folder; otherwise they go to
            // the temporary directory. The test checks that they can be saved, not what they show.
            const char* folder = std::getenv("VORLA_SERVICES_SNAPSHOTS");
            const std::string name = std::string(rtl ? "history_rtl" : "history_ltr") + ".png";
            const auto out = folder != nullptr ? std::filesystem::path(folder) / name : dir_.path() / name;
            EXPECT_TRUE(SaveWindowImage(d, out.string()));
            Press(d, cmd::Cancel);
        });
    }
}
