// The loan, the patron verification and the loan receipts through the real router.
#include "pelvo/requests/LoanDeskServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"
#include "support/MoneyLiteral.h"

using vorla::testing::operator""_money;

namespace vorla::pelvo {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class LoanDeskServicesTest : public test::StandInServiceFixture {};

PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 12;
    params.deviceNames[0] = "DESK";
    return params;
}

// Builds the wire form of a selection: a two-digit count, the four-digit codes, then zeros up to
// the full width. The codes 0012 and 0031 give 0200120031 followed by zeros. The leading zero of
// the count is fixed text, so this version serves lists of at most nine codes.
std::string SelectionOf(std::initializer_list<const char*> codes) {
    std::string text = "0" + std::to_string(codes.size());
    for (const char* c : codes) text += c;
    text.resize(OverrideSelection::kWidth, '0');
    return text;
}

// Leaves the fifth member of the entry empty. The flag decides what FindCondition returns, while
// code and text are what it copies out.
ConditionEntry Condition(const char* flag, const char* name, const char* code = "", const char* text = "") {
    return {flag, name, code, text, ""};
}

// C0441 ---------------------------------------------------------------------

TEST_F(LoanDeskServicesTest, C0441SendsTheLoanAndCutsTheEnteredIdentifier) {
    C0441Request request;
    // Longer than the 20 characters that are sent, so the cut shows: 12345678901234567890 goes out
    // and the final 12345 is dropped. The field itself is 255 wide and the rest of it is blank.
    const std::string entered = "1234567890123456789012345";  // 25 characters
    request.Execute(out, "LIB01", "PAT1", "LIB02", "BC-1", "00", false, true, Printer(), &entered);
    const std::string sent = Received();
    ASSERT_EQ(sent.size(), 23609u);
    EXPECT_EQ(At(sent, 2255, 12), Padded("PAT1", 12));
    EXPECT_EQ(At(sent, 2267, 255), Padded("12345678901234567890", 255));
    EXPECT_EQ(At(sent, 2522, 35), "LIB02" + Padded("BC-1", 30));
    // The last four characters come from the arguments: false as N, the code 00, then true as Y.
    // The second call below swaps both flags and passes 01, giving Y01N from offset 2560.
    EXPECT_EQ(At(sent, 2557, 7), "000N00Y");
    // With nothing merged the selection is all zeros, not blanks, because its count and codes are
    // numeric text.
    EXPECT_EQ(At(sent, 2564, 162), std::string(162, '0'));
    EXPECT_EQ(At(sent, 2726, 12), "12" + Padded("", 10));
    // The printout block begins at 2726 with a two-digit number and 100 further characters, which
    // puts the first device name at 2828. Ten names of ten characters end at 2928, where the next
    // check starts.
    EXPECT_EQ(At(sent, 2828, 10), Padded("DESK", 10));
    EXPECT_EQ(At(sent, 2928, 2), "00");

    // The same request object is used again, so the blank identifier also proves that a null
    // pointer leaves nothing over from the first call.
    request.Execute(out, "LIB01", "PAT1", "LIB02", "BC-1", "01", true, false, Printer(), nullptr);
    EXPECT_EQ(At(ReceivedLast(), 2267, 255), std::string(255, ' '));
    EXPECT_EQ(At(ReceivedLast(), 2560, 4), "Y01N");
}

