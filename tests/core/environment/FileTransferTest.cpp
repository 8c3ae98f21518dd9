// File transfer against the stand-in server's file service over real sockets.
#include "core/FileTransfer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ClientSettings.h"
#include "core/SocketTable.h"
#include "core/TransportStatus.h"
#include "platform/net/Socket.h"
#include "support/FileBytes.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace vorla;
using vorla::wire::StandInFiles;
using vorla::test::StandInServer;
using vorla::test::ReadAll;
using vorla::test::WriteAll;

namespace {

std::string Pattern(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return s;
}

// Compressed by the gzip program itself.
std::string Gzipped(const fs::path& dir, const std::string& content) {
    fs::path plain = dir / "gz-source";
    WriteAll(plain, content);
    std::string command = "gzip -c -n '" + plain.string() + "' > '" + plain.string() + ".gz'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadAll(plain.string() + ".gz");
}

class FileTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CloseAllSockets();
        ResetSocketTable();
        SetProgramKind(kProgramCirculation);
        root_ = dir_.path() / "root";
        temp_ = dir_.path() / "temp";
        out_ = dir_.path() / "out";
        fs::create_directories(root_ / "vorlacom" / "tab");
        fs::create_directories(temp_);
        WriteAll(root_ / "vorlacom" / "tab" / "vorlacom.ini", "[Main]\r\nTempDir=" + temp_.string() + "\r\n");
        SetInstallRoot(root_.string());
        SetProfileDirectory(root_.string());
        server_.SetRawHandler(files_.Handler());
        ASSERT_TRUE(server_.Start());
    }
    void TearDown() override {
        SetTransferSender(nullptr);
        CloseAllSockets();
        // Temporary files go on every path.
        EXPECT_TRUE(fs::is_empty(temp_));
    }

    int Download(const std::string& local, const std::string& remote, bool secondKind = false) {
        requests::RequestResult result;
        result.errorText = "left from before";
        TransferFileQuietly(result, server_.ServerText(), local, remote, true, secondKind, kTransferDownload);
        EXPECT_EQ(result.errorText, "");
        return result.status;
    }
    int Upload(const std::string& local, const std::string& remote) {
        requests::RequestResult result;
        return TransferFileQuietly(result, server_.ServerText(), local, remote, true, false, kTransferUpload)
            .status;
    }

    vorla::test::TempDir dir_;
    fs::path root_, temp_, out_;
    // The server goes first: its threads use the file service's script.
    StandInFiles files_;
    StandInServer server_;
};

TEST_F(FileTransferTest, DownloadsByServerAnswer) {
    const std::string content = Pattern(25000);
    const std::string gz = Gzipped(dir_.path(), content);
    files_.ServeFile("print/plain.txt", content);
    files_.ServeFile("print/packed.txt", gz, true);
    files_.ServeRefusal("print/open", "OPEN");
    files_.ServeRefusal("print/size", "SIZE");
    files_.ServeRefusal("print/path", "PATH");
    files_.ServeRaw("print/zero", " 000000000");
    files_.ServeRaw("print/garbled", " 00000abc0");
    files_.ServeFile("print/truncated.gz", gz.substr(0, gz.size() / 2), true);
    files_.ServeRaw("print/half", " 000001000" + Pattern(500));
    files_.ServeRaw("print/shortreply", "+0000");
    struct Case {
        const char* remote;
        int status;
        const std::string* expect;  // null: no local file
    } cases[] = {
        {"print/plain.txt", kTransferQuietDone, &content},
        {"print/packed.txt", kTransferQuietDone, &content},
        {"print/open", kTransferServerCannotOpen, nullptr},
        {"print/unknown", kTransferServerCannotOpen, nullptr},
        {"print/size", kTransferNoSize, nullptr},
        {"print/zero", kTransferNoSize, nullptr},
        {"print/garbled", kTransferNoSize, nullptr},
        {"print/path", kTransferPathRefused, nullptr},
        {"print/truncated.gz", kTransferInflateFailed, nullptr},
        {"print/half", kReceiveFailed, nullptr},
        {"print/shortreply", kReceiveFailed, nullptr},
        {"print/with\nsecond line", kSendFailed, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        fs::path local = out_ / std::to_string(n++) / "sub" / "file.txt";
        EXPECT_EQ(Download(local.string(), c.remote), c.status);
        if (c.expect) {
            EXPECT_EQ(ReadAll(local), *c.expect);
        } else {
            EXPECT_FALSE(fs::exists(local));
        }
        EXPECT_TRUE(fs::is_empty(temp_));
    }
}

TEST_F(FileTransferTest, RequestLinesOnTheWire) {
    files_.ServeFile("a/b.txt", "x");
    EXPECT_EQ(Download((out_ / "1").string(), "a/b.txt"), 0);
    EXPECT_EQ(Download((out_ / "2").string(), "a/b.txt", true), 0);
    WriteAll(dir_.path() / "up", Pattern(25000));
    EXPECT_EQ(Upload((dir_.path() / "up").string(), "in/up.dat"), 0);
    auto requests = files_.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], "no_ver000010FTPa/b.txt");
    EXPECT_EQ(requests[1], "no_ver000010FTXa/b.txt");
    EXPECT_EQ(requests[2], "no_ver000022FTZ 000025000in/up.dat");
}

