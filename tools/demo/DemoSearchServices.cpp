// The search tab: finds over the catalogue (bib table) by word and field, result
// sets kept in the database, brief lists of a set or of documents, the full
// record in its formats, the items of a document and the sorting of a set.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "requests/BriefListServices.h"
#include "requests/BrowseServices.h"
#include "requests/FindServices.h"
#include "tools/demo/DemoCatalogSearch.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace req = vorla::requests;

namespace {

bool EnsureSearchTables(DemoDatabase& db) {
    return db.Query("CREATE TABLE IF NOT EXISTS result_set(number INTEGER PRIMARY KEY AUTOINCREMENT, "
                    "database TEXT NOT NULL, query TEXT NOT NULL, docs TEXT NOT NULL)",
                    {});
}

std::string LowerAscii(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

// The words of a text: runs of letters and digits, in lower case. Bytes of other
// scripts count as letters, so Hebrew and Arabic words part at blanks and marks.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (unsigned char ch : LowerAscii(text)) {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch >= 0x80 || ch == '?';
        // The Arabic comma (U+060C, D8 8C) parts words too: its bytes are caught below.
        if (letter) {
            word += static_cast<char>(ch);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(word);
    for (auto& w : words) {
        const auto comma = w.find("\xD8\x8C");
        if (comma != std::string::npos)
            w.erase(comma);
    }
    return words;
}

struct Bib {
    long doc = 0;
    std::string kind, title, author, subject, publisher, place, language, isbn;
    long year = 0;
    // The interlibrary requests' records alone: the side ("BORROW", "LEND") and the unit.
    std::string side, unit;
};

constexpr const char* kBibColumns =
    "SELECT doc, kind, title, author, subject, year, publisher, place, language, isbn FROM bib ";

Bib BibOf(const SqlRow& r) {
    Bib b;
    b.doc = static_cast<long>(r[0].AsInteger());
    b.kind = r[1].AsText(), b.title = r[2].AsText(), b.author = r[3].AsText(), b.subject = r[4].AsText();
    b.year = static_cast<long>(r[5].AsInteger());
    b.publisher = r[6].AsText(), b.place = r[7].AsText(), b.language = r[8].AsText(), b.isbn = r[9].AsText();
    return b;
}

std::vector<Bib> AllBibs(DemoDatabase& db) {
    std::vector<SqlRow> rows;
    db.Query(std::string(kBibColumns) + "ORDER BY doc", {}, &rows);
    std::vector<Bib> out;
    out.reserve(rows.size());
    for (const SqlRow& r : rows) out.push_back(BibOf(r));
    return out;
}

// The bibliographic records of the interlibrary requests, each numbered by its request:
// the title and author the request carries, its side and its unit.
std::vector<Bib> InterlibraryBibs(DemoDatabase& db) {
    std::vector<SqlRow> rows;
    db.Query("SELECT number, kind, unit, title, author FROM ill_request ORDER BY number", {}, &rows);
    std::vector<Bib> out;
    for (const SqlRow& r : rows) {
        Bib b;
        b.doc = static_cast<long>(r[0].AsInteger());
        b.side = r[1].AsText() == "LEND" ? "LEND" : "BORROW";
        b.unit = r[2].AsText(), b.title = r[3].AsText(), b.author = r[4].AsText();
        out.push_back(std::move(b));
    }
    return out;
}

// A query that names the side of interlibrary requests ("WIT=") searches their records.
bool IsInterlibraryQuery(const std::string& query) {
    const std::string q = Upper(query);
    for (std::size_t at = q.find("WIT"); at != std::string::npos; at = q.find("WIT", at + 1)) {
        if (at > 0 && q[at - 1] != ' ' && q[at - 1] != '(')
            continue;
        std::size_t next = at + 3;
        while (next < q.size() && q[next] == ' ') ++next;
        if (next < q.size() && q[next] == '=')
            return true;
    }
    return false;
}

// By its key: a brief list asks for each of its lines, so this must not read the catalogue.
std::optional<Bib> FindBib(DemoDatabase& db, long doc) {
    if (auto row = db.QueryOne(std::string(kBibColumns) + "WHERE doc = ?", {doc}))
        return BibOf(*row);
    return std::nullopt;
}

// The fields a search reads, as its codes name them; an unknown code searches every word.
enum class Field { Title, Author, Subject, Year, Isbn, Publisher, All };
constexpr std::size_t kFieldCount = 7;

Field FieldOf(const std::string& code) {
    const std::string c = Upper(code);
    if (c == "WTI" || c == "TIT")
        return Field::Title;
    if (c == "WAU" || c == "AUT")
        return Field::Author;
    if (c == "WSU" || c == "SUB")
        return Field::Subject;
    if (c == "WYR" || c == "YR")
        return Field::Year;
    if (c == "ISBN" || c == "ISB")
        return Field::Isbn;
    if (c == "WPU")
        return Field::Publisher;
    return Field::All;
}

// The text a field searches.
std::string FieldText(const Bib& b, Field field) {
    switch (field) {
        case Field::Title:
            return b.title;
        case Field::Author:
            return b.author;
        case Field::Subject:
            return b.subject;
        case Field::Year:
            return YearText(b.year);
        case Field::Isbn:
            return b.isbn;
        case Field::Publisher:
            return b.publisher + " " + b.place;
        case Field::All:
            break;
    }
    return b.title + " " + b.author + " " + b.subject + " " + b.publisher + " " + b.place + " " +
           YearText(b.year) + " " + b.isbn;
}
std::string FieldText(const Bib& b, const std::string& code) {
    return FieldText(b, FieldOf(code));
}

// The interlibrary requests' side and unit, which match whole.
bool IsSideCode(const std::string& code) {
    const std::string c = Upper(code);
    return c == "WIT" || c == "WIU";
}

// A word asked for: "word?" matches a word's beginning, any other a whole word.
bool WordMatches(const std::string& want, const std::string& have) {
    if (!want.empty() && want.back() == '?')
        return have.compare(0, want.size() - 1, want, 0, want.size() - 1) == 0;
    return have == want;
}

// Every word of `value` is in the field ("word?" matches its beginning); the side and
// the unit of an interlibrary request match whole.
bool Matches(const Bib& b, const std::string& code, const std::string& value) {
    if (IsSideCode(code)) {
        std::string want = Upper(value);
        want.erase(0, want.find_first_not_of(' '));
        want.erase(want.find_last_not_of(' ') + 1);
        return !want.empty() && want == Upper(Upper(code) == "WIT" ? b.side : b.unit);
    }
    const std::vector<std::string> have = Words(FieldText(b, code));
    const std::vector<std::string> want = Words(value);
    if (want.empty())
        return false;
    for (const std::string& w : want) {
        if (std::none_of(have.begin(), have.end(), [&](const std::string& h) { return WordMatches(w, h); }))
            return false;
    }
    return true;
}

// The headings of an index (TIT titles, AUT authors, SUB subjects, WRD the words of
// every field) in order; each heading's number is its index's base plus its place, so
// it reads back the same while the catalogue stays as it is.
struct Heading {
    long number = 0;
    std::string text;
    std::vector<long> docs;
    std::string key;  // the text as the index compares it: in lower case, or the word
};
// An index's headings in the order of their keys.
struct HeadingList {
    std::vector<Heading> headings;
};

// Each index's numbers run from its base up to the next index's: room for ten million
// headings in each (a large library has more than a hundred thousand titles and words),
// and still within the nine digits a heading number is sent in.
constexpr long kIndexSpan = 10'000'000;
long IndexBase(const std::string& code) {
    const std::string c = Upper(code);
    return kIndexSpan * (c == "AUT" ? 2 : c == "SUB" ? 3 : c == "WRD" ? 4 : 1);
}

// The index of a heading number.
std::string IndexOfNumber(long number) {
    switch (number / kIndexSpan) {
        case 1:
            return "TIT";
        case 2:
            return "AUT";
        case 3:
            return "SUB";
        case 4:
            return "WRD";
        default:
            return {};
    }
}

// The keys a record files under in an index, and the text each shows: each word once
// for the word index, the field's text (when it has one) for the others.
std::vector<std::pair<std::string, std::string>> HeadingKeys(const Bib& b, const std::string& index) {
    std::vector<std::pair<std::string, std::string>> keys;
    if (index == "WRD") {
        std::set<std::string> words;
        for (const std::string& w : Words(FieldText(b, Field::All)))
            if (w.find('?') == std::string::npos)
                words.insert(w);
        for (const std::string& w : words) keys.emplace_back(w, w);
        return keys;
    }
    const std::string text = FieldText(b, index == "AUT" || index == "SUB" ? index : "TIT");
    if (!text.empty())
        keys.emplace_back(LowerAscii(text), text);
    return keys;
}

// Each heading's number: its index's base plus its place.
void NumberHeadings(HeadingList& list, const std::string& code) {
    const long base = IndexBase(code);
    for (std::size_t i = 0; i < list.headings.size(); ++i) list.headings[i].number = base + static_cast<long>(i) + 1;
}

// The headings of `code` over `bibs`, read in document order: a heading shows the text of
// the last record filed under it.
HeadingList BuildHeadings(const std::vector<Bib>& bibs, const std::string& code) {
    std::map<std::string, Heading> byKey;
    const std::string index = Upper(code);
    for (const Bib& b : bibs) {
        for (auto& [key, text] : HeadingKeys(b, index)) {
            Heading& h = byKey[key];
            h.text = std::move(text);
            h.docs.push_back(b.doc);
        }
    }
    HeadingList out;
    out.headings.reserve(byKey.size());
    for (auto& [key, h] : byKey) {
        h.key = key;
        out.headings.push_back(std::move(h));
    }
    NumberHeadings(out, code);
    return out;
}

// The place of the heading with `key`, or where it would go.
std::vector<Heading>::iterator HeadingPlace(HeadingList& list, const std::string& key) {
    return std::lower_bound(list.headings.begin(), list.headings.end(), key,
                            [](const Heading& h, const std::string& k) { return h.key < k; });
}

// The kept index's lists: each searched field's words ("F0" to "F6", in the order of
// Field) and each heading index's headings ("TIT", "AUT", "SUB", "WRD").
std::string FieldList(Field field) {
    return "F" + std::to_string(static_cast<int>(field));
}
constexpr std::array<const char*, 4> kHeadingIndexes{"TIT", "AUT", "SUB", "WRD"};

// A list of records as the index keeps it: their numbers in order, blank between.
std::string DocsText(const std::vector<long>& docs) {
    std::string out;
    for (long d : docs) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(d);
    }
    return out;
}
// Whether a list as the index keeps it holds `doc`: a search by halves over its text, which
// reads a few of its numbers rather than all.
bool DocsTextHolds(const std::string& text, long doc) {
    std::size_t low = 0, high = text.size();  // the numbers that begin in [low, high)
    while (low < high) {
        std::size_t start = low + (high - low) / 2;
        while (start > low && text[start - 1] != ' ') --start;
        char* end = nullptr;
        const long number = std::strtol(text.c_str() + start, &end, 10);
        if (end == text.c_str() + start)
            return false;  // not a list of numbers
        if (number == doc)
            return true;
        if (number < doc)
            low = static_cast<std::size_t>(end - text.c_str()) + 1;
        else
            high = start;
    }
    return false;
}
std::vector<long> DocsOf(const std::string& text) {
    std::vector<long> docs;
    const char* at = text.c_str();
    char* end = nullptr;
    for (long d = std::strtol(at, &end, 10); end != at; d = std::strtol(at, &end, 10)) {
        docs.push_back(d);
        at = end;
    }
    return docs;
}

// The first text past every text that begins with `stem` (none when nothing is).
std::optional<std::string> PastPrefix(std::string stem) {
    while (!stem.empty() && static_cast<unsigned char>(stem.back()) == 0xFF) stem.pop_back();
    if (stem.empty())
        return std::nullopt;
    stem.back() = static_cast<char>(static_cast<unsigned char>(stem.back()) + 1);
    return stem;
}

// Each list a record is filed under, with its key there and the text the key shows.
struct FiledKey {
    std::string list, key, text;
};
std::vector<FiledKey> FiledKeys(const Bib& b) {
    std::vector<FiledKey> keys;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        const Field field = static_cast<Field>(f);
        const std::vector<std::string> words = Words(FieldText(b, field));
        for (const std::string& w : std::set<std::string>(words.begin(), words.end()))
            keys.push_back({FieldList(field), w, w});
    }
    for (const char* code : kHeadingIndexes)
        for (auto& [key, text] : HeadingKeys(b, code)) keys.push_back({code, std::move(key), std::move(text)});
    return keys;
}

