// The shared pick lists' own services against the demo server through the clients'
// requests: the keyword search of the vendor, budget, patron and partner lists, the common
// find dialog's record find and cross-library find, and the vendor information page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoFixture.h"
#include "requests/PickListServices.h"
#include "requests/RecordFindServices.h"
#include "requests/VendorServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;

class DemoPickListServicesTest : public DemoFixture {
  protected:
    // The lines of a keyword search (the heading left out).
    std::vector<std::string> Keywords(const std::string& table, const std::string& words,
                                      bool borrowersOnly = true) {
        C0147Request& search = C0147Request::Instance();
        search.Execute(out, "DEMO", table, words, 0, borrowersOnly, 0);
        EXPECT_EQ(out.status, 0) << table << " " << words << ": " << out.errorText;
        std::vector<std::string> lines = search.Entries().All();
        if (!lines.empty())
            lines.erase(lines.begin());
        return lines;
    }
    static bool AnyHas(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(DemoPickListServicesTest, TheKeywordSearchFindsEveryWordInItsTable) {
    const struct {
        const char* table;
        const char* words;
        const char* found;     // a text of a line found
        const char* notFound;  // a text of a line left out
    } cases[] = {
        {"Z70", "harbour", "HARBOUR", "NORDIC"},        {"Z70", "subscriptions nordic", "NORDIC", "HARBOUR"},
        {"Z76", "books", "BOOKS-2026", "SERIALS-2026"}, {"Z303", "ada", "P0001", "P0002"},
        {"Z700", "nord", "NORDLIB", "WESTLIB"},
    };
    for (const auto& c : cases) {
        const auto lines = Keywords(c.table, c.words);
        EXPECT_TRUE(AnyHas(lines, c.found))
            << c.table << " " << c.words << ": " << ::testing::PrintToString(lines);
        EXPECT_FALSE(AnyHas(lines, c.notFound)) << c.table << " " << c.words;
    }
    // Empty keywords list the whole table; a word nothing holds lists nothing.
    EXPECT_GE(Keywords("Z70", "").size(), 2u);
    EXPECT_TRUE(Keywords("Z70", "zzzz").empty());
    // Words that look like SQL are only words.
    EXPECT_TRUE(Keywords("Z303", "' OR '1'='1").empty());
    // The borrowers-only flag keeps the patrons who may borrow.
    EXPECT_FALSE(AnyHas(Keywords("Z303", "cora", true), "P0003"));
    EXPECT_TRUE(AnyHas(Keywords("Z303", "cora", false), "P0003"));
    C0147Request::Instance().Execute(out, "DEMO", "Z999", "x", 0, true, 0);
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoPickListServicesTest, TheCommonFindFindsRecordsByTermsAndAcrossLibraries) {
    C0140Request& find = C0140Request::Instance();
    find.Execute(out, "DEMO", "DEMO", "WTI=(rivers north)");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(find.Documents(), (std::vector<long>{1002, 1039}));
    find.Execute(out, "DEMO", "DEMO", "WAU=(eklund)#WTI=(towns)");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(find.Documents(), (std::vector<long>{1009}));
    find.Execute(out, "DEMO", "DEMO", "BAR=B1005");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(find.Documents(), (std::vector<long>{1005}));
    find.Execute(out, "DEMO", "DEMO", "WTI=(nothing-like-this)");
    EXPECT_EQ(out.status, kStatusFailed);
    find.Execute(out, "DEMO", "ELSEW", "WTI=(rivers)");
    EXPECT_EQ(out.status, kStatusFailed);

    C0160Request& cross = C0160Request::Instance();
    cross.Execute(out, "DEMO", "DEMOA", "BAR=B1005");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(cross.Entries().size(), 1u);
    EXPECT_EQ(cross.Entries()[0].foundDocument, 1005);
    EXPECT_EQ(cross.Entries()[0].linkedDocument, 1005);
    EXPECT_EQ(cross.Entries()[0].itemSequences, (std::vector<long>{10}));
    cross.Execute(out, "DEMO", "DEMOA", "ADM=1037");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(cross.Entries().size(), 1u);
    EXPECT_EQ(cross.Entries()[0].itemSequences.size(), 3u) << "the three copies of the serial";
}

// The record find reads only the records its terms can find, and finds what a reading of
// the whole catalogue finds: every word must begin a word of its field (either case, a
// hyphen part of a word), a barcode names its item's record, a number its record.
TEST_F(DemoPickListServicesTest, TheRecordFindFindsWhatReadingEveryRecordFinds) {
    const struct {
        const char* query;
        std::vector<long> found;  // none: the find fails
    } cases[] = {
        {"WTI=(rivers north)", {1002, 1039}},
        {"WTI=(RIV)", {1002, 1009, 1024, 1039}},
        {"WTI=(ivers)", {}},  // inside a word, not at its start
        {"WAU=(eklund)#WTI=(towns)", {1009}},
        {"WSU=(--)", {1001, 1002, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1012, 1013, 1014, 1015, 1016, 1017,
                      1018, 1019, 1021, 1022, 1023, 1024, 1025, 1026, 1029, 1032, 1033, 1035, 1036, 1037, 1038, 1039}},
        {"WSU=(juvenile lit)", {1006, 1024, 1025}},
        {"XYZ=(byrne lighthouse)", {1007}},  // title, author and subject together,
        {"=(salt)", {1011, 1017}},
        {"WYR=(20)", {1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016,
                      1017, 1018, 1019, 1020, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032,
                      1033, 1034, 1035, 1036, 1038, 1039, 1040}},
        {"WYR=(2004)", {1002}},
        {"ISBN=(978000100701)", {1002}},
        {"WTI=(נהרות)", {1030}},
        {"WAU=(حداد)", {1033, 1034}},  // the Arabic comma is part of the word,
        {"WTI=(cartographer's)", {1010}},
        {"WTI=(the_map)", {1023}},
        {"WTI=(50%)", {}},
        {"WTI=(%)", {}},
        {"WTI=(,;)", {}},
        {"BAR=B1005#WTI=(long)", {1005}},
        {"BAR=B1005#WTI=(rivers)", {}},
        {"BAR=B1037", {1037}},
        {"SYS=1002", {1002}},
        {"SYS= 1002 ", {1002}},
        {"ADM=001002", {1002}},
        {"SYS=abc", {}},
        {"SICI=x", {}},
        {"WTI=(' OR '1'='1)", {}},
    };
    C0140Request& find = C0140Request::Instance();
    for (const auto& c : cases) {
        find.Execute(out, "DEMO", "DEMO", c.query);
        if (c.found.empty()) {
            std::string docs;
            for (long d : find.Documents()) docs += std::to_string(d) + ", ";
            EXPECT_EQ(out.status, kStatusFailed) << c.query << ": " << docs;
            continue;
        }
        ASSERT_EQ(out.status, 0) << c.query << ": " << out.errorText;
        EXPECT_EQ(find.Documents(), c.found) << c.query;
    }
}

TEST_F(DemoPickListServicesTest, TheVendorInformationPageIsComposedAndEscaped) {
    C0539Request& info = C0539Request::Instance();
    info.Html(out, "DEMO", "HARBOUR", "MAIN");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(info.Page().find("HARBOUR"), std::string::npos) << info.Page();
    EXPECT_NE(info.Page().find("EUR"), std::string::npos) << info.Page();
    ASSERT_TRUE(
        database->Query("UPDATE acq_vendor SET note = '<script>x</script>' WHERE code = 'HARBOUR'", {}));
    info.Html(out, "DEMO", "HARBOUR", "");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(info.Page().find("<script>"), std::string::npos) << info.Page();
    EXPECT_NE(info.Page().find("&lt;script&gt;"), std::string::npos);
    info.Html(out, "DEMO", "NO-SUCH", "");
    EXPECT_EQ(out.status, kStatusFailed);
}

}  // namespace
}  // namespace vorla::demo::test
