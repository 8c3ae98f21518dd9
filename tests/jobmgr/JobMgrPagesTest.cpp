// The job manager's print-file and file-transfer pages headless in the circulation
// client's administration tree, against the stand-in server and its file service.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "JobMgrPageFixture.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskPanes.h"
#include "services/jobmgr/JobMgrViews.h"
#include "platform/win/Dialog.h"
#include "platform/win/TestInput.h"
#include "print/PrintManager.h"
#include "requests/JobManagerServices.h"
#include "requests/SessionServices.h"
#include "services/jobmgr/JobMFTP.h"
#include "services/jobmgr/JobMFileList.h"
#include "services/jobmgr/JobMgrFileDialogs.h"
#include "services/jobmgr/JobMgrFileLists.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServiceFixture.h"

namespace {

namespace fs = std::filesystem;
namespace win = vorla::win;
using namespace vorla::jobmgr;
using vorla::pelvo::PelvoMainFrame;
using vorla::requests::C1201Record;

// Builds one line of a server listing: the type character, the same stamp 20261217 and 0900 for
// all items, the size padded to nine places, then the name running to the end. Item(' ', "10",
// "a.prt") is thus a blank, "202612170900", "10" in nine places and "a.prt". As the stamps are
// equal, a sort by date leaves the items in the order a test gives them.
std::string Item(char type, const std::string& size, const std::string& name) {
    return std::string(1, type) + "20261217" + "0900" + vorla::test::Padded(size, 9) + name;
}

class JobMgrPagesTest : public JobMgrPageFixture {
  protected:
    void SetUp() override {
        JobMgrPageFixture::SetUp();
        // The code lists of the library and directory combos.
        ServeCodeLists({{"UPLOAD-DOWNLOAD", {{"1", "Print files", "PRINT"}, {"2", "Work files", "WORK"}}}});
        // The answer to the check before a download is left unchanged, which lets downloads go
        // ahead. A test that wants them stopped puts a status in its place.
        Reply<C1201Record>("CHECKDOWN", [](C1201Record&) {});
    }

    // Sets what the server answers to one listing request, GET-LIST-G for the print-file page or
    // GET-LIST-D for the transfer page. The items are captured by value, since the reply is made
    // long after the caller's list is gone. A later call for the same sub-function replaces the
    // answer, but a page shows it only after asking again. File contents are separate: they have
    // to be served under this path, a slash and the name.
    void ServerFiles(const std::string& sub, const std::vector<std::string>& items) {
        Reply<C1201Record>(sub, [items](C1201Record& r) {
            r.path = "/srv/LIB01/print";
            r.more = "N";
            r.itemCount = static_cast<long>(items.size());
            r.items = vorla::test::Entries(items, false);
        });
    }
    // The "x" is a throw-away file name: the path is built for a file, and parent_path takes the
    // name off again, leaving the folder that ends in files/LIB01/print.
    fs::path PrintFolder() {
        std::string path;
        EXPECT_TRUE(MakeProfileProgramPath(path, {"files", "LIB01", "print", "x"}));
        return fs::path(path).parent_path();
    }
    // Puts a file where the print-file page looks for local ones. The folder is created first
    // because an ofstream does not create it, and the temporary stream is closed at the end of the
    // statement, so the text is on disk before the page reads the folder. Once the page is open, a
    // new file shows only after a refresh.
    void PcFile(const std::string& name, const std::string& text) {
        fs::create_directories(PrintFolder());
        std::ofstream(PrintFolder() / name, std::ios::binary) << text;
    }

