// What the cataloguing client's holdings requests do to the demo library, read back from its
// database: the items of a holdings record added, changed and deleted (a barcode another
// item has refused), and a new holdings record made only for a record the catalogue has.
#include <gtest/gtest.h>

#include <string>

#include "DemoFixture.h"
#include "catalog/records/requests/HoldingsCreateRequest.h"
#include "catalog/records/requests/HoldingsRequests.h"

namespace vorla::demo::test {
namespace {

class DemoCatalogChangeEffectsTest : public DemoFixture {
  protected:
    std::string Text(const std::string& sql) {
        auto row = database->QueryOne(sql, {});
        return row ? (*row)[0].AsText() : std::string("<none>");
    }
};

TEST_F(DemoCatalogChangeEffectsTest, AHoldingsRecordsItemsChangeAsAsked) {
    struct Case {
        const char* sub;
        long seq;
        const char* barcode;
        bool done;
        long stored;           // the item the case looks at afterwards
        const char* expected;  // its barcode and description ("<none>": no such item)
    };
    const Case cases[] = {
        {"NEW", 0, "H1001-3", true, 3, "H1001-3 Loan copy"},
        {"NEW", 0, "H1001-1", false, 4, "<none>"},  // the barcode of item 1
        {"REPLACE", 3, "H1001-4", true, 3, "H1001-4 Loan copy"},
        {"REPLACE", 3, "H1001-2", false, 3, "H1001-4 Loan copy"},
        {"REPLACE", 9, "H1001-9", false, 9, "<none>"},
        {"DELETE", 3, "", true, 3, "<none>"},
        {"DELETE", 3, "", false, 3, "<none>"},
        {"CORRECT", 1, "", true, 1, "H1001-1 Reading copy"},  // the form refreshed, nothing stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + std::to_string(c.seq) + " " + c.barcode);
        std::unique_ptr<catalog::C0216Record> r;
        const long status = Ask<catalog::C0216Record>(c.sub, [&](auto& q) {
            q.holdingsDocument = 1001, q.itemSequence = c.seq, q.barcode = c.barcode, q.description = "Loan copy";
            q.subLibrary = "MAIN", q.itemStatus = "01";
        }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        EXPECT_EQ(Text("SELECT barcode || ' ' || description FROM hol_item WHERE doc = 1001 AND seq = " +
                       std::to_string(c.stored)),
                  c.expected);
    }
}

TEST_F(DemoCatalogChangeEffectsTest, ANewHoldingsRecordBelongsToARecordTheCatalogueHas) {
    struct Case {
        long record;
        bool done;
    };
    for (const Case& c : {Case{1001, true}, Case{987654, false}, Case{0, false}}) {
        SCOPED_TRACE(c.record);
        const std::string before = Text("SELECT COUNT(*) FROM catalog_holding");
        std::unique_ptr<catalog::C0103Record> r;
        const long status = Ask<catalog::C0103Record>("", [&](auto& q) {
            q.admBase = "DEMOA", q.admNumber = c.record, q.ownText = "Desk copies";
        }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        if (c.done)
            EXPECT_EQ(Text("SELECT doc || ' ' || own_text FROM catalog_holding WHERE hol_doc = " +
                           std::to_string(r->newDocumentNumber)),
                      "1001 Desk copies");
        else
            EXPECT_EQ(Text("SELECT COUNT(*) FROM catalog_holding"), before);
    }
}

}  // namespace
}  // namespace vorla::demo::test
