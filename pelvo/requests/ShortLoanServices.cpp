/*
 * Lists and prints a patron's short loans, fetches an item's slots and creates or reads a slot
 * booking. Each call fills a blanked record, and a Keep step then copies the results into members
 * that outlast the next call. The tables decide what a failure leaves behind: C0417 empties its
 * list before listing, C0466 keeps its earlier slots, and C0467 takes in even a refused booking.
 * ReadShortLoanSlotKey turns the start of a slot line into the key of that slot.
 */
#include "pelvo/requests/ShortLoanServices.h"

#include <algorithm>

#include "forms/fields/FieldUtils.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::Send;

namespace {

inline constexpr CountedList<C0417Record> kC0417Lines{.count = &C0417Record::lineCount,
                                                      .text = &C0417Record::lines};
inline constexpr CountedList<C0466Record> kC0466Slots{.count = &C0466Record::lineCount,
                                                      .text = &C0466Record::lines};
inline constexpr CountedList<C0467Record> kC0467Checks{.count = &C0467Record::lineCount,
                                                       .text = &C0467Record::lines};

}  // namespace

// C0417 ---------------------------------------------------------------------

const std::array<C0417Request::Row, 3> C0417Request::kOperations{{
    {kInit, "INIT", Send::Blank, Extra::Without, Delivered::OnZero, &C0417Request::StartList,
     &C0417Request::KeepList},
    {kList, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, &C0417Request::StartList,
     &C0417Request::KeepList},
    {kPrint, "PRINT", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0417Request::KeepPrint},
}};

RequestResult& C0417Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const std::string& patronId, bool currentOnly, long position,
                                     const PrintoutParams* params) {
    return RunOperation(out, kOperations, operation, library, [&] {
        C0417Record& r = *record_;
        r.patronId = patronId;
        r.kindLetter = currentOnly ? "C" : "A";
        // A print sends no start position, and without params the printout block stays as blanked.
        // For the two list operations -1 becomes 1 and 20 becomes 21.
        if (operation == kPrint) {
            if (params)
                r.printout.Apply(*params);
        } else {
            r.startPosition = position < 0 ? 1 : position + 1;
        }
    });
}

// Runs for INIT and LIST, so a failed listing leaves an empty list. PRINT has no start step and
// leaves the shown list as it is.
void C0417Request::StartList() {
    items_.Clear();
    moreFlag_ = false;
}

void C0417Request::KeepList() {
    patronId_ = record_->patronId;
    moreFlag_ = record_->moreFlag == "Y";
    items_.Take(*record_, kC0417Lines);
}

void C0417Request::KeepPrint() {
    patronId_ = record_->patronId;
    printoutFile_ = record_->printout.file;
}

// C0466 ---------------------------------------------------------------------

const std::array<C0466Request::Row, 1> C0466Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0466Request::Keep},
}};

RequestResult& C0466Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

void C0466Request::Keep() {
    items_.Take(*record_, kC0466Slots);
}

// The key is the first 17 characters of the line, in parts of 5, 8 and 4. A line of 7 characters
// gives the second part two characters and six blanks, and the third part only blanks.
ShortLoanSlotKey ReadShortLoanSlotKey(std::string_view line) {
    // Each part read as a number field; a line shorter than the key reads
    // as if blank-padded.
    auto part = [&](std::size_t from, int width) -> long {
        // Wide enough for the largest part, 8. No terminator is written, because FieldToLong is
        // given the width.
        char buffer[16];
        const auto w = static_cast<std::size_t>(width);
        std::fill_n(buffer, w, ' ');
        // substr throws when the start lies beyond the end of the line, so a part that starts
        // there is skipped and keeps its blanks.
        if (from < line.size())
            line.substr(from, w).copy(buffer, w);
        return FieldToLong(buffer, width);
    };
    // The values fill the key by position, so their order has to match its members.
    return {part(0, 5), part(5, 8), part(13, 4)};
}

// C0467 ---------------------------------------------------------------------

const std::array<C0467Request::Row, 2> C0467Request::kOperations{{
    {kCreate, "CREATE", Send::Blank, Extra::Without, Delivered::Answered, nullptr, &C0467Request::KeepCreate},
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0467Request::KeepGet},
}};

RequestResult& C0467Request::Create(RequestResult& out, const std::string& library,
                                    const std::string& patronId, long slotNumber, long date, long hour,
                                    const std::string& confirmFlag) {
    return RunOperation(out, kOperations, kCreate, library, [&] {
        C0467Record& r = *record_;
        r.patronId = patronId;
        r.shortLoanNumber = slotNumber;
        r.slotDate = date;
        r.slotHour = hour;
        r.checksConfirmed = confirmFlag;
    });
}

RequestResult& C0467Request::Get(RequestResult& out, const std::string& library, const std::string& patronId,
                                 long kind) {
    return RunOperation(out, kOperations, kGet, library, [&] {
        record_->patronId = patronId;
        // GET sends its kind in the field that CREATE uses for the slot number.
        record_->shortLoanNumber = kind;
    });
}

void C0467Request::KeepCreate() {
    // A refusal (status 20) is shown with its reasons; an answer without a
    // list leaves none, so that old checks are never shown for a new booking.
    // The override permission belongs to the checks: without lines it is not read.
    items_.Take(*record_, kC0467Checks);
    // Two lines with "Y" give true; no lines with "Y" give false.
    confirmable_ = record_->lineCount > 0 && record_->overrideAllowed == "Y";
}

}  // namespace vorla::pelvo
