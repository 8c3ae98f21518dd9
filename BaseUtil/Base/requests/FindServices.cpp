/*
 * Turns each find or result-set operation into a filled record, passes it to Run and keeps what
 * the later accessors return. An operation gives Run one lambda that fills the record and, where a
 * result is kept, a second that reads it back. In C1011 the find variants meet in RunFind, while
 * load, refine and combine call Run themselves; all of them end in TakeCurrentSet. Length and
 * count checks stand before Run, so a refused call leaves the kept result as it was. Query entries
 * are collected with ResetQuery and AddQueryEntry before a find and stay in place until the next
 * reset.
 */
#include "requests/FindServices.h"

#include <algorithm>

#include "platform/fs/Files.h"

namespace vorla::requests {

namespace {

// "(code = (value))"
std::string Clause(std::string_view code, std::string_view value) {
    // The brackets, spaces and equals sign add 7 characters, which count towards the 500 of the
    // query field. With a 3-character code, a single row therefore leaves 490 for the value.
    std::string clause = "(";
    clause += code;
    clause += " = (";
    clause += value;
    clause += "))";
    return clause;
}

// " op (code = (value))", with AND when no operator was chosen; empty without a value.
std::string FollowingClause(std::string_view op, std::string_view code, std::string_view value) {
    // Without a value the operator goes too, so a query never ends in a bare "AND".
    if (value.empty())
        return {};
    // The leading space lets FindSimpleQuery join its parts by plain concatenation.
    std::string part = " ";
    part += op.empty() ? std::string_view("AND") : op;
    part += ' ';
    part += Clause(code, value);
    return part;
}

// Exactly 500 still fits and 501 does not. The bound is the constant that also sets the field's
// width, so check and field change together.
bool FitsQuery(std::string_view query) {
    return query.size() <= static_cast<std::size_t>(C1011Record::kQueryWidth);
}

}  // namespace

// C1011 ---------------------------------------------------------------------

C1011Request::C1011Request() = default;

// Clears the texts as well as the count, because RunFind copies the whole array and does not look
// at the count; an old entry left behind would go out with the next find.
void C1011Request::ResetQuery() {
    queryEntryCount_ = 0;
    for (auto& entry : queryEntries_) entry.clear();
}

// The count doubles as the index of the next free entry. Once the array is full the text is
// dropped and the same count comes back, so a caller sees a full array by a return value that no
// longer grows.
int C1011Request::AddQueryEntry(std::string_view text) {
    if (queryEntryCount_ < ResultSetInfo::kQueryEntries)
        queryEntries_[static_cast<std::size_t>(queryEntryCount_++)] = std::string(text);
    return queryEntryCount_;
}

// Builds up to three clauses from left to right. With row 1 empty, row 2 "a" and row 3 "b", row 2
// becomes the first clause and its old place is emptied, giving "(code2 = (a)) operator3 (code3 =
// (b))"; operator2 drops out with the emptied row.
std::string C1011Request::FindSimpleQuery(std::string_view code1, std::string_view value1,
                                          std::string_view code2, std::string_view value2,
                                          std::string_view code3, std::string_view value3,
                                          std::string_view operator2, std::string_view operator3) {
    // An empty first row takes the next filled row; only one row moves up.
    if (value1.empty()) {
        if (!value2.empty()) {
            code1 = code2;
            value1 = value2;
            // The moved row must be emptied here, or its clause would appear twice.
            code2 = {};
            value2 = {};
        } else if (!value3.empty()) {
            // Reached when row 3 alone has a value. The result is then a single clause and neither
            // operator is used.
            code1 = code3;
            value1 = value3;
            code3 = {};
            value3 = {};
        }
    }
    return Clause(code1, value1) + FollowingClause(operator2, code2, value2) +
           FollowingClause(operator3, code3, value3);
}

// "SET = 1" means the first slot of the record's set numbers, not a set whose number is 1;
// RefineSet puts the real number into that slot. With "AND", a code "X" and the value "river" the
// text is "SET = 1 AND X = (river)".
std::string C1011Request::RefineQuery(std::string_view op, std::string_view code, std::string_view value) {
    std::string query = "SET = 1 ";
    query += op;
    query += ' ';
    query += code;
    query += " = (";
    query += value;
    query += ')';
    return query;
}

// Names the sets by their position in the record's set numbers, counted from 1. For three sets and
// "OR" it gives "SET = 1 OR SET = 2 OR SET = 3".
std::string C1011Request::CombineQuery(int count, std::string_view op) {
    std::string query;
    // Stops one short of the count, so the last set is added below without an operator after it.
    for (int i = 1; i < count; ++i) {
        query += "SET = " + std::to_string(i) + ' ';
        query += op;
        query += ' ';
    }
    // Keeps a count of 0 from producing "SET = 0"; the text stays empty.
    if (count >= 1)
        query += "SET = " + std::to_string(count);
    return query;
}

// Has the same form as a one-row find. The length is not checked here but in RunFind, when the
// text is sent through Execute.
std::string C1011Request::HeadingScanQuery(std::string_view indexCode, std::string_view heading) {
    return Clause(indexCode, heading);
}

std::string_view C1011Request::FindMode(bool adjacent, bool accurate) {
    // Both flags must be tested first; otherwise the "Y" case would also catch a find that is
    // adjacent and accurate.
    if (adjacent && accurate)
        return "B";
    if (adjacent)
        return "Y";
    if (accurate)
        return "N";
    return "M";
}

// Copies the reply out of the record into a set of its own, so CurrentSet() does not depend on
// what the record holds later. The new set is completed before it replaces the old one, which also
// means that a `library` referring to the current set's own code is copied before that code is
// overwritten.
void C1011Request::TakeCurrentSet(const std::string& library) {
    const C1011Record& r = *record_;
    ResultSetInfo set;
    // The library the header named: the reply's copy of the header is not relied on.
    set.libraryCode = library;
    set.databaseCode = r.databaseCode;
    set.queryEntries = r.queryEntries;
    set.listOption = 0;
    set.setAttribute = r.setAttribute;
    set.queryScript = r.queryScript;
    set.queryText = r.queryText;
    set.descriptionScript = "L";
    set.description = r.description;
    set.documentCount = r.documentCount;
    set.listedCount = r.listedCount;
    set.setNumber = r.setNumber;
    currentSet_ = std::move(set);
}

// Common path of the finds that bring a full query text. Both texts are measured before Run, and
// the views in `find` are turned into strings while the record is filled, so they need to last no
// longer than this call.
RequestResult& C1011Request::RunFind(RequestResult& out, const std::string& library,
                                     const std::string& database, const Find& find) {
    if (!FitsQuery(find.query))
        return RefuseMisfit(out, "query text");
    if (find.requestText.size() > kMaxRequestText)
        return RefuseMisfit(out, "request text");
    return Run(
        out, {.subFunction = find.subFunction, .library = library},
        [&] {
            C1011Record& r = *record_;
            r.databaseCode = database;
            // Sends the entries gathered so far. They are not cleared afterwards, so a following
            // find sends them again unless ResetQuery is called.
            r.queryEntries = queryEntries_;
            r.limit = kFindLimit;
            r.queryScript = std::string(find.queryScript);
            r.queryText = std::string(find.query);
            r.findMode = std::string(find.findMode);
            if (!find.requestText.empty())
                r.header.extraText = std::string(find.requestText);
        },
        [&] { TakeCurrentSet(library); });
}

// Names an existing set by number and sends no query. The reply is taken over just like that of a
// find, so the loaded set becomes the current one.
RequestResult& C1011Request::LoadSet(RequestResult& out, const std::string& library, long setNumber) {
    return Run(
        out, {.subFunction = "LOAD-SET", .library = library},
        [&] {
            record_->limit = 0;
            record_->setNumber = setNumber;
        },
        [&] { TakeCurrentSet(library); });
}

RequestResult& C1011Request::FindSimple(RequestResult& out, const std::string& library,
                                        const std::string& database, std::string_view code1,
                                        std::string_view queryScript, std::string_view value1,
                                        std::string_view findMode, std::string_view code2,
                                        std::string_view value2, std::string_view code3,
                                        std::string_view value3, std::string_view operator2,
                                        std::string_view operator3) {
    // The text needs a name of its own here: RunFind receives a view of it, which must stay valid
    // until the call returns.
    const std::string query =
        FindSimpleQuery(code1, value1, code2, value2, code3, value3, operator2, operator3);
    return RunFind(out, library, database,
                   {.query = query, .queryScript = queryScript, .findMode = findMode});
}

RequestResult& C1011Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& database, std::string_view query,
                                     std::string_view queryScript, std::string_view findMode,
                                     std::string_view subFunction) {
    return RunFind(
        out, library, database,
        {.subFunction = subFunction, .query = query, .queryScript = queryScript, .findMode = findMode});
}

