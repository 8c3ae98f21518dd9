// Requests between programs: in one process against its own listener, and
// between two real processes (this binary started again as the peer).
#include "platform/ipc/ListenerWatch.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/process/ProgramStart.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace vorla::platform::ipc;

namespace {

// The started peer listens under this class and the test process under the next one. They must
// differ, since a class admits one listener at a time.
constexpr const char* kPeerClass = "Catalog740.22.0";
constexpr const char* kParentClass = "Circulation740.22.0";

// The peer: answers a few requests the way a program's main frame would.
int RunPeer(const std::string& directory) {
    // The starting test passes its own scratch folder, so both processes meet there. It has to be
    // set before the listener is created in it.
    SetChannelDirectory(directory);
    bool done = false;
    // The returned number becomes the sender's result, and whatever the handler leaves in the text
    // travels back with it. The text is null when the sender passed none.
    auto created = RequestListener::Create(kPeerClass, [&](int code, std::string* text) -> int {
        switch (code) {
            case 2:
                return 0;
            case 3:
                // exit does not unwind this stack, so the listener is not destroyed and no answer
                // is written. The sender sees ClosedWithoutAnswer.
                std::exit(0);  // the receiver ends inside the request, as a close does
            case 4:
                return text && text->find('/') != std::string::npos ? 0 : -3;
            case 5:
                if (!text)
                    return -3;
                *text = "ann/USER1/PASS1";
                return 0;
            case 7:
                return text ? static_cast<int>(text->size()) : -1;
            case 8:
                if (text)
                    std::reverse(text->begin(), text->end());
                return 0;
            case 50: {
                // Ask the sender something back while it waits for us.
                std::string back = "ping";
                // Sent from inside a handler while the first sender still waits for its own
                // answer. It only works if that sender serves its listener during the wait. An
                // answer of 7 with the text "pong" is passed on as 1007.
                auto r = SendRequest(kParentClass, 51, &back, 10000);
                return r.status == SendStatus::Answered && back == "pong" ? 1000 + r.result : -1;
            }
            case 60:
                // Only sets the flag: the handler still returns its answer, and the loop ends
                // after ServePending comes back.
                done = true;
                return 0;
            default:
                return -3;
        }
    });
    if (created.status != RequestListener::Status::Listening)
        return 2;
    // Never outlive a test run that went wrong.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < end) created.listener->ServePending(200);
    return 0;
}

// Resolves the running binary through /proc, so neither argv[0] nor the working folder matters
// when it is started again.
fs::path SelfPath() {
    return fs::read_symlink("/proc/self/exe");
}

// Starting a process returns before its listener exists, so this polls for up to 20 seconds. The
// pause goes through WaitServing instead of a plain sleep.
bool WaitForWindow(const char* windowClass) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        if (FindProgramWindow(windowClass))
            return true;
        WaitServing(20);
    }
    return false;
}

class ChannelTest : public ::testing::Test {
  protected:
    void SetUp() override { SetChannelDirectory(dir_.path().string()); }
    // The pump and the folder are state of the whole process and would otherwise carry over into
    // the next test.
    void TearDown() override {
        SetWaitPump(nullptr);
        SetChannelDirectory({});
    }
    vorla::test::TempDir dir_;
};

class PeerTest : public ChannelTest {
  protected:
    void SetUp() override {
        ChannelTest::SetUp();
        // The quotes keep a folder name with blanks as one argument; main expects exactly two
        // after the program name.
        std::string args = "--ipc-peer \"" + dir_.path().string() + "\"";
        // Results of 32 and above mean the program started; smaller ones are error codes.
        ASSERT_GE(vorla::platform::process::StartProgram(SelfPath().string(), args), 32);
        ASSERT_TRUE(WaitForWindow(kPeerClass));
    }
    void TearDown() override {
        // Must go out before the base class resets the folder, or the peer could not be found. The
        // result is ignored because one test has already ended the peer.
        SendRequest(kPeerClass, 60, nullptr, 5000);
        ChannelTest::TearDown();
    }
};

