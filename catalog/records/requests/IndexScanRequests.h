#pragma once
// Index scan requests of the record editor: pages of index lines (C0208), the
// text to position on for a field (C0211), the heading behind an index line
// (C0205) and the documents of an index line (C0210).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/records/requests/CatalogRoad.h"

namespace vorla::catalog {

// C0205 ---------------------------------------------------------------------

struct C0205Record : Record<C0205Record> {
    static constexpr std::string_view kServiceCode = "C0205";
    static constexpr int kWireLength = 4274;

    std::string documentBase;
    long entryNumber = 0;
    std::string headingTag;
    std::string headingText;

    static constexpr auto Fields() {
        return FieldList(Text("document base", 5, &C0205Record::documentBase),
                         Number("entry number", 9, &C0205Record::entryNumber), Marker("unused"),
                         Text("heading tag", 5, &C0205Record::headingTag),
                         Text("heading text", 2000, &C0205Record::headingText));
    }
};

class C0205Request : public CatalogRequest<C0205Record, C0205Request>, public Singleton<C0205Request> {
  public:
    static constexpr bool kOffLineGate = true;

    C0205Request();
    // The heading text behind an index line (the jump to a reference's target).
    RequestResult& Jump(RequestResult& out, const std::string& library, long entryNumber);
    // The heading text and its tag, for the base of the edited document.
    RequestResult& Execute(RequestResult& out, const std::string& library, long entryNumber,
                           const std::string& documentBase);

    const std::string& HeadingText() const { return text_; }
    const std::string& HeadingTag() const { return tag_; }
    // The tag with indicators, a blank and the heading.
    std::string HeadingLine() const { return tag_ + " " + text_; }

  private:
    void KeepText();
    void KeepTagAndText();

    static const std::array<Row, 2> kOperations;
    std::string text_;
    std::string tag_;
};

// C0208 ---------------------------------------------------------------------

struct C0208Record : Record<C0208Record> {
    static constexpr std::string_view kServiceCode = "C0208";
    static constexpr int kWireLength = 60826;
    static constexpr int kKeyWidth = 2000;

    std::string scanCode;
    std::string includeAuthority;
    std::array<std::string, 10> scanOptions;
    long startPosition = 0;
    std::string scanKind;
    std::string base;
    std::string scanText;
    std::string scanFilter;
    long linesBefore = 0;
    long linesAfter = 0;
    std::string positionKey;
    long lineCount = 0;
    std::string keyBefore;
    std::string keyAfter;
    std::string lines;

    static constexpr auto Fields() {
        return FieldList(Text("scan code", 20, &C0208Record::scanCode),
                         Text("include-authority flag", 1, &C0208Record::includeAuthority), Marker("unused"),
                         Text("scan options", 3, &C0208Record::scanOptions),
                         Number("start position", 6, &C0208Record::startPosition),
                         Text("scan kind", 1, &C0208Record::scanKind), Text("base", 5, &C0208Record::base),
                         Text("scan text", 2000, &C0208Record::scanText),
                         Text("scan filter", 500, &C0208Record::scanFilter),
                         Number("lines before", 2, &C0208Record::linesBefore),
                         Number("lines after", 2, &C0208Record::linesAfter),
                         Text("position key", kKeyWidth, &C0208Record::positionKey),
                         Number("line count", 4, &C0208Record::lineCount),
                         Text("key before", kKeyWidth, &C0208Record::keyBefore),
                         Text("key after", kKeyWidth, &C0208Record::keyAfter),
                         Text("lines", 50000, &C0208Record::lines));
    }
};

// Pages of an index. The lines of the last page are copied out of the record.
class C0208Request : public CatalogRequest<C0208Record, C0208Request>, public Singleton<C0208Request> {
  public:
    static constexpr bool kOffLineGate = true;
    static constexpr std::size_t kMaxLines = 100;
    static constexpr CountedList<C0208Record> kLines{
        .count = &C0208Record::lineCount, .text = &C0208Record::lines, .capacity = kMaxLines};

    C0208Request();
    void SetIncludeAuthority(bool include) { includeAuthority_ = include; }
    bool IncludeAuthority() const { return includeAuthority_; }

    // The page around a text: one line before it, fifteen after.
    RequestResult& Text(RequestResult& out, const std::string& library, const std::string& scanCode,
                        const std::string& base, const std::string& scanKind, const std::string& scanText,
                        const std::string& scanFilter);
    // The next or previous page, from `positionKey` or, when it is empty, from the key kept.
    RequestResult& Seq(RequestResult& out, const std::string& library, const std::string& scanCode,
                       const std::string& positionKey, PageDirection direction);
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& scanCode,
                           const std::string& positionKey, PageDirection direction) {
        return Seq(out, library, scanCode, positionKey, direction);
    }

    // The lines of the last page (flagged when cut to 100 or broken).
    const KeptList& Lines() const { return lines_; }
    long LinesBefore() const { return linesBefore_; }
    long LinesAfter() const { return linesAfter_; }
    const std::string& ScanKind() const { return scanKind_; }
    const std::string& Base() const { return base_; }
    const std::string& KeyBefore() const { return keyBefore_; }
    const std::string& KeyAfter() const { return keyAfter_; }
    bool MoreBefore() const { return moreBefore_; }
    bool MoreAfter() const { return moreAfter_; }

  private:
    void KeepText();
    void KeepForward();
    void KeepBackward();
    void KeepPage();

    static const std::array<Row, 3> kOperations;
    bool includeAuthority_ = false;
    KeptList lines_;
    long linesBefore_ = 0;
    long linesAfter_ = 0;
    std::string scanKind_;
    std::string base_;
    std::string keyBefore_;
    std::string keyAfter_;
    bool moreBefore_ = false;
    bool moreAfter_ = false;
};

// C0210 ---------------------------------------------------------------------

struct C0210Record : Record<C0210Record> {
    static constexpr std::string_view kServiceCode = "C0210";
    static constexpr int kWireLength = 3169;

    long entryNumber = 0;
    std::string base;
    std::array<long, 100> documents{};

    static constexpr auto Fields() {
        return FieldList(Number("entry number", 9, &C0210Record::entryNumber),
                         Text("base", 5, &C0210Record::base),
                         Number("document numbers", 9, &C0210Record::documents));
    }
};

class C0210Request : public CatalogRequest<C0210Record, C0210Request>, public Singleton<C0210Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C0210Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long entryNumber,
                           const std::string& base);

    const std::string& Base() const { return base_; }
    // The document numbers before the first 0, at most 100.
    const std::vector<long>& Documents() const { return documents_; }
    int Count() const { return static_cast<int>(documents_.size()); }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    std::string base_;
    std::vector<long> documents_;
};

// C0211 ---------------------------------------------------------------------

struct C0211Record : Record<C0211Record> {
    static constexpr std::string_view kServiceCode = "C0211";
    static constexpr int kWireLength = 4260;
    static constexpr int kTextWidth = 2000;

    std::string tag;
    std::string text;

    static constexpr auto Fields() {
        return FieldList(Text("tag", 5, &C0211Record::tag), Text("text", kTextWidth, &C0211Record::text));
    }
};

class C0211Request : public CatalogRequest<C0211Record, C0211Request>, public Singleton<C0211Request> {
  public:
    static constexpr bool kOffLineGate = false;

    C0211Request();
    // The field text is cut to 2000 bytes at a whole character.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& tag,
                           const std::string& fieldText);
    const std::string& Text() const { return text_; }

  private:
    void Keep();

    static const std::array<Row, 1> kOperations;
    std::string text_;
};

}  // namespace vorla::catalog
