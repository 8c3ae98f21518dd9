// The cataloguing client's record road against the demo server: records of the
// catalogue read as records, changed, stored and read back changed; new records
// numbered; a record without a title fails its check with a message; the
// administrative library of the catalogue; the local owners of a record listed,
// added and deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "DemoFixture.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/HoldingsRequests.h"
#include "catalog/records/requests/ItemHeadingRequests.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "requests/ItemRecordService.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "core/SessionValues.h"
#include "platform/win/ScriptedRunner.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "requests/BriefListServices.h"
#include "requests/FindServices.h"
#include "requests/SessionServices.h"

namespace vorla::demo::test {
namespace {

using catalog::CatalogDocument;
using requests::C1005Request;
using requests::C1011Request;

class DemoCatalogServicesTest : public DemoFixture {
  protected:
    void SetUp() override {
        DemoFixture::SetUp();
        SetProgramKind(kProgramCataloguing);
        tables_ = std::make_unique<catalog::CatalogTables>();
        catalog::SetCatalogTables(tables_.get());
        tables_->SetOffLine(false);
    }
    void TearDown() override {
        catalog::CatalogDocument::SetCheckErrorsRunner({});
        tables_.reset();
        DemoFixture::TearDown();
    }
    static std::string Text(const CatalogDocument& d, const std::string& tag, char32_t code) {
        std::u32string text;
        return d.FindSubfield(tag, code, text) ? catalog::EncodeUtf8(text) : std::string();
    }
    // The block stored for a record (empty when none is).
    std::string StoredBlock(long doc) {
        auto row = database->QueryOne("SELECT block FROM catalog_record WHERE doc = ?", {doc});
        return row ? (*row)[0].AsText() : std::string();
    }
    // The records a find of `value` in field `code` gives, in order.
    std::vector<long> Found(const std::string& code, const std::string& value) {
        requests::C1011Request& find = requests::C1011Request::Instance();
        find.ResetQuery();
        find.FindSimple(out, "DEMO", "DEMO01", code, "L", value, "B", "", "", "", "", "", "");
        EXPECT_EQ(out.status, 0) << out.errorText;
        std::vector<long> docs;
        auto row = database->QueryOne("SELECT docs FROM result_set WHERE number = ?", {find.CurrentSet().setNumber});
        std::istringstream in(row ? (*row)[0].AsText() : std::string());
        for (long doc = 0; in >> doc;) docs.push_back(doc);
        return docs;
    }
    std::unique_ptr<catalog::CatalogTables> tables_;
    win::ScopedModalScript script_;
};

TEST_F(DemoCatalogServicesTest, ARecordOfTheCatalogueIsSentChangedAndReadsBackChanged) {
    CatalogDocument d(nullptr);
    ASSERT_EQ(d.LoadFromServer("DEMO", 1001), 1);
    EXPECT_EQ(d.SysId(), 1001);
    EXPECT_EQ(d.Fmt(), "BK");
    EXPECT_EQ(Text(d, "245", U'a'), "The Quiet Shelf");
    // Read or stored, the record's title line names its library and number.
    EXPECT_EQ(d.Title1(), "DEMO 1001 The Quiet Shelf");
    d.InsertEntryParts("500  ", U'L', "$$aRead aloud in the demo.", d.EntryCount());
    d.SetSent(false);
    ASSERT_EQ(d.Send(), 1) << script_->MessageBoxes().size();
    EXPECT_TRUE(d.IsSent());
    EXPECT_EQ(d.Title1(), "DEMO 1001 The Quiet Shelf");
    CatalogDocument again(nullptr);
    ASSERT_EQ(again.LoadFromServer("DEMO", 1001), 1);
    EXPECT_EQ(Text(again, "500", U'a'), "Read aloud in the demo.");
}

TEST_F(DemoCatalogServicesTest, AnOpenCopyIsOutOfDateOnlyWhenTheRecordWasStoredSince) {
    CatalogDocument open(nullptr);
    ASSERT_EQ(open.LoadFromServer("DEMO", 1001), 1);
    EXPECT_EQ(open.CheckCataloguing(), 0);
    // The copy's own change is no change on the server.
    open.InsertEntryParts("500  ", U'L', "$$aNot sent yet.", open.EntryCount());
    open.SetSent(false);
    EXPECT_EQ(open.CheckCataloguing(), 0);
    // Stored since the copy was read (the server's note of what the copy had, older): out of date.
    CatalogDocument other(nullptr);
    ASSERT_EQ(other.LoadFromServer("DEMO", 1001), 1);
    other.InsertEntryParts("500  ", U'L', "$$aStored by another.", other.EntryCount());
    other.SetSent(false);
    ASSERT_EQ(other.Send(), 1);
    ASSERT_TRUE(database->Query("UPDATE catalog_record_seen SET block = ? WHERE doc = 1001",
                                {std::string("as the copy was read")}));
    EXPECT_EQ(open.CheckCataloguing(), 1);
    // Read again, it is current.
    CatalogDocument again(nullptr);
    ASSERT_EQ(again.LoadFromServer("DEMO", 1001), 1);
    EXPECT_EQ(again.CheckCataloguing(), 0);
}

TEST_F(DemoCatalogServicesTest, TheItemTreeCountsTheItemsItsListShows) {
    // 1001: two items at the desk; 1007: one at the desk and two serial issues.
    for (long doc : {1001L, 1007L}) {
        SCOPED_TRACE(doc);
        auto& list = murek::C0122Request::Instance();
        list.SetInput("DEMO", "", doc, 0, "", "");
        list.FetchPage(out, 1, 50);
        ASSERT_EQ(out.status, 0) << out.errorText;
        auto& counts = catalog::C0170Request::Instance();
        counts.Execute(out, "DEMO", doc, 0, "DEMO", doc, 0);
        ASSERT_EQ(out.status, 0) << out.errorText;
        EXPECT_EQ(counts.Counts()[0], "(" + std::to_string(list.Items().size()) + ")");
    }
}

TEST_F(DemoCatalogServicesTest, RecordsInOtherScriptsOpen) {
    for (long doc : {1029L, 1041L}) {
        CatalogDocument d(nullptr);
        ASSERT_EQ(d.LoadFromServer("DEMO", doc), 1) << doc;
        EXPECT_NE(d.Entry(d.FieldStartOf(2)).script, U'L') << doc;
    }
    CatalogDocument chinese(nullptr);
    chinese.LoadFromServer("DEMO", 1041);
    EXPECT_EQ(Text(chinese, "245", U'a'), "红楼梦");
    script_->AnswerMessageBox(win::cmd::Ok);
    CatalogDocument missing(nullptr);
    EXPECT_EQ(missing.LoadFromServer("DEMO", 99999), 0);
}

TEST_F(DemoCatalogServicesTest, ANewRecordIsNumberedAndOneWithoutTitleFailsItsCheck) {
    CatalogDocument d(nullptr);
    d.ChangeBase("DEMO");
    d.InsertEntryParts("LDR  ", U'L', "00000nam a2200000 i 4500", 0);
    d.InsertEntryParts("650 0", U'L', "$$aDemonstrations", 1);
    d.SetFmt("BK");
    d.SetFileName("NEWREC.MRC");
    ASSERT_EQ(d.CheckDocument(), 1);
    // A heading line first, as the client's lists take them, then the finding.
    ASSERT_EQ(d.CheckResults().MessageCount(), 2);
    EXPECT_NE(d.CheckResults().Messages()[0].find("Finding"), std::string::npos) << d.CheckResults().Messages()[0];
    EXPECT_NE(d.CheckResults().Messages()[1].find("Field 245 (title statement) is missing"), std::string::npos)
        << d.CheckResults().Messages()[1];
    int shown = 0;
    CatalogDocument::SetCheckErrorsRunner([&](const win::Window*, const std::string&) {
        ++shown;
        return 2;
    });
    EXPECT_EQ(d.Send(), 2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d.SysId(), 0);
    d.InsertEntryParts("24510", U'L', "$$aA new record", 1);
    ASSERT_EQ(d.Send(), 1);
    EXPECT_GT(d.SysId(), 1040);
    CatalogDocument back(nullptr);
    ASSERT_EQ(back.LoadFromServer("DEMO", d.SysId()), 1);
    EXPECT_EQ(Text(back, "245", U'a'), "A new record");
}

// A new record's leader left blank is its format's once stored.
TEST_F(DemoCatalogServicesTest, ABlankLeaderIsTheFormatsOnceStored) {
    for (const auto& [format, leader] : {std::pair{"BK", "00000nam a2200000 i 4500"},
                                        std::pair{"SE", "00000nas a2200000 i 4500"}}) {
        CatalogDocument d(nullptr);
        d.ChangeBase("DEMO");
        d.InsertEntryParts("LDR  ", U'L', "  ", 0);
        d.InsertEntryParts("24510", U'L', std::string("$$aBegun as ") + format, 1);
        d.SetFmt(format);
        d.SetFileName("NEWREC.MRC");
        d.SetSent(false);
        ASSERT_EQ(d.Send(), 1) << format;
        EXPECT_EQ(catalog::EncodeUtf8(d.Entry(0).text), leader);
        EXPECT_NE(StoredBlock(d.SysId()).find(std::string("LDR  L") + leader), std::string::npos)
            << StoredBlock(d.SysId());
    }
}

// A holdings record is a record of its own: it opens with its library and text as its
// location (852 $b, $z) and its link to the record it belongs to; sent, its library and
// text are kept (no bibliographic check holds it, and nothing goes into the catalogue);
// its navigation tree is that of its record with it below.
TEST_F(DemoCatalogServicesTest, AHoldingsRecordOpensIsSentAndSitsBelowItsRecord) {
    CatalogDocument d(nullptr);
    ASSERT_EQ(d.LoadFromServer("DEMO", 900001), 1);
    EXPECT_EQ(d.Fmt(), "HO");
    EXPECT_EQ(Text(d, "852", U'b'), "DEMO");
    EXPECT_EQ(Text(d, "852", U'z'), "Main stacks");
    int link = -1;
    for (int i = 0; i < d.EntryCount(); ++i)
        if (d.Entry(i).Tag3() == "004")
            link = i;
    ASSERT_GE(link, 0);
    EXPECT_EQ(catalog::EncodeUtf8(d.Entry(link).text), "1001");
    for (int i = 0; i < d.EntryCount(); ++i)
        if (d.Entry(d.FieldStartOf(i)).Tag3() == "852" && d.Entry(i).code == U'z')
            d.MutableEntry(i).SetText(U"Closed stacks");
    d.SetSent(false);
    ASSERT_EQ(d.Send(), 1) << (script_->MessageBoxes().empty() ? "" : script_->MessageBoxes().front().text);
    EXPECT_EQ(database->QueryOne("SELECT own_text FROM catalog_holding WHERE hol_doc = 900001", {})->at(0).AsText(),
              "Closed stacks");
    EXPECT_EQ(StoredBlock(900001), "");
    CatalogDocument again(nullptr);
    ASSERT_EQ(again.LoadFromServer("DEMO", 900001), 1);
    EXPECT_EQ(Text(again, "852", U'z'), "Closed stacks");

    catalog::C1506Request& tree = catalog::C1506Request::Instance();
    tree.Execute(out, "DEMO", 900001);
    ASSERT_EQ(out.status, 0) << out.errorText;
    bool record = false, holding = false;
    for (const auto& e : tree.Entries()) {
        record = record || (e.linkKind == "BIB" && e.recordKey.find("000001001") != std::string::npos);
        holding = holding || (e.linkKind == "HOL" && e.text.find("Closed stacks") != std::string::npos);
    }
    EXPECT_TRUE(record);
    EXPECT_TRUE(holding);
}

// Each fault the format's fields define is found, named for the cataloguer, and keeps
// the record from being stored, sent with or without the check; the findings' dialog
// is told they block (no OK).
TEST_F(DemoCatalogServicesTest, TheCheckFindsWhatTheFormatForbidsAndNothingIsStored) {
    const struct {
        const char* name;
        const char* tag;  // the field put in (the title replaced when its tag is 245)
        const char* text;
        const char* finding;
    } cases[] = {
        {"title emptied", "24510", "$$a", "Field 245 (title statement) is empty"},
        {"title of blanks", "24510", "$$a   $$c ", "Field 245 (title statement) is empty"},
        {"unknown tag", "999  ", "$$aLocal data", "Field 999 is not a field of the format"},
        {"unknown first indicator", "245x0", "$$aThe Quiet Shelf",
         "Field 245 (title statement): the first indicator \"x\" is not defined"},
        {"unknown second indicator", "2451 ", "$$aThe Quiet Shelf",
         "Field 245 (title statement): the second indicator blank is not defined"},
        {"unknown subfield", "24510", "$$aThe Quiet Shelf$$qx",
         "Field 245 (title statement): subfield $q is not defined"},
        {"control field with subfields", "008  ", "$$a261218s", "is a control field and has no subfields"},
        {"text without a subfield code", "1001 ", "Harbour, Ann",
         "Field 100 (main entry, personal name): text without a subfield code"},
    };
    const std::string before = StoredBlock(1001);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogDocument d(nullptr);
        ASSERT_EQ(d.LoadFromServer("DEMO", 1001), 1);
        if (std::string(c.tag).rfind("245", 0) == 0)
            for (int i = 0; i < d.EntryCount(); i = d.FieldEndOf(i))
                if (d.Entry(i).Tag3() == "245") {
                    for (int e = d.FieldEndOf(i) - 1; e >= i; --e) d.DeleteEntry(e);
                    break;
                }
        d.InsertEntryParts(c.tag, U'L', c.text, d.EntryCount());
        d.SetSent(false);
        ASSERT_EQ(d.CheckDocument(), 1);
        bool named = false;
        for (const std::string& m : d.CheckResults().Messages()) named = named || m.find(c.finding) != std::string::npos;
        EXPECT_TRUE(named) << ::testing::PrintToString(d.CheckResults().Messages());
        EXPECT_TRUE(d.CheckResults().MessageFlag());
        int shown = 0;
        CatalogDocument::SetCheckErrorsRunner([&](const win::Window*, const std::string&) {
            ++shown;
            return 1;  // accepted: the store without the check is refused all the same
        });
        script_->AnswerMessageBox(win::cmd::Ok);
        EXPECT_NE(d.Send(), 1);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(StoredBlock(1001), before);
    }
}

// A field check holds the cursor's field to the format, the record check the whole record:
// on a record without its title and with a field of an unknown tag and a bad indicator, the
// field check on each field names that field's findings alone, the record check all of them.
TEST_F(DemoCatalogServicesTest, AFieldCheckNamesItsFieldsFindingsAloneTheRecordCheckAll) {
    const std::string missing = "Field 245 (title statement) is missing";
    const std::string unknown = "Field 999 is not a field of the format";
    const std::string indicator = "Field 100 (main entry, personal name): the first indicator \"x\" is not defined";
    auto found = [](CatalogDocument& d, const std::string& finding) {
        for (const std::string& m : d.CheckResults().Messages())
            if (m.find(finding) != std::string::npos)
                return true;
        return false;
    };
    CatalogDocument d(nullptr);
    ASSERT_EQ(d.LoadFromServer("DEMO", 1001), 1);
    for (int i = 0; i < d.EntryCount(); i = d.FieldEndOf(i))
        if (d.Entry(i).Tag3() == "245") {
            for (int e = d.FieldEndOf(i) - 1; e >= i; --e) d.DeleteEntry(e);
            break;
        }
    d.InsertEntryParts("999  ", U'L', "$$aLocal data", d.EntryCount());
    d.InsertEntryParts("100x ", U'L', "$$aHarbour, Ann", d.EntryCount());
    d.SetSent(false);
    const auto fieldOf = [&](const std::string& tag) {
        for (int i = 0; i < d.EntryCount(); i = d.FieldEndOf(i))
            if (d.Entry(i).TagText() == tag)
                return i;
        return -1;
    };
    const struct {
        const char* name;
        std::string tag;  // the field the cursor stands on (tag and indicators); empty for the record check
        std::vector<std::string> named, notNamed;
    } cases[] = {
        {"the unknown field", "999  ", {unknown}, {missing, indicator}},
        {"the field with the bad indicator", "100x ", {indicator}, {missing, unknown}},
        {"the whole record", "", {missing, unknown, indicator}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tag.empty()) {
            ASSERT_EQ(d.CheckDocument(), 1);
        } else {
            d.cursorEntry = fieldOf(c.tag);
            ASSERT_GE(d.cursorEntry, 0);
            ASSERT_GT(d.CheckField(), 0);
        }
        for (const std::string& f : c.named)
            EXPECT_TRUE(found(d, f)) << f << ::testing::PrintToString(d.CheckResults().Messages());
        for (const std::string& f : c.notNamed) EXPECT_FALSE(found(d, f)) << f;
    }
}

// Every record stored is found by its words at once, and listed as it now reads: a new
// record by a word of its title, an edited title by its new word (and no longer by the
// word it lost), a deleted record no more.
TEST_F(DemoCatalogServicesTest, TheWordIndexFollowsEveryRecordStored) {
    CatalogDocument fresh(nullptr);
    fresh.ChangeBase("DEMO");
    fresh.InsertEntryParts("LDR  ", U'L', "00000nam a2200000 i 4500", 0);
    fresh.InsertEntryParts("1001 ", U'L', "$$aHolm, Signe", 1);
    fresh.InsertEntryParts("24510", U'L', "$$aWinter Harbour Lights /$$cSigne Holm.", 2);
    fresh.InsertEntryParts("260  ", U'L', "$$aBergen :$$bNorth Press,$$c2025.", 3);
    fresh.SetFmt("BK");
    fresh.SetFileName("WINTER.MRC");
    ASSERT_EQ(fresh.Send(), 1);
    const long added = fresh.SysId();
    ASSERT_GT(added, 1040);
    EXPECT_EQ(Found("WRD", "winter"), (std::vector<long>{1018, added}));
    EXPECT_EQ(Found("WAU", "holm"), (std::vector<long>{added}));
    const auto ofTheYear = Found("WYR", "2025");
    EXPECT_NE(std::find(ofTheYear.begin(), ofTheYear.end(), added), ofTheYear.end());

    CatalogDocument d(nullptr);
    ASSERT_EQ(d.LoadFromServer("DEMO", 1001), 1);
    for (int i = 0; i < d.EntryCount(); ++i)
        if (d.Entry(i).Tag3() == "245" && d.Entry(i).code == U'a')
            d.MutableEntry(i).text = U"The Loud Shelf Revised";
    d.SetSent(false);
    ASSERT_EQ(d.Send(), 1);
    EXPECT_EQ(Found("WRD", "revised"), (std::vector<long>{1001}));
    EXPECT_EQ(Found("WTI", "quiet"), (std::vector<long>{}));
    C1011Request::Instance().ResetQuery();
    C1011Request::Instance().FindSimple(out, "DEMO", "DEMO01", "WTI", "L", "loud", "B", "", "", "", "", "", "");
    ASSERT_EQ(out.status, 0) << out.errorText;
    C1005Request brief;
    ASSERT_TRUE(brief.SetSetInput("DEMO", "DEMO01", C1011Request::Instance().CurrentSet().setNumber, 0));
    brief.FetchPage(out, 1, 50);
    ASSERT_EQ(brief.Items().size(), 1u);
    EXPECT_NE(brief.Items()[0].find("The Loud Shelf Revised"), std::string::npos) << brief.Items()[0];
}

// A book's new item checked in its form is the book's own (no serial issue is looked
// for); stored with its barcode it is in the record's tree of links and at the desk
// (the item table) at once, with the record's title; deleted, it is gone from both.
TEST_F(DemoCatalogServicesTest, AnItemAddedInItsFormIsInTheRecordsTreeAndAtTheDesk) {
    auto& item = requests::C0138Request::Instance();
    auto own = requests::MakeRecord<requests::C0138Record>();
    own->documentNumber = 1001;
    own->barcode = "B9001";
    own->subLibrary = "MAIN";
    own->itemStatus = "01";
    item.Correct(out, "DEMO", 1001, 0, own.get());
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(out.errorText.find("issue"), std::string::npos) << out.errorText;
    item.New(out, "DEMO", 1001, 0, own.get());
    ASSERT_EQ(out.status, 0) << out.errorText;
    const long seq = item.GetRecord().itemSequence;
    ASSERT_GT(seq, 0);
    const auto links = [&] {
        std::vector<std::string> texts;
        catalog::C1506Request::Instance().Execute(out, "DEMO", 1001);
        EXPECT_EQ(out.status, 0) << out.errorText;
        for (const auto& e : catalog::C1506Request::Instance().Entries()) texts.push_back(e.text);
        return texts;
    };
    auto texts = links();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "B9001"), texts.end()) << ::testing::PrintToString(texts);
    auto desk = database->QueryOne("SELECT doc, seq, title FROM item WHERE barcode = 'B9001'", {});
    ASSERT_TRUE(desk.has_value());
    EXPECT_EQ((*desk)[0].AsInteger(), 1001);
    EXPECT_EQ((*desk)[1].AsInteger(), seq);
    EXPECT_EQ((*desk)[2].AsText(), "The Quiet Shelf");
    item.Delete(out, "DEMO", 1001, seq);
    ASSERT_EQ(out.status, 0) << out.errorText;
    texts = links();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "B9001"), texts.end()) << ::testing::PrintToString(texts);
    EXPECT_FALSE(database->QueryOne("SELECT doc FROM item WHERE barcode = 'B9001'", {}).has_value());
}

