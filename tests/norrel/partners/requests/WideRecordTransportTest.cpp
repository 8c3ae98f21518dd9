// The lender and roster records are longer than the largest payload DES
// encryption carries (88,896 bytes): compressed they pass, uncompressed they
// are not sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TransportStatus.h"
#include "norrel/partners/requests/PartnerServices.h"
#include "norrel/partners/requests/RequestSets.h"
#include "requests/ExitCleanupList.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::norrel {
namespace {

TEST(WideRecordTransportTest, LendersAndRostersPassCompressedUnderDes) {
    // Checked while compiling: if either record shrank to 88,896 bytes or less, the uncompressed
    // pass would prove nothing, so the build stops instead.
    static_assert(C0867Record::kWireLength > 88896 && C0869Record::kWireLength > 88896);
    for (int compression : {0, 1, 3}) {
        test::TempDir dir;
        ASSERT_TRUE(test::StartClientSession(dir.path()));
        ASSERT_TRUE(SetStaffLogin("CLERK", "SECRET"));
        ASSERT_TRUE(WriteCommonSetting("Main", "Compression", std::to_string(compression)));
        ASSERT_TRUE(WriteCommonSetting("Main", "Encryption", "2"));
        std::ofstream(dir.path() / "profile" / "vorlacom" / "tab" / "des_key.dat") << "k3y!\n";
        test::StandInServer server(test::StandInOptions{"7.4", compression, 2, "k3y!", {}});
        ASSERT_TRUE(server.Start());
        const auto ini = dir.path() / "root" / "vorlacom" / "tab" / "library.ini";
        std::filesystem::create_directories(ini.parent_path());
        std::ofstream(ini, std::ios::binary)
            << test::LibraryLine("Main", "LIB01", server.ServerText()) << "\n";
        requests::RunExitCleanups();
        CreateServerConnection({});
        {
            // The inner block ends the router and both requests before the connection is destroyed
            // below it.
            ServiceRouter router;
            requests::RequestResult out;
            C0867Request lenders;
            lenders.SetFilter("LIB01", 12);
            lenders.FetchPage(out, 1, 10);
            // Both requests write into out, so the first status is copied before Execute replaces
            // it.
            const long lendersStatus = out.status;
            C0869Request rosters;
            rosters.Execute(out, "START", "LIB01", "UNIT", "", "BOOK", "1", 0);
            if (compression == 0) {
                EXPECT_EQ(lendersStatus, kNotSent);
                EXPECT_EQ(out.status, kNotSent);
                EXPECT_EQ(server.RequestCount(), 0u);
            } else {
                EXPECT_EQ(lendersStatus, 0) << compression;
                EXPECT_EQ(out.status, 0) << compression;
                EXPECT_EQ(server.RequestCount(), 2u);
            }
        }
        requests::RunExitCleanups();
        DestroyServerConnection();
        test::EndClientSession();
    }
}

}  // namespace
}  // namespace vorla::norrel