    // Opens the print-file page, tab 3 of the administration tree. Listings and PC files that the
    // first display should show must be prepared before this call. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value. The reference ends with frame_.
    JobMFileList& Files() {
        EXPECT_TRUE(StartFrame());
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 3);
        auto* view = frame_->AdminPages().ViewAs<JobMFileList>("JobMFileList");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // The transfer page; settings written before it are the ones it starts with.
    JobMFTP& Transfer(const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        EXPECT_TRUE(StartFrame());
        // The settings go in between starting the frame and showing tab 10, since the page takes
        // them up when it is first shown; written later they would not reach its first listing.
        for (const auto& [key, value] : settings) WriteCommonGuiSysSetting("JobMgrFTP", key, value);
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 10);
        auto* view = frame_->AdminPages().ViewAs<JobMFTP>("JobMFTP");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Returns the raw data of each list line, cut by the length the list reports and not by a
    // terminating zero. A line holds more than the file name, so callers search in it and do not
    // compare it whole.
    static std::vector<std::string> Names(AListBox& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.LineCount(); ++i) {
            std::vector<char> data;
            int length = 0;
            list.GetLineData(data, length, i);
            out.emplace_back(data.data(), static_cast<std::size_t>(length));
        }
        return out;
    }
    // The file-transfer dialogs that follow, each run to its end.
    void Transfers(int count) {
        // Queues one script for each transfer dialog expected. No button is clicked: moving the
        // test clock on by 10 lets the dialog finish by itself. The count is that of the files
        // really fetched, so names refused beforehand are left out of it.
        for (int i = 0; i < count; ++i) script_->OnDialog([](win::Dialog&) { win::AdvanceClock(10); });
    }
    // The texts of all boxes shown since the test began, in order. The list is not emptied between
    // steps, so a test that wants to prove silence compares its size before and after.
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const auto& b : script_->MessageBoxes()) out.push_back(b.text);
        return out;
    }
};

// --- Print files -----------------------------------------------------------------------------

TEST_F(JobMgrPagesTest, PrintFilesListBothSidesAndFollowAProcess) {
    PcFile("old.prt", "old");
    // A temporary file by its ending, which the page must leave out: two files lie in the folder
    // and the local list has one line.
    PcFile("keep.~82", "temporary");
    ServerFiles("GET-LIST-G", {Item(' ', "10", "a.prt"), Item(' ', "20", "b.prt")});
    JobMFileList& view = Files();
    EXPECT_EQ(view.Library(), "LIB01");
    EXPECT_EQ(view.LocalList().LineCount(), 1);
    EXPECT_EQ(view.RemoteList().LineCount(), 2);
    ASSERT_FALSE(Sent("C1201", "GET-LIST-G").empty());
    // The page may have asked more than once while opening, so the last request is the one that
    // counts. A printId of 0 asks for the files of all processes.
    auto asked = Unpacked<C1201Record>(Sent("C1201", "GET-LIST-G").back());
    EXPECT_EQ(asked->printId, 0);
    EXPECT_EQ(asked->directory, "print");

    // The batch log's printouts of one process.
    frame_->AdminPages().OpenInPage("LIB01", 4711);
    // The process number travels in the request, so it is the server that narrows the remote list;
    // the local list is not filtered by it.
    asked = Unpacked<C1201Record>(Sent("C1201", "GET-LIST-G").back());
    EXPECT_EQ(asked->printId, 4711);
    EXPECT_EQ(view.ProcessFilter(), 4711);
    EXPECT_EQ(view.LocalList().LineCount(), 1);  // every PC file of the library still
    EXPECT_NE(view.Child(JobMFileList::kPid)->Text().find("4711"), std::string::npos);
    // While a process is followed the library cannot be changed. Clear sets the filter back to 0
    // and frees the combo again.
    EXPECT_FALSE(view.Child(JobMFileList::kLibrary)->IsEnabled());
    Click(view, JobMFileList::kClear);
    EXPECT_EQ(view.ProcessFilter(), 0);
    EXPECT_TRUE(view.Child(JobMFileList::kLibrary)->IsEnabled());
    // A library code that is no plain code never reaches a folder.
    frame_->AdminPages().OpenInPage("../x", 5);
    // The refused call changes nothing on the page: the library stays LIB01, and one box names the
    // code that was turned down.
    EXPECT_EQ(view.Library(), "LIB01");
    EXPECT_EQ(BoxesWith("../x"), 1);
}

TEST_F(JobMgrPagesTest, PrintFilesWithoutALibraryAreDisabledAndEmpty) {
    ServerFiles("GET-LIST-G", {Item(' ', "10", "a.prt")});
    JobMFileList& view = Files();
    // The remote list has to be filled first; otherwise the zero further down would also be met by
    // a list that never had a line.
    ASSERT_EQ(view.RemoteList().LineCount(), 1);
    frame_->DisconnectLibrary();
    view.RefreshForm();
    EXPECT_EQ(view.IsFormEnabled(), 0);
    EXPECT_EQ(view.RemoteList().LineCount(), 0);
    EXPECT_EQ(view.LocalList().LineCount(), 0);
}

