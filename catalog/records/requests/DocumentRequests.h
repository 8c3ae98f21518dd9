#pragma once
// Cataloguing document requests: reading a document (C0202), updating and
// checking it (C0203), printing it on the server (C0204), deleting it with its
// checks (C1505), the bibliographic record of a holdings record (C0206), the
// preparation before a duplicate (C0226) and the library's table package
// (C0201).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/records/requests/CatalogRoad.h"
#include "requests/PrintoutParams.h"

namespace vorla::catalog {

// C0201 ---------------------------------------------------------------------

struct C0201Record : Record<C0201Record> {
    static constexpr std::string_view kServiceCode = "C0201";
    static constexpr int kWireLength = 2610;

    std::string packageDirectory;
    std::string packageFile;

    static constexpr auto Fields() {
        return FieldList(Text("package directory", 100, &C0201Record::packageDirectory),
                         Text("package file", 255, &C0201Record::packageFile));
    }
};

// The library's table package. The directory and file are server names: the
// caller fetches them through its own checked transfer, never as local paths.
class C0201Request : public CatalogRequest<C0201Record, C0201Request>, public Singleton<C0201Request> {
  public:
    static constexpr bool kOffLineGate = true;

    C0201Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, bool newPackage);

    const std::string& PackageDirectory() const { return directory_; }
    const std::string& PackageFile() const { return file_; }

  private:
    void Keep();

    static const std::array<Row, 2> kOperations;
    std::string directory_;
    std::string file_;
};

// C0202 ---------------------------------------------------------------------

struct C0202Record : Record<C0202Record> {
    static constexpr std::string_view kServiceCode = "C0202";
    static constexpr int kWireLength = 47686;

    long documentNumber = 0;
    std::string lockedFlag, highLevelFlag, ownDeniedFlag;
    std::string title1, title2;
    long blockNumber = 0, blockFieldCount = 0, blockLength = 0;
    std::string blockText;

    static constexpr auto Fields() {
        using R = C0202Record;
        return requests::JoinFields(
            FieldList(Number("document number", 9, &R::documentNumber),
                      Text("locked flag", 1, &R::lockedFlag), Text("high-level flag", 1, &R::highLevelFlag),
                      Text("own-denied flag", 1, &R::ownDeniedFlag),
                      Text("first extra text", 200, &R::title1), Text("second extra text", 200, &R::title2),
                      Marker("unused")),
            DocumentBlockFieldsOf<R>());
    }
};

// Reads a document into the request's block.
class C0202Request : public CatalogRequest<C0202Record, C0202Request>, public Singleton<C0202Request> {
  public:
    static constexpr bool kOffLineGate = true;

    C0202Request();
    // A document of the base; "OPAC" with the flag set, else an empty sub-function.
    RequestResult& Opac(RequestResult& out, const std::string& base, long documentNumber, bool opac);
    RequestResult& Execute(RequestResult& out, const std::string& base, long documentNumber) {
        return Opac(out, base, documentNumber, false);
    }

    const DocumentBlock& Block() const { return block_; }
    // True when the last reply's block stated a length its field does not hold.
    bool BlockCut() const { return blockCut_; }
    bool Locked() const { return locked_; }
    bool HighLevel() const { return highLevel_; }
    bool OwnDenied() const { return ownDenied_; }
    const std::string& Title1() const { return title1_; }
    const std::string& Title2() const { return title2_; }

  private:
    void Keep();

    static const std::array<Row, 2> kOperations;
    DocumentBlock block_;
    bool blockCut_ = false;
    bool locked_ = false, highLevel_ = false, ownDenied_ = false;
    std::string title1_, title2_;
};

// C0203 ---------------------------------------------------------------------

struct C0203Record : Record<C0203Record> {
    static constexpr std::string_view kServiceCode = "C0203";
    static constexpr int kWireLength = 50588;
    static constexpr int kErrorDataWidth = 162;

    std::string recordKey;  // the check key, sent back with C0209
    std::string errorData;  // two-digit count, then up to 40 four-digit block line numbers
    std::string errorText1, errorText2;
    long cursorLine = 0;
    std::string base;  // the fix routine's result: the record's base after a FIX
    std::string flag;
    std::string title1, title2;
    long blockNumber = 0, blockFieldCount = 0, blockLength = 0;
    std::string blockText;

