/*
 * Declares, for each service, a record with the values exchanged and a request class that fills it
 * and keeps the results. Each record lists its fields with their widths in Fields(), and
 * RecordRequest works on that record type. The request classes are singletons, so the results they
 * keep are shared by everyone using the instance and last until a later operation writes them
 * again. A caller therefore runs an operation, looks at its RequestResult and then reads the
 * accessors before starting another. The C1018 and C1021 classes keep no result of their own.
 */
#pragma once
// Find and result-set services: find and load sets (C1011), sets from
// document numbers (C1010), the set of a set link (C1009), set names (C1018),
// sets in server files (C1019) and sorting a set (C1021).
//
// Query texts are built as strings and must fit the 500-character query
// field whole: a query cut to the field would search for something else, so
// a longer one is refused with nothing sent. Lists longer than their field
// (150 sets, 4000 document numbers) are refused the same way.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "requests/ResultSetInfo.h"
#include "requests/ServiceRequest.h"

namespace vorla::requests {

// C1011 ---------------------------------------------------------------------

struct C1011Record : Record<C1011Record> {
    static constexpr std::string_view kServiceCode = "C1011";
    // Has to follow a change of any width or array size in Fields(): one more set number, for
    // example, would add 6.
    static constexpr int kWireLength = 5740;
    // Used both for the field below and for the check before sending, which keeps the two equal.
    static constexpr int kQueryWidth = 500;
    // Sizes the array of set numbers and is the upper bound that CombineSets checks, so raising it
    // changes both.
    static constexpr int kMaxSets = 150;

    std::string databaseCode;
    std::array<std::string, ResultSetInfo::kQueryEntries> queryEntries;
    long setAttribute = 0;
    // The finds send kFindLimit here and LoadSet sends 0.
    long limit = 0;
    // The query text refers to these by position from 1: "SET = 2" means setNumbers[1]. RefineSet
    // uses the first slot, CombineSets one slot per set.
    std::array<long, kMaxSets> setNumbers{};
    std::string queryScript;
    std::string queryText;
    std::string description;
    std::string findMode;
    long documentCount = 0;
    long listedCount = 0;
    // LoadSet sends the wanted number here; after each operation the number of the current set is
    // read from it.
    long setNumber = 0;

    // For an array the width is that of one element, so the 150 set numbers take 900 characters.
    // The members must keep matching kinds: Text for strings, Number for longs.
    static constexpr auto Fields() {
        return FieldList(Text("database code", 20, &C1011Record::databaseCode),
                         Text("query entries", 3, &C1011Record::queryEntries),
                         Number("set attribute", 6, &C1011Record::setAttribute),
                         Number("limit", 3, &C1011Record::limit),
                         Number("set numbers", 6, &C1011Record::setNumbers),
                         Text("query script", 1, &C1011Record::queryScript),
                         Text("query text", kQueryWidth, &C1011Record::queryText),
                         Text("description", 2000, &C1011Record::description),
                         Text("find mode", 1, &C1011Record::findMode),
                         Number("document count", 9, &C1011Record::documentCount),
                         Number("listed count", 9, &C1011Record::listedCount),
                         Number("set number", 6, &C1011Record::setNumber));
    }
};

class C1011Request : public RecordRequest<C1011Record>, public Singleton<C1011Request> {
  public:
    // The largest number that the three digits of the limit field can hold; 1000 would need a
    // wider field.
    static constexpr long kFindLimit = 999;
    // A text of exactly 2000 characters still passes; a longer one is refused before anything is
    // sent.
    static constexpr std::size_t kMaxRequestText = 2000;

    C1011Request();

    // Call this before gathering the entries of a new query, as a find leaves the old ones in
    // place.
    void ResetQuery();
    // Copies `text` into the next free entry; returns the number of entries used.
    int AddQueryEntry(std::string_view text);

    // Makes an existing set the current one. The entries gathered with AddQueryEntry are neither
    // sent nor changed.
    RequestResult& LoadSet(RequestResult& out, const std::string& library, long setNumber);
    // Up to three rows of field code and value; empty texts stand for rows not given.
    RequestResult& FindSimple(RequestResult& out, const std::string& library, const std::string& database,
                              std::string_view code1, std::string_view queryScript, std::string_view value1,
                              std::string_view findMode, std::string_view code2, std::string_view value2,
                              std::string_view code3, std::string_view value3, std::string_view operator2,
                              std::string_view operator3);
    // A ready query; `subFunction` empty for a find, "SFIND" for a remote heading scan.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& database,
                           std::string_view query, std::string_view queryScript, std::string_view findMode,
                           std::string_view subFunction);
    // A union-catalogue request text (up to 2000 characters) travels in the
    // header's extra-text field beside the query.
    RequestResult& FindWithRequestText(RequestResult& out, const std::string& library,
                                       const std::string& database, std::string_view queryScript,
                                       std::string_view requestText, std::string_view query);
    // Narrows or widens `set` by one more condition. The entries come from `set`, not from
    // AddQueryEntry, and the result becomes the current set, while `set` itself is left as it is
    // unless it is CurrentSet().
    RequestResult& RefineSet(RequestResult& out, const std::string& library, const std::string& database,
                             const ResultSetInfo& set, std::string_view code, std::string_view op,
                             std::string_view value, std::string_view findMode);
    // 1 to 150 sets of one database.
    RequestResult& CombineSets(RequestResult& out, const std::string& library, const std::string& database,
                               std::span<const ResultSetInfo> sets, std::string_view op);

