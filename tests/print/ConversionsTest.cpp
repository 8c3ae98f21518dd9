// Conversions to HTML: templates, Saxon with real stylesheets, entities and names.
#include <cstdlib>

#include "PrintFixture.h"
#include "print/manager/XmlTemplateFiller.h"

namespace fs = std::filesystem;

namespace {

// Runs printout data through the template filler, the XML escaping functions and the XSL
// processor, and checks the pages that come out. Fill covers the filler alone, while the form
// tests send a whole section through ProcessPrintout and look at the jobs caught by the fixture's
// runner. Two derived fixtures prepare the processor: one puts a recording java script first on
// PATH, the other copies a real Saxon archive and skips its tests where that or Java is missing.
// Both rely on the base set-up having run first, because they write into its folders.
class ConversionsTest : public PrintFixture {
  protected:
    std::string Fill(const std::string& xml, const std::string& templ) {
        fs::path x = temp_ / "data.xml", t = temp_ / "form.html", o = temp_ / "out.html";
        std::ofstream(x, std::ios::binary | std::ios::trunc) << xml;
        std::ofstream(t, std::ios::binary | std::ios::trunc) << templ;
        // A result left from an earlier call would otherwise be read as this one's output if the
        // run wrote nothing.
        fs::remove(o);
        XmlTemplateFiller filler(x.string(), t.string(), o.string());
        EXPECT_EQ(filler.Run(), 1) << filler.Error();
        return Read(o);
    }
};

TEST_F(ConversionsTest, TemplateFillingKeepsWhatTheMarkersAsk) {
    // The data has two section-00 elements, of which the first is used, and two section-01 rows,
    // the first with an empty note. There is no section-02, so neither its heading nor its row may
    // appear.
    const std::string xml =
        "<?xml version=\"1.0\"?><printout><section-00><title>Loans &amp; fines</title></section-00>"
        "<section-00><title>second</title></section-00>"
        "<section-01><name>a##b</name><note></note></section-01>"
        "<section-01><name>&lt;script&gt;</name><note>n</note></section-01></printout>";
    // A block between section markers is repeated for the rows of that section, and a block marked
    // cond holds the heading that goes before them. Lines outside the blocks are copied as they
    // stand.
    const std::string templ =
        "<h1>$title$</h1>\n"
        "<!--section-00-->\n<p>$title$</p>\n<!--/section-00-->\n"
        "<!--section-02-cond-->\n<h2>Empty section heading</h2>\n<!--/section-02-->\n"
        "<!--section-02-->\n<td>$name$</td>\n<!--/section-02-->\n"
        "<!--section-01-cond-->\n<h2>Items</h2>\n<!--/section-01-->\n"
        "<!--section-01-->\n<td>$name$</td>\n<td>$note$</td>\n<!---->[$note$]\n<td>$name$ "
        "$note$</td>\n<!--/section-01-->\n"
        "end\n";
    std::string out = Fill(xml, templ);
    EXPECT_NE(out.find("<p>Loans &amp; fines</p>"), std::string::npos);  // first section-00 element
    EXPECT_EQ(out.find("second"), std::string::npos);
    EXPECT_EQ(out.find("Empty section heading"), std::string::npos);
    // The two # signs become a line break tag that stays markup, while angle brackets from the
    // data are escaped.
    EXPECT_NE(out.find("<td>a<br>b</td>"), std::string::npos);
    // The parser has already turned the entities into real angle brackets, so the filler must
    // escape them again on output.
    EXPECT_NE(out.find("<td>&lt;script&gt;</td>"), std::string::npos);
    EXPECT_EQ(out.find("<script>"), std::string::npos);
    // An empty field drops its line; the kept marker writes it anyway.
    EXPECT_EQ(out.find("<td></td>"), std::string::npos);
    // The first row has an empty note, so its brackets are empty; the marker itself stays in the
    // output.
    EXPECT_NE(out.find("<!---->[]"), std::string::npos);
    // The heading once, right before the first row with data.
    EXPECT_EQ(out.find("<h2>Items</h2>"), out.rfind("<h2>Items</h2>"));
    // Without any heading the two searches above would both give npos and still agree. npos is the
    // largest value and cannot be less than a position, so this check also proves that the heading
    // is there.
    EXPECT_LT(out.find("<h2>Items</h2>"), out.find("<td>a<br>b</td>"));
    // A line of several fields is written once.
    EXPECT_NE(out.find("<td>&lt;script&gt; n</td>"), std::string::npos);
    EXPECT_EQ(out.find("<td>&lt;script&gt; n</td>"), out.rfind("<td>&lt;script&gt; n</td>"));
    // The title is in the data, yet the page begins with the untouched marker.
    EXPECT_EQ(out.find("<h1>$title$</h1>"), 0u);  // outside blocks nothing is replaced
}

TEST_F(ConversionsTest, DataFilesFromOutsideCannotReachOtherFiles) {
    fs::path secret = dir_.path() / "secret.txt";
    std::ofstream(secret) << "TOPSECRET";
    fs::path x = temp_ / "evil.xml", t = temp_ / "t.html", o = temp_ / "o.html";
    // The entity e names a file outside the data. A parser that loaded it would put the file's
    // content into the field v and so into the page.
    std::ofstream(x) << "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY e SYSTEM \"file://" << secret.string()
                     << "\">]><printout><section-00><v>&e;</v></section-00></printout>";
    // The kept marker makes the filler write this line even when v is empty, so a loaded entity
    // would be sure to show.
    std::ofstream(t) << "<!--section-00-->\n<!---->$v$\n<!--/section-00-->\n";
    XmlTemplateFiller filler(x.string(), t.string(), o.string());
    // The result is left open, because both a refusal and an empty field meet the check below.
    filler.Run();
    EXPECT_EQ(Read(o).find("TOPSECRET"), std::string::npos);
    // The same path now holds text that does not parse. Run answers 0 and the reason is taken from
    // Error.
    std::ofstream(x, std::ios::trunc) << "<not xml";
    XmlTemplateFiller broken(x.string(), t.string(), o.string());
    EXPECT_EQ(broken.Run(), 0);
    EXPECT_NE(broken.Error().find("Document FAILED to load!"), std::string::npos);
}

TEST_F(ConversionsTest, EntitiesEscapeWholeAndDecodeOnce) {
    struct Case {
        std::string in, escaped;
        int growth;
    } cases[] = {{"a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d&#39;", 4 + 3 + 3 + 5 + 4}, {"plain", "plain", 0}};
    for (auto c : cases) {
        std::string t = c.in;
        // The return value is the number of characters added, not the new length: the first case
        // grows from 9 to 28 characters, which is 19.
        EXPECT_EQ(PrintManager::EscapeXml(t), c.growth);
        EXPECT_EQ(t, c.escaped);
    }
    std::string big(5000, '&');
    PrintManager::EscapeXmlInPlace(big);
    // One & becomes the five characters of &amp;, and 5000 times 5 is 25000. Escaping the inserted
    // ampersands again would give more.
    EXPECT_EQ(big.size(), 25000u);
    std::string t = "&amp;lt; &lt;&gt;&quot;&apos;&amp;";
    // Decoding is a single pass: &amp;lt; ends as &lt; and is not decoded further to an angle
    // bracket.
    PrintManager::UnescapeXml(t);
    EXPECT_EQ(t, "&lt; <>\"'&");
}

TEST_F(ConversionsTest, FormNamesThatLeaveTheTemplatesFolderCountAsMissing) {
    // The sentinel lies beside the PrintTemplates folder, just where ../x would lead from inside
    // that folder.
    fs::path sentinel = profile_ / "vorlacom" / "files" / kLibrary / "x.html";
    fs::create_directories(sentinel.parent_path());
    std::ofstream(sentinel) << "sentinel";
    // The names climb, start at the root, enter a subfolder, are empty, are bare dots or hold a
    // control character.
    for (const char* name : {"../x", "/x", "a/b", "", "..", "a\x01"}) {
        std::string section =
            std::string("## - XML_TO_HTML\n<?xml version=\"1.0\"?>\n<printout><form-name>") + name +
            "</form-name><form-format>00</form-format><form-language>eng</form-language>" + "</printout>\n";
        // A refused name has to bring up a box, and this answer must be waiting before the
        // printout is processed.
        script_->AnswerMessageBox(vorla::win::cmd::Ok);
        Manager().ProcessPrintout(kLibrary, PutPrintout("p.prn", section), 1);
        EXPECT_TRUE(script_->AllUsed()) << name;
        EXPECT_TRUE(runner_.jobs.empty()) << name;
    }
    EXPECT_EQ(Read(sentinel), "sentinel");
}

TEST_F(ConversionsTest, TemplatesFallBackToEnglishAndNameTheMissingForm) {
    // The form exists under eng alone and in lower case, while the section asks for LOAN in ger,
    // so both the language and the letter case have to be bridged.
    PutTemplate("eng", "loan.html", "<!--section-00-->\n<b>$who$</b>\n<!--/section-00-->\n");
    std::string xml =
        "## - XML_TO_HTML\n<?xml version=\"1.0\"?>\n<printout><form-name>LOAN</form-name>"
        "<form-format>00</form-format><form-language>ger</form-language>"
        "<section-00><who>Ann</who></section-00></printout>\n";
    // The comma operator fixes the order: the printout is processed completely before the names of
    // its section files are fetched.
    auto names =
        (Manager().ProcessPrintout(kLibrary, PutPrintout("p.prn", xml), 1), Manager().LastSectionFiles());
    ASSERT_EQ(runner_.jobs.size(), 1u);
    EXPECT_NE(runner_.jobs[0].htmlText.find("<b>Ann</b>"), std::string::npos);
    ASSERT_EQ(names.size(), 1u);
    // The section file takes the form's name in lower case, followed by a hyphen.
    EXPECT_EQ(fs::path(names[0]).filename().string().substr(0, 5), "loan-");
    EXPECT_EQ(fs::path(names[0]).extension(), ".xml2html");
}

TEST_F(ConversionsTest, HeapOptionGrowsWithTheDataAndNeverShrinksTheDefault) {
    struct Case {
        unsigned long long bytes;
        const char* option;
    } cases[] = {{2097152, ""},
                 {2097153, ""},
                 {17ULL << 20, ""},
                 {(17ULL << 20) + 1, "-Xmx270m"},
                 {100ULL << 20, "-Xmx1500m"}};
    // The heap is 15 MB for each started MB of data. Exactly 17 MB would give 255 and gets no
    // option; one byte more counts as 18 MB and gives 270, and 100 MB gives 1500.
    for (const auto& c : cases) EXPECT_EQ(PrintManager::JavaHeapOption(c.bytes), c.option) << c.bytes;
}

// A stand-in "java" on PATH that records its arguments, so the archive checks need no runtime.
class SaxonVersionTest : public ConversionsTest {
  protected:
    void SetUp() override {
        ConversionsTest::SetUp();
        fs::path bin = dir_.path() / "fakebin";
        fs::create_directories(bin);
        std::ofstream(bin / "java") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '"
                                    << (dir_.path() / "args").string() << "'\nexit 0\n";
        fs::permissions(bin / "java", fs::perms::owner_all);
        // PATH may be unset, and a std::string must not be built from a null pointer.
        savedPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        setenv("PATH", (bin.string() + ":" + savedPath_).c_str(), 1);
        fs::create_directories(root_ / "vorlacom" / "bin");
        for (const char* jar : {"saxon8.jar", "saxon9he.JAR"})
            std::ofstream(root_ / "vorlacom" / "bin" / jar) << "x";
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        ConversionsTest::TearDown();
    }
    std::string savedPath_;
};

TEST_F(SaxonVersionTest, TheArchiveNameIsCheckedBeforeJavaStarts) {
    struct Case {
        const char* version;
        bool runs;
        const char* archive;
    } cases[] = {{"saxon9he.JAR", true, "saxon9he.JAR"},
                 {"saxon", false, ""},
                 {"saxon.j", false, ""},
                 {"saxon.zip", true, "saxon8.jar"},
                 {"../x.jar", false, ""}};
    // A name that ends in .zip does not fail but runs with saxon8.jar, while the names without a
    // full extension and the one that leaves the folder are refused with a box.
    for (const auto& c : cases) {
        SetProfileSetting("PrintExecute", "SaxonVersion", c.version);
        // The record of an earlier round must go, or its arguments would be checked in place of
        // this round's.
        fs::remove(dir_.path() / "args");
        if (!c.runs)
            script_->AnswerMessageBox(vorla::win::cmd::Ok);
        int r = Manager().RunXslTransform("/s.xsl", "/d.xml", (temp_ / "o.html").string());
        EXPECT_EQ(r, c.runs ? 1 : 0) << c.version;
        EXPECT_TRUE(script_->AllUsed()) << c.version;
        std::string args = Read(dir_.path() / "args");
        if (c.runs) {
            EXPECT_NE(args.find(std::string("/vorlacom/bin/") + c.archive + "\n"), std::string::npos) << args;
            // The arguments stand one a line, so this fixes their order as well: the class, then
            // -w0, then -o with the output file after it.
            EXPECT_NE(args.find("net.sf.saxon.Transform\n-w0\n-o\n"), std::string::npos) << args;
        }
    }
}

TEST_F(SaxonVersionTest, AProcessorThatNeverEndsIsStoppedAfterTheTimeOut) {
    fs::path bin = dir_.path() / "fakebin";
    // Rewriting the file keeps the execute permission given in SetUp. The exec replaces the shell
    // by sleep, so ending the started process ends the sleep too and leaves no child behind.
    std::ofstream(bin / "java", std::ios::trunc) << "#!/bin/sh\nexec sleep 600\n";
    SetProfileSetting("PrintExecute", "SaxonTimeout", "1");
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(Manager().RunXslTransform("/s.xsl", "/d.xml", (temp_ / "o.html").string()), 0);
    EXPECT_TRUE(script_->AllUsed());  // "SaxonExecuteError"
}

// The real processor: fixture stylesheets with funcs.xsl give the page, the mail page
// and the plain text; a broken stylesheet's errors reach the log.
class SaxonTest : public ConversionsTest {
  protected:
    void SetUp() override {
        ConversionsTest::SetUp();
        const char* jar = "/usr/share/java/saxonb.jar";
        // A skip inside SetUp keeps the test body from running. The base set-up is already
        // complete at this point, so the tear-down finds what it expects.
        if (!fs::exists(jar) || std::system("command -v java > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "Saxon-B or Java is not installed (scripts/install-deps.sh installs them)";
        fs::create_directories(root_ / "vorlacom" / "bin");
        // The tests of this class set no SaxonVersion, and saxon8.jar is the archive name used
        // then.
        fs::copy_file(jar, root_ / "vorlacom" / "bin" / "saxon8.jar");
        const std::string funcs =
            "<xsl:stylesheet version=\"2.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
            "<xsl:template name=\"who\"><b><xsl:value-of "
            "select=\"//who\"/></b></xsl:template></xsl:stylesheet>\n";
        PutTemplate("eng", "funcs.xsl", funcs);
        // It defines the same template name as funcs.xsl, but without markup. The plain text run
        // can therefore take this file in place of the other, and the call to who still finds its
        // template.
        PutTemplate("eng", "plain-funcs.xsl",
                    "<xsl:stylesheet version=\"2.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                    "<xsl:template name=\"who\">Plain <xsl:value-of "
                    "select=\"//who\"/></xsl:template></xsl:stylesheet>\n");
        PutTemplate("eng", "notice-00.xsl",
                    "<xsl:stylesheet version=\"2.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                    "<xsl:include href=\"funcs.xsl\"/>\n"
                    "<xsl:output method=\"xml\" indent=\"yes\"/>\n"
                    "<xsl:template match=\"/\"><html><body><p>Print for <xsl:call-template "
                    "name=\"who\"/></p></body></html>"
                    "</xsl:template></xsl:stylesheet>\n");
        // The mail page has its own stylesheet, named like the page's with mail- in front, and
        // does not need funcs.xsl.
        PutTemplate(
            "eng", "mail-notice-00.xsl",
            "<xsl:stylesheet version=\"2.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
            "<xsl:template match=\"/\"><html><body>Mail for <xsl:value-of select=\"//who\"/></body></html>"
            "</xsl:template></xsl:stylesheet>\n");
    }
};

TEST_F(SaxonTest, StylesheetsGiveThePageTheMailPageAndThePlainText) {
    // The form name is padded to a field of 40 characters: 6 letters and 34 blanks. The values
    // after it stand in fixed order.
    std::ofstream(root_ / "pelvo" / "tab" / "print.ini", std::ios::binary)
        << std::string("Notice").append(34, ' ') << " 04 N M notice.prn\n";
    // The parameters have to be loaded before the printout is processed, since the mail method
    // expected below comes from them and not from the section.
    ASSERT_EQ(Manager().LoadPrintoutParams("Notice"), 1);
    std::string section =
        "## - XML_XSL\n<?xml version=\"1.0\"?>\n<printout><form-name>notice</form-name>"
        "<form-format>00</form-format><form-language>eng</form-language>"
        "<email-address>reader@example.org</email-address>\n<section-01><who>Ann &amp; Bo</who>"
        "</section-01></printout>\n";
    Manager().ProcessPrintout(kLibrary, PutPrintout("n.prn", section), 1);
    ASSERT_EQ(runner_.jobs.size(), 1u);
    const auto& r = runner_.jobs[0];
    EXPECT_EQ(r.job.printMethod, PRINT_METHOD_MAIL);
    EXPECT_NE(r.htmlText.find("Print for <b>Ann &amp; Bo</b>"), std::string::npos) << r.htmlText;
    EXPECT_NE(Read(r.mail).find("Mail for Ann &amp; Bo"), std::string::npos);
    // Plain text carries a bare ampersand, whereas both HTML pages above keep the entity.
    EXPECT_NE(Read(r.plain).find("Plain Ann & Bo"), std::string::npos) << Read(r.plain);
    // The plain variant made for this run is gone again.
    EXPECT_FALSE(fs::exists(profile_ / "vorlacom" / "files" / kLibrary / "PrintTemplates" / "eng" /
                            "plain-notice-00.xsl"));
}

TEST_F(SaxonTest, ABrokenStylesheetLogsItsFirstNineErrorLines) {
    std::string bad =
        "<xsl:stylesheet version=\"2.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
        "<xsl:template match=\"/\">\n";
    // The expression ends after its plus sign and cannot be compiled. Twelve such lines give more
    // errors than the nine that the report lists.
    for (int i = 0; i < 12; ++i) bad += "<xsl:value-of select=\"1 +\"/>\n";
    bad += "</xsl:template></xsl:stylesheet>\n";
    // The section asks for format 00, yet this file has no format in its name, so it is found by
    // the form name alone.
    PutTemplate("eng", "broken.xsl", bad);
    std::ostringstream log;
    Manager().SetLogFile(&log);
    std::string section =
        "## - XML_XSL\n<?xml version=\"1.0\"?>\n<printout><form-name>broken</form-name>"
        "<form-format>00</form-format><form-language>eng</form-language></printout>\n";
    Manager().ProcessPrintout(kLibrary, PutPrintout("b.prn", section), 1);
    EXPECT_TRUE(runner_.jobs.empty());
    std::string text = log.str();
    auto start = text.find("Start XML/XSL error report");
    auto more =
        text.find("Additional errors exist..........................\n" + std::string(49, '.') + "\n");
    auto end = text.find("End XML/XSL error report");
    // These assertions come before the cutting below, which would compute with npos if a marker
    // were missing.
    ASSERT_NE(start, std::string::npos) << text;
    ASSERT_NE(more, std::string::npos) << text;
    ASSERT_NE(end, std::string::npos);
    // Cuts from the line after the start marker up to the notice about further errors, so that
    // counting line breaks counts the reported lines.
    std::string report = text.substr(text.find('\n', start) + 1, more - text.find('\n', start) - 1);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 9) << report;
}

}  // namespace
