// Outside links of a record: the link data, the checks on targets, the command built
// without a shell (a stand-in program records the arguments it gets), the downloaded
// files' names, and the start failures.
#include "search/ExternalLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "FormsFixture.h"
#include "platform/fs/Files.h"
#include "platform/win/Controls.h"
#include "platform/win/WindowShapes.h"
#include "search/RunDlg.h"

namespace fs = std::filesystem;
using vorla::win::Dialog;
namespace cmd = vorla::win::cmd;
namespace notify = vorla::win::notify;

namespace {

// Lays out link data in fixed columns: the server in 0 to 29, the file type in 30 to 32, and the
// target from 33 to the end. Longer servers or types are cut by the resize, so the target stays at
// its column.
std::string Link(const std::string& server, const std::string& type, const std::string& target) {
    std::string data = server;
    data.resize(30, ' ');
    std::string t = type;
    t.resize(3, ' ');
    return data + t + target;
}

// Shared set-up for link tests: programs are configured through settings, the started process
// reports back through a file, and the dialogs and downloads can be replaced by functions.
class ExternalLinkTest : public FormsFixture {
  protected:
    void SetUp() override {
        // The base set-up runs first because the record path is built from its folder.
        FormsFixture::SetUp();
        record_ = (dir_.path() / "arguments.txt").string();
        ::setenv("VORLA_RECORD_ARGUMENTS", record_.c_str(), 1);
        // The counter outlives a single test, so it is reset here; otherwise the expected name
        // rmt1.rmt would depend on which tests ran before.
        ResetRemoteFileCounter();
    }
    void TearDown() override {
        ::unsetenv("VORLA_RECORD_ARGUMENTS");
        // The runners that tests install capture local variables by reference. They must be
        // removed before another test runs, or a later call would reach variables that no longer
        // exist.
        SetRunDialogRunner(nullptr);
        SetExternalDownloadRunner(nullptr);
        FormsFixture::TearDown();
    }
    // Registers a command for a file type. The words B and X go ahead of it in the setting, and
    // neither shows up among the arguments the program receives.
    void Program(const std::string& type, const std::string& command) {
        ASSERT_NE(WriteCommonSetting("External", type, "B X " + command), 0);
    }
    // The arguments the stand-in program got, once it has written them.
    std::vector<std::string> Recorded() {
        // The program runs as its own process, so a successful start does not mean that its file
        // is there yet. The loop waits up to 500 times 10 ms, about five seconds; after that the
        // result is an empty list and the caller's comparison fails instead of hanging.
        for (int i = 0; i < 500 && !fs::exists(record_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::ifstream in(record_, std::ios::binary);
        // One line is one argument, so an argument that contained a line break would be read as
        // two.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // Removing the file makes the next call wait for the next run instead of returning these
        // arguments again.
        fs::remove(record_);
        return lines;
    }
    std::string record_;
};

// Data that ends early leaves the remaining fields empty, and a type of two characters is
// accepted. Trailing blanks of the target are trimmed, while the blank inside the file name stays.
TEST_F(ExternalLinkTest, ShortLinkDataGivesBlanks) {
    struct Case {
        std::string data;
        ExternalLinkData expected;
    };
    const std::vector<Case> cases = {
        {"", {"", "", ""}},
        {"srv:1234", {"srv:1234", "", ""}},
        {std::string(30, ' ') + "PD", {"", "PD", ""}},
        {Link("", "PDF", "/tmp/a b.pdf  "), {"", "PDF", "/tmp/a b.pdf"}},
    };
    for (const Case& c : cases) {
        const ExternalLinkData link = ParseExternalLinkData(c.data);
        EXPECT_EQ(link.server, c.expected.server) << c.data;
        EXPECT_EQ(link.fileType, c.expected.fileType) << c.data;
        EXPECT_EQ(link.target, c.expected.target) << c.data;
    }
}

// Two dots are refused as a whole path component, as in /data/.., but are allowed inside a name
// such as a..b.pdf. Web and mail addresses pass, a file address does not, and neither does a
// target with a line break.
TEST_F(ExternalLinkTest, TargetsAreAddressesOrAbsolutePaths) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"/data/scans/a b.pdf", true},
        {"https://example.org/x?a=1&b=2", true},
        {"mailto:desk@example.org", true},
        {"-x", false},
        {"--output=/etc/passwd", false},
        {"relative/file.pdf", false},
        {"/data/../etc/passwd", false},
        {"/data/..", false},
        {"/data/a\nb", false},
        {"file:///etc/passwd", false},
        {"/data/a..b.pdf", true},
        {"", false},
    };
    for (const auto& [target, ok] : cases) EXPECT_EQ(AcceptableExternalTarget(target), ok) << target;
}

