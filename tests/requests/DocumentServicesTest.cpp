// Document display and auto-input services against the scripted server.
#include "requests/DocumentServices.h"

#include <gtest/gtest.h>

#include "FakeContext.h"

namespace vorla::requests {
namespace {

using test::Answer;
using test::At;
using test::Padded;

// Checks what the C0168, C0141 and C0154 requests send and what they still hold after a success, a
// refusal or a failed transport. The first tests use FakeContext, whose handler must be set before
// Execute and turns the sent image straight into a reply, so a test can also choose the transport
// status. The later ones prepare replies with Reply or Queue and read the sent image back with
// Received. Both groups check images by offset, with the body starting at 2255.
class DocumentServicesTest : public test::ScriptedServerTest {};

TEST_F(DocumentServicesTest, C0168SendsTheEnteredTextCutToItsFieldAndKeepsTheValue) {
    C0168Request request;
    server.handler = Answer<C0168Record>([](C0168Record& r) { r.value = "000123456"; });
    // The text is 84 characters for a field of 80, and the different ending makes any spill into
    // the next field visible.
    const std::string typed = std::string(80, 'a') + "TAIL";
    request.Execute(out, "LIB01", typed);

    const std::string& sent = server.calls.at(0).image;
    // The length is the 2255 bytes before the body plus the 80 and 30 characters checked below.
    ASSERT_EQ(sent.size(), 2365u);
    EXPECT_EQ(At(sent, 0, 25), Padded("C0168", 20) + "LIB01");  // empty sub-function
    EXPECT_EQ(At(sent, 2255, 80), std::string(80, 'a'));
    EXPECT_EQ(At(sent, 2335, 30), std::string(30, ' '));
    EXPECT_EQ(server.calls.at(0).cacheFlag, 0);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.Value(), "000123456");
}

TEST_F(DocumentServicesTest, C0168ValueIsEmptyAfterAFailureOrAnEmptyAnswer) {
    struct Case {
        const char* name;
        int transport;  // 1: a reply came
        long status;
        const char* value;
        int wantStatus;
    } cases[] = {
        {"server refuses", 1, 14, "IGNORED", 14},
        {"no value", 1, 0, "", 0},
        {"transport fails", -5, 0, "", -5},
    };
    C0168Request request;
    for (const auto& c : cases) {
        // A value from an earlier call must not survive this one.
        server.handler = Answer<C0168Record>([](C0168Record& r) { r.value = "EARLIER"; });
        request.Execute(out, "LIB01", "x");
        // Without a value from the first call, the check for an empty one at the end of the loop
        // would prove nothing.
        ASSERT_EQ(request.Value(), "EARLIER");

        // Written out because Answer ignores the status parameter and so can only produce a reply
        // that came. The captured c stays valid, as the handler is called within this pass of the
        // loop and replaced in the next.
        server.handler = [&](const std::string& req, int& status) {
            C0168Record r;
            r.SetImage(req);
            r.Unpack();
            r.header.returnStatus = c.status;
            r.value = c.value;
            r.Pack();
            // With -5 FakeContext drops the image returned here and leaves the request image in
            // place, so the caller sees only the failure.
            status = c.transport;
            return r.Image();
        };
        request.Execute(out, "LIB01", "scanned");
        EXPECT_EQ(out.status, c.wantStatus) << c.name;
        EXPECT_EQ(request.Value(), "") << c.name;
    }
}

TEST_F(DocumentServicesTest, C0168ExtraTextDoesNotReachTheCaller) {
    C0168Request request;
    server.handler = Answer<C0168Record>([](C0168Record& r) {
        r.header.extraText = "note";
        r.value = "V";
    });
    request.Execute(out, "LIB01", "x");
    // The reply's header text stays out of the result, while the value of the same reply is still
    // delivered.
    EXPECT_EQ(out.extraText, "");
    EXPECT_EQ(request.Value(), "V");
}

}  // namespace
}  // namespace vorla::requests

// Through the real router, against the stand-in server.
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::Entries;

class DocumentServicesServerTest : public vorla::test::StandInServiceFixture {};

// Both offsets are computed from the record layout at compile time, so the checks follow the
// layout if a field before them changes.
constexpr int kC0154Count = C0154Record::Place(&C0154Record::documentCount).offset;
constexpr int kC0154First = C0154Record::Place(&C0154Record::firstPosition).offset;

TEST_F(DocumentServicesServerTest, C0168GoesThroughTheRouter) {
    Reply<C0168Record>("", [](C0168Record& r) { r.value = "0001234"; });
    C0168Request request;
    request.Execute(out, "LIB01", "scanned text");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.Value(), "0001234");
    const std::string sent = Received();
    ASSERT_EQ(sent.size(), 2365u);
    EXPECT_EQ(vorla::test::At(sent, 2255, 12), "scanned text");
}

