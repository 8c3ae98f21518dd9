#pragma once
// Brief list, print, link and item services: the brief list of a set or of
// documents (C1005) and of a heading set (C1031), jumps in a brief list
// (C1030), printing a set (C1013), the links of a document (C1001), the items
// of a document (C1022, C1027) and scan jobs (C1023).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "requests/PagedList.h"
#include "requests/PrintoutParams.h"
#include "requests/ServiceRequest.h"

namespace vorla::requests {

// Entries of a brief list print and of a document list: at most 4000.
inline constexpr int kMaxListEntries = 4000;

// True when `name` is a plain file name on the server, which a caller may
// fetch and print: no folder, no drive, no control characters, not "." or "..".
bool IsServerFileName(std::string_view name);

// C1005 ---------------------------------------------------------------------

struct C1005Record : Record<C1005Record> {
    static constexpr std::string_view kServiceCode = "C1005";
    static constexpr int kWireLength = 90537;
    static constexpr int kPageWidth = 50000;

    std::string databaseCode;
    std::string titleCode;
    long setNumber = 0;
    long listOption = 0;
    long documentCount = 0;
    std::array<long, kMaxListEntries> documentNumbers{};
    long selectedPosition = 0;
    long firstPosition = 0;
    long entryCount = 0;
    long total = 0;
    std::string pageText;
    std::string titleText;
    std::string page;

    static constexpr auto Fields() {
        return FieldList(
            Text("database code", 20, &C1005Record::databaseCode),
            Text("title code", 20, &C1005Record::titleCode), Number("set number", 6, &C1005Record::setNumber),
            Number("list option", 2, &C1005Record::listOption),
            Number("document count", 6, &C1005Record::documentCount),
            Number("document numbers", 9, &C1005Record::documentNumbers),
            Number("selected position", 7, &C1005Record::selectedPosition),
            Number("first position", 7, &C1005Record::firstPosition),
            Number("entry count", 7, &C1005Record::entryCount), Number("total", 7, &C1005Record::total),
            Text("page text", 2000, &C1005Record::pageText), Text("title text", 200, &C1005Record::titleText),
            Raw("page", kPageWidth, &C1005Record::page));
    }
};

class C1005Request : public PagedListRequest<C1005Record, C1005Request>, public Singleton<C1005Request> {
  public:
    static constexpr PageLayout<C1005Record> kPage{.firstPosition = &C1005Record::firstPosition,
                                                   .count = &C1005Record::entryCount,
                                                   .total = &C1005Record::total,
                                                   .selectedPosition = &C1005Record::selectedPosition,
                                                   .page = &C1005Record::page};

    C1005Request();
    // A set list ("SET"). False, and every page refused, when an input does not fit its field.
    bool SetSetInput(const std::string& library, const std::string& database, long setNumber,
                     long listOption);
    // A list of given documents ("DOCS"): at most 4000.
    bool SetDocsInput(const std::string& library, const std::string& database, std::span<const long> numbers,
                      long listOption);

    const std::string& TitleText() const { return titleText_; }
    const std::string& TitleCode() const { return titleCode_; }
    const std::string& PageText() const { return pageText_; }

  protected:
    void FillInputs(C1005Record& r) override;
    void KeepPage(const C1005Record& r) override;

  private:
    std::string database_;
    long setNumber_ = 0;
    std::vector<long> documents_;
    long listOption_ = 0;
    std::string titleText_;
    std::string titleCode_;
    std::string pageText_;
};

// C1031 ---------------------------------------------------------------------

struct C1031Record : Record<C1031Record> {
    static constexpr std::string_view kServiceCode = "C1031";
    static constexpr int kWireLength = 42291;
    static constexpr int kHeadingLinesWidth = 20000;
    static constexpr int kPageWidth = 20000;

    long setNumber = 0;
    long headingLineCount = 0;
    std::string headingLines;
    long selectedPosition = 0;
    long firstPosition = 0;
    long entryCount = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        return FieldList(Number("set number", 6, &C1031Record::setNumber),
                         Number("heading-line count", 6, &C1031Record::headingLineCount),
                         Raw("heading lines", kHeadingLinesWidth, &C1031Record::headingLines),
                         Number("selected position", 6, &C1031Record::selectedPosition),
                         Number("first position", 6, &C1031Record::firstPosition),
                         Number("entry count", 6, &C1031Record::entryCount),
                         Number("total", 6, &C1031Record::total),
                         Raw("page", kPageWidth, &C1031Record::page));
    }
};

