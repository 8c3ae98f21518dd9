// List printing into files: PDF pages read back with pdftotext (pages, titles, legend,
// ruled empty rows, text as typed), the HTML and CSV tables read back cell by cell, and
// the refusals: an empty list, no room for a row, a cancelled job.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "AdminFixture.h"
#include "PdfText.h"
#include "platform/win/Dialog.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/TestInput.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/HtmlPrinting.h"
#include "platform/win/Styles.h"
#include "vorlaadm/config/ListPrinter.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace fs = std::filesystem;

// Prints a small report list to files in the test folder and reads the PDF, HTML or CSV result
// back. A test fills the list with Fill, sets up a printer, prints, and compares the text found
// with cell names that tell their own row and column. Jobs that go through PrintTo name their
// output file and need no dialog; the dialog test leaves the name empty and queues answers in
// script_ before it prints. The list lives for a whole test, so blocks within one test build on
// the rows and columns that earlier blocks left.
class ListPrinterTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a missing
        // window.
        ASSERT_TRUE(host_.Create("generic", "", win::style::Overlapped | win::style::Visible, {0, 0, 600, 400},
                                 nullptr, 0));
        ASSERT_TRUE(list_.Create("reportlist", "", win::style::Child | win::style::Visible | win::style::ReportView,
                                 {0, 0, 500, 300}, &host_, 70));
    }
    // Cells are named by a row counted from 0 and a column counted from 1, so row 4, second
    // column, reads "r4c2". Nothing is cleared first: a caller that wants a fresh list deletes
    // rows and columns itself, and Fill(0, n) adds n rows with only their first cell set to the
    // columns already there.
    void Fill(int columns, int rows, const std::string& prefix = "r") {
        for (int c = 0; c < columns; ++c) list_.InsertColumn(c, "Title" + std::to_string(c + 1), 40 + 10 * c);
        for (int r = 0; r < rows; ++r) {
            list_.InsertItem(r, prefix + std::to_string(r) + "c1");
            for (int c = 1; c < columns; ++c) list_.SetItemText(r, c, prefix + std::to_string(r) + "c" + std::to_string(c + 1));
        }
    }
    // Prints the list to `name` in the test folder; the path.
    fs::path PrintTo(ListPrinter& printer, const std::string& name) {
        // The path comes back whether or not a file was written, so tests of a refused job can
        // check that nothing exists there.
        const fs::path out = dir_.path() / name;
        printer.list = &list_;
        printer.parent = &host_;
        printer.outputFile = out.string();
        printer.Print();
        return out;
    }
    // The two numbers in pageFormat are the current page and the page count, in that order; the
    // tests look for texts such as "Page 2 of 3".
    static void Dress(ListPrinter& printer) {
        printer.headerText = "Changes\r\n";
        printer.pageFormat = "Page %d of %d";
        printer.footerText = "end of page";
    }
    // pdftotext ends each page with a form feed, so the text is cut at those and whatever follows
    // the last one is dropped: "a\fb\f" gives "a" and "b". The number of parts is therefore the
    // number of pages, even when a page is blank.
    static std::vector<std::string> Pages(const std::string& text) {
        std::vector<std::string> pages;
        std::size_t at = 0;
        for (std::size_t ff; (ff = text.find('\f', at)) != std::string::npos; at = ff + 1)
            pages.push_back(text.substr(at, ff - at));
        return pages;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // Members are destroyed in reverse order, so the list goes before the host window that is its
    // parent.
    win::Window host_;
    win::ReportList list_;
};

