// Replies no conforming server sends: lists and counts that lie, lengths that
// are not digits or run past their field, replies cut short, and random bytes.
// Every list stays inside its field and is flagged; nothing crashes.
#include <gtest/gtest.h>

#include <random>

#include "pelvo/requests/ItemServices.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/LoanServices.h"
#include "pelvo/requests/PatronServices.h"
#include "pelvo/requests/ReturnServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using requests::FieldPlace;
using requests::KeptList;
using requests::RequestResult;
using test::Entries;
using test::ScriptedReply;

class BadReplyTest : public test::StandInServiceFixture {
  protected:
    void Answer(std::string image) {
        server.ClearReplies();
        server.SetDefaultReply(ScriptedReply::FromRecord(std::move(image)));
    }
};

// One list of a service: where its count and its text stand, the call that
// reads it and the kept list to look at.
struct ListCase {
    const char* name;
    int wireLength;
    FieldPlace count;
    FieldPlace text;
    int replyStatus;  // a status the call delivers on
    std::function<void(RequestResult&)> call;
    std::function<const KeptList&()> kept;
    int extra = 0;  // entries the service reads beyond the count (the copy list's format line)
};

PrintoutParams NoPrinter() {
    return {};
}

std::vector<ListCase> Lists() {
    static C0445Request c0445;
    static C0457Request c0457;
    static C0404Request c0404;
    static C0461Request c0461;
    static C0406Request c0406;
    static C0402Request c0402;
    static C0441Request c0441;
    static C0438Request c0438;
    return {
        {"C0445 loan lines", C0445Record::kWireLength, C0445Record::Place(&C0445Record::loanLineCount),
         C0445Record::Place(&C0445Record::loanLines), 20, [](auto& o) { c0445.Get(o, "LIB01", 1, 1, "00"); },
         []() -> const KeptList& { return c0445.LoanLines(); }},
        {"C0445 check lines", C0445Record::kWireLength, C0445Record::Place(&C0445Record::checkLineCount),
         C0445Record::Place(&C0445Record::checkLines), 0, [](auto& o) { c0445.Get(o, "LIB01", 1, 1, "00"); },
         []() -> const KeptList& { return c0445.CheckLines(); }},
        {"C0457 lines", C0457Record::kWireLength, C0457Record::Place(&C0457Record::lineCount),
         C0457Record::Place(&C0457Record::lines), 0, [](auto& o) { c0457.List(o, "LIB01", "P", -1); },
         []() -> const KeptList& { return c0457.Items(); }},
        {"C0404 lines", C0404Record::kWireLength, C0404Record::Place(&C0404Record::lineCount),
         C0404Record::Place(&C0404Record::lines), 0, [](auto& o) { c0404.Execute(o, "LIB01", "P"); },
         []() -> const KeptList& { return c0404.Items(); }},
        {"C0461 copies", C0461Record::kWireLength, C0461Record::Place(&C0461Record::lineCount),
         C0461Record::Place(&C0461Record::lines), 0, [](auto& o) { c0461.ByBarcode(o, "LIB01", "B", true); },
         []() -> const KeptList& { return c0461.Items(); }, 1},
        {"C0406 lines", C0406Record::kWireLength, C0406Record::Place(&C0406Record::lineCount),
         C0406Record::Place(&C0406Record::lines), 0, [](auto& o) { c0406.Execute(o, "LIB01", 1, 1, 1); },
         []() -> const KeptList& { return c0406.Items(); }},
        {"C0402 lines", C0402Record::kWireLength, C0402Record::Place(&C0402Record::lineCount),
         C0402Record::Place(&C0402Record::lines), 0, [](auto& o) { c0402.Get(o, "LIB01", "B"); },
         []() -> const KeptList& { return c0402.Items(); }},
        {"C0441 loan lines", C0441Record::kWireLength, C0441Record::Place(&C0441Record::loanLineCount),
         C0441Record::Place(&C0441Record::loanLines), 0,
         [](auto& o) { c0441.Execute(o, "LIB01", "P", "L", "B", "00", false, false, NoPrinter(), nullptr); },
         []() -> const KeptList& { return c0441.LoanLines(); }},
        {"C0441 block lines", C0441Record::kWireLength, C0441Record::Place(&C0441Record::blockLineCount),
         C0441Record::Place(&C0441Record::blockLines), 20,
         [](auto& o) { c0441.Execute(o, "LIB01", "P", "L", "B", "00", false, false, NoPrinter(), nullptr); },
         []() -> const KeptList& { return c0441.BlockLines(); }},
        {"C0438 lines", C0438Record::kWireLength, C0438Record::Place(&C0438Record::lineCount),
         C0438Record::Place(&C0438Record::lines), 0,
         [](auto& o) { c0438.Load(o, "LIB01", "P", 'C', nullptr); },
         []() -> const KeptList& { return c0438.Items(); }},
    };
}

std::string Digits(long value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) > width)
        text = text.substr(0, static_cast<std::size_t>(width));
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

