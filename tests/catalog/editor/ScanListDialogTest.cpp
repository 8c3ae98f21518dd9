// The index scan against the stand-in server: the MARC 21 tag and indicator
// rules alone, which scan code serves a field, the text scanned, a server
// that always has more, external bases and the heading written back.
#include <gtest/gtest.h>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/ScanListDialog.h"
#include "catalog/records/requests/IndexScanRequests.h"
#include "core/ServiceRouter.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "requests/SessionServices.h"
#include "search/DatabaseListFile.h"
#include "tests/catalog/editor/CatalogDialogFixture.h"

namespace vorla::catalog::test {
namespace {

namespace cmd = win::cmd;

TEST(Marc21FieldHead, FieldAndHeadingPairs) {
    struct Case {
        const char* field;
        const char* heading;
        const char* result;
    } cases[] = {
        {"1001 ", "1102 ", "1102 "},  // tag digits and both indicators from the heading
        {"65000", "151 0", "65100"},  // 650: tag digits only, the field's indicators
        {"655 7", "150  ", "650 7"}, {"73012", "1300 ", "730 2"},  // 730 keeps a second indicator 2
        {"73011", "1300 ", "730  "},                               // ... and drops any other
        {"13000", "1300 ", "130  "},  // 130: first from the heading's second, second blank
        {"13000", "130", "130  "},    // a short heading line gives a blank
        {"63004", "1300 ", "630 4"},  // 630 keeps its second indicator
        {"61020", "15100", "61020"},  // 610 with a 151 heading is kept
        {"61020", "410 0", "61020"}, {"24510", "1001 ", "24510"},  // 24X, 440, a 9 in either tag: kept
        {"44000", "1001 ", "44000"}, {"59000", "1001 ", "59000"},
        {"1001 ", "1901 ", "1001 "}, {"25500", "1001 ", "25500"},
        {"08000", "1001 ", "08000"}, {"A0012", "1001 ", "A0012"},  // a letter in the field's tag: kept
        {"700a ", "1102 ", "710a "},  // a letter indicator: the indicators restored
        {"7001 ", "1102 ", "7102 "},  // 6XX and 7XX keep their second indicator
        {"6001 ", "1112 ", "6112 "}, {"6001 ", "111", "611  "},  // a heading without indicators
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Marc21FieldHead(c.field, c.heading), c.result) << c.field << " + " << c.heading;
    }
}

TEST(ScanCodes, PatternsAndColumns) {
    struct Match {
        const char* pattern;
        const char* key;
        bool matches;
    } matches[] = {
        {"100--a", "100  a", true},  // blank indicators match '-'
        {"100  a", "100--a", true},  {"100#-#", "1001 d", true},  {"1001-a", "1002 a", false},
        {"700###", "100  a", false}, {"100##a", "100  b", false}, {"100", "100  a", false},
    };
    for (const Match& m : matches)
        EXPECT_EQ(ScanPatternMatches(m.pattern, m.key), m.matches) << m.pattern << " / " << m.key;
    ScanCode header;
    header.key = "BASES ";
    header.bases = {"LIB01", "OTHER", "LIB01", "", "EXT01"};
    ScanCode row;
    row.key = "100###";
    row.codes = "abcd";
    row.bases = {"AUT", "WAU", "AU2", "XXX", "AUZ"};
    std::string own, merge;
    std::vector<ScanCandidate> others;
    ASSERT_TRUE(FindScanCodes({header, row}, "1001 a", "LIB01", own, others, merge));
    EXPECT_EQ(own, "AUT");
    EXPECT_EQ(merge, "abcd");
    // The second column of the own base is a candidate; a column without a base is none.
    ASSERT_EQ(others.size(), 3u);
    EXPECT_EQ(others[0].base, "OTHER");
    EXPECT_EQ(others[1].base, "LIB01");
    EXPECT_EQ(others[1].scanCode, "AU2");
    EXPECT_EQ(others[2].base, "EXT01");
    EXPECT_FALSE(FindScanCodes({header, row}, "2451 a", "LIB01", own, others, merge));
    EXPECT_FALSE(FindScanCodes({}, "1001 a", "LIB01", own, others, merge));
}

class ScanListDialogTest : public CatalogDialogFixture {
  protected:
    void SetUp() override {
        CatalogDialogFixture::SetUp();
        // An external base's library answers on the same server.
        std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "library.ini", std::ios::binary)
            << vorla::test::LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n"
            << vorla::test::LibraryLine("Outside", "EXT01", server.ServerText()) << "\n";
        router.reset();
        router = std::make_unique<ServiceRouter>();
        // Scan rows: the own base LIB01, another (BASE2) and an external one.
        TableFile("LIB01", "scancode.dat",
                  "BASES                       LIB01                BASE2                EXTZ\n"
                  "100### abcd                 AUT                                       ZAU\n"
                  "245### ab                   TIT                  TIT2\n"
                  "650### avx                  SUB\n");
        std::string bases;
        for (const auto& [name, code, library] :
             std::vector<std::array<std::string, 3>>{{"Own records", "LIB01", "LIB01"},
                                                     {"Second base", "BASE2", "LIB01"},
                                                     {"Outside", "EXTZ", "EXT01"}})
            bases += DatabaseListFile::FormatRow({name, code, library, ""}) + "\n";
        fs::create_directories(Profile() / "catalog" / "tab");
        std::ofstream(Profile() / "catalog" / "tab" / "SearBase.dat", std::ios::binary) << bases;
        MakeTables();
        document = std::make_unique<CatalogDocument>(nullptr);
        document->ChangeBase("LIB01");
        document->InsertEntryParts("1001 ", U'L', "$$aMarlowe, Ruth$$d1950-", document->EntryCount());
        document->InsertEntryParts("24510", U'L', "$$aThe quiet shelf", document->EntryCount());
        document->cursorEntry = 0;
        Answer<C0211Record>("", [](const C0211Record& asked, C0211Record& r) { r.text = "N:" + asked.text; });
        Page("TEXT", {"Heading", "Marlowe, Anne", "Marlowe, Ruth", "Marlowe, Zoe"}, 1, "A", "Z");
    }
    // A page: its lines (the heading first), lines before, and the two keys.
    void Page(const std::string& sub, const std::vector<std::string>& lines, long before,
              const std::string& keyBefore, const std::string& keyAfter) {
        // Each line keyed by its heading number, base and document (0: several).
        TaggedStringList header;
        std::vector<std::string> keyed{BuildColumnHeader(header, "CAT_SCAN_LIB_LIST", 'L')};
        for (std::size_t i = 1; i < lines.size(); ++i) {
            TaggedStringList values;
            values.Add('L', lines[i]);
            values.Add('L', "1");
            values.SetKey("00000000" + std::to_string(i) + "LIB01000000000");
            keyed.push_back(BuildColumnLine(values, "CAT_SCAN_LIB_LIST", 'L'));
        }
        Reply<C0208Record>(sub, [=](C0208Record& r) {
            r.lineCount = static_cast<long>(keyed.size());
            r.lines = vorla::test::Entries(keyed);
            r.linesBefore = before;
            r.keyBefore = keyBefore;
            r.keyAfter = keyAfter;
        });
    }
    // As RunScanListDialog, with `act` done in the dialog when it opens.
    int Run(int local, int fieldMode, std::function<void(ScanListDialog&)> act) {
        bool ok = false;
        ScanListDialog dialog(nullptr, *document, local, fieldMode, ok);
        if (!ok)
            return cmd::Cancel;
        script->OnDialog([act](win::Dialog& d) {
            act(static_cast<ScanListDialog&>(d));
            if (!d.IsEnded())
                d.EndDialog(cmd::Cancel);
        });
        return dialog.DoModal();
    }
    int EntryIndex(const std::string& tag) const {
        for (int i = 0; i < document->EntryCount(); ++i)
            if (document->Entry(i).Tag3() == tag)
                return i;
        return -1;
    }
    std::unique_ptr<CatalogDocument> document;
};

