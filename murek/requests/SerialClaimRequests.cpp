#include "murek/requests/SerialClaimRequests.h"

#include "requests/ContinuedPages.h"

namespace vorla::murek {

using requests::Delivered;
using requests::Extra;
using requests::Send;

static_assert(C0317Record::DeclaredLength() == C0317Record::kWireLength);
static_assert(C0310Record::DeclaredLength() == C0310Record::kWireLength);

// C0317 ---------------------------------------------------------------------

C0317Request::C0317Request() = default;

// SEND and REPLACE answer a refused field with status 20 and its position in the error number.
const std::array<C0317Request::Row, 4> C0317Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With},
    {kReplace, "REPLACE", Send::AsLeft, Extra::With},
    {kDelete, "DELETE", Send::Blank, Extra::With},
    {kSend, "SEND", Send::AsLeft, Extra::With, Delivered::OnZero, nullptr, &C0317Request::KeepFile},
}};

RequestResult& C0317Request::Send(RequestResult& out, const std::string& library, long documentNumber,
                                  long itemSequence, const PrintoutParams& printout, const C0317Record* own) {
    return RunOperation(
        out, kOperations, kSend, library,
        [&] {
            C0317Record& r = *record_;
            r.printout.Apply(printout);
            r.documentNumber = documentNumber;
            r.itemSequence = itemSequence;
            r.claimSequence = 0;
        },
        own);
}

// C0310 ---------------------------------------------------------------------

C0310Request::C0310Request() = default;

const std::array<C0310Request::Row, 2> C0310Request::kOperations{{
    {kItem, "ITEM", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0310Request::Keep},
    {kSubsc, "SUBSC", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0310Request::Keep},
}};

RequestResult& C0310Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const std::string& sortType, long documentNumber, long itemSequence,
                                     long copySequence, long copySubSequence, long start) {
    if (sortType.size() > 20)
        return RefuseMisfit(out, "sort type");
    return RunOperation(out, kOperations, operation, library, [&] {
        C0310Record& r = *record_;
        r.sortType = sortType;
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        r.copySequence = copySequence;
        r.copySubSequence = copySubSequence;
        r.start = start;
    });
}

void C0310Request::Keep() {
    more_ = record_->moreFlag == "Y";
    entries_.Take(*record_, kC0310Entries);
}

RequestResult& C0310Request::Collect(RequestResult& out, const std::string& library, int operation,
                                     const std::string& sortType, long documentNumber, long itemSequence,
                                     long copySequence, long copySubSequence) {
    if (Busy())
        return RefuseBusy(out);
    allHeading_.clear();
    allLines_.clear();
    long start = 0;
    const auto collection = requests::CollectContinuedPages(
        kMaxReplies,
        [&](bool) {
            Execute(out, library, operation, sortType, documentNumber, itemSequence, copySequence,
                    copySubSequence, start);
            return out.status == 0;
        },
        [&] {
            requests::ContinuedPage page;
            page.more = more_;
            page.sound = !entries_.Flagged();
            if (start == 0)
                allHeading_ = entries_.Heading();
            // Each reply opens with its column-format entry; the lines follow it.
            page.added = entries_.Lines();
            allLines_.insert(allLines_.end(), entries_.Texts().begin(), entries_.Texts().end());
            start += static_cast<long>(entries_.Size());
            page.nextFits = requests::FieldCodec::FitsLong(start, C0310Record::kStartWidth);
            return page;
        });
    allCut_ = collection.cut;
    allPages_ = collection.pages;
    return out;
}

}  // namespace vorla::murek
