// A day at the interlibrary-loan desk by real keys and clicks, in both reading
// directions: a borrowing request made for a patron (the name filled on Tab), found by
// its number, located, sent, its log read; the program restarted on the administration
// tab, the request found again from the borrowing bar, received, renewed, returned; a
// lending request shipped and checked in; a lending request received and answered
// unfilled; a request of a status chosen from the status tree; a lender's answer read
// from its messages and dismissed; a partner's record changed; the roster rearranged.
// Each task is checked on the screen and in the demo database.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "realinput/RealInputSession.h"

namespace {

// The lending request form (the pane under the lending list), its screen tabs and the
// display of the day the request was opened.
constexpr const char* kLendingForm = ",_vorla::norrel::LendRequestList>";
constexpr int kLendingFormTabs = 6722, kOpenDate = 6382;

class InterlibraryDayRealInputTest : public vorla::test::RealInputSession,
                                     public ::testing::WithParamInterface<const char*> {
  protected:
    InterlibraryDayRealInputTest() : RealInputSession("norrel", "Interlibrary Loan") {}

    void SetUp() override {
        RealInputSession::SetUp();
        if (IsSkipped() || HasFatalFailure() || std::string(GetParam()) != "rtl")
            return;
        // The interface in Arabic, on the English tables: every window right to left.
        ArabicOnEnglishTables("ARA R Arabic\n");
    }
    // The program closed as a person closes it (File > Exit), so that it keeps what it
    // keeps at its end; waited for.
    void Quit() {
        // File > Exit by its keys; a menu that opened too late for its key is closed and
        // asked again. The program asks first: Yes.
        bool asked = false;
        for (int attempt = 0; attempt < 3 && !asked; ++attempt) {
            GiveKeyboard();
            Key("alt+f");
            Key("x");
            asked = WaitUntil([&] { return BoxText(Tree()).find("close the program") != std::string::npos; },
                              std::chrono::seconds(5));
            if (!asked)
                Key("Escape");
        }
        ASSERT_TRUE(asked) << BoxText(Tree());
        ASSERT_NE(WaitBox().find("close the program"), std::string::npos) << BoxText(Tree());
        std::optional<Node> yes;
        for (const Node& n : Tree())
            if (n.visible && n.type == "QPushButton" && n.text.find("Yes") != std::string::npos)
                yes = n;
        ASSERT_TRUE(yes) << Query("tree");
        Click(*yes);
        bool ended = false;
        for (int i = 0; i < 200 && !ended; ++i) {
            ended = ::waitpid(client_, nullptr, WNOHANG) == client_;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (ended)
            client_ = -1;
        ASSERT_TRUE(ended) << "the program did not end by File > Exit " << BoxText(Tree());
    }
    void Picture(const std::string& name) { Shot("illday-" + std::string(GetParam()) + "-" + name); }

    std::string TextOf(const std::string& window, int id) const {
        const auto tree = Tree();
        const Node* n = ControlOf(tree, window, id);
        return n != nullptr ? n->text : std::string("<none>");
    }
    std::optional<Node> EnabledButton(int id) const {
        for (const Node& n : Find(Tree(), "", id))
            if (n.enabled && n.visible)
                return n;
        return std::nullopt;
    }
    // A button of the list pressed until `done` (the wait indicator takes early clicks).
    void Press(int id, const std::function<bool()>& done) {
        ASSERT_TRUE(WaitUntil([&] { return EnabledButton(id).has_value(); })) << id << "\n" << Query("tree");
        ASSERT_TRUE(ClickUntil([&] { return EnabledButton(id); }, done)) << id << " " << BoxText(Tree());
    }
    // The next entry of a drop-down box chosen: a click opens its list, Escape closes it
    // with the box focused, Down chooses.
    void ChooseNext(int box) {
        const auto focused = [&] {
            for (const Node& n : Tree())
                if (n.id == box && n.visible && n.focus)
                    return true;
            return false;
        };
        ASSERT_TRUE(WaitUntil([&] { return EnabledButton(box).has_value(); })) << box << "\n" << Query("tree");
        Click(*EnabledButton(box));
        // The open list has the keyboard (no window of the probe's has it then).
        ASSERT_TRUE(WaitUntil([&] { return Focused() == "none" || focused(); })) << Focused();
        Key("Escape");
        ASSERT_TRUE(WaitUntil(focused)) << Focused();
        Key("Down");
    }
    // A dialog of that type answered with its OK button once it has the keyboard.
    void Confirm(const std::string& dialog) {
        ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), dialog).empty(); })) << dialog << "\n" << Query("tree");
        GiveKeyboard(Find(Tree(), dialog)[0].text);
        Picture(dialog);
        {
            const auto tree = Tree();
            const Node* ok = ControlOf(tree, dialog, 1);
            ASSERT_NE(ok, nullptr) << dialog << "\n" << Query("tree");
            Click(*ok);
        }
        ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), dialog).empty(); })) << dialog << " " << BoxText(Tree());
    }
    // A screen tab of the lending request's form clicked.
    void ScreenOfLendingForm(int screen) {
        const auto tree = Tree();
        const Node* tabs = ControlOf(tree, kLendingForm, kLendingFormTabs);
        ASSERT_NE(tabs, nullptr) << Query("tree");
        ASSERT_GT(tabs->items.size(), static_cast<std::size_t>(screen)) << Query("tree");
        Click(tabs->items[static_cast<std::size_t>(screen)]);
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = Tree();
            const Node* t = ControlOf(now, kLendingForm, kLendingFormTabs);
            return t != nullptr && t->items.size() > static_cast<std::size_t>(screen) &&
                   t->items[static_cast<std::size_t>(screen)].selected;
        })) << Query("tree");
    }
    // A tab of the main tab strip clicked.
    void ClickTab(int tab) {
        const auto tabs = Find(Tree(), "InterlibraryTabCtrl");
        ASSERT_FALSE(tabs.empty()) << Query("tree");
        ASSERT_GT(tabs[0].items.size(), static_cast<std::size_t>(tab)) << Query("tree");
        Click(tabs[0].items[static_cast<std::size_t>(tab)]);
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = Find(Tree(), "InterlibraryTabCtrl");
            return !now.empty() && now[0].items.size() > static_cast<std::size_t>(tab) &&
                   now[0].items[static_cast<std::size_t>(tab)].selected;
        })) << Query("tree");
    }
    // The last enabled control of that id on show, clicked once one shows.
    void ClickEnabled(int id) {
        std::optional<Node> control;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& n : Find(Tree(), "", id))
                if (n.visible && n.enabled)
                    control = n;
            return control.has_value();
        })) << Query("tree");
        Click(*control);
    }
    // The last item with room of the window's list that shows `part`, waited for; none
    // when it does not come.
    std::optional<Item> WaitListItem(const std::string& window, int id, const std::string& part) const {
        std::optional<Item> found;
        WaitUntil([&] {
            const auto tree = Tree();
            const Node* list = ControlOf(tree, window, id);
            if (list != nullptr)
                for (const Item& i : list->items)
                    if (i.text.find(part) != std::string::npos && i.width > 0)
                        found = i;
            return found.has_value();
        });
        return found;
    }
    // An item of a navigation tree on show, clicked by its text's beginning.
    void ClickTreeItem(const std::string& text) {
        std::optional<Item> found;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& n : Tree())
                if (n.visible && n.type.find("Tree") != std::string::npos)
                    for (const Item& i : n.items)
                        if (i.text.rfind(text, 0) == 0 && i.width > 0) {
                            found = i;
                            return true;
                        }
            return false;
        })) << text << "\n" << Query("tree");
        Click(*found);
    }
    // The number typed into a search bar's field and found.
    void FindByNumber(const std::string& bar, long number) {
        // A tab just clicked enables its bar's field once the switch has been handled.
        WaitUntil([&] {
            const auto now = Tree();
            const Node* e = BarEdit(now, bar, "VorlaEdit");
            return e != nullptr && e->enabled;
        });
        const auto tree = Tree();
        const Node* edit = BarEdit(tree, bar, "VorlaEdit");
        ASSERT_NE(edit, nullptr) << Query("tree");
        ASSERT_TRUE(edit->enabled) << bar << "'s number field is disabled";
        // While the tab's page loads the wait indicator takes the click: clicked again.
        const Node field = *edit;
        const auto focused = [&] {
            const auto now = Tree();
            const Node* e = BarEdit(now, bar, "VorlaEdit");
            return e != nullptr && e->focus;
        };
        ASSERT_TRUE(ClickUntil([&] { return std::optional<Node>(field); }, focused)) << Focused();
        Key("ctrl+a");
        Type(std::to_string(number) + "\n");
        ASSERT_TRUE(WaitShows("Requests (1)")) << BoxText(Tree()) << Query("tree");
    }
    void TypeIntoBar(const std::string& bar, const std::string& text) {
        const auto tree = Tree();
        const Node* edit = BarEdit(tree, bar, "VorlaEdit");
        ASSERT_NE(edit, nullptr) << Query("tree");
        const Node field = *edit;
        ASSERT_TRUE(ClickUntil([&] { return std::optional<Node>(field); }, [&] {
            const auto now = Tree();
            const Node* e = BarEdit(now, bar, "VorlaEdit");
            return e != nullptr && e->focus;
        })) << Focused();
        Key("ctrl+a");
        Type(text);
    }
    std::string BarText(const std::string& bar) const {
        const auto tree = Tree();
        const Node* e = BarEdit(tree, bar, "VorlaEdit");
        return e != nullptr ? e->text : std::string();
    }
    std::string Status(long number, const char* kind) const {
        return Text("SELECT status FROM ill_request WHERE number = " + std::to_string(number) + " AND kind = '" +
                    kind + "'");
    }
    bool StatusBecomes(long number, const char* kind, const std::string& status) {
        return WaitUntil([&] { return Status(number, kind) == status; });
    }
    // The request list's line of the request shows that status.
    bool ListShows(long number, const std::string& status) {
        return WaitUntil([&] {
            for (const Node& n : Tree())
                for (const Item& i : n.items)
                    if (i.text.find(std::to_string(number)) != std::string::npos &&
                        i.text.find(status) != std::string::npos)
                        return true;
            return false;
        });
    }
};

