// The items context through the real router against the stand-in server,
// its question answered through the modal runner.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/ItemsContext.h"
#include "catalog/records/requests/ItemHeadingRequests.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/ItemLookupServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

using requests::C0102Record;
using vorla::test::Entries;

// Gives the tests a program kind, text tables and a Windows directory of their own under the
// temporary directory. Each test calls Tables() before it uses a context, since the catalog tables
// are not made in SetUp.
class ItemsContextTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        SetProgramKind(kProgramCataloguing);
        ::setenv("OffLine", "N", 1);
        const auto eng = dir.path() / "root" / "vorlacom" / "tab" / "eng";
        // The copy below uses the default options, which fail on a file that already exists, so
        // the directory is cleared first.
        std::filesystem::remove_all(eng);
        std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / "eng",
                              eng);
        // The Windows directory is a setting of the whole process; the old value is kept so that
        // TearDown can put it back.
        savedWindows_ = platform::GetWindowsDirectory();
        std::filesystem::create_directories(dir.path() / "windows");
        platform::SetWindowsDirectory((dir.path() / "windows").string());
        table_ = std::make_unique<TextTable>("eng");
        // Only a plain pointer is handed over; the fixture keeps ownership.
        SetTextTable(table_.get());
    }
    void TearDown() override {
        tables_.reset();
        // The shared pointer is cleared before the table it points to is freed.
        SetTextTable(nullptr);
        table_.reset();
        platform::SetWindowsDirectory(savedWindows_);
        StandInServiceFixture::TearDown();
    }
    CatalogTables& Tables(bool holItems = false) {
        // The setting is written before the tables are built, so that a new object finds it in
        // place. The reference returned holds until the next call or TearDown.
        WriteProgramSetting("General", "HOLItemSupport", holItems ? "Y" : "N");
        tables_ = std::make_unique<CatalogTables>();
        SetCatalogTables(tables_.get());
        ::setenv("OffLine", "N", 1);
        return *tables_;
    }
    // C0102 ADM: the record has linked items (a question) until asked again confirmed.
    void ServeLink(long adm, bool question) {
        // The two values are captured by copy because the answer runs after ServeLink has
        // returned. With a question, a request without confirmation gets "Y" back and the repeated
        // one with "Y" gets "N"; without one the reply is "N" at once.
        Answer<C0102Record>("ADM", [adm, question](const C0102Record& asked, C0102Record& r) {
            r.confirmationNeeded = question && asked.confirmation != "Y" ? "Y" : "N";
            r.entryCount = 2;
            char number[16];
            std::snprintf(number, sizeof number, "%09ld", adm);
            // The second entry carries the number in nine digits: 815 becomes "000 000000815". The
            // context has to read the administrative number out of this text.
            r.entries = Entries({"HEADING", std::string("000 ") + number});
        });
    }
    void ServeItem(const std::string& bibLibrary, long bibNumber, long bibSequence) {
        Reply<C0174Record>("BY-DOCNO", [=](C0174Record& r) {
            // The reply names record 500 whatever number was asked for, so a test can tell the
            // number sent from the number received.
            r.documentNumber = 500;
            r.itemSequence = 3;
            r.itemText = "Administrative title";
            r.objectLibrary = bibLibrary;
            r.objectDocumentNumber = bibNumber;
            r.objectSequence = bibSequence;
        });
    }
    std::string savedWindows_;
    std::unique_ptr<TextTable> table_;
    std::unique_ptr<CatalogTables> tables_;
    win::ScopedModalScript script_;
};

TEST_F(ItemsContextTest, BibSysAskedNoChangesNothing) {
    Tables();
    ItemsContext context;
    context.SetBib("BIB01", 9, 4);
    ServeLink(815, true);
    script_->AnswerMessageBox(win::cmd::No);
    // No ends the call with -1 before any item is looked up, and the bibliographic link set above
    // stays as it was.
    EXPECT_EQ(context.LoadByKey("BIB-SYS", "LIB01", "BIB01", 0, 0, "9"), -1);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_FALSE(context.HasRecord());
    EXPECT_EQ(context.BibLibrary(), "BIB01");
    EXPECT_EQ(context.LinkSequence(), 4);
    EXPECT_TRUE(SentOf<C0174Record>("C0174").empty());
}

