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
    std::string lockedFlag;
    std::string highLevelFlag;
    std::string ownDeniedFlag;
    std::string title1;
    std::string title2;
    DocumentBlockFields block;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0202Record::documentNumber),
                         Text("locked flag", 1, &C0202Record::lockedFlag),
                         Text("high-level flag", 1, &C0202Record::highLevelFlag),
                         Text("own-denied flag", 1, &C0202Record::ownDeniedFlag),
                         Text("first extra text", 200, &C0202Record::title1),
                         Text("second extra text", 200, &C0202Record::title2), Marker("reserved"),
                         requests::Block("document block", &C0202Record::block));
    }
};

// Reads a document into the request's block.
class C0202Request : public CatalogRequest<C0202Record, C0202Request>, public Singleton<C0202Request> {
  public:
    static constexpr bool kOffLineGate = true;

    C0202Request();
    // "OPAC" when `opac` is set, else an empty sub-function.
    RequestResult& Opac(RequestResult& out, const std::string& library, long documentNumber, bool opac);
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber) {
        return Opac(out, library, documentNumber, false);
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
    bool locked_ = false;
    bool highLevel_ = false;
    bool ownDenied_ = false;
    std::string title1_;
    std::string title2_;
};

// C0203 ---------------------------------------------------------------------

struct C0203Record : Record<C0203Record> {
    static constexpr std::string_view kServiceCode = "C0203";
    static constexpr int kWireLength = 50588;

    std::string checkKey;
    std::string checkCodes;
    std::string checkText;
    std::string checkText2;
    long cursorLine = 0;
    std::string base;
    std::string changedFlag;
    std::string title1;
    std::string title2;
    DocumentBlockFields block;

    static constexpr auto Fields() {
        return FieldList(
            Text("check key", 20, &C0203Record::checkKey), Text("check codes", 162, &C0203Record::checkCodes),
            Text("check text", 2000, &C0203Record::checkText),
            Text("check text 2", 720, &C0203Record::checkText2),
            Number("update option", 6, &C0203Record::cursorLine),
            Text("fixed-routine result", 5, &C0203Record::base),
            Text("changed flag", 1, &C0203Record::changedFlag),
            Text("reply text 1", 200, &C0203Record::title1), Text("reply text 2", 200, &C0203Record::title2),
            Marker("reserved"), requests::Block("document block", &C0203Record::block));
    }
};

// Sends the request's block to be stored, sorted, checked or fixed.
class C0203Request : public CatalogRequest<C0203Record, C0203Request>, public Singleton<C0203Request> {
  public:
    static constexpr bool kOffLineGate = true;
    enum Op { kUpdate = 1, kSort, kReplace, kCheck, kFix, kUpdateCheck, kCheckCat, kGetBar };

    C0203Request();
    RequestResult& Update(RequestResult& out, const std::string& library, bool check) {
        return Execute(out, library, {}, check ? kUpdateCheck : kUpdate);
    }
    RequestResult& Sort(RequestResult& out, const std::string& library) {
        return Execute(out, library, {}, kSort);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library) {
        return Execute(out, library, {}, kReplace);
    }
    RequestResult& Check(RequestResult& out, const std::string& library) {
        return Execute(out, library, {}, kCheck);
    }
    RequestResult& Fix(RequestResult& out, const std::string& library, const std::string& routine) {
        return Execute(out, library, routine, kFix);
    }
    RequestResult& CheckCat(RequestResult& out, const std::string& library) {
        return Execute(out, library, {}, kCheckCat);
    }
    RequestResult& GetBar(RequestResult& out, const std::string& library) {
        return Execute(out, library, {}, kGetBar);
    }
    // A block longer than its field, or whose length passes its text, is
    // refused unsent (-98).
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& routine,
                           int operation);

    // The block to send; after UPDATE, SORT, REPLACE, FIX and UPDATE-CHK the block returned.
    DocumentBlock& Block() { return block_; }
    bool BlockCut() const { return blockCut_; }
    void SetCursorLine(long line) { cursorLine_ = line; }
    long CursorLine() const { return cursorLine_; }
    bool Changed() const { return changed_; }
    const std::string& CheckKey() const { return checkKey_; }
    const std::string& Title1() const { return title1_; }
    const std::string& Title2() const { return title2_; }
    // CHECK and UPDATE-CHK: the codes (line numbers) and both texts.
    const KeptCodes& CheckCodes() const { return codes_; }
    const std::string& CheckText() const { return checkText_; }
    const std::string& CheckText2() const { return checkText2_; }
    // FIX: what the routine returned.
    const std::string& FixResult() const { return fixResult_; }

  private:
    void Keep();
    void KeepBlock();
    void KeepChecks();
    void KeepBlockAndChecks();
    void KeepFix();

    static const std::array<Row, 8> kOperations;
    DocumentBlock block_;
    bool blockCut_ = false;
    long cursorLine_ = 0;
    bool changed_ = false;
    std::string checkKey_;
    std::string title1_;
    std::string title2_;
    KeptCodes codes_;
    std::string checkText_;
    std::string checkText2_;
    std::string fixResult_;
};

// C0204 ---------------------------------------------------------------------

struct C0204Record : Record<C0204Record> {
    static constexpr std::string_view kServiceCode = "C0204";
    static constexpr int kWireLength = 47581;

    long parameterCount = 0;
    std::string printoutFile;
    std::array<std::string, requests::PrintoutParams::kDeviceCount> parameters;
    std::string printFormat;
    std::string printOptionText;
    DocumentBlockFields block;

    static constexpr auto Fields() {
        return FieldList(Number("parameter count", 2, &C0204Record::parameterCount),
                         Text("printout file name", 100, &C0204Record::printoutFile),
                         Text("printout parameters", 10, &C0204Record::parameters),
                         Text("print format", 5, &C0204Record::printFormat),
                         Text("print option text", 100, &C0204Record::printOptionText),
                         requests::Block("document block", &C0204Record::block));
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
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    DocumentBlock block_;
    std::string printoutFile_;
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
