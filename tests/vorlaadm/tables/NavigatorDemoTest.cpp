// The tables navigator's data against the demo server in this process: the staff user's
// libraries, a library's directories and tables, Get and Check out through the real
// router and file service, two staff users on one table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "requests/ExitCleanupList.h"
#include "core/SocketTable.h"
#include "circulation/LoanRecords.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "vorlaadm/tables/navigator/TableCompare.h"
#include "vorlaadm/tables/navigator/TableHistory.h"
#include "vorlaadm/tables/navigator/TablesNavigatorModel.h"
#include "vorlaadm/tables/requests/TableServices.h"
#include "support/ShippedPictures.h"

namespace vorlaadm::tables::test {
namespace {

namespace fs = std::filesystem;
using Outcome = TablesNavigatorModel::Outcome;

// Runs the real client stack and the demo server in one process, connected over the loopback
// address. Each test gets its own temporary directory, database and server. Login, profile
// directory, install root and the connection belong to the process, not to a model, so tests
// switch users by setting them again. Results are checked on both sides: through the model and the
// local files, and through database_ or a request sent past the model.
class NavigatorDemoTest : public ::testing::Test {
  protected:
    // The order matters. The database is opened before the services and server that work on it,
    // and the server is started before library.ini is written, because the file needs its port.
    // The process-wide settings follow, and the connection and router come last, once the ini
    // files and the login they depend on are in place.
    void SetUp() override {
        vorla::win::EnsureApplication();
        const fs::path root = dir_.path() / "root";
        for (const char* program : {"vorlacom", "vorlaadm"}) {
            fs::create_directories(root / program);
            fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root / program,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            vorla::test::CopyShippedPictures(root, program);
        }
        std::string whyNot;
        const std::string db = (dir_.path() / "demo.sqlite").string();
        ASSERT_TRUE(database_.Open(db, "demo", whyNot)) << whyNot;
        ASSERT_TRUE(vorla::demo::PrepareServerFiles(database_, vorla::demo::FileFolderOf(db), whyNot)) << whyNot;
        // The server's day is fixed at 20240315, so lock times and due dates in the tests can be
        // compared with constants.
        services_ = std::make_unique<vorla::demo::DemoServices>(database_, 20240315);
        vorla::demo::DemoServerOptions options;
        options.fileFolder = vorla::demo::FileFolderOf(db);
        server_ = std::make_unique<vorla::demo::DemoServer>(options, *services_);
        ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
        // The options name no port, so it is asked of the server once it runs.
        const std::string address = "127.0.0.1:" + std::to_string(server_->Port());
        Write(root / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
        // Two libraries share the one server. The tests expect only DEMO to be listed, so the
        // PCVER line also checks that it is left out.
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
    // The client side is taken down first, while the server can still answer: cleanups, router,
    // connection, sockets. The server goes before the services, since it was built over a
    // reference to them. Tests that reconnect or restart the server half way repeat the same
    // order.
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
    // Binary mode keeps line ends as given, which matters because tables are compared as text. The
    // stream is a temporary, so the file is closed and complete when the call returns.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    static std::string Read(const std::string& path) { return vorla::platform::ReadFile(path).value_or("<none>"); }
    // Looks at the owner's write bit instead of trying to open the file, as a privileged account
    // could open a read-only one too.
    static bool Writable(const std::string& path) {
        return (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
    }
    // The model loaded with the DEMO library; the position of a table of "tab".
    NavPosition Load(TablesNavigatorModel& model, const std::string& table) {
        // EXPECT is used because the ASSERT macros need a function returning void; a failed load
        // is reported and the search still runs. The position holds indexes into this model's
        // lists, with the library third and the directory fourth. For tab_loan_policy, file 2 of
        // directory 1 in library 0, it is {2, 2, 0, 1}. It must not be used with a model whose
        // lists differ.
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

    // Members are destroyed in reverse order, so the temporary directory, declared first, goes
    // only after the database whose file lies in it.
    vorla::test::TempDir dir_;
    vorla::demo::DemoDatabase database_;
    std::unique_ptr<vorla::demo::DemoServices> services_;
    std::unique_ptr<vorla::demo::DemoServer> server_;
    std::unique_ptr<vorla::ServiceRouter> router_;
};

// Both users are expected to see the same single library. The second half loads it and pins down
// the demo data that the other tests build on: directory order, file order, version and lock
// state.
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
    // Eight digits of date and six of time join into the 14-digit version that the stamp of a
    // local copy is compared with elsewhere.
    EXPECT_EQ(policy.serverDate + policy.serverTime, "20240301090000");
    // The lock state is "N" for no lock, "Y" for a lock held by the current user and "O" for one
    // held by another user.
    EXPECT_EQ(policy.lockState, "N");
    EXPECT_NE(policy.size, "000000000");
}

// Covers the plain fetch: the local copy carries the version listed by the server, can't be
// written to, and leaves the table unlocked for others.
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

// A's model lives in an inner block, so only the server's lock and A's file remain when B starts.
// B has another profile directory and therefore another local path, which lets the test check that
// B received no file while A's stayed writable.
TEST_F(NavigatorDemoTest, CheckOutLocksForOneUserAndTheOtherIsRefused) {
    std::string pathA;
    {
        TablesNavigatorModel model;
        const NavPosition at = Load(model, "tab_item_status");
        vorla::requests::RequestResult out;
        ASSERT_EQ(model.CheckOut(at, out), Outcome::Done) << out.status << " " << out.errorText;
        NavFileEntry* e = model.File(at);
        EXPECT_EQ(e->lockState, "Y");
        // An hour from the server's clock on its day (20240315): taken after 23:00, the
        // lock ends on the day after.
        const std::string until = e->lockedBy.substr(0, 14);
        // Comparing as text works because both sides are 14 digits. A lock taken at 09:30:00 ends
        // at 20240315103000, one taken at 23:30:00 at 20240316003000, and both lie inside the
        // bounds. The lower bound is midnight plus the hour.
        EXPECT_TRUE(until >= "20240315010000" && until < "20240316010000") << e->lockedBy;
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
    // With the entry claiming that the table is free, the refusal has to come from the server's
    // answer, and the model must also correct the entry to "O".
    e->lockState = "N";  // a list read before A's lock
    vorla::requests::RequestResult out;
    EXPECT_EQ(model.CheckOut(at, out), Outcome::Locked);
    EXPECT_EQ(e->lockState, "O");
    EXPECT_FALSE(vorla::platform::FileExists(model.LocalPath(*e).value()));
    // The server's own LOCK refuses B as well.
    auto& request = vorla::requests::C1402Request::Instance();
    // Goes past the model, so the refusal is shown to be the server's own and not just a check in
    // the client.
    request.Lock(out, "DEMO", "tab", "tab_item_status");
    EXPECT_EQ(request.LockState(), "O");
    // A's copy is A's still.
    EXPECT_TRUE(Writable(pathA));
}

TEST_F(NavigatorDemoTest, CheckOutOfATableChangedSinceTheListTakesNothing) {
    TablesNavigatorModel model;
    const NavPosition at = Load(model, "tab_item_status");
    NavFileEntry* e = model.File(at);
    // Only the date is altered, so the listed version becomes 20000101090000 against the server's
    // 20240301090000.
    e->serverDate = "20000101";  // a list read before the table last changed
    vorla::requests::RequestResult out;
    EXPECT_EQ(model.CheckOut(at, out), Outcome::Changed);
    EXPECT_EQ(e->lockState, "N");
    EXPECT_FALSE(vorla::platform::FileExists(model.LocalPath(*e).value()));
    auto& request = vorla::requests::C1402Request::Instance();
    // Asked with the true current version and as the same user, so a lock left behind by the
    // refused check out would show here as "Y".
    request.Check(out, "DEMO", "tab", "tab_item_status", "20240301090000");
    EXPECT_EQ(request.LockState(), "N");  // no lock was taken on the server
}

// Two edits are overwritten in turn, first by Get and then by CheckOut. The latest replaced copy
// takes the plain name in BackUp, and the one already there moves to a longer name because its
// content differs.
TEST_F(NavigatorDemoTest, ACopyReplacedGoesToBackUpAndADifferingOlderBackupIsKept) {
    TablesNavigatorModel model;
    const NavPosition at = Load(model, "tab_loan_policy");
    vorla::requests::RequestResult out;
    ASSERT_EQ(model.Get(at, out), Outcome::Done);
    const std::string path = model.LocalPath(*model.File(at)).value();
    const fs::path backUp = fs::path(path).parent_path() / "BackUp";
    // Get left the copy read-only, so the write bit has to be added before the test can play the
    // user's edit.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    Write(path, "first edit\n");
    ASSERT_EQ(model.Get(at, out), Outcome::Done);
    EXPECT_EQ(Read((backUp / "tab_loan_policy").string()), "first edit\n");
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    Write(path, "second edit\n");
    ASSERT_EQ(model.CheckOut(at, out), Outcome::Done);
    EXPECT_EQ(Read((backUp / "tab_loan_policy").string()), "second edit\n");
    int kept = 0;
    // The prefix ends in a dot, so the plain backup name doesn't match and only renamed older
    // backups are counted.
    for (const auto& entry : fs::directory_iterator(backUp))
        if (entry.path().filename().string().rfind("tab_loan_policy.", 0) == 0) {
            ++kept;
            EXPECT_EQ(Read(entry.path().string()), "first edit\n");
        }
    EXPECT_EQ(kept, 1);
}

// The names are put straight into the loaded entry, as if the server had listed them. They cover
// parent directories, both kinds of separator, an empty name and a control character. Get and
// CheckOut must each answer Unsafe, and the file placed in the profile directory must keep its
// content.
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

// Two staff users on one table: B is refused while A holds the lock; A's lock runs out,
// B checks a change in; A's check in is then refused and A's copy stays as it was, and
// the server's copy shows B's line. A lock taken over an older copy (answered No) is
// refused at check in as well.
TEST_F(NavigatorDemoTest, ACheckInAfterTheLockRanOutNeverPutsOverAnotherUsersChange) {
    // One process plays both users. Login and profile directory are switched together before each
    // user's turn, while models a and b keep their own lists and so remember what each user saw
    // last.
    const fs::path profileA = dir_.path() / "profile", profileB = dir_.path() / "profileB";
    TablesNavigatorModel a;
    const NavPosition atA = Load(a, "tab_item_status");
    vorla::requests::RequestResult out;
    ASSERT_EQ(a.CheckOut(atA, out), Outcome::Done) << out.errorText;
    const std::string pathA = a.LocalPath(*a.File(atA)).value();
    Write(pathA, Read(pathA) + "04 A's line\n");

    ::SetStaffLogin("CLERK", "demo");
    ::SetProfileDirectory(profileB.string());
    TablesNavigatorModel b;
    const NavPosition atB = Load(b, "tab_item_status");
    EXPECT_EQ(b.CheckOut(atB, out), Outcome::Locked);
    // Moves the end of the lock into the past, which spares the test the hour that a lock lasts.
    database_.Query("UPDATE server_table_lock SET until = '20000101000000'", {});
    // Put back by hand, so B's second try starts from an entry without A's lock.
    b.File(atB)->lockState = "N";
    ASSERT_EQ(b.CheckOut(atB, out), Outcome::Done) << out.errorText;
    const std::string pathB = b.LocalPath(*b.File(atB)).value();
    const std::string copyB = Read(pathB);
    Write(pathB, copyB + "04 B's line\n");
    // A finished check in gives the lock back and makes the local copy read-only again, which the
    // next two checks confirm.
    ASSERT_EQ(b.CheckIn(atB, out), Outcome::Done) << out.status << " " << out.errorText;
    EXPECT_EQ(b.File(atB)->lockState, "N");
    EXPECT_FALSE(Writable(pathB));

    ::SetStaffLogin("DEMO", "demo");
    ::SetProfileDirectory(profileA.string());
    // Kept for comparison, because a refused check in must leave A's edit on disk exactly as it
    // was, both here and in the second attempt below.
    const std::string before = Read(pathA);
    // A's model still holds the entry from its own check out, so it learns of the lost lock and of
    // B's change only from the server.
    EXPECT_EQ(a.CheckIn(atA, out), Outcome::Changed);
    EXPECT_EQ(Read(pathA), before);
    auto text = database_.QueryOne("SELECT text FROM server_table WHERE name = 'tab_item_status'", {});
    ASSERT_TRUE(text);
    EXPECT_NE((*text)[0].AsText().find("04 B's line"), std::string::npos);
    EXPECT_EQ((*text)[0].AsText().find("A's line"), std::string::npos);
    // The differences: the server's copy holds B's line where A's copy holds A's.
    const std::string server = a.FetchServerCopyForCompare(atA, out);
    ASSERT_FALSE(server.empty()) << out.errorText;
    // Left is the server's copy and right is A's. Both users appended their line at the end, so
    // the last line of each side is enough to tell them apart.
    TableForCompare left, right;
    ASSERT_EQ(LoadTableForCompare(server, left), CompareLoad::Loaded);
    ASSERT_EQ(LoadTableForCompare(pathA, right), CompareLoad::Loaded);
    ASSERT_FALSE(left.lines.empty());
    EXPECT_EQ(left.lines.back().fields.front(), "04 B's line");
    EXPECT_EQ(right.lines.back().fields.front(), "04 A's line");

    // A lists again: the copy no longer under A's lock is read-only; A locks over the
    // older copy (No: keep it) and is refused at check in.
    TablesNavigatorModel again;
    const NavPosition at = Load(again, "tab_item_status");
    EXPECT_FALSE(Writable(pathA));
    // The callback stands in for the user: 2 answers No to the question about a changed file, and
    // any other question gets 1. Lock then succeeds while the older copy stays in place.
    again.ask = [](const std::string& key, const std::string&) { return key == "IDS_FILE_CHANGED" ? 2 : 1; };
    ASSERT_EQ(again.Lock(at, out), Outcome::Done) << out.errorText;
    EXPECT_EQ(again.CheckIn(at, out), Outcome::Changed);
    // The refusal keeps the lock, so A still holds the table after the failed check in.
    EXPECT_EQ(again.File(at)->lockState, "Y");
    EXPECT_EQ(Read(pathA), before);
}

// Check out, one changed cell, check in: only that line differs on the server, also once
// the server has been started again on its database.
TEST_F(NavigatorDemoTest, ACheckedInChangeIsTheOnlyDifferenceAndOutlivesARestart) {
    TablesNavigatorModel model;
    const NavPosition at = Load(model, "tab_loan_policy");
    vorla::requests::RequestResult out;
    ASSERT_EQ(model.CheckOut(at, out), Outcome::Done);
    const std::string path = model.LocalPath(*model.File(at)).value();
    std::string copy = Read(path);
    // The replacement is as long as the text it replaces, six characters, so the columns after it
    // stay where they were.
    const std::size_t cell = copy.find("02 014");
    ASSERT_NE(cell, std::string::npos);
    copy.replace(cell, 6, "02 021");
    Write(path, copy);
    // Read before the check in, since the same row holds the new text afterwards.
    const auto original = database_.QueryOne("SELECT text FROM server_table WHERE name = 'tab_loan_policy'", {});
    ASSERT_EQ(model.CheckIn(at, out), Outcome::Done) << out.errorText;
    const auto stored = database_.QueryOne("SELECT text FROM server_table WHERE name = 'tab_loan_policy'", {});
    // Splits on line feeds; a final line feed adds no empty last line, so the line counts of both
    // texts can be compared directly.
    const auto lines = [](const std::string& text) {
        std::vector<std::string> all;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    };
    const auto was = lines((*original)[0].AsText()), now = lines((*stored)[0].AsText());
    ASSERT_EQ(was.size(), now.size());
    int differing = 0;
    for (std::size_t i = 0; i < was.size(); ++i)
        if (was[i] != now[i]) {
            ++differing;
            // The changed text must stand at the very start of its line, which shows that the
            // period of status 02 was altered and not a like-looking cell further along.
            EXPECT_EQ(now[i].substr(0, 6), "02 021");
        }
    EXPECT_EQ(differing, 1);
    // The server again, on the same database and port: a fresh copy holds the change.
    const auto port = server_->Port();
    // The client is taken down before the server, as in TearDown. database_ stays open throughout,
    // and new services and a new server are built over it.
    vorla::requests::RunExitCleanups();
    router_.reset();
    vorla::DestroyServerConnection();
    vorla::CloseAllSockets();
    server_.reset();
    services_ = std::make_unique<vorla::demo::DemoServices>(database_, 20240315);
    vorla::demo::DemoServerOptions options;
    options.fileFolder = vorla::demo::FileFolderOf((dir_.path() / "demo.sqlite").string());
    // The old port is asked for again because library.ini still names it; on another port the
    // client would not find the server.
    options.port = port;
    std::string whyNot;
    server_ = std::make_unique<vorla::demo::DemoServer>(options, *services_);
    ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
    vorla::CreateServerConnection({});
    router_ = std::make_unique<vorla::ServiceRouter>();
    TablesNavigatorModel fresh;
    const NavPosition again = Load(fresh, "tab_loan_policy");
    ASSERT_EQ(fresh.Get(again, out), Outcome::Done) << out.errorText;
    EXPECT_NE(Read(path).find("02 021"), std::string::npos);
    // The new model lists the version given at check in, and the fetched copy must carry that same
    // version in its stamp.
    EXPECT_EQ(ReadVersionStamp(path), fresh.File(again)->serverDate + fresh.File(again)->serverTime);
}

// The history of the "tab" directory: its versions and log, a version fetched, a
// version restored, and the server's error tables as their own library.
TEST_F(NavigatorDemoTest, HistoryVersionsLogAndTheServersErrorTables) {
    // One shared request object carries every call, and its answer is read from the object
    // afterwards. Each answer is therefore used, or cut into a separate list, before the next call
    // is sent.
    auto& history = vorla::requests::C1404Request::Instance();
    vorla::requests::RequestResult out;
    history.Check(out, "DEMO", "tab");
    EXPECT_EQ(history.ResultText(), "Y");
    history.List(out, "DEMO", "tab", "tab_item_status");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const auto versions = CutHistoryText(history.ListText());
    ASSERT_TRUE(versions);
    // The entry at index 1 is the older version, made by CLERK on 20 February 2024. It is the one
    // fetched and restored further down.
    ASSERT_EQ(versions->size(), 2u);
    const auto rows = HistoryRows(*versions, "tab_item_status", false, {});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].user, "CLERK");
    EXPECT_EQ(rows[1].date, "20/02/2024 08:30:00");
    history.Log(out, "DEMO", "tab", "tab_item_status");
    const auto log = HistoryRows(CutLogText(history.ListText()), "", true, {});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].address, "10.1.2.3");
    history.Get(out, "DEMO", "tab", (*versions)[1]);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The reply is the name of a file on the server, below "tables/", and not the text of the
    // version.
    EXPECT_EQ(history.ResultText().rfind("tables/v-", 0), 0u);
    history.Restore(out, "DEMO", "tab", "tab_item_status", (*versions)[1]);
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto text = database_.QueryOne("SELECT text FROM server_table WHERE name = 'tab_item_status'", {});
    // The older version lacks the "03 Reference" line, so its absence shows that the restored text
    // has become the current one.
    EXPECT_EQ((*text)[0].AsText().find("03 Reference"), std::string::npos);
    history.Purge(out, "DEMO", "tab", "tab_item_status", 1);
    history.List(out, "DEMO", "tab", "tab_item_status");
    // Purge was given 1, and one version is left in the list.
    EXPECT_EQ(CutHistoryText(history.ListText())->size(), 1u);
    history.Deactivate(out, "DEMO", "tab");
    EXPECT_EQ(history.ResultText(), "N");

