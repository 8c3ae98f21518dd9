// Prediction patterns, pattern links and templates, and the serial finds
// through the real router.
#include <gtest/gtest.h>

#include "murek/requests/PatternLinkRequests.h"
#include "murek/requests/PredictionPatternRequests.h"
#include "murek/requests/SerialFindRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using requests::kStatusValueDoesNotFit;
using test::At;
using test::Entries;
using test::Padded;

class SerialPatternTest : public test::StandInServiceFixture {};

TEST_F(SerialPatternTest, C0342TemplateSendsOnlyTheTemplateAndTheReplyFillsTheCaption) {
    C0342Request request;
    Reply<C0342Record>("GET", [](C0342Record& r) { r.frequency = "OLD"; });
    request.Get(out, "LIB01", 9, "853", 12);
    EXPECT_EQ(request.Link(), 12);
    Reply<C0342Record>("TEMPLATE", [](C0342Record& r) {
        r.enumerationCaptions[0] = "v.";
        r.units[7].units = "12";
        r.units[7].continuity = "C";
        r.regularity = "monthly";
    });
    request.Template(out, "LIB01", "T01", "template text");
    const auto sent = Sent<C0342Record>(1);
    EXPECT_EQ(sent->documentNumber, 0);
    EXPECT_EQ(sent->tag, "");
    EXPECT_EQ(sent->link, 0);
    EXPECT_EQ(sent->frequency, "");
    EXPECT_EQ(sent->templateCode, "T01");
    EXPECT_EQ(sent->templateText, "template text");
    EXPECT_EQ(request.GetRecord().enumerationCaptions[0], "v.");
    // The units of level H and its continuity code, back to back.
    EXPECT_EQ(request.GetRecord().units[7].continuity, "C");
    EXPECT_EQ(request.Link(), 12);

    request.Template(out, "LIB01", "TOOLONG", "x");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    request.Template(out, "LIB01", "T", std::string(2001, 'x'));
    EXPECT_EQ(out.errorText, "template text");
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(SerialPatternTest, C0342NewKeepsTheLinkOfASuccessfulReplyOnly) {
    C0342Request request;
    Reply<C0342Record>("NEW", [](C0342Record& r) { r.link = 4711; });
    auto own = request.OwnCopy();
    own->calendarChange = "0101";
    request.New(out, "LIB01", 9, "853", 999999, own.get());
    EXPECT_EQ(request.Link(), 4711);
    const auto sent = Sent<C0342Record>(0);
    EXPECT_EQ(sent->link, 999999);
    EXPECT_EQ(sent->calendarChange, "0101");
    Status("C0342", "NEW", 20, "field");
    request.New(out, "LIB01", 9, "853", 999999);
    EXPECT_EQ(request.Link(), 4711);
    request.Delete(out, "LIB01", 9, "853", 31);
    EXPECT_EQ(request.Link(), 31);
}

TEST_F(SerialPatternTest, C0338MoveWithEqualKeysIsStillAMove) {
    C0338Request request;
    Reply<C0338Record>("GET", [](C0338Record& r) {
        r.chronologyValues[4] = "M";
        r.startDate = 20260101;
    });
    request.Get(out, "LIB01", 9, "A", 5, 1);
    request.GetRecord().enumerationValues[0] = "edited";
    request.Move(out, "LIB01", 9, "A", 5, 1, "A", 5, 1);
    const auto sent = Sent<C0338Record>(1);
    EXPECT_EQ(sent->header.subFunction, "MOVE");
    EXPECT_EQ(sent->type, "A");
    EXPECT_EQ(sent->newType, "A");
    EXPECT_EQ(sent->link, 5);
    EXPECT_EQ(sent->newLink, 5);
    EXPECT_EQ(sent->newCopy, 1);
    EXPECT_EQ(sent->enumerationValues[0], "edited");
    EXPECT_EQ(sent->chronologyValues[4], "M");
    EXPECT_EQ(sent->startDate, 20260101);

    request.Move(out, "LIB01", 9, "A", 5, 1, "B", 6, 2);
    const auto moved = Sent<C0338Record>(2);
    EXPECT_EQ(moved->type, "A");
    EXPECT_EQ(moved->newType, "B");
    EXPECT_EQ(moved->newLink, 6);
    EXPECT_EQ(At(Received(2), 2279, 15), "00000000600002B");

    for (auto [call, sub] : {std::pair{0, "GET"}, {1, "DELETE"}, {2, "TEMPLATE"}}) {
        if (call == 0)
            request.Get(out, "LIB01", 9, "A", 5, 1);
        else if (call == 1)
            request.Delete(out, "LIB01", 9, "A", 5, 1);
        else
            request.Template(out, "LIB01", "T1", "text");
        const auto blanked = Sent<C0338Record>(server.Requests().size() - 1);
        EXPECT_EQ(blanked->header.subFunction, sub);
        EXPECT_EQ(blanked->enumerationValues[0], "") << sub;
    }
}

TEST_F(SerialPatternTest, C0336SendsPatternOrLevelAndKeepsTheTextOnZero) {
    C0336Request request;
    Reply<C0336Record>("PATTERN", [](C0336Record& r) { r.displayText = "<p>pattern</p>"; });
    request.Execute(out, "LIB01", 9, "A", 5, 1, false);
    EXPECT_EQ(request.DisplayText(), "<p>pattern</p>");
    EXPECT_EQ(Sent<C0336Record>(0)->type, "A");
    Status("C0336", "LEVEL-X", 2);
    request.Execute(out, "LIB01", 9, "A", 5, 1, true);
    EXPECT_EQ(At(Received(1), 10, 10), Padded("LEVEL-X", 10));
    EXPECT_EQ(request.DisplayText(), "<p>pattern</p>");
}

TEST_F(SerialPatternTest, C0316AndC0322) {
    C0316Request open;
    Reply<C0316Record>("", [](C0316Record& r) { r.header.extraText = "opened"; });
    open.Execute(out, "LIB01", 1, "LIB02", 2, "C", 3, 4);
    EXPECT_EQ(out.extraText, "opened");
    const auto sent = Sent<C0316Record>(0);
    EXPECT_EQ(sent->entryLibrary, "LIB02");
    EXPECT_EQ(sent->entryDocument, 2);
    EXPECT_EQ(sent->copy, 4);
    EXPECT_EQ(At(Received(0), 2293, 18), std::string(18, '0'));

    C0322Request kind;
    Reply<C0322Record>("", [](C0322Record& r) { r.code = "HOL"; });
    kind.Execute(out, "LIB01", 9);
    EXPECT_TRUE(kind.OnHoldingsRecord());
    Reply<C0322Record>("", [](C0322Record& r) { r.code = ""; });
    kind.Execute(out, "LIB01", 9);
    EXPECT_FALSE(kind.OnHoldingsRecord() || kind.OnAdministrativeRecord() || kind.HasSchedule());
    Reply<C0322Record>("", [](C0322Record& r) {
        r.header.returnStatus = 1;
        r.code = "Z12";
    });
    kind.Execute(out, "LIB01", 9);
    EXPECT_EQ(kind.Code(), "");
}

TEST_F(SerialPatternTest, C0343CountsTwoAndOne) {
    C0343Request request;
    Reply<C0343Record>("CHK-ALL", [](C0343Record& r) {
        r.itemCount = 2;
        r.items = Entries({"header", "LIB02 000000055 holdings"});
        r.candidateLibrary = "LIB02";
        r.candidateDocument = 55;
        r.selectPosition = 0;
    });
    request.All(out, "LIB01", true, 9);
    EXPECT_TRUE(request.SingleCandidate());
    EXPECT_EQ(request.Library(), "LIB02");
    EXPECT_EQ(request.DocumentNumber(), 55);
    EXPECT_EQ(request.Items().Heading(), "header");
    EXPECT_EQ(At(Received(0), 2264, 8), "00000000");

    Reply<C0343Record>("SUBSC", [](C0343Record& r) {
        r.itemCount = 1;
        r.items = Entries({"header only"});
    });
    request.Subsc(out, "LIB01", false, 9, 12, 3);
    EXPECT_EQ(request.ItemCount(), 1);
    EXPECT_FALSE(request.SingleCandidate());
    EXPECT_EQ(request.DocumentNumber(), 0);
    EXPECT_EQ(At(Received(1), 2264, 8), "00012003");

    // A failure keeps the list; the returned document number was cleared before it.
    Reply<C0343Record>("ALL", [](C0343Record& r) {
        r.header.returnStatus = 3;
        r.candidateDocument = 99;
    });
    request.All(out, "LIB01", false, 9);
    EXPECT_EQ(request.ItemCount(), 1);
    EXPECT_EQ(request.DocumentNumber(), 0);
    // Counts over the field are held to it and flagged.
    Reply<C0343Record>("ALL", [](C0343Record& r) {
        r.itemCount = 9999;
        r.items = Entries({"h", "a", "b"});
    });
    request.All(out, "LIB01", false, 9);
    EXPECT_EQ(request.ItemCount(), 3);
    EXPECT_TRUE(request.Items().Flagged());
}

TEST_F(SerialPatternTest, C0344AFailedFileListKeepsThePreviousGroupsTemplates) {
    C0344Request request;
    Reply<C0344Record>("LIST", [](C0344Record& r) {
        r.itemCount = 2;
        r.items = Entries({"groups", std::string("GROUP-A") + std::string(193, ' ') + "Group A"});
    });
    request.List(out, "LIB01");
    ASSERT_EQ(request.Items().Lines(), 1u);
    const std::string key = C0344Request::GroupKey(request.Items().Line(0));
    EXPECT_EQ(key.size(), 200u);

    Reply<C0344Record>("FILE-LIST", [](C0344Record& r) {
        r.itemCount = 3;
        r.items = Entries({"templates",
                           "T0001"
                           "0004text",
                           "T0002"
                           "0002ab"});
    });
    request.FileList(out, "LIB01", "CAPT", key);
    const auto sent = Sent<C0344Record>(1);
    EXPECT_EQ(sent->keyText, "GROUP-A");
    EXPECT_EQ(sent->kind, "CAPT");
    EXPECT_EQ(request.Items().Lines(), 2u);

    Status("C0344", "FILE-LIST", 7, "no such group");
    request.FileList(out, "LIB01", "LVLX", key);
    EXPECT_EQ(out.status, 7);
    EXPECT_EQ(request.Items().Lines(), 2u);
    EXPECT_EQ(request.Items().Line(1), "T00020002ab");

    Reply<C0344Record>("FILE-HTML", [](C0344Record& r) { r.items = "<html>template</html>"; });
    request.FileHtml(out, "LIB01", key, 3);
    EXPECT_EQ(request.FileText(), "<html>template</html>");
    EXPECT_EQ(Sent<C0344Record>(3)->fileNumber, 3);

    Reply<C0344Record>("LIST", [](C0344Record& r) { r.itemCount = 0; });
    request.List(out, "LIB01");
    EXPECT_TRUE(request.Items().Empty());
}

TEST_F(SerialPatternTest, C0339SendsDocOrItem) {
    struct Case {
        long sequence;
        const char* sub;
        const char* sent;
    } cases[] = {{-1, "DOC", "000000"}, {0, "DOC", "000000"}, {7, "ITEM", "000007"}};
    C0339Request request;
    for (const auto& c : cases) {
        Reply<C0339Record>(c.sub, [](C0339Record& r) { r.description = "A serial"; });
        request.Execute(out, "LIB01", 31, c.sequence);
        EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded(c.sub, 10)) << c.sequence;
        EXPECT_EQ(At(ReceivedLast(), 2264, 6), c.sent) << c.sequence;
        EXPECT_EQ(request.Description(), "A serial");
    }
}

