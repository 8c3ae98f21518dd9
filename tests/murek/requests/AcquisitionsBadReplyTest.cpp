// Replies no conforming server sends to the acquisitions requests: counts
// that lie, lengths that are not digits or run past their field, replies cut
// short, random bytes; and a second call while the first one waits. Every
// list stays inside its field and is flagged; nothing crashes.
#include <gtest/gtest.h>

#include <random>

#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/BudgetRequests.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "murek/requests/ClaimRequests.h"
#include "murek/requests/CurrencyRequests.h"
#include "murek/requests/EncumbranceRequests.h"
#include "murek/requests/InvoiceRequests.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "murek/requests/SubscriptionCopyRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using requests::FieldPlace;
using test::Entries;
using test::ScriptedReply;

class AcquisitionsBadReplyTest : public test::StandInServiceFixture {
  protected:
    void Answer(std::string image) {
        server.ClearReplies();
        server.SetDefaultReply(ScriptedReply::FromRecord(std::move(image)));
    }
};

// What a list kept of the reply.
struct Held {
    std::size_t entries = 0;  // heading included
    std::size_t bytes = 0;    // as the entries stood in the field
    bool flagged = false;
};

Held Of(const KeptList& kept) {
    Held held{kept.Size(), 0, kept.Flagged()};
    for (const std::string& entry : kept.All()) held.bytes += entry.size() + 4;
    return held;
}

Held Of(const requests::ServiceListRequest& list) {
    Held held{list.Items().size() + (list.PageHeader().empty() ? 0 : 1), list.PageHeader().size() + 4,
              list.PageCut()};
    for (const std::string& item : list.Items()) held.bytes += item.size() + 4;
    return held;
}

struct ListCase {
    const char* name;
    int wireLength;
    FieldPlace count;
    FieldPlace text;
    std::size_t capacity;  // entries kept at most, heading included
    std::function<void(RequestResult&)> call;
    std::function<Held()> held;
    bool countsHeading = false;  // the count names the heading line too
    int status = 0;              // the status the list is taken on
    bool page = false;           // a page: the count names its lines, not its head
};

constexpr std::size_t kUnbounded = 100000;  // held to the field alone

