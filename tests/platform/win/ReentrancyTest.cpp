// Windows destroyed, or their objects deleted, by a handler while the layer is still
// walking the tree, moving the focus or handling a key: nothing is used after it goes.
// Run under the address sanitizer these cases fail loudly when a pointer is kept too long.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "platform/win/DrawContext.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "platform/win/Window.h"

namespace vorla::win {
namespace {

constexpr unsigned kPing = msg::User + 40;

// A window whose handlers are set by the test, message by message.
class Hook : public Window {
public:
    std::map<unsigned, std::function<void()>> on;
    int pings = 0;

protected:
    LResult WindowProc(const Message& m) override {
        if (m.id == kPing) {
            ++pings;
        }
        auto it = on.find(m.id);
        if (it != on.end()) {
            auto action = it->second;  // the handler may replace or clear the table
            action();
        }
        return Window::WindowProc(m);
    }
};

// A parent with three children a, b, c created in that order.
struct Family {
    std::unique_ptr<Hook> parent = std::make_unique<Hook>();
    std::unique_ptr<Hook> a = std::make_unique<Hook>();
    std::unique_ptr<Hook> b = std::make_unique<Hook>();
    std::unique_ptr<Hook> c = std::make_unique<Hook>();
    Family() {
        EXPECT_TRUE(parent->Create("generic", "", style::Overlapped, {0, 0, 100, 100}, nullptr, 0));
        EXPECT_TRUE(a->Create("generic", "", style::Child | style::Visible, {0, 0, 10, 10}, parent.get(), 1));
        EXPECT_TRUE(b->Create("generic", "", style::Child | style::Visible, {10, 0, 20, 10}, parent.get(), 2));
        EXPECT_TRUE(c->Create("generic", "", style::Child | style::Visible, {20, 0, 30, 10}, parent.get(), 3));
    }
};

// What the first child's handler does to the others.
enum class Harm { DestroySibling, DeleteSibling, DestroySelf, DestroyParent, DeleteParent };

struct HarmCase {
    const char* name;
    Harm harm;
    bool siblingLives;  // b still there afterwards
    bool cLives;
};

void Inflict(Family& f, Harm harm) {
    switch (harm) {
        case Harm::DestroySibling: f.b->Destroy(); break;
        case Harm::DeleteSibling: f.b.reset(); break;
        case Harm::DestroySelf: f.a->Destroy(); break;
        case Harm::DestroyParent: f.parent->Destroy(); break;
        case Harm::DeleteParent: f.parent.reset(); break;
    }
}

const HarmCase kHarms[] = {
    {"destroy sibling", Harm::DestroySibling, false, true},
    {"delete sibling object", Harm::DeleteSibling, false, true},
    {"destroy itself", Harm::DestroySelf, true, true},
    {"destroy parent", Harm::DestroyParent, false, false},
    {"delete parent object", Harm::DeleteParent, false, false},
};

TEST(WindowReentrancy, SendToDescendantsSurvivesHandlersThatDestroyTheTree) {
    for (const HarmCase& hc : kHarms) {
        SCOPED_TRACE(hc.name);
        Family f;
        f.a->on[kPing] = [&f, &hc] { Inflict(f, hc.harm); };
        f.parent->SendToDescendants(kPing);
        // b and c hear it once while they live, never after they went.
        if (hc.siblingLives) {
            ASSERT_TRUE(f.b && f.b->IsWindow());
            EXPECT_EQ(f.b->pings, 1);
        } else if (f.b) {
            EXPECT_FALSE(f.b->IsWindow());
            EXPECT_EQ(f.b->pings, 0);
        }
        EXPECT_EQ(f.c->IsWindow(), hc.cLives);
        EXPECT_EQ(f.c->pings, hc.cLives ? 1 : 0);
    }
}

TEST(WindowReentrancy, DestroyingTheParentSurvivesChildrenThatDestroyTheirSiblings) {
    const HarmCase cases[] = {kHarms[0], kHarms[1], kHarms[2]};
    for (const HarmCase& hc : cases) {
        SCOPED_TRACE(hc.name);
        Family f;
        int destroyed = 0;
        f.c->on[msg::Destroy] = [&destroyed] { ++destroyed; };
        f.a->on[msg::Destroy] = [&f, &hc] { Inflict(f, hc.harm); };
        f.parent->Destroy();
        EXPECT_FALSE(f.parent->IsWindow());
        EXPECT_FALSE(f.a->IsWindow());
        EXPECT_FALSE(f.c->IsWindow());
        EXPECT_EQ(destroyed, 1);
        if (f.b) {
            EXPECT_FALSE(f.b->IsWindow());
        }
    }
}

// The window losing the focus destroys a window in its KillFocus handler.
TEST(WindowReentrancy, FocusChangeSurvivesKillFocusHandlersThatDestroyWindows) {
    struct Case {
        const char* name;
        std::function<void(Family&)> harm;
        bool focusOnB;
    };
    const Case cases[] = {
        {"old focus destroys itself", [](Family& f) { f.a->Destroy(); }, true},
        {"old focus destroys the new one", [](Family& f) { f.b->Destroy(); }, false},
        {"old focus deletes the new one's object", [](Family& f) { f.b.reset(); }, false},
        {"old focus destroys the parent", [](Family& f) { f.parent->Destroy(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Family f;
        f.a->SetFocus();
        ASSERT_TRUE(f.a->HasFocus());
        int gained = 0;
        f.b->on[msg::SetFocus] = [&gained] { ++gained; };
        f.a->on[msg::KillFocus] = [&f, &c] { c.harm(f); };
        f.b->SetFocus();
        if (c.focusOnB) {
            EXPECT_TRUE(f.b->HasFocus());
            EXPECT_EQ(Window::Focus(), f.b.get());
            EXPECT_EQ(gained, 1);
        } else {
            EXPECT_EQ(Window::Focus(), nullptr);
            EXPECT_EQ(gained, 0);
        }
    }
}

// A key whose handler destroys the focused window types nothing anywhere.
TEST(WindowReentrancy, KeyHandlerThatDestroysTheFocusedWindow) {
    struct Case {
        const char* name;
        unsigned message;
        bool deleteObject;
    };
    const Case cases[] = {
        {"key-down destroys the window", msg::KeyDown, false},
        {"character destroys the window", msg::Char, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto top = std::make_unique<Hook>();
        ASSERT_TRUE(top->Create("generic", "", style::Overlapped | style::Visible, {0, 0, 50, 50}, nullptr, 0));
        auto target = std::make_unique<Hook>();
        ASSERT_TRUE(target->Create("generic", "", style::Child | style::Visible, {0, 0, 10, 10}, top.get(), 7));
        int chars = 0;
        top->on[msg::Char] = [&chars] { ++chars; };
        target->on[c.message] = [&target, &c] {
            if (c.deleteObject) {
                target.reset();
            } else {
                target->Destroy();
            }
        };
        target->SetFocus();
        testing::PressKey(vk::LetterA);
        EXPECT_TRUE(target == nullptr || !target->IsWindow());
        EXPECT_EQ(chars, 0);
    }
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

// An owner-drawn list whose parent destroys it while measuring its items.
TEST(WindowReentrancy, ListDestroyedByItsParentWhileMeasured) {
    auto parent = std::make_unique<Hook>();
    ASSERT_TRUE(parent->Create("generic", "", style::Overlapped | style::Visible, {0, 0, 200, 200}, nullptr, 0));
    ListBox list;
    ASSERT_TRUE(list.Create("listbox", "",
                            style::Child | style::Visible | style::ListOwnerDrawFixed | style::ListHasStrings,
                            {0, 0, 100, 100}, parent.get(), 9));
    int measured = 0;
    parent->on[msg::MeasureItem] = [&] {
        ++measured;
        list.Destroy();
    };
    list.AddString("one");
    list.AddString("two");
    list.GetItemRect(1);  // lays the items out: measures first
    EXPECT_GE(measured, 1);
    EXPECT_FALSE(list.IsWindow());
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

// A drawing context held past its window's end, or past a resize of the back buffer,
// draws on its own image and goes quietly.
TEST(WindowReentrancy, ClientContextOutlivesItsWindowOrItsBuffer) {
    struct Case {
        const char* name;
        bool destroyWindow;
        bool pump;
    };
    const Case cases[] = {
        {"window destroyed, widgets not yet released", true, false},
        {"window destroyed and everything released", true, true},
        {"buffer replaced by a resize", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto top = std::make_unique<Hook>();
        ASSERT_TRUE(top->Create("generic", "", style::Overlapped | style::Visible, {0, 0, 60, 60}, nullptr, 0));
        auto first = top->GetClientContext();
        ASSERT_NE(first, nullptr);
        std::unique_ptr<DrawContext> second;
        if (c.destroyWindow) {
            top->Destroy();
        } else {
            top->Move({0, 0, 120, 90});
            second = top->GetClientContext();
            ASSERT_NE(second, nullptr);
            second->FillRect({0, 0, 10, 10}, Rgb(0, 0, 255));
        }
        if (c.pump) {
            PumpWaitingMessages();
        }
        first->FillRect({0, 0, 30, 30}, Rgb(255, 0, 0));
        first->TextOut(1, 1, "still drawing");
        first.reset();
        second.reset();
        PumpWaitingMessages();
    }
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

// Timers whose windows go, or which are killed, by another timer's handler in the same
// advance of the clock are not delivered.
TEST(WindowReentrancy, TimersOfWindowsDestroyedByAnEarlierTimerDoNotFire) {
    struct Case {
        const char* name;
        std::function<void(Hook& a, Hook& b)> inA;
        int bFires;
    };
    const Case cases[] = {
        {"b destroyed", [](Hook&, Hook& b) { b.Destroy(); }, 0},
        {"b's timer killed", [](Hook&, Hook& b) { b.KillTimer(2); }, 0},
        {"b's timer set again later", [](Hook&, Hook& b) { b.SetTimer(2, 1000); }, 0},
        {"nothing", [](Hook&, Hook&) {}, 2},
    };
    UseManualClock(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hook a;
        Hook b;
        ASSERT_TRUE(a.Create("generic", "", style::Overlapped, {0, 0, 10, 10}, nullptr, 0));
        ASSERT_TRUE(b.Create("generic", "", style::Overlapped, {0, 0, 10, 10}, nullptr, 0));
        int aFires = 0;
        int bFires = 0;
        a.on[msg::Timer] = [&] {
            if (aFires++ == 0) {
                c.inA(a, b);
            }
        };
        b.on[msg::Timer] = [&] { ++bFires; };
        a.SetTimer(1, 100);
        b.SetTimer(2, 100);  // due with a's, after it
        AdvanceClock(250);
        EXPECT_EQ(aFires, 2);
        EXPECT_EQ(bFires, c.bFires);
    }
    UseManualClock(false);
}

// The window that owns a modal dialog goes while the dialog runs.
TEST(WindowReentrancy, OwnerDestroyedWhileItsModalDialogRuns) {
    static bool added = Templates().AddSource(
        "reentrancy", "dialog 9670 Owned 0 0 100 40\n  defbutton 1 \"OK\" 5 5 40 14\n  button 2 \"Cancel\" 50 5 40 14\nend\n");
    ASSERT_TRUE(added);
    constexpr unsigned kOpen = msg::User + 41;
    struct Case {
        const char* name;
        bool pressOkAfter;
    };
    const Case cases[] = {{"owner destroyed", false}, {"owner destroyed, then OK pressed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hook owner;
        ASSERT_TRUE(owner.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 200, 100}, nullptr, 0));
        int result = 99;
        owner.on[kOpen] = [&] {
            Dialog dlg(9670, &owner);
            result = dlg.DoModal();
        };
        ScopedModalScript script;
        script->OnDialog([&](Dialog& d) {
            owner.Destroy();  // the dialog goes with it
            EXPECT_FALSE(d.IsWindow());
            if (c.pressOkAfter) {
                d.SendCommand(cmd::Ok, notify::Clicked, nullptr);  // no window: nothing happens
            }
        });
        owner.Send(kOpen);
        EXPECT_NE(result, cmd::Ok);
        EXPECT_FALSE(owner.IsWindow());
    }
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

// A dialog outlives the parent it was given before it was opened.
TEST(WindowReentrancy, DialogOpenedAfterItsParentWasDeleted) {
    static bool added = Templates().AddSource("orphan", "dialog 9671 Orphan 10 10 100 40\n  defbutton 1 \"OK\" 5 5 40 14\nend\n");
    ASSERT_TRUE(added);
    struct Case {
        const char* name;
        bool modal;
        bool deleteObject;  // else only its window is destroyed
    };
    const Case cases[] = {
        {"modeless, parent object deleted", false, true},
        {"modeless, parent window destroyed", false, false},
        {"modal, parent object deleted", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = std::make_unique<Hook>();
        ASSERT_TRUE(parent->Create("generic", "", style::Overlapped | style::Visible, {0, 0, 200, 100}, nullptr, 0));
        Dialog dlg(9671, parent.get());
        EXPECT_EQ(dlg.ParentWindow(), parent.get());
        if (c.deleteObject) {
            parent.reset();
        } else {
            parent->Destroy();
        }
        EXPECT_EQ(dlg.ParentWindow(), nullptr);
        if (c.modal) {
            ScopedModalScript script;
            script->OnDialog([](Dialog& d) { d.EndDialog(cmd::Ok); });
            EXPECT_EQ(dlg.DoModal(), cmd::Ok);
        } else {
            EXPECT_TRUE(dlg.CreateModeless());
            dlg.Destroy();
        }
    }
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

// A program's window class whose maker makes nothing still gives its template child a
// window (a plain one).
TEST(WindowReentrancy, TemplateChildOfAClassWhoseMakerMakesNothing) {
    WindowClassInfo info;
    info.name = "NothingMaker";
    info.nativeKind = "generic";
    info.makeObject = []() -> std::unique_ptr<Window> { return nullptr; };
    ASSERT_TRUE(RegisterWindowClass(std::move(info)));
    static bool added = Templates().AddSource(
        "nothing", "dialog 9672 Nothing 0 0 100 40\n  control \"NothingMaker\" 20 \"\" 5 5 40 14\nend\n");
    ASSERT_TRUE(added);
    Dialog dlg(9672, nullptr);
    ASSERT_TRUE(dlg.CreateModeless());
    ASSERT_NE(dlg.Item(20), nullptr);
    EXPECT_EQ(dlg.Item(20)->ClassName(), "NothingMaker");
    dlg.Destroy();
}

}  // namespace
}  // namespace vorla::win
