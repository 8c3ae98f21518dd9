#include "catalog/records/requests/InventoryRequests.h"

namespace vorla::catalog {

using requests::FirstTooLong;
using requests::kLibraryCodeWidth;
using requests::RequestRoad;

// C0914 ---------------------------------------------------------------------

C0914Request::C0914Request() = default;

const std::array<C0914Request::Row, 5> C0914Request::kOperations{{
    {kPermission, "PERMISSION", Send::Blank},
    {kCheck, "CHECK", Send::Blank},
    {kCount, "COUNT", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0914Request::KeepCounts},
    {kSingle, "SINGLE", Send::AsLeft, Extra::Without, Delivered::OnZero, &C0914Request::StartSingle,
     &C0914Request::KeepSingle},
    {kPrint, "PRINT", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0914Request::KeepPrint},
}};

RequestResult& C0914Request::SendMarking(RequestResult& out, int operation, const std::string& library,
                                         const MarkingValues* values) {
    return RunCatalog(out, kOperations, operation, library, [&] {
        // The header that SINGLE and PRINT send again.
        library_ = library;
        headerKept_ = true;
        if (values == nullptr)
            return;
        C0914Record& r = *record_;
        r.shelfReport = values->shelfReport;
        r.processStatuses = values->processStatuses;
        r.wantPopup = YesNo(values->wantPopup);
        r.notInDatabase = YesNo(values->notInDatabase);
        r.onLoan = YesNo(values->onLoan);
        r.lostOrMissing = YesNo(values->lostOrMissing);
        r.notInPlace = YesNo(values->notInPlace);
    });
}

RequestResult& C0914Request::Permission(RequestResult& out, const std::string& library) {
    return SendMarking(out, kPermission, library, nullptr);
}

RequestResult& C0914Request::Check(RequestResult& out, const std::string& library,
                                   const MarkingValues& values) {
    return SendMarking(out, kCheck, library, &values);
}

RequestResult& C0914Request::Count(RequestResult& out, const std::string& library,
                                   const MarkingValues& values) {
    return SendMarking(out, kCount, library, &values);
}

RequestResult& C0914Request::Single(RequestResult& out, const std::string& barcode, bool singleFlag) {
    // Without a marking begun there is no library to send the barcode to.
    if (!headerKept_)
        return RefuseMisfit(out, "library code");
    return RunCatalog(out, kOperations, kSingle, library_, [&] {
        record_->barcode = barcode;
        record_->singleFlag = YesNo(singleFlag);
    });
}

RequestResult& C0914Request::Print(RequestResult& out, const requests::PrintoutParams& params) {
    if (!headerKept_)
        return RefuseMisfit(out, "library code");
    return RunCatalog(out, kOperations, kPrint, library_, [&] {
        record_->parameterCount = params.number;
        record_->parameters = params.deviceNames;
    });
}

void C0914Request::KeepCounts() {
    firstCount_ = record_->firstCount;
    secondCount_ = record_->secondCount;
}

void C0914Request::StartSingle() {
    record_->singleAnswer.clear();
    singleAnswer_.clear();
}

void C0914Request::KeepSingle() {
    singleAnswer_ = record_->singleAnswer;
}

void C0914Request::KeepPrint() {
    printoutFile_ = record_->printoutFile;
}

// C0917 ---------------------------------------------------------------------

C0917Request::C0917Request() {
    subFunction_ = "GET-LIST";
}

const std::array<C0917Request::Row, 3> C0917Request::kOperations{{
    {kGetXml, "GET-XML", Send::Blank},
    {kGetPath, "GET-PATH", Send::AsLeft},
    // The result file is read whatever the status: 26 and the errors name one too.
    {kPutXml, "PUT-XML", Send::AsLeft, Extra::Without, Delivered::Always, &C0917Request::StartPut,
     &C0917Request::KeepPut},
}};

void C0917Request::SetLibrary(const std::string& library) {
    library_ = library;
    resultFile_.clear();
    InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"}}));
}

RequestResult& C0917Request::RunRow(RequestResult& out, const Row& row, const std::function<void()>& keys,
                                    const C0917Record* own) {
    RequestRoad road;
    road.subFunction = row.subFunction;
    road.library = library_;
    road.blankFirst = row.send == Send::Blank;
    road.delivered = row.delivered;
    return Run(
        out, road,
        [&] {
            if (own != nullptr)
                record_->TakeBody(*own);
            if (row.start)
                (this->*row.start)();
            if (keys)
                keys();
        },
        [&] {
            if (row.keep)
                (this->*row.keep)();
        });
}

RequestResult& C0917Request::GetXml(RequestResult& out) {
    return RunRow(out, kOperations[0], {}, nullptr);
}

RequestResult& C0917Request::GetPath(RequestResult& out, const C0917Record* own) {
    return RunRow(out, kOperations[1], {}, own);
}

RequestResult& C0917Request::PutXml(RequestResult& out, const std::string& serverFile,
                                    const C0917Record* own) {
    return RunRow(
        out, kOperations[2], [&] { record_->serverFile = serverFile; }, own);
}

void C0917Request::StartPut() {
    // A result name left by an earlier reply must not come back as this one's.
    resultFile_.clear();
    record_->resultFile.clear();
}

void C0917Request::KeepPut() {
    resultFile_ = record_->resultFile;
}

}  // namespace vorla::catalog
