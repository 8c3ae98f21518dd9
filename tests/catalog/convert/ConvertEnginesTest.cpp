// The conversion engines against ISO 2709 files that yaz-marcdump makes at
// test time from small MARCXML records: the output compared field by field
// with yaz-marcdump's line form; the POR and RLINPASS framings made from the
// same files; hand-made BIP and CDMARC displays; broken files as a table.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "catalog/convert/ConvertTestTools.h"
#include "catalog/editor/CatalogFixture.h"
#include "catalog/records/convert/RecordConvertEngines.h"
#include "platform/win/ScriptedRunner.h"

namespace vorla::catalog {
namespace {

namespace fs = std::filesystem;
using vorla::test::ReadBytes;
using vorla::test::RunFilter;
using vorla::test::WriteBytes;

// Runs the record converters on small generated files and checks the text they write, the messages
// they raise and the report they fill. The expected fields come from a second reading of the same
// bytes: FromYazLines parses the outside tool's listing, FromConverted parses the converted text,
// and both give Field lists that compare directly. The fixture keeps one input path, one output
// path and one report, so a result has to be read before the next Run. Damaged and differently
// framed inputs are made by editing the bytes of a good record at known offsets.
const char* const kMarc21Xml = R"(<collection xmlns="http://www.loc.gov/MARC21/slim">
<record><leader>00000nam a2200000 a 4500</leader>
<controlfield tag="001">12345</controlfield>
<controlfield tag="008">850101s1985    xx            000 0 eng d</controlfield>
<datafield tag="245" ind1="1" ind2="0"><subfield code="a">First title</subfield><subfield code="c">An author</subfield></datafield>
<datafield tag="500" ind1=" " ind2=" "><subfield code="a">Caf&#xe9; note</subfield></datafield>
</record>
<record><leader>00000cas a2200000 a 4500</leader>
<controlfield tag="001">67890</controlfield>
<datafield tag="020" ind1=" " ind2=" "><subfield code="a">0123456789</subfield></datafield>
<datafield tag="245" ind1="0" ind2="4"><subfield code="a">The second</subfield><subfield code="b">a serial</subfield></datafield>
<datafield tag="650" ind1=" " ind2="0"><subfield code="a">Libraries</subfield><subfield code="x">History</subfield></datafield>
</record>
</collection>
)";

// The characters 0x88 and 0x89 enclose the non-sorting article. Field 225 carries a $3 and field
// 461 a $1 that starts with 001; the test expects both subfields to be left out and their
// neighbours to stay.
const char* const kUnimarcXml = R"(<collection xmlns="http://www.loc.gov/MARC21/slim">
<record><leader>00000nam  2200000   4500</leader>
<controlfield tag="001">U1</controlfield>
<datafield tag="100" ind1=" " ind2=" "><subfield code="a">20200101d2020    u  y0engy50      ba</subfield></datafield>
<datafield tag="200" ind1="1" ind2=" "><subfield code="a">&#x88;The &#x89;Unimarc title</subfield><subfield code="f">Someone</subfield></datafield>
<datafield tag="225" ind1="2" ind2=" "><subfield code="a">Series</subfield><subfield code="3">12345</subfield><subfield code="v">2</subfield></datafield>
<datafield tag="461" ind1=" " ind2="0"><subfield code="1">001000099</subfield><subfield code="1">2001 $aLinked</subfield><subfield code="t">Linked</subfield></datafield>
</record>
</collection>
)";

// One field: tag, indicators and subfields as "code text" pairs, or a control field's text.
struct Field {
    std::string tag, indicators;
    // Each entry is the code, one blank and the text, such as "a First title". A control field has
    // one entry, its bare text, and empty indicators.
    std::vector<std::string> subfields;
    // Compares the subfields in order too, so a swapped pair counts as a difference.
    bool operator==(const Field&) const = default;
};

// Lets a failed comparison print the fields readably instead of as raw bytes.
std::ostream& operator<<(std::ostream& o, const Field& f) {
    o << f.tag << "[" << f.indicators << "]";
    for (const auto& s : f.subfields)
        o << " {" << s << "}";
    return o;
}

