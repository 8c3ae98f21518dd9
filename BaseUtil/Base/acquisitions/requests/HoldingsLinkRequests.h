#pragma once
// Holdings links of a subscription copy (C0341 list, C0330 new holdings
// record, C0331 link, C0333 unlink) and of an item (C0912 list read in
// pages, C0910, C0911, C0913). Every call blanks its record and sends an
// empty sub-function.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "acquisitions/requests/SerialRequestShape.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::murek {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::Record;
using requests::RequestResult;
using requests::Singleton;

// C0341: holdings list of a subscription copy ---------------------------------

struct C0341Record : Record<C0341Record> {
    static constexpr std::string_view kServiceCode = "C0341";
    static constexpr int kWireLength = 52294;

    long documentNumber = 0;
    long copySequence = 0;
    long copySubSequence = 0;
    long selectLine = 0;
    std::string holdingsLibrary;
    long recordNumber = 0;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0341Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("copy sequence", 5, &R::copySequence),
            Number("copy sub-sequence", 3, &R::copySubSequence), Number("select line", 4, &R::selectLine),
            Text("holdings library", 5, &R::holdingsLibrary), Number("record number", 9, &R::recordNumber),
            Number("entry count", 4, &R::entryCount), Text("entries", 50000, &R::entries));
    }
};

inline constexpr CountedList<C0341Record> kC0341Entries{
    .count = &C0341Record::entryCount, .text = &C0341Record::entries, .heading = true};

// What a holdings list keeps of its last successful reading.
struct HoldingsLinkList {
    KeptList entries;  // the column format, then the holdings lines
    std::string library;
    long recordNumber = 0;
    long selectLine = 0;
    // The line to select, from 1; 0 or less selects the first.
    long LineToSelect() const { return selectLine > 0 ? selectLine : 1; }
};

class C0341Request : public OperationRequest<C0341Record, C0341Request>, public Singleton<C0341Request> {
  public:
    C0341Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long copySequence, long copySubSequence);
    const HoldingsLinkList& List() const { return list_; }
    const KeptList& Entries() const { return list_.entries; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep();
    HoldingsLinkList list_;
};

// C0912: holdings list of an item, in pages ----------------------------------

struct C0912Record : Record<C0912Record> {
    static constexpr std::string_view kServiceCode = "C0912";
    static constexpr int kWireLength = 52297;

    long documentNumber = 0;
    long itemSequence = 0;
    long continuation = 0;
    std::string moreFlag;
    long selectLine = 0;
    std::string holdingsLibrary;
    long recordNumber = 0;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0912Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Number("continuation", 4, &R::continuation), Text("more flag", 1, &R::moreFlag),
            Number("select line", 4, &R::selectLine), Text("holdings library", 5, &R::holdingsLibrary),
            Number("record number", 9, &R::recordNumber), Number("entry count", 4, &R::entryCount),
            Text("entries", 50000, &R::entries));
    }
};

// ExecuteAll reads every page: the first request blanks the record and says
// "Y", each further one sends the previous reply back with an empty list.
// The reading is bounded: it stops flagged (Cut) at 100 pages, at a page
// that adds nothing or is broken, and at a page whose continuation number
// did not change (the next request would ask the same page again). The pages
// read are joined whatever stopped the reading.
class C0912Request : public OperationRequest<C0912Record, C0912Request>, public Singleton<C0912Request> {
  public:
    static constexpr std::size_t kMaxPages = 100;

    C0912Request();
    RequestResult& ExecuteAll(RequestResult& out, const std::string& library, long documentNumber,
                              long itemSequence);
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence) {
        return ExecuteAll(out, library, documentNumber, itemSequence);
    }
    // The joined entries: the first page's column format, then every holdings line.
    const std::vector<std::string>& Entries() const { return entries_; }
    long EntryCount() const { return static_cast<long>(entries_.size()); }
    const std::string& Library() const { return library_; }
    long RecordNumber() const { return recordNumber_; }
    long LineToSelect() const { return selectLine_ > 0 ? selectLine_ : 1; }
    std::size_t PagesRead() const { return pages_; }
    bool Cut() const { return cut_; }

  private:
    static const std::array<Row, 2> kOperations;

    std::vector<std::string> entries_;
    std::string library_;
    long recordNumber_ = 0;
    long selectLine_ = 0;
    std::size_t pages_ = 0;
    bool cut_ = false;
};

// C0330 and C0910: a new holdings record ------------------------------------

struct C0330Record : Record<C0330Record> {
    static constexpr std::string_view kServiceCode = "C0330";
    static constexpr int kWireLength = 2300;

    long documentNumber = 0;
    long copySequence = 0;
    long copySubSequence = 0;
    std::string holdingsLibrary;
    long recordNumber = 0;
    std::string replyLibrary;
    long replyRecordNumber = 0;