TEST_F(ScanListDialogTest, TheFieldsTextIsNormalisedAndScannedInTheOwnBase) {
    int lines = -1, selected = -1;
    EXPECT_EQ(Run(1, 1,
                  [&](ScanListDialog& d) {
                      lines = d.List().LineCount();
                      selected = d.List().GetCurSel();
                  }),
              cmd::Cancel);
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(selected, 1);  // one line before the text
    const auto asked = SentOf<C0208Record>("C0208");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front()->scanCode, "AUT");
    EXPECT_EQ(asked.front()->base, "LIB01");
    EXPECT_EQ(asked.front()->scanText, "N:$$aMarlowe, Ruth$$d1950-");
    EXPECT_EQ(asked.front()->includeAuthority, "Y");
}

TEST_F(ScanListDialogTest, AServerThatAlwaysHasMoreIsAskedWithinBounds) {
    // Every page adds lines and says there is more: the fill stops at 2000 lines.
    server.SetReplyMaker("C0208", "SEQ", [n = 0](const std::string& request) mutable {
        auto r = requests::MakeRecord<C0208Record>();
        r->SetImage(request);
        r->Unpack();
        r->header.returnStatus = 0;
        std::vector<std::string> lines{"Heading"};
        for (int i = 0; i < 16; ++i) lines.push_back("Line " + std::to_string(++n));
        r->lineCount = 17;
        r->lines = vorla::test::Entries(lines);
        r->keyAfter = "K" + std::to_string(n);
        r->keyBefore = "";
        r->Pack();
        return vorla::test::ScriptedReply::FromRecord(r->Image());
    });
    int lines = 0;
    Run(1, 1, [&](ScanListDialog& d) {
        d.Fill();
        lines = d.List().LineCount();
    });
    EXPECT_EQ(lines, ScanListDialog::kMaxLines);
    // A server whose pages stop adding lines ends the fill at once.
    Reply<C0208Record>("SEQ", [](C0208Record& r) {
        r.lineCount = 1;
        r.lines = vorla::test::Entries({"Heading"});
        r.keyAfter = "Z";
    });
    server.SetReplyMaker("C0208", "SEQ", nullptr);
    const std::size_t before = SentOf<C0208Record>("C0208").size();
    Run(1, 1, [&](ScanListDialog& d) {
        d.Fill();
        lines = d.List().LineCount();
    });
    EXPECT_EQ(lines, 3);
    EXPECT_LE(SentOf<C0208Record>("C0208").size() - before, 3u);
}

