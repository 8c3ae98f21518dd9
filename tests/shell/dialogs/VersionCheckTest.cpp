// The version check: which server paths become local files, what is listed, the
// fetched names, the hand-over to the version utility and the declined list.
#include <sys/stat.h>

#include "SessionFixture.h"
#include "core/ClientSettings.h"
#include "core/FileTransferDlg.h"
#include "forms/AListBox.h"
#include "forms/ListBoxHeader.h"
#include "platform/win/Clock.h"
#include "platform/win/FormsSupport.h"
#include "shell/VersionCheckDialog.h"

namespace win = vorla::win;

namespace {

// Control ids in the version dialog: the first is the button that starts the transfer of the
// listed files, the second the check box bound to the RunAtStartup setting.
constexpr int kFetchAll = 7218, kRunAtStartup = 7092;

// Adds to the session fixture what a version check needs: settings, a scripted file list, a fake
// utility and a count of transfer errors. A test writes its settings and replies before it opens
// the dialog.
class VersionCheckTest : public SessionFixture {
  protected:
    void SetUp() override {
        SessionFixture::SetUp();
        std::filesystem::create_directories(root_ / "vorlacom" / "files");
        std::filesystem::create_directories(root_ / "vorlacom" / "bin");
        // Errors are counted instead of shown. The reporter is global and holds a pointer to this
        // fixture, so TearDown has to take it away again.
        vorla::SetTransferErrorReporter(
            [this](win::Window*, const vorla::requests::RequestResult&) { ++transferErrors_; });
    }
    // The reporter goes first, so that nothing can call into the fixture while the base class
    // shuts down.
    void TearDown() override {
        vorla::SetTransferErrorReporter(nullptr);
        SessionFixture::TearDown();
    }
    // Rewrites the whole common settings file, so settings from an earlier call do not survive.
    // Settings("", "N") leaves Type empty and switches the start-up check off.
    void Settings(const std::string& type, const std::string& runAtStartup = "Y") {
        WriteCommon("vorlacom.ini",
                    std::string("[Main]\nVersion=") + kVersion +
                        "\nCompression=0\nEncryption=0\n[VersionControl]\nLibrary=LIB01\nType=" + type +
                        "\nRunAtStartup=" + runAtStartup + "\n");
    }
    struct Entry {
        std::string stamp;
        std::string path;
    };
    // The count and the filled entries must agree, since the record carries both; an empty vector
    // gives a reply with no files. The filling function refers to the caller's entries, often a
    // temporary, so it must run before this method returns.
    void ReplyFiles(const std::vector<Entry>& entries) {
        Reply<vorla::requests::C0112Record>("", [&](vorla::requests::C0112Record& r) {
            r.fileCount = static_cast<long>(entries.size());
            for (std::size_t i = 0; i < entries.size(); ++i) {
                r.files[i].versionStamp = entries[i].stamp;
                r.files[i].dateText = "release " + std::to_string(i);
                r.files[i].serverPath = entries[i].path;
            }
        });
    }
    // The stand-in version utility: writes its argument count and arguments to a pipe.
    std::filesystem::path InstallUtility() {
        // A named pipe lets the test wait without polling: opening it for reading blocks until the
        // started script opens it for writing.
        const auto fifo = dir_.path() / "utility.fifo";
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const auto program = std::filesystem::path(VersionUtilityPath());
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << fifo.string() << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        return fifo;
    }
    // Returns the whole file as one string. A missing file gives an empty string, so a comparison
    // with the expected lines fails instead of throwing.
    std::string Files(const char* name) {
        std::ifstream in(root_ / "vorlacom" / "files" / name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    int transferErrors_ = 0;
};

// The part after the marker folder is appended to the program root, and the marker matches in
// either case. A path is refused when that part climbs with "..", has an empty component, is empty
// itself, or when the marker is absent.
TEST_F(VersionCheckTest, OnlyPathsBelowTheMarkerBecomeLocalFiles) {
    StartWithShellDialogs();
    struct Case {
        const char* path;
        const char* local;  // empty: refused
    } cases[] = {
        {"/u/vorla/pc_exe/sp_exe/pelvo/bin/pelvo", "pelvo/bin/pelvo"},
        {"/u/vorla/pc_exe/SP_EXE/vorlacom/tab/x.ini", "vorlacom/tab/x.ini"},
        {"/u/vorla/pc_exe/sp_exe/../../etc/passwd", ""},
        {"/u/vorla/pc_exe/sp_exe/a/../../b", ""},
        {"/u/vorla/pc_exe/sp_exe//etc/passwd", ""},
        {"/u/vorla/pc_exe/sp_exe/a//b", ""},
        {"/u/vorla/pc_exe/other/pelvo", ""},
        {"/u/vorla/pc_exe/sp_exe/", ""},
    };
    for (const auto& c : cases) {
        std::string local, stamp, display;
        const bool taken = VersionCheckDialog::CompareFile("sp_exe", c.path, local, stamp, display);
        EXPECT_EQ(taken, *c.local != 0) << c.path;
        // None of the accepted paths exists locally, so each is shown as NEW with a stamp of
        // twelve zeros, which is older than a server stamp such as 202601011200.
        if (taken) {
            EXPECT_EQ(local, (root_ / c.local).string());
            EXPECT_EQ(display, "NEW");
            EXPECT_EQ(stamp, "000000000000");
        }
    }
    // With an empty type the folder "version" serves as the marker. This file does exist locally,
    // so it gets a real twelve-character stamp and something other than NEW to display.
    std::string local, stamp, display;
    ASSERT_TRUE(
        VersionCheckDialog::CompareFile("", "/srv/version/vorlacom/tab/library.ini", local, stamp, display));
    EXPECT_EQ(stamp.size(), 12u);
    EXPECT_NE(display, "NEW");
}

// The suffix is added to the full name and nothing is replaced: .ini and .dat files get .mrg, the
// others .rolv. The last case shows that the extension is taken from the file name alone; a folder
// called dir.ini does not count.
TEST_F(VersionCheckTest, FetchedNamesByExtension) {
    for (auto [local, fetched] : std::initializer_list<std::pair<const char*, const char*>>{
             {"/r/vorlacom/tab/x.ini", "/r/vorlacom/tab/x.ini.mrg"},
             {"/r/vorlacom/tab/X.INI", "/r/vorlacom/tab/X.INI.mrg"},
             {"/r/vorlacom/tab/eng/window.dat", "/r/vorlacom/tab/eng/window.dat.mrg"},
             {"/r/pelvo/bin/pelvo", "/r/pelvo/bin/pelvo.rolv"},
             {"/r/pelvo/bin/run.exe", "/r/pelvo/bin/run.exe.rolv"},
             {"/r/dir.ini/file", "/r/dir.ini/file.rolv"}}) {
        EXPECT_EQ(VersionCheckDialog::FetchedName(local), fetched);
    }
}

// Of five files offered, one is left: two have unacceptable paths, one lacks the marker and one
// carries the same stamp as the local copy. The test then follows the remaining file through the
// transfer, the list file and the start of the utility.
TEST_F(VersionCheckTest, ListsTheGoodOutOfDateFilesAndHandsThemToTheUtility) {
    StartWithShellDialogs();
    Settings("sp_exe");
    std::string equalStamp, display, local;
    // The local file's stamp depends on when the fixture wrote it, so it is asked for here and
    // sent back in the reply. That makes the two sides equal whatever the time of the run.
    ASSERT_TRUE(VersionCheckDialog::CompareFile("sp_exe", "/s/sp_exe/vorlacom/tab/library.ini", local,
                                                equalStamp, display));
    ReplyFiles({{"202601011200", "/s/sp_exe/pelvo/bin/newtool"},
                {"202601011200", "/s/sp_exe/../../escape"},
                {"202601011200", "/s/sp_exe//abs/file"},
                {"202601011200", "/s/other/file"},
                {equalStamp, "/s/sp_exe/vorlacom/tab/library.ini"}});
    files_.ServeFile("/s/sp_exe/pelvo/bin/newtool", "new program bytes");
    const auto fifo = InstallUtility();
    std::vector<VersionListLine> listed;
    script_->OnDialog([&](win::Dialog& d) {
        win::AdvanceClock(10);
        auto& dialog = static_cast<VersionCheckDialog&>(d);
        // The lines are copied out because the checks on them come after the dialog has ended.
        listed = dialog.Files();
        // The advanced list shows the file in the "VERSION" columns: path, time, server text.
        auto* list = dynamic_cast<AListBox*>(d.Item(7090));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->LineCount(), 1);
        ASSERT_NE(list->Header(), nullptr);
        EXPECT_EQ(list->Header()->GetItemCount(), 3);
        EXPECT_TRUE(IsEnabled(d, kFetchAll));
        Press(d, kFetchAll);
    });
    // Handlers are used in the order they were queued. Pressing the button in the first one opens
    // the transfer dialog, which takes this one; it only moves the clock, and the transfer ends
    // its dialog itself.
    script_->OnDialog([&](win::Dialog&) { win::AdvanceClock(10); });  // the transfer
    VersionCheckDialog dialog(frame_.get(), 0);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].localPath, (root_ / "pelvo" / "bin" / "newtool").string());
    EXPECT_EQ(listed[0].localDisplay, "NEW");
    // The fetched bytes lie beside the final name, under newtool.rolv, and it is this name that
    // goes into the list file.
    const std::string target = (root_ / "pelvo" / "bin" / "newtool.rolv").string();
    EXPECT_EQ(Files("FileList.txt"), target + "\n");
    std::ifstream fetched(target);
    std::string content;
    std::getline(fetched, content);
    EXPECT_EQ(content, "new program bytes");

