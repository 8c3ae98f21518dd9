#pragma once
// Pick-list services shared by every client: budgets (C0116) and a budget's
// balance page (C0115), vendors (C0113), interlibrary-loan partners (C0865)
// and the keyword search over vendors, budgets, patrons and partners (C0147).
#include <string>
#include <string_view>

#include "requests/ServiceRequest.h"
#include "requests/TextList.h"

namespace vorla::requests {

// The letter that names a vendor type on the wire: "A" for type 2, "I" for 3,
// "B" for 4, a blank for any other.
std::string VendorTypeLetter(int vendorType);
// The sub-function of the vendor and partner services: `name` in the first
// nine characters (blank-padded), then the vendor type letter (a blank when
// `letter` is empty).
std::string VendorTypeSubFunction(std::string_view name, std::string_view letter);

// C0116 ---------------------------------------------------------------------

struct C0116Record : Record<C0116Record> {
    static constexpr std::string_view kServiceCode = "C0116";
    static constexpr int kWireLength = 52772;
    static constexpr int kSearchTextWidth = 500;
    static constexpr int kEntriesWidth = 50000;

    std::string searchText;
    std::string subLibrary;
    std::string year;
    std::string status;
    std::string authorized;
    std::string more;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        return FieldList(
            Text("search text", kSearchTextWidth, &C0116Record::searchText),
            Text("sub-library filter", 5, &C0116Record::subLibrary),
            Text("year filter", 4, &C0116Record::year), Text("status filter", 2, &C0116Record::status),
            Text("authorized filter", 1, &C0116Record::authorized), Text("more", 1, &C0116Record::more),
            Number("entry count", 4, &C0116Record::entryCount),
            Text("entries", kEntriesWidth, &C0116Record::entries));
    }
};

// The pick lists keep at most 500 entries of a reply, the heading line included.
inline constexpr std::size_t kPickListEntries = 500;

class C0116Request : public RecordRequest<C0116Record>, public Singleton<C0116Request> {
  public:
    static constexpr CountedList<C0116Record> kEntries{.count = &C0116Record::entryCount,
                                                       .text = &C0116Record::entries,
                                                       .heading = true,
                                                       .capacity = kPickListEntries};

    C0116Request();
    // Filters sent with "LIST" only; they stay until set again.
    void SetSubLibrary(const std::string& value) { subLibrary_ = value; }
    void SetYear(const std::string& value) { year_ = value; }
    void SetStatus(const std::string& value) { status_ = value; }
    void SetAuthorized(const std::string& value) { authorized_ = value; }
    const std::string& GetSubLibrary() const { return subLibrary_; }
    const std::string& GetYear() const { return year_; }
    const std::string& GetStatus() const { return status_; }
    const std::string& GetAuthorized() const { return authorized_; }

    RequestResult& List(RequestResult& out, const std::string& library, const std::string& text);
    RequestResult& Single(RequestResult& out, const std::string& library, const std::string& text);
    RequestResult& Keywords(RequestResult& out, const std::string& library, const std::string& text);
    RequestResult& Wildcard(RequestResult& out, const std::string& library, const std::string& text);
    // With a stored year or status the search text carries "text year status"
    // ("%" for an empty year); refused unsent when that does not fit the field.
    RequestResult& Group(RequestResult& out, const std::string& library, const std::string& text);
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& text,
                           std::string_view subFunction);

    // The entries of the last successful reply: the heading line, then the budgets.
    const KeptList& Entries() const { return entries_; }
    bool More() const { return more_; }

  private:
    std::string subLibrary_, year_, status_, authorized_;
    KeptList entries_;
    bool more_ = false;
};

// C0115 ---------------------------------------------------------------------

struct C0115Record : Record<C0115Record> {
    static constexpr std::string_view kServiceCode = "C0115";
    static constexpr int kWireLength = 52324;

    std::string keyType;
    std::string budgetNumber;
    long unused = 0;
    std::string balancePage;

    static constexpr auto Fields() {
        return FieldList(Text("key type", 15, &C0115Record::keyType),
                         Text("budget number", 50, &C0115Record::budgetNumber),
                         Number("not used", 4, &C0115Record::unused),
                         Text("balance page", 50000, &C0115Record::balancePage));
    }
};

class C0115Request : public RecordRequest<C0115Record>, public Singleton<C0115Request> {
  public:
    C0115Request();
    // `keyType`: "BUDGET-NUMBER", "BUDGET-NUMBER-W", "SUB-KEY" or "HIERARCHY".
    RequestResult& Html(RequestResult& out, const std::string& library, const std::string& budgetNumber,
                        const std::string& keyType);
    const std::string& Page() const { return page_; }

  private:
    std::string page_;
};

// How the vendor and partner lists start: the kinds of their List methods.
enum class ListKind { Code = 1, Name = 2, Keywords = 3, Single = 4, ContinueCode = 5, ContinueName = 6 };
// "CODE", "NAME", "KEYWORDS", "SINGLE", "CONT-CODE", "CONT-NAME"; empty for any other kind.
std::string_view ListKindName(int kind);

// C0113 ---------------------------------------------------------------------

struct C0113Record : Record<C0113Record> {
    static constexpr std::string_view kServiceCode = "C0113";
    static constexpr int kWireLength = 52489;
    static constexpr int kEntriesWidth = 50000;

