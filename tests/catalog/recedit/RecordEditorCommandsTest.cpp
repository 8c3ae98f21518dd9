// The record editor's server, union-catalogue, link and hand-over commands through
// the real router against the stand-in server: what each command asks the server,
// what it refuses before asking, the dialogs of other parts through the runner
// slots (an empty slot beeps) and through the dialogs' own runners, the template
// merge and the RDA toolkit address.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "catalog/editor/CatalogChoiceDialogs.h"
#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/HangulHanja.h"
#include "catalog/recedit/EditorRunners.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/items/ItemTree.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/ItemHeadingRequests.h"
#include "forms/ABaseDialog.h"
#include "forms/PromptDialogs.h"
#include "requests/ItemRecordService.h"
#include "requests/SessionServices.h"
#include "catalog/records/requests/LockRequests.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "print/jobs/ABrowserDlg.h"
#include "support/FileBytes.h"
#include "platform/win/Clipboard.h"
#include "support/StandInServiceFixture.h"

namespace vorla::catalog {
namespace {

namespace fs = std::filesystem;

// Stands between the tests and RecordEditor: the override does not call the base method, so a
// structure change ends here as a count and goes no further. Tests hold this type so that they can
// reach the editor's commands without a surrounding window class.
class CommandEditor : public RecordEditor {
  public:
    int structureChanges = 0;

  protected:
    void OnStructureChanged(int) override { ++structureChanges; }
};

// Holds one document, one editor on it and the tables both look up through global pointers. Test
// bodies queue server replies with Reply, Answer or Status, fill runner slots, run a command, then
// compare what was sent, shown and left in the document. Replies, sent records and message boxes
// add up over a whole test, so a loop must compare against counts taken at its start.
class RecordEditorCommandsTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        SetProgramKind(kProgramCataloguing);
        const fs::path resources(VORLA_TEST_RESOURCES_DIR);
        for (const char* program : {"catalog", "vorlacom"}) {
            const auto eng = dir.path() / "root" / program / "tab" / "eng";
            // fs::copy without options fails on a file that already exists in the target, so the
            // old directory goes first. It also makes just the last directory itself, which is why
            // the parent is created separately.
            fs::remove_all(eng);
            fs::create_directories(eng.parent_path());
            fs::copy(resources / program / "tab" / "eng", eng);
        }
        // The text table comes before the catalogue tables and the document, and TearDown drops it
        // after them, so text can be looked up for as long as they live.
        table_ = std::make_unique<TextTable>("eng");
        SetTextTable(table_.get());
        tables_ = std::make_unique<CatalogTables>();
        SetCatalogTables(tables_.get());
        tables_->SetOffLine(false);
        // A copy of the global slots as they were before the test. Tests overwrite the slots
        // freely, and TearDown writes this copy back.
        saved_ = GetEditorRunners();
        // Each subfield becomes an entry of its own: 0 is LDR, 1 and 2 are 245 $$a and $$b, 3 is
        // EXTDB, 4 and 5 are EXTLC $$a and $$b, 6 is 650. The entry numbers in the tests below
        // rest on this layout, so a subfield added here shifts them.
        MakeRecord(1234, {{"LDR  ", "00000nam"},
                          {"245  ", "$$aTitle$$bsub"},
                          {"EXTDB", "$$aSBN01"},
                          {"EXTLC", "$$aIT-01$$bshelf"},
                          {"650  ", "$$aTopic"}});
    }
    void TearDown() override {
        // Must come first. The lambdas in the slots refer to locals of the test body, such as a
        // help pane, that no longer exist now; the editor destroyed on the next line must not find
        // them.
        GetEditorRunners() = saved_;
        editor.reset();
        doc.reset();
        tables_.reset();
        SetCatalogTables(nullptr);
        SetTextTable(nullptr);
        table_.reset();
        StandInServiceFixture::TearDown();
    }
    void MakeRecord(long number, std::initializer_list<std::pair<const char*, std::string>> fields) {
        // The editor works on a plain pointer to the document, so it has to go before the document
        // it points to is replaced.
        editor.reset();
        doc = std::make_unique<CatalogDocument>(nullptr);
        doc->ChangeBase("LIB01");
        // The entry count is read anew for each field because one field may add several entries; a
        // running field number would put the next field in the middle of the one before.
        for (const auto& [tag, text] : fields) doc->InsertEntryParts(tag, U'L', text, doc->EntryCount());
        // Number 0 stands for a local record that the server does not know; the commands on server
        // records refuse it.
        doc->SetSysId(number);
        doc->SetFileName("CMD.MRC");
        // Marked as sent so that commands go straight to their own request. An unsent record is
        // first sent with UPDATE-CHK, which would add a request to the counts.
        doc->SetSent(true);
        editor = std::make_unique<CommandEditor>();
        editor->SetDocument(doc.get());
        editor->ComputeGrid();
        editor->LayoutAllEntries();
        // The cursor starts on entry 1, the first field after the leader. Tests that work on
        // another field must move it after MakeRecord, not before.
        Cursor(1, 7);
    }
    // The library's base kind (doc_type.dat), the tables read again.
    void SetBaseKind(const std::string& kind) {
        // Libraries' own tables lie under the profile, apart from the program tables that SetUp
        // copies under root.
        const fs::path tab = dir.path() / "profile" / "catalog" / "libs" / "LIB01" / "tab";
        fs::create_directories(tab);
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the tables read it below.
        std::ofstream(tab / "doc_type.dat", std::ios::binary) << kind << "\n";
        // The assignment destroys the old tables, so the global pointer has to be moved to the new
        // object at once. The document and its editor stay as they are: a test can change the
        // base's kind and keep its record.
        tables_ = std::make_unique<CatalogTables>();
        SetCatalogTables(tables_.get());
        tables_->SetOffLine(false);
        tables_->LoadLibraryTables("LIB01", "eng");
        tables_->MarkLoaded("LIB01");
        tables_->SetCurrentLibrary("LIB01");
        // A failing ASSERT leaves just this helper, and the test body runs on; the message here is
        // then the first place to look when a later check fails too.
        ASSERT_EQ(tables_->Current().documentType, kind);
    }
    void Cursor(int entry, int column) {
        // Anchor, cursor and end on the same entry and column make an empty selection, so a
        // command acts on the current field alone.
        doc->cursorEntry = doc->anchorEntry = doc->endEntry = entry;
        doc->cursorColumn = doc->anchorColumn = doc->endColumn = column;
    }
    void Select(int from, int to) {
        // The selection runs from the anchor to the cursor by entries, both ends included.
        // Select(1, 4) on the SetUp record covers 245 $$a, 245 $$b, EXTDB and EXTLC $$a.
        doc->anchorEntry = from;
        doc->cursorEntry = doc->endEntry = to;
        doc->anchorColumn = doc->endColumn = doc->cursorColumn = 7;
    }
    // One line for each entry: tag, subfield code, text. A continuation shows a plus sign in place
    // of its tag, so the 245 of SetUp gives "245  |a|Title" and then "+|b|sub". The script of an
    // entry does not appear, so tests about scripts must look at the entries themselves.
    std::string Dump() const {
        std::string out;
        for (int i = 0; i < doc->EntryCount(); ++i) {
            const DocumentEntry& e = doc->Entry(i);
            out += (e.IsContinuation() ? std::string("+") : e.TagText()) + "|" +
                   EncodeUtf8(std::u32string(1, e.code)) + "|" + EncodeUtf8(e.text) + "\n";
        }
        return out;
    }
    // Joins the boxes shown since the test began. A text found here may come from an earlier step;
    // where that matters, compare the number of boxes before and after.
    std::string Boxes() {
        std::string all;
        for (const auto& b : script_->MessageBoxes()) all += b.text + "\n";
        return all;
    }

    std::unique_ptr<TextTable> table_;
    std::unique_ptr<CatalogTables> tables_;
    std::unique_ptr<CatalogDocument> doc;
    // Declared after the document so that, should TearDown not run to its end, the editor is still
    // destroyed before the document it points to.
    std::unique_ptr<CommandEditor> editor;
    EditorRunners saved_;
    // Built with the fixture, before SetUp, and destroyed after TearDown, so a dialog or box
    // opened at either end is met by the script as well.
    win::ScopedModalScript script_;
};

