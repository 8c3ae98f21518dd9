// The laid-out cataloguing client as a cataloguer uses it: logged in on the demo library,
// a record number typed into the record bar with Enter, and a word typed into the search
// tab's find form, the set shown and its record handed on with the brief page's Catalog
// button; each record ends on the record page. Then the record editor's roads in both
// reading directions: a record locked, typed into, sent and opened again; the clerk
// refused outside the title; a new record sent with faults, then titled and stored.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/Files.h"
#include "realinput/RealInputSession.h"
#include "tools/demo/DemoSetup.h"

namespace {

class CatalogRealInputTest : public vorla::test::RealInputSession {
  protected:
    CatalogRealInputTest() : RealInputSession("catalog", "Cataloguing") {}

    // The record page shows a record: its title in the record bar, the record editor on show.
    bool RecordPageShows(const std::string& title) const {
        const auto tree = Tree();
        return Shows(tree, title) &&
               (!Find(tree, "::RecordEditorOld").empty() || !Find(tree, "::RecordEditorNew").empty());
    }
    bool WaitRecordPage(const std::string& title) {
        return WaitUntil([&] { return RecordPageShows(title); });
    }
    // An entry of the search tab's tree (1 Find, 2 Browse, 3 Show); `page` is the form it shows.
    // The page of the search tree's entry; back once it is laid out, so that a click on
    // its controls lands where the tree says they are (a loaded machine shows the page
    // before its layout in the reading direction is through).
    void OpenSearchPage(int entry, const std::string& page) {
        WaitUntil([&] { return !Find(Tree(), "SearchTree").empty(); });
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        const auto trees = Find(Tree(), "SearchTree");
        ASSERT_EQ(trees.size(), 1u) << Query("tree");
        ASSERT_GT(trees[0].items.size(), static_cast<std::size_t>(entry));
        Click(trees[0].items[static_cast<std::size_t>(entry)]);
        ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), page).empty(); }))
            << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(WaitSettled()) << Query("tree");
    }
    // The record by its number in the record bar; back once the record page shows it and
    // the panes around the editor have their answers from the server.
    void OpenFromRecordBar(const std::string& number, const std::string& title) {
        const auto tree = Tree();
        const Node* edit = BarEdit(tree, "RecordBar", "VorlaEdit");
        ASSERT_NE(edit, nullptr) << Query("tree");
        Click(*edit);
        ASSERT_TRUE(FocusIn("RecordBar", "VorlaEdit")) << Focused();
        Type(number + "\n");
        ASSERT_TRUE(WaitRecordPage(title)) << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(WaitUntil([&] {
            const auto nav = Find(Tree(), "NavigateTree");
            return !nav.empty() && !nav[0].items.empty();
        })) << Query("tree");
    }
    // The editor on show (the record page's first editor column).
    Node Editor() const {
        const auto editors = Find(Tree(), "::RecordEditorOld");
        return editors.empty() ? Node{} : editors[0];
    }
    // How often the client beeped (-1 when the probe does not say).
    int Beeps() const {
        const std::string answer = Query("beeps");
        return answer.empty() || answer[0] < '0' || answer[0] > '9' ? -1 : std::atoi(answer.c_str());
    }
    // The keyboard focus is in a window of that type or in one of its children.
    bool FocusWithin(const std::string& type) const {
        const auto tree = Tree();
        std::vector<long> owners;
        for (const Node& n : Find(tree, type)) owners.push_back(n.handle);
        for (const Node& n : tree) {
            if (!n.focus)
                continue;
            for (long at = n.handle; at != 0;) {
                if (std::find(owners.begin(), owners.end(), at) != owners.end())
                    return true;
                const auto up =
                    std::find_if(tree.begin(), tree.end(), [&](const Node& m) { return m.handle == at; });
                at = up != tree.end() ? up->parent : 0;
            }
        }
        return false;
    }
    static constexpr int kRowHeight = 16;
    static constexpr int kFirstRowMiddle = 7;

    // A control of the forms by its id, on show.
    void ClickControl(const std::string& type, int id) {
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        const auto found = Find(Tree(), type, id);
        ASSERT_EQ(found.size(), 1u) << type << " " << id << "\n" << Query("tree");
        Click(found[0]);
    }
};

