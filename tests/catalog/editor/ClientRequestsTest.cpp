// The texts other programs send with their requests: read within bounds,
// refused whole when short, not digits or counting more records than they hold.
#include <gtest/gtest.h>

#include "catalog/editor/ClientRequests.h"

namespace vorla::catalog {
namespace {

// Feeds request texts to ParseClientRequest, which picks a layout by the request code and either
// fills a ClientRequest or returns -3. Numbers have fixed widths, so a missing digit refuses the
// text as surely as a letter does. Code 83 has no commas: five characters of base, three digits of
// count, then nine digits a record, so a count of 003 needs 27 digits behind it.
TEST(ClientRequestsTest, TextsAreReadOrRefused) {
    struct Case {
        const char* name;
        int code;
        std::string text;
        int result;
        std::string base;
        std::vector<long> numbers;
        long item;
        bool showItems;
    } cases[] = {
        {"13 with items", 13, "000001234,LIB1 ,Y", 0, "LIB1", {1234}, 0, true},
        {"13 without", 13, "000001234,LIB01,N", 0, "LIB01", {1234}, 0, false},
        {"13 short", 13, "000001234,LIB01", -3, "", {}, 0, false},
        {"13 not digits", 13, "0000x1234,LIB01,Y", -3, "", {}, 0, false},
        {"21 keeps the whole base", 21, "LIB1 ,000000500,000003", 0, "LIB1 ", {500}, 3, false},
        {"21 short", 21, "LIB01,000000500,0003", -3, "", {}, 0, false},
        {"23", 23, "BIB01,000000009", 0, "BIB01", {9}, 0, false},
        {"24", 24, "LIB01,000000500,000007", 0, "LIB01", {500}, 7, false},
        {"83 three records", 83, "LIB1 003000000001000000002000000003N", 0, "LIB1", {1, 2, 3}, 0, false},
        {"83 none", 83, "LIB01000N", 0, "LIB01", {}, 0, false},
        {"83 count beyond the text", 83, "LIB01003000000001000000002", -3, "", {}, 0, false},
        {"83 count not digits", 83, "LIB01x03000000001", -3, "", {}, 0, false},
        {"99", 99, "anything", -3, "", {}, 0, false},
        {"empty", 13, "", -3, "", {}, 0, false},
    };
    for (const auto& c : cases) {
        // A new request for each case, since fields that a code does not carry, such as the item
        // for 13, are expected at their defaults.
        ClientRequest r;
        EXPECT_EQ(ParseClientRequest(c.code, c.text, r), c.result) << c.name;
        // After a refusal the fields are not looked at, so nothing is promised about them.
        if (c.result != 0)
            continue;
        // The blank after LIB1 is trimmed for 13 and 83 but kept for 21.
        EXPECT_EQ(r.base, c.base) << c.name;
        EXPECT_EQ(r.numbers, c.numbers) << c.name;
        EXPECT_EQ(r.item, c.item) << c.name;
        EXPECT_EQ(r.showItems, c.showItems) << c.name;
    }
}

}  // namespace
}  // namespace vorla::catalog
