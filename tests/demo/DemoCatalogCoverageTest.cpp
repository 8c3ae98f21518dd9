// Every screen of the cataloguing client against the demo server: the frame made in
// this process with the program's registrations, a record open, every main tab, every
// tree page and every enabled menu command (dialogs run their opening requests and are
// cancelled). No request meets "not served".
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalog/CatalogDemoFrame.h"
#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/recedit/EditorRunners.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/convert/RecordConvert.h"
#include "catalog/records/items/ItemTree.h"
#include "catalog/records/itemsset/ItemsSetForms.h"
#include "forms/ColumnSets.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/BriefListServices.h"
#include "requests/ItemLookupServices.h"
#include "search/SearchBrief.h"
#include "search/SearchBrowse.h"
#include "search/SearchFind.h"
#include "search/SearchFull.h"
#include "search/SearchTreePageSet.h"
#include "shell/MenuResources.h"
#include "shell/SwitchTree.h"
#include "support/DemoFrameFixture.h"
#include "support/FileBytes.h"

namespace vorla::demo::test {
namespace {

using catalog::CatalogMainFrame;

class DemoCatalogCoverageTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "catalog"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20240315, true));
        WriteCommonSettings();
        WriteCatalogDemoProfile();
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramCataloguing));
        // What the program registers before its frame, as its main does.
        catalog::RegisterCatalogProgram();
        catalog::RegisterRecordEditor();
        catalog::RegisterEditorPanes();
        catalog::RegisterCatalogItems();
        catalog::RegisterItemsSetForms();
        catalog::RegisterCatalogDialogRunners();
        catalog::RegisterConvertViews();
    }
    void TearDown() override {
        frame_.reset();
        catalog::EditorWorkspace::SetDocumentShower(nullptr);
        catalog::RegisterEditorCommandTarget(nullptr);
        LeaveSession();
    }

    std::unique_ptr<CatalogMainFrame> frame_;
    win::ScopedModalScript script_;
};

TEST_F(DemoCatalogCoverageTest, EveryScreenOfTheCataloguingClientIsServed) {
    WatchRequests();
    asked_.Opening("start");
    ASSERT_TRUE(catalog::test::StartCatalogDemoFrame(frame_));
    asked_.Opening("record 1001");
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    for (int tab = 0; tab < frame_->GetMainTabCount(); ++tab) {
        asked_.Opening("tab " + std::to_string(tab));
        frame_->ShowMainTab(tab, 1);
        if (ABaseSwitchTree* tree = frame_->Tree(tab))
            for (int id = 0; id < 400; ++id) {
                asked_.Opening("tab " + std::to_string(tab) + " page " + std::to_string(id));
                tree->SelectItemById(id);
            }
    }
    const std::set<int> leaving = {shellcmd::Exit,       shellcmd::RunMurek,      shellcmd::RunVorlaadm,
                                   shellcmd::RunCatalog, shellcmd::RunPelvo,      shellcmd::RunNorrel,
                                   shellcmd::RunGlobalExit, shellcmd::Disconnect, shellcmd::VersionCheck};
    // Not walked: the total deletion of the open record (asked with its first button, it
    // would delete the record on the server); the deletion road is the record tree's.
    const std::set<int> notWalked = {catalog::catcmd::DeleteTotalBib};
    std::vector<int> commands;
    ASSERT_NE(frame_->GetMenu(), nullptr);
    CollectCommands(*frame_->GetMenu(), commands);
    frame_->ShowMainTab(0, 1);
    for (int id : commands) {
        if (leaving.count(id) || notWalked.count(id) ||
            (id >= shellcmd::FirstLibrary && id <= shellcmd::LastLibrary))
            continue;
        asked_.Opening("menu command " + std::to_string(id));
        frame_->UpdateCommandStates();
        frame_->ChooseMenuCommand(id);
    }
    std::cout << "asked: " << asked_.Asked() << "\n";
    EXPECT_TRUE(asked_.notServed.empty()) << asked_.notServed.size() << " not served:" << asked_.Refused();
}

