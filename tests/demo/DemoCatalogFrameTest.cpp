// The cataloguing client's frame in this process against a demo server on a
// temporary database, made as the program makes it: it selects the demo
// library with its administrative library, shows its tabs, and is pictured in
// both reading directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/MainStatusBar.h"
#include "picklists/LocationListDlg.h"
#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"
#include "search/TriggersList.h"
#include "clientstart/ClientStart.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Frames.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "search/ItemProcessStatusDlg.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "support/Snapshots.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "tests/catalog/CatalogDemoFrame.h"
#include "commands/AccelTable.h"

namespace vorla::demo::test {
namespace {

namespace fs = std::filesystem;
namespace win = vorla::win;
using catalog::CatalogMainFrame;

class DemoCatalogFrameTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "catalog"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20240315, true));
        WriteCommonSettings();
        WriteCatalogDemoProfile();
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramCataloguing));
        catalog::RegisterCatalogProgram();
    }
    void TearDown() override {
        frame_.reset();
        LeaveSession();
    }
    bool StartFrame() {
        return catalog::test::StartCatalogDemoFrame(frame_, {0, 0, 1100, 700}, false);
    }

    std::unique_ptr<CatalogMainFrame> frame_;
    win::ScopedModalScript script_;
};

TEST_F(DemoCatalogFrameTest, TheFrameSelectsTheLibraryWithItsAdministrativeLibrary) {
    win::SetKeyState(win::vk::Insert, false, false);
    ASSERT_TRUE(StartFrame());
    // The editors start in insert mode.
    EXPECT_EQ(IsInsertToggled(), 1);
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    EXPECT_EQ(frame_->GetCurrentLibrary(), "DEMO");
    EXPECT_EQ(frame_->GetAdminLibrary(), "DEMOA");
    EXPECT_EQ(frame_->AdmLibraries(), (std::vector<std::string>{"DEMOA"}));
    // The reply's two date parts, at most two characters each.
    EXPECT_NE(frame_->ConnectionStatus(0), "??");
    EXPECT_LE(frame_->ConnectionStatus(1).size(), 2u);
    EXPECT_FALSE(frame_->Tables().OffLine());
    EXPECT_EQ(catalog::GetCatalogTables(), &frame_->Tables());
    EXPECT_EQ(frame_->TabView().TabCtrl().TabCount(), CatalogMainFrame::kTabs);
    // FILE > SELECT_ADM names the administrative library and checks it; without
    // ext_srv.ini the external services stay empty.
    const win::Menu::Item* adm = frame_->GetMenu()->FindCommand(CatalogMainFrame::kFirstAdmLibrary);
    ASSERT_NE(adm, nullptr);
    EXPECT_EQ(adm->text, "Vorla Demo Administration");
    // Its check mark is the status bar's library picture.
    EXPECT_EQ(adm->imagePath, ShellImagePath(frame_->StatusBar()->PaneIcon(MainStatusBar::kLibraryPane)));
    EXPECT_FALSE(adm->imagePath.empty());
    win::CommandState state;
    state.id = CatalogMainFrame::kFirstAdmLibrary;
    frame_->OnUpdateSelectAdmLibrary(state);
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.checked);
    EXPECT_TRUE(frame_->ExternalServices().empty());
    // The union-catalogue menu starts greyed; built for a type it holds that type's commands only.
    EXPECT_FALSE(frame_->RemoteCatalogMenuEnabled());
    frame_->BuildRemoteCatalogMenu(1, 2);
    frame_->BuildRemoteCatalogMenu(1, 6);
    EXPECT_TRUE(frame_->RemoteCatalogMenuEnabled());
    EXPECT_NE(frame_->GetMenu()->FindCommand(34367), nullptr);
    EXPECT_EQ(frame_->GetMenu()->FindCommand(34365), nullptr);
    EXPECT_EQ(frame_->GetMenu()->At(7)->popup->Count(), 7);
    frame_->DisableRemoteCatalogMenu();
    EXPECT_FALSE(frame_->RemoteCatalogMenuEnabled());
    Write(root_ / "catalog" / "tab" / "ext_srv.ini", "Union = http://union.example/{doc_number}\n");
    frame_->BuildExternalServicesMenu();
    ASSERT_EQ(frame_->ExternalServices().size(), 1u);
    EXPECT_NE(frame_->GetMenu()->FindCommand(33800), nullptr);
    EXPECT_TRUE(script_->Unexpected().empty());
    for (const auto& box : script_->MessageBoxes()) {
        ADD_FAILURE() << "box: " << box.text;
    }
}

