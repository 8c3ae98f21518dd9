// The language report: the comparison of two tables of each kind as tables of cases,
// and the dialog over an installation with saved copies, with its blocks and printing.
#include <gtest/gtest.h>

#include "platform/win/FormsSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "../config/AdminFixture.h"
#include "../config/PdfText.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/ListPrinter.h"
#include "vorlaadm/languages/LanguageReport.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace testing = vorla::win::testing;

using Lines = std::vector<LngReportLine>;

// Works as a fixed-width field in both directions: resize fills short text with blanks and cuts
// text that is too long. Pad("1", 2) gives "1 ", while Pad("001", 2) would give "00". A value
// longer than its field is therefore shortened silently instead of shifting the columns after it.
std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Table lines at their columns.
std::string HintLine(const std::string& key, const std::string& text, char flag = ' ') {
    // Counting from 0, the key fills columns 0 to 39, the flag is column 40 and the text runs from
    // 41 to the line end, so only the text may have any length.
    return Pad(key, 40) + flag + text + "\r\n";
}
std::string ErrorLine(const std::string& key, const std::string& number, const std::string& caption,
                      const std::string& text, char flag = ' ') {
    // Counting from 0, the number is at 41 to 43, the flag at 44, the caption at 45 to 64 and the
    // text from 66. The flag sits behind the number here, not directly behind the key as in
    // HintLine.
    return Pad(key, 40) + " " + Pad(number, 3) + flag + Pad(caption, 20) + " " + text + "\r\n";
}
std::string TabColLine(const std::string& key, const std::string& header, const std::string& column,
                       const std::string& size, const std::string& note) {
    // The key has only 20 columns here, against 40 in the hint and error lines. The fixed pieces
    // between the fields are part of the layout, so changing their blanks moves every later field.
    return Pad(key, 20) + " L " + Pad(header, 20) + " " + Pad(column, 2) + " " + Pad(size, 3) + " 01 BLK     " +
           note + "\r\n";
}
std::string MonthLine(const std::string& number, const std::string& shortName, const std::string& name) {
    return Pad(number, 2) + " " + Pad(shortName, 3) + " " + name + "\r\n";
}

// Parses both texts as the same kind and returns the lines of that kind alone, using the enum
// value as index into the result. Lines that ended up under another kind would go unnoticed by
// these tests.
Lines Compare(TableKind kind, const std::string& current, const std::string& saved) {
    ModuleTables now, before;
    ParseLanguageTable(kind, current, now);
    ParseLanguageTable(kind, saved, before);
    return CompareModuleTables(now, before).kinds[static_cast<std::size_t>(kind)];
}

TEST(LanguageReportCompare, TextKinds) {
    // Each expected line holds key, current text and saved text, with an empty text for the side
    // that lacks the entry. In the duplicate case both current "A" entries pair with the saved
    // "x", so neither is reported, and the saved "old" is left over as removed. The last case
    // shows that the entry decides, not its text: "E" exists on one side only and is reported
    // although both texts are empty.
    const struct {
        const char* name;
        std::string current;
        std::string saved;
        Lines lines;
    } kCases[] = {
        {"added, changed and removed in array order",
         HintLine("A", "x") + HintLine("B", "y2"),
         HintLine("B", "y") + HintLine("C", "z"),
         {{"A", "x", ""}, {"B", "y2", "y"}, {"C", "", "z"}}},
        {"equal texts with other flags give nothing", HintLine("A", "x", '#'), HintLine("A", "x", ' '), {}},
        {"a side without entries gives nothing", HintLine("A", "x"), "", {}},
        {"the saved side alone gives nothing", "", HintLine("A", "x"), {}},
        {"a saved entry flagged Y in its file is still reported removed",
         HintLine("A", "x"),
         HintLine("A", "x") + HintLine("Z", "gone", 'Y'),
         {{"Z", "", "gone"}}},
        {"duplicate keys pair with the first saved one; the second is removed",
         HintLine("A", "x") + HintLine("A", "x"),
         HintLine("A", "x") + HintLine("A", "old"),
         {{"A", "", "old"}}},
        {"case counts", HintLine("A", "Text"), HintLine("A", "text"), {{"A", "Text", "text"}}},
        {"an entry with an empty text on one side only", HintLine("A", "x") + HintLine("E", ""), HintLine("A", "x"),
         {{"E", "", ""}}},
    };
    // The four kinds share the layout HintLine writes, so each case must give the same lines for
    // all of them.
    for (const auto& c : kCases)
        for (TableKind kind : {TableKind::Hint, TableKind::Menu, TableKind::StatusBr, TableKind::Window})
            EXPECT_EQ(Compare(kind, c.current, c.saved), c.lines) << c.name << " " << TableFileName(kind);
}

