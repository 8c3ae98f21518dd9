#pragma once
// Inventory marking (C0914) and item sets (C0917).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/records/requests/CatalogRoad.h"
#include "requests/PagedList.h"
#include "requests/PrintoutParams.h"

namespace vorla::catalog {

using requests::PagedListRequest;
using requests::PageLayout;

// C0914 ---------------------------------------------------------------------

struct C0914Record : Record<C0914Record> {
    static constexpr std::string_view kServiceCode = "C0914";
    static constexpr int kWireLength = 65529;

    long parameterCount = 0;
    std::string printoutFile;
    std::array<std::string, requests::PrintoutParams::kDeviceCount> parameters;
    std::string shelfReport;
    std::string processStatuses;
    std::string barcode;
    std::string singleAnswer;
    long firstCount = 0;
    long secondCount = 0;
    std::string wantPopup;
    std::string singleFlag;
    std::string notInDatabase;
    std::string onLoan;
    std::string lostOrMissing;
    std::string notInPlace;
    long listCount = 0;
    std::array<std::string, 2000> listEntries;

    static constexpr auto Fields() {
        return FieldList(Number("parameter count", 2, &C0914Record::parameterCount),
                         Text("printout file name", 100, &C0914Record::printoutFile),
                         Text("printout parameters", 10, &C0914Record::parameters),
                         Text("shelf report number", 20, &C0914Record::shelfReport),
                         Text("process statuses", 1000, &C0914Record::processStatuses),
                         Text("barcode", 30, &C0914Record::barcode),
                         Text("single answer", 2000, &C0914Record::singleAnswer),
                         Number("first count", 6, &C0914Record::firstCount),
                         Number("second count", 6, &C0914Record::secondCount),
                         Text("want-popup flag", 1, &C0914Record::wantPopup),
                         Text("single flag", 1, &C0914Record::singleFlag),
                         Text("not-in-database flag", 1, &C0914Record::notInDatabase),
                         Text("on-loan flag", 1, &C0914Record::onLoan),
                         Text("lost-or-missing flag", 1, &C0914Record::lostOrMissing),
                         Text("not-in-place flag", 1, &C0914Record::notInPlace),
                         Number("list count", 4, &C0914Record::listCount), Marker("unused"),
                         Text("list entries", 30, &C0914Record::listEntries));
    }
};

// What the marking parameter dialog sends with CHECK and COUNT.
struct MarkingValues {
    std::string shelfReport;      // at most 20 characters
    std::string processStatuses;  // at most 1000
    bool wantPopup = false;
    bool notInDatabase = false;
    bool onLoan = false;
    bool lostOrMissing = false;
    bool notInPlace = false;
};

// Inventory marking. SINGLE and PRINT send the record as the previous
// operation left it, with the library code of the last PERMISSION, CHECK or
// COUNT; before any of those they are refused unsent (-98).
class C0914Request : public CatalogRequest<C0914Record, C0914Request>, public Singleton<C0914Request> {
  public:
    static constexpr bool kOffLineGate = false;
    enum Op { kPermission = 1, kCheck, kCount, kSingle, kPrint };

    C0914Request();
    RequestResult& Permission(RequestResult& out, const std::string& library);
    RequestResult& Check(RequestResult& out, const std::string& library, const MarkingValues& values);
    RequestResult& Count(RequestResult& out, const std::string& library, const MarkingValues& values);
    RequestResult& Single(RequestResult& out, const std::string& barcode, bool singleFlag);
    RequestResult& Print(RequestResult& out, const requests::PrintoutParams& params);

    long FirstCount() const { return firstCount_; }
    long SecondCount() const { return secondCount_; }
    const std::string& SingleAnswer() const { return singleAnswer_; }
    const std::string& PrintoutFile() const { return printoutFile_; }
    // The library the marking runs in (that of the last PERMISSION, CHECK or COUNT sent).
    const std::string& Library() const { return library_; }

  private:
    void KeepCounts();
    void StartSingle();
    void KeepSingle();
    void KeepPrint();
    RequestResult& SendMarking(RequestResult& out, int operation, const std::string& library,
                               const MarkingValues* values);

    static const std::array<Row, 5> kOperations;
    long firstCount_ = 0;
    long secondCount_ = 0;
    std::string singleAnswer_;
    std::string printoutFile_;
    std::string library_;
    bool headerKept_ = false;
};

// C0917 ---------------------------------------------------------------------

struct C0917Record : Record<C0917Record> {
    static constexpr std::string_view kServiceCode = "C0917";
    static constexpr int kWireLength = 52677;

    std::string setTitle;
    std::string serverFile;
    std::string resultFile;
    long selectedLine = 0;
    long firstPosition = 0;
    long lineCount = 0;
    long total = 0;
    std::string data;

    static constexpr auto Fields() {
        return FieldList(Text("set title", 200, &C0917Record::setTitle),
                         Text("server file name", 100, &C0917Record::serverFile),
                         Text("result file name", 100, &C0917Record::resultFile),
                         Number("selected line", 6, &C0917Record::selectedLine),
                         Number("first position", 6, &C0917Record::firstPosition),
                         Number("line count", 4, &C0917Record::lineCount),
                         Number("total", 6, &C0917Record::total), Text("data", 50000, &C0917Record::data));
    }
};

// An item set: its lines page by page, the server file of its XML document,
// and an edited set taken back from an uploaded file. The file names are
// server names, fetched and put only through the caller's checked transfer.
class C0917Request : public PagedListRequest<C0917Record, C0917Request>, public Singleton<C0917Request> {
  public:
    static constexpr PageLayout<C0917Record> kPage{.firstPosition = &C0917Record::firstPosition,
                                                   .count = &C0917Record::lineCount,
                                                   .total = &C0917Record::total,
                                                   .selectedPosition = &C0917Record::selectedLine,
                                                   .page = &C0917Record::data};
    enum Op { kGetXml = 1, kGetPath, kPutXml };

    C0917Request();
    // Stores the set's library and empties the result file name.
    void SetLibrary(const std::string& library);
    const std::string& Library() const { return library_; }
    RequestResult& GetList(RequestResult& out, int first, int count) { return FetchPage(out, first, count); }
    RequestResult& GetXml(RequestResult& out);
    RequestResult& GetPath(RequestResult& out, const C0917Record* own = nullptr);
    RequestResult& PutXml(RequestResult& out, const std::string& serverFile,
                          const C0917Record* own = nullptr);

    // The result file of the last PUT-XML, whatever its status (empty: none).
    const std::string& ResultFile() const { return resultFile_; }

  private:
    using Row = Operation<C0917Request>;
    RequestResult& RunRow(RequestResult& out, const Row& row, const std::function<void()>& keys,
                          const C0917Record* own);
    void StartPut();
    void KeepPut();

    static const std::array<Row, 3> kOperations;
    std::string resultFile_;
};

}  // namespace vorla::catalog
