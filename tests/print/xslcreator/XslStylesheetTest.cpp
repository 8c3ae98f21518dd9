// The stylesheet writer: exact text of the two forms, section kinds, signatures, quoting,
// hostile element names, and every stylesheet run through the real XSLT processor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"
#include "print/xslcreator/XslStylesheetWriter.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Turns the LF text of a fixture file into the CR LF text of the writer: "a\nb" becomes "a\r\nb".
// The input must not hold CR LF already, or its CR would be doubled.
std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// A checked line, so the writer prints it. The bold, italic, underline and display flags are left
// for the test to set.
XslLine Data(const std::string& label, const std::string& data, const std::string& type = "left") {
    XslLine l;
    l.SetLabel(label);
    l.SetData(data);
    l.SetType(type);
    l.SetChecked(1);
    return l;
}
// A line without data: its label alone tells the writer what to do, as "Start Split" or "Blank
// Line" does, so the label text must match exactly.
XslLine Marker(const std::string& label) {
    XslLine l;
    l.SetLabel(label);
    l.SetChecked(1);
    return l;
}

// Tests fill lines_, take a design that points at them, compare the text of StylesheetText and
// then run it through RunSaxon. GoogleTest builds a new fixture for each test, so the lists and
// the folder start empty; a test that loops over cases must empty its list itself.
class XslStylesheetTest : public ::testing::Test {
  protected:
    // The design holds pointers into lines_, not copies: later changes to a list show in a design
    // made earlier, and the design must not outlive the fixture. All ten pointers are set whatever
    // n is; n is just the number of sections in use. The first section is free and the rest are
    // grids until a test changes kinds.
    XslDesign Design(int n) {
        XslDesign d;
        d.sectionCount = n;
        d.kinds.fill("grid");
        d.kinds[0] = "free";
        for (std::size_t k = 0; k < 10; ++k) d.lines[k] = &lines_[k];
        return d;
    }
    // Writes the stylesheet with the fixture funcs.xsl and runs it on `xml`; the HTML.
    std::string RunSaxon(const std::string& stylesheet, const std::string& xml) {
        const char* jar = "/usr/share/java/saxonb.jar";
        // "SKIP" is a return value because GTEST_SKIP here would leave this helper alone, not the
        // test. Callers compare with it after their text checks, which therefore run without Java
        // too.
        if (!fs::exists(jar) || std::system("command -v java > /dev/null 2>&1") != 0)
            return "SKIP";
        // Some tests run the processor more than once in the same folder; without
        // overwrite_existing the second copy would throw.
        fs::copy_file(fs::path(VORLA_XSL_TEST_DATA) / "funcs.xsl", dir_.path() / "funcs.xsl",
                      fs::copy_options::overwrite_existing);
        std::ofstream(dir_.path() / "form.xsl", std::ios::binary | std::ios::trunc) << stylesheet;
        std::ofstream(dir_.path() / "data.xml", std::ios::binary | std::ios::trunc) << xml;
        // Without this, a run that wrote nothing could hand back the HTML of the run before.
        fs::remove(dir_.path() / "out.html");
        // The paths stand in single quotes for the shell. Both output streams go to err.txt, which
        // becomes the text after "ERROR " when the exit status is not 0.
        std::string cmd = "java -cp " + std::string(jar) + " net.sf.saxon.Transform -o '" +
                          (dir_.path() / "out.html").string() + "' '" + (dir_.path() / "data.xml").string() +
                          "' '" + (dir_.path() / "form.xsl").string() + "' > '" +
                          (dir_.path() / "err.txt").string() + "' 2>&1";
        if (std::system(cmd.c_str()) != 0)
            return "ERROR " + ReadFile(dir_.path() / "err.txt");
        return ReadFile(dir_.path() / "out.html");
    }

    vorla::test::TempDir dir_;
    // Index k holds the lines of section k + 1; the size matches the loop in Design.
    std::array<XslLineArray, 10> lines_;
};

// Section 2 occurs twice, so a grid must show two rows, B2 and B3, under one heading. The elements
// a, b and c feed the split and quoting tests.
const char* kSample =
    "<?xml version=\"1.0\"?>\n<printout><form-name>loans</form-name>\n"
    "<section-01><z302-address>12 Elm St</z302-address><z30-barcode>B1</z30-barcode><a>1</a><b>2</b><c>3</c>"
    "</section-01>\n<section-02><z30-barcode>B2</z30-barcode></section-02>\n"
    "<section-02><z30-barcode>B3</z30-barcode></section-02>\n</printout>\n";

