// The sample printout: section lines into lists, the label file, and the new form format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"
#include "print/xslcreator/XslSample.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the CR LF pairs, which the comparisons with "\r\n" texts rely on. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Index k stands for section k + 1. The loop starts at 1, so list 0 stays empty while the others
// begin with their grid title; the counts expected below start from 0 and 1 accordingly.
std::array<XslSectionLines, kXslMaxSections> Lists() {
    std::array<XslSectionLines, kXslMaxSections> lists;
    for (std::size_t k = 1; k < lists.size(); ++k) lists[k].InsertGridTitle();
    return lists;
}

TEST(XslSampleTest, OnlyTheFirstBlockOfEachSectionFillsTheLists) {
    vorla::test::TempDir dir;
    fs::path p = dir.path() / "sample.xml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the reader opens it.
    std::ofstream(p, std::ios::binary) << "## - XML_XSL\r\n<printout>\r\n<form-name>loans</form-name>\r\n"
                                          "<section-01>\r\n<z302-address>x</z302-address>\r\n<due>1</due>\r\n"
                                          "</section-01>\r\n<section-02>\r\n<z30-barcode>1</z30-barcode>\r\n"
                                          "</section-02>\r\n<section-02>\r\n<z30-other>2</z30-other>\r\n"
                                          "</section-02>\r\n<section-04>\r\n<four>4</four>\r\n</section-04>\r\n"
                                          "<section-03>\r\n<three>3</three>\r\n</section-03>\r\n"
                                          "<section-40>\r\n<forty>1</forty>\r\n</section-40>\r\n</printout>\r\n";
    auto lists = Lists();
    ASSERT_TRUE(ReadSampleSections(p.string(), lists));
    // Two element names and 12 fillers make 14. With no grid title in this list, z302-address is
    // at index 0 and due at index 1.
    EXPECT_EQ(lists[0].Lines().GetSize(), 2 + 12);  // with the filler lines of a free section
    EXPECT_EQ(lists[0].Lines()[1].Data(), "due");
    ASSERT_EQ(lists[1].Lines().GetSize(), 2);  // grid title and the first block only
    EXPECT_EQ(lists[1].Lines()[1].Data(), "z30-barcode");
    EXPECT_EQ(lists[2].Lines().GetSize(), 1);  // section 3 after section 4 adds nothing
    EXPECT_EQ(lists[3].Lines().GetSize(), 2);
    // Sections 5 and up keep just their title: the section-40 block leaves no line in any list.
    for (std::size_t k = 4; k < lists.size(); ++k) EXPECT_EQ(lists[k].Lines().GetSize(), 1) << k;
    auto none = Lists();
    EXPECT_FALSE(ReadSampleSections((dir.path() / "missing").string(), none));
}

TEST(XslSampleTest, LabelFileLinesOfAnyLength) {
    vorla::test::TempDir dir;
    fs::path p = dir.path() / "xsl_creator.eng";
    // The key column is 32 wide: 11 characters and 21 blanks. One separating blank follows, then
    // the label, here 250 bytes so that it passes the limit of 200.
    std::string longLine = std::string("z30-barcode").append(21, ' ') + " " + std::string(250, 'L');
    std::ofstream(p, std::ios::binary) << "! comment\r\n\r\n   \t\r\n" << longLine << "\r\n"
                                       << "short\r\n"
                                       << std::string("title").append(27, ' ') << " Titel \xc3\xa9  \n"
                                       << std::string(5000, 'k') << "\n";
    auto table = ReadFieldLabels(p.string());
    // Seven lines give four entries: the "!" comment, the empty line and the line of blanks and a
    // tab are passed over.
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].key, "z30-barcode");
    EXPECT_EQ(table[0].label, std::string(200, 'L'));
    EXPECT_EQ(table[1].key, "short");
    EXPECT_EQ(table[1].label, "");
    // Blanks at the end of a label are trimmed, and a line may end in LF alone.
    EXPECT_EQ(table[2].label, "Titel \xc3\xa9");
    EXPECT_EQ(table[3].key, std::string(32, 'k'));
    EXPECT_TRUE(ReadFieldLabels((dir.path() / "none").string()).empty());
    // A label cut inside a character loses the broken tail.
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        << std::string("k").append(32, ' ') << std::string(199, 'a') << "\xc3\xa9\n";
    // The label is 199 + 2 = 201 bytes. A cut at 200 would keep the first byte of the two-byte
    // character, so that byte goes too and 199 remain.
    EXPECT_EQ(ReadFieldLabels(p.string())[0].label, std::string(199, 'a'));
}

TEST(XslSampleTest, TheNewFormatReplacesTheWholeOldOne) {
    vorla::test::TempDir dir;
    fs::path p = dir.path() / "sample.xml";
    struct Case {
        const char* line;
        const char* expect;
    } cases[] = {{"<form-format>03</form-format>", "<form-format>07</form-format>"},
                 {"<form-format>3</form-format>", "<form-format>07</form-format>"},
                 {"<form-format>0123</form-format>", "<form-format>07</form-format>"},
                 {"<form-format>03", "<form-format>07"}};
    // The old value may be shorter or longer than the new one, or lack its closing tag. The text
    // around the line must come through unchanged in each case.
    for (const Case& c : cases) {
        std::ofstream(p, std::ios::binary | std::ios::trunc)
            << "<printout>\r\n<form-name>x</form-name>\r\n" << c.line << "\r\n<section-01>\r\n";
        ASSERT_TRUE(SetPrintoutFormat(p.string(), "07"));
        EXPECT_EQ(ReadFile(p), std::string("<printout>\r\n<form-name>x</form-name>\r\n") + c.expect +
                                   "\r\n<section-01>\r\n");
    }
    EXPECT_FALSE(SetPrintoutFormat((dir.path() / "missing").string(), "07"));
    // The directory is joined as given, with its own slash at the end.
    EXPECT_EQ(FormatStylesheetPath("/t/", "loans", "07"), "/t/loans-07.xsl");
    // The listing shows that no working copy stays beside the sample and that the failed call
    // created no file.
    for (const auto& e : fs::directory_iterator(dir.path())) EXPECT_EQ(e.path().filename(), "sample.xml");
}

}  // namespace
