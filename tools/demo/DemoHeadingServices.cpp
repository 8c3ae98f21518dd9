// The browse form's headings beyond browsing them: a heading's cross references
// (C1004, table heading_reference), a set from word-index entries (C1026), and the
// correction of headings (C1029) and of one heading's display form (C1032). A
// correction changes the heading in every record under it: the catalogue's brief
// data, the record as the editor stored it and the editor's scan index, in one
// transaction.
#include <algorithm>
#include <set>

#include "requests/BrowseServices.h"
#include "tools/demo/DemoCatalogSearch.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

namespace req = vorla::requests;

// The tag of the field a heading index files, in the records the editor stores.
std::string HeadingTag(const std::string& code) {
    return code == "AUT" ? "100" : code == "SUB" ? "650" : code == "TIT" ? "245" : std::string();
}

// The stored record's block with the first `tag` field's "$$a" text `from` made `to`;
// false when the block cannot be read (it is then left as it is).
bool RewriteBlock(std::string& block, long& fields, const std::string& tag, const std::string& from,
                  const std::string& to) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < block.size();) {
        if (pos + 4 > block.size())
            return false;
        const std::string digits = block.substr(pos, 4);
        if (!std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            return false;
        const std::size_t length = std::stoul(digits);
        if (length < 6 || pos + 4 + length > block.size())
            return false;
        lines.push_back(block.substr(pos + 4, length));
        pos += 4 + length;
    }
    if (static_cast<long>(lines.size()) != fields)
        return false;
    for (std::string& line : lines) {
        if (line.compare(0, 3, tag) != 0)
            continue;
        const std::size_t at = line.find("$$a");
        if (at == std::string::npos)
            break;
        const std::size_t start = at + 3;
        const std::size_t end = std::min(line.find("$$", start), line.size());
        if (line.substr(start, end - start) == from)
            line.replace(start, end - start, to);
        break;
    }
    std::string out;
    for (const std::string& line : lines) {
        if (line.size() + 4 > 9999)
            return false;
        out += Digits(static_cast<long long>(line.size()), 4) + line;
    }
    block = std::move(out);
    return true;
}

// Gives every record under the heading `from` of index `code` the text `to`. Inside
// the caller's transaction; false (with the reason) when a change could not be stored.
bool CorrectHeading(Context& c, const std::string& code, const std::string& from, const std::string& to,
                    std::string& why) {
    const std::string column = HeadingColumn(code);
    if (column.empty()) {
        why = "no heading index " + code;
        return false;
    }
    std::vector<SqlRow> docs;
    c.db.Query("SELECT doc FROM bib WHERE " + column + " = ?", {from}, &docs);
    for (const SqlRow& row : docs) {
        const long doc = static_cast<long>(row[0].AsInteger());
        auto stored = c.db.QueryOne("SELECT fields, block FROM catalog_record WHERE doc = ?", {doc});
        if (!stored)
            continue;
        long fields = static_cast<long>((*stored)[0].AsInteger());
        std::string block = (*stored)[1].AsText();
        if (RewriteBlock(block, fields, HeadingTag(code), from, to) &&
            !c.db.Query("UPDATE catalog_record SET block = ? WHERE doc = ?", {block, doc})) {
            why = c.db.LastError();
            return false;
        }
    }
    // The column name comes from the table above, never from the request.
    if (!c.db.Query("UPDATE bib SET " + column + " = ? WHERE " + column + " = ?", {to, from}) ||
        !c.db.Query("DELETE FROM catalog_heading WHERE code = ? AND text = ?", {code, from}) ||
        !c.db.Query("INSERT OR IGNORE INTO catalog_heading(code, tag, text) VALUES (?, ?, ?)",
                    {code,
                     HeadingTag(code) == "100"   ? "1001 "
                     : HeadingTag(code) == "650" ? "650 0"
                                                 : "24510",
                     to}) ||
        !c.db.Query("UPDATE OR IGNORE heading_reference SET heading = ? WHERE code = ? AND heading = ?",
                    {to, code, from}) ||
        !c.db.Query("UPDATE OR IGNORE heading_reference SET reference = ? WHERE code = ? AND reference = ?",
                    {to, code, from})) {
        why = c.db.LastError();
        return false;
    }
    return true;
}