    // With VORLA in library.ini the error tables are the last library.
    Write(dir_.path() / "root" / "vorlacom" / "tab" / "library.ini",
          vorla::test::LibraryLine("Vorla Demo Library", "DEMO", "127.0.0.1:" + std::to_string(server_->Port())) +
              "\n" + vorla::test::LibraryLine("Versions", "PCVER", "127.0.0.1:" + std::to_string(server_->Port())) +
              "\n" + vorla::test::LibraryLine("Server", "VORLA", "127.0.0.1:" + std::to_string(server_->Port())) + "\n");
    // The connection and router are built anew so that they work with the rewritten library.ini.
    // The server keeps running, so its port stays valid.
    vorla::requests::RunExitCleanups();
    router_.reset();
    vorla::DestroyServerConnection();
    vorla::CloseAllSockets();
    vorla::CreateServerConnection({});
    router_ = std::make_unique<vorla::ServiceRouter>();
    TablesNavigatorModel model;
    ASSERT_EQ(model.LoadLibraries("DEMO").status, 0);
    // The file now has three lines but two libraries are listed, as PCVER is still left out. The
    // last one goes by the client's own code, not by the VORLA of the ini line.
    ASSERT_EQ(model.Libraries().size(), 2u);
    EXPECT_EQ(model.Libraries()[1].code, kErrorTablesLibrary);
    ASSERT_EQ(model.LoadLibrary(1).status, 0);
    // The error dictionaries come first, then the directories of the server's own tables.
    const auto& directories = model.Libraries()[1].directories;
    ASSERT_EQ(directories.size(), 2u);
    EXPECT_EQ(directories[0].name, "CIRCULATION");
    const NavDirectory& errors = directories[1];
    EXPECT_EQ(errors.name, "error_eng");
    ASSERT_EQ(errors.files.size(), 1u);
    EXPECT_EQ(errors.files[0].fileName, "error_server");
    // File 0 of library 1, directory 1, written out by hand because Load searches library 0 only.
    ASSERT_EQ(model.Get({0, 0, 1, 1}, out), Outcome::Done) << out.errorText;
    const std::string path = model.LocalPath(errors.files[0]).value();
    EXPECT_NE(path.find("VORLA_ERRORS"), std::string::npos);
    EXPECT_NE(Read(path).find("0002 E Record locked"), std::string::npos);
    // A reload finds the copy again (Edit and Show differences go by its time) and makes
    // it read-only, since no lock of this user covers it.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(model.LoadLibrary(1).status, 0);
    // Looked up again from the model, since the reload may have replaced the entries that the
    // earlier reference named.
    const NavFileEntry& reloaded = model.Libraries()[1].directories[1].files[0];
    EXPECT_EQ(reloaded.fileName, "error_server");
    EXPECT_FALSE(reloaded.localTime.empty());
    EXPECT_FALSE(Writable(path));

