/*
 * Turns cash account calls into server requests and keeps what the replies bring back. A call
 * checks its inputs against the record's field widths, and a misfit is refused before anything is
 * filled or sent. Otherwise a row, from a fixed table or built on the spot, names the
 * sub-function, whether the record starts blank or as left, and the member that reads the reply.
 * The inputs are written by a callback handed to the run, and the keep members then copy results
 * out of the shared record, turning amount and sign letter into one signed amount. The paged
 * transaction list differs: its query is stored first and written into the record through
 * FillInputs.
 */
#include "pelvo/requests/CashServices.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::Send;

namespace {

// The count includes the column format item, hence the heading flag: a count of 6 stands for that
// item and five lines.
inline constexpr CountedList<C0711Record> kC0711Lines{
    .count = &C0711Record::itemCount, .text = &C0711Record::lines, .heading = true};
inline constexpr CountedList<C0706Record> kC0706Lines{
    .count = &C0706Record::itemCount, .text = &C0706Record::lines, .heading = true};

// The limit is the width of the patron id field in the records here, so the two must change
// together. An empty id passes.
bool PatronIdFits(const std::string& id) {
    return id.size() <= 12;
}

}  // namespace

// C0705 ---------------------------------------------------------------------

C0705Request::C0705Request() = default;

// The four values replace the earlier query even when one is too long; the result tells the caller
// whether they fit. The widths repeat those of the C0705Record fields.
bool C0705Request::SetQuery(const std::string& library, const std::string& patronId,
                            const std::string& statusFilter, const std::string& sortCode) {
    library_ = library;
    patronId_ = patronId;
    statusFilter_ = statusFilter;
    sortCode_ = sortCode;
    return InputsFit(requests::FirstTooLong({{library_, requests::kLibraryCodeWidth, "library code"},
                                             {patronId_, 12, "patron id"},
                                             {statusFilter_, 5, "status filter"},
                                             {sortCode_, 20, "sort code"}}));
}

// Writes the query and nothing else: the first position, the count and the line to select are not
// touched here.
void C0705Request::FillInputs(C0705Record& r) {
    r.patronId = patronId_;
    r.sortCode = sortCode_;
    r.statusFilter = statusFilter_;
}

// The totals are overwritten by each page that is kept, so they are those of the latest one. A
// balance of 300 with sign "D" becomes -300, with "C" it stays 300.
void C0705Request::KeepPage(const C0705Record& r) {
    balance_ = SignedAmount(r.balance, r.balanceSign);
    transferred_ = SignedAmount(r.transferred, r.transferredSign);
    fines_ = -r.fines;  // fines carry no sign: they are always owed
}

// C0711 ---------------------------------------------------------------------

C0711Request::C0711Request() = default;

const std::array<C0711Request::Row, 1> C0711Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0711Request::Keep},
}};

RequestResult& C0711Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    // The patron id is written inside the callback because the row asks for a blank record: a
    // value set before the call would be wiped.
    return RunOperation(out, kOperations, 1, library, [&] { record_->patronId = patronId; });
}

void C0711Request::Keep() {
    const C0711Record& r = *record_;
    items_.Take(r, kC0711Lines);
    total_ = SignedAmount(r.total, r.totalSign);
    transferred_ = SignedAmount(r.transferred, r.transferredSign);
}

// C0710 ---------------------------------------------------------------------

C0710Request::C0710Request() = default;

const std::array<C0710Request::Row, 1> C0710Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0710Request::Keep},
}};

RequestResult& C0710Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const std::string& key) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    // The key must have exactly fifteen characters, so an empty key or one of fourteen is refused
    // here too, not just one that is too long.
    if (!IsCashKey(key))
        return RefuseMisfit(out, "transaction key");
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->patronId = patronId;
        record_->key = key;
    });
}

// C0708 ---------------------------------------------------------------------

C0708Request::C0708Request() = default;

// On failure misfit names the cause; on success it is left alone, so callers pass it in empty and
// may test it instead of the result. An empty list fits, 1000 keys fit and 1001 do not. The loops
// that copy keys into the record's fixed array rely on this bound.
bool C0708Request::KeysFit(const Keys& keys, std::string_view& misfit) const {
    if (keys.size() > static_cast<std::size_t>(C0708Record::kMaxKeys)) {
        misfit = "transaction keys";
        return false;
    }
    for (const std::string& key : keys)
        if (!IsCashKey(key)) {
            misfit = "transaction key";
            return false;
        }
    return true;
}