// Each union-catalogue command shows its accel.dat key in its item and answers that key.
TEST_F(DemoCatalogFrameTest, TheUnionCatalogueItemsCarryTheirAccelerators) {
    const fs::path accel = root_ / "vorlacom" / "tab" / "eng" / "accel.dat";
    // Columns 1-40 the command, 41 the flag, the shortcut from 42.
    const auto line = [](std::string name, const char* shortcut) {
        name.resize(41, ' ');
        return name + shortcut + "\n";
    };
    std::ofstream(accel, std::ios::app) << line("UPDATE_NAME", "CTRL+SHIFT+[U]") << line("TUTTI", "ALT+SHIFT+[T]");
    ASSERT_TRUE(StartFrame());
    frame_->BuildRemoteCatalogMenu(1, 2);
    struct Case {
        int id;
        const char* definition;
    } cases[] = {{34361, "CTRL+SHIFT+[U]"}, {34352, "ALT+SHIFT+[T]"}, {34365, "ALT+SHIFT+[T]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const win::Menu::Item* item = frame_->GetMenu()->FindCommand(c.id);
        ASSERT_NE(item, nullptr);
        std::string shown;
        AccelTable::DisplayText(c.definition, shown);
        ASSERT_FALSE(shown.empty());
        EXPECT_NE(item->text.find("\t" + shown), std::string::npos) << item->text;
        ASSERT_NE(GetAccelTable(), nullptr);
        const AccelEntry* key = GetAccelTable()->FindByCommand(c.id);
        ASSERT_NE(key, nullptr);
        const std::optional<AccelEntry> wanted = AccelTable::ParseDefinition(c.definition);
        ASSERT_TRUE(wanted.has_value());
        EXPECT_EQ(key->flags, wanted->flags);
        EXPECT_EQ(key->key, wanted->key);
    }
    // A command without a key in accel.dat has a plain item.
    const win::Menu::Item* add = frame_->GetMenu()->FindCommand(34349);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text.find('\t'), std::string::npos) << add->text;
}

TEST_F(DemoCatalogFrameTest, WithTheTranslatorOnItsFilesAreAskedFor) {
    Write(root_ / "catalog" / "tab" / "catalog.ini", "[OffLine]\nOffLine=N\n[HangulHanja]\nTranslator=y\n");
    ASSERT_TRUE(StartFrame());
    EXPECT_TRUE(frame_->TranslatorOn());
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_NE(frame_->GetMenu()->FindCommand(catalog::catcmd::HangulTranslator), nullptr);
}

// Without the translator ("Yes" is no one-letter yes) its command is not in the menu,
// also once the menus are made again for another language.
TEST_F(DemoCatalogFrameTest, WithoutTheTranslatorItsCommandLeavesTheMenu) {
    Write(root_ / "catalog" / "tab" / "catalog.ini", "[OffLine]\nOffLine=N\n[HangulHanja]\nTranslator=Yes\n");
    ASSERT_TRUE(StartFrame());
    EXPECT_FALSE(frame_->TranslatorOn());
    EXPECT_EQ(frame_->GetMenu()->FindCommand(catalog::catcmd::HangulTranslator), nullptr);
    // The undo command of the same menu stays.
    EXPECT_NE(frame_->GetMenu()->FindCommand(catalog::catcmd::Undo), nullptr);
    frame_->OnLanguageApplied();
    EXPECT_EQ(frame_->GetMenu()->FindCommand(catalog::catcmd::HangulTranslator), nullptr);
}

TEST_F(DemoCatalogFrameTest, OffLineASelectionAsksNothing) {
    Write(root_ / "catalog" / "tab" / "catalog.ini", "[OffLine]\nOffLine=Y\n");
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(frame_->SelectLibrary("DEMO"), 1);
    EXPECT_EQ(frame_->GetCurrentLibrary(), "DEMO");
    EXPECT_EQ(frame_->GetAdminLibrary(), "");
    // The date parts stand for a library not asked.
    EXPECT_EQ(frame_->ConnectionStatus(0), "??");
    EXPECT_EQ(frame_->ConnectionStatus(1), "?");
    // Without an administrative library another program's items request is refused.
    EXPECT_EQ(frame_->CheckClientRequest(23, "BIB01,000000009"), -5);
    EXPECT_EQ(frame_->CheckClientRequest(99, "anything"), -3);
    EXPECT_EQ(frame_->CheckClientRequest(13, "000001001,DEMO ,N"), 0);
    EXPECT_EQ(frame_->CheckClientRequest(83, "DEMO 002000001001"), -3);
}

