#include "pelvo/requests/PatronListServices.h"

#include "requests/ContinuedPages.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::FieldCodec;
using requests::Send;

namespace {

inline constexpr CountedList<C0405Record> kC0405Lines{
    .count = &C0405Record::lineCount, .text = &C0405Record::lines, .heading = true};
inline constexpr CountedList<C0407Record> kC0407Lines{
    .count = &C0407Record::lineCount, .text = &C0407Record::lines, .heading = true};
inline constexpr CountedList<C0407Record> kC0407Line{.count = &C0407Record::lineCount,
                                                     .text = &C0407Record::lines};
inline constexpr CountedList<C0465Record> kC0465Lines{
    .count = &C0465Record::lineCount, .text = &C0465Record::lines, .heading = true};
inline constexpr CountedList<C0478Record> kC0478Lines{
    .count = &C0478Record::lineCount, .text = &C0478Record::lines, .heading = true};

constexpr int kPatronIdWidth = 12;

bool PatronIdFits(const std::string& id) {
    return id.size() <= static_cast<std::size_t>(kPatronIdWidth);
}

// The start position of a page: 1 for the first page (-1), else after the
// caller's last position.
long StartPosition(int position) {
    return position < 0 ? 1 : static_cast<long>(position) + 1;
}

}  // namespace

// C0405 ---------------------------------------------------------------------

const std::array<C0405Request::Row, 1> C0405Request::kOperations{{
    {1, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, &C0405Request::Start, &C0405Request::Keep},
}};

RequestResult& C0405Request::List(RequestResult& out, const std::string& library, const std::string& patronId,
                                  std::string_view startKey) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    const RequestKey key = ReadRequestKey(startKey);
    return RunOperation(out, kOperations, 1, library, [&] {
        C0405Record& r = *record_;
        r.patronId = patronId;
        r.documentNumber = key.documentNumber;
        r.itemSequence = key.itemSequence;
        r.requestSequence = key.requestSequence;
    });
}

void C0405Request::Start() {
    moreFlag_ = false;
    items_.Clear();
}

void C0405Request::Keep() {
    moreFlag_ = record_->moreFlag == "Y";
    items_.Take(*record_, kC0405Lines);
}

// C0407 ---------------------------------------------------------------------

const std::array<C0407Request::Row, 2> C0407Request::kOperations{{
    {kList, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, &C0407Request::Start,
     &C0407Request::KeepList},
    {kLine, "LINE", Send::Blank, Extra::Without, Delivered::OnZero, &C0407Request::Start,
     &C0407Request::KeepLine},
}};

RequestResult& C0407Request::List(RequestResult& out, const std::string& library, const std::string& patronId,
                                  const std::string& sortType, int position) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    if (sortType.size() > 20)
        return RefuseMisfit(out, "loan sort code");
    return RunOperation(out, kOperations, kList, library, [&] {
        C0407Record& r = *record_;
        r.patronId = patronId;
        r.sortCode = sortType;
        r.startPosition = StartPosition(position);
    });
}

RequestResult& C0407Request::Line(RequestResult& out, const std::string& library, long documentNumber,
                                  long itemSequence) {
    return RunOperation(out, kOperations, kLine, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

RequestResult& C0407Request::ListAll(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const std::string& sortType,
                                     std::vector<std::string>& lines) {
    if (Busy())
        return RefuseBusy(out);
    lines.clear();
    allCut_ = false;
    const int positionWidth = C0407Record::Place(&C0407Record::startPosition).width;
    const requests::PageCollection collection = requests::CollectContinuedPages(
        kMaxPages,
        [&](bool first) {
            List(out, library, patronId, sortType, first ? -1 : static_cast<int>(lines.size()));
            return out.status == 0;
        },
        [&] {
            const std::size_t before = lines.size();
            lines.insert(lines.end(), items_.Texts().begin(), items_.Texts().end());
            if (items_.Flagged())
                allCut_ = true;
            return requests::ContinuedPage{lines.size() - before, moreFlag_,
                                 FieldCodec::FitsLong(static_cast<long>(lines.size()) + 1, positionWidth)};
        });
    allCut_ = allCut_ || collection.cut;
    return out;
}

void C0407Request::Start() {
    renewAllowed_ = moreFlag_ = false;
    items_.Clear();
}

void C0407Request::KeepList() {
    renewAllowed_ = record_->renewAllAllowed == "Y";
    moreFlag_ = record_->moreFlag == "Y";
    items_.Take(*record_, kC0407Lines);
}

void C0407Request::KeepLine() {
    items_.Take(*record_, kC0407Line);
}

// C0482, C0408 --------------------------------------------------------------

const std::array<C0482Request::Row, 1> C0482Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0482Request::Keep},
}};