    // Blocks until the utility has opened its end of the pipe, so it must come after DoModal,
    // which starts the utility.
    std::ifstream pipe(fifo);
    std::string count, argument;
    std::getline(pipe, count);
    std::getline(pipe, argument);
    EXPECT_EQ(count, "1");
    // The utility gets a single argument, the path of the list file with >>>M joined to it, not
    // the fetched names themselves.
    EXPECT_EQ(argument, (root_ / "vorlacom" / "files" / "FileList.txt").string() + ">>>M");
    EXPECT_TRUE(script_->Unexpected().empty());
}

// The server refuses the one listed file, so the transfer fails: the reporter is called once and
// the dialog remains.
TEST_F(VersionCheckTest, AFailedTransferKeepsTheDialogOpenAndStartsNothing) {
    StartWithShellDialogs();
    Settings("");
    ReplyFiles({{"202601011200", "/s/version/pelvo/bin/tool"}});
    files_.ServeRefusal("/s/version/pelvo/bin/tool", "OPEN");
    bool open = false;
    script_->OnDialog([&](win::Dialog& d) {
        win::AdvanceClock(10);
        Press(d, kFetchAll);
        // Read before the handler ends the dialog itself; afterwards it could not tell whether the
        // failed transfer had closed it.
        open = !d.IsEnded();
        d.EndDialog(win::cmd::Cancel);
    });
    script_->OnDialog([&](win::Dialog&) { win::AdvanceClock(10); });
    VersionCheckDialog dialog(frame_.get(), 0);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    EXPECT_TRUE(open);
    EXPECT_EQ(transferErrors_, 1);
    EXPECT_FALSE(std::filesystem::exists(VersionUtilityPath())) << "no utility was needed";
}