TEST(LanguageReportCompare, KindsWithNumbers) {
    // Errors: key and number make the entry; the number shown as a number.
    EXPECT_EQ(Compare(TableKind::Error, ErrorLine("LOAN", "001", "Loans", "Not allowed"),
                      ErrorLine("LOAN", "002", "Loans", "Not allowed")),
              (Lines{{"LOAN   1", "Loans                Not allowed", ""},
                     {"LOAN   2", "", "Loans                Not allowed"}}));
    // With key and number equal on both sides, a different text gives one changed line instead of
    // the added and removed pair above.
    EXPECT_EQ(Compare(TableKind::Error, ErrorLine("LOAN", "001", "Loans", "No"), ErrorLine("LOAN", "001", "Loans", "Nope")),
              (Lines{{"LOAN   1", "Loans                No", "Loans                Nope"}}));
    // Column settings: key and column number make the entry.
    EXPECT_EQ(Compare(TableKind::TabCol, TabColLine("BORROWER", "Name", "1", "20", "x"),
                      TabColLine("BORROWER", "Name", "2", "20", "x")),
              (Lines{{"BORROWER   1", "L Name                 20 01 BLK x", ""},
                     {"BORROWER   2", "", "L Name                 20 01 BLK x"}}));
    // The size belongs to the compared text, not to the key: going from 20 to 25 is one change,
    // whereas going from column 2 to 1 above gives two lines.
    EXPECT_EQ(Compare(TableKind::TabCol, TabColLine("BORROWER", "Name", "1", "25", "x"),
                      TabColLine("BORROWER", "Name", "1", "20", "x")),
              (Lines{{"BORROWER   1", "L Name                 25 01 BLK x", "L Name                 20 01 BLK x"}}));
    // Months: the number as read, not trimmed.
    EXPECT_EQ(Compare(TableKind::Month, MonthLine("1", "Jan", "January"), MonthLine("1", "Jan", "Januar")),
              (Lines{{"1 ", "Jan January", "Jan Januar"}}));
}

