/*
 * Builds an HTML page from a title and text lines and prints it through a temporary file.
 */
#include "vorlaadm/tables/controls/HelpPrint.h"

#include <memory>

#include "platform/fs/TempFile.h"

namespace vorlaadm::tables {
namespace {

// The input is walked once, character by character, so the ampersands written here are not escaped
// again.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c; break;
        }
    }
}

}  // namespace

// The preformatted block keeps the blanks and line ends of the lines, so columns padded with
// blanks survive.
std::string HelpPage(std::string_view title, const std::vector<std::string>& lines) {
    std::string page = "<html><head><meta charset=\"utf-8\"></head><body><h3>";
    AppendEscaped(page, title);
    page += "</h3><pre>";
    for (const std::string& line : lines) {
        AppendEscaped(page, line);
        page += '\n';
    }
    page += "</pre></body></html>\n";
    return page;
}

bool PrintHelpLines(std::string_view title, const std::vector<std::string>& lines,
                    const vorla::win::HtmlPrintOptions& options) {
    const std::string folder = vorla::platform::PrivateTempDirectory();
    if (folder.empty())
        return false;
    std::unique_ptr<vorla::platform::TempFile> file = vorla::platform::TempFile::Create(folder);
    // Closed before printing, so that the page is completely written when the printing side reads
    // it; if creating, writing or closing fails, nothing is printed.
    if (!file || !file->Write(HelpPage(title, lines)) || !file->Close())
        return false;
    // The file goes with `file` once printed.
    return vorla::win::PrintHtmlFiles({file->Path()}, options) == 1;
}

}  // namespace vorlaadm::tables
