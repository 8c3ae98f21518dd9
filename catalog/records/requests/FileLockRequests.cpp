#include "catalog/records/requests/FileLockRequests.h"

namespace vorla::catalog {

C0187Request::C0187Request() = default;

const std::array<C0187Request::Row, 2> C0187Request::kOperations{{
    {0, "LOCK", Send::Blank},
    {1, "UNLOCK", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0187Request::KeepDate},
}};

RequestResult& C0187Request::Lock(RequestResult& out, const std::string& library, const std::string& file,
                                  const std::string& date) {
    return RunCatalog(out, kOperations, 0, library, [&] {
        record_->file = file;
        record_->date = date;
    });
}

RequestResult& C0187Request::Unlock(RequestResult& out, const std::string& library, const std::string& file) {
    date_.clear();
    return RunCatalog(out, kOperations, 1, library, [&] { record_->file = file; });
}

void C0187Request::KeepDate() {
    date_ = record_->date;
}

}  // namespace vorla::catalog
