// The administration client's frame headless, made as the program makes it: the
// enabling rules of its menu, the child windows it tracks by handle, the view switch,
// the login change, the close check and the Print Configuration command.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "AdminFixture.h"
#include "core/SessionValues.h"
#include "platform/win/Dialog.h"
#include "platform/win/Frames.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "shell/MenuResources.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "vorlaadm/config/PrintConfig.h"
#include "vorlaadm/tables/controls/CChildForTableWnd.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;

// What the children and their views heard.
struct Heard {
    std::vector<long> switches;  // 0x499's first parameter
    int navigatorLogins = 0;     // 0x47E at the navigator's view
    int staffLogins = 0;         // 0x54A anywhere
    int closeChecks = 0;
    // Set by a test to make the children answer that they must not be closed.
    bool refuseClose = false;
};

// Counts the login messages that arrive. All views of a test share one Heard by reference, so the
// numbers add up over the windows.
class RecordingView : public win::Window {
  public:
    explicit RecordingView(Heard& heard) : heard_(heard) {}

  protected:
    // The map names its parent's map first, so a message without an entry here goes on to
    // win::Window.
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&win::Window::ClassMessageMap(),
                                         {win::MapMessage(kNavigatorLoginChanged, &RecordingView::OnLogin),
                                          win::MapMessage(win::msg::StaffLoginChanged, &RecordingView::OnStaff)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    win::LResult OnLogin(win::WParam, win::LParam) {
        ++heard_.navigatorLogins;
        return 0;
    }
    win::LResult OnStaff(win::WParam, win::LParam) {
        ++heard_.staffLogins;
        return 0;
    }
    Heard& heard_;
};

// A child window as the server-table tools make theirs: it tells the frame when it goes.
class TestChild : public win::MdiChild {
  public:
    // A notifyValue other than 0 is what the child reports when it is destroyed; 0 makes it report
    // its own handle. The view gets the same Heard as the child.
    TestChild(Heard& heard, long notifyValue) : heard_(heard), notifyValue_(notifyValue), view_(heard) {}
    win::Window& View() { return view_; }

