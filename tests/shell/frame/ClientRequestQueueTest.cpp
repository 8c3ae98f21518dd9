// The frame's queue of requests from other programs, as every client answers them: a
// request is checked inside the sender's call, queued with its own copy of the text
// and carried out later in arrival order; inside the frame's own server call the
// sender hears "busy".
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FrameFixture.h"
#include "core/ProgramKinds.h"
#include "platform/win/Application.h"

namespace win = vorla::win;

namespace {

constexpr unsigned kAskAgain = 0x0401;

// A client that knows request 50 (any text) and refuses the rest as garbled.
class QueueFrame : public ProbeFrame {
  public:
    int CheckClientRequest(int code, const std::string& text) override {
        checked.push_back(text);
        return code == 50 ? vorla::kClientOk : vorla::kClientChannelError;
    }
    void OnPostedClientRequest(int code, const std::string& text) override {
        carriedOut.emplace_back(code, text);
        // The first one makes a server call, during which another program asks.
        if (text == "first" && asker != nullptr) {
            asker->Post(kAskAgain);
            OnServerWaitPump();
        }
    }

    std::vector<std::string> checked;
    std::vector<std::pair<int, std::string>> carriedOut;
    win::Window* asker = nullptr;
};

// Another program's call, made while the frame pumps its server wait.
class Asker : public win::Window {
  public:
    explicit Asker(AMDIMainFrame& frame) : frame_(frame) {}
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&win::Window::ClassMessageMap(),
                                         {win::MapMessage(kAskAgain, &Asker::OnAsk)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    win::LResult OnAsk(win::WParam, win::LParam) {
        std::string text = "during the call";
        answers.push_back(frame_.OnClientRequest(50, &text));
        return 0;
    }
    std::vector<int> answers;

  private:
    AMDIMainFrame& frame_;
};

using ClientRequestQueueTest = FrameFixture;

TEST_F(ClientRequestQueueTest, AcceptedRequestsRunInOrderWithTheirOwnText) {
    auto owned = std::make_unique<QueueFrame>();
    QueueFrame& frame = *owned;
    frame_ = std::move(owned);
    ASSERT_TRUE(frame.LoadFrame());
    Asker asker(frame);
    ASSERT_TRUE(asker.Create("generic", "", 0, {0, 0, 1, 1}, nullptr, 0));
    frame.asker = &asker;

    std::string first = "first", second = "second", garbled = "garbled";
    EXPECT_EQ(frame.OnClientRequest(50, &first), vorla::kClientOk);
    EXPECT_EQ(frame.OnClientRequest(51, &garbled), vorla::kClientChannelError);
    EXPECT_EQ(frame.OnClientRequest(50, &second), vorla::kClientOk);
    // Checked inside the call; nothing carried out yet.
    EXPECT_EQ(frame.checked, (std::vector<std::string>{"first", "garbled", "second"}));
    EXPECT_TRUE(frame.carriedOut.empty());
    // The sender's buffers are its own again at once.
    first.assign(10, 'x');
    second.clear();

    win::PumpWaitingMessages();
    const std::vector<std::pair<int, std::string>> expected{{50, "first"}, {50, "second"}};
    EXPECT_EQ(frame.carriedOut, expected);
    // The request that came during the first one's server call was answered busy, unchecked.
    EXPECT_EQ(asker.answers, std::vector<int>{vorla::kClientBusy});
    EXPECT_EQ(frame.checked.size(), 3u);
    frame.asker = nullptr;
}

// A close asked for while accepted requests wait follows them: they are carried
// out first, then the window goes.
TEST_F(ClientRequestQueueTest, ACloseWaitsForTheAcceptedRequests) {
    auto owned = std::make_unique<QueueFrame>();
    QueueFrame& frame = *owned;
    frame_ = std::move(owned);
    ASSERT_TRUE(frame.LoadFrame());
    std::string text = "waiting";
    ASSERT_EQ(frame.OnClientRequest(50, &text), vorla::kClientOk);
    EXPECT_EQ(frame.OnClientRequest(vorla::kRequestClose, nullptr), vorla::kClientOk);
    EXPECT_TRUE(frame.IsWindow());
    win::PumpWaitingMessages();
    EXPECT_EQ(frame.carriedOut, (std::vector<std::pair<int, std::string>>{{50, "waiting"}}));
    win::PumpWaitingMessages();
    EXPECT_FALSE(frame.IsWindow());
}

// Steps asked inside a server call (a menu command handled during its wait) run from the
// message loop once the call is over, in their order, also after a nested call; outside
// a call at once.
TEST_F(ClientRequestQueueTest, StepsAskedInsideAServerCallRunInOrderOnceItIsOver) {
    ASSERT_TRUE(StartFrame());
    std::vector<std::string> ran;
    AMDIMainFrame& frame = *frame_;
    class Caller : public win::Window {
      public:
        std::function<void()> during;
        static const win::MessageMap& ClassMessageMap() {
            static const win::MessageMap map{&win::Window::ClassMessageMap(),
                                             {win::MapMessage(kAskAgain, &Caller::OnAsk)}};
            return map;
        }
        const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
        win::LResult OnAsk(win::WParam, win::LParam) {
            during();
            return 0;
        }
    } caller;
    ASSERT_TRUE(caller.Create("generic", "", 0, {0, 0, 1, 1}, nullptr, 0));
    caller.during = [&] {
        frame.RunOutsideServerCall([&] { ran.push_back("first"); });
        // A nested call of its own, with a step asked inside it too.
        caller.during = [&] { frame.RunOutsideServerCall([&] { ran.push_back("second"); }); };
        caller.Post(kAskAgain);
        frame.Send(win::msg::ServerWaitPump, 0, 0);
    };
    caller.Post(kAskAgain);
    frame.Send(win::msg::ServerWaitPump, 0, 0);
    frame.Send(win::msg::ServerWaitPump, 0, 0);
    EXPECT_TRUE(ran.empty());
    win::PumpWaitingMessages();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    win::PumpWaitingMessages();
    EXPECT_EQ(ran.size(), 2u);
    frame.RunOutsideServerCall([&] { ran.push_back("at once"); });
    EXPECT_EQ(ran.back(), "at once");
}

TEST_F(ClientRequestQueueTest, AFrameThatKnowsNoRequestsAnswersEveryOtherCodeAsUnknown) {
    ASSERT_TRUE(StartFrame());
    std::string text = "LIB01,P1";
    for (int code : {41, 43, 99})
        EXPECT_EQ(frame_->OnClientRequest(code, &text), vorla::kClientChannelError) << code;
    // The requests every frame answers itself still are.
    EXPECT_EQ(frame_->OnClientRequest(vorla::kRequestPresence, nullptr), vorla::kClientOk);
}

}  // namespace
