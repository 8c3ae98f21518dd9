// Frames: command routing to the active view, update handlers, menus, tool bars, the
// status bar, MDI children, pop-up menus through the runner, accelerators by key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Dialog.h"
#include "platform/win/Frames.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Splitter.h"
#include "platform/win/TestInput.h"
#include "platform/win/detail/Internal.h"

namespace vorla::win {
namespace {

constexpr int kSave = 32800;
constexpr int kPrint = 32801;
constexpr int kExit = 32768;

class View : public Window {
public:
    int saves = 0;
    bool canPrint = false;
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(),
                                    {MapCommand(kSave, &View::OnSave), MapUpdate(kPrint, &View::OnUpdatePrint)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void OnSave() { ++saves; }
    void OnUpdatePrint(CommandState& s) { s.Enable(canPrint); }
};

// A frame with its own commands and an accelerator: Ctrl+S saves.
class MainFrame : public MdiFrame {
public:
    int exits = 0;
    int saves = 0;
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&MdiFrame::ClassMessageMap(),
                                    {MapCommand(kExit, &MainFrame::OnExit), MapCommand(kSave, &MainFrame::OnSave)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool PreTranslateMessage(Message& m) override {
        if (m.id == msg::KeyDown && m.wParam == vk::LetterA + ('S' - 'A') && GetKeyState(vk::Control) < 0) {
            SendCommand(kSave, 1, nullptr);
            return true;
        }
        return false;
    }
    void OnExit() { ++exits; }
    void OnSave() { ++saves; }
};

TEST(Frames, CommandsGoToTheActiveViewFirstThenTheFrame) {
    MainFrame frame;
    ASSERT_TRUE(frame.CreateFrame("TestFrame1", "Desk", {0, 0, 640, 480}));
    auto menu = std::make_unique<Menu>();
    Menu& file = menu->AppendPopup("&File");
    file.AppendItem(kSave, "&Save");
    file.AppendItem(kPrint, "&Print", menuflag::Grayed);
    file.AppendSeparator();
    file.AppendItem(kExit, "E&xit");
    frame.SetMenu(std::move(menu));

    Menu& edit = frame.GetMenu()->AppendPopup("&Edit");
    edit.AppendItem(1, "Undo");
    frame.RefreshMenu();
    EXPECT_EQ(frame.MenuIndexForMnemonic(u'e'), 1);
    EXPECT_EQ(frame.MenuIndexForMnemonic(u'F'), 0);
    EXPECT_EQ(frame.MenuIndexForMnemonic(u'q'), -1);

    // No child: the frame handles save itself.
    EXPECT_TRUE(frame.ChooseMenuCommand(kSave));
    EXPECT_EQ(frame.saves, 1);

    MdiChild child;
    View view;
    ASSERT_TRUE(frame.CreateChild(child, "Loans", {0, 0, 300, 200}));
    ASSERT_TRUE(view.Create("generic", "", style::Child | style::Visible | style::TabStop, {0, 0, 300, 200}, &child, 1));
    child.SetView(&view);
    EXPECT_EQ(frame.ActiveChild(), &child);

    EXPECT_TRUE(frame.ChooseMenuCommand(kSave));
    EXPECT_EQ(view.saves, 1);
    EXPECT_EQ(frame.saves, 1);
    EXPECT_FALSE(frame.ChooseMenuCommand(kPrint));  // disabled by the view's update handler
    view.canPrint = true;
    frame.UpdateCommandStates();
    EXPECT_EQ(frame.GetMenu()->FindCommand(kPrint)->flags & menuflag::Grayed, 0u);
    EXPECT_TRUE(frame.ChooseMenuCommand(kExit));
    EXPECT_EQ(frame.exits, 1);

    view.SetFocus();
    testing::PressKey(vk::LetterA + ('S' - 'A'), mod::Control);
    EXPECT_EQ(view.saves, 2);  // the accelerator's command is routed like a menu's
}

// Cascade keeps every child a window to work in (a view that asks for no size of its own
// is not shrunk to its title bar), each one title bar below and beside the one before.
TEST(Frames, CascadeGivesEachChildRoomBelowItsTitleBar) {
    MainFrame frame;
    ASSERT_TRUE(frame.CreateFrame("TestFrame1", "Desk", {0, 0, 800, 600}));
    frame.Show(true);
    MdiChild first, second;
    View firstView, secondView;
    ASSERT_TRUE(frame.CreateChild(first, "Table one", {0, 0, 300, 200}));
    ASSERT_TRUE(frame.CreateChild(second, "Table two", {0, 0, 300, 200}));
    ASSERT_TRUE(firstView.Create("generic", "", style::Child | style::Visible, {0, 0, 300, 200}, &first, 1));
    ASSERT_TRUE(secondView.Create("generic", "", style::Child | style::Visible, {0, 0, 300, 200}, &second, 1));
    first.SetView(&firstView);
    second.SetView(&secondView);
    frame.Cascade();
    const Rect a = first.WindowRect(), b = second.WindowRect();
    EXPECT_GT(a.Height(), 200) << "the first child shrank";
    EXPECT_GT(b.Height(), 200) << "the second child shrank";
    EXPECT_EQ(a.Width(), b.Width());
    EXPECT_GT(b.top, a.top);
    EXPECT_GT(b.left, a.left);
    EXPECT_EQ(frame.ActiveChild(), &second);
}

TEST(Frames, ToolBarAndStatusBarLayout) {
    MainFrame frame;
    ASSERT_TRUE(frame.CreateFrame("TestFrame2", "Desk", {0, 0, 640, 480}));
    ToolBar tools;
    ASSERT_TRUE(tools.CreateBar(frame, 59392));
    tools.AddButton(kExit, "Exit");
    tools.AddSeparator();
    tools.AddButton(kPrint, "Print");
    frame.AddToolBar(&tools);
    StatusBar status;
    ASSERT_TRUE(status.CreateBar(frame));
    status.SetPanes({{2205, 18, false, false, ""}, {2210, 48, false, false, ""}, {2206, 0, true, false, "Ready"}});
    frame.SetStatusBar(&status);

    Rect client = frame.GetClient()->WindowRect();
    EXPECT_EQ(client.top, tools.BarHeight());
    EXPECT_EQ(client.bottom, 480 - status.BarHeight());
    EXPECT_EQ(status.CommandToIndex(2210), 1);
    Rect wait = status.PaneRect(1);
    EXPECT_EQ(wait.Width(), 48);
    EXPECT_EQ(status.PaneRect(2).right, 640 - 1);
    EXPECT_EQ(status.PaneRect(3), Rect{});
    EXPECT_TRUE(status.SetPaneText(2, "Searching"));
    EXPECT_EQ(status.PaneText(2), "Searching");

    EXPECT_TRUE(tools.PressButton(kExit));
    EXPECT_EQ(frame.exits, 1);
    EXPECT_EQ(tools.CommandAt(1), 0);
    frame.UpdateCommandStates();  // nobody enables print: stays as set
    tools.SetButtonState(kPrint, false, false);
    EXPECT_FALSE(tools.PressButton(kPrint));
}

// The band area spans the bars' rows from the top of the client down to the view; a bar
// beside the one before it shares that row, and an area that goes first is let be.
TEST(Frames, TheBandAreaSpansTheBarsRows) {
    MainFrame frame;
    ASSERT_TRUE(frame.CreateFrame("TestFrame2", "Desk", {0, 0, 640, 480}));
    auto rebar = std::make_unique<ReBar>();
    ASSERT_TRUE(rebar->CreateReBar(frame, style::Visible | ReBar::kBandBorders, 59396));
    EXPECT_TRUE(rebar->BandBorders());
    frame.SetReBar(rebar.get());
    EXPECT_EQ(frame.DockingSides(), 0u);
    frame.EnableDocking(dock::Any);
    EXPECT_EQ(frame.DockingSides(), dock::Any);
    ToolBar first, beside, second;
    for (ToolBar* bar : {&first, &beside, &second}) {
        ASSERT_TRUE(bar->CreateBar(frame, 59392));
        bar->AddButton(kExit, "Exit");
    }
    beside.SetBesidePrevious(true);
    for (ToolBar* bar : {&first, &beside, &second}) frame.AddToolBar(bar);
    const Rect area = rebar->WindowRect();
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.Width(), 640);
    EXPECT_EQ(area.bottom, second.WindowRect().bottom);
    EXPECT_EQ(frame.GetClient()->WindowRect().top, area.bottom);
    ASSERT_EQ(rebar->RowBottoms().size(), 2u);
    EXPECT_EQ(rebar->RowBottoms()[0], first.WindowRect().bottom);
    EXPECT_EQ(beside.WindowRect().top, first.WindowRect().top);
    EXPECT_EQ(rebar->RowBottoms()[1], area.Height());
    rebar.reset();
    frame.RecalcLayout();
    EXPECT_EQ(frame.GetReBar(), nullptr);
    EXPECT_EQ(frame.GetClient()->WindowRect().top, second.WindowRect().bottom);
}

TEST(Frames, ToolBarButtonSizesTipsAndMenuImages) {
    MainFrame frame;
    ASSERT_TRUE(frame.CreateFrame("TestFrame5", "Desk", {0, 0, 640, 480}));
    ToolBar tools;
    ASSERT_TRUE(tools.CreateBar(frame, 59392));
    tools.AddButton(kExit, "Exit");
    tools.AddPlaceholder(100, 20);
    tools.AddButton(kPrint, "Print");
    tools.SetButtonSize(30, 23);
    EXPECT_EQ(tools.ButtonRect(0).Width(), 30);
    EXPECT_EQ(tools.ButtonRect(0).Height(), 23);
    EXPECT_EQ(tools.ButtonRect(1).Width(), 100) << "the room of a field keeps its size";
    EXPECT_TRUE(tools.IsButtonEnabled(kExit));
    EXPECT_FALSE(tools.IsButtonEnabled(0)) << "the room of a field is no button to press";
    EXPECT_GE(tools.ButtonRect(2).left, tools.ButtonRect(1).right);
    EXPECT_LE(tools.ButtonRect(2).left, tools.ButtonRect(1).right + 2);  // the bar's spacing
    tools.AddButton(kSave, "Save");
    EXPECT_EQ(tools.ButtonRect(3).Width(), 30) << "a later button takes the size too";
    EXPECT_EQ(tools.ButtonTip(kPrint), "Print");
    EXPECT_TRUE(tools.SetButtonTip(kPrint, "Print the list"));
    EXPECT_EQ(tools.ButtonTip(kPrint), "Print the list");
    EXPECT_FALSE(tools.SetButtonTip(4711, "none"));
    EXPECT_FALSE(tools.SetButtonImage(kPrint, "/no/such/image.bmp"));

    Menu menu;
    menu.AppendPopup("&View").AppendItem(kPrint, "&Print");
    EXPECT_TRUE(menu.SetItemImage(kPrint, "/x/Full.bmp"));
    EXPECT_EQ(menu.FindCommand(kPrint)->imagePath, "/x/Full.bmp");
    EXPECT_FALSE(menu.SetItemImage(4711, "/x/Full.bmp"));
}

// The pictures the build makes from the icon theme: a definition-bar family's cold and
// hot images, a tool-bar bitmap, the programs' icons.
const std::string kIcons = std::string(VORLA_TEST_ICONS_DIR) + "/vorlacom/Bmp/";

TEST(Frames, AButtonWithAHotImageShowsItUnderThePointer) {
    MainFrame frame;
    ASSERT_TRUE(frame.CreateFrame("TestFrameHot", "Desk", {0, 0, 640, 480}));
    ToolBar tools;
    ASSERT_TRUE(tools.CreateBar(frame, 59392));
    tools.AddButton(kExit, "Exit", kIcons + "ToolBar/20000.png", kIcons + "ToolBar/20100.png");
    tools.AddButton(kPrint, "Print", kIcons + "ToolBar/20008.png");
    tools.AddButton(kSave, "Save", kIcons + "ToolBar/20010.png", "/no/such/hot.png");
    EXPECT_TRUE(tools.HasHotImage(kExit));
    EXPECT_FALSE(tools.HasHotImage(kPrint)) << "no hot image given";
    EXPECT_FALSE(tools.HasHotImage(kSave)) << "a hot image that cannot be read";
    EXPECT_FALSE(tools.HasHotImage(4711));
}

TEST(Frames, TheProgramIconHasItsSizes) {
    EnsureApplication();
    EXPECT_FALSE(SetApplicationIcon({"/no/such/icon.png"}));
    EXPECT_TRUE(SetApplicationIcon({kIcons + "207.png", kIcons + "Circulation.png", "/no/such/icon.png"}));
    EXPECT_EQ(ApplicationIconSizes(), 2);
}

// A splitter that counts how often it draws its panes' borders.
class BorderCountingSplitter : public Splitter {
public:
    int borders = 0;
    void OnDrawSplitter(DrawContext* dc, SplitPart part, const Rect& rect) override {
        if (dc != nullptr && part == SplitPart::Border)
            ++borders;
        Splitter::OnDrawSplitter(dc, part, rect);
    }
};

// A splitter's drawing may mark the pane with the keyboard: it draws again when the
// keyboard moves to another of its panes, or into or out of it, and not for a move
// within one pane.
TEST(Frames, ASplitterDrawsAgainWhenThePaneWithTheKeyboardChanges) {
    Window parent;
    ASSERT_TRUE(parent.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 400, 300}, nullptr, 0));
    Window outside;
    ASSERT_TRUE(outside.Create("edit", "", style::Child | style::Visible, {0, 0, 100, 20}, &parent, 7));
    BorderCountingSplitter splitter;
    ASSERT_TRUE(splitter.CreateStatic(parent, 1, 2, 100, {0, 30, 400, 300}));
    Window panes[2];
    Window fields[3];
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(panes[i].Create("generic", "", style::Child | style::Visible, {}, &splitter,
                                    Splitter::IdFromRowCol(0, i)));
    ASSERT_TRUE(fields[0].Create("edit", "", style::Child | style::Visible, {0, 0, 80, 20}, &panes[0], 1));
    ASSERT_TRUE(fields[1].Create("edit", "", style::Child | style::Visible, {0, 30, 80, 50}, &panes[0], 2));
    ASSERT_TRUE(fields[2].Create("edit", "", style::Child | style::Visible, {0, 0, 80, 20}, &panes[1], 3));
    splitter.SetColumnInfo(0, 150, 0);
    splitter.RecalcLayout();
    struct Case {
        const char* what;
        Window* from;
        Window* to;
        bool drawn;
    };
    const Case cases[] = {
        {"into the first pane", &outside, &fields[0], true},
        {"within the first pane", &fields[0], &fields[1], false},
        {"to the second pane", &fields[1], &fields[2], true},
        {"out of the splitter", &fields[2], &outside, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.from->SetFocus();
        for (int i = 0; i < 5; ++i)
            PumpWaitingMessages();
        ASSERT_TRUE(c.from->HasFocus());
        splitter.borders = 0;
        c.to->SetFocus();
        for (int i = 0; i < 5; ++i)
            PumpWaitingMessages();
        ASSERT_TRUE(c.to->HasFocus());
        EXPECT_EQ(splitter.borders > 0, c.drawn) << splitter.borders;
    }
    parent.Destroy();
}

TEST(Frames, AMirroredSplitterPutsItsFirstColumnAtTheRight) {
    Window parent;
    ASSERT_TRUE(parent.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 400, 200}, nullptr, 0));
    Splitter splitter;
    ASSERT_TRUE(splitter.CreateStatic(parent, 1, 2, 100, parent.ClientRect()));
    Window first;
    Window second;
    ASSERT_TRUE(first.Create("generic", "", style::Child | style::Visible, {}, &splitter, Splitter::IdFromRowCol(0, 0)));
    ASSERT_TRUE(second.Create("generic", "", style::Child | style::Visible, {}, &splitter, Splitter::IdFromRowCol(0, 1)));
    splitter.SetColumnInfo(0, 100, 0);
    splitter.RecalcLayout();
    const Rect ltr = splitter.BorderRect(0, 0);
    EXPECT_EQ(ltr.left, 0);
    splitter.SetMirrored(true);
    splitter.RecalcLayout();
    const int width = splitter.ClientRect().Width();
    EXPECT_EQ(splitter.BorderRect(0, 0), (Rect{width - 100, 0, width, ltr.bottom}));
    EXPECT_EQ(splitter.ColumnWidth(0), 100);
    EXPECT_EQ(splitter.ColumnBarRect(0).right, width - 100);
    EXPECT_LT(second.WindowRect().right, first.WindowRect().left);
    // A drag of the bar to the left widens the first column.
    const Rect bar = splitter.ColumnBarRect(0);
    const Point at{(bar.left + bar.right) / 2, 50};
    EXPECT_EQ(splitter.HitTest(at), 100);
    splitter.Send(msg::LButtonDown, 0, MakeLParam(at.x, at.y));
    splitter.Send(msg::MouseMove, 0, MakeLParam(at.x - 20, at.y));
    splitter.Send(msg::LButtonUp, 0, MakeLParam(at.x - 20, at.y));
    EXPECT_EQ(splitter.ColumnWidth(0), 120);
    parent.Destroy();
}