TEST_F(SerialPatternTest, C0346OrderFlagDecidesBeforeTheCount) {
    C0346Request request;
    Reply<C0346Record>("", [](C0346Record& r) {
        r.orderFlag = "N";
        r.matchCount = 3;
        r.setNumber = 12;
    });
    request.Execute(out, "LIB01", "BIB01", "ORD-1");
    const auto sent = Sent<C0346Record>(0);
    EXPECT_EQ(sent->orderNumber, "ORD-1");
    EXPECT_EQ(sent->bibliographicLibrary, "BIB01");
    EXPECT_EQ(request.MatchCount(), 3);
    EXPECT_EQ(request.Found(), C0346Request::Outcome::NoSuchOrder);
    struct Case {
        long count;
        C0346Request::Outcome outcome;
    } cases[] = {{0, C0346Request::Outcome::NoSubscription},
                 {1, C0346Request::Outcome::Single},
                 {2, C0346Request::Outcome::Several}};
    for (const auto& c : cases) {
        Reply<C0346Record>("", [&](C0346Record& r) {
            r.matchCount = c.count;
            r.documentNumber = 77;
        });
        request.Execute(out, "LIB01", "BIB01", "ORD-1");
        EXPECT_EQ(request.Found(), c.outcome) << c.count;
    }
    request.Execute(out, "LIB01", "BIB01", std::string(31, '9'));
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
}

