// The main status bar: its panes and icons, the texts the frame sends it, hints, the
// pane menus and the program-switch clicks.
#include <memory>

#include "FormsFixture.h"
#include "core/ProgramKinds.h"
#include "forms/MainStatusBar.h"
#include "platform/win/TestInput.h"
#include "commands/CommandDefs.h"

namespace win = vorla::win;

namespace {

// The main window as the bar sees it: it keeps the commands and language changes sent.
class RecordingMain : public win::FrameWindow {
  public:
    // Chained to the frame window's map, so messages other than LanguageChanged keep their normal
    // handling.
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{
            &win::FrameWindow::ClassMessageMap(),
            {win::MapMessage(win::msg::LanguageChanged, &RecordingMain::OnLanguage)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // The first parameter is the language's index in the list, the second its direction letter.
    // The result is the frame's answer: 1 takes the language, 0 refuses it, and the bar keeps its
    // old language name on a refusal.
    win::LResult OnLanguage(win::WParam w, win::LParam l) {
        languages.push_back({static_cast<int>(w), static_cast<char>(l)});
        return acceptLanguage ? 1 : 0;
    }
    bool acceptLanguage = true;
    std::vector<int> commands;
    std::vector<std::pair<int, char>> languages;

  protected:
    bool OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) override {
        commands.push_back(id);
        // The base class stands on the left of the operator, so it still sees each command; the
        // true on the right then reports the command as handled whatever the base answered.
        return win::FrameWindow::OnCommand(id, code, control, result) || true;
    }
};

class MainStatusBarTest : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        ASSERT_TRUE(main_.CreateFrame("frame", "", {0, 0, 900, 500}));
        win::SetMainWindow(&main_);
    }
    void TearDown() override {
        // The bar goes first, while the main window it was created in still exists and is still
        // registered. The command definitions are cleared because a test may have registered a
        // local object of its own, which must not be reached by a later test.
        bar_.reset();
        win::SetMainWindow(nullptr);
        SetCommandDefs(nullptr);
        FormsFixture::TearDown();
    }
    // Builds the bar from whatever language list and program kind are set at that moment, so a
    // test that needs others sets them before this call.
    MainStatusBar& MakeBar() {
        MainStatusBarLinks links;
        // Position 3 is what the print menu shows as checked: counted from 0 in the list below it
        // is command 33857.
        links.printPosition = [] { return 3; };
        // Only menus 102 and 103 get items; another id yields an empty menu, not a null one.
        links.loadMenu = [](int id) {
            auto menu = std::make_unique<win::Menu>();
            if (id == 102) {
                for (int cmd : {33854, 33855, 33856, 33857, 33859}) menu->AppendItem(cmd, "PRINT");
            }
            if (id == 103) {
                for (int cmd : {33849, 33850, 33852, 33851, 33860, 33861}) menu->AppendItem(cmd, "USER");
            }
            return menu;
        };
        bar_ = std::make_unique<MainStatusBar>(std::move(links));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
        // reference.
        EXPECT_TRUE(bar_->CreateMainBar(main_));
        return *bar_;
    }
    // Declared before the bar, so the window also outlives it when the members are destroyed.
    RecordingMain main_;
    std::unique_ptr<MainStatusBar> bar_;
};

