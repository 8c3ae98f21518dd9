// The transfer dialog's window, run modally through the scripted runner on the manual clock.
#include "core/FileTransferDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/ClientSettings.h"
#include "core/SocketTable.h"
#include "core/TextTable.h"
#include "platform/win/Clock.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "TransferDialogFixture.h"

namespace fs = std::filesystem;
using namespace vorla;
using vorla::test::Pattern;

namespace {

class FileTransferWindowTest : public vorla::test::TransferDialogFixture {
  protected:
    void SetUp() override {
        TransferDialogFixture::SetUp();
        win::UseManualClock(true);
        SetTransferErrorReporter(
            [this](win::Window*, const requests::RequestResult& r) { errors_.push_back(r.status); });
    }
    void TearDown() override {
        SetTransferErrorReporter(nullptr);
        win::UseManualClock(false);
        TransferDialogFixture::TearDown();
    }
    std::vector<int> errors_;
};

TEST_F(FileTransferWindowTest, DownloadRunsFromItsTimerAndEndsWithOk) {
    files_.ServeFile("print/list.txt", Pattern(25000));
    win::ScopedModalScript script;
    std::string source, size;
    int percent = -1;
    script->OnDialog([&](win::Dialog& d) {
        source = d.ItemText(kIdSource);
        // The layer's timers fire after 10 ms at the least.
        win::AdvanceClock(10);
        size = d.ItemText(kIdFileSize);
        percent = static_cast<FileTransferDlg&>(d).ProgressBar()->GetPos();
    });
    std::string local = (dir_.path() / "out" / "file.txt").string();
    EXPECT_EQ(RunFileTransferDialog(nullptr, server_.ServerText(), local, "print/list.txt", true,
                                    kTransferDownload),
              kDialogOk);
    EXPECT_EQ(source, "print/list.txt");
    EXPECT_EQ(size, "25000");
    EXPECT_EQ(percent, 100);
    EXPECT_TRUE(fs::exists(local));
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(script->Unexpected().empty());
}

TEST_F(FileTransferWindowTest, FailuresAreReportedAndCancelIsQuiet) {
    files_.ServeRefusal("print/locked", "PATH");
    files_.ServeFile("print/list.txt", Pattern(25000));
    struct Case {
        const char* remote;
        bool pressCancel;
        std::vector<int> errors;
    } cases[] = {
        {"print/locked", false, {kTransferPathRefused}},
        {"print/list.txt", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        errors_.clear();
        win::ScopedModalScript script;
        script->OnDialog([&](win::Dialog& d) {
            if (c.pressCancel) {
                win::testing::PressKey(win::vk::Escape);
                EXPECT_FALSE(d.Item(win::cmd::Cancel)->IsEnabled());
            }
            win::AdvanceClock(10);
        });
        std::string local = (dir_.path() / "cancel" / "file.txt").string();
        EXPECT_EQ(
            RunFileTransferDialog(nullptr, server_.ServerText(), local, c.remote, true, kTransferDownload),
            kDialogCancel);
        EXPECT_EQ(errors_, c.errors);
        EXPECT_FALSE(fs::exists(local));
    }
}

// Window.dat line: the id in 40 columns, a flag column, then the text.
std::string TextLine(std::string id, const std::string& text) {
    id.resize(40, ' ');
    return id + " " + text + "\r\n";
}

TEST_F(FileTransferWindowTest, TextsComeFromWindowDatUnderItsName) {
    fs::path eng = dir_.path() / "root" / "vorlacom" / "tab" / "eng";
    fs::create_directories(eng);
    std::ofstream(eng / "window.dat", std::ios::binary)
        << TextLine("Ftp.Title", "Datei holen") << TextLine("Ftp.Static.Source", "Quelle:")
        << TextLine("Ftp.Static.BytesDone", "Bytes:") << TextLine("global.Btn.Cancel", "Abbrechen")
        << TextLine("Ftp.Btn.Help", "Hilfe");
    TextTable table("eng");
    SetTextTable(&table);
    files_.ServeRefusal("print/locked", "OPEN");
    win::ScopedModalScript script;
    std::map<int, std::string> texts;
    std::string title;
    script->OnDialog([&](win::Dialog& d) {
        title = d.Text();
        for (int id : {6341, 6342, 6345, win::cmd::Cancel, 9}) texts[id] = d.ItemText(id);
        win::AdvanceClock(10);
    });
    RunFileTransferDialog(nullptr, server_.ServerText(), (dir_.path() / "out" / "f").string(), "print/locked",
                          true, kTransferDownload);
    SetTextTable(nullptr);
    EXPECT_EQ(title, "Datei holen");
    // A label the table does not name keeps the template's text.
    EXPECT_EQ(texts, (std::map<int, std::string>{{6341, "Quelle:"},
                                                 {6342, "Target:"},
                                                 {6345, "Bytes:"},
                                                 {win::cmd::Cancel, "Abbrechen"},
                                                 {9, "Hilfe"}}));
}

}  // namespace