// Uses find mode "N", the accurate one of FindMode, and leaves the sub-function empty. The request
// text has its own limit and does not count towards the query's 500 characters.
RequestResult& C1011Request::FindWithRequestText(RequestResult& out, const std::string& library,
                                                 const std::string& database, std::string_view queryScript,
                                                 std::string_view requestText, std::string_view query) {
    return RunFind(out, library, database,
                   {.query = query, .queryScript = queryScript, .findMode = "N", .requestText = requestText});
}

// Searches within `set`. Its entries, attribute and query script are carried over from the earlier
// find, so only the new condition has to be given. `set` may be CurrentSet() itself, as it is read
// while the record is filled, before the reply replaces it.
RequestResult& C1011Request::RefineSet(RequestResult& out, const std::string& library,
                                       const std::string& database, const ResultSetInfo& set,
                                       std::string_view code, std::string_view op, std::string_view value,
                                       std::string_view findMode) {
    const std::string query = RefineQuery(op, code, value);
    if (!FitsQuery(query))
        return RefuseMisfit(out, "query text");
    return Run(
        out, {.library = library},
        [&] {
            C1011Record& r = *record_;
            r.databaseCode = database;
            r.queryEntries = set.queryEntries;
            r.setAttribute = set.setAttribute;
            r.limit = kFindLimit;
            // This is the slot that "SET = 1" in the query refers to.
            r.setNumbers[0] = set.setNumber;
            r.queryScript = set.queryScript;
            r.queryText = query;
            r.findMode = std::string(findMode);
        },
        [&] { TakeCurrentSet(library); });
}

