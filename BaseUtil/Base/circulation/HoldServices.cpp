/*
 * Runs the hold, photocopy and deletion services through one pattern: a table of operations, an
 * Execute that writes the caller's values into record_, and keep steps that copy the wanted parts
 * of the reply into the request object. The table row decides whether the record goes out blank or
 * as the dialog left it, which statuses deliver a reply, and which start and keep steps belong to
 * the operation. Some classes also remember the sent key in sent_, so that the kept key does not
 * depend on what the reply carries.
 */
#include "circulation/HoldServices.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::Send;

namespace {

inline constexpr CountedList<C0419Record> kC0419First{.count = &C0419Record::firstCount,
                                                      .text = &C0419Record::firstLines};
// Each of the two lists has a text of its own and starts at its beginning, so neither names the
// other in `follows`.
inline constexpr CountedList<C0419Record> kC0419Second{.count = &C0419Record::secondCount,
                                                       .text = &C0419Record::secondLines};
inline constexpr CountedList<C0420Record> kC0420Lines{.count = &C0420Record::lineCount,
                                                      .text = &C0420Record::lines};
inline constexpr CountedList<C0454Record> kC0454First{.count = &C0454Record::firstCount,
                                                      .text = &C0454Record::lines};
// `follows` holds an address that must be a constant expression, so it has to point to an object
// with static storage declared above, as kC0454First is. Without the link the second list would be
// read from the start of `lines` and repeat entries of the first.
inline constexpr CountedList<C0454Record> kC0454Second{
    .count = &C0454Record::secondCount, .text = &C0454Record::lines, .follows = &kC0454First};
inline constexpr CountedList<C0429Record> kC0429Lines{.count = &C0429Record::lineCount,
                                                      .text = &C0429Record::lines};

}  // namespace

// C0419 ---------------------------------------------------------------------

const std::array<C0419Request::Row, 5> C0419Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZeroOrField, &C0419Request::StartGet,
     &C0419Request::KeepBoth},
    {kPut, "PUT", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField, nullptr, &C0419Request::KeepBoth},
    {kGetRecall, "GET_RECALL", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField, nullptr,
     &C0419Request::KeepRecall},
    {kPutRecall, "PUT_RECALL", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField, nullptr,
     &C0419Request::KeepPutRecall},
    {kPutCrs, "PUT-CRS", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField, nullptr,
     &C0419Request::KeepBoth},
}};

// inputs.option has two uses: the title-request flag for GET and the override flag for PUT and
// PUT-CRS. Operations sent as left keep the record's value in each field that the switch does not
// write. The lambda captures by reference, so it must have run by the time Execute returns.
RequestResult& C0419Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const Inputs& inputs, const C0419Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0419Record& r = *record_;
            r.documentNumber = inputs.documentNumber;
            r.itemSequence = inputs.itemSequence;
            switch (operation) {
                case kGet:
                    r.patronId = inputs.patronId;
                    r.titleRequest = YesNo(inputs.option);
                    break;
                case kPut:
                case kPutCrs:
                    r.patronId = inputs.patronId;
                    r.override = YesNo(inputs.option);
                    break;
                // inputs.patronId is not used for this operation; the patron id goes out as it
                // stands in the record.
                case kGetRecall:
                    r.recallType = inputs.recallCode;
                    break;
                case kPutRecall:
                    r.patronId = inputs.patronId;
                    r.requestSequence = inputs.requestSequence;
                    // Without parameters the block stays as the record has it. This row does not
                    // blank the record, so an earlier set-up number and device names are sent
                    // again.
                    if (inputs.printout)
                        r.printout.Apply(*inputs.printout);
                    break;
                default:
                    break;
            }
        },
        own);
}

// The start step of GET: a call that delivers nothing then does not leave the previous patron and
// first list in place.
void C0419Request::StartGet() {
    patronId_.clear();
    firstLines_.Clear();
}

void C0419Request::KeepBoth() {
    firstLines_.Take(*record_, kC0419First);
    KeepCommon();
    // Only after a field error is the override field read as the server's answer. With status zero
    // it may still be the flag that was sent, so answer_ is left alone.
    if (record_->header.returnStatus == requests::kStatusFieldError)
        answer_ = record_->override == "Y";
}

// firstLines_ is not touched, because recalls are kept through the second list only.
void C0419Request::KeepRecall() {
    KeepCommon();
}

void C0419Request::KeepPutRecall() {
    KeepCommon();
    // A field error on a recall counts as not overridable here, whatever the override field says.
    // Setting false also removes a true left by an earlier PUT.
    if (record_->header.returnStatus == requests::kStatusFieldError)
        answer_ = false;
}

// Runs for status zero and for field errors alike, so secondLines_ can come from either kind of
// reply.
void C0419Request::KeepCommon() {
    patronId_ = record_->patronId;
    secondLines_.Take(*record_, kC0419Second);
}

// C0420 ---------------------------------------------------------------------

const std::array<C0420Request::Row, 2> C0420Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZeroOrField, nullptr, &C0420Request::Keep},
    {kPut, "PUT", Send::AsLeft},
}};

// GET starts from a blank record, so these three values are all the body carries. PUT keeps the
// dialog's other entries and overwrites just these.
RequestResult& C0420Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const std::string& patronId, long documentNumber, long itemSequence,
                                     const C0420Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            record_->patronId = patronId;
            record_->documentNumber = documentNumber;
            record_->itemSequence = itemSequence;
        },
        own);
}