// Every command whose dialog another part brings beeps while its slot is empty and
// changes nothing; with the slot filled the dialog is reached.
TEST_F(RecordEditorCommandsTest, ACommandWhoseDialogIsAbsentBeepsAndChangesNothing) {
    // Replaces the whole set, so slots filled at program start are empty as well and each command
    // in the list meets a missing dialog.
    GetEditorRunners() = EditorRunners{};
    const int commands[] = {catcmd::ChangeLng,     catcmd::ScanLocal,      catcmd::ScanOther,
                            catcmd::SubScanLocal,  catcmd::SubScanOther,   catcmd::Fix,
                            catcmd::FixNew,        catcmd::ChangeFmt,      catcmd::Locate,
                            catcmd::ExpandTemplate, catcmd::ShowLow,       catcmd::ShowCataloger,
                            catcmd::ShowRecHistory, catcmd::Print,         catcmd::HelpOnField,
                            catcmd::SelectHol,     catcmd::Url,            catcmd::Opac,
                            catcmd::Murek,         catcmd::Serial,         catcmd::DocTriggers,
                            catcmd::WebOpac,       catcmd::TagText,        34349,
                            34350,                 34371};
    const std::string before = Dump();
    for (int id : commands) {
        // Taken afresh for each command, so that each has to beep exactly once; a silent command
        // cannot hide behind one that beeps twice.
        const int beeps = win::BeepCount();
        editor->OnEditorCommand(id);
        EXPECT_EQ(win::BeepCount(), beeps + 1) << id;
        EXPECT_EQ(Dump(), before) << id;
    }
    // Checked after the loop for the whole list: a command must look at its slot before it asks
    // the server or shows a box.
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << Boxes();
}

// Each runner notes its call, so one comparison covers the order of the calls, the base and the
// number handed over.
TEST_F(RecordEditorCommandsTest, FilledSlotsAreReachedWithTheRecordsKeys) {
    // A reference to the global slots, not a copy; assigning through it is what the editor sees.
    auto& r = GetEditorRunners();
    std::vector<std::string> reached;
    r.localOwner = [&](RecordEditor&, const std::string& base, long n) {
        reached.push_back("low " + base + " " + std::to_string(n));
    };
    r.recordHistory = [&](RecordEditor&, const std::string& base, long n) {
        reached.push_back("history " + base + " " + std::to_string(n));
    };
    r.catalogerInfo = [&](RecordEditor&) { reached.push_back("cataloger"); };
    r.documentTriggers = [&](RecordEditor&, const std::string& base, long n) {
        reached.push_back("triggers " + base + " " + std::to_string(n));
    };
    // The return value is the chosen script, which the editor then writes into the field.
    r.characterSet = [&](RecordEditor&) {
        reached.push_back("charset");
        return U'R';
    };
    editor->OnEditorCommand(catcmd::ShowLow);
    editor->OnEditorCommand(catcmd::ShowRecHistory);
    editor->OnEditorCommand(catcmd::ShowCataloger);
    editor->OnEditorCommand(catcmd::DocTriggers);
    editor->OnEditorCommand(catcmd::ChangeLng);
    EXPECT_EQ(reached, (std::vector<std::string>{"low LIB01 1234", "history LIB01 1234", "cataloger",
                                                 "triggers LIB01 1234", "charset"}));
    // CHANGE_LNG gives the whole current field the chosen script, and nothing else.
    EXPECT_EQ(doc->Entry(1).script, U'R');
    // Entry 2 is the $$b of the same 245, so the script goes to the continuation as well as to the
    // entry under the cursor; entry 3 begins EXTDB and stays Latin.
    EXPECT_EQ(doc->Entry(2).script, U'R');
    EXPECT_EQ(doc->Entry(3).script, U'L');
    // A local record (no number) refuses the server-record commands.
    doc->SetSysId(0);
    // With number 0 both commands beep, and the list of reached dialogs stays at its five entries
    // although the slot for triggers is filled: the number is checked before the runner is called.
    const int beeps = win::BeepCount();
    editor->OnEditorCommand(catcmd::DocTriggers);
    editor->OnEditorCommand(catcmd::Lock);
    EXPECT_EQ(win::BeepCount(), beeps + 2);
    EXPECT_EQ(reached.size(), 5u);
}

// The key is "PC-DOC-" followed by the number padded with zeros to nine digits, so 1234 gives
// PC-DOC-000001234. Lock and unlock must build the same key, or a lock would stay behind on the
// server.
TEST_F(RecordEditorCommandsTest, LockAndUnlockSendTheRecordsKeyToItsBase) {
    Reply<C0110Record>("LOCK", [](C0110Record&) {});
    Reply<C0110Record>("UNLOCK", [](C0110Record&) {});
    editor->OnEditorCommand(catcmd::Lock);
    editor->OnEditorCommand(catcmd::Unlock);
    auto locks = SentOf<C0110Record>("C0110");
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_EQ(locks[0]->header.subFunction, "LOCK");
    EXPECT_EQ(locks[1]->header.subFunction, "UNLOCK");
    EXPECT_EQ(locks[0]->lockKey, "PC-DOC-000001234");
    EXPECT_EQ(locks[0]->header.libraryCode, "LIB01");
    EXPECT_EQ(locks[0]->header.staffUser, "CLERK");
    // Another user's lock is the server's refusal, shown once.
    Status("C0110", "LOCK", 11, "Locked by DEMO");
    // The status set just above now answers LOCK in place of the empty reply from the start of the
    // test.
    editor->OnEditorCommand(catcmd::Lock);
    EXPECT_NE(Boxes().find("Locked by DEMO"), std::string::npos) << Boxes();
}

TEST_F(RecordEditorCommandsTest, CheckLockAsksWithTheKeyAndTellsTheServersAnswer) {
    requests::RequestResult out;
    Reply<C0110Record>("CHECK-LOCK", [](C0110Record&) {});
    // Calls the request directly, past the router. The key comes from DocumentLockKey, which the
    // test thereby checks for a short number: 7 is padded to 000000007.
    EXPECT_EQ(C0110Request::Instance().CheckLock(out, "LIB01", DocumentLockKey(7)).status, 0);
    EXPECT_EQ(Sent<C0110Record>()->lockKey, "PC-DOC-000000007");
    // The record goes over the wire at one fixed length, whatever the length of the key; a field
    // added to it without adjusting kWireLength shows up here.
    EXPECT_EQ(Received().size(), static_cast<std::size_t>(C0110Record::kWireLength));
}

// The union-catalogue commands refuse what they would have cut and send nothing.
TEST_F(RecordEditorCommandsTest, OverLongUnionCatalogueLinesAreRefusedNotCut) {
    // The texts are measured to land on both sides of a limit. A line starts with tag, blank,
    // script, blank and "$$a", 11 bytes in all: 11 + 1989 is 2000 and passes, 11 + 1990 is 2001
    // and is refused. For a location 11 + 988 is 999 and passes, 11 + 989 is 1000 and is refused.
    struct Case {
        const char* name;
        int command;
        std::string text;  // of the selected field's subfield a
        const char* tag;
        bool refused;
    } cases[] = {
        {"name line at 2000 bytes", 34361, std::string(1989, 'x'), "245  ", false},
        {"name line over 2000 bytes", 34361, std::string(1990, 'x'), "245  ", true},
        {"name line of two-byte characters", 34361, std::string(1000, '\xc3') + "", "245  ", true},
        {"location of 999 characters", 34352, std::string(988, 'y'), "EXTLC", false},
        {"location of 1000 characters", 34352, std::string(989, 'y'), "EXTLC", true},
    };
    for (const Case& c : cases) {
        const std::size_t asked = server.RequestCount();
        std::string text = c.text;
        // The lone lead byte in the table is just a marker; the real text is built here as 1000
        // times a valid two-byte character. That makes 1011 characters but 2011 bytes, so the case
        // is refused only if the limit of the name line counts bytes.
        if (text[0] == '\xc3') {  // 1000 two-byte characters
            text.clear();
            for (int i = 0; i < 1000; ++i) text += "\xc3\xa9";
        }
        MakeRecord(1234, {{"LDR  ", "00000nam"}, {"EXTDB", "$$aSBN01"}, {c.tag, "$$a" + text}});
        // Entry 2 is the field under test, since LDR and EXTDB take one entry each. MakeRecord
        // left the cursor on EXTDB.
        Cursor(2, 7);
        Answer<C0214Record>("REPLACE", [](const C0214Record& asked, C0214Record& r) {
            r.blockNumber = asked.documentNumber;
            // Block format: each field is preceded by four digits giving the length of tag, script
            // and text. "FMT  L" is 5 + 1 = 6; "LDR  L00000nam" is 5 + 1 + 8 = 14. Change a text
            // and its length, the field count and the block length must follow.
            r.blockText = "0006FMT  L0014LDR  L00000nam";
            r.blockFieldCount = 2;
            r.blockLength = static_cast<long>(r.blockText.size());
        });
        // Answers for both commands stand ready in every case, so a refused case that sends
        // nothing does so by its own check and not for lack of a reply.
        Reply<C0225Record>("ADD", [](C0225Record&) {});
        Answer<C0202Record>("OPAC", [](const C0202Record& asked, C0202Record& r) {
            r.blockNumber = asked.documentNumber;
            r.blockText = "0006FMT  L0014LDR  L00000nam";
            r.blockFieldCount = 2;
            r.blockLength = static_cast<long>(r.blockText.size());
        });
        const std::size_t boxes = script_->MessageBoxes().size();
        editor->OnEditorCommand(c.command);
        if (c.refused) {
            // The refusal has to come before the first request: part of a command already carried
            // out on the union catalogue could not be taken back by a message.
            EXPECT_EQ(server.RequestCount(), asked) << c.name;
            ASSERT_EQ(script_->MessageBoxes().size(), boxes + 1) << c.name;
            // Three characters are compared, "245" or "EXT", so the wording around the tag may
            // change freely.
            EXPECT_NE(script_->MessageBoxes().back().text.find(std::string(c.tag).substr(0, 3)), std::string::npos)
                << c.name << ": the message names the field";
        } else {
            EXPECT_GT(server.RequestCount(), asked) << c.name;
            EXPECT_EQ(script_->MessageBoxes().size(), boxes) << c.name << Boxes();
        }
    }
}

