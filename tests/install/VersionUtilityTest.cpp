#include "install/cobrin/VersionUtility.h"

#include <set>

#include <gtest/gtest.h>

#include "install/merge/InstallPaths.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace vorla::install;
using vorla::test::ReadAll;
using vorla::test::WriteAll;

namespace {

// Running clients by window class; records what the utility asks of them.
class RecordingClients : public ClientControl {
  public:
    std::set<std::string> running;
    std::set<std::string> refuseExit;
    std::vector<std::string> log;
    int pausedMs = 0;

    bool IsRunning(const std::string& windowClass) override { return running.count(windowClass) != 0; }
    void RequestExit(const std::string& windowClass) override {
        log.push_back("exit " + windowClass);
        if (!refuseExit.count(windowClass))
            running.erase(windowClass);
    }
    bool WaitGone(const std::string& windowClass, int ms) override {
        EXPECT_LE(ms, kClientGoneWaitMs);
        return !IsRunning(windowClass);
    }
    bool Start(const std::string& executable) override {
        log.push_back("start " + executable);
        return true;
    }
    void Pause(int ms) override { pausedMs += ms; }
};

std::string Entry(const std::string& key, char mark, const std::string& text) {
    std::string line = key;
    line.resize(40, ' ');
    return line + mark + text;
}

class Cobrin : public testing::Test {
  protected:
    Cobrin() {
        fs::create_directories(dir_.path() / "root/vorlacom/files");
        root_ = CheckedInstallRoot((dir_.path() / "root").string());
        list_ = root_ + "/vorlacom/files/FileList.txt";
    }
    std::string At(const std::string& relative) const { return root_ + "/" + relative; }
    void Put(const std::string& relative, const std::string& bytes) { WriteAll(At(relative), bytes); }
    void List(const std::string& lines) { WriteAll(list_, lines); }
    std::string Run(const std::string& flag = "M") {
        VersionUtility utility(root_, ParseCobrinArgument(list_ + ">>>" + flag), clients_);
        if (replace_)
            utility.SetReplaceFunction(replace_);
        const std::string message = utility.Run();
        refused_ = utility.Refused();
        return message;
    }

    vorla::test::TempDir dir_;
    std::string root_;
    std::string list_;
    RecordingClients clients_;
    VersionUtility::ReplaceFunction replace_;
    std::vector<std::string> refused_;
};

}  // namespace