constexpr int kFirstFindText = 6648;
constexpr int kOpenTagList = 6006;
constexpr int kFormatList = 6008;
constexpr int kShowSet = 6603;
constexpr int kCatalogSet = 6009;

TEST_F(CatalogRealInputTest, AWordTypedInTheFindFormFindsTheRecordAndCatalogOpensIt) {
    StartClient();
    // Logged in on the demo library.
    const auto frame = Find(Tree(), "CatalogMainFrame");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_NE(frame[0].text.find("(DEMO)"), std::string::npos) << frame[0].text;
    EXPECT_NE(frame[0].text.find("User DEMO"), std::string::npos) << frame[0].text;

    ClickMainTab("Search");
    OpenSearchPage(1, "SearchFind");
    ClickControl("AUnicodeEdit", kFirstFindText);
    ASSERT_TRUE(WaitUntil([&] {
        const auto edit = Find(Tree(), "AUnicodeEdit", kFirstFindText);
        return !edit.empty() && edit[0].focus;
    })) << Focused();
    // Each key typed once: the set's query is the word as typed.
    Type("quiet\n");
    ASSERT_TRUE(WaitUntil([&] {
        const auto show = Find(Tree(), "VorlaButton", kShowSet);
        return !show.empty() && show[0].enabled;
    })) << BoxText(Tree()) << Query("tree");
    Shot("catalog-find");
    ClickControl("VorlaButton", kShowSet);
    // The set's text and its base.
    ASSERT_TRUE(WaitShows("(WRD = (quiet)) DEMO01")) << BoxText(Tree()) << Query("tree");
    Shot("catalog-brief");

    // The brief page hands the record on: the record page shows it, no message box. A
    // click the wait indicator took is made again while no record page shows.
    const auto catalogButton = [&]() -> std::optional<Node> {
        const auto buttons = Find(Tree(), "VorlaButton", kCatalogSet);
        return buttons.empty() ? std::nullopt : std::optional<Node>(buttons[0]);
    };
    ASSERT_TRUE(ClickUntil(catalogButton, [&] { return RecordPageShows("The Quiet Shelf"); }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Shot("catalog-record-from-search");
    ExpectQuietLog();
}

TEST_F(CatalogRealInputTest, ARecordNumberTypedIntoTheRecordBarOpensTheRecord) {
    StartClient();
    const auto tree = Tree();
    const Node* number = BarEdit(tree, "RecordBar", "VorlaEdit");
    ASSERT_NE(number, nullptr) << Query("tree");
    Click(*number);
    ASSERT_TRUE(FocusIn("RecordBar", "VorlaEdit")) << Focused();
    Type("1004\n");
    ASSERT_TRUE(WaitRecordPage("Night Trains")) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    // The bar is emptied for the next number.
    const auto after = Tree();
    ASSERT_NE(BarEdit(after, "RecordBar", "VorlaEdit"), nullptr);
    EXPECT_EQ(BarEdit(after, "RecordBar", "VorlaEdit")->text, "");
    Shot("catalog-record-bar");
    ExpectQuietLog();
}

// The cataloguer's roads through the record editor, in each reading direction: the
// interface starts in English (left to right) or in Arabic (right to left; the English
// tables copied for it).
class CatalogRoadTest : public CatalogRealInputTest, public ::testing::WithParamInterface<char> {
  protected:
    void SetUp() override {
        CatalogRealInputTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || GetParam() != 'R')
            return;
        ArabicOnEnglishTables("ARA R Arabic\nENG L English\n");
    }
    // The picture of a step, named for the reading direction.
    void Step(const std::string& name) { Shot(name + (GetParam() == 'R' ? "-rtl" : "-ltr")); }
    // A click on the text of the editor's row (0 the leader): right to left, the text
    // column is the editor's left one.
    void ClickText(int row) {
        const Node editor = Editor();
        ASSERT_GT(editor.width, 0) << Query("tree");
        const int x = GetParam() == 'R' ? editor.x + 40 : editor.x + editor.width * 3 / 5;
        ClickAt(x, editor.y + kFirstRowMiddle + row * kRowHeight);
        ASSERT_TRUE(WaitUntil([&] { return Editor().focus; })) << Focused();
    }
    // The run command's settings again, with another staff user's login.
    void LogInAs(const std::string& user) {
        vorla::platform::SetWindowsDirectory((config_ / "vorla").string());
        vorla::demo::DemoSetupOptions options;
        options.program = program_;
        options.root = root_.string();
        options.profileDirectory = (dir_.path() / "profile").string();
        options.port = port_;
        options.user = user;
        std::string whyNot;
        const bool written = vorla::demo::WriteDemoSettings(options, whyNot);
        vorla::platform::SetWindowsDirectory("");
        ASSERT_TRUE(written) << whyNot;
    }
    std::string Record(long number) const {
        return Text("SELECT block FROM catalog_record WHERE doc = " + std::to_string(number));
    }
};

INSTANTIATE_TEST_SUITE_P(Catalog, CatalogRoadTest, ::testing::Values('L', 'R'),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return std::string(info.param == 'R' ? "RightToLeft" : "LeftToRight");
                         });

