#pragma once
// Circulation log and document trigger services: the circulation log of a
// patron or an item (C0177) and one log entry (C0178), the triggers of a
// document (C0133) and one trigger (C0134), and the triggers selected by
// days, department and sort order (C0137).
#include <string>
#include <string_view>

#include "requests/PagedList.h"
#include "requests/ServiceRequest.h"

namespace vorla::requests {

// C0177 ---------------------------------------------------------------------

struct C0177Record : Record<C0177Record> {
    static constexpr std::string_view kServiceCode = "C0177";
    static constexpr int kWireLength = 52460;
    static constexpr int kPageWidth = 50000;

    std::string patronId;
    std::string entryKey;  // exactly 15 characters, else zeros
    long transactionNumber = 0;
    long documentNumber = 0;
    long itemSequence = 0;
    std::string cashKeyFirst;
    std::string cashKeySecond;  // exactly 15 characters, else zeros
    std::string groupByTransaction;
    long holdSequence = 0;
    std::string typeFilter;
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        return FieldList(
            Text("patron id", 12, &C0177Record::patronId), Exact("entry key", 15, &C0177Record::entryKey),
            Number("transaction number", 9, &C0177Record::transactionNumber),
            Number("document number", 9, &C0177Record::documentNumber),
            Number("item sequence", 6, &C0177Record::itemSequence),
            Text("cash key, first part", 12, &C0177Record::cashKeyFirst),
            Exact("cash key, second part", 15, &C0177Record::cashKeySecond),
            Text("group by transaction", 1, &C0177Record::groupByTransaction),
            Number("hold request sequence", 4, &C0177Record::holdSequence),
            Text("type filter", 100, &C0177Record::typeFilter),
            Number("selected position", 6, &C0177Record::selectedPosition),
            Number("first position", 6, &C0177Record::firstPosition), Number("count", 4, &C0177Record::count),
            Number("total", 6, &C0177Record::total), Raw("page data", kPageWidth, &C0177Record::page));
    }
};

// What the circulation log view stores for its pages.
struct CirculationLogInput {
    std::string library;
    std::string patronId;
    std::string entryKey;  // 15 characters, or empty: zeros go out
    long transactionNumber = 0;
    std::string groupFlag;   // "Y" or "N"
    std::string typeFilter;  // log-type codes, each followed by a blank
    std::string
        subFunction;  // empty, "ITEM", "SHOW", "SHOW-ITEM", "LOAN", "LOAN-ITEM", "HOLD", "HOLD-ITEM", "CASH"
    long documentNumber = 0;
    long itemSequence = 0;
    std::string cashKeyFirst;   // 12 characters of the cash transaction's key
    std::string cashKeySecond;  // the 15 after them, or empty: zeros go out
    long holdSequence = 0;
};

class C0177Request : public PagedListRequest<C0177Record, C0177Request>, public Singleton<C0177Request> {
  public:
    static constexpr PageLayout<C0177Record> kPage{.firstPosition = &C0177Record::firstPosition,
                                                   .count = &C0177Record::count,
                                                   .total = &C0177Record::total,
                                                   .selectedPosition = &C0177Record::selectedPosition,
                                                   .page = &C0177Record::page};

    C0177Request();
    bool SetInput(const std::string& library, const std::string& patronId, const std::string& entryKey,
                  long transactionNumber, const std::string& groupFlag, const std::string& typeFilter,
                  const std::string& subFunction, long documentNumber, long itemSequence,
                  const std::string& cashKeyFirst, const std::string& cashKeySecond, long holdSequence);
    bool SetInput(const CirculationLogInput& input);

  protected:
    void FillInputs(C0177Record& r) override;

  private:
    CirculationLogInput input_;
};

// C0178 ---------------------------------------------------------------------

struct C0178Record : Record<C0178Record> {
    static constexpr std::string_view kServiceCode = "C0178";
    static constexpr int kWireLength = 6292;
    static constexpr std::size_t kNoteWidth = 2000;

    std::string patronId;
    std::string entryKey;
    long actionDate = 0;
    std::string logType;
    std::string systemNote;
    std::string userNote;

    static constexpr auto Fields() {
        return FieldList(
            Text("patron id", 12, &C0178Record::patronId), Exact("entry key", 15, &C0178Record::entryKey),
            Number("action date", 8, &C0178Record::actionDate), Text("log type", 2, &C0178Record::logType),
            Text("system note", kNoteWidth, &C0178Record::systemNote),
            Text("user note", kNoteWidth, &C0178Record::userNote));
    }
};

class C0178Request : public RecordRequest<C0178Record>, public Singleton<C0178Request> {
  public:
    C0178Request();
    // The notes are copied out whatever the status (blank after a router failure).
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& patronId,
                       const std::string& entryKey, std::string& systemNoteOut, std::string& userNoteOut);
    RequestResult& Put(RequestResult& out, const std::string& library, const std::string& patronId,
                       const std::string& entryKey, const std::string& systemNote,
                       const std::string& userNote);
    // After success the record's entry key names the new entry.
    RequestResult& Create(RequestResult& out, const std::string& library, const std::string& patronId,
                          const std::string& entryKey, long actionDate, const std::string& logType,
                          const std::string& userNote);
    // "RESET-DATE" for operation 1, else "RESET-TRIG".
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& entryKey, int operation);
    // The entry key of the last reply (CREATE: the new entry).
    const std::string& EntryKey() const { return record_->entryKey; }
};

