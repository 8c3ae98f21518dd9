// The demo server's index of the catalogue for the record editor's scan: the
// headings of the seeded records (authors, subjects, titles; table
// catalog_heading of areas/catalog_scan.sql) paged around a text (C0208),
// the heading behind an index line (C0205), its records (C0210), a field's
// text as the index files it (C0211), and the locate query of a record
// (C1016). The printouts of a record (C0104 "CATALOG-PRINT") are rows of the
// code tables.
#include <algorithm>
#include <cctype>

#include "catalog/records/requests/IndexScanRequests.h"
#include "requests/BrowseServices.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

namespace cat = vorla::catalog;

// One row of catalog_heading. The index code is left out because Headings loads a single index at
// a time; the id is what C0205 and C0210 look a heading up by.
struct Heading {
    long id = 0;
    std::string tag;
    std::string text;
};

// Folds byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which bytes above 127 can be.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// The text without its "$$" marks, blanks run together, as the index files it.
std::string IndexForm(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, 2) == "$$") {
            // Steps over the two marks and the code letter, and leaves one blank between
            // subfields: "$$aRome$$bItaly" becomes "Rome Italy". Marks at the very end push i past
            // the size, which ends the loop.
            i += 3;
            if (!out.empty() && out.back() != ' ')
                out += ' ';
            continue;
        }
        if (text[i] == ' ' && (out.empty() || out.back() == ' ')) {
            ++i;
            continue;
        }
        out += text[i++];
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Null means the code names no index, which C0208 uses as its check. The comparison is
// case-sensitive, so callers pass upper case. HeadingDocs puts the result into its SQL text, so it
// must stay one of these fixed names.
const char* BibColumn(const std::string& code) {
    return code == "AUT" ? "author" : code == "SUB" ? "subject" : code == "TIT" ? "title" : nullptr;
}

// The headings of an index in their order.
std::vector<Heading> Headings(DemoDatabase& db, const std::string& code) {
    std::vector<SqlRow> rows;
    // PlaceOf walks this list comparing lower-cased text, so the order here has to ignore case
    // too. The id settles the order of headings that differ only in case.
    db.Query("SELECT id, tag, text FROM catalog_heading WHERE code = ? ORDER BY text COLLATE NOCASE, id",
             {Upper(code)}, &rows);
    std::vector<Heading> out;
    for (const SqlRow& row : rows)
        out.push_back({static_cast<long>(row[0].AsInteger()), row[1].AsText(), row[2].AsText()});
    return out;
}

// Callers read the row by position: 0 is the code, 1 the tag, 2 the text.
std::optional<SqlRow> HeadingRow(DemoDatabase& db, long id) {
    return db.QueryOne("SELECT code, tag, text FROM catalog_heading WHERE id = ?", {id});
}

// A heading stores no record list: its records are the bib rows whose column equals the whole
// text. An unknown code gives an empty list, not a failure.
std::vector<long> HeadingDocs(DemoDatabase& db, const std::string& code, const std::string& text) {
    std::vector<long> docs;
    const char* column = BibColumn(code);
    if (column == nullptr)
        return docs;
    std::vector<SqlRow> rows;
    db.Query(std::string("SELECT doc FROM bib WHERE ") + column + " = ? ORDER BY doc", {text}, &rows);
    for (const SqlRow& row : rows) docs.push_back(static_cast<long>(row[0].AsInteger()));
    return docs;
}

