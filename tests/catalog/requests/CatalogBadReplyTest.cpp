// Hostile replies: every list and count of the cataloguing replies held to
// its places and its field, the cut flagged, nothing read past a field.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/HoldingsRequests.h"
#include "catalog/records/requests/IndexScanRequests.h"
#include "catalog/records/requests/InventoryRequests.h"
#include "catalog/records/requests/ObjectRequests.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

using test::Entries;

// The cases of the tables below queue replies and read results through it.
class CatalogBadReplyTest : public test::StandInServiceFixture {
  public:
    using StandInServiceFixture::out;
    using StandInServiceFixture::Queue;
};

// What a request still holds after a reply: the number of items kept and whether it reported a
// cut. Reducing each service to this pair lets one table check them all.
struct Kept {
    std::size_t size = 0;
    bool flagged = false;
};

// One line list of a reply: how to make the reply, run the request and read what it kept.
struct ListService {
    const char* name;
    std::size_t capacity;  // 0: whatever the field holds
    // Room for the counted lines, used to build a line that nearly fills the field. C0917 gives
    // 50000 - 11 because its heading entry "0007heading" takes eleven characters first.
    std::size_t fieldWidth;
    // Queues the reply before it runs the request, then reads the result. The fixture comes in as
    // an argument, which is why the class above makes Queue and out public.
    std::function<Kept(CatalogBadReplyTest&, long count, const std::string& text)> run;
};

std::vector<std::string> Lines(std::size_t n) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < n; ++i) lines.push_back("000000" + std::to_string(i) + " line");
    return lines;
}