// The transfer succeeds here but no utility was installed, so the start fails after the file has
// arrived. That failure is told in a message box, not through the transfer error reporter, and the
// dialog stays open for another try.
TEST_F(VersionCheckTest, AUtilityThatCannotStartIsShownAndTheDialogStays) {
    StartWithShellDialogs();
    Settings("");
    ReplyFiles({{"202601011200", "/s/version/pelvo/bin/tool"}});
    files_.ServeFile("/s/version/pelvo/bin/tool", "bytes");
    bool open = false;
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([&](win::Dialog& d) {
        win::AdvanceClock(10);
        d.SetItemText(7087, "..sp_exe");
        EXPECT_EQ(d.ItemText(7087), "sp_exe") << "a type loses its dots";
        // The type is emptied again because the served path lies below "version", the marker used
        // for an empty type; with sp_exe it would not match.
        d.SetItemText(7087, "");
        d.Item(kFetchAll)->SetFocus();
        Press(d, kFetchAll);
        open = !d.IsEnded();
        d.EndDialog(win::cmd::Cancel);
    });
    script_->OnDialog([&](win::Dialog&) { win::AdvanceClock(10); });
    VersionCheckDialog dialog(frame_.get(), 0);
    dialog.DoModal();
    EXPECT_TRUE(open);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("cobrin"), std::string::npos) << Messages()[0];
}

