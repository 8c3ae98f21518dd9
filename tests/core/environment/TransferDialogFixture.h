#pragma once
// The stand-in file service and a private install tree for the transfer
// dialog's tests: downloads land under out/, temporary files under temp/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/SocketTable.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::test {

// Bytes that show where a piece went missing or moved.
inline std::string Pattern(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('A' + i % 23);
    return s;
}

class TransferDialogFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(dir_.path() / "root" / "vorlacom" / "tab");
        std::ofstream(dir_.path() / "root" / "vorlacom" / "tab" / "vorlacom.ini")
            << "[Main]\r\nTempDir=" << (dir_.path() / "temp").string() << "\r\n";
        SetInstallRoot((dir_.path() / "root").string());
        SetProfileDirectory((dir_.path() / "root").string());
        server_.SetRawHandler(files_.Handler());
        ASSERT_TRUE(server_.Start());
    }
    void TearDown() override { CloseAllSockets(); }

    FileTransferJob Job(const std::string& remote, int direction = kTransferDownload) {
        FileTransferJob job;
        job.server = server_.ServerText();
        job.remotePath = remote;
        job.localPath = (dir_.path() / "out" / "file.txt").string();
        job.direction = direction;
        return job;
    }

    TempDir dir_;
    // The server goes first: its threads use the file service's script.
    StandInFiles files_;
    StandInServer server_;
};

}  // namespace vorla::test
