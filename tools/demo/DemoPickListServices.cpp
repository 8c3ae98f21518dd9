// The shared pick lists' own services: the keyword search of the vendor, budget, patron
// and partner lists (C0147), the common find dialog's record find (C0140) and
// cross-library find (C0160), and the vendor list's information page (C0539). Every
// word a request carries is matched in this file against rows read with bound
// parameters; none reaches SQL text.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "requests/PickListServices.h"
#include "requests/RecordFindServices.h"
#include "requests/VendorServices.h"
#include "tools/demo/DemoCatalogSearch.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace req = vorla::requests;

namespace {

// The words of a text, upper case, split at blanks and punctuation.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : text + " ") {
        const auto u = static_cast<unsigned char>(ch);
        if (u >= 0x80 || (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
            ch == '-') {
            word += ch;
        } else if (!word.empty()) {
            words.push_back(Upper(word));
            word.clear();
        }
    }
    return words;
}

// True when every word asked for begins a word of `text` (no words: everything).
bool HasAllWords(const std::vector<std::string>& asked, const std::string& text) {
    const std::vector<std::string> have = Words(text);
    return std::all_of(asked.begin(), asked.end(), [&](const std::string& a) {
        return std::any_of(have.begin(), have.end(),
                           [&](const std::string& h) { return h.rfind(a, 0) == 0; });
    });
}

// C0147: the rows of the table asked whose words hold every keyword, as list lines with
// the key the list hands back behind the columns.
ServiceAnswer KeywordSearch(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0147Record>(image, [&](req::C0147Record& r) -> Outcome {
        const std::string table = Upper(Trimmed(r.table));
        const std::vector<std::string> asked = Words(r.keywords);
        const bool borrowersOnly = !r.header.errorText.empty() && r.header.errorText[0] == 'B';
        std::vector<SqlRow> rows;
        std::vector<wire::ListColumn> heading;
        if (table == "Z70") {
            c.db.Query(
                "SELECT v.code, v.name, COALESCE(d.keywords, '') FROM acq_vendor v "
                "LEFT JOIN acq_vendor_detail d ON d.code = v.code ORDER BY v.code",
                {}, &rows);
            heading = {{30, "Code"}, {70, "Name"}};
        } else if (table == "Z76") {
            c.db.Query("SELECT code, name, sub_library FROM acq_budget ORDER BY code", {}, &rows);
            heading = {{40, "Budget"}, {60, "Name"}};
        } else if (table == "Z303") {
            // The keyword list's borrowers-only flag ("B") is the patron list's: in this
            // server it keeps the patrons who may borrow.
            c.db.Query(
                "SELECT id, name, barcode, email FROM patron WHERE ?1 = 'U' OR may_borrow = 'Y' ORDER BY id",
                {borrowersOnly ? std::string("B") : std::string("U")}, &rows);
            heading = {{20, "Patron"}, {50, "Name"}, {30, "Barcode"}};
        } else if (table == "Z700") {
            c.db.Query("SELECT code, name, COALESCE(keywords, '') FROM ill_partner ORDER BY code", {}, &rows);
            heading = {{30, "Partner"}, {70, "Name"}};
        } else {
            return c.Fail("keyword-table-unknown", table);
        }
        r.entries.clear();
        AppendEntry(r.entries, req::C0147Record::kEntriesWidth, ListLine(heading));
        r.entryCount = 1;  // the heading line counts
        for (const SqlRow& row : rows) {
            std::string words;
            for (const SqlValue& v : row) words += v.AsText() + " ";
            if (!HasAllWords(asked, words))
                continue;
            std::string line;
            if (table == "Z70")
                line = ListLine({{30, row[0].AsText()}, {70, row[1].AsText()}},
                                Column(row[0].AsText(), 20) + Column(row[1].AsText(), 150));
            else if (table == "Z76")
                line = ListLine({{40, row[0].AsText()}, {60, row[1].AsText()}}, Column(row[0].AsText(), 50));
            else if (table == "Z303")
                line = ListLine({{20, row[0].AsText()}, {50, row[1].AsText()}, {30, row[2].AsText()}},
                                Column(row[0].AsText(), 12) + Column(row[2].AsText(), 255) +
                                    Column(row[1].AsText(), 100));
            else
                line = ListLine({{30, row[0].AsText()}, {70, row[1].AsText()}}, Column(row[0].AsText(), 20));
            if (r.entryCount >= 500 || !AppendEntry(r.entries, req::C0147Record::kEntriesWidth, line))
                break;
            ++r.entryCount;
        }
        return {};
    });
}

// The terms of a find query: "KEY=value" or "KEY=(words)", joined by "#".
std::vector<std::pair<std::string, std::string>> QueryTerms(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> terms;
    std::stringstream in(query);
    std::string term;
    while (std::getline(in, term, '#')) {
        const std::size_t eq = term.find('=');
        if (eq == std::string::npos)
            continue;
        std::string value = Trimmed(term.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '(' && value.back() == ')')
            value = Trimmed(value.substr(1, value.size() - 2));
        terms.emplace_back(Upper(Trimmed(term.substr(0, eq))), value);
    }
    return terms;
}

