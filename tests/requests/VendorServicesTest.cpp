// Vendor record services against the scripted server: what each operation
// sends, what a reply leaves for the next one, and what the caller keeps.
#include "requests/VendorServices.h"

#include <gtest/gtest.h>

#include "FakeContext.h"

namespace vorla::requests {
namespace {

using test::Answer;
using test::At;
using test::Padded;

// Sent(i) throws for an index that no request reached, while LastSent() needs at least one earlier
// call, since back() on an empty container is undefined. Both return references into the recorded
// calls, so a test that reuses one variable for several requests takes a copy.
class VendorServicesTest : public test::ScriptedServerTest {
  protected:
    const std::string& Sent(std::size_t i) { return server.calls.at(i).image; }
    const std::string& LastSent() { return server.calls.back().image; }
};

// One request object runs through all the cases, so a type letter left over from the case before
// would show up in the next sub-function.
TEST_F(VendorServicesTest, C0114SubFunctionsCarryTheVendorTypeLetter) {
    using Op = C0114Request::Operation;
    // sub is the ten-byte sub-function as sent: the operation name filled to nine bytes, then the
    // vendor type letter. GET-S with B gives GET-S, four blanks and B, while REPLACE-V already
    // fills nine bytes and its A follows directly. An empty letter and a blank both leave the
    // tenth byte blank.
    struct Case {
        const char* letter;
        Op op;
        const char* sub;
        const char* subLibrary;
        const char* character;
    } cases[] = {
        {"", Op::GetV, "GET-V     ", "", "N"},      {"B", Op::GetS, "GET-S    B", "UEL01", "N"},
        {"I", Op::NewV, "NEW-V    I", "", "N"},     {"A", Op::NewS, "NEW-S    A", "UEL02", "X"},
        {"A", Op::ReplaceV, "REPLACE-VA", "", "N"}, {"A", Op::ReplaceS, "REPLACE-SA", "UEL03", "N"},
        {" ", Op::DeleteV, "DELETE-V  ", "", "N"},  {"B", Op::DeleteS, "DELETE-S B", "UEL04", "N"},
        {"I", Op::GetVSa, "GET-V-SA I", "", "N"},
    };
    C0114Request request;
    for (const auto& c : cases) {
        request.SetVendorType(c.letter);
        request.Execute(out, "LIB01", "VEND1", c.op, c.subLibrary, c.character);
        const std::string& sent = LastSent();
        // Checked first and with ASSERT, so that the offsets read below, the highest being 3937,
        // lie inside the image.
        ASSERT_EQ(sent.size(), 3959u);
        EXPECT_EQ(At(sent, 0, 20), Padded("C0114", 10) + c.sub) << c.sub;
        EXPECT_EQ(At(sent, 2255, 20), Padded("VEND1", 20)) << c.sub;
        EXPECT_EQ(At(sent, 3922, 5), Padded(c.subLibrary, 5)) << c.sub;
        EXPECT_EQ(At(sent, 3937, 1), c.character) << c.sub;
    }
}

// The order unit argument decides the operation: empty gives the -V form, a code such as UEL01 the
// -S form. GetVSa takes no order unit.
TEST_F(VendorServicesTest, C0114ShortcutsChooseTheMainOrTheOrderUnitRecord) {
    C0114Request request;
    request.SetVendorType("A");
    request.Get(out, "LIB01", "V", "");
    EXPECT_EQ(At(LastSent(), 10, 10), "GET-V    A");
    EXPECT_EQ(At(LastSent(), 3922, 5), "     ");
    request.Get(out, "LIB01", "V", "UEL01");
    EXPECT_EQ(At(LastSent(), 10, 10), "GET-S    A");
    // Q is passed here to show that it gives way to N; the same Q together with UEL01 does reach
    // byte 3937.
    request.New(out, "LIB01", "V", "", "Q");
    EXPECT_EQ(At(LastSent(), 10, 10), "NEW-V    A");
    EXPECT_EQ(At(LastSent(), 3937, 1), "N");  // the main record always goes with "N"
    request.New(out, "LIB01", "V", "UEL01", "Q");
    EXPECT_EQ(At(LastSent(), 3937, 1), "Q");
    request.Replace(out, "LIB01", "V", "UEL01");
    EXPECT_EQ(At(LastSent(), 10, 10), "REPLACE-SA");
    request.Delete(out, "LIB01", "V", "");
    EXPECT_EQ(At(LastSent(), 10, 10), "DELETE-V A");
    request.GetVSa(out, "LIB01", "V");
    EXPECT_EQ(At(LastSent(), 10, 10), "GET-V-SA A");
}

TEST_F(VendorServicesTest, C0114StoresSendWhatGetLeftAndGetsStartBlank) {
    C0114Request request;
    server.handler = Answer<C0114Record>([](C0114Record& r) {
        // The sub-function also holds the -V or -S part and the type letter, so a prefix is
        // compared, not the whole text. Requests other than GET get no vendor data in their reply.
        if (r.header.subFunction.rfind("GET", 0) != 0)
            return;
        r.unused = "SERVER-ONLY VALUE";
        r.vendorName = "Books Ltd";
        // 1250 hundredths, or 12.50, travels as the five digits 01250 without a decimal point. The
        // five delays take three zero-filled digits each, 15 bytes together.
        r.termsPercent = vorla::Money::FromHundredths(1250);
        r.delays = {1, 2, 3, 4, 5};
        // A reply that names another service must not steer the next store.
        r.header.serviceCode = "C9999";
    });
    request.Get(out, "LIB01", "VEND1", "");
    ASSERT_EQ(out.status, 0);
    // Held by reference, so the edit to note changes the very record that the next Replace sends.
    C0114Record& record = request.GetRecord();
    EXPECT_EQ(record.vendorName, "Books Ltd");
    record.note = "edited";

    request.Replace(out, "LIB01", "VEND1", "");
    const std::string& stored = LastSent();
    EXPECT_EQ(At(stored, 0, 10), Padded("C0114", 10));
    // The caller did not touch this value, yet it must go back as the server sent it, or a store
    // would blank it.
    EXPECT_EQ(At(stored, 2334, 40), Padded("SERVER-ONLY VALUE", 40));
    EXPECT_EQ(At(stored, 2375, 9), "Books Ltd");
    EXPECT_EQ(At(stored, 3555, 6), "edited");
    EXPECT_EQ(At(stored, 3756, 5), "01250");
    EXPECT_EQ(At(stored, 3771, 15), "001002003004005");

    // GET and DELETE start from a blank record.
    request.Delete(out, "LIB01", "VEND1", "");
    EXPECT_EQ(At(LastSent(), 2334, 40), std::string(40, ' '));
    EXPECT_EQ(At(LastSent(), 3555, 200), std::string(200, ' '));
    EXPECT_EQ(At(LastSent(), 0, 10), Padded("C0114", 10));
}

TEST_F(VendorServicesTest, StoresSendTheCallersOwnCopyWhenGiven) {
    // Two forms share the request; each stores the vendor it loaded.
    C0114Request request;
    server.handler = Answer<C0114Record>([](C0114Record& r) {
        if (r.header.subFunction.rfind("GET", 0) == 0)
            r.vendorName = r.vendorCode == "V1" ? "First" : "Second";
    });
    request.Get(out, "LIB01", "V1", "");
    // The copy has to be taken before the next Get, which loads V2 over the request's own record.
    auto first = request.OwnCopy();
    request.Get(out, "LIB01", "V2", "");
    first->note = "edited in the first form";
    // Without the last argument the request's own record would go out, which now holds Second. The
    // test keeps ownership of the copy and only lends the pointer.
    request.Replace(out, "LIB01", "V1", "", first.get());
    EXPECT_EQ(At(LastSent(), 2375, 5), "First");
    EXPECT_EQ(At(LastSent(), 3555, 24), "edited in the first form");
    EXPECT_EQ(At(LastSent(), 10, 10), "REPLACE-V ");

    C0143Request addresses;
    auto own = addresses.OwnCopy();
    // Group 3 starts at 2296 + 3 * 1030 = 5386 and its fax lies 520 bytes further on, at 5906. No
    // Get came before, so a copy can also be made from a request that has loaded nothing.
    own->addresses[3].fax = "555-0199";
    addresses.Replace(out, "LIB01", "V1", own.get());
    EXPECT_EQ(At(LastSent(), 2296 + 3 * 1030 + 520, 8), "555-0199");
}

TEST_F(VendorServicesTest, C0143LayoutCodeFollowsTheLetter) {
    struct Case {
        const char* letter;
        long status;
        int code;
    } cases[] = {
        {"Y", 0, 1}, {"y", 0, 1}, {"A", 0, 2}, {"a", 0, 2}, {"", 0, 0}, {"X", 0, 0}, {"A", 14, 0},
    };
    // The same request serves all the cases, so the empty letter after a must bring the code back
    // from 2 to 0. A status other than 0 also gives 0, even with a letter that is known.
    C0143Request request;
    for (const auto& c : cases) {
        // The lambda refers to c, so it is good for this turn alone. Each turn, and the failure
        // step after the loop, installs a new handler before the next call.
        server.handler = Answer<C0143Record>([&](C0143Record& r) {
            r.layoutLetter = c.letter;
            r.header.returnStatus = c.status;
        });
        request.Get(out, "LIB01", "V");
        EXPECT_EQ(request.AddressLayoutCode(), c.code) << c.letter << " " << c.status;
        request.Replace(out, "LIB01", "V");
        EXPECT_EQ(request.AddressLayoutCode(), c.code) << c.letter << " " << c.status;
    }
    // A transport failure leaves 0 too.
    server.handler = [](const std::string& req, int& status) {
        status = -7;
        return req;
    };
    request.Get(out, "LIB01", "V");
    EXPECT_EQ(out.status, -7);
    EXPECT_EQ(request.AddressLayoutCode(), 0);
}

TEST_F(VendorServicesTest, C0143GetBlanksReplaceSendsTheCallersGroups) {
    C0143Request request;
    server.handler = Answer<C0143Record>([](C0143Record& r) {
        // These sub-functions carry no type letter, so the whole text can be compared.
        if (r.header.subFunction == "GET") {
            r.addresses[0].lines[0] = "Old Vendor";
            r.addresses[4].note = "last group";
        }
    });
    request.Get(out, "LIB01", "V1");
    // The 41 bytes run from the vendor code up to the byte before the first address group at 2296.
    EXPECT_EQ(At(Sent(0), 2255, 41), Padded("V1", 41));
    request.GetRecord().addresses[2].city = "Leeds";
    request.Replace(out, "LIB01", "V1");
    const std::string& sent = LastSent();
    EXPECT_EQ(At(sent, 10, 10), Padded("REPLACE", 10));
    EXPECT_EQ(At(sent, 2275, 20), std::string(20, ' '));  // no source
    EXPECT_EQ(At(sent, 2296, 10), Padded("Old Vendor", 10));
    // Group 2 starts at 2296 + 2060 = 4356, which puts its city at 5016. The note of group 4 lies
    // at 2296 + 4120 + 830 = 7246.
    EXPECT_EQ(At(sent, 2296 + 2 * 1030 + 660, 5), "Leeds");
    EXPECT_EQ(At(sent, 2296 + 4 * 1030 + 830, 10), "last group");
}

TEST_F(VendorServicesTest, C0143DuplicateWithoutSourceDoesNotCopyTheVendorShownLast) {
    C0143Request request;
    server.handler = Answer<C0143Record>([](C0143Record& r) {
        r.layoutLetter = "Y";
        if (r.header.subFunction == "GET")
            r.addresses[0].lines[0] = "Vendor shown last";
    });
    request.Get(out, "LIB01", "OLD");
    ASSERT_EQ(request.AddressLayoutCode(), 1);
    request.Duplicate(out, "LIB01", "", "NEW");
    // A copy, because the variable takes the later requests as well.
    std::string sent = LastSent();
    EXPECT_EQ(At(sent, 10, 10), Padded("DUPLICATE", 10));
    EXPECT_EQ(At(sent, 2255, 40), Padded("NEW", 40));
    // All five groups are blank, 5150 bytes, although the Get before had filled the first line of
    // group 0.
    EXPECT_EQ(At(sent, 2296, 5 * 1030), std::string(5 * 1030, ' '));
    EXPECT_EQ(request.AddressLayoutCode(), 1);  // Duplicate leaves it

    // Groups the caller wrote go out.
    request.Get(out, "LIB01", "OLD");
    request.GetRecord().addresses[1].phone = "555-0100";
    request.Duplicate(out, "LIB01", "", "NEW");
    sent = LastSent();
    EXPECT_EQ(At(sent, 2296 + 1030 + 500, 8), "555-0100");

    // With a source the record goes as it stands; the server copies from the source.
    request.Get(out, "LIB01", "OLD");
    request.Duplicate(out, "LIB01", "SRC", "NEW");
    sent = LastSent();
    EXPECT_EQ(At(sent, 2275, 20), Padded("SRC", 20));
    EXPECT_EQ(At(sent, 2296, 17), "Vendor shown last");
}

TEST_F(VendorServicesTest, C0167SendsTheLastFlagsUnderItsOwnCodeAndNoSubFunction) {
    C0167Request request;
    server.handler = Answer<C0167Record>([](C0167Record& r) {
        r.flags = {"N", "Y", "N", "Y", "N", "Y"};
        r.header.serviceCode = "C0114";
        r.header.subFunction = "REPLACE-V";
    });
    request.Execute(out, "LIB01");
    EXPECT_EQ(At(Sent(0), 0, 20), Padded("C0167", 20));
    EXPECT_EQ(At(Sent(0), 2255, 6), "      ");
    // N means frozen and Y means not. Numbers count from 1, so 1 reads the first flag, N, and 2
    // reads Y; 0 and 7 fall outside the six flags and give false.
    EXPECT_TRUE(request.Freezes(1));
    EXPECT_FALSE(request.Freezes(2));
    EXPECT_FALSE(request.Freezes(0));
    EXPECT_FALSE(request.Freezes(7));

    request.Execute(out, "LIB02");
    EXPECT_EQ(At(Sent(1), 0, 25), Padded("C0167", 20) + "LIB02");
    // The flags of the first reply go out again, while the service code and sub-function of that
    // reply do not.
    EXPECT_EQ(At(Sent(1), 2255, 6), "NYNYNY");
}

TEST_F(VendorServicesTest, C0539KeepsThePageOfTheLastSuccess) {
    C0539Request request;
    server.handler = Answer<C0539Record>([](C0539Record& r) { r.informationPage = "<p>About</p>"; });
    request.Html(out, "LIB01", "VEND1", "UEL01");
    EXPECT_EQ(At(Sent(0), 10, 10), Padded("HTML", 10));
    EXPECT_EQ(At(Sent(0), 2255, 25), Padded("VEND1", 20) + "UEL01");
    EXPECT_EQ(request.Page(), "<p>About</p>");
    server.handler = Answer<C0539Record>([](C0539Record& r) {
        // The reply carries both an error status and a page, so the old page stays only if the
        // status is looked at first.
        r.header.returnStatus = 12;
        r.informationPage = "other";
    });
    request.Html(out, "LIB01", "VEND2", "");
    EXPECT_EQ(out.status, 12);
    EXPECT_EQ(request.Page(), "<p>About</p>");
}

}  // namespace
}  // namespace vorla::requests