// A reply of `length` bytes: blank, status as given, the list's count and text.
std::string ReplyImage(const ListCase& list, int status, const std::string& count, const std::string& text,
                       int length) {
    std::string image(static_cast<std::size_t>(list.wireLength), ' ');
    image.replace(48, 6, Digits(status, 2) + "0000");
    image.replace(static_cast<std::size_t>(list.count.offset), static_cast<std::size_t>(list.count.width),
                  count);
    image.replace(static_cast<std::size_t>(list.text.offset),
                  std::min(text.size(), static_cast<std::size_t>(list.text.width)),
                  text.substr(0, static_cast<std::size_t>(list.text.width)));
    image.resize(static_cast<std::size_t>(length), ' ');
    return image;
}

// Whole entries up to six characters before the field's end, then one whose
// length runs past it.
std::string PastTheField(int width) {
    const auto w = static_cast<std::size_t>(width);
    std::string text;
    while (w - text.size() > 9006) text += Entries({std::string(8996, 'f')});
    text += Entries({std::string(w - text.size() - 10, 'g')});
    return text + "9999ab";
}

std::size_t Held(const KeptList& kept) {
    std::size_t total = 0;
    for (const std::string& entry : kept.All()) total += entry.size() + 4;
    return total;
}

TEST_F(BadReplyTest, EveryListStaysInItsFieldAndIsFlagged) {
    struct Bad {
        const char* name;
        std::function<std::string(const ListCase&)> count;
        std::function<std::string(const ListCase&)> text;
        bool cutShort;
        bool flagged;
        std::size_t kept;  // entries kept at most
    };
    auto count = [](long n) {
        return [n](const ListCase& l) { return Digits(std::max(0L, n - l.extra), l.count.width); };
    };
    auto entries = [](std::size_t n) {
        return [n](const ListCase&) { return Entries(std::vector<std::string>(n, "entry")); };
    };
    auto full = [](const ListCase& l) {
        return Entries(std::vector<std::string>(static_cast<std::size_t>(l.text.width / 9), "entry"));
    };
    const Bad cases[] = {
        {"count 0", count(0), entries(3), false, false, 0},
        {"count 1", count(1), entries(3), false, false, 1},
        {"at capacity", [](const ListCase& l) { return Digits(l.text.width / 9 - l.extra, l.count.width); },
         full, false, false, 100000},
        {"over capacity", count(9999), full, false, true, 100000},
        {"count over the entries", count(5), entries(2), false, true, 2},
        {"length not digits", count(3), [](const ListCase&) { return Entries({"a"}) + "00x5abc"; }, false,
         true, 1},
        {"length under 4", count(3), [](const ListCase&) { return Entries({"a"}) + "0002ab"; }, false, true,
         1},
        {"length past the field", count(50), [](const ListCase& l) { return PastTheField(l.text.width); },
         false, true, 100000},
        {"count not digits",
         [](const ListCase& l) { return std::string(static_cast<std::size_t>(l.count.width), 'x'); },
         entries(2), false, false, 0},
        {"cut short in the list", count(3), entries(3), true, true, 3},
    };
    for (const ListCase& list : Lists()) {
        for (const Bad& bad : cases) {
            const std::string text = bad.text(list);
            const int length = bad.cutShort ? list.text.offset + 12 : list.wireLength;
            Answer(ReplyImage(list, list.replyStatus, bad.count(list), text, length));
            list.call(out);
            const KeptList& kept = list.kept();
            const std::string where = std::string(list.name) + ": " + bad.name;
            EXPECT_EQ(out.status, list.replyStatus) << where;
            EXPECT_LE(Held(kept), static_cast<std::size_t>(list.text.width)) << where;
            EXPECT_LE(kept.Size(), bad.kept + static_cast<std::size_t>(list.extra)) << where;
            EXPECT_EQ(kept.Flagged(), bad.flagged) << where;
        }
    }
}

TEST_F(BadReplyTest, CountsOutsideTheirTablesAreHeld) {
    // Condition counts past the entries, or not digits.
    C0441Request loan;
    C0442Request giveBack;
    for (const char* count : {"99", "xx", "-1", "20"}) {
        std::string image = requests::MakeRecord<C0441Record>()->Image();
        image.replace(2928, 2, count);
        image.replace(2930 + 19 * 431, 21, "YLAST-ONE            ");
        Answer(image);
        loan.Execute(out, "LIB01", "P", "L", "B", "00", false, false, NoPrinter(), nullptr);
        const bool readable = std::string(count) == "99" || std::string(count) == "20";
        EXPECT_EQ(loan.FindCondition("LAST-ONE", nullptr, nullptr), readable) << count;

        std::string back = requests::MakeRecord<C0442Record>()->Image();
        back.replace(2255 + 36, 2, count);
        back.replace(2255 + 38 + 29 * 431, 21, "YLAST-ONE            ");
        Answer(back);
        giveBack.Execute(out, "LIB01", "RET-PELVO", "M", "B", false, 0, 0);
        EXPECT_EQ(giveBack.HasCondition("LAST-ONE", nullptr, nullptr), std::string(count) == "99") << count;
    }

    // Fast-loan warnings shorter than their fixed part stop the walk.
    C0453Request fast;
    std::string image = requests::MakeRecord<C0453Record>()->Image();
    image.replace(2857, 2, "03");
    image.replace(2859, 30, Entries({"0001YBok", "01", "0003NCnever"}));
    Answer(image);
    fast.Loan(out, "LIB01", "P", "B", "N", false, 0, "", NoPrinter());
    ASSERT_EQ(fast.Warnings().size(), 1u);
    EXPECT_TRUE(fast.WarningsBroken());
}

