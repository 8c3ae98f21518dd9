// Windows, message maps, re-entrant dispatch, the posted queue and timers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/DrawContext.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/MaximizeLock.h"
#include "platform/win/TestInput.h"
#include "platform/win/Window.h"
#include "platform/win/WindowShapes.h"
#include "support/ProcessMemory.h"

namespace vorla::win {
namespace {

constexpr unsigned kPing = msg::User + 1;
constexpr unsigned kCloseSelf = msg::User + 2;

// Records what reached it; the base class of the map chain test.
class Recorder : public Window {
public:
    std::vector<std::string> log;

    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(),
                                    {
                                        MapMessage(kPing, &Recorder::OnPing),
                                        MapCommand(100, &Recorder::OnBaseCommand),
                                    }};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    LResult OnPing(WParam w, LParam) {
        log.push_back("ping " + std::to_string(w));
        return static_cast<LResult>(w * 2);
    }
    void OnBaseCommand() { log.push_back("base 100"); }
};

class Derived : public Recorder {
public:
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Recorder::ClassMessageMap(),
                                    {
                                        MapCommand(100, &Derived::OnCommand100),
                                        MapCommandRange(200, 210, &Derived::OnRange),
                                        MapControl(notify::EditChange, 300, &Derived::OnEditChange),
                                        MapUpdate(100, &Derived::OnUpdate100),
                                        MapMessage(kCloseSelf, &Derived::OnCloseSelf),
                                        MapMessage(msg::Timer, &Derived::OnTimer),
                                    }};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    void OnCommand100() { log.push_back("derived 100"); }
    void OnRange(int id) { log.push_back("range " + std::to_string(id)); }
    void OnEditChange() { log.push_back("edit change 300"); }
    void OnUpdate100(CommandState& s) { s.Enable(false); }
    LResult OnCloseSelf(WParam, LParam) {
        Destroy();
        // Still safe to use members: the object is released only after the dispatch.
        log.push_back("closed in handler");
        return 7;
    }
    LResult OnTimer(WParam id, LParam) {
        log.push_back("timer " + std::to_string(id) + " at " + std::to_string(ClockNow() - start));
        return 0;
    }
    std::int64_t start = 0;
};