TEST_F(DemoCatalogFrameTest, OtherProgramsRecordsOpenAndAnUnsentOneKeepsTheProgramOpen) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    catalog::EditorWorkspace& workspace = frame_->Workspace();
    frame_->OnPostedClientRequest(13, "000001001,DEMO ,N");
    ASSERT_EQ(workspace.DocumentCount(), 1);
    EXPECT_EQ(workspace.Document(0)->SysId(), 1001);
    frame_->OnPostedClientRequest(83, "DEMO 002000001002000001003N");
    ASSERT_EQ(workspace.DocumentCount(), 3);
    EXPECT_EQ(workspace.GetActiveDocument()->SysId(), 1003);
    // The search forms' several records: only flag 0 opens them.
    const long more[] = {1004, 1005};
    frame_->OpenRecords("DEMO", more, 2, 1);
    EXPECT_EQ(workspace.DocumentCount(), 3);
    frame_->OpenRecords("DEMO", more, 0, 0);
    EXPECT_EQ(workspace.DocumentCount(), 3);
    frame_->OpenRecords("DEMO", more, 1, 0);
    ASSERT_EQ(workspace.DocumentCount(), 4);
    EXPECT_EQ(workspace.GetActiveDocument()->SysId(), 1004);
    workspace.CloseDocument(workspace.GetActiveDocument());
    ASSERT_EQ(workspace.DocumentCount(), 3);
    catalog::CatalogDocument* found = nullptr;
    EXPECT_EQ(workspace.FindOpenDocument("DEMO", 1002, found), 1);  // checked, current
    // Stored on the server since it was read (the server's note of the copy older).
    ASSERT_TRUE(database_->Query("UPDATE catalog_record_seen SET block = 'older' WHERE doc = 1002", {}));
    EXPECT_EQ(workspace.FindOpenDocument("DEMO", 1002, found), 2);  // checked, sent
    EXPECT_EQ(found, workspace.Document(1));
    EXPECT_EQ(workspace.FindOpenDocument("DEMO", 1040, found), 0);
    EXPECT_EQ(frame_->Send(win::msg::MayClose, 0, 0), 0);
    // An unsent record whose local save fails (a folder in its file's place) keeps the program open.
    catalog::CatalogDocument* unsent = workspace.Document(0);
    unsent->SetSent(false);
    fs::remove(unsent->LocalPath());
    fs::create_directories(fs::path(unsent->LocalPath()) / "x");
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_NE(frame_->Send(win::msg::MayClose, 0, 0), 0);
    EXPECT_EQ(workspace.DocumentCount(), 3);
    workspace.CloseDocument(workspace.Document(1));
    EXPECT_EQ(workspace.DocumentCount(), 2);
    EXPECT_EQ(workspace.FindDocument("DEMO", 1002), nullptr);
}

// A record editor as the command table sees it: its visibility, its tree and
// the actions it allows; it records the commands it is given.
class StandInEditor : public catalog::EditorCommandTarget {
  public:
    bool IsEditorVisible() const override { return visible; }
    bool IsTreeReachable() const override { return tree; }
    bool IsActionAllowed(int action) const override { return allowed.count(action) != 0; }
    void OnEditorCommand(int id) override { received.push_back(id); }
    bool visible = true, tree = false;
    std::set<int> allowed;
    std::vector<int> received;
};

