// Order index, log and trigger requests through the real router: deleting
// one order with its confirmation, deleting index lines in portions, the
// index's result set, tree texts, the action log's two query sets and one
// log entry.
#include <gtest/gtest.h>

#include "murek/requests/OrderIndexLogRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class OrderIndexLogRequestsTest : public test::StandInServiceFixture {};

PrintoutParams Deletion() {
    PrintoutParams params;
    params.number = 8;
    params.deviceNames[0] = "DELETIONS";
    return params;
}

// A whole key has exactly 15 digits. The tests shorten or lengthen it to see how each request
// treats an incomplete one.
const std::string kKey = "202612180000042";

TEST_F(OrderIndexLogRequestsTest, DeletingAnOrderAsksThenConfirms) {
    auto& request = C0516Request::Instance();
    // The first reply is the server's question: the order has invoices. Only an upper-case "Y"
    // raises a flag here, while C0510 accepts either case for its existence flag.
    Queue<C0516Record>("SINGLE", [](C0516Record& r) {
        r.hasInvoices = "Y";
        r.hasItems = "y";  // not "Y": no flag
        r.hasClaims = "N";
    });
    Queue<C0516Record>("SINGLE", [](C0516Record& r) { r.printoutFile = "deleted.prn"; });
    request.Single(out, "LIB01", 42, 1, Deletion());
    ASSERT_EQ(out.status, 0);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 8588u);
    EXPECT_EQ(At(sent, 2255, 11), "08DELETIONS");
    // "N" says that the deletion is not confirmed yet; 42 in nine digits and 1 in five follow.
    EXPECT_EQ(At(sent, 2361, 15), "N00000004200001");
    EXPECT_TRUE(request.HasInvoices());
    EXPECT_FALSE(request.HasItems());
    EXPECT_FALSE(request.HasArrivals());
    // The same call with "Y" in the confirmation field. Its reply carries no flags, so a
    // HasInvoices that stayed true could only come from the first answer.
    request.SingleConfirmed(out, "LIB01", 42, 1, Deletion());
    EXPECT_EQ(At(ReceivedLast(), 2361, 1), "Y");
    EXPECT_FALSE(request.HasInvoices());  // cleared before each "SINGLE"
    EXPECT_EQ(request.GetRecord().printoutFile, "deleted.prn");
}

TEST_F(OrderIndexLogRequestsTest, IndexLinesAreDeletedInPortionsOfTwenty) {
    auto& index = C0517Request::Instance();
    index.SetInput("LIB01", 20260101, 20261231, "GROUP", "VEND", "M", "BK");
    // The two replies name different result sets, to show that the text kept is the one from the
    // latest reply and not from the first.
    Queue<C0517Record>("", [](C0517Record& r) {
        r.setText = "SET-A";
        r.total = 45;
        r.count = 0;
        r.page = Entries({"HEAD"});
    });
    Queue<C0517Record>("", [](C0517Record& r) {
        r.setText = "SET-B";
        r.total = 45;
        r.count = 1;
        r.page = Entries({"HEAD", "line"});
    });
    index.FetchPage(out, 0, 0);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 52426u);
    // Two dates of eight digits, the group in 10, the vendor in 20, then "M" and "BK": 49
    // characters, so the set text starts at 2304.
    EXPECT_EQ(At(sent, 2255, 49), "2026010120261231" + Padded("GROUP", 10) + Padded("VEND", 20) + "MBK");
    // No result set exists before the first page, so its 100 characters are blank; the second page
    // sends back the SET-A it was given.
    EXPECT_EQ(At(sent, 2304, 100), std::string(100, ' '));
    index.FetchPage(out, 1, 1);
    EXPECT_EQ(At(ReceivedLast(), 2304, 5), "SET-A");
    EXPECT_EQ(index.ResultSetText(), "SET-B");

    auto& deletion = C0516Request::Instance();
    // The server reports as many deletions as positions it was sent, so the sum of 45 below shows
    // that no portion was lost or sent twice.
    Answer<C0516Record>("SELECTED", [](const C0516Record& asked, C0516Record& reply) {
        reply.deletedCount = asked.positionCount;
    });
    std::vector<long> selected;
    for (long i = 1; i <= 45; ++i) selected.push_back(i);
    long deleted = 0;
    // Starts at 0, 20 and 40, giving portions of 20, 20 and 5. Without std::min the last portion
    // would run past the end of the vector.
    for (std::size_t from = 0; from < selected.size(); from += 20) {
        const std::vector<long> portion(selected.begin() + static_cast<std::ptrdiff_t>(from),
                                        selected.begin() + static_cast<std::ptrdiff_t>(std::min(from + 20, selected.size())));
        deletion.Selected(out, "LIB01", index.ResultSetText(), portion, Deletion());
        ASSERT_EQ(out.status, 0);
        deleted += deletion.DeletedCount();
    }
    EXPECT_EQ(deleted, 45);
    const auto portions = SentOf<C0516Record>("C0516", "SELECTED");
    ASSERT_EQ(portions.size(), 3u);
    EXPECT_EQ(portions[0]->positionCount, 20);
    EXPECT_EQ(portions[1]->positions[0], 21);
    EXPECT_EQ(portions[2]->positionCount, 5);
    EXPECT_EQ(portions[2]->positions[4], 45);
    // The second portion had 26 in this place. A zero here proves that the shorter last portion
    // does not carry positions left over from the one before.
    EXPECT_EQ(portions[2]->positions[5], 0);
    EXPECT_EQ(portions[2]->setText, "SET-B");
    EXPECT_EQ(portions[2]->confirmed, "N");

    // 1001 positions are more than the request takes, and the whole call is refused instead of
    // deleting only some of them.
    deletion.Selected(out, "LIB01", "SET-B", std::vector<long>(1001, 1), Deletion());
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    deletion.All(out, "LIB01", "SET-B", Deletion());
    // Deleting the whole set names no single order or position, so the digits after the
    // confirmation flag must be zeros again, with nothing left from the portions.
    EXPECT_EQ(At(ReceivedLast(), 2362, 26), std::string(26, '0'));
}