// The headings of the numbers asked for (a number that is no heading: none).
std::vector<CatalogHeading> AskedHeadings(Context& c,
                                          const std::array<long, req::kMaxHeadingNumbers>& numbers) {
    std::vector<CatalogHeading> out;
    std::set<long> seen;
    for (long number : numbers) {
        if (number <= 0 || !seen.insert(number).second)
            continue;
        if (auto h = CatalogHeadingByNumber(c.db, number); h && h->code != "WRD")
            out.push_back(std::move(*h));
    }
    return out;
}

ServiceAnswer C1004(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1004Record>(image, [&](req::C1004Record& r) -> Outcome {
        const auto heading = CatalogHeadingByNumber(c.db, r.headingNumber);
        if (!heading || heading->code == "WRD")
            return c.Fail("heading-not-found", std::to_string(r.headingNumber));
        std::vector<SqlRow> refs;
        c.db.Query(
            "SELECT reference, note FROM heading_reference WHERE code = ? AND heading = ? ORDER BY reference",
            {heading->code, heading->text}, &refs);
        r.referenceLines.clear();
        constexpr std::size_t width = static_cast<std::size_t>(req::C1004Record::kLinesWidth);
        AppendEntry(r.referenceLines, width, ListLine({{50, "Reference"}, {30, "Note"}, {20, "Records"}}));
        long count = 1;
        for (const SqlRow& ref : refs) {
            // The line's key is the heading it refers to, which Jump browses from.
            const auto to = CatalogHeadingByText(c.db, heading->code, ref[0].AsText());
            const std::string line = ListLine({{50, ref[0].AsText()},
                                               {30, ref[1].AsText()},
                                               {20, std::to_string(to ? to->docs.size() : 0)}},
                                              Digits(to ? to->number : 0, 9));
            if (count >= req::C1004Request::kMaxLines || !AppendEntry(r.referenceLines, width, line))
                break;
            ++count;
        }
        r.lineCount = count;
        // The heading's record is that of its first document: the demo keeps no authority records.
        r.code = kDemoLibrary;
        r.number = heading->docs.empty() ? 0 : heading->docs.front();
        return {};
    });
}

ServiceAnswer C1026(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1026Record>(image, [&](req::C1026Record& r) -> Outcome {
        std::set<long> docs;
        std::string query;
        for (long number : r.headingNumbers) {
            if (number <= 0 || HeadingIndexOf(number) != "WRD")
                continue;
            if (const auto w = CatalogHeadingByNumber(c.db, number)) {
                docs.insert(w->docs.begin(), w->docs.end());
                query += (query.empty() ? "" : " OR ") + std::string("WRD = (") + w->text + ")";
            }
        }
        if (docs.empty())
            return c.Fail("heading-not-found");
        r.setNumber =
            StoreResultSet(c.db, Upper(r.databaseCode), query, std::vector<long>(docs.begin(), docs.end()));
        return r.setNumber != 0 ? Outcome{} : c.Fail("not-served", c.db.LastError());
    });
}

