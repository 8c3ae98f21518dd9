// The common dictionary: comparison forms, the build over a tree of three modules, edits
// and their write-back into the tables (read back by the table readers, unedited lines
// byte for byte), Restore, find and quick find, the export, and the dialog itself with
// its load on a worker, its language change and its closing.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../config/AdminFixture.h"
#include "../config/PdfText.h"
#include "platform/text/CodePages.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Frames.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/ListPrinter.h"
#include "vorlaadm/languages/CommonDictionary.h"
#include "commands/CommandDefs.h"
#include "vorlaadm/languages/DictionaryDlg.h"
#include "vorlaadm/tables/controls/CGridEdit.h"
#include "vorlaadm/tables/controls/SplitListViews.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace testing = vorla::win::testing;

std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}
std::string TextLine(const std::string& key, const std::string& text, char flag = '#') {
    return Pad(key, 40) + flag + text + "\r\n";
}
std::string ErrorLine(const std::string& key, const std::string& number, const std::string& caption,
                      const std::string& text, char flag = '#') {
    return Pad(key, 40) + " " + Pad(number, 3) + flag + Pad(caption, 20) + " " + text + "\r\n";
}
std::string MessageLine(const std::string& key, const std::string& title, const std::string& text, char flag = '#') {
    return Pad(key, 30) + flag + Pad(title, 20) + " O     I " + text + "\r\n";
}
std::string MonthLine(const std::string& number, const std::string& shortName, const std::string& name,
                      char flag = '#') {
    return Pad(number, 2) + flag + Pad(shortName, 3) + " " + name + "\r\n";
}
std::string TabColLine(const std::string& key, const std::string& caption, const std::string& column) {
    return Pad(key, 20) + "#L " + Pad(caption, 20) + " " + Pad(column, 2) + " 20  01 BLK     x\r\n";
}

TEST(DictionaryText, ComparisonForms) {
    const struct {
        const char* text;
        std::string form;
    } kCases[] = {
        {"File", "file"},
        {"&File", "file0"},
        {"F&ile", "file1"},
        {"File0", "file0"},  // the same form as &File
        {"SAVE", "save"},
        {"a&&b", "a&b1"},  // only the first "&" goes
        {"\xC3\x84&b", "\xE4" "b1"},  // Ä: one byte of the code page, lower-cased by its letters
    };
    for (const auto& c : kCases)
        EXPECT_EQ(NormalizeDictionaryText(c.text), c.form) << c.text;
}

class DictionaryTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        vorla::platform::SetAnsiCodePage(1252);
        app_ = std::make_unique<AdminApp>();
        app_->ApplicationNames = {"vorlacom", "pelvo", "vorlaadm"};
        app_->ApplicationDescriptions = {"Common", "Circulation", "Administration"};
        app_->LanguageCodes = {"TST", "ALT"};
        app_->LanguageNames = {"English", "Other"};
        app_->LanguageDirections = {"L", "L"};
        app_->CurrentLanguage = "TST";
        // The shared module: every kind; Month and Tab_col count only here.
        Write(Table("vorlacom", "Error.dat"), ErrorLine("LOAN", "001", "Save", "Loan refused") +
                                                  ErrorLine("LOAN", "002", "Caption", "Save"));
        Write(Table("vorlacom", "Hint.dat"), TextLine("HINT", "   Save  "));
        Write(Table("vorlacom", "Menu.dat"), TextLine("M.SAVE", "SAVE") + TextLine("M.OPEN", "Open"));
        Write(Table("vorlacom", "Month.dat"), MonthLine("01", "Jan", "January"));
        Write(Table("vorlacom", "Tab_col.dat"), TabColLine("BORROWER", "Name", "3"));
        Write(Table("vorlacom", "Window.dat"), TextLine("W.1", "&File") + TextLine("W.2", "F&ile") +
                                                   TextLine("W.3", "   "));
        // The circulation client: Month and Tab_col of its own are never read.
        Write(Table("pelvo", "Menu.dat"), TextLine("P.SAVE", "Save", ' ') + TextLine("P.FILE", "Open the file."));
        Write(Table("pelvo", "Month.dat"), MonthLine("01", "Xyz", "Never"));
        Write(Table("pelvo", "Tab_col.dat"), TabColLine("OTHER", "Never", "1"));
        Write(Table("pelvo", "Window.dat"), TextLine("W.0", "File0") + TextLine("W.9", "Zebra"));
        // The administration client: Menu and Message.
        Write(Table("vorlaadm", "Menu.dat"), TextLine("A.SAVE", "Save"));
        Write(Table("vorlaadm", "Message.dat"), MessageLine("Q.SAVE", "Save", "Save the record?"));
        // The other language: one text.
        Write(Table("vorlacom", "Menu.dat", "ALT"), TextLine("M.SAVE", "Sichern"));
    }
    void TearDown() override {
        app_.reset();
        AdminFixture::TearDown();
    }
    fs::path Table(const std::string& module, const std::string& file, const std::string& code = "TST") {
        return root_ / module / "Tab" / code / file;
    }
    CommonDictionary Built() {
        CommonDictionary d;
        d.Load(app_->ApplicationNames, "TST");
        return d;
    }
    static std::vector<std::string> RowTexts(const CommonDictionary& d) {
        std::vector<std::string> texts;
        for (std::size_t r = 0; r < d.RowCount(); ++r)
            texts.push_back(d.EntryOfRow(r).text);
        return texts;
    }
    static int RowOf(const CommonDictionary& d, const std::string& text) {
        for (std::size_t r = 0; r < d.RowCount(); ++r)
            if (d.EntryOfRow(r).text == text)
                return static_cast<int>(r);
        return -1;
    }

    std::unique_ptr<AdminApp> app_;
};