// The library a find searches: the catalogue DEMO or its administrative library DEMOA,
// whose records carry their titles' numbers.
bool SearchableLibrary(const std::string& library) {
    return library == "DEMO" || library == "DEMOA";
}

// The documents of the catalogue that every term of the query finds, in number order,
// and for a barcode term the item it names.
struct Found {
    long doc;
    std::vector<long> items;
};

// The bib columns of the record find's rows, in the order it selects them.
constexpr const char* kFindColumns[] = {"doc", "title", "author", "subject", "isbn", "year"};

// The places in those rows of the columns a word term reads (the title, author and subject
// together for any other key).
std::vector<std::size_t> TermColumns(const std::string& key) {
    if (key == "WTI")
        return {1};
    if (key == "WAU")
        return {2};
    if (key == "WSU")
        return {3};
    if (key == "ISBN")
        return {4};
    if (key == "WYR")
        return {5};
    return {1, 2, 3};
}

// The text a word term reads: in SQL, or of a row read.
std::string TermColumnSql(const std::string& key) {
    std::string sql;
    for (std::size_t column : TermColumns(key))
        sql += std::string(sql.empty() ? "" : " || ' ' || ") + "COALESCE(" + kFindColumns[column] + ", '')";
    return sql;
}
std::string TermText(const std::string& key, const SqlRow& row) {
    std::string text;
    for (std::size_t column : TermColumns(key))
        text += (text.empty() ? "" : " ") + row[column].AsText();
    return text;
}

// The records a query may find, in number order: each term narrows the catalogue by what
// it must hold (the item of a barcode, the record of a number, each word as a part of its
// field's text, letters of either case), so that only those records are read and then held
// to the terms themselves. None when a term can find nothing. The words of the title,
// author, subject and ISBN are looked up in the catalogue's index first, so that only the
// records with a word that begins with each are read (the whole table only where the index
// cannot be kept now: a transaction open on the connection, or one that cannot write).
std::vector<SqlRow> CandidateRecords(Context& c, const std::vector<std::pair<std::string, std::string>>& terms) {
    std::string where;
    std::vector<SqlValue> params;
    std::optional<std::vector<long>> indexed;
    for (const auto& [key, value] : terms) {
        if (key == "BAR" || key == "ADM" || key == "BIB" || key == "SYS" || key == "SICI" || key == "WYR")
            continue;
        std::vector<std::string> columns;
        for (std::size_t column : TermColumns(key)) columns.emplace_back(kFindColumns[column]);
        for (const std::string& w : Words(value)) {
            auto docs = CatalogDocsWithWordFrom(c.db, columns, w);
            if (!docs)
                continue;
            if (indexed) {
                std::vector<long> both;
                std::set_intersection(indexed->begin(), indexed->end(), docs->begin(), docs->end(),
                                      std::back_inserter(both));
                docs = std::move(both);
            }
            indexed = std::move(docs);
        }
    }
    if (indexed && indexed->empty())
        return {};
    if (indexed) {
        std::string list = "[";
        for (long doc : *indexed) list += (list.size() > 1 ? "," : "") + std::to_string(doc);
        where += " AND doc IN (SELECT value FROM json_each(?))";
        params.emplace_back(list + "]");
    }
    for (const auto& [key, value] : terms) {
        if (key == "BAR") {
            where += " AND doc IN (SELECT doc FROM item WHERE barcode = ?)";
            params.emplace_back(value);
        } else if (key == "ADM" || key == "BIB" || key == "SYS") {
            where += " AND doc = ?";
            params.emplace_back(std::strtol(value.c_str(), nullptr, 10));
        } else if (key == "SICI") {
            return {};
        } else {
            const std::vector<std::string> words = Words(value);
            if (words.empty())
                return {};
            for (const std::string& w : words) {
                std::string pattern = "%";
                for (char ch : w) {
                    if (ch == '%' || ch == '_' || ch == '\\')
                        pattern += '\\';
                    pattern += ch;
                }
                where += " AND " + TermColumnSql(key) + " LIKE ? ESCAPE '\\'";
                params.emplace_back(pattern + "%");
            }
        }
    }
    std::vector<SqlRow> rows;
    std::string columns;
    for (const char* column : kFindColumns)
        columns += std::string(columns.empty() ? "" : ", ") + column;
    c.db.Query("SELECT " + columns + " FROM bib WHERE 1 = 1" + where + " ORDER BY doc",
               params, &rows);
    return rows;
}

