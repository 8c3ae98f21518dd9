// Index scans, record trees, history and value lists through the real router
// against the stand-in server: what each page sends and what it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/records/requests/IndexScanRequests.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

using test::At;
using test::Entries;

class ScanTreeRequestsTest : public test::StandInServiceFixture {
  protected:
    void TearDown() override {
        ::unsetenv("OffLine");
        StandInServiceFixture::TearDown();
    }
};

TEST_F(ScanTreeRequestsTest, TextPageKeepsLinesKeysAndShape) {
    auto& request = C0208Request::Instance();
    request.SetIncludeAuthority(true);
    Queue<C0208Record>("TEXT", [](C0208Record& r) {
        r.lineCount = 2;
        r.lines = Entries({"000000001 Smith", "000000002 Smyth"});
        r.keyBefore = "";
        r.keyAfter = "KEY-AFTER";
        r.linesBefore = 1;
        r.linesAfter = 15;
        r.scanKind = "A";
        r.base = "LIB10";
    });
    request.Text(out, "LIB01", "AUT", "LIB10", "X", "smith", "FILTER");
    ASSERT_EQ(out.status, 0);
    const auto sent = Sent<C0208Record>();
    EXPECT_EQ(sent->header.subFunction, "TEXT");
    EXPECT_EQ(sent->includeAuthority, "Y");
    EXPECT_EQ(sent->linesBefore, 1);
    EXPECT_EQ(sent->linesAfter, 15);
    EXPECT_EQ(sent->scanText, "smith");
    EXPECT_EQ(sent->scanFilter, "FILTER");
    EXPECT_EQ(sent->scanKind, "X");
    EXPECT_EQ(At(ReceivedLast(), 2276, 36), std::string(30, ' ') + "000000");
    EXPECT_EQ(request.Lines().Texts(), (std::vector<std::string>{"000000001 Smith", "000000002 Smyth"}));
    EXPECT_TRUE(request.MoreAfter());
    EXPECT_EQ(request.KeyAfter(), "KEY-AFTER");
    EXPECT_FALSE(request.MoreBefore());
    EXPECT_EQ(request.Base(), "LIB10");

    // Forward from the kept key, a whole 2000-character key; then backward
    // from a key the caller gives.
    const std::string longKey(2000, 'k');
    Queue<C0208Record>("SEQ", [&](C0208Record& r) {
        r.lineCount = 1;
        r.lines = Entries({"000000003 Snow"});
        r.keyAfter = longKey;
        r.keyBefore = "BEFORE";
        r.base = "LIB10";
    });
    request.Seq(out, "LIB01", "AUT", "", PageDirection::Forward);
    auto seq = Sent<C0208Record>(1);
    EXPECT_EQ(seq->positionKey, "KEY-AFTER");
    EXPECT_EQ(seq->linesBefore, 0);
    EXPECT_EQ(seq->linesAfter, 16);
    EXPECT_EQ(seq->base, "LIB10");
    EXPECT_EQ(seq->scanKind, "");
    EXPECT_EQ(request.KeyAfter(), longKey);
    EXPECT_FALSE(request.MoreBefore());  // a forward page leaves the key before alone
    request.Seq(out, "LIB01", "AUT", "", PageDirection::Forward);
    EXPECT_EQ(Sent<C0208Record>(2)->positionKey, longKey);

    request.Seq(out, "LIB01", "AUT", "GIVEN", PageDirection::Backward);
    seq = Sent<C0208Record>(3);
    EXPECT_EQ(seq->positionKey, "GIVEN");
    EXPECT_EQ(seq->linesBefore, 15);
    EXPECT_EQ(seq->linesAfter, 1);

    // Off line the kept page stays as it was.
    ::setenv("OffLine", "Y", 1);
    request.Seq(out, "LIB01", "AUT", "", PageDirection::Backward);
    EXPECT_EQ(out.status, requests::kStatusOffline);
    EXPECT_EQ(request.KeyAfter(), longKey);
}

TEST_F(ScanTreeRequestsTest, ScanTextIsCutAtAWholeCharacter) {
    const std::string text = std::string(1999, 'a') + "\xE2\x82\xAC";  // the euro sign across the limit
    C0208Request::Instance().Text(out, "LIB01", "AUT", "LIB01", "", text, "");
    EXPECT_EQ(Sent<C0208Record>(0)->scanText, std::string(1999, 'a'));
    C0211Request::Instance().Execute(out, "LIB01", "10010", text);
    EXPECT_EQ(Sent<C0211Record>(1)->text, std::string(1999, 'a'));
    EXPECT_EQ(Sent<C0211Record>(1)->tag, "10010");
}