// Status 20 means the loan is held by blocks that may be overridden, so its data is needed for the
// repeat and is kept as on 0. Status 30 resets the kept fields to empty, 0 or false.
TEST_F(LoanDeskServicesTest, C0441KeepsOnZeroAndTwentyAndTheFileOnAnyAnswer) {
    struct Case {
        int status;
        bool kept;
    } cases[] = {{0, true}, {20, true}, {30, false}};
    for (const Case& c : cases) {
        // A fresh request for each row, so that values kept from the status 0 row cannot make a
        // later row pass or fail.
        C0441Request request;
        Reply<C0441Record>("", [&](C0441Record& r) {
            r.header.returnStatus = c.status;
            r.printout.file = "letter.prn";
            r.overrideAllowed = "Y";
            r.documentNumber = 77;
            r.itemSequence = 4;
            r.loanCode = "LC001";
            r.loanLineCount = 1;
            r.blockLineCount = 2;
            r.loanLines = Entries({"000000077000004PAT1"});
            r.blockLines = Entries({"format", "Blocked"});
        });
        request.Execute(out, "LIB01", "PAT1", "LIB02", "BC-1", "00", false, false, Printer(), nullptr);
        // The file name is checked without looking at c.kept: it must be available after status 30
        // as well.
        EXPECT_EQ(request.PrintoutFile(), "letter.prn") << c.status;
        EXPECT_EQ(request.PatronId(), c.kept ? "PAT1" : "") << c.status;
        EXPECT_EQ(request.ItemLibrary(), c.kept ? "LIB02" : "") << c.status;
        EXPECT_EQ(request.ItemBarcode(), c.kept ? "BC-1" : "") << c.status;
        EXPECT_EQ(request.DocumentNumber(), c.kept ? 77 : 0) << c.status;
        EXPECT_EQ(request.LoanCode(), c.kept ? "LC001" : "") << c.status;
        EXPECT_EQ(request.OverridePermitted(), c.kept) << c.status;
        // A loan line count of 1 gives one line, as this list carries no heading. The block list
        // counts its heading too, so a count of 2 gives the heading "format" and one line.
        EXPECT_EQ(request.LoanLines().Lines(), c.kept ? 1u : 0u) << c.status;
        EXPECT_EQ(request.BlockLines().Heading(), c.kept ? "format" : "") << c.status;
        EXPECT_EQ(request.BlockLines().Lines(), c.kept ? 1u : 0u) << c.status;
    }
}

// Walks through a blocked loan: the first answer names the blocks, the repeat carries them as
// overridden, and a third call answers the extension question with 01. The order matters because
// each queued answer is used up by one call.
TEST_F(LoanDeskServicesTest, C0441BlocksMergeAndOverride) {
    C0441Request request;
    Queue<C0441Record>("", [](C0441Record& r) {
        r.header.returnStatus = 20;
        r.overrideAllowed = "Y";
        // The count here is 3, but 0000 stands for an empty place. Merging skips it, so the repeat
        // carries a count of 2 with 0012 and 0031.
        r.overrideList = SelectionOf({"0012", "0000", "0031"});
        r.blockLineCount = 3;
        r.blockLines = Entries({"format", "Overdue", "Fine"});
    });
    Queue<C0441Record>("", [](C0441Record& r) {
        r.conditionCount = 2;
        r.conditions[0] = Condition("Y", "LOAN-ENABLED");
        r.conditions[1] = Condition("Y", "EXTEND-NEEDED", "X", "extend to 2027-05-01");
    });
    // This answer no longer has EXTEND-NEEDED, which lets the test show that conditions come from
    // the latest answer and do not pile up over several calls.
    Queue<C0441Record>("", [](C0441Record& r) {
        r.conditionCount = 1;
        r.conditions[0] = Condition("Y", "LOAN-ENABLED");
    });
    request.Execute(out, "LIB01", "PAT1", "LIB02", "BC-1", "00", false, false, Printer(), nullptr);
    ASSERT_EQ(out.status, 20);
    ASSERT_TRUE(request.OverridePermitted());
    // The codes must be merged before the next Execute, since its answer fills the record again.
    // The selection itself lives outside the record and outlasts the call.
    request.MergeSelection(request.GetRecord().overrideList);
    request.Execute(out, "LIB01", "PAT1", "LIB02", "BC-1", "00", true, false, Printer(), nullptr);
    EXPECT_EQ(At(Received(1), 2560, 1), "Y");
    EXPECT_EQ(At(Received(1), 2564, 162), SelectionOf({"0012", "0031"}));
    std::string text, code;
    ASSERT_TRUE(request.FindCondition("EXTEND-NEEDED", &text, &code));
    EXPECT_EQ(text, "extend to 2027-05-01");
    request.Execute(out, "LIB01", "PAT1", "LIB02", "BC-1", "01", true, false, Printer(), nullptr);
    EXPECT_EQ(At(Received(2), 2561, 2), "01");
    EXPECT_FALSE(request.FindCondition("EXTEND-NEEDED", nullptr, nullptr));
    EXPECT_TRUE(request.FindCondition("LOAN-ENABLED", nullptr, nullptr));

    // The selection stays with the request until it is cleared. Without this step the next loan
    // would go out with the blocks 0012 and 0031 already overridden.
    request.ClearSelection();
    request.Execute(out, "LIB01", "PAT1", "LIB02", "BC-1", "00", false, false, Printer(), nullptr);
    EXPECT_EQ(At(ReceivedLast(), 2564, 162), std::string(162, '0'));
}