TEST_F(DemoCatalogFrameTest, TheCommandTableFollowsTheEditorAndTheLibraries) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    namespace cc = catalog::catcmd;
    auto enabled = [&](int id) {
        win::CommandState state;
        state.id = id;
        frame_->OnUpdateCatalogCommand(state);
        return state.enabled;
    };
    // The menus are filled from the table by key.
    EXPECT_NE(frame_->GetMenu()->FindCommand(cc::Send), nullptr);
    EXPECT_NE(frame_->GetMenu()->FindCommand(cc::ItemLabel), nullptr);
    // No editor registered: every command that needs it stays disabled and does nothing.
    catalog::RegisterEditorCommandTarget(nullptr);
    for (const auto& c : catalog::CatalogCommands())
        if (c.reach != catalog::EditorReach::kNone) {
            EXPECT_FALSE(enabled(c.id)) << c.key;
        }
    StandInEditor editor;
    catalog::RegisterEditorCommandTarget(&editor);
    struct Case {
        const char* name;
        bool visible, tree;
        std::set<int> allowed;
        int id;
        bool enabled;
    } cases[] = {
        {"SEND with action 25", true, false, {25}, cc::Send, true},
        {"SEND, editor hidden", false, true, {25}, cc::Send, false},
        {"MUREK through the tree", false, true, {32}, cc::Murek, true},
        {"MUREK, neither", false, false, {32}, cc::Murek, false},
        {"EDIT_PASTE, a field on the clipboard", true, false, {1, 14}, cc::EditPaste, false},
        {"EDIT_PASTE, text only", true, false, {1}, cc::EditPaste, true},
        {"HANGUL_TRANSLATOR, translator off", true, false, {60}, cc::HangulTranslator, false},
        {"SWITCH_SEARCH", false, false, {}, cc::SwitchSearch, true},
        {"SWITCH_RECORD", true, false, {}, cc::SwitchRecord, true},
        {"ITEM_LABEL with DEMOA", false, false, {}, cc::ItemLabel, true},
        {"PROCESS_STATUS with DEMOA", false, false, {}, cc::ProcessStatus, true},
        {"CLEAR_ITEM, no items record", false, false, {}, cc::ClearItem, false},
        {"DEL_OBJECT_DEFAULTS, no objdef.dmp", false, false, {}, cc::DelObjectDefaults, false},
        {"CLOSE_ALL_RECORDS, none open", false, false, {}, cc::CloseAllRecords, false},
    };
    for (const auto& c : cases) {
        editor.visible = c.visible;
        editor.tree = c.tree;
        editor.allowed = c.allowed;
        EXPECT_EQ(enabled(c.id), c.enabled) << c.name;
    }
    // A command reaches the editor only through its rule.
    editor.visible = true;
    editor.allowed = {25};
    frame_->Send(win::msg::Command, cc::Send, 0);
    frame_->Send(win::msg::Command, cc::Lock, 0);
    EXPECT_EQ(editor.received, std::vector<int>{cc::Send});
    catalog::RegisterEditorCommandTarget(nullptr);
    frame_->Send(win::msg::Command, cc::Send, 0);
    EXPECT_EQ(editor.received.size(), 1u);
    // OFFLINE twice leaves the program on line, with its check mark following.
    const bool wasOff = frame_->Tables().OffLine();
    frame_->Send(win::msg::Command, cc::OffLine, 0);
    frame_->Send(win::msg::Command, cc::OffLine, 0);
    EXPECT_EQ(frame_->Tables().OffLine(), wasOff);
    ASSERT_NE(std::getenv("OffLine"), nullptr);
    EXPECT_STREQ(std::getenv("OffLine"), "N");
    // ITEM_LABEL and PROCESS_STATUS open their dialogs for the administrative library.
    const int before = script_->DialogsRun();
    script_->OnDialog([](win::Dialog& dialog) { dialog.EndDialog(2); });
    frame_->Send(win::msg::Command, cc::ItemLabel, 0);
    EXPECT_EQ(script_->DialogsRun(), before + 1);
    frame_->Send(win::msg::Command, cc::ProcessStatus, 0);
    EXPECT_NE(OpenItemProcessStatusDlg(), nullptr);
    CloseItemProcessStatusDlg();
    // SWITCH_ADMIN and SWITCH_SEARCH show their tabs.
    frame_->Send(win::msg::Command, cc::SwitchSearch, 0);
    EXPECT_EQ(frame_->TabView().TabCtrl().CurrentTab(), CatalogMainFrame::kSearchTab);
    frame_->Send(win::msg::Command, cc::SwitchAdmin, 0);
    EXPECT_EQ(frame_->TabView().TabCtrl().CurrentTab(), CatalogMainFrame::kAdminTab);
}