constexpr const char* kFiledColumns =
    "SELECT doc, kind, title, author, subject, year, publisher, place, language, isbn FROM catalog_filed ";

// The catalogue as the searches and the browse read it, kept in the database file beside
// the table (area catalog_index), so that a server started again reads none of the records:
// each field's words and each index's headings with their records, the records as filed
// and the last change note applied. The bib table's triggers note every record added,
// changed or removed (bib_change); a request applies the notes past the last one applied,
// re-reading those records alone and refiling their keys, so a search costs what its words
// find rather than the catalogue's size. A file never filed, or one with a great many
// notes past its mark (a script's load), is filed again whole from the table.
// Inside a transaction it is not used (what it would read may still be undone), nor on a
// connection that cannot write it: the caller reads the table then.
class CatalogIndex {
  public:
    // Past this many records changed at once, filing the catalogue whole costs less.
    static constexpr std::size_t kRefileWholePast = 2000;

    // False when it cannot serve now: the caller reads the table as it stands.
    bool Refresh(DemoDatabase& db) {
        if (db.InTransaction())
            return false;
        std::vector<SqlRow> mark;
        if (!db.Query("SELECT applied FROM catalog_mark WHERE id = 1", {}, &mark))
            return false;  // a file without the index's tables
        if (mark.empty())
            return FileWhole(db);
        if (!tallied_ && !TallyOnce(db))
            return false;
        const long long applied = mark.front()[0].AsInteger();
        std::vector<SqlRow> notes;
        if (!db.Query("SELECT id, doc FROM bib_change WHERE id > ? ORDER BY id", {applied}, &notes))
            return false;
        if (notes.empty())
            return true;
        if (notes.size() > kRefileWholePast)
            return FileWhole(db);
        if (!db.Begin())
            return false;
        std::set<long> docs;
        for (const SqlRow& note : notes) docs.insert(static_cast<long>(note[1].AsInteger()));
        bool ok = true;
        for (auto it = docs.begin(); ok && it != docs.end(); ++it) ok = Refile(db, *it);
        ok = ok && db.Query("UPDATE catalog_mark SET applied = ? WHERE id = 1", {notes.back()[0].AsInteger()}) &&
             db.Commit();
        if (!ok)
            db.Rollback();
        return ok;
    }