RequestResult& C0482Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    return RunOperation(out, kOperations, 1, library, [&] { record_->patronId = patronId; });
}

const std::array<C0408Request::Row, 1> C0408Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0408Request::Keep},
}};

RequestResult& C0408Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

// C0465 ---------------------------------------------------------------------

const std::array<C0465Request::Row, 1> C0465Request::kOperations{{
    {1, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, &C0465Request::Start, &C0465Request::Keep},
}};

RequestResult& C0465Request::List(RequestResult& out, const std::string& library, const std::string& patronId,
                                  int position) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->patronId = patronId;
        record_->startPosition = StartPosition(position);
    });
}

void C0465Request::Start() {
    moreFlag_ = false;
    items_.Clear();
}

void C0465Request::Keep() {
    moreFlag_ = record_->moreFlag == "Y";
    items_.Take(*record_, kC0465Lines);
}

// C0478 ---------------------------------------------------------------------

const std::array<C0478Request::Row, 2> C0478Request::kOperations{{
    {kList, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, &C0478Request::Start,
     &C0478Request::Keep},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, &C0478Request::Start,
     &C0478Request::KeepDelete},
}};

RequestResult& C0478Request::List(RequestResult& out, const std::string& library, const std::string& patronId,
                                  std::string_view startKey) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    const long number = startKey.empty() ? 0 : ReadPhotoRequestKey(startKey).requestNumber;
    return RunOperation(out, kOperations, kList, library, [&] {
        record_->patronId = patronId;
        record_->requestNumber = number;
    });
}

RequestResult& C0478Request::Delete(RequestResult& out, const std::string& library, long requestNumber,
                                    bool letter, const std::string& note, const PrintoutParams& params) {
    return RunOperation(out, kOperations, kDelete, library, [&] {
        C0478Record& r = *record_;
        r.printout.Apply(params);
        r.requestNumber = requestNumber;
        r.note = note;
        r.deletionLetter = YesNo(letter);
    });
}

void C0478Request::Start() {
    moreFlag_ = false;
    items_.Clear();
}

void C0478Request::Keep() {
    moreFlag_ = record_->moreFlag == "Y";
    items_.Take(*record_, kC0478Lines);
}

void C0478Request::KeepDelete() {
    printoutFile_ = record_->printout.file;
    Keep();
}

// C0452 ---------------------------------------------------------------------

const std::array<C0452Request::Row, 1> C0452Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0452Request::Keep},
}};

RequestResult& C0452Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    sentPatronId_ = patronId;
    return RunOperation(out, kOperations, 1, library, [&] { record_->patronId = patronId; });
}

void C0452Request::Keep() {
    patronId_ = sentPatronId_;
    addressesEditable_ = record_->addressChangeAllowed == "Y";
    idsEditable_ = record_->idListAllowed == "Y";
}

// C0464 ---------------------------------------------------------------------

const std::array<C0464Request::Row, 2> C0464Request::kOperations{{
    {kUpdate, "UPDATE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0464Request::Keep},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0464Request::Keep},
}};

RequestResult& C0464Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& patronId, const std::string& location,
                                     const std::string& extension, int operation) {
    if (!PatronIdFits(patronId))
        return RefuseMisfit(out, "patron id");
    if (location.size() > 100)
        return RefuseMisfit(out, "file name");
    if (extension.size() > 10)
        return RefuseMisfit(out, "picture type");
    return RunOperation(out, kOperations, operation, library, [&] {
        C0464Record& r = *record_;
        r.patronId = patronId;
        r.fileName = location;
        r.pictureType = extension;
    });
}

}  // namespace vorla::pelvo
