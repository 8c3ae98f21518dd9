// Item look-up services, and the administrative record found for a record of
// another library with its question answered through the modal runner.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/ItemLookupServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;

class ItemLookupServicesTest : public vorla::test::StandInServiceFixture {
  protected:
    // The ADM answer: a heading, then the entry with K sub-entries and the number.
    static std::string AdmEntries(const std::string& second) { return Entries({"HEADING", second}); }
};

TEST_F(ItemLookupServicesTest, HoldingsAndAdministrativeLinks) {
    Reply<C0102Record>("ADM", [](C0102Record& r) {
        r.entryCount = 2;
        r.position = 1;
        // The entry starts with a sub-entry count of 002. The reader steps over "ab" and "cde" by
        // their lengths and takes the nine digits after them, 000004711, as 4711; the tail is
        // ignored.
        r.entries = AdmEntries("002 " + Entries({"ab", "cde"}) + "000004711 tail");
    });
    auto& request = C0102Request::Instance();
    request.Adm(out, "LIB01", 123, "BIB01", false, 0);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.LinkedDocumentNumber(), 4711);
    EXPECT_FALSE(request.LinkBroken());
    EXPECT_FALSE(request.ConfirmationNeeded());
    EXPECT_EQ(request.Position(), 1);
    auto sent = Sent<C0102Record>();
    EXPECT_EQ(sent->header.subFunction, "ADM");
    EXPECT_EQ(sent->recordLibrary, "BIB01");
    EXPECT_EQ(sent->documentNumber, 123);
    EXPECT_EQ(sent->confirmation, "N");
    EXPECT_EQ(At(Received(), 2270, 50), std::string(50, ' '));

    Reply<C0102Record>("HOL", [](C0102Record& r) {
        r.entryCount = 1;
        r.entries = Entries({"HEADING ONLY"});
    });
    // The flag before the selector becomes the confirmation, "Y" for true here and "N" for false
    // in the ADM call above.
    request.Hol(out, "LIB01", 123, "BIB01", true, "SELECT", 55);
    sent = Sent<C0102Record>(1);
    EXPECT_EQ(sent->holdingsSelector, "SELECT");
    EXPECT_EQ(sent->secondNumber, 55);
    EXPECT_EQ(sent->confirmation, "Y");
    // The shared instance held 4711 from the ADM call, so the 0 also shows that the old link is
    // dropped.
    EXPECT_EQ(request.LinkedDocumentNumber(), 0);  // one entry: no link
    EXPECT_EQ(request.Entries().Size(), 1u);
}

TEST_F(ItemLookupServicesTest, SubEntriesThatWalkPastTheEntryGiveNoLink) {
    // Each entry breaks one step of the walk: the count, a sub-entry's length, or the number
    // behind them. "0000047" has seven digits instead of nine, and reading it as 47 would point to
    // another record.
    const std::string seconds[] = {
        "009 " + Entries({"ab"}) + "000004711",  // count past the entry
        "001 9999ab000004711",                   // length past the entry
        "001 0002ab000004711",                   // length under its digits
        "0x1 " + Entries({"ab"}) + "000004711",  // count not digits
        "001 " + Entries({"ab"}) + "0000047",    // number cut short
        "00",                                    // entry cut short
    };
    auto& request = C0102Request::Instance();
    for (const std::string& second : seconds) {
        Reply<C0102Record>("ADM", [&](C0102Record& r) {
            r.entryCount = 2;
            r.entries = AdmEntries(second);
        });
        request.Adm(out, "LIB01", 1, "BIB01", false, 0);
        // The call itself succeeds, so the status stays 0 and only LinkBroken tells a damaged link
        // from a missing one.
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(request.LinkedDocumentNumber(), 0) << second;
        EXPECT_TRUE(request.LinkBroken()) << second;
    }
}