TEST_F(ListPrinterTest, PagesTitlesLegendAndEmptyRuledRows) {
    // The rows one page holds, found by a first print.
    Fill(3, 1);
    // The row count of a page depends on fonts and page size, so it is measured here and not
    // written down. RowsPerPage is read only after a print has laid the page out.
    ListPrinter probe;
    Dress(probe);
    PrintTo(probe, "probe.pdf");
    const int perPage = probe.RowsPerPage();
    // The cases with 1 and 3 rows count on fitting one page.
    ASSERT_GT(perPage, 5);

    // Two row values are markers, because the real count depends on perPage: 0 stands for one row
    // more than a page holds and -1 for exactly two full pages. The page count of the -1 case is
    // set in the loop, so its 0 here is not used.
    const struct {
        const char* name;
        int columns;
        int rows;
        bool legend;
        int pages;  // list pages, without the legend
    } kCases[] = {
        {"one row", 3, 1, false, 1},
        {"ten columns print their titles", 10, 3, true, 1},
        {"eleven columns print numbers and a legend", 11, 3, false, 1},
        {"a full page and one more row", 3, 0, false, 2},
        {"an exact multiple adds a page of empty rows", 3, -1, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        while (list_.GetColumnCount() > 0) list_.DeleteColumn(0);
        list_.DeleteAllItems();
        // With 30 rows a page, marker 0 gives 31 rows on 2 pages, and marker -1 gives 60 rows on 3
        // pages, the third without data.
        const int rows = c.rows == 0 ? perPage + 1 : c.rows == -1 ? 2 * perPage : c.rows;
        const int pages = c.rows == -1 ? 3 : c.pages;
        Fill(c.columns, rows);
        ListPrinter printer;
        Dress(printer);
        // The legend is left out only for up to ten columns in a case that does not ask for it.
        // Eleven columns keep it although their flag is false, since their pages show only numbers
        // and the legend explains them.
        printer.skipLegend = c.legend ? false : c.columns <= 10;
        const std::string text = PdfText(PrintTo(printer, std::string(c.name) + ".pdf"));
        const auto got = Pages(text);
        const int legendPages = printer.skipLegend ? 0 : 1;
        // Fatal, because the checks below index into got.
        ASSERT_EQ(static_cast<int>(got.size()), pages + legendPages) << text;
        EXPECT_EQ(printer.PagesPrinted(), pages + legendPages);
        for (int p = 0; p < pages; ++p) {
            // The page total covers the list pages only; the legend comes last and carries its own
            // "Page 1 of 1".
            EXPECT_TRUE(Has(got[p], "Page " + std::to_string(p + 1) + " of " + std::to_string(pages))) << got[p];
            EXPECT_TRUE(Has(got[p], "Changes")) << got[p];
            EXPECT_TRUE(Has(got[p], "end of page")) << got[p];
        }
        // Every row once, in order, and the last row on the last page that has rows.
        EXPECT_TRUE(Has(got[0], "r0c1"));
        const std::string last = "r" + std::to_string(rows - 1) + "c" + std::to_string(c.columns);
        // Integer division finds the page of the last row. With 30 rows a page, row index 30 falls
        // on page index 1, and so does index 59 of the exact multiple, whose page index 2 then
        // holds no data.
        EXPECT_TRUE(Has(got[(rows - 1) / perPage], last)) << got[(rows - 1) / perPage];
        if (c.rows == -1) {
            EXPECT_FALSE(Has(got[2], "c1")) << got[2];  // only the titles and empty rows
        }
        // Ten columns is the most that still print their titles as headings; from eleven on the
        // headings are the column numbers.
        if (c.columns <= 10) {
            EXPECT_TRUE(Has(got[0], "Title" + std::to_string(c.columns))) << got[0];
        } else {
            EXPECT_FALSE(Has(got[0], "Title1")) << got[0];
            EXPECT_TRUE(Has(got[0], "11")) << got[0];
        }
        if (legendPages) {
            // pdftotext gives the blanks around the hyphen as one.
            std::string legend = got.back();
            // Runs of blanks shrink to one, so the search for "3 - Title3" does not depend on how
            // many blanks pdftotext put between the words.
            legend.erase(std::unique(legend.begin(), legend.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                         legend.end());
            EXPECT_TRUE(Has(legend, "Page 1 of 1")) << legend;
            for (int col = 1; col <= c.columns; ++col)
                EXPECT_TRUE(Has(legend, std::to_string(col) + " - Title" + std::to_string(col))) << legend;
        }
    }
}

TEST_F(ListPrinterTest, CellsPrintAsTypedInPdfHtmlAndCsv) {
    // Each cell is awkward for one of the formats: markup and an entity for HTML, quotes and a
    // comma for CSV, and the leading signs that a spreadsheet reads as a formula.
    const std::vector<std::string> cells = {"<b>&amp;", "=SUM(A1)", "say \"hi\", then", "-1", "@home", "plain"};
    list_.InsertColumn(0, "Cell <i>", 200);
    list_.InsertColumn(1, "+Second", 100);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        list_.InsertItem(static_cast<int>(i), cells[i]);
        list_.SetItemText(static_cast<int>(i), 1, "x" + std::to_string(i));
    }
    {
        ListPrinter printer;
        const std::string text = PdfText(PrintTo(printer, "cells.pdf"));
        EXPECT_TRUE(Has(text, "<b>&amp;")) << text;
        EXPECT_TRUE(Has(text, "Cell <i>")) << text;
    }
    {
        ListPrinter printer;
        const std::string html = Read(PrintTo(printer, "cells.html"));
        EXPECT_TRUE(Has(html, "<th>Cell &lt;i&gt;</th>")) << html;
        // The ampersand of the typed "&amp;" must itself be escaped; otherwise a browser would
        // show a plain "&" and not the text in the cell.
        EXPECT_TRUE(Has(html, "<td>&lt;b&gt;&amp;amp;</td>")) << html;
        EXPECT_TRUE(Has(html, "<td>say &quot;hi&quot;, then</td>")) << html;
        EXPECT_FALSE(Has(html, "<b>")) << html;
    }
    {
        ListPrinter printer;
        // The upper-case extension checks that the choice of format ignores case.
        const std::string csv = Read(PrintTo(printer, "cells.CSV"));
        // A small RFC 4180 reader: fields, quotes doubled inside quoted fields, CRLF rows.
        std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
        bool quoted = false;
        for (std::size_t i = 0; i < csv.size(); ++i) {
            const char ch = csv[i];
            if (quoted) {
                // The doubled quote has to be tested before the closing one. In "say ""hi"", then"
                // the first quote of each pair would otherwise end the field, and the comma would
                // split it.
                if (ch == '"' && i + 1 < csv.size() && csv[i + 1] == '"') rows.back().back() += '"', ++i;
                else if (ch == '"') quoted = false;
                else rows.back().back() += ch;
            } else if (ch == '"') {
                quoted = true;
            } else if (ch == ',') {
                rows.back().emplace_back();
            } else if (ch == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
                ++i;
                rows.emplace_back(1);
            } else {
                rows.back().back() += ch;
            }
        }
        ASSERT_EQ(rows.back(), std::vector<std::string>{""});  // the last line ends with CRLF
        // The final CRLF opened a row with one empty field; it goes before the rows are counted,
        // which leaves the heading row and one row per cell.
        rows.pop_back();
        ASSERT_EQ(rows.size(), cells.size() + 1);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"Cell <i>", "'+Second"}));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const char first = cells[i][0];
            // Text that starts with one of these signs gets an apostrophe in front, so "-1" is
            // written as "'-1" and a spreadsheet keeps it as text. Headings follow the same rule,
            // as "'+Second" shows.
            const bool formula = first == '=' || first == '+' || first == '-' || first == '@';
            EXPECT_EQ(rows[i + 1][0], (formula ? "'" : "") + cells[i]);
            EXPECT_EQ(rows[i + 1][1], "x" + std::to_string(i));
        }
    }
    EXPECT_TRUE(script_->Unexpected().empty());
}

