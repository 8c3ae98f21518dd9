#pragma once
// Items list, order invoice, completed volume and routing return requests:
// the items of an administrative record, subscription copy or order (C0122),
// the invoice lines of an order collected page by page (C0159), the completed
// volumes printout (C0108) and the routing return of an issue (C0318). The
// first three serve the item forms of both the acquisitions and the
// cataloguing client.
#include <array>
#include <string>
#include <vector>

#include "acquisitions/requests/AcquisitionsShape.h"

namespace vorla::murek {

// C0122 ---------------------------------------------------------------------

struct C0122Record : Record<C0122Record> {
    static constexpr std::string_view kServiceCode = "C0122";
    static constexpr int kWireLength = 54867;
    static constexpr int kSubLibraryCells = 500;

    long documentNumber = 0;
    long locateSequence = 0;
    std::string orderNumber;  // "ORDER"
    long copySequence = 0;    // "SUBSC"
    std::string sortType;
    long locatedLine = 0;  // reply
    long firstPosition = 0;
    long count = 0;
    long total = 0;
    std::string page;
    std::string yearFilter;
    std::array<std::string, kSubLibraryCells> subLibraries;

    static constexpr auto Fields() {
        using R = C0122Record;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item to locate", 6, &R::locateSequence), Text("order number", 30, &R::orderNumber),
                         Number("copy sequence", 5, &R::copySequence), Text("sort type", 20, &R::sortType),
                         Number("located line", 6, &R::locatedLine), Number("first position", 6, &R::firstPosition),
                         Number("count", 4, &R::count), Number("total", 6, &R::total), Text("page", 50000, &R::page),
                         Text("year filter", 20, &R::yearFilter), Text("sub-library filter", 5, &R::subLibraries));
    }
};

// The sub-function follows the setter: blank for all items, "SUBSC" for one
// subscription copy, "ORDER" for one order. The sub-library filter is a
// text of codes separated by blanks, one code a cell; more than 500 codes or
// a code over five characters would list other items and is refused.
class C0122Request : public PagedListRequest<C0122Record, C0122Request>, public Singleton<C0122Request> {
  public:
    enum Mode { kAllItems = 0, kSubscription = 1, kOrder = 2 };
    static constexpr PageLayout<C0122Record> kPage{.firstPosition = &C0122Record::firstPosition,
                                                   .count = &C0122Record::count,
                                                   .total = &C0122Record::total,
                                                   .selectedPosition = &C0122Record::locatedLine,
                                                   .page = &C0122Record::page};

    C0122Request();
    void SetInput(const std::string& library, const std::string& sortType, long docNumber, long locateSequence,
                  const std::string& subLibraryFilter, const std::string& yearFilter);
    void SetOrderInput(const std::string& library, const std::string& sortType, long docNumber,
                       long locateSequence, const std::string& orderNumber, const std::string& subLibraryFilter,
                       const std::string& yearFilter);
    void SetSubscInput(const std::string& library, const std::string& sortType, long docNumber,
                       long locateSequence, long copySequence, const std::string& subLibraryFilter,
                       const std::string& yearFilter);
    int LocatedLine() const { return static_cast<int>(SelectedPosition()); }
    Mode CurrentMode() const { return mode_; }

  protected:
    void FillInputs(C0122Record& r) override;

  private:
    void Store(const std::string& library, const std::string& sortType, long docNumber, long locateSequence,
               const std::string& orderNumber, long copySequence, const std::string& subLibraryFilter,
               const std::string& yearFilter, Mode mode);
    Mode mode_ = kAllItems;
    long docNumber_ = 0, locateSequence_ = 0, copySequence_ = 0;
    std::string sortType_, orderNumber_, yearFilter_;
    std::vector<std::string> subLibraries_;
};

// C0159 ---------------------------------------------------------------------

struct C0159Record : Record<C0159Record> {
    static constexpr std::string_view kServiceCode = "C0159";
    static constexpr int kWireLength = 52308;

