// The editor frame in the laid-out cataloguing client against the demo server:
// two records side by side, the layout commands, the expand pane's holdings and
// objects of a record, pictured in both reading directions.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "catalog/editor/CatalogBars.h"
#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogMainTabs.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/EditorDialogs.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/EditorTree.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/editor/LibraryTablesDownload.h"
#include "catalog/editor/RecordEditorExpand.h"
#include "catalog/editor/RecordEditorFrame.h"
#include "catalog/editor/RecordFieldForm.h"
#include "catalog/editor/VorlaKeyboard.h"
#include "catalog/recedit/RecordEditor.h"
#include "core/ClientPush.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/ScramblerSetting.h"
#include "core/SessionValues.h"
#include "forms/AListBox.h"
#include "forms/AUnicodeEdit.h"
#include "forms/MainStatusBar.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "shell/Splitters.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "support/Snapshots.h"
#include "tests/catalog/CatalogDemoFrame.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;

class EditorPanesDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "catalog"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20240315, true));
        Write(root_ / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\nCombinedCharSupported=N\n");
        WriteCatalogDemoProfile();
        Write(root_ / "catalog" / "tab" / "GuiSys.ini", "[Editor]\nMultiEditor=Y\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramCataloguing));
        RegisterCatalogProgram();
        RegisterRecordEditor();
        RegisterEditorPanes();
    }
    void TearDown() override {
        frame_.reset();
        EditorWorkspace::SetDocumentShower(nullptr);
        RegisterEditorCommandTarget(nullptr);
        LeaveSession();
    }
    bool StartFrame() {
        return StartCatalogDemoFrame(frame_, {0, 0, 1200, 760});
    }
    // The interface language turns to Arabic (right to left) or back to English.
    bool TurnLanguage(char direction) {
        if (LanguageList* languages = GetLanguageList())
            languages->SelectLanguage(direction == 'R' ? 1 : 0);
        return frame_->Send(win::msg::LanguageChanged, direction == 'R' ? 1 : 0, direction) == 1;
    }
    RecordEditorFrame* Frame() { return frame_->Workspace().ViewAs<RecordEditorFrame>("RecordEditorFrame"); }
    // The frame with records 1001 and 1041 open side by side, one in each editor column.
    void StartWithTwoRecords() {
        ASSERT_TRUE(StartFrame());
        ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
        ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1041, 0), 1);
        ASSERT_NE(Frame(), nullptr);
    }
    RecordEditorExpand* Expand() { return frame_->Workspace().ViewAs<RecordEditorExpand>("RecordEditorExpand"); }
    static fs::path SnapshotDir(const fs::path& fallback) {
        return vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS", fallback);
    }

    std::string MessagePaneText() const {
        MainStatusBar* bar = frame_->StatusBar();
        return bar->PaneText(bar->CommandToIndex(MainStatusBar::kMessagePane));
    }

    std::unique_ptr<CatalogMainFrame> frame_;
    win::ScopedModalScript script_;
};

// Two records side by side; EDITOR_MODE back to one column keeps the active
// record in editor 0 and empties editor 1; EDITOR_VIEW shows the trees.
TEST_F(EditorPanesDemoTest, TwoRecordsSideBySideAndBack) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    // The frame read the saved switch when the first record came.
    ASSERT_TRUE(GetCatalogTables()->multiEditor);
    RecordEditorFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetEditor(0), nullptr);
    ASSERT_NE(frame->GetEditor(1), nullptr);
    CatalogDocument* first = frame_->Workspace().GetActiveDocument();
    EXPECT_EQ(frame->GetEditor(0)->Document(), first);
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1041, 0), 1);
    CatalogDocument* second = frame_->Workspace().GetActiveDocument();
    EXPECT_NE(first, second);
    EXPECT_EQ(frame->GetEditor(1)->Document(), second);
    EXPECT_EQ(frame->GetActiveEditorIndex(), 1);
    EXPECT_EQ(GetEditorCommandTarget(), frame->GetEditor(1));
    EXPECT_FALSE(frame->SingleColumn());

    // The user activates column 0: its record becomes the active one without the
    // workspace showing anything again (editor 1 keeps its record).
    frame->Send(RecordEditorFrame::kPaneActivated, 0, 0);
    EXPECT_EQ(frame->GetActiveEditorIndex(), 0);
    EXPECT_EQ(frame_->Workspace().GetActiveDocument(), first);
    EXPECT_EQ(frame->GetEditor(1)->Document(), second);
    EXPECT_EQ(GetEditorCommandTarget(), frame->GetEditor(0));
    // The focus tells the pane below about the active record.
    frame->Send(win::msg::SetFocus, 0, 0);
    ASSERT_NE(Expand(), nullptr);
    EXPECT_EQ(Expand()->DocumentCopy()->SysId(), 1001);
    frame->Send(RecordEditorFrame::kPaneActivated, 0, 1);

    bool checked = false;
    EXPECT_TRUE(frame_->CatalogCommandEnabled(catcmd::EditorMode, &checked));
    EXPECT_TRUE(checked);
    frame_->Send(win::msg::Command, catcmd::EditorMode, 0);
    EXPECT_FALSE(GetCatalogTables()->multiEditor);
    EXPECT_TRUE(frame->SingleColumn());
    EXPECT_EQ(frame->GetActiveEditorIndex(), 0);
    EXPECT_EQ(frame->GetEditor(1)->Document(), nullptr);
    EXPECT_NE(frame->GetEditor(0)->Document(), nullptr);

    // The trees in the editors' place, and back.
    frame_->Send(win::msg::Command, catcmd::EditorView, 0);
    EXPECT_EQ(GetCatalogTables()->editorViewMode, 0);
    EXPECT_TRUE(frame->GetTree(0)->IsVisible());
    EXPECT_FALSE(frame->GetEditor(0)->IsVisible());
    frame_->Send(win::msg::Command, catcmd::EditorView, 0);
    EXPECT_EQ(GetCatalogTables()->editorViewMode, 1);
    EXPECT_TRUE(frame->GetEditor(0)->IsVisible());
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// EDITOR_VIEW shows the tree the demo server builds for a seeded record (C1507):
// the record with its administrative record and items; EXPAND_ALL opens it
// whole; the keyboard waits for the editors.
TEST_F(EditorPanesDemoTest, EditorViewShowsTheRecordsTree) {
    Write(root_ / "catalog" / "tab" / "GuiSys.ini", "[Editor]\nMultiEditor=N\n");
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    RecordEditorFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    frame_->Send(win::msg::Command, catcmd::EditorView, 0);
    ASSERT_EQ(GetCatalogTables()->editorViewMode, 0);
    auto* tree = dynamic_cast<EditorTree*>(frame->GetTree(0));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsVisible());
    EXPECT_EQ(tree->LoadedBase(), "DEMO");
    EXPECT_EQ(tree->LoadedNumber(), 1001);
    const win::TreeItem record = tree->GetRootItem();
    ASSERT_NE(record, 0u);
    EXPECT_EQ(tree->GetSelectedItem(), record);
    EXPECT_TRUE(tree->IsExpanded(record));  // the administrative record is shown
    const win::TreeItem adm = tree->GetChildItem(record);
    ASSERT_NE(adm, 0u);
    EXPECT_EQ(tree->GetItemText(adm), "DEMOA 000001001");
    const win::TreeItem items = tree->GetChildItem(adm);
    ASSERT_NE(items, 0u);
    EXPECT_EQ(tree->GetItemText(items).rfind("Items (", 0), 0u);
    EXPECT_FALSE(tree->IsExpanded(items));
    // The keyboard goes with the editors, not the trees.
    EXPECT_FALSE(frame_->CatalogCommandEnabled(catcmd::VorlaKeyboard, nullptr));
    ASSERT_TRUE(frame_->CatalogCommandEnabled(catcmd::ExpandAll, nullptr));
    // The tree's right-button menu offers EXPAND_ALL to the main window.
    script_->AnswerPopupMenu(catcmd::ExpandAll);
    tree->Send(win::msg::RButtonDown, 0, (20 << 16) | 20);
    EXPECT_TRUE(script_->AllUsed());
    const win::TreeItem reloaded = tree->GetChildItem(tree->GetChildItem(tree->GetRootItem()));
    ASSERT_NE(reloaded, 0u);
    EXPECT_TRUE(tree->IsExpanded(reloaded));
    EXPECT_GT(tree->GetCount(), 3);
    const fs::path out = SnapshotDir(dir_.path());
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "catalog-editor-tree-demo.png").string()));

    // Back to the editors: the on-screen keyboard below them, and away again.
    frame_->Send(win::msg::Command, catcmd::EditorView, 0);
    ASSERT_EQ(GetCatalogTables()->editorViewMode, 1);
    bool checked = true;
    ASSERT_TRUE(frame_->CatalogCommandEnabled(catcmd::VorlaKeyboard, &checked));
    EXPECT_FALSE(checked);
    frame_->Send(win::msg::Command, catcmd::VorlaKeyboard, 0);
    win::Window* keyboard = frame_->Workspace().View("VorlaKeyboard");
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->IsVisible());
    EXPECT_FALSE(Expand()->IsVisible());
    EXPECT_TRUE(frame->GetEditor(0)->IsVisible());
    frame_->CatalogCommandEnabled(catcmd::VorlaKeyboard, &checked);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "catalog-editor-keyboard-demo.png").string()));
    // A command that tells its answer in the pane below takes the keyboard away first.
    frame_->Send(win::msg::Command, catcmd::HelpOnField, 0);
    EXPECT_FALSE(keyboard->IsVisible());
    EXPECT_TRUE(Expand()->IsVisible());
    EXPECT_FALSE(GetCatalogTables()->keyboardShown);
    frame_->Send(win::msg::Command, catcmd::VorlaKeyboard, 0);
    EXPECT_TRUE(keyboard->IsVisible());
    frame_->Send(win::msg::Command, catcmd::VorlaKeyboard, 0);
    EXPECT_FALSE(keyboard->IsVisible());
    EXPECT_TRUE(Expand()->IsVisible());
    EXPECT_FALSE(GetCatalogTables()->keyboardShown);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// DEL_DOC from the frame: the editor deletes its record on the server and the
// record closes, leaving the editor empty. (Record 1041 has no items, which would keep it.)
TEST_F(EditorPanesDemoTest, DeleteDocumentClosesTheRecord) {
    Write(root_ / "catalog" / "tab" / "GuiSys.ini", "[Editor]\nMultiEditor=N\n");
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1041, 0), 1);
    RecordEditorFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame_->Workspace().DocumentCount(), 1);
    ASSERT_TRUE(frame_->CatalogCommandEnabled(catcmd::DelDoc, nullptr));
    script_->AnswerMessageBox(win::cmd::No);
    frame_->Send(win::msg::Command, catcmd::DelDoc, 0);
    EXPECT_EQ(frame_->Workspace().DocumentCount(), 1);
    script_->AnswerMessageBox(win::cmd::Yes);
    frame_->Send(win::msg::Command, catcmd::DelDoc, 0);
    EXPECT_EQ(frame_->Workspace().DocumentCount(), 0);
    EXPECT_EQ(frame->GetEditor(0)->Document(), nullptr);
    EXPECT_FALSE(frame_->CatalogCommandEnabled(catcmd::DelDoc, nullptr));
    EXPECT_EQ(database_->QueryOne("SELECT COUNT(*) FROM catalog_record WHERE doc = 1041", {})->at(0).AsInteger(), 0);
    EXPECT_TRUE(script_->AllUsed());
}