// Record 1001 from the record bar, locked, its title typed into (a word, a wrong letter
// taken back with Backspace) and given a subfield, sent; closed and opened again, it
// shows the change, which the demo database holds.
TEST_P(CatalogRoadTest, ALockedRecordTypedIntoAndSentShowsTheChangeWhenOpenedAgain) {
    StartClient();
    if (GetParam() == 'R') {
        const auto bar = BarEdit(Tree(), "RecordBar", "VorlaEdit");
        ASSERT_NE(bar, nullptr);
        EXPECT_GT(bar->x, 500) << "the record bar's number field is not on the right";
    }
    OpenFromRecordBar("1001", "The Quiet Shelf");
    Step("catalog-road-opened");
    ChooseMenu("alt+r", "Lock record");
    ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM editor_lock WHERE staff = 'DEMO'") == 1; }))
        << BoxText(Tree());
    ClickText(3);
    Key("End");
    Type(" againx");
    Key("BackSpace");
    ChooseMenu("alt+t", "New subfield");
    Type("cR. Marlowe");
    Step("catalog-road-typed");
    ChooseMenu("alt+r", "Send to server");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] { return Record(1001).find("$$aThe Quiet Shelf again$$cR. Marlowe") != std::string::npos; }))
        << Record(1001) << "\n" << BoxText(Tree());
    EXPECT_EQ(BoxText(Tree()), "");
    Step("catalog-road-sent");

    ChooseMenu("alt+r", "Close record");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "::RecordEditorOld").empty() || !Shows(Tree(), "The Quiet Shelf"); }))
        << BoxText(Tree()) << Query("tree");
    OpenFromRecordBar("1001", "The Quiet Shelf again");
    Step("catalog-road-again");
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}

