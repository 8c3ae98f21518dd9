// The demo server under load and against bad clients: the connection limit
// answered with a busy status, clients trickling or silent let go with their
// address on the log, a verified login kept per connection until it changes,
// and login-free requests not held up behind other clients' logins.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "DemoWireClient.h"
#include "platform/net/Socket.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "tools/wire/ServerFrame.h"

namespace vorla::demo::test {
namespace {

namespace net = vorla::platform::net;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class DemoServerLimitsTest : public ::testing::Test {
  protected:
    void Start(DemoServerOptions options = {}) {
        database = std::make_unique<DemoDatabase>();
        std::string whyNot;
        ASSERT_TRUE(database->Open((dir.path() / "demo.sqlite").string(), "demo", whyNot)) << whyNot;
        services = std::make_unique<DemoServices>(*database, 20240315);
        options.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        };
        server = std::make_unique<DemoServer>(options, *services);
        ASSERT_TRUE(server->Start(whyNot)) << whyNot;
        port = server->Port();
    }
    void TearDown() override {
        server.reset();
        services.reset();
        database.reset();
    }
    bool Logged(const std::string& text) {
        std::lock_guard lock(logMutex);
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    std::string LogText() {
        std::lock_guard lock(logMutex);
        std::string all;
        for (const auto& line : log) all += line + "\n";
        return all;
    }
    // The client's own end, as the server's log names it.
    static std::string LocalAddress(int socket) {
        sockaddr_in local{};
        socklen_t size = sizeof local;
        getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size);
        return "127.0.0.1:" + std::to_string(ntohs(local.sin_port));
    }
    // Waits for the server to end the connection; true when it did within the bound.
    static bool ServerCloses(int socket, int withinMilliseconds) {
        if (net::WaitReadable(socket, withinMilliseconds) != net::WaitResult::Ready)
            return false;
        char byte;
        return net::ReceiveSome(socket, &byte, 1) <= 0;
    }

