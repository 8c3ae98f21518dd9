#include "pelvo/requests/BookingServices.h"

#include <algorithm>

#include "requests/FieldCodec.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::FieldCodec;
using requests::Send;

namespace {

inline constexpr CountedList<C0471Record> kC0471Items{.count = &C0471Record::itemCount,
                                                      .text = &C0471Record::items};
inline constexpr CountedList<C0472Record> kC0472Lines{.count = &C0472Record::lineCount,
                                                      .text = &C0472Record::lines};
inline constexpr CountedList<C0415Record> kC0415Lines{.count = &C0415Record::lineCount,
                                                      .text = &C0415Record::lines};

}  // namespace

// C0471 ---------------------------------------------------------------------

const std::array<C0471Request::Row, 10> C0471Request::kOperations{{
    {kGetDef, "GET_DEF", Send::Blank, Extra::Without, Delivered::Answered, nullptr, &C0471Request::Keep},
    {kPatronBk, "PATRON_BK", Send::Blank, Extra::Without, Delivered::Answered, nullptr, &C0471Request::Keep},
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::Answered, &C0471Request::ClearKey,
     &C0471Request::Keep},
    {kCreate, "CREATE", Send::AsLeft, Extra::Without, Delivered::Answered, nullptr, &C0471Request::Keep},
    {kReplace, "REPLACE", Send::AsLeft, Extra::Without, Delivered::Answered, nullptr, &C0471Request::Keep},
    {kDeliver, "DELIVER", Send::AsLeft, Extra::Without, Delivered::Answered, nullptr, &C0471Request::Keep},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::Answered, nullptr, &C0471Request::Keep},
    {kRealloc, "REALLOC", Send::Blank, Extra::Without, Delivered::Answered, nullptr, &C0471Request::Keep},
    {kPrint, "PRINT", Send::AsLeft, Extra::Without, Delivered::Answered, nullptr, &C0471Request::Keep},
    {kLoan, "LOAN", Send::Blank, Extra::Without, Delivered::Answered, nullptr, &C0471Request::Keep},
}};

RequestResult& C0471Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const Inputs& inputs, const C0471Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0471Record& r = *record_;
            if (operation == kGetDef || operation == kPatronBk)
                r.patronId = inputs.patronId;
            if (!inputs.confirmFlag.empty())
                r.confirmFlag = inputs.confirmFlag;
            if (inputs.printout)
                PrintoutBlock::Apply(*inputs.printout, r.printNumber, r.printDevices);
            r.documentNumber = inputs.documentNumber;
            r.itemSequence = inputs.itemSequence;
            r.bookingSequence = inputs.bookingSequence;
        },
        own);
}

RequestResult& C0471Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& subFunction, long documentNumber, long itemSequence,
                                     long bookingSequence) {
    Row row{0, subFunction, Send::AsLeft, Extra::Without, Delivered::Answered, nullptr, &C0471Request::Keep};
    return RunRow(out, row, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        record_->bookingSequence = bookingSequence;
    });
}

void C0471Request::Keep() {
    const C0471Record& r = *record_;
    // Warnings come with status 20 and are shown before the call is repeated;
    // the key is the booking's only when the server accepted the call.
    moreFlag_ = r.moreFlag == "Y";
    items_.Take(r, kC0471Items);
    if (r.header.returnStatus == 0)
        key_ = {r.documentNumber, r.itemSequence, r.bookingSequence};
}

// C0472 ---------------------------------------------------------------------

const std::array<C0472Request::Row, 1> C0472Request::kOperations{{
    {1, "", Send::AsLeft, Extra::Without, Delivered::OnZero, &C0472Request::Start, &C0472Request::Keep},
}};

C0472Request::C0472Request() {
    ResetFilters();
}

RequestResult& C0472Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, long bookingSequence,
                                     const std::string& subFunction) {
    Row row = kOperations[0];
    row.subFunction = subFunction;
    return RunRow(out, row, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        record_->bookingSequence = bookingSequence;
        record_->filters = filters_;
    });
}