TEST_F(DemoCatalogServicesTest, SortPutsTheFieldsInTagOrder) {
    CatalogDocument d(nullptr);
    ASSERT_EQ(d.LoadFromServer("DEMO", 1002), 1);
    d.InsertEntryParts("100  ", U'L', "$$aLate", d.EntryCount());
    ASSERT_EQ(d.Sort(), 1);
    std::vector<std::string> tags;
    for (int i = 0; i < d.EntryCount(); i = d.FieldEndOf(i)) tags.push_back(d.Entry(i).Tag3());
    EXPECT_TRUE(std::is_sorted(tags.begin() + 1, tags.end())) << ::testing::PrintToString(tags);
}

// The fix routines the editor runs: MERGE after a record's fields were pasted (a field
// the record has already is kept once, the rest in tag order), FIXSP from the fix dialog.
TEST_F(DemoCatalogServicesTest, FixRoutinesMergePastedFieldsAndRemoveDoubleBlanks) {
    auto tagsOf = [](const CatalogDocument& d) {
        std::vector<std::string> tags;
        for (int i = 0; i < d.EntryCount(); i = d.FieldEndOf(i)) tags.push_back(d.Entry(i).Tag3());
        return tags;
    };
    CatalogDocument d(nullptr);
    ASSERT_EQ(d.LoadFromServer("DEMO", 1002), 1);
    const auto before = tagsOf(d);
    // Pasted twice: the note comes once, and the record's fields stay.
    d.InsertEntryParts("599  ", U'L', "$$aPasted  note", d.EntryCount());
    d.InsertEntryParts("599  ", U'L', "$$aPasted  note", d.EntryCount());
    ASSERT_NE(d.RunFix("MERGE"), 0);
    const auto after = tagsOf(d);
    EXPECT_EQ(after.size(), before.size() + 1) << ::testing::PrintToString(after);
    EXPECT_TRUE(std::is_sorted(after.begin() + 1, after.end())) << ::testing::PrintToString(after);
    // The editor's block carries single blanks already; FIXSP is served and keeps them.
    EXPECT_EQ(Text(d, "599", U'a'), "Pasted note");
    d.RunFix("FIXSP");
    EXPECT_EQ(Text(d, "599", U'a'), "Pasted note");
    EXPECT_EQ(tagsOf(d), after);
}