std::vector<ListCase> Lists() {
    static const PrintoutParams printer;
    auto& c0118 = C0118Request::Instance();
    auto& c0162 = C0162Request::Instance();
    auto& c0126 = C0126Request::Instance();
    auto& c0530 = C0530Request::Instance();
    auto& c0542 = C0542Request::Instance();
    auto& c0534 = C0534Request::Instance();
    auto& c0502 = C0502Request::Instance();
    auto& c0518 = C0518Request::Instance();
    auto& c0517 = C0517Request::Instance();
    auto& c0525 = C0525Request::Instance();
    auto& c0535 = C0535Request::Instance();
    auto& c0122 = C0122Request::Instance();
    auto& c0514 = C0514Request::Instance();
    auto& c0527 = C0527Request::Instance();
    auto& c0509 = C0509Request::Instance();
    auto& c0543 = C0543Request::Instance();
    auto& c0159 = C0159Request::Instance();
    auto& c0533 = C0533Request::Instance();
    c0126.SetInput("LIB01", "B", "");
    c0530.SetInput("LIB01", "", "I", "", "", 0, 0);
    c0542.SetInput("LIB01", "", "", "", 0, 0, "");
    c0534.SetInput("LIB01", 0, "");
    c0502.SetInput("LIB01", 1, 0);
    c0518.SetInvoiceInput("LIB01", "V", "I", 0, "");
    c0517.SetInput("LIB01", 0, 0, "", "", "", "");
    c0525.SetInput("LIB01", 1, 1, 0, "", "O", "");
    c0535.SetLibrary("LIB01");
    c0122.SetInput("LIB01", "", 1, 0, "", "");
    // A page's count names its lines; the heading comes on top.
    const auto page = [](const char* name, int wire, FieldPlace count, FieldPlace text,
                         requests::ServiceListRequest& list) {
        return ListCase{name, wire, count, text, 51, [&list](auto& o) { list.FetchPage(o, 0, 50); },
                        [&list] { return Of(list); }, false, 0, true};
    };
    return {
        {"C0118 currencies", C0118Record::kWireLength, C0118Record::Place(&C0118Record::entryCount),
         C0118Record::Place(&C0118Record::entries), 1000, [&c0118](auto& o) { c0118.Execute(o, "LIB01", 1); },
         [&c0118] { return Of(c0118.Entries()); }, true},
        {"C0162 claims", C0162Record::kWireLength, C0162Record::Place(&C0162Record::entryCount),
         C0162Record::Place(&C0162Record::entries), 200, [&c0162](auto& o) { c0162.Execute(o, "LIB01", 1, 1); },
         [&c0162] { return Of(c0162.Entries()); }, true},
        page("C0126 transactions", C0126Record::kWireLength, C0126Record::Place(&C0126Record::count),
             C0126Record::Place(&C0126Record::page), c0126),
        page("C0530 bulk orders", C0530Record::kWireLength, C0530Record::Place(&C0530Record::count),
             C0530Record::Place(&C0530Record::page), c0530),
        page("C0542 bulk arrivals", C0542Record::kWireLength, C0542Record::Place(&C0542Record::count),
             C0542Record::Place(&C0542Record::page), c0542),
        page("C0534 EDI errors", C0534Record::kWireLength, C0534Record::Place(&C0534Record::count),
             C0534Record::Place(&C0534Record::page), c0534),
        page("C0502 orders", C0502Record::kWireLength, C0502Record::Place(&C0502Record::count),
             C0502Record::Place(&C0502Record::page), c0502),
        page("C0518 invoice lines", C0518Record::kWireLength, C0518Record::Place(&C0518Record::count),
             C0518Record::Place(&C0518Record::page), c0518),
        page("C0517 new and cancelled", C0517Record::kWireLength, C0517Record::Place(&C0517Record::count),
             C0517Record::Place(&C0517Record::page), c0517),
        page("C0525 action log", C0525Record::kWireLength, C0525Record::Place(&C0525Record::count),
             C0525Record::Place(&C0525Record::page), c0525),
        page("C0535 messages", C0535Record::kWireLength, C0535Record::Place(&C0535Record::count),
             C0535Record::Place(&C0535Record::page), c0535),
        page("C0122 items", C0122Record::kWireLength, C0122Record::Place(&C0122Record::count),
             C0122Record::Place(&C0122Record::page), c0122),
        {"C0514 arrivals", C0514Record::kWireLength, C0514Record::Place(&C0514Record::listCount),
         C0514Record::Place(&C0514Record::lines), kUnbounded, [&c0514](auto& o) { c0514.Execute(o, "LIB01", 1, 1, 1); },
         [&c0514] { return Of(c0514.ListLines()); }, true},
        {"C0527 budget transactions", C0527Record::kWireLength, C0527Record::Place(&C0527Record::lineCount),
         C0527Record::Place(&C0527Record::lines), kUnbounded, [&c0527](auto& o) { c0527.Enc(o, "LIB01", 1, 1); },
         [&c0527] { return Of(c0527.Lines()); }, true},
        {"C0509 index scan", C0509Record::kWireLength, C0509Record::Place(&C0509Record::lineCount),
         C0509Record::Place(&C0509Record::lines), kUnbounded,
         [&c0509](auto& o) {
             int lines = 0;
             bool before = false, after = false;
             c0509.Start(o, "LIB01", lines, before, after, "L", "", "", 0);
         },
         [&c0509] { return Of(c0509.Lines()); }, true},
        {"C0543 arrival results", C0543Record::kWireLength, C0543Record::Place(&C0543Record::resultCount),
         C0543Record::Place(&C0543Record::results), kUnbounded,
         [&c0543](auto& o) { c0543.Execute(o, "LIB01", "CHECK", "", "", "", "", 0, 0, printer); },
         [&c0543] { return Of(c0543.Results()); }},
        {"C0159 order invoice", C0159Record::kWireLength, C0159Record::Place(&C0159Record::entryCount),
         C0159Record::Place(&C0159Record::entries), kUnbounded,
         [&c0159](auto& o) { c0159.Execute(o, "LIB01", 1, 0, "", 1); }, [&c0159] { return Of(c0159.Page()); },
         true},
        {"C0533 budget errors", C0533Record::kWireLength, C0533Record::Place(&C0533Record::errorCount),
         C0533Record::Place(&C0533Record::errorLines), 100,
         [&c0533](auto& o) { c0533.Invoice(o, "LIB01", "V", "I", 1, 2026); },
         [&c0533] { return Of(c0533.Errors()); }, false, 20},
    };
}

