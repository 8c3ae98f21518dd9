// What the changing requests do to the demo library, checked in its database: an order
// made with "Create items" gets its items as its units arrive (the order's copies, the
// record's items at the desk), never more than it ordered; a multi-order creates the items
// of its distribution for each order it made, and prints their slip and information sheet; a
// patron's additional identifiers, a new patron and a deleted hold are what the desk said; the
// other changing requests of the desk, the acquisitions and the interlibrary clients, each
// read back from the table it changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "acquisitions/requests/HoldingsLinkRequests.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "circulation/HoldRecords.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/CurrencyRequests.h"
#include "murek/requests/EncumbranceRequests.h"
#include "murek/requests/InvoiceRequests.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "murek/requests/PredictionPatternRequests.h"
#include "norrel/partners/requests/InterlibraryRecords.h"
#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "requests/InterlibraryLoanServices.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemRecordService.h"
#include "requests/PatronProfileServices.h"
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
    std::string Text(const std::string& sql) {
        auto row = database->QueryOne(sql, {});
        return row ? (*row)[0].AsText() : std::string("<none>");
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

// Profiles: a new one is stored under its id, changed and deleted; an id taken is refused,
// and so is any change of one staff may not change here (STAFF).
TEST_F(DemoChangeEffectsTest, AProfileIsMadeChangedAndDeletedUnlessItIsNotChangeable) {
    struct Case {
        const char* sub;
        const char* id;
        const char* language;
        bool done;
        const char* stored;  // the profile's language afterwards ("<none>": no profile)
    };
    const Case cases[] = {
        {"NEW", "READER", "ENG", true, "ENG"},     {"NEW", "READER", "FIN", false, "ENG"},
        {"REPLACE", "READER", "SWE", true, "SWE"}, {"REPLACE", "STAFF", "SWE", false, ""},
        {"DELETE", "STAFF", "", false, ""},        {"DELETE", "READER", "", true, "<none>"},
        {"REPLACE", "READER", "ENG", false, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + c.id + " " + c.language);
        std::unique_ptr<requests::C0606Record> r;
        const long status = Ask<requests::C0606Record>(
            c.sub, [&](auto& q) { q.profileId = c.id, q.interfaceLanguage = c.language; }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        const bool exists = Count(std::string("SELECT COUNT(*) FROM patron_profile WHERE id = '") + c.id + "'") == 1;
        if (std::string(c.stored) == "<none>") {
            EXPECT_FALSE(exists);
            continue;
        }
        ASSERT_TRUE(exists);
        std::unique_ptr<requests::C0606Record> read;
        ASSERT_EQ(Ask<requests::C0606Record>("GET", [&](auto& q) { q.profileId = c.id; }, read), 0);
        EXPECT_EQ(read->interfaceLanguage, c.stored);
    }
}

// A lost item's bill is the price staff confirm, for the patron who has it; an item on the
// shelf is refused and billed to no one. Its slip is a print file of the item.
TEST_F(DemoChangeEffectsTest, ALostItemIsBilledAndItsSlipPrinted) {
    auto loan = database->QueryOne("SELECT doc, seq, patron FROM loan ORDER BY id LIMIT 1", {});
    ASSERT_TRUE(loan);
    const long doc = static_cast<long>((*loan)[0].AsInteger()), seq = static_cast<long>((*loan)[1].AsInteger());
    const std::string ofItem = "FROM item_bill WHERE doc = " + std::to_string(doc) + " AND seq = " + std::to_string(seq);
    std::unique_ptr<pelvo::C0450Record> r;
    ASSERT_EQ(Ask<pelvo::C0450Record>("PUT", [&](auto& q) {
        q.documentNumber = doc, q.itemSequence = seq, q.replacementCost = vorla::Money::FromHundredths(4250);
    }, r), 0) << r->header.errorText;
    EXPECT_EQ(Count("SELECT amount " + ofItem), 4250);
    EXPECT_EQ(Text("SELECT patron " + ofItem), (*loan)[2].AsText());
    auto shelf = database->QueryOne(
        "SELECT doc, seq FROM item i WHERE NOT EXISTS (SELECT 1 FROM loan l WHERE l.doc = i.doc AND l.seq = i.seq)", {});
    ASSERT_TRUE(shelf);
    EXPECT_NE(Ask<pelvo::C0450Record>("PUT", [&](auto& q) {
        q.documentNumber = static_cast<long>((*shelf)[0].AsInteger());
        q.itemSequence = static_cast<long>((*shelf)[1].AsInteger());
        q.replacementCost = vorla::Money::FromHundredths(100);
    }, r), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM item_bill"), 1);

    std::unique_ptr<pelvo::C0449Record> slip;
    ASSERT_EQ(Ask<pelvo::C0449Record>("PRINT", [&](auto& q) { q.documentNumber = doc, q.itemSequence = seq; }, slip),
              0) << slip->header.errorText;
    const std::string text = Fetch(slip->printout.file);
    EXPECT_NE(text.find("Item slip"), std::string::npos) << text;
    EXPECT_NE(text.find(Text("SELECT barcode FROM item WHERE doc = " + std::to_string(doc) + " AND seq = " +
                             std::to_string(seq))),
              std::string::npos)
        << text;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM printout WHERE kind = 'item-slip'"), 1);
}

// An item's maintenance: the document's profile stored (an unknown provider refused), a
// trip sent today and one deleted.
TEST_F(DemoChangeEffectsTest, MaintenanceProfilesAndTripsChangeAsAsked) {
    std::unique_ptr<pelvo::C0474Record> profile;
    EXPECT_EQ(Ask<pelvo::C0474Record>("PUT", [](auto& q) {
        q.documentNumber = 1003, q.profileCode = "M", q.firstNumber = 12, q.secondNumber = 30, q.profileText = "REPAIR";
    }, profile), 0) << profile->header.errorText;
    EXPECT_EQ(Text("SELECT unit_type || ' ' || units || ' ' || provider FROM maintenance_profile WHERE doc = 1003"),
              "M 12 REPAIR");
    EXPECT_NE(Ask<pelvo::C0474Record>("PUT", [](auto& q) {
        q.documentNumber = 1003, q.profileCode = "M", q.firstNumber = 6, q.profileText = "NOWHERE";
    }, profile), 0);
    EXPECT_EQ(Text("SELECT units FROM maintenance_profile WHERE doc = 1003"), "12");

    struct Case {
        const char* sub;
        long mseq;
        bool done;
        const char* sent;  // the trip's send date afterwards ("<none>": no trip)
    };
    const Case cases[] = {{"SEND", 1, true, "20240315"}, {"DELETE", 1, true, "<none>"}, {"SEND", 1, false, "<none>"},
                          {"DELETE", 7, false, "<none>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + std::to_string(c.mseq));
        std::unique_ptr<pelvo::C0476Record> r;
        const long status = Ask<pelvo::C0476Record>(
            c.sub, [&](auto& q) { q.documentNumber = 1002, q.itemSequence = 10, q.recordNumber = c.mseq; }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        EXPECT_EQ(Text("SELECT sent FROM maintenance WHERE doc = 1002 AND seq = 10 AND mseq = 1"), c.sent);
    }
}

// The item form's new document: what the form made and left unconfirmed is taken back with
// its document; an item it did not make stays.
TEST_F(DemoChangeEffectsTest, AnUnconfirmedNewDocumentIsTakenBackAndNothingElse) {
    std::unique_ptr<pelvo::C0402Record> made;
    ASSERT_EQ(Ask<pelvo::C0402Record>("WRITE", [](auto& q) {
        q.entryCount = 1, q.entries[0].code = "TITLE", q.entries[0].value = "Salt Roads";
        q.barcode = "B3001", q.subLibrary = "MAIN", q.code3 = "01";
    }, made), 0) << made->header.errorText;
    const long doc = made->documentNumber;
    ASSERT_GT(doc, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM item WHERE barcode = 'B3001'"), 1);
    struct Case {
        long doc, seq;
        long long items, bibs;  // of the document afterwards
    };
    const Case cases[] = {{1001, 10, 1, 1}, {doc, 10, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        std::unique_ptr<pelvo::C0402Record> r;
        EXPECT_EQ(Ask<pelvo::C0402Record>("DELETE", [&](auto& q) { q.documentNumber = c.doc, q.itemSequence = c.seq; },
                                          r),
                  0) << r->header.errorText;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM item WHERE doc = " + std::to_string(c.doc) + " AND seq = 10"), c.items);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM bib WHERE doc = " + std::to_string(c.doc)), c.bibs);
    }
}

// Holdings links of an acquisitions item and of a subscription copy: a new holdings record
// linked, an existing one linked instead, the link taken away; a record of another title or a
// copy that is not there refused.
TEST_F(DemoChangeEffectsTest, HoldingsLinksOfItemsAndCopiesAreKept) {
    const auto itemLink = [&] {
        std::unique_ptr<requests::C0138Record> r;
        EXPECT_EQ(Ask<requests::C0138Record>("GET", [](auto& q) { q.documentNumber = 1002, q.itemSequence = 20; }, r),
                  0);
        return r->holdingsLink;
    };
    std::unique_ptr<murek::C0910Record> made;
    ASSERT_EQ(Ask<murek::C0910Record>("", [](auto& q) { q.documentNumber = 1002, q.itemSequence = 20; }, made), 0)
        << made->header.errorText;
    EXPECT_EQ(Count("SELECT doc FROM item_holdings WHERE record = " + std::to_string(made->replyRecordNumber)), 1002);
    EXPECT_EQ(itemLink(), made->replyRecordNumber);
    std::unique_ptr<murek::C0911Record> linked;
    EXPECT_EQ(Ask<murek::C0911Record>("", [](auto& q) { q.documentNumber = 1002, q.itemSequence = 20, q.recordNumber = 5001; },
                                      linked),
              0) << linked->header.errorText;
    EXPECT_EQ(itemLink(), 5001);
    EXPECT_NE(Ask<murek::C0911Record>("", [](auto& q) { q.documentNumber = 1007, q.itemSequence = 20, q.recordNumber = 5001; },
                                      linked),
              0);
    std::unique_ptr<murek::C0913Record> unlinked;
    EXPECT_EQ(Ask<murek::C0913Record>("", [](auto& q) { q.documentNumber = 1002, q.itemSequence = 20; }, unlinked), 0);
    EXPECT_EQ(itemLink(), 0);

    const auto copyLink = [&] { return Count("SELECT hol_link FROM ser_copy WHERE doc = 1007 AND seq = 1 AND sub = 1"); };
    struct Case {
        const char* name;
        std::function<long()> ask;
        long long link;  // the copy's link afterwards (-2: the new record's)
        bool done;
    };
    const long long holdingsBefore = Count("SELECT COUNT(*) FROM ser_holdings");
    const Case cases[] = {
        {"new", [&] { std::unique_ptr<murek::C0330Record> r;
             return Ask<murek::C0330Record>("", [](auto& q) { q.documentNumber = 1007, q.copySequence = 1, q.copySubSequence = 1; }, r); },
         -2, true},
        {"new for a copy not there", [&] { std::unique_ptr<murek::C0330Record> r;
             return Ask<murek::C0330Record>("", [](auto& q) { q.documentNumber = 1007, q.copySequence = 1, q.copySubSequence = 9; }, r); },
         -2, false},
        {"link", [&] { std::unique_ptr<murek::C0331Record> r;
             return Ask<murek::C0331Record>("", [](auto& q) { q.documentNumber = 1007, q.copySequence = 1, q.copySubSequence = 1, q.recordNumber = 5008; }, r); },
         5008, true},
        {"link of another title's record", [&] { std::unique_ptr<murek::C0331Record> r;
             return Ask<murek::C0331Record>("", [](auto& q) { q.documentNumber = 1007, q.copySequence = 1, q.copySubSequence = 1, q.recordNumber = 5001; }, r); },
         5008, false},
        {"unlink", [&] { std::unique_ptr<murek::C0333Record> r;
             return Ask<murek::C0333Record>("", [](auto& q) { q.documentNumber = 1007, q.copySequence = 1, q.copySubSequence = 1; }, r); },
         0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ask() == 0, c.done);
        const long long expected = c.link == -2 ? Count("SELECT MAX(hol_doc) FROM ser_holdings") : c.link;
        EXPECT_EQ(copyLink(), expected);
    }
    // The refused new record left no holdings behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ser_holdings"), holdingsBefore + 1);
}

// Currencies and their ratios, and an order's budget lines: each stored, changed and
// deleted as asked; what the checks refuse changes nothing.
TEST_F(DemoChangeEffectsTest, CurrenciesAndBudgetLinesChangeAsAsked) {
    struct Currency {
        const char* sub;
        const char* code;
        long units;
        long rateDate;
        long long millionths;
        bool done;
        const char* units_;     // the currency's units afterwards ("<none>": no currency)
        const char* ratio;      // its ratio of 1 March 2026 afterwards
    };
    const Currency currencies[] = {
        {"ADD-C", "DKK", 100, 0, 0, true, "100", "<none>"},
        {"ADD-C", "DKK", 100, 0, 0, false, "100", "<none>"},
        {"ADD-C", "DK", 1, 0, 0, false, "100", "<none>"},
        {"MODIFY-C", "DKK", 1, 0, 0, true, "1", "<none>"},
        {"ADD-R", "DKK", 0, 20260301, 134000, true, "1", "134000"},
        {"ADD-R", "DKK", 0, 20260301, 0, false, "1", "134000"},
        {"MODIFY-R", "DKK", 0, 20260301, 135000, true, "1", "135000"},
        {"DELETE-R", "DKK", 0, 20260301, 0, true, "1", "<none>"},
        {"ADD-R", "DKK", 0, 20260301, 134000, true, "1", "134000"},
        {"DELETE-C", "DKK", 0, 0, 0, true, "<none>", "<none>"},
        {"MODIFY-C", "DKK", 5, 0, 0, false, "<none>", "<none>"},
    };
    for (const Currency& c : currencies) {
        SCOPED_TRACE(std::string(c.sub) + " " + c.code + " " + std::to_string(c.millionths));
        std::unique_ptr<murek::C0119Record> r;
        const long status = Ask<murek::C0119Record>(c.sub, [&](auto& q) {
            q.currencyCode = c.code, q.units = c.units, q.currencyText = "Danish krone", q.rateDate = c.rateDate;
            q.rate = vorla::Rate::FromMillionths(c.millionths);
        }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        EXPECT_EQ(Text("SELECT units FROM acq_currency WHERE code = 'DKK'"), c.units_);
        EXPECT_EQ(Text("SELECT millionths FROM acq_currency_ratio WHERE code = 'DKK' AND valid_from = 20260301"), c.ratio);
    }

    const std::string ofOrder = "FROM acq_encumbrance WHERE doc = 1002 AND seq = 1 AND vendor = '' AND budget = ";
    const long long before = Count("SELECT COUNT(*) FROM acq_encumbrance WHERE doc = 1002 AND seq = 1");
    std::string key;
    struct Line {
        const char* sub;
        const char* budget;
        long long sum;
        bool done;
        long long lines;  // the order's budget lines afterwards, past those it had
    };
    const Line lines[] = {
        {"ENC-A", "BOOKS-2026", 1500, true, 1},  {"ENC-A", "NO-SUCH", 1500, false, 1},
        {"ENC-A", "BOOKS-2026", 0, false, 1},    {"ENC-R", "SERIALS-2026", 2500, true, 1},
        {"ENC-D", "", 0, true, 0},               {"ENC-D", "", 0, false, 0},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(std::string(l.sub) + " " + l.budget + " " + std::to_string(l.sum));
        std::unique_ptr<murek::C0528Record> r;
        const long status = Ask<murek::C0528Record>(l.sub, [&](auto& q) {
            q.documentNumber = 1002, q.orderSequence = 1, q.budgetCode = l.budget, q.key = key;
            q.sum = vorla::Money::FromHundredths(l.sum);
        }, r);
        EXPECT_EQ(status == 0, l.done) << r->header.errorText;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM acq_encumbrance WHERE doc = 1002 AND seq = 1"), before + l.lines);
        if (key.empty() && l.done)
            key = Text("SELECT entry_key " + ofOrder + "'BOOKS-2026' AND hundredths = 1500");
        if (l.done && std::string(l.sub) == "ENC-R")
            EXPECT_EQ(Count("SELECT hundredths " + ofOrder + "'SERIALS-2026' AND entry_key = '" + key + "'"), 2500);
    }
}

// An invoice line's budget lines built again from its order: the order the line names, not
// the order spread over budgets last; the line's old budget lines go.
TEST_F(DemoChangeEffectsTest, AnInvoiceLinesBudgetLinesAreItsOrders) {
    const auto addLine = [&](long doc, long seq, const char* budget, long long sum) {
        std::unique_ptr<murek::C0528Record> r;
        EXPECT_EQ(Ask<murek::C0528Record>("ENC-A", [&](auto& q) {
            q.documentNumber = doc, q.orderSequence = seq, q.budgetCode = budget;
            q.sum = vorla::Money::FromHundredths(sum);
        }, r), 0) << r->header.errorText;
    };
    addLine(1002, 1, "BOOKS-2026", 1500);
    addLine(1005, 7, "SERIALS-2026", 900);  // spread over budgets after the line's order
    ASSERT_TRUE(database->Query("INSERT INTO acq_invoice_line(vendor, number, line, doc, seq, sign, net, total, "
                                "units, image) VALUES ('HARBOUR', 'INV-9', 1, 1002, 1, 'D', 1500, 1500, 1, '')",
                                {}));
    ASSERT_TRUE(database->Query("INSERT INTO acq_encumbrance(entry_key, doc, seq, vendor, invoice, line, budget, "
                                "hundredths) VALUES ('999999999999990', 1002, 1, 'HARBOUR', 'INV-9', 1, 'OLD', 10)",
                                {}));
    std::unique_ptr<murek::C0533Record> r;
    ASSERT_EQ(Ask<murek::C0533Record>("ORDER", [](auto& q) {
        q.vendorCode = "HARBOUR", q.invoiceNumber = "INV-9", q.lineSequence = 1;
    }, r), 0) << r->header.errorText;
    const std::string ofLine = "FROM acq_encumbrance WHERE vendor = 'HARBOUR' AND invoice = 'INV-9' AND line = 1";
    EXPECT_EQ(Count("SELECT COUNT(*) " + ofLine + " AND budget = 'OLD'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) " + ofLine + " AND budget = 'SERIALS-2026'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) " + ofLine + " AND doc <> 1002"), 0);
    EXPECT_EQ(Count("SELECT SUM(hundredths) " + ofLine + " AND budget = 'BOOKS-2026'"),
              Count("SELECT SUM(hundredths) FROM acq_encumbrance WHERE doc = 1002 AND seq = 1 AND vendor = '' AND "
                    "budget = 'BOOKS-2026'"));
}

// An invoice given a new number takes its lines and budget lines along; a number another
// invoice has, no number, or an invoice not there are refused and rename nothing.
TEST_F(DemoChangeEffectsTest, AnInvoiceIsRenumberedWithItsLines) {
    ASSERT_TRUE(database->Query("INSERT INTO acq_invoice(vendor, number, status, approval_department, created_by) "
                                "VALUES ('HARBOUR', 'INV-1002', 'O', '', 'DEMO')",
                                {}));
    ASSERT_TRUE(database->Query("INSERT INTO acq_invoice_line(vendor, number, line, doc, seq, sign, net, total, "
                                "units, image) VALUES ('HARBOUR', 'INV-1001', 1, 1002, 1, 'D', 1500, 1500, 1, '')",
                                {}));
    ASSERT_TRUE(database->Query("INSERT INTO acq_encumbrance(entry_key, doc, seq, vendor, invoice, line, budget, "
                                "hundredths) VALUES ('999999999999990', 1002, 1, 'HARBOUR', 'INV-1001', 1, "
                                "'BOOKS-2026', 1500)",
                                {}));
    struct Case {
        const char* from;
        const char* to;
        bool done;
        const char* holder;  // the number the line and its budget line have afterwards
    };
    const Case cases[] = {{"INV-1001", "INV-1002", false, "INV-1001"},
                          {"INV-1001", "", false, "INV-1001"},
                          {"INV-9999", "INV-3001", false, "INV-1001"},
                          {"INV-1001", "INV-2001", true, "INV-2001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        std::unique_ptr<murek::C0529Record> r;
        const long status = Ask<murek::C0529Record>("", [&](auto& q) {
            q.vendorCode = "HARBOUR", q.invoiceNumber = c.from, q.newInvoiceNumber = c.to;
        }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        EXPECT_EQ(Text("SELECT number FROM acq_invoice_line WHERE vendor = 'HARBOUR' AND doc = 1002"), c.holder);
        EXPECT_EQ(Text("SELECT invoice FROM acq_encumbrance WHERE entry_key = '999999999999990'"), c.holder);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM acq_invoice WHERE vendor = 'HARBOUR' AND number IN ('INV-1001', 'INV-3001')"),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM acq_invoice WHERE vendor = 'HARBOUR' AND number IN ('INV-1002', 'INV-2001')"),
              2);
}

// A prediction pattern's level opened: its predicted issues become expected issues of the
// title's check-in, once however often it is opened; a level not there is refused.
TEST_F(DemoChangeEffectsTest, APatternLevelOpenedMakesItsIssuesExpectedOnce) {
    const auto open = [&](const char* type) {
        std::unique_ptr<murek::C0316Record> r;
        const long status = Ask<murek::C0316Record>("", [&](auto& q) {
            q.documentNumber = 1007, q.entryLibrary = "DEMOA", q.entryDocument = 1007, q.type = type, q.link = 1;
            q.copy = 0;
        }, r);
        EXPECT_TRUE(status == 0 || !r->header.errorText.empty());
        return status;
    };
    const std::string expected = "SELECT COUNT(*) FROM ser_issue WHERE doc = 1007 AND arrival_date = 0";
    const long long before = Count("SELECT COUNT(*) FROM ser_issue WHERE doc = 1007");
    const long long expectedBefore = Count(expected);
    ASSERT_EQ(open("3"), 0);
    const long long opened = Count("SELECT COUNT(*) FROM ser_issue WHERE doc = 1007");
    EXPECT_GT(opened, before);
    EXPECT_EQ(Count(expected), expectedBefore + (opened - before));  // every new one still to come
    EXPECT_EQ(open("3"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ser_issue WHERE doc = 1007"), opened);
    EXPECT_NE(open("9"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ser_issue WHERE doc = 1007"), opened);
}

// A reader's request approved becomes an order, one cancelled a cancelled order with the
// note; a request answered already is refused.
TEST_F(DemoChangeEffectsTest, AReadersRequestIsApprovedOrCancelledOnce) {
    struct Case {
        const char* sub;
        long doc;
        bool done;
        const char* request;  // the request's status afterwards
        const char* order;    // its order's
    };
    const Case cases[] = {{"APPROVE", 1005, true, "A", "NEW"},
                          {"CANCEL", 1005, false, "A", "NEW"},
                          {"CANCEL", 1008, true, "C", "CNC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + std::to_string(c.doc));
        std::unique_ptr<murek::C0541Record> r;
        const long status = Ask<murek::C0541Record>(
            c.sub, [&](auto& q) { q.documentNumber = c.doc, q.sequence = 7, q.note = "Out of print"; }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        const std::string doc = std::to_string(c.doc);
        EXPECT_EQ(Text("SELECT status FROM acq_opac_request WHERE doc = " + doc + " AND seq = 7"), c.request);
        EXPECT_EQ(Text("SELECT status FROM acq_order WHERE doc = " + doc + " AND seq = 7"), c.order);
    }
    EXPECT_EQ(Text("SELECT note FROM acq_opac_request WHERE doc = 1008 AND seq = 7"), "Out of print");
}

// The action log: an entry staff make, its note changed and its date taken away; a new
// message's trigger reset once, a second time refused.
TEST_F(DemoChangeEffectsTest, TheActionLogAndTheNewMessagesChangeAsAsked) {
    std::unique_ptr<murek::C0526Record> r;
    ASSERT_EQ(Ask<murek::C0526Record>("CREATE", [](auto& q) {
        q.logKind = "O", q.documentNumber = 1002, q.sequence = 1, q.actionDate = 20240310, q.type = "NT";
        q.userNote = "Vendor phoned";
    }, r), 0) << r->header.errorText;
    const std::string key = r->entryKey;
    const std::string entry = "FROM acq_log WHERE entry_key = '" + key + "'";
    EXPECT_EQ(Text("SELECT user_note || ' ' || action_date " + entry), "Vendor phoned 20240310");
    struct Case {
        const char* sub;
        const char* note;
        const char* stored;  // note and date afterwards
    };
    for (const Case& c : {Case{"PUT", "Vendor phoned again", "Vendor phoned again 20240310"},
                          Case{"RESET-DATE", "", "Vendor phoned again 0"}}) {
        SCOPED_TRACE(c.sub);
        EXPECT_EQ(Ask<murek::C0526Record>(c.sub, [&](auto& q) {
            q.logKind = "O", q.documentNumber = 1002, q.sequence = 1, q.entryKey = key, q.userNote = c.note;
        }, r), 0) << r->header.errorText;
        EXPECT_EQ(Text("SELECT user_note || ' ' || action_date " + entry), c.stored);
    }
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        EXPECT_EQ(Ask<murek::C0526Record>("RESET-TRIG", [](auto& q) {
            q.logKind = "O", q.documentNumber = 1002, q.sequence = 1;
            q.entryKey = "CLAIM VENDOR   ";  // as the message line held it, blanks and all
        }, r) == 0, active) << r->header.errorText;
        EXPECT_EQ(Text("SELECT active FROM acq_trigger_message WHERE id = 1"), "N");
    }
}

// The lender's local items of a request, printed: each item with its sub-library.
TEST_F(DemoChangeEffectsTest, ALendingRequestsLocalItemsArePrinted) {
    std::unique_ptr<norrel::C0883Record> r;
    ASSERT_EQ(Ask<norrel::C0883Record>("PRINT", [](auto& q) { q.requestNumber = 2001; }, r), 0) << r->header.errorText;
    const std::string text = Fetch(r->printFile);
    for (const char* expected : {"Items of request 2001", "DEMO-00011  MAIN", "DEMO-00012  WEST"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    EXPECT_NE(Ask<norrel::C0883Record>("PRINT", [](auto& q) { q.requestNumber = 999999; }, r), 0);
}

// A patron's photocopy requests supplied or shipped: each closed with its status, a shipment
// sharing its charge out; another patron's request, one closed already or none at all are
// refused and close nothing.
TEST_F(DemoChangeEffectsTest, PhotocopyRequestsAreSuppliedOrShippedOnce) {
    struct Case {
        const char* sub;
        const char* patron;
        long count;
        bool done;
        const char* stored;  // status, closed and amount of request 5001 afterwards
    };
    const Case cases[] = {
        {"SUPPLY", "P0004", 1, false, "N 0 0"}, {"PUT", "P0001", 0, false, "N 0 0"},
        {"PUT", "P0001", 1, true, "D 1 300"},   {"SUPPLY", "P0001", 1, false, "D 1 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + c.patron + " " + std::to_string(c.count));
        std::unique_ptr<pelvo::C0484Record> r;
        const long status = Ask<pelvo::C0484Record>(c.sub, [&](auto& q) {
            q.patronId = c.patron, q.charge = vorla::Money::FromHundredths(300), q.requestCount = c.count;
            q.requests[0] = {1002, 1};
        }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        EXPECT_EQ(Text("SELECT status || ' ' || closed || ' ' || amount FROM photo_request WHERE number = 5001"),
                  c.stored);
    }
}

// A photocopy request deleted from its page is gone; one closed already is not found and
// stays in the history.
TEST_F(DemoChangeEffectsTest, APhotocopyRequestIsDeletedWhileItIsOpen) {
    const auto remove = [&] {
        std::unique_ptr<pelvo::C0422Record> r;
        return Ask<pelvo::C0422Record>("DELETE", [](auto& q) { q.requestNumber = 1002, q.requestSequence = 1; }, r);
    };
    ASSERT_TRUE(database->Query("UPDATE photo_request SET closed = 1, status = 'D' WHERE number = 5001", {}));
    EXPECT_NE(remove(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM photo_request WHERE number = 5001"), 1);
    ASSERT_TRUE(database->Query("UPDATE photo_request SET closed = 0, status = 'N' WHERE number = 5001", {}));
    EXPECT_EQ(remove(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM photo_request WHERE number = 5001"), 0);
}

// What the demo cannot carry out is refused as not served, naming the request, and changes
// nothing: an item sent to another place after its return or by hand (the demo keeps no
// items in transit), and a return made the interlibrary desk's way.
TEST_F(DemoChangeEffectsTest, WhatTheDemoCannotCarryOutIsRefusedNamingIt) {
    auto loan = database->QueryOne("SELECT l.doc, l.seq, i.barcode FROM loan l JOIN item i ON i.doc = l.doc AND "
                                   "i.seq = l.seq ORDER BY l.id LIMIT 1",
                                   {});
    ASSERT_TRUE(loan);
    const long doc = static_cast<long>((*loan)[0].AsInteger()), seq = static_cast<long>((*loan)[1].AsInteger());
    const std::string barcode = (*loan)[2].AsText();
    const long long loans = Count("SELECT COUNT(*) FROM loan");
    const std::string item = Text("SELECT sublibrary || status FROM item WHERE barcode = '" + barcode + "'");
    struct Case {
        const char* name;
        std::function<long(std::string& text)> ask;  // the status; the reply's text
    };
    const auto transfer = [&](const char* sub) {
        return [&, sub](std::string& text) {
            std::unique_ptr<pelvo::C0449Record> r;
            const long status = Ask<pelvo::C0449Record>(sub, [&](auto& q) {
                q.documentNumber = doc, q.itemSequence = seq, q.targetLibrary = "WEST";
            }, r);
            text = r->header.errorText;
            return status;
        };
    };
    const Case cases[] = {
        {"C0449 TRANS", transfer("TRANS")},
        {"C0449 MANUAL-TR", transfer("MANUAL-TR")},
        {"C0442 RET-NORREL", [&](std::string& text) {
             std::unique_ptr<pelvo::C0442Record> r;
             const long status = Ask<pelvo::C0442Record>("RET-NORREL", [&](auto& q) { q.itemBarcode = barcode; }, r);
             text = r->header.errorText;
             return status;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        EXPECT_EQ(c.ask(text), kStatusNotServed);
        EXPECT_NE(text.find(c.name), std::string::npos) << text;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan"), loans);
    EXPECT_EQ(Text("SELECT sublibrary || status FROM item WHERE barcode = '" + barcode + "'"), item);
}

// A hold changed from the patron's holds: its status and pickup stored with its note; an
// unknown status or pickup refused and nothing changed.
TEST_F(DemoChangeEffectsTest, AHoldIsChangedAsAsked) {
    const long id = static_cast<long>(Count("SELECT id FROM hold WHERE doc = 1006 AND seq = 10"));
    ASSERT_GT(id, 0);
    struct Case {
        const char* status;
        const char* pickup;
        bool done;
        const char* stored;  // status, pickup and note afterwards
    };
    const Case cases[] = {{"W", "west", true, "W WEST Ring first"},
                          {"X", "MAIN", false, "W WEST Ring first"},
                          {"S", "NOWHERE", false, "W WEST Ring first"},
                          {"S", "MAIN", true, "S MAIN Ring first"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.pickup);
        std::unique_ptr<pelvo::C0421Record> read;
        ASSERT_EQ(Ask<pelvo::C0421Record>("GET", [&](auto& q) {
            q.documentNumber = 1006, q.itemSequence = 10, q.requestSequence = id;
        }, read), 0) << read->header.errorText;
        std::unique_ptr<pelvo::C0421Record> r;
        const long status = Ask<pelvo::C0421Record>("REPLACE", [&](auto& q) {
            q.documentNumber = 1006, q.itemSequence = 10, q.requestSequence = id;
            q.requestKind = read->requestKind, q.requestDate = read->requestDate;
            q.endRequestDate = read->endRequestDate, q.subLibrary = read->subLibrary;
            q.status = c.status, q.pickupLocation = c.pickup, q.note1 = "Ring first";
        }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        EXPECT_EQ(Text("SELECT h.status || ' ' || h.pickup || ' ' || COALESCE(q.note1, '') FROM hold h LEFT JOIN "
                       "hold_request q ON q.id = h.id WHERE h.id = " + std::to_string(id)),
                  c.stored);
    }
}

// Holds deleted in bulk: those of the kind and sub-library asked for go with their
// requests, counted; the others stay.
TEST_F(DemoChangeEffectsTest, HoldsAreDeletedInBulkByKindAndSubLibrary) {
    const long long waiting = Count("SELECT COUNT(*) FROM hold WHERE status = 'W'");
    const long long all = Count("SELECT COUNT(*) FROM hold");
    ASSERT_GT(waiting, 0);
    struct Case {
        const char* subLibrary;
        long long deleted;
    };
    for (const Case& c : {Case{"NOWHERE", 0}, Case{"", waiting}}) {
        SCOPED_TRACE(c.subLibrary);
        std::unique_ptr<pelvo::C0427Record> r;
        ASSERT_EQ(Ask<pelvo::C0427Record>("", [&](auto& q) { q.requestDateKinds = " W", q.subLibrary = c.subLibrary; },
                                          r),
                  0) << r->header.errorText;
        EXPECT_EQ(r->firstCount, c.deleted);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM hold"), all - c.deleted);
        EXPECT_EQ(r->secondCount, all - c.deleted);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM hold WHERE status = 'W'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM hold_request WHERE id NOT IN (SELECT id FROM hold)"), 0);
}

// A patron's interlibrary loan renewed is due on the new date, with the renewal slip the
// desk prints; a renewal without a date, or with one no calendar has, is refused with a
// reason, changes nothing and names no slip.
TEST_F(DemoChangeEffectsTest, AnInterlibraryLoanIsRenewedWithItsSlip) {
    const std::string before = Text("SELECT status || ' ' || due_date FROM ill_request WHERE number = 1102");
    struct Case {
        long newDueDate;
        bool done;
    };
    const Case cases[] = {
        {0, false},
        {20241399, false},  // month 13
        {20240230, false},  // 30 February
        {20230229, false},  // 29 February of a common year
        {20240400, false},  // day 0
        {20240405, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newDueDate);
        std::unique_ptr<pelvo::C0457Record> r;
        const long status = Ask<pelvo::C0457Record>(
            "RENEW", [&](auto& q) { q.requestNumber = 1102, q.newDueDate = c.newDueDate; }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        if (!c.done)
            EXPECT_NE(std::string(r->header.errorText).find_first_not_of(' '), std::string::npos);
        EXPECT_EQ(Text("SELECT status || ' ' || due_date FROM ill_request WHERE number = 1102"),
                  c.done ? std::string("RNA 20240405") : before);
        EXPECT_EQ(r->printout.file.empty(), !c.done) << r->printout.file;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM printout WHERE kind = 'renewal'"), c.done ? 1 : 0);
    }
}

// An item changed for a while at the desk keeps every value it is sent (sub-library,
// status, process status, collection, both locations, depository) in the file a server
// started again reads; a value sent empty leaves the item's; the restore puts every value
// the item had before its first change back.
TEST_F(DemoChangeEffectsTest, AnItemChangeStoresEveryValueSentAndItsRestorePutsThemAllBack) {
    const std::string values =
        "SELECT sublibrary || '|' || status || '|' || process_status || '|' || collection || '|' || location || "
        "'|' || location2 || '|' || depository FROM item WHERE doc = 1003 AND seq = 10";
    ASSERT_TRUE(database->Query("UPDATE item SET collection = 'GEN', location = 'A 12', location2 = 'Stack 1' "
                                "WHERE doc = 1003 AND seq = 10",
                                {}))
        << database->LastError();
    const std::string first = Text(values);
    ASSERT_EQ(first, "MAIN|01||GEN|A 12|Stack 1|");
    // The item as a server started again on the file sees it.
    const auto afresh = [&] {
        DemoDatabase reopened;
        std::string whyNot;
        if (!reopened.Open(DatabasePath(), kPassword, whyNot))
            return "<" + whyNot + ">";
        auto row = reopened.QueryOne(values, {});
        return row ? (*row)[0].AsText() : std::string("<none>");
    };
    struct Case {
        const char* what;
        std::function<void(pelvo::C0424Record&)> fill;
        const char* stored;
    };
    const Case cases[] = {
        {"every value",
         [](pelvo::C0424Record& q) {
             q.subLibrary = "WEST", q.itemStatus = "02", q.processStatus = "BD", q.collection = "REF",
             q.location = "B 7", q.location2 = "Annex", q.depositoryId = "DEP1";
         },
         "WEST|02|BD|REF|B 7|Annex|DEP1"},
        {"the second location alone, the others sent empty",
         [](pelvo::C0424Record& q) { q.location2 = "Annex 2"; }, "WEST|02|BD|REF|B 7|Annex 2|DEP1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<pelvo::C0424Record> r;
        const long status = Ask<pelvo::C0424Record>(
            "PUT",
            [&](auto& q) {
                q.documentNumber = 1003, q.itemSequence = 10, q.permanent = "N";
                c.fill(q);
            },
            r);
        ASSERT_EQ(status, 0) << r->header.errorText;
        EXPECT_EQ(afresh(), c.stored);
    }
    // The check lists each new value it is sent.
    std::unique_ptr<pelvo::C0424Record> check;
    ASSERT_EQ(Ask<pelvo::C0424Record>("CHECK", cases[0].fill, check), 0) << check->header.errorText;
    for (const char* line : {"Collection", "REF", "Second location", "Annex", "Depository", "DEP1"})
        EXPECT_NE(check->lines.find(line), std::string::npos) << line << " in " << check->lines;
    std::unique_ptr<pelvo::C0447Record> restored;
    ASSERT_EQ(Ask<pelvo::C0447Record>(
                  "RESTORE", [](auto& q) { q.documentNumber = 1003, q.itemSequence = 10, q.checkRequest = "Y"; },
                  restored),
              0)
        << restored->header.errorText;
    EXPECT_EQ(afresh(), first);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM item_change"), 0);
}

// An item changed at the desk is changed on its item form too, which the cataloguing and
// acquisitions clients read: each value the change sets (one sent empty leaves the form's as
// it is), kept in the database; its restore brings the form back. The form's own fields stay
// as they were, and an item the forms do not keep gets no form.
TEST_F(DemoChangeEffectsTest, AnItemChangedAtTheDeskIsChangedOnItsItemFormToo) {
    auto& form = requests::C0138Request::Instance();
    ASSERT_EQ(form.Get(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    form.GetRecord().description = "Signed by the author";
    form.GetRecord().opacNote = "Ask at the desk";
    ASSERT_EQ(form.Replace(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    const auto trimmed = [](std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    };
    // The form's place of the item, and its own fields.
    const auto shown = [&](long doc, long seq, std::string& own) -> std::string {
        std::unique_ptr<requests::C0138Record> r;
        if (Ask<requests::C0138Record>(
                "GET", [&](auto& q) { q.documentNumber = doc, q.itemSequence = seq; }, r) != 0)
            return "<" + trimmed(r->header.errorText) + ">";
        own = trimmed(r->description) + "|" + trimmed(r->opacNote) + "|" + trimmed(r->barcode);
        return trimmed(r->subLibrary) + "|" + trimmed(r->itemStatus) + "|" + trimmed(r->processStatus) + "|" +
               trimmed(r->collection) + "|" + trimmed(r->location) + "|" + trimmed(r->secondLocation) + "|" +
               trimmed(r->depository);
    };
    struct Case {
        const char* what;
        long doc, seq;
        bool form;  // the forms keep the item
        std::string before, own;
    };
    Case cases[] = {
        {"a form stored with fields of its own", 1001, 10, true, {}, {}},
        {"a form never stored", 1003, 10, true, {}, {}},
        {"an item the forms do not keep", 1, 1, false, {}, {}},
    };
    const auto formRows = [&](const Case& c) {
        return Count("SELECT COUNT(*) FROM item_form WHERE doc = " + std::to_string(c.doc) +
                     " AND seq = " + std::to_string(c.seq));
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(formRows(c), c.form ? 1 : 0);
        if (c.form)
            c.before = shown(c.doc, c.seq, c.own);
        for (const auto& fill : std::vector<std::function<void(pelvo::C0424Record&)>>{
                 [](pelvo::C0424Record& q) {
                     q.subLibrary = "WEST", q.itemStatus = "02", q.processStatus = "BD", q.collection = "REF",
                     q.location = "B 7", q.location2 = "Annex", q.depositoryId = "DEP1";
                 },
                 [](pelvo::C0424Record& q) { q.location2 = "Annex 2"; }}) {
            std::unique_ptr<pelvo::C0424Record> r;
            ASSERT_EQ(Ask<pelvo::C0424Record>(
                          "PUT",
                          [&](auto& q) {
                              q.documentNumber = c.doc, q.itemSequence = c.seq, q.permanent = "N";
                              fill(q);
                          },
                          r),
                      0)
                << r->header.errorText;
        }
    }
    EXPECT_EQ(cases[0].own, "Signed by the author|Ask at the desk|B1001");
    // Read by a server started again on the file.
    StartServer();
    const std::string changed = "WEST|02|BD|REF|B 7|Annex 2|DEP1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            Text("SELECT sublibrary || '|' || status || '|' || process_status || '|' || collection || '|' || "
                 "location || '|' || location2 || '|' || depository FROM item WHERE doc = " +
                 std::to_string(c.doc) + " AND seq = " + std::to_string(c.seq)),
            changed);
        EXPECT_EQ(formRows(c), c.form ? 1 : 0);
        if (!c.form)
            continue;
        std::string own;
        EXPECT_EQ(shown(c.doc, c.seq, own), changed);
        EXPECT_EQ(own, c.own);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<pelvo::C0447Record> restored;
        ASSERT_EQ(
            Ask<pelvo::C0447Record>(
                "RESTORE",
                [&](auto& q) { q.documentNumber = c.doc, q.itemSequence = c.seq, q.checkRequest = "Y"; },
                restored),
            0)
            << restored->header.errorText;
        EXPECT_EQ(formRows(c), c.form ? 1 : 0);
        if (!c.form)
            continue;
        std::string own;
        EXPECT_EQ(shown(c.doc, c.seq, own), c.before);
        EXPECT_EQ(own, c.own);
    }
}

// An item its form stores is at the desk where the form places it: its sub-library, status,
// process status, collection, call numbers and depository; the desk's own loss and claim
// flags stay. A desk item whose form was never stored (as in a database of an earlier
// server, changed at the desk) shows the desk's place on its form, and keeps it when the
// form is stored.
TEST_F(DemoChangeEffectsTest, AnItemItsFormStoresIsAtTheDeskWhereTheFormPlacesIt) {
    struct Case {
        long doc;
        const char* flags;  // lost|claimed, as the desk has them
    };
    auto& form = requests::C0138Request::Instance();
    for (const Case& c : {Case{1004, "Y|N"}, Case{1008, "N|Y"}}) {
        SCOPED_TRACE(c.doc);
        ASSERT_EQ(form.Get(out, "DEMO", c.doc, 10).status, 0) << out.errorText;
        requests::C0138Record& r = form.GetRecord();
        r.subLibrary = "MAIN", r.itemStatus = "02", r.processStatus = "BD", r.collection = "REF";
        r.location = "C 3", r.secondLocation = "Annex", r.depository = "DEP1";
        ASSERT_EQ(form.Replace(out, "DEMO", c.doc, 10).status, 0) << out.errorText;
        const std::string key = " FROM item WHERE doc = " + std::to_string(c.doc) + " AND seq = 10";
        EXPECT_EQ(
            Text("SELECT sublibrary || '|' || status || '|' || process_status || '|' || collection || '|' || "
                 "location || '|' || location2 || '|' || depository" +
                 key),
            "MAIN|02|BD|REF|C 3|Annex|DEP1");
        EXPECT_EQ(Text("SELECT lost || '|' || claimed" + key), c.flags);
    }
    const std::string place =
        "SELECT sublibrary || '|' || status || '|' || process_status || '|' || collection || "
        "'|' || location || '|' || location2 || '|' || depository FROM item WHERE doc = 1005";
    ASSERT_TRUE(
        database->Query("UPDATE item SET process_status = 'BD', collection = 'GEN', location = 'A 12', "
                        "location2 = 'Stack 1', depository = 'DEP1' WHERE doc = 1005 AND seq = 10",
                        {}))
        << database->LastError();
    ASSERT_EQ(Text("SELECT body FROM item_form WHERE doc = 1005 AND seq = 10"), "");
    ASSERT_EQ(form.Get(out, "DEMO", 1005, 10).status, 0) << out.errorText;
    requests::C0138Record& r = form.GetRecord();
    const auto trimmed = [](std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    };
    EXPECT_EQ(trimmed(r.processStatus) + "|" + trimmed(r.collection) + "|" + trimmed(r.location) + "|" +
                  trimmed(r.secondLocation) + "|" + trimmed(r.depository),
              "BD|GEN|A 12|Stack 1|DEP1");
    r.description = "Worn cover";
    ASSERT_EQ(form.Replace(out, "DEMO", 1005, 10).status, 0) << out.errorText;
    EXPECT_EQ(Text(place), "WEST|01|BD|GEN|A 12|Stack 1|DEP1");
}

// A process status set at the desk (C0902 CHANGE) is on the item's stored form too, so the
// form's next store leaves it at the desk.
TEST_F(DemoChangeEffectsTest, AProcessStatusSetAtTheDeskStaysThroughTheItemFormsStore) {
    auto& form = requests::C0138Request::Instance();
    ASSERT_EQ(form.Get(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    form.GetRecord().description = "Signed by the author";
    ASSERT_EQ(form.Replace(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    std::unique_ptr<requests::C0902Record> changed;
    ASSERT_EQ(Ask<requests::C0902Record>(
                  "CHANGE",
                  [](auto& q) {
                      q.documentNumber = 1001, q.itemCount = 1, q.itemSequences[0] = 10;
                      q.change.processStatus = "RB";
                  },
                  changed),
              0)
        << changed->header.errorText;
    ASSERT_EQ(Text("SELECT process_status FROM item WHERE doc = 1001 AND seq = 10"), "RB");
    ASSERT_EQ(form.Get(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    std::string shown = form.GetRecord().processStatus;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    EXPECT_EQ(shown, "RB");
    form.GetRecord().description = "Signed, worn cover";
    ASSERT_EQ(form.Replace(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    EXPECT_EQ(Text("SELECT process_status FROM item WHERE doc = 1001 AND seq = 10"), "RB");
}

// A process status change at the desk of several items is done for all of them or none: one
// listing a known item, then one the document does not have, is refused and leaves the known
// item's process status as it was, at the desk and on its form.
TEST_F(DemoChangeEffectsTest, AProcessStatusChangeWithAnUnknownItemChangesNoItem) {
    auto& form = requests::C0138Request::Instance();
    ASSERT_EQ(form.Get(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    form.GetRecord().description = "Signed by the author";
    ASSERT_EQ(form.Replace(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    const auto trimmed = [](std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    };
    const std::string desk = "SELECT process_status FROM item WHERE doc = 1001 AND seq = 10";
    const std::string before = Text(desk);
    ASSERT_EQ(form.Get(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    const std::string onForm = trimmed(form.GetRecord().processStatus);
    ASSERT_EQ(Count("SELECT COUNT(*) FROM item WHERE doc = 1001 AND seq = 990"), 0);
    std::unique_ptr<requests::C0902Record> changed;
    EXPECT_NE(Ask<requests::C0902Record>(
                  "CHANGE",
                  [](auto& q) {
                      q.documentNumber = 1001, q.itemCount = 2;
                      q.itemSequences[0] = 10, q.itemSequences[1] = 990;
                      q.change.processStatus = "RB";
                  },
                  changed),
              0);
    EXPECT_NE(changed->header.errorText.find("1001/990"), std::string::npos) << changed->header.errorText;
    EXPECT_EQ(Text(desk), before);
    ASSERT_EQ(form.Get(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    EXPECT_EQ(trimmed(form.GetRecord().processStatus), onForm);
}

// An item form whose stored record is damaged (its body cut short) is refused, naming the
// damage, by every request that reads it, and none writes over it: not the form's own store,
// not the desk's change of the item that follows to the form, not the desk's or the forms'
// change of several items. The desk's item stays as it was too; the items list says so.
TEST_F(DemoChangeEffectsTest, AnItemFormWhoseStoredRecordIsDamagedIsRefusedAndLeftAsItIs) {
    auto& form = requests::C0138Request::Instance();
    ASSERT_EQ(form.Get(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    form.GetRecord().description = "Signed by the author";
    ASSERT_EQ(form.Replace(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    ASSERT_TRUE(database->Query(
        "UPDATE item_form SET body = substr(body, 1, length(body) - 40) WHERE doc = 1001 AND seq = 10", {}))
        << database->LastError();
    const std::string formRow =
        "SELECT barcode || '|' || sublibrary || '|' || status || '|' || body FROM item_form WHERE doc = 1001 AND seq = 10";
    const std::string deskRow =
        "SELECT sublibrary || '|' || status || '|' || process_status || '|' || collection || '|' || location || '|' "
        "|| location2 || '|' || depository FROM item WHERE doc = 1001 AND seq = 10";
    const std::string storedForm = Text(formRow), storedDesk = Text(deskRow);
    const std::string damaged = database->ReplyText("item-form-damaged");
    struct Case {
        const char* what;
        std::function<long(std::string& errorText)> ask;
    };
    // Each request's status, its error text into `text`.
    const auto answered = [](long status, const auto& reply, std::string& text) {
        text = reply->header.errorText;
        return status;
    };
    const Case cases[] = {
        {"the form's read",
         [&](std::string& text) {
             std::unique_ptr<requests::C0138Record> r;
             return answered(Ask<requests::C0138Record>(
                                 "GET", [](auto& q) { q.documentNumber = 1001, q.itemSequence = 10; }, r),
                             r, text);
         }},
        {"the form's store",
         [&](std::string& text) {
             std::unique_ptr<requests::C0138Record> r;
             return answered(Ask<requests::C0138Record>("REPLACE",
                                                        [](auto& q) {
                                                            q.documentNumber = 1001, q.itemSequence = 10;
                                                            q.barcode = "B1001", q.subLibrary = "MAIN";
                                                            q.itemStatus = "01", q.description = "Stored over";
                                                        },
                                                        r),
                             r, text);
         }},
        {"the desk's change of the item",
         [&](std::string& text) {
             std::unique_ptr<pelvo::C0424Record> r;
             return answered(Ask<pelvo::C0424Record>("PUT",
                                                     [](auto& q) {
                                                         q.documentNumber = 1001, q.itemSequence = 10;
                                                         q.permanent = "Y", q.processStatus = "BD";
                                                         q.collection = "REF";
                                                     },
                                                     r),
                             r, text);
         }},
        {"the desk's process status of several items",
         [&](std::string& text) {
             std::unique_ptr<requests::C0902Record> r;
             return answered(Ask<requests::C0902Record>("CHANGE",
                                                        [](auto& q) {
                                                            q.documentNumber = 1001, q.itemCount = 1;
                                                            q.itemSequences[0] = 10, q.change.processStatus = "RB";
                                                        },
                                                        r),
                             r, text);
         }},
        {"the forms' change of several items",
         [&](std::string& text) {
             std::unique_ptr<requests::C0902Record> r;
             return answered(Ask<requests::C0902Record>("CHANGE",
                                                        [](auto& q) {
                                                            q.header.libraryCode = "DEMOA";
                                                            q.documentNumber = 1001, q.itemCount = 1;
                                                            q.itemSequences[0] = 10, q.change.collection = "REF";
                                                        },
                                                        r),
                             r, text);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        EXPECT_NE(c.ask(text), 0);
        EXPECT_NE(text.find(damaged), std::string::npos) << text;
        EXPECT_EQ(Text(formRow), storedForm);
        EXPECT_EQ(Text(deskRow), storedDesk);
    }
    // The record's items list still lists it, saying it is damaged.
    std::unique_ptr<murek::C0122Record> list;
    ASSERT_EQ(Ask<murek::C0122Record>(
                  "", [](auto& q) { q.documentNumber = 1001, q.firstPosition = 1, q.count = 50; }, list),
              0)
        << list->header.errorText;
    EXPECT_NE(list->page.find(damaged), std::string::npos) << list->page;
    EXPECT_NE(list->page.find("B1001"), std::string::npos) << list->page;
}

// A patron's interlibrary request cancelled at the desk is closed, with the slip the desk
// prints; a request the library does not have, one on loan, or one already closed is
// refused, keeps its status and names no slip.
TEST_F(DemoChangeEffectsTest, AnInterlibraryRequestCancelledAtTheDeskClosesWithItsSlip) {
    struct Case {
        long number;
        bool done;
        const char* statusAfter;  // nullptr: no such request
        long long slips;          // cancellation slips stored so far
    };
    const Case cases[] = {
        {9999, false, nullptr, 0},
        {1102, false, "LON", 0},  // on loan: the item is out with the patron
        {1101, true, "CLS", 1},
        {1101, false, "CLS", 1},  // closed by the case before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::unique_ptr<requests::C0868Record> r;
        const long status = Ask<requests::C0868Record>(
            "CANCELCIR", [&](auto& q) { q.requestNumber = c.number, q.letterCode = "x"; }, r);
        EXPECT_EQ(status == 0, c.done) << r->header.errorText;
        if (!c.done)
            EXPECT_NE(std::string(r->header.errorText).find_first_not_of(' '), std::string::npos);
        EXPECT_EQ(r->printoutFile.empty(), !c.done) << r->printoutFile;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM printout WHERE kind = 'ill-cancel'"), c.slips);
        if (c.statusAfter)
            EXPECT_EQ(Text("SELECT status FROM ill_request WHERE number = " + std::to_string(c.number)),
                      c.statusAfter);
    }
}

}  // namespace
}  // namespace vorla::demo::test