// Builds a small installation under root_, where each module folder has its saved copy beside it
// under the same name with ".sav" added. The files differ just enough that every expected row can
// be traced to one line written here.
class LanguageReportTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // The tests never hand this object to the report, yet the report works on its module list,
        // so it must exist before a dialog is made.
        app_ = std::make_unique<AdminApp>();
        // The two lists run in parallel by index. Their order matters to the tests: vorlacom is
        // module 0 and pelvo is module 1 in the dialog's list.
        app_->ApplicationNames = {"vorlacom", "pelvo"};
        app_->ApplicationDescriptions = {"Common", "Circulation"};
        // The shared module: its current side has a template folder, its saved side only ENG.
        Write(root_ / "vorlacom" / "Tab" / "XXX" / "Hint.dat", HintLine("SAVE", "Save the record"));
        Write(root_ / "vorlacom.sav" / "Tab" / "ENG" / "Hint.dat", HintLine("SAVE", "Save"));
        Write(root_ / "vorlacom" / "Tab" / "XXX" / "Month.dat", MonthLine("01", "Jan", "January"));
        Write(root_ / "vorlacom.sav" / "Tab" / "ENG" / "Month.dat", MonthLine("01", "Jan", "Jan."));
        // The circulation client: two kinds changed, ENG on both sides.
        Write(root_ / "pelvo" / "Tab" / "ENG" / "Menu.dat", HintLine("LOAN", "Loan") + HintLine("NEW", "New"));
        Write(root_ / "pelvo.sav" / "Tab" / "ENG" / "Menu.dat", HintLine("LOAN", "Loans"));
        // Identical on both sides, so the report of all files must show no Window.dat block for
        // pelvo.
        Write(root_ / "pelvo" / "Tab" / "ENG" / "Window.dat", HintLine("Desk.Title", "Desk"));
        Write(root_ / "pelvo.sav" / "Tab" / "ENG" / "Window.dat", HintLine("Desk.Title", "Desk"));
        // Month.dat of a module other than the shared one is never compared.
        Write(root_ / "pelvo" / "Tab" / "ENG" / "Month.dat", MonthLine("01", "Jan", "A"));
        // The names "A" and "B" differ on purpose: if this table were compared, a row would appear
        // and the tests would fail.
        Write(root_ / "pelvo.sav" / "Tab" / "ENG" / "Month.dat", MonthLine("01", "Jan", "B"));
        // Sends the printout to a file, so that a test can read back its text.
        SetListPrintFile((root_ / "report.pdf").string());
    }
    // The print file is set through a free function, not a member, so it is reset here and does
    // not carry over into the next test. The rest is undone in the reverse order of SetUp.
    void TearDown() override {
        SetListPrintFile("");
        app_.reset();
        AdminFixture::TearDown();
    }
    // Selects by mouse clicks, so the dialog reacts as it does for a user and refills its rows.
    // The module is hit 3 pixels below the top of its row, the tab in its middle. An index one
    // past the last module picks the entry for all modules.
    static void Choose(ReportLng& dialog, int module, int tab) {
        auto& list = *dynamic_cast<win::ListBox*>(dialog.Item(ReportLng::kModules));
        testing::ClickAt(list, win::Point{5, list.GetItemRect(module).top + 3});
        auto& tabs = *dynamic_cast<win::TabStrip*>(dialog.Item(ReportLng::kTabs));
        const win::Rect r = tabs.GetItemRect(tab);
        testing::ClickAt(tabs, win::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    std::unique_ptr<AdminApp> app_;
};

TEST_F(LanguageReportTest, SidesAndCodes) {
    const ModuleReportSides common = ReportSidesOf("vorlacom");
    // The code follows the current side: it is XXX although the saved copy has only ENG.
    EXPECT_EQ(common.languageCode, "XXX");
    EXPECT_NE(common.current.find("vorlacom/Tab/XXX"), std::string::npos) << common.current;
    EXPECT_NE(common.saved.find("vorlacom.sav/Tab/ENG"), std::string::npos) << common.saved;
    EXPECT_EQ(ReportSidesOf("pelvo").languageCode, "ENG");
}

// Month.dat and Tab_col.dat are compared for the first module of the list, whatever its name.
TEST_F(LanguageReportTest, MonthIsComparedForTheFirstModuleOnly) {
    // The last argument tells LoadReportSide whether the module is the first of the list. Both
    // modules have a Month.dat with one line, so a size of 0 means the file was passed over, not
    // that it was absent.
    const auto months = [](const char* first, const char* second) {
        ModuleTables a, b;
        LoadReportSide(first, ReportSidesOf(first).current, a, true);
        LoadReportSide(second, ReportSidesOf(second).current, b, false);
        return std::pair<std::size_t, std::size_t>{a.month.size(), b.month.size()};
    };
    EXPECT_EQ(months("vorlacom", "pelvo"), (std::pair<std::size_t, std::size_t>{1, 0}));
    EXPECT_EQ(months("pelvo", "vorlacom"), (std::pair<std::size_t, std::size_t>{1, 0}));
}

TEST_F(LanguageReportTest, BlocksByModuleAndTabAndEnterPrints) {
    using R = std::vector<std::vector<std::string>>;
    const std::string bar = "-----------------------------";
    // The left-to-right pass has to come first, because UseRightToLeft is not undone within the
    // loop.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        // Must be registered before RunReportLng, which runs the dialog and calls this handler
        // from inside. The handler has to end the dialog itself, or the run would not return.
        script_->OnDialog([&](win::Dialog& d) {
            auto& dialog = dynamic_cast<ReportLng&>(d);
            EXPECT_EQ(dialog.LanguageCodes(), (std::vector<std::string>{"XXX", "ENG"}));
            EXPECT_NE(win::WindowIconFile(dialog), "");  // the program's small icon
            // The label above the module list is 75 pixels wide (the settings report's is 120).
            EXPECT_EQ(dialog.Item(6118)->WindowRect().Width(), 75);
            // The shared module on the first tab (Error.dat): nothing, Print off.
            EXPECT_TRUE(dialog.Rows().empty());
            // Print follows the rows: it is off while there are none and on as soon as Hint.dat
            // shows a change.
            EXPECT_FALSE(dialog.Item(ReportLng::kPrint)->IsEnabled());
            Choose(dialog, 0, 1);  // Hint.dat: one table, no header
            EXPECT_EQ((R{{"", "", ""}, {"SAVE", "Save the record", "Save"}}), dialog.Rows());
            EXPECT_TRUE(dialog.Item(ReportLng::kPrint)->IsEnabled());
            Choose(dialog, 1, 4);  // the circulation client's Month.dat is not compared
            EXPECT_TRUE(dialog.Rows().empty());
            Choose(dialog, 1, ReportLng::kAllFilesTab);  // all its files: Menu.dat with its header
            // NEW stands before LOAN although Menu.dat lists LOAN first; the added entry precedes
            // the changed one.
            EXPECT_EQ((R{{"", "", ""},
                         {"\\pelvo\\Tab\\ENG\\Menu.dat", "", ""},
                         {bar, "", ""},
                         {"NEW", "New", ""},
                         {"LOAN", "Loan", "Loans"}}),
                      dialog.Rows());
            Choose(dialog, 2, ReportLng::kAllFilesTab);  // every module, every file
            // Blocks follow the module list, then the order of the tables within a module. Each
            // starts with an empty row, the path of the current side and the bar, so vorlacom
            // shows XXX in its path and pelvo shows ENG.
            EXPECT_EQ((R{{"", "", ""},
                         {"\\vorlacom\\Tab\\XXX\\Hint.dat", "", ""},
                         {bar, "", ""},
                         {"SAVE", "Save the record", "Save"},
                         {"", "", ""},
                         {"\\vorlacom\\Tab\\XXX\\Month.dat", "", ""},
                         {bar, "", ""},
                         {"01", "Jan January", "Jan Jan."},
                         {"", "", ""},
                         {"\\pelvo\\Tab\\ENG\\Menu.dat", "", ""},
                         {bar, "", ""},
                         {"NEW", "New", ""},
                         {"LOAN", "Loan", "Loans"}}),
                      dialog.Rows());
            d.Move(win::Rect{0, 0, 900, 500});
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotDir() / (rtl ? "lng-report-rtl.png" : "lng-report.png")).string()));
            // Prints what was chosen last, all modules and all files, which is why the PDF must
            // contain the hint text of vorlacom.
            testing::PressKey(win::vk::Return);  // Enter prints
            d.EndDialog(win::cmd::Cancel);
        });
        // Removed before each pass, so the second one cannot succeed by reading the PDF of the
        // first.
        std::filesystem::remove(root_ / "report.pdf");
        RunReportLng(nullptr);
        const std::string text = PdfText(root_ / "report.pdf");
        EXPECT_NE(text.find("Changes of the language tables"), std::string::npos) << text;
        EXPECT_NE(text.find("Save the record"), std::string::npos) << text;
    }
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(LanguageReportTest, AnEmptyModuleListClosesAtOnce) {
    app_->ApplicationNames.clear();
    app_->ApplicationDescriptions.clear();
    ReportLng dialog(nullptr);
    // No handler is registered for this dialog: it has to return Cancel by itself, and without
    // showing a message box.
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
}  // namespace vorla::admin::test