TEST_F(JobMgrPagesTest, ALibraryChangeImportsItsPackagesBeforeListing) {
    // Replaces the fixture's empty answer with one package. Its stamp "v2" is also the content of
    // the package file served below, and serverPath must be the very path that file is served
    // under.
    Reply<vorla::requests::C0180Record>("", [](vorla::requests::C0180Record& r) {
        r.packageCount = 1;
        r.packages[0].language = "ENG";
        r.packages[0].versionStamp = "v2";
        r.packages[0].serverPath = "/srv/templates/eng.pck";
    });
    ServerFiles("GET-LIST-G", {});
    files_.ServeFile("/srv/templates/eng.pck", "v2\n");
    // The import runs its transfer dialog while the page is opening, so the script for it has to
    // be queued before Files() is called.
    Transfers(1);
    Files();
    const auto& requests = server_->Requests();
    // Requests are kept in order of arrival, so the distance from the beginning tells which came
    // first. Both searches stop at the first match; the two ASSERTs are needed because an end
    // iterator would make the comparison meaningless.
    const auto c0180 = std::find_if(requests.begin(), requests.end(),
                                    [](const auto& r) { return r.serviceCode == "C0180"; });
    const auto list = std::find_if(requests.begin(), requests.end(),
                                   [](const auto& r) { return r.serviceCode == "C1201"; });
    ASSERT_NE(c0180, requests.end());
    ASSERT_NE(list, requests.end());
    EXPECT_LT(c0180 - requests.begin(), list - requests.begin());
    // The order of the requests alone does not show that the package was read; the file service's
    // own record does.
    const auto fetched = files_.Requests();
    EXPECT_TRUE(std::any_of(fetched.begin(), fetched.end(), [](const std::string& r) {
        return r.find("/srv/templates/eng.pck") != std::string::npos;
    }));
}

TEST_F(JobMgrPagesTest, CopyingOneFileProposesItsNameAndAsksBeforeOverwriting) {
    PcFile("a.prt", "old");
    ServerFiles("GET-LIST-G", {Item(' ', "3", "a.prt"), Item(' ', "3", "b.prt")});
    // The served text "new" is as long as the "old" on the PC, so it is the content and not the
    // size that shows whether the file was replaced.
    files_.ServeFile("/srv/LIB01/print/a.prt", "new");
    files_.ServeFile("/srv/LIB01/print/b.prt", "bbb");
    JobMFileList& view = Files();
    view.RemoteList().SetSel(0, true);  // sorted newest first: equal dates keep the server's order
    // The selection was set from code, so the page's handler is called by hand to make the page
    // take it up. The other tests do the same after SetSel and SetCurSel.
    view.OnRemoteSelection();
    std::string proposed;
    // The click on Copy returns only when everything it opens has ended, so all answers are queued
    // before it, in the order they are needed: the name dialog, the Yes to the overwrite question,
    // then the transfer. For the same reason the dialog script may write to a local variable of
    // the test.
    script_->OnDialog([&](win::Dialog& d) {
        proposed = d.Item(JobMgrRmtLclDialog::kLocal)->Text();
        win::testing::Click(*d.Item(JobMgrRmtLclDialog::kOk));
    });
    script_->AnswerMessageBox(win::cmd::Yes);
    Transfers(1);
    Click(view, JobMFileList::kCopy);
    EXPECT_EQ(proposed, "a.prt");
    EXPECT_EQ(BoxesWith("a.prt"), 1);
    EXPECT_EQ(ReadAll(PrintFolder() / "a.prt"), "new");

    // Several files keep their names and replace files silently.
    PcFile("a.prt", "older");
    // The local file reads "older" again, so "new" at the end proves a second replacement. The
    // number of boxes is remembered because the question from the first copy is still among them.
    const auto shown = Boxes().size();
    // An index of -1 selects or clears all lines at once. With two files selected no name dialog
    // is scripted, just the two transfers.
    view.RemoteList().SetSel(-1, true);
    view.OnRemoteSelection();
    Transfers(2);
    Click(view, JobMFileList::kCopy);
    EXPECT_EQ(Boxes().size(), shown);
    EXPECT_EQ(ReadAll(PrintFolder() / "a.prt"), "new");
    EXPECT_EQ(ReadAll(PrintFolder() / "b.prt"), "bbb");
    EXPECT_EQ(view.LocalList().LineCount(), 2);
}

