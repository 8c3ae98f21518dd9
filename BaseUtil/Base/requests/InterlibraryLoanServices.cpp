/*
 * Sends the C0861 and C0868 service calls and keeps those parts of the replies that must outlive
 * the record. An operation hands Run its sub-function and library, a step that writes the inputs
 * into record_ and, in some cases, a step that copies reply values into members. Run blanks the
 * record before the inputs go in unless blankFirst is false; those operations send along whatever
 * the record still holds, so the caller clears and fills it beforehand. Info and the two
 * rearranging calls share information_, so each replaces the page of the one before.
 */
#include "requests/InterlibraryLoanServices.h"

#include <cerrno>
#include <cstdlib>

namespace vorla::requests {

// C0861 ---------------------------------------------------------------------

C0861Request::C0861Request() = default;

RequestResult& C0861Request::Execute(RequestResult& out, const std::string& library) {
    // Tested ahead of the clears, so a refused call leaves the settings of the previous call
    // readable.
    if (Busy())
        return RefuseBusy(out);
    loanUnit_.clear();
    administrativeLibrary_.clear();
    secondLibrary_.clear();
    flag_.clear();
    // There is no input step, because the library in the options is the only input. On a status
    // other than 0 the four members stay empty from the clears above.
    return Run(out, {.library = library}, {}, [&] {
        const C0861Record& r = *record_;
        loanUnit_ = r.loanUnit;
        administrativeLibrary_ = r.administrativeLibrary;
        secondLibrary_ = r.secondLibrary;
        flag_ = r.flag;
    });
}

// C0868 ---------------------------------------------------------------------

namespace {

// A number typed as text, as the dialogs hand it over; 0 when it is none.
long NumberOfText(const std::string& text) {
    // strtol reports overflow only through errno and does not reset it on success; a stale ERANGE
    // would turn a good number into 0.
    errno = 0;
    // Leading blanks are skipped and reading stops at the first character that is no digit: "12
    // days" gives 12, "abc" gives 0.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // On overflow strtol returns the largest or smallest long, which must not pass for a typed
    // number.
    return errno == ERANGE ? 0 : value;
}

}  // namespace

C0868Request::C0868Request() = default;

void C0868Request::ClearRecord() {
    // information_ is not touched, so the last page stays readable after the record is blank.
    record_->Clear();
}

RequestResult& C0868Request::Simple(RequestResult& out, std::string_view subFunction,
                                    const std::string& library, long requestNumber, long sequence) {
    // The record is blanked first, so target, partner code and the other fields go out empty.
    // Nothing is copied out of the reply; the caller reads it from the record.
    return Run(out, {.subFunction = subFunction, .library = library}, [&] {
        record_->requestNumber = requestNumber;
        record_->sequence = sequence;
    });
}

RequestResult& C0868Request::Get(RequestResult& out, const std::string& library, long requestNumber,
                                 long sequence) {
    return Simple(out, "GET", library, requestNumber, sequence);
}

RequestResult& C0868Request::Unf(RequestResult& out, const std::string& library, long requestNumber,
                                 long sequence) {
    return Simple(out, "UNF", library, requestNumber, sequence);
}

RequestResult& C0868Request::GetDate(RequestResult& out, const std::string& library, long requestNumber) {
    // This operation takes no sequence and sends 0, the value the field starts with.
    return Simple(out, "GET-DATE", library, requestNumber, 0);
}

RequestResult& C0868Request::Activep(RequestResult& out, const std::string& library, long requestNumber) {
    return Simple(out, "ACTIVEP", library, requestNumber, 0);
}

RequestResult& C0868Request::Execute(RequestResult& out, const std::string& library, long requestNumber,
                                     const std::string& partnerCode) {
    // Goes out without a sub-function. The partner's defaults come back in the record itself, so
    // they must be read before another call blanks it.
    return Run(out, {.library = library}, [&] {
        record_->requestNumber = requestNumber;
        record_->partnerCode = partnerCode;
    });
}

RequestResult& C0868Request::Add(RequestResult& out, const std::string& library, long requestNumber,
                                 const std::string& partnerCode, const SupplierTerms& terms,
                                 std::string_view confirmation) {
    // Fields not set below go out blank. A member added to SupplierTerms reaches the server only
    // once it is copied here as well.
    return Run(out, {.subFunction = "ADD", .library = library}, [&] {
        C0868Record& r = *record_;
        r.requestNumber = requestNumber;
        r.partnerCode = partnerCode;
        r.supplyDays = terms.supplyDays;
        r.expiry = terms.expiry;
        r.deliveryDelay = terms.deliveryDelay;
        r.note = terms.note;
        // The same one-character field carries the direction in Move; what it means depends on the
        // sub-function.
        r.firstFlag = terms.copyrightAgreement;
        r.secondFlag = terms.copyrightBlock;
        r.keywords1 = terms.keywords1;
        r.keywords2 = terms.keywords2;
        r.customerId = terms.customerId;
        // The dialog's text becomes a number here: "07" is sent as 7. The field is two digits
        // wide.
        r.letterFormat = NumberOfText(terms.letterFormat);
        r.shelving = terms.shelving;
        r.referenceNumber = terms.referenceNumber;
        r.localCost = terms.localCost;
        r.confirmation = std::string(confirmation);
    });
}

RequestResult& C0868Request::Delete(RequestResult& out, const std::string& library, long requestNumber,
                                    long sequence, const std::string& partnerCode) {
    return Run(out, {.subFunction = "DELETE", .library = library}, [&] {
        record_->requestNumber = requestNumber;
        record_->sequence = sequence;
        record_->partnerCode = partnerCode;
    });
}

RequestResult& C0868Request::Replace(RequestResult& out, const std::string& library, long requestNumber,
                                     long sequence, const std::string& partnerCode, long supplyDays,
                                     long expiry, long deliveryDelay, const std::string& note, bool resend) {
    // Keywords, customer id, shelving, costs and flags are not arguments and travel as the caller
    // left them; blanking the record would send them empty.
    return Run(out, {.subFunction = resend ? "RESEND" : "REPLACE", .library = library, .blankFirst = false},
               [&] {
                   C0868Record& r = *record_;
                   // These seven values overwrite what the caller wrote into the same fields, so
                   // the arguments win.
                   r.requestNumber = requestNumber;
                   r.sequence = sequence;
                   r.partnerCode = partnerCode;
                   r.supplyDays = supplyDays;
                   r.expiry = expiry;
                   r.deliveryDelay = deliveryDelay;
                   r.note = note;
               });
}

RequestResult& C0868Request::Info(RequestResult& out, const std::string& library, long requestNumber,
                                  long sequence) {
    if (Busy())
        return RefuseBusy(out);
    // Cleared only once the call is not refused, so that a failed INFO shows no page of an earlier
    // request.
    information_.clear();
    return Run(
        out, {.subFunction = "INFO", .library = library},
        [&] {
            record_->requestNumber = requestNumber;
            record_->sequence = sequence;
        },
        [&] { information_ = record_->information; });
}

RequestResult& C0868Request::Move(RequestResult& out, const std::string& library, long requestNumber,
                                  long sequence, long target, std::string_view direction) {
    if (Busy())
        return RefuseBusy(out);
    information_.clear();
    // The direction decides how `target` is read. With sequence 5 and target 2, "1" puts supplier
    // 5 before supplier 2, "0" puts it after, and "D" puts it at position 2.
    return Run(
        out, {.subFunction = "REARRANGE", .library = library},
        [&] {
            record_->requestNumber = requestNumber;
            record_->sequence = sequence;
            record_->target = target;
            record_->firstFlag = std::string(direction);
        },
        [&] { information_ = record_->information; });
}

RequestResult& C0868Request::Rearrange(RequestResult& out, const std::string& library, long requestNumber,
                                       long sequence, long target, bool before) {
    return Move(out, library, requestNumber, sequence, target, before ? "1" : "0");
}

RequestResult& C0868Request::RearrangeTo(RequestResult& out, const std::string& library, long requestNumber,
                                         long sequence, long target) {
    return Move(out, library, requestNumber, sequence, target, "D");
}

RequestResult& C0868Request::ExecuteWithPrintout(RequestResult& out, const std::string& library,
                                                 long requestNumber, const std::string& note,
                                                 std::string_view letterCode, const PrintoutParams& printout,
                                                 std::string_view subFunction) {
    // The local string holds the cut name until Run returns. A shorter name stays whole, while
    // "ABCDEFGHIJ" goes out as "ABCDEFGHI".
    const std::string sub(subFunction.substr(0, 9));
    return Run(out, {.subFunction = sub, .library = library, .blankFirst = false}, [&] {
        C0868Record& r = *record_;
        r.requestNumber = requestNumber;
        r.note = note;
        r.letterCode = std::string(letterCode);
        // The count does not limit the slots: with a number of 2, all ten device names are still
        // copied.
        r.printoutValueCount = printout.number;
        r.printoutValues = printout.deviceNames;
    });
}

RequestResult& C0868Request::ExecuteWithNote(RequestResult& out, const std::string& library,
                                             long requestNumber, const std::string& note,
                                             std::string_view subFunction) {
    // One character more than the printout variant allows: "ABCDEFGHIJ" passes whole and an
    // eleventh letter would be dropped.
    const std::string sub(subFunction.substr(0, 10));
    return Run(out, {.subFunction = sub, .library = library, .blankFirst = false}, [&] {
        // Letter code and printout fields are not written here, so values left from a message with
        // a printout go along unless ClearRecord ran in between.
        record_->requestNumber = requestNumber;
        record_->note = note;
    });
}

RequestResult& C0868Request::GetSR(RequestResult& out, const std::string& library, long requestNumber,
                                   bool supplier) {
    // Only the request number is written; a sequence or partner code still in the record is sent
    // too.
    return Run(out, {.subFunction = supplier ? "GET-S" : "GET-R", .library = library, .blankFirst = false},
               [&] { record_->requestNumber = requestNumber; });
}

}  // namespace vorla::requests
