// The text display dialog: an empty text, labelled pages (at most 20), its own copy of
// the text, the focus off the page tabs, the Close button's corner; images in both
// reading directions.
#include "search/TextDisplayDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/ATabBrowser.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/WindowShapes.h"
#include "requests/ItemHistoryServices.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"
#include "support/TextTablesSession.h"

namespace fs = std::filesystem;
using vorla::win::Dialog;
namespace cmd = vorla::win::cmd;

namespace {

// Opens the text display dialog under several section names and inspects it from scripted handlers
// while it is modal. The section name selects the caption and the stored size, and the text is
// split into pages at its labels. Texts come straight from the test or, through ShowFetchedText,
// from an answered server request. A handler has to be queued before the dialog runs, and it ends
// the dialog itself.
class TextDisplayDlgTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        CopyTables(VORLA_TEST_RESOURCES_DIR);
        textTables_.emplace();
    }
    void TearDown() override {
        // Released before the base fixture, as it was set up after it.
        textTables_.reset();
        StandInServiceFixture::TearDown();
    }
    static ATabBrowser& Browser(Dialog& d) { return *dynamic_cast<ATabBrowser*>(d.Item(TextDisplayDlg::kBrowser)); }

    vorla::win::ScopedModalScript script_;
    std::optional<vorla::test::TextTablesSession> textTables_;
};

TEST_F(TextDisplayDlgTest, AnEmptyTextLeavesThePaneEmpty) {
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(Browser(d).PageCount(), 0);
        d.EndDialog(cmd::Cancel);
    });
    RunTextDisplayDlg(nullptr, "ExpandItem", "");
}

TEST_F(TextDisplayDlgTest, LabelledPagesStopAtTwenty) {
    std::string text;
    // Makes 21 labelled pages, one more than the dialog keeps.
    for (int i = 1; i <= 21; ++i) text += "##LABEL L" + std::to_string(i) + "##<p>page " + std::to_string(i) + "</p>";
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(Browser(d).PageCount(), 20);
        // The first label is still in place, so the page left out is not taken from the front.
        EXPECT_EQ(Browser(d).PageLabel(0), "L1");
        EXPECT_EQ(Browser(d).TabFocus(), 0);
        // The caption belongs to the section "ExpandItem"; the text has no part in it.
        EXPECT_EQ(d.Text(), "Item History Record");
        d.EndDialog(cmd::Cancel);
    });
    RunTextDisplayDlg(nullptr, "ExpandItem", text);
}

TEST_F(TextDisplayDlgTest, TwoSectionsAndTheDialogsOwnCopy) {
    std::string buffer = "##LABEL One##<p>first</p>##LABEL Two##<p>second</p>";
    TextDisplayDlg dlg(nullptr, "ExpandHoldRequest", buffer);
    // Overwritten between construction and display. A dialog that merely referred to the caller's
    // buffer would show this text and no labels.
    buffer = "changed by the request's next call";
    // The label "##LABEL One##" is 13 characters long, so this compares exactly the start of the
    // first section.
    EXPECT_EQ(dlg.Text().substr(0, 13), "##LABEL One##");
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(Browser(d).PageCount(), 2);
        EXPECT_EQ(Browser(d).PageLabel(1), "Two");
        EXPECT_EQ(d.Text(), "Hold Request");
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(dlg.DoModal(), cmd::Cancel);
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(d.Text(), "Budget Balance");
        EXPECT_EQ(Browser(d).PageCount(), 0);  // one unlabelled page, no tabs
        d.EndDialog(cmd::Cancel);
    });
    RunTextDisplayDlg(nullptr, "BudgetBalance", "<p>balance</p>");
}

// A version's text from the server opens in the dialog; a failure is shown and opens none.
TEST_F(TextDisplayDlgTest, FetchedTextOrTheServersError) {
    // The answer below captures this by reference, so changing it later turns the same answer into
    // a failure.
    int status = 0;
    Answer<vorla::requests::C0152Record>("HISTORY", [&](const vorla::requests::C0152Record& asked,
                                                        vorla::requests::C0152Record& r) {
        EXPECT_EQ(asked.documentNumber, 77);
        EXPECT_EQ(asked.historySequence, 3);
        r.header.returnStatus = status;
        if (status != 0) {
            r.header.errorText = "no such version";
            // Leaves the text unset, so a failed request carries just its status and error.
            return;
        }
        r.text = "##LABEL Version 3##<p>Atlas, copy 1</p>";
    });
    auto fetch = [](vorla::requests::RequestResult& out) {
        vorla::requests::C0152Request::Instance().History(out, "LIB01", 77, 5, 3);
    };
    int opened = 0;
    script_->OnDialog([&](Dialog& d) {
        ++opened;
        EXPECT_EQ(Browser(d).PageLabel(0), "Version 3");
        d.EndDialog(cmd::Cancel);
    });
    // The text argument is evaluated before fetch runs. It therefore has to refer to the request's
    // own text, as a copy taken at this point would miss what the server sends.
    EXPECT_TRUE(ShowFetchedText(nullptr, "ExpandItem", fetch, vorla::requests::C0152Request::Instance().Text()));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());

    status = 12;
    script_->AnswerMessageBox(1);
    EXPECT_FALSE(ShowFetchedText(nullptr, "ExpandItem", fetch, vorla::requests::C0152Request::Instance().Text()));
    // The count is unchanged, so the failure ended in a message box and the dialog did not open.
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("no such version"), std::string::npos);
}