    // The records whose field holds every word asked for (none when none is asked).
    std::set<long> Find(DemoDatabase& db, Field field, const std::vector<std::string>& want) {
        std::set<long> found;
        const std::string list = FieldList(field);
        for (std::size_t i = 0; i < want.size(); ++i) {
            const std::string& w = want[i];
            std::vector<SqlRow> rows;
            if (w.empty() || w.back() != '?') {
                db.Query("SELECT docs FROM catalog_key WHERE list = ? AND key = ?", {list, w}, &rows);
            } else {
                const std::string stem = w.substr(0, w.size() - 1);
                if (const auto past = PastPrefix(stem))
                    db.Query("SELECT docs FROM catalog_key WHERE list = ? AND key >= ? AND key < ?",
                             {list, stem, *past}, &rows);
                else
                    db.Query("SELECT docs FROM catalog_key WHERE list = ? AND key >= ?", {list, stem}, &rows);
            }
            std::set<long> hits;
            for (const SqlRow& row : rows)
                for (long doc : DocsOf(row[0].AsText())) hits.insert(doc);
            if (i == 0) {
                found = std::move(hits);
            } else {
                std::set<long> both;
                std::set_intersection(found.begin(), found.end(), hits.begin(), hits.end(),
                                      std::inserter(both, both.begin()));
                found = std::move(both);
            }
            if (found.empty())
                break;
        }
        return found;
    }

    // An index's headings: how many, how many come before a key, those of a run of places
    // (numbered by place) and the one of a key.
    // Each is counted from the tally of the keys by their beginnings (catalog_key_tally) and
    // the keys of one beginning, not from every key before it: the keys of a beginning
    // follow every key of the beginnings before it in the index's order.
    long HeadingCount(DemoDatabase& db, const std::string& index) {
        auto row = db.QueryOne("SELECT COALESCE(SUM(keys), 0) FROM catalog_key_tally WHERE list = ?", {index});
        return row ? static_cast<long>((*row)[0].AsInteger()) : 0;
    }
    long HeadingsBefore(DemoDatabase& db, const std::string& index, const std::string& key) {
        auto row = db.QueryOne(
            "SELECT (SELECT COALESCE(SUM(keys), 0) FROM catalog_key_tally WHERE list = ?1 AND start < " +
                std::string(kKeyStart) + "), (SELECT COUNT(*) FROM catalog_key WHERE list = ?1 AND key >= " +
                kKeyStart + " AND key < ?2)",
            {index, key});
        return row ? static_cast<long>((*row)[0].AsInteger() + (*row)[1].AsInteger()) : 0;
    }
    std::vector<Heading> HeadingRun(DemoDatabase& db, const std::string& index, long from, long count) {
        std::vector<Heading> out;
        if (from < 0 || count <= 0)
            return out;
        // The beginning the place `from` lies under, and the places before it.
        std::vector<SqlRow> starts;
        db.Query("SELECT start, keys FROM catalog_key_tally WHERE list = ? ORDER BY start", {index}, &starts);
        long before = 0;
        std::size_t at = 0;
        while (at < starts.size() && before + starts[at][1].AsInteger() <= from) before += starts[at++][1].AsInteger();
        if (at == starts.size())
            return out;
        std::vector<SqlRow> rows;
        db.Query("SELECT key, text, docs FROM catalog_key WHERE list = ? AND key >= ? ORDER BY key LIMIT ? OFFSET ?",
                 {index, starts[at][0], count, from - before}, &rows);
        for (const SqlRow& r : rows) {
            Heading h;
            h.number = IndexBase(index) + from + static_cast<long>(out.size()) + 1;
            h.key = r[0].AsText(), h.text = r[1].AsText(), h.docs = DocsOf(r[2].AsText());
            out.push_back(std::move(h));
        }
        return out;
    }
    std::optional<Heading> HeadingOfKey(DemoDatabase& db, const std::string& index, const std::string& key) {
        auto row = db.QueryOne("SELECT text, docs FROM catalog_key WHERE list = ? AND key = ?", {index, key});
        if (!row)
            return std::nullopt;
        Heading h;
        h.number = IndexBase(index) + HeadingsBefore(db, index, key) + 1;
        h.key = key, h.text = (*row)[0].AsText(), h.docs = DocsOf((*row)[1].AsText());
        return h;
    }

  private:
    // A key's beginning in the tally, in SQL of the key ?2: its first five letters.
    static constexpr const char* kKeyStart = "substr(?2, 1, 5)";

    // The tally of a file filed before it was kept, counted once from the keys.
    bool TallyOnce(DemoDatabase& db) {
        std::vector<SqlRow> tally, keys;
        if (!db.Query("SELECT 1 FROM catalog_key_tally LIMIT 1", {}, &tally) ||
            !db.Query("SELECT 1 FROM catalog_key LIMIT 1", {}, &keys))
            return false;
        if (tally.empty() && !keys.empty()) {
            if (!db.Begin())
                return false;
            if (!TallyWhole(db) || !db.Commit()) {
                db.Rollback();
                return false;
            }
        }
        tallied_ = true;
        return true;
    }
    static bool TallyWhole(DemoDatabase& db) {
        return db.Query("DELETE FROM catalog_key_tally", {}) &&
               db.Query("INSERT INTO catalog_key_tally(list, start, keys) SELECT list, substr(key, 1, 5), COUNT(*) "
                        "FROM catalog_key GROUP BY list, substr(key, 1, 5)",
                        {});
    }
    // A key added to (`change` 1) or taken from (-1) the tally.
    static bool Tally(DemoDatabase& db, const std::string& list, const std::string& key, int change) {
        return db.Query("INSERT INTO catalog_key_tally(list, start, keys) VALUES (?1, " + std::string(kKeyStart) +
                            ", ?3) ON CONFLICT(list, start) DO UPDATE SET keys = keys + ?3",
                        {list, key, change}) &&
               db.Query("DELETE FROM catalog_key_tally WHERE list = ?1 AND start = " + std::string(kKeyStart) +
                            " AND keys <= 0",
                        {list, key});
    }

    // Whether this connection has seen the file's tally kept.
    bool tallied_ = false;

    // The whole catalogue filed again from the table, in one transaction.
    bool FileWhole(DemoDatabase& db) {
        if (!db.Begin())
            return false;
        const bool ok = FileWholeInTransaction(db) && db.Commit();
        if (!ok)
            db.Rollback();
        return ok;
    }
    bool FileWholeInTransaction(DemoDatabase& db) {
        // The last note first: a record changed while the table is read is read again.
        auto last = db.QueryOne("SELECT COALESCE(MAX(id), 0) FROM bib_change", {});
        std::vector<SqlRow> rows;
        if (!last || !db.Query(std::string(kBibColumns) + "ORDER BY doc", {}, &rows))
            return false;
        // Each list's keys, with the text of the last record filed under each (read in
        // document order, as a heading made from the whole catalogue shows).
        struct Entry {
            std::string text;
            std::vector<long> docs;
        };
        std::unordered_map<std::string, Entry> entries;
        for (const SqlRow& r : rows) {
            const Bib b = BibOf(r);
            for (FiledKey& k : FiledKeys(b)) {
                Entry& e = entries[k.list + '\x1F' + k.key];
                e.text = std::move(k.text);
                e.docs.push_back(b.doc);
            }
        }
        std::vector<std::pair<const std::string, Entry>*> sorted;
        sorted.reserve(entries.size());
        for (auto& entry : entries) sorted.push_back(&entry);
        std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
        if (!db.Query("DELETE FROM catalog_key", {}) || !db.Query("DELETE FROM catalog_filed", {}) ||
            !db.Query("INSERT INTO catalog_filed SELECT doc, kind, title, author, subject, year, publisher, place, "
                      "language, isbn FROM bib",
                      {}))
            return false;
        for (const auto* entry : sorted) {
            const std::size_t cut = entry->first.find('\x1F');
            if (!db.Query("INSERT INTO catalog_key(list, key, text, docs) VALUES (?, ?, ?, ?)",
                          {entry->first.substr(0, cut), entry->first.substr(cut + 1), entry->second.text,
                           DocsText(entry->second.docs)}))
                return false;
        }
        if (!TallyWhole(db))
            return false;
        tallied_ = true;
        return db.Query("INSERT OR REPLACE INTO catalog_mark(id, applied) VALUES (1, ?)", {(*last)[0].AsInteger()});
    }

