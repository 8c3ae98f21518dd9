#include "requests/DocumentServices.h"

namespace vorla::requests {

// C0168 ---------------------------------------------------------------------

C0168Request::C0168Request() = default;

RequestResult& C0168Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& enteredText) {
    value_.clear();
    return Run(
        out, {.library = library}, [&] { record_->enteredText = enteredText; },
        [&] { value_ = record_->value; });
}

}  // namespace vorla::requests