TEST_F(ItemsContextTest, BibSysAskedYesLooksUpTheAdministrativeRecord) {
    Tables();
    ItemsContext context;
    ServeLink(815, true);
    ServeItem("BIB01", 9, 0);
    script_->AnswerMessageBox(win::cmd::Yes);
    // Yes repeats the C0102 request with the confirmation, takes 815 from its entries and then
    // sends that number in the item look-up.
    EXPECT_EQ(context.LoadByKey("BIB-SYS", "LIB01", "BIB01", 0, 0, "9"), 0);
    auto asked = SentOf<C0174Record>("C0174", "BY-DOCNO");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->documentNumber, 815);
    EXPECT_TRUE(context.HasItem());
    EXPECT_EQ(context.AdmLibrary(), "LIB01");
    // The number comes from the reply, not from the 815 that was asked for.
    EXPECT_EQ(context.AdmNumber(), 500);
    EXPECT_EQ(context.Title(), "Administrative title");
}

TEST_F(ItemsContextTest, AReplyNamingTheStoredBibKeepsTheLinkSequence) {
    Tables();
    ItemsContext context;
    context.SetBib("BIB01", 9, 4);
    ServeItem("BIB01", 9, 0);
    // The number is given as text and the numeric argument is 0; the second call below does the
    // reverse. Both ways reach the same look-up.
    EXPECT_EQ(context.LoadByKey("ADM-SYS", "LIB01", "", 0, 0, "500"), 0);
    EXPECT_EQ(SentOf<C0174Record>("C0174", "BY-DOCNO")[0]->documentNumber, 500);
    // The reply has sequence 0, but it names the record already set, BIB01 number 9, so the 4
    // given by SetBib stays.
    EXPECT_EQ(context.LinkSequence(), 4);
    // A different record this time, so library, number and sequence are all taken from the reply.
    ServeItem("BIB02", 12, 7);
    EXPECT_EQ(context.LoadByKey("ADM-SYS", "LIB01", "", 500, 0, ""), 0);
    EXPECT_EQ(context.BibLibrary(), "BIB02");
    EXPECT_EQ(context.BibNumber(), 12);
    EXPECT_EQ(context.LinkSequence(), 7);
}

TEST_F(ItemsContextTest, KeysAreCutOrStandInForAMissingOne) {
    Tables();
    ItemsContext context;
    Reply<C0174Record>("BY-BARCODE", [](C0174Record& r) { r.documentNumber = 1; });
    Reply<C0174Record>("BY-CALLNO", [](C0174Record& r) { r.documentNumber = 1; });
    // The return values are ignored; what counts is the request that went out, where 40 characters
    // are cut to 30 and an empty call number is filled in.
    context.LoadByKey("BARCODE", "LIB01", "", 0, 0, std::string(40, 'b'));
    context.LoadByKey("CALLNO", "LIB01", "", 0, 0, "");
    EXPECT_EQ(SentOf<C0174Record>("C0174", "BY-BARCODE")[0]->barcode, std::string(30, 'b'));
    EXPECT_EQ(SentOf<C0174Record>("C0174", "BY-CALLNO")[0]->callNumber, "999999999");
}

TEST_F(ItemsContextTest, AFailedLookUpIsShownAndReturned) {
    Tables();
    ItemsContext context;
    Status("C0174", "BY-DOCNO", 14, "No such record");
    script_->AnswerMessageBox(win::cmd::Ok);
    // The server's own status comes back, unlike the -1 given when the user answers No.
    EXPECT_EQ(context.LoadByKey("ADM-SYS", "LIB01", "", 77, 0, ""), 14);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_FALSE(context.HasRecord());
}

