// The record editor in the cataloguing frame against a demo server: a record
// the workspace opens is shown in the editor, the frame's editor commands
// reach it through its action table, and typing changes the record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "search/SearchTreePageSet.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/recedit/RecordEditorNew.h"
#include "catalog/recedit/RecordPreviewDialog.h"
#include "platform/win/Keys.h"
#include "forms/AListBox.h"
#include "clientstart/ClientStart.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "support/Snapshots.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "tests/catalog/CatalogDemoFrame.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;
using demo::DemoDatabase;
using demo::DemoServer;
using demo::DemoServerOptions;
using demo::DemoServices;

// Run with each editor: [Main] CombinedCharSupported "Y" (edit controls) and "N" (drawn text).
class RecordEditorFrameTest : public vorla::test::DemoFrameFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "catalog"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20240315, true));
        Write(root_ / "vorlacom" / "tab" / "vorlacom.ini",
              std::string("[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n") +
                  "CombinedCharSupported=" + (GetParam() ? "Y" : "N") + "\n");
        WriteCatalogDemoProfile();
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramCataloguing));
        RegisterCatalogProgram();
        RegisterRecordEditor();
    }
    void TearDown() override {
        frame_.reset();
        EditorWorkspace::SetDocumentShower(nullptr);
        RegisterEditorCommandTarget(nullptr);
        LeaveSession();
    }
    bool StartFrame() {
        return StartCatalogDemoFrame(frame_);
    }

    // The editor the frame shows.
    RecordEditor* Editor() {
        const char* view = GetParam() ? "RecordEditorNew" : "RecordEditorOld";
        return frame_->Workspace().ViewAs<RecordEditor>(view);
    }
    std::string Suffix() const { return GetParam() ? "-new" : "-old"; }

    std::unique_ptr<CatalogMainFrame> frame_;
    win::ScopedModalScript script_;
};

INSTANTIATE_TEST_SUITE_P(BothEditors, RecordEditorFrameTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "New" : "Old"; });

TEST_P(RecordEditorFrameTest, AnOpenedRecordIsEditedInTheEditor) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    EditorWorkspace& workspace = frame_->Workspace();
    auto* editor = Editor();
    ASSERT_NE(editor, nullptr);
    CatalogDocument* document = workspace.GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(editor->Document(), document);
    EXPECT_TRUE(editor->IsDisplayable());
    EXPECT_EQ(GetEditorCommandTarget(), editor);
    EXPECT_EQ(document->Entry(0).Tag3(), "LDR");

    // The frame's commands follow the editor's action table.
    int title = -1;
    for (int i = 0; i < document->EntryCount(); ++i)
        if (document->Entry(i).Tag3() == "245") {
            title = i;
            break;
        }
    ASSERT_GE(title, 0);
    document->cursorEntry = document->anchorEntry = document->endEntry = title;
    document->cursorColumn = document->anchorColumn = document->endColumn = 7;
    const CatalogCommand* newSub = FindCatalogCommand(catcmd::NewSub);
    ASSERT_NE(newSub, nullptr);
    EXPECT_TRUE(EditorRuleAllows(*newSub, editor));

    // Typed characters reach the record and clear its sent flag.
    const std::u32string before = document->Entry(title).text;
    // Typed where the keyboard is: the view, or the field edit of the entry.
    editor->FocusPreferred();
    ASSERT_NE(win::Window::Focus(), nullptr);
    win::Window::Focus()->Send(win::msg::Char, 'Z', 0);
    EXPECT_EQ(document->Entry(title).text, U"Z" + before);
    EXPECT_FALSE(document->IsSent());

    // A command through the frame: a new subfield after the cursor's.
    const int entries = document->EntryCount();
    frame_->Send(win::msg::Command, catcmd::NewSub, 0);
    EXPECT_EQ(document->EntryCount(), entries + 1);

    // SEND: the changed record goes to the server and comes back from it.
    frame_->Send(win::msg::Command, catcmd::Send, 0);
    EXPECT_TRUE(document->IsSent());
    EXPECT_EQ(editor->Document(), document);

    // The record closed: the editor lets it go and refuses commands. A field
    // edit that hears of a key first lets it go too, and reads nothing of it.
    RecordEdit* edit = GetParam() ? static_cast<RecordEditorNew*>(editor)->EditAt(title) : nullptr;
    workspace.CloseDocument(document);
    if (edit != nullptr) {
        edit->Send(win::msg::Char, 'Q', 0);
        edit->Send(win::msg::KeyDown, win::vk::Tab, 0);
        EXPECT_EQ(editor->Document(), nullptr);
    }
    const int beeps = win::BeepCount();
    editor->OnEditorCommand(catcmd::NewSub);
    EXPECT_EQ(win::BeepCount() - beeps, 1);
    EXPECT_EQ(editor->Document(), nullptr);

    // Opened again, the record holds what was sent.
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    CatalogDocument* again = workspace.GetActiveDocument();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(editor->Document(), again);
    bool found = false;
    for (int i = 0; i < again->EntryCount(); ++i)
        if (again->Entry(i).Tag3() == "245" && again->Entry(i).text == U"Z" + before)
            found = true;
    EXPECT_TRUE(found);
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.text;
}