// The left and right edges of `word` on the first page, as shares of the page width
// (-1 when it is not there).
std::pair<double, double> WordEdges(const fs::path& pdf, const std::string& word) {
    const std::string command = "pdftotext -bbox -f 1 -l 1 -q '" + pdf.string() + "' - 2>/dev/null";
    // The pointer closes the pipe on every return; if popen failed, it is null, the loop reads
    // nothing, and the result is the -1 pair.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buffer[1024];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
    const std::size_t page = out.find("<page width=\"");
    // The enclosing marks make this a whole-word match, so the heading "Tlefty" is not taken for
    // the cell "lefty".
    const std::size_t at = out.find(">" + word + "</word>");
    if (page == std::string::npos || at == std::string::npos)
        return {-1, -1};
    // The offset 13 is the length of the searched text, and stod stops at the closing quote.
    const double width = std::stod(out.substr(page + 13));
    // The coordinates stand in the tag before the word, so searching backwards from the word finds
    // its own and not those of a neighbour.
    const std::size_t x0 = out.rfind("xMin=\"", at);
    const std::size_t x1 = out.rfind("xMax=\"", at);
    return {std::stod(out.substr(x0 + 6)) / width, std::stod(out.substr(x1 + 6)) / width};
}

TEST_F(ListPrinterTest, ColumnsKeepTheirAlignmentAndShareThePrintableWidth) {
    const struct {
        int alignment;  // 0 left, 1 right, 2 centre
        const char* word;
    } kColumns[] = {{0, "lefty"}, {2, "middle"}, {1, "righty"}};
    for (int c = 0; c < 3; ++c) list_.InsertColumn(c, std::string("T") + kColumns[c].word, 60 + 40 * c, kColumns[c].alignment);
    list_.InsertItem(0, kColumns[0].word);
    for (int c = 1; c < 3; ++c) list_.SetItemText(0, c, kColumns[c].word);
    ListPrinter printer;
    const fs::path pdf = PrintTo(printer, "aligned.pdf");
    // The columns as wide as the list shows them, scaled to the page less 10 mm each side.
    const double margin = 10.0 / 297.0;
    double total = 0;
    for (int c = 0; c < 3; ++c) total += list_.GetColumnWidth(c);
    double start = margin;
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(kColumns[c].word);
        // If the list keeps the widths 60, 100 and 140, the total is 300 and the columns end at
        // about 0.22, 0.53 and 0.97 of the page width.
        const double end = start + (1 - 2 * margin) * list_.GetColumnWidth(c) / total;
        const auto [left, right] = WordEdges(pdf, kColumns[c].word);
        // A word that is not on the page comes back as -1 and stops the test here.
        ASSERT_GE(left, 0);
        // The edge that the alignment pins is the one compared. The tolerance of 0.01 is about 3
        // mm on a page 297 mm wide, which leaves room for padding inside the cell.
        if (kColumns[c].alignment == 0)
            EXPECT_NEAR(left, start, 0.01);
        else if (kColumns[c].alignment == 1)
            EXPECT_NEAR(right, end, 0.01);
        else
            EXPECT_NEAR((left + right) / 2, (start + end) / 2, 0.01);
        start = end;
    }
}

