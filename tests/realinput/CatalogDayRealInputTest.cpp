// A cataloguer's day with the laid-out cataloguing client, in each reading direction:
// record 1001 opened by its number and locked, its title typed into, a subfield added
// from the Text menu and the menu left with Escape on the way, sent and stored; the
// changed record found by its new word and opened from the list; a new record sent
// without a title and refused with its finding, titled through Text > New field and
// stored; then, after a restart, both found by their words, an indicator typed over and
// a field deleted and sent, the record unlocked, copied into a new record that is stored
// and found, and every record closed. Each step is checked on screen and in
// the demo database.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "realinput/RealInputSession.h"

namespace {

class CatalogDayTest : public vorla::test::RealInputSession, public ::testing::WithParamInterface<char> {
  protected:
    CatalogDayTest() : RealInputSession("catalog", "Cataloguing") {}

    void SetUp() override {
        RealInputSession::SetUp();
        if (IsSkipped() || HasFatalFailure() || GetParam() != 'R')
            return;
        // Right to left: the interface in Arabic, the English tables copied for it.
        ArabicOnEnglishTables("ARA R Arabic\nENG L English\n");
    }

    void Step(const std::string& name) { Shot("catalog-day-" + name + (GetParam() == 'R' ? "-rtl" : "-ltr")); }

    Node Editor() const {
        const auto editors = Find(Tree(), "::RecordEditorOld");
        return editors.empty() ? Node{} : editors[0];
    }
    bool RecordPageShows(const std::string& title) const {
        const auto tree = Tree();
        return Shows(tree, title) && !Find(tree, "::RecordEditorOld").empty();
    }
    // The record bar's information field (the title of the record on show).
    std::string RecordBarLabel() const {
        for (const Node& bar : Find(Tree(), "RecordBar"))
            for (const Node& n : Tree())
                if (n.parent == bar.handle && n.id == 2009)
                    return n.text;
        return "?";
    }
    void OpenFromRecordBar(const std::string& number, const std::string& title) {
        const Node* edit = BarEdit(Tree(), "RecordBar", "VorlaEdit");
        ASSERT_NE(edit, nullptr) << Query("tree");
        Click(*edit);
        ASSERT_TRUE(FocusIn("RecordBar", "VorlaEdit")) << Focused();
        Type(number + "\n");
        ASSERT_TRUE(WaitUntil([&] { return RecordPageShows(title); })) << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(WaitUntil([&] {
            const auto nav = Find(Tree(), "NavigateTree");
            return !nav.empty() && !nav[0].items.empty();
        })) << Query("tree");
    }
    // A click on the text of the editor's row (0 the leader).
    void ClickText(int row) {
        const Node editor = Editor();
        ASSERT_GT(editor.width, 0) << Query("tree");
        const int x = GetParam() == 'R' ? editor.x + 40 : editor.x + editor.width * 3 / 5;
        ClickAt(x, editor.y + 7 + row * 16);
        ASSERT_TRUE(WaitUntil([&] { return Editor().focus; })) << Focused();
    }
    void ClickControl(const std::string& type, int id) {
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        const auto found = Find(Tree(), type, id);
        ASSERT_EQ(found.size(), 1u) << type << " " << id << "\n" << Query("tree");
        Click(found[0]);
    }
    // The search tab's find form: a word typed, the set it found shown as a brief list.
    // `count`: the records the set holds, as its line in the find form's set list gives them.
    void FindWord(const std::string& word, int count) {
        const std::string set = "(WRD = (" + word + "))";
        ClickMainTab("Search");
        WaitUntil([&] { return !Find(Tree(), "SearchTree").empty(); });
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        const auto trees = Find(Tree(), "SearchTree");
        ASSERT_EQ(trees.size(), 1u) << Query("tree");
        ASSERT_GT(trees[0].items.size(), 1u);
        Click(trees[0].items[1]);
        ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "SearchFind").empty(); })) << Query("tree");
        ClickControl("AUnicodeEdit", kFindText);
        ASSERT_TRUE(WaitUntil([&] {
            const auto edit = Find(Tree(), "AUnicodeEdit", kFindText);
            return !edit.empty() && edit[0].focus;
        })) << Focused();
        // The whole field's text selected and typed over: a click into the field that
        // already had the keyboard (the form may give it first) leaves the caret where it
        // fell, and this field takes no Ctrl+A.
        Key("Home");
        Key("shift+End");
        Type(word + "\n");
        ASSERT_TRUE(WaitUntil([&] {
            const auto show = Find(Tree(), "VorlaButton", kShowSet);
            return !show.empty() && show[0].enabled;
        })) << BoxText(Tree()) << Query("tree");
        ASSERT_TRUE(WaitShows(set + "\tDEMO01\t" + std::to_string(count))) << Query("tree");
        ClickControl("VorlaButton", kShowSet);
        // The brief list's title: the set's text and the base it was found in.
        ASSERT_TRUE(WaitShows(set + " DEMO01")) << BoxText(Tree()) << Query("tree");
    }
    std::string Record(long number) const {
        return Text("SELECT block FROM catalog_record WHERE doc = " + std::to_string(number));
    }
    long Locks() const { return Count("SELECT COUNT(*) FROM editor_lock WHERE staff = 'DEMO'"); }
    // An outside record as an ISO 2709 exchange file (MARC 21, UTF-8): the leader, the
    // directory and the fields, each field ended by 0x1E, subfields begun by 0x1F.
    std::string WriteExchangeFile(const std::vector<std::pair<std::string, std::string>>& fields) const {
        std::string directory, data;
        for (const auto& [tag, body] : fields) {
            const std::string field = body + "\x1e";
            char entry[13];
            std::snprintf(entry, sizeof entry, "%.3s%04zu%05zu", tag.c_str(), field.size(), data.size());
            directory += entry;
            data += field;
        }
        directory += "\x1e";
        const std::size_t base = 24 + directory.size();
        const std::size_t length = base + data.size() + 1;
        char leader[25];
        std::snprintf(leader, sizeof leader, "%05zunam a22%05zu a 4500", length, base);
        const std::filesystem::path file = dir_.path() / "outside.mrc";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << leader << directory << data << "\x1d";
        return file.string();
    }

    static constexpr int kFindText = 6648;
    static constexpr int kFindWhat = 6101;
    static constexpr int kReplaceWith = 6103;
    static constexpr int kReplaceAll = 6111;
    static constexpr int kShowSet = 6603;
    static constexpr int kCatalogSet = 6009;
    static constexpr int kOpenTagList = 6006;
    static constexpr int kFormatList = 6008;
    static constexpr int kNewItem = 6868;
    static constexpr int kItemBarcode = 6970;
    static constexpr int kItemSubLibrary = 6968;
    static constexpr int kCheckItem = 6990;
    static constexpr int kAddItem = 6987;
    static constexpr int kAddToSet = 7051;
    static constexpr int kExpandTabs = 6059;
    static constexpr int kConvertInput = 6078;
    static constexpr int kConvertRun = 1;
    static constexpr int kConvertEdit = 6068;
    static constexpr int kConvertDocuments = 6069;
    static constexpr int kEditHoldings = 6236;
    static constexpr int kAddHoldings = 6237;
};