// The find and replace dialogs, pictured with the record in both reading
// directions; their buttons reach the editor with the dialog's options.
TEST_P(RecordEditorFrameTest, FindAndReplaceDialogsInBothDirections) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    auto* editor = Editor();
    ASSERT_NE(editor, nullptr);
    const fs::path out = vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS", dir_.path());
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        EXPECT_EQ(editor->IsRightToLeft(), direction == 'R');
        frame_->ShowMainTab(CatalogMainFrame::kRecordTab, -1);
        frame_->Workspace().ShowDocument(frame_->Workspace().GetActiveDocument());
        EXPECT_TRUE(editor->IsVisible());
        EXPECT_GT(editor->ClientRect().right, 100) << editor->ClientRect().bottom;
        EXPECT_TRUE(editor->IsDisplayable());
        const std::string suffix = direction == 'R' ? "-rtl.png" : "-ltr.png";
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("record-editor-frame" + Suffix() + suffix)).string()));
        editor->OnEditorCommand(catcmd::EditReplace);
        RecordFindDialog* dialog = editor->FindDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->WithReplace());
        dialog->Item(RecordFindDialog::kFindWhat)->SetText("Title");
        dialog->Item(RecordFindDialog::kReplaceWith)->SetText("Name");
        dialog->Send(win::msg::Command, RecordFindDialog::kReplace, 0);
        EXPECT_EQ(editor->FindOptions().findWhat, "Title");
        EXPECT_EQ(editor->FindOptions().replaceWith, "Name");
        EXPECT_TRUE(editor->FindOptions().replace);
        EXPECT_TRUE(win::SaveWindowImage(*dialog, (out / ("record-editor-replace" + Suffix() + suffix)).string()));
        // EDIT_FIND ends the open dialog and opens a find-only one.
        editor->OnEditorCommand(catcmd::EditFind);
        dialog = editor->FindDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->WithReplace());
        EXPECT_TRUE(win::SaveWindowImage(*dialog, (out / ("record-editor-find" + Suffix() + suffix)).string()));
        dialog->Send(win::msg::Command, win::cmd::Ok, 0);
        EXPECT_TRUE(editor->FindOptions().findNext);
        EXPECT_TRUE(editor->FindOptions().down);
    }
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
}

// The preview of the issues a caption-and-pattern field predicts, from the
// demo server, pictured in both reading directions.
TEST_P(RecordEditorFrameTest, ThePreviewOfACaptionPatternField) {
    ASSERT_TRUE(StartFrame());
    const fs::path out = vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS", dir_.path());
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1061, 0), 1);
        CatalogDocument* document = frame_->Workspace().GetActiveDocument();
        ASSERT_NE(document, nullptr);
        int caption = -1;
        for (int i = 0; i < document->EntryCount(); ++i)
            if (document->Entry(i).Tag3() == "853")
                caption = i;
        ASSERT_GE(caption, 0);
        document->cursorEntry = document->anchorEntry = document->endEntry = caption;
        document->cursorColumn = document->anchorColumn = document->endColumn = 7;
        ASSERT_TRUE(Editor()->IsActionAllowed(50));
        int lines = -1;
        std::string first;
        script_->OnDialog([&](win::Dialog& d) {
            auto& preview = static_cast<RecordPreviewDialog&>(d);
            lines = preview.List().LineCount();
            first = preview.List().LineAt(0);
            const std::string name = "record-preview" + Suffix() + (direction == 'R' ? "-rtl.png" : "-ltr.png");
            EXPECT_TRUE(win::SaveWindowImage(d, (out / name).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        frame_->Send(win::msg::Command, catcmd::RecordPreview, 0);
        EXPECT_EQ(lines, 12) << direction;
        EXPECT_NE(first.find("v.1 no.1"), std::string::npos) << first;
        frame_->Workspace().CloseDocument(document);
    }
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.text;
}

}  // namespace
}  // namespace vorla::catalog::test

