// The order-index tree's pages: each list above its own order display, made once and
// kept with the height the user gave it; the cancelled count before its page exists.
#include <gtest/gtest.h>

#include "../orders/AcquisitionsFrameFixture.h"
#include "murek/orders/BulkLists.h"
#include "murek/orders/OrderList.h"
#include "murek/orders/TreePages.h"
#include "murek/vendors/OpacRequests.h"

namespace {

using namespace vorla::murek;

class IndexPagesTest : public AcquisitionsFrameFixture {
  protected:
    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterOrderViews();
        RegisterBulkViews();
        RegisterOpacRequestViews();
    }
};

TEST_F(IndexPagesTest, ASecondChoiceReusesTheViewsAndTheHeight) {
    ASSERT_TRUE(StartFrame());
    IndexTreePages& pages = frame_->IndexPages();
    EXPECT_EQ(pages.GetCancelledCount(), 0);  // no cancelled-orders page yet
    struct Case {
        int page;
        const char* list;
    } cases[] = {{2, "NewCanIndexList"}, {3, "OPACRequestList"}, {4, "BulkOrderList"}, {5, "BulkArriveList"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        ASSERT_TRUE(pages.ShowPage(c.page));
        vorla::win::Window* upper = pages.Entries()[static_cast<std::size_t>(c.page)].upper;
        vorla::win::Window* lower = pages.Entries()[static_cast<std::size_t>(c.page)].lower;
        ASSERT_NE(upper, nullptr);
        ASSERT_NE(lower, nullptr);
        EXPECT_EQ(pages.View(c.list), upper);
        pages.SetPaneHeight(*upper, 333);
        ASSERT_TRUE(pages.ShowPage(1));
        ASSERT_TRUE(pages.ShowPage(c.page));
        EXPECT_EQ(pages.Entries()[static_cast<std::size_t>(c.page)].upper, upper);
        EXPECT_EQ(pages.Entries()[static_cast<std::size_t>(c.page)].lower, lower);
        EXPECT_EQ(pages.Entries()[static_cast<std::size_t>(c.page)].height, 333);
    }
    // Each page has an order display of its own.
    EXPECT_NE(pages.Entries()[2].lower, pages.Entries()[4].lower);
}

// Page 1 is there from the frame's creation; every page operation makes its page once
// and activates it unless told not to; the index search opens the index page without
// activating it.
TEST_F(IndexPagesTest, ThePageOperationsActivateUnlessToldAndTheSearchDoesNot) {
    ASSERT_TRUE(StartFrame());
    IndexTreePages& pages = frame_->IndexPages();
    ASSERT_GT(pages.Entries().size(), 1u);
    EXPECT_NE(pages.Entries()[1].upper, nullptr);
    EXPECT_EQ(pages.View("IndexList"), pages.Entries()[1].upper);
    struct Case {
        const char* name;
        int page;
        void (IndexTreePages::*show)(int, bool);
        const char* list;
    } cases[] = {
        {"index", 1, &IndexTreePages::ShowIndexList, "IndexList"},
        {"cancelled", 2, &IndexTreePages::ShowCancelledList, "NewCanIndexList"},
        {"OPAC requests", 3, &IndexTreePages::ShowOpacRequests, "OPACRequestList"},
        {"bulk orders", 4, &IndexTreePages::ShowBulkOrders, "BulkOrderList"},
        {"bulk arrivals", 5, &IndexTreePages::ShowBulkArrivals, "BulkArriveList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages.ActivatePage(0);
        const int before = pages.ActivePage();
        (pages.*c.show)(c.page, true);
        ASSERT_NE(pages.View(c.list), nullptr);
        EXPECT_EQ(pages.ActivePage(), before);  // made, not shown
        (pages.*c.show)(c.page, false);
        EXPECT_EQ(pages.ActivePage(), c.page);
        EXPECT_EQ(pages.Entries()[static_cast<std::size_t>(c.page)].upper, pages.View(c.list));
    }
    pages.ActivatePage(3);
    pages.SearchIndex("LIB01", "ON", "ORD-1", "Y");
    EXPECT_EQ(pages.ActivePage(), 3);
    EXPECT_EQ(pages.View("IndexList"), pages.Entries()[1].upper);
}

}  // namespace