// Runs the same set of damaged line areas against each service. Reading stops at the first line
// that cannot be taken; the lines before it are kept, and the list is flagged when fewer are kept
// than the count promised.
TEST_F(CatalogBadReplyTest, LineAreasAreHeldToTheirPlacesAndField) {
    const std::vector<ListService> services = {
        {"C0208", 100, 50000,
         [](CatalogBadReplyTest& t, long count, const std::string& text) {
             t.Queue<C0208Record>("", [&](C0208Record& r) {
                 r.lineCount = count;
                 r.lines = text;
             });
             // The request object is shared and outlives the case, so its lines stay until the
             // next reply replaces them. The "count 0" case, coming right after three good lines,
             // therefore also shows that old lines are dropped.
             auto& q = C0208Request::Instance();
             q.Text(t.out, "LIB01", "AUT", "LIB01", "", "a", "");
             return Kept{q.Lines().Size(), q.Lines().Flagged()};
         }},
        {"C0227", 500, 50000,
         [](CatalogBadReplyTest& t, long count, const std::string& text) {
             t.Queue<C0227Record>("", [&](C0227Record& r) {
                 r.lineCount = count;
                 r.lines = text;
             });
             auto& q = C0227Request::Instance();
             q.Execute(t.out, "LIB01", 1, "DATE-TIME", 0);
             return Kept{q.Lines().Size(), q.Lines().Flagged()};
         }},
        {"C0228", 500, 50000,
         [](CatalogBadReplyTest& t, long count, const std::string& text) {
             t.Queue<C0228Record>("", [&](C0228Record& r) {
                 r.lineCount = count;
                 r.lines = text;
             });
             auto& q = C0228Request::Instance();
             q.Get(t.out, "LIB01", "VALUE", "L", "", PageDirection::Forward);
             return Kept{q.Lines().Size(), q.Lines().Flagged()};
         }},
        {"C1504", 0, 10000,
         [](CatalogBadReplyTest& t, long count, const std::string& text) {
             t.Queue<C1504Record>("", [&](C1504Record& r) {
                 r.lineCount = count;
                 r.lines = text;
             });
             auto& q = C1504Request::Instance();
             // The other rows use a fixed number of places; here the field alone limits the list,
             // so the row has capacity 0.
             q.ExecuteList(t.out, "LIB01", std::vector<int>{1}, "");
             return Kept{q.Lines().Size(), q.Lines().Flagged()};
         }},
        {"C0215 page", 50, 50000,
         [](CatalogBadReplyTest& t, long count, const std::string& text) {
             // The page's heading line comes first and is not counted.
             t.Queue<C0215Record>("", [&](C0215Record& r) {
                 r.lineCount = count;
                 r.total = count;
                 // The heading goes in front of the case's text, yet the count leaves it out. Were
                 // it taken as an item, "well formed" would not give its three lines.
                 r.lines = Entries({"heading"}) + text;
             });
             auto& q = C0215Request::Instance();
             // FetchPage takes no library or document, so the key has to be set first.
             q.SetKey("LIB01", "", 1, 0);
             q.FetchPage(t.out, 1, 50);
             return Kept{q.Items().size(), q.PageCut()};
         }},
        {"C0917 page", 50, 50000 - 11,
         [](CatalogBadReplyTest& t, long count, const std::string& text) {
             t.Queue<C0917Record>("", [&](C0917Record& r) {
                 r.lineCount = count;
                 r.total = count;
                 // This service carries its lines in data, heading first as in C0215, and reports
                 // a cut through PageCut too.
                 r.data = Entries({"heading"}) + text;
             });
             auto& q = C0917Request::Instance();
             q.SetLibrary("LIB01");
             q.GetList(t.out, 1, 50);
             return Kept{q.Items().size(), q.PageCut()};
         }},
    };
    for (const auto& s : services) {
        struct Case {
            std::string name;
            long count;
            std::string text;
            std::size_t size;
            bool flagged;
        };
        // The count decides how many lines are wanted: with 0 the three lines present are ignored
        // without a flag, and with 9999 two are kept and flagged. "0003abc" is refused although
        // its three characters are there, since a length under 4 is invalid. In a 10000 field the
        // long line ends at 9990; "0100" takes four more, leaving six for the hundred it claims.
        std::vector<Case> cases = {
            {"well formed", 3, Entries(Lines(3)), 3, false},
            {"count 0", 0, Entries(Lines(3)), 0, false},
            {"cut short", 3, Entries(Lines(2)), 2, true},
            {"count over the field", 9999, Entries(Lines(2)), 2, true},
            {"length not digits", 2, Entries(Lines(1)) + "00x9abcde", 1, true},
            {"length under 4", 2, Entries(Lines(1)) + "0003abc", 1, true},
            // The first line fills the field but for ten characters; the second claims more.
            {"length past the field", 2, Entries({std::string(s.fieldWidth - 10 - 4, 'f')}) + "0100" + "past",
             1, true},
        };
        // A list without fixed places has no capacity to test, so these two cases are left out for
        // it.
        if (s.capacity > 0) {
            cases.push_back({"at capacity", static_cast<long>(s.capacity), Entries(Lines(s.capacity)),
                             s.capacity, false});
            cases.push_back({"over capacity", static_cast<long>(s.capacity + 1),
                             Entries(Lines(s.capacity + 1)), s.capacity, true});
        }
        for (const auto& c : cases) {
            const Kept kept = s.run(*this, c.count, c.text);
            EXPECT_EQ(kept.size, c.size) << s.name << ": " << c.name;
            EXPECT_EQ(kept.flagged, c.flagged) << s.name << ": " << c.name;
        }
    }
}