namespace vorla::catalog::test {
namespace {

// LOCK and UNLOCK of the opened record through the frame's commands, read back from the
// demo server's database; another staff user's LOCK is refused and shown.
TEST_P(RecordEditorFrameTest, TheRecordsLockIsKeptForItsStaffUser) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    ASSERT_NE(Editor(), nullptr);
    const auto holder = [&]() -> std::string {
        auto row = database_->QueryOne("SELECT staff FROM editor_lock WHERE library = 'DEMO' AND lock_key = ?",
                                       {std::string("PC-DOC-000001001")});
        return row ? (*row)[0].AsText() : std::string();
    };
    frame_->Send(win::msg::Command, catcmd::Lock, 0);
    EXPECT_EQ(holder(), "DEMO");
    ASSERT_TRUE(SetStaffLogin("CATALOG", "demo"));
    const std::size_t boxes = script_->MessageBoxes().size();
    frame_->Send(win::msg::Command, catcmd::Lock, 0);
    EXPECT_EQ(holder(), "DEMO");
    ASSERT_EQ(script_->MessageBoxes().size(), boxes + 1);
    EXPECT_NE(script_->MessageBoxes().back().text.find("locked by DEMO"), std::string::npos)
        << script_->MessageBoxes().back().text;
    ASSERT_TRUE(SetStaffLogin("DEMO", "demo"));
    frame_->Send(win::msg::Command, catcmd::Unlock, 0);
    EXPECT_EQ(holder(), "");
}

// The right click shows the frame's edit menus: "EDIT", or "TEXT_EDIT" with Shift.
TEST_P(RecordEditorFrameTest, TheRightClickShowsTheEditMenus) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    auto* editor = Editor();
    ASSERT_NE(editor, nullptr);
    CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    frame_->ShowMainTab(CatalogMainFrame::kRecordTab, -1);
    frame_->Workspace().ShowDocument(document);
    document->cursorEntry = document->anchorEntry = document->endEntry = 1;
    document->cursorColumn = document->anchorColumn = document->endColumn = 7;
    const int entries = document->EntryCount();
    // NEW_SUB is on "TEXT_EDIT" only: the plain click's menu cannot run it.
    script_->AnswerPopupMenu(catcmd::NewSub);
    EXPECT_EQ(editor->ShowContextMenu(false, 5, 5), 1);
    EXPECT_EQ(document->EntryCount(), entries);
    script_->AnswerPopupMenu(catcmd::NewSub);
    EXPECT_EQ(editor->ShowContextMenu(true, 5, 5), 1);
    EXPECT_EQ(document->EntryCount(), entries + 1);
    // With [Editor] RightClickMenu "EditText" the plain click shows the text menu.
    editor->MutableSettings().editActionsMenu = false;
    script_->AnswerPopupMenu(catcmd::NewSub);
    EXPECT_EQ(editor->ShowContextMenu(false, 5, 5), 1);
    EXPECT_EQ(document->EntryCount(), entries + 2);
    ASSERT_EQ(script_->Unexpected().size(), 1u);
    EXPECT_NE(script_->Unexpected()[0].find("no enabled command"), std::string::npos);
}

// OPAC: the editor's record goes to the frame's search pages as a set of the server.
TEST_P(RecordEditorFrameTest, OpacShowsTheRecordInTheSearchTab) {
    std::string name = "Demo catalogue", code = "DEMO";
    name.resize(27, ' ');
    code.resize(21, ' ');
    Write(root_ / "vorlacom" / "tab" / "SearBase.dat", name + code + "DEMO  0\n");
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    auto* editor = Editor();
    ASSERT_NE(editor, nullptr);
    CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    ASSERT_TRUE(document->IsSent());
    ASSERT_EQ(frame_->CurrentTab(), CatalogMainFrame::kRecordTab);
    int briefSets = 0;
    SearchTreePageSet::SetBriefSetRecorder([&](const requests::ResultSetInfo&, bool) { ++briefSets; });
    editor->OnEditorCommand(catcmd::Opac);
    SearchTreePageSet::SetBriefSetRecorder(nullptr);
    // The record's set was made and read on the server: no error was shown.
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.text;
    ASSERT_NE(frame_->SearchPages(), nullptr);
    // The search tab comes forward with it, the record's set on its brief page.
    EXPECT_EQ(frame_->GetSearchTabIndex(), CatalogMainFrame::kSearchTab);
    EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kSearchTab);
    EXPECT_EQ(briefSets, 1);
}

}  // namespace
}  // namespace vorla::catalog::test
