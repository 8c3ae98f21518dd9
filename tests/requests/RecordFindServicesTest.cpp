// Record find, cross-library find, item location list and fast cataloguing
// through the real router, against the stand-in server.
#include "requests/RecordFindServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;

// Runs the find and cataloguing requests against prepared replies and checks both directions: the
// bytes that reached the server and the values the request object offers afterwards. A test fills
// a record as the reply, executes the request into the shared result out, then cuts the received
// text at fixed offsets, where 2255 is the first byte after the common header. The query builder
// is tested without a server. Request objects are reused within a test, so later calls also meet
// what earlier ones left.
class RecordFindServicesTest : public vorla::test::StandInServiceFixture {};

// Terms with an empty value are dropped and the rest joined with #. BAR, SICI, ADM and BIB carry
// the bare value, the other keys here put it in parentheses. Cross-library find needs a filled
// BAR, SICI or ADM term and a chosen library other than LIB01; BIB does not qualify.
TEST(FindQueryTest, TermsAndRouting) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> terms;
        const char* chosen;
        const char* query;
        bool crossLibrary;
    } cases[] = {
        {{{"BAR", "123"}}, "LIB02", "BAR=123", true},
        {{{"BAR", "123"}}, "LIB01", "BAR=123", false},  // the form's own library
        {{{"TI", "moby dick"}}, "LIB02", "TI=(moby dick)", false},
        {{{"SICI", "0028"}, {"TI", ""}, {"AU", "Melville"}}, "LIB02", "SICI=0028#AU=(Melville)", true},
        {{{"ADM", "000000042"}}, "LIB03", "ADM=000000042", true},
        {{{"BIB", "000000042"}}, "LIB03", "BIB=000000042", false},
        {{}, "LIB02", "", false},
        // Key-like texts inside another term, or a key without a value, decide nothing.
        {{{"TI", "notes BAR=1"}}, "LIB02", "TI=(notes BAR=1)", false},
        {{{"WRD", "SICI=x ADM=y"}, {"BAR", ""}}, "LIB02", "WRD=(SICI=x ADM=y)", false},
        {{{"XBAR", "7"}}, "LIB02", "XBAR=(7)", false},
    };
    for (const auto& c : cases) {
        const std::string query = BuildFindQuery(c.terms);
        EXPECT_EQ(query, c.query);
        EXPECT_EQ(UsesCrossLibraryFind(c.terms, c.chosen, "LIB01"), c.crossLibrary) << c.query;
    }
}

// The count in a reply is bounded before it serves as a length: 999 yields 100 documents and a set
// cut flag, while exactly 100 is not a cut.
TEST_F(RecordFindServicesTest, C0140KeepsTheDocumentsFoundHeldToItsField) {
    struct Case {
        long count;
        int kept;
        bool cut;
    } cases[] = {{0, 0, false}, {1, 1, false}, {100, 100, false}, {999, 100, true}};
    C0140Request request;
    for (const auto& c : cases) {
        Reply<C0140Record>("", [&](C0140Record& r) {
            r.count = c.count;
            // The slots are filled whatever the count says, so the last document kept tells how
            // many were taken: a count of 100 must end at 1099.
            for (int i = 0; i < C0140Record::kMaxDocuments; ++i)
                r.documentNumbers[static_cast<std::size_t>(i)] = 1000 + i;
        });
        request.Execute(out, "LIB01", "LIB02", "BAR=123");
        ASSERT_EQ(out.status, 0);
        EXPECT_EQ(request.Count(), c.kept) << c.count;
        EXPECT_EQ(request.CountCut(), c.cut) << c.count;
        if (c.kept > 0) {
            EXPECT_EQ(request.Documents().back(), 1000 + c.kept - 1);
        }
    }
    const std::string sent = ReceivedLast();
    EXPECT_EQ(At(sent, 0, 25), Padded("C0140", 20) + "LIB01");
    EXPECT_EQ(At(sent, 2255, 7), "BAR=123");
    EXPECT_EQ(At(sent, 2755, 5), "LIB02");
}

