// A day at the circulation desk with real keys and clicks, in both reading directions:
// loans by scanner, a hold made for another patron, returns on time, late and of held
// items, a fine paid in part and the rest waived, the receipt found among the printed
// files, the hold shelf's letter, an in-house use, the program closed and started again,
// renewals by barcode, from the patron's loan list and of all loans, a lost item, an
// address change, a booking and its loan, a block put on and lifted, a photocopy request, the offline
// loans uploaded, a new patron and a document put on a course's reserve, a barred patron's
// blocks with their reasons, a blocked patron overridden once, the patron's pages in words,
// a login made again. Each task is checked on the screen (the probe's texts)
// and in the demo database.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "realinput/PrintedPdf.h"
#include "realinput/WalkSession.h"

namespace {

namespace fs = std::filesystem;
using vorla::test::WalkSession;

class CirculationDayRealInputTest : public WalkSession {
  protected:
    CirculationDayRealInputTest() : WalkSession("pelvo", "Circulation") {}

    void SetUp() override {
        WalkSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vorla::test::PrintIntoFolder(root_, dir_.path() / "profile", Pdf());
    }
    fs::path Pdf() const { return dir_.path() / "printed"; }
    std::string Printed() const { return vorla::test::PrintedText(Pdf()); }
    std::string Direction() const { return RightToLeft() ? "rtl" : "ltr"; }