TEST_F(SerialPatternTest, C0335ClearsItsOutputsBeforeEachCall) {
    C0335Request request;
    Reply<C0335Record>("", [](C0335Record& r) {
        r.documentNumber = 5;
        r.sequence = 6;
        r.severalFlag = "Y";
        r.setLibrary = "LIB03";
        r.setNumber = 7;
    });
    request.Execute(out, "LIB01", "ISSN", "1234-5678");
    EXPECT_TRUE(request.SeveralMatches());
    EXPECT_EQ(request.SetLibrary(), "LIB03");
    EXPECT_EQ(Sent<C0335Record>(0)->indexCode, "ISSN");
    Reply<C0335Record>("", [](C0335Record& r) { r.header.returnStatus = 4; });
    request.Execute(out, "LIB01", "ISSN", "1234-5678");
    EXPECT_FALSE(request.SeveralMatches());
    EXPECT_EQ(request.DocumentNumber(), 0);
    EXPECT_EQ(request.SetLibrary(), "");
}

TEST_F(SerialPatternTest, C0327WritesOnlyHeaderAndUserOverTheLastReply) {
    C0327Request request;
    Reply<C0327Record>("", [](C0327Record& r) {
        r.header.returnStatus = 8;
        r.header.errorText = "earlier failure";
    });
    request.Execute(out, "LIB01", "STAFF1");
    EXPECT_EQ(out.status, 8);
    request.Execute(out, "LIB01", "STAFF2");
    const auto sent = Sent<C0327Record>(1);
    EXPECT_EQ(sent->userId, "STAFF2");
    // The return fields of a request always go out blank.
    EXPECT_EQ(sent->header.returnStatus, 0);
    EXPECT_EQ(sent->header.errorText, "");
    request.Execute(out, "LIB01", std::string(13, 'U'));
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
}

}  // namespace
}  // namespace vorla::murek