TEST_F(XslStylesheetTest, LoansAndReturnsInTheServerAndTheLocalForm) {
    XslLine address = Data("Address", "z302-address", "right");
    address.SetBold(1);
    address.SetItalic(1);
    lines_[0].Append(address);
    lines_[0].Append(Marker("Blank Line"));
    XslLine after = Data("Unprinted", "z30-barcode");
    lines_[0].Append(after);
    // The flag is cleared on the element in the list: index 0 is the address, 1 the blank line, 2
    // this one. An unchecked line must leave no trace in the stylesheet.
    lines_[0][2].SetChecked(0);
    XslDesign d = Design(1);
    d.title = "Loans & returns";
    std::string expected = Crlf(ReadFile(fs::path(VORLA_XSL_TEST_DATA) / "loans-server.xsl"));
    EXPECT_EQ(StylesheetText(d, true), expected);
    // The local form is the server form without its first line, so the expected text is cut just
    // after the first CR LF.
    EXPECT_EQ(StylesheetText(d, false), expected.substr(expected.find("\r\n") + 2));
    std::string html = RunSaxon(StylesheetText(d, false), kSample);
    if (html == "SKIP")
        GTEST_SKIP() << "Saxon-B or Java is not installed";
    EXPECT_NE(html.find("<h1>Loans &amp; returns</h1>"), std::string::npos) << html;
    // The fixture template prints label, value, display, type and style between bars, which shows
    // that each parameter arrived under its right name. The writer added the colon to the label.
    EXPECT_NE(html.find("[Address:|12 Elm St|always|right|bold,italic]"), std::string::npos) << html;
    EXPECT_EQ(html.find("Unprinted"), std::string::npos);
}

TEST_F(XslStylesheetTest, OptionalParametersAndStyles) {
    struct Case {
        int bold, italic, underline;
        const char* type;
        const char* expect;
    } cases[] = {
        {0, 0, 0, "left",
         "\t\t<xsl:with-param name=\"display\" select=\"'always'\"/>\r\n\t</xsl:call-template>\r\n"},
        {0, 1, 0, "left",
         "\t\t<xsl:with-param name=\"display\" select=\"'always'\"/>\r\n"
         "    <xsl:with-param name=\"style\" select=\"',italic'\"/>\r\n"},
        {1, 1, 1, "barcode",
         "\t\t<xsl:with-param name=\"type\" select=\"'barcode'\"/>\r\n"
         "    <xsl:with-param name=\"style\" select=\"'bold,italic,underline'\"/>\r\n"},
        {0, 0, 1, "check", "    <xsl:with-param name=\"style\" select=\"',underline'\"/>\r\n"},
    };
    // In a free section the style follows display and type. Bold has no comma before it while
    // italic and underline bring their own, so italic alone gives ",italic" and all three give
    // "bold,italic,underline". The type "left" writes no type parameter.
    for (const Case& c : cases) {
        // The fixture lives through the whole loop, so the line of the case before must be dropped
        // here.
        lines_[0] = XslLineArray();
        XslLine l = Data("Due", "due-date", c.type);
        l.SetBold(c.bold);
        l.SetItalic(c.italic);
        l.SetUnderline(c.underline);
        lines_[0].Append(l);
        std::string text = StylesheetText(Design(1), false);
        EXPECT_NE(text.find(c.expect), std::string::npos) << text;
    }
}