// A record of the demo library shows its holdings and objects in the pane
// below the editors, and the two-column frame is pictured in both directions.
TEST_F(EditorPanesDemoTest, HoldingsAndObjectsOfARecord) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1041, 0), 1);
    RecordEditorExpand* expand = Expand();
    ASSERT_NE(expand, nullptr);
    // Back to the first record: the pane follows it.
    Frame()->Send(RecordEditorFrame::kPaneActivated, 0, 0);
    Frame()->NotifyFocus();
    EXPECT_EQ(expand->DocumentCopy()->SysId(), 1001);
    expand->ShowHoldingsTab();
    auto* libraries = dynamic_cast<win::ComboBox*>(expand->Child(RecordEditorExpand::kHolLibraries));
    auto* holdings = dynamic_cast<AListBox*>(expand->Child(RecordEditorExpand::kHoldings));
    ASSERT_NE(libraries, nullptr);
    ASSERT_NE(holdings, nullptr);
    EXPECT_EQ(libraries->GetCount(), 2);
    EXPECT_EQ(holdings->LineCount(), 2);
    EXPECT_TRUE(expand->Child(RecordEditorExpand::kAddHol)->IsEnabled());
    // A new holdings record joins the list, selected.
    expand->Send(win::msg::Command, RecordEditorExpand::kAddHol, 0);
    EXPECT_EQ(holdings->LineCount(), 3);
    EXPECT_TRUE(holdings->GetSel(2));
    EXPECT_TRUE(expand->Child(RecordEditorExpand::kEditHol)->IsEnabled());

    expand->NotifyDocument('O', const_cast<CatalogDocument*>(expand->DocumentCopy()), 1);
    expand->RefreshTab(RecordEditorExpand::kObjectsTab);
    auto* objects = dynamic_cast<win::ComboBox*>(expand->Child(RecordEditorExpand::kObjects));
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->GetCount(), 2);
    EXPECT_EQ(objects->GetCurSel(), 1);  // the default object

    const fs::path out = SnapshotDir(dir_.path());
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        expand->ShowHoldingsTab();
        frame_->RecalcLayout();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("editor-frame-two-columns-") +
                                                          (direction == 'R' ? "rtl" : "ltr") + ".png"))
                                                             .string()));
    }
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// The pane's refresh comes due again while the holdings it asked for are still on their
// way (the record noted again during a wait longer than the delay): it follows that
// reply instead of asking the same request again and showing "still waiting".
TEST_F(EditorPanesDemoTest, ARefreshDueWhileTheHoldingsAreOnTheirWayFollowsThem) {
    auto made = std::make_unique<WaitingCatalogFrame>();
    WaitingCatalogFrame* waiting = made.get();
    ASSERT_TRUE(StartCatalogDemoFrame(frame_, {0, 0, 1200, 760}, true, std::move(made)));
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    RecordEditorExpand* expand = Expand();
    ASSERT_NE(expand, nullptr);
    expand->ShowHoldingsTab();
    win::AdvanceClock(RecordEditorExpand::kRefreshDelayMs);
    auto* holdings = dynamic_cast<AListBox*>(expand->Child(RecordEditorExpand::kHoldings));
    ASSERT_NE(holdings, nullptr);
    ASSERT_EQ(holdings->LineCount(), 2);
    auto* document = const_cast<CatalogDocument*>(expand->DocumentCopy());
    int during = 0;
    waiting->duringWait.push_back([&] {
        ++during;
        expand->NotifyDocument('H', document, 0);
        win::AdvanceClock(RecordEditorExpand::kRefreshDelayMs);
    });
    expand->NotifyDocument('H', document, 0);
    win::AdvanceClock(RecordEditorExpand::kRefreshDelayMs);
    EXPECT_EQ(during, 1);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
    // The refresh that came due during the wait comes after it (its delay counted from
    // the clock as the wait left it).
    EXPECT_TRUE(expand->TimerRunning());
    win::AdvanceClock(2 * RecordEditorExpand::kRefreshDelayMs);
    EXPECT_FALSE(expand->TimerRunning());
    EXPECT_EQ(holdings->LineCount(), 2);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// The title field of a demo record as a form: shown in the editors' place,
// written back on OK, pictured in both directions.
TEST_F(EditorPanesDemoTest, TitleFieldForm) {
    ASSERT_TRUE(StartFrame());
    std::string tab;
    ASSERT_TRUE(MakeProfileProgramPath(tab, {"libs", "DEMO", "tab", ""}));
    Write(fs::path(tab) / "245_XX.eng",
          "    ^1^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^ ^2^^^^^^^^^^^^^^^^^^^^^^^\n"
          "$2_ _30_______________________________ _20____________________\n"
          "    ^3^^^^^^^^^^^^^^^^^^^^^^^^^^^^^\n"
          "    _40___________________________________\n"
          "###\nF abc\n^1=Title\n^2=Remainder of title\n^3=Statement of responsibility\n");
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    EditorWorkspace& workspace = frame_->Workspace();
    CatalogDocument* document = workspace.GetActiveDocument();
    ASSERT_NE(document, nullptr);
    for (int i = 0; i < document->EntryCount(); ++i)
        if (document->Entry(i).Tag3() == "245")
            document->cursorEntry = i;
    ASSERT_EQ(OpenFieldForm(workspace, *document), 1);
    auto* form = workspace.ViewAs<RecordFieldForm>("RecordFieldForm");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->IsVisible());
    EXPECT_EQ(form->FieldValue(1), "The Quiet Shelf");
    const fs::path out = SnapshotDir(dir_.path());
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            ASSERT_TRUE(TurnLanguage('R'));
        }
        frame_->RecalcLayout();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("record-field-form-") +
                                                          (direction == 'R' ? "rtl" : "ltr") + ".png"))
                                                             .string()));
    }
    ASSERT_TRUE(TurnLanguage('L'));
    form->SetFieldValue(3, "Ruth Marlowe");
    EXPECT_EQ(form->TakeForm(), 1);
    EXPECT_FALSE(document->formScreen);
    bool found = false;
    for (int i = 0; i < document->EntryCount(); ++i)
        if (document->Entry(i).code == U'c' && document->Entry(i).text == U"Ruth Marlowe")
            found = true;
    EXPECT_TRUE(found);
    EXPECT_TRUE(Frame()->GetActiveEditor()->IsVisible());
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// While a record is edited in its field form, the on-screen keyboard types into
// the form's focused field, not into the record behind it, and the field shows
// its grey caret while the keyboard is used; once the form is closed the
// keyboard types into the editor again.
TEST_F(EditorPanesDemoTest, KeyboardTypesIntoTheFieldForm) {
    Write(root_ / "vorlacom" / "tab" / "keyboard.txt", "[Latin]\n\\00E9\n");
    Write(root_ / "vorlacom" / "tab" / "Keyboard.ini",
          "[Main]\nTitle=Special characters\n[Tabs]\nNoTabs=1\n[Tab1]\nCaption=Latin\nNoCols=2\n");
    ASSERT_TRUE(StartFrame());
    std::string tab;
    ASSERT_TRUE(MakeProfileProgramPath(tab, {"libs", "DEMO", "tab", ""}));
    Write(fs::path(tab) / "245_XX.eng", "$2 _30 _20\n###\nF ab\n");
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    EditorWorkspace& workspace = frame_->Workspace();
    CatalogDocument* document = workspace.GetActiveDocument();
    ASSERT_NE(document, nullptr);
    int title = -1;
    for (int i = 0; i < document->EntryCount(); ++i)
        if (document->Entry(i).Tag3() == "245" && title < 0)
            title = i;
    ASSERT_GE(title, 0);
    document->cursorEntry = title;
    ASSERT_EQ(OpenFieldForm(workspace, *document), 1);
    auto* form = workspace.ViewAs<RecordFieldForm>("RecordFieldForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FocusedField(), 1);
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "Host", win::style::Popup | win::style::Visible, {0, 0, 420, 160}, nullptr, 0));
    VorlaKeyboard keyboard;
    ASSERT_TRUE(keyboard.CreateView(host, 1, {0, 0, 420, 160}));
    ASSERT_EQ(keyboard.Keys().size(), 1u);
    keyboard.SetFocus();
    auto* field = dynamic_cast<AUnicodeEdit*>(form->FieldControl(1));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(frame_->Send(win::msg::MouseFocus, 0, static_cast<win::LParam>(keyboard.Handle())), 1);
    EXPECT_TRUE(field->GreyCaret());
    keyboard.Keys()[0]->Click();
    EXPECT_EQ(form->FieldValue(1), "The Quiet Shelf\u00e9");
    EXPECT_EQ(EncodeUtf8(document->Entry(title).text), "The Quiet Shelf");
    // Another view activated: the grey caret goes.
    EXPECT_EQ(frame_->Send(win::msg::MouseFocus, 0, static_cast<win::LParam>(host.Handle())), 1);
    EXPECT_FALSE(field->GreyCaret());
    EXPECT_EQ(form->TakeForm(), 1);
    EXPECT_EQ(EncodeUtf8(document->Entry(title).text), "The Quiet Shelf\u00e9");
    // The form is closed: the editor on show takes the grey caret and the keyboard's text.
    RecordEditor* editor = Frame()->GetActiveEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_EQ(frame_->Send(win::msg::MouseFocus, 0, static_cast<win::LParam>(keyboard.Handle())), 1);
    EXPECT_TRUE(editor->GreyCaret());
    EXPECT_EQ(frame_->Send(win::msg::MouseFocus, 0, static_cast<win::LParam>(host.Handle())), 1);
    EXPECT_FALSE(editor->GreyCaret());
    document->cursorEntry = title;
    document->cursorColumn = static_cast<int>(document->Entry(title).text.size()) + DocumentEntry::kTextColumn;
    const std::u16string bang = u"!";
    EXPECT_EQ(frame_->Send(kKeyboardTextMessage, reinterpret_cast<win::WParam>(bang.c_str()), 0), 1);
    EXPECT_EQ(EncodeUtf8(document->Entry(title).text), "The Quiet Shelf\u00e9!");
    EXPECT_EQ(form->FieldValue(1), "The Quiet Shelf\u00e9");
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// Choosing the demo library brings its sample table package into the profile: the
// screen files and help page land in the library's tables, the permission table
// is stored protected; the same version again fetches nothing.
TEST_F(EditorPanesDemoTest, ChoosingTheLibraryDownloadsItsTables) {
    CatalogMainFrame::SetTablesDownload([](const std::string& library) {
        return DownloadLibraryTables(GetCatalogMainFrame(), library);
    });
    win::UseManualClock(true);
    script_->OnDialog([](win::Dialog&) { win::AdvanceClock(10); });
    const bool started = StartFrame();
    win::UseManualClock(false);
    CatalogMainFrame::SetTablesDownload(nullptr);
    ASSERT_TRUE(started);
    // The library keeps its administrative library.
    EXPECT_EQ(GetCatalogTables()->AdmLibrary(), "DEMOA");
    std::string tab;
    ASSERT_TRUE(MakeProfileProgramPath(tab, {"libs", "DEMO", "tab", ""}));
    EXPECT_TRUE(fs::exists(fs::path(tab) / "245_XX.eng"));
    EXPECT_TRUE(fs::exists(fs::path(tab) / "245_XX_eng.html"));
    const auto stored = platform::ReadFile(tab + "permission.dat");
    ASSERT_TRUE(stored.has_value());
    // The demo's librarian and cataloguer may edit every field, the clerk only the title.
    std::vector<std::string> records;
    for (std::size_t at = 0; at + 3 <= stored->size();) {
        const std::size_t length = static_cast<std::size_t>(std::atoi(stored->substr(at, 3).c_str()));
        ASSERT_LE(at + 3 + length, stored->size());
        std::string text;
        EXPECT_EQ(ConfiguredScrambler().UnscrambleText(stored->substr(at + 3, length), text), MessageScrambler::kOk);
        records.push_back(text);
        at += 3 + length;
    }
    EXPECT_EQ(records, (std::vector<std::string>{"DEMO       ##### Y", "CATALOG    ##### Y", "CLERK      245## Y"}));
    for (const char* tag : {"245  ", "24510", "100 1", "LDR  ", "650 0"}) EXPECT_FALSE(GetCatalogTables()->IsFieldDenied(tag)) << tag;
    SetStaffLogin("CLERK", "demo");
    for (const char* tag : {"245  ", "24510", "24500"}) EXPECT_FALSE(GetCatalogTables()->IsFieldDenied(tag)) << tag;
    for (const char* tag : {"100 1", "LDR  ", "650 0", "2461 "}) EXPECT_TRUE(GetCatalogTables()->IsFieldDenied(tag)) << tag;
    SetStaffLogin("DEMO", "demo");
    EXPECT_EQ(DownloadLibraryTables(frame_.get(), "DEMO"), 1);
    EXPECT_EQ(platform::ReadFile(tab + "permission.dat"), stored);

    // A record by its number in the record bar, over the downloaded tables: its
    // holdings and objects below the editor, its history dialog, and its fixed
    // data 008 in the package's form, written back with the library's fill character.
    ASSERT_NE(frame_->GetRecordBar(), nullptr);
    frame_->GetRecordBar()->NumberField()->SetText("1001");
    frame_->OnRecordBarGo();
    EditorWorkspace& workspace = frame_->Workspace();
    CatalogDocument* document = workspace.GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->SysId(), 1001);
    EXPECT_EQ(frame_->GetRecordTree()->SelectedDocument(), document);
    RecordEditorExpand* expand = Expand();
    ASSERT_NE(expand, nullptr);
    Frame()->NotifyFocus();
    expand->ShowHoldingsTab();
    auto* holdings = dynamic_cast<AListBox*>(expand->Child(RecordEditorExpand::kHoldings));
    ASSERT_NE(holdings, nullptr);
    EXPECT_EQ(holdings->LineCount(), 2);
    expand->NotifyDocument('O', const_cast<CatalogDocument*>(expand->DocumentCopy()), 1);
    expand->RefreshTab(RecordEditorExpand::kObjectsTab);
    auto* objects = dynamic_cast<win::ComboBox*>(expand->Child(RecordEditorExpand::kObjects));
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->GetCount(), 2);
    int historyLines = -1;
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<ABaseDialog&>(d);
        auto* list = dynamic_cast<AListBox*>(dialog.GetControl(RecordHistoryDialog::kList, BDLG_ALISTBOX));
        historyLines = list != nullptr ? list->LineCount() : -1;
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    frame_->Send(win::msg::Command, catcmd::ShowRecHistory, 0);
    EXPECT_GE(historyLines, 2);

    const int at = document->EntryCount();
    document->InsertEntryParts("008  ", U'L', "", at);
    document->cursorEntry = at;
    ASSERT_EQ(OpenFieldForm(workspace, *document), 1);
    auto* form = workspace.ViewAs<RecordFieldForm>("RecordFieldForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->TagKind(), 11);
    // A new 008 shows the package's defaults.
    EXPECT_EQ(form->FieldValue(0), "261218");
    EXPECT_EQ(form->FieldValue(6), "und");
    form->SetFieldValue(2, "1998");
    form->SetFieldValue(6, "eng");
    EXPECT_EQ(form->TakeForm(), 1);
    const std::u32string fixed = document->Entry(at).text;
    ASSERT_EQ(fixed.size(), 40u);
    EXPECT_EQ(EncodeUtf8(fixed.substr(0, 11)), "261218s1998");
    EXPECT_EQ(EncodeUtf8(fixed.substr(35, 3)), "eng");
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// Edit > Open form on the title of a record, over the library's downloaded tables
// (the demo's package has a form for 245): the form shows the title in the editors'
// place, in both reading directions.
TEST_F(EditorPanesDemoTest, OpenFormOnTheTitleOverTheDemoTablesShowsItsForm) {
    CatalogMainFrame::SetTablesDownload(
        [](const std::string& library) { return DownloadLibraryTables(GetCatalogMainFrame(), library); });
    win::UseManualClock(true);
    script_->OnDialog([](win::Dialog&) { win::AdvanceClock(10); });
    const bool started = StartFrame();
    win::UseManualClock(false);
    CatalogMainFrame::SetTablesDownload(nullptr);
    ASSERT_TRUE(started);
    const fs::path out = SnapshotDir(dir_.path());
    // The package brings the title's form for each interface language.
    std::string tab;
    ASSERT_TRUE(MakeProfileProgramPath(tab, {"libs", "DEMO", "tab", ""}));
    for (const char* name : {"245_XX.eng", "245_XX.ara"})
        ASSERT_TRUE(fs::exists(fs::path(tab) / name)) << name;
    for (const char direction : {'L', 'R'}) {
        ASSERT_TRUE(TurnLanguage(direction));
        ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
        EditorWorkspace& workspace = frame_->Workspace();
        CatalogDocument* document = workspace.GetActiveDocument();
        ASSERT_NE(document, nullptr);
        for (int i = 0; i < document->EntryCount(); ++i)
            if (document->Entry(i).Tag3() == "245" && !document->Entry(i).IsContinuation())
                document->cursorEntry = document->anchorEntry = document->endEntry = i;
        document->cursorColumn = document->anchorColumn = document->endColumn = DocumentEntry::kTextColumn;
        ASSERT_TRUE(frame_->CatalogCommandEnabled(catcmd::OpenForm, nullptr)) << direction;
        frame_->Send(win::msg::Command, catcmd::OpenForm, 0);
        auto* form = workspace.ViewAs<RecordFieldForm>("RecordFieldForm");
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->IsVisible()) << direction;
        EXPECT_TRUE(document->formScreen) << direction;
        bool shown = false;
        for (int field = 0; field < 8; ++field)
            if (form->FieldValue(field) == "The Quiet Shelf")
                shown = true;
        EXPECT_TRUE(shown) << direction;
        frame_->RecalcLayout();
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("record-title-form-demo-") +
                                                          (direction == 'R' ? "rtl" : "ltr") + ".png"))
                                                      .string()));
        EXPECT_EQ(form->TakeForm(), 1);
        EXPECT_FALSE(document->formScreen);
    }
    ASSERT_TRUE(TurnLanguage('L'));
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// The run command's road into a record, over the library's downloaded tables: the
// record by its number in the record bar, a click on its title and keys typed through
// the toolkit go into the title, in both reading directions.
TEST_F(EditorPanesDemoTest, AClickOnTheTitleAndKeysTypedChangeIt) {
    // One editor over the frame's width: the frame fills the offscreen screen (800 by 800),
    // where two editors side by side would wrap the leader over the whole pane.
    Write(root_ / "catalog" / "tab" / "GuiSys.ini", "[Editor]\nMultiEditor=N\n");
    CatalogMainFrame::SetTablesDownload([](const std::string& library) {
        return DownloadLibraryTables(GetCatalogMainFrame(), library);
    });
    win::UseManualClock(true);
    script_->OnDialog([](win::Dialog&) { win::AdvanceClock(10); });
    const bool started = StartFrame();
    win::UseManualClock(false);
    CatalogMainFrame::SetTablesDownload(nullptr);
    ASSERT_TRUE(started);
    frame_->Show(true);
    frame_->GetRecordBar()->NumberField()->SetText("1001");
    frame_->OnRecordBarGo();
    CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    RecordEditor* editor = Frame()->GetActiveEditor();
    ASSERT_NE(editor, nullptr);
    int title = -1;
    for (int i = 0; i < document->EntryCount(); ++i)
        if (document->Entry(i).Tag3() == "245")
            title = i;
    ASSERT_GE(title, 0);
    const fs::path out = SnapshotDir(dir_.path());
    for (const char direction : {'L', 'R'}) {
        ASSERT_TRUE(TurnLanguage(direction));
        // The title's row, found from the top of the editor.
        int entry = -1, column = -1, y = 2;
        for (; y < editor->ClientRect().Height() && !(editor->PointToCell(editor->ClientRect().Width() / 2, y, entry,
                                                                          column) && entry == title);
             y += 4) {}
        ASSERT_EQ(entry, title);
        win::testing::ClickAt(*editor, {editor->ClientRect().Width() / 2, y});
        EXPECT_EQ(win::Window::Focus(), editor);
        win::testing::PressKey(win::vk::End);
        const int beeps = win::BeepCount();
        win::testing::TypeText(direction == 'L' ? " again!" : " anew!");
        win::testing::PressKey(win::vk::Back);
        EXPECT_EQ(win::BeepCount(), beeps);
        win::PumpWaitingMessages();
        win::SaveWindowImage(*frame_, (out / (direction == 'L' ? "record-typed-ltr.png" : "record-typed-rtl.png")).string());
    }
    EXPECT_EQ(EncodeUtf8(document->Entry(title).text), "The Quiet Shelf again anew");
    EXPECT_FALSE(document->IsSent());
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// Record > New record opens a new local record of the current library in the editor;
// a local file by its name (kinds 3 and 7) opens it; flag bit 0 shows the holdings.
TEST_F(EditorPanesDemoTest, NewRecordAndTheOtherKindsOfOpenDocumentOpenInTheEditor) {
    ASSERT_TRUE(StartFrame());
    EditorWorkspace& workspace = frame_->Workspace();
    ASSERT_TRUE(frame_->CatalogCommandEnabled(catcmd::NewDocument, nullptr));
    frame_->Send(win::msg::Command, catcmd::NewDocument, 0);
    ASSERT_EQ(workspace.DocumentCount(), 1);
    CatalogDocument* made = workspace.GetActiveDocument();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Db(), "DEMO");
    EXPECT_EQ(made->SysId(), 0);
    EXPECT_TRUE(made->newDocument);
    ASSERT_GE(made->EntryCount(), 1);
    EXPECT_EQ(made->Entry(0).Tag3(), "LDR");
    ASSERT_NE(Frame(), nullptr);
    ASSERT_NE(Frame()->GetActiveEditor(), nullptr);
    EXPECT_EQ(Frame()->GetActiveEditor()->Document(), made);
    const std::string file = made->FileName();
    ASSERT_FALSE(file.empty());

    // The same file again by its name (LOAD_FILE's kind 3) shows the open record;
    // a record of the server with flag bit 0 comes with its holdings on show.
    EXPECT_EQ(frame_->OpenDocument(3, file, "", 0, 0), 1);
    EXPECT_EQ(workspace.DocumentCount(), 1);
    EXPECT_EQ(workspace.GetActiveDocument(), made);
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 1), 1);
    ASSERT_NE(Expand(), nullptr);
    EXPECT_EQ(Expand()->SelectedTab(), RecordEditorExpand::kHoldingsTab);
    // A template's copy by its name (kind 7) and a file that is not there.
    EXPECT_EQ(frame_->OpenDocument(7, file, "", 0, 0), 1);
    EXPECT_EQ(workspace.GetActiveDocument(), made);
    EXPECT_EQ(frame_->OpenDocument(7, "", "", 0, 0), 0);
    EXPECT_EQ(frame_->OpenDocument(5, "", "", 0, 0), 0);
    // A local record file by its path (FIX_NEW's copy, kind 1) opens under a new local name.
    const int before = workspace.DocumentCount();
    ASSERT_EQ(frame_->OpenDocument(1, made->LocalPath(), "", 0, 0), 1);
    EXPECT_EQ(workspace.DocumentCount(), before + 1);
    ASSERT_NE(workspace.GetActiveDocument(), nullptr);
    EXPECT_NE(workspace.GetActiveDocument(), made);
    EXPECT_NE(workspace.GetActiveDocument()->FileName(), file);
    EXPECT_EQ(Frame()->GetActiveEditor()->Document(), workspace.GetActiveDocument());
}

