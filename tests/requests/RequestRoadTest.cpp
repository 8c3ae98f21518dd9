// The shared request road and list pages, against a scripted server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "FakeContext.h"
#include "requests/ServiceRequest.h"

namespace vorla::requests {
namespace {

using test::At;
using test::FakeContext;
using test::ListText;
using test::Padded;

// Sends a small probe record and a list page through the shared request code and checks what
// leaves, what comes back and when the reply is read. Each request passes two lambdas, one that
// fills the body before the call and one that takes the values out of a delivered reply; status
// and texts go to the result in any case. The server's handler receives the sent image and returns
// the reply image, and it can set a transport status instead. List requests add a page with its
// position, total and items, which a failed call must leave empty.
struct ProbeRecord : Record<ProbeRecord> {
    static constexpr std::string_view kServiceCode = "C9001";
    static constexpr int kWireLength = 2255 + 20;
    std::string key;
    long number = 0;
    std::string answer;
    static constexpr auto Fields() {
        return FieldList(Text("key", 8, &ProbeRecord::key), Number("number", 4, &ProbeRecord::number),
                         Text("answer", 8, &ProbeRecord::answer));
    }
};

class ProbeRequest : public ServiceRequest, public Singleton<ProbeRequest> {
  public:
    ProbeRequest() : record(MakeRecord<ProbeRecord>()) {}
    RequestResult& Ask(RequestResult& out, const RequestRoad& road, const std::string& key) {
        // The second lambda runs only for a delivered reply, so without this an answer from an
        // earlier call would survive a failure.
        answer.clear();
        return Run(
            out, *record, road, [&] { record->key = key; }, [&] { answer = record->answer; });
    }
    std::unique_ptr<ProbeRecord> record;
    std::string answer;
};

// A reply made from the request: header status fields and the answer set.
std::string Reply(std::string request, long status, const std::string& answer,
                  const std::string& extra = {}) {
    // Starting from the request image echoes key, number and header back; only the fields set
    // below differ. Pack has to come last, since Image() would otherwise still show the request.
    ProbeRecord r;
    r.SetImage(request);
    r.Unpack();
    r.header.returnStatus = status;
    r.header.errorNumber = status ? 123 : 0;
    r.header.flag = "F";
    r.header.errorText = status ? "went wrong" : "";
    r.header.extraText = extra;
    r.answer = answer;
    r.Pack();
    return r.Image();
}

class RequestRoadTest : public test::ScriptedServerTest {
  protected:
    // GoogleTest builds a new fixture for each test, so neither record nor answer carries over
    // from one test to the next.
    ProbeRequest request;
};

TEST_F(RequestRoadTest, HeaderAndBodyGoOutAtTheirOffsets) {
    server.handler = [](const std::string& req, int&) { return Reply(req, 0, "yes"); };
    request.Ask(out, {.subFunction = "GET", .library = "LIB01"}, "key-1");

    ASSERT_EQ(server.calls.size(), 1u);
    const auto& sent = server.calls[0];
    EXPECT_EQ(sent.library, "LIB01");
    EXPECT_EQ(sent.cacheFlag, 0);
    ASSERT_EQ(sent.image.size(), 2275u);
    EXPECT_EQ(At(sent.image, 0, 10), "C9001     ");
    EXPECT_EQ(At(sent.image, 10, 10), "GET       ");
    EXPECT_EQ(At(sent.image, 20, 5), "LIB01");
    // Ask supplies neither the language nor the two ten-byte texts after it; the shared code adds
    // them to the header.
    EXPECT_EQ(At(sent.image, 25, 3), "ENG");
    EXPECT_EQ(At(sent.image, 28, 10), "CLERK     ");
    EXPECT_EQ(At(sent.image, 38, 10), "SECRET    ");
    EXPECT_EQ(At(sent.image, 48, 6), "000000");
    // Flag, error text and extra text, 1 + 200 + 2000 bytes, go out blank.
    EXPECT_EQ(At(sent.image, 54, 2201), std::string(2201, ' '));
    EXPECT_EQ(At(sent.image, 2255, 8), "key-1   ");
    EXPECT_EQ(At(sent.image, 2263, 4), "0000");

    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.answer, "yes");
    EXPECT_EQ(out.flag, "F");
    EXPECT_TRUE(out.extraText.empty());
}

TEST_F(RequestRoadTest, ServerFailureIsCopiedAndRepliesAreNotRead) {
    server.handler = [](const std::string& req, int&) { return Reply(req, 45, "no", "a message"); };
    request.Ask(out, {.library = "LIB01", .withExtraText = true}, "k");
    EXPECT_EQ(out.status, 45);
    EXPECT_EQ(out.errorNumber, 123);
    EXPECT_EQ(out.errorText, "went wrong");
    EXPECT_EQ(out.extraText, "a message");
    EXPECT_EQ(request.answer, "");
    EXPECT_EQ(request.Result().status, 45);
}

// When the call itself fails there is no reply to read. The transport status goes into both the
// result and the record's header, the error number and texts are empty, and the body keeps what
// was sent.
TEST_F(RequestRoadTest, TransportFailureReplacesTheStatusAndKeepsTheRequest) {
    server.handler = [](const std::string&, int& status) {
        status = -11;
        return std::string();
    };
    request.Ask(out, {.subFunction = "GET", .library = "NOLIB"}, "key-2");
    EXPECT_EQ(out.status, -11);
    EXPECT_EQ(out.errorNumber, 0);
    EXPECT_TRUE(out.errorText.empty());
    EXPECT_TRUE(out.extraText.empty());
    EXPECT_EQ(request.record->key, "key-2");
    EXPECT_EQ(request.record->header.returnStatus, -11);
}

// The header's library stays blank while the call goes to LIB02. Without a routing library the
// call uses the header's one, as the first test shows.
TEST_F(RequestRoadTest, RoutingLibraryCanDifferFromTheHeaders) {
    request.Ask(out, {.library = "", .routingLibrary = "LIB02"}, "k");
    ASSERT_EQ(server.calls.size(), 1u);
    EXPECT_EQ(server.calls[0].library, "LIB02");
    EXPECT_EQ(At(server.calls[0].image, 20, 5), "     ");
}

// The rule decides only whether the body is read; the status is passed on either way. Zero or 20
// counts for OnZeroOrField, while 91 and 92 count for a list page and 93 does not.
TEST_F(RequestRoadTest, DeliveredStatusesDecideWhetherTheReplyIsRead) {
    struct Case {
        Delivered rule;
        long status;
        bool read;
    } cases[] = {
        {Delivered::OnZero, 0, true},         {Delivered::OnZero, 20, false},
        {Delivered::OnZeroOrField, 20, true}, {Delivered::OnZeroOrField, 91, false},
        {Delivered::OnListPage, 91, true},    {Delivered::OnListPage, 92, true},
        {Delivered::OnListPage, 93, false},
    };
    for (const auto& c : cases) {
        server.handler = [&](const std::string& req, int&) { return Reply(req, c.status, "read"); };
        request.Ask(out, {.library = "LIB01", .delivered = c.rule}, "k");
        EXPECT_EQ(request.answer == "read", c.read) << c.status;
        EXPECT_EQ(out.status, c.status);
    }
}

// The answer field starts at 2255 + 8 + 4 = 2267. Unblanked, it still carries the previous reply's
// text in the second call; the third call blanks first and sends it empty.
TEST_F(RequestRoadTest, WithoutBlankingTheRecordGoesOutAsTheReplyLeftIt) {
    server.handler = [](const std::string& req, int&) { return Reply(req, 0, "kept"); };
    request.Ask(out, {.library = "LIB01"}, "k");
    request.Ask(out, {.library = "LIB01", .blankFirst = false}, "k");
    EXPECT_EQ(At(server.calls[1].image, 2267, 8), "kept    ");
    request.Ask(out, {.library = "LIB01"}, "k");
    EXPECT_EQ(At(server.calls[2].image, 2267, 8), "        ");
}

TEST_F(RequestRoadTest, AShortOrLongReplyLeavesTheImageOneRecordLong) {
    // The cut falls right after the key, so number and answer are missing. The image is filled up
    // with blanks, which read as 0 and as an empty text.
    server.handler = [](const std::string& req, int&) { return Reply(req, 0, "x").substr(0, 2263); };
    request.Ask(out, {.library = "LIB01"}, "k");
    EXPECT_EQ(request.record->WireLength(), 2275);
    EXPECT_EQ(request.record->number, 0);
    EXPECT_EQ(request.answer, "");

    server.handler = [](const std::string& req, int&) {
        return Reply(req, 0, "long") + std::string(500, 'z');
    };
    request.Ask(out, {.library = "LIB01"}, "k");
    EXPECT_EQ(request.record->WireLength(), 2275);
    EXPECT_EQ(request.answer, "long");
}

TEST_F(RequestRoadTest, OfflineRequestsAnswerWithoutAServerCall) {
    struct Case {
        const char* value;
        bool offline;
    } cases[] = {{"Yes", true}, {"Y", true}, {"No", false}, {"yes", false}, {nullptr, false}};
    for (const auto& c : cases) {
        // A null value stands for an unset variable and cannot be passed to setenv.
        if (c.value)
            setenv("OffLine", c.value, 1);
        else
            unsetenv("OffLine");
        // The calls are emptied on each pass so that the check below concerns this pass alone.
        server.calls.clear();
        request.Ask(out, {.library = "LIB01", .answersOffline = true}, "k");
        EXPECT_EQ(out.status == kStatusOffline, c.offline) << (c.value ? c.value : "unset");
        EXPECT_EQ(server.calls.empty(), c.offline);
    }
    setenv("OffLine", "Y", 1);
    server.calls.clear();
    request.Ask(out, {.library = "LIB01"}, "k");  // a request that cannot answer offline still calls
    EXPECT_EQ(server.calls.size(), 1u);
    // The environment belongs to the process, so a value left here would reach the tests that run
    // later.
    unsetenv("OffLine");
}

// The flag keeps one character, the error text 200 and the extra text 2000, the widths these
// fields have in the header. SetResult, which takes no extra text, must also empty the one left in
// r.
TEST_F(RequestRoadTest, ResultTextsAreBounded) {
    RequestResult r;
    request.SetResultWithText(r, 1, 2, "XY", std::string(300, 'e'), std::string(3000, 'x'));
    EXPECT_EQ(r.flag, "X");
    EXPECT_EQ(r.errorText.size(), 200u);
    EXPECT_EQ(r.extraText.size(), 2000u);
    request.SetResult(r, 3, 4, "", "");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.extraText.empty());
}

