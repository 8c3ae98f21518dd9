// The print daemon's page of the administration tree headless: the settings it
// reads and writes back, the target and library lists, Apply, the interval edit,
// the target set-up dialog, the daemon's busy marker and Activate against a daemon
// listening in this process, and the daemon's log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PelvoFrameFixture.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/ProgramKinds.h"
#include "forms/AListBox.h"
#include "forms/CheckLists.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/win/Controls.h"
#include "platform/win/Clock.h"
#include "services/jobmgr/JobMgrViews.h"
#include "services/jobmgr/JobMPrintDaemon.h"

namespace {

namespace win = vorla::win;
namespace ipc = vorla::platform::ipc;
using vorla::pelvo::PelvoMainFrame;

// The page's place among the administration pages. OpenPage also looks the view up by name, so a
// changed order shows up as an exception there.
constexpr int kDaemonPage = 6;

// Runs the page against settings files in the test's own directory and, where needed, a daemon in
// the same process. Settings and StartDaemon come before OpenPage, because the page reads both
// when it opens.
class JobMPrintDaemonTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        vorla::jobmgr::RegisterJobMgrViews();
        // Requests between programs meet in this directory. Keeping it inside the test's own
        // folder means a print daemon that really runs on the machine is not found.
        ipc::SetChannelDirectory((dir_.path() / "channels").string());
        std::filesystem::create_directories(dir_.path() / "channels");
        // Five libraries, of which the page should offer the first two. The other three are there
        // to be left out.
        WriteCommon("library.ini", vorla::test::LibraryLine("Main Library", "LIB01", server_->ServerText()) + "\n" +
                                       vorla::test::LibraryLine("Branch Library", "BIB02", server_->ServerText()) +
                                       "\n" + vorla::test::LibraryLine("Versions", "PCVER", server_->ServerText()) +
                                       "\n" + vorla::test::LibraryLine("Outside", "EXT01", server_->ServerText()) +
                                       "\n" + vorla::test::LibraryLine("Clients", "VORLA", server_->ServerText()) +
                                       "\n");
    }
    void TearDown() override {
        // The listener goes first, while its channel directory is still set. The wait pump holds a
        // pointer to this fixture and must be removed before the fixture is destroyed.
        daemon_.reset();
        ipc::SetWaitPump(nullptr);
        PelvoFrameFixture::TearDown();
        ipc::SetChannelDirectory({});
    }

    void Settings(const std::string& text) {
        // The [Main] part is written along with every text, so a test lists just the sections it
        // is about.
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                        "\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n" + text);
    }
    JobMPrintDaemon& OpenPage() {
        // ASSERT_TRUE needs a function that returns void, so a failed start is noted here and the
        // function carries on.
        EXPECT_TRUE(StartFrame());
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 1);
        EXPECT_TRUE(frame_->AdminPages().ShowPage(kDaemonPage));
        auto* view = frame_->AdminPages().ViewAs<JobMPrintDaemon>("JobMPrintDaemon");
        // The result is a reference and cannot express a missing page; the exception ends the test
        // instead.
        if (view == nullptr)
            throw std::runtime_error("the print daemon page was not made");
        view->RefreshForm();
        return *view;
    }
    static std::string Stored(const char* section, const char* key) {
        std::string value;
        ReadCommonSetting(section, key, "<none>", value, 1001, 0, 0);
        return value;
    }
    static std::vector<std::string> Rows(ACheckListCtrl& list, bool checkedOnly = false) {
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (!checkedOnly || list.GetCheck(i))
                rows.push_back(list.GetItemText(i, 0));
        return rows;
    }
    static bool Enabled(JobMPrintDaemon& view, int id) { return view.Child(id)->IsEnabled(); }
    // Sends the click as a command without looking at the button's state, so a test can also reach
    // the handler of a disabled button.
    void Click(JobMPrintDaemon& view, int id) { view.SendCommand(id, win::notify::Clicked, view.Child(id)); }
    // Searches the boxes of the whole test so far, so a text that appeared earlier counts as well.
    bool BoxShown(const std::string& part) {
        for (const auto& box : script_->MessageBoxes())
            if (box.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    // A print daemon listening in this process, served while a request waits.
    void StartDaemon(int answer = 1) {
        // The listener takes the window class name of the print daemon, which is how the page
        // finds it. Its handler notes each code and returns the given answer.
        auto created = ipc::RequestListener::Create(vorla::GetClientWindowClass(kProgramPrintDaemon),
                                                    [this, answer](int code, std::string*) {
                                                        daemonCodes_.push_back(code);
                                                        return answer;
                                                    });
        // In a helper a fatal check leaves the helper, not the test that called it.
        ASSERT_EQ(created.status, ipc::RequestListener::Status::Listening);
        daemon_ = std::move(created.listener);
        // Page and daemon share one thread. While the page waits for its answer, this pump lets
        // the listener serve the request; without it nobody could reply.
        ipc::SetWaitPump([this] {
            // A test may reset the listener to play a daemon that has gone, while the pump stays
            // in place.
            if (daemon_)
                daemon_->ServePending(0);
        });
    }

    std::unique_ptr<ipc::RequestListener> daemon_;
    // The request codes in the order received, compared as a whole so that an extra request would
    // show.
    std::vector<int> daemonCodes_;
};

TEST_F(JobMPrintDaemonTest, AMissingSectionIsStoredBackAndNoTargetRefusesApply) {
    JobMPrintDaemon& view = OpenPage();
    // No [PrintDaemon] section was written, so these values can come just from the page, which
    // stores its defaults while it opens.
    EXPECT_EQ(Stored("PrintDaemon", "SleepTime"), "30");
    EXPECT_EQ(Stored("PrintDaemon", "Libraries"), "LIB01");
    EXPECT_TRUE(Rows(view.TargetList()).empty());
    // The version, the clients' and outside libraries are never served.
    EXPECT_EQ(Rows(view.LibraryList()), (std::vector<std::string>{"Main Library", "Branch Library"}));
    EXPECT_EQ(Rows(view.LibraryList(), true), std::vector<std::string>{"Main Library"});
    // Rows show library names; the code behind a row is what gets stored.
    EXPECT_EQ(view.LibraryCodeOfRow(1), "BIB02");
    EXPECT_EQ(view.Child(JobMPrintDaemon::kInterval)->Text(), "30");
    EXPECT_FALSE(Enabled(view, JobMPrintDaemon::kApply));
    EXPECT_EQ(view.Child(JobMPrintDaemon::kActivate)->Text(), "Activate");

    // The answer has to be queued before the click, since the box opens inside it. The button is
    // disabled here, so the click reaches the handler directly and the handler must refuse without
    // storing.
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(view, JobMPrintDaemon::kApply);
    EXPECT_TRUE(BoxShown("at least one print target"));
    EXPECT_EQ(Stored("PrintDaemon", "Libraries"), "LIB01");  // unchanged
    EXPECT_FALSE(Enabled(view, JobMPrintDaemon::kApply));
}

TEST_F(JobMPrintDaemonTest, KnownTargetsGainTheDaemonsOwnAndApplyStoresTheCheckedRows) {
    // The blanks around Desk and LIB01 must be dropped when read. Back is missing from the general
    // targets and has to be added to them.
    Settings("[General]\nTargets= Desk ,Office\n[PrintDaemon]\nSleepTime=1000\nTargets=Desk,Back\n"
             "Libraries= LIB01 \n");
    JobMPrintDaemon& view = OpenPage();
    // The general names keep their order and the daemon's extra one follows. The checked rows are
    // those the daemon itself had stored.
    EXPECT_EQ(Rows(view.TargetList()), (std::vector<std::string>{"Desk", "Office", "Back"}));
    EXPECT_EQ(Rows(view.TargetList(), true), (std::vector<std::string>{"Desk", "Back"}));
    EXPECT_EQ(Stored("General", "Targets"), "Desk,Office,Back");
    EXPECT_EQ(view.Child(JobMPrintDaemon::kInterval)->Text(), "100");  // first three characters

    // The interval edit keeps a valid value: 0 and an empty text put the last one back.
    auto* interval = view.Child(JobMPrintDaemon::kInterval);
    // Each refused text is replaced at once by the last valid value, 100. The upper limit is at
    // work in 301, and none of the four may count as a change that enables Apply.
    for (const char* typed : {"0", "", "x", "301"}) {
        interval->SetText(typed);
        EXPECT_EQ(interval->Text(), "100") << typed;
    }
    EXPECT_FALSE(Enabled(view, JobMPrintDaemon::kApply));
    interval->SetText("45");
    EXPECT_TRUE(Enabled(view, JobMPrintDaemon::kApply));

    // Desk goes off, Office and the second library go on. The names are stored in row order,
    // giving "Office,Back", whatever the order of the clicks.
    view.TargetList().SetCheck(0, false);
    view.TargetList().SetCheck(1, true);
    view.LibraryList().SetCheck(1, true);
    Click(view, JobMPrintDaemon::kApply);
    EXPECT_EQ(Stored("PrintDaemon", "SleepTime"), "45");
    EXPECT_EQ(Stored("PrintDaemon", "Targets"), "Office,Back");
    EXPECT_EQ(Stored("PrintDaemon", "Libraries"), "LIB01,BIB02");
    EXPECT_FALSE(Enabled(view, JobMPrintDaemon::kApply));
    EXPECT_TRUE(script_->MessageBoxes().empty());

    // No library checked: "HarvoNoLibs", the libraries stay stored as they were.
    view.LibraryList().SetCheck(0, false);
    view.LibraryList().SetCheck(1, false);
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(view, JobMPrintDaemon::kApply);
    EXPECT_TRUE(BoxShown("at least one library"));
    // The refused Apply must leave the stored libraries alone, although no row is checked any
    // more.
    EXPECT_EQ(Stored("PrintDaemon", "Libraries"), "LIB01,BIB02");
}

TEST_F(JobMPrintDaemonTest, TheTargetSetUpEditsTheOfferedNames) {
    Settings("[General]\nTargets=Desk\n[PrintDaemon]\nTargets=Desk\n");
    JobMPrintDaemon& view = OpenPage();
    // Closed without a change: the page is untouched.
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(win::cmd::Ok, win::notify::Clicked, d.Child(win::cmd::Ok)); });
    // The set-up dialog opens and closes within this click, so its script has to be registered
    // before it.
    Click(view, JobMPrintDaemon::kSetup);
    EXPECT_FALSE(Enabled(view, JobMPrintDaemon::kApply));

    struct Step {
        const char* typed;
        bool addEnabled;
    };
    script_->OnDialog([](win::Dialog& d) {
        auto& setup = static_cast<JobMgrTargetSetup&>(d);
        // An empty name and one already listed keep Add disabled. " Front " enables it and is the
        // text still in the edit when OnAdd runs; its blanks must be gone in the list below.
        const Step steps[] = {{"", false}, {"Desk", false}, {" Front ", true}};
        for (const Step& step : steps) {
            setup.Child(JobMgrTargetSetup::kName)->SetText(step.typed);
            EXPECT_EQ(setup.Child(JobMgrTargetSetup::kAdd)->IsEnabled(), step.addEnabled) << step.typed;
        }
        setup.OnAdd();
        EXPECT_EQ(setup.List().LineCount(), 2);
        setup.List().SetCurSel(0);
        // Called by hand after the selection was set from code, so that the buttons match the
        // chosen line before the deletion.
        setup.UpdateButtons();
        setup.OnDelete();  // "Desk" goes
        d.SendCommand(win::cmd::Ok, win::notify::Clicked, d.Child(win::cmd::Ok));
    });
    Click(view, JobMPrintDaemon::kSetup);
    // Desk disappears from the offered names and from the page's rows, although it was a checked
    // target of the daemon.
    EXPECT_EQ(view.AvailableTargets(), std::vector<std::string>{"Front"});
    EXPECT_EQ(Rows(view.TargetList()), std::vector<std::string>{"Front"});
    EXPECT_TRUE(Enabled(view, JobMPrintDaemon::kApply));
    // No box or dialog may have opened beyond the two that were scripted.
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(JobMPrintDaemonTest, ARunningDaemonLocksThePageWhileBusyAndActivateStopsIt) {
    Settings("[General]\nTargets=Desk\n[PrintDaemon]\nTargets=Desk\n");
    // Daemon and busy marker are both in place before the page opens, so the page meets a daemon
    // in the middle of its cycle.
    StartDaemon();
    const std::string busy = JobMPrintDaemon::DaemonFile("Busy.txt");
    ASSERT_FALSE(busy.empty());
    std::filesystem::create_directories(std::filesystem::path(busy).parent_path());
    // The file stays empty: its presence is the marker, not its contents.
    std::ofstream(busy).close();

    JobMPrintDaemon& view = OpenPage();
    // The marker is looked at on a timer, so one full interval has to pass before the page can
    // show the lock, and again after the file is removed.
    win::AdvanceClock(JobMPrintDaemon::kBusyPollMs);
    EXPECT_EQ(view.Child(JobMPrintDaemon::kActivate)->Text(), "Deactivate");
    for (int id : {JobMPrintDaemon::kActivate, JobMPrintDaemon::kTargets, JobMPrintDaemon::kSetup})
        EXPECT_FALSE(Enabled(view, id)) << id;
    // The cycle ends: the page unlocks, the button still offers to stop the daemon.
    std::filesystem::remove(busy);
    win::AdvanceClock(JobMPrintDaemon::kBusyPollMs);
    EXPECT_TRUE(Enabled(view, JobMPrintDaemon::kActivate));
    EXPECT_EQ(view.Child(JobMPrintDaemon::kActivate)->Text(), "Deactivate");

    // Apply while it runs stores and says the daemon keeps its settings.
    view.Child(JobMPrintDaemon::kInterval)->SetText("60");
    // Storing succeeds here, yet a box still appears and needs an answer: the running daemon goes
    // on with the settings it started with.
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(view, JobMPrintDaemon::kApply);
    EXPECT_TRUE(BoxShown("once it is started again"));
    EXPECT_EQ(Stored("PrintDaemon", "SleepTime"), "60");

    // Activate asks the daemon to close; once it has gone the page offers to start it.
    Click(view, JobMPrintDaemon::kActivate);
    // Exactly one code in the whole test. Opening the page, the polls and Apply must not have sent
    // the daemon a request.
    EXPECT_EQ(daemonCodes_, std::vector<int>{JobMPrintDaemon::kDaemonCloseRequest});
    // The handler merely answers the close request, so the test removes the listener itself before
    // it has the page look again.
    daemon_.reset();
    view.RefreshForm();
    EXPECT_EQ(view.Child(JobMPrintDaemon::kActivate)->Text(), "Activate");
    EXPECT_TRUE(Enabled(view, JobMPrintDaemon::kSetup));
}