void C0472Request::ResetFilters() {
    static constexpr std::string_view kStandard[] = {"SUB_LIBRARY",  "END_DATE",       "END_HOUR",
                                                     "START_DATE",   "START_HOUR",     "MATERIAL_TYPE",
                                                     "DELIVERY_LOC", "DELIVERY_METHOD"};
    for (BookingFilter& slot : filters_) slot = {};
    std::size_t i = 0;
    for (std::string_view name : kStandard) filters_[i++].name = std::string(name);
    filters_[i] = {"ACTIVE_BOOKING", "N"};
    record_->filters = filters_;
}

std::string C0472Request::GetFilter(std::string_view name) const {
    if (name.empty())
        return {};
    for (const BookingFilter& slot : filters_)
        if (slot.name == name)
            return slot.value;
    return {};
}

int C0472Request::SetFilter(std::string_view name, std::string_view value) {
    if (name.empty() || name.size() > BookingFilter::kNameWidth || value.size() > BookingFilter::kValueWidth)
        return 0;
    for (BookingFilter& slot : filters_)
        if (slot.name == name) {
            slot.value = std::string(value);
            record_->filters = filters_;
            return 1;
        }
    for (BookingFilter& slot : filters_)
        if (slot.name.empty()) {
            slot = {std::string(name), std::string(value)};
            record_->filters = filters_;
            return 1;
        }
    return 0;
}

void C0472Request::Start() {
    items_.Clear();
    moreFlag_ = false;
}

void C0472Request::Keep() {
    moreFlag_ = record_->moreFlag == "Y";
    items_.Take(*record_, kC0472Lines);
}

// C0415 ---------------------------------------------------------------------

RequestResult& C0415Request::Collect(RequestResult& out, const std::string& library,
                                     const std::string& subFunction, long documentNumber, long itemSequence,
                                     const std::string& patronId, bool option) {
    if (Busy())
        return RefuseBusy(out);
    items_.clear();
    places_.clear();
    joined_.clear();
    pages_ = 0;
    cut_ = false;
    const Row first{1, subFunction, Send::Blank, Extra::Without, Delivered::OnZero};
    Row next = first;
    next.send = Send::AsLeft;
    const int positionWidth = C0415Record::Place(&C0415Record::position).width;

    const requests::PageCollection collection = requests::CollectContinuedPages(
        kMaxPages,
        [&](bool isFirst) {
            if (isFirst)
                RunRow(out, first, library, [&] {
                    C0415Record& r = *record_;
                    r.documentNumber = documentNumber;
                    r.itemSequence = itemSequence;
                    r.patronId = patronId;
                    r.option = YesNo(option);
                    r.moreFlag = "Y";
                    r.position = 0;
                });
            else
                RunRow(out, next, library);
            return out.status == 0;
        },
        [&] {
            const C0415Record& r = *record_;
            // Each page is cut from its own field, so that blanks the unpacking
            // took from one page's end cannot shift the next page's lengths.
            requests::SplitTextListViews(r.lines, static_cast<std::size_t>(kC0415Lines.Width()), r.lineCount,
                                         static_cast<std::size_t>(kC0415Lines.Width()) / 4,
                                         requests::LengthRule::CountsDigits, pageCut_);
            if (pageCut_.broken || pageCut_.truncated)
                cut_ = true;
            // The page's lines are kept as places in the joined text, which
            // grows page by page; the views are made once it is complete.
            const std::size_t base = joined_.size();
            for (std::string_view line : pageCut_.entries)
                places_.push_back(
                    {base + static_cast<std::size_t>(line.data() - r.lines.data()), line.size()});
            joined_.append(r.lines, 0, std::min(pageCut_.consumed, r.lines.size()));
            const std::size_t added = pageCut_.entries.size();
            return requests::ContinuedPage{added, r.moreFlag == "Y",
                                 FieldCodec::FitsLong(r.position, positionWidth) && r.position >= 0,
                                 !pageCut_.broken && !pageCut_.truncated};
        });
    pages_ = collection.pages;
    cut_ = cut_ || collection.cut;
    items_.reserve(places_.size());
    for (const Place& place : places_)
        items_.push_back(std::string_view(joined_).substr(place.at, place.size));
    return out;
}

}  // namespace vorla::pelvo
