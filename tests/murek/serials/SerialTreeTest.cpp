// The serial tree's pages against the stand-in through the real router: views made once
// with their heights, the issue's and the copy's item and claim pages apart, the routing
// form's list mode on every visit, and an items list's selection made the current item.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../orders/AcquisitionsFrameFixture.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "forms/AListBox.h"
#include "items/ItemsList.h"
#include "murek/items/ItemViews.h"
#include "murek/requests/SerialClaimRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/RoutingForms.h"
#include "murek/serials/SerialClaims.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "search/CirculationLog.h"
#include "search/ItemHistoryList.h"
#include "search/ItemPelvoSummaryList.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace test = vorla::test;

// Pages are named by their number in the serial tree, and the same number indexes
// Pages().Entries(), which keeps each page's upper and lower view and pane height. Open fills the
// session but shows no page, so a test can still change heights or keys before its first Show.
class SerialTreeTest : public AcquisitionsFrameFixture {
  protected:
    static constexpr long kDoc = 1007, kItem = 12, kCopy = 2;

    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterSerialViews();
        // The serial tree also shows item lists, histories and the circulation log; these views
        // are registered apart from the serial ones.
        RegisterItemViews();
    }
    void TearDown() override {
        SerialDialogs() = {};
        AcquisitionsFrameFixture::TearDown();
    }
    // The title's items are 10, 20, 30; the copy's 40, 50.
    void Items() {
        for (const char* sub : {"", "SUBSC"}) {
            const bool copy = std::string(sub) == "SUBSC";
            // The reply is made from each request, so the list can ask for any stretch of the
            // items. `copy` is captured by value, as the maker is still called after this loop has
            // ended.
            server_->SetReplyMaker("C0122", sub, [copy](const std::string& request) {
                C0122Record asked;
                asked.SetImage(request);
                asked.Unpack();
                const std::vector<long> items = copy ? std::vector<long>{40, 50} : std::vector<long>{10, 20, 30};
                C0122Record r;
                r.Clear();
                // The head line. It is not counted in n.
                std::vector<std::string> lines{ItemsListReplyLine(0)};
                long n = 0;
                // Positions start at 1, hence the i - 1 below. From 2 with a count of 5 the title
                // gives 20 and 30, so n is 2 while total stays 3. Position 0 gives no items, just
                // the head and the total.
                for (long i = asked.firstPosition; asked.firstPosition > 0 && i <= static_cast<long>(items.size()) &&
                                                   n < asked.count;
                     ++i, ++n)
                    lines.push_back(ItemsListReplyLine(items[static_cast<std::size_t>(i - 1)]));
                r.page = test::Entries(lines);
                r.firstPosition = asked.firstPosition;
                r.count = n;
                r.total = static_cast<long>(items.size());
                r.locatedLine = 1;
                r.Pack();
                return test::ScriptedReply::FromRecord(r.Image());
            });
        }
    }
    void Open() {
        Items();
        // Both claim lists get a head without claims, so their pages load without an error.
        for (const char* sub : {"ITEM", "SUBSC"})
            Reply<C0310Record>(sub, [](C0310Record& r) {
                r.entryCount = 1;
                r.entries = test::Entries({"001L0017100L01C01head"});
                r.moreFlag = "N";
            });
        ASSERT_TRUE(StartFrame());
        SerialReply(kDoc, "Lighthouse Keepers");
        frame_->OpenSerial(kDoc, kItem);
        // Set before any page is shown, since the pages read document, copy and item from the
        // session on a visit.
        Session().SetSerialKeys(kDoc, kCopy, 1);
        Session().SetSerialItem(kDoc, kItem);
    }
    // Each match replaces the one before, so the latest request is returned, or null if none was
    // sent. Check for null before using it.
    template <class R>
    std::unique_ptr<R> Last(const std::string& code, const std::string& sub) const {
        std::unique_ptr<R> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && request.subFunction == sub) {
                out = std::make_unique<R>();
                out->SetImage(request.request);
                out->Unpack();
            }
        return out;
    }
    SerialTreePages& Pages() { return frame_->SerialPages(); }
    void Show(int page) { frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, page); }

    win::ScopedModalScript script_;
};

