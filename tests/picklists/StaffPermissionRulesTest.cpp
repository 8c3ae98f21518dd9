// The staff-permission rules without windows: the staff line's fields, the hub's command
// states over the editable and summary flags, and the budget line's sequence check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picklists/StaffPermissionRules.h"

namespace picklist_test {
namespace {

using picklists::CommandStatesFor;
using picklists::StaffCommandStates;
using picklists::StaffListState;
using picklists::StaffUserLine;

// Builds the 52-character staff line by position: user at 0, summary flag at 10, function proxy at
// 11, catalog proxy (fixed to CAT) at 21, budget proxy at 31, order unit proxy at 41 and the
// editable flag at 51.
std::string Line(const std::string& user, char summary, const std::string& fproxy, const std::string& bproxy,
                 const std::string& oproxy, char editable) {
    // `resize` fills and also cuts, so a name over ten characters cannot push the later columns to
    // the right.
    auto pad = [](std::string s) {
        s.resize(10, ' ');
        return s;
    };
    return pad(user) + summary + pad(fproxy) + pad("CAT") + pad(bproxy) + pad(oproxy) + editable;
}

// The text added behind the line starts at position 52, so the check on `editableFlag` also proves
// that the flag is one character and not the rest of the line.
TEST(StaffUserLineTest, CutsTheFieldsAndTrimsThem) {
    const auto line = StaffUserLine::Parse(Line("ANNA", 'Y', "BORIS", "BUD", "ORD", 'Y') + "   tail");
    EXPECT_EQ(line.user, "ANNA");
    EXPECT_EQ(line.summaryFlag, "Y");
    EXPECT_EQ(line.functionProxy, "BORIS");
    EXPECT_EQ(line.catalogProxy, "CAT");
    EXPECT_EQ(line.budgetProxy, "BUD");
    EXPECT_EQ(line.orderUnitProxy, "ORD");
    EXPECT_EQ(line.editableFlag, "Y");
    EXPECT_TRUE(line.Editable());
}

TEST(StaffUserLineTest, AShortLineIsNeverEditable) {
    const std::string full = Line("ANNA", 'Y', "", "", "", 'Y');
    // The lengths stop inside the user (5), just behind the summary flag (11), one short of the
    // end of the budget proxy (40) and just before the editable flag (51).
    for (size_t length : {size_t{0}, size_t{5}, size_t{11}, size_t{40}, size_t{51}}) {
        const auto line = StaffUserLine::Parse(full.substr(0, length));
        EXPECT_FALSE(line.Editable()) << length;
        EXPECT_TRUE(line.editableFlag.empty()) << length;
    }
    // The flag is the character at index 51, so 52 is the shortest length at which a line can be
    // editable.
    EXPECT_TRUE(StaffUserLine::Parse(full.substr(0, 52)).Editable());
}

// One row of the table: the list's state, the two flags of the line, whether New was enabled
// before, and the states wanted. The earlier state of New is an input because an empty list keeps
// it.
struct StateCase {
    StaffListState state;
    char editable;
    char summary;
    bool newBefore;
    StaffCommandStates expected;
};

class CommandStatesTest : public ::testing::TestWithParam<StateCase> {};

// The line carries proxies in every row, so a rule that switched commands off because of a proxy
// would fail the rows that expect kAll and kAllButSummary.
TEST_P(CommandStatesTest, FollowTheLineFlags) {
    const auto& c = GetParam();
    const auto line = StaffUserLine::Parse(Line("ANNA", c.summary, "PROXY", "B", "O", c.editable));
    EXPECT_EQ(CommandStatesFor(c.state, line, c.newBefore), c.expected);
}

constexpr StaffCommandStates kNone{};
constexpr StaffCommandStates kOnlyNew{.newUser = true};
constexpr StaffCommandStates kAllButSummary{.newUser = true, .modify = true, .duplicate = true, .remove = true,
                                            .privileges = true, .summary = false, .proxies = true,
                                            .budgetPermission = true, .orderUnitPermission = true};
constexpr StaffCommandStates kAll{.newUser = true, .modify = true, .duplicate = true, .remove = true,
                                  .privileges = true, .summary = true, .proxies = true,
                                  .budgetPermission = true, .orderUnitPermission = true};

// On an empty list the line's flags are ignored and New stays as it was. Without a selection New
// comes on even if it was off. On a selected line only a capital Y counts as editable: N, a blank
// and a small y switch everything off, New included.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandStatesTest,
    ::testing::Values(StateCase{StaffListState::kEmpty, 'Y', 'Y', true, kOnlyNew},
                      StateCase{StaffListState::kEmpty, 'Y', 'Y', false, kNone},
                      StateCase{StaffListState::kNoSelection, 'N', 'N', false, kOnlyNew},
                      StateCase{StaffListState::kSelected, 'Y', 'Y', false, kAll},
                      StateCase{StaffListState::kSelected, 'Y', 'N', true, kAllButSummary},
                      StateCase{StaffListState::kSelected, 'N', 'Y', true, kNone},
                      StateCase{StaffListState::kSelected, ' ', 'Y', true, kNone},
                      StateCase{StaffListState::kSelected, 'y', 'Y', true, kNone}));

TEST(StaffPermissionRulesTest, ProxyLineStartKeyIsTheUserColumn) {
    // The key is the first ten columns without trailing blanks: text behind the column is dropped,
    // a 14-letter name is cut to ten, and an empty line gives an empty key.
    EXPECT_EQ(picklists::ProxyLineStartKey("ANNA      Y more text"), "ANNA");
    EXPECT_EQ(picklists::ProxyLineStartKey("ABCDEFGHIJKLMN"), "ABCDEFGHIJ");
    EXPECT_EQ(picklists::ProxyLineStartKey(""), "");
}

TEST(StaffPermissionRulesTest, BudgetSequenceMustBeFourDigits) {
    // A refused field gives -1, because 0 is a valid sequence ("0000"). The length must be exactly
    // four: "042" and "00420" are refused although both are numbers.
    struct {
        const char* field;
        int expected;
    } cases[] = {{"0000", 0}, {"0042", 42}, {"9999", 9999}, {"042", -1}, {"00420", -1},
                 {"00a1", -1}, {"    ", -1}, {"", -1}, {"-001", -1}};
    for (const auto& c : cases) EXPECT_EQ(picklists::BudgetPermissionSequence(c.field), c.expected) << c.field;
}

TEST(StaffPermissionRulesTest, FoldsWholeUtf8Characters) {
    // The sigma shows why whole characters must be folded: CE A3 becomes CF 83, so the lead byte
    // changes as well, while in the other letters only the second byte does.
    EXPECT_EQ(picklists::FoldCaseUnlessExact("ABC \xC3\x84\xC3\x96 \xD0\x96 \xCE\xA3", false),
              "abc \xC3\xA4\xC3\xB6 \xD0\xB6 \xCF\x83");
    EXPECT_EQ(picklists::FoldCaseUnlessExact("ABC \xC3\x84", true), "ABC \xC3\x84");
    // A cut or stray byte is kept, and the folding never splits a character.
    EXPECT_EQ(picklists::FoldCaseUnlessExact("A\xC3", false), "a\xC3");
    // 80 is a continuation byte without a lead byte and FF does not occur in UTF-8. Both pass
    // through unchanged, and the Z between them is still folded.
    EXPECT_EQ(picklists::FoldCaseUnlessExact("\x80Z\xFF", false), "\x80z\xFF");
    // C3 97 is the multiplication sign. It lies among the capital letters but has no small form;
    // adding the usual distance of 32 would turn it into the division sign.
    EXPECT_EQ(picklists::FoldCaseUnlessExact("\xC3\x97", false), "\xC3\x97");
}

// With `whole` set, the rows accept the text as the last word of the label or as the full label,
// with trailing blanks ignored, but not as the start of a longer word such as Desktop. Without it
// any part of the label matches, even across a blank.
TEST(StaffPermissionRulesTest, LabelMatchesWithCaseAndWholeString) {
    struct {
        const char* label;
        const char* text;
        bool matchCase, whole, expected;
    } cases[] = {
        {"Loan Desk", "desk", false, true, true},   {"Loan Desk", "desk", true, true, false},
        {"Loan Desktop", "desk", false, true, false}, {"Loan Desktop", "desk", false, false, true},
        {"Loan Desk   ", "Desk", true, true, true}, {"Loan  Desk", "Desk", true, true, true},
        {"Loan Desk", "an De", true, false, true},  {"Loan Desk", "an de", true, false, false},
        {"\xC3\x84rger", "\xC3\xA4rger", false, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picklists::LabelMatches(c.label, c.text, c.matchCase, c.whole), c.expected)
            << c.label << " / " << c.text;
}

// A data block as the tree keeps it: tree id, terminator, node text, terminator.
std::string Block(const std::string& status, char state, char modifiable, char whole, char kind) {
    // The node text puts the user at 0, MAIN at 10, SUB1 at 15, LOANS at 20, RENEW at 40, the
    // status at 60 and the four single characters at 70 to 73. The numbers in the node's member
    // names are these positions.
    std::string text = std::string("ANNA      MAIN SUB1 ") + "LOANS               " + "RENEW               ";
    std::string st = status;
    st.resize(10, ' ');
    text += st + state + modifiable + whole + kind;
    text.resize(100, ' ');
    // The terminators are added as characters, since a zero inside a string literal would end the
    // text there. The node text therefore starts at byte 11 of the block.
    return std::string("0000000001") + '\0' + text + '\0';
}

TEST(PermissionNodeTest, ReadsTheDataBlockAndRefusesAShortOne) {
    const auto node = picklists::ReadPermissionNodeBlock(Block("PARTIAL", '2', 'Y', 'N', '1'));
    ASSERT_TRUE(node.has_value());
    EXPECT_EQ(node->text15, "SUB1");
    EXPECT_EQ(node->text20, "LOANS");
    EXPECT_EQ(node->text40, "RENEW");
    EXPECT_EQ(node->text60, "PARTIAL");
    EXPECT_EQ(node->text70, "2");
    EXPECT_EQ(node->number73, 1);
    // Ten characters hold no more than the tree id, without a terminator or node text, so there is
    // nothing to read and no node is returned.
    for (size_t length : {size_t{0}, size_t{10}}) {
        EXPECT_FALSE(picklists::ReadPermissionNodeBlock(std::string(length, 'x')).has_value()) << length;
    }
    // A node text cut short reads what it has; the rest is empty.
    const auto cut = picklists::ReadPermissionNodeBlock(Block("", ' ', ' ', ' ', ' ').substr(0, 30));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->text0, "ANNA");
    // Of the 30 bytes kept, 11 are the tree id and its terminator. The 19 left end right behind
    // SUB1, just before column 20.
    EXPECT_EQ(cut->text20, "");
}

// The characters stand in the order kind, state, flag, which differs from the order in the block,
// where the kind comes last.
struct ButtonCase {
    char kind, state, whole;
    const char* status;
    bool allowed, denied, remove;
};

// For kinds 0 and 3 the status NOT-GRANT switches Remove off. For kind 1 with flag Y, state 1
// switches Denied off, state 2 Allowed and a blank state Remove; any other flag leaves all three
// on. Kind 2 follows the state even with flag N, and keeps Remove on when the state is blank.
TEST(PermissionNodeTest, ButtonStatesFollowKindStateFlagAndStatus) {
    const ButtonCase cases[] = {
        {'0', ' ', 'Y', "PARTIAL", true, true, true},   {'0', ' ', 'Y', "NOT-GRANT", true, true, false},
        {'3', '1', 'Y', "NOT-GRANT", true, true, false}, {'1', '1', 'Y', "", true, false, true},
        {'1', '2', 'Y', "", false, true, true},          {'1', '1', 'N', "", true, true, true},
        {'1', '2', ' ', "", true, true, true},           {'1', ' ', 'Y', "", true, true, false},
        {'1', '0', 'N', "", true, true, true},           {'2', '1', 'Y', "", true, false, true},
        {'2', '2', 'N', "", false, true, true},          {'2', ' ', 'Y', "", true, true, true},
    };
    // The blocks of this loop have N as their modifiable character, so Modify must be off in each;
    // the block after the loop has Y and turns it on.
    for (const auto& c : cases) {
        const auto node = picklists::ReadPermissionNodeBlock(Block(c.status, c.state, 'N', c.whole, c.kind));
        ASSERT_TRUE(node.has_value());
        const auto b = picklists::PermissionButtonsFor(&*node);
        const std::string what = std::string("kind ") + c.kind + " state " + c.state + " flag " + c.whole;
        EXPECT_EQ(b.allowed, c.allowed) << what;
        EXPECT_EQ(b.denied, c.denied) << what;
        EXPECT_EQ(b.remove, c.remove) << what;
        EXPECT_TRUE(b.moduleCommands) << what;
        EXPECT_FALSE(b.modify) << what;
    }
    const auto modifiable = picklists::ReadPermissionNodeBlock(Block("", '1', 'Y', 'Y', '1'));
    EXPECT_TRUE(picklists::PermissionButtonsFor(&*modifiable).modify);
    // A null pointer stands for no node and must give the default states.
    EXPECT_EQ(picklists::PermissionButtonsFor(nullptr), picklists::PermissionButtonStates{});
}

// A granted entry is a five-character code followed by its flag. MAINL already has Y and stays,
// WESTX changes from N to Y in its place, NORTH is added at the end, and EASTZ, which was not
// selected, keeps its flag.
TEST(SubLibraryPermissionsTest, SameFlagStaysOtherFlagIsReplacedInPlace) {
    std::vector<std::string> granted{"MAINLY", "WESTXN", "EASTZY"};
    // The result counts the selected lines handled, so MAINL is counted although its entry does
    // not change.
    EXPECT_EQ(picklists::AddSubLibraryPermissions(granted, {"MAINL Main library", "WESTX West", "NORTH North"}, 'Y'),
              3u);
    EXPECT_EQ(granted, (std::vector<std::string>{"MAINLY", "WESTXY", "EASTZY", "NORTHY"}));
    picklists::AddSubLibraryPermissions(granted, {"EASTZ"}, 'N');
    EXPECT_EQ(granted[2], "EASTZN");
    EXPECT_EQ(granted.size(), 4u);
}

// Codes run from S1000 to S1059, five characters each. The first fifty are taken in order, so the
// last one granted is S1049.
TEST(SubLibraryPermissionsTest, AClickAddsAtMostFifty) {
    std::vector<std::string> selected;
    for (int i = 0; i < 60; ++i) selected.push_back("S" + std::to_string(1000 + i) + " text");
    std::vector<std::string> granted;
    EXPECT_EQ(picklists::AddSubLibraryPermissions(granted, selected, 'N'), 50u);
    ASSERT_EQ(granted.size(), 50u);
    EXPECT_EQ(granted.front(), "S1000N");
    EXPECT_EQ(granted.back(), "S1049N");
}

}  // namespace
}  // namespace picklist_test
