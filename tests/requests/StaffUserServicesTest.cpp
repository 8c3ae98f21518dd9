// Staff user records, lists and duplicates.
#include <gtest/gtest.h>

#include "requests/SavedRecord.h"
#include "requests/StaffUserServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;

class StaffUserServicesTest : public vorla::test::StandInServiceFixture {};

TEST_F(StaffUserServicesTest, UserOperationsBlankOrSendTheDialogsFields) {
    auto& request = C0602Request::Instance();
    // asLeft marks the operations that must send the fields as the dialog left them; for the
    // others the name and level go out blank.
    struct Case {
        int operation;
        const char* sub;
        bool asLeft;
    } cases[] = {{C0602Request::kGet, "GET", false},
                 {C0602Request::kNew, "NEW", true},
                 {C0602Request::kReplace, "REPLACE", true},
                 {C0602Request::kDelete, "DELETE", false}};
    for (const Case& c : cases) {
        // The fields are filled again for every case because the request object is shared and an
        // earlier operation may have blanked or replaced them.
        request.GetRecord().name = "Ann Clerk";
        request.GetRecord().level = 5;
        request.Execute(out, "LIB01", "ANN", c.operation);
        const auto sent = Sent<C0602Record>(server.RequestCount() - 1);
        EXPECT_EQ(sent->header.subFunction, c.sub);
        EXPECT_EQ(sent->userName, "ANN");
        EXPECT_EQ(sent->name, c.asLeft ? "Ann Clerk" : "") << c.sub;
        EXPECT_EQ(sent->level, c.asLeft ? 5 : 0) << c.sub;
    }
}

TEST_F(StaffUserServicesTest, PasswordsNeverReachASavedImage) {
    auto record = MakeRecord<C0602Record>();
    record->password = "pa55word";
    // Both password fields are filled, so masking just one of them would fail the test.
    record->ermPassword = "erm-secret";
    record->name = "Ann";
    const auto path = dir.path() / "user.dmp";
    ASSERT_EQ(SaveRecordImage(*record, path), SavedRecordStatus::Ok);
    std::string image;
    ASSERT_EQ(ReadRecordImage(*record, path, image), SavedRecordStatus::Ok);
    EXPECT_EQ(image.find("pa55word"), std::string::npos);
    EXPECT_EQ(image.find("erm-secret"), std::string::npos);
    // Finding the name proves that the image holds real field data; without this check an empty
    // image would pass the two password checks.
    EXPECT_NE(image.find("Ann"), std::string::npos);
}

TEST_F(StaffUserServicesTest, UserListsFilterAndProxies) {
    Reply<C0603Record>("", [](C0603Record& r) {
        // Three entries are one heading and two users, hence the 2 lines expected below.
        r.entryCount = 3;
        r.entries = Entries({"USER", "ANN       Y", "BOB       N"});
    });
    Reply<C0603Record>("PROXY", [](C0603Record& r) {
        r.entryCount = 1;
        r.entries = Entries({"USER"});
    });
    auto& request = C0603Request::Instance();
    request.Execute(out, "LIB01", "", false);
    // Bytes 10 to 19 carry the sub-function: blank for the full list, FILTER when the last
    // argument is true.
    EXPECT_EQ(At(Received(0), 10, 10), std::string(10, ' '));
    EXPECT_EQ(request.Users().Lines(), 2u);
    request.Execute(out, "LIB01", "ANN", true);
    EXPECT_EQ(At(Received(1), 10, 10), Padded("FILTER", 10));
    request.Proxy(out, "LIB01", "", "ANN");
    EXPECT_EQ(Sent<C0603Record>(2)->proxyOf, "ANN");
    EXPECT_EQ(request.Users().Lines(), 0u);  // only the heading: no proxies
    EXPECT_TRUE(request.Users().HasHeading());
}

TEST_F(StaffUserServicesTest, DuplicateSendsBothNames) {
    C0608Request::Instance().Execute(out, "LIB01", "ANN", "ANNE");
    // The body starts at byte 2255 with the source name and then the new name, each filled to ten
    // characters. Swapping them would copy the wrong user.
    EXPECT_EQ(At(Received(), 2255, 20), Padded("ANN", 10) + Padded("ANNE", 10));
    EXPECT_EQ(At(Received(), 10, 10), std::string(10, ' '));
}

}  // namespace
}  // namespace vorla::requests