std::vector<Found> FindDocuments(Context& c, const std::string& query) {
    std::vector<Found> found;
    const auto terms = QueryTerms(query);
    if (terms.empty())
        return found;
    for (const SqlRow& b : CandidateRecords(c, terms)) {
        const long doc = static_cast<long>(b[0].AsInteger());
        bool all = true;
        std::vector<long> items;
        for (const auto& [key, value] : terms) {
            if (key == "BAR") {
                auto item = c.db.QueryOne("SELECT seq FROM item WHERE barcode = ? AND doc = ?", {value, doc});
                all = item.has_value();
                if (item)
                    items.push_back(static_cast<long>((*item)[0].AsInteger()));
            } else if (key == "ADM" || key == "BIB" || key == "SYS") {
                all = std::to_string(doc) == Trimmed(value) ||
                      (Trimmed(value).size() > 1 && std::strtol(value.c_str(), nullptr, 10) == doc);
            } else if (key == "SICI") {
                all = false;  // the demo's serials carry no SICI
            } else {
                const std::vector<std::string> words = Words(value);
                all = !words.empty() && HasAllWords(words, TermText(key, b));
            }
            if (!all)
                break;
        }
        if (all)
            found.push_back({doc, items});
        if (found.size() >= static_cast<std::size_t>(req::C0140Record::kMaxDocuments))
            break;
    }
    return found;
}

ServiceAnswer RecordFind(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0140Record>(image, [&](req::C0140Record& r) -> Outcome {
        const std::string library = Upper(Trimmed(r.librarySearched));
        r.count = 0;
        r.documentNumbers.fill(0);
        if (!SearchableLibrary(library))
            return c.Fail("library-not-found", library);
        const auto found = FindDocuments(c, r.query);
        if (found.empty())
            return c.Fail("record-not-found", Trimmed(r.query));
        for (const Found& f : found) r.documentNumbers[static_cast<std::size_t>(r.count++)] = f.doc;
        return {};
    });
}

// C0160: the records found in the other library, each with the catalogue record it is
// linked to (the same number here) and that record's items (a barcode: its own item).
ServiceAnswer CrossLibraryFind(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0160Record>(image, [&](req::C0160Record& r) -> Outcome {
        const std::string library = Upper(Trimmed(r.librarySearched));
        r.count = 0;
        r.entries = {};
        if (!SearchableLibrary(library))
            return c.Fail("library-not-found", library);
        const auto found = FindDocuments(c, r.query);
        if (found.empty())
            return c.Fail("record-not-found", Trimmed(r.query));
        for (const Found& f : found) {
            req::CrossLibraryEntry& e = r.entries[static_cast<std::size_t>(r.count++)];
            e.foundDocument = e.linkedDocument = f.doc;
            std::vector<long> items = f.items;
            if (items.empty()) {
                std::vector<SqlRow> rows;
                c.db.Query("SELECT seq FROM item WHERE doc = ? ORDER BY seq LIMIT 100", {f.doc}, &rows);
                for (const SqlRow& row : rows) items.push_back(static_cast<long>(row[0].AsInteger()));
            }
            e.itemCount =
                static_cast<long>(std::min<std::size_t>(items.size(), req::CrossLibraryEntry::kMaxItems));
            for (long i = 0; i < e.itemCount; ++i)
                e.itemSequences[static_cast<std::size_t>(i)] = items[static_cast<std::size_t>(i)];
        }
        return {};
    });
}

// C0539: a vendor's information page: name, note, terms and details, every text escaped.
ServiceAnswer VendorInformation(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0539Record>(image, [&](req::C0539Record& r) -> Outcome {
        const std::string vendor = Upper(Trimmed(r.vendorCode));
        auto row = c.db.QueryOne(
            "SELECT v.name, v.note, COALESCE(d.status, ''), COALESCE(d.currency, ''), COALESCE(d.language, "
            "''), "
            "COALESCE(d.country, ''), COALESCE(t.delivery, ''), COALESCE(t.contact, '') FROM acq_vendor v "
            "LEFT JOIN acq_vendor_detail d ON d.code = v.code LEFT JOIN acq_vendor_terms t ON t.code = "
            "v.code "
            "WHERE v.code = ?",
            {vendor});
        r.informationPage.clear();
        if (!row)
            return c.Fail("no-vendor", vendor);
        const SqlRow& v = *row;
        std::string page = "<html><body><h3>" + EscapeHtml(v[0].AsText()) + " (" + EscapeHtml(vendor) +
                           ")</h3><p>" + EscapeHtml(v[1].AsText()) + "</p><table>";
        const std::pair<const char*, std::string> facts[] = {{"Status", v[2].AsText()},
                                                             {"Currency", v[3].AsText()},
                                                             {"Language", v[4].AsText()},
                                                             {"Country", v[5].AsText()},
                                                             {"Delivery", v[6].AsText()},
                                                             {"Contact", v[7].AsText()},
                                                             {"Order unit", Trimmed(r.subLibrary)}};
        for (const auto& [label, value] : facts)
            if (!value.empty())
                page += std::string("<tr><td>") + label + "</td><td>" + EscapeHtml(value) + "</td></tr>";
        r.informationPage = page + "</table></body></html>";
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> PickListServices() {
    return {
        {"C0147", {req::C0147Record::kWireLength, {"", "MUREK", "NORREL", "BND"}, &KeywordSearch}},
        {"C0140", {req::C0140Record::kWireLength, {""}, &RecordFind}},
        {"C0160", {req::C0160Record::kWireLength, {""}, &CrossLibraryFind}},
        {"C0539", {req::C0539Record::kWireLength, {"HTML"}, &VendorInformation}},
    };
}

}  // namespace vorla::demo::service
