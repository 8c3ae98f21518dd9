#pragma once
// Locks on files of the server (C0187): a client locks a server file under its
// date before it changes it (the reply names the file's path on the server) and
// unlocks it afterwards (the reply gives the file's new date).
#include <array>
#include <string>
#include <string_view>

#include "catalog/records/requests/CatalogRoad.h"

namespace vorla::catalog {

struct C0187Record : Record<C0187Record> {
    static constexpr std::string_view kServiceCode = "C0187";
    static constexpr int kWireLength = 2455;

    std::string file;  // LOCK answers the server-side path in it
    std::string date;  // UNLOCK answers the new date in it

    static constexpr auto Fields() {
        return FieldList(Text("file", 100, &C0187Record::file), Text("date", 100, &C0187Record::date));
    }
};

class C0187Request : public CatalogRequest<C0187Record, C0187Request>, public Singleton<C0187Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C0187Request();
    RequestResult& Lock(RequestResult& out, const std::string& library, const std::string& file,
                        const std::string& date);
    // The returned date is emptied first and set from a successful reply.
    RequestResult& Unlock(RequestResult& out, const std::string& library, const std::string& file);

    // After LOCK: the server-side path, as the record holds it (also after a failure).
    const std::string& ServerPath() const { return record_->file; }
    const std::string& ReturnedDate() const { return date_; }

  private:
    void KeepDate();
    static const std::array<Row, 2> kOperations;
    std::string date_;
};

}  // namespace vorla::catalog
