// The wait indicator: nested waits, the wait box, cancelling a server call by a click.
#include <gtest/gtest.h>

#include "TextsFixture.h"
#include "core/BusyIndicator.h"
#include "core/ServerConnection.h"
#include "core/SocketTable.h"
#include "core/TransportStatus.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Styles.h"
#include "platform/win/Images.h"
#include "platform/win/InputHold.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Template.h"
#include "platform/win/TestInput.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"

namespace win = vorla::win;

namespace {

// Builds a frame with a status bar and puts the indicator on it, then registers it as the one the
// free wait functions use. Tests read the results from pane_ and from the cursor depth measured
// against cursorBase_.
class BusyIndicatorTest : public TextsFixture {
protected:
    void SetUp() override {
        TextsFixture::SetUp();
        ASSERT_TRUE(frame_.Create("generic", "frame", win::style::Overlapped | win::style::Visible, {0, 0, 800, 600},
                                  nullptr, 0));
        win::SetMainWindow(&frame_);
        ASSERT_TRUE(statusBar_.Create("generic", "", win::style::Child | win::style::Visible, {0, 560, 800, 600},
                                      &frame_, 59393));
        ASSERT_EQ(indicator_.Create(vorla::kBusyWidth, vorla::kBusyHeight, &statusBar_), 1);
        indicator_.SetMessagePane([this](const std::string* text) { pane_ = text != nullptr ? *text : "<none>"; });
        vorla::SetBusyIndicator(&indicator_);
        // The wait cursor is counted outside the fixture, so tests compare with the depth found
        // here and not with zero.
        cursorBase_ = win::WaitCursorDepth();
    }
    void TearDown() override {
        // Both registrations are plain pointers to members of this fixture. They are withdrawn
        // here, before the members are destroyed, or later code would reach dead objects.
        vorla::SetBusyIndicator(nullptr);
        win::SetMainWindow(nullptr);
        TextsFixture::TearDown();
    }

    // Parents are declared before their children. Destruction runs in reverse, so the indicator
    // goes before the status bar and the status bar before the frame.
    win::Window frame_;
    win::Window statusBar_;
    vorla::BusyIndicator indicator_;
    std::string pane_;
    int cursorBase_ = 0;
};

TEST_F(BusyIndicatorTest, NestedWaitsStopAtTheFirstEndAndCountTheCursor) {
    // With the manual clock, time passes only through AdvanceClock, so the frame after each step
    // is certain.
    win::UseManualClock(true);
    vorla::BeginServerWait();
    EXPECT_NE(pane_.find("Waiting for the server"), std::string::npos);
    // The second begin neither restarts the animation nor adds a frame, but it does raise the
    // cursor depth to two above the base.
    vorla::BeginServerWait();
    EXPECT_TRUE(indicator_.IsBusy());
    EXPECT_EQ(win::Window::Capture(), &indicator_);
    EXPECT_EQ(indicator_.Frame(), 1);
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        // Each 200 ms moves one frame on. The sequence runs 1, 2, 3, 4 and back to 1, leaving out
        // 0, which is the idle picture.
        win::AdvanceClock(200);
        frames.push_back(indicator_.Frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 1, 2}));
    EXPECT_EQ(win::WaitCursorDepth(), cursorBase_ + 2);

    // Waits are nested for the cursor only. The first end already stops the animation, clears the
    // pane and gives up the mouse capture, while the depth falls from base + 2 to base + 1.
    vorla::EndServerWait();
    EXPECT_EQ(indicator_.Frame(), 0);
    EXPECT_FALSE(indicator_.IsBusy());
    EXPECT_EQ(pane_, "<none>");
    EXPECT_EQ(win::Window::Capture(), nullptr);
    EXPECT_EQ(win::WaitCursorDepth(), cursorBase_ + 1);
    // Enough time for five steps; a frame still at 0 shows that the timer was stopped and not just
    // hidden.
    win::AdvanceClock(1000);
    EXPECT_EQ(indicator_.Frame(), 0);
    vorla::EndServerWait();
    EXPECT_EQ(win::WaitCursorDepth(), cursorBase_);
    win::UseManualClock(false);
}