// Edit > Open form on the title of record 1001: the library's form for 245 (in the
// interface language's own file, which the demo's package has for both) takes the
// editors' place; Cancel brings the record's editor back.
TEST_P(CatalogRoadTest, OpenFormOnTheTitleShowsTheTitlesForm) {
    StartClient();
    OpenFromRecordBar("1001", "The Quiet Shelf");
    ClickText(3);
    ChooseMenu("alt+e", "Open form");
    ASSERT_TRUE(WaitShows("Statement of responsibility")) << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(Shows(Tree(), "Remainder of title"));
    Step("catalog-title-form");
    ClickButton("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return !Shows(Tree(), "Statement of responsibility") && Editor().width > 0; }))
        << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}

// Record > Two editors with record 1001 open: the two editor columns side by side,
// column 0 (the record's) on the reading direction's leading side, as the rest of
// the work area is laid out.
TEST_P(CatalogRoadTest, TwoEditorsStandInTheReadingDirection) {
    StartClient();
    OpenFromRecordBar("1001", "The Quiet Shelf");
    ChooseMenu("alt+r", "Two editors");
    std::vector<Node> editors;
    ASSERT_TRUE(WaitUntil([&] {
        editors.clear();
        for (const Node& n : Find(Tree(), "::RecordEditorOld"))
            if (n.visible && n.width > 0)
                editors.push_back(n);
        return editors.size() == 2;
    })) << Query("tree");
    // Column 0's editor was made first.
    EXPECT_EQ(editors[0].x > editors[1].x, GetParam() == 'R') << editors[0].x << " " << editors[1].x;
    Step("catalog-two-editors");
    EXPECT_EQ(BoxText(Tree()), "");

    // Chosen again, where the pointer still rests from the first time: one editor, the
    // record's, across the work area.
    ChooseMenu("alt+r", "Two editors");
    ASSERT_TRUE(WaitUntil([&] {
        int shown = 0;
        for (const Node& n : Find(Tree(), "::RecordEditorOld"))
            if (n.visible && n.width > 0)
                ++shown;
        return shown == 1;
    })) << Query("tree");
    Step("catalog-one-editor-again");
    EXPECT_TRUE(Shows(Tree(), "The Quiet Shelf")) << BoxText(Tree());
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}

// The desk clerk may edit only the title: a key typed into the author is refused (the
// field drawn grey), one typed into the title goes in, and the record sent keeps the
// author as it was.
TEST_P(CatalogRoadTest, TheClerkEditsTheTitleAndNoOtherField) {
    ASSERT_NO_FATAL_FAILURE(LogInAs("CLERK"));
    StartClient();
    const auto frame = Find(Tree(), "CatalogMainFrame");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_NE(frame[0].text.find("User CLERK"), std::string::npos) << frame[0].text;
    OpenFromRecordBar("1001", "The Quiet Shelf");
    ClickText(2);
    Key("End");
    const int beeps = Beeps();
    ASSERT_GE(beeps, 0);
    Type("x");
    // The refused key is heard; the author, drawn grey, keeps its text.
    ASSERT_TRUE(WaitUntil([&] { return Beeps() > beeps; })) << Focused();
    Step("catalog-clerk-author-refused");
    ClickText(3);
    Key("End");
    Type(" (desk copy)");
    Step("catalog-clerk-title-typed");
    ChooseMenu("alt+r", "Send to server");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] { return Record(1001).find("The Quiet Shelf (desk copy)") != std::string::npos; }))
        << Record(1001) << "\n" << BoxText(Tree());
    EXPECT_NE(Record(1001).find("$$aMarlowe, Ruth0"), std::string::npos) << Record(1001);
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}

// A new record from Record > New record, sent without a title: the server's findings
// are listed in the check-errors dialog and nothing is stored; given a title through
// Text > New field, it is sent and stored under a new number.
TEST_P(CatalogRoadTest, ANewRecordSentWithoutATitleShowsItsFaultsAndGoesOnceTitled) {
    StartClient();
    const long before = Count("SELECT COUNT(*) FROM catalog_record");
    ChooseMenu("alt+r", "New record");
    // Its format: the library lists its formats (Books first), for the Arabic
    // interface too.
    {
        std::optional<Item> books;
        ASSERT_TRUE(WaitUntil([&] {
            const auto lists = Find(Tree(), "AListBox", kFormatList);
            if (Find(Tree(), "DocumentFormatDialog").empty() || lists.empty() || lists[0].items.empty())
                return false;
            books = lists[0].items[0];
            return true;
        })) << Query("tree");
        Step("catalog-new-record-format");
        DoubleClick(*books);
        ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "DocumentFormatDialog").empty(); })) << Query("tree");
    }
    ASSERT_TRUE(WaitUntil([&] { return Editor().width > 0; })) << Query("tree");
    // The record tree's line of the new record names the format it took.
    EXPECT_TRUE(WaitShows("DEMO BK NEW")) << Query("tree");
    Step("catalog-new-record");
    ChooseMenu("alt+r", "Send to server");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "CheckDocErrorsDialog").empty(); })) << Query("tree");
    Step("catalog-new-record-faults");
    ClickButton("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "CheckDocErrorsDialog").empty(); })) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM catalog_record"), before);
    ChooseMenu("alt+t", "New field");
    // The library's data fields, 245 the third; chosen with a double click.
    std::optional<Item> title;
    ASSERT_TRUE(WaitUntil([&] {
        const auto lists = Find(Tree(), "AListBox", kOpenTagList);
        if (lists.empty() || lists[0].items.size() < 3)
            return false;
        title = lists[0].items[2];
        return true;
    })) << Query("tree");
    DoubleClick(*title);
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "OpenTagDialog").empty(); })) << BoxText(Tree()) << Query("tree");
    Type("10aA record typed anew");
    Step("catalog-new-record-titled");
    ChooseMenu("alt+r", "Send to server");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM catalog_record") == before + 1; }))
        << BoxText(Tree()) << Query("tree");
    const std::string stored = Text("SELECT block FROM catalog_record ORDER BY doc DESC LIMIT 1");
    EXPECT_NE(stored.find("24510L$$aA record typed anew"), std::string::npos) << stored;
    EXPECT_NE(stored.find("FMT  LBK"), std::string::npos) << stored;
    EXPECT_EQ(BoxText(Tree()), "");
    Step("catalog-new-record-sent");
    ExpectQuietLog();
}