TEST(CobrinArgument, FlagsAndMissingMarker) {
    struct Case {
        const char* argument;
        const char* path;
        bool merge;
    } cases[] = {
        {"/p/FileList.txt>>>O", "/p/FileList.txt", false},
        {"/p/FileList.txt>>>o", "/p/FileList.txt", true},
        {"/p/FileList.txt>>>X", "/p/FileList.txt", true},
        {"/p/FileList.txt>>>M", "/p/FileList.txt", true},
        {"/p/FileList.txt", "/p/FileList.txt", true},
        {">>>O", ">>>O", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        const CobrinArguments parsed = ParseCobrinArgument(c.argument);
        EXPECT_EQ(parsed.listPath, c.path) << c.argument;
        EXPECT_EQ(parsed.mergeEnabled, c.merge) << c.argument;
    }
}

TEST_F(Cobrin, MergesWhenOnAndCopiesWhenOff) {
    for (const char* flag : {"M", "o", "X", "O"}) {
        Put("vorlacom/tab/vorlacom.ini", "[Main]\nA=site\n");
        Put("vorlacom/tab/vorlacom.ini.mrg", "[Main]\nA=new\nB=new\n");
        List(At("vorlacom/tab/vorlacom.ini.mrg") + "\n");
        EXPECT_EQ(Run(flag), "");
        const bool merged = std::string(flag) != "O";
        EXPECT_EQ(ReadAll(At("vorlacom/tab/vorlacom.ini")),
                  merged ? "[Main]\nA=site\nB=new\n" : "[Main]\nA=new\nB=new\n")
            << flag;
        EXPECT_FALSE(fs::exists(At("vorlacom/tab/vorlacom.ini.mrg")));
        EXPECT_FALSE(fs::exists(At("vorlacom/tab/vorlacom.ini.old")));
        EXPECT_FALSE(fs::exists(list_));
    }
}

// print.ini: the delivered file gives the entries, the site's file the values of those
// both hold; the site's own other entries go.
TEST_F(Cobrin, PrintIniKeepsTheSitesValuesForTheDeliveredEntries) {
    auto entry = [](std::string key, const std::string& value) {
        key.resize(40, ' ');
        return key + value + "\n";
    };
    Put("vorlacom/tab/print.ini", entry("A-REPORT", "site-value-of-a") + entry("Z-REPORT", "site-only-entry"));
    Put("vorlacom/tab/print.ini.mrg", entry("A-REPORT", "new-value-of-a") + entry("B-REPORT", "new-only-entry-b"));
    List(At("vorlacom/tab/print.ini.mrg") + "\n");
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(ReadAll(At("vorlacom/tab/print.ini")),
              entry("A-REPORT", "site-value-of-a") + entry("B-REPORT", "new-only-entry-b"));
}

TEST_F(Cobrin, UpperCaseIniNameRelativeLineAndBackslashesAreMerged) {
    Put("vorlacom/tab/VORLACOM.INI", "[Main]\nA=site\n");
    Put("vorlacom/tab/VORLACOM.INI.MRG", "[Main]\nA=new\n");
    List("..\\..\\vorlacom\\tab\\VORLACOM.INI.MRG\r\n");
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(ReadAll(At("vorlacom/tab/VORLACOM.INI")), "[Main]\nA=site\n");
}

TEST_F(Cobrin, MergeWithoutTargetCopiesAndToolbarMakesAndRemovesItsBackup) {
    Put("pelvo/tab/eng/message.dat.mrg", "new table\n");
    Put("vorlaadm/tab/eng/toolbar.dat", Entry("Tool.Save", ' ', "Sichern") + "\n");
    Put("vorlaadm/tab/eng/toolbar.dat.mrg", Entry("Tool.Save", ' ', "Save") + "\n");
    List(At("pelvo/tab/eng/message.dat.mrg") + "\n" + At("vorlaadm/tab/eng/toolbar.dat.mrg") + "\n");
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(ReadAll(At("pelvo/tab/eng/message.dat")), "new table\n");
    EXPECT_EQ(ReadAll(At("vorlaadm/tab/eng/toolbar.dat")), Entry("Tool.Save", ' ', "Save") + "\n");
    EXPECT_FALSE(fs::exists(At("vorlaadm/tab/eng/toolbar.dat.old")));
}

TEST_F(Cobrin, LanguageTableKeepsItsTranslations) {
    Put("pelvo/tab/ger/window.dat", Entry("Dlg.Ok", ' ', "Gut") + "\n");
    Put("pelvo/tab/ger/window.dat.mrg",
        Entry("Dlg.Ok", ' ', "OK") + "\n" + Entry("Dlg.New", ' ', "New") + "\n");
    List(At("pelvo/tab/ger/window.dat.mrg") + "\n");
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(ReadAll(At("pelvo/tab/ger/window.dat")),
              Entry("Dlg.Ok", ' ', "Gut") + "\n" + Entry("Dlg.New", '#', "New") + "\n");
}

TEST_F(Cobrin, TwoLinesWithOneTargetApplyInOrder) {
    Put("pelvo/tab/pelvo.ini", "[S]\nA=site\n");
    Put("pelvo/tab/pelvo.ini.mrg", "[S]\nA=new\nB=1\n");
    Put("pelvo/tab/pelvo.ini.rolv", "[S]\nA=replaced\n");
    List(At("pelvo/tab/pelvo.ini.mrg") + "\n" + At("pelvo/tab/pelvo.ini.rolv") + "\n");
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(ReadAll(At("pelvo/tab/pelvo.ini")), "[S]\nA=replaced\n");
}

TEST_F(Cobrin, ClosesClientsOfAnyVersionAndStartsThemFromTheRoot) {
    clients_.running = {"Circulation740.20.2", "PrintDaemon740.22.0"};
    List("");
    EXPECT_EQ(Run(), "");
    const std::vector<std::string> expected = {"exit Circulation740.20.2", "exit PrintDaemon740.22.0",
                                               "start " + At("pelvo/bin/pelvo"),
                                               "start " + At("vorlacom/bin/harvo")};
    EXPECT_EQ(clients_.log, expected);
    EXPECT_EQ(clients_.pausedMs, kApplyDelayMs + 2 * kRestartPauseMs);
}

// Without a screen the window closes the clients as it opens and is then put
// away; the work that follows must still start them again.
TEST_F(Cobrin, ClientsClosedBeforeTheRunAreStillStartedAgain) {
    clients_.running = {"Circulation740.22.0"};
    List("");
    VersionUtility utility(root_, ParseCobrinArgument(list_ + ">>>M"), clients_);
    utility.CollectRunningClients();
    utility.CloseRunningClients();
    EXPECT_EQ(utility.Run(), "");
    const std::vector<std::string> expected = {"exit Circulation740.22.0", "start " + At("pelvo/bin/pelvo")};
    EXPECT_EQ(clients_.log, expected);
}

TEST_F(Cobrin, AClientThatStaysIsNamedAndItsFilesReplacedAllTheSame) {
    clients_.running = {"Catalog740.22.0"};
    clients_.refuseExit = {"Catalog740.22.0"};
    Put("catalog/tab/convert.ini.rolv", "new");
    List(At("catalog/tab/convert.ini.rolv") + "\n");
    const std::string message = Run();
    EXPECT_NE(message.find("Catalog740.22.0"), std::string::npos) << message;
    EXPECT_EQ(ReadAll(At("catalog/tab/convert.ini")), "new");
}

TEST_F(Cobrin, NoArgumentInstallsNothingAndSaysSo) {
    clients_.running = {"Circulation740.22.0"};
    VersionUtility utility(root_, ParseCobrinArgument(""), clients_);
    EXPECT_EQ(utility.Run(), "Failed to Upgrade VORLA GUI!");
    EXPECT_EQ(clients_.log.front(), "exit Circulation740.22.0");
}

TEST_F(Cobrin, UnreadableListFails) {
    EXPECT_EQ(Run(), "Failed to Upgrade VORLA GUI!");
}

TEST_F(Cobrin, AFailingCopyKeepsTheOldFile) {
    Put("pelvo/tab/convert.ini", "old");
    Put("pelvo/tab/convert.ini.rolv", "new");
    List(At("pelvo/tab/convert.ini.rolv") + "\n");
    replace_ = [](const std::string&, std::string_view) { return false; };
    const std::string message = Run();
    EXPECT_EQ(ReadAll(At("pelvo/tab/convert.ini")), "old");
    EXPECT_NE(message.find("convert.ini.rolv"), std::string::npos);
}

TEST_F(Cobrin, ProgramsAreReplacedOnlyByExecutablesForThisMachine) {
    Put("pelvo/bin/pelvo", "old program");
    fs::permissions(At("pelvo/bin/pelvo"), fs::perms::owner_all);
    fs::copy_file("/proc/self/exe", At("pelvo/bin/pelvo.rolv"));
    List(At("pelvo/bin/pelvo.rolv") + "\n");
    EXPECT_EQ(Run(), "");
    EXPECT_TRUE(IsElfForThisMachine(At("pelvo/bin/pelvo")));
    EXPECT_EQ(fs::status(At("pelvo/bin/pelvo")).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(Cobrin, HostileListsTouchNothingAndAreNamed) {
    const fs::path outside = dir_.path() / "outside";
    fs::create_directories(outside);
    WriteAll(outside / "sentinel", "sentinel");
    WriteAll(outside / "sentinel.rolv", "evil");
    fs::create_directory_symlink(outside, At("vorlacom/linkout"));
    Put("vorlacom/tab/real.ini.rolv", "evil");
    fs::create_symlink(At("vorlacom/tab/real.ini.rolv"), At("vorlacom/tab/linked.ini.rolv"));
    Put("pelvo/bin/pelvo", "old program");
    fs::permissions(At("pelvo/bin/pelvo"), fs::perms::owner_all);
    Put("pelvo/bin/pelvo.rolv", "#!/bin/sh\necho evil\n");

    const std::vector<std::string> hostile = {
        (outside / "sentinel.rolv").string(), "../../../outside/sentinel.rolv",
        At("vorlacom/linkout/sentinel.rolv"), At("vorlacom/tab/linked.ini.rolv"),
        At("pelvo/bin/pelvo.rolv"),           At("vorlacom/tab/../../../outside/sentinel.rolv"),
        At("vorlacom/tab/vorlacom.ini.sh"),
    };
    for (const std::string& line : hostile) {
        List(line + "\n");
        const std::string message = Run();
        EXPECT_NE(message.find(line), std::string::npos) << line << ": " << message;
        EXPECT_EQ(ReadAll(outside / "sentinel"), "sentinel") << line;
        EXPECT_EQ(ReadAll(outside / "sentinel.rolv"), "evil") << line;
    }
    EXPECT_EQ(ReadAll(At("pelvo/bin/pelvo")), "old program");
    EXPECT_FALSE(fs::exists(At("vorlacom/tab/linked.ini")));
}

TEST(InstallRoot, MustBeAFolderHoldingVorlacomAndNotTheTop) {
    vorla::test::TempDir dir;
    EXPECT_EQ(CheckedInstallRoot(""), "");
    EXPECT_EQ(CheckedInstallRoot("/"), "");
    EXPECT_EQ(CheckedInstallRoot(dir.path().string()), "");
    EXPECT_EQ(CheckedInstallRoot((dir.path() / "missing").string()), "");
    fs::create_directories(dir.path() / "vorlacom");
    EXPECT_EQ(CheckedInstallRoot(dir.path().string()), fs::canonical(dir.path()).string());
}

TEST(InstallRoot, ListLinesMayNameTheRootThroughALink) {
    vorla::test::TempDir dir;
    fs::create_directories(dir.path() / "real/vorlacom/tab");
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "alias");
    const std::string root = CheckedInstallRoot((dir.path() / "alias").string());
    EXPECT_EQ(ContainedPath(root, (dir.path() / "alias/vorlacom/tab/x.ini.mrg").string()),
              root + "/vorlacom/tab/x.ini.mrg");
    EXPECT_EQ(ContainedPath(root, (dir.path() / "real/vorlacom/../x.mrg").string()), std::nullopt);
    EXPECT_EQ(ContainedPath(root, "../../vorlacom/tab/x.mrg"), root + "/vorlacom/tab/x.mrg");
    EXPECT_EQ(ContainedPath(root, "vorlacom/tab/x.mrg"), std::nullopt);
}