// Empty lines inside the text are kept, because FromYazLines needs them as record separators, but
// a final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// yaz-marcdump's line form: records separated by empty lines, the leader first.
std::vector<std::vector<Field>> FromYazLines(const std::string& text) {
    // Starts with one empty record so that back() is valid from the first line. Repeated empty
    // lines add no further record, and an unused last one is removed at the end, so empty text
    // gives no records.
    std::vector<std::vector<Field>> records(1);
    bool leader = true;
    for (const std::string& line : SplitLines(text)) {
        if (line.empty()) {
            if (!records.back().empty())
                records.emplace_back();
            leader = true;
            continue;
        }
        // The first line after each separator is the leader, which the comparison leaves out.
        if (leader) {
            leader = false;
            continue;
        }
        Field f{line.substr(0, 3), "", {}};
        const std::size_t dollar = line.find(" $");
        // Tags compare as text, so 001 to 009 count as control fields. A line without " $" is
        // treated the same way, its text starting at column 4.
        if (f.tag < "010" || dollar == std::string::npos) {
            f.subfields.push_back(line.size() > 4 ? line.substr(4) : "");
        } else {
            // In "245 10 $a First title" the indicators are columns 4 and 5. The search for " $"
            // finds column 6, so the first code is at column 8.
            f.indicators = line.substr(4, 2);
            std::size_t at = dollar + 2;
            // The last part ends at line.size(), which moves `at` two past it and ends the loop.
            // Subfield text that itself contains " $" would be split here, so records compared
            // this way must not hold it.
            while (at < line.size() + 1) {
                std::size_t next = line.find(" $", at);
                if (next == std::string::npos)
                    next = line.size();
                const std::string part = line.substr(at, next - at);
                f.subfields.push_back(part.substr(0, 1) + " " + (part.size() > 2 ? part.substr(2) : ""));
                at = next + 2;
            }
        }
        records.back().push_back(f);
    }
    if (records.back().empty())
        records.pop_back();
    return records;
}

// Our output's field lines of each document.
std::vector<std::vector<Field>> FromConverted(const std::string& text) {
    std::vector<std::vector<Field>> records;
    for (const std::string& line : SplitLines(text)) {
        // A heading line opens a record. The list starts empty, unlike in FromYazLines, so a
        // heading has to come before the first field line.
        if (line.rfind("###", 0) == 0) {
            records.emplace_back();
            continue;
        }
        const std::string tag = line.substr(0, 3);
        // The header lines and the leader are left out, as the leader is on the other side. SYSID
        // is matched by its first three characters, DB by its two letters and a blank.
        if (tag == "DB " || tag == "SYS" || tag == "FMT" || tag == "LDR" || line.size() < 8)
            continue;
        Field f{tag, "", {}};
        // The layout is fixed: the tag in columns 0 to 2, indicators in 3 and 4, L in 6 and the
        // text from 8, as in "24510 L $$aFirst title".
        const std::string text = line.substr(8);
        if (text.rfind("$$", 0) != 0) {
            f.subfields.push_back(text);
        } else {
            f.indicators = line.substr(3, 2);
            std::size_t at = 2;
            while (at <= text.size()) {
                std::size_t next = text.find("$$", at);
                if (next == std::string::npos)
                    next = text.size();
                const std::string part = text.substr(at, next - at);
                // Here the text follows its code directly, so a blank is put in to match the
                // entries that FromYazLines makes.
                f.subfields.push_back(part.substr(0, 1) + " " + part.substr(1));
                at = next + 2;
            }
        }
        records.back().push_back(f);
    }
    return records;
}

// Gives each test a started session, a folder of its own, an empty report and a script that
// records message boxes. Type, selector and fill character are what the tests vary through Run.
class ConvertEngines : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(session_.Start()); }
    void TearDown() override { session_.Stop(); }

    // ISO 2709 made by yaz-marcdump from MARCXML.
    std::string Iso2709(const char* xml) {
        WriteBytes(dir_.path() / "in.xml", xml);
        std::string bytes = RunFilter("yaz-marcdump -i marcxml -o marc /dev/stdin", xml, dir_.path());
        // RunFilter discards the command's error output and does not look at its exit status, so a
        // missing tool shows only as empty output.
        EXPECT_FALSE(bytes.empty()) << "yaz-marcdump is missing";
        return bytes;
    }
    std::string YazLines(const std::string& iso) {
        return RunFilter("yaz-marcdump -i marc -o line /dev/stdin", iso, dir_.path());
    }
    fs::path Input(const std::string& bytes, const char* name = "input.mrc") {
        WriteBytes(dir_.path() / name, bytes);
        return dir_.path() / name;
    }
    fs::path Output() const { return dir_.path() / "out.conv"; }
    // Writes the bytes to the input file and converts them to the one output path. The answer is 1
    // for a run that succeeded and 0 for one that failed.
    int Run(const char* type, const std::string& bytes, const char* selector = "CPUTF", char fill = ' ') {
        return ConvertRecordFile(type, selector, Input(bytes).string(), "LIB01", fill, Output().string(), &report_,
                                 nullptr, (dir_.path() / "TRANSLAT.TAB").string());
    }
    std::string Converted() const { return ReadBytes(Output()); }

    vorla::test::TempDir dir_;
    // Declared after dir_ because its constructor takes the folder's path; members are destroyed
    // in reverse, so the session goes before the folder.
    test::CatalogSession session_{dir_.path()};
    ConversionReport report_;
    win::ScopedModalScript script_;
};

