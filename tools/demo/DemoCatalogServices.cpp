// The demo server's answers for the cataloguing client: documents, the union catalogue, index scans, record
// trees, holdings, objects and item sets; their tables and samples are in areas/catalog.sql.
#include <algorithm>
#include <string_view>

#include "catalog/records/requests/DocumentRequests.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> CatalogDocumentServices();

std::vector<ServiceRow> CatalogServices() {
    return CatalogDocumentServices();
}

// Documents: the cataloguing client reads a document (C0202) and stores, sorts,
// checks and fixes it (C0203). A document is kept as the block the client sends:
// lines, each a four-digit length (of the line alone) and the line, a line being
// a tag of five, a script character and the field's text.
namespace {

namespace cat = vorla::catalog;

struct BlockLine {
    std::string tag;
    std::string line;
};

// The lines of a block; false when a length is not four digits, too short for a
// tag and its script, or runs past the block.
bool SplitBlock(std::string_view text, std::vector<BlockLine>& lines) {
    lines.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        if (at + 4 > text.size())
            return false;
        std::size_t length = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[at + k];
            if (c < '0' || c > '9')
                return false;
            length = length * 10 + static_cast<std::size_t>(c - '0');
        }
        if (length < 6 || at + 4 + length > text.size())
            return false;
        const std::string line(text.substr(at + 4, length));
        lines.push_back({line.substr(0, 5), line});
        at += 4 + length;
    }
    return true;
}

std::string JoinBlock(const std::vector<BlockLine>& lines) {
    std::string text;
    for (const BlockLine& l : lines) text += Digits(static_cast<long long>(l.line.size()), 4) + l.line;
    return text;
}

// The first subfield's text of the first line with `tag` (its first three characters).
std::string FirstSubfield(const std::vector<BlockLine>& lines, std::string_view tag) {
    for (const BlockLine& l : lines) {
        if (l.tag.compare(0, 3, tag) != 0)
            continue;
        std::string text = l.line.substr(6);
        if (text.rfind("$$", 0) == 0)
            text = text.size() > 3 ? text.substr(3) : std::string();
        const auto next = text.find("$$");
        return text.substr(0, next);
    }
    return {};
}

// The block a request carries, held to its field; false when its length lies.
bool BlockOf(const cat::DocumentBlockFields& fields, std::vector<BlockLine>& lines) {
    if (fields.totalLength < 0 || fields.totalLength > cat::DocumentBlockFields::kTextWidth ||
        static_cast<std::size_t>(fields.totalLength) > fields.text.size())
        return false;
    return SplitBlock(std::string_view(fields.text).substr(0, static_cast<std::size_t>(fields.totalLength)),
                      lines);
}

void PutBlock(cat::DocumentBlockFields& fields, long document, const std::vector<BlockLine>& lines) {
    fields.documentNumber = document;
    fields.text = JoinBlock(lines);
    fields.totalLength = static_cast<long>(fields.text.size());
    fields.fieldCount = static_cast<long>(lines.size());
}

ServiceAnswer C0202(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0202Record>(image, [&](cat::C0202Record& r) -> Outcome {
        auto row =
            c.db.QueryOne("SELECT block, locked FROM catalog_document WHERE doc = ?", {r.documentNumber});
        std::vector<BlockLine> lines;
        if (!row)
            return c.Fail("document-not-found", std::to_string(r.documentNumber));
        if (!SplitBlock((*row)[0].AsText(), lines))
            return c.Fail("document-damaged", std::to_string(r.documentNumber));
        PutBlock(r.block, r.documentNumber, lines);
        r.lockedFlag = (*row)[1].AsText();
        r.highLevelFlag = "N";
        r.ownDeniedFlag = "N";
        r.title1 = FirstSubfield(lines, "245");
        r.title2 = FirstSubfield(lines, "100");
        return {};
    });
}

// Lines whose field holds no text: the demo's one check. Their numbers (from 1)
// go back as check codes, at most 40.
std::string CheckCodes(const std::vector<BlockLine>& lines, int& found) {
    std::string codes;
    found = 0;
    for (std::size_t i = 0; i < lines.size() && found < 40; ++i) {
        // The field's text without its subfield marks ("$$" and the code).
        std::string text = lines[i].line.substr(6);
        for (auto mark = text.find("$$"); mark != std::string::npos; mark = text.find("$$"))
            text.erase(mark, std::min<std::size_t>(3, text.size() - mark));
        if (text.find_first_not_of(' ') != std::string::npos)
            continue;
        codes += Digits(static_cast<long long>(i + 1), 4);
        ++found;
    }
    return Digits(found, 2) + codes;
}

ServiceAnswer C0203(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0203Record>(image, [&](cat::C0203Record& r) -> Outcome {
        std::vector<BlockLine> lines;
        if (!BlockOf(r.block, lines))
            return c.Fail("document-damaged", std::to_string(r.block.documentNumber));
        const bool store = sub == "UPDATE" || sub == "UPDATE-CHK" || sub == "REPLACE";
        const bool check = sub == "CHECK" || sub == "UPDATE-CHK" || sub == "CHECK-CAT";
        if (!store && !check && sub != "SORT" && sub != "GET-BAR" && sub.rfind("FIX  ", 0) != 0)
            return c.Fail("not-served", sub);
        if (sub == "SORT")
            // The format line first, then the fields by tag, equal tags as they stood.
            std::stable_sort(lines.begin(), lines.end(), [](const BlockLine& a, const BlockLine& b) {
                const auto rank = [](const BlockLine& l) { return l.tag.rfind("FMT", 0) == 0 ? 0 : 1; };
                return rank(a) != rank(b) ? rank(a) < rank(b) : a.tag < b.tag;
            });
        if (check) {
            int found = 0;
            r.checkCodes = CheckCodes(lines, found);
            r.checkKey = found > 0 ? "DEMO-CHECK" : "";
            r.checkText = found > 0 ? "Fields without text" : "";
        }
        long document = r.block.documentNumber;
        if (store) {
            if (document == 0) {
                auto next = c.db.QueryOne(
                    "SELECT MAX(COALESCE((SELECT MAX(doc) FROM catalog_document), 0), "
                    "COALESCE((SELECT MAX(doc) FROM bib), 0)) + 1",
                    {});
                document = next ? static_cast<long>((*next)[0].AsInteger()) : 1;
            }
            // A number the nine digits of the block cannot carry would come back as another one.
            if (document <= 0 || document > 999999999)
                return c.Fail("document-not-found", std::to_string(document));
            if (!c.db.Query("INSERT OR REPLACE INTO catalog_document(doc, block, locked) VALUES (?, ?, 'N')",
                            {document, JoinBlock(lines)}))
                return c.Fail("not-served", c.db.LastError());
        }
        PutBlock(r.block, document, lines);
        if (sub.rfind("FIX  ", 0) == 0)
            r.base = sub.substr(5);
        r.changedFlag = store ? "Y" : "N";
        r.title1 = FirstSubfield(lines, "245");
        r.title2 = FirstSubfield(lines, "100");
        return {kStatusOk, {}, store ? "STORED " + std::to_string(document) : "OK"};
    });
}

}  // namespace

std::vector<ServiceRow> CatalogDocumentServices() {
    return {
        {"C0202", {cat::C0202Record::kWireLength, {"", "OPAC"}, &C0202}},
        {"C0203", {cat::C0203Record::kWireLength, {"*"}, &C0203}},
    };
}

}  // namespace vorla::demo::service
