// Patron look-up, checks and local records through the real router.
#include "pelvo/requests/PatronServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"
#include "support/MoneyLiteral.h"

using vorla::testing::operator""_money;

namespace vorla::pelvo {
namespace {

using test::At;
using test::Entries;
using test::Padded;

// Checks the patron look-up, the patron check with its override selection, and the local patron
// record by calling each request object against scripted answers. The tests make several calls on
// one object, because what matters is which state carries over: a failed look-up empties its
// texts, a failed check keeps one flag, and a selection or record held by the object goes out with
// some operations and as blanks with others. Messages are compared by offset, with each service's
// own fields starting at 2255.
class PatronServicesTest : public test::StandInServiceFixture {};

std::string SelectionOf(std::initializer_list<const char*> codes) {
    // The count takes two digits, a fixed "0" and the size, so this helper is good for at most
    // nine codes. Two codes give "02" followed by "00050006".
    std::string text = "0" + std::to_string(codes.size());
    for (const char* c : codes) text += c;
    // The unused rest is filled with the character '0', not with blanks, up to the full width of
    // the field.
    text.resize(OverrideSelection::kWidth, '0');
    return text;
}

// C0463 ---------------------------------------------------------------------

TEST_F(PatronServicesTest, C0463SendsTheIdentifierAndKeepsTheReplyOnSuccessOnly) {
    C0463Request request;
    Reply<C0463Record>("", [](C0463Record& r) {
        r.patronText255 = "text";
        r.patronId = "P-00001";
        r.patronName = "Ada";
        r.patronTitle = "Dr";
        r.displayText = "Ada (Dr)";
        r.pictureFile = "ada.jpg";
        r.email = "ada@example.org";
        r.remoteLetterFlag = "N";
    });
    // The last argument chooses the operation: false sends a blank name, true sends ID_ONLY.
    request.Execute(out, "LIB01", "BARCODE-1", false);
    EXPECT_EQ(At(Received(0), 10, 10), Padded("", 10));
    EXPECT_EQ(At(Received(0), 2255, 12), Padded("BARCODE-1", 12));
    EXPECT_EQ(request.PatronId(), "P-00001");
    EXPECT_EQ(request.PatronName(), "Ada");
    EXPECT_EQ(request.PatronTitle(), "Dr");
    EXPECT_EQ(request.DisplayText(), "Ada (Dr)");
    EXPECT_EQ(request.PictureFile(), "ada.jpg");
    EXPECT_EQ(request.Email(), "ada@example.org");
    EXPECT_EQ(request.PatronFlag(), "N");
    EXPECT_EQ(request.PatronText(), "text");

    // Failures are registered per operation, so this one meets only the ID_ONLY call.
    Status("C0463", "ID_ONLY", 3, "no such patron");
    request.Execute(out, "LIB01", "BARCODE-1", true);
    EXPECT_EQ(At(Received(1), 10, 10), Padded("ID_ONLY", 10));
    // The same body either way.
    EXPECT_EQ(Received(1).substr(2255), Received(0).substr(2255));
    EXPECT_EQ(out.status, 3);
    // The first call had filled these. After a failed look-up the former patron must not stay on
    // show.
    EXPECT_TRUE(request.PatronId().empty());
    EXPECT_TRUE(request.DisplayText().empty());
}

// C0404 ---------------------------------------------------------------------

TEST_F(PatronServicesTest, C0404PlainCheckSendsABlankSelectionRecheckTheMergedOne) {
    C0404Request request;
    Reply<C0404Record>("", [](C0404Record& r) {
        r.patronFlag = "Y";
        r.itemsOnHold = "Y";
        r.loanItemsOnHold = "N";
        r.overrideList = SelectionOf({"0005", "0006"});
        r.lineCount = 3;
        r.lines = Entries({"format", "Expired", "Owes money"});
    });
    request.Execute(out, "LIB01", "PAT1");
    // A plain check sends blanks for the selection, which differs from an empty selection: that
    // one is all zeros, as the end of this test shows.
    EXPECT_EQ(At(Received(0), 2270, 162), std::string(162, ' '));
    EXPECT_TRUE(request.PatronFlag());
    EXPECT_TRUE(request.ItemsOnHold());
    EXPECT_FALSE(request.LoanItemsOnHold());
    // Size() counts all three entries, the one reading "format" included.
    EXPECT_EQ(request.Items().Size(), 3u);
    EXPECT_EQ(request.ReplySelection().Text(), SelectionOf({"0005", "0006"}));

    // Takes the codes the server offered into the object's own selection. Having them in the reply
    // is not enough; the later calls send the merged one.
    request.MergeSelection(request.ReplySelection().Text());
    request.Execute(out, "LIB01", "PAT1");
    // Even with a selection held, Execute leaves it out. Only the next two operations send it.
    EXPECT_EQ(At(Received(1), 2270, 162), std::string(162, ' '));
    request.Recheck(out, "LIB01", "PAT1");
    EXPECT_EQ(At(Received(2), 10, 10), Padded("RECHECK", 10));
    EXPECT_EQ(At(Received(2), 2270, 162), SelectionOf({"0005", "0006"}));
    request.CheckDup(out, "LIB01", "PAT1");
    EXPECT_EQ(At(Received(3), 10, 10), Padded("CHECK-DUP", 10));
    EXPECT_EQ(At(Received(3), 2270, 162), SelectionOf({"0005", "0006"}));
    request.ClearSelection();
    request.Recheck(out, "LIB01", "PAT1");
    // Clearing leaves a count of 00 and zeros for the codes, so the field goes out as 162 zeros
    // rather than blanks.
    EXPECT_EQ(At(ReceivedLast(), 2270, 162), std::string(162, '0'));
}

TEST_F(PatronServicesTest, C0404FailureResetsTheReplyOutputsButNotThePatronFlag) {
    C0404Request request;
    Reply<C0404Record>("", [](C0404Record& r) {
        r.patronFlag = "Y";
        r.itemsOnHold = "Y";
        r.loanItemsOnHold = "Y";
        r.overrideList = SelectionOf({"0005"});
        r.lineCount = 1;
        r.lines = Entries({"x"});
    });
    request.Execute(out, "LIB01", "PAT1");
    // The first call set every output to a value that differs from its reset state, so each check
    // below can tell kept from cleared.
    Status("C0404", "", 20);
    request.Execute(out, "LIB01", "PAT1");
    EXPECT_EQ(out.status, 20);
    // The one output that outlives the failure; it still gives the answer of the last successful
    // check.
    EXPECT_TRUE(request.PatronFlag());
    EXPECT_FALSE(request.ItemsOnHold());
    EXPECT_FALSE(request.LoanItemsOnHold());
    EXPECT_EQ(request.ReplySelection().Count(), 0);
    EXPECT_TRUE(request.Items().Empty());
}

// C0439 ---------------------------------------------------------------------

TEST_F(PatronServicesTest, C0439OperationsSendTheirModeAndBlankOrAsLeft) {
    C0439Request request;
    Reply<C0439Record>("GET", [](C0439Record& r) {
        r.name = "Ada";
        r.cashLimit = 25.5_money;
        r.header.extraText = "registered";
    });
    request.Get(out, "LIB01", "PAT1", "MAIN");
    // The extra text travels in the answer's header and reaches the caller through `out`, on
    // success as well as on failure.
    EXPECT_EQ(out.extraText, "registered");
    EXPECT_EQ(request.PatronId(), "PAT1");
    EXPECT_EQ(request.SubLibrary(), "MAIN");
    struct Case {
        int operation;
        const char* sub;
        // Two neighbouring characters: the force flag, then the mode letter. PUT with force gives
        // "Y ", and DEFAULT adds its own mode to the flag already there, giving "YY". Both
        // deletions use the name DEL and differ only in the mode, "N" or "Y".
        const char* forceAndMode;
        // True where the record goes out as the object holds it, false where the operation sends
        // its fields blank.
        bool asLeft;
    } cases[] = {
        // RENEW-P and DEFAULT send the force flag as PUT left it.
        {C0439Request::kPut, "PUT", "Y ", true},           {C0439Request::kRenewP, "RENEW-P", "Y ", true},
        {C0439Request::kDefault, "DEFAULT", "YY", true},   {C0439Request::kDel, "DEL", " N", false},
        {C0439Request::kDelConfirmed, "DEL", " Y", false}, {C0439Request::kRenewG, "RENEW-G", "  ", false},
    };
    for (const Case& c : cases) {
        // Set again on each pass, so that a blank name in the message comes from the operation and
        // not from an earlier answer that changed the record.
        request.GetRecord().name = "Ada";
        request.Execute(out, "LIB01", "PAT1", "MAIN", c.operation, true);
        const std::string sent = ReceivedLast();
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10)) << c.sub;
        // Patron id in 12 characters and sub-library in 5 make 17, which puts the force flag at
        // 2255 + 17 = 2272.
        EXPECT_EQ(At(sent, 2255, 17), Padded("PAT1", 12) + "MAIN ") << c.sub;
        EXPECT_EQ(At(sent, 2272, 2), c.forceAndMode) << c.sub;
        EXPECT_EQ(At(sent, 2559, 3), c.asLeft ? "Ada" : "   ") << c.sub;
    }
    // The earlier PUT left the flag at "Y"; passing 0 must turn it into "N" and not merely leave
    // it alone.
    request.Put(out, "LIB01", "PAT1", "MAIN", 0);
    EXPECT_EQ(At(ReceivedLast(), 2272, 1), "N");
}