// A text table and a scripted message runner over the stand-in session.
class FindAdmDocumentTest : public ItemLookupServicesTest {
  protected:
    void SetUp() override {
        // The base SetUp comes first because the paths below are built under its directory.
        ItemLookupServicesTest::SetUp();
        const auto eng = dir.path() / "root" / "vorlacom" / "tab" / "eng";
        // The copy fails on files that already exist, so the target folder is removed first.
        std::filesystem::remove_all(eng);
        std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / "eng",
                              eng);
        // The Windows directory is a setting outside the fixture. It is saved here and put back in
        // TearDown so that later tests do not see the temporary one.
        savedWindows_ = vorla::platform::GetWindowsDirectory();
        std::filesystem::create_directories(dir.path() / "windows");
        vorla::platform::SetWindowsDirectory((dir.path() / "windows").string());
        table_ = std::make_unique<vorla::TextTable>("eng");
        // The fixture keeps ownership of the table and hands out only a pointer to it.
        vorla::SetTextTable(table_.get());
    }
    void TearDown() override {
        // The shared pointer is cleared before the table is destroyed; the other order would leave
        // it pointing at freed memory for a moment.
        vorla::SetTextTable(nullptr);
        table_.reset();
        vorla::platform::SetWindowsDirectory(savedWindows_);
        ItemLookupServicesTest::TearDown();
    }
    // Scripts a link to 815. With confirmation set, the reply asks its question until the request
    // comes with "Y", so a confirmed second request ends the exchange.
    void ServeLink(bool confirmation) {
        Answer<C0102Record>("ADM", [confirmation](const C0102Record& asked, C0102Record& r) {
            r.confirmationNeeded = confirmation && asked.confirmation != "Y" ? "Y" : "N";
            r.entryCount = 2;
            // A count of 000 means no sub-entries, so the number follows at once. It is sent along
            // with the question too, which lets the test for No check that it is not stored early.
            r.entries = AdmEntries("000 000000815");
        });
    }
    std::string savedWindows_;
    std::unique_ptr<vorla::TextTable> table_;
    vorla::win::ScopedModalScript script_;
};