    std::string orderUnitFlag;
    std::string startText;
    std::string subLibrary;
    std::string currency;
    std::string status;
    std::string more;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        return FieldList(Text("order-unit flag", 1, &C0113Record::orderUnitFlag),
                         Text("start text", 20, &C0113Record::startText),
                         Text("sub-library filter", 5, &C0113Record::subLibrary),
                         Text("currency filter", 3, &C0113Record::currency),
                         Text("status filter", 200, &C0113Record::status),
                         Text("more", 1, &C0113Record::more),
                         Number("entry count", 4, &C0113Record::entryCount),
                         Text("entries", kEntriesWidth, &C0113Record::entries));
    }
};

class C0113Request : public RecordRequest<C0113Record>, public Singleton<C0113Request> {
  public:
    static constexpr CountedList<C0113Record> kEntries{.count = &C0113Record::entryCount,
                                                       .text = &C0113Record::entries,
                                                       .heading = true,
                                                       .capacity = kPickListEntries};

    C0113Request();
    // The vendor type letter (VendorTypeLetter), sent as the tenth character of the sub-function.
    void SetVendorType(std::string_view letter);
    const std::string& VendorType() const { return vendorType_; }
    void SetSubLibrary(const std::string& value) { subLibrary_ = value; }
    void SetCurrency(const std::string& value) { currency_ = value; }
    void SetStatus(const std::string& value) { status_ = value; }
    const std::string& GetSubLibrary() const { return subLibrary_; }
    const std::string& GetCurrency() const { return currency_; }
    const std::string& GetStatus() const { return status_; }

    // `kind` as ListKind; the first 20 characters of `startText` reach the server.
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& startText,
                        int kind);

    const KeptList& Entries() const { return entries_; }
    bool More() const { return more_; }
    // The last reply's vendor has order-unit records of its own.
    bool OrderUnit() const { return orderUnit_; }

  private:
    std::string vendorType_ = " ";
    std::string subLibrary_, currency_, status_;
    KeptList entries_;
    bool more_ = false;
    bool orderUnit_ = false;
};

// C0865 ---------------------------------------------------------------------

struct C0865Record : Record<C0865Record> {
    static constexpr std::string_view kServiceCode = "C0865";
    static constexpr int kWireLength = 52499;
    static constexpr int kEntriesWidth = 50000;

    std::string startText;
    std::string status;
    std::string unitFlag;
    long documentNumber = 0;
    long continuationNumber = 0;
    std::string more;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        return FieldList(
            Text("start text", 20, &C0865Record::startText), Text("status filter", 200, &C0865Record::status),
            Text("unit flag", 1, &C0865Record::unitFlag),
            Number("document number", 9, &C0865Record::documentNumber),
            Number("continuation number", 9, &C0865Record::continuationNumber),
            Text("more", 1, &C0865Record::more), Number("entry count", 4, &C0865Record::entryCount),
            Text("entries", kEntriesWidth, &C0865Record::entries));
    }
};

class C0865Request : public RecordRequest<C0865Record>, public Singleton<C0865Request> {
  public:
    static constexpr CountedList<C0865Record> kEntries{.count = &C0865Record::entryCount,
                                                       .text = &C0865Record::entries,
                                                       .heading = true,
                                                       .capacity = kPickListEntries};

    C0865Request();
    void SetStatusFilter(const std::string& value) { status_ = value; }
    void SetUnitFlag(const std::string& value) { unitFlag_ = value; }
    const std::string& GetStatusFilter() const { return status_; }
    const std::string& GetUnitFlag() const { return unitFlag_; }

    // Document and continuation number go out as 0.
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& startText,
                        int kind);
    // The partners for one document: a new start point (kinds 1 and 2) sends
    // continuation number 1, a continuation the number the last reply gave.
    RequestResult& ListForDocument(RequestResult& out, const std::string& library,
                                   const std::string& startText, int kind, long documentNumber);

    const KeptList& Entries() const { return entries_; }
    bool More() const { return more_; }
    long ContinuationNumber() const { return continuation_; }

  private:
    RequestResult& Call(RequestResult& out, const std::string& library, const std::string& startText,
                        int kind, bool forDocument, long documentNumber);

    std::string status_, unitFlag_;
    KeptList entries_;
    long continuation_ = 0;
    bool more_ = false;
};

// C0147 ---------------------------------------------------------------------

struct C0147Record : Record<C0147Record> {
    static constexpr std::string_view kServiceCode = "C0147";
    static constexpr int kWireLength = 52784;
    static constexpr int kEntriesWidth = 50000;

    std::string table;
    std::string fixedLetter;
    std::string keywords;
    long documentNumber = 0;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        return FieldList(Text("table", 5, &C0147Record::table),
                         Text("fixed letter", 1, &C0147Record::fixedLetter),
                         Text("keywords", 510, &C0147Record::keywords),
                         Number("document number", 9, &C0147Record::documentNumber),
                         Number("entry count", 4, &C0147Record::entryCount),
                         Text("entries", kEntriesWidth, &C0147Record::entries));
    }
};

class C0147Request : public RecordRequest<C0147Record>, public Singleton<C0147Request> {
  public:
    static constexpr CountedList<C0147Record> kEntries{.count = &C0147Record::entryCount,
                                                       .text = &C0147Record::entries,
                                                       .heading = true,
                                                       .capacity = kPickListEntries};

    C0147Request();
    // `table` "Z70", "Z76", "Z303" or "Z700"; `type` 2 "MUREK", 3 "NORREL",
    // 4 "BND", otherwise no sub-function. The borrowers-only flag travels as
    // "B" (or "U") in the first place of the header's error text.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& table,
                           const std::string& keywords, int type, bool borrowersOnly, long documentNumber);

    const KeptList& Entries() const { return entries_; }

  private:
    KeptList entries_;
};

}  // namespace vorla::requests