TEST_F(ConvertEngines, Marc21FieldsMatchYazLineForm) {
    const std::string iso = Iso2709(kMarc21Xml);
    // The type is given in small letters here and in capitals elsewhere: its case does not matter.
    ASSERT_EQ(Run("2709oclc", iso), 1);
    const std::string out = Converted();
    EXPECT_EQ(FromConverted(out), FromYazLines(YazLines(iso)));
    // Headers named by the post-pass; control fields with blank indicators; a serial's format.
    const auto lines = SplitLines(out);
    // The heading comes from $a of field 245, the DB line from the library passed to Run, and BK
    // from the leader's nam. The second record's cas gives SE further down.
    EXPECT_EQ(lines[0], "###First title");
    EXPECT_EQ(lines[1], "DB    L LIB01");
    EXPECT_EQ(lines[2], "SYSID L 0");
    EXPECT_EQ(lines[3], "FMT   L BK");
    EXPECT_NE(out.find("\n001   L 12345\n"), std::string::npos);
    EXPECT_NE(out.find("###The second\nDB    L LIB01\nSYSID L 0\nFMT   L SE\n"), std::string::npos);
    EXPECT_TRUE(report_.Empty()) << report_.TextLines()[0];
}

TEST_F(ConvertEngines, FillCharacterInLeaderAndFixedFields) {
    const std::string iso = Iso2709(kMarc21Xml);
    ASSERT_EQ(Run("2709OCLC", iso, "CPUTF", '#'), 1);
    const std::string out = Converted();
    // The record length in positions 0 to 4 and the data address in 12 to 16 are blanked before
    // filling. Together with the blank at 17 this gives five fill characters before nam and six
    // after a22.
    EXPECT_NE(out.find("LDR   L #####nam#a22######a#4500\n"), std::string::npos) << out;
    EXPECT_NE(out.find("008   L 850101s1985####xx############000#0#eng#d\n"), std::string::npos);
    // Blanks in an ordinary field's text stay blanks; the fill applies to the leader and the fixed
    // fields.
    EXPECT_NE(out.find("24510 L $$aFirst title$$cAn author\n"), std::string::npos);
    // Without a database the fill is '-'.
    ConvertContext context;
    // Called directly, the engine answers 2 for this input of two records, where ConvertRecordFile
    // answers 1.
    ASSERT_EQ(ConvertIso2709Oclc(context, Input(iso).string(), Output().string(), "", "CPUTF", false), 2);
    EXPECT_NE(Converted().find("LDR   L -----nam-a22------a-4500"), std::string::npos);
}

TEST_F(ConvertEngines, UnimarcLeavesOutLinksAndMarksNonSortingText) {
    const std::string iso = Iso2709(kUnimarcXml);
    ASSERT_EQ(Run("2709OCLCUNIMARC", iso, "CPUTF", '-'), 1);
    const std::string out = Converted();
    // The non-sorting marks become << and >>, and the heading taken from 200 $a keeps them.
    EXPECT_EQ(SplitLines(out)[0], "###<<The >>Unimarc title");
    EXPECT_NE(out.find("\n2001  L $$a<<The >>Unimarc title$$fSomeone\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n2252  L $$aSeries$$v2\n"), std::string::npos);
    // Of the two $1 subfields the one starting with 001 is gone and the one starting with 200
    // stays. The single $ inside its text is not taken for a subfield mark.
    EXPECT_NE(out.find("\n461 0 L $$12001 $aLinked$$tLinked\n"), std::string::npos);
    // The coded text of field 100 has its blanks filled with '-', while the title in field 200
    // keeps its own.
    EXPECT_NE(out.find("\n100   L $$a20200101d2020----u--y0engy50------ba\n"), std::string::npos);
}