// An update is two requests, REMOVE and then UPDATE, and the second depends on the first: sending
// the new location after a failed removal would leave the old one beside it.
TEST_F(RecordEditorCommandsTest, UpdateLocationRemovesFirstAndStopsWhenThatFails) {
    Reply<C0225Record>("REMOVE", [](C0225Record&) {});
    Reply<C0225Record>("UPDATE", [](C0225Record&) {});
    Answer<C0202Record>("OPAC", [this](const C0202Record& asked, C0202Record& r) {
        r.blockNumber = asked.documentNumber;
        r.blockText = "0006FMT  L0014LDR  L00000nam0014EXTDBL$$aSBN01";
        r.blockFieldCount = 3;
        r.blockLength = static_cast<long>(r.blockText.size());
    });
    // Entry 4 is the $$a of EXTLC and its $$b lies outside the selection, yet the $$b goes out
    // too: a field touched by the selection is sent whole.
    Select(1, 4);  // 245 to 650: only the EXTLC line goes out
    editor->OnEditorCommand(34366);
    auto sent = SentOf<C0225Record>("C0225");
    // An ASSERT, because the lines below index both elements.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->header.subFunction, "REMOVE");
    EXPECT_EQ(sent[0]->secondKey, "1");
    EXPECT_EQ(sent[1]->header.subFunction, "UPDATE");
    EXPECT_EQ(sent[1]->secondKey, "2");
    // The key comes from EXTDB $$a, the field that names the union catalogue. The location itself
    // is sent as tag, script and text in one line.
    EXPECT_EQ(sent[1]->firstKey, "SBN01");
    EXPECT_EQ(sent[1]->documentNumber, 1234);
    EXPECT_EQ(sent[1]->locationCount, 1);
    EXPECT_EQ(sent[1]->locations[0], "EXTLC L $$aIT-01$$bshelf");
    // The record was read again after each success.
    EXPECT_EQ(Dump(), "LDR  | |00000nam\nEXTDB|a|SBN01\n");

    // The answer to OPAC has replaced the record, so it no longer holds a location; a new one is
    // needed for the failing case.
    MakeRecord(1234, {{"LDR  ", "00000nam"}, {"EXTDB", "$$aSBN01"}, {"EXTLC", "$$aIT-01"}});
    Cursor(2, 7);
    Status("C0225", "REMOVE", 5, "No such location");
    editor->OnEditorCommand(34365);
    // The counts include the first half of the test. One UPDATE in all means that the failed
    // removal was followed by none; two REMOVEs are one from each half.
    EXPECT_EQ(SentOf<C0225Record>("C0225", "UPDATE").size(), 1u) << "no second update";
    EXPECT_EQ(SentOf<C0225Record>("C0225", "REMOVE").size(), 2u);
}

TEST_F(RecordEditorCommandsTest, LocationsRefuseMoreThanNinetyFieldsAndNeedTheUnionCatalogue) {
    // Built by hand because MakeRecord takes a braced list, which a loop cannot fill.
    doc = std::make_unique<CatalogDocument>(nullptr);
    doc->ChangeBase("LIB01");
    doc->InsertEntryParts("LDR  ", U'L', "00000nam", 0);
    doc->InsertEntryParts("EXTDB", U'L', "$$aSBN01", 1);
    for (int i = 0; i < 91; ++i) doc->InsertEntryParts("EXTLC", U'L', "$$aL" + std::to_string(i), doc->EntryCount());
    doc->SetSysId(1234);
    doc->SetSent(true);
    editor->SetDocument(doc.get());
    // Of the 91 entries 90 are locations, so the refusal shows that the limit counts the selected
    // fields and not just the EXTLC fields among them.
    Select(1, 91);  // 91 fields: EXTDB and 90 locations
    editor->OnEditorCommand(34352);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_NE(Boxes().find("90"), std::string::npos) << Boxes();

    // Without EXTDB the union-catalogue commands do nothing at all.
    MakeRecord(1234, {{"LDR  ", "00000nam"}, {"245  ", "$$aTitle"}, {"EXTLC", "$$aIT-01"}});
    const std::size_t boxes = script_->MessageBoxes().size();
    const int beeps = win::BeepCount();
    // The missing EXTDB ends each command before any other check, so there is neither the beep of
    // an empty slot nor the box of a refused line.
    for (int id : {34350, 34351, 34361, 34352, 34355, 34365}) editor->OnEditorCommand(id);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(win::BeepCount(), beeps);
    EXPECT_EQ(script_->MessageBoxes().size(), boxes);
}

// The command does not work on a server copy that is out of date: it sends the record first, and a
// failure there ends it before the first C0214.
TEST_F(RecordEditorCommandsTest, AnUnsentRecordIsSentFirstAndOneThatStaysUnsentIsNotOffered) {
    doc->SetSent(false);
    // UPDATE-CHK is the request that stores a record with the server's checks; status 9 leaves the
    // record unsent.
    Status("C0203", "UPDATE-CHK", 9, "Server down");
    editor->OnEditorCommand(34351);  // DELETE_RECORD
    EXPECT_EQ(SentOf<C0214Record>("C0214").size(), 0u);
    EXPECT_NE(Boxes().find("could not be sent"), std::string::npos) << Boxes();
}

// The add runs through four steps: the remote-record dialog names the catalogue, C0224 looks for
// similar records, the second dialog picks one, and C0214 inserts it. Each step feeds the next, so
// a runner that returns early changes what is sent.
TEST_F(RecordEditorCommandsTest, AddRecordWithSimilarRecordsTakesTheChosenRecord) {
    auto& r = GetEditorRunners();
    r.remoteRecord = [](RecordEditor&, int mode, long, const std::string&, RemoteRecordChoice& choice) {
        // Mode 1 is the add, mode 2 the update; both commands share this slot.
        EXPECT_EQ(mode, 1);
        choice.code = "SBN01";
        choice.similar = true;
        return true;
    };
    std::string listed;
    r.similarRecords = [&](RecordEditor&, const std::string& text, std::string& chosen) {
        listed = text;
        chosen = "CHOSEN RECORD";
        // The return value steers the command: 1 goes on with the text in chosen, 10 is the
        // "direct" answer used in the next test.
        return 1;
    };
    // The first line gives the number of records, and each record follows under its own "RECORD
    // #n" line, counted from 1.
    const std::string list = "SIMILAR_RECORDS 2\nRECORD #1\nfirst record\nRECORD #2\nsecond record\n";
    Reply<C0224Record>("INSERT", [&](C0224Record& a) { a.answer = list; });
    Answer<C0214Record>("INSERT", [](const C0214Record& asked, C0214Record& reply) {
        reply.blockNumber = asked.documentNumber;
        reply.blockText = "0006FMT  L0014LDR  L00000nam0014099  L$$aSBN-9";
        reply.blockFieldCount = 3;
        reply.blockLength = static_cast<long>(reply.blockText.size());
    });
    editor->OnEditorCommand(34349);
    EXPECT_EQ(listed, list);
    auto sent = SentOf<C0214Record>("C0214");
    ASSERT_EQ(sent.size(), 1u);
    // Kind 3 goes with a similar-records check made beforehand and carries the chosen text in
    // recordText.
    EXPECT_EQ(sent[0]->requestKind, 3);
    EXPECT_EQ(sent[0]->recordText, "CHOSEN RECORD");
    EXPECT_EQ(sent[0]->remoteKey, "SBN01");
    // Field 099 stands only in the server's reply, so finding it shows that the record was taken
    // over from the answer.
    EXPECT_NE(Dump().find("099  |a|SBN-9"), std::string::npos) << Dump();

    // A list that breaks its rules is refused before anything is inserted.
    Reply<C0224Record>("INSERT", [&](C0224Record& a) { a.answer = list + "RECORD #3\nthird record\n"; });
    // The header still says 2 while three records follow, so the list contradicts itself. No
    // second dialog is offered, and the count of C0214 stays at the one from the first half.
    editor->OnEditorCommand(34349);
    EXPECT_EQ(SentOf<C0214Record>("C0214").size(), 1u) << "nothing more inserted";
    EXPECT_NE(Boxes().find("not readable"), std::string::npos) << Boxes();
}