TEST_F(ScanListDialogTest, WhichBaseServesTheField) {
    // No row for the field.
    document->cursorEntry = 0;
    document->MutableEntry(0).tag = {U'5', U'0', U'0', U' ', U' '};
    EXPECT_EQ(Run(1, 1, [](ScanListDialog&) {}), cmd::Cancel);
    EXPECT_NE(Boxes().find("No index serves the field 500"), std::string::npos) << Boxes();
    document->MutableEntry(0).tag = {U'1', U'0', U'0', U'1', U' '};
    // Subfield mode on a field without a code: no scan.
    document->MutableEntry(0).code = U' ';
    EXPECT_EQ(Run(1, 0, [](ScanListDialog&) {}), cmd::Cancel);
    EXPECT_NE(Boxes().find("Place the cursor on a subfield"), std::string::npos) << Boxes();
    document->MutableEntry(0).code = U'a';
    // SCAN_OTHER of a 245 field: exactly one other base, no choice shown.
    document->cursorEntry = EntryIndex("245");
    const int dialogs = script->DialogsRun();
    std::string base;
    Run(0, 1, [&](ScanListDialog& d) { base = d.Base(); });
    EXPECT_EQ(base, "BASE2") << Boxes();
    EXPECT_EQ(script->DialogsRun(), dialogs + 1);
    // 650 has no other base.
    document->InsertEntryParts("650 0", U'L', "$$aRivers", document->EntryCount());
    document->cursorEntry = EntryIndex("650");
    EXPECT_EQ(Run(0, 1, [](ScanListDialog&) {}), cmd::Cancel);
    EXPECT_NE(Boxes().find("in any database other than LIB01"), std::string::npos) << Boxes();
}