TEST_F(ExternalLinkTest, TheFileGoesIntoItsArgumentAsOnePiece) {
    // The template is split into arguments with its quotes taken off, and the blank in the file
    // name causes no further split: the quoted placeholder becomes the single argument /a b/c.pdf.
    EXPECT_EQ(BuildExternalCommand("viewer -p \"%s\" --end", "/a b/c.pdf"),
              (std::vector<std::string>{"viewer", "-p", "/a b/c.pdf", "--end"}));
    // A placeholder may be part of a longer word; the text around it stays in the same argument.
    EXPECT_EQ(BuildExternalCommand("viewer --file=%s", "/x;y"),
              (std::vector<std::string>{"viewer", "--file=/x;y"}));
    // Only the first placeholder is filled; one in the program's place is not.
    EXPECT_EQ(BuildExternalCommand("%s %s", "/f"), (std::vector<std::string>{"%s", "/f"}));
    // An empty template gives no arguments at all, not one empty argument.
    EXPECT_TRUE(BuildExternalCommand("", "/f").empty());
}

TEST_F(ExternalLinkTest, HostileTargetsReachTheProgramAsOneArgument) {
    // The words first and last stand on both sides of the target, so a target that was split or
    // that swallowed its neighbour would show up in the comparison.
    Program("TXT", std::string(VORLA_RECORD_ARGUMENTS_PROGRAM) + " first %s last");
    // The run dialog is on by default, so it is turned off here to let the command start straight
    // away.
    WriteCommonSetting("External", "PopupRunQuery", "N");
    const std::vector<std::string> targets = {
        "/data/with blank.txt", "/data/\"quoted\" name.txt",
        "/data/a;rm -rf x.txt", "/data/$(touch pwned).txt",
        "/data/`id`.txt",
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // A result of 32 or more means the program was started; a refused, cancelled or failed
        // start gives 0.
        EXPECT_GE(RunExternalLink(nullptr, Link("", "TXT", target), false), 32);
        EXPECT_EQ(Recorded(), (std::vector<std::string>{"first", target, "last"}));
    }
    EXPECT_FALSE(fs::exists(dir_.path() / "pwned"));
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(ExternalLinkTest, RefusedTargetsStartNothing) {
    Program("TXT", std::string(VORLA_RECORD_ARGUMENTS_PROGRAM) + " %s");
    WriteCommonSetting("External", "PopupRunQuery", "N");
    // A target beginning with a double quote is not a path: it cannot add arguments.
    for (const std::string target : {"-x", "relative.txt", "/a/../b", "\"/data/x\" -evil"}) {
        // Each refusal shows a message box, so an answer has to be queued before the call.
        script_->AnswerMessageBox(1);
        EXPECT_EQ(RunExternalLink(nullptr, Link("", "TXT", target), false), 0);
    }
    ASSERT_EQ(script_->MessageBoxes().size(), 4u);
    // The message names the refused target, so the user can see which link was meant.
    EXPECT_NE(script_->MessageBoxes()[0].text.find("-x"), std::string::npos);
    EXPECT_FALSE(fs::exists(record_));
}

TEST_F(ExternalLinkTest, TemplateWithoutPlaceholderStartsUnchangedWithoutDownload) {
    Program("TXT", std::string(VORLA_RECORD_ARGUMENTS_PROGRAM) + " --fixed \"two words\"");
    WriteCommonSetting("External", "PopupRunQuery", "N");
    int downloads = 0;
    // The replacement counts its calls and returns 1, which stands for a finished download. The
    // count shows whether it was reached at all.
    SetExternalDownloadRunner([&](vorla::win::Window*, const std::string&, const std::string&,
                                  const std::string&, bool) { return ++downloads, 1; });
    // The link names a server and a relative target, which would normally call for a download. As
    // the template has no place for a file, the target is not needed and the program starts with
    // its own arguments.
    EXPECT_GE(RunExternalLink(nullptr, Link("srv:9999", "TXT", "remote/x"), false), 32);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"--fixed", "two words"}));
    EXPECT_EQ(downloads, 0);
}