// A child that handles its own change notice first (reflection).
class SelfHandling : public Window {
public:
    int own = 0;
    bool passOn = false;
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(), {MapReflect(notify::EditChange, &SelfHandling::OnChange)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnChange() {
        ++own;
        return !passOn;
    }
};

TEST(WindowMessages, MapChainAndCommandsRouteToTheRightHandler) {
    Derived w;
    ASSERT_TRUE(w.Create("generic", "frame", style::Overlapped, {0, 0, 100, 100}, nullptr, 0));
    EXPECT_EQ(w.Send(kPing, 21), 42);  // found in the base's table
    w.SendCommand(100, 0, nullptr);    // the derived entry hides the base's
    w.SendCommand(205, 1, nullptr);    // accelerator code counts as a command
    w.SendCommand(211, 0, nullptr);    // outside the range: nobody
    std::vector<std::string> expected{"ping 21", "derived 100", "range 205"};
    EXPECT_EQ(w.log, expected);

    CommandState s;
    s.id = 100;
    EXPECT_TRUE(w.UpdateCommand(s));
    EXPECT_FALSE(s.enabled);
    CommandState other;
    other.id = 101;
    EXPECT_FALSE(w.UpdateCommand(other));
}

TEST(WindowMessages, ReflectedNoticeIsHandledByTheControlFirst) {
    Derived parent;
    ASSERT_TRUE(parent.Create("generic", "", style::Overlapped, {0, 0, 100, 100}, nullptr, 0));
    SelfHandling child;
    ASSERT_TRUE(child.Create("generic", "", style::Child | style::Visible, {0, 0, 10, 10}, &parent, 300));

    parent.SendCommand(300, notify::EditChange, &child);
    EXPECT_EQ(child.own, 1);
    EXPECT_TRUE(parent.log.empty());

    child.passOn = true;
    parent.SendCommand(300, notify::EditChange, &child);
    EXPECT_EQ(child.own, 2);
    EXPECT_EQ(parent.log, std::vector<std::string>{"edit change 300"});
}

TEST(WindowMessages, WindowDestroyedInItsOwnHandlerIsReleasedAfterTheDispatch) {
    Derived w;
    ASSERT_TRUE(w.Create("generic", "", style::Overlapped, {0, 0, 50, 50}, nullptr, 0));
    Window child;
    ASSERT_TRUE(child.Create("generic", "", style::Child, {0, 0, 5, 5}, &w, 1));
    WindowHandle h = w.Handle();
    EXPECT_EQ(w.Send(kCloseSelf), 7);
    EXPECT_FALSE(w.IsWindow());
    EXPECT_FALSE(child.IsWindow());  // children go first
    EXPECT_EQ(Window::FromHandle(h), nullptr);
    EXPECT_EQ(w.Send(kPing, 1), 0);  // no window: nothing dispatched
    EXPECT_EQ(w.log.back(), "closed in handler");
}

TEST(WindowMessages, PostedMessagesArriveInOrderAndSkipDestroyedWindows) {
    Derived a;
    Derived b;
    ASSERT_TRUE(a.Create("generic", "", style::Overlapped, {0, 0, 10, 10}, nullptr, 0));
    ASSERT_TRUE(b.Create("generic", "", style::Overlapped, {0, 0, 10, 10}, nullptr, 0));
    a.Post(kPing, 1);
    b.Post(kPing, 2);
    a.Post(kPing, 3);
    b.Destroy();
    EXPECT_TRUE(a.log.empty());
    PumpWaitingMessages();
    EXPECT_EQ(a.log, (std::vector<std::string>{"ping 1", "ping 3"}));
    EXPECT_TRUE(b.log.empty());
}

// What a program freed stays resident with the allocator while blocks still in use lie
// between the freed ones; once a top-level window has gone (a dialog closed, a screen
// left), the free pages go back to the system, so hours of work through every screen do
// not keep the most the program ever held.
TEST(WindowMemory, FreedPagesGoBackOnceATopLevelWindowHasGone) {
    constexpr int kBlocks = 40000;  // about 40 MB in blocks of 1000 bytes
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::make_unique<char[]>(1000));
        std::memset(blocks.back().get(), 1, 1000);
    }
    // One block in 64 kept: the holes between them are free, yet resident.
    for (int i = 0; i < kBlocks; ++i)
        if (i % 64 != 0)
            blocks[static_cast<std::size_t>(i)].reset();
    const long held = vorla::test::MemoryOfProcess(::getpid()).rss;
    ASSERT_GT(held, 0);

    Window dialog;
    ASSERT_TRUE(dialog.Create("generic", "", style::Overlapped, {0, 0, 100, 80}, nullptr, 0));
    dialog.Destroy();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    long now = held;
    while (std::chrono::steady_clock::now() < until) {
        PumpWaitingMessages();
        now = vorla::test::MemoryOfProcess(::getpid()).rss;
        if (held - now > 20 * 1024)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(held - now, 20 * 1024) << "resident " << held << " KiB before, " << now << " KiB after";
}

TEST(WindowMessages, SendToDescendantsReachesEveryLevel) {
    Recorder top;
    ASSERT_TRUE(top.Create("generic", "", style::Overlapped, {0, 0, 10, 10}, nullptr, 0));
    Recorder mid;
    Recorder leaf;
    ASSERT_TRUE(mid.Create("generic", "", style::Child, {0, 0, 5, 5}, &top, 1));
    ASSERT_TRUE(leaf.Create("generic", "", style::Child, {0, 0, 5, 5}, &mid, 2));
    top.SendToDescendants(kPing, 5);
    EXPECT_TRUE(top.log.empty());
    EXPECT_EQ(mid.log.size(), 1u);
    EXPECT_EQ(leaf.log.size(), 1u);
    top.PostToDescendants(kPing, 6);
    PumpWaitingMessages();
    EXPECT_EQ(mid.log.size(), 2u);
    EXPECT_EQ(leaf.log.size(), 2u);
    EXPECT_EQ(top.Descendant(2), &leaf);
    EXPECT_TRUE(leaf.IsChildOf(top));
}

