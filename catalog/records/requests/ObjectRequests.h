#pragma once
// Digital object requests: one object record (C0221), the stored file of an
// object (C0222), the objects of a document page by page (C0220), the titles
// and addresses of a document's objects (C0219) and the information text of
// an object (C0223).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/records/requests/CatalogRoad.h"
#include "requests/PagedList.h"

namespace vorla::catalog {

using requests::PagedListRequest;
using requests::PageLayout;

// C0219 ---------------------------------------------------------------------

struct ObjectTitle {
    std::string title;
    std::string defaultFlag;  // "X": the object shown first
    std::string address;

    static constexpr auto Fields() {
        return FieldList(Text("object title", 200, &ObjectTitle::title),
                         Text("default flag", 1, &ObjectTitle::defaultFlag),
                         Text("object address", 500, &ObjectTitle::address));
    }
    bool operator==(const ObjectTitle&) const = default;
};

struct C0219Record : Record<C0219Record> {
    static constexpr std::string_view kServiceCode = "C0219";
    static constexpr int kWireLength = 72374;
    static constexpr int kObjectPlaces = 100;

    long documentNumber = 0;
    long objectSequence = 0;
    long objectCount = 0;
    std::array<ObjectTitle, kObjectPlaces> objects;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0219Record::documentNumber),
                         Number("object sequence", 6, &C0219Record::objectSequence), Marker("unused"),
                         Number("object count", 4, &C0219Record::objectCount), Marker("unused 2"),
                         requests::Group("objects", &C0219Record::objects));
    }

    // The objects the reply announced, held to the places.
    int Objects() const { return static_cast<int>(std::clamp<long>(objectCount, 0, kObjectPlaces)); }
    bool ObjectsCut() const { return objectCount < 0 || objectCount > kObjectPlaces; }
};

class C0219Request : public CatalogRequest<C0219Record, C0219Request>, public Singleton<C0219Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C0219Request();
    // The record's object table (read from GetRecord()).
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber);
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber) {
        return Get(out, library, documentNumber);
    }
    // The first object's title, address and whether its default flag is "X".
    RequestResult& GetSingle(RequestResult& out, const std::string& library, long documentNumber,
                             long objectSequence);

    // The objects of the last GET, held to the count and the places.
    std::vector<ObjectTitle> Objects() const;
    // The object a titles pane shows first: the first marked "X", else the first (0 based; -1 none).
    int DefaultObject() const;
    const std::string& SingleTitle() const { return singleTitle_; }
    const std::string& SingleAddress() const { return singleAddress_; }
    bool SingleIsDefault() const { return singleDefault_; }

  private:
    void KeepSingle();

    static const std::array<Row, 2> kOperations;
    std::string singleTitle_;
    std::string singleAddress_;
    bool singleDefault_ = false;
};

// C0220 ---------------------------------------------------------------------

struct C0220Record : Record<C0220Record> {
    static constexpr std::string_view kServiceCode = "C0220";
    static constexpr int kWireLength = 52326;

    long documentNumber = 0;
    long objectSequence = 0;
    std::string listKey;
    std::string replyBase;
    long replyDocument = 0;
    long selectedLine = 0;
    long firstPosition = 0;
    long lineCount = 0;
    long total = 0;
    std::string lines;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0220Record::documentNumber),
                         Number("object sequence", 6, &C0220Record::objectSequence),
                         Text("list key", 20, &C0220Record::listKey),
                         Text("reply base", 5, &C0220Record::replyBase),
                         Number("reply document number", 9, &C0220Record::replyDocument),
                         Number("selected line", 6, &C0220Record::selectedLine),
                         Number("first position", 6, &C0220Record::firstPosition),
                         Number("line count", 4, &C0220Record::lineCount),
                         Number("total", 6, &C0220Record::total), Text("lines", 50000, &C0220Record::lines));
    }
};

class C0220Request : public PagedListRequest<C0220Record, C0220Request>, public Singleton<C0220Request> {
  public:
    static constexpr PageLayout<C0220Record> kPage{.firstPosition = &C0220Record::firstPosition,
                                                   .count = &C0220Record::lineCount,
                                                   .total = &C0220Record::total,
                                                   .selectedPosition = &C0220Record::selectedLine,
                                                   .page = &C0220Record::lines};

    C0220Request();
    void SetKey(const std::string& library, long documentNumber, long objectSequence);
    void SetQuery(const std::string& library, long documentNumber, long objectSequence) {
        SetKey(library, documentNumber, objectSequence);
    }

    const std::string& ReplyBase() const { return replyBase_; }
    long ReplyDocument() const { return replyDocument_; }

  protected:
    void FillInputs(C0220Record& r) override;
    void KeepPage(const C0220Record& r) override;

