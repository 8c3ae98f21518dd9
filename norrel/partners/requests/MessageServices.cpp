/*
 * Sends the message, log and protocol-unit services by writing keys into a record kept by the
 * request object and running it with a sub-function and a library. The paged classes store their
 * keys in SetFilter and copy them into the record in FillInputs, while the other calls pass a
 * lambda that writes the keys when the run asks for them. Text that is measured is measured before
 * the run, so a misfit comes back in the caller's result with nothing sent. Some sends blank the
 * record first and others send it as left, so what earlier calls or a form wrote can matter.
 * Several accessors read the record itself, so their values last until it is next cleared or
 * refilled.
 */
#include "norrel/partners/requests/MessageServices.h"

namespace vorla::norrel {

using requests::Delivered;
using requests::Extra;
using requests::FirstTooLong;
using requests::kLibraryCodeWidth;
using requests::RequestRoad;
using requests::Send;

namespace {
// Counted in characters: "CREATE-OUT", "RESET-DATE" and "RESET-TRIG" fill all ten.
constexpr std::size_t kSubFunctionWidth = 10;
}

// C0873 ---------------------------------------------------------------------

C0873Request::C0873Request() = default;

void C0873Request::SetFilter(const std::string& library, long requestNumber, const std::string& listText,
                             const std::string& subFunction, const std::string& kind) {
    library_ = library;
    requestNumber_ = requestNumber;
    listText_ = listText;
    subFunction_ = subFunction;
    kind_ = kind;
    // The keys are stored even when one is too long; it is the verdict handed to InputsFit that
    // holds the pages back. All four texts are measured on each call, so a later set that fits
    // replaces the verdict. The list text's limit is read from the record layout and follows that
    // field if it is resized.
    InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library"},
                            {subFunction, static_cast<int>(kSubFunctionWidth), "sub-function"},
                            {listText, C0873Record::Place(&C0873Record::listText).width, "list text"},
                            {kind, kKindWidth, "kind"}}));
}

void C0873Request::FillInputs(C0873Record& r) {
    r.kind = kind_;
    r.requestNumber = requestNumber_;
    r.messageNumber = requestNumber_;
    r.listText = listText_;
}

// Works from its arguments and leaves the stored page keys alone, but writes into the same record
// the pages use.
RequestResult& C0873Request::Execute(RequestResult& out, const std::string& library, long requestNumber,
                                     long messageNumber, const std::string& subFunction,
                                     const std::string& kind) {
    if (subFunction.size() > kSubFunctionWidth)
        return RefuseMisfit(out, "sub-function");
    if (kind.size() > static_cast<std::size_t>(kKindWidth))
        return RefuseMisfit(out, "kind");
    RequestRoad road;
    road.subFunction = subFunction;
    road.library = library;
    // Fields other than the three written below go out as the record last held them, for instance
    // from the page on which the message was chosen.
    road.blankFirst = false;
    return Run(out, road, [&] {
        record_->requestNumber = requestNumber;
        record_->messageNumber = messageNumber;
        record_->kind = kind;
    });
}

// The list text, sub-function and kind stay stored until the next SetFilter; the library and
// request number do not.
void C0873Request::Reset() {
    record_->Clear();
    library_.clear();
    requestNumber_ = 0;
    ClearPage();
}

// C0876 ---------------------------------------------------------------------

C0876Request::C0876Request() = default;

// Rows must stand in the order of Op, because Call finds them by position: kCreate is 3 and takes
// index 2, "CREATE-OUT".
const std::array<C0876Request::Row, 5> C0876Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kPut, "PUT", Send::Blank},
    {kCreate, "CREATE-OUT", Send::Blank},
    {kResetDate, "RESET-DATE", Send::Blank},
    {kResetTrig, "RESET-TRIG", Send::Blank},
}};

// Shared path of the C0876 operations. The op must be 1 to 5, as it indexes the table directly,
// and an empty sub-function means the table's own.
RequestResult& C0876Request::Call(RequestResult& out, int op, std::string_view subFunction,
                                  const std::string& library, const std::string& kind,
                                  const std::function<void()>& keys) {
    if (kind.size() > static_cast<std::size_t>(kKindWidth))
        return RefuseMisfit(out, "kind");
    if (subFunction.size() > kSubFunctionWidth)
        return RefuseMisfit(out, "sub-function");
    // A copy, so that replacing the sub-function leaves the shared table intact. Execute with
    // "CREATE-IN" picks the "CREATE-OUT" row and changes the name for this one call.
    Row row = kOperations[static_cast<std::size_t>(op - 1)];
    if (!subFunction.empty())
        row.subFunction = subFunction;
    return RunRow(out, row, library, [&] {
        record_->kind = kind;
        keys();
    });
}

