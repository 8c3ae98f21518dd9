// The laid-out acquisitions client as an acquisitions librarian uses it: working in the
// demo's administrative library, an order found by its number typed into the order bar,
// and a new invoice typed into the invoice bar, created and kept in the demo database.
#include <algorithm>
#include <optional>
#include <string>

#include "realinput/RealInputSession.h"

namespace {

class AcquisitionsRealInputTest : public vorla::test::RealInputSession {
  protected:
    AcquisitionsRealInputTest() : RealInputSession("murek", "Acquisitions") {}

    // A bar's field by its type, clicked until it has the keyboard.
    void ClickInto(const std::string& bar, const std::string& type) {
        const auto tree = Tree();
        const Node* field = BarEdit(tree, bar, type);
        ASSERT_NE(field, nullptr) << bar << " " << type << "\n" << Query("tree");
        Click(*field);
        ASSERT_TRUE(FocusIn(bar, type)) << Focused();
    }
};

TEST_F(AcquisitionsRealInputTest, AnOrderFoundByItsNumberAndANewInvoiceKept) {
    StartClient();
    const auto frame = Find(Tree(), "AcquisitionsMainFrame");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_NE(frame[0].text.find("(DEMOA)"), std::string::npos) << frame[0].text;

    // A fresh bar searches by order number.
    {
        const auto tree = Tree();
        const Node* index = BarEdit(tree, "OrderBar", "AExpand_Combo");
        ASSERT_NE(index, nullptr) << Query("tree");
        EXPECT_EQ(index->text, "Order number");
    }
    ClickInto("OrderBar", "VorlaEdit");
    Type("M-2026-0001\n");
    ASSERT_TRUE(WaitShows("Eklund, Rivers of the North (M-2026-0001, 2 copies)")) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(Shows(Tree(), "Title Rivers of the North"));
    EXPECT_EQ(BoxText(Tree()), "");
    Shot("murek-order");

    // The invoice bar takes input on the invoices tab.
    {
        std::optional<Node> strip;
        ASSERT_TRUE(WaitUntil([&] {
            const auto strips = Find(Tree(), "AcquisitionsMainTabCtrl");
            if (!strips.empty() && strips[0].items.size() > 1)
                strip = strips[0];
            return strip.has_value();
        })) << Query("tree");
        Click(strip->items[1]);
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = Find(Tree(), "AcquisitionsMainTabCtrl");
            return !now.empty() && now[0].items.size() > 1 && now[0].items[1].selected;
        })) << Query("tree");
        ASSERT_TRUE(WaitSettled());
    }
    // Vendor, Tab: the invoice number's list holds that vendor's invoices.
    ClickInto("InvoiceBar", "ToolBarExpandEdit");
    Type("HARBOUR\t");
    ASSERT_TRUE(FocusIn("InvoiceBar", "AExpandEdit")) << Focused();
    Key("F4");
    ASSERT_TRUE(WaitShows("INV-1001")) << Query("tree");
    Shot("murek-invoice-numbers");
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !Shows(Tree(), "INV-1001"); })) << Query("tree");
    ASSERT_TRUE(FocusIn("InvoiceBar", "AExpandEdit")) << Focused();
    // Invoice number, Enter: the unknown invoice is offered and created.
    Type("INV-2001\n");
    const std::string box = WaitBox();
    EXPECT_NE(box.find("INV-2001"), std::string::npos) << box;
    Shot("murek-new-invoice");
    Key("Return");  // Yes
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM acq_invoice WHERE vendor='HARBOUR' AND number='INV-2001'") == 1;
    }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM acq_invoice WHERE number='INV-2001'"), 1);
    ExpectQuietLog();
}

// An order's arrival recorded with the mouse: the arrivals page of the order tree, New,
// the arrival marked complete, Update; it is in the demo database.
TEST_F(AcquisitionsRealInputTest, AnArrivalOfTheOrderRecorded) {
    StartClient();
    ClickInto("OrderBar", "VorlaEdit");
    Type("M-2026-0001\n");
    ASSERT_TRUE(WaitShows("Eklund, Rivers of the North (M-2026-0001, 2 copies)")) << BoxText(Tree()) << Query("tree");
    {
        const auto trees = Find(Tree(), "OrderTree");
        ASSERT_EQ(trees.size(), 1u) << Query("tree");
        const auto item = std::find_if(trees[0].items.begin(), trees[0].items.end(),
                                       [](const Item& i) { return i.text.rfind("Arrivals", 0) == 0; });
        ASSERT_NE(item, trees[0].items.end()) << Query("tree");
        Click(*item);
    }
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "OrderArrivalList").empty(); })) << Query("tree");
    auto click = [&](const std::string& type, int id) {
        std::vector<Node> found;
        ASSERT_TRUE(WaitUntil([&] {
            found = Find(Tree(), type, id);
            return found.size() == 1 && found[0].enabled;
        })) << type << " " << id << "\n" << Query("tree");
        Click(found[0]);
    };
    click("Button", 6050);  // New
    click("CheckBox", 6523);  // the arrival completes the order
    click("Button", 1);     // Add
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM acq_arrival WHERE doc = 1002 AND seq = 1") == 1;
    })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Text("SELECT complete FROM acq_arrival WHERE doc = 1002 AND seq = 1"), "Y");
    EXPECT_EQ(BoxText(Tree()), "");
    Shot("murek-arrival");
    ExpectQuietLog();
}

// The order's items page: a new item typed into the item form and added by its button,
// kept by the demo server.
TEST_F(AcquisitionsRealInputTest, ANewItemOfAnOrderIsAddedFromTheItemsPage) {
    StartClient();
    ClickInto("OrderBar", "VorlaEdit");
    Type("M-2026-0001\n");
    ASSERT_TRUE(WaitShows("Eklund, Rivers of the North (M-2026-0001, 2 copies)")) << BoxText(Tree()) << Query("tree");
    const Item* copies = nullptr;
    const auto tree = Tree();
    for (const Node& node : tree)
        for (const Item& item : node.items)
            if (node.visible && item.text.rfind("Copies", 0) == 0)
                copies = &item;
    ASSERT_NE(copies, nullptr) << Query("tree");
    Click(*copies);
    const auto button = [&](int id) -> std::optional<Node> {
        const auto found = Find(Tree(), "Button", id);
        for (const Node& n : found)
            if (n.visible && n.enabled)
                return n;
        return std::nullopt;
    };
    ASSERT_TRUE(WaitUntil([&] { return button(6868).has_value(); })) << Query("tree");  // New
    // A click the wait indicator took (the list still asking the server) is made again.
    std::optional<Node> barcode;
    const auto barcodeShows = [&] {
        for (const Node& n : Find(Tree(), "VorlaEdit", 6970))
            if (n.visible && n.enabled)
                barcode = n;
        return barcode.has_value();
    };
    ASSERT_TRUE(ClickUntil([&] { return button(6868); }, barcodeShows)) << Query("tree");
    Click(*barcode);
    Type("RI-1002");
    ASSERT_TRUE(WaitUntil([&] { return button(6987).has_value(); })) << Query("tree");  // Add
    ASSERT_TRUE(ClickUntil([&] { return button(6987); },
                           [&] { return Count("SELECT COUNT(*) FROM item_form WHERE barcode='RI-1002'") == 1; }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM item_form WHERE doc=1002 AND order_number='M-2026-0001'"), 3);
    EXPECT_EQ(BoxText(Tree()), "");
    Shot("murek-new-item");
    ExpectQuietLog();
}

}  // namespace
