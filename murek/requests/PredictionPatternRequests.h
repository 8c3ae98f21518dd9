#pragma once
// Prediction patterns: caption entries (C0342) and level entries (C0338) of
// a subscription record, read, created, replaced, moved, deleted or filled
// from a template; the display text of a pattern or a level (C0336); opening
// a shared level for the current record (C0316); and the kind of prediction
// data a record already has (C0322).
#include <array>
#include <string>
#include <string_view>

#include "acquisitions/requests/SerialRequestShape.h"
#include "requests/OperationTable.h"

namespace vorla::murek {

using requests::OperationRequest;
using requests::Record;
using requests::RequestResult;
using requests::Singleton;

// Units and continuity code of one enumeration level.
struct CaptionUnits {
    std::string units;
    std::string continuity;
    static constexpr auto Fields() {
        using namespace requests;
        return FieldList(Text("units", 10, &CaptionUnits::units),
                         Text("continuity", 1, &CaptionUnits::continuity));
    }
};

struct C0342Record : Record<C0342Record> {
    static constexpr std::string_view kServiceCode = "C0342";
    static constexpr int kWireLength = 6884;

    long documentNumber = 0;
    std::string tag;
    long link = 0;
    std::string reserved;
    std::string templateCode;
    std::string templateText;
    std::array<std::string, 8> enumerationCaptions;
    std::array<std::string, 5> chronologyCaptions;
    std::string suppCaption;
    std::string frequency;
    std::string calendarChange;
    std::array<CaptionUnits, 8> units;
    std::string regularityMode;
    std::string regularityType;
    std::string regularity;

    static constexpr auto Fields() {
        using R = C0342Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Text("tag", 5, &R::tag),
            Number("link", 9, &R::link), Text("reserved", 1, &R::reserved),
            Text("template code", 5, &R::templateCode), Text("template text", 2000, &R::templateText),
            Text("enumeration captions", 100, &R::enumerationCaptions),
            Text("chronology captions", 100, &R::chronologyCaptions),
            Text("supplementary caption", 100, &R::suppCaption), Text("frequency", 10, &R::frequency),
            Text("calendar change", 100, &R::calendarChange), Group("units", &R::units),
            Text("regularity mode", 1, &R::regularityMode), Text("regularity type", 1, &R::regularityType),
            Text("regularity", 1000, &R::regularity));
    }
};

// GET, REPLACE and DELETE keep the link they sent; NEW the one of a reply
// with status 0 (the forms send 999999 for a new caption).
class C0342Request : public OperationRequest<C0342Record, C0342Request>, public Singleton<C0342Request> {
  public:
    enum Op { kGet = 1, kReplace, kNew, kDelete, kTemplate };

    C0342Request();

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber,
                       const std::string& tag, long link) {
        return Execute(out, library, kGet, documentNumber, tag, link);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, long documentNumber,
                           const std::string& tag, long link, const C0342Record* own = nullptr) {
        return Execute(out, library, kReplace, documentNumber, tag, link, own);
    }
    RequestResult& New(RequestResult& out, const std::string& library, long documentNumber,
                       const std::string& tag, long link, const C0342Record* own = nullptr) {
        return Execute(out, library, kNew, documentNumber, tag, link, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber,
                          const std::string& tag, long link) {
        return Execute(out, library, kDelete, documentNumber, tag, link);
    }
    // Template code and text only: document number, tag and link go out as zeros and blanks.
    RequestResult& Template(RequestResult& out, const std::string& library, const std::string& templateCode,
                            const std::string& templateText);

    long Link() const { return link_; }

  private:
    static const std::array<Row, 5> kOperations;
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation, long documentNumber,
                           const std::string& tag, long link, const C0342Record* own = nullptr);
    void KeepNewLink() { link_ = record_->link; }

    long link_ = 0;
};

struct C0338Record : Record<C0338Record> {
    static constexpr std::string_view kServiceCode = "C0338";
    static constexpr int kWireLength = 5608;

    long documentNumber = 0;
    long link = 0;
    long copy = 0;
    std::string type;
    long newLink = 0;
    long newCopy = 0;
    std::string newType;
    std::string reserved;
    std::string templateCode;
    std::string templateText;
    std::array<std::string, 8> enumerationValues;
    std::array<std::string, 5> chronologyValues;
    long startDate = 0;

    static constexpr auto Fields() {
        using R = C0338Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("link", 9, &R::link),
            Number("copy", 5, &R::copy), Text("type", 1, &R::type), Number("new link", 9, &R::newLink),
            Number("new copy", 5, &R::newCopy), Text("new type", 1, &R::newType),
            Text("reserved", 1, &R::reserved), Text("template code", 5, &R::templateCode),
            Text("template text", 2000, &R::templateText),
            Text("enumeration values", 100, &R::enumerationValues),
            Text("chronology values", 100, &R::chronologyValues), Number("start date", 8, &R::startDate));
    }
};