  protected:
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&win::MdiChild::ClassMessageMap(),
                                         {win::MapMessage(win::msg::Create, &TestChild::OnCreate),
                                          win::MapMessage(kSwitchTableView, &TestChild::OnSwitch),
                                          win::MapMessage(win::msg::MayClose, &TestChild::OnMayClose),
                                          win::MapMessage(win::msg::Destroy, &TestChild::OnDestroy)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    win::LResult OnCreate(win::WParam, win::LParam) {
        // The base class finishes its part of the creation first, and its result is returned
        // whether or not the view could be made.
        const win::LResult r = Default();
        if (view_.Create("static", "", win::style::Child | win::style::Visible, win::Rect{0, 0, 50, 50}, this, 0xE900))
            SetView(&view_);
        return r;
    }
    win::LResult OnSwitch(win::WParam wParam, win::LParam) {
        heard_.switches.push_back(static_cast<long>(wParam));
        return 0;
    }
    win::LResult OnMayClose(win::WParam, win::LParam) {
        // Asking and answering are kept apart: the question is counted even when the answer, 1,
        // refuses the close.
        ++heard_.closeChecks;
        return heard_.refuseClose ? 1 : 0;
    }
    win::LResult OnDestroy(win::WParam, win::LParam) {
        // The navigators report a fixed value; other children report their handle, which lets the
        // frame tell one table window from another.
        const long value = notifyValue_ != 0 ? notifyValue_ : static_cast<long>(Handle());
        // The frame may already be gone when a child is destroyed, and then there is nobody to
        // tell.
        if (CMainFrame* frame = GetAdminMainFrame())
            frame->Send(win::msg::ParentNotify, kParentNotifyDestroy, static_cast<win::LParam>(value));
        // Comes last, so the notice goes out before the base class handles the destruction.
        return Default();
    }
    Heard& heard_;
    long notifyValue_;
    RecordingView view_;
};

// Puts TestChild in place of the program's own child windows, so the frame's bookkeeping can be
// watched without real tables. Tests that need another child register their own maker over these.
class AdminFrameTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // Replaces the file that the base SetUp copied, so it must follow that call.
        Write(root_ / "vorlacom" / "tab" / "vorlacom.ini", "[Main]\nVersion=20.1\nActivateSplashWindow=N\n");
        SetClientVersion("20.1");
        SetStaffLogin("DEMO", "demo");
        SetProfileName("default");
        app_ = std::make_unique<AdminApp>();
        // Drops what an earlier test may have left before the program registers its own set. The
        // loop below then replaces the child makers, since a later registration for the same kind
        // wins.
        ClearAdminRegistrations();
        RegisterAdminProgram();
        for (AdminChild kind : {AdminChild::TableEditor, AdminChild::TablesNavigator, AdminChild::ErrorNavigator,
                                AdminChild::FontConfiguration}) {
            const long value = kind == AdminChild::TablesNavigator  ? kNotifyTablesNavigator
                               : kind == AdminChild::ErrorNavigator ? kNotifyErrorNavigator
                                                                    : 0;
            AdminChildMaker maker;
            // The maker holds this fixture's pointer and hands out heard_, so it must not stay
            // registered after the fixture is gone; TearDown clears it.
            maker.make = [this, value](CMainFrame&) { return std::make_unique<TestChild>(heard_, value); };
            if (kind == AdminChild::FontConfiguration)
                maker.opened = [this](CMainFrame&, win::MdiChild& child) { child.SetText("Font Configuration"); };
            RegisterAdminChild(kind, std::move(maker));
        }
    }
    void TearDown() override {
        // The frame goes first: its children still write to heard_ and look for the frame while
        // they are destroyed. Registrations, application and base fixture follow in that order.
        frame_.reset();
        ClearAdminRegistrations();
        app_.reset();
        SetStaffLogin("", "");
        AdminFixture::TearDown();
    }
    // A fatal assertion in here leaves only this method, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void StartFrame() {
        frame_ = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        // A known size gives the children room to be tiled and cascaded.
        frame_->Move({0, 0, 900, 600});
    }
    // Asks the frame afresh at each call, so a change of state shows without reopening anything.
    bool Enabled(int id) { return frame_->CommandStateOf(id).enabled; }
    bool Checked(int id) { return frame_->CommandStateOf(id).checked; }
    // Null is accepted, as a handle may no longer lead to a window. Waiting messages are run, so
    // the frame's records are settled before the caller checks them.
    static void Close(win::Window* child) {
        if (child != nullptr)
            child->Destroy();
        win::PumpWaitingMessages();
    }

    // Declared before the application and the frame, so it outlives both and the children that
    // refer to it.
    Heard heard_;
    std::unique_ptr<AdminApp> app_;
    std::unique_ptr<CMainFrame> frame_;
};

// Changes one condition at a time and asks again for the commands concerned, starting from a frame
// with no applications and no children.
TEST_F(AdminFrameTest, TheEnablingTable) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    EXPECT_NE(frame_->Text().find("Administration 20"), std::string::npos) << frame_->Text();
    // Without applications: the commands that need them are off.
    for (int id : {34018, 34019, 34021, 34026})
        EXPECT_FALSE(Enabled(id)) << id;
    // Commands whose windows are not part of the program yet stay off.
    for (int id : {34022, 34023, 34024, 34025})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {34017, 34063, 34000, 34020, 34027, 34028, 34015, 34016, 34044})
        EXPECT_TRUE(Enabled(id)) << id;
    // Commands of the child windows, and the grayed ones, are off without a child.
    for (int id : {34001, 34007, 34013, 34029, 34038, 34043})
        EXPECT_FALSE(Enabled(id)) << id;

    // Names and descriptions are parallel lists, one entry in each for an application.
    app_->ApplicationNames = {"vorlaadm"};
    app_->ApplicationDescriptions = {"Administration"};
    EXPECT_TRUE(Enabled(34019));
    EXPECT_TRUE(Enabled(34018));
    EXPECT_TRUE(Enabled(34021));
    EXPECT_TRUE(Enabled(34017));  // the library sheet needs no application
    // Registering a dialog is necessary for 34022 but not sufficient: it stays off until
    // Profile.dat exists, and an empty file will do.
    RegisterAdminDialog(34022, [](CMainFrame&) {});
    RegisterAdminDialog(34017, [](CMainFrame&) {});
    EXPECT_TRUE(Enabled(34017));
    EXPECT_FALSE(Enabled(34022));  // no Profile.dat
    Write(root_ / "vorlacom" / "tab" / "Profile.dat", "");
    EXPECT_TRUE(Enabled(34022));

    // The view commands and their check marks.
    EXPECT_TRUE(Checked(34015));
    EXPECT_FALSE(Checked(34016));
    // Without the permission the form view's command is neither enabled nor checked.
    frame_->FormViewAllowed = 0;
    EXPECT_FALSE(Enabled(34016));
    EXPECT_FALSE(Checked(34016));
}

