#pragma once
// Pick-list services shared by every client: budgets (C0116) and a budget's
// balance page (C0115), vendors (C0113), interlibrary-loan partners (C0865)
// and the keyword search over vendors, budgets, patrons and partners (C0147).
#include <string>
#include <string_view>

#include "requests/ServiceRequest.h"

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
        return FieldList(Text("search text", kSearchTextWidth, &C0116Record::searchText),
                         Text("sub-library filter", 5, &C0116Record::subLibrary),
                         Text("year filter", 4, &C0116Record::year),
                         Text("status filter", 2, &C0116Record::status),
                         Text("authorized filter", 1, &C0116Record::authorized),
                         Text("more", 1, &C0116Record::more),
                         Number("entry count", 4, &C0116Record::entryCount),
                         Text("entries", kEntriesWidth, &C0116Record::entries));
    }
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
                         Text("status filter", 200, &C0113Record::status), Text("more", 1, &C0113Record::more),
                         Number("entry count", 4, &C0113Record::entryCount),
                         Text("entries", kEntriesWidth, &C0113Record::entries));
    }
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
        return FieldList(Text("start text", 20, &C0865Record::startText),
                         Text("status filter", 200, &C0865Record::status),
                         Text("unit flag", 1, &C0865Record::unitFlag),
                         Number("document number", 9, &C0865Record::documentNumber),
                         Number("continuation number", 9, &C0865Record::continuationNumber),
                         Text("more", 1, &C0865Record::more), Number("entry count", 4, &C0865Record::entryCount),
                         Text("entries", kEntriesWidth, &C0865Record::entries));
    }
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
        return FieldList(Text("table", 5, &C0147Record::table), Text("fixed letter", 1, &C0147Record::fixedLetter),
                         Text("keywords", 510, &C0147Record::keywords),
                         Number("document number", 9, &C0147Record::documentNumber),
                         Number("entry count", 4, &C0147Record::entryCount),
                         Text("entries", kEntriesWidth, &C0147Record::entries));
    }
};

}  // namespace vorla::requests