TEST_F(ExternalLinkTest, RunDialogAsksUnlessTurnedOff) {
    Program("TXT", std::string(VORLA_RECORD_ARGUMENTS_PROGRAM) + " %s");
    int asked = 0;
    // The runner receives the command by reference, so its edit is what gets started. It returns 2
    // for cancel on the first call and 1 for OK after that.
    SetRunDialogRunner([&](vorla::win::Window*, std::string& command) {
        ++asked;
        command += " edited";
        return asked == 1 ? 2 : 1;
    });
    // Default "Y": the first run is cancelled, the second starts the edited command.
    EXPECT_EQ(RunExternalLink(nullptr, Link("", "TXT", "/data/f.txt"), false), 0);
    EXPECT_GE(RunExternalLink(nullptr, Link("", "TXT", "/data/f.txt"), false), 32);
    // One edited, not two: the text changed in the cancelled run was thrown away and the second
    // run began again from the setting.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"/data/f.txt", "edited"}));
    // No confirmation flag, and PopupRunQuery "N": not asked.
    EXPECT_GE(RunExternalLink(nullptr, Link("", "TXT", "/data/f.txt"), true), 32);
    // The result is not compared, but the call is needed: it waits for this run and removes its
    // file, so that the next run's output can't be mixed up with it.
    Recorded();
    WriteCommonSetting("External", "PopupRunQuery", "N");
    EXPECT_GE(RunExternalLink(nullptr, Link("", "TXT", "/data/f.txt"), false), 32);
    Recorded();
    // Still 2 after four runs, so neither of the last two opened the dialog.
    EXPECT_EQ(asked, 2);
}

TEST_F(ExternalLinkTest, DownloadsGoToNewRemoteFilesSkippingTakenNumbers) {
    Program("PDF", std::string(VORLA_RECORD_ARGUMENTS_PROGRAM) + " %s");
    WriteCommonSetting("External", "PopupRunQuery", "N");
    std::vector<std::string> remotes;
    bool fail = false;
    // Stands in for the transfer: it writes a few bytes to the local name it is given and returns
    // 1, or returns 2 without writing when a failure is wanted.
    SetExternalDownloadRunner([&](vorla::win::Window*, const std::string& server, const std::string& local,
                                  const std::string& remote, bool binary) {
        EXPECT_EQ(server, "srv:6501");
        EXPECT_TRUE(binary);
        remotes.push_back(remote);
        if (fail)
            return 2;
        std::ofstream(local, std::ios::binary) << "bytes";
        return 1;
    });
    std::string external;
    ::MakeProfileProgramPath(external, {"files", "external", ""});
    ASSERT_FALSE(external.empty());
    const fs::path folder =
        fs::path(external).parent_path().empty() ? fs::path(external) : fs::path(external);
    fs::create_directories(folder);

    // With a server given, the target is a name on that server. It may be relative, and the
    // program gets the path of the local copy instead.
    EXPECT_GE(RunExternalLink(nullptr, Link("srv:6501", "PDF", "docs/a.pdf"), false), 32);
    auto first = Recorded();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(fs::path(first[0]).filename(), "rmt1.rmt");
    // Only the owner may read or write the copy. The runner above sets no permissions itself, so
    // this mode comes from the code under test.
    EXPECT_EQ(fs::status(first[0]).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // A file that holds rmt2 already (another process, a viewer) is left alone.
    std::ofstream(fs::path(first[0]).parent_path() / "rmt2.rmt") << "held";
    EXPECT_GE(RunExternalLink(nullptr, Link("srv:6501", "PDF", "docs/b.pdf"), false), 32);
    auto second = Recorded();
    ASSERT_EQ(second.size(), 1u);
    // Number 2 is taken, so the next free one is used and the held file keeps its content, as the
    // check below confirms.
    EXPECT_EQ(fs::path(second[0]).filename(), "rmt3.rmt");
    EXPECT_EQ(vorla::platform::ReadFile((fs::path(first[0]).parent_path() / "rmt2.rmt").string()), "held");

    // A failed download starts nothing and leaves no empty file behind.
    fail = true;
    EXPECT_EQ(RunExternalLink(nullptr, Link("srv:6501", "PDF", "docs/c.pdf"), false), 0);
    // After rmt3 the next number is 4, so this is the name that a leftover file would have.
    EXPECT_FALSE(fs::exists(fs::path(first[0]).parent_path() / "rmt4.rmt"));
    // The server's names arrive unchanged and in order, including that of the failed download, so
    // the runner was called once for each link.
    EXPECT_EQ(remotes, (std::vector<std::string>{"docs/a.pdf", "docs/b.pdf", "docs/c.pdf"}));
}

TEST_F(ExternalLinkTest, StartFailuresAreReported) {
    WriteCommonSetting("External", "PopupRunQuery", "N");
    // A path inside the test's own folder is sure not to exist, whatever is installed on the
    // machine.
    Program("BAD", (dir_.path() / "no-such-program").string() + " %s");
    script_->AnswerMessageBox(1);
    EXPECT_EQ(RunExternalLink(nullptr, Link("", "BAD", "/data/f.txt"), false), 0);
    // A file type without a setting has an empty template.
    script_->AnswerMessageBox(1);
    EXPECT_EQ(RunExternalLink(nullptr, Link("", "ZZZ", "/data/f.txt"), false), 0);
    // Both failures reach the user as a message box, the missing program as well as the type
    // without a command. The first one also names the program that could not be found.
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("was not found"), std::string::npos);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("no-such-program"), std::string::npos);
}

