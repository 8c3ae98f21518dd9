/*
 * Runs the look-up calls: fills the request's record, hands it to the base class and copies the
 * answer from the record into the request. Calls with several operations pass a table row to
 * RunOperation(), and the row's last column is the handler that keeps the answer; C0105 and C0184
 * give Run() both steps as lambdas. The answers stay in singletons between calls, so out.status
 * has to be read before them. FindAdmDocument() adds the user's side, with a question and errors
 * around at most two C0102 calls.
 */
#include "requests/ItemLookupServices.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"

namespace vorla::requests {

// C0102 ---------------------------------------------------------------------

const std::array<C0102Request::Row, 2> C0102Request::kOperations{{
    {1, "HOL", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0102Request::KeepLinks},
    {2, "ADM", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0102Request::KeepLinks},
}};

RequestResult& C0102Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     const std::string& recordLibrary, bool admMode, bool confirmed,
                                     const std::string& holdingsSelector, long secondNumber) {
    // The row is the number in the first column of kOperations, 2 for ADM and 1 for HOL.
    return RunOperation(out, kOperations, admMode ? 2 : 1, library, [&] {
        C0102Record& r = *record_;
        r.recordLibrary = recordLibrary;
        r.documentNumber = documentNumber;
        r.confirmation.assign(1, confirmed ? 'Y' : 'N');
        // A selector passed in ADM mode is dropped, not sent.
        r.holdingsSelector = admMode ? std::string() : holdingsSelector;
        r.secondNumber = secondNumber;
    });
}

namespace {

// The number after the sub-entries of an ADM answer's second entry: a
// three-digit count K and one character, K counted sub-entries, then nine
// digits. 0 and `broken` when the count or lengths leave the entry or the
// nine digits are not there.
long LinkedNumber(const std::string& entry, bool& broken) {
    // Set first so that every early return reports a broken entry; only the full path clears it.
    // The flag is needed because nine zero digits also give 0.
    broken = true;
    // Besides missing the count, an entry shorter than this would make substr(4) below throw.
    if (entry.size() < 4)
        return 0;
    for (int i = 0; i < 3; ++i)
        if (entry[static_cast<std::size_t>(i)] < '0' || entry[static_cast<std::size_t>(i)] > '9')
            return 0;
    const long subEntries = FieldCodec::UnpackLong(entry.data(), 3);
    const std::string_view rest = std::string_view(entry).substr(4);
    // The last argument follows the text present and not the claimed count: a rest of 40
    // characters gives 11, even when K says 999.
    const TextListCut cut = SplitTextList(rest, rest.size(), subEntries, rest.size() / 4 + 1);
    // A list that stops short is refused, since the nine digits would then be looked for in the
    // wrong place.
    if (cut.broken || cut.truncated || cut.entries.size() != static_cast<std::size_t>(subEntries))
        return 0;
    // The sub-entries end at consumed. For "000 000012345" the rest has nine characters; with
    // nothing consumed 0 + 9 fits and the result is 12345.
    if (cut.consumed + 9 > rest.size())
        return 0;
    for (std::size_t i = 0; i < 9; ++i)
        if (rest[cut.consumed + i] < '0' || rest[cut.consumed + i] > '9')
            return 0;
    broken = false;
    return FieldCodec::UnpackLong(rest.data() + cut.consumed, 9);
}

}  // namespace

void C0102Request::KeepLinks() {
    const C0102Record& r = *record_;
    entries_.Take(r, kLinked);
    // Reset before the parse, so an answer without a second entry does not keep the previous
    // call's number or flag.
    linked_ = 0;
    linkBroken_ = false;
    // The list is taken with a heading, so Line(0) is the answer's second entry. A heading alone
    // is not broken: the number is 0 and the flag false.
    if (entries_.Lines() >= 1) {
        linked_ = LinkedNumber(entries_.Line(0), linkBroken_);
    }
    confirmationNeeded_ = r.confirmationNeeded == "Y";
    position_ = r.position;
}

