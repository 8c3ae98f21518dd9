// The print history folders on fixture trees: day order, empty folders hidden, links
// not followed, the preview's lines, re-printed errors removed and the XML scan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "print/PrintFixture.h"
#include "print/jobs/PrintHistoryFolders.h"

namespace fs = std::filesystem;

// Builds small trees of day and hour folders below a library's history and errors roots and checks
// what the folder functions report or remove. SetUp asks for both roots once the base fixture is
// ready, and the tests place their files with File, which makes the parent folders on the way. The
// scanning tests read a tree back through ScanHistoryRoot, HistoryHasNoFiles and ListHistoryFiles.
// The remaining ones delete from the errors tree or read single files in the temporary folder.
class PrintHistoryFoldersTest : public PrintFixture {
  protected:
    void SetUp() override {
        PrintFixture::SetUp();
        history_ = PrintHistoryRoot(kLibrary, false);
        errors_ = PrintHistoryRoot(kLibrary, true);
        // An empty root joined with a day name would be a path relative to the working directory,
        // so a fatal failure here keeps the test body from running.
        ASSERT_FALSE(history_.empty());
        ASSERT_FALSE(errors_.empty());
    }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned to the caller.
    fs::path File(const fs::path& at, const std::string& text = "x\n") {
        fs::create_directories(at.parent_path());
        std::ofstream(at) << text;
        return at;
    }
    std::string history_, errors_;
};

TEST_F(PrintHistoryFoldersTest, RootsNeedAPlainLibraryCode) {
    EXPECT_NE(history_.find("history"), std::string::npos);
    EXPECT_NE(errors_.find("errors"), std::string::npos);
    // A code that is empty, climbs up or holds a slash gets an empty root instead of a path.
    for (const char* bad : {"", "..", "a/b", "../x"}) EXPECT_EQ(PrintHistoryRoot(bad, false), "") << bad;
}

TEST_F(PrintHistoryFoldersTest, DaysNewestFirstAndEmptyFoldersHidden) {
    fs::path root(history_);
    File(root / "20260101" / "09" / "a.html");
    File(root / "20260102" / "08" / "b.html");
    File(root / "20260102" / "14" / "c.html");
    fs::create_directories(root / "20260102" / "15");        // no files: not shown
    fs::create_directories(root / "20260103" / "10" / "x");  // only empty folders: not shown
    // Three day folders exist but two come back: 20260103 holds nothing but nested empty folders,
    // so the look for files has to go below the hour level.
    auto days = ScanHistoryRoot(history_, kHistoryRootMarker);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].name, "20260102");
    EXPECT_EQ(days[0].marker, kHistoryRootMarker);
    ASSERT_EQ(days[0].timeFolders.size(), 2u);
    EXPECT_EQ(days[0].timeFolders[0].name, "14");
    EXPECT_EQ(days[0].timeFolders[1].name, "08");
    EXPECT_EQ(days[1].name, "20260101");
    // A root that does not exist is an empty list, not an exception.
    EXPECT_TRUE(ScanHistoryRoot((fs::path(history_) / "missing").string(), 1).empty());
}

TEST_F(PrintHistoryFoldersTest, LinksAreNotFollowed) {
    fs::path root(history_);
    fs::path outside = dir_.path() / "outside";
    File(outside / "secret.txt");
    fs::create_directories(root / "20260104" / "10");
    // Both links lead to a real file, so following either one would make this day show up in the
    // scan.
    fs::create_directory_symlink(outside, root / "20260104" / "10" / "elsewhere");
    fs::create_symlink(outside / "secret.txt", root / "20260104" / "10" / "link.html");
    // A loop back to the root ends.
    fs::create_directory_symlink(root, root / "20260104" / "loop");
    // With the loop in place, this call coming back at all is part of the check.
    EXPECT_TRUE(HistoryHasNoFiles((root / "20260104").string()));
    EXPECT_TRUE(ScanHistoryRoot(history_, kHistoryRootMarker).empty());
    // The hour's path carries its trailing slash; ListHistoryFiles fills the file list in place
    // and answers false here, where there are only links.
    HistoryTimeFolder hour{"10", (root / "20260104" / "10").string() + "/", {}, false};
    EXPECT_FALSE(ListHistoryFiles(hour));
    EXPECT_TRUE(fs::exists(outside / "secret.txt"));
}

