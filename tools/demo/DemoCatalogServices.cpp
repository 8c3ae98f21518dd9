// The demo server's answers for the cataloguing client: records read, checked,
// stored, sorted and titled as document blocks (C0202, C0203) and the messages
// of a check (C0209); the items of a record for the Items tab (C0174, C0217,
// C0155: an administrative record of DEMOA carries the number of the record
// whose items it holds); their tables and samples are in areas/catalog.sql.
#include <algorithm>
#include <filesystem>
#include <map>

#include "acquisitions/requests/SerialListPageRequests.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "catalog/records/requests/InventoryRequests.h"
#include "catalog/records/requests/ItemHeadingRequests.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "requests/ItemLookupServices.h"
#include "tools/demo/DemoCatalogSearch.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace {

namespace cat = vorla::catalog;

// One line of a block: tag and indicators (5), script (1), the subfields.
struct BlockLine {
    std::string tag;
    char script = 'L';
    std::string text;
    std::string Whole() const { return tag + script + text; }
};

std::string BlockText(const std::vector<BlockLine>& lines) {
    std::string text;
    for (const auto& l : lines) {
        const std::string whole = l.Whole();
        text += Digits(static_cast<long long>(whole.size()), 4) + whole;
    }
    return text;
}

// The lines of a block text; false when a length is not four digits or runs past it.
bool ParseBlock(const std::string& text, long count, std::vector<BlockLine>& lines) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (pos + 4 > text.size())
            return false;
        const std::string digits = text.substr(pos, 4);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        const std::size_t length = static_cast<std::size_t>(std::stoul(digits));
        if (length < 6 || pos + 4 + length > text.size())
            return false;
        const std::string line = text.substr(pos + 4, length);
        lines.push_back({line.substr(0, 5), line[5], line.substr(6)});
        pos += 4 + length;
    }
    return static_cast<long>(lines.size()) == count;
}

// The text of a subfield of the first line with the tag (three characters).
std::string Subfield(const std::vector<BlockLine>& lines, const std::string& tag, char code) {
    for (const auto& l : lines) {
        if (l.tag.compare(0, 3, tag) != 0)
            continue;
        const std::string mark = std::string("$$") + code;
        const std::size_t at = l.text.find(mark);
        if (at == std::string::npos)
            return {};
        const std::size_t start = at + 3;
        const std::size_t end = l.text.find("$$", start);
        return l.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return {};
}

// The record of a document of the bib table, as its block lines.
std::vector<BlockLine> ComposedRecord(const SqlRow& b) {
    const std::string kind = b[1].AsText();
    const std::string script = b[9].AsText().empty() ? "L" : b[9].AsText();
    const char s = script[0];
    const std::string format = kind == "AV" ? "VM" : kind == "SERIAL" ? "SE" : "BK";
    const std::string leader = kind == "AV"       ? "00000ngm a2200000 i 4500"
                               : kind == "SERIAL" ? "00000nas a2200000 i 4500"
                                                  : "00000nam a2200000 i 4500";
    std::vector<BlockLine> lines{{"FMT  ", 'L', format}, {"LDR  ", 'L', leader}};
    if (!b[10].AsText().empty())
        lines.push_back({"020  ", 'L', "$$a" + b[10].AsText()});
    if (!b[3].AsText().empty())
        lines.push_back({"1001 ", s, "$$a" + b[3].AsText()});
    lines.push_back({"24510", s, "$$a" + b[2].AsText()});
    lines.push_back({"260  ", s, "$$a" + b[7].AsText() + " :$$b" + b[6].AsText() + ",$$c" + b[5].AsText()});
    if (!b[4].AsText().empty())
        lines.push_back({"650 0", s, "$$a" + b[4].AsText()});
    return lines;
}

// The record of a document: as stored, else composed from the bib table.
std::optional<std::vector<BlockLine>> FindRecord(DemoDatabase& db, long doc) {
    if (auto stored = db.QueryOne("SELECT fields, block FROM catalog_record WHERE doc = ?", {doc})) {
        std::vector<BlockLine> lines;
        if (ParseBlock((*stored)[1].AsText(), static_cast<long>((*stored)[0].AsInteger()), lines))
            return lines;
    }
    auto b = db.QueryOne(
        "SELECT doc, kind, title, author, subject, year, publisher, place, language, script, isbn "
        "FROM bib WHERE doc = ?",
        {doc});
    if (b)
        return ComposedRecord(*b);
    // A holdings record (catalog_holding): its library and text, linked to its record.
    auto h = db.QueryOne("SELECT doc, lib, own_text FROM catalog_holding WHERE hol_doc = ?", {doc});
    if (!h)
        return std::nullopt;
    std::vector<BlockLine> lines{{"FMT  ", 'L', "HO"},
                                 {"LDR  ", 'L', "00000nx  a22000001n 4500"},
                                 {"004  ", 'L', std::to_string((*h)[0].AsInteger())}};
    std::string location = "$$b" + (*h)[1].AsText();
    if (!(*h)[2].AsText().empty())
        location += "$$z" + (*h)[2].AsText();
    lines.push_back({"852  ", 'L', location});
    return lines;
}

// The field permissions of the table package's permission table (the lines of its
// "permission.dat" part: user in columns 1-10, a field pattern of tag and indicators in
// 12-16 with "#" for any character, Y or N in 18; P in 18 takes the lines of the user
// in 20-29), as the cataloguing client reads them. Empty for a user with no lines: the
// server then leaves the fields to the staff function alone.
std::vector<std::pair<std::string, char>> FieldPermissions(DemoDatabase& db, const std::string& user) {
    auto package = db.QueryOne("SELECT text FROM server_file WHERE folder = 'scratch' AND name = 'cat_tab.pck'", {});
    if (!package)
        return {};
    const std::string text = (*package)[0].AsText();
    const std::string begin = "PKC_FILE_BEGIN permission.dat\n";
    std::size_t at = text.find(begin);
    if (at == std::string::npos)
        return {};
    at += begin.size();
    std::vector<std::string> lines;
    while (at < text.size() && text.compare(at, 15, "PKC_FILE_BEGIN ") != 0) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        if (line.size() >= 18 && line[0] != '!')
            lines.push_back(std::move(line));
        at = end + 1;
    }
    auto padded = [](std::string s) {
        s.resize(10, ' ');
        return Upper(s);
    };
    std::string owner = padded(user);
    for (const std::string& l : lines)
        if (padded(l.substr(0, 10)) == owner && l[17] == 'P' && l.size() > 19) {
            owner = padded(l.substr(19, 10));
            break;
        }
    std::vector<std::pair<std::string, char>> out;
    for (const std::string& l : lines)
        if (padded(l.substr(0, 10)) == owner)
            out.push_back({l.substr(11, 5), static_cast<char>(std::toupper(static_cast<unsigned char>(l[17])))});
    return out;
}