// Works on the shared C0102 instance, so it replaces the list kept there. admDocumentNumber is
// written only on the path that returns 1.
int FindAdmDocument(const win::Window* owner, const std::string& library, const std::string& recordLibrary,
                    long documentNumber, long& admDocumentNumber) {
    auto& request = C0102Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Adm(out, library, documentNumber, recordLibrary, false, 0);
    EndServerWait();
    // Tested before ConfirmationNeeded(), which after a failed call still holds an earlier answer.
    if (out.status != 0) {
        ShowRequestError(owner, out, true);
        return 0;
    }
    if (request.ConfirmationNeeded()) {
        // An answer of 2 ends the look-up with 0 and no error message; any other repeats the call
        // as confirmed.
        if (ShowMessage(owner, "BIBHasITMLink", "") == 2)
            return 0;
        BeginServerWait();
        request.Adm(out, library, documentNumber, recordLibrary, true, 0);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(owner, out, true);
            return 0;
        }
    }
    admDocumentNumber = request.LinkedDocumentNumber();
    return 1;
}

// C0105 ---------------------------------------------------------------------

RequestResult& C0105Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& barcode) {
    // The second lambda runs on success only, so a failed call leaves the previous item's key in
    // these members.
    return Run(
        out, {.library = library}, [&] { record_->barcode = barcode; },
        [&] {
            documentNumber = record_->documentNumber;
            itemSequence = record_->itemSequence;
            shortLoanNumber = record_->shortLoanNumber;
        });
}

// C0169 ---------------------------------------------------------------------

const std::array<C0169Request::Row, 5> C0169Request::kOperations{{
    {1, "SIMPLE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0169Request::KeepText},
    {2, "BIB", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0169Request::KeepText},
    {3, "SIMPLE-CRS", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0169Request::KeepText},
    {4, "BIB-CRS", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0169Request::KeepText},
    {5, "DOC", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0169Request::KeepText},
}};

void C0169Request::KeepText() {
    text_ = record_->text;
}

RequestResult& C0169Request::Call(RequestResult& out, const std::string& library, long documentNumber,
                                  long format, int row) {
    // ExecuteDoc() with format -1 arrives here as row 1, SIMPLE, and with any other format as row
    // 5, DOC. The table and the row numbers in the header must change together.
    return RunOperation(out, kOperations, row, library, [&] {
        record_->documentNumber = documentNumber;
        record_->format = format;
    });
}

// C0184 ---------------------------------------------------------------------

RequestResult& C0184Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, const std::string& barcode,
                                     ProcessStatusAnswer& answer) {
    Run(
        out, {.library = library, .delivered = Delivered::Always},
        [&] {
            record_->documentNumber = documentNumber;
            record_->itemSequence = itemSequence;
            record_->barcode = barcode;
        },
        [&] {
            // The order follows the members of ProcessStatusAnswer. All three are strings, so a
            // swap would still compile.
            answer_ = {record_->processStatus, record_->removed, record_->processStatusText};
            answer = answer_;
        });
    return out;
}

// C1002 ---------------------------------------------------------------------

const std::array<C1002Request::Row, 3> C1002Request::kOperations{{
    {1, "PUT", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C1002Request::KeepReply},
    {2, "GET_MATRIX", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C1002Request::KeepReply},
    {3, "GET_W_ADDR", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C1002Request::KeepReply},
}};

void C1002Request::KeepReply() {
    replyText_ = record_->replyText;
}

RequestResult& C1002Request::Put(RequestResult& out, const std::string& library, long documentNumber,
                                 long number) {
    // The item sequence and the parameters are not set here and go out as they stand, for instance
    // from an earlier GetMatrix().
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->number = number;
    });
}

RequestResult& C1002Request::GetMatrix(RequestResult& out, const std::string& library, long documentNumber,
                                       long itemSequence, bool exactItem) {
    return RunOperation(out, kOperations, 2, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        // Fills the first of ten pairs; the other nine go out as they were left.
        record_->parameters[0] = {"EXACT-ITEM", exactItem ? "Y" : "N"};
    });
}

RequestResult& C1002Request::GetWAddr(RequestResult& out, const std::string& library) {
    // There is no filling step, so the record goes out exactly as it was left.
    return RunOperation(out, kOperations, 3, library);
}

// Constructors out of line, so that this library instantiates every record
// (and registers its wire length) whether or not a program calls it.
C0102Request::C0102Request() = default;
C0105Request::C0105Request() = default;
C0169Request::C0169Request() = default;
C0184Request::C0184Request() = default;
C1002Request::C1002Request() = default;

}  // namespace vorla::requests