TEST_F(XslStylesheetTest, GridSectionTwoSplitOrderAndSectionsNineAndTen) {
    lines_[0].Append(Data("A", "a"));
    // The line whose data is "Grid Title" is no field: its label becomes the grid's heading, and
    // its data must not show up as an element name.
    XslLine title;
    title.SetData("Grid Title");
    title.SetLabel("Items");
    title.SetChecked(1);
    lines_[1].Append(title);
    lines_[1].Append(Data("Barcode", "z30-barcode"));
    XslDesign d = Design(2);
    std::string text = StylesheetText(d, false);
    // The template is called twice for the first section-02, once with the header parameter and
    // once without. The sample's two blocks therefore make three calls: the header row, B2 and B3.
    EXPECT_NE(text.find("    <xsl:for-each select=\"//section-02\">\r\n      <xsl:if test=\"position() = 1\">\r\n"
                        "          <xsl:call-template name=\"section-02\">\r\n"
                        "             <xsl:with-param name=\"header\" select=\"'header'\"/>\r\n"
                        "          </xsl:call-template>\r\n       </xsl:if>\r\n"
                        "       <xsl:call-template name=\"section-02\"/>\r\n    </xsl:for-each>\r\n\r\n"),
              std::string::npos)
        << text;
    // The same template serves both calls: start-grid runs just when $header is not empty, and the
    // field passes $header on so that display-grid-gen can tell a heading from a value.
    EXPECT_NE(text.find("<xsl:template name=\"section-02\">\r\n<xsl:param name=\"header\"/>\r\n"
                        "  <xsl:if test=\"$header!=''\">\r\n   <xsl:call-template name=\"start-grid\">\r\n"
                        "        <xsl:with-param name=\"grid-title\" select=\"'Items'\"/>\r\n"
                        "   </xsl:call-template>\r\n  </xsl:if>\r\n"
                        "   <xsl:call-template name=\"table-start-row\"/>\r\n"
                        "    <xsl:call-template name=\"display-grid-gen\">\r\n"
                        "\t\t<xsl:with-param name=\"label\" select=\"'Barcode:'\"/>\r\n"
                        "\t\t<xsl:with-param name=\"value\" select=\"./z30-barcode\"/>\r\n"
                        "\t\t<xsl:with-param name=\"header\" select=\"$header\"/>\r\n"
                        "\t</xsl:call-template>\r\n   <xsl:call-template name=\"table-end-row\"/>\r\n"
                        "</xsl:template>\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Grid Title"), std::string::npos);
    std::string html = RunSaxon(text, kSample);
    if (html != "SKIP") {
        // The first and the last place found are the same, so the heading does not come again with
        // the second section-02.
        EXPECT_EQ(html.find("<h2>[Items]</h2>"), html.rfind("<h2>[Items]</h2>")) << html;
        // B2 shows up twice, in the header call and as a row, while B3 is a row alone.
        EXPECT_NE(html.find("<td>[Barcode:|B2||header|]</td>"), std::string::npos) << html;
        EXPECT_NE(html.find("<td>[Barcode:|B2|||]</td>"), std::string::npos) << html;
        EXPECT_NE(html.find("<td>[Barcode:|B3|||]</td>"), std::string::npos) << html;
    }

    // Split: Start, A, Right, B, End, C.
    lines_[0] = XslLineArray();
    lines_[0].Append(Marker("Start Split"));
    lines_[0].Append(Data("A", "a"));
    lines_[0].Append(Marker("Right Side Fields:"));
    XslLine b = Data("B", "b");
    b.SetDisplay(1);
    b.SetItalic(1);
    lines_[0].Append(b);
    lines_[0].Append(Marker("End Split"));
    XslLine c = Data("C", "c", "right");
    c.SetDisplay(1);
    lines_[0].Append(c);
    d = Design(1);
    d.kinds[0] = "split";
    text = StylesheetText(d, false);
    // Only the body of the section-01 template is compared, from its opening tag up to the next
    // closing tag.
    std::size_t at = text.find("<xsl:template name=\"section-01\">\r\n");
    ASSERT_NE(at, std::string::npos);
    // The section opens a plain table before it reads its lines, so a "Start Split" that comes
    // first closes an empty one. Fields inside the split use display-gen-split; after "End Split"
    // a new plain table opens and C goes through display-gen. Here display is written for B and C,
    // which have the flag, and not for A, and style comes before display, unlike in a free
    // section.
    EXPECT_EQ(text.substr(at, text.find("</xsl:template>", at) - at),
              "<xsl:template name=\"section-01\">\r\n"
              "    <xsl:call-template name=\"table-open\"/>\r\n"
              "    <xsl:call-template name=\"table-close\"/>\r\n"
              "   <xsl:call-template name=\"table-split-open\"/>\r\n"
              "    <xsl:call-template name=\"display-gen-split\">\r\n"
              "\t\t<xsl:with-param name=\"label\" select=\"'A:'\"/>\r\n"
              "\t\t<xsl:with-param name=\"value\" select=\"./a\"/>\r\n"
              "\t</xsl:call-template>\r\n"
              "   <xsl:call-template name=\"table-split-right\"/>\r\n"
              "    <xsl:call-template name=\"display-gen-split\">\r\n"
              "\t\t<xsl:with-param name=\"label\" select=\"'B:'\"/>\r\n"
              "\t\t<xsl:with-param name=\"value\" select=\"./b\"/>\r\n"
              "    <xsl:with-param name=\"style\" select=\"',italic'\"/>\r\n"
              "\t\t<xsl:with-param name=\"display\" select=\"'always'\"/>\r\n"
              "\t</xsl:call-template>\r\n"
              "   <xsl:call-template name=\"table-split-close\"/>\r\n"
              "    <xsl:call-template name=\"table-open\"/>\r\n"
              "    <xsl:call-template name=\"display-gen\">\r\n"
              "\t\t<xsl:with-param name=\"label\" select=\"'C:'\"/>\r\n"
              "\t\t<xsl:with-param name=\"value\" select=\"./c\"/>\r\n"
              "\t\t<xsl:with-param name=\"display\" select=\"'always'\"/>\r\n"
              "\t\t<xsl:with-param name=\"type\" select=\"'right'\"/>\r\n"
              "\t</xsl:call-template>\r\n"
              "    <xsl:call-template name=\"table-close\"/>\r\n");
    html = RunSaxon(text, kSample);
    if (html != "SKIP") {
        // The split template of the fixture prints type before style and puts display last, so the
        // empty place after 2 is the type that was not passed.
        EXPECT_NE(html.find("[B:|2||,italic|always]"), std::string::npos) << html;
    }

    // Sections 9 and 10 follow their own kinds.
    d = Design(10);
    // Indexes 8 and 9 are sections 9 and 10. Free and split sections are called straight from the
    // loop, without the position test of a grid; section 8 keeps the grid form as a contrast.
    d.kinds[8] = "free";
    d.kinds[9] = "split";
    text = StylesheetText(d, false);
    EXPECT_NE(text.find("<xsl:for-each select=\"//section-09\">\r\n\t<xsl:call-template name=\"section-09\"/>"),
              std::string::npos);
    EXPECT_NE(text.find("<xsl:for-each select=\"//section-10\">\r\n\t<xsl:call-template name=\"section-10\"/>"),
              std::string::npos);
    EXPECT_NE(text.find("    <xsl:for-each select=\"//section-08\">"), std::string::npos);
    if (RunSaxon(text, kSample) == "SKIP")
        GTEST_SKIP() << "Saxon-B or Java is not installed";
    // With position 0, rfind looks at the start of the text alone, so this means the run did not
    // fail; "ERROR" further on in the HTML would not count.
    EXPECT_EQ(RunSaxon(text, kSample).rfind("ERROR", 0), std::string::npos);
}