    static std::optional<Bib> BibRow(DemoDatabase& db, const std::string& select, long doc, bool& ok) {
        std::vector<SqlRow> rows;
        ok = db.Query(select + "WHERE doc = ?", {doc}, &rows);
        if (!ok || rows.empty())
            return std::nullopt;
        return BibOf(rows.front());
    }

    // A record's keys moved from what was filed to what the table holds now (either may be
    // none); a key left without records goes, and each heading touched shows the text of
    // its last record, as a heading made from the whole catalogue does.
    bool Refile(DemoDatabase& db, long doc) {
        bool ok = true;
        const std::optional<Bib> was = BibRow(db, kFiledColumns, doc, ok);
        if (!ok)
            return false;
        const std::optional<Bib> now = BibRow(db, kBibColumns, doc, ok);
        if (!ok || !db.Query("DELETE FROM catalog_filed WHERE doc = ?", {doc}))
            return false;
        if (now && !db.Query("INSERT INTO catalog_filed SELECT doc, kind, title, author, subject, year, publisher, "
                             "place, language, isbn FROM bib WHERE doc = ?",
                             {doc}))
            return false;
        // Each key touched: whether the record was under it and whether it is now.
        std::map<std::pair<std::string, std::string>, std::pair<bool, bool>> touched;
        if (was)
            for (const FiledKey& k : FiledKeys(*was)) touched[{k.list, k.key}].first = true;
        if (now)
            for (const FiledKey& k : FiledKeys(*now)) touched[{k.list, k.key}].second = true;
        for (const auto& [where, under] : touched) {
            const auto& [list, key] = where;
            auto row = db.QueryOne("SELECT docs FROM catalog_key WHERE list = ? AND key = ?", {list, key});
            // A record under the key before and after, and not its last record (whose text the
            // key shows), leaves the key as it is: a word most records share keeps a list of
            // most of the catalogue, not read or written again for each record stored.
            if (row && under.first && under.second) {
                const std::string& text = (*row)[0].AsText();
                const std::size_t blank = text.rfind(' ');
                if (std::strtol(text.c_str() + (blank == std::string::npos ? 0 : blank + 1), nullptr, 10) != doc &&
                    DocsTextHolds(text, doc))
                    continue;
            }
            std::vector<long> docs = row ? DocsOf((*row)[0].AsText()) : std::vector<long>();
            const auto at = std::lower_bound(docs.begin(), docs.end(), doc);
            const bool there = at != docs.end() && *at == doc;
            if (there && !under.second)
                docs.erase(at);
            else if (!there && under.second)
                docs.insert(at, doc);
            if (docs.empty()) {
                if (!db.Query("DELETE FROM catalog_key WHERE list = ? AND key = ?", {list, key}) ||
                    (row && !Tally(db, list, key, -1)))
                    return false;
                continue;
            }
            // The text of the key's last record, as filed now.
            std::string text = key;
            const std::optional<Bib> last = BibRow(db, kFiledColumns, docs.back(), ok);
            if (!ok)
                return false;
            if (last)
                for (const FiledKey& k : FiledKeys(*last))
                    if (k.list == list && k.key == key)
                        text = k.text;
            if (!db.Query("INSERT OR REPLACE INTO catalog_key(list, key, text, docs) VALUES (?, ?, ?, ?)",
                          {list, key, text, DocsText(docs)}) ||
                (!row && !Tally(db, list, key, 1)))
                return false;
        }
        return true;
    }
};

// The kept index of the catalogue, up to date; null when the table must be read instead.
CatalogIndex* CurrentIndex(DemoDatabase& db) {
    CatalogIndex& index = db.Kept<CatalogIndex>();
    return index.Refresh(db) ? &index : nullptr;
}

std::vector<long> SetDocs(DemoDatabase& db, long number) {
    std::vector<long> docs;
    auto row = db.QueryOne("SELECT docs FROM result_set WHERE number = ?", {number});
    if (!row)
        return docs;
    std::istringstream in((*row)[0].AsText());
    long doc = 0;
    while (in >> doc)
        docs.push_back(doc);
    return docs;
}

long StoreSet(DemoDatabase& db, const std::string& database, const std::string& query,
              const std::vector<long>& docs) {
    std::string list;
    for (long d : docs)
        list += std::to_string(d) + " ";
    if (!EnsureSearchTables(db) ||
        !db.Query("INSERT INTO result_set(database, query, docs) VALUES (?, ?, ?)", {database, query, list}))
        return 0;
    auto row = db.QueryOne("SELECT last_insert_rowid()", {});
    return row ? static_cast<long>((*row)[0].AsInteger()) : 0;
}

// A query as the find forms write it: clauses "CODE = (value)" or "SET = n", in
// brackets or not, joined left to right by AND, OR or NOT; a clause without a
// code searches every word. Nothing of it reaches SQL: the catalogue is matched here.
//
// The find forms put a typed text into its clause's brackets as it stands, so a text
// holding a bracket of its own ("a(b", "x)") leaves the brackets unbalanced. Such a
// value may end at another closing bracket of the run where it ends: `ends` picks,
// per bracketed value in order, which of them (0 the balanced one), and Run is tried
// with each choice in turn until one reads the whole query.
class QueryParser {
  public:
    // The words are looked up in `index`, or matched over `bibs` when it is null.
    QueryParser(DemoDatabase& db, const std::string& query, CatalogIndex* index,
                const std::vector<Bib>& bibs, const std::vector<std::size_t>& ends)
        : db_(db), q_(query), index_(index), bibs_(bibs), ends_(ends) {}

    // How many ends each bracketed value read so far could take.
    const std::vector<std::size_t>& Choices() const { return choices_; }

    bool Run(std::vector<long>& result) {
        std::set<long> hits;
        if (!Expression(hits, 0))
            return false;
        Blanks();
        if (at_ != q_.size())
            return false;
        result.assign(hits.begin(), hits.end());
        return true;
    }