// A list service: total, item count and a page of blocks.
struct PageRecord : Record<PageRecord> {
    static constexpr std::string_view kServiceCode = "C9002";
    // The two eights are the four numbers of four digits each, ahead of a page of 5000.
    static constexpr int kWireLength = 2255 + 8 + 8 + 5000;
    long first = 0;
    long count = 0;
    long total = 0;
    long items = 0;
    std::string page;
    static constexpr auto Fields() {
        return FieldList(Number("first", 4, &PageRecord::first), Number("count", 4, &PageRecord::count),
                         Number("total", 4, &PageRecord::total), Number("items", 4, &PageRecord::items),
                         Text("page", 5000, &PageRecord::page));
    }
};

class PageRequest : public RecordRequest<PageRecord, ServiceListRequest> {
public:
    using ServiceListRequest::TakePage;
    RequestResult& FetchPage(RequestResult& out, int first, int count) override {
        // The base version empties the held page first, so a call that then fails leaves no items
        // of an earlier page.
        ServiceListRequest::FetchPage(out, first, count);
        return RunPage(
            out, *record_, {.library = "LIB01"}, first,
            [&] {
                record_->first = first;
                record_->count = count;
            },
            [&] { TakePage(record_->page, 5000, record_->total, record_->items); });
    }
};

