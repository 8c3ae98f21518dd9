/*
 * Declares the records and request classes for two paged lists and one printout call. Each record
 * describes its fields once in Fields, with label, width and member, and the requests take their
 * width checks and page handling from pointers to those members. Both list requests keep their
 * inputs between calls, and FillInputs copies them into a record while kPage tells the paging base
 * where the position, count and text fields are. The printout request takes its inputs with each
 * call instead.
 */
#pragma once
// Bulk arrival and EDI requests: the bulk arrival list (C0542), the EDI error
// list (C0534, with seven-digit counters) and the printout of one EDI error
// line (C0540).
#include <string>

#include "acquisitions/requests/AcquisitionsShape.h"

namespace vorla::murek {

// C0542 ---------------------------------------------------------------------

struct C0542Record : Record<C0542Record> {
    static constexpr std::string_view kServiceCode = "C0542";
    // The widths in Fields add up to 50108, which is 2255 less than this. C0534Record shows the
    // same difference (52293 against 50038), so a changed field width has to change this number
    // too.
    static constexpr int kWireLength = 52363;

    long fromDate = 0;
    long toDate = 0;
    std::string vendorCode;
    std::string additionalNumber;
    std::string subLibrary;
    std::string invoiceNumber;
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    // The order of this list matters as well as the widths: the printout records of this program
    // carry the same two fields in opposite orders.
    static constexpr auto Fields() {
        using R = C0542Record;
        return FieldList(Number("from order date", 8, &R::fromDate), Number("to order date", 8, &R::toDate),
                         Text("vendor code", 20, &R::vendorCode), Text("additional number", 30, &R::additionalNumber),
                         Text("sub-library", 5, &R::subLibrary), Text("invoice number", 15, &R::invoiceNumber),
                         Number("position to select", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Text("page", 50000, &R::page));
    }
};

// The filter of the bulk arrival list, as stored.
struct BulkArrivalFilter {
    // The member order is relied on by SetInput, which fills the struct by position.
    std::string subLibrary;
    std::string additionalNumber;
    std::string vendor;
    std::string invoice;
    long fromDate = 0;
    long toDate = 0;
    // Compares all six members exactly, so filters that differ only in case or in a trailing blank
    // are unequal.
    bool operator==(const BulkArrivalFilter&) const = default;
};

class C0542Request : public PagedListRequest<C0542Record, C0542Request>, public Singleton<C0542Request> {
  public:
    // Names the members that belong to paging. FillInputs leaves all five of them alone, so a
    // filter change never disturbs the position.
    static constexpr PageLayout<C0542Record> kPage{.firstPosition = &C0542Record::firstPosition,
                                                   .count = &C0542Record::count,
                                                   .total = &C0542Record::total,
                                                   .selectedPosition = &C0542Record::selectedPosition,
                                                   .page = &C0542Record::page};

    C0542Request();
    void SetInput(const std::string& library, const std::string& subLibrary, const std::string& addNumber,
                  const std::string& vendor, long fromDate, long toDate, const std::string& invoice);
    // The filter exactly as SetInput stored it.
    const BulkArrivalFilter& GetInput() const { return filter_; }
    // The position field has six digits, at most 999999, so a value of that width fits an int.
    int PositionToSelect() const { return static_cast<int>(SelectedPosition()); }

  protected:
    void FillInputs(C0542Record& r) override;

  private:
    BulkArrivalFilter filter_;
};

// C0534 ---------------------------------------------------------------------

struct C0534Record : Record<C0534Record> {
    static constexpr std::string_view kServiceCode = "C0534";
    // Adds up as for C0542Record: 9 + 4 × 7 + 1 + 50000 = 50038, plus 2255.
    static constexpr int kWireLength = 52293;

    long number = 0;  // both: the form's number; the reply's is kept
    long selectedPosition = 0;
    long firstPosition = 0;
    // Seven digits here, where the count of C0542Record has four. The two records are not
    // interchangeable despite their matching page members.
    long count = 0;
    long total = 0;
    std::string typeFilter;  // blank for all
    std::string page;

    static constexpr auto Fields() {
        using R = C0534Record;
        // Nine digits are the most that fit a 32-bit long in every case, so the number field
        // cannot be widened without also changing the member's type.
        return FieldList(Number("number", 9, &R::number), Number("position to select", 7, &R::selectedPosition),
                         Number("first position", 7, &R::firstPosition), Number("count", 7, &R::count),
                         Number("total", 7, &R::total), Text("EDI type filter", 1, &R::typeFilter),
                         Text("page", 50000, &R::page));
    }
};

class C0534Request : public PagedListRequest<C0534Record, C0534Request>, public Singleton<C0534Request> {
  public:
    static constexpr PageLayout<C0534Record> kPage{.firstPosition = &C0534Record::firstPosition,
                                                   .count = &C0534Record::count,
                                                   .total = &C0534Record::total,
                                                   .selectedPosition = &C0534Record::selectedPosition,
                                                   .page = &C0534Record::page};

    C0534Request();
    void SetInput(const std::string& library, long number, const std::string& typeFilter);
    // Seven digits at most, 9999999, still within an int.
    int PositionToSelect() const { return static_cast<int>(SelectedPosition()); }
    // The number the last accepted page returned (at first the one stored).
    long Number() const { return number_; }

  protected:
    void FillInputs(C0534Record& r) override;
    // Overwrites the stored input with the reply's number, and FillInputs sends that from then on.
    // If SetInput stored 0 and an accepted page carries 41, Number() gives 41 and the next request
    // filled goes out with 41, until SetInput is called again.
    void KeepPage(const C0534Record& r) override { number_ = r.number; }

  private:
    long number_ = 0;
    std::string typeFilter_;
};

// C0540 ---------------------------------------------------------------------

struct C0540Record : Record<C0540Record> {
    static constexpr std::string_view kServiceCode = "C0540";
    // The eight widths written as digits in Fields add up to 67; the rest depends on
    // kPrintDeviceWidth and kPrintoutFileWidth, so a change to either constant also affects this
    // length.
    static constexpr int kWireLength = 2522;

    long printNumber = 0;
    PrintDevices printDevices;
    std::string printoutFile;  // reply; after the devices in this record
    long documentNumber = 0;
    long orderSequence = 0;
    long key1 = 0;
    long key2 = 0;
    std::string vendorCode;
    std::string invoiceNumber;
    std::string typeFilter;

    static constexpr auto Fields() {
        using R = C0540Record;
        // The devices come before the printout file here, while C0163Record has them the other way
        // round.
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile),
                         Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Number("first key number", 9, &R::key1),
                         Number("second key number", 6, &R::key2), Text("vendor code", 20, &R::vendorCode),
                         Text("invoice number", 15, &R::invoiceNumber), Text("EDI type filter", 1, &R::typeFilter));
    }
};

// Holds no inputs or results beside the record, so the printout file name has to be read before
// another call reuses the record.
class C0540Request : public RecordRequest<C0540Record>, public Singleton<C0540Request> {
  public:
    C0540Request();
    // The caller reads the printout file name from the record.
    RequestResult& Execute(RequestResult& out, const std::string& library, long doc, long seq, long key1, long key2,
                           const std::string& vendor, const std::string& invoice, const std::string& typeFilter,
                           const PrintoutParams& params);
};

}  // namespace vorla::murek
