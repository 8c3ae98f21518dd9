#pragma once
// Items of a document beyond their own records: a label printout for up to
// 100 items (C0903), items added to or deleted from an item set (C0916), the
// paged list of items that can be bound with one (C0901), binding up to 400
// items (C0905), and the parts of a call number for the location dialog
// (C0915).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "acquisitions/requests/SerialRequestShape.h"
#include "requests/OperationTable.h"
#include "requests/PagedList.h"

namespace vorla::murek {

using requests::OperationRequest;
using requests::PagedListRequest;
using requests::PageLayout;
using requests::Record;
using requests::RequestResult;
using requests::Singleton;

// C0903: labels ------------------------------------------------------------------

// One item: its document number and item sequence.
struct LabelItemKey {
    long documentNumber = 0;
    long itemSequence = 0;
    static constexpr auto Fields() {
        using namespace requests;
        return FieldList(Number("document number", 9, &LabelItemKey::documentNumber),
                         Number("item sequence", 6, &LabelItemKey::itemSequence));
    }
};

struct C0903Record : Record<C0903Record> {
    static constexpr std::string_view kServiceCode = "C0903";
    static constexpr int kWireLength = 3961;
    static constexpr int kMaxItems = 100;

    SerialPrintoutBlock printout;
    long itemCount = 0;
    std::array<LabelItemKey, kMaxItems> items;

    static constexpr auto Fields() {
        using R = C0903Record;
        using namespace requests;
        return FieldList(Block("printout", &R::printout), Number("item count", 4, &R::itemCount),
                         Group("items", &R::items));
    }
};

// Sends the items the caller wrote into the record (SetItems). More than 100
// are refused unsent: the caller prints them in sets of 100.
class C0903Request : public OperationRequest<C0903Record, C0903Request>, public Singleton<C0903Request> {
  public:
    static constexpr std::size_t kMaxItems = C0903Record::kMaxItems;

    C0903Request();
    // The items into the record, the slots after them emptied; false, nothing changed, for more than 100.
    bool SetItems(const std::vector<LabelItemKey>& items);
    RequestResult& Execute(RequestResult& out, const std::string& library, const PrintoutParams& printout);
    // Of the last successful call.
    const std::string& PrintFileName() const { return fileName_.Name(); }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { fileName_.Take(record_->printout.file); }
    KeptPrintFile fileName_;
};

// C0916: item sets --------------------------------------------------------

struct C0916Record : Record<C0916Record> {
    static constexpr std::string_view kServiceCode = "C0916";
    static constexpr int kWireLength = 32269;
    static constexpr int kMaxSequences = 5000;

    std::string replaceFlag;
    long documentNumber = 0;
    std::array<long, kMaxSequences> itemSequences{};
    long count = 0;

    static constexpr auto Fields() {
        using R = C0916Record;
        using namespace requests;
        return FieldList(Text("replace flag", 1, &R::replaceFlag),
                         Number("document number", 9, &R::documentNumber),
                         Number("item sequences", 6, &R::itemSequences), Number("count", 4, &R::count));
    }
};

// More than 5000 item sequences are refused unsent: a second ADD of the rest
// would replace the first part. ADD answers 21 when a previous set exists
// (the caller asks and sends again with `replace`) and 25 when the items
// were added.
class C0916Request : public OperationRequest<C0916Record, C0916Request>, public Singleton<C0916Request> {
  public:
    enum Op { kAdd = 1, kDelete };
    static constexpr int kStatusPreviousSet = 21;
    static constexpr int kStatusAdded = 25;

    C0916Request();
    RequestResult& Add(RequestResult& out, const std::string& library, long documentNumber,
                       const std::vector<long>& itemSequences, bool replace);
    // The replace flag goes out blank.
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber,
                          const std::vector<long>& itemSequences);

  private:
    static const std::array<Row, 2> kOperations;
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation, long documentNumber,
                           const std::vector<long>& itemSequences, std::string_view replaceFlag);
};

// C0901: items to bind ------------------------------------------------------

struct C0901Record : Record<C0901Record> {
    static constexpr std::string_view kServiceCode = "C0901";
    static constexpr int kWireLength = 52413;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string listKind;
    std::string replyFlag;
    std::string replyText;
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        using R = C0901Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("list kind", 20, &R::listKind),
                         Text("reply flag", 1, &R::replyFlag), Text("reply text", 100, &R::replyText),
                         Number("selected position", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Raw("page", 50000, &R::page));
    }
};

