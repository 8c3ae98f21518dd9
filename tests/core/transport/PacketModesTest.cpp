// Every compression and encryption mode end to end: the client's connection
// against the stand-in server speaking the same modes over loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "core/ClientSettings.h"
#include "core/Kerberos.h"
#include "core/ServerConnection.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "support/KdcFixture.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

using namespace vorla;
using vorla::test::KdcFixture;
using vorla::test::ReturnFields;
using vorla::test::ScriptedReply;
using vorla::test::StandInOptions;
using vorla::test::StandInServer;

namespace {

// A record of blanks, zero digits, escape bytes and text, so that every
// packing rule and every cipher block boundary is crossed.
std::string MixedRequest() {
    std::string image(5000, ' ');
    image.replace(0, 5, "C0104");
    image.replace(10, 4, "LIST");
    image.replace(48, 6, "000000");
    image.replace(2255, 40, "back\\slash / slash 0000000000 00 0 x\\/x");
    image.replace(3000, 600, std::string(600, '0'));
    image[4999] = 'Z';
    return image;
}

class SessionFixture {
public:
    SessionFixture() { EXPECT_TRUE(vorla::test::StartClientSession(dir.path())); }
    ~SessionFixture() { vorla::test::EndClientSession(); }
    std::filesystem::path CommonTab() const { return dir.path() / "profile" / "vorlacom" / "tab"; }
    vorla::test::TempDir dir;
};

void ExpectRoundTrip(StandInServer& server, ServerConnection& connection, const std::string& serverText) {
    ReturnFields fields;
    fields.status = 91;
    fields.errorText = "page \\ of / 000";
    ScriptedReply reply = ScriptedReply::WithReturn(fields);
    reply.statusText1 = "zero 000 blank    x";
    server.SetDefaultReply(reply);

    for (int call = 0; call < 2; ++call) {
        std::string request = MixedRequest();
        std::string buffer = request;
        int length = static_cast<int>(buffer.size());
        int status = 0;
        connection.Exchange(serverText, length, buffer, status);
        ASSERT_EQ(status, kTransportOk);
        ASSERT_EQ(server.RequestCount(), static_cast<std::size_t>(call + 1));
        EXPECT_EQ(server.Requests()[call].request, request);
        ASSERT_EQ(buffer.size(), request.size());
        EXPECT_EQ(buffer.substr(48, 2), "91");
        EXPECT_EQ(buffer.substr(55, 15), "page \\ of / 000");
        EXPECT_EQ(buffer.substr(255), request.substr(255));
        EXPECT_EQ(connection.FirstStatusText(), "zero 000 blank    x");
    }
}

class PacketModesTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

}  // namespace

TEST_P(PacketModesTest, RequestAndReplyRoundTrip) {
    auto [compression, encryption] = GetParam();
    SessionFixture session;
    StandInServer server(StandInOptions{"7.4", compression, encryption, "k3y!", {}});
    ASSERT_TRUE(server.Start());
    ServerConnection connection({}, TransportSettings{compression, encryption, "k3y!"});
    ExpectRoundTrip(server, connection, server.ServerText());
    // The payload really is transformed in every mode but 0/0 (and 0/4).
    auto received = server.Requests();
    std::string plain = received[0].clientHeader + received[0].request;
    if (compression != 0 || (encryption != 0 && encryption != 4)) {
        EXPECT_NE(received[0].payload, plain);
    } else {
        EXPECT_EQ(received[0].payload, plain);
    }
}

INSTANTIATE_TEST_SUITE_P(AllModes, PacketModesTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), ::testing::Values(0, 1, 2, 4, 5)),
                         [](const auto& info) {
                             return "Compression" + std::to_string(std::get<0>(info.param)) + "Encryption" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(PacketModeSettings, ModesAndKeyComeFromTheSettingsFiles) {
    SessionFixture session;
    ASSERT_TRUE(WriteCommonSetting("Main", "Compression", "Y"));
    ASSERT_TRUE(WriteCommonSetting("Main", "Encryption", "2"));
    std::ofstream(session.CommonTab() / "des_key.dat") << "secret1\n";
    TransportSettings settings = ReadTransportSettings();
    EXPECT_EQ(settings.compression, 1);
    EXPECT_EQ(settings.encryption, 2);
    EXPECT_EQ(settings.desKeyText, "secret1");

    StandInServer server(StandInOptions{"7.4", 1, 2, "secret1", {}});
    ASSERT_TRUE(server.Start());
    CreateServerConnection({});
    ExpectRoundTrip(server, *GlobalServerConnection(), server.ServerText());
    EXPECT_EQ(GetEncryptionMode(), 2);
    EXPECT_FALSE(IsKerberosEncryption());
    DestroyServerConnection();

    // A key line longer than eight characters means the all-zero key.
    std::ofstream(session.CommonTab() / "des_key.dat") << "123456789\n";
    EXPECT_EQ(ReadTransportSettings().desKeyText, "");
    std::filesystem::remove(session.CommonTab() / "des_key.dat");
    std::filesystem::remove(session.CommonTab() / "vorlacom.ini");
    settings = ReadTransportSettings();
    EXPECT_EQ(settings.compression, 3);
    EXPECT_EQ(settings.encryption, 0);
    EXPECT_EQ(settings.desKeyText, "");
}

class KerberosModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!KdcFixture::BinariesPresent()) GTEST_SKIP() << KdcFixture::kMissingBinaries;
        std::string why;
        ASSERT_TRUE(kdc.Start(why)) << why;
        ASSERT_EQ(ProcessKerberos().KerberosInit(), 0) << ProcessKerberos().GetKerberosErrorText();
    }
    SessionFixture session;
    KdcFixture kdc;
};

// One realm per process: the process-wide Kerberos context keeps the
// configuration it was opened with, so both halves share one KDC.
TEST_F(KerberosModeTest, NothingIsSentWithoutLoginThenAuthenticatedExchangesRoundTrip) {
    {
        StandInServer server(StandInOptions{"7.4", 3, 3, {}, kdc.KeytabPath()});
        ASSERT_TRUE(server.Start());
        ServerConnection connection({}, TransportSettings{3, 3, {}});
        EXPECT_TRUE(connection.IsKerberos());
        std::string request = MixedRequest();
        std::string buffer = request;
        int length = static_cast<int>(buffer.size());
        int status = 0;
        connection.Exchange(kdc.ServiceHost() + ":" + std::to_string(server.Port()), length, buffer, status);
        EXPECT_EQ(status, kNotSent);
        EXPECT_EQ(buffer, request);
        EXPECT_EQ(server.ConnectionCount(), 0);
    }

    ASSERT_EQ(ProcessKerberos().KerberosLoginWithPassword(kdc.UserName(), kdc.Password()), 0)
        << ProcessKerberos().GetKerberosErrorText();
    for (int compression : {0, 3}) {
        SCOPED_TRACE(compression);
        StandInServer server(StandInOptions{"7.4", compression, 3, {}, kdc.KeytabPath()});
        ASSERT_TRUE(server.Start());
        ServerConnection connection({}, TransportSettings{compression, 3, {}});
        ExpectRoundTrip(server, connection, kdc.ServiceHost() + ":" + std::to_string(server.Port()));
        CloseAllSockets();
    }
}