TEST_F(ItemsContextTest, LinkBibWithoutHolSupportOrAdmLibrarySendsNothing) {
    Tables(false);
    ItemsContext context;
    script_->AnswerMessageBox(win::cmd::Ok);
    // The library argument is empty and none has been chosen in the tables, so one message box is
    // shown and the call ends before the server is asked.
    EXPECT_EQ(context.LinkBib("", "BIB01", 9, 1), -1);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(ItemsContextTest, LinkBibThroughTheChosenAdmLibrary) {
    Tables(false).SetAdmLibrary("LIB01");
    ItemsContext context;
    // The callback fills in the sort type and returns true to say that it did. It is static, so it
    // applies to every context.
    ItemsContext::SetItemsListSortType([](std::string& sort) {
        sort = "BY-YEAR";
        return true;
    });
    // With no library in the call, the one chosen in the tables is used. C0102 then gives 815,
    // which the link request has to carry.
    ServeLink(815, false);
    Reply<C0155Record>("", [](C0155Record& r) {
        r.documentNumber = 815;
        r.itemSequence = 2;
        r.itemText = "Linked title";
    });
    EXPECT_EQ(context.LinkBib("", "BIB01", 9, 3), 0);
    // Cleared before the first ASSERT, so a failed assertion cannot leave the callback set for
    // later tests.
    ItemsContext::SetItemsListSortType({});
    auto sent = SentOf<C0155Record>("C0155");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->documentNumber, 815);
    EXPECT_EQ(sent[0]->objectLibrary, "BIB01");
    EXPECT_EQ(sent[0]->objectDocumentNumber, 9);
    EXPECT_EQ(sent[0]->objectSequence, 3);
    EXPECT_EQ(sent[0]->sortType, "BY-YEAR");
    EXPECT_EQ(context.AdmNumber(), 815);
    EXPECT_EQ(context.Title(), "Linked title");
    // The reply sets no sequence; 3 is the one passed to LinkBib.
    EXPECT_EQ(context.LinkSequence(), 3);
}

TEST_F(ItemsContextTest, LinkBibWithHolSupportAsksTheBibLibrary) {
    Tables(true);
    // No sort callback is set here, so the sort type comes from this setting.
    WriteProgramGuiSysSetting("ItemList", "ItemSortType", "BY-CALL");
    ItemsContext context;
    Reply<C0155Record>("", [](C0155Record& r) {
        // The library named in the reply becomes the administrative library of the context,
        // although the request went to LIB01.
        r.objectLibrary = "HOL01";
        r.documentNumber = 42;
        r.itemText = "Holdings title";
    });
    EXPECT_EQ(context.LinkBib("", "LIB01", 9, 1), 0);
    auto sent = SentOf<C0155Record>("C0155");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->header.libraryCode, "LIB01");
    EXPECT_EQ(sent[0]->objectLibrary, "LIB01");
    // With holdings support there is no C0102 request first, so no administrative number is known
    // yet and 0 is sent.
    EXPECT_EQ(sent[0]->documentNumber, 0);
    EXPECT_EQ(sent[0]->sortType, "BY-CALL");
    EXPECT_EQ(context.AdmLibrary(), "HOL01");
    EXPECT_EQ(context.AdmNumber(), 42);
}

TEST_F(ItemsContextTest, HoldingsHeadingThroughC0217) {
    Tables();
    ItemsContext context;
    Reply<C0217Record>("", [](C0217Record& r) { r.itemHeading = "Copy 1, shelf A"; });
    // Success is 1 here, where LoadByKey and LinkBib return 0.
    EXPECT_EQ(context.LoadHoldings("LIB01", 500, 2), 1);
    EXPECT_EQ(context.Title(), "Copy 1, shelf A");
    EXPECT_TRUE(context.HasItem());
    EXPECT_EQ(Sent<C0217Record>()->itemSequence, 2);
}

}  // namespace
}  // namespace vorla::catalog