// The announced number must not drive the search past the end of the array. With 99 announced, the
// entry at index 19, the last of the twenty, is still found.
TEST_F(LoanDeskServicesTest, C0441ConditionCountIsHeldToTheTwentyEntries) {
    C0441Request request;
    Reply<C0441Record>("", [](C0441Record& r) {
        r.conditionCount = 99;
        r.conditions[19] = Condition("Y", "LOST", "L", "lost");
        // Flag N makes FindCondition return false, yet its text and code are still copied out. The
        // return value therefore tells whether the condition is set, not whether the entry exists.
        r.conditions[3] = Condition("N", "CLAIMED", "C", "claimed text");
    });
    request.Execute(out, "LIB01", "PAT1", "LIB02", "BC-1", "00", false, false, Printer(), nullptr);
    // Starting from "old" shows that the strings are really written. A name that is not in the
    // list must empty the text, so a caller cannot show one left from an earlier search.
    std::string text = "old", code = "old";
    EXPECT_TRUE(request.FindCondition("LOST", &text, &code));
    EXPECT_FALSE(request.FindCondition("CLAIMED", &text, &code));
    EXPECT_EQ(text, "claimed text");
    EXPECT_EQ(code, "C");
    EXPECT_FALSE(request.FindCondition("ON-HOLD", &text, &code));
    EXPECT_TRUE(text.empty());
}

// The number before the notes is the server's own: a reply that leaves it at
// zero, or below the notes it sends, still has every named note found.
TEST_F(LoanDeskServicesTest, C0441NotesAreFoundByNameWhateverTheNumberBeforeThem) {
    struct Case {
        long number;
        std::size_t entry;
        const char* flag;
        bool found;
    };
    // The rows place the note beyond the announced number: with 0 announced it sits at index 0 or
    // 13, with 1 at index 5. A search that stopped at the number would miss these. The row with
    // flag N gives false but still delivers text and code.
    for (const Case& c : {Case{0, 0, "Y", true}, Case{0, 13, "Y", true}, Case{1, 5, "Y", true},
                          Case{2, 19, "N", false}, Case{20, 19, "Y", true}}) {
        C0441Request request;
        Reply<C0441Record>("", [&](C0441Record& r) {
            r.conditionCount = c.number;
            r.conditions[c.entry] = Condition(c.flag, "EXTEND-NEEDED", "X", "extend to 2027-05-01");
        });
        request.Execute(out, "LIB01", "PAT1", "LIB02", "BC-1", "00", false, false, Printer(), nullptr);
        std::string text, code;
        EXPECT_EQ(request.FindCondition("EXTEND-NEEDED", &text, &code), c.found) << c.number << " " << c.entry;
        EXPECT_EQ(text, "extend to 2027-05-01") << c.number << " " << c.entry;
        EXPECT_EQ(code, "X") << c.number << " " << c.entry;
        // Null output pointers are allowed when just the answer matters, and the unused entries
        // must not match a name that was not sent.
        EXPECT_FALSE(request.FindCondition("ON-HOLD", nullptr, nullptr));
    }
}

// C0438 ---------------------------------------------------------------------