// Another program hands on record 1001 with its holdings (request 13 with 'Y'): the
// record opens with the holdings tab on show; asked again while it is open, the open
// copy comes back with them, and without 'Y' the tab is left as it is.
TEST_F(EditorPanesDemoTest, AnotherProgramsRequestWithHoldingsShowsThemBelowTheRecord) {
    ASSERT_TRUE(StartFrame());
    EditorWorkspace& workspace = frame_->Workspace();
    frame_->OnPostedClientRequest(kPushCatalogRecord, "000001001,DEMO ,Y");
    ASSERT_EQ(workspace.DocumentCount(), 1);
    CatalogDocument* document = workspace.GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->SysId(), 1001);
    ASSERT_NE(Expand(), nullptr);
    EXPECT_EQ(Expand()->SelectedTab(), RecordEditorExpand::kHoldingsTab);
    Expand()->ShowTagHelpTab();
    frame_->OnPostedClientRequest(kPushCatalogRecord, "000001001,DEMO ,N");
    EXPECT_EQ(workspace.DocumentCount(), 1);
    EXPECT_EQ(Expand()->SelectedTab(), RecordEditorExpand::kTagHelpTab);
    // Another record in front; the open one asked for with its holdings comes back.
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1041, 0), 1);
    ASSERT_NE(workspace.GetActiveDocument(), document);
    Expand()->ShowTagHelpTab();
    frame_->OnPostedClientRequest(kPushCatalogRecord, "000001001,DEMO ,Y");
    EXPECT_EQ(workspace.DocumentCount(), 2);
    EXPECT_EQ(workspace.GetActiveDocument(), document);
    EXPECT_EQ(GetEditorCommandTarget(), Frame()->GetEditor(document->editorColumn));
    EXPECT_EQ(frame_->GetRecordTree()->SelectedDocument(), document);
    EXPECT_EQ(Expand()->SelectedTab(), RecordEditorExpand::kHoldingsTab);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// LOCK and SEND put the record's title line into the record bar; a title changed and