  private:
    void Blanks() {
        while (at_ < q_.size() && q_[at_] == ' ')
            ++at_;
    }
    bool Expression(std::set<long>& acc, int depth) {
        if (depth > 20 || !Term(acc, depth))
            return false;
        for (;;) {
            Blanks();
            std::string op;
            for (const char* word : {"AND", "OR", "NOT"}) {
                const std::size_t n = std::char_traits<char>::length(word);
                if (Upper(q_.substr(at_, n)) == word && at_ + n < q_.size() && q_[at_ + n] == ' ') {
                    op = word;
                    at_ += n;
                    break;
                }
            }
            if (op.empty())
                return true;
            std::set<long> hits;
            if (!Term(hits, depth))
                return false;
            if (op == "AND") {
                std::set<long> both;
                std::set_intersection(acc.begin(), acc.end(), hits.begin(), hits.end(),
                                      std::inserter(both, both.begin()));
                acc = both;
            } else if (op == "OR") {
                acc.insert(hits.begin(), hits.end());
            } else {
                for (long d : hits)
                    acc.erase(d);
            }
        }
    }
    bool Term(std::set<long>& hits, int depth) {
        Blanks();
        if (at_ >= q_.size())
            return false;
        if (q_[at_] == '(') {
            ++at_;
            if (!Expression(hits, depth + 1))
                return false;
            Blanks();
            if (at_ >= q_.size() || q_[at_] != ')')
                return false;
            ++at_;
            return true;
        }
        // "CODE = value", "= value" or a bare value.
        std::size_t end = at_;
        while (end < q_.size() && q_[end] != '=' && q_[end] != ')' && q_[end] != '(')
            ++end;
        std::string code;
        if (end < q_.size() && q_[end] == '=') {
            code = q_.substr(at_, end - at_);
            while (!code.empty() && code.back() == ' ')
                code.pop_back();
            at_ = end + 1;
            Blanks();
        }
        std::string value;
        if (at_ < q_.size() && q_[at_] == '(') {
            const std::vector<std::size_t> closes = ValueEnds();
            const std::size_t choice = choices_.size() < ends_.size() ? ends_[choices_.size()] : 0;
            choices_.push_back(closes.size());
            if (choice >= closes.size())
                return false;
            const std::size_t close = closes[choice];
            value = q_.substr(at_ + 1, close - at_ - 1);
            at_ = close + 1;
        } else {
            std::size_t stop = at_;
            while (stop < q_.size() && q_[stop] != ')' && q_[stop] != '(')
                ++stop;
            // A bare value runs to the next operator.
            for (const char* word : {" AND ", " OR ", " NOT ", " and ", " or ", " not "}) {
                const std::size_t found = q_.find(word, at_);
                if (found != std::string::npos && found < stop)
                    stop = found;
            }
            value = q_.substr(at_, stop - at_);
            at_ = stop;
        }
        if (Upper(code) == "SET") {
            for (long d : SetDocs(db_, std::atol(value.c_str())))
                hits.insert(d);
            return true;
        }
        if (index_) {
            // The catalogue's records carry no interlibrary side or unit.
            if (!IsSideCode(code)) {
                const std::set<long> found = index_->Find(db_, FieldOf(code), Words(value));
                hits.insert(found.begin(), found.end());
            }
            return true;
        }
        for (const Bib& b : bibs_)
            if (Matches(b, code, value))
                hits.insert(b.doc);
        return true;
    }

    // The closing brackets where the bracketed value at at_ may end: the one that
    // balances it, then the others of the run of closing brackets it stands in;
    // without a balancing one, those of the run that ends the query.
    std::vector<std::size_t> ValueEnds() const {
        int level = 0;
        std::size_t close = at_;
        for (; close < q_.size(); ++close) {
            if (q_[close] == '(')
                ++level;
            else if (q_[close] == ')' && --level == 0)
                break;
        }
        std::vector<std::size_t> ends;
        if (close < q_.size()) {
            ends.push_back(close);
            for (std::size_t p = close + 1; p < q_.size() && q_[p] == ')'; ++p) ends.push_back(p);
            for (std::size_t p = close; p > at_ + 1 && q_[p - 1] == ')'; --p) ends.push_back(p - 1);
            return ends;
        }
        std::size_t last = q_.find_last_not_of(' ');
        if (last == std::string::npos || last <= at_ || q_[last] != ')')
            return ends;
        std::size_t first = last;
        while (first > at_ + 1 && q_[first - 1] == ')') --first;
        for (std::size_t p = first; p <= last; ++p) ends.push_back(p);
        return ends;
    }

    DemoDatabase& db_;
    const std::string& q_;
    CatalogIndex* index_;
    const std::vector<Bib>& bibs_;
    const std::vector<std::size_t>& ends_;
    std::vector<std::size_t> choices_;
    std::size_t at_ = 0;
};

// Tries the ends of the bracketed values in turn, the balanced ones first; a bounded
// number of tries, so that a query of many brackets costs no more than a few readings.
bool RunQuery(DemoDatabase& db, const std::string& query, std::vector<long>& result) {
    const bool interlibrary = IsInterlibraryQuery(query);
    CatalogIndex* index = interlibrary ? nullptr : CurrentIndex(db);
    const std::vector<Bib> bibs = interlibrary ? InterlibraryBibs(db) : index ? std::vector<Bib>() : AllBibs(db);
    std::vector<std::size_t> ends;
    for (int tries = 0; tries < 64; ++tries) {
        QueryParser parser(db, query, index, bibs, ends);
        if (parser.Run(result))
            return true;
        // The next choice: the last value that has another end takes it; those after
        // it start again from their balanced end.
        const std::vector<std::size_t>& choices = parser.Choices();
        ends.resize(choices.size(), 0);
        std::size_t k = choices.size();
        while (k > 0 && ends[k - 1] + 1 >= choices[k - 1]) --k;
        if (k == 0)
            return false;
        ++ends[k - 1];
        ends.resize(k);
    }
    return false;
}

ServiceAnswer C1011(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1011Record>(image, [&](req::C1011Record& r) -> Outcome {
        std::vector<long> docs;
        if (sub == "LOAD-SET") {
            auto row = c.db.QueryOne("SELECT query, database FROM result_set WHERE number = ?", {r.setNumber});
            if (!row)
                return c.Fail("set-not-found", std::to_string(r.setNumber));
            docs = SetDocs(c.db, r.setNumber);
            r.queryText = (*row)[0].AsText();
            // The request names only the set: the reply names the base it was made in, which
            // the views of its records read them from.
            r.databaseCode = (*row)[1].AsText();
            r.description = r.queryText;
            if (auto name = c.db.QueryOne("SELECT name FROM result_set_name WHERE number = ?", {r.setNumber}))
                r.description = (*name)[0].AsText();
        } else {
            if (!RunQuery(c.db, r.queryText, docs))
                return c.Fail("query-unreadable", r.queryText);
            r.setNumber = StoreSet(c.db, Upper(r.databaseCode), r.queryText, docs);
            if (r.setNumber == 0)
                return c.Fail("not-served", c.db.LastError());
        }
        if (sub != "LOAD-SET")
            r.description = r.queryText;
        r.documentCount = static_cast<long>(docs.size());
        r.listedCount = static_cast<long>(docs.size());
        return {};
    });
}

ServiceAnswer C1010(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1010Record>(image, [&](req::C1010Record& r) -> Outcome {
        if (sub == "CREATE-SET") {
            std::vector<long> docs;
            const long n = std::clamp<long>(r.documentCount, 0, req::C1010Record::kMaxDocuments);
            for (long i = 0; i < n; ++i)
                docs.push_back(r.documentNumbers[static_cast<std::size_t>(i)]);
            r.setNumber = StoreSet(c.db, Upper(r.databaseCode), "DOCS", docs);
            return r.setNumber != 0 ? Outcome{} : c.Fail("not-served", c.db.LastError());
        }
        if (!c.db.QueryOne("SELECT number FROM result_set WHERE number = ?", {r.setNumber}))
            return c.Fail("set-not-found", std::to_string(r.setNumber));
        const std::vector<long> docs = SetDocs(c.db, r.setNumber);
        r.documentCount = static_cast<long>(docs.size());
        r.documentNumbers = {};
        for (std::size_t i = 0; i < docs.size() && i < r.documentNumbers.size(); ++i)
            r.documentNumbers[i] = docs[i];
        return {};
    });
}

