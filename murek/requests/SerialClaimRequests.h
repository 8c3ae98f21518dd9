#pragma once
// Serial claims: one claim, its letter sent, read, replaced or deleted
// (C0317), and the claims of an issue or of a subscription copy, reply by
// reply (C0310).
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

struct C0317Record : Record<C0317Record> {
    static constexpr std::string_view kServiceCode = "C0317";
    static constexpr int kWireLength = 2903;

    SerialPrintoutBlock printout;
    long documentNumber = 0;
    long itemSequence = 0;
    long claimSequence = 0;
    std::string letterFormat;
    long claimDate = 0;
    std::string claimText;
    std::string replyText;
    long replyDate = 0;
    long edaDate = 0;

    static constexpr auto Fields() {
        using R = C0317Record;
        using namespace requests;
        return FieldList(Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence),
                         Number("claim sequence", 5, &R::claimSequence),
                         Text("letter format", 2, &R::letterFormat), Number("claim date", 8, &R::claimDate),
                         Text("claim text", 200, &R::claimText), Text("reply text", 200, &R::replyText),
                         Number("reply date", 8, &R::replyDate), Number("eda date", 8, &R::edaDate));
    }
};

// Every operation returns the extra text. SEND and REPLACE send the claim
// fields as the form wrote them (or the caller's own copy).
class C0317Request : public OperationRequest<C0317Record, C0317Request>, public Singleton<C0317Request> {
  public:
    enum Op { kGet = 1, kReplace, kDelete, kSend };

    C0317Request();
    // Claim sequence 0; the reply's is the new claim's.
    RequestResult& Send(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence, const PrintoutParams& printout, const C0317Record* own = nullptr);
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long claimSequence, int operation,
                           const C0317Record* own = nullptr) {
        return RunOperation(
            out, kOperations, operation == kSend ? 0 : operation, library,
            [&] {
                record_->documentNumber = documentNumber;
                record_->itemSequence = itemSequence;
                record_->claimSequence = claimSequence;
            },
            operation == kReplace ? own : nullptr);
    }
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       long claimSequence) {
        return Execute(out, library, documentNumber, itemSequence, claimSequence, kGet);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence, long claimSequence, const C0317Record* own = nullptr) {
        return Execute(out, library, documentNumber, itemSequence, claimSequence, kReplace, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber,
                          long itemSequence, long claimSequence) {
        return Execute(out, library, documentNumber, itemSequence, claimSequence, kDelete);
    }
    // The claim letter of the last successful SEND.
    const std::string& PrintFileName() const { return fileName_.Name(); }

  private:
    static const std::array<Row, 4> kOperations;
    void KeepFile() { fileName_.Take(record_->printout.file); }
    KeptPrintFile fileName_;
};

struct C0310Record : Record<C0310Record> {
    static constexpr std::string_view kServiceCode = "C0310";
    static constexpr int kWireLength = 52307;
    static constexpr int kMaxEntries = 500;
    static constexpr int kStartWidth = 4;

    long documentNumber = 0;
    long itemSequence = 0;
    long copySequence = 0;
    long copySubSequence = 0;
    std::string sortType;
    long start = 0;
    std::string moreFlag;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0310Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("item sequence", 6, &R::itemSequence),
            Number("copy sequence", 5, &R::copySequence), Number("copy sub-sequence", 3, &R::copySubSequence),
            Text("sort type", 20, &R::sortType), Number("start", kStartWidth, &R::start),
            Text("more flag", 1, &R::moreFlag), Number("entry count", 4, &R::entryCount),
            Text("entries", 50000, &R::entries));
    }
};

inline constexpr CountedList<C0310Record> kC0310Entries{.count = &C0310Record::entryCount,
                                                        .text = &C0310Record::entries,
                                                        .heading = true,
                                                        .capacity = C0310Record::kMaxEntries};

// One reply (Item, Subsc), or the whole list collected reply by reply
// (CollectItem, CollectSubsc): each next start is the number of entries
// received so far, column-format entries included. The collection is
// bounded: it stops flagged (AllCut) at 100 replies, at a reply that adds
// nothing or is broken, and at a start its four digits cannot carry.
class C0310Request : public OperationRequest<C0310Record, C0310Request>, public Singleton<C0310Request> {
  public:
    enum Op { kItem = 1, kSubsc };
    static constexpr std::size_t kMaxReplies = 100;

    C0310Request();
    RequestResult& Item(RequestResult& out, const std::string& library, const std::string& sortType,
                        long documentNumber, long itemSequence, long start) {
        return Execute(out, library, kItem, sortType, documentNumber, itemSequence, 0, 0, start);
    }
    RequestResult& Subsc(RequestResult& out, const std::string& library, const std::string& sortType,
                         long documentNumber, long copySequence, long copySubSequence, long start) {
        return Execute(out, library, kSubsc, sortType, documentNumber, 0, copySequence, copySubSequence,
                       start);
    }
    RequestResult& CollectItem(RequestResult& out, const std::string& library, const std::string& sortType,
                               long documentNumber, long itemSequence) {
        return Collect(out, library, kItem, sortType, documentNumber, itemSequence, 0, 0);
    }
    RequestResult& CollectSubsc(RequestResult& out, const std::string& library, const std::string& sortType,
                                long documentNumber, long copySequence, long copySubSequence) {
        return Collect(out, library, kSubsc, sortType, documentNumber, 0, copySequence, copySubSequence);
    }

    // Of the last successful reply.
    bool MoreFlag() const { return more_; }
    const KeptList& Entries() const { return entries_; }
    long EntryCount() const { return static_cast<long>(entries_.Size()); }
    // Of the last collection: the column format and every claim line.
    const std::string& AllHeading() const { return allHeading_; }
    const std::vector<std::string>& AllLines() const { return allLines_; }
    bool AllCut() const { return allCut_; }
    // The replies the last collection took (0: its first call failed).
    std::size_t AllPages() const { return allPages_; }

  private:
    static const std::array<Row, 2> kOperations;
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const std::string& sortType, long documentNumber, long itemSequence,
                           long copySequence, long copySubSequence, long start);
    RequestResult& Collect(RequestResult& out, const std::string& library, int operation,
                           const std::string& sortType, long documentNumber, long itemSequence,
                           long copySequence, long copySubSequence);
    void Keep();

    bool more_ = false;
    KeptList entries_;
    std::string allHeading_;
    std::vector<std::string> allLines_;
    bool allCut_ = false;
    std::size_t allPages_ = 0;
};

}  // namespace vorla::murek
