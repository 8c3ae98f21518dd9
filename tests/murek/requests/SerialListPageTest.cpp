// The serials and item list pages through the real router: what every paged
// member sends and takes from a page, the set-up calls of each, the document
// block of the shared-level list, and that list's size under encryption.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "acquisitions/requests/ItemSetRequests.h"
#include "acquisitions/requests/SerialListPageRequests.h"
#include "core/ClientSettings.h"
#include "core/TransportStatus.h"
#include "murek/requests/IssueScheduleRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {

using requests::kStatusValueDoesNotFit;
using test::At;
using test::Entries;
using test::Padded;

class SerialListPageTest : public test::StandInServiceFixture {
  protected:
    // Runs the page cases on one list member: `setUp` stores its inputs.
    template <class Request, class R>
    void PageCases(Request& request, const std::function<void(Request&)>& setUp, const std::string& sub) {
        SCOPED_TRACE(std::string(R::kServiceCode));
        setUp(request);
        const auto firstAt = R::Place(&R::firstPosition).offset;
        const auto countAt = R::Place(&R::count).offset;

        // Count 0: "0000" goes out, the header line and the total come back, no lines.
        Reply<R>(sub, [](R& r) {
            r.total = 120;
            r.selectedPosition = 17;
            r.count = 0;
            r.page = Entries({"H1 format"});
        });
        request.FetchPage(out, 0, 0);
        EXPECT_EQ(At(ReceivedLast(), countAt, 4), "0000");
        EXPECT_EQ(At(ReceivedLast(), firstAt, 6), "000000");
        EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded(sub, 10));
        EXPECT_EQ(request.PageHeader(), "H1 format");
        EXPECT_EQ(request.Total(), 120);
        EXPECT_EQ(request.SelectedPosition(), 17);
        EXPECT_EQ(request.ItemCount(), 0);

        // A first length of 4 is an empty header; 91 and 92 deliver like 0.
        for (int status : {0, 91, 92}) {
            Reply<R>(sub, [status](R& r) {
                r.header.returnStatus = status;
                r.total = 3;
                r.count = 2;
                r.page = "0004" + Entries({"line one", "line two"});
            });
            request.FetchPage(out, 5, 2);
            EXPECT_EQ(out.status, status);
            EXPECT_EQ(At(ReceivedLast(), firstAt, 6), "000005");
            EXPECT_EQ(request.PageHeader(), "");
            ASSERT_EQ(request.ItemCount(), 2) << status;
            EXPECT_EQ(request.Items()[1], "line two");
            EXPECT_EQ(request.Position(), 5);
        }
        // Any other status leaves the page empty.
        Reply<R>(sub, [](R& r) {
            r.header.returnStatus = 5;
            r.count = 1;
            r.page = Entries({"h", "not taken"});
        });
        request.FetchPage(out, 1, 1);
        EXPECT_EQ(out.status, 5);
        EXPECT_EQ(request.ItemCount(), 0);
        EXPECT_EQ(request.Position(), -1);
    }
};