TEST_F(JobMgrPagesTest, HostileNamesAreRefusedAndNothingOutsideTheFolderChanges) {
    // The print folder ends in files/LIB01/print, so this file is files/LIB01/x, exactly where the
    // name "../x" leads from there. Its unchanged text is the proof that nothing was written to
    // it.
    const fs::path sentinel = PrintFolder().parent_path() / "x";
    std::ofstream(sentinel, std::ios::binary) << "sentinel";
    ServerFiles("GET-LIST-G", {Item(' ', "1", "../x"), Item(' ', "1", "a/b"), Item(' ', "1", ".."),
                               Item(' ', "1", "line\nbreak")});
    // The file service would deliver these names if asked. A name that slipped through would
    // therefore show as a request or as changed text, and not merely as a failed fetch.
    for (const char* name : {"../x", "a/b", "..", "line\nbreak"})
        files_.ServeFile(std::string("/srv/LIB01/print/") + name, "hostile");
    JobMFileList& view = Files();
    // All four names are listed as they came; they are turned down at copying.
    ASSERT_EQ(view.RemoteList().LineCount(), 4);
    view.RemoteList().SetSel(-1, true);
    view.OnRemoteSelection();
    Click(view, JobMFileList::kCopy);
    EXPECT_EQ(BoxesWith("cannot be used as a file name"), 4);
    // The names are checked before anything is fetched: four boxes, but no request to the file
    // service.
    EXPECT_TRUE(files_.Requests().empty());
    EXPECT_EQ(ReadAll(sentinel), "sentinel");

    // A name typed by the user: refused, the dialog stays open.
    view.RemoteList().SetSel(-1, false);
    ServerFiles("GET-LIST-G", {Item(' ', "1", "fine.prt")});
    Click(view, JobMFileList::kRefresh);
    view.RemoteList().SetSel(0, true);
    view.OnRemoteSelection();
    bool stayedOpen = false;
    // The box about the typed name comes and goes within the click on OK, so the dialog can be
    // looked at right after it. The script must then end the dialog itself, or the click on Copy
    // would never return.
    script_->OnDialog([&](win::Dialog& d) {
        d.Item(JobMgrRmtLclDialog::kLocal)->SetText("../x");
        win::testing::Click(*d.Item(JobMgrRmtLclDialog::kOk));
        stayedOpen = d.IsWindow() && d.IsVisible();
        d.EndDialog(win::cmd::Cancel);
    });
    Click(view, JobMFileList::kCopy);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(BoxesWith("../x"), 2);  // the server's name, then the typed one
    EXPECT_EQ(ReadAll(sentinel), "sentinel");
}

TEST_F(JobMgrPagesTest, DeletingAVanishedFileAndRenamingOntoAnExistingOne) {
    PcFile("gone.prt", "1");
    ServerFiles("GET-LIST-G", {});
    JobMFileList& view = Files();
    ASSERT_EQ(view.LocalList().LineCount(), 1);
    view.LocalList().SetCurSel(0);
    view.OnLocalSelection();
    // The file disappears after it was listed and selected, so the page still holds its name when
    // Delete is clicked. The question is answered with Yes, the missing file is reported, and the
    // list is read again and ends up empty.
    fs::remove(PrintFolder() / "gone.prt");
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(view, JobMFileList::kDelete);
    EXPECT_EQ(BoxesWith("does not exist"), 1);
    EXPECT_EQ(view.LocalList().LineCount(), 0);

    PcFile("one.prt", "1");
    PcFile("two.prt", "2");
    Click(view, JobMFileList::kRefresh);
    view.LocalList().SetCurSel(0);
    view.OnLocalSelection();
    // The two flags start with the values that fail the test, so a rename dialog that never opened
    // cannot pass unnoticed.
    bool okWhileEmpty = true;
    bool stayedOpen = false;
    script_->OnDialog([&](win::Dialog& d) {
        // Read before a new name is entered: OK must be disabled as long as the field is empty.
        okWhileEmpty = d.Item(JobMgrRenameFile::kOk)->IsEnabled();
        const std::string from = d.Item(JobMgrRenameFile::kFrom)->Text();
        // Which of the two files is the first line depends on the sort order, so the new name is
        // whichever one was not selected. The target therefore exists in either case.
        d.Item(JobMgrRenameFile::kTo)->SetText(from == "one.prt" ? "two.prt" : "one.prt");
        win::testing::Click(*d.Item(JobMgrRenameFile::kOk));
        stayedOpen = d.IsVisible();
        // A second try in the same dialog, this time with a separator in the name. It is refused
        // with a box of its own, and the script then cancels.
        d.Item(JobMgrRenameFile::kTo)->SetText("a/b");
        win::testing::Click(*d.Item(JobMgrRenameFile::kOk));
        d.EndDialog(win::cmd::Cancel);
    });
    Click(view, JobMFileList::kRename);
    EXPECT_FALSE(okWhileEmpty);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(BoxesWith("already exists"), 1);
    EXPECT_EQ(BoxesWith("a/b"), 1);
    EXPECT_EQ(ReadAll(PrintFolder() / "one.prt"), "1");
    EXPECT_EQ(ReadAll(PrintFolder() / "two.prt"), "2");
}