using Fs = std::filesystem::path;
constexpr int kTitle = 6436, kPatron = 6544, kPatronName = 6316;
constexpr int kLocate = 6711, kSend = 6212, kReceive = 6480, kReturn = 6481, kResponse = 6213;
constexpr int kResponseOptions = 6500, kResponseNewDate = 6215;
constexpr int kShipReturnBy = 6338, kShipSentOn = 6370;
constexpr int kShip = 6723, kCheckIn = 6714, kUnfilled = 6704, kStatusSelect = 6701, kStatusList = 6653;
constexpr int kPartnerName = 6670, kPartnerUpdate = 1, kPartnerNew = 6697, kPartnerCode = 6669;
constexpr int kMessageList = 6267, kMessageDismiss = 6313;
constexpr int kShipReturnDate = 6338;
constexpr int kRoster = 6591, kRosterLevel = 6538, kRosterSequence = 6540, kRearrange = 6523;

TEST_P(InterlibraryDayRealInputTest, RequestsThroughTheirDay) {
    StartClient();
    const long before = Count("SELECT COALESCE(MAX(number), 0) FROM ill_request WHERE kind = 'BOR'");

    // 1. A borrowing request for P0001: the patron's name comes on Tab.
    Key("alt+r");
    Key("r");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "NewRequestDlg").empty(); })) << Query("tree");
    GiveKeyboard(Find(Tree(), "NewRequestDlg")[0].text);
    ASSERT_NO_FATAL_FAILURE(ClickInto("NewRequestDlg", kTitle));
    Type("Harbours of the South");
    ASSERT_NO_FATAL_FAILURE(ClickInto("NewRequestDlg", kPatron));
    Type("P0001");
    Key("Tab");
    ASSERT_TRUE(WaitUntil([&] {
        const std::string name = TextOf("NewRequestDlg", kPatronName);
        return !name.empty() && name != "<none>";
    })) << "the patron's name did not come on Tab\n" << Query("tree");
    Picture("new-request");
    {
        const auto tree = Tree();
        const Node* send = ControlOf(tree, "NewRequestDlg", 1);
        ASSERT_NE(send, nullptr) << Query("tree");
        Click(*send);
    }
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "NewRequestDlg").empty(); })) << BoxText(Tree());
    const long number = Count("SELECT MAX(number) FROM ill_request WHERE kind = 'BOR'");
    ASSERT_GT(number, before);
    EXPECT_EQ(Text("SELECT patron_id || '|' || title FROM ill_request WHERE number = " + std::to_string(number)),
              "P0001|Harbours of the South");
    EXPECT_EQ(Status(number, "BOR"), "NEW");
    const long needBy = Count("SELECT need_by FROM ill_request WHERE number = " + std::to_string(number));

    // 2. Found by its number.
    ASSERT_NO_FATAL_FAILURE(FindByNumber("BorrowingBar", number));
    ASSERT_TRUE(ListShows(number, "NEW")) << Query("tree");

    // 2b. The reference index keeps the case typed, the number index takes capitals: the
    // rule follows the index chosen in the bar's list.
    ASSERT_NO_FATAL_FAILURE(ChooseBarIndex("BorrowingBar", "Reference"));
    ASSERT_NO_FATAL_FAILURE(TypeIntoBar("BorrowingBar", "ab"));
    ASSERT_TRUE(WaitUntil([&] { return BarText("BorrowingBar") == "ab"; })) << BarText("BorrowingBar");
    Picture("bar-reference");
    ASSERT_NO_FATAL_FAILURE(ChooseBarIndex("BorrowingBar", "Number"));
    ASSERT_NO_FATAL_FAILURE(TypeIntoBar("BorrowingBar", "cd"));
    ASSERT_TRUE(WaitUntil([&] { return BarText("BorrowingBar") == "CD"; })) << BarText("BorrowingBar");

    // 3. Located: the preview, when it comes, confirmed.
    ASSERT_TRUE(WaitUntil([&] { return EnabledButton(kLocate).has_value(); })) << Query("tree");
    ASSERT_TRUE(ClickUntil([&] { return EnabledButton(kLocate); },
                           [&] { return Status(number, "BOR") == "WAP" || !Find(Tree(), "LocatePreviewDlg").empty(); }))
        << BoxText(Tree());
    if (Status(number, "BOR") != "WAP") {
        ASSERT_NO_FATAL_FAILURE(Confirm("LocatePreviewDlg"));
    }
    ASSERT_TRUE(StatusBecomes(number, "BOR", "WAP")) << BoxText(Tree());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ill_supplier WHERE request = " + std::to_string(number)), 2);

    // 4. Sent to its first lender; the need-by date is kept.
    ASSERT_NO_FATAL_FAILURE(Press(kSend, [&] { return Status(number, "BOR") == "SV"; }));
    ASSERT_TRUE(ListShows(number, "SV")) << Query("tree");
    EXPECT_EQ(Text("SELECT partner FROM ill_request WHERE number = " + std::to_string(number)), "NORDLIB");
    EXPECT_EQ(Count("SELECT need_by FROM ill_request WHERE number = " + std::to_string(number)), needBy);
    Picture("sent");

    // 5. Its log read: created, located, sent.
    ASSERT_NO_FATAL_FAILURE(ClickTreeItem("Log"));
    ASSERT_TRUE(WaitShows("Located")) << Query("tree");
    EXPECT_TRUE(Shows(Tree(), "Sent"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ill_log WHERE request = " + std::to_string(number) + " AND kind = 'BOR'"),
              3);
    Picture("log");

    // 6. The administration tab, then a restart: it opens there; the borrowing tab has
    // its number field and its own list again.
    ASSERT_NO_FATAL_FAILURE(ClickTab(2));
    ASSERT_TRUE(WaitShows("Partners")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(Quit());
    StartClient();
    ASSERT_TRUE(WaitShows("Partners")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickTab(0));
    ASSERT_NO_FATAL_FAILURE(FindByNumber("BorrowingBar", number));
    ASSERT_TRUE(ListShows(number, "SV")) << Query("tree");
    EXPECT_FALSE(Shows(Tree(), "Lending requests"));
    Picture("after-restart");

    // 7. Received from the lender: a returnable loan.
    ASSERT_TRUE(WaitUntil([&] { return EnabledButton(kReceive).has_value(); })) << Query("tree");
    ASSERT_TRUE(ClickUntil([&] { return EnabledButton(kReceive); },
                           [&] { return !Find(Tree(), "MaterialTypeDlg").empty(); }))
        << BoxText(Tree());
    ASSERT_NO_FATAL_FAILURE(Confirm("MaterialTypeDlg"));
    ASSERT_NO_FATAL_FAILURE(Confirm("ReceiveReturn"));
    ASSERT_TRUE(StatusBecomes(number, "BOR", "LON")) << BoxText(Tree());
    ASSERT_TRUE(ListShows(number, "LON")) << Query("tree");
    EXPECT_GT(Count("SELECT due_date FROM ill_request WHERE number = " + std::to_string(number)), 0);

    // 8. Renewed: the patron asks for longer, the lender is asked with a new date.
    ASSERT_TRUE(ClickUntil([&] { return EnabledButton(kResponse); },
                           [&] { return !Find(Tree(), "BorResponseDlg").empty(); }))
        << BoxText(Tree());
    GiveKeyboard(Find(Tree(), "BorResponseDlg")[0].text);
    ASSERT_NO_FATAL_FAILURE(ChooseNext(kResponseOptions));
    ASSERT_NO_FATAL_FAILURE(ClickInto("BorResponseDlg", kResponseNewDate));
    Key("Home");
    Type("31122027");
    ASSERT_NO_FATAL_FAILURE(Confirm("BorResponseDlg"));
    ASSERT_TRUE(StatusBecomes(number, "BOR", "RNR")) << BoxText(Tree());
    ASSERT_TRUE(ListShows(number, "RNR")) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ill_message WHERE request = " + std::to_string(number) +
                    " AND type = 'RE' AND direction = 'OUT'"),
              1);

    // 9. Returned to the lender.
    ASSERT_TRUE(ClickUntil([&] { return EnabledButton(kReturn); },
                           [&] { return !Find(Tree(), "AddNoteDlg").empty(); }))
        << BoxText(Tree());
    ASSERT_NO_FATAL_FAILURE(Confirm("AddNoteDlg"));
    ASSERT_TRUE(StatusBecomes(number, "BOR", "RT")) << BoxText(Tree());
    ASSERT_TRUE(ListShows(number, "RT")) << Query("tree");

    // 10. A lending request found on the lending tab and shipped, dated the middle of last
    // month, to be back by the first of this one: it is overdue at once, and the status tree
    // counts it there.
    ASSERT_NO_FATAL_FAILURE(ClickTab(1));
    ASSERT_NO_FATAL_FAILURE(FindByNumber("LendingBar", 2001));
    ASSERT_TRUE(ClickUntil([&] { return EnabledButton(kShip); },
                           [&] { return !Find(Tree(), "ShipTypeDlg").empty() || !Find(Tree(), "ShipReturnDlg").empty(); }))
        << BoxText(Tree());
    if (!Find(Tree(), "ShipTypeDlg").empty()) {
        ASSERT_NO_FATAL_FAILURE(Confirm("ShipTypeDlg"));
    }
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "ShipReturnDlg").empty(); })) << Query("tree");
    GiveKeyboard(Find(Tree(), "ShipReturnDlg")[0].text);
    ASSERT_NO_FATAL_FAILURE(ClickInto("ShipReturnDlg", kShipSentOn));
    Key("Home");
    Type("15112026");
    ASSERT_NO_FATAL_FAILURE(ClickInto("ShipReturnDlg", kShipReturnBy));
    Key("Home");
    Type("01122026");
    ASSERT_NO_FATAL_FAILURE(Confirm("ShipReturnDlg"));
    ASSERT_TRUE(StatusBecomes(2001, "LEND", "OVD")) << Status(2001, "LEND") << BoxText(Tree());
    EXPECT_EQ(Count("SELECT due_date FROM ill_request WHERE number = 2001 AND kind = 'LEND'"), 20261201);
    ASSERT_TRUE(ListShows(2001, "OVD")) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ClickEnabled(2007));
    ASSERT_TRUE(WaitShows("Overdue (1)")) << Query("tree");
    Picture("overdue");
    ASSERT_NO_FATAL_FAILURE(ClickEnabled(2003));  // the function tree again, and the request
    ASSERT_NO_FATAL_FAILURE(FindByNumber("LendingBar", 2001));

    // 11. Checked in when it came back.
    ASSERT_TRUE(ClickUntil([&] { return EnabledButton(kCheckIn); },
                           [&] { return !Find(Tree(), "AddNoteDlg").empty(); }))
        << BoxText(Tree());
    ASSERT_NO_FATAL_FAILURE(Confirm("AddNoteDlg"));
    ASSERT_TRUE(StatusBecomes(2001, "LEND", "RCV")) << BoxText(Tree());
    ASSERT_TRUE(ListShows(2001, "RCV")) << Query("tree");

    // The request's own screen shows the day it was opened (a date the server answers as a
    // number), then the list's first screen again.
    ASSERT_NO_FATAL_FAILURE(ScreenOfLendingForm(2));
    ASSERT_TRUE(WaitUntil([&] {
        const std::string opened = TextOf(kLendingForm, kOpenDate);
        return opened != "<none>" && opened.find_first_of("0123456789") != std::string::npos;
    })) << TextOf(kLendingForm, kOpenDate) << "\n" << Query("tree");
    Picture("lending-request-dates");
    ASSERT_NO_FATAL_FAILURE(ScreenOfLendingForm(0));

    // 12. A lending request received from a partner, and answered: it cannot be filled.
    const long lendBefore = Count("SELECT COALESCE(MAX(number), 0) FROM ill_request WHERE kind = 'LEND'");
    Key("alt+r");
    Key("e");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "NewRequestDlg").empty(); })) << Query("tree");
    GiveKeyboard(Find(Tree(), "NewRequestDlg")[0].text);
    ASSERT_NO_FATAL_FAILURE(ClickInto("NewRequestDlg", kPatron));  // the partner's code on the lending side
    Type("westlib");
    ASSERT_NO_FATAL_FAILURE(ClickInto("NewRequestDlg", kTitle));
    Type("Lighthouses");
    Picture("new-lending-request");
    {
        const auto tree = Tree();
        const Node* send = ControlOf(tree, "NewRequestDlg", 1);
        ASSERT_NE(send, nullptr) << Query("tree");
        Click(*send);
    }
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "NewRequestDlg").empty(); })) << BoxText(Tree());
    const long lending = Count("SELECT MAX(number) FROM ill_request WHERE kind = 'LEND'");
    ASSERT_GT(lending, lendBefore);
    EXPECT_EQ(Text("SELECT partner || '|' || title FROM ill_request WHERE kind = 'LEND' AND number = " +
                   std::to_string(lending)),
              "WESTLIB|Lighthouses");
    ASSERT_NO_FATAL_FAILURE(ClickTab(1));
    ASSERT_NO_FATAL_FAILURE(FindByNumber("LendingBar", lending));
    ASSERT_TRUE(ClickUntil([&] { return EnabledButton(kUnfilled); },
                           [&] { return !Find(Tree(), "AnswerUnfilledDlg").empty(); }))
        << BoxText(Tree());
    ASSERT_NO_FATAL_FAILURE(Confirm("AnswerUnfilledDlg"));
    ASSERT_TRUE(StatusBecomes(lending, "LEND", "UNF")) << BoxText(Tree());
    ASSERT_TRUE(ListShows(lending, "UNF")) << Query("tree");

    // 13. A request of a status chosen from the status tree: the line picked is the one
    // shown, and the bar names it.
    ASSERT_NO_FATAL_FAILURE(ClickTab(0));
    ASSERT_NO_FATAL_FAILURE(ClickEnabled(2007));
    ASSERT_NO_FATAL_FAILURE(ClickTreeItem("New request"));
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* list = ControlOf(tree, "RequestStatusView", kStatusList);
        return list != nullptr && list->items.size() >= 2;
    })) << Query("tree");
    {
        const auto tree = Tree();
        const Node* list = ControlOf(tree, "RequestStatusView", kStatusList);
        ASSERT_NE(list, nullptr);
        std::optional<Item> line;
        for (const Item& i : list->items)
            if (i.text.find("1101") != std::string::npos)
                line = i;
        ASSERT_TRUE(line) << Query("tree");
        Click(*line);
    }
    Picture("status-view");
    ASSERT_NO_FATAL_FAILURE(Press(kStatusSelect, [&] { return Shows(Tree(), "Request 1101"); }));
    // The borrowing list holds the line picked, not 1003, new too.
    ASSERT_TRUE(WaitUntil([&] {
        for (const Node& list : Find(Tree(), "AListBox", 6721))
            if (list.visible)
                return list.items.size() == 1 && list.items[0].text.find("1101") != std::string::npos;
        return false;
    })) << Query("tree");
    Picture("status-selected");

    // 14. The lender's answer read: the recall WESTLIB sent for 1002, from the status
    // tree's messages; Select shows its request, and the answer is dismissed.
    ASSERT_NO_FATAL_FAILURE(ClickEnabled(2007));
    ASSERT_NO_FATAL_FAILURE(ClickTreeItem("Messages RC"));
    const std::optional<Item> recall = WaitListItem("RequestMessageView", kMessageList, "1002");
    ASSERT_TRUE(recall) << Query("tree");
    // Its date in the library's style, not as the server keeps it.
    EXPECT_FALSE(std::regex_search(recall->text, std::regex("[0-9]{8}"))) << recall->text;
    Click(*recall);
    ASSERT_TRUE(WaitShows("The item is recalled.")) << Query("tree");
    Picture("lender-answer");
    ASSERT_NO_FATAL_FAILURE(Press(kMessageDismiss, [&] {
        return Text("SELECT active FROM ill_message WHERE number = 502") == "N";
    }));

    // 14b. The patron no longer needs 1002: the request cancelled from its responses; the
    // request and its lender are cancelled, and its line says so.
    ASSERT_NO_FATAL_FAILURE(ClickEnabled(2003));
    ASSERT_NO_FATAL_FAILURE(FindByNumber("BorrowingBar", 1002));
    ASSERT_TRUE(ClickUntil([&] { return EnabledButton(kResponse); },
                           [&] { return !Find(Tree(), "BorResponseDlg").empty(); }))
        << BoxText(Tree());
    GiveKeyboard(Find(Tree(), "BorResponseDlg")[0].text);
    ASSERT_NO_FATAL_FAILURE(ChooseNext(kResponseOptions));
    for (const char* key : {"Down", "Up"})
        for (int step = 0; step < 12 && TextOf("BorResponseDlg", kResponseOptions) != "Cancel the request"; ++step) {
            Key(key);
            WaitUntil([&] { return TextOf("BorResponseDlg", kResponseOptions) == "Cancel the request"; },
                      std::chrono::milliseconds(400));
        }
    ASSERT_EQ(TextOf("BorResponseDlg", kResponseOptions), "Cancel the request") << Query("tree");
    ASSERT_NO_FATAL_FAILURE(Confirm("BorResponseDlg"));
    ASSERT_TRUE(StatusBecomes(1002, "BOR", "CA")) << Status(1002, "BOR") << BoxText(Tree());
    EXPECT_EQ(Text("SELECT status FROM ill_supplier WHERE request = 1002 AND sequence = 1"), "CA");
    ASSERT_TRUE(ListShows(1002, "CA")) << Query("tree");
    Picture("cancelled");

    // 15. A partner's name changed on the administration tab.
    ASSERT_NO_FATAL_FAILURE(ClickTab(2));
    ASSERT_NO_FATAL_FAILURE(ClickTreeItem("Partners"));
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        return ControlOf(tree, "AdminPartnersExpand", kPartnerName) != nullptr;
    }))
        << Query("tree");
    const std::string partner = Text("SELECT code FROM ill_partner ORDER BY code LIMIT 1");
    ASSERT_NO_FATAL_FAILURE(ClickInto("AdminPartnersExpand", kPartnerName));
    Key("ctrl+a");
    Type("Renamed Partner");
    ASSERT_NO_FATAL_FAILURE(Press(kPartnerUpdate, [&] {
        return Text("SELECT name FROM ill_partner WHERE code = '" + partner + "'") == "Renamed Partner";
    }));
    ASSERT_TRUE(WaitShows("Renamed Partner")) << Query("tree");
    Picture("partner");

    // 15b. A new partner saved: the list starts at it, which is selected and shown.
    const std::string added = std::string("EAST") + (std::string(GetParam()) == "rtl" ? "R" : "L");
    ASSERT_NO_FATAL_FAILURE(Press(kPartnerNew, [&] { return !Find(Tree(), "AddAdminPartner").empty(); }));
    ASSERT_NO_FATAL_FAILURE(Confirm("AddAdminPartner"));
    ASSERT_NO_FATAL_FAILURE(ClickInto("AdminPartnersExpand", kPartnerCode));
    Type(added);
    ASSERT_NO_FATAL_FAILURE(ClickInto("AdminPartnersExpand", kPartnerName));
    Key("ctrl+a");
    Type("East Library");
    ASSERT_NO_FATAL_FAILURE(Press(kPartnerUpdate, [&] {
        return Text("SELECT name FROM ill_partner WHERE code = '" + added + "'") == "East Library";
    }));
    ASSERT_TRUE(WaitUntil([&] { return TextOf("AdminPartnersExpand", kPartnerCode) == added; })) << Query("tree");
    ASSERT_TRUE(WaitShows("East Library")) << Query("tree");
    Picture("new-partner");

    // 16. The roster rearranged: the second lender of the books' first level moved to the
    // top of its level.
    ASSERT_NO_FATAL_FAILURE(ClickTreeItem("Potential partners"));
    const std::optional<Item> west = WaitListItem("AdminPotentialPartner", kRoster, "WESTLIB");
    ASSERT_TRUE(west) << Query("tree");
    Click(*west);
    // Move to: its level, then the first place of it.
    ASSERT_NO_FATAL_FAILURE(ChooseNext(kRosterLevel));
    ASSERT_TRUE(WaitUntil([&] { return EnabledButton(kRosterSequence).has_value(); })) << Query("tree");
    ASSERT_NO_FATAL_FAILURE(ChooseNext(kRosterSequence));
    ASSERT_NO_FATAL_FAILURE(Press(kRearrange, [&] {
        return Text("SELECT partner FROM ill_roster WHERE unit = 'DEMO-ILL' AND medium = 'BOOK' AND level = 1 AND "
                    "sequence = 1") == "WESTLIB";
    }));
    Picture("roster");
    EXPECT_EQ(BoxText(Tree()), "");
}

