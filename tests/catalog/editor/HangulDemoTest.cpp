// The Hangul-to-Hanja translator in the cataloguing client's frame against the demo
// server, with the translator on as the run command sets it: the start-up fetches
// both dictionaries (once), HANGUL_TRANSLATOR on Hangul words of a record offers
// their Hanja forms and types the chosen ones, and the dialog's Add, send and Delete
// change the server's dictionary under its file lock. The dialog is pictured in both
// reading directions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/editor/HangulHanja.h"
#include "catalog/editor/RecordEditorFrame.h"
#include "catalog/recedit/EditorRunners.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/items/ItemTree.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "forms/AListBox.h"
#include "platform/win/Clock.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "support/FileBytes.h"
#include "support/Snapshots.h"
#include "tests/catalog/CatalogDemoFrame.h"

namespace vorla::catalog::test {
namespace {

namespace fs = std::filesystem;
namespace cmd = win::cmd;

// Runs the translator end to end, from a started frame through its dialogs to the demo server's
// files and database. A test starts the frame, fetches the dictionaries, opens a record with a
// Hangul note and sends the command. The dialogs are modal, so their handlers are queued on
// script_ before the call that opens them and are used up in order. What handlers see is stored in
// locals and checked afterwards. Dictionaries, dialog runners and workspace hooks belong to the
// whole process, so the fixture resets them around each test.
constexpr const char* kSeedStamp = "20240301090000";
const std::u16string kLibraryCatalogue = u"\uB3C4\uC11C\uAD00 \uBAA9\uB85D";  // 도서관 목록
const std::u16string kNationalHistory = u"\uAD6D\uC0AC";                      // 국사
const std::string kNationalHistoryEntry = "\xEA\xB5\xAD\xEC\x82\xAC,\xE5\x9C\x8B\xE5\x8F\xB2";  // 국사,國史

class HangulDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        // A failed ASSERT in a helper leaves just that helper; the wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "catalog"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20240315, true));
        WriteCommonSettings();
        // The settings must be on disk before the session is entered and the frame started, since
        // TranslatorOn is expected to follow from them.
        WriteCatalogDemoProfile("[OffLine]\nOffLine=N\n[HangulHanja]\nTranslator=Y\n");
        Write(root_ / "catalog" / "tab" / "GuiSys.ini", "[Editor]\nMultiEditor=N\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramCataloguing));
        RegisterCatalogProgram();
        RegisterRecordEditor();
        RegisterEditorPanes();
        // Taken before the dialog runners are registered, so TearDown can put the earlier ones
        // back.
        saved_ = GetEditorRunners();
        RegisterCatalogDialogRunners();
        // Drops dictionaries that an earlier test in this process may have loaded.
        GetHangulTables() = HangulTables{};
    }
    void TearDown() override {
        // The frame goes first, while the runners, hooks and session it works with still exist.
        frame_.reset();
        GetHangulTables() = HangulTables{};
        GetEditorRunners() = saved_;
        EditorWorkspace::SetDocumentShower(nullptr);
        RegisterEditorCommandTarget(nullptr);
        LeaveSession();
    }
    bool StartFrame() {
        return StartCatalogDemoFrame(frame_);
    }
    // The start-up's fetch of the dictionaries, each through the transfer dialog.
    void FetchDictionaries() {
        // One handler for each dictionary, since each file comes through a transfer dialog of its
        // own. Both have to be queued before the refresh, which returns after the transfers.
        for (int i = 0; i < 2; ++i) script_->OnDialog([](win::Dialog&) { win::AdvanceClock(10); });
        frame_->RefreshTranslatorFiles();
    }
    static std::string LocalFile(const std::string& name) {
        std::string path;
        MakeProfileCommonPath(path, {"tab", name});
        return path;
    }
    fs::path Dictionaries() const {
        // The server's files lie in a folder derived from the database's path, so the test can
        // read them without asking the server.
        return fs::path(vorla::demo::FileFolderOf((dir_.path() / "demo.sqlite").string())) / "dict";
    }
    fs::path Served(const std::string& name) const { return Dictionaries() / name; }
    std::string ServerStamp() {
        // The first translator file is the one the tests compare with hangul_hanja.dat. A missing
        // row gives an empty stamp, which fails the comparisons instead of crashing.
        auto row = database_->QueryOne("SELECT stamp FROM translator_file WHERE position = 1", {});
        return row ? (*row)[0].AsText() : std::string();
    }
    // Record 1001 opened with a note of `text`, selected whole in the editor.
    RecordEditor* OpenWithNote(const std::u16string& text) {
        if (frame_->OpenDocument(4, "", "DEMO", 1001, 0) != 1)
            return nullptr;
        auto* frame = frame_->Workspace().ViewAs<RecordEditorFrame>("RecordEditorFrame");
        RecordEditor* editor = frame != nullptr ? frame->GetEditor(0) : nullptr;
        CatalogDocument* document = frame_->Workspace().GetActiveDocument();
        // Makes sure that the editor found is showing the very document the note goes into.
        if (editor == nullptr || document == nullptr || editor->Document() != document)
            return nullptr;
        std::string note = "$$a";
        // Encodes one UTF-16 unit at a time, which is right as long as the text has no surrogate
        // pairs; the words used here have none.
        for (char16_t c : text) note += EncodeUtf8(std::u32string(1, c));
        // The note is appended, so the old entry count is its position. Note() reads the same
        // entry again later.
        note_ = document->EntryCount();
        if (document->InsertEntryParts("500  ", U'L', note, note_) != 1)
            return nullptr;
        // Anchor, cursor and end share one entry, and the columns span its text from 7 on. The two
        // syllables of 국사 give 7 to 9.
        document->cursorEntry = document->anchorEntry = document->endEntry = note_;
        document->anchorColumn = document->cursorColumn = 7;
        document->endColumn = 7 + static_cast<int>(text.size());
        // The selection was set on the document directly, so the editor has to be told to redraw.
        editor->Invalidate();
        return editor;
    }
    std::string Note() const {
        const CatalogDocument* document = frame_->Workspace().GetActiveDocument();
        return document != nullptr ? EncodeUtf8(document->Entry(note_).text) : std::string();
    }
    // Send returns after the command has run, dialogs included, so results can be checked on the
    // next line.
    void Translate() { frame_->Send(win::msg::Command, catcmd::HangulTranslator, 0); }
    static std::vector<std::string> Lines(HangulHanjaDialog& d) {
        std::vector<std::string> lines;
        for (int i = 0; i < d.List().LineCount(); ++i) lines.push_back(d.List().LineAt(i));
        return lines;
    }
    std::string Boxes() {
        std::string all;
        for (const auto& b : script_->MessageBoxes()) all += b.text + "\n";
        return all;
    }
    static fs::path Snapshots(const fs::path& fallback) {
        return vorla::test::SnapshotFolder("VORLA_CATALOG_SNAPSHOTS", fallback);
    }

