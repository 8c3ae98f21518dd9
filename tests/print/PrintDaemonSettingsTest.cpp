// The print daemon's settings as the clients load them (writing the cleaned values
// back) and as the daemon reloads them (writing nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ClientSettings.h"
#include "forms/framework/FormsFixture.h"
#include "print/manager/PrintDaemonSettings.h"

namespace {

// Checks how the print daemon's sleep time, libraries and targets are read from the profile's ini
// file, cleaned, limited and written back. Store replaces the whole file with one section, and a
// settings object then loads it when constructed. The side given to the constructor decides
// whether the values go back to the file: the default client side writes them, the daemon side
// does not. Tests that write therefore use one object to store and a second, daemon-side object or
// a direct read to check.
class PrintDaemonSettingsTest : public FormsFixture {
  protected:
    std::filesystem::path ProfileIni() const { return profile_ / "vorlacom" / "tab" / "vorlacom.ini"; }
    void Store(const std::string& body) {
        std::filesystem::create_directories(ProfileIni().parent_path());
        std::ofstream(ProfileIni(), std::ios::binary | std::ios::trunc) << "[PrintDaemon]\n" << body;
    }
    std::string ProfileText() const {
        std::ifstream in(ProfileIni(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PrintDaemonSettingsTest, MissingSectionGivesDefaultsAndTheClientWritesThemBack) {
    PrintDaemonSettings settings;
    EXPECT_EQ(settings.SleepTime(), 30);
    EXPECT_EQ(settings.Libraries(), std::vector<std::string>{"LIB01"});
    EXPECT_TRUE(settings.Targets().empty());
    const std::string text = ProfileText();
    EXPECT_NE(text.find("SleepTime=30"), std::string::npos);
    EXPECT_NE(text.find("Libraries=LIB01"), std::string::npos);
}

TEST_F(PrintDaemonSettingsTest, TheDaemonWritesNothingAndReadsAnEmptyTargetListAsOneBlankTarget) {
    PrintDaemonSettings settings(PrintDaemonSettings::Side::Daemon);
    // The object above has loaded its values by now, and the file still does not exist.
    EXPECT_FALSE(std::filesystem::exists(ProfileIni()));
    EXPECT_EQ(settings.Targets(), std::vector<std::string>{""});
    EXPECT_EQ(settings.Libraries(), std::vector<std::string>{"LIB01"});
}

TEST_F(PrintDaemonSettingsTest, SleepTimeIsHeldTo1Through300AndReadFromThreeCharacters) {
    const struct {
        const char* stored;
        int expected;
    } cases[] = {{"0", 30},     {"-5", 30},  {"301", 30}, {"300", 300},
                 {"1000", 100}, {"abc", 30}, {"1", 1},    {"", 30}};
    // A value outside the range gives the default 30 and is not moved to the nearest limit, so 301
    // becomes 30 and not 300. Of 1000 just the first three characters count, and the resulting 100
    // is in range.
    for (const auto& c : cases) {
        Store(std::string("SleepTime=") + c.stored + "\n");
        PrintDaemonSettings settings(PrintDaemonSettings::Side::Daemon);
        EXPECT_EQ(settings.SleepTime(), c.expected) << c.stored;
    }
}

TEST_F(PrintDaemonSettingsTest, ListsAreCleanedAlikeOnBothSidesAndOverlongItemsLeftOut) {
    // Blanks around an item go, and a run of blanks inside becomes one. An empty item between
    // commas keeps its place, while a name that is too long is dropped whole and not shortened.
    Store("Libraries= LIB01 ,\tLIB02,,TOOLONG\nTargets= Main  Desk ,,Front,ElevenChars\n");
    // The client comes first, so the daemon reads the file as the client left it and must arrive
    // at the same lists.
    for (auto side : {PrintDaemonSettings::Side::Client, PrintDaemonSettings::Side::Daemon}) {
        PrintDaemonSettings settings(side);
        EXPECT_EQ(settings.Libraries(), (std::vector<std::string>{"LIB01", "LIB02", ""}));
        EXPECT_EQ(settings.Targets(), (std::vector<std::string>{"Main Desk", "", "Front"}));
        EXPECT_EQ(settings.HasTarget("Main Desk"), 1);
        EXPECT_EQ(settings.HasTarget("MainDesk"), 0);
    }
}

TEST_F(PrintDaemonSettingsTest, OnlyThirtyTargetsAndTwoHundredLibrariesAreHeld) {
    std::string targets, libraries;
    // No comma follows the last name, since it would add an empty item.
    for (int i = 0; i < 35; ++i) targets += "T" + std::to_string(i) + (i < 34 ? "," : "");
    for (int i = 0; i < 210; ++i) libraries += "L" + std::to_string(i) + (i < 209 ? "," : "");
    // The 210 codes with their commas take 939 characters, so the cut at 1000 removes none of
    // them.
    Store("Targets=" + targets + "\nLibraries=" + libraries.substr(0, 1000) + "\n");
    PrintDaemonSettings settings(PrintDaemonSettings::Side::Daemon);
    EXPECT_EQ(settings.TargetCount(), 30);
    EXPECT_EQ(settings.Targets().back(), "T29");
    EXPECT_LE(settings.LibraryCount(), 200);
    // Once the list is full, further additions have no effect.
    for (int i = 0; i < 250; ++i) settings.AddLibrary("X");
    EXPECT_EQ(settings.LibraryCount(), 200);
}

TEST_F(PrintDaemonSettingsTest, TwoHundredFiveCharacterCodesAreWrittenAndReadWhole) {
    PrintDaemonSettings written;
    // The constructor has already loaded the default LIB01, which would take one of the 200
    // places.
    written.ClearLibraries();
    // Adding 10000 and dropping the first digit keeps the leading zeros: 199 gives 10199, then
    // 0199, then L0199. With commas between them the 200 codes need 1199 characters.
    for (int i = 0; i < 200; ++i) written.AddLibrary("L" + std::to_string(10000 + i).substr(1));
    written.WriteLibraries();
    PrintDaemonSettings read(PrintDaemonSettings::Side::Daemon);
    ASSERT_EQ(read.LibraryCount(), 200);
    EXPECT_EQ(read.Libraries().back(), "L0199");
}

TEST_F(PrintDaemonSettingsTest, KnownTargetsComeFromTheGeneralSection) {
    Store("Targets=Daemon\n");
    // The name Daemon stored above stands in the other section and must not turn up among the
    // known targets.
    WriteCommonSetting("General", "Targets", " Desk ,,ElevenChars,Front");
    EXPECT_EQ(PrintDaemonSettings::ReadKnownTargets(), (std::vector<std::string>{"Desk", "", "Front"}));
    WriteCommonSetting("General", "Targets", "");
    // An empty value gives an empty list here, not one blank name as on the daemon side.
    EXPECT_TRUE(PrintDaemonSettings::ReadKnownTargets().empty());
    // Without a profile value the installation's names are known.
    std::ofstream(root_ / "vorlacom" / "tab" / "vorlacom.ini", std::ios::app) << "\n[General]\nTargets=Hall,Desk\n";
    // The empty profile value written above counts as no value, so the names from the
    // installation's file come through.
    EXPECT_EQ(PrintDaemonSettings::ReadKnownTargets(), (std::vector<std::string>{"Hall", "Desk"}));
}

TEST_F(PrintDaemonSettingsTest, WriteTargetsSkipsEmptyNames) {
    PrintDaemonSettings settings;
    settings.ClearTargets();
    settings.AddTarget("A");
    settings.AddTarget("");
    settings.AddTarget("B");
    settings.AddTarget("");
    settings.WriteTargets();
    std::string value;
    ReadCommonSetting("PrintDaemon", "Targets", "", value, 1001, 0, 0);
    // A comma follows every name written, including the last, and the empty names leave no comma
    // of their own.
    EXPECT_EQ(value, "A,B,");
}

}  // namespace