// "Direct" in the similar-records choice inserts the record as it is and ends the
// command with that answer: taken when it came, and no second insertion after a failure.
TEST_F(RecordEditorCommandsTest, DirectInsertsTheRecordAsItIsAndEndsTheAdd) {
    struct Case {
        const char* name;
        bool fails;
    } cases[] = {{"answered", false}, {"refused", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case; otherwise the 099 taken over in the first case would still
        // be there in the second.
        MakeRecord(1234, {{"LDR  ", "00000nam"}, {"245  ", "$$aTitle"}});
        auto& r = GetEditorRunners();
        r.remoteRecord = [](RecordEditor&, int, long, const std::string&, RemoteRecordChoice& choice) {
            choice.code = "SBN01";
            choice.similar = true;
            return true;
        };
        r.similarRecords = [](RecordEditor&, const std::string&, std::string&) { return 10; };
        Reply<C0224Record>("INSERT", [](C0224Record& a) {
            a.answer = "SIMILAR_RECORDS 1\nRECORD #1\nfirst record\n";
        });
        const std::size_t before = SentOf<C0214Record>("C0214").size();
        const bool fails = c.fails;
        Answer<C0214Record>("INSERT", [fails](const C0214Record& asked, C0214Record& reply) {
            // The refused answer carries the same complete block as the good one, so the check at
            // the end also shows that a block coming with an error status is left alone.
            reply.header.returnStatus = fails ? 9 : 0;
            reply.blockNumber = asked.documentNumber;
            reply.blockText = "0006FMT  L0014LDR  L00000nam0014099  L$$aSBN-7";
            reply.blockFieldCount = 3;
            reply.blockLength = static_cast<long>(reply.blockText.size());
        });
        editor->OnEditorCommand(34349);
        auto sent = SentOf<C0214Record>("C0214");
        ASSERT_EQ(sent.size(), before + 1) << "one insertion, never a second with an empty text";
        // Kind 2 is the plain insertion without a chosen text, although a similar-records check
        // did take place.
        EXPECT_EQ(sent.back()->requestKind, 2);
        // Compares two truths: 099 must be in the record exactly when the insertion was answered.
        EXPECT_EQ(Dump().find("099  |a|SBN-7") != std::string::npos, !c.fails) << Dump();
    }
}

// Whether similar records are looked for before an update is the union catalogue's
// answer to the first REPLACE: its flag opens the dialog with the check set.
TEST_F(RecordEditorCommandsTest, TheUnionCataloguesFlagLooksForSimilarRecordsBeforeAnUpdate) {
    struct Case {
        const char* flag;
        bool looksForSimilar;
    } cases[] = {{"1", true}, {"0", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("flag '") + c.flag + "'");
        MakeRecord(1234, {{"LDR  ", "00000nam"}, {"245  ", "$$aTitle"}, {"EXTDB", "$$aSBN01"}});
        bool offered = false;
        GetEditorRunners().remoteRecord = [&](RecordEditor&, int mode, long, const std::string&,
                                             RemoteRecordChoice& choice) {
            EXPECT_EQ(mode, 2);
            // Records how the dialog was opened and leaves the value as it is, so the rest of the
            // command follows the server's flag.
            offered = choice.similar;
            return true;
        };
        const std::string flag = c.flag;
        // This handler answers both REPLACE requests of an update: the first, which returns the
        // converted text and the flag, and the one that stores the record after the dialog.
        Answer<C0214Record>("REPLACE", [flag](const C0214Record& asked, C0214Record& reply) {
            reply.convertedFlag = flag;
            reply.recordText = "converted record";
            reply.blockNumber = asked.documentNumber;
            reply.blockText = "0006FMT  L0014LDR  L00000nam";
            reply.blockFieldCount = 2;
            reply.blockLength = static_cast<long>(reply.blockText.size());
        });
        // An answer without similar records opens no second dialog; the command goes straight on
        // to the storing request.
        Reply<C0224Record>("UPDATE", [](C0224Record& a) { a.answer = "NO SIMILAR RECORDS"; });
        const std::size_t checks = SentOf<C0224Record>("C0224").size();
        const std::size_t before = SentOf<C0214Record>("C0214").size();
        editor->OnEditorCommand(34350);
        EXPECT_EQ(offered, c.looksForSimilar);
        // Only the flag "1" leads to a check. "0" and an empty flag leave the count where it was.
        EXPECT_EQ(SentOf<C0224Record>("C0224").size(), checks + (c.looksForSimilar ? 1 : 0));
        auto sent = SentOf<C0214Record>("C0214");
        // Two requests more for each case: one for the conversion, one for the storing. The last
        // carries kind 3 after a check and kind 2 without one.
        ASSERT_EQ(sent.size(), before + 2);
        EXPECT_EQ(sent.back()->requestKind, c.looksForSimilar ? 3 : 2);
    }
}

// The replacement of type 9 takes the union catalogues of the record's base from the
// cataloguing tables; a base they do not know gets nothing sent.
TEST_F(RecordEditorCommandsTest, TheReplacementOfTypeNineNeedsTheBaseInTheCataloguingTables) {
    int asked = 0;
    GetEditorRunners().remoteRecord = [&](RecordEditor&, int, long, const std::string&, RemoteRecordChoice& choice) {
        ++asked;
        choice.code = "SBN01";
        // False means cancelled, so the command ends here and the test needs no server answer.
        return false;
    };
    const std::size_t before = server.RequestCount();
    // LIB01 has no tables of its own yet, so its base is unknown. The runner is not even called,
    // which means the base is looked up before the dialog.
    editor->OnEditorCommand(34371);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(server.RequestCount(), before);
    SetBaseKind("BIB");
    editor->OnEditorCommand(34371);
    EXPECT_EQ(asked, 1) << "a known base asks for its union catalogue";
}

// A missing upload is told in a box, where other empty slots just beep.
TEST_F(RecordEditorCommandsTest, TheCalisCommandsNeedTheUploadRegisteredAndAnAddKeepsTheId) {
    GetEditorRunners().calisUpload = nullptr;
    editor->OnEditorCommand(34368);
    EXPECT_NE(Boxes().find("CALIS upload is not installed"), std::string::npos) << Boxes();
    int mode = 0;
    // Returns the identifier through the reference and 1 for success; the editor then writes it
    // into field 099 $$a and stores the record.
    GetEditorRunners().calisUpload = [&](RecordEditor&, int m, std::string& id) {
        mode = m;
        id = "CAL-42";
        return 1;
    };
    // The reply is queued under UPDATE, not under UPDATE-CHK, which the Send command uses. The
    // identifier already exists at the other end, so the record is stored without the checks that
    // could refuse it.
    Answer<C0203Record>("UPDATE", [](const C0203Record&, C0203Record& r) { r.blockNumber = 1234; });
    editor->OnEditorCommand(34368);
    EXPECT_EQ(mode, 1);
    EXPECT_NE(Dump().find("099  |a|CAL-42"), std::string::npos) << Dump();
    EXPECT_EQ(SentOf<C0203Record>("C0203", "UPDATE").size(), 1u) << "stored without check";
}

// The dialog's handler plays the user: it checks the address the dialog opened with, types
// another, and closes it with OK or Cancel.
TEST_F(RecordEditorCommandsTest, UrlTakesTheAddressTheBrowserDialogEndedOn) {
    // No subfield u: the address is added as one at the end of the field.
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.ItemText(ABrowserDlg::kAddress), "");
        d.Item(ABrowserDlg::kAddress)->SetFocus();
        win::testing::TypeText("http://example.org/a b");
        win::testing::PressKey(win::vk::Return);
        d.EndDialog(win::cmd::Ok);
    });
    editor->OnEditorCommand(catcmd::Url);
    // The new subfield goes behind 245 $$b at entry 3 and pushes EXTDB to 4. The cursor follows
    // it, and the record counts as unsent from then on.
    EXPECT_EQ(doc->Entry(3).code, U'u');
    EXPECT_TRUE(doc->Entry(3).IsContinuation());
    EXPECT_EQ(EncodeUtf8(doc->Entry(3).text), "http://example.org/a b");
    EXPECT_EQ(doc->cursorEntry, 3);
    EXPECT_FALSE(doc->IsSent());
    // With one the dialog starts there and its text is replaced; Cancel changes nothing.
    script_->OnDialog([](win::Dialog& d) {
        auto* browser = dynamic_cast<ABrowserDlg*>(&d);
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->Address(), "http://example.org/a b");
        d.EndDialog(win::cmd::Cancel);
    });
    // Back on $$a, not on the new $$u: the command searches the whole field for an address,
    // whichever of its subfields the cursor stands on.
    Cursor(1, 7);
    const std::string before = Dump();
    editor->OnEditorCommand(catcmd::Url);
    EXPECT_EQ(Dump(), before);
}