RequestResult& C0876Request::Get(RequestResult& out, const std::string& library, long number,
                                 const std::string& kind, std::string& systemNote, std::string& userNote) {
    // Emptied before the call so that a refused or failed read cannot leave an earlier entry's
    // notes in the caller's texts.
    systemNote.clear();
    userNote.clear();
    Call(out, kGet, {}, library, kind, [&] { record_->requestNumber = number; });
    if (out.status == 0) {
        systemNote = record_->systemNote;
        userNote = record_->userNote;
    }
    return out;
}

// Both notes are written on each call, so a caller changing one has to pass the other as well.
RequestResult& C0876Request::Put(RequestResult& out, const std::string& library, long number,
                                 const std::string& systemNote, const std::string& userNote,
                                 const std::string& kind) {
    return Call(out, kPut, {}, library, kind, [&] {
        record_->requestNumber = number;
        record_->systemNote = systemNote;
        record_->userNote = userNote;
    });
}

RequestResult& C0876Request::Execute(RequestResult& out, const std::string& library,
                                     std::string_view subFunction, long number, long actionDate,
                                     const std::string& userNote, const std::string& entryType,
                                     const std::string& kind) {
    // Call would read an empty sub-function as the table's default and create an outgoing entry,
    // so it is refused here.
    if (subFunction.empty())
        return RefuseMisfit(out, "sub-function");
    return Call(out, kCreate, subFunction, library, kind, [&] {
        record_->requestNumber = number;
        record_->actionDate = actionDate;
        record_->userNote = userNote;
        record_->entryType = entryType;
    });
}

// No selector is refused: 0 and 2 both lead to kResetTrig.
RequestResult& C0876Request::ResetDateTrig(RequestResult& out, const std::string& library, long number,
                                           int selector, const std::string& kind) {
    return Call(out, selector == 1 ? kResetDate : kResetTrig, {}, library, kind,
                [&] { record_->requestNumber = number; });
}

// C0878 ---------------------------------------------------------------------

C0878Request::C0878Request() = default;

const std::array<C0878Request::Row, 2> C0878Request::kOperations{{
    {1, "BORROW", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0878Request::Keep},
    {2, "LEND", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0878Request::Keep},
}};

// A refusal returns before the run, so Keep is not reached. Two characters pass, three do not, and
// an empty code is sent.
RequestResult& C0878Request::Call(RequestResult& out, int op, const std::string& library,
                                  const std::string& code) {
    // A longer code would go out cut and list another code's messages.
    if (code.size() > kCodeWidth)
        return RefuseMisfit(out, "message code");
    return RunOperation(out, kOperations, op, library, [&] { record_->messageCode = code; });
}

RequestResult& C0878Request::Borrow(RequestResult& out, const std::string& library, const std::string& code) {
    return Call(out, 1, library, code);
}

RequestResult& C0878Request::Lend(RequestResult& out, const std::string& library, const std::string& code) {
    return Call(out, 2, library, code);
}

// Borrow and Lend both end here and share one list, so Entries() does not tell which of them
// filled it. The flag is worked out anew each time, and anything but exactly "Y" means no more.
void C0878Request::Keep() {
    entries_.Take(*record_, kEntries);
    more_ = record_->moreFlag == "Y";
}

// C0879 ---------------------------------------------------------------------

C0879Request::C0879Request() = default;

// There is no table to fall back on, so an empty sub-function is refused along with one of eleven
// characters or more. The row is built for this call and sends the record as left, which keeps the
// fields the keys do not write.
RequestResult& C0879Request::Call(RequestResult& out, std::string_view subFunction,
                                  const std::string& library, const std::function<void()>& keys) {
    if (subFunction.empty() || subFunction.size() > kSubFunctionWidth)
        return RefuseMisfit(out, "sub-function");
    const Row row{1, subFunction, Send::AsLeft};
    return RunRow(out, row, library, keys);
}

