/*
 * Describes the wire layout of six order services and gives each a request class. A record struct
 * holds the values, and its Fields() ties every member to a label, a width and a place in the
 * layout. In four classes, named methods such as New or Get pick an operation code and forward to
 * Execute, and after a success a Keep method copies reply values to the members behind the
 * getters. C0502Request is a paged list that needs SetInput first, and C0507Request leaves its
 * reply in the record. The requests are singletons, so their callers share one record and one set
 * of kept values.
 */
#pragma once
// Order requests: a new or duplicated order (C0501), the orders of one
// administrative record (C0502), the order record itself (C0503), an order's
// display text (C0504), a vendor's order defaults (C0507) and the steps of
// the multi-order form (C0532).
//
// The order form keeps its defaults (kOrderDefaultsFile) as the packed image
// of C0503Record, through requests::SaveRecordImage and ReadRecordImage. The
// fields the client only carries go back byte for byte as the server sent
// them. Amounts are unsigned vorla::Money: a negative one, one over 999.99
// in a five-character field or over its fourteen characters is refused
// unsent, as are keys and prefixes longer than their fields.
#include <array>
#include <string>
#include <vector>

#include "acquisitions/requests/AcquisitionsShape.h"
#include "core/Money.h"

namespace vorla::murek {

inline constexpr std::string_view kOrderDefaultsFile = "orderdef.dmp";

// C0501 ---------------------------------------------------------------------

struct C0501Record : Record<C0501Record> {
    static constexpr std::string_view kServiceCode = "C0501";
    // The widths in Fields add up to 32 (6 + 6 + 9 + 5 + 1 + 5), which leaves 2255 of the 2287 for
    // what Fields does not list. Changing a width there means changing this number by the same
    // amount.
    static constexpr int kWireLength = 2287;

    long number1 = 0;  // reply; the server's
    long number2 = 0;  // reply; the server's
    long documentNumber = 0;
    long sequence = 0;  // "DUP": the order copied; reply: the new order
    std::string orderType;
    std::string prefix;

    // The entries stand in wire order, so moving one changes the layout even if the members stay
    // where they are. A member without an entry here is not part of the layout.
    static constexpr auto Fields() {
        using R = C0501Record;
        return FieldList(Number("first number", 6, &R::number1), Number("second number", 6, &R::number2),
                         Number("document number", 9, &R::documentNumber), Number("sequence", 5, &R::sequence),
                         Text("order type", 1, &R::orderType), Text("order-number prefix", 5, &R::prefix));
    }
};

class C0501Request : public OperationRequest<C0501Record, C0501Request>, public Singleton<C0501Request> {
  public:
    // Each code is the first column of a row in kOperations, so a new value here needs a row
    // there.
    enum Operation { kNew = 1, kDup = 2 };

    C0501Request();
    // The 0 passed as sequence is not used: for kNew, Execute fills the order type and leaves the
    // sequence argument alone.
    RequestResult& New(RequestResult& out, const std::string& library, long docNumber, const std::string& orderType,
                       const std::string& prefix) {
        return Execute(out, library, docNumber, 0, orderType, prefix, kNew);
    }
    // The {} is an empty order type. It passes the width test in Execute, which for kDup fills the
    // sequence in its place.
    RequestResult& Dup(RequestResult& out, const std::string& library, long docNumber, long sequence,
                       const std::string& prefix) {
        return Execute(out, library, docNumber, sequence, {}, prefix, kDup);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           const std::string& orderType, const std::string& prefix, int operation);

    // Of the last successful call.
    long NewSequence() const { return newSequence_; }
    long Number1() const { return number1_; }
    long Number2() const { return number2_; }

  private:
    void Keep();
    // The size is fixed here. One row too many in the definition does not compile, but one too few
    // does and leaves a default row at the end, so size and rows have to change together.
    static const std::array<Row, 2> kOperations;
    long newSequence_ = 0;
    long number1_ = 0;
    long number2_ = 0;
};

// C0502 ---------------------------------------------------------------------

struct C0502Record : Record<C0502Record> {
    static constexpr std::string_view kServiceCode = "C0502";
    // The widths come to 50137, of which the page takes 50000; the other 2255 are the same surplus
    // as in C0501Record.
    static constexpr int kWireLength = 52392;