TEST_F(PeerTest, TwoProcessesPassRequestsTextsAndAnswers) {
    struct Case {
        int code;
        bool withText;
        std::string text, expectText;
        int expect;
    } cases[] = {
        {2, false, "", "", 0},
        {5, true, "", "ann/USER1/PASS1", 0},
        {4, true, "USER2/PASS2", "USER2/PASS2", 0},
        {4, true, "nologin", "nologin", -3},
        {7, true, std::string(999, 'x'), std::string(999, 'x'), 999},
        {99, false, "", "", -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::string text = c.text;
        auto r = SendRequest(kPeerClass, c.code, c.withText ? &text : nullptr);
        ASSERT_EQ(r.status, SendStatus::Answered);
        EXPECT_EQ(r.result, c.expect);
        // The text is compared even when the result is -3: a handler that refuses without touching
        // the text sends "nologin" back as it was.
        EXPECT_EQ(text, c.expectText);
    }
}

TEST_F(PeerTest, CloseEndsTheReceiverWithoutAnswer) {
    auto r = SendRequest(kPeerClass, 3, nullptr);
    EXPECT_EQ(r.status, SendStatus::ClosedWithoutAnswer);
    // The process is gone a moment after its answer; its socket is left behind
    // and nobody answers on it any more.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (FindProgramWindow(kPeerClass) && std::chrono::steady_clock::now() < end) WaitServing(10);
    EXPECT_FALSE(FindProgramWindow(kPeerClass));
    // A socket file without a listener behind it counts as NotRunning, not as a ChannelError.
    EXPECT_EQ(SendRequest(kPeerClass, 2, nullptr).status, SendStatus::NotRunning);
}

TEST_F(PeerTest, ProgramsAskingEachOtherDoNotDeadlock) {
    // Has to listen before request 50 is sent, because the peer asks back under this class while
    // handling it.
    auto own = RequestListener::Create(kParentClass, [](int code, std::string* text) {
        if (code != 51 || !text || *text != "ping")
            return -1;
        *text = "pong";
        return 7;
    });
    ASSERT_EQ(own.status, RequestListener::Status::Listening);
    // No other thread serves the listener above, so its handler runs inside this call's wait.
    auto r = SendRequest(kPeerClass, 50, nullptr);
    ASSERT_EQ(r.status, SendStatus::Answered);
    EXPECT_EQ(r.result, 1007);
}

TEST_F(PeerTest, ConcurrentRequestsEachGetTheirOwnText) {
    constexpr int kSenders = 8;
    std::vector<std::string> texts(kSenders);
    std::vector<SendResult> results(kSenders);
    std::vector<std::thread> senders;
    for (int i = 0; i < kSenders; ++i) {
        // Length and fill letter depend on the index: sender 0 sends just "text-0", sender 3 adds
        // 300 times 'd'. A swapped or mixed text therefore shows up.
        texts[i] = "text-" + std::to_string(i) + std::string(static_cast<std::size_t>(100 * i), 'a' + i);
        // The index is copied because the loop changes it. Both vectors have their full size
        // before the first thread starts, so the elements stay in place, and each thread writes
        // only its own.
        senders.emplace_back([&, i] { results[i] = SendRequest(kPeerClass, 8, &texts[i]); });
    }
    for (auto& t : senders) t.join();
    for (int i = 0; i < kSenders; ++i) {
        std::string expect =
            "text-" + std::to_string(i) + std::string(static_cast<std::size_t>(100 * i), 'a' + i);
        std::reverse(expect.begin(), expect.end());
        EXPECT_EQ(results[i].status, SendStatus::Answered);
        EXPECT_EQ(texts[i], expect);
    }
}

TEST_F(ChannelTest, OwnListenerAnswersItsOwnProcess) {
    int calls = 0;
    auto created = RequestListener::Create(kParentClass, [&](int code, std::string* text) {
        ++calls;
        if (text)
            *text = "answer to " + *text;
        return code * 2;
    });
    ASSERT_EQ(created.status, RequestListener::Status::Listening);
    EXPECT_EQ(OwnWindowClass(), kParentClass);
    std::string text = "question";
    // Sender and receiver share one thread here: the call serves the process's own listener while
    // it waits. The result is 21 * 2 = 42.
    auto r = SendRequest(kParentClass, 21, &text);
    EXPECT_EQ(r.status, SendStatus::Answered);
    EXPECT_EQ(r.result, 42);
    EXPECT_EQ(text, "answer to question");
    EXPECT_EQ(calls, 1);
    // The probe of a search is no request.
    EXPECT_TRUE(FindProgramWindow(kParentClass));
    // Handles whatever the search left waiting on the listener; the count must stay at 1 after it.
    created.listener->ServePending(0);
    EXPECT_EQ(calls, 1);
    // Destroying the listener gives up the class: the process no longer owns a name and a search
    // finds nobody.
    created.listener.reset();
    EXPECT_EQ(OwnWindowClass(), "");
    EXPECT_FALSE(FindProgramWindow(kParentClass));
}

TEST_F(ChannelTest, AnswerTextIsBoundedAndCutAtItsNul) {
    auto created = RequestListener::Create(kParentClass, [](int code, std::string* text) {
        *text = code == 1 ? std::string(5000, 'z') : std::string("ab\0cd", 5);
        return 0;
    });
    ASSERT_EQ(created.status, RequestListener::Status::Listening);
    std::string text = "x";
    SendRequest(kParentClass, 1, &text);
    // The handler's 5000 characters are cut to the limit, and the request still gets its answer.
    EXPECT_EQ(text, std::string(kRequestTextMax, 'z'));
    text = "x";
    SendRequest(kParentClass, 2, &text);
    EXPECT_EQ(text, "ab");
}

TEST_F(ChannelTest, OneProcessPerWindowClass) {
    auto first = RequestListener::Create(kParentClass, [](int, std::string*) { return 0; });
    ASSERT_EQ(first.status, RequestListener::Status::Listening);
    auto second = RequestListener::Create(kParentClass, [](int, std::string*) { return 0; });
    EXPECT_EQ(second.status, RequestListener::Status::AlreadyRunning);
    EXPECT_FALSE(second.listener);
    // The class is free again as soon as its listener is gone, so the third attempt succeeds.
    first.listener.reset();
    auto third = RequestListener::Create(kParentClass, [](int, std::string*) { return 0; });
    EXPECT_EQ(third.status, RequestListener::Status::Listening);
}

TEST_F(ChannelTest, RefusedRequestsAndTargets) {
    auto created = RequestListener::Create(kParentClass, [](int, std::string*) { return 5; });
    ASSERT_EQ(created.status, RequestListener::Status::Listening);
    // One character over the limit. A request that is too long is refused outright, while an
    // answer that is too long is cut.
    std::string tooLong(kRequestTextMax + 1, 'a');
    EXPECT_EQ(SendRequest(kParentClass, 4, &tooLong).status, SendStatus::ChannelError);
    EXPECT_EQ(SendRequest("Nobody740.22.0", 2, nullptr).status, SendStatus::NotRunning);
    // The class serves as the socket's file name in the channel folder, so names with a slash or
    // made of dots could lead out of it. Sending to one reports NotRunning; listening under one
    // reports ChannelUnavailable.
    for (const char* bad : {"", ".", "..", "a/b", "../Circulation740.22.0", "tab\tclass"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsValidWindowClass(bad));
        EXPECT_EQ(SendRequest(bad, 2, nullptr).status, SendStatus::NotRunning);
        EXPECT_EQ(RequestListener::Create(bad, [](int, std::string*) { return 0; }).status,
                  RequestListener::Status::ChannelUnavailable);
    }
    EXPECT_FALSE(IsValidWindowClass(std::string(101, 'a')));
    EXPECT_TRUE(IsValidWindowClass(std::string(100, 'a')));
}

TEST_F(ChannelTest, GivesUpAfterItsWaitAndTheLateRequestIsHarmless) {
    int calls = 0;
    auto created = RequestListener::Create(kParentClass, [&](int, std::string*) { return ++calls; });
    ASSERT_EQ(created.status, RequestListener::Status::Listening);
    std::string text = "kept";
    // With a wait of 0 the sender gives up before its request is served, and its text must stay
    // untouched.
    auto r = SendRequest(kParentClass, 9, &text, 0);
    EXPECT_EQ(r.status, SendStatus::TimedOut);
    EXPECT_EQ(text, "kept");
    // The abandoned request is still queued. It is handled once, although nobody waits for the
    // answer any more.
    EXPECT_EQ(created.listener->ServePending(0), 1);
    EXPECT_EQ(calls, 1);
}

TEST(PeerCheck, OnlyTheOwnUserIsAllowed) {
    std::uint32_t own = OwnUserId();
    EXPECT_TRUE(IsPeerAllowed(own));
    // Each candidate differs from the own id: for user 1000 they are 1001, 33768 and 65534. If the
    // own id is 65534, 0 takes its place.
    for (std::uint32_t other : {own + 1, own ^ 0x8000u, 65534u == own ? 0u : 65534u})
        EXPECT_FALSE(IsPeerAllowed(other));
}

TEST(ChannelFolder, IsPrivateToTheUser) {
    vorla::test::TempDir temp;
    fs::path dir = temp.path() / "channel";
    fs::create_directory(dir);
    // Leaves the folder readable by others, so the check below shows that setting it as the
    // channel folder narrows it to the owner.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    SetChannelDirectory(dir.string());
    EXPECT_EQ(ChannelDirectory(), dir.string());
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    {
        auto created = RequestListener::Create(kParentClass, [](int, std::string*) { return 0; });
        ASSERT_EQ(created.status, RequestListener::Status::Listening);
        auto socketPerms = fs::status(dir / kParentClass).permissions() & fs::perms::all;
        EXPECT_EQ(socketPerms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    }
    // A symbolic link in its place is not followed.
    fs::path link = temp.path() / "link";
    // The link leads to a folder that was accepted a moment ago, so being a link is the only
    // reason to refuse it.
    fs::create_directory_symlink(dir, link);
    SetChannelDirectory(link.string());
    EXPECT_EQ(ChannelDirectory(), "");
    // Without a usable folder even a valid class gives ChannelError, not NotRunning.
    EXPECT_EQ(SendRequest(kParentClass, 2, nullptr).status, SendStatus::ChannelError);
    SetChannelDirectory({});
}

TEST_F(ChannelTest, EventLoopAnswersWhileTheProgramIsIdle) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    // Keeps references to argc and argv, so both are locals that outlive it.
    QCoreApplication app(argc, argv);
    int got = 0;
    auto created = RequestListener::Create(kParentClass, [&](int code, std::string*) {
        got = code;
        return 0;
    });
    ASSERT_EQ(created.status, RequestListener::Status::Listening);
    // Declared after the listener it refers to, so it is destroyed first.
    ListenerWatch watch(*created.listener);
    std::string args = "--ipc-ask \"" + dir_.path().string() + "\"";
    ASSERT_GE(vorla::platform::process::StartProgram(SelfPath().string(), args), 32);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Nothing here calls ServePending or sends a request, so code 41 from the started process can
    // only arrive through the event loop.
    while (got == 0 && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(got, 41);
}

}  // namespace

// The two helper modes are checked before the test framework starts; otherwise a started copy
// would run the whole suite again. The asking copy exits with 0 only if it was answered.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--ipc-peer")
        return RunPeer(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--ipc-ask") {
        SetChannelDirectory(argv[2]);
        return SendRequest(kParentClass, 41, nullptr, 10000).status == SendStatus::Answered ? 0 : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