TEST_F(DictionaryTest, BuildSortsMergesAndKeepsWhereEachTextCameFrom) {
    const CommonDictionary d = Built();
    // Case-folded duplicates share the first text met; blanks make no row; "&File" and
    // "File0" share one form; Month and Tab_col come from the shared module only.
    EXPECT_EQ(RowTexts(d), (std::vector<std::string>{"Caption", "&File", "F&ile", "Jan", "January", "Loan refused",
                                                     "Name", "Open", "Open the file.", "Save", "Save the record?",
                                                     "Zebra"}));
    const DictionaryTable& save = d.EntryOfRow(static_cast<std::size_t>(RowOf(d, "Save")));
    EXPECT_EQ(save.kind, "Caption");  // its first occurrence is an error caption
    ASSERT_EQ(save.occurrences.size(), 7u);
    struct Where {
        std::size_t module;
        TableKind table;
        std::size_t line;
        DictionaryField field;
        std::string key, error, flag;
    };
    const Where expected[] = {
        {0, TableKind::Error, 0, DictionaryField::ErrorCaption, Pad("LOAN", 40), "001", "#"},
        {0, TableKind::Error, 1, DictionaryField::ErrorText, Pad("LOAN", 40), "002", "#"},
        {0, TableKind::Hint, 0, DictionaryField::Text, Pad("HINT", 40), "", "#"},
        {0, TableKind::Menu, 0, DictionaryField::Text, Pad("M.SAVE", 40), "", "#"},
        {1, TableKind::Menu, 0, DictionaryField::Text, Pad("P.SAVE", 40), "", " "},
        {2, TableKind::Menu, 0, DictionaryField::Text, Pad("A.SAVE", 40), "", "#"},
        {2, TableKind::Message, 0, DictionaryField::MessageTitle, Pad("Q.SAVE", 30), "", "#"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const DictionaryOccurrence& o = save.occurrences[i];
        const Where& w = expected[i];
        EXPECT_EQ(o.module, w.module) << i;
        EXPECT_EQ(o.table, w.table) << i;
        EXPECT_EQ(o.line, w.line) << i;
        EXPECT_EQ(o.field, w.field) << i;
        EXPECT_EQ(o.key, w.key) << i;
        EXPECT_EQ(o.errorNumber, w.error) << i;
        EXPECT_EQ(o.flag, w.flag) << i;
    }
    const DictionaryTable& name = d.EntryOfRow(static_cast<std::size_t>(RowOf(d, "Name")));
    ASSERT_EQ(name.occurrences.size(), 1u);
    EXPECT_EQ(name.occurrences[0].columnNumber, "3");
    const DictionaryTable& file = d.EntryOfRow(static_cast<std::size_t>(RowOf(d, "&File")));
    EXPECT_EQ(file.occurrences.size(), 2u);  // &File and File0
    // The build trims a copy: the table keeps the blanks until an edit reaches the line.
    EXPECT_EQ(const_cast<CommonDictionary&>(d).Tables()[0].tables.hint[0].text, "   Save  ");
}

// Month.dat and Tab_col.dat come from the first module of the list, whatever its name.
TEST_F(DictionaryTest, MonthAndColumnTextsComeFromTheFirstModuleOfTheList) {
    struct Case {
        std::vector<std::string> modules;
        std::vector<std::string> present, absent;
    } cases[] = {
        {{"vorlacom", "pelvo"}, {"Jan", "January", "Name"}, {"Xyz", "Never"}},
        {{"pelvo", "vorlacom"}, {"Xyz", "Never"}, {"Jan", "January", "Name"}},
    };
    for (const Case& c : cases) {
        CommonDictionary d;
        d.Load(c.modules, "TST");
        const std::vector<std::string> texts = RowTexts(d);
        for (const std::string& t : c.present)
            EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << c.modules[0] << " " << t;
        for (const std::string& t : c.absent)
            EXPECT_EQ(std::find(texts.begin(), texts.end(), t), texts.end()) << c.modules[0] << " " << t;
    }
}

TEST_F(DictionaryTest, AnyOrderOfTextsGivesOneSortedRowPerForm) {
    // The first and the last row and the halving between them: texts met in every order.
    const std::vector<std::string> texts = {"m", "a", "z", "A", "Z", "c", "x", "M", "b", "y", "n", "&n", "n0"};
    CommonDictionary d;
    d.Modules() = {"vorlacom"};
    d.Tables().resize(1);
    for (const std::string& t : texts) {
        TextTableEntry e;
        e.key = "K";
        e.text = t;
        d.Tables()[0].tables.window.push_back(e);
    }
    d.Build();
    EXPECT_EQ(RowTexts(d), (std::vector<std::string>{"a", "b", "c", "m", "n", "&n", "x", "y", "z"}));
    EXPECT_EQ(d.EntryOfRow(5).occurrences.size(), 2u);  // &n and n0
    EXPECT_EQ(d.EntryOfRow(8).occurrences.size(), 2u);  // z and Z: the last row joins
}

TEST_F(DictionaryTest, SaveWritesEveryLineOfTheTextInItsOwnFieldAndNothingElse) {
    const std::string pelvoWindow = vorla::test::ReadAll(Table("pelvo", "Window.dat"));
    CommonDictionary d = Built();
    const std::size_t row = static_cast<std::size_t>(RowOf(d, "Save"));
    // The smallest limit of its lines: the error caption's 20.
    EXPECT_EQ(d.RowLimit(row), 20);
    EXPECT_EQ(d.Edit(row, std::string(21, 'x')), 2);
    EXPECT_EQ(d.Edit(row, "Two\nlines"), 3);
    EXPECT_EQ(d.Edit(row, "Save"), 1);
    EXPECT_FALSE(d.HasUnsavedEdits());
    EXPECT_EQ(d.Edit(row, "Store"), 0);
    EXPECT_TRUE(d.HasUnsavedEdits());
    ASSERT_TRUE(d.Save(false, nullptr));
    EXPECT_FALSE(d.HasUnsavedEdits());

    // Read back by the readers: each line's own field, a blank flag.
    for (const char* module : {"vorlacom", "pelvo", "vorlaadm"}) {
        ModuleTables t;
        ASSERT_EQ(ReadLanguageTable(TableKind::Menu, Table(module, "Menu.dat").string(), t), 1) << module;
        EXPECT_EQ(t.menu[0].text, "Store") << module;
        EXPECT_EQ(t.menu[0].flag, " ") << module;
    }
    ModuleTables common;
    ReadLanguageTable(TableKind::Error, Table("vorlacom", "Error.dat").string(), common);
    ReadLanguageTable(TableKind::Hint, Table("vorlacom", "Hint.dat").string(), common);
    ReadLanguageTable(TableKind::Menu, Table("vorlacom", "Menu.dat").string(), common);
    ASSERT_EQ(common.error.size(), 2u);
    EXPECT_EQ(common.error[0].title, Pad("Store", 20));
    EXPECT_EQ(common.error[0].text, "Loan refused");
    EXPECT_EQ(common.error[1].title, Pad("Caption", 20));
    EXPECT_EQ(common.error[1].text, "Store");  // the second line's message, not its caption
    EXPECT_EQ(common.hint[0].text, "Store");
    EXPECT_EQ(common.menu[1].text, "Open");
    ModuleTables admin;
    ReadLanguageTable(TableKind::Message, Table("vorlaadm", "Message.dat").string(), admin);
    EXPECT_EQ(admin.message[0].title, Pad("Store", 20));  // the title field, under its own limit
    EXPECT_EQ(admin.message[0].text, "Save the record?");
    // The untouched line of a written table and an unwritten table keep their bytes.
    const std::string menu = vorla::test::ReadAll(Table("vorlacom", "Menu.dat"));
    EXPECT_NE(menu.find(TextLine("M.OPEN", "Open")), std::string::npos);
    EXPECT_EQ(vorla::test::ReadAll(Table("pelvo", "Window.dat")), pelvoWindow);
}

TEST_F(DictionaryTest, RestoreAfterSavePutsBackTheTextsAndTheFlagsAsRead) {
    CommonDictionary d = Built();
    const std::size_t row = static_cast<std::size_t>(RowOf(d, "Open"));
    ASSERT_EQ(d.Edit(row, "Open..."), 0);
    ASSERT_TRUE(d.Save(false, nullptr));
    EXPECT_NE(vorla::test::ReadAll(Table("vorlacom", "Menu.dat")).find(TextLine("M.OPEN", "Open...", ' ')),
              std::string::npos);
    EXPECT_EQ(d.RestoreOrigins(), std::vector<std::size_t>{row});
    ASSERT_TRUE(d.Save(true, nullptr));
    EXPECT_NE(vorla::test::ReadAll(Table("vorlacom", "Menu.dat")).find(TextLine("M.OPEN", "Open", '#')),
              std::string::npos);
    // An edit undone by a second edit is no change: nothing to save.
    ASSERT_EQ(d.Edit(row, "Other"), 0);
    ASSERT_EQ(d.Edit(row, "Open"), 0);
    EXPECT_FALSE(d.HasUnsavedEdits());
}

TEST_F(DictionaryTest, AFailedTableWriteLeavesTheEditUnsaved) {
    CommonDictionary d = Built();
    const std::size_t row = static_cast<std::size_t>(RowOf(d, "Zebra"));
    ASSERT_EQ(d.Edit(row, "Zebras"), 0);
    // The header template of Window.dat is gone: the table cannot be written.
    const fs::path header = root_ / "vorlacom" / "Hdr" / "window.hdr";
    fs::rename(header, header.string() + ".away");
    const std::string before = vorla::test::ReadAll(Table("pelvo", "Window.dat"));
    EXPECT_FALSE(d.Save(false, nullptr));
    EXPECT_TRUE(d.HasUnsavedEdits());
    EXPECT_EQ(vorla::test::ReadAll(Table("pelvo", "Window.dat")), before);
    EXPECT_FALSE(BoxTexts().empty());
    fs::rename(header.string() + ".away", header);
    EXPECT_TRUE(d.Save(false, nullptr));
    EXPECT_FALSE(d.HasUnsavedEdits());
    EXPECT_NE(vorla::test::ReadAll(Table("pelvo", "Window.dat")).find("Zebras"), std::string::npos);
}

TEST_F(DictionaryTest, FindAndQuickFind) {
    CommonDictionary d;
    d.Modules() = {"vorlacom"};
    d.Tables().resize(1);
    for (const char* t : {"Open", "Print", "Printer", "Save", "F&ile", "Files", "Open the file."}) {
        TextTableEntry e;
        e.text = t;
        d.Tables()[0].tables.window.push_back(e);
    }
    d.Build();
    ASSERT_EQ(RowTexts(d), (std::vector<std::string>{"F&ile", "Files", "Open", "Open the file.", "Print", "Printer",
                                                     "Save"}));
    const struct {
        const char* text;
        bool matchCase, whole;
        int start, row;
    } kFinds[] = {
        {"save", false, false, 0, 6}, {"save", true, false, 0, -1}, {"ile", false, false, 0, 0},
        {"ile", false, false, 1, 1},  {"file", false, true, 0, 0},  {"file", false, true, 1, 3},
        {"file", false, true, 4, -1},
        {"print", false, false, 5, 5}, {"", false, false, 0, 0},
    };
    for (const auto& c : kFinds)
        EXPECT_EQ(d.FindRowFrom(c.start, c.text, c.matchCase, c.whole), c.row) << c.text << " from " << c.start;
    const struct {
        const char* typed;
        int fallBack, row;
    } kQuick[] = {
        {"pr", -1, 4}, {"PRINTE", -1, 5}, {"ps", 2, 2}, {"ps", -1, -1}, {"o", -1, 2}, {"q", -1, -2}, {"", -1, 0},
    };
    for (const auto& c : kQuick)
        EXPECT_EQ(d.QuickFindRow(c.typed, c.fallBack), c.row) << c.typed;
}

TEST_F(DictionaryTest, ExportHoldsEachRowsTextInTheCodePage) {
    CommonDictionary d = Built();
    ASSERT_EQ(d.Edit(static_cast<std::size_t>(RowOf(d, "Zebra")), "Z\xC3\xA8" "bre"), 0);  // unsaved edits count too
    const std::string bytes = d.ExportBytes();
    EXPECT_EQ(bytes.substr(0, 16), "Caption\r\n&File\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 7), "Z\xE8" "bre\r\n");
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, d.RowCount());
}

// The dialog --------------------------------------------------------------------------------

class DictionaryDialogTest : public DictionaryTest {
  protected:
    static vorlaadm::tables::CGridListView& Rows(CDictionaryDlg& d) { return *d.RowList(); }
    static std::vector<std::string> Occurrences(CDictionaryDlg& d) {
        std::vector<std::string> lines;
        auto& list = *d.OccurrenceList();
        for (int i = 0; i < list.GetItemCount(); ++i) {
            std::string line;
            for (int c = 0; c < list.GetColumnCount(); ++c)
                line += (c ? "|" : "") + list.GetItemText(i, c);
            lines.push_back(line.substr(line.find("Tab")));
        }
        return lines;
    }
};

TEST_F(DictionaryDialogTest, LoadsEditsSavesExportsAndSnapshots) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Write(Table("pelvo", "Menu.dat"), TextLine("P.SAVE", "Save", ' ') + TextLine("P.FILE", "Open the file."));
        script_->OnDialog([&](win::Dialog& dlg) {
            auto& d = dynamic_cast<CDictionaryDlg&>(dlg);
            d.WaitForLoad();
            EXPECT_FALSE(d.Loading());
            EXPECT_EQ(Rows(d).GetItemCount(), 12);
            EXPECT_EQ(d.ItemText(CDictionaryDlg::kCount), "Texts:  12");
            EXPECT_EQ(d.Text(), "Common Dictionary - English");
            // The language menu: En&glish checked.
            const win::Menu::Item* languages = d.DialogMenu().At(1);
            ASSERT_NE(languages, nullptr);
            EXPECT_EQ(languages->popup->At(0)->text, "En&glish");
            EXPECT_EQ(languages->popup->At(0)->flags & win::menuflag::Checked, win::menuflag::Checked);
            // Menu 161 is the dialog's menu bar; the caption has the program's small icon;
            // the in-place edit takes several lines; the dialog keeps a minimum size.
            ASSERT_NE(d.MenuBarWindow(), nullptr);
            EXPECT_EQ(d.MenuBarWindow()->GetMenu(), &d.DialogMenu());
            EXPECT_GT(d.MenuBarWindow()->BarHeight(), 0);
            EXPECT_LE(d.MenuBarWindow()->WindowRect().bottom, d.Item(CDictionaryDlg::kGroup)->WindowRect().top);
            EXPECT_NE(win::WindowIconFile(d), "");
            EXPECT_NE(d.InPlaceEdit()->Style() & win::style::EditMultiLine, 0u);
            const win::Rect cancel = d.Item(win::cmd::Cancel)->ClientRect();
            EXPECT_EQ(win::MinimumTrackSize(d).cx, 10 * cancel.Width());
            EXPECT_EQ(win::MinimumTrackSize(d).cy, 15 * cancel.Height() + 100);
            // A row with error numbers and column numbers shows both columns.
            const int save = 9;
            ASSERT_EQ(Rows(d).GetItemText(save, 0), "Save");
            d.ShowOccurrences(save);
            EXPECT_EQ(d.OccurrenceList()->GetColumnCount(), 3);
            EXPECT_EQ(Occurrences(d).front(), "Tab/TST/Error.dat|LOAN|001");
            d.ShowOccurrences(6);  // Name: a Tab_col line
            EXPECT_EQ(Occurrences(d), std::vector<std::string>{"Tab/TST/Tab_col.dat|BORROWER|3"});
            // Enter does nothing; an edit through the in-place editor enables Save.
            testing::PressKey(win::vk::Return);
            EXPECT_TRUE(d.IsWindow());
            EXPECT_FALSE(d.Item(CDictionaryDlg::kSave)->IsEnabled());
            EXPECT_FALSE(d.BeginEdit(save, 1));
            ASSERT_TRUE(d.BeginEdit(save, 0));
            EXPECT_TRUE(d.InPlaceEdit()->HasFocus());
            d.InPlaceEdit()->SetText("Store");
            testing::PressKey(win::vk::Return);  // ends the edit, closes nothing
            EXPECT_EQ(Rows(d).GetItemText(save, 0), "Store");
            EXPECT_EQ(Rows(d).GetItemText(save, 1), "Save");
            EXPECT_TRUE(d.Item(CDictionaryDlg::kSave)->IsEnabled());
            d.Move(win::Rect{0, 0, 900, 560});
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotDir() / (rtl ? "dictionary-rtl.png" : "dictionary.png")).string()));
            testing::Click(*d.Item(CDictionaryDlg::kSave));
            EXPECT_FALSE(d.Item(CDictionaryDlg::kSave)->IsEnabled());
            EXPECT_TRUE(d.Item(CDictionaryDlg::kRestore)->IsEnabled());
            EXPECT_EQ(d.ItemText(win::cmd::Cancel), "Close");
            // Save As: the rows as the list shows them.
            script_->AnswerFileChooser((dir_.path() / "export.txt").string());
            testing::Click(*d.Item(CDictionaryDlg::kSaveAs));
            // Restore writes the original texts back with the flags as read.
            testing::Click(*d.Item(CDictionaryDlg::kRestore));
            EXPECT_EQ(Rows(d).GetItemText(save, 0), "Save");
            EXPECT_FALSE(d.Item(CDictionaryDlg::kRestore)->IsEnabled());
            testing::Click(*d.Item(win::cmd::Cancel));
        });
        RunDictionaryDlg(nullptr);
        const std::string exported = vorla::test::ReadAll(dir_.path() / "export.txt");
        EXPECT_NE(exported.find("\r\nStore\r\nSave the record?\r\n"), std::string::npos) << exported;
        // Restored: the texts and flags as read, after the header template.
        EXPECT_NE(vorla::test::ReadAll(Table("pelvo", "Menu.dat")).find(TextLine("P.SAVE", "Save", ' ') + TextLine("P.FILE", "Open the file.")),
                  std::string::npos);
        EXPECT_EQ(app_->CellFrameSuppressed, 0);
    }
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(DictionaryDialogTest, FindsQuickFindsAndRefusesLongTexts) {
    script_->OnDialog([&](win::Dialog& dlg) {
        auto& d = dynamic_cast<CDictionaryDlg&>(dlg);
        d.WaitForLoad();
        // Find "the" as a whole word: "Open the file." (row 8), then "Save the record?" (10),
        // then no further row.
        script_->OnDialog([](win::Dialog& find) {
            find.Item(6074)->SetFocus();
            testing::TypeText("the");
            testing::Click(*find.Item(6075));
            testing::PressKey(win::vk::Return);
        });
        testing::Click(*d.Item(CDictionaryDlg::kFind));
        EXPECT_EQ(d.FindPosition(), 8);
        EXPECT_TRUE(d.Item(CDictionaryDlg::kFindNext)->IsEnabled());
        testing::PressKey(win::vk::F3);
        EXPECT_EQ(d.FindPosition(), 10);
        script_->AnswerMessageBox(win::cmd::Ok);
        testing::PressKey(win::vk::F3);
        EXPECT_EQ(d.FindPosition(), 0);
        EXPECT_FALSE(d.Item(CDictionaryDlg::kFindNext)->IsEnabled());
        // Quick find: "sa" selects Save; "sz" walks past and, a Find having run, lands on its row.
        d.SetItemText(CDictionaryDlg::kQuickFind, "sa");
        d.OnQuickFind();
        EXPECT_EQ(Rows(d).GetNextSelected(), 9);
        d.SetItemText(CDictionaryDlg::kQuickFind, "sz");
        d.OnQuickFind();
        EXPECT_EQ(Rows(d).GetNextSelected(), 0);
        // Too long for the error caption that holds "Save": refused, Save still enabled.
        script_->AnswerMessageBox(win::cmd::Ok);
        d.ApplyEdit(9, 0, std::string(21, 'x'));
        EXPECT_EQ(Rows(d).GetItemText(9, 0), "Save");
        EXPECT_TRUE(d.Item(CDictionaryDlg::kSave)->IsEnabled());
        d.EndDialog(win::cmd::Cancel);
    });
    RunDictionaryDlg(nullptr);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The search has reached the end of the list.",
                                                    "The text is too long for one of the table lines that hold it; it is unchanged."}));
}

