/*
 * Runs a print job from the choice of target to the last page, and lays a report list out as a
 * table. Print has the subclass prepare, finds a file or queue, then either hands the whole table
 * to an HTML or CSV writer or opens a page document and draws it page by page. Column positions,
 * row height and rows per page are worked out once before the first page and reused afterwards, so
 * preparing must come before beginning and beginning before drawing. One process-wide abort flag
 * links the progress window to the page loop, which reads it between pages.
 */
#include "vorlaadm/config/ListPrinter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "core/TextTable.h"
#include "forms/ABaseDialog.h"
#include "vorlaadm/config/PrintConfig.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Window.h"

namespace vorla::admin {
namespace win = vorla::win;
namespace {

// Shared by the progress window, RequestPrintAbort and the page loop. Setting it stops nothing by
// itself; the loop sees it once the current page is drawn.
bool g_abort = false;

// The static lives inside the function, so it is constructed on first use, whatever the order in
// which other statics are set up.
std::string& ListPrintFile() {
    static std::string path;
    return path;
}

// Keeps the dot: "List.HTML" gives ".html", and a name without an extension gives an empty string,
// which Print treats as a page file.
std::string LowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // tolower is undefined for negative values other than EOF, so a char above 127 has to pass
    // through unsigned char first.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Lets the window thread work between pages; false once the user cancelled.
bool PrintAbortProc() {
    // Dispatching messages here is what lets a click on Cancel reach OnCancel during the job. The
    // flag is tested before each round, so a cancel ends the pumping at once.
    while (!g_abort && win::PumpWaitingMessages()) {
    }
    return !g_abort;
}

// Keeps the main window and the caller's window disabled while the job pumps messages,
// so that neither can close under it.
class DisabledWindows {
  public:
    explicit DisabledWindows(win::Window* parent) {
        // The caller's window may be the main window itself; the search in windows_ keeps it from
        // being listed twice. A null or already closed window is passed over.
        for (win::Window* w : {win::MainWindow(), parent})
            if (w && w->IsWindow() && std::find(windows_.begin(), windows_.end(), w) == windows_.end()) {
                w->Enable(false);
                windows_.push_back(w);
            }
    }
    ~DisabledWindows() {
        // A window may have been closed while messages were pumped, so each one is asked again
        // before it is enabled.
        for (win::Window* w : windows_)
            if (w->IsWindow())
                w->Enable(true);
    }