// sent shows there at once.
TEST_F(EditorPanesDemoTest, LockAndSendShowTheRecordsTitleInTheRecordBar) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    RecordBar* bar = frame_->GetRecordBar();
    ASSERT_NE(bar, nullptr);
    win::Window* label = bar->GetFieldWindow(2009);
    ASSERT_NE(label, nullptr);
    bar->SetSecondFieldText("");
    frame_->Send(win::msg::Command, catcmd::Lock, 0);
    EXPECT_EQ(database_->QueryOne("SELECT COUNT(*) FROM editor_lock", {})->at(0).AsInteger(), 1);
    EXPECT_EQ(label->Text(), document->Title1());
    EXPECT_NE(label->Text().find("The Quiet Shelf"), std::string::npos) << label->Text();

    int title = -1;
    for (int i = 0; i < document->EntryCount(); ++i)
        if (document->Entry(i).Tag3() == "245")
            title = i;
    ASSERT_GE(title, 0);
    document->MutableEntry(title).text = U"The Quiet Shelf revisited";
    document->SetSent(false);
    frame_->Send(win::msg::Command, catcmd::Send, 0);
    EXPECT_TRUE(document->IsSent());
    EXPECT_NE(label->Text().find("The Quiet Shelf revisited"), std::string::npos) << label->Text();
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// The history of a demo record: its two stored lines, and one more for each change sent.
TEST_F(EditorPanesDemoTest, HistoryOfARecordGrowsWithEachStoredChange) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    auto count = [&] {
        int lines = -1;
        script_->OnDialog([&](win::Dialog& d) {
            auto& dialog = dynamic_cast<ABaseDialog&>(d);
            auto* list = dynamic_cast<AListBox*>(dialog.GetControl(RecordHistoryDialog::kList, BDLG_ALISTBOX));
            lines = list != nullptr ? list->LineCount() : -1;
            const fs::path out = SnapshotDir(dir_.path());
            win::SaveWindowImage(dialog, (out / "record-history-ltr.png").string());
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        RunRecordHistoryDialog(frame_.get(), "DEMO", 1001);
        return lines;
    };
    const int before = count();
    EXPECT_GE(before, 2);
    frame_->Send(win::msg::Command, catcmd::Send, 0);
    EXPECT_EQ(count(), before + 1);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// Showing a column asks for SORT only when its editor is on the screen: with the
// trees in the editors' place the record keeps its order.
TEST_F(EditorPanesDemoTest, SortGoesOnlyToAVisibleEditor) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    // A note out of its place, right after the leader.
    document->InsertEntryParts("500  ", U'L', "$$aA note", 1);
    RecordEditorFrame* frame = Frame();
    const int column = frame->GetActiveEditorIndex();
    frame_->Send(win::msg::Command, catcmd::EditorView, 0);
    ASSERT_EQ(GetCatalogTables()->editorViewMode, 0);
    ASSERT_FALSE(frame->GetActiveEditor()->IsVisible());
    frame->ShowColumn(column, 1);
    EXPECT_EQ(document->Entry(1).Tag3(), "500");
    frame_->Send(win::msg::Command, catcmd::EditorView, 0);
    ASSERT_TRUE(frame->GetActiveEditor()->IsVisible());
    frame->ShowColumn(column, 1);
    EXPECT_NE(document->Entry(1).Tag3(), "500");
    bool inOrder = false;
    for (int i = 0; i < document->EntryCount(); ++i)
        if (document->Entry(i).Tag3() == "500")
            inOrder = i > 0 && document->Entry(i - 1).Tag3() < "500";
    EXPECT_TRUE(inOrder);
}

// Sorting answers with a beep, also when the record was in order already; a command
// that no editor on show takes stays silent.
TEST_F(EditorPanesDemoTest, SortFieldsBeepsOnceItRan) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    ASSERT_TRUE(Frame()->GetActiveEditor()->IsVisible());
    for (int round = 0; round < 2; ++round) {
        const int beeps = win::BeepCount();
        frame_->Send(win::msg::Command, catcmd::Sort, 0);
        EXPECT_EQ(win::BeepCount(), beeps + 1) << "round " << round;
    }
    frame_->Send(win::msg::Command, catcmd::SwitchSearch, 0);
    const int beeps = win::BeepCount();
    frame_->Send(win::msg::Command, catcmd::Sort, 0);
    EXPECT_EQ(win::BeepCount(), beeps) << "no editor on show: nothing ran";
}

// The Record tab's tree lists the open records, the newest first; selecting one
// shows it in its editor; the Delete key closes the selected record (never a
// root), and the last one closed leaves "Navigate" selected.
TEST_F(EditorPanesDemoTest, RecordTreeListsTheOpenRecords) {
    int reloads = 0;
    CatalogMainFrame::SetNavigationPaneHooks({nullptr, [&] { ++reloads; }});
    ASSERT_TRUE(StartFrame());
    RecordTree* tree = frame_->GetRecordTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->DocumentItemCount(), 0);
    EXPECT_EQ(frame_->IsRecordViewActive(), 0);
    EditorWorkspace& workspace = frame_->Workspace();
    std::vector<CatalogDocument*> opened;
    for (long number : {1001L, 1041L, 1002L}) {
        ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", number, 0), 1) << number;
        opened.push_back(workspace.GetActiveDocument());
        EXPECT_EQ(tree->SelectedDocument(), opened.back()) << number;
    }
    ASSERT_EQ(tree->DocumentItemCount(), 3);
    // Newest first under "Navigate", each captioned by its record's label.
    const win::TreeItem navigate = tree->ItemOf(RecordTree::kNavigate);
    win::TreeItem item = tree->GetChildItem(navigate);
    for (int i = 2; i >= 0; --i, item = tree->GetNextSibling(item)) {
        ASSERT_NE(item, 0u);
        EXPECT_EQ(tree->DocumentOf(item), opened[static_cast<std::size_t>(i)]);
        EXPECT_EQ(tree->GetItemText(item), opened[static_cast<std::size_t>(i)]->TreeLabelText());
    }
    EXPECT_EQ(frame_->IsRecordViewActive(), 1);

    // Choosing a record shows it in the active editor.
    tree->SelectItem(tree->FindDocumentItem(opened[0]));
    EXPECT_EQ(workspace.GetActiveDocument(), opened[0]);
    EXPECT_EQ(Frame()->GetActiveEditor()->Document(), opened[0]);
    // The selected record again: the navigation tree reloads at once; a record
    // without an item after 800 ms.
    reloads = 0;
    tree->SelectDocument(opened[0]);
    EXPECT_EQ(reloads, 1);
    win::UseManualClock(true);
    reloads = 0;
    tree->FollowDocument(nullptr);
    EXPECT_EQ(reloads, 0);
    win::AdvanceClock(RecordTree::kFollowDelay);
    win::UseManualClock(false);
    EXPECT_EQ(reloads, 1);

    // Delete on a root closes nothing; on a record, the record and its item go.
    tree->SelectItem(navigate);
    tree->Send(win::msg::KeyDown, win::vk::Delete, 0);
    EXPECT_EQ(workspace.DocumentCount(), 3);
    EXPECT_EQ(frame_->IsRecordViewActive(), 0);
    tree->SelectItem(tree->FindDocumentItem(opened[1]));
    tree->Send(win::msg::KeyDown, win::vk::Delete, 0);
    EXPECT_EQ(workspace.DocumentCount(), 2);
    EXPECT_EQ(tree->FindDocumentItem(opened[1]), 0u);
    // The next sibling (the older record) takes the selection.
    EXPECT_EQ(tree->SelectedDocument(), opened[0]);
    for (int column = 0; column < 2; ++column)
        if (RecordEditor* editor = Frame()->GetEditor(column)) {
            EXPECT_NE(editor->Document(), opened[1]);
        }
    EXPECT_EQ(tree->CloseDocumentItem(nullptr, 1), 0);
    EXPECT_EQ(tree->CloseDocumentItem(opened[2], 1), 1);
    EXPECT_EQ(tree->CloseDocumentItem(opened[0], 1), 1);
    EXPECT_EQ(workspace.DocumentCount(), 0);
    EXPECT_EQ(tree->GetSelectedId(), RecordTree::kNavigate);
    EXPECT_EQ(Frame()->GetEditor(0)->Document(), nullptr);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
    CatalogMainFrame::SetNavigationPaneHooks({});
}

// CLOSE_ALL_RECORDS closes from the newest and stops at a record the user keeps,
// which is then selected; with the trees shown, choosing a record brings the
// editors back.
TEST_F(EditorPanesDemoTest, RecordTreeClosesAllButAKeptRecord) {
    ASSERT_TRUE(StartFrame());
    RecordTree* tree = frame_->GetRecordTree();
    EditorWorkspace& workspace = frame_->Workspace();
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    CatalogDocument* kept = workspace.GetActiveDocument();
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1002, 0), 1);
    CatalogDocument* second = workspace.GetActiveDocument();
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1003, 0), 1);

    // The trees in the editors' place; choosing a record shows the editors again.
    CatalogTables* tables = GetCatalogTables();
    frame_->Send(win::msg::Command, catcmd::EditorView, 0);
    ASSERT_EQ(tables->editorViewMode, 0);
    tree->SelectItem(tree->FindDocumentItem(second));
    EXPECT_EQ(tables->editorViewMode, 1);
    EXPECT_EQ(workspace.GetActiveDocument(), second);

    kept->SetSent(false);
    script_->AnswerMessageBox(win::cmd::No);
    frame_->Send(win::msg::Command, catcmd::CloseAllRecords, 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(workspace.DocumentCount(), 1);
    EXPECT_EQ(tree->DocumentItemCount(), 1);
    EXPECT_EQ(tree->SelectedDocument(), kept);
    EXPECT_EQ(workspace.GetActiveDocument(), kept);

    // Given up, it closes too and "Navigate" is selected.
    kept->SetSent(true);
    frame_->Send(win::msg::Command, catcmd::CloseAllRecords, 0);
    EXPECT_EQ(workspace.DocumentCount(), 0);
    EXPECT_EQ(tree->DocumentItemCount(), 0);
    EXPECT_EQ(tree->GetSelectedId(), RecordTree::kNavigate);
}

