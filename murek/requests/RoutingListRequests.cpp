#include "murek/requests/RoutingListRequests.h"

namespace vorla::murek {

using requests::Delivered;
using requests::Extra;
using requests::Send;

static_assert(C0311Record::DeclaredLength() == C0311Record::kWireLength);
static_assert(C0312Record::DeclaredLength() == C0312Record::kWireLength);
static_assert(C0313Record::DeclaredLength() == C0313Record::kWireLength);
static_assert(C0340Record::DeclaredLength() == C0340Record::kWireLength);
static_assert(C0320Record::DeclaredLength() == C0320Record::kWireLength);

// C0311 ---------------------------------------------------------------------

C0311Request::C0311Request() = default;

// NEW and REPLACE answer a refused field with status 20 and its position in the error number.
const std::array<C0311Request::Row, 6> C0311Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kNew, "NEW", Send::AsLeft},
    {kCorrect, "CORRECT", Send::AsLeft},
    {kReplace, "REPLACE", Send::AsLeft},
    {kDelete, "DELETE", Send::Blank},
    {kUpdate, "UPDATE", Send::AsLeft},
}};

// C0312 ---------------------------------------------------------------------

C0312Request::C0312Request() = default;

const std::array<C0312Request::Row, 2> C0312Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0312Request::Keep},
    {kSort, "SORT", Send::AsLeft},
}};

RequestResult& C0312Request::Get(RequestResult& out, const std::string& library, long documentNumber,
                                 long copySequence, long routingListNumber) {
    if (Busy())
        return RefuseBusy(out);
    // The blanked record holds an empty sort table.
    sortTooLong_ = false;
    return RunOperation(out, kOperations, kGet, library, [&] {
        record_->documentNumber = documentNumber;
        record_->copySequence = copySequence;
        record_->routingListNumber = routingListNumber;
    });
}

void C0312Request::ClearSortEntries() {
    if (Busy())
        return;
    for (auto& entry : record_->sortEntries) entry.clear();
    record_->sortCount = 0;
    sortTooLong_ = false;
}

bool C0312Request::AddSortEntry(const std::string& memberId) {
    if (Busy() || memberId.size() > static_cast<std::size_t>(C0312Record::kIdWidth))
        return false;
    C0312Record& r = *record_;
    if (r.sortCount < 0 || r.sortCount >= C0312Record::kSortSlots) {
        sortTooLong_ = true;
        return false;
    }
    r.sortEntries[static_cast<std::size_t>(r.sortCount++)] = memberId;
    return true;
}

RequestResult& C0312Request::Sort(RequestResult& out, const std::string& library, long documentNumber,
                                  long copySequence, long routingListNumber) {
    if (sortTooLong_ || record_->sortCount < 0 || record_->sortCount > C0312Record::kSortSlots)
        return RefuseMisfit(out, "sort entries");
    return RunOperation(out, kOperations, kSort, library, [&] {
        record_->documentNumber = documentNumber;
        record_->copySequence = copySequence;
        record_->routingListNumber = routingListNumber;
    });
}

// C0313 ---------------------------------------------------------------------

C0313Request::C0313Request() = default;

const std::array<C0313Request::Row, 5> C0313Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kNew, "NEW", Send::AsLeft},
    {kDelete, "DELETE", Send::AsLeft},
    {kUpdate, "UPDATE", Send::AsLeft},
    {kModify, "MODIFY", Send::AsLeft},
}};

RequestResult& C0313Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long copySequence, long routingListNumber, const std::string& memberId,
                                     int operation, const C0313Record* own) {
    if (memberId.size() > static_cast<std::size_t>(C0313Record::kIdWidth))
        return RefuseMisfit(out, "member id");
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0313Record& r = *record_;
            r.documentNumber = documentNumber;
            r.copySequence = copySequence;
            r.routingListNumber = routingListNumber;
            r.memberId = memberId;
        },
        operation == kGet ? nullptr : own);
}

bool C0313Request::SetMembers(const std::vector<std::string>& memberIds) {
    if (Busy() || memberIds.size() > static_cast<std::size_t>(C0313Record::kMemberSlots))
        return false;
    for (const auto& id : memberIds)
        if (id.size() > static_cast<std::size_t>(C0313Record::kIdWidth))
            return false;
    auto& slots = record_->memberIds;
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = i < memberIds.size() ? memberIds[i] : std::string();
    return true;
}

// C0340 ---------------------------------------------------------------------

C0340Request::C0340Request() = default;

const std::array<C0340Request::Row, 2> C0340Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0340Request::Keep},
    {kSort, "SORT", Send::AsLeft},
}};

RequestResult& C0340Request::Get(RequestResult& out, const std::string& library, long documentNumber,
                                 long copySequence, long copySubSequence, long routingListNumber) {
    if (Busy())
        return RefuseBusy(out);
    sortTooLong_ = false;
    return RunOperation(out, kOperations, kGet, library, [&] {
        C0340Record& r = *record_;
        r.documentNumber = documentNumber;
        r.copySequence = copySequence;
        r.copySubSequence = copySubSequence;
        r.routingListNumber = routingListNumber;
    });
}

void C0340Request::ClearSortEntries() {
    if (Busy())
        return;
    record_->sortEntries.fill(0);
    record_->sortCount = 0;
    sortTooLong_ = false;
}

bool C0340Request::AddSortEntry(long routingListNumber) {
    if (Busy())
        return false;
    C0340Record& r = *record_;
    if (r.sortCount < 0 || r.sortCount >= C0340Record::kSortSlots) {
        sortTooLong_ = true;
        return false;
    }
    r.sortEntries[static_cast<std::size_t>(r.sortCount++)] = routingListNumber;
    return true;
}

RequestResult& C0340Request::Sort(RequestResult& out, const std::string& library, long documentNumber,
                                  long copySequence) {
    if (sortTooLong_ || record_->sortCount < 0 || record_->sortCount > C0340Record::kSortSlots)
        return RefuseMisfit(out, "sort entries");
    return RunOperation(out, kOperations, kSort, library, [&] {
        record_->documentNumber = documentNumber;
        record_->copySequence = copySequence;
    });
}

// C0320 ---------------------------------------------------------------------

C0320Request::C0320Request() = default;

const std::array<C0320Request::Row, 1> C0320Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0320Request::Keep},
}};

RequestResult& C0320Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long copySequence, long routingListNumber,
                                     const PrintoutParams& printout) {
    return RunOperation(out, kOperations, 1, library, [&] {
        C0320Record& r = *record_;
        r.printout.Apply(printout);
        r.documentNumber = documentNumber;
        r.copySequence = copySequence;
        r.routingListNumber = routingListNumber;
    });
}

}  // namespace vorla::murek