  private:
    std::vector<win::Window*> windows_;
};

// Works in one pass over the input, so the ampersands it writes are not escaped a second time:
// a<b&c becomes a&lt;b&amp;c.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// Gives the text ready to stand between two commas. The apostrophe goes in before the quoting
// test, so both can apply to one field; a plain -5 comes out as '-5.
std::string CsvField(std::string text) {
    // A leading =, +, - or @ would be run as a formula by a spreadsheet.
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@'))
        text.insert(text.begin(), '\'');
    // Only a comma, a quote or a line break makes quoting necessary; other text goes out as it is.
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    // Quotes inside a quoted field are doubled: 5" pipe, long becomes "5"" pipe, long".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

class PrintProgressDlg : public ABaseDialog {
  public:
    static constexpr int kAnimation = 6139;
    static constexpr int kJob = 6140;
    static constexpr int kPage = 6141;
    static constexpr int kPercent = 6142;
    static constexpr int kBar = 6143;

    // The comma expression registers the admin templates before the base class constructor
    // receives the number, so the template is known by the time the window is created.
    explicit PrintProgressDlg(win::Window* parent)
        : ABaseDialog(parent, "PrintProgressDlg", (RegisterAdminTemplates(), 5034)) {
        // Their texts are set when the job opens the window (formats checked there).
        for (int id : {kJob, kPage, kPercent}) AddStatic(id);
        AddButton(win::cmd::Cancel);
        // An abort asked for before this point belongs to no running job and is dropped here.
        g_abort = false;
    }
    // Only the object that registered itself clears the pointer, so destroying a dialog that was
    // not opened leaves another one's entry alone.
    ~PrintProgressDlg() override {
        if (Current() == this)
            Current() = nullptr;
    }
    // Returns a reference so that Open and the destructor can assign to the one shared pointer.
    static PrintProgressDlg*& Current() {
        static PrintProgressDlg* current = nullptr;
        return current;
    }

    // `port` empty: printing to a file.
    bool Open(const std::string& document, const std::string& device, const std::string& port) {
        if (!CreateModeless())
            return false;
        // Registered only after the window exists, so PrintProgressWindow does not hand out a
        // dialog that failed to open.
        Current() = this;
        SetText("Printing ..");
        const std::string phrase = port.empty() ? "to " : "on " + port;
        SetItemText(kJob, vorla::FormatWithArgs(Text("Job", "s s s", "Printing %s on %s on %s  .."),
                                                {document, device, phrase}, 512));
        // Fetched once here and reused by Page for each page, so Open has to come before Page.
        pageFormat_ = Text("PageLine", "d d s", "Page %d of %d, %s left to end ..");
        SetItemText(kPage, "");
        SetItemText(kPercent, "");
        if (Window* parent = ParentWindow()) {
            // Over the middle of its parent.
            const win::Rect p = parent->WindowRect();
            const win::Rect r = WindowRect();
            // Both edges are taken from the parent's middle: a parent from 100 to 900 and an own
            // width of 300 give left (1000 - 300) / 2 = 350 and right (1000 + 300) / 2 = 650.
            Move({(p.left + p.right - (r.right - r.left)) / 2, (p.top + p.bottom - (r.bottom - r.top)) / 2,
                        (p.left + p.right + (r.right - r.left)) / 2, (p.top + p.bottom + (r.bottom - r.top)) / 2});
        }
        // The job pumps messages only after its first page, so the window is brought up to date
        // now.
        Update();
        return true;
    }
    void Pages(int n) {
        // A template without a progress bar yields null here, and the job goes on with the text
        // lines alone.
        if (auto* bar = dynamic_cast<win::ProgressBar*>(Item(kBar))) {
            bar->SetRange(0, n);
            bar->SetPos(0);
        }
    }
    // Called before page k is drawn, so the figures count the page in work: page 1 of 4 already
    // shows 25 % and the last page shows 100 %.
    void Page(int k, int n, const std::string& timeLeft) {
        if (auto* bar = dynamic_cast<win::ProgressBar*>(Item(kBar)))
            bar->SetPos(k);
        // With n of 0 the division is avoided and 100 % is shown.
        SetItemText(kPercent, std::to_string(n > 0 ? 100 * k / n : 100) + " %");
        SetItemText(kPage, vorla::FormatWithArgs(pageFormat_, {k, n, timeLeft}, 256));
    }

  protected:
    void OnCancel() override {
        // The print loop is still on the stack at this moment. The flag makes it stop and clean up
        // by itself after the current page.
        g_abort = true;
        EndDialog(win::cmd::Cancel);
    }

  private:
    // The window.dat format of a line, checked against its arguments.
    static std::string Text(std::string_view line, std::string_view signature, const char* fallback) {
        // A text whose placeholders do not match the signature would be formatted with the wrong
        // arguments, so anything but a clean find falls back to the built-in format.
        if (vorla::TextTable* texts = vorla::GetTextTable()) {
            int status = 0;
            const std::string& text = texts->GetCheckedText("PrintProgressDlg.Static." + std::string(line),
                                                            "window.dat", signature, &status);
            if (status == vorla::kTextFound)
                return text;
        }
        return fallback;
    }
    std::string pageFormat_;
};

// Null outside the span from a successful Open to the dialog's destruction.
win::Window* PrintProgressWindow() { return PrintProgressDlg::Current(); }

// Estimates from the pages still to come, counting page k itself: k = 3 of n = 10 at 2500 ms
// leaves 8 pages, 20000 ms, "20 second". For k = 2 of 21 at 4000 ms it is 80 s, "1 minute, 20
// second".
std::string PrintTimeLeft(int k, int n, unsigned msPerPage, const std::string& previous) {
    // The product is formed in 64 bits, since a slow page times many pages can exceed 32 bits. A k
    // beyond n + 1 counts as nothing left.
    const unsigned s = static_cast<unsigned>(static_cast<unsigned long long>(msPerPage) *
                                             static_cast<unsigned>(std::max(n - k + 1, 0)) / 1000);
    if (s > 60)
        return vorla::FormatWithArgs("%d minute, %d second", {static_cast<int>(s / 60), static_cast<int>(s % 60)}, 64);
    if (n > 1)
        return s > 0 ? vorla::FormatWithArgs("%d second", {static_cast<int>(s)}, 64) : "??";
    return previous;
}

// Takes effect only while a job is running, because the progress dialog's constructor resets the
// flag.
void RequestPrintAbort() { g_abort = true; }
// Stays in force for later jobs until it is set again; a job's own outputFile takes precedence.
void SetListPrintFile(std::string path) { ListPrintFile() = std::move(path); }

// Only a default: callers may overwrite documentName before Print. Without a text table it stays
// empty.
PrintJob::PrintJob() {
    if (vorla::TextTable* texts = vorla::GetTextTable())
        documentName = texts->GetControlText("Print", "Title", "", "");
}

// The texts of the "Print" dialog's controls in window.dat.
static std::string PrintText(std::string_view control, const char* fallback) {
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        std::string text = texts->GetControlText("Print", std::string(control), "", "");
        // An empty entry counts as missing, so the fallback is used for it too.
        if (!text.empty())
            return text;
    }
    return fallback;
}

std::optional<std::string> PrintJob::ChoosePrintFile(const std::string& proposed) {
    win::FileChooserRequest request;
    request.kind = win::FileChooserRequest::Kind::Save;
    request.owner = parent ? parent->Handle() : win::MainWindow() ? win::MainWindow()->Handle() : 0;
    request.title = PrintText("IDS_PRINTCAPTION", "Print to File");
    request.defaultExtension = PrintText("IDS_PRINTDEFAULTEXT", "pdf");
    request.fileName = proposed.empty() ? PrintText("IDS_PRINTDEFAULT", "list.pdf") : proposed;
    request.filter = PrintText("IDS_PRINTFILTER", "PDF files|*.pdf|All files|*.*");
    auto chosen = win::CurrentModalRunner().RunFileChooser(request);
    // An empty name must not get through: ChooseTarget passes this result on, and there an empty
    // string means a print queue.
    if (chosen && chosen->empty())
        return std::nullopt;
    return chosen;
}

// The output file, empty for a print queue (set in `target`); none when cancelled.
std::optional<std::string> PrintJob::ChooseTarget(PageInfo& info, win::PageTarget& target) {
    // The job's own file comes before the process-wide one. Either skips the dialog, which leaves
    // the page range at its defaults, that is, all pages.
    const std::string preset = !outputFile.empty() ? outputFile : ListPrintFile();
    if (!preset.empty())
        return preset;
    win::PrintDialogRequest request;
    request.owner = parent ? parent->Handle() : win::MainWindow() ? win::MainWindow()->Handle() : 0;
    request.documentName = documentName;
    // The dialog must not be offered a range whose end lies before its start.
    info.maxPage = std::max(info.maxPage, info.minPage);
    request.minPage = info.minPage;
    request.maxPage = info.maxPage;
    auto answer = win::ChoosePrinter(request);
    if (!answer)
        return std::nullopt;
    info.fromPage = answer->fromPage;
    info.toPage = answer->toPage;
    if (answer->printToFile)
        return ChoosePrintFile(answer->fileName);
    target.queue = answer->queue;
    return std::string();
}

void PrintJob::Print() {
    // Reset first, so every early return below leaves the count at 0.
    pagesPrinted_ = 0;
    PageInfo info;
    if (!OnPreparePrinting(info))
        return;
    win::PageTarget target;
    const auto file = ChooseTarget(info, target);
    if (!file)
        return;
    if (!file->empty()) {
        const std::string ext = LowerExtension(*file);
        // Table files need only what OnPreparePrinting collected. No page document is opened, the
        // page range plays no part, and PagesPrinted stays 0.
        if (ext == ".html" || ext == ".htm" || ext == ".csv") {
            if (!WriteTableFile(*file))
                vorla::ShowMessage(parent, "IDE_PRINT_NOT_STARTED", "");
            return;
        }
        target.pdfFile = *file;
    }
    std::unique_ptr<win::PageDocument> dc = win::PageDocument::Open(target, documentName);
    if (!dc) {
        vorla::ShowMessage(parent, "IDE_PRINT_NOT_STARTED", "");
        return;
    }
    // OnBeginPrinting measures against this box, so it has to be filled in beforehand.
    info.drawing = dc->Page();
    // Ends the document before removing its file. The error_code overload keeps a removal that
    // fails from throwing out of the job.
    auto dropFile = [&] {
        dc->Abort();
        if (!target.pdfFile.empty()) {
            std::error_code ec;
            std::filesystem::remove(target.pdfFile, ec);
        }
    };
    // False means that not even one row fits on the page. OnEndPrinting is not called in that
    // case.
    if (!OnBeginPrinting(*dc, info)) {
        dropFile();
        vorla::ShowMessage(parent, "IDE_PRINT_NO_ROOM", "");
        return;
    }
    bool failed = false;
    {
        // Declared before the progress dialog and therefore destroyed after it: the windows are
        // enabled again only when the dialog object is gone.
        DisabledWindows disabled(parent);
        PrintProgressDlg progress(parent ? parent : win::MainWindow());
        progress.Open(documentName, target.pdfFile.empty() ? dc->DeviceName() : std::string("PDF"),
                      target.pdfFile.empty() ? (target.queue.empty() ? dc->DeviceName() : target.queue) : std::string());
        // The pages asked for, clamped to those there are; backwards when the range is.
        const int start = std::clamp(info.fromPage, info.minPage, info.maxPage);
        int end = std::clamp(info.toPage, info.minPage, info.maxPage);
        // A range given backwards prints backwards: from 5 to 3 gives step -1 and end 2, so pages
        // 5, 4 and 3 are printed and n is 3.
        const int step = end >= start ? 1 : -1;
        // The loop stops at end without printing it, so end moves one step past the last page. The
        // marker for an open count is left unchanged.
        if (end != win::kOpenPageCount)
            end += step;
        const int n = std::abs(end - start);
        progress.Pages(n);
        const std::int64_t started = win::ClockNow();
        unsigned average = 0;
        std::string timeLeft;
        int printed = 0;
        int k = 1;
        for (int page = start; page != end; page += step, ++k) {
            // An open page count prints the first page only.
            if (info.maxPage == win::kOpenPageCount && page != 1)
                break;
            timeLeft = PrintTimeLeft(k, n, average, timeLeft);
            progress.Page(k, n, timeLeft);
            // The document opens with its first page ready; a new one is begun only from the
            // second round on.
            if (k > 1 && !dc->NewPage()) {
                failed = true;
                break;
            }
            info.currentPage = page;
            // Read again for each page, since the drawing area belongs to the page just begun.
            info.drawing = dc->Page();
            OnPrint(*dc, info);
            ++printed;
            // The pump inside PrintAbortProc can let the source window close, so SourceAlive is
            // asked after it. Either answer discards the whole job, not just the remaining pages.
            if (!PrintAbortProc() || !SourceAlive()) {
                failed = true;
                break;
            }
            // Elapsed time over pages done; it feeds the estimate shown for the next page.
            average = static_cast<unsigned>((win::ClockNow() - started) / k);
        }
        // The legend takes a page of its own after the table and counts as printed.
        if (!failed && !skipLegend) {
            if (dc->NewPage()) {
                info.drawing = dc->Page();
                OnPrintLegend(*dc, info);
                ++printed;
            } else {
                failed = true;
            }
        }
        if (failed)
            dropFile();
        else if (!dc->End())
            failed = true;
        else
            pagesPrinted_ = printed;
        // Runs after success and after failure alike, so subclasses can release here what
        // OnBeginPrinting set up.
        OnEndPrinting(*dc, info);
    }
    g_abort = false;
}

ListPrinter::ListPrinter() = default;
ListPrinter::~ListPrinter() = default;

// Takes a snapshot of the list's shape: counts, titles, alignments and widths. Later steps index
// by these counts even if the list changes meanwhile. False ends the job without a message.
bool ListPrinter::OnPreparePrinting(PageInfo& info) {
    info.minPage = 1;
    if (!list)
        return false;
    items_ = list->GetItemCount();
    columns_ = list->GetColumnCount();
    if (items_ <= 0 || columns_ <= 0)
        return false;
    // One more entry than columns: column i runs from bounds_[i] to bounds_[i + 1]. Here the
    // entries still hold single widths; OnBeginPrinting turns them into positions.
    bounds_.assign(columns_ + 1, 0);
    titles_.assign(columns_, std::string());
    aligns_.assign(columns_, win::pagetext::Left);
    for (int i = 0; i < columns_; ++i) {
        bounds_[i + 1] = std::max(list->GetColumnWidth(i), 0);
        titles_[i] = list->GetColumnHeading(i).substr(0, 127);
        const int align = list->GetColumnAlignment(i);
        aligns_[i] = align == 1 ? win::pagetext::Right : align == 2 ? win::pagetext::Center : win::pagetext::Left;
    }
    return true;
}

// Shrinks the page box by the margins. With per100 at 1181, a margin of 10 takes off 10 * 1181 /
// 100 = 118 units.
win::PageBox ListPrinter::Printable(win::PageDocument& dc, const PageInfo& info) const {
    const int per100 = dc.UnitsPerMillimetre100();
    win::PageBox box = info.drawing;
    box.left += marginLeft * per100 / 100;
    box.top += marginTop * per100 / 100;
    box.right -= marginRight * per100 / 100;
    box.bottom -= marginBottom * per100 / 100;
    return box;
}

// Fixes the layout for the whole job by a dry run of header, column titles and footer. It changes
// bounds_ in place, so it may run only once after each OnPreparePrinting.
bool ListPrinter::OnBeginPrinting(win::PageDocument& dc, PageInfo& info) {
    dc.SetFont(contentFace, contentPoints);
    // The huge width keeps the sample from wrapping, so this is the height of one line plus 4
    // units of padding.
    rowHeight_ = dc.TextHeight("X", 1 << 20, 0) + 4;
    // Running sums, then scaled to the page: widths 100, 50, 50 become 0, 100, 150, 200, and on a
    // page 1000 wide 0, 500, 750, 1000.
    for (int i = 1; i <= columns_; ++i)
        bounds_[i] += bounds_[i - 1];
    win::PageBox box = Printable(dc, info);
    const int total = bounds_[columns_];
    // Columns of no width at all share the page evenly.
    for (int i = 0; i <= columns_; ++i) {
        if (total > 0)
            bounds_[i] = static_cast<int>(static_cast<double>(bounds_[i]) * (box.right - box.left) / total);
        else
            bounds_[i] = (box.right - box.left) * i / columns_;
    }
    // In measuring mode nothing is drawn, but box.top and box.bottom still move, which leaves the
    // room for rows in box.
    DrawPageHeader(dc, box, 0, 0, true);
    DrawColumnHeaders(dc, box, true);
    const int bottomBefore = box.bottom;
    DrawPageFooter(dc, box, true);
    footerBand_ = bottomBefore - box.bottom + 2;
    // The extra unit per row and the row taken off keep a reserve: 1000 units of room at a row
    // height of 49 give 1000 / 50 - 1 = 19 rows.
    rowsPerPage_ = (box.bottom - box.top) / (rowHeight_ + 1) - 1;
    if (rowsPerPage_ <= 0)
        return false;
    // 45 rows at 20 a page give 45 / 20 + 1 = 3 pages. The check above keeps the divisor positive.
    info.maxPage = items_ / rowsPerPage_ + 1;
    return true;
}

void ListPrinter::DrawPageHeader(win::PageDocument& dc, win::PageBox& box, int page, int pages, bool measure) {
    dc.SetFont(headerFace, headerPoints);
    int pageWidth = 0;
    int pageHeight = 0;
    if (!pageFormat.empty()) {
        const std::string text = vorla::FormatWithArgs(pageFormat, {page, pages}, 256);
        const int width = std::min(dc.TextWidth(text) + 2, box.right - box.left);
        pageHeight = dc.TextHeight(text, width, win::pagetext::WordWrap | win::pagetext::Right);
        win::PageBox at{box.right - width, box.top, box.right, box.top + pageHeight};
        if (!measure)
            dc.DrawText(at, text, win::pagetext::WordWrap | win::pagetext::Right);
        pageWidth = width;
    }
    int headerHeight = 0;
    if (!headerText.empty()) {
        const int width = std::max(box.right - box.left - pageWidth, 1);
        headerHeight = dc.TextHeight(headerText, width, win::pagetext::WordWrap);
        if (!measure)
            dc.DrawText({box.left, box.top, box.left + width, box.top + headerHeight}, headerText,
                        win::pagetext::WordWrap);
    }
    box.top += std::max(pageHeight, headerHeight);
}

void ListPrinter::DrawColumnHeaders(win::PageDocument& dc, win::PageBox& box, bool measure) {
    if (!measure) {
        dc.SetFont(contentFace, contentPoints);
        dc.Frame({box.left, box.top, box.right, box.top + rowHeight_});
        for (int i = 0; i < columns_; ++i) {
            win::PageBox cell{box.left + bounds_[i], box.top, box.left + bounds_[i + 1], box.top + rowHeight_};
            // With more than 10 columns the headings are numbers only; the legend page explains
            // them.
            const std::string text = columns_ <= 10 ? titles_[i] : std::to_string(i + 1);
            dc.Frame(cell);
            dc.DrawText({cell.left + 2, cell.top, cell.right - 2, cell.bottom}, text, win::pagetext::VCenter | aligns_[i]);
        }
    }
    box.top += rowHeight_;
}

// Draws at box.top and takes the height off box.bottom, so for drawing the caller passes a box
// that starts where the footer should.
void ListPrinter::DrawPageFooter(win::PageDocument& dc, win::PageBox& box, bool measure) {
    if (footerText.empty())
        return;
    dc.SetFont(footerFace, footerPoints);
    const int height = dc.TextHeight(footerText, box.right - box.left, win::pagetext::WordWrap);
    if (!measure)
        dc.DrawText({box.left, box.top, box.right, box.top + height}, footerText, win::pagetext::WordWrap);
    box.bottom -= height;
}

bool ListPrinter::SourceAlive() const { return list != nullptr && list->IsWindow(); }

// Gives an empty text once the list has gone, so drawing can finish its page before the job
// notices.
std::string ListPrinter::Cell(int row, int column) const {
    return SourceAlive() ? list->GetItemText(row, column) : "";
}

// Draws one page from its number alone: with 20 rows a page, page 3 starts at row 40. Pages can
// therefore be printed in any order.
void ListPrinter::OnPrint(win::PageDocument& dc, PageInfo& info) {
    win::PageBox box = Printable(dc, info);
    const win::PageBox page = box;
    DrawPageHeader(dc, box, info.currentPage, info.maxPage, false);
    DrawColumnHeaders(dc, box, false);
    dc.SetFont(contentFace, contentPoints);
    int y = box.top;
    const int first = (info.currentPage - 1) * rowsPerPage_;
    // The list may have lost rows since the job began; those print as empty rows.
    const int items = SourceAlive() ? std::min(items_, list->GetItemCount()) : 0;
    for (int row = first; row < first + rowsPerPage_; ++row) {
        for (int i = 0; i < columns_; ++i) {
            win::PageBox cell{box.left + bounds_[i], y, box.left + bounds_[i + 1], y + rowHeight_};
            if (row < items)
                dc.DrawText({cell.left + 2, cell.top, cell.right - 2, cell.bottom}, Cell(row, i),
                            win::pagetext::VCenter | aligns_[i]);
            // Each cell rules only its left and top edges, so shared edges are drawn once. The
            // right edge of the row and the bottom of the table follow separately.
            dc.Line(cell.left, cell.bottom, cell.left, cell.top);
            dc.Line(cell.left, cell.top, cell.right, cell.top);
        }
        dc.Line(box.left + bounds_[columns_], y, box.left + bounds_[columns_], y + rowHeight_);
        y += rowHeight_;
    }
    dc.Line(box.left, y, box.right, y);
    // Works from the untouched copy of the page box, because box.top has moved down by now. The
    // band has the height measured in OnBeginPrinting.
    win::PageBox footer = page;
    footer.top = footer.bottom - footerBand_;
    DrawPageFooter(dc, footer, false);
}

// Lists each column number with its full title, as far as the page has room. It reports itself as
// page 1 of 1.
void ListPrinter::OnPrintLegend(win::PageDocument& dc, PageInfo& info) {
    info.currentPage = 1;
    info.maxPage = 1;
    win::PageBox box = Printable(dc, info);
    const win::PageBox page = box;
    DrawPageHeader(dc, box, 1, 1, false);
    dc.SetFont(contentFace, contentPoints);
    int y = box.top;
    for (int i = 0; i < columns_ && y + rowHeight_ <= box.bottom; ++i) {
        dc.DrawText({box.left, y, box.right, y + rowHeight_}, std::to_string(i + 1) + "  -  " + titles_[i], 0);
        y += rowHeight_ + 15;
    }
    win::PageBox footer = page;
    footer.top = footer.bottom - footerBand_;
    DrawPageFooter(dc, footer, false);
}

bool ListPrinter::WriteTableFile(const std::string& path) {
    const bool csv = LowerExtension(path) == ".csv";
    // Binary mode keeps the line ends as written; text mode on Windows would turn the CSV's \r\n
    // into \r\r\n.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    if (csv) {
        // One writer serves titles and rows alike: it takes a function from column index to text.
        auto line = [&](auto cell) {
            for (int i = 0; i < columns_; ++i) out << (i ? "," : "") << CsvField(cell(i));
            out << "\r\n";
        };
        line([&](int i) { return titles_[i]; });
        for (int r = 0; r < items_; ++r) line([&](int i) { return Cell(r, i); });
    } else {
        out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << HtmlEscape(documentName)
            << "</title></head><body>\n<table border=\"1\">\n<tr>";
        for (int i = 0; i < columns_; ++i) out << "<th>" << HtmlEscape(titles_[i]) << "</th>";
        out << "</tr>\n";
        for (int r = 0; r < items_; ++r) {
            out << "<tr>";
            for (int i = 0; i < columns_; ++i) out << "<td>" << HtmlEscape(Cell(r, i)) << "</td>";
            out << "</tr>\n";
        }
        out << "</table>\n</body></html>\n";
    }
    // Errors in buffered output show only when it is written out, so the stream is flushed before
    // its state becomes the result.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace vorla::admin
