#pragma once
// Record find (C0140), cross-library find (C0160), item location list (C0142)
// and fast cataloguing (C0161), behind the common find, location list and
// fast cataloguing dialogs.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "requests/ServiceRequest.h"
#include "requests/TextList.h"

namespace vorla::requests {

// The common find dialog's query: "KEY=value" for the keys "BAR", "SICI",
// "ADM" and "BIB", "KEY=(value)" for any other, terms with a value joined by "#".
std::string BuildFindQuery(const std::vector<std::pair<std::string, std::string>>& keysAndValues);
// True when the query goes to the cross-library find (C0160) rather than the
// record find (C0140): another library than the form's, and a barcode, SICI
// or administrative number among the terms with a value.
bool UsesCrossLibraryFind(const std::vector<std::pair<std::string, std::string>>& keysAndValues,
                          std::string_view chosenLibrary, std::string_view formLibrary);

// C0140 ---------------------------------------------------------------------

struct C0140Record : Record<C0140Record> {
    static constexpr std::string_view kServiceCode = "C0140";
    static constexpr int kWireLength = 3663;
    static constexpr int kMaxDocuments = 100;

    std::string query;
    std::string librarySearched;
    long count = 0;
    std::array<long, kMaxDocuments> documentNumbers{};

    static constexpr auto Fields() {
        return FieldList(Text("query", 500, &C0140Record::query),
                         Text("library searched", 5, &C0140Record::librarySearched),
                         Number("count", 3, &C0140Record::count),
                         Number("document numbers", 9, &C0140Record::documentNumbers));
    }
};

class C0140Request : public RecordRequest<C0140Record>, public Singleton<C0140Request> {
  public:
    C0140Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& librarySearched,
                           const std::string& query);
    // The records found by the last successful reply (at most 100).
    const std::vector<long>& Documents() const { return documents_; }
    int Count() const { return static_cast<int>(documents_.size()); }
    // True when that reply counted more records than its field holds.
    bool CountCut() const { return countCut_; }

  private:
    std::vector<long> documents_;
    bool countCut_ = false;
};

// C0160 ---------------------------------------------------------------------

struct CrossLibraryEntry {
    static constexpr int kMaxItems = 100;
    long foundDocument = 0;
    long linkedDocument = 0;
    long itemCount = 0;
    std::array<long, kMaxItems> itemSequences{};

    static constexpr auto Fields() {
        return FieldList(Number("found document number", 9, &CrossLibraryEntry::foundDocument),
                         Number("linked document number", 9, &CrossLibraryEntry::linkedDocument),
                         Number("item count", 3, &CrossLibraryEntry::itemCount),
                         Number("item sequence numbers", 6, &CrossLibraryEntry::itemSequences));
    }
};
static_assert(LayoutWidth<CrossLibraryEntry>() == 621);

struct C0160Record : Record<C0160Record> {
    static constexpr std::string_view kServiceCode = "C0160";
    static constexpr int kWireLength = 64863;
    static constexpr int kMaxEntries = 100;

    std::string query;
    std::string librarySearched;
    long count = 0;
    std::array<CrossLibraryEntry, kMaxEntries> entries;

    static constexpr auto Fields() {
        return FieldList(Text("query", 500, &C0160Record::query),
                         Text("library searched", 5, &C0160Record::librarySearched),
                         Number("count", 3, &C0160Record::count), Group("entries", &C0160Record::entries));
    }
};

class C0160Request : public RecordRequest<C0160Record>, public Singleton<C0160Request> {
  public:
    struct Found {
        long foundDocument = 0;
        long linkedDocument = 0;
        std::vector<long> itemSequences;  // at most 100
    };

    C0160Request();
    // Empties the kept entries first; a failed call leaves none.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& librarySearched,
                           const std::string& query);
    const std::vector<Found>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    // True when the reply counted more entries, or an entry more items, than the record holds.
    bool CountCut() const { return countCut_; }

  private:
    std::vector<Found> entries_;
    bool countCut_ = false;
};

// C0142 ---------------------------------------------------------------------

struct C0142Record : Record<C0142Record> {
    static constexpr std::string_view kServiceCode = "C0142";
    static constexpr int kWireLength = 52356;
    static constexpr int kEntriesWidth = 50000;

