// Short loans through the desk's own requests: the short-loan item known by its number,
// its free slots of the coming week, a slot booked for a patron (a block confirmed by
// staff first, a taken or unknown slot and a patron who may not borrow refused), and the
// desk's list and printout of the short loans booked.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "DemoFixture.h"
#include "core/FileTransfer.h"
#include "pelvo/requests/ShortLoanServices.h"
#include "requests/ItemLookupServices.h"
#include "requests/PrintoutParams.h"

namespace vorla::demo::test {
namespace {

using pelvo::C0417Request;
using pelvo::C0466Request;
using pelvo::C0467Request;

class DemoShortLoanServicesTest : public DemoFixture {
  protected:
    // The slot lines' keys: short-loan number, day and hour.
    static std::string Key(long date, long hour) {
        char key[32];
        std::snprintf(key, sizeof key, "%05d%08ld%04ld", 1, date, hour);
        return key;
    }
    bool Offered(long date, long hour) {
        auto& slots = C0466Request::Instance();
        slots.Execute(out, "DEMO", 1001, 20);
        EXPECT_EQ(out.status, 0) << out.errorText;
        const auto lines = slots.Items().All();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(Key(date, hour)) != std::string::npos;
        });
    }
    long Create(const std::string& patron, long date, long hour, const std::string& confirmed = "N") {
        C0467Request::Instance().Create(out, "DEMO", patron, 1, date, hour, confirmed);
        return out.status;
    }
};

TEST_F(DemoShortLoanServicesTest, ASlotIsBookedOnceAndListed) {
    auto& lookup = requests::C0105Request::Instance();
    lookup.Execute(out, "DEMO", "B1001-2");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(lookup.shortLoanNumber, 1);
    lookup.Execute(out, "DEMO", "B1001");
    EXPECT_EQ(lookup.shortLoanNumber, 0);
    C0466Request::Instance().Execute(out, "DEMO", 1001, 10);
    EXPECT_EQ(out.status, kStatusFailed) << "an ordinary item has no slots";

    const long tomorrow = AddDays(kToday, 1), lastDay = AddDays(kToday, 6);
    EXPECT_TRUE(Offered(tomorrow, 900));
    EXPECT_TRUE(Offered(lastDay, 1500));
    EXPECT_FALSE(Offered(AddDays(kToday, 7), 900));

    auto& request = C0467Request::Instance();
    request.Get(out, "DEMO", "P0004", 1);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(request.PatronText().find("Dan Holder"), std::string::npos) << request.PatronText();
    ASSERT_EQ(Create("P0004", tomorrow, 900), 0) << out.errorText;
    EXPECT_TRUE(request.Items().All().empty());
    EXPECT_FALSE(Offered(tomorrow, 900));
    EXPECT_TRUE(Offered(tomorrow, 1100));

    // A block is a check staff confirm; what no confirmation passes is refused.
    ASSERT_EQ(Create("P0002", tomorrow, 1100), kStatusField);
    EXPECT_TRUE(request.Confirmable());
    EXPECT_FALSE(request.Items().All().empty());
    EXPECT_TRUE(Offered(tomorrow, 1100));
    ASSERT_EQ(Create("P0002", tomorrow, 1100, "Y"), 0) << out.errorText;
    struct Refused {
        const char* patron;
        long date, hour;
    };
    for (const Refused& r :
         {Refused{"P0001", tomorrow, 900}, Refused{"P0001", tomorrow, 1000},
          Refused{"P0001", AddDays(kToday, -1), 900}, Refused{"P0001", AddDays(kToday, 7), 900},
          Refused{"P0003", tomorrow, 1300}, Refused{"NO-SUCH", tomorrow, 1300}})
        EXPECT_EQ(Create(r.patron, r.date, r.hour), kStatusFailed)
            << r.patron << " " << r.date << " " << r.hour;
    auto count = database->QueryOne("SELECT COUNT(*) FROM short_loan", {});
    ASSERT_TRUE(count);
    EXPECT_EQ((*count)[0].AsInteger(), 2);

    auto& list = C0417Request::Instance();
    list.Init(out, "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(list.Items().All().size(), 3u);  // the heading and both loans
    list.List(out, "DEMO", "P0004", true, -1);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(list.Items().All().size(), 2u);
    EXPECT_NE(list.Items().All()[1].find("B1001-2"), std::string::npos) << list.Items().All()[1];
    list.Print(out, "DEMO", "P0004", true, requests::PrintoutParams{});
    ASSERT_EQ(out.status, 0) << out.errorText;
    const std::string text = Fetch(list.PrintoutFile());
    EXPECT_NE(text.find("Short loans of P0004"), std::string::npos) << text;
    EXPECT_NE(text.find("09:00-11:00  B1001-2 The Quiet Shelf"), std::string::npos) << text;
}

}  // namespace
}  // namespace vorla::demo::test
