// Renders the loan tab with its overview tree and the overview form beside it, in both
// reading directions, so that the look can be checked by eye: the images go to the
// folder named by VORLA_SHELL_SNAPSHOTS when it is set, else to the test's own folder.
#include <cstdlib>
#include <filesystem>

#include "FrameFixture.h"
#include "forms/AListBox.h"
#include "shell/HtmlWindows.h"
#include "shell/OverviewExpand.h"
#include "shell/OverviewTree.h"
#include "shell/ShelfRepListDlg.h"

namespace {

class NavigationSnapshotTest : public FrameFixture {
  protected:
    void TearDown() override {
        // The frame goes first, while the fixture it was started from is still up. The tool-bars
        // mode is set outside the fixture and is put back so that later tests do not inherit it.
        frame_.reset();
        vorla::SetMainToolBarsMode(0);
        FrameFixture::TearDown();
    }
};

TEST_F(NavigationSnapshotTest, OverviewTabInBothDirections) {
    // Set before the frame starts, so that it comes up in this mode.
    vorla::SetMainToolBarsMode(1);
    ASSERT_TRUE(StartFrame());
    frame_->Move({0, 0, 900, 600});
    // From the outside in: the frame sizes the outer splitter, which gives the view splitter its
    // space.
    frame_->RecalcLayout();
    TestClientPanes& p = frame_->Panes();
    p.outer.RecalcLayout();
    p.views.RecalcLayout();
    // Both replies are in place before the overview is activated and an item is selected, as those
    // steps ask for them. The node count has to match the entries filled, here 0 to 4.
    Reply<vorla::requests::C1507Record>("", [](vorla::requests::C1507Record& r) {
        r.currentNode = 3;
        r.nodeCount = 5;
        r.nodes[0] = {0, "LIB01Title", "NONE", "The river and the sea", "N", 0, "N"};
        r.nodes[1] = {1, "LIB01Vol1", "V1", "Volume 1", "N", 1, "N"};
        r.nodes[2] = {2, "LIB01Item1", "Z30", "Copy 000123", "Y", 2, "Y"};
        r.nodes[3] = {1, "LIB01Vol2", "V2", "Volume 2", "Y", 1, "N"};
        r.nodes[4] = {0, "LIB01Serial", "S1", "Coastal studies (serial)", "Y", 3, "N"};
    });
    Reply<vorla::requests::C1502Record>("", [](vorla::requests::C1502Record& r) {
        r.detailText = "<h3>Copy 000123</h3><p>Main Library, open shelves, 551.46 RIV</p>";
    });
    p.tabView.OverviewWnd().OverviewButton().Click();
    auto* overview = dynamic_cast<OverviewTreeCtrl*>(p.tabView.TabCtrl().OverviewTree(0));
    ASSERT_NE(overview, nullptr);
    overview->SetRecordKey("LIB01", 123, 0);
    overview->OnActivate();
    // Selecting the current item fetches the detail text and shows it in the work area, where the
    // shelf mark is looked for.
    overview->OnItemSelected(overview->CurrentItem(), 0);
    ASSERT_NE(p.loanPages.OverviewView(), nullptr);
    EXPECT_NE(p.loanPages.OverviewView()->Text().find("551.46"), std::string::npos);

    const char* dir = std::getenv("VORLA_SHELL_SNAPSHOTS");
    // The variable is tested first because a path cannot be built from a null pointer.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    EXPECT_TRUE(vorla::win::SaveWindowImage(*frame_, (out / "overview-tab-ltr.png").string()));
    // The same frame is switched and drawn again, so the second image also shows whether open
    // windows turn round properly.
    ASSERT_EQ(frame_->Send(vorla::win::msg::LanguageChanged, 1, 'R'), 1);
    EXPECT_TRUE(vorla::win::SaveWindowImage(*frame_, (out / "overview-tab-rtl.png").string()));
}

TEST_F(NavigationSnapshotTest, FlyingMessageAndMediaLinkInBothDirections) {
    ASSERT_TRUE(StartFrame());
    // Accepts every address without starting a browser.
    MediaLinkDlg::SetBrowserLauncher([](const std::string&) { return true; });
    const char* dir = std::getenv("VORLA_SHELL_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (int language : {0, 1}) {
        // The language is switched before the two windows are made, so each pass builds them
        // afresh in its own direction. The side goes into the file names and keeps the second pass
        // from overwriting the first.
        ASSERT_EQ(frame_->OnLanguageChanged(language), 1);
        const std::string side = language == 0 ? "ltr" : "rtl";
        FlyingMsgDlg flying(frame_.get());
        ASSERT_TRUE(flying.CreateModeless());
        flying.SetLines({"Printing: overdue letters", "Printer: Circulation desk", "Pages: 12", "", "Please wait"});
        EXPECT_TRUE(vorla::win::SaveWindowImage(flying, (out / ("flying-message-" + side + ".png")).string()));
        flying.Destroy();
        // The captured locals stay valid because DoModal runs this handler within the same pass.
        // The image is taken before EndDialog, while the dialog is still open.
        script_->OnDialog([&](vorla::win::Dialog& dialog) {
            EXPECT_TRUE(vorla::win::SaveWindowImage(dialog, (out / ("media-link-" + side + ".png")).string()));
            dialog.EndDialog(2);
        });
        MediaLinkDlg media(frame_.get(), "SearchFull", "https://media.example.org/cover.jpg");
        media.DoModal();
    }
    MediaLinkDlg::SetBrowserLauncher(nullptr);
}

TEST_F(NavigationSnapshotTest, StartPointListInBothDirections) {
    ASSERT_TRUE(StartFrame());
    const char* dir = std::getenv("VORLA_SHELL_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // Set once before the loop, this reply serves the list request of both passes.
    Reply<vorla::requests::C0175Record>("LIST", [](vorla::requests::C0175Record& r) {
        // Lines in the list's column format: one 100% column of font 01, colour C01; a
        // line's text behind it starts with its 20-character value.
        const auto cell = [](const std::string& text) {
            // The length counts its own four digits, the nine characters of "100L01C01" and the
            // text, but not the leading "001L". "Start point" has 11 characters, so 13 + 11 = 24
            // is written as "0024". A length of more than four digits would make the padding count
            // wrap round.
            const std::string length = std::to_string(13 + text.size());
            return "001L" + std::string(4 - length.size(), '0') + length + "100L01C01" + text;
        };
        // A line repeats its text behind the cell, while the heading is a cell alone.
        const auto line = [&](const std::string& text) { return cell(text) + text; };
        const std::string lines[] = {cell("Start point"), line("STACKS-A            Stacks A to K"),
                                     line("STACKS-L            Stacks L to Z"), line("STORE               Closed store")};
        for (const std::string& line : lines) {
            // This length includes its own four digits too: the heading's cell has 28 characters,
            // so its entry starts with "0032".
            const std::string length = std::to_string(line.size() + 4);
            r.items += std::string(4 - length.size(), '0') + length + line;
        }
        // The heading is counted along with the three lines.
        r.itemCount = 4;
        r.more = "Y";
    });
    for (int language : {0, 1}) {
        ASSERT_EQ(frame_->OnLanguageChanged(language), 1);
        const std::string side = language == 0 ? "ltr" : "rtl";
        script_->OnDialog([&](vorla::win::Dialog& dialog) {
            // The preset's line is the one selected.
            EXPECT_EQ(dynamic_cast<ShelfRepListDlg&>(dialog).List().GetFirstSelected(), 1);
            EXPECT_TRUE(vorla::win::SaveWindowImage(dialog, (out / ("start-point-list-" + side + ".png")).string()));
            dialog.EndDialog(2);
        });
        // Declared inside the loop, so each pass starts from the same preset. The heading takes no
        // index in the list: STACKS-A is 0 and STACKS-L is 1, the value the handler expects.
        std::string text = "STACKS-L";
        RunShelfRepListDialog(frame_.get(), "LIB01", 40, 40, text);
    }
}

}  // namespace
