// The tables navigator's data against the demo server in this process: the staff user's
// libraries, a library's directories and tables, Get and Check out through the real
// router and file service, two staff users on one table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "requests/ExitCleanupList.h"
#include "core/SocketTable.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "vorlaadm/tables/navigator/TablesNavigatorModel.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorlaadm::tables::test {
namespace {

namespace fs = std::filesystem;
using Outcome = TablesNavigatorModel::Outcome;

class NavigatorDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vorla::win::EnsureApplication();
        const fs::path root = dir_.path() / "root";
        for (const char* program : {"vorlacom", "vorlaadm"}) {
            fs::create_directories(root / program);
            fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root / program,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        std::string whyNot;
        const std::string db = (dir_.path() / "demo.sqlite").string();
        ASSERT_TRUE(database_.Open(db, "demo", whyNot)) << whyNot;
        ASSERT_TRUE(vorla::demo::PrepareServerFiles(database_, vorla::demo::FileFolderOf(db), whyNot)) << whyNot;
        services_ = std::make_unique<vorla::demo::DemoServices>(database_, 20240315);
        vorla::demo::DemoServerOptions options;
        options.fileFolder = vorla::demo::FileFolderOf(db);
        server_ = std::make_unique<vorla::demo::DemoServer>(options, *services_);
        ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
        const std::string address = "127.0.0.1:" + std::to_string(server_->Port());
        Write(root / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
        Write(root / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", address) + "\n" +
                  vorla::test::LibraryLine("Versions", "PCVER", address) + "\n");
        vorla::CloseAllSockets();
        ::SetProgramKind(::kProgramAdministration);
        ASSERT_TRUE(::SetInstallRoot(root.string()));
        ASSERT_TRUE(::SetProfileDirectory((dir_.path() / "profile").string()));
        ::SetProfileName("default");
        ::SetClientVersion("20.1");
        ::SetStaffLogin("DEMO", "demo");
        vorla::requests::RunExitCleanups();
        vorla::CreateServerConnection({});
        router_ = std::make_unique<vorla::ServiceRouter>();
    }
    void TearDown() override {
        vorla::requests::RunExitCleanups();
        router_.reset();
        vorla::DestroyServerConnection();
        vorla::CloseAllSockets();
        server_.reset();
        services_.reset();
        ::SetStaffLogin("", "");
        ::SetProfileDirectory("");
        ::SetInstallRoot("");
    }
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    static std::string Read(const std::string& path) { return vorla::platform::ReadFile(path).value_or("<none>"); }
    static bool Writable(const std::string& path) {
        return (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
    }
    // The model loaded with the DEMO library; the position of a table of "tab".
    NavPosition Load(TablesNavigatorModel& model, const std::string& table) {
        EXPECT_EQ(model.LoadLibraries(::GetStaffUser()).status, 0);
        EXPECT_EQ(model.LoadLibrary(0).status, 0);
        auto& dirs = model.Libraries()[0].directories;
        for (int d = 0; d < static_cast<int>(dirs.size()); ++d)
            for (int f = 0; f < static_cast<int>(dirs[d].files.size()); ++f)
                if (dirs[d].files[f].fileName == table)
                    return {f, f, 0, d};
        ADD_FAILURE() << table << " not listed";
        return {-1, -1, -1, -1};
    }

    vorla::test::TempDir dir_;
    vorla::demo::DemoDatabase database_;
    std::unique_ptr<vorla::demo::DemoServices> services_;
    std::unique_ptr<vorla::demo::DemoServer> server_;
    std::unique_ptr<vorla::ServiceRouter> router_;
};

TEST_F(NavigatorDemoTest, ListsTheStaffUsersLibrariesAndTheirTables) {
    struct Case {
        const char* user;
        std::vector<std::string> codes;
    };
    for (const Case& c : {Case{"DEMO", {"DEMO"}}, Case{"CLERK", {"DEMO"}}}) {
        SCOPED_TRACE(c.user);
        ::SetStaffLogin(c.user, "demo");
        TablesNavigatorModel model;
        ASSERT_EQ(model.LoadLibraries(c.user).status, 0);
        std::vector<std::string> codes;
        for (const auto& l : model.Libraries())
            codes.push_back(l.code);
        EXPECT_EQ(codes, c.codes);
    }
    ::SetStaffLogin("DEMO", "demo");
    TablesNavigatorModel model;
    ASSERT_EQ(model.LoadLibraries("DEMO").status, 0);
    ASSERT_EQ(model.LoadLibrary(0).status, 0);
    const NavLibrary& demo = model.Libraries()[0];
    EXPECT_TRUE(demo.loaded);
    ASSERT_EQ(demo.directories.size(), 2u);
    EXPECT_EQ(demo.directories[0].name, "error_eng");
    EXPECT_EQ(demo.directories[1].name, "tab");
    ASSERT_EQ(demo.directories[1].files.size(), 3u);
    const NavFileEntry& policy = demo.directories[1].files[2];
    EXPECT_EQ(policy.fileName, "tab_loan_policy");
    EXPECT_EQ(policy.description, "Loan periods by item status");
    EXPECT_EQ(policy.serverDate + policy.serverTime, "20240301090000");
    EXPECT_EQ(policy.lockState, "N");
    EXPECT_NE(policy.size, "000000000");
}

TEST_F(NavigatorDemoTest, GetFetchesAReadOnlyCopyStampedWithItsVersion) {
    TablesNavigatorModel model;
    const NavPosition at = Load(model, "tab_loan_policy");
    vorla::requests::RequestResult out;
    ASSERT_EQ(model.Get(at, out), Outcome::Done) << out.status << " " << out.errorText;
    NavFileEntry* e = model.File(at);
    const std::string path = model.LocalPath(*e).value();
    EXPECT_EQ(ReadVersionStamp(path), "20240301090000");
    EXPECT_NE(Read(path).find("01 028 003 000.50 L 20240101 1800"), std::string::npos);
    EXPECT_FALSE(Writable(path));
    EXPECT_FALSE(e->localTime.empty());
    EXPECT_EQ(e->lockState, "N");  // Get takes no lock
}

TEST_F(NavigatorDemoTest, CheckOutLocksForOneUserAndTheOtherIsRefused) {
    std::string pathA;
    {
        TablesNavigatorModel model;
        const NavPosition at = Load(model, "tab_item_status");
        vorla::requests::RequestResult out;
        ASSERT_EQ(model.CheckOut(at, out), Outcome::Done) << out.status << " " << out.errorText;
        NavFileEntry* e = model.File(at);
        EXPECT_EQ(e->lockState, "Y");
        EXPECT_EQ(e->lockedBy.substr(0, 8), "20240315");
        pathA = model.LocalPath(*e).value();
        EXPECT_TRUE(Writable(pathA));
        EXPECT_EQ(ReadVersionStamp(pathA), "20240301090000");
    }
    // B sees A's lock, and neither checking out nor locking is given to B.
    ::SetStaffLogin("CLERK", "demo");
    ::SetProfileDirectory((dir_.path() / "profileB").string());
    TablesNavigatorModel model;
    const NavPosition at = Load(model, "tab_item_status");
    NavFileEntry* e = model.File(at);
    EXPECT_EQ(e->lockState, "O");
    e->lockState = "N";  // a list read before A's lock
    vorla::requests::RequestResult out;
    EXPECT_EQ(model.CheckOut(at, out), Outcome::Locked);
    EXPECT_EQ(e->lockState, "O");
    EXPECT_FALSE(vorla::platform::FileExists(model.LocalPath(*e).value()));
    // The server's own LOCK refuses B as well.
    auto& request = vorla::requests::C1402Request::Instance();
    request.Lock(out, "DEMO", "tab", "tab_item_status");
    EXPECT_EQ(request.LockState(), "O");
    // A's copy is A's still.
    EXPECT_TRUE(Writable(pathA));
}

TEST_F(NavigatorDemoTest, ACopyReplacedGoesToBackUpAndADifferingOlderBackupIsKept) {
    TablesNavigatorModel model;
    const NavPosition at = Load(model, "tab_loan_policy");
    vorla::requests::RequestResult out;
    ASSERT_EQ(model.Get(at, out), Outcome::Done);
    const std::string path = model.LocalPath(*model.File(at)).value();
    const fs::path backUp = fs::path(path).parent_path() / "BackUp";
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    Write(path, "first edit\n");
    ASSERT_EQ(model.Get(at, out), Outcome::Done);
    EXPECT_EQ(Read((backUp / "tab_loan_policy").string()), "first edit\n");
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    Write(path, "second edit\n");
    ASSERT_EQ(model.CheckOut(at, out), Outcome::Done);
    EXPECT_EQ(Read((backUp / "tab_loan_policy").string()), "second edit\n");
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(backUp))
        if (entry.path().filename().string().rfind("tab_loan_policy.", 0) == 0) {
            ++kept;
            EXPECT_EQ(Read(entry.path().string()), "first edit\n");
        }
    EXPECT_EQ(kept, 1);
}

TEST_F(NavigatorDemoTest, UnsafeNamesFromTheServerBuildNoPathAndTouchNothing) {
    TablesNavigatorModel model;
    const NavPosition at = Load(model, "tab_loan_policy");
    const fs::path sentinel = dir_.path() / "profile" / "sentinel";
    Write(sentinel, "keep me");
    for (const char* name : {"../sentinel", "..", "a/b", "a\\b", "", "tab\x01"}) {
        SCOPED_TRACE(name);
        model.File(at)->fileName = name;
        vorla::requests::RequestResult out;
        EXPECT_EQ(model.Get(at, out), Outcome::Unsafe);
        EXPECT_EQ(model.CheckOut(at, out), Outcome::Unsafe);
    }
    EXPECT_EQ(Read(sentinel.string()), "keep me");
}

}  // namespace
}  // namespace vorlaadm::tables::test