// The search views hand their records on through OpenRecordRequest; the
// workspace's commands then move between them and close them.
TEST_F(DemoCatalogFrameTest, SearchViewsRecordsOpenAndTheRecordCommandsWalkAndCloseThem) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    namespace cc = catalog::catcmd;
    catalog::EditorWorkspace& workspace = frame_->Workspace();
    frame_->OpenRecordRequest("DEMO", "DEMO", 1001, 0, nullptr);
    frame_->OpenRecordRequest("DEMO", "DEMO", 1004, 0, nullptr);
    ASSERT_EQ(workspace.DocumentCount(), 2);
    StandInEditor editor;
    catalog::RegisterEditorCommandTarget(&editor);
    // RECORDS_NAV goes to the record before the active one, from the first to the last.
    workspace.SetActiveDocument(workspace.Document(0));
    frame_->Send(win::msg::Command, cc::RecordsNav, 0);
    EXPECT_EQ(workspace.GetActiveDocument(), workspace.Document(1));
    frame_->Send(win::msg::Command, cc::RecordsNav, 0);
    EXPECT_EQ(workspace.GetActiveDocument(), workspace.Document(0));
    // Without the editor in sight RECORDS_NAV does nothing.
    editor.visible = false;
    frame_->Send(win::msg::Command, cc::RecordsNav, 0);
    EXPECT_EQ(workspace.GetActiveDocument(), workspace.Document(0));
    catalog::RegisterEditorCommandTarget(nullptr);
    frame_->Send(win::msg::Command, cc::CloseAllRecords, 0);
    EXPECT_EQ(workspace.DocumentCount(), 0);
    EXPECT_FALSE(frame_->RemoteCatalogMenuEnabled());
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// The search views name a set by its library and its search base ("DEMO01", no library
// of library.ini): the record opens from the library, with no message box.
TEST_F(DemoCatalogFrameTest, ASearchSetsRecordOpensFromItsLibraryNotItsSearchBase) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    frame_->OpenRecordRequest("DEMO", "DEMO01", 1001, 0, nullptr);
    catalog::EditorWorkspace& workspace = frame_->Workspace();
    ASSERT_EQ(workspace.DocumentCount(), 1);
    EXPECT_EQ(workspace.Document(0)->Db(), "DEMO");
    EXPECT_EQ(workspace.Document(0)->SysId(), 1001);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// A number typed in the record bar opens that record of the current library:
// blanks go, only the first nine characters count, and the field is emptied.
TEST_F(DemoCatalogFrameTest, TheRecordBarOpensTheTypedRecord) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    catalog::RecordBar* bar = frame_->GetRecordBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->NumberField(), nullptr);
    catalog::EditorWorkspace& workspace = frame_->Workspace();
    struct Case {
        const char* typed;
        long opened;  // 0: nothing opened
    } cases[] = {
        {" 10 01", 1001},
        {"0000010041", 1004},  // ten characters: the first nine make the number
        {"   ", 0},
        {"", 0},
        {"1002a", 1002},  // the leading digits make the number
        {"a12", 0},
    };
    for (const auto& c : cases) {
        frame_->ShowMainTab(CatalogMainFrame::kRecordTab, -1);
        workspace.CloseAllDocuments();
        bar->NumberField()->SetText(c.typed);
        frame_->Send(win::msg::Command, catalog::RecordBar::kGo, 0);
        if (c.opened == 0) {
            EXPECT_EQ(workspace.DocumentCount(), 0) << c.typed;
            continue;
        }
        ASSERT_EQ(workspace.DocumentCount(), 1) << c.typed;
        EXPECT_EQ(workspace.GetActiveDocument()->SysId(), c.opened) << c.typed;
        // Until the record editor comes, the record page shows the record read-only.
        auto* page = dynamic_cast<win::HtmlView*>(frame_->GetUpperView());
        ASSERT_NE(page, nullptr) << c.typed;
        EXPECT_NE(page->PlainText().find("245"), std::string::npos) << c.typed;
        EXPECT_EQ(bar->NumberField()->Text(), "") << c.typed;
        EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kRecordTab);
    }
    // Enter in the field is its Go; the same record again is only made active.
    workspace.CloseAllDocuments();
    bar->NumberField()->SetText("1001");
    bar->NumberField()->SetFocus();
    frame_->OnToolBarEnter();
    ASSERT_EQ(workspace.DocumentCount(), 1);
    EXPECT_EQ(bar->NumberField()->Text(), "");
    bar->NumberField()->SetText("1001");
    frame_->OnRecordBarGo();
    EXPECT_EQ(workspace.DocumentCount(), 1);
    // Record 1001 changed and sent reads back changed when the bar opens it again.
    catalog::CatalogDocument* record = workspace.GetActiveDocument();
    ASSERT_NE(record, nullptr);
    ASSERT_GT(record->InsertEntryParts("500  ", U'L', "$$aA note from the bar", record->EntryCount()), 0);
    EXPECT_EQ(record->Send(), 1);
    workspace.CloseAllDocuments();
    bar->NumberField()->SetText("1001");
    frame_->OnRecordBarGo();
    ASSERT_EQ(workspace.DocumentCount(), 1);
    std::u32string note;
    EXPECT_TRUE(workspace.GetActiveDocument()->FindSubfield("500", U'a', note));
    EXPECT_EQ(note, U"A note from the bar");
    // The field and Go follow their rules: the Record tab with a library, and something typed.
    EXPECT_TRUE(frame_->BarCommandEnabled(catalog::RecordBar::kFieldState));
    EXPECT_FALSE(frame_->BarCommandEnabled(catalog::RecordBar::kGo));
    bar->NumberField()->SetText(" 7");
    EXPECT_TRUE(frame_->BarCommandEnabled(catalog::RecordBar::kGo));
    frame_->ShowMainTab(CatalogMainFrame::kItemsTab, -1);
    EXPECT_FALSE(frame_->BarCommandEnabled(catalog::RecordBar::kFieldState));
    EXPECT_TRUE(frame_->BarCommandEnabled(catalog::CatalogItemBar::kFieldState));
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// A record that is open again: sent, it is read anew; unsent, the user chooses
// between the open copy and the server's record (kept as a local record).
TEST_F(DemoCatalogFrameTest, OpeningAnOpenRecordAgain) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    catalog::EditorWorkspace& workspace = frame_->Workspace();
    // The record stored on the server since the open copy was read.
    const auto storedSince = [&] {
        ASSERT_TRUE(database_->Query("UPDATE catalog_record_seen SET block = 'older' WHERE doc = 1001", {}));
    };
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    catalog::CatalogDocument* first = workspace.GetActiveDocument();
    // Current, it is only shown again.
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    ASSERT_EQ(workspace.DocumentCount(), 1);
    EXPECT_EQ(workspace.GetActiveDocument(), first);
    ASSERT_NO_FATAL_FAILURE(storedSince());
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    ASSERT_EQ(workspace.DocumentCount(), 1);
    first = workspace.GetActiveDocument();
    // Unsent and changed only here: the open copy, no question.
    first->SetSent(false);
    EXPECT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    EXPECT_EQ(workspace.GetActiveDocument(), first);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    ASSERT_NO_FATAL_FAILURE(storedSince());
    script_->AnswerMessageBox(win::cmd::No);
    EXPECT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    EXPECT_EQ(workspace.DocumentCount(), 1);
    EXPECT_EQ(workspace.GetActiveDocument(), first);
    ASSERT_NO_FATAL_FAILURE(storedSince());
    script_->AnswerMessageBox(win::cmd::Yes);
    EXPECT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    ASSERT_EQ(workspace.DocumentCount(), 2);
    EXPECT_EQ(workspace.Document(0)->SysId(), 0);
    EXPECT_EQ(workspace.Document(1)->SysId(), 1001);
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("changed on the server"), std::string::npos);
}

