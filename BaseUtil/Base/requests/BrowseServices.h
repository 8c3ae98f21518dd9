#pragma once
// Browse, heading and locate services: browsing an index (C1020), sets from
// headings (C1012) and word-index entries (C1026), cross-references (C1004),
// heading correction (C1029), the display form of a heading (C1032) and the
// locate query (C1016).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "requests/DocumentBlock.h"
#include "requests/ServiceRequest.h"

namespace vorla::requests {

// Heading numbers of the set and correction services: at most 100 per call.
inline constexpr int kMaxHeadingNumbers = 100;

// C1020 ---------------------------------------------------------------------

struct C1020Record : Record<C1020Record> {
    static constexpr std::string_view kServiceCode = "C1020";
    static constexpr int kWireLength = 60840;
    static constexpr int kHeadingListWidth = 50000;

    std::string includeBibliographic;
    std::string includeAuthority;
    std::string databaseCode;
    std::array<std::string, 10> queryEntries;
    long reservedNumber = 0;
    std::string indexType;
    std::string indexCode;
    std::string startText;
    std::string includeText;
    long headingsBefore = 0;
    long headingsAfter = 0;
    std::string positionKey;
    long headingCount = 0;
    std::string keyBefore;
    std::string keyAfter;
    std::string keywordSearch;
    long continuation1 = 0;
    long continuation2 = 0;
    std::string headingList;

    static constexpr auto Fields() {
        return FieldList(Text("include bibliographic data", 1, &C1020Record::includeBibliographic),
                         Text("include authority data", 1, &C1020Record::includeAuthority),
                         Text("database code", 20, &C1020Record::databaseCode),
                         Text("query entries", 3, &C1020Record::queryEntries),
                         Number("number field", 6, &C1020Record::reservedNumber),
                         Text("index type", 1, &C1020Record::indexType),
                         Text("index code", 5, &C1020Record::indexCode),
                         Text("start text", 2000, &C1020Record::startText),
                         Text("include text", 500, &C1020Record::includeText),
                         Number("headings before", 2, &C1020Record::headingsBefore),
                         Number("headings after", 2, &C1020Record::headingsAfter),
                         Text("position key", 2000, &C1020Record::positionKey),
                         Number("heading count", 4, &C1020Record::headingCount),
                         Text("key before", 2000, &C1020Record::keyBefore),
                         Text("key after", 2000, &C1020Record::keyAfter),
                         Text("keyword search", 1, &C1020Record::keywordSearch),
                         Number("continuation number 1", 6, &C1020Record::continuation1),
                         Number("continuation number 2", 6, &C1020Record::continuation2),
                         Text("heading list", kHeadingListWidth, &C1020Record::headingList));
    }
};

class C1020Request : public RecordRequest<C1020Record>, public Singleton<C1020Request> {
  public:
    static constexpr int kMaxHeadings = 5000;

    C1020Request();
    // Starts a new position at `startText`.
    RequestResult& Text(RequestResult& out, const std::string& library, const std::string& database,
                        const std::string& indexCode, const std::string& indexType,
                        const std::string& startText, const std::string& includeText);
    // Moves the position: direction 0 backwards, 1 forwards, -1 jumps to
    // `positionKey` (a heading number as nine digits).
    RequestResult& Seq(RequestResult& out, const std::string& library, const std::string& database,
                       const std::string& positionKey, int direction, bool reuseIndexCode);

    // Options the browse form sets before every call.
    bool includeAuthorityData = false;
    bool includeBibliographicData = false;
    bool keywordSearch = false;

    const std::vector<std::string>& Headings() const { return headings_; }
    int HeadingCount() const { return static_cast<int>(headings_.size()); }
    // True when the last reply counted more headings than were taken or its list was broken.
    bool HeadingsCut() const { return headingsCut_; }
    const std::string& IndexType() const { return indexType_; }
    const std::string& IndexCode() const { return indexCode_; }
    const std::string& StartText() const { return startText_; }
    const std::string& IncludeText() const { return includeText_; }
    bool MoreBefore() const { return moreBefore_; }
    bool MoreAfter() const { return moreAfter_; }
    const std::string& KeyBefore() const { return keyBefore_; }
    const std::string& KeyAfter() const { return keyAfter_; }
    long Continuation1() const { return continuation1_; }
    long Continuation2() const { return continuation2_; }

  private:
    void TakeReply(bool beforeSide, bool afterSide);