// Sorting a set: by author, title or year, ascending or descending.
ServiceAnswer C1021(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1021Record>(image, [&](req::C1021Record& r) -> Outcome {
        auto row = c.db.QueryOne("SELECT docs FROM result_set WHERE number = ?", {r.setNumber});
        if (!row)
            return c.Fail("set-not-found", std::to_string(r.setNumber));
        std::vector<Bib> bibs;
        for (long d : SetDocs(c.db, r.setNumber))
            if (auto b = FindBib(c.db, d))
                bibs.push_back(*b);
        auto key = [&](const Bib& b) {
            std::string k;
            for (const std::string& code : r.sortKeys) {
                const std::string s = Upper(code);
                k += (s.rfind("AU", 0) == 0 ? LowerAscii(b.author)
                      : s.rfind("YE", 0) == 0 ? Digits(b.year, 4)
                      : s.rfind("TI", 0) == 0 ? LowerAscii(b.title)
                                              : std::string()) +
                     '\x01';
            }
            return k;
        };
        std::stable_sort(bibs.begin(), bibs.end(), [&](const Bib& a, const Bib& b) {
            return r.sortOrder == "D" ? key(b) < key(a) : key(a) < key(b);
        });
        std::string list;
        for (const Bib& b : bibs)
            list += std::to_string(b.doc) + " ";
        if (!c.db.Query("UPDATE result_set SET docs = ? WHERE number = ?", {list, r.setNumber}))
            return c.Fail("not-served", c.db.LastError());
        return {};
    });
}

std::string KindText(const std::string& kind) {
    return kind == "SERIAL" ? "Serial" : kind == "AV" ? "Audio-visual" : "Book";
}

// A page of a paged list: the heading line, then from the first position asked for
// (0 asks for the heading line and the total only) at most `count` lines.
void FillPage(std::string& page, long firstPosition, long& count, long& total, const std::string& header,
              const std::vector<std::string>& lines, std::size_t width) {
    page.clear();
    AppendEntry(page, width, header);
    long n = 0;
    const long wanted = std::min<long>(count, 50);
    for (long i = firstPosition - 1; firstPosition > 0 && i < static_cast<long>(lines.size()) && n < wanted; ++i) {
        if (!AppendEntry(page, width, lines[static_cast<std::size_t>(i)]))
            break;
        ++n;
    }
    count = n;
    total = static_cast<long>(lines.size());
}

ServiceAnswer C1005(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1005Record>(image, [&](req::C1005Record& r) -> Outcome {
        std::vector<long> docs;
        std::string title;
        if (sub == "DOCS") {
            const long n = std::clamp<long>(r.documentCount, 0, req::kMaxListEntries);
            for (long i = 0; i < n; ++i)
                docs.push_back(r.documentNumbers[static_cast<std::size_t>(i)]);
        } else {
            auto row = c.db.QueryOne("SELECT query FROM result_set WHERE number = ?", {r.setNumber});
            if (!row)
                return c.Fail("set-not-found", std::to_string(r.setNumber));
            docs = SetDocs(c.db, r.setNumber);
            title = (*row)[0].AsText();
        }
        std::vector<std::string> lines;
        long position = 0;
        for (long d : docs) {
            auto b = FindBib(c.db, d);
            if (!b)
                continue;
            ++position;
            lines.push_back(ListLine({{6, std::to_string(position)},
                                      {26, b->author},
                                      {46, b->title},
                                      {8, YearText(b->year)},
                                      {14, KindText(b->kind)}},
                                     Digits(b->doc, 9)));
        }
        const std::string header =
            ListLine({{6, "No."}, {26, "Author"}, {46, "Title"}, {8, "Year"}, {14, "Format"}});
        FillPage(r.page, r.firstPosition, r.entryCount, r.total, header, lines,
                 static_cast<std::size_t>(req::C1005Record::kPageWidth));
        r.selectedPosition = lines.empty() ? 0 : 1;
        r.titleText = title;
        r.titleCode = r.databaseCode;  // the base text of the list's title
        r.pageText = std::to_string(lines.size()) + " records";
        return {};
    });
}

// The full record of a document: one line per field, in the format asked for
// (2 a citation, anything else the labelled fields), with its items last.
ServiceAnswer C1001(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1001Record>(image, [&](req::C1001Record& r) -> Outcome {
        auto b = FindBib(c.db, r.documentNumber);
        if (!b)
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        std::vector<std::pair<std::string, std::string>> fields;
        if (r.linkOption == 2) {
            fields.push_back({"Citation", b->author + ". " + b->title + ". " + b->place + ": " + b->publisher +
                                              ", " + YearText(b->year) + "."});
        } else {
            fields = {{"Format", KindText(b->kind)}, {"Author", b->author},    {"Title", b->title},
                      {"Subject", b->subject},       {"Published", b->place + ": " + b->publisher},
                      {"Year", YearText(b->year)}, {"Language", b->language}};
            if (!b->isbn.empty())
                fields.push_back({"ISBN", b->isbn});
            fields.push_back({"System number", Digits(b->doc, 9)});
        }
        std::vector<std::string> lines;
        // One column a line, as the full view shows it: the field's name, then its text.
        // The author and subject lines link to their headings (the documents under one,
        // or the browse from it); the subject's records are a set link of their own.
        auto headingLink = [&](const std::string& code, const std::string& text) {
            const auto h = CatalogHeadingByText(c.db, code, text);
            return h ? "ACC_LINK" + Digits(h->number, 9) + "Y" : std::string();
        };
        for (const auto& [label, value] : fields) {
            const std::string trailer = label == "Author"    ? headingLink("AUT", value)
                                        : label == "Subject" ? headingLink("SUB", value)
                                                             : std::string();
            lines.push_back(ListLine({{100, Column(label, 15) + " " + value}}, trailer));
        }
        if (r.linkOption != 2 && !b->subject.empty())
            lines.push_back(ListLine({{100, Column("Same subject", 15) + " " + b->subject}},
                                     "SET_LINK" + Digits(b->doc, 9) + Column("SUB", 5) + "00"));
        if (r.linkOption != 2) {
            std::vector<SqlRow> jobs;
            c.db.Query("SELECT number, object_type FROM scan_job WHERE doc = ? ORDER BY number", {b->doc},
                       &jobs);
            for (const SqlRow& job : jobs)
                lines.push_back(
                    ListLine({{100, Column("Scan job", 15) + " " + std::to_string(job[0].AsInteger()) + " " +
                                        job[1].AsText()}},
                             "SCJ_LINK" + Digits(b->doc, 9) + Digits(job[0].AsInteger(), 4)));
        }
        std::vector<SqlRow> items;
        c.db.Query("SELECT i.barcode, s.name, i.seq FROM item i LEFT JOIN sublibrary s ON s.code = i.sublibrary "
                   "WHERE i.doc = ? ORDER BY i.seq",
                   {b->doc}, &items);
        for (const SqlRow& item : items)
            lines.push_back(ListLine({{100, Column("Item", 15) + " " + item[1].AsText() + ", " + item[0].AsText()}}));
        r.linkLines.clear();
        long n = 0;
        const long first = std::max(1L, r.firstPosition);
        const long wanted = r.entryCount > 0 ? std::min<long>(r.entryCount, 50) : 50;
        for (long i = first - 1; i < static_cast<long>(lines.size()) && n < wanted; ++i) {
            if (!AppendEntry(r.linkLines, static_cast<std::size_t>(req::C1001Record::kLinesWidth),
                             lines[static_cast<std::size_t>(i)]))
                break;
            ++n;
        }
        r.entryCount = n;
        r.total = static_cast<long>(lines.size());
        return {};
    });
}

