// Replies no conforming server sends: lists and counts that lie, lengths that
// are not digits or run past their field, replies cut short, and random bytes.
// Every list stays inside its field and is flagged; nothing crashes.
#include <gtest/gtest.h>

#include <random>

#include "pelvo/requests/CashServices.h"
#include "pelvo/requests/ItemServices.h"
#include "pelvo/requests/MaintenanceServices.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/LoanServices.h"
#include "pelvo/requests/PatronListServices.h"
#include "pelvo/requests/PatronServices.h"
#include "pelvo/requests/PhotoServices.h"
#include "pelvo/requests/PhotoTextServices.h"
#include "pelvo/requests/ReturnServices.h"
#include "pelvo/requests/UtilityServices.h"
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

// The lists of the photocopy, maintenance, patron tab, utility and cash requests.
// (The loans list is left to the random run: its four-digit count cannot
// announce more entries than its field holds.)
#define VORLA_LIST(name, R, countField, textField, status, callBody, keptBody)                      \
    ListCase {                                                                                      \
        name, R::kWireLength, R::Place(&R::countField), R::Place(&R::textField), status,            \
            [](RequestResult& o) { callBody; }, []() -> const KeptList& { return keptBody; }        \
    }

std::vector<ListCase> MoreLists() {
    static C0410Request c0410;
    static C0416Request c0416;
    static C0475Request c0475;
    static C0405Request c0405;
    static C0465Request c0465;
    static C0478Request c0478;
    static C0409Request c0409;
    static C0483Request c0483;
    static C0426Request c0426;
    static C0435Request c0435;
    static C0431Request c0431;
    static C0424Request c0424;
    static C0447Request c0447;
    static C0440Request c0440;
    static C0711Request c0711;
    static C0706Request c0706;
    return {
        VORLA_LIST("C0410 lines", C0410Record, lineCount, lines, 0, c0410.Execute(o, "LIB01", 1, 1, 0, ""),
                   c0410.Items()),
        VORLA_LIST("C0416 first", C0416Record, firstCount, lines, 0, c0416.Execute(o, "LIB01", 1, 1),
                   c0416.FirstList()),
        VORLA_LIST("C0475 lines", C0475Record, lineCount, lines, 0, c0475.List(o, "LIB01", 1, 1, 0, ""),
                   c0475.Items()),
        VORLA_LIST("C0405 lines", C0405Record, lineCount, lines, 0, c0405.List(o, "LIB01", "P"), c0405.Items()),
        VORLA_LIST("C0465 lines", C0465Record, lineCount, lines, 0, c0465.List(o, "LIB01", "P", -1),
                   c0465.Items()),
        VORLA_LIST("C0478 lines", C0478Record, lineCount, lines, 0, c0478.List(o, "LIB01", "P"), c0478.Items()),
        VORLA_LIST("C0409 lines", C0409Record, lineCount, lines, 0,
                   c0409.List(o, "LIB01", "P", "PHOTO-1", -1, 0, 0), c0409.Items()),
        VORLA_LIST("C0483 lines", C0483Record, lineCount, lines, 0, c0483.List(o, "LIB01", "P", -1),
                   c0483.Items()),
        VORLA_LIST("C0426 lines", C0426Record, firstCount, firstLines, 0, c0426.Get(o, "LIB01", "P", 1, 1),
                   c0426.Items()),
        VORLA_LIST("C0426 checks", C0426Record, secondCount, secondLines, 20, c0426.Get(o, "LIB01", "P", 1, 1),
                   c0426.Checks()),
        VORLA_LIST("C0435 lines", C0435Record, lineCount, lines, 0, c0435.Get(o, "LIB01", 1), c0435.Items()),
        VORLA_LIST("C0431 lines", C0431Record, lineCount, lines, 0, c0431.Get(o, "LIB01", 1), c0431.Items()),
        VORLA_LIST("C0424 lines", C0424Record, lineCount, lines, 0, c0424.Check(o, "LIB01", {}), c0424.Items()),
        VORLA_LIST("C0447 first", C0447Record, firstCount, lines, 0, c0447.Init(o, "LIB01"), c0447.Items()),
        VORLA_LIST("C0440 lines", C0440Record, loanLineCount, loanLines, 20, c0440.Get(o, "LIB01", 1, 1, "00"),
                   c0440.Items()),
        VORLA_LIST("C0440 checks", C0440Record, checkLineCount, checkLines, 0,
                   c0440.Get(o, "LIB01", 1, 1, "00"), c0440.Checks()),
        VORLA_LIST("C0711 lines", C0711Record, itemCount, lines, 0, c0711.Execute(o, "LIB01", "P"),
                   c0711.Items()),
        VORLA_LIST("C0706 lines", C0706Record, itemCount, lines, 0, c0706.Init(o, "LIB01", "P", 0, 0),
                   c0706.Items()),
    };
}
#undef VORLA_LIST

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
    std::vector<ListCase> lists = Lists();
    for (ListCase& more : MoreLists()) lists.push_back(std::move(more));
    for (const ListCase& list : lists) {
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
    // Condition counts past the entries, or not digits (the return's count bounds its
    // look-up; the loan's number is not read).
    C0441Request loan;
    C0442Request giveBack;
    for (const char* count : {"99", "xx", "-1", "20"}) {
        std::string image = requests::MakeRecord<C0441Record>()->Image();
        image.replace(2928, 2, count);
        image.replace(2930 + 19 * 431, 21, "YLAST-ONE            ");
        Answer(image);
        loan.Execute(out, "LIB01", "P", "L", "B", "00", false, false, NoPrinter(), nullptr);
        // The loan's number before its notes is not the client's to read: the
        // last note is found by its name whatever that number holds.
        EXPECT_TRUE(loan.FindCondition("LAST-ONE", nullptr, nullptr)) << count;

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
    // The photocopy, maintenance, patron tab, utility and cash requests.
    C0422Request c0422;
    C0410Request c0410;
    C0416Request c0416;
    C0470Request c0470;
    C0474Request c0474;
    C0475Request c0475;
    C0476Request c0476;
    C0405Request c0405;
    C0407Request c0407;
    C0482Request c0482;
    C0408Request c0408;
    C0465Request c0465;
    C0478Request c0478;
    C0452Request c0452;
    C0464Request c0464;
    C0409Request c0409;
    C0483Request c0483;
    C0484Request c0484;
    C0426Request c0426;
    C0435Request c0435;
    C0431Request c0431;
    C0433Request c0433;
    C0432Request c0432;
    C0424Request c0424;
    C0447Request c0447;
    C0428Request c0428;
    C0440Request c0440;
    C0430Request c0430;
    C0485Request c0485;
    C0705Request c0705;
    C0711Request c0711;
    C0710Request c0710;
    C0708Request c0708;
    C0706Request c0706;
    C0704Request c0704;
    C0703Request c0703;
    C0709Request c0709;
    c0705.SetQuery("LIB01", "P", "", "");
    c0484.SetRequests({"0000000010001"});
    const std::string key(15, '1');
    std::vector<std::string> allLoans;
    const std::vector<Call> moreCalls = {
        {3283, [&] { c0422.Get(out, "LIB01", 1, 1); }},
        {3283, [&] { c0422.Replace(out, "LIB01", 1, 1); }},
        {12890, [&] { c0410.Execute(out, "LIB01", 1, 1, 0, "HISTORY"); }},
        {52278, [&] { c0416.Execute(out, "LIB01", 1, 1); }},
        {52274, [&] { c0470.Hold(out, "LIB01", 1, 1, 1); }},
        {2794, [&] { c0474.Get(out, "LIB01", 1); }},
        {2794, [&] { c0474.Put(out, "LIB01", 1); }},
        {52290, [&] { c0475.List(out, "LIB01", 1, 1, 0, ""); }},
        {3329, [&] { c0476.Get(out, "LIB01", 1, 1, 1); }},
        {3329, [&] { c0476.Send(out, "LIB01", 1, 1, 1); }},
        {52291, [&] { c0405.List(out, "LIB01", "P"); }},
        {97312, [&] { c0407.List(out, "LIB01", "P", "LOAN-1", -1); }},
        {97312, [&] { c0407.Line(out, "LIB01", 1, 1); }},
        {97312, [&] { c0407.ListAll(out, "LIB01", "P", "LOAN-1", allLoans); }},
        {52282, [&] { c0482.Execute(out, "LIB01", "P"); }},
        {52270, [&] { c0408.Execute(out, "LIB01", 1, 1); }},
        {52276, [&] { c0465.List(out, "LIB01", "P", -1); }},
        {52584, [&] { c0478.List(out, "LIB01", "P"); }},
        {52584, [&] { c0478.Delete(out, "LIB01", 1, true, "n", printer); }},
        {2319, [&] { c0452.Execute(out, "LIB01", "P"); }},
        {2477, [&] { c0464.Update(out, "LIB01", "P", "loc", "gif"); }},
        {52305, [&] { c0409.List(out, "LIB01", "P", "PHOTO-1", -1, 0, 0); }},
        {52309, [&] { c0483.List(out, "LIB01", "P", -1); }},
        {8987, [&] { c0484.GetDef(out, "LIB01", "P"); }},
        {8987, [&] { c0484.Put(out, "LIB01", "P", vorla::Money::FromUnits(1), printer); }},
        {23547, [&] { c0426.Get(out, "LIB01", "P", 1, 1); }},
        {23547, [&] { c0426.Put(out, "LIB01", "P", 1, 1); }},
        {13392, [&] { c0435.Get(out, "LIB01", 1); }},
        {13392, [&] { c0435.Put(out, "LIB01", 1); }},
        {13886, [&] { c0431.Get(out, "LIB01", 1); }},
        {13886, [&] { c0431.Put(out, "LIB01", 1, printer); }},
        {2466, [&] { c0433.Execute(out, "LIB01", 1, printer); }},
        {2472, [&] { c0432.Execute(out, "LIB01", 1, 1, printer); }},
        {12663, [&] { c0424.Get(out, "LIB01"); }},
        {12663, [&] { c0424.Put(out, "LIB01", 1, 1, {}, printer); }},
        {52481, [&] { c0447.Init(out, "LIB01"); }},
        {2322, [&] { c0428.Change(out, "LIB01"); }},
        {23574, [&] { c0440.Get(out, "LIB01", 1, 1, "00"); }},
        {23574, [&] { c0440.Put(out, "LIB01", 1, 1, 20270101, 1200, "01", printer); }},
        {2476, [&] { c0430.Execute(out, "LIB01", 1, 1, 1, printer); }},
        {4487, [&] { c0485.RefPhoto(out, "LIB01", "n", 1, printer); }},
        {52354, [&] { c0705.FetchPage(out, 1, 50); }},
        {52301, [&] { c0711.Execute(out, "LIB01", "P"); }},
        {52282, [&] { c0710.Execute(out, "LIB01", "P", key); }},
        {18149, [&] { c0708.MultiP(out, "LIB01", "P", "", {key}, vorla::Money::FromUnits(-1), 0, 1, "", printer); }},
        {18149, [&] { c0708.GetNote(out, "LIB01", "P", {key}); }},
        {12649, [&] { c0706.Init(out, "LIB01", "P", 0, 0); }},
        {12649, [&] { c0706.New(out, "LIB01", "P", ""); }},
        {2474, [&] { c0704.Execute(out, "LIB01", "P", "", printer); }},
        {2484, [&] { c0703.Execute(out, "LIB01", "P", key, printer); }},
        {2482, [&] { c0709.Execute(out, "LIB01", 1, 0, 0, 0, 0, false, printer); }},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Call& call : moreCalls) {
            std::uniform_int_distribution<int> cut(call.length / 2, call.length + 50);
            Answer(garbage(cut(random)));
            call.run();
        }
    }
    EXPECT_LE(Held(c0426.Checks()), 10000u);
    EXPECT_LE(Held(c0440.Checks()), 10000u);
    EXPECT_LE(c0705.Items().size(), 50u);
    EXPECT_LE(Held(c0706.Items()), 10000u);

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
