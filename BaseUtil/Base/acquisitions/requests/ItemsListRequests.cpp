/*
 * Fills the records of four item-related requests and keeps what their replies bring back.
 * C0122Request works in two stages: a setter stores the inputs, and FillInputs later copies them
 * into the record for a page. The other three take their inputs as arguments of Execute, where one
 * lambda fills the record and a second copies the reply into members. Text keys are measured
 * against the record's field widths first, because a shortened key would name something else.
 * C0159Request::Collect repeats Execute to join the pages of one order. Each class is a singleton,
 * so kept replies are shared by its callers and the next reply replaces them.
 */
#include "acquisitions/requests/ItemsListRequests.h"

#include "requests/ContinuedPages.h"

namespace vorla::murek {

// C0122 ---------------------------------------------------------------------

C0122Request::C0122Request() = default;

void C0122Request::SetInput(const std::string& library, const std::string& sortType, long docNumber,
                            long locateSequence, const std::string& subLibraryFilter,
                            const std::string& yearFilter) {
    Store(library, sortType, docNumber, locateSequence, {}, 0, subLibraryFilter, yearFilter, kAllItems);
}

void C0122Request::SetOrderInput(const std::string& library, const std::string& sortType, long docNumber,
                                 long locateSequence, const std::string& orderNumber,
                                 const std::string& subLibraryFilter, const std::string& yearFilter) {
    Store(library, sortType, docNumber, locateSequence, orderNumber, 0, subLibraryFilter, yearFilter, kOrder);
}

void C0122Request::SetSubscInput(const std::string& library, const std::string& sortType, long docNumber,
                                 long locateSequence, long copySequence, const std::string& subLibraryFilter,
                                 const std::string& yearFilter) {
    Store(library, sortType, docNumber, locateSequence, {}, copySequence, subLibraryFilter, yearFilter,
          kSubscription);
}

// Overwrites every input, whichever setter was called, so an order number or copy sequence from an
// earlier setter can't travel with a later list. The values are stored even when one is too long;
// InputsFit is given the name of the misfit, or an empty name when all fit.
void C0122Request::Store(const std::string& library, const std::string& sortType, long docNumber,
                         long locateSequence, const std::string& orderNumber, long copySequence,
                         const std::string& subLibraryFilter, const std::string& yearFilter, Mode mode) {
    library_ = library;
    sortType_ = sortType;
    docNumber_ = docNumber;
    locateSequence_ = locateSequence;
    orderNumber_ = orderNumber;
    copySequence_ = copySequence;
    yearFilter_ = yearFilter;
    mode_ = mode;
    subFunction_ = mode == kOrder ? "ORDER" : mode == kSubscription ? "SUBSC" : "";
    subLibraries_.clear();
    std::string_view misfit;
    std::size_t at = 0;
    // Splits on runs of blanks. For "AAA  BB " the first code spans 0 to 3, the second 5 to 7, and
    // the trailing blank ends the loop, leaving two codes. An empty or all-blank filter gives
    // none.
    while (at < subLibraryFilter.size()) {
        const std::size_t from = subLibraryFilter.find_first_not_of(' ', at);
        if (from == std::string::npos)
            break;
        // The last code has no blank after it: find then returns npos, and min brings that down to
        // the end of the text.
        const std::size_t to = std::min(subLibraryFilter.find(' ', from), subLibraryFilter.size());
        subLibraries_.push_back(subLibraryFilter.substr(from, to - from));
        if (to - from > static_cast<std::size_t>(WidthOf(&C0122Record::subLibraries)))
            misfit = "sub-library filter";
        at = to;
    }
    if (subLibraries_.size() > static_cast<std::size_t>(C0122Record::kSubLibraryCells))
        misfit = "sub-library filter";
    // A filter misfit is reported ahead of the other inputs, which are measured only when the
    // filter fits.
    if (misfit.empty())
        misfit = FirstTooLong({{library, requests::kLibraryCodeWidth, "library code"},
                               {sortType, WidthOf(&C0122Record::sortType), "sort type"},
                               {orderNumber, WidthOf(&C0122Record::orderNumber), "order number"},
                               {yearFilter, WidthOf(&C0122Record::yearFilter), "year filter"}});
    InputsFit(misfit);
}

void C0122Request::FillInputs(C0122Record& r) {
    r.documentNumber = docNumber_;
    r.locateSequence = locateSequence_;
    r.orderNumber = orderNumber_;
    r.copySequence = copySequence_;
    r.sortType = sortType_;
    r.yearFilter = yearFilter_;
    // The second bound keeps the copy inside the 500 cells, since Store keeps a longer list as
    // well.
    for (std::size_t i = 0; i < subLibraries_.size() && i < r.subLibraries.size(); ++i)
        r.subLibraries[i] = subLibraries_[i];
}

// C0159 ---------------------------------------------------------------------

C0159Request::C0159Request() = default;

RequestResult& C0159Request::Execute(RequestResult& out, const std::string& library, long docNumber,
                                     long sequence, const std::string& orderNumber, long startLine) {
    if (orderNumber.size() > static_cast<std::size_t>(WidthOf(&C0159Record::orderNumber)))
        return RefuseMisfit(out, "order number");
    if (Busy())
        return RefuseBusy(out);
    // Reset before the call, so a first page that fails leaves the next start at 1 and not at the
    // end of an earlier list.
    if (startLine == 1)
        nextStart_ = 1;
    return Run(
        out, {.library = library},
        [&] {
            record_->documentNumber = docNumber;
            record_->sequence = sequence;
            record_->orderNumber = orderNumber;
            record_->startLine = startLine;
        },
        [&] {
            more_ = record_->more == "Y";
            page_.Take(*record_, kEntries);
            // The format line opens every page: the lines after it move the start on.
            nextStart_ += static_cast<long>(page_.Lines());
        });
}

RequestResult& C0159Request::Collect(RequestResult& out, const std::string& library, long docNumber,
                                     long sequence, const std::string& orderNumber) {
    // Tested before anything is cleared, so a call refused as busy leaves the previous collection
    // whole.
    if (Busy())
        return RefuseBusy(out);
    collectedHeading_.clear();
    collected_.clear();
    incomplete_ = false;
    const int startWidth = WidthOf(&C0159Record::startLine);
    long start = 1;
    const requests::PageCollection collection = requests::CollectContinuedPages(
        kMaxPages,
        [&](bool first) {
            Execute(out, library, docNumber, sequence, orderNumber, first ? 1 : start);
            return out.status == 0;
        },
        [&] {
            // Every page repeats the format line; only the first one is kept, and it stays out of
            // the collected lines.
            if (collected_.empty() && collectedHeading_.empty())
                collectedHeading_ = page_.Heading();
            const std::size_t added = page_.Lines();
            for (std::size_t i = 0; i < added; ++i) collected_.push_back(page_.Line(i));
            const long next = nextStart_;
            const bool grows = next > start;
            start = next;
            return requests::ContinuedPage{added, more_,
                                           grows && requests::FieldCodec::FitsLong(next, startWidth),
                                           !page_.Flagged()};
        });
    // Lines gathered before a failing page stay in collected_, and a failure doesn't count as a
    // cut. Callers need both the status in out and Incomplete() to know whether the list is whole.
    incomplete_ = collection.cut;
    return out;
}

// C0108 ---------------------------------------------------------------------

C0108Request::C0108Request() = default;

RequestResult& C0108Request::Execute(RequestResult& out, const std::string& library, long docNumber,
                                     const std::string& subLibrary, long copySequence,
                                     const PrintoutParams& printout) {
    // Refused before the record is touched. printoutFile_ then still names the printout of an
    // earlier call, so read it only after this call succeeds.
    if (subLibrary.size() > static_cast<std::size_t>(WidthOf(&C0108Record::subLibrary)))
        return RefuseMisfit(out, "sub-library");
    return Run(
        out, {.library = library},
        [&] {
            ApplyPrintout(printout, record_->printNumber, record_->printDevices);
            record_->documentNumber = docNumber;
            record_->subLibrary = subLibrary;
            record_->copySequence = copySequence;
        },
        [&] { printoutFile_ = record_->printoutFile; });
}

// C0318 ---------------------------------------------------------------------

C0318Request::C0318Request() = default;

RequestResult& C0318Request::Execute(RequestResult& out, const std::string& library, const std::string& barcode,
                                     const PrintoutParams& printout) {
    if (barcode.size() > static_cast<std::size_t>(WidthOf(&C0318Record::barcode)))
        return RefuseMisfit(out, "issue barcode");
    return Run(
        out, {.library = library},
        [&] {
            ApplyPrintout(printout, record_->printNumber, record_->printDevices);
            record_->barcode = barcode;
        },
        [&] {
            // The request identifies the issue by barcode alone; the document number is known only
            // from this reply.
            printoutFile_ = record_->printoutFile;
            documentNumber_ = record_->documentNumber;
        });
}

}  // namespace vorla::murek