    std::unique_ptr<CatalogMainFrame> frame_;
    win::ScopedModalScript script_;
    EditorRunners saved_;
    // Position of the latest note, set by OpenWithNote; -1 before the first one.
    int note_ = -1;
};

TEST_F(HangulDemoTest, TheStartUpFetchesTheDictionariesAndTheTranslatorTypesTheirForms) {
    ASSERT_TRUE(StartFrame());
    ASSERT_TRUE(frame_->TranslatorOn());
    // The library's table package came through the transfer dialog already.
    const int before = script_->DialogsRun();
    // Counted from here, so that whatever the start-up left in the script's log is not blamed on
    // the translator.
    const std::size_t unexpected = script_->Unexpected().size();
    FetchDictionaries();
    EXPECT_EQ(script_->DialogsRun(), before + 2) << Boxes();
    for (const char* name : {"hangul_hanja.dat", "hanja_hangul.dat"}) {
        // Each local copy must equal the server's file byte for byte and carry its stamp, which is
        // what the next refresh goes by.
        EXPECT_EQ(vorla::test::ReadAll(LocalFile(name)), vorla::test::ReadAll(Served(name))) << name;
        EXPECT_EQ(CatalogMainFrame::ReadFileDate(LocalFile(name)), kSeedStamp) << name;
    }
    // Their dates say they are current: the next start fetches nothing.
    frame_->RefreshTranslatorFiles();
    EXPECT_EQ(script_->DialogsRun(), before + 2);

    ASSERT_NE(OpenWithNote(kLibraryCatalogue), nullptr);
    ASSERT_TRUE(frame_->CatalogCommandEnabled(catcmd::HangulTranslator, nullptr));
    std::vector<std::u16string> words;
    std::vector<std::vector<std::string>> offered;
    // Both words are handled in one dialog: OK types the form and moves to the next word, so the
    // same handler reads the dialog twice.
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = static_cast<HangulHanjaDialog&>(d);
        words.push_back(dialog.Word());
        offered.push_back(Lines(dialog));
        d.Send(win::msg::Command, cmd::Ok, 0);  // 圖書館, and the dialog goes on to 목록
        words.push_back(dialog.Word());
        offered.push_back(Lines(dialog));
        d.Send(win::msg::Command, cmd::Ok, 0);
    });
    Translate();
    // One dialog more than after the two transfers, not one for each word.
    EXPECT_EQ(script_->DialogsRun(), before + 3) << Boxes();
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], u"\uB3C4\uC11C\uAD00");
    EXPECT_EQ(words[1], u"\uBAA9\uB85D");
    ASSERT_EQ(offered[0].size(), 1u);
    EXPECT_NE(offered[0][0].find("\xE5\x9C\x96\xE6\x9B\xB8\xE9\xA4\xA8"), std::string::npos) << offered[0][0];
    ASSERT_EQ(offered[1].size(), 1u);
    EXPECT_NE(offered[1][0].find("\xE7\x9B\xAE\xE9\x8C\x84"), std::string::npos) << offered[1][0];
    // The blank between the words is untouched; just the words are replaced.
    EXPECT_EQ(Note(), "\xE5\x9C\x96\xE6\x9B\xB8\xE9\xA4\xA8 \xE7\x9B\xAE\xE9\x8C\x84");  // 圖書館 目錄
    EXPECT_TRUE(script_->MessageBoxes().empty()) << Boxes();
    EXPECT_EQ(script_->Unexpected().size(), unexpected);
}

