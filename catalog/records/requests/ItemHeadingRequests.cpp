#include "catalog/records/requests/ItemHeadingRequests.h"

namespace vorla::catalog {

// C0174 ---------------------------------------------------------------------

RequestResult& C0174Request::Look(RequestResult& out, std::string_view subFunction,
                                  const std::string& library, long documentNumber, long itemSequence,
                                  const std::string& barcode, const std::string& callNumber) {
    return Run(
        out, {.subFunction = subFunction, .library = library},
        [&] {
            C0174Record& r = *record_;
            r.documentNumber = documentNumber;
            r.itemSequence = itemSequence;
            r.barcode = barcode;
            r.callNumber = callNumber;
        },
        [&] {
            const C0174Record& r = *record_;
            itemText_ = r.itemText;
            objectLibrary_ = r.objectLibrary;
            documentNumber_ = r.documentNumber;
            itemSequence_ = r.itemSequence;
            objectDocumentNumber_ = r.objectDocumentNumber;
            objectSequence_ = r.objectSequence;
        });
}

RequestResult& C0174Request::ByReckey(RequestResult& out, const std::string& library, long documentNumber,
                                      long itemSequence) {
    return Look(out, "BY-RECKEY", library, documentNumber, itemSequence, {}, {});
}

RequestResult& C0174Request::ByDocno(RequestResult& out, const std::string& library, long documentNumber) {
    return Look(out, "BY-DOCNO", library, documentNumber, 0, {}, {});
}

RequestResult& C0174Request::ByBarcode(RequestResult& out, const std::string& library,
                                       const std::string& barcode) {
    return Look(out, "BY-BARCODE", library, 0, 0, barcode, {});
}

RequestResult& C0174Request::ByCallno(RequestResult& out, const std::string& library,
                                      const std::string& callNumber) {
    return Look(out, "BY-CALLNO", library, 0, 0, {}, callNumber);
}

// C0155 ---------------------------------------------------------------------

RequestResult& C0155Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     const std::string& objectLibrary, long objectDocumentNumber,
                                     long objectSequence, const std::string& sortType) {
    return Run(
        out, {.library = library},
        [&] {
            C0155Record& r = *record_;
            r.documentNumber = documentNumber;
            r.objectLibrary = objectLibrary;
            r.objectDocumentNumber = objectDocumentNumber;
            r.objectSequence = objectSequence;
            r.sortType = sortType;
        },
        [&] {
            const C0155Record& r = *record_;
            itemText_ = r.itemText;
            library_ = r.objectLibrary;
            documentNumber_ = r.documentNumber;
            itemSequence_ = r.itemSequence;
        });
}

// C0217 ---------------------------------------------------------------------

RequestResult& C0217Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    return Run(
        out, {.library = library},
        [&] {
            record_->documentNumber = documentNumber;
            record_->itemSequence = itemSequence;
        },
        [&] { itemHeading_ = record_->itemHeading; });
}

// C0170 ---------------------------------------------------------------------

RequestResult& C0170Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, const std::string& objectLibrary,
                                     long objectDocumentNumber, long objectSequence) {
    counts_ = {};
    return Run(
        out, {.library = library},
        [&] {
            C0170Record& r = *record_;
            r.documentNumber = documentNumber;
            r.itemSequence = itemSequence;
            r.objectLibrary = objectLibrary;
            r.objectDocumentNumber = objectDocumentNumber;
            r.objectSequence = objectSequence;
        },
        [&] {
            auto counts = record_->Counts();
            for (std::size_t i = 0; i < counts.size(); ++i) counts_[i] = *counts[i];
        });
}

}  // namespace vorla::catalog