TEST_F(BusyIndicatorTest, WaitBoxOfModeTwoGoesWithTheEnd) {
    const std::string text = table_->GetStatusBarText("EXTRACTING_REMOTE_FILES", "");
    // Mode 2 opens a box that holds the text. It counts the cursor like BeginServerWait, so one
    // EndServerWait closes it and balances the depth.
    EXPECT_EQ(vorla::BeginWaitIndicator(text, 'L', 2), 1);
    ASSERT_TRUE(indicator_.HasWaitDialog());
    auto* dlg = indicator_.GetWaitDialog();
    EXPECT_EQ(dlg->Child(vorla::kWaitDialogText)->Text(), "Extracting files from the server...");
    EXPECT_NE(dlg->Style() & win::style::DialogFrame, 0u) << "a framed box";
    // Caption is a combination of bits that includes DialogFrame. If masking with it leaves
    // DialogFrame alone, the rest of the caption bits are missing.
    EXPECT_EQ(dlg->Style() & win::style::Caption, win::style::DialogFrame) << "without a caption";
    // The handle is kept because dlg must not be used once the wait has ended. Looking the handle
    // up again tells whether the window still exists.
    win::WindowHandle h = dlg->Handle();
    dlg->SetFocus();
    win::testing::PressKey(win::vk::Escape);  // does not close it
    EXPECT_NE(win::Window::FromHandle(h), nullptr);
    vorla::EndServerWait();
    EXPECT_FALSE(indicator_.HasWaitDialog());
    EXPECT_EQ(win::Window::FromHandle(h), nullptr);
    EXPECT_EQ(pane_, "<none>");  // cleared at the start only: the box held the text
    EXPECT_EQ(win::WaitCursorDepth(), cursorBase_);
}

// The reply's extra text ends the wait, whether or not there is a text to show.
TEST_F(BusyIndicatorTest, ServerMessageEndsTheWait) {
    for (const char* extra : {"010005Hello", "00", ""}) {
        SCOPED_TRACE(extra);
        vorla::BeginServerWait();
        ASSERT_TRUE(indicator_.IsBusy());
        // Wrapped in a std::string so that the characters are compared and not the two pointers.
        const bool shown = std::string(extra) == "010005Hello";
        std::size_t before = script_->MessageBoxes().size();
        if (shown) {
            // The answer is queued before the call, because the message box is modal and
            // ShowServerMessage returns only after it has been answered.
            script_->AnswerMessageBox(win::cmd::Ok);
        }
        vorla::requests::RequestResult r;
        r.extraText = extra;
        vorla::ShowServerMessage(nullptr, r);
        EXPECT_FALSE(indicator_.IsBusy());
        EXPECT_EQ(win::Window::Capture(), nullptr);
        // There is no EndServerWait in this loop: ShowServerMessage does the balancing itself. If
        // it did not, the depth would grow by one with each of the three texts.
        EXPECT_EQ(win::WaitCursorDepth(), cursorBase_);
        if (shown) {
            ASSERT_EQ(script_->MessageBoxes().size(), before + 1);
            EXPECT_EQ(script_->MessageBoxes().back().text, "Hello\n");
        } else {
            EXPECT_EQ(script_->MessageBoxes().size(), before);
        }
    }
}