// Here the reply states a count for an array with a fixed number of places. A count over the limit
// is lowered to it and flagged; a count equal to the limit passes unflagged.
TEST_F(CatalogBadReplyTest, CountsOfFixedPlacesAreHeldAndFlagged) {
    struct Case {
        const char* name;
        std::function<Kept(CatalogBadReplyTest&)> run;
        std::size_t size;
        bool flagged;
    };
    // Each helper returns a function that runs later, from the table, so the inner function
    // captures its argument by value; a reference to the helper's parameter would dangle by then.
    const auto codes = [](const char* field) {
        return [field](CatalogBadReplyTest& t) {
            // The code count is sent as text, which allows a value like "x1" that is no number. It
            // keeps nothing but is flagged, while "00" keeps nothing and is not.
            t.Queue<C1505Record>("", [&](C1505Record& r) { r.checkCodes = field; });
            auto& q = C1505Request::Instance();
            q.Execute(t.out, "LIB01", 1, false);
            return Kept{static_cast<std::size_t>(q.CheckCodes().Count()), q.CheckCodes().cut};
        };
    };
    const auto linked = [](long count) {
        return [count](CatalogBadReplyTest& t) {
            t.Queue<C1505Record>("", [&](C1505Record& r) {
                r.linkedCount = count;
                // Fills the whole array with usable links, so the number kept depends on the count
                // alone.
                for (auto& l : r.linked) l = {1, "LIB01"};
            });
            auto& q = C1505Request::Instance();
            q.Execute(t.out, "LIB01", 1, false);
            return Kept{q.Linked().size(), q.LinkedCut()};
        };
    };
    const auto tree = [](long count) {
        return [count](CatalogBadReplyTest& t) {
            t.Queue<C1506Record>("", [&](C1506Record& r) {
                r.entryCount = count;
                // 99 lies inside the 800 entries kept by both table cases, but outside the three
                // of the extra run at the end of the test.
                r.currentEntry = 99;
            });
            auto& q = C1506Request::Instance();
            q.Execute(t.out, "LIB01", 1);
            return Kept{q.Entries().size(), q.EntriesCut()};
        };
    };
    const auto owners = [](long count) {
        return [count](CatalogBadReplyTest& t) {
            t.Queue<C0212Record>("", [&](C0212Record& r) { r.ownerCount = count; });
            auto& q = C0212Request::Instance();
            q.Get(t.out, "LIB01", 1, "ADD");
            return Kept{static_cast<std::size_t>(q.GetRecord().Owners()), q.GetRecord().OwnersCut()};
        };
    };
    const auto objects = [](long count) {
        return [count](CatalogBadReplyTest& t) {
            t.Queue<C0219Record>("", [&](C0219Record& r) { r.objectCount = count; });
            auto& q = C0219Request::Instance();
            q.Get(t.out, "LIB01", 1);
            return Kept{q.Objects().size(), q.GetRecord().ObjectsCut()};
        };
    };
    // Pairs a count at the limit with one or more above it. The 9999 and 99 cases go far past the
    // places, where a count used unchecked would index well outside the array.
    const Case cases[] = {
        {"C1505 codes 0", codes("00"), 0, false},           {"C1505 codes at 40", codes("40"), 40, false},
        {"C1505 codes 41", codes("41"), 40, true},          {"C1505 codes 99", codes("99"), 40, true},
        {"C1505 codes not digits", codes("x1"), 0, true},   {"C1505 linked at 500", linked(500), 500, false},
        {"C1505 linked 501", linked(501), 500, true},       {"C1505 linked 999", linked(999), 500, true},
        {"C1506 entries at 800", tree(800), 800, false},    {"C1506 entries 9999", tree(9999), 800, true},
        {"C0212 owners at 500", owners(500), 500, false},   {"C0212 owners 9999", owners(9999), 500, true},
        {"C0219 objects at 100", objects(100), 100, false}, {"C0219 objects 9999", objects(9999), 100, true},
    };
    for (const auto& c : cases) {
        const Kept kept = c.run(*this);
        EXPECT_EQ(kept.size, c.size) << c.name;
        EXPECT_EQ(kept.flagged, c.flagged) << c.name;
    }
    // The entry that is the document itself must be one of the entries.
    EXPECT_EQ(C1506Request::Instance().CurrentEntry(), 99);
    // Builds the function and runs it at once, for its effect on the shared request; the returned
    // pair is not needed. With three entries, current entry 99 points at none of them and becomes
    // 0.
    tree(3)(*this);
    EXPECT_EQ(C1506Request::Instance().CurrentEntry(), 0);
}