    std::vector<std::string> headings_;
    bool headingsCut_ = false;
    std::string indexType_;
    std::string indexCode_;
    std::string startText_;
    std::string includeText_;
    bool moreBefore_ = false;
    bool moreAfter_ = false;
    std::string keyBefore_;
    std::string keyAfter_;
    long continuation1_ = 0;
    long continuation2_ = 0;
};

// C1012 ---------------------------------------------------------------------

struct C1012Record : Record<C1012Record> {
    static constexpr std::string_view kServiceCode = "C1012";
    static constexpr int kWireLength = 3717;

    std::string databaseCode;
    std::array<std::string, 10> queryEntries;
    long reservedNumber = 0;
    std::array<long, kMaxHeadingNumbers> headingNumbers{};
    std::array<std::string, kMaxHeadingNumbers> codes;
    long setNumber = 0;

    static constexpr auto Fields() {
        return FieldList(Text("database code", 20, &C1012Record::databaseCode),
                         Text("query entries", 3, &C1012Record::queryEntries),
                         Number("number field", 6, &C1012Record::reservedNumber),
                         Number("heading numbers", 9, &C1012Record::headingNumbers),
                         Text("codes", 5, &C1012Record::codes),
                         Number("set number", 6, &C1012Record::setNumber));
    }
};

class C1012Request : public RecordRequest<C1012Record>, public Singleton<C1012Request> {
  public:
    C1012Request();
    // 1 to 100 heading numbers; "HEADING" when `heading` is true.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& database,
                           std::span<const long> numbers, bool heading);
    long CreatedSet() const { return createdSet_; }

  private:
    long createdSet_ = 0;
};

// C1026 ---------------------------------------------------------------------

struct C1026Record : Record<C1026Record> {
    static constexpr std::string_view kServiceCode = "C1026";
    static constexpr int kWireLength = 3222;

    std::string databaseCode;
    std::array<std::string, 10> queryEntries;
    long reservedNumber = 0;
    std::string indexCode;
    std::array<long, kMaxHeadingNumbers> headingNumbers{};
    long setNumber = 0;

    static constexpr auto Fields() {
        return FieldList(Text("database code", 20, &C1026Record::databaseCode),
                         Text("query entries", 3, &C1026Record::queryEntries),
                         Number("number field", 6, &C1026Record::reservedNumber),
                         Text("index code", 5, &C1026Record::indexCode),
                         Number("heading numbers", 9, &C1026Record::headingNumbers),
                         Number("set number", 6, &C1026Record::setNumber));
    }
};

class C1026Request : public RecordRequest<C1026Record>, public Singleton<C1026Request> {
  public:
    C1026Request();
    // 1 to 100 word-index entries.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& database,
                           std::span<const long> numbers, const std::string& indexCode);
    long CreatedSet() const { return createdSet_; }

  private:
    long createdSet_ = 0;
};

// C1004 ---------------------------------------------------------------------

struct C1004Record : Record<C1004Record> {
    static constexpr std::string_view kServiceCode = "C1004";
    static constexpr int kWireLength = 52337;
    static constexpr int kLinesWidth = 50000;

    std::string databaseCode;
    std::array<std::string, 10> queryEntries;
    long reservedNumber = 0;
    long headingNumber = 0;
    std::string code;
    long number = 0;
    long lineCount = 0;
    std::string referenceLines;

    static constexpr auto Fields() {
        return FieldList(Text("database code", 20, &C1004Record::databaseCode),
                         Text("query entries", 3, &C1004Record::queryEntries),
                         Number("number field", 6, &C1004Record::reservedNumber),
                         Number("heading number", 9, &C1004Record::headingNumber),
                         Text("code", 5, &C1004Record::code), Number("number", 9, &C1004Record::number),
                         Number("line count", 3, &C1004Record::lineCount),
                         Text("reference lines", kLinesWidth, &C1004Record::referenceLines));
    }
};

class C1004Request : public RecordRequest<C1004Record>, public Singleton<C1004Request> {
  public:
    static constexpr int kMaxLines = 1000;

    C1004Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& database,
                           long headingNumber);

    const std::vector<std::string>& Lines() const { return lines_; }
    bool LinesCut() const { return linesCut_; }
    const std::string& Code() const { return code_; }
    long Number() const { return number_; }

  private:
    std::vector<std::string> lines_;
    bool linesCut_ = false;
    std::string code_;
    long number_ = 0;
};

// C1029 ---------------------------------------------------------------------

struct C1029Record : Record<C1029Record> {
    static constexpr std::string_view kServiceCode = "C1029";
    static constexpr int kWireLength = 55159;
    static constexpr int kLinesWidth = 50000;

