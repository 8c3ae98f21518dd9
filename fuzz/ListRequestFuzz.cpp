// The list services page by page: every list request fetches pages of any
// position and size, and collects whole lists, against replies handed out one
// per call (any return status, any page text, lengths that lie); and the
// request road itself on every declared record (all that register themselves),
// with every rule of delivery. Held pages keep to their bounds.
#include <functional>

#include "FuzzSupport.h"
#include "ReplyContext.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/ItemSetRequests.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "acquisitions/requests/SerialListPageRequests.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/BudgetRequests.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "murek/requests/InvoiceRequests.h"
#include "murek/requests/IssueScheduleRequests.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "requests/BriefListServices.h"
#include "requests/CirculationLogServices.h"
#include "requests/CourseDocServices.h"
#include "requests/CourseServices.h"
#include "requests/DocumentServices.h"
#include "requests/ExitCleanupList.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemLabelServices.h"
#include "requests/JobManagerServices.h"
#include "requests/ServiceRecord.h"

using namespace vorla::requests;

namespace {

// Works on the object that Instance() returns instead of a fresh one, so a second call for the
// same type can meet what the first left behind. The bytes for position and size are taken before
// the fetch.
template <class T>
void Page(FuzzedDataProvider& in, RequestResult& out) {
    auto& r = T::Instance();
    // Both ranges start below zero, so negative and zero positions and sizes are asked for as well
    // as plausible ones. The bound on held items below must hold for each of them, whatever the
    // reply claims.
    const int first = in.ConsumeIntegralInRange(-2, 100000);
    const int count = in.ConsumeIntegralInRange(-2, 60);
    r.FetchPage(out, first, count);
    FUZZ_CHECK(r.ItemCount() <= ServiceListRequest::kMaxPageItems);
    // Compiled in only for request types whose FetchAll accepts these arguments; the others stop
    // after the single page. The bound is drawn inside this branch, so types without FetchAll use
    // up fewer input bytes.
    if constexpr (requires(std::vector<std::string>& e) { r.FetchAll(out, e, std::size_t{1}); }) {
        std::vector<std::string> entries;
        // The bound may be 0, in which case the list has to stay empty.
        const std::size_t bound = in.ConsumeIntegralInRange<std::size_t>(0, 300);
        r.FetchAll(out, entries, bound);
        FUZZ_CHECK(entries.size() <= bound);
    }
}

// The road as every service takes it, on any record.
class Road : public ServiceRequest {
  public:
    // Passes two callbacks that do nothing, so no list's own handling takes part and just the
    // record and the road vary.
    RequestResult& Go(RequestResult& out, ServiceRecord& record, const RequestRoad& road) {
        return Run(out, record, road, [] {}, [] {});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // Declared after the provider it is given, so it is destroyed first and never outlives it. It
    // has to exist before any request is made.
    vorla::fuzz::ReplyContext context(in);
    RequestResult out;
    if (in.ConsumeBool()) {
        const auto& all = RecordRegistry::All();
        // Needs at least one registered record: with none, size() - 1 would wrap round to the
        // largest value and the index would be out of range.
        const auto& entry = all[in.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)];
        const auto record = entry.make();
        RequestRoad road;
        road.subFunction = in.ConsumeBool() ? "LIST" : "";
        road.library = "LIB50";
        road.blankFirst = in.ConsumeBool();
        road.withExtraText = in.ConsumeBool();
        // The range has to match the values of Delivered; a value added to the enum is reached
        // only when the upper end is raised too.
        road.delivered = static_cast<Delivered>(in.ConsumeIntegralInRange(0, 2));
        Road go;
        go.Go(out, *record, road);
        // Checked after the exchange, so a reply of any length must leave the record at the length
        // it was registered with.
        FUZZ_CHECK(record->WireLength() == entry.declaredLength);
    } else {
        // The lambdas hold references to in and out, so they may run only within this call. The
        // choice is an index into this list, so adding, removing or moving an entry changes which
        // request a saved input reaches.
        const std::vector<std::function<void()>> lists = {
        [&] { Page<C1705Request>(in, out); },
        [&] { Page<C1707Request>(in, out); },
        [&] { Page<C1708Request>(in, out); },
        [&] { Page<C1005Request>(in, out); },
        [&] { Page<C1031Request>(in, out); },
        [&] { Page<C1001Request>(in, out); },
        [&] { Page<C1022Request>(in, out); },
        [&] { Page<C1027Request>(in, out); },
        [&] { Page<C0146Request>(in, out); },
        [&] { Page<C0139Request>(in, out); },
        [&] { Page<C0148Request>(in, out); },
        [&] { Page<C0177Request>(in, out); },
        [&] { Page<C0133Request>(in, out); },
        [&] { Page<C0137Request>(in, out); },
        [&] { Page<C1202Request>(in, out); },
        [&] { Page<C1701Request>(in, out); },
        [&] { Page<C1704Request>(in, out); },
        [&] { Page<C0154Request>(in, out); },
        [&] { Page<vorla::murek::C0126Request>(in, out); },
        [&] { Page<vorla::murek::C0529Request>(in, out); },
        [&] { Page<vorla::murek::C0530Request>(in, out); },
        [&] { Page<vorla::murek::C0534Request>(in, out); },
        [&] { Page<vorla::murek::C0542Request>(in, out); },
        [&] { Page<vorla::murek::C0502Request>(in, out); },
        [&] { Page<vorla::murek::C0518Request>(in, out); },
        [&] { Page<vorla::murek::C0517Request>(in, out); },
        [&] { Page<vorla::murek::C0525Request>(in, out); },
        [&] { Page<vorla::murek::C0535Request>(in, out); },
        [&] { Page<vorla::murek::C0122Request>(in, out); },
        // Serials and items
        [&] { Page<vorla::murek::C0308Request>(in, out); },
        [&] { Page<vorla::murek::C0302Request>(in, out); },
        [&] { Page<vorla::murek::C0329Request>(in, out); },
        [&] { Page<vorla::murek::C0319Request>(in, out); },
        [&] { Page<vorla::murek::C0324Request>(in, out); },
        [&] { Page<vorla::murek::C0305Request>(in, out); },
        [&] { Page<vorla::murek::C0315Request>(in, out); },
        [&] { Page<vorla::murek::C0303Request>(in, out); },
        [&] { Page<vorla::murek::C0901Request>(in, out); },
        };
        // Up to three fetches share one input, and the same list may come up twice, which tries a
        // fetch on an object already used. Once the bytes run out the provider returns the lowest
        // value, so going on would just repeat the first list.
        for (int i = 0; i < 3 && in.remaining_bytes() > 0; ++i) {
            lists[in.ConsumeIntegralInRange<std::size_t>(0, lists.size() - 1)]();
        }
    }
    // Runs after either branch and while the reply context still exists, before the next input
    // starts.
    RunExitCleanups();
    return 0;
}
