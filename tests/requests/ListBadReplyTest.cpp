// Every list service of the patron, item, RFID, staff and permission requests
// against one table of bad replies through the real router, and every service
// of them against random replies.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "FakeContext.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemLookupServices.h"
#include "requests/ItemRecordService.h"
#include "requests/PatronLookupServices.h"
#include "requests/PatronProfileServices.h"
#include "requests/PatronRecordServices.h"
#include "requests/RfidItemServices.h"
#include "requests/StaffPermissionServices.h"
#include "requests/StaffUserServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using Kept = std::pair<std::size_t, bool>;  // entries kept (heading included), flagged

// One list service: how its reply is made and what the caller keeps.
struct ListService {
    const char* code;
    // Length-prefixed parts in a row that make up one entry. Counts and kept numbers are in
    // entries, not parts, so a count of 3 with two parts announces six parts.
    int parts;
    LengthRule rule;
    long countMax;  // what the count field can carry
    // Size in bytes of the list's text field. A part takes at least its four length digits, so
    // 50000 bytes hold at most 50000 / 4 = 12500 one-part entries and 30000 bytes at most 30000 /
    // 8 = 3750 two-part entries.
    std::size_t width;
    // The count and the text are passed separately and are not checked against each other, which
    // is what lets a case announce more or less than it sends.
    std::function<std::string(long count, const std::string& text)> reply;
    std::function<Kept(RequestResult&)> call;
};

// The member pointers are captured by value, so the returned function stays usable after this call
// ends. It builds a fresh record each time and assigns both members before Pack, so the image
// carries them.
template <class R>
std::function<std::string(long, const std::string&)> ReplyOf(long R::*count, std::string R::*text) {
    return [count, text](long n, const std::string& list) {
        auto r = MakeRecord<R>();
        (*r).*count = n;
        (*r).*text = list;
        r->Pack();
        return r->Image();
    };
}

Kept Of(const KeptList& list) {
    return {list.Size(), list.Flagged()};
}

std::vector<ListService> ListServices() {
    // Under this rule a length includes its own four digits, so the body "x" travels as "0005x";
    // under the text-only rule it travels as "0001x".
    const auto digits = LengthRule::CountsDigits;
    const auto text = LengthRule::TextOnly;
    return {
        {"C0124", 1, digits, 9999, 50000, ReplyOf(&C0124Record::entryCount, &C0124Record::entries),
         [](RequestResult& out) {
             C0124Request::Instance().Execute(out, "LIB01", "P");
             return Of(C0124Request::Instance().Addresses());
         }},
        {"C0157", 1, digits, 9999, 50000, ReplyOf(&C0157Record::entryCount, &C0157Record::entries),
         [](RequestResult& out) {
             C0157Request::Instance().Execute(out, "LIB01", "P");
             return Of(C0157Request::Instance().Identifiers());
         }},
        {"C0107", 1, digits, 9999, 50000, ReplyOf(&C0107Record::entryCount, &C0107Record::entries),
         [](RequestResult& out) {
             C0107Request::Instance().Name(out, "LIB01", 'U', "", true);
             return Of(C0107Request::Instance().Patrons());
         }},
        {"C0109", 1, digits, 9999, 50000, ReplyOf(&C0109Record::entryCount, &C0109Record::entries),
         [](RequestResult& out) {
             C0109Request::Instance().Execute(out, "LIB01", "P");
             return Of(C0109Request::Instance().Proxies());
         }},
        {"C0607", 1, digits, 99, 50000, ReplyOf(&C0607Record::entryCount, &C0607Record::entries),
         [](RequestResult& out) {
             // This count field carries at most 99, far below the 12500 empty entries the text
             // field could hold, so the count field sets the capacity here and the "count over
             // capacity" case is left out.
             C0607Request::Instance().Execute(out, "LIB01", "", false);
             return Of(C0607Request::Instance().Profiles());
         }},
        {"C0603", 1, digits, 9999, 50000, ReplyOf(&C0603Record::entryCount, &C0603Record::entries),
         [](RequestResult& out) {
             C0603Request::Instance().Execute(out, "LIB01", "", false);
             return Of(C0603Request::Instance().Users());
         }},
        {"C0612", 1, digits, 9999, 50000, ReplyOf(&C0612Record::entryCount, &C0612Record::entries),
         [](RequestResult& out) {
             C0612Request::Instance().Execute(out, "LIB01", "U");
             return Of(C0612Request::Instance().Budgets());
         }},
        {"C0102", 1, digits, 9999, 50000, ReplyOf(&C0102Record::entryCount, &C0102Record::entries),
         [](RequestResult& out) {
             C0102Request::Instance().Hol(out, "LIB01", 1, "BIB01", false, "", 0);
             return Of(C0102Request::Instance().Entries());
         }},
        {"C0182", 2, text, 9999, 30000, ReplyOf(&C0182Record::count, &C0182Record::data),
         [](RequestResult& out) {
             // This service hands out a plain container and its own broken flag instead of a
             // KeptList, so the pair is built by hand. Two parts make one label, and the size
             // compared is in labels.
             auto& r = C0182Request::Instance();
             r.Get(out, "LIB01", 1, 1);
             return Kept{r.Labels().size(), r.Broken()};
         }},
        {"C0189", 3, text, 9999, 30000, ReplyOf(&C0189Record::count, &C0189Record::data),
         [](RequestResult& out) {
             // Three parts make one property, so the 30000-byte field takes at most 30000 / 12 =
             // 2500 of them.
             auto& r = C0189Request::Instance();
             r.Get(out, "LIB01", 1, 1);
             return Kept{r.Properties().size(), r.Broken()};
         }},
    };
}