// The heading lines come before the page, in a field of their own.
inline constexpr CountedList<C1031Record> kC1031HeadingLines{.count = &C1031Record::headingLineCount,
                                                             .text = &C1031Record::headingLines};

class C1031Request : public PagedListRequest<C1031Record, C1031Request>, public Singleton<C1031Request> {
  public:
    static constexpr PageLayout<C1031Record> kPage{.firstPosition = &C1031Record::firstPosition,
                                                   .count = &C1031Record::entryCount,
                                                   .total = &C1031Record::total,
                                                   .selectedPosition = &C1031Record::selectedPosition,
                                                   .page = &C1031Record::page,
                                                   .extraList = &kC1031HeadingLines};

    C1031Request();
    bool SetInput(const std::string& library, long setNumber);
    // The set's heading lines, from the last delivered page.
    const KeptList& HeadingLines() const { return ExtraList(); }

  protected:
    void FillInputs(C1031Record& r) override { r.setNumber = setNumber_; }

  private:
    long setNumber_ = 0;
};

// C1030 ---------------------------------------------------------------------

struct C1030Record : Record<C1030Record> {
    static constexpr std::string_view kServiceCode = "C1030";
    static constexpr int kWireLength = 2373;

    long setNumber = 0;
    std::string jumpText;
    long reservedNumber = 0;
    long position = 0;

    static constexpr auto Fields() {
        return FieldList(Number("set number", 6, &C1030Record::setNumber),
                         Text("jump text", 100, &C1030Record::jumpText),
                         Number("number field", 6, &C1030Record::reservedNumber),
                         Number("position", 6, &C1030Record::position));
    }
};

class C1030Request : public RecordRequest<C1030Record>, public Singleton<C1030Request> {
  public:
    C1030Request();
    // "HEADING" for a heading set.
    RequestResult& Execute(RequestResult& out, const std::string& library, long setNumber,
                           const std::string& jumpText, bool heading);
    long PositionFound() const { return positionFound_; }

  private:
    long positionFound_ = 0;
};

// C1013 ---------------------------------------------------------------------

struct C1013Record : Record<C1013Record> {
    static constexpr std::string_view kServiceCode = "C1013";
    static constexpr int kWireLength = 38771;

    long printoutNumber = 0;
    std::string serverFileName;
    std::array<std::string, 10> devices;
    long setNumber = 0;
    long entryCount = 0;
    std::array<long, kMaxListEntries> entries{};
    long formatNumber = 0;
    std::string action;
    std::string mailAddress;
    std::string mailSubject;

    static constexpr auto Fields() {
        return FieldList(
            Number("printout number", 2, &C1013Record::printoutNumber),
            Text("server file name", 100, &C1013Record::serverFileName),
            Text("devices", 10, &C1013Record::devices), Number("set number", 6, &C1013Record::setNumber),
            Number("entry count", 4, &C1013Record::entryCount), Number("entries", 9, &C1013Record::entries),
            Number("format number", 3, &C1013Record::formatNumber), Text("action", 1, &C1013Record::action),
            Text("mail address", 100, &C1013Record::mailAddress),
            Text("mail subject", 200, &C1013Record::mailSubject));
    }
};

// What a print request says besides its entries and the form's printout
// parameters: the print format, the action ("P" print, "E" mail, "S" save),
// and the mail address and subject.
struct PrintChoice {
    long formatNumber = 0;
    std::string action;
    std::string mailAddress;
    std::string mailSubject;
};

class C1013Request : public RecordRequest<C1013Record>, public Singleton<C1013Request> {
  public:
    C1013Request();
    // Given documents (the local set); at most 4000.
    RequestResult& Execute(RequestResult& out, const std::string& library,
                           std::span<const long> documentNumbers, const PrintChoice& choice,
                           const PrintoutParams& printout);
    // Selected positions (from 1) of a set; "SETENTRYR" for a heading set.
    RequestResult& SetEntry(RequestResult& out, const std::string& library, std::span<const long> positions,
                            long setNumber, bool ofHeadingSet, const PrintChoice& choice,
                            const PrintoutParams& printout);
    // The whole set.
    RequestResult& Set(RequestResult& out, const std::string& library, long setNumber,
                       const PrintChoice& choice, const PrintoutParams& printout);

