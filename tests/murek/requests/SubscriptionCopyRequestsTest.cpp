// Subscription copy requests through the real router: which operations blank
// the record, the keys each writes, the delete-then-force flow, the saved
// defaults, and the kept vendor defaults and description.
#include <gtest/gtest.h>

#include "murek/requests/SubscriptionCopyRequests.h"
#include "requests/SavedRecord.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using test::At;
using test::Padded;

// Calls the copy, vendor, printout and description requests and compares the sent bytes with fixed
// offsets, then looks at what each object keeps. The objects come from Instance(), so the record
// one call leaves is what the next one starts from, unless the caller passes a copy of its own.
// For that reason the tests fill the fields they rely on before a call. Calls without a scripted
// reply are answered with status 0.
class SubscriptionCopyRequestsTest : public test::StandInServiceFixture {};

TEST_F(SubscriptionCopyRequestsTest, C0131OperationsWriteTheirKeysAndBlankOnlyForFetches) {
    auto& request = C0131Request::Instance();
    struct Case {
        const char* sub;
        std::function<void()> call;
        // Nine digits, five digits and three digits: 42, 3 and 1 become 000000042, 00003 and 001.
        // NEW sends zeros for the last two parts and CREATE for the last one.
        const char* key;  // document, sequence, sub-number
        bool keepsBody;
    } cases[] = {
        {"GET", [&] { request.Get(out, "LIB01", 42, 3, 1); }, "00000004200003001", false},
        {"GET-DUP", [&] { request.GetDup(out, "LIB01", 42, 3, 1); }, "00000004200003001", false},
        {"NEW", [&] { request.New(out, "LIB01", 42); }, "00000004200000000", true},
        {"CREATE", [&] { request.Create(out, "LIB01", 42, 3); }, "00000004200003000", true},
        {"REPLACE", [&] { request.Replace(out, "LIB01", 42, 3, 1); }, "00000004200003001", true},
        {"CORRECT", [&] { request.Correct(out, "LIB01", 42, 3, 1); }, "00000004200003001", true},
        {"DELETE", [&] { request.Delete(out, "LIB01", 42, 3, 1); }, "00000004200003001", true},
        {"FRC-DELETE", [&] { request.FrcDelete(out, "LIB01", 42, 3, 1); }, "00000004200003001", true},
    };
    for (const Case& c : cases) {
        // Filled again on every pass, because the fetches blank the record and would leave the
        // next operation nothing to keep.
        request.GetRecord().checkInNote = "from the form";
        request.GetRecord().vendorCode = "VEND";
        c.call();
        ASSERT_EQ(out.status, 0) << c.sub;
        const std::string sent = ReceivedLast();
        ASSERT_EQ(sent.size(), 3004u);
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(At(sent, 2255, 17), c.key) << c.sub;
        // Thirteen blanks match the length of "from the form". A fetch that sent leftover form
        // values would fail here.
        EXPECT_EQ(At(sent, 2674, 13), c.keepsBody ? "from the form" : "             ") << c.sub;
        EXPECT_EQ(At(sent, 2294, 4), c.keepsBody ? "VEND" : "    ") << c.sub;
    }
    // The copy values of an order: document and order number, the rest as left.
    request.GetRecord().copySequence = 7;
    request.GOCopyV(out, "LIB01", 42, "ORD-1");
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("G-O-COPY-V", 10));
    EXPECT_EQ(At(ReceivedLast(), 2255, 14), "00000004200007");
    EXPECT_EQ(At(ReceivedLast(), 2344, 30), Padded("ORD-1", 30));

    // Taken before the refused calls, so the comparison at the end proves that none of them
    // reached the server.
    const auto before = server.RequestCount();
    for (int operation : {0, 9, 11}) {
        request.Execute(out, "LIB01", 42, 3, 1, operation);
        EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << operation;
    }
    // The order number has a 30-character field; 31 characters are refused instead of being cut to
    // another order's number.
    request.GOCopy(out, "LIB01", 42, std::string(31, 'O'));
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(SubscriptionCopyRequestsTest, C0131DeleteAnsweredWithRoutingListsThenForced) {
    auto& request = C0131Request::Instance();
    Queue<C0131Record>("GET", [](C0131Record& r) {
        r.documentNumber = 42;
        r.copySequence = 3;
        r.note = "the copy";
    });
    // The refusal is scripted for DELETE alone. FRC-DELETE has no reply of its own and gets the
    // plain status 0.
    Queue<C0131Record>("DELETE", [](C0131Record& r) {
        r.header.returnStatus = 21;
        r.header.errorText = "The copy has routing lists";
    });
    request.Get(out, "LIB01", 42, 3, 0);
    request.Delete(out, "LIB01", 42, 3, 0);
    EXPECT_EQ(out.status, 21);
    // The keys are passed again, so the forced deletion names the same copy whatever the refused
    // DELETE left in the record.
    request.FrcDelete(out, "LIB01", 42, 3, 0);
    EXPECT_EQ(out.status, 0);
    const auto forced = SentOf<C0131Record>("C0131", "FRC-DELETE");
    ASSERT_EQ(forced.size(), 1u);
    EXPECT_EQ(forced[0]->documentNumber, 42);
    EXPECT_EQ(forced[0]->copySequence, 3);
}