// One part with its four-digit length.
std::string Part(const std::string& body, LengthRule rule) {
    // Four digits and the terminator need five bytes. The remainder by 10000 keeps the number to
    // four digits whatever the body's size; the longest body used here, 8996 bytes, gives "9000"
    // or "8996" depending on the rule.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04zu",
                  (body.size() + (rule == LengthRule::CountsDigits ? 4 : 0)) % 10000);
    return digits + body;
}

// Repeats the same body for n whole entries, so three entries of a two-part service are six parts.
// An empty body gives the shortest possible part, "0004" or "0000", which the capacity cases rely
// on.
std::string Entries(const ListService& s, std::size_t n, const std::string& body = "x") {
    std::string text;
    for (std::size_t i = 0; i < n * static_cast<std::size_t>(s.parts); ++i) text += Part(body, s.rule);
    return text;
}

// The count and text to send, then the entries and flag expected back from the service.
struct BadReply {
    const char* name;
    long count;
    std::string text;
    std::size_t kept;
    bool flagged;
};

// The cases for one service; entries of several parts count once.
std::vector<BadReply> BadReplies(const ListService& s) {
    const auto p = static_cast<std::size_t>(s.parts);
    std::vector<BadReply> cases;
    // Text lying beyond the announced count is not an error: three entries are sent with counts of
    // 0 and 1, and the list ends at the count without being flagged.
    cases.push_back({"count 0", 0, Entries(s, 3), 0, false});
    cases.push_back({"count 1", 1, Entries(s, 3), 1, false});
    // Five entries are announced and three sent. The three stay usable, and the flag is the only
    // sign that the list is incomplete.
    cases.push_back({"cut short", 5, Entries(s, 3), 3, true});
    std::string notDigits = Entries(s, 3);
    // A part with the body "x" takes five bytes, so the second entry starts at 5, 10 or 15 for
    // one, two or three parts. The entry before it is intact, hence one kept.
    notDigits.replace(5 * p, 4, "00x9");  // the second entry's first length
    cases.push_back({"length not digits", 3, notDigits, 1, true});
    if (s.rule == LengthRule::CountsDigits) {
        // A length of 2 cannot cover its own four digits, so it is wrong only where the digits are
        // counted; under the other rule it is an ordinary length. The fixed offset 5 fits because
        // the services with this rule have one part per entry.
        std::string under = Entries(s, 3);
        under.replace(5, 4, "0002");
        cases.push_back({"length under 4", 3, under, 1, true});
    }
    // Parts of 9000 bytes up to the end of the field, then one whose length runs past it.
    std::string full;
    std::size_t parts = 0;
    // With its digits this body fills 9000 bytes under either rule, so the loop below needs no
    // case for the rule.
    const std::string big(8996, 'b');
    // A width of 50000 takes five parts and leaves 5000 bytes; 30000 takes three and leaves 3000.
    // Either rest is too short for a length of 9999. A part is added only while at least 10003
    // bytes remain, so the unsigned subtraction cannot wrap.
    while (s.width - full.size() >= 9999 + 4) {
        full += Part(big, s.rule);
        ++parts;
    }
    full += "9999";
    // The integer division drops an unfinished entry. With 30000 bytes and two parts, three parts
    // fit: the first two form the kept entry, and the third belongs to the entry whose second
    // length is broken, so one is kept of two announced.
    cases.push_back({"length past the field", static_cast<long>(parts / p + 1), full, parts / p, true});
    // As many empty entries as the field or the count field can carry.
    const std::size_t capacity =
        std::min<std::size_t>(static_cast<std::size_t>(s.countMax), s.width / (4 * p));
    // Exactly full must pass unflagged. The capacity is 9999 or 99 where the count field is the
    // tighter limit, and 3750 or 2500 for the services of two and three parts, which also get the
    // case with one entry more than fits.
    cases.push_back(
        {"count at capacity", static_cast<long>(capacity), Entries(s, capacity, ""), capacity, false});
    if (capacity < static_cast<std::size_t>(s.countMax))
        cases.push_back({"count over capacity", static_cast<long>(capacity + 1), Entries(s, capacity, ""),
                         capacity, true});
    // The largest count the field can carry is announced over ten real entries, so the count must
    // not be taken as the size of the list.
    cases.push_back({"count over the field", s.countMax, Entries(s, 10), 10, true});
    return cases;
}

