/*
 * Describes the records of three item services and the request classes that send them. In each
 * record the members hold the values, while Fields() fixes their order and width on the wire. The
 * request classes are singletons that work on one record: C0146 goes through the paging base
 * class, C0152 and C0902 through a table of operations. For a change of items, Get comes first,
 * because it blanks the record; the change group is then filled, and Change sends the record as it
 * was left.
 */
#pragma once
// Item history and change services: the first list of the item history view
// (C0146, page by page), the display text of an item or of one history entry
// (C0152), and the values of an item's main fields with their change for up
// to 100 items of one document (C0902).
#include <array>
#include <string>
#include <vector>

#include "requests/OperationTable.h"
#include "requests/PagedList.h"

namespace vorla::requests {

// C0146 ---------------------------------------------------------------------

struct C0146Record : Record<C0146Record> {
    static constexpr std::string_view kServiceCode = "C0146";
    // The widths in Fields() add up to 50052; the other 2255 characters are the part that stands
    // outside the list. A changed width must change this number by the same amount.
    static constexpr int kWireLength = 52307;

    // Zero is the starting value of the numbers. The digits in Fields() set their range: a
    // document number has up to nine, an item sequence up to six.
    long documentNumber = 0, itemSequence = 0;
    std::string text;
    long selectedPosition = 0, firstPosition = 0, count = 0, total = 0;
    std::string page;

    // The order of this list is the order on the wire, so swapping two entries would shift the
    // values even though the total length stays right.
    static constexpr auto Fields() {
        using R = C0146Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("text", 15, &R::text),
                         Number("position to select", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", 50000, &R::page));
    }
};

class C0146Request : public PagedListRequest<C0146Record, C0146Request>, public Singleton<C0146Request> {
  public:
    C0146Request();
    // Tells the paging base class which members of this record hold the position, the counts and
    // the page text, so that it can page without knowing the record itself.
    static constexpr PageLayout<C0146Record> kPage{.firstPosition = &C0146Record::firstPosition,
                                                   .count = &C0146Record::count,
                                                   .total = &C0146Record::total,
                                                   .selectedPosition = &C0146Record::selectedPosition,
                                                   .page = &C0146Record::page};

    // To be called before the list is loaded; the values stay in force for later pages until the
    // next SetInput.
    void SetInput(const std::string& library, long documentNumber, long itemSequence);
    const std::string& Library() const { return library_; }
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }

  protected:
    void FillInputs(C0146Record& r) override;

  private:
    // The library code is kept in library_ of a base class, which is why only the two numbers are
    // declared here.
    long documentNumber_ = 0;
    long itemSequence_ = 0;
};

// C0152 ---------------------------------------------------------------------

struct C0152Record : Record<C0152Record> {
    static constexpr std::string_view kServiceCode = "C0152";
    // 9 + 6 + 6 + 50000 gives 50021, and with the same 2255 characters outside the list 52276.
    static constexpr int kWireLength = 52276;

    // historySequence is set only by History; Execute sends it blank, and the server then answers
    // for the item itself.
    long documentNumber = 0, itemSequence = 0, historySequence = 0;
    std::string text;

    static constexpr auto Fields() {
        using R = C0152Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("history sequence", 6, &R::historySequence), Text("text", 50000, &R::text));
    }
};

class C0152Request : public OperationRequest<C0152Record, C0152Request>, public Singleton<C0152Request> {
  public:
    C0152Request();
    // The item's display text.
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);
    // The display text of one history entry.
    RequestResult& History(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long historySequence);
    // The text of the last successful call.
    const std::string& Text() const { return text_; }

  private:
    // The rows hold pointers to private member functions such as KeepText, so the table is a
    // member and is defined in the source file.
    static const std::array<Row, 2> kOperations;
    void KeepText();

    // Shared by both operations: a History call replaces the item text that Execute kept. It is a
    // copy, so it survives the blanking of the record.
    std::string text_;
};

// C0902 ---------------------------------------------------------------------

struct ItemSelection {
    // The group Get fills with the item's current values and Change sends back. Its fields take
    // 202 characters inside the record.
    std::string holdingsLink, copyNumber, collection, subLibrary, status, processStatus, year, volume;
    std::string locationType, location, depository, materialType;
    long arrivalDate = 0;
    std::string orderNumber, copySequence;

