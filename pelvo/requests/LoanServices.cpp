/*
 * Extends loans, prepares patron letters, lends and returns items with numbered warnings, and
 * lists, cancels or renews a patron's entries. Each Execute fills record_ from its inputs and runs
 * a table row; the keep functions then copy the reply into members. Some state is gathered between
 * calls and goes out with the next one: the override selection of C0445, the loans added to the
 * C0411 record and the numbers accepted for C0453. Where the record or these members are changed
 * outside RunOperation, Busy is asked first, as a running call still uses them.
 */
#include "pelvo/requests/LoanServices.h"

#include <algorithm>
#include <cstdio>

#include "core/DigitField.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::LengthRule;
using requests::Send;

namespace {

inline constexpr CountedList<C0445Record> kC0445LoanLines{.count = &C0445Record::loanLineCount,
                                                          .text = &C0445Record::loanLines};
inline constexpr CountedList<C0445Record> kC0445CheckLines{.count = &C0445Record::checkLineCount,
                                                           .text = &C0445Record::checkLines};
// Read by both KeepList and KeepLine, since the two replies carry their lines in the same fields.
inline constexpr CountedList<C0457Record> kC0457Lines{.count = &C0457Record::lineCount,
                                                      .text = &C0457Record::lines};

}  // namespace

// C0445 ---------------------------------------------------------------------

const std::array<C0445Request::Row, 6> C0445Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZeroOrField, nullptr, &C0445Request::Keep},
    {kPut, "PUT", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField, nullptr, &C0445Request::Keep},
    {kAuto, "AUTO", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField, nullptr, &C0445Request::Keep},
    {kForceAuto, "FORCE-AUTO", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField, nullptr,
     &C0445Request::Keep},
    {kExtend, "EXTEND", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField, nullptr, &C0445Request::Keep},
    {kCheck, "CHECK", Send::Blank, Extra::Without, Delivered::OnZeroOrField, nullptr, &C0445Request::Keep},
}};

RequestResult& C0445Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const Inputs& inputs, const C0445Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0445Record& r = *record_;
            // Written on every call because GET and CHECK blank the record. The selection is not
            // emptied here, so it goes out again with later calls until it is cleared.
            r.overrideList = selection_.Text();
            r.documentNumber = inputs.documentNumber;
            r.itemSequence = inputs.itemSequence;
            r.position = inputs.position;
            r.patronId = inputs.patronId;
            r.dueDate = inputs.dueDate;
            r.dueHour = inputs.dueHour;
            r.extendFlag = YesNo(inputs.extend);
            r.extensionAnswer = inputs.extensionAnswer;
            // Without printout parameters an AsLeft operation sends those already in the record,
            // while GET and CHECK send blank ones.
            if (inputs.printout)
                r.printout.Apply(*inputs.printout);
            sent_ = {inputs.documentNumber, inputs.itemSequence};
        },
        own);
}

// Runs on status 0 and on a field error, so the lines that explain a refusal reach the form too.
// After any other status the members still describe the earlier call.
void C0445Request::Keep() {
    // The reply carries the key back; what was asked for is what the
    // request keeps.
    const C0445Record& r = *record_;
    documentNumber_ = sent_.documentNumber;
    itemSequence_ = sent_.itemSequence;
    dueDate_ = r.dueDate;
    dueHour_ = r.dueHour;
    loanLines_.Take(r, kC0445LoanLines);
    checkLines_.Take(r, kC0445CheckLines);
}

// C0411 ---------------------------------------------------------------------

const std::array<C0411Request::Row, 1> C0411Request::kOperations{{
    {1, "", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0411Request::KeepFile},
}};

RequestResult& C0411Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const std::string& letterType,
                                     const PrintoutParams& params) {
    // The record doubles as the collecting place for the loans and is sent as left, so its count
    // is checked here: 0 is allowed, a negative count or one above kMaxLoans is refused.
    if (record_->entryCount < 0 || record_->entryCount > C0411Record::kMaxLoans)
        return RefuseMisfit(out, "entry count");
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->printout.Apply(params);
        record_->patronId = patronId;
        record_->letterCode = letterType;
    });
}

