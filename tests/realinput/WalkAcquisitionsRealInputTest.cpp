// The walk of the acquisitions client: with order M-2026-0001 found by its number (and
// the subscription order S-2026-0001 for the serial pages), every main tab and every page
// of its tree with their screen tabs, every menu command and tool-bar button, in both
// reading directions.
#include <fstream>

#include "realinput/WalkCommon.h"
#include "realinput/WalkSession.h"

namespace {

using vorla::test::WalkSession;

class WalkAcquisitionsRealInputTest : public WalkSession {
  protected:
    static constexpr std::size_t kSerialTab = 4;
    WalkAcquisitionsRealInputTest() : WalkSession("murek", "Acquisitions") {}
};

TEST_P(WalkAcquisitionsRealInputTest, EveryScreen) {
    // The new and cancelled orders search as soon as their page has a library, and every
    // search asks first; the walk opens the page without that search (its question is a
    // box, the page's answer, not a screen).
    std::ofstream(root_ / "murek" / "tab" / "murek.ini", std::ios::app) << "\n[NewCancelIndexList]\nRefreshOnStart=N\n";
    StartClient();
    // The order bar takes input on the orders tab.
    auto toOrders = [&] {
        const auto strips = Find(Tree(), "AcquisitionsMainTabCtrl");
        ASSERT_FALSE(strips.empty());
        ASSERT_GT(strips[0].items.size(), 0u);
        Click(strips[0].items[0]);
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = Find(Tree(), "AcquisitionsMainTabCtrl");
            return !now.empty() && !now[0].items.empty() && now[0].items[0].selected;
        })) << Query("tree");
        ASSERT_TRUE(WaitSettled());
    };
    // The clear commands are pressed with what they clear loaded through the bars, and it
    // goes: the order on the orders tab, the vendor's invoice on the invoices tab.
    const std::string order = "Eklund, Rivers of the North (M-2026-0001";
    GiveFirst(
        "Clear order and serial",
        [&] {
            ASSERT_NO_FATAL_FAILURE(ShowTab("AcquisitionsMainTabCtrl", 0));
            ASSERT_NO_FATAL_FAILURE(TypeIntoBar("OrderBar", "VorlaEdit", "M-2026-0001\n"));
            ASSERT_TRUE(WaitShows(order)) << BoxText(Tree()) << Query("tree");
        },
        [&] { EXPECT_FALSE(Shows(Tree(), order)) << "the order stayed"; });
    GiveFirst(
        "Clear invoice",
        [&] {
            ASSERT_NO_FATAL_FAILURE(ShowTab("AcquisitionsMainTabCtrl", 1));
            ASSERT_NO_FATAL_FAILURE(TypeIntoBar("InvoiceBar", "ToolBarExpandEdit", "HARBOUR\t"));
            ASSERT_TRUE(FocusIn("InvoiceBar", "AExpandEdit")) << Focused();
            Key("ctrl+a");
            Type("INV-1001\n");
            ASSERT_TRUE(WaitShows("INV-1001")) << BoxText(Tree()) << Query("tree");
        },
        [&] { EXPECT_FALSE(Shows(Tree(), "INV-1001")) << "the invoice stayed"; });
    Passes([&] {
        // The current order: the order pages show it.
        ASSERT_NO_FATAL_FAILURE(toOrders());
        {
            const auto tree = Tree();
            const Node* number = BarEdit(tree, "OrderBar", "VorlaEdit");
            ASSERT_NE(number, nullptr) << Query("tree");
            Click(*number);
        }
        ASSERT_TRUE(FocusIn("OrderBar", "VorlaEdit")) << Focused();
        Type("M-2026-0001\n");
        ASSERT_TRUE(WaitShows("Eklund, Rivers of the North (M-2026-0001"))
            << BoxText(Tree()) << Query("tree");
        // The serial pages with a serial: the subscription order S-2026-0001 found in the order
        // bar makes its title the current serial; the order tab it shows gives way to the
        // serials tab again.
        WalkTabsAndPages("AcquisitionsMainTabCtrl", {"Tree"}, [&](int tab) {
            if (tab != kSerialTab)
                return;
            ASSERT_NO_FATAL_FAILURE(toOrders());
            {
                const auto tree = Tree();
                const Node* number = BarEdit(tree, "OrderBar", "VorlaEdit");
                ASSERT_NE(number, nullptr) << Query("tree");
                Click(*number);
            }
            ASSERT_TRUE(FocusIn("OrderBar", "VorlaEdit")) << Focused();
            Type("S-2026-0001\n");
            ASSERT_TRUE(WaitShows("Byrne, Lighthouse Keepers (S-2026-0001"))
                << BoxText(Tree()) << Query("tree");
            const auto strips = Find(Tree(), "AcquisitionsMainTabCtrl");
            ASSERT_FALSE(strips.empty());
            ASSERT_GT(strips[0].items.size(), kSerialTab);
            Click(strips[0].items[kSerialTab]);
            ASSERT_TRUE(WaitUntil([&] {
                const auto now = Find(Tree(), "AcquisitionsMainTabCtrl");
                return !now.empty() && now[0].items.size() > kSerialTab && now[0].items[kSerialTab].selected;
            })) << Query("tree");
            ASSERT_TRUE(WaitUntil([&] {
                const auto trees = Find(Tree(), "SerialTree");
                return !trees.empty() && trees[0].items.size() > 1;
            })) << Query("tree");
        });
        WalkMenus(vorla::test::SharedNotWalked());
        // Go with the order bar emptied by the clear buttons before it: the client offers the
        // order index at that place, a question whose box is the answer.
        WalkToolBar(vorla::test::SharedNotWalked(), {"Find the order"});
    });
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkAcquisitionsRealInputTest, ::testing::Values("ltr", "rtl", "memory"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