TEST_F(BusyIndicatorTest, PrintDaemonShowsNothing) {
    // For this program kind the wait functions do nothing visible: no box, no animation and not
    // even the wait cursor.
    SetProgramKind(kProgramPrintDaemon);
    std::size_t windows = win::TopLevelWindows().size();
    vorla::BeginServerWait();
    EXPECT_EQ(vorla::BeginWaitIndicator("x", 'L', 2), 0);
    EXPECT_FALSE(indicator_.IsBusy());
    EXPECT_EQ(win::WaitCursorDepth(), cursorBase_);
    EXPECT_EQ(win::TopLevelWindows().size(), windows);
    // The begins above did not count, so this end must not count either; otherwise the depth would
    // drop below the base.
    vorla::EndServerWait();
    EXPECT_EQ(win::WaitCursorDepth(), cursorBase_);
    SetProgramKind(kProgramCirculation);
}

TEST_F(BusyIndicatorTest, WithoutIndicatorOnlyTheCursorWaits) {
    vorla::SetBusyIndicator(nullptr);
    // The 0 says that no indicator was shown, yet the cursor was still counted. The caller
    // therefore owes an EndServerWait whatever the result.
    EXPECT_EQ(vorla::BeginWaitIndicator("x", 'L', 1), 0);
    EXPECT_EQ(win::WaitCursorDepth(), cursorBase_ + 1);
    vorla::EndServerWait();
    EXPECT_EQ(win::WaitCursorDepth(), cursorBase_);
}

TEST_F(BusyIndicatorTest, ClickOnTheIndicatorCancelsTheServerCall) {
    using vorla::test::ScriptedReply;
    using vorla::test::ServerFault;
    vorla::test::StandInServer server{vorla::test::StandInOptions{"7.4", 0, 0, {}, {}}};
    ASSERT_TRUE(server.Start());
    // The server takes the request and then holds back its reply, so the call stays open until the
    // click ends it.
    server.SetDefaultReply(ScriptedReply::Fault(ServerFault::Stall));
    const vorla::TransportSettings plain = vorla::test::PlainTransportSettings();
    // Starts at -1 so that a click that never happened cannot pass for frame 0.
    int framesAtClick = -1;
    bool clicked = false;
    // The frame's wait pump: dispatch what waits; the user clicks once the server holds the call.
    vorla::ServerConnection connection(
        [&] {
            win::PumpWaitingMessages();
            // The pump runs over and over during the exchange. The request count makes sure that
            // the call has reached the server, and the flag limits the test to one click.
            if (!clicked && server.RequestCount() > 0) {
                clicked = true;
                // The pointer is over the frame, not over the indicator, and still shows the wait
                // shape.
                win::testing::MoveMouse(frame_, {10, 10});
                EXPECT_EQ(win::CurrentCursorShape(), win::CursorShape::Wait);
                win::testing::Click(indicator_);
                // Read while Exchange is still running: the animation stops with the click itself,
                // not when the call returns or the wait ends.
                framesAtClick = indicator_.Frame();
            }
        },
        plain);
    // A request of 2300 blanks with its fields written at fixed offsets, here 0 and 10. Each
    // replace overwrites as many characters as it inserts, so the length does not change.
    std::string request(2300, ' ');
    request.replace(0, 5, "C0100");
    request.replace(10, 4, "LIST");
    int length = static_cast<int>(request.size());
    int status = 0;
    vorla::BeginServerWait();
    connection.Exchange(server.ServerText(), length, request, status);
    EXPECT_EQ(status, vorla::kCancelled);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(framesAtClick, 0);
    EXPECT_FALSE(indicator_.IsBusy());
    EXPECT_EQ(win::Window::Capture(), &indicator_);  // held until the wait ends
    vorla::EndServerWait();
    EXPECT_EQ(win::Window::Capture(), nullptr);
    // Cancelling ended only the client's side. The server is still holding the call and is
    // released before the session is closed.
    server.ReleaseStall();
    vorla::test::EndClientSession();
}

