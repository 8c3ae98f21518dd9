#pragma once
// Record locks on the server (C0110): a cataloguer locks a record by its key
// so that no other staff user changes it, unlocks it again, or asks whether
// it is locked.
#include <array>
#include <string>
#include <string_view>

#include "catalog/records/requests/CatalogRoad.h"

namespace vorla::catalog {

struct C0110Record : Record<C0110Record> {
    static constexpr std::string_view kServiceCode = "C0110";
    static constexpr int kWireLength = 2305;

    std::string lockKey;

    static constexpr auto Fields() { return FieldList(Text("lock key", 50, &C0110Record::lockKey)); }
};

class C0110Request : public CatalogRequest<C0110Record, C0110Request>, public Singleton<C0110Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C0110Request();
    RequestResult& Lock(RequestResult& out, const std::string& library, const std::string& key);
    RequestResult& Unlock(RequestResult& out, const std::string& library, const std::string& key);
    RequestResult& CheckLock(RequestResult& out, const std::string& library, const std::string& key);

  private:
    RequestResult& Run(RequestResult& out, int operation, const std::string& library, const std::string& key);
    static const std::array<Row, 3> kOperations;
};

// The lock key of a server record: "PC-DOC-" and the number in nine digits.
std::string DocumentLockKey(long documentNumber);

}  // namespace vorla::catalog