// Every entry of the menu bar reads as text from the program's tables: no key shows
// raw ("SWITCH_APP", "OPTIONS").
TEST_F(AdminFrameTest, TheMenuShowsNoRawKeys) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    ASSERT_NE(frame_->GetMenu(), nullptr);
    std::vector<std::string> raw;
    // A std::function and not a plain lambda, because it calls itself for each popup.
    std::function<void(const win::Menu&)> walk = [&](const win::Menu& menu) {
        for (int i = 0; i < menu.Count(); ++i) {
            const win::Menu::Item* item = menu.At(i);
            // An entry may be missing; the walk goes on with the next one.
            if (item == nullptr)
                continue;
            const bool lower = std::any_of(item->text.begin(), item->text.end(),
                                           [](char ch) { return ch >= 'a' && ch <= 'z'; });
            // A text counts as a raw key when it has no lower-case letter and either contains an
            // underscore or is exactly OPTIONS. "SWITCH_APP" is caught, "Exit" is not, and another
            // single word in capitals would pass.
            if (!item->text.empty() && !lower && (item->text.find('_') != std::string::npos || item->text == "OPTIONS"))
                raw.push_back(item->text);
            if (item->popup)
                walk(*item->popup);
        }
    };
    walk(*frame_->GetMenu());
    EXPECT_TRUE(raw.empty()) << ::testing::PrintToString(raw);
}

// The table window's File and Edit commands show its keys after their texts; Close has none.
TEST_F(AdminFrameTest, TheTableWindowsCommandsShowTheirKeys) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    ASSERT_NE(frame_->GetMenu(), nullptr);
    const struct {
        int command;
        const char* key;
    } cases[] = {{34001, "\tCtrl+O"}, {34002, "\tCtrl+S"}, {34003, "\tCtrl+P"}, {34004, "\tCtrl+R"},
                 {34008, "\tCtrl+N"}, {34009, "\tDel"},    {34011, "\tCtrl+U"}, {34012, "\tCtrl+W"},
                 {34007, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const win::Menu::Item* item = frame_->GetMenu()->FindCommand(c.command);
        ASSERT_NE(item, nullptr);
        // The key follows a tab inside the item's text. Without a tab the comparison uses an empty
        // string, which is what 34007 expects.
        const std::size_t tab = item->text.find('\t');
        EXPECT_EQ(tab == std::string::npos ? std::string() : item->text.substr(tab), c.key) << item->text;
        // Position 0 would mean a key with no text before it. A missing tab gives npos, which is
        // greater than 0, so Close passes too.
        EXPECT_GT(tab, 0u);  // the language's text comes first
    }
}

// The frame remembers each navigator by its handle and turns the command off while that handle is
// set. Closing clears it through the notice that the child sends when it is destroyed.
TEST_F(AdminFrameTest, OneNavigatorAtATimeAndItsCommandComesBackWhenItCloses) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    ASSERT_TRUE(frame_->ChooseMenuCommand(34028));
    const win::WindowHandle navigator = frame_->TablesNavigatorWindow();
    ASSERT_NE(navigator, 0u);
    EXPECT_FALSE(Enabled(34028));
    // Calling the method directly goes round the disabled command and must return the navigator
    // that is already open.
    EXPECT_EQ(frame_->OnTablesNavigator()->Handle(), navigator);  // no second one
    ASSERT_TRUE(frame_->ChooseMenuCommand(34027));
    EXPECT_FALSE(Enabled(34027));
    Close(win::Window::FromHandle(navigator));
    EXPECT_EQ(frame_->TablesNavigatorWindow(), 0u);
    EXPECT_TRUE(Enabled(34028));
    Close(win::Window::FromHandle(frame_->ErrorNavigatorWindow()));
    EXPECT_TRUE(Enabled(34027));
    // The count must be back at zero once both navigators are closed.
    EXPECT_EQ(frame_->TableWindowCount, 0);
}

