// The printouts the demo server makes, printed by the laid-out programs as a person asks
// for them with real input: a payment's receipt at the loan desk and item labels from
// the cataloguing client's menu, in both reading directions. The printing program of the
// tree writes PDF files here instead of printing; their text is what was printed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "realinput/PrintedPdf.h"
#include "realinput/WalkSession.h"

namespace {

namespace fs = std::filesystem;
using vorla::test::WalkSession;

class PrintoutsSession : public WalkSession {
  protected:
    using WalkSession::WalkSession;

    void SetUp() override {
        WalkSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vorla::test::PrintIntoFolder(root_, dir_.path() / "profile", Pdf());
    }
    fs::path Pdf() const { return dir_.path() / "printed"; }
    // The text of every PDF printed so far.
    std::string Printed() const { return vorla::test::PrintedText(Pdf()); }
    std::string Direction() const { return RightToLeft() ? "rtl" : "ltr"; }
    // The window on show with this control id (any type).
    const Node* Control(const std::vector<Node>& tree, int id) const {
        for (const Node& n : tree)
            if (n.id == id && n.visible && n.width > 0)
                return &n;
        return nullptr;
    }
};

class DeskReceiptRealInputTest : public PrintoutsSession {
  protected:
    DeskReceiptRealInputTest() : PrintoutsSession("pelvo", "Circulation") {}
};

// P0002 owes 12.50: Pay on the loan desk's patron panel, OK in the payment dialog, and
// the receipt the server made prints.
TEST_P(DeskReceiptRealInputTest, APaymentAtTheLoanDeskPrintsItsReceipt) {
    StartClient();
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    Type("P0002\n");
    ASSERT_TRUE(WaitShows("ID P0002,")) << Query("tree");
    constexpr int kPayCash = 7051;
    ASSERT_TRUE(ClickUntil(
        [&]() -> std::optional<Node> {
            const auto tree = Tree();
            const Node* pay = Control(tree, kPayCash);
            if (pay != nullptr)
                Click(*pay);
            return std::nullopt;
        },
        [&] { return !Find(Tree(), "PayCash").empty(); }))
        << Query("tree");
    Shot("desk-pay-" + Direction());
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM printout WHERE kind = 'cash-receipt'") == 1;
    })) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return Printed().find("Payment receipt") != std::string::npos; },
                          std::chrono::seconds(60)))
        << ClientLog();
    const std::string printed = Printed();
    for (const char* text : {"P0002", "Paid by the patron: 12.50", "Nothing is owed."})
        EXPECT_NE(printed.find(text), std::string::npos) << text << " in " << printed;
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM patron WHERE id = 'P0002' AND balance = 0"), 1);
    Shot("desk-paid-" + Direction());
}

INSTANTIATE_TEST_SUITE_P(Directions, DeskReceiptRealInputTest, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });

class ItemLabelsRealInputTest : public PrintoutsSession {
  protected:
    ItemLabelsRealInputTest() : PrintoutsSession("catalog", "Cataloguing") {}
};

// Item labels from the menu: two barcodes typed into the label dialog, each added with
// Enter, then OK; the labels print in the order typed.
TEST_P(ItemLabelsRealInputTest, LabelsOfTheBarcodesTypedPrintInTheirOrder) {
    StartClient();
    // The menu entry, found on the menu bar through the probe.
    bool opened = false;
    const auto bar = Menus().bar;
    for (const auto& entry : bar) {
        if (!entry.enabled)
            continue;
        ClickAt(entry.x + entry.width / 2, entry.y + entry.height / 2);
        if (!WaitUntil([&] { return !Menus().popup.empty(); }))
            continue;
        for (const auto& item : Menus().popup)
            if (item.enabled && item.text.find("labels") != std::string::npos) {
                ClickAt(item.x + item.width / 2, item.y + item.height / 2);
                opened = true;
                break;
            }
        if (opened)
            break;
        Key("Escape");
        WaitUntil([&] { return Menus().popup.empty(); });
    }
    ASSERT_TRUE(opened) << Query("menus");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "ItemLabelDlg").empty(); })) << Query("tree");
    constexpr int kBarcode = 6402, kAdd = 6461;
    for (const char* barcode : {"B1004", "B1001"}) {
        const auto tree = Tree();
        const Node* edit = Control(tree, kBarcode);
        ASSERT_NE(edit, nullptr) << Query("tree");
        Click(*edit);
        Type(barcode);
        ASSERT_TRUE(WaitUntil([&] {
            const auto typed = Tree();
            const Node* field = Control(typed, kBarcode);
            return field != nullptr && field->text == barcode;
        })) << Query("tree");
        const auto now = Tree();
        const Node* add = Control(now, kAdd);
        ASSERT_NE(add, nullptr);
        Click(*add);
        ASSERT_TRUE(WaitUntil([&] {
            const auto added = Tree();
            const Node* typed = Control(added, kBarcode);
            return typed != nullptr && typed->text.empty();
        })) << Query("tree");
    }
    Shot("labels-" + Direction());
    const auto tree = Tree();
    const Node* ok = Control(tree, 1);
    ASSERT_NE(ok, nullptr) << Query("tree");
    Click(*ok);
    ASSERT_TRUE(
        WaitUntil([&] { return Printed().find("B1001") != std::string::npos; }, std::chrono::seconds(60)))
        << ClientLog() << BoxText(Tree());
    const std::string printed = Printed();
    EXPECT_NE(printed.find("Night Trains"), std::string::npos) << printed;
    EXPECT_LT(printed.find("B1004"), printed.find("B1001")) << printed;
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("labels-printed-" + Direction());
}

INSTANTIATE_TEST_SUITE_P(Directions, ItemLabelsRealInputTest, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