// A key typed in the item bar is looked up by the chosen index and the Items tab
// shows the administrative record found; [ItemBarcode] PackSpaces drops the blanks.
TEST_F(DemoCatalogFrameTest, TheItemBarLooksItemsUpByIndex) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    catalog::CatalogItemBar* bar = frame_->GetItemBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->Combo(), nullptr);
    ASSERT_NE(bar->KeyField(), nullptr);
    EXPECT_TRUE(bar->Combo()->HasCode("BARCODE"));
    struct Case {
        const char* name;
        const char* index;
        const char* key;
        const char* packSpaces;
        long admNumber;  // 0: nothing found, an error shown
        long item;
    } cases[] = {
        {"administrative record", "ADM-SYS", "1001", "N", 1001, 0},
        {"barcode", "BARCODE", "B1004", "N", 1004, 10},
        {"barcode with a blank, packed", "BARCODE", "B10 02", "y", 1002, 10},
        {"barcode with a blank, kept", "BARCODE", "B10 02", "N", 0, 0},
        {"bibliographic record", "BIB-SYS", "1003", "N", 1003, 0},
        {"call number", "CALLNO", "QA 76", "N", 0, 0},
    };
    for (const auto& c : cases) {
        Write(root_ / "catalog" / "tab" / "catalog.ini",
              std::string("[OffLine]\nOffLine=N\n[ItemBarcode]\nPackSpaces=") + c.packSpaces + "\n");
        frame_->ResetItemsContext();
        frame_->ShowMainTab(CatalogMainFrame::kRecordTab, -1);
        const std::size_t boxes = script_->MessageBoxes().size();
        if (c.admNumber == 0)
            script_->AnswerMessageBox(win::cmd::Ok);
        bar->Combo()->SelectCode(c.index);
        bar->KeyField()->SetText(c.key);
        frame_->Send(win::msg::Command, catalog::CatalogItemBar::kGo, 0);
        EXPECT_EQ(bar->KeyField()->Text(), "") << c.name;
        if (c.admNumber == 0) {
            EXPECT_EQ(script_->MessageBoxes().size(), boxes + 1) << c.name;
            EXPECT_FALSE(frame_->Items().HasRecord()) << c.name;
            EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kRecordTab) << c.name;
            continue;
        }
        EXPECT_EQ(script_->MessageBoxes().size(), boxes) << c.name;
        EXPECT_EQ(frame_->Items().AdmLibrary(), "DEMOA") << c.name;
        EXPECT_EQ(frame_->Items().AdmNumber(), c.admNumber) << c.name;
        EXPECT_EQ(frame_->Items().ItemSequence(), c.item) << c.name;
        EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kItemsTab) << c.name;
    }
    // CLEAR_ITEM empties the context and the Items tab's information.
    ASSERT_EQ(frame_->ShowAdmItems("DEMOA", 1001, 10), 0);
    frame_->ShowMainTab(CatalogMainFrame::kAdminTab, -1);
    frame_->Send(win::msg::Command, catalog::catcmd::ClearItem, 0);
    EXPECT_FALSE(frame_->Items().HasRecord());
    EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kItemsTab);
    // PUSH_CATALOG opens the record the items belong to.
    ASSERT_EQ(frame_->ShowAdmItems("DEMOA", 1002, 0), 0);
    frame_->Send(win::msg::Command, catalog::catcmd::PushCatalog, 0);
    ASSERT_NE(frame_->Workspace().GetActiveDocument(), nullptr);
    EXPECT_EQ(frame_->Workspace().GetActiveDocument()->SysId(), 1002);
    EXPECT_TRUE(script_->Unexpected().empty());
}

