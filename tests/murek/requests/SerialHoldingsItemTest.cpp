// Subscription lists and tree texts, holdings links, and the item label,
// set, binding and call-number requests through the real router.
#include <gtest/gtest.h>

#include "acquisitions/requests/HoldingsLinkRequests.h"
#include "acquisitions/requests/ItemSetRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using requests::kStatusValueDoesNotFit;
using test::At;
using test::Entries;
using test::Padded;

class SerialHoldingsItemTest : public test::StandInServiceFixture {};

PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 1;
    params.deviceNames[0] = "LABELS";
    return params;
}

TEST_F(SerialHoldingsItemTest, C0337SendsZerosForMinusOneAndItemDocForZero) {
    C0337Request request;
    Reply<C0337Record>("ALL", [](C0337Record& r) {
        r.nodeTexts[0] = "(3)";
        r.nodeTexts[20] = "Bib text";
    });
    request.All(out, "LIB01", 9, -1, -1, 4);
    EXPECT_EQ(At(Received(0), 2264, 14), std::string(14, '0'));
    EXPECT_EQ(request.NodeText("Control"), "(3)");
    EXPECT_EQ(request.NodeText("BibInfo"), "Bib text");
    EXPECT_EQ(request.NodeText("DocTriggerList"), "");
    request.All(out, "LIB01", 9, 5, 2, 1);
    EXPECT_EQ(At(Received(1), 2264, 14), "00000500002001");

    struct Case {
        int call;
        long a, b;
        const char* sub;
        const char* keys;
    } cases[] = {
        {0, 0, 0, "ITEM-DOC", "00000000000000"}, {0, -1, 0, "ITEM-DOC", "00000000000000"},
        {0, 8, 0, "ITEM", "00000800000000"},     {1, 0, 3, "SUBSC-DOC", "00000000000000"},
        {1, 4, 3, "SUBSC", "00000000004003"},    {2, 0, 0, "ROUT", "00000000000000"},
        {3, 0, 0, "CONTROL", "00000000000000"},  {4, 0, 0, "BIB", "00000000000000"},
    };
    for (const auto& c : cases) {
        if (c.call == 0)
            request.Item(out, "LIB01", 9, c.a);
        else if (c.call == 1)
            request.Subsc(out, "LIB01", 9, c.a, c.b);
        else if (c.call == 2)
            request.Rout(out, "LIB01", 9);
        else if (c.call == 3)
            request.Control(out, "LIB01", 9);
        else
            request.Bib(out, "LIB01", 9);
        EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded(c.sub, 10)) << c.sub << c.a;
        EXPECT_EQ(At(ReceivedLast(), 2264, 14), c.keys) << c.sub << c.a;
    }
    // Every call blanks the record: a failed call leaves no texts.
    Status("C0337", "ALL", 3);
    request.All(out, "LIB01", 9, 0, 0, 0);
    EXPECT_EQ(request.NodeText("Control"), "");
}

TEST_F(SerialHoldingsItemTest, C0301AndC0345) {
    C0301Request openAll;
    Reply<C0301Record>("", [](C0301Record& r) { r.header.extraText = "opened all"; });
    openAll.Execute(out, "LIB01", 9, 2, 1);
    EXPECT_EQ(out.extraText, "opened all");
    EXPECT_EQ(At(Received(0), 2255, 17), "00000000900002001");

    C0345Request names;
    Reply<C0345Record>("GET", [](C0345Record& r) {
        r.vendorName = "Serials Vendor Ltd";
        r.subLibraryName = "All sub-libraries";
    });
    names.Get(out, "LIB01", "ALL", "VEND01");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(Sent<C0345Record>(1)->subLibrary, "ALL");
    EXPECT_EQ(names.GetRecord().vendorName, "Serials Vendor Ltd");
    names.Get(out, "LIB01", "TOOLONG", "VEND01");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
}