INSTANTIATE_TEST_SUITE_P(Catalog, CatalogDayTest, ::testing::Values('L', 'R'),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return std::string(info.param == 'R' ? "RightToLeft" : "LeftToRight");
                         });

TEST_P(CatalogDayTest, ACataloguersDay) {
    StartClient();
    // Open by number and lock.
    OpenFromRecordBar("1001", "The Quiet Shelf");
    EXPECT_EQ(RecordBarLabel(), "DEMO 1001 The Quiet Shelf");
    ChooseMenu("alt+r", "Lock record");
    ASSERT_TRUE(WaitUntil([&] { return Locks() == 1; })) << BoxText(Tree());
    // The title typed into; a subfield from the menu; the Text menu opened and left with
    // Escape: each key lands once, in the editor.
    ClickText(3);
    Key("End");
    Type(" Revised");
    ChooseMenu("alt+t", "New subfield");
    Type("cR. Marlowe");
    Key("alt+t");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "QMenu").empty(); })) << Query("tree");
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "QMenu").empty(); }));
    ASSERT_TRUE(WaitUntil([&] { return Editor().focus; })) << Focused();
    Type(" Jr");
    Step("typed");
    // Sent: the level dialog says what it asks; the record bar names the stored record.
    ChooseMenu("alt+r", "Send to server");
    ASSERT_TRUE(WaitShows("Cataloguing level, optional:")) << Query("tree");
    Step("send-level");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] {
        return Record(1001).find("$$aThe Quiet Shelf Revised$$cR. Marlowe Jr") != std::string::npos;
    })) << Record(1001) << "\n" << BoxText(Tree());
    EXPECT_TRUE(WaitUntil([&] { return RecordBarLabel() == "DEMO 1001 The Quiet Shelf Revised"; }))
        << RecordBarLabel();
    EXPECT_EQ(BoxText(Tree()), "");
    Step("sent");

    // The changed record found by its new word, listed with its new title.
    ASSERT_NO_FATAL_FAILURE(FindWord("revised", 1));
    EXPECT_TRUE(WaitShows("The Quiet Shelf Revised")) << Query("tree");
    Step("found-revised");

    // A new record: sent without a title it is refused with its finding (no OK offered);
    // titled through Text > New field it is stored under a new number.
    ClickMainTab("Record");
    const long before = Count("SELECT COUNT(*) FROM catalog_record");
    ChooseMenu("alt+r", "New record");
    {
        std::optional<Item> books;
        ASSERT_TRUE(WaitUntil([&] {
            const auto lists = Find(Tree(), "AListBox", kFormatList);
            if (Find(Tree(), "DocumentFormatDialog").empty() || lists.empty() || lists[0].items.empty())
                return false;
            books = lists[0].items[0];
            return true;
        })) << Query("tree");
        DoubleClick(*books);
        ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "DocumentFormatDialog").empty(); })) << Query("tree");
    }
    ASSERT_TRUE(WaitUntil([&] { return Editor().width > 0; })) << Query("tree");
    EXPECT_EQ(RecordBarLabel().find("The Quiet Shelf"), std::string::npos) << RecordBarLabel();
    // The library's new-record list begins it: ISBN, author and imprint, empty (its
    // fields are in the record once stored, below).
    // The author typed into the list's empty 100 (below the leader and the ISBN).
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    Step("new-record");
    ClickText(2);
    Key("End");
    Type("Harbour, Ann");
    ChooseMenu("alt+r", "Send to server");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "CheckDocErrorsDialog").empty(); })) << Query("tree");
    EXPECT_TRUE(WaitShows("Field 245 (title statement) is missing")) << Query("tree");
    for (const Node& n : Tree())
        EXPECT_FALSE(n.cls == "button" && n.text == "OK" && n.visible) << "the findings block the store";
    Step("findings");
    ClickButton("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "CheckDocErrorsDialog").empty(); })) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM catalog_record"), before);
    ChooseMenu("alt+t", "New field");
    std::optional<Item> title;
    ASSERT_TRUE(WaitUntil([&] {
        const auto lists = Find(Tree(), "AListBox", kOpenTagList);
        if (lists.empty() || lists[0].items.size() < 3)
            return false;
        title = lists[0].items[2];
        return true;
    })) << Query("tree");
    Step("new-field");
    DoubleClick(*title);
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "OpenTagDialog").empty(); })) << Query("tree");
    Type("10aWinter Harbour Lights");
    ChooseMenu("alt+r", "Send to server");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM catalog_record") == before + 1; }))
        << BoxText(Tree()) << Query("tree");
    const long added = Count("SELECT MAX(doc) FROM catalog_record");
    EXPECT_EQ(Text("SELECT title FROM bib WHERE doc = " + std::to_string(added)), "Winter Harbour Lights");
    EXPECT_NE(Record(added).find("1001 L$$aHarbour, Ann"), std::string::npos) << Record(added);
    // The leader left blank is the format's once stored.
    EXPECT_NE(Record(added).find("LDR  L00000nam a2200000 i 4500"), std::string::npos) << Record(added);
    EXPECT_NE(Record(added).find("020  L"), std::string::npos) << Record(added);
    EXPECT_NE(Record(added).find("260  L"), std::string::npos) << Record(added);
    EXPECT_TRUE(WaitUntil([&] { return RecordBarLabel().find("Winter Harbour Lights") != std::string::npos; }))
        << RecordBarLabel();
    Step("new-record-stored");
    ExpectQuietLog();

    // Halfway the program starts again: both records are found by their words.
    StopClient();
    StartClient();
    ASSERT_NO_FATAL_FAILURE(FindWord("winter", 2));
    EXPECT_TRUE(WaitShows("Winter Harbour Lights")) << Query("tree");
    Step("found-winter");
    ClickMainTab("Record");
    OpenFromRecordBar("1001", "The Quiet Shelf Revised");
    // An item for the book from its record's item tree (Navigate > Edit node on its
    // items): barcode and sub-library typed, checked as the book's item, added; the Items
    // tab counts it, and back on the Record tab the tree below the records shows it.
    {
        const auto nav = Find(Tree(), "NavigateTree");
        ASSERT_FALSE(nav.empty());
        const auto items = std::find_if(nav[0].items.begin(), nav[0].items.end(),
                                        [](const Item& i) { return i.text.rfind("Items", 0) == 0; });
        ASSERT_NE(items, nav[0].items.end()) << Query("tree");
        Click(*items);
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        ChooseMenu("alt+n", "Edit node");
        ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "VorlaButton", kNewItem).empty(); })) << Query("tree");
        ClickControl("VorlaButton", kNewItem);
        ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "VorlaEdit", kItemBarcode).empty(); })) << Query("tree");
        ClickControl("VorlaEdit", kItemBarcode);
        Type("B9001");
        ClickControl("AExpandEdit", kItemSubLibrary);
        Type("MAIN");
        ClickControl("VorlaButton", kCheckItem);
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        const std::string checked = BoxText(Tree());
        EXPECT_EQ(checked.find("issue"), std::string::npos) << checked;
        if (!checked.empty())
            CloseBox("RecordBar");
        Step("item-checked");
        ClickControl("VorlaButton", kAddItem);
        ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM item WHERE barcode = 'B9001' AND doc = 1001") == 1; }))
            << BoxText(Tree()) << Query("tree");
        EXPECT_EQ(Text("SELECT title FROM item WHERE barcode = 'B9001'"), "The Quiet Shelf Revised");
        // The Items tab's tree counts it (the tab's trees fill the column there).
        ASSERT_TRUE(WaitUntil([&] {
            const auto trees = Find(Tree(), "ItemTree");
            return !trees.empty() && std::any_of(trees[0].items.begin(), trees[0].items.end(),
                                                 [](const Item& i) { return i.text == "Items (3)"; });
        })) << Query("tree");
        Step("item-added");
        // The new item (selected in the list) goes into the librarian's items set, in
        // place of the set kept from before once that is agreed to.
        ClickControl("VorlaButton", kAddToSet);
        ASSERT_TRUE(WaitShows("Replace the earlier set?")) << BoxText(Tree()) << Query("tree");
        Key("Return");  // Yes, the box's default
        ASSERT_TRUE(WaitShows("1 item is in the set.")) << BoxText(Tree()) << Query("tree");
        Step("items-set");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM item_set WHERE user = 'DEMO'"), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM item_set s JOIN item_form f ON f.doc = s.doc AND f.seq = s.seq "
                        "WHERE s.user = 'DEMO' AND f.barcode = 'B9001'"),
                  1);
        Key("Return");
        ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << BoxText(Tree());
        ClickMainTab("Record");
        ASSERT_TRUE(WaitUntil([&] { return Editor().width > 0; })) << Query("tree");
        // Back on the Record tab the tree below the records shows the new item.
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = Find(Tree(), "NavigateTree");
            return !now.empty() && std::any_of(now[0].items.begin(), now[0].items.end(),
                                               [](const Item& i) { return i.text == "B9001"; });
        })) << Query("tree");
    }
    // The title's first indicator typed over (Shift+Tab back from its text past the
    // subfield code), and a field deleted (the subject, the record's last row: below the
    // title's two subfields and the imprint's three); the record sent again.
    ASSERT_NE(Record(1001).find("650 0"), std::string::npos) << Record(1001);
    ClickText(3);
    Key("shift+Tab");
    Key("shift+Tab");
    Type("0");
    ClickText(8);
    ChooseMenu("alt+t", "Delete field");
    Step("indicator-and-deletion");
    ChooseMenu("alt+r", "Send to server");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] { return Record(1001).find("650 0") == std::string::npos; }))
        << Record(1001) << "\n" << BoxText(Tree());
    EXPECT_NE(Record(1001).find("24500L$$aThe Quiet Shelf Revised"), std::string::npos) << Record(1001);
    EXPECT_NE(Record(1001).find("260  "), std::string::npos) << Record(1001);
    ChooseMenu("alt+r", "Unlock record");
    ASSERT_TRUE(WaitUntil([&] { return Locks() == 0; })) << BoxText(Tree());

    // The record, opened by its number and sent, added to the library's union catalogue.
    ASSERT_EQ(Count("SELECT COUNT(*) FROM union_record WHERE doc = 1001"), 0);
    // Its only catalogue is the choice: the dialog shows the record as it goes there.
    ChooseMenu("alt+u", "Add record");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "RemoteRecordDialog").empty(); })) << Query("tree");
    ASSERT_TRUE(WaitShows("Demo union catalog")) << Query("tree");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    Step("union-add");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM union_record WHERE doc = 1001") == 1; }))
        << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "RemoteRecordDialog").empty(); })) << Query("tree");
    EXPECT_NE(Text("SELECT text FROM union_record WHERE doc = 1001").find("The Quiet Shelf Revised"), std::string::npos)
        << Text("SELECT text FROM union_record WHERE doc = 1001");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("union-added");

    // A holdings record of the library for the book, from the holdings tab below the
    // editor: added, listed, opened from the list, its text typed and sent.
    const long holdings = Count("SELECT COUNT(*) FROM catalog_holding WHERE doc = 1001 AND lib = 'DEMO'");
    {
        const auto tabs = Find(Tree(), "AScreenTabCtrl", kExpandTabs);
        ASSERT_EQ(tabs.size(), 1u) << Query("tree");
        ASSERT_GT(tabs[0].items.size(), 3u);
        Click(tabs[0].items[3]);
    }
    ASSERT_TRUE(WaitUntil([&] {
        const auto add = Find(Tree(), "VorlaButton", kAddHoldings);
        return !add.empty() && add[0].visible && add[0].enabled;
    })) << Query("tree");
    ClickControl("VorlaButton", kAddHoldings);
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM catalog_holding WHERE doc = 1001 AND lib = 'DEMO'") == holdings + 1;
    })) << BoxText(Tree()) << Query("tree");
    const long holding = Count("SELECT MAX(hol_doc) FROM catalog_holding");
    ASSERT_TRUE(WaitShows(std::to_string(holding))) << Query("tree");
    Step("holdings-added");
    // Opened from the list: its library and text, linked to the book; closed again, the
    // book is on show.
    ClickControl("VorlaButton", kEditHoldings);
    ASSERT_TRUE(WaitUntil([&] { return RecordBarLabel().rfind("DEMO " + std::to_string(holding), 0) == 0; }))
        << RecordBarLabel() << "\n" << BoxText(Tree());
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("holdings-opened");
    // Its text given as a subfield of its location (852, below the leader and the link)
    // and sent: the holdings list has it.
    ClickText(2);
    ChooseMenu("alt+t", "New subfield");
    Type("zDesk copies");
    ChooseMenu("alt+r", "Send to server");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] {
        return Text("SELECT own_text FROM catalog_holding WHERE hol_doc = " + std::to_string(holding)) == "Desk copies";
    })) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Step("holdings-sent");
    ChooseMenu("alt+r", "Close record");
    ASSERT_TRUE(WaitUntil([&] { return RecordBarLabel() == "DEMO 1001 The Quiet Shelf Revised"; })) << RecordBarLabel();

    // A copy of the record: copied, pasted into a new record and stored under a number
    // of its own; the word finds both.
    ChooseMenu("alt+t", "Copy record");
    const long records = Count("SELECT COUNT(*) FROM catalog_record");
    ChooseMenu("alt+r", "New record");
    {
        ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "DocumentFormatDialog").empty(); })) << Query("tree");
        Key("Return");
        ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "DocumentFormatDialog").empty(); })) << Query("tree");
    }
    ASSERT_TRUE(WaitUntil([&] { return Editor().width > 0 && RecordBarLabel().find("NEW") != std::string::npos; }))
        << RecordBarLabel();
    ChooseMenu("alt+t", "Paste record");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    Step("copy-pasted");
    ChooseMenu("alt+r", "Send to server");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM catalog_record") == records + 1; }))
        << BoxText(Tree()) << Query("tree");
    const long copy = Count("SELECT MAX(doc) FROM catalog_record");
    EXPECT_NE(Record(copy).find("$$aThe Quiet Shelf Revised"), std::string::npos) << Record(copy);
    EXPECT_NE(Record(copy).find("LDR  L00000nam"), std::string::npos) << Record(copy);
    // The record tree's line names the copy by its number.
    EXPECT_TRUE(WaitShows("DEMO " + std::to_string(copy) + " NEW")) << Query("tree");
    Step("copy-stored");

    // An outside record: an ISO 2709 file converted on the Record tab's conversion page
    // (its path typed, the first procedure, MARC 21 in UTF-8), its record opened in the
    // editor and stored.
    const std::string exchange = WriteExchangeFile({{"020", "  \x1f" "a9780000000017"},
                                                    {"100", "1 \x1f" "aFenwick, Iris"},
                                                    {"245", "10\x1f" "aSalt and Ember"}});
    {
        const auto trees = Find(Tree(), "RecordTree");
        ASSERT_FALSE(trees.empty()) << Query("tree");
        const auto conversion = std::find_if(trees[0].items.begin(), trees[0].items.end(),
                                             [](const Item& i) { return i.text == "Conversion"; });
        ASSERT_NE(conversion, trees[0].items.end()) << Query("tree");
        Click(*conversion);
    }
    ASSERT_TRUE(WaitUntil([&] {
        const auto path = Find(Tree(), "VorlaEdit", kConvertInput);
        return !path.empty() && path[0].visible;
    })) << Query("tree");
    ClickControl("VorlaEdit", kConvertInput);
    Key("ctrl+a");
    Type(exchange);
    ClickControl("VorlaButton", kConvertRun);
    ASSERT_TRUE(WaitUntil([&] {
        const auto documents = Find(Tree(), "AListBox", kConvertDocuments);
        return !documents.empty() && !documents[0].items.empty();
    })) << BoxText(Tree()) << Query("tree");
    Step("converted");
    {
        const auto documents = Find(Tree(), "AListBox", kConvertDocuments);
        Click(documents[0].items[0]);
    }
    // A new local record of the library until it is stored.
    ClickControl("VorlaButton", kConvertEdit);
    ASSERT_TRUE(WaitUntil([&] { return Editor().width > 0 && RecordBarLabel().find(".MRC") != std::string::npos; }))
        << RecordBarLabel() << "\n" << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    Step("outside-opened");
    const long outside = Count("SELECT COUNT(*) FROM catalog_record");
    ChooseMenu("alt+r", "Send to server");
    ClickButton("OK");
    ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM catalog_record") == outside + 1; }))
        << BoxText(Tree()) << Query("tree");
    const long imported = Count("SELECT MAX(doc) FROM catalog_record");
    EXPECT_EQ(Text("SELECT title FROM bib WHERE doc = " + std::to_string(imported)), "Salt and Ember");
    EXPECT_NE(Record(imported).find("1001 L$$aFenwick, Iris"), std::string::npos) << Record(imported);
    // The leader as converted: its length and base address, and its blanks, as fill.
    EXPECT_NE(Record(imported).find("LDR  L-----nam-a22------a-4500"), std::string::npos) << Record(imported);
    EXPECT_TRUE(WaitUntil([&] { return RecordBarLabel().find("Salt and Ember") != std::string::npos; }))
        << RecordBarLabel();
    Step("outside-stored");
    // The outside record deleted on the server again (Text > Delete record on server, Yes):
    // it is gone from the catalogue and its window closes.
    // The question's Yes (a box of the toolkit's own).
    const auto yes = [&] {
        std::optional<Node> button;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& n : Tree())
                if (n.visible && n.type == "QPushButton" && n.text == "&Yes")
                    button = n;
            return button.has_value();
        })) << Query("tree");
        Click(*button);
    };
    ChooseMenu("alt+t", "Delete record on server");
    ASSERT_NO_FATAL_FAILURE(yes());
    ASSERT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM bib WHERE doc = " + std::to_string(imported)) == 0; }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(Record(imported), "");
    EXPECT_TRUE(WaitUntil([&] { return RecordBarLabel().find("Salt and Ember") == std::string::npos; }))
        << RecordBarLabel();
    // Record 1019 has its item B1019: the server keeps it and says why, in the findings.
    ASSERT_NO_FATAL_FAILURE(OpenFromRecordBar("1019", "The Bridge Builders"));
    ChooseMenu("alt+t", "Delete record on server");
    ASSERT_NO_FATAL_FAILURE(yes());
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "CheckDocErrorsDialog").empty(); })) << BoxText(Tree())
                                                                                          << Query("tree");
    EXPECT_TRUE(WaitShows("The record has items: delete them first")) << Query("tree");
    Step("kept-for-its-items");
    ClickButton("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "CheckDocErrorsDialog").empty(); })) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bib WHERE doc = 1019"), 1);
    EXPECT_EQ(Record(1019).find("DEL  "), std::string::npos) << Record(1019);
    ASSERT_NO_FATAL_FAILURE(FindWord("revised", 2));
    ClickMainTab("Record");
    // Every record closed: the record bar names none.
    ChooseMenu("alt+r", "Close all records");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "::RecordEditorOld").empty() || RecordBarLabel().empty(); }))
        << Query("tree");
    EXPECT_EQ(RecordBarLabel(), "");
    Step("closed");
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}