    long documentNumber = 0;
    long sequence = 0;
    std::string orderNumber;
    long startLine = 0;
    std::string more;  // reply: "Y" when further lines follow
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0159Record;
        return FieldList(Number("document number", 9, &R::documentNumber), Number("sequence", 5, &R::sequence),
                         Text("order number", 30, &R::orderNumber), Number("start line", 4, &R::startLine),
                         Text("more", 1, &R::more), Marker("entry table"), Number("entry count", 4, &R::entryCount),
                         Text("entries", 50000, &R::entries));
    }
};

class C0159Request : public RecordRequest<C0159Record>, public Singleton<C0159Request> {
  public:
    // Entry 0 of every page is the format line; the count names it too.
    static constexpr CountedList<C0159Record> kEntries{
        .count = &C0159Record::entryCount, .text = &C0159Record::entries, .heading = true};
    static constexpr std::size_t kMaxPages = 100;

    C0159Request();
    // One page from `startLine`; start line 1 begins again. On status 0
    // keeps the page, the more flag, and moves the next start line on by
    // the page's lines.
    RequestResult& Execute(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           const std::string& orderNumber, long startLine);
    // Every page from line 1, bounded: it stops at a failure, a more flag
    // other than "Y", a page that adds nothing, a start line that does not
    // fit or grow, or 100 pages; all but the first two flag it incomplete.
    RequestResult& Collect(RequestResult& out, const std::string& library, long docNumber, long sequence,
                           const std::string& orderNumber);

    // The last page taken.
    const KeptList& Page() const { return page_; }
    bool More() const { return more_; }
    long NextStartLine() const { return nextStart_; }
    // What Collect gathered: the format line of the first page, then every line.
    const std::string& CollectedHeading() const { return collectedHeading_; }
    const std::vector<std::string>& CollectedLines() const { return collected_; }
    bool Incomplete() const { return incomplete_; }

  private:
    KeptList page_;
    bool more_ = false;
    long nextStart_ = 1;
    std::string collectedHeading_;
    std::vector<std::string> collected_;
    bool incomplete_ = false;
};

// C0108 ---------------------------------------------------------------------

struct C0108Record : Record<C0108Record> {
    static constexpr std::string_view kServiceCode = "C0108";
    static constexpr int kWireLength = 2476;

    long printNumber = 0;
    std::string printoutFile;  // reply
    PrintDevices printDevices;
    long documentNumber = 0;
    std::string subLibrary;
    long copySequence = 0;

    static constexpr auto Fields() {
        using R = C0108Record;
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices),
                         Number("document number", 9, &R::documentNumber), Text("sub-library", 5, &R::subLibrary),
                         Number("copy sequence", 5, &R::copySequence));
    }
};

class C0108Request : public RecordRequest<C0108Record>, public Singleton<C0108Request> {
  public:
    C0108Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long docNumber,
                           const std::string& subLibrary, long copySequence, const PrintoutParams& printout);
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    std::string printoutFile_;
};

// C0318 ---------------------------------------------------------------------

struct C0318Record : Record<C0318Record> {
    static constexpr std::string_view kServiceCode = "C0318";
    static constexpr int kWireLength = 2496;

    long printNumber = 0;
    std::string printoutFile;  // reply
    PrintDevices printDevices;
    std::string barcode;
    long documentNumber = 0;  // reply

    static constexpr auto Fields() {
        using R = C0318Record;
        return FieldList(Number("print set-up number", 2, &R::printNumber),
                         Text("printout file", kPrintoutFileWidth, &R::printoutFile),
                         Text("print devices", kPrintDeviceWidth, &R::printDevices), Text("issue barcode", 30, &R::barcode),
                         Number("document number", 9, &R::documentNumber));
    }
};

class C0318Request : public RecordRequest<C0318Record>, public Singleton<C0318Request> {
  public:
    C0318Request();
    // A barcode over 30 characters would return another issue: refused.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& barcode,
                           const PrintoutParams& printout);
    const std::string& PrintoutFile() const { return printoutFile_; }
    long DocumentNumber() const { return documentNumber_; }

  private:
    std::string printoutFile_;
    long documentNumber_ = 0;
};

}  // namespace vorla::murek