// The holdings tab: list, "NewHol" with what the list left, list again;
// "LinkHol" with a line's record number.
TEST_F(SerialHoldingsItemTest, HoldingsListNewHoldingsAndListAgain) {
    Queue<C0341Record>("", [](C0341Record& r) {
        r.selectLine = 0;
        r.holdingsLibrary = "HOL01";
        r.recordNumber = 555;
        r.entryCount = 2;
        r.entries = Entries({"format", "HOL01000000444Y linked"});
    });
    Queue<C0330Record>("", [](C0330Record& r) {
        r.replyLibrary = "HOL01";
        r.replyRecordNumber = 556;
    });
    Queue<C0341Record>("", [](C0341Record& r) {
        r.selectLine = 2;
        r.entryCount = 3;
        r.entries = Entries({"format", "HOL01000000444N", "HOL01000000556Y new"});
    });
    auto& list = C0341Request::Instance();
    list.Execute(out, "LIB01", 9, 2, 1);
    EXPECT_EQ(list.List().LineToSelect(), 1);
    C0330Request::Instance().Execute(out, "LIB01", 9, 2, 1, list.List().library, list.List().recordNumber);
    const auto newHol = Sent<C0330Record>(1);
    EXPECT_EQ(newHol->holdingsLibrary, "HOL01");
    EXPECT_EQ(newHol->recordNumber, 555);
    EXPECT_EQ(C0330Request::Instance().Reply().replyRecordNumber, 556);
    list.Execute(out, "LIB01", 9, 2, 1);
    EXPECT_EQ(list.Entries().Lines(), 2u);
    EXPECT_EQ(list.List().LineToSelect(), 2);
    // A failed list keeps the last one.
    Status("C0341", "", 4);
    list.Execute(out, "LIB01", 9, 2, 1);
    EXPECT_EQ(list.Entries().Lines(), 2u);

    const long record = HoldingsLineRecordNumber(list.Entries().Line(1));
    EXPECT_EQ(record, 556);
    C0331Request::Instance().Execute(out, "LIB01", 9, 2, 1, record);
    EXPECT_EQ(At(ReceivedLast(), 2255, 26), "00000000900002001000000556");
    C0333Request::Instance().Execute(out, "LIB01", 9, 2, 1);
    EXPECT_EQ(ReceivedLast().size(), static_cast<std::size_t>(C0333Record::kWireLength));
    EXPECT_EQ(HoldingsLineRecordNumber("HOL01 12"), 0);
    EXPECT_EQ(HoldingsLineRecordNumber("HOL01000000x12"), 0);
}

TEST_F(SerialHoldingsItemTest, C0912OnePageAndContinuedPages) {
    auto& list = C0912Request::Instance();
    Reply<C0912Record>("", [](C0912Record& r) {
        r.moreFlag = "N";
        r.selectLine = 2;
        r.holdingsLibrary = "HOL01";
        r.recordNumber = 7;
        r.entryCount = 3;
        r.entries = Entries({"format", "HOL01000000001Y", "HOL01000000002 "});
    });
    list.ExecuteAll(out, "LIB01", 9, 4);
    EXPECT_EQ(server.Requests().size(), 1u);
    const auto first = Sent<C0912Record>(0);
    EXPECT_EQ(first->moreFlag, "Y");
    EXPECT_EQ(first->continuation, 0);
    EXPECT_EQ(list.EntryCount(), 3);
    EXPECT_EQ(list.LineToSelect(), 2);
    EXPECT_FALSE(list.Cut());

    // Continued: the second request carries the first reply's continuation
    // number and an empty reply area.
    Queue<C0912Record>("", [](C0912Record& r) {
        r.documentNumber = 9;
        r.itemSequence = 4;
        r.continuation = 12;
        r.moreFlag = "Y";
        r.entryCount = 2;
        r.entries = Entries({"format", "HOL01000000001Y"});
    });
    Queue<C0912Record>("", [](C0912Record& r) {
        r.continuation = 0;
        r.moreFlag = "N";
        r.holdingsLibrary = "HOL02";
        r.recordNumber = 8;
        r.entryCount = 1;
        r.entries = Entries({"HOL02000000003 "});
    });
    list.ExecuteAll(out, "LIB01", 9, 4);
    const auto second = Sent<C0912Record>(2);
    EXPECT_EQ(second->continuation, 12);
    EXPECT_EQ(second->moreFlag, "Y");
    EXPECT_EQ(second->documentNumber, 9);
    EXPECT_EQ(At(Received(2), 2297, 50000), std::string(50000, ' '));
    // The last entry's trailing blanks are cut with the field's.
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"format", "HOL01000000001Y", "HOL02000000003"}));
    EXPECT_EQ(list.Library(), "HOL02");
    EXPECT_EQ(list.RecordNumber(), 8);
    EXPECT_EQ(list.PagesRead(), 2u);
}