class ListPageTest : public test::ScriptedServerTest {
  protected:
    void Answer(long status, long total, long items, std::string page) {
        // Captured by value, because the handler runs after Answer has returned and its parameters
        // are gone.
        server.handler = [=](const std::string& req, int&) {
            PageRecord r;
            r.SetImage(req);
            r.Unpack();
            r.header.returnStatus = status;
            r.total = total;
            r.items = items;
            r.page = page;
            r.Pack();
            return r.Image();
        };
    }
    PageRequest request;
};

std::vector<std::string> HeaderAndItems(int n) {
    // The header is a block of its own ahead of the items, so n items make n + 1 blocks.
    std::vector<std::string> blocks{"HEADER"};
    for (int i = 0; i < n; ++i) blocks.push_back("line " + std::to_string(i));
    return blocks;
}

TEST_F(ListPageTest, PagesOfZeroOneAndFiftyItems) {
    for (int n : {0, 1, 50}) {
        // Status 91 for the page of fifty shows that a page is taken with that status as well as
        // with 0.
        Answer(n == 50 ? 91 : 0, 120, n, ListText(HeaderAndItems(n)));
        request.FetchPage(out, 11, n);
        char sent[16];
        std::snprintf(sent, sizeof sent, "0011%04d", n);
        EXPECT_EQ(At(server.calls.back().image, 2255, 8), sent);
        EXPECT_EQ(request.PageHeader(), "HEADER");
        // Has to stop the test on a mismatch, since back() below needs at least one item.
        ASSERT_EQ(request.ItemCount(), n);
        if (n) {
            EXPECT_EQ(request.Items().back(), "line " + std::to_string(n - 1));
        }
        EXPECT_EQ(request.Total(), 120);
        EXPECT_EQ(request.Position(), 11);
        EXPECT_FALSE(request.PageCut());
    }
}

TEST_F(ListPageTest, MoreThanFiftyItemsAreCut) {
    Answer(0, 70, 70, ListText(HeaderAndItems(70)));
    request.FetchPage(out, 1, 70);
    EXPECT_EQ(request.ItemCount(), 50);
    EXPECT_TRUE(request.PageCut());
}

