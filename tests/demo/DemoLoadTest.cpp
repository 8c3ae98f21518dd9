// The demo server under load and against bad clients: the connection limit
// answered with a busy status, clients trickling or silent let go with their
// address on the log, a verified login kept per connection until it changes,
// login-free requests not held up behind other clients' logins, slots shared
// between addresses and freed from stalled clients for new ones, clients that
// read no replies logged, password guessing slowed, and hostile clients of every kind
// (silent, trickling a file request, waiting on the login guard, uploading or taking a
// download slowly) leaving room for a real client's calls.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "DemoWireClient.h"
#include "support/ProcessMemory.h"
#include "tools/demo/DemoFiles.h"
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
        SetFileBounds({});
        database = std::make_unique<DemoDatabase>();
        std::string whyNot;
        ASSERT_TRUE(database->Open((dir.path() / "demo.sqlite").string(), "demo", whyNot)) << whyNot;
        services = std::make_unique<DemoServices>(*database, 20240315);
        options.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
            logged.notify_all();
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
    // Waits for a log line holding `text`; true when it came within the bound.
    bool WaitLogged(const std::string& text, int withinMilliseconds = 20000) {
        std::unique_lock lock(logMutex);
        return logged.wait_for(lock, milliseconds(withinMilliseconds), [&] {
            return std::any_of(log.begin(), log.end(),
                               [&](const std::string& line) { return line.find(text) != std::string::npos; });
        });
    }
    // Waits for `times` log lines holding `text`; true when they came within the bound.
    bool WaitLoggedTimes(const std::string& text, std::size_t times, int withinMilliseconds) {
        std::unique_lock lock(logMutex);
        return logged.wait_for(lock, milliseconds(withinMilliseconds), [&] {
            return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
                       return line.find(text) != std::string::npos;
                   })) >= times;
        });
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
    std::condition_variable logged;
    std::vector<std::string> log;
};

