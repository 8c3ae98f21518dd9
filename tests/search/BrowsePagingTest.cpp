// The browse form's heading lines, button states and paging window: lines too short for
// a position read blanks, the button table by heading kind, paging past 2000 lines both
// ways, and a fill that stops against a server that always announces more.
#include <gtest/gtest.h>

#include <memory>

#include "FormsFixture.h"
#include "forms/AListBox.h"
#include "platform/win/Styles.h"
#include "search/BrowsePaging.h"

namespace {

// Builds a line by position: the kind padded to five, the flags, the heading number at 10 to 18
// and the second number, 77, at 19 to 27. `flags` has to be exactly five characters long, because
// nothing pads it and the numbers would shift.
std::string Heading(const char* kind, const char* flags, long number) {
    std::string line = kind;
    line.resize(5, ' ');
    line += flags;  // positions 5-9
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09ld", number);
    return line + digits + "000000077";
}

TEST(BrowseLineTest, PositionsAndShortLines) {
    BrowseLine l = ParseBrowseLine(Heading("ACC", "YYYN ", 1234), false);
    EXPECT_EQ(l.kind, "ACC");
    EXPECT_TRUE(l.documents && l.references && l.headingSet);
    EXPECT_EQ(l.relink, 'N');
    EXPECT_EQ(l.headingNumber, 1234);
    EXPECT_EQ(l.accNumber, 77);
    // "IND  YY" ends after position 6, so the heading-set flag at position 7 reads as a blank and
    // the numbers as 0.
    for (const char* shortLine : {"", "IND", "IND  YY", "W    YY"}) {
        SCOPED_TRACE(shortLine);
        BrowseLine s = ParseBrowseLine(shortLine, false);
        EXPECT_EQ(s.accNumber, 0);
        EXPECT_FALSE(s.headingSet);
    }
    // A number shorter than nine digits at the end of the line is still read: 12 starts at
    // position 10.
    EXPECT_EQ(ParseBrowseLine("W    YYYX 12", false).headingNumber, 12);
    EXPECT_EQ(ParseBrowseLine("IND", false).relink, ' ');
    // The second argument marks an external list, where the text from position 10 on is a search
    // term instead of two numbers.
    EXPECT_EQ(ParseBrowseLine("Z39  Y    rose garden", true).term, "rose garden");
    EXPECT_EQ(ParseBrowseLine("IND  Y    12x4567", false).headingNumber, 0);  // not a number
}

TEST(BrowseButtonsTest, TheTableByHeadingKind) {
    // The four lines differ in flags that matter: accRefs has references, accFixed has N at
    // position 8, which rules out relinking, and accFixed and ind have the heading set that
    // enables the brief records.
    const BrowseLine acc = ParseBrowseLine(Heading("ACC", "Y  Y ", 1), false);
    const BrowseLine accRefs = ParseBrowseLine(Heading("ACC", "YY Y ", 2), false);
    const BrowseLine accFixed = ParseBrowseLine(Heading("ACC", "Y YN ", 3), false);
    const BrowseLine ind = ParseBrowseLine(Heading("IND", "YYYX ", 4), false);
    // Buttons not named in `expected` keep their defaults. Correcting needs the dialogs and ACC
    // lines alone. References turn off the display correction for a single line, and in a
    // selection of two they turn off correcting altogether. An external list gives catalog -1 even
    // with nothing selected.
    const struct {
        const char* what;
        bool external;
        std::vector<BrowseLine> selected;
        bool dialogs;
        BrowseButtons expected;
    } cases[] = {
        {"none", false, {}, true, {}},
        {"external", true, {acc, ind}, true, {.show = true, .catalog = -1}},
        {"external, none", true, {}, true, {.catalog = -1}},
        {"one ACC", false, {acc}, true,
         {.show = true, .saveSet = true, .correct = true, .correctDisplay = true, .relink = true, .catalog = 1}},
        {"one ACC, no dialogs", false, {acc}, false, {.show = true, .saveSet = true, .relink = true, .catalog = 1}},
        {"one ACC with references", false, {accRefs}, true,
         {.show = true, .expand = true, .saveSet = true, .correct = true, .relink = true, .catalog = 1}},
        {"one IND", false, {ind}, true,
         {.show = true, .expand = true, .saveSet = true, .briefRecs = true, .relink = true, .catalog = 1}},
        {"one fixed ACC", false, {accFixed}, true,
         {.show = true, .saveSet = true, .correct = true, .correctDisplay = true, .briefRecs = true, .catalog = 1}},
        {"references beside a fixed one", false, {accRefs, accFixed}, true,
         {.show = true, .saveSet = true, .catalog = 1}},
        {"two ACC", false, {acc, accFixed}, true, {.show = true, .saveSet = true, .correct = true, .catalog = 1}},
        {"ACC and IND", false, {acc, ind}, true, {.show = true, .saveSet = true, .catalog = 1}},
    };
    // The members are compared one by one, so a failure names the button as well as the case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BrowseButtons b = BrowseButtonStates(c.external, c.selected, c.dialogs);
        const BrowseButtons& e = c.expected;
        EXPECT_EQ(b.show, e.show);
        EXPECT_EQ(b.expand, e.expand);
        EXPECT_EQ(b.saveSet, e.saveSet);
        EXPECT_EQ(b.correct, e.correct);
        EXPECT_EQ(b.correctDisplay, e.correctDisplay);
        EXPECT_EQ(b.briefRecs, e.briefRecs);
        EXPECT_EQ(b.relink, e.relink);
        EXPECT_EQ(b.catalog, e.catalog);
    }
    EXPECT_EQ(BrowseListMode(true, true), 1);
    EXPECT_EQ(BrowseListMode(true, false), 2);
    EXPECT_EQ(BrowseListMode(false, true), 3);
    EXPECT_EQ(BrowseListMode(false, false), 4);
}

