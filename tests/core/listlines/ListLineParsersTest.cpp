/*
 * Checks the column layout of the fixed-width line parsers, one test per parser, plus a letter
 * name lookup and the start values of two form tables. Most tests pair input lines with expected
 * structs and hand the table to ExpectLines, which parses them in order into one shared
 * destination and compares with operator==. Members left out of an expected struct stand for that
 * struct's defaults, so a short line states just what lies before its cut. In layouts that end in
 * text, the '#' after the last column would turn up in the result if a parser read too far.
 */
#include "core/ListLineParsers.h"

#include <array>
#include <string>
#include <vector>

#include "LineCases.h"

using listline_test::Cases;
using listline_test::ExpectLines;
using listline_test::Line;

namespace {

// Parentheses matter here: with braces the initializer-list constructor would be chosen, where n
// is a character and not a length.
std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// flag14 is false for 'N' and true for another letter or a blank, while char14 keeps the raw
// character. The short line ends inside the second column: "00001203" splits into "000012" and
// "03", so the cut column still yields 3.
TEST(ListLineParsers, ItemLine) {
    const Cases<ItemLine> itemLineCases = {
        {"full",
         Line({{0, "000012"}, {6, "0003"}, {10, "  42"}, {14, "N"}, {45, "00077"}, {50, "###"}}),
         {.itemSequence = 12, .number6 = 3, .number10 = 42, .char14 = 'N', .flag14 = false, .number45 = 77}},
        {"flag letter other than N",
         Line({{0, "000001"}, {14, "Y"}}, 50),
         {.itemSequence = 1, .char14 = 'Y', .flag14 = true}},
        {"blank flag column", Line({{0, "000001"}}, 50), {.itemSequence = 1, .char14 = ' ', .flag14 = true}},
        {"short, cut inside a column", "00001203", {.itemSequence = 12, .number6 = 3}},
        {"empty", "", {}},
    };
    ExpectLines(ParseItemLine, itemLineCases);
}

// The three letters at column 21 land in three separate character members, so "ANT" becomes 'A',
// 'N', 'T'. In the short line the third number is cut to "000" and reads as 0, the same as if it
// were absent.
TEST(ListLineParsers, ItemHoldLine) {
    const Cases<ItemHoldLine> itemHoldLineCases = {
        {"full",
         Line({{0, "000000123"},
               {9, "000045"},
               {15, "0006"},
               {19, "07"},
               {21, "ANT"},
               {24, "0008"},
               {28, "#"}}),
         {123, 45, 6, 7, 'A', 'N', 'T', 8}},
        {"short", "000000123000045000", {.number0 = 123, .number9 = 45}},
        {"empty", "", {}},
    };
    ExpectLines(ParseItemHoldLine, itemHoldLineCases);
}

// The default is asserted on its own because ExpectLines compares with BookingLine{} and would
// accept whatever default the struct had. A line that reaches column 19 with a blank there gives '
// ', while one that ends earlier leaves '\0', so callers can tell the two apart.
TEST(ListLineParsers, BookingLineLeavesItsCharacterNulWithoutALine) {
    EXPECT_EQ(BookingLine{}.char19, '\0');
    const Cases<BookingLine> bookingLineCases = {
        {"full", Line({{0, "000000001"}, {9, "000002"}, {15, "0003"}, {19, "B"}, {20, "#"}}), {1, 2, 3, 'B'}},
        {"blank character column", Line({{0, "000000001"}}, 20), {.number0 = 1, .char19 = ' '}},
        {"short", "000000001", {.number0 = 1}},
        {"empty", "", {}},
    };
    ExpectLines(ParseBookingLine, bookingLineCases);
}

// Nine columns, then four: "000000099" is 99 and "0012" is 12. The short line leaves "00" of the
// second number, which reads as 0.
TEST(ListLineParsers, ItemPhotoLine) {
    const Cases<ItemPhotoLine> itemPhotoLineCases = {
        {"full", "0000000990012###", {99, 12}},
        {"short", "00000009900", {99, 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseItemPhotoLine, itemPhotoLineCases);
}

// The amount is a run of 14 digits counted in hundredths, and its sign sits in a column of its own
// before it. An upper-case "D" makes the amount negative; "C", "d" and a blank leave it positive.
// A blank column 37 gives a true flag, as the short line with the cut amount shows, and 'N' gives
// false.
TEST(ListLineParsers, CashLineSignsTheAmount) {
    // Builds a complete line in which just the sign and the amount vary; its other pieces have to
    // match the values in base below.
    const auto cash = [](std::string_view sign, std::string_view amount) {
        return Line({{0, "PATRON01"},
                     {12, "20240101 1200"},
                     {27, "000000555"},
                     {36, "O"},
                     {37, "Y"},
                     {38, sign},
                     {39, amount},
                     {53, "#"}});
    };
    const CashLine base{.text0 = "PATRON01",
                        .text12 = "20240101 1200",
                        .number27 = 555,
                        .transactionState = "O",
                        .flag37 = true};
    // Takes hundredths that already carry their sign, so the expected amount is written out in the
    // table and not worked out again by the rule under test.
    auto with = [&](std::string sign, std::int64_t hundredths) {
        CashLine c = base;
        c.sign = std::move(sign);
        c.amount = vorla::Money::FromHundredths(hundredths);
        return c;
    };
    // Fourteen nines need a 64-bit amount, as 99,999,999,999,999 is far above the 32-bit limit.
    // Digits are read up to the first other character: "0000000001x345" gives 1, which "D" turns
    // into -1. A cut amount takes its value from the digits present, so "00012" is 12 hundredths
    // and not a larger number padded on the right.
    const Cases<CashLine> cashLineCases = {
        {"debit", cash("D", "00000000012345"), with("D", -12345)},
        {"credit", cash("C", "00000000012345"), with("C", 12345)},
        {"blank sign", cash(" ", "00000000012345"), with("", 12345)},
        {"lower-case d is not a debit", cash("d", "00000000000100"), with("d", 100)},
        {"twelve whole digits", cash("C", "99999999999999"), with("C", 99'999'999'999'999)},
        {"garbage after the digits", cash("D", "0000000001x345"), with("D", -1)},
        {"flag N", Line({{36, "T"}, {37, "N"}}), {.transactionState = "T", .flag37 = false}},
        {"short, amount cut",
         Line({{0, "P"}, {38, "D"}, {39, "00012"}}),
         {.text0 = "P", .flag37 = true, .sign = "D", .amount = vorla::Money::FromHundredths(-12)}},
        {"short, before the amount", "PATRON01    2024", {.text0 = "PATRON01", .text12 = "2024"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseCashLine, cashLineCases);
}

// The text column is twelve wide and loses its padding: "P0001" plus seven blanks gives "P0001",
// and the "02" behind it gives 2.
TEST(ListLineParsers, AddressLine) {
    const Cases<AddressLine> addressLineCases = {
        {"full", "P0001       02###", {"P0001", 2}},
        {"short", "P0001", {"P0001", 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseAddressLine, addressLineCases);
}

// Like the hold lines, but with a five-column text in front, so the first number starts at column
// 5. The short line ends three digits into the second number, which then reads as 0.
TEST(ListLineParsers, ReturnHoldRecord) {
    const Cases<ReturnHoldRecord> returnHoldRecordCases = {
        {"full",
         Line({{0, "MAIN"},
               {5, "000000077"},
               {14, "000008"},
               {20, "0009"},
               {24, "03"},
               {26, "XYZ"},
               {29, "0010"},
               {33, "#"}}),
         {"MAIN", 77, 8, 9, 3, 'X', 'Y', 'Z', 10}},
        {"short", "MAIN 000000077000", {.text0 = "MAIN", .number5 = 77}},
        {"empty", "", {}},
    };
    ExpectLines(ParseReturnHoldRecord, returnHoldRecordCases);
}

// Types 2, 3 and 4 have a letter of their own. Other values, here 0, 7 and -2 as well as 1, fall
// back to "ReturnHold01", so an unknown type still gets a usable name.
TEST(ListLineParsers, ReturnHoldLetterFollowsTheLetterType) {
    const std::pair<int, const char*> cases[] = {
        {2, "ReturnHold02"}, {3, "ReturnHold03"}, {4, "ReturnHold04"},  {1, "ReturnHold01"},
        {0, "ReturnHold01"}, {7, "ReturnHold01"}, {-2, "ReturnHold01"},
    };
    // EXPECT_STREQ compares the characters; a plain EXPECT_EQ on these pointers would compare
    // addresses.
    for (const auto& [type, letter] : cases) {
        EXPECT_STREQ(ReturnHoldLetterName(type), letter) << type;
    }
}

// Uses the same columns as the item hold line but fills a struct of its own, so a layout change
// has to be made in both places if both lines change. The short line stops right after column 21:
// the first letter is set and the two after it keep their defaults.
TEST(ListLineParsers, HoldDeleteLine) {
    const Cases<HoldDeleteLine> holdDeleteLineCases = {
        {"full",
         Line({{0, "000000123"},
               {9, "000045"},
               {15, "0006"},
               {19, "07"},
               {21, "ANT"},
               {24, "0008"},
               {28, "#"}}),
         {123, 45, 6, 7, 'A', 'N', 'T', 8}},
        {"short",
         "000000123000045000607A",
         {.number0 = 123, .number9 = 45, .number15 = 6, .number19 = 7, .char21 = 'A'}},
        {"empty", "", {}},
    };
    ExpectLines(ParseHoldDeleteLine, holdDeleteLineCases);
}

// "MAIN1" fills its five columns with no blank to spare, so reading one column too many would add
// a '#'. "LIB" followed by two blanks is trimmed.
TEST(ListLineParsers, LocalRecordLine) {
    const Cases<LocalRecordLine> localRecordLineCases = {
        {"full", "YMAIN1###", {true, "MAIN1"}},
        {"N", "NLIB  ", {false, "LIB"}},
        {"short", "N", {false, ""}},
        {"empty", "", {}},
    };
    ExpectLines(ParseLocalRecordLine, localRecordLineCases);
}

// There is no two-digit number before the letters here, so they start at column 19 and the last
// number at column 22, two columns earlier than in the other hold lines.
TEST(ListLineParsers, UserHoldLine) {
    const Cases<UserHoldLine> userHoldLineCases = {
        {"full",
         Line({{0, "000000123"}, {9, "000045"}, {15, "0006"}, {19, "AYT"}, {22, "0008"}, {26, "#"}}),
         {123, 45, 6, 'A', 'Y', 'T', 8}},
        {"short", "000000123000045000", {.number0 = 123, .number9 = 45}},
        {"empty", "", {}},
    };
    ExpectLines(ParseUserHoldLine, userHoldLineCases);
}

// The time "0930" must read as 930 in base ten; a leading zero doesn't switch the base.
TEST(ListLineParsers, LoanLine) {
    const Cases<LoanLine> loanLineCases = {
        {"full", "000000123000045202401310930L###", {123, 45, 20240131, 930, 'L'}},
        {"short", "000000123000", {123, 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseLoanLine, loanLineCases);
}

// The second number is four wide: "0045" gives 45, while the short line has just "004" left of it
// and gives 4.
TEST(ListLineParsers, PhotoRequestLine) {
    const Cases<PhotoRequestLine> photoRequestLineCases = {
        {"full", "0000001230045000006000000007###", {123, 45, 6, 7}},
        {"short", "000000123004", {123, 4}},
        {"empty", "", {}},
    };
    ExpectLines(ParsePhotoRequestLine, photoRequestLineCases);
}

// The first 15 columns are read twice, as two numbers and as one raw text that keeps its zeros.
// The texts are not trimmed here: "SHELF 4" comes back with 23 blanks to fill 30 columns, and a
// blank line gives 15 and 30 blanks, not empty strings. A short line isn't padded either, so "SH"
// keeps just the two blanks it came with.
TEST(ListLineParsers, ReadingRoomLineKeepsTrailingBlanks) {
    const Cases<ReadingRoomLine> readingRoomLineCases = {
        {"full",
         Line({{0, "000000123000045"}, {15, "SHELF 4   "}, {45, "###"}}),
         {123, 45, "000000123000045", "SHELF 4" + Repeat(' ', 23)}},
        {"blank texts", Repeat(' ', 45), {0, 0, Repeat(' ', 15), Repeat(' ', 30)}},
        {"short", "000000123000045SH  ", {123, 45, "000000123000045", "SH  "}},
        {"empty", "", {}},
    };
    ExpectLines(ParseReadingRoomLine, readingRoomLineCases);
}

// A time may be padded with a blank, so " 930" equals 930. A cut date becomes a small number:
// "202" is read as 202, not as part of a year.
TEST(ListLineParsers, ShortLoanLine) {
    const Cases<ShortLoanLine> shortLoanLineCases = {
        {"full", "0001220240131 930###", {12, 20240131, 930}},
        {"short", "00012202", {12, 202}},
        {"empty", "", {}},
    };
    ExpectLines(ParseShortLoanLine, shortLoanLineCases);
}

// The middle number is three wide, so "004" and "000005" stand side by side and only the widths
// keep them apart.
TEST(ListLineParsers, TriggerLine) {
    const Cases<TriggerLine> triggerLineCases = {
        {"full", "000000123004000005###", {123, 4, 5}},
        {"short", "0000001230", {123, 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseTriggerLine, triggerLineCases);
}

// The data fills its 255 columns completely, so a parser that drops the last character or takes
// one too many fails the full case.
TEST(ListLineParsers, PatronIdLine) {
    const std::string data(255, 'k');
    const Cases<PatronIdLine> patronIdLineCases = {
        {"full", "01" + data + "###", {"01", data}},
        {"short", "01KEY", {"01", "KEY"}},
        {"empty", "", {}},
    };
    ExpectLines(ParsePatronIdLine, patronIdLineCases);
}

// The short line ends exactly at the first column boundary, so both later numbers must come out as
// 0.
TEST(ListLineParsers, MaintenanceLine) {
    const Cases<MaintenanceLine> maintenanceLineCases = {
        {"full", "00000012300004500006###", {123, 45, 6}},
        {"short", "000000123", {123, 0, 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseMaintenanceLine, maintenanceLineCases);
}

// The number at column 27 runs straight into the date at column 36. Read one digit too wide,
// "000000123" would take the 2 of "20240131" and become 1232.
TEST(ListLineParsers, CirculationLogLine) {
    const Cases<CirculationLogLine> circulationLogLineCases = {
        {"full",
         Line({{0, "PATRON"},
               {12, "STAFF"},
               {27, "000000123"},
               {36, "20240131"},
               {44, "LN"},
               {46, "000000456"},
               {55, "000007"},
               {61, "#"}}),
         {"PATRON", "STAFF", 123, 20240131, "LN", 456, 7}},
        {"short", Line({{0, "PATRON"}, {12, "STAFF"}, {27, "0001"}}), {"PATRON", "STAFF", 1}},
        {"empty", "", {}},
    };
    ExpectLines(ParseCirculationLogLine, circulationLogLineCases);
}

// Trimming removes tabs as well as blanks, but just at the end: "  GU EST" keeps its leading and
// inner blanks. Each first text is padded to twelve columns, so the last letter is always found at
// column 12.
TEST(ListLineParsers, ProfileLine) {
    const Cases<ProfileLine> profileLineCases = {
        {"full", "GUEST       Y###", {"GUEST", "Y"}},
        {"trailing tabs and blanks", "GUEST\t \t   \tY", {"GUEST", "Y"}},
        {"inner blanks stay", "  GU EST    N", {"  GU EST", "N"}},
        {"short", "GUEST", {"GUEST", ""}},
        {"empty", "", {}},
    };
    ExpectLines(ParseProfileLine, profileLineCases);
}

// formState doesn't come from the line, yet parsing must put it back to 0. The check stands apart
// from the table because ExpectLines starts from a default struct, where a state left over from
// before could not show.
TEST(ListLineParsers, PartnerLine) {
    PartnerLine selected{.formState = 1};
    ParsePartnerLine(selected, "LIB");
    EXPECT_EQ(selected.formState, 0);
    const Cases<PartnerLine> partnerLineCases = {
        {"full",
         Line({{0, "PARTNER1"}, {20, "Central library"}, {70, "#"}}),
         {"PARTNER1", "Central library"}},
        {"short", "PARTNER1", {"PARTNER1", ""}},
        {"empty", "", {}},
    };
    ExpectLines(ParsePartnerLine, partnerLineCases);
}

// A text cut inside its column keeps what is there: "MA" stays "MA".
TEST(ListLineParsers, TitleRequestLine) {
    const Cases<TitleRequestLine> titleRequestLineCases = {
        {"full", "000000123MAIN 0000004560000070008###", {123, "MAIN", 456, 7, 8}},
        {"short", "000000123MA", {123, "MA"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseTitleRequestLine, titleRequestLineCases);
}

// "BOR" fills its three columns and touches the digits after it, so the fields are split by width
// and not by blanks.
TEST(ListLineParsers, InterlibraryRequestLine) {
    const Cases<InterlibraryRequestLine> interlibraryRequestLineCases = {
        {"full", "000000123BOR00000045600000720240131MAIN ###", {123, "BOR", 456, 7, 20240131, "MAIN"}},
        {"short", "000000123BOR0000", {123, "BOR", 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseInterlibraryRequestLine, interlibraryRequestLineCases);
}

// The line with 'N' at column 39 has blanks from column 4 up to it; those numbers must read as 0
// and those texts as empty.
TEST(ListLineParsers, SubLibraryItemLine) {
    const Cases<SubLibraryItemLine> subLibraryItemLineCases = {
        {"full", "MAIN 000000123STK  LOAN 000000456000007Y###", {"MAIN", 123, "STK", "LOAN", 456, 7, true}},
        {"no scan job", Line({{0, "MAIN"}, {39, "N"}}), {.text0 = "MAIN", .flag39 = false}},
        {"short", "MAIN 000000123ST", {"MAIN", 123, "ST"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseSubLibraryItemLine, subLibraryItemLineCases);
}

// "YNY" becomes three one-character texts, not flags, while the "3" behind them is read as a
// number.
TEST(ListLineParsers, PermissionNodeLine) {
    const Cases<PermissionNodeLine> permissionNodeLineCases = {
        {"full",
         Line({{0, "CIRC"},
               {10, "LOAN"},
               {15, "RET"},
               {20, "Loans"},
               {40, "Returns"},
               {60, "NODE"},
               {70, "YNY"},
               {73, "3"},
               {74, "#"}}),
         {"CIRC", "LOAN", "RET", "Loans", "Returns", "NODE", "Y", "N", "Y", 3}},
        {"short", "CIRC      LO", {.text0 = "CIRC", .text10 = "LO"}},
        {"empty", "", {}},
    };
    ExpectLines(ParsePermissionNodeLine, permissionNodeLineCases);
}

// The leading digits are kept as text, so "000000001" doesn't shrink to 1.
TEST(ListLineParsers, BatchLogLine) {
    const Cases<BatchLogLine> batchLogLineCases = {
        {"full",
         Line({{0, "000000001"}, {9, "MAIN"}, {14, "Job ended"}, {114, "#"}}),
         {"000000001", "MAIN", "Job ended"}},
        {"short", "000000001MA", {"000000001", "MA", ""}},
        {"empty", "", {}},
    };
    ExpectLines(ParseBatchLogLine, batchLogLineCases);
}

// The 200-character description fills the last column to its end, which checks both its start at
// 224 and its width.
TEST(ListLineParsers, CourseLine) {
    const std::string description(200, 'd');
    const Cases<CourseLine> courseLineCases = {
        {"full",
         Line({{0, "HIST101"},
               {20, "0012"},
               {24, "History"},
               {124, "Dr. Roe"},
               {224, description},
               {424, "#"}}),
         {"HIST101", 12, "History", "Dr. Roe", description}},
        {"short", Line({{0, "HIST101"}, {20, "0012"}, {24, "Hist"}}), {"HIST101", 12, "Hist"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseCourseLine, courseLineCases);
}

// One-character texts are trimmed like longer ones: a blank gives an empty string here, whereas a
// char member such as char14 of the item line keeps ' '.
TEST(ListLineParsers, CourseDocLine) {
    const Cases<CourseDocLine> courseDocLineCases = {
        {"full", "000000123000000456MAIN ABCD###", {123, 456, "MAIN", "A", "B", "C", "D"}},
        {"blank one-character texts", Line({{0, "000000123"}}, 27), {.number0 = 123}},
        {"short", "000000123000000456MAIN A", {123, 456, "MAIN", "A"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseCourseDocLine, courseDocLineCases);
}

TEST(ListLineParsers, CourseItemLine) {
    const Cases<CourseItemLine> courseItemLineCases = {
        {"full", "000000123000045MAIN ###", {123, 45, "MAIN"}},
        {"short", "000000123", {123, 0, ""}},
        {"empty", "", {}},
    };
    ExpectLines(ParseCourseItemLine, courseItemLineCases);
}

// Shares its first four columns with the course line, but column 224 holds a nine-digit number
// here in place of the description.
TEST(ListLineParsers, CourseDocDetailLine) {
    const Cases<CourseDocDetailLine> courseDocDetailLineCases = {
        {"full",
         Line({{0, "HIST101"},
               {20, "0012"},
               {24, "History"},
               {124, "Dr. Roe"},
               {224, "000000789"},
               {233, "#"}}),
         {"HIST101", 12, "History", "Dr. Roe", 789}},
        {"short",
         Line({{0, "HIST101"}, {20, "0012"}, {24, "History"}, {124, "Dr."}}),
         {"HIST101", 12, "History", "Dr."}},
        {"empty", "", {}},
    };
    ExpectLines(ParseCourseDocDetailLine, courseDocDetailLineCases);
}

// Dates, times and numbers stay text here, so their leading zeros survive.
TEST(ListLineParsers, LoanSessionLine) {
    const Cases<LoanSessionLine> loanSessionLineCases = {
        {"full",
         Line({{0, "000000123"},
               {9, "000045"},
               {15, "BC0001"},
               {27, "A title"},
               {57, "20240131"},
               {65, "2359"},
               {69, "MAIN"},
               {74, "Note"},
               {174, "#"}}),
         {"000000123", "000045", "BC0001", "A title", "20240131", "2359", "MAIN", "Note"}},
        {"short", "000000123000045BC", {"000000123", "000045", "BC"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseLoanSessionLine, loanSessionLineCases);
}

// The 500 blanks reach past the end of these layouts, so no column is missing and the result comes
// from reading blanks, not from a short line. Blank letters in the hold line must equal its
// defaults, unlike the booking line, which tells blank from missing.
TEST(ListLineParsers, AllBlankLineGivesZerosAndEmptyTexts) {
    const std::string blank(500, ' ');
    CirculationLogLine log;
    ParseCirculationLogLine(log, blank.c_str());
    EXPECT_TRUE(log == CirculationLogLine{});
    ItemHoldLine hold;
    ParseItemHoldLine(hold, blank.c_str());
    EXPECT_TRUE(hold == ItemHoldLine{});
    LoanSessionLine session;
    ParseLoanSessionLine(session, blank.c_str());
    EXPECT_TRUE(session == LoanSessionLine{});
}

// Leading blanks and a sign are accepted, reading stops at the first non-digit, and text with no
// leading digits gives 0. Nine nines still fit an int32_t, so a column of this width can't
// overflow it. A fresh struct per round keeps an earlier value from passing for a result.
TEST(ListLineParsers, NumbersReadAsTheCLibraryReadsThem) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"   000012", 12}, {"-00000012", -12}, {"+00000012", 12},
        {"00012ABCD", 12}, {"ABC000012", 0},   {"999999999", 999999999},
    };
    for (const auto& [field, value] : cases) {
        ItemPhotoLine photo;
        ParseItemPhotoLine(photo, field);
        EXPECT_EQ(photo.number0, value) << field;
    }
}

// The sevens and fives differ from the start values, so an entry that was written by mistake shows
// up. A subspan refers to the vector's own storage: subspan(2) covers entries 2 to 4, and entry 1
// must stay as it was.
TEST(FormTableEntries, NewEntriesGetTheirStartValues) {
    std::vector<FormTableEntry> table(5, FormTableEntry{7, 7, 7, 7});
    InitFormTableEntries(std::span(table).subspan(2));
    EXPECT_EQ(table[1], (FormTableEntry{7, 7, 7, 7}));
    for (std::size_t i = 2; i < table.size(); ++i) {
        EXPECT_EQ(table[i], (FormTableEntry{-1, -1, -1, 1}));
    }

    std::vector<ButtonLinkEntry> links(4, ButtonLinkEntry{5, 5, 5});
    // Covers entries 1 and 2, which leaves a guard entry on both sides.
    InitButtonLinkEntries(std::span(links).subspan(1, 2));
    EXPECT_EQ(links[0], (ButtonLinkEntry{5, 5, 5}));
    EXPECT_EQ(links[1], (ButtonLinkEntry{-1, -1, -1}));
    EXPECT_EQ(links[2], (ButtonLinkEntry{-1, -1, -1}));
    EXPECT_EQ(links[3], (ButtonLinkEntry{5, 5, 5}));
    InitButtonLinkEntries({});  // no new entries: nothing to do
}

}  // namespace
