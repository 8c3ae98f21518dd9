/*
 * Describes four server operations, each as a record paired with a request class. A record lists
 * its fields once in Fields(), with a name, a width and the member holding the value, and the
 * request class passes that record type to a shared base. Callers go through the singleton: they
 * hand the keys to a method and then read the answer from the request's own record, so a later
 * call on the same singleton replaces it. The C0303 request differs in being paged: it keeps its
 * inputs in members and puts them into the record through FillInputs.
 */
#pragma once
// The serials side of a document: the paged list of its subscription copies
// or of an order's (C0303), the subscription list's "OpenAll" (C0301), the
// texts the serial navigation tree shows beside its nodes (C0337), and the
// names of a vendor and a sub-library for the vendor arrival dialog (C0345).
#include <array>
#include <string>
#include <string_view>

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

struct C0303Record : Record<C0303Record> {
    static constexpr std::string_view kServiceCode = "C0303";
    // The widths in Fields() add up to 50089 (9+5+3+30+20+6+6+4+6+50000), and the wire length is
    // 2255 more. The same 2255 lies between the two sums in the other records here, so a field
    // that is added, dropped or resized must move this number by the same amount.
    static constexpr int kWireLength = 52344;

    long documentNumber = 0;
    long copySequence = 0;
    long copySubSequence = 0;
    std::string orderNumber;
    std::string sortType;
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    // Declared Raw in Fields(), unlike the text members, and takes 50000 of the record's 52344
    // characters.
    std::string page;

    static constexpr auto Fields() {
        using R = C0303Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("copy sequence", 5, &R::copySequence),
            Number("copy sub-sequence", 3, &R::copySubSequence), Text("order number", 30, &R::orderNumber),
            Text("sort type", 20, &R::sortType), Number("selected position", 6, &R::selectedPosition),
            Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
            Number("total", 6, &R::total), Raw("page", 50000, &R::page));
    }
};

// A document's subscription copies (mode 0, empty sub-function) or an
// order's (mode 1, "ORDER" with the order number).
class C0303Request : public PagedListRequest<C0303Record, C0303Request>, public Singleton<C0303Request> {
  public:
    // Tells the paged base which members of the record hold the paging values, as member pointers,
    // so the base needs no knowledge of C0303 itself. Designated initializers must follow the
    // declaration order of PageLayout; swapping two entries does not compile.
    static constexpr PageLayout<C0303Record> kPage{.firstPosition = &C0303Record::firstPosition,
                                                   .count = &C0303Record::count,
                                                   .total = &C0303Record::total,
                                                   .selectedPosition = &C0303Record::selectedPosition,
                                                   .page = &C0303Record::page};

    C0303Request();
    bool SetInput(const std::string& library, const std::string& sortType, long documentNumber,
                  long copySequence, long copySubSequence);
    bool SetOrderInput(const std::string& library, const std::string& sortType, long documentNumber,
                       long copySequence, long copySubSequence, const std::string& orderNumber);
    int Mode() const { return mode_; }

  protected:
    // Receives the record to be filled, so the keys have to outlive the setter call; the members
    // below hold them between the two.
    void FillInputs(C0303Record& r) override;

  private:
    std::string sortType_;
    long documentNumber_ = 0;
    long copySequence_ = 0;
    long copySubSequence_ = 0;
    std::string orderNumber_;
    // Starts as 0, the document's own copies; 1 stands for an order's copies, where orderNumber_
    // counts too.
    int mode_ = 0;
};

struct C0301Record : Record<C0301Record> {
    static constexpr std::string_view kServiceCode = "C0301";
    // An array field counts once per element: 9+5+3+8 and three times 6 make 43, and 43 + 2255 =
    // 2298.
    static constexpr int kWireLength = 2298;

    long documentNumber = 0;
    long copySequence = 0;
    long copySubSequence = 0;
    long reservedNumber = 0;
    // A single entry in Fields() covers the whole array, so changing its size changes the wire
    // length by 6 for each element.
    std::array<long, 3> reservedNumbers{};

    static constexpr auto Fields() {
        using R = C0301Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("copy sequence", 5, &R::copySequence),
                         Number("copy sub-sequence", 3, &R::copySubSequence),
                         Number("reserved number", 8, &R::reservedNumber),
                         Number("reserved numbers", 6, &R::reservedNumbers));
    }
};

// Has one operation only, so Execute takes no operation number, unlike its namesake in the C0337
// request.
class C0301Request : public OperationRequest<C0301Record, C0301Request>, public Singleton<C0301Request> {
  public:
    C0301Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long copySequence, long copySubSequence);

  private:
    static const std::array<Row, 1> kOperations;
};

struct C0337Record : Record<C0337Record> {
    static constexpr std::string_view kServiceCode = "C0337";
    static constexpr int kWireLength = 3328;
    // Sizes both nodeTexts and kNodeKeys, which keeps the two in step. With more keys than this
    // the key table does not compile; with fewer, its last entries would silently be empty. Each
    // text more or less also changes kWireLength by 50: 23 for the keys + 21 * 50 + 2255 = 3328.
    static constexpr int kTextCount = 21;