    long documentNumber = 0;
    long sequence = 0;  // the order to select; 0 when none
    // Nothing here fills these two, but their entries hold 101 characters between the sequence and
    // the position to select. Without them all the later fields would shift.
    std::string unused3;
    std::string unused4;
    // From here down the members are the paging state. kPage tells the list code which is which,
    // so their names can change as long as kPage follows.
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        using R = C0502Record;
        return FieldList(Number("document number", 9, &R::documentNumber), Number("sequence", 5, &R::sequence),
                         Text("field 3", 1, &R::unused3), Text("field 4", 100, &R::unused4),
                         Number("position to select", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", 50000, &R::page));
    }
};

// There is no operation table and no Keep method: the base class does the paging through kPage,
// and FillInputs supplies the key of the list. The library code is stored in library_, which is
// inherited.
class C0502Request : public PagedListRequest<C0502Record, C0502Request>, public Singleton<C0502Request> {
  public:
    // Designated initializers must follow the order in which PageLayout declares its members, so
    // these lines cannot be rearranged freely.
    static constexpr PageLayout<C0502Record> kPage{.firstPosition = &C0502Record::firstPosition,
                                                   .count = &C0502Record::count,
                                                   .total = &C0502Record::total,
                                                   .selectedPosition = &C0502Record::selectedPosition,
                                                   .page = &C0502Record::page};

    C0502Request();
    // A sequence of -1 (no current order) is sent as 0.
    void SetInput(const std::string& library, long docNumber, long sequence);
    // The position comes from a field six digits wide, so it is at most 999999 and the cast to int
    // loses nothing.
    int PositionToSelect() const { return static_cast<int>(SelectedPosition()); }

  protected:
    // Writes only the key that SetInput stored and leaves the paging fields alone. Before the
    // first SetInput both values are 0.
    void FillInputs(C0502Record& r) override {
        r.documentNumber = docNumber_;
        r.sequence = sequence_;
    }

  private:
    long docNumber_ = 0;
    long sequence_ = 0;
};

// C0503 ---------------------------------------------------------------------

struct C0503Record : Record<C0503Record> {
    static constexpr std::string_view kServiceCode = "C0503";
    // The widths in Fields add up to 1948, and with the same 2255 as in the other records that
    // makes 4203.
    static constexpr int kWireLength = 4203;

    long number1 = 0;  // reply; the server's
    long number2 = 0;
    // This one, carried4, carried25 and carried43 are Raw entries in Fields. Turning one into Text
    // would give up the promise that its bytes return as they came.
    std::string carried3;  // carried unchanged, byte for byte
    std::string carried4;
    std::string budgetCode;
    std::string createItems;
    std::string itemCollection;
    std::string orderUnitsFlag;      // "Y" in a GET reply: order units in use
    std::string vendorDefaultsFlag;  // "Y" in a GET reply: defaults follow sub-library and unit
    long documentNumber = 0;
    long orderSequence = 0;
    std::string orderType;  // "M", "S", "O" or "B"
    std::string orderNumber;
    std::string orderNumber1;
    std::string orderNumber2;
    std::string ermId;
    std::string orderGroup;
    long openDate = 0;
    std::string orderStatus;
    long statusDate = 0;
    std::string arrivalStatus;
    std::string invoiceStatus;
    long unusedDate = 0;  // a date the form does not use
    std::string subLibrary;
    std::string carried25;
    std::string method;
    long orderDate = 0;
    std::string materialFormat;
    std::string materialType;
    long letterType = 0;
    std::string orderDeliveryType;
    std::string sendMethod;
    std::string deliveryType;
    std::string rush;
    long expectedDate = 0;
    std::string libraryNote;
    std::string vendorCode;
    std::string vendorReference;
    std::string vendorName;
    std::string vendorNote;
    std::string vendorContact;
    std::string quantityNote;
    std::string carried43;
    long numberOfItems = 0;
    // Both prices are Text entries in Fields, of 10 and 13 characters, so the limits on Money
    // amounts do not apply to them.
    std::string unitPrice;   // as typed
    std::string totalPrice;  // as typed
    std::string estimateCurrency;
    vorla::Money listedPrice{};
    // Five characters hold 999.99 as five digits without a point; 1000.00 would need a sixth. As
    // the amount is unsigned, its sign has a separate field, termsSign.
    vorla::Money termsPercent{};  // at most 999.99
    std::string termsSign;
    vorla::Money estimatedPrice{};
    vorla::Money localPrice{};
    std::string estimateNote;
    std::string approverId;
    std::string targetId;
    std::string targetText;
    std::string targetFlag;
    long subscriptionFrom = 0;
    long subscriptionTo = 0;
    long renewDate = 0;
    long budgetPeriod = 0;
    long maxArrivalDays = 0;
    std::string autoClaim;
    std::string isbn;
    std::string orderUnit;