TEST_F(PatronServicesTest, C0439DeletionAnswersSetOneObstacle) {
    struct Case {
        const char* letter;
        // "C", "L" and "H" each raise the general flag and exactly one of the others. An unknown
        // letter such as "X" counts as no obstacle, like a blank.
        bool any, cash, loans, requests;
    } cases[] = {{"C", true, true, false, false},
                 {"L", true, false, true, false},
                 {"H", true, false, false, true},
                 {"X", false, false, false, false},
                 {" ", false, false, false, false}};
    // One object serves all cases, so every answer has to replace the one before: after "C", an
    // "L" must also take the cash flag back.
    C0439Request request;
    for (const Case& c : cases) {
        Reply<C0439Record>("DEL", [&](C0439Record& r) { r.modeLetter = c.letter; });
        request.Del(out, "LIB01", "PAT1", "MAIN");
        EXPECT_EQ(request.AnyObstacle(), c.any) << c.letter;
        EXPECT_EQ(request.CashObstacle(), c.cash) << c.letter;
        EXPECT_EQ(request.LoansObstacle(), c.loans) << c.letter;
        EXPECT_EQ(request.RequestsObstacle(), c.requests) << c.letter;
    }
    // A failed deletion shows no obstacle of an earlier one; its extra text comes through.
    Reply<C0439Record>("DEL", [](C0439Record& r) { r.modeLetter = "C"; });
    request.Del(out, "LIB01", "PAT1", "MAIN");
    // Makes sure there is an obstacle to forget; without it the checks after the failure would
    // prove nothing.
    ASSERT_TRUE(request.CashObstacle());
    Status("C0439", "DEL", 14, "refused", "cannot delete now");
    // The confirmed deletion also runs under the name DEL, so it meets the failure just
    // registered.
    request.DelConfirmed(out, "LIB01", "PAT1", "MAIN");
    EXPECT_EQ(out.status, 14);
    EXPECT_EQ(out.extraText, "cannot delete now");
    EXPECT_FALSE(request.AnyObstacle());
    EXPECT_FALSE(request.CashObstacle());
}