TEST_F(LoanDeskServicesTest, C0438KindChoosesTheSubFunction) {
    // An unknown kind such as Z is sent with a blank sub-function and is not refused. The loan
    // code is passed for L alone; for the other kinds the null pointer leaves its five characters
    // blank.
    struct Case {
        char kind;
        const char* sub;
    } cases[] = {{'A', "ADDR"}, {'C', "PELVO"}, {'L', "LOANPER"}, {'Z', ""}};
    for (const Case& c : cases) {
        C0438Request request;
        const std::string code = "LC001";
        request.Load(out, "LIB01", "PAT1", c.kind, c.kind == 'L' ? &code : nullptr);
        EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded(c.sub, 10)) << c.kind;
        EXPECT_EQ(At(ReceivedLast(), 2255, 17), Padded("PAT1", 12) + (c.kind == 'L' ? "LC001" : "     "));
    }
}

// The server sends amounts without a sign and puts the sign in a separate field. D or d turns
// 123.45 into -123.45, while an empty sign or C leaves it positive.
TEST_F(LoanDeskServicesTest, C0438SignsTheAmounts) {
    struct Case {
        const char* sign;
        vorla::Money balance;
    } cases[] = {{"D", -123.45_money}, {"d", -123.45_money}, {"", 123.45_money}, {"C", 123.45_money}};
    for (const Case& c : cases) {
        C0438Request request;
        // Scripted under PELVO because that is the sub-function kind C sends; an answer under
        // another name would not reach this call.
        Reply<C0438Record>("PELVO", [&](C0438Record& r) {
            r.borrowerFlag = "Y";
            r.balanceSign = c.sign;
            r.balance = 123.45_money;
            r.transferredSign = "d";
            r.transferredSum = 12.5_money;
            r.fineSum = 7_money;
            r.email = "ada@example.org";
            r.displayText = "<p>Ada</p>";
            r.lineCount = 2;
            r.lines = Entries({"format", "YMAIN local record"});
        });
        request.Load(out, "LIB01", "PAT1", 'C', nullptr);
        EXPECT_EQ(request.Balance(), c.balance) << c.sign;
        EXPECT_EQ(request.SecondAmount(), -12.5_money);
        // No sign field is set for the fine in this answer, and the amount still comes out
        // negative: 7 becomes -7.
        EXPECT_EQ(request.ThirdAmount(), -7_money);
        EXPECT_TRUE(request.Borrower());
        EXPECT_EQ(request.PatronId(), "PAT1");
        EXPECT_EQ(request.Email(), "ada@example.org");
        EXPECT_EQ(request.DisplayText(), "<p>Ada</p>");
        EXPECT_EQ(request.Items().Heading(), "format");
        EXPECT_EQ(request.Items().Lines(), 1u);
    }
}

// C0443 ---------------------------------------------------------------------

TEST_F(LoanDeskServicesTest, C0443TwoHundredEntriesOfThreeLibrariesGiveThreeReceipts) {
    C0443Request request;
    request.Clear();
    const char* libraries[] = {"LIBA", "LIBB", "LIBC"};
    // AddEntry returns the new number of entries, so the entry with index 0 gives 1 and the one
    // with index 199 gives 200.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(request.AddEntry("PAT" + std::to_string(i % 7), libraries[i % 3], 1000 + i, i % 5), i + 1);
    // The list is full at 200. The refused call must leave the count alone, and its new library
    // LIBD must not show up in the three collected below.
    EXPECT_EQ(request.AddEntry("PAT", "LIBD", 1, 1), C0443Request::kRefused);
    EXPECT_EQ(request.EntryCount(), 200);

    Reply<C0443Record>("", [](C0443Record& r) { r.printout.file = "receipt.prn"; });
    ASSERT_EQ(request.CollectLibraries(), 3);
    // CollectLibraries is called again on each pass, so it has to keep giving 3 after an Execute,
    // with the libraries in the order in which they were first added.
    for (int i = 0; i < request.CollectLibraries(); ++i) {
        request.Execute(out, "LIB01", request.GetLibrary(i), Printer());
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(request.PrintoutFile(), "receipt.prn");
    }
    ASSERT_EQ(server.RequestCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string sent = Received(static_cast<std::size_t>(i));
        ASSERT_EQ(sent.size(), 8866u);
        // The receipts differ in the library named in front, not in their entries: the full 200 go
        // out each time.
        EXPECT_EQ(At(sent, 2457, 9), Padded(libraries[i], 5) + "0200");
        // An entry takes 32 characters: library 5, number 9, sequence 6, patron 12. Two hundred of
        // them from offset 2466 end at 8866, the length checked above.
        EXPECT_EQ(At(sent, 2466, 32), "LIBA 000001000000000PAT0        ");
        // Index 199 gives LIBB because 199 % 3 is 1, the number 1199, and the sequence 4 because
        // 199 % 5 is 4.
        EXPECT_EQ(At(sent, 2466 + 199 * 32, 20), "LIBB 000001199000004");
    }
    // An index outside the collected libraries, on either side, gives an empty name.
    EXPECT_TRUE(request.GetLibrary(3).empty());
    EXPECT_TRUE(request.GetLibrary(-1).empty());
    // The short form: every entry, no library named.
    request.Execute(out, "LIB01", Printer());
    EXPECT_EQ(At(ReceivedLast(), 2457, 5), "     ");
    request.Clear();
    EXPECT_EQ(request.EntryCount(), 0);
    EXPECT_EQ(request.AddEntry("P", "LIBA", 1, 1), 1);
}

