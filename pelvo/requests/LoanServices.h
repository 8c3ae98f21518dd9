#pragma once
// Renewal of loans and the quick desk operations: C0445 renews one loan (with
// the server's warnings, the kept override selection and the extension
// question), C0411 has the server print a patron's letters and loan lists,
// C0453 runs the fast loan and fast return, C0459 records in-house use and
// C0457 lists, shows, cancels and renews interlibrary-loan requests.
//
// Every circulation request class has one operation table (sub-function, blank
// first or sent as left, extra text, delivering statuses, what it starts and
// keeps) run by one Execute; the methods named after the sub-functions are
// one-line forwards to it. Each takes the result to fill and the library code
// first, and returns the result.
#include <string>
#include <string_view>
#include <vector>

#include "circulation/LoanRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::Operation;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// Renewal of one loan. GET and CHECK blank the record; PUT, AUTO, FORCE-AUTO
// and EXTEND send it as the last reply (and the renewal dialog) left it. Every
// call sends the kept override selection; replies with status 0 or 20 deliver.
class C0445Request : public OperationRequest<C0445Record, C0445Request>, public Singleton<C0445Request> {
  public:
    enum Op { kGet = 1, kPut, kAuto, kForceAuto, kExtend, kCheck };
    static constexpr long kNoDueHour = 2400;  // the stored due hour before any reply

    // What a call sends besides its sub-function.
    struct Inputs {
        long documentNumber = 0;
        long itemSequence = 0;
        long position = 0;  // in a renewal run, from 1
        std::string patronId{};
        long dueDate = 0;
        long dueHour = 0;
        bool extend = false;
        std::string extensionAnswer = "00";
        const PrintoutParams* printout = nullptr;  // none: the block stays as it is
    };

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       const std::string& extensionAnswer) {
        return Execute(out, library, kGet,
                       {documentNumber, itemSequence, 0, {}, 0, 0, false, extensionAnswer});
    }
    RequestResult& Put(RequestResult& out, const std::string& library, long documentNumber, long itemSequence,
                       long dueDate, long dueHour, const std::string& extensionAnswer,
                       const PrintoutParams& params, const C0445Record* own = nullptr) {
        return Execute(
            out, library, kPut,
            {documentNumber, itemSequence, 0, {}, dueDate, dueHour, false, extensionAnswer, &params}, own);
    }
    RequestResult& Auto(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence, long dueDate, long dueHour, long position,
                        const std::string& extensionAnswer, const PrintoutParams& params) {
        return Execute(
            out, library, kAuto,
            {documentNumber, itemSequence, position, {}, dueDate, dueHour, false, extensionAnswer, &params});
    }
    RequestResult& AutoByKeyText(RequestResult& out, const std::string& library, std::string_view keyText,
                                 long dueDate, long dueHour, long position,
                                 const std::string& extensionAnswer, const PrintoutParams& params) {
        const ItemKey key = ReadItemKey(keyText);
        return Auto(out, library, key.documentNumber, key.itemSequence, dueDate, dueHour, position,
                    extensionAnswer, params);
    }
    RequestResult& ForceAuto(RequestResult& out, const std::string& library, long documentNumber,
                             long itemSequence, long dueDate, long dueHour, long position,
                             const std::string& extensionAnswer, const PrintoutParams& params) {
        return Execute(
            out, library, kForceAuto,
            {documentNumber, itemSequence, position, {}, dueDate, dueHour, false, extensionAnswer, &params});
    }
    RequestResult& ForceAutoByKeyText(RequestResult& out, const std::string& library,
                                      std::string_view keyText, long dueDate, long dueHour, long position,
                                      const std::string& extensionAnswer, const PrintoutParams& params) {
        const ItemKey key = ReadItemKey(keyText);
        return ForceAuto(out, library, key.documentNumber, key.itemSequence, dueDate, dueHour, position,
                         extensionAnswer, params);
    }
    RequestResult& Extend(RequestResult& out, const std::string& library, long documentNumber,
                          long itemSequence, long dueDate, long dueHour, bool option,
                          const std::string& extensionAnswer) {
        return Execute(out, library, kExtend,
                       {documentNumber, itemSequence, 0, {}, dueDate, dueHour, option, extensionAnswer});
    }
    // CHECK names a patron; the item key, dates and position go out as 0.
    RequestResult& Check(RequestResult& out, const std::string& library, const std::string& patronId) {
        return Execute(out, library, kCheck, {0, 0, 0, patronId});
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const Inputs& inputs, const C0445Record* own = nullptr);

    void ClearSelection() { selection_.Clear(); }
    void MergeSelection(std::string_view selection) { selection_.Merge(selection); }
    const OverrideSelection& Selection() const { return selection_; }

    // Kept after a reply with status 0 or 20: the item key sent, the due date
    // and hour the server proposed (carried to the next loan of a run), both lists.
    long DocumentNumber() const { return documentNumber_; }
    long ItemSequence() const { return itemSequence_; }
    long DueDate() const { return dueDate_; }
    long DueHour() const { return dueHour_; }
    // The due date and hour a renewal dialog chose, for the renewals that follow.
    void SetDueDate(long date, long hour) {
        dueDate_ = date;
        dueHour_ = hour;
    }
    const KeptList& LoanLines() const { return loanLines_; }
    const KeptList& CheckLines() const { return checkLines_; }

  private:
    static const std::array<Row, 6> kOperations;
    void Keep();

    OverrideSelection selection_;
    ItemKey sent_;
    long documentNumber_ = 0;
    long itemSequence_ = 0;
    long dueDate_ = 0;
    long dueHour_ = kNoDueHour;
    KeptList loanLines_;
    KeptList checkLines_;
};

