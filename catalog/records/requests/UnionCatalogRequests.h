#pragma once
// Union-catalogue requests: adding, replacing and deleting the union-catalogue
// record of a local document (C0214), the similar-records check (C0224), the
// union-catalogue locations of a document (C0225) and a conversion of a file
// on the server (C0213). All answer -96 off line.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/records/requests/CatalogRoad.h"

namespace vorla::catalog {

// C0213 ---------------------------------------------------------------------

struct C0213Record : Record<C0213Record> {
    static constexpr std::string_view kServiceCode = "C0213";
    static constexpr int kWireLength = 2395;

    std::string procedure;
    std::string serverFile;

    static constexpr auto Fields() {
        return FieldList(Text("conversion procedure", 40, &C0213Record::procedure),
                         Text("server file name", 100, &C0213Record::serverFile));
    }
};

class C0213Request : public CatalogRequest<C0213Record, C0213Request>, public Singleton<C0213Request> {
  public:
    static constexpr bool kOffLineGate = true;

    C0213Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& procedure,
                           const std::string& serverFile);

  private:
    static const std::array<Row, 1> kOperations;
};

// C0214 ---------------------------------------------------------------------

struct C0214Record : Record<C0214Record> {
    static constexpr std::string_view kServiceCode = "C0214";
    static constexpr int kWireLength = 97306;
    static constexpr int kRecordTextWidth = 50000;

    std::string remoteKey;
    long documentNumber = 0;
    long requestKind = 0;
    std::string convertedFlag;
    std::string recordText;
    long blockNumber = 0, blockFieldCount = 0, blockLength = 0;
    std::string blockText;

    static constexpr auto Fields() {
        using R = C0214Record;
        return requests::JoinFields(
            FieldList(Text("remote record key", 20, &R::remoteKey),
                      Number("document number", 9, &R::documentNumber),
                      Number("request kind", 2, &R::requestKind),
                      Text("converted-record flag", 1, &R::convertedFlag),
                      Text("record text", kRecordTextWidth, &R::recordText), Marker("unused")),
            DocumentBlockFieldsOf<R>());
    }
};

// The union-catalogue record of a local document. Kind 1 returns the
// converted record; every other operation the local document as the server
// updated it.
class C0214Request : public CatalogRequest<C0214Record, C0214Request>, public Singleton<C0214Request> {
  public:
    static constexpr bool kOffLineGate = true;
    enum Op {
        kDelete = 1,
        kInsert,
        kInsert2,
        kInsert3,
        kReplace,
        kReplace2,
        kReplace3,
        kReplace4,
        kReplace5
    };

    C0214Request();
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& remoteKey,
                          long documentNumber) {
        return Execute(out, library, kDelete, remoteKey, documentNumber);
    }
    RequestResult& Insert(RequestResult& out, const std::string& library, const std::string& remoteKey,
                          long documentNumber) {
        return Execute(out, library, kInsert, remoteKey, documentNumber);
    }
    RequestResult& Insert2(RequestResult& out, const std::string& library, const std::string& remoteKey,
                           long documentNumber) {
        return Execute(out, library, kInsert2, remoteKey, documentNumber);
    }
    RequestResult& Insert3(RequestResult& out, const std::string& library, const std::string& remoteKey,
                           long documentNumber, const std::string& recordText) {
        return Execute(out, library, kInsert3, remoteKey, documentNumber, recordText, 3);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& remoteKey,
                           long documentNumber) {
        return Execute(out, library, kReplace, remoteKey, documentNumber);
    }
    RequestResult& Replace2(RequestResult& out, const std::string& library, const std::string& remoteKey,
                            long documentNumber) {
        return Execute(out, library, kReplace2, remoteKey, documentNumber);
    }
    // `kind` 3, 4 or 5; any other is refused unsent (-98).
    RequestResult& Replace3(RequestResult& out, const std::string& library, const std::string& remoteKey,
                            long documentNumber, const std::string& recordText, int kind) {
        return Execute(out, library, kReplace3, remoteKey, documentNumber, recordText, kind);
    }
    // Replace4 and Replace5 send the request's block as the caller built it.
    RequestResult& Replace4(RequestResult& out, const std::string& library, const std::string& remoteKey,
                            long documentNumber) {
        return Execute(out, library, kReplace4, remoteKey, documentNumber);
    }
    RequestResult& Replace5(RequestResult& out, const std::string& library, const std::string& remoteKey,
                            long documentNumber) {
        return Execute(out, library, kReplace5, remoteKey, documentNumber);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const std::string& remoteKey, long documentNumber,
                           const std::string& recordText = {}, int kind = 0);

    DocumentBlock& Block() { return block_; }
    const DocumentBlock& Block() const { return block_; }
    bool BlockCut() const { return blockCut_; }
    // "0" until a reply sets it.
    char ConvertedFlag() const { return convertedFlag_; }
    const std::string& ConvertedText() const { return convertedText_; }

  private:
    void KeepConverted();
    void KeepDocument();

    static const std::array<Row, 9> kOperations;
    DocumentBlock block_;
    bool blockCut_ = false;
    char convertedFlag_ = '0';
    std::string convertedText_;
};

