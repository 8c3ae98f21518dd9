// Replies no conforming server sends to the serials and item requests: counts
// that lie, lengths that are not digits or run past their field, replies cut
// short, pages that announce more than they hold, and random bytes. Every
// kept list stays inside its field and table and is flagged; nothing crashes.
#include <gtest/gtest.h>

#include <random>

#include "acquisitions/requests/HoldingsLinkRequests.h"
#include "acquisitions/requests/ItemSetRequests.h"
#include "acquisitions/requests/SerialListPageRequests.h"
#include "murek/requests/GroupCheckInRequests.h"
#include "murek/requests/IssueArrivalRequests.h"
#include "murek/requests/IssueScheduleRequests.h"
#include "murek/requests/PatternLinkRequests.h"
#include "murek/requests/PredictionPatternRequests.h"
#include "murek/requests/RoutingListRequests.h"
#include "murek/requests/SerialClaimRequests.h"
#include "murek/requests/SerialFindRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using requests::FieldPlace;
using requests::ServiceListRequest;
using test::Entries;
using test::ScriptedReply;

class SerialBadReplyTest : public test::StandInServiceFixture {
  protected:
    void Answer(std::string image) {
        server.ClearReplies();
        server.SetDefaultReply(ScriptedReply::FromRecord(std::move(image)));
    }
};

struct ListCase {
    const char* name;
    int wireLength;
    FieldPlace count;
    FieldPlace text;
    std::size_t capacity;  // entries the request keeps at most
    std::function<void(RequestResult&)> call;
    std::function<const KeptList&()> kept;
};

template <class R, class M>
FieldPlace Place(M R::*member) {
    return R::Place(member);
}

std::vector<ListCase> Lists() {
    static const PrintoutParams printer;
    return {
        {"C0309 lines", C0309Record::kWireLength, Place(&C0309Record::lineCount), Place(&C0309Record::lines),
         500, [](auto& o) { C0309Request::Instance().Auto(o, "LIB01", 1, 1, printer, true); },
         []() -> const KeptList& { return C0309Request::Instance().Lines(); }},
        {"C0306 lines", C0306Record::kWireLength, Place(&C0306Record::lineCount), Place(&C0306Record::lines),
         500, [](auto& o) { C0306Request::Instance().Arrive(o, "LIB01", "ALL", 1, 1, printer, true); },
         []() -> const KeptList& { return C0306Request::Instance().Lines(); }},
        {"C0307 lines", C0307Record::kWireLength, Place(&C0307Record::lineCount), Place(&C0307Record::lines),
         500, [](auto& o) { C0307Request::Instance().Delete(o, "LIB01", "ALL", 1, 1, true); },
         []() -> const KeptList& { return C0307Request::Instance().Lines(); }},
        {"C0312 members", C0312Record::kWireLength, Place(&C0312Record::entryCount),
         Place(&C0312Record::entries), 200,
         [](auto& o) { C0312Request::Instance().Get(o, "LIB01", 1, 1, 1); },
         []() -> const KeptList& { return C0312Request::Instance().Entries(); }},
        {"C0340 lists", C0340Record::kWireLength, Place(&C0340Record::entryCount),
         Place(&C0340Record::entries), 100000,
         [](auto& o) { C0340Request::Instance().Get(o, "LIB01", 1, 1, 1, 0); },
         []() -> const KeptList& { return C0340Request::Instance().Entries(); }},
        {"C0341 holdings", C0341Record::kWireLength, Place(&C0341Record::entryCount),
         Place(&C0341Record::entries), 100000,
         [](auto& o) { C0341Request::Instance().Execute(o, "LIB01", 1, 1, 1); },
         []() -> const KeptList& { return C0341Request::Instance().Entries(); }},
        {"C0343 links", C0343Record::kWireLength, Place(&C0343Record::itemCount), Place(&C0343Record::items),
         100000, [](auto& o) { C0343Request::Instance().All(o, "LIB01", true, 1); },
         []() -> const KeptList& { return C0343Request::Instance().Items(); }},
        {"C0344 templates", C0344Record::kWireLength, Place(&C0344Record::itemCount),
         Place(&C0344Record::items), 100000, [](auto& o) { C0344Request::Instance().List(o, "LIB01"); },
         []() -> const KeptList& { return C0344Request::Instance().Items(); }},
        {"C0310 claims", C0310Record::kWireLength, Place(&C0310Record::entryCount),
         Place(&C0310Record::entries), 500,
         [](auto& o) { C0310Request::Instance().Item(o, "LIB01", "", 1, 1, 0); },
         []() -> const KeptList& { return C0310Request::Instance().Entries(); }},
    };
}