TEST_F(DictionaryDialogTest, LanguageChangeAndTheSavePromptOnClosing) {
    script_->OnDialog([&](win::Dialog& dlg) {
        auto& d = dynamic_cast<CDictionaryDlg&>(dlg);
        d.WaitForLoad();
        d.ApplyEdit(7, 0, "Open it");  // "Open"
        // Change to the second language: save first? No; change? Yes.
        script_->AnswerMessageBox(win::cmd::No).AnswerMessageBox(win::cmd::Yes);
        ASSERT_NE(d.MenuBarWindow(), nullptr);
        EXPECT_TRUE(d.MenuBarWindow()->ChooseMenuCommand(200));
        d.WaitForLoad();
        EXPECT_EQ(d.CheckedLanguage(), 1);
        EXPECT_EQ(app_->CurrentLanguage, "ALT");
        EXPECT_EQ(Rows(d).GetItemCount(), 1);
        EXPECT_EQ(d.Text(), "Common Dictionary - Other");
        d.ApplyEdit(0, 0, "Speichern");
        // Closing asks; Cancel stays, Yes saves and closes.
        script_->AnswerMessageBox(win::cmd::Cancel);
        testing::PressKey(win::vk::Escape);
        EXPECT_FALSE(d.IsEnded());
        script_->AnswerMessageBox(win::cmd::Yes);
        testing::PressKey(win::vk::Escape);
        EXPECT_TRUE(d.IsEnded());
    });
    RunDictionaryDlg(nullptr);
    EXPECT_NE(vorla::test::ReadAll(Table("vorlacom", "Menu.dat", "ALT")).find(TextLine("M.SAVE", "Speichern", ' ')),
              std::string::npos);
    // The first language's edit was dropped by the No.
    EXPECT_EQ(vorla::test::ReadAll(Table("vorlacom", "Menu.dat")), TextLine("M.SAVE", "SAVE") + TextLine("M.OPEN", "Open"));
    EXPECT_EQ(app_->CurrentLanguage, "ALT");
}

