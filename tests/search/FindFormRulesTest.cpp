// The find form's rules as tables: screens from FindTypes and SelTab, adjacency codes,
// the history's 1001st text, CCL bases cut at whole codes, fixed requests, the set
// buttons and which listed line a new set replaces.
#include <gtest/gtest.h>

#include "search/FindFormRules.h"

using vorla::requests::ResultSetInfo;

namespace {

// The four numbers are zero-based tab positions within kinds, and -3 stands for a kind that is not
// offered. For "S,C,F" with SelTab "F" the fixed screen is third, so both fixed and selected are
// 2. A SelTab that names no offered kind falls back to the simple screen, as "F,S" with "C"
// selects 1, or to 0 when there is no simple screen either.
TEST(FindFormRulesTest, ScreensFromFindTypesAndSelTab) {
    const struct {
        const char* types;
        const char* selTab;
        const char* kinds;
        int simple, ccl, fixed, selected;
    } cases[] = {
        {"S", "S", "S", 0, -3, -3, 0},
        {"C", "S", "C", -3, 0, -3, 0},
        {"S,C,F", "F", "SCF", 0, 1, 2, 2},
        {"F,S", "C", "FS", 1, -3, 0, 1},
        {"S,S", "S", "SCF", 0, 1, 2, 0},
        {"S,X", "S", "SCF", 0, 1, 2, 0},
        {"C,F,S,S", "F", "CFS", 2, 0, 1, 1},  // only three parts are looked at
        {"", "", "SCF", 0, 1, 2, 0},
        {"s", "S", "SCF", 0, 1, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.types) + " / " + c.selTab);
        const FindScreens s = ReadFindScreens(c.types, c.selTab);
        EXPECT_EQ(s.kinds, c.kinds);
        EXPECT_EQ(s.simple, c.simple);
        EXPECT_EQ(s.ccl, c.ccl);
        EXPECT_EQ(s.fixed, c.fixed);
        EXPECT_EQ(s.selected, c.selected);
    }
}

TEST(FindFormRulesTest, AdjacencyCodes) {
    // The eight rows are the full truth table. When the third flag is false the second has no
    // effect and the code is plain Y or N; when it is true, B and M appear for the two cases where
    // the first two flags agree.
    const struct {
        bool adjacent, accurate, offered;
        const char* code;
    } cases[] = {
        {true, true, true, "B"},    {true, false, true, "Y"},  {true, false, false, "Y"},
        {false, true, true, "N"},   {false, false, true, "M"}, {false, false, false, "N"},
        {true, true, false, "Y"},   {false, true, false, "N"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdjacencyCode(c.adjacent, c.accurate, c.offered), c.code)
            << c.adjacent << c.accurate << c.offered;
    }
}

TEST(FindFormRulesTest, TheHistoryKeepsAThousandTexts) {
    RequestHistory history;
    for (int i = 0; i < 1000; ++i) history.Add("text " + std::to_string(i));
    // Adding a text already held must not grow the list: it is still 1000 long, with "text 0" at
    // the front, which is why the next new text leaves "text 1" there.
    history.Add("text 5");  // moves to the end
    EXPECT_EQ(history.Texts().size(), 1000u);
    EXPECT_EQ(history.Texts().back(), "text 5");
    history.Add("text 1000");  // the 1001st distinct text drops the oldest
    EXPECT_EQ(history.Texts().size(), 1000u);
    EXPECT_EQ(history.Texts().front(), "text 1");
    EXPECT_EQ(history.Texts().back(), "text 1000");
    // An empty text is ignored, so the last entry stays what it was.
    history.Add("");
    EXPECT_EQ(history.Texts().back(), "text 1000");
}