class ListBadReplyTest : public vorla::test::StandInServiceFixture {};

// The services are shared instances that keep their last list, so a case also shows that the call
// replaced what the case before it left. Status 0 is expected throughout: a damaged list is
// reported by its flag, not as a failed call.
TEST_F(ListBadReplyTest, EveryListKeepsABoundedFlaggedListOfWhatLiesInItsField) {
    for (const ListService& s : ListServices()) {
        for (const BadReply& c : BadReplies(s)) {
            server.SetReply(s.code, "", vorla::test::ScriptedReply::FromRecord(s.reply(c.count, c.text)));
            const Kept kept = s.call(out);
            EXPECT_EQ(out.status, 0) << s.code << ": " << c.name;
            EXPECT_EQ(kept.first, c.kept) << s.code << ": " << c.name;
            EXPECT_EQ(kept.second, c.flagged) << s.code << ": " << c.name;
        }
    }
}

TEST_F(ListBadReplyTest, UnknownLibraryAndRefusedConnectionsReachEveryListCaller) {
    for (const ListService& s : ListServices()) {
        // Gives each service a good list of one entry first. The checks on failing calls further
        // down compare against this known content.
        server.SetReply(s.code, "", vorla::test::ScriptedReply::FromRecord(s.reply(1, Entries(s, 1))));
        s.call(out);
        ASSERT_EQ(out.status, 0) << s.code;
    }
    // A library that cannot be resolved ends the call with -11 and leaves the stored list alone,
    // so a caller has to look at the status before trusting the list to belong to this call.
    C0124Request::Instance().Execute(out, "NOLIB", "P");
    EXPECT_EQ(out.status, -11);
    EXPECT_EQ(C0124Request::Instance().Addresses().Size(), 1u);  // the last list stays
    // The first loop has already talked to the server, so connections are dropped as well as
    // refused before the services are called again.
    server.RefuseConnections();
    server.DropConnections();
    for (const ListService& s : ListServices()) {
        const Kept kept = s.call(out);
        EXPECT_LT(out.status, 0) << s.code;
        // A failed call may keep the one entry from the first loop or clear it; both satisfy the
        // bound, and more than one entry does not.
        EXPECT_LE(kept.first, 1u) << s.code;
    }
}