// A block whose total length lies is held to its field and flagged.
TEST_F(CatalogBadReplyTest, DocumentBlockLengthIsHeldToItsField) {
    struct Case {
        const char* name;
        std::string length;  // the six characters of the total length as the wire holds them
        std::string text;
        std::size_t kept;
        bool cut;
    };
    // A length below the text cuts it without a flag: 5 keeps "LIB01". A length past the field
    // keeps the 45000 characters that fit and is flagged. A negative one keeps nothing and is
    // flagged, while letters read as 0 and are not.
    const Case cases[] = {
        {"honest", "000009", "LIB01abcd", 9, false},
        {"shorter than the text", "000005", "LIB01abcd", 5, false},
        {"past the field", "999999", std::string(45000, 'z'), 45000, true},
        {"negative", "-00005", "LIB01abcd", 0, true},
        {"not digits", "abcdef", "LIB01abcd", 0, false},
    };
    // Writes the length straight into the finished image, so that it can be text such as "abcdef".
    // The image is taken by value because it is changed, and six characters replace six, so
    // nothing behind them moves.
    const auto queue = [this](const std::string& code, std::string image, int lengthAt, const Case& c) {
        image.replace(static_cast<std::size_t>(lengthAt), 6, c.length);
        server.QueueReply(code, "", test::ScriptedReply::FromRecord(image));
    };
    for (const auto& c : cases) {
        // Offset 2680 plus six characters of length and 45000 of text makes 47686, the size given
        // for C0202 in the random test below. For C0214 the sum is 52300 + 6 + 45000 = 97306. A
        // change to either layout has to be carried into these offsets.
        queue("C0202", Image<C0202Record>([&](C0202Record& r) { r.blockText = c.text; }), 2680, c);
        C0202Request::Instance().Execute(out, "LIB01", 1);
        EXPECT_EQ(C0202Request::Instance().Block().text.size(), c.kept) << c.name;
        // The stored length must follow the text kept, not the reply, or later code would trust
        // 999999 for a text of 45000.
        EXPECT_EQ(C0202Request::Instance().Block().totalLength, static_cast<long>(c.kept)) << c.name;
        EXPECT_EQ(C0202Request::Instance().BlockCut(), c.cut) << c.name;

        queue("C0214", Image<C0214Record>([&](C0214Record& r) { r.blockText = c.text; }), 52300, c);
        C0214Request::Instance().Replace2(out, "LIB01", "K", 1);
        EXPECT_EQ(C0214Request::Instance().Block().text.size(), c.kept) << c.name;
        EXPECT_EQ(C0214Request::Instance().BlockCut(), c.cut) << c.name;
    }
}

// A reply cut short (a record shorter than its service's) reads blanks for
// what is missing: nothing past the image is read.
TEST_F(CatalogBadReplyTest, RepliesCutShortReadAsBlanks) {
    auto full = test::StandInServiceFixture::Image<C0208Record>([](C0208Record& r) {
        r.lineCount = 2;
        r.lines = Entries({"000000001 a", "000000002 b"});
    });
    // The lines start at 10826, so twelve characters of them survive: the prefix "0011" and eight
    // of the first line's eleven. The missing three read as blanks and that line is kept. The next
    // prefix is blank, hence no number, so the list ends with one line of the two promised and is
    // flagged.
    server.SetReply("C0208", "", test::ScriptedReply::FromRecord(full.substr(0, 10826 + 12)));
    C0208Request::Instance().Text(out, "LIB01", "AUT", "LIB01", "", "a", "");
    // The short reply is not an error in itself; the flag on the list is what tells of the loss.
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(C0208Request::Instance().Lines().Size(), 1u);
    EXPECT_TRUE(C0208Request::Instance().Lines().Flagged());
}