TEST(FindFormRulesTest, CclBasesAreCutBeforeACodeThatDoesNotFit) {
    EXPECT_EQ(CclBasesSetting({"BIB01", "AUT01"}), "BIB01,AUT01");
    // One code of 20 characters and 57 of 17 with their commas make 989; the next would reach
    // 1006. A plain cut at 1000 would leave a fragment of ten letters, which the loop below would
    // report as an unknown code.
    std::vector<std::string> codes(60, std::string(16, 'C'));  // 17 characters each with the comma
    codes[0] = std::string(20, 'A');
    const std::string setting = CclBasesSetting(codes);
    EXPECT_LE(setting.size(), 1000u);
    for (const std::string& code : CclBasesFromSetting(setting)) {
        EXPECT_TRUE(code == std::string(16, 'C') || code == std::string(20, 'A')) << code;
    }
    // Reading the setting back drops blanks around a code and the empty part between two commas.
    EXPECT_EQ(CclBasesFromSetting("BIB01, AUT01,,HOL01 "), (std::vector<std::string>{"BIB01", "AUT01", "HOL01"}));
}

TEST(FindFormRulesTest, FixedFieldsAndWidths) {
    // A field without a value adds neither a term nor an AND, so the leading WTI leaves no trace;
    // with no values at all the request is empty.
    EXPECT_EQ(FixedFieldsRequest({{"WTI", ""}, {"WAU", "eco"}, {"WYR", "1980"}}), "(WAU = (eco)) AND (WYR = (1980))");
    EXPECT_EQ(FixedFieldsRequest({{"WRD", ""}}), "");
    EXPECT_EQ(FixedFieldWidth("BAR"), 30);
    EXPECT_EQ(FixedFieldWidth("BIB"), 9);
    EXPECT_EQ(FixedFieldWidth("ADM"), 9);
    EXPECT_EQ(FixedFieldWidth("WRD"), 50);
}

// The count matters to the button states and the library to matching, so both can be set per row.
ResultSetInfo Set(long number, long count, std::string library = "LIB01") {
    ResultSetInfo s;
    s.setNumber = number;
    s.documentCount = count;
    s.libraryCode = std::move(library);
    return s;
}

TEST(FindFormRulesTest, SetButtonsAndReplacedLines) {
    const struct {
        const char* what;
        std::vector<ResultSetInfo> selected;
        SetListButtons expected;
    } cases[] = {
        {"none", {}, {}},
        {"one with records", {Set(1, 5)}, {.show = true, .erase = true, .print = true, .save = true, .refine = true}},
        {"one external", {Set(1, 5, "EXT01")}, {.show = true, .erase = true, .print = true}},
        {"one empty", {Set(1, 0)}, {.erase = true}},
        {"several", {Set(1, 5), Set(2, 3)}, {.erase = true, .cross = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SetListButtons b = SetListButtonStates(c.selected);
        EXPECT_EQ(b.show, c.expected.show);
        EXPECT_EQ(b.erase, c.expected.erase);
        EXPECT_EQ(b.cross, c.expected.cross);
        EXPECT_EQ(b.print, c.expected.print);
        EXPECT_EQ(b.save, c.expected.save);
        EXPECT_EQ(b.refine, c.expected.refine);
    }
    const std::vector<ResultSetInfo> listed{Set(4, 1), Set(7, 2, "LIB02"), Set(7, 3)};
    // The result is a zero-based line, or -1 when nothing matches. The record count takes no part:
    // a set of 9 records still finds the listed one of 3.
    EXPECT_EQ(ListedSetLine(listed, Set(7, 9)), 2);           // same number, same library
    EXPECT_EQ(ListedSetLine(listed, Set(7, 9, "LIB02")), 1);
    EXPECT_EQ(ListedSetLine(listed, Set(7, 9, "LIB03")), -1);  // numbers are per server
    // The first argument is the limit and the second the count. A limit of 0 turns automatic
    // showing off, the limit itself still counts as within it, and an empty set is not shown.
    EXPECT_FALSE(AutoShowSet(0, 5));
    EXPECT_TRUE(AutoShowSet(100, 1));
    EXPECT_TRUE(AutoShowSet(100, 100));
    EXPECT_FALSE(AutoShowSet(100, 101));
    EXPECT_FALSE(AutoShowSet(100, 0));
}

}  // namespace