std::string Digits(long value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) > width)
        text = text.substr(text.size() - static_cast<std::size_t>(width));
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

std::string ReplyImage(const ListCase& list, const std::string& count, const std::string& text, int length) {
    std::string image(static_cast<std::size_t>(list.wireLength), ' ');
    image.replace(48, 6, Digits(list.status, 2) + "0000");
    image.replace(static_cast<std::size_t>(list.count.offset), static_cast<std::size_t>(list.count.width), count);
    const std::size_t fits = std::min(text.size(), static_cast<std::size_t>(list.text.width));
    image.replace(static_cast<std::size_t>(list.text.offset), fits, text.substr(0, fits));
    image.resize(static_cast<std::size_t>(length), ' ');
    return image;
}

TEST_F(AcquisitionsBadReplyTest, EveryListStaysInItsFieldAndIsFlagged) {
    // The counted lists count their heading, the pages count only lines.
    auto lines = [](std::size_t n) {
        return [n](const ListCase&) {
            std::vector<std::string> entries(n + 1, "entry");
            return Entries(entries);
        };
    };
    struct Bad {
        const char* name;
        long count;  // lines announced, heading not included; -1: not digits
        std::function<std::string(const ListCase&)> text;
        bool cutShort;
        bool flagged;
    };
    const Bad cases[] = {
        {"count 0", 0, lines(3), false, false},
        {"count 2", 2, lines(3), false, false},
        {"at capacity", -2, lines(1000), false, false},
        {"over capacity", 9999, lines(1200), false, true},
        {"count over the entries", 5, lines(2), false, true},
        {"length not digits", 3, [](const ListCase&) { return Entries({"h", "a"}) + "00x5abc"; }, false, true},
        {"length under 4", 3, [](const ListCase&) { return Entries({"h", "a"}) + "0002ab"; }, false, true},
        {"length past the field", 2,
         [](const ListCase& l) {
             return Entries({"h", std::string(static_cast<std::size_t>(l.text.width) - 20, 'g')}) + "9999ab";
         },
         false, true},
        {"count not digits", -1, lines(2), false, false},
        {"cut short in the list", 3, lines(3), true, true},
    };
    for (const ListCase& list : Lists()) {
        for (const Bad& bad : cases) {
            // The texts open with one more entry than the lines announced: a
            // list's count names it, a page's does not.
            const bool counted = !list.page;
            long announced = bad.count;
            if (announced == -2)  // exactly as many as the list holds
                announced = list.capacity == kUnbounded ? 1000 : static_cast<long>(list.capacity) - 1;
            // (A count of 0 stays 0.)
            if (counted && announced > 0 && bad.count != 9999)
                ++announced;
            const std::string count = announced == -1
                                          ? std::string(static_cast<std::size_t>(list.count.width), 'x')
                                          : Digits(announced, list.count.width);
            const int length = bad.cutShort ? list.text.offset + 14 : list.wireLength;
            Answer(ReplyImage(list, count, bad.text(list), length));
            list.call(out);
            const Held held = list.held();
            const std::string where = std::string(list.name) + ": " + bad.name;
            EXPECT_EQ(out.status, list.status) << where;
            EXPECT_LE(held.bytes, static_cast<std::size_t>(list.text.width)) << where;
            EXPECT_LE(held.entries, list.capacity) << where;
            if (std::string(bad.name) == "at capacity") {
                // A full list: all kept, unflagged, when its lines fit the field.
                if (list.capacity != kUnbounded && static_cast<std::size_t>(list.text.width) >= list.capacity * 9) {
                    EXPECT_EQ(held.entries, list.capacity) << where;
                }
                continue;
            }
            EXPECT_EQ(held.flagged, bad.flagged) << where;
        }
    }
}

