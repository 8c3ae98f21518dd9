// The progress dialog's behaviour over a recording view, against the stand-in file service.
#include "core/FileTransferDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/ClientSettings.h"
#include "core/SocketTable.h"
#include "TransferDialogFixture.h"

namespace fs = std::filesystem;
using namespace vorla;
using vorla::test::Pattern;

namespace {

struct RecordingView : FileTransferView {
    void SetItemText(int id, const std::string& text) override { texts[id] = text; }
    void ShowProgressBar(bool visible) override { barVisible = visible; }
    void SetProgress(int percent) override { progress.push_back(percent); }
    void DisableCancel() override { cancelDisabled = true; }
    void StartTimer(unsigned id, unsigned ms) override { timers[id] = ms; }
    void StopTimer(unsigned id) override { timers.erase(id); }
    void PumpMessages() override {
        ++pumps;
        if (onPump)
            onPump();
    }
    void ReportStatus(int status) override { reported.push_back(status); }
    void EndDialog(int result) override { ended = result; }

    std::map<int, std::string> texts;
    std::map<unsigned, unsigned> timers;
    std::vector<int> progress, reported;
    bool barVisible = true, cancelDisabled = false;
    int pumps = 0, ended = 0;
    std::function<void()> onPump;
};

class FileTransferDlgTest : public vorla::test::TransferDialogFixture {
  protected:
    RecordingView view_;
};

TEST_F(FileTransferDlgTest, DownloadShowsItsProgressAndEndsWithOk) {
    files_.ServeFile("print/list.txt", Pattern(25000));
    FileTransferSteps steps(view_, Job("print/list.txt"));
    steps.Start();
    EXPECT_EQ(view_.texts[kIdSource], "print/list.txt");
    EXPECT_EQ(view_.texts[kIdTarget], (dir_.path() / "out" / "file.txt").string());
    EXPECT_EQ(view_.texts[kIdTransferType], "BINARY");
    EXPECT_EQ(view_.timers, (std::map<unsigned, unsigned>{{kDownloadTimer, 1}}));
    steps.OnTimer(kDownloadTimer);
    EXPECT_TRUE(view_.timers.empty());
    EXPECT_EQ(view_.ended, kDialogOk);
    EXPECT_EQ(view_.texts[kIdFileSize], "25000");
    EXPECT_EQ(view_.texts[kIdBytesDone], "25000");
    ASSERT_FALSE(view_.progress.empty());
    EXPECT_EQ(view_.progress.back(), 100);
    EXPECT_TRUE(view_.reported.empty());
    EXPECT_TRUE(fs::is_empty(dir_.path() / "temp"));
}

TEST_F(FileTransferDlgTest, PlainDownloadOfUnknownSize) {
    files_.ServePlain("/report.html", Pattern(12345));
    auto job = Job("/report.html");
    job.requestKind = kPlainDownloadRequest;
    job.binary = false;
    FileTransferSteps steps(view_, job);
    steps.Start();
    EXPECT_EQ(view_.texts[kIdTransferType], "ASCII");
    steps.OnTimer(kDownloadTimer);
    EXPECT_EQ(view_.ended, kDialogOk);
    EXPECT_EQ(view_.texts[kIdFileSize], "Unknown");
    EXPECT_FALSE(view_.barVisible);
    EXPECT_EQ(view_.texts[kIdBytesDone], "12345");
}

TEST_F(FileTransferDlgTest, UploadRunsOnItsOwnTimer) {
    fs::create_directories(dir_.path() / "out");
    std::ofstream(dir_.path() / "out" / "file.txt") << Pattern(15000);
    FileTransferSteps steps(view_, Job("in/up.txt", kTransferUpload));
    steps.Start();
    EXPECT_EQ(view_.texts[kIdSource], (dir_.path() / "out" / "file.txt").string());
    EXPECT_EQ(view_.texts[kIdTarget], "in/up.txt");
    EXPECT_EQ(view_.timers, (std::map<unsigned, unsigned>{{kUploadTimer, 1}}));
    steps.OnTimer(kUploadTimer);
    EXPECT_EQ(view_.ended, kDialogOk);
    EXPECT_EQ(view_.texts[kIdFileSize], "15000");
}

TEST_F(FileTransferDlgTest, FailureIsReportedAndEndsWithCancel) {
    files_.ServeRefusal("print/locked", "OPEN");
    FileTransferSteps steps(view_, Job("print/locked"));
    steps.Start();
    steps.OnTimer(kDownloadTimer);
    EXPECT_EQ(view_.reported, std::vector<int>{kTransferServerCannotOpen});
    EXPECT_EQ(view_.ended, kDialogCancel);
    EXPECT_FALSE(fs::exists(dir_.path() / "out" / "file.txt"));
}

TEST_F(FileTransferDlgTest, CancelEndsWithoutErrorBoxOrLocalFile) {
    files_.ServeFile("print/big", Pattern(300000));
    FileTransferSteps steps(view_, Job("print/big"));
    view_.onPump = [&] { steps.OnCancel(); };
    steps.Start();
    steps.OnTimer(kDownloadTimer);
    EXPECT_TRUE(view_.cancelDisabled);
    EXPECT_EQ(steps.Status(), kTransferAborted);
    EXPECT_TRUE(view_.reported.empty());
    EXPECT_EQ(view_.ended, kDialogCancel);
    EXPECT_FALSE(fs::exists(dir_.path() / "out" / "file.txt"));
    EXPECT_TRUE(fs::is_empty(dir_.path() / "temp"));
}

}  // namespace