TEST(Frames, PopupMenusRunThroughTheModalRunner) {
    ScopedModalScript script;
    MainFrame frame;
    ASSERT_TRUE(frame.CreateFrame("TestFrame3", "Desk", {0, 0, 200, 200}));
    Menu popup;
    popup.AppendItem(kExit, "Exit");
    popup.AppendItem(kPrint, "Print", menuflag::Grayed);
    script->AnswerPopupMenu(kExit);
    EXPECT_EQ(TrackPopupMenu(popup, frame, {10, 10}, false), 0);
    EXPECT_EQ(frame.exits, 1);
    script->AnswerPopupMenu(kPrint);  // disabled: nothing chosen
    EXPECT_EQ(TrackPopupMenu(popup, frame, {10, 10}, true), 0);
    EXPECT_EQ(script->Unexpected().size(), 1u);
}

// A pop-up anchored at its bottom right hangs above and left of its point in either
// reading direction (a status bar's pane menu opens so, over its pane); without the
// anchor it hangs below the point. A semibold item stands out from the others.
TEST(Frames, AnAnchoredPopupHangsAboveAndLeftOfItsPoint) {
    EnsureApplication();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const Point at{work.center().x(), work.center().y()};
    const struct {
        const char* name;
        Menu::Anchor anchor;
        Qt::LayoutDirection direction;
        bool above;
        bool leftOf;
    } cases[] = {
        {"bottom right", Menu::Anchor::BottomRight, Qt::LeftToRight, true, true},
        {"bottom right, right to left", Menu::Anchor::BottomRight, Qt::RightToLeft, true, true},
        {"top left", Menu::Anchor::TopLeft, Qt::LeftToRight, false, false},
        {"top left, right to left", Menu::Anchor::TopLeft, Qt::RightToLeft, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Menu menu;
        menu.AppendItem(kExit, "Logged in as somebody");
        menu.At(0)->semibold = true;
        menu.AppendItem(kPrint, "Print");
        menu.SetAnchor(c.anchor);
        QMenu shown;
        detail::SetMenuDirection(shown, c.direction);
        int chosen = 0;
        detail::FillPopup(shown, menu, chosen);
        shown.popup(detail::PopupMenuOrigin(menu, shown, at));
        const QRect g = shown.geometry();
        if (c.above) {
            EXPECT_EQ(g.bottom() + 1, at.y);
        } else {
            EXPECT_EQ(g.top(), at.y);
        }
        if (c.leftOf) {
            EXPECT_EQ(g.right(), at.x);
        } else {
            EXPECT_EQ(g.left(), at.x);
        }
        ASSERT_EQ(shown.actions().size(), 2);
        EXPECT_EQ(shown.actions()[0]->font().weight(), QFont::DemiBold);
        EXPECT_EQ(shown.actions()[1]->font().weight(), shown.font().weight());
        shown.close();
    }
}

// A check picture stands in place of an item's check mark while the item is checked and
// shows nothing while it is not; an item's own picture shows either way.
TEST(Frames, ACheckPictureMarksAnItemOnlyWhileItIsChecked) {
    EnsureApplication();
    const std::string picture = (std::filesystem::temp_directory_path() / "frames-check-picture.png").string();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    Menu menu;
    menu.AppendItem(kExit, "Connected library", menuflag::Checked);
    menu.AppendItem(kPrint, "Other library");
    menu.AppendItem(kSave, "Own picture");
    ASSERT_TRUE(menu.SetItemCheckImage(kExit, picture));
    ASSERT_TRUE(menu.SetItemCheckImage(kPrint, picture));
    ASSERT_TRUE(menu.SetItemImage(kSave, picture));
    EXPECT_FALSE(menu.SetItemCheckImage(4711, picture));
    QMenu shown;
    int chosen = 0;
    detail::FillPopup(shown, menu, chosen);
    ASSERT_EQ(shown.actions().size(), 3);
    EXPECT_TRUE(shown.actions()[0]->isChecked());
    EXPECT_FALSE(shown.actions()[0]->icon().isNull()) << "checked: the picture";
    EXPECT_TRUE(shown.actions()[1]->icon().isNull()) << "not checked: no mark";
    EXPECT_FALSE(shown.actions()[2]->icon().isNull()) << "its own picture";
    std::filesystem::remove(picture);
}

// A pop-up taller than the screen goes on in a further column instead of running below
// the screen's work area.
TEST(Frames, APopupTallerThanTheScreenBreaksIntoColumns) {
    EnsureApplication();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    Menu menu;
    for (int i = 0; i < 400; ++i) menu.AppendItem(kSave + i, "Library " + std::to_string(i));
    QMenu shown;
    int chosen = 0;
    detail::FillPopup(shown, menu, chosen);
    shown.popup(detail::PopupMenuOrigin(menu, shown, {work.left(), work.top()}));
    const QRect first = shown.actionGeometry(shown.actions().front());
    const QRect last = shown.actionGeometry(shown.actions().back());
    EXPECT_GT(last.left(), first.left());
    EXPECT_LE(shown.geometry().bottom(), work.bottom());
    shown.close();
}

// Hears the desktop's setting changes.
class SettingsFrame : public FrameWindow {
public:
    std::vector<WParam> changes;
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&FrameWindow::ClassMessageMap(),
                                    {MapMessage(msg::SettingChange, &SettingsFrame::OnSettingChange)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    LResult OnSettingChange(WParam wParam, LParam) {
        changes.push_back(wParam);
        return 0;
    }
};

// A screen whose work area or resolution changes, or a screen that comes, tells every
// top-level window that the desktop's metrics changed (42), as the desktop would.
TEST(Frames, AScreensChangeTellsTheWindowsTheMetricsChanged) {
    EnsureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"work area", [&] { emit screen->availableGeometryChanged(screen->availableGeometry()); }},
        {"resolution", [&] { emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch()); }},
        {"a screen added", [&] { emit qApp->screenAdded(screen); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFrame frame;
        ASSERT_TRUE(frame.CreateFrame("TestFrameSettings", "Desk", {0, 0, 320, 200}));
        c.change();
        PumpWaitingMessages();
        ASSERT_FALSE(frame.changes.empty());
        EXPECT_EQ(frame.changes.front(), WParam{42});
    }
}

// Counts the update handler runs of the items of a pop-up as it opens.
class CountingFrame : public FrameWindow {
public:
    std::vector<int> updated;
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&FrameWindow::ClassMessageMap(),
                                    {MapUpdateRange(kExit, kPrint, &CountingFrame::OnUpdate)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void OnUpdate(CommandState& s) { updated.push_back(s.id); }
};

// The menu changed after the bar was built (without a refresh): a pop-up opened by its
// mnemonic shows what the menu holds now, and never reads the pop-up that was removed.
TEST(Frames, MenuBarPopupOpensFromTheMenuAsItIsNow) {
    struct Case {
        const char* name;
        std::function<void(Menu&)> change;
        std::vector<int> updated;  // update handlers run as the "&F" pop-up opens
    };
    const Case cases[] = {
        {"unchanged", [](Menu&) {}, {kSave}},
        {"pop-up replaced",
         [](Menu& m) {
             m.RemoveAt(0);
             m.AppendPopup("&Fresh").AppendItem(kPrint, "&Print");
         },
         {kPrint}},
        {"pop-up removed", [](Menu& m) { m.Clear(); m.AppendItem(kExit, "&Finish"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingFrame frame;
        ASSERT_TRUE(frame.CreateFrame("TestFrameMenus", "Desk", {0, 0, 320, 200}));
        auto menu = std::make_unique<Menu>();
        menu->AppendPopup("&File").AppendItem(kSave, "&Save");
        frame.SetMenu(std::move(menu));
        frame.Show(true);
        c.change(*frame.GetMenu());
        frame.SetFocus();
        testing::PressKey(vk::LetterA + ('F' - 'A'), mod::Alt);
        EXPECT_EQ(frame.updated, c.updated);
        frame.Destroy();
        PumpWaitingMessages();
    }
}

// The frame's menu bar and its pop-ups read in the frame's direction, also when it turns
// after the bar was built (as a language change turns it): right to left the bar's first
// menu stands right of the second and a pop-up hangs from its entry's right edge with its
// captions at its right; turned back, all of it left to right again.
TEST(Frames, MenusReadInTheFramesDirection) {
    struct Case {
        const char* name;
        std::vector<bool> turns;  // right to left or not, in order, after the bar was built
    };
    const Case cases[] = {
        {"left to right", {false}},
        {"right to left", {true}},
        {"turned back", {true, false}},
        {"turned to right to left", {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingFrame frame;
        ASSERT_TRUE(frame.CreateFrame("TestFrameMenuDirection", "Reading", {0, 0, 320, 200}));
        auto menu = std::make_unique<Menu>();
        Menu& filePopup = menu->AppendPopup("&File");
        filePopup.AppendItem(kSave, "&Save");
        filePopup.AppendItem(kExit, "Save everything as a copy and close");
        menu->AppendPopup("&Edit").AppendItem(kPrint, "&Print");
        frame.SetMenu(std::move(menu));
        frame.Show(true);
        for (bool turn : c.turns) {
            turn ? frame.ModifyStyleEx(0, style::ExRtlReading) : frame.ModifyStyleEx(style::ExRtlReading, 0);
        }
        const bool rtl = c.turns.back();
        const Qt::LayoutDirection want = rtl ? Qt::RightToLeft : Qt::LeftToRight;
        QMenuBar* bar = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowTitle() == "Reading") {
                bar = top->findChild<QMenuBar*>();
            }
        }
        ASSERT_NE(bar, nullptr);
        ASSERT_GE(bar->actions().size(), 2);
        EXPECT_EQ(bar->layoutDirection(), want);
        const QRect file = bar->actionGeometry(bar->actions()[0]);
        const QRect edit = bar->actionGeometry(bar->actions()[1]);
        EXPECT_EQ(file.left() > edit.left(), rtl) << file.left() << " " << edit.left();

        frame.SetFocus();
        testing::PressKey(vk::LetterA + ('F' - 'A'), mod::Alt);
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->layoutDirection(), want);
        const QPoint entryLeft = bar->mapToGlobal(file.topLeft());
        const QPoint entryRight = bar->mapToGlobal(file.topRight());
        if (rtl) {
            EXPECT_NEAR(open->geometry().right(), entryRight.x(), 2);
        } else {
            EXPECT_NEAR(open->geometry().left(), entryLeft.x(), 2);
        }
        // The short caption's letters stand on the reading side of the menu the long one
        // makes wide.
        ASSERT_FALSE(open->actions().isEmpty());
        const QImage drawn = open->grab().toImage();
        const QRect row = open->actionGeometry(open->actions()[0]);
        int inkLeft = row.right();
        int inkRight = row.left();
        for (int y = row.top(); y <= row.bottom() && y < drawn.height(); ++y) {
            for (int x = row.left(); x <= row.right() && x < drawn.width(); ++x) {
                if (qGray(drawn.pixel(x, y)) < 96) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
            }
        }
        ASSERT_LT(inkLeft, inkRight) << "no letters drawn in " << row.width() << "x" << row.height();
        if (rtl) {
            EXPECT_GT(inkLeft, row.center().x()) << inkLeft << ".." << inkRight << " of " << row.width();
        } else {
            EXPECT_LT(inkRight, row.center().x()) << inkLeft << ".." << inkRight << " of " << row.width();
        }
        open->close();
        frame.Destroy();
        PumpWaitingMessages();
    }
}

TEST(Clipboard, TextAndPrivateFormats) {
    ASSERT_TRUE(SetClipboardText("caf\xC3\xA9"));
    EXPECT_EQ(GetClipboardText(), std::optional<std::string>("caf\xC3\xA9"));
    std::string record("LDR\0bytes", 9);
    ASSERT_TRUE(SetClipboardData("record", record));
    EXPECT_TRUE(ClipboardHasFormat("record"));
    EXPECT_EQ(GetClipboardData("record"), std::optional<std::string>(record));
    EXPECT_FALSE(ClipboardHasText());
    EXPECT_EQ(GetClipboardData("other"), std::nullopt);
    EXPECT_FALSE(SetClipboardData("", "x"));
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

// Bars that go before their frame leave the frame's layout sound.
TEST(Frames, BarsDeletedBeforeTheFrameAreNoLongerLaidOut) {
    FrameWindow frame;
    ASSERT_TRUE(frame.CreateFrame("TestFrameBars", "Desk", {0, 0, 400, 300}));
    Window view;
    ASSERT_TRUE(view.Create("generic", "", style::Child | style::Visible, {0, 0, 10, 10}, &frame, 0xE900));
    frame.SetClient(&view);
    auto status = std::make_unique<StatusBar>();
    ASSERT_TRUE(status->CreateBar(frame));
    frame.SetStatusBar(status.get());
    auto tools = std::make_unique<ToolBar>();
    ASSERT_TRUE(tools->CreateBar(frame, 0xE800));
    frame.AddToolBar(tools.get());
    EXPECT_EQ(frame.GetStatusBar(), status.get());
    EXPECT_LT(view.WindowRect().bottom, 300);

    status.reset();
    tools.reset();
    frame.RecalcLayout();
    EXPECT_EQ(frame.GetStatusBar(), nullptr);
    EXPECT_EQ(view.WindowRect(), (Rect{0, 0, frame.ClientRect().right, frame.ClientRect().bottom}));
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

// The frame's own keys (Ctrl+S here) reach it from a modeless dialog it owns, but not
// from a modal one: the frame waits for that dialog and acts on none of its keys.
TEST(Frames, FrameKeysFromOwnedDialogsOnlyWhenNotWaiting) {
    static bool added = Templates().AddSource("frame-keys", "dialog 9680 Keys 0 0 120 40\n  edit 10 \"\" 5 5 60 12\n"
                                                            "  defbutton 1 \"OK\" 70 5 40 14\nend\n");
    ASSERT_TRUE(added);
    MainFrame frame;
    ASSERT_TRUE(frame.CreateFrame("TestFrameKeys", "Desk", {0, 0, 300, 200}));
    const unsigned ctrlS = vk::LetterA + ('S' - 'A');

    Dialog modeless(9680, &frame);
    ASSERT_TRUE(modeless.CreateModeless());
    modeless.Item(10)->SetFocus();
    testing::PressKey(ctrlS, mod::Control);
    EXPECT_EQ(frame.saves, 1);
    modeless.Destroy();

    ScopedModalScript script;
    script->OnDialog([&](Dialog& d) {
        d.Item(10)->SetFocus();
        testing::PressKey(ctrlS, mod::Control);
        d.EndDialog(cmd::Cancel);
    });
    Dialog modal(9680, &frame);
    EXPECT_EQ(modal.DoModal(), cmd::Cancel);
    EXPECT_EQ(frame.saves, 1);
    EXPECT_TRUE(frame.IsEnabled());
}

}  // namespace
}  // namespace vorla::win