// The union-catalogue commands of the record editor against the demo's union catalogue:
// the record added (with the similar-records check), updated, renamed by its current
// field and deleted again; none of their requests is refused or not served.
TEST_F(DemoCatalogCoverageTest, TheUnionCatalogueCommandsOfTheEditorAreServed) {
    WatchRequests();
    ASSERT_TRUE(catalog::test::StartCatalogDemoFrame(frame_));
    ASSERT_EQ(frame_->OpenDocument(4, "", "DEMO", 1001, 0), 1);
    catalog::EditorCommandTarget* editor = catalog::GetEditorCommandTarget();
    ASSERT_NE(editor, nullptr);
    auto& runners = catalog::GetEditorRunners();
    const auto keptRemote = runners.remoteRecord;
    const auto keptSimilar = runners.similarRecords;
    std::vector<int> modes;
    runners.remoteRecord = [&](catalog::RecordEditor&, int mode, long, const std::string&,
                               catalog::RemoteRecordChoice& choice) {
        modes.push_back(mode);
        choice.code = "DEMO-UNION";
        choice.similar = true;
        return true;
    };
    runners.similarRecords = [](catalog::RecordEditor&, const std::string&, std::string&) { return 10; };
    for (int id : {34349, 34350, 34361, 34351}) {  // add, update, rename, delete
        asked_.Opening("union catalogue command " + std::to_string(id));
        editor->OnEditorCommand(id);
    }
    runners.remoteRecord = keptRemote;
    runners.similarRecords = keptSimilar;
    EXPECT_EQ(modes, (std::vector<int>{1, 2})) << "the add chooses, the update confirms";
    for (const char* key :
         {"C0214 INSERT", "C0224 INSERT", "C0214 REPLACE", "C0224 UPDATE", "C0214 DELETE"}) {
        ASSERT_TRUE(asked_.statuses.count(key)) << key << ": " << asked_.Asked();
        EXPECT_EQ(asked_.statuses.at(key), 0) << key;
    }
    EXPECT_TRUE(asked_.notServed.empty()) << asked_.Refused();
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    EXPECT_FALSE(database_->QueryOne("SELECT 1 FROM union_record WHERE doc = 1001", {})) << "deleted again";
}

// The booking calendar (C1002 GET_MATRIX) and a record's page for the editor's preview
// (C1002 PUT) are pages the server makes among its served files.
TEST_F(DemoCatalogCoverageTest, TheBookingCalendarAndTheRecordPageArePagesOfTheServer) {
    ASSERT_TRUE(catalog::test::StartCatalogDemoFrame(frame_));
    auto& request = requests::C1002Request::Instance();
    requests::RequestResult out;
    for (bool exact : {true, false}) {
        request.GetMatrix(out, "DEMO", 1002, 10, exact);
        ASSERT_EQ(out.status, 0) << out.errorText;
        const std::string page = vorla::test::ReadAll(request.ReplyText());
        EXPECT_NE(page.find("Rivers of the North"), std::string::npos) << request.ReplyText();
        EXPECT_NE(page.find("B1002"), std::string::npos) << page;
        EXPECT_NE(page.find("P0001"), std::string::npos) << page;
    }
    request.Put(out, "DEMO", 1001, 999);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(vorla::test::ReadAll(request.ReplyText()).find("The Quiet Shelf"), std::string::npos);
    request.Put(out, "DEMO", 99999, 999);
    EXPECT_NE(out.status, 0);
}