// A changed record closed without sending it: asked once, No keeps it open and nothing
// goes to the server; opened again by its number it is the open copy, with no word of a
// change on the server. Saved locally under a name of its own (the box titled as the
// command), and that file given to the conversion page: it says what it found.
TEST_P(CatalogDayTest, ARecordClosedUnsentSavedLocallyAndConverted) {
    StartClient();
    OpenFromRecordBar("1001", "The Quiet Shelf");
    ChooseMenu("alt+r", "Lock record");
    ASSERT_TRUE(WaitUntil([&] { return Locks() == 1; })) << BoxText(Tree());
    ClickText(3);
    Key("End");
    Type(" Draft");
    // Typed past the row's end the title wraps at once: its second row is drawn and the
    // imprint moves down, so a click on the row below lands in the imprint's first subfield.
    Type(" and a long subtitle that runs on past the right edge of the editor so that it wraps");
    Step("wrapped");
    ClickText(5);
    Key("End");
    Type("!");
    const auto press = [&](const std::string& caption) {
        std::optional<Node> button;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& n : Tree())
                if (n.visible && n.type == "QPushButton" && n.text.find(caption) != std::string::npos)
                    button = n;
            return button.has_value();
        })) << caption << "\n" << Query("tree");
        Click(*button);
    };
    ChooseMenu("alt+r", "Close record");
    ASSERT_NE(WaitBox().find("Save it locally and close it?"), std::string::npos) << BoxText(Tree());
    Step("close-asked");
    ASSERT_NO_FATAL_FAILURE(press("No"));
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << BoxText(Tree());
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "") << "the question came twice";
    EXPECT_GT(Editor().width, 0) << Query("tree");
    EXPECT_EQ(RecordBarLabel().rfind("DEMO 1001", 0), 0u) << RecordBarLabel();
    EXPECT_EQ(Record(1001).find("Draft"), std::string::npos) << Record(1001);
    Step("kept-open");
    // Opened again by number: only the local copy changed, so the open copy is shown.
    {
        const Node* edit = BarEdit(Tree(), "RecordBar", "VorlaEdit");
        ASSERT_NE(edit, nullptr) << Query("tree");
        Click(*edit);
        ASSERT_TRUE(FocusIn("RecordBar", "VorlaEdit")) << Focused();
        Key("Home");
        Key("shift+End");
        Type("1001\n");
    }
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "") << "asked about a change on the server";
    if (!BoxText(Tree()).empty())
        ASSERT_NO_FATAL_FAILURE(press("No"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM catalog_record WHERE doc = 1001 AND block LIKE '%Draft%'"), 0);
    Step("opened-again");

    // The title's new word replaced all over: after the closing message the keys are the
    // find window's again, and Escape closes it.
    ChooseMenu("alt+t", "Replace...");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "RecordFindDialog").empty(); })) << Query("tree");
    GiveKeyboard(Find(Tree(), "RecordFindDialog")[0].text);
    ASSERT_NO_FATAL_FAILURE(ClickInto("RecordFindDialog", kFindWhat));
    Type("Draft");
    ASSERT_NO_FATAL_FAILURE(ClickInto("RecordFindDialog", kReplaceWith));
    Type("Proof");
    ClickControl("", kReplaceAll);
    ASSERT_NE(WaitBox().find("The search for Draft has ended."), std::string::npos) << BoxText(Tree());
    Step("replaced-all");
    ASSERT_NO_FATAL_FAILURE(press("OK"));
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << BoxText(Tree());
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const auto dialogs = Find(tree, "RecordFindDialog");
        return !dialogs.empty() && std::any_of(tree.begin(), tree.end(), [&](const Node& n) {
            return n.focus && (n.handle == dialogs[0].handle || n.parent == dialogs[0].handle);
        });
    })) << "the keys went nowhere: " << Focused();
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "RecordFindDialog").empty(); })) << Focused();

    // Saved locally as EXPORT1: the box says what it asks.
    ChooseMenu("alt+r", "Save locally as...");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "ReturnPromptDlg").empty(); })) << Query("tree");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    EXPECT_EQ(Find(Tree(), "ReturnPromptDlg")[0].text, "Save locally as");
    EXPECT_FALSE(Shows(Tree(), "Unable to Find")) << Query("tree");
    GiveKeyboard(Find(Tree(), "ReturnPromptDlg")[0].text);
    Step("save-as");
    Type("export1\n");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "ReturnPromptDlg").empty(); })) << BoxText(Tree());
    std::filesystem::path saved;
    ASSERT_TRUE(WaitUntil([&] {
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir_.path()))
            if (e.path().filename() == "EXPORT1.MRC")
                saved = e.path();
        return !saved.empty();
    })) << "no EXPORT1.MRC";
    {
        std::ifstream in(saved, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("The Quiet Shelf Proof and a long subtitle"), std::string::npos) << text;
        EXPECT_NE(text.find("$$aLondon :!"), std::string::npos) << text;
    }

    // The saved file is no exchange file: the conversion page says so.
    {
        const auto trees = Find(Tree(), "RecordTree");
        ASSERT_FALSE(trees.empty()) << Query("tree");
        const auto conversion = std::find_if(trees[0].items.begin(), trees[0].items.end(),
                                             [](const Item& i) { return i.text == "Conversion"; });
        ASSERT_NE(conversion, trees[0].items.end()) << Query("tree");
        Click(*conversion);
    }
    ASSERT_TRUE(WaitUntil([&] {
        const auto path = Find(Tree(), "VorlaEdit", kConvertInput);
        return !path.empty() && path[0].visible;
    })) << Query("tree");
    ClickControl("VorlaEdit", kConvertInput);
    Key("ctrl+a");
    Type(saved.string());
    ClickControl("VorlaButton", kConvertRun);
    ASSERT_NE(WaitBox().find("No record was found in the file"), std::string::npos) << BoxText(Tree());
    Step("converted-local-file");
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << BoxText(Tree());
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    const auto documents = Find(Tree(), "AListBox", kConvertDocuments);
    EXPECT_TRUE(documents.empty() || documents[0].items.empty()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");

    // Closed at last, saved locally: the tree below the records no longer shows it.
    {
        const auto trees = Find(Tree(), "RecordTree");
        ASSERT_FALSE(trees.empty()) << Query("tree");
        const auto record = std::find_if(trees[0].items.begin(), trees[0].items.end(),
                                         [](const Item& i) { return i.text.rfind("DEMO 1001", 0) == 0; });
        ASSERT_NE(record, trees[0].items.end()) << Query("tree");
        Click(*record);
    }
    ASSERT_TRUE(WaitUntil([&] { return Editor().width > 0; })) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] {
        const auto nav = Find(Tree(), "NavigateTree");
        return !nav.empty() && !nav[0].items.empty();
    })) << Query("tree");
    // Its items shown on the Items tab from the tree below the records, then back.
    const auto itemsCounted = [&] {
        const auto trees = Find(Tree(), "ItemTree");
        return !trees.empty() && std::any_of(trees[0].items.begin(), trees[0].items.end(),
                                             [](const Item& i) { return i.text.rfind("Items (", 0) == 0; });
    };
    {
        const auto nav = Find(Tree(), "NavigateTree");
        const auto items = std::find_if(nav[0].items.begin(), nav[0].items.end(),
                                        [](const Item& i) { return i.text.rfind("Items", 0) == 0; });
        ASSERT_NE(items, nav[0].items.end()) << Query("tree");
        Click(*items);
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        ChooseMenu("alt+n", "Edit node");
        ASSERT_TRUE(WaitUntil(itemsCounted)) << Query("tree");
        ClickMainTab("Record");
        ASSERT_TRUE(WaitUntil([&] { return Editor().width > 0; })) << Query("tree");
    }
    ChooseMenu("alt+r", "Close record");
    ASSERT_NE(WaitBox().find("Save it locally and close it?"), std::string::npos) << BoxText(Tree());
    ASSERT_NO_FATAL_FAILURE(press("Yes"));
    ASSERT_TRUE(WaitUntil([&] { return BoxText(Tree()).empty(); })) << BoxText(Tree());
    ASSERT_TRUE(WaitUntil([&] { return RecordBarLabel().empty(); })) << RecordBarLabel();
    EXPECT_TRUE(WaitUntil([&] {
        const auto nav = Find(Tree(), "NavigateTree");
        return nav.empty() || nav[0].items.empty();
    })) << Query("tree");
    Step("closed-saved");
    // The Items tab no longer shows the closed record's items as its own.
    ClickMainTab("Items");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    EXPECT_FALSE(itemsCounted()) << Query("tree");
    Step("closed-items-tab");
    EXPECT_EQ(Record(1001).find("Draft"), std::string::npos) << Record(1001);
    ExpectQuietLog();
}

