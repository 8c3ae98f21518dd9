// Every request operation of the session and shell services run against
// replies handed out one per call (ReplyContext.h). Nothing the server says
// may crash an operation, and the results keep to their stated bounds.
#include <functional>

#include "FuzzSupport.h"
#include "ReplyContext.h"
#include "requests/ExitCleanupList.h"
#include "requests/RequestContext.h"
#include "requests/ServiceRecord.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"

using namespace vorla::requests;

namespace {

template <class T>
T& Fresh() {
    return T::Instance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    vorla::fuzz::ReplyContext context(in);
    RequestResult out;
    const std::string lib = "LIB50";

    const std::vector<std::function<void()>> operations = {
        [&] {
            auto& r = Fresh<C0101Request>();
            r.Execute(out, lib, "A");
            FUZZ_CHECK(r.SubLibraries().size() <= C0101Request::kKeptSubLibraries);
            r.GetRel(out, lib, "B");
        },
        [&] {
            auto& r = Fresh<C0104Request>();
            r.Execute(out, lib, "TABLE", "Q", 0, true);
            r.Execute(out, lib, "TABLE", "Q", 0, false);
            r.ExecuteAll(out, lib, "TABLE", "Q", 0);
            r.Text(out, lib, "TABLE", "Q", 0);
        },
        [&] { Fresh<C0111Request>().Execute(out, lib, lib, "", "F", "O"); },
        [&] {
            auto& r = Fresh<C0151Request>();
            r.Execute(out, lib, "VARIABLE");
            r.Execute(out, lib, "VARIABLE");
            FUZZ_CHECK(r.CacheSize() <= C0151Request::kCacheEntries);
        },
        [&] { Fresh<C0112Request>().Execute(out, lib, "V"); },
        [&] { Fresh<C0171Request>().Execute(out, lib, 3, "NAME"); },
        [&] {
            auto& r = Fresh<C0175Request>();
            r.List(out, lib, "KEY");
            FUZZ_CHECK(r.Items().size() <= C0175Request::kMaxItems);
            r.Single(out, lib, "KEY");
            r.Execute(out, lib, "KEY", "SUB");
        },
        [&] { Fresh<C0176Request>().Execute(out, lib); },
        [&] {
            auto& r = Fresh<C0180Request>();
            r.Execute(out, lib);
            FUZZ_CHECK(r.Packages().size() <= 10 && r.Files().size() <= 10);
            r.GetD(out);
        },
        [&] { Fresh<C0188Request>().Execute(out, lib); },
        [&] { Fresh<C0150Request>().Execute(out, "NEWPASS", lib); },
        [&] { Fresh<C0185Request>().Execute(out, lib, lib); },
        [&] { Fresh<C1507Request>().Execute(out, lib, 12345); },
        [&] { Fresh<C1502Request>().Execute(out, lib, "DETAIL", "NODE"); },
    };
    // Up to three operations chosen by the input, in turn while replies last.
    for (int i = 0; i < 3 && in.remaining_bytes() > 0; ++i) {
        operations[in.ConsumeIntegralInRange<std::size_t>(0, operations.size() - 1)]();
    }
    // Every request starts the next input anew, as in a new program.
    RunExitCleanups();
    return 0;
}