bool FieldAllowed(const std::vector<std::pair<std::string, char>>& permissions, std::string tag) {
    tag.resize(5, ' ');
    auto matches = [&](const std::string& pattern) {
        for (std::size_t i = 0; i < 5; ++i)
            if (pattern[i] != '#' && pattern[i] != tag[i])
                return false;
        return true;
    };
    bool allowed = false;
    for (const auto& [pattern, letter] : permissions)
        allowed = allowed || (letter == 'Y' && matches(pattern));
    for (const auto& [pattern, letter] : permissions)
        allowed = allowed && !(letter == 'N' && matches(pattern));
    return allowed;
}

// The first field a user with field permissions changed, added or removed without the
// permission for it (a new record: any of its fields); empty when every change is allowed.
// The cataloguer's stamp and the block's separator lines are the system's, not the user's.
std::string DeniedFieldChange(DemoDatabase& db, const std::string& user, long doc,
                              const std::vector<BlockLine>& lines) {
    const auto permissions = FieldPermissions(db, user);
    if (permissions.empty())
        return {};
    std::vector<BlockLine> before;
    if (doc > 0)
        if (auto stored = FindRecord(db, doc))
            before = std::move(*stored);
    // The fields of `from` that `in` does not hold as they are.
    auto differing = [](const std::vector<BlockLine>& from, const std::vector<BlockLine>& in) {
        std::vector<std::string> tags;
        std::vector<bool> used(in.size(), false);
        for (const BlockLine& l : from) {
            bool found = false;
            for (std::size_t i = 0; i < in.size() && !found; ++i)
                if (!used[i] && in[i].Whole() == l.Whole())
                    used[i] = found = true;
            if (!found && l.tag.compare(0, 3, "CAT") != 0 && l.tag.compare(0, 3, "---") != 0)
                tags.push_back(l.tag);
        }
        return tags;
    };
    for (const auto& tags : {differing(lines, before), differing(before, lines)})
        for (const std::string& tag : tags)
            if (!FieldAllowed(permissions, tag))
                return tag.empty() ? std::string("(no tag)") : tag;
    return {};
}

template <class R>
void PutBlock(R& r, long doc, const std::vector<BlockLine>& lines) {
    r.blockNumber = doc;
    r.blockFieldCount = static_cast<long>(lines.size());
    r.blockText = BlockText(lines);
    r.blockLength = static_cast<long>(r.blockText.size());
}

std::string Title(const std::vector<BlockLine>& lines) {
    return Subfield(lines, "245", 'a');
}

// The record as the staff user's copy now has it from the server (read or stored).
void NoteSeen(DemoDatabase& db, const std::string& user, long doc, const std::vector<BlockLine>& lines) {
    db.Query("INSERT OR REPLACE INTO catalog_record_seen(user, doc, block) VALUES (?, ?, ?)",
             {Upper(Trimmed(user)), doc, BlockText(lines)});
}

// Whether the stored record changed since the staff user's copy came from the server: only
// a store made since (by another user or session) counts, never the copy's own changes.
bool ChangedSinceSeen(DemoDatabase& db, const std::string& user, long doc) {
    const auto stored = FindRecord(db, doc);
    const auto seen = db.QueryOne("SELECT block FROM catalog_record_seen WHERE user = ? AND doc = ?",
                                  {Upper(Trimmed(user)), doc});
    return stored && seen && BlockText(*stored) != (*seen)[0].AsText();
}

ServiceAnswer C0202(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0202Record>(image, [&](cat::C0202Record& r) -> Outcome {
        const auto lines = FindRecord(c.db, r.documentNumber);
        if (!lines)
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        NoteSeen(c.db, r.header.staffUser, r.documentNumber, *lines);
        PutBlock(r, r.documentNumber, *lines);
        r.lockedFlag = r.highLevelFlag = r.ownDeniedFlag = "N";
        // The record's title line as a store answers it: library, number, title.
        r.title1 = std::string(kDemoLibrary) + " " + std::to_string(r.documentNumber) + " " + Title(*lines);
        r.title2 = Subfield(*lines, "100", 'a');
        return {};
    });
}

// The subfields of a field's text: each code with its text.
std::vector<std::pair<char, std::string>> Subfields(const std::string& text) {
    std::vector<std::pair<char, std::string>> out;
    for (std::size_t at = text.find("$$"); at != std::string::npos;) {
        const std::size_t start = at + 3;
        const std::size_t end = start <= text.size() ? text.find("$$", start) : std::string::npos;
        if (at + 2 < text.size())
            out.push_back({text[at + 2], start < text.size() ? text.substr(start, end == std::string::npos
                                                                                       ? std::string::npos
                                                                                       : end - start)
                                                             : std::string()});
        at = end;
    }
    return out;
}

// A field of the format as the check holds a record to it (the catalog_tag_rule table).
struct TagRule {
    std::string name;
    bool required = false;
    std::string firstIndicators, secondIndicators, subfields;
};

std::map<std::string, TagRule> TagRules(DemoDatabase& db) {
    std::vector<SqlRow> rows;
    db.Query("SELECT tag, name, required, first_ind, second_ind, subfields FROM catalog_tag_rule", {}, &rows);
    std::map<std::string, TagRule> rules;
    for (const SqlRow& r : rows)
        rules[r[0].AsText()] = {r[1].AsText(), r[2].AsText() == "Y", r[3].AsText(), r[4].AsText(), r[5].AsText()};
    return rules;
}

bool Allows(const std::string& allowed, char value) {
    return allowed == "*" || allowed.find(value) != std::string::npos;
}

std::string Shown(char value) {
    return value == ' ' ? std::string("blank") : "\"" + std::string(1, value) + "\"";
}