// Changing the language with Yes to saving first, while the edited table cannot be written:
// the failure is shown and the dictionary stays in its language with the edit, not asked
// about the other language (which would drop the edit); once the table can be written the
// same change saves it and goes on.
TEST_F(DictionaryDialogTest, ALanguageChangeWaitsForAnEditThatCouldNotBeSaved) {
    const fs::path header = root_ / "vorlacom" / "Hdr" / "menu.hdr";
    script_->OnDialog([&](win::Dialog& dlg) {
        auto& d = dynamic_cast<CDictionaryDlg&>(dlg);
        d.WaitForLoad();
        d.ApplyEdit(7, 0, "Open it");  // "Open", in Menu.dat
        fs::rename(header, header.string() + ".away");
        script_->AnswerMessageBox(win::cmd::Yes);  // save first (each failure is acknowledged)
        ASSERT_NE(d.MenuBarWindow(), nullptr);
        EXPECT_TRUE(d.MenuBarWindow()->ChooseMenuCommand(200));
        d.WaitForLoad();
        ASSERT_GE(script_->MessageBoxes().size(), 2u);
        for (const auto& box : script_->MessageBoxes())
            EXPECT_EQ(box.text.find("Build the dictionary"), std::string::npos);
        EXPECT_NE(script_->MessageBoxes().back().text.find("not saved"), std::string::npos);
        EXPECT_EQ(d.CheckedLanguage(), 0);
        EXPECT_EQ(Rows(d).GetItemText(7, 0), "Open it");
        EXPECT_TRUE(d.Item(CDictionaryDlg::kSave)->IsEnabled());
        fs::rename(header.string() + ".away", header);
        script_->AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::Yes);  // save first; change
        EXPECT_TRUE(d.MenuBarWindow()->ChooseMenuCommand(200));
        d.WaitForLoad();
        EXPECT_EQ(d.CheckedLanguage(), 1);
        d.EndDialog(win::cmd::Cancel);
    });
    RunDictionaryDlg(nullptr);
    EXPECT_NE(vorla::test::ReadAll(Table("vorlacom", "Menu.dat")).find(TextLine("M.OPEN", "Open it", ' ')),
              std::string::npos);
    EXPECT_EQ(app_->CurrentLanguage, "ALT");
    EXPECT_TRUE(script_->AllUsed());
}