TEST_F(AdminFrameTest, TheFontWindowIsKnownByItsHandleNotItsTitle) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    ASSERT_TRUE(frame_->ChooseMenuCommand(34020));
    const win::WindowHandle font = frame_->FontConfigurationWindow();
    ASSERT_NE(font, 0u);
    EXPECT_FALSE(Enabled(34020));
    // Another table window that happens to carry the same title.
    win::MdiChild* other = frame_->OnTables();
    ASSERT_NE(other, nullptr);
    other->SetText("Font Configuration");
    // The font window counts as a table window too, so there are two.
    EXPECT_EQ(frame_->TableWindowCount, 2);
    // The closing child reports its own handle, not the font window's. The font reference
    // therefore stays and the count drops from 2 to 1, although both titles are the same.
    Close(other);
    EXPECT_EQ(frame_->FontConfigurationWindow(), font);
    EXPECT_FALSE(Enabled(34020));
    EXPECT_EQ(frame_->TableWindowCount, 1);
    Close(win::Window::FromHandle(font));
    EXPECT_TRUE(Enabled(34020));
    EXPECT_EQ(frame_->TableWindowCount, 0);

    // A maker that cannot make its window leaves no reference behind.
    RegisterAdminChild(AdminChild::FontConfiguration, AdminChildMaker{[](CMainFrame&) { return nullptr; }, {}});
    // The maker returns null this time; the frame must cope with that and keep the handle at 0.
    frame_->OnFontConfiguration();
    EXPECT_EQ(frame_->FontConfigurationWindow(), 0u);
}

TEST_F(AdminFrameTest, TheWindowMenuCascadesAndTilesTheChildren) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    for (int id : {admincmd::Cascade, admincmd::TileHorizontally, admincmd::TileVertically})
        EXPECT_FALSE(Enabled(id)) << id;  // nothing to arrange yet
    win::MdiChild* first = frame_->OnTables();
    win::MdiChild* second = frame_->OnTables();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (int id : {admincmd::Cascade, admincmd::TileHorizontally, admincmd::TileVertically})
        EXPECT_TRUE(Enabled(id)) << id;
    // The area inside the frame that the children share; all sizes below are measured against it.
    const win::Rect room = frame_->MdiClient()->ClientRect();
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::TileHorizontally));
    win::Rect a = first->WindowRect(), b = second->WindowRect();
    // One above the other, each the full width.
    EXPECT_EQ(a.Width(), room.Width());
    EXPECT_EQ(b.Width(), room.Width());
    EXPECT_EQ(a.left, b.left);
    EXPECT_NE(a.top, b.top);
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::TileVertically));
    a = first->WindowRect(), b = second->WindowRect();
    // Side by side, each the full height.
    EXPECT_EQ(a.Height(), room.Height());
    EXPECT_EQ(b.Height(), room.Height());
    EXPECT_EQ(a.top, b.top);
    EXPECT_NE(a.left, b.left);
    // The two widths fill the room exactly, with neither gap nor overlap.
    EXPECT_EQ(a.Width() + b.Width(), room.Width());
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::Cascade));
    a = first->WindowRect(), b = second->WindowRect();
    // Overlapping, each offset from the one before.
    EXPECT_NE(a.left, b.left);
    EXPECT_NE(a.top, b.top);
    // Cascaded windows are narrower than the room, which leaves space for the offsets.
    EXPECT_LT(a.Width(), room.Width());
}

// A child that takes the tables navigator's commands while `on`.
class NavigatorChild : public TestChild {
  public:
    // Passes 0 so that it reports its handle when destroyed, as fits a child registered as a table
    // editor.
    NavigatorChild(Heard& heard, std::vector<int>& taken) : TestChild(heard, 0), taken_(taken) {}
    bool on = true;

