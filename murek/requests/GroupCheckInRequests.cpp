/*
 * Sends the group check-in requests and copies from the replies what must outlive the shared
 * record. For C0306 the order of calls matters: Keys packs the returned item sequences into keys_,
 * and Labels later sends the first of them back, so before a Keys call has found some, Labels can
 * send none. Arrive and Unarrive share one list of lines. C0307 starts from a blank record or
 * sends it as left, depending on the operation, and only its delete keeps lines.
 */
#include "murek/requests/GroupCheckInRequests.h"

#include <algorithm>

namespace vorla::murek {

using requests::Delivered;
using requests::Extra;
using requests::Send;

// Changing a field width without its total, or the reverse, stops the build here.
static_assert(C0306Record::DeclaredLength() == C0306Record::kWireLength);
static_assert(C0307Record::DeclaredLength() == C0307Record::kWireLength);

namespace {

// Repeats the width of 20 that both records give the group kind. The asserts above compare totals
// only, so a change there must be made here by hand.
constexpr int kGroupKindWidth = 20;

}  // namespace

// C0306 ---------------------------------------------------------------------

C0306Request::C0306Request() = default;

// The keys are copied whatever the status (a transport failure leaves the
// blanked request's zeros, so no keys).
const std::array<C0306Request::Row, 4> C0306Request::kOperations{{
    {kKeys, "KEYS", Send::Blank, Extra::Without, Delivered::Always, nullptr, &C0306Request::KeepKeys},
    {kLabels, "LABELS", Send::Blank, Extra::Without, Delivered::Answered, nullptr,
     &C0306Request::KeepLabelFile},
    {kUnarrive, "UNARRIVE", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0306Request::KeepLines},
    {kArrive, "ARRIVE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0306Request::KeepLines},
}};

RequestResult& C0306Request::Keys(RequestResult& out, const std::string& library,
                                  const std::string& groupKind, long documentNumber, long itemSequence,
                                  std::string_view mode) {
    // Taken by position, so the KEYS row must stay first in the table. A copy is altered because
    // the table is const and the sub-function depends on the mode.
    Row row = kOperations[0];
    row.subFunction = mode.empty() ? "KEYS" : mode == "U" ? "KEYS-U" : mode == "A" ? "KEYS-A" : "";
    if (groupKind.size() > kGroupKindWidth)
        return RefuseMisfit(out, "group kind");
    return RunRow(out, row, library, [&] {
        C0306Record& r = *record_;
        r.groupKind = groupKind;
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
    });
}

// Sends keys that the last Keys call kept, so that call must have been for the same group. With
// three keys held, counts 0 to 3 pass and 4 is refused.
RequestResult& C0306Request::Labels(RequestResult& out, const std::string& library,
                                    const std::string& groupKind, long documentNumber, long itemSequence,
                                    const PrintoutParams& printout, long keyCount) {
    // More than the keys held would send empty slots, that is item sequence 0.
    if (keyCount < 0 || keyCount > keyCount_)
        return RefuseMisfit(out, "key count");
    return Execute(out, library, kLabels, groupKind, documentNumber, itemSequence, &printout, false,
                   keyCount);
}

RequestResult& C0306Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const std::string& groupKind, long documentNumber, long itemSequence,
                                     const PrintoutParams* printout, bool series, long keyCount) {
    if (groupKind.size() > kGroupKindWidth)
        return RefuseMisfit(out, "group kind");
    return RunOperation(out, kOperations, operation, library, [&] {
        C0306Record& r = *record_;
        // Unarrive passes null, and its printout block stays blank.
        if (printout != nullptr)
            r.printout.Apply(*printout);
        r.groupKind = groupKind;
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        if (operation == kLabels) {
            r.keyCount = keyCount;
            // Stays within both arrays: only Labels gets here, and it has limited keyCount to
            // keyCount_, which is at most 5000. The slots after the copied ones keep the blank
            // record's zeros.
            std::copy_n(keys_.begin(), keyCount, r.keys.begin());
        } else {
            r.seriesFlag = SerialYesNo(series);
        }
    });
}

void C0306Request::KeepKeys() {
    // KeyList() shows the whole array, so a shorter list must not leave old keys behind it.
    keys_.fill(0);
    keyCount_ = 0;
    // Slots 12, 0, 7 become 12, 7 with keyCount_ at 2. The reply's own key count is not consulted.
    for (long key : record_->keys)
        if (key != 0)
            keys_[static_cast<std::size_t>(keyCount_++)] = key;
    // The group's arrival list is printed only after a successful reply.
    keysFile_.Take(record_->header.returnStatus == 0 ? record_->printout.file : std::string());
}

void C0306Request::KeepLabelFile() {
    // Other answers leave the earlier label file name in place, whereas KeepKeys hands on an empty
    // name after a failure.
    if (SerialDeliveredWithWarning(record_->header.returnStatus))
        labelFile_.Take(record_->printout.file);
}

void C0306Request::KeepLines() {
    lines_.Take(*record_, kC0306Lines);
}

// C0307 ---------------------------------------------------------------------

C0307Request::C0307Request() = default;

// Only DELETE has steps around the call: ClearLines before it and KeepLines after status zero.
const std::array<C0307Request::Row, 6> C0307Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kNew, "NEW", Send::AsLeft},
    {kReplace, "REPLACE", Send::AsLeft},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, &C0307Request::ClearLines,
     &C0307Request::KeepLines},
    {kChkDelete, "CHK-DELETE", Send::Blank},
    {kDuplicate, "DUPLICATE", Send::AsLeft},
}};

RequestResult& C0307Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& groupKind, long documentNumber, long itemSequence,
                                     int operation, const C0307Record* own) {
    // What is measured must be what goes out: the caller's copy if there is one, else the record
    // as it was left.
    const C0307Record& sent = own != nullptr ? *own : *record_;
    // Must name the same operations as the Send::AsLeft rows above. Were one missing here, its
    // code lists would go unmeasured and the caller's copy would be ignored.
    const bool asLeft = operation == kNew || operation == kReplace || operation == kDuplicate;
    // The other operations pass empty views: lists still in the record are blanked before sending
    // and must not cause a refusal. A list of 1000 characters passes, one of 1001 does not.
    const std::string_view misfit = FirstTooLong(
        {{groupKind, kGroupKindWidth, "group kind"},
         {asLeft ? sent.subLibraries : std::string_view{}, C0307Record::kCodeListWidth, "sub-libraries"},
         {asLeft ? sent.collections : std::string_view{}, C0307Record::kCodeListWidth, "collections"}});
    if (!misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0307Record& r = *record_;
            r.groupKind = groupKind;
            r.documentNumber = documentNumber;
            r.itemSequence = itemSequence;
        },
        asLeft ? own : nullptr);
}

// Delete is the one method that sets the delete flag; Execute with kDelete would leave it blank.
// No code lists are measured, because the record goes out blanked.
RequestResult& C0307Request::Delete(RequestResult& out, const std::string& library,
                                    const std::string& groupKind, long documentNumber, long itemSequence,
                                    bool flag) {
    if (groupKind.size() > kGroupKindWidth)
        return RefuseMisfit(out, "group kind");
    return RunOperation(out, kOperations, kDelete, library, [&] {
        C0307Record& r = *record_;
        r.deleteFlag = SerialYesNo(flag);
        r.groupKind = groupKind;
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
    });
}

}  // namespace vorla::murek