TEST_F(ConvertEngines, PorAndRlinpassFramingsGiveTheSameFields) {
    const std::string iso = Iso2709(kMarc21Xml);
    const auto expected = FromYazLines(YazLines(iso));
    std::string por = iso;
    for (char& c : por)
        c = c == '\x1E' || c == '\x1D' ? '#' : c == '\x1F' ? '^' : c;
    ASSERT_EQ(Run("2709POR", por), 1);
    EXPECT_EQ(FromConverted(Converted()), expected);
    // This framing keeps the input's leader as it stands, numbers included, unlike the blanked one
    // of 2709OCLC.
    EXPECT_NE(Converted().find("FMT   L BK\nLDR   L " + iso.substr(0, 24) + "\n"), std::string::npos);

    // Transmission framing: CR LF between records, 0x03 and 0x01 sequences anywhere.
    std::string rlin = "\x01XYZ";
    const std::size_t split = iso.find('\x1D') + 1;
    // 0x01 takes the next three characters with it and 0x03 the next one. Offset 40 lies inside
    // the second directory entry, which covers 36 to 47, so the sequences have to be removed
    // before the directory is read. The literal before "abc" is split because those letters would
    // otherwise be read as part of the hex escape.
    rlin += iso.substr(0, 40) + "\x03Q" + iso.substr(40, split - 40) + "\r\n\x01" "abc" + iso.substr(split);
    ASSERT_EQ(Run("RLINPASS", rlin), 1);
    EXPECT_EQ(FromConverted(Converted()), expected);
}

TEST_F(ConvertEngines, BrokenRecordsAreReportedAndTheOthersKept) {
    const std::string iso = Iso2709(kMarc21Xml);
    const std::size_t split = iso.find('\x1D') + 1;
    const std::string first = iso.substr(0, split), second = iso.substr(split);
    std::string tooLong = first;
    // The first record has between 100 and 199 bytes, so with 100000 more the reported count
    // begins with 1001, beyond the 99999 that five digits can state.
    tooLong.insert(100, 100000, 'x');
    std::string nonDigit = first;
    // Offset 24 is the first directory entry; after the three characters of the tag, this is the
    // first digit of the length.
    nonDigit[24 + 3] = 'A';
    std::string outside = first;
    // Skips the leader, one entry of 12 and the tag and length of the next, 3 + 4, to reach the
    // start position of field 008.
    outside.replace(24 + 12 + 7, 5, "99999");
    std::string lineEnd = first;
    // The third character of "An author" is its blank, so once the line end becomes a blank again
    // the text is the original one.
    lineEnd[lineEnd.find("An author") + 2] = '\n';
    std::string badLength = first;
    // Only the stated length is wrong. The record still ends at its end mark, so it is reported
    // but kept, and both documents come out.
    badLength.replace(0, 5, "00999");
    struct Case {
        const char* name;
        std::string input;
        int documents;
        const char* report;
    } cases[] = {
        {"longer than a leader allows", tooLong + second, 1, "Input record 0: rejected (offset 0): the record has 1001"},
        {"non-digit in the directory", nonDigit + second, 1, "Input record 0: rejected (offset 0): the directory entry at 24"},
        {"field outside the record", "\n" + outside + second, 1, "Input record 0: rejected (offset 1): the field 008 lies outside"},
        {"end mark away from the length", badLength + second, 2, "the leader gives the length 999"},
        {"line end inside a field", lineEnd + second, 2, "245: a line end inside the field became a blank"},
        {"last end mark missing", first + second.substr(0, second.size() - 1), 2, "the record's end mark is missing"},
    };
    for (const auto& c : cases) {
        report_ = {};
        ASSERT_EQ(Run("2709OCLC", c.input), 1) << c.name;
        const auto records = FromConverted(Converted());
        EXPECT_EQ(static_cast<int>(records.size()), c.documents) << c.name;
        // The record after a rejected one is intact.
        EXPECT_EQ(records.back(), FromYazLines(YazLines(second)).at(0)) << c.name;
        if (c.report != nullptr) {
            ASSERT_FALSE(report_.Empty()) << c.name;
            EXPECT_NE(report_.TextLines()[0].find(c.report), std::string::npos) << report_.TextLines()[0];
        }
    }
}

