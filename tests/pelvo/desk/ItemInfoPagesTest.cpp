// The item tree's summary and bibliographic pages and the process-status command in the
// circulation client's frame, headless against the stand-in server.
#include <gtest/gtest.h>

#include "PelvoFrameFixture.h"
#include "forms/TransLogWindow.h"
#include "forms/ATabBrowser.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskPanes.h"
#include "pelvo/desk/ItemInfoViews.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMenu.h"
#include "requests/ItemLabelServices.h"
#include "requests/ItemLookupServices.h"
#include "search/BibInfo.h"
#include "search/ItemPelvoSummaryList.h"
#include "search/ItemProcessStatusDlg.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

// Asks the frame in the way a menu does: it fills in the state of one command, and the caller
// reads the flag from it.
bool Enabled(win::Window& frame, int id) {
    win::CommandState state;
    state.id = id;
    frame.UpdateCommand(state);
    return state.enabled;
}

// Runs the item pages against canned replies. The current item lives in the shared circulation
// context, which the tests change through SetItem before they switch pages.
class ItemInfoPagesTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterItemInfoViews();
        // The pages about one item of the list need the item list; a plain view stands in.
        RegisterDeskView("ItemList", [](win::Window& parent, int id, const win::Rect& rect) -> std::unique_ptr<win::Window> {
            auto view = std::make_unique<AGenView>();
            // On failure the unique_ptr deletes the view, and the frame gets a null page instead
            // of one without a window.
            if (!view->CreateView(parent, id, rect)) return nullptr;
            return view;
        });
        // The three replies are in place before any test starts the frame, so a page can be filled
        // as soon as it is shown.
        Reply<vorla::requests::C0169Record>("BIB", [](vorla::requests::C0169Record& r) { r.text = "<p>Atlas of the world</p>"; });
        Reply<vorla::requests::C0149Record>("", [](vorla::requests::C0149Record& r) { r.summaryText = "<p>3 loans</p>"; });
        Reply<vorla::requests::C0165Record>("", [](vorla::requests::C0165Record& r) { r.historyText = "<p>none</p>"; });
    }
    void TearDown() override {
        // The dialog is closed and the view factories are withdrawn before the base class takes
        // the frame down. The registrations are not members of the fixture and would otherwise
        // last into the next test.
        CloseItemProcessStatusDlg();
        RegisterDeskView("ItemList", nullptr);
        RegisterDeskView("ItemPelvoSummaryList", nullptr);
        RegisterDeskView("BibInfo", nullptr);
        PelvoFrameFixture::TearDown();
    }
    void SetItem(long document, long sequence) {
        // Changes the context and tells nobody. A page keeps its old item until it is shown again.
        CirculationContext* c = GetCirculationContext();
        c->documentNumber = document;
        c->itemSequence = sequence;
    }
};

TEST_F(ItemInfoPagesTest, TheItemPagesFindTheFormsAndTakeTheCurrentItem) {
    ASSERT_TRUE(StartFrame());
    SetItem(5, 10);
    // Page 0 comes first so that the item list exists when the pages about one of its items are
    // opened.
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 7);
    auto* bib = frame_->ItemPages().ViewAs<BibInfo>("BibInfo");
    ASSERT_NE(bib, nullptr);
    EXPECT_EQ(bib->Browser().PlainText(), "Atlas of the world");
    auto sent = SentLast<vorla::requests::C0169Record>("C0169");
    EXPECT_EQ(sent->documentNumber, 5);

    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 6);
    auto* summary = frame_->ItemPages().ViewAs<ItemPelvoSummaryList>("ItemPelvoSummaryList");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->SummaryPane().PlainText(), "3 loans");
    EXPECT_EQ(SentLast<vorla::requests::C0149Record>("C0149")->itemSequence, 10);

    // Another item: the page takes it when shown again; no item empties and disables it.
    SetItem(6, 2);
    // Page 6 is already in front, so the test goes to page 7 and back to have it shown anew.
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 7);
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 6);
    EXPECT_EQ(SentLast<vorla::requests::C0149Record>("C0149")->documentNumber, 6);
    // Taken after the last reload: with document and sequence 0 the page must empty itself without
    // asking the server.
    const int before = CountSent("C0149");
    SetItem(0, 0);
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 7);
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 6);
    EXPECT_EQ(CountSent("C0149"), before);
    EXPECT_EQ(summary->IsFormEnabled(), 0);
}

TEST_F(ItemInfoPagesTest, ProcessStatusOpensOnceAndGoesWithTheFrame) {
    ASSERT_TRUE(StartFrame());
    ASSERT_TRUE(Enabled(*frame_, pelvocmd::ProcessStatus));
    frame_->OnDeskCommand(pelvocmd::ProcessStatus);
    ItemProcessStatusDlg* open = OpenItemProcessStatusDlg();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Library(), "LIB01");
    frame_->OnDeskCommand(pelvocmd::ProcessStatus);
    // The second command must bring back the same dialog, not create another.
    EXPECT_EQ(OpenItemProcessStatusDlg(), open);
    // The frame closes with the dialog open: nothing is left to point at it.
    frame_->Destroy();
    // Once the frame has gone the pointer in open may no longer be used; just the global lookup is
    // asked.
    frame_.reset();
    EXPECT_EQ(OpenItemProcessStatusDlg(), nullptr);
}

TEST_F(ItemInfoPagesTest, ProcessStatusNeedsALibrary) {
    // Set before the frame starts, because the failed reply has to be there when the frame asks
    // for its library data.
    Status("C0101", "", 4);
    ASSERT_TRUE(StartFrame());
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::ProcessStatus));
}

}  // namespace
