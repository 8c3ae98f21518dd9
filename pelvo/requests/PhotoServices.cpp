#include "pelvo/requests/PhotoServices.h"

#include <algorithm>

#include "forms/fields/FieldUtils.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::Send;

namespace {

inline constexpr CountedList<C0409Record> kC0409Lines{
    .count = &C0409Record::lineCount, .text = &C0409Record::lines, .heading = true};
inline constexpr CountedList<C0483Record> kC0483Lines{
    .count = &C0483Record::lineCount, .text = &C0483Record::lines, .heading = true};
inline constexpr CountedList<C0426Record> kC0426Lines{.count = &C0426Record::firstCount,
                                                      .text = &C0426Record::firstLines};
inline constexpr CountedList<C0426Record> kC0426Checks{.count = &C0426Record::secondCount,
                                                       .text = &C0426Record::secondLines};
inline constexpr CountedList<C0435Record> kC0435Lines{.count = &C0435Record::lineCount,
                                                      .text = &C0435Record::lines};
inline constexpr CountedList<C0431Record> kC0431Lines{.count = &C0431Record::lineCount,
                                                      .text = &C0431Record::lines};

bool PatronIdFits(const std::string& id) {
    return id.size() <= 12;
}

long StartPosition(int position) {
    return position < 0 ? 1 : static_cast<long>(position) + 1;
}

}  // namespace

// C0409 ---------------------------------------------------------------------

C0409Request::C0409Request() = default;

const std::array<C0409Request::Row, 2> C0409Request::kOperations{{
    {kList, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, &C0409Request::Start,
     &C0409Request::Keep},
    {kLine, "LINE", Send::Blank, Extra::Without, Delivered::OnZero, &C0409Request::Start,
     &C0409Request::Keep},
}};

RequestResult& C0409Request::List(RequestResult& out, const std::string& library, const std::string& patronId,
                                  const std::string& sortType, int position, long requestNumber,
                                  long requestSequence) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    if (sortType.size() > 10)
        return RefuseMisfit(out, "sort code");
    return RunOperation(out, kOperations, kList, library, [&] {
        C0409Record& r = *record_;
        r.patronId = patronId;
        r.sortCode = sortType;
        r.startPosition = StartPosition(position);
        r.requestNumber = requestNumber;
        r.requestSequence = requestSequence;
    });
}

RequestResult& C0409Request::Line(RequestResult& out, const std::string& library, std::string_view keyText) {
    const PhotoRequestKey key = ReadPhotoRequestKey(keyText);
    return RunOperation(out, kOperations, kLine, library, [&] {
        record_->requestNumber = key.requestNumber;
        record_->requestSequence = key.sequence;
    });
}

void C0409Request::Start() {
    moreFlag_ = false;
    items_.Clear();
}

void C0409Request::Keep() {
    const C0409Record& r = *record_;
    moreFlag_ = r.moreFlag == "Y";
    items_.Take(r, kC0409Lines);
    // The position counts in the whole list, not only this page: only a
    // position below the first line is replaced, by the first line.
    selectedLine_ = r.selectedPosition < 1 ? 1 : static_cast<int>(std::min<long>(r.selectedPosition, 999999));
}

// C0483 ---------------------------------------------------------------------

C0483Request::C0483Request() = default;

const std::array<C0483Request::Row, 1> C0483Request::kOperations{{
    {1, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, &C0483Request::Start, &C0483Request::Keep},
}};

RequestResult& C0483Request::List(RequestResult& out, const std::string& library, const std::string& patronId,
                                  int position) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    return RunOperation(out, kOperations, 1, library, [&] {
        C0483Record& r = *record_;
        r.patronId = patronId;
        r.startPosition = StartPosition(position);
        r.sortKey = "DATE";
    });
}

void C0483Request::Start() {
    moreFlag_ = false;
    items_.Clear();
}

void C0483Request::Keep() {
    moreFlag_ = record_->moreFlag == "Y";
    items_.Take(*record_, kC0483Lines);
}

// C0484 ---------------------------------------------------------------------

C0484Request::C0484Request() = default;

const std::array<C0484Request::Row, 3> C0484Request::kOperations{{
    {kGetDef, "GET-DEF", Send::AsLeft, Extra::Without, Delivered::OnZero, &C0484Request::StartGetDef,
     &C0484Request::KeepCharge},
    {kPut, "PUT", Send::AsLeft, Extra::Without, Delivered::OnZero, &C0484Request::StartPrint,
     &C0484Request::KeepPrint},
    {kSupply, "SUPPLY", Send::AsLeft, Extra::Without, Delivered::OnZero, &C0484Request::StartPrint, nullptr},
}};

bool C0484Request::SetRequests(const std::vector<std::string>& keyTexts) {
    record_->Clear();
    selection_.clear();
    tooMany_ = keyTexts.size() > static_cast<std::size_t>(C0484Record::kMaxRequests);
    if (tooMany_)
        return false;
    for (const std::string& text : keyTexts) {
        const PhotoRequestKey key = ReadPhotoRequestKey(text);
        selection_.push_back({key.requestNumber, key.sequence});
    }
    hasSelection_ = true;
    WriteSelection();
    return true;
}

void C0484Request::WriteSelection() {
    C0484Record& r = *record_;
    for (std::size_t i = 0; i < selection_.size(); ++i) r.requests[i] = selection_[i];
    r.requestCount = static_cast<long>(selection_.size());
}