// Random replies for every operation: whatever comes back, nothing reads or
// writes past a field and every kept list stays within its places.
TEST_F(CatalogBadReplyTest, RandomRepliesToEveryOperation) {
    // The fixed seed makes a failing run repeat with the same replies. Adding or moving a call
    // changes the replies of those after it, as they share one generator.
    std::mt19937 random(20261218);
    const auto garbage = [&](int length) {
        // Digits, blanks, signs and letters are mixed so that number fields sometimes parse,
        // sometimes fail and sometimes turn negative.
        const char alphabet[] = "0123456789 YNX-x\t";
        std::string image(static_cast<std::size_t>(length), ' ');
        // The upper bound is included and sizeof counts the closing zero: 17 characters give a
        // sizeof of 18, so the last index is 16.
        std::uniform_int_distribution<int> pick(0, sizeof alphabet - 2);
        for (char& c : image) c = alphabet[pick(random)];
        // A given pair of characters would come up by chance once in 17 * 17 = 289 replies, so
        // "00" or "20" is put here on purpose. The size check keeps the replacement inside the
        // image.
        if (image.size() > 50)
            image.replace(48, 2, random() % 2 ? "00" : "20");
        return image;
    };
    struct Call {
        const char* code;
        int length;
        std::function<void()> run;
    };
    // The smallest consistent block, its length matching its five characters, so that the damage
    // comes from the reply and not from what is sent.
    DocumentBlock block;
    block.totalLength = 5;
    block.text = "LIB01";
    const MarkingValues marking;
    // The functions hold references to out, block and marking, so they may not be run after this
    // test returns.
    const std::vector<Call> calls = {
        {"C0201", 2610, [&] { C0201Request::Instance().Execute(out, "LIB01", true); }},
        {"C0202", 47686, [&] { C0202Request::Instance().Opac(out, "LIB01", 1, true); }},
        {"C0203", 50588,
         [&] {
             // Assigned anew on every run, so whatever an earlier call left in the shared request
             // does not go out with this one.
             C0203Request::Instance().Block() = block;
             C0203Request::Instance().Update(out, "LIB01", true);
         }},
        {"C0203", 50588, [&] { C0203Request::Instance().Fix(out, "LIB01", "R1"); }},
        {"C0204", 47581,
         [&] {
             C0204Request::Instance().Block() = block;
             C0204Request::Instance().Execute(out, "LIB01", "A,B", {});
         }},
        {"C0206", 2278, [&] { C0206Request::Instance().Execute(out, "LIB01", 1); }},
        {"C0226", 2264, [&] { C0226Request::Instance().Execute(out, "LIB01", 1); }},
        {"C1505", 12170, [&] { C1505Request::Instance().Execute(out, "LIB01", 1, false); }},
        {"C0213", 2395, [&] { C0213Request::Instance().Execute(out, "LIB01", "p", "f"); }},
        {"C0214", 97306, [&] { C0214Request::Instance().Insert(out, "LIB01", "K", 1); }},
        {"C0214", 97306, [&] { C0214Request::Instance().Replace5(out, "LIB01", "K", 1); }},
        {"C0224", 92284, [&] { C0224Request::Instance().Execute(out, "LIB01", "K", 1, "INSERT"); }},
        {"C0225", 92313, [&] { C0225Request::Instance().Execute(out, "LIB01", "K", 1, "UPDATE", "1"); }},
        {"C0205", 4274, [&] { C0205Request::Instance().Execute(out, "LIB01", 1, "LIB01"); }},
        {"C0208", 60826, [&] { C0208Request::Instance().Text(out, "LIB01", "AUT", "LIB01", "", "a", ""); }},
        {"C0208", 60826,
         [&] { C0208Request::Instance().Seq(out, "LIB01", "AUT", "", PageDirection::Backward); }},
        {"C0210", 3169, [&] { C0210Request::Instance().Execute(out, "LIB01", 1, "LIB01"); }},
        {"C0211", 4260, [&] { C0211Request::Instance().Execute(out, "LIB01", "100", "a"); }},
        {"C1503", 4638, [&] { C1503Request::Instance().Execute(out, "LIB01", {}); }},
        {"C1504", 14421,
         [&] {
             C1504Request::Instance().ExecuteList(out, "LIB01", std::vector<int>{1, 2}, "t");
         }},
        {"C1506", 94270, [&] { C1506Request::Instance().Execute(out, "LIB01", 1); }},
        {"C0227", 52293, [&] { C0227Request::Instance().Execute(out, "LIB01", 1, "DATE-TIME", 0); }},
        // The page keys come back from the reply and go out again with the next page.
        {"C0228", 54379,
         [&] { C0228Request::Instance().Get(out, "LIB01", "VALUE", "L", "", PageDirection::Forward); }},
        {"C0207", 4779, [&] { C0207Request::Instance().Execute(out, "LIB01", 1); }},
        {"C0212", 5471, [&] { C0212Request::Instance().Get(out, "LIB01", 1, "ADD"); }},
        {"C0212", 5471, [&] { C0212Request::Instance().Put(out, "LIB01", 1, "ADD"); }},
        {"C0215", 52312,
         [&] {
             // The key is set again in each round, since the request object is shared with the
             // other tests.
             C0215Request::Instance().SetKey("LIB01", "", 1, 0);
             C0215Request::Instance().FetchPage(out, 1, 50);
         }},
        {"C0216", 3423, [&] { C0216Request::Instance().Get(out, "LIB01", 1, 1); }},
        {"C0216", 3423, [&] { C0216Request::Instance().Replace(out, "LIB01", 1, 1); }},
        {"C0218", 52288,
         [&] {
             C0218Request::Instance().SetKey("LIB01", 1);
             C0218Request::Instance().FetchPage(out, 1, 50);
         }},
        {"C0219", 72374, [&] { C0219Request::Instance().Get(out, "LIB01", 1); }},
        {"C0219", 72374, [&] { C0219Request::Instance().GetSingle(out, "LIB01", 1, 1); }},
        {"C0220", 52326,
         [&] {
             C0220Request::Instance().SetKey("LIB01", 1, 0);
             C0220Request::Instance().FetchPage(out, 1, 50);
         }},
        {"C0221", 14154, [&] { C0221Request::Instance().Get(out, "LIB01", 1, 1, "LIB01"); }},
        {"C0221", 14154, [&] { C0221Request::Instance().Index(out, "LIB01", 1, 1, "LIB01"); }},
        {"C0221", 14154, [&] { C0221Request::Instance().Delete(out, "LIB01", 1, 1, "LIB01", true); }},
        {"C0222", 4569, [&] { C0222Request::Instance().Put(out, "LIB01", "s", "u", "l"); }},
        {"C0223", 52284, [&] { C0223Request::Instance().Execute(out, "LIB01", 1, "LIB01", 1, 1); }},
        {"C0914", 65529, [&] { C0914Request::Instance().Count(out, "LIB01", marking); }},
        {"C0914", 65529, [&] { C0914Request::Instance().Single(out, "B", true); }},
        {"C0914", 65529, [&] { C0914Request::Instance().Print(out, {}); }},
        {"C0917", 52677,
         [&] {
             C0917Request::Instance().SetLibrary("LIB01");
             C0917Request::Instance().GetList(out, 1, 50);
         }},
        {"C0917", 52677, [&] { C0917Request::Instance().GetPath(out); }},
        {"C0917", 52677, [&] { C0917Request::Instance().PutXml(out, "f"); }},
    };
    // The request objects keep their state between rounds, so a later round also runs on what
    // earlier random replies left behind.
    for (int round = 0; round < 3; ++round) {
        for (const Call& call : calls) {
            // Image lengths run from half the record to fifty characters beyond it, 1139 to 2328
            // for the 2278 of C0206. This covers replies that are cut short as well as ones with
            // extra characters at the end.
            std::uniform_int_distribution<int> cut(call.length / 2, call.length + 50);
            server.SetReply(call.code, "", test::ScriptedReply::FromRecord(garbage(cut(random))));
            // No status is checked, because a random reply may succeed or fail. What counts is
            // that the call returns and that the limits below hold.
            call.run();
        }
    }
    // These limits are read once, after the last round, and so judge what the shared requests hold
    // at that point. They repeat the places tested above, such as 800 entries for C1506 and 500
    // links for C1505.
    EXPECT_LE(C0208Request::Instance().Lines().Size(), C0208Request::kMaxLines);
    EXPECT_LE(C0227Request::Instance().Lines().Size(), 500u);
    EXPECT_LE(C0228Request::Instance().Lines().Size(), 500u);
    EXPECT_LE(C1506Request::Instance().Entries().size(), 800u);
    EXPECT_LE(C1505Request::Instance().Linked().size(), 500u);
    EXPECT_LE(C1505Request::Instance().CheckCodes().Count(), OverrideSelection::kMaxCodes);
    EXPECT_LE(C0207Request::Instance().Libraries().size(), C0207Request::kMaxLibraries);
    EXPECT_LE(C0210Request::Instance().Documents().size(), 100u);
    EXPECT_LE(C0219Request::Instance().Objects().size(), 100u);
    EXPECT_LE(C0215Request::Instance().Items().size(), 50u);
    // 45000 is the width of the text field, the most a block may keep whatever length the reply
    // claims.
    EXPECT_LE(C0202Request::Instance().Block().text.size(), 45000u);
    EXPECT_LE(C0214Request::Instance().Block().text.size(), 45000u);
}

}  // namespace
}  // namespace vorla::catalog