    static constexpr auto Fields() {
        using R = C0330Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("copy sequence", 5, &R::copySequence),
            Number("copy sub-sequence", 3, &R::copySubSequence),
            Text("holdings library", 5, &R::holdingsLibrary), Number("record number", 9, &R::recordNumber),
            Text("reply library", 5, &R::replyLibrary),
            Number("reply record number", 9, &R::replyRecordNumber));
    }
};

struct C0910Record : Record<C0910Record> {
    static constexpr std::string_view kServiceCode = "C0910";
    static constexpr int kWireLength = 2298;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string holdingsLibrary;
    long recordNumber = 0;
    std::string replyLibrary;
    long replyRecordNumber = 0;

    static constexpr auto Fields() {
        using R = C0910Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Text("holdings library", 5, &R::holdingsLibrary), Number("record number", 9, &R::recordNumber),
            Text("reply library", 5, &R::replyLibrary),
            Number("reply record number", 9, &R::replyRecordNumber));
    }
};

// The four reply values of the last successful new holdings record.
struct NewHoldingsReply {
    std::string holdingsLibrary;
    long recordNumber = 0;
    std::string library;
    long replyRecordNumber = 0;
};

class C0330Request : public OperationRequest<C0330Record, C0330Request>, public Singleton<C0330Request> {
  public:
    C0330Request();
    // The holdings library and record number as the last C0341 reply gave them.
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long copySequence, long copySubSequence, const std::string& holdingsLibrary,
                           long recordNumber);
    const NewHoldingsReply& Reply() const { return reply_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep();
    NewHoldingsReply reply_;
};

class C0910Request : public OperationRequest<C0910Record, C0910Request>, public Singleton<C0910Request> {
  public:
    C0910Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, const std::string& holdingsLibrary, long recordNumber);
    const NewHoldingsReply& Reply() const { return reply_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep();
    NewHoldingsReply reply_;
};

// C0331 and C0911: link; C0333 and C0913: unlink ------------------------------

struct C0331Record : Record<C0331Record> {
    static constexpr std::string_view kServiceCode = "C0331";
    static constexpr int kWireLength = 2281;

    long documentNumber = 0;
    long copySequence = 0;
    long copySubSequence = 0;
    long recordNumber = 0;

    static constexpr auto Fields() {
        using R = C0331Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("copy sequence", 5, &R::copySequence),
                         Number("copy sub-sequence", 3, &R::copySubSequence),
                         Number("record number", 9, &R::recordNumber));
    }
};

struct C0911Record : Record<C0911Record> {
    static constexpr std::string_view kServiceCode = "C0911";
    static constexpr int kWireLength = 2279;

    long documentNumber = 0;
    long itemSequence = 0;
    long recordNumber = 0;

    static constexpr auto Fields() {
        using R = C0911Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("record number", 9, &R::recordNumber));
    }
};

struct C0333Record : Record<C0333Record> {
    static constexpr std::string_view kServiceCode = "C0333";
    static constexpr int kWireLength = 2272;

    long documentNumber = 0;
    long copySequence = 0;
    long copySubSequence = 0;

    static constexpr auto Fields() {
        using R = C0333Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("copy sequence", 5, &R::copySequence),
                         Number("copy sub-sequence", 3, &R::copySubSequence));
    }
};

struct C0913Record : Record<C0913Record> {
    static constexpr std::string_view kServiceCode = "C0913";
    static constexpr int kWireLength = 2270;

    long documentNumber = 0;
    long itemSequence = 0;

    static constexpr auto Fields() {
        using R = C0913Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence));
    }
};

class C0331Request : public OperationRequest<C0331Record, C0331Request>, public Singleton<C0331Request> {
  public:
    C0331Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long copySequence, long copySubSequence, long recordNumber);

  private:
    static const std::array<Row, 1> kOperations;
};

class C0911Request : public OperationRequest<C0911Record, C0911Request>, public Singleton<C0911Request> {
  public:
    C0911Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long recordNumber);

  private:
    static const std::array<Row, 1> kOperations;
};

class C0333Request : public OperationRequest<C0333Record, C0333Request>, public Singleton<C0333Request> {
  public:
    C0333Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long copySequence, long copySubSequence);

  private:
    static const std::array<Row, 1> kOperations;
};

class C0913Request : public OperationRequest<C0913Record, C0913Request>, public Singleton<C0913Request> {
  public:
    C0913Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);

  private:
    static const std::array<Row, 1> kOperations;
};

// The holdings record number of a holdings line: the 9 digits after its
// 5-character library code; 0 when the line is too short or not digits.
long HoldingsLineRecordNumber(std::string_view line);

}  // namespace vorla::murek