namespace {

TEST_F(SerialListPageTest, EveryPagedMemberReadsItsPages) {
    {
        C0308Request r;
        PageCases<C0308Request, C0308Record>(
            r, [](auto& q) { q.SetFilter("LIB01", "DATE", "MAIN ", 1, 0); }, "");
    }
    {
        C0302Request r;
        PageCases<C0302Request, C0302Record>(
            r, [](auto& q) { q.SetFilter("LIB01", "S", "ALL", 1, 0); }, "");
    }
    {
        C0329Request r;
        PageCases<C0329Request, C0329Record>(
            r, [](auto& q) { q.SetSubscription("LIB01", "", "", 1, 2, 3); }, "SUBSC");
    }
    {
        C0319Request r;
        PageCases<C0319Request, C0319Record>(
            r, [](auto& q) { q.SetRecord("LIB01", "", "", 1); }, "");
    }
    {
        C0324Request r;
        PageCases<C0324Request, C0324Record>(
            r, [](auto& q) { q.SetKey("LIB01", 1, "A", 2, 3); }, "");
    }
    {
        C0305Request r;
        PageCases<C0305Request, C0305Record>(
            r, [](auto& q) { q.SetSubscription("LIB01", 1, 4); }, "SUBSC");
    }
    {
        C0315Request r;
        PageCases<C0315Request, C0315Record>(
            r, [](auto& q) { q.SetInput("LIB01", 1); }, "PREVIEW");
    }
    {
        C0303Request r;
        PageCases<C0303Request, C0303Record>(
            r, [](auto& q) { q.SetOrderInput("LIB01", "", 1, 0, 0, "ORD-1"); }, "ORDER");
    }
    {
        C0901Request r;
        PageCases<C0901Request, C0901Record>(
            r, [](auto& q) { q.SetInput("LIB01", "BIND", "ITEM-BIND", 1, 2); }, "BIND");
    }
}

TEST_F(SerialListPageTest, C0308ExpectedFilterEmptiesTheSortTypeAndTwoInstancesKeepTheirOwn) {
    C0308Request whole;
    C0308Request expected;
    whole.SetFilter("LIB01", "ARRIVAL", "MAIN WEST ", 55, 7);
    expected.SetFilter("LIB01", "ARRIVAL", "MAIN ", 55, 7);
    expected.SetExpectedFilter("LIB01", "MAIN ", 55, 0);
    whole.FetchPage(out, 1, 10);
    expected.FetchPage(out, 1, 10);
    const auto a = Sent<C0308Record>(0);
    const auto b = Sent<C0308Record>(1);
    EXPECT_EQ(a->header.subFunction, "");
    EXPECT_EQ(a->sortType, "ARRIVAL");
    EXPECT_EQ(a->subLibraryFilter, "MAIN WEST");
    EXPECT_EQ(a->itemSequence, 7);
    EXPECT_EQ(b->header.subFunction, "EXPECTED");
    EXPECT_EQ(b->sortType, "");
    EXPECT_EQ(b->itemSequence, 0);

    // A filter longer than its field would cut its last code: refused unsent.
    EXPECT_FALSE(whole.SetInput("LIB01", "", std::string(1001, 'F'), 55, 0));
    whole.FetchPage(out, 1, 10);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_TRUE(whole.SetExpectedInput("LIB01", std::string(1000, 'F'), 55, 0));
    whole.FetchPage(out, 1, 10);
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(SerialListPageTest, C0324SendsItsBlockWithEveryPageUntilSetKey) {
    C0324Request request;
    requests::DocumentBlock block;
    block.documentNumber = 123456789;
    block.fieldCount = 2;
    block.text = "LIB010009245ab0008100x";
    block.totalLength = static_cast<long>(block.text.size());
    ASSERT_TRUE(request.SetKeyWithBlock("LIB01", &block, "B", 7, 1));
    block.text = "changed after";  // the request keeps its own copy
    for (int i = 0; i < 2; ++i) {
        request.FetchPage(out, 0, 0);
        const auto sent = Sent<C0324Record>(static_cast<std::size_t>(i));
        EXPECT_EQ(sent->documentNumber, 123456789);
        EXPECT_EQ(sent->blockDocumentNumber, 123456789);
        EXPECT_EQ(sent->blockFieldCount, 2);
        EXPECT_EQ(sent->blockLength, 22);
        EXPECT_EQ(sent->blockText.substr(0, 22), "LIB010009245ab0008100x");
        EXPECT_EQ(sent->type, "B");
    }
    ASSERT_TRUE(request.SetKey("LIB01", 5, "B", 7, 1));
    request.FetchPage(out, 0, 0);
    const std::string image = Received(2);
    EXPECT_EQ(At(image, 52301, 19), std::string(19, '0'));
    EXPECT_EQ(At(image, 52320, 45000), std::string(45000, ' '));
    EXPECT_EQ(At(image, 2255, 9), "000000005");

    // A block over its field or its four-digit field count is refused unsent.
    requests::DocumentBlock big;
    big.documentNumber = 1;
    big.fieldCount = 1;
    big.text = std::string(45001, 'x');
    big.totalLength = 45001;
    EXPECT_FALSE(request.SetKeyWithBlock("LIB01", &big, "B", 7, 1));
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    big.text.resize(45000);
    big.totalLength = 45000;
    big.fieldCount = 10000;
    EXPECT_FALSE(request.SetKeyWithBlock("LIB01", &big, "B", 7, 1));
    big.fieldCount = 9999;
    EXPECT_TRUE(request.SetKeyWithBlock("LIB01", &big, "B", 7, 1));
    EXPECT_EQ(server.Requests().size(), 3u);
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C0324Record>(3)->blockFieldCount, 9999);
    // No block: zeros and blanks.
    EXPECT_TRUE(request.SetKeyWithBlock("LIB01", nullptr, "B", 7, 1));
    EXPECT_FALSE(request.HasBlock());
}

TEST_F(SerialListPageTest, PatternListsStoreSelectionAndMode) {
    C0329Request levels;
    levels.SetSubscription("LIB01", "twenty", "x", 9, 12345, 678);
    levels.SetSelection("LIB02", 9, "C", 44, 2);
    levels.FetchPage(out, 0, 0);
    auto sent = Sent<C0329Record>(0);
    EXPECT_EQ(sent->header.subFunction, "SUBSC");
    EXPECT_EQ(sent->firstSubscription, 12345);
    EXPECT_EQ(sent->secondSubscription, 678);
    EXPECT_EQ(sent->selectLibrary, "LIB02");
    EXPECT_EQ(sent->selectType, "C");
    EXPECT_EQ(sent->selectLink, 44);
    EXPECT_EQ(sent->selectCopy, 2);
    EXPECT_EQ(sent->text20, "twenty");
    EXPECT_EQ(sent->text1, "x");
    // A new record clears the subscription numbers and the selection.
    levels.SetInput("LIB01", "", "", 9);
    levels.FetchPage(out, 0, 0);
    sent = Sent<C0329Record>(1);
    EXPECT_EQ(sent->header.subFunction, "");
    EXPECT_EQ(sent->firstSubscription, 0);
    EXPECT_EQ(sent->selectLink, 0);

    C0319Request captions;
    captions.SetRecord("LIB01", "", "", 9);
    captions.SetPosition("LIB01", 9, "853", 31);
    captions.FetchPage(out, 0, 0);
    const auto caption = Sent<C0319Record>(2);
    EXPECT_EQ(caption->selectTag, "853");
    EXPECT_EQ(caption->selectLink, 31);
    EXPECT_EQ(At(Received(2), 2287, 5), "853  ");
    EXPECT_FALSE(captions.SetPosition("LIB01", 9, "TOOLONG", 31));
}

TEST_F(SerialListPageTest, C0305SelectionLastsUntilTheNextRecord) {
    C0305Request routing;
    routing.SetRecord("LIB01", 70);
    routing.SetSelection(3, 2);
    routing.FetchPage(out, 0, 0);
    routing.FetchPage(out, 1, 10);
    EXPECT_EQ(Sent<C0305Record>(1)->selectFirst, 3);
    EXPECT_EQ(Sent<C0305Record>(1)->selectSecond, 2);
    routing.SetInput("LIB01", 70);
    routing.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C0305Record>(2)->selectFirst, 0);
    EXPECT_EQ(Sent<C0305Record>(2)->selectSecond, 0);
    routing.SetSubscription("LIB01", 70, 12);
    routing.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C0305Record>(3)->header.subFunction, "SUBSC");
    EXPECT_EQ(Sent<C0305Record>(3)->selectFirst, 12);
}