// FIXSP on a block with runs of blanks, as the record comes from a file or another
// client (the editor's own blocks carry single blanks): every run becomes one blank,
// in every line, and a line without one comes back as it went.
// A record pasted into a new record: its leader takes the place of the new record's
// blank one, and the copy keeps it when stored.
TEST_F(DemoCatalogServicesTest, ARecordPastedIntoANewOneKeepsItsLeader) {
    CatalogDocument d(nullptr);
    d.ChangeBase("DEMO");
    d.InsertEntryParts("LDR  ", U'L', "  ", 0);
    d.InsertEntryParts("LDR  ", U'L', "00000nam a2200000 i 4500", 1);
    d.InsertEntryParts("24510", U'L', "$$aA copy", 2);
    d.SetFmt("BK");
    d.SetFileName("COPY.MRC");
    ASSERT_NE(d.RunFix("MERGE"), 0);
    std::vector<std::string> leaders;
    for (int i = 0; i < d.EntryCount(); ++i)
        if (d.Entry(i).Tag3() == "LDR")
            leaders.push_back(catalog::EncodeUtf8(d.Entry(i).text));
    EXPECT_EQ(leaders, (std::vector<std::string>{"00000nam a2200000 i 4500"}));
    ASSERT_EQ(d.Send(), 1);
    EXPECT_NE(StoredBlock(d.SysId()).find("LDR  L00000nam a2200000 i 4500"), std::string::npos)
        << StoredBlock(d.SysId());
}

