// The check-message and item requests the record model uses: their wire
// lengths and offsets, the off-line gate and what they send and keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "catalog/records/requests/CheckMessageRequest.h"
#include "catalog/records/requests/FileLockRequests.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/ItemHeadingRequests.h"
#include "requests/ServiceRecord.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

using vorla::test::Entries;

const requests::RecordRegistration* Find(std::string_view code) {
    const auto& all = requests::RecordRegistry::All();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.serviceCode == code; });
    return it == all.end() ? nullptr : &*it;
}

TEST(CatalogModelRecordsTest, RegisteredWithTheirLengths) {
    (void)requests::MakeRecord<C0209Record>();
    (void)requests::MakeRecord<C0174Record>();
    (void)requests::MakeRecord<C0155Record>();
    (void)requests::MakeRecord<C0217Record>();
    for (auto [code, length] :
         {std::pair{"C0209", 15162}, {"C0174", 2600}, {"C0155", 2510}, {"C0217", 2470}}) {
        const auto* r = Find(code);
        ASSERT_NE(r, nullptr) << code;
        EXPECT_EQ(r->statedLength, length) << code;
        EXPECT_EQ(r->declaredLength, length) << code;
    }
    EXPECT_EQ(requests::MakeRecord<C0209Record>()->OffsetOf("message count"), 5158);
    EXPECT_EQ(requests::MakeRecord<C0209Record>()->OffsetOf("messages"), 5162);
    EXPECT_EQ(requests::MakeRecord<C0217Record>()->OffsetOf("item heading"), 2270);
    EXPECT_EQ(requests::MakeRecord<C0174Record>()->OffsetOf("object library"), 2580);
    EXPECT_EQ(requests::MakeRecord<C0202Record>()->OffsetOf("document block: text"), 2686);
    EXPECT_EQ(requests::MakeRecord<C0203Record>()->OffsetOf("update option"), 5157);
    EXPECT_EQ(requests::MakeRecord<C0203Record>()->OffsetOf("document block: text"), 5588);
    EXPECT_EQ(requests::MakeRecord<C0204Record>()->OffsetOf("print format"), 2457);
    EXPECT_EQ(requests::MakeRecord<C0204Record>()->OffsetOf("document block: text"), 2581);
}

class CatalogModelRequestsTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        ::setenv("OffLine", "N", 1);
    }
};

TEST_F(CatalogModelRequestsTest, CheckMessagesAreOffLineAware) {
    ::setenv("OffLine", "Yes", 1);
    C0209Request own;
    own.Execute(out, "LIB01", "KEY", {}, "", "");
    EXPECT_EQ(out.status, -96);
    EXPECT_EQ(server.RequestCount(), 0u);
    ::setenv("OffLine", "y", 1);  // only an upper-case Y works off line
    Reply<C0209Record>("", [](C0209Record& r) { r.messageCount = 0; });
    own.Execute(out, "LIB01", "KEY", {}, "", "");
    EXPECT_EQ(out.status, 0);
    // The item look-ups ask the server off line too.
    ::setenv("OffLine", "Y", 1);
    Reply<C0217Record>("", [](C0217Record& r) { r.itemHeading = "H"; });
    C0217Request::Instance().Execute(out, "LIB01", 1, 1);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(C0217Request::Instance().ItemHeading(), "H");
}

TEST_F(CatalogModelRequestsTest, CheckMessagesSendTheLinesAndSplitTheReply) {
    Reply<C0209Record>("", [](C0209Record& r) {
        r.messageFlag = "y";
        r.messageCount = 3;
        r.messages = Entries({"First", "Second", "Third"});
    });
    C0209Request own;
    own.Execute(out, "LIB01", "CHECKKEY", {3, 17, 1200}, "text one", "text two");
    ASSERT_EQ(out.status, 0);
    auto sent = Sent<C0209Record>();
    EXPECT_EQ(sent->recordKey, "CHECKKEY");
    EXPECT_EQ(sent->errorData, "03000300171200" + std::string(162 - 14, '0'));
    EXPECT_EQ(sent->errorText1, "text one");
    EXPECT_EQ(own.MessageCount(), 3);
    EXPECT_EQ(own.Messages()[2], "Third");
    EXPECT_TRUE(own.MessageFlag());
    C0209Request copy;
    copy.CopyFrom(own);
    EXPECT_EQ(copy.Messages(), own.Messages());
    // A line number the four digits cannot carry is not sent.
    own.Execute(out, "LIB01", "K", {10000}, "", "");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    // Nor are more lines than the 40 the field holds.
    own.Execute(out, "LIB01", "K", std::vector<long>(41, 7), "", "");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    own.Execute(out, "LIB01", "K", std::vector<long>(40, 7), "", "");
    EXPECT_EQ(out.status, 0);
    std::string forty = "40";
    for (int i = 0; i < 40; ++i)
        forty += "0007";
    EXPECT_EQ(Sent<C0209Record>(server.Requests().size() - 1)->errorData, forty);
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(own.MessageCount(), 3);
}