TEST_F(MainStatusBarTest, PanesIconsAndTheTextsTheFrameSends) {
    MainStatusBar& bar = MakeBar();
    ASSERT_EQ(bar.PaneCount(), 14);
    // The panes' command ids in index order. Index 2, with id 2206, is the message pane that other
    // tests read through PaneText(2).
    const int order[] = {2205,  2210, 2206, 33900, 33902, 33903, 33904,
                         33901, 0,    2209, 2208,  2207,  2213,  33905};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(bar.CommandToIndex(order[i]), order[i] == 0 ? 8 : i) << order[i];
    EXPECT_EQ(bar.PaneIcon(MainStatusBar::kConnectionPane), 205);
    // Making the bar also registers its busy indicator as the global one.
    EXPECT_EQ(vorla::GetBusyIndicator(), bar.Busy());

    // The frame passes each text as a pointer in the second parameter and a flag in the first. For
    // the library status 1 means connected; for the login status 0 gives the override icon checked
    // below.
    bar.Send(win::msg::LibraryStatus, 1, reinterpret_cast<win::LParam>("Server x"));
    bar.Send(win::msg::LoginStatus, 0, reinterpret_cast<win::LParam>("Profile p, user u"));
    bar.Send(win::msg::LibraryText, 1, reinterpret_cast<win::LParam>("Main Library"));
    EXPECT_TRUE(bar.IsConnected());
    EXPECT_EQ(bar.PaneIcon(MainStatusBar::kConnectionPane), 204);
    EXPECT_EQ(bar.PaneIcon(MainStatusBar::kUserPane), 217) << "an override login";
    EXPECT_EQ(bar.ToolTipText(MainStatusBar::kConnectionPane), "Server x");
    EXPECT_EQ(bar.ToolTipText(MainStatusBar::kLibraryPane), "Main Library");
    EXPECT_EQ(bar.ToolTipText(MainStatusBar::kPrintPane), "Print configuration");
    const std::string longText(1500, 'x');
    bar.Send(win::msg::LibraryText, 1, reinterpret_cast<win::LParam>(longText.c_str()));
    // Of the 1500 characters sent the tooltip keeps 999.
    EXPECT_EQ(bar.ToolTipText(MainStatusBar::kLibraryPane).size(), 999u);

    // A right-to-left language mirrors the bar: its panes keep their order, the first
    // at the right edge, and the pane windows stand on their panes; left to right again
    // the first is at the left edge.
    const win::Rect firstLeft = bar.PaneRect(0);
    // Mirroring turns the first pane's distance from the left edge into its distance from the
    // right one: with a left of 2 in a client area 900 wide, its right edge would be at 898.
    // Widths and indexes stay as they were.
    bar.Send(win::msg::LanguageChanged, 1, 'R');
    EXPECT_EQ(bar.Direction(), 'R');
    EXPECT_EQ(bar.CommandToIndex(2205), 0);
    const win::Rect client = bar.ClientRect();
    const win::Rect firstRight = bar.PaneRect(0);
    EXPECT_EQ(firstRight.right, client.right - firstLeft.left);
    EXPECT_EQ(firstRight.Width(), firstLeft.Width());
    EXPECT_LT(bar.PaneRect(1).right, firstRight.left) << "the second pane stands left of the first";
    if (win::Window* icon = bar.Child(MainStatusBar::kConnectionPane)) {
        EXPECT_EQ(icon->WindowRect().left, firstRight.left);
        EXPECT_EQ(icon->WindowRect().right, firstRight.right);
    }
    bar.Send(win::msg::LanguageChanged, 0, 'L');
    // The whole rectangle is compared, so switching there and back must leave no drift in position
    // or size.
    EXPECT_EQ(bar.PaneRect(0), firstLeft);
}

// Two states decide the icon: 204 needs both a connected library and a reachable server, and if
// either is lacking it is 205. IsConnected follows the library status alone.
TEST_F(MainStatusBarTest, ConnectionIconFollowsTheServerBeingReachable) {
    MainStatusBar& bar = MakeBar();
    bar.Send(win::msg::LibraryStatus, 1, reinterpret_cast<win::LParam>("Server x"));
    ASSERT_EQ(bar.PaneIcon(MainStatusBar::kConnectionPane), 204);
    bar.SetServerReachable(false);
    EXPECT_EQ(bar.PaneIcon(MainStatusBar::kConnectionPane), 205);
    EXPECT_TRUE(bar.IsConnected()) << "the library stays selected; the next call retries";
    // The frame re-sending its texts while the server is away keeps the lost icon.
    bar.Send(win::msg::LibraryStatus, 1, reinterpret_cast<win::LParam>("Server x"));
    EXPECT_EQ(bar.PaneIcon(MainStatusBar::kConnectionPane), 205);
    bar.SetServerReachable(true);
    EXPECT_EQ(bar.PaneIcon(MainStatusBar::kConnectionPane), 204);
    // Not connected: an answering server does not claim a connection.
    bar.Send(win::msg::LibraryStatus, 0, reinterpret_cast<win::LParam>("Not connected"));
    bar.SetServerReachable(true);
    EXPECT_EQ(bar.PaneIcon(MainStatusBar::kConnectionPane), 205);
}

TEST_F(MainStatusBarTest, HintsAndModeTexts) {
    CommandDefs defs;
    SetCommandDefs(&defs);
    MainStatusBar& bar = MakeBar();
    // The frame sets hint keys as the bar's window text.
    bar.Send(win::msg::SetText, 0, reinterpret_cast<win::LParam>("EXIT"));
    EXPECT_EQ(bar.PaneText(2), "Close the program");
    bar.SetStatusText("Loan mode");
    EXPECT_EQ(bar.PaneText(2), "Loan mode");
    bar.Send(win::msg::SetText, 0, reinterpret_cast<win::LParam>(""));
    EXPECT_EQ(bar.PaneText(2), "");
}

