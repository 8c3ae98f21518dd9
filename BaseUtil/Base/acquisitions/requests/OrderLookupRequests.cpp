/*
 * Looks up orders, prints them, pages through the bulk order list and turns lines of that list
 * into an order set. C0505 and C0531 copy their reply into members, while C0506 and C0508 choose a
 * row of their kOperations table by number. C0530Request keeps its filter between calls and passes
 * the list context from each reply to the next page. That same context, read through
 * ListContext(), identifies the list whose lines C0531Request takes.
 */
#include "acquisitions/requests/OrderLookupRequests.h"

namespace vorla::murek {

// C0505 ---------------------------------------------------------------------

C0505Request::C0505Request() = default;

RequestResult& C0505Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& indexType, const std::string& value) {
    // The misfits are tried in the order listed: an index type of 6 characters is named before a
    // value of 40.
    if (auto misfit = FirstTooLong({{indexType, WidthOf(&C0505Record::indexType), "index type"},
                                    {value, WidthOf(&C0505Record::value), "value"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return Run(
        out, {.library = library},
        [&] {
            record_->indexType = indexType;
            record_->value = value;
        },
        [&] {
            // All three are replaced together, also when the flag is "N" or "M", so callers should
            // test Flag() before using the numbers as an order key.
            documentNumber_ = record_->documentNumber;
            orderSequence_ = record_->orderSequence;
            flag_ = record_->found;
        });
}

// C0506 ---------------------------------------------------------------------

const std::array<C0506Request::Row, 2> C0506Request::kOperations{{
    {kOrder, "ORDER", Send::Blank},
    {kDocument, "DOC", Send::Blank},
}};

C0506Request::C0506Request() = default;

RequestResult& C0506Request::Execute(RequestResult& out, const std::string& library, long doc, long seq) {
    // The marker -1 never goes out as a sequence: document 1234 with -1 is sent as "DOC" with 1234
    // and 0, while any other sequence goes out unchanged as "ORDER".
    const bool whole = seq == kWholeDocument;
    return RunOperation(out, kOperations, whole ? kDocument : kOrder, library, [&] {
        record_->documentNumber = doc;
        record_->orderSequence = whole ? 0 : seq;
    });
}

// C0508 ---------------------------------------------------------------------

const std::array<C0508Request::Row, 3> C0508Request::kOperations{{
    {kPVendor, "P-VENDOR", Send::Blank, Extra::With},
    {kPInfo, "P-INFO", Send::Blank, Extra::With},
    {kPCancel, "P-CANCEL", Send::Blank, Extra::With},
}};

C0508Request::C0508Request() = default;

RequestResult& C0508Request::Execute(RequestResult& out, const std::string& library, long doc, long seq,
                                     const PrintoutParams& params, int type) {
    // type is matched to a row of kOperations, so 2 sends "P-INFO"; the fields filled are the same
    // for each type.
    return RunOperation(out, kOperations, type, library, [&] {
        ApplyPrintout(params, record_->printNumber, record_->printDevices);
        record_->documentNumber = doc;
        record_->orderSequence = seq;
    });
}

// C0530 ---------------------------------------------------------------------

C0530Request::C0530Request() = default;

void C0530Request::SetInput(const std::string& library, const std::string& startPoint, const std::string& index,
                            const std::string& subLibrary, const std::string& orderGroup, long fromDate,
                            long toDate) {
    library_ = library;
    startPoint_ = startPoint;
    index_ = index;
    subLibrary_ = subLibrary;
    orderGroup_ = orderGroup;
    fromDate_ = fromDate;
    toDate_ = toDate;
    // A new filter is a new list: the old list's context would page its set.
    listContext_.clear();
    InputsFit(FirstTooLong({{library, requests::kLibraryCodeWidth, "library code"},
                            {startPoint, WidthOf(&C0530Record::startPoint), "start point"},
                            {index, WidthOf(&C0530Record::index), "index"},
                            {subLibrary, WidthOf(&C0530Record::subLibrary), "sub-library"},
                            {orderGroup, WidthOf(&C0530Record::orderGroup), "order group"}}));
}

void C0530Request::SetStartPoint(const std::string& library, const std::string& startPoint) {
    // The order group of the last SetInput stays in force. It is passed by reference and so
    // assigned to itself, which leaves a std::string unchanged. The list context is cleared as for
    // any new filter.
    SetInput(library, startPoint, {}, {}, orderGroup_, 0, 0);
}

RequestResult& C0530Request::FetchPage(RequestResult& out, int first, int count) {
    if (Busy())
        return RefuseBusy(out);
    // Cleared after the busy test but before the fetch: a refused call keeps the old value, while
    // a failed fetch leaves it empty instead of showing an earlier page's start point.
    returnedStartPoint_.clear();
    return PagedListRequest::FetchPage(out, first, count);
}

void C0530Request::FillInputs(C0530Record& r) {
    r.index = index_;
    // Each page sends the caller's own start point; the one a reply returns is kept apart in
    // returnedStartPoint_ and never sent back from here.
    r.startPoint = startPoint_;
    r.subLibrary = subLibrary_;
    r.orderGroup = orderGroup_;
    r.fromDate = fromDate_;
    r.toDate = toDate_;
    r.listContext = listContext_;
}

void C0530Request::KeepPage(const C0530Record& r) {
    // The next FillInputs sends this context, which ties the following page to the same list.
    listContext_ = r.listContext;
    returnedStartPoint_ = r.startPoint;
}

// C0531 ---------------------------------------------------------------------

C0531Request::C0531Request() = default;

RequestResult& C0531Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& listContext, const std::vector<long>& lineNumbers,
                                     bool all) {
    if (listContext.size() > static_cast<std::size_t>(WidthOf(&C0531Record::listContext)))
        return RefuseMisfit(out, "list context");
    // More lines than the record's cells would leave the rest out of the set.
    if (!all && lineNumbers.size() > static_cast<std::size_t>(C0531Record::kMaxLines))
        return RefuseMisfit(out, "line numbers");
    return Run(
        out, {.subFunction = all ? "ALL" : "SELECTED", .library = library},
        [&] {
            if (!all) {
                record_->lineCount = static_cast<long>(lineNumbers.size());
                for (std::size_t i = 0; i < lineNumbers.size(); ++i) record_->lineNumbers[i] = lineNumbers[i];
            }
            record_->listContext = listContext;
        },
        [&] {
            setText_ = record_->setText;
            flag_ = record_->flag;
        });
}

}  // namespace vorla::murek