// The answer is not written here, so the one already in the record goes out with the print.
RequestResult& C0879Request::ExecutePrint(RequestResult& out, const std::string& library, long number,
                                          const std::string& note, const std::string& messageFlag,
                                          const PrintoutParams& params, std::string_view subFunction) {
    return Call(out, subFunction, library, [&] {
        C0879Record& r = *record_;
        r.requestNumber = number;
        r.note = note;
        r.messageFlag = messageFlag;
        ApplyPrintout(params, r.printDeviceCount, r.printDevices);
    });
}

// Does not touch the message flag or the print devices; those of an earlier ExecutePrint can still
// be in the record unless Reset came between.
RequestResult& C0879Request::Execute(RequestResult& out, const std::string& library, long number,
                                     std::string_view subFunction, const std::string& answer,
                                     const std::string& note) {
    return Call(out, subFunction, library, [&] {
        record_->requestNumber = number;
        record_->answer = answer;
        record_->note = note;
    });
}

// C0880 ---------------------------------------------------------------------

C0880Request::C0880Request() = default;

void C0880Request::SetFilter(const std::string& library, const std::string& unit,
                             const std::string& sortType) {
    library_ = library;
    unit_ = unit;
    sortType_ = sortType;
    // Unit and sort type are measured against their own record fields, the library against the
    // common code width.
    InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library"},
                            {unit, C0880Record::Place(&C0880Record::unit).width, "unit"},
                            {sortType, C0880Record::Place(&C0880Record::sortType).width, "sort type"}}));
}

// C0881 ---------------------------------------------------------------------

C0881Request::C0881Request() = default;

// "UPDATE" must not blank the record, or the status chosen in the form would be lost before
// sending.
const std::array<C0881Request::Row, 2> C0881Request::kOperations{{
    {1, "GET", Send::Blank},
    {2, "UPDATE", Send::AsLeft},
}};

RequestResult& C0881Request::Get(RequestResult& out, const std::string& library, long number) {
    return RunOperation(out, kOperations, 1, library, [&] { record_->unitNumber = number; });
}

// Writes just the unit number, so the rest of the record should belong to that same unit: Get it,
// let the form change it, then update.
RequestResult& C0881Request::Update(RequestResult& out, const std::string& library, long number) {
    return RunOperation(out, kOperations, 2, library, [&] { record_->unitNumber = number; });
}

// C0882 ---------------------------------------------------------------------

C0882Request::C0882Request() = default;

RequestResult& C0882Request::Execute(RequestResult& out, const std::string& library, long number,
                                     std::string_view kind) {
    // The kind travels as the sub-function, yet it is held to the width of a kind, not to the ten
    // characters used elsewhere.
    if (kind.size() > static_cast<std::size_t>(kKindWidth))
        return RefuseMisfit(out, "kind");
    // Built per call because the sub-function varies. Keep copies the reply into replyText_, so
    // ReplyText() does not depend on what the record holds later.
    const Row row{1, kind, Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0882Request::Keep};
    return RunRow(out, row, library, [&] { record_->requestNumber = number; });
}

// C0883 ---------------------------------------------------------------------

C0883Request::C0883Request() = default;

void C0883Request::SetFilter(const std::string& library, long listMode, const std::string& sortType,
                             long number) {
    library_ = library;
    listMode_ = listMode;
    sortType_ = sortType;
    number_ = number;
    InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library"},
                            {sortType, C0883Record::Place(&C0883Record::sortType).width, "sort type"}}));
}

// The filter keys survive, so the next page asks for the same list again.
void C0883Request::Reset() {
    record_->Clear();
    ClearPage();
}

// Takes the number and list mode from the caller, not from SetFilter, and leaves the stored keys
// unchanged. PrintFile() reads the record, so fetch the name before Reset clears it.
RequestResult& C0883Request::Print(RequestResult& out, const std::string& library, long number, long listMode,
                                   const PrintoutParams& params) {
    RequestRoad road;
    road.subFunction = "PRINT";
    road.library = library;
    return Run(out, road, [&] {
        C0883Record& r = *record_;
        r.requestNumber = number;
        r.listMode = listMode;
        ApplyPrintout(params, r.printDeviceCount, r.printDevices);
    });
}

}  // namespace vorla::norrel
