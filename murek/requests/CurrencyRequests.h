#pragma once
// Currency requests: the currencies with their exchange rates on a date
// (C0118) and the maintenance of currencies and of their rates (C0119).
//
// A rate is a vorla::Rate, exact to the millionth, and travels as twelve
// digits in millionths; a negative rate or one of 1 000 000 or more does not
// fit them and is refused unsent, as is a currency code longer than three
// characters and a unit count of more than six digits.
#include <array>
#include <string>

#include "acquisitions/requests/AcquisitionsShape.h"
#include "core/Money.h"

namespace vorla::murek {

// C0118 ---------------------------------------------------------------------

struct C0118Record : Record<C0118Record> {
    static constexpr std::string_view kServiceCode = "C0118";
    static constexpr int kWireLength = 92267;
    static constexpr int kEntriesWidth = 90000;

    long date = 0;  // request: the date asked for; reply: the date the rates are of
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0118Record;
        return FieldList(Number("rate date", 8, &R::date), Marker("entry table"),
                         Number("entry count", 4, &R::entryCount), Text("entries", kEntriesWidth, &R::entries));
    }
};

class C0118Request : public RecordRequest<C0118Record>, public Singleton<C0118Request> {
  public:
    static constexpr std::size_t kMaxEntries = 1000;
    // The count names every entry, the heading line (entry 0) included.
    static constexpr CountedList<C0118Record> kEntries{.count = &C0118Record::entryCount,
                                                       .text = &C0118Record::entries,
                                                       .heading = true,
                                                       .capacity = kMaxEntries};

    C0118Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long date);

    // The list of the last successful call, copied out of the record: the
    // heading line, then one line per currency; flagged when cut or broken.
    const KeptList& Entries() const { return entries_; }
    int EntryCount() const { return static_cast<int>(entries_.Size()); }
    long RateDate() const { return rateDate_; }

  private:
    KeptList entries_;
    long rateDate_ = 0;
};

// C0119 ---------------------------------------------------------------------

struct C0119Record : Record<C0119Record> {
    static constexpr std::string_view kServiceCode = "C0119";
    static constexpr int kWireLength = 2334;

    std::string currencyCode;
    long units = 0;  // currency operations; 0 for rate operations
    std::string currencyText;
    long rateDate = 0;   // rate operations; 0 for currency operations
    vorla::Rate rate{};  // rate operations; 0 for currency operations

    static constexpr auto Fields() {
        using R = C0119Record;
        return FieldList(Text("currency code", 3, &R::currencyCode), Number("units", 6, &R::units),
                         Text("currency text", 50, &R::currencyText), Number("rate date", 8, &R::rateDate),
                         Rate("exchange rate", 12, &R::rate));
    }
};

class C0119Request : public OperationRequest<C0119Record, C0119Request>, public Singleton<C0119Request> {
  public:
    enum Type { kAddC = 1, kModifyC = 2, kDeleteC = 3, kAddR = 10, kModifyR = 20, kDeleteR = 30 };

    C0119Request();
    RequestResult& AddC(RequestResult& out, const std::string& library, const std::string& currencyCode,
                        const std::string& currencyText, long units) {
        return Execute(out, library, currencyCode, currencyText, 0, {}, units, kAddC);
    }
    RequestResult& ModifyC(RequestResult& out, const std::string& library, const std::string& currencyCode,
                           const std::string& currencyText, long units) {
        return Execute(out, library, currencyCode, currencyText, 0, {}, units, kModifyC);
    }
    RequestResult& DeleteC(RequestResult& out, const std::string& library, const std::string& currencyCode) {
        return Execute(out, library, currencyCode, {}, 0, {}, 0, kDeleteC);
    }
    RequestResult& AddR(RequestResult& out, const std::string& library, const std::string& currencyCode, long date,
                        vorla::Rate rate) {
        return Execute(out, library, currencyCode, {}, date, rate, 0, kAddR);
    }
    RequestResult& ModifyR(RequestResult& out, const std::string& library, const std::string& currencyCode,
                           long date, vorla::Rate rate) {
        return Execute(out, library, currencyCode, {}, date, rate, 0, kModifyR);
    }
    RequestResult& DeleteR(RequestResult& out, const std::string& library, const std::string& currencyCode,
                           long date) {
        return Execute(out, library, currencyCode, {}, date, {}, 0, kDeleteR);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& currencyCode,
                           const std::string& currencyText, long date, vorla::Rate rate, long units, int type);

  private:
    static const std::array<Row, 6> kOperations;
};

}  // namespace vorla::murek
