#pragma once
// Holdings item and local-owner requests: one holdings item (C0216), the
// items of a holdings record page by page (C0215), the local owners of a
// document page by page (C0218), the owners to add or delete (C0212) and the
// holdings libraries of a bibliographic document (C0207).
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

// C0207 ---------------------------------------------------------------------

struct C0207Record : Record<C0207Record> {
    static constexpr std::string_view kServiceCode = "C0207";
    static constexpr int kWireLength = 4779;

    long documentNumber = 0;
    std::array<std::string, 500> libraries;
    std::string linkedBase;
    long linkedDocument = 0;
    std::string holdingsOption;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0207Record::documentNumber), Marker("unused"),
                         Text("holdings libraries", 5, &C0207Record::libraries),
                         Text("linked base", 5, &C0207Record::linkedBase),
                         Number("linked document number", 9, &C0207Record::linkedDocument),
                         Text("holdings option flag", 1, &C0207Record::holdingsOption));
    }
};

class C0207Request : public CatalogRequest<C0207Record, C0207Request>, public Singleton<C0207Request> {
  public:
    static constexpr bool kOffLineGate = false;
    static constexpr std::size_t kMaxLibraries = 200;

    C0207Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber);

    // The holdings libraries before the first empty one, at most 200.
    const std::vector<std::string>& Libraries() const { return libraries_; }
    int Count() const { return static_cast<int>(libraries_.size()); }
    // True when the reply held more libraries than the 200 kept.
    bool LibrariesCut() const { return cut_; }
    const std::string& LinkedBase() const { return linkedBase_; }
    long LinkedDocument() const { return linkedDocument_; }
    bool HoldingsOption() const { return holdingsOption_; }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    std::vector<std::string> libraries_;
    bool cut_ = false;
    std::string linkedBase_;
    long linkedDocument_ = 0;
    bool holdingsOption_ = false;
};

// C0212 ---------------------------------------------------------------------

struct OwnerChoice {
    std::string code;
    std::string selected;  // "Y" or "N", written by the client before PUT

    static constexpr auto Fields() {
        return FieldList(Text("owner code", 5, &OwnerChoice::code),
                         Text("selected", 1, &OwnerChoice::selected));
    }
};

struct C0212Record : Record<C0212Record> {
    static constexpr std::string_view kServiceCode = "C0212";
    static constexpr int kWireLength = 5471;
    static constexpr int kOwnerPlaces = 500;

    long documentNumber = 0;
    std::string action;
    std::string outputFile;
    std::string serverFile;
    long ownerCount = 0;
    std::array<OwnerChoice, kOwnerPlaces> owners;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0212Record::documentNumber),
                         Text("action", 3, &C0212Record::action),
                         Text("output file name", 100, &C0212Record::outputFile),
                         Text("server file", 100, &C0212Record::serverFile), Marker("unused"),
                         Number("owner count", 4, &C0212Record::ownerCount), Marker("unused 2"),
                         requests::Group("owners", &C0212Record::owners));
    }

    // The owners the reply announced, held to the places.
    int Owners() const {
        return ownerCount < 0 ? 0 : static_cast<int>(std::min<long>(ownerCount, kOwnerPlaces));
    }
    // True when the count is beyond the places (or below zero).
    bool OwnersCut() const { return ownerCount < 0 || ownerCount > kOwnerPlaces; }
};

// The owners that may be added ("ADD") or deleted ("DEL"); PUT sends the
// user's choices in the record as GET left it (or in the caller's own copy).
// The output and server file names are server names: the dialog checks them
// before any local use.
class C0212Request : public CatalogRequest<C0212Record, C0212Request>, public Singleton<C0212Request> {
  public:
    static constexpr bool kOffLineGate = false;
    enum Op { kGet = 1, kPut };

