// Encryption mode 3 against a server that ends every connection: each read is
// answered, its second attempt under an authenticator of its own. A binary of
// its own: the process-wide Kerberos context keeps the realm it was opened with,
// so the cases of one process share one realm.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "core/Kerberos.h"
#include "core/ServerConnection.h"
#include "core/SocketTable.h"
#include "support/ClientSession.h"
#include "support/KdcFixture.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

using namespace vorla;
using vorla::test::ConnectionEnd;
using vorla::test::KdcFixture;
using vorla::test::StandInOptions;
using vorla::test::StandInServer;

namespace {

constexpr int kExchanges = 1000;

std::string NumberedRequest(int number) {
    std::string image(400, ' ');
    image.replace(0, 5, "C0104");
    image.replace(10, 4, "LIST");
    image.replace(48, 6, "000000");
    char digits[12];
    std::snprintf(digits, sizeof digits, "%08d", number);
    image.replace(300, 8, digits);
    return image;
}

// The realm of this process, logged in; null with the reason when it cannot start.
KdcFixture* SharedRealm(std::string& why) {
    static std::string failure;
    static KdcFixture* realm = [] () -> KdcFixture* {
        static KdcFixture kdc;
        if (!kdc.Start(failure)) return nullptr;
        if (ProcessKerberos().KerberosInit() != 0 ||
            ProcessKerberos().KerberosLoginWithPassword(kdc.UserName(), kdc.Password()) != 0) {
            failure = ProcessKerberos().GetKerberosErrorText();
            return nullptr;
        }
        return &kdc;
    }();
    why = failure;
    return realm;
}

class ReconnectKerberosTest : public ::testing::TestWithParam<std::tuple<int, ConnectionEnd>> {};

}  // namespace

TEST_P(ReconnectKerberosTest, EveryReadIsAnsweredWhenTheServerEndsEachConnection) {
    if (!KdcFixture::BinariesPresent()) GTEST_SKIP() << KdcFixture::kMissingBinaries;
    auto [compression, end] = GetParam();
    vorla::test::TempDir dir;
    ASSERT_TRUE(vorla::test::StartClientSession(dir.path()));
    std::string why;
    KdcFixture* realm = SharedRealm(why);
    ASSERT_NE(realm, nullptr) << why;
    KdcFixture& kdc = *realm;

    StandInServer server(StandInOptions{"7.4", compression, 3, {}, kdc.KeytabPath()});
    ASSERT_TRUE(server.Start());
    server.SetConnectionEnd(end);
    ServerConnection connection({}, TransportSettings{compression, 3, {}});
    const std::string serverText = kdc.ServiceHost() + ":" + std::to_string(server.Port());
    for (int i = 0; i < kExchanges; ++i) {
        std::string request = NumberedRequest(i);
        std::string buffer = request;
        int length = static_cast<int>(buffer.size());
        int status = 0;
        connection.Exchange(serverText, length, buffer, status, RequestEffect::OnlyReads);
        ASSERT_EQ(status, kTransportOk) << "exchange " << i;
        ASSERT_EQ(buffer.substr(300, 8), request.substr(300, 8)) << "exchange " << i;
    }
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), static_cast<std::size_t>(kExchanges));
    for (int i = 0; i < kExchanges; ++i) ASSERT_EQ(requests[i].request, NumberedRequest(i)) << i;
    EXPECT_GE(server.ConnectionCount(), kExchanges);
    CloseAllSockets();
    vorla::test::EndClientSession();
}

INSTANTIATE_TEST_SUITE_P(Compressions, ReconnectKerberosTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3),
                                            ::testing::Values(ConnectionEnd::AfterEveryReply,
                                                              ConnectionEnd::AfterEveryRequest)),
                         [](const auto& info) {
                             return "Compression" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == ConnectionEnd::AfterEveryReply
                                         ? "ClosedAfterEveryReply"
                                         : "ClosedAfterEveryRequest");
                         });