std::string Digits(long value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) > width)
        text = text.substr(0, static_cast<std::size_t>(width));
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

std::string ReplyImage(int wireLength, FieldPlace countAt, FieldPlace textAt, const std::string& count,
                       const std::string& text, int length) {
    std::string image(static_cast<std::size_t>(wireLength), ' ');
    image.replace(48, 6, "000000");
    image.replace(static_cast<std::size_t>(countAt.offset), static_cast<std::size_t>(countAt.width), count);
    image.replace(static_cast<std::size_t>(textAt.offset),
                  std::min(text.size(), static_cast<std::size_t>(textAt.width)),
                  text.substr(0, static_cast<std::size_t>(textAt.width)));
    image.resize(static_cast<std::size_t>(length), ' ');
    return image;
}

std::size_t Held(const KeptList& kept) {
    std::size_t total = 0;
    for (const std::string& entry : kept.All()) total += entry.size() + 4;
    return total;
}

TEST_F(SerialBadReplyTest, EveryListStaysInItsFieldAndTableAndIsFlagged) {
    struct Bad {
        const char* name;
        std::function<std::string(const ListCase&)> count;
        std::function<std::string(const ListCase&)> text;
        bool cutShort;
        bool flagged;
        std::size_t kept;
    };
    auto count = [](long n) { return [n](const ListCase& l) { return Digits(n, l.count.width); }; };
    auto entries = [](std::size_t n) {
        return [n](const ListCase&) { return Entries(std::vector<std::string>(n, "entry")); };
    };
    auto full = [](const ListCase& l) {
        return Entries(std::vector<std::string>(static_cast<std::size_t>(l.text.width / 9), "entry"));
    };
    const Bad cases[] = {
        {"count 0", count(0), entries(3), false, false, 0},
        {"count 2", count(2), entries(3), false, false, 2},
        {"over field and table", count(9999), full, false, true, 100000},
        {"count over the entries", count(5), entries(2), false, true, 2},
        {"length not digits", count(3), [](const ListCase&) { return Entries({"a"}) + "00x5abc"; }, false,
         true, 1},
        {"length under 4", count(3), [](const ListCase&) { return Entries({"a"}) + "0002ab"; }, false, true,
         1},
        {"length past the field", count(2),
         [](const ListCase& l) {
             return Entries({std::string(static_cast<std::size_t>(l.text.width) - 10, 'g')}) + "9999ab";
         },
         false, true, 1},
        {"count not digits",
         [](const ListCase& l) { return std::string(static_cast<std::size_t>(l.count.width), 'x'); },
         entries(2), false, false, 0},
        {"cut short in the list", count(3), entries(3), true, true, 3},
    };
    for (const ListCase& list : Lists()) {
        for (const Bad& bad : cases) {
            const int length = bad.cutShort ? list.text.offset + 12 : list.wireLength;
            Answer(
                ReplyImage(list.wireLength, list.count, list.text, bad.count(list), bad.text(list), length));
            list.call(out);
            const KeptList& kept = list.kept();
            const std::string where = std::string(list.name) + ": " + bad.name;
            EXPECT_EQ(out.status, 0) << where;
            EXPECT_LE(Held(kept), static_cast<std::size_t>(list.text.width)) << where;
            EXPECT_LE(kept.Size(), std::min(bad.kept, list.capacity)) << where;
            EXPECT_EQ(kept.Flagged(), bad.flagged) << where;
        }
    }
}

