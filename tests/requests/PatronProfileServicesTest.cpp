// Patron profiles: the record the profile form edits, and the profile list.
#include <gtest/gtest.h>

#include "requests/PatronProfileServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;

// Follows one profile record through reading, storing under a new ID and deleting, then checks a
// value too wide for its field and the profile list. The request object carries the record from
// one operation to the next, so what GET brought in is what NEW sends out.
class PatronProfileServicesTest : public vorla::test::StandInServiceFixture {};

TEST_F(PatronProfileServicesTest, ProfileOperationsAndAnEmptyEighthGroup) {
    Reply<C0606Record>("GET", [](C0606Record& r) {
        // Only the first group is filled; the eighth must come back as empty strings and later go
        // out as blanks.
        r.restrictions[0] = {"LIB01", "LIB02 LIB03"};
        r.maximumSavedMail = 999999;
        r.shortFormat = 7;
    });
    auto& request = C0606Request::Instance();
    request.Get(out, "LIB01", "STUDENT");
    ASSERT_EQ(out.status, 0);
    const C0606Record& r = request.GetRecord();
    EXPECT_EQ(r.restrictions[0].denied, "LIB02 LIB03");
    EXPECT_EQ(r.restrictions[7].library, "");
    EXPECT_EQ(r.restrictions[7].denied, "");
    EXPECT_EQ(r.maximumSavedMail, 999999);

    // Duplicate: the profile read is stored under a new ID as it was read.
    Answer<C0606Record>("NEW", [](const C0606Record&, C0606Record& reply) {
        reply.header.returnStatus = 20;
        reply.header.errorText = "Check the language";
    });
    request.New(out, "LIB01", "STUDENT2");
    EXPECT_EQ(out.status, 20);
    EXPECT_TRUE(out.extraText.empty());
    // Index 1 is the NEW request, since the GET was request 0.
    const auto sent = Sent<C0606Record>(1);
    EXPECT_EQ(sent->profileId, "STUDENT2");
    EXPECT_EQ(sent->restrictions[0].library, "LIB01");
    // The groups are 505 characters wide from offset 2267, so the eighth starts at 2267 + 3535 =
    // 5802.
    EXPECT_EQ(At(Received(1), 2267 + 505 * 7, 505), std::string(505, ' '));
    EXPECT_EQ(At(Received(1), 6353, 6), "999999");

    request.Delete(out, "LIB01", "STUDENT2");
    // The GET had brought in 7; a delete sends the field as zero instead of the record as read.
    EXPECT_EQ(Sent<C0606Record>(2)->shortFormat, 0);
    EXPECT_EQ(Sent<C0606Record>(2)->header.subFunction, "DELETE");
}

TEST_F(PatronProfileServicesTest, AMaximumMailOfSevenDigitsIsNotSent) {
    auto& request = C0606Request::Instance();
    // One more than 999999, the largest number that six digits hold. The request is refused before
    // anything is sent, and the error text names the field.
    request.GetRecord().maximumSavedMail = 1000000;
    request.Replace(out, "LIB01", "STUDENT");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(out.errorText, "maximum saved mail");
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(request.GetRecord().maximumSavedMail, 1000000);  // the form's value is not lost
}

TEST_F(PatronProfileServicesTest, ProfileListWithAndWithoutFilter) {
    Reply<C0607Record>("", [](C0607Record& r) {
        std::vector<std::string> lines{"PROFILE"};
        for (int i = 1; i < 99; ++i) lines.push_back("PROF" + std::to_string(i));
        // The heading and PROF1 to PROF98 make 99 entries, and Size() counts the heading as well.
        r.entryCount = 99;
        r.entries = Entries(lines);
    });
    auto& request = C0607Request::Instance();
    request.Execute(out, "LIB01", "", false);
    // The sub-function takes ten characters from offset 10: blank for the plain list, FILTER when
    // the last argument is true.
    EXPECT_EQ(At(Received(), 10, 10), std::string(10, ' '));
    EXPECT_EQ(At(Received(), 2255, 20), std::string(20, ' '));
    EXPECT_EQ(request.Profiles().Size(), 99u);
    request.Execute(out, "LIB01", "STU", true);
    EXPECT_EQ(At(Received(1), 10, 10), Padded("FILTER", 10));
    EXPECT_EQ(At(Received(1), 2255, 20), Padded("STU", 20));
}

}  // namespace
}  // namespace vorla::requests