TEST_F(ListPrinterTest, NothingPrintsForAnEmptyListNoRoomOrACancel) {
    {
        SCOPED_TRACE("no rows: nothing, no message");
        // Only the columns are made here; they stay for the blocks below, which add rows with
        // Fill(0, n).
        Fill(3, 0);
        ListPrinter printer;
        EXPECT_FALSE(fs::exists(PrintTo(printer, "empty.pdf")));
        ListPrinter none;
        none.outputFile = (dir_.path() / "none.pdf").string();
        none.Print();  // no list at all
        EXPECT_FALSE(fs::exists(dir_.path() / "none.pdf"));
        EXPECT_TRUE(BoxTexts().empty());
    }
    Fill(0, 4);
    {
        SCOPED_TRACE("margins that leave no room for a row: a message, no file");
        // The message box is modal, so its answer must be queued before Print is called.
        script_->AnswerMessageBox(win::cmd::Ok);
        ListPrinter printer;
        printer.marginTop = 100;
        printer.marginBottom = 100;
        EXPECT_FALSE(fs::exists(PrintTo(printer, "noroom.pdf")));
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_TRUE(Has(BoxTexts()[0], "no room")) << BoxTexts()[0];
    }
    {
        SCOPED_TRACE("Cancel while printing: the job stops and leaves no file; the windows work again");
        // The second round repeats the cancel in right-to-left layout, which then stays on for the
        // rest of the test.
        for (bool rtl : {false, true}) {
            if (rtl)
                UseRightToLeft();
            list_.DeleteAllItems();
            Fill(0, 500);
            bool disabledWhilePrinting = false;
            bool progressWorks = false;
            std::string pageLine;
            // Print does not return until the job is over, so the posted function is the way to
            // act in the middle of it. It runs when Print lets window messages through, and leaves
            // what it saw in the locals above for checks afterwards.
            win::PostToWindowThread([&] {
                disabledWhilePrinting = !host_.IsEnabled();
                auto* progress = dynamic_cast<win::Dialog*>(PrintProgressWindow());
                ASSERT_NE(progress, nullptr);
                progressWorks = progress->IsEnabled() && progress->Item(win::cmd::Cancel)->IsEnabled();
                pageLine = progress->ItemText(6141);
                EXPECT_TRUE(win::SaveWindowImage(*progress, (SnapshotDir() / (rtl ? "print-progress-rtl.png" : "print-progress.png")).string()));
                win::testing::Click(*progress->Item(win::cmd::Cancel));
            });
            ListPrinter printer;
            EXPECT_FALSE(fs::exists(PrintTo(printer, "cancelled.pdf")));
            // The cancel comes while page 1 is being worked on, yet the count is 0: a dropped job
            // reports no pages.
            EXPECT_EQ(printer.PagesPrinted(), 0);
            EXPECT_TRUE(disabledWhilePrinting);
            EXPECT_TRUE(progressWorks);
            EXPECT_TRUE(Has(pageLine, "Page 1 of ")) << pageLine;
            EXPECT_EQ(PrintProgressWindow(), nullptr);
            EXPECT_TRUE(host_.IsEnabled());
        }
        // The next job is not aborted by the last one's flag.
        ListPrinter again;
        EXPECT_TRUE(fs::exists(PrintTo(again, "again.pdf")));
        EXPECT_GT(again.PagesPrinted(), 1);
    }
    {
        SCOPED_TRACE("the list goes while its pages print: the job aborts");
        // Only the window is destroyed; the list_ object remains, so the printer's pointer stays
        // valid while the rows are gone. This block must come last, as nothing can be printed from
        // the list afterwards.
        win::PostToWindowThread([&] { list_.Destroy(); });
        ListPrinter printer;
        EXPECT_FALSE(fs::exists(PrintTo(printer, "gone.pdf")));
        EXPECT_EQ(printer.PagesPrinted(), 0);
        EXPECT_TRUE(host_.IsEnabled());
    }
    // The one message is that of the margins; neither the cancelled jobs nor the vanished list
    // added another.
    EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(ListPrinterTest, ThePrintDialogsChooseTheFileAndThePages) {
    // Four pages of rows; each case answers the print dialog (and the file dialog when it
    // prints to a file) and finds the pages it asked for, in the order asked.
    Fill(3, 1);
    ListPrinter probe;
    Dress(probe);
    PrintTo(probe, "probe.pdf");
    const int perPage = probe.RowsPerPage();
    list_.DeleteAllItems();
    while (list_.GetColumnCount() > 0) list_.DeleteColumn(0);
    // One row short of four full pages, since an exact multiple would add a fifth page of empty
    // rows. With 30 rows a page this is 119 rows.
    Fill(3, 4 * perPage - 1);

    const struct {
        const char* name;
        int from, to;
        std::vector<int> pages;  // the page numbers printed, in order
    } kCases[] = {
        {"all pages", 1, win::kOpenPageCount, {1, 2, 3, 4}},
        {"a range", 2, 3, {2, 3}},
        {"one page", 3, 3, {3}},
        {"a range past the end is cut to the last page", 3, 9, {3, 4}},
        {"a range from zero starts at the first page", 0, 2, {1, 2}},
        {"a backwards range prints backwards", 3, 1, {3, 2, 1}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path out = dir_.path() / (std::string(c.name) + ".pdf");
        win::PrintDialogAnswer answer;
        answer.printToFile = true;
        answer.fromPage = c.from;
        answer.toPage = c.to;
        // The answers are queued in the order the dialogs open: the print dialog first, then the
        // file dialog, which follows because printToFile is set.
        script_->AnswerPrintDialog(answer);
        script_->AnswerFileChooser(out.string());
        // PrintTo is not used here, because it sets outputFile and the dialogs would not be asked.
        ListPrinter printer;
        Dress(printer);
        printer.list = &list_;
        printer.parent = &host_;
        printer.Print();
        const auto got = Pages(PdfText(out));
        ASSERT_EQ(got.size(), c.pages.size());
        // The total stays 4 when only a range prints: the backwards case expects "Page 3 of 4"
        // first and "Page 1 of 4" last.
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(Has(got[i], "Page " + std::to_string(c.pages[i]) + " of 4")) << got[i];
        EXPECT_EQ(printer.PagesPrinted(), static_cast<int>(c.pages.size()));
    }
    // The print dialog opens over the caller with an open page count; the file dialog
    // shows the window.dat texts of the "Print" dialog.
    ASSERT_FALSE(script_->PrintDialogs().empty());
    EXPECT_EQ(script_->PrintDialogs()[0].minPage, 1);
    EXPECT_EQ(script_->PrintDialogs()[0].maxPage, win::kOpenPageCount);
    EXPECT_EQ(script_->PrintDialogs()[0].owner, host_.Handle());
    ASSERT_FALSE(script_->FileChoosers().empty());
    const win::FileChooserRequest& chooser = script_->FileChoosers()[0];
    EXPECT_EQ(chooser.kind, win::FileChooserRequest::Kind::Save);
    EXPECT_EQ(chooser.title, "Print to File");
    // The print dialog's answer named no file, so the file dialog starts with this default name.
    EXPECT_EQ(chooser.fileName, "list.pdf");
    EXPECT_EQ(chooser.defaultExtension, "pdf");
    EXPECT_TRUE(Has(chooser.filter, "*.csv")) << chooser.filter;

    {
        SCOPED_TRACE("a file the print dialog proposed is offered; .csv writes the table");
        win::PrintDialogAnswer answer;
        answer.printToFile = true;
        // This name is only the suggestion shown in the file dialog; the path chosen there decides
        // both the place and, by its extension, the format.
        answer.fileName = "proposed.pdf";
        script_->AnswerPrintDialog(answer);
        const fs::path csv = dir_.path() / "chosen.csv";
        script_->AnswerFileChooser(csv.string());
        ListPrinter printer;
        printer.list = &list_;
        printer.Print();
        EXPECT_EQ(script_->FileChoosers().back().fileName, "proposed.pdf");
        EXPECT_TRUE(Has(Read(csv), "r0c1,r0c2,r0c3"));
    }
    {
        SCOPED_TRACE("a cancel in either dialog prints nothing and says nothing");
        // An empty answer is a cancel. No file dialog answer is queued for this job, so one that
        // opened anyway would show up in the final checks.
        script_->AnswerPrintDialog(std::nullopt);
        ListPrinter first;
        first.list = &list_;
        first.Print();
        win::PrintDialogAnswer answer;
        answer.printToFile = true;
        script_->AnswerPrintDialog(answer);
        script_->AnswerFileChooser(std::nullopt);
        ListPrinter second;
        second.list = &list_;
        second.Print();
        EXPECT_EQ(first.PagesPrinted() + second.PagesPrinted(), 0);
        EXPECT_EQ(PrintProgressWindow(), nullptr);
        EXPECT_TRUE(BoxTexts().empty());
    }
    // Together these two show that every queued answer was asked for and that no further dialog or
    // message appeared.
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST(PrintTimeLeft, ByPagesAndAverage) {
    // The wanted texts fit (n - k + 1) * ms, with ms as the average time of a page and page k
    // still to be done. For page 2 of 5 at 125000 ms that is 4 * 125 = 500 s, or 8 minutes and 20
    // seconds. Minutes appear only above 60 s.
    const struct {
        int k, n;
        unsigned ms;
        const char* previous;
        const char* want;
    } kCases[] = {
        {1, 5, 0, "", "??"},                      // the first page of several
        {1, 1, 0, "kept", "kept"},                // one page: the text stays as it was
        {2, 4, 20000, "", "60 second"},           // exactly a minute is still seconds
        {2, 3, 30500, "", "1 minute, 1 second"},  // 61 s
        {2, 5, 125000, "", "8 minute, 20 second"},
        {3, 3, 60000, "", "60 second"},
        {4, 4, 500, "", "??"},                    // under a second left
    };
    for (const auto& c : kCases)
        EXPECT_EQ(PrintTimeLeft(c.k, c.n, c.ms, c.previous), c.want) << c.k << " of " << c.n << " at " << c.ms;
}

}  // namespace
}  // namespace vorla::admin::test