    // The file the server wrote. A reply naming anything but a plain server
    // file name leaves it empty and sets BadFileName().
    const std::string& ServerFileName() const { return serverFileName_; }
    bool BadFileName() const { return badFileName_; }

  private:
    RequestResult& Call(RequestResult& out, std::string_view subFunction, const std::string& library,
                        long setNumber, std::span<const long> entries, const PrintChoice& choice,
                        const PrintoutParams& printout);

    std::string serverFileName_;
    bool badFileName_ = false;
};

// C1001 ---------------------------------------------------------------------

struct C1001Record : Record<C1001Record> {
    static constexpr std::string_view kServiceCode = "C1001";
    static constexpr int kWireLength = 52303;
    static constexpr int kLinesWidth = 50000;

    long documentNumber = 0;
    long linkOption = 0;
    std::string databaseCode;
    long firstPosition = 0;
    long entryCount = 0;
    long total = 0;
    std::string linkLines;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C1001Record::documentNumber),
                         Number("link option", 3, &C1001Record::linkOption),
                         Text("database code", 20, &C1001Record::databaseCode),
                         Number("first position", 6, &C1001Record::firstPosition),
                         Number("entry count", 4, &C1001Record::entryCount),
                         Number("total", 6, &C1001Record::total),
                         Raw("link lines", kLinesWidth, &C1001Record::linkLines));
    }
};

// The kinds of a link line.
enum LinkKindNumber : int {
    kDummyLink = 1,
    kAccLink = 2,
    kExternalLink = 3,
    kLkrLink = 4,
    kSetLink = 5,
    kSubLibItem = 6,
    kGlobalItem = 7,
    kRemoteItem = 8,
    kMediaLink = 9,
    kScjLink = 10,
};

class C1001Request : public PagedListRequest<C1001Record, C1001Request>, public Singleton<C1001Request> {
  public:
    // The link lines have no header block.
    static constexpr PageLayout<C1001Record> kPage{.firstPosition = &C1001Record::firstPosition,
                                                   .count = &C1001Record::entryCount,
                                                   .total = &C1001Record::total,
                                                   .page = &C1001Record::linkLines,
                                                   .headerBlock = false};

    C1001Request();
    bool SetInput(const std::string& library, long documentNumber, long linkOption,
                  const std::string& database);

    // Readers of a link line, using nothing of the request. Each reads its
    // positions where the line has them: a short line gives empty text or 0.
    static int LinkKind(std::string_view line);
    static long LinkDocNumber(std::string_view line);     // positions 8 to 16
    static bool LinkFlag(std::string_view line);          // the line from 17 on is "Y" or "y"
    static std::string LinkText(std::string_view line);   // from 13 on: an EXTERNAL_LINK's address
    static std::string LinkCode(std::string_view line);   // positions 17 to 21 of a SET_LINK
    static long LinkListOption(std::string_view line);    // positions 22 and 23 of a SET_LINK
    static long LinkScanJob(std::string_view line);       // positions 17 to 20 of a SCJ_LINK
    static std::string MediaText(std::string_view line);  // from 10 on: a MEDIA_LINK's text
    // The first 5 characters are a library code, the 9 after them a document number.
    static long LinkLibraryAndDoc(std::string_view text, std::string& libraryOut);
    // The server's text when it is a remote address (http, https or ftp) that
    // a view may hand to the browser or the media dialog; empty for anything
    // else (local paths, other schemes, blanks inside, control characters).
    // Link and media texts are opened only through it.
    static std::string RemoteAddress(std::string_view text);

  protected:
    void FillInputs(C1001Record& r) override;

  private:
    std::string database_;
    long documentNumber_ = 0;
    long linkOption_ = 0;
};

// C1022 and C1027 -------------------------------------------------------------

struct C1022Record : Record<C1022Record> {
    static constexpr std::string_view kServiceCode = "C1022";
    static constexpr int kWireLength = 72428;
    static constexpr int kGroupLinesWidth = 20000;
    static constexpr int kPageWidth = 50000;