RequestResult& C0708Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const std::string& statusFilter,
                                     const Keys& keys, vorla::Money amount, std::string_view subFunction,
                                     long receipt, const std::string& waiverText, long paymentMode,
                                     const std::string& paymentId, const PrintoutParams& params) {
    // Keys go out just for sub-functions that begin with "MUL" or "PARTIAL-W". For any other the
    // list is neither checked nor sent, so a malformed key there does not stop the call. A shorter
    // name is harmless, as substr from 0 takes what there is.
    const bool sendsKeys = subFunction.substr(0, 3) == "MUL" || subFunction.substr(0, 9) == "PARTIAL-W";
    std::string_view misfit = requests::FirstTooLong({{patronId, 12, "patron id"},
                                                      {statusFilter, 5, "status filter"},
                                                      {waiverText, 100, "waiver text"},
                                                      {paymentId, 30, "payment identifier"}});
    // Keys are looked at after the texts fit, so the refusal names the first misfit found and a
    // later one does not replace it.
    if (misfit.empty() && sendsKeys)
        KeysFit(keys, misfit);
    if (!misfit.empty())
        return RefuseMisfit(out, misfit);
    // The sub-function is the caller's, so the row is built for this call instead of being looked
    // up in a table.
    const Row row{1,       subFunction,        Send::Blank, Extra::Without, Delivered::OnZero,
                  nullptr, &C0708Request::Keep};
    return RunRow(out, row, library, [&] {
        C0708Record& r = *record_;
        r.printout.Apply(params);
        r.patronId = patronId;
        r.statusFilter = statusFilter;
        r.waiverText = waiverText;
        // The slots after the last key stay blank because the record was blanked for this row:
        // with 3 keys, slots 0 to 2 are filled and the other 997 are empty.
        if (sendsKeys)
            for (std::size_t i = 0; i < keys.size(); ++i) r.keys[i] = keys[i];
        // The sign travels apart from the amount: -250 goes out as 250 with "D", while 0 and 250
        // go out with "C".
        const SignedMoney money = SplitAmount(amount);
        r.amount = money.absolute;  // an amount over its field is refused unsent
        r.amountSign = money.sign;
        r.paymentId = paymentId;
        r.receipt = receipt;
        r.paymentMode = paymentMode;
    });
}

RequestResult& C0708Request::Note(RequestResult& out, const std::string& library, const std::string& patronId,
                                  const Keys& keys, const std::string& note) {
    // Passing the address marks the call as a write even for an empty note, which is still sent as
    // NOTE.
    return RunNote(out, library, patronId, keys, &note);
}

RequestResult& C0708Request::GetNote(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const Keys& keys) {
    return RunNote(out, library, patronId, keys, nullptr);
}

// Shared by writing and reading a note: a non-null note selects NOTE, null selects GET-NOTE. Both
// check the patron id and the keys alike.
RequestResult& C0708Request::RunNote(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const Keys& keys, const std::string* note) {
    std::string_view misfit;
    if (!PatronIdFits(patronId))
        misfit = "patron id";
    else
        KeysFit(keys, misfit);
    if (!misfit.empty())
        return RefuseMisfit(out, misfit);
    // The NOTE row names no keep member, while GET-NOTE hands its reply to KeepNote.
    const Row row = note != nullptr ? Row{1, "NOTE"} : Row{1,
                                                           "GET-NOTE",
                                                           Send::Blank,
                                                           Extra::Without,
                                                           Delivered::OnZero,
                                                           nullptr,
                                                           &C0708Request::KeepNote};
    return RunRow(out, row, library, [&] {
        C0708Record& r = *record_;
        r.patronId = patronId;
        // A longer text is cut to the field's width, not refused: of 620 characters the first 500
        // go out.
        if (note != nullptr)
            r.note = note->substr(0, 500);
        for (std::size_t i = 0; i < keys.size(); ++i) r.keys[i] = keys[i];
    });
}

// Reads the replies to Execute. GET-NOTE has its own keep member, so reading a note does not pass
// through here.
void C0708Request::Keep() {
    const C0708Record& r = *record_;
    printoutFile_ = r.printout.file;
    lineCount_ = r.lineCount;
    lineToSelect_ = r.selectLine;
    balance_ = SignedAmount(r.balance, r.balanceSign);
}

// C0706 ---------------------------------------------------------------------