    static constexpr auto Fields() {
        using R = C0203Record;
        return requests::JoinFields(
            FieldList(Text("check key", 20, &R::recordKey),
                      Text("check codes", kErrorDataWidth, &R::errorData),
                      Text("check text", 2000, &R::errorText1), Text("check text 2", 720, &R::errorText2),
                      Number("update option", 6, &R::cursorLine), Text("fixed-routine result", 5, &R::base),
                      Text("changed flag", 1, &R::flag), Text("reply text 1", 200, &R::title1),
                      Text("reply text 2", 200, &R::title2), Marker("unused")),
            DocumentBlockFieldsOf<R>());
    }
};

// Sends the request's block to be stored, sorted, checked or fixed.
class C0203Request : public CatalogRequest<C0203Record, C0203Request>, public Singleton<C0203Request> {
  public:
    static constexpr bool kOffLineGate = true;
    static constexpr int kMaxErrors = 40;
    enum Operation { kUpdate = 1, kSort, kReplace, kCheck, kFix, kUpdateCheck, kCheckCat, kGetBar };

    C0203Request();
    RequestResult& Update(RequestResult& out, const std::string& base, bool check) {
        return Execute(out, base, {}, check ? kUpdateCheck : kUpdate);
    }
    RequestResult& Sort(RequestResult& out, const std::string& base) { return Execute(out, base, {}, kSort); }
    RequestResult& Replace(RequestResult& out, const std::string& base) {
        return Execute(out, base, {}, kReplace);
    }
    RequestResult& Check(RequestResult& out, const std::string& base) {
        return Execute(out, base, {}, kCheck);
    }
    RequestResult& Fix(RequestResult& out, const std::string& base, const std::string& routine) {
        return Execute(out, base, routine, kFix);
    }
    RequestResult& CheckCat(RequestResult& out, const std::string& base) {
        return Execute(out, base, {}, kCheckCat);
    }
    RequestResult& GetBar(RequestResult& out, const std::string& base) {
        return Execute(out, base, {}, kGetBar);
    }
    // The block in Block() and the cursor line go out. A block longer than its
    // field, or whose length passes its text, is refused unsent (-98).
    RequestResult& Execute(RequestResult& out, const std::string& base, const std::string& routine,
                           int operation);

    // The block to send; after UPDATE, SORT, REPLACE, FIX and UPDATE-CHK the block returned.
    DocumentBlock& Block() { return block_; }
    bool BlockCut() const { return blockCut_; }
    long cursorLine = 0;  // the block line of the cursor, sent as the update option

    bool Flag() const { return flag_; }
    const std::string& RecordKey() const { return recordKey_; }
    const std::string& Title1() const { return title1_; }
    const std::string& Title2() const { return title2_; }
    // CHECK and UPDATE-CHK: the block lines at fault (at most 40) and both texts.
    int ErrorCount() const { return static_cast<int>(errorLines_.size()); }
    const std::vector<long>& ErrorLines() const { return errorLines_; }
    // True when the last check announced more lines than its field holds.
    bool ErrorsCut() const { return errorsCut_; }
    const std::string& ErrorText1() const { return errorText1_; }
    const std::string& ErrorText2() const { return errorText2_; }
    // FIX: what the routine returned.
    const std::string& Base() const { return base_; }

  private:
    void Keep();
    void KeepBlock();
    void KeepChecks();
    void KeepBlockAndChecks();
    void KeepFix();

    static const std::array<Row, 8> kOperations;
    DocumentBlock block_;
    bool blockCut_ = false;
    bool flag_ = false;
    std::vector<long> errorLines_;
    bool errorsCut_ = false;
    std::string errorText1_, errorText2_, base_, recordKey_, title1_, title2_;
};

// C0204 ---------------------------------------------------------------------

struct C0204Record : Record<C0204Record> {
    static constexpr std::string_view kServiceCode = "C0204";
    static constexpr int kWireLength = 47581;

    long parameterCount = 0;
    std::string fileName;
    std::array<std::string, requests::PrintoutParams::kDeviceCount> parameters;
    std::string printFormat, optionText;
    long blockNumber = 0, blockFieldCount = 0, blockLength = 0;
    std::string blockText;

    static constexpr auto Fields() {
        using R = C0204Record;
        return requests::JoinFields(FieldList(Number("parameter count", 2, &R::parameterCount),
                                        Text("printout file name", 100, &R::fileName),
                                        Text("printout parameters", 10, &R::parameters),
                                        Text("print format", 5, &R::printFormat),
                                        Text("print option text", 100, &R::optionText)),
                              DocumentBlockFieldsOf<R>());
    }
};