    long documentNumber = 0;
    std::string locationCode;
    std::string replyFlag;
    std::string replyText;
    long replyNumber = 0;
    long firstPosition = 0;
    long groupLineCount = 0;
    long entryCount = 0;
    long total = 0;
    std::string groupLines;
    long replyNumber2 = 0;
    long replyNumber3 = 0;
    long replyNumber1 = 0;
    long displayFormat = 0;
    std::string page;

    static constexpr auto Fields() {
        return FieldList(
            Number("document number", 9, &C1022Record::documentNumber),
            Raw("location code", 5, &C1022Record::locationCode),
            Text("reply flag", 1, &C1022Record::replyFlag), Text("reply text", 100, &C1022Record::replyText),
            Number("reply number", 6, &C1022Record::replyNumber),
            Number("first position", 6, &C1022Record::firstPosition),
            Number("group-line count", 4, &C1022Record::groupLineCount),
            Number("entry count", 6, &C1022Record::entryCount), Number("total", 6, &C1022Record::total),
            Raw("group lines", kGroupLinesWidth, &C1022Record::groupLines),
            Number("reply number 2", 9, &C1022Record::replyNumber2),
            Number("reply number 3", 9, &C1022Record::replyNumber3),
            Number("reply number 1", 9, &C1022Record::replyNumber1),
            Number("display format", 3, &C1022Record::displayFormat),
            Raw("page", kPageWidth, &C1022Record::page));
    }
};

struct C1027Record : Record<C1027Record> {
    static constexpr std::string_view kServiceCode = "C1027";
    static constexpr int kWireLength = 72398;
    static constexpr int kGroupLinesWidth = 20000;
    static constexpr int kPageWidth = 50000;

    long documentNumber = 0;
    std::string locationCode;
    std::string replyFlag;
    std::string replyText;
    long replyNumber = 0;
    long firstPosition = 0;
    long groupLineCount = 0;
    long entryCount = 0;
    long total = 0;
    std::string groupLines;
    std::string page;

    static constexpr auto Fields() {
        return FieldList(
            Number("document number", 9, &C1027Record::documentNumber),
            Raw("location code", 5, &C1027Record::locationCode),
            Text("reply flag", 1, &C1027Record::replyFlag), Text("reply text", 100, &C1027Record::replyText),
            Number("reply number", 6, &C1027Record::replyNumber),
            Number("first position", 6, &C1027Record::firstPosition),
            Number("group-line count", 4, &C1027Record::groupLineCount),
            Number("entry count", 6, &C1027Record::entryCount), Number("total", 6, &C1027Record::total),
            Raw("group lines", kGroupLinesWidth, &C1027Record::groupLines),
            Raw("page", kPageWidth, &C1027Record::page));
    }
};

// What the item lists keep of a delivered page besides the entries.
struct ItemListReply {
    std::string flag;
    std::string text;
    long number = 0;
};

// The group lines: a header block, then at most 100 lines.
inline constexpr int kMaxGroupLines = 100;
inline constexpr CountedList<C1022Record> kC1022GroupLines{.count = &C1022Record::groupLineCount,
                                                           .text = &C1022Record::groupLines,
                                                           .heading = true,
                                                           .headingUncounted = true,
                                                           .capacity = kMaxGroupLines + 1};
inline constexpr CountedList<C1027Record> kC1027GroupLines{.count = &C1027Record::groupLineCount,
                                                           .text = &C1027Record::groupLines,
                                                           .heading = true,
                                                           .headingUncounted = true,
                                                           .capacity = kMaxGroupLines + 1};

class C1022Request : public PagedListRequest<C1022Record, C1022Request>, public Singleton<C1022Request> {
  public:
    static constexpr long kFullFormat = 999;
    static constexpr long kMarcFormat = 1;
    static constexpr PageLayout<C1022Record> kPage{.firstPosition = &C1022Record::firstPosition,
                                                   .count = &C1022Record::entryCount,
                                                   .total = &C1022Record::total,
                                                   .page = &C1022Record::page,
                                                   .extraList = &kC1022GroupLines};

