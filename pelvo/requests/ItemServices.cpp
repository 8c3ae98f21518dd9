/*
 * Runs the item look-up, the item and request details, the document record and the tree titles
 * through one scheme. Each Execute picks a row of its operation table and hands RunOperation a
 * lambda that writes the inputs into the record. The row says whether the record is blanked or
 * sent as left, which replies count as delivered, and which members run at the start and on
 * delivery. Those Keep functions copy the answer from the record into the request object, where it
 * outlasts the record's next use.
 */
#include "pelvo/requests/ItemServices.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::LengthRule;
using requests::MakeRecord;
using requests::SavedRecordStatus;
using requests::Send;

namespace {

inline constexpr CountedList<C0406Record> kC0406Lines{.count = &C0406Record::lineCount,
                                                      .text = &C0406Record::lines};
inline constexpr CountedList<C0402Record> kC0402Lines{.count = &C0402Record::lineCount,
                                                      .text = &C0402Record::lines};

}  // namespace

// C0461 ---------------------------------------------------------------------

const std::array<C0461Request::Row, 5> C0461Request::kOperations{{
    {kByBarcode, "BY-BARCODE", Send::Blank, Extra::Without, Delivered::OnZero, &C0461Request::Start,
     &C0461Request::Keep},
    {kCic, "CIC", Send::Blank, Extra::Without, Delivered::OnZero, &C0461Request::Start,
     &C0461Request::KeepList},
    {kByReckey, "BY-RECKEY", Send::Blank, Extra::Without, Delivered::OnZero, &C0461Request::Start,
     &C0461Request::Keep},
    {kByDocno, "BY-DOCNO", Send::Blank, Extra::Without, Delivered::OnZero, &C0461Request::Start,
     &C0461Request::Keep},
    {kByCallno, "BY-CALLNO", Send::Blank, Extra::Without, Delivered::OnZero, &C0461Request::Start,
     &C0461Request::Keep},
}};

// Every input is written whatever the operation. The wrappers name only the ones they need, and
// the others go out as the empty strings and zeros of Inputs.
RequestResult& C0461Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const Inputs& inputs) {
    return RunOperation(out, kOperations, operation, library, [&] {
        C0461Record& r = *record_;
        r.barcode = inputs.barcode;
        r.documentNumber = inputs.documentNumber;
        r.itemSequence = inputs.itemSequence;
        r.sortCode = inputs.sortType;
        r.callNumber = inputs.callNumber;
    });
}

// After a failed look-up OnLoan() is false because of this reset, not because an item was found on
// the shelf, so callers have to check the result first.
void C0461Request::Start() {
    documentNumber_ = itemSequence_ = shortLoanNumber_ = 0;
    onLoan_ = false;
    loanStatus_.clear();
    barcode_.clear();
    itemText1_.clear();
    itemText2_.clear();
    displayText_.clear();
    itemLibrary_.clear();
    items_.Clear();
}

void C0461Request::Keep() {
    const C0461Record& r = *record_;
    documentNumber_ = r.documentNumber;
    itemSequence_ = r.itemSequence;
    shortLoanNumber_ = r.shortLoanNumber;
    loanStatus_ = r.loanStatus;
    // Anything but exactly "N" counts as on loan, an empty status included.
    onLoan_ = r.loanStatus != "N";
    barcode_ = r.barcode;
    itemText1_ = r.itemText1;
    itemText2_ = r.itemText2;
    displayText_ = r.displayText;
    itemLibrary_ = r.libraries[0];
}

void C0461Request::KeepList() {
    Keep();
    // The count leaves out the format line that opens the list; the list
    // never reaches past its field, whatever the count says.
    const C0461Record& r = *record_;
    // A count of 12 makes 13 lines to take and a count of 0 makes 1, the format line alone. A
    // negative count is treated like 0.
    const long count = r.lineCount < 0 ? 1 : r.lineCount + 1;
    items_.TakeText(r.lines, C0461Record::kLinesWidth, count, LengthRule::CountsDigits, true);
}

// C0406 ---------------------------------------------------------------------

const std::array<C0406Request::Row, 1> C0406Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, &C0406Request::Start, &C0406Request::Keep},
}};

RequestResult& C0406Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, long requestSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        record_->requestSequence = requestSequence;
    });
}

