// The course record (C1703) against the demo server through the circulation client's
// request: a new, changed or duplicated course that lacks its number or name, or takes a
// number another course has, is refused on that field (status 20 with the field's
// position on the course form), so the form puts the cursor there; nothing is stored.
#include <gtest/gtest.h>

#include <string>

#include "DemoFixture.h"
#include "requests/CourseServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;

// The course form's positions of the number and name fields.
constexpr std::int32_t kNumberField = 0;
constexpr std::int32_t kNameField = 1;

class DemoCourseRecordTest : public DemoFixture {
  protected:
    long Courses() {
        auto row = database->QueryOne("SELECT COUNT(*) FROM course", {});
        return row ? static_cast<long>((*row)[0].AsInteger()) : -1;
    }
};

TEST_F(DemoCourseRecordTest, ACourseLackingAFieldIsRefusedOnThatField) {
    auto& course = C1703Request::Instance();
    ASSERT_EQ(course.Get(out, "DEMO", "HIST101", 1).status, 0) << out.errorText;
    const long before = Courses();
    const struct {
        const char* sub;
        const char* number;
        const char* name;
        std::int32_t field;
    } cases[] = {
        {"NEW-COURSE", "", "Medieval towns", kNumberField}, {"NEW-COURSE", "HIST300", "", kNameField},
        {"NEW-COURSE", "LIT200", "Poetry", kNumberField},   {"UPDATE", "HIST101", " ", kNameField},
        {"DUP-COURSE", " ", "History again", kNumberField},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(course.Get(out, "DEMO", "HIST101", 1).status, 0) << out.errorText;
        course.GetRecord().courseNumber = c.number;
        course.GetRecord().courseName = c.name;
        const std::string sub = c.sub;
        const std::string key = sub == "NEW-COURSE" ? "" : "HIST101";
        const long seq = sub == "NEW-COURSE" ? 0 : 1;
        course.Execute(out, "DEMO", key, seq, sub);
        EXPECT_EQ(out.status, 20) << c.sub << " " << c.number << "|" << c.name << ": " << out.errorText;
        EXPECT_EQ(out.errorNumber, c.field) << c.sub << " " << c.number << "|" << c.name;
        EXPECT_FALSE(out.errorText.empty());
    }
    EXPECT_EQ(Courses(), before);
    ASSERT_EQ(course.Get(out, "DEMO", "HIST101", 1).status, 0);
    EXPECT_FALSE(course.GetRecord().courseName.empty());
    // A whole record still goes in.
    course.GetRecord().courseNumber = "HIST300";
    course.GetRecord().courseName = "Medieval towns";
    ASSERT_EQ(course.NewCourse(out, "DEMO", "", 0).status, 0) << out.errorText;
    EXPECT_EQ(Courses(), before + 1);
}

}  // namespace
}  // namespace vorla::demo::test