TEST_F(DemoCatalogServicesTest, FixspMakesEveryRunOfBlanksOne) {
    struct Case {
        const char* name;
        std::string sent;
        std::string fixed;
    };
    const Case cases[] = {
        {"two blanks", "$$aPasted  note", "$$aPasted note"},
        {"a long run", "$$aThe      quiet shelf", "$$aThe quiet shelf"},
        {"runs in several subfields", "$$aNorth   and  south$$bA   survey", "$$aNorth and south$$bA survey"},
        {"blanks at the end", "$$aTrailing   ", "$$aTrailing "},
        {"single blanks", "$$aAlready single blanks", "$$aAlready single blanks"},
    };
    auto line = [](const std::string& tag, const std::string& text) {
        const std::string whole = tag + "L" + text;
        char length[8];
        std::snprintf(length, sizeof length, "%04zu", whole.size());
        return length + whole;
    };
    auto& request = catalog::C0203Request::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The title's line and the case's note, the note's run of blanks in the block sent.
        requests::DocumentBlock& block = request.Block();
        block.documentNumber = 1002;
        block.fieldCount = 2;
        block.text = line("24510", "$$aTwo  rivers") + line("500  ", c.sent);
        block.totalLength = static_cast<long>(block.text.size());
        request.Fix(out, "DEMO", "FIXSP");
        ASSERT_EQ(out.status, 0) << out.errorText;
        EXPECT_EQ(std::string(request.Block().Block()),
                  line("24510", "$$aTwo rivers") + line("500  ", c.fixed));
        EXPECT_EQ(request.Block().fieldCount, 2);
    }
}

