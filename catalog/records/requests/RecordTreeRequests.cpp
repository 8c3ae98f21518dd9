/*
 * Runs five catalog requests and keeps what their replies bring. An Execute or Get hands
 * RunCatalog an operation table, a row index and a lambda that fills record_; the row names the
 * Keep method that copies the reply out of that same record_ into the members the getters read.
 * C1504 turns check codes, such as C1503 keeps, into lines. C0228 carries state between calls: the
 * page keys and flags kept from one reply go out with the next request.
 */
#include "catalog/records/requests/RecordTreeRequests.h"

#include <algorithm>

namespace vorla::catalog {

// C1503 ---------------------------------------------------------------------

C1503Request::C1503Request() = default;

// Read whatever the status: only status 20 leads the caller to use them.
const std::array<C1503Request::Row, 1> C1503Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::Always, nullptr, &C1503Request::Keep},
}};

RequestResult& C1503Request::Execute(RequestResult& out, const std::string& library, const TreeMove& move) {
    return RunCatalog(out, kOperations, 0, library, [&] {
        C1503Record& r = *record_;
        r.movedKey = move.movedKey;
        r.movedKind = move.movedKind;
        r.parentKey = move.parentKey;
        r.parentKind = move.parentKind;
    });
}

void C1503Request::Keep() {
    codes_.Take(record_->checkCodes);
    checkText_ = record_->checkText;
}

// C1504 ---------------------------------------------------------------------

C1504Request::C1504Request() = default;

const std::array<C1504Request::Row, 1> C1504Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C1504Request::Keep},
}};

RequestResult& C1504Request::Execute(RequestResult& out, const std::string& library,
                                     const OverrideSelection& codes, const std::string& contextText) {
    return RunCatalog(out, kOperations, 0, library, [&] {
        record_->codes = codes.Text();
        record_->contextText = contextText;
    });
}

RequestResult& C1504Request::ExecuteList(RequestResult& out, const std::string& library,
                                         const std::vector<int>& codes, const std::string& contextText) {
    OverrideSelection list;
    // The list is built before anything is sent, so codes that do not fit end here and the lines
    // of an earlier reply stay as they were.
    if (!MakeCodeList(codes, list))
        return RefuseMisfit(out, "codes");
    return Execute(out, library, list, contextText);
}

void C1504Request::Keep() {
    lines_.Take(*record_, kLines);
}

// C1506 ---------------------------------------------------------------------

C1506Request::C1506Request() = default;

const std::array<C1506Request::Row, 1> C1506Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C1506Request::Keep},
}};

RequestResult& C1506Request::Execute(RequestResult& out, const std::string& library, long documentNumber) {
    return RunCatalog(out, kOperations, 0, library, [&] { record_->documentNumber = documentNumber; });
}

void C1506Request::Keep() {
    const C1506Record& r = *record_;
    const long places = C1506Record::kEntryPlaces;
    // Clamped before it is added to an iterator, so the copy stays inside the array: 900 gives 800
    // entries, -1 gives none.
    const long count = std::clamp<long>(r.entryCount, 0, places);
    // Tested on the raw count, since the clamped one no longer shows the excess; a negative count
    // sets the flag too.
    cut_ = r.entryCount < 0 || r.entryCount > places;
    entries_.assign(r.entries.begin(), r.entries.begin() + count);
    // Checked against the clamped count, so a nonzero value less one is a valid index into
    // entries_. With 3 entries, 3 is kept and 4 becomes 0.
    current_ = r.currentEntry >= 1 && r.currentEntry <= count ? r.currentEntry : 0;
}

// C0227 ---------------------------------------------------------------------

C0227Request::C0227Request() = default;

const std::array<C0227Request::Row, 1> C0227Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0227Request::Keep},
}};

RequestResult& C0227Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     const std::string& sortType, long pageKey) {
    return RunCatalog(out, kOperations, 0, library, [&] {
        C0227Record& r = *record_;
        r.documentNumber = documentNumber;
        r.sortType = sortType;
        r.pageKey = pageKey;
    });
}

void C0227Request::Keep() {
    lines_.Take(*record_, kLines);
    // Anything but exactly "Y", an empty flag included, means no further page.
    more_ = record_->moreFlag == "Y";
}

// C0228 ---------------------------------------------------------------------

C0228Request::C0228Request() = default;

const std::array<C0228Request::Row, 2> C0228Request::kOperations{{
    {0, "GET", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0228Request::Keep},
    {1, "GET-B", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0228Request::Keep},
}};

// Clears only the paging state that Get sends; the kept lines, library and start text stay until
// the next Keep.
void C0228Request::Reset() {
    firstPageKey_ = lastPageKey_ = 0;
    moreAfter_ = moreBefore_ = false;
}

RequestResult& C0228Request::Get(RequestResult& out, const std::string& library,
                                 const std::string& displayMode, const std::string& listCode,
                                 const std::string& startText, PageDirection direction) {
    const bool backward = direction == PageDirection::Backward;
    // The index picks between two rows that differ only in sub-function; both replies go through
    // the same Keep.
    return RunCatalog(out, kOperations, backward ? 1 : 0, library, [&] {
        C0228Record& r = *record_;
        r.listCode = listCode;
        r.displayMode = displayMode;
        r.startText = startText;
        // Position of the page last kept, unless Reset or SetFirstPageKey changed it since. The
        // service gets both keys and both flags whichever direction is asked.
        r.firstPageKey = firstPageKey_;
        r.lastPageKey = lastPageKey_;
        r.moreAfter = YesNo(moreAfter_);
        r.moreBefore = YesNo(moreBefore_);
        // The direction changes as soon as the record is filled, while library and start text wait
        // in the pending members until Keep takes them over.
        direction_ = direction;
        pendingLibrary_ = library;
        pendingStartText_ = startText;
    });
}

// Replaces lines, keys, flags, library and start text together, so they describe one and the same
// page. A call that does not get here leaves the former page whole, and paging can go on from it.
void C0228Request::Keep() {
    const C0228Record& r = *record_;
    library_ = pendingLibrary_;
    startText_ = pendingStartText_;
    moreAfter_ = r.moreAfter == "Y";
    moreBefore_ = r.moreBefore == "Y";
    firstPageKey_ = r.firstPageKey;
    lastPageKey_ = r.lastPageKey;
    lines_.Take(r, kLines);
}

}  // namespace vorla::catalog
