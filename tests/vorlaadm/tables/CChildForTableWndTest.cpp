/*
 * Drives the table window's commands with real keys and window messages and checks what its editor
 * and the main frame receive. The first test needs no window and asks the enabling rule about one
 * editor state after another. The others share a fixture whose factory hands the window a
 * RecordingHost as its editor, so a test sets the host's fields, acts, and reads the calls it
 * recorded. What travels up to the frame is caught by a frame subclass that notes a message and
 * then passes it on.
 */
#include <functional>
#include <memory>

#include "TableHostFixture.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/tables/controls/CChildForTableWnd.h"
#include "vorlaadm/tables/controls/CEditCtrl.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"

using namespace vorla::win;
using namespace vorlaadm::tables;
using vorlaadm::tables::testing::RecordingHost;
namespace t = vorla::win::testing;

namespace {

// One editor state with the commands that must be live in it. The selected line counts from 0, and
// -1 means that no line is selected.
struct EnableCase {
    const char* name;
    bool loaded, readOnly, saved, restorable;
    int helpLines, lines, selected;
    const char* search;
    std::vector<int> enabled;  // every other command of the window is disabled
};

TEST(TableCommands, EnablingFollowsTheEditorState) {
    // The whole set is walked for each case, so a command left out of a case's list is checked to
    // be disabled. A further command is covered only once it stands here too.
    const std::vector<int> all{kCmdTableOpen, kCmdTableSave, kCmdTablePrint, kCmdTableViewSource, kCmdTableRestore,
                               kCmdTableHelp, kCmdTableClose, kCmdTableNew, kCmdTableDelete, kCmdTableInsert,
                               kCmdTableUp, kCmdTableDown, kCmdTableFind, kCmdTableFindNext};
    // Up needs a line above and Down one below: with 3 lines, selection 0 gives Down alone,
    // selection 2 gives Up alone, and a single line gives neither. Insert needs a selected line,
    // New and Delete do not. The read-only case selects the middle line, so Up and Down would be
    // live there if the table could be changed.
    const EnableCase cases[] = {
        {"nothing open", false, false, true, false, 0, 0, -1, "", {kCmdTableOpen, kCmdTableClose}},
        {"saved, first line", true, false, true, false, 0, 3, 0, "",
         {kCmdTableOpen, kCmdTablePrint, kCmdTableViewSource, kCmdTableClose, kCmdTableNew, kCmdTableDelete,
          kCmdTableInsert, kCmdTableDown, kCmdTableFind}},
        {"changed, last line, help, searched", true, false, false, true, 2, 3, 2, "x",
         {kCmdTableOpen, kCmdTableSave, kCmdTablePrint, kCmdTableViewSource, kCmdTableRestore, kCmdTableHelp,
          kCmdTableClose, kCmdTableNew, kCmdTableDelete, kCmdTableInsert, kCmdTableUp, kCmdTableFind,
          kCmdTableFindNext}},
        {"no line selected", true, false, true, false, 0, 3, -1, "",
         {kCmdTableOpen, kCmdTablePrint, kCmdTableViewSource, kCmdTableClose, kCmdTableNew, kCmdTableDelete,
          kCmdTableFind}},
        {"read-only", true, true, true, false, 1, 3, 1, "x",
         {kCmdTableOpen, kCmdTablePrint, kCmdTableViewSource, kCmdTableHelp, kCmdTableClose, kCmdTableFind,
          kCmdTableFindNext}},
        {"only line", true, false, true, false, 0, 1, 0, "",
         {kCmdTableOpen, kCmdTablePrint, kCmdTableViewSource, kCmdTableClose, kCmdTableNew, kCmdTableDelete,
          kCmdTableInsert, kCmdTableFind}},
    };
    for (const EnableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case keeps a field set for one from leaking into the next.
        RecordingHost e;
        e.loaded = c.loaded;
        e.readOnly = c.readOnly;
        e.saved = c.saved;
        e.restorable = c.restorable;
        e.helpLines = c.helpLines;
        e.lineCount = c.lines;
        e.selectedLine = c.selected;
        e.searchText = c.search;
        for (int id : all) {
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
            EXPECT_EQ(TableCommandEnabled(e, id), expected) << id;
        }
    }
}

// The main frame as the table window sees it: what reaches it.
class RecordingFrame : public MdiFrame {
  public:
    // The low words of the command messages, which hold the command ids, in order of arrival.
    std::vector<int> commands;
    int captionResets = 0;

  protected:
    // Notes the message first and then lets MdiFrame handle it, so the frame still behaves as a
    // real one.
    LResult WindowProc(const Message& m) override {
        if (m.id == msg::Command)
            commands.push_back(static_cast<int>(LowWord(m.wParam)));
        if (m.id == kChildFrameSysCommand)
            ++captionResets;
        return MdiFrame::WindowProc(m);
    }
};

class TableWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureApplication();
        RegisterTableEditorFactory([this] {
            auto e = std::make_unique<RecordingHost>();
            // Ownership leaves with the returned pointer; this one is a plain view for the tests
            // and must not be used after the editor has been freed.
            editor_ = e.get();
            return std::unique_ptr<TableEditorPane>(std::move(e));
        });
        ASSERT_TRUE(frame_.CreateFrame("generic", "Admin", Rect{0, 0, 640, 480}));
        window_ = std::make_unique<CChildForTableWnd>();
        ASSERT_TRUE(frame_.CreateChild(*window_, "LOANRULES.TAB", Rect{0, 0, 500, 300}));
        ASSERT_TRUE(window_->CreateEditor());
    }
    // The child goes before the frame that holds it. The factory captured this fixture, so it is
    // cleared before the fixture dies; otherwise a later window would call into a dead object.
    void TearDown() override {
        window_.reset();
        if (frame_.IsWindow())
            frame_.Destroy();
        RegisterTableEditorFactory(nullptr);
    }
    RecordingFrame frame_;
    std::unique_ptr<CChildForTableWnd> window_;
    RecordingHost* editor_ = nullptr;
};