    // A changed error text goes into each place that holds it; "GET-DICT" names the
    // directory's dictionary file.
    auto& errorsRequest = vorla::requests::C1403Request::Instance();
    errorsRequest.GetDict(out, "VORLA", "error_eng");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(errorsRequest.ReplyText(), "errors/error_eng.txt.gz");
    // The directory list is asked for by its kind with a blank directory; the fields the
    // other way round, or a dictionary without its name, are refused.
    struct DirsCase {
        const char* directory;
        const char* name;
        bool served;
    };
    // The one request that is served comes first, so the refused ones after it also show that no
    // replies are left over from it.
    for (const DirsCase& k : {DirsCase{"", "error", true}, DirsCase{"error", "", false}, DirsCase{"", "", false},
                              DirsCase{"error_eng", "error", false}}) {
        SCOPED_TRACE(std::string(k.directory) + "/" + k.name);
        errorsRequest.GetDirs(out, "VORLA", k.directory, k.name);
        EXPECT_EQ(out.status == 0, k.served) << out.errorText;
        EXPECT_EQ(errorsRequest.ReplyCount() > 0, k.served);
    }
    errorsRequest.GetDict(out, "VORLA", "");
    EXPECT_NE(out.status, 0);
    auto& texts = vorla::requests::C1407Request::Instance();
    // A single place is filled in, at index 0: message 0002 of error_server. Execute then gets the
    // new text, and the checks below show that only the wording after "0002 E " changed while its
    // neighbour 0001 stayed.
    texts.SetOccurrence(0, "error_server", "A", "0002");
    texts.Execute(out, "VORLA", "Record in use by another user", "error_server", 1);
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto stored = database_.QueryOne("SELECT text FROM server_table WHERE name = 'error_server'", {});
    EXPECT_NE((*stored)[0].AsText().find("0002 E Record in use by another user\n"), std::string::npos);
    EXPECT_NE((*stored)[0].AsText().find("0001 E Record not found\n"), std::string::npos);
}

// The loan period the administration client checks in is the one the desk's next loan
// gets: Regular loan 28 -> 35 days in tab_loan_policy, and B1002 lent to P0004 afterwards
// is due 35 days on (B1001 before it, 28).
TEST_F(NavigatorDemoTest, TheLoanPolicyCheckedInDecidesTheNextLoansDueDate) {
    // Plays the loan desk without the network: the packed record is handed straight to the
    // services, and the due date is read from the loan table instead of the reply. If no loan was
    // made the result is 0, which equals no real date, so a refused loan fails the comparison.
    const auto lentDue = [&](const std::string& barcode) -> long {
        auto r = vorla::requests::MakeRecord<vorla::pelvo::C0441Record>();
        r->header.serviceCode = "C0441";
        r->header.libraryCode = "DEMO";
        r->header.staffUser = "DEMO";
        r->header.staffPassword = "demo";
        r->patronId = "P0004";
        r->itemLibrary = "DEMO";
        r->itemBarcode = barcode;
        r->extensionAnswer = "00";
        // Pack has to come after the last field is set, as Image is what the services receive.
        r->Pack();
        services_->Serve(r->Image());
        const auto due = database_.QueryOne(
            "SELECT l.due_date FROM loan l JOIN item i ON i.doc = l.doc AND i.seq = l.seq WHERE i.barcode = ?",
            {barcode});
        return due ? static_cast<long>((*due)[0].AsInteger()) : 0;
    };
    // The loan before the change sets the baseline: 28 days after 20240315 is 20240412.
    EXPECT_EQ(lentDue("B1001"), vorla::demo::AddDays(20240315, 28));

    TablesNavigatorModel model;
    const NavPosition at = Load(model, "tab_loan_policy");
    vorla::requests::RequestResult out;
    ASSERT_EQ(model.CheckOut(at, out), Outcome::Done) << out.errorText;
    const std::string path = model.LocalPath(*model.File(at)).value();
    std::string copy = Read(path);
    const std::size_t cell = copy.find("01 028");
    ASSERT_NE(cell, std::string::npos);
    copy.replace(cell, 6, "01 035");
    Write(path, copy);
    ASSERT_EQ(model.CheckIn(at, out), Outcome::Done) << out.errorText;
    // Another item is needed, as B1001 is already on loan. Both loans go through the same services
    // object, so a period remembered from the first would give 20240412 again instead of 20240419.
    EXPECT_EQ(lentDue("B1002"), vorla::demo::AddDays(20240315, 35));
}

}  // namespace
}  // namespace vorlaadm::tables::test
