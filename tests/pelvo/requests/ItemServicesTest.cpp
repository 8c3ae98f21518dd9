// Item look-up, request details, the document and item record with its saved
// defaults, and the tree titles, through the real router.
#include "pelvo/requests/ItemServices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using requests::SavedRecordStatus;
using test::At;
using test::Entries;
using test::Padded;

// Besides the scripted server, these tests use the fixture's directory, dir, for the files of
// saved defaults.
class ItemServicesTest : public test::StandInServiceFixture {};

// C0461 ---------------------------------------------------------------------

TEST_F(ItemServicesTest, C0461EachLookUpSendsItsField) {
    struct Case {
        std::function<void(C0461Request&, requests::RequestResult&)> call;
        const char* sub;
        int offset;
        std::string value;
    };
    // The flag of ByBarcode changes the sub-function from BY-BARCODE to CIC, while the barcode
    // stays in the same field. ByReckey sends document 77 and item 4 as nine and six digits,
    // 000000077 and 000004.
    const Case cases[] = {
        {[](auto& r, auto& o) { r.ByBarcode(o, "LIB01", "BC-1", false); }, "BY-BARCODE", 2275,
         Padded("BC-1", 30)},
        {[](auto& r, auto& o) { r.ByBarcode(o, "LIB01", "BC-1", true); }, "CIC", 2275, Padded("BC-1", 30)},
        {[](auto& r, auto& o) { r.ByReckey(o, "LIB01", 77, 4); }, "BY-RECKEY", 2385, "000000077000004"},
        {[](auto& r, auto& o) { r.ByDocno(o, "LIB01", 77, "ITEM"); }, "BY-DOCNO", 2255, Padded("ITEM", 20)},
        {[](auto& r, auto& o) { r.ByCallno(o, "LIB01", "QA 76.9"); }, "BY-CALLNO", 2305,
         Padded("QA 76.9", 80)},
    };
    for (const Case& c : cases) {
        C0461Request request;
        c.call(request, out);
        const std::string sent = ReceivedLast();
        // Stops the test on a wrong length, since the offsets below mean nothing in an image of
        // another size.
        ASSERT_EQ(sent.size(), 13060u);
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(At(sent, c.offset, static_cast<int>(c.value.size())), c.value) << c.sub;
    }
    // This relies on BY-CALLNO being the last row of the table.
    EXPECT_EQ(At(ReceivedLast(), 2385, 9), "000000000");  // BY-CALLNO sends no key
}

TEST_F(ItemServicesTest, C0461StatusLetterAndKeptItem) {
    struct Case {
        const char* letter;
        // Of the four letters tried, "N" alone means not on loan; an empty letter counts as on
        // loan.
        bool onLoan;
    } cases[] = {{"N", false}, {"A", true}, {"L", true}, {"", true}};
    for (const Case& c : cases) {
        C0461Request request;
        Reply<C0461Record>("BY-BARCODE", [&](C0461Record& r) {
            r.loanStatus = c.letter;
            r.documentNumber = 77;
            r.itemSequence = 4;
            r.shortLoanNumber = 12;
            r.barcode = "BC-1";
            r.itemText1 = "A";
            r.itemText2 = "B";
            r.displayText = "A book";
            r.libraries[0] = "LIB02";
            r.libraries[1] = "LIB03";
        });
        request.ByBarcode(out, "LIB01", "BC-1", false);
        EXPECT_EQ(request.OnLoan(), c.onLoan) << c.letter;
        EXPECT_EQ(request.LoanStatus(), c.letter);
        EXPECT_EQ(request.DocumentNumber(), 77);
        EXPECT_EQ(request.ItemSequence(), 4);
        EXPECT_EQ(request.ShortLoanNumber(), 12);
        // The reply names two libraries and the first is taken as the item's.
        EXPECT_EQ(request.ItemLibrary(), "LIB02");
        EXPECT_EQ(request.DisplayText(), "A book");
        EXPECT_TRUE(request.Items().Empty());
    }
    // A failed look-up leaves no item.
    C0461Request request;
    Reply<C0461Record>("BY-BARCODE", [](C0461Record& r) { r.documentNumber = 77; });
    request.ByBarcode(out, "LIB01", "BC-1", false);
    Status("C0461", "BY-BARCODE", 5, "not found");
    request.ByBarcode(out, "LIB01", "BC-1", false);
    EXPECT_EQ(request.DocumentNumber(), 0);
    // Not the result of an empty letter, which would read as on loan: the failed look-up resets
    // the state itself.
    EXPECT_FALSE(request.OnLoan());
}