// Starts a new set of loans. The result is read from the header just cleared, so it shows the
// state of a blank record and not that of the last call.
RequestResult& C0411Request::Reset(RequestResult& out) {
    if (Busy())
        return RefuseBusy(out);
    record_->Clear();
    printoutFile_.clear();
    const auto& head = record_->header;
    return SetResult(out, head.returnStatus, head.errorNumber, head.flag, head.errorText);
}

// Appends to the record that the next Execute sends and returns the new count. kRefused stands for
// a full record as well as for a running call. A negative count is taken as 0, so with -2 in the
// record the loan goes to place 0 and the count becomes 1.
int C0411Request::AddRenewedLoan(long documentNumber, long itemSequence) {
    C0411Record& r = *record_;
    const long held = std::max(0L, r.entryCount);
    if (Busy() || held >= C0411Record::kMaxLoans)
        return kRefused;
    r.loans[static_cast<std::size_t>(held)] = {documentNumber, itemSequence};
    r.entryCount = held + 1;
    r.renewedLoansFlag = YesNo(true);
    return static_cast<int>(r.entryCount);
}

// C0453 ---------------------------------------------------------------------

const std::array<C0453Request::Row, 2> C0453Request::kOperations{{
    {kLoan, "LOAN", Send::Blank, Extra::Without, Delivered::Answered, &C0453Request::StartLoan,
     &C0453Request::KeepLoan},
    {kReturn, "", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0453Request::KeepReturn},
}};

// Clears the status because KeepLoan sets it on any answer; an empty value afterwards means that
// no answer was delivered or that it held none.
void C0453Request::StartLoan() {
    processStatus_.clear();
}

RequestResult& C0453Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const Inputs& inputs) {
    // Asked before anything else, since ClearAll and ClearNumbers below change members that a
    // running call's reply will still be combined with.
    if (Busy())
        return RefuseBusy(out);
    if (operation == kReturn) {
        // A return starts from nothing: the patron and numbers of the last loan are dropped, and
        // KeepReturn fills in what the reply names. Of the inputs only the printout parameters and
        // the barcode are used.
        ClearAll();
        // The fast return keeps the sub-function the caller wrote into the record.
        const std::string subFunction = record_->header.subFunction;
        // Taken by place, not by number, so the return row has to stay second in the table. The
        // row is copied because its own sub-function is blank and would replace the caller's.
        Row row = kOperations[1];
        row.subFunction = subFunction;
        return RunRow(out, row, library, [&] {
            if (inputs.printout)
                record_->printout.Apply(*inputs.printout);
            record_->itemBarcode = inputs.itemBarcode;
        });
    }
    // Numbers accepted for another patron do not carry over.
    if (inputs.patronId != patronId_)
        ClearNumbers();
    return RunOperation(out, kOperations, operation, library, [&] {
        C0453Record& r = *record_;
        r.patronId = inputs.patronId;
        r.itemBarcode = inputs.itemBarcode;
        r.confirmFlag = inputs.confirmFlag;
        r.optionFlag = YesNo(inputs.option);
        r.number = inputs.number;
        r.text = inputs.text;
        if (inputs.printout)
            r.printout.Apply(*inputs.printout);
        // The accepted numbers go out as one run of four-digit groups: 12 and 345 give a count of
        // 2 and the text "00120345". AddNumber's limit of 9999 keeps each group at four digits,
        // which the buffer holds with its terminator.
        r.listCount = static_cast<long>(numbers_.size());
        r.list.clear();
        char digits[8];
        for (int n : numbers_) {
            std::snprintf(digits, sizeof digits, "%04d", n);
            r.list += digits;
        }
        sentPatronId_ = inputs.patronId;
    });
}

// Called for every answered status, so that processStatus_ is there for refusals too. Patron,
// printout file and warnings change only on status 0.
void C0453Request::KeepLoan() {
    const C0453Record& r = *record_;
    processStatus_ = r.processStatus;
    if (r.header.returnStatus != 0)
        return;
    patronId_ = sentPatronId_;
    secondPatronId_ = sentPatronId_;
    printoutFile_ = r.printout.file;
    TakeWarnings();
}

// The patron comes from the reply here, as a return is sent with a barcode alone. secondPatronId_
// is not set and stays as ClearAll left it.
void C0453Request::KeepReturn() {
    printoutFile_ = record_->printout.file;
    patronId_ = record_->patronId;
    TakeWarnings();
}

