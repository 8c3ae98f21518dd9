#pragma once
// HTML pages on paper: each file is one print job on a print queue, or a PDF file
// in a folder (tests, workstations without a printer). Rich-text rendering: tables,
// <pre>, fonts, colours and page breaks; style sheets beyond that are ignored.
#include <functional>
#include <string>
#include <vector>

namespace vorla::win {

struct HtmlPrintOptions {
    std::string queue;          // empty: the default queue
    bool partialMatch = false;  // take a queue containing `queue` when none has its name
    bool askFirst = false;      // show the print dialog before the first job
    std::string pdfFolder;      // non-empty: write <folder>/<file stem>.pdf instead
};

// Prints the files in order, one job each; the number printed. A file that cannot
// be read is skipped; bytes that do not decode are shown as Latin-1. Without a PDF folder
// and without the printer (none on the machine), nothing is printed.
int PrintHtmlFiles(const std::vector<std::string>& files, const HtmlPrintOptions& options);
// Shows a file in a modal print-preview window (or writes it to the PDF folder).
bool PreviewHtmlFile(const std::string& file, const std::string& pdfFolder);

// Runs `task` on the window thread at its next pump; callable from any thread.
void PostToWindowThread(std::function<void()> task);

}  // namespace vorla::win