// A lending request's log counted beside its tree node as its page lists it, and the
// count following a shipment; the page's Filter button inside its pane; a return date
// before the ship date refused and named; the interface language switched with the
// request on show: the bar and the lists agree, and the request is found again.
TEST_P(InterlibraryDayRealInputTest, LogCountsShipDatesAndALanguageSwitch) {
    const bool rtl = std::string(GetParam()) == "rtl";
    ArabicOnEnglishTables(rtl ? "ARA R Arabic\nENG L English\n" : "ENG L English\nARA R Arabic\n");
    StartClient();
    const auto logged = [&] {
        return Count("SELECT COUNT(*) FROM ill_log WHERE request = 2001 AND kind = 'LEND'");
    };
    const auto logNode = [&] {
        for (const Node& n : Tree())
            if (n.visible && n.type.find("LendingTree") != std::string::npos)
                for (const Item& i : n.items)
                    if (i.text.rfind("Log", 0) == 0)
                        return i.text;
        return std::string("<none>");
    };
    ASSERT_NO_FATAL_FAILURE(ClickTab(1));
    ASSERT_NO_FATAL_FAILURE(FindByNumber("LendingBar", 2001));
    const long entries = logged();
    ASSERT_NO_FATAL_FAILURE(ClickTreeItem("Log"));
    ASSERT_TRUE(WaitUntil([&] { return logNode() == "Log (" + std::to_string(entries) + ")"; })) << logNode();
    // The page lists as many entries, and its Filter button lies inside the pane.
    ASSERT_TRUE(WaitUntil([&] {
        for (const Node& list : Find(Tree(), "", 6204))
            if (list.visible && list.items.size() == static_cast<std::size_t>(entries))
                return true;
        return false;
    })) << Query("tree");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    {
        const auto tree = Tree();
        const Node* filter = ControlOf(tree, "RequestLog", 6051);
        ASSERT_NE(filter, nullptr) << Query("tree");
        const auto view = std::find_if(tree.begin(), tree.end(), [&](const Node& n) { return n.handle == filter->parent; });
        ASSERT_NE(view, tree.end());
        EXPECT_TRUE(filter->visible);
        EXPECT_LE(filter->y + filter->height, view->y + view->height)
            << "Filter " << filter->y << "+" << filter->height << " below its pane " << view->y << "+" << view->height;
    }
    Picture("log-counted");

    // Shipped with a return date before the ship date: refused, the field named, nothing shipped.
    ASSERT_NO_FATAL_FAILURE(ClickTreeItem("Requests"));
    ASSERT_TRUE(ClickUntil([&] { return EnabledButton(kShip); },
                           [&] { return !Find(Tree(), "ShipTypeDlg").empty() || !Find(Tree(), "ShipReturnDlg").empty(); }))
        << BoxText(Tree());
    if (!Find(Tree(), "ShipTypeDlg").empty()) {
        ASSERT_NO_FATAL_FAILURE(Confirm("ShipTypeDlg"));
    }
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "ShipReturnDlg").empty(); })) << Query("tree");
    GiveKeyboard(Find(Tree(), "ShipReturnDlg")[0].text);
    ASSERT_NO_FATAL_FAILURE(ClickInto("ShipReturnDlg", kShipReturnDate));
    Key("Home");
    Type("01012020");
    {
        const auto tree = Tree();
        const Node* ok = ControlOf(tree, "ShipReturnDlg", 1);
        ASSERT_NE(ok, nullptr) << Query("tree");
        Click(*ok);
    }
    ASSERT_TRUE(WaitShows("The expected return date is before the ship date")) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Status(2001, "LEND"), "NEW");
    EXPECT_FALSE(Find(Tree(), "ShipReturnDlg").empty());
    Picture("ship-date-refused");
    // A date after it goes.
    ASSERT_NO_FATAL_FAILURE(ClickInto("ShipReturnDlg", kShipReturnDate));
    Key("Home");
    Type("31122030");
    ASSERT_NO_FATAL_FAILURE(Confirm("ShipReturnDlg"));
    ASSERT_TRUE(StatusBecomes(2001, "LEND", "SL")) << BoxText(Tree());
    EXPECT_EQ(Count("SELECT due_date FROM ill_request WHERE number = 2001 AND kind = 'LEND'"), 20301231);
    // The log has the shipment, and its node says so.
    ASSERT_EQ(logged(), entries + 1);
    ASSERT_NO_FATAL_FAILURE(ClickTreeItem("Log"));
    ASSERT_TRUE(WaitUntil([&] { return logNode() == "Log (" + std::to_string(entries + 1) + ")"; })) << logNode();

    // The language switched with the request on show: the selection goes with the library's
    // texts, and the bar names none; found again, it is shown in the new language.
    ASSERT_EQ(Query("direction R"), "ok\n");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    const auto barInfo = [&] {
        for (const Node& bar : Find(Tree(), "LendingBar"))
            for (const Node& n : Tree())
                if (n.parent == bar.handle && n.id == 2009)
                    return n.text;
        return std::string("<none>");
    };
    EXPECT_TRUE(WaitUntil([&] { return barInfo().find("2001") == std::string::npos; })) << barInfo();
    Picture("language-switched");
    ASSERT_NO_FATAL_FAILURE(ClickTab(1));
    ASSERT_NO_FATAL_FAILURE(FindByNumber("LendingBar", 2001));
    ASSERT_TRUE(ListShows(2001, "SL")) << Query("tree");
    EXPECT_TRUE(WaitUntil([&] { return barInfo().find("2001") != std::string::npos; })) << barInfo();
    Picture("language-switched-found");
    EXPECT_EQ(BoxText(Tree()), "");
}

INSTANTIATE_TEST_SUITE_P(Directions, InterlibraryDayRealInputTest, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