// A patron letter, or the list of the loans just renewed. The caller resets
// the record, writes the renewed loans (AddRenewedLoan) and calls Execute,
// which sends the rest of the record as it stands.
class C0411Request : public OperationRequest<C0411Record, C0411Request>, public Singleton<C0411Request> {
  public:
    static constexpr int kRefused = -1;

    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& letterType, const PrintoutParams& params);
    // Blanks the record and forgets the file name; the result of the blank record.
    RequestResult& Reset(RequestResult& out);
    // Writes the next renewed loan and marks the letter as listing them; the
    // new count, or kRefused when the record holds its 1000 already (the
    // caller prints what it holds and starts a new set).
    int AddRenewedLoan(long documentNumber, long itemSequence);

    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 1> kOperations;
    void KeepFile() { printoutFile_ = record_->printout.file; }

    std::string printoutFile_;
};

// The fast loan ("LOAN") and fast return of the quick-circulation dialog.
class C0453Request : public OperationRequest<C0453Record, C0453Request>, public Singleton<C0453Request> {
  public:
    static constexpr int kMaxNumbers = 99;  // what the 2-digit count can carry
    static constexpr int kMaxWarningText = 202;

    struct Warning {
        int number = 0;
        char code = ' ';
        std::string text;
        bool overridable = false;
    };

    enum Op { kLoan = 1, kReturn };
    struct Inputs {
        std::string patronId{};
        std::string itemBarcode{};
        std::string confirmFlag{};
        bool option = false;
        long number = 0;
        std::string text{};
        const PrintoutParams* printout = nullptr;
    };

    RequestResult& Loan(RequestResult& out, const std::string& library, const std::string& patronId,
                        const std::string& itemBarcode, const std::string& confirmFlag, bool option,
                        long number, const std::string& text, const PrintoutParams& params) {
        return Execute(out, library, kLoan,
                       {patronId, itemBarcode, confirmFlag, option, number, text, &params});
    }
    // The fast return: the caller has reset the record and written the
    // sub-function ("RETURN" or "RET-NORREL"), which the call keeps.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& itemBarcode,
                           const PrintoutParams& params) {
        return Execute(out, library, kReturn, {{}, itemBarcode, {}, false, 0, {}, &params});
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const Inputs& inputs);

    // Accepted warning numbers, sent with the next loan. False when the number
    // is already held, does not fit four digits, or the list is full.
    bool AddNumber(int number);
    void AddBarcode(const std::string& text) { barcodes_.push_back(text); }
    void ClearNumbers() { numbers_.clear(); }
    void ClearBarcodes() { barcodes_.clear(); }
    void ClearLines() { warnings_.clear(); }
    void ClearAll();

    const std::vector<int>& Numbers() const { return numbers_; }
    const std::vector<std::string>& Barcodes() const { return barcodes_; }
    const std::vector<Warning>& Warnings() const { return warnings_; }
    bool WarningsBroken() const { return warningsBroken_; }
    const std::string& PrintoutFile() const { return printoutFile_; }
    const std::string& ProcessStatus() const { return processStatus_; }
    const std::string& PatronId() const { return patronId_; }
    const std::string& SecondPatronId() const { return secondPatronId_; }

  private:
    static const std::array<Row, 2> kOperations;
    void StartLoan();
    void KeepLoan();
    void KeepReturn();
    void TakeWarnings();

    std::string printoutFile_;
    std::string processStatus_;
    std::string patronId_;
    std::string secondPatronId_;
    std::string sentPatronId_;
    std::vector<Warning> warnings_;
    bool warningsBroken_ = false;
    std::vector<int> numbers_;
    std::vector<std::string> barcodes_;
};

// In-house use of an item.
class C0459Request : public OperationRequest<C0459Record, C0459Request>, public Singleton<C0459Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);

  private:
    static const std::array<Row, 1> kOperations;
};

// A patron's interlibrary-loan requests: LIST pages, LINE of one request,
// CANCEL and RENEW. Every call blanks the record and forgets the lines held.
class C0457Request : public OperationRequest<C0457Record, C0457Request>, public Singleton<C0457Request> {
  public:
    enum Op { kList = 1, kLine, kCancel, kRenew };

    struct Inputs {
        std::string patronId{};
        long startPosition = 0;
        long requestNumber = 0;
        long currentDueDate = 0;
        long newDueDate = 0;
        const PrintoutParams* printout = nullptr;
    };

    // From the line after `lastLineShown` (-1: from line 1).
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& patronId,
                        long lastLineShown) {
        return Execute(out, library, kList, {patronId, lastLineShown < 0 ? 1 : lastLineShown + 1});
    }
    RequestResult& Line(RequestResult& out, const std::string& library, long requestNumber) {
        return Execute(out, library, kLine, {{}, 0, requestNumber});
    }
    RequestResult& LineByKeyText(RequestResult& out, const std::string& library, std::string_view keyText) {
        return Line(out, library, ReadPhotoRequestKey(keyText).requestNumber);
    }
    RequestResult& Cancel(RequestResult& out, const std::string& library, long requestNumber) {
        return Execute(out, library, kCancel, {{}, 0, requestNumber});
    }
    RequestResult& Renew(RequestResult& out, const std::string& library, long requestNumber,
                         long currentDueDate, long newDueDate, const PrintoutParams& params) {
        return Execute(out, library, kRenew, {{}, 0, requestNumber, currentDueDate, newDueDate, &params});
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const Inputs& inputs);

    const KeptList& Items() const { return items_; }
    bool MoreFlag() const { return moreFlag_; }

  private:
    static const std::array<Row, 4> kOperations;
    void Start();
    void KeepList();
    void KeepLine();

    KeptList items_;
    bool moreFlag_ = false;
};

}  // namespace vorla::pelvo