TEST_F(ScanListDialogTest, AnExternalBaseIsScannedBySubfieldOnly) {
    document->cursorEntry = 0;
    // SCAN_OTHER of the 100 field: its only other base is external.
    EXPECT_EQ(Run(0, 1, [](ScanListDialog&) {}), cmd::Cancel);
    EXPECT_NE(Boxes().find("cannot be scanned by a whole field"), std::string::npos) << Boxes();
    bool expandShown = true;
    std::string text;
    Run(0, 0, [&](ScanListDialog& d) {
        expandShown = d.Item(ScanListDialog::kExpand)->IsVisible();
        text = d.ScanText();
    });
    EXPECT_FALSE(expandShown) << Boxes();
    EXPECT_EQ(text, "N:Marlowe, Ruth");  // the field's first subfield is normalised too
}

TEST_F(ScanListDialogTest, TheScanTextEndsWithTheLastSubfieldThatFits) {
    CatalogDocument big(nullptr);
    big.ChangeBase("LIB01");
    std::string line;
    for (int i = 0; i < 20; ++i) line += "$$a" + std::string(150, static_cast<char>('a' + i));
    big.InsertEntryParts("1001 ", U'L', line, 0);
    big.cursorEntry = 0;
    Answer<C0211Record>("", [](const C0211Record& asked, C0211Record& r) { r.text = asked.text; });
    std::string text;
    script->OnDialog([&](win::Dialog& d) {
        text = static_cast<ScanListDialog&>(d).ScanText();
        d.EndDialog(cmd::Cancel);
    });
    RunScanListDialog(nullptr, big, 1, 1);
    // 153 characters a subfield: 13 fit within 2000.
    EXPECT_EQ(text.size(), 13u * 153u);
    EXPECT_EQ(text.substr(text.size() - 150), std::string(150, 'm'));
}

// JumpTo starts from the selected heading's text; when the server cannot give
// it, the error is shown and no jump dialog opens.
TEST_F(ScanListDialogTest, AJumpWhoseHeadingCannotBeReadStops) {
    Status("C0205", "JUMP", 12, "no such heading");
    document->cursorEntry = 0;
    const int before = script->DialogsRun();
    Run(1, 1, [](ScanListDialog& d) {
        d.List().SetCurSel(1);
        d.Send(win::msg::Command, ScanListDialog::kJumpTo, 0);
    });
    EXPECT_EQ(script->DialogsRun() - before, 1);
    EXPECT_NE(Boxes().find("no such heading"), std::string::npos) << Boxes();
}

TEST_F(ScanListDialogTest, AChosenHeadingIsWrittenIntoTheField) {
    Reply<C0205Record>("", [](C0205Record& r) {
        r.headingTag = "1102 ";
        r.headingText = "$$aMarlowe Society$$bArchive";
    });
    Reply<requests::C0151Record>("", [](requests::C0151Record& r) { r.value = "1"; });
    document->cursorEntry = 0;
    EXPECT_EQ(Run(1, 1,
                  [](ScanListDialog& d) {
                      d.List().SetCurSel(2);
                      d.Send(win::msg::Command, cmd::Ok, 0);
                  }),
              cmd::Ok);
    EXPECT_EQ(document->Entry(0).TagText(), "1102 ");
    EXPECT_EQ(EncodeUtf8(document->Entry(0).text), "Marlowe Society");
    // Subfield mode: the heading's subfields joined without separators.
    document->SetTagText("1001 ", 0, true);
    document->cursorEntry = 0;
    EXPECT_EQ(Run(1, 0,
                  [](ScanListDialog& d) {
                      d.List().SetCurSel(1);
                      d.Send(win::msg::Command, cmd::Ok, 0);
                  }),
              cmd::Ok)
        << Boxes();
    EXPECT_EQ(EncodeUtf8(document->Entry(0).text), "Marlowe SocietyArchive");
    EXPECT_EQ(document->cursorColumn, 7);
    // A failing heading request keeps the dialog open and the record unchanged.
    Status("C0205", "", 14, "Heading gone");
    bool open = false;
    Run(1, 0, [&](ScanListDialog& d) {
        d.Send(win::msg::Command, cmd::Ok, 0);
        open = !d.IsEnded();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(EncodeUtf8(document->Entry(0).text), "Marlowe SocietyArchive");
}

}  // namespace
}  // namespace vorla::catalog::test
