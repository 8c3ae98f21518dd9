#pragma once
// What follows a return: C0449 sends an item to another place and has the
// server prepare the transfer slip, C0436 fetches the hold and booking lists
// of an item, and C0444 collects the desk's returns for their receipts.
#include <string>
#include <vector>

#include "pelvo/requests/ReturnRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// Transfer of an item. A manual transfer answered with status 20 meets an
// interfering booking: the staff decide and the call is repeated confirmed.
class C0449Request : public OperationRequest<C0449Record, C0449Request>, public Singleton<C0449Request> {
  public:
    enum Op { kTrans = 1, kManualTr, kPrint, kCaller };

    struct Inputs {
        std::string itemLibrary{};
        long documentNumber = 0;
        long itemSequence = 0;
        std::string target{};
        bool requestFlag = false;
        std::string requestKey{};
        bool confirm = false;
        const PrintoutParams* printout = nullptr;
    };

    RequestResult& Trans(RequestResult& out, const std::string& library, const std::string& itemLibrary,
                         long documentNumber, long itemSequence, const std::string& target, bool requestFlag,
                         const std::string& requestKey, const PrintoutParams& params) {
        return Execute(
            out, library, kTrans,
            {itemLibrary, documentNumber, itemSequence, target, requestFlag, requestKey, false, &params});
    }
    RequestResult& ManualTr(RequestResult& out, const std::string& library, const std::string& itemLibrary,
                            long documentNumber, long itemSequence, const std::string& target,
                            const PrintoutParams& params, bool confirm) {
        return Execute(out, library, kManualTr,
                       {itemLibrary, documentNumber, itemSequence, target, true, {}, confirm, &params});
    }
    // The library called goes out also as the item library.
    RequestResult& Print(RequestResult& out, const std::string& library, long documentNumber,
                         long itemSequence, const PrintoutParams& params) {
        return Execute(out, library, kPrint,
                       {library, documentNumber, itemSequence, {}, false, {}, false, &params});
    }
    // The record as left, with a sub-function of the caller's.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& subFunction,
                           const Inputs& inputs);
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const Inputs& inputs);

    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 3> kOperations;
    RequestResult& Send(RequestResult& out, const std::string& library, const Row& row, const Inputs& inputs);
    void Keep() { printoutFile_ = record_->printout.file; }

    std::string printoutFile_;
};

// Hold and booking lists of an item: the information lines and the request
// lines, two lists in one field. The library, key and item text of the last
// successful call serve the list dialogs' refresh.
class C0436Request : public OperationRequest<C0436Record, C0436Request>, public Singleton<C0436Request> {
  public:
    enum Op { kReturn = 1, kUtil, kHold, kBooking };

    RequestResult& Return(RequestResult& out, const std::string& library, long documentNumber,
                          long itemSequence) {
        return Execute(out, library, kReturn, library, documentNumber, itemSequence);
    }
    RequestResult& Return(RequestResult& out, const std::string& library, const std::string& recordLibrary,
                          long documentNumber, long itemSequence) {
        return Execute(out, library, kReturn, recordLibrary, documentNumber, itemSequence);
    }
    // Sends the library stored by the last successful call (the calling
    // library before any): the refresh of a list the return desk opened.
    RequestResult& Util(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence) {
        return Execute(out, library, kUtil, library_.empty() ? library : library_, documentNumber,
                       itemSequence);
    }
    RequestResult& Hold(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence) {
        return Execute(out, library, kHold, library, documentNumber, itemSequence);
    }
    RequestResult& Booking(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence) {
        return Execute(out, library, kBooking, library, documentNumber, itemSequence);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const std::string& recordLibrary, long documentNumber, long itemSequence);

    const std::string& Library() const { return library_; }
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    // Emptied at every call; the reply's on success.
    const std::string& ItemText() const { return itemText_; }
    const KeptList& InfoLines() const { return infoLines_; }
    const KeptList& RequestLines() const { return requestLines_; }

  private:
    static const std::array<Row, 4> kOperations;
    void Start() { itemText_.clear(); }
    void Keep();

    std::string sentLibrary_;
    ItemKey sent_;
    std::string library_;
    long documentNumber_ = 0, itemSequence_ = 0;
    std::string itemText_;
    KeptList infoLines_;
    KeptList requestLines_;
};

// Return receipts. The desk's returns are added one by one (at most 200 a
// set); each receipt call prints the returns of one library, or all.
class C0444Request : public OperationRequest<C0444Record, C0444Request>, public Singleton<C0444Request> {
  public:
    static constexpr int kRefused = -1;

    // Blanks the record and forgets the entries.
    void Clear();
    // The new entry count, or kRefused when 200 are held already: the desk
    // prints those and starts a new set (a return left out would have no receipt).
    int AddEntry(const std::string& patronId, const std::string& patronKey, const std::string& libraryCode,
                 long documentNumber, long itemSequence, long secondDate, long secondHour, long firstDate,
                 long firstHour);
    // The distinct library codes of the entries in order of first appearance.
    int CollectLibraries();
    std::string GetLibrary(int index) const;

    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& receiptLibrary,
                           const PrintoutParams& params);
    RequestResult& Execute(RequestResult& out, const std::string& library, const PrintoutParams& params) {
        return Execute(out, library, std::string(), params);
    }

    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { printoutFile_ = record_->printout.file; }

    std::vector<ReturnReceiptEntry> entries_;
    std::vector<std::string> libraries_;
    std::string printoutFile_;
};

}  // namespace vorla::pelvo