TEST_F(DemoCatalogServicesTest, TheAdministrativeLibraryOfTheCatalogue) {
    auto& request = requests::C0101Request::Instance();
    request.Execute(out, "DEMO", "ADM");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.GetRecord().subLibraryCount, 1);
    EXPECT_EQ(request.GetRecord().subLibraries[0], "DEMOA");
    request.Execute(out, "DEMO", "HOL");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.GetRecord().subLibraryCount, 0);
}

// The demo's union catalogue: a record's converted form shown, the record added (its link
// field EXTDB set in the local record), refused a second time, found as similar to another
// record of the same title, its locations sent, a field renamed, and deleted again (the
// link gone); an unknown union catalogue is refused.
TEST_F(DemoCatalogServicesTest, ARecordIsAddedToTheUnionCatalogueFoundSimilarAndDeletedAgain) {
    auto linkOf = [&](long doc) {
        CatalogDocument d(nullptr);
        EXPECT_EQ(d.LoadFromServer("DEMO", doc), 1) << doc;
        std::u32string code;
        return d.GetRemoteCatalog(code) ? catalog::EncodeUtf8(code) : std::string();
    };
    auto& record = catalog::C0214Request::Instance();
    record.Insert(out, "DEMO", "DEMO-UNION", 1001);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(record.ConvertedText().rfind("002", 0), 0u) << record.ConvertedText().substr(0, 40);
    EXPECT_NE(record.ConvertedText().find("The Quiet Shelf"), std::string::npos);

    auto& similar = catalog::C0224Request::Instance();
    similar.Execute(out, "DEMO", "DEMO-UNION", 1001, "INSERT");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_FALSE(catalog::CheckSimilarRecords(similar.Answer()).isList)
        << "nothing in the union catalogue yet";

    record.Insert2(out, "DEMO", "DEMO-UNION", 1001);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(linkOf(1001), "DEMO-UNION");
    record.Insert2(out, "DEMO", "DEMO-UNION", 1001);
    EXPECT_EQ(out.status, kStatusFailed) << "added once only";

    // Another record of the same title finds the first as similar.
    CatalogDocument twin(nullptr);
    twin.ChangeBase("DEMO");
    twin.InsertEntryParts("LDR  ", U'L', "00000nam a2200000 i 4500", 0);
    twin.InsertEntryParts("24510", U'L', "$$aThe quiet shelf", 1);
    twin.SetFmt("BK");
    twin.SetFileName("TWIN.MRC");
    ASSERT_EQ(twin.Send(), 1);
    similar.Execute(out, "DEMO", "DEMO-UNION", twin.SysId(), "INSERT");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const auto found = catalog::CheckSimilarRecords(similar.Answer());
    EXPECT_TRUE(found.isList && found.valid) << similar.Answer().substr(0, 80);
    EXPECT_EQ(found.count, 1);

    auto& locations = catalog::C0225Request::Instance();
    locations.ClearLines();
    locations.AddLine("EXTLCL$$aMAIN$$bStacks");
    locations.Execute(out, "DEMO", "DEMO-UNION", 1001, "ADD", "2");
    ASSERT_EQ(out.status, 0) << out.errorText;
    locations.ClearLines();
    locations.AddLine("245  L$$aNot a location");
    locations.Execute(out, "DEMO", "DEMO-UNION", 1001, "ADD", "2");
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_EQ(
        database->QueryOne("SELECT COUNT(*) FROM union_location WHERE doc = 1001", {})->at(0).AsInteger(), 1);

    record.Replace3(out, "DEMO", "DEMO-UNION", 1001, "24510L$$aThe Quiet Shelf, renamed", 5);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(database->QueryOne("SELECT text FROM union_record WHERE doc = 1001", {})
                  ->at(0)
                  .AsText()
                  .find("renamed"),
              std::string::npos);

    record.Delete(out, "DEMO", "DEMO-UNION", 1001);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(linkOf(1001), "");
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM union_record WHERE doc = 1001", {}));
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM union_location WHERE doc = 1001", {}));
    record.Replace2(out, "DEMO", "DEMO-UNION", 1001);
    EXPECT_EQ(out.status, kStatusFailed) << "no longer in the union catalogue";
    record.Insert(out, "DEMO", "NO-SUCH-UNION", 1001);
    EXPECT_EQ(out.status, kStatusFailed);
}

}  // namespace
}  // namespace vorla::demo::test