TEST(WindowTimers, ManualClockDeliversDueTimersInOrder) {
    UseManualClock(true);
    Derived w;
    ASSERT_TRUE(w.Create("generic", "", style::Overlapped, {0, 0, 10, 10}, nullptr, 0));
    w.start = ClockNow();
    w.SetTimer(1, 200);
    w.SetTimer(2, 500);
    AdvanceClock(199);
    EXPECT_TRUE(w.log.empty());
    AdvanceClock(401);  // now 600
    std::vector<std::string> expected{"timer 1 at 200", "timer 1 at 400", "timer 2 at 500", "timer 1 at 600"};
    EXPECT_EQ(w.log, expected);
    EXPECT_TRUE(w.KillTimer(1));
    EXPECT_FALSE(w.KillTimer(1));
    w.Destroy();  // timers go with the window
    AdvanceClock(1000);
    EXPECT_EQ(w.log.size(), expected.size());
    UseManualClock(false);
}

TEST(WindowClasses, RegisteredClassIsFoundByName) {
    ASSERT_TRUE(RegisterWindowClass({"Circulation740.22.0", "generic", nullptr}));
    EXPECT_FALSE(RegisterWindowClass({"Circulation740.22.0", "generic", nullptr}));
    Window main;
    ASSERT_TRUE(main.Create("Circulation740.22.0", "Desk", style::Overlapped, {0, 0, 10, 10}, nullptr, 0));
    EXPECT_EQ(FindWindowByClass("Circulation740.22.0"), &main);
    EXPECT_EQ(FindWindowByClass("Circulation740.22.0", "Other"), nullptr);
    main.Destroy();
    EXPECT_EQ(FindWindowByClass("Circulation740.22.0"), nullptr);
    Window unknown;
    EXPECT_FALSE(unknown.Create("NoSuchClass", "", 0, {}, nullptr, 0));
}

// Draws each text twice on a row: at the left as one line at a cell's top left (the
// list cells' way, drawn from a layout made once), at the right in a rectangle left
// unclipped; a third row draws a text wider than its clipping cell.
class PaintedTexts : public Window {
public:
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(), {MapMessage(msg::Paint, &PaintedTexts::OnPaint)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    LResult OnPaint(WParam, LParam) {
        PaintContext dc(*this);
        dc->FillRect({0, 0, 240, 90}, Rgb(255, 255, 255));
        dc->SetTransparentText(true);
        dc->SetTextColor(Rgb(0, 0, 0));
        Font bold;
        bold.height = 16;
        bold.weight = 700;
        heights.clear();
        for (int row = 0; row < 2; ++row) {
            if (row == 1)
                dc->SelectFont(bold);
            const int top = row * 30;
            heights.push_back(dc->DrawText("Wq, 12ab", {0, top, 100, top + 20}, dt::Left | dt::SingleLine | dt::NoPrefix));
            heights.push_back(dc->DrawText("Wq, 12ab", {120, top, 240, top + 20}, dt::Left | dt::NoPrefix | dt::NoClip));
        }
        dc->DrawText("WWWWWW", {0, 60, 10, 80}, dt::Left | dt::SingleLine | dt::NoPrefix);
        return 0;
    }
    std::vector<int> heights;
};

TEST(WindowDrawing, ALineOfTextDrawnFromItsKeptLayoutLooksAsOneLaidOutAfresh) {
    Window top;
    ASSERT_TRUE(top.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 260, 110}, nullptr, 0));
    PaintedTexts p;
    ASSERT_TRUE(p.Create("generic", "", style::Child | style::Visible, {0, 0, 240, 90}, &top, 1));
    // Every pixel grab paints the window again: the rows after the first come from the
    // layouts kept by then.
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row == 0 ? "the window's font" : "a bold font");
        int inked = 0;
        for (int y = row * 30; y < row * 30 + 20; y += 1) {
            for (int x = 0; x < 90; x += 2) {
                const std::uint32_t kept = WindowPixel(p, {x, y});
                ASSERT_EQ(kept, WindowPixel(p, {120 + x, y})) << x << "," << y;
                inked += kept != Rgb(255, 255, 255) ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 20);
    }
    ASSERT_EQ(p.heights.size(), 4u);
    EXPECT_EQ(p.heights[0], p.heights[1]);
    EXPECT_EQ(p.heights[2], p.heights[3]);
    EXPECT_GT(p.heights[2], p.heights[0]);
    // Nothing of the wide text shows beyond its cell.
    for (int x = 10; x < 60; x += 3)
        for (int y = 60; y < 80; y += 3)
            ASSERT_EQ(WindowPixel(p, {x, y}), Rgb(255, 255, 255)) << x << "," << y;
}