TEST_F(ListPageTest, BrokenLengthsKeepTheItemsBeforeThem) {
    // The last block announces 9999 bytes, more than the page can hold. Reading ends there: the
    // two items before it stay, the page counts as cut, and the status remains 0.
    std::string page = ListText(HeaderAndItems(2)) + "9999tail";
    Answer(0, 3, 3, page);
    request.FetchPage(out, 1, 3);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.ItemCount(), 2);
    EXPECT_TRUE(request.PageCut());
}

// The failing reply carries a good page, which must not be taken. The page held from the first
// call goes too, and position -1 means that none is held.
TEST_F(ListPageTest, AFailedPageLeavesNoPage) {
    Answer(0, 5, 1, ListText(HeaderAndItems(1)));
    request.FetchPage(out, 1, 1);
    Answer(30, 5, 1, ListText(HeaderAndItems(1)));
    request.FetchPage(out, 2, 1);
    EXPECT_EQ(out.status, 30);
    EXPECT_EQ(request.ItemCount(), 0);
    EXPECT_EQ(request.Position(), -1);
    EXPECT_EQ(request.PageHeader(), "");
}

// The announced count is limited on both sides: -3 holds nothing and is no cut, 51 and the largest
// long hold 50 and are. With 2 announced, two are held although the text has 60 items.
TEST_F(ListPageTest, AnyAnnouncedItemCountStaysWithinThePage) {
    struct Case {
        long items;
        int held;
        bool cut;
    } cases[] = {
        {-3, 0, false},
        {2, 2, false},
        {51, 50, true},
        {std::numeric_limits<long>::max(), 50, true},
    };
    const std::string page = ListText(HeaderAndItems(60));
    for (const auto& c : cases) {
        // Called directly, without a server, because the four-digit items field of the record
        // could not carry the largest count.
        request.TakePage(page, 5000, 9, c.items);
        EXPECT_EQ(request.PageHeader(), "HEADER") << c.items;
        EXPECT_EQ(request.ItemCount(), c.held) << c.items;
        EXPECT_EQ(request.PageCut(), c.cut) << c.items;
    }
}

TEST_F(ListPageTest, AListBoxMovesOrForgetsThePageHeld) {
    Answer(0, 40, 2, ListText(HeaderAndItems(2)));
    request.FetchPage(out, 5, 2);
    // Changing the position leaves the items in place, whereas ClearPage below drops items, header
    // and total together.
    request.SetPosition(-1);
    EXPECT_EQ(request.Position(), -1);
    EXPECT_EQ(request.ItemCount(), 2);
    request.SetPosition(5);
    request.ClearPage();
    EXPECT_EQ(request.Position(), -1);
    EXPECT_EQ(request.ItemCount(), 0);
    EXPECT_EQ(request.Total(), 0);
    EXPECT_EQ(request.PageHeader(), "");
}

TEST_F(ListPageTest, TheBaseVersionEmptiesThePageWithoutACall) {
    ServiceListRequest& base = request;
    RequestResult r;
    // The qualified name bypasses the override; a plain call through base would reach PageRequest
    // and go to the server.
    base.ServiceListRequest::FetchPage(r, 1, 10);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(server.calls.empty());
    EXPECT_EQ(request.ItemCount(), 0);
}

// Tells the calls that only read from the others.
class ReadingContext : public FakeContext {
  public:
    int CallReadingService(const std::string& lib, std::string& image, int cacheFlag) override {
        // Noted before the call is made, while the size of calls is still the index the new entry
        // will get.
        reading.push_back(calls.size());
        return CallService(lib, image, cacheFlag);
    }
    std::vector<std::size_t> reading;  // indexes into calls
};

TEST(RequestEffectTest, PagesOfAListGoOutAsReadsAndOtherRequestsDoNot) {
    // The requests are not handed this context, yet their calls land in it, so it has to exist
    // before the first of them.
    ReadingContext context;
    RequestResult r;
    ProbeRequest single;
    PageRequest list;
    single.Ask(r, {.subFunction = "PUT", .library = "LIB01"}, "k");
    list.FetchPage(r, 1, 10);
    single.Ask(r, {.subFunction = "PUT", .library = "LIB01"}, "k");
    list.FetchPage(r, 11, 10);
    ASSERT_EQ(context.calls.size(), 4u);
    // Calls 0 and 2 are the single requests, 1 and 3 the pages; only the pages may take the
    // reading path.
    EXPECT_EQ(context.reading, (std::vector<std::size_t>{1, 3}));
}

}  // namespace
}  // namespace vorla::requests