    // This is also the layout of the saved order defaults. Reordering entries or changing a width
    // makes a file written earlier line up with the wrong fields, so such a change has to deal
    // with existing files as well as with kWireLength.
    static constexpr auto Fields() {
        using R = C0503Record;
        return FieldList(
            Number("first number", 6, &R::number1), Number("second number", 6, &R::number2),
            Raw("carried 3", 1, &R::carried3), Raw("carried 4", 100, &R::carried4),
            Text("budget code", 50, &R::budgetCode), Text("create items", 1, &R::createItems),
            Text("item collection", 5, &R::itemCollection), Text("order units", 1, &R::orderUnitsFlag),
            Text("vendor defaults", 1, &R::vendorDefaultsFlag), Number("document number", 9, &R::documentNumber),
            Number("order sequence", 5, &R::orderSequence), Text("order type", 1, &R::orderType),
            Text("order number", 30, &R::orderNumber), Text("order number 1", 30, &R::orderNumber1),
            Text("order number 2", 30, &R::orderNumber2), Text("ERM id", 30, &R::ermId),
            Text("order group", 10, &R::orderGroup), Number("open date", 8, &R::openDate),
            Text("order status", 3, &R::orderStatus), Number("status date", 8, &R::statusDate),
            Text("arrival status", 1, &R::arrivalStatus), Text("invoice status", 1, &R::invoiceStatus),
            Number("unused date", 8, &R::unusedDate), Text("sub-library", 5, &R::subLibrary),
            Raw("carried 25", 1, &R::carried25), Text("method", 2, &R::method),
            Number("order date", 8, &R::orderDate), Text("material format", 3, &R::materialFormat),
            Text("material type", 2, &R::materialType), Number("letter type", 2, &R::letterType),
            Text("order delivery type", 2, &R::orderDeliveryType), Text("send method", 5, &R::sendMethod),
            Text("delivery type", 2, &R::deliveryType), Text("rush", 1, &R::rush),
            Number("expected delivery date", 8, &R::expectedDate), Text("library note", 200, &R::libraryNote),
            Text("vendor code", 20, &R::vendorCode), Text("vendor reference", 30, &R::vendorReference),
            Text("vendor name", 150, &R::vendorName), Text("vendor note", 200, &R::vendorNote),
            Text("vendor contact", 200, &R::vendorContact), Text("quantity note", 200, &R::quantityNote),
            Raw("carried 43", 3, &R::carried43), Number("number of items", 5, &R::numberOfItems),
            Text("unit price", 10, &R::unitPrice), Text("total price", 13, &R::totalPrice),
            Text("estimate currency", 3, &R::estimateCurrency), Money("listed price", 14, &R::listedPrice),
            Money("terms percentage", 5, &R::termsPercent), Text("terms sign", 1, &R::termsSign),
            Money("estimated price", 14, &R::estimatedPrice), Money("local price", 14, &R::localPrice),
            Text("estimate note", 200, &R::estimateNote), Text("approver id", 12, &R::approverId),
            Text("target id", 12, &R::targetId), Text("target text", 200, &R::targetText),
            Text("target flag", 1, &R::targetFlag), Number("subscription from", 8, &R::subscriptionFrom),
            Number("subscription to", 8, &R::subscriptionTo), Number("renewal date", 8, &R::renewDate),
            Number("budget period", 1, &R::budgetPeriod), Number("maximum arrival days", 4, &R::maxArrivalDays),
            Text("auto claim", 1, &R::autoClaim), Text("ISBN", 20, &R::isbn), Text("order unit", 5, &R::orderUnit));
    }
};

// The results carry the reply's extra text.
class C0503Request : public OperationRequest<C0503Record, C0503Request>, public Singleton<C0503Request> {
  public:
    enum Operation { kGet = 1, kCorrect = 2, kReplace = 3 };