    // A group has no service code or wire length of its own; C0902Record places this list as a
    // block among its own fields.
    static constexpr auto Fields() {
        using S = ItemSelection;
        return FieldList(Text("holdings link", 9, &S::holdingsLink), Text("copy number", 5, &S::copyNumber),
                         Text("collection", 5, &S::collection), Text("sub-library", 5, &S::subLibrary),
                         Text("item status", 2, &S::status), Text("process status", 2, &S::processStatus),
                         Text("year", 20, &S::year), Text("volume", 20, &S::volume),
                         Text("location type", 1, &S::locationType), Text("location", 80, &S::location),
                         Text("depository", 5, &S::depository), Text("material type", 5, &S::materialType),
                         Number("arrival date", 8, &S::arrivalDate),
                         Text("order number", 30, &S::orderNumber),
                         Text("copy sequence", 5, &S::copySequence));
    }
};

struct ItemChange {
    // Close to ItemSelection but not interchangeable with it: year and volume are absent and a
    // one-character temporary location is added, so 202 - 40 + 1 gives 163 characters. Values have
    // to be carried over field by field.
    std::string holdingsLink, copyNumber, collection, subLibrary, status, processStatus;
    std::string locationType, location, tempLocation, depository, materialType;
    long arrivalDate = 0;
    std::string orderNumber, copySequence;

    static constexpr auto Fields() {
        using C = ItemChange;
        return FieldList(
            Text("holdings link", 9, &C::holdingsLink), Text("copy number", 5, &C::copyNumber),
            Text("collection", 5, &C::collection), Text("sub-library", 5, &C::subLibrary),
            Text("item status", 2, &C::status), Text("process status", 2, &C::processStatus),
            Text("location type", 1, &C::locationType), Text("location", 80, &C::location),
            Text("temporary location", 1, &C::tempLocation), Text("depository", 5, &C::depository),
            Text("material type", 5, &C::materialType), Number("arrival date", 8, &C::arrivalDate),
            Text("order number", 30, &C::orderNumber), Text("copy sequence", 5, &C::copySequence));
    }
};

struct C0902Record : Record<C0902Record> {
    static constexpr std::string_view kServiceCode = "C0902";
    // Made up of 15 for the two keys, 202 and 163 for the groups, 1 for the check request, 3 for
    // the count and 600 for the sequences, which is 984, plus the 2255 outside the list.
    static constexpr int kWireLength = 3239;
    // Sizes the array below and is the limit Change tests. Raising it lengthens the record by six
    // characters per item, so kWireLength has to follow.
    static constexpr std::size_t kMaxItems = 100;

    long documentNumber = 0, itemSequence = 0;
    ItemSelection select;
    ItemChange change;
    std::string checkRequest;
    // Says how many places of itemSequences are in use; the array itself goes out at full length.
    // Three digits are enough for 100.
    long itemCount = 0;
    std::array<long, kMaxItems> itemSequences{};

    static constexpr auto Fields() {
        using R = C0902Record;
        // For an array the width counts per element: 100 sequences of 6 digits take 600
        // characters.
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Block("select", &R::select),
                         Block("change", &R::change), Text("check request", 1, &R::checkRequest),
                         Number("item count", 3, &R::itemCount),
                         Number("item sequences", 6, &R::itemSequences));
    }
};

class C0902Request : public OperationRequest<C0902Record, C0902Request>, public Singleton<C0902Request> {
  public:
    C0902Request();
    // The item's current values into the selection group of the record.
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber,
                       long itemSequence);
    // Sends both groups as the caller filled them for the listed items of the
    // document; more than 100 items are refused before anything is sent.
    RequestResult& Change(RequestResult& out, const std::string& library, long documentNumber,
                          const std::vector<long>& itemSequences, const C0902Record* own = nullptr);

    // The two counts of the last successful CHANGE (cleared when one starts).
    long FirstCount() const { return firstCount_; }
    long SecondCount() const { return secondCount_; }

  private:
    // Get blanks the record and Change does not, so values put into the change group before a Get
    // are lost.
    static const std::array<Row, 2> kOperations;
    void StartChange();
    void KeepCounts();

    // Read from the error text of a successful CHANGE; 0 before the first one and after one that
    // failed.
    long firstCount_ = 0;
    long secondCount_ = 0;
};

}  // namespace vorla::requests
