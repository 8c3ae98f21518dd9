#include "install/morvent/MorventSteps.h"

#include <gtest/gtest.h>

#include "InstallRootFixture.h"
#include "install/merge/InstallPaths.h"
#include "platform/profile/IniFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace vorla::install;
using vorla::test::ReadAll;
using vorla::test::WriteAll;

namespace {

class Morvent : public vorla::test::InstallRootTest {};

std::string PrintLine(const std::string& key, const std::string& value) {
    std::string line = key;
    line.resize(40, ' ');
    return line + value;
}

}  // namespace

TEST_F(Morvent, CarriesPresentValuesOnly) {
    Put("Admin.sav/tab/Admin.ini", "[Other]\nX=1\n");
    Put("Jobmgr.sav/tab/Jobmgr.ini",
        "[BatchLogList]\nMaxBatchLogSize=500\n[PrintDaemon]\nLocalFileNumber=7\n");
    Put("vorlacom/tab/vorlacom.ini", "[Main]\nVersion=1\n");
    fs::create_directories(At("pelvo/tab"));
    CarryModuleValues(root_, "Admin");
    CarryModuleValues(root_, "Jobmgr");
    EXPECT_EQ(Setting("vorlacom/tab/vorlacom.ini", "Vendor", "DuplicateAddress"), "NotFound");
    EXPECT_EQ(Setting("pelvo/tab/pelvo.ini", "JobMgrBatchLog", "MaxBatchLogSize"), "500");
    EXPECT_EQ(Setting("vorlacom/tab/GuiSys.ini", "PrintDaemon", "LocalFileNumber"), "7");
}

TEST_F(Morvent, ConversionLinesBecomeLocal) {
    Put("catalog/tab/catalog.ini",
        "Convert3=a,b,file.txt,d\n[ConvertFile]\n  Convert3=a,b,file.txt,d  \nConvert4=a,b,REMOTE,d\n"
        "Convert5=a,b,c\n; Convert6=a,b,c,d\n[Next]\nConvert7=a,b,c,d\n");
    MarkConversionLinesLocal(root_);
    EXPECT_EQ(Get("catalog/tab/catalog.ini"),
              "Convert3=a,b,file.txt,d\n[ConvertFile]\nConvert3=a,b,LOCAL,d\nConvert4=a,b,REMOTE,d\n"
              "Convert5=a,b,c\n; Convert6=a,b,c,d\n[Next]\nConvert7=a,b,c,d\n");
    EXPECT_FALSE(fs::exists(At("catalog/tab/catalog.ini.tmp")));
}

TEST_F(Morvent, ExternalSectionComesFromTheSavedModule) {
    Put("vorlacom/tab/vorlacom.ini", "  [Main]  \nA=1\n[External]\nOld=1\n\nOld2=2\n[After]\n  B=2\n");
    Put("Sear.sav/tab/Sear.ini", "[Find]\nF=1\n[External]\nSaved=1\n\nSaved2=2\n[Scan]\nS=1\n");
    CarrySearchExternalSection(root_);
    EXPECT_EQ(Get("vorlacom/tab/vorlacom.ini"),
              "[Main]\nA=1\n[External]\nSaved=1\n\nSaved2=2\n\n[After]\nB=2\n");
}

TEST_F(Morvent, ExternalSectionWithoutSavedModuleLeavesTheFile) {
    Put("vorlacom/tab/vorlacom.ini", "  [External]\nOld=1\n");
    CarrySearchExternalSection(root_);
    EXPECT_EQ(Get("vorlacom/tab/vorlacom.ini"), "  [External]\nOld=1\n");
}

TEST_F(Morvent, PrintIniMergeKeepsSavedLinesAndDropsBinding) {
    Put("vorlacom/hdr/printini.hdr", "! print header  \r\n");
    Put("Items.sav/tab/print.ini", PrintLine("A-REPORT", "saved-value-of-a") + "\n" +
                                       PrintLine("Z-REPORT", "saved-only-entry") + "\n" + "short line\n");
    Put("vorlacom/tab/print.ini", "! comment\n" + PrintLine("A-REPORT", "new-value-of-aa") + "\n" +
                                      PrintLine("B-REPORT", "new-only-entry-b") + "\n" +
                                      PrintLine("BindInfo", "binding-entries-x") + "\n");
    MergeModulePrintIni(root_, "Items");
    // The header's lines come as written, only their line ends made "\n".
    EXPECT_EQ(Get("vorlacom/tab/print.ini"), "! print header  \n" + PrintLine("A-REPORT", "saved-value-of-a") +
                                                 "\n" + PrintLine("B-REPORT", "new-only-entry-b") + "\n" +
                                                 PrintLine("Z-REPORT", "saved-only-entry") + "\n");
}

TEST_F(Morvent, WholeProgramRunsOnAFixtureTree) {
    Put("Sear.sav/tab/Base.dat", "base data");
    Put("vorlacom/tab/xxx_tab/vorlacom.ini", "[Main]\nVersion=22.1\n");
    Put("vorlacom/tab/vorlacom.ini", "[Main]\nVersion=9\n");
    std::vector<std::string> stages;
    RunUpgradeProgram(MorventProgram(), root_, [&](const std::string& stage, const std::string& item) {
        if (item.empty() && (stages.empty() || stages.back() != stage))
            stages.push_back(stage);
    });
    EXPECT_EQ(Get("vorlacom/tab/SearBase.dat"), "base data");
    EXPECT_EQ(Setting("vorlacom/tab/vorlacom.ini", "Main", "Version"), "22.1");
    EXPECT_EQ(stages, (std::vector<std::string>{"Copying previous installation files...",
                                                "Updating INI files...", "Updating Print INI files..."}));
}