// Random replies to every operation of every service of this family, in
// process: nothing crashes, reads past a field or keeps more than its bound.
TEST(RandomReplyTest, EveryServiceSurvivesRandomReplies) {
    test::FakeContext server;
    // The fixed seed makes the sequence of replies the same on each run, so a failure can be
    // repeated.
    std::mt19937 rng(20261217);
    // The generator is captured by reference and advances with the requests. Adding, removing or
    // reordering a call below therefore changes the replies that later calls receive.
    server.handler = [&](const std::string& request, int&) { return test::GarbageReply(rng, request); };
    RequestResult out;
    ProcessStatusAnswer answer;
    std::vector<std::string> all;
    for (int round = 0; round < 12; ++round) {
        for (int op = 1; op <= 6; ++op) {
            C0121Request::Instance().Execute(out, "LIB01", "P", op);
            C0125Request::Instance().Execute(out, "LIB01", "P", 1, op);
            C0158Request::Instance().Execute(out, "LIB01", "01", "K", op);
            C0606Request::Instance().Execute(out, "LIB01", "PR", op);
            C0602Request::Instance().Execute(out, "LIB01", "U", op);
            C0611Request::Instance().Execute(out, "LIB01", "U", "1", op);
            C0186Request::Instance().Execute(out, "LIB01", op, 1, 1, "r");
            C0610Request::Instance().Execute(out, "LIB01", "U", "L", "F", "S", {{"A", "Y"}}, op);
        }
        // The numbers are listed one by one because they have gaps: 6, 8 and 9 are not among them.
        for (int op : {1, 2, 3, 4, 5, 7, 10, 11, 12, 13, 14})
            C0138Request::Instance().Execute(out, "LIB01", 1, 1, op, {1, 2});
        C0138Request::Instance().DeleteHis(out, "LIB01", 1, 1, 1);
        C0138Request::Instance().GOItem(out, "LIB01", 1, "O");
        C0124Request::Instance().Execute(out, "LIB01", "P");
        C0157Request::Instance().Execute(out, "LIB01", "P");
        C0106Request::Instance().Execute(out, "LIB01", "B", round % 2 == 0);
        C0106Request::Instance().Verify(out, "LIB01", "P", "v");
        C0107Request::Instance().Rname(out, "LIB01", 'U', "S", round % 2 == 0);
        C0109Request::Instance().Execute(out, "LIB01", "P", "K");
        C0179Request::Instance().Execute(out, "LIB01", "P", 20260101, 20261231);
        C0173Request::Instance().Execute(out, "LIB01", "f.jpg");
        C0607Request::Instance().Execute(out, "LIB01", "", true);
        C0102Request::Instance().Adm(out, "LIB01", 1, "BIB01", false, 0);
        C0105Request::Instance().Execute(out, "LIB01", "B");
        C0169Request::Instance().ExecuteDoc(out, "LIB01", 1, 5);
        C0184Request::Instance().Execute(out, "LIB01", 0, 0, "B", answer);
        C1002Request::Instance().GetMatrix(out, "LIB01", 1, 1, true);
        C1002Request::Instance().GetWAddr(out, "LIB01");
        C1002Request::Instance().Put(out, "LIB01", 1, 999);
        C0182Request::Instance().Get(out, "LIB01", 1, 1);
        C0189Request::Instance().Get(out, "LIB01", 1, 1);
        C0603Request::Instance().Proxy(out, "LIB01", "", "U");
        C0608Request::Instance().Execute(out, "LIB01", "A", "B");
        C0601Request::Instance().Execute(out, "LIB01", "U", "L", "M", "", "", "TREE-SUM", "");
        C0604Request::Instance().ExecuteAll(out, "LIB01", "U");
        C0610Request::Instance().ChangePermission(out, "LIB01", "U", "L", "F", "S", "M", "ALLOW");
        C0612Request::Instance().Execute(out, "LIB01", "U");
        // The inputs are stored first; both fetches below take their library and numbers from
        // them.
        C0146Request::Instance().SetInput("LIB01", 1, 1);
        C0146Request::Instance().FetchPage(out, 1, 50);
        // The limit of 500 passed here is the one checked on the collected entries below.
        C0146Request::Instance().FetchAll(out, all, 500);
        C0152Request::Instance().History(out, "LIB01", 1, 1, 1);
        C0902Request::Instance().Get(out, "LIB01", 1, 1);
        C0902Request::Instance().Change(out, "LIB01", 1, {1, 2, 3});

        // Checked in every round, since each round leaves different content behind. The 3750
        // labels are what 30000 bytes hold at two lengths of four digits each.
        EXPECT_LE(C0601Request::Instance().NodeCount(), 500);
        EXPECT_LE(C0610Request::Instance().SubLibraryCount(), 100);
        EXPECT_LE(C0146Request::Instance().ItemCount(), 50);
        EXPECT_LE(all.size(), 500u);
        EXPECT_LE(C0182Request::Instance().Labels().size(), 3750u);
        EXPECT_LE(C0604Request::Instance().Entries().size(), 999999u);
        EXPECT_LE(out.errorText.size(), 200u);
    }
    // Runs while the local fake context is still in scope.
    RunExitCleanups();
}

}  // namespace
}  // namespace vorla::requests