    static const Node* Control(const std::vector<Node>& tree, int id) {
        for (const Node& n : tree)
            if (n.id == id && n.visible && n.width > 0)
                return &n;
        return nullptr;
    }
    // Clicks the control until `done`.
    bool ClickControl(int id, const std::function<bool()>& done) {
        return ClickUntil(
            [&]() -> std::optional<Node> {
                const auto tree = Tree();
                if (const Node* n = Control(tree, id); n != nullptr && n->enabled)
                    Click(*n);
                return std::nullopt;
            },
            done);
    }
    bool Opened(const std::string& type) {
        return WaitUntil([&] { return !Find(Tree(), type).empty(); });
    }
    bool Closed(const std::string& type) {
        return WaitUntil([&] { return Find(Tree(), type).empty(); });
    }
    void ClickMainTab(int tab) {
        const auto strips = Find(Tree(), "PelvoMainTabCtrl");
        ASSERT_EQ(strips.size(), 1u);
        ASSERT_GT(strips[0].items.size(), static_cast<std::size_t>(tab));
        const Item item = strips[0].items[static_cast<std::size_t>(tab)];
        ASSERT_TRUE(ClickUntil(
            [&]() -> std::optional<Node> {
                Click(item);
                return std::nullopt;
            },
            [&] {
                const auto now = Find(Tree(), "PelvoMainTabCtrl");
                return !now.empty() && now[0].items.size() > static_cast<std::size_t>(tab) &&
                       now[0].items[static_cast<std::size_t>(tab)].selected;
            }))
            << Query("tree");
    }
    long Due(const std::string& barcode) const {
        return Count("SELECT l.due_date FROM loan l JOIN item i ON i.doc = l.doc AND i.seq = l.seq WHERE i.barcode = '" +
                     barcode + "'");
    }
    // A date as the library shows it (20-01-2027), not with blanks.
    static bool IsStyledDate(const std::string& text) {
        if (text.size() != 10)
            return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if ((i == 2 || i == 5) ? text[i] != '-' : !std::isdigit(static_cast<unsigned char>(text[i])))
                return false;
        return text != "00-00-0000";
    }
    // A page of the tree on show, by its text, clicked.
    void ClickTreePage(const std::string& text) {
        const auto tree = Tree();
        const Item* page = nullptr;
        for (const Node& n : tree)
            for (const Item& item : n.items)
                if (n.visible && n.cls == "tree" && item.width > 0 && item.text == text)
                    page = &item;
        ASSERT_NE(page, nullptr) << text << "\n" << Query("tree");
        Click(*page);
    }
    // A page of the tree on show whose text starts so (a count may follow), clicked.
    void ClickTreePageStarting(const std::string& start) {
        ASSERT_TRUE(WaitUntil([&] {
            const auto tree = Tree();
            for (const Node& n : tree)
                for (const Item& item : n.items)
                    if (n.visible && n.cls == "tree" && item.width > 0 && item.text.rfind(start, 0) == 0) {
                        Click(item);
                        return true;
                    }
            return false;
        })) << start << "\n" << Query("tree");
    }
    // Clicks the enabled control of a window until `done`.
    bool ClickIn(const std::string& window, int id, const std::function<bool()>& done) {
        return ClickUntil(
            [&]() -> std::optional<Node> {
                const auto tree = Tree();
                if (const Node* n = ControlOf(tree, window, id); n != nullptr && n->enabled)
                    return *n;
                return std::nullopt;
            },
            done);
    }
    // A command of a submenu: the menu opened by its key, the submenu clicked open, the
    // command clicked.
    void ChooseSubmenu(const std::string& menuKey, const std::string& submenu, const std::string& caption) {
        const auto item = [&](const std::string& text) {
            std::optional<Item> found;
            WaitUntil([&] {
                for (const Node& menu : Find(Tree(), "QMenu"))
                    for (const Item& i : menu.items)
                        if (i.text == text && i.width > 0)
                            found = i;
                return found.has_value();
            });
            return found;
        };
        Key(menuKey);
        const auto sub = item(submenu);
        ASSERT_TRUE(sub.has_value()) << submenu << "\n" << Query("tree");
        Click(*sub);
        const auto command = item(caption);
        ASSERT_TRUE(command.has_value()) << caption << "\n" << Query("tree");
        Click(*command);
        ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "QMenu").empty(); })) << caption;
    }
    long Cents(const std::string& patron) const {
        return Count("SELECT CAST(ROUND(balance * 100) AS INTEGER) FROM patron WHERE id = '" + patron + "'");
    }
    long LoansOf(const std::string& patron, const std::string& barcode) const {
        return Count("SELECT COUNT(*) FROM loan l JOIN item i ON i.doc = l.doc AND i.seq = l.seq WHERE i.barcode = '" +
                     barcode + "' AND l.patron = '" + patron + "'");
    }
    // What the frame's status line says, its panes one after the other.
    std::string StatusLine() {
        std::string said;
        for (const Node& n : Tree())
            if (n.visible && n.type.find("StatusBar") != std::string::npos)
                for (const Item& pane : n.items)
                    said += pane.text + " | ";
        return said;
    }
    // A box on show whose text has `part`, answered by the button whose text has `button`.
    void AnswerBox(const std::string& part, const std::string& button) {
        ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).find(part) != std::string::npos; }))
            << part << "\n" << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(ClickUntil(
            [&]() -> std::optional<Node> {
                for (const Node& n : Tree())
                    if (n.type == "QPushButton" && n.visible && n.text.find(button) != std::string::npos)
                        return n;
                return std::nullopt;
            },
            [&] { return BoxText(Tree()).find(part) == std::string::npos; }))
            << Query("tree");
    }

    // The bar's two fields by the keyboard alone: Shift+Tab from the item field back to the
    // patron's, Tab forward again, and a book lent by its barcode and Enter.
    void AKeyboardOnlyLoan() {
        ASSERT_TRUE(FocusIn("ItemBar")) << Focused();
        Key("shift+Tab");
        ASSERT_TRUE(FocusIn("UserBar")) << Focused();
        Key("Tab");
        ASSERT_TRUE(FocusIn("ItemBar")) << Focused();
        Type("B1009\n");
        ASSERT_TRUE(WaitShows("Session (3)")) << Query("tree");
        EXPECT_EQ(LoansOf("P0004", "B1009"), 1);
        EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    }

    // The workstation's loan history on the loan desk: each loan of the day with its
    // patron's id and name and the barcode; back to the session page.
    void TheWorkstationsLoanHistory() {
        ASSERT_NO_FATAL_FAILURE(ClickTreePage("History"));
        const auto lines = [&] {
            std::vector<std::string> texts;
            const auto tree = Tree();
            if (const Node* list = Control(tree, 7239))
                for (const Item& i : list->items)
                    texts.push_back(i.text);
            return texts;
        };
        ASSERT_TRUE(WaitUntil([&] { return lines().size() >= 3; })) << Query("tree");
        for (const std::string& line : lines()) {
            EXPECT_NE(line.find("P0004"), std::string::npos) << line;
            EXPECT_NE(line.find("Dan Holder"), std::string::npos) << "the patron's name: " << line;
        }
        EXPECT_TRUE(WaitSettled());
        Shot("day-loan-history-" + Direction());
        ASSERT_NO_FATAL_FAILURE(ClickTreePage("Session"));
        ASSERT_TRUE(WaitShows("Session (3)")) << Query("tree");
    }

    // Returns that find no loan: the book lent by the keyboard handed back, then again (it
    // is no longer on loan), a book on the shelf and a barcode the library does not have;
    // each answers with what it found and none is recorded as a return.
    void ReturnsThatFindNoLoan() {
        ASSERT_TRUE(FocusIn("ItemBar")) << Focused();
        Type("B1009\n");
        ASSERT_TRUE(WaitUntil([&] { return LoansOf("P0004", "B1009") == 0; })) << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(WaitSettled());
        EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
        const long returned = Count("SELECT COUNT(*) FROM loan_history");
        const std::string dir = Direction();
        for (const std::string barcode : {"B1009", "B1010"}) {
            ASSERT_TRUE(FocusIn("ItemBar")) << Focused();
            Type(barcode + "\n");
            ASSERT_NE(WaitBox().find("The item was not on loan"), std::string::npos) << barcode << Query("tree");
            Shot("day-return-not-on-loan-" + barcode + "-" + dir);
            Key("Return");
            ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << Query("tree");
        }
        ASSERT_TRUE(FocusIn("ItemBar")) << Focused();
        Type("X9999\n");
        const std::string unknown = WaitBox();
        EXPECT_FALSE(unknown.empty()) << Query("tree");
        Shot("day-return-unknown-" + dir);
        Key("Return");
        ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << Query("tree");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM loan_history"), returned);
        // (After that box the keyboard is back on the frame, not in the field: a click
        // into it.)
        {
            const auto tree = Tree();
            const Node* bar = BarEdit(tree, "ItemBar");
            ASSERT_NE(bar, nullptr) << Query("tree");
            Click(*bar);
        }
        ASSERT_TRUE(FocusIn("ItemBar")) << Focused();
    }

    // Once a printout is printed the status line says so under the name the print history
    // lists it by ("Printout <name> printed as a PDF file into the folder <folder>"), and
    // that folder holds its PDF.
    void TheStatusLineNamesWhatWasPrinted() {
        const std::string said = "printed as a PDF file into the folder " + Pdf().string();
        ASSERT_TRUE(WaitUntil([&] { return StatusLine().find(said) != std::string::npos; }, std::chrono::seconds(60)))
            << StatusLine() << ClientLog();
        const std::string line = StatusLine();
        const auto name = line.find("Printout ");
        ASSERT_NE(name, std::string::npos) << line;
        const std::string printout = line.substr(name + 9, line.find(' ', name + 9) - name - 9);
        EXPECT_TRUE(fs::exists(Pdf() / (fs::path(printout).stem().string() + ".pdf"))) << line;
        EXPECT_EQ(printout.find("receipt"), std::string::npos) << "a name the server gave, not the history's: " << line;
    }

    // A patron found by surname: the patron bar's list, the name order, the surname typed
    // as the start point with Enter; the list starts at Dan Holder and OK serves him.
    void APatronFoundBySurname() {
        const std::string dir = Direction();
        {
            const auto tree = Tree();
            const Node* button = BarEdit(tree, "UserBar", "ToolBarExpandButton");
            ASSERT_NE(button, nullptr) << Query("tree");
            Click(*button);
        }
        ASSERT_TRUE(Opened("UserListDlg")) << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(ClickIn("UserListDlg", 6465, [&] {
            const auto tree = Tree();
            const Node* name = ControlOf(tree, "UserListDlg", 6465);
            return name != nullptr && name->focus;
        })) << Query("tree");
        ASSERT_NO_FATAL_FAILURE(ClickInto("UserListDlg", 6401));
        Key("End");
        Key("shift+Home");
        Type("Holder\n");
        const auto first = [&] {
            const auto tree = Tree();
            const Node* list = ControlOf(tree, "UserListDlg", 6402);
            return list != nullptr && !list->items.empty() ? list->items.front().text : std::string();
        };
        ASSERT_TRUE(WaitUntil([&] { return first().find("Dan Holder") != std::string::npos; })) << Query("tree");
        EXPECT_TRUE(WaitSettled());
        Shot("day-patron-by-surname-" + dir);
        {
            const auto tree = Tree();
            Click(ControlOf(tree, "UserListDlg", 6402)->items.front());
        }
        ASSERT_TRUE(ClickIn("UserListDlg", 1, [&] { return Find(Tree(), "UserListDlg").empty(); })) << Query("tree");
        ASSERT_TRUE(WaitShows("Activity Dan Holder")) << BoxText(Tree()) << Query("tree");
        EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    }

    // Ada Reader's reading room: a barcode typed into its jump field and entered with Enter
    // selects that item's line (Enter jumps, as Go does) and empties the field for the next.
    void TheReadingRoomJumpsOnEnter() {
        const std::string dir = Direction();
        ASSERT_NO_FATAL_FAILURE(TypeIntoBar("UserBar", "ToolBarExpandEdit", "P0001\n"));
        EXPECT_TRUE(WaitSettled());
        ASSERT_NO_FATAL_FAILURE(ClickTreePageStarting("Reading room"));
        const auto selected = [&](const std::string& barcode) {
            const auto tree = Tree();
            const Node* list = ControlOf(tree, "UserReadRoom", 7290);
            if (list == nullptr || list->items.size() != 2)
                return false;
            for (const Item& i : list->items)
                if (i.text.find(barcode) != std::string::npos)
                    return i.selected;
            return false;
        };
        ASSERT_TRUE(WaitUntil([&] { return selected("B1002"); })) << Query("tree");
        ASSERT_NO_FATAL_FAILURE(ClickInto("UserReadRoom", 7297));
        Type("B1004\n");
        ASSERT_TRUE(WaitUntil([&] {
            const auto tree = Tree();
            const Node* jump = ControlOf(tree, "UserReadRoom", 7297);
            return selected("B1004") && !selected("B1002") && jump != nullptr && jump->text.empty();
        })) << BoxText(Tree()) << Query("tree");
        EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
        Shot("day-reading-room-" + dir);
    }

    // Dan Holder's loans and local records say what they hold in words, as the rest of the
    // screen does: the loans' order by its name, not its code; each sub-library's record with
    // its status named and its expiry in the library's style, as the record below shows it.
    void ThePatronsPagesInWords() {
        const std::string dir = Direction();
        ASSERT_NO_FATAL_FAILURE(ClickTreePageStarting("Loans"));
        ASSERT_TRUE(WaitUntil([&] {
            const auto tree = Tree();
            const Node* order = Control(tree, 6864);
            return order != nullptr && !order->text.empty();
        })) << Query("tree");
        {
            const auto tree = Tree();
            EXPECT_EQ(Control(tree, 6864)->text, "By due date") << Query("tree");
        }
        EXPECT_TRUE(WaitSettled());
        Shot("day-patron-loans-" + dir);
        ASSERT_NO_FATAL_FAILURE(ClickTreePageStarting("Local information"));
        const auto main = [&]() -> std::string {
            const auto tree = Tree();
            if (const Node* list = Control(tree, 6526))
                for (const Item& line : list->items)
                    if (line.text.find("MAIN") != std::string::npos)
                        return line.text;
            return {};
        };
        ASSERT_TRUE(WaitUntil([&] { return !main().empty(); })) << Query("tree");
        const std::string line = main();
        EXPECT_NE(line.find("31-12-2027"), std::string::npos) << line;
        EXPECT_EQ(line.find("20271231"), std::string::npos) << line;
        EXPECT_NE(line.find("Student"), std::string::npos) << line;
        EXPECT_EQ(Text("SELECT expiry || ' ' || status FROM patron_local WHERE patron = 'P0004' AND sublibrary = 'MAIN'"),
                  "20271231 02");
        EXPECT_TRUE(WaitSettled());
        Shot("day-patron-local-" + dir);
        // The log's type filter names its every-code line in words beside its code.
        ASSERT_NO_FATAL_FAILURE(ClickTreePageStarting("Circulation log"));
        const auto types = [&]() -> std::vector<std::string> {
            std::vector<std::string> texts;
            const auto tree = Tree();
            if (const Node* list = Control(tree, 6314))
                for (const Item& item : list->items) texts.push_back(item.text);
            return texts;
        };
        ASSERT_TRUE(WaitUntil([&] { return types().size() > 2; })) << Query("tree");
        const std::vector<std::string> lines = types();
        EXPECT_EQ(lines[1], "Every code (ZZ)") << Query("tree");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "ZZ"), 0) << Query("tree");
        EXPECT_TRUE(WaitSettled());
        Shot("day-patron-log-types-" + dir);
    }

    // The Global information form opens in a short pane: the bar below it dragged down until
    // the whole form shows; another page and back, the form keeps the height it was given.
    void TheFormKeepsTheHeightDraggedTo() {
        const auto form = [&]() -> std::optional<Node> {
            for (const Node& n : Tree())
                if (n.visible && n.cls == "formview" && n.type.find("UserGlobalInfo") != std::string::npos)
                    return n;
            return std::nullopt;
        };
        const std::optional<Node> before = form();
        ASSERT_TRUE(before.has_value()) << Query("tree");
        const int x = before->x + before->width / 2;
        const int bar = before->y + before->height + 3;
        const int down = std::min(bar + 360, frameBottom() - 40);
        Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(bar), "mousedown", "1"});
        Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(bar + 20)});
        Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(down)});
        Run({"xdotool", "mouseup", "1"});
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = form();
            return now.has_value() && now->height >= before->height + 300;
        })) << "the bar below the form was not dragged\n" << Query("tree");
        const int dragged = form()->height;
        EXPECT_TRUE(WaitSettled());
        Shot("day-global-info-dragged-" + Direction());
        ASSERT_NO_FATAL_FAILURE(ClickTreePageStarting("Loans"));
        ASSERT_TRUE(WaitUntil([&] { return !form().has_value(); })) << Query("tree");
        ASSERT_NO_FATAL_FAILURE(ClickTreePage("Global information"));
        ASSERT_TRUE(WaitUntil([&] { return form().has_value(); })) << Query("tree");
        EXPECT_TRUE(WaitSettled());
        EXPECT_EQ(form()->height, dragged) << "the page opened again at " << form()->height << ", not at the height given";
    }
    int frameBottom() {
        for (const Node& n : Tree())
            if (n.depth == 0 && n.visible && n.text.rfind("Circulation", 0) == 0)
                return n.y + n.height;
        return 860;
    }

    // Ada Reader owes a replacement card's fee and no fine: the loan desk's patron panel
    // and her cash page on the patron tab show the same fines; Cancel patron ends her turn.
    void TheDeskAndTheCashPageShowTheSameFines() {
        const auto shown = [&](int id) {
            const auto tree = Tree();
            const Node* n = Control(tree, id);
            return n != nullptr ? n->text : std::string();
        };
        ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
        Type("P0001\n");
        ASSERT_TRUE(WaitShows("ID P0001,")) << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(WaitUntil([&] { return shown(6681) == "-2.00"; })) << Query("tree");
        const std::string desk = shown(6705);
        ClickMainTab(2);
        ASSERT_NO_FATAL_FAILURE(ClickTreePageStarting("Cash ("));
        ASSERT_TRUE(WaitUntil([&] { return !shown(7231).empty(); })) << Query("tree");
        EXPECT_TRUE(WaitSettled());
        EXPECT_EQ(desk, shown(7231)) << "the desk's fines against the cash page's";
        EXPECT_EQ(desk, "0.00") << "a card fee is no fine";
        EXPECT_EQ(Count("SELECT COUNT(*) FROM cash_transaction WHERE patron = 'P0001' AND status = 'O' AND type = 3"), 1);
        Shot("day-cash-fines-" + Direction());
        ClickMainTab(0);
        ASSERT_TRUE(ClickControl(6989, [&] { return !Shows(Tree(), "ID P0001,"); })) << Query("tree");
        ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    }

    // A patron whose blocks staff may override: Ben Blocked's unpaid fines on the Blocks
    // tab, Override once, and the book he borrows is lent without the desk asking again
    // (the loan takes the override along, and the check after it shows no blocks); Cancel
    // ends his turn.
    void ABlockedPatronOverriddenOnce() {
        const std::string dir = Direction();
        // The block list's lines on show (none while the session's screen is up).
        const auto blocks = [&] {
            const auto tree = Tree();
            const Node* list = Control(tree, 6490);
            return list != nullptr ? list->items.size() : std::size_t{0};
        };
        ASSERT_TRUE(FocusIn("UserBar")) << Focused();
        Type("P0002\n");
        ASSERT_TRUE(WaitUntil([&] {
            const auto tree = Tree();
            const Node* override = Control(tree, 7041);
            return blocks() > 0 && override != nullptr && override->enabled;
        })) << BoxText(Tree()) << Query("tree");
        EXPECT_TRUE(Shows(Tree(), "Unpaid fines")) << Query("tree");
        EXPECT_TRUE(WaitSettled());
        Shot("day-blocked-" + dir);
        ASSERT_TRUE(ClickControl(7041, [&] { return blocks() == 0; })) << Query("tree");
        ASSERT_TRUE(FocusIn("ItemBar")) << Focused();
        Type("B1005\n");
        ASSERT_TRUE(WaitUntil([&] { return LoansOf("P0002", "B1005") == 1 || blocks() > 0; }))
            << BoxText(Tree()) << Query("tree");
        EXPECT_EQ(LoansOf("P0002", "B1005"), 1) << "the desk asked about the blocks again\n" << Query("tree");
        ASSERT_TRUE(WaitShows("Session (1)")) << Query("tree");
        EXPECT_TRUE(WaitSettled());
        EXPECT_EQ(blocks(), 0u) << "the blocks shown again after the loan\n" << Query("tree");
        EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron = 'P0002'"), 1);
        Shot("day-blocked-lent-" + dir);
        ASSERT_TRUE(ClickControl(6989, [&] { return !Shows(Tree(), "ID P0002,"); })) << Query("tree");
        ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    }

    // A hold on a book just lent, made for Ada Reader and cancelled from her hold requests
    // with a note for her letter: the tree's count follows.
    void AHoldOnALentBookCancelled() {
        const std::string dir = Direction();
        ASSERT_NO_FATAL_FAILURE(TypeIntoBar("UserBar", "ToolBarExpandEdit", "P0001\n"));
        ASSERT_TRUE(WaitShows("Hold requests (1)")) << Query("tree");
        EXPECT_TRUE(WaitSettled());
        ASSERT_NO_FATAL_FAILURE(ChooseSubmenu("alt+u", "Hold requests", "Create hold request..."));
        ASSERT_TRUE(Opened("UserItemDialog")) << Query("tree");
        ASSERT_NO_FATAL_FAILURE(ClickInto("UserItemDialog", 6623));
        Key("End");
        Key("shift+Home");
        Type("P0001");
        ASSERT_NO_FATAL_FAILURE(ClickInto("UserItemDialog", 6581));
        Type("B1002");
        ASSERT_TRUE(ClickIn("UserItemDialog", 1, [&] { return Find(Tree(), "UserItemDialog").empty(); }))
            << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(Opened("ItemCreateHold")) << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(ClickIn("ItemCreateHold", 6970,
            [&] { return Count("SELECT COUNT(*) FROM hold WHERE patron = 'P0001' AND doc = 1002") == 1; }))
            << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(Opened("UserItemDialog")) << Query("tree");
        Key("Escape");
        ASSERT_TRUE(Closed("UserItemDialog")) << Query("tree");

        ASSERT_TRUE(WaitShows("Hold requests (2)")) << Query("tree");
        ASSERT_NO_FATAL_FAILURE(ClickTreePageStarting("Hold requests ("));
        const auto line = [&]() -> std::optional<Item> {
            const auto tree = Tree();
            if (const Node* list = ControlOf(tree, "UserHold", 6534))
                for (const Item& i : list->items)
                    if (i.text.find("B1002") != std::string::npos || i.text.find("Small Boats") != std::string::npos)
                        return i;
            return std::nullopt;
        };
        ASSERT_TRUE(WaitUntil([&] { return line().has_value(); })) << Query("tree");
        Click(*line());
        ASSERT_TRUE(ClickIn("UserHold", 7046, [&] { return !BoxText(Tree()).empty(); })) << Query("tree");
        Shot("day-hold-cancel-ask-" + dir);
        ASSERT_NO_FATAL_FAILURE(AnswerBox("Delete the selected request", "Yes"));
        // The letter's note, when the desk asks for one.
        ASSERT_TRUE(WaitUntil([&] {
            return !Find(Tree(), "DeletionNoteDialog").empty() ||
                   Count("SELECT COUNT(*) FROM hold WHERE patron = 'P0001' AND doc = 1002") == 0;
        })) << BoxText(Tree()) << Query("tree");
        if (!Find(Tree(), "DeletionNoteDialog").empty()) {
            EXPECT_TRUE(WaitSettled());
            Type("The book is needed elsewhere");
            Shot("day-hold-cancel-note-" + dir);
            Key("Return");
            ASSERT_TRUE(Closed("DeletionNoteDialog")) << Query("tree");
        }
        ASSERT_TRUE(WaitUntil([&] {
            return Count("SELECT COUNT(*) FROM hold WHERE patron = 'P0001' AND doc = 1002") == 0;
        })) << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(WaitShows("Hold requests (1)")) << Query("tree");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM hold WHERE patron = 'P0001'"), 1);
        EXPECT_TRUE(WaitSettled());
        EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
        Shot("day-hold-cancelled-" + dir);
    }
};

