// What the changing requests do to the demo library, checked in its database: an order
// made with "Create items" gets its items as its units arrive (the order's copies, the
// record's items at the desk), never more than it ordered; a multi-order creates the items
// of its distribution for each order it made, and prints their slip and information sheet; a
// patron's additional identifiers, a new patron and a deleted hold are what the desk said.
#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "circulation/HoldRecords.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "pelvo/requests/BookingRecords.h"
#include "requests/PatronRecordServices.h"
#include "requests/PrintoutParams.h"

namespace vorla::demo::test {
namespace {

class DemoChangeEffectsTest : public DemoFixture {
  protected:
    long long Count(const std::string& sql) {
        auto row = database->QueryOne(sql, {});
        return row ? (*row)[0].AsInteger() : -1;
    }
};

TEST_F(DemoChangeEffectsTest, AnOrderMadeWithCreateItemsGetsItsItemsAsTheyArrive) {
    struct Case {
        const char* createItems;
        long arrivals[3];  // the units of each arrival
        long long items;   // the items the order has after them
    };
    for (const Case& c : {Case{"Y", {1, 2, 0}, 2}, Case{"N", {2, 0, 0}, 0}}) {
        SCOPED_TRACE(c.createItems);
        auto& order = murek::C0501Request::Instance();
        ASSERT_EQ(order.New(out, "DEMO", 1020, "M", "").status, 0) << out.errorText;
        const long seq = order.NewSequence();
        auto& record = murek::C0503Request::Instance();
        ASSERT_EQ(record.Get(out, "DEMO", 1020, seq).status, 0) << out.errorText;
        murek::C0503Record& changed = record.GetRecord();
        changed.vendorCode = "HARBOUR";
        changed.numberOfItems = 2;
        changed.createItems = c.createItems;
        changed.itemCollection = "GEN";
        changed.subLibrary = "WEST";
        const std::string number = changed.orderNumber;
        ASSERT_EQ(record.Replace(out, "DEMO", 1020, seq).status, 0) << out.errorText;
        for (long units : c.arrivals) {
            if (units == 0)
                continue;
            murek::C0515Record arrival;
            arrival.units = units, arrival.arrivalDate = kToday, arrival.completeArrival = "N";
            ASSERT_EQ(murek::C0515Request::Instance().New(out, "DEMO", 1020, seq, requests::PrintoutParams{}, &arrival)
                          .status,
                      0)
                << out.errorText;
        }
        const std::string ofOrder = "FROM item_form WHERE doc = 1020 AND order_number = '" + number + "'";
        EXPECT_EQ(Count("SELECT COUNT(*) " + ofOrder), c.items);
        // At the desk too, each with a barcode of its own, in the order's sub-library.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM item i JOIN item_form f ON f.doc = i.doc AND f.seq = i.seq WHERE "
                        "f.doc = 1020 AND f.order_number = '" +
                        number + "' AND i.sublibrary = 'WEST' AND i.barcode <> ''"),
                  c.items);
        EXPECT_EQ(Count("SELECT COUNT(DISTINCT barcode) " + ofOrder), c.items);
    }
}

TEST_F(DemoChangeEffectsTest, AMultiOrderPrintsItsSlipAndCreatesTheItemsOfItsDistribution) {
    auto& list = murek::C0530Request::Instance();
    list.SetInput("DEMO", "", "OPAC-INDEX", "", "", 0, 0);
    list.FetchPage(out, 1, 50);
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto& set = murek::C0531Request::Instance();
    ASSERT_EQ(set.Selected(out, "DEMO", list.ListContext(), {1, 2}).status, 0) << out.errorText;
    const std::string setText = set.SetText();
    auto& chain = murek::C0532Request::Instance();
    murek::C0532Record& r = chain.GetRecord();
    r.setText = setText;
    r.vendorCode = "HARBOUR", r.numberOfItems = 2, r.budgetCode = "BOOKS-2026", r.createItems = "Y";
    r.totalPrice = vorla::Money::FromHundredths(10000);
    r.itemRows[0] = {"MAIN", "GEN", 1};
    r.itemRows[1] = {"WEST", "GEN", 1};
    r.itemRowsUsed = 2;
    const requests::PrintoutParams params;
    ASSERT_EQ(chain.Budget(out, "DEMO", setText, params).status, 0) << out.errorText;
    ASSERT_EQ(chain.Order(out, "DEMO", setText, params, "").status, 0) << out.errorText;
    // The order slip to the vendor.
    const std::string slip = Fetch(chain.GetRecord().printoutFile);
    EXPECT_NE(slip.find("Vendor: HARBOUR"), std::string::npos) << slip;
    EXPECT_NE(slip.find("Please supply"), std::string::npos) << slip;
    ASSERT_EQ(chain.UpIndex(out, "DEMO", setText, params).status, 0) << out.errorText;
    ASSERT_EQ(chain.AddItems(out, "DEMO", setText, params).status, 0) << out.errorText;
    const std::string made = "SELECT m.doc, o.order_number FROM acq_multi_made m JOIN acq_order o ON o.doc = m.doc AND "
                             "o.seq = m.seq WHERE m.set_text = '" + setText + "'";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM (" + made + ")"), 2);
    // Each order has one item in each sub-library of the distribution, at the desk too.
    for (const char* sublibrary : {"MAIN", "WEST"}) {
        SCOPED_TRACE(sublibrary);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM item_form f JOIN (" + made +
                        ") m ON m.doc = f.doc AND m.order_number = f.order_number JOIN item i ON i.doc = f.doc AND "
                        "i.seq = f.seq WHERE i.sublibrary = '" + sublibrary + "'"),
                  2);
    }
    ASSERT_EQ(chain.PrintInfo(out, "DEMO", setText, params).status, 0) << out.errorText;
    const std::string sheet = Fetch(chain.GetRecord().printoutFile);
    EXPECT_NE(sheet.find("Order information"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("Vendor: HARBOUR"), std::string::npos) << sheet;
}