TEST_F(JobMgrPagesTest, PrintingRestoresTheConfiguration) {
    PcFile("p.prt", "");
    ServerFiles("GET-LIST-G", {});
    JobMFileList& view = Files();
    PrintManager* manager = GetPrintManager();
    ASSERT_NE(manager, nullptr);
    // Gives the manager a known configuration. It is reached through GetPrintManager and not owned
    // by the page, so a choice made on the page for one printout must not stay behind in it.
    manager->printConfig = 0;
    dynamic_cast<win::ComboBox*>(view.Child(JobMFileList::kConfig))->SetCurSel(2);
    view.OnConfigChange();
    // Only the normal configuration takes the mail and set-up choices.
    EXPECT_FALSE(view.Child(JobMFileList::kMail)->IsEnabled());
    EXPECT_FALSE(view.Child(JobMFileList::kSetup)->IsEnabled());
    view.LocalList().SetCurSel(0);
    view.OnLocalSelection();
    Click(view, JobMFileList::kPrint);
    // Choice 2 was in force for the printout; afterwards the manager is back at 0, and the printed
    // file is still in the list.
    EXPECT_EQ(manager->printConfig, 0);
    EXPECT_EQ(view.LocalList().LineCount(), 1);
}

// --- File transfer ---------------------------------------------------------------------------

TEST_F(JobMgrPagesTest, TransferListsPrintForBlanksAndChecksTheTypedFolder) {
    ServerFiles("GET-LIST-D", {Item(' ', "5", "r.txt")});
    // A directory setting made up of blanks counts as none, and the page asks for "print" instead.
    JobMFTP& view = Transfer({{"RemoteDirectory", "   "}});
    ASSERT_FALSE(Sent("C1201", "GET-LIST-D").empty());
    EXPECT_EQ(Unpacked<C1201Record>(Sent("C1201", "GET-LIST-D").back())->directory, "print");
    EXPECT_EQ(view.RemoteList().LineCount(), 1);

    const fs::path folder = dir_.path() / "pc";
    fs::create_directories(folder);
    std::ofstream(folder / "one.txt") << "1";
    win::Window* edit = view.Child(JobMFTP::kDirEdit);
    edit->SetText(folder.string());
    Click(view, JobMFTP::kRefreshLocal);
    EXPECT_EQ(view.LocalDirectory(), folder.string());
    EXPECT_EQ(view.LocalList().LineCount(), 1);

    // A drive without a folder is refused before the page changes over: the field gets back the
    // last folder that was accepted.
    edit->SetText("D:");
    Click(view, JobMFTP::kRefreshLocal);
    EXPECT_EQ(BoxesWith("is not a folder path"), 1);
    EXPECT_EQ(edit->Text(), folder.string());

    // This path is well formed but leads nowhere, which is handled differently from "D:": the box
    // says so and the local list is emptied.
    edit->SetText((dir_.path() / "nowhere").string());
    Click(view, JobMFTP::kRefreshLocal);
    EXPECT_EQ(BoxesWith("does not exist"), 1);
    EXPECT_EQ(view.LocalList().LineCount(), 0);
}