// RECORDS_NAV chooses the record opened before the active one in the record tree
// (the newest after the first); CLOSE_EDITOR closes the active record and its
// neighbour takes the selection.
TEST_F(EditorPanesDemoTest, RecordsNavAndCloseEditorGoThroughTheRecordTree) {
    ASSERT_TRUE(StartFrame());
    RecordTree* tree = frame_->GetRecordTree();
    EditorWorkspace& workspace = frame_->Workspace();
    std::vector<CatalogDocument*> opened;
    for (long number : {1001L, 1002L, 1003L}) {
        ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", number, 0), 1);
        opened.push_back(workspace.GetActiveDocument());
    }
    frame_->Send(win::msg::Command, catcmd::RecordsNav, 0);
    EXPECT_EQ(tree->SelectedDocument(), opened[1]);
    EXPECT_EQ(workspace.GetActiveDocument(), opened[1]);
    frame_->Send(win::msg::Command, catcmd::RecordsNav, 0);
    frame_->Send(win::msg::Command, catcmd::RecordsNav, 0);
    EXPECT_EQ(tree->SelectedDocument(), opened[2]);

    frame_->Send(win::msg::Command, catcmd::CloseEditor, 0);
    EXPECT_EQ(workspace.DocumentCount(), 2);
    EXPECT_EQ(tree->FindDocumentItem(opened[2]), 0u);
    EXPECT_EQ(tree->SelectedDocument(), opened[1]);
    EXPECT_EQ(workspace.GetActiveDocument(), opened[1]);
    // With "Navigate" chosen there is no record view to close.
    tree->SelectItem(tree->ItemOf(RecordTree::kNavigate));
    EXPECT_FALSE(frame_->CatalogCommandEnabled(catcmd::CloseEditor, nullptr));
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// The Record tab with its open records, pictured in both reading directions.
TEST_F(EditorPanesDemoTest, RecordTreeWithOpenRecordsPictured) {
    ASSERT_TRUE(StartFrame());
    for (long number : {1001L, 1041L, 1002L}) ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", number, 0), 1);
    const fs::path out = SnapshotDir(dir_.path());
    for (char direction : {'L', 'R'}) {
        ASSERT_TRUE(TurnLanguage(direction));
        frame_->RecalcLayout();
        EXPECT_TRUE(win::SaveWindowImage(
            *frame_, (out / (std::string("record-tree-") + (direction == 'R' ? "rtl" : "ltr") + ".png")).string()));
    }
    TurnLanguage('L');
    EXPECT_EQ(frame_->GetRecordTree()->DocumentItemCount(), 3);
}

// Off the Record tab the editor is not on screen: its commands are disabled there and
// do nothing to the hidden record; back on the Record tab they are offered again.
TEST_F(EditorPanesDemoTest, EditorCommandsAreOnlyOfferedOnTheRecordTab) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    const std::vector<int> commands{catcmd::Send, catcmd::DelTag, catcmd::NewTag, catcmd::NewSub, catcmd::Sort,
                                    catcmd::SaveFile, catcmd::Lock};
    const auto offered = [&] {
        std::string on;
        for (int id : commands) on += frame_->CatalogCommandEnabled(id, nullptr) ? '1' : '0';
        return on;
    };
    const int entries = document->EntryCount();
    document->cursorEntry = std::min(3, entries - 1);
    const std::string onRecordTab = offered();
    ASSERT_NE(onRecordTab.find('1'), std::string::npos) << onRecordTab;
    for (int tab : {CatalogMainFrame::kItemsTab, CatalogMainFrame::kAdminTab, CatalogMainFrame::kSearchTab}) {
        frame_->ShowMainTab(tab, -1);
        ASSERT_EQ(frame_->CurrentTab(), tab);
        EXPECT_EQ(offered(), std::string(commands.size(), '0')) << "tab " << tab;
        frame_->Send(win::msg::Command, catcmd::DelTag, 0);
        EXPECT_EQ(document->EntryCount(), entries) << "tab " << tab;
    }
    frame_->ShowMainTab(CatalogMainFrame::kRecordTab, -1);
    EXPECT_EQ(offered(), onRecordTab);
}

// The editor's commands act only on a record the cataloguer sees: with the editor
// frame's trees, the conversion page or the triggers page in the editor's place on the
// Record tab they are off and do nothing; with the record back on the screen they
// come back.
TEST_F(EditorPanesDemoTest, EditorCommandsNeedTheEditorOnTheScreen) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    const std::vector<int> commands{catcmd::DelTag,   catcmd::NewEmptyTag, catcmd::CopyTag,
                                    catcmd::CopyDoc,  catcmd::CheckDoc,    catcmd::TextMode};
    const int entries = document->EntryCount();
    const auto offered = [&] {
        // (On a field, not the leader, which no field command takes.)
        document->cursorEntry = std::min(3, entries - 1);
        std::string on;
        for (int id : commands) on += frame_->CatalogCommandEnabled(id, nullptr) ? '1' : '0';
        return on;
    };
    const std::string onScreen = offered();
    ASSERT_NE(onScreen.find('1'), std::string::npos) << onScreen;
    struct Case {
        const char* inPlace;
        std::function<void()> away;
        std::function<void()> back;
    };
    const Case cases[] = {
        {"the editor frame's trees", [&] { frame_->Send(win::msg::Command, catcmd::EditorView, 0); },
         [&] { frame_->Send(win::msg::Command, catcmd::EditorView, 0); }},
        {"the conversion page", [&] { frame_->ShowMainTab(CatalogMainFrame::kRecordTab, RecordTree::kConvert); },
         [&] { frame_->GetRecordTree()->SelectDocument(document); }},
        {"the triggers page", [&] { frame_->ShowMainTab(CatalogMainFrame::kRecordTab, RecordTree::kTriggers); },
         [&] { frame_->GetRecordTree()->SelectDocument(document); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inPlace);
        c.away();
        ASSERT_EQ(frame_->CurrentTab(), CatalogMainFrame::kRecordTab);
        EXPECT_EQ(offered(), std::string(commands.size(), '0'));
        frame_->Send(win::msg::Command, catcmd::DelTag, 0);
        EXPECT_EQ(document->EntryCount(), entries);
        c.back();
        EXPECT_EQ(offered(), onScreen);
    }
}

// Ctrl+4 gives the focus to the tree of linked records below the tabs, Ctrl+Shift+2 to
// the second editor column and Ctrl+2 to the first; off the Record tab the frame leaves
// the keys to the common frame.
TEST_F(EditorPanesDemoTest, CtrlFourAndCtrlTwoMoveTheFocusBetweenThePanes) {
    ASSERT_NO_FATAL_FAILURE(StartWithTwoRecords());
    RecordEditorFrame* editors = Frame();
    ASSERT_EQ(frame_->IsRecordViewActive(), 1);
    win::Window* lower = frame_->GetClientLowerPane();
    ASSERT_NE(lower, nullptr);
    const auto inLower = [&] {
        win::Window* focus = win::Window::Focus();
        return focus != nullptr && (focus == lower || focus->IsChildOf(*lower));
    };
    frame_->GetRecordTree()->SetFocus();
    EXPECT_EQ(frame_->GetClientFocusTarget(), lower);
    win::testing::PressKey('4', win::mod::Control);
    EXPECT_TRUE(inLower());
    EXPECT_EQ(frame_->GetClientFocusTarget(), nullptr);  // the focus is there already
    win::testing::PressKey('2', win::mod::Control | win::mod::Shift);
    EXPECT_EQ(win::Window::Focus(), editors->GetEditor(1));
    EXPECT_EQ(editors->GetActiveEditorIndex(), 1);
    win::testing::PressKey('2', win::mod::Control);
    EXPECT_EQ(win::Window::Focus(), editors->GetEditor(0));
    EXPECT_EQ(editors->GetActiveEditorIndex(), 0);

    frame_->ShowMainTab(CatalogMainFrame::kItemsTab, -1);
    EXPECT_EQ(frame_->FocusClientPane(), 0);
    EXPECT_EQ(frame_->FocusClientView(true), 0);
    EXPECT_EQ(frame_->GetClientFocusTarget(), nullptr);
}

// Ctrl+Tab runs from the first editor column to the second and on to the help pane
// below; Ctrl+Alt+Tab runs back from the help pane to the second column, the first and
// the linked records. A column whose record shows its field form is passed over, and
// off the Record tab no editor is in the order.
TEST_F(EditorPanesDemoTest, CtrlTabRunsThroughBothEditorColumnsAndBack) {
    ASSERT_NO_FATAL_FAILURE(StartWithTwoRecords());
    RecordEditorFrame* editors = Frame();
    RecordEditor* first = editors->GetEditor(0);
    RecordEditor* second = editors->GetEditor(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(Expand(), nullptr);
    const auto focusIn = [](win::Window* window) {
        win::Window* focus = win::Window::Focus();
        return window != nullptr && focus != nullptr && (focus == window || focus->IsChildOf(*window));
    };
    editors->Send(RecordEditorFrame::kPaneActivated, 0, 0);
    first->SetFocus();
    EXPECT_EQ(frame_->GetPaneEditor(0), second);
    EXPECT_EQ(frame_->GetPaneEditor(1), nullptr);
    win::testing::PressKey(win::vk::Tab, win::mod::Control);
    EXPECT_TRUE(focusIn(second));
    EXPECT_EQ(editors->GetActiveEditorIndex(), 1);
    EXPECT_EQ(frame_->GetPaneEditor(0), nullptr);
    EXPECT_EQ(frame_->GetPaneEditor(1), first);
    win::testing::PressKey(win::vk::Tab, win::mod::Control);
    EXPECT_TRUE(focusIn(Expand()));
    EXPECT_EQ(frame_->GetPaneEditor(1), second);
    win::testing::PressKey(win::vk::Tab, win::mod::Control | win::mod::Alt);
    EXPECT_TRUE(focusIn(second));
    win::testing::PressKey(win::vk::Tab, win::mod::Control | win::mod::Alt);
    EXPECT_TRUE(focusIn(first));
    EXPECT_EQ(editors->GetActiveEditorIndex(), 0);
    win::testing::PressKey(win::vk::Tab, win::mod::Control | win::mod::Alt);
    EXPECT_TRUE(focusIn(frame_->GetClientLowerPane()));
    // One column: from the help pane back to the editor by the common order.
    GetCatalogTables()->multiEditor = false;
    win::testing::PressKey(win::vk::Tab, win::mod::Control);
    EXPECT_TRUE(focusIn(first));
    win::testing::PressKey(win::vk::Tab, win::mod::Control);
    EXPECT_TRUE(focusIn(Expand()));
    win::testing::PressKeyThroughToolkit(win::vk::Tab, win::mod::Control | win::mod::Alt);
    EXPECT_TRUE(focusIn(first)) << (win::Window::Focus() != nullptr ? win::Window::Focus()->ClassName()
                                                                    : "none");
    // Back from the editor to the linked records, and from there to the record tree.
    win::testing::PressKey(win::vk::Tab, win::mod::Control | win::mod::Alt);
    EXPECT_TRUE(focusIn(frame_->GetClientLowerPane()));
    win::testing::PressKey(win::vk::Tab, win::mod::Control | win::mod::Alt);
    EXPECT_TRUE(focusIn(frame_->GetRecordTree()));
    GetCatalogTables()->multiEditor = true;

    // The second column's record in its field form: the first column leads nowhere.
    first->SetFocus();
    CatalogDocument* shownInSecond = second->Document();
    ASSERT_NE(shownInSecond, nullptr);
    shownInSecond->formScreen = true;
    EXPECT_EQ(frame_->GetPaneEditor(0), second);
    first->Document()->formScreen = true;
    EXPECT_EQ(frame_->GetPaneEditor(0), nullptr);
    first->Document()->formScreen = false;
    shownInSecond->formScreen = false;

    frame_->ShowMainTab(CatalogMainFrame::kAdminTab, -1);
    first->SetFocus();
    EXPECT_EQ(frame_->GetPaneEditor(0), nullptr);
    EXPECT_EQ(frame_->OnNextPaneKey(first), 0);
}

// Ctrl+Tab from the linked records below the tabs: to the editor being typed into; to
// the lower row when the upper one is collapsed; to the work area when the trees are
// shown and the record is edited in its field form.
TEST_F(EditorPanesDemoTest, CtrlTabFromTheLinkedRecordsGoesWhereTheRecordCanBeTyped) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    RecordEditorFrame* editors = Frame();
    ASSERT_NE(editors, nullptr);
    RecordEditor* editor = editors->GetActiveEditor();
    ASSERT_NE(editor, nullptr);
    win::Window* upper = frame_->GetUpperView();
    ASSERT_NE(upper, nullptr);
    auto* views = dynamic_cast<MultiViewSplitter*>(upper->Parent());
    ASSERT_NE(views, nullptr);
    const int upperHeight = views->RowHeight(0);
    CatalogTables* tables = GetCatalogTables();
    const auto focusIn = [](win::Window* window) {
        win::Window* focus = win::Window::Focus();
        return window != nullptr && focus != nullptr && (focus == window || focus->IsChildOf(*window));
    };
    enum class Goes { Editor, LowerRow, WorkArea };
    struct Case {
        const char* what;
        bool collapsed;
        int viewMode;
        bool formScreen;
        Goes goes;
    };
    const Case cases[] = {
        {"the editor on show", false, 1, false, Goes::Editor},
        {"the upper row collapsed", true, 1, false, Goes::LowerRow},
        {"the field form over the trees", false, 0, true, Goes::WorkArea},
        {"the field form over the editors", false, 1, true, Goes::Editor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        views->SetRowInfo(0, c.collapsed ? 1 : upperHeight, 0);
        views->RecalcLayout();
        tables->editorViewMode = c.viewMode;
        editor->Document()->formScreen = c.formScreen;
        ASSERT_EQ(frame_->FocusClientPane(), 1);
        ASSERT_TRUE(focusIn(frame_->GetClientLowerPane()));
        EXPECT_EQ(frame_->OnNextPaneKey(win::Window::Focus()), 1);
        switch (c.goes) {
            case Goes::Editor: EXPECT_TRUE(focusIn(editor)); break;
            case Goes::LowerRow: EXPECT_TRUE(focusIn(frame_->GetLowerView())); break;
            case Goes::WorkArea:
                EXPECT_TRUE(focusIn(upper));
                EXPECT_FALSE(focusIn(frame_->GetClientLowerPane()));
                break;
        }
    }
    editor->Document()->formScreen = false;
    tables->editorViewMode = 1;
    views->SetRowInfo(0, upperHeight, 0);
    views->RecalcLayout();
}

// Ctrl+Tab from the editor to the on-screen keyboard below it: the editor keeps a grey
// caret, since the keyboard types into it; Ctrl+Alt+Tab takes the keys back.
TEST_F(EditorPanesDemoTest, CtrlTabToTheOnScreenKeyboardLeavesTheEditorItsGreyCaret) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    GetCatalogTables()->multiEditor = false;
    RecordEditorFrame* editors = Frame();
    ASSERT_NE(editors, nullptr);
    RecordEditor* editor = editors->GetActiveEditor();
    frame_->Send(win::msg::Command, catcmd::VorlaKeyboard, 0);
    win::Window* keyboard = frame_->Workspace().View("VorlaKeyboard");
    ASSERT_NE(keyboard, nullptr);
    ASSERT_EQ(frame_->GetLowerView(), keyboard);
    const auto focusIn = [](win::Window* window) {
        win::Window* focus = win::Window::Focus();
        return window != nullptr && focus != nullptr && (focus == window || focus->IsChildOf(*window));
    };
    editor->SetFocus();
    EXPECT_FALSE(editor->GreyCaret());
    win::testing::PressKey(win::vk::Tab, win::mod::Control);
    EXPECT_TRUE(focusIn(keyboard));
    EXPECT_TRUE(editor->GreyCaret());
    win::testing::PressKey(win::vk::Tab, win::mod::Control | win::mod::Alt);
    EXPECT_TRUE(focusIn(editor));
    EXPECT_FALSE(editor->GreyCaret());
    GetCatalogTables()->multiEditor = true;
}

