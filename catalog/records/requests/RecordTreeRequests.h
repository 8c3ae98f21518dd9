#pragma once
// Record tree, history and value-list requests of the record editor's side
// views: the tree of linked records (C1506), moving a record in it (C1503)
// and the message lines of the codes such a move returns (C1504), the history
// of a document (C0227) and a value list (C0228).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/records/requests/CatalogRoad.h"

namespace vorla::catalog {

// C1503 ---------------------------------------------------------------------

struct C1503Record : Record<C1503Record> {
    static constexpr std::string_view kServiceCode = "C1503";
    static constexpr int kWireLength = 4638;

    std::string movedKey;
    std::string movedKind;
    std::string parentKey;
    std::string parentKind;
    std::string extraFlag;
    std::string checkCodes;
    std::string checkText;

    static constexpr auto Fields() {
        return FieldList(Text("moved record key", 100, &C1503Record::movedKey),
                         Text("moved record kind", 10, &C1503Record::movedKind),
                         Text("new parent key", 100, &C1503Record::parentKey),
                         Text("new parent kind", 10, &C1503Record::parentKind),
                         Text("extra flag", 1, &C1503Record::extraFlag),
                         Text("check codes", 162, &C1503Record::checkCodes),
                         Text("check text", 2000, &C1503Record::checkText));
    }
};

// A record dragged onto another entry of the tree.
struct TreeMove {
    std::string movedKey;
    std::string movedKind;
    std::string parentKey;
    std::string parentKind;
};

// Moves a record to another parent. Status 20 means done with check codes,
// which C1504 turns into lines; the codes and text are kept whatever the status.
class C1503Request : public CatalogRequest<C1503Record, C1503Request>, public Singleton<C1503Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C1503Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const TreeMove& move);

    const KeptCodes& CheckCodes() const { return codes_; }
    const std::string& CheckText() const { return checkText_; }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    KeptCodes codes_;
    std::string checkText_;
};

// C1504 ---------------------------------------------------------------------

struct C1504Record : Record<C1504Record> {
    static constexpr std::string_view kServiceCode = "C1504";
    static constexpr int kWireLength = 14421;

    std::string codes;
    std::string contextText;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        return FieldList(
            Text("codes", 162, &C1504Record::codes), Text("context text", 2000, &C1504Record::contextText),
            Number("line count", 4, &C1504Record::lineCount), Text("lines", 10000, &C1504Record::lines));
    }
};

class C1504Request : public CatalogRequest<C1504Record, C1504Request>, public Singleton<C1504Request> {
  public:
    static constexpr bool kOffLineGate = false;
    static constexpr CountedList<C1504Record> kLines{.count = &C1504Record::lineCount,
                                                     .text = &C1504Record::lines};

    C1504Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const OverrideSelection& codes,
                           const std::string& contextText);
    // The codes as numbers: more than 40, or one of more than four digits, is refused unsent (-98).
    RequestResult& ExecuteList(RequestResult& out, const std::string& library, const std::vector<int>& codes,
                               const std::string& contextText);

    // The lines of the last successful reply, held to the field.
    const KeptList& Lines() const { return lines_; }
    int Count() const { return static_cast<int>(lines_.Lines()); }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    KeptList lines_;
};

// C1506 ---------------------------------------------------------------------

struct TreeEntry {
    long level = 0;
    std::string recordKey;  // begins with the record's base (5 characters)
    std::string linkKind;   // "ADM", "HOL-LIB", ...
    std::string text;
    std::string firstFlag;
    long number = 0;
    std::string secondFlag;

    static constexpr auto Fields() {
        return FieldList(
            Number("level", 1, &TreeEntry::level), Text("record key", 50, &TreeEntry::recordKey),
            Text("link kind", 10, &TreeEntry::linkKind), Text("display text", 50, &TreeEntry::text),
            Text("first flag", 1, &TreeEntry::firstFlag), Number("number", 2, &TreeEntry::number),
            Text("second flag", 1, &TreeEntry::secondFlag));
    }
    bool operator==(const TreeEntry&) const = default;
};

struct C1506Record : Record<C1506Record> {
    static constexpr std::string_view kServiceCode = "C1506";
    static constexpr int kWireLength = 94270;
    static constexpr int kEntryPlaces = 800;

    long documentNumber = 0;
    long currentEntry = 0;
    long entryCount = 0;
    std::array<TreeEntry, kEntryPlaces> entries;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C1506Record::documentNumber),
                         Number("current entry", 2, &C1506Record::currentEntry),
                         Number("entry count", 4, &C1506Record::entryCount),
                         requests::Group("entries", &C1506Record::entries));
    }
};