// RdaAddress builds the query from the setting, the kind of base and the current field; the
// command adds its own conditions and passes the result to the browser slot.
TEST_F(RecordEditorCommandsTest, TheRdaAddressFollowsTheCurrentField) {
    // Ends in "kind=" because the address goes straight on with the kind, here "Auth" for a base
    // of type AUT.
    WriteProgramSetting("RdaToolkit", "RdaURL", "https://rda.example/?kind=");
    SetBaseKind("AUT");
    // An indicator position appears only when it is not blank: "1001 " gives the first, "24510"
    // both, "500  " none. Text without a subfield code gives no subfld. An empty user drops both
    // login parts, while a user without a password still sends an empty one. Blank and ampersand
    // are encoded as %20 and %26, since a raw ampersand would begin a new parameter.
    struct Case {
        const char* field;
        const char* text;
        const char* user;
        const char* password;
        const char* expected;
    } cases[] = {
        {"1001 ", "$$aName", "", "", "https://rda.example/?kind=Auth&tag=100&subfld=a&indpos=1st&ind=1"},
        {"1001 ", "$$aName", "ana", "", "https://rda.example/?kind=Auth&tag=100&subfld=a&indpos=1st&ind=1"
                                        "&username=ana&password="},
        {"24510", "$$aT", "a b", "p&w", "https://rda.example/?kind=Auth&tag=245&subfld=a&indpos=1st&ind=1"
                                        "&indpos=2nd&ind=0&username=a%20b&password=p%26w"},
        {"500  ", "text", "", "", "https://rda.example/?kind=Auth&tag=500"},
    };
    for (const Case& c : cases) {
        WriteProgramSetting("RdaToolkit", "RdaUser", c.user);
        WriteProgramSetting("RdaToolkit", "RdaPassword", c.password);
        // MakeRecord puts the cursor on entry 1, the field of the case, which is the one
        // RdaAddress reads.
        MakeRecord(5, {{"LDR  ", "00000nam"}, {c.field, c.text}});
        EXPECT_EQ(editor->RdaAddress(), c.expected) << c.field << c.user;
    }
    std::string opened, shown;
    GetEditorRunners().outsideBrowser = [&](RecordEditor&, const std::string& address, const std::string& text) {
        opened = address;
        shown = text;
        return true;
    };
    // The command itself needs the setting and a MARC 21 library.
    const int beeps = win::BeepCount();
    // The setting RdaEnabled has not been written yet, so the command beeps although the address
    // could be built.
    editor->OnEditorCommand(catcmd::ShowRda);
    EXPECT_EQ(win::BeepCount(), beeps + 1);
    WriteProgramSetting("RdaToolkit", "RdaEnabled", "y");
    editor->marcTypeValue = '1';
    // The record and the empty login of the last case are still in place, hence the address that
    // ends with tag 500.
    editor->OnEditorCommand(catcmd::ShowRda);
    EXPECT_EQ(opened, "https://rda.example/?kind=Auth&tag=500");
    // A password reaches the browser; the text a message would show masks it.
    WriteProgramSetting("RdaToolkit", "RdaUser", "ana");
    WriteProgramSetting("RdaToolkit", "RdaPassword", "secret");
    editor->OnEditorCommand(catcmd::ShowRda);
    EXPECT_EQ(opened, "https://rda.example/?kind=Auth&tag=500&username=ana&password=secret");
    // The slot gets two texts, one to open and one to show. The mask is five asterisks whatever
    // the length, so the shown text does not give away how long the password is.
    EXPECT_EQ(shown, "https://rda.example/?kind=Auth&tag=500&username=ana&password=*****");
    // An address the browser start refuses is named without the password.
    GetEditorRunners().outsideBrowser = saved_.outsideBrowser;
    // An address that begins with a hyphen is not a web address, and the start refuses it before
    // opening anything.
    WriteProgramSetting("RdaToolkit", "RdaURL", "-rda?kind=");
    editor->OnEditorCommand(catcmd::ShowRda);
    EXPECT_NE(Boxes().find("password=*****"), std::string::npos) << Boxes();
    // Boxes holds the messages of the whole test, so this covers each one shown so far.
    EXPECT_EQ(Boxes().find("secret"), std::string::npos) << Boxes();
    // The setting and the MARC type still hold; the kind of base alone withdraws the action.
    SetBaseKind("HOL");
    EXPECT_FALSE(editor->IsActionAllowed(78));
}

// From a bibliographic base the record's own base and number are handed over. From a holdings base
// C0206 is asked first, and its answer, here BIB01 and 77, takes their place.
TEST_F(RecordEditorCommandsTest, MurekFromAHoldingsBaseHandsOverTheLinkedRecord) {
    std::string handed;
    GetEditorRunners().murek = [&](RecordEditor&, const std::string& base, long n, bool serials) {
        handed = base + "," + std::to_string(n) + (serials ? " serials" : "");
        return 0;
    };
    SetBaseKind("BIB");
    editor->OnEditorCommand(catcmd::Murek);
    EXPECT_EQ(handed, "LIB01,1234");
    // Only the tables change; the document keeps number 1234, which is therefore the holdings
    // number sent to C0206.
    SetBaseKind("HOL");
    Reply<C0206Record>("", [](C0206Record& r) {
        r.bibliographicBase = "BIB01";
        r.bibliographicDocument = 77;
    });
    editor->OnEditorCommand(catcmd::Serial);
    EXPECT_EQ(handed, "BIB01,77 serials");
    EXPECT_EQ(Sent<C0206Record>()->holdingsDocument, 1234);
    // The link not found: nothing is handed over.
    handed.clear();
    Status("C0206", "", 4, "No linked record");
    editor->OnEditorCommand(catcmd::Murek);
    EXPECT_EQ(handed, "");
}

TEST_F(RecordEditorCommandsTest, OpacOfAnUnsentRecordAsksFirst) {
    int shown = 0;
    GetEditorRunners().opac = [&](RecordEditor&, const std::string& base, long n) {
        EXPECT_EQ(base, "LIB01");
        EXPECT_EQ(n, 1234);
        // The comma operator counts the call and then returns true.
        return ++shown, true;
    };
    doc->SetSent(false);
    // Answers are used up one for each box, so each command on the unsent record needs its own.
    script_->AnswerMessageBox(win::cmd::No);
    editor->OnEditorCommand(catcmd::Opac);
    EXPECT_EQ(shown, 0);
    script_->AnswerMessageBox(win::cmd::Yes);
    editor->OnEditorCommand(catcmd::Opac);
    EXPECT_EQ(shown, 1);
    doc->SetSent(true);
    // No answer is queued for this call: a sent record opens without a question.
    editor->OnEditorCommand(catcmd::Opac);
    EXPECT_EQ(shown, 2);
}