  private:
    long document_ = 0;
    long sequence_ = 0;
    std::string replyBase_;
    long replyDocument_ = 0;
};

// C0221 ---------------------------------------------------------------------

struct C0221Record : Record<C0221Record> {
    static constexpr std::string_view kServiceCode = "C0221";
    static constexpr int kWireLength = 14154;

    std::string deleteAnswer1;
    std::string deleteAnswer2;
    std::string deleteOption;
    std::string base;
    long documentNumber = 0;
    long objectSequence = 0;
    long objectNumber = 0;
    std::string title;
    std::string storagePath;
    std::string filePath;
    std::string storedFile;
    std::string extension;
    long fileSize = 0;
    std::string url;
    std::string usageType;
    std::string catSubLibrary;
    std::array<std::string, 3> shortNotes;  // notes 1 to 3
    std::array<std::string, 2> longNotes;   // notes 4 and 5
    long date1 = 0;
    long date2 = 0;
    std::string charset;
    std::string colour;
    std::string resolution;
    std::string dimensions;
    std::string compressionRatio;
    long creationDate = 0;
    std::string creationHardware;
    std::string creationSoftware;
    std::string copyrightContact;
    std::string copyrightOwner;
    std::string copyrightType;
    std::string copyrightNote;
    std::string copyrightNotice;
    std::string copyrightNoticeType;
    std::string showInOpac;
    std::string accessCode;
    long expiryDate = 0;
    std::string guestAllowed;
    std::string ipAddress;
    std::string course;
    std::string userStatus;
    std::string subLibrary;
    long copies = 0;
    long viewTime = 0;

    static constexpr auto Fields() {
        return FieldList(
            Text("first delete answer", 1, &C0221Record::deleteAnswer1),
            Text("second delete answer", 1, &C0221Record::deleteAnswer2),
            Text("delete option", 1, &C0221Record::deleteOption), Text("base", 5, &C0221Record::base),
            Number("document number", 9, &C0221Record::documentNumber),
            Number("object sequence", 6, &C0221Record::objectSequence),
            Number("object number", 6, &C0221Record::objectNumber), Text("title", 500, &C0221Record::title),
            Text("storage path", 100, &C0221Record::storagePath),
            Text("file path", 100, &C0221Record::filePath),
            Text("stored file", 200, &C0221Record::storedFile), Text("extension", 5, &C0221Record::extension),
            Number("file size", 9, &C0221Record::fileSize), Text("URL", 2000, &C0221Record::url),
            Text("usage type", 20, &C0221Record::usageType),
            Text("cataloguing sub-library", 5, &C0221Record::catSubLibrary),
            Text("notes 1 to 3", 500, &C0221Record::shortNotes),
            Text("notes 4 and 5", 2000, &C0221Record::longNotes), Number("date 1", 8, &C0221Record::date1),
            Number("date 2", 8, &C0221Record::date2), Text("character set", 100, &C0221Record::charset),
            Text("colour", 100, &C0221Record::colour), Text("resolution", 100, &C0221Record::resolution),
            Text("dimensions", 100, &C0221Record::dimensions),
            Text("compression ratio", 100, &C0221Record::compressionRatio),
            Number("creation date", 8, &C0221Record::creationDate),
            Text("creation hardware", 100, &C0221Record::creationHardware),
            Text("creation software", 100, &C0221Record::creationSoftware),
            Text("copyright contact", 20, &C0221Record::copyrightContact),
            Text("copyright owner", 100, &C0221Record::copyrightOwner),
            Text("copyright type", 100, &C0221Record::copyrightType),
            Text("copyright note", 2000, &C0221Record::copyrightNote),
            Text("copyright notice flag", 1, &C0221Record::copyrightNotice),
            Text("copyright notice type", 10, &C0221Record::copyrightNoticeType),
            Text("show in OPAC", 1, &C0221Record::showInOpac),
            Text("access code", 5, &C0221Record::accessCode),
            Number("expiry date", 8, &C0221Record::expiryDate),
            Text("guest allowed", 1, &C0221Record::guestAllowed),
            Text("IP address", 200, &C0221Record::ipAddress), Text("course", 200, &C0221Record::course),
            Text("user status", 50, &C0221Record::userStatus),
            Text("sub-library", 5, &C0221Record::subLibrary),
            Number("number of copies", 3, &C0221Record::copies),
            Number("view time", 3, &C0221Record::viewTime));
    }
};

// One digital object record. NEW, REPLACE, CORRECT, INDEX and THUMBNAIL send
// the record as the form filled it (or the form's own copy), with the keys
// written afresh; GET and DELETE start from a fresh record.
class C0221Request : public CatalogRequest<C0221Record, C0221Request>, public Singleton<C0221Request> {
  public:
    static constexpr bool kOffLineGate = false;
    enum Op { kGet = 1, kNew, kReplace, kDelete, kCorrect, kIndex, kThumbnail };

