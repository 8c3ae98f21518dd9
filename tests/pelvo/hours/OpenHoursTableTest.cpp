// The "tab17" document read into the model and written back: what is read, what is
// left untouched, and the saved file byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "pelvo/hours/OpenHoursTable.h"

namespace vorla::pelvo {
namespace {

namespace fs = std::filesystem;

// Drives OpenHoursTable with small tab17 documents, given as text or through temporary files, and
// checks the model or the saved bytes. The model holds group values next to links to the elements
// behind them, so clearing or removing a line leaves the document alone. WriteGroupLines carries a
// group's values across, DropRemovedLines takes out the elements of its removed lines, and Save
// writes the file. RestoreGroup undoes a group, and what it brings back depends on whether the
// drop has already run.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TableFiles : public ::testing::Test {
  protected:
    // The directory carries the name of the running test, so the tests of this fixture do not
    // share files. It is wiped first in case an earlier run stopped before TearDown.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("hours-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // A file of the same name is overwritten, which lets one test write in.xml several times.
    // Binary mode keeps the newlines as given, which the byte comparisons need, and the stream is
    // closed before the path is returned.
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    // Loads, applies `edit`, saves and gives the saved file.
    template <class Edit>
    std::string RoundTrip(const std::string& text, Edit edit) {
        // The checks in this function have to be EXPECT: a failing ASSERT returns without a value,
        // which does not compile where a string is returned.
        OpenHoursTable table;
        EXPECT_EQ(table.LoadDocument(Write("in.xml", text).string()), OpenHoursTable::LoadResult::Ready);
        edit(table);
        EXPECT_TRUE(table.Save((dir_ / "out.xml").string()));
        return ReadAll(dir_ / "out.xml");
    }
    fs::path dir_;
};

// A complete week, 00 to 06 with no gap or repeat, so the model's week matches the document
// without any filled-in day.
const char* kWeek =
    "<standard>"
    "<day><weekday>00</weekday><open_status>C</open_status></day>"
    "<day><weekday>01</weekday><open_status>O</open_status><open_hour>0900</open_hour><close_hour>1700</close_hour></day>"
    "<day><weekday>02</weekday><open_status>O</open_status><open_hour>0900</open_hour><close_hour>1700</close_hour></day>"
    "<day><weekday>03</weekday><open_status>O</open_status><open_hour>0900</open_hour><close_hour>1700</close_hour></day>"
    "<day><weekday>04</weekday><open_status>O</open_status><open_hour>0900</open_hour><close_hour>1700</close_hour></day>"
    "<day><weekday>05</weekday><open_status>O</open_status><open_hour>0900</open_hour><close_hour>1700</close_hour></day>"
    "<day><weekday>06</weekday><open_status>C</open_status></day>"
    "</standard>";

std::string Table(const std::string& body) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tab17>" + body + "</tab17>\n"; }

// Just a capital Y sets the flag. A small y, an empty element and a missing one read as false, and
// none of them makes the load fail.
TEST(OpenHoursTableRead, RemarksFlag) {
    struct Case {
        const char* body;
        bool remarks;
    } cases[] = {
        {"<remarks>Y</remarks>", true},
        {"<remarks>N</remarks>", false},
        {"<remarks></remarks>", false},
        {"<remarks>y</remarks>", false},
        {"", false},
    };
    for (const Case& c : cases) {
        OpenHoursTable table;
        ASSERT_EQ(table.LoadText(Table(c.body)), OpenHoursTable::LoadResult::Ready) << c.body;
        EXPECT_EQ(table.Remarks(), c.remarks) << c.body;
    }
}

// Groups are listed in document order whatever their depth: DEEP comes before TOP because its
// element starts earlier. A group element without children adds nothing, while one that has
// sub_libs but no group_id counts, with an empty code. A group_id outside a group is passed over.
TEST(OpenHoursTableRead, GroupsFoundWhereverTheyStand) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> codes;
    } cases[] = {
        {"empty group adds none", "<group/><group></group>", {}},
        {"group without code", "<group><sub_libs>A</sub_libs></group>", {""}},
        {"stray text element skipped", "<group_id>X</group_id><group><group_id>MAIN</group_id></group>", {"MAIN"}},
        {"nested deeper", "<a><b><c><group><group_id>DEEP</group_id></group></c></b></a><group><group_id>TOP</group_id></group>",
         {"DEEP", "TOP"}},
        {"other children ignored", "<group><x>1</x><group_id>W</group_id><y/></group>", {"W"}},
    };
    for (const Case& c : cases) {
        OpenHoursTable table;
        ASSERT_EQ(table.LoadText(Table(c.body)), OpenHoursTable::LoadResult::Ready) << c.name;
        std::vector<std::string> codes;
        for (const auto& g : table.Groups()) codes.push_back(g.groupCode);
        EXPECT_EQ(codes, c.codes) << c.name;
        // The saved copy is filled along with the live list, one entry for each group.
        EXPECT_EQ(table.SavedGroups().size(), c.codes.size()) << c.name;
    }
}