    C1022Request();
    // Five blanks (or an empty code) as location: the items of all libraries.
    bool SetInput(const std::string& library, long documentNumber, const std::string& locationCode);
    long displayFormat = kFullFormat;
    // The record pages of an outside resource: the page asked for and the page count
    // known so far travel in reply numbers 1 and 2; the reply gives them back, and
    // reply number 3 is the mode (1: the lines are record pages).
    long pageNumber = 0;
    long pageCount = 0;

    // The group header (GroupLines().Heading()) and group lines of the last page.
    const KeptList& GroupLines() const { return ExtraList(); }
    const ItemListReply& Reply() const { return reply_; }
    long ReplyNumber1() const { return replyNumber1_; }
    long ReplyNumber2() const { return replyNumber2_; }
    long ReplyNumber3() const { return replyNumber3_; }
    long ReplyPageCount() const { return replyNumber2_; }
    long ReplyMode() const { return replyNumber3_; }

  protected:
    void FillInputs(C1022Record& r) override;
    void KeepPage(const C1022Record& r) override;

  private:
    long documentNumber_ = 0;
    std::string locationCode_;
    ItemListReply reply_;
    long replyNumber1_ = 0, replyNumber2_ = 0, replyNumber3_ = 0;
};

class C1027Request : public PagedListRequest<C1027Record, C1027Request>, public Singleton<C1027Request> {
  public:
    static constexpr PageLayout<C1027Record> kPage{.firstPosition = &C1027Record::firstPosition,
                                                   .count = &C1027Record::entryCount,
                                                   .total = &C1027Record::total,
                                                   .page = &C1027Record::page,
                                                   .extraList = &kC1027GroupLines};

    C1027Request();
    bool SetInput(const std::string& library, long documentNumber, const std::string& locationCode);

    const KeptList& GroupLines() const { return ExtraList(); }
    const ItemListReply& Reply() const { return reply_; }

  protected:
    void FillInputs(C1027Record& r) override;
    void KeepPage(const C1027Record& r) override;

  private:
    long documentNumber_ = 0;
    std::string locationCode_;
    ItemListReply reply_;
};

// C1023 ---------------------------------------------------------------------

struct C1023Record : Record<C1023Record> {
    static constexpr std::string_view kServiceCode = "C1023";
    static constexpr int kWireLength = 53005;

    long itemNumber1 = 0;
    long itemNumber2 = 0;
    std::string itemCode;
    long documentNumber = 0;
    std::string reservedText;
    long scanJobNumber = 0;
    long existingScanJob = 0;
    std::string confirm;
    std::string creatorName;
    std::string creatorMail;
    std::string objectType;
    std::string objectResolution;
    std::string objectColour;
    std::string objectNote;
    std::string resultText;

    static constexpr auto Fields() {
        return FieldList(Number("item number 1", 9, &C1023Record::itemNumber1),
                         Number("item number 2", 6, &C1023Record::itemNumber2),
                         Text("item code", 5, &C1023Record::itemCode),
                         Number("document number", 9, &C1023Record::documentNumber),
                         Text("reserved text", 5, &C1023Record::reservedText),
                         Number("scan-job number", 6, &C1023Record::scanJobNumber),
                         Number("existing scan job", 9, &C1023Record::existingScanJob),
                         Text("confirm", 1, &C1023Record::confirm),
                         Text("creator name", 100, &C1023Record::creatorName),
                         Text("creator mail address", 100, &C1023Record::creatorMail),
                         Text("object type", 100, &C1023Record::objectType),
                         Text("object resolution", 100, &C1023Record::objectResolution),
                         Text("object colour", 100, &C1023Record::objectColour),
                         Text("object note", 200, &C1023Record::objectNote),
                         Text("result text", 50000, &C1023Record::resultText));
    }
};

class C1023Request : public RecordRequest<C1023Record>, public Singleton<C1023Request> {
  public:
    C1023Request();
    // None of the three blanks the record: the dialog's fields and the last
    // reply go out again.
    RequestResult& ItemInfo(RequestResult& out, const std::string& library, long documentNumber,
                            long itemNumber1, long itemNumber2, const std::string& itemCode);
    RequestResult& New(RequestResult& out, const std::string& library, long documentNumber, long itemNumber1,
                       long itemNumber2, const std::string& itemCode, bool confirm);
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber,
                       long scanJobNumber);
};

}  // namespace vorla::requests
