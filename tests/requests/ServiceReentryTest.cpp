// A second call of the same request started while the first waits (from the
// wait pump, as a window message would) is refused and leaves what the first
// call keeps: the services that empty their outputs before sending.
#include <gtest/gtest.h>

#include <functional>

#include "requests/BatchServices.h"
#include "requests/DocumentServices.h"
#include "requests/InterlibraryLoanServices.h"
#include "requests/JobManagerServices.h"
#include "requests/PickListServices.h"
#include "requests/RecordFindServices.h"
#include "requests/VendorServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

class ServiceReentryTest : public vorla::test::StandInServiceFixture {
  protected:
    WaitPump Pump() override {
        return [this] {
            if (!second_ || reentered_)
                return;
            reentered_ = true;
            RequestResult again;
            second_(again);
            secondStatus_ = again.status;
        };
    }

    struct Case {
        const char* name;
        std::function<void()> reply;
        std::function<void(RequestResult&)> call;
        std::function<bool()> kept;
    };

    void Check(const Case& c) {
        server.ClearReplies();
        c.reply();
        reentered_ = false;
        secondStatus_ = 0;
        second_ = c.call;
        c.call(out);
        second_ = nullptr;
        ASSERT_TRUE(reentered_) << c.name;
        EXPECT_EQ(out.status, 0) << c.name;
        EXPECT_EQ(secondStatus_, kStatusRequestBusy) << c.name;
        EXPECT_TRUE(c.kept()) << c.name;
    }

    std::function<void(RequestResult&)> second_;
    bool reentered_ = false;
    int secondStatus_ = 0;
};

TEST_F(ServiceReentryTest, TheFirstCallKeepsItsOutputs) {
    const Case cases[] = {
        {"C0168", [&] { Reply<C0168Record>("", [](C0168Record& r) { r.value = "V"; }); },
         [](RequestResult& o) { C0168Request::Instance().Execute(o, "LIB01", "x"); },
         [] { return C0168Request::Instance().Value() == "V"; }},
        {"C0160", [&] { Reply<C0160Record>("", [](C0160Record& r) { r.count = 1; }); },
         [](RequestResult& o) { C0160Request::Instance().Execute(o, "LIB01", "LIB02", "BAR=1"); },
         [] { return C0160Request::Instance().Count() == 1; }},
        {"C0865", [&] { Reply<C0865Record>("", [](C0865Record& r) { r.continuationNumber = 7; }); },
         [](RequestResult& o) { C0865Request::Instance().ListForDocument(o, "LIB01", "", 1, 5); },
         [] { return C0865Request::Instance().ContinuationNumber() == 7; }},
        {"C0143", [&] { Reply<C0143Record>("", [](C0143Record& r) { r.layoutLetter = "Y"; }); },
         [](RequestResult& o) { C0143Request::Instance().Get(o, "LIB01", "V"); },
         [] { return C0143Request::Instance().AddressLayoutCode() == 1; }},
        {"C0181", [&] { Reply<C0181Record>("", [](C0181Record& r) { r.workPath = "/srv/preview"; }); },
         [](RequestResult& o) { C0181Request::Instance().Prev(o, "LIB01", "/srv/up"); },
         [] { return C0181Request::Instance().WorkPath() == "/srv/preview"; }},
        {"C1201", [&] { Reply<C1201Record>("", [](C1201Record& r) { r.more = "Y"; }); },
         [](RequestResult& o) { C1201Request::Instance().Execute(o, "LIB01", 0, 0, "print", "GET-LIST-G"); },
         [] { return C1201Request::Instance().More(); }},
        {"C1206", [&] { Reply<C1206Record>("", [](C1206Record& r) { r.running = "Y"; }); },
         [](RequestResult& o) { C1206Request::Instance().Execute(o, "LIB01"); },
         [] { return C1206Request::Instance().Running(); }},
        {"C1210", [&] { Reply<C1210Record>("", [](C1210Record& r) { r.serviceName = "svc"; }); },
         [](RequestResult& o) { C1210Request::Instance().Execute(o, "LIB01", "1"); },
         [] { return C1210Request::Instance().ServiceName() == "svc"; }},
        {"C0861", [&] { Reply<C0861Record>("", [](C0861Record& r) { r.loanUnit = "UNIT"; }); },
         [](RequestResult& o) { C0861Request::Instance().Execute(o, "LIB01"); },
         [] { return C0861Request::Instance().LoanUnit() == "UNIT"; }},
        {"C0868", [&] { Reply<C0868Record>("", [](C0868Record& r) { r.information = "info"; }); },
         [](RequestResult& o) { C0868Request::Instance().Info(o, "LIB01", 1, 1); },
         [] { return C0868Request::Instance().Information() == "info"; }},
        {"C0172", [] {},
         [](RequestResult& o) {
             C0172Request::Instance().Execute(o, "LIB01", "p", "", "N", 0, 0, "", {u"a"});
         },
         [] { return C0172Request::Instance().ReturnedParameters() == std::vector<std::u16string>{u"a"}; }},
    };
    for (const Case& c : cases) Check(c);
}

}  // namespace
}  // namespace vorla::requests
