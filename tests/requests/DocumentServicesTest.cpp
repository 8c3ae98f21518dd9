// Document display and auto-input services against the scripted server.
#include "requests/DocumentServices.h"

#include <gtest/gtest.h>

#include "FakeContext.h"

namespace vorla::requests {
namespace {

using test::Answer;
using test::At;
using test::Padded;

class DocumentServicesTest : public test::ScriptedServerTest {};

TEST_F(DocumentServicesTest, C0168SendsTheEnteredTextCutToItsFieldAndKeepsTheValue) {
    C0168Request request;
    server.handler = Answer<C0168Record>([](C0168Record& r) { r.value = "000123456"; });
    const std::string typed = std::string(80, 'a') + "TAIL";
    request.Execute(out, "LIB01", typed);

    const std::string& sent = server.calls.at(0).image;
    ASSERT_EQ(sent.size(), 2365u);
    EXPECT_EQ(At(sent, 0, 25), Padded("C0168", 20) + "LIB01");  // empty sub-function
    EXPECT_EQ(At(sent, 2255, 80), std::string(80, 'a'));
    EXPECT_EQ(At(sent, 2335, 30), std::string(30, ' '));
    EXPECT_EQ(server.calls.at(0).cacheFlag, 0);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.Value(), "000123456");
}

TEST_F(DocumentServicesTest, C0168ValueIsEmptyAfterAFailureOrAnEmptyAnswer) {
    struct Case {
        const char* name;
        int transport;  // 1: a reply came
        long status;
        const char* value;
        int wantStatus;
    } cases[] = {
        {"server refuses", 1, 14, "IGNORED", 14},
        {"no value", 1, 0, "", 0},
        {"transport fails", -5, 0, "", -5},
    };
    C0168Request request;
    for (const auto& c : cases) {
        // A value from an earlier call must not survive this one.
        server.handler = Answer<C0168Record>([](C0168Record& r) { r.value = "EARLIER"; });
        request.Execute(out, "LIB01", "x");
        ASSERT_EQ(request.Value(), "EARLIER");

        server.handler = [&](const std::string& req, int& status) {
            C0168Record r;
            r.SetImage(req);
            r.Unpack();
            r.header.returnStatus = c.status;
            r.value = c.value;
            r.Pack();
            status = c.transport;
            return r.Image();
        };
        request.Execute(out, "LIB01", "scanned");
        EXPECT_EQ(out.status, c.wantStatus) << c.name;
        EXPECT_EQ(request.Value(), "") << c.name;
    }
}

TEST_F(DocumentServicesTest, C0168ExtraTextDoesNotReachTheCaller) {
    C0168Request request;
    server.handler = Answer<C0168Record>([](C0168Record& r) {
        r.header.extraText = "note";
        r.value = "V";
    });
    request.Execute(out, "LIB01", "x");
    EXPECT_EQ(out.extraText, "");
    EXPECT_EQ(request.Value(), "V");
}

}  // namespace
}  // namespace vorla::requests