// A patron's additional identifiers: added, changed and deleted as asked; one added twice
// and the patron id itself are refused and change nothing.
TEST_F(DemoChangeEffectsTest, APatronsAdditionalIdentifiersChangeAsAsked) {
    struct Case {
        const char* sub;
        const char* type;
        const char* status;
        bool done;
        const char* stored;  // the identifier's status afterwards ("" none)
    };
    const Case cases[] = {
        {"NEW", "03", "AC", true, "AC"},        {"NEW", "03", "AC", false, "AC"},
        {"REPLACE", "03", "BL", true, "BL"},    {"DELETE", "03", "", true, ""},
        {"REPLACE", "03", "AC", false, ""},     {"NEW", "00", "AC", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + c.type);
        std::unique_ptr<requests::C0158Record> r;
        const long status = Ask<requests::C0158Record>(c.sub, [&](auto& q) {
            q.patronId = "P0002", q.keyType = c.type, q.keyData = "CARD-0002", q.status = c.status;
            q.verificationType = "00";
        }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        auto row = database->QueryOne(
            "SELECT status FROM patron_identifier WHERE key_data = 'CARD-0002' AND patron = 'P0002'", {});
        EXPECT_EQ(row ? (*row)[0].AsText() : std::string(), c.stored);
    }
}

// A new patron from the desk's one step: the patron and a local record of the sub-library;
// one without a name is refused and stored nowhere.
TEST_F(DemoChangeEffectsTest, ANewPatronIsStoredWithALocalRecord) {
    struct Case {
        const char* id;
        const char* name;
        bool done;
    };
    for (const Case& c : {Case{"P0100", "Nora Quill", true}, Case{"P0101", "", false}}) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<pelvo::C0468Record> r;
        const long status = Ask<pelvo::C0468Record>(
            "NEW", [&](auto& q) { q.patronId = c.id, q.name = c.name, q.subLibrary = "WEST"; }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        EXPECT_EQ(Count(std::string("SELECT COUNT(*) FROM patron WHERE id = '") + c.id + "' AND name = '" + c.name + "'"),
                  c.done ? 1 : 0);
        EXPECT_EQ(Count(std::string("SELECT COUNT(*) FROM patron_local WHERE patron = '") + c.id +
                        "' AND sublibrary = 'WEST'"),
                  c.done ? 1 : 0);
    }
}

// A hold deleted from the patron's holds is gone, with its request; one that is no more is
// refused.
TEST_F(DemoChangeEffectsTest, ADeletedHoldIsGone) {
    const long id = static_cast<long>(Count("SELECT id FROM hold WHERE doc = 1006 AND seq = 10"));
    ASSERT_GT(id, 0);
    for (bool present : {true, false}) {
        SCOPED_TRACE(present);
        std::unique_ptr<pelvo::C0421Record> r;
        const long status = Ask<pelvo::C0421Record>("DELETE", [&](auto& q) {
            q.documentNumber = 1006, q.itemSequence = 10, q.requestSequence = id, q.requestKind = "A";
        }, r);
        EXPECT_EQ(status == 0, present) << r->header.errorText;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM hold WHERE id = " + std::to_string(id)), 0);
    }
}

}  // namespace
}  // namespace vorla::demo::test