TEST_F(DemoServerLimitsTest, TheConnectionOverTheLimitIsAnsweredBusyAndServedOnceOneEnds) {
    DemoServerOptions options;   // the default limit, 32
    options.maxPerAddress = 32;  // every connection of this test comes from one address
    Start(options);
    services->SetKeepCheckedLogins(false);  // each check derives, as a guessed password's does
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
    DemoServerOptions options;
    options.maxPerAddress = 32;  // every connection of this test comes from one address
    Start(options);
    services->SetKeepCheckedLogins(false);  // each check derives, as a guessed password's does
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

// Clients that hold slots without asking anything, the way an attack this week
// held every one of them: from another address they get at most their share;
// from the same address the stalest of them is let go for a newcomer.
TEST_F(DemoServerLimitsTest, StalledClientsFromOneAddressLeaveRoomForOthers) {
    DemoServerOptions options;
    options.frameMilliseconds = 60000;
    Start(options);
    std::vector<std::unique_ptr<WireClient>> stalled;
    for (int i = 0; i < 32; ++i) {
        stalled.push_back(std::make_unique<WireClient>(port, "127.0.0.2"));
        ASSERT_TRUE(stalled.back()->Connected()) << i;
        ASSERT_EQ(net::SendSome(stalled.back()->Socket(), "7", 1), 1);  // a frame begun, never ended
    }
    ASSERT_TRUE(WaitLogged("24 connections open from 127.0.0.2, answered busy")) << LogText();
    WireClient desk(port);
    EXPECT_EQ(ReplyStatus(desk.Exchange(SetupVariableRequest())), 0) << LogText();
}

// Every local client shares 127.0.0.1: silent clients there, and from a second
// address, must not keep a client that asks from being served for long.
TEST_F(DemoServerLimitsTest, SilentClientsFromEveryAddressLeaveRoomForAClientThatAsks) {
    DemoServerOptions options;
    options.maxConnections = 8;
    Start(options);
    std::vector<std::unique_ptr<WireClient>> silent;
    for (const char* from : {"127.0.0.1", "127.0.0.2"})
        for (int i = 0; i < 8; ++i) {
            silent.push_back(std::make_unique<WireClient>(port, from));
            ASSERT_TRUE(silent.back()->Connected()) << from << " " << i;
        }
    ASSERT_TRUE(WaitLogged("answered busy")) << LogText();
    // A second of silence: from then on the silent ones make room, whatever their bound.
    std::this_thread::sleep_for(milliseconds(1100));
    for (int call = 0; call < 5; ++call) {
        WireClient desk(port);
        EXPECT_EQ(ReplyStatus(desk.Exchange(SetupVariableRequest())), 0) << call << "\n" << LogText();
    }
    EXPECT_TRUE(Logged("connection let go for a new client, idle between requests for")) << LogText();
}

TEST_F(DemoServerLimitsTest, ATricklingClientIsLetGoForANewClientFromTheSameAddress) {
    DemoServerOptions options;
    options.maxPerAddress = 32;
    options.frameMilliseconds = 4000;  // stalled for a quarter of this, a frame may be let go
    Start(options);
    std::vector<std::unique_ptr<WireClient>> stalled;
    for (int i = 0; i < 32; ++i) {
        stalled.push_back(std::make_unique<WireClient>(port));
        ASSERT_EQ(net::SendSome(stalled.back()->Socket(), "7", 1), 1);
    }
    // Busy while the stalled frames are young; served once they are a quarter along.
    const auto until = Clock::now() + milliseconds(3500);
    long status = -1;
    while (status != 0 && Clock::now() < until) {
        WireClient desk(port);
        status = ReplyStatus(desk.Exchange(SetupVariableRequest()));
    }
    EXPECT_EQ(status, 0) << LogText();
    EXPECT_TRUE(Logged("connection let go for a new client, mid-frame for")) << LogText();
    EXPECT_FALSE(Logged("client idle mid-frame")) << "served before any frame ran out\n" << LogText();
}

TEST_F(DemoServerLimitsTest, IdleClientsAskingForTheLibraryLeaveRoomForNewClients) {
    DemoServerOptions options;
    options.maxPerAddress = 32;
    options.idleMilliseconds = 2000;  // the attack asked every 8 s under a 10 s bound
    Start(options);
    std::atomic<bool> stop{false};
    std::mutex stopMutex;
    std::condition_variable stopped;
    std::atomic<int> holding{0};
    std::vector<std::thread> idlers;
    for (int i = 0; i < 32; ++i) {
        idlers.emplace_back([&] {
            std::unique_ptr<WireClient> client;
            bool counted = false;
            while (!stop) {
                if (!client || ReplyStatus(client->Exchange(LibraryRequest())) != 0) {
                    client = std::make_unique<WireClient>(port);  // cut: straight back in
                    continue;
                }
                if (!counted)
                    ++holding;
                counted = true;
                std::unique_lock lock(stopMutex);
                stopped.wait_for(lock, milliseconds(1600), [&] { return stop.load(); });
            }
        });
    }
    while (holding < 32) std::this_thread::yield();
    int served = 0;
    for (auto until = Clock::now() + std::chrono::seconds(20); served < 5 && Clock::now() < until;) {
        WireClient desk(port);
        if (ReplyStatus(desk.Exchange(SetupVariableRequest())) == 0)
            ++served;
    }
    stop = true;
    stopped.notify_all();
    for (auto& t : idlers) t.join();
    EXPECT_EQ(served, 5) << LogText();
    EXPECT_TRUE(Logged("connection let go for a new client, idle between requests for")) << LogText();
}

TEST_F(DemoServerLimitsTest, ClientsPastTheWaitingBoundAreAnsweredBusyWhileSilentOnesAreLetGo) {
    DemoServerOptions options;
    options.maxConnections = 2;
    options.maxPerAddress = 2;
    options.maxWaitingBusy = 2;
    Start(options);
    std::vector<std::unique_ptr<WireClient>> held;
    for (int i = 0; i < 2; ++i) {
        held.push_back(std::make_unique<WireClient>(port));
        ASSERT_EQ(ReplyStatus(held.back()->Exchange(SetupVariableRequest())), 0);
    }
    std::vector<std::unique_ptr<WireClient>> silent;
    for (int i = 0; i < 2; ++i) silent.push_back(std::make_unique<WireClient>(port));
    ASSERT_TRUE(WaitLogged("2 connections open, answered busy")) << LogText();
    for (int i = 0; i < 3; ++i) {
        WireClient late(port);
        const std::string reply = late.Exchange(SetupVariableRequest());
        EXPECT_EQ(ReplyStatus(reply), kStatusFailed) << i << "\n" << LogText();
        EXPECT_NE(ReplyErrorText(reply).find("busy"), std::string::npos) << ReplyErrorText(reply);
    }
    EXPECT_TRUE(Logged("connection let go unanswered for a new client, its request had not come whole"))
        << LogText();
    EXPECT_FALSE(Logged("closed unanswered")) << LogText();
}

TEST_F(DemoServerLimitsTest, AClientThatReadsNoRepliesIsDroppedWithALogLine) {
    DemoServerOptions options;
    options.frameMilliseconds = 300;  // also the bound on a reply the client does not take
    Start(options);
    WireClient deaf(port);
    ASSERT_TRUE(deaf.Connected());
    int small = 4096;
    setsockopt(deaf.Socket(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    net::SetSocketTimeouts(deaf.Socket(), 200);
    const std::string frame =
        wire::Frame("7.4", std::string(wire::kClientHeaderSize, ' ') + LibraryRequest());
    std::atomic<bool> stop{false};
    std::thread sender([&] {
        while (!stop && net::SendAll(deaf.Socket(), frame.data(), frame.size())) {
        }
    });
    EXPECT_TRUE(WaitLogged("client " + LocalAddress(deaf.Socket()) + ": connection closed: reply of"))
        << LogText();
    EXPECT_TRUE(Logged("the client reads no replies")) << LogText();
    stop = true;
    sender.join();
}

// A client that reads its replies a little at a time, never quite stopping, holds its
// slot no longer than one that reads nothing: the whole reply must be taken in time.
TEST_F(DemoServerLimitsTest, AClientReadingItsRepliesSlowlyIsDroppedWithALogLine) {
    DemoServerOptions options;
    options.frameMilliseconds = 300;
    Start(options);
    WireClient slow(port);
    ASSERT_TRUE(slow.Connected());
    int small = 4096;
    setsockopt(slow.Socket(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    net::SetSocketTimeouts(slow.Socket(), 200);
    const std::string frame =
        wire::Frame("7.4", std::string(wire::kClientHeaderSize, ' ') + LibraryRequest());
    std::atomic<bool> stop{false};
    std::thread sender([&] {
        while (!stop && net::SendAll(slow.Socket(), frame.data(), frame.size())) {
        }
    });
    std::thread reader([&] {
        char piece[256];
        while (!stop && net::ReceiveSome(slow.Socket(), piece, sizeof piece) > 0)
            std::this_thread::sleep_for(milliseconds(20));
    });
    EXPECT_TRUE(WaitLogged("client " + LocalAddress(slow.Socket()) + ": connection closed: reply of", 10000))
        << LogText();
    stop = true;
    net::ShutdownBoth(slow.Socket());
    sender.join();
    reader.join();
}

// A wrong password costs the same work whether the name is a user's or not: as many key
// derivations for a made-up name as for a staff user (a count, not a clock), whether the
// server tries the password in both cases (the modes whose clients upper-case it) or not.
TEST_F(DemoServerLimitsTest, AWrongPasswordCostsAsManyDerivationsWhetherTheUserExistsOrNot) {
    Start();
    LoginGuardOptions guard;
    guard.freeFailures = 100;  // the guard's waits are not what this counts
    services->SetLoginGuard(guard);
    struct Case {
        const char* name;
        bool upperCased;
        const char* password;
    } cases[] = {
        {"letters, tried in both cases", true, "wrong"},
        {"digits alone, one case", true, "12345"},
        {"letters, as sent", false, "Wrong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->SetPasswordsSentUpperCased(c.upperCased);
        auto derivations = [&](const char* user) {
            WireClient client(port);
            const unsigned long long before = PasswordDerivations();
            EXPECT_EQ(ReplyStatus(client.Exchange(SetupVariableRequest(user, c.password))), kStatusFailed) << user;
            return PasswordDerivations() - before;
        };
        const unsigned long long staff = derivations("CLERK");
        EXPECT_GE(staff, 1u);
        for (const char* user : {"NOBODY", "DEMO", "NO-SUCH-USER", "CATALOG"})
            EXPECT_EQ(derivations(user), staff) << user;
    }
}

// Hostile clients of one kind on 127.0.0.1: each of `count` threads connects and runs its
// attack on the connection until the server drops it, then connects again, until the end.
// Rotating: each connection from an address of its own (127.0.<thread>.<round>), as
// clients that change their address to escape any count by address.
class Hostile {
  public:
    using Attack = std::function<void(WireClient& client, int index, const std::atomic<bool>& stop)>;
    Hostile(std::uint16_t port, int count, Attack attack, bool rotating = false) {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this, port, i, attack, rotating] {
                for (int round = 0; !stop_; ++round) {
                    const std::string from =
                        "127.0." + std::to_string(1 + i) + "." + std::to_string(1 + round % 250);
                    auto client = rotating ? std::make_unique<WireClient>(port, from)
                                           : std::make_unique<WireClient>(port);
                    if (client->Connected())
                        attack(*client, i, stop_);
                }
            });
    }
    ~Hostile() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

std::string FileRequestLine(const std::string& body) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06zu", body.size());
    return "no_ver" + std::string(digits) + body;
}

class DemoHostileClientsTest : public DemoServerLimitsTest {
  protected:
    void StartServing() {
        const auto folder = dir.path() / "files";
        DemoServerOptions options;
        options.frameMilliseconds = 2000;  // a stalled request may make room after half a second
        options.fileFolder = folder.string();
        std::string whyNot;
        database = std::make_unique<DemoDatabase>();
        ASSERT_TRUE(database->Open((dir.path() / "demo.sqlite").string(), "demo", whyNot)) << whyNot;
        ASSERT_TRUE(PrepareServerFiles(*database, options.fileFolder, whyNot)) << whyNot;
        database.reset();
        Start(options);
    }
    void TearDown() override {
        DemoServerLimitsTest::TearDown();
        SetFileBounds({});
    }
    // A real client, once the hostile clients hold every slot (`held`: a log line that
    // says so, `times` times; by default, all an address may have): its first call made
    // within a bound (a hostile connection must first be old enough to make room), every
    // call on its kept connection served, and the first calls of 20 clients connecting
    // anew, as desks starting up would.
    void ExpectServed(const std::string& held = "24 connections open from 127.0.0.1, answered busy",
                      std::size_t times = 1) {
        ASSERT_TRUE(WaitLoggedTimes(held, times, 60000)) << LogText();
        std::unique_ptr<WireClient> desk;
        long status = -1;
        const auto until = Clock::now() + milliseconds(30000);
        while (status != 0 && Clock::now() < until) {
            desk = std::make_unique<WireClient>(port);
            status = ReplyStatus(desk->Exchange(SetupVariableRequest(), 5000));
        }
        ASSERT_EQ(status, 0) << "no call served\n" << LogText();
        for (int call = 0; call < 20; ++call)
            EXPECT_EQ(ReplyStatus(desk->Exchange(SetupVariableRequest(), 5000)), 0) << call << "\n" << LogText();
        // A new client may meet the moment when no hostile connection has stalled long
        // enough to make room (on a loaded machine the hostile clients themselves are slow
        // to reach their stall); answered busy, it asks again in a moment, as the answer
        // tells a person to. At most a rare one of them is turned away twice.
        int busyFirst = 0, busyTwice = 0;
        for (int fresh = 0; fresh < 20; ++fresh) {
            bool served = false;
            for (int attempt = 0; attempt < 2 && !served; ++attempt) {
                if (attempt > 0)
                    std::this_thread::sleep_for(milliseconds(300));
                WireClient starting(port);
                served = ReplyStatus(starting.Exchange(SetupVariableRequest(), 5000)) == 0;
                busyFirst += attempt == 0 && !served;
            }
            busyTwice += !served;
        }
        EXPECT_LE(busyTwice, 2) << "of 20 new clients answered busy twice (" << busyFirst
                                << " of their first calls)\n"
                                << LogText();
    }
    static void LogInAs(WireClient& client, const char* user, const char* password) {
        client.Exchange(SetupVariableRequest(user, password), 5000);
    }
};

TEST_F(DemoHostileClientsTest, ClientsTricklingAFileRequestLineLeaveRoomForARealClient) {
    StartServing();
    Hostile trickling(port, 32, [](WireClient& client, int index, const std::atomic<bool>& stop) {
        const std::string head = index % 2 ? "GET pr" : "no_ver000040FTZ 0000";
        if (net::SendSome(client.Socket(), head.data(), head.size()) <= 0)
            return;
        while (!stop) {
            if (net::WaitReadable(client.Socket(), 200) == net::WaitResult::Ready) {
                char piece[64];
                if (net::ReceiveSome(client.Socket(), piece, sizeof piece) <= 0)
                    return;
            }
            if (net::SendSome(client.Socket(), "0", 1) != 1)
                return;
        }
    });
    ExpectServed();
}

TEST_F(DemoHostileClientsTest, GuessersWaitingOnTheLoginGuardLeaveRoomForARealClient) {
    StartServing();
    LoginGuardOptions guard;
    guard.freeFailures = 1;  // the real user's login, which fails none, waits for nothing
    guard.firstWait = milliseconds(3000);
    guard.longestWait = milliseconds(3000);
    services->SetLoginGuard(guard);
    Hostile guessing(port, 32, [](WireClient& client, int index, const std::atomic<bool>& stop) {
        while (!stop && ReplyStatus(client.Exchange(SetupVariableRequest("CLERK", "guess" + std::to_string(index)),
                                                    5000)) >= 0) {
        }
    });
    // The guessers are at the address's bound once one of them is let go for a newcomer;
    // the server may keep doing so, their count then never passing the bound to be
    // answered busy.
    ExpectServed("connection let go for a new client, waiting on the login guard");
}

// Guessers that change their address for every connection hold no slot while the guard
// makes them wait, and their checks of the one user they guess at keep to its waits.
TEST_F(DemoHostileClientsTest, GuessersFromRotatingAddressesLeaveRoomForARealClient) {
    StartServing();
    LoginGuardOptions guard;
    guard.freeFailures = 1;
    guard.firstWait = milliseconds(1500);
    guard.longestWait = milliseconds(1500);
    services->SetLoginGuard(guard);
    const auto begun = Clock::now();
    {
        Hostile guessing(
            port, 32,
            [](WireClient& client, int index, const std::atomic<bool>& stop) {
                while (!stop && ReplyStatus(client.Exchange(
                                    SetupVariableRequest("CLERK", "guess" + std::to_string(index)), 5000)) >= 0) {
                }
            },
            true);
        // Each from an address of its own, so no address bound is met: the guessing is in
        // full swing once they have failed twice each on the average, the second time
        // after the guard's wait.
        ExpectServed("login of user CLERK failed", 64);
        EXPECT_TRUE(Logged("connection let go for a new client, waiting on the login guard")) << LogText();
    }
    // Each check after the first free one waited out the guard's 1.5 s, and no more checks
    // were under way at once than there were connections: no more failures than that.
    const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    const std::string text = LogText();
    int failed = 0;
    for (std::size_t at = text.find("login of user CLERK failed"); at != std::string::npos;
         at = text.find("login of user CLERK failed", at + 1))
        ++failed;
    EXPECT_LE(failed, 1 + 32 + static_cast<int>(32 * seconds / 1.5)) << text;
}

TEST_F(DemoHostileClientsTest, SlowUploadsLeaveRoomForARealClient) {
    StartServing();
    SetFileBounds({1ull << 40, 1ull << 40, 60});
    Hostile uploading(port, 32, [](WireClient& client, int index, const std::atomic<bool>& stop) {
        LogInAs(client, "CLERK", "demo");
        const std::string request = FileRequestLine("FTZ 067108864scratch/slow" + std::to_string(index) + ".bin");
        if (!net::SendAll(client.Socket(), request.data(), request.size()))
            return;
        // A byte now and then: far below any real client's pace.
        while (!stop && net::SendSome(client.Socket(), "x", 1) == 1)
            if (net::WaitReadable(client.Socket(), 100) == net::WaitResult::Ready) {
                char piece[64];
                if (net::ReceiveSome(client.Socket(), piece, sizeof piece) <= 0)
                    return;
            }
    });
    ExpectServed();
}

TEST_F(DemoHostileClientsTest, DownloadsWhoseReadersStopAreLetGoAndTakeLittleMemory) {
    StartServing();
    {
        std::ofstream big(dir.path() / "files" / "scratch" / "big.bin", std::ios::binary);
        const std::string block(1 << 20, 'b');
        for (int i = 0; i < 16; ++i) big << block;
    }
    const long before = vorla::test::MemoryOfProcess(getpid()).rss;
    long most = before;
    std::mutex mostMutex;
    {
        Hostile stalled(port, 32, [&](WireClient& client, int, const std::atomic<bool>& stop) {
            LogInAs(client, "CLERK", "demo");
            const std::string request = FileRequestLine("FTPscratch/big.bin");
            if (!net::SendAll(client.Socket(), request.data(), request.size()))
                return;
            // Reads nothing; a byte sent now and then finds out when the server has let go.
            while (!stop) {
                std::this_thread::sleep_for(milliseconds(100));
                {
                    std::lock_guard lock(mostMutex);
                    most = std::max(most, vorla::test::MemoryOfProcess(getpid()).rss);
                }
                if (net::SendSome(client.Socket(), "x", 1) != 1)
                    return;
            }
        });
        ExpectServed();
    }
    // 32 downloads of 16 MB that nobody reads hold a piece each, not their files.
    EXPECT_LT(most - before, 64 * 1024) << (most - before) << " KiB";
    // Let go for a newcomer once stalled, or at the end of their pace.
    EXPECT_TRUE(Logged("connection let go for a new client, mid-frame for") ||
                Logged("download of scratch/big.bin by CLERK not done within its time limit"))
        << LogText();
}

// Password guessing: slowed after a few failures, per name at its address and per user,
// never refused for the count (every local client shares 127.0.0.1).
class DemoLoginGuardTest : public DemoServerLimitsTest {
  protected:
    void SetUp() override {
        Start();
        LoginGuardOptions guard;
        guard.freeFailures = 2;
        guard.firstWait = milliseconds(40);
        guard.longestWait = milliseconds(80);
        services->SetLoginGuard(guard);
    }
};

TEST_F(DemoLoginGuardTest, GuessesAtAUserSlowItsLoginsAndTheRightPasswordStillPasses) {
    WireClient guesser(port), second(port, "127.0.0.2");
    std::vector<Clock::duration> took;
    for (int i = 0; i < 12; ++i) {
        const auto start = Clock::now();
        const std::string reply = guesser.Exchange(SetupVariableRequest("CLERK", "guess" + std::to_string(i)));
        took.push_back(Clock::now() - start);
        EXPECT_EQ(ReplyStatus(reply), kStatusFailed) << i;
        EXPECT_NE(ReplyErrorText(reply).find("not valid"), std::string::npos) << i << " " << ReplyErrorText(reply);
    }
    EXPECT_GE(took[2], milliseconds(40));   // after the free failures, a wait
    EXPECT_GE(took[11], milliseconds(80));  // doubled, up to its bound
    // Another process of the same machine, and another address: the right password passes
    // after the wait, past any number of guesses.
    WireClient desk(port);
    const auto start = Clock::now();
    EXPECT_EQ(ReplyStatus(desk.Exchange(SetupVariableRequest("CLERK", "demo"))), 0) << LogText();
    EXPECT_GE(Clock::now() - start, milliseconds(80));
    EXPECT_EQ(ReplyStatus(second.Exchange(SetupVariableRequest("CLERK", "demo"))), 0) << LogText();
    EXPECT_TRUE(Logged("login of user CLERK failed, 12 in a row for the user")) << LogText();
    EXPECT_FALSE(Logged("refused")) << LogText();
    EXPECT_EQ(LogText().find("guess"), std::string::npos) << "no password on the log\n" << LogText();
}

TEST_F(DemoLoginGuardTest, AMadeUpNameSlowsNothingButItself) {
    WireClient guesser(port);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ReplyStatus(guesser.Exchange(SetupVariableRequest("NOBODY", "x" + std::to_string(i)))),
                  kStatusFailed);
    // The same connection's address, every user: served at once (no wait to count on).
    for (const char* user : {"DEMO", "CLERK", "CATALOG"}) {
        WireClient desk(port);
        EXPECT_EQ(ReplyStatus(desk.Exchange(SetupVariableRequest(user, "demo"))), 0) << user << "\n" << LogText();
    }
    EXPECT_TRUE(Logged("login of user NOBODY failed (no such user), 12 in a row for the name from 127.0.0.1"))
        << LogText();
    LoginGuard guard({2, milliseconds(40), milliseconds(80)});
    for (int i = 0; i < 5; ++i) {
        guard.Before("NOBODY", "127.0.0.1");
        guard.Failed("NOBODY", false, "127.0.0.1");
    }
    EXPECT_GT(guard.Before("NOBODY", "127.0.0.1").wait, LoginGuard::Clock::duration::zero());
    for (const char* user : {"DEMO", "CLERK"})
        EXPECT_EQ(guard.Before(user, "127.0.0.1").wait, LoginGuard::Clock::duration::zero()) << user;
}

// Checks under way count for the wait: parallel connections guess no faster than one.
TEST(LoginGuardCount, ChecksUnderWayLengthenTheWaitOfTheNext) {
    LoginGuard guard({2, milliseconds(40), milliseconds(1000)});
    // Logins no guess has failed at go in parallel unslowed.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(guard.Before("DEMO", "127.0.0.5").wait, LoginGuard::Clock::duration::zero()) << i;
    guard.Before("CLERK", "127.0.0.5");
    guard.Failed("CLERK", true, "127.0.0.5");
    std::vector<LoginGuard::Clock::duration> waits;
    for (int i = 0; i < 5; ++i) waits.push_back(guard.Before("CLERK", "127.0.0.5").wait);
    const std::vector<LoginGuard::Clock::duration> expected = {
        {}, milliseconds(40), milliseconds(80), milliseconds(160), milliseconds(320)};
    EXPECT_EQ(waits, expected);
    // From another address, the user's own count slows the check as much.
    EXPECT_EQ(guard.Before("CLERK", "127.0.0.6").wait, milliseconds(640));
}

TEST_F(DemoLoginGuardTest, ANameCannotWriteALineOfItsOwnOnTheLog) {
    WireClient guesser(port);
    EXPECT_EQ(ReplyStatus(guesser.Exchange(SetupVariableRequest("X\nclient", "x"))), kStatusFailed);
    EXPECT_TRUE(WaitLogged("login of user X?CLIENT failed (no such user)")) << LogText();
    EXPECT_FALSE(Logged("\n")) << LogText();
}

TEST_F(DemoLoginGuardTest, ALoginThatPassesClearsTheCount) {
    WireClient desk(port);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(ReplyStatus(desk.Exchange(SetupVariableRequest("DEMO", "typo"))), kStatusFailed);
        EXPECT_EQ(ReplyStatus(desk.Exchange(SetupVariableRequest("DEMO", "demo"))), 0) << round;
    }
    EXPECT_FALSE(Logged("refused")) << LogText();
}

}  // namespace
}  // namespace vorla::demo::test
