// The cataloguing editor's small record services: the bibliographic record a holdings
// record is linked to (C0206, table catalog_holding) and a record's registration for the
// union catalogue before it is sent there (C0226: the record must exist; the demo's own
// union catalogue keeps nothing more until the record is sent).
#include <string>
#include <vector>

#include "catalog/records/requests/DocumentRequests.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace cat = vorla::catalog;

namespace {

ServiceAnswer LinkedRecord(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0206Record>(image, [&](cat::C0206Record& r) -> Outcome {
        auto link = c.db.QueryOne("SELECT doc FROM catalog_holding WHERE hol_doc = ?", {r.holdingsDocument});
        if (!link)
            return c.Fail("holdings-not-found", std::to_string(r.holdingsDocument));
        r.bibliographicBase = kDemoLibrary;
        r.bibliographicDocument = static_cast<long>((*link)[0].AsInteger());
        return {};
    });
}

ServiceAnswer UnionRegistration(Context& c, const std::string& image, const std::string&) {
    return Typed<cat::C0226Record>(image, [&](cat::C0226Record& r) -> Outcome {
        const bool known = c.db.QueryOne(
                                   "SELECT 1 FROM catalog_record WHERE doc = ?1 UNION ALL "
                                   "SELECT 1 FROM bib WHERE doc = ?1",
                                   {r.documentNumber})
                               .has_value();
        if (!known)
            return c.Fail("document-not-found", std::to_string(r.documentNumber));
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> CatalogLinkServices() {
    return {
        {"C0206", {cat::C0206Record::kWireLength, {""}, &LinkedRecord}},
        {"C0226", {cat::C0226Record::kWireLength, {""}, &UnionRegistration}},
    };
}

}  // namespace vorla::demo::service
