// A day in acquisitions and serials as an acquisitions librarian accountable for a budget
// lives it, in each reading direction: a title without orders asked for by its number; a
// new order of a title with its vendor (the picker
// looked at), units, unit price, currency and budget (from its picker, the budget's balance
// window closed by its keys), checked and stored; its encumbrance on the order's budget
// page; a part of it arriving; the client restarted; a claim for the late copy; the
// vendor's record changed; a budget transfer; a currency's new ratio; the rest arriving; the order changed; the vendor's invoice with
// a line paid from the budget and the balance shown; the order cancelled; a serial issue
// checked in and a missing one claimed; the title's issue schedule added beside its
// prediction pattern and its predicted issues opened for the check-in; a routing list for
// the subscription copy; the copy's issues bound into a volume; a second subscription copy
// sharing the title's prediction pattern; a multi-order; and at the end the budget's
// balance is its funds less what its orders encumber and its invoices spend. Each task is
// checked on the screen and in the demo database.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "realinput/PrintedPdf.h"
#include "realinput/RealInputSession.h"

namespace {

class AcquisitionsDayRealInputTest : public vorla::test::RealInputSession, public ::testing::WithParamInterface<char> {
  protected:
    AcquisitionsDayRealInputTest() : RealInputSession("murek", "Acquisitions") {}

    void SetUp() override {
        RealInputSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vorla::test::PrintIntoFolder(root_, dir_.path() / "profile", Pdf());
        if (GetParam() == 'R')
            ArabicOnEnglishTables("ARA R Arabic\nENG L English\n");
    }
    std::filesystem::path Pdf() const { return dir_.path() / "printed"; }
    void Step(const std::string& name) { Shot("murek-day-" + name + (GetParam() == 'R' ? "-rtl" : "-ltr")); }

    // The one visible, enabled window of that id (and type), waited for; with a window
    // title set by Within, the one in that window.
    std::optional<Node> Usable(const std::string& type, int id) {
        std::optional<Node> found;
        WaitUntil([&] {
            const auto tree = Tree();
            bool inside = within_.empty();
            for (const Node& n : tree) {
                if (!within_.empty() && n.depth == 0)
                    inside = n.text.rfind(within_, 0) == 0;
                if (inside && n.id == id && n.visible && n.enabled && n.width > 0 &&
                    (type.empty() || (n.type.size() >= type.size() &&
                                          n.type.compare(n.type.size() - type.size(), type.size(), type) == 0))) {
                    found = n;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    std::string within_;
    void ClickOn(const std::string& type, int id, const std::string& text = {}) {
        std::optional<Node> node;
        if (text.empty()) {
            node = Usable(type, id);
        } else {
            WaitUntil([&] {
                for (const Node& n : Find(Tree(), type))
                    if (n.visible && n.enabled && n.text == text)
                        node = n;
                return node.has_value();
            });
        }
        ASSERT_TRUE(node.has_value()) << type << " " << id << " " << text << "\n" << Query("tree");
        Click(*node);
    }
    // A field clicked until it holds the focus.
    void ClickInto(int id) {
        // A click the wait indicator took (the form still asking the server) is made again.
        const auto focused = [&] {
            for (const Node& n : Find(Tree(), "", id))
                if (n.focus)
                    return true;
            return Focused().find(std::to_string(id)) != std::string::npos;
        };
        ASSERT_TRUE(ClickUntil([&] { return Usable("", id); }, focused)) << id << " " << Focused() << Query("tree");
    }
    // A field clicked, emptied and typed into.
    void Fill(int id, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(ClickInto(id));
        // Rubbed out from its end, as a person does.
        Key("End");
        for (std::size_t n = TextOf(id).size(); n > 0; --n)
            Key("BackSpace");
        Type(text);
    }
    // A price clicked, selected whole and typed over, as a person does; the field then
    // shows the figure.
    void FillPrice(int id, const std::string& figure) {
        ASSERT_NO_FATAL_FAILURE(ClickInto(id));
        Key("ctrl+a");
        Type(figure);
        ASSERT_TRUE(WaitUntil([&] { return TextOf(id) == figure; })) << id << " " << TextOf(id) << Query("tree");
    }
    std::string TextOf(int id) {
        for (const Node& n : Find(Tree(), "", id))
            if (n.visible)
                return n.text;
        return {};
    }
    // A screen of the order form's tab strip.
    void Screen(int index) {
        std::optional<Node> strip;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& n : Find(Tree(), "", 6878))
                if (n.visible && n.items.size() > static_cast<std::size_t>(index))
                    strip = n;
            return strip.has_value();
        })) << Query("tree");
        Click(strip->items[static_cast<std::size_t>(index)]);
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& n : Find(Tree(), "", 6878))
                if (n.visible && n.items.size() > static_cast<std::size_t>(index) &&
                    n.items[static_cast<std::size_t>(index)].selected)
                    return true;
            return false;
        })) << Query("tree");
    }
    // A main tab of the frame.
    void MainTab(std::size_t index) {
        std::optional<Node> strip;
        ASSERT_TRUE(WaitUntil([&] {
            const auto strips = Find(Tree(), "AcquisitionsMainTabCtrl");
            if (!strips.empty() && strips[0].items.size() > index)
                strip = strips[0];
            return strip.has_value();
        })) << Query("tree");
        Click(strip->items[index]);
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = Find(Tree(), "AcquisitionsMainTabCtrl");
            return !now.empty() && now[0].items.size() > index && now[0].items[index].selected;
        })) << Query("tree");
        ASSERT_TRUE(WaitSettled());
    }
    // The item of a navigation tree (the order tree's by default) whose caption starts
    // with `text`.
    std::optional<Item> TreeItem(const std::string& text, const std::string& type = "OrderTree") {
        for (const Node& tree : Find(Tree(), type))
            for (const Item& item : tree.items)
                if (tree.visible && item.text.rfind(text, 0) == 0)
                    return item;
        return std::nullopt;
    }
    bool TreeShows(const std::string& caption, const std::string& type = "OrderTree") {
        return WaitUntil([&] {
            const auto item = TreeItem(caption, type);
            return item && item->text == caption;
        });
    }
    void Page(const std::string& caption, const std::string& type = "OrderTree") {
        std::optional<Item> item;
        ASSERT_TRUE(WaitUntil([&] { return (item = TreeItem(caption, type)).has_value(); })) << caption << "\n"
                                                                                                << Query("tree");
        Click(*item);
        ASSERT_TRUE(WaitSettled());
    }
    void FindOrder(const std::string& number, const std::string& shown) {
        // The order bar takes input on the orders tab.
        ASSERT_NO_FATAL_FAILURE(MainTab(0));
        const auto tree = Tree();
        const Node* field = BarEdit(tree, "OrderBar", "VorlaEdit");
        ASSERT_NE(field, nullptr) << Query("tree");
        Click(*field);
        ASSERT_TRUE(FocusIn("OrderBar", "VorlaEdit")) << Focused();
        Type(number + "\n");
        ASSERT_TRUE(WaitShows(shown)) << BoxText(Tree()) << Query("tree");
    }
    // The budget's balance as the demo keeps it: its funds less what orders still
    // encumber there and what invoice lines spent.
    long long Balance(const std::string& budget) {
        const std::string funds = "(SELECT balance FROM acq_budget_amount WHERE code = '" + budget + "')";
        return Count("SELECT " + funds +
                     " - COALESCE((SELECT SUM(MAX(MIN(e, e - s), 0)) + SUM(s) FROM (SELECT "
                     "SUM(CASE WHEN vendor = '' THEN hundredths ELSE 0 END) AS e, "
                     "SUM(CASE WHEN vendor <> '' THEN hundredths ELSE 0 END) AS s FROM acq_encumbrance WHERE budget = '" +
                     budget + "' GROUP BY doc, seq)), 0)");
    }
    long long Encumbered(long seq) {
        return Count("SELECT COALESCE(SUM(hundredths), 0) FROM acq_encumbrance WHERE doc = 1002 AND vendor = '' AND "
                     "seq = " +
                     std::to_string(seq));
    }
};

