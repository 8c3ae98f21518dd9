#include "catalog/records/requests/ObjectRequests.h"

namespace vorla::catalog {

using requests::FirstTooLong;
using requests::kLibraryCodeWidth;

// C0219 ---------------------------------------------------------------------

C0219Request::C0219Request() = default;

const std::array<C0219Request::Row, 2> C0219Request::kOperations{{
    {1, "GET", Send::Blank, Extra::With},
    {2, "GET-SINGLE", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0219Request::KeepSingle},
}};

RequestResult& C0219Request::Get(RequestResult& out, const std::string& library, long documentNumber) {
    return RunCatalog(out, kOperations, 1, library, [&] { record_->documentNumber = documentNumber; });
}

RequestResult& C0219Request::GetSingle(RequestResult& out, const std::string& library, long documentNumber,
                                       long objectSequence) {
    return RunCatalog(out, kOperations, 2, library, [&] {
        record_->documentNumber = documentNumber;
        record_->objectSequence = objectSequence;
    });
}

std::vector<ObjectTitle> C0219Request::Objects() const {
    const C0219Record& r = *record_;
    return std::vector<ObjectTitle>(r.objects.begin(), r.objects.begin() + r.Objects());
}

int C0219Request::DefaultObject() const {
    const C0219Record& r = *record_;
    const int count = r.Objects();
    for (int i = 0; i < count; ++i)
        if (r.objects[static_cast<std::size_t>(i)].defaultFlag == "X")
            return i;
    return count > 0 ? 0 : -1;
}

void C0219Request::KeepSingle() {
    const ObjectTitle& first = record_->objects[0];
    singleTitle_ = first.title;
    singleAddress_ = first.address;
    singleDefault_ = first.defaultFlag == "X";
}

// C0220 ---------------------------------------------------------------------

C0220Request::C0220Request() = default;

void C0220Request::SetKey(const std::string& library, long documentNumber, long objectSequence) {
    library_ = library;
    document_ = documentNumber;
    sequence_ = objectSequence;
    InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"}}));
}

void C0220Request::FillInputs(C0220Record& r) {
    r.documentNumber = document_;
    r.objectSequence = sequence_;
    r.listKey.clear();
}

void C0220Request::KeepPage(const C0220Record& r) {
    replyBase_ = r.replyBase;
    replyDocument_ = r.replyDocument;
}

// C0221 ---------------------------------------------------------------------

C0221Request::C0221Request() = default;

const std::array<C0221Request::Row, 7> C0221Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With},
    {kNew, "NEW", Send::AsLeft, Extra::With},
    {kReplace, "REPLACE", Send::AsLeft, Extra::With},
    {kDelete, "DELETE", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0221Request::KeepDelete},
    {kCorrect, "CORRECT", Send::AsLeft, Extra::With},
    {kIndex, "INDEX", Send::AsLeft, Extra::With},
    {kThumbnail, "THUMBNAIL", Send::AsLeft, Extra::With},
}};

RequestResult& C0221Request::Execute(RequestResult& out, const std::string& library, long document,
                                     long sequence, int operation, bool deleteOption, const std::string& base,
                                     const C0221Record* own) {
    return RunCatalog(
        out, kOperations, operation, library,
        [&] {
            C0221Record& r = *record_;
            r.base = base;
            r.documentNumber = document;
            r.objectSequence = sequence;
            if (operation == kDelete)
                r.deleteOption = YesNo(deleteOption);
        },
        own);
}

void C0221Request::KeepDelete() {
    deleted1_ = record_->deleteAnswer1 == "Y";
    deleted2_ = record_->deleteAnswer2 == "Y";
}

// C0222 ---------------------------------------------------------------------

C0222Request::C0222Request() = default;

const std::array<C0222Request::Row, 3> C0222Request::kOperations{{
    {kPut, "PUT", Send::Blank, Extra::With},
    {kDelete, "DELETE", Send::Blank, Extra::With},
    {kRelocate, "RELOCATE", Send::Blank, Extra::With},
}};

RequestResult& C0222Request::Put(RequestResult& out, const std::string& library,
                                 const std::string& storagePath, const std::string& uploadedFile,
                                 const std::string& localPath) {
    return RunCatalog(out, kOperations, kPut, library, [&] {
        record_->directory = storagePath;
        record_->uploadedFile = uploadedFile;
        record_->path = localPath;
    });
}

RequestResult& C0222Request::Delete(RequestResult& out, const std::string& library,
                                    const std::string& storagePath, const std::string& fileName) {
    return RunCatalog(out, kOperations, kDelete, library, [&] {
        record_->directory = storagePath;
        record_->fileName = fileName;
    });
}

RequestResult& C0222Request::Relocate(RequestResult& out, const std::string& library,
                                      const std::string& newStoragePath, const std::string& fileName,
                                      const std::string& currentStoredFile) {
    return RunCatalog(out, kOperations, kRelocate, library, [&] {
        record_->directory = newStoragePath;
        record_->fileName = fileName;
        record_->path = currentStoredFile;
    });
}

// C0223 ---------------------------------------------------------------------

C0223Request::C0223Request() = default;

const std::array<C0223Request::Row, 1> C0223Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0223Request::Keep},
}};

RequestResult& C0223Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     const std::string& base, long objectDocument, long objectSequence) {
    return RunCatalog(out, kOperations, 0, library, [&] {
        C0223Record& r = *record_;
        r.documentNumber = documentNumber;
        r.base = base;
        r.objectDocument = objectDocument;
        r.objectSequence = objectSequence;
    });
}

void C0223Request::Keep() {
    text_ = record_->informationText;
}

}  // namespace vorla::catalog
