// Replies no conforming server sends to the acquisitions requests: counts
// that lie, lengths that are not digits or run past their field, replies cut
// short, random bytes; and a second call while the first one waits. Every
// list stays inside its field and is flagged; nothing crashes.
#include <gtest/gtest.h>

#include <random>

#include "murek/requests/BudgetRequests.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "murek/requests/ClaimRequests.h"
#include "murek/requests/CurrencyRequests.h"
#include "murek/requests/InvoiceRequests.h"
#include "murek/requests/OrderLookupRequests.h"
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
};

std::vector<ListCase> Lists() {
    static const PrintoutParams printer;
    auto& c0118 = C0118Request::Instance();
    auto& c0162 = C0162Request::Instance();
    auto& c0126 = C0126Request::Instance();
    auto& c0530 = C0530Request::Instance();
    auto& c0542 = C0542Request::Instance();
    auto& c0534 = C0534Request::Instance();
    c0126.SetInput("LIB01", "B", "");
    c0530.SetInput("LIB01", "", "I", "", "", 0, 0);
    c0542.SetInput("LIB01", "", "", "", 0, 0, "");
    c0534.SetInput("LIB01", 0, "");
    // A page's count names its lines; the heading comes on top.
    return {
        {"C0118 currencies", C0118Record::kWireLength, C0118Record::Place(&C0118Record::entryCount),
         C0118Record::Place(&C0118Record::entries), 1000, [&c0118](auto& o) { c0118.Execute(o, "LIB01", 1); },
         [&c0118] { return Of(c0118.Entries()); }},
        {"C0162 claims", C0162Record::kWireLength, C0162Record::Place(&C0162Record::entryCount),
         C0162Record::Place(&C0162Record::entries), 200, [&c0162](auto& o) { c0162.Execute(o, "LIB01", 1, 1); },
         [&c0162] { return Of(c0162.Entries()); }},
        {"C0126 transactions", C0126Record::kWireLength, C0126Record::Place(&C0126Record::count),
         C0126Record::Place(&C0126Record::page), 51, [&c0126](auto& o) { c0126.FetchPage(o, 0, 50); },
         [&c0126] { return Of(c0126); }},
        {"C0530 bulk orders", C0530Record::kWireLength, C0530Record::Place(&C0530Record::count),
         C0530Record::Place(&C0530Record::page), 51, [&c0530](auto& o) { c0530.FetchPage(o, 0, 50); },
         [&c0530] { return Of(c0530); }},
        {"C0542 bulk arrivals", C0542Record::kWireLength, C0542Record::Place(&C0542Record::count),
         C0542Record::Place(&C0542Record::page), 51, [&c0542](auto& o) { c0542.FetchPage(o, 0, 50); },
         [&c0542] { return Of(c0542); }},
        {"C0534 EDI errors", C0534Record::kWireLength, C0534Record::Place(&C0534Record::count),
         C0534Record::Place(&C0534Record::page), 51, [&c0534](auto& o) { c0534.FetchPage(o, 0, 50); },
         [&c0534] { return Of(c0534); }},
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
    image.replace(48, 6, "000000");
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
            const bool counted = list.capacity > 51;
            long announced = bad.count;
            if (announced == -2)  // exactly as many as the list holds
                announced = static_cast<long>(list.capacity) - 1;
            // A counted list's count names its heading too (a count of 0 stays 0).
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
            EXPECT_EQ(out.status, 0) << where;
            EXPECT_LE(held.bytes, static_cast<std::size_t>(list.text.width)) << where;
            EXPECT_LE(held.entries, list.capacity) << where;
            if (std::string(bad.name) == "at capacity") {
                // A full list: all kept, unflagged, when its lines fit the field.
                if (static_cast<std::size_t>(list.text.width) >= (list.capacity) * 9)
                    EXPECT_EQ(held.entries, list.capacity) << where;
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