// Paints itself: a filled square and a framed border.
class Painted : public Window {
public:
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(), {MapMessage(msg::Paint, &Painted::OnPaint)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    LResult OnPaint(WParam, LParam) {
        PaintContext dc(*this);
        dc->FillRect({0, 0, 20, 20}, Rgb(200, 0, 0));
        dc->SelectPen({Rgb(0, 0, 200), 1, false});
        dc->Line({0, 25}, {40, 25});
        return 0;
    }
};

TEST(WindowDrawing, PaintHandlerBackBufferAndColours) {
    Window top;
    ASSERT_TRUE(top.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 100, 100}, nullptr, 0));
    Painted p;
    ASSERT_TRUE(p.Create("generic", "", style::Child | style::Visible, {0, 0, 50, 50}, &top, 1));
    EXPECT_EQ(WindowPixel(p, {5, 5}), Rgb(200, 0, 0));
    EXPECT_EQ(WindowPixel(p, {10, 25}), Rgb(0, 0, 200));
    EXPECT_EQ(WindowPixel(p, {99, 99}), 0xFFFFFFFFu);

    // Drawing outside a paint lands on the back buffer and shows from then on.
    Window plain;
    ASSERT_TRUE(plain.Create("generic", "", style::Child | style::Visible, {50, 0, 100, 50}, &top, 2));
    {
        auto dc = plain.GetClientContext();
        ASSERT_NE(dc, nullptr);
        dc->FillRect({0, 0, 10, 10}, Rgb(0, 150, 0));
    }
    EXPECT_EQ(WindowPixel(plain, {3, 3}), Rgb(0, 150, 0));
    plain.SetBackColor(Rgb(10, 20, 30));
    EXPECT_EQ(WindowPixel(plain, {30, 30}), Rgb(10, 20, 30));
    EXPECT_EQ(SystemColor(syscolor::ButtonFace), Rgb(240, 240, 240));
}

// Paints on screen and keeps its back buffer in step in the same paint, as the record
// editor does; counts its paints.
class PaintedWithBuffer : public Window {
public:
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(), {MapMessage(msg::Paint, &PaintedWithBuffer::OnPaint)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    LResult OnPaint(WParam, LParam) {
        ++paints;
        PaintContext dc(*this);
        if (auto buffer = GetClientContext())
            buffer->FillRect({0, 0, 20, 20}, Rgb(0, 120, 0));
        dc->FillRect({0, 0, 20, 20}, Rgb(0, 120, 0));
        return 0;
    }
    int paints = 0;
};

// The back buffer drawn inside the window's own paint asks for no further paint: the
// window is painted once and then stays still, instead of being painted again on every
// turn of the event loop.
TEST(WindowDrawing, TheBufferDrawnInItsOwnPaintAsksForNoOtherPaint) {
    Window top;
    ASSERT_TRUE(top.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 100, 100}, nullptr, 0));
    PaintedWithBuffer p;
    ASSERT_TRUE(p.Create("generic", "", style::Child | style::Visible, {0, 0, 50, 50}, &top, 1));
    p.Invalidate();
    for (int i = 0; i < 20 && p.paints == 0; ++i)
        PumpWaitingMessages();
    ASSERT_GT(p.paints, 0);
    const int settled = p.paints;
    for (int i = 0; i < 20; ++i)
        PumpWaitingMessages();
    EXPECT_EQ(p.paints, settled);
    EXPECT_EQ(WindowPixel(p, {5, 5}), Rgb(0, 120, 0));
}