TEST_F(AcquisitionsBadReplyTest, PagesOverFiftyKeepWhatFitsAndAreFlagged) {
    C0530Request request;
    request.SetInput("LIB01", "", "I", "", "", 0, 0);
    std::string image = requests::MakeRecord<C0530Record>()->Image();
    image.replace(48, 2, "00");
    image.replace(2443, 10, "0060000060");
    std::vector<std::string> lines(61, "l");
    const std::string page = Entries(lines);
    image.replace(2453, page.size(), page);
    Answer(image);
    request.FetchPage(out, 0, 60);
    EXPECT_EQ(request.ItemCount(), 50);
    EXPECT_TRUE(request.PageCut());
}

// Random replies for every operation: whatever comes back, nothing reads or
// writes past a field and every kept list fits its field.
TEST_F(AcquisitionsBadReplyTest, RandomRepliesToEveryOperation) {
    std::mt19937 random(20261218);
    auto garbage = [&](int length) {
        const char alphabet[] = "0123456789 YNDC-x\t";
        std::string image(static_cast<std::size_t>(length), ' ');
        std::uniform_int_distribution<int> pick(0, sizeof alphabet - 2);
        for (char& c : image) c = alphabet[pick(random)];
        static const char* statuses[] = {"00", "20", "91", "92", "21"};
        image.replace(48, 2, statuses[random() % 5]);
        return image;
    };
    PrintoutParams printer;
    printer.number = 1;
    const std::vector<std::pair<int, std::function<void()>>> calls = {
        {C0120Record::kWireLength, [&] { C0120Request::Instance().Get(out, "LIB01", "B"); }},
        {C0120Record::kWireLength, [&] { C0120Request::Instance().Replace(out, "LIB01", "B"); }},
        {C0126Record::kWireLength,
         [&] {
             C0126Request::Instance().SetInput("LIB01", "B", "");
             C0126Request::Instance().FetchPage(out, 0, 50);
         }},
        {C0127Record::kWireLength, [&] { C0127Request::Instance().Add(out, "LIB01", "B"); }},
        {C0128Record::kWireLength, [&] { C0128Request::Instance().Execute(out, "LIB01", "B", "", printer); }},
        {C0129Record::kWireLength, [&] { C0129Request::Instance().Execute(out, "LIB01"); }},
        {C0130Record::kWireLength, [&] { C0130Request::Instance().Execute(out, "LIB01", "B", "HIERARCHY", printer); }},
        {C0118Record::kWireLength, [&] { C0118Request::Instance().Execute(out, "LIB01", 20261218); }},
        {C0119Record::kWireLength, [&] { C0119Request::Instance().DeleteC(out, "LIB01", "EUR"); }},
        {C0131Record::kWireLength, [&] { C0131Request::Instance().Get(out, "LIB01", 1, 1, 1); }},
        {C0131Record::kWireLength, [&] { C0131Request::Instance().Replace(out, "LIB01", 1, 1, 1); }},
        {C0132Record::kWireLength, [&] { C0132Request::Instance().Execute(out, "LIB01", "V"); }},
        {C0135Record::kWireLength, [&] { C0135Request::Instance().Execute(out, "LIB01", 1, 1, 1, printer); }},
        {C0153Record::kWireLength, [&] { C0153Request::Instance().Execute(out, "LIB01", 1, 1, 1); }},
        {C0162Record::kWireLength, [&] { C0162Request::Instance().Execute(out, "LIB01", 1, 1); }},
        {C0163Record::kWireLength, [&] { C0163Request::Instance().Get(out, "LIB01", 1, 1, 1); }},
        {C0163Record::kWireLength, [&] { C0163Request::Instance().Replace(out, "LIB01", 1, 1, 1, "N", nullptr); }},
        {C0510Record::kWireLength, [&] { C0510Request::Instance().Execute(out, "LIB01", "V", "I", 0, ""); }},
        {C0511Record::kWireLength, [&] { C0511Request::Instance().Get(out, "LIB01", "V", "I"); }},
        {C0511Record::kWireLength, [&] { C0511Request::Instance().Delete(out, "LIB01", "V", "I"); }},
        {C0529Record::kWireLength, [&] { C0529Request::Instance().Execute(out, "LIB01", "V", "I", "J"); }},
        {C0536Record::kWireLength, [&] { C0536Request::Instance().Html(out, "LIB01", "V"); }},
        {C0537Record::kWireLength, [&] { C0537Request::Instance().Execute(out, "LIB01", "V", "I"); }},
        {C0538Record::kWireLength, [&] { C0538Request::Instance().Print(out, "LIB01", "V", "I", printer); }},
        {C0505Record::kWireLength, [&] { C0505Request::Instance().Execute(out, "LIB01", "T", "V"); }},
        {C0506Record::kWireLength, [&] { C0506Request::Instance().Execute(out, "LIB01", 1, -1); }},
        {C0508Record::kWireLength, [&] { C0508Request::Instance().PInfo(out, "LIB01", 1, 1, printer); }},
        {C0530Record::kWireLength,
         [&] {
             C0530Request::Instance().SetInput("LIB01", "", "I", "", "", 0, 0);
             C0530Request::Instance().FetchPage(out, 0, 50);
             C0530Request::Instance().FetchPage(out, 1, 50);
         }},
        {C0531Record::kWireLength, [&] { C0531Request::Instance().All(out, "LIB01", "CTX"); }},
        {C0542Record::kWireLength,
         [&] {
             C0542Request::Instance().SetInput("LIB01", "", "", "", 0, 0, "");
             C0542Request::Instance().FetchPage(out, 0, 50);
         }},
        {C0534Record::kWireLength,
         [&] {
             C0534Request::Instance().SetInput("LIB01", 0, "");
             C0534Request::Instance().FetchPage(out, 0, 50);
         }},
        {C0540Record::kWireLength,
         [&] { C0540Request::Instance().Execute(out, "LIB01", 1, 1, 1, 1, "V", "I", "E", printer); }},
        {C0501Record::kWireLength, [&] { C0501Request::Instance().New(out, "LIB01", 1, "M", ""); }},
        {C0502Record::kWireLength,
         [&] {
             C0502Request::Instance().SetInput("LIB01", 1, 0);
             C0502Request::Instance().FetchPage(out, 0, 50);
         }},
        {C0503Record::kWireLength, [&] { C0503Request::Instance().Get(out, "LIB01", 1, 1); }},
        {C0503Record::kWireLength, [&] { C0503Request::Instance().Replace(out, "LIB01", 1, 1); }},
        {C0504Record::kWireLength, [&] { C0504Request::Instance().Order(out, "LIB01", 1, 1); }},
        {C0507Record::kWireLength, [&] { C0507Request::Instance().Execute(out, "LIB01", "V", 1, "", "", "M", "", ""); }},
        {C0532Record::kWireLength, [&] { C0532Request::Instance().Price(out, "LIB01", "SET", printer); }},
        {C0515Record::kWireLength, [&] { C0515Request::Instance().Get(out, "LIB01", 1, 1, 1); }},
        {C0515Record::kWireLength, [&] { C0515Request::Instance().Replace(out, "LIB01", 1, 1, 1); }},
        {C0514Record::kWireLength, [&] { C0514Request::Instance().Execute(out, "LIB01", 1, 1, 1); }},
        {C0523Record::kWireLength, [&] { C0523Request::Instance().Execute(out, "LIB01", 1, 1, 1, printer); }},
        {C0513Record::kWireLength, [&] { C0513Request::Instance().Get(out, "LIB01", "V", "I", 1, 0); }},
        {C0513Record::kWireLength, [&] { C0513Request::Instance().Replace(out, "LIB01", "V", "I", 1, 0); }},
        {C0518Record::kWireLength,
         [&] {
             C0518Request::Instance().SetInvoiceInput("LIB01", "V", "I", 0, "");
             C0518Request::Instance().FetchPage(out, 0, 50);
         }},
        {C0512Record::kWireLength, [&] { C0512Request::Instance().Execute(out, "LIB01", "V", "I"); }},
        {C0524Record::kWireLength, [&] { C0524Request::Instance().Execute(out, "LIB01", 1, 1); }},
        {C0533Record::kWireLength, [&] { C0533Request::Instance().Order(out, "LIB01", "V", "I", 1, 2026); }},
        {C0516Record::kWireLength, [&] { C0516Request::Instance().Single(out, "LIB01", 1, 1, printer); }},
        {C0517Record::kWireLength,
         [&] {
             C0517Request::Instance().SetInput("LIB01", 0, 0, "", "", "", "");
             C0517Request::Instance().FetchPage(out, 0, 50);
             C0517Request::Instance().FetchPage(out, 1, 50);
         }},
        {C0520Record::kWireLength, [&] { C0520Request::Instance().Order(out, "LIB01", 1, -1); }},
        {C0525Record::kWireLength,
         [&] {
             C0525Request::Instance().SetInput("LIB01", 1, 1, 0, "", "O", "");
             C0525Request::Instance().FetchPage(out, 0, 50);
         }},
        {C0526Record::kWireLength,
         [&] {
             std::string system, user;
             C0526Request::Instance().Get(out, "LIB01", 1, 1, "202612180000001", "O", system, user);
         }},
        {C0527Record::kWireLength, [&] { C0527Request::Instance().Enc(out, "LIB01", 1, 1); }},
        {C0528Record::kWireLength, [&] { C0528Request::Instance().EncDelete(out, "LIB01", 1, 1, "B", "202612180000001"); }},
        {C0509Record::kWireLength,
         [&] {
             int lines = 0;
             bool before = false, after = false;
             C0509Request::Instance().Start(out, "LIB01", lines, before, after, "L", "", "", 0);
             C0509Request::Instance().Direct(out, "LIB01", lines, before, after, "N");
         }},
        {C0541Record::kWireLength,
         [&] {
             std::string note;
             C0541Request::Instance().Execute(out, "LIB01", "GET-NOTE", 1, 1, note);
         }},
        {C0535Record::kWireLength,
         [&] {
             C0535Request::Instance().SetLibrary("LIB01");
             C0535Request::Instance().FetchPage(out, 0, 50);
         }},
        {C0543Record::kWireLength,
         [&] { C0543Request::Instance().Execute(out, "LIB01", "CHECK", "", "", "", "", 0, 0, printer); }},
        {C0122Record::kWireLength,
         [&] {
             C0122Request::Instance().SetInput("LIB01", "", 1, 0, "", "");
             C0122Request::Instance().FetchPage(out, 0, 50);
         }},
        {C0159Record::kWireLength, [&] { C0159Request::Instance().Collect(out, "LIB01", 1, 0, ""); }},
        {C0108Record::kWireLength, [&] { C0108Request::Instance().Execute(out, "LIB01", 1, "", 1, printer); }},
        {C0318Record::kWireLength, [&] { C0318Request::Instance().Execute(out, "LIB01", "B", printer); }},
    };
    for (int round = 0; round < 20; ++round) {
        for (const auto& [length, call] : calls) {
            // Whole, cut short, or longer than the record.
            const int lengths[] = {length, length / 2 + 7, length + 100};
            Answer(garbage(lengths[round % 3]));
            call();
        }
        EXPECT_LE(C0118Request::Instance().EntryCount(), 1000);
        EXPECT_LE(C0162Request::Instance().EntryCount(), 200);
        EXPECT_LE(C0530Request::Instance().ItemCount(), 50);
        EXPECT_LE(C0533Request::Instance().Errors().Size(), 100u);
        EXPECT_LE(C0159Request::Instance().CollectedLines().size(), 100u * 12500u);
    }
}

// A second call of the same request while the first waits is refused and
// leaves the first call's record alone.
class AcquisitionsReentryTest : public test::StandInServiceFixture {
  protected:
    WaitPump Pump() override {
        return [this] {
            if (reentered_)
                return;
            reentered_ = true;
            RequestResult second;
            C0120Request::Instance().Get(second, "LIB01", "OTHER");
            secondStatus_ = second.status;
            codeDuringWait_ = C0120Request::Instance().GetRecord().budgetCode;
        };
    }
    bool reentered_ = false;
    int secondStatus_ = 0;
    std::string codeDuringWait_;
};

TEST_F(AcquisitionsReentryTest, ASecondCallDuringTheWaitIsRefused) {
    C0120Request::Instance().Replace(out, "LIB01", "FIRST");
    EXPECT_EQ(out.status, 0);
    ASSERT_TRUE(reentered_);
    EXPECT_EQ(secondStatus_, requests::kStatusRequestBusy);
    EXPECT_EQ(codeDuringWait_, "FIRST");
    EXPECT_EQ(server.RequestCount(), 1u);
}

}  // namespace
}  // namespace vorla::murek
