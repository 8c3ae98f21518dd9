// Records from outside: a MARC 21 sample in MARC-8 and MARCXML fixtures in
// Arabic, Hebrew with 880 fields, Chinese, Devanagari with combining marks and
// characters beyond the basic plane, made into ISO 2709 by yaz-marcdump. Each
// record becomes field lines as the conversion writes them, goes through the
// model's file and block and back, and yaz-marcdump makes the same ISO 2709
// bytes of it as of the original under the model's rules (fill character in
// the leader and the fixed fields, trailing blanks cut, blank runs shrunk).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/FieldLines.h"
#include "tests/catalog/editor/CatalogFixture.h"

namespace vorla::catalog::test {
namespace {

constexpr char kFill = '-';
const char* const kSample = "/usr/share/doc/idzebra-2.0/examples/marc21/sample-marc.gz";

bool HaveYaz() {
    return std::system("command -v yaz-marcdump >/dev/null 2>&1") == 0;
}

// One ISO 2709 record: its leader and its fields (tag, data without the field end).
struct IsoRecord {
    std::string leader;
    std::vector<std::pair<std::string, std::string>> fields;
};

std::vector<IsoRecord> ParseIso2709(const std::string& bytes) {
    std::vector<IsoRecord> records;
    std::size_t pos = 0;
    while (pos + 24 <= bytes.size()) {
        const std::size_t end = bytes.find('\x1d', pos);
        if (end == std::string::npos)
            break;
        const std::string rec = bytes.substr(pos, end - pos);
        pos = end + 1;
        IsoRecord r;
        r.leader = rec.substr(0, 24);
        const std::size_t base = static_cast<std::size_t>(std::atoi(rec.substr(12, 5).c_str()));
        for (std::size_t d = 24; d + 12 <= rec.size() && rec[d] != '\x1e'; d += 12) {
            const std::size_t length = static_cast<std::size_t>(std::atoi(rec.substr(d + 3, 4).c_str()));
            const std::size_t start = static_cast<std::size_t>(std::atoi(rec.substr(d + 7, 5).c_str()));
            std::string data = rec.substr(base + start, length);
            if (!data.empty() && data.back() == '\x1e')
                data.pop_back();
            r.fields.emplace_back(rec.substr(d, 3), data);
        }
        records.push_back(std::move(r));
    }
    return records;
}

bool IsControlTag(const std::string& tag) {
    return tag < "010" && tag[0] == '0';
}
bool IsFixedTag(const std::string& tag) {
    return tag == "001" || tag == "003" || tag == "005" || tag == "006" || tag == "007" || tag == "008" ||
           tag == "010";
}

// The field lines the conversion writes for a MARC 21 record.
std::vector<std::string> FieldLines(const IsoRecord& r) {
    std::vector<std::string> lines;
    std::string leader = r.leader;
    for (std::size_t i : {0, 1, 2, 3, 4, 12, 13, 14, 15, 16}) leader[i] = kFill;
    for (char& c : leader) c = c == ' ' ? kFill : c;
    lines.push_back("LDR   L " + leader);
    for (const auto& [tag, data] : r.fields) {
        std::string ind = "  ", text = data;
        if (!IsControlTag(tag) && data.size() > 2 && data[2] == '\x1f') {
            ind = data.substr(0, 2);
            text = data.substr(2);
        }
        std::string line;
        for (char c : text) {
            if (c == '\x1f')
                line += "$$";
            else
                line += IsFixedTag(tag) && c == ' ' ? kFill : c;
        }
        lines.push_back(tag + ind + " L " + line);
    }
    return lines;
}

// The model's rules written out on their own: trailing blanks of the field
// cut, then in every subfield leading blanks dropped, runs shrunk, an empty
// text one blank.
std::string Normalised(const std::string& line) {
    std::string text = line.size() > 8 ? line.substr(8) : std::string();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    auto shrink = [](std::string_view s) {
        std::string out;
        for (char c : s) {
            if (c == ' ' && (out.empty() || out.back() == ' '))
                continue;
            out += c;
        }
        if (s.size() > 0 && s.back() == ' ' && !out.empty() && out.back() != ' ')
            out += ' ';
        return out.empty() ? std::string(" ") : out;
    };
    std::string out = line.substr(0, 8);
    bool first = true;
    for (const auto& [code, piece] : SplitSubfields(text)) {
        if (!(first && code == U' ' && text.substr(0, 2) != "$$")) {
            out += "$$";
            out += static_cast<char>(code);
        }
        out += shrink(piece);
        first = false;
    }
    return out;
}

std::string XmlEscaped(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Field lines back to a MARCXML record.
std::string MarcXml(const std::vector<std::string>& lines) {
    std::string xml = "  <record>\n";
    for (const auto& line : lines) {
        const std::string tag = line.substr(0, 3);
        const std::string text = line.size() > 8 ? line.substr(8) : std::string();
        if (tag == "LDR") {
            xml += "    <leader>" + XmlEscaped(text) + "</leader>\n";
        } else if (IsControlTag(tag)) {
            xml += "    <controlfield tag=\"" + tag + "\">" + XmlEscaped(text) + "</controlfield>\n";
        } else {
            xml += "    <datafield tag=\"" + tag + "\" ind1=\"" + line.substr(3, 1) + "\" ind2=\"" +
                   line.substr(4, 1) + "\">\n";
            for (const auto& [code, piece] : SplitSubfields(text))
                xml += "      <subfield code=\"" + std::string(1, static_cast<char>(code)) + "\">" +
                       XmlEscaped(piece) + "</subfield>\n";
            xml += "    </datafield>\n";
        }
    }
    return xml + "  </record>\n";
}

class OutsideRecordsTest : public CatalogFixture {
  protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        if (!HaveYaz())
            GTEST_SKIP() << "yaz-marcdump is not installed (scripts/install-deps.sh installs it)";
    }
    std::string Run(const std::string& command) {
        const fs::path out = dir.path() / "yaz.out";
        const std::string full = command + " > '" + out.string() + "' 2>/dev/null";
        EXPECT_EQ(std::system(full.c_str()), 0) << full;
        return File(out);
    }
    // ISO 2709 made by yaz-marcdump from field lines.
    std::string Iso2709(const std::vector<std::vector<std::string>>& records) {
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<collection xmlns=\"http://www.loc.gov/MARC21/slim\">\n";
        for (const auto& r : records) xml += MarcXml(r);
        xml += "</collection>\n";
        const fs::path in = dir.path() / "lines.xml";
        Write(in, xml);
        return Run("yaz-marcdump -i marcxml -o marc '" + in.string() + "'");
    }
    // A record's field lines through the local file, the file again, the block and back.
    std::vector<std::string> ThroughTheModel(const std::vector<std::string>& lines, int n) {
        const std::string name = "R" + std::to_string(n) + ".MRC";
        std::string file = "DB    L LIB01\r\nSYSID L 0\r\nFMT   L BK\r\n";
        for (const auto& l : lines) file += l + "\r\n";
        Write(session.DocFolder() / name, file);
        CatalogDocument first(nullptr);
        EXPECT_EQ(first.OpenLocal(name), 1);
        EXPECT_EQ(first.SaveLocal(), 1);
        CatalogDocument second(nullptr);
        EXPECT_EQ(second.OpenLocal(name), 1);
        requests::DocumentBlock block;
        long cursor = 0;
        EXPECT_EQ(second.BuildDocumentBlock(block, cursor, false), 1);
        CatalogDocument third(nullptr);
        EXPECT_EQ(third.ReadDocumentBlock(block), 1);
        EXPECT_EQ(second.Db(), "LIB01");  // the block carries no DB
        std::vector<std::string> out;
        for (int i = 0; i < third.EntryCount();) out.push_back(third.FieldToLine(i));
        return out;
    }
    // Every record of an ISO 2709 file, through the model; the count of records.
    std::size_t Check(const std::string& iso) {
        const auto records = ParseIso2709(iso);
        std::vector<std::vector<std::string>> expected, got;
        int n = 0;
        for (const auto& r : records) {
            std::vector<std::string> lines = FieldLines(r);
            std::vector<std::string> normalised;
            for (const auto& l : lines) normalised.push_back(Normalised(l));
            auto back = ThroughTheModel(lines, n++);
            EXPECT_EQ(back, normalised) << "record " << n;
            expected.push_back(normalised);
            got.push_back(back);
        }
        const std::string a = Iso2709(expected), b = Iso2709(got);
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, b);
        EXPECT_EQ(ParseIso2709(b).size(), records.size());
        EXPECT_TRUE(script->MessageBoxes().empty()) << Boxes();
        return records.size();
    }
};

TEST_F(OutsideRecordsTest, TheMarc21SampleInMarc8) {
    if (!fs::exists(kSample))
        GTEST_SKIP() << kSample << " is not installed (scripts/install-deps.sh installs it)";
    const fs::path iso = dir.path() / "sample.mrc";
    const fs::path xml = dir.path() / "sample.xml";
    Write(iso, Run(std::string("zcat '") + kSample + "'"));
    Write(xml, Run("yaz-marcdump -f MARC-8 -t UTF-8 -l 9=97 -o marcxml '" + iso.string() + "'"));
    const std::string utf8 = Run("yaz-marcdump -i marcxml -o marc '" + xml.string() + "'");
    EXPECT_GE(Check(utf8), 20u);
}

TEST_F(OutsideRecordsTest, ScriptsFromRightToLeftToBeyondTheBasicPlane) {
    for (const char* name : {"arabic.xml", "hebrew.xml", "chinese.xml", "devanagari.xml", "astral.xml"}) {
        SCOPED_TRACE(name);
        const fs::path xml = fs::path(VORLA_TEST_RECORDS_DIR) / name;
        const std::string iso = Run("yaz-marcdump -i marcxml -o marc '" + xml.string() + "'");
        EXPECT_EQ(Check(iso), 1u);
    }
    // The Hebrew record keeps its 880 fields with their script text.
    const std::string iso = Run("yaz-marcdump -i marcxml -o marc '" +
                                (fs::path(VORLA_TEST_RECORDS_DIR) / "hebrew.xml").string() + "'");
    const auto lines = ThroughTheModel(FieldLines(ParseIso2709(iso).at(0)), 99);
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "8801  L $$6100-01/(2/r$$aעגנון, שמואל יוסף,$$d1887-1970."),
        lines.end());
}

}  // namespace
}  // namespace vorla::catalog::test
