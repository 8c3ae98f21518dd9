// Template text that is damaged or out of range: an error naming the line, never a
// wrapped number, never a crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Template.h"

namespace vorla::win {
namespace {

constexpr const char* kGood = R"(dialog 7000 Good 10 20 200 100 caption "A \"quoted\" \\ title" font "Sans" 9
  static 10 "&Name:" 5 5 40 8
  edit 11 "x" 50 5 100 12 password
  control "listbox" 12 "" 5 20 100 60 0x00200000 ex:0x4
  defbutton 1 "OK" 150 80 40 14
end
)";

TEST(TemplateParsing, NumbersBeyondThirtyTwoBitsAreErrorsNotWrappedValues) {
    struct Case {
        const char* name;
        const char* text;
        std::size_t errors;  // a refused dialog line also leaves its "end" without a dialog
        std::size_t dialogs;
    };
    const Case cases[] = {
        {"most negative 64-bit id", "dialog -9223372036854775808 A 0 0 10 10\nend\n", 2, 0},
        {"64-bit id that wraps to 5", "dialog 18446744073709551621 A 0 0 10 10\nend\n", 2, 0},
        {"control id that wraps to 1", "dialog 1 A 0 0 10 10\n  edit 4294967297 \"\" 0 0 4 4\nend\n", 1, 1},
        {"style wider than 32 bits", "dialog 1 A 0 0 10 10\n  edit 2 \"\" 0 0 4 4 0x100000001\nend\n", 1, 1},
        {"ex style wider than 32 bits", "dialog 1 A 0 0 10 10\n  edit 2 \"\" 0 0 4 4 ex:0x1FFFFFFFF\nend\n", 1, 1},
        {"font size zero", "dialog 1 A 0 0 10 10 font \"Sans\" 0\nend\n", 1, 1},
        {"font size negative", "dialog 1 A 0 0 10 10 font \"Sans\" -8\nend\n", 1, 1},
        {"font size beyond 16 bits", "dialog 1 A 0 0 10 10 font \"Sans\" 4294967304\nend\n", 1, 1},
        {"largest 32-bit style", "dialog 1 A 0 0 10 10\n  edit 2 \"\" 0 0 4 4 0xFFFFFFFF\nend\n", 0, 1},
        {"lone minus", "dialog - A 0 0 10 10\nend\n", 2, 0},
        {"bare hex prefix", "dialog 0x A 0 0 10 10\nend\n", 2, 0},
        {"double minus", "dialog --1 A 0 0 10 10\nend\n", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TemplateError> errors;
        auto parsed = ParseTemplates("t", c.text, &errors);
        EXPECT_EQ(errors.size(), c.errors);
        ASSERT_EQ(parsed.size(), c.dialogs);
        if (!parsed.empty()) {
            EXPECT_EQ(parsed[0].fontPoints, 8) << "a refused font size keeps the default";
            for (const ControlTemplate& ct : parsed[0].controls) {
                EXPECT_EQ(ct.id, 2);
            }
        }
    }
}

TEST(TemplateParsing, GoodTextParsesWhole) {
    std::vector<TemplateError> errors;
    auto parsed = ParseTemplates("good", kGood, &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].caption, "A \"quoted\" \\ title");
    EXPECT_EQ(parsed[0].fontPoints, 9);
    EXPECT_EQ(parsed[0].controls.size(), 4u);
    EXPECT_EQ(parsed[0].units, (Rect{10, 20, 210, 120}));
}

// Every cut of a good text, and every single byte of it replaced by a troublesome one,
// parses to errors or templates without reading past the text.
TEST(TemplateParsing, CutAndDamagedTextNeverCrashes) {
    const std::string good = kGood;
    for (std::size_t n = 0; n <= good.size(); ++n) {
        std::string cut = good.substr(0, n);  // its own buffer: a read past it is caught
        std::vector<TemplateError> errors;
        auto parsed = ParseTemplates("cut", cut, &errors);
        if (n < good.size() - 4) {
            EXPECT_TRUE(parsed.empty() || !errors.empty()) << n;
        }
    }
    const char bad[] = {'\0', '"', '\\', '\n', '#', '-', '\xff', ' '};
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (char b : bad) {
            std::string damaged = good;
            damaged[i] = b;
            std::vector<TemplateError> errors;
            auto parsed = ParseTemplates("damaged", damaged, &errors);
            for (const DialogTemplate& d : parsed) {
                EXPECT_GE(d.units.Width(), 0);
                EXPECT_GE(d.units.Height(), 0);
            }
        }
    }
}

}  // namespace
}  // namespace vorla::win