    C0503Request();
    // The reply fills the record that a later Correct or Replace sends when it gets no copy of its
    // own. It is also the only call that can turn on OrderUnits and VendorDefaults.
    RequestResult& Get(RequestResult& out, const std::string& library, long docNumber, long sequence) {
        return Execute(out, library, docNumber, sequence, kGet);
    }
    // Both send every field as the form (or its own copy) left it.
    RequestResult& Correct(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           const C0503Record* own = nullptr) {
        return Execute(out, library, docNumber, sequence, kCorrect, own);
    }
    // Forwards just as Correct does. On this side only the operation code differs, and with it the
    // sub-function text.
    RequestResult& Replace(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           const C0503Record* own = nullptr) {
        return Execute(out, library, docNumber, sequence, kReplace, own);
    }
    // A null own means that the record held by this request is sent. The document number and
    // sequence are taken from the arguments for all three operations.
    RequestResult& Execute(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           int operation, const C0503Record* own = nullptr);

    // Both numbers follow the last success of any of the three operations, since KeepGet calls
    // KeepNumbers too.
    long Number1() const { return number1_; }
    long Number2() const { return number2_; }
    // Set by a GET reply's "Y" (either case) and never cleared again.
    bool OrderUnits() const { return orderUnits_; }
    bool VendorDefaults() const { return vendorDefaults_; }

  private:
    void KeepNumbers();
    void KeepGet();
    // GET starts from a blank record, while CORRECT and REPLACE send it as left. A blank start for
    // those two would send empty fields in place of the order's data, because Execute itself fills
    // only the key.
    static const std::array<Row, 3> kOperations;
    long number1_ = 0;
    long number2_ = 0;
    // Nothing resets these two, so once true they hold for the life of the object, whichever order
    // or library is asked for next.
    bool orderUnits_ = false;
    bool vendorDefaults_ = false;
};

// C0504 ---------------------------------------------------------------------

struct C0504Record : Record<C0504Record> {
    static constexpr std::string_view kServiceCode = "C0504";
    // The sum is 9 + 5 + 50000 = 50014, and 2255 more make 52269, so the "display" marker adds no
    // width of its own.
    static constexpr int kWireLength = 52269;

    long documentNumber = 0;
    long orderSequence = 0;
    std::string displayText;  // reply

    static constexpr auto Fields() {
        using R = C0504Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Marker("display"),
                         Text("display text", 50000, &R::displayText));
    }
};

// Order and Invoice fill the same two key fields and keep the same text; only the operation code
// tells them apart. The getter therefore does not show which of the two produced its text.
class C0504Request : public OperationRequest<C0504Record, C0504Request>, public Singleton<C0504Request> {
  public:
    enum Operation { kOrder = 1, kInvoice = 2 };

    C0504Request();
    RequestResult& Order(RequestResult& out, const std::string& library, long docNumber, long sequence) {
        return Execute(out, library, docNumber, sequence, kOrder);
    }
    RequestResult& Invoice(RequestResult& out, const std::string& library, long docNumber, long sequence) {
        return Execute(out, library, docNumber, sequence, kInvoice);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           int operation);
    // The text of the last successful call.
    const std::string& DisplayText() const { return displayText_; }

  private:
    void Keep();
    static const std::array<Row, 2> kOperations;
    // A copy, so the text survives the record's next use. DisplayText returns a reference to this
    // member, so a caller that needs the text beyond the next successful call has to copy it.
    std::string displayText_;
};

// C0507 ---------------------------------------------------------------------

struct C0507Record : Record<C0507Record> {
    static constexpr std::string_view kServiceCode = "C0507";
    // The widths in Fields add up to 416, and 416 + 2255 = 2671.
    static constexpr int kWireLength = 2671;

    // Execute fills the first six members. Those from currency on hold the defaults that the
    // caller reads after the call.
    std::string vendorCode;
    std::string subLibrary;
    std::string orderUnit;
    long openDate = 0;
    std::string orderDeliveryType;
    std::string deliveryType;
    // Execute never sets this, but its entry takes eight characters; without it, currency and
    // everything after it would move.
    long unused7 = 0;
    std::string currency;
    std::string termsSign;
    vorla::Money termsPercent{};  // at most 999.99
    long letterType = 0;
    std::string sendMethod;
    std::string vendorContact;
    std::string vendorName;