// The comment has 150 characters, more than the 100 that LineComment keeps, so reading must not
// apply the dialog's cut. A value shortened here would lose text from the file when the line is
// written back.
TEST(OpenHoursTableRead, ExceptionalLinesAndLongTextsKeptWhole) {
    const std::string comment(150, 'x');
    OpenHoursTable table;
    ASSERT_EQ(table.LoadText(Table("<group><group_id>MAIN</group_id><sub_libs>A\nB</sub_libs><exceptional>"
                                   "<date_element><from><year>2025</year><month>12</month><day>24</day></from>"
                                   "<to><day>26</day></to><open_status>C</open_status><comment>" +
                                   comment + "</comment></date_element>"
                                   "</exceptional></group>")),
              OpenHoursTable::LoadResult::Ready);
    const auto& g = table.Groups().at(0);
    // The line break inside sub_libs reads as a space.
    EXPECT_EQ(g.subLibs, "A B");
    ASSERT_EQ(g.exceptional.size(), 1u);
    const auto& l = g.exceptional[0];
    EXPECT_EQ(l.from.year, "2025");
    EXPECT_EQ(l.from.month, "12");
    EXPECT_EQ(l.from.day, "24");
    // The end date gives a day alone. Its year stays empty and is not filled in from the start
    // date's 2025.
    EXPECT_EQ(l.to.year, "");
    EXPECT_EQ(l.to.day, "26");
    EXPECT_EQ(l.openStatus, "C");
    EXPECT_EQ(l.comment, comment);
}

// The model's week has one entry for each weekday, whatever the file holds. Here eight elements
// come in; the second 00 and the unknown 09 are left out, which leaves six, and the missing 03 is
// added to make seven.
TEST(OpenHoursTableRead, StandardWeekNormalised) {
    OpenHoursTable table;
    ASSERT_EQ(table.LoadText(Table("<group><group_id>G</group_id><standard>"
                                   "<day><weekday>00</weekday><open_status>O</open_status></day>"
                                   "<day><weekday>00</weekday><open_status>C</open_status></day>"
                                   "<day><weekday>09</weekday></day>"
                                   "<day><weekday>01</weekday></day><day><weekday>02</weekday></day>"
                                   "<day><weekday>04</weekday></day><day><weekday>05</weekday></day>"
                                   "<day><weekday>06</weekday></day>"
                                   "</standard></group>")),
              OpenHoursTable::LoadResult::Ready);
    const auto& week = table.Groups().at(0).standard;
    ASSERT_EQ(week.size(), 7u);
    int zeros = 0;
    for (const auto& d : week) zeros += d.weekday == "00";
    EXPECT_EQ(zeros, 1);
    EXPECT_EQ(week[0].weekday, "00");
    EXPECT_EQ(week[0].openStatus, "O");  // the first one stays
    // The added day goes to the end, not between 02 and 04. Code that needs a certain day must
    // compare the weekday value and not rely on the position.
    EXPECT_EQ(week.back().weekday, "03");
    EXPECT_EQ(week.back().openStatus, "C");
    // A null dayNode marks a day that has no element in the document.
    EXPECT_FALSE(week.back().dayNode);
}