// Paints only into its back buffer (its client context), inside its own paint.
class PaintedIntoBuffer : public Window {
  public:
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(),
                                    {MapMessage(msg::Paint, &PaintedIntoBuffer::OnPaint)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    LResult OnPaint(WParam, LParam) {
        if (auto buffer = GetClientContext())
            buffer->FillRect({0, 0, 20, 20}, Rgb(0, 0, 160));
        return 0;
    }
};

// A hidden window keeps no picture of itself: the buffer that held what was drawn outside
// its paint goes as it hides (a program's hidden screens would each keep one), and its
// paint draws it whole when it shows again, what it draws into its buffer there included.
TEST(WindowDrawing, AHiddenWindowKeepsNoBufferAndShowsWholeAgain) {
    Window top;
    ASSERT_TRUE(top.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 300, 300}, nullptr, 0));
    Window large;
    ASSERT_TRUE(large.Create("generic", "", style::Child | style::Visible, {0, 0, 2000, 2000}, &top, 1));
    {
        auto dc = large.GetClientContext();  // a buffer of 2000 x 2000 pixels, 16 MB
        ASSERT_NE(dc, nullptr);
        dc->FillRect({0, 0, 2000, 2000}, Rgb(0, 150, 0));
    }
    const long drawn = vorla::test::MemoryOfProcess(::getpid()).rss;
    large.Show(false);
    const long hidden = vorla::test::MemoryOfProcess(::getpid()).rss;
    EXPECT_GT(drawn - hidden, 10 * 1024) << "resident " << drawn << " KiB drawn, " << hidden << " KiB hidden";

    PaintedIntoBuffer p;
    ASSERT_TRUE(p.Create("generic", "", style::Child | style::Visible, {0, 0, 50, 50}, &top, 2));
    EXPECT_EQ(WindowPixel(p, {5, 5}), Rgb(0, 0, 160));  // its first paint
    p.Show(false);
    p.Show(true);
    EXPECT_EQ(WindowPixel(p, {5, 5}), Rgb(0, 0, 160));  // its first since it was hidden
}

// The caption's buttons and the stays-on-top state change on a top-level window without
// hiding it: a hidden shown window is unmapped and withdrawn, and a window manager may let
// it go for good. A window not yet shown stays hidden.
TEST(WindowStyles, CaptionAndTopMostChangesNeverHideTheWindow) {
    struct Case {
        const char* name;
        std::function<void(Window&)> change;
        std::function<bool(const Window&)> done;
    };
    const Case cases[] = {
        {"minimise box off", [](Window& w) { SetMinimizeBox(w, false); },
         [](const Window& w) { return !HasMinimizeBox(w); }},
        {"minimise box off and on", [](Window& w) { SetMinimizeBox(w, false), SetMinimizeBox(w, true); },
         [](const Window& w) { return HasMinimizeBox(w); }},
        {"fixed frame", [](Window& w) { SetFixedFrame(w, true); },
         [](const Window& w) { return HasFixedFrame(w) && HasMinimizeBox(w); }},
        {"fixed frame and back", [](Window& w) { SetFixedFrame(w, true), SetFixedFrame(w, false); },
         [](const Window& w) { return !HasFixedFrame(w); }},
        {"maximise-locked", [](Window& w) { SetMaximizeLock(w, true); },
         [](const Window& w) { return IsMaximizeLocked(w) && IsMaximized(w) && !HasMaximizeBox(w); }},
        {"maximise-locked without a minimise box",
         [](Window& w) { SetMinimizeBox(w, false), SetMaximizeLock(w, true), SetMinimizeBox(w, false); },
         [](const Window& w) { return IsMaximizeLocked(w) && !HasMaximizeBox(w) && !HasMinimizeBox(w); }},
        {"maximise-locked, a minimise box given back",
         [](Window& w) { SetMinimizeBox(w, false), SetMaximizeLock(w, true), SetMinimizeBox(w, true); },
         [](const Window& w) { return IsMaximizeLocked(w) && !HasMaximizeBox(w) && HasMinimizeBox(w); }},
        {"maximise-locked and back", [](Window& w) { SetMaximizeLock(w, true), SetMaximizeLock(w, false); },
         [](const Window& w) { return !IsMaximizeLocked(w) && HasMaximizeBox(w); }},
        {"top-most", [](Window& w) { SetTopMost(w, true); }, [](const Window& w) { return IsTopMost(w); }},
        {"top-most taking the focus", [](Window& w) { SetTopMost(w, true, true); },
         [](const Window& w) { return IsTopMost(w); }},
        {"top-most and back", [](Window& w) { SetTopMost(w, true), SetTopMost(w, false); },
         [](const Window& w) { return !IsTopMost(w); }},
    };
    for (const Case& c : cases) {
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (shown ? ", shown" : ", not shown"));
            Window w;
            ASSERT_TRUE(w.Create("generic", "frame", style::Overlapped, {0, 0, 200, 100}, nullptr, 0));
            w.Show(shown);
            EXPECT_EQ(testing::HidesDuring(w, [&] { c.change(w); }), 0);
            EXPECT_TRUE(c.done(w));
            EXPECT_EQ(w.IsVisible(), shown);
            w.Destroy();
        }
    }
}