TEST_F(ScanTreeRequestsTest, HeadingDocumentsAndPositionText) {
    Reply<C0205Record>("", [](C0205Record& r) {
        r.headingTag = "10010";
        r.headingText = "$$aSmith, John";
    });
    auto& heading = C0205Request::Instance();
    heading.Jump(out, "LIB01", 42);
    EXPECT_EQ(Sent<C0205Record>(0)->header.subFunction, "JUMP");
    EXPECT_EQ(heading.HeadingText(), "$$aSmith, John");
    EXPECT_EQ(heading.HeadingTag(), "");  // JUMP keeps the text only
    heading.Execute(out, "LIB01", 42, "LIB10");
    EXPECT_EQ(Sent<C0205Record>(1)->documentBase, "LIB10");
    EXPECT_EQ(heading.HeadingLine(), "10010 $$aSmith, John");

    struct Case {
        const char* name;
        std::vector<long> reply;
        std::vector<long> kept;
    };
    std::vector<long> hundred(100);
    for (int i = 0; i < 100; ++i) hundred[static_cast<std::size_t>(i)] = i + 1;
    const Case cases[] = {
        {"all 100", hundred, hundred},
        {"third is 0", {7, 8, 0, 9}, {7, 8}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        Queue<C0210Record>("", [&](C0210Record& r) {
            r.base = "LIB10";
            for (std::size_t i = 0; i < c.reply.size(); ++i) r.documents[i] = c.reply[i];
        });
        C0210Request::Instance().Execute(out, "LIB01", 42, "LIB01");
        EXPECT_EQ(C0210Request::Instance().Documents(), c.kept) << c.name;
        EXPECT_EQ(C0210Request::Instance().Base(), "LIB10");
    }
}

// A move that answers 20 hands its codes and text to C1504; the lines of a
// later, shorter reply replace the earlier ones.
TEST_F(ScanTreeRequestsTest, MoveThenMessageLinesOfItsCodes) {
    Queue<C1503Record>("", [](C1503Record& r) {
        r.header.returnStatus = 20;
        r.checkCodes =
            "02"
            "0007"
            "0008";
        r.checkText = "context";
    });
    auto& move = C1503Request::Instance();
    move.Execute(out, "LIB01",
                 {.movedKey = "LIB60000000012",
                  .movedKind = "HOL-LIB",
                  .parentKey = "LIB01000000001",
                  .parentKind = "ADM"});
    ASSERT_EQ(out.status, 20);
    const auto sent = Sent<C1503Record>();
    EXPECT_EQ(sent->movedKey, "LIB60000000012");
    EXPECT_EQ(sent->parentKind, "ADM");
    EXPECT_EQ(sent->extraFlag, "");
    EXPECT_EQ(move.CheckCodes().Values(), (std::vector<int>{7, 8}));

    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i) ten.push_back("line " + std::to_string(i));
    Queue<C1504Record>("", [&](C1504Record& r) {
        r.lineCount = 10;
        r.lines = Entries(ten);
    });
    Queue<C1504Record>("", [](C1504Record& r) {
        r.lineCount = 3;
        r.lines = Entries({"a", "b", "c"});
    });
    auto& lines = C1504Request::Instance();
    lines.Execute(out, "LIB01", move.CheckCodes().codes, move.CheckText());
    EXPECT_EQ(At(ReceivedLast(), 2255, 10), "0200070008");
    EXPECT_EQ(At(ReceivedLast(), 2265, 152), std::string(152, '0'));
    EXPECT_EQ(Sent<C1504Record>(1)->contextText, "context");
    EXPECT_EQ(lines.Count(), 10);
    lines.ExecuteList(out, "LIB01", std::vector<int>{}, "");
    EXPECT_EQ(At(ReceivedLast(), 2255, 162), std::string(162, '0'));
    EXPECT_EQ(lines.Lines().Texts(), (std::vector<std::string>{"a", "b", "c"}));

    // Forty codes fill the list; forty-one, or a code of five digits, go nowhere.
    std::vector<int> forty(40, 1234);
    lines.ExecuteList(out, "LIB01", forty, "");
    EXPECT_EQ(
        At(ReceivedLast(), 2255, 162), "40" + [] {
            std::string s;
            for (int i = 0; i < 40; ++i) s += "1234";
            return s;
        }());
    const auto count = server.Requests().size();
    forty.push_back(1);
    lines.ExecuteList(out, "LIB01", forty, "");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    lines.ExecuteList(out, "LIB01", std::vector<int>{12345}, "");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), count);
    EXPECT_EQ(lines.Count(), 0);  // the forty-code reply echoed no lines
}