TEST_F(TableFiles, BadFilesRefusedAndTableReset) {
    struct Case {
        const char* name;
        std::string text;
        OpenHoursTable::LoadResult result;
    } cases[] = {
        {"not xml", "this is no table", OpenHoursTable::LoadResult::FailedToRead},
        {"cut short", "<tab17><group>", OpenHoursTable::LoadResult::FailedToRead},
        {"empty", "", OpenHoursTable::LoadResult::FailedToRead},
    };
    // A good table is loaded first, so the checks show that a failed load clears the old group and
    // document. If OLD stayed behind, Save could write the former table after a file was refused.
    for (const Case& c : cases) {
        OpenHoursTable table;
        ASSERT_EQ(table.LoadText(Table("<group><group_id>OLD</group_id></group>")), OpenHoursTable::LoadResult::Ready);
        EXPECT_EQ(table.LoadDocument(Write("bad.xml", c.text).string()), c.result) << c.name;
        EXPECT_FALSE(table.HasDocument()) << c.name;
        EXPECT_TRUE(table.Groups().empty()) << c.name;
        EXPECT_FALSE(table.Save((dir_ / "never.xml").string())) << c.name;
    }
    OpenHoursTable table;
    // A file that does not exist gives the same result as one that is not well-formed XML.
    EXPECT_EQ(table.LoadDocument((dir_ / "missing.xml").string()), OpenHoursTable::LoadResult::FailedToRead);
}

TEST(OpenHoursTableRead, DeepNestingRefused) {
    // Any result but Ready will do here, as the refusal may come from the parser or from the
    // table's own limit on nesting. The empty list shows that the group at the bottom was not
    // taken in before the refusal.
    for (int depth : {100, 10000}) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<a>";
        text += "<group><group_id>X</group_id></group>";
        for (int i = 0; i < depth; ++i) text += "</a>";
        OpenHoursTable table;
        EXPECT_NE(table.LoadText(Table(text)), OpenHoursTable::LoadResult::Ready) << depth;
        EXPECT_TRUE(table.Groups().empty()) << depth;
    }
    // There is no group in this text, so the nesting alone causes the failure. FailedLoadTable
    // tells it apart from FailedToRead, which stands for text that could not be parsed.
    std::string text;
    for (int i = 0; i < 100; ++i) text += "<a>";
    text += "x";
    for (int i = 0; i < 100; ++i) text += "</a>";
    OpenHoursTable table;
    // A file the parser takes but nested past what a table needs.
    EXPECT_EQ(table.LoadText(Table(text)), OpenHoursTable::LoadResult::FailedLoadTable);
}

TEST_F(TableFiles, ExternalEntityLeftUnread) {
    // The entity names a file that does exist, so its text would turn up in sub_libs if the loader
    // fetched it.
    const fs::path secret = Write("sentinel.txt", "SENTINEL");
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tab17 [<!ENTITY e SYSTEM \"file://" + secret.string() +
                             "\">]>\n<tab17><group><group_id>G</group_id><sub_libs>&e;</sub_libs></group></tab17>\n";
    OpenHoursTable table;
    const auto result = table.LoadDocument(Write("in.xml", text).string());
    // Refusing the file and loading it without the entity's text are both accepted, so the test
    // does not depend on how the parser treats the declaration.
    if (result == OpenHoursTable::LoadResult::Ready) {
        ASSERT_EQ(table.Groups().size(), 1u);
        EXPECT_EQ(table.Groups()[0].subLibs.find("SENTINEL"), std::string::npos);
    }
}

// Indentation, the XML comment, the unknown element with its attribute and the non-ASCII text all
// have to come through a save. The line lacks most fields, such as the start year and the whole
// end date, so writing the group back must not create elements for empty values.
TEST_F(TableFiles, UntouchedFileSavedByteForByte) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- hours -->\n<tab17>\n  <remarks>Y</remarks>\n"
                             "  <group>\n    <group_id>MAIN</group_id>\n    <extra a=\"1\">keep</extra>\n" +
                             std::string(kWeek) +
                             "\n    <exceptional><date_element><from><day>1</day></from>"
                             "<comment>Новый год 新年 &lt;img src=x&gt;</comment></date_element></exceptional>\n"
                             "  </group>\n</tab17>\n";
    OpenHoursTable read;
    ASSERT_EQ(read.LoadText(text), OpenHoursTable::LoadResult::Ready);
    // The model holds the unescaped text, so the save has to escape the opening bracket again to
    // match the input.
    EXPECT_EQ(read.Groups().at(0).exceptional.at(0).comment, "Новый год 新年 <img src=x>");
    EXPECT_EQ(RoundTrip(text, [](OpenHoursTable&) {}), text);
    // Writing back every value unchanged changes nothing either.
    EXPECT_EQ(RoundTrip(text, [](OpenHoursTable& t) { EXPECT_TRUE(t.WriteGroupLines(0)); }), text);
}