// The record check of the demo catalogue, by the format's fields: the fields every
// record needs are there and hold text; each numeric tag is a field of the format,
// with indicators and subfield codes it takes. The system's own fields (FMT, LDR,
// CAT and the like: tags of letters) are not the format's. Each finding names the
// block line (from 1) it concerns; every finding is an error.
std::vector<std::pair<long, std::string>> CheckErrors(DemoDatabase& db, const std::vector<BlockLine>& lines) {
    const std::map<std::string, TagRule> rules = TagRules(db);
    std::vector<std::pair<long, std::string>> errors;
    auto named = [&](const std::string& tag) {
        const auto rule = rules.find(tag);
        return "Field " + tag + (rule == rules.end() ? std::string() : " (" + rule->second.name + ")");
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const BlockLine& l = lines[i];
        const long line = static_cast<long>(i) + 1;
        const std::string tag = l.tag.substr(0, 3);
        if (!std::all_of(tag.begin(), tag.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            continue;
        const auto rule = rules.find(tag);
        if (rule == rules.end()) {
            errors.push_back({line, "Field " + tag + " is not a field of the format"});
            continue;
        }
        const TagRule& r = rule->second;
        const char first = l.tag.size() > 3 ? l.tag[3] : ' ', second = l.tag.size() > 4 ? l.tag[4] : ' ';
        if (!Allows(r.firstIndicators, first))
            errors.push_back({line, named(tag) + ": the first indicator " + Shown(first) + " is not defined"});
        if (!Allows(r.secondIndicators, second))
            errors.push_back({line, named(tag) + ": the second indicator " + Shown(second) + " is not defined"});
        const auto subfields = Subfields(l.text);
        bool hasText = r.subfields.empty() ? !Trimmed(l.text).empty() : false;
        for (const auto& [code, text] : subfields) {
            if (!Trimmed(text).empty())
                hasText = true;
            if (r.subfields.empty())
                continue;
            if (!Allows(r.subfields, code))
                errors.push_back({line, named(tag) + ": subfield $" + std::string(1, code) + " is not defined"});
        }
        if (r.subfields.empty() && !subfields.empty())
            errors.push_back({line, named(tag) + " is a control field and has no subfields"});
        // A data field's text belongs to its subfields: none stands before the first code.
        if (!r.subfields.empty() && !Trimmed(l.text.substr(0, l.text.find("$$"))).empty())
            errors.push_back({line, named(tag) + ": text without a subfield code"});
        if (r.required && !hasText)
            errors.push_back({line, named(tag) + " is empty"});
    }
    for (const auto& rule : rules) {
        const auto& tag = rule.first;  // (a named local: lambdas cannot capture a structured binding everywhere)
        if (!rule.second.required)
            continue;
        if (std::none_of(lines.begin(), lines.end(), [&](const BlockLine& l) { return l.tag.compare(0, 3, tag) == 0; }))
            errors.insert(errors.begin(), {1, named(tag) + " is missing"});
    }
    return errors;
}

// --- The catalogue's search data ---------------------------------------------------------------
//
// The finds, brief lists and browses of the search tab read the bib table (the word
// index is made from its columns), so a record the cataloguing client stores writes
// its row there too, in the transaction that stores the record.

// A subfield's text without the punctuation that ends it in a record.
std::string Bare(std::string text) {
    while (!text.empty() && std::string(" /:;,=.").find(text.back()) != std::string::npos)
        text.pop_back();
    return Trimmed(text);
}

std::string FirstSubfield(const std::vector<BlockLine>& lines, std::initializer_list<const char*> tags, char code) {
    for (const char* tag : tags)
        if (std::string text = Bare(Subfield(lines, tag, code)); !text.empty())
            return text;
    return {};
}

bool StoreSearchData(DemoDatabase& db, long doc, const std::vector<BlockLine>& lines) {
    auto kept = db.QueryOne("SELECT kind, language FROM bib WHERE doc = ?", {doc});
    std::string kind = kept ? (*kept)[0].AsText() : "BOOK";
    for (const BlockLine& l : lines)
        if (l.tag.compare(0, 3, "FMT") == 0) {
            const std::string format = Upper(Trimmed(l.text));
            kind = format == "SE" ? "SERIAL" : format == "VM" ? "AV" : format == "BK" ? "BOOK" : kind;
        }
    std::string language = kept ? (*kept)[1].AsText() : "und";
    std::string script = "L";
    for (const BlockLine& l : lines) {
        if (l.tag.compare(0, 3, "008") == 0 && l.text.size() >= 38 && Trimmed(l.text.substr(35, 3)).size() == 3)
            language = l.text.substr(35, 3);
        if (l.tag.compare(0, 3, "245") == 0)
            script = std::string(1, l.script);
    }
    long year = 0;
    const std::string date = FirstSubfield(lines, {"260", "264"}, 'c');
    for (std::size_t at = 0; at + 4 <= date.size(); ++at)
        if (std::all_of(date.begin() + static_cast<long>(at), date.begin() + static_cast<long>(at) + 4,
                        [](char ch) { return ch >= '0' && ch <= '9'; })) {
            year = std::stol(date.substr(at, 4));
            break;
        }
    std::string isbn = FirstSubfield(lines, {"020"}, 'a');
    isbn = isbn.substr(0, isbn.find(' '));
    const std::string title = Bare(Title(lines)), author = FirstSubfield(lines, {"100", "110", "111"}, 'a'),
                      subject = FirstSubfield(lines, {"650", "651", "600"}, 'a');
    bool ok = db.Query(
        "INSERT OR REPLACE INTO bib(doc, kind, title, author, subject, year, publisher, place, language, script, "
        "isbn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {doc, kind, title, author, subject, year, FirstSubfield(lines, {"260", "264"}, 'b'),
         FirstSubfield(lines, {"260", "264"}, 'a'), language, script, isbn});
    // The editor's scan index has the record's headings too.
    const std::pair<const char*, std::string> headings[] = {{"AUT", author}, {"SUB", subject}, {"TIT", title}};
    for (const auto& [code, text] : headings)
        if (!text.empty())
            ok = ok && db.Query("INSERT OR IGNORE INTO catalog_heading(code, tag, text) VALUES (?, ?, ?)",
                                {std::string(code),
                                 std::string(code) == "AUT"   ? "1001 "
                                 : std::string(code) == "SUB" ? "650 0"
                                                              : "24510",
                                 text});
    return ok;
}

// The record and its search data, inside the caller's transaction.
bool StoreRecordLines(DemoDatabase& db, long doc, const std::vector<BlockLine>& lines) {
    return db.Query("INSERT OR REPLACE INTO catalog_record(doc, fields, block) VALUES (?, ?, ?)",
                    {doc, static_cast<long>(lines.size()), BlockText(lines)}) &&
           StoreSearchData(db, doc, lines);
}

ServiceAnswer C0203(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0203Record>(image, [&](cat::C0203Record& r) -> Outcome {
        std::vector<BlockLine> lines;
        if (r.blockLength < 0 || r.blockLength > cat::kBlockTextWidth ||
            !ParseBlock(r.blockText.substr(0, static_cast<std::size_t>(r.blockLength)), r.blockFieldCount,
                        lines))
            return c.Fail("bad-record");
        long doc = r.blockNumber;
        const bool check = sub == "CHECK" || sub == "UPDATE-CHK" || sub == "CHECK-CAT";
        // A holdings record (catalog_holding) keeps its library and text as its 852 $b and
        // $z; the bibliographic format's check is not its own.
        const bool holdings =
            doc > 0 && c.db.QueryOne("SELECT hol_doc FROM catalog_holding WHERE hol_doc = ?", {doc}).has_value();
        // A record is stored only when its check finds nothing, whichever way it is sent.
        auto errors = !holdings && (check || sub == "UPDATE") ? CheckErrors(c.db, lines)
                                                              : std::vector<std::pair<long, std::string>>{};
        // A check that names the cursor's line checks that field: its findings alone (a
        // field the record lacks is the whole record's finding, not a field's).
        if (sub == "CHECK" && r.cursorLine > 0)
            std::erase_if(errors, [&](const std::pair<long, std::string>& e) {
                return e.first != r.cursorLine || e.second.ends_with(" is missing");
            });
        // A record sent with its field DEL "Y" is to go from the catalogue. What still holds
        // it (items, orders, holdings records, requests) keeps it, as the findings of its
        // check; else it goes with its search data, and the record sent comes back.
        const auto deletion = std::find_if(lines.begin(), lines.end(), [](const BlockLine& l) {
            return l.tag.compare(0, 3, "DEL") == 0 && Upper(Trimmed(Subfield({l}, "DEL", 'a'))) == "Y";
        });
        if ((sub == "UPDATE" || sub == "UPDATE-CHK") && deletion != lines.end()) {
            if (holdings)
                return c.Fail("holdings-deleted-elsewhere", std::to_string(doc));
            if (doc <= 0 || !(c.db.QueryOne("SELECT doc FROM bib WHERE doc = ?", {doc}) ||
                              c.db.QueryOne("SELECT doc FROM catalog_record WHERE doc = ?", {doc})))
                return c.Fail("record-not-found", std::to_string(doc));
            bool blocked = false;
            const long at = static_cast<long>(deletion - lines.begin()) + 1;
            errors.clear();
            for (int code : RecordDeletionChecks(c.db, doc, blocked))
                if (code == kHoldingsCheck)  // holdings records: their own deletion, first
                    errors.push_back({at, CheckMessageText(c.db, kHoldingsFirstCheck)});
                else if (code < kOwnPartsChecks)  // what goes along with the record is no finding
                    errors.push_back({at, CheckMessageText(c.db, code)});
            if (errors.empty()) {
                if (std::string why; !DeleteCatalogRecord(c.db, doc, why))
                    return c.Fail("not-served", why);
                PutBlock(r, doc, lines);
                r.errorData.assign(cat::C0203Record::kErrorDataWidth, '0');
                r.errorText1.clear();
                r.flag = "Y";
                r.title1 = std::string(kDemoLibrary) + " " + std::to_string(doc) + " " + Title(lines);
                r.title2 = Title(lines);
                return {kStatusOk, {}, "RECORD DELETED"};
            }
            if (sub == "UPDATE")
                return c.Fail("record-has-dependents", errors.front().second);
        }
        if (sub == "UPDATE" && !errors.empty())
            return c.Fail("record-has-errors", errors.front().second);
        r.errorData = Digits(static_cast<long long>(errors.size()), 2);
        // The findings as the client's lists show them: a heading line first, then a
        // line for each finding with the record line it concerns.
        std::string messages;
        if (!errors.empty())
            AppendEntry(messages, cat::C0209Record::kMessagesWidth, ListLine({{15, "Line"}, {85, "Finding"}}));
        for (const auto& [line, text] : errors) {
            r.errorData += Digits(line, 4);
            AppendEntry(messages, cat::C0209Record::kMessagesWidth,
                        ListLine({{15, std::to_string(line)}, {85, text}}));
        }
        r.errorData.resize(cat::C0203Record::kErrorDataWidth, '0');
        r.errorText1 = errors.empty() ? std::string() : errors.front().second;
        if (check) {
            auto next = c.db.QueryOne("SELECT COUNT(*) + 1 FROM catalog_check", {});
            r.recordKey = "CHK" + Digits(next ? (*next)[0].AsInteger() : 1, 9);
            c.db.Query("INSERT OR REPLACE INTO catalog_check(check_key, messages) VALUES (?, ?)",
                       {r.recordKey, Digits(static_cast<long long>(errors.empty() ? 0 : errors.size() + 1), 4) +
                                         messages});
        }
        const bool store = (sub == "UPDATE" || sub == "UPDATE-CHK") && errors.empty();
        // The library's fix routines (its fix_doc table) and MERGE, which a pasted
        // record's fields run: the fields appended are merged into the record, a field
        // the record has already (tag, indicators and text alike) given once.
        const bool merge = sub == "FIX  MERGE";
        if (merge) {
            // One leader: a record pasted into a new one brings its own, which takes the
            // blank one's place.
            const auto leader = [](const BlockLine& l) { return l.tag.compare(0, 3, "LDR") == 0; };
            const auto blank = [](const BlockLine& l) { return Trimmed(l.text).empty(); };
            if (std::any_of(lines.begin(), lines.end(), [&](const BlockLine& l) { return leader(l) && !blank(l); }))
                std::erase_if(lines, [&](const BlockLine& l) { return leader(l) && blank(l); });
            std::vector<BlockLine> kept;
            for (auto& l : lines)
                if (std::none_of(kept.begin(), kept.end(),
                                 [&](const BlockLine& k) { return k.tag == l.tag && k.text == l.text; }))
                    kept.push_back(std::move(l));
            lines = std::move(kept);
        } else if (sub == "FIX  FIXSP") {
            for (auto& l : lines)
                for (std::size_t at; (at = l.text.find("  ")) != std::string::npos;)
                    l.text.erase(at, 1);
        }
        if (sub == "SORT" || merge) {
            auto rank = [](const BlockLine& l) {
                return l.tag.compare(0, 3, "CAT") == 0   ? 0
                       : l.tag.compare(0, 3, "FMT") == 0 ? 1
                       : l.tag.compare(0, 3, "LDR") == 0 ? 2
                                                         : 3;
            };
            std::stable_sort(lines.begin(), lines.end(), [&](const BlockLine& a, const BlockLine& b) {
                return rank(a) != rank(b) ? rank(a) < rank(b) : a.tag.substr(0, 3) < b.tag.substr(0, 3);
            });
        }
        if (store && holdings) {
            const std::string library = Trimmed(Subfield(lines, "852", 'b'));
            if (library.empty())
                return c.Fail("record-has-errors", "Field 852 $b (the holdings library) is empty");
            if (!c.db.Query("UPDATE catalog_holding SET lib = ?, own_text = ? WHERE hol_doc = ?",
                            {library, Trimmed(Subfield(lines, "852", 'z')), doc}))
                return c.Fail("not-served", c.db.LastError());
            if (auto kept = FindRecord(c.db, doc))
                lines = *kept;
        } else if (store) {
            // The field permissions hold at the server too: a client whose table was
            // changed cannot store fields its user may not change.
            const std::string denied = DeniedFieldChange(c.db, Upper(Trimmed(r.header.staffUser)), doc, lines);
            if (!denied.empty())
                return c.Fail("no-privilege", "field " + denied);
            if (doc <= 0) {
                auto next = c.db.QueryOne(
                    "SELECT MAX(m) + 1 FROM (SELECT MAX(doc) AS m FROM bib UNION ALL "
                    "SELECT MAX(doc) FROM catalog_record)",
                    {});
                doc = next ? static_cast<long>((*next)[0].AsInteger()) : 1;
            }
            // A leader left blank (a new record's) is the server's to fill: the format's own.
            std::string format = "BK";
            for (const auto& l : lines)
                if (l.tag.compare(0, 3, "FMT") == 0 && !Trimmed(l.text).empty())
                    format = Trimmed(l.text);
            for (auto& l : lines)
                if (l.tag.compare(0, 3, "LDR") == 0 && Trimmed(l.text).empty())
                    l.text = format == "VM" ? "00000ngm a2200000 i 4500"
                             : format == "SE" ? "00000nas a2200000 i 4500"
                                              : "00000nam a2200000 i 4500";
            if (!c.db.Begin())
                return c.Fail("not-served", c.db.LastError());
            if (!StoreRecordLines(c.db, doc, lines) || !c.db.Commit()) {
                c.db.Rollback();
                return c.Fail("record-too-big");
            }
        }
        PutBlock(r, doc, lines);
        r.flag = errors.empty() ? "Y" : "N";
        if (store && doc > 0)
            NoteSeen(c.db, r.header.staffUser, doc, lines);
        // CHECK-CAT asks whether the open copy is out of date.
        if (sub == "CHECK-CAT")
            r.flag = doc > 0 && ChangedSinceSeen(c.db, r.header.staffUser, doc) ? "Y" : "N";
        r.title1 = doc > 0 ? std::string(kDemoLibrary) + " " + std::to_string(doc) + " " + Title(lines)
                           : Title(lines);
        r.title2 = Title(lines);
        return {kStatusOk, {}, store ? "RECORD STORED" : "OK"};
    });
}

ServiceAnswer C0209(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0209Record>(image, [&](cat::C0209Record& r) -> Outcome {
        auto row = c.db.QueryOne("SELECT messages FROM catalog_check WHERE check_key = ?", {r.recordKey});
        const std::string stored = row ? (*row)[0].AsText() : "0000";
        r.messageCount = std::stol(stored.substr(0, 4));
        r.messages = stored.substr(4);
        // Every finding of the demo's check is an error: the record cannot be stored
        // over it, so the findings' dialog offers no OK.
        r.messageFlag = r.messageCount > 0 ? "Y" : "N";
        return {};
    });
}

// An HTML page the server made, stored with the served files ("print/<name>"); its
// local path as the reply (the demo's server and clients share one machine).
std::string StorePage(Context& c, const std::string& name, const std::string& html) {
    c.db.Query("INSERT OR REPLACE INTO server_file(folder, name, type, file_date, file_time, print_id, text) "
               "VALUES ('print', ?, 'P', ?, ?, 0, ?)",
               {name, c.today, c.hour, html});
    if (!ServeFileNow("print/" + name, html))
        return {};
    return (std::filesystem::path(ServedFileFolder()) / "print" / name).string();
}

// C1002: the web address of the library's server, which external services are given
// (GET_W_ADDR); the booking calendar of a copy, or of every copy of its record, as a
// page for the browser (GET_MATRIX: each booking's span by copy); and a record's
// information page for the editor's preview (PUT).
ServiceAnswer C1002(Context& c, const std::string& image, const std::string& sub) {
    return Typed<requests::C1002Record>(image, [&](requests::C1002Record& r) -> Outcome {
        if (sub == "GET_W_ADDR") {
            r.replyText = "http://127.0.0.1/demo";
            return {};
        }
        auto bib = c.db.QueryOne("SELECT title, author FROM bib WHERE doc = ?", {r.documentNumber});
        if (!bib)
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        const std::string title = (*bib)[0].AsText();
        std::string html = "<html><body><h3>" + EscapeHtml(title) + "</h3>";
        std::string name;
        if (sub == "GET_MATRIX") {
            bool exact = false;
            for (const auto& p : r.parameters)
                if (Trimmed(p.name) == "EXACT-ITEM")
                    exact = Trimmed(p.value) == "Y";
            std::vector<SqlRow> rows;
            c.db.Query(exact ? "SELECT i.barcode, b.start_date, b.start_time, b.end_date, b.end_time, b.patron "
                               "FROM booking b JOIN item i ON i.doc = b.doc AND i.seq = b.seq "
                               "WHERE b.doc = ? AND b.seq = ? ORDER BY b.start_date, b.start_time"
                             : "SELECT i.barcode, b.start_date, b.start_time, b.end_date, b.end_time, b.patron "
                               "FROM booking b JOIN item i ON i.doc = b.doc AND i.seq = b.seq "
                               "WHERE b.doc = ? AND ? >= 0 ORDER BY i.barcode, b.start_date, b.start_time",
                       {r.documentNumber, r.itemSequence}, &rows);
            html += "<table><tr><th>Copy</th><th>From</th><th>To</th><th>Patron</th></tr>";
            for (const SqlRow& row : rows)
                html += "<tr><td>" + EscapeHtml(row[0].AsText()) + "</td><td>" + row[1].AsText() + " " +
                        Digits(row[2].AsInteger(), 4) + "</td><td>" + row[3].AsText() + " " +
                        Digits(row[4].AsInteger(), 4) + "</td><td>" + EscapeHtml(row[5].AsText()) + "</td></tr>";
            html += "</table>" + std::string(rows.empty() ? "<p>No bookings</p>" : "") + "</body></html>";
            name = "booking-" + std::to_string(r.documentNumber) + "-" + std::to_string(r.itemSequence) + ".html";
        } else {  // PUT
            long items = 0;
            if (auto n = c.db.QueryOne("SELECT COUNT(*) FROM item WHERE doc = ?", {r.documentNumber}))
                items = static_cast<long>((*n)[0].AsInteger());
            html += "<p>" + EscapeHtml((*bib)[1].AsText()) + "</p><p>Record " + std::to_string(r.documentNumber) +
                    ", " + std::to_string(items) + (items == 1 ? " item" : " items") + "</p></body></html>";
            name = "record-" + std::to_string(r.documentNumber) + ".html";
        }
        r.replyText = StorePage(c, name, html);
        if (r.replyText.empty())
            return c.Fail("not-served", "no served file folder");
        return {};
    });
}

// C0914 PERMISSION: whether the staff user may run inventory marking in the library.
// The login already admitted the user; the demo library lets its staff mark.
ServiceAnswer InventoryPermission(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0914Record>(image, [&](cat::C0914Record& r) -> Outcome {
        const std::string library = Upper(Trimmed(r.header.libraryCode));
        if (!c.db.QueryOne("SELECT code FROM library WHERE code = ?", {library}))
            return c.Fail("not-served", "library " + library);
        return {};
    });
}

// The items of the demo: an item (doc, seq) by its administrative record and
// sequence, its barcode, or the record's first item; none for a call number
// (the demo items carry none).
std::optional<SqlRow> FindItem(DemoDatabase& db, const std::string& sub, long doc, long seq,
                               const std::string& barcode) {
    if (sub == "BY-RECKEY")
        return db.QueryOne("SELECT doc, seq, barcode, title FROM item WHERE doc = ? AND seq = ?", {doc, seq});
    if (sub == "BY-DOCNO")
        return db.QueryOne("SELECT doc, 0, '', title FROM item WHERE doc = ? ORDER BY seq LIMIT 1", {doc});
    if (sub == "BY-BARCODE")
        return db.QueryOne("SELECT doc, seq, barcode, title FROM item WHERE barcode = ?", {barcode});
    return std::nullopt;
}

ServiceAnswer C0174(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0174Record>(image, [&](cat::C0174Record& r) -> Outcome {
        const std::size_t end = r.barcode.find_last_not_of(' ');
        const std::string barcode = end == std::string::npos ? std::string() : r.barcode.substr(0, end + 1);
        const auto item = FindItem(c.db, sub, r.documentNumber, r.itemSequence, barcode);
        if (!item)
            return c.Fail("item-not-found");
        r.documentNumber = static_cast<long>((*item)[0].AsInteger());
        r.itemSequence = static_cast<long>((*item)[1].AsInteger());
        r.barcode = (*item)[2].AsText();
        r.itemText = std::string(kDemoLibrary) + " " + Digits(r.documentNumber, 9) + " " + (*item)[3].AsText();
        r.objectLibrary = kDemoLibrary;
        r.objectDocumentNumber = r.documentNumber;
        r.objectSequence = 0;
        return {};
    });
}

// The heading of a holdings record's items: the record's title (of a record the
// cataloguing client stored, as it was sent).
ServiceAnswer C0217(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0217Record>(image, [&](cat::C0217Record& r) -> Outcome {
        const auto lines = FindRecord(c.db, r.documentNumber);
        if (!lines)
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        r.itemHeading = Title(*lines);
        return {};
    });
}

// The administrative record holding the items of a bibliographic record.
ServiceAnswer C0155(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0155Record>(image, [&](cat::C0155Record& r) -> Outcome {
        auto row = c.db.QueryOne("SELECT doc, seq, title FROM item WHERE doc = ? ORDER BY seq LIMIT 1",
                                 {r.objectDocumentNumber});
        if (!row)
            return c.Fail("item-not-found");
        r.documentNumber = static_cast<long>((*row)[0].AsInteger());
        r.itemSequence = 0;
        r.itemText = std::string(kDemoLibrary) + " " + Digits(r.documentNumber, 9) + " " + (*row)[2].AsText();
        return {};
    });
}

// The issues a caption-and-pattern field of the sent record predicts: twelve
// issues of the enumeration its $$8 link names, captioned by the field's
// $$a and $$b ("v.1 no.1" ...), the first selected.
ServiceAnswer C0324(Context& c, const std::string& image, const std::string&) {
    return Typed<murek::C0324Record>(image, [&](murek::C0324Record& r) -> Outcome {
        std::vector<BlockLine> lines;
        const std::string text = r.blockText.substr(0, static_cast<std::size_t>(std::clamp<long>(
                                                          r.blockLength, 0, static_cast<long>(r.blockText.size()))));
        if (r.blockLength <= 0 || !ParseBlock(text, r.blockFieldCount, lines))
            return c.Fail("record-not-found", std::to_string(r.documentNumber));
        const std::string tag = "85" + (r.type.empty() ? std::string("3") : r.type.substr(0, 1));
        const std::string volume = Subfield(lines, tag, 'a'), number = Subfield(lines, tag, 'b');
        if (volume.empty())
            return c.Fail("record-not-found", tag);
        std::vector<std::string> issues;
        const long enumeration = std::max<long>(r.link, 1);
        for (int n = 1; n <= 12; ++n)
            issues.push_back(ListLine({{40, volume + std::to_string(enumeration) +
                                                (number.empty() ? "" : " " + number + std::to_string(n))}}));
        r.page.clear();
        AppendEntry(r.page, 50000, ListLine({{40, "Issue"}}));
        long n = 0;
        const long wanted = std::min<long>(std::max<long>(r.count, 0), 50);
        for (long i = std::max<long>(r.firstPosition, 1) - 1; i < static_cast<long>(issues.size()) && n < wanted; ++i) {
            if (!AppendEntry(r.page, 50000, issues[static_cast<std::size_t>(i)]))
                break;
            ++n;
        }
        r.count = n;
        r.total = static_cast<long>(issues.size());
        r.selectedPosition = 1;
        return {};
    });
}

// A record printed on the server (C0204): the record as the client sent it, one field a
// line with its subfield marks shown as "$a", under a heading with the printout's format.
ServiceAnswer C0204(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0204Record>(image, [&](cat::C0204Record& r) -> Outcome {
        std::vector<BlockLine> lines;
        r.fileName.clear();
        if (r.blockLength < 0 || r.blockLength > cat::kBlockTextWidth ||
            !ParseBlock(r.blockText.substr(0, static_cast<std::size_t>(r.blockLength)), r.blockFieldCount,
                        lines))
            return c.Fail("bad-record");
        const std::string format = Upper(Trimmed(r.printFormat));
        std::vector<std::string> text = {"DEMO - Record " + std::to_string(r.blockNumber) +
                                             (format.empty() ? std::string() : " (" + format + ")"),
                                         "Printed " + ShownDate(c.today), ""};
        for (const BlockLine& l : lines) {
            std::string shown;
            for (std::size_t i = 0; i < l.text.size(); ++i) {
                if (l.text.compare(i, 2, "$$") == 0 && i + 2 < l.text.size()) {
                    shown += (shown.empty() ? "$" : " $") + std::string(1, l.text[i + 2]) + " ";
                    i += 2;
                } else {
                    shown += l.text[i];
                }
            }
            text.push_back(Column(l.tag, 6) + shown);
        }
        const auto printed = StorePrintout(c, "record", std::to_string(r.blockNumber), text);
        if (!printed)
            return c.Fail("not-served", c.db.LastError());
        r.fileName = *printed;
        return {};
    });
}

// --- The union catalogue ----------------------------------------------------------------------
//
// The demo's own union catalogue (table union_catalog, area union_catalog): a local record
// is added to it (C0214 INSERT, after the similar-records check C0224), replaced, renamed
// or deleted there, and its location fields (EXTLC) sent (C0225). A linked record carries
// the union catalogue's code in its field EXTDB; the union catalogue keeps its own copy of
// the record's text under a remote key.

// The union catalogue's code from a request (a field text may come with its "$$a").
std::string UnionCode(const std::string& given) {
    std::string code = Trimmed(given);
    if (code.rfind("$$a", 0) == 0)
        code = Trimmed(code.substr(3));
    return Upper(code);
}

// A record as the union catalogue keeps it: one field a line, tag, script and text; the
// server's own fields (FMT, CAT, EXTDB, EXTLC) are not part of it.
std::string UnionText(const std::vector<BlockLine>& lines) {
    std::string text;
    for (const BlockLine& l : lines) {
        const std::string tag = l.tag.substr(0, 3);
        if (tag == "FMT" || tag == "CAT" || l.tag.rfind("EXT", 0) == 0)
            continue;
        text += l.Whole() + "\n";
    }
    return text;
}

// The converted record the union-catalogue dialog shows: a language digit, a type digit,
// the record syntax ('2') and the record.
std::string ConvertedRecord(const std::vector<BlockLine>& lines) {
    return "002" + UnionText(lines);
}

// The local record with its link field set (or dropped, with its location fields).
std::vector<BlockLine> WithLink(std::vector<BlockLine> lines, const std::string& code, bool linked) {
    std::erase_if(lines,
                  [&](const BlockLine& l) { return l.tag == "EXTDB" || (!linked && l.tag == "EXTLC"); });
    if (linked)
        lines.push_back({"EXTDB", 'L', code});
    return lines;
}

bool StoreRecord(Context& c, long doc, const std::vector<BlockLine>& lines) {
    return StoreRecordLines(c.db, doc, lines);
}

// The record lines a request sent in its block (none when it sent no block).
bool SentLines(const cat::C0214Record& r, std::vector<BlockLine>& lines) {
    if (r.blockFieldCount <= 0)
        return false;
    return r.blockLength >= 0 && r.blockLength <= cat::kBlockTextWidth &&
           ParseBlock(r.blockText.substr(0, static_cast<std::size_t>(r.blockLength)), r.blockFieldCount,
                      lines);
}

ServiceAnswer C0214(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0214Record>(image, [&](cat::C0214Record& r) -> Outcome {
        const std::string code = UnionCode(r.remoteKey);
        const long doc = r.documentNumber;
        const long kind = r.requestKind;
        r.convertedFlag = "0";
        if (!c.db.QueryOne("SELECT 1 FROM union_catalog WHERE code = ?", {code}))
            return c.Fail("union-unknown", code);
        auto local = FindRecord(c.db, doc);
        if (!local)
            return c.Fail("record-not-found", std::to_string(doc));
        std::vector<BlockLine> sent;
        const bool hasSent = SentLines(r, sent);
        const bool linked =
            c.db.QueryOne("SELECT 1 FROM union_record WHERE code = ? AND doc = ?", {code, doc}).has_value();
        const std::string given = r.recordText;
        r.recordText.clear();
        if (sub == "INSERT" && linked)
            return c.Fail("union-linked", code);
        if ((sub == "REPLACE" || sub == "DELETE") && !linked)
            return c.Fail("union-not-linked", code);
        const std::vector<BlockLine>& record = hasSent ? sent : *local;
        if (kind == 1 && sub != "DELETE") {
            // What the union catalogue would receive, for the cataloguer to confirm.
            r.recordText = ConvertedRecord(record);
            r.convertedFlag = "1";
            return {};
        }
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        auto fail = [&](const std::string& key, const std::string& detail = {}) {
            c.db.Rollback();
            return c.Fail(key, detail);
        };
        bool ok = true;
        std::vector<BlockLine> result = *local;
        if (sub == "DELETE") {
            ok = c.db.Query("DELETE FROM union_record WHERE code = ? AND doc = ?", {code, doc}) &&
                 c.db.Query("DELETE FROM union_location WHERE code = ? AND doc = ?", {code, doc});
            result = WithLink(result, code, false);
            ok = ok && StoreRecord(c, doc, result);
        } else if (sub == "INSERT" && (kind == 2 || kind == 3)) {
            const std::string text = kind == 3 && !Trimmed(given).empty() ? given : UnionText(record);
            ok = c.db.Query(
                "INSERT INTO union_record(code, doc, remote_key, text, changed) VALUES (?, ?, ?, ?, ?)",
                {code, doc, code + "-" + Digits(doc, 9), text, c.today});
            result = WithLink(result, code, true);
            ok = ok && StoreRecord(c, doc, result);
        } else if (sub == "REPLACE" && kind == 2) {
            ok = c.db.Query("UPDATE union_record SET text = ?, changed = ? WHERE code = ? AND doc = ?",
                            {UnionText(record), c.today, code, doc});
        } else if (sub == "REPLACE" && (kind == 3 || kind == 4)) {
            if (Trimmed(given).empty())
                return fail("union-text-needed");
            ok = c.db.Query("UPDATE union_record SET text = ?, changed = ? WHERE code = ? AND doc = ?",
                            {given, c.today, code, doc});
        } else if (sub == "REPLACE" && kind == 5) {
            // One field (a heading's new form) in its local-file line form: the union
            // catalogue's field of that tag takes it.
            const std::string line = TrimmedRight(given);
            if (line.size() < 6)
                return fail("union-text-needed");
            auto kept =
                c.db.QueryOne("SELECT text FROM union_record WHERE code = ? AND doc = ?", {code, doc});
            std::string text = kept ? (*kept)[0].AsText() : std::string();
            std::string out;
            bool replaced = false;
            std::size_t pos = 0;
            while (pos < text.size()) {
                std::size_t end = text.find('\n', pos);
                if (end == std::string::npos)
                    end = text.size();
                std::string field = text.substr(pos, end - pos);
                if (!replaced && field.compare(0, 3, line, 0, 3) == 0) {
                    field = line;
                    replaced = true;
                }
                out += field + "\n";
                pos = end + 1;
            }
            if (!replaced)
                out += line + "\n";
            ok = c.db.Query("UPDATE union_record SET text = ?, changed = ? WHERE code = ? AND doc = ?",
                            {out, c.today, code, doc});
        } else {
            return fail("union-kind", sub + " " + std::to_string(kind));
        }
        if (!ok || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        PutBlock(r, doc, result);
        r.convertedFlag = "1";
        return {};
    });
}

// C0224: records of the union catalogue like the one about to be sent (the same title
// proper), as a "SIMILAR_RECORDS" list; without any, the record as it would be sent.
ServiceAnswer C0224(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0224Record>(image, [&](cat::C0224Record& r) -> Outcome {
        const std::string code = UnionCode(r.remoteKey);
        const long doc = r.documentNumber;
        r.answer.clear();
        if (!c.db.QueryOne("SELECT 1 FROM union_catalog WHERE code = ?", {code}))
            return c.Fail("union-unknown", code);
        auto local = FindRecord(c.db, doc);
        if (!local)
            return c.Fail("record-not-found", std::to_string(doc));
        const std::string title = Upper(Trimmed(Title(*local)));
        std::vector<SqlRow> rows;
        c.db.Query("SELECT doc, text FROM union_record WHERE code = ? AND doc <> ? ORDER BY doc", {code, doc},
                   &rows);
        std::vector<std::string> similar;
        for (const SqlRow& row : rows) {
            const std::string text = row[1].AsText();
            const std::size_t at = text.find("\n245");
            const std::string field = at == std::string::npos
                                          ? std::string()
                                          : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
            const std::size_t mark = field.find("$$a");
            const std::string other = mark == std::string::npos
                                          ? std::string()
                                          : field.substr(mark + 3, field.find("$$", mark + 3) - mark - 3);
            if (!title.empty() && Upper(Trimmed(other)) == title)
                similar.push_back(text);
        }
        if (similar.empty()) {
            r.answer = UnionText(*local);
            return {};
        }
        std::string answer = "SIMILAR_RECORDS " + std::to_string(similar.size()) + "\n";
        for (std::size_t i = 0; i < similar.size(); ++i) {
            const std::string section = "RECORD #" + std::to_string(i + 1) + "\n" + similar[i];
            if (answer.size() + section.size() > static_cast<std::size_t>(cat::C0224Record::kAnswerWidth))
                break;
            answer += section;
        }
        r.answer = answer;
        return {};
    });
}

// C0225: the record's location fields in the union catalogue, by kind ("1" every
// location, "2" the owning library's, "3" the managing library's): added, removed, or
// updated (put in again under the kind).
ServiceAnswer C0225(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0225Record>(image, [&](cat::C0225Record& r) -> Outcome {
        const std::string code = UnionCode(r.firstKey);
        const std::string kind = Trimmed(r.secondKey);
        const long doc = r.documentNumber;
        if (!c.db.QueryOne("SELECT 1 FROM union_record WHERE code = ? AND doc = ?", {code, doc}))
            return c.Fail("union-not-linked", code);
        if (kind != "1" && kind != "2" && kind != "3")
            return c.Fail("union-kind", kind);
        if (r.locationCount < 0 || r.locationCount > cat::C0225Record::kLocationPlaces)
            return c.Fail("union-kind", std::to_string(r.locationCount));
        std::vector<std::string> lines;
        for (long i = 0; i < r.locationCount; ++i) {
            const std::string line = TrimmedRight(r.locations[static_cast<std::size_t>(i)]);
            if (line.rfind("EXTLC", 0) != 0)
                return c.Fail("union-location", line.substr(0, 20));
            lines.push_back(line);
        }
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        bool ok = true;
        for (const std::string& line : lines) {
            if (sub == "REMOVE")
                ok = ok &&
                     (kind == "1"
                          ? c.db.Query("DELETE FROM union_location WHERE code = ? AND doc = ? AND line = ?",
                                       {code, doc, line})
                          : c.db.Query("DELETE FROM union_location WHERE code = ? AND doc = ? AND kind = ? "
                                       "AND line = ?",
                                       {code, doc, kind, line}));
            else
                ok = ok &&
                     c.db.Query(
                         "INSERT OR IGNORE INTO union_location(code, doc, kind, line) VALUES (?, ?, ?, ?)",
                         {code, doc, kind, line});
        }
        if (!ok || !c.db.Commit()) {
            const std::string why = c.db.LastError();
            c.db.Rollback();
            return c.Fail("not-served", why);
        }
        return {};
    });
}

}  // namespace

std::string StoredRecordTitle(DemoDatabase& db, long doc) {
    auto stored = db.QueryOne("SELECT fields, block FROM catalog_record WHERE doc = ?", {doc});
    std::vector<BlockLine> lines;
    if (!stored || !ParseBlock((*stored)[1].AsText(), static_cast<long>((*stored)[0].AsInteger()), lines))
        return {};
    return Title(lines);
}

std::vector<ServiceRow> CatalogServices() {
    return {
        {"C0202", {cat::C0202Record::kWireLength, {"", "OPAC"}, &C0202}},
        {"C0203",
         {cat::C0203Record::kWireLength,
          {"CHECK", "UPDATE-CHK", "UPDATE", "SORT", "GET-BAR", "CHECK-CAT", "FIX  MERGE", "FIX  FIXSP"},
          &C0203}},
        {"C0204", {cat::C0204Record::kWireLength, {""}, &C0204}},
        {"C0214", {cat::C0214Record::kWireLength, {"INSERT", "REPLACE", "DELETE"}, &C0214}},
        {"C0224", {cat::C0224Record::kWireLength, {"INSERT", "UPDATE"}, &C0224}},
        {"C0225", {cat::C0225Record::kWireLength, {"ADD", "REMOVE", "UPDATE"}, &C0225}},
        {"C0209", {cat::C0209Record::kWireLength, {""}, &C0209}},
        {"C0914", {cat::C0914Record::kWireLength, {"PERMISSION"}, &InventoryPermission}},
        {"C1002", {requests::C1002Record::kWireLength, {"GET_W_ADDR", "GET_MATRIX", "PUT"}, &C1002}},
        {"C0174",
         {cat::C0174Record::kWireLength, {"BY-RECKEY", "BY-DOCNO", "BY-BARCODE", "BY-CALLNO"}, &C0174}},
        {"C0217", {cat::C0217Record::kWireLength, {""}, &C0217}},
        {"C0155", {cat::C0155Record::kWireLength, {""}, &C0155}},
        {"C0324", {murek::C0324Record::kWireLength, {""}, &C0324}},
    };
}

}  // namespace vorla::demo::service