TEST_F(TextDisplayDlgTest, ResizingKeepsCloseInTheCornerAndStretchesThePane) {
    script_->OnDialog([](Dialog& d) {
        const vorla::win::Rect before = d.WindowRect();
        const vorla::win::Rect closeBefore = d.Item(cmd::Cancel)->WindowRect();
        const vorla::win::Rect paneBefore = d.Item(TextDisplayDlg::kBrowser)->WindowRect();
        // The top left corner stays where it is, so the dialog grows by 100 and 60, and shifts of
        // the controls can be compared directly in screen positions.
        d.Move({before.left, before.top, before.right + 100, before.bottom + 60});
        const vorla::win::Rect closeAfter = d.Item(cmd::Cancel)->WindowRect();
        const vorla::win::Rect paneAfter = d.Item(TextDisplayDlg::kBrowser)->WindowRect();
        // Close keeps its width and moves by the full growth, while the pane keeps its left edge
        // and takes the growth as size.
        EXPECT_EQ(closeAfter.Width(), closeBefore.Width());
        EXPECT_EQ(closeAfter.left - closeBefore.left, 100);
        EXPECT_EQ(closeAfter.top - closeBefore.top, 60);
        EXPECT_EQ(paneAfter.Width() - paneBefore.Width(), 100);
        EXPECT_EQ(paneAfter.Height() - paneBefore.Height(), 60);
        EXPECT_EQ(paneAfter.left, paneBefore.left);
        d.EndDialog(cmd::Cancel);
    });
    RunTextDisplayDlg(nullptr, "ExpandItem", "<p>x</p>");
}

// A long text can take the whole screen: the caption offers to maximise, under any section.
TEST_F(TextDisplayDlgTest, TheCaptionHasAMaximiseBox) {
    // Opened from a form, as every caller does: a dialog owned by a window.
    vorla::win::Window frame;
    ASSERT_TRUE(frame.Create("generic", "", vorla::win::style::Overlapped | vorla::win::style::Visible,
                             {0, 0, 640, 480}, nullptr, 0));
    for (const char* section : {"ExpandItem", "BudgetBalance"}) {
        SCOPED_TRACE(section);
        // Starts as false, so the check also fails if the handler did not run.
        bool box = false;
        script_->OnDialog([&box](Dialog& d) {
            box = vorla::win::HasMaximizeBox(d);
            d.EndDialog(cmd::Cancel);
        });
        RunTextDisplayDlg(&frame, section, "<p>x</p>");
        EXPECT_TRUE(box);
    }
    // The frame owns both dialogs, so it goes after they have closed.
    frame.Destroy();
}

// Each section has its own stored size and place.
TEST_F(TextDisplayDlgTest, TwoSectionsArePlacedApart) {
    // Opens the dialog once and returns the rectangle it had on screen. The handler fills the
    // local while RunTextDisplayDlg is running, before the return.
    auto open = [&](const char* section) {
        vorla::win::Rect seen;
        script_->OnDialog([&](Dialog& d) {
            seen = d.WindowRect();
            d.EndDialog(cmd::Cancel);
        });
        RunTextDisplayDlg(nullptr, section, "<p>x</p>");
        return seen;
    };
    // Taken before a place is stored, so it gives the default size to compare with later.
    const vorla::win::Rect plain = open("ExpandItem");
    // The last two numbers are width and height, not right and bottom: read as corners,
    // "20,30,640,480" would give 620 by 450 instead of the 640 by 480 expected below.
    ASSERT_EQ(WriteProgramGuiSysSetting("DialogLocation", "ExpandItem", "20,30,640,480"), 1);
    const vorla::win::Rect stored = open("ExpandItem");
    EXPECT_EQ(stored.Width(), 640);
    EXPECT_EQ(stored.Height(), 480);
    const vorla::win::Rect other = open("BudgetBalance");
    // The size stored for "ExpandItem" must not reach this section, which keeps the default.
    EXPECT_EQ(other.Width(), plain.Width());
    EXPECT_EQ(other.Height(), plain.Height());
}

TEST_F(TextDisplayDlgTest, SnapshotsInBothReadingDirectionsSmoke) {
    for (const char* name : {"font.ini", "spacer.ini"}) {
        fs::copy_file(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name,
                      dir.path() / "root" / "vorlacom" / "tab" / name, fs::copy_options::overwrite_existing);
    }
    // The table is built once the font files are in place, and the session keeps it alive while
    // the dialogs draw with it.
    textTables_->fonts = std::make_unique<FontTable>(0);
    SetFontTable(textTables_->fonts.get());
    const char* out = std::getenv("VORLA_SEARCH_SNAPSHOTS");
    const fs::path folder = out != nullptr ? fs::path(out) : dir.path();
    for (bool rtl : {false, true}) {
        // Selected before the dialog is opened and not undone, so the right to left pass has to be
        // the last.
        if (rtl) textTables_->languages->SelectLanguage(1);
        script_->OnDialog([&](Dialog& d) {
            EXPECT_TRUE(vorla::win::SaveWindowImage(
                d, (folder / (rtl ? "textdisplay-rtl.png" : "textdisplay-ltr.png")).string()));
            d.EndDialog(cmd::Cancel);
        });
        RunTextDisplayDlg(nullptr, "ExpandItem",
                          "##LABEL Loan##<p><b>Loaned</b> 2026-03-05</p>##LABEL Item##<p>Atlas, copy 1</p>");
    }
}

}  // namespace