// Each case puts a fragment into group G, edits it and compares the whole file, so an element
// added or moved elsewhere shows up too.
TEST_F(TableFiles, WriteBack) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tab17><group><group_id>G</group_id>";
    const std::string tail = "</group></tab17>\n";
    const std::string line =
        "<exceptional><date_element><open_status>O</open_status><open_hour>0900</open_hour>"
        "<close_hour>1200</close_hour></date_element></exceptional>";
    // The cases fix the rules of writing. An empty value creates no element but empties an
    // existing one. Missing parents are made when a value needs them, and new elements follow the
    // existing ones, so the end date lands after close_hour. Storing one standard day writes that
    // day alone, not the other six, and an hour such as 2530 goes in as given.
    struct Case {
        const char* name;
        std::string body;
        std::function<void(OpenHoursTable&)> edit;
        std::string expected;
    } cases[] = {
        {"empty comment creates nothing", line,
         [](OpenHoursTable& t) { EXPECT_TRUE(t.WriteLineField(0, 0, kComment, "")); }, line},
        {"empty comment empties an existing one",
         "<exceptional><date_element><comment>c</comment></date_element></exceptional>",
         [](OpenHoursTable& t) { EXPECT_TRUE(t.WriteLineField(0, 0, kComment, "")); },
         "<exceptional><date_element><comment/></date_element></exceptional>"},
        {"status C empties the hours", line,
         [](OpenHoursTable& t) {
             // Status C clears both hours of the line: 0900 and 1200 become empty in the model,
             // and their elements stay in the document without text.
             EXPECT_TRUE(t.WriteLineField(0, 0, kOpenStatus, "C"));
             EXPECT_EQ(t.Groups()[0].exceptional[0].openHour, "");
             EXPECT_EQ(t.Groups()[0].exceptional[0].closeHour, "");
         },
         "<exceptional><date_element><open_status>C</open_status><open_hour/><close_hour/></date_element>"
         "</exceptional>"},
        {"new line with from year and weekday", "",
         [](OpenHoursTable& t) {
             // The group has no lines yet, so index 0 is the end of the list and this call appends
             // one. The next call finds that line and sets its weekday.
             EXPECT_TRUE(t.SetLineField(0, 0, kFromYear, "2026"));
             EXPECT_TRUE(t.SetLineField(0, 0, kWeekday, "03"));
             EXPECT_TRUE(t.WriteGroupLines(0));
         },
         "<exceptional><date_element><from><year>2026</year></from><weekday>03</weekday></date_element>"
         "</exceptional>"},
        {"new children after the existing ones", line,
         [](OpenHoursTable& t) { EXPECT_TRUE(t.WriteLineField(0, 0, kToDay, "5")); },
         "<exceptional><date_element><open_status>O</open_status><open_hour>0900</open_hour>"
         "<close_hour>1200</close_hour><to><day>5</day></to></date_element></exceptional>"},
        {"cleared lines remove exceptional", line,
         [](OpenHoursTable& t) {
             // Setting C empties the hours, and a line with nothing but status C counts as empty,
             // so RemoveEmptyLines takes it out. Since no line is left, the drop removes the
             // exceptional element as well and the group keeps just its group_id.
             EXPECT_TRUE(t.WriteLineField(0, 0, kOpenStatus, "C"));
             t.RemoveEmptyLines(0);
             EXPECT_TRUE(t.Groups()[0].exceptional.empty());
             t.DropRemovedLines(0);
             EXPECT_FALSE(t.Groups()[0].exceptionalNode);
         },
         ""},
        {"standard day written", "",
         [](OpenHoursTable& t) { EXPECT_TRUE(t.StoreStandardDay(0, "01", "O", "0800", "2530")); },
         "<standard><day><weekday>01</weekday><open_status>O</open_status><open_hour>0800</open_hour>"
         "<close_hour>2530</close_hour></day></standard>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundTrip(head + c.body + tail, c.edit), head + c.expected + tail);
    }
}

