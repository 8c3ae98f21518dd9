// The editor's list dialogs: what each lists, what OK hands back, and the
// ways out of each (OK and Cancel where a person can always leave).
#include <gtest/gtest.h>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogListDialogs.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "forms/AListBox.h"
#include "requests/SessionServices.h"
#include "tests/catalog/editor/CatalogDialogFixture.h"

namespace vorla::catalog::test {
namespace {

namespace cmd = win::cmd;

class CatalogListDialogsTest : public CatalogDialogFixture {
  protected:
    // The lines of the dialog as it opens, its OK and Cancel state, then `act`.
    struct Seen {
        // The -1 values tell a dialog that did not open from one that opened with an empty list,
        // which gives 0 lines.
        int lines = -1, selected = -1;
        bool okEnabled = false, okVisible = false, cancelVisible = false;
        std::vector<std::string> keys;
        std::vector<std::string> texts;
    };
    // Fills `seen` when the dialog runs.
    template <class D>
    void Look(std::function<void(D&)> act = {}) {
        // Cleared on each call, so that nothing seen in an earlier dialog can satisfy the checks
        // on the next one.
        seen = Seen{};
        // The callback runs later, when the dialog does, so it holds its own copy of `act`; Look
        // has returned by then.
        script->OnDialog([this, act](win::Dialog& d) {
            // The cast is unchecked: D must be the class of the dialog that the next Run function
            // opens.
            auto& dialog = static_cast<D&>(d);
            AListBox& list = dialog.List();
            // Everything is noted before `act` runs, so the values describe the dialog as it
            // opened and not what the test did to it.
            seen.lines = list.LineCount();
            seen.selected = list.GetCurSel();
            seen.okEnabled = d.Item(cmd::Ok)->IsEnabled();
            seen.okVisible = d.Item(cmd::Ok)->IsVisible();
            seen.cancelVisible = d.Item(cmd::Cancel)->IsVisible();
            for (int i = 0; i < list.LineCount(); ++i) {
                std::string key;
                list.GetLineText(key, i);
                seen.keys.push_back(key);
                seen.texts.push_back(list.LineAt(i));
            }
            if (act)
                act(dialog);
            // A dialog that is still open, because `act` was empty or its OK was refused, is
            // closed here. Run then returns Cancel, which is how the tests recognise a refused OK.
            if (!d.IsEnded())
                d.EndDialog(cmd::Cancel);
        });
    }
    Seen seen;
    // Sends the command and does not end the dialog itself, so the dialog's own handling decides
    // whether OK is accepted, even with the button disabled or hidden.
    static void Ok(win::Dialog& d) { d.Send(win::msg::Command, cmd::Ok, 0); }
};

TEST_F(CatalogListDialogsTest, TagTextMatchesItsKeyWithWildcardsAndTheTypedBeginning) {
    // tag_text.dat: tag, indicators at 4, script at 7, subfield code at 9, text from 11.
    TableFile("LIB01", "tag_text.dat",
              "245 10 L a Annual report\n"
              "245 #0 L a Annals//kept for old records\n"
              "245 10 L b Bulletin\n"
              "100 1  L a Other field\n");
    // Made after the file is written, so that the tables are read with it in place.
    MakeTables();
    // The input is laid out as script, three tag characters, two indicators, subfield code and
    // typed text: "L24530aAnn" is L, 245, 30, a and "Ann". The first line then fails on its
    // indicator 1, and the one with '#' matches.
    struct Case {
        const char* input;
        std::vector<std::string> keys;
        const char* set;
    } cases[] = {
        {"L24510aAnn", {"Annual report", "Annals"}, "CAT_TAG_TEXT_2"},
        {"L24530aAnn", {"Annals"}, "CAT_TAG_TEXT_2"},                // '#' takes any first indicator
        {"L24510a", {"Annual report", "Annals"}, "CAT_TAG_TEXT_2"},  // an empty text lists all
        {"L24510aAnnu   ", {"Annual report"}, "CAT_TAG_TEXT_1"},     // trailing blanks dropped
        {"L24510b", {"Bulletin"}, "CAT_TAG_TEXT_1"},
        {"L24510c", {}, "CAT_TAG_TEXT_1"},
    };
    for (const Case& c : cases) {
        std::string out = "unchanged";
        Look<TagTextDialog>();
        EXPECT_EQ(RunTagTextDialog(nullptr, c.input, out), cmd::Cancel);
        EXPECT_EQ(seen.keys, c.keys) << c.input;
        EXPECT_EQ(seen.okEnabled, !c.keys.empty()) << c.input;
        EXPECT_EQ(seen.selected, c.keys.empty() ? -1 : 0) << c.input;
        std::string input = c.input;
        // ColumnSetFor is given the text without trailing blanks, so they are cut here. In
        // "L24510aAnnu   " the last non-blank is at 10, and 10 - 6 keeps four characters, "Annu".
        // Inputs of seven characters have no text to cut.
        if (input.size() > 7)
            input = input.substr(0, 7) + input.substr(7, input.find_last_not_of(' ') - 6);
        // The two-column set is expected as soon as one matching entry has an explanation after
        // "//". "Annu" matches just the entry without one and gets the single column, as does an
        // input that matches nothing.
        EXPECT_STREQ(TagTextDialog::ColumnSetFor(tables->Current().tagTexts, input), c.set) << c.input;
        EXPECT_EQ(out, "unchanged");
    }
    // An entry without "//" among entries with one shows an empty explanation.
    Look<TagTextDialog>([](TagTextDialog& d) {
        // The second line is "Annals//kept for old records"; what is handed back is the part
        // before "//".
        d.List().SetCurSel(1);
        Ok(d);
    });
    std::string out;
    EXPECT_EQ(RunTagTextDialog(nullptr, "L24510a", out), cmd::Ok);
    EXPECT_EQ(out, "Annals");
    ASSERT_EQ(seen.texts.size(), 2u);
    EXPECT_EQ(seen.texts[0].find("kept"), std::string::npos);
    EXPECT_NE(seen.texts[1].find("kept for old records"), std::string::npos) << seen.texts[1];
}

TEST_F(CatalogListDialogsTest, FormFormatHandsBackTheFormCodeAndNeverAnEmptyOk) {
    TableFile("LIB01", "scr_007.eng", "! forms\na L Map\nc L Electronic resource\nx\n");
    MakeTables();
    // A value that no form in the table has, so that an untouched output can be told from a chosen
    // one.
    char form = '?';
    Look<FormFormatDialog>([](FormFormatDialog& d) {
        d.List().SetCurSel(1);
        Ok(d);
    });
    EXPECT_EQ(RunFormFormatDialog(nullptr, "LIB01", "007", form), cmd::Ok);
    EXPECT_EQ(form, 'c');
    // The file has four lines: the one starting with '!' and the bare "x" are not listed.
    EXPECT_EQ(seen.lines, 2);
    // No forms file: OK is disabled, Enter does nothing and the output stays.
    form = '?';
    Look<FormFormatDialog>([](FormFormatDialog& d) { Ok(d); });
    EXPECT_EQ(RunFormFormatDialog(nullptr, "LIB01", "006", form), cmd::Cancel);
    EXPECT_EQ(seen.lines, 0);
    EXPECT_FALSE(seen.okEnabled);
    EXPECT_EQ(form, '?');
}

TEST_F(CatalogListDialogsTest, TheShippedScriptsTableNamesEachScriptWhole) {
    // The installation's table, as the new field dialog shows its current entry: a name,
    // not what is left of another table's line after its fifth column.
    CatalogTables& t = MakeTables();
    t.LoadRequestLanguages();
    std::vector<std::string> names;
    for (const auto& entry : t.RequestLanguages()) names.push_back(entry.name);
    // Comparing whole vectors also fixes the order in which the table lists the scripts.
    EXPECT_EQ(names, (std::vector<std::string>{"Latin", "Arabic", "Cyrillic"}));
    EXPECT_EQ(t.RequestLanguages().front().script, 'L');
}

TEST_F(CatalogListDialogsTest, CharacterSetKeepsTheCurrentEntryWithoutASelection) {
    // Replaces the installed table with three entries in a known order. The stream creates the
    // file but not its folder, which the installation has to provide.
    std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "eng" / "req_lng.dat", std::ios::binary)
        << "L L Latin\nC L Cyrillic\nA R Arabic\n";
    CatalogTables& t = MakeTables();
    t.LoadRequestLanguages();
    // Fatal on failure, because the indexes 1 and 2 used from here on need three entries.
    ASSERT_EQ(t.RequestLanguages().size(), 3u);
    t.currentRequestLanguage = 1;
    Look<CharacterSetDialog>([](CharacterSetDialog& d) {
        d.List().SetCurSel(2);
        Ok(d);
    });
    EXPECT_EQ(RunCharacterSetDialog(nullptr), cmd::Ok);
    EXPECT_EQ(seen.selected, 1);  // the current entry preselected
    EXPECT_EQ(t.currentRequestLanguage, 2);
    Look<CharacterSetDialog>([](CharacterSetDialog& d) {
        // With no line selected OK must not store -1 as the current entry, so the 2 chosen before
        // remains.
        d.List().SetCurSel(-1);
        Ok(d);
    });
    RunCharacterSetDialog(nullptr);
    EXPECT_EQ(t.currentRequestLanguage, 2);
}

TEST_F(CatalogListDialogsTest, FixRoutinesOfferedByTheRecordsState) {
    // For an existing record (0) N is offered, while Y and c are not. For a new one (1) N is not
    // offered, Y is with or without a number, and C needs a number other than 0. A small y counts
    // as Y.
    struct Case {
        char flag;
        int newDocument;
        long number;
        bool offered;
    } cases[] = {
        {'N', 0, 5, true},  {'Y', 0, 5, false}, {'c', 0, 5, false}, {'Y', 1, 5, true}, {'C', 1, 5, true},
        {'N', 1, 5, false}, {'Y', 1, 0, true},  {'C', 1, 0, false}, {'y', 1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixDocDialog::Offered(c.flag, c.newDocument, c.number), c.offered)
            << c.flag << c.newDocument << c.number;
    TableFile("LIB01", "fix_doc.eng", "FIX01 L N Clean up\nFIX02 L Y New record\nFIX03 L C Copy\n");
    MakeTables();
    std::string routine;
    Look<FixDocDialog>([](FixDocDialog& d) { Ok(d); });
    // A new record without a number: N is out because the record is new and C because it has no
    // number, which leaves FIX02.
    EXPECT_EQ(RunFixDocDialog(nullptr, routine, 1, 0), cmd::Ok);
    EXPECT_EQ(seen.keys, std::vector<std::string>{"FIX02"});
    EXPECT_EQ(routine, "FIX02");
}

TEST_F(CatalogListDialogsTest, OpenTagWritesTheCharacterSetTagAndIndicators) {
    TableFile("LIB01", "codes.eng",
              "24510 Y N N N Title           L Title statement\n"
              "246   N N N N Other title     L Varying form of title\n");
    std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "eng" / "req_lng.dat", std::ios::binary)
        << "L L Latin\nC L Cyrillic\n";
    CatalogTables& t = MakeTables();
    t.LoadRequestLanguages();
    // Makes Cyrillic current, and the C at the front of the result comes from here, not from the L
    // in the codes line. The tag with its indicators and one blank follow.
    t.currentRequestLanguage = 1;
    std::string head;
    Look<OpenTagDialog>([](OpenTagDialog& d) { Ok(d); });
    EXPECT_EQ(RunOpenTagDialog(nullptr, head), cmd::Ok);
    EXPECT_EQ(seen.keys, std::vector<std::string>{"24510"});  // a 'N' in the seventh column is not offered
    EXPECT_EQ(head, "C24510 ");
}

TEST_F(CatalogListDialogsTest, DocumentFormatCanAlwaysBeLeft) {
    MakeTables();
    // No formats file and may-cancel 0: Cancel shows and OK is disabled.
    std::string format = "??";
    Look<DocumentFormatDialog>();
    // Asking for no Cancel is overruled when there is nothing to choose, since with OK disabled
    // the dialog would have no way out.
    EXPECT_EQ(RunDocumentFormatDialog(nullptr, format, 0), cmd::Cancel);
    EXPECT_TRUE(seen.cancelVisible);
    EXPECT_FALSE(seen.okEnabled);
    EXPECT_EQ(format, "??");
    // With formats and may-cancel 0 only OK leaves; with 1 Cancel shows.
    TableFile("LIB01", "formats.eng", "BK L Books\nSE L Serials\n");
    // The tables are not made again after the file is written, and the dialog still has to find
    // both formats: that there were none a moment ago must not be remembered.
    Look<DocumentFormatDialog>([](DocumentFormatDialog& d) {
        // The command can arrive although the button is hidden, so the dialog itself has to ignore
        // it and stay open.
        d.Send(win::msg::Command, cmd::Cancel, 0);
        EXPECT_TRUE(d.IsVisible());
        d.List().SetCurSel(1);
        Ok(d);
    });
    EXPECT_EQ(RunDocumentFormatDialog(nullptr, format, 0), cmd::Ok);
    EXPECT_FALSE(seen.cancelVisible);
    EXPECT_EQ(format, "SE");
    Look<DocumentFormatDialog>();
    RunDocumentFormatDialog(nullptr, format, 1);
    EXPECT_TRUE(seen.cancelVisible);
}

TEST_F(CatalogListDialogsTest, CheckFindingsWithTheBlockingFlagCannotBeAccepted) {
    MakeTables();
    // OK is sent in both rounds. With Y the button is hidden and the command refused, so Look
    // closes the dialog and the result is Cancel; with N the findings can be accepted.
    for (const char* flag : {"Y", "N"}) {
        Reply<C0209Record>("", [&](C0209Record& r) {
            r.messageFlag = flag;
            // The count includes the header entry, which is not listed, so three messages give two
            // lines.
            r.messageCount = 3;
            r.messages = vorla::test::Entries({"Header", "Line 1 missing 245", "Line 4 bad date"});
        });
        Look<CheckDocErrorsDialog>([](CheckDocErrorsDialog& d) { Ok(d); });
        const int result = RunCheckDocErrorsDialog(nullptr, "LIB01", "KEY", {1, 4}, "t1", "t2");
        EXPECT_EQ(seen.lines, 2) << flag;
        EXPECT_EQ(seen.okVisible, std::string(flag) == "N");
        EXPECT_EQ(result, std::string(flag) == "N" ? cmd::Ok : cmd::Cancel) << flag;
    }
    // More lines than the request carries: refused before anything is sent.
    const std::size_t sent = server.Requests().size();
    // Forty-one lines, one more than the 40 allowed. What the lines are does not matter, so all
    // have the same number.
    const std::vector<long> many(41, 3);
    EXPECT_EQ(RunCheckDocErrorsDialog(nullptr, "LIB01", "KEY", many, "", ""), -1);
    EXPECT_EQ(server.Requests().size(), sent);
    EXPECT_NE(Boxes().find("more than 40"), std::string::npos) << Boxes();
    // A server failure is shown and no dialog opens.
    Status("C0209", "", 14, "Record locked");
    // Noted first, because the dialogs opened above are already in the count.
    const int dialogs = script->DialogsRun();
    EXPECT_EQ(RunCheckDocErrorsDialog(nullptr, "LIB01", "KEY", {1}, "", ""), -1);
    EXPECT_EQ(script->DialogsRun(), dialogs);
}

TEST_F(CatalogListDialogsTest, CatalogerLinesAndPrintouts) {
    // A subfield runs up to the next "$$" or the end of the line and loses its trailing blanks;
    // one that is not there gives an empty text.
    EXPECT_EQ(CatalogerInfoDialog::CatSubfield("$$aANNA  $$b40$$c20240301", "$$a"), "ANNA");
    EXPECT_EQ(CatalogerInfoDialog::CatSubfield("$$aANNA$$b40", "$$h"), "");
    EXPECT_EQ(CatalogerInfoDialog::CatSubfield("$$b40$$c20240301", "$$c"), "20240301");
    MakeTables();
    CatalogDocument document(nullptr);
    document.ChangeBase("LIB01");
    // An empty printout table: a message and no dialog.
    Reply<requests::C0104Record>("", [](requests::C0104Record& r) { r.entryCount = 0; });
    std::string printout;
    EXPECT_EQ(RunPrintFormatDialog(nullptr, document, printout), -1);
    EXPECT_NE(Boxes().find("no printouts"), std::string::npos) << Boxes();
    // No dialog has run earlier in this test, so the total itself must be 0.
    EXPECT_EQ(script->DialogsRun(), 0);
}

// (A test of its own: the router keeps the code table's reply.)
TEST_F(CatalogListDialogsTest, PrintoutsOfTheLibrary) {
    MakeTables();
    CatalogDocument document(nullptr);
    document.ChangeBase("LIB01");
    std::string printout;
    Reply<requests::C0104Record>("", [](requests::C0104Record& r) {
        r.entryCount = 3;
        r.entryData = vorla::test::Entries({"Printout", "Full record", "Card"});
    });
    Look<PrintFormatDialog>([](PrintFormatDialog& d) {
        d.List().SetCurSel(1);
        Ok(d);
    });
    EXPECT_EQ(RunPrintFormatDialog(nullptr, document, printout), cmd::Ok);
    EXPECT_EQ(seen.lines, 2);
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_EQ(printout, "Card");
}

TEST_F(CatalogListDialogsTest, TheSendLevelIsItsLeadingDigits) {
    // Reading stops at the first character that is not a digit, so "4x" gives 4. Without a digit
    // at the very start the result is -1, and a leading blank is not skipped.
    struct Case {
        const char* typed;
        int level;
    } cases[] = {{"5", 5}, {"40", 40}, {"4x", 4}, {"x4", -1}, {"", -1}, {" 4", -1}};
    for (const Case& c : cases) EXPECT_EQ(SendDocDialog::LevelOf(c.typed), c.level) << c.typed;
    MakeTables();
    int level = 0;
    script->OnDialog([](win::Dialog& d) {
        // Typed keys: the edit takes digits only.
        win::Window* edit = d.Item(SendDocDialog::kLevel);
        edit->SetFocus();
        // The characters go in one at a time as key messages, so the edit's own filter sees each
        // of them and drops the x.
        for (char c : std::string("3x5")) edit->Send(win::msg::Char, static_cast<unsigned char>(c), 0);
        EXPECT_EQ(edit->Text(), "35");
        d.Item(SendDocDialog::kLevel)->SetText("35");
        EXPECT_NE(d.Item(SendDocDialog::kText)->Text().find("LIB01"), std::string::npos);
        Ok(d);
    });
    EXPECT_EQ(RunSendDocDialog(nullptr, 12, "LIB01", level), cmd::Ok);
    EXPECT_EQ(level, 35);
}

TEST_F(CatalogListDialogsTest, TheItemsSetHostOpensWithTheFormsItIsGiven) {
    MakeTables();
    std::string library;
    // The maker belongs to the class and not to one dialog, so it has to be set before the dialog
    // is run.
    ItemsSetDialog::SetFormsMaker([&](ItemsSetDialog& d) {
        library = d.Library();
        return true;
    });
    script->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    EXPECT_EQ(RunItemsSetDialog(nullptr, "ADM50LONGER"), cmd::Cancel);
    EXPECT_EQ(library, "ADM50LO");  // at most seven characters kept
    // The maker holds a reference to the local `library`, so it must be taken away before this
    // test returns.
    ItemsSetDialog::SetFormsMaker(nullptr);
}

TEST_F(CatalogListDialogsTest, PicturesInBothDirections) {
    TableFile("LIB01", "tag_text.dat", "245 10 L a Annual report\n245 #0 L a Annals//kept for old records\n");
    TableFile("LIB01", "formats.eng", "BK L Books\nSE L Serials\n");
    TableFile("LIB01", "codes.eng", "24510 Y N N N Title           L Title statement\n");
    // One call after all three files, so that the dialogs below have lines to show.
    MakeTables();
    std::string out;
    BothDirections("catalog-tag-text", [&] { RunTagTextDialog(nullptr, "L24510a", out); });
    BothDirections("catalog-document-format", [&] { RunDocumentFormatDialog(nullptr, out, 1); });
    BothDirections("catalog-open-tag", [&] { RunOpenTagDialog(nullptr, out); });
    int level = 0;
    BothDirections("catalog-send-level", [&] { RunSendDocDialog(nullptr, 12, "LIB01", level); });
    BothDirections("catalog-check-errors", [&] {
        // The reply is set up inside the callable, so each run of it has an answer waiting before
        // the request is sent.
        Reply<C0209Record>("", [&](C0209Record& r) {
            r.messageFlag = "N";
            r.messageCount = 3;
            r.messages = vorla::test::Entries({"002L0017015L01C01Line0020085L01C01Finding",
                                               "002L0014015L01C0140031085L01C01Subfield a missing",
                                               "002L0014015L01C0170021085L01C01Bad date"});
        });
        RunCheckDocErrorsDialog(nullptr, "LIB01", "KEY", {4, 7}, "", "");
    });
    // A message box would mean that one of the dialogs had something to report instead of simply
    // being shown.
    EXPECT_TRUE(script->MessageBoxes().empty()) << Boxes();
}

}  // namespace
}  // namespace vorla::catalog::test