    vorla::test::TempDir dir;
    std::unique_ptr<DemoDatabase> database;
    std::unique_ptr<DemoServices> services;
    std::unique_ptr<DemoServer> server;
    std::uint16_t port = 0;
    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_F(DemoServerLimitsTest, TheConnectionOverTheLimitIsAnsweredBusyAndServedOnceOneEnds) {
    Start();  // the default limit, 32
    std::vector<std::unique_ptr<WireClient>> held;
    for (int i = 0; i < 32; ++i) {
        held.push_back(std::make_unique<WireClient>(port));
        ASSERT_EQ(ReplyStatus(held.back()->Exchange(SetupVariableRequest())), 0) << i;
    }
    WireClient extra(port);
    const std::string request = SetupVariableRequest();
    const std::string reply = extra.Exchange(request);
    ASSERT_EQ(reply.size(), request.size());
    EXPECT_EQ(ReplyStatus(reply), kStatusFailed);
    EXPECT_NE(ReplyErrorText(reply).find("busy"), std::string::npos) << ReplyErrorText(reply);
    EXPECT_EQ(reply.substr(255), request.substr(255));
    EXPECT_TRUE(ServerCloses(extra.Socket(), 10000));
    EXPECT_TRUE(Logged("32 connections open, answered busy")) << LogText();
    // The held connections are served on.
    EXPECT_EQ(ReplyStatus(held.front()->Exchange(SetupVariableRequest())), 0);

    held.pop_back();
    long status = -1;
    for (auto until = Clock::now() + std::chrono::seconds(10); status != 0 && Clock::now() < until;) {
        WireClient next(port);
        status = ReplyStatus(next.Exchange(SetupVariableRequest()));
    }
    EXPECT_EQ(status, 0);
}

TEST_F(DemoServerLimitsTest, AClientTricklingItsFrameIsDroppedAtTheFrameLimit) {
    DemoServerOptions options;
    options.frameMilliseconds = 400;
    options.idleMilliseconds = 60000;
    Start(options);
    WireClient slow(port);
    ASSERT_TRUE(slow.Connected());
    const std::string frame =
        wire::Frame("7.4", std::string(wire::kClientHeaderSize, ' ') + SetupVariableRequest());
    const auto started = Clock::now();
    std::size_t sent = 0;
    bool dropped = false;
    while (!dropped && sent < frame.size() && Clock::now() - started < std::chrono::seconds(30)) {
        if (net::SendSome(slow.Socket(), frame.data() + sent, 1) != 1) {
            dropped = true;
            break;
        }
        ++sent;
        // The pause between bytes is the watch for the server's close.
        dropped = ServerCloses(slow.Socket(), 100);
    }
    const auto took = Clock::now() - started;
    EXPECT_TRUE(dropped);
    EXPECT_LT(sent, frame.size());
    EXPECT_GE(took, milliseconds(400));
    EXPECT_LT(took, std::chrono::seconds(30));  // long before the idle bound
    EXPECT_TRUE(
        Logged("client " + LocalAddress(slow.Socket()) + ": connection closed: client idle mid-frame"))
        << LogText();
    // Others are served meanwhile and after.
    WireClient other(port);
    EXPECT_EQ(ReplyStatus(other.Exchange(SetupVariableRequest())), 0);
}

TEST_F(DemoServerLimitsTest, AClientSilentBetweenRequestsIsLetGoAtTheIdleLimit) {
    DemoServerOptions options;
    options.idleMilliseconds = 300;
    Start(options);
    WireClient quiet(port);
    ASSERT_EQ(ReplyStatus(quiet.Exchange(SetupVariableRequest())), 0);
    EXPECT_TRUE(ServerCloses(quiet.Socket(), 30000));
    EXPECT_TRUE(Logged("client " + LocalAddress(quiet.Socket()) +
                       ": connection closed: client idle between requests"))
        << LogText();
}

TEST_F(DemoServerLimitsTest, AVerifiedLoginHoldsOnItsConnectionUntilLoginOrPasswordChanges) {
    Start();
    WireClient desk(port);
    WireClient other(port);
    struct Step {
        WireClient* client;
        std::string request;
        long status;
    } steps[] = {
        {&desk, SetupVariableRequest("DEMO", "demo"), 0},
        {&desk, SetupVariableRequest("DEMO", "nope"), kStatusFailed},  // a new login is checked again
        {&desk, SetupVariableRequest("DEMO", "demo"), 0},
        {&desk, SetupVariableRequest("clerk", "demo"), 0},
        {&desk, SetupVariableRequest("DEMO", "demo"), 0},
        {&other, PasswordChangeRequest("DEMO", "demo", "s3cret"), 0},
        {&desk, SetupVariableRequest("DEMO", "demo"),
         kStatusFailed},  // changed elsewhere: the kept login is void
        {&desk, SetupVariableRequest("DEMO", "s3cret"), 0},
        {&desk, SetupVariableRequest("NOBODY", "s3cret"), kStatusFailed},
    };
    int n = 0;
    for (const Step& step : steps) {
        const std::string reply = step.client->Exchange(step.request);
        EXPECT_EQ(ReplyStatus(reply), step.status) << "step " << n << ": " << ReplyErrorText(reply);
        ++n;
    }
}

// The p99 of `count` login-free exchanges on one connection.
Clock::duration LoginFreeP99(std::uint16_t port, int count) {
    WireClient client(port);
    std::vector<Clock::duration> times;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        if (ReplyStatus(client.Exchange(LibraryRequest())) != 0)
            return Clock::duration::max();
        times.push_back(Clock::now() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() * 99 / 100];
}

TEST_F(DemoServerLimitsTest, LoginFreeRequestsAreNotHeldUpBehindOtherClientsLogins) {
    Start();
    // One password derivation (the median of five), the unit the serialised server was slow by.
    const std::string stored = HashPassword("demo");
    std::vector<Clock::duration> derivations;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        ASSERT_TRUE(VerifyPassword("demo", stored));
        derivations.push_back(Clock::now() - start);
    }
    std::sort(derivations.begin(), derivations.end());
    const auto derivation = derivations[2];
    const auto unloaded = LoginFreeP99(port, 200);

    // 31 busy connections (the 32nd is the login-free one); every second one
    // changes its login on every request, so its password is checked each time.
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0}, started{0};
    std::vector<std::thread> busy;
    for (int i = 0; i < 31; ++i) {
        busy.emplace_back([&, i] {
            WireClient client(port);
            for (int n = 0; !stop; ++n) {
                const std::string user = i % 2 && n % 2 ? "CLERK" : "DEMO";
                if (ReplyStatus(client.Exchange(SetupVariableRequest(user, "demo"))) != 0) {
                    ++failures;
                    ++started;
                    return;
                }
                if (n == 0)
                    ++started;
            }
        });
    }
    // Measured once every busy connection is in and served.
    while (started < 31) std::this_thread::yield();
    const auto loaded = LoginFreeP99(port, 200);
    stop = true;
    for (auto& t : busy) t.join();
    EXPECT_EQ(failures, 0);
    // With the checks under one lock a login-free request waited behind some
    // thirty derivations; the bound leaves room for a loaded machine.
    const auto bound = std::max(unloaded * 10, derivation * 12);
    EXPECT_LT(loaded, bound) << "unloaded p99 " << std::chrono::duration<double, std::milli>(unloaded).count()
                             << " ms, loaded p99 "
                             << std::chrono::duration<double, std::milli>(loaded).count()
                             << " ms, one derivation "
                             << std::chrono::duration<double, std::milli>(derivation).count() << " ms";
    RecordProperty("login_free_p99_unloaded_ms",
                   std::to_string(std::chrono::duration<double, std::milli>(unloaded).count()));
    RecordProperty("login_free_p99_loaded_ms",
                   std::to_string(std::chrono::duration<double, std::milli>(loaded).count()));
}

}  // namespace
}  // namespace vorla::demo::test
