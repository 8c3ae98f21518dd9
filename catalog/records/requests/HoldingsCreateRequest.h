#pragma once
// Creating a holdings record for an administrative record in a holdings
// library (C0103): the server answers with the new record's number.
#include <array>
#include <string>
#include <string_view>

#include "catalog/records/requests/CatalogRoad.h"

namespace vorla::catalog {

struct C0103Record : Record<C0103Record> {
    static constexpr std::string_view kServiceCode = "C0103";
    static constexpr int kWireLength = 2333;

    std::string admBase;
    long admNumber = 0;
    std::string ownText;
    long newDocumentNumber = 0;
    std::string admLibrary;

    static constexpr auto Fields() {
        return FieldList(Text("administrative base", 5, &C0103Record::admBase),
                         Number("administrative record number", 9, &C0103Record::admNumber),
                         Text("own text", 50, &C0103Record::ownText),
                         Number("new document number", 9, &C0103Record::newDocumentNumber),
                         Text("administrative library", 5, &C0103Record::admLibrary));
    }
};

class C0103Request : public CatalogRequest<C0103Record, C0103Request>, public Singleton<C0103Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C0103Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long admNumber,
                           const std::string& admBase, const std::string& ownText, const std::string& admLibrary);

    long NewDocumentNumber() const { return newNumber_; }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    long newNumber_ = 0;
};

}  // namespace vorla::catalog
