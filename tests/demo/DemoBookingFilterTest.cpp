// The library's booking list (C0472 "START_LIST") under the filters the demo long
// ignored, through the desk's own requests: the material type and collection of the
// booked copy as its item form keeps them (C0138), and the day a booking was made
// (OPEN_DATE; bookings made through C0471 "CREATE").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoFixture.h"
#include "pelvo/requests/BookingServices.h"
#include "requests/ItemRecordService.h"

namespace vorla::demo::test {
namespace {

using pelvo::C0471Request;
using pelvo::C0472Request;
using requests::C0138Request;

class DemoBookingFilterTest : public DemoFixture {
  protected:
    void Book(long doc, long seq, long day) {
        auto& request = C0471Request::Instance();
        request.GetDef(out, "DEMO", "P0004", doc, seq);
        ASSERT_EQ(out.status, 0) << out.errorText;
        pelvo::C0471Record& r = request.GetRecord();
        r.startDate = day, r.startTime = 900, r.endDate = day, r.endTime = 1000;
        request.Create(out, "DEMO", doc, seq, "N");
        ASSERT_EQ(out.status, 0) << out.errorText;
    }
    void Shelve(long doc, long seq, const std::string& material, const std::string& collection) {
        auto& item = C0138Request::Instance();
        item.Get(out, "DEMO", doc, seq);
        ASSERT_EQ(out.status, 0) << out.errorText;
        auto r = requests::MakeRecord<requests::C0138Record>();
        r->TakeBody(item.GetRecord());
        r->material = material, r->collection = collection;
        item.Replace(out, "DEMO", doc, seq, r.get());
        ASSERT_EQ(out.status, 0) << out.errorText;
    }
    // The lines of the list under one filter (every other filter empty), heading left out.
    long Listed(const std::string& name, const std::string& value) {
        auto& list = C0472Request::Instance();
        for (const char* other : {"MATERIAL_TYPE", "COLLECTION", "OPEN_DATE"}) list.SetFilter(other, "");
        list.SetFilter(name, value);
        list.Execute(out, "DEMO", 0, 0, 0, "START_LIST");
        EXPECT_EQ(out.status, 0) << out.errorText;
        const long lines = static_cast<long>(list.Items().Lines());
        return lines > 0 ? lines - 1 : 0;
    }
};

TEST_F(DemoBookingFilterTest, MaterialTypeCollectionAndOpeningDayChooseTheBookings) {
    // The seeded booking of B1002, made before today, and two made today.
    Book(1002, 10, 20270301);
    Book(1003, 10, 20270302);
    Shelve(1002, 10, "AV", "REF");
    Shelve(1003, 10, "BOOK", "GEN");
    struct Case {
        const char* name;
        std::string value;
        long lines;
    };
    const std::vector<Case> cases = {
        {"MATERIAL_TYPE", "", 3},
        {"MATERIAL_TYPE", "AV", 2},
        {"MATERIAL_TYPE", "BOOK", 1},
        {"MATERIAL_TYPE", "ISSUE", 0},
        {"COLLECTION", "REF", 2},
        {"COLLECTION", "GEN", 1},
        {"OPEN_DATE", std::to_string(kToday), 2},
        {"OPEN_DATE", "20000101", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Listed(c.name, c.value), c.lines) << c.name << "=" << c.value;
}

}  // namespace
}  // namespace vorla::demo::test
