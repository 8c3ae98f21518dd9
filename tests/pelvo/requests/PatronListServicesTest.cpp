// The lists and records of a patron's tabs, through the real router.
#include <gtest/gtest.h>

#include "pelvo/requests/PatronListServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class PatronListServicesTest : public test::StandInServiceFixture {};

TEST_F(PatronListServicesTest, C0405StartKeyParts) {
    // The start key goes out in 19 characters whatever the caller passes: an empty one becomes
    // zeros, a short one gets zeros on its right, a long one is cut. "000012345" has nine
    // characters, so ten zeros follow.
    struct Case {
        std::string_view key;
        const char* sent;
    } cases[] = {
        {"0000123450000010002", "0000123450000010002"},
        {"", "0000000000000000000"},
        {"000012345", "0000123450000000000"},
        {"0000123450000010002 and the rest of the line", "0000123450000010002"},
    };
    for (const Case& c : cases) {
        C0405Request request;
        request.List(out, "LIB01", "P1", c.key);
        // Offsets run from the start of the whole message. The operation name takes ten characters
        // at 10 and the service's own fields begin at 2255; the patron id fills 12 of them, which
        // puts the start key at 2267.
        EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("LIST", 10));
        EXPECT_EQ(At(ReceivedLast(), 2255, 12), Padded("P1", 12));
        EXPECT_EQ(At(ReceivedLast(), 2267, 19), c.sent) << c.key;
    }
}

