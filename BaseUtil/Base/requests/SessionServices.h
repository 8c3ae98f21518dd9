#pragma once
// Session and set-up services: library definitions (C0101), code tables
// (C0104), login and permission check (C0111), set-up variables (C0151).
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "requests/ServiceRequest.h"

namespace vorla::requests {

// A short code list of the library definitions: a count and 8 code/name pairs.
struct CodeName {
    std::string code;
    std::string name;
    static constexpr auto Fields() {
        return FieldList(Text("code", 5, &CodeName::code), Text("name", 30, &CodeName::name));
    }
};
struct CodeList {
    static constexpr int kMaxEntries = 8;
    long count = 0;
    std::array<CodeName, kMaxEntries> entries;
    static constexpr auto Fields() {
        return FieldList(Number("count", 2, &CodeList::count), Group("entries", &CodeList::entries));
    }
};

struct C0101Record : Record<C0101Record> {
    static constexpr std::string_view kServiceCode = "C0101";
    static constexpr int kWireLength = 11651;

    std::string libraryKind;
    long subLibraryCount = 0;
    std::array<std::string, 500> subLibraries;
    std::string reserved;
    long dateStyle = 0;
    long timeStyle = 0;
    long languageCount = 0;
    std::array<std::string, 10> languages;
    long reservedNumber = 0;
    std::array<std::string, 120> texts;
    CodeList listA, listB, listC;

    static constexpr auto Fields() {
        return FieldList(Text("library kind", 3, &C0101Record::libraryKind),
                         Number("number of sub-libraries", 3, &C0101Record::subLibraryCount),
                         Text("sub-library codes", 5, &C0101Record::subLibraries),
                         Text("reserved", 5, &C0101Record::reserved),
                         Number("date display style", 2, &C0101Record::dateStyle),
                         Number("time display style", 2, &C0101Record::timeStyle),
                         Number("number of interface languages", 2, &C0101Record::languageCount),
                         Text("interface languages", 3, &C0101Record::languages),
                         Number("reserved number", 3, &C0101Record::reservedNumber),
                         Text("texts", 50, &C0101Record::texts), Block("code list A", &C0101Record::listA),
                         Block("code list B", &C0101Record::listB),
                         Block("code list C", &C0101Record::listC));
    }
};

class C0101Request : public RecordRequest<C0101Record>, public Singleton<C0101Request> {
  public:
    static constexpr int kKeptSubLibraries = 200;

    C0101Request();
    // Library definitions; keeps everything below and passes the extra text on.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& libraryKind);
    // "GET-REL": keeps only the sub-libraries.
    RequestResult& GetRel(RequestResult& out, const std::string& library, const std::string& libraryKind);

    long SubLibraryCount() const { return subLibraryCount_; }
    const std::vector<std::string>& SubLibraries() const { return subLibraries_; }  // at most 200
    long DateStyle() const { return dateStyle_; }
    long TimeStyle() const { return timeStyle_; }
    const std::string& ShortText1() const { return shortText1_; }
    const std::string& ShortText2() const { return shortText2_; }
    const CodeList& ListA() const { return listA_; }
    const CodeList& ListB() const { return listB_; }
    const CodeList& ListC() const { return listC_; }

  private:
    RequestResult& Call(RequestResult& out, const std::string& library, const std::string& kind,
                        std::string_view subFunction);
    void KeepSubLibraries();

    long subLibraryCount_ = 0;
    std::vector<std::string> subLibraries_;
    long dateStyle_ = 0;
    long timeStyle_ = 0;
    std::string shortText1_, shortText2_;
    CodeList listA_, listB_, listC_;
};

struct C0104Record : Record<C0104Record> {
    static constexpr std::string_view kServiceCode = "C0104";
    static constexpr int kWireLength = 52405;
    static constexpr int kEntryDataWidth = 50000;
    static constexpr long kMaxStartPosition = 9999;  // what the four digits can carry

    std::string tableName;
    std::string qualifier;
    long startPosition = 0;
    std::string more;
    std::string tableKind;
    long entryCount = 0;
    std::string entryData;

    static constexpr auto Fields() {
        return FieldList(Text("table name", 40, &C0104Record::tableName),
                         Text("qualifier", 100, &C0104Record::qualifier),
                         Number("start position", 4, &C0104Record::startPosition),
                         Text("more entries", 1, &C0104Record::more), Marker("unused"),
                         Text("table kind", 1, &C0104Record::tableKind),
                         Number("number of entries", 4, &C0104Record::entryCount),
                         Text("entry data", kEntryDataWidth, &C0104Record::entryData));
    }
};

class C0104Request : public RecordRequest<C0104Record>, public Singleton<C0104Request> {
  public:
    using Row = std::array<std::string, 3>;