TEST_F(DocumentServicesServerTest, C0141KeepsTheLinesOfTheLastSuccess) {
    // The two queued replies answer the two Execute calls in order, first a success with three
    // lines, then a refusal with status 14.
    Queue<C0141Record>("", [](C0141Record& r) {
        r.lineCount = 3;
        r.lines = Entries({"Title  Author", "Moby Dick  Melville", "Emma  Austen"});
    });
    Queue<C0141Record>("", [](C0141Record& r) {
        r.header.returnStatus = 14;
        r.lineCount = 1;
        r.lines = Entries({"other"});
    });
    C0141Request request;
    request.Execute(out, "LIB01", 4711, "tab33");
    EXPECT_EQ(out.status, 0);
    const std::string sent = Received();
    // The display format travels in the sub-function field, in the letter case the caller gave.
    EXPECT_EQ(vorla::test::At(sent, 10, 10), Padded("tab33", 10));
    EXPECT_EQ(vorla::test::At(sent, 2255, 9), "000004711");
    ASSERT_EQ(request.LineCount(), 3);
    EXPECT_EQ(request.Lines().All()[2], "Emma  Austen");

    request.Execute(out, "LIB01", 4712, "001");
    EXPECT_EQ(out.status, 14);
    // The refused reply announces one line, but the earlier three stay. This differs from C0168,
    // whose value is emptied by a failure.
    EXPECT_EQ(request.LineCount(), 3);
}

TEST(DocumentDisplayFormatTest, TabularFormatIgnoresCase) {
    EXPECT_TRUE(IsTabularDisplayFormat("tab33"));
    EXPECT_TRUE(IsTabularDisplayFormat("TAB33"));
    EXPECT_FALSE(IsTabularDisplayFormat("001"));
    // One more character is enough to fail, so the whole text must match and not just its
    // beginning.
    EXPECT_FALSE(IsTabularDisplayFormat("tab333"));
}

TEST_F(DocumentServicesServerTest, C0154SendsTheStoredDocumentsAndReportsACutList) {
    std::vector<long> numbers(1500);
    // Each number is its index plus one, so a slot in the sent image shows which entry it holds:
    // slot 999 must read 1000.
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<long>(i + 1);
    C0154Request request;
    // False reports that the list was cut: 1500 numbers are given and the first 1000 are kept.
    EXPECT_FALSE(request.SetDocumentList("LIB01", numbers));
    EXPECT_EQ(request.Documents().size(), 1000u);

    Reply<C0154Record>("", [](C0154Record& r) {
        r.total = 1000;
        r.count = 0;
        r.thirdNumber = 77;
        r.page = Entries({"Number   Title"});
    });
    request.FetchPage(out, 0, 0);
    ASSERT_EQ(out.status, 0);
    const std::string sent = Received();
    ASSERT_EQ(sent.size(), 88283u);
    EXPECT_EQ(vorla::test::At(sent, 2255, 9), "000000001");
    EXPECT_EQ(vorla::test::At(sent, 2255 + 999 * 9, 9), "000001000");
    // The image has room for 4000 numbers of nine digits. The 3000 slots after the stored ones
    // must be zeros.
    EXPECT_EQ(vorla::test::At(sent, 2255 + 1000 * 9, 3000 * 9), std::string(3000 * 9, '0'));
    EXPECT_EQ(vorla::test::At(sent, kC0154Count, 6), "001000");
    EXPECT_EQ(vorla::test::At(sent, kC0154First, 10), "0000000000");  // first position 0, count 0
    EXPECT_EQ(request.Total(), 1000);
    EXPECT_EQ(request.PageHeader(), "Number   Title");
    // The page carries only its heading, and the heading does not count as an item.
    EXPECT_EQ(request.ItemCount(), 0);
    EXPECT_EQ(request.ThirdNumber(), 77);

    // A list that fits returns true and replaces the previous one completely.
    EXPECT_TRUE(request.SetDocumentList("LIB01", {5, 6}));
    EXPECT_EQ(request.Documents(), (std::vector<long>{5, 6}));
}

TEST_F(DocumentServicesServerTest, C0154PagesDeliverOnZeroNinetyOneAndNinetyTwo) {
    C0154Request request;
    ASSERT_TRUE(request.SetDocumentList("LIB01", {101, 102, 103}));
    struct Case {
        int status;
        // A status of 91 or 92 still delivers the page as 0 does, while 14 leaves no items
        // although its reply carries the same two.
        int items;
    } cases[] = {{0, 2}, {91, 2}, {92, 2}, {14, 0}};
    for (const auto& c : cases) {
        Reply<C0154Record>("", [&](C0154Record& r) {
            r.header.returnStatus = c.status;
            r.total = 3;
            r.count = 2;
            r.page = Entries({"Heading", "000000102 Second", "000000103 Third"});
        });
        request.FetchPage(out, 2, 2);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(request.ItemCount(), c.items) << c.status;
        // Status 14 leaves no first item to index.
        if (c.items) {
            EXPECT_EQ(request.Items()[0].substr(0, 9), "000000102");
        }
        // Six digits of first position and four of count, so 2 and 2 read "000002" and "0002".
        // They are sent alike whatever status comes back.
        EXPECT_EQ(vorla::test::At(ReceivedLast(), kC0154First, 10), "0000020002");
    }
}

}  // namespace
}  // namespace vorla::requests