TEST_F(FileTransferTest, LocalPathWithEitherSeparatorGivesTheSameFolders) {
    files_.ServeFile("f", "content");
    std::string withBackslashes = out_.string() + "\\x\\y\\z.txt";
    EXPECT_EQ(Download(withBackslashes, "f"), 0);
    EXPECT_EQ(ReadAll(out_ / "x" / "y" / "z.txt"), "content");
    EXPECT_EQ(Download((out_ / "x/y/z.txt").string(), "f"), 0);
}

TEST_F(FileTransferTest, LocalFileErrorsAndOtherDirections) {
    files_.ServeFile("f", "content");
    WriteAll(dir_.path() / "plainfile", "x");
    // A folder of the target path is a file: the target cannot be created.
    EXPECT_EQ(Download((dir_.path() / "plainfile" / "sub" / "t.txt").string(), "f"), kTransferLocalFileError);
    EXPECT_EQ(Upload((dir_.path() / "missing").string(), "in/x"), kTransferLocalFileError);
    WriteAll(dir_.path() / "empty", "");
    EXPECT_EQ(Upload((dir_.path() / "empty").string(), "in/x"), kTransferNoSize);
    // A source without end is refused once it passes the nine-digit size, before anything goes out.
    auto sent = files_.Requests().size();
    EXPECT_EQ(Upload("/dev/zero", "in/x"), kTransferLocalFileError);
    EXPECT_EQ(files_.Requests().size(), sent);
    auto before = files_.Requests().size();
    requests::RequestResult result;
    TransferFileQuietly(result, server_.ServerText(), (out_ / "n").string(), "f", true, false, 3);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(files_.Requests().size(), before);
}

TEST_F(FileTransferTest, NoConnectionShowsAsReceiveFailure) {
    StandInServer closed;
    ASSERT_TRUE(closed.Start());
    std::string server = closed.ServerText();
    closed.Stop();
    requests::RequestResult result;
    TransferFileQuietly(result, server, (out_ / "x").string(), "f", true, false, kTransferDownload);
    EXPECT_EQ(result.status, kReceiveFailed);
    EXPECT_FALSE(fs::exists(out_ / "x"));
}

