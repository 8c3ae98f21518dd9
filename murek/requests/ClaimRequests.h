#pragma once
// Order claim requests: the claims of one order as list lines (C0162) and
// one claim, with or without its claim letter (C0163).
//
// A claim is keyed by the order (document number and order sequence) and
// its claim sequence.
#include <array>
#include <string>

#include "acquisitions/requests/AcquisitionsShape.h"

namespace vorla::murek {

// C0162 ---------------------------------------------------------------------

struct C0162Record : Record<C0162Record> {
    static constexpr std::string_view kServiceCode = "C0162";
    static constexpr int kWireLength = 52273;

    long documentNumber = 0;
    long orderSequence = 0;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0162Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Marker("entry table"),
                         Number("entry count", 4, &R::entryCount), Text("entries", 50000, &R::entries));
    }
};

class C0162Request : public RecordRequest<C0162Record>, public Singleton<C0162Request> {
  public:
    static constexpr std::size_t kMaxEntries = 200;
    // The count names every entry, the heading line included.
    static constexpr CountedList<C0162Record> kEntries{.count = &C0162Record::entryCount,
                                                       .text = &C0162Record::entries,
                                                       .heading = true,
                                                       .capacity = kMaxEntries};

    C0162Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long doc, long seq);
    // The heading line, then one line per claim, of the last successful
    // call; copied, flagged when cut or broken.
    const KeptList& Entries() const { return entries_; }
    int EntryCount() const { return static_cast<int>(entries_.Size()); }

  private:
    KeptList entries_;
};

// C0163 ---------------------------------------------------------------------

struct C0163Record : Record<C0163Record> {
    static constexpr std::string_view kServiceCode = "C0163";
    static constexpr int kWireLength = 2912;

    long printNumber = 0;
    std::string printoutFile;  // reply: the claim letter; before the devices in this record
    PrintDevices printDevices;
    long documentNumber = 0;
    long orderSequence = 0;
    long claimSequence = 0;  // 0 on "NEW"; the reply names the new claim
    std::string letterFormat;
    long claimDate = 0;
    std::string claimText;
    std::string replyText;
    long replyDate = 0;
    long newExpectedDate = 0;
    std::string updateExpected;  // "Y" or "N"
    std::string sendLetter;      // "Y" or "N"
    long currentExpectedDate = 0;  // reply

    static constexpr auto Fields() {
        using R = C0163Record;
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Number("document number", 9, &R::documentNumber),
                         Number("order sequence", 5, &R::orderSequence), Number("claim sequence", 5, &R::claimSequence),
                         Text("letter format", 2, &R::letterFormat), Number("claim date", 8, &R::claimDate),
                         Text("claim text", 200, &R::claimText), Text("reply text", 200, &R::replyText),
                         Number("reply date", 8, &R::replyDate), Number("new expected date", 8, &R::newExpectedDate),
                         Text("update expected date", 1, &R::updateExpected), Text("send letter", 1, &R::sendLetter),
                         Number("current expected date", 8, &R::currentExpectedDate));
    }
};

class C0163Request : public OperationRequest<C0163Record, C0163Request>, public Singleton<C0163Request> {
  public:
    enum Type { kGet = 1, kReplace = 2, kDelete = 3, kNew = 4 };

    C0163Request();
    // Claim sequence 0 asks for the proposals of a new claim.
    RequestResult& Get(RequestResult& out, const std::string& library, long doc, long seq, long claimSeq) {
        return Execute(out, library, doc, seq, claimSeq, kGet, "N", nullptr);
    }
    // Always sends the printout fields; the claim sequence goes out as 0.
    RequestResult& New(RequestResult& out, const std::string& library, long doc, long seq,
                       const PrintoutParams& params, const std::string& letterFlag, const C0163Record* own = nullptr);
    // Sends the printout fields only for a letter ("Y...") with parameters
    // given; otherwise those the record holds.
    RequestResult& Replace(RequestResult& out, const std::string& library, long doc, long seq, long claimSeq,
                           const std::string& letterFlag, const PrintoutParams* params,
                           const C0163Record* own = nullptr) {
        return Execute(out, library, doc, seq, claimSeq, kReplace, letterFlag, params, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long doc, long seq, long claimSeq) {
        return Execute(out, library, doc, seq, claimSeq, kDelete, "N", nullptr);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long doc, long seq, long claimSeq,
                           int type, const std::string& letterFlag, const PrintoutParams* params,
                           const C0163Record* own = nullptr);

    // The printout file of the last successful call.
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    void KeepPrintoutFile();
    static const std::array<Row, 4> kOperations;
    std::string printoutFile_;
};

}  // namespace vorla::murek