// An index equal to the number of lines appends a line, and a higher one is refused. Unknown field
// and group numbers are refused too, and the size check further down shows that the refused calls
// added no line.
TEST(OpenHoursTableModel, SetLineFieldIndexes) {
    OpenHoursTable table;
    ASSERT_EQ(table.LoadText(Table("<group><group_id>G</group_id></group>")), OpenHoursTable::LoadResult::Ready);
    EXPECT_FALSE(table.SetLineField(0, 1, kComment, "far"));  // past the end: nothing
    EXPECT_TRUE(table.Groups()[0].exceptional.empty());
    EXPECT_TRUE(table.SetLineField(0, 0, kOpenHour, "0900"));  // at the end: appended
    EXPECT_TRUE(table.SetLineField(0, 0, kOpenStatus, "C"));
    EXPECT_FALSE(table.SetLineField(0, 0, 42, "x"));
    EXPECT_FALSE(table.SetLineField(5, 0, kComment, "x"));
    ASSERT_EQ(table.Groups()[0].exceptional.size(), 1u);
    EXPECT_EQ(table.Groups()[0].exceptional[0].openHour, "");
    // The hour 0900 was cleared when the status became C, so C is all the line still holds, and
    // that alone does not make a line worth keeping.
    EXPECT_TRUE(table.IsLineEmpty(0, 0));
    EXPECT_FALSE(table.WriteLineField(0, 3, kComment, "x"));
}

// The line holds status C alone, so RemoveEmptyLines takes it and DropRemovedLines takes its
// element out of the document. The restored line must not keep the link to that element, or a
// later write would go to a node outside the tree and be missing from the saved file.
TEST(OpenHoursTableModel, RestoreAfterRemovalLeavesNoStaleBinding) {
    OpenHoursTable table;
    ASSERT_EQ(table.LoadText(Table("<group><group_id>G</group_id><exceptional><date_element>"
                                   "<open_status>C</open_status></date_element></exceptional></group>")),
              OpenHoursTable::LoadResult::Ready);
    table.RemoveEmptyLines(0);
    table.DropRemovedLines(0);
    table.RestoreGroup(0);
    ASSERT_EQ(table.Groups()[0].exceptional.size(), 1u);
    // The restored line's elements left the document; writing it makes new ones.
    EXPECT_TRUE(table.WriteGroupLines(0));
    EXPECT_TRUE(table.Groups()[0].exceptional[0].dateElementNode);
}