// With the record's pane maximised Ctrl+Tab goes round the tool-bar fields and the editor
// columns only, and Ctrl+Alt+Tab the other way round.
TEST_F(EditorPanesDemoTest, CtrlTabInAMaximisedPaneGoesRoundTheBarFieldsAndTheColumns) {
    ASSERT_NO_FATAL_FAILURE(StartWithTwoRecords());
    RecordEditorFrame* editors = Frame();
    RecordEditor* first = editors->GetEditor(0);
    RecordEditor* second = editors->GetEditor(1);
    const std::vector<win::Window*>& fields = frame_->ToolBarControls();
    ASSERT_GE(fields.size(), 2u);
    const auto focusIn = [](win::Window* window) {
        win::Window* focus = win::Window::Focus();
        return window != nullptr && focus != nullptr && (focus == window || focus->IsChildOf(*window));
    };
    frame_->ToggleMaximizePane(0);
    ASSERT_NE(frame_->PaneLayout(), 0);
    first->SetFocus();
    win::testing::PressKey(win::vk::Tab, win::mod::Control);
    EXPECT_TRUE(focusIn(second));
    win::testing::PressKey(win::vk::Tab, win::mod::Control);
    // The lower row is shrunk away: the first bar field comes next.
    EXPECT_EQ(win::Window::Focus(), fields.front());
    fields.back()->SetFocus();
    win::testing::PressKey(win::vk::Tab, win::mod::Control);
    EXPECT_TRUE(focusIn(first));
    // Backwards: from the first column to the last bar field that takes the keys here (the
    // item bar's key field is the Items tab's), from the first field to the second column.
    win::Window* lastUsable = nullptr;
    for (win::Window* field : fields)
        if (field->IsWindow() && field->IsVisible() && field->IsEnabled())
            lastUsable = field;
    ASSERT_NE(lastUsable, nullptr);
    win::testing::PressKey(win::vk::Tab, win::mod::Control | win::mod::Alt);
    EXPECT_EQ(win::Window::Focus(), lastUsable);
    fields.front()->SetFocus();
    win::testing::PressKey(win::vk::Tab, win::mod::Control | win::mod::Alt);
    EXPECT_TRUE(focusIn(second));
    frame_->RestorePaneSizes();
    EXPECT_EQ(frame_->PaneLayout(), 0);
}

// An external service asks about the record the cataloguer sees: its address, with the
// record's library and number, reaches the browser as one argument. Off the Record tab,
// or for a record the server has not numbered, the services are disabled.
TEST_F(EditorPanesDemoTest, AnExternalServiceOpensTheRecordOnShowInTheBrowser) {
    const fs::path fifo = root_ / "args";
    const fs::path browser = root_ / "browser.sh";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(browser) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                           << fifo.string() << "'\n";
    fs::permissions(browser, fs::perms::owner_all);
    Write(root_ / "vorlacom" / "tab" / "vorlacom.ini",
          "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n"
          "CombinedCharSupported=N\nBrowser=" +
              browser.string() + "\n");
    Write(root_ / "catalog" / "tab" / "ext_srv.ini",
          "Union = {server_address}/find?doc={doc_number}&lib={doc_library}&u={user_code}&adm={adm_library} "
          "x\n");
    ASSERT_TRUE(StartFrame());
    const auto enabled = [&] {
        win::CommandState state;
        state.id = 33800;
        frame_->OnUpdateExternalService(state);
        return state.enabled;
    };
    EXPECT_FALSE(enabled());  // no record open
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    EXPECT_TRUE(enabled());
    for (const int tab : {CatalogMainFrame::kItemsTab, CatalogMainFrame::kAdminTab, CatalogMainFrame::kSearchTab}) {
        SCOPED_TRACE(tab);
        frame_->ShowMainTab(tab, -1);
        EXPECT_FALSE(enabled());
    }
    frame_->ShowMainTab(CatalogMainFrame::kRecordTab, -1);
    ASSERT_TRUE(enabled());
    frame_->RunExternalService(0);
    std::string got;
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    char buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    EXPECT_EQ(got, "http://127.0.0.1/demo/find?doc=1001&lib=DEMO&u=DEMO&adm=DEMOA x\n");
    EXPECT_TRUE(script_->MessageBoxes().empty());
    // A new record has no number on the server yet.
    ASSERT_EQ(frame_->OpenDocument(6, "", "DEMO", 0, 0), 1);
    EXPECT_FALSE(enabled());
}

// PANE_FULL_SCREEN on the Record tab: the editors fill the window, then the whole
// window, then the panes come back; with the keys in the pane below the editors that pane
// is maximised. Off the Record tab (no objects' form, no search form) it is disabled.
TEST_F(EditorPanesDemoTest, PaneFullScreenMaximisesTheEditorsOrThePaneBelowThem) {
    ASSERT_TRUE(StartFrame());
    const auto enabled = [&] { return frame_->CatalogCommandEnabled(catcmd::PaneFullScreen, nullptr); };
    EXPECT_FALSE(enabled());  // no record
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    RecordEditorFrame* editors = Frame();
    ASSERT_NE(editors, nullptr);
    RecordEditor* editor = editors->GetActiveEditor();
    ASSERT_TRUE(enabled());
    const auto focusIn = [](win::Window* window) {
        win::Window* focus = win::Window::Focus();
        return window != nullptr && focus != nullptr && (focus == window || focus->IsChildOf(*window));
    };
    frame_->Send(win::msg::Command, catcmd::PaneFullScreen, 0);
    EXPECT_EQ(frame_->PaneLayout(), 1);
    EXPECT_TRUE(focusIn(editor));
    frame_->Send(win::msg::Command, catcmd::PaneFullScreen, 0);
    EXPECT_EQ(frame_->PaneLayout(), 2);
    frame_->Send(win::msg::Command, catcmd::PaneFullScreen, 0);
    EXPECT_EQ(frame_->PaneLayout(), 0);
    // The keys in the pane below: that pane is maximised.
    ASSERT_EQ(frame_->FocusView(1), 1);
    ASSERT_TRUE(focusIn(Expand()));
    frame_->Send(win::msg::Command, catcmd::PaneFullScreen, 0);
    EXPECT_EQ(frame_->PaneLayout(), 1);
    EXPECT_GT(Expand()->ClientRect().Height(), editor->ClientRect().Height());
    frame_->RestorePaneSizes();
    for (const int tab : {CatalogMainFrame::kItemsTab, CatalogMainFrame::kAdminTab, CatalogMainFrame::kSearchTab}) {
        SCOPED_TRACE(tab);
        frame_->ShowMainTab(tab, -1);
        EXPECT_FALSE(enabled());
    }
}

// The frame deactivated while an editor has the keys and activated again gives them
// back to that editor, which is the active one again, also when the other column was
// made active meanwhile.
TEST_F(EditorPanesDemoTest, ReactivatingTheFrameGivesTheKeysBackToTheEditor) {
    ASSERT_NO_FATAL_FAILURE(StartWithTwoRecords());
    RecordEditorFrame* editors = Frame();
    RecordEditor* first = editors->GetEditor(0);
    editors->Send(RecordEditorFrame::kPaneActivated, 0, 0);
    first->SetFocus();
    ASSERT_EQ(win::Window::Focus(), first);
    frame_->Send(win::msg::Activate, win::wa::Inactive, 0);
    editors->Send(RecordEditorFrame::kPaneActivated, 0, 1);
    ASSERT_EQ(editors->GetActiveEditorIndex(), 1);
    frame_->Send(win::msg::Activate, win::wa::Active, 0);
    EXPECT_EQ(win::Window::Focus(), first);
    EXPECT_EQ(editors->GetActiveEditorIndex(), 0);
    EXPECT_EQ(GetEditorCommandTarget(), first);
    EXPECT_EQ(frame_->Workspace().GetActiveDocument(), first->Document());
}

