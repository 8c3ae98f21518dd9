#pragma once
// Document display and auto-input services of the controls: the display
// lines of one document (C0141), the brief list of a set of documents paged
// as a list box scrolls (C0154), and the value the server derives from a
// typed or scanned text (C0168).
#include <array>
#include <string>
#include <string_view>

#include "requests/ServiceRequest.h"

namespace vorla::requests {

// C0141 ---------------------------------------------------------------------

struct C0141Record : Record<C0141Record> {
    static constexpr std::string_view kServiceCode = "C0141";
    static constexpr int kWireLength = 52268;
    static constexpr int kLinesWidth = 50000;

    long documentNumber = 0;
    long lineCount = 0;
    std::string lines;

    static constexpr auto Fields() {
        return FieldList(Number("document number", 9, &C0141Record::documentNumber),
                         Number("line count", 4, &C0141Record::lineCount),
                         Text("lines", kLinesWidth, &C0141Record::lines));
    }
};

// C0154 ---------------------------------------------------------------------

struct C0154Record : Record<C0154Record> {
    static constexpr std::string_view kServiceCode = "C0154";
    static constexpr int kWireLength = 88283;
    static constexpr int kDocumentPlaces = 4000;
    static constexpr int kPageWidth = 50000;

    std::array<long, kDocumentPlaces> documentNumbers{};
    long documentCount = 0;
    long thirdNumber = 0;
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;

    static constexpr auto Fields() {
        return FieldList(Number("document numbers", 9, &C0154Record::documentNumbers),
                         Number("document count", 6, &C0154Record::documentCount),
                         Number("third number", 6, &C0154Record::thirdNumber),
                         Number("first position", 6, &C0154Record::firstPosition),
                         Number("count", 4, &C0154Record::count), Number("total", 6, &C0154Record::total),
                         Text("page", kPageWidth, &C0154Record::page));
    }
};

// C0168 ---------------------------------------------------------------------

struct C0168Record : Record<C0168Record> {
    static constexpr std::string_view kServiceCode = "C0168";
    static constexpr int kWireLength = 2365;

    std::string enteredText;
    std::string value;

    static constexpr auto Fields() {
        return FieldList(Text("entered text", 80, &C0168Record::enteredText),
                         Text("value", 30, &C0168Record::value));
    }
};

class C0168Request : public RecordRequest<C0168Record>, public Singleton<C0168Request> {
  public:
    C0168Request();
    // The value the server derives from `enteredText` (the first 80
    // characters reach the server); kept in Value() on status 0.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& enteredText);
    // Empty after a call that failed or returned no value.
    const std::string& Value() const { return value_; }

  private:
    std::string value_;
};

}  // namespace vorla::requests
