#include "catalog/records/requests/LockRequests.h"

#include <cstdio>

namespace vorla::catalog {

C0110Request::C0110Request() = default;

const std::array<C0110Request::Row, 3> C0110Request::kOperations{{
    {0, "LOCK", Send::Blank},
    {1, "UNLOCK", Send::Blank},
    {2, "CHECK-LOCK", Send::Blank},
}};

RequestResult& C0110Request::Run(RequestResult& out, int operation, const std::string& library,
                                 const std::string& key) {
    return RunCatalog(out, kOperations, operation, library, [&] { record_->lockKey = key; });
}

RequestResult& C0110Request::Lock(RequestResult& out, const std::string& library, const std::string& key) {
    return Run(out, 0, library, key);
}

RequestResult& C0110Request::Unlock(RequestResult& out, const std::string& library, const std::string& key) {
    return Run(out, 1, library, key);
}

RequestResult& C0110Request::CheckLock(RequestResult& out, const std::string& library, const std::string& key) {
    return Run(out, 2, library, key);
}

std::string DocumentLockKey(long documentNumber) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09ld", documentNumber < 0 ? 0L : documentNumber % 1000000000L);
    return std::string("PC-DOC-") + digits;
}

}  // namespace vorla::catalog
