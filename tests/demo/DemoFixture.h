#pragma once
// A demo server on a temporary database (date fixed to 15 March 2024), and a
// client session whose library DEMO it serves, with the demo login.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/RequestResult.h"
#include "requests/ServiceRecord.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"

namespace vorla::demo::test {

inline constexpr long kToday = 20240315;
inline constexpr const char* kPassword = "demo";

class DemoFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts (again) a server on the fixture's database with these modes.
    void StartServer(int compression = 0, int encryption = 0, const std::string& desKey = {});
    void StopServer();
    std::string DatabasePath() const;
    // One raw exchange on a fresh socket: a frame in plain mode with `record`
    // behind a blank client header; the reply record, or empty when the server
    // closed the connection.
    std::string RawExchange(const std::string& bytes);
    static std::string PlainFrame(const std::string& record);
    // A request under the session's login, so that the client's kept connection has it
    // verified: the file service serves such a connection only.
    void LogInOnConnection();
    // A file the server serves (a printout), fetched as the logged-in client fetches it.
    std::string Fetch(const std::string& remote);

    // A request of record type R with `sub`, its header signed by `user` of the demo
    // library; the body is the caller's to fill.
    template <class R>
    static std::unique_ptr<R> SignedRequest(const std::string& sub, const std::string& user = "DEMO") {
        auto r = requests::MakeRecord<R>();
        r->header.serviceCode = std::string(R::kServiceCode);
        r->header.subFunction = sub;
        r->header.libraryCode = "DEMO";
        r->header.staffUser = user;
        r->header.staffPassword = kPassword;
        return r;
    }

    // The request of record type R with `sub`, filled by `fill`, served as DEMO straight
    // by the services; the reply unpacked into `reply`; its status.
    template <class R>
    long Ask(const std::string& sub, const std::function<void(R&)>& fill, std::unique_ptr<R>& reply) {
        auto r = SignedRequest<R>(sub);
        fill(*r);
        r->Pack();
        const ServiceAnswer answer = services->Serve(r->Image());
        reply = requests::MakeRecord<R>();
        reply->SetImage(answer.record);
        reply->Unpack();
        return reply->header.returnStatus;
    }

    vorla::test::TempDir dir;
    std::uint16_t port = 0;
    int maxConnections = 32;
    int frameMilliseconds = 30000;
    // The server's log lines, as it wrote them.
    std::vector<std::string> Logged() const;
    mutable std::mutex logMutex;
    std::vector<std::string> logLines;
    std::unique_ptr<DemoDatabase> database;
    std::unique_ptr<DemoServices> services;
    std::unique_ptr<DemoServer> server;
    std::unique_ptr<ServiceRouter> router;
    requests::RequestResult out;
};

}  // namespace vorla::demo::test
