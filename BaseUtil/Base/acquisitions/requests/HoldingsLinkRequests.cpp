/*
 * Runs the holdings-link services of a subscription copy and of an item, and keeps the parts of
 * their replies that callers read afterwards. Each Execute hands RunOperation its class's
 * operation table and a lambda that writes the keys into record_. The list and new-record requests
 * name a Keep method in their table row, which copies the reply into members that outlive the next
 * request; the link and unlink requests keep nothing. C0912 has no Keep: it sends up to kMaxPages
 * requests in a loop and joins their pages itself.
 */
#include "acquisitions/requests/HoldingsLinkRequests.h"

#include "requests/ContinuedPages.h"

namespace vorla::murek {

using requests::Delivered;
using requests::Extra;
using requests::Send;

// A field width changed without its kWireLength stops the build here. The widths of C0913 add up
// to 15 and those of C0333 to 17; their lengths, 2270 and 2272, both leave the same 2255 beyond
// the fields, as do the other six records.
static_assert(C0341Record::DeclaredLength() == C0341Record::kWireLength);
static_assert(C0912Record::DeclaredLength() == C0912Record::kWireLength);
static_assert(C0330Record::DeclaredLength() == C0330Record::kWireLength);
static_assert(C0910Record::DeclaredLength() == C0910Record::kWireLength);
static_assert(C0331Record::DeclaredLength() == C0331Record::kWireLength);
static_assert(C0911Record::DeclaredLength() == C0911Record::kWireLength);
static_assert(C0333Record::DeclaredLength() == C0333Record::kWireLength);
static_assert(C0913Record::DeclaredLength() == C0913Record::kWireLength);

// "ABCDE000012345" followed by any text gives 12345. A number padded with blanks instead of zeros
// gives 0, because a blank is not a digit.
long HoldingsLineRecordNumber(std::string_view line) {
    constexpr std::size_t kLibraryWidth = 5;
    constexpr std::size_t kNumberWidth = 9;
    if (line.size() < kLibraryWidth + kNumberWidth)
        return 0;
    long number = 0;
    for (char c : line.substr(kLibraryWidth, kNumberWidth)) {
        if (c < '0' || c > '9')
            return 0;
        // Nine digits reach 999999999 at most, which fits even a 32-bit long.
        number = number * 10 + (c - '0');
    }
    return number;
}

// C0341 ---------------------------------------------------------------------

C0341Request::C0341Request() = default;

// Keep is tied to a zero status, so after a failed call List() still holds the previous successful
// reading.
const std::array<C0341Request::Row, 1> C0341Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0341Request::Keep},
}};

RequestResult& C0341Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long copySequence, long copySubSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->copySequence = copySequence;
        record_->copySubSequence = copySubSequence;
    });
}

// The next Execute blanks the record, so everything a caller may read later is copied here, lines
// and header values from the same reply.
void C0341Request::Keep() {
    const C0341Record& r = *record_;
    list_.entries.Take(r, kC0341Entries);
    list_.library = r.holdingsLibrary;
    list_.recordNumber = r.recordNumber;
    list_.selectLine = r.selectLine;
}

// C0912 ---------------------------------------------------------------------

C0912Request::C0912Request() = default;

// Row 1 opens the list with a blank record. Row 2 must send the record as the last reply left it,
// since that carries the continuation number and the keys; blanking it would lose the place in the
// list.
const std::array<C0912Request::Row, 2> C0912Request::kOperations{{
    {1, "", Send::Blank},
    {2, "", Send::AsLeft},
}};

RequestResult& C0912Request::ExecuteAll(RequestResult& out, const std::string& library, long documentNumber,
                                        long itemSequence) {
    // This comes before the clearing below: a call refused while another is running must not empty
    // the list that one is still gathering.
    if (Busy())
        return RefuseBusy(out);
    entries_.clear();
    pages_ = 0;
    cut_ = false;
    long sentContinuation = 0;
    requests::TextListCut page;
    const auto collection = requests::CollectContinuedPages(
        kMaxPages,
        [&](bool first) {
            RunOperation(out, kOperations, first ? 1 : 2, library, [&] {
                C0912Record& r = *record_;
                if (first) {
                    r.documentNumber = documentNumber;
                    r.itemSequence = itemSequence;
                    r.moreFlag = "Y";
                }
                r.entries.clear();
                // Noted just before sending, to be compared with the reply: 0 on the first page,
                // later the number of the previous reply. If 12 goes out and 12 comes back, the
                // next request would fetch the same page, so nextFits turns false.
                sentContinuation = r.continuation;
            });
            return out.status == 0;
        },
        [&] {
            const C0912Record& r = *record_;
            page = requests::SplitTextList(
                r.entries, static_cast<std::size_t>(C0912Record::Place(&C0912Record::entries).width),
                r.entryCount, static_cast<std::size_t>(C0912Record::Place(&C0912Record::entries).width));
            // The strings are moved out, but page.entries keeps its size, so the count taken for
            // told.added below is still right.
            entries_.insert(entries_.end(), std::make_move_iterator(page.entries.begin()),
                            std::make_move_iterator(page.entries.end()));
            // Overwritten by each page, so the values of the last page read are the ones that
            // stay.
            library_ = r.holdingsLibrary;
            recordNumber_ = r.recordNumber;
            selectLine_ = r.selectLine;
            requests::ContinuedPage told;
            told.more = r.moreFlag == "Y";
            told.added = page.entries.size();
            told.sound = !page.broken && !page.truncated;
            told.nextFits = r.continuation != sentContinuation;
            return told;
        });
    // Set once the loop has ended; out then holds the result of the last request sent, not a
    // summary of all pages.
    pages_ = collection.pages;
    cut_ = collection.cut;
    return out;
}