// Prints the request's block on the server. The printout file is a server
// name, handed to the print manager's checked fetch.
class C0204Request : public CatalogRequest<C0204Record, C0204Request>, public Singleton<C0204Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C0204Request();
    // The print option is split at its first comma: the format before it, the option text after it.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& printOption,
                           const requests::PrintoutParams& params);

    DocumentBlock& Block() { return block_; }
    const std::string& FileName() const { return fileName_; }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    DocumentBlock block_;
    std::string fileName_;
};

// C0206 ---------------------------------------------------------------------

struct C0206Record : Record<C0206Record> {
    static constexpr std::string_view kServiceCode = "C0206";
    static constexpr int kWireLength = 2278;

    long holdingsDocument = 0;
    std::string bibliographicBase;
    long bibliographicDocument = 0;

    static constexpr auto Fields() {
        return FieldList(Number("holdings document number", 9, &C0206Record::holdingsDocument),
                         Text("bibliographic base", 5, &C0206Record::bibliographicBase),
                         Number("bibliographic document number", 9, &C0206Record::bibliographicDocument));
    }
};

class C0206Request : public CatalogRequest<C0206Record, C0206Request>, public Singleton<C0206Request> {
  public:
    static constexpr bool kOffLineGate = true;

    C0206Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long holdingsDocument);

    const std::string& BibliographicBase() const { return base_; }
    long BibliographicDocument() const { return document_; }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    std::string base_;
    long document_ = 0;
};

// C0226 ---------------------------------------------------------------------

struct C0226Record : Record<C0226Record> {
    static constexpr std::string_view kServiceCode = "C0226";
    static constexpr int kWireLength = 2264;

    long documentNumber = 0;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0226Record::documentNumber));
    }
};

class C0226Request : public CatalogRequest<C0226Record, C0226Request>, public Singleton<C0226Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C0226Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber);

  private:
    static const std::array<Row, 1> kOperations;
};

// C1505 ---------------------------------------------------------------------

struct LinkedDocument {
    long number = 0;
    std::string base;

    static constexpr auto Fields() {
        return FieldList(Number("linked document number", 9, &LinkedDocument::number),
                         Text("linked base", 5, &LinkedDocument::base));
    }
    bool operator==(const LinkedDocument&) const = default;
};

struct C1505Record : Record<C1505Record> {
    static constexpr std::string_view kServiceCode = "C1505";
    static constexpr int kWireLength = 12170;
    static constexpr int kLinkedPlaces = 500;

    long documentNumber = 0;
    std::string checkKey;
    std::string deleteFlag;
    std::string checkCodes;
    std::string checkText;
    std::string checkText2;
    long linkedCount = 0;
    std::array<LinkedDocument, kLinkedPlaces> linked;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C1505Record::documentNumber),
                         Text("check key", 20, &C1505Record::checkKey),
                         Text("delete flag", 1, &C1505Record::deleteFlag),
                         Text("check codes", 162, &C1505Record::checkCodes),
                         Text("check text", 2000, &C1505Record::checkText),
                         Text("check text 2", 720, &C1505Record::checkText2),
                         Number("linked count", 3, &C1505Record::linkedCount),
                         requests::Group("linked documents", &C1505Record::linked));
    }
};

// Deletes a document: first without force (the checks may answer with
// codes), then, when the user confirms, despite the codes. The check fields
// are read whatever the status.
class C1505Request : public CatalogRequest<C1505Record, C1505Request>, public Singleton<C1505Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C1505Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           bool despiteChecks);

    const KeptCodes& CheckCodes() const { return codes_; }
    const std::string& CheckKey() const { return checkKey_; }
    const std::string& CheckText() const { return checkText_; }
    const std::string& CheckText2() const { return checkText2_; }
    const std::vector<LinkedDocument>& Linked() const { return linked_; }
    // True when the reply announced more linked documents than its field holds.
    bool LinkedCut() const { return linkedCut_; }

  private:
    void Keep();

    static const std::array<Row, 2> kOperations;
    KeptCodes codes_;
    std::string checkKey_;
    std::string checkText_;
    std::string checkText2_;
    std::vector<LinkedDocument> linked_;
    bool linkedCut_ = false;
};

}  // namespace vorla::catalog
