// The document display dialogs' requests and the auto-input conversion against the demo
// server: a record's fields in a tabular and a plain format, a brief list of documents
// paged in the order sent, a patron's card turned into the patron's id, and the
// cataloguing editor's holdings link and union-catalogue registration.
#include <gtest/gtest.h>

#include <string>

#include "DemoFixture.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "requests/DocumentServices.h"

namespace vorla::demo::test {
namespace {

using requests::C0141Request;
using requests::C0154Request;
using requests::C0168Request;

class DemoDocumentDisplayTest : public DemoFixture {};

TEST_F(DemoDocumentDisplayTest, ARecordIsShownInTheFormatAsked) {
    auto& full = C0141Request::Instance();
    full.Execute(out, "DEMO", 1001, "TAB33");
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto lines = full.Lines().All();
    ASSERT_GT(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Field"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("The Quiet Shelf"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("Marlowe, Ruth"), std::string::npos) << lines[2];
    full.Execute(out, "DEMO", 1001, "001");
    ASSERT_EQ(out.status, 0) << out.errorText;
    lines = full.Lines().All();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Title: The Quiet Shelf"), std::string::npos) << lines[0];
    full.Execute(out, "DEMO", 999999, "TAB33");
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoDocumentDisplayTest, ABriefListPagesTheDocumentsInTheirOrder) {
    auto& brief = C0154Request::Instance();
    ASSERT_TRUE(brief.SetDocumentList("DEMO", {1002, 1001, 999999}));
    brief.FetchPage(out, 0, 0);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(brief.Total(), 3);
    EXPECT_EQ(brief.ItemCount(), 0);
    // A page of lines is delivered with 91 while more follow and 92 with the last line.
    brief.FetchPage(out, 1, 3);
    ASSERT_EQ(out.status, 92) << out.errorText;
    ASSERT_EQ(brief.ItemCount(), 3);
    EXPECT_NE(brief.Items()[0].find("Rivers of the North"), std::string::npos) << brief.Items()[0];
    EXPECT_NE(brief.Items()[1].find("The Quiet Shelf"), std::string::npos) << brief.Items()[1];
    EXPECT_NE(brief.Items()[2].find("999999 is not in the catalogue"), std::string::npos) << brief.Items()[2];
    brief.FetchPage(out, 1, 2);
    ASSERT_EQ(out.status, 91) << out.errorText;
    EXPECT_EQ(brief.ItemCount(), 2);
    brief.FetchPage(out, 3, 40);
    ASSERT_EQ(out.status, 92) << out.errorText;
    EXPECT_EQ(brief.ItemCount(), 1);
}

TEST_F(DemoDocumentDisplayTest, APatronsCardBecomesThePatronsId) {
    auto& convert = C0168Request::Instance();
    struct Case {
        const char* typed;
        const char* value;
    };
    for (const Case& c : {Case{"PB0004", "P0004"}, Case{"card-0004", "P0004"}, Case{"P0004", ""},
                          Case{"B1001", ""}, Case{"  ", ""}}) {
        convert.Execute(out, "DEMO", c.typed);
        ASSERT_EQ(out.status, 0) << c.typed << ": " << out.errorText;
        EXPECT_EQ(convert.Value(), c.value) << c.typed;
    }
}

TEST_F(DemoDocumentDisplayTest, AHoldingsRecordNamesItsRecordAndARecordIsRegistered) {
    auto& link = catalog::C0206Request::Instance();
    link.Execute(out, "DEMO", 900001);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(link.BibliographicBase(), "DEMO");
    EXPECT_EQ(link.BibliographicDocument(), 1001);
    EXPECT_EQ(link.Execute(out, "DEMO", 123).status, kStatusFailed);

    auto& registration = catalog::C0226Request::Instance();
    EXPECT_EQ(registration.Execute(out, "DEMO", 1001).status, 0) << out.errorText;
    EXPECT_EQ(registration.Execute(out, "DEMO", 999999).status, kStatusFailed);
}

}  // namespace
}  // namespace vorla::demo::test
