/*
 * Runs a demo server on a database in a temporary folder and points a client session at it by
 * writing the server's address into library.ini. SetUp opens the session first and then calls
 * StartServer, which builds database, services and server in that order, each on top of the one
 * before. A test may call StartServer again with other modes: the database file and the port stay,
 * while the client's connection is made anew. Fetch goes through the client's own code, whereas
 * RawExchange talks to the server's port directly.
 */
#include "DemoFixture.h"

#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "requests/SessionServices.h"
#include "platform/net/Socket.h"
#include "support/ClientSession.h"
#include "tools/demo/DemoFiles.h"
#include "tools/wire/ServerFrame.h"

namespace vorla::demo::test {

namespace net = vorla::platform::net;

void DemoFixture::SetUp() {
    SetFileBounds({});  // each test counts its uploads and printouts afresh
    ASSERT_TRUE(vorla::test::StartClientSession(dir.path()));
    ASSERT_TRUE(vorla::test::UsePlainTransport());
    ASSERT_TRUE(SetStaffLogin("DEMO", kPassword));
    StartServer();
    router = std::make_unique<ServiceRouter>();
}

void DemoFixture::LogInOnConnection() {
    requests::RequestResult result;
    requests::C0104Request login;
    login.Execute(result, "DEMO", "SUB-LIBRARY", "", 0, true);
    EXPECT_EQ(result.status, 0) << result.errorText;
}

std::string DemoFixture::Fetch(const std::string& remote) {
    LogInOnConnection();
    requests::RequestResult result;
    const std::filesystem::path local = dir.path() / "fetched.txt";
    // Without this, a failed transfer would return the text of the previous fetch; now it gives an
    // empty string.
    std::filesystem::remove(local);
    TransferFileQuietly(result, "127.0.0.1:" + std::to_string(port), local.string(), remote, false, false,
                        kTransferDownload);
    EXPECT_EQ(result.status, 0) << remote << ": " << result.errorText;
    std::ifstream in(local, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The client side goes first, while the server still runs; the database closes last, inside
// StopServer.
void DemoFixture::TearDown() {
    router.reset();
    DestroyServerConnection();
    vorla::test::EndClientSession();
    StopServer();
}

std::string DemoFixture::DatabasePath() const {
    return (dir.path() / "demo.sqlite").string();
}

void DemoFixture::StartServer(int compression, int encryption, const std::string& desKey) {
    CloseAllSockets();
    StopServer();
    database = std::make_unique<DemoDatabase>();
    std::string whyNot;
    ASSERT_TRUE(database->Open(DatabasePath(), kPassword, whyNot)) << whyNot;
    services = std::make_unique<DemoServices>(*database, kToday);
    DemoServerOptions options;
    options.compression = compression;
    options.encryption = encryption;
    options.desKey = desKey;
    options.idleMilliseconds = 5000;
    options.maxConnections = maxConnections;
    options.frameMilliseconds = frameMilliseconds;
    // The callback shares logMutex with Logged(), which hands out a copy, so a test can read the
    // lines while the server goes on writing.
    options.log = [this](const std::string& line) {
        std::lock_guard lock(logMutex);
        logLines.push_back(line);
    };
    options.port = port;  // a restart keeps the port the client knows
    options.fileFolder = FileFolderOf(DatabasePath());
    ASSERT_TRUE(PrepareServerFiles(*database, options.fileFolder, whyNot)) << whyNot;
    server = std::make_unique<DemoServer>(options, *services);
    ASSERT_TRUE(server->Start(whyNot)) << whyNot;
    // On the first start port is 0, so the number the server really listens on is read back here
    // and reused by later starts.
    port = server->Port();
    const std::string where = "127.0.0.1:" + std::to_string(server->Port());
    const auto ini = dir.path() / "root" / "vorlacom" / "tab" / "library.ini";
    std::filesystem::create_directories(ini.parent_path());
    // Opening without append replaces the lines of an earlier start. The stream is a temporary,
    // closed at the end of this statement, so the file is complete before the connection is
    // created below.
    std::ofstream(ini, std::ios::binary)
        << vorla::test::LibraryLine("Vorla Demo Library", "DEMO", where) << "\n"
        << vorla::test::LibraryLine("Versions", "PCVER", where) << "\n";
    // A new server: the client's kept connections and settings start over.
    DestroyServerConnection();
    CloseAllSockets();
    CreateServerConnection({});
}

std::vector<std::string> DemoFixture::Logged() const {
    std::lock_guard lock(logMutex);
    return logLines;
}

// Reverse order of construction, since the server uses the services and they use the database.
// With nothing started the resets do nothing, which the first StartServer relies on.
void DemoFixture::StopServer() {
    server.reset();
    services.reset();
    database.reset();
}

std::string DemoFixture::PlainFrame(const std::string& record) {
    return wire::Frame("7.4", std::string(wire::kClientHeaderSize, ' ') + record);
}

std::string DemoFixture::RawExchange(const std::string& bytes) {
    auto s = net::CreateTcpSocket();
    if (s == net::kNoSocket || !net::ConnectTo(s, *net::ParseDottedAddress("127.0.0.1"), server->Port()))
        return "connect failed";
    net::SetSocketTimeouts(s, 10000);
    net::SendAll(s, bytes.data(), bytes.size());
    std::string tag;
    std::string payload;
    std::string reply;
    // The tag must be read before the rest of the frame. If either read fails, or the payload has
    // fewer than 100 bytes, the reply stays empty.
    if (wire::ReadVersionTag(s, tag, 10000) == wire::FrameRead::Ok &&
        wire::ReadFrameRest(s, payload, 1000000, 10000) == wire::FrameRead::Ok && payload.size() >= 100)
        reply = payload.substr(wire::kReplyHeaderSize);
    net::Close(s);
    return reply;
}

}  // namespace vorla::demo::test