INSTANTIATE_TEST_SUITE_P(Acquisitions, AcquisitionsDayRealInputTest, ::testing::Values('L', 'R'),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return std::string(info.param == 'R' ? "RightToLeft" : "LeftToRight");
                         });

TEST_P(AcquisitionsDayRealInputTest, OrdersPricedEncumberedArrivedAndCancelledMoveTheBudget) {
    StartClient();
    const long long before = Balance("BOOKS-2026");
    EXPECT_EQ(before, 2500000);

    // 1. The title's order found; its tree counts its copies.
    ASSERT_NO_FATAL_FAILURE(FindOrder("M-2026-0001", "Eklund, Rivers of the North (M-2026-0001, 2 copies)"));
    EXPECT_TRUE(TreeShows("Orders of the title (1)")) << Query("tree");
    EXPECT_TRUE(TreeShows("Copies (2)")) << Query("tree");
    Step("order-found");

    // A title without orders asked for by its record number: the box says so in plain
    // words, whole; the bar goes back to order numbers.
    ASSERT_NO_FATAL_FAILURE(ChooseBarIndex("OrderBar", "Administrative record number"));
    {
        const auto tree = Tree();
        const Node* field = BarEdit(tree, "OrderBar", "VorlaEdit");
        ASSERT_NE(field, nullptr) << Query("tree");
        Click(*field);
        ASSERT_TRUE(FocusIn("OrderBar", "VorlaEdit")) << Focused();
        Key("ctrl+a");
        Type("1001\n");
    }
    EXPECT_EQ(WaitBox(), "This title has no orders yet: record 1001\n") << Query("tree");
    Step("title-without-orders");
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ChooseBarIndex("OrderBar", "Order number"));

    // 2. A new monograph order: vendor, units, unit price, "Price from the units", the
    // budget; Check completes the prices, Update stores it.
    ASSERT_NO_FATAL_FAILURE(Page("Orders of the title"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6879));  // New
    ASSERT_TRUE(WaitViewable("New order")) << Query("tree");
    Key("Return");  // Monograph
    ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM acq_order WHERE doc = 1002") == 2; }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitSettled());
    ASSERT_NO_FATAL_FAILURE(Screen(2));
    // The vendor picker looked at (its headings in the picture); closed by Escape.
    ASSERT_NO_FATAL_FAILURE(ClickOn("", 6379));
    ASSERT_TRUE(WaitShows("Harbour Press Distribution")) << Query("tree");
    Step("vendor-picker");
    Key("Escape");
    ASSERT_TRUE(WaitSettled());
    ASSERT_NO_FATAL_FAILURE(Fill(6319, "HARBOUR\n"));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(6309) == "Harbour Press Distribution"; })) << TextOf(6309) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(Screen(3));
    ASSERT_NO_FATAL_FAILURE(Fill(6322, "2"));
    ASSERT_NO_FATAL_FAILURE(FillPrice(6323, "45.00"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("CheckBox", 6230));  // Price from the units
    ASSERT_NO_FATAL_FAILURE(ClickOn("CheckBox", 6229));  // Create items, as the units arrive
    // The budget from its picker; its balance window looked at and closed by its keys.
    ASSERT_NO_FATAL_FAILURE(ClickOn("", 6381));
    ASSERT_TRUE(WaitViewable("Budgets")) << Query("tree");
    ASSERT_TRUE(WaitShows("BOOKS-2026")) << Query("tree");
    const auto pickBooks = [&] {
        std::optional<Item> books;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& list : Find(Tree(), "", 6054))
                for (const Item& item : list.items)
                    if (list.visible && item.text.find("BOOKS-2026") != std::string::npos)
                        books = item;
            return books.has_value();
        })) << Query("tree");
        Click(*books);
    };
    ASSERT_NO_FATAL_FAILURE(pickBooks());
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6168));  // Balance
    ASSERT_TRUE(WaitViewable("Budget Balance")) << Query("tree");
    ASSERT_TRUE(WaitShows("Balance: 25000.00")) << Query("tree");
    Step("budget-balance");
    // Each key closes the balance window once: it neither comes back nor closes the
    // picker below it.
    for (const char* key : {"Escape", "Return"}) {
        SCOPED_TRACE(key);
        if (ViewableWindows("Budget Balance").empty()) {
            ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6168));
            ASSERT_TRUE(WaitViewable("Budget Balance")) << Query("tree");
        }
        Key(key);
        ASSERT_TRUE(WaitUntil([&] { return ViewableWindows("Budget Balance").empty(); })) << Focused() << Query("tree");
        ASSERT_TRUE(WaitSettled());
        EXPECT_TRUE(ViewableWindows("Budget Balance").empty()) << Query("tree");
        ASSERT_FALSE(ViewableWindows("Budgets", true).empty()) << Query("tree");
    }
    ASSERT_NO_FATAL_FAILURE(pickBooks());
    Key("Return");  // OK: the chosen budget
    ASSERT_TRUE(WaitUntil([&] { return TextOf(6490) == "BOOKS-2026"; })) << TextOf(6490) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6054));  // Check
    ASSERT_TRUE(WaitUntil([&] { return TextOf(6232) == "81.00" && TextOf(6333) == "81.00"; }))
        << TextOf(6324) << " " << TextOf(6232) << " " << TextOf(6333) << "\n"
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(TextOf(6324), "90.00");
    EXPECT_EQ(TextOf(6325), "EUR");
    Step("order-checked");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 1));  // Update
    ASSERT_TRUE(WaitUntil([&] { return Encumbered(2) == 8100; })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Text("SELECT vendor FROM acq_order WHERE doc = 1002 AND seq = 2"), "HARBOUR");
    EXPECT_EQ(Balance("BOOKS-2026"), before - 8100);
    EXPECT_TRUE(TreeShows("Orders of the title (2)")) << Query("tree");
    EXPECT_TRUE(TreeShows("Order M-2026-0002")) << Query("tree");
    EXPECT_TRUE(TreeShows("Budgets (1)")) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("order-stored");

    // 3. Its encumbrance on the order's budget page.
    ASSERT_NO_FATAL_FAILURE(Page("Budgets"));
    EXPECT_TRUE(WaitShows("BOOKS-2026")) << Query("tree");
    EXPECT_TRUE(WaitShows("81.00")) << Query("tree");
    Step("order-budgets");

    // 4. A part arrives: one of the two units, with a note.
    ASSERT_NO_FATAL_FAILURE(Page("Arrivals"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6050));  // New
    ASSERT_NO_FATAL_FAILURE(Fill(6279, "1"));
    ASSERT_NO_FATAL_FAILURE(Fill(6503, "One copy first"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 1));  // Add
    ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM acq_arrival WHERE doc = 1002 AND seq = 2") == 1; }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Count("SELECT units FROM acq_arrival WHERE doc = 1002 AND seq = 2"), 1);
    EXPECT_TRUE(TreeShows("Arrivals (1)")) << Query("tree");
    // The unit that came is an item of the order's.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM item_form WHERE doc = 1002 AND order_number = 'M-2026-0002'"), 1);
    EXPECT_EQ(BoxText(Tree()), "");
    Step("arrival-part");

    // 5. The client closed and started again: the order, its budget line and its arrival
    // are there.
    StopClient();
    StartClient();
    ASSERT_NO_FATAL_FAILURE(FindOrder("M-2026-0002", "Eklund, Rivers of the North (M-2026-0002, 2 copies)"));
    EXPECT_TRUE(TreeShows("Order M-2026-0002")) << Query("tree");
    EXPECT_TRUE(TreeShows("Budgets (1)")) << Query("tree");
    EXPECT_TRUE(TreeShows("Arrivals (1)")) << Query("tree");
    Step("restarted");

    // 6. The second copy is late: a claim to the vendor.
    ASSERT_NO_FATAL_FAILURE(Page("Claims"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6185));  // New
    ASSERT_NO_FATAL_FAILURE(Fill(6877, "The second copy has not come"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 1));  // Update
    ASSERT_TRUE(WaitUntil([&] {
        return Text("SELECT claim_text FROM acq_claim WHERE doc = 1002 AND seq = 2") == "The second copy has not come";
    })) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(TreeShows("Claims (1)")) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("claim");
    // The title's other order chosen in its list: the tree names it and counts its own
    // claims (none); the claimed order chosen again counts its claim.
    const auto chooseOrder = [&](const std::string& number) {
        ASSERT_NO_FATAL_FAILURE(Page("Orders of the title"));
        std::optional<Item> line;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& list : Find(Tree(), "AListBox"))
                for (const Item& item : list.items)
                    if (list.visible && item.text.find(number) != std::string::npos)
                        line = item;
            return line.has_value();
        })) << Query("tree");
        Click(*line);
        ASSERT_TRUE(WaitSettled());
    };
    ASSERT_NO_FATAL_FAILURE(chooseOrder("M-2026-0001"));
    EXPECT_TRUE(TreeShows("Order M-2026-0001")) << Query("tree");
    EXPECT_TRUE(TreeShows("Claims (0)")) << Query("tree");
    Step("other-order");
    ASSERT_NO_FATAL_FAILURE(chooseOrder("M-2026-0002"));
    EXPECT_TRUE(TreeShows("Order M-2026-0002")) << Query("tree");
    EXPECT_TRUE(TreeShows("Claims (1)")) << Query("tree");

    // 7. The vendor's record changed: a note for its deliveries, on the administration
    // tab's vendors page.
    ASSERT_NO_FATAL_FAILURE(MainTab(2));
    {
        // The tab gives its tree the keyboard: Down selects the item below and shows its page
        // after the pause; the clicks below still open their pages after it.
        const auto treeHasKeyboard = [&] {
            for (const Node& n : Find(Tree(), "AdminTree"))
                if (n.visible && n.focus)
                    return true;
            return false;
        };
        ASSERT_TRUE(WaitUntil(treeHasKeyboard)) << Focused();
        std::size_t below = 0;
        for (const Node& n : Find(Tree(), "AdminTree"))
            for (std::size_t i = 0; n.visible && i < n.items.size(); ++i)
                if (n.items[i].selected)
                    below = i + 1;
        ASSERT_GT(below, 0u) << Query("tree");
        Key("Down");
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& n : Find(Tree(), "AdminTree"))
                if (n.visible && n.items.size() > below && n.items[below].selected)
                    return true;
            return false;
        })) << Query("tree");
        ASSERT_TRUE(WaitSettled());
        Step("admin-tree-by-key");
    }
    ASSERT_NO_FATAL_FAILURE(Page("Vendors", "AdminTree"));
    {
        std::optional<Item> harbour;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& list : Find(Tree(), "", 6850))
                for (const Item& item : list.items)
                    if (list.visible && item.text.find("HARBOUR") != std::string::npos)
                        harbour = item;
            return harbour.has_value();
        })) << Query("tree");
        Click(*harbour);
    }
    ASSERT_TRUE(WaitUntil([&] { return TextOf(6261) == "HARBOUR"; })) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(Fill(6213, "Deliveries before noon"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6865));  // Update
    ASSERT_TRUE(WaitUntil([&] {
        return Text("SELECT note FROM acq_vendor WHERE code = 'HARBOUR'") == "Deliveries before noon";
    })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("vendor-changed");
    // A budget transfer: each budget typed with Enter shows its balance; the amount is
    // typed over Ctrl+A and then over a double click, as a person corrects a figure;
    // the arrow moves what was typed last (the demo's budgets say so) and the field is
    // empty again; the other arrow moves it back.
    ASSERT_NO_FATAL_FAILURE(Page("Budget transfer", "AdminTree"));
    const long long booksBefore = Balance("BOOKS-2026"), serialsBefore = Balance("SERIALS-2026");
    const auto shownBalance = [](long long hundredths) {
        return "Balance: " + std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") +
               std::to_string(hundredths % 100);
    };
    ASSERT_NO_FATAL_FAILURE(Fill(6669, "BOOKS-2026\n"));
    ASSERT_TRUE(WaitShows(shownBalance(booksBefore))) << BoxText(Tree()) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(Fill(6083, "SERIALS-2026\n"));
    ASSERT_TRUE(WaitShows(shownBalance(serialsBefore))) << BoxText(Tree()) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(FillPrice(6752, "99.00"));
    // On to the note, then back to the amount with a double click.
    ASSERT_NO_FATAL_FAILURE(ClickInto(6058));
    {
        const std::optional<Node> amount = Usable("", 6752);
        ASSERT_TRUE(amount.has_value()) << Query("tree");
        Item at;
        at.x = amount->x;
        at.y = amount->y;
        at.width = amount->width;
        at.height = amount->height;
        DoubleClick(at);
        Type("12.50");
        ASSERT_TRUE(WaitUntil([&] { return TextOf(6752) == "12.50"; })) << TextOf(6752) << Query("tree");
    }
    Step("transfer-amount");
    ASSERT_NO_FATAL_FAILURE(ClickOn("", 6738));  // from the first budget to the second
    EXPECT_EQ(WaitBox(), "12.50 moved from BOOKS-2026 to SERIALS-2026.\n") << Query("tree");
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << Query("tree");
    EXPECT_EQ(Count("SELECT COALESCE(SUM(hundredths), 0) FROM acq_budget_transaction WHERE kind = 'TR' AND "
                    "budget = 'SERIALS-2026'"),
              1250);
    EXPECT_EQ(Balance("BOOKS-2026"), booksBefore - 1250);
    EXPECT_EQ(Balance("SERIALS-2026"), serialsBefore + 1250);
    EXPECT_TRUE(WaitShows(shownBalance(booksBefore - 1250))) << Query("tree");
    EXPECT_TRUE(WaitShows(shownBalance(serialsBefore + 1250))) << Query("tree");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(6752) == "0.00"; })) << TextOf(6752) << Query("tree");
    Step("transfer-moved");
    ASSERT_NO_FATAL_FAILURE(FillPrice(6752, "12.50"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("", 6739));  // and back
    EXPECT_EQ(WaitBox(), "12.50 moved from SERIALS-2026 to BOOKS-2026.\n") << Query("tree");
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << Query("tree");
    EXPECT_EQ(Balance("BOOKS-2026"), booksBefore);
    EXPECT_EQ(Balance("SERIALS-2026"), serialsBefore);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM acq_budget_transaction WHERE kind = 'TR'"), 4);
    // The pound's ratio for today: the currency chosen shows its ratio, a new ratio starts
    // from an empty one, and the ratio typed is stored and listed.
    ASSERT_NO_FATAL_FAILURE(Page("Currencies", "AdminTree"));
    {
        std::optional<Item> pound;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& list : Find(Tree(), "", 6449))
                for (const Item& item : list.items)
                    if (list.visible && item.text.rfind("GBP", 0) == 0)
                        pound = item;
            return pound.has_value();
        })) << Query("tree");
        Click(*pound);
    }
    ASSERT_TRUE(WaitUntil([&] { return TextOf(6110) == "1.172500"; })) << TextOf(6110) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6234));  // New ratio
    EXPECT_TRUE(WaitUntil([&] { return TextOf(6110) == "0.000000"; })) << TextOf(6110) << Query("tree");
    Step("currency-new-ratio");
    // Clicked past its figure the caret stands after the last decimal: the ratio is
    // selected whole and typed over.
    ASSERT_NO_FATAL_FAILURE(ClickInto(6110));
    Key("ctrl+a");
    Type("1.18");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(6110) == "1.180000"; })) << TextOf(6110) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6450));  // Update
    EXPECT_TRUE(WaitUntil([&] {
        return Count("SELECT millionths FROM acq_currency_ratio WHERE code = 'GBP' ORDER BY valid_from DESC "
                     "LIMIT 1") == 1180000;
    })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    EXPECT_TRUE(WaitShows("1.180000")) << Query("tree");
    Step("currency-ratio-stored");
    ASSERT_NO_FATAL_FAILURE(MainTab(0));

    // 8. The rest arrives and completes the order's arrivals.
    ASSERT_NO_FATAL_FAILURE(Page("Arrivals"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6050));  // New
    ASSERT_NO_FATAL_FAILURE(Fill(6279, "1"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("CheckBox", 6523));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 1));  // Add
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM acq_arrival WHERE doc = 1002 AND seq = 2 AND complete = 'Y'") == 1;
    })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Count("SELECT SUM(units) FROM acq_arrival WHERE doc = 1002 AND seq = 2"), 2);
    EXPECT_TRUE(TreeShows("Arrivals (2)")) << Query("tree");
    // Both units are items now: the order's copies, and the record's items at the desk.
    EXPECT_TRUE(TreeShows("Copies (2)")) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM item i JOIN item_form f ON f.doc = i.doc AND f.seq = i.seq WHERE "
                    "f.doc = 1002 AND f.order_number = 'M-2026-0002' AND i.barcode <> ''"),
              2);
    Step("arrival-complete");

    // 9. The order changed: a third copy, priced from the units again; its encumbrance
    // follows.
    ASSERT_NO_FATAL_FAILURE(Page("Orders of the title"));
    ASSERT_NO_FATAL_FAILURE(Screen(3));
    ASSERT_NO_FATAL_FAILURE(Fill(6322, "3"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("CheckBox", 6230));  // Price from the units
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6054));   // Check
    ASSERT_TRUE(WaitUntil([&] { return TextOf(6232) == "121.50"; })) << TextOf(6232) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 1));  // Update
    ASSERT_TRUE(WaitUntil([&] { return Encumbered(2) == 12150; })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Balance("BOOKS-2026"), before - 12150);
    Step("order-changed");

    // 10. The vendor's invoice for the order: a new invoice number from the order's
    // invoices page, a line of 80.00 that pays from the order's budget as it is stored;
    // the budget's balance shown from the line's budgets.
    ASSERT_NO_FATAL_FAILURE(Page("Invoices"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6895));  // New
    // The vendor's changed note comes first.
    EXPECT_NE(WaitBox().find("Deliveries before noon"), std::string::npos) << BoxText(Tree());
    Step("invoice-vendor-note");
    Key("Return");
    ASSERT_TRUE(WaitViewable("Invoice number")) << Query("tree");
    Type("INV-2002\n");
    ASSERT_NO_FATAL_FAILURE(FillPrice(6146, "80.00"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 1));  // Update
    // The units' arrival was recorded on the arrivals page: No.
    ASSERT_NE(WaitBox().find("Record the arrival"), std::string::npos) << BoxText(Tree());
    ASSERT_NO_FATAL_FAILURE(ClickOn("QPushButton", 0, "&No"));
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COALESCE(SUM(hundredths), 0) FROM acq_encumbrance WHERE vendor = 'HARBOUR' AND "
                     "invoice = 'INV-2002'") == 8000;
    })) << Text("SELECT group_concat(vendor || '/' || invoice || '/' || budget || '/' || hundredths, ' ') FROM "
                "acq_encumbrance")
        << " " << Text("SELECT group_concat(number || '/' || net || '/' || total, ' ') FROM acq_invoice_line") << "\n"
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM acq_invoice_line WHERE vendor = 'HARBOUR' AND number = 'INV-2002' AND "
                    "doc = 1002 AND seq = 2"),
              1);
    // The open encumbrance is what the line did not spend: the balance stays.
    EXPECT_EQ(Balance("BOOKS-2026"), before - 12150);
    EXPECT_TRUE(TreeShows("Invoices (1)")) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("invoice-line");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6171));  // Budget
    ASSERT_TRUE(WaitViewable("Invoice Line Budgets")) << Query("tree");
    {
        std::optional<Item> line;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& list : Find(Tree(), "AListBox"))
                for (const Item& item : list.items)
                    if (list.visible && item.text.find("BOOKS-2026") != std::string::npos)
                        line = item;
            return line.has_value();
        })) << Query("tree");
        Click(*line);
    }
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6243));  // Balance
    ASSERT_TRUE(WaitViewable("Budget Balance")) << Query("tree");
    EXPECT_TRUE(WaitShows("Spent: 80.00")) << Query("tree");
    EXPECT_TRUE(WaitShows("Encumbered: 41.50")) << Query("tree");
    EXPECT_TRUE(WaitShows("Balance: 24878.50")) << Query("tree");
    Step("invoice-balance");
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return ViewableWindows("Budget Balance").empty(); })) << Focused() << Query("tree");
    ASSERT_TRUE(WaitSettled());
    EXPECT_TRUE(ViewableWindows("Budget Balance").empty()) << Query("tree");
    ASSERT_FALSE(ViewableWindows("Invoice Line Budgets").empty()) << Query("tree");
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return ViewableWindows("Invoice Line Budgets").empty(); })) << Focused()
                                                                                           << Query("tree");

    // 11. The order cancelled: what it still encumbers is released.
    ASSERT_NO_FATAL_FAILURE(Page("Orders of the title"));
    ASSERT_NO_FATAL_FAILURE(Screen(1));
    ASSERT_NO_FATAL_FAILURE(Fill(6284, "CAN"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 1));  // Update
    ASSERT_TRUE(WaitUntil([&] { return Text("SELECT status FROM acq_order WHERE doc = 1002 AND seq = 2") == "CAN"; }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Encumbered(2), 0);
    EXPECT_TRUE(TreeShows("Budgets (0)")) << Query("tree");
    Step("order-cancelled");

    // 12. The serial's expected issue checked in: order S-2026-0001's title on the serials
    // tab, its issues, the autumn issue arrived.
    ASSERT_NO_FATAL_FAILURE(FindOrder("S-2026-0001", "Byrne, Lighthouse Keepers (S-2026-0001"));
    ASSERT_NO_FATAL_FAILURE(MainTab(4));
    ASSERT_NO_FATAL_FAILURE(Page("Issues", "SerialTree"));
    const auto issue = [&](const std::string& text) {
        std::optional<Item> found;
        WaitUntil([&] {
            for (const Node& list : Find(Tree(), "", 6926))
                for (const Item& item : list.items)
                    if (list.visible && item.text.find(text) != std::string::npos)
                        found = item;
            return found.has_value();
        });
        return found;
    };
    {
        const auto autumn = issue("autumn");
        ASSERT_TRUE(autumn.has_value()) << Query("tree");
        Click(*autumn);
    }
    Step("issues");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6956));  // Arrive
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM ser_issue WHERE doc = 1007 AND arrival_date <> 0 AND description LIKE "
                     "'%autumn%'") >= 1;
    })) << BoxText(Tree()) << Query("tree");
    // What the arrival did, in the check-in's activity log; closed by Escape.
    ASSERT_TRUE(WaitViewable("Activity log of the check-in")) << Query("tree");
    EXPECT_TRUE(WaitShows("Arrived: Vol. 12, no. 4 (2026 autumn)")) << Query("tree");
    Step("issue-arrived");
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return ViewableWindows("Activity log of the check-in").empty(); })) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");

    // 13. The summer issue is missing: claimed from the check-in list.
    {
        const auto summer = issue("summer");
        ASSERT_TRUE(summer.has_value()) << Query("tree");
        Click(*summer);
    }
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6578));  // Claims
    ASSERT_TRUE(WaitViewable("Claims of the issue")) << Query("tree");
    // The claims window stands over the middle of the frame, as the other dialogs do.
    {
        std::optional<Node> claims, frame;
        ASSERT_TRUE(WaitSettled());
        for (const Node& n : Tree())
            if (n.depth == 0 && n.visible) {
                if (n.text.rfind("Claims of the issue", 0) == 0)
                    claims = n;
                else if (n.text.rfind("Acquisitions and Serials", 0) == 0)
                    frame = n;
            }
        ASSERT_TRUE(claims && frame) << Query("tree");
        EXPECT_LE(std::abs((claims->x + claims->width / 2) - (frame->x + frame->width / 2)), 60)
            << claims->x << "," << claims->y << " " << claims->width << "x" << claims->height;
        EXPECT_LE(std::abs((claims->y + claims->height / 2) - (frame->y + frame->height / 2)), 60)
            << claims->x << "," << claims->y << " " << claims->width << "x" << claims->height;
    }
    within_ = "Claims of the issue";
    // New, clicked again when the wait indicator took the click: the claim text opens.
    ASSERT_TRUE(ClickUntil([&] { return Usable("Button", 6907); },
                           [&] {
                               for (const Node& n : Find(Tree(), "", 6912))
                                   if (n.visible && n.enabled)
                                       return true;
                               return false;
                           }))
        << Query("tree");
    // The claim text by the keyboard, Tab leading there: the dialog gives its form's first
    // field the keyboard a moment after it opens, which would take it from a field just
    // clicked into.
    const auto claimFocused = [&] {
        const auto node = Usable("", 6912);
        return node && node->focus;
    };
    for (int tabs = 0; tabs < 12 && !claimFocused(); ++tabs)
        Key("Tab");
    ASSERT_TRUE(claimFocused()) << Focused() << Query("tree");
    Type("The summer issue has not arrived");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6573));  // Update
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM ser_claim c JOIN ser_issue i ON i.doc = c.doc AND i.item = c.item WHERE "
                     "c.doc = 1007 AND i.description LIKE '%summer%' AND c.claim_text = 'The summer issue has not "
                     "arrived'") == 1;
    })) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitShows("The summer issue has not arrived")) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    // The claim's letter to the vendor is made with it, kept in the print history and
    // printed.
    EXPECT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM printout WHERE kind = 'claim-letter' AND subject LIKE '%Lighthouse%'") == 1;
    })) << Query("tree");
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::string printed = vorla::test::PrintedText(Pdf());
            return printed.find("Claim") != std::string::npos &&
                   printed.find("The summer issue has not arrived") != std::string::npos;
        },
        std::chrono::seconds(60)))
        << vorla::test::PrintedText(Pdf()) << ClientLog();
    Step("issue-claim");
    within_.clear();
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return ViewableWindows("Claims of the issue").empty(); })) << Query("tree");

    // 14. The title's issue schedule beside its prediction pattern: the first issue of next
    // year's volume, one every three months, four a volume; the schedule's predicted issues
    // listed below it and opened as expected issues of the check-in.
    ASSERT_NO_FATAL_FAILURE(Page("Schedule", "SerialTree"));
    ASSERT_NO_FATAL_FAILURE(Fill(7064, "13"));
    ASSERT_NO_FATAL_FAILURE(Fill(7065, "1"));
    ASSERT_NO_FATAL_FAILURE(ClickInto(7076));
    Type("15012027");
    ASSERT_NO_FATAL_FAILURE(Fill(7070, "3"));
    ASSERT_NO_FATAL_FAILURE(Fill(7071, "M"));
    ASSERT_NO_FATAL_FAILURE(Fill(7072, "4"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 7050));  // Add
    // The title has a prediction pattern: the schedule is added beside it.
    EXPECT_NE(WaitBox().find("prediction pattern"), std::string::npos) << BoxText(Tree());
    ASSERT_NO_FATAL_FAILURE(ClickOn("QPushButton", 0, "&Yes"));
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM ser_schedule WHERE doc = 1007 AND issue_date = 20270115 AND "
                     "interval_count = 3 AND interval_unit = 'M' AND enum_a = '13' AND per_volume = 4") == 1;
    })) << BoxText(Tree()) << Query("tree");
    const auto predicted = [&](const std::string& text) {
        return WaitUntil([&] {
            for (const Node& list : Find(Tree(), "", 7127))
                for (const Item& item : list.items)
                    if (list.visible && item.text.find(text) != std::string::npos)
                        return true;
            return false;
        });
    };
    EXPECT_TRUE(predicted("Vol. 13, no. 1")) << Query("tree");
    EXPECT_TRUE(predicted("Vol. 13, no. 4")) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("schedule");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 7038));  // Open
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM ser_issue WHERE doc = 1007 AND arrival_date = 0 AND description LIKE "
                     "'Vol. 13, no. %'") == 4;
    })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Count("SELECT expected_date FROM ser_issue WHERE doc = 1007 AND description LIKE 'Vol. 13, no. 2%'"),
              20270415);
    ASSERT_TRUE(WaitSettled());
    EXPECT_EQ(BoxText(Tree()), "");
    ASSERT_NO_FATAL_FAILURE(Page("Issues", "SerialTree"));
    EXPECT_TRUE(issue("Vol. 13, no. 1").has_value()) << Query("tree");
    Step("schedule-opened");

    // 15. A routing list for the subscription copy: the copy chosen on the subscriptions
    // page, its routing lists, a new one for a second borrower.
    ASSERT_NO_FATAL_FAILURE(Page("Subscriptions", "SerialTree"));
    {
        std::optional<Item> copy;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& list : Find(Tree(), "", 6696))
                if (list.visible && !list.items.empty())
                    copy = list.items[0];
            return copy.has_value();
        })) << Query("tree");
        Click(*copy);
        ASSERT_TRUE(WaitSettled());
    }
    ASSERT_NO_FATAL_FAILURE(Page("Routing lists", "SerialTree"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 7043));  // Add
    ASSERT_NO_FATAL_FAILURE(Fill(7009, "P0002"));
    ASSERT_NO_FATAL_FAILURE(Fill(7014, "Reading room"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 1));  // Update
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM ser_rout WHERE doc = 1007 AND seq = 1 AND id = 'P0002' AND note = "
                     "'Reading room'") == 1;
    })) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitUntil([&] {
        for (const Node& list : Find(Tree(), "", 7042))
            for (const Item& item : list.items)
                if (list.visible && item.text.find("Reading room") != std::string::npos)
                    return true;
        return false;
    })) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("routing-list");

    // 16. The copy's two issues bound into one volume: chosen in the bind list, the bound
    // volume's item given a barcode and stored.
    ASSERT_NO_FATAL_FAILURE(Page("Items", "SerialTree"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6877));  // Bind
    ASSERT_TRUE(WaitViewable("Bind issues")) << Query("tree");
    within_ = "Bind issues";
    {
        // The copy's two issues, S1007-1 and the one below it.
        std::optional<Item> first;
        ASSERT_TRUE(WaitUntil([&] {
            const auto list = Usable("", 6993);
            if (list)
                for (const Item& item : list->items)
                    if (item.text.find("S1007-1") != std::string::npos)
                        first = item;
            return first.has_value();
        })) << Query("tree");
        Click(*first);
        Key("shift+Down");
    }
    ASSERT_NO_FATAL_FAILURE(ClickOn("", 6995));  // add to the chosen
    ASSERT_TRUE(WaitUntil([&] {
        const auto chosen = Usable("", 6994);
        return chosen && chosen->items.size() == 2;
    })) << Query("tree");
    Step("bind-list");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 1));  // Bind
    within_.clear();
    ASSERT_TRUE(WaitShows("Bound volume of 2 issues")) << BoxText(Tree()) << Query("tree");
    Step("bind-volume");
    within_ = "Bound volume";
    {
        // The barcode by the keyboard, as the claim text.
        const auto barcodeFocused = [&] {
            const auto node = Usable("", 6970);
            return node && node->focus;
        };
        ASSERT_TRUE(Usable("", 6970).has_value()) << Query("tree");
        for (int tabs = 0; tabs < 12 && !barcodeFocused(); ++tabs)
            Key("Tab");
        ASSERT_TRUE(barcodeFocused()) << Focused() << Query("tree");
        Type("S1007-V13");
        // Once the dialog has settled, a click into a field gives it the keyboard.
        ASSERT_NO_FATAL_FAILURE(ClickInto(6974));  // Description
        Key("End");
        Type(" 13");
    }
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6987));  // Update
    within_.clear();
    // The volume replaces its issues; both dialogs close and the list shows it.
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM item_form WHERE doc = 1007 AND barcode IN ('S1007-1', 'S1007-2')") == 0 &&
               Count("SELECT COUNT(*) FROM item_form WHERE doc = 1007 AND barcode = 'S1007-V13'") == 1;
    })) << Text("SELECT group_concat(seq || '/' || barcode, ' ') FROM item_form WHERE doc = 1007") << "\n"
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return ViewableWindows("Bind issues").empty() && ViewableWindows("Bound volume").empty(); }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitShows("S1007-V13")) << Query("tree");
    EXPECT_TRUE(WaitShows("Bound volume of 2 issues 13")) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("bound");

    // 17. A second subscription copy, for the west branch from the same vendor and order;
    // the title's prediction pattern is the new copy's too.
    ASSERT_NO_FATAL_FAILURE(Page("Subscriptions", "SerialTree"));
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 6898));  // Add
    ASSERT_NO_FATAL_FAILURE(Fill(6198, "WEST"));
    ASSERT_NO_FATAL_FAILURE(Fill(6476, "NORDIC"));
    ASSERT_NO_FATAL_FAILURE(Fill(6483, "S-2026-0001"));
    Step("copy-new");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 1));  // Add
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM ser_copy WHERE doc = 1007 AND sublibrary = 'WEST' AND vendor = 'NORDIC' "
                     "AND order_number = 'S-2026-0001'") == 1;
    })) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(TreeShows("Subscriptions (2)", "SerialTree")) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("copy-added");
    // The title's pattern the copies share: quarterly, volumes of numbers; on the new
    // copy's own patterns page, the title's level for all copies.
    ASSERT_NO_FATAL_FAILURE(Page("Patterns", "SerialTree"));
    EXPECT_TRUE(WaitUntil([&] {
        for (const Node& list : Find(Tree(), "", 7131))
            for (const Item& item : list.items)
                if (list.visible && item.text.rfind("853\t1\tq\t", 0) == 0)
                    return true;
        return false;
    })) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("copy-pattern");
    // The new copy's own patterns page (the second "Patterns" of the tree, under the copy).
    {
        std::optional<Item> own;
        for (const Node& tree : Find(Tree(), "SerialTree"))
            for (const Item& item : tree.items)
                if (tree.visible && item.text.rfind("Patterns", 0) == 0)
                    own = item;
        ASSERT_TRUE(own.has_value()) << Query("tree");
        Click(*own);
        ASSERT_TRUE(WaitSettled());
    }
    {
        // Its levels: the title's level, shared by all copies.
        std::optional<Node> strip;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& n : Find(Tree(), "", 7132))
                if (n.visible && n.items.size() > 1)
                    strip = n;
            return strip.has_value();
        })) << Query("tree");
        Click(strip->items[1]);
    }
    EXPECT_TRUE(WaitUntil([&] {
        for (const Node& list : Find(Tree(), "", 6574))
            for (const Item& item : list.items)
                if (list.visible && item.text.rfind("863\t1\tall\t", 0) == 0)
                    return true;
        return false;
    })) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("copy-own-pattern");

    // 18. A multi-order: two entries of the bulk order list ordered at once from HARBOUR,
    // two units each on BOOKS-2026; each new order encumbers its share.
    ASSERT_NO_FATAL_FAILURE(MainTab(3));
    ASSERT_NO_FATAL_FAILURE(Page("Bulk orders", "IndexTree"));
    {
        std::optional<Node> list;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& n : Find(Tree(), "", 7329))
                if (n.visible && n.items.size() >= 2)
                    list = n;
            return list.has_value();
        })) << Query("tree");
        Click(list->items[0]);
        Key("shift+Down");
    }
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 7327));  // Order
    ASSERT_TRUE(WaitViewable("Orders of the selected entries")) << Query("tree");
    within_ = "Orders of the selected entries";
    ASSERT_NO_FATAL_FAILURE(Fill(6418, "HARBOUR"));
    ASSERT_NO_FATAL_FAILURE(Fill(6424, "2"));
    ASSERT_NO_FATAL_FAILURE(Fill(6431, "BOOKS-2026"));
    Step("multi-order");
    ASSERT_NO_FATAL_FAILURE(ClickOn("Button", 1));  // OK
    within_.clear();
    EXPECT_NE(WaitBox().find("100.00"), std::string::npos) << BoxText(Tree());
    ASSERT_NO_FATAL_FAILURE(ClickOn("QPushButton", 0, "&Yes"));  // encumber the total
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COALESCE(SUM(hundredths), 0) FROM acq_encumbrance WHERE vendor = '' AND "
                     "budget = 'BOOKS-2026' AND doc IN (SELECT doc FROM acq_order WHERE vendor = 'HARBOUR' AND "
                     "doc <> 1002)") == 10000;
    })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM (SELECT DISTINCT doc, seq FROM acq_encumbrance WHERE vendor = '' AND "
                    "doc <> 1002)"),
              2);
    ASSERT_TRUE(WaitSettled());
    EXPECT_EQ(BoxText(Tree()), "");
    Step("multi-ordered");

    // At the end of the day the budget's balance is its funds less what is encumbered and
    // spent: the cancelled order encumbers nothing, its invoice line spent 80.00, the two
    // new orders encumber 100.00.
    EXPECT_EQ(Balance("BOOKS-2026"), before - 8000 - 10000);
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}

}  // namespace