// Random replies for every operation: whatever comes back, nothing reads or
// writes past a field and every kept list fits its field.
TEST_F(BadReplyTest, RandomRepliesToEveryOperation) {
    std::mt19937 random(20261217);
    auto garbage = [&](int length) {
        const char alphabet[] = "0123456789 YNDd-x\t";
        std::string image(static_cast<std::size_t>(length), ' ');
        std::uniform_int_distribution<int> pick(0, sizeof alphabet - 2);
        for (char& c : image) c = alphabet[pick(random)];
        image.replace(48, 2, random() % 2 ? "00" : "20");
        return image;
    };
    C0445Request c0445;
    C0411Request c0411;
    C0453Request c0453;
    C0459Request c0459;
    C0457Request c0457;
    C0463Request c0463;
    C0404Request c0404;
    C0439Request c0439;
    C0461Request c0461;
    C0406Request c0406;
    C0402Request c0402;
    C0460Request c0460;
    C0441Request c0441;
    C0438Request c0438;
    C0443Request c0443;
    C0442Request c0442;
    C0446Request c0446;
    C0412Request c0412;
    C0437Request c0437;
    const PrintoutParams printer;
    struct Call {
        int length;
        std::function<void()> run;
    };
    const std::vector<Call> calls = {
        {14693, [&] { c0445.Get(out, "LIB01", 1, 1, "00"); }},
        {14693, [&] { c0445.ForceAuto(out, "LIB01", 1, 1, 0, 0, 1, "00", printer); }},
        {14693, [&] { c0445.MergeSelection(c0445.GetRecord().overrideList); }},
        {17484, [&] { c0411.Execute(out, "LIB01", "P", "L", printer); }},
        {3859, [&] { c0453.Loan(out, "LIB01", "P", "B", "N", false, 0, "", printer); }},
        {3859, [&] { c0453.Execute(out, "LIB01", "B", printer); }},
        {2270, [&] { c0459.Execute(out, "LIB01", 1, 1); }},
        {52503, [&] { c0457.List(out, "LIB01", "P", -1); }},
        {52503, [&] { c0457.Line(out, "LIB01", 1); }},
        {3248, [&] { c0463.Execute(out, "LIB01", "P", false); }},
        {12436, [&] { c0404.Recheck(out, "LIB01", "P"); }},
        {12436, [&] { c0404.MergeSelection(c0404.ReplySelection().Text()); }},
        {4023, [&] { c0439.Del(out, "LIB01", "P", "S"); }},
        {4023, [&] { c0439.Put(out, "LIB01", "P", "S", 1); }},
        {13060, [&] { c0461.ByBarcode(out, "LIB01", "B", true); }},
        {13129, [&] { c0406.Execute(out, "LIB01", 1, 1, 1); }},
        {40938, [&] { c0402.Get(out, "LIB01", "B"); }},
        {40938, [&] { c0402.Write(out, "LIB01", "B"); }},
        {3457, [&] { c0460.Bor(out, "LIB01", "P"); }},
        {23609, [&] { c0441.Execute(out, "LIB01", "P", "L", "B", "00", false, false, printer, nullptr); }},
        {72625, [&] { c0438.Load(out, "LIB01", "P", 'L', nullptr); }},
        {8866, [&] { c0443.Execute(out, "LIB01", printer); }},
        {65401, [&] { c0442.Execute(out, "LIB01", "RET-PELVO", "S", "B", false, 0, 0); }},
        {2270, [&] { c0446.Execute(out, "LIB01", 1, 1); }},
        {2277, [&] { c0412.Execute(out, "LIB01", "S", 1, 1); }},
        {2472, [&] { c0437.Execute(out, "LIB01", 1, 1, printer); }},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Call& call : calls) {
            std::uniform_int_distribution<int> cut(call.length / 2, call.length + 50);
            Answer(garbage(cut(random)));
            call.run();
        }
    }
    EXPECT_LE(Held(c0445.CheckLines()), 10000u);
    EXPECT_LE(Held(c0441.BlockLines()), 10000u);
    EXPECT_LE(Held(c0438.Items()), 20000u);
    EXPECT_LE(c0445.Selection().Count(), OverrideSelection::kMaxCodes);
    EXPECT_LE(c0404.Selection().Count(), OverrideSelection::kMaxCodes);
    EXPECT_LE(c0453.Warnings().size(), 99u);
    c0441.FindCondition("ON-HOLD", nullptr, nullptr);
    c0442.HasCondition("ON-HOLD", nullptr, nullptr);
}

}  // namespace
}  // namespace vorla::pelvo