// A highlighted menu item's hint: the command definitions' text of its name, cut to the
// status bar's 103 bytes; the language items have none.
TEST_F(DictionaryDialogTest, MenuItemsGiveTheirHints) {
    CommandDefs defs;
    ASSERT_TRUE(defs.AddEntry("ID_OPEN_FIND_DLG", CDictionaryDlg::kCmdFind, "Find"));
    ASSERT_TRUE(defs.AddEntry("ID_TABLE_FIND_NEXT", CDictionaryDlg::kCmdFindNext, "Find next"));
    ASSERT_TRUE(defs.AddEntry("IDM_CLOSE_DIALOG", CDictionaryDlg::kCmdClose, "Exit"));
    defs.SetEntryText(kDefinitionHint, 0, "Finds a text");
    defs.SetEntryText(kDefinitionHint, 1, std::string(120, 'n'));
    defs.SetEntryText(kDefinitionHint, 2, "Closes the window");
    SetCommandDefs(&defs);
    EXPECT_EQ(CDictionaryDlg::MenuHint(CDictionaryDlg::kCmdFind), "Finds a text");
    EXPECT_EQ(CDictionaryDlg::MenuHint(CDictionaryDlg::kCmdFindNext), std::string(103, 'n'));
    EXPECT_EQ(CDictionaryDlg::MenuHint(CDictionaryDlg::kCmdClose), "Closes the window");
    EXPECT_EQ(CDictionaryDlg::MenuHint(100), "");
    SetCommandDefs(nullptr);
}