RequestResult& C1011Request::CombineSets(RequestResult& out, const std::string& library,
                                         const std::string& database, std::span<const ResultSetInfo> sets,
                                         std::string_view op) {
    // Must come before the record is filled, since the loop below writes one array slot for each
    // set.
    if (sets.empty() || sets.size() > static_cast<std::size_t>(C1011Record::kMaxSets))
        return RefuseMisfit(out, "set numbers");
    const std::string query = CombineQuery(static_cast<int>(sets.size()), op);
    // The count check alone is not enough, because the text grows with each set: with "OR", 42
    // sets give 491 characters, but 43 give 503 and are refused.
    if (!FitsQuery(query))
        return RefuseMisfit(out, "query text");
    return Run(
        out, {.library = library},
        [&] {
            C1011Record& r = *record_;
            r.databaseCode = database;
            r.limit = kFindLimit;
            // The order matters: sets[0] becomes "SET = 1" in the query, sets[1] "SET = 2" and so
            // on.
            for (std::size_t i = 0; i < sets.size(); ++i) r.setNumbers[i] = sets[i].setNumber;
            r.queryScript = "L";
            r.queryText = query;
            r.findMode = "N";
        },
        [&] { TakeCurrentSet(library); });
}

// C1010 ---------------------------------------------------------------------

C1010Request::C1010Request() = default;