void C0420Request::Keep() {
    patronId_ = record_->patronId;
    items_.Take(*record_, kC0420Lines);
}

// C0421 ---------------------------------------------------------------------

const std::array<C0421Request::Row, 3> C0421Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, &C0421Request::ClearKey,
     &C0421Request::Keep},
    {kReplace, "REPLACE", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0421Request::Keep},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0421Request::Keep},
}};

// REPLACE sends the whole record, so apart from the key the fields must already hold what is to be
// stored.
RequestResult& C0421Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const RequestKey& key, const Deletion& deletion,
                                     const C0421Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0421Record& r = *record_;
            r.documentNumber = key.documentNumber;
            r.itemSequence = key.itemSequence;
            r.requestSequence = key.requestSequence;
            // Limited to DELETE because a REPLACE would have its own kind, flag and note
            // overwritten by the deletion values. DELETE starts blank, so these three and the key
            // are its whole body.
            if (operation == kDelete) {
                r.requestKind = deletion.kind;
                r.deletionFlag = deletion.flag;
                r.deletionNote = deletion.note;
            }
        },
        own);
}

// All three parts are long, so a changed order here or in RequestKey would compile and mix the
// numbers up.
void C0421Request::Keep() {
    key_ = {record_->documentNumber, record_->itemSequence, record_->requestSequence};
}

// C0454 ---------------------------------------------------------------------

const std::array<C0454Request::Row, 1> C0454Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0454Request::Keep},
}};

RequestResult& C0454Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        // Remembered here because Keep reports the item asked for, not the numbers in the reply.
        sent_ = {documentNumber, itemSequence};
    });
}

void C0454Request::Keep() {
    const C0454Record& r = *record_;
    documentNumber_ = sent_.documentNumber;
    itemSequence_ = sent_.itemSequence;
    requestSequence_ = r.requestSequence;
    text_ = r.itemBarcode;
    firstLines_.Take(r, kC0454First);
    secondLines_.Take(r, kC0454Second);
}

// C0427 ---------------------------------------------------------------------

const std::array<C0427Request::Row, 1> C0427Request::kOperations{{
    {1, "", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0427Request::Keep},
}};

// There is no fill step: what the dialog wrote into the record is the request.
RequestResult& C0427Request::Execute(RequestResult& out, const std::string& library) {
    return RunOperation(out, kOperations, 1, library);
}

void C0427Request::Keep() {
    firstCount_ = record_->firstCount;
    secondCount_ = record_->secondCount;
}

// C0429 ---------------------------------------------------------------------

const std::array<C0429Request::Row, 1> C0429Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZeroOrField, &C0429Request::Start, &C0429Request::Keep},
}};

RequestResult& C0429Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& subFunction, const Inputs& inputs) {
    // The sub-function comes from the caller, so a copy of the shared constant row is changed and
    // run through RunRow; the table itself stays as it is.
    Row row = kOperations[0];
    row.subFunction = subFunction;
    return RunRow(out, row, library, [&] {
        C0429Record& r = *record_;
        if (inputs.printout)
            r.printout.Apply(*inputs.printout);
        r.confirmed = YesNo(inputs.confirm);
        // The parentheses matter: with braces the 1 would become a character of the string instead
        // of its length.
        r.letterKind = std::string(1, inputs.codeCharacter);
        r.codeText = inputs.codeText;
        r.documentNumber = inputs.key.documentNumber;
        r.itemSequence = inputs.key.itemSequence;
        r.requestSequence = inputs.key.requestSequence;
        r.text = inputs.text;
        sent_ = inputs.key;
    });
}

void C0429Request::Start() {
    // The key stays that of the last successful call.
    printoutFile_.clear();
    items_.Clear();
    moreFlag_ = false;
}

// A field-error reply delivers the check lines and the override flag but no key and no file. key_
// then still names the last successful call, while printoutFile_ is empty from Start.
void C0429Request::Keep() {
    const C0429Record& r = *record_;
    if (r.header.returnStatus == 0) {
        key_ = sent_;
        printoutFile_ = r.printout.file;
    }
    moreFlag_ = r.moreFlag == "Y";
    items_.Take(r, kC0429Lines);
}

// C0448 ---------------------------------------------------------------------

const std::array<C0448Request::Row, 3> C0448Request::kOperations{{
    {kBooking, "BOOKING", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0448Request::Keep},
    {kHold, "HOLD", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0448Request::Keep},
    {kTitle, "TITLE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0448Request::Keep},
}};

// The three operations fill the same fields and differ only in the sub-function of their row. The
// printout parameters are a reference here, so unlike in the C0429 request they cannot be left
// out.
RequestResult& C0448Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const std::string& patronId, const RequestKey& key,
                                     const std::string& note, const PrintoutParams& params) {
    return RunOperation(out, kOperations, operation, library, [&] {
        C0448Record& r = *record_;
        r.printout.Apply(params);
        r.patronId = patronId;
        r.documentNumber = key.documentNumber;
        r.itemSequence = key.itemSequence;
        r.requestSequence = key.requestSequence;
        r.note = note;
    });
}

}  // namespace vorla::pelvo