// The items of a document, by sub-library: one group per sub-library, then the items.
ServiceAnswer C1022(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1022Record>(image, [&](req::C1022Record& r) -> Outcome {
        if (!FindBib(c.db, r.documentNumber))
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        std::vector<SqlRow> items;
        c.db.Query(
            "SELECT i.barcode, i.sublibrary, s.name, i.status, i.seq, l.due_date, i.lost FROM item i "
            "LEFT JOIN sublibrary s ON s.code = i.sublibrary LEFT JOIN loan l ON l.doc = i.doc AND l.seq = i.seq "
            "WHERE i.doc = ? AND (?2 = '' OR i.sublibrary = ?2) ORDER BY i.sublibrary, i.seq",
            {r.documentNumber, Upper(r.locationCode).substr(0, r.locationCode.find(' '))}, &items);
        std::vector<std::string> lines;
        std::set<std::string> groups;
        for (const SqlRow& item : items) {
            const long due = static_cast<long>(item[5].AsInteger());
            const std::string state =
                item[6].AsText() == "Y" ? "Lost"
                : due > 0 ? "On loan, due " + service::ShownDate(due)
                          : "On shelf";
            // The key as the items dialog reads it: the document, the sub-library, the
            // item's record (library, document, sequence) and whether it has a barcode.
            const std::string key = Column("", 5) + Digits(r.documentNumber, 9) +
                                    Column(item[1].AsText(), 5) + Column(kDemoLibrary, 5) +
                                    Digits(r.documentNumber, 9) + Digits(item[4].AsInteger(), 6) +
                                    (item[0].AsText().empty() ? "N" : "Y");
            lines.push_back(ListLine(
                {{20, item[2].AsText()}, {20, item[0].AsText()}, {20, item[3].AsText()}, {40, state}}, key));
            groups.insert(item[2].AsText());
        }
        r.groupLines.clear();
        constexpr std::size_t groupWidth = static_cast<std::size_t>(req::C1022Record::kGroupLinesWidth);
        AppendEntry(r.groupLines, groupWidth, ListLine({{60, "Sub-library"}, {40, "Items"}}));
        r.groupLineCount = 0;
        for (const std::string& g : groups) {
            long count = 0;
            for (const SqlRow& item : items)
                count += item[2].AsText() == g ? 1 : 0;
            if (AppendEntry(r.groupLines, groupWidth, ListLine({{60, g}, {40, std::to_string(count)}})))
                ++r.groupLineCount;
        }
        const std::string header = ListLine({{20, "Sub-library"}, {20, "Barcode"}, {20, "Status"}, {40, "State"}});
        FillPage(r.page, r.firstPosition, r.entryCount, r.total, header, lines,
                 static_cast<std::size_t>(req::C1022Record::kPageWidth));
        r.replyFlag = "N";
        return {};
    });
}

// --- browse -----------------------------------------------------------------

// An index's headings: the kept ones, or, where the kept index cannot serve, made from the
// table. A heading's number is its index's base plus its place.
class HeadingView {
  public:
    HeadingView(DemoDatabase& db, const std::string& code)
        : db_(db), index_(IndexOfNumber(IndexBase(code) + 1)), kept_(CurrentIndex(db)) {
        if (!kept_)
            made_ = BuildHeadings(AllBibs(db), index_);
    }

    long Count() { return kept_ ? kept_->HeadingCount(db_, index_) : static_cast<long>(made_.headings.size()); }
    // How many headings come before `key` (a text as the index compares it).
    long Before(const std::string& key) {
        if (kept_)
            return kept_->HeadingsBefore(db_, index_, key);
        return static_cast<long>(HeadingPlace(made_, key) - made_.headings.begin());
    }
    // The headings of `count` places from `from` (fewer past the end).
    std::vector<Heading> Run(long from, long count) {
        if (kept_)
            return kept_->HeadingRun(db_, index_, from, count);
        std::vector<Heading> out;
        const long n = static_cast<long>(made_.headings.size());
        for (long i = from; from >= 0 && i < from + count && i < n; ++i)
            out.push_back(made_.headings[static_cast<std::size_t>(i)]);
        return out;
    }
    std::vector<Heading> All() { return Run(0, Count()); }
    std::optional<Heading> ByNumber(long number) {
        const long place = number - IndexBase(index_) - 1;
        std::vector<Heading> run = Run(place, 1);
        if (run.empty() || run.front().number != number)
            return std::nullopt;
        return std::move(run.front());
    }
    // The heading of a text as the index compares it.
    std::optional<Heading> ByText(const std::string& text) {
        const std::string key = LowerAscii(text);
        if (kept_)
            return kept_->HeadingOfKey(db_, index_, key);
        const auto it = HeadingPlace(made_, key);
        if (it == made_.headings.end() || it->key != key)
            return std::nullopt;
        return *it;
    }

  private:
    DemoDatabase& db_;
    std::string index_;
    CatalogIndex* kept_;
    HeadingList made_;
};

bool HasReferences(DemoDatabase& db, const std::string& code, const std::string& text) {
    return db.QueryOne("SELECT 1 FROM heading_reference WHERE code = ? AND heading = ?", {code, text})
        .has_value();
}

// A heading line: an authority heading ("ACC", its records a heading set, relinked by
// its number) with its cross references flagged, or a word of the word index ("W").
// The second number is the record the line stands for while bibliographic data is
// included: the heading's first.
std::string HeadingLine(DemoDatabase& db, const std::string& code, const Heading& h) {
    const bool word = Upper(code) == "WRD";
    const std::string flags =
        word ? "W    YNNN "
             : std::string("ACC  Y") + (HasReferences(db, Upper(code), h.text) ? "Y" : "N") + "YY ";
    return ListLine({{75, h.text}, {25, std::to_string(h.docs.size())}},
                    flags + Digits(h.number, 9) + Digits(h.docs.empty() ? 0 : h.docs.front(), 9));
}

ServiceAnswer C1020(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C1020Record>(image, [&](req::C1020Record& r) -> Outcome {
        std::string code = r.keywordSearch == "Y" ? "WRD" : r.indexCode;
        long key = 0;
        if (sub == "SEQ") {
            key = std::atol(r.positionKey.c_str());
            if (key <= 0 || IndexOfNumber(key).empty())
                return c.Fail("record-not-found", r.positionKey);
            code = IndexOfNumber(key);
        }
        HeadingView view(c.db, code);
        const long n = view.Count();
        const long before = std::clamp<long>(r.headingsBefore, 0, 50);
        const long after = std::clamp<long>(r.headingsAfter, 0, 50);
        long from = 0, to = -1;  // the window, both ends in
        if (sub == "SEQ") {
            const long p = key - IndexBase(code) - 1;
            if (p < 0 || p >= n)
                return c.Fail("record-not-found", r.positionKey);
            if (before > after) {
                from = p - before + 1, to = p;
            } else {
                from = p, to = p + after - 1;
            }
        } else {
            const long p = view.Before(LowerAscii(r.startText));
            from = p - before, to = p + after - 1;
        }
        from = std::max(0L, from);
        to = std::min(n - 1, to);
        constexpr std::size_t width = static_cast<std::size_t>(req::C1020Record::kHeadingListWidth);
        r.headingList.clear();
        AppendEntry(r.headingList, width, ListLine({{75, "Heading"}, {25, "Records"}}));
        long count = 1;
        for (const Heading& h : view.Run(from, to - from + 1))
            if (AppendEntry(r.headingList, width, HeadingLine(c.db, code, h)))
                ++count;
        r.headingCount = count;
        // The headings just outside the window, by their numbers (base plus place).
        const long base = IndexBase(code);
        r.keyBefore = from > 0 ? Digits(base + from, 9) : std::string();
        r.keyAfter = to + 1 < n ? Digits(base + to + 2, 9) : std::string();
        r.indexCode = Upper(code) == "WRD" ? Upper(r.indexCode) : Upper(code);
        r.indexType = "H";
        return {};
    });
}