TEST_F(JobMgrPagesTest, ThePagesKeepTheirChoicesWhenTheyClose) {
    // Both pages are opened in this test, so both listings need an answer.
    ServerFiles("GET-LIST-G", {});
    ServerFiles("GET-LIST-D", {});
    JobMFileList& files = Files();
    // No handler is called after these choices: what is checked below is what the pages find in
    // their combos when they close.
    dynamic_cast<win::ComboBox*>(files.Child(JobMFileList::kSort))->SetCurSel(1);
    dynamic_cast<win::ComboBox*>(files.Child(JobMFileList::kSetup))->SetCurSel(1);
    dynamic_cast<win::ComboBox*>(files.Child(JobMFileList::kMail))->SetCurSel(2);
    frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 10);
    auto* transfer = frame_->AdminPages().ViewAs<JobMFTP>("JobMFTP");
    ASSERT_NE(transfer, nullptr);
    const fs::path folder = dir_.path() / "kept";
    fs::create_directories(folder);
    transfer->Child(JobMFTP::kDirEdit)->SetText(folder.string());
    Click(*transfer, JobMFTP::kRefreshLocal);
    dynamic_cast<win::ComboBox*>(transfer->Child(JobMFTP::kLocalSort))->SetCurSel(4);
    // Destroying the frame closes the pages, and that is when they write their settings. The
    // references to both pages are dead from here on, so everything below reads the settings
    // alone.
    frame_.reset();
    EXPECT_EQ(ReadJobMgrSortCode(kJobMgrSection, kJobMgrSortFileListKey), "1");
    EXPECT_EQ(ReadJobMgrSortCode(kJobMgrFtpSection, kJobMgrFtpLocalKey), "4");
    std::string value;
    // The set-up combo is kept as a letter, choice 1 being "N", while the mail and sort combos are
    // kept as their index. This one is also read from the program's settings, the next ones from
    // the common settings.
    ReadProgramGuiSysSetting("JobMgrFileList", "PrintSetup", "", value, 10, 1, 0);
    EXPECT_EQ(value, "N");
    ReadCommonGuiSysSetting("JobMgr", "MailSetupFileList", "", value, 10, 1, 0);
    EXPECT_EQ(value, "2");
    ReadCommonGuiSysSetting("JobMgrFTP", "LocalDirectory", "", value, 300, 1, 0);
    EXPECT_EQ(value, folder.string());
    ReadCommonGuiSysSetting("JobMgrFTP", "RemoteDirectory", "", value, 30, 1, 0);
    // Nothing was chosen here, so the first row of the directory list is kept. The setting holds
    // the list's code in capitals, whereas the requests carry "print".
    EXPECT_EQ(value, "PRINT");
}

TEST_F(JobMgrPagesTest, BrowseTakesTheChosenFolder) {
    ServerFiles("GET-LIST-D", {});
    JobMFTP& view = Transfer();
    const fs::path folder = dir_.path() / "chosen";
    fs::create_directories(folder);
    std::ofstream(folder / "f.txt") << "f";
    // An empty answer is a cancelled chooser: the page keeps its empty folder. The cancelled one
    // is recorded as well, which is why the second chooser below has index 1.
    script_->AnswerFileChooser(std::nullopt);
    Click(view, JobMFTP::kBrowse);
    EXPECT_EQ(view.LocalDirectory(), "");
    script_->AnswerFileChooser(folder.string());
    Click(view, JobMFTP::kBrowse);
    ASSERT_EQ(script_->FileChoosers().size(), 2u);
    EXPECT_EQ(script_->FileChoosers()[1].title, "Choose the workstation folder");
    // A folder taken from the chooser gets a closing slash; one typed into the field is kept as
    // typed.
    EXPECT_EQ(view.LocalDirectory(), folder.string() + "/");
    EXPECT_EQ(view.LocalList().LineCount(), 1);
}

TEST_F(JobMgrPagesTest, DownloadsAskTheServerFirstAndRefuseBadNames) {
    const fs::path folder = dir_.path() / "pc";
    fs::create_directories(folder);
    // The file lies beside the "pc" folder, where "../x" would lead from it.
    const fs::path sentinel = dir_.path() / "x";
    std::ofstream(sentinel, std::ios::binary) << "sentinel";
    ServerFiles("GET-LIST-D", {Item(' ', "3", "a b.txt"), Item(' ', "3", "ok.txt"), Item(' ', "3", "../x")});
    files_.ServeFile("/srv/LIB01/print/../x", "hostile");
    files_.ServeFile("/srv/LIB01/print/ok.txt", "yes");
    files_.ServeFile("/srv/LIB01/print/a b.txt", "no");
    JobMFTP& view = Transfer({{"LocalDirectory", folder.string()}});
    ASSERT_EQ(view.RemoteList().LineCount(), 3);

    // A status of 30 stops the whole download at the server's check: with three files selected, no
    // file is requested and none is written.
    Status("C1201", "CHECKDOWN", 30);
    view.RemoteList().SetSel(-1, true);
    view.OnRemoteSelection();
    Click(view, JobMFTP::kDownload);
    EXPECT_TRUE(files_.Requests().empty());
    EXPECT_FALSE(fs::exists(folder / "ok.txt"));

    Reply<C1201Record>("CHECKDOWN", [](C1201Record&) {});
    view.RemoteList().SetSel(-1, true);
    view.OnRemoteSelection();
    // Three files are selected but one dialog is scripted, because ok.txt is the one name that
    // gets as far as a transfer.
    Transfers(1);
    Click(view, JobMFTP::kDownload);
    // The counts cover both downloads. One box for each name therefore also shows that the first
    // attempt ended at the server's check, before the names were looked at.
    EXPECT_EQ(BoxesWith("a b.txt"), 1);
    EXPECT_EQ(BoxesWith("../x"), 1);
    EXPECT_EQ(ReadAll(sentinel), "sentinel");
    EXPECT_EQ(ReadAll(folder / "ok.txt"), "yes");
    EXPECT_FALSE(fs::exists(folder / "a b.txt"));
    EXPECT_EQ(view.LocalList().LineCount(), 1);
}