TEST_F(PrintHistoryFoldersTest, FilesAreListedWithSizesHiddenOnesLeftOut) {
    fs::path hourPath = fs::path(history_) / "20260105" / "11";
    // Five bytes on disk must come back as the text "5", since sizes are kept as strings.
    File(hourPath / "one.html", "12345");
    File(hourPath / ".hidden", "x");
    fs::create_directories(hourPath / "sub");
    HistoryTimeFolder hour{"11", hourPath.string() + "/", {}, false};
    ASSERT_TRUE(ListHistoryFiles(hour));
    ASSERT_EQ(hour.files.size(), 1u);
    EXPECT_EQ(hour.files[0].name, "one.html");
    EXPECT_EQ(hour.files[0].size, "5");
    EXPECT_EQ(hour.files[0].path, (hourPath / "one.html").string());
}

TEST_F(PrintHistoryFoldersTest, PreviewShowsTenLinesThenDots) {
    // Up to ten lines are shown whole. Eleven lines give ten and the dots, so 11 entries, and
    // thirty lines give the same 11.
    struct Case {
        int lines;
        std::size_t shown;
        bool dots;
    } cases[] = {{0, 0, false}, {10, 10, false}, {11, 11, true}, {30, 11, true}};
    for (const auto& c : cases) {
        std::string text;
        for (int i = 0; i < c.lines; ++i) text += "line " + std::to_string(i) + "   \r\n";
        fs::path f = File(dir_.path() / ("p" + std::to_string(c.lines)), text);
        auto lines = HistoryPreviewLines(f.string());
        ASSERT_EQ(lines.size(), c.shown) << c.lines;
        if (c.lines > 0) {
            EXPECT_EQ(lines[0], "line 0");
        }
        // The empty case has no last line to look at, so emptiness is tested before back().
        EXPECT_EQ(!lines.empty() && lines.back() == "...........", c.dots);
    }
    EXPECT_TRUE(HistoryPreviewLines((dir_.path() / "none").string()).empty());
    // The section's header lines are not what is printed.
    fs::path printout = File(dir_.path() / "receipt.plain", "## - PLAIN,L01\r\n## - EMAIL x@y\nDEMO - Receipt\n## - not a header\n");
    EXPECT_EQ(HistoryPreviewLines(printout.string()),
              (std::vector<std::string>{"DEMO - Receipt", "## - not a header"}));
}

TEST_F(PrintHistoryFoldersTest, AReprintedErrorTakesItsEmptiedFoldersWithIt) {
    fs::path root(errors_);
    fs::path a = File(root / "20260106" / "09" / "a.html");
    fs::path b = File(root / "20260106" / "10" / "b.html");
    fs::path c = File(root / "20260106" / "10" / "c.html");
    // The result counts the folders removed with the file. Taking c leaves b, so 0; taking b
    // empties hour 10 while hour 09 keeps the day, so 1; taking a empties hour 09 and then the
    // day, so 2. The root itself stays, and a file already gone gives -1.
    EXPECT_EQ(RemoveReprintedError(c.string()), 0);
    EXPECT_TRUE(fs::exists(b));
    EXPECT_EQ(RemoveReprintedError(b.string()), 1);
    EXPECT_FALSE(fs::exists(root / "20260106" / "10"));
    EXPECT_EQ(RemoveReprintedError(a.string()), 2);
    EXPECT_FALSE(fs::exists(root / "20260106"));
    EXPECT_TRUE(fs::exists(root));
    EXPECT_EQ(RemoveReprintedError(a.string()), -1);
}

TEST_F(PrintHistoryFoldersTest, XmlPrintoutScan) {
    // Section numbers come from fixed columns: in "<section-07>" columns 10 and 11 hold "07". The
    // later "03" must not replace it, so the expected 7 is neither the last number read nor the
    // count of the three tags.
    fs::path f = File(dir_.path() / "x.xml",
                      "## - XML_XSL\n<section-07>\n  <section-12>\n<section-03>\n<z302-address>\n"
                      "<transfer-library-address>\n");
    XslPrintoutScan scan = ScanXslPrintout(f.string());
    EXPECT_TRUE(scan.readable);
    EXPECT_TRUE(scan.xml);
    // "  <section-12>" reads columns 10 and 11 ("n-"): 0.
    EXPECT_EQ(scan.sections, 7);
    EXPECT_FALSE(scan.subLibraryAddress);
    EXPECT_TRUE(scan.patronAddress);
    EXPECT_FALSE(scan.vendorAddress);
    EXPECT_TRUE(scan.transferAddress);
    EXPECT_FALSE(ScanXslPrintout((dir_.path() / "none").string()).readable);
    // A page without the XML_XSL header line is not taken for an XML printout.
    EXPECT_FALSE(ScanXslPrintout(File(dir_.path() / "p.html", "<html>\n").string()).xml);
}
