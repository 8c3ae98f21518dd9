// The order-index tree's pages: each list above its own order display, made once and
// kept with the height the user gave it; the cancelled count before its page exists.
#include <gtest/gtest.h>

#include "../orders/AcquisitionsFrameFixture.h"
#include "murek/orders/BulkLists.h"
#include "murek/orders/OrderList.h"
#include "murek/orders/TreePages.h"

namespace {

using namespace vorla::murek;

class IndexPagesTest : public AcquisitionsFrameFixture {
  protected:
    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterOrderViews();
        RegisterBulkViews();
    }
};

TEST_F(IndexPagesTest, ASecondChoiceReusesTheViewsAndTheHeight) {
    ASSERT_TRUE(StartFrame());
    IndexTreePages& pages = frame_->IndexPages();
    EXPECT_EQ(pages.CancelledCount(), 0);  // no cancelled-orders page yet
    struct Case {
        int page;
        const char* list;
    } cases[] = {{2, "NewCanIndexList"}, {4, "BulkOrderList"}, {5, "BulkArriveList"}};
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

}  // namespace