// Lines taken out of one group (ClearAll, or the empty lines of a save whose checks then
// fail) stay in the document until that group is saved: undoing the group gets them back
// bound to their elements, and a save of another group in between still carries them.
TEST_F(TableFiles, RemovedLinesLeaveTheDocumentOnlyWhenTheirGroupIsSaved) {
    const std::string lines =
        "<exceptional><date_element><open_status>C</open_status><comment>a</comment></date_element>"
        "<date_element><weekday>01</weekday></date_element></exceptional>";
    // With two groups, B at index 1 can be saved while A at index 0 still has removals waiting.
    const std::string text = Table("<group><group_id>A</group_id>" + lines + "</group><group><group_id>B</group_id></group>");
    struct Case {
        const char* name;
        std::function<void(OpenHoursTable&)> takeOut;
    } cases[] = {
        {"clear all", [](OpenHoursTable& t) { t.ClearAllLines(0); }},
        {"empty lines of a failed save",
         [](OpenHoursTable& t) {
             // Neither line is empty as loaded: one has a comment, the other a weekday. Both must
             // be cleared first, or RemoveEmptyLines would leave them in the list.
             t.ClearLine(0, 0);
             t.ClearLine(0, 1);
             t.RemoveEmptyLines(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undone, then another group saved: the lines are still in the file.
        EXPECT_NE(RoundTrip(text,
                            [&](OpenHoursTable& t) {
                                c.takeOut(t);
                                EXPECT_TRUE(t.Groups()[0].exceptional.empty());
                                // PendingRemovals counts lines taken out of the list whose
                                // elements are still in the document. It is 2 after the removal
                                // and returns to 0 when the group is restored or its removed lines
                                // are dropped.
                                EXPECT_EQ(t.PendingRemovals(0), 2u);
                                t.RestoreGroup(0);
                                EXPECT_EQ(t.PendingRemovals(0), 0u);
                                // A failing ASSERT leaves just this lambda, so the save and the
                                // search in the saved text still run.
                                ASSERT_EQ(t.Groups()[0].exceptional.size(), 2u);
                                // No drop came before this restore, so the line is still bound to
                                // its element, unlike a line restored after a drop.
                                EXPECT_TRUE(t.Groups()[0].exceptional[0].dateElementNode);
                                // This call and the drop after it act as a save of group B. Both
                                // use index 1, so the two elements of group A have to stay as they
                                // were.
                                EXPECT_TRUE(t.StoreStandardDay(1, "01", "O", "0900", "1700"));
                                t.DropRemovedLines(1);
                            }).find(lines),
                  std::string::npos);
        // Not undone: another group's save leaves them too.
        EXPECT_NE(RoundTrip(text,
                            [&](OpenHoursTable& t) {
                                c.takeOut(t);
                                // Group A still has two removals waiting here. The drop must keep
                                // to the group it is given, or saving B would delete A's lines
                                // from the file.
                                t.DropRemovedLines(1);
                            }).find(lines),
                  std::string::npos);
        // The group's own save takes them out with the "exceptional" element.
        EXPECT_EQ(RoundTrip(text,
                            [&](OpenHoursTable& t) {
                                c.takeOut(t);
                                // WriteGroupLines comes before DropRemovedLines, as in the
                                // benchmark. The list is empty, so there are no values to write,
                                // and the drop then takes out both lines and their parent.
                                EXPECT_TRUE(t.WriteGroupLines(0));
                                t.DropRemovedLines(0);
                                EXPECT_EQ(t.PendingRemovals(0), 0u);
                            }).find("exceptional"),
                  std::string::npos);
    }
}

// Without a loaded document there is no tree to hold a new group, so AddGroup returns false. An
// empty table is enough for it to work.
TEST(OpenHoursTableModel, AddGroup) {
    OpenHoursTable none;
    EXPECT_FALSE(none.AddGroup("X"));
    OpenHoursTable table;
    ASSERT_EQ(table.LoadText(Table("")), OpenHoursTable::LoadResult::Ready);
    EXPECT_TRUE(table.AddGroup("NEW"));
    ASSERT_EQ(table.Groups().size(), 1u);
    // A new group starts with a full week of seven days, as a loaded one does, so StoreStandardDay
    // finds its weekday at once. Empty hours are accepted for a closed day.
    EXPECT_EQ(table.Groups()[0].standard.size(), 7u);
    EXPECT_TRUE(table.StoreStandardDay(0, "00", "C", "", ""));
}

}  // namespace
}  // namespace vorla::pelvo

namespace vorla::pelvo {
namespace {

TEST(OpenHoursTableModel, ClearLineAndClearAll) {
    OpenHoursTable table;
    ASSERT_EQ(table.LoadText("<tab17><group><group_id>G</group_id><exceptional>"
                             "<date_element><open_status>O</open_status><comment>a</comment></date_element>"
                             "<date_element><weekday>01</weekday></date_element>"
                             "</exceptional></group></tab17>"),
              OpenHoursTable::LoadResult::Ready);
    // Index 2 is just past the two lines. SetLineField would append a line there, but ClearLine
    // needs an existing one.
    EXPECT_FALSE(table.ClearLine(0, 2));
    EXPECT_TRUE(table.ClearLine(0, 0));
    EXPECT_TRUE(table.IsLineEmpty(0, 0));
    EXPECT_TRUE(table.Groups()[0].exceptional[0].dateElementNode);  // kept until the save
    EXPECT_FALSE(table.IsLineEmpty(0, 1));
    // The list is emptied and then gets one new line without values. RemoveEmptyLines takes that
    // line out again, so the drop finds the list empty and removes the exceptional element.
    table.ClearAllLines(0);
    EXPECT_TRUE(table.AppendEmptyLine(0));
    EXPECT_EQ(table.Groups()[0].exceptional.size(), 1u);
    table.RemoveEmptyLines(0);
    table.DropRemovedLines(0);
    EXPECT_FALSE(table.Groups()[0].exceptionalNode);
    // Undoing the group brings the lines back; written again they get new elements.
    table.RestoreGroup(0);
    // The two loaded lines return, and the empty one appended in between does not.
    ASSERT_EQ(table.Groups()[0].exceptional.size(), 2u);
    EXPECT_TRUE(table.WriteGroupLines(0));
    // The old exceptional element has left the document, so the write had to make a new one to
    // hold the lines and link the group to it.
    EXPECT_TRUE(table.Groups()[0].exceptionalNode);
}

}  // namespace
}  // namespace vorla::pelvo
