// The record trees' services through the cataloguing client's own requests: the
// overview page of each entry of a record's tree, a move in the tree answered by its
// check, and the deletion of a record with its checks: what holds the record keeps
// it, what belongs to it alone goes with it once the user goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoFixture.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "core/SessionValues.h"
#include "requests/ShellServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::catalog;
using vorla::requests::C1502Request;

class DemoCatalogTreeServicesTest : public DemoFixture {
  protected:
    bool RecordExists(long doc) {
        return database->QueryOne("SELECT doc FROM bib WHERE doc = ?", {doc}).has_value();
    }
    void AddRecord(long doc, const std::string& title) {
        ASSERT_TRUE(database->Query(
            "INSERT INTO bib(doc, kind, title, author, subject, year, publisher, place, language, script, "
            "isbn) "
            "VALUES (?, 'BOOK', ?, 'Nobody, Anne', 'Drafts', 2024, 'Demo', 'Here', 'eng', 'L', '')",
            {doc, title}));
        ASSERT_TRUE(database->Query("INSERT INTO catalog_heading(code, tag, text) VALUES ('TIT', '24510', ?)",
                                    {title}));
    }
    // The lines of the check a deletion answered, as the check dialog fetches them.
    std::string CheckLines(const C1505Request& del) {
        C0209Request& lines = C0209Request::Instance();
        lines.Execute(out, "DEMO", del.CheckKey(), {}, del.CheckText(), del.CheckText2());
        EXPECT_EQ(out.status, 0) << out.errorText;
        std::string all;
        for (const std::string& m : lines.Messages()) all += m + "\n";
        return all;
    }
};

TEST_F(DemoCatalogTreeServicesTest, EveryEntryOfARecordsTreeHasItsOverviewPage) {
    C1506Request& tree = C1506Request::Instance();
    tree.Execute(out, "DEMO", 1002);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_GE(tree.Entries().size(), 4u);  // the record, its administrative record, the items, an item
    C1502Request& page = C1502Request::Instance();
    for (const TreeEntry& e : tree.Entries()) {
        page.Execute(out, "DEMO", e.linkKind, e.recordKey);
        ASSERT_EQ(out.status, 0) << e.linkKind << " " << e.recordKey << ": " << out.errorText;
        EXPECT_NE(page.DetailText().find("<html>"), std::string::npos) << e.linkKind;
        const std::string want = e.linkKind == "Z30" ? e.text : "Rivers of the North";
        EXPECT_NE(page.DetailText().find(want), std::string::npos) << e.linkKind << "\n" << page.DetailText();
    }
    page.Execute(out, "DEMO", "BIB", "DEMO 000999999");
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoCatalogTreeServicesTest, AMoveInTheTreeIsAnsweredByItsCheck) {
    C1506Request& tree = C1506Request::Instance();
    tree.Execute(out, "DEMO", 1002);
    ASSERT_EQ(out.status, 0) << out.errorText;
    const TreeEntry item = tree.Entries().back();
    ASSERT_EQ(item.linkKind, "Z30");
    C1503Request& move = C1503Request::Instance();
    move.Execute(out, "DEMO", {item.recordKey, item.linkKind, "DEMOA000001009", "ADM"});
    ASSERT_EQ(out.status, kStatusField) << out.errorText;
    ASSERT_EQ(move.CheckCodes().Count(), 1);
    C1504Request& lines = C1504Request::Instance();
    lines.ExecuteList(out, "DEMO", move.CheckCodes().Values(), move.CheckText());
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(lines.Count(), 2);  // the column format, the check's line
    EXPECT_NE(lines.Lines().Line(1).find("stays with the record"), std::string::npos)
        << lines.Lines().Line(1);
    // Nothing moved.
    EXPECT_TRUE(database->QueryOne("SELECT 1 FROM item WHERE doc = 1002 AND barcode = 'B1002'", {}));
}

TEST_F(DemoCatalogTreeServicesTest, ARecordIsDeletedOnlyWhenNothingElseHoldsIt) {
    C1505Request& del = C1505Request::Instance();
    // A record with items: the check names them, and going on does not delete it.
    del.Execute(out, "DEMO", 1001, false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_GE(del.CheckCodes().Count(), 1);
    EXPECT_NE(CheckLines(del).find("has items"), std::string::npos) << CheckLines(del);
    del.Execute(out, "DEMO", 1001, true);
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_TRUE(RecordExists(1001));

    // A record with a scan job of its own: named, then deleted with it.
    ASSERT_NO_FATAL_FAILURE(AddRecord(1100, "A Draft"));
    ASSERT_TRUE(
        database->Query("INSERT INTO scan_job(doc, item_doc, item_seq, item_library, creator, mail, "
                        "object_type, resolution, colour, "
                        "note, created_by, created_date) VALUES (1100, 1100, 1, 'DEMO', 'A', '', 'BOOK', '', "
                        "'', '', 'DEMO', 0)",
                        {}));
    del.Execute(out, "DEMO", 1100, false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(del.CheckCodes().Count(), 1);
    EXPECT_NE(CheckLines(del).find("scan jobs are deleted with it"), std::string::npos);
    EXPECT_TRUE(RecordExists(1100));
    del.Execute(out, "DEMO", 1100, true);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_FALSE(RecordExists(1100));
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM scan_job WHERE doc = 1100", {}));
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM catalog_heading WHERE text = 'A Draft'", {}));

    // A record nothing holds goes at the first call, without codes.
    ASSERT_NO_FATAL_FAILURE(AddRecord(1101, "Another Draft"));
    del.Execute(out, "DEMO", 1101, false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(del.CheckCodes().Count(), 0);
    EXPECT_FALSE(RecordExists(1101));
    del.Execute(out, "DEMO", 1101, false);
    EXPECT_EQ(out.status, kStatusFailed);

    // A record with holdings records: named with them as the records the deletion
    // touches, then deleted with them, the last reply naming them still.
    ASSERT_NO_FATAL_FAILURE(AddRecord(1103, "A Held Draft"));
    ASSERT_TRUE(database->Query("INSERT INTO catalog_holding(hol_doc, lib, doc) VALUES (900101, 'DEMO', 1103), "
                                "(900102, 'DEMOH', 1103)",
                                {}));
    using Links = std::vector<LinkedDocument>;
    const Links holdings{{900101, "DEMO"}, {900102, "DEMOH"}};
    del.Execute(out, "DEMO", 1103, false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(CheckLines(del).find("holdings records are deleted with it"), std::string::npos);
    EXPECT_EQ(del.Linked(), holdings);
    EXPECT_TRUE(RecordExists(1103));
    del.Execute(out, "DEMO", 1103, true);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(del.Linked(), holdings);
    EXPECT_FALSE(RecordExists(1103));
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM catalog_holding WHERE doc = 1103", {}));

    // Without the cataloguing function nothing is deleted.
    ASSERT_NO_FATAL_FAILURE(AddRecord(1102, "A Third Draft"));
    ASSERT_TRUE(
        database->Query("INSERT OR REPLACE INTO staff_function(user, function, allowed) VALUES ('CLERK', "
                        "'CATALOG-EDIT', 'N')",
                        {}));
    ASSERT_TRUE(SetStaffLogin("CLERK", kPassword));
    del.Execute(out, "DEMO", 1102, true);
    EXPECT_NE(out.status, 0);
    EXPECT_TRUE(RecordExists(1102));
}

}  // namespace
}  // namespace vorla::demo::test