// The key field's list button: an item chosen from the shelf list shows its items;
// a cancelled list changes nothing.
TEST_F(DemoCatalogFrameTest, TheItemBarsListButtonShowsTheChosenItem) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    ASSERT_TRUE(frame_->BarCommandEnabled(catalog::CatalogItemBar::kList));
    std::string chosen;
    script_->OnDialog([&](win::Dialog& dialog) {
        auto& list = dynamic_cast<LocationListDlg&>(dialog).List();
        ASSERT_GT(list.LineCount(), 0);
        list.SetCurSel(0);
        dialog.SendCommand(kLocationSelect, 0, dialog.Item(kLocationSelect));
    });
    frame_->Send(win::msg::Command, catalog::CatalogItemBar::kList, 0);
    EXPECT_TRUE(frame_->Items().HasRecord());
    EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kItemsTab);
    const long shown = frame_->Items().AdmNumber();
    EXPECT_GE(shown, 1001);
    script_->OnDialog([](win::Dialog& dialog) { dialog.EndDialog(2); });
    frame_->Send(win::msg::Command, catalog::CatalogItemBar::kList, 0);
    EXPECT_EQ(frame_->Items().AdmNumber(), shown);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// The index chosen last in the item bar is where the next start begins; a saved
// index the library does not list leaves the first entry selected.
TEST_F(DemoCatalogFrameTest, TheItemBarKeepsItsIndexForTheNextStart) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    frame_->GetItemBar()->Combo()->SelectCode("BARCODE");
    frame_->Destroy();
    frame_.reset();
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    EXPECT_EQ(frame_->GetItemBar()->IndexCode(), "BARCODE");
    frame_->GetItemBar()->Combo()->SetCurSel(-1);
    frame_->Destroy();
    frame_.reset();
    std::string guiSys;
    for (const auto& entry : fs::recursive_directory_iterator(root_))
        if (entry.path().filename() == "GuiSys.ini" && entry.path().string().find("catalog") != std::string::npos)
            guiSys = entry.path().string();
    ASSERT_FALSE(guiSys.empty());
    Write(guiSys, "[CatalogItemBar]\nIndexCode=NOSUCH\n");
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    EXPECT_EQ(frame_->GetItemBar()->Combo()->GetCurSel(), 0);
}