TEST_F(DictionaryDialogTest, PrintsItsRowsToPdf) {
    SetListPrintFile((dir_.path() / "dictionary.pdf").string());
    script_->OnDialog([&](win::Dialog& dlg) {
        auto& d = dynamic_cast<CDictionaryDlg&>(dlg);
        d.WaitForLoad();
        testing::Click(*d.Item(CDictionaryDlg::kPrint));
        d.EndDialog(win::cmd::Cancel);
    });
    RunDictionaryDlg(nullptr);
    SetListPrintFile("");
    const std::string text = PdfText(dir_.path() / "dictionary.pdf");
    EXPECT_NE(text.find("Common dictionary"), std::string::npos) << text;
    EXPECT_NE(text.find("Save the record?"), std::string::npos) << text;
    EXPECT_NE(text.find("Zebra"), std::string::npos) << text;
}

TEST_F(DictionaryDialogTest, ClosingDuringTheLoadStopsTheWorker) {
    for (int i = 0; i < 5; ++i) {
        script_->OnDialog([&](win::Dialog& dlg) {
            auto& d = dynamic_cast<CDictionaryDlg&>(dlg);
            testing::PressKey(win::vk::Escape);
            d.EndDialog(win::cmd::Cancel);
        });
        RunDictionaryDlg(nullptr);
        // What the worker posted finds no dialog.
        for (int k = 0; k < 5; ++k)
            win::PumpWaitingMessages();
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(DictionaryDialogTest, NoLanguageNoDialog) {
    app_->LanguageCodes.clear();
    app_->LanguageNames.clear();
    script_->AnswerMessageBox(win::cmd::Ok);
    CDictionaryDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    EXPECT_EQ(BoxTexts().size(), 1u);
}

}  // namespace
}  // namespace vorla::admin::test