    static constexpr auto Fields() {
        using R = C0507Record;
        return FieldList(Text("vendor code", 20, &R::vendorCode), Text("sub-library", 5, &R::subLibrary),
                         Text("order unit", 5, &R::orderUnit), Number("open date", 8, &R::openDate),
                         Text("order delivery type", 2, &R::orderDeliveryType),
                         Text("delivery type", 2, &R::deliveryType), Number("field 7", 8, &R::unused7),
                         Text("currency", 3, &R::currency), Text("terms sign", 1, &R::termsSign),
                         Money("terms percentage", 5, &R::termsPercent), Number("letter type", 2, &R::letterType),
                         Text("send method", 5, &R::sendMethod), Text("vendor contact", 200, &R::vendorContact),
                         Text("vendor name", 150, &R::vendorName));
    }
};

// Not an OperationRequest, because there is no fixed set of operations: the order type itself
// selects the sub-function. Nothing is copied out of the reply, so the defaults have to be read
// before the next Execute writes to the same record.
class C0507Request : public RecordRequest<C0507Record>, public Singleton<C0507Request> {
  public:
    C0507Request();
    // The order type is the sub-function; the caller reads the defaults from the record.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           long openDate, const std::string& deliveryType, const std::string& orderDeliveryType,
                           const std::string& orderType, const std::string& subLibrary,
                           const std::string& orderUnit);
};

// C0532 ---------------------------------------------------------------------

struct OrderItemRow {
    // A row takes 15 characters, five for each of its three entries, so the table of 100 rows
    // takes 1500.
    std::string subLibrary;
    std::string collection;
    long items = 0;

    static constexpr auto Fields() {
        return FieldList(Text("sub-library", 5, &OrderItemRow::subLibrary),
                         Text("item collection", 5, &OrderItemRow::collection),
                         Number("number of items", 5, &OrderItemRow::items));
    }
    // The defaulted comparison covers all three members, and a member added later is included
    // without a change here.
    bool operator==(const OrderItemRow&) const = default;
};

struct C0532Record : Record<C0532Record> {
    static constexpr std::string_view kServiceCode = "C0532";
    // Leaving out the two printout texts, the widths in Fields add up to 2123, rows included. With
    // the 2255 found in the other records, 200 remain for those two, whose widths are named
    // constants.
    static constexpr int kWireLength = 4578;
    // Sizes itemRows, and with it the limit in SetItemRows, and is the upper bound that Execute
    // tests. The wire length does not follow by itself: each row more or less changes it by 15.
    static constexpr int kItemRows = 100;

    // Execute sets the print number and devices from its PrintoutParams in each step, so values
    // that a form writes here do not last.
    long printNumber = 0;
    PrintDevices printDevices;
    std::string printoutFile;  // reply
    std::string vendorCode;
    std::string vendorName;
    long numberOfItems = 0;
    std::string quantityNote;
    std::string createItems;  // "Y" or "N"
    std::string budgetCode;
    vorla::Money totalPrice{};
    std::array<OrderItemRow, kItemRows> itemRows;
    // Valid from 0 to kItemRows. SetItemRows keeps it in step with the rows; code that writes
    // itemRows directly has to set it as well, and Execute refuses a count outside the range.
    long itemRowsUsed = 0;
    std::string setText;
    std::string orderGroup;
    std::string addNumber1;
    std::string materialType;
    std::string materialFormat;
    std::string method;
    std::string addNumber2;

    // The group covers all 100 rows, used or not, so the fields behind the table stay at fixed
    // places and itemRowsUsed tells how many rows count.
    static constexpr auto Fields() {
        using R = C0532Record;
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile),
                         Text("vendor code", 20, &R::vendorCode), Text("vendor name", 150, &R::vendorName),
                         Number("number of items", 5, &R::numberOfItems), Text("quantity note", 200, &R::quantityNote),
                         Text("create items", 1, &R::createItems), Text("budget code", 50, &R::budgetCode),
                         Money("total price", 14, &R::totalPrice), Marker("item table"),
                         Group("item rows", &R::itemRows), Number("item rows used", 4, &R::itemRowsUsed),
                         Text("order set", 100, &R::setText), Text("order group", 10, &R::orderGroup),
                         Text("additional number 1", 30, &R::addNumber1), Text("material type", 2, &R::materialType),
                         Text("material format", 3, &R::materialFormat), Text("method", 2, &R::method),
                         Text("additional number 2", 30, &R::addNumber2));
    }

    // The used rows first and their count; the rest blank. False (nothing
    // changed) for more rows than the record holds.
    bool SetItemRows(const std::vector<OrderItemRow>& rows);
};