    // The query texts, as the operations send them.
    static std::string FindSimpleQuery(std::string_view code1, std::string_view value1,
                                       std::string_view code2, std::string_view value2,
                                       std::string_view code3, std::string_view value3,
                                       std::string_view operator2, std::string_view operator3);
    // The text counts on the set's number standing in the first slot of the record's set numbers,
    // so it has no meaning without that.
    static std::string RefineQuery(std::string_view op, std::string_view code, std::string_view value);
    // Numbers the sets from 1 to `count`; a count of 0 or less gives an empty text.
    static std::string CombineQuery(int count, std::string_view op);
    // The browse form's remote heading scan ("SFIND").
    static std::string HeadingScanQuery(std::string_view indexCode, std::string_view heading);
    // "B" both, "Y" adjacent alone, "N" accurate alone, "M" neither.
    static std::string_view FindMode(bool adjacent, bool accurate);

    // Refers to the stored set, whose content changes with the next successful find, refine,
    // combine or load. Copy it to keep an earlier set, for instance to collect several for
    // CombineSets.
    const ResultSetInfo& CurrentSet() const { return currentSet_; }
    // Gives the whole array; the entries from QueryEntryCount() onwards are empty.
    const std::array<std::string, ResultSetInfo::kQueryEntries>& QueryEntries() const {
        return queryEntries_;
    }
    int QueryEntryCount() const { return queryEntryCount_; }

  private:
    // The parts in which the find variants differ, with empty text for those not given. It holds
    // views only, so the texts behind them must outlive the RunFind call.
    struct Find {
        std::string_view subFunction{};
        std::string_view query{};
        std::string_view queryScript{};
        std::string_view findMode{};
        std::string_view requestText{};
    };
    RequestResult& RunFind(RequestResult& out, const std::string& library, const std::string& database,
                           const Find& find);
    // Reads the record, so it belongs in the lambda that Run is given for the reply. The library
    // is passed in rather than read from the record.
    void TakeCurrentSet(const std::string& library);

    ResultSetInfo currentSet_;
    std::array<std::string, ResultSetInfo::kQueryEntries> queryEntries_;
    // Runs from 0 to kQueryEntries and is also the index of the next free entry.
    int queryEntryCount_ = 0;
};

// C1010 ---------------------------------------------------------------------

struct C1010Record : Record<C1010Record> {
    static constexpr std::string_view kServiceCode = "C1010";
    // The fields take 6 + 6 + 20 + 6 + 4000 x 9 = 36038 characters, which leaves 2255. The records
    // of C1009, C1018, C1019 and C1021 leave the same 2255, so a changed width or array size must
    // change this number by the same amount.
    static constexpr int kWireLength = 38293;
    static constexpr int kMaxDocuments = 4000;

    long setNumber = 0;
    long secondNumber = 0;
    std::string databaseCode;
    // Six digits wide, so it can state more documents than the 4000 slots below; GetSet limits the
    // count before it copies.
    long documentCount = 0;
    // At 4000 longs this is by far the largest part of the record, which matters if a record is
    // ever placed on the stack.
    std::array<long, kMaxDocuments> documentNumbers{};

    static constexpr auto Fields() {
        return FieldList(Number("set number", 6, &C1010Record::setNumber),
                         Number("second number", 6, &C1010Record::secondNumber),
                         Text("database code", 20, &C1010Record::databaseCode),
                         Number("document count", 6, &C1010Record::documentCount),
                         Number("document numbers", 9, &C1010Record::documentNumbers));
    }
};

class C1010Request : public RecordRequest<C1010Record>, public Singleton<C1010Request> {
  public:
    C1010Request();
    // Replaces the stored document list and the cut mark together, so the two describe the same
    // reply.
    RequestResult& GetSet(RequestResult& out, const std::string& library, long setNumber, long second);
    // 0 to 4000 numbers; more are refused.
    RequestResult& CreateSet(RequestResult& out, const std::string& library, const std::string& database,
                             std::span<const long> numbers);

    // Refers to the stored list, which the next GetSet overwrites; CreateSet leaves it alone.
    const std::vector<long>& DocumentNumbers() const { return documents_; }
    // The number of documents kept, not the number the server counted: it stays at 4000 when
    // ListCut() is true.
    long DocumentCount() const { return static_cast<long>(documents_.size()); }
    // True when the last GET-SET reply counted more documents than its field holds.
    bool ListCut() const { return listCut_; }
    // Belongs to CreateSet and is not changed by GetSet; it is 0 until a set has been created.
    long CreatedSet() const { return createdSet_; }