class C0901Request : public PagedListRequest<C0901Record, C0901Request>, public Singleton<C0901Request> {
  public:
    static constexpr PageLayout<C0901Record> kPage{.firstPosition = &C0901Record::firstPosition,
                                                   .count = &C0901Record::count,
                                                   .total = &C0901Record::total,
                                                   .selectedPosition = &C0901Record::selectedPosition,
                                                   .page = &C0901Record::page};

    C0901Request();
    // The bind list passes "BIND" and "ITEM-BIND".
    bool SetInput(const std::string& library, const std::string& subFunction, const std::string& listKind,
                  long documentNumber, long itemSequence);
    // Of the last page delivered.
    const std::string& ReplyFlag() const { return replyFlag_; }
    const std::string& ReplyText() const { return replyText_; }

  protected:
    void FillInputs(C0901Record& r) override;
    void KeepPage(const C0901Record& r) override {
        replyFlag_ = r.replyFlag;
        replyText_ = r.replyText;
    }

  private:
    std::string listKind_;
    long documentNumber_ = 0;
    long itemSequence_ = 0;
    std::string replyFlag_;
    std::string replyText_;
};

// C0905: binding --------------------------------------------------------------

struct C0905Record : Record<C0905Record> {
    static constexpr std::string_view kServiceCode = "C0905";
    static constexpr int kWireLength = 4667;
    static constexpr int kMaxSequences = 400;

    long documentNumber = 0;
    std::array<long, kMaxSequences> itemSequences{};
    long count = 0;

    static constexpr auto Fields() {
        using R = C0905Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequences", 6, &R::itemSequences), Number("count", 3, &R::count));
    }
};

// More than 400 item sequences are refused unsent.
class C0905Request : public OperationRequest<C0905Record, C0905Request>, public Singleton<C0905Request> {
  public:
    C0905Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           const std::vector<long>& itemSequences);

  private:
    static const std::array<Row, 1> kOperations;
};

// C0915: call number parts ------------------------------------------------------

struct C0915Record : Record<C0915Record> {
    static constexpr std::string_view kServiceCode = "C0915";
    static constexpr int kWireLength = 2813;
    static constexpr int kPartWidth = 80;

    SerialPrintoutBlock reserved;
    std::string pickedText;
    std::string tagCode;
    long documentNumber = 0;
    std::string subLibrary;
    std::string locationPrefix;
    std::string callNumber;
    std::string itemPart1;
    std::string firstCode;
    std::string secondCode;
    std::string itemPart2;

    static constexpr auto Fields() {
        using R = C0915Record;
        using namespace requests;
        return FieldList(
            Block("reserved", &R::reserved), Text("picked text", 15, &R::pickedText),
            Text("tag code", 5, &R::tagCode), Number("document number", 9, &R::documentNumber),
            Text("sub-library", 5, &R::subLibrary), Text("location prefix", kPartWidth, &R::locationPrefix),
            Text("call number", kPartWidth, &R::callNumber), Text("item part 1", kPartWidth, &R::itemPart1),
            Text("first code", 1, &R::firstCode), Text("second code", 1, &R::secondCode),
            Text("item part 2", kPartWidth, &R::itemPart2));
    }
};

class C0915Request : public OperationRequest<C0915Record, C0915Request>, public Singleton<C0915Request> {
  public:
    enum Op { kGetDef = 1, kGet };

    C0915Request();
    // Returns the extra text.
    RequestResult& GetDef(RequestResult& out, const std::string& library, const std::string& subLibrary,
                          long documentNumber, const std::string& locationPrefix,
                          const std::string& callNumber, const std::string& itemPart1,
                          const std::string& firstCode, const std::string& secondCode,
                          const std::string& itemPart2);
    // Item part 2 goes out blank.
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& subLibrary,
                       long documentNumber, const std::string& locationPrefix, const std::string& callNumber,
                       const std::string& itemPart1, const std::string& firstCode,
                       const std::string& secondCode, const std::string& pickedText,
                       const std::string& tagCode);
    // The second code to hand back after GET-DEF: the reply's, or the
    // caller's own when the reply left it empty.
    std::string SecondCodeFor(const std::string& callers) const {
        return record_->secondCode.empty() ? callers : record_->secondCode;
    }

  private:
    static const std::array<Row, 2> kOperations;
};

}  // namespace vorla::murek