TEST_F(JobMPrintDaemonTest, TheLogIsEmptiedAndAFailureSaysSo) {
    JobMPrintDaemon& view = OpenPage();
    const std::string log = JobMPrintDaemon::DaemonFile("harvo.log");
    std::filesystem::create_directories(std::filesystem::path(log).parent_path());
    std::ofstream(log) << "cycle 1\n";
    Click(view, JobMPrintDaemon::kClearLog);
    // The log must still exist with length 0. file_size throws when the file is missing, so
    // deleting it would not pass.
    EXPECT_EQ(std::filesystem::file_size(log), 0u);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    // A folder in the log's place cannot be emptied.
    std::filesystem::remove(log);
    // A directory of the same name cannot be opened for writing, which forces the failure on any
    // platform without changing access rights.
    std::filesystem::create_directories(log);
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(view, JobMPrintDaemon::kClearLog);
    EXPECT_TRUE(BoxShown("cannot be emptied"));
}

TEST_F(JobMPrintDaemonTest, SnapshotsInBothReadingDirections) {
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    Settings("[General]\nTargets=Desk,Office\n[PrintDaemon]\nTargets=Desk\n");
    JobMPrintDaemon& view = OpenPage();
    // Taken before the language changes, since the same frame and page are used for the second
    // picture.
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "jobm-daemon-ltr.png").string()));
    for (const char* program : {"vorlacom", "pelvo"}) {
        const auto tab = root_ / program / "tab";
        // The second language gets a copy of the English tables in both programs, so its texts can
        // be found. Files that are already there are kept.
        std::filesystem::copy(tab / "eng", tab / "ara",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    }
    // The message turns the frame to right-to-left reading. The language list is then switched to
    // the same entry 1, and the refresh rebuilds the page before the picture is taken.
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    GetLanguageList()->SelectLanguage(1);
    view.RefreshForm();
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "jobm-daemon-rtl.png").string()));
}

}  // namespace