// Titles browsed from a typed term on the search tab's browse page: the list begins at
// the term's heading, and Show on it lists its record in the brief list with the full
// record filled below, from the base the set was made in.
// The record bar takes a record number on the Record tab and the item bar a key on the
// Items tab; on every other tab each field is drawn greyed, and what is typed at it opens
// nothing and stays out of it.
TEST_P(CatalogDayTest, EachBarsFieldIsGreyedOffItsOwnTab) {
    StartClient();
    const auto field = [&](const std::string& bar, const std::string& type) -> std::optional<Node> {
        const auto tree = Tree();
        const Node* edit = BarEdit(tree, bar, type);
        return edit != nullptr ? std::optional<Node>(*edit) : std::nullopt;
    };
    struct Case {
        const char* tab;
        bool record, items;  // whose field takes input there
    } cases[] = {{"Items", false, true}, {"Administration", false, false}, {"Search", false, false},
                 {"Record", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ClickMainTab(c.tab);
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        const std::tuple<std::string, std::string, bool, std::string> fields[] = {
            {"RecordBar", "VorlaEdit", c.record, "1001\n"}, {"CatalogItemBar", "ToolBarExpandEdit", c.items, "B1010\n"}};
        for (const auto& [bar, type, takes, typed] : fields) {
            SCOPED_TRACE(bar);
            const std::optional<Node> edit = field(bar, type);
            ASSERT_TRUE(edit.has_value()) << Query("tree");
            EXPECT_EQ(edit->enabled, takes) << Query("tree");
            if (takes)
                continue;
            Click(*edit);
            Type(typed);
            ASSERT_TRUE(WaitSettled()) << Query("tree");
            EXPECT_EQ(field(bar, type)->text, "");
            EXPECT_FALSE(field(bar, type)->focus) << Focused();
            EXPECT_TRUE(Find(Tree(), "::RecordEditorOld").empty()) << Query("tree");
            EXPECT_EQ(BoxText(Tree()), "");
        }
        Step(std::string("bars-on-") + c.tab);
    }
    // On its own tab the record bar's field opens the record typed.
    OpenFromRecordBar("1001", "The Quiet Shelf");
    ExpectQuietLog();
}

TEST_P(CatalogDayTest, AHeadingBrowsedFromATypedTermShowsItsRecordInFull) {
    constexpr int kBrowseText = 6637, kBrowseList = 6636, kBrowseShow = 6630, kBriefSet = 6669, kFullList = 6692;
    StartClient();
    ClickMainTab("Search");
    WaitUntil([&] { return !Find(Tree(), "SearchTree").empty(); });
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    {
        const auto trees = Find(Tree(), "SearchTree");
        ASSERT_EQ(trees.size(), 1u) << Query("tree");
        ASSERT_GT(trees[0].items.size(), 2u);
        Click(trees[0].items[2]);
    }
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "SearchBrowse").empty(); })) << Query("tree");
    ClickControl("AUnicodeEdit", kBrowseText);
    ASSERT_TRUE(WaitUntil([&] {
        const auto edit = Find(Tree(), "AUnicodeEdit", kBrowseText);
        return !edit.empty() && edit[0].focus;
    })) << Focused();
    Type("Salt\n");
    const auto lines = [&] {
        const auto lists = Find(Tree(), "AListBox", kBrowseList);
        return lists.empty() ? std::vector<Item>{} : lists[0].items;
    };
    // The list fills to its scroll bar page by page: it is read once two looks agree.
    std::size_t seen = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const auto now = lines();
        const bool settled = !now.empty() && now.size() == seen;
        seen = now.size();
        return settled;
    })) << BoxText(Tree())
        << Query("tree");
    ASSERT_TRUE(WaitSettled()) << Query("tree");
    // The first title from "Salt" on is on show, the title before it above it: the short
    // index of the demo fills the list whole, from before the term as well.
    const auto list = Find(Tree(), "AListBox", kBrowseList);
    ASSERT_EQ(list.size(), 1u);
    const std::vector<Item> now = lines();
    const auto term = std::find_if(now.begin(), now.end(), [](const Item& i) { return i.text.rfind("Salt Roads", 0) == 0; });
    ASSERT_NE(term, now.end()) << Query("tree");
    EXPECT_TRUE(term->y >= list[0].y && term->y + term->height <= list[0].y + list[0].height) << Query("tree");
    ASSERT_NE(term, now.begin());
    EXPECT_EQ(std::prev(term)->text.rfind("Rivers of the North (film)", 0), 0u) << std::prev(term)->text;
    Step("browsed");
    const Item first = *term;
    Click(first);
    ASSERT_TRUE(WaitUntil([&] {
        const auto show = Find(Tree(), "VorlaButton", kBrowseShow);
        return !show.empty() && show[0].enabled;
    })) << Query("tree");
    ClickControl("VorlaButton", kBrowseShow);
    // The record in the brief list, and in full below it.
    ASSERT_TRUE(WaitUntil([&] {
        const auto brief = Find(Tree(), "AListBox", kBriefSet);
        return !brief.empty() && brief[0].visible && brief[0].items.size() == 1 &&
               brief[0].items[0].text.find("Salt Roads") != std::string::npos;
    })) << BoxText(Tree())
        << Query("tree");
    EXPECT_TRUE(WaitUntil([&] {
        const auto full = Find(Tree(), "AListBox", kFullList);
        return !full.empty() && full[0].visible &&
               std::any_of(full[0].items.begin(), full[0].items.end(),
                           [](const Item& i) { return i.text.find("Salt Roads") != std::string::npos; });
    })) << BoxText(Tree())
        << Query("tree");
    Step("browse-shown");
    // The set the server made holds the heading's record, in the base browsed.
    EXPECT_EQ(Text("SELECT database FROM result_set ORDER BY number DESC LIMIT 1"), "DEMO01");
    EXPECT_EQ(Text("SELECT TRIM(docs) FROM result_set ORDER BY number DESC LIMIT 1"), "1017");
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}

}  // namespace
