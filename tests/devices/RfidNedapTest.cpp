// The RFID reader's settings and the server-driven reader: C0186 through the
// real router to the stand-in server, with the retry question.
#include "devices/DevicesFixture.h"
#include "devices/RfidMediaReader.h"
#include "platform/win/Message.h"
#include "requests/RfidItemServices.h"

namespace vorla::devices {
namespace {

using requests::C0186Record;
using vorla::test::ReturnFields;
using vorla::test::ScriptedReply;

// Tests here set the vendor themselves through Configure, because the choice of reader is part of
// what is tested.
class RfidNedapTest : public vorla::test::DevicesFixture {
  protected:
    // A null activate leaves the setting untouched rather than clearing it, so a value written
    // earlier in the same test stays in force.
    void Configure(const char* activate, const char* vendor, const char* success = "Y") {
        if (activate != nullptr)
            ProgramSetting("RfidMedia", "ActivateReader", activate);
        ProgramSetting("RfidMedia", "SuccessMessage", success);
        CommonSetting("RfidMedia", "Vendor", vendor);
        CommonSetting("RfidMedia", "RfidReaderAddress", "10.1.2.3:4001");
    }
};

// One row of settings with its expected outcome: the requests sent and the one box, if any.
struct SettingsCase {
    const char* activate;  // null: absent
    const char* vendor;
    const char* success;
    std::vector<std::string> calls;
    const char* shown;  // the message key of the one box shown, null for none
};

// The vendor matches by its beginning, so "Nedap reader on the desk" still drives the reader.
// SuccessMessage "N" silences the success box but not the one for an unknown vendor, as the "Feig"
// row shows.
TEST_F(RfidNedapTest, ActivationVendorPrefixAndSuccessMessage) {
    const std::vector<SettingsCase> cases = {
        {"y", "Nedap", "Y", {"C0186 CHECK-OUT"}, "RfidSuccess"},
        {nullptr, "Nedap", "Y", {}, nullptr},
        {"N", "Nedap", "Y", {}, nullptr},
        {"Y", "Nedap reader on the desk", "y", {"C0186 CHECK-OUT"}, "RfidSuccess"},
        // Compared with case: no reader is driven, so the label was not changed and the
        // desk is told so, never that it was updated.
        {"Y", "bibliotheca", "Y", {}, "RfidUnknownVendor"},
        {"Y", "Feig", "N", {}, "RfidUnknownVendor"},
        {"Y", "Nedap", "N", {"C0186 CHECK-OUT"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.activate ? c.activate : "(absent)") + " / " + c.vendor + " / " +
                     c.success);
        // Server calls and boxes both carry over from row to row. The mark and the box count below
        // cut off what earlier rows left behind.
        MarkCalls();
        Reply<C0186Record>("CHECK-OUT", {});
        Configure(c.activate, c.vendor, c.success);
        // The first row wrote "y", and Configure leaves it there for a null. Writing an empty
        // value makes the reader count as not activated again.
        if (c.activate == nullptr)
            ProgramSetting("RfidMedia", "ActivateReader", "");
        const auto before = Script().MessageBoxes().size();
        RfidMediaReader reader;
        const int result = reader.Execute("LIB01", 4711, 2, kRfidCheckOut, nullptr);
        EXPECT_EQ(ServerCalls(), c.calls);
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size() - before, c.shown != nullptr ? 1u : 0u);
        // A row without a box ends here; its return value is not checked.
        if (c.shown == nullptr)
            continue;
        // The comparison goes through string_view because comparing two char pointers would
        // compare addresses, not text.
        if (std::string_view(c.shown) == "RfidUnknownVendor") {
            EXPECT_EQ(boxes.back(), Text(c.shown, "s", {c.vendor}));
            EXPECT_NE(result, 0);
        } else {
            EXPECT_EQ(boxes.back(), Text(c.shown));
            EXPECT_EQ(result, 0);
        }
    }
}

// The operation travels as the request's sub-function, while the item's numbers and the configured
// address travel as fields.
TEST_F(RfidNedapTest, ItemAndReaderAddressTravelWithTheOperation) {
    Configure("Y", "Nedap");
    Reply<C0186Record>("CHECK-IN", {});
    RfidMediaReader reader;
    reader.Execute("LIB01", 4711, 2, kRfidCheckIn, nullptr);
    auto sent = Sent<C0186Record>();
    EXPECT_EQ(sent->header.subFunction, "CHECK-IN");
    EXPECT_EQ(sent->documentNumber, 4711);
    EXPECT_EQ(sent->itemSequence, 2);
    EXPECT_EQ(sent->readerAddress, "10.1.2.3:4001");

    // An operation code the reader does not know reaches nothing.
    MarkCalls();
    // The one box counted below is the success of the check-in before, so the unknown code 5 adds
    // none.
    EXPECT_NE(reader.Execute("LIB01", 4711, 2, 5, nullptr), 0);
    EXPECT_TRUE(ServerCalls().empty());
    EXPECT_EQ(Boxes().size(), 1u);
}

// An update takes two requests, and the second is sent only if the label could be read. The
// refusal shows no box and asks no retry question, unlike a failed check-out.
TEST_F(RfidNedapTest, UpdateReadsTheLabelFirstAndARefusalEndsSilently) {
    Configure("Y", "Nedap");
    Status("C0186", "READ-LBL", 16, "no reader");
    RfidMediaReader reader;
    reader.Execute("LIB01", 1, 1, kRfidUpdateItem, nullptr);
    EXPECT_EQ(ServerCalls(), (std::vector<std::string>{"C0186 READ-LBL"}));
    EXPECT_TRUE(Boxes().empty());

    MarkCalls();
    Reply<C0186Record>("READ-LBL", {});
    Reply<C0186Record>("UPD-ITEM", {});
    reader.Execute("LIB01", 1, 1, kRfidUpdateItem, nullptr);
    EXPECT_EQ(ServerCalls(), (std::vector<std::string>{"C0186 READ-LBL", "C0186 UPD-ITEM"}));
    // The list covers the whole test, so it also shows that the refused run before added nothing.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text("RfidSuccess")}));
}

TEST_F(RfidNedapTest, AFailedOperationIsRepeatedOnlyOnTheUsersYes) {
    Configure("Y", "Nedap");
    ReturnFields failed;
    failed.status = 16;
    // The two queued failures are used up first, then the plain reply answers the third request.
    // Two times "yes" therefore gives three requests, and the boxes are two questions followed by
    // the success.
    server.QueueReply("C0186", "CHECK-OUT", ScriptedReply::WithReturn(failed));
    server.QueueReply("C0186", "CHECK-OUT", ScriptedReply::WithReturn(failed));
    Reply<C0186Record>("CHECK-OUT", {});
    Script().AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::Yes);
    RfidMediaReader reader;
    reader.Execute("LIB01", 1, 1, kRfidCheckOut, nullptr);
    EXPECT_EQ(ServerCalls(), std::vector<std::string>(3, "C0186 CHECK-OUT"));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text("RfidCommunicationError"),
                                                 Text("RfidCommunicationError"), Text("RfidSuccess")}));

    // A "no" ends it: one request, one question, no success.
    MarkCalls();
    // From here the operation fails on each request, so the "no" alone ends the run.
    Status("C0186", "CHECK-OUT", 16);
    Script().AnswerMessageBox(win::cmd::No);
    const auto before = Boxes().size();
    reader.Execute("LIB01", 1, 1, kRfidCheckOut, nullptr);
    EXPECT_EQ(ServerCalls(), std::vector<std::string>(1, "C0186 CHECK-OUT"));
    EXPECT_EQ(Boxes().size() - before, 1u);
}

}  // namespace
}  // namespace vorla::devices
