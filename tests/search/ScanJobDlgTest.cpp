// The scan job dialogs against the stand-in server: the item's description, the
// remembered defaults, a field error, a job that exists already, and the information
// of a job; images in both reading directions.
#include "search/ScanJobDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/ATabBrowser.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/BriefListServices.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"
#include "support/TextTablesSession.h"

namespace fs = std::filesystem;
using vorla::requests::C0104Record;
using vorla::requests::C1023Record;
using vorla::win::Dialog;
namespace cmd = vorla::win::cmd;

namespace {

// Runs the dialogs against answers worked out from each request. The answers read itemFails_,
// fieldError_, existing_ and newText_ when a request arrives, so a test sets these after SetUp and
// before the step they should affect; news_ records what the dialog sent for a new job.
class ScanJobDlgTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        CopyTables(VORLA_TEST_RESOURCES_DIR);
        textTables_.emplace();
        // One answer serves the code tables, chosen by table name; an unknown name gets an empty
        // list. The third value of a row is the code the dialog works with: selecting "600" picks
        // the "600 dpi" row and sends "600".
        Answer<C0104Record>("TEXT", [](const C0104Record& asked, C0104Record& r) {
            std::vector<vorla::test::CodeRow> rows;
            if (asked.tableName == "OBJECT-TYPE")
                rows = {{"1", "Book", "BK"}, {"2", "Map", "MP"}};
            if (asked.tableName == "OBJECT-RESOLUTION")
                rows = {{"1", "300 dpi", "300"}, {"2", "600 dpi", "600"}};
            if (asked.tableName == "OBJECT-COLOUR")
                rows = {{"1", "Colour", "C"}, {"2", "Grey", "G"}};
            vorla::test::FillCodeList(r, rows);
        });
        Answer<C1023Record>("ITEM-INFO", [this](const C1023Record& asked, C1023Record& r) {
            EXPECT_EQ(asked.documentNumber, 77);
            EXPECT_EQ(asked.itemNumber1, 5001);
            EXPECT_EQ(asked.itemNumber2, 10);
            EXPECT_EQ(asked.itemCode, "ADM50");
            // A failed answer carries a status and an error text but no description, and the
            // constructor must report it through its failure argument.
            if (itemFails_) {
                r.header.returnStatus = 12;
                r.header.errorText = "no such item";
                return;
            }
            r.resultText = "<b>Atlas of the world</b>, copy 1";
        });
        Answer<C1023Record>("NEW", [this](const C1023Record& asked, C1023Record& r) {
            // Recorded before the field error is checked, so refused attempts are listed too. An
            // entry is confirm, creator and resolution, such as "N|R. Reader|600"; untouched
            // fields give "N||".
            news_.push_back(asked.confirm + "|" + asked.creatorName + "|" + asked.objectResolution);
            if (fieldError_ != 0) {
                r.header.returnStatus = 20;
                r.header.errorNumber = fieldError_;
                r.header.errorText = "Resolution not allowed";
                return;
            }
            // An existing job is reported only while the request is unconfirmed. Once the dialog
            // sends "Y" the answer is 0, and the repeated request goes through without a second
            // question.
            r.existingScanJob = asked.confirm == "N" ? existing_ : 0;
            r.resultText = newText_;
        });
        Answer<C1023Record>("GET", [this](const C1023Record& asked, C1023Record& r) {
            EXPECT_EQ(asked.scanJobNumber, 12);
            // The job information shares the switch of the item request, but its failure comes
            // without an error text.
            if (itemFails_) {
                r.header.returnStatus = 12;
                return;
            }
            // Each ##LABEL marker begins a page and gives its name, so this text makes two pages,
            // "Job" and "Item".
            r.resultText = "##LABEL Job##Job 12 is waiting##LABEL Item##Atlas, copy 1";
        });
    }
    void TearDown() override {
        textTables_.reset();
        StandInServiceFixture::TearDown();
    }
    // The constructor asks for the item at once and puts the outcome in failure, so check that
    // before DoModal. The arguments must match the values the ITEM-INFO answer expects.
    std::unique_ptr<ScanJobDlg> Open(int& failure) {
        return std::make_unique<ScanJobDlg>(nullptr, "LIB01", 77, 5001, 10, "ADM50", failure);
    }
    static void SetText(Dialog& d, int id, const std::string& text) { d.SetItemText(id, text); }
    // The cast result is used directly, so id must be that of an AExpand_Combo.
    static AExpand_Combo& Combo(Dialog& d, int id) { return *dynamic_cast<AExpand_Combo*>(d.Item(id)); }

    vorla::win::ScopedModalScript script_;
    std::optional<vorla::test::TextTablesSession> textTables_;
    std::vector<std::string> news_;
    bool itemFails_ = false;
    int fieldError_ = 0;
    long existing_ = 0;
    std::string newText_;
};