namespace vorla::demo::test {
namespace {

class DemoLocalOwnerTest : public DemoCatalogServicesTest {
  protected:
    // The owner codes of record 1001 as the owner list shows them.
    std::vector<std::string> Listed() {
        auto& list = catalog::C0218Request::Instance();
        list.SetQuery("DEMO", 1001);
        list.FetchPage(out, 1, 50);
        EXPECT_EQ(out.status, 0) << out.errorText;
        std::vector<std::string> codes;
        // Each line names its sub-library first (the list line's own columns).
        for (const std::string& line : list.Items())
            for (const char* code : {"CHILD", "MAIN", "WEST"})
                if (line.find(code) != std::string::npos) {
                    codes.push_back(code);
                    break;
                }
        return codes;
    }
    // The codes that C0212 GET offers for `action`.
    std::vector<std::string> Offered(const std::string& action) {
        auto& owners = catalog::C0212Request::Instance();
        owners.Get(out, "DEMO", 1001, action);
        EXPECT_EQ(out.status, 0) << out.errorText;
        std::vector<std::string> codes;
        for (int i = 0; i < owners.GetRecord().Owners(); ++i) codes.push_back(owners.GetRecord().owners[i].code);
        return codes;
    }
    // GET, then PUT with `chosen` ticked.
    void Apply(const std::string& action, const std::vector<std::string>& chosen) {
        auto& owners = catalog::C0212Request::Instance();
        owners.Get(out, "DEMO", 1001, action);
        ASSERT_EQ(out.status, 0) << out.errorText;
        catalog::C0212Record& record = owners.GetRecord();
        for (int i = 0; i < record.Owners(); ++i)
            record.owners[i].selected =
                std::find(chosen.begin(), chosen.end(), record.owners[i].code) != chosen.end() ? "Y" : "N";
        owners.Put(out, "DEMO", 1001, action);
    }
};

using Codes = std::vector<std::string>;

TEST_F(DemoLocalOwnerTest, TheOwnersAreListedAndTheCheckedCandidatesAddedOrDeleted) {
    EXPECT_EQ(Listed(), (Codes{"MAIN", "WEST"}));
    auto& list = catalog::C0218Request::Instance();
    EXPECT_EQ(list.Total(), 2);
    EXPECT_FALSE(list.PageHeader().empty());
    EXPECT_TRUE(list.AddAllowed());
    EXPECT_TRUE(list.DeleteAllowed());

    EXPECT_EQ(Offered("ADD"), (Codes{"CHILD"}));
    EXPECT_EQ(Offered("DEL"), (Codes{"MAIN", "WEST"}));

    Apply("ADD", {});
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(Listed(), (Codes{"MAIN", "WEST"})) << "nothing ticked, nothing added";
    Apply("ADD", {"CHILD"});
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(Listed(), (Codes{"CHILD", "MAIN", "WEST"}));
    EXPECT_TRUE(Offered("ADD").empty());
    Apply("DEL", {"MAIN", "WEST"});
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(Listed(), (Codes{"CHILD"}));
}

TEST_F(DemoLocalOwnerTest, CodesThatAreNoSubLibraryAndBadKeysChangeNothing) {
    auto& owners = catalog::C0212Request::Instance();
    owners.Get(out, "DEMO", 1001, "ADD");
    ASSERT_EQ(out.status, 0) << out.errorText;
    catalog::C0212Record& record = owners.GetRecord();
    record.ownerCount = 1;
    record.owners[0].code = "X');D";
    record.owners[0].selected = "Y";
    owners.Put(out, "DEMO", 1001, "ADD");
    EXPECT_EQ(database->QueryOne("SELECT COUNT(*) FROM local_owner WHERE doc = 1001", {})->at(0).AsInteger(), 2);

    struct Case {
        long doc;
        const char* action;
    };
    for (const Case& k : {Case{999999, "ADD"}, Case{1001, "XYZ"}}) {
        owners.Get(out, "DEMO", k.doc, k.action);
        EXPECT_EQ(out.status, kStatusFailed) << k.doc << " " << k.action;
    }
    auto& list = catalog::C0218Request::Instance();
    list.SetQuery("DEMO", 999999);
    list.FetchPage(out, 1, 50);
    EXPECT_NE(out.status, 0);
    // A new record not sent yet: no owners, and none to add before it is stored.
    list.SetQuery("DEMO", 0);
    list.FetchPage(out, 1, 50);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(list.Total(), 0);
    EXPECT_FALSE(list.AddAllowed());
    EXPECT_FALSE(list.DeleteAllowed());
}

TEST_F(DemoLocalOwnerTest, WithoutCatalogEditTheListOffersNeitherAddNorDeleteAndPutIsRefused) {
    ASSERT_TRUE(database->Query("UPDATE staff SET privileges = 'LOAN' WHERE user = 'DEMO'", {}));
    EXPECT_EQ(Listed(), (Codes{"MAIN", "WEST"}));
    EXPECT_FALSE(catalog::C0218Request::Instance().AddAllowed());
    EXPECT_FALSE(catalog::C0218Request::Instance().DeleteAllowed());
    Apply("ADD", {"CHILD"});
    EXPECT_NE(out.status, 0);
    EXPECT_EQ(database->QueryOne("SELECT COUNT(*) FROM local_owner WHERE doc = 1001", {})->at(0).AsInteger(), 2);
}

}  // namespace
// A record sent with its field DEL "Y" goes from the catalogue: not found by its words nor
// readable, also after the server starts again. One that still has items or holdings
// records stays, with the check's finding that says why, whether the cataloguer stops at
// the findings or stores anyway.
TEST_F(DemoCatalogServicesTest, ARecordSentForDeletionGoesUnlessItemsOrHoldingsKeepIt) {
    const auto newRecord = [&](const std::string& title) {
        CatalogDocument d(nullptr);
        d.ChangeBase("DEMO");
        d.InsertEntryParts("LDR  ", U'L', "00000nam a2200000 i 4500", 0);
        d.InsertEntryParts("24510", U'L', "$$a" + title, 1);
        d.SetFmt("BK");
        d.SetFileName("DELREC.MRC");
        EXPECT_EQ(d.Send(), 1);
        return d.SysId();
    };
    const long held = newRecord("Quayside Ledgers");
    ASSERT_TRUE(database->Query("INSERT INTO catalog_holding(hol_doc, lib, doc, own_text) VALUES (900101, 'DEMO', ?, "
                                "'Stacks')",
                                {held}));
    const long loose = newRecord("Driftwood Almanac");
    struct Case {
        long doc;
        const char* word;    // a word of its title
        const char* finding; // empty: the record goes
    };
    int accept = 2;  // the check's findings: 2 stops there, 1 stores anyway
    CatalogDocument::SetCheckErrorsRunner([&](const win::Window*, const std::string&) { return accept; });
    for (const Case& c : {Case{1019, "bridge", "The record has items: delete them first"},
                          Case{held, "quayside", "The record has holdings records: delete them first"},
                          Case{loose, "driftwood", ""}}) {
        SCOPED_TRACE(c.doc);
        for (int answer : {2, 1}) {
            accept = answer;
            CatalogDocument d(nullptr);
            ASSERT_EQ(d.LoadFromServer("DEMO", c.doc), 1);
            d.InsertEntryParts("DEL  ", U'L', "$$aY", d.EntryCount());
            if (answer == 1)
                script_->AnswerMessageBox(win::cmd::Ok);  // the refusal of the record stored anyway
            const int sent = d.Send();
            if (*c.finding == '\0') {
                EXPECT_EQ(sent, 1);
                break;
            }
            if (answer == 2) {
                EXPECT_EQ(sent, 2);
                bool named = false;
                for (const std::string& m : d.CheckResults().Messages())
                    named = named || m.find(c.finding) != std::string::npos;
                EXPECT_TRUE(named) << ::testing::PrintToString(d.CheckResults().Messages());
            } else {
                EXPECT_EQ(sent, 0);
            }
            EXPECT_EQ(Found("WRD", c.word), (std::vector<long>{c.doc}));
        }
    }
    EXPECT_TRUE(Found("WRD", "driftwood").empty());
    EXPECT_FALSE(database->QueryOne("SELECT doc FROM catalog_record WHERE doc = ?", {loose}));
    StopServer();
    StartServer();
    EXPECT_TRUE(Found("WRD", "driftwood").empty());
    EXPECT_EQ(Found("WRD", "bridge"), (std::vector<long>{1019}));
    script_->AnswerMessageBox(win::cmd::Ok);
    CatalogDocument gone(nullptr);
    EXPECT_EQ(gone.LoadFromServer("DEMO", loose), 0);
}

}  // namespace vorla::demo::test