TEST_F(JobMgrPagesTest, UploadsGoThroughATemporaryFileAndAskOnlyForTheSameName) {
    const fs::path folder = dir_.path() / "pc";
    fs::create_directories(folder);
    std::ofstream(folder / "report.txt", std::ios::binary) << "report";
    std::ofstream(folder / "a b.txt", std::ios::binary) << "blank";
    ServerFiles("GET-LIST-D", {Item(' ', "3", "REPORT.TXT")});
    // An upload takes three steps: GETTMPDIR hands out a temporary path, the content goes there,
    // and PUT-FILE names both that path and the final one. Here report.txt goes to /srv/tmp/up1
    // and is then to be put at /srv/LIB01/print/report.txt.
    Reply<C1201Record>("GETTMPDIR", [](C1201Record& r) { r.temporaryPath = "/srv/tmp/up1"; });
    Reply<C1201Record>("PUT-FILE", [](C1201Record&) {});
    JobMFTP& view = Transfer({{"LocalDirectory", folder.string()}});
    ASSERT_EQ(view.LocalList().LineCount(), 2);
    view.LocalList().SetSel(-1, true);
    view.OnLocalSelection();
    Click(view, JobMFTP::kUpload);
    EXPECT_EQ(BoxesWith("a b.txt"), 1);  // refused
    EXPECT_EQ(BoxesWith("Replace"), 0);  // REPORT.TXT is another name
    EXPECT_EQ(files_.Uploaded("/srv/tmp/up1"), "report");
    ASSERT_EQ(Sent("C1201", "PUT-FILE").size(), 1u);
    const auto put = Unpacked<C1201Record>(Sent("C1201", "PUT-FILE").front());
    EXPECT_EQ(put->temporaryPath, "/srv/tmp/up1");
    EXPECT_EQ(put->path, "/srv/LIB01/print/report.txt");
    // Two files were selected but one temporary path was asked for: the refused name is dropped
    // before the server hears of it.
    EXPECT_EQ(Sent("C1201", "GETTMPDIR").size(), 1u);

    // The same name on the server: asked first; No sends nothing.
    ServerFiles("GET-LIST-D", {Item(' ', "3", "report.txt")});
    Click(view, JobMFTP::kRefresh);
    view.LocalList().SetSel(-1, false);
    // The line's position depends on the sort order, so it is found by its text.
    for (int i = 0; i < view.LocalList().LineCount(); ++i)
        if (Names(view.LocalList())[static_cast<std::size_t>(i)].find("report.txt") != std::string::npos)
            view.LocalList().SetSel(i, true);
    view.OnLocalSelection();
    script_->AnswerMessageBox(win::cmd::No);
    Click(view, JobMFTP::kUpload);
    EXPECT_EQ(BoxesWith("Replace"), 1);
    // Still the one request from the first upload: the question comes before a temporary path is
    // fetched, so No leaves nothing behind on the server.
    EXPECT_EQ(Sent("C1201", "GETTMPDIR").size(), 1u);
}

TEST_F(JobMgrPagesTest, TheFramesLibraryNoticeReachesTheTransferOnlyWhileShown) {
    ServerFiles("GET-LIST-D", {});
    ServerFiles("GET-LIST-G", {});
    JobMFTP& view = Transfer();
    // Opening the page has already sent listings, so the tests count from here and do not expect a
    // total.
    const auto before = Sent("C1201", "GET-LIST-D").size();
    EXPECT_EQ(view.Send(kFrameLibraryChanged), 1);
    EXPECT_EQ(Sent("C1201", "GET-LIST-D").size(), before + 1);
    // Changing to tab 3 hides the transfer page but does not destroy it, so view stays valid and
    // can still be sent the notice.
    frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 3);
    ASSERT_FALSE(view.IsVisible());
    const auto hidden = Sent("C1201", "GET-LIST-D").size();
    // The result is 1 whether the page is shown or hidden; the difference lies in the requests
    // alone.
    EXPECT_EQ(view.Send(kFrameLibraryChanged), 1);
    EXPECT_EQ(Sent("C1201", "GET-LIST-D").size(), hidden);
}