// Pages that announce more lines than a page holds, or break their lengths.
TEST_F(SerialBadReplyTest, EveryPageStaysWithinFiftyLinesAndIsFlagged) {
    struct PageCase {
        const char* name;
        int wireLength;
        FieldPlace count;
        FieldPlace page;
        ServiceListRequest* request;
    };
    static C0308Request c0308;
    static C0302Request c0302;
    static C0329Request c0329;
    static C0319Request c0319;
    static C0324Request c0324;
    static C0305Request c0305;
    static C0315Request c0315;
    static C0303Request c0303;
    static C0901Request c0901;
    c0308.SetInput("LIB01", "", "", 1, 0);
    c0302.SetInput("LIB01", "", "ALL", 1, 0);
    c0329.SetInput("LIB01", "", "", 1);
    c0319.SetInput("LIB01", "", "", 1);
    c0324.SetInput("LIB01", 1, "A", 1, 1);
    c0305.SetInput("LIB01", 1);
    c0315.SetInput("LIB01", 1);
    c0303.SetInput("LIB01", "", 1, 0, 0);
    c0901.SetInput("LIB01", "BIND", "ITEM-BIND", 1, 1);
#define PAGE(R, q) \
    { #R, R::kWireLength, R::Place(&R::count), R::Place(&R::page), &q }
    const PageCase pages[] = {PAGE(C0308Record, c0308), PAGE(C0302Record, c0302), PAGE(C0329Record, c0329),
                              PAGE(C0319Record, c0319), PAGE(C0324Record, c0324), PAGE(C0305Record, c0305),
                              PAGE(C0315Record, c0315), PAGE(C0303Record, c0303), PAGE(C0901Record, c0901)};
#undef PAGE
    std::vector<std::string> lines(80, "line");
    lines.insert(lines.begin(), "format");
    for (const PageCase& p : pages) {
        for (const auto& [count, text] : {std::pair{std::string("0080"), Entries(lines)},
                                          std::pair{std::string("0003"), Entries({"format", "a"}) + "00x9"},
                                          std::pair{std::string("9999"), std::string("9999")}}) {
            Answer(ReplyImage(p.wireLength, p.count, p.page, count, text, p.wireLength));
            p.request->FetchPage(out, 1, 50);
            EXPECT_LE(p.request->ItemCount(), ServiceListRequest::kMaxPageItems) << p.name << count;
            EXPECT_TRUE(p.request->PageCut()) << p.name << count;
        }
    }
}

TEST_F(SerialBadReplyTest, BrokenHoldingsPagesEndTheReadingFlagged) {
    auto& list = C0912Request::Instance();
    std::string image = requests::MakeRecord<C0912Record>()->Image();
    image.replace(2274, 1, "Y");
    image.replace(2270, 4, "0001");
    image.replace(2293, 4, "0003");
    image.replace(2297, 11, Entries({"ok"}) + "00x5");
    Answer(image);
    list.ExecuteAll(out, "LIB01", 1, 1);
    EXPECT_TRUE(list.Cut());
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(server.Requests().size(), 1u);
}

// Random replies for every operation: whatever comes back, nothing reads or
// writes past a field and every kept list fits its field.
TEST_F(SerialBadReplyTest, RandomRepliesToEveryOperation) {
    std::mt19937 random(20261218);
    const PrintoutParams printer;
    auto garbage = [&](int length) {
        const char alphabet[] = "0123456789 YNy-x\t";
        std::uniform_int_distribution<int> pick(0, sizeof alphabet - 2);
        std::uniform_int_distribution<int> cut(0, 3);
        std::string image(static_cast<std::size_t>(cut(random) == 0 ? length / 2 : length), ' ');
        for (char& c : image) c = alphabet[pick(random)];
        if (image.size() > 50)
            image.replace(48, 2, random() % 3 ? "00" : "99");
        return image;
    };
    const std::vector<std::pair<int, std::function<void()>>> calls = {
        {C0309Record::kWireLength, [&] { C0309Request::Instance().Auto(out, "LIB01", 1, 1, printer, true); }},
        {C0309Record::kWireLength, [&] { C0309Request::Instance().Get(out, "LIB01", 1, 1, printer); }},
        {C0306Record::kWireLength, [&] { C0306Request::Instance().Keys(out, "LIB01", "ALL", 1, 1, "U"); }},
        {C0306Record::kWireLength,
         [&] {
             auto& r = C0306Request::Instance();
             r.Labels(out, "LIB01", "ALL", 1, 1, printer, r.KeyCount());
         }},
        {C0307Record::kWireLength, [&] { C0307Request::Instance().Get(out, "LIB01", "ALL", 1, 1); }},
        {C0307Record::kWireLength, [&] { C0307Request::Instance().Replace(out, "LIB01", "ALL", 1, 1); }},
        {C0342Record::kWireLength, [&] { C0342Request::Instance().New(out, "LIB01", 1, "853", 999999); }},
        {C0338Record::kWireLength, [&] { C0338Request::Instance().Replace(out, "LIB01", 1, "A", 1, 1); }},
        {C0336Record::kWireLength,
         [&] { C0336Request::Instance().Execute(out, "LIB01", 1, "A", 1, 1, true); }},
        {C0343Record::kWireLength, [&] { C0343Request::Instance().Subsc(out, "LIB01", true, 1, 1, 1); }},
        {C0344Record::kWireLength, [&] { C0344Request::Instance().FileList(out, "LIB01", "CAPT", "G"); }},
        {C0346Record::kWireLength, [&] { C0346Request::Instance().Execute(out, "LIB01", "BIB", "1"); }},
        {C0335Record::kWireLength, [&] { C0335Request::Instance().Execute(out, "LIB01", "ISSN", "1"); }},
        {C0311Record::kWireLength, [&] { C0311Request::Instance().Replace(out, "LIB01", 1, 1, 1); }},
        {C0312Record::kWireLength, [&] { C0312Request::Instance().Sort(out, "LIB01", 1, 1, 1); }},
        {C0313Record::kWireLength, [&] { C0313Request::Instance().Modify(out, "LIB01", 1, 1, 1, "M"); }},
        {C0340Record::kWireLength, [&] { C0340Request::Instance().Sort(out, "LIB01", 1, 1); }},
        {C0325Record::kWireLength, [&] { C0325Request::Instance().Get(out, "LIB01", 1); }},
        {C0317Record::kWireLength, [&] { C0317Request::Instance().Send(out, "LIB01", 1, 1, printer); }},
        {C0310Record::kWireLength, [&] { C0310Request::Instance().CollectSubsc(out, "LIB01", "", 1, 1, 1); }},
        {C0337Record::kWireLength, [&] { C0337Request::Instance().All(out, "LIB01", 1, -1, -1, 0); }},
        {C0341Record::kWireLength, [&] { C0341Request::Instance().Execute(out, "LIB01", 1, 1, 1); }},
        {C0912Record::kWireLength, [&] { C0912Request::Instance().ExecuteAll(out, "LIB01", 1, 1); }},
        {C0330Record::kWireLength, [&] { C0330Request::Instance().Execute(out, "LIB01", 1, 1, 1, "H", 1); }},
        {C0903Record::kWireLength, [&] { C0903Request::Instance().Execute(out, "LIB01", printer); }},
        {C0915Record::kWireLength,
         [&] { C0915Request::Instance().GetDef(out, "LIB01", "S", 1, "", "", "", "", "", ""); }},
    };
    for (int round = 0; round < 40; ++round) {
        for (const auto& [length, call] : calls) {
            Answer(garbage(length));
            call();
        }
    }
    EXPECT_LE(C0309Request::Instance().Lines().Size(), 500u);
    EXPECT_LE(C0306Request::Instance().KeyCount(), 5000);
    EXPECT_LE(C0312Request::Instance().Entries().Size(), 200u);
    EXPECT_LE(C0310Request::Instance().Entries().Size(), 500u);
    EXPECT_LE(C0912Request::Instance().PagesRead(), C0912Request::kMaxPages);
}

// A call that never reaches a server: the negative status reaches the caller,
// kept lists and names stay, and the keys of the blanked request are none.
TEST_F(SerialBadReplyTest, TransportFailuresKeepWhatWasKept) {
    const PrintoutParams printer;
    Reply<C0309Record>("AUTO", [](C0309Record& r) {
        r.printout.file = "kept.prn";
        r.lineCount = 1;
        r.lines = Entries({"kept line"});
    });
    Reply<C0306Record>("KEYS", [](C0306Record& r) { r.keys[0] = 5; });
    Reply<C0341Record>("", [](C0341Record& r) {
        r.entryCount = 2;
        r.entries = Entries({"format", "HOL01000000001Y"});
    });
    auto& arrival = C0309Request::Instance();
    auto& keys = C0306Request::Instance();
    auto& holdings = C0341Request::Instance();
    arrival.Auto(out, "LIB01", 1, 1, printer, true);
    keys.Keys(out, "LIB01", "ALL", 1, 1, "");
    holdings.Execute(out, "LIB01", 1, 1, 1);
    ASSERT_EQ(keys.KeyCount(), 1);

    // A library no server serves.
    arrival.Auto(out, "NOLIB", 1, 1, printer, true);
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(arrival.PrintFileName(), "kept.prn");
    EXPECT_EQ(arrival.Lines().Line(0), "kept line");
    holdings.Execute(out, "NOLIB", 1, 1, 1);
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(holdings.Entries().Lines(), 1u);
    keys.Keys(out, "NOLIB", "ALL", 1, 1, "");
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(keys.KeyCount(), 0);
}

}  // namespace
}  // namespace vorla::murek