// C0224 ---------------------------------------------------------------------

struct C0224Record : Record<C0224Record> {
    static constexpr std::string_view kServiceCode = "C0224";
    static constexpr int kWireLength = 92284;
    static constexpr int kAnswerWidth = 90000;

    std::string remoteKey;
    long documentNumber = 0;
    std::string answer;

    static constexpr auto Fields() {
        return FieldList(Text("remote record key", 20, &C0224Record::remoteKey),
                         Number("document number", 9, &C0224Record::documentNumber),
                         Text("answer text", kAnswerWidth, &C0224Record::answer));
    }
};

class C0224Request : public CatalogRequest<C0224Record, C0224Request>, public Singleton<C0224Request> {
  public:
    static constexpr bool kOffLineGate = true;

    C0224Request();
    // `subFunction` "INSERT" or "UPDATE".
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& remoteKey,
                           long documentNumber, const std::string& subFunction);
    const std::string& Answer() const { return answer_; }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    std::string answer_;
};

// What a C0224 answer is: a record text to send as it stands, or a list of
// similar records, which is valid only when it holds the sections 1 to its
// count in order, each with a text, and no section after them.
struct SimilarRecords {
    bool isList = false;  // the answer begins "SIMILAR_RECORDS"
    bool valid = false;   // a list that keeps the rules (an answer that is no list is valid)
    long count = 0;
};
SimilarRecords CheckSimilarRecords(std::string_view answer);

// C0225 ---------------------------------------------------------------------

struct C0225Record : Record<C0225Record> {
    static constexpr std::string_view kServiceCode = "C0225";
    static constexpr int kWireLength = 92313;
    static constexpr int kLocationPlaces = 90;

    std::string firstKey;
    std::string secondKey;
    long documentNumber = 0;
    std::array<std::string, kLocationPlaces> locations;
    long locationCount = 0;

    static constexpr auto Fields() {
        return FieldList(Text("first key", 20, &C0225Record::firstKey),
                         Text("second key", 20, &C0225Record::secondKey),
                         Number("document number", 9, &C0225Record::documentNumber),
                         Text("locations", 1000, &C0225Record::locations),
                         Number("location count", 9, &C0225Record::locationCount));
    }
};

class C0225Request : public CatalogRequest<C0225Record, C0225Request>, public Singleton<C0225Request> {
  public:
    static constexpr bool kOffLineGate = true;
    static constexpr std::size_t kMaxTexts = C0225Record::kLocationPlaces;
    static constexpr std::size_t kTextLimit = 999;

    C0225Request();
    void ClearTexts() { texts_.clear(); }
    // Ignored once 90 are held; cut to 999 bytes at a whole character.
    void AddText(std::string_view text);
    void ClearLines() { ClearTexts(); }
    void AddLine(std::string_view text) { AddText(text); }
    // `subFunction` "UPDATE", "REMOVE" or another command word.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& firstKey,
                           long documentNumber, const std::string& subFunction, const std::string& secondKey);

    const std::vector<std::string>& Texts() const { return texts_; }

  private:
    static const std::array<Row, 1> kOperations;
    std::vector<std::string> texts_;
};

}  // namespace vorla::catalog
