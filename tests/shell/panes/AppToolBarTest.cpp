#include <filesystem>
#include <fstream>

#include "PanesFixture.h"
#include "shell/AppToolBar.h"

namespace {

std::string Line(const std::string& bar, const std::string& command, const std::string& bitmap) {
    std::string line = bar;
    line.resize(31, ' ');
    line += command;
    line.resize(72, ' ');
    return line + bitmap;
}

}  // namespace

TEST(TBarBmpLineTest, FixedColumns) {
    const auto parsed = ParseTBarBmpLine(Line("GeneralCommandsBar", "EXIT", "Exit.bmp") + "   \r");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->bar, "GeneralCommandsBar");
    EXPECT_EQ(parsed->command, "EXIT");
    EXPECT_EQ(parsed->bitmap, "Exit.bmp");
    EXPECT_FALSE(ParseTBarBmpLine(""));
    EXPECT_FALSE(ParseTBarBmpLine("! a comment"));
    // A line is read to 99 characters: an over-long bitmap name is cut there.
    const auto longLine = ParseTBarBmpLine(Line("Bar", "EXIT", std::string(60, 'x')));
    ASSERT_TRUE(longLine);
    EXPECT_EQ(longLine->bitmap, std::string(20, 'x'));
    // Short lines give empty fields, never a read past them.
    const auto shortLine = ParseTBarBmpLine("Bar");
    ASSERT_TRUE(shortLine);
    EXPECT_EQ(shortLine->command, "");
}

TEST(TBarBmpLineTest, BitmapNamesStayInTheirFolder) {
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"Exit.bmp", "Exit.bmp"},    {"../../etc/passwd", "Def.bmp"},
        {"sub/Exit.bmp", "Def.bmp"}, {"sub\\Exit.bmp", "Def.bmp"},
        {"..", "Def.bmp"},           {"", "Def.bmp"},
        {"C:Exit.bmp", "Def.bmp"},   {"ABCDEFGHIJKLMNOPQRSTU", "Def.bmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToolBarBitmapName(c.name), c.file) << c.name;
    }
}

class AppToolBarTest : public PanesFixture {
  protected:
    void SetUp() override {
        PanesFixture::SetUp();
        install_ = root_ / "install";
        profile_ = root_ / "profile";
        std::filesystem::create_directories(install_ / "vorlacom" / "tab");
        std::filesystem::create_directories(install_ / "vorlacom" / "TBarBmp");
        std::filesystem::create_directories(profile_ / "vorlacom" / "tab");
        ASSERT_TRUE(SetInstallRoot(install_.string()));
        ASSERT_TRUE(SetProfileDirectory(profile_.string()));
        std::ofstream(install_ / "vorlacom" / "TBarBmp" / "Def.bmp") << "BM";
        std::ofstream(install_ / "vorlacom" / "TBarBmp" / "Exit.bmp") << "BM";
    }
    std::filesystem::path install_;
    std::filesystem::path profile_;
};

TEST_F(AppToolBarTest, TheInstallationsFileIsCopiedToTheProfileOnce) {
    const std::string text = Line("GeneralCommandsBar", "EXIT", "Exit.bmp") + "\n";
    std::ofstream(install_ / "vorlacom" / "tab" / "TBarBmp.dat") << text;
    CommandToolBar bar(kGeneralCommandsBar);
    EXPECT_EQ(bar.LoadButtonDefinitions(), 1);
    const auto copy = profile_ / "vorlacom" / "tab" / "TBarBmp.dat";
    ASSERT_TRUE(std::filesystem::exists(copy));
    std::ifstream in(copy);
    std::string read((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(read, text);
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

TEST_F(AppToolBarTest, TheCopyNeverFollowsALink) {
    std::ofstream(install_ / "vorlacom" / "tab" / "TBarBmp.dat") << Line("Bar", "EXIT", "Exit.bmp") << "\n";
    const auto victim = root_ / "victim.txt";
    std::ofstream(victim) << "keep";
    // A dangling link where the copy goes: the profile has no readable file.
    std::filesystem::create_symlink(root_ / "nowhere" / "x", profile_ / "vorlacom" / "tab" / "TBarBmp.dat");
    CommandToolBar bar("Bar");
    EXPECT_EQ(bar.LoadButtonDefinitions(), 1);
    EXPECT_FALSE(std::filesystem::is_symlink(profile_ / "vorlacom" / "tab" / "TBarBmp.dat"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "nowhere" / "x"));
    std::ifstream in(victim);
    std::string read((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(read, "keep");
}

TEST_F(AppToolBarTest, MissingFilesAndBitmaps) {
    CommandToolBar bar(kGeneralCommandsBar);
    EXPECT_EQ(bar.LoadButtonDefinitions(), 0);  // on neither side
    EXPECT_TRUE(bar.Records().empty());
    const std::string folder = (install_ / "vorlacom" / "TBarBmp").string();
    EXPECT_EQ(AppToolBar::ButtonImagePath("Exit.bmp"), folder + "/Exit.bmp");
    EXPECT_EQ(AppToolBar::ButtonImagePath("Missing.bmp"), folder + "/Def.bmp");
    EXPECT_EQ(AppToolBar::ButtonImagePath("../tab/TBarBmp.dat"), folder + "/Def.bmp");
}