// The second constructor argument, 1, opens the dialog as the start-up check does. Cancelling then
// records the declined files by their local paths, one to a line and in the server's order.
TEST_F(VersionCheckTest, CancelAtStartupKeepsTheDeclinedFiles) {
    StartWithShellDialogs();
    Settings("", "N");
    ReplyFiles({{"202601011200", "/s/version/pelvo/bin/a"}, {"202601011200", "/s/version/pelvo/bin/b"}});
    script_->OnDialog([&](win::Dialog& d) {
        win::AdvanceClock(10);
        // Checked gives -1 for a missing button, so 0 shows both that the box is there and that it
        // is clear.
        EXPECT_EQ(Checked(d, kRunAtStartup), 0);
        Press(d, win::cmd::Cancel);
    });
    VersionCheckDialog dialog(frame_.get(), 1);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    EXPECT_EQ(Files("RolvNeed.txt"), (root_ / "pelvo" / "bin" / "a").string() + "\n" +
                                         (root_ / "pelvo" / "bin" / "b").string() + "\n");
    EXPECT_EQ(script_->DialogsRun(), 1) << "no cancel notice with the start-up check switched off";
}

// The handler neither presses a button nor ends the dialog; with an empty list the start-up check
// has to close by itself once the clock moves. Otherwise DoModal would not return.
TEST_F(VersionCheckTest, AtStartupNothingToDoClosesSilently) {
    StartWithShellDialogs();
    Settings("");
    ReplyFiles({});
    script_->OnDialog([&](win::Dialog&) { win::AdvanceClock(10); });
    VersionCheckDialog dialog(frame_.get(), 1);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

}  // namespace

namespace {

// Opens the dialog twice: first without having written the setting, then with it set to Y, where
// one press has to turn it into N.
TEST_F(VersionCheckTest, TheStartUpBoxFollowsAndWritesTheSetting) {
    StartWithShellDialogs();
    ReplyFiles({});
    int checked = -1;
    std::string icon;
    script_->OnDialog([&](win::Dialog& d) {
        checked = Checked(d, kRunAtStartup);
        icon = win::WindowIconFile(d);
        d.EndDialog(win::cmd::Cancel);
    });
    {
        // The block destroys the first dialog before the settings file is rewritten for the
        // second.
        VersionCheckDialog dialog(frame_.get(), 0);
        dialog.DoModal();
    }
    EXPECT_EQ(checked, 1) << "checked unless the setting says otherwise";
    EXPECT_FALSE(icon.empty());
    EXPECT_EQ(icon, win::WindowIconFile(*frame_)) << "the program's own icon";
    Settings("", "Y");
    script_->OnDialog([&](win::Dialog& d) {
        checked = Checked(d, kRunAtStartup);
        // The box was checked, so this press clears it. The dialog is then ended with Cancel,
        // which shows that the setting does not depend on leaving with OK.
        Press(d, kRunAtStartup);
        d.EndDialog(win::cmd::Cancel);
    });
    VersionCheckDialog dialog(frame_.get(), 0);
    dialog.DoModal();
    EXPECT_EQ(checked, 1);
    std::string value;
    // The default is empty, so a missing setting cannot pass for the N that the press should have
    // written.
    ReadCommonSetting("VersionControl", "RunAtStartup", "", value, 8, 0, 0);
    EXPECT_EQ(value, "N");
}

}  // namespace