TEST_F(HangulDemoTest, AddSendAndDeleteChangeTheServersDictionaryUnderItsLock) {
    ASSERT_TRUE(StartFrame());
    FetchDictionaries();
    // Pins the starting stamp, so the later ones can be shown to have moved on from it.
    ASSERT_EQ(CatalogMainFrame::ReadFileDate(LocalFile("hangul_hanja.dat")), kSeedStamp);
    ASSERT_NE(OpenWithNote(kNationalHistory), nullptr);

    // 국사 has no entry: the dialog offers 국, and Add composes 國史 from the syllables' forms.
    std::u16string word;
    int lines = 0;
    // This handler is still running when its Add opens the maintenance dialog, which takes the
    // handler queued next. The lines are counted after Add has returned, when the new entry should
    // be listed.
    script_->OnDialog([&](win::Dialog& d) {
        word = static_cast<HangulHanjaDialog&>(d).Word();
        d.Send(win::msg::Command, HangulHanjaDialog::kAdd, 0);
        lines = static_cast<HangulHanjaDialog&>(d).List().LineCount();
        d.EndDialog(cmd::Cancel);
    });
    script_->OnDialog([](win::Dialog& d) {
        auto& maint = static_cast<HangulMaintDialog&>(d);
        // The dialog asks syllable by syllable: the first OK takes the form for 국 and lists those
        // of 사, and the second completes the word.
        maint.List().SetCurSel(0);  // 國
        d.Send(win::msg::Command, cmd::Ok, 0);
        maint.List().SetCurSel(0);  // 史, before 辭 and 社
        d.Send(win::msg::Command, cmd::Ok, 0);
        // Sends the composed entry to the server; until then it exists in the dialog alone.
        d.Send(win::msg::Command, HangulMaintDialog::kUpdateDict, 0);
    });
    Translate();
    EXPECT_EQ(word, u"\uAD6D");
    EXPECT_EQ(lines, 2);  // 國 and the new 國史
    EXPECT_TRUE(script_->MessageBoxes().empty()) << Boxes();
    // The server's file has the entry, under a new stamp the client recorded; no lock is left.
    const std::string added = ServerStamp();
    // Stamps are compared as text, which agrees with their order in time as long as they are
    // digits of equal length with the year first.
    EXPECT_GT(added, kSeedStamp);
    EXPECT_EQ(CatalogMainFrame::ReadFileDate(LocalFile("hangul_hanja.dat")), added);
    EXPECT_NE(vorla::test::ReadAll(Served("hangul_hanja.dat")).find(kNationalHistoryEntry), std::string::npos);
    // The client's own copy has to match after the upload, or its recorded stamp would claim
    // contents it does not have.
    EXPECT_EQ(vorla::test::ReadAll(Served("hangul_hanja.dat")), vorla::test::ReadAll(LocalFile("hangul_hanja.dat")));
    // A row left here would mean that the dictionary is still locked after the update.
    auto locks = database_->QueryOne("SELECT COUNT(*) FROM translator_lock", {});
    ASSERT_TRUE(locks);
    EXPECT_EQ((*locks)[0].AsInteger(), 0);
    int files = 0;
    // Just the two dictionaries may be in the folder.
    for (auto it = fs::directory_iterator(Dictionaries()); it != fs::directory_iterator(); ++it) ++files;
    EXPECT_EQ(files, 2) << "nothing left of the upload";

    // The word now has its own form; Delete takes it out of the server's file again.
    std::vector<std::string> offered;
    // Delete asks for confirmation, so the Yes is queued before the dialog is opened.
    script_->AnswerMessageBox(cmd::Yes);
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = static_cast<HangulHanjaDialog&>(d);
        word = dialog.Word();
        offered = Lines(dialog);
        dialog.List().SetCurSel(0);
        d.Send(win::msg::Command, HangulHanjaDialog::kDelete, 0);
        d.EndDialog(cmd::Cancel);
    });
    // Adds a second note to the same record, selected in place of the first.
    OpenWithNote(kNationalHistory);
    Translate();
    // The whole word is offered now, where the first run could offer no more than 국.
    EXPECT_EQ(word, kNationalHistory);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_NE(offered[0].find("\xE5\x9C\x8B\xE5\x8F\xB2"), std::string::npos) << offered[0];
    ASSERT_EQ(script_->MessageBoxes().size(), 1u) << Boxes();  // the confirmation only
    const std::string deleted = ServerStamp();
    // A deletion is a change like any other: it moves the stamp on, and the client records the new
    // one so that it does not fetch its own change.
    EXPECT_GT(deleted, added);
    EXPECT_EQ(CatalogMainFrame::ReadFileDate(LocalFile("hangul_hanja.dat")), deleted);
    const std::string after = vorla::test::ReadAll(Served("hangul_hanja.dat"));
    // The added line is gone while a neighbouring entry remains, so the file was edited and not
    // emptied.
    EXPECT_EQ(after.find(kNationalHistoryEntry), std::string::npos);
    EXPECT_NE(after.find("\xED\x95\x9C\xEA\xB5\xAD,\xE9\x9F\x93\xE5\x9C\x8B"), std::string::npos);  // 한국,韓國 stays
}