TEST_F(SerialHoldingsItemTest, C0912ReadingIsBounded) {
    auto& list = C0912Request::Instance();
    // Always "more" with a new continuation: 100 pages, then stop, joined.
    int page = 0;
    server.SetReplyMaker("C0912", "", [&](const std::string& request) {
        auto r = requests::MakeRecord<C0912Record>();
        r->SetImage(request);
        r->Unpack();
        r->continuation = ++page % 10000;
        r->moreFlag = "Y";
        r->entryCount = 1;
        r->entries = Entries({"line " + std::to_string(page)});
        r->Pack();
        return test::ScriptedReply::FromRecord(r->Image());
    });
    list.ExecuteAll(out, "LIB01", 9, 4);
    EXPECT_EQ(server.Requests().size(), 100u);
    EXPECT_TRUE(list.Cut());
    EXPECT_EQ(list.EntryCount(), 100);
    EXPECT_EQ(list.Entries().back(), "line 100");

    // An unchanged continuation number would ask for the same page again.
    server.SetReplyMaker("C0912", "", [](const std::string& request) {
        auto r = requests::MakeRecord<C0912Record>();
        r->SetImage(request);
        r->Unpack();
        r->moreFlag = "Y";
        r->entryCount = 1;
        r->entries = Entries({"again"});
        r->Pack();
        return test::ScriptedReply::FromRecord(r->Image());
    });
    list.ExecuteAll(out, "LIB01", 9, 4);
    EXPECT_EQ(server.Requests().size(), 101u);
    EXPECT_TRUE(list.Cut());
    EXPECT_EQ(list.EntryCount(), 1);

    // A failure mid-way: the pages read are joined and the status reaches the caller.
    Queue<C0912Record>("", [](C0912Record& r) {
        r.continuation = 5;
        r.moreFlag = "Y";
        r.entryCount = 2;
        r.entries = Entries({"format", "first"});
    });
    Queue<C0912Record>("", [](C0912Record& r) { r.header.returnStatus = 9; });
    list.ExecuteAll(out, "LIB01", 9, 4);
    EXPECT_EQ(out.status, 9);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"format", "first"}));
    EXPECT_FALSE(list.Cut());
}

TEST_F(SerialHoldingsItemTest, C0910C0911C0913) {
    Reply<C0910Record>("", [](C0910Record& r) {
        r.replyLibrary = "HOL01";
        r.replyRecordNumber = 42;
    });
    C0910Request::Instance().Execute(out, "LIB01", 9, 4, "HOL01", 41);
    EXPECT_EQ(At(Received(0), 2255, 29), "000000009000004HOL01000000041");
    EXPECT_EQ(C0910Request::Instance().Reply().replyRecordNumber, 42);
    C0911Request::Instance().Execute(out, "LIB01", 9, 4, 42);
    EXPECT_EQ(At(Received(1), 2255, 24), "000000009000004000000042");
    C0913Request::Instance().Execute(out, "LIB01", 9, 4);
    EXPECT_EQ(At(Received(2), 2255, 15), "000000009000004");
    C0910Request::Instance().Execute(out, "LIB01", 9, 4, "HOLD01", 41);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
}

TEST_F(SerialHoldingsItemTest, C0903SendsWhatTheCallerWroteAndRefusesMoreThanAHundred) {
    C0903Request request;
    std::vector<LabelItemKey> items;
    for (long i = 1; i <= 100; ++i) items.push_back({500, i});
    ASSERT_TRUE(request.SetItems(items));
    Reply<C0903Record>("", [](C0903Record& r) { r.printout.file = "labels.prn"; });
    request.Execute(out, "LIB01", Printer());
    EXPECT_EQ(request.PrintFileName(), "labels.prn");
    const auto sent = Sent<C0903Record>(0);
    EXPECT_EQ(sent->itemCount, 100);
    EXPECT_EQ(sent->items[99].itemSequence, 100);
    EXPECT_EQ(At(Received(0), 2457, 19), "0100000000500000001");

    ASSERT_TRUE(request.SetItems(items));
    items.push_back({500, 101});
    EXPECT_FALSE(request.SetItems(items));
    EXPECT_EQ(request.GetRecord().itemCount, 100);
    request.GetRecord().itemCount = 101;
    request.Execute(out, "LIB01", Printer());
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), 1u);
    // Fewer items empty the slots after them; a failure keeps the file name.
    ASSERT_TRUE(request.SetItems({{7, 8}}));
    Status("C0903", "", 2);
    request.Execute(out, "LIB01", Printer());
    EXPECT_EQ(Sent<C0903Record>(1)->items[1].documentNumber, 0);
    EXPECT_EQ(request.PrintFileName(), "labels.prn");
}