// The search tab's browse beyond its list: a title heading's cross references (Expand),
// its records as a heading set (BriefRecs) and as a set kept (SaveSet), the heading's
// correction dialogs and its relinking; none of their requests is refused or not served.
TEST_F(DemoCatalogCoverageTest, TheBrowsedHeadingsCommandsAreServed) {
    // The search forms' database list, as the demo set-up writes it.
    Write(root_ / "catalog" / "tab" / "SearBase.dat",
          "Demo Library Catalogue     DEMO01               DEMO   \n");
    WatchRequests();
    ASSERT_TRUE(catalog::test::StartCatalogDemoFrame(frame_));
    auto* search = dynamic_cast<SearchTreePageSet*>(frame_->SearchPages());
    ASSERT_NE(search, nullptr);
    frame_->ShowMainTab(CatalogMainFrame::kSearchTab, 1);
    search->ShowBrowse(SearchTreePageSet::kBrowsePage);
    SearchBrowse* browse = search->BrowseForm();
    ASSERT_NE(browse, nullptr);
    asked_.Opening("browse");
    browse->SelectBase(0);
    browse->SetRequest("Rivers of the North");
    browse->Browse();
    int line = -1;
    for (int i = 0; i < browse->List().LineCount() && line < 0; ++i)
        if (browse->List().LineAt(i).find("Rivers of the North") != std::string::npos &&
            browse->List().LineAt(i).find("(film)") == std::string::npos)
            line = i;
    ASSERT_GE(line, 0) << asked_.Asked();
    // The display form is corrected on a heading without cross references: the line
    // before the book's ("Rivers and Their Towns").
    const struct {
        const char* name;
        void (SearchBrowse::*action)();
        int line;
    } actions[] = {
        {"expand", &SearchBrowse::ExpandSelected, line},
        {"brief records", &SearchBrowse::BriefRecs, line},
        {"save set", &SearchBrowse::SaveSet, line},
        {"correct", &SearchBrowse::Correct, line},
        {"correct display", &SearchBrowse::CorrectDisplay, line - 1},
        {"relink", &SearchBrowse::Relink, line},
    };
    for (const auto& a : actions) {
        // Each from the heading line, which an action before may have moved.
        frame_->ShowMainTab(CatalogMainFrame::kSearchTab, 1);
        search->ShowBrowse(SearchTreePageSet::kBrowsePage);
        browse->SelectBase(0);
        browse->SetRequest("Rivers of the North");
        browse->Browse();
        browse->SelectLines({a.line});
        asked_.Opening(a.name);
        // A heading with cross references is corrected after a question: yes.
        if (a.action == &SearchBrowse::Correct)
            script_->AnswerMessageBox(win::cmd::Yes);
        (browse->*a.action)();
    }
    for (const char* key :
         {"C1004 ", "C1012 HEADING", "C1029 GET", "C1029 CORRECT", "C1032 GET", "C1029 RELINK"}) {
        ASSERT_TRUE(asked_.statuses.count(key)) << key << ": " << asked_.Asked();
        EXPECT_EQ(asked_.statuses.at(key), 0) << key;
    }
    EXPECT_TRUE(asked_.notServed.empty()) << asked_.Refused();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u) << "the question before the correction, no error box";
    EXPECT_NE(script_->MessageBoxes()[0].text.find("Correct it anyway?"), std::string::npos)
        << script_->MessageBoxes()[0].text;
}

// A found record's full view and its links: the author's and subject's headings (their
// documents), the subject's set link and the record's scan job (its page); none of their
// requests is refused or not served.
TEST_F(DemoCatalogCoverageTest, TheLinksOfAFullRecordAreServed) {
    Write(root_ / "catalog" / "tab" / "SearBase.dat",
          "Demo Library Catalogue     DEMO01               DEMO   \n");
    WatchRequests();
    ASSERT_TRUE(catalog::test::StartCatalogDemoFrame(frame_));
    auto* search = dynamic_cast<SearchTreePageSet*>(frame_->SearchPages());
    ASSERT_NE(search, nullptr);
    frame_->ShowMainTab(CatalogMainFrame::kSearchTab, 1);
    search->ShowFind(SearchTreePageSet::kFindPage);
    SearchFind* find = search->FindForm();
    ASSERT_NE(find, nullptr);
    // The record found by a word of its title, shown in the full view.
    SearchFull* full = nullptr;
    const auto openFull = [&] {
        frame_->ShowMainTab(CatalogMainFrame::kSearchTab, 1);
        search->ShowFind(SearchTreePageSet::kFindPage);
        find->SelectBase(SearchFind::kBase, 0);
        find->SwitchToScreen(find->Screens().simple);
        find->SetTextOf(SearchFind::kLineEdits[0], SearchFind::kLineUEdits[0], "paper");  // record 1013
        find->RunSearch();
        find->ShowSelected();
        if (SearchBrief* brief = search->BriefForm())
            brief->OpenSelected(SearchBrief::kSetTab);
        full = search->FullForm();
        return full != nullptr && full->List().GetCount() > 0;
    };
    asked_.Opening("find");
    ASSERT_TRUE(openFull()) << asked_.Asked();
    const int lines = full->List().GetCount();
    for (int i = 0; i < lines; ++i) {
        ASSERT_TRUE(openFull());
        const std::string key(SkipLineFormat(full->List().LineAt(i)));
        const int kind = requests::C1001Request::LinkKind(key);
        if (kind != requests::kAccLink && kind != requests::kSetLink && kind != requests::kScjLink)
            continue;
        full->List().SetCurSel(i);
        full->OnLineSelChange();
        asked_.Opening("full record line " + std::to_string(i));
        if (kind == requests::kAccLink)
            full->OnDocuments();
        else if (kind == requests::kSetLink)
            full->OnLink();
        else
            full->OnLineDblClk();
    }
    for (const char* key : {"C1012 ", "C1009 CREATE-SET", "C1023 GET"}) {
        ASSERT_TRUE(asked_.statuses.count(key)) << key << ": " << asked_.Asked();
        EXPECT_EQ(asked_.statuses.at(key), 0) << key;
    }
    EXPECT_TRUE(asked_.notServed.empty()) << asked_.Refused();
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
}  // namespace vorla::demo::test
