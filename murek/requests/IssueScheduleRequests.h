#pragma once
// A serial's issue schedule: the schedule record of a document (C0325), and
// opening it and the paged list of the issues it predicts (C0315).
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

struct C0325Record : Record<C0325Record> {
    static constexpr std::string_view kServiceCode = "C0325";
    static constexpr int kWireLength = 3681;
    static constexpr int kIssueCount = 24;

    long documentNumber = 0;
    std::string hasScheduleFlag;
    std::string reserved;
    std::string text;
    std::string note;
    std::string firstChronology;
    std::string firstEnumeration;
    std::string thirdEnumeration;
    long secondEnumeration = 0;
    long issueDate = 0;
    long volumePeriod = 0;
    std::string volumePeriodUnit;
    long issuesPerVolume = 0;
    long issuesOverVolume = 0;
    long intervalCount = 0;
    std::string intervalUnit;
    std::array<std::string, kIssueCount> issues;

    static constexpr auto Fields() {
        using R = C0325Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Text("has schedule", 1, &R::hasScheduleFlag),
            Text("reserved", 1, &R::reserved), Text("text", 50, &R::text), Text("note", 100, &R::note),
            Text("first chronology", 9, &R::firstChronology),
            Text("first enumeration", 15, &R::firstEnumeration),
            Text("third enumeration", 15, &R::thirdEnumeration),
            Number("second enumeration", 4, &R::secondEnumeration), Number("issue date", 8, &R::issueDate),
            Number("volume period", 3, &R::volumePeriod), Text("volume period unit", 1, &R::volumePeriodUnit),
            Number("issues per volume", 3, &R::issuesPerVolume),
            Number("issues over volume", 3, &R::issuesOverVolume),
            Number("interval count", 3, &R::intervalCount), Text("interval unit", 1, &R::intervalUnit),
            Text("issues", 50, &R::issues));
    }
};

// GET sets the has-schedule flag from a reply with status 0 ("Y" or "y"); a failed GET
// clears it, except for the title whose schedule this client last stored or deleted,
// which keeps what that answer made known (a failed reload after a save must not turn
// the next Update into a NEW). NEW or REPLACE send the record as the form filled it.
class C0325Request : public OperationRequest<C0325Record, C0325Request>, public Singleton<C0325Request> {
  public:
    enum Op { kGet = 1, kNew, kReplace, kDelete };

    C0325Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber);
    // "NEW" when `newFlag` is set, else "REPLACE" (the form passes the negation of HasSchedule()).
    RequestResult& NewOrReplace(RequestResult& out, const std::string& library, long documentNumber,
                                bool newFlag, const C0325Record* own = nullptr) {
        RunOperation(
            out, kOperations, newFlag ? kNew : kReplace, library,
            [&] { record_->documentNumber = documentNumber; }, own);
        if (out.status == 0)
            Known(documentNumber, true);
        return out;
    }
    RequestResult& Save(RequestResult& out, const std::string& library, long documentNumber, bool newFlag,
                        const C0325Record* own = nullptr) {
        return NewOrReplace(out, library, documentNumber, newFlag, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber) {
        RunOperation(out, kOperations, kDelete, library, [&] { record_->documentNumber = documentNumber; });
        if (out.status == 0)
            Known(documentNumber, false);
        return out;
    }
    bool HasSchedule() const { return hasSchedule_; }

  private:
    static const std::array<Row, 4> kOperations;
    void Keep() { hasSchedule_ = record_->hasScheduleFlag == "Y" || record_->hasScheduleFlag == "y"; }
    void Known(long documentNumber, bool has) {
        knownDocument_ = documentNumber;
        hasSchedule_ = has;
    }
    bool hasSchedule_ = false;
    long knownDocument_ = 0;  // the title the flag was last learned for
};

struct C0315Record : Record<C0315Record> {
    static constexpr std::string_view kServiceCode = "C0315";
    static constexpr int kWireLength = 52286;

    long documentNumber = 0;
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        using R = C0315Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("selected position", 6, &R::selectedPosition),
                         Number("first position", 6, &R::firstPosition), Number("count", 4, &R::count),
                         Number("total", 6, &R::total), Raw("page", 50000, &R::page));
    }
};

// Pages are "PREVIEW"; OPEN sends the body fields the last page left.
class C0315Request : public PagedListRequest<C0315Record, C0315Request>, public Singleton<C0315Request> {
  public:
    static constexpr PageLayout<C0315Record> kPage{.firstPosition = &C0315Record::firstPosition,
                                                   .count = &C0315Record::count,
                                                   .total = &C0315Record::total,
                                                   .selectedPosition = &C0315Record::selectedPosition,
                                                   .page = &C0315Record::page};

    C0315Request();
    bool SetInput(const std::string& library, long documentNumber);
    RequestResult& Open(RequestResult& out, const std::string& library, long documentNumber);

  protected:
    void FillInputs(C0315Record& r) override { r.documentNumber = documentNumber_; }

  private:
    long documentNumber_ = 0;
};

}  // namespace vorla::murek
