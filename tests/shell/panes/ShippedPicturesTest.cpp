// The pictures the build makes from the icon theme: every tool-bar button of every
// client names a real bitmap of its own (never the placeholder), the definition bar's
// families have all their sizes with a hot form that differs, and every tab, status-bar
// and program picture the code asks for is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "shell/ABaseApp.h"
#include "shell/AMDIMainFrame.h"
#include "shell/AppToolBar.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"

namespace {

namespace fs = std::filesystem;

const fs::path kIcons = fs::path(VORLA_TEST_ICONS_DIR) / "vorlacom";
const fs::path kResources = VORLA_TEST_RESOURCES_DIR;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Width and height of a Windows bitmap file; 0, 0 when it is none.
std::pair<int, int> BitmapSize(const std::string& bytes) {
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0)
        return {0, 0};
    auto at = [&](size_t p) {
        return static_cast<int>(static_cast<unsigned char>(bytes[p]) | static_cast<unsigned char>(bytes[p + 1]) << 8 |
                                static_cast<unsigned char>(bytes[p + 2]) << 16);
    };
    return {at(18), at(22)};
}

// Width and height of a PNG file; 0, 0 when it is none.
std::pair<int, int> PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto at = [&](size_t p) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[p + i]);
        return v;
    };
    return {at(16), at(20)};
}

// The command names of the shipped English menu tables (the common one and each program's).
std::set<std::string> MenuCommands() {
    std::set<std::string> names;
    for (const char* program : {"vorlacom", "pelvo", "catalog", "murek", "norrel", "vorlaadm"}) {
        std::istringstream in(ReadAll(kResources / program / "tab" / "eng" / "menu.dat"));
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '!' || line[0] == ' ')
                continue;
            std::string key = line.substr(0, std::min<size_t>(40, line.size()));
            while (!key.empty() && (key.back() == ' ' || key.back() == '\r')) key.pop_back();
            names.insert(key);
        }
    }
    return names;
}

TEST(ShippedPicturesTest, EveryButtonOfEveryBarHasABitmapOfItsOwn) {
    const std::string dat = ReadAll(kIcons / "tab" / "TBarBmp.dat");
    ASSERT_FALSE(dat.empty()) << "the build makes TBarBmp.dat (target icons)";
    const std::set<std::string> commands = MenuCommands();
    std::map<std::string, std::map<std::string, std::string>> bars;  // bar -> picture bytes -> command
    std::istringstream in(dat);
    std::string line;
    while (std::getline(in, line)) {
        const auto parsed = ParseTBarBmpLine(line);
        if (!parsed)
            continue;
        SCOPED_TRACE(line);
        EXPECT_NE(parsed->bitmap, "Def.bmp") << "a placeholder picture";
        EXPECT_EQ(ToolBarBitmapName(parsed->bitmap), parsed->bitmap) << "a name the bar does not take";
        const std::string bytes = ReadAll(kIcons / "TBarBmp" / parsed->bitmap);
        EXPECT_EQ(BitmapSize(bytes), std::make_pair(16, 16)) << "missing or not a 16-pixel bitmap";
        EXPECT_TRUE(commands.count(parsed->command)) << "no menu has the command";
        const auto [it, added] = bars[parsed->bar].emplace(bytes, parsed->command);
        EXPECT_TRUE(added) << "the same picture as " << it->second << " on the same bar";
    }
    // The command bars the clients' frames create, each with its buttons.
    for (const char* bar : {"UserBarCommands", "PelvoItemBarCommands", "RecordBarCommands", "CatalogItemBarCommands",
                            "OrderBarCommands", "SerialBarCommands", "InvoiceBarCommands", "BorrowinBarCommands",
                            "LendingBarCommands", kGeneralCommandsBar})
        EXPECT_GE(bars[bar].size(), 1u) << bar;
}

TEST(ShippedPicturesTest, ThePicturesTheBarsAskForByNameAreThere) {
    std::vector<std::string> names = {"Def.bmp", "Go.bmp", AMDIMainFrame::kContextHelpBitmap};
    for (int layout : {0, 1, 2}) names.push_back(AMDIMainFrame::PaneLayoutImage(layout));
    // The pictures at the head of the clients' search bars.
    for (const char* field : {"UserBar.bmp", "ItemBar.bmp", "RecordBar.bmp", "CatalogItemBar.bmp", "OrderBar.bmp",
                              "SerialBar.bmp", "InvoiceBar.bmp", "BorrowingBar.bmp", "LendingBar.bmp"})
        names.push_back(field);
    for (const std::string& name : names)
        EXPECT_EQ(BitmapSize(ReadAll(kIcons / "TBarBmp" / name)), std::make_pair(16, 16)) << name;
}

TEST(ShippedPicturesTest, DefinitionBarFamiliesHaveEverySizeAndADifferentHotForm) {
    int families = 0;
    for (const auto& entry : fs::directory_iterator(kIcons / "Bmp" / "ToolBar")) {
        const int id = std::stoi(entry.path().stem().string());
        if (id % 1000 >= 100)
            continue;  // a family's first image names it
        ++families;
        SCOPED_TRACE(id);
        for (const auto& [offset, size] : {std::pair{0, 16}, {200, 24}, {400, 32}}) {
            const std::string cold = ReadAll(kIcons / "Bmp" / "ToolBar" / (std::to_string(id + offset) + ".png"));
            const std::string hot = ReadAll(kIcons / "Bmp" / "ToolBar" / (std::to_string(id + offset + 100) + ".png"));
            EXPECT_EQ(PngSize(cold), std::make_pair(size, size));
            EXPECT_EQ(PngSize(hot), std::make_pair(size, size));
            EXPECT_NE(cold, hot) << "the hot image looks like the cold one";
        }
    }
    EXPECT_GE(families, 11);
}

