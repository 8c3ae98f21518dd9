/*
 * Sends the desk's item, loan and request operations and keeps the replies for the dialogs. Most
 * calls follow one path: check lengths where a text could exceed its field, fill the shared record
 * in a callback, run the table row, and let the row's keep member copy the reply into the object.
 * The due-date run differs: it sends the same record page after page, adds up the counts and
 * reports a run that ended too soon. Rows sent blank start from an empty record, while those sent
 * as left rely on what the dialog or an earlier reply put there.
 */
#include "pelvo/requests/UtilityServices.h"

#include "requests/ContinuedPages.h"
#include "requests/PagedList.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::Send;

namespace {

inline constexpr CountedList<C0424Record> kC0424Lines{.count = &C0424Record::lineCount,
                                                      .text = &C0424Record::lines};
// Loan lines and check lines have a count and a text field each, so the two lists are read
// independently of one another.
inline constexpr CountedList<C0440Record> kC0440Lines{.count = &C0440Record::loanLineCount,
                                                      .text = &C0440Record::loanLines};
inline constexpr CountedList<C0440Record> kC0440Checks{.count = &C0440Record::checkLineCount,
                                                       .text = &C0440Record::checkLines};

}  // namespace

// C0424 ---------------------------------------------------------------------

const std::array<C0424Request::Row, 3> C0424Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0424Request::KeepGet},
    {kCheck, "CHECK", Send::Blank, Extra::With, Delivered::OnZero, &C0424Request::Start,
     &C0424Request::KeepList},
    {kPut, "PUT", Send::Blank, Extra::With, Delivered::OnZero, &C0424Request::Start, &C0424Request::KeepList},
}};

RequestResult& C0424Request::Get(RequestResult& out, const std::string& library) {
    // Without a fill step nothing but the blanked record goes out. The GET row has no start
    // member, so the lines of an earlier CHECK or PUT stay in items_.
    return RunOperation(out, kOperations, kGet, library);
}

RequestResult& C0424Request::Check(RequestResult& out, const std::string& library, const Inputs& inputs) {
    // A check goes out with document number and sequence 0 and without printout settings; it tests
    // the location data alone.
    return Execute(out, library, kCheck, 0, 0, inputs, nullptr);
}

RequestResult& C0424Request::Put(RequestResult& out, const std::string& library, long documentNumber,
                                 long itemSequence, const Inputs& inputs, const PrintoutParams& params) {
    return Execute(out, library, kPut, documentNumber, itemSequence, inputs, &params);
}

RequestResult& C0424Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     long documentNumber, long itemSequence, const Inputs& inputs,
                                     const PrintoutParams* params) {
    // A value cut to its field would move the item somewhere else.
    const std::string_view misfit = requests::FirstTooLong({
        {inputs.subLibrary, 5, "sub-library"},
        {inputs.itemStatus, 2, "item status"},
        {inputs.processStatus, 2, "process status"},
        {inputs.depositoryId, 5, "depository id"},
        {inputs.collection, 5, "collection"},
        {inputs.location, 80, "location"},
        {inputs.location2, 80, "second location"},
    });
    // The refusal comes before inputs_ and the record are touched, so KeptInputs still holds the
    // last set that fitted. A location of 80 characters passes, one of 81 is refused.
    if (!misfit.empty())
        return RefuseMisfit(out, misfit);
    // Kept before the call runs, so the dialog's inputs survive a call that fails.
    inputs_ = inputs;
    return RunOperation(out, kOperations, operation, library, [&] {
        C0424Record& r = *record_;
        // Null for CHECK, which prints nothing.
        if (params != nullptr)
            r.printout.Apply(*params);
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        r.itemStatus = inputs.itemStatus;
        r.subLibrary = inputs.subLibrary;
        r.collection = inputs.collection;
        r.location = inputs.location;
        r.location2 = inputs.location2;
        r.processStatus = inputs.processStatus;
        r.depositoryId = inputs.depositoryId;
        r.permanent = YesNo(inputs.permanent);
        r.checkRequest = YesNo(inputs.checkRequests);
    });
}

void C0424Request::KeepList() {
    // Serves CHECK and PUT alike. Both rows name Start, which empties the list, so lines of an
    // earlier call are not mistaken for the answer to a failed one.
    items_.Take(*record_, kC0424Lines);
}

// C0447 ---------------------------------------------------------------------

const std::array<C0447Request::Row, 2> C0447Request::kOperations{{
    {kInit, "INIT", Send::Blank, Extra::With, Delivered::OnZero, &C0447Request::Start, &C0447Request::Keep},
    {kRestore, "RESTORE", Send::Blank, Extra::With, Delivered::OnZero, &C0447Request::Start,
     &C0447Request::Keep},
}};