TEST_F(FileTransferTest, UploadsInPiecesAndReportsRefusals) {
    const std::string content = Pattern(25000);
    WriteAll(dir_.path() / "up", content);
    std::vector<std::size_t> pieces;
    SetTransferSender([&](int socket, const char* data, std::size_t count) -> long {
        pieces.push_back(count);
        return vorla::platform::net::SendSome(socket, data, count);
    });
    EXPECT_EQ(Upload((dir_.path() / "up").string(), "in/up.dat"), 0);
    ASSERT_TRUE(server_.WaitForClosedConnections(1));
    EXPECT_EQ(files_.Uploaded("in/up.dat"), content);
    // The request, then 10000, 10000 and 5000 bytes.
    EXPECT_EQ(pieces, (std::vector<std::size_t>{34, 10000, 10000, 5000}));

    files_.RefuseUpload("in/open", "OPEN");
    files_.RefuseUpload("in/path", "PATH");
    EXPECT_EQ(Upload((dir_.path() / "up").string(), "in/open"), kTransferServerCannotOpen);
    EXPECT_EQ(Upload((dir_.path() / "up").string(), "in/path"), kTransferPathRefused);
}

TEST_F(FileTransferTest, ShortAndFailedSends) {
    WriteAll(dir_.path() / "up", Pattern(25000));
    struct Case {
        const char* name;
        int failOnCall;  // which send fails
        bool partial;    // half of it goes instead of nothing
        int status;
    } cases[] = {
        {"request not sent", 1, false, kSendFailed},
        {"piece not sent", 3, false, kSendFailed},
        {"piece sent in part", 2, true, kTransferPartialSend},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        SetTransferSender([&](int socket, const char* data, std::size_t count) -> long {
            if (++calls == c.failOnCall)
                return c.partial ? vorla::platform::net::SendSome(socket, data, count / 2) : -1;
            return vorla::platform::net::SendSome(socket, data, count);
        });
        EXPECT_EQ(Upload((dir_.path() / "up").string(), "in/x"), c.status);
    }
}

TEST_F(FileTransferTest, WriteFailureOfTheLocalFile) {
    files_.ServeFile("f", Pattern(100));
    FileTransferJob job;
    job.server = server_.ServerText();
    job.remotePath = "f";
    EXPECT_EQ(DownloadToFile(
                  job, [](std::string_view) { return false; }, nullptr),
              kTransferWriteFailed);
}

TEST_F(FileTransferTest, PlainDownloadsReadUntilTheServerCloses) {
    const std::string content = Pattern(23456);
    files_.ServePlain("/docs/report.html", content);
    files_.ServePlain("/docs/empty.html", "");
    struct Case {
        const char* remote;
        const std::string expect;
    } cases[] = {{"/docs/report.html", content}, {"/docs/empty.html", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        FileTransferJob job;
        job.server = server_.ServerText();
        job.requestKind = kPlainDownloadRequest;
        job.remotePath = c.remote;
        job.localPath = (out_ / "plain" / "file").string();
        EXPECT_EQ(DownloadFile(job, nullptr), kTransferDone);
        EXPECT_EQ(ReadAll(job.localPath), c.expect);
        EXPECT_EQ(job.fileSize, static_cast<long long>(c.expect.size()));
    }
    EXPECT_EQ(files_.Requests().front(), "GET /docs/report.html\n");
}

TEST_F(FileTransferTest, GunzipFileResults) {
    const std::string content = Pattern(9000);
    std::string gz = Gzipped(dir_.path(), content);
    WriteAll(dir_.path() / "whole.gz", gz);
    WriteAll(dir_.path() / "cut.gz", gz.substr(0, gz.size() - 12));
    WriteAll(dir_.path() / "plainfile", "x");
    struct Case {
        fs::path from, to;
        int result;
    } cases[] = {
        {dir_.path() / "whole.gz", dir_.path() / "whole", kGunzipOk},
        {dir_.path() / "missing.gz", dir_.path() / "x", kGunzipCannotOpen},
        {dir_.path() / "whole.gz", dir_.path() / "plainfile" / "x", kGunzipCannotWrite},
        {dir_.path() / "cut.gz", dir_.path() / "cut", kGunzipBadData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.string());
        EXPECT_EQ(GunzipFile(c.from.string(), c.to.string(), true), c.result);
    }
    EXPECT_EQ(ReadAll(dir_.path() / "whole"), content);
}

}  // namespace