// Reads the warnings from the same list field that carried the accepted numbers out, so it must
// run on a reply and before the record is filled again.
void C0453Request::TakeWarnings() {
    // Each line: its length (4, counting the whole line), the warning number
    // (4), "Y" when it can be overridden, a code letter and the text.
    constexpr std::size_t kFixed = 6;
    warnings_.clear();
    KeptList lines;
    lines.TakeText(record_->list, C0453Record::kListWidth, record_->listCount, LengthRule::CountsDigits,
                   false);
    warningsBroken_ = lines.Flagged();
    for (const std::string& line : lines.Texts()) {
        // A line needs its six fixed characters, or the indexing and the substr below would run
        // past its end; exactly six give an empty text. Warnings read before a short line are
        // kept, the rest are dropped and warningsBroken_ tells the caller.
        if (line.size() < kFixed) {
            warningsBroken_ = true;
            break;
        }
        std::size_t number = 0;
        Warning w;
        // For "0042YAOverdue" this gives number 42, overridable, code A and the text "Overdue". A
        // number that is not made of digits becomes 0 and the warning is still kept.
        w.number = ReadDigits(std::string_view(line).substr(0, 4), number) ? static_cast<int>(number) : 0;
        w.overridable = line[4] == 'Y';
        w.code = line[5];
        w.text = line.substr(kFixed, kMaxWarningText);
        warnings_.push_back(std::move(w));
    }
}

// Notes a number to be sent with the next loan, in the order added. False covers a number outside
// 0 to 9999, a full list and a number already held, so a repeat is not told apart from a refusal.
bool C0453Request::AddNumber(int number) {
    if (number < 0 || number > 9999 || static_cast<int>(numbers_.size()) >= kMaxNumbers)
        return false;
    if (std::find(numbers_.begin(), numbers_.end(), number) != numbers_.end())
        return false;
    numbers_.push_back(number);
    return true;
}

void C0453Request::ClearAll() {
    patronId_.clear();
    secondPatronId_.clear();
    ClearLines();
    warningsBroken_ = false;
    ClearBarcodes();
    ClearNumbers();
}

// C0459 ---------------------------------------------------------------------

const std::array<C0459Request::Row, 1> C0459Request::kOperations{{{1, ""}}};

// The row names no start or keep function, so nothing is copied into members and callers have the
// result and the record to go by.
RequestResult& C0459Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

// C0457 ---------------------------------------------------------------------

const std::array<C0457Request::Row, 4> C0457Request::kOperations{{
    {kList, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, &C0457Request::Start,
     &C0457Request::KeepList},
    {kLine, "LINE", Send::Blank, Extra::Without, Delivered::OnZero, &C0457Request::Start,
     &C0457Request::KeepLine},
    {kCancel, "CANCEL", Send::Blank, Extra::Without, Delivered::OnZero, &C0457Request::Start, nullptr},
    {kRenew, "RENEW", Send::Blank, Extra::Without, Delivered::OnZero, &C0457Request::Start, nullptr},
}};

// Shared by all four operations, so CANCEL and RENEW also empty the list; it has to be fetched
// again with LIST or LINE afterwards.
void C0457Request::Start() {
    items_.Clear();
    moreFlag_ = false;
}

void C0457Request::KeepList() {
    moreFlag_ = record_->moreFlag == "Y";
    items_.Take(*record_, kC0457Lines);
}

// Leaves moreFlag_ at the false set by Start, because only LIST reports whether more lines follow.
void C0457Request::KeepLine() {
    items_.Take(*record_, kC0457Lines);
}

// Every input is written whatever the operation, into a record that each row blanks first, so
// nothing from an earlier LIST reaches a RENEW unless the caller passes it again.
RequestResult& C0457Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const Inputs& inputs) {
    return RunOperation(out, kOperations, operation, library, [&] {
        C0457Record& r = *record_;
        r.patronId = inputs.patronId;
        r.startPosition = inputs.startPosition;
        r.requestNumber = inputs.requestNumber;
        r.currentDueDate = inputs.currentDueDate;
        r.newDueDate = inputs.newDueDate;
        if (inputs.printout)
            r.printout.Apply(*inputs.printout);
    });
}

}  // namespace vorla::pelvo