// C0133 ---------------------------------------------------------------------

struct C0133Record : Record<C0133Record> {
    static constexpr std::string_view kServiceCode = "C0133";
    static constexpr int kWireLength = 52289;
    static constexpr int kPageWidth = 50000;

    long documentNumber = 0;
    long selectedTriggerSequence = 0;
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0133Record::documentNumber),
                         Number("selected trigger sequence", 3, &C0133Record::selectedTriggerSequence),
                         Number("selected position", 6, &C0133Record::selectedPosition),
                         Number("first position", 6, &C0133Record::firstPosition),
                         Number("count", 4, &C0133Record::count), Number("total", 6, &C0133Record::total),
                         Raw("page data", kPageWidth, &C0133Record::page));
    }
};

// Only status 0 delivers a page of triggers.
class C0133Request : public PagedListRequest<C0133Record, C0133Request>, public Singleton<C0133Request> {
  public:
    static constexpr PageLayout<C0133Record> kPage{.firstPosition = &C0133Record::firstPosition,
                                                   .count = &C0133Record::count,
                                                   .total = &C0133Record::total,
                                                   .selectedPosition = &C0133Record::selectedPosition,
                                                   .page = &C0133Record::page,
                                                   .delivered = Delivered::OnZero};

    C0133Request();
    bool SetInput(const std::string& library, long documentNumber, long selectedTriggerSequence);

  protected:
    void FillInputs(C0133Record& r) override;

  private:
    long documentNumber_ = 0;
    long selectedTriggerSequence_ = 0;
};

// C0134 ---------------------------------------------------------------------

struct C0134Record : Record<C0134Record> {
    static constexpr std::string_view kServiceCode = "C0134";
    static constexpr int kWireLength = 2503;

    long documentNumber = 0;
    long triggerSequence = 0;
    long openDate = 0;
    long triggerDate = 0;
    std::string staffUser;
    std::string department;
    std::string triggerText;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0134Record::documentNumber),
                         Number("trigger sequence", 3, &C0134Record::triggerSequence),
                         Number("open date", 8, &C0134Record::openDate),
                         Number("trigger date", 8, &C0134Record::triggerDate),
                         Text("staff user", 10, &C0134Record::staffUser),
                         Text("department", 10, &C0134Record::department),
                         Text("trigger text", 200, &C0134Record::triggerText));
    }
};

class C0134Request : public RecordRequest<C0134Record>, public Singleton<C0134Request> {
  public:
    enum Operation { kGet = 1, kNew = 2, kReplace = 3, kDelete = 4 };

    C0134Request();
    // GET and DELETE blank the record first; NEW and REPLACE send what the
    // caller wrote into it (and what the previous reply left).
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long triggerSequence, int operation);
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber,
                       long triggerSequence);
    RequestResult& New(RequestResult& out, const std::string& library, long documentNumber);
    RequestResult& Replace(RequestResult& out, const std::string& library, long documentNumber,
                           long triggerSequence);
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber,
                          long triggerSequence);
};

// C0137 ---------------------------------------------------------------------

struct C0137Record : Record<C0137Record> {
    static constexpr std::string_view kServiceCode = "C0137";
    static constexpr int kWireLength = 52305;
    static constexpr int kPageWidth = 50000;

    long fromDays = 0;
    long toDays = 0;
    std::string department;
    std::string sortType;
    long selectedPosition = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        return FieldList(
            Number("from days", 3, &C0137Record::fromDays), Number("to days", 3, &C0137Record::toDays),
            Text("department", 10, &C0137Record::department), Text("sort type", 12, &C0137Record::sortType),
            Number("selected position", 6, &C0137Record::selectedPosition),
            Number("first position", 6, &C0137Record::firstPosition), Number("count", 4, &C0137Record::count),
            Number("total", 6, &C0137Record::total), Raw("page data", kPageWidth, &C0137Record::page));
    }
};

// Only status 0 delivers a page of triggers.
class C0137Request : public PagedListRequest<C0137Record, C0137Request>, public Singleton<C0137Request> {
  public:
    static constexpr PageLayout<C0137Record> kPage{.firstPosition = &C0137Record::firstPosition,
                                                   .count = &C0137Record::count,
                                                   .total = &C0137Record::total,
                                                   .selectedPosition = &C0137Record::selectedPosition,
                                                   .page = &C0137Record::page,
                                                   .delivered = Delivered::OnZero};

    C0137Request();
    bool SetInput(const std::string& library, const std::string& sortType, long fromDays, long toDays,
                  const std::string& department);

  protected:
    void FillInputs(C0137Record& r) override;

  private:
    std::string sortType_;
    long fromDays_ = 0;
    long toDays_ = 0;
    std::string department_;
};

}  // namespace vorla::requests