// A set of the documents under the headings given by number.
ServiceAnswer C1012(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1012Record>(image, [&](req::C1012Record& r) -> Outcome {
        std::set<long> docs;
        std::string query;
        for (long number : r.headingNumbers) {
            if (number <= 0)
                continue;
            const std::string code = IndexOfNumber(number);
            if (code.empty() || code == "WRD")
                continue;
            if (const std::optional<Heading> h = HeadingView(c.db, code).ByNumber(number)) {
                docs.insert(h->docs.begin(), h->docs.end());
                query += (query.empty() ? "" : " OR ") + code + " = (" + h->text + ")";
            }
        }
        if (docs.empty())
            return c.Fail("record-not-found");
        r.setNumber = StoreSet(c.db, Upper(r.databaseCode), query, std::vector<long>(docs.begin(), docs.end()));
        return r.setNumber != 0 ? Outcome{} : c.Fail("not-served", c.db.LastError());
    });
}

// The brief list of a heading set: the documents, their heading number before the
// document number.
ServiceAnswer C1031(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C1031Record>(image, [&](req::C1031Record& r) -> Outcome {
        if (!c.db.QueryOne("SELECT number FROM result_set WHERE number = ?", {r.setNumber}))
            return c.Fail("set-not-found", std::to_string(r.setNumber));
        std::vector<std::string> lines;
        for (long d : SetDocs(c.db, r.setNumber))
            if (auto b = FindBib(c.db, d))
                lines.push_back(ListLine({{30, b->author}, {55, b->title}, {15, YearText(b->year)}},
                                         Digits(0, 9) + Digits(b->doc, 9)));
        r.headingLines.clear();
        r.headingLineCount = 0;
        FillPage(r.page, r.firstPosition, r.entryCount, r.total,
                 ListLine({{30, "Author"}, {55, "Title"}, {15, "Year"}}), lines,
                 static_cast<std::size_t>(req::C1031Record::kPageWidth));
        r.selectedPosition = lines.empty() ? 0 : 1;
        return {};
    });
}

}  // namespace

std::optional<CatalogBrief> FindCatalogBrief(DemoDatabase& db, long doc) {
    auto b = FindBib(db, doc);
    if (!b)
        return std::nullopt;
    return CatalogBrief{b->doc, b->kind, b->title, b->author, b->subject, b->publisher, b->place, b->year};
}

bool KeepCatalogIndexCurrent(DemoDatabase& db) {
    return CurrentIndex(db) != nullptr;
}

std::optional<std::vector<long>> CatalogDocsWithWordFrom(DemoDatabase& db, const std::vector<std::string>& columns,
                                                        const std::string& text) {
    const std::vector<std::string> words = Words(text);
    if (words.empty() || columns.empty())
        return std::nullopt;
    std::vector<Field> fields;
    for (const std::string& column : columns) {
        if (column == "title")
            fields.push_back(Field::Title);
        else if (column == "author")
            fields.push_back(Field::Author);
        else if (column == "subject")
            fields.push_back(Field::Subject);
        else if (column == "isbn")
            fields.push_back(Field::Isbn);
        else
            return std::nullopt;
    }
    if (!KeepCatalogIndexCurrent(db))
        return std::nullopt;
    // Every key that begins with the text's first word (no byte of a text's key is 0xFF),
    // and every key that holds it behind a question mark, which a key keeps as a letter
    // ("what?next"), while a word read by letters alone begins behind it.
    const std::string& start = words.front();
    std::vector<long> docs;
    for (Field field : fields) {
        std::vector<SqlRow> rows, marked;
        if (!db.Query("SELECT docs FROM catalog_key WHERE list = ? AND key >= ? AND key < ?",
                      {FieldList(field), start, start + '\xFF'}, &rows) ||
            !db.Query("SELECT key, docs FROM catalog_key WHERE list = ? AND instr(key, '?') > 0", {FieldList(field)},
                      &marked))
            return std::nullopt;
        for (const SqlRow& row : marked)
            if (row[0].AsText().find('?' + start) != std::string::npos)
                rows.push_back({row[1]});
        for (const SqlRow& row : rows) {
            const std::vector<long> more = DocsOf(row[0].AsText());
            docs.insert(docs.end(), more.begin(), more.end());
        }
    }
    std::sort(docs.begin(), docs.end());
    docs.erase(std::unique(docs.begin(), docs.end()), docs.end());
    return docs;
}

std::vector<CatalogHeading> CatalogHeadings(DemoDatabase& db, const std::string& code) {
    std::vector<CatalogHeading> out;
    const std::string index = IndexOfNumber(IndexBase(code) + 1);
    for (Heading& h : HeadingView(db, index).All()) out.push_back({h.number, index, h.text, std::move(h.docs)});
    return out;
}

std::string HeadingIndexOf(long number) {
    return IndexOfNumber(number);
}

std::optional<CatalogHeading> CatalogHeadingByNumber(DemoDatabase& db, long number) {
    const std::string index = IndexOfNumber(number);
    if (index.empty())
        return std::nullopt;
    if (std::optional<Heading> h = HeadingView(db, index).ByNumber(number))
        return CatalogHeading{h->number, index, h->text, std::move(h->docs)};
    return std::nullopt;
}

std::optional<CatalogHeading> CatalogHeadingByText(DemoDatabase& db, const std::string& code,
                                                   const std::string& text) {
    const std::string index = IndexOfNumber(IndexBase(code) + 1);
    if (std::optional<Heading> h = HeadingView(db, index).ByText(text))
        return CatalogHeading{h->number, index, h->text, std::move(h->docs)};
    return std::nullopt;
}

std::string HeadingColumn(const std::string& code) {
    const std::string c = Upper(code);
    return c == "AUT" ? "author" : c == "SUB" ? "subject" : c == "TIT" ? "title" : std::string();
}

std::string NormalisedHeading(const std::string& text) {
    std::string out;
    for (const std::string& w : Words(text)) out += (out.empty() ? "" : " ") + w;
    return out;
}

bool ResultSetExists(DemoDatabase& db, long set) {
    return db.QueryOne("SELECT number FROM result_set WHERE number = ?", {set}).has_value();
}
std::vector<long> ResultSetDocuments(DemoDatabase& db, long set) {
    return SetDocs(db, set);
}
std::string ResultSetDatabase(DemoDatabase& db, long set) {
    auto row = db.QueryOne("SELECT database FROM result_set WHERE number = ?", {set});
    return row ? (*row)[0].AsText() : std::string();
}
long StoreResultSet(DemoDatabase& db, const std::string& database, const std::string& query,
                    const std::vector<long>& docs) {
    return StoreSet(db, database, query, docs);
}

std::vector<ServiceRow> SearchServices() {
    return {
        {"C1011", {req::C1011Record::kWireLength, {"", "SFIND", "LOAD-SET"}, &C1011}},
        {"C1010", {req::C1010Record::kWireLength, {"GET-SET", "CREATE-SET"}, &C1010}},
        {"C1021", {req::C1021Record::kWireLength, {""}, &C1021}},
        {"C1005", {req::C1005Record::kWireLength, {"SET", "DOCS"}, &C1005}},
        {"C1001", {req::C1001Record::kWireLength, {""}, &C1001}},
        {"C1022", {req::C1022Record::kWireLength, {""}, &C1022}},
        {"C1020", {req::C1020Record::kWireLength, {"TEXT", "SEQ"}, &C1020}},
        {"C1012", {req::C1012Record::kWireLength, {"", "HEADING"}, &C1012}},
        {"C1031", {req::C1031Record::kWireLength, {""}, &C1031}},
    };
}

}  // namespace vorla::demo::service