class C1506Request : public CatalogRequest<C1506Record, C1506Request>, public Singleton<C1506Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C1506Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber);

    // The entries of the last successful reply, held to the 800 places.
    const std::vector<TreeEntry>& Entries() const { return entries_; }
    // Which entry (from 1) is the document itself; 0 when the reply named none of the entries.
    long CurrentEntry() const { return current_; }
    // True when the reply announced more entries than its places hold.
    bool EntriesCut() const { return cut_; }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    std::vector<TreeEntry> entries_;
    long current_ = 0;
    bool cut_ = false;
};

// C0227 ---------------------------------------------------------------------

struct C0227Record : Record<C0227Record> {
    static constexpr std::string_view kServiceCode = "C0227";
    static constexpr int kWireLength = 52293;

    long documentNumber = 0;
    std::string sortType;
    long pageKey = 0;
    std::string moreFlag;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        return FieldList(
            Number("document number", 9, &C0227Record::documentNumber),
            Text("sort type", 20, &C0227Record::sortType), Number("page key", 4, &C0227Record::pageKey),
            Marker("unused"), Text("more flag", 1, &C0227Record::moreFlag),
            Number("line count", 4, &C0227Record::lineCount), Text("lines", 50000, &C0227Record::lines));
    }
};

class C0227Request : public CatalogRequest<C0227Record, C0227Request>, public Singleton<C0227Request> {
  public:
    static constexpr bool kOffLineGate = false;
    static constexpr CountedList<C0227Record> kLines{
        .count = &C0227Record::lineCount, .text = &C0227Record::lines, .capacity = 500};

    C0227Request();
    // A page key over four digits is refused unsent (-98).
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           const std::string& sortType, long pageKey);

    const KeptList& Lines() const { return lines_; }
    bool More() const { return more_; }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    KeptList lines_;
    bool more_ = false;
};

// C0228 ---------------------------------------------------------------------

struct C0228Record : Record<C0228Record> {
    static constexpr std::string_view kServiceCode = "C0228";
    static constexpr int kWireLength = 54379;

    std::string listCode;
    std::string secondCode;
    std::string thirdCode;
    std::string displayMode;
    std::string startText;
    long firstPageKey = 0;
    long lastPageKey = 0;
    std::string moreAfter;
    std::string moreBefore;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        return FieldList(
            Text("list code", 30, &C0228Record::listCode), Text("second code", 10, &C0228Record::secondCode),
            Text("third code", 50, &C0228Record::thirdCode),
            Text("display mode", 20, &C0228Record::displayMode),
            Text("start text", 2000, &C0228Record::startText),
            Number("first page key", 4, &C0228Record::firstPageKey),
            Number("last page key", 4, &C0228Record::lastPageKey), Marker("unused"),
            Text("more-after flag", 1, &C0228Record::moreAfter),
            Text("more-before flag", 1, &C0228Record::moreBefore),
            Number("line count", 4, &C0228Record::lineCount), Text("lines", 50000, &C0228Record::lines));
    }
};

// A value list paged forward and backward from a start text.
class C0228Request : public CatalogRequest<C0228Record, C0228Request>, public Singleton<C0228Request> {
  public:
    static constexpr bool kOffLineGate = false;
    static constexpr CountedList<C0228Record> kLines{
        .count = &C0228Record::lineCount, .text = &C0228Record::lines, .capacity = 500};

    C0228Request();
    // Both page keys 0, both flags off.
    void Reset();
    // `displayMode` "VALUE" or "DESCR"; "GET", or "GET-B" for the backward page.
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& displayMode,
                       const std::string& listCode, const std::string& startText, PageDirection direction);
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& displayMode,
                           const std::string& listCode, const std::string& startText,
                           PageDirection direction) {
        return Get(out, library, displayMode, listCode, startText, direction);
    }
    // Before a backward page the dialog puts back the first page key it saved.
    void SetFirstPageKey(long key) { firstPageKey_ = key; }

    const KeptList& Lines() const { return lines_; }
    long FirstPageKey() const { return firstPageKey_; }
    long LastPageKey() const { return lastPageKey_; }
    bool MoreAfter() const { return moreAfter_; }
    bool MoreBefore() const { return moreBefore_; }
    const std::string& Library() const { return library_; }
    const std::string& StartText() const { return startText_; }
    PageDirection LastDirection() const { return direction_; }

  private:
    void Keep();

    static const std::array<Row, 2> kOperations;
    KeptList lines_;
    long firstPageKey_ = 0;
    long lastPageKey_ = 0;
    bool moreAfter_ = false;
    bool moreBefore_ = false;
    std::string library_;
    std::string startText_;
    std::string pendingLibrary_;
    std::string pendingStartText_;
    PageDirection direction_ = PageDirection::Forward;
};

}  // namespace vorla::catalog