// Lines [from, to) of the index into the reply, the heading line first.
void PutLines(DemoDatabase& db, cat::C0208Record& r, const std::string& code, const std::vector<Heading>& all,
              std::size_t from, std::size_t to) {
    r.lines.clear();
    AppendEntry(r.lines, 50000, ListLine({{80, "Heading"}, {20, "Records"}}));
    // Starts at 1 because the column heading line counts too: three headings give a lineCount of
    // 4.
    long count = 1;
    for (std::size_t i = from; i < to && i < all.size(); ++i) {
        const std::vector<long> docs = HeadingDocs(db, code, all[i].text);
        // The line's key is the heading id in 9 digits, the base in 5 columns and a record number
        // in 9 digits. The record number is given only when the heading has exactly one record;
        // with none or several it is 0.
        const std::string key =
            Digits(all[i].id, 9) + Column(r.base, 5) + Digits(docs.size() == 1 ? docs.front() : 0, 9);
        if (!AppendEntry(r.lines, 50000,
                         ListLine({{80, all[i].text}, {20, std::to_string(docs.size())}}, key)))
            break;
        ++count;
    }
    r.lineCount = count;
    // Each key is empty when the listing reaches that end of the index. The bounds tests also
    // cover an empty range, where all[from] or all[to - 1] might not exist.
    r.keyBefore = from > 0 && from < all.size() ? all[from].text : std::string();
    r.keyAfter = to < all.size() && to > 0 ? all[to - 1].text : std::string();
}

// The first heading not sorting before the key, or all.size() when every heading does. An empty
// key gives 0.
std::size_t PlaceOf(const std::vector<Heading>& all, const std::string& key) {
    const std::string want = Lower(key);
    std::size_t at = 0;
    while (at < all.size() && Lower(all[at].text) < want) ++at;
    return at;
}

ServiceAnswer C0208(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0208Record>(image, [&](cat::C0208Record& r) -> Outcome {
        const std::string code = Upper(r.scanCode);
        if (BibColumn(code) == nullptr)
            return c.Fail("not-served", "no index " + r.scanCode);
        const std::vector<Heading> all = Headings(c.db, code);
        if (sub == "TEXT") {
            const std::size_t at = PlaceOf(all, IndexForm(r.scanText));
            // Shows one heading ahead of the match for context. With at = 20 the range is 19 up to
            // 35, so 16 headings and linesBefore 1; with at = 0 it starts at the match and
            // linesBefore is 0.
            const std::size_t from = at > 0 ? at - 1 : 0;
            PutLines(c.db, r, code, all, from, std::min(all.size(), at + 15));
            r.linesBefore = static_cast<long>(at - from);
            r.linesAfter = 15;
            return {};
        }
        // SEQ: the lines after the key (forward) or before it (backward).
        const std::size_t at = PlaceOf(all, r.positionKey);
        // The request's linesAfter picks the direction: above 1 is forward, anything else
        // backward.
        if (r.linesAfter > 1) {
            // PlaceOf stops on the key itself, so the forward page steps past it and any heading
            // differing from it only in case.
            std::size_t from = at;
            while (from < all.size() && Lower(all[from].text) == Lower(r.positionKey)) ++from;
            PutLines(c.db, r, code, all, from, std::min(all.size(), from + 16));
            r.keyBefore.clear();
        } else {
            // The range ends before the key: at = 40 gives headings 25 to 39, at = 10 gives 0 to
            // 9, and at = 0 gives the column heading line alone.
            const std::size_t from = at > 15 ? at - 15 : 0;
            PutLines(c.db, r, code, all, from, at);
            r.keyAfter.clear();
        }
        return {};
    });
}

ServiceAnswer C0205(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0205Record>(image, [&](cat::C0205Record& r) -> Outcome {
        const auto row = HeadingRow(c.db, r.entryNumber);
        if (!row)
            return c.Fail("not-served", "no heading " + std::to_string(r.entryNumber));
        if (sub == "JUMP") {
            r.headingText = (*row)[2].AsText();
        } else {
            r.headingTag = (*row)[1].AsText();
            // The field form carries its subfield mark, which IndexForm strips again when the text
            // is scanned for.
            r.headingText = "$$a" + (*row)[2].AsText();
        }
        return {};
    });
}