TEST_F(XslStylesheetTest, AddressOrderAndSignatures) {
    XslDesign d = Design(0);
    // The flags are set in another order than the calls come out: the writer's own order is
    // sublibrary, vendor, patron, transfer.
    d.patronAddress = d.vendorAddress = d.subLibraryAddress = d.transferAddress = true;
    d.signatureOn = true;
    d.signature = "Librarian";
    std::string text = StylesheetText(d, false);
    EXPECT_NE(text.find("<xsl:template name=\"section-01\">\r\n"
                        "    <xsl:call-template name=\"sublib-address\"/>\r\n"
                        "    <xsl:call-template name=\"vendor-address\"/>\r\n"
                        "    <xsl:call-template name=\"patron-address\"/>\r\n"
                        "    <xsl:call-template name=\"transfer-address\"/>\r\n</xsl:template>\r\n"),
              std::string::npos)
        << text;
    // With a section count of 0 the section-01 template is still written, but nothing calls it.
    EXPECT_EQ(text.find("for-each"), std::string::npos);  // no section called
    EXPECT_NE(text.find("    <xsl:call-template name=\"signature\"/>\r\n</xsl:template>\r\n"), std::string::npos);
    EXPECT_NE(text.find("<xsl:template name=\"signature\">\r\n     <xsl:call-template name=\"generic-line\">\r\n"
                        "          <xsl:with-param name=\"line\" select=\"'Librarian'\"/>\r\n"
                        "       </xsl:call-template>\r\n   </xsl:template>\r\n</xsl:stylesheet>\r\n"),
              std::string::npos)
        << text;
    // A CR LF pair becomes one "##", not one for each character, so the signature stays a single
    // string in the select attribute.
    d.signature = "Ann Lee\r\nHead of loans";
    text = StylesheetText(d, false);
    EXPECT_NE(text.find("select=\"'Ann Lee##Head of loans'\""), std::string::npos);
    std::string html = RunSaxon(text, kSample);
    if (html == "SKIP")
        GTEST_SKIP() << "Saxon-B or Java is not installed";
    EXPECT_NE(html.find("[Ann Lee##Head of loans|]"), std::string::npos) << html;
    EXPECT_EQ(html.find("address"), std::string::npos) << html;  // section-01 is not called
}