TEST_F(ItemServicesTest, C0461CopyListReadsOneMoreThanTheCount) {
    // The count leaves out the heading, so count 0 still yields the "format" entry and count 3
    // yields four entries. A count of 9999 with two entries present keeps those two and sets the
    // flag instead of reading past the end.
    struct Case {
        long count;
        std::vector<std::string> lines;
        std::size_t kept;
        bool flagged;
    } cases[] = {
        {0, {"format"}, 1, false},
        {3, {"format", "c1", "c2", "c3"}, 4, false},
        {9999, {"format", "c1"}, 2, true},  // held to what the field holds
    };
    for (const Case& c : cases) {
        C0461Request request;
        Reply<C0461Record>("CIC", [&](C0461Record& r) {
            r.lineCount = c.count;
            r.lines = Entries(c.lines);
        });
        request.ByBarcode(out, "LIB01", "BC", true);
        EXPECT_EQ(request.Items().Size(), c.kept) << c.count;
        EXPECT_EQ(request.Items().Heading(), "format");
        EXPECT_EQ(request.Items().Flagged(), c.flagged) << c.count;
    }
}

// C0406 ---------------------------------------------------------------------

TEST_F(ItemServicesTest, C0406SendsTheKeyAndCutsTheList) {
    C0406Request request;
    Reply<C0406Record>("", [](C0406Record& r) {
        r.description = "A booked book";
        r.openDate = 20270101;
        r.lineCount = 2;
        r.lines = Entries({"format", "line"});
    });
    // The 19 digits are cut into 9, 6 and 4: document 12345, item 1 and request 2.
    request.ExecuteByKeyText(out, "LIB01", "0000123450000010002");
    EXPECT_EQ(At(Received(), 2255, 19), "0000123450000010002");
    // Here the count of 2 takes in the "format" entry, unlike the copy list of C0461, which reads
    // one more than its count.
    EXPECT_EQ(request.Items().Size(), 2u);
    EXPECT_EQ(request.GetRecord().description, "A booked book");
    Status("C0406", "", 9);
    // The failure has to empty the list that the good call before it filled.
    request.Execute(out, "LIB01", 1, 1, 1);
    EXPECT_TRUE(request.Items().Empty());
}

// C0402 ---------------------------------------------------------------------

TEST_F(ItemServicesTest, C0402GetBlanksAndStoresSendAsLeft) {
    C0402Request request;
    Reply<C0402Record>("GET", [](C0402Record& r) {
        r.firstNumber = 11;
        r.documentNumber = 22;
        r.callNumber = "QA 1";
        r.lineCount = 1;
        r.lines = Entries({"line"});
    });
    request.Get(out, "LIB01", "BIB01");
    EXPECT_EQ(At(Received(0), 2255, 5), "BIB01");
    EXPECT_EQ(request.FirstNumber(), 11);
    EXPECT_EQ(request.DocumentNumber(), 22);
    EXPECT_EQ(request.Items().Lines(), 1u);
    // The calls have nothing in common but their form, so a row holds a closure over request and
    // the sub-function it should send.
    struct Case {
        std::function<void()> call;
        const char* sub;
    } cases[] = {
        {[&] { request.Write(out, "LIB01", "BIB01"); }, "WRITE"},
        {[&] { request.Delete(out, "LIB01", "BIB01"); }, "DELETE"},
        {[&] { request.WriteCrs(out, "LIB01", ""); }, "WRITE-CRS"},
        {[&] { request.DeleteCrs(out, "LIB01", ""); }, "DELETE-CRS"},
    };
    for (const Case& c : cases) {
        // Written again before each call, so that no row depends on what the previous call left in
        // the record.
        request.GetRecord().callNumber = "QA 1";
        c.call();
        EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(At(ReceivedLast(), 2341, 4), "QA 1") << c.sub;
    }
    // A get sends a cleared record, so the call number goes out blank, and an empty last argument
    // is sent as blanks too.
    request.GetCrs(out, "LIB01", "");
    EXPECT_EQ(At(ReceivedLast(), 2341, 4), "    ");
    EXPECT_EQ(At(ReceivedLast(), 2255, 5), "     ");
}

TEST_F(ItemServicesTest, C0402TakesReplyNumbersFromAFailedReplyButNotFromNoReply) {
    C0402Request request;
    Reply<C0402Record>("GET", [](C0402Record& r) {
        // Status 30 counts as a failure, yet the two numbers are still taken from the reply; the
        // list is not.
        r.header.returnStatus = 30;
        r.firstNumber = 5;
        r.documentNumber = 6;
        r.lineCount = 1;
        r.lines = Entries({"not read"});
    });
    request.Get(out, "LIB01", "BIB01");
    EXPECT_EQ(request.FirstNumber(), 5);
    EXPECT_EQ(request.DocumentNumber(), 6);
    EXPECT_TRUE(request.Items().Empty());
    // After a transport failure the record holds the request, not a reply.
    request.GetRecord().firstNumber = 99;
    server.SetReply("C0402", "WRITE", test::ScriptedReply::Fault(test::ServerFault::CloseBeforeReply));
    request.Write(out, "LIB01", "BIB01");
    // A lost connection gives a negative status, which sets it apart from the positive codes such
    // as 30 that the server returns.
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(request.FirstNumber(), 5);
}