// The pane keys as a cataloguer uses them on a record: Ctrl+4 to the tree of linked
// records below the tabs, Ctrl+2 back to the editor, Ctrl+Tab to the help pane below it
// and Ctrl+2 back again.
TEST_P(CatalogRoadTest, ThePaneKeysMoveTheFocusBetweenTheLinkedRecordsAndTheEditor) {
    StartClient();
    OpenFromRecordBar("1001", "The Quiet Shelf");
    ClickText(3);
    Key("ctrl+4");
    ASSERT_TRUE(WaitUntil([&] {
        const auto nav = Find(Tree(), "NavigateTree");
        return !nav.empty() && nav[0].focus;
    })) << Focused();
    Step("catalog-pane-keys-linked-records");
    Key("ctrl+2");
    ASSERT_TRUE(WaitUntil([&] { return Editor().focus; })) << Focused();
    Step("catalog-pane-keys-editor");
    // Ctrl+Tab on to the help pane below the editor, Ctrl+2 back to the editor. (The
    // window manager keeps Ctrl+Alt+Tab, the way back, for its own window switching.)
    Key("ctrl+Tab");
    ASSERT_TRUE(WaitUntil([&] { return FocusWithin("RecordEditorExpand"); })) << Focused();
    Step("catalog-pane-keys-help-pane");
    Key("ctrl+2");
    ASSERT_TRUE(WaitUntil([&] { return Editor().focus; })) << Focused();
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}

}  // namespace