// A wait for the server shows its text in the message pane and then gives back what the
// pane said before.
TEST_F(MainStatusBarTest, AWaitGivesTheMessageBackAfterIt) {
    MainStatusBar& bar = MakeBar();
    bar.SetStatusText("Printout receipt-1.txt sent to the printer P1");
    ASSERT_NE(bar.Busy(), nullptr);
    bar.Busy()->Start("Waiting for the server", 'L', 1);
    EXPECT_EQ(bar.PaneText(2), "Waiting for the server");
    bar.Busy()->Stop();
    EXPECT_EQ(bar.PaneText(2), "Printout receipt-1.txt sent to the printer P1");
    // A second wait after it gives back the same.
    bar.Busy()->Start("Waiting for the server", 'L', 1);
    bar.Busy()->Stop();
    EXPECT_EQ(bar.PaneText(2), "Printout receipt-1.txt sent to the printer P1");
}

TEST_F(MainStatusBarTest, LanguageMenuIsSortedByNameAndKeepsTheListIndexes) {
    // Overwrites the list that SetUp wrote. It has to be loaded again before the bar is made.
    WriteCommon("conv_lng.dat", "CEB L Cebuano\nARA R Arabic\nEUS L basque\nENG L English\n");
    languages_->Load();
    MainStatusBar& bar = MakeBar();
    auto menu = bar.BuildPaneMenu(MainStatusBar::kLanguagePane);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->Count(), 4);
    // A command is 33600 plus the language's index in the list, not its place in the menu. Arabic
    // (1), basque (2), Cebuano (0) and English (3) therefore give 33601, 33602, 33600, 33603. The
    // lower-case basque shows that sorting ignores case; by character code it would come last.
    const int ids[] = {33601, 33602, 33600, 33603};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(menu->At(i)->id, ids[i]) << i;
    EXPECT_TRUE(menu->At(2)->flags & win::menuflag::Checked) << "Cebuano is current";
    bar.RunPaneMenu(MainStatusBar::kLanguagePane, 33601);
    ASSERT_EQ(main_.languages.size(), 1u);
    // 33601 less 33600 is index 1, the ARA line, whose direction letter R is sent along with it.
    EXPECT_EQ(main_.languages[0], (std::pair<int, char>{1, 'R'}));

    auto print = bar.BuildPaneMenu(MainStatusBar::kPrintPane);
    ASSERT_TRUE(print);
    // The position 3 from MakeBar's printPosition, counted from the menu's first command 33854.
    EXPECT_TRUE(print->FindCommand(33857)->flags & win::menuflag::Checked);
}

// Every pane menu opens right-aligned at its pane and upwards from it; the user menu's
// first line names the login in semibold, its commands in the menu's own weight.
TEST_F(MainStatusBarTest, PaneMenusOpenAboveTheirPaneAndTheLoginStandsOut) {
    WriteCommon("conv_lng.dat", "ENG L English\n");
    languages_->Load();
    MainStatusBar& bar = MakeBar();
    bar.Send(win::msg::LoginStatus, 1, reinterpret_cast<win::LParam>("Profile p, user u"));
    for (int pane : {MainStatusBar::kUserPane, MainStatusBar::kLanguagePane, MainStatusBar::kPrintPane}) {
        auto menu = bar.BuildPaneMenu(pane);
        ASSERT_TRUE(menu) << pane;
        EXPECT_EQ(menu->GetAnchor(), win::Menu::Anchor::BottomRight) << pane;
    }
    auto user = bar.BuildPaneMenu(MainStatusBar::kUserPane);
    // At least two lines, so that the loop below really checks a command after the login line.
    ASSERT_GE(user->Count(), 2);
    EXPECT_EQ(user->At(0)->text, "Profile p, user u");
    EXPECT_TRUE(user->At(0)->semibold);
    for (int i = 1; i < user->Count(); ++i) EXPECT_FALSE(user->At(i)->semibold) << i;
}