    long documentNumber = 0;
    long itemSequence = 0;
    long copySequence = 0;
    long copySubSequence = 0;
    // After an ALL reply, text i belongs to kNodeKeys[i]: nodeTexts[0] stands beside "Control",
    // nodeTexts[14] beside "Item" and nodeTexts[20] beside "BibInfo". Reordering the keys would
    // put texts beside the wrong nodes without any error.
    std::array<std::string, kTextCount> nodeTexts;

    static constexpr auto Fields() {
        using R = C0337Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Number("copy sequence", 5, &R::copySequence), Number("copy sub-sequence", 3, &R::copySubSequence),
            Text("node texts", 50, &R::nodeTexts));
    }
};

// Every call blanks the record; the node texts stay in it until the next call.
class C0337Request : public OperationRequest<C0337Record, C0337Request>, public Singleton<C0337Request> {
  public:
    // Numbered from 1, so kBib is 8, the number of rows in kOperations. A new operation needs both
    // an enumerator and a row, and inserting one in the middle renumbers those after it.
    enum Op { kAll = 1, kRout, kControl, kItem, kItemDoc, kSubsc, kSubscDoc, kBib };
    // The tree node (section "SerialTree") each text of an ALL reply stands beside, in order.
    static constexpr std::array<std::string_view, C0337Record::kTextCount> kNodeKeys{
        "Control",         "ControlCheckIn",     "ControlGroup", "ControlPatterns",
        "ControlSchedule", "SubscriptionrList",  "Subscription", "SubscrPatterns",
        "SubscrLog",       "SubscrItems",        "SubscrClaims", "SubscrRoutLists",
        "ItemList",        "ItemListAllHistory", "Item",         "ItemHistory",
        "PelvoLog",        "ItemSummary",        "ItemClaims",   "RoutLists",
        "BibInfo"};

    C0337Request();
    // An item sequence of -1 goes out as 0; a copy sequence of -1 sends copy and sub-sequence as 0.
    RequestResult& All(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       long copySequence, long copySubSequence);
    // Needs the document number alone; the item and copy keys go out as 0, as they do for Control
    // and Bib.
    RequestResult& Rout(RequestResult& out, const std::string& library, long documentNumber) {
        return Execute(out, library, kRout, documentNumber, 0, 0, 0);
    }
    RequestResult& Control(RequestResult& out, const std::string& library, long documentNumber) {
        return Execute(out, library, kControl, documentNumber, 0, 0, 0);
    }
    // "ITEM-DOC" without the item sequence when it is 0 or -1.
    RequestResult& Item(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence) {
        // Both 0 and -1 mean that no item is chosen. Item 12 runs kItem with 12, while -1 runs
        // kItemDoc with 0, so the -1 itself is never sent.
        const bool item = itemSequence != 0 && itemSequence != -1;
        return Execute(out, library, item ? kItem : kItemDoc, documentNumber, item ? itemSequence : 0, 0, 0);
    }
    // "SUBSC-DOC" without the copy keys when the copy sequence is 0 or -1.
    RequestResult& Subsc(RequestResult& out, const std::string& library, long documentNumber,
                         long copySequence, long copySubSequence) {
        // The copy sequence alone decides, and the sub-sequence follows it: copy 3 with
        // sub-sequence 2 runs kSubsc with both, but copy -1 with sub-sequence 2 runs kSubscDoc
        // with 0 and 0.
        const bool copy = copySequence != 0 && copySequence != -1;
        return Execute(out, library, copy ? kSubsc : kSubscDoc, documentNumber, 0, copy ? copySequence : 0,
                       copy ? copySubSequence : 0);
    }
    RequestResult& Bib(RequestResult& out, const std::string& library, long documentNumber) {
        return Execute(out, library, kBib, documentNumber, 0, 0, 0);
    }
    // The text of a node key of the last reply; empty for other keys.
    std::string_view NodeText(std::string_view nodeKey) const;

  private:
    static const std::array<Row, 8> kOperations;
    // Takes four neighbouring long keys, so a swapped pair compiles unnoticed; the order is
    // document, item, copy, copy sub-sequence.
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation, long documentNumber,
                           long itemSequence, long copySequence, long copySubSequence);
};

struct C0345Record : Record<C0345Record> {
    static constexpr std::string_view kServiceCode = "C0345";
    // 20+5+200+30 = 255, and 255 + 2255 = 2510.
    static constexpr int kWireLength = 2510;

    std::string vendorCode;
    std::string subLibrary;
    std::string vendorName;
    std::string subLibraryName;

    static constexpr auto Fields() {
        using R = C0345Record;
        using namespace requests;
        return FieldList(Text("vendor code", 20, &R::vendorCode), Text("sub-library", 5, &R::subLibrary),
                         Text("vendor name", 200, &R::vendorName),
                         Text("sub-library name", 30, &R::subLibraryName));
    }
};

// Get takes the sub-library before the vendor code, whereas the vendor arrival dialog takes the
// vendor first. Both are strings, so a mix-up compiles and asks for the wrong names.
class C0345Request : public OperationRequest<C0345Record, C0345Request>, public Singleton<C0345Request> {
  public:
    C0345Request();
    // `subLibrary` a code or "ALL".
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& subLibrary,
                       const std::string& vendorCode);

  private:
    static const std::array<Row, 1> kOperations;
};

}  // namespace vorla::murek
