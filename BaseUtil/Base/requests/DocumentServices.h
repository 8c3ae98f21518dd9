#pragma once
// Document display and auto-input services of the controls: the display
// lines of one document (C0141), the brief list of a set of documents paged
// as a list box scrolls (C0154), and the value the server derives from a
// typed or scanned text (C0168).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "requests/PagedList.h"
#include "requests/ServiceRequest.h"
#include "requests/TextList.h"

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

class C0141Request : public RecordRequest<C0141Record>, public Singleton<C0141Request> {
  public:
    static constexpr CountedList<C0141Record> kLines{.count = &C0141Record::lineCount,
                                                     .text = &C0141Record::lines};

    C0141Request();
    // The display lines of one document in the display format `format`
    // ("001", "tab33", ...), which travels as the sub-function.
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           const std::string& format);
    // The lines of the last successful reply (flagged when the reply counted
    // more than its field holds or was broken).
    const KeptList& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.Size()); }

  private:
    KeptList lines_;
};

// True for the display format whose first line is the column format of a list ("tab33", any case).
bool IsTabularDisplayFormat(std::string_view format);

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

class C0154Request : public PagedListRequest<C0154Record, C0154Request>, public Singleton<C0154Request> {
  public:
    static constexpr std::size_t kMaxDocuments = 1000;
    static constexpr PageLayout<C0154Record> kPage{.firstPosition = &C0154Record::firstPosition,
                                                   .count = &C0154Record::count,
                                                   .total = &C0154Record::total,
                                                   .page = &C0154Record::page};

    C0154Request();
    // Stores the library and the documents of the list. Returns false when
    // more than 1000 were given: the first 1000 are kept, and the caller
    // tells the user that the list does not show them all.
    [[nodiscard]] bool SetDocumentList(const std::string& library, const std::vector<long>& documentNumbers);
    const std::string& Library() const { return library_; }
    const std::vector<long>& Documents() const { return documents_; }
    // The six-digit number of the last delivered page.
    long ThirdNumber() const { return thirdNumber_; }

  protected:
    void FillInputs(C0154Record& r) override;
    void KeepPage(const C0154Record& r) override;

  private:
    std::vector<long> documents_;
    long thirdNumber_ = 0;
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