// Sets the text and then sends the change notification, which is what lets the dialog update its
// OK button as it does after typing.
void Type(Dialog& d, const std::string& text) {
    d.SetItemText(RunDlg::kCommand, text);
    d.SendCommand(RunDlg::kCommand, notify::EditChange, d.Item(RunDlg::kCommand));
}

TEST_F(ExternalLinkTest, RunDlgEditsTheCommandAndBrowseKeepsTheWholePath) {
    std::string command = "viewer --page 1 %s";
    // The dialog works on the caller's string: it starts from its text and writes the new text
    // back on OK, so the string has to outlive the dialog.
    RunDlg dlg(nullptr, command);
    script_->AnswerFileChooser(std::string("/opt/tools/Page Viewer/view"));
    // The function is queued before DoModal and runs while the dialog is open, so the checks
    // inside it see live controls.
    script_->OnDialog([](Dialog& d) {
        EXPECT_EQ(d.ItemText(RunDlg::kCommand), "viewer --page 1 %s");
        EXPECT_NE(d.ItemText(RunDlg::kLabel).find("viewer --page 1 %s"), std::string::npos);
        Type(d, "");
        EXPECT_FALSE(d.Item(cmd::Ok)->IsEnabled());
        d.SendCommand(cmd::Ok, 0, nullptr);  // disabled: nothing happens
        d.SendCommand(RunDlg::kBrowse, notify::Clicked, d.Item(RunDlg::kBrowse));
        // Browse puts the path in as it is, blank included and without quotes. The typed text that
        // follows adds the quotes, which keep such a path together as one argument, and the
        // placeholder.
        EXPECT_EQ(d.ItemText(RunDlg::kCommand), "/opt/tools/Page Viewer/view");
        EXPECT_TRUE(d.Item(cmd::Ok)->IsEnabled());
        Type(d, "\"/opt/tools/Page Viewer/view\" %s");
        d.SendCommand(cmd::Ok, 0, nullptr);
    });
    ASSERT_EQ(dlg.DoModal(), cmd::Ok);
    EXPECT_EQ(command, "\"/opt/tools/Page Viewer/view\" %s");
    ASSERT_EQ(script_->FileChoosers().size(), 1u);
    EXPECT_TRUE(script_->FileChoosers()[0].executablesOnly);

    // Cancel leaves the command as it was.
    script_->OnDialog([](Dialog& d) {
        Type(d, "other");
        d.EndDialog(cmd::Cancel);
    });
    // The same dialog object is run a second time, and the string still holds the result of the
    // first run.
    EXPECT_EQ(dlg.DoModal(), cmd::Cancel);
    EXPECT_EQ(command, "\"/opt/tools/Page Viewer/view\" %s");
}

TEST_F(ExternalLinkTest, RunDlgSnapshotsInBothReadingDirections) {
    // The font and spacing tables are put in place before the FontTable is built; keep that order.
    for (const char* name : {"font.ini", "spacer.ini"}) {
        fs::copy_file(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name,
                      root_ / "vorlacom" / "tab" / name, fs::copy_options::overwrite_existing);
    }
    // The fixture owns the table and SetFontTable gets a plain pointer, so the object must stay
    // alive while dialogs are drawn.
    fonts_ = std::make_unique<FontTable>(0);
    SetFontTable(fonts_.get());
    const char* out = std::getenv("VORLA_SEARCH_SNAPSHOTS");
    const fs::path folder = out != nullptr ? fs::path(out) : dir_.path();
    // Left to right has to come first: the loop switches to right to left and never switches back.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        std::string command = "/usr/bin/viewer --fit \"%s\"";
        RunDlg dlg(nullptr, command);
        script_->OnDialog([&](Dialog& d) {
            EXPECT_TRUE(
                vorla::win::SaveWindowImage(d, (folder / (rtl ? "run-rtl.png" : "run-ltr.png")).string()));
            d.EndDialog(cmd::Cancel);
        });
        dlg.DoModal();
    }
}

}  // namespace