TEST_F(PatronServicesTest, C0439NegativeCashLimitIsNotSent) {
    C0439Request request;
    request.Get(out, "LIB01", "PAT1", "MAIN");
    request.GetRecord().cashLimit = -10_money;
    request.Put(out, "LIB01", "PAT1", "MAIN", 0);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    // Only the Get was received: the negative limit is refused before anything is sent.
    EXPECT_EQ(server.RequestCount(), 1u);
    // The object stays usable after the refusal; correcting the record is enough.
    request.GetRecord().cashLimit = 10_money;
    request.Put(out, "LIB01", "PAT1", "MAIN", 0);
    EXPECT_EQ(out.status, 0);
    // The amount goes out in hundredths with leading zeros, so 10 becomes 1000 in ten digits.
    EXPECT_EQ(At(ReceivedLast(), 2785, 10), "0000001000");
}

TEST_F(PatronServicesTest, C0439ResetForgetsEverything) {
    C0439Request request;
    Reply<C0439Record>("DEL", [](C0439Record& r) { r.modeLetter = "L"; });
    request.Del(out, "LIB01", "PAT1", "MAIN");
    request.Reset();
    EXPECT_TRUE(request.PatronId().empty());
    EXPECT_FALSE(request.AnyObstacle());
    // The record's image still opens with its service name in ten characters, so Reset gives a
    // fresh record and not a blank one.
    EXPECT_EQ(request.GetRecord().Image().substr(0, 10), "C0439     ");
}

}  // namespace
}  // namespace vorla::pelvo