TEST_F(XslStylesheetTest, QuotesInLabelsKeepTheStylesheetValid) {
    struct Case {
        const char* label;
        const char* select;
        const char* shown;
    } cases[] = {
        {"Reader's card", "select=\"&quot;Reader&apos;s card:&quot;\"", "[Reader's card:|"},
        {"The \"book\"", "select=\"'The &quot;book&quot;:'\"", "[The \"book\":|"},
        {"It's \"new\"", "select=\"concat('It', &quot;&apos;&quot;, 's &quot;new&quot;:')\"", "[It's \"new\":|"},
        {"'", "select=\"&quot;&apos;:&quot;\"", "[':|"},
    };
    // The delimiter depends on the label. Without a double quote it is put between double quotes,
    // as "Reader's card:"; with double quotes alone, between single ones. With both kinds no
    // single literal can hold it, so concat joins pieces cut at the apostrophe. Inside the
    // attribute the quotes are then written as entities.
    for (const Case& c : cases) {
        lines_[0] = XslLineArray();
        lines_[0].Append(Data(c.label, "a"));
        std::string text = StylesheetText(Design(1), false);
        EXPECT_NE(text.find(c.select), std::string::npos) << text;
        std::string html = RunSaxon(text, kSample);
        if (html == "SKIP")
            continue;
        std::string shown = c.shown;
        // The HTML may show a double quote as itself or as a character reference, so both
        // spellings are accepted. The loop ends because the replacement holds no double quote.
        for (std::size_t p; (p = shown.find('"')) != std::string::npos;) shown.replace(p, 1, "&#34;");
        EXPECT_TRUE(html.find(c.shown) != std::string::npos || html.find(shown) != std::string::npos) << html;
    }
}

TEST_F(XslStylesheetTest, ElementNamesThatAreNotXmlNamesAreNeverWritten) {
    // The samples cover quotes, markup, an empty name, a leading digit, a blank and a colon. A
    // colon is legal in a prefixed name, but the prefix p is not declared here, so the processor
    // would reject the path.
    for (const char* name : {"a'b", "x\"/>", "", "1abc", "a<b", "a b", "p:q"}) {
        lines_[0] = XslLineArray();
        lines_[0].Append(Data("Bad", name));
        lines_[0].Append(Data("Good", "z30-barcode"));
        std::string text = StylesheetText(Design(1), false);
        // The bad field is left out with its label, and the field after it is still written: one
        // bad name does not end the section.
        EXPECT_EQ(text.find("'Bad:'"), std::string::npos) << name;
        EXPECT_NE(text.find("./z30-barcode"), std::string::npos) << name;
        std::string html = RunSaxon(text, kSample);
        if (html != "SKIP") {
            EXPECT_EQ(html.rfind("ERROR", 0), std::string::npos) << name << html;
        }
    }
}

TEST_F(XslStylesheetTest, LongLabelsAreCutAtAWholeCharacterBeforeEscaping) {
    std::string label(298, 'x');
    // Escaping first would give 298 + 10 = 308 bytes, and a cut at 300 would leave "&a", which is
    // not valid XML. The colon is added after the cut and does not count towards the 300.
    label += "&&";  // 300 bytes: kept whole, escaped after the cut
    lines_[0].Append(Data(label, "a"));
    std::string text = StylesheetText(Design(1), false);
    EXPECT_NE(text.find(std::string(298, 'x') + "&amp;&amp;:'"), std::string::npos);
    std::string wide(299, 'x');
    wide += "\xc3\xa9";  // é across the limit: left out whole
    // The string is 299 + 2 = 301 bytes and byte 300 is the first half of the character, so the
    // cut moves back to 299.
    EXPECT_EQ(xslwriter::CutUtf8(wide, 300), std::string(299, 'x'));
    EXPECT_EQ(xslwriter::CutUtf8("ab", 300), "ab");
}

TEST_F(XslStylesheetTest, WritingReplacesTheFileAndFailsQuietly) {
    fs::path p = dir_.path() / "x.xsl";
    // The old content is long so that any of it left behind the new text would break the
    // comparison of the whole file.
    std::ofstream(p) << std::string(10000, 'z');
    ASSERT_TRUE(WriteStylesheetFile(p.string(), Design(0), true));
    EXPECT_EQ(ReadFile(p), StylesheetText(Design(0), true));
    // The parent folder does not exist: the answer must be false, with no exception out of the
    // call.
    EXPECT_FALSE(WriteStylesheetFile((dir_.path() / "no" / "such" / "x.xsl").string(), Design(0), true));
}

}  // namespace