TEST_F(ScanJobDlgTest, AFailedItemRequestIsShownAndTheDialogNotRun) {
    itemFails_ = true;
    // Queued before Open because the message box already appears while the dialog is being
    // constructed.
    script_->AnswerMessageBox(1);
    int failure = 0;
    auto dlg = Open(failure);
    EXPECT_NE(failure, 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("no such item"), std::string::npos);
    int infoFailure = 0;
    script_->AnswerMessageBox(1);
    // The information dialog follows the same pattern: its own request fails in the constructor,
    // which needs a second scripted answer.
    ScanJobInfo info(nullptr, "LIB01", 77, 12, infoFailure);
    EXPECT_NE(infoFailure, 0);
}

TEST_F(ScanJobDlgTest, SavedDefaultsComeBackAndTheJobIsCreated) {
    int failure = 0;
    auto dlg = Open(failure);
    ASSERT_EQ(failure, 0);
    EXPECT_EQ(dlg->ItemText(), "<b>Atlas of the world</b>, copy 1");
    // Answers the question that the defaults button raises from inside the handler below, so it
    // has to be queued before the dialog runs.
    script_->AnswerMessageBox(cmd::Yes);  // keep as defaults
    script_->OnDialog([](Dialog& d) {
        SetText(d, ScanJobDlg::kCreatorName, "R. Reader");
        Combo(d, ScanJobDlg::kObjectResolution).SelectCode("600");
        d.SendCommand(ScanJobDlg::kDefaults, vorla::win::notify::Clicked, d.Item(ScanJobDlg::kDefaults));
        // Leaving by Cancel shows that the button alone stores the defaults: no job is requested,
        // yet the next dialog starts from them.
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(dlg->DoModal(), cmd::Cancel);
    EXPECT_TRUE(news_.empty());

    // A second dialog starts from the defaults; an empty reply text closes it quietly.
    auto again = Open(failure);
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(d.ItemText(ScanJobDlg::kCreatorName), "R. Reader");
        EXPECT_EQ(Combo(d, ScanJobDlg::kObjectResolution).SelectedCode(), "600");
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    EXPECT_EQ(again->DoModal(), cmd::Ok);
    // The creator and resolution were not entered in this second dialog, so they reach the server
    // purely from the saved defaults.
    EXPECT_EQ(news_, (std::vector<std::string>{"N|R. Reader|600"}));
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);  // only the defaults question
}

TEST_F(ScanJobDlgTest, AFieldErrorKeepsTheDialogWithTheTextInTheStatusLine) {
    // The error number tells the dialog which field to go to: 4 puts the focus on the resolution.
    // The server's text goes to the status line, so no message box is scripted or expected.
    fieldError_ = 4;
    int failure = 0;
    auto dlg = Open(failure);
    script_->OnDialog([&](Dialog& d) {
        d.SendCommand(cmd::Ok, 0, nullptr);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.ItemText(ScanJobDlg::kStatus), "Resolution not allowed");
        EXPECT_TRUE(d.Item(ScanJobDlg::kObjectResolution)->HasFocus());
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(dlg->DoModal(), cmd::Cancel);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(ScanJobDlgTest, AnExistingJobIsReplacedOnlyAfterYes) {
    existing_ = 31;
    newText_ = "Scan job 32 created";
    int failure = 0;
    auto dlg = Open(failure);
    // The answers are used in the order queued: No for the first OK, Yes for the second, and the
    // last for the box with the server's closing text.
    script_->AnswerMessageBox(cmd::No);   // no: the dialog stays
    script_->AnswerMessageBox(cmd::Yes);  // yes: replaced
    script_->AnswerMessageBox(1);         // the server's text
    script_->OnDialog([&](Dialog& d) {
        d.SendCommand(cmd::Ok, 0, nullptr);
        EXPECT_FALSE(d.IsEnded());
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    EXPECT_EQ(dlg->DoModal(), cmd::Ok);
    // The first OK sends "N", learns of job 31 and stops at No. The second starts again with "N",
    // as the earlier answer is not remembered, and after Yes sends "Y", which makes three requests
    // for two presses.
    EXPECT_EQ(news_, (std::vector<std::string>{"N||", "N||", "Y||"}));
    ASSERT_EQ(script_->MessageBoxes().size(), 3u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("31"), std::string::npos);
    EXPECT_NE(script_->MessageBoxes()[2].text.find("Scan job 32 created"), std::string::npos);
}

TEST_F(ScanJobDlgTest, JobInformationShowsTheServersText) {
    int failure = 0;
    ScanJobInfo info(nullptr, "LIB01", 77, 12, failure);
    ASSERT_EQ(failure, 0);
    script_->OnDialog([](Dialog& d) {
        auto* browser = dynamic_cast<ATabBrowser*>(d.Item(ScanJobInfo::kBrowser));
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->PageCount(), 2);
        // Pages count from 0, so index 1 is the second label of the answer.
        EXPECT_EQ(browser->PageLabel(1), "Item");
        d.EndDialog(cmd::Cancel);
    });
    info.DoModal();
}

TEST_F(ScanJobDlgTest, TheJobInformationStretchesItsPaneAndKeepsCloseInTheCorner) {
    int failure = 0;
    ScanJobInfo info(nullptr, "LIB01", 77, 12, failure);
    ASSERT_EQ(failure, 0);
    script_->OnDialog([](Dialog& d) {
        const vorla::win::Rect before = d.WindowRect();
        const vorla::win::Rect closeBefore = d.Item(cmd::Cancel)->WindowRect();
        const vorla::win::Rect paneBefore = d.Item(ScanJobInfo::kBrowser)->WindowRect();
        // The upper left corner stays where it is while the window grows by 80 and 40. Close must
        // move by these amounts, whereas the pane must become larger by them.
        d.Move({before.left, before.top, before.right + 80, before.bottom + 40});
        const vorla::win::Rect closeAfter = d.Item(cmd::Cancel)->WindowRect();
        const vorla::win::Rect paneAfter = d.Item(ScanJobInfo::kBrowser)->WindowRect();
        EXPECT_EQ(closeAfter.left - closeBefore.left, 80);
        EXPECT_EQ(closeAfter.top - closeBefore.top, 40);
        EXPECT_EQ(paneAfter.Width() - paneBefore.Width(), 80);
        EXPECT_EQ(paneAfter.Height() - paneBefore.Height(), 40);
        d.EndDialog(cmd::Cancel);
    });
    info.DoModal();
}

TEST_F(ScanJobDlgTest, SnapshotsInBothReadingDirectionsSmoke) {
    for (const char* name : {"font.ini", "spacer.ini"}) {
        fs::copy_file(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name,
                      dir.path() / "root" / "vorlacom" / "tab" / name, fs::copy_options::overwrite_existing);
    }
    // The font files are copied first, as the table is built for use with them. The session owns
    // the table and SetFontTable receives only a pointer, so the session must stay alive while the
    // dialogs draw.
    textTables_->fonts = std::make_unique<FontTable>(0);
    SetFontTable(textTables_->fonts.get());
    const char* out = std::getenv("VORLA_SEARCH_SNAPSHOTS");
    // Without the variable the images go to the test's own folder, so saving them is checked on
    // every run.
    const fs::path folder = out != nullptr ? fs::path(out) : dir.path();
    // Makes OK fail on a field, which keeps the dialog open with the error in its status line, so
    // the image shows that state.
    fieldError_ = 4;
    for (bool rtl : {false, true}) {
        // The language is changed before Open so that the second dialog is built in the other
        // reading direction from the start.
        if (rtl)
            textTables_->languages->SelectLanguage(1);
        int failure = 0;
        auto dlg = Open(failure);
        script_->OnDialog([&](Dialog& d) {
            SetText(d, ScanJobDlg::kCreatorName, "R. Reader");
            d.SendCommand(cmd::Ok, 0, nullptr);
            EXPECT_TRUE(vorla::win::SaveWindowImage(
                d, (folder / (rtl ? "scanjob-rtl.png" : "scanjob-ltr.png")).string()));
            d.EndDialog(cmd::Cancel);
        });
        dlg->DoModal();
    }
}

}  // namespace