  protected:
    // Each command range has a matching update range. The update handler decides whether the
    // command is on, and so whether a key may turn into it.
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&TestChild::ClassMessageMap(),
                                         {win::MapCommandRange(6252, 6257, &NavigatorChild::OnNavigatorCommand),
                                          win::MapCommandRange(34042, 34043, &NavigatorChild::OnNavigatorCommand),
                                          win::MapUpdateRange(6252, 6257, &NavigatorChild::OnUpdate),
                                          win::MapUpdateRange(34042, 34043, &NavigatorChild::OnUpdate)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void OnNavigatorCommand(int id) { taken_.push_back(id); }
    void OnUpdate(win::CommandState& state) { state.Enable(on); }
    std::vector<int>& taken_;
};

TEST_F(AdminFrameTest, TheFramesKeysReachTheNavigatorOnlyWhileItTakesThem) {
    std::vector<int> taken;
    NavigatorChild* navigator = nullptr;
    AdminChildMaker maker;
    maker.make = [&](CMainFrame&) {
        // The frame takes ownership of the child; the plain pointer kept beside it serves only to
        // reach the child while the frame is open.
        auto child = std::make_unique<NavigatorChild>(heard_, taken);
        navigator = child.get();
        return child;
    };
    RegisterAdminChild(AdminChild::TableEditor, std::move(maker));
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    ASSERT_NE(frame_->OnTables(), nullptr);
    ASSERT_NE(navigator, nullptr);
    // The key presses go to the window with the focus, so it has to lie inside the navigator.
    navigator->View().SetFocus();
    struct Key {
        unsigned key, modifiers;
        int command;
    };
    // The modifier is part of the key: F5 alone gives 6256, with Alt 6257.
    const Key keys[] = {{'3', win::mod::Alt, 34042},
                        {win::vk::F3, win::mod::None, 34043},
                        {win::vk::F5, win::mod::None, 6256},
                        {win::vk::F5, win::mod::Alt, 6257},
                        {win::vk::Delete, win::mod::None, 6252}};
    for (const Key& k : keys) {
        SCOPED_TRACE(k.command);
        // First the lookup alone, then the real key press, so a failure shows whether the table or
        // the delivery is at fault.
        EXPECT_EQ(FrameAcceleratorCommand(k.key, k.modifiers), k.command);
        taken.clear();
        win::testing::PressKey(k.key, k.modifiers);
        // The list is emptied for each key and compared whole, so a command delivered twice would
        // fail as well.
        EXPECT_EQ(taken, std::vector<int>{k.command});
    }
    // While the command is off the key stays a key.
    navigator->on = false;
    taken.clear();
    win::testing::PressKey(win::vk::Delete);
    EXPECT_TRUE(taken.empty());
}

TEST_F(AdminFrameTest, AChildsSystemCommandSetsTheTitleAgain) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    const std::string title = frame_->Text();
    // Plants a title such as an open table would leave, so that the return to the old one can be
    // seen.
    frame_->SetText("Administration - [loanrules.tab]");
    frame_->Send(vorlaadm::tables::kChildFrameSysCommand, 0, 0);
    EXPECT_EQ(frame_->Text(), title);
}

TEST_F(AdminFrameTest, ViewSwitchReachesEveryTableWindow) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    ASSERT_NE(frame_->OnTables(), nullptr);
    ASSERT_NE(frame_->OnTables(), nullptr);
    ASSERT_TRUE(frame_->ChooseMenuCommand(34016));
    EXPECT_EQ(app_->TableViewMode, 0);
    EXPECT_TRUE(Checked(34016));
    ASSERT_TRUE(frame_->ChooseMenuCommand(34015));
    EXPECT_EQ(app_->TableViewMode, 1);
    // Two windows hear each switch: 0 twice for command 34016, then 1 twice for command 34015. The
    // parameter equals the mode kept in the application.
    EXPECT_EQ(heard_.switches, (std::vector<long>{0, 0, 1, 1}));
}

TEST_F(AdminFrameTest, ALoginChangeReachesTheNavigatorsViewAndEveryWindow) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    // With no navigator open the message returns 0 and no view has heard anything; with one open
    // it returns 1.
    EXPECT_EQ(frame_->Send(win::msg::LoginChanged, 0, 0), 0);
    EXPECT_EQ(heard_.navigatorLogins, 0);
    ASSERT_NE(frame_->OnTablesNavigator(), nullptr);
    ASSERT_NE(frame_->OnTables(), nullptr);
    EXPECT_EQ(frame_->Send(win::msg::LoginChanged, 0, 0), 1);
    // Only the navigator's view gets this message, although a table window is open too.
    EXPECT_EQ(heard_.navigatorLogins, 1);
    EXPECT_EQ(heard_.staffLogins, 2);  // both children's views
}