TEST_F(TableWindowTest, KeysRunTheEnabledCommandsOnly) {
    ASSERT_NE(editor_, nullptr);
    // The editor fills the window.
    EXPECT_EQ(editor_->WindowRect().Width(), window_->ClientRect().Width());
    struct Case {
        unsigned key, modifiers;
        bool saved;
        const char* call;  // null: nothing
    };
    const Case cases[] = {
        {'S', mod::Control, true, nullptr},  // nothing unsaved: the command is disabled
        {'S', mod::Control, false, "Save"},
        {'O', mod::Control, true, "OpenWithDialog"},
        {vk::F3, mod::None, true, nullptr},  // nothing searched yet
        {'3', mod::Alt, true, "Find"},
        {vk::F1, mod::None, true, nullptr},  // no help lines
        {'U', mod::Control, true, nullptr},  // the first line cannot go up
        {'W', mod::Control, true, "LineDown"},
    };
    editor_->selectedLine = 0;
    for (const Case& c : cases) {
        editor_->calls.clear();
        editor_->saved = c.saved;
        // Keys go to the window with the focus, so the editor takes it back before each press in
        // case the last command moved it.
        editor_->SetFocus();
        t::PressKey(c.key, c.modifiers);
        if (c.call == nullptr)
            EXPECT_TRUE(editor_->calls.empty()) << c.key;
        else
            EXPECT_EQ(editor_->calls, std::vector<std::string>{c.call}) << c.key;
    }
    // The same F1 that did nothing without help lines now has 3 of them, and since the help is
    // minimised the key brings it back.
    editor_->helpLines = 3;
    editor_->helpMinimised = true;
    editor_->calls.clear();
    t::PressKey(vk::F1);
    EXPECT_EQ(editor_->calls, std::vector<std::string>{"RestoreHelp"});
}

TEST_F(TableWindowTest, FrameChangesHideTheHintWindow) {
    for (unsigned command : {sc::Minimize, sc::Maximize, sc::Restore}) {
        editor_->calls.clear();
        window_->Send(msg::SysCommand, command, 0);
        EXPECT_EQ(editor_->Count("HideHintWindow"), 1) << command;
    }
    editor_->calls.clear();
    // The new rectangle is still 500 by 300, so this is a move without a change of size.
    window_->Move(Rect{20, 20, 520, 320});
    EXPECT_GE(editor_->Count("HideHintWindow"), 1);
}

TEST_F(TableWindowTest, ClosingAsksTheEditorAndCancelKeepsTheWindow) {
    editor_->closeAllowed = false;  // the user answered Cancel to the save question
    window_->Send(msg::Close);
    EXPECT_EQ(editor_->Count("OnCancel"), 1);
    EXPECT_TRUE(window_->IsWindow());
    editor_->closeAllowed = true;
    window_->Send(msg::Close);
    EXPECT_FALSE(window_->IsWindow());
    // Reads the editor after its window has gone, so the editor object must outlive the window's
    // destruction. One call after two close attempts means the refused one did not announce an end
    // as well.
    EXPECT_EQ(editor_->Count("OnFrameDestroy"), 1);
}

TEST_F(TableWindowTest, TextModeEditsMarkTheTableChanged) {
    CEditCtrl edit;
    // The edit is a child of the editor, which is how typing in it can reach the editor's saved
    // flag.
    ASSERT_TRUE(edit.Create("edit", "", style::Child | style::Visible | style::EditMultiLine, Rect{0, 0, 200, 100},
                            editor_, CEditCtrl::kId));
    editor_->saved = true;
    edit.SetFocus();
    t::TypeText("x");
    EXPECT_FALSE(editor_->saved);
}

TEST_F(TableWindowTest, CtrlEAsksTheMainFrameForANewTableWindow) {
    editor_->SetFocus();
    frame_.commands.clear();
    t::PressKey('E', mod::Control);
    EXPECT_EQ(frame_.commands, std::vector<int>{kCmdTables});
    EXPECT_TRUE(editor_->calls.empty());
}

TEST_F(TableWindowTest, SystemCommandsAndActivationResetTheFramesCaption) {
    CChildForTableWnd second;
    ASSERT_TRUE(frame_.CreateChild(second, "OTHER.TAB", Rect{10, 10, 400, 250}));
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"activation", [&] {
             // Going to the other window and back ensures a real change of activation, whichever
             // of the two was active before.
             frame_.Activate(second);
             frame_.Activate(*window_);
         }},
        {"a system command", [&] { window_->Send(msg::SysCommand, sc::Restore, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame_.captionResets = 0;
        c.act();
        EXPECT_GE(frame_.captionResets, 1);
    }
    // This window is a local and dies before TearDown destroys the frame, so it leaves the frame
    // here.
    second.Destroy();
}

}  // namespace