RequestResult& C0447Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, bool checkRequests, const PrintoutParams* params,
                                     int operation) {
    // INIT arrives here with key 0 and 0, checkRequests true and no printout; RESTORE brings the
    // real key and its settings.
    return RunOperation(out, kOperations, operation, library, [&] {
        C0447Record& r = *record_;
        if (params != nullptr)
            r.printout.Apply(*params);
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        r.checkRequest = YesNo(checkRequests);
    });
}

void C0447Request::Start() {
    // Both lists are emptied together, so they cannot show two different calls. The kept document
    // number and sequence are not reset here.
    items_.Clear();
    secondItems_.Clear();
}

void C0447Request::Keep() {
    documentNumber_ = record_->documentNumber;
    itemSequence_ = record_->itemSequence;
    // The second list begins where the first one ended, so the first must be taken before it and
    // its end handed on.
    const std::size_t end = items_.Take(*record_, kC0447FirstLines);
    secondItems_.Take(*record_, kC0447SecondLines, end);
}

// C0428 ---------------------------------------------------------------------

C0428Request::C0428Request() = default;

// No start or keep members: ExecuteAll does that work itself for each page. Sending as left is
// essential, since a blanked record would lose the dialog's criteria and the continuation key.
const std::array<C0428Request::Row, 2> C0428Request::kOperations{{
    {kCheck, "CHECK", Send::AsLeft},
    {kChange, "CHANGE", Send::AsLeft},
}};

RequestResult& C0428Request::ExecuteAll(RequestResult& out, const std::string& library, int operation) {
    // Checked before anything is reset, so a refused call leaves the totals of a run in progress
    // alone.
    if (Busy())
        return RefuseBusy(out);
    const Row* row = nullptr;
    for (const Row& r : kOperations)
        if (r.number == operation)
            row = &r;
    // An unknown operation is refused before the totals are reset, so those of the last run stay
    // readable.
    if (row == nullptr)
        return SetResult(out, requests::kStatusValueDoesNotFit, 0, {}, "operation");

    firstTotal_ = secondTotal_ = 0;
    pages_ = 0;
    stoppedEarly_ = false;
    C0428Record& r = *record_;
    long sentDocument = 0, sentSequence = 0;
    const requests::PageCollection collection = requests::CollectContinuedPages(
        kMaxPages,
        [&](bool first) {
            // The first page starts from key 0 and 0, or a new run would begin where the last one
            // ended. The dialog's other fields are not touched.
            if (first) {
                r.documentNumber = 0;
                r.itemSequence = 0;
            }
            // Every page sends the record as the last reply left it, so the
            // server's continuation key goes back.
            sentDocument = r.documentNumber;
            sentSequence = r.itemSequence;
            RunRow(out, *row, library);
            // A failed page may leave the "Y" of the page before it in the record; "N" keeps that
            // from reading as an announcement of more.
            if (out.status != 0)
                r.moreFlag = "N";
            return out.status == 0;
        },
        [&] {
            // The counts are per page and are summed here: pages of 40 and 25 give a total of 65.
            firstTotal_ += r.firstCount;
            secondTotal_ += r.secondCount;
            // A key that does not move would ask for the same page again.
            const bool moved = r.documentNumber != sentDocument || r.itemSequence != sentSequence;
            return requests::ContinuedPage{moved ? 1u : 0u, r.moreFlag == "Y", true};
        });
    pages_ = collection.pages;
    if (out.status != 0) {
        // A failure before any page was counted is an ordinary error and leaves StoppedEarly
        // false. After at least one page, the totals describe a run done in part, and the flag
        // says so.
        stoppedEarly_ = pages_ > 0;
        return out;
    }
    // The last page itself succeeded, so out still holds status 0 here. It is replaced by
    // kStatusRunStopped, or the caller would take a partial run for a complete one.
    if (collection.cut) {
        stoppedEarly_ = true;
        r.moreFlag = "N";
        return SetResult(out, kStatusRunStopped, 0, {}, "more announced");
    }
    return out;
}

// C0440 ---------------------------------------------------------------------

const std::array<C0440Request::Row, 2> C0440Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZeroOrField, nullptr, &C0440Request::Keep},
    {kPut, "PUT", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField, nullptr, &C0440Request::Keep},
}};

RequestResult& C0440Request::Get(RequestResult& out, const std::string& library, long documentNumber,
                                 long itemSequence, const std::string& extensionAnswer) {
    // Two characters, such as "01", fit; a third is refused before the record is touched.
    if (extensionAnswer.size() > 2)
        return RefuseMisfit(out, "extension answer");
    return RunOperation(out, kOperations, kGet, library, [&] {
        C0440Record& r = *record_;
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        // GET sends no due date. The reply brings the proposal back in these same two fields,
        // where Keep reads it.
        r.dueDate = 0;
        r.dueHour = 0;
        r.extensionAnswer = extensionAnswer;
    });
}