TEST_F(OrderIndexLogRequestsTest, TreeTextsForAnOrderARecordOrAnInvoice) {
    auto& request = C0520Request::Instance();
    // A position below zero selects the mode ORDER-DOC and travels as 00000, since the field has
    // no place for a sign. Position 0 sends the same digits, so only the mode tells the two apart.
    request.Order(out, "LIB01", 42, -1);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("ORDER-DOC", 10));
    EXPECT_EQ(At(ReceivedLast(), 2255, 14), "00000004200000");
    request.Order(out, "LIB01", 42, 0);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("ORDER", 10));
    Queue<C0520Record>("INVOICE", [](C0520Record& r) {
        r.invoiceTexts[1] = "(3 lines)";
        r.orderTexts[8] = "unused here";
    });
    request.Invoice(out, "LIB01", "VEND", "INV-1");
    const std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2954u);
    EXPECT_EQ(At(sent, 2269, 35), Padded("VEND", 20) + Padded("INV-1", 15));
    EXPECT_EQ(request.GetRecord().invoiceTexts[1], "(3 lines)");
    // Reads the same text from the raw image, which fixes the offset of the second invoice text as
    // well as its decoded value.
    EXPECT_EQ(request.GetRecord().Image().substr(2804, 9), "(3 lines)");
    request.Invoice(out, "LIB01", "VEND", std::string(16, 'I'));
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

TEST_F(OrderIndexLogRequestsTest, TheLogsTwoQueriesNeverMix) {
    auto& request = C0525Request::Instance();
    // The list does not refuse a missing or short key: it sends fifteen zeros in its place, and
    // only a whole key travels as given.
    struct Case {
        const char* name;
        std::string key;
        const char* wire;
    } cases[] = {{"empty key", "", "000000000000000"},
                 {"14 characters", "20261218000004", "000000000000000"},
                 {"whole key", kKey, "202612180000042"}};
    for (const Case& c : cases) {
        request.SetInput("LIB01", 42, 1, 0, c.key, "O", "ALL");
        request.FetchPage(out, 0, 0);
        ASSERT_EQ(out.status, 0) << c.name;
        EXPECT_EQ(At(ReceivedLast(), 2273, 15), c.wire) << c.name;
    }
    const std::string order = ReceivedLast();
    ASSERT_EQ(order.size(), 52460u);
    // "O", then 42 in nine digits, 1 in five and 0 in three: 18 characters, with the key following
    // at 2273.
    EXPECT_EQ(At(order, 2255, 18), "O00000004200001000");
    EXPECT_EQ(At(order, 2338, 3), "ALL");

    // The invoice query after the order's: the order's key and numbers are gone.
    request.SetInvoiceInput("LIB01", "VEND", "INV-1", "", "I", "");
    request.FetchPage(out, 0, 0);
    const std::string invoice = ReceivedLast();
    EXPECT_EQ(At(invoice, 2255, 33), "I" + std::string(17, '0') + "000000000000000");
    // The invoice query has a key field of its own at 2323, after the vendor and the invoice, so
    // the order's key at 2273 and this one must be cleared separately.
    EXPECT_EQ(At(invoice, 2288, 50), Padded("VEND", 20) + Padded("INV-1", 15) + "000000000000000");
    EXPECT_EQ(At(invoice, 2338, 100), std::string(100, ' '));
    // And back: the invoice's vendor does not travel with the order log.
    request.SetInput("LIB01", 42, 1, 3, kKey, "S", "");
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(At(ReceivedLast(), 2288, 35), std::string(35, ' '));
    EXPECT_EQ(At(ReceivedLast(), 2270, 3), "003");
}

