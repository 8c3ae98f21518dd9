#include "pelvo/requests/PhotoTextServices.h"

namespace vorla::pelvo {

using requests::Delivered;
using requests::Extra;
using requests::Send;

namespace {

inline constexpr CountedList<C0410Record> kC0410Lines{.count = &C0410Record::lineCount,
                                                      .text = &C0410Record::lines};
inline constexpr CountedList<C0416Record> kC0416First{.count = &C0416Record::firstCount,
                                                      .text = &C0416Record::lines};
inline constexpr CountedList<C0416Record> kC0416Second{.count = &C0416Record::secondCount,
                                                       .text = &C0416Record::lines,
                                                       .heading = true,
                                                       .follows = &kC0416First};

}  // namespace

// C0422 ---------------------------------------------------------------------

C0422Request::C0422Request() = default;

const std::array<C0422Request::Row, 4> C0422Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, &C0422Request::ClearKey,
     &C0422Request::Keep},
    {kGetHist, "GET-HIST", Send::Blank, Extra::Without, Delivered::OnZero, &C0422Request::ClearKey,
     &C0422Request::Keep},
    {kReplace, "REPLACE", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0422Request::Keep},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0422Request::Keep},
}};

RequestResult& C0422Request::Execute(RequestResult& out, const std::string& library, long number,
                                     long sequence, long historyNumber, int operation,
                                     const C0422Record* own) {
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0422Record& r = *record_;
            r.requestNumber = number;
            r.requestSequence = sequence;
            // Only a request of the history is addressed by its history number.
            r.historyNumber = operation == kGetHist ? historyNumber : 0;
        },
        own);
}

void C0422Request::Keep() {
    requestNumber_ = record_->requestNumber;
    requestSequence_ = record_->requestSequence;
}

// C0410 ---------------------------------------------------------------------

C0410Request::C0410Request() = default;

RequestResult& C0410Request::Execute(RequestResult& out, const std::string& library, long number,
                                     long sequence, long historyNumber, std::string_view subFunction) {
    // The sub-function is the caller's: a row made for this call.
    const Row row{1,       subFunction,        Send::Blank, Extra::Without, Delivered::OnZero,
                  nullptr, &C0410Request::Keep};
    items_.Clear();
    return RunRow(out, row, library, [&] {
        C0410Record& r = *record_;
        r.requestNumber = number;
        r.requestSequence = sequence;
        r.historyNumber = historyNumber;
    });
}

void C0410Request::Keep() {
    items_.Take(*record_, kC0410Lines);
}

// C0416 ---------------------------------------------------------------------

C0416Request::C0416Request() = default;

const std::array<C0416Request::Row, 1> C0416Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, &C0416Request::Start, &C0416Request::Keep},
}};

RequestResult& C0416Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

void C0416Request::Start() {
    first_.Clear();
    second_.Clear();
}

void C0416Request::Keep() {
    const std::size_t end = first_.Take(*record_, kC0416First);
    second_.Take(*record_, kC0416Second, end);
}

// C0470 ---------------------------------------------------------------------

C0470Request::C0470Request() = default;

const std::array<C0470Request::Row, 2> C0470Request::kOperations{{
    {kHold, "HOLD", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0470Request::Keep},
    {kBooking, "BOOKING", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0470Request::Keep},
}};

RequestResult& C0470Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, long requestSequence, int operation) {
    return RunOperation(out, kOperations, operation, library, [&] {
        C0470Record& r = *record_;
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        r.requestSequence = requestSequence;
    });
}

}  // namespace vorla::pelvo