// The on-screen keyboard's text (0x543) goes to the active editor alone, and the
// active editor on show takes the grey caret (0x548) while the keyboard is used; off
// the Record tab nothing is told.
TEST_F(EditorPanesDemoTest, TheOnScreenKeyboardReachesTheActiveEditorOnly) {
    Write(root_ / "vorlacom" / "tab" / "keyboard.txt", "[Latin]\n\\00E9\n");
    Write(root_ / "vorlacom" / "tab" / "Keyboard.ini",
          "[Main]\nTitle=Special characters\n[Tabs]\nNoTabs=1\n[Tab1]\nCaption=Latin\nNoCols=2\n");
    ASSERT_NO_FATAL_FAILURE(StartWithTwoRecords());
    RecordEditorFrame* editors = Frame();
    RecordEditor* first = editors->GetEditor(0);
    RecordEditor* second = editors->GetEditor(1);
    ASSERT_EQ(GetEditorCommandTarget(), second);
    const auto titleAtEnd = [](CatalogDocument& d) {
        for (int i = 0; i < d.EntryCount(); ++i)
            if (d.Entry(i).Tag3() == "245") {
                d.cursorEntry = d.anchorEntry = d.endEntry = i;
                d.cursorColumn = d.anchorColumn = d.endColumn =
                    static_cast<int>(d.Entry(i).text.size()) + DocumentEntry::kTextColumn;
                return i;
            }
        return -1;
    };
    const int title0 = titleAtEnd(*first->Document());
    const int title1 = titleAtEnd(*second->Document());
    ASSERT_GE(title0, 0);
    ASSERT_GE(title1, 0);
    const std::u32string before0 = first->Document()->Entry(title0).text;
    const std::u32string before1 = second->Document()->Entry(title1).text;
    const std::u16string bang = u"!";
    EXPECT_EQ(frame_->Send(kKeyboardTextMessage, reinterpret_cast<win::WParam>(bang.c_str()), 0), 1);
    EXPECT_EQ(second->Document()->Entry(title1).text, before1 + U"!");
    EXPECT_EQ(first->Document()->Entry(title0).text, before0);
    EXPECT_EQ(frame_->Send(kKeyboardTextMessage, 0, 0), 0);
    // The record marked as edited in its field form while no form is on show: the text
    // goes nowhere, and the message is taken.
    second->Document()->formScreen = true;
    EXPECT_EQ(frame_->Send(kKeyboardTextMessage, reinterpret_cast<win::WParam>(bang.c_str()), 0), 1);
    EXPECT_EQ(second->Document()->Entry(title1).text, before1 + U"!");
    second->Document()->formScreen = false;

    win::Window host;
    ASSERT_TRUE(host.Create("generic", "Host", win::style::Popup | win::style::Visible, {0, 0, 420, 160},
                            nullptr, 0));
    VorlaKeyboard keyboard;
    ASSERT_TRUE(keyboard.CreateView(host, 1, {0, 0, 420, 160}));
    // The grey caret pictured in both reading directions.
    const fs::path out = SnapshotDir(dir_.path());
    for (char direction : {'L', 'R'}) {
        ASSERT_TRUE(TurnLanguage(direction));
        frame_->Workspace().ShowDocument(second->Document());
        EXPECT_EQ(frame_->Send(win::msg::MouseFocus, 0, static_cast<win::LParam>(keyboard.Handle())), 1);
        EXPECT_TRUE(second->GreyCaret()) << direction;
        EXPECT_FALSE(first->GreyCaret()) << direction;
        win::PumpWaitingMessages();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("record-editor-grey-caret-") +
                                                          (direction == 'R' ? "rtl" : "ltr") + ".png"))
                                                      .string()));
        EXPECT_EQ(frame_->Send(win::msg::MouseFocus, 0, static_cast<win::LParam>(host.Handle())), 1);
        EXPECT_FALSE(second->GreyCaret()) << direction;
    }
    ASSERT_TRUE(TurnLanguage('L'));
    frame_->ShowMainTab(CatalogMainFrame::kAdminTab, -1);
    EXPECT_EQ(frame_->Send(win::msg::MouseFocus, 0, static_cast<win::LParam>(keyboard.Handle())), 0);
    EXPECT_FALSE(second->GreyCaret());
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// A language change (0x465) lays the current editor out again: its find dialog goes,
// its highlight is dropped and the scripts offered for typing are read again. The
// other column's editor takes the new direction and keeps the rest.
TEST_F(EditorPanesDemoTest, ALanguageChangeLaysTheCurrentEditorOutAgain) {
    ASSERT_NO_FATAL_FAILURE(StartWithTwoRecords());
    RecordEditorFrame* editors = Frame();
    RecordEditor* first = editors->GetEditor(0);
    RecordEditor* second = editors->GetEditor(1);
    ASSERT_EQ(GetEditorCommandTarget(), second);
    first->OnEditorCommand(catcmd::EditFind);
    second->OnEditorCommand(catcmd::EditFind);
    ASSERT_NE(first->FindDialog(), nullptr);
    ASSERT_NE(second->FindDialog(), nullptr);
    first->Document()->highlightedEntry = 2;
    second->Document()->highlightedEntry = 2;
    CatalogTables* tables = GetCatalogTables();
    ASSERT_NE(tables, nullptr);
    ASSERT_NE(tables->RequestLanguages().size(), 2u);
    // The script lists of both interface languages, whichever the tables read.
    for (const fs::path& list : {root_ / "vorlacom" / "tab" / "eng" / "Req_lng.dat",
                                 root_ / "vorlacom" / "tab" / "ara" / "Req_lng.dat"}) {
        fs::create_directories(list.parent_path());
        Write(list, "L L Latin\nR A Arabic\n");
    }
    ASSERT_TRUE(TurnLanguage('R'));
    EXPECT_EQ(tables->RequestLanguages().size(), 2u);
    EXPECT_TRUE(first->IsRightToLeft());
    EXPECT_TRUE(second->IsRightToLeft());
    EXPECT_EQ(second->FindDialog(), nullptr);
    EXPECT_EQ(second->Document()->highlightedEntry, -1);
    EXPECT_NE(first->FindDialog(), nullptr);
    EXPECT_EQ(first->Document()->highlightedEntry, 2);
    ASSERT_TRUE(TurnLanguage('L'));
    EXPECT_FALSE(second->IsRightToLeft());
}

// 0x472: the editor's status text goes to the status bar; a text without its end is
// read no further than the message allows.
TEST_F(EditorPanesDemoTest, TheEditorsStatusTextIsShownInTheStatusBar) {
    ASSERT_TRUE(StartFrame());
    ASSERT_NE(frame_->StatusBar(), nullptr);
    const std::string text = "245 Title statement";
    EXPECT_EQ(frame_->Send(CatalogMainFrame::kStatusTextMessage, 0, reinterpret_cast<win::LParam>(text.c_str())), 1);
    EXPECT_EQ(MessagePaneText(), text);
    const std::string endless(2000, 'x');
    std::vector<char> unterminated(endless.begin(), endless.end());
    EXPECT_EQ(frame_->Send(CatalogMainFrame::kStatusTextMessage, 0,
                           reinterpret_cast<win::LParam>(unterminated.data())), 1);
    EXPECT_EQ(MessagePaneText(), std::string(999, 'x'));
}

// The tabs' height of the record layout comes from GuiSys.ini [RecordTree]
// RecTreeHeight; the other tabs take the whole column with the pane below disabled, the
// Record tab gives the height back, and the height is saved when the window goes.
TEST_F(EditorPanesDemoTest, TheRecordTreeHeightIsReadKeptAcrossTabsAndSaved) {
    const fs::path guiSys = root_ / "catalog" / "tab" / "GuiSys.ini";
    Write(guiSys, "[Editor]\nMultiEditor=Y\n[RecordTree]\nRecTreeHeight=260\n");
    // A pane of linked records below the tabs (the items library's tree is not linked here).
    CatalogMainFrame::SetNavigationPaneHooks({[] { return std::make_unique<AGenView>(); }, nullptr});
    struct Unhook {
        ~Unhook() { CatalogMainFrame::SetNavigationPaneHooks({}); }
    } unhook;
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(frame_->RecordTreeHeight(), 260);
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    win::Window* lower = frame_->GetClientLowerPane();
    ASSERT_NE(lower, nullptr);
    // The row of 260 pixels holds the tab view inside its border.
    const int shown = frame_->TabView().WindowRect().Height();
    EXPECT_NEAR(shown, 260, 6);
    EXPECT_FALSE(frame_->FullTreeRow());
    EXPECT_TRUE(lower->IsEnabled());
    frame_->ShowMainTab(CatalogMainFrame::kItemsTab, -1);
    EXPECT_TRUE(frame_->FullTreeRow());
    EXPECT_GT(frame_->TabView().WindowRect().Height(), 260);
    EXPECT_FALSE(lower->IsEnabled());
    frame_->ShowMainTab(CatalogMainFrame::kRecordTab, -1);
    EXPECT_EQ(frame_->TabView().WindowRect().Height(), shown);
    EXPECT_TRUE(lower->IsEnabled());
    // A tab shown at one of its items takes its layout as well.
    frame_->ShowMainTab(CatalogMainFrame::kAdminTab, 0);
    EXPECT_TRUE(frame_->FullTreeRow());
    EXPECT_FALSE(lower->IsEnabled());
    frame_->ShowMainTab(CatalogMainFrame::kRecordTab, -1);
    EXPECT_EQ(frame_->TabView().WindowRect().Height(), shown);
    Write(guiSys, "[Editor]\nMultiEditor=Y\n");
    frame_->Destroy();
    const auto saved = platform::ReadFile(guiSys.string());
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("[RecordTree]"), std::string::npos) << *saved;
    EXPECT_NE(saved->find("RecTreeHeight=260"), std::string::npos) << *saved;
}

// A window of the frame that counts the login notices (0x54A) it is given.
class LoginNoticeCounter : public win::Window {
  public:
    int notices = 0;

  protected:
    win::LResult WindowProc(const win::Message& m) override {
        if (m.id == win::msg::StaffLoginChanged)
            ++notices;
        return win::Window::WindowProc(m);
    }
};

// Another program replaced the login (0x47D): the frame applies the interface again,
// its title names the new user, and its windows hear of it.
TEST_F(EditorPanesDemoTest, ALoginReplacedByAnotherProgramReachesTheTitleAndTheWindows) {
    ASSERT_TRUE(StartFrame());
    LoginNoticeCounter child;
    ASSERT_TRUE(child.Create("generic", "", win::style::Child, {0, 0, 10, 10}, frame_.get(), 4711));
    ASSERT_NE(frame_->Text().find("User DEMO"), std::string::npos) << frame_->Text();
    ASSERT_TRUE(SetStaffLogin("CATALOG", "CATALOG"));
    EXPECT_EQ(frame_->Send(win::msg::LoginChanged, 0, 0), 1);
    EXPECT_NE(frame_->Text().find("User CATALOG"), std::string::npos) << frame_->Text();
    EXPECT_EQ(child.notices, 1);
    child.Destroy();
}

// Before the program closes (0x539) the window comes to the front, also when nothing
// is left to ask about.
TEST_F(EditorPanesDemoTest, TheCloseQuestionBringsTheWindowToTheFront) {
    ASSERT_TRUE(StartFrame());
    frame_->Show(false);
    ASSERT_FALSE(frame_->IsVisible());
    EXPECT_EQ(frame_->Send(win::msg::MayClose, 0, 0), 0);
    EXPECT_TRUE(frame_->IsVisible());
}

// With every record sent the program may close, and the pane below the editors lets go
// of the record it showed.
TEST_F(EditorPanesDemoTest, ClosingLetsThePaneBelowTheEditorsGoOfItsRecord) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    RecordEditorExpand* expand = Expand();
    ASSERT_NE(expand, nullptr);
    ASSERT_TRUE(expand->HasDocument());
    const int starts = expand->TimerStarts();
    EXPECT_EQ(frame_->Send(win::msg::MayClose, 0, 0), 0);
    EXPECT_FALSE(expand->HasDocument());
    EXPECT_EQ(expand->TimerStarts(), starts + 1);
}