RequestResult& C0484Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, int operation, vorla::Money charge,
                                     const PrintoutParams* params) {
    // A selection the shipment cannot carry whole is not sent at all.
    const long count = record_->requestCount;
    if (tooMany_ || (!hasSelection_ && (count < 0 || count > C0484Record::kMaxRequests)))
        return RefuseMisfit(out, "requests");
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    return RunOperation(out, kOperations, operation, library, [&] {
        C0484Record& r = *record_;
        // The selection goes out with every call, whatever the last reply
        // left in the record.
        if (hasSelection_)
            WriteSelection();
        r.patronId = patronId;
        if (operation == kPut) {
            r.charge = charge;  // a charge over its field is refused unsent
            if (params != nullptr)
                r.printout.Apply(*params);
        }
    });
}

// C0426 ---------------------------------------------------------------------

C0426Request::C0426Request() = default;

const std::array<C0426Request::Row, 2> C0426Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZeroOrField, &C0426Request::Start,
     &C0426Request::Keep},
    {kPut, "PUT", Send::AsLeft},
}};

RequestResult& C0426Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, long documentNumber, long itemSequence,
                                     int operation, const C0426Record* own) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0426Record& r = *record_;
            r.patronId = patronId;
            r.documentNumber = documentNumber;
            r.itemSequence = itemSequence;
        },
        own);
}

void C0426Request::Start() {
    patronId_.clear();
    documentNumber_ = itemSequence_ = 0;
    items_.Clear();
    // Every GET empties the reasons, so that a status-0 answer never shows
    // those of an earlier refusal.
    checks_.Clear();
}

void C0426Request::Keep() {
    const C0426Record& r = *record_;
    patronId_ = r.patronId;
    documentNumber_ = r.documentNumber;
    itemSequence_ = r.itemSequence;
    items_.Take(r, kC0426Lines);
    if (r.header.returnStatus == 20)
        checks_.Take(r, kC0426Checks);
}

// C0435 ---------------------------------------------------------------------

C0435Request::C0435Request() = default;

const std::array<C0435Request::Row, 2> C0435Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, &C0435Request::StartGet,
     &C0435Request::KeepGet},
    {kPut, "PUT", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0435Request::KeepPut},
}};

RequestResult& C0435Request::Execute(RequestResult& out, const std::string& library, long requestNumber,
                                     int operation, const C0435Record* own) {
    return RunOperation(
        out, kOperations, operation, library, [&] { record_->requestNumber = requestNumber; }, own);
}

void C0435Request::StartGet() {
    requestNumber_ = 0;
    items_.Clear();
}

void C0435Request::KeepGet() {
    requestNumber_ = record_->requestNumber;
    items_.Take(*record_, kC0435Lines);
}

// C0431 ---------------------------------------------------------------------

C0431Request::C0431Request() = default;

const std::array<C0431Request::Row, 2> C0431Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, &C0431Request::StartGet,
     &C0431Request::KeepGet},
    {kPut, "PUT", Send::AsLeft, Extra::Without, Delivered::OnZero, &C0431Request::StartPut,
     &C0431Request::KeepPut},
}};

RequestResult& C0431Request::Execute(RequestResult& out, const std::string& library, long requestNumber,
                                     int operation, const PrintoutParams* params, const C0431Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            if (params != nullptr)
                record_->printout.Apply(*params);
            record_->requestNumber = requestNumber;
        },
        own);
}

void C0431Request::StartGet() {
    requestNumber_ = 0;
    StartPut();
}

void C0431Request::StartPut() {
    printoutFile_.clear();
    items_.Clear();
}

void C0431Request::KeepGet() {
    KeepPut();
    items_.Take(*record_, kC0431Lines);
}

void C0431Request::KeepPut() {
    requestNumber_ = record_->requestNumber;
    printoutFile_ = record_->printout.file;
}

// C0433 ---------------------------------------------------------------------

C0433Request::C0433Request() = default;

const std::array<C0433Request::Row, 1> C0433Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, &C0433Request::Start, &C0433Request::Keep},
}};

RequestResult& C0433Request::Execute(RequestResult& out, const std::string& library, long requestNumber,
                                     const PrintoutParams& params) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->printout.Apply(params);
        record_->requestNumber = requestNumber;
    });
}

RequestResult& C0433Request::ExecuteEntry(RequestResult& out, const std::string& library,
                                          std::string_view entry, const PrintoutParams& params) {
    std::string field(entry.substr(0, 9));
    field.resize(9, ' ');
    return Execute(out, library, std::max(0L, FieldToLong(field.c_str(), 9)), params);
}

void C0433Request::Start() {
    requestNumber_ = 0;
    printoutFile_.clear();
}

void C0433Request::Keep() {
    requestNumber_ = record_->requestNumber;
    printoutFile_ = record_->printout.file;
}

// C0432 ---------------------------------------------------------------------

C0432Request::C0432Request() = default;

const std::array<C0432Request::Row, 1> C0432Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, &C0432Request::Start, &C0432Request::Keep},
}};

RequestResult& C0432Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, const PrintoutParams& params) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->printout.Apply(params);
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

void C0432Request::Start() {
    documentNumber_ = itemSequence_ = 0;
    printoutFile_.clear();
}

void C0432Request::Keep() {
    documentNumber_ = record_->documentNumber;
    itemSequence_ = record_->itemSequence;
    printoutFile_ = record_->printout.file;
}

}  // namespace vorla::pelvo