// Through the real router, against the stand-in server.
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

// A fixture of its own, because googletest wants one fixture class for all tests of a suite and
// these use another server.
class VendorServicesServerTest : public vorla::test::StandInServiceFixture {};

TEST_F(VendorServicesServerTest, EveryVendorOperationGoesThroughTheRouter) {
    C0114Request c0114;
    C0143Request c0143;
    C0166Request c0166;
    C0167Request c0167;
    C0539Request c0539;
    c0114.SetVendorType("B");
    // The first of the three entries becomes the heading, which leaves two lines; Line(1), counted
    // from 0, is the UEL01 entry.
    Reply<C0166Record>("", [](C0166Record& r) {
        r.entryCount = 3;
        r.entries = vorla::test::Entries({"Unit Name", "LIB01 Main record", "UEL01 Order unit"});
    });
    Reply<C0143Record>("GET", [](C0143Record& r) { r.layoutLetter = "a"; });

    // The order of the cases is the order of sending: Received(i) is matched with case i, so a
    // call that sent no request or two would shift all the checks after it.
    struct Case {
        const char* code;
        const char* sub;
        std::function<void()> call;
    } cases[] = {
        {"C0167", "", [&] { c0167.Execute(out, "LIB01"); }},
        {"C0114", "GET-V    B", [&] { c0114.Get(out, "LIB01", "V1", ""); }},
        {"C0114", "GET-S    B", [&] { c0114.Get(out, "LIB01", "V1", "UEL01"); }},
        {"C0114", "GET-V-SA B", [&] { c0114.GetVSa(out, "LIB01", "V1"); }},
        {"C0114", "NEW-V    B", [&] { c0114.New(out, "LIB01", "V2", "", "N"); }},
        {"C0114", "NEW-S    B", [&] { c0114.New(out, "LIB01", "V2", "UEL02", "N"); }},
        {"C0114", "REPLACE-VB", [&] { c0114.Replace(out, "LIB01", "V1", ""); }},
        {"C0114", "REPLACE-SB", [&] { c0114.Replace(out, "LIB01", "V1", "UEL01"); }},
        {"C0114", "DELETE-S B", [&] { c0114.Delete(out, "LIB01", "V1", "UEL01"); }},
        {"C0114", "DELETE-V B", [&] { c0114.Delete(out, "LIB01", "V1", ""); }},
        {"C0143", "GET", [&] { c0143.Get(out, "LIB01", "V1"); }},
        {"C0143", "REPLACE", [&] { c0143.Replace(out, "LIB01", "V1"); }},
        {"C0143", "DUPLICATE", [&] { c0143.Duplicate(out, "LIB01", "V1", "V2"); }},
        {"C0166", "", [&] { c0166.Execute(out, "LIB01", "V1"); }},
        {"C0539", "HTML", [&] { c0539.Html(out, "LIB01", "V1", ""); }},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        cases[i].call();
        EXPECT_EQ(out.status, 0) << cases[i].code << " " << cases[i].sub;
        const std::string sent = Received(i);
        EXPECT_EQ(vorla::test::At(sent, 0, 20), Padded(cases[i].code, 10) + Padded(cases[i].sub, 10));
        EXPECT_EQ(vorla::test::At(sent, 20, 5), "LIB01");
    }
    // The lower-case a of the GET reply still counts as 2 after the REPLACE and DUPLICATE that
    // followed.
    EXPECT_EQ(c0143.AddressLayoutCode(), 2);
    EXPECT_EQ(c0166.Entries().Heading(), "Unit Name");
    ASSERT_EQ(c0166.Entries().Lines(), 2u);
    EXPECT_EQ(c0166.Entries().Line(1).substr(0, 5), "UEL01");
}

}  // namespace
}  // namespace vorla::requests