TEST_F(SerialTreeTest, ASecondVisitReusesTheViewsAndTheGivenHeight) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const int d = Pages().DefaultHeight();
    // Each page's own height when none was saved.
    const struct {
        int page;
        int height;
    } cases[] = {{2, d - 25}, {3, d - 50}, {11, d}, {12, Pages().SecondDefaultHeight()}, {16, d + 30}, {19, d}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Show(c.page);
        // The entries are indexed by page number, so the size has to be beyond the page before it
        // is used as an index.
        ASSERT_GT(static_cast<int>(Pages().Entries().size()), c.page);
        EXPECT_EQ(Pages().Entries()[static_cast<std::size_t>(c.page)].height, c.height);
    }
    // The user drags the claims page's pane; leaving and coming back keeps both views and
    // that height.
    win::Window* upper = Pages().Entries()[11].upper;
    win::Window* lower = Pages().Entries()[11].lower;
    ASSERT_NE(upper, nullptr);
    // A height that differs from page 11's own, d, so finding d + 77 again shows it was kept and
    // not worked out anew.
    Pages().SetPaneHeight(*upper, d + 77);
    Show(2);
    Show(11);
    EXPECT_EQ(Pages().Entries()[11].upper, upper);
    EXPECT_EQ(Pages().Entries()[11].lower, lower);
    EXPECT_EQ(Pages().Entries()[11].height, d + 77);
}

TEST_F(SerialTreeTest, ASavedHeightBelowThePagesIsReplaced) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const int d = Pages().DefaultHeight();
    auto& entries = Pages().Entries();
    // Index 20 needs 21 entries, and the pages have not been visited yet, so there may be fewer.
    if (entries.size() < 21)
        entries.resize(21);
    entries[20].height = 0;   // nothing saved
    entries[5].height = 100;  // below the schedule's own
    // Above this page's own d - 50, so it must be kept.
    entries[3].height = d + 60;
    Show(20);
    Show(5);
    Show(3);
    // Page 20 takes its own height in place of 0, and page 5 its own d + 50 in place of 100. A
    // saved height gives way when it is smaller than the page's own.
    EXPECT_EQ(Pages().Entries()[20].height, d + 100);
    EXPECT_EQ(Pages().Entries()[5].height, d + 50);
    EXPECT_EQ(Pages().Entries()[3].height, d + 60);
}

TEST_F(SerialTreeTest, TheIssuesAndTheCopysItemsAndClaimsAreApart) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // All four pages are visited before a view is looked up, so the title's and the copy's views
    // exist side by side when they are compared.
    Show(6);
    Show(16);
    Show(11);
    Show(17);
    auto* titleItems = Pages().ViewAs<ItemsList>("ItemsList");
    auto* copyItems = Pages().ViewAs<ItemsList>("ItemsList:subscription");
    auto* issueClaims = Pages().ViewAs<SerialClaimList>("SerialClaimList");
    auto* copyClaims = Pages().ViewAs<SerialClaimList>("SerialClaimList:subscription");
    ASSERT_NE(titleItems, nullptr);
    ASSERT_NE(copyItems, nullptr);
    ASSERT_NE(issueClaims, nullptr);
    ASSERT_NE(copyClaims, nullptr);
    EXPECT_NE(titleItems, copyItems);
    EXPECT_NE(issueClaims, copyClaims);
    EXPECT_NE(Pages().Entries()[6].lower, Pages().Entries()[16].lower);
    // Page 16 lists the copy's items, page 6 the title's.
    EXPECT_EQ(copyItems->Mode(), ItemsList::kSubscriptionMode);
    // The two item lists differ in length, 40 and 50 against 10, 20 and 30, so a list filled from
    // the wrong sub-function is seen by its line count.
    EXPECT_EQ(copyItems->List().LineCount(), 2);
    auto copySent = Last<C0122Record>("C0122", "SUBSC");
    ASSERT_NE(copySent, nullptr);
    EXPECT_EQ(copySent->documentNumber, kDoc);
    EXPECT_EQ(copySent->copySequence, kCopy);
    EXPECT_EQ(titleItems->Mode(), ItemsList::kRecordMode);
    EXPECT_EQ(titleItems->List().LineCount(), 3);
    EXPECT_EQ(issueClaims->Mode(), SerialClaimList::kItemMode);
    EXPECT_EQ(copyClaims->Mode(), SerialClaimList::kCopyMode);
    // Visiting one again keeps each its own context.
    Show(6);
    EXPECT_EQ(titleItems->Mode(), ItemsList::kRecordMode);
    EXPECT_EQ(copyItems->Mode(), ItemsList::kSubscriptionMode);
    Show(16);
    EXPECT_EQ(copyItems->Mode(), ItemsList::kSubscriptionMode);
    EXPECT_EQ(copyItems->List().LineCount(), 2);
}