// Every step sends the record as the multi-order form left it (or its own
// copy), with the set text and the printout fields; the results carry the
// reply's extra text.
class C0532Request : public OperationRequest<C0532Record, C0532Request>, public Singleton<C0532Request> {
  public:
    // Nothing in this class records which step ran last, so running the steps in a sensible order
    // is up to the caller.
    enum Operation {
        kGetVendor = 1,
        kCheck = 2,
        kPrice = 3,
        kAddItems = 4,
        kBudget = 5,
        kOrder = 6,
        kOrderRsv = 7,
        kUpIndex = 8,
        kPrintInfo = 9,
    };

    C0532Request();
    // Like the other steps, this works on the one shared record: what a reply puts there goes out
    // again with the next step, unless that step brings its own copy.
    RequestResult& GetVendor(RequestResult& out, const std::string& library, const std::string& setText,
                             const PrintoutParams& printout, const C0532Record* own = nullptr) {
        return Execute(out, library, setText, printout, kGetVendor, own);
    }
    RequestResult& Check(RequestResult& out, const std::string& library, const std::string& setText,
                         const PrintoutParams& printout, const C0532Record* own = nullptr) {
        return Execute(out, library, setText, printout, kCheck, own);
    }
    RequestResult& Price(RequestResult& out, const std::string& library, const std::string& setText,
                         const PrintoutParams& printout, const C0532Record* own = nullptr) {
        return Execute(out, library, setText, printout, kPrice, own);
    }
    RequestResult& AddItems(RequestResult& out, const std::string& library, const std::string& setText,
                            const PrintoutParams& printout, const C0532Record* own = nullptr) {
        return Execute(out, library, setText, printout, kAddItems, own);
    }
    RequestResult& Budget(RequestResult& out, const std::string& library, const std::string& setText,
                          const PrintoutParams& printout, const C0532Record* own = nullptr) {
        return Execute(out, library, setText, printout, kBudget, own);
    }
    // "ORDER-RSV" only for handleAs exactly "RSV".
    RequestResult& Order(RequestResult& out, const std::string& library, const std::string& setText,
                         const PrintoutParams& printout, const std::string& handleAs,
                         const C0532Record* own = nullptr) {
        // The comparison is by case and length, so "rsv", "RSV " and an empty text all give a
        // plain ORDER.
        return Execute(out, library, setText, printout, handleAs == "RSV" ? kOrderRsv : kOrder, own);
    }
    RequestResult& UpIndex(RequestResult& out, const std::string& library, const std::string& setText,
                           const PrintoutParams& printout, const C0532Record* own = nullptr) {
        return Execute(out, library, setText, printout, kUpIndex, own);
    }
    RequestResult& PrintInfo(RequestResult& out, const std::string& library, const std::string& setText,
                             const PrintoutParams& printout, const C0532Record* own = nullptr) {
        return Execute(out, library, setText, printout, kPrintInfo, own);
    }
    // The set text and printout settings come from the arguments even when own is given. A set
    // text, vendor code or budget code that is too long, or a row count outside 0 to 100, is
    // refused before the operation starts.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& setText,
                           const PrintoutParams& printout, int operation, const C0532Record* own = nullptr);

    // Of the last successful step.
    vorla::Money TotalPrice() const { return totalPrice_; }
    long NumberOfItems() const { return numberOfItems_; }

  private:
    void Keep();
    // All nine rows send the record as left and name the same Keep, so the steps differ only in
    // their code and sub-function text.
    static const std::array<Row, 9> kOperations;
    // Both kept values are zero until a first step succeeds, so a zero alone does not show that a
    // price was ever returned. Each later success replaces them, whichever step it was.
    vorla::Money totalPrice_{};
    long numberOfItems_ = 0;
};

}  // namespace vorla::murek