class BrowseWindowTest : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        parent_.Create("generic", "", vorla::win::style::Popup, {0, 0, 640, 480}, nullptr, 0);
        list_ = std::make_unique<AListBox>(&parent_, 100, false, true);
        list_->ClearFlag();
        list_->CreateList({0, 0, 600, 400});
        list_->Initialize();
    }
    // The list is a child of the window, so it goes before the window, and both go before the base
    // fixture is taken down.
    void TearDown() override {
        list_.reset();
        parent_.Destroy();
        FormsFixture::TearDown();
    }
    // A reply: the format line, then 16 headings numbered from `first`.
    static std::vector<std::string> Page(long first, int count = 16) {
        std::vector<std::string> reply{"FORMAT"};
        for (int i = 0; i < count; ++i) reply.push_back(Heading("IND", "Y    ", first + i));
        return reply;
    }
    // Lines are numbered in sequence, so the number at an index tells which line was kept or cut.
    long NumberAt(int index) {
        return ParseBrowseLine(list_->LineAt(index), false).headingNumber;
    }
    vorla::win::Window parent_;
    std::unique_ptr<AListBox> list_;
};

TEST_F(BrowseWindowTest, PagingPast2000LinesBothWays) {
    long next = 1;
    while (list_->GetCount() < kBrowseWindowLines) {
        AppendBrowsePage(*list_, Page(next));
        next += 16;
    }
    // 125 pages of 16 fill the window exactly, and `next` is now 2001.
    ASSERT_EQ(list_->GetCount(), 2000);
    list_->SetCurSel(1000);
    list_->SetTopIndex(990);
    EXPECT_EQ(AppendBrowsePage(*list_, Page(next)), 16);  // 2016 lines: 17 go at the top
    EXPECT_EQ(list_->GetCount(), 1999);
    EXPECT_EQ(NumberAt(0), 18);
    // Heading 1001 was at index 1000 and has moved to 983. The caret is expected at 984, one line
    // below it, and the top line shifts in the same way from 990 to 974.
    EXPECT_EQ(list_->GetCurSel(), 1000 - 17 + 1);
    EXPECT_EQ(list_->GetTopIndex(), 990 - 17 + 1);
    EXPECT_EQ(NumberAt(list_->GetCount() - 1), next + 15);

    // Back to the top: the window is cut at the bottom; a caret on the first line
    // moves to the line that was first before.
    while (list_->GetCount() <= kBrowseWindowLines - 16) AppendBrowsePage(*list_, Page(next += 16));
    // The list has 1999 lines here, more than 1984, so the loop above adds nothing. `before` is
    // 1999 and `firstBefore` is 18.
    const int before = list_->GetCount();
    const long firstBefore = NumberAt(0);
    list_->SetCurSel(0);
    EXPECT_EQ(InsertBrowsePageAtTop(*list_, Page(firstBefore - 16)), 16);
    // 1999 + 16 = 2015 is over the window, so 17 lines go at the bottom and 1998 remain. Had the
    // page fitted, nothing would be cut.
    EXPECT_EQ(list_->GetCount(), before + 16 > kBrowseWindowLines ? before - 1 : before + 16);
    EXPECT_EQ(NumberAt(0), firstBefore - 16);
    // The old first line sits right behind the inserted page, with no gap and no heading repeated,
    // and the caret has moved with it.
    EXPECT_EQ(NumberAt(16), firstBefore);
    EXPECT_EQ(list_->GetCurSel(), 16);
    EXPECT_LE(list_->GetCount(), kBrowseWindowLines);

    // A format-only reply adds nothing.
    EXPECT_EQ(AppendBrowsePage(*list_, {"FORMAT"}), 0);
    // A reply without even a format line has to count as no headings too.
    EXPECT_EQ(InsertBrowsePageAtTop(*list_, {}), 0);
}