TEST_F(HangulDemoTest, Pictures) {
    ASSERT_TRUE(StartFrame());
    FetchDictionaries();
    // Pictures go to the folder named by the environment variable if there is one, otherwise to
    // the test's temporary folder.
    const fs::path out = Snapshots(dir_.path());
    // The language is selected before the frame is told of the change, and both use the same
    // index: 0 for left to right, 1 for right to left.
    for (char direction : {'L', 'R'}) {
        if (LanguageList* languages = GetLanguageList())
            languages->SelectLanguage(direction == 'R' ? 1 : 0);
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, direction == 'R' ? 1 : 0, direction), 1);
        ASSERT_NE(OpenWithNote(kLibraryCatalogue), nullptr);
        const std::string name = std::string("catalog-hangul-demo") + (direction == 'R' ? "-rtl.png" : "-ltr.png");
        script_->OnDialog([&](win::Dialog& d) {
            // The picture has to be taken inside the handler, while the dialog still exists.
            EXPECT_TRUE(win::SaveWindowImage(d, (out / name).string()));
            d.EndDialog(cmd::Cancel);
        });
        Translate();
        EXPECT_TRUE(fs::exists(out / name));
    }
    // Puts the first language and the left-to-right direction back before the fixture is taken
    // down.
    if (LanguageList* languages = GetLanguageList())
        languages->SelectLanguage(0);
    frame_->Send(win::msg::LanguageChanged, 0, 'L');
    EXPECT_TRUE(script_->MessageBoxes().empty()) << Boxes();
}

}  // namespace
}  // namespace vorla::catalog::test