// A click on the idle indicator has no call to cancel; the next call is not cancelled by it.
TEST_F(BusyIndicatorTest, ClickWhileIdleLeavesTheNextCallAlone) {
    vorla::test::StandInServer server{vorla::test::StandInOptions{"7.4", 0, 0, {}, {}}};
    ASSERT_TRUE(server.Start());
    server.SetDefaultReply(vorla::test::ScriptedReply::Echo());
    SetClientVersion("7.4");
    const vorla::TransportSettings plain = vorla::test::PlainTransportSettings();
    vorla::ServerConnection connection([] { win::PumpWaitingMessages(); }, plain);
    // The connection already exists but no wait has begun. If the click left a cancel request
    // behind, the exchange below would end with kCancelled and not with kTransportOk.
    win::testing::Click(indicator_);
    EXPECT_EQ(indicator_.Frame(), 0);
    EXPECT_FALSE(indicator_.IsBusy());
    std::string request(2300, ' ');
    request.replace(0, 5, "C0100");
    int length = static_cast<int>(request.size());
    int status = 0;
    vorla::BeginServerWait();
    connection.Exchange(server.ServerText(), length, request, status);
    vorla::EndServerWait();
    EXPECT_EQ(status, vorla::kTransportOk);
    vorla::test::EndClientSession();
}

// A dialog whose Search button calls the server, bracketed by the wait calls.
class SearchDialog : public win::Dialog {
public:
    SearchDialog(vorla::ServerConnection& c, std::string server) : win::Dialog(9300, nullptr), c_(c), server_(server) {}
    // Public, so that the test can read the outcome of the exchange after the dialog has closed.
    int status = 0;
    static const win::MessageMap& ClassMessageMap() {
        // Chained to the map of Dialog, so commands other than 3001, such as the Cancel that
        // Escape sends, are still handled there.
        static const win::MessageMap map{&win::Dialog::ClassMessageMap(),
                                         {win::MapCommand(3001, &SearchDialog::OnSearch)}};
        return map;
    }
    // Without this override the dialog would look commands up in the base map only, and the Search
    // button would not reach OnSearch.
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void OnSearch() {
        std::string request(2300, ' ');
        request.replace(0, 5, "C0100");
        int length = static_cast<int>(request.size());
        // Begin and end stand on both sides of the exchange without a condition between them, so a
        // cancelled call leaves the cursor depth balanced too.
        vorla::BeginServerWait();
        c_.Exchange(server_, length, request, status);
        vorla::EndServerWait();
    }

private:
    // Held by reference: the connection must outlive the dialog.
    vorla::ServerConnection& c_;
    std::string server_;
};

TEST_F(BusyIndicatorTest, ServerCallFromADialogIsCancelledByAClick) {
    using vorla::test::ScriptedReply;
    using vorla::test::ServerFault;
    // A static, so the template is added once even if the test is repeated in the same process.
    // 9300 is the number SearchDialog passes to its base, and 3001 is the command in its map.
    static bool added = win::Templates().AddSource(
        "busy", "dialog 9300 Search 0 0 120 40\n  defbutton 3001 \"Search\" 5 5 50 14\n  button 2 \"Close\" 60 5 50 14\nend\n");
    ASSERT_TRUE(added);
    vorla::test::StandInServer server{vorla::test::StandInOptions{"7.4", 0, 0, {}, {}}};
    ASSERT_TRUE(server.Start());
    server.SetDefaultReply(ScriptedReply::Fault(ServerFault::Stall));
    const vorla::TransportSettings plain = vorla::test::PlainTransportSettings();
    bool indicatorRan = false;
    vorla::ServerConnection connection(
        [&] {
            win::PumpWaitingMessages();
            if (!indicatorRan && server.RequestCount() > 0) {
                // Noted before the click, because the click stops the indicator. It is true only
                // if the animation was running and the pane held a text while the dialog's call
                // was open.
                indicatorRan = indicator_.IsBusy() && !pane_.empty() && pane_ != "<none>";
                win::testing::Click(indicator_);
            }
        },
        plain);
    SearchDialog dlg(connection, server.ServerText());
    // DoModal does not return until the dialog ends, so the user's part is scripted here and runs
    // inside it.
    script_->OnDialog([&](win::Dialog& d) {
        // The key press runs the whole search before it returns: OnSearch, the exchange, and the
        // click made from the pump.
        win::testing::PressKey(win::vk::Return);  // the default button: Search
        // Cancelling the call must leave the dialog open. It is the Escape after this that ends
        // it, with Cancel as the result.
        EXPECT_FALSE(d.IsEnded());
        win::testing::PressKey(win::vk::Escape);
    });
    EXPECT_EQ(dlg.DoModal(), win::cmd::Cancel);
    EXPECT_TRUE(indicatorRan);
    EXPECT_EQ(dlg.status, vorla::kCancelled);
    EXPECT_FALSE(indicator_.IsBusy());
    EXPECT_EQ(win::WaitCursorDepth(), cursorBase_);
    server.ReleaseStall();
    vorla::test::EndClientSession();
}