// Other programs' items requests show the Items tab.
TEST_F(DemoCatalogFrameTest, OtherProgramsItemsRequestsShowTheItemsTab) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    struct Case {
        int code;
        const char* text;
        long admNumber;
        long item;
    } cases[] = {
        {21, "DEMOA,000001001,000010", 1001, 10},
        {23, "DEMO ,000001002", 1002, 0},
        {24, "DEMO ,000001003,000000", 1003, 0},
    };
    for (const auto& c : cases) {
        frame_->ResetItemsContext();
        frame_->ShowMainTab(CatalogMainFrame::kAdminTab, -1);
        ASSERT_EQ(frame_->CheckClientRequest(c.code, c.text), 0) << c.text;
        frame_->OnPostedClientRequest(c.code, c.text);
        EXPECT_EQ(frame_->Items().AdmNumber(), c.admNumber) << c.text;
        EXPECT_EQ(frame_->Items().ItemSequence(), c.item) << c.text;
        EXPECT_EQ(frame_->CurrentTab(), CatalogMainFrame::kItemsTab) << c.text;
    }
    // Choosing another administrative library empties the Items tab.
    frame_->OnSelectAdmLibrary(CatalogMainFrame::kFirstAdmLibrary);
    EXPECT_FALSE(frame_->Items().HasRecord());
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// The record tab's Triggers item shows the library's triggers; a library change reaches them.
TEST_F(DemoCatalogFrameTest, TheTriggersPageListsTheCurrentLibrarysTriggers) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    frame_->ShowMainTab(CatalogMainFrame::kRecordTab, catalog::RecordTree::kTriggers);
    TriggersList* triggers = frame_->Workspace().TriggersView();
    ASSERT_NE(triggers, nullptr);
    EXPECT_TRUE(triggers->IsWindow());
    EXPECT_EQ(frame_->GetUpperView(), triggers);
    // The form knows the library from its first showing: its filter is usable.
    ASSERT_NE(triggers->Child(TriggersList::kFromDays), nullptr);
    EXPECT_TRUE(triggers->Child(TriggersList::kFromDays)->IsEnabled());
    // The Navigate root shows no record page.
    frame_->ShowMainTab(CatalogMainFrame::kRecordTab, catalog::RecordTree::kNavigate);
    EXPECT_NE(frame_->GetUpperView(), triggers);
    EXPECT_EQ(frame_->Send(win::msg::LibraryChanged, 0, 0), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// The document's triggers open as a dialog over the list and its detail.
TEST_F(DemoCatalogFrameTest, TheDocumentTriggersDialogListsTheRecordsTriggers) {
    ASSERT_TRUE(StartFrame());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    const char* dir = std::getenv("VORLA_CATALOG_SNAPSHOTS");
    const fs::path out = dir != nullptr ? fs::path(dir) : dir_.path();
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        bool seen = false;
        script_->OnDialog([&](win::Dialog& dialog) {
            auto* triggers = dynamic_cast<catalog::DocTriggerListDialog*>(&dialog);
            if (triggers != nullptr) {
                seen = true;
                EXPECT_EQ(triggers->List().Library(), "DEMO");
                EXPECT_EQ(triggers->List().DocumentNumber(), 1001);
                EXPECT_TRUE(triggers->Expand().IsWindow());
                // The demo record's one trigger is listed.
                EXPECT_EQ(triggers->List().List().GetCount(), 1);
                // The hosted forms take the reading direction on the dialog's first timer.
                win::AdvanceClock(150);
                win::PumpWaitingMessages();
                EXPECT_TRUE(win::SaveWindowImage(
                    dialog, (out / (std::string("catalog-doc-triggers-") + (direction == 'R' ? "rtl" : "ltr") +
                                    ".png")).string()));
            }
            dialog.EndDialog(2);
        });
        EXPECT_EQ(catalog::ShowDocumentTriggers(frame_.get(), "DEMO", 1001), 2);
        EXPECT_TRUE(seen);
    }
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// Screenshots of the frame on both tabs in both reading directions
// (VORLA_CATALOG_SNAPSHOTS names the folder; else the test's own).
TEST_F(DemoCatalogFrameTest, SnapshotsOfTheFrameInBothDirections) {
    ASSERT_TRUE(StartFrame());
    const fs::path out = vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS", dir_.path());
    if (frame_->GetCurrentLibrary().empty()) {
        ASSERT_EQ(frame_->SelectLibrary("DEMO"), 1);
    }
    ASSERT_EQ(frame_->ShowAdmItems("DEMOA", 1001, 10), 0);
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    struct Shot {
        int tab, item;
        const char* name;
    } shots[] = {
        {CatalogMainFrame::kRecordTab, catalog::RecordTree::kNavigate, "catalog-frame-0"},
        {CatalogMainFrame::kRecordTab, catalog::RecordTree::kTriggers, "catalog-frame-triggers"},
        {CatalogMainFrame::kItemsTab, 0, "catalog-frame-1"},
        {CatalogMainFrame::kAdminTab, 1, "catalog-frame-2"},
        {CatalogMainFrame::kSearchTab, 1, "catalog-frame-3"},
    };
    for (const auto& shot : shots) {
        const int tab = shot.tab;
        const int item = shot.item;
        const std::string name = shot.name;
        frame_->ShowMainTab(tab, item);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (name + "-ltr.png")).string()));
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        frame_->ShowMainTab(tab, item);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (name + "-rtl.png")).string()));
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
    }
}

}  // namespace
}  // namespace vorla::demo::test