ServiceAnswer C0210(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0210Record>(image, [&](cat::C0210Record& r) -> Outcome {
        const auto row = HeadingRow(c.db, r.entryNumber);
        if (!row)
            return c.Fail("not-served", "no heading " + std::to_string(r.entryNumber));
        const std::vector<long> docs = HeadingDocs(c.db, (*row)[0].AsText(), (*row)[2].AsText());
        // Clears whatever the request carried, so places without a record read 0. Records beyond
        // the array's size are left out.
        r.documents.fill(0);
        for (std::size_t i = 0; i < docs.size() && i < r.documents.size(); ++i) r.documents[i] = docs[i];
        if (r.base.empty())
            r.base = kDemoLibrary;
        return {};
    });
}

ServiceAnswer C0211(Context&, const std::string& image, const std::string&) {
    return Typed<cat::C0211Record>(image, [&](cat::C0211Record& r) -> Outcome {
        // The same form C0208 gives a TEXT scan before it looks for its place.
        r.text = IndexForm(r.text);
        return {};
    });
}

// The title of a block's 245 line, or of the record by its number.
ServiceAnswer C1016(Context& c, const std::string& image, const std::string&) {
    return Typed<requests::C1016Record>(image, [&](requests::C1016Record& r) -> Outcome {
        std::string title;
        // A record number takes precedence over the block. A number not in bib leaves the title
        // empty, and so the query.
        if (r.documentNumber > 0) {
            if (auto row = c.db.QueryOne("SELECT title FROM bib WHERE doc = ?", {r.documentNumber}))
                title = (*row)[0].AsText();
        } else {
            const std::string block =
                r.blockText.substr(0, static_cast<std::size_t>(std::max(0L, r.blockLength)));
            // Each block line is a four-digit length and then that many characters:
            // "001324510L$$aRome" is a 13-character line, and the next starts 17 further on. The
            // digits are checked first because std::stoul throws on text without a number.
            for (std::size_t at = 0; at + 4 <= block.size();) {
                const std::string digits = block.substr(at, 4);
                if (!std::all_of(digits.begin(), digits.end(),
                                 [](char ch) { return ch >= '0' && ch <= '9'; }))
                    break;
                const std::size_t length = static_cast<std::size_t>(std::stoul(digits));
                const std::string line = block.substr(at + 4, length);
                if (line.compare(0, 3, "245") == 0) {
                    // When no further mark follows, find returns npos and the count comes out
                    // huge; substr then takes the rest of the line.
                    const std::size_t a = line.find("$$a");
                    if (a != std::string::npos)
                        title = line.substr(a + 3, line.find("$$", a + 3) - (a + 3));
                    break;
                }
                at += 4 + length;
            }
        }
        // Punctuation becomes blanks, while bytes with the high bit set are kept so that UTF-8
        // letters stay whole. "Rome: a history" ends as "WTI=(Rome a history)".
        std::string words;
        for (char ch : title)
            words += std::isalnum(static_cast<unsigned char>(ch)) || (static_cast<unsigned char>(ch) & 0x80)
                         ? ch
                         : ' ';
        r.queryScript = "L";
        // A title with no letters or digits gives an empty query instead of empty parentheses.
        r.locateQuery = IndexForm(words).empty() ? std::string() : "WTI=(" + IndexForm(words) + ")";
        return {};
    });
}

}  // namespace

// The names in braces are the sub-functions of each service. C0208 treats anything but TEXT as
// SEQ, and C0205 anything but JUMP as the field form, so a name added here needs its own branch
// there.
std::vector<ServiceRow> CatalogScanServices() {
    return {
        {"C0208", {cat::C0208Record::kWireLength, {"TEXT", "SEQ"}, &C0208}},
        {"C0205", {cat::C0205Record::kWireLength, {"JUMP", ""}, &C0205}},
        {"C0210", {cat::C0210Record::kWireLength, {""}, &C0210}},
        {"C0211", {cat::C0211Record::kWireLength, {""}, &C0211}},
        {"C1016", {requests::C1016Record::kWireLength, {""}, &C1016}},
    };
}

}  // namespace vorla::demo::service
