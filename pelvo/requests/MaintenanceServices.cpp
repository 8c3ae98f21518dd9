#include "pelvo/requests/MaintenanceServices.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::Send;

namespace {

inline constexpr CountedList<C0475Record> kC0475Lines{
    .count = &C0475Record::lineCount, .text = &C0475Record::lines, .heading = true};

}  // namespace

// C0474 ---------------------------------------------------------------------

C0474Request::C0474Request() = default;

const std::array<C0474Request::Row, 2> C0474Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kPut, "PUT", Send::AsLeft},
}};

RequestResult& C0474Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     int operation, const C0474Record* own) {
    return RunOperation(
        out, kOperations, operation, library, [&] { record_->documentNumber = documentNumber; }, own);
}

// C0475 ---------------------------------------------------------------------

const std::array<C0475Request::Row, 1> C0475Request::kOperations{{
    {1, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, &C0475Request::Start, &C0475Request::Keep},
}};

RequestResult& C0475Request::List(RequestResult& out, const std::string& library, long documentNumber,
                                  long itemSequence, long recordNumber, const std::string& selection) {
    if (selection.size() > 10)
        return RefuseMisfit(out, "selection text");
    return RunOperation(out, kOperations, 1, library, [&] {
        C0475Record& r = *record_;
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        r.number5 = recordNumber;
        r.text10 = selection;
    });
}

void C0475Request::Start() {
    items_.Clear();
    moreFlag_ = false;
}

void C0475Request::Keep() {
    moreFlag_ = record_->moreFlag == "Y";
    items_.Take(*record_, kC0475Lines);
}

// C0476 ---------------------------------------------------------------------

C0476Request::C0476Request() = default;

const std::array<C0476Request::Row, 5> C0476Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kPut, "PUT", Send::AsLeft},
    {kSend, "SEND", Send::AsLeft, Extra::With},
    {kCheckIn, "CHECK-IN", Send::AsLeft},
    {kDelete, "DELETE", Send::AsLeft},
}};

RequestResult& C0476Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, long recordNumber, int operation,
                                     const C0476Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0476Record& r = *record_;
            r.documentNumber = documentNumber;
            r.itemSequence = itemSequence;
            r.recordNumber = recordNumber;
        },
        own);
}

}  // namespace vorla::pelvo