// The job manager's pages open their upper row at the saved height, or at the default
// one when the saved height is below it; a page of one view without a saved height
// fills the column, the batch log's list takes the default height.
TEST_F(EditorPanesDemoTest, TheJobManagerPagesOpenAtTheirSavedHeightsNeverBelowTheDefault) {
    Write(root_ / "catalog" / "tab" / "GuiSys.ini", "[Editor]\nMultiEditor=Y\n[AdminTree]\n1=50\n3=380\n");
    ASSERT_TRUE(StartFrame());
    AdminTreePages& pages = frame_->AdminPages();
    frame_->ShowMainTab(CatalogMainFrame::kAdminTab, -1);
    const int defaultHeight = pages.DefaultHeight();
    ASSERT_LT(defaultHeight, 380);
    struct Case {
        int page;
        int height;  // 0: the whole column
    } cases[] = {{1, defaultHeight}, {3, 380}, {2, defaultHeight}, {4, 0}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(pages.ShowPage(c.page));
        ASSERT_NE(pages.Splitter(), nullptr);
        const int row = pages.Splitter()->RowHeight(0);
        if (c.height > 0)
            EXPECT_EQ(row, c.height);
        else
            EXPECT_GT(row, 380);
    }
}

// After the main-tab configuration page the tabs take their titles again and the
// current tab stays on show.
TEST_F(EditorPanesDemoTest, RebuildingTheMainTabsGivesThemTheirTitlesAgain) {
    ASSERT_TRUE(StartFrame());
    MainTabCtrl& tabs = frame_->TabView().TabCtrl();
    ASSERT_EQ(tabs.TabCount(), CatalogMainFrame::kTabs);
    std::vector<std::string> titles;
    for (int tab = 0; tab < tabs.TabCount(); ++tab) titles.push_back(tabs.GetItemText(tab));
    frame_->ShowMainTab(CatalogMainFrame::kAdminTab, -1);
    for (int tab = 0; tab < tabs.TabCount(); ++tab) tabs.SetItemText(tab, "?");
    frame_->RebuildMainTabs();
    for (int tab = 0; tab < tabs.TabCount(); ++tab) EXPECT_EQ(tabs.GetItemText(tab), titles[static_cast<std::size_t>(tab)]);
    EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kAdminTab);
}

// NEW_CURRENT: a new record made from the one on show, in its library and without its
// number, shown in the editor beside the original, which stays open as it was.
TEST_F(EditorPanesDemoTest, NewRecordFromCurrentCopiesTheRecordOnShow) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    CatalogDocument* source = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(source, nullptr);
    const auto titleOf = [](const CatalogDocument& d) {
        for (int i = 0; i < d.EntryCount(); ++i)
            if (d.Entry(i).TagText().rfind("245", 0) == 0)
                return EncodeUtf8(d.Entry(i).text);
        return std::string();
    };
    const std::string title = titleOf(*source);
    ASSERT_FALSE(title.empty());
    ASSERT_TRUE(frame_->CatalogCommandEnabled(catcmd::NewCurrent, nullptr));
    script_->AnswerMessageBox(win::cmd::Ok);  // whatever the server says about the union catalogue
    frame_->Send(win::msg::Command, catcmd::NewCurrent, 0);
    ASSERT_EQ(frame_->Workspace().DocumentCount(), 2);
    CatalogDocument* made = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, source);
    EXPECT_EQ(made->SysId(), 0);
    EXPECT_EQ(made->Db(), "DEMO");
    EXPECT_EQ(titleOf(*made), title);
    EXPECT_NE(made->FileName(), source->FileName());
    EXPECT_EQ(source->SysId(), 1001);
    EXPECT_EQ(Frame()->GetActiveEditor()->Document(), made);
    // Off the Record tab it is not offered.
    frame_->ShowMainTab(CatalogMainFrame::kSearchTab, -1);
    EXPECT_FALSE(frame_->CatalogCommandEnabled(catcmd::NewCurrent, nullptr));
}

}  // namespace
}  // namespace vorla::catalog::test

namespace vorla::catalog::test {
namespace {

// The record bar names the record on show as it changes: a new record opened after
// 1001, 1001 chosen again, and nothing once every record is closed.
TEST_F(EditorPanesDemoTest, TheRecordBarNamesTheRecordOnShowAndNothingOnceAllAreClosed) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    CatalogDocument* quiet = frame_->Workspace().GetActiveDocument();
    win::Window* label = frame_->GetRecordBar()->GetFieldWindow(2009);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), quiet->Title1());
    ASSERT_EQ(frame_->OpenDocument(6, "", "", 0, 0), 1);
    CatalogDocument* fresh = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(fresh, quiet);
    EXPECT_EQ(label->Text(), fresh->Title1());
    EXPECT_EQ(label->Text().find("The Quiet Shelf"), std::string::npos) << label->Text();
    frame_->Send(win::msg::Command, catcmd::RecordsNav, 0);
    ASSERT_EQ(frame_->Workspace().GetActiveDocument(), quiet);
    EXPECT_EQ(label->Text(), quiet->Title1());
    frame_->Send(win::msg::Command, catcmd::CloseAllRecords, 0);
    EXPECT_EQ(frame_->Workspace().DocumentCount(), 0);
    EXPECT_EQ(label->Text(), "");
}

// A new record's line in the record tree names it as it is: its local name marked
// unsent, then once sent and stored its number.
TEST_F(EditorPanesDemoTest, TheRecordTreeLineFollowsTheRecordSent) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(6, "", "", 0, 0), 1);
    CatalogDocument* fresh = frame_->Workspace().GetActiveDocument();
    ASSERT_NE(fresh, nullptr);
    fresh->InsertEntryParts("24510", U'L', "$$aSpring Tide", fresh->EntryCount());
    fresh->SetSent(false);
    RecordTree* tree = frame_->GetRecordTree();
    const win::TreeItem item = tree->FindDocumentItem(fresh);
    ASSERT_NE(item, 0u);
    frame_->Send(win::msg::Command, catcmd::Send, 0);
    ASSERT_TRUE(fresh->IsSent());
    ASSERT_GT(fresh->SysId(), 0);
    EXPECT_EQ(tree->GetItemText(item), "DEMO " + std::to_string(fresh->SysId()) + " " + fresh->FileName());
}

// The keys go back to the editor after a field command chosen from the menu, and after
// a menu left with Escape, wherever the menu left them in the frame; a bar that has
// them keeps them.
TEST_F(EditorPanesDemoTest, AfterAMenuTheKeysAreTheEditorsAgain) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    RecordEditorFrame* editors = Frame();
    ASSERT_NE(editors, nullptr);
    RecordEditor* editor = editors->GetEditor(0);
    ASSERT_NE(editor, nullptr);
    frame_->SetFocus();
    ASSERT_EQ(win::Window::Focus(), frame_.get());
    const int fields = editor->Document()->EntryCount();
    frame_->Send(win::msg::Command, catcmd::NewEmptyTag, 0);
    EXPECT_EQ(editor->Document()->EntryCount(), fields + 1);
    EXPECT_EQ(win::Window::Focus(), editor);

    frame_->SetFocus();
    frame_->Send(win::msg::MenuSelect, win::MakeWParam(0, 0xFFFF), 0);
    win::PumpWaitingMessages();
    EXPECT_EQ(win::Window::Focus(), editor);

    win::Window* number = frame_->GetRecordBar()->NumberField();
    ASSERT_NE(number, nullptr);
    number->SetFocus();
    frame_->Send(win::msg::MenuSelect, win::MakeWParam(0, 0xFFFF), 0);
    win::PumpWaitingMessages();
    EXPECT_EQ(win::Window::Focus(), number);
}

// A record sent and stored says so in the status bar, with its number and title.
TEST_F(EditorPanesDemoTest, ASendThatStoredTheRecordSaysSo) {
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    CatalogDocument* document = frame_->Workspace().GetActiveDocument();
    document->SetSent(false);
    frame_->Send(win::msg::Command, catcmd::Send, 0);
    ASSERT_TRUE(document->IsSent());
    EXPECT_EQ(MessagePaneText(), "Stored on the server: DEMO 1001 The Quiet Shelf") << MessagePaneText();
}

}  // namespace
}  // namespace vorla::catalog::test

namespace vorla::catalog::test {
namespace {

// A new record takes the fields of its library's new-record list at its end, empty and
// in the list's order: each field with a form shows the form in turn, OK and Cancel
// both going on to the next field, a field without a form between them added
// silently, and the editor shows the record once the list has run out. A list without
// forms comes silently; a record made as the copy of another takes none.
TEST_F(EditorPanesDemoTest, ANewRecordTakesTheFieldsOfItsLibrarysList) {
    ASSERT_TRUE(StartFrame());
    EditorWorkspace& workspace = frame_->Workspace();
    CatalogTables* tables = GetCatalogTables();
    ASSERT_NE(tables, nullptr);
    const fs::path tab = CatalogTables::TableDirectory("DEMO");
    const auto useList = [&](const std::string& list) {
        Write(tab / "tagonnew.dat", list);
        tables->LoadLibraryTables("DEMO", "eng");
        tables->MarkLoaded("DEMO");
        tables->SelectLibrary("DEMO");
    };
    const auto tags = [](const CatalogDocument& d) {
        std::string out;
        for (int i = 0; i < d.EntryCount(); ++i)
            out += d.Entry(i).TagText() + std::string(1, static_cast<char>(d.Entry(i).code)) + "|";
        return out;
    };
    // The package's tag lines: 008 a fixed field edited in its form.
    Write(tab / "codes.eng", "LDR   N N Y N Leader          L Leader of the record\n"
                             "008   N Y Y N Fixed data      L Fixed-length data elements\n"
                             "100   Y N N N Author          L Main entry, personal name\n"
                             "245   Y N N N Title           L Title statement\n");
    Write(tab / "008_XX.eng", "_6 _4\n###\nD 261218abcd\n");
    Write(tab / "245_XX.eng", "$2 _20\n_10 _10\n###\nF abc\n");
    useList("! new\nL008   \nL1001 a\nL24510a\n");
    ASSERT_EQ(frame_->OpenDocument(6, "", "", 0, 0), 1);
    CatalogDocument* made = workspace.GetActiveDocument();
    ASSERT_NE(made, nullptr);
    auto* form = workspace.ViewAs<RecordFieldForm>("RecordFieldForm");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(made->formScreen);
    EXPECT_EQ(form->Target(), made);
    EXPECT_EQ(tags(*made), "LDR   |008   |");
    // OK: the fixed field takes its form's values; 100 comes without a form, then 245's form.
    EXPECT_EQ(form->TakeForm(), 1);
    EXPECT_EQ(tags(*made), "LDR   |008   |1001 a|24510a|");
    EXPECT_EQ(EncodeUtf8(made->Entry(1).text), "261218abcd");
    EXPECT_TRUE(made->formScreen);
    EXPECT_EQ(form->Target(), made);
    // Cancel goes on as well: the list has run out and the editor shows the record.
    form->OnCancel();
    EXPECT_FALSE(made->formScreen);
    EXPECT_FALSE(made->newRecordForms);
    EXPECT_EQ(tags(*made), "LDR   |008   |1001 a|24510a|");
    ASSERT_NE(Frame(), nullptr);
    RecordEditor* editor = Frame()->GetActiveEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Document(), made);
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_EQ(editor->RowsBefore(3), 3) << "the editor lays the added fields out";

    // A list without forms: every field at once, the cursor on the last.
    useList("L020  a\nL260  a\n");
    ASSERT_EQ(frame_->OpenDocument(6, "", "", 0, 0), 1);
    CatalogDocument* plain = workspace.GetActiveDocument();
    ASSERT_NE(plain, made);
    EXPECT_EQ(tags(*plain), "LDR   |020  a|260  a|");
    EXPECT_FALSE(plain->formScreen);
    EXPECT_EQ(plain->cursorEntry, 2);
    editor = Frame()->GetActiveEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Document(), plain);

    // A copy of the record open (Record > New from current) is the record's fields only.
    const int fields = plain->EntryCount();
    frame_->Send(win::msg::Command, catcmd::NewCurrent, 0);
    CatalogDocument* copy = workspace.GetActiveDocument();
    ASSERT_NE(copy, plain);
    EXPECT_EQ(tags(*copy), tags(*plain));
    EXPECT_EQ(copy->EntryCount(), fields);
}

}  // namespace
}  // namespace vorla::catalog::test