// Two counts are bounded separately, entries per record and item sequences per entry. One entry
// claiming 250 items is held to 100 and sets the cut flag although all 3 entries fit.
TEST_F(RecordFindServicesTest, C0160HoldsEntryAndItemCountsToTheRecord) {
    Reply<C0160Record>("", [](C0160Record& r) {
        r.count = 3;
        r.entries[0] = {11, 21, 2, {}};
        r.entries[0].itemSequences[0] = 1;
        r.entries[0].itemSequences[1] = 2;
        r.entries[1] = {12, 22, 0, {}};
        r.entries[2] = {13, 23, 250, {}};  // more items than the entry holds
        r.entries[2].itemSequences[99] = 100;
    });
    C0160Request request;
    request.Execute(out, "LIB01", "LIB02", "BAR=1");
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(request.Count(), 3);
    EXPECT_EQ(request.Entries()[0].itemSequences, (std::vector<long>{1, 2}));
    EXPECT_EQ(request.Entries()[1].linkedDocument, 22);
    EXPECT_TRUE(request.Entries()[1].itemSequences.empty());
    EXPECT_EQ(request.Entries()[2].itemSequences.size(), 100u);
    EXPECT_EQ(request.Entries()[2].itemSequences.back(), 100);
    EXPECT_TRUE(request.CountCut());

    Reply<C0160Record>("", [](C0160Record& r) { r.count = 500; });
    request.Execute(out, "LIB01", "LIB02", "BAR=1");
    EXPECT_EQ(request.Count(), 100);
    EXPECT_TRUE(request.CountCut());

    // A failed call holds no entries.
    Status("C0160", "", 18);
    // The request still holds 100 entries and a set cut flag from the call before, so zero here
    // means the failure cleared them.
    request.Execute(out, "LIB01", "LIB02", "BAR=1");
    EXPECT_EQ(out.status, 18);
    EXPECT_EQ(request.Count(), 0);
    EXPECT_FALSE(request.CountCut());
}

TEST_F(RecordFindServicesTest, C0142StartsAndContinuesFromTheLastLine) {
    // One line of the list: document in 0 to 8, sequence in 9 to 14, text in 15 to 44, type at 45,
    // location from 46 on. The continuation below cuts by these positions.
    auto line = [](long doc, long seq, const char* type, const char* location) {
        char key[16];
        std::snprintf(key, sizeof key, "%09ld%06ld", doc, seq);
        return std::string(key) + Padded("text", 30) + type + Padded(location, 80);
    };
    Queue<C0142Record>("START", [&](C0142Record& r) {
        r.more = "Y";
        r.entryCount = 3;
        r.entries = Entries({"Location list", line(5, 1, "A", "QA 100"), line(6, 2, "A", "QA 200")});
    });
    Queue<C0142Record>("CONTINUE", [&](C0142Record& r) {
        r.entryCount = 3;
        r.entries = Entries({"Location list", line(6, 2, "A", "QA 200"), line(7, 1, "A", "QA 300")});
    });
    C0142Request request;
    request.Execute(out, "LIB01", "AQA", 0, 0, 'S', "1");
    ASSERT_EQ(out.status, 0);
    std::string sent = Received(0);
    EXPECT_EQ(At(sent, 10, 10), Padded("START", 10));
    EXPECT_EQ(At(sent, 2255, 1), "1");
    EXPECT_EQ(At(sent, 2256, 80), Padded("AQA", 80));
    EXPECT_EQ(At(sent, 2336, 15), std::string(15, '0'));
    EXPECT_TRUE(request.More());

    // The last line gives document number, item sequence, type and text.
    const std::string& last = request.Entries().Line(request.Entries().Lines() - 1);
    const long doc = std::stol(last.substr(0, 9));
    const long seq = std::stol(last.substr(9, 6));
    // Taking 81 characters from 45 joins type and location, A and QA 200, into the same form that
    // AQA had in the first call.
    request.Execute(out, "LIB01", last.substr(45, 81), doc, seq, 'C', "2");
    sent = Received(1);
    EXPECT_EQ(At(sent, 10, 10), Padded("CONTINUE", 10));
    EXPECT_EQ(At(sent, 2255, 1), "2");
    EXPECT_EQ(At(sent, 2256, 7), "AQA 200");
    EXPECT_EQ(At(sent, 2336, 15), "000000006000002");
    EXPECT_FALSE(request.More());
    EXPECT_EQ(request.Entries().Line(1).substr(0, 15), "000000007000001");

    // A letter other than S or C selects no sub-function, and its ten bytes go out blank.
    request.Execute(out, "LIB01", "", 0, 0, 'X', "1");
    EXPECT_EQ(At(ReceivedLast(), 10, 10), std::string(10, ' '));
}