TEST_F(ConvertEngines, FailuresOfTheRun) {
    // No record: the message, and no output remains.
    WriteBytes(Output(), "");
    // The output file written beforehand shows that a failed run also removes what an earlier one
    // left.
    EXPECT_EQ(Run("2709OCLC", "no records here\n"), 0);
    EXPECT_FALSE(fs::exists(Output()));
    EXPECT_EQ(Run("MARCXML", "x"), 0);
    EXPECT_EQ(Run("2709OCLC", Iso2709(kMarc21Xml), "CP99999"), 0);
    EXPECT_FALSE(fs::exists(Output()));
    // An input that cannot be opened: the engine's own box.
    EXPECT_EQ(ConvertRecordFile("2709OCLC", "1", (dir_.path() / "missing").string(), "LIB01", '-',
                                Output().string(), nullptr, nullptr),
              0);
    // The boxes stand in the order of the failed runs, one for each. The last run passed no
    // report, so its box is the only message.
    const auto& boxes = script_->MessageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_NE(boxes[0].text.find("No record was found"), std::string::npos);
    EXPECT_NE(boxes[1].text.find("MARCXML is not known"), std::string::npos);
    EXPECT_NE(boxes[2].text.find("CP99999"), std::string::npos);
    EXPECT_EQ(boxes[3].text, "Can not open input file " + (dir_.path() / "missing").string());
    EXPECT_EQ(boxes[3].caption, "Conversion Error");
}

TEST_F(ConvertEngines, ATextWithoutDirectoryIsNoRecord) {
    // A record file as the editor saves it locally: digits, but no ISO 2709 record.
    const std::string local = "FMT   L BK\nLDR   L 00000nam a2200000 i 4500\n24510 L $$aThe Quiet Shelf\n";
    // The refusal is told twice: the box says that no record was found, and the report gives the
    // reason.
    EXPECT_EQ(Run("2709OCLC", local), 0);
    EXPECT_FALSE(fs::exists(Output()));
    const auto& boxes = script_->MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("No record was found"), std::string::npos) << boxes[0].text;
    ASSERT_FALSE(report_.Empty());
    EXPECT_NE(report_.TextLines()[0].find("the record has no directory"), std::string::npos)
        << report_.TextLines()[0];
}

TEST_F(ConvertEngines, AnselRecordWithReport) {
    // MARC-8 content through table 1: the pair composes; an unknown upper byte is reported.
    std::string iso = Iso2709(kMarc21Xml);
    const std::size_t at = iso.find("Caf\xC3\xA9");
    ASSERT_NE(at, std::string::npos);
    // The literal is split after \xE2 because the letter e would be read as another hex digit. The
    // accent byte stands before its letter, the reverse of Unicode's combining order.
    iso.replace(at, 5, "\xE2" "eCa\xAF");  // same length: the directory stays right
    ASSERT_EQ(Run("2709OCLC", iso, "1"), 1);
    EXPECT_NE(Converted().find("500   L $$a\xC3\xA9" "Ca\xC2\xAF note"), std::string::npos) << Converted();
    // One line only: the composed pair is not reported, just the byte 0xAF, which is U+00AF in
    // code page 1252 and so C2 AF in the output.
    ASSERT_EQ(report_.Lines().size(), 1u);
    EXPECT_EQ(report_.TextLines()[0], "Record 0 (First title) 500: byte 0xAF has no equivalent in table 1 and was "
                                      "kept as its code page 1252 character");
}