TEST_F(SubscriptionCopyRequestsTest, C0131StoreAnsweredWithAFieldPosition) {
    auto& request = C0131Request::Instance();
    Answer<C0131Record>("REPLACE", [](const C0131Record&, C0131Record& reply) {
        reply.header.returnStatus = 20;
        reply.header.errorNumber = 1207;
        reply.header.errorText = "Sub-library missing";
    });
    // The edits are made on a separate copy. The request's own record therefore shows "mine" only
    // because the call put it there.
    auto own = request.OwnCopy();
    own->subLibrary = "";
    own->note = "mine";
    request.Replace(out, "LIB01", 42, 3, 1, own.get());
    EXPECT_EQ(out.status, 20);
    // Status, error number and text all have to reach out together, even though the store failed.
    EXPECT_EQ(out.errorNumber, 1207);
    EXPECT_EQ(out.errorText, "Sub-library missing");
    EXPECT_EQ(At(ReceivedLast(), 2574, 4), "mine");
    // The reply stays in the record, for the form to show again.
    EXPECT_EQ(request.GetRecord().note, "mine");
}

TEST_F(SubscriptionCopyRequestsTest, CopyDefaultsAreTheRecordsImage) {
    auto& request = C0131Request::Instance();
    C0131Record& r = request.GetRecord();
    r.copyFlag = "L";
    r.subLibrary = "UEL01";
    r.claimInterval1 = 30;
    r.checkInNote = "defaults";
    const auto path = dir.path() / std::string(kCopyDefaultsFile);
    ASSERT_EQ(requests::SaveRecordImage(r, path), requests::SavedRecordStatus::Ok);
    // The file is the record image itself, as long as the record that goes to the server, with
    // nothing added around it.
    EXPECT_EQ(std::filesystem::file_size(path), 3004u);

    auto loaded = requests::MakeRecord<C0131Record>();
    ASSERT_EQ(requests::LoadRecordImage(*loaded, path), requests::SavedRecordStatus::Ok);
    EXPECT_EQ(loaded->copyFlag, "L");
    EXPECT_EQ(loaded->subLibrary, "UEL01");
    EXPECT_EQ(loaded->claimInterval1, 30);
    EXPECT_EQ(loaded->checkInNote, "defaults");
    request.New(out, "LIB01", 42, loaded.get());
    // The flag and the sub-library follow the 17-byte key, at 2255 + 17 = 2272: one character L,
    // then UEL01. The loaded record is passed as the caller's own copy.
    EXPECT_EQ(At(ReceivedLast(), 2272, 6), "LUEL01");

    // Four bytes short is enough to be rejected: an image has no field marks, so its exact length
    // is what tells a whole record from a damaged one.
    std::filesystem::resize_file(path, 3000);
    EXPECT_EQ(requests::LoadRecordImage(*loaded, path), requests::SavedRecordStatus::WrongLength);
}

TEST_F(SubscriptionCopyRequestsTest, VendorDefaultsPrintoutAndDescriptionAreKeptOnZeroOnly) {
    auto& vendor = C0132Request::Instance();
    Queue<C0132Record>("", [](C0132Record& r) {
        r.deliveryType = "AI";
        r.claimInterval = 45;
    });
    // The second reply carries a different delivery type together with status 13, so a request
    // that copied values before looking at the status would show XX.
    Queue<C0132Record>("", [](C0132Record& r) {
        r.header.returnStatus = 13;
        r.deliveryType = "XX";
    });
    vendor.Execute(out, "LIB01", "VEND");
    EXPECT_EQ(At(ReceivedLast(), 2255, 20), Padded("VEND", 20));
    vendor.Execute(out, "LIB01", "VEND");
    EXPECT_EQ(vendor.DeliveryType(), "AI");
    EXPECT_EQ(vendor.ClaimInterval(), 45);
    vendor.Execute(out, "LIB01", std::string(21, 'V'));
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);

    PrintoutParams params;
    params.number = 3;
    params.deviceNames[1] = "PRN2";
    Answer<C0135Record>("", [](const C0135Record&, C0135Record& reply) { reply.printoutFile = "copy.prn"; });
    auto& print = C0135Request::Instance();
    print.Execute(out, "LIB01", 42, 3, 1, params);
    const std::string sent = ReceivedLast();
    ASSERT_EQ(sent.size(), 2474u);
    EXPECT_EQ(At(sent, 2255, 2), "03");
    // Two digits of printout number and the ten-character slot 0 come first, so slot 1 starts at
    // 2255 + 2 + 10 = 2267.
    EXPECT_EQ(At(sent, 2267, 10), "PRN2      ");
    EXPECT_EQ(At(sent, 2357, 17), "00000004200003001");
    EXPECT_EQ(print.GetRecord().printoutFile, "copy.prn");
    // The file name sits directly behind the key, at 2357 + 17 = 2374.
    EXPECT_EQ(print.GetRecord().Image().substr(2374, 8), "copy.prn");

    auto& description = C0153Request::Instance();
    Queue<C0153Record>("", [](C0153Record& r) { r.description = "<p>Copy</p>"; });
    Queue<C0153Record>("", [](C0153Record& r) {
        r.header.returnStatus = 14;
        r.description = "<p>Other</p>";
    });
    description.Execute(out, "LIB01", 42, 3, 1);
    EXPECT_EQ(At(ReceivedLast(), 2255, 17), "00000004200003001");
    description.Execute(out, "LIB01", 42, 3, 2);
    EXPECT_EQ(out.status, 14);
    // The kept text belongs to sub-number 1, though the last call asked for 2. A caller has to
    // look at out.status before showing it.
    EXPECT_EQ(description.Description(), "<p>Copy</p>");
}

}  // namespace
}  // namespace vorla::murek