// Asked to come to the front without the queue being run, a shown window is raised and
// becomes the active one once the desktop's answer is taken; a hidden one says it could not.
TEST(WindowStyles, AnActivationAskedForIsGivenOnceTheQueueRuns) {
    Window other, w;
    ASSERT_TRUE(other.Create("generic", "other", style::Overlapped, {0, 0, 200, 100}, nullptr, 0));
    ASSERT_TRUE(w.Create("generic", "frame", style::Overlapped, {0, 0, 200, 100}, nullptr, 0));
    EXPECT_FALSE(RaiseAndAskActivation(w));
    other.Show(true);
    w.Show(true);
    ASSERT_TRUE(RaiseAndActivate(other));
    EXPECT_TRUE(RaiseAndAskActivation(w));
    for (int pass = 0; pass < 20 && !IsActiveWindow(w); ++pass)
        PumpWaitingMessages();
    EXPECT_TRUE(IsActiveWindow(w));
    EXPECT_FALSE(IsActiveWindow(other));
}

// A fixed frame has no sizing border or maximise box, yet takes every size the program moves it to.
TEST(WindowStyles, AFixedFrameTakesTheSizesTheProgramGivesIt) {
    Window w;
    ASSERT_TRUE(w.Create("generic", "frame", style::Overlapped, {0, 0, 200, 100}, nullptr, 0));
    SetFixedFrame(w, true);
    for (const Rect r : {Rect{10, 20, 310, 170}, Rect{10, 20, 110, 60}}) {
        w.Move(r);
        EXPECT_EQ(w.WindowRect().Width(), r.Width());
        EXPECT_EQ(w.WindowRect().Height(), r.Height());
        EXPECT_TRUE(HasFixedFrame(w));
    }
    w.Destroy();
}

// A frame locked to fill the work area stays over it whatever asks it to be smaller:
// the program's restore, a move or a size from outside.
TEST(WindowStyles, AMaximiseLockedFrameKeepsFillingTheWorkArea) {
    Window w;
    ASSERT_TRUE(w.Create("generic", "frame", style::Overlapped, {10, 20, 310, 220}, nullptr, 0));
    // A frame has its windows before it is locked.
    Window pane;
    ASSERT_TRUE(pane.Create("generic", "", style::Child | style::Visible, {0, 0, 50, 40}, &w, 1));
    w.Show(true);
    SetMaximizeLock(w, true);
    const Rect area = WorkAreaRect();
    const auto fills = [&] {
        const Rect r = w.WindowRect();
        return r.left == area.left && r.top == area.top && r.Width() == area.Width() && r.Height() == area.Height();
    };
    EXPECT_TRUE(fills());
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"restored by the program", [&] { Maximize(w, false); }},
        {"moved and sized", [&] { w.Move({30, 40, 230, 140}); }},
        {"maximised again", [&] { Maximize(w, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        while (PumpWaitingMessages()) {
        }
        EXPECT_TRUE(fills()) << w.WindowRect().left << "," << w.WindowRect().top << " " << w.WindowRect().Width()
                             << "x" << w.WindowRect().Height();
        EXPECT_TRUE(IsMaximized(w));
        EXPECT_FALSE(HasMaximizeBox(w));
    }
    Minimize(w, true);
    EXPECT_FALSE(IsMaximized(w)) << "a minimised frame counts as maximised";
    w.Destroy();
}

}  // namespace
}  // namespace vorla::win
