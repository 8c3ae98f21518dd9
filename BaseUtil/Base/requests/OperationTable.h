#pragma once
// Operation tables: a service of several operations declares one row per
// operation, and one Execute runs every row on the request road.
//
// A row says what the operation sends and what it keeps:
//   number       the operation number that callers pass to Execute
//   subFunction  the header's sub-function
//   send         Send::Blank blanks the record first; Send::AsLeft sends what
//                the last reply and the form left in it (store calls)
//   extra        Extra::With passes the reply's extra text on to the caller
//   delivered    the statuses whose reply the operation reads (0; 0 or 20; ...)
//   start        member run before sending, after the blank: sets the
//                operation's own fields, clears what the reply will set anew
//   keep         member run on a delivering status: the stored outputs
//
// The service derives from OperationRequest<Record, itself>, declares its
// table as a static member (so its rows may name private members) and makes
// each named method a one-line forward:
//
//   class C0606Request : public OperationRequest<C0606Record, C0606Request>, public Singleton<C0606Request> {
//     public:
//       C0606Request();  // defined in the source: see below
//       RequestResult& Get(RequestResult& out, const std::string& library, const std::string& profile) {
//           return Execute(out, library, profile, 1);
//       }
//       RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& profile,
//                              int operation) {
//           return RunOperation(out, kOperations, operation, library, [&] { record_->profileId = profile; });
//       }
//     private:
//       static const std::array<Operation<C0606Request>, 4> kOperations;
//   };
//   // in the source (the constructor defined there makes this library hold
//   // the record, so its wire length is registered even if nothing calls it):
//   C0606Request::C0606Request() = default;
//   const std::array<Operation<C0606Request>, 4> C0606Request::kOperations{{
//       {1, "GET", Send::Blank},
//       {2, "NEW", Send::AsLeft, Extra::Without, Delivered::OnZeroOrField},
//       ...
//   }};
//
// Store calls may take the caller's own copy of the record (OwnCopy): its
// body is what goes on the wire, the same bytes as the shared record's.
// A list argument goes into its array field through PutList, which refuses a
// list longer than the field (kStatusValueDoesNotFit) instead of sending its
// first entries.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "requests/ServiceRequest.h"

namespace vorla::requests {

enum class Send { Blank, AsLeft };
enum class Extra { Without, With };

template <class Request>
struct Operation {
    int number = 0;
    std::string_view subFunction{};
    Send send = Send::Blank;
    Extra extra = Extra::Without;
    Delivered delivered = Delivered::OnZero;
    void (Request::*start)() = nullptr;
    void (Request::*keep)() = nullptr;
};

// Copies `values` into the first places of an array field and sets its count;
// the places after them keep what they held. False, and nothing changed, when
// the list is longer than the field.
template <class T, std::size_t N, class Count>
bool PutList(std::array<T, N>& field, Count& count, const std::vector<T>& values) {
    if (values.size() > N)
        return false;
    for (std::size_t i = 0; i < values.size(); ++i) field[i] = values[i];
    count = static_cast<Count>(values.size());
    return true;
}

template <class R, class Derived, class Base = ServiceRequest>
class OperationRequest : public RecordRequest<R, Base> {
  public:
    using Row = Operation<Derived>;

  protected:
    OperationRequest() = default;

    // Runs the row numbered `number`. `keys` writes the operation's
    // arguments; `own`, when given, is the caller's copy of the record whose
    // body is sent. An operation number the table does not have is refused.
    template <std::size_t N>
    RequestResult& RunOperation(RequestResult& out, const std::array<Row, N>& table, int number,
                                const std::string& library, const std::function<void()>& keys = {},
                                const R* own = nullptr) {
        for (const Row& row : table)
            if (row.number == number)
                return RunRow(out, row, library, keys, own);
        return this->SetResult(out, kStatusValueDoesNotFit, 0, {}, "operation");
    }

    // Runs one row (a copy of a row with another sub-function, where the
    // caller names the sub-function).
    RequestResult& RunRow(RequestResult& out, const Row& row, const std::string& library,
                          const std::function<void()>& keys = {}, const R* own = nullptr) {
        Derived& self = static_cast<Derived&>(*this);
        // The copy's body reaches the record through its wire image, where a
        // number too wide or an amount below 0 would already be another value.
        if (own != nullptr)
            if (const auto misfit = own->BodyMisfit(); !misfit.empty())
                return this->RefuseMisfit(out, misfit);
        RequestRoad road;
        road.subFunction = row.subFunction;
        road.library = library;
        road.blankFirst = row.send == Send::Blank;
        road.withExtraText = row.extra == Extra::With;
        road.delivered = row.delivered;
        return this->Run(
            out, road,
            [&] {
                if (own != nullptr)
                    this->record_->TakeBody(*own);
                if (row.start)
                    (self.*row.start)();
                if (keys)
                    keys();
            },
            [&] {
                if (row.keep)
                    (self.*row.keep)();
            });
    }
};

}  // namespace vorla::requests