class C0338Request : public OperationRequest<C0338Record, C0338Request>, public Singleton<C0338Request> {
  public:
    enum Op { kGet = 1, kReplace, kNew, kMove, kDelete, kTemplate };

    C0338Request();

    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber,
                       const std::string& type, long link, long copy) {
        return Execute(out, library, kGet, documentNumber, type, link, copy);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, long documentNumber,
                           const std::string& type, long link, long copy, const C0338Record* own = nullptr) {
        return Execute(out, library, kReplace, documentNumber, type, link, copy, own);
    }
    RequestResult& New(RequestResult& out, const std::string& library, long documentNumber,
                       const std::string& type, long link, long copy, const C0338Record* own = nullptr) {
        return Execute(out, library, kNew, documentNumber, type, link, copy, own);
    }
    // Sent as "MOVE" even when the keys are equal (the level page replaces then).
    RequestResult& Move(RequestResult& out, const std::string& library, long documentNumber,
                        const std::string& oldType, long oldLink, long oldCopy, const std::string& newType,
                        long newLink, long newCopy, const C0338Record* own = nullptr);
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber,
                          const std::string& type, long link, long copy) {
        return Execute(out, library, kDelete, documentNumber, type, link, copy);
    }
    RequestResult& Template(RequestResult& out, const std::string& library, const std::string& templateCode,
                            const std::string& templateText);

  private:
    static const std::array<Row, 6> kOperations;
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation, long documentNumber,
                           const std::string& type, long link, long copy, const C0338Record* own = nullptr);
};

struct C0336Record : Record<C0336Record> {
    static constexpr std::string_view kServiceCode = "C0336";
    static constexpr int kWireLength = 52279;

    long documentNumber = 0;
    long link = 0;
    long copy = 0;
    std::string type;
    std::string displayText;

    static constexpr auto Fields() {
        using R = C0336Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber), Number("link", 9, &R::link),
                         Number("copy", 5, &R::copy), Text("type", 1, &R::type),
                         Text("display text", 50000, &R::displayText));
    }
};

// "LEVEL-X" with the level flag, else "PATTERN"; the HTML of a reply with
// status 0 is kept, a failure leaves the last one.
class C0336Request : public OperationRequest<C0336Record, C0336Request>, public Singleton<C0336Request> {
  public:
    enum Op { kPattern = 1, kLevel };

    C0336Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           const std::string& type, long link, long copy, bool levelFlag);
    const std::string& DisplayText() const { return text_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Keep() { text_ = record_->displayText; }
    std::string text_;
};

struct C0316Record : Record<C0316Record> {
    static constexpr std::string_view kServiceCode = "C0316";
    static constexpr int kWireLength = 2311;

    long documentNumber = 0;
    std::string entryLibrary;
    long entryDocument = 0;
    std::string type;
    long link = 0;
    long copy = 0;
    std::array<long, 3> numbers{};

    static constexpr auto Fields() {
        using R = C0316Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Text("entry library", 5, &R::entryLibrary),
            Number("entry document", 9, &R::entryDocument), Text("type", 1, &R::type),
            Number("link", 9, &R::link), Number("copy", 5, &R::copy), Number("numbers", 6, &R::numbers));
    }
};

class C0316Request : public OperationRequest<C0316Record, C0316Request>, public Singleton<C0316Request> {
  public:
    C0316Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long currentDocument,
                           const std::string& entryLibrary, long entryDocument, const std::string& type,
                           long link, long copy);

  private:
    static const std::array<Row, 1> kOperations;
};

struct C0322Record : Record<C0322Record> {
    static constexpr std::string_view kServiceCode = "C0322";
    static constexpr int kWireLength = 2269;

    long documentNumber = 0;
    std::string code;

    static constexpr auto Fields() {
        using R = C0322Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber), Text("code", 5, &R::code));
    }
};

// The kind of prediction data: "ADM" (on the administrative record), "HOL"
// (on a holdings record) or "Z12" (a schedule). Kept on status 0 only.
class C0322Request : public OperationRequest<C0322Record, C0322Request>, public Singleton<C0322Request> {
  public:
    C0322Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber);
    const std::string& Code() const { return code_; }
    bool OnAdministrativeRecord() const { return code_ == "ADM"; }
    bool OnHoldingsRecord() const { return code_ == "HOL"; }
    bool HasSchedule() const { return code_ == "Z12"; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { code_ = record_->code; }
    std::string code_;
};

}  // namespace vorla::murek