TEST_F(CatalogModelRequestsTest, ServerFileLocks) {
    (void)requests::MakeRecord<C0187Record>();
    const auto* registered = Find("C0187");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->declaredLength, 2455);
    auto& locks = C0187Request::Instance();
    Answer<C0187Record>("LOCK", [](const C0187Record& in, C0187Record& r) { r.file = "/srv/tab/" + in.file; });
    locks.Lock(out, "LIB01", "tab_col.dat", "20240101");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(Sent<C0187Record>()->date, "20240101");
    EXPECT_EQ(locks.ServerPath(), "/srv/tab/tab_col.dat");
    Answer<C0187Record>("UNLOCK", [](const C0187Record&, C0187Record& r) { r.date = "20240202"; });
    locks.Unlock(out, "LIB01", "tab_col.dat");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(locks.ReturnedDate(), "20240202");
    // A failed unlock leaves the date empty; off line the server is still asked.
    ::setenv("OffLine", "Y", 1);
    Answer<C0187Record>("UNLOCK", [](const C0187Record&, C0187Record& r) {
        r.header.returnStatus = 20;
        r.date = "20240303";
    });
    locks.Unlock(out, "LIB01", "tab_col.dat");
    ::setenv("OffLine", "N", 1);
    EXPECT_EQ(out.status, 20);
    EXPECT_TRUE(locks.ReturnedDate().empty());
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(CatalogModelRequestsTest, ItemLookUpsSendTheirSubFunctions) {
    Reply<C0174Record>("BY-RECKEY", [](C0174Record& r) {
        r.documentNumber = 500;
        r.itemSequence = 2;
        r.itemText = "Title";
        r.objectLibrary = "BIB01";
        r.objectDocumentNumber = 9;
    });
    auto& request = C0174Request::Instance();
    request.ByReckey(out, "LIB01", 500, 2);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.ItemText(), "Title");
    EXPECT_EQ(request.ObjectLibrary(), "BIB01");
    EXPECT_EQ(request.ObjectDocumentNumber(), 9);
    EXPECT_EQ(Sent<C0174Record>()->itemSequence, 2);
    Status("C0174", "BY-CALLNO", 14, "None");
    request.ByCallno(out, "LIB01", "QA 76");
    EXPECT_EQ(out.status, 14);
    EXPECT_EQ(request.ItemText(), "Title");  // kept from the last success
    EXPECT_EQ(Sent<C0174Record>(1)->callNumber, "QA 76");
    EXPECT_EQ(Sent<C0174Record>(1)->barcode, "");

    Reply<C0155Record>("", [](C0155Record& r) {
        r.objectLibrary = "ADM01";
        r.documentNumber = 77;
        r.itemSequence = 1;
    });
    auto& link = C0155Request::Instance();
    link.Execute(out, "LIB01", 0, "BIB01", 9, 1, "SORT");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(link.Library(), "ADM01");
    EXPECT_EQ(link.DocumentNumber(), 77);
    EXPECT_EQ(Sent<C0155Record>(2)->sortType, "SORT");
    EXPECT_TRUE(Sent<C0155Record>(2)->header.subFunction.empty());
}

TEST_F(CatalogModelRequestsTest, DocumentServicesOffLineAndTheirSubFunctions) {
    ::setenv("OffLine", "Y", 1);
    C0202Request::Instance().Opac(out, "LIB01", 1, false);
    EXPECT_EQ(out.status, -96);
    C0203Request::Instance().Check(out, "LIB01");
    EXPECT_EQ(out.status, -96);
    EXPECT_EQ(server.RequestCount(), 0u);
    Reply<C0204Record>("", [](C0204Record& r) { r.fileName = "print.out"; });
    auto& print = C0204Request::Instance();
    print.Block() = {0, 1, 10, "0006FMT  L"};
    requests::PrintoutParams params;
    params.number = 2;
    params.deviceNames[0] = "PRINTER1";
    print.Execute(out, "LIB01", "FULLFORMAT,a,b", params);  // C0204 asks the server off line too
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(print.FileName(), "print.out");
    auto sent = Sent<C0204Record>();
    EXPECT_EQ(sent->printFormat, "FULLF");
    EXPECT_EQ(sent->optionText, "a,b");
    EXPECT_EQ(sent->parameterCount, 2);
    EXPECT_EQ(sent->parameters[0], "PRINTER1");
    EXPECT_EQ(sent->blockLength, 10);

    ::setenv("OffLine", "N", 1);
    Reply<C0202Record>("", [](C0202Record& r) { r.ownDeniedFlag = "y"; });
    C0202Request::Instance().Opac(out, "LIB01", 1, false);
    EXPECT_EQ(out.status, 0);
    EXPECT_TRUE(C0202Request::Instance().OwnDenied());
    Answer<C0203Record>("FIX  MERGE", [](const C0203Record&, C0203Record& r) { r.base = "LIB02"; });
    auto& update = C0203Request::Instance();
    update.Block() = {0, 1, 10, "0006FMT  L"};
    update.Fix(out, "LIB01", "MERGE");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(update.Base(), "LIB02");
    // A longer routine name would reach the server cut to another routine's: refused unsent.
    update.Fix(out, "LIB01", "MERGED");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    // A block whose stated length runs past its text is not sent.
    update.Block() = {0, 1, 50, "0006FMT  L"};
    update.Check(out, "LIB01");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(CatalogModelRequestsTest, ACheckReplyKeepsItsErrorLines) {
    Answer<C0203Record>("CHECK", [](const C0203Record&, C0203Record& r) {
        r.errorData = "0200120034";
        r.errorText1 = "first";
    });
    auto& check = C0203Request::Instance();
    check.Block() = {0, 1, 10, "0006FMT  L"};
    check.Check(out, "LIB01");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(check.ErrorLines(), (std::vector<long>{12, 34}));
    EXPECT_EQ(check.ErrorText1(), "first");
    Answer<C0203Record>("CHECK", [](const C0203Record&, C0203Record& r) { r.errorData = "00"; });
    check.Check(out, "LIB01");
    EXPECT_EQ(check.ErrorCount(), 0);
}

}  // namespace
}  // namespace vorla::catalog