// A change of the staff login (an override beginning or ending) is not a library change:
// the transfer page does not fetch its lists again.
TEST_F(JobMgrPagesTest, ALoginChangeIsNotALibraryChangeForTheTransfer) {
    ServerFiles("GET-LIST-D", {});
    ServerFiles("GET-LIST-G", {});
    JobMFTP& view = Transfer();
    ASSERT_TRUE(view.IsVisible());
    const auto before = Sent("C1201", "GET-LIST-D").size();
    // Sent to the frame and not to the page, so the test also covers whatever the frame passes on
    // to its pages.
    frame_->Send(win::msg::LoginChanged, 0, 0);
    EXPECT_EQ(Sent("C1201", "GET-LIST-D").size(), before);
    // The two messages need different numbers, or the page could not tell a new login from a new
    // library.
    EXPECT_NE(kFrameLibraryChanged, win::msg::StaffLoginChanged);
}

}  // namespace

namespace {

// Saves pictures of the pages and their dialogs, left to right and then right to left. It checks
// that each picture can be written, not what is on it. Without the environment variable the
// pictures go to the test's temporary folder.
TEST_F(JobMgrPagesTest, Snapshots) {
    const char* folder = std::getenv("VORLA_JOBMGR_SNAPSHOTS");
    auto shoot = [&](win::Window& w, const std::string& name) {
        const auto out = folder != nullptr ? fs::path(folder) / name : dir_.path() / name;
        EXPECT_TRUE(SaveWindowImage(w, out.string())) << name;
    };
    PcFile("overdue-letters.prt", "letters");
    PcFile("shelf-list.prt", "list");
    ServerFiles("GET-LIST-G", {Item(' ', "987654321", "a-big-report.prt"), Item(' ', "20", "notice.prt")});
    ServerFiles("GET-LIST-D", {Item('D', "0", "logs"), Item(' ', "512", "report.txt")});
    const fs::path pc = dir_.path() / "pc";
    fs::create_directories(pc);
    std::ofstream(pc / "upload-me.txt") << "x";
    JobMFileList& files = Files();
    // The print-file page is already open, but the transfer page has not been shown yet, so it
    // still starts with this folder.
    WriteCommonGuiSysSetting("JobMgrFTP", "LocalDirectory", pc.string());
    // Right to left has to be the second round, as nothing switches the frame back afterwards.
    for (bool rtl : {false, true}) {
        const std::string side = rtl ? "_rtl" : "_ltr";
        if (rtl) {
            for (const char* program : {"vorlacom", "pelvo"}) {
                const auto tab = root_ / program / "tab";
                // Fills the "ara" tables with the "eng" ones wherever a file is lacking; files
                // already there are kept.
                fs::copy(tab / "eng", tab / "ara",
                         fs::copy_options::recursive | fs::copy_options::skip_existing);
            }
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // The first round ends on the transfer page, so each round begins by going back to tab 3.
        // The page itself lives on, and the reference with it.
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 3);
        files.RemoteList().SetSel(0, true);
        files.OnRemoteSelection();
        shoot(files, "files" + side + ".png");
        // The picture is taken while the dialog is open. Cancel then ends it without copying, and
        // the rename below is cancelled too, so the second round finds the same files.
        script_->OnDialog([&](win::Dialog& d) {
            shoot(d, "copy" + side + ".png");
            d.EndDialog(win::cmd::Cancel);
        });
        Click(files, JobMFileList::kCopy);
        files.LocalList().SetCurSel(0);
        files.OnLocalSelection();
        script_->OnDialog([&](win::Dialog& d) {
            d.Item(JobMgrRenameFile::kTo)->SetText("renamed.prt");
            shoot(d, "rename" + side + ".png");
            d.EndDialog(win::cmd::Cancel);
        });
        Click(files, JobMFileList::kRename);
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 10);
        auto* transfer = frame_->AdminPages().ViewAs<JobMFTP>("JobMFTP");
        ASSERT_NE(transfer, nullptr);
        shoot(*transfer, "transfer" + side + ".png");
        shoot(*frame_, "frame_transfer" + side + ".png");
    }
}

}  // namespace
