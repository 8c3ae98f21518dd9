#pragma once
// Vendor record services: the vendor's main and order-unit records (C0114),
// its five addresses (C0143), its order units (C0166), the rules for what an
// order-unit record may change (C0167) and an information page (C0539).
#include <array>
#include <string>
#include <string_view>

#include "requests/OperationTable.h"
#include "requests/PickListServices.h"

namespace vorla::requests {

// C0114 ---------------------------------------------------------------------

struct C0114Record : Record<C0114Record> {
    static constexpr std::string_view kServiceCode = "C0114";
    static constexpr int kWireLength = 3959;

    std::string vendorCode;
    std::string ediCode;
    std::string ediCodeType;
    std::string ediForOrder;
    std::string additionalVendorCode;
    std::string unused;  // no form shows it; sent back as the last GET returned it
    std::string recordLetter;
    std::string vendorName;
    std::array<std::string, 5> contacts;
    std::string country;
    std::string material;
    std::string note;
    std::string termsSign;
    vorla::Money termsPercent{};
    std::array<std::string, 5> deliveries;
    std::array<long, 5> delays{};
    std::string mainAccount;
    std::string subAccount;
    std::string account;
    long openingDate = 0;
    long updateDate = 0;
    std::string status;
    std::string language;
    std::array<std::string, 4> currencies;
    std::string defaultOrderDelivery;
    long leLetterFormat = 0;
    long edLetterFormat = 0;
    long liLetterFormat = 0;
    std::string leSendMethod;
    std::string edSendMethod;
    std::string liSendMethod;
    std::string subLibrary;
    std::string cataloguer;
    std::string requestCharacter;
    std::string locateBase;
    std::string mailAttachment;

    static constexpr auto Fields() {
        using R = C0114Record;
        return FieldList(
            Text("vendor code", 20, &R::vendorCode), Text("EDI code", 35, &R::ediCode),
            Text("EDI code type", 3, &R::ediCodeType), Text("EDI for order", 1, &R::ediForOrder),
            Text("additional vendor code", 20, &R::additionalVendorCode), Text("not used", 40, &R::unused),
            Text("record letter", 1, &R::recordLetter), Text("vendor name", 150, &R::vendorName),
            Text("contacts", 200, &R::contacts), Text("country", 10, &R::country),
            Text("material", 20, &R::material), Text("note", 200, &R::note),
            Text("terms sign", 1, &R::termsSign), Money("terms percent", 5, &R::termsPercent),
            Text("deliveries", 2, &R::deliveries), Number("delays", 3, &R::delays),
            Text("main account", 15, &R::mainAccount), Text("sub-account", 15, &R::subAccount),
            Text("account", 50, &R::account), Number("opening date", 8, &R::openingDate),
            Number("update date", 8, &R::updateDate), Text("status", 2, &R::status),
            Text("language", 3, &R::language), Text("currencies", 3, &R::currencies),
            Text("default order delivery", 2, &R::defaultOrderDelivery),
            Number("Le letter format", 2, &R::leLetterFormat),
            Number("Ed letter format", 2, &R::edLetterFormat),
            Number("Li letter format", 2, &R::liLetterFormat), Text("Le send method", 5, &R::leSendMethod),
            Text("Ed send method", 5, &R::edSendMethod), Text("Li send method", 5, &R::liSendMethod),
            Text("sub-library", 5, &R::subLibrary), Text("cataloguer", 10, &R::cataloguer),
            Text("request character", 1, &R::requestCharacter), Text("locate base", 20, &R::locateBase),
            Text("mail attachment", 1, &R::mailAttachment));
    }
};

class C0114Request : public OperationRequest<C0114Record, C0114Request>, public Singleton<C0114Request> {
  public:
    enum class Operation {
        GetV = 1,
        NewV = 2,
        ReplaceV = 3,
        DeleteV = 4,
        GetS = 5,
        NewS = 6,
        ReplaceS = 7,
        DeleteS = 8,
        GetVSa = 9,
    };

    C0114Request();
    // The first character of `letter` ("A", "I", "B"; blank for none).
    void SetVendorType(std::string_view letter);
    const std::string& VendorType() const { return vendorType_; }

    // "-S" with a sub-library (an order-unit record), "-V" without (the main record).
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& vendorCode,
                       const std::string& subLibrary);
    // The main record as the start of a new order-unit record.
    RequestResult& GetVSa(RequestResult& out, const std::string& library, const std::string& vendorCode);
    // NEW and REPLACE send the record as the caller left it, or the
    // caller's own copy (OwnCopy) when one is given.
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& vendorCode,
                       const std::string& subLibrary, std::string_view character,
                       const C0114Record* own = nullptr);
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           const std::string& subLibrary, const C0114Record* own = nullptr);
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& vendorCode,
                          const std::string& subLibrary);
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           Operation operation, const std::string& subLibrary, std::string_view character,
                           const C0114Record* own = nullptr);

  private:
    static const std::array<Row, 9> kOperations;
    std::string vendorType_ = " ";
};

// C0143 ---------------------------------------------------------------------

struct VendorAddress {
    std::array<std::string, 5> lines;  // addressee, then four address lines
    std::string phone;
    std::string fax;
    std::string email;
    std::string internetAddress;
    std::string city;
    std::string state;
    std::string postalCode;
    std::string country;
    std::string note;