// Filling goes on while the last page brought lines and the window has room. The bound of 100000
// pages makes a broken rule fail the test instead of hanging it.
TEST(BrowseFillTest, AnEndlessMoreStops) {
    int count = 0;
    int pages = 0;
    // A server that always announces a next page but sends nothing new.
    while (KeepFillingBrowseList(pages == 0 ? 16 : 0, count) && pages < 100000) {
        count += pages == 0 ? 16 : 0;
        ++pages;
    }
    // The first page brings 16 lines; the second query sees 0 new lines and stops, long before the
    // window is full.
    EXPECT_EQ(pages, 1);
    // One that always sends 16 lines stops at the window.
    count = 0;
    pages = 0;
    while (KeepFillingBrowseList(16, count) && pages < 100000) {
        count += 16;
        ++pages;
    }
    // At 1984 lines one more page is allowed; at 2000 the loop ends.
    EXPECT_EQ(count, 2000);
}

}  // namespace

#include "search/SearchSeams.h"

namespace {

// The runners are global to the program. The first checks need none registered, and the empty
// registrations at the end put that state back for tests that run later.
TEST(SearchSeamsTest, RunnersFollowTheirRegistration) {
    EXPECT_FALSE(SbnRunnerFor("1"));
    EXPECT_FALSE(HeadingCorrectionAvailable());
    EXPECT_FALSE(GetSearchFormatsRunner());
    SbnRunners sbn;
    sbn.authority = [](vorla::win::Window*, const std::string&, std::string& request, std::string&) {
        request = "<xml/>";
        return 1;
    };
    SetSbnRunners(sbn);
    // Only the authority runner was set, and it serves kind 2; kind 1 still finds none.
    EXPECT_FALSE(SbnRunnerFor("1"));
    EXPECT_TRUE(SbnRunnerFor("2"));
    EXPECT_FALSE(SbnRunnerFor("0"));
    // Whether a kind belongs to SBN does not depend on registration: 4 has no runner here and
    // still counts.
    EXPECT_TRUE(IsSbnKind("4"));
    EXPECT_FALSE(IsSbnKind("3"));
    auto ok = [](vorla::win::Window*, const std::string&, const std::vector<long>&, std::string&) { return 1; };
    SetHeadingCorrectionRunners({ok, nullptr});
    // Both runners are needed, so one alone does not make the correction available.
    EXPECT_FALSE(HeadingCorrectionAvailable());
    SetHeadingCorrectionRunners({ok, ok});
    EXPECT_TRUE(HeadingCorrectionAvailable());
    SetSbnRunners({});
    SetHeadingCorrectionRunners({});
}

}  // namespace

namespace {

TEST(BrowseSelectionTest, AHundredAtMostAndTheBracketedPart) {
    std::vector<BrowseLine> lines;
    // Only the last of the 150 lines is a W, so the kind shows which line it was taken from.
    for (int i = 0; i < 150; ++i) lines.push_back(ParseBrowseLine(Heading(i == 149 ? "W" : "ACC", "     ", i + 1), false));
    lines[3].documents = true;
    BrowseSelection s = CollectBrowseSelection(lines, false, false);
    EXPECT_EQ(s.numbers.size(), 100u);
    EXPECT_TRUE(s.cut);
    EXPECT_TRUE(s.anyDocuments);
    // The kind comes from the last line even though that line is beyond the hundred numbers kept.
    EXPECT_EQ(s.kind, "W");
    EXPECT_EQ(s.numbers[99], 100);
    s = CollectBrowseSelection({lines[0]}, true, false);
    EXPECT_EQ(s.numbers, std::vector<long>{77});  // the ACC line's second number
    EXPECT_FALSE(s.anyDocuments);
    // An external line has no heading number to collect, so its term is taken instead.
    s = CollectBrowseSelection({ParseBrowseLine("Z39  Y    rose", true)}, false, true);
    EXPECT_EQ(s.terms, std::vector<std::string>{"rose"});

    // Just the brackets and what they enclose are removed. Blanks on either side stay, which
    // leaves one at the end of the name and two in a row in the second case. A bracket without its
    // partner changes nothing.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Smith, John [1900-1980]", "Smith, John "},
        {"a ] b [ c ] d", "a ] b  d"},  // a "]" before the first "[" is not a pair
        {"no brackets", "no brackets"},
        {"open [ only", "open [ only"},
        {"close ] only", "close ] only"},
        {"[all]", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutBracketedPart(c.in), c.out) << c.in;
}

}  // namespace