// The search tab's browse of titles from "Rivers of the North": the heading's cross
// references open with Expand, and Jump browses from the film the reference names. The
// probe gives a browse line by its first letter: of the titles under "R" ("Rivers and
// Their Towns", "Rivers of the North", its film) the first with cross references is the
// book's.
// The record located in the demo's database: its title finds the book and the film,
// which open in the shared brief list (its lines paged from the server, each page
// answered 91 or 92), no message box; Select shows the chosen one in full.
TEST_P(CatalogRoadTest, TheRecordsALocateFoundOpenInTheBriefList) {
    // The locate asks for one record or several: the brief list of multiple selection.
    constexpr int kLocateList = 6022, kBriefList = 6410;
    StartClient();
    OpenFromRecordBar("1002", "Rivers of the North");
    ChooseMenu("alt+e", "Locate");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "LocateListDialog").empty(); }))
        << BoxText(Tree()) << Query("tree");
    const auto hitsShown = [&] {
        const auto lists = Find(Tree(), "AListBox", kLocateList);
        return !lists.empty() && !lists[0].items.empty() &&
               lists[0].items[0].text.find_first_of("0123456789") != std::string::npos;
    };
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil(hitsShown)) << BoxText(Tree()) << Query("tree");
    ClickButton("Records");
    const auto briefLines = [&] {
        const auto lists = Find(Tree(), "AListBox", kBriefList);
        return lists.empty() ? std::vector<Item>{} : lists[0].items;
    };
    ASSERT_TRUE(WaitUntil([&] {
        const auto lines = briefLines();
        return lines.size() == 2 && lines[0].text.rfind("Rivers of the North", 0) == 0 &&
               lines[1].text.rfind("Rivers of the North (film)", 0) == 0;
    })) << BoxText(Tree())
        << Query("tree");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("catalog-locate-brief-list");
    Click(briefLines()[1]);
    ClickButton("Select");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "ShowDocFull").empty(); })) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return Shows(Tree(), "Rivers of the North (film)"); })) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("catalog-locate-full-display");
    ClickButton("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "ShowDocFull").empty(); })) << Query("tree");
    ClickButton("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "ShowDocShort").empty(); })) << Query("tree");
    ClickButton("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "LocateListDialog").empty(); })) << Query("tree");
    ExpectQuietLog();
}

// The brief view's Print opens the formats of the base, and the full view's Locate the
// bases to look for the record in; each is left with its Cancel.
TEST_P(CatalogRoadTest, ThePrintoutFormatsAndTheLocateBasesOpenFromTheSearchViews) {
    constexpr int kBriefPrint = 6720, kFormatList = 6719, kLocate = 6702, kBaseList = 6708;
    StartClient();
    ClickMainTab("Search");
    OpenSearchPage(1, "SearchFind");
    ClickControl("AUnicodeEdit", kFirstFindText);
    ASSERT_TRUE(WaitUntil([&] {
        const auto edit = Find(Tree(), "AUnicodeEdit", kFirstFindText);
        return !edit.empty() && edit[0].focus;
    })) << Focused();
    Type("quiet\n");
    const auto enabledButton = [&](int id) -> std::optional<Node> {
        const auto buttons = Find(Tree(), "VorlaButton", id);
        return buttons.empty() || !buttons[0].enabled ? std::nullopt : std::optional<Node>(buttons[0]);
    };
    ASSERT_TRUE(WaitUntil([&] { return enabledButton(kShowSet).has_value(); })) << BoxText(Tree()) << Query("tree");
    ClickControl("VorlaButton", kShowSet);
    ASSERT_TRUE(WaitShows("(WRD = (quiet)) DEMO01")) << BoxText(Tree()) << Query("tree");
    const auto listed = [&](const char* dialog, int list) {
        const auto shown = Find(Tree(), dialog);
        const auto lines = Find(Tree(), "AListBox", list);
        const auto ticks = Find(Tree(), "ACheckListCtrl", list);
        return !shown.empty() && shown[0].visible &&
               ((!lines.empty() && !lines[0].items.empty()) || (!ticks.empty() && !ticks[0].items.empty()));
    };

    ASSERT_TRUE(WaitUntil([&] { return enabledButton(kBriefPrint).has_value(); })) << Query("tree");
    ASSERT_TRUE(ClickUntil([&] { return enabledButton(kBriefPrint); },
                           [&] { return !Find(Tree(), "SearchFormats").empty(); }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return listed("SearchFormats", kFormatList); })) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitShows("Full record")) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("catalog-printout-formats");
    ClickButton("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "SearchFormats").empty(); })) << Query("tree");

    ASSERT_TRUE(WaitUntil([&] { return enabledButton(kLocate).has_value(); })) << Query("tree");
    ASSERT_TRUE(ClickUntil([&] { return enabledButton(kLocate); },
                           [&] { return !Find(Tree(), "SearchLocate").empty(); }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return listed("SearchLocate", kBaseList); })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("catalog-locate-bases");
    ClickButton("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "SearchLocate").empty(); })) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}

TEST_P(CatalogRoadTest, ABrowsedHeadingsCrossReferenceLeadsToTheHeadingItNames) {
    constexpr int kBrowseText = 6637, kBrowseList = 6636, kExpand = 6631;
    StartClient();
    ClickMainTab("Search");
    OpenSearchPage(2, "SearchBrowse");
    // One click where the tree shows the field gives it the focus: the page is laid out in
    // its reading direction before it is drawn, so nothing else stands there by the time
    // the click comes (the right-to-left page once showed its left-to-right layout first,
    // and the click went to the Clear button, which leaves the focus in the field below).
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    ClickControl("AUnicodeEdit", kBrowseText);
    ASSERT_TRUE(WaitUntil([&] {
        const auto edit = Find(Tree(), "AUnicodeEdit", kBrowseText);
        return !edit.empty() && edit[0].focus;
    })) << Focused();
    Type("Rivers of the North\n");
    // The book's heading and the film's, which its cross-reference names, as the list shows them.
    static constexpr std::string_view kFilm = "Rivers of the North (film)";
    static constexpr auto Heading = [](const Item& i) { return i.text.rfind("Rivers of the North", 0) == 0; };
    const auto lines = [&] {
        const auto lists = Find(Tree(), "AListBox", kBrowseList);
        return lists.empty() ? std::vector<Item>{} : lists[0].items;
    };
    const auto expandEnabled = [&] {
        const auto expand = Find(Tree(), "VorlaButton", kExpand);
        return !expand.empty() && expand[0].enabled;
    };
    // The list fills to its scroll bar page by page: it is read once two looks agree.
    std::size_t seen = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const auto now = lines();
        const bool settled = now.size() == seen &&
                             std::any_of(now.begin(), now.end(), [](const Item& i) { return Heading(i); });
        seen = now.size();
        return settled;
    })) << BoxText(Tree())
        << Query("tree");
    const auto list = Find(Tree(), "AListBox", kBrowseList);
    ASSERT_EQ(list.size(), 1u);
    bool found = false;
    for (const Item& item : lines()) {
        if (!Heading(item) || item.y < list[0].y || item.y + item.height > list[0].y + list[0].height)
            continue;
        Click(item);
        // The buttons follow the selection as it changes.
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = lines();
            return item.index < static_cast<int>(now.size()) &&
                   now[static_cast<std::size_t>(item.index)].selected;
        })) << item.index
            << "\n"
            << Query("tree");
        if (expandEnabled()) {
            found = true;
            break;
        }
    }
    if (!found)
        Step("catalog-browse-no-references");
    ASSERT_TRUE(found) << Query("tree");
    Step("catalog-browse-references");
    ClickControl("VorlaButton", kExpand);
    // The references dialog lists the book's one reference, the film, selected.
    ASSERT_TRUE(WaitUntil([&] {
        const auto dialog = Find(Tree(), "SearchBrwExpand");
        const auto refs = Find(Tree(), "AListBox", 6637);
        return !dialog.empty() && dialog[0].visible && !refs.empty() && refs[0].items.size() == 1 &&
               refs[0].items[0].text.rfind(kFilm, 0) == 0;
    })) << BoxText(Tree())
        << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("catalog-browse-expand");
    ClickButton("Jump");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "SearchBrwExpand").empty(); })) << Query("tree");
    // The browse now stands on the film, the heading the reference named.
    ASSERT_TRUE(WaitUntil([&] {
        const auto now = lines();
        return std::any_of(now.begin(), now.end(),
                           [](const Item& i) { return i.selected && i.text.rfind(kFilm, 0) == 0; });
    })) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("catalog-browse-jumped");
    ExpectQuietLog();
}