TEST_F(SerialListPageTest, C0315OpenSendsWhatTheLastPageLeft) {
    C0315Request schedule;
    schedule.SetInput("LIB01", 31);
    Reply<C0315Record>("PREVIEW", [](C0315Record& r) {
        r.documentNumber = 31;
        r.total = 9;
        r.count = 0;
        r.selectedPosition = 4;
        r.page = Entries({"format"});
    });
    schedule.FetchPage(out, 0, 0);
    schedule.Open(out, "LIB01", 31);
    const auto open = Sent<C0315Record>(1);
    EXPECT_EQ(open->header.subFunction, "OPEN");
    EXPECT_EQ(open->total, 9);
    EXPECT_EQ(open->selectedPosition, 4);
    EXPECT_EQ(open->page.substr(0, 10), "0010format");
}

TEST_F(SerialListPageTest, C0303ModesAndC0901ReplyTexts) {
    C0303Request subscriptions;
    subscriptions.SetInput("LIB01", "SORT", 8, 2, 1);
    subscriptions.FetchPage(out, 0, 0);
    auto sent = Sent<C0303Record>(0);
    EXPECT_EQ(sent->header.subFunction, "");
    EXPECT_EQ(sent->orderNumber, "");
    EXPECT_EQ(sent->copySequence, 2);
    EXPECT_EQ(subscriptions.Mode(), 0);
    subscriptions.SetOrderInput("LIB01", "SORT", 8, 0, 0, "ORDER-77");
    subscriptions.FetchPage(out, 0, 0);
    sent = Sent<C0303Record>(1);
    EXPECT_EQ(sent->header.subFunction, "ORDER");
    EXPECT_EQ(sent->orderNumber, "ORDER-77");
    EXPECT_EQ(subscriptions.Mode(), 1);

    C0901Request bind;
    bind.SetInput("LIB01", "BIND", "ITEM-BIND", 8, 3);
    Reply<C0901Record>("BIND", [](C0901Record& r) {
        r.replyFlag = "Y";
        r.replyText = "a hundred characters at most";
        r.count = 1;
        r.total = 1;
        r.page = Entries({"format", "000003 an issue"});
    });
    bind.FetchPage(out, 0, 1);
    EXPECT_EQ(Sent<C0901Record>(2)->listKind, "ITEM-BIND");
    EXPECT_EQ(bind.ReplyFlag(), "Y");
    EXPECT_EQ(bind.ReplyText(), "a hundred characters at most");
    EXPECT_EQ(bind.Items()[0], "000003 an issue");
}