    std::string locationField;
    std::string start;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string more;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        return FieldList(
            Text("location field", 1, &C0142Record::locationField), Text("start", 80, &C0142Record::start),
            Number("document number", 9, &C0142Record::documentNumber),
            Number("item sequence", 6, &C0142Record::itemSequence), Text("more", 1, &C0142Record::more),
            Number("entry count", 4, &C0142Record::entryCount),
            Text("entries", kEntriesWidth, &C0142Record::entries));
    }
};

class C0142Request : public RecordRequest<C0142Record>, public Singleton<C0142Request> {
  public:
    static constexpr CountedList<C0142Record> kEntries{
        .count = &C0142Record::entryCount, .text = &C0142Record::entries, .heading = true, .capacity = 500};

    C0142Request();
    // `operation` 'S' sends "START", 'C' "CONTINUE" (from the last line's
    // document number and item sequence), any other no sub-function.
    // `start` is the location type letter followed by the location text;
    // `locationField` "1" for the location, "2" for the second location.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& start,
                           long documentNumber, long itemSequence, char operation,
                           const std::string& locationField);

    const KeptList& Entries() const { return entries_; }
    bool More() const { return more_; }

  private:
    KeptList entries_;
    bool more_ = false;
};

// C0161 ---------------------------------------------------------------------

struct FastCatalogueRow {
    std::string code;           // not shown; sent back unchanged
    std::string displayLetter;  // "H": hidden, its preset value stands in the label
    std::string shortText;
    std::string marker;
    std::string label;
    std::string value;  // what the user enters

    static constexpr auto Fields() {
        using W = FastCatalogueRow;
        return FieldList(Text("code", 3, &W::code), Text("display letter", 1, &W::displayLetter),
                         Text("short text", 5, &W::shortText), Text("marker", 1, &W::marker),
                         Text("label", 30, &W::label), Text("value", 100, &W::value));
    }
};
static_assert(LayoutWidth<FastCatalogueRow>() == 140);

struct C0161Record : Record<C0161Record> {
    static constexpr std::string_view kServiceCode = "C0161";
    static constexpr int kWireLength = 19296;
    static constexpr int kMaxRows = 50;
    static constexpr int kEntriesWidth = 10000;

    std::string bibliographicLibrary;
    long firstDocument = 0;
    long secondDocument = 0;
    std::string formKey;
    long rowCount = 0;
    std::array<FastCatalogueRow, kMaxRows> rows;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        return FieldList(Text("bibliographic library", 5, &C0161Record::bibliographicLibrary),
                         Number("first document number", 9, &C0161Record::firstDocument),
                         Number("second document number", 9, &C0161Record::secondDocument),
                         Text("form key", 10, &C0161Record::formKey),
                         Number("row count", 4, &C0161Record::rowCount), Group("rows", &C0161Record::rows),
                         Number("entry count", 4, &C0161Record::entryCount),
                         Text("entries", kEntriesWidth, &C0161Record::entries));
    }
};

class C0161Request : public RecordRequest<C0161Record>, public Singleton<C0161Request> {
  public:
    static constexpr CountedList<C0161Record> kEntries{.count = &C0161Record::entryCount,
                                                       .text = &C0161Record::entries};

    C0161Request();
    // The rows of the form `formKey` ("MUREK" for the acquisitions client) into the record.
    RequestResult& Get(RequestResult& out, const std::string& library,
                       const std::string& bibliographicLibrary, const std::string& formKey);
    // Stores the rows as the dialog filled them in the record (or in its own
    // copy), under this request's own service code whatever the last reply
    // wrote there.
    RequestResult& Write(RequestResult& out, const std::string& library,
                         const std::string& bibliographicLibrary, const C0161Record* own = nullptr);

    // Rows the last GET delivered, held to the record's 50.
    int RowCount() const;
    // True when the record counts more rows than it holds.
    bool RowsCut() const { return record_->rowCount > C0161Record::kMaxRows; }
    // Kept from the last successful reply.
    long FirstDocument() const { return firstDocument_; }
    long SecondDocument() const { return secondDocument_; }
    const KeptList& Entries() const { return entries_; }

  private:
    RequestResult& Execute(RequestResult& out, std::string_view subFunction, bool blankFirst,
                           const std::string& library, const std::string& bibliographicLibrary,
                           const std::string* formKey, const C0161Record* own);

    long firstDocument_ = 0;
    long secondDocument_ = 0;
    KeptList entries_;
};

}  // namespace vorla::requests
