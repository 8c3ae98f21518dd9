/*
 * Prints two small help texts to PDF and reads them back as plain text, to show that markup
 * characters survive and that a title never reaches the file system. The test runs PrintHelpLines
 * into a scratch folder, where the single PDF is found by listing, and PdfText turns it into
 * searchable text. Count, taken on the private temporary directory before the first print and
 * after each one, shows that no page file stays behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/fs/TempFile.h"
#include "platform/win/Application.h"
#include "vorlaadm/tables/controls/HelpPrint.h"

namespace fs = std::filesystem;
using namespace vorlaadm::tables;

namespace {

// Text comes through a pipe because "-" sends the output of pdftotext to standard output. If the
// pipe or the tool fails the result is empty, so the caller's search for the expected words fails.
std::string PdfText(const fs::path& pdf) {
    const std::string command = "pdftotext '" + pdf.string() + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        out += buffer;
    return out;
}

// An error ends the loop, so a directory that can't be opened counts as 0.
std::size_t Count(const fs::path& dir) {
    std::size_t n = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); ++it)
        ++n;
    return n;
}

TEST(HelpPrint, PrintsEscapedTextFromAPrivateFileNamedByTheSystem) {
    vorla::win::EnsureApplication();
    const fs::path out = fs::temp_directory_path() / ("vorla-help-pdf-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path privateDir = vorla::platform::PrivateTempDirectory();
    const std::size_t before = Count(privateDir);
    struct Case {
        const char* title;
        std::vector<std::string> lines;
        const char* seen;
    };
    const Case cases[] = {
        {"Loan rules", {"Column 1: <code> & name", "Column 2: days"}, "<code> & name"},
        // A title with path separators names nothing on disk.
        {"../../etc/x\\y/Loan", {"HELP line"}, "HELP line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Emptied for each case, so the first entry listed below can only be this case's PDF.
        fs::remove_all(out);
        fs::create_directories(out);
        vorla::win::HtmlPrintOptions options;
        options.pdfFolder = out.string();
        ASSERT_TRUE(PrintHelpLines(c.title, c.lines, options));
        ASSERT_EQ(Count(out), 1u);
        const fs::path pdf = fs::directory_iterator(out)->path();
        EXPECT_EQ(pdf.string().find("Loan"), std::string::npos);  // the title is not the file name
        const std::string text = PdfText(pdf);
        EXPECT_NE(text.find(c.seen), std::string::npos) << text;
        EXPECT_EQ(Count(privateDir), before);  // the page file is gone
    }
    EXPECT_FALSE(fs::exists(out / ".." / "etc"));
    fs::remove_all(out);
}

}  // namespace
