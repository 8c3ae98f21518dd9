// The demo server's database against accidents: a foreign SQLite file with a
// hot journal refused with both files untouched, and the server killed in the
// middle of a burst of loans and returns, restarted on a sound database that
// holds exactly what it acknowledged. Also the program's frame bound, set on
// its command line, against a client trickling its request.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "DemoWireClient.h"
#include "platform/net/Socket.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/wire/ServerFrame.h"

namespace vorla::demo::test {
namespace {

namespace fs = std::filesystem;
namespace net = vorla::platform::net;

// A file that cannot be opened reads as an empty string, the same as an empty file, so callers
// that must tell the two apart check existence or emptiness themselves.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True only when every statement in the text succeeds; SQLite stops at the first that fails and
// its message is dropped.
bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

TEST(DemoDatabaseFileTest, AForeignFileWithAHotJournalIsRefusedAndLeftByteForByte) {
    vorla::test::TempDir dir;
    const fs::path work = dir.path() / "work.sqlite";
    const fs::path foreign = dir.path() / "foreign.sqlite";
    const fs::path journal = dir.path() / "foreign.sqlite-journal";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(work.c_str(), &db), SQLITE_OK);
        // In DELETE mode the old pages go to a "-journal" file beside the database. About 200 KB
        // of rows against a cache of two pages means the update below cannot stay in memory.
        ASSERT_TRUE(Exec(db,
                         "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 2; CREATE TABLE t(x BLOB);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                         "INSERT INTO t SELECT randomblob(1000) FROM n;"));
        // The tiny cache spills the open change into the file: what a crash leaves.
        ASSERT_TRUE(Exec(db, "BEGIN; UPDATE t SET x = randomblob(1000);"));
        // Both copies are taken while the change is still open. No connection holds a lock on the
        // copied pair, so to SQLite its journal looks left behind by a dead process.
        fs::copy_file(work, foreign);
        fs::copy_file(fs::path(work.string() + "-journal"), journal);
        Exec(db, "ROLLBACK");
        sqlite3_close(db);
    }
    const std::string fileBefore = Bytes(foreign), journalBefore = Bytes(journal);
    // Bytes gives an empty string for a missing file too, so without this the later comparison
    // could pass with no journal at all.
    ASSERT_FALSE(journalBefore.empty());

    DemoDatabase database;
    std::string whyNot;
    EXPECT_FALSE(database.Open(foreign.string(), "demo", whyNot));
    EXPECT_NE(whyNot.find("left as it is"), std::string::npos) << whyNot;
    EXPECT_TRUE(Bytes(foreign) == fileBefore) << "the file changed";
    ASSERT_TRUE(fs::exists(journal));
    EXPECT_TRUE(Bytes(journal) == journalBefore) << "the journal changed";

    // The journal is hot indeed: SQLite itself rolls it back on the first read.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    Exec(db, "PRAGMA application_id");
    sqlite3_close(db);
    EXPECT_FALSE(fs::exists(journal));
}

TEST(DemoDatabaseFileTest, AJournalWithoutItsDatabaseIsNotTakenForANewOne) {
    vorla::test::TempDir dir;
    const fs::path missing = dir.path() / "demo.sqlite";
    for (const char* suffix : {"-journal", "-wal"}) {
        const fs::path left = missing.string() + suffix;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Open looks for it.
        std::ofstream(left, std::ios::binary) << "not ours";
        DemoDatabase database;
        std::string whyNot;
        EXPECT_FALSE(database.Open(missing.string(), "demo", whyNot)) << suffix;
        EXPECT_NE(whyNot.find("left as it is"), std::string::npos) << whyNot;
        EXPECT_FALSE(fs::exists(missing)) << suffix;
        EXPECT_EQ(Bytes(left), "not ours") << suffix;
        // Removed so that the next round meets the "-wal" file alone.
        fs::remove(left);
    }
}

// The program as a process: started on a database, its port read from its first line.
struct ServerProcess {
    // Above zero only while there is a child still to be waited for.
    pid_t pid = -1;
    // Stays 0 when the program could not be started or its first line was not the expected one;
    // tests check it before connecting.
    std::uint16_t port = 0;

