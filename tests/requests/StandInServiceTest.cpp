// Shared services over real loopback sockets to the stand-in library server:
// the bytes it receives and what the caller gets back.
#include <gtest/gtest.h>

#include <memory>

#include "FakeContext.h"
#include "core/ServerConnection.h"
#include "core/SocketTable.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "support/StandInServer.h"

namespace vorla::requests {
namespace {

using test::At;
using test::ListText;
using test::Padded;
using vorla::test::ReturnFields;
using vorla::test::ScriptedReply;
using vorla::test::StandInOptions;
using vorla::test::StandInServer;

// The session of the fake context, with the exchange going to the stand-in.
class StandInContext : public test::FakeContext {
  public:
    explicit StandInContext(StandInServer& server) : server_(server) {
        TransportSettings plain;
        plain.compression = 0;
        plain.encryption = 0;
        connection_ = std::make_unique<ServerConnection>(WaitPump{}, plain);
    }
    int CallService(const std::string& library, std::string& image, int cacheFlag) override {
        calls.push_back({library, image, cacheFlag});
        int length = static_cast<int>(image.size());
        int status = 0;
        connection_->Exchange(server_.ServerText(), length, image, status);
        return status;
    }

  private:
    StandInServer& server_;
    std::unique_ptr<ServerConnection> connection_;
};

class StandInServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CloseAllSockets();
        ResetSocketTable();
        ASSERT_TRUE(server.Start());
        context = std::make_unique<StandInContext>(server);
    }
    void TearDown() override {
        context.reset();
        CloseAllSockets();
        ResetSocketTable();
    }
    template <class R>
    void Reply(const std::string& sub, std::function<void(R&)> fill) {
        R r;
        r.Clear();
        fill(r);
        r.Pack();
        server.SetReply(std::string(R::kServiceCode), sub, ScriptedReply::FromRecord(r.Image()));
    }
    std::string Received(std::size_t i = 0) {
        auto all = server.Requests();
        return i < all.size() ? all[i].request : std::string();
    }

    static StandInOptions Options() {
        StandInOptions options;
        options.version = CurrentClientHeaderValues().clientVersion;
        return options;
    }

    StandInServer server{Options()};
    std::unique_ptr<StandInContext> context;
    RequestResult out;
};

TEST_F(StandInServiceTest, SetupVariableGoesOutByteExactAndComesBack) {
    Reply<C0151Record>("", [](C0151Record& r) { r.value = "Y"; });
    C0151Request request;
    request.Execute(out, "LIB01", "TAB100-ONLINE-RECALL");

    const std::string sent = Received();
    ASSERT_EQ(sent.size(), 2384u);
    EXPECT_EQ(sent, context->calls.at(0).image);
    EXPECT_EQ(At(sent, 0, 48),
              Padded("C0151", 20) + "LIB01" + "ENG" + Padded("CLERK", 10) + Padded("SECRET", 10));
    EXPECT_EQ(At(sent, 48, 6), "000000");
    EXPECT_EQ(At(sent, 2255, 30), Padded("TAB100-ONLINE-RECALL", 30));
    EXPECT_EQ(At(sent, 2285, 99), std::string(99, ' '));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.Value(), "Y");
}

TEST_F(StandInServiceTest, ServerStatusAndTextsReachTheCaller) {
    ReturnFields fields;
    fields.status = 12;
    fields.errorNumber = 77;
    fields.flag = 'W';
    fields.errorText = "Wrong password";
    fields.extraText = "Ask the administrator";
    server.SetReply("C0185", "", ScriptedReply::WithReturn(fields));
    C0185Request request;
    request.Execute(out, "LIB01", "LIB01");
    EXPECT_EQ(Received().size(), 2255u);
    EXPECT_EQ(out.status, 12);
    EXPECT_EQ(out.errorNumber, 77);
    EXPECT_EQ(out.flag, "W");
    EXPECT_EQ(out.errorText, "Wrong password");
    EXPECT_EQ(out.extraText, "Ask the administrator");
}

TEST_F(StandInServiceTest, WidestRecordTravelsWhole) {
    Reply<C0112Record>("", [](C0112Record& r) {
        r.fileCount = 400;
        for (auto& f : r.files) f = {"202601011200", "1 Jan 2026", 1, "/version/pelvo/bin/x"};
        r.files[399].serverPath = "/version/last";
    });
    C0112Request request;
    request.Execute(out, "LIB01", "PELVO");
    EXPECT_EQ(Received().size(), 98669u);
    EXPECT_EQ(At(Received(), 2255, 10), Padded("PELVO", 10));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.GetRecord().ListedFiles(), 400);
    EXPECT_EQ(request.GetRecord().files[399].serverPath, "/version/last");
}

TEST_F(StandInServiceTest, ShelfReportPagesOfZeroOneAndFiftyItems) {
    for (int n : {0, 1, 50}) {
        Reply<C0175Record>("LIST", [n](C0175Record& r) {
            std::vector<std::string> items{"KEY  NAME"};
            for (int i = 1; i < n; ++i) items.push_back("REPORT-" + std::to_string(i));
            r.itemCount = n;
            r.items = n ? ListText(items) : std::string();
            r.more = "N";
        });
        C0175Request request;
        request.List(out, "LIB01", "START");
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(request.ItemCount(), n);
        if (n == 50) {
            EXPECT_EQ(request.Items().back(), "REPORT-49");
        }
    }
    for (const auto& r : server.Requests()) {
        EXPECT_EQ(r.subFunction, "LIST");
        EXPECT_EQ(At(r.request, 2255, 20), Padded("START", 20));
    }
}

TEST_F(StandInServiceTest, RefusedConnectionGivesATransportStatusAndKeepsTheRequest) {
    server.RefuseConnections();
    C0188Request request;
    request.Execute(out, "PCVER");
    EXPECT_LT(out.status, 0);
    EXPECT_TRUE(out.errorText.empty());
    EXPECT_EQ(request.GetRecord().header.subFunction, "");
    EXPECT_EQ(request.GetRecord().header.libraryCode, "PCVER");
}

}  // namespace
}  // namespace vorla::requests