TEST_F(PatronListServicesTest, ListsCopyTheFormatLineAndTheirMoreFlag) {
    C0405Request holds;
    C0465Request routing;
    C0478Request titles;
    Reply<C0405Record>("LIST", [](C0405Record& r) {
        r.moreFlag = "Y";
        r.lineCount = 1;
        r.lines = Entries({"FORMAT"});
    });
    Reply<C0465Record>("LIST", [](C0465Record& r) {
        r.moreFlag = "N";
        r.lineCount = 3;
        // The server's count includes the format line, so 3 entries must come out as the two texts
        // "a" and "b".
        r.lines = Entries({"FORMAT", "a", "b"});
    });
    Reply<C0478Record>("LIST", [](C0478Record& r) {
        r.moreFlag = "Y";
        r.lineCount = 2;
        r.lines = Entries({"FORMAT", "000000123CODE1000000077000004000"});
    });
    holds.List(out, "LIB01", "P1");
    routing.List(out, "LIB01", "P1", -1);
    // The title key starts with the request number in nine digits, here 123, which has to arrive
    // in its own field.
    titles.List(out, "LIB01", "P1", "000000123CODE1");
    EXPECT_TRUE(holds.MoreFlag());
    EXPECT_EQ(holds.Items().Heading(), "FORMAT");
    EXPECT_EQ(holds.Items().Lines(), 0u);  // the format line alone: an empty tab
    EXPECT_FALSE(routing.MoreFlag());
    EXPECT_EQ(routing.Items().Texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(titles.MoreFlag());
    EXPECT_EQ(titles.Items().Lines(), 1u);
    // Index 1 because holds.List was request 0. The caller's position -1 goes out as 1.
    EXPECT_EQ(Sent<C0465Record>(1)->startPosition, 1);
    EXPECT_EQ(Sent<C0478Record>(2)->requestNumber, 123);

    // A failure empties what the call cleared.
    Status("C0405", "LIST", 5);
    // Reuses the object that already holds a true flag and a heading; with a new one, cleared and
    // never filled would look the same.
    holds.List(out, "LIB01", "P1");
    EXPECT_FALSE(holds.MoreFlag());
    // Lines() was 0 even with a format line present, so it could not show that the heading is gone
    // too.
    EXPECT_TRUE(holds.Items().Empty());
}

TEST_F(PatronListServicesTest, C0407PositionsAndTheLoanLine) {
    C0407Request request;
    struct Case {
        int position;
        // Callers count positions from 0 and the server from 1, so 41 goes out as 42. The -1 is
        // raised to 1, the same as 0.
        long sent;
    } cases[] = {{-1, 1}, {0, 1}, {41, 42}};
    for (const Case& c : cases) {
        request.List(out, "LIB01", "P1", "LOAN-1", c.position);
        auto sent = Sent<C0407Record>(server.Requests().size() - 1);
        EXPECT_EQ(sent->startPosition, c.sent) << c.position;
        EXPECT_EQ(sent->sortCode, "LOAN-1");
    }
    Reply<C0407Record>("LIST", [](C0407Record& r) {
        r.renewAllAllowed = "Y";
        r.moreFlag = "N";
        r.lineCount = 2;
        r.lines = Entries({"FORMAT", "000000077000004202612311200A rest"});
    });
    request.List(out, "LIB01", "P1", "LOAN-1", -1);
    EXPECT_TRUE(request.RenewAllowed());
    EXPECT_EQ(request.Items().Lines(), 1u);

    Reply<C0407Record>("LINE", [](C0407Record& r) {
        r.lineCount = 1;
        r.lines = Entries({"000000077000004202612311200L new"});
    });
    request.Line(out, "LIB01", 77, 4);
    // The loan is named by nine digits of the first number and six of the second, so 77 and 4 give
    // 000000077 and 000004. The same 15 digits open the line that comes back.
    EXPECT_EQ(At(ReceivedLast(), 2255 + 36, 15), "000000077000004");
    // LINE answers without a format line. Its one entry must therefore be kept as an item, not
    // taken as a heading, and it replaces the earlier listing.
    ASSERT_EQ(request.Items().All().size(), 1u);
    EXPECT_EQ(request.Items().All()[0], "000000077000004202612311200L new");
    // The LINE answer sets no renewal flag, and the "Y" of the listing before it must not linger.
    EXPECT_FALSE(request.RenewAllowed());

    // A patron id longer than its field would name another patron.
    request.List(out, "LIB01", "P1234567890123", "LOAN-1", -1);
    // The id has 14 characters and the field 12.
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

TEST_F(PatronListServicesTest, C0407CollectsEveryLoanWithinBounds) {
    // Three pages; each next page asks after the lines so far.
    int page = 0;
    Answer<C0407Record>("LIST", [&](const C0407Record& asked, C0407Record& r) {
        ++page;
        // The answer follows the start position asked for: 1 brings loans 1 and 2, two lines are
        // then held, so the next page starts at 3 and the last at 5. A start that counted format
        // lines would skip loans.
        const long first = asked.startPosition;
        r.lineCount = 3;
        r.lines = Entries({"FORMAT", "loan " + std::to_string(first), "loan " + std::to_string(first + 1)});
        r.moreFlag = page < 3 ? "Y" : "N";
    });
    C0407Request request;
    std::vector<std::string> lines;
    request.ListAll(out, "LIB01", "P1", "LOAN-1", lines);
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(request.AllCut());
    EXPECT_EQ(lines, (std::vector<std::string>{"loan 1", "loan 2", "loan 3", "loan 4", "loan 5", "loan 6"}));

    // A server that always says more, with pages that bring nothing.
    server.ClearReplies();
    Reply<C0407Record>("LIST", [](C0407Record& r) {
        r.moreFlag = "Y";
        r.lineCount = 1;
        r.lines = Entries({"FORMAT"});
    });
    // The vector still holds six loans, so the empty result also shows that ListAll clears it.
    // Pages without loans leave the start position where it was; only a bound of ListAll's own can
    // end this loop.
    request.ListAll(out, "LIB01", "P1", "LOAN-1", lines);
    EXPECT_TRUE(request.AllCut());
    EXPECT_TRUE(lines.empty());

    // Positions past the four digits of the field end the collection, flagged.
    server.ClearReplies();
    Answer<C0407Record>("LIST", [&](const C0407Record&, C0407Record& r) {
        std::vector<std::string> entries{"FORMAT"};
        // With 2000 loans a page the starts would be 1, 2001, 4001, 6001 and 8001; the next,
        // 10001, has five digits. That gives the upper limit of 10000 checked below, which an
        // earlier stop also meets.
        for (int i = 0; i < 2000; ++i) entries.push_back("l");
        r.lineCount = static_cast<long>(entries.size());
        r.lines = Entries(entries);
        r.moreFlag = "Y";
    });
    request.ListAll(out, "LIB01", "P1", "LOAN-1", lines);
    EXPECT_TRUE(request.AllCut());
    EXPECT_LE(lines.size(), 10000u);
}

TEST_F(PatronListServicesTest, SummaryAndDetailTexts) {
    C0482Request summary;
    C0408Request detail;
    // These two services are called with a blank operation name, so their answers are registered
    // under "".
    Reply<C0482Record>("", [](C0482Record& r) { r.text = "<p>3 loans</p>"; });
    Reply<C0408Record>("", [](C0408Record& r) { r.text = "<p>due soon</p>"; });
    summary.Execute(out, "LIB01", "P1");
    detail.Execute(out, "LIB01", 77, 4);
    EXPECT_EQ(summary.SummaryText(), "<p>3 loans</p>");
    EXPECT_EQ(detail.DetailText(), "<p>due soon</p>");
    EXPECT_EQ(At(ReceivedLast(), 2255, 15), "000000077000004");
}

TEST_F(PatronListServicesTest, C0478DeleteWithAndWithoutALetter) {
    C0478Request request;
    PrintoutParams params;
    params.number = 3;
    params.deviceNames[0] = "PRN1";
    Reply<C0478Record>("DELETE", [](C0478Record& r) {
        r.printout.file = "letter.prn";
        r.lineCount = 1;
        r.lines = Entries({"FORMAT"});
    });
    request.Delete(out, "LIB01", 123, true, "no longer wanted", params);
    auto sent = Sent<C0478Record>(0);
    EXPECT_EQ(sent->deletionLetter, "Y");
    EXPECT_EQ(sent->note, "no longer wanted");
    EXPECT_EQ(sent->printout.number, 3);
    EXPECT_EQ(sent->printout.devices[0], "PRN1");
    EXPECT_EQ(sent->requestNumber, 123);
    EXPECT_EQ(request.PrintoutFile(), "letter.prn");

    request.Delete(out, "LIB01", 124, false, "", params);
    // The second deletion is request 1. It must show its own "N" and blank note, with nothing left
    // from the first.
    sent = Sent<C0478Record>(1);
    EXPECT_EQ(sent->deletionLetter, "N");
    EXPECT_EQ(sent->note, "");
}

TEST_F(PatronListServicesTest, C0452FlagsCountOnlyWhenY) {
    struct Case {
        const char* addresses;
        const char* ids;
        // Only a capital "Y" grants the right; blank, "N" and "y" all refuse it. The two flags are
        // read independently.
        bool addressesEditable, idsEditable;
    } cases[] = {
        {"Y", "Y", true, true}, {"", "Y", false, true}, {"N", "", false, false}, {"y", "Y", false, true}};
    for (const Case& c : cases) {
        C0452Request request;
        // Registered on every pass, which also takes over from the failure set at the end of the
        // pass before.
        Reply<C0452Record>("", [&](C0452Record& r) {
            r.addressChangeAllowed = c.addresses;
            r.idListAllowed = c.ids;
        });
        request.Execute(out, "LIB01", "P1");
        EXPECT_EQ(request.PatronId(), "P1");
        EXPECT_EQ(request.AddressesEditable(), c.addressesEditable) << c.addresses;
        EXPECT_EQ(request.IdsEditable(), c.idsEditable) << c.ids;
        // A failure keeps both answers.
        Status("C0452", "", 5);
        request.Execute(out, "LIB01", "P2");
        // The failed call was for P2, yet id and flags both stay P1's. Were the id alone to
        // change, P1's rights would appear under P2.
        EXPECT_EQ(request.PatronId(), "P1");
        EXPECT_EQ(request.AddressesEditable(), c.addressesEditable);
    }
}

TEST_F(PatronListServicesTest, C0464UpdateAndDeleteKeepThePictureReference) {
    C0464Request request;
    Reply<C0464Record>("UPDATE", [](C0464Record& r) { r.pictureReference = "pic/0001.gif"; });
    request.Update(out, "LIB01", "P1", "/upload/tmp01", "gif");
    auto sent = Sent<C0464Record>(0);
    EXPECT_EQ(sent->fileName, "/upload/tmp01");
    EXPECT_EQ(sent->pictureType, "gif");
    EXPECT_EQ(request.PictureName(), "pic/0001.gif");
    Status("C0464", "DELETE", 5);
    // A refused deletion means the picture is still there, so the reference from the update must
    // survive the call.
    request.Delete(out, "LIB01", "P1", "/upload/tmp01", "gif");
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("DELETE", 10));
    EXPECT_EQ(request.PictureName(), "pic/0001.gif");
}

}  // namespace
}  // namespace vorla::pelvo