TEST_F(FindAdmDocumentTest, WithoutAQuestionTheLinkedNumberIsStored) {
    ServeLink(false);
    long adm = 0;
    EXPECT_EQ(FindAdmDocument(nullptr, "LIB01", "BIB01", 9, adm), 1);
    EXPECT_EQ(adm, 815);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(FindAdmDocumentTest, TheQuestionAnsweredYesAsksAgainConfirmedAndNoStops) {
    ServeLink(true);
    long adm = 0;
    // The answer is queued before the call because FindAdmDocument opens the box and waits for its
    // result inside the call.
    script_->AnswerMessageBox(vorla::win::cmd::Yes);
    EXPECT_EQ(FindAdmDocument(nullptr, "LIB01", "BIB01", 9, adm), 1);
    EXPECT_EQ(adm, 815);
    // One request brings the question and a second, confirmed one follows the Yes.
    ASSERT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(Sent<C0102Record>(1)->confirmation, "Y");
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("administrative record"), std::string::npos);

    // The number is reset so that 815 from the first half cannot hide a wrong store. After No only
    // one request is added, making three in all.
    adm = 0;
    script_->AnswerMessageBox(vorla::win::cmd::No);
    EXPECT_EQ(FindAdmDocument(nullptr, "LIB01", "BIB01", 9, adm), 0);
    EXPECT_EQ(adm, 0);
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(FindAdmDocumentTest, AFailureIsShownAndGivesNothing) {
    Status("C0102", "ADM", 15, "No such record");
    // A starting value of 3 shows that a failure leaves the caller's number untouched, where 0
    // could not be told from a reset.
    long adm = 3;
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(FindAdmDocument(nullptr, "LIB01", "BIB01", 9, adm), 0);
    EXPECT_EQ(adm, 3);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(script_->MessageBoxes()[0].text, "No such record");
}

TEST_F(ItemLookupServicesTest, ItemByBarcodeKeepsItsKeyOnlyOnSuccess) {
    Reply<C0105Record>("", [](C0105Record& r) {
        r.documentNumber = 4711;
        r.itemSequence = 20;
        r.shortLoanNumber = 3;
    });
    auto& request = C0105Request::Instance();
    request.Execute(out, "LIB01", std::string(35, '9'));
    // The 35 characters are cut to the 30 of the field. The "0" after them is the start of the
    // next field, so the long barcode did not run into it.
    EXPECT_EQ(At(Received(), 2255, 31), std::string(30, '9') + "0");
    EXPECT_EQ(request.documentNumber, 4711);
    EXPECT_EQ(request.itemSequence, 20);
    EXPECT_EQ(request.shortLoanNumber, 3);
    Status("C0105", "", 7);
    request.Execute(out, "LIB01", "OTHER");
    // The failed look-up for "OTHER" leaves the key of the earlier item, so the status must be
    // checked before the key is used.
    EXPECT_EQ(request.documentNumber, 4711);
}

TEST_F(ItemLookupServicesTest, BibliographicTextSubFunctionsByFormat) {
    Answer<C0169Record>(
        "", [](const C0169Record& asked, C0169Record& r) { r.text = asked.header.subFunction + " text"; });
    auto& request = C0169Request::Instance();
    struct Case {
        // A pointer to the method lets one loop run all three calls, which share the same
        // parameters.
        RequestResult& (C0169Request::*method)(RequestResult&, const std::string&, long, long);
        long format;
        const char* sub;
    } cases[] = {{&C0169Request::Execute, -1, "SIMPLE"},        {&C0169Request::Execute, 999, "BIB"},
                 {&C0169Request::ExecuteCrs, -1, "SIMPLE-CRS"}, {&C0169Request::ExecuteCrs, 5, "BIB-CRS"},
                 {&C0169Request::ExecuteDoc, -1, "SIMPLE"},     {&C0169Request::ExecuteDoc, 5, "DOC"}};
    for (const auto& c : cases) {
        (request.*c.method)(out, "LIB01", 42, c.format);
        EXPECT_EQ(request.Text(), std::string(c.sub) + " text");
    }
    // The format follows the nine-digit document number, at 2255 + 9. Filled with zeros to three
    // places, -1 becomes "0-1", with the sign after the zero.
    EXPECT_EQ(At(Received(0), 2264, 3), "0-1");  // the simple display's format
}

TEST_F(ItemLookupServicesTest, ProcessStatusAnswersReachTheCallerEvenOnFailure) {
    Reply<C0184Record>("", [](C0184Record& r) {
        r.header.returnStatus = 0;
        r.processStatus = "CT";
        r.removed = "Y";
        r.processStatusText = "Cataloguing";
    });
    auto& request = C0184Request::Instance();
    ProcessStatusAnswer answer;
    request.Execute(out, "LIB01", 0, 0, "B1", answer);
    // The item is asked for by barcode, so its document number and item sequence, 9 and 6 digits,
    // go out as zeros.
    EXPECT_EQ(At(Received(), 2255, 15), std::string(15, '0'));
    EXPECT_EQ(answer.processStatus, "CT");
    EXPECT_EQ(answer.removed, "Y");
    EXPECT_EQ(answer.text, "Cataloguing");
    server.ClearReplies();
    Status("C0184", "", 14, "no item");
    request.Execute(out, "LIB01", 0, 0, "B2", answer);
    EXPECT_EQ(out.status, 14);
    // The answer still held "CT" from the first call. It is overwritten although the status is 14,
    // so no status of another item remains with the caller.
    EXPECT_EQ(answer.processStatus, "");
}

TEST_F(ItemLookupServicesTest, WebAddressesSendWhatThePreviousReplyLeft) {
    Answer<C1002Record>("", [](const C1002Record& asked, C1002Record& r) {
        r.replyText = asked.header.subFunction == "GET_W_ADDR" ? "https://library.example/"
                                                               : "https://library.example/book?x=1";
    });
    auto& request = C1002Request::Instance();
    // The final true is sent as a named parameter, "EXACT-ITEM" with the value "Y".
    request.GetMatrix(out, "LIB01", 42, 7, true);
    auto sent = Sent<C1002Record>(0);
    EXPECT_EQ(sent->parameters[0].name, "EXACT-ITEM");
    EXPECT_EQ(sent->parameters[0].value, "Y");
    EXPECT_EQ(request.ReplyText(), "https://library.example/book?x=1");

    // Only the library is passed here. Document 42, item 7 and the parameter come from the record
    // that GetMatrix left, so the result depends on the call before.
    request.GetWAddr(out, "LIB01");
    sent = Sent<C1002Record>(1);
    EXPECT_EQ(sent->header.subFunction, "GET_W_ADDR");
    EXPECT_EQ(sent->documentNumber, 42);
    EXPECT_EQ(sent->itemSequence, 7);
    EXPECT_EQ(sent->parameters[0].value, "Y");
    // The previous reply's text goes back too, as it was left.
    EXPECT_EQ(sent->replyText, "https://library.example/book?x=1");
    EXPECT_EQ(request.ReplyText(), "https://library.example/");

    request.Put(out, "LIB01", 43, 999);
    // The 999 sits after the document number and item sequence, nine and six digits into the body.
    EXPECT_EQ(At(Received(2), 2255 + 15, 3), "999");
    EXPECT_EQ(Sent<C1002Record>(2)->documentNumber, 43);
}

}  // namespace
}  // namespace vorla::requests