TEST_F(ScanTreeRequestsTest, TreeEntriesAreTypedAndHeldToTheCount) {
    Reply<C1506Record>("", [](C1506Record& r) {
        r.currentEntry = 2;
        r.entryCount = 2;
        r.entries[0] = {0, "LIB01000000001", "BIB", "The title", "N", 3, "Y"};
        r.entries[1] = {1, "LIB60000000012", "HOL-LIB", "Holdings", "Y", 4, "N"};
        r.entries[2] = {1, "LIB60000000013", "HOL-LIB", "Not counted", "Y", 4, "N"};
    });
    auto& tree = C1506Request::Instance();
    tree.Execute(out, "LIB01", 1);
    ASSERT_EQ(tree.Entries().size(), 2u);
    EXPECT_EQ(tree.Entries()[1].linkKind, "HOL-LIB");
    EXPECT_EQ(tree.Entries()[1].number, 4);
    EXPECT_EQ(tree.CurrentEntry(), 2);
    EXPECT_FALSE(tree.EntriesCut());
}

TEST_F(ScanTreeRequestsTest, HistoryPagesKeepLinesAndTheMoreFlag) {
    Queue<C0227Record>("", [](C0227Record& r) {
        r.moreFlag = "Y";
        r.lineCount = 2;
        r.lines = Entries({"heading", "20260101 created"});
    });
    Queue<C0227Record>("", [](C0227Record& r) {
        r.moreFlag = "N";
        r.lineCount = 1;
        r.lines = Entries({"20260102 changed"});
    });
    auto& history = C0227Request::Instance();
    history.Execute(out, "LIB01", 9, "DATE-TIME", 0);
    EXPECT_TRUE(history.More());
    EXPECT_EQ(history.Lines().Size(), 2u);
    EXPECT_EQ(At(ReceivedLast(), 2284, 4), "0000");
    history.Execute(out, "LIB01", 9, "DATE-TIME", 12);
    EXPECT_EQ(At(ReceivedLast(), 2284, 4), "0012");
    EXPECT_FALSE(history.More());
    EXPECT_EQ(history.Lines().Texts(), std::vector<std::string>{"20260102 changed"});

    const auto count = server.Requests().size();
    history.Execute(out, "LIB01", 9, "DATE-TIME", 12345);  // a page key past its four digits
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), count);
}

TEST_F(ScanTreeRequestsTest, ValueListPagesBothWaysFromItsKeptKeys) {
    auto& values = C0228Request::Instance();
    values.Reset();
    Queue<C0228Record>("GET", [](C0228Record& r) {
        r.firstPageKey = 1;
        r.lastPageKey = 16;
        r.moreAfter = "Y";
        r.moreBefore = "N";
        r.lineCount = 1;
        r.lines = Entries({"A  first"});
    });
    values.Get(out, "LIB01", "VALUE", "ITEM-STATUS", "A", PageDirection::Forward);
    std::string image = ReceivedLast();
    EXPECT_EQ(At(image, 4365, 10), "00000000NN");
    EXPECT_EQ(Sent<C0228Record>(0)->header.subFunction, "GET");
    EXPECT_EQ(values.FirstPageKey(), 1);
    EXPECT_EQ(values.LastPageKey(), 16);
    EXPECT_TRUE(values.MoreAfter());
    EXPECT_EQ(values.StartText(), "A");
    EXPECT_EQ(values.Library(), "LIB01");

    Queue<C0228Record>("GET", [](C0228Record& r) {
        r.firstPageKey = 17;
        r.lastPageKey = 32;
        r.moreAfter = "N";
        r.moreBefore = "Y";
    });
    values.Get(out, "LIB01", "DESCR", "ITEM-STATUS", "A", PageDirection::Forward);
    EXPECT_EQ(At(ReceivedLast(), 4365, 10), "00010016YN");
    EXPECT_EQ(Sent<C0228Record>(1)->displayMode, "DESCR");

    Status("C0228", "GET-B", 30, "no page");
    values.SetFirstPageKey(17);
    values.Get(out, "LIB01", "VALUE", "ITEM-STATUS", "B", PageDirection::Backward);
    EXPECT_EQ(Sent<C0228Record>(2)->header.subFunction, "GET-B");
    EXPECT_EQ(At(ReceivedLast(), 4365, 10), "00170032NY");
    EXPECT_EQ(out.status, 30);
    EXPECT_EQ(values.StartText(), "A");  // kept from the last success
    EXPECT_EQ(values.LastDirection(), PageDirection::Backward);
}

}  // namespace
}  // namespace vorla::catalog