TEST_F(ItemServicesTest, C0402DefaultsComeFromAWholeImageAndOtherFilesStay) {
    // The first file is written by SaveDefaults. The second is made by hand with another length,
    // to stand for the defaults of a different form.
    const auto itemDefaults = dir.path() / "itemdef.dmp";
    const auto courseDefaults = dir.path() / "coursedef.dmp";
    {
        C0402Request maker;
        C0402Record& r = maker.GetRecord();
        r.subLibrary = "MAIN";
        r.code2 = "BOOK";
        r.code3 = "01";
        r.collection = "GEN";
        r.callNumber = "QA 76";
        r.text200 = "default text";
        r.processStatus = "NW";
        // Marks a field that TakeDefaults must leave alone; further down, the barcode from the GET
        // reply has to win over it.
        r.barcode = "not taken";
        r.header.staffPassword = "secret";
        r.header.errorText = "Barcode in use";
        r.lineCount = 1;
        r.lines = "0010Created";
        // An assertion that stops the test, because the rest reads this file.
        ASSERT_EQ(maker.SaveDefaults(itemDefaults), SavedRecordStatus::Ok);
        // The live record keeps what it had.
        EXPECT_EQ(r.lineCount, 1);
        // The file holds the form: no password, no answer of the server.
        std::ifstream in(itemDefaults, std::ios::binary);
        const std::string image((std::istreambuf_iterator<char>(in)), {});
        // SetImage stores the raw bytes and Unpack turns them into fields, so both are needed
        // before the fields can be checked.
        C0402Record saved;
        saved.SetImage(image);
        saved.Unpack();
        // The password is overwritten with ten asterisks and not left blank, and the error text,
        // the count and the lines are emptied in the file alone.
        EXPECT_EQ(saved.header.staffPassword, "**********");
        EXPECT_EQ(saved.header.errorText, "");
        EXPECT_EQ(saved.lineCount, 0);
        EXPECT_EQ(saved.lines, "");
        EXPECT_EQ(saved.subLibrary, "MAIN");
    }
    // The temporary stream closes at the end of this statement, so all 2948 bytes are on disk
    // before the file is looked at.
    std::ofstream(courseDefaults, std::ios::binary) << std::string(2948, 'c');

    C0402Request request;
    Reply<C0402Record>("GET", [](C0402Record& r) { r.barcode = "BC-1"; });
    request.Get(out, "LIB01", "BIB01");
    // Copies the saved form fields over the record that the GET filled, and leaves the barcode as
    // the server sent it.
    ASSERT_EQ(request.TakeDefaults(itemDefaults), SavedRecordStatus::Ok);
    const C0402Record& r = request.GetRecord();
    EXPECT_EQ(r.subLibrary, "MAIN");
    EXPECT_EQ(r.code2, "BOOK");
    EXPECT_EQ(r.code3, "01");
    EXPECT_EQ(r.collection, "GEN");
    EXPECT_EQ(r.callNumber, "QA 76");
    EXPECT_EQ(r.text200, "default text");
    EXPECT_EQ(r.processStatus, "NW");
    EXPECT_EQ(r.barcode, "BC-1");

    // The course form's defaults share the name: not used, not deleted.
    EXPECT_EQ(request.TakeDefaults(courseDefaults), SavedRecordStatus::WrongLength);
    EXPECT_TRUE(std::filesystem::exists(courseDefaults));
    EXPECT_EQ(std::filesystem::file_size(courseDefaults), 2948u);
    EXPECT_EQ(request.TakeDefaults(dir.path() / "missing.dmp"), SavedRecordStatus::Missing);
    EXPECT_EQ(request.GetRecord().subLibrary, "MAIN");
}

// C0460 ---------------------------------------------------------------------

TEST_F(ItemServicesTest, C0460SendsEachTreesInputs) {
    C0460Request request;
    Reply<C0460Record>("BOR", [](C0460Record& r) {
        for (int i = 0; i < 10; ++i)
            r.patronTitles[static_cast<std::size_t>(i)] = "(" + std::to_string(i) + ")";
    });
    request.Bor(out, "LIB01", "PAT1");
    // Twelve characters of patron id, nine and six digits of zero key, and "N" for the flag: 28 in
    // all, with the flag at 2282.
    EXPECT_EQ(At(Received(0), 2255, 28), Padded("PAT1", 12) + "000000000000000N");
    EXPECT_EQ(request.GetRecord().patronTitles[9], "(9)");
    // The reply filled the patron titles alone, so the titles of the item tree have to stay empty.
    EXPECT_TRUE(request.GetRecord().itemTitles[0].empty());

    request.Item(out, "LIB01", 77, 4, true);
    // Now the patron is blank, the key holds document 77 and item 4, and the true argument turns
    // the flag to "Y".
    EXPECT_EQ(At(Received(1), 2255, 28), Padded("", 12) + "000000077000004Y");
    request.Item(out, "LIB01", 77, 4, false);
    EXPECT_EQ(At(Received(2), 2282, 1), "N");
    request.Course(out, "LIB01", "COURSE-1", 3);
    // Read from the flag onwards: "N", the course in twenty characters, then the number 3 as the
    // four digits 0003.
    EXPECT_EQ(At(Received(3), 2282, 25), "N" + Padded("COURSE-1", 20) + "0003");
}

}  // namespace
}  // namespace vorla::pelvo