    C0104Request();
    // One page of the one-column list from the kept start position; a page
    // other than the first drops its first entry, which is already held.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& tableName,
                           const std::string& qualifier, int cacheFlag, bool firstPage);
    // Every page, from position 1, into an emptied list. Stops, with More()
    // still set, when the next start position no longer fits its field.
    RequestResult& ExecuteAll(RequestResult& out, const std::string& library, const std::string& tableName,
                              const std::string& qualifier, int cacheFlag);
    // Three-column rows ("TEXT") into an emptied row list.
    RequestResult& Text(RequestResult& out, const std::string& library, const std::string& tableName,
                        const std::string& qualifier, int cacheFlag);

    void AddItem(std::string text) { items_.push_back(std::move(text)); }
    void AddRow(Row row) { rows_.push_back(std::move(row)); }
    void AddRow(std::string key, std::string description, std::string code) {
        rows_.push_back({std::move(key), std::move(description), std::move(code)});
    }
    void ClearItems() { items_.clear(); }
    void ClearRows() { rows_.clear(); }
    // Both lists empty; forms that own a request start over with it.
    void ClearAll() {
        ClearItems();
        ClearRows();
    }

    const std::vector<std::string>& Items() const { return items_; }
    const std::vector<Row>& Rows() const { return rows_; }
    // 0 for "X", 2 for "M", 3 for "L", 1 for "S" and any other code.
    int TableKind() const { return tableKind_; }
    bool More() const { return more_; }
    long StartPosition() const { return startPosition_; }

  private:
    void TakeTableKind();

    std::vector<std::string> items_;
    std::vector<Row> rows_;
    int tableKind_ = 0;
    bool more_ = false;
    long startPosition_ = 1;
};

struct C0111Record : Record<C0111Record> {
    static constexpr std::string_view kServiceCode = "C0111";
    static constexpr int kWireLength = 2301;

    std::string reserved;
    std::string function;
    std::string operation;
    std::string reservedFlag;  // sent blank; the reply's password state ("Y" change now, "A" change soon)

    static constexpr auto Fields() {
        return FieldList(Text("reserved", 5, &C0111Record::reserved),
                         Text("function", 20, &C0111Record::function),
                         Text("operation", 20, &C0111Record::operation),
                         Text("reserved flag", 1, &C0111Record::reservedFlag));
    }
};

class C0111Request : public RecordRequest<C0111Record>, public Singleton<C0111Request> {
  public:
    C0111Request();
    // Routes by `routingLibrary` and names `headerLibrary` in the header; with
    // function and operation empty it checks the login alone.
    RequestResult& Execute(RequestResult& out, const std::string& routingLibrary,
                           const std::string& headerLibrary, const std::string& reserved,
                           const std::string& function, const std::string& operation);

  private:
};

struct C0151Record : Record<C0151Record> {
    static constexpr std::string_view kServiceCode = "C0151";
    static constexpr int kWireLength = 2384;

    std::string variableName;
    std::string value;

    static constexpr auto Fields() {
        return FieldList(Text("variable name", 30, &C0151Record::variableName),
                         Text("value", 99, &C0151Record::value));
    }
};

class C0151Request : public RecordRequest<C0151Record>, public Singleton<C0151Request> {
  public:
    static constexpr std::size_t kCacheEntries = 500;

    C0151Request();
    // The variable's value, from the cache when this library and variable were
    // asked before, else from the server. The value is then in Value().
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& variableName);
    const std::string& Value() const { return value_; }
    std::size_t CacheSize() const { return cache_.size(); }
    // Forgets every kept value (a new session, or a test asking again).
    void ClearCache() { cache_.clear(); }

  private:
    struct CacheEntry {
        std::string library;
        std::string variableName;
        std::string value;
    };

    std::string value_;
    std::deque<CacheEntry> cache_;  // most recent first
};

// Whether staff may change an item's barcode (the library's setting
// "TAB100-UPDATE-BARCODE"), asked once for each library the caller shows; a
// library that forbids it ("N...") locks the barcode from then on.
class ItemBarcodeRule {
  public:
    void Ask(const std::string& library);
    bool Editable() const { return editable_; }

  private:
    std::string library_;
    bool editable_ = true;
};

}  // namespace vorla::requests