// A window that notes the clicks and characters it is given, in order.
class NotingWindow : public win::Window {
public:
    // One log for both kinds of input, so that their order can be compared: "a[click]bc" is a
    // character, a click, then two characters.
    std::string seen;

protected:
    win::LResult WindowProc(const win::Message& m) override {
        if (m.id == win::msg::LButtonDown)
            seen += "[click]";
        else if (m.id == win::msg::Char)
            seen += static_cast<char>(m.wParam);
        // The message is noted and then passed on, so the window otherwise behaves as usual.
        return win::Window::WindowProc(m);
    }
};

// A click beside the indicator and the keys typed after it while a call runs are not
// lost: they wait, in their order, and reach their window once the wait ends.
TEST_F(BusyIndicatorTest, ClickAndKeysDuringACallArriveInOrderAfterIt) {
    NotingWindow editor;
    ASSERT_TRUE(editor.Create("generic", "", win::style::Child | win::style::Visible | win::style::TabStop,
                              {10, 10, 300, 200}, &frame_, 77));
    // Typed characters go to the window with the focus, so the editor needs it before the first
    // TypeText.
    editor.SetFocus();
    win::testing::TypeText("a");
    vorla::BeginServerWait();
    // The click is held back, and so are the keys after it. If "bc" went straight through, the
    // editor would end up with "abc[click]".
    win::testing::ClickAt(editor, {20, 20});
    win::testing::TypeText("bc");
    EXPECT_EQ(editor.seen, "a");  // nothing reaches the program during the call
    EXPECT_GT(win::HeldInputCount(), 0);
    // A click on the indicator still cancels at once.
    win::testing::Click(indicator_);
    EXPECT_FALSE(indicator_.IsBusy());
    vorla::EndServerWait();
    EXPECT_EQ(editor.seen, "a");  // delivered from the message loop, not inside the end of the wait
    win::PumpWaitingMessages();
    EXPECT_EQ(editor.seen, "a[click]bc");
    EXPECT_EQ(win::HeldInputCount(), 0);
    // Without a call, input goes straight through.
    win::testing::TypeText("d");
    EXPECT_EQ(editor.seen, "a[click]bcd");
    // During a call, keys with no click waiting before them reach the program at once
    // (a scanner's codes while a loan waits are queued by the desk itself).
    vorla::BeginServerWait();
    win::testing::TypeText("e");
    EXPECT_EQ(editor.seen, "a[click]bcde");
    EXPECT_EQ(win::HeldInputCount(), 0);
    vorla::EndServerWait();
}