TEST_F(MainStatusBarTest, TheLanguageIconNamesALanguageOnlyOnceTheFrameTookIt) {
    WriteCommon("conv_lng.dat", "CEB L Cebuano\nARA R Arabic\nEUS L basque\n");
    languages_->Load();
    MainStatusBar& bar = MakeBar();
    main_.Move({0, 0, 1200, 500});
    // PaneRect takes an index, while the pane constants are command ids, hence the conversion;
    // PaneIcon and ToolTipText take the id itself. The rectangle is read after the move, when the
    // window has its final width.
    const win::Rect r = bar.PaneRect(bar.CommandToIndex(MainStatusBar::kLanguagePane));
    const win::Point middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(win::testing::ToolTipAt(bar, middle), "Cebuano");
    main_.acceptLanguage = false;
    // The frame answers 0 here, so the name must stay although the command was run.
    bar.RunPaneMenu(MainStatusBar::kLanguagePane, 33601);
    EXPECT_EQ(win::testing::ToolTipAt(bar, middle), "Cebuano") << "refused";
    main_.acceptLanguage = true;
    bar.RunPaneMenu(MainStatusBar::kLanguagePane, 33602);
    EXPECT_EQ(win::testing::ToolTipAt(bar, middle), "basque");
    // Both choices reached the frame, the refused one too.
    EXPECT_EQ(main_.languages.size(), 2u);
}

TEST_F(MainStatusBarTest, AClickOnASwitchPaneSendsItsCommand) {
    MainStatusBar& bar = MakeBar();
    main_.Move({0, 0, 900, 500});
    const win::Rect exit = bar.PaneRect(bar.CommandToIndex(33905));
    win::testing::ClickAt(bar, {exit.left + 2, exit.top + 2});
    // The message pane is no switch, so this second click must add nothing to the recorded
    // commands.
    const win::Rect text = bar.PaneRect(bar.CommandToIndex(2206));
    win::testing::ClickAt(bar, {text.left + 5, text.top + 2});
    // The braces make a list with the single element 33905, not a vector of that size.
    EXPECT_EQ(main_.commands, std::vector<int>{33905});
}

TEST_F(MainStatusBarTest, EachIconSaysUnderThePointerWhatItIsOrStarts) {
    MainStatusBar& bar = MakeBar();
    main_.Move({0, 0, 1200, 500});
    bar.Send(win::msg::LibraryText, 1, reinterpret_cast<win::LParam>("Main Library"));
    // The 339xx tips belong to the switch panes. The last two come from the bar's state: the
    // library text just sent, and the first language of the list SetUp wrote.
    const struct {
        int pane;
        const char* tip;
    } cases[] = {
        {33900, "Acquisitions and serials"}, {33901, "Administration"}, {33902, "Cataloguing"},
        {33903, "Circulation"},              {33904, "Interlibrary loan"}, {33905, "Exit"},
        {MainStatusBar::kLibraryPane, "Main Library"}, {MainStatusBar::kLanguagePane, "English"},
    };
    for (const auto& c : cases) {
        const win::Rect r = bar.PaneRect(bar.CommandToIndex(c.pane));
        EXPECT_EQ(win::testing::ToolTipAt(bar, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}), c.tip) << c.pane;
    }
    // The library the frame reports next is what its icon says from then on.
    bar.Send(win::msg::LibraryText, 1, reinterpret_cast<win::LParam>("West Branch"));
    const win::Rect library = bar.PaneRect(bar.CommandToIndex(MainStatusBar::kLibraryPane));
    EXPECT_EQ(win::testing::ToolTipAt(bar, {(library.left + library.right) / 2, (library.top + library.bottom) / 2}),
              "West Branch");
}

TEST_F(MainStatusBarTest, TheAdministrationClientHasNoPrintPane) {
    // Set before the bar is made, because SetUp has already chosen the circulation client.
    SetProgramKind(kProgramAdministration);
    MainStatusBar& bar = MakeBar();
    // Asking for the missing pane is allowed: it answers with no width, icon 0, an empty tip and a
    // null menu.
    EXPECT_EQ(bar.PaneRect(bar.CommandToIndex(MainStatusBar::kPrintPane)).Width(), 0);
    EXPECT_EQ(bar.PaneIcon(MainStatusBar::kPrintPane), 0);
    EXPECT_EQ(bar.ToolTipText(MainStatusBar::kPrintPane), "");
    EXPECT_FALSE(bar.BuildPaneMenu(MainStatusBar::kPrintPane));
    // The program kind is global and TearDown does not reset it, so the test puts it back itself.
    SetProgramKind(kProgramCirculation);
}

}  // namespace