// GET lists the headings; CORRECT previews the records a text would change (with an
// empty text, the records as they are); UPDATE gives them the text; RELINK links the
// records again to the heading they file under, which in the demo is where they are.
ServiceAnswer C1029(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1029Record>(image, [&](req::C1029Record& r) -> Outcome {
        const std::vector<CatalogHeading> headings = AskedHeadings(c, r.headingNumbers);
        if (headings.empty())
            return c.Fail("heading-not-found");
        const std::string text = Trimmed(r.newHeadingText);
        constexpr std::size_t width = static_cast<std::size_t>(req::C1029Record::kLinesWidth);
        r.resultLines.clear();
        long count = 0;
        auto add = [&](const std::string& line) {
            if (AppendEntry(r.resultLines, width, line))
                ++count;
        };
        if (sub == "GET" || sub == "RELINK") {
            add(ListLine({{75, "Heading"}, {25, "Records"}}));
            for (const CatalogHeading& h : headings)
                add(ListLine({{75, h.text}, {25, std::to_string(h.docs.size())}}, Digits(h.number, 9)));
        } else {
            if (sub == "UPDATE" && text.empty())
                return c.Fail("heading-text-empty");
            // Two headings made one are fine; a text another heading of the index has is
            // not, since the records under it would be taken for these.
            if (!text.empty())
                if (auto other = CatalogHeadingByText(c.db, headings.front().code, text))
                    if (std::none_of(headings.begin(), headings.end(),
                                     [&](const CatalogHeading& h) { return h.number == other->number; }))
                        return c.Fail("heading-text-taken", text);
            add(ListLine({{45, "Record"}, {40, "Heading"}, {15, "Number"}}));
            for (const CatalogHeading& h : headings)
                for (long doc : h.docs) {
                    const auto brief = FindCatalogBrief(c.db, doc);
                    add(ListLine({{45, brief ? brief->title : std::string()},
                                  {40, text.empty() ? h.text : text},
                                  {15, std::to_string(doc)}},
                                 Digits(doc, 9)));
                }
            if (sub == "UPDATE") {
                std::string why;
                if (!c.db.Begin())
                    return c.Fail("not-served", c.db.LastError());
                for (const CatalogHeading& h : headings)
                    if (h.text != text && !CorrectHeading(c, h.code, h.text, text, why)) {
                        c.db.Rollback();
                        return c.Fail("not-served", why);
                    }
                if (!c.db.Commit())
                    return c.Fail("not-served", c.db.LastError());
            }
        }
        r.lineCount = count;
        return {};
    });
}

// The display form, its normalised form (the words in lower case) and its key (the
// heading's index and number); CORRECT gives the new forms of the new display form,
// PUT stores it. A new form left empty is refused on its field.
ServiceAnswer C1032(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1032Record>(image, [&](req::C1032Record& r) -> Outcome {
        const auto heading = CatalogHeadingByNumber(c.db, r.headingNumber);
        if (!heading || heading->code == "WRD")
            return c.Fail("heading-not-found", std::to_string(r.headingNumber));
        const std::string key = heading->code + Digits(heading->number, 9);
        r.oldDisplayForm = heading->text;
        r.oldNormalisedForm = NormalisedHeading(heading->text);
        r.oldKey = key;
        if (sub == "GET") {
            r.newDisplayForm = heading->text;
            r.newNormalisedForm = r.oldNormalisedForm;
            r.newKey = key;
            return {};
        }
        const std::string text = Trimmed(r.newDisplayForm);
        if (text.empty()) {
            Outcome o = c.Fail("heading-text-empty");
            o.status = kStatusField;
            o.errorNumber = 4;  // the new display form
            return o;
        }
        r.newDisplayForm = text;
        r.newNormalisedForm = NormalisedHeading(text);
        if (auto other = CatalogHeadingByText(c.db, heading->code, text);
            other && other->number != heading->number) {
            Outcome o = c.Fail("heading-text-taken", text);
            o.status = kStatusField;
            o.errorNumber = 4;
            return o;
        }
        r.newKey = key;
        if (sub == "PUT" && text != heading->text) {
            std::string why;
            if (!c.db.Begin())
                return c.Fail("not-served", c.db.LastError());
            if (!CorrectHeading(c, heading->code, heading->text, text, why)) {
                c.db.Rollback();
                return c.Fail("not-served", why);
            }
            if (!c.db.Commit())
                return c.Fail("not-served", c.db.LastError());
        }
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> HeadingServices() {
    return {
        {"C1004", {req::C1004Record::kWireLength, {""}, &C1004}},
        {"C1026", {req::C1026Record::kWireLength, {""}, &C1026}},
        {"C1029", {req::C1029Record::kWireLength, {"GET", "CORRECT", "UPDATE", "RELINK"}, &C1029}},
        {"C1032", {req::C1032Record::kWireLength, {"GET", "CORRECT", "PUT"}, &C1032}},
    };
}

}  // namespace vorla::demo::service