void C0406Request::Keep() {
    items_.Take(*record_, kC0406Lines);
}

// C0402 ---------------------------------------------------------------------

const std::array<C0402Request::Row, 6> C0402Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::Answered, nullptr, &C0402Request::Keep},
    {kWrite, "WRITE", Send::AsLeft, Extra::Without, Delivered::Answered, nullptr, &C0402Request::Keep},
    {kDelete, "DELETE", Send::AsLeft, Extra::Without, Delivered::Answered, nullptr, &C0402Request::Keep},
    {kGetCrs, "GET-CRS", Send::Blank, Extra::Without, Delivered::Answered, nullptr, &C0402Request::Keep},
    {kWriteCrs, "WRITE-CRS", Send::AsLeft, Extra::Without, Delivered::Answered, nullptr, &C0402Request::Keep},
    {kDeleteCrs, "DELETE-CRS", Send::AsLeft, Extra::Without, Delivered::Answered, nullptr,
     &C0402Request::Keep},
}};

// Only the code is set here. The store operations otherwise send what the record holds, so a GET
// has to come before them unless the caller passes its own copy.
RequestResult& C0402Request::Execute(RequestResult& out, const std::string& library, const std::string& code,
                                     int operation, const C0402Record* own) {
    return RunOperation(
        out, kOperations, operation, library, [&] { record_->libraryKey = code; }, own);
}

void C0402Request::Keep() {
    const C0402Record& r = *record_;
    firstNumber_ = r.firstNumber;
    documentNumber_ = r.documentNumber;
    // Keep also runs for replies that report an error. Those update the two numbers above, but the
    // list stays the one of the last successful reply.
    if (r.header.returnStatus == 0)
        items_.Take(r, kC0402Lines);
}

// The image is loaded into a separate record, so a rejected file cannot leave the current one half
// overwritten. Numbers, barcode and all other fields stay as they are. Call it after a GET, which
// would blank the defaults again, and before the WRITE that is to send them.
SavedRecordStatus C0402Request::TakeDefaults(const std::filesystem::path& file) {
    auto defaults = MakeRecord<C0402Record>();
    const SavedRecordStatus status = requests::LoadRecordImage(*defaults, file);
    if (status != SavedRecordStatus::Ok)
        return status;
    C0402Record& r = *record_;
    r.subLibrary = defaults->subLibrary;
    r.code2 = defaults->code2;
    r.code3 = defaults->code3;
    r.collection = defaults->collection;
    r.callNumber = defaults->callNumber;
    r.text200 = defaults->text200;
    r.processStatus = defaults->processStatus;
    return status;
}

SavedRecordStatus C0402Request::SaveDefaults(const std::filesystem::path& file) {
    // The saved image carries the form, not the last answer: the server's texts and
    // reply lines stay out of it.
    auto image = MakeRecord<C0402Record>();
    // Header and body are copied before anything is emptied, as a later copy would bring the texts
    // back. Working on a copy also leaves the current record's own error text and lines readable.
    image->header = record_->header;
    image->TakeBody(*record_);
    image->header.errorText.clear();
    image->header.extraText.clear();
    image->lineCount = 0;
    image->lines.clear();
    return requests::SaveRecordImage(*image, file);
}

// C0460 ---------------------------------------------------------------------

const std::array<C0460Request::Row, 3> C0460Request::kOperations{{
    {kBor, "BOR"},
    {kItem, "ITEM"},
    {kCourse, "COURSE"},
}};

RequestResult& C0460Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const Inputs& inputs) {
    return RunOperation(out, kOperations, operation, library, [&] {
        C0460Record& r = *record_;
        r.patronId = inputs.patronId;
        r.documentNumber = inputs.documentNumber;
        r.itemSequence = inputs.itemSequence;
        // "BOR" always sends "N"; "ITEM" the caller's filter.
        r.optionFlag.assign(1, operation == kItem && inputs.option ? 'Y' : 'N');
        // The names shift by one here: the caller's course code, a text, is the record's course
        // number, and the caller's course number goes into the course sequence.
        r.courseNumber = inputs.courseCode;
        r.courseSequence = inputs.courseNumber;
    });
}

}  // namespace vorla::pelvo