  private:
    std::vector<long> documents_;
    bool listCut_ = false;
    long createdSet_ = 0;
};

// C1009 ---------------------------------------------------------------------

struct C1009Record : Record<C1009Record> {
    static constexpr std::string_view kServiceCode = "C1009";
    // The fields take 6 + 6 + 20 + 9 + 5 = 46 characters of this, including the reserved text,
    // which holds its 20 in place between the numbers.
    static constexpr int kWireLength = 2301;

    // Not filled by CreateSet, which reads the new set's number from it afterwards.
    long setNumber = 0;
    long secondNumber = 0;
    std::string reserved;
    long documentNumber = 0;
    std::string linkCode;

    static constexpr auto Fields() {
        return FieldList(Number("set number", 6, &C1009Record::setNumber),
                         Number("second number", 6, &C1009Record::secondNumber),
                         Text("reserved text", 20, &C1009Record::reserved),
                         Number("document number", 9, &C1009Record::documentNumber),
                         Text("link code", 5, &C1009Record::linkCode));
    }
};

class C1009Request : public RecordRequest<C1009Record>, public Singleton<C1009Request> {
  public:
    C1009Request();
    RequestResult& CreateSet(RequestResult& out, const std::string& library, long documentNumber,
                             const std::string& linkCode);
    // Stays 0 until a creation has stored a number, and keeps the last one after that, so check
    // the RequestResult first.
    long CreatedSet() const { return createdSet_; }

  private:
    long createdSet_ = 0;
};

// C1018 ---------------------------------------------------------------------

struct C1018Record : Record<C1018Record> {
    static constexpr std::string_view kServiceCode = "C1018";
    // The fields take 6 + 1 + 500 = 507 characters of this.
    static constexpr int kWireLength = 2762;

    long setNumber = 0;
    std::string nameScript;
    std::string setName;

    static constexpr auto Fields() {
        return FieldList(Number("set number", 6, &C1018Record::setNumber),
                         Text("name script", 1, &C1018Record::nameScript),
                         Text("set name", 500, &C1018Record::setName));
    }
};

class C1018Request : public RecordRequest<C1018Record>, public Singleton<C1018Request> {
  public:
    C1018Request();
    // Gives the set a name, with the one-letter script of that name beside it. Success or failure
    // shows only in the returned result.
    RequestResult& Execute(RequestResult& out, const std::string& library, long setNumber,
                           const std::string& nameScript, const std::string& name);
};

// C1019 ---------------------------------------------------------------------

struct C1019Record : Record<C1019Record> {
    static constexpr std::string_view kServiceCode = "C1019";
    static constexpr int kWireLength = 2273;

    // Filled with "Y" or "N" from the flag of SetToFile; FileToSet does not set it.
    std::string overwrite;
    // Filled by the reply, and read after SetToFile alone.
    std::string fileExists;
    // Runs in both directions: the set to write for SetToFile, the set that was loaded for
    // FileToSet.
    long setNumber = 0;
    std::string fileName;

    static constexpr auto Fields() {
        return FieldList(
            Text("overwrite", 1, &C1019Record::overwrite), Text("file exists", 1, &C1019Record::fileExists),
            Number("set number", 6, &C1019Record::setNumber), Text("file name", 10, &C1019Record::fileName));
    }
};

class C1019Request : public RecordRequest<C1019Record>, public Singleton<C1019Request> {
  public:
    C1019Request();
    RequestResult& SetToFile(RequestResult& out, const std::string& library, long setNumber,
                             const std::string& fileName, bool overwrite);
    RequestResult& FileToSet(RequestResult& out, const std::string& library, const std::string& fileName);

    // Written by FileToSet alone, so a SetToFile in between does not disturb it.
    long LoadedSet() const { return loadedSet_; }
    // Tells of the last SetToFile whose reply was taken over; FileToSet does not reset it.
    bool FileExists() const { return fileExists_; }

  private:
    long loadedSet_ = 0;
    bool fileExists_ = false;
};

// C1021 ---------------------------------------------------------------------

struct C1021Record : Record<C1021Record> {
    static constexpr std::string_view kServiceCode = "C1021";
    // The fields take 6 + 3 x 5 + 1 = 22 characters of this.
    static constexpr int kWireLength = 2277;

    long setNumber = 0;
    // Three keys of up to 5 characters, in the order key1, key2, key3 of Execute.
    std::array<std::string, 3> sortKeys;
    std::string sortOrder;

    static constexpr auto Fields() {
        return FieldList(Number("set number", 6, &C1021Record::setNumber),
                         Text("sort keys", 5, &C1021Record::sortKeys),
                         Text("sort order", 1, &C1021Record::sortOrder));
    }
};

class C1021Request : public RecordRequest<C1021Record>, public Singleton<C1021Request> {
  public:
    C1021Request();
    // `sortOrder` "A" ascending or "D" descending.
    RequestResult& Execute(RequestResult& out, const std::string& library, long setNumber,
                           const std::string& sortOrder, const std::string& key1, const std::string& key2,
                           const std::string& key3);
};

}  // namespace vorla::requests