    // Its error lines go to `errors` when one is given.
    explicit ServerProcess(const std::vector<std::string>& args, const fs::path& errors = {}) {
        // Made before the fork: the child only calls what is safe there.
        std::vector<char*> argv{const_cast<char*>(VORLA_DEMO_SERVER_PATH)};
        // The pointers lead into the caller's strings, which live until the constructor returns;
        // the child execs on its own copy of that memory.
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            if (!errors.empty()) {
                const int log = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (log >= 0)
                    dup2(log, 2);
            }
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and the buffered output
            // inherited from the test process, which would otherwise run or be written twice.
            _exit(127);
        }
        // While the parent holds a write end the pipe never reaches its end, and fgets would wait
        // forever for a child that died without printing.
        close(out[1]);
        FILE* lines = fdopen(out[0], "r");
        char line[128] = {};
        unsigned listening = 0;
        // Blocks until the server prints its first line or exits, so a nonzero port means that it
        // is already listening.
        if (lines && std::fgets(line, sizeof line, lines) &&
            std::sscanf(line, "LISTENING 127.0.0.1 %u", &listening) == 1)
            port = static_cast<std::uint16_t>(listening);
        if (lines)
            std::fclose(lines);
    }
    // The exit status, or -signal.
    int End(int signal) {
        // Without this guard kill would be called with -1, which signals every process the user
        // may signal. The value -1000 cannot be mistaken for an exit status or a signal.
        if (pid <= 0)
            return -1000;
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        // Once waited for, the id may be given to another process, so the destructor must not
        // signal it again.
        pid = -1;
        // A normal exit with 0 gives 0; an end by SIGKILL, signal 9, gives -9.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    // A failed ASSERT returns from the test early; this keeps the server from outliving it.
    ~ServerProcess() {
        if (pid > 0)
            End(SIGKILL);
    }
};

TEST(DemoCrashTest, KilledMidBurstTheRestartedDatabaseHoldsExactlyTheAcknowledgedChanges) {
    constexpr int kLenders = 4;
    constexpr int kAcknowledgedBeforeKill = 60;
    vorla::test::TempDir dir;
    const std::string path = (dir.path() / "demo.sqlite").string();
    // Lender 0 has barcode B9020 and document 9020, lender 3 has B9023 and 9023; the final counts
    // find each lender's rows by that document number.
    auto itemOf = [](int lender) { return "B90" + std::to_string(20 + lender); };
    {
        // The scope closes this connection before the server opens the same file.
        DemoDatabase database;
        std::string whyNot;
        ASSERT_TRUE(database.Open(path, "demo", whyNot)) << whyNot;
        for (int i = 0; i < kLenders; ++i)
            ASSERT_TRUE(
                database.Query("INSERT INTO item(barcode, doc, seq, sublibrary, title, status, "
                               "process_status, lost, claimed) SELECT ?, ?, seq, sublibrary, title, status, "
                               "process_status, lost, claimed FROM item WHERE barcode = 'B1001'",
                               {itemOf(i), 9020 + i}))
                << database.LastError();
    }
    const std::vector<std::string> args{"--db", path, "--port", "0", "--today", "20240315"};
    ServerProcess first(args);
    ASSERT_GT(first.port, 0);

    // Each lender lends and returns its own item over and over; a loan is
    // operation 0, 2, 4 …, a return 1, 3, 5 …
    std::mutex mutex;
    std::condition_variable progress;
    int acknowledged = 0;
    std::vector<int> done(kLenders, 0);
    // The elements of a vector<bool> share bytes, so even lenders writing different elements need
    // the mutex.
    std::vector<bool> inFlight(kLenders, false);
    std::vector<std::string> refusals;
    std::vector<std::thread> lenders;
    for (int i = 0; i < kLenders; ++i) {
        lenders.emplace_back([&, i] {
            WireClient client(first.port);
            const std::string loan = LoanRequest("P0004", itemOf(i)), giveBack = ReturnRequest(itemOf(i));
            for (int n = 0;; ++n) {
                // Exchanged outside the mutex, so the lenders' requests overlap at the server.
                // Each lender waits for its reply before sending again, so at most one of its
                // operations is unanswered at the kill.
                const std::string reply = client.Exchange(n % 2 == 0 ? loan : giveBack);
                std::lock_guard lock(mutex);
                if (reply.empty()) {
                    inFlight[i] = true;  // sent, never answered: it may or may not have been made
                    break;
                }
                if (ReplyStatus(reply) != 0) {
                    refusals.push_back(itemOf(i) + ": " + ReplyErrorText(reply));
                    break;
                }
                ++done[i];
                ++acknowledged;
                progress.notify_all();
            }
            // Reached after a break, with the mutex released: a refusal has to wake the main
            // thread, which would otherwise wait for a total that may not come.
            progress.notify_all();
        });
    }
    {
        std::unique_lock lock(mutex);
        // The 60 are counted over all lenders together. Nobody stops there, so the kill falls
        // among requests still being sent.
        progress.wait(lock, [&] { return acknowledged >= kAcknowledgedBeforeKill || !refusals.empty(); });
    }
    // The negative signal shows that the server was still running when killed and had not ended by
    // itself. Its closed connections also end the lenders' loops, so the joins below return.
    EXPECT_EQ(first.End(SIGKILL), -SIGKILL);
    // Joined before the next ASSERT: returning with a joinable thread would terminate the whole
    // test program. After it the counters can be read without the mutex.
    for (auto& t : lenders) t.join();
    ASSERT_TRUE(refusals.empty()) << refusals.front();

    // The restarted server opens the file (rolling back a cut transaction) and serves.
    ServerProcess second(args);
    ASSERT_GT(second.port, 0);
    {
        WireClient client(second.port);
        EXPECT_EQ(ReplyStatus(client.Exchange(SetupVariableRequest())), 0);
    }
    EXPECT_EQ(second.End(SIGTERM), 0);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto count = [&](const std::string& sql, int doc) {
        sqlite3_stmt* statement = nullptr;
        // A query that fails keeps -1, which matches no expected count, so the check below fails
        // rather than passes.
        long long value = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(statement, 1, doc);
            if (sqlite3_step(statement) == SQLITE_ROW)
                value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    };
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    for (int i = 0; i < kLenders; ++i) {
        const long long onLoan = count("SELECT COUNT(*) FROM loan WHERE doc = ?", 9020 + i);
        const long long returned = count("SELECT COUNT(*) FROM loan_history WHERE doc = ?", 9020 + i);
        // Operations made: every acknowledged one, and the unanswered one if it committed before the kill.
        auto matches = [&](int made) { return onLoan == made % 2 && returned == made / 2; };
        // Seven operations are four loans and three returns: 7 % 2 = 1 open loan and 7 / 2 = 3 in
        // the history. With an eighth unanswered, 0 and 4 are accepted as well. A lost
        // acknowledged return or loan, such as 0 and 3 here, matches neither.
        EXPECT_TRUE(matches(done[i]) || (inFlight[i] && matches(done[i] + 1)))
            << itemOf(i) << ": " << done[i] << " acknowledged" << (inFlight[i] ? " and one unanswered" : "")
            << ", found " << onLoan << " loan and " << returned << " returns";
    }
    sqlite3_close(db);
}

TEST(DemoProgramTest, AClientTricklingItsRequestIsLetGoAtTheFrameSecondsAndLoggedAsIdle) {
    vorla::test::TempDir dir;
    const fs::path errors = dir.path() / "errors.txt";
    // The idle bound of 600 seconds lies far beyond the loop's 60, so a close seen here comes from
    // the frame bound.
    ServerProcess server(
        {"--db", (dir.path() / "demo.sqlite").string(), "--frame-seconds", "1", "--idle-seconds", "600"},
        errors);
    ASSERT_GT(server.port, 0);
    WireClient slow(server.port);
    ASSERT_TRUE(slow.Connected());
    // The client's own address and port, by which its line is found in the server's log.
    sockaddr_in local{};
    socklen_t size = sizeof local;
    getsockname(slow.Socket(), reinterpret_cast<sockaddr*>(&local), &size);
    const std::string frame =
        wire::Frame("7.4", std::string(wire::kClientHeaderSize, ' ') + SetupVariableRequest());
    const auto started = std::chrono::steady_clock::now();
    std::size_t sent = 0;
    bool dropped = false;
    while (!dropped && sent < frame.size() &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
        if (net::SendSome(slow.Socket(), frame.data() + sent, 1) != 1)
            break;
        ++sent;
        // The pause between bytes is the watch for the server's close.
        if (net::WaitReadable(slow.Socket(), 250) == net::WaitResult::Ready) {
            char byte;
            // Readable means either data or a close; only a read that yields no byte counts as the
            // close.
            dropped = net::ReceiveSome(slow.Socket(), &byte, 1) <= 0;
        }
    }
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(dropped);
    // The frame must still be incomplete, or the close could have followed a request served in
    // full.
    EXPECT_LT(sent, frame.size());
    EXPECT_GE(took, std::chrono::seconds(1));
    EXPECT_LT(took, std::chrono::seconds(60));
    // The server is ended before its log is read, so that nothing is still being written to it.
    EXPECT_EQ(server.End(SIGTERM), 0);
    const std::string log = Bytes(errors);
    EXPECT_NE(log.find("client 127.0.0.1:" + std::to_string(ntohs(local.sin_port)) +
                       ": connection closed: client idle mid-frame"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace vorla::demo::test