// The template lies outside the document directory, and a local record of the same name lies
// inside it. Reading by name alone, or copying the template in first, would pick up or overwrite
// the wrong file.
TEST_F(RecordEditorCommandsTest, ExpandTemplateReadsTheTemplateWhereItLies) {
    const fs::path docs = dir.path() / "profile" / "catalog" / "doc";
    const fs::path elsewhere = dir.path() / "templates" / "BOOK.MRC";
    fs::create_directories(docs);
    fs::create_directories(elsewhere.parent_path());
    // A local record of the template's name stays as it is.
    std::ofstream(docs / "BOOK.MRC", std::ios::binary) << "a local record\n";
    // The $$c holds a single blank, which counts as empty in the merge, so the template's "By
    // someone" survives there while "My title" replaces "Template title".
    MakeRecord(0, {{"LDR  ", "00000nam"}, {"24510", "$$aMy title$$c "}, {"650  ", "$$aTopic"}});
    ASSERT_EQ(doc->SaveLocal(), 1);
    {
        CatalogDocument t(nullptr);
        t.ChangeBase("LIB01");
        t.InsertEntryParts("LDR  ", U'L', "00000nam", 0);
        t.InsertEntryParts("245  ", U'L', "$$aTemplate title$$cBy someone", 1);
        // Position 3, because the 245 above has taken entries 1 and 2 for its two subfields.
        t.InsertEntryParts("300  ", U'L', "$$apages", 3);
        ASSERT_TRUE(t.SetFileName("BOOK.MRC"));
        std::ofstream(elsewhere, std::ios::binary) << t.MrcText(true);
    }
    // The merge ends by asking the server to sort the record; without this answer the command
    // could not finish.
    Answer<C0203Record>("SORT", [](const C0203Record&, C0203Record&) {});
    std::string askedBase;
    GetEditorRunners().templateListing = [&](RecordEditor&, const std::string& base) {
        askedBase = base;
        return elsewhere.string();
    };
    editor->OnEditorCommand(catcmd::ExpandTemplate);
    EXPECT_EQ(askedBase, "LIB01");
    EXPECT_EQ(vorla::test::ReadAll(docs / "BOOK.MRC"), "a local record\n");
    EXPECT_TRUE(fs::exists(elsewhere));
    // The record's subfields replace the template's, a blank one keeps the template's text,
    // the record's indicators win, and a field the template lacks is added.
    EXPECT_NE(Dump().find("24510|a|My title\n+|c|By someone\n"), std::string::npos) << Dump();
    EXPECT_NE(Dump().find("300  |a|pages"), std::string::npos) << Dump();
    EXPECT_NE(Dump().find("650  |a|Topic"), std::string::npos) << Dump();
    // The merged record keeps its own file name; taking over the template's would make the next
    // save write to BOOK.MRC.
    EXPECT_EQ(doc->FileName(), "CMD.MRC");
}

// Deleting works by sending the record with an added field DEL $$aY. The field is put in just for
// the request, so a refusal has to take it out again, or the next ordinary send would delete the
// record.
TEST_F(RecordEditorCommandsTest, DeleteOnTheServerAsksAndTakesTheDelFieldAwayWhenItFails) {
    script_->AnswerMessageBox(win::cmd::No);
    editor->OnEditorCommand(catcmd::DelDoc);
    EXPECT_EQ(server.RequestCount(), 0u);
    script_->AnswerMessageBox(win::cmd::Yes);
    Status("C0203", "UPDATE-CHK", 9, "Refused");
    // Taken after the refused question and before the request, so the last check covers what the
    // failed sending leaves behind.
    const std::string before = Dump();
    editor->OnEditorCommand(catcmd::DelDoc);
    auto sent = SentOf<C0203Record>("C0203");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0]->blockText.find("DEL  L$$aY"), std::string::npos) << sent[0]->blockText;
    EXPECT_EQ(Dump(), before);
}

}  // namespace
}  // namespace vorla::catalog

namespace vorla::catalog {
namespace {

// The level travels as an LVLXX field in the sent block alone. Left in the document or in the
// local file, it would be sent again the next time without being chosen.
TEST_F(RecordEditorCommandsTest, SendCarriesTheChosenLevelOnceAndNeverKeepsIt) {
    struct Case {
        const char* name;
        bool ok;
        int level;
        bool ownLevelField;
        const char* sentPart;  // in the block sent ("" none sent)
    } cases[] = {
        {"no level", true, -1, false, "0014245  L$$aTitle"},
        {"level 3", true, 3, false, "0008LVLXXL03"},
        {"level 12", true, 12, false, "0008LVLXXL12"},
        {"own level field", true, -1, true, "0008LVLXXL07"},
        {"cancelled", false, 3, false, ""},
    };
    for (const Case& c : cases) {
        MakeRecord(1234, {{"LDR  ", "00000nam"}, {"245  ", "$$aTitle"}});
        // An LVLXX field already in the record is sent as it stands and then removed too, so it
        // also applies to one sending.
        if (c.ownLevelField)
            doc->InsertEntryParts("LVLXX", U'L', "07", doc->EntryCount());
        doc->SetSent(false);
        // The lambda refers to the case of this turn of the loop; the next turn puts a new one in
        // the slot before the command runs again.
        GetEditorRunners().sendOptions = [&c](RecordEditor&, int& level) {
            level = c.level;
            return c.ok;
        };
        Answer<C0203Record>("UPDATE-CHK", [](const C0203Record&, C0203Record&) {});
        const std::size_t asked = SentOf<C0203Record>("C0203").size();
        editor->OnEditorCommand(catcmd::Send);
        auto sent = SentOf<C0203Record>("C0203");
        // Cancelled in the options dialog: the level 3 it had filled in is ignored and nothing
        // goes out.
        if (std::string(c.sentPart).empty()) {
            EXPECT_EQ(sent.size(), asked) << c.name;
            continue;
        }
        ASSERT_EQ(sent.size(), asked + 1) << c.name;
        const std::string block = sent.back()->blockText;
        EXPECT_NE(block.find(c.sentPart), std::string::npos) << c.name << ": " << block;
        if (c.level < 0 && !c.ownLevelField) {
            EXPECT_EQ(block.find("LVL"), std::string::npos) << c.name;
        }
        EXPECT_EQ(Dump().find("LVL"), std::string::npos) << c.name << "\n" << Dump();
        // Sending also writes the local file, so the document alone would not prove that the level
        // is gone.
        EXPECT_EQ(vorla::test::ReadAll(dir.path() / "profile" / "catalog" / "doc" / "CMD.MRC").find("LVL"),
                  std::string::npos)
            << c.name;
        EXPECT_TRUE(doc->IsSent()) << c.name;
    }
}

// A record paste appends the copied record's fields and then has the server merge
// them into the record (fix routine MERGE); without a copied record nothing is asked.
TEST_F(RecordEditorCommandsTest, ARecordPasteAppendsItsFieldsAndHasTheServerMergeThem) {
    Answer<C0203Record>("FIX  MERGE", [](const C0203Record&, C0203Record&) {});
    // The clipboard can hold content from an earlier test, so the case without a copied record has
    // to empty it first.
    win::EmptyClipboard();
    const std::size_t before = SentOf<C0203Record>("C0203").size();
    editor->OnEditorCommand(catcmd::PasteDoc);
    EXPECT_EQ(SentOf<C0203Record>("C0203").size(), before);
    // One field to a line: five characters of tag, a blank, the script, a blank, the text. CAT
    // belongs to the copied record's own history and must not enter the target.
    const std::string copied = "CAT   L x\r\nSYSID L 000001234\r\n500   L $$aNote\r\n";
    ASSERT_TRUE(win::SetClipboardDataAndText(kClipboardDoc, copied, copied));
    editor->OnEditorCommand(catcmd::PasteDoc);
    const auto sent = SentOf<C0203Record>("C0203");
    ASSERT_EQ(sent.size(), before + 1);
    // The pasted note is already in the block that goes to the server: the fields are appended
    // first, and the merge works on the whole record.
    EXPECT_NE(sent.back()->blockText.find("$$aNote"), std::string::npos) << sent.back()->blockText;
    EXPECT_NE(Dump().find("500  |a|Note"), std::string::npos) << Dump();
    EXPECT_EQ(Dump().find("CAT"), std::string::npos) << Dump();
    EXPECT_FALSE(doc->IsSent());
    // Leaves no copied record behind for the tests that follow.
    win::EmptyClipboard();
}

// With the setting on, a successful Send goes on to the union catalogue named in EXTDB: it asks in
// a box, has the record converted with a REPLACE of kind 1 and opens the dialog with the converted
// text.
TEST_F(RecordEditorCommandsTest, ASentUnionCatalogueRecordOffersItsUpdate) {
    editor->MutableSettings().remoteRecordUpdate = true;
    int asked = 0;
    GetEditorRunners().remoteRecord = [&](RecordEditor&, int mode, long, const std::string& text,
                                         RemoteRecordChoice&) {
        ++asked;
        EXPECT_EQ(mode, 2);
        EXPECT_EQ(text.substr(0, 9), "converted");
        // Declining here ends the offer, so the conversion remains the only REPLACE; the storing
        // one would have been the second.
        return false;
    };
    Answer<C0203Record>("UPDATE-CHK", [](const C0203Record&, C0203Record&) {});
    Answer<C0214Record>("REPLACE", [](const C0214Record&, C0214Record& r) { r.recordText = "converted record"; });
    doc->SetSent(false);
    script_->AnswerMessageBox(win::cmd::Yes);
    editor->OnEditorCommand(catcmd::Send);
    EXPECT_EQ(asked, 1);
    auto replaced = SentOf<C0214Record>("C0214", "REPLACE");
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0]->remoteKey, "SBN01");
    EXPECT_EQ(replaced[0]->requestKind, 1);
}

}  // namespace
}  // namespace vorla::catalog