// C0330, C0910 --------------------------------------------------------------

C0330Request::C0330Request() = default;

const std::array<C0330Request::Row, 1> C0330Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0330Request::Keep},
}};

RequestResult& C0330Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long copySequence, long copySubSequence,
                                     const std::string& holdingsLibrary, long recordNumber) {
    // Refused before anything is sent: a 6-character code cut to the 5 of its field could name
    // another library.
    if (holdingsLibrary.size() > 5)
        return RefuseMisfit(out, "holdings library");
    return RunOperation(out, kOperations, 1, library, [&] {
        C0330Record& r = *record_;
        r.documentNumber = documentNumber;
        r.copySequence = copySequence;
        r.copySubSequence = copySubSequence;
        r.holdingsLibrary = holdingsLibrary;
        r.recordNumber = recordNumber;
    });
}

void C0330Request::Keep() {
    const C0330Record& r = *record_;
    // Filled by position, in the member order of NewHoldingsReply. Swapping two members of the
    // same type there would still compile and mix up the sent and the replied record number.
    reply_ = {r.holdingsLibrary, r.recordNumber, r.replyLibrary, r.replyRecordNumber};
}

C0910Request::C0910Request() = default;

const std::array<C0910Request::Row, 1> C0910Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0910Request::Keep},
}};

// Same course as C0330, but an item is named by one sequence of 6 digits instead of the copy's
// sequence and sub-sequence.
RequestResult& C0910Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, const std::string& holdingsLibrary,
                                     long recordNumber) {
    if (holdingsLibrary.size() > 5)
        return RefuseMisfit(out, "holdings library");
    return RunOperation(out, kOperations, 1, library, [&] {
        C0910Record& r = *record_;
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        r.holdingsLibrary = holdingsLibrary;
        r.recordNumber = recordNumber;
    });
}

void C0910Request::Keep() {
    const C0910Record& r = *record_;
    reply_ = {r.holdingsLibrary, r.recordNumber, r.replyLibrary, r.replyRecordNumber};
}

// C0331, C0911, C0333, C0913 ------------------------------------------------

C0331Request::C0331Request() = default;
const std::array<C0331Request::Row, 1> C0331Request::kOperations{{{1, "", Send::Blank}}};

// The record number goes out unchecked, so the caller must first rule out the 0 that
// HoldingsLineRecordNumber gives for a line it can't read.
RequestResult& C0331Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long copySequence, long copySubSequence, long recordNumber) {
    return RunOperation(out, kOperations, 1, library, [&] {
        C0331Record& r = *record_;
        r.documentNumber = documentNumber;
        r.copySequence = copySequence;
        r.copySubSequence = copySubSequence;
        r.recordNumber = recordNumber;
    });
}

C0911Request::C0911Request() = default;
const std::array<C0911Request::Row, 1> C0911Request::kOperations{{{1, "", Send::Blank}}};

RequestResult& C0911Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, long recordNumber) {
    return RunOperation(out, kOperations, 1, library, [&] {
        C0911Record& r = *record_;
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        r.recordNumber = recordNumber;
    });
}

C0333Request::C0333Request() = default;
const std::array<C0333Request::Row, 1> C0333Request::kOperations{{{1, "", Send::Blank}}};

// Takes no holdings record number: document, sequence and sub-sequence alone tell the server which
// copy to unlink.
RequestResult& C0333Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long copySequence, long copySubSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        C0333Record& r = *record_;
        r.documentNumber = documentNumber;
        r.copySequence = copySequence;
        r.copySubSequence = copySubSequence;
    });
}

C0913Request::C0913Request() = default;
const std::array<C0913Request::Row, 1> C0913Request::kOperations{{{1, "", Send::Blank}}};

RequestResult& C0913Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

}  // namespace vorla::murek
