// Every request operation of the shared services run against replies handed
// out one per call: a reply is the request image with any bytes over its body
// and any return status (0, 20, 91 and 92 deliver pages), or any bytes at all,
// or a transport failure. Nothing the server says may crash the road, and the
// results keep to their stated bounds.
#include <functional>

#include "FuzzSupport.h"
#include "requests/ExitCleanupList.h"
#include "requests/RequestContext.h"
#include "requests/ServiceRecord.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"

using namespace vorla::requests;

namespace {

class ReplyContext : public RequestContext {
  public:
    explicit ReplyContext(FuzzedDataProvider& in) : in_(in) {}

    std::string InterfaceLanguage() const override { return "ENG"; }
    std::vector<std::string> InterfaceLanguages() const override { return {"ENG", "GER"}; }
    std::string StaffUser() const override { return "CLERK"; }
    std::string StaffPassword() const override { return "SECRET"; }

    int CallService(const std::string&, std::string& image, int) override {
        ++calls;
        switch (in_.ConsumeIntegralInRange(0, 7)) {
            case 0:
                return -(1 + in_.ConsumeIntegralInRange(0, 10));  // the transport failed
            case 1:
                image = in_.ConsumeRandomLengthString(20000);  // any bytes
                return 1;
            default: {
                static const char* const kStatuses[] = {"00", "20", "91", "92", "99", "-1", "  "};
                image.replace(48, 2, kStatuses[in_.ConsumeIntegralInRange(0, 6)]);
                const std::string body = in_.ConsumeRandomLengthString(20000);
                const std::size_t at = std::min<std::size_t>(kHeaderLength, image.size());
                image.replace(at, std::min(body.size(), image.size() - at), body);
                return 1;
            }
        }
    }

    int calls = 0;

  private:
    FuzzedDataProvider& in_;
};

template <class T>
T& Fresh() {
    return T::Instance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    ReplyContext context(in);
    RequestContext* previous = SetRequestContext(&context);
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
    SetRequestContext(previous);
    // Every request starts the next input anew, as in a new program.
    RunExitCleanups();
    return 0;
}
