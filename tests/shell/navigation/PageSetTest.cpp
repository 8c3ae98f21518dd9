/*
 * Checks how a page set keeps the height of the upper pane for each page, reading the heights from
 * the user's GuiSys.ini and writing them back. Build makes the splitter and puts two views in each
 * pane, a working one and an empty one. LoadPaneHeights then adds one entry a page, ActivatePage
 * applies an entry and may lower it to what fits, and SavePaneHeights stores the result. Build has
 * to come first, since the page set works on the splitter and views it is given there.
 */
#include <fstream>
#include <sstream>

#include "PanesFixture.h"
#include "core/ClientSettings.h"
#include "shell/NavigateTree.h"
#include "shell/OverviewExpand.h"
#include "shell/Splitters.h"

namespace {

MultiViewSplitter::ViewMaker Plain() {
    return [](vorla::win::Window& parent, int id, const vorla::win::Rect& rect) -> std::unique_ptr<vorla::win::Window> {
        auto w = std::make_unique<vorla::win::Window>();
        if (!w->Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible, rect, &parent, id)) {
            return nullptr;
        }
        return w;
    };
}

class PageSetTest : public PanesFixture {
  protected:
    void Build(const vorla::win::Rect& rect) {
        ASSERT_TRUE(frame_.Create("generic", "", vorla::win::style::Overlapped | vorla::win::style::Visible,
                                  {0, 0, 400, 900}, nullptr, 0));
        ASSERT_TRUE(splitter_.CreateStatic(frame_, 2, 1, 12, rect));
        upper_ = splitter_.AddView(0, 0, Plain(), 400, 300);
        lower_ = splitter_.AddView(1, 0, Plain(), 400, 300);
        emptyUpper_ = splitter_.AddView(0, 0, Plain(), 400, 300);
        emptyLower_ = splitter_.AddView(1, 0, Plain(), 400, 300);
        pages_.SetSplitter(&splitter_);
        pages_.SetEmptyViews(emptyUpper_, emptyLower_);
        pages_.SetCurrentViews(splitter_.GetView(upper_), splitter_.GetView(lower_));
    }
    void TearDown() override {
        frame_.Destroy();
        PanesFixture::TearDown();
    }
    void WriteGuiSys(const std::string& text) {
        // Replaces the whole file. The temporary stream closes at the end of the statement, so the
        // text is written out before the next read.
        std::ofstream(SettingsFilePath(5), std::ios::binary | std::ios::trunc) << text;
    }
    // The user's own GuiSys.ini, where heights are saved.
    std::string ReadGuiSys() const {
        std::ifstream in(SettingsFilePath(5), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    vorla::win::Window frame_;
    MultiViewSplitter splitter_;
    TreePageSet pages_;
    int upper_ = -1, lower_ = -1, emptyUpper_ = -1, emptyLower_ = -1;
};

TEST_F(PageSetTest, AHeightThatDoesNotFitIsLoweredOnceAndSaved) {
    Build({0, 0, 400, 700});
    // Page 0 asks for the full 700 of the splitter, which leaves nothing for the lower pane, so
    // activating it brings the height down to 580.
    WriteGuiSys("[LoanTree]\n0=700\n1=400\n2=1000\n3=abc\n");
    pages_.LoadPaneHeights(4, "LoanTree");
    ASSERT_EQ(pages_.Entries().size(), 4u);
    EXPECT_EQ(pages_.Entries()[0].height, 700);
    EXPECT_EQ(pages_.Entries()[3].height, 0);  // not a number
    pages_.ActivatePage(0);
    EXPECT_EQ(pages_.Entries()[0].height, 580);
    EXPECT_EQ(splitter_.RowHeight(0), 580);
    // The file is changed between loading and saving: 1=333 surviving shows that the save goes key
    // by key and does not write back the 400 it had loaded.
    WriteGuiSys("[LoanTree]\n1=333\n");
    pages_.SavePaneHeights();
    const std::string saved = ReadGuiSys();
    EXPECT_NE(saved.find("0=580"), std::string::npos) << saved;
    // Default and full heights are not written; what was there stays.
    EXPECT_NE(saved.find("1=333"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("2="), std::string::npos) << saved;
    // Loading again appends as many entries, numbered from 0 again.
    pages_.LoadPaneHeights(4, nullptr);
    EXPECT_EQ(pages_.Entries().size(), 8u);
    // Entry 4 is key 0 of the second load. It finds the saved 580 although no section is named, so
    // the name from the first load is kept.
    EXPECT_EQ(pages_.Entries()[4].height, 580);
}

TEST_F(PageSetTest, ThePageAfterTheLastShowsTheEmptyViews) {
    Build({0, 0, 400, 700});
    pages_.LoadPaneHeights(2, "LoanTree");
    pages_.ActivatePage(2);
    EXPECT_EQ(splitter_.GetPaneView(0, 0), splitter_.GetView(emptyUpper_));
    EXPECT_EQ(splitter_.GetPaneView(1, 0), splitter_.GetView(emptyLower_));
}

TEST_F(PageSetTest, ActivatingBeforeTheFirstLayoutKeepsEveryHeight) {
    // An empty rectangle gives the splitter no height to compare with, so three activations must
    // not shorten the 50.
    Build({});
    WriteGuiSys("[LoanTree]\n0=50\n");
    pages_.LoadPaneHeights(1, "LoanTree");
    for (int i = 0; i < 3; ++i) {
        pages_.ActivatePage(0);
    }
    EXPECT_EQ(pages_.Entries()[0].height, 50);
}

TEST_F(PageSetTest, HeightsNeverGoBelowZero) {
    Build({0, 0, 400, 100});
    WriteGuiSys("[LoanTree]\n0=99\n");
    pages_.LoadPaneHeights(1, "LoanTree");
    // Shortened, but never to nothing: the pane is shared so that both views keep a height.
    for (int i = 0; i < 3; ++i) {
        pages_.ActivatePage(0);
        EXPECT_GT(pages_.Entries()[0].height, 0);
        EXPECT_LT(pages_.Entries()[0].height, 99);
    }
}

TEST_F(PageSetTest, TheOverviewFormIsMadeOnceAndShowsTheText) {
    Build({0, 0, 400, 700});
    pages_.ShowOverview("<p>Overview</p>");
    ASSERT_NE(pages_.OverviewView(), nullptr);
    EXPECT_EQ(pages_.OverviewView()->Text(), "<p>Overview</p>");
    EXPECT_EQ(splitter_.GetPaneView(0, 0), pages_.OverviewView());
    // A null text empties the form made before instead of adding another; the entry count stays at
    // 1.
    pages_.ShowOverview(nullptr);
    EXPECT_EQ(pages_.Entries().size(), 1u);
    EXPECT_EQ(pages_.OverviewView()->Text(), "");
}

}  // namespace