// Items > Shelf report: a shelf report typed and OK, then the shelf marked by barcodes
// typed with Enter; the counts show the library's items, the ones found and the ones
// still to mark, each barcode is marked once in the demo database, Close ends the pass.
TEST_P(CatalogRoadTest, AShelfIsMarkedByBarcodesTypedWithEnter) {
    StartClient();
    ChooseMenu("alt+i", "Shelf report");
    ASSERT_TRUE(WaitUntil([&] { return ControlOf(Tree(), "InventoryMarkParamsDialog", 6189) != nullptr; }))
        << BoxText(Tree()) << Query("tree");
    ClickInto("InventoryMarkParamsDialog", 6189);
    Type("SHELF-A");
    Step("catalog-marking-parameters");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] { return ControlOf(Tree(), "InventoryMarkingDialog", 6184) != nullptr; }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    const long items = Count("SELECT COUNT(*) FROM item");
    const auto field = [&](int id) {
        const Node* node = ControlOf(Tree(), "InventoryMarkingDialog", id);
        return node != nullptr ? node->text : std::string("<none>");
    };
    EXPECT_EQ(field(6181), std::to_string(items));
    EXPECT_EQ(field(6182), "0");
    EXPECT_EQ(field(6183), std::to_string(items));
    ClickInto("InventoryMarkingDialog", 6184);
    Type("B1002\n");
    const bool marked = WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM inventory_mark WHERE barcode = 'B1002' AND shelf_report = 'SHELF-A'") ==
               1;
    });
    Step("catalog-marking-typed");
    ASSERT_TRUE(marked) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return field(6182) == "1"; })) << Query("tree");
    EXPECT_EQ(field(6183), std::to_string(items - 1));
    EXPECT_EQ(field(6184), "");
    Type("B1003\n");
    ASSERT_TRUE(WaitUntil([&] { return field(6182) == "2"; })) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM inventory_mark WHERE shelf_report = 'SHELF-A'"), 2);
    Step("catalog-marking-counts");
    ClickButton("Close");
    ASSERT_TRUE(WaitUntil([&] { return ControlOf(Tree(), "InventoryMarkingDialog", 6184) == nullptr; }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}