TEST_F(OrderIndexLogRequestsTest, OneLogEntryNeedsAWholeKey) {
    auto& request = C0526Request::Instance();
    Answer<C0526Record>("GET", [](const C0526Record&, C0526Record& reply) {
        reply.systemNote = "created by the server";
        reply.userNote = "call the vendor";
        reply.type = "MN";
    });
    // Both notes are output arguments; the old text shows whether Get really overwrites them.
    std::string systemNote = "stale", userNote = "stale";
    request.Get(out, "LIB01", 42, 1, kKey, "O", systemNote, userNote);
    ASSERT_EQ(out.status, 0);
    std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 6348u);
    EXPECT_EQ(At(sent, 2255, 33), "O00000004200001000" + kKey);
    EXPECT_EQ(systemNote, "created by the server");
    EXPECT_EQ(userNote, "call the vendor");

    // The notes come back whatever the status.
    Answer<C0526Record>("GET-INV", [](const C0526Record&, C0526Record& reply) {
        reply.header.returnStatus = 14;
        reply.userNote = "note of a failed reply";
    });
    request.GetInvoice(out, "LIB01", "VEND", "INV-1", kKey, "I", systemNote, userNote);
    EXPECT_EQ(out.status, 14);
    EXPECT_EQ(userNote, "note of a failed reply");
    EXPECT_EQ(At(ReceivedLast(), 2288, 50), Padded("VEND", 20) + Padded("INV-1", 15) + kKey);

    // A new entry has no key when it is sent, so zeros go out after the three-digit 007, and the
    // key the server assigns is read from the record afterwards.
    Answer<C0526Record>("CREATE", [](const C0526Record&, C0526Record& reply) { reply.entryKey = kKey; });
    request.Create(out, "LIB01", 42, 1, 7, 20261218, "MN", "new note", "S");
    sent = ReceivedLast();
    EXPECT_EQ(At(sent, 2270, 18), "007000000000000000");
    EXPECT_EQ(At(sent, 2338, 10), "20261218MN");
    EXPECT_EQ(At(sent, 4348, 8), "new note");
    EXPECT_EQ(request.GetRecord().entryKey, kKey);

    request.Put(out, "LIB01", 42, 1, kKey, "O", "system", "user");
    EXPECT_EQ(At(ReceivedLast(), 2348, 6), "system");
    // Each kind of reset has its own mode for orders and for invoices. The mode field is ten wide,
    // and both names checked here fill it completely.
    request.Reset(out, "LIB01", 42, 1, kKey, "O", C0526Request::kTrigger);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("RESET-TRIG", 10));
    request.ResetInvoice(out, "LIB01", "VEND", "INV-1", kKey, "I", C0526Request::kActionDate);
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("RESETDATEI", 10));
    request.CreateInvoice(out, "LIB01", "VEND", "INV-1", 20261218, "MN", "", "I");
    EXPECT_EQ(At(ReceivedLast(), 2323, 15), "000000000000000");

    const auto before = server.RequestCount();
    // Empty, one digit short and one digit long. Unlike the log list, which sends zeros for such a
    // key, a request for one entry must refuse it, because it has to name exactly that entry.
    for (const std::string& key : {std::string(), std::string("20261218000004"), kKey + "9"}) {
        request.Get(out, "LIB01", 42, 1, key, "O", systemNote, userNote);
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << key;
        // A refused Get also empties the note, so the text of an earlier entry cannot be taken for
        // this one's.
        EXPECT_EQ(systemNote, "") << key;
        request.Put(out, "LIB01", 42, 1, key, "O", "", "");
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << key;
        request.ResetInvoice(out, "LIB01", "VEND", "INV-1", key, "I", C0526Request::kTrigger);
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << key;
    }
    // The kind of reset is checked as well: 3 is refused, even with a whole key, and nothing is
    // sent.
    request.Reset(out, "LIB01", 42, 1, kKey, "O", 3);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), before);
}

// The index of new and cancelled orders and the action log take a page answered 0, 91
// (more follow) or 92 (the last) alike; another status leaves the page empty.
TEST_F(OrderIndexLogRequestsTest, BothListsTakeEveryDeliveredPage) {
    auto& index = C0517Request::Instance();
    auto& log = C0525Request::Instance();
    index.SetInput("LIB01", 0, 0, "", "", "", "");
    log.SetInput("LIB01", 42, 1, 0, "", "O", "");
    const struct {
        int status;
        int lines;
    } cases[] = {{0, 2}, {91, 2}, {92, 2}, {14, 0}};
    for (const auto& c : cases) {
        // One generic lambda fills both record types, since they share these field names. It
        // delivers two lines even with status 14, so an empty list there comes from the status and
        // not from the reply.
        auto fill = [&c](auto& r) {
            r.header.returnStatus = c.status;
            r.total = 7;
            r.count = 2;
            r.page = Entries({"HEAD", "line 1", "line 2"});
        };
        Queue<C0517Record>("", fill);
        Queue<C0525Record>("", fill);
        index.FetchPage(out, 1, 2);
        EXPECT_EQ(out.status, c.status);
        // With status 14 the count must drop to 0, although the case before left two lines in the
        // same shared instance.
        EXPECT_EQ(index.ItemCount(), c.lines) << c.status;
        log.FetchPage(out, 1, 2);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(log.ItemCount(), c.lines) << c.status;
        // After status 14 there is no second line to read, so the contents are checked only for
        // delivered pages.
        if (c.lines > 0) {
            EXPECT_EQ(index.Items().at(1), "line 2") << c.status;
            EXPECT_EQ(log.Total(), 7) << c.status;
        }
    }
}

}  // namespace
}  // namespace vorla::murek