TEST(ShippedPicturesTest, TabStatusBarAndProgramPicturesAreThere) {
    std::vector<std::pair<std::string, int>> pictures;
    auto family = [&](const std::string& stem, int count) {
        for (int i = 0; i < count; ++i) pictures.push_back({stem + std::to_string(i) + ".png", 16});
    };
    family("903-", 6);
    family("CatalogTab-", 4);
    family("MurekTab-", 6);
    family("NorrelTab-", 4);
    for (int number : {201, 203, 204, 205, 206, 207, 208, 209, 210, 211, 216, 217, 1030})
        pictures.push_back({std::to_string(number) + ".png", 16});
    std::set<std::string> tabs;
    for (const auto& [name, size] : pictures) {
        const std::string bytes = ReadAll(kIcons / "Bmp" / name);
        EXPECT_EQ(PngSize(bytes), std::make_pair(size, size)) << name;
        if (name.rfind("903-", 0) == 0)
            tabs.insert(bytes);
    }
    EXPECT_EQ(tabs.size(), 6u) << "the circulation tabs look alike";

    ASSERT_TRUE(SetInstallRoot(kIcons.parent_path().string()));
    for (int kind : {kProgramAcquisitions, kProgramCataloguing, kProgramCirculation, kProgramInterlibraryLoan,
                     kProgramAdministration}) {
        const std::vector<std::string> files = ProgramIconFiles(kind);
        ASSERT_EQ(files.size(), 2u) << kind;
        EXPECT_EQ(PngSize(ReadAll(files[0])), std::make_pair(16, 16)) << files[0];
        EXPECT_EQ(PngSize(ReadAll(files[1])), std::make_pair(32, 32)) << files[1];
    }
    EXPECT_TRUE(ProgramIconFiles(kProgramPrintDaemon).empty());
}

// The tree and list pictures the code knows by number (vorlacom/Bmp/Images), at their
// sizes; within one image list no two slots look alike. The files the code opens by name
// (table states, opening-hours lines) are made too and are no longer kept in resources.
TEST(ShippedPicturesTest, TreeAndListPicturesAreMadeAndTellTheirSlotsApart) {
    struct List {
        const char* what;
        std::vector<int> ids;
        int width;
    };
    const List lists[] = {
        {"record tree nodes", {404, 400, 406, 403, 401, 407, 409, 410, 411, 413, 412, 415, 3140, 3141}, 16},
        {"record tree nodes not in the list", {402, 405, 408, 414}, 16},
        {"permission states", {130, 131, 132, 134, 135, 137}, 16},
        {"permission arrows", {532, 533, 534, 535, 536, 537}, 24},
        {"print history folders", {9310, 9311}, 16},
    };
    for (const auto& list : lists) {
        std::set<std::string> looks;
        for (int id : list.ids) {
            const std::string bytes = ReadAll(kIcons / "Bmp" / "Images" / (std::to_string(id) + ".png"));
            EXPECT_EQ(PngSize(bytes), std::make_pair(list.width, 16)) << list.what << " " << id;
            looks.insert(bytes);
        }
        EXPECT_EQ(looks.size(), list.ids.size()) << list.what << ": two slots look alike";
    }
    // A control button's four states (up, pressed, focused, disabled) each look different.
    for (const auto& [base, width, height] : {std::tuple{520, 13, 18}, {524, 18, 18}, {548, 14, 18}, {512, 14, 18},
                                              {516, 14, 18}, {540, 14, 18}, {528, 14, 18}, {544, 14, 18},
                                              {508, 14, 18}, {554, 14, 18}}) {
        std::set<std::string> states;
        for (int id = base; id < base + 4; ++id) {
            const std::string bytes = ReadAll(kIcons / "Bmp" / "Images" / (std::to_string(id) + ".png"));
            EXPECT_EQ(PngSize(bytes), std::make_pair(width, height)) << id;
            states.insert(bytes);
        }
        EXPECT_EQ(states.size(), 4u) << "the states of button bitmap " << base << " look alike";
    }
    // The wait indicator: its idle picture and the animation's four steps, all different.
    std::set<std::string> gauge;
    for (int id = 503; id <= 507; ++id) {
        const std::string bytes = ReadAll(kIcons / "Bmp" / "Images" / (std::to_string(id) + ".png"));
        EXPECT_EQ(PngSize(bytes), std::make_pair(48, 14)) << id;
        gauge.insert(bytes);
    }
    EXPECT_EQ(gauge.size(), 5u) << "two of the wait indicator's pictures look alike";
    for (int id : {552, 553})
        EXPECT_EQ(PngSize(ReadAll(kIcons / "Bmp" / "Images" / (std::to_string(id) + ".png"))), std::make_pair(14, 15));
    for (const char* name : {"504.png", "505.png", "508.png", "509.png", "hours-line.png", "hours-comment.png",
                             "20000.png"}) {
        EXPECT_EQ(PngSize(ReadAll(kIcons / "Bmp" / name)), std::make_pair(16, 16)) << name;
        EXPECT_FALSE(fs::exists(kResources / "vorlacom" / "Bmp" / name)) << name << " is made by the build";
    }
}

}  // namespace