// Each frame shows its own picture of the installation: 503 idle, 504 to 507 the
// animation's steps. The pictures here are plain colours, so the pixel tells which one shows.
TEST_F(BusyIndicatorTest, EachFrameShowsItsPicture) {
    const std::filesystem::path folder = root_ / "vorlacom" / "Bmp" / "Images";
    std::filesystem::create_directories(folder);
    // The index is the frame number in both arrays. The expected values hold red in the lowest
    // byte: 'R' is 0x0000DC and 'B' is 0xD77800.
    const char colours[vorla::kBusyPictures] = {'f', 'R', 'G', 'B', 'y'};
    const std::uint32_t expected[vorla::kBusyPictures] = {0xF0F0F0u, 0x0000DCu, 0x009600u, 0xD77800u, 0x00D7FFu};
    for (int i = 0; i < vorla::kBusyPictures; ++i) {
        // Each picture is defined under a number of its own and saved under the installation's:
        // for i = 1, 90504 becomes 504.png, the picture of frame 1.
        std::string source = "image " + std::to_string(90503 + i) + "\n";
        for (int y = 0; y < vorla::kBusyHeight; ++y) {
            source += std::string(vorla::kBusyWidth, colours[i]) + "\n";
        }
        ASSERT_TRUE(win::AddImageSource(source + "end\n"));
        ASSERT_TRUE(win::SaveImage(90503 + i, (folder / (std::to_string(503 + i) + ".png")).string()));
    }

    // The fixture's indicator_ was constructed before these files existed, so the test makes a
    // second one after writing them.
    vorla::BusyIndicator indicator;
    for (int frame = 0; frame < vorla::kBusyPictures; ++frame) {
        EXPECT_TRUE(indicator.HasPicture(frame)) << frame;
    }
    ASSERT_EQ(indicator.Create(vorla::kBusyWidth, vorla::kBusyHeight, &statusBar_), 1);
    indicator.SetMessagePane([](const std::string*) {});
    vorla::SetBusyIndicator(&indicator);
    const win::Point inside{vorla::kBusyWidth / 2, vorla::kBusyHeight / 2};
    EXPECT_EQ(win::WindowPixel(indicator, inside), expected[0]);

    win::UseManualClock(true);
    vorla::BeginServerWait();
    // Six steps show frames 1, 2, 3, 4, 1 and 2, which takes in the return from the last picture
    // to the first.
    for (int step = 0; step < 6; ++step) {
        const int frame = indicator.Frame();
        // Frame 0 here would mean that the animation is not running, and its picture would then
        // match expected[0] unnoticed.
        ASSERT_GE(frame, 1);
        EXPECT_EQ(win::WindowPixel(indicator, inside), expected[frame]) << "frame " << frame;
        win::AdvanceClock(vorla::kBusyTimerMilliseconds);
    }
    vorla::EndServerWait();
    win::UseManualClock(false);
    EXPECT_EQ(win::WindowPixel(indicator, inside), expected[0]);
    // The local indicator is destroyed at the end of this test, before TearDown runs, so the
    // registration goes back to the fixture's.
    vorla::SetBusyIndicator(&indicator_);
}

// Without the pictures (a broken installation) the indicator still draws and animates.
TEST_F(BusyIndicatorTest, MissingPicturesLeaveAPlainGauge) {
    vorla::BusyIndicator indicator;
    EXPECT_FALSE(indicator.HasPicture(0));
    ASSERT_EQ(indicator.Create(vorla::kBusyWidth, vorla::kBusyHeight, &statusBar_), 1);
    const win::Point cell{5, vorla::kBusyHeight / 2};
    const std::uint32_t idle = win::WindowPixel(indicator, cell);
    // Colours here leave the top byte at zero, so a value with every bit set is not one of them.
    EXPECT_NE(idle, 0xFFFFFFFFu);
    indicator.SetMessagePane([](const std::string*) {});
    // Started and stopped on the object itself, because the registered indicator is still the
    // fixture's.
    indicator.Start("x", 'L', 1);
    EXPECT_NE(win::WindowPixel(indicator, cell), idle);
    indicator.Stop();
    // The same pixel changes with the start and returns to its idle colour with the stop, so the
    // gauge is redrawn both times.
    EXPECT_EQ(win::WindowPixel(indicator, cell), idle);
}

}  // namespace