// The shared-level list is longer than the largest encrypted payload of the
// DES mode: it goes through compressed, and is not sent without compression.
TEST_F(SerialListPageTest, C0324UnderEncryptionNeedsCompression) {
    std::string keyPath;
    ASSERT_TRUE(MakeProfileCommonPath(keyPath, {"tab", "des_key.dat"}));
    std::ofstream(keyPath) << "secret1\n";
    for (int compression : {1, 0}) {
        SCOPED_TRACE(compression);
        test::StandInServer des(test::StandInOptions{"7.4", compression, 2, "secret1", {}});
        ASSERT_TRUE(des.Start());
        const auto ini = dir.path() / "root" / "vorlacom" / "tab" / "library.ini";
        std::ofstream(ini, std::ios::binary)
            << test::LibraryLine("Serials", "LIB02", des.ServerText()) << "\n";
        ASSERT_TRUE(WriteCommonSetting("Main", "Compression", std::to_string(compression)));
        ASSERT_TRUE(WriteCommonSetting("Main", "Encryption", "2"));
        router.reset();
        DestroyServerConnection();
        CreateServerConnection({});
        router = std::make_unique<ServiceRouter>();

        C0324Request request;
        request.SetKey("LIB02", 1, "A", 2, 3);
        request.FetchPage(out, 0, 0);
        if (compression != 0) {
            EXPECT_EQ(out.status, 0);
            EXPECT_EQ(des.Requests().size(), 1u);
        } else {
            EXPECT_EQ(out.status, kNotSent);
            EXPECT_EQ(des.Requests().size(), 0u);
        }
    }
}

}  // namespace
}  // namespace vorla::murek