    std::string newHeadingText;
    std::array<long, kMaxHeadingNumbers> headingNumbers{};
    long lineCount = 0;
    std::string resultLines;

    static constexpr auto Fields() {
        return FieldList(Text("new heading text", 2000, &C1029Record::newHeadingText),
                         Number("heading numbers", 9, &C1029Record::headingNumbers),
                         Number("line count", 4, &C1029Record::lineCount),
                         Text("result lines", kLinesWidth, &C1029Record::resultLines));
    }
};

class C1029Request : public RecordRequest<C1029Record>, public Singleton<C1029Request> {
  public:
    C1029Request();
    RequestResult& Get(RequestResult& out, const std::string& library, std::span<const long> numbers);
    RequestResult& Correct(RequestResult& out, const std::string& library, std::span<const long> numbers,
                           const std::string& text);
    RequestResult& Update(RequestResult& out, const std::string& library, std::span<const long> numbers,
                          const std::string& text);
    RequestResult& Relink(RequestResult& out, const std::string& library, std::span<const long> numbers,
                          const std::string& text);

    const std::vector<std::string>& Lines() const { return lines_; }
    bool LinesCut() const { return linesCut_; }

  private:
    RequestResult& Call(RequestResult& out, std::string_view subFunction, const std::string& library,
                        std::span<const long> numbers, const std::string& text);

    std::vector<std::string> lines_;
    bool linesCut_ = false;
};

// C1032 ---------------------------------------------------------------------

struct C1032Record : Record<C1032Record> {
    static constexpr std::string_view kServiceCode = "C1032";
    static constexpr int kWireLength = 10402;

    long headingNumber = 0;
    std::string oldDisplayForm;
    std::string oldNormalisedForm;
    std::string oldKey;
    std::string newDisplayForm;
    std::string newNormalisedForm;
    std::string newKey;

    static constexpr auto Fields() {
        return FieldList(Number("heading number", 9, &C1032Record::headingNumber),
                         Text("old display form", 2000, &C1032Record::oldDisplayForm),
                         Text("old normalised form", 2000, &C1032Record::oldNormalisedForm),
                         Text("old key", 69, &C1032Record::oldKey),
                         Text("new display form", 2000, &C1032Record::newDisplayForm),
                         Text("new normalised form", 2000, &C1032Record::newNormalisedForm),
                         Text("new key", 69, &C1032Record::newKey));
    }
};

class C1032Request : public RecordRequest<C1032Record>, public Singleton<C1032Request> {
  public:
    C1032Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long headingNumber);
    // Both send the record as the last reply and the dialog left it.
    RequestResult& Correct(RequestResult& out, const std::string& library, long headingNumber);
    RequestResult& Put(RequestResult& out, const std::string& library, long headingNumber);
};

// C1016 ---------------------------------------------------------------------

struct C1016Record : Record<C1016Record> {
    static constexpr std::string_view kServiceCode = "C1016";
    static constexpr int kWireLength = 47804;
    static constexpr int kBlockWidth = 45000;

    long documentNumber = 0;
    std::string targetDatabase;
    std::string queryScript;
    std::string locateQuery;
    long blockDocumentNumber = 0;
    long blockFieldCount = 0;
    long blockLength = 0;
    std::string blockText;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C1016Record::documentNumber),
                         Text("target database code", 20, &C1016Record::targetDatabase),
                         Text("query script", 1, &C1016Record::queryScript),
                         Text("locate query", 500, &C1016Record::locateQuery),
                         Number("block document number", 9, &C1016Record::blockDocumentNumber),
                         Number("block field count", 4, &C1016Record::blockFieldCount),
                         Number("block length", 6, &C1016Record::blockLength),
                         Raw("block text", kBlockWidth, &C1016Record::blockText));
    }
};

class C1016Request : public RecordRequest<C1016Record>, public Singleton<C1016Request> {
  public:
    C1016Request();
    // A block longer than its field, or whose stated length passes its text,
    // is refused with nothing sent.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& database,
                           long documentNumber, const DocumentBlock* block);
    RequestResult& ExecuteForDocNumber(RequestResult& out, const std::string& library,
                                       const std::string& database, long documentNumber);
    RequestResult& ExecuteForDocument(RequestResult& out, const std::string& library,
                                      const std::string& database, const DocumentBlock& block);

    const std::string& QueryScript() const { return queryScript_; }
    const std::string& LocateQuery() const { return locateQuery_; }

  private:
    std::string queryScript_;
    std::string locateQuery_;
};

}  // namespace vorla::requests
