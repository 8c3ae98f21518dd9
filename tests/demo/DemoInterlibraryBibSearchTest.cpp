// The interlibrary-loan client's "BIB-" searches against the demo server: the record
// search (C1011) of the query the search bar builds, over the records of the requests of
// one side and unit, then the requests of the set found (C0862 "F-BORROW", "F-LEND"),
// whose lines the request list reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoFixture.h"
#include "core/ClientListLineParsers.h"
#include "forms/ColumnSets.h"
#include "norrel/desk/SearchBars.h"
#include "norrel/partners/requests/RequestSets.h"
#include "requests/FindServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::norrel;

class DemoInterlibraryBibSearchTest : public DemoFixture {
  protected:
    // The request numbers a "BIB-" search of `index` for `value` finds, as the main frame
    // runs it; -1 when a step is refused.
    std::vector<long> Found(const char* side, const std::string& index, const std::string& value,
                            const std::string& unit = "DEMO-ILL") {
        const bool lending = std::string(side) == "LEND";
        auto& find = requests::C1011Request::Instance();
        find.ResetQuery();
        find.Execute(out, "DEMO", "DEMO", BibSetQuery(index, value, side, unit), "L", "N", "");
        if (out.status != 0)
            return {-1};
        auto& sets = C0862Request::Instance();
        if (lending)
            sets.FLend(out, "DEMO", unit, index, value, find.CurrentSet().setNumber);
        else
            sets.FBorrow(out, "DEMO", unit, index, value, find.CurrentSet().setNumber);
        if (out.status != 0)
            return {-1};
        auto& lines = C0863Request::Instance();
        lines.SetFilter("DEMO", unit, sets.SetNumber(), "");
        lines.FetchPage(out, 1, 20);
        if (out.status != 0)
            return {-1};
        std::vector<long> numbers;
        for (const std::string& line : lines.Items()) {
            if (lending) {
                LendingRequestLine key;
                ParseLendingRequestLine(key, std::string(SkipLineFormat(line)).c_str());
                numbers.push_back(key.number0);
            } else {
                BorrowingRequestLine key;
                ParseBorrowingRequestLine(key, std::string(SkipLineFormat(line)).c_str());
                numbers.push_back(key.number0);
            }
        }
        EXPECT_EQ(static_cast<long>(numbers.size()), sets.SecondNumber());
        return numbers;
    }
};

TEST_F(DemoInterlibraryBibSearchTest, TitleAndAuthorWordsFindTheRequestsOfOneSideAndUnit) {
    struct Case {
        const char* side;
        std::string index, value, unit;
        std::vector<long> numbers;
    };
    const std::vector<Case> cases = {
        {"BORROW", "WTI", "north", "DEMO-ILL", {1002}},
        {"BORROW", "WAU", "Reader", "DEMO-ILL", {1001}},
        {"BORROW", "WTI", "lo?", "DEMO-ILL", {1001}},
        // A lending request's words do not find it on the borrowing side, nor the reverse.
        {"BORROW", "WTI", "history", "DEMO-ILL", {}},
        {"LEND", "WTI", "history", "DEMO-ILL", {2001}},
        {"LEND", "WAU", "gull", "DEMO-ILL", {2002}},
        {"LEND", "WTI", "north", "DEMO-ILL", {}},
        // Another unit's requests are not this unit's.
        {"BORROW", "WTI", "north", "OTHER-ILL", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(c.side, c.index, c.value, c.unit), c.numbers)
            << c.side << " " << c.index << "=" << c.value << " " << c.unit << ": " << out.errorText;
}

TEST_F(DemoInterlibraryBibSearchTest, TheCatalogueSearchStaysOnTheCatalogue) {
    auto& find = requests::C1011Request::Instance();
    find.ResetQuery();
    find.Execute(out, "DEMO", "DEMO01", "WTI=(rivers)", "L", "N", "");
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto row = database->QueryOne("SELECT docs FROM result_set WHERE number = ?", {find.CurrentSet().setNumber});
    ASSERT_TRUE(row);
    // Record 1002, Rivers of the North, is a catalogue record; no request's title has "rivers".
    EXPECT_EQ((*row)[0].AsText().rfind("1002 ", 0), 0u) << (*row)[0].AsText();
    EXPECT_EQ(Found("BORROW", "WTI", "rivers"), std::vector<long>{});

    // A set the search did not make is refused.
    C0862Request::Instance().FBorrow(out, "DEMO", "DEMO-ILL", "WTI", "north", 999999);
    EXPECT_NE(out.status, 0);
}

}  // namespace
}  // namespace vorla::demo::test