TEST_F(SerialHoldingsItemTest, C0916AddAnsweredTwentyOneIsRepeatedWithReplace) {
    C0916Request request;
    Queue<C0916Record>("ADD", [](C0916Record& r) {
        r.header.returnStatus = C0916Request::kStatusPreviousSet;
        r.header.errorText = "a set exists";
    });
    Queue<C0916Record>("ADD", [](C0916Record& r) { r.header.returnStatus = C0916Request::kStatusAdded; });
    request.Add(out, "LIB01", 9, {1, 2, 3}, false);
    ASSERT_EQ(out.status, 21);
    request.Add(out, "LIB01", 9, {1, 2, 3}, true);
    EXPECT_EQ(out.status, 25);
    const auto adds = SentOf<C0916Record>("C0916", "ADD");
    ASSERT_EQ(adds.size(), 2u);
    EXPECT_EQ(adds[0]->replaceFlag, "N");
    EXPECT_EQ(adds[1]->replaceFlag, "Y");
    EXPECT_EQ(adds[1]->count, 3);
    EXPECT_EQ(adds[1]->itemSequences[2], 3);
    EXPECT_EQ(adds[1]->itemSequences[3], 0);

    request.Delete(out, "LIB01", 9, {4});
    EXPECT_EQ(At(ReceivedLast(), 2255, 1), " ");

    // More than 5000 are refused unsent: a second ADD would replace the first part.
    std::vector<long> many(5001, 1);
    request.Add(out, "LIB01", 9, many, false);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    many.pop_back();
    request.Add(out, "LIB01", 9, many, false);
    EXPECT_EQ(Sent<C0916Record>(server.Requests().size() - 1)->count, 5000);
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(SerialHoldingsItemTest, C0905BindsInTheGivenOrderUpToFourHundred) {
    C0905Request request;
    request.Execute(out, "LIB01", 9, {30, 10, 20});
    EXPECT_EQ(At(Received(0), 2264, 18), "000030000010000020");
    EXPECT_EQ(At(Received(0), 4664, 3), "003");
    request.Execute(out, "LIB01", 9, std::vector<long>(401, 1));
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    request.Execute(out, "LIB01", 9, std::vector<long>(400, 1));
    EXPECT_EQ(At(Received(1), 4664, 3), "400");
}

TEST_F(SerialHoldingsItemTest, C0915GetDefAndGet) {
    C0915Request request;
    Reply<C0915Record>("GET-DEF", [](C0915Record& r) {
        r.itemPart1 = "A12";
        r.callNumber = "QA 76";
        r.secondCode = "";
        r.header.extraText = "defaults";
    });
    request.GetDef(out, "LIB01", "MAIN", 9, "REF", "QA", "A1", "1", "2", "part 2");
    EXPECT_EQ(out.extraText, "defaults");
    EXPECT_EQ(request.SecondCodeFor("2"), "2");
    EXPECT_EQ(request.GetRecord().itemPart1, "A12");
    const auto def = Sent<C0915Record>(0);
    EXPECT_EQ(def->itemPart2, "part 2");
    EXPECT_EQ(def->secondCode, "2");
    EXPECT_EQ(At(Received(0), 2255, 202), "00" + std::string(200, ' '));
    Reply<C0915Record>("GET-DEF", [](C0915Record& r) { r.secondCode = "7"; });
    request.GetDef(out, "LIB01", "MAIN", 9, "REF", "QA", "A1", "1", "2", "part 2");
    EXPECT_EQ(request.SecondCodeFor("2"), "7");

    request.Get(out, "LIB01", "MAIN", 9, "REF", "QA", "A1", "1", "2", "picked", "TAG01");
    const auto get = Sent<C0915Record>(2);
    EXPECT_EQ(get->itemPart2, "");
    EXPECT_EQ(get->pickedText, "picked");
    EXPECT_EQ(get->tagCode, "TAG01");
    request.Get(out, "LIB01", "MAIN", 9, "REF", std::string(81, 'Q'), "A1", "1", "2", "picked", "TAG01");
    EXPECT_EQ(out.errorText, "call number");
    EXPECT_EQ(server.Requests().size(), 3u);
}

}  // namespace
}  // namespace vorla::murek