TEST_P(CirculationDayRealInputTest, ADayAtTheDesk) {
    StartClient();
    const std::string dir = Direction();

    ASSERT_NO_FATAL_FAILURE(TheDeskAndTheCashPageShowTheSameFines());

    // 1. Lend by scanner: the patron, then two codes as a scanner sends them.
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    Type("P0004\n");
    ASSERT_TRUE(WaitShows("ID P0004,")) << Query("tree");
    ASSERT_TRUE(FocusIn("ItemBar")) << Query("tree");
    Type("B1001\nB1002\n");
    ASSERT_TRUE(WaitShows("Session (2)")) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron = 'P0004' AND doc IN (1001, 1002)"), 2);
    // Due as the loan policy table says: 28 days for a regular loan, a student's too.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron = 'P0004' AND doc IN (1001, 1002) AND due_date = "
                    "CAST(strftime('%Y%m%d', date(substr(loan_date, 1, 4) || '-' || substr(loan_date, 5, 2) || '-' "
                    "|| substr(loan_date, 7, 2), '+28 days')) AS INTEGER)"),
              2);
    Shot("day-lent-" + dir);
    ASSERT_NO_FATAL_FAILURE(AKeyboardOnlyLoan());
    ASSERT_NO_FATAL_FAILURE(TheWorkstationsLoanHistory());

    // Dan Holder's hold requests: the Patron tab, its Hold requests page; the first request
    // shows below with its title and its long texts as wide as the pane.
    ClickMainTab(2);
    const auto holdsItem = [this]() -> std::optional<Item> {
        for (const Node& node : Tree())
            for (const Item& item : node.items)
                if (node.visible && item.width > 0 && item.text.rfind("Hold requests (", 0) == 0)
                    return item;
        return std::nullopt;
    };
    ASSERT_TRUE(WaitUntil([&] { return holdsItem().has_value(); })) << Query("tree");
    Click(*holdsItem());
    const auto detailTitle = [this] {
        const auto tree = Tree();
        const Node* title = Control(tree, 6921);
        return title != nullptr ? title->text : std::string();
    };
    ASSERT_TRUE(WaitUntil([&] { return detailTitle() == "Small Boats" || detailTitle() == "A Grammar of Stone"; }))
        << Query("tree");
    EXPECT_TRUE(WaitSettled());
    Shot("day-patron-holds-" + dir);
    ASSERT_NO_FATAL_FAILURE(ThePatronsPagesInWords());

    // A hold for another patron: Utilities › Hold requests › Create hold request…, Ada
    // Reader's id over the one proposed and the book Dan Holder has just borrowed, OK in the
    // request; the prompt comes back for the next one.
    ASSERT_NO_FATAL_FAILURE(ChooseSubmenu("alt+u", "Hold requests", "Create hold request..."));
    ASSERT_TRUE(Opened("UserItemDialog")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickInto("UserItemDialog", 6623));
    Key("End");
    Key("shift+Home");
    Type("P0001");
    ASSERT_NO_FATAL_FAILURE(ClickInto("UserItemDialog", 6581));
    Type("B1001");
    ASSERT_TRUE(ClickIn("UserItemDialog", 1,
        [&] { return Find(Tree(), "UserItemDialog").empty(); }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(Opened("ItemCreateHold")) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    Shot("day-hold-request-" + dir);
    ASSERT_TRUE(ClickIn("ItemCreateHold", 6970,
        [&] { return Count("SELECT COUNT(*) FROM hold WHERE patron = 'P0001' AND doc = 1001") == 1; }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(Closed("ItemCreateHold")) << BoxText(Tree()) << Query("tree");
    // The prompt comes back for the next hold: Escape ends it.
    ASSERT_TRUE(Opened("UserItemDialog")) << Query("tree");
    Key("Escape");
    ASSERT_TRUE(Closed("UserItemDialog")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(AHoldOnALentBookCancelled());
    ASSERT_NO_FATAL_FAILURE(TheReadingRoomJumpsOnEnter());
    ASSERT_NO_FATAL_FAILURE(APatronFoundBySurname());

    // 2. Returns: B1001 on time, B1005 late with its fine, B1006 held for P0004.
    ClickMainTab(1);
    ASSERT_NO_FATAL_FAILURE(ReturnsThatFindNoLoan());
    ASSERT_TRUE(FocusIn("ItemBar"));
    Type("B1001\n");
    ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM loan WHERE doc = 1001") == 0; }));
    ASSERT_TRUE(WaitShows("The Quiet Shelf")) << Query("tree");
    // The hold made this morning is trapped: the hold list of the item names Ada Reader;
    // Print puts the item on the hold shelf for her with its slip.
    ASSERT_TRUE(Opened("RetHoldListDlg")) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitShows("Ada Reader")) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    Shot("day-hold-trapped-" + dir);
    ASSERT_TRUE(ClickIn("RetHoldListDlg", 7005,
        [&] { return Text("SELECT status FROM hold WHERE patron = 'P0001' AND doc = 1001") == "S"; }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(Closed("RetHoldListDlg")) << Query("tree");
    ASSERT_TRUE(WaitShows("Hold for Ada Reader: put the item on the hold shelf")) << Query("tree");
    const long owedBefore = Cents("P0001");
    ASSERT_TRUE(FocusIn("ItemBar"));
    Type("B1005\n");
    ASSERT_TRUE(WaitShows("days late; fine")) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE doc = 1005"), 0);
    const long owed = Cents("P0001");
    EXPECT_GT(owed, owedBefore) << "the fine is owed";
    Shot("day-late-" + dir);

    // 3. Pay in part at the return panel: the sum to pay selected whole (Ctrl+A) and typed
    // over, Pay, the payment dialog answered with Enter; the panel shows the new balance
    // and the receipt prints.
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* pay = Control(tree, 7032);
        return pay != nullptr && pay->enabled;
    })) << Query("tree");
    ASSERT_TRUE(ClickUntil([&]() -> std::optional<Node> {
        const auto tree = Tree();
        if (const Node* n = Control(tree, 6657))
            return *n;
        return std::nullopt;
    }, [&] {
        const auto tree = Tree();
        const Node* n = Control(tree, 6657);
        return n != nullptr && n->focus;
    })) << Query("tree");
    Key("ctrl+a");
    Type("5.00");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* n = Control(tree, 6657);
        return n != nullptr && n->text == "5.00";
    })) << Query("tree");
    ASSERT_TRUE(ClickControl(7032, [&] { return !Find(Tree(), "PayCash").empty(); })) << Query("tree");
    ASSERT_TRUE(WaitShows("5.00")) << Query("tree");
    Shot("day-pay-" + dir);
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return Cents("P0001") == owed - 500; })) << Cents("P0001") << Query("tree");
    ASSERT_TRUE(Closed("PayCash"));
    char left[32];
    std::snprintf(left, sizeof left, "%.2f", -(owed - 500) / 100.0);
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* shown = Control(tree, 6631);
        return shown != nullptr && shown->text.find(left) != std::string::npos;
    })) << left << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return Printed().find("Payment receipt") != std::string::npos; },
                          std::chrono::seconds(60)))
        << ClientLog();
    EXPECT_NE(Printed().find("P0001"), std::string::npos) << Printed();
    EXPECT_NE(Printed().find("5.00"), std::string::npos) << Printed();
    ASSERT_NO_FATAL_FAILURE(TheStatusLineNamesWhatWasPrinted());
    Shot("day-paid-" + dir);

    // 4. The held item at the return: the desk says where it goes next. The person clicks
    // back into the item bar after the payment.
    {
        const auto tree = Tree();
        const Node* bar = BarEdit(tree, "ItemBar");
        ASSERT_NE(bar, nullptr) << Query("tree");
        Click(*bar);
    }
    ASSERT_TRUE(FocusIn("ItemBar"));
    Type("B1006\n");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        return !BoxText(tree).empty() || !Find(tree, "RetHoldListDlg").empty();
    })) << Query("tree");
    Shot("day-held-" + dir);
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        return BoxText(tree).empty() && Find(tree, "RetHoldListDlg").empty();
    }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE doc = 1006"), 0);

    // The returned item's patron is at hand: Cash on the return panel opens P0001's cash
    // page on the patron tab, the tree's cash title as the account now stands.
    ASSERT_TRUE(WaitShows("Ada Reader")) << Query("tree");
    ASSERT_TRUE(ClickControl(7104, [&] { return Shows(Tree(), "Activity Ada Reader"); })) << Query("tree");
    ASSERT_TRUE(WaitShows(std::string("Cash (") + left + ")")) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    Shot("day-return-cash-" + dir);

    // Waive the rest: the open lines selected (the first clicked, Shift+End), Waive, the
    // reason typed; the account is square and the tree's cash title says so.
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* list = Control(tree, 7214);
        return list != nullptr && !list->items.empty();
    })) << Query("tree");
    {
        const auto tree = Tree();
        Click(Control(tree, 7214)->items.front());
    }
    Key("shift+End");
    ASSERT_TRUE(ClickControl(7227, [&] { return !Find(Tree(), "TextPromptDlgEx").empty(); })) << Query("tree");
    Type("Goodwill at the desk");
    Shot("day-waive-" + dir);
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return Cents("P0001") == 0; })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM cash_transaction WHERE patron = 'P0001' AND status = 'W' AND "
                    "reason = 'Goodwill at the desk'"),
              Count("SELECT COUNT(*) FROM cash_transaction WHERE patron = 'P0001' AND status = 'W'"));
    EXPECT_GT(Count("SELECT COUNT(*) FROM cash_transaction WHERE patron = 'P0001' AND status = 'W'"), 0);
    ASSERT_TRUE(WaitShows("Cash (0.00)")) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("day-waived-" + dir);

    // The account's subtotals; then a new transaction whose item is found through the
    // catalogue: the find, one of the found title's items, its barcode in the form.
    ASSERT_TRUE(ClickControl(7229, [&] { return !Find(Tree(), "CashSubTotal").empty(); })) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    Shot("day-cash-subtotals-" + dir);
    Key("Escape");
    ASSERT_TRUE(Closed("CashSubTotal")) << Query("tree");
    ASSERT_TRUE(ClickControl(7230, [&] { return !Find(Tree(), "CashForm").empty(); })) << Query("tree");
    ASSERT_TRUE(ClickIn("CashForm", 7103, [&] { return !Find(Tree(), "CommonFind").empty(); }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitShows("Words anywhere")) << Query("tree");
    Type("lighthouse");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* ok = ControlOf(tree, "CommonFind", 1);
        return ok != nullptr && ok->enabled;
    })) << Query("tree");
    Shot("day-cash-find-" + dir);
    // The one record found goes straight to the choice of its items.
    ASSERT_TRUE(ClickIn("CommonFind", 1, [&] { return !Find(Tree(), "UtilItemListDlg").empty(); }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(Find(Tree(), "CommonFind").empty()) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    Shot("day-cash-item-choice-" + dir);
    // No item is chosen for the librarian: OK waits for a line to be clicked.
    {
        const auto tree = Tree();
        const Node* ok = ControlOf(tree, "UtilItemListDlg", 6977);
        ASSERT_NE(ok, nullptr) << Query("tree");
        EXPECT_FALSE(ok->enabled);
        const Node* items = ControlOf(tree, "UtilItemListDlg", 6627);
        ASSERT_TRUE(items != nullptr && !items->items.empty()) << Query("tree");
        Click(items->items[0]);
    }
    ASSERT_TRUE(ClickIn("UtilItemListDlg", 6977, [&] { return Find(Tree(), "UtilItemListDlg").empty(); }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* barcode = ControlOf(tree, "CashForm", 6478);
        return barcode != nullptr && barcode->text == "B1007";
    })) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("day-cash-item-found-" + dir);
    Key("Escape");
    ASSERT_TRUE(Closed("CashForm")) << Query("tree");
    ClickMainTab(1);

    // The return desk's history lists the three returns under its column headings.
    {
        const auto tree = Tree();
        const Item* history = nullptr;
        for (const Node& n : tree)
            for (const Item& item : n.items)
                if (n.visible && n.cls == "tree" && item.width > 0 && item.text == "History")
                    history = &item;
        ASSERT_NE(history, nullptr) << Query("tree");
        Click(*history);
    }
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* list = Control(tree, 7243);
        return list != nullptr && list->items.size() >= 3;
    })) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    Shot("day-return-history-" + dir);

    // The hold shelf: Ada Reader's book waits there. Utilities › Hold requests › Print hold
    // letters…, its barcode; the request it fills is listed and Letter prints her letter
    // (the dialog closes after it), then the prompt asks for the next barcode.
    ASSERT_NO_FATAL_FAILURE(ChooseSubmenu("alt+u", "Hold requests", "Print hold letters..."));
    ASSERT_TRUE(Opened("ReturnPromptDlg")) << Query("tree");
    Type("B1001\n");
    ASSERT_TRUE(Opened("HoldFilledList")) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitShows("Ada Reader")) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    Shot("day-hold-shelf-" + dir);
    ASSERT_TRUE(ClickIn("HoldFilledList", 7005,
        [&] { return Count("SELECT COUNT(*) FROM printout WHERE kind = 'hold-letter'") == 1; }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] {
        return Printed().find("waiting for you on the hold shelf") != std::string::npos;
    }, std::chrono::seconds(60))) << Printed();
    ASSERT_TRUE(Opened("ReturnPromptDlg")) << Query("tree");
    Key("Escape");
    ASSERT_TRUE(Closed("ReturnPromptDlg")) << Query("tree");
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());

    // In-house use: Loan › In-house use…, the barcode of a book read in the library typed
    // into the prompt; the prompt asks for the next one until Escape.
    ChooseMenu("alt+l", "In-house use...");
    ASSERT_TRUE(Opened("ReturnPromptDlg")) << Query("tree");
    Type("B1001\n");
    ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM in_house_use WHERE doc = 1001") == 1; }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(Opened("ReturnPromptDlg")) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("day-in-house-" + dir);
    Key("Escape");
    ASSERT_TRUE(Closed("ReturnPromptDlg")) << Query("tree");

    // 5. The program closed and started again: what was done is still there.
    StopClient();
    StartClient();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM in_house_use WHERE doc = 1001"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron = 'P0004' AND doc = 1002"), 1);
    EXPECT_EQ(Cents("P0001"), 0);

    // Renew by barcode: Loan › Renew loans…, the barcode typed into its prompt; the dialog
    // proposes the new due date in the library's date style, Renew renews and prints, and
    // the prompt asks for the next barcode until Escape.
    const long lent = Due("B1002");
    ChooseMenu("alt+l", "Renew loans...");
    ASSERT_TRUE(Opened("ReturnPromptDlg")) << Query("tree");
    Type("B1002\n");
    ASSERT_TRUE(Opened("UtilLoanRenewDlg")) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* date = ControlOf(tree, "UtilLoanRenewDlg", 6830);
        return date != nullptr && IsStyledDate(date->text);
    })) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    Shot("day-renew-barcode-" + dir);
    ASSERT_TRUE(ClickControl(6976, [&] { return Find(Tree(), "UtilLoanRenewDlg").empty(); })) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return Due("B1002") > lent; })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM printout WHERE kind = 'renewal'"), 1);
    ASSERT_TRUE(Opened("ReturnPromptDlg")) << Query("tree");
    Key("Escape");
    ASSERT_TRUE(Closed("ReturnPromptDlg")) << Query("tree");

    // 6. Renew one loan from the patron's loan list: the patron tab, the loan chosen,
    // Renew, the dialog's Renew button.
    ClickMainTab(2);
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    Type("P0004\n");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        for (const Node& n : tree)
            if (n.id == 6538 && n.visible && !n.items.empty())
                return true;
        return false;
    })) << Query("tree");
    const long due = Due("B1002");
    {
        const auto tree = Tree();
        const Node* list = Control(tree, 6538);
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->items.empty());
        Click(list->items.front());
    }
    ASSERT_TRUE(ClickControl(7070, [&] { return !Find(Tree(), "LoanRenewDlg").empty(); })) << Query("tree");
    {
        const auto tree = Tree();
        const Node* date = ControlOf(tree, "LoanRenewDlg", 6575);
        ASSERT_NE(date, nullptr) << Query("tree");
        EXPECT_TRUE(IsStyledDate(date->text)) << date->text;
    }
    Shot("day-renew-" + dir);
    ASSERT_TRUE(ClickControl(6968, [&] { return Find(Tree(), "LoanRenewDlg").empty(); })) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return Due("B1002") > due; })) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM printout WHERE kind = 'renewal'"), 2);

    // 7. Renew all: the dialog, then whether the patron is here for the list.
    ASSERT_TRUE(ClickControl(7068, [&] { return !Find(Tree(), "LoanRenewDlg").empty(); })) << Query("tree");
    ASSERT_TRUE(ClickControl(6968, [&] { return Find(Tree(), "LoanRenewDlg").empty(); })) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        return !Find(tree, "BorPresentDlg").empty() || !BoxText(tree).empty();
    })) << Query("tree");
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("day-renew-all-" + dir);
    Key("Return");
    ASSERT_TRUE(Closed("BorPresentDlg")) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM printout WHERE kind = 'renewal'"), 3);
    // The patron is here: the list of her loans with their new due dates is printed.
    EXPECT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM printout WHERE kind = 'patron-letter'") == 1; }))
        << BoxText(Tree());
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("day-renewed-" + dir);

    // 8. A lost item: Lost on the loan list, confirmed; the item is marked lost and its
    // line says so.
    ASSERT_TRUE(ClickControl(7064, [&] { return !BoxText(Tree()).empty(); })) << Query("tree");
    Shot("day-lost-ask-" + dir);
    // No is the box's default: Yes clicked.
    ASSERT_TRUE(ClickUntil(
        [&]() -> std::optional<Node> {
            for (const Node& n : Tree())
                if (n.type == "QPushButton" && n.visible && n.text.find("Yes") != std::string::npos) {
                    Click(n);
                    break;
                }
            return std::nullopt;
        },
        [&] { return BoxText(Tree()).find("lost?") == std::string::npos; }))
        << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return Text("SELECT lost FROM item WHERE barcode = 'B1002'") == "Y"; }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("day-lost-" + dir);

    // An address change: P0004's Addresses page, the address chosen, its first line typed
    // over, Update; the list and the database hold the new street.
    ASSERT_NO_FATAL_FAILURE(ClickTreePage("Addresses"));
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* list = ControlOf(tree, "UserAddress", 6508);
        return list != nullptr && !list->items.empty();
    })) << Query("tree");
    {
        const auto tree = Tree();
        Click(ControlOf(tree, "UserAddress", 6508)->items.front());
    }
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* street = ControlOf(tree, "UserAddressExpand", 6099);
        return street != nullptr && street->enabled && street->text == "Flat 5, 20 Station Road";
    })) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickInto("UserAddressExpand", 6099));
    Key("End");
    Key("shift+Home");
    Type("12 Harbour Lane");
    Shot("day-address-" + dir);
    ASSERT_TRUE(ClickIn("UserAddressExpand", 1,
        [&] { return Text("SELECT street FROM patron_addresses WHERE patron = 'P0004' ORDER BY number LIMIT 1") ==
                     "12 Harbour Lane"; }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitShows("12 Harbour Lane")) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("day-address-changed-" + dir);

    // A booking: Utilities › Bookings › Create booking…, the patron served and the item's
    // barcode, OK on the booking proposed for tomorrow; the prompt comes back.
    ASSERT_NO_FATAL_FAILURE(ChooseSubmenu("alt+u", "Bookings", "Create booking..."));
    ASSERT_TRUE(Opened("UserItemDialog")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickInto("UserItemDialog", 6581));
    Type("B1007");
    ASSERT_TRUE(ClickIn("UserItemDialog", 1,
        [&] { return Find(Tree(), "UserItemDialog").empty(); }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(Opened("UtilCreateBooking")) << BoxText(Tree()) << Query("tree");
    const long bookings = Count("SELECT COUNT(*) FROM booking WHERE patron = 'P0004' AND doc = 1007");
    ASSERT_TRUE(ClickIn("UtilCreateBooking", 1,
        [&] { return Find(Tree(), "UtilCreateBooking").empty(); }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM booking WHERE patron = 'P0004' AND doc = 1007"), bookings + 1);
    ASSERT_TRUE(Opened("UserItemDialog")) << Query("tree");
    Key("Escape");
    ASSERT_TRUE(Closed("UserItemDialog")) << Query("tree");
    // The booking's loan: the patron's Bookings page, the booking chosen, Loan; the desk
    // says the booking has not begun and OK lends it anyway, until the booking's end.
    ASSERT_NO_FATAL_FAILURE(ClickTreePage("Bookings "));
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* list = ControlOf(tree, "BookingList", 7479);
        if (list == nullptr)
            return false;
        for (const Item& i : list->items)
            if (i.text.find("B1007") != std::string::npos)
                return true;
        return false;
    })) << Query("tree");
    {
        const auto tree = Tree();
        for (const Item& i : ControlOf(tree, "BookingList", 7479)->items)
            if (i.text.find("B1007") != std::string::npos) {
                Click(i);
                break;
            }
    }
    ASSERT_TRUE(ClickIn("BookingList", 7481,
        [&] { return !Find(Tree(), "MessageListDlg").empty(); }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitShows("The booking begins only on")) << Query("tree");
    Shot("day-booking-loan-" + dir);
    ASSERT_TRUE(ClickIn("MessageListDlg", 1,
        [&] { return Count("SELECT COUNT(*) FROM loan WHERE patron = 'P0004' AND doc = 1007") == 1; }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Text("SELECT status FROM booking WHERE patron = 'P0004' AND doc = 1007 ORDER BY id DESC LIMIT 1"), "L");
    EXPECT_EQ(Due("B1007"), Count("SELECT end_date FROM booking WHERE patron = 'P0004' AND doc = 1007 ORDER BY id DESC LIMIT 1"));
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());

    // A block put on and lifted: on P0004's Global information page, Notes, a delinquency
    // code and its note typed, Update; the desk's patron row carries the block. Then the
    // code set back to 00 and the note rubbed out, Update: the block is lifted.
    ASSERT_NO_FATAL_FAILURE(ClickTreePage("Global information"));
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* strip = ControlOf(tree, "UserGlobalInfo", 7208);
        return strip != nullptr && strip->items.size() >= 2;
    })) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(TheFormKeepsTheHeightDraggedTo());
    ASSERT_TRUE(ClickUntil(
        [&]() -> std::optional<Node> {
            const auto tree = Tree();
            if (const Node* strip = ControlOf(tree, "UserGlobalInfo", 7208); strip != nullptr && strip->items.size() >= 2)
                Click(strip->items[1]);
            return std::nullopt;
        },
        [&] {
            const auto tree = Tree();
            const Node* code = ControlOf(tree, "UserGlobalInfo", 6634);
            return code != nullptr && code->width > 0 && code->enabled;
        }))
        << Query("tree");
    const auto delinquency = [&](const std::string& code, const std::string& note) {
        ASSERT_NO_FATAL_FAILURE(ClickInto("UserGlobalInfo", 6634));
        Key("End");
        Key("shift+Home");
        Type(code);
        ASSERT_NO_FATAL_FAILURE(ClickInto("UserGlobalInfo", 6646));
        Key("End");
        Key("shift+Home");
        if (note.empty())
            Key("BackSpace");
        else
            Type(note);
    };
    const auto update = [&](const std::string& block) {
        return ClickIn("UserGlobalInfo", 1,
            [&] { return Text("SELECT block_code || '/' || block_text FROM patron WHERE id = 'P0004'") == block; });
    };
    ASSERT_NO_FATAL_FAILURE(delinquency("01", "Book returned damaged"));
    Shot("day-block-" + dir);
    ASSERT_TRUE(update("01/Book returned damaged")) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    ASSERT_NO_FATAL_FAILURE(delinquency("00", ""));
    ASSERT_TRUE(update("/")) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("day-block-lifted-" + dir);

    // The patron's letters from the same page's Print: each letter of the list printed in
    // turn, each a printout of the desk's; Close.
    ASSERT_TRUE(ClickIn("UserGlobalInfo", 7276, [&] { return !Find(Tree(), "PatronLetterDlg").empty(); }))
        << BoxText(Tree()) << Query("tree");
    const long letters = Count("SELECT COUNT(*) FROM printout WHERE kind = 'patron-letter'");
    const char* printedLetters[] = {"Registration expiry", "Reminder", "Welcome letter"};
    for (std::size_t line = 0; line < std::size(printedLetters); ++line) {
        SCOPED_TRACE(printedLetters[line]);
        std::optional<Item> entry;
        ASSERT_TRUE(WaitUntil([&] {
            const auto tree = Tree();
            const Node* list = ControlOf(tree, "PatronLetterDlg", 6559);
            if (list != nullptr && list->items.size() > line)
                entry = list->items[line];
            return entry.has_value();
        })) << Query("tree");
        Click(*entry);
        ASSERT_TRUE(ClickIn("PatronLetterDlg", 6956, [&] {
            return Count("SELECT COUNT(*) FROM printout WHERE kind = 'patron-letter'") >=
                   letters + static_cast<long>(line) + 1;
        })) << BoxText(Tree()) << Query("tree");
        EXPECT_TRUE(WaitUntil([&] { return Printed().find(printedLetters[line]) != std::string::npos; },
                              std::chrono::seconds(60)))
            << Printed();
    }
    EXPECT_NE(Printed().find("Welcome to the library."), std::string::npos) << Printed();
    Shot("day-patron-letters-" + dir);
    ASSERT_TRUE(ClickIn("PatronLetterDlg", 2, [&] { return Find(Tree(), "PatronLetterDlg").empty(); }))
        << Query("tree");
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());

    // A photocopy request: Utilities › Photocopy requests › Create photocopy request…, the
    // item's barcode, the pages typed into the request, OK; the prompt comes back.
    ASSERT_NO_FATAL_FAILURE(ChooseSubmenu("alt+u", "Photocopy requests", "Create photocopy request..."));
    ASSERT_TRUE(Opened("UserItemDialog")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickInto("UserItemDialog", 6581));
    Type("B1003");
    ASSERT_TRUE(ClickIn("UserItemDialog", 1,
        [&] { return !Find(Tree(), "UtilCreatePhoto").empty(); }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickInto("UtilCreatePhoto", 6841));
    Type("12-19");
    Shot("day-photocopy-" + dir);
    ASSERT_TRUE(ClickIn("UtilCreatePhoto", 1,
        [&] { return Count("SELECT COUNT(*) FROM photo_request WHERE patron = 'P0004' AND doc = 1003 AND "
                           "pages = '12-19'") == 1; }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(Closed("UtilCreatePhoto")) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(Opened("UserItemDialog")) << Query("tree");
    Key("Escape");
    ASSERT_TRUE(Closed("UserItemDialog")) << Query("tree");
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());

    // The offline loans uploaded: Loan › Offline circulation…, a loan made while the server
    // was away recorded (patron, item, Loan), then Send uploads it and the server lends.
    ChooseMenu("alt+l", "Offline circulation...");
    ASSERT_TRUE(Opened("OfflinePelvoDlg")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickInto("OfflinePelvoDlg", 6558));
    Type("P0004");
    ASSERT_NO_FATAL_FAILURE(ClickInto("OfflinePelvoDlg", 6600));
    Type("B1003");
    ASSERT_TRUE(ClickIn("OfflinePelvoDlg", 6999,
        [&] {
            const auto tree = Tree();
            const Node* n = ControlOf(tree, "OfflinePelvoDlg", 7011);
            return n != nullptr && n->enabled;
        }))
        << BoxText(Tree()) << Query("tree");
    Shot("day-offline-" + dir);
    ASSERT_TRUE(ClickIn("OfflinePelvoDlg", 7011,
        [&] { return Count("SELECT COUNT(*) FROM loan WHERE patron = 'P0004' AND doc = 1003") == 1; }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("day-offline-sent-" + dir);
    Key("Escape");
    ASSERT_TRUE(Closed("OfflinePelvoDlg")) << Query("tree");

    // A new patron: Patron › New patron…, the id, barcode and name typed, Update; the
    // patron tab then serves the new patron.
    ChooseMenu("alt+p", "New patron...");
    ASSERT_TRUE(Opened("UserForm")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickInto("UserForm", 6453));
    Type("P0005");
    ASSERT_NO_FATAL_FAILURE(ClickInto("UserForm", 6451));
    Type("PB0005");
    ASSERT_NO_FATAL_FAILURE(ClickInto("UserForm", 6432));
    Type("Eve Newcomer");
    Shot("day-new-patron-" + dir);
    ASSERT_TRUE(ClickIn("UserForm", 1,
        [&] { return Find(Tree(), "UserForm").empty(); }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return Text("SELECT name FROM patron WHERE id = 'P0005'") == "Eve Newcomer"; }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Text("SELECT barcode FROM patron WHERE id = 'P0005'"), "PB0005");
    ASSERT_TRUE(WaitShows("Activity Eve Newcomer")) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("day-new-patron-served-" + dir);

    // A course reserve: on the administration tab the course reading lists (Rivers and
    // Settlements the current course), its documents, Search; the find dialog names its
    // search fields, a word typed where it puts the cursor, OK, the one record found picked,
    // a note for the students, OK: the document is on the course's list, at the server too.
    ClickMainTab(4);
    ASSERT_NO_FATAL_FAILURE(ClickTreePageStarting("Course reading lists"));
    ASSERT_TRUE(WaitShows("Rivers and Settlements")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickTreePageStarting("Course documents"));
    ASSERT_TRUE(WaitShows("Documents of Rivers and Settlements")) << Query("tree");
    ASSERT_TRUE(ClickControl(6894, [&] { return !Find(Tree(), "CommonFind").empty(); })) << Query("tree");
    ASSERT_TRUE(WaitShows("Words anywhere")) << Query("tree");
    EXPECT_FALSE(Shows(Tree(), "Children's Library")) << Query("tree");
    Type("lighthouse");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* ok = ControlOf(tree, "CommonFind", 1);
        return ok != nullptr && ok->enabled;
    })) << Query("tree");
    Shot("day-course-find-" + dir);
    // The one record found is shown over the find dialog to be picked.
    ASSERT_TRUE(ClickIn("CommonFind", 1, [&] { return !Find(Tree(), "ShowDocFull").empty(); }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitShows("Lighthouse Keepers")) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    Shot("day-course-found-" + dir);
    ASSERT_TRUE(ClickIn("ShowDocFull", 6255, [&] { return !Find(Tree(), "CourseDocNotes").empty(); }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(Find(Tree(), "CommonFind").empty()) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickInto("CourseDocNotes", 6594));
    Type("Week 3: the first two chapters");
    Shot("day-course-notes-" + dir);
    ASSERT_TRUE(ClickIn("CourseDocNotes", 1, [&] { return Find(Tree(), "CourseDocNotes").empty(); }))
        << Query("tree");
    ASSERT_TRUE(WaitUntil([&] {
        return Text("SELECT note1 FROM course_doc WHERE number = 'HIST101' AND seq = 1 AND cat_doc = 1007") ==
               "Week 3: the first two chapters";
    })) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* list = Control(tree, 6532);
        if (list == nullptr)
            return false;
        for (const Item& line : list->items)
            if (line.selected && line.text.find("Lighthouse Keepers") != std::string::npos)
                return true;
        return false;
    })) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    Shot("day-course-added-" + dir);

    // 9. End of the session at the loan desk: the patron cancelled, the bars empty.
    ClickMainTab(0);
    ASSERT_TRUE(WaitShows("ID P0005,")) << Query("tree");
    ASSERT_TRUE(ClickControl(6989, [&] { return !Shows(Tree(), "ID P0005,"); })) << Query("tree");
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    EXPECT_TRUE(BarEdit(Tree(), "UserBar") != nullptr && BarEdit(Tree(), "UserBar")->text.empty());
    Shot("day-end-" + dir);

    // 10. A barred patron: Cora Barred's blocks on the Blocks tab with their reasons (her card
    // ran out, her status, no loan privilege), none staff may override; Cancel ends her turn.
    Type("P0003\n");
    ASSERT_TRUE(WaitShows("Registration expired")) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(Shows(Tree(), "Patron status: Barred")) << Query("tree");
    EXPECT_TRUE(Shows(Tree(), "Loans not permitted")) << Query("tree");
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    {
        const auto tree = Tree();
        const Node* override = Control(tree, 7041);
        EXPECT_TRUE(override == nullptr || !override->enabled) << Query("tree");
    }
    EXPECT_EQ(Text("SELECT may_borrow || ' ' || block_code FROM patron WHERE id = 'P0003'"), "N EXP");
    Shot("day-barred-" + dir);
    ASSERT_TRUE(ClickControl(6989, [&] { return !Shows(Tree(), "Registration expired"); })) << Query("tree");
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");

    ASSERT_NO_FATAL_FAILURE(ABlockedPatronOverriddenOnce());

    // 11. The status bar's user pane, right click, Log in again…: the user and the password
    // typed (the fields upper-case them), OK; the server takes the login and the desk serves
    // the next patron.
    {
        const auto tree = Tree();
        const Node* pane = Control(tree, 2209);
        ASSERT_NE(pane, nullptr) << Query("tree");
        Run({"xdotool", "mousemove", "--sync", std::to_string(pane->x + pane->width / 2),
             std::to_string(pane->y + pane->height / 2), "click", "3"});
    }
    std::optional<Item> again;
    ASSERT_TRUE(WaitUntil([&] {
        for (const Node& menu : Find(Tree(), "QMenu"))
            for (const Item& i : menu.items)
                if (i.text == "Log in again..." && i.width > 0)
                    again = i;
        return again.has_value();
    })) << Query("tree");
    Click(*again);
    ASSERT_TRUE(Opened("LoginDialog")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickInto("LoginDialog", 6066));
    Key("End");
    Key("shift+Home");
    Type("demo");
    ASSERT_NO_FATAL_FAILURE(ClickInto("LoginDialog", 6020));
    Type("demo\n");
    ASSERT_TRUE(Closed("LoginDialog")) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    EXPECT_TRUE(BoxText(Tree()).empty()) << BoxText(Tree());
    {
        const auto tree = Tree();
        const Node* bar = BarEdit(tree, "UserBar");
        ASSERT_NE(bar, nullptr) << Query("tree");
        Click(*bar);
    }
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    Type("P0001\n");
    ASSERT_TRUE(WaitShows("ID P0001,")) << BoxText(Tree()) << Query("tree");
    Shot("day-login-again-" + dir);
}