// Asks for up to 4000 document numbers. The count field works both ways: it carries that maximum
// out and the set's count back.
RequestResult& C1010Request::GetSet(RequestResult& out, const std::string& library, long setNumber,
                                    long second) {
    return Run(
        out, {.subFunction = "GET-SET", .library = library},
        [&] {
            record_->setNumber = setNumber;
            record_->secondNumber = second;
            record_->documentCount = C1010Record::kMaxDocuments;
        },
        [&] {
            const C1010Record& r = *record_;
            // The count says how many to show; the field holds at most 4000.
            const long count = std::max(0L, r.documentCount);
            // A reply counting 5200 documents keeps 4000 and marks the list as cut; a count of
            // exactly 4000 is not cut. A negative count has already become 0, so the range copied
            // below never runs backwards.
            const auto kept = std::min<long>(count, C1010Record::kMaxDocuments);
            documents_.assign(r.documentNumbers.begin(), r.documentNumbers.begin() + kept);
            listCut_ = kept < count;
        });
}

// Makes a set from the given numbers, in their order. An empty list passes the check and is sent
// with a count of 0.
RequestResult& C1010Request::CreateSet(RequestResult& out, const std::string& library,
                                       const std::string& database, std::span<const long> numbers) {
    if (numbers.size() > static_cast<std::size_t>(C1010Record::kMaxDocuments))
        return RefuseMisfit(out, "document numbers");
    return Run(
        out, {.subFunction = "CREATE-SET", .library = library},
        [&] {
            C1010Record& r = *record_;
            r.databaseCode = database;
            r.secondNumber = 0;
            r.documentCount = static_cast<long>(numbers.size());
            // Stays within the array because of the size check above. The count set before it
            // tells how many of the slots belong to the new set.
            std::copy(numbers.begin(), numbers.end(), r.documentNumbers.begin());
        },
        [&] { createdSet_ = record_->setNumber; });
}

// C1009 ---------------------------------------------------------------------

C1009Request::C1009Request() = default;

// The document number and link code go out, and the number of the new set is read from the
// record's set number.
RequestResult& C1009Request::CreateSet(RequestResult& out, const std::string& library, long documentNumber,
                                       const std::string& linkCode) {
    return Run(
        out, {.subFunction = "CREATE-SET", .library = library},
        [&] {
            record_->documentNumber = documentNumber;
            record_->linkCode = linkCode;
        },
        [&] { createdSet_ = record_->setNumber; });
}

// C1018 ---------------------------------------------------------------------

C1018Request::C1018Request() = default;

RequestResult& C1018Request::Execute(RequestResult& out, const std::string& library, long setNumber,
                                     const std::string& nameScript, const std::string& name) {
    // Passes no second lambda, since nothing of the reply is kept; the outcome is known from `out`
    // alone.
    return Run(out, {.library = library}, [&] {
        record_->setNumber = setNumber;
        record_->nameScript = nameScript;
        record_->setName = name;
    });
}

// C1019 ---------------------------------------------------------------------

C1019Request::C1019Request() = default;

RequestResult& C1019Request::SetToFile(RequestResult& out, const std::string& library, long setNumber,
                                       const std::string& fileName, bool overwrite) {
    // The set number goes out here, while FileToSet below reads the same field as its result.
    return Run(
        out, {.subFunction = "SETTOFILE", .library = library},
        [&] {
            record_->overwrite = overwrite ? "Y" : "N";
            record_->setNumber = setNumber;
            // Compared without regard to case, so "y" also counts as yes; an empty or other text
            // gives false.
            record_->fileName = fileName;
        },
        [&] { fileExists_ = platform::EqualsNoCase(record_->fileExists, "Y"); });
}

RequestResult& C1019Request::FileToSet(RequestResult& out, const std::string& library,
                                       const std::string& fileName) {
    return Run(
        out, {.subFunction = "FILETOSET", .library = library}, [&] { record_->fileName = fileName; },
        [&] { loadedSet_ = record_->setNumber; });
}

// C1021 ---------------------------------------------------------------------

C1021Request::C1021Request() = default;

RequestResult& C1021Request::Execute(RequestResult& out, const std::string& library, long setNumber,
                                     const std::string& sortOrder, const std::string& key1,
                                     const std::string& key2, const std::string& key3) {
    return Run(out, {.library = library}, [&] {
        record_->setNumber = setNumber;
        // Replaces all three keys together, so a key passed as empty text cannot leave an earlier
        // one in its slot.
        record_->sortKeys = {key1, key2, key3};
        record_->sortOrder = sortOrder;
    });
}

}  // namespace vorla::requests