namespace vorla::catalog {
namespace {

// EXPAND_FROM_BARCODE: the item found by its barcode fills the link field.
TEST_F(RecordEditorCommandsTest, ExpandFromBarcodeReplacesTheLinksSubfieldsAndAppendsTheOthers) {
    // The link field takes entries 2 to 4. The cursor on entry 3, its $$y, is enough to make it
    // the current field.
    MakeRecord(9, {{"LDR  ", "00000nab"}, {"24500", "$$aOld title"}, {"LKR  ", "$$aANA$$yold y$$vold v"}});
    tables_->SetCurrentLibrary("LIB01");
    Cursor(3, 7);
    script_->OnDialog([](win::Dialog& d) {
        d.Item(kReturnPromptEdit)->SetFocus();
        win::testing::TypeText("BC-77");
        // Return alone closes the prompt with OK, so the handler needs no EndDialog.
        win::testing::PressKey(win::vk::Return);
    });
    // The first of two lookups: the barcode leads to document 500 and item 10, and these two
    // numbers are the key for the GET that follows.
    Reply<C0174Record>("BY-BARCODE", [](C0174Record& r) {
        r.documentNumber = 500;
        r.itemSequence = 10;
    });
    Reply<requests::C0138Record>("GET", [](requests::C0138Record& r) {
        // The position in the array decides the subfield: 0 is $$v, 8 is $$y, 9 is $$j, 12 is $$q.
        // Each value begins with the letter it should end up under, so a shifted position is
        // visible in the result.
        const char* values[13] = {"v1", "i1", "p1", "d1", "e1", "f1", "g1", "h1", "y1", "j1", "w1", "o1", "q1"};
        for (int k = 0; k < 13; ++k) r.enumeration[static_cast<std::size_t>(k)] = values[k];
        r.description = "Article title";
    });
    Reply<requests::C0151Record>("", [](requests::C0151Record& r) { r.value = "Y"; });
    editor->OnEditorCommand(catcmd::ExpandFromBarcode);
    EXPECT_EQ(Sent<C0174Record>(0)->barcode, "BC-77");
    auto got = SentOf<requests::C0138Record>("C0138");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->documentNumber, 500);
    EXPECT_EQ(got[0]->itemSequence, 10);
    // $$y and $$v keep their places and take new text; the missing subfields follow in the order
    // j, w, o, q, then i, p, d to h. $$a stays, and the item's description replaces the title
    // while the 245 keeps its indicators.
    EXPECT_EQ(Dump(),
              "LDR  | |00000nab\n24500|a|Article title\n"
              "LKR  |a|ANA\n+|y|y1\n+|v|v1\n"
              "+|j|j1\n+|w|w1\n+|o|o1\n+|q|q1\n+|i|i1\n+|p|p1\n+|d|d1\n+|e|e1\n+|f|f1\n+|g|g1\n+|h|h1\n");
    // The cursor goes from $$y back to the first entry of the link field.
    EXPECT_EQ(doc->cursorEntry, 2);
    EXPECT_FALSE(doc->IsSent());

    // A barcode not found changes nothing.
    MakeRecord(9, {{"LDR  ", "00000nab"}, {"LKR  ", "$$aANA"}});
    Cursor(1, 7);
    script_->OnDialog([](win::Dialog& d) {
        d.Item(kReturnPromptEdit)->SetFocus();
        win::testing::TypeText("NONE");
        win::testing::PressKey(win::vk::Return);
    });
    // Status 4 ends the command after the first lookup, so the link field is not touched and the
    // server's text appears in a box.
    Status("C0174", "BY-BARCODE", 4, "No such barcode");
    const std::string before = Dump();
    editor->OnEditorCommand(catcmd::ExpandFromBarcode);
    EXPECT_EQ(Dump(), before);
    EXPECT_NE(Boxes().find("No such barcode"), std::string::npos) << Boxes();
}

}  // namespace
}  // namespace vorla::catalog

namespace vorla::catalog {
namespace {

// Returns 1 when the duplicate was made and 0 when it was refused or cancelled.
TEST_F(RecordEditorCommandsTest, DuplicateGoesToTheConfiguredLibrary) {
    ASSERT_EQ(doc->SaveLocal(), 1);
    // An unknown single code is named and nothing is asked.
    WriteProgramSetting("DuplicateRecord", "Library", "NOLIB");
    EXPECT_EQ(editor->DuplicateDocument(), 0);
    EXPECT_NE(Boxes().find("NOLIB"), std::string::npos) << Boxes();
    // The code is checked against the known libraries before the first request, so a wrong setting
    // costs no server call.
    EXPECT_EQ(server.RequestCount(), 0u);
    // A union library registers the record and takes its server form first.
    WriteProgramSetting("DuplicateRecord", "Library", "home");
    tables_->SetCurrentLibrary("LIB01");
    // With the value "3" the command registers the record through C0226 and then reads its server
    // form with OPAC.
    Reply<requests::C0151Record>("", [](requests::C0151Record& r) { r.value = "3"; });
    Reply<C0226Record>("", [](C0226Record&) {});
    Answer<C0202Record>("OPAC", [](const C0202Record& asked, C0202Record& r) {
        r.blockNumber = asked.documentNumber;
        r.blockText = "0006FMT  L0014LDR  L00000nam0015245  L$$aServer";
        r.blockFieldCount = 3;
        r.blockLength = static_cast<long>(r.blockText.size());
    });
    EXPECT_EQ(editor->DuplicateDocument(), 1) << Boxes();
    ASSERT_EQ(SentOf<C0226Record>("C0226").size(), 1u);
    EXPECT_EQ(SentOf<C0226Record>("C0226")[0]->documentNumber, 1234);
    EXPECT_EQ(SentOf<C0202Record>("C0202").size(), 1u);
    // The saved record is titled "Title", so "Server" can only come from the OPAC answer.
    EXPECT_NE(Dump().find("245  |a|Server"), std::string::npos) << Dump();
    // With "home" as the setting the duplicate stays in the record's own library.
    EXPECT_EQ(doc->Db(), "LIB01");
}

}  // namespace
}  // namespace vorla::catalog

