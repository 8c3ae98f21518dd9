// The print manager's settings, print.ini, printout parameters, counters and the
// tidying of its temporary and history folders.
#include <ctime>

#include "PrintFixture.h"
#include "core/ClientSettings.h"

namespace fs = std::filesystem;

namespace {

// Builds one line in fixed columns, counted from 0: the name in 0 to 39, the two-character id at
// 41, the setup letter at 44, the mail letter at 46 and the local file name from 48. That name has
// 12 columns, since the line is cut or filled to 60. Each target then takes a space and 10
// columns, so the first starts at 61 and the second at 72. Longer values are cut silently, and
// trailing spaces are dropped at the end.
std::string PrintIniLine(const std::string& name, const std::string& id, char setup, char mail,
                         const std::string& local, const std::vector<std::string>& targets) {
    std::string l = name;
    l.resize(40, ' ');
    l += " " + id + " " + setup + " " + mail + " " + local;
    l.resize(60, ' ');
    for (const auto& t : targets) {
        std::string f = t;
        f.resize(10, ' ');
        l += " " + f;
    }
    while (!l.empty() && l.back() == ' ') l.pop_back();
    return l;
}

class PrintManagerTest : public PrintFixture {
  protected:
    // Writes to the installation's folder, not the profile's. Call it before Manager(), so that
    // the lines are there when the manager is built.
    void WriteOwnPrintIni(const std::string& text) {
        fs::create_directories(root_ / "pelvo" / "tab");
        std::ofstream(root_ / "pelvo" / "tab" / "print.ini", std::ios::binary) << text;
    }
    // Gives a local date as eight digits, the form in which the history's day folders are named;
    // daysBack counts back in steps of 86400 seconds.
    std::string Today(long daysBack = 0) {
        std::time_t t = std::time(nullptr) - daysBack * 86400;
        std::tm tm{};
        localtime_r(&t, &tm);
        char b[16];
        std::strftime(b, sizeof b, "%Y%m%d", &tm);
        return b;
    }
};

TEST_F(PrintManagerTest, PrintIniLinesBecomeEntriesAndTheBuiltInDefaultShadowsItsName) {
    std::string shortLine(46, 'x');
    // These 47 characters end exactly at the mail letter, index 46, and still make an entry, with
    // an empty local file name. The 46 characters of shortLine make none, which is why this entry
    // is found at index 1, right after the built-in default.
    std::string line47 = "Exactly47                                01 Y P";
    ASSERT_EQ(line47.size(), 47u);
    WriteOwnPrintIni(
        shortLine + "\n" + line47 + "\n! a comment line that is long enough to count otherwise\n" +
        PrintIniLine("default", "42", 'Y', 'B', "other.prn", {"T1"}) + "\n" +
        PrintIniLine("LoanReceipt", "07", 'y', 'B', "loan.prn",
                     {"SRV1", "DEVICE-1", "device-2", "DEVICE-0", "DEVICE-11", "DEVICE-x", "DEVICE-3"}) +
        "\r\n");
    SetProfileSetting("PrinterDeviceList", "Device01", "Front Desk");
    SetProfileSetting("PrinterDeviceList", "Device02", "Label Printer 2");
    SetProfileSetting("PrinterDeviceList", "Device03", "No Such Queue");
    PrintManager& m = Manager();
    // default, Exactly47, default (shadowed), LoanReceipt, and the common print.ini's.
    ASSERT_GE(m.SetupTable().size(), 4u);
    // Room for the lines print.ini has, not for a hundred forms at every start.
    EXPECT_LE(m.SetupTable().capacity(), 2 * m.SetupTable().size());
    EXPECT_EQ(m.SetupTable()[1].formName, "Exactly47");
    EXPECT_EQ(m.SetupTable()[1].localFileName, "");
    EXPECT_EQ(m.SetupTable()[1].printId, 1);

    // The file's own default line has id 42 and other.prn. Getting id 0 and default.prn back shows
    // that the built-in entry, which stands first in the table, is the one found.
    EXPECT_EQ(m.LoadPrintoutParams("default"), 1);
    EXPECT_EQ(m.Params().printId, 0);
    EXPECT_EQ(m.Params().localFileName, "default.prn");
    EXPECT_FALSE(m.Params().setup);
    EXPECT_EQ(m.Params().mailRule, 1);

    ASSERT_EQ(m.LoadPrintoutParams("LoanReceipt"), 1);
    const auto& p = m.Params();
    EXPECT_EQ(p.printId, 7);
    // The line has a small y, so the setup letter counts in either case. Its mail letter B gives
    // rule 2.
    EXPECT_TRUE(p.setup);
    EXPECT_EQ(p.mailRule, 2);
    EXPECT_EQ(p.targetTexts[0], "SRV1");
    EXPECT_EQ(p.deviceNames[0], "SRV1");
    // Local printers never reach the server; only queues of exactly that name are used.
    EXPECT_EQ(p.targetTexts[1], "");
    EXPECT_EQ(p.deviceNames[1], "Front Desk");
    EXPECT_EQ(p.deviceNames[2], "Label Printer 2");
    // None of these names a usable local printer: 0, 11 and x match no configured device, and
    // DEVICE-3 leads to a queue that does not exist. Both texts stay empty, so the unresolved name
    // is not passed on as if it were a server printer.
    for (std::size_t j : {3u, 4u, 5u, 6u}) {
        EXPECT_EQ(p.targetTexts[j], "") << j;
        EXPECT_EQ(p.deviceNames[j], "") << j;
    }
    auto request = m.RequestParams();
    EXPECT_EQ(request.number, 7);
    EXPECT_EQ(request.deviceNames[0], "SRV1");
    EXPECT_EQ(request.deviceNames[1], "");

    // An unknown name is no failure: the default's parameters are loaded and the result is 2,
    // against 1 for a name that was found.
    EXPECT_EQ(m.LoadPrintoutParams("Unknown"), 2);
    EXPECT_EQ(m.Params().localFileName, "default.prn");
}

// The profile's private copy of print.ini cannot be made (its folder's place is taken by a
// file): the installation's lines are read all the same, not none.
TEST_F(PrintManagerTest, APrivateCopyThatCannotBeWrittenLeavesTheInstallationsLines) {
    WriteOwnPrintIni(PrintIniLine("LoanReceipt", "07", 'y', 'B', "loan.prn", {"SRV1"}) + "\r\n");
    fs::create_directories(profile_ / "pelvo");
    fs::remove_all(profile_ / "pelvo" / "tab");
    // A plain file now has the folder's name, so creating print.ini beneath it must fail whatever
    // rights the test runs with.
    std::ofstream(profile_ / "pelvo" / "tab") << "not a folder";
    PrintManager& m = Manager();
    ASSERT_EQ(m.LoadPrintoutParams("LoanReceipt"), 1);
    EXPECT_EQ(m.Params().printId, 7);
    EXPECT_EQ(m.Params().targetTexts[0], "SRV1");
    EXPECT_FALSE(fs::exists(profile_ / "pelvo" / "tab" / "print.ini"));
}

TEST_F(PrintManagerTest, DefaultInAnotherCaseIsNotFoundAndSaysSo) {
    PrintManager& m = Manager();
    // The answer is queued before the call, because the box opens inside it. Unlike an unknown
    // name, which falls back with 2, this spelling of the default gives 0.
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(m.LoadPrintoutParams("Default"), 0);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(PrintManagerTest, SettingsKeepTheirRulesAndShortDeviceNamesCountAsEmpty) {
    struct Case {
        const char* newType;
        bool expectNew;
        const char* config;
        // Only the single letter n, small or capital, turns the new print type off; the word No
        // leaves it on. Configurations 3 and 4 are taken as they are, while 7 and 12 become 0.
        int expectConfig;
    } cases[] = {{"n", false, "7", 0}, {"No", true, "12", 0}, {"N", false, "4", 4}, {"Y", true, "3", 3}};
    for (const auto& c : cases) {
        SetProfileSetting("Print", "NewPrintType", c.newType);
        SetProfileSetting("Print", "DefaultPrintConfig", c.config);
        SetProfileSetting("PrinterDeviceList", "Device04", "ab");
        // A manager of its own for each round, since the fixture's would keep the configuration it
        // was built with. Device04 is index 3 of the list.
        PrintManager m(nullptr);
        EXPECT_EQ(m.NewPrintType(), c.expectNew) << c.newType;
        EXPECT_EQ(m.printConfig, c.expectConfig) << c.config;
        EXPECT_EQ(m.DeviceList()[3], "");
    }
    PrintManager m(nullptr);
    EXPECT_TRUE(m.OnPrintConfigCommand(kPrintConfViewCommand));
    EXPECT_EQ(m.printConfig, PRINT_CONF_VIEW);
    EXPECT_TRUE(m.OnPrintConfigCommand(kPrintConfBrowseXmlCommand));
    EXPECT_EQ(m.printConfig, PRINT_CONF_BROWSE_XML);
    // A command that is not one of the manager's gives false, so the caller can tell that it was
    // not handled.
    EXPECT_FALSE(m.OnPrintConfigCommand(33858));
}

TEST_F(PrintManagerTest, TemporaryNamesServeEveryExtensionAndWrapAtTheLimit) {
    WriteCommonGuiSysSetting("Print", "TempFileCounter", "999999");
    std::string path;
    ASSERT_TRUE(PrintManager::NewTempFileName(path));
    // The counter goes from 999999 to 1000000, still a valid number, and only the next name starts
    // again at 1. All extensions draw on the same counter, so the HTML file gets 1 and the XML
    // file would get 2.
    EXPECT_EQ(fs::path(path).filename(), "~Vorla1000000.temp");
    EXPECT_EQ(fs::path(path).parent_path(), temp_);
    ASSERT_TRUE(PrintManager::NewTempHtmlFileName(path));
    EXPECT_EQ(fs::path(path).filename(), "~Vorla1.html");
    // A taken name is passed over.
    std::ofstream(temp_ / "~Vorla2.xml") << "x";
    ASSERT_TRUE(PrintManager::NewTempXmlFileName(path));
    EXPECT_EQ(fs::path(path).filename(), "~Vorla3.xml");
    ASSERT_TRUE(PrintManager::NewTempPlainFileName(path));
    EXPECT_EQ(fs::path(path).extension(), ".plain");
    ASSERT_TRUE(PrintManager::NewTempMailFileName(path));
    EXPECT_EQ(fs::path(path).extension(), ".mail");
    std::string batch;
    Manager().NextBatchNumber(batch);
    // The batch number does not carry on from the temporary names, which have already reached 3.
    EXPECT_EQ(batch, "2");
}

TEST_F(PrintManagerTest, StartUpRemovesOnlyOwnTemporaryFilesAndNeverThroughLinks) {
    fs::path outside = dir_.path() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "sentinel") << "keep";
    std::ofstream(temp_ / "~Vorla5.html") << "old";
    std::ofstream(temp_ / "notes.txt") << "keep";
    // The folder and the link below carry the prefix of the manager's own files but are not plain
    // files. Everything is put in place before Manager(), whose constructor does the tidying.
    fs::create_directories(temp_ / "~VorlaDir");
    std::ofstream(temp_ / "~VorlaDir" / "inside") << "keep";
    fs::create_directory_symlink(outside, temp_ / "~VorlaLink");
    Manager();
    EXPECT_FALSE(fs::exists(temp_ / "~Vorla5.html"));
    EXPECT_TRUE(fs::exists(temp_ / "notes.txt"));
    EXPECT_TRUE(fs::exists(temp_ / "~VorlaDir" / "inside"));
    EXPECT_TRUE(fs::exists(outside / "sentinel"));
}

TEST_F(PrintManagerTest, HistoryPurgeTakesOnlyOldDayFoldersAndRemovesLinksThemselves) {
    fs::create_directories(profile_ / "pelvo" / "files" / kLibrary);
    fs::path history = profile_ / "vorlacom" / "files" / kLibrary / "print" / "history";
    fs::path outside = dir_.path() / "outside";
    fs::create_directories(outside / "20000101");
    std::ofstream(outside / "20000101" / "sentinel") << "keep";
    // With three days to keep, the folder of three days ago is the oldest to stay and that of four
    // days ago goes. The last four names are not eight digits long and so are no day folders,
    // although some would sort before the cut-off as text.
    for (const std::string& d :
         {std::string("20000102"), Today(), Today(1), Today(3), Today(4), std::string("abc"),
          std::string("0"), std::string("2000010"), std::string("200001011")}) {
        fs::create_directories(history / d);
        std::ofstream(history / d / "f") << "x";
    }
    fs::create_directory_symlink(outside / "20000101", history / "20000101");
    SetProfileSetting("Print", "SaveHistoryNumberOfDays", "3");
    Manager();
    EXPECT_FALSE(fs::exists(history / "20000102"));
    EXPECT_FALSE(fs::exists(history / Today(4)));
    EXPECT_TRUE(fs::exists(history / Today(3)));
    EXPECT_TRUE(fs::exists(history / Today(1)));
    EXPECT_TRUE(fs::exists(history / Today()));
    for (const char* odd : {"abc", "0", "2000010", "200001011"})
        EXPECT_TRUE(fs::exists(history / odd)) << odd;
    // is_symlink looks at the link itself, where exists would follow it to the target. The link's
    // name is an old date, so it must go, but without its target being emptied.
    EXPECT_FALSE(fs::is_symlink(history / "20000101"));
    EXPECT_TRUE(fs::exists(outside / "20000101" / "sentinel"));

    // Negative days count as none: today's printouts stay.
    SetProfileSetting("Print", "SaveHistoryNumberOfDays", "-5");
    // The manager already exists, so this also shows that the number of days is read again at each
    // purge.
    Manager().PurgeHistory();
    EXPECT_TRUE(fs::exists(history / Today()));
    EXPECT_FALSE(fs::exists(history / Today(1)));
}

TEST_F(PrintManagerTest, LeapYearCutOffKeepsTheLastDayOfFebruary) {
    Manager();  // its start-up purge runs before the folders exist
    fs::create_directories(profile_ / "pelvo" / "files" / kLibrary);
    fs::path history = profile_ / "vorlacom" / "files" / kLibrary / "print" / "history";
    for (const char* d : {"20240227", "20240228", "20240229", "20240302"})
        fs::create_directories(history / d);
    // 2 March 2024 less three days.
    Manager().PurgeHistoryBefore("20240228");
    // Only folders before the given day are removed; the day itself stays. Going back from 2 March
    // 2024 passes 1 March and 29 February and ends at 28 February.
    EXPECT_FALSE(fs::exists(history / "20240227"));
    EXPECT_TRUE(fs::exists(history / "20240228"));
    EXPECT_TRUE(fs::exists(history / "20240302"));
}

}  // namespace