    C0212Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber,
                       const std::string& action) {
        return Execute(out, library, documentNumber, action, kGet);
    }
    RequestResult& Put(RequestResult& out, const std::string& library, long documentNumber,
                       const std::string& action, const C0212Record* own = nullptr) {
        return Execute(out, library, documentNumber, action, kPut, own);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           const std::string& action, int operation, const C0212Record* own = nullptr);

  private:
    static const std::array<Row, 2> kOperations;
};

// C0215 ---------------------------------------------------------------------

struct C0215Record : Record<C0215Record> {
    static constexpr std::string_view kServiceCode = "C0215";
    static constexpr int kWireLength = 52312;

    long holdingsDocument = 0;
    long itemSequence = 0;
    std::string listKey;
    long selectedLine = 0;
    long firstPosition = 0;
    long lineCount = 0;
    long total = 0;
    std::string lines;

    static constexpr auto Fields() {
        return FieldList(Number("holdings document number", 9, &C0215Record::holdingsDocument),
                         Number("item sequence", 6, &C0215Record::itemSequence),
                         Text("list key", 20, &C0215Record::listKey),
                         Number("selected line", 6, &C0215Record::selectedLine),
                         Number("first position", 6, &C0215Record::firstPosition),
                         Number("line count", 4, &C0215Record::lineCount),
                         Number("total", 6, &C0215Record::total), Text("lines", 50000, &C0215Record::lines));
    }
};

// The items of a holdings record, page by page (a heading line, then the items).
class C0215Request : public PagedListRequest<C0215Record, C0215Request>, public Singleton<C0215Request> {
  public:
    static constexpr PageLayout<C0215Record> kPage{.firstPosition = &C0215Record::firstPosition,
                                                   .count = &C0215Record::lineCount,
                                                   .total = &C0215Record::total,
                                                   .selectedPosition = &C0215Record::selectedLine,
                                                   .page = &C0215Record::lines};

    C0215Request();
    // Stores the list's key; a key longer than its field stops every page unsent (-98).
    void SetKey(const std::string& library, const std::string& listKey, long holdingsDocument,
                long itemSequence);
    void SetQuery(const std::string& library, const std::string& listKey, long holdingsDocument,
                  long itemSequence) {
        SetKey(library, listKey, holdingsDocument, itemSequence);
    }
    RequestResult& Execute(RequestResult& out, int first, int count) { return FetchPage(out, first, count); }

  protected:
    void FillInputs(C0215Record& r) override;

  private:
    std::string listKey_;
    long document_ = 0;
    long sequence_ = 0;
};

// C0216 ---------------------------------------------------------------------

struct C0216Record : Record<C0216Record> {
    static constexpr std::string_view kServiceCode = "C0216";
    static constexpr int kWireLength = 3423;

    long holdingsDocument = 0;
    long itemSequence = 0;
    std::string subLibrary;
    std::string barcode;
    std::string collection;
    std::string description;
    std::string locationType;
    std::string location;
    std::string secondLocationType;
    std::string secondLocation;
    std::string orderNumber;
    std::string inventoryNumber;
    long inventoryDate = 0;
    std::string itemStatus;
    std::string material;
    long openDate = 0;
    std::string opacNote;
    std::string circulationNote;
    std::string internalNote;
    std::string itemCode;
    long updateDate = 0;
    std::string enumeration;
    std::string enumerationSort;

    static constexpr auto Fields() {
        return FieldList(
            Number("holdings document number", 9, &C0216Record::holdingsDocument),
            Number("item sequence", 6, &C0216Record::itemSequence),
            Text("sub-library", 5, &C0216Record::subLibrary), Text("barcode", 30, &C0216Record::barcode),
            Text("collection", 5, &C0216Record::collection),
            Text("description", 200, &C0216Record::description),
            Text("location type", 1, &C0216Record::locationType),
            Text("location", 80, &C0216Record::location),
            Text("second location type", 1, &C0216Record::secondLocationType),
            Text("second location", 80, &C0216Record::secondLocation),
            Text("order number", 30, &C0216Record::orderNumber),
            Text("inventory number", 20, &C0216Record::inventoryNumber),
            Number("inventory date", 8, &C0216Record::inventoryDate),
            Text("item status", 2, &C0216Record::itemStatus), Text("material", 5, &C0216Record::material),
            Number("open date", 8, &C0216Record::openDate), Text("OPAC note", 200, &C0216Record::opacNote),
            Text("circulation note", 200, &C0216Record::circulationNote),
            Text("internal note", 200, &C0216Record::internalNote),
            Text("item code", 10, &C0216Record::itemCode), Number("update date", 8, &C0216Record::updateDate),
            Text("enumeration", 30, &C0216Record::enumeration),
            Text("enumeration sort key", 30, &C0216Record::enumerationSort));
    }
};

