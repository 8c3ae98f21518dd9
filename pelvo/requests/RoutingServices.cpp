/*
 * Sends the reading-room lists and moves through two Execute functions that share one record and
 * one table. The list version copies the LIST row, puts the caller's sub-function in it and keeps
 * the reply; the other picks a row by number and fills only patron, item and sub-library. As every
 * row blanks the record, Keep() has to take the list out of it.
 */
#include "pelvo/requests/RoutingServices.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::Send;

namespace {

inline constexpr CountedList<C0451Record> kC0451Lines{.count = &C0451Record::lineCount,
                                                      .text = &C0451Record::lines};

}  // namespace

const std::array<C0451Request::Row, 6> C0451Request::kOperations{{
    {kToReadingRoom, "TORR", Send::Blank},
    {kFromReadingRoom, "FROMRR", Send::Blank},
    {kAllToReadingRoom, "ALLTO_RR", Send::Blank},
    {kAllFromReadingRoom, "ALLFROM_RR", Send::Blank},
    {kReroute, "REROUTE", Send::Blank},
    {kList, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0451Request::Keep},
}};

RequestResult& C0451Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& subFunction, const std::string& subLibrary,
                                     const std::string& patronId, long position) {
    // Index 5 is the LIST row, numbered 6 in the enum, so the table's order matters here.
    Row row = kOperations[5];
    row.subFunction = subFunction;
    return RunRow(out, row, library, [&] {
        C0451Record& r = *record_;
        r.patronId = patronId;
        r.subLibrary = subLibrary;
        // -1 gives 1, and 20 gives 21.
        r.startPosition = position < 0 ? 1 : position + 1;
    });
}

RequestResult& C0451Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const Inputs& inputs) {
    return RunOperation(out, kOperations, operation, library, [&] {
        C0451Record& r = *record_;
        r.patronId = inputs.patronId;
        r.itemKey = inputs.itemKey;
        r.subLibrary = inputs.subLibrary;
    });
}

void C0451Request::Keep() {
    patronId_ = record_->patronId;
    moreFlag_ = record_->moreFlag == "Y";
    items_.Take(*record_, kC0451Lines);
}

}  // namespace vorla::pelvo