// The entries to send are kept apart from the answer. The reply claims three and fills the second,
// but the next call must still send the single entry that was added.
TEST_F(LoanDeskServicesTest, C0443EntriesDoNotComeFromTheReply) {
    C0443Request request;
    request.AddEntry("PAT1", "LIBA", 5, 1);
    Reply<C0443Record>("", [](C0443Record& r) {
        r.entryCount = 3;
        r.entries[1] = {"LIBX", 9, 9, "INTRUDER"};
    });
    request.Execute(out, "LIB01", Printer());
    request.Execute(out, "LIB01", Printer());
    EXPECT_EQ(At(Received(1), 2462, 4), "0001");
    // The second slot goes out as an unused one: blanks for the text fields and zeros for the 15
    // digits, with no trace of LIBX.
    EXPECT_EQ(At(Received(1), 2466 + 32, 32), Padded("", 5) + std::string(15, '0') + Padded("", 12));
}

// A window message during the wait starts the receipt again or adds a loan.
class ReceiptReentryTest : public LoanDeskServicesTest {
  protected:
    // Supplies the function that the connection runs while it waits for the reply, and from there
    // calls the same shared request a second time.
    WaitPump Pump() override {
        return [this] {
            if (reentered_)
                return;
            // Set before the calls below, so that a further run of the pump returns at once and
            // does not start the sequence again.
            reentered_ = true;
            auto& receipts = C0443Request::Instance();
            addedDuringWait_ = receipts.AddEntry("PAT9", "LIBZ", 9, 9);
            receipts.Clear();
            // The inner call gets its own result, since out belongs to the call that is still
            // waiting.
            requests::RequestResult second;
            receipts.Execute(second, "LIB01", Printer());
            secondStatus_ = second.status;
        };
    }
    bool reentered_ = false;
    int addedDuringWait_ = 0;
    int secondStatus_ = 0;
};

TEST_F(ReceiptReentryTest, NothingChangesWhileTheReceiptWaits) {
    // The shared instance is needed here because the pump reaches the request through Instance().
    // It outlives the test, hence the Clear at the start and at the end.
    auto& receipts = C0443Request::Instance();
    receipts.Clear();
    receipts.AddEntry("PAT1", "LIBA", 1, 1);
    receipts.Execute(out, "LIB01", Printer());
    ASSERT_TRUE(reentered_) << "the connection did not pump while waiting";
    EXPECT_EQ(addedDuringWait_, C0443Request::kRefused);
    EXPECT_EQ(secondStatus_, requests::kStatusRequestBusy);
    EXPECT_EQ(out.status, 0);
    // The Clear made during the wait had no effect: PAT1 is still there. A single request at the
    // server shows that the busy call was turned away before sending.
    EXPECT_EQ(receipts.EntryCount(), 1);
    EXPECT_EQ(server.RequestCount(), 1u);
    receipts.Clear();
}

}  // namespace
}  // namespace vorla::pelvo