TEST_F(ConvertEngines, BipDisplay) {
    // The string has 63 characters and is cut to 62 below. The final 4 is lost, which is why 008
    // shows 123.
    std::string f1 = "       a          a           x       eng         y        1234";
    std::string bip =
        "header line\n"
        " OCLC 12345\n" +
        f1.substr(0, 62) + "\n"
        "                  c           y       usa         z\n"
        "       q          r           w      ABCD\n"
        "       s          t\n"
        " | 1 245 10  First BIP title^cBy someone\n"
        "continued  x  more text\n"
        " | 2 500     A note\n"
        "\n"
        " | 3 650  0  Pending at the end\n"
        "#\n";
    ASSERT_EQ(Run("BIP", bip, "0"), 1);
    const auto lines = SplitLines(Converted());
    // Four header lines, the leader, 008 and the fields 245, 500 and 650. The continued line has
    // none of its own: its text from column 12 on is joined to field 245.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "###First BIP title");
    EXPECT_EQ(lines[4], "LDR   L 00000naam--------cs-----");
    // The first six characters of the 008 text, where MARC 21 has the date entered on file, are
    // passed over; the next check starts at column 14.
    EXPECT_EQ(lines[5].substr(0, 8), "008   L ");
    // Columns of the fixed lines; F1 holds 62 characters, so its column 62 reads as blank.
    EXPECT_EQ(lines[5].substr(14), "z||||||||usa123|t BCD|xywq---engry");
    // A continued line takes the place of the field's last character.
    EXPECT_EQ(lines[6], "24510 L $$aFirst BIP title$$cBy someon  more text");
    // Two blank indicators stay blank here, while the single blank before the 0 of field 650 comes
    // out as '-'.
    EXPECT_EQ(lines[7], "500   L $$aA note");
    // The field pending at '#' is written too.
    EXPECT_EQ(lines[8], "650-0 L $$aPending at the end");
    EXPECT_TRUE(script_->MessageBoxes().empty());
    // Another selector: the warning, and the conversion goes on.
    ASSERT_EQ(Run("bip", bip, "1"), 1);
    // The one box belongs to the second run, as the first raised none.
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(script_->MessageBoxes()[0].caption, "Conversion Warning");
}

TEST_F(ConvertEngines, CdmarcDisplay) {
    const std::string longText(3000, 'w');
    const std::string cdmarc =
        "Leader   00000nam**2200000*a*4500\n"
        "001      ocm123\n"
        "008      850101s1985____xx\n"
        "245  10  $a A CD title $c by one\n"
        "      continued\n"
        "500  __  $a Price $5 " + longText + "\n"
        "Leader   00000cas  2200000 a 4500\n"
        "245  00  $a Second\n";
    ASSERT_EQ(Run("CDMARC", cdmarc, "0", '^'), 1);
    const auto lines = SplitLines(Converted());
    // Nine lines for the first record, with four headers, the leader and four fields, and six for
    // the second, which has a single field.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "### A CD title ");
    // The display's '*' stands for a blank and becomes the fill character, as does '_' in field
    // 008. Each line read adds a blank at its end, which also joins the continued 245 text.
    EXPECT_EQ(lines[4], "LDR   L 00000nam^^2200000^a^4500 ");
    EXPECT_EQ(lines[6], "008   L 850101s1985^^^^xx ");
    EXPECT_EQ(lines[7], "24510 L $$a A CD title $$c by one continued ");
    // A long line is read whole, never cut into a second line.
    EXPECT_EQ(lines[8], "500   L $$a Price $$5 " + longText + " ");
    EXPECT_EQ(lines[9], "### Second ");
}

TEST_F(ConvertEngines, FormatFromLeaderTable) {
    // Position 6 and in places 7 decide, but position 5 counts too: "00000bp " gives AM and
    // "00000np " gives BK. A leader too short to hold these positions falls back to BK.
    const std::pair<const char*, const char*> cases[] = {
        {"00000nam", "BK"}, {"00000bam", "BK"}, {"00000bc ", "MU"}, {"00000nj ", "MU"}, {"00000ne ", "MP"},
        {"00000ng ", "VM"}, {"00000nm ", "CF"}, {"00000nz ", "AU"}, {"00000nas", "SE"}, {"00000bax", "AM"},
        {"00000bp ", "AM"}, {"00000np ", "BK"}, {"000", "BK"},
    };
    for (const auto& [leader, format] : cases)
        EXPECT_EQ(FormatFromLeader(leader), format) << leader;
}

TEST_F(ConvertEngines, PostPassWritesWholeLines) {
    const std::string longTitle(2500, 't');
    // Three documents for three outcomes: a title ending at the next $$, a title field without
    // subfields whose whole text is used, and a document with no title field, which keeps its
    // numbered heading.
    std::string text = "### Document number 0\nDB    L X\n24510 L $$a" + longTitle + "$$cX\n### Document number 1\n"
                       "20010 L No subfield a\n### Document number 2\n500   L $$aNote\n";
    // The string is changed in place and grows, since a heading takes the full 2500 characters of
    // its title.
    PostProcessConvertedText(text);
    EXPECT_EQ(text, "###" + longTitle + "\nDB    L X\n24510 L $$a" + longTitle +
                        "$$cX\n###No subfield a\n20010 L No subfield a\n### Document number 2\n500   L $$aNote\n");
}

}  // namespace
}  // namespace vorla::catalog