TEST_F(SerialTreeTest, TheRoutingFormsListModeIsSetOnEveryVisit) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Show(18);
    Show(19);
    auto* copyForm = Pages().ViewAs<RoutListExpand>("RoutListExpand:subscription");
    auto* titleForm = Pages().ViewAs<RoutListExpand>("RoutListExpand");
    ASSERT_NE(copyForm, nullptr);
    ASSERT_NE(titleForm, nullptr);
    EXPECT_EQ(copyForm->ListMode(), 1);
    EXPECT_EQ(titleForm->ListMode(), 0);
    // Both modes are turned the wrong way round while the views stay alive. They can be right
    // again only if the visit itself sets them, not just the making of the view.
    copyForm->SetListMode(0);
    titleForm->SetListMode(1);
    Show(18);
    EXPECT_EQ(copyForm->ListMode(), 1);
    Show(19);
    EXPECT_EQ(titleForm->ListMode(), 0);
}

TEST_F(SerialTreeTest, AnItemSelectionIsTheCurrentItemAndTheTreeTakesTheFocus) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Show(6);
    auto* list = Pages().ViewAs<ItemsList>("ItemsList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 3);
    // The list gets the focus first, so finding it on the tree afterwards must be the work of the
    // selection handler.
    list->List().SetFocus();
    // Index -1 stands for all lines: whatever loading selected is cleared, so that exactly one
    // line is selected next.
    list->List().SetSel(-1, false);
    // Index 2 is the third item, 30, which is the key expected in the session.
    list->List().SetSel(2, true);
    list->OnItemSelChange();
    EXPECT_EQ(Session().ItemKey(), 30);
    ABaseSwitchTree* tree = frame_->Tree(AcquisitionsMainFrame::kSerialTab);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(win::Window::Focus(), tree);
    // Two lines: no single item, so none is current.
    list->List().SetSel(1, true);
    list->OnItemSelChange();
    EXPECT_EQ(Session().ItemKey(), 0);
}

TEST_F(SerialTreeTest, TheItemViewsTakeTheSessionsSerialAndItem) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Show(7);
    Show(9);
    Show(21);
    auto* all = Pages().ViewAs<ItemHistoryList>("ItemHistoryList:all");
    auto* one = Pages().ViewAs<ItemHistoryList>("ItemHistoryList");
    auto* log = Pages().ViewAs<CirculationLog>("CirculationLog");
    ASSERT_NE(all, nullptr);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(log, nullptr);
    EXPECT_NE(all, one);
    EXPECT_EQ(all->DocumentNumber(), kDoc);
    // The history of the whole title has no item: the sequence is 0 and ByDocument 1. The single
    // item's history has 12 and 0.
    EXPECT_EQ(all->ItemSequence(), 0);
    EXPECT_EQ(all->ByDocument(), 1);
    EXPECT_EQ(one->DocumentNumber(), kDoc);
    EXPECT_EQ(one->ItemSequence(), kItem);
    EXPECT_EQ(one->ByDocument(), 0);
    EXPECT_EQ(log->ByItem(), 1);
    EXPECT_EQ(log->CurrentQuery().documentNumber, kDoc);
    EXPECT_EQ(log->CurrentQuery().itemSequence, kItem);
    // The log is asked for by item, so no patron may narrow the query.
    EXPECT_EQ(log->CurrentQuery().patronId, "");
    EXPECT_NE(Pages().Entries()[21].lower, nullptr);
    // Another current item: the next visit takes it.
    Session().SetItemKey(14);
    Show(9);
    Show(21);
    EXPECT_EQ(one->ItemSequence(), 14);
    EXPECT_EQ(log->CurrentQuery().itemSequence, 14);
    Show(10);
    EXPECT_NE(Pages().ViewAs<ItemPelvoSummaryList>("ItemPelvoSummaryList"), nullptr);
}

TEST_F(SerialTreeTest, TheItemPagesInBothDirections) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    // The images go to the fixture's directory unless the variable names another one.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // Three pages in two directions give six images, the page number and direction in each
        // name.
        for (int page : {16, 9, 21}) {
            Show(page);
            const std::string name = "murek-serial-page-" + std::to_string(page) + "-" + direction + ".png";
            EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / name).string()));
        }
    }
}

}  // namespace