// One holdings item. NEW, REPLACE and CORRECT send the record as the form
// filled it (or the form's own copy); the others start from a fresh record.
class C0216Request : public CatalogRequest<C0216Record, C0216Request>, public Singleton<C0216Request> {
  public:
    static constexpr bool kOffLineGate = false;
    enum Op { kGet = 1, kNew, kReplace, kDelete, kCorrect, kInit };

    C0216Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long document, long sequence) {
        return Execute(out, library, document, sequence, kGet);
    }
    RequestResult& New(RequestResult& out, const std::string& library, long document,
                       const C0216Record* own = nullptr) {
        return Execute(out, library, document, 0, kNew, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, long document, long sequence,
                           const C0216Record* own = nullptr) {
        return Execute(out, library, document, sequence, kReplace, own);
    }
    RequestResult& Correct(RequestResult& out, const std::string& library, long document, long sequence,
                           const C0216Record* own = nullptr) {
        return Execute(out, library, document, sequence, kCorrect, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long document, long sequence) {
        return Execute(out, library, document, sequence, kDelete);
    }
    RequestResult& Init(RequestResult& out, const std::string& library, long document) {
        return Execute(out, library, document, 0, kInit);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, long document, long sequence,
                           int operation, const C0216Record* own = nullptr);

  private:
    static const std::array<Row, 6> kOperations;
};

// C0218 ---------------------------------------------------------------------

struct C0218Record : Record<C0218Record> {
    static constexpr std::string_view kServiceCode = "C0218";
    static constexpr int kWireLength = 52288;

    long documentNumber = 0;
    long selectedLine = 0;
    std::string addAllowed;
    std::string deleteAllowed;
    long firstPosition = 0;
    long lineCount = 0;
    long total = 0;
    std::string lines;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0218Record::documentNumber),
                         Number("selected line", 6, &C0218Record::selectedLine),
                         Text("add allowed", 1, &C0218Record::addAllowed),
                         Text("delete allowed", 1, &C0218Record::deleteAllowed),
                         Number("first position", 6, &C0218Record::firstPosition),
                         Number("line count", 4, &C0218Record::lineCount),
                         Number("total", 6, &C0218Record::total), Text("lines", 50000, &C0218Record::lines));
    }
};

// The local owners of a document, page by page.
class C0218Request : public PagedListRequest<C0218Record, C0218Request>, public Singleton<C0218Request> {
  public:
    static constexpr PageLayout<C0218Record> kPage{.firstPosition = &C0218Record::firstPosition,
                                                   .count = &C0218Record::lineCount,
                                                   .total = &C0218Record::total,
                                                   .selectedPosition = &C0218Record::selectedLine,
                                                   .page = &C0218Record::lines};

    C0218Request();
    void SetKey(const std::string& library, long documentNumber);
    void SetQuery(const std::string& library, long documentNumber) { SetKey(library, documentNumber); }

    bool AddAllowed() const { return addAllowed_; }
    bool DeleteAllowed() const { return deleteAllowed_; }

  protected:
    void FillInputs(C0218Record& r) override { r.documentNumber = document_; }
    void KeepPage(const C0218Record& r) override;

  private:
    long document_ = 0;
    bool addAllowed_ = false;
    bool deleteAllowed_ = false;
};

}  // namespace vorla::catalog