    static constexpr auto Fields() {
        using A = VendorAddress;
        return FieldList(Text("address lines", 100, &A::lines), Text("phone", 20, &A::phone),
                         Text("fax", 20, &A::fax), Text("e-mail", 60, &A::email),
                         Text("internet address", 60, &A::internetAddress), Text("city", 50, &A::city),
                         Text("state", 50, &A::state), Text("postal code", 20, &A::postalCode),
                         Text("country", 50, &A::country), Text("note", 200, &A::note));
    }
    bool operator==(const VendorAddress&) const = default;
};
static_assert(LayoutWidth<VendorAddress>() == 1030);

struct C0143Record : Record<C0143Record> {
    static constexpr std::string_view kServiceCode = "C0143";
    static constexpr int kWireLength = 7446;
    static constexpr int kAddressGroups = 5;

    std::string vendorCode;
    std::string sourceVendorCode;
    std::string layoutLetter;
    std::array<VendorAddress, kAddressGroups> addresses;

    static constexpr auto Fields() {
        return FieldList(Text("vendor code", 20, &C0143Record::vendorCode),
                         Text("source vendor code", 20, &C0143Record::sourceVendorCode),
                         Text("address layout letter", 1, &C0143Record::layoutLetter),
                         Group("addresses", &C0143Record::addresses));
    }
};

class C0143Request : public OperationRequest<C0143Record, C0143Request>, public Singleton<C0143Request> {
  public:
    enum class Operation { Get = 1, Replace = 3 };
    // How the address form lays the groups out.
    enum LayoutCode { kLinesOnly = 0, kWithCity = 1, kEverything = 2 };

    C0143Request();
    // Blanks the record first.
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& vendorCode);
    // Sends the address groups the caller wrote into the record (or into its own copy).
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           const C0143Record* own = nullptr);
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendorCode,
                           Operation operation, const C0143Record* own = nullptr);
    // Creates the address groups of a newly stored vendor, copied from
    // `sourceVendorCode`. Without a source, only groups the caller wrote
    // since the last reply go out: the addresses of the vendor shown last
    // must not become the new vendor's.
    RequestResult& Duplicate(RequestResult& out, const std::string& library,
                             const std::string& sourceVendorCode, const std::string& vendorCode);
    int AddressLayoutCode() const { return layoutCode_; }

  private:
    static const std::array<Row, 3> kOperations;
    static constexpr int kDuplicate = 10;
    void StartAddresses();
    void KeepLayoutCode();
    void KeepReplyAddresses();

    int layoutCode_ = kLinesOnly;
    std::array<VendorAddress, C0143Record::kAddressGroups> replyAddresses_;
};

// C0166 ---------------------------------------------------------------------

struct C0166Record : Record<C0166Record> {
    static constexpr std::string_view kServiceCode = "C0166";
    static constexpr int kWireLength = 52278;
    static constexpr int kEntriesWidth = 50000;

    std::string vendorCode;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        return FieldList(Text("vendor code", 20, &C0166Record::vendorCode),
                         Number("entry count", 3, &C0166Record::entryCount),
                         Text("entries", kEntriesWidth, &C0166Record::entries));
    }
};

class C0166Request : public RecordRequest<C0166Record>, public Singleton<C0166Request> {
  public:
    static constexpr CountedList<C0166Record> kEntries{
        .count = &C0166Record::entryCount, .text = &C0166Record::entries, .heading = true, .capacity = 1000};

    C0166Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& vendorCode);
    // The heading line, then one line per order-unit record (order unit in the first 5 characters).
    const KeptList& Entries() const { return entries_; }

  private:
    KeptList entries_;
};

// C0167 ---------------------------------------------------------------------

struct C0167Record : Record<C0167Record> {
    static constexpr std::string_view kServiceCode = "C0167";
    static constexpr int kWireLength = 2261;
    static constexpr int kFlags = 6;

    // "N" freezes, in order: country, material and status; the contacts and
    // the note; terms and accounts; order delivery, Le and Li letter formats
    // and send methods; the Ed letter format and send method and the EDI
    // code and type; deliveries and delays.
    std::array<std::string, kFlags> flags;

    static constexpr auto Fields() { return FieldList(Text("flags", 1, &C0167Record::flags)); }
};

class C0167Request : public RecordRequest<C0167Record>, public Singleton<C0167Request> {
  public:
    C0167Request();
    // Sends the six flags as they stand (blank at first, then the last
    // reply's); the caller reads them from the record afterwards.
    RequestResult& Execute(RequestResult& out, const std::string& library);
    // True when the flag (1 to 6) freezes its group of fields.
    bool Freezes(int flag) const;
};

// C0539 ---------------------------------------------------------------------

struct C0539Record : Record<C0539Record> {
    static constexpr std::string_view kServiceCode = "C0539";
    static constexpr int kWireLength = 52280;

    std::string vendorCode;
    std::string subLibrary;
    std::string informationPage;

    static constexpr auto Fields() {
        return FieldList(Text("vendor code", 20, &C0539Record::vendorCode),
                         Text("sub-library", 5, &C0539Record::subLibrary),
                         Text("information page", 50000, &C0539Record::informationPage));
    }
};

class C0539Request : public RecordRequest<C0539Record>, public Singleton<C0539Request> {
  public:
    C0539Request();
    RequestResult& Html(RequestResult& out, const std::string& library, const std::string& vendorCode,
                        const std::string& subLibrary);
    // The page of the last successful reply.
    const std::string& Page() const { return page_; }

  private:
    std::string page_;
};

}  // namespace vorla::requests
