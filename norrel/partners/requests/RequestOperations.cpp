/*
 * Runs the operations on borrowing and lending requests, on request records and on shipping cost.
 * A public method tests its arguments where needed, then passes an operation number and a lambda
 * that writes the keys; the table row decides how the record starts and what is kept from the
 * answer. Return and Received go through CallAs, which lets the caller's sub-function name replace
 * the one in the row. Receiving and shipping answers can carry a packed field of item results,
 * which ReadItemResults takes apart with checks on each length. The methods of a class share one
 * record, so operations marked AsLeft build on what is already in it.
 */
#include "norrel/partners/requests/RequestOperations.h"

#include <algorithm>
#include <cctype>

namespace vorla::norrel {

using requests::Delivered;
using requests::Extra;
using requests::Send;

// Copies the print settings into whichever record members the caller names, so the print count and
// the device names are always set together.
void ApplyPrintout(const PrintoutParams& params, long& count, DeviceNames& devices) {
    count = params.number;
    devices = params.deviceNames;
}

namespace {

// An empty text is not a number. Comparing with '0' and '9' directly also refuses signs and
// blanks, which Digits could not handle.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Does no checking of its own, so run AllDigits first. "0042" gives 42, and the four-digit fields
// read here cannot exceed 9999, far from overflow.
long Digits(std::string_view text) {
    long value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// The decimal value at the start of a text (blanks skipped); 0 without digits.
long LeadingNumber(std::string_view text) {
    // Only spaces are skipped, not tabs. "  12 paid" gives 12, while "A5" stops at once and gives
    // 0.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    long value = 0;
    // Stopping after nine digits keeps the value at 999999999 or below, which fits even a 32-bit
    // long. The cast is needed because isdigit is undefined for negative char values.
    for (int digits = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 9;
         ++i, ++digits)
        value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

// Reads count items laid end to end: four digits of length, four of item number, a flag, a kind,
// then text. The length covers the whole item, so "00150003Y1HELLO" is 15 characters long and
// gives item 3, flag true, kind "1" and text "HELLO". On a bad item it stops, sets flagged and
// returns the items read so far. Characters after the last counted item are ignored.
std::vector<ItemResult> ReadItemResults(std::string_view field, long count, bool& flagged) {
    std::vector<ItemResult> results;
    flagged = false;
    std::size_t at = 0;
    for (long i = 0; i < count; ++i) {
        // The fixed head takes ten characters. If fewer remain, the count promises more items than
        // the field holds, and reading on would run past its end.
        if (at + 10 > field.size()) {
            flagged = true;
            break;
        }
        const std::string_view lengthText = field.substr(at, 4);
        const std::string_view numberText = field.substr(at + 4, 4);
        // Digits would turn other characters into a meaningless length, and with it the start of
        // the next item would be lost, so reading ends here.
        if (!AllDigits(lengthText) || !AllDigits(numberText)) {
            flagged = true;
            break;
        }
        const std::size_t length = static_cast<std::size_t>(Digits(lengthText));
        // A length below ten would make length - 10 wrap around to a huge unsigned value, and a
        // length of 0 would never move on. The second test keeps the text inside the field. An
        // item of exactly ten is valid and has no text.
        if (length < 10 || at + length > field.size()) {
            flagged = true;
            break;
        }
        ItemResult entry;
        entry.itemNumber = Digits(numberText);
        entry.flag = field[at + 8] == 'Y';
        entry.kind = std::string(1, field[at + 9]);
        std::string_view text = field.substr(at + 10, length - 10);
        // An overlong text is cut but the item is kept and reading goes on; the flag tells the
        // caller that something is missing.
        if (text.size() > ItemResult::kMaxText) {
            text = text.substr(0, ItemResult::kMaxText);
            flagged = true;
        }
        entry.text = std::string(text);
        results.push_back(std::move(entry));
        // Advances by the stated length, not by the length of the possibly shortened text, so the
        // next item is still found after a cut.
        at += length;
    }
    // A negative count skips the loop and would otherwise look like a valid empty answer. A count
    // of 0 gives an empty list with flagged false.
    if (count < 0)
        flagged = true;
    return results;
}

// C0870 ---------------------------------------------------------------------

C0870Request::C0870Request() = default;

// Pairs like CHECK-IN and CHECK-IN-B can differ in their start: the first begins blank, the second
// as left. Both SHIP rows use Delivered::Answered where the other keeping rows use OnZero, since
// their keep method is for answers that report a failure. Rows without a keep method leave the
// kept members as they were.
const std::array<C0870Request::Row, 23> C0870Request::kOperations{{
    {kDelete, "DELETE", Send::Blank, Extra::With},
    {kPrint, "PRINT", Send::Blank, Extra::With},
    {kCStatus, "C-STATUS", Send::Blank, Extra::With},
    {kCheckdate, "CHECKDATE", Send::AsLeft, Extra::With},
    {kLocateP, "LOCATE-P", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0870Request::KeepLocated},
    {kLocate, "LOCATE", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0870Request::KeepLocated},
    {kSend, "SEND", Send::Blank, Extra::With},
    {kReturn, "RETURN", Send::AsLeft, Extra::With},
    {kReturnB, "RETURN-B", Send::AsLeft, Extra::With},
    {kShip, "SHIP", Send::AsLeft, Extra::With, Delivered::Answered, nullptr,
     &C0870Request::KeepItemResultsOnFailure},
    {kShipB, "SHIP-B", Send::AsLeft, Extra::With, Delivered::Answered, nullptr,
     &C0870Request::KeepItemResultsOnFailure},
    {kCopyright, "COPYRIGHT", Send::Blank, Extra::With, Delivered::OnZero, nullptr,
     &C0870Request::KeepReplyText},
    {kRecalc, "RECALC", Send::Blank, Extra::With},
    {kCrUpdate, "CR-UPDATE", Send::Blank, Extra::With},
    {kReceived, "RECEIVED", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr,
     &C0870Request::KeepItemResults},
    {kReceivedB, "RECEIVED-B", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr,
     &C0870Request::KeepItemResults},
    {kAnswer, "ANSWER", Send::AsLeft, Extra::With},
    {kAnswerB, "ANSWER-B", Send::AsLeft, Extra::With},
    {kRefer, "REFER", Send::Blank, Extra::With},
    {kCheckIn, "CHECK-IN", Send::Blank, Extra::With},
    {kCheckInB, "CHECK-IN-B", Send::AsLeft, Extra::With},
    {kGetPrice, "GET-PRICE", Send::AsLeft, Extra::With},
    {kGetItems, "GET-ITEMS", Send::AsLeft, Extra::With},
}};

// Empties the record together with all that was copied from earlier answers. Clearing the record
// alone would leave the located list, reply text and item results of another request readable.
void C0870Request::Reset() {
    record_->Clear();
    located_.Clear();
    replyText_.clear();
    itemResults_.clear();
    itemResultsFlagged_ = false;
    barcodes_.clear();
}

// Replaces the whole list and its flag together, so the flag always belongs to the items now held.
// A true flag means that the list may be incomplete or hold a shortened text.
void C0870Request::KeepItemResults() {
    itemResults_ = ReadItemResults(record_->itemResults, record_->itemResultCount, itemResultsFlagged_);
}

// Gives the methods below one way to the table. The lambdas they pass refer to their arguments, so
// keys must not be kept after the call.
RequestResult& C0870Request::Call(RequestResult& out, int op, const std::string& library,
                                  const std::function<void()>& keys) {
    return RunOperation(out, kOperations, op, library, keys);
}

// Finds the row by number and runs it under the given name, so a caller's sub-function can use the
// start and keep rules of a known operation. An operation without a row is refused as a misfit.
RequestResult& C0870Request::CallAs(RequestResult& out, int op, std::string_view subFunction,
                                    const std::string& library, const std::function<void()>& keys) {
    for (const Row& row : kOperations) {
        if (row.number != op)
            continue;
        // Works on a copy because the table is constant and shared: the changed name must hold for
        // this call only.
        Row named = row;
        named.subFunction = subFunction;
        return RunRow(out, named, library, keys);
    }
    return RefuseMisfit(out, "operation");
}

// The kind comes from the caller here, so it is tested before the record is touched. Methods that
// set kBorrowing or kLending themselves need no such test.
RequestResult& C0870Request::Delete(RequestResult& out, const std::string& library, long number,
                                    const std::string& kind) {
    if (!KindFits(kind))
        return RefuseMisfit(out, "kind");
    return Call(out, kDelete, library, [&] {
        record_->requestNumber = number;
        record_->kind = kind;
    });
}

// Shares the PRINT operation with PrintLend; the kind tells the two apart. Some values travel in
// fields named for other uses: the text in note and the second option in answerResult.
RequestResult& C0870Request::PrintBorrow(RequestResult& out, const std::string& library,
                                         const std::string& unit, long number, const std::string& option,
                                         const std::string& text, const std::string& secondOption,
                                         const PrintoutParams& params) {
    return Call(out, kPrint, library, [&] {
        C0870Record& r = *record_;
        r.requestNumber = number;
        r.kind = std::string(kBorrowing);
        r.unit = unit;
        r.printOption = option;
        r.note = text;
        r.answerResult = secondOption;
        ApplyPrintout(params, r.printDeviceCount, r.printDevices);
    });
}

// Writes neither options nor text. The PRINT row starts blank, so those of an earlier PrintBorrow
// are not sent again.
RequestResult& C0870Request::PrintLend(RequestResult& out, const std::string& library,
                                       const std::string& unit, long number, const PrintoutParams& params) {
    return Call(out, kPrint, library, [&] {
        C0870Record& r = *record_;
        r.requestNumber = number;
        r.kind = std::string(kLending);
        r.unit = unit;
        ApplyPrintout(params, r.printDeviceCount, r.printDevices);
    });
}

// The row starts blank, so the status change carries just these five values; the date goes in the
// due date field.
RequestResult& C0870Request::CStatus(RequestResult& out, const std::string& library, long number,
                                     const std::string& note, const std::string& kind,
                                     const std::string& status, long date) {
    if (!KindFits(kind))
        return RefuseMisfit(out, "kind");
    return Call(out, kCStatus, library, [&] {
        C0870Record& r = *record_;
        r.requestNumber = number;
        r.note = note;
        r.kind = kind;
        r.statusCode = status;
        r.dueDate = date;
    });
}

// Takes the same keys as CStatus except the note. As this row sends the record as left, the other
// fields go along with whatever they hold.
RequestResult& C0870Request::Checkdate(RequestResult& out, const std::string& library, long number,
                                       const std::string& kind, const std::string& status, long date) {
    if (!KindFits(kind))
        return RefuseMisfit(out, "kind");
    return Call(out, kCheckdate, library, [&] {
        C0870Record& r = *record_;
        r.requestNumber = number;
        r.kind = kind;
        r.statusCode = status;
        r.dueDate = date;
    });
}

RequestResult& C0870Request::LocateP(RequestResult& out, const std::string& library, long number,
                                     const std::string& kind) {
    if (!KindFits(kind))
        return RefuseMisfit(out, "kind");
    // Cleared after the kind test and before the call: a refused kind leaves the old list in
    // place, while a call that delivers nothing cannot leave the list of an earlier request
    // looking like its answer.
    located_.Clear();
    return Call(out, kLocateP, library, [&] {
        record_->requestNumber = number;
        record_->kind = kind;
    });
}

RequestResult& C0870Request::Locate(RequestResult& out, const std::string& library, long number,
                                    const std::string& kind) {
    if (!KindFits(kind))
        return RefuseMisfit(out, "kind");
    // Both locate calls fill the same located_ list, so this one must drop the result of LocateP
    // as well as its own earlier one.
    located_.Clear();
    return Call(out, kLocate, library, [&] {
        record_->requestNumber = number;
        record_->kind = kind;
    });
}

RequestResult& C0870Request::Send(RequestResult& out, const std::string& library, long number,
                                  const PrintoutParams& params) {
    return Call(out, kSend, library, [&] {
        record_->requestNumber = number;
        record_->kind = std::string(kBorrowing);
        ApplyPrintout(params, record_->printDeviceCount, record_->printDevices);
    });
}

// The record goes out as left, with these keys written over it. The caller's sub-function name is
// the one used, even where it is neither RETURN nor RETURN-B.
RequestResult& C0870Request::Return(RequestResult& out, const std::string& library,
                                    std::string_view subFunction, long number, const std::string& note,
                                    const PrintoutParams& params, const std::string& sendLetter,
                                    const std::string& mode) {
    // Only an exact "RETURN-B" selects that row; any other name, including one in small letters,
    // runs by the rules of RETURN.
    const int op = subFunction == "RETURN-B" ? kReturnB : kReturn;
    return CallAs(out, op, subFunction, library, [&] {
        C0870Record& r = *record_;
        r.requestNumber = number;
        r.kind = std::string(kBorrowing);
        r.note = note;
        r.modeFlag = mode;
        ApplyPrintout(params, r.printDeviceCount, r.printDevices);
        r.sendLetter = sendLetter;
    });
}

// Item results are kept only through the row's failure method, so a list read after a good
// shipment may stem from an earlier call.
RequestResult& C0870Request::Ship(RequestResult& out, const std::string& library, long number,
                                  const PrintoutParams& params) {
    return Call(out, kShip, library, [&] {
        record_->requestNumber = number;
        record_->kind = std::string(kLending);
        ApplyPrintout(params, record_->printDeviceCount, record_->printDevices);
    });
}

// Writes the same keys as Ship; only the operation number differs, and with it the name in the
// row.
RequestResult& C0870Request::ShipB(RequestResult& out, const std::string& library, long number,
                                   const PrintoutParams& params) {
    return Call(out, kShipB, library, [&] {
        record_->requestNumber = number;
        record_->kind = std::string(kLending);
        ApplyPrintout(params, record_->printDeviceCount, record_->printDevices);
    });
}

// The row copies the reply text on delivery, so the answer can still be read after the record is
// reused.
RequestResult& C0870Request::Copyright(RequestResult& out, const std::string& library, long number) {
    return Call(out, kCopyright, library, [&] {
        record_->requestNumber = number;
        record_->kind = std::string(kBorrowing);
    });
}

RequestResult& C0870Request::Recalc(RequestResult& out, const std::string& library, long number) {
    return Call(out, kRecalc, library, [&] {
        record_->requestNumber = number;
        record_->kind = std::string(kBorrowing);
    });
}

// The status arrives as text and is stored as a number, while payment and code are passed on as
// text. The row starts blank, so nothing else from the record goes along.
RequestResult& C0870Request::CrUpdate(RequestResult& out, const std::string& library, long number,
                                      const std::string& note, const std::string& statusText,
                                      const std::string& payment, const std::string& code) {
    return Call(out, kCrUpdate, library, [&] {
        C0870Record& r = *record_;
        r.requestNumber = number;
        r.kind = std::string(kBorrowing);
        // Only the leading digits count: "3 paid" is stored as 3, and a text that does not begin
        // with a digit after its blanks is stored as 0.
        r.copyrightStatus = LeadingNumber(statusText);
        r.note = note;
        r.copyrightCode = code;
        r.copyrightPayment = payment;
    });
}

// Chooses the row as Return does: exactly "RECEIVED-B" or else the RECEIVED row, run under the
// caller's name. On delivery both rows replace the item results.
RequestResult& C0870Request::Received(RequestResult& out, const std::string& library,
                                      std::string_view subFunction, long number, const std::string& medium,
                                      const PrintoutParams& params, const std::string& mode) {
    const int op = subFunction == "RECEIVED-B" ? kReceivedB : kReceived;
    return CallAs(out, op, subFunction, library, [&] {
        C0870Record& r = *record_;
        r.medium = medium;
        r.modeFlag = mode;
        r.requestNumber = number;
        r.kind = std::string(kBorrowing);
        ApplyPrintout(params, r.printDeviceCount, r.printDevices);
    });
}

// Both answer operations send the record as left, so details entered beforehand go with the result
// and the note.
RequestResult& C0870Request::Answer(RequestResult& out, const std::string& library, long number,
                                    const std::string& result, const std::string& note,
                                    const PrintoutParams& params) {
    return Call(out, kAnswer, library, [&] {
        C0870Record& r = *record_;
        r.requestNumber = number;
        r.kind = std::string(kLending);
        r.answerResult = result;
        r.note = note;
        ApplyPrintout(params, r.printDeviceCount, r.printDevices);
    });
}

// Has no note parameter. A note already in the record is therefore sent unchanged, where Answer
// would overwrite it.
RequestResult& C0870Request::AnswerB(RequestResult& out, const std::string& library, long number,
                                     const std::string& result, const PrintoutParams& params) {
    return Call(out, kAnswerB, library, [&] {
        C0870Record& r = *record_;
        r.requestNumber = number;
        r.kind = std::string(kLending);
        r.answerResult = result;
        ApplyPrintout(params, r.printDeviceCount, r.printDevices);
    });
}

RequestResult& C0870Request::Refer(RequestResult& out, const std::string& library, long number,
                                   const std::string& kind) {
    if (!KindFits(kind))
        return RefuseMisfit(out, "kind");
    return Call(out, kRefer, library, [&] {
        record_->requestNumber = number;
        record_->kind = kind;
    });
}

// Starts from a blank record, so only the values written here are sent.
RequestResult& C0870Request::CheckIn(RequestResult& out, const std::string& library, long number,
                                     const std::string& note, const std::string& sendLetter,
                                     const PrintoutParams& params, const std::string& mode) {
    return Call(out, kCheckIn, library, [&] {
        C0870Record& r = *record_;
        r.modeFlag = mode;
        r.requestNumber = number;
        r.kind = std::string(kLending);
        r.note = note;
        r.sendLetter = sendLetter;
        ApplyPrintout(params, r.printDeviceCount, r.printDevices);
    });
}

// Takes the same arguments as CheckIn, but its row sends the record as left. Fields filled in
// before the call are therefore sent too, and stale ones must be cleared first.
RequestResult& C0870Request::CheckInB(RequestResult& out, const std::string& library, long number,
                                      const std::string& note, const std::string& sendLetter,
                                      const PrintoutParams& params, const std::string& mode) {
    return Call(out, kCheckInB, library, [&] {
        C0870Record& r = *record_;
        r.modeFlag = mode;
        r.requestNumber = number;
        r.kind = std::string(kLending);
        r.note = note;
        r.sendLetter = sendLetter;
        ApplyPrintout(params, r.printDeviceCount, r.printDevices);
    });
}

// No keep method is named in the row, so the answer has to be read from the record. The same holds
// for GetItems.
RequestResult& C0870Request::GetPrice(RequestResult& out, const std::string& library, long number) {
    return Call(out, kGetPrice, library, [&] {
        record_->requestNumber = number;
        record_->kind = std::string(kBorrowing);
    });
}

RequestResult& C0870Request::GetItems(RequestResult& out, const std::string& library, long number) {
    return Call(out, kGetItems, library, [&] {
        record_->requestNumber = number;
        record_->kind = std::string(kBorrowing);
    });
}

// C0872 ---------------------------------------------------------------------

C0872Request::C0872Request() = default;

// GET and PUSH bring in a request and keep its display; both start blank. NEW, NEW-BLANK and
// REPLACE send what the form entered, so blanking the record there would lose the user's input.
const std::array<C0872Request::Row, 6> C0872Request::kOperations{{
    {kNew, "NEW", Send::AsLeft, Extra::With},
    {kNewBlank, "NEW-BLANK", Send::AsLeft, Extra::With},
    {kGet, "GET", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0872Request::KeepDisplay},
    {kPush, "PUSH", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0872Request::KeepDisplay},
    {kReplace, "REPLACE", Send::AsLeft, Extra::With},
    {kMlc, "MLC", Send::Blank, Extra::With},
}};

// Needed before an unrelated request is entered, because the AsLeft operations would otherwise
// send fields of the previous one.
void C0872Request::Reset() {
    record_->Clear();
    replyText_.clear();
}

RequestResult& C0872Request::New(RequestResult& out, const std::string& library, const std::string& unit,
                                 long documentNumber, const std::string& kind) {
    // Refuses a kind wider than its field before anything is written. A shorter or empty one
    // passes, as only the length is tested.
    if (kind.size() > static_cast<std::size_t>(kKindWidth))
        return RefuseMisfit(out, "kind");
    return RunOperation(out, kOperations, kNew, library, [&] {
        record_->unit = unit;
        record_->documentNumber = documentNumber;
        record_->kind = kind;
    });
}

// Writes no document number, so the one in the record stays as it is.
RequestResult& C0872Request::NewBlank(RequestResult& out, const std::string& library, const std::string& unit,
                                      const std::string& kind) {
    if (kind.size() > static_cast<std::size_t>(kKindWidth))
        return RefuseMisfit(out, "kind");
    return RunOperation(out, kOperations, kNewBlank, library, [&] {
        record_->unit = unit;
        record_->kind = kind;
    });
}

RequestResult& C0872Request::Get(RequestResult& out, const std::string& library, long number,
                                 const std::string& kind) {
    if (kind.size() > static_cast<std::size_t>(kKindWidth))
        return RefuseMisfit(out, "kind");
    return RunOperation(out, kOperations, kGet, library, [&] {
        record_->requestNumber = number;
        // The one number is written into both fields, so the request and document numbers always
        // agree on a GET.
        record_->documentNumber = number;
        record_->kind = kind;
    });
}

// The document number also serves as the request number, as in Get. No kind is written, so it
// stays blank after the row's blank start.
RequestResult& C0872Request::Push(RequestResult& out, const std::string& library, const std::string& unit,
                                  const std::string& database, long documentNumber) {
    return RunOperation(out, kOperations, kPush, library, [&] {
        record_->documentNumber = documentNumber;
        record_->requestNumber = documentNumber;
        record_->unit = unit;
        record_->databaseCode = database;
    });
}

// Writes only the request number over the record; all other contents come from the form, usually
// after a Get has filled it.
RequestResult& C0872Request::Replace(RequestResult& out, const std::string& library, long number) {
    return RunOperation(out, kOperations, kReplace, library, [&] { record_->requestNumber = number; });
}

// The second number travels in the document number field, and the kind is fixed to lending.
RequestResult& C0872Request::Mlc(RequestResult& out, const std::string& library, long number,
                                 long secondNumber) {
    return RunOperation(out, kOperations, kMlc, library, [&] {
        record_->requestNumber = number;
        record_->documentNumber = secondNumber;
        record_->kind = std::string(kLending);
    });
}

// C0884 ---------------------------------------------------------------------

C0884Request::C0884Request() = default;

// The row's number must stay equal to the 1 that Execute passes.
const std::array<C0884Request::Row, 1> C0884Request::kOperations{{{1, "", Send::Blank}}};

// Asks for the shipping cost of a number of pages sent by one ship type, and keeps the cost for
// later reading.
RequestResult& C0884Request::Execute(RequestResult& out, const std::string& library, long number, long pages,
                                     const std::string& shipType) {
    // Reset first, so that a failed call leaves the default value and not the cost of an earlier
    // request.
    cost_ = {};
    RunOperation(out, kOperations, 1, library, [&] {
        record_->requestNumber = number;
        record_->pageCount = pages;
        record_->shipType = shipType;
    });
    // The record's cost is taken only on status 0. The copy is made here after the run, as the row
    // names no keep method.
    if (out.status == 0)
        cost_ = record_->shippingCost;
    return out;
}

}  // namespace vorla::norrel