// Beside the day: what stays on the screen behind a refusal (an unknown patron at the loan
// desk and on the patron tab, a barred patron after another, a book refused while her
// blocks wait), the patron tab's patron over a visit to the loan desk that serves
// another, and the loan history's name for a patron the desk took over by his id alone.
TEST_P(CirculationDayRealInputTest, RefusalsTabsAndTheHistorysPatron) {
    StartClient();
    const std::string dir = Direction();
    // What the patron bar's fields say.
    const auto barInfo = [&] {
        std::string said;
        const auto tree = Tree();
        for (std::size_t i = 0; i < tree.size(); ++i)
            if (tree[i].visible && tree[i].type.find("UserBar") != std::string::npos)
                for (std::size_t j = i + 1; j < tree.size() && tree[j].depth > tree[i].depth; ++j)
                    if (tree[j].visible && !tree[j].text.empty())
                        said += tree[j].text + " | ";
        return said;
    };
    // A code typed over what a bar holds, with Enter.
    const auto enterIn = [&](const std::string& bar, const std::string& code) {
        {
            const auto tree = Tree();
            const Node* edit = BarEdit(tree, bar);
            ASSERT_NE(edit, nullptr) << Query("tree");
            Click(*edit);
        }
        ASSERT_TRUE(FocusIn(bar)) << Focused();
        Key("ctrl+a");
        Type(code + "\n");
    };
    const auto historyLines = [&] {
        std::vector<std::string> texts;
        const auto tree = Tree();
        if (const Node* list = Control(tree, 7239))
            for (const Item& i : list->items)
                texts.push_back(i.text);
        return texts;
    };

    // Dan Holder borrows a book; the history's Patron button takes him over to the patron
    // tab (by his id alone); back at the loan desk the next book lent to him is logged
    // under his name, as the first was, and the bar names him.
    ASSERT_NO_FATAL_FAILURE(enterIn("UserBar", "P0004"));
    ASSERT_TRUE(WaitShows("ID P0004,")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(enterIn("ItemBar", "B1001"));
    ASSERT_TRUE(WaitUntil([&] { return LoansOf("P0004", "B1001") == 1; })) << BoxText(Tree()) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickTreePage("History"));
    ASSERT_TRUE(WaitUntil([&] { return historyLines().size() == 1; })) << Query("tree");
    ASSERT_TRUE(ClickControl(7477, [&] { return Shows(Tree(), "Activity Dan Holder"); }))
        << BoxText(Tree()) << Query("tree");
    ClickMainTab(0);
    ASSERT_NO_FATAL_FAILURE(ClickTreePage("Session"));
    ASSERT_TRUE(WaitShows("ID P0004,")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(enterIn("ItemBar", "B1002"));
    ASSERT_TRUE(WaitUntil([&] { return LoansOf("P0004", "B1002") == 1; })) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitSettled());
    EXPECT_NE(barInfo().find("Dan Holder (P0004)"), std::string::npos) << barInfo();
    ASSERT_NO_FATAL_FAILURE(ClickTreePage("History"));
    ASSERT_TRUE(WaitUntil([&] { return historyLines().size() == 2; })) << Query("tree");
    for (const std::string& line : historyLines())
        EXPECT_NE(line.find("Dan Holder"), std::string::npos) << "the patron's name: " << line;
    ASSERT_TRUE(WaitSettled());
    Shot("beside-history-names-" + dir);
    ASSERT_NO_FATAL_FAILURE(ClickTreePage("Session"));
    ASSERT_TRUE(WaitShows("ID P0004,")) << Query("tree");

    // An unknown patron: the box says so, and behind it the panel and the bar are empty.
    ASSERT_NO_FATAL_FAILURE(enterIn("UserBar", "NOBODY"));
    EXPECT_FALSE(WaitBox().empty()) << Query("tree");
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << Query("tree");
    ASSERT_TRUE(WaitSettled());
    EXPECT_FALSE(Shows(Tree(), "ID P0004,")) << "the previous patron behind the refusal\n" << Query("tree");
    EXPECT_EQ(barInfo(), "") << Query("tree");
    Shot("beside-unknown-patron-" + dir);

    // Dan Holder again, then the barred patron: the panel and the bar name her, with her
    // blocks; a book scanned for her is refused while they wait, and she stays on show.
    ASSERT_NO_FATAL_FAILURE(enterIn("UserBar", "P0004"));
    ASSERT_TRUE(WaitShows("ID P0004,")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(enterIn("UserBar", "P0003"));
    ASSERT_TRUE(WaitShows("Registration expired")) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitSettled());
    EXPECT_TRUE(Shows(Tree(), "ID P0003,")) << Query("tree");
    EXPECT_FALSE(Shows(Tree(), "ID P0004,")) << "the previous patron behind the barred one\n" << Query("tree");
    EXPECT_NE(barInfo().find("Cora Barred (P0003)"), std::string::npos) << barInfo();
    {
        const auto tree = Tree();
        const Node* bar = BarEdit(tree, "ItemBar");
        ASSERT_NE(bar, nullptr) << Query("tree");
        Click(*bar);
    }
    Type("B1003\n");
    EXPECT_NE(WaitBox().find("wait for a decision"), std::string::npos) << Query("tree");
    Shot("beside-barred-refused-" + dir);
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << Query("tree");
    ASSERT_TRUE(WaitSettled());
    EXPECT_TRUE(Shows(Tree(), "ID P0003,")) << Query("tree");
    EXPECT_FALSE(Shows(Tree(), "ID P0004,")) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron = 'P0003'"), 0);

    // The patron tab: Ada Reader looked up; the return tab and back, she is still there;
    // the loan desk takes up its own patron again (her blocks still wait), and back on the
    // patron tab Ada Reader is there again, not the desk's patron.
    ClickMainTab(2);
    ASSERT_NO_FATAL_FAILURE(enterIn("UserBar", "P0001"));
    ASSERT_TRUE(WaitShows("Activity Ada Reader")) << BoxText(Tree()) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickTreePage("Global information"));
    ASSERT_TRUE(WaitUntil([&] {
        for (const Node& n : Tree())
            if (n.visible && n.cls == "formview" && n.type.find("UserGlobalInfo") != std::string::npos)
                return true;
        return false;
    })) << Query("tree");
    ASSERT_TRUE(WaitSettled());
    Shot("beside-global-info-" + dir);
    const auto patronTabShowsAda = [&] {
        return WaitUntil([&] {
            return Shows(Tree(), "Activity Ada Reader") && barInfo().find("Ada Reader (P0001)") != std::string::npos;
        });
    };
    ClickMainTab(1);
    ClickMainTab(2);
    EXPECT_TRUE(patronTabShowsAda()) << barInfo() << "\n" << Query("tree");
    ClickMainTab(0);
    ASSERT_TRUE(WaitShows("ID P0003,")) << Query("tree");
    ASSERT_TRUE(WaitSettled());
    Shot("beside-loan-desk-keeps-its-patron-" + dir);
    ClickMainTab(2);
    EXPECT_TRUE(patronTabShowsAda()) << "the patron tab forgot its patron: " << barInfo() << "\n" << Query("tree");
    ASSERT_TRUE(WaitSettled());
    Shot("beside-patron-tab-kept-" + dir);

    // An unknown patron on the patron tab: behind the box no patron is left on show.
    ASSERT_NO_FATAL_FAILURE(enterIn("UserBar", "NOBODY"));
    EXPECT_FALSE(WaitBox().empty()) << Query("tree");
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << Query("tree");
    ASSERT_TRUE(WaitSettled());
    EXPECT_FALSE(Shows(Tree(), "Activity Ada Reader")) << "the previous patron behind the refusal\n" << Query("tree");
    EXPECT_EQ(barInfo(), "") << Query("tree");
    Shot("beside-patron-tab-unknown-" + dir);
}

INSTANTIATE_TEST_SUITE_P(Directions, CirculationDayRealInputTest, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