C0706Request::C0706Request() = default;

// GET and DELETE start from a blank record. NEW, REPLACE and INIT send it as left, so whatever the
// dialog wrote in the other fields goes out with them; blanking those rows would lose it.
const std::array<C0706Request::Row, 5> C0706Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0706Request::Keep},
    {kNew, "NEW", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0706Request::Keep},
    {kReplace, "REPLACE", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0706Request::Keep},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0706Request::Keep},
    {kInit, "INIT", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0706Request::KeepInit},
}};

RequestResult& C0706Request::Init(RequestResult& out, const std::string& library, const std::string& patronId,
                                  long documentNumber, long itemSequence) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    // Overwrites three fields of the record as left; the others go out with the values they
    // already hold.
    return RunOperation(out, kOperations, kInit, library, [&] {
        C0706Record& r = *record_;
        r.patronId = patronId;
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
    });
}

RequestResult& C0706Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const std::string& key,
                                     const std::string& statusFilter, int operation) {
    // INIT has to go through Init: this path sets no document number or item sequence, so the ones
    // left in the record would be sent.
    if (operation == kInit)
        return RefuseMisfit(out, "operation");
    // The key is a plain text field in this record, so it is checked for length alone: an empty or
    // shorter key passes, unlike in the detail and printout requests.
    const std::string_view misfit = requests::FirstTooLong(
        {{patronId, 12, "patron id"}, {key, 15, "transaction key"}, {statusFilter, 5, "status filter"}});
    if (!misfit.empty())
        return RefuseMisfit(out, misfit);
    // For NEW and REPLACE these three arguments win over what the dialog left in the same fields.
    return RunOperation(out, kOperations, operation, library, [&] {
        C0706Record& r = *record_;
        r.patronId = patronId;
        r.key = key;
        r.statusFilter = statusFilter;
    });
}

// An INIT reply updates the list lines alone; the balance, line count and line to select stay from
// an earlier call.
void C0706Request::KeepInit() {
    items_.Take(*record_, kC0706Lines);
}

void C0706Request::Keep() {
    const C0706Record& r = *record_;
    lineToSelect_ = r.selectLine;
    lineCount_ = r.lineCount;
    balance_ = SignedAmount(r.balance, r.balanceSign);
}

// C0704, C0703, C0709 -------------------------------------------------------

C0704Request::C0704Request() = default;

const std::array<C0704Request::Row, 1> C0704Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0704Request::Keep},
}};

RequestResult& C0704Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const std::string& statusFilter,
                                     const PrintoutParams& params) {
    // Both values have a maximum width and no minimum, so an empty status filter is accepted and
    // sent as it is.
    const std::string_view misfit =
        requests::FirstTooLong({{patronId, 12, "patron id"}, {statusFilter, 5, "status filter"}});
    if (!misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->printout.Apply(params);
        record_->patronId = patronId;
        record_->statusFilter = statusFilter;
    });
}

C0703Request::C0703Request() = default;

const std::array<C0703Request::Row, 1> C0703Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0703Request::Keep},
}};

RequestResult& C0703Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const std::string& key,
                                     const PrintoutParams& params) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    // Checked before the callback is handed over, so the printout parameters are not applied to
    // the record for a refused key.
    if (!IsCashKey(key))
        return RefuseMisfit(out, "transaction key");
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->printout.Apply(params);
        record_->patronId = patronId;
        record_->key = key;
    });
}

C0709Request::C0709Request() = default;

const std::array<C0709Request::Row, 2> C0709Request::kOperations{{
    {kId, "ID", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0709Request::Keep},
    {kIp, "IP", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0709Request::Keep},
}};

RequestResult& C0709Request::Execute(RequestResult& out, const std::string& library, int kind, long fromDate,
                                     long fromHour, long toDate, long toHour, bool byTarget,
                                     const PrintoutParams& params) {
    // Kind 1 selects ID and every other value, 0 and 2 alike, falls to IP, so an unknown kind is
    // not refused. The dates and hours are passed on without a check of their order here.
    return RunOperation(out, kOperations, kind == 1 ? kId : kIp, library, [&] {
        C0709Record& r = *record_;
        r.printout.Apply(params);
        r.fromDate = fromDate;
        r.fromHour = fromHour;
        r.toDate = toDate;
        r.toHour = toHour;
        r.target = YesNo(byTarget);
    });
}

}  // namespace vorla::pelvo
