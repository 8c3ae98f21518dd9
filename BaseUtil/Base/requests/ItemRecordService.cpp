#include "requests/ItemRecordService.h"

namespace vorla::requests {

const std::array<C0138Request::Row, 15> C0138Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With},
    {kNew, "NEW", Send::AsLeft, Extra::With},
    {kReplace, "REPLACE", Send::AsLeft, Extra::With},
    {kDelete, "DELETE", Send::Blank, Extra::With, Delivered::OnZero, &C0138Request::StartDelete,
     &C0138Request::KeepDelete},
    {kDeleteConfirmed, "DELETE", Send::Blank, Extra::With, Delivered::OnZero,
     &C0138Request::StartDeleteConfirmed, &C0138Request::KeepDelete},
    {kBind, "BIND", Send::AsLeft, Extra::With},
    {kCorrect, "CORRECT", Send::AsLeft, Extra::With},
    {kBindInfo, "BIND-INFO", Send::AsLeft, Extra::With},
    {kGetSubscr, "GET-SUBSCR", Send::Blank, Extra::With},
    {kChkPrm, "CHK-PRM", Send::AsLeft, Extra::With},
    {kChkPrm1, "CHK-PRM-1", Send::AsLeft, Extra::With, Delivered::OnZero, &C0138Request::StartChkPrm1No},
    {kChkPrm1Yes, "CHK-PRM-1", Send::AsLeft, Extra::With, Delivered::OnZero, &C0138Request::StartChkPrm1Yes},
    {kNewChk, "NEW-CHK", Send::AsLeft, Extra::With},
    {kDeleteHis, "DELETE-HIS", Send::Blank, Extra::Without},
    {kGOItem, "G-O-ITEM", Send::AsLeft, Extra::Without},
}};

void C0138Request::StartDelete() {
    // Every outcome starts cleared, so a failed DELETE leaves none standing
    // from an earlier item.
    loans_ = holds_ = photocopies_ = claims_ = shortTerm_ = fullSlot_ = blocked_ = false;
    confirmation_ = "N";
    record_->confirmation = confirmation_;
}

void C0138Request::StartDeleteConfirmed() {
    StartDelete();
    confirmation_ = "Y";
    record_->confirmation = confirmation_;
}

void C0138Request::StartChkPrm1No() {
    record_->confirmation.assign(1, 'N');
}

void C0138Request::StartChkPrm1Yes() {
    record_->confirmation.assign(1, 'Y');
}

void C0138Request::KeepDelete() {
    const C0138Record& r = *record_;
    loans_ = r.hasLoans == "Y";
    holds_ = r.hasHolds == "Y";
    photocopies_ = r.hasPhotocopyRequests == "Y";
    claims_ = r.hasClaims == "Y";
    shortTerm_ = r.hasShortTermRequests == "Y";
    fullSlot_ = r.hasFullSlot == "Y";
    blocked_ = loans_ || holds_ || photocopies_ || claims_ || shortTerm_ || fullSlot_;
}

RequestResult& C0138Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long secondKey, int operation, const std::vector<long>& items,
                                     const C0138Record* own) {
    const bool binds = operation == kBind || operation == kBindInfo;
    if (binds && items.size() > C0138Record::kMaxBindItems)
        return RefuseMisfit(out, "item sequences");
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0138Record& r = *record_;
            r.documentNumber = documentNumber;
            if (operation == kGetSubscr)
                r.copySequence = secondKey;
            else
                r.itemSequence = secondKey;
            r.historySequence = 0;
            if (binds) {
                r.listCount = static_cast<long>(items.size());
                if (!items.empty())
                    PutList(r.itemSequences, r.listCount, items);
            }
        },
        own);
}

RequestResult& C0138Request::DeleteHis(RequestResult& out, const std::string& library, long documentNumber,
                                       long itemSequence, long historySequence) {
    return RunOperation(out, kOperations, kDeleteHis, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        record_->historySequence = historySequence;
    });
}

RequestResult& C0138Request::GOItem(RequestResult& out, const std::string& library, long documentNumber,
                                    const std::string& orderNumber) {
    return RunOperation(out, kOperations, kGOItem, library, [&] {
        record_->documentNumber = documentNumber;
        record_->orderNumber = orderNumber;
        record_->historySequence = 0;
    });
}

// Constructors out of line, so that this library instantiates every record
// (and registers its wire length) whether or not a program calls it.
C0138Request::C0138Request() = default;

}  // namespace vorla::requests