TEST_F(AdminFrameTest, ClosingAsksTheChildrenFirst) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    ASSERT_NE(frame_->OnTables(), nullptr);
    // While a child refuses, the frame must stop before its own question, so no message box may
    // appear.
    heard_.refuseClose = true;  // the child keeps unsaved work: Cancel
    frame_->Send(win::msg::Close, 0, 0);
    EXPECT_TRUE(frame_->IsWindow());
    EXPECT_EQ(heard_.closeChecks, 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    heard_.refuseClose = false;
    // Queued only now: the first attempt must not use it, and the second needs it to go through.
    script_->AnswerMessageBox(win::cmd::Yes);  // "ExitApp"
    frame_->Send(win::msg::Close, 0, 0);
    win::PumpWaitingMessages();
    EXPECT_FALSE(frame_->IsWindow());
    EXPECT_TRUE(script_->AllUsed());
}

// Menu 164 carries the home page; its command hands the address of the Internet shortcut
// beside the program to the browser, and without the shortcut nothing is shown.
TEST_F(AdminFrameTest, TheHomePageOfMenu164OpensTheShortcutsAddress) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    auto menu = LoadMenuResource(admincmd::kHomePageMenu);
    ASSERT_NE(menu, nullptr);
    const win::Menu::Item* item = menu->FindCommand(admincmd::HomePage);
    ASSERT_NE(item, nullptr);
    // The text stays the bare key here. The frame's own menu does not hold the command, so the
    // test sends it directly instead of choosing it from the menu.
    EXPECT_EQ(item->text, "IDM_HOME_PAGE");
    EXPECT_EQ(frame_->GetMenu()->FindCommand(admincmd::HomePage), nullptr);

    // A named pipe makes the two sides wait for each other: opening it for reading blocks until
    // the stub browser opens it for writing, so no delay or polling is needed.
    const auto fifo = root_ / "args";
    const auto browser = root_ / "stub.sh";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The stub writes each of its arguments on a line of its own into the pipe.
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << fifo.string() << "'\n";
    // Includes the right to execute, without which the script could not be started.
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    // Written after the frame has started, so the command is expected to use the browser named
    // now.
    Write(root_ / "vorlacom" / "tab" / "vorlacom.ini",
          "[Main]\nVersion=20.1\nActivateSplashWindow=N\nBrowser=" + browser.string() + "\n");
    // No shortcut: nothing starts and nothing is shown.
    std::filesystem::remove(root_ / "vorlaadm" / "Zandreth Home Page.URL");
    frame_->SendCommand(admincmd::HomePage, 0, nullptr);
    EXPECT_TRUE(script_->MessageBoxes().empty());

    std::filesystem::create_directories(root_ / "vorlaadm");
    Write(root_ / "vorlaadm" / "Zandreth Home Page.URL", "[InternetShortcut]\nURL=https://home.example/\n");
    frame_->SendCommand(admincmd::HomePage, 0, nullptr);
    std::string got;
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    char buffer[256];
    // Reads until the stub closes its end, which gives 0, or until an error. A failed open skips
    // the loop.
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    if (fd >= 0)
        ::close(fd);
    // One line means one argument: the address alone, with the line end added by the stub.
    EXPECT_EQ(got, "https://home.example/\n");
}

TEST_F(AdminFrameTest, PrintConfigurationOpensFromTheMenu) {
    app_->ApplicationNames = {"vorlaadm"};
    app_->ApplicationDescriptions = {"Administration"};
    for (bool rtl : {false, true}) {
        // Chosen before the frame is made, so the frame is built in that language from the start.
        if (rtl)
            UseRightToLeft();
        ASSERT_NO_FATAL_FAILURE(StartFrame());
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (SnapshotDir() / (rtl ? "frame-rtl.png" : "frame.png")).string()));
        bool opened = false;
        // Ending the dialog from inside lets the menu command return. The cast to a pointer gives
        // null for another dialog, and the flag also stays false if none opens.
        script_->OnDialog([&](win::Dialog& d) {
            opened = dynamic_cast<PrintConfig*>(&d) != nullptr;
            d.EndDialog(win::cmd::Cancel);
        });
        ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::PrintConfiguration));
        EXPECT_TRUE(opened);
        // Released before the next pass, because StartFrame makes the new frame before it lets go
        // of the old one, and two would exist for a moment.
        frame_.reset();
    }
    EXPECT_TRUE(script_->Unexpected().empty()) << (script_->Unexpected().empty() ? "" : script_->Unexpected()[0]);
}

}  // namespace
}  // namespace vorla::admin::test
