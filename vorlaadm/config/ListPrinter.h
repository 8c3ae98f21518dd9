#pragma once
// List printing: the rows of a report list as a ruled table, on a print queue or into a
// file. Every page has a header band (the caller's header text on the left, the page
// text on the right), the column titles, as many rows as fit and a footer. A file named
// *.html or *.csv gets the titles and rows as an HTML table or as CSV instead of pages.
// One print job at a time; user-interface thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/ModalRunner.h"
#include "platform/win/PageDrawing.h"

namespace vorla::win {
class ReportList;
class Window;
}  // namespace vorla::win

namespace vorla::admin {

// The print protocol (prepare, begin, each page, legend, end) for objects that are no
// views. `Print` runs the whole job; subclasses draw the pages.
class PrintJob {
  public:
    PrintJob();
    virtual ~PrintJob() = default;
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Runs the job to its end: the print dialog (unless an output file is set) with the
    // file dialog when it prints to a file, then the pages it asks for. Nothing is
    // reported to the caller.
    void Print();

    std::string documentName;
    vorla::win::Window* parent = nullptr;  // the window kept disabled while printing
    bool skipLegend = true;
    // Non-empty: print into this file without a dialog (PDF, or .html/.csv as above).
    std::string outputFile;

    // The pages the last job finished (0 when it stopped or aborted).
    int PagesPrinted() const { return pagesPrinted_; }

  protected:
    struct PageInfo {
        int minPage = 1;
        int maxPage = vorla::win::kOpenPageCount;  // known once printing begins
        int fromPage = 1;                          // the pages the print dialog asked for
        int toPage = vorla::win::kOpenPageCount;
        int currentPage = 1;
        vorla::win::PageBox drawing;
    };
    virtual bool OnPreparePrinting(PageInfo& info) = 0;
    virtual bool OnBeginPrinting(vorla::win::PageDocument& dc, PageInfo& info) = 0;
    virtual void OnPrint(vorla::win::PageDocument& dc, PageInfo& info) = 0;
    virtual void OnPrintLegend(vorla::win::PageDocument&, PageInfo&) {}
    virtual void OnEndPrinting(vorla::win::PageDocument&, PageInfo&) {}
    // False once what is printed has gone (the job then aborts).
    virtual bool SourceAlive() const { return true; }
    // A file output other than pages (.html, .csv); false when the name asks for pages.
    virtual bool WriteTableFile(const std::string&) { return false; }

  private:
    // The print and file dialogs: where the pages go; none when the user cancelled.
    std::optional<std::string> ChooseTarget(PageInfo& info, vorla::win::PageTarget& target);
    std::optional<std::string> ChoosePrintFile(const std::string& proposed);
    int pagesPrinted_ = 0;
};

// The progress window of a running job (modeless): what prints where, the page, the
// percentage and the time left; its Cancel aborts the job.
class PrintProgressDlg;
// The progress window of the running job, or none.
vorla::win::Window* PrintProgressWindow();

// The texts of the progress window's page line for page `k` of `n`, with `msPerPage`
// the average so far ("??" before the first page of several; empty for one page).
std::string PrintTimeLeft(int k, int n, unsigned msPerPage, const std::string& previous);

// Sets the process-wide abort flag of the running job (the progress window's Cancel).
void RequestPrintAbort();
// A file every list print goes to instead of the print dialog (workstations without a
// printer, tests); empty restores the dialog.
void SetListPrintFile(std::string path);

class ListPrinter : public PrintJob {
  public:
    ListPrinter();
    ~ListPrinter() override;

    int marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;  // millimetres
    std::string headerFace = "Arial";
    int headerPoints = 12;
    std::string footerFace = "Times New Roman";
    int footerPoints = 8;
    std::string contentFace = "Arial";
    int contentPoints = 10;
    std::string headerText;
    std::string footerText;
    std::string pageFormat;  // two integers: the page and the page count
    vorla::win::ReportList* list = nullptr;

    int RowsPerPage() const { return rowsPerPage_; }

  protected:
    bool OnPreparePrinting(PageInfo& info) override;
    bool OnBeginPrinting(vorla::win::PageDocument& dc, PageInfo& info) override;
    void OnPrint(vorla::win::PageDocument& dc, PageInfo& info) override;
    void OnPrintLegend(vorla::win::PageDocument& dc, PageInfo& info) override;
    bool WriteTableFile(const std::string& path) override;
    bool SourceAlive() const override;

  private:
    vorla::win::PageBox Printable(vorla::win::PageDocument& dc, const PageInfo& info) const;
    void DrawPageHeader(vorla::win::PageDocument& dc, vorla::win::PageBox& box, int page, int pages, bool measure);
    void DrawColumnHeaders(vorla::win::PageDocument& dc, vorla::win::PageBox& box, bool measure);
    void DrawPageFooter(vorla::win::PageDocument& dc, vorla::win::PageBox& box, bool measure);
    std::string Cell(int row, int column) const;

    int columns_ = 0;
    int items_ = 0;
    std::vector<int> bounds_;
    std::vector<std::string> titles_;
    std::vector<unsigned> aligns_;  // pagetext alignment of each column
    int rowHeight_ = 0;
    int rowsPerPage_ = 1;
    int footerBand_ = 0;
};

}  // namespace vorla::admin