    C0221Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long document, long sequence,
                       const std::string& base) {
        return Execute(out, library, document, sequence, kGet, false, base);
    }
    RequestResult& New(RequestResult& out, const std::string& library, long document, const std::string& base,
                       const C0221Record* own = nullptr) {
        return Execute(out, library, document, 0, kNew, false, base, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, long document, long sequence,
                           const std::string& base, const C0221Record* own = nullptr) {
        return Execute(out, library, document, sequence, kReplace, false, base, own);
    }
    RequestResult& Correct(RequestResult& out, const std::string& library, long document, long sequence,
                           const std::string& base, const C0221Record* own = nullptr) {
        return Execute(out, library, document, sequence, kCorrect, false, base, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long document, long sequence,
                          const std::string& base, bool deleteOption) {
        return Execute(out, library, document, sequence, kDelete, deleteOption, base);
    }
    RequestResult& Index(RequestResult& out, const std::string& library, long document, long sequence,
                         const std::string& base, const C0221Record* own = nullptr) {
        return Execute(out, library, document, sequence, kIndex, false, base, own);
    }
    RequestResult& Thumbnail(RequestResult& out, const std::string& library, long document, long sequence,
                             const std::string& base, const C0221Record* own = nullptr) {
        return Execute(out, library, document, sequence, kThumbnail, false, base, own);
    }
    // `library` routes the call and goes into the header; `base` is the document's base in the body.
    RequestResult& Execute(RequestResult& out, const std::string& library, long document, long sequence,
                           int operation, bool deleteOption, const std::string& base,
                           const C0221Record* own = nullptr);

    // After a successful DELETE: the two answers and whether either was "Y".
    bool FirstDeleteFlag() const { return deleted1_; }
    bool SecondDeleteFlag() const { return deleted2_; }
    bool EitherDeleteFlag() const { return deleted1_ || deleted2_; }

  private:
    void KeepDelete();

    static const std::array<Row, 7> kOperations;
    bool deleted1_ = false;
    bool deleted2_ = false;
};

// C0222 ---------------------------------------------------------------------

struct C0222Record : Record<C0222Record> {
    static constexpr std::string_view kServiceCode = "C0222";
    static constexpr int kWireLength = 4569;

    std::string uploadedFile;
    std::string path;
    std::string directory;
    std::string fileName;
    std::string extension;
    long fileSize = 0;

    static constexpr auto Fields() {
        return FieldList(
            Text("uploaded file name", 100, &C0222Record::uploadedFile),
            Text("path", 2000, &C0222Record::path), Text("directory", 100, &C0222Record::directory),
            Text("file name", 100, &C0222Record::fileName), Text("extension", 5, &C0222Record::extension),
            Number("file size", 9, &C0222Record::fileSize));
    }
};

// The stored file of an object. The form reads the directory, file name,
// extension and size from the record; they are server names.
class C0222Request : public CatalogRequest<C0222Record, C0222Request>, public Singleton<C0222Request> {
  public:
    static constexpr bool kOffLineGate = false;
    enum Op { kPut = 1, kDelete, kRelocate };

    C0222Request();
    // Takes a file uploaded under `uploadedFile` into `storagePath`.
    RequestResult& Put(RequestResult& out, const std::string& library, const std::string& storagePath,
                       const std::string& uploadedFile, const std::string& localPath);
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& storagePath,
                           const std::string& uploadedFile, const std::string& localPath) {
        return Put(out, library, storagePath, uploadedFile, localPath);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& storagePath,
                          const std::string& fileName);
    // `currentStoredFile` is the old directory, "/" and the file name.
    RequestResult& Relocate(RequestResult& out, const std::string& library, const std::string& newStoragePath,
                            const std::string& fileName, const std::string& currentStoredFile);

  private:
    static const std::array<Row, 3> kOperations;
};

// C0223 ---------------------------------------------------------------------

struct C0223Record : Record<C0223Record> {
    static constexpr std::string_view kServiceCode = "C0223";
    static constexpr int kWireLength = 52284;

    long documentNumber = 0;
    std::string base;
    long objectDocument = 0;
    long objectSequence = 0;
    std::string informationText;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0223Record::documentNumber),
                         Text("base", 5, &C0223Record::base),
                         Number("object document number", 9, &C0223Record::objectDocument),
                         Number("object sequence", 6, &C0223Record::objectSequence), Marker("unused"),
                         Text("information text", 50000, &C0223Record::informationText));
    }
};

class C0223Request : public CatalogRequest<C0223Record, C0223Request>, public Singleton<C0223Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C0223Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           const std::string& base, long objectDocument, long objectSequence);
    const std::string& InformationText() const { return text_; }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    std::string text_;
};

}  // namespace vorla::catalog