RequestResult& C0440Request::Put(RequestResult& out, const std::string& library, long documentNumber,
                                 long itemSequence, long newDueDate, long newDueHour,
                                 const std::string& extensionAnswer, const PrintoutParams& params) {
    if (extensionAnswer.size() > 2)
        return RefuseMisfit(out, "extension answer");
    // The PUT row sends the record as left, so fields not written below go out as the previous
    // call left them. The key, the due date and the answer are all set anew.
    return RunOperation(out, kOperations, kPut, library, [&] {
        C0440Record& r = *record_;
        r.printout.Apply(params);
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        r.dueDate = newDueDate;
        r.dueHour = newDueHour;
        r.extensionAnswer = extensionAnswer;
    });
}

// Also runs for the status 20 answer, so the key, due date and both lists then describe a renewal
// still to be confirmed. The due date fields serve both ways: after PUT they hold what the reply
// carries, which replaces the earlier proposal.
void C0440Request::Keep() {
    const C0440Record& r = *record_;
    documentNumber_ = r.documentNumber;
    itemSequence_ = r.itemSequence;
    renewDate_ = r.dueDate;
    renewHour_ = r.dueHour;
    items_.Take(r, kC0440Lines);
    checks_.Take(r, kC0440Checks);
}

// C0430 ---------------------------------------------------------------------

const std::array<C0430Request::Row, 1> C0430Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0430Request::Keep},
}};

RequestResult& C0430Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, long holdSequence, const PrintoutParams& params) {
    // The table has a single row, numbered 1, with an empty sub-function.
    return RunOperation(out, kOperations, 1, library, [&] {
        C0430Record& r = *record_;
        r.printout.Apply(params);
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        r.requestSequence = holdSequence;
    });
}

// The key is taken from the reply, not from the arguments. The hold sequence travels both ways in
// the record's requestSequence field.
void C0430Request::Keep() {
    const C0430Record& r = *record_;
    printoutFile_ = r.printout.file;
    documentNumber_ = r.documentNumber;
    itemSequence_ = r.itemSequence;
    holdSequence_ = r.requestSequence;
}

// C0485 ---------------------------------------------------------------------

const std::array<C0485Request::Row, 3> C0485Request::kOperations{{
    {kRefHold, "REF-HOLD", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0485Request::KeepKey},
    {kRefBook, "REF-BOOK", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0485Request::KeepKey},
    {kRefPhoto, "REF-PHOTO", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0485Request::KeepNumber},
}};

RequestResult& C0485Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const Inputs& inputs, const PrintoutParams& params) {
    // A note of 2000 characters passes and one of 2001 is refused whole, so a patron never gets a
    // refusal text cut short.
    if (inputs.note.size() > 2000)
        return RefuseMisfit(out, "refusal text");
    return RunOperation(out, kOperations, operation, library, [&] {
        C0485Record& r = *record_;
        r.refusalMark = "R";
        r.refusalText = inputs.note;
        r.printout.Apply(params);
        // The flag goes out for holds alone and is cut to one character: "YN" sends "Y". An empty
        // value is fine, since substr at position 0 of an empty string gives an empty string.
        if (operation == kRefHold)
            r.flag = inputs.titleRequestFlag.substr(0, 1);
        // A photocopy request is found by its single number, a hold or booking by document, item
        // and request sequence. The key that does not apply stays blank, because these rows blank
        // the record first.
        if (operation == kRefPhoto) {
            r.photocopyNumber = inputs.requestNumber;
        } else {
            r.documentNumber = inputs.documentNumber;
            r.itemSequence = inputs.itemSequence;
            r.requestSequence = inputs.requestSequence;
        }
    });
}

// Keeps the three-part key of a hold or booking and leaves requestNumber_ from an earlier
// photocopy refusal standing.
void C0485Request::KeepKey() {
    const C0485Record& r = *record_;
    printoutFile_ = r.printout.file;
    documentNumber_ = r.documentNumber;
    itemSequence_ = r.itemSequence;
    requestSequence_ = r.requestSequence;
}

// The counterpart for photocopies: the document, item and request sequence of an earlier refusal
// remain, so callers should read the getters that match the operation they ran. The printout file
// is shared by all three operations.
void C0485Request::KeepNumber() {
    printoutFile_ = record_->printout.file;
    requestNumber_ = record_->photocopyNumber;
}

}  // namespace vorla::pelvo