// Write sends the same record that Get filled, so rows the dialog never touched travel back too.
// The service code is set anew for the call, which keeps the reply's C9999 out of it.
TEST_F(RecordFindServicesTest, C0161WriteSendsTheRowsAsGetLeftThemUnderItsOwnCode) {
    Reply<C0161Record>("GET", [](C0161Record& r) {
        r.rowCount = 12;
        for (int i = 0; i < 12; ++i) {
            auto& row = r.rows[static_cast<std::size_t>(i)];
            row.code = "C" + std::to_string(i);
            row.label = "Label " + std::to_string(i + 1);
        }
        r.rows[2].displayLetter = "H";
        r.rows[2].label = "ABC";
        r.rows[11].value = "from the server";
        r.entryCount = 1;
        r.entries = Entries({"kept"});
        r.header.serviceCode = "C9999";  // a reply must not steer the store
    });
    Reply<C0161Record>("WRITE", [](C0161Record& r) {
        r.firstDocument = 1;
        r.secondDocument = 2;
    });
    C0161Request request;
    request.Get(out, "LIB01", "BIB01", "MUREK");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(At(Received(0), 2255, 5), "BIB01");
    EXPECT_EQ(At(Received(0), 2278, 10), Padded("MUREK", 10));
    EXPECT_EQ(request.RowCount(), 12);
    EXPECT_FALSE(request.RowsCut());
    EXPECT_EQ(request.Entries().Lines(), 1u);

    // The dialog shows rows 1 to 10 and writes their values; an "H" row gets its label.
    C0161Record& record = request.GetRecord();
    for (int i = 0; i < 10; ++i) {
        auto& row = record.rows[static_cast<std::size_t>(i)];
        row.value = row.displayLetter == "H" ? row.label : "value " + std::to_string(i + 1);
    }
    request.Write(out, "LIB01", "BIB01");
    ASSERT_EQ(out.status, 0);
    const std::string sent = Received(1);
    EXPECT_EQ(At(sent, 0, 20), Padded("C0161", 10) + Padded("WRITE", 10));
    // The rows start right after the four-digit row count. A row is 140 bytes with its value at
    // 40, so the third row's value lies at 2 * 140 + 40 = 320 and the twelfth row begins at 1540.
    constexpr int kRows = C0161Record::Place(&C0161Record::rowCount).offset + 4;
    EXPECT_EQ(At(sent, kRows + 2 * 140 + 40, 3), "ABC");
    EXPECT_EQ(At(sent, kRows + 0 * 140 + 40, 7), "value 1");
    EXPECT_EQ(At(sent, kRows + 11 * 140, 3), "C11");
    EXPECT_EQ(At(sent, kRows + 11 * 140 + 40, 15), "from the server");
    EXPECT_EQ(request.SecondDocument(), 2);

    Reply<C0161Record>("GET", [](C0161Record& r) { r.rowCount = 75; });
    request.Get(out, "LIB01", "BIB01", "MUREK");
    EXPECT_EQ(request.RowCount(), 50);
    EXPECT_TRUE(request.RowsCut());
}

}  // namespace
}  // namespace vorla::requests