namespace vorla::catalog {
namespace {

// The commands whose dialogs the cataloguing dialogs bring, with those
// dialogs' runners registered as the program registers them.
class EditorDialogRunnersTest : public RecordEditorCommandsTest {
  protected:
    void SetUp() override {
        RecordEditorCommandsTest::SetUp();
        // Comes after the base SetUp, which has saved the slots by then; registered earlier, the
        // dialogs would be part of the saved state and leak into other tests.
        RegisterCatalogDialogRunners();
    }
    void TearDown() override {
        // These two runners and the Hangul tables are kept outside EditorRunners, so restoring the
        // saved slots does not reach them.
        RecordEditor::SetTagTextRunner(nullptr);
        RecordEditor::SetNewTagRunner(nullptr);
        GetHangulTables() = HangulTables{};
        RecordEditorCommandsTest::TearDown();
    }
    // The next dialog's name, then Cancel.
    void CancelNextDialog(std::vector<std::string>& names) {
        // The handler writes to names when the dialog opens, so the vector must live until the
        // command has run. A dialog of another type is noted as "?" and still closed, which lets
        // the test fail on the name and not hang.
        script_->OnDialog([&names](win::Dialog& d) {
            auto* dialog = dynamic_cast<ABaseDialog*>(&d);
            names.push_back(dialog != nullptr ? dialog->Name() : "?");
            d.EndDialog(win::cmd::Cancel);
        });
    }
};

// Each command reaches its dialog instead of beeping; Cancel changes nothing.
TEST_F(EditorDialogRunnersTest, EachCommandReachesItsDialog) {
    // 한국 (Korea) and its Hanja form, for the translator.
    const fs::path dict = dir.path() / "hangul.txt";
    std::ofstream(dict, std::ios::binary) << "\xED\x95\x9C\xEA\xB5\xAD,\xE9\x9F\x93\xE5\x9C\x8B\n";
    HangulTables& hangul = GetHangulTables();
    hangul.files = {dict.string(), dict.string()};
    hangul.hangulToHanja.Load(dict.string());
    struct Case {
        int command;
        const char* dialog;
    };
    const Case cases[] = {
        {catcmd::ChangeLng, "CharacterSet"},
        {catcmd::Locate, "LocateList"},
        {catcmd::ExpandTemplate, "DirectoryListing"},
        {catcmd::HangulTranslator, "HangulHanja"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // The title is the word from the dictionary file, so the translator finds something to
        // offer; the other commands do not depend on it.
        MakeRecord(1234, {{"LDR  ", "00000nam"}, {"245  ", "$$a\xED\x95\x9C\xEA\xB5\xAD"}, {"650  ", "$$aTopic"}});
        Cursor(1, 8);
        const std::string before = Dump();
        std::vector<std::string> names;
        CancelNextDialog(names);
        const int beeps = win::BeepCount();
        editor->OnEditorCommand(c.command);
        EXPECT_EQ(win::BeepCount(), beeps);
        EXPECT_EQ(names, std::vector<std::string>{c.dialog});
        EXPECT_EQ(Dump(), before);
        // Shows that the queued handler was used, and with it that a dialog really opened.
        EXPECT_TRUE(script_->AllUsed());
    }
    // A duplicate into one of several libraries asks which.
    ASSERT_EQ(doc->SaveLocal(), 1);
    // The trailing comma makes the setting a list even with one code in it, and a list is put to
    // the user. A single code without a comma is taken without a question.
    WriteProgramSetting("DuplicateRecord", "Library", "LIB01,");
    std::vector<std::string> names;
    CancelNextDialog(names);
    EXPECT_EQ(editor->DuplicateDocument(), 0);
    EXPECT_EQ(names, std::vector<std::string>{"Connect"});
    EXPECT_EQ(server.RequestCount(), 0u);
    // The message on the right is put together only when the check fails, so front is not called
    // on an empty list.
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front() << "\n" << Boxes();
}

// CHANGE_LNG: the character set chosen in the dialog becomes the script of the
// current field's entries; Cancel keeps them.
TEST_F(EditorDialogRunnersTest, TheChosenCharacterSetMarksTheField) {
    // Overwrites the copy that SetUp placed under the test's own root; the resource files stay as
    // they are.
    std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "eng" / "req_lng.dat", std::ios::binary)
        << "L L Latin\nR R Arabic\n";
    // The tables were made in SetUp before this file was written, so the list has to be read
    // again.
    tables_->LoadRequestLanguages();
    ASSERT_EQ(tables_->RequestLanguages().size(), 2u);
    // Cancel runs first, while the entries are still Latin; after OK they would be Arabic and a
    // Cancel that changed nothing could not be told apart.
    for (int answer : {win::cmd::Cancel, win::cmd::Ok}) {
        script_->OnDialog([answer](win::Dialog& d) {
            // Rows count from 0, so 1 is the Arabic line. The cast to a reference throws if
            // another dialog has opened.
            dynamic_cast<CatalogListDialog&>(d).List().SetCurSel(1);
            d.Send(win::msg::Command, answer, 0);
        });
        editor->OnEditorCommand(catcmd::ChangeLng);
        const char32_t want = answer == win::cmd::Ok ? U'R' : U'L';
        EXPECT_EQ(doc->Entry(1).script, want) << answer;
        EXPECT_EQ(doc->Entry(2).script, want) << answer;
        EXPECT_EQ(doc->Entry(3).script, U'L') << answer;
    }
    // The chosen row is remembered for the session, and new empty fields take their script from
    // it.
    EXPECT_EQ(tables_->currentRequestLanguage, 1);
    EXPECT_TRUE(script_->AllUsed());
}

// A new empty field is written in the character set the cataloguer chose last;
// without a choice in the list, in the common script.
TEST_F(EditorDialogRunnersTest, ANewEmptyFieldTakesTheChosenCharacterSet) {
    std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "eng" / "req_lng.dat", std::ios::binary)
        << "L L Latin\nR R Arabic\n";
    tables_->LoadRequestLanguages();
    ASSERT_EQ(tables_->RequestLanguages().size(), 2u);
    // With two languages in the list, 7 lies beyond its end and falls back to the Latin script; it
    // must not be used as an index.
    const struct {
        int chosen;
        char32_t script;
    } cases[] = {{1, U'R'}, {0, U'L'}, {7, U'L'}};
    for (const auto& c : cases) {
        tables_->currentRequestLanguage = c.chosen;
        // Each new field moves the cursor onto itself, so it is put back for the next case.
        Cursor(1, 8);
        editor->OnNewEmptyTag();
        const DocumentEntry& made = doc->Entry(doc->cursorEntry);
        EXPECT_EQ(made.TagText(), "---  ") << c.chosen;
        EXPECT_EQ(made.script, c.script) << c.chosen;
    }
}

// EXPAND_TEMPLATE without a configured template: the template chosen in the
// listing is read where it lies; no local record is made from it.
TEST_F(EditorDialogRunnersTest, TheListedTemplateIsMergedWhereItLies) {
    // Both directories are asked from the tables, so the test follows them if the layout of the
    // profile changes.
    const fs::path templates(tables_->TemplateDirectory());
    const fs::path docs(tables_->DocumentDirectory());
    ASSERT_FALSE(templates.empty());
    fs::create_directories(templates);
    {
        CatalogDocument t(nullptr);
        t.ChangeBase("LIB01");
        t.InsertEntryParts("LDR  ", U'L', "00000nam", 0);
        t.InsertEntryParts("300  ", U'L', "$$apages", 1);
        ASSERT_TRUE(t.SetFileName("BOOK.MRC"));
        std::ofstream(templates / "BOOK.MRC", std::ios::binary) << t.MrcText(true);
    }
    // Counts the files whose names begin with NEW. The document directory may not exist yet, and
    // iterating over a missing one would throw.
    const auto records = [&] {
        std::size_t n = 0;
        if (fs::exists(docs))
            for (const auto& e : fs::directory_iterator(docs)) n += e.path().filename().string().rfind("NEW", 0) == 0;
        return n;
    };
    const std::size_t before = records();
    Answer<C0203Record>("SORT", [](const C0203Record&, C0203Record&) {});
    // No row is chosen first, so the dialog takes the row that is current when it opens.
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, DirectoryListingDialog::kEdit, 0); });
    editor->OnEditorCommand(catcmd::ExpandTemplate);
    EXPECT_NE(Dump().find("300  |a|pages"), std::string::npos) << Dump();
    EXPECT_NE(Dump().find("245  |a|Title"), std::string::npos) << Dump();
    EXPECT_TRUE(fs::exists(templates / "BOOK.MRC"));
    // Compared with the count from before, so the test holds even if such files were already
    // there.
    EXPECT_EQ(records(), before);
    EXPECT_EQ(doc->FileName(), "CMD.MRC");
}


// The field help pane as the editor tells it, its notices in order.
class NoticePane : public EditorExpandPane {
  public:
    std::string notices;
    // Each notice is one letter, so the string shows both number and order: "TA" is the current
    // field told first, then the whole record.
    void NotifyDocument(char kind) override { notices += kind; }
    void ShowTagHelpTab() override {}
    void ShowHoldingsTab() override {}
    void ShowMessagesTab() override {}
    void ShowPreview(const std::string&) override {}
};

// The field help follows the cursor: a click ('T' on the button-up, a double click
// too), a found text, and a highlight that changed; ClearHighlight drops the highlight
// and has the pane show the whole record again.
TEST_F(RecordEditorCommandsTest, TheHelpPaneIsToldOfCursorMovesAndTheHighlight) {
    NoticePane pane;
    // The pane is a local of this test, and the slot hands out its address. It stays valid for
    // each command here, and TearDown empties the slot before the editor goes.
    GetEditorRunners().expandPane = [&](RecordEditor&) -> EditorExpandPane* { return &pane; };
    editor->ButtonUp(1000);
    EXPECT_EQ(pane.notices, "T");
    editor->ButtonUp(1100);  // the second button-up of a double click
    EXPECT_EQ(pane.notices, "TT");

    pane.notices.clear();
    // The search starts at the leader and has to move the cursor to the 650, the last entry, which
    // is what brings the notice.
    FindRequest find;
    find.findWhat = "Topic";
    find.findNext = true;
    Cursor(0, 7);
    editor->OnFindRequest(find);
    EXPECT_EQ(doc->cursorEntry, doc->EntryCount() - 1);  // the subject, last
    EXPECT_EQ(pane.notices, "T");

    pane.notices.clear();
    doc->highlightedEntry = 1;
    editor->ClearHighlight();
    // -1 means that no entry is highlighted; 0 would be the leader.
    EXPECT_EQ(doc->highlightedEntry, -1);
    EXPECT_EQ(pane.notices, "TA");
    // Nothing highlighted: the highlight does not change, only the whole record is told.
    pane.notices.clear();
    editor->ClearHighlight();
    EXPECT_EQ(pane.notices, "A");
}

}  // namespace
}  // namespace vorla::catalog
