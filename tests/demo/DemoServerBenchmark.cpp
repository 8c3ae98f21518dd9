// The demo server's throughput and latency on loopback: requests per second of
// a loan-and-return loop on 8 connections, and the latency of login-free
// requests alone and beside 32 connections sending logged-in requests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DemoWireClient.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"

namespace {

using namespace vorla::demo;
using namespace vorla::demo::test;
using Clock = std::chrono::steady_clock;

constexpr int kLoanConnections = 8;

// Indexes 0 to 7 give "B9010" to "B9017". Adding 10 keeps the number at two digits, so the
// barcodes all have the same length.
std::string LoopItem(int index) {
    return "B90" + std::to_string(10 + index);
}

// Builds a whole server on a fresh database in a temporary directory. Each early return leaves ok
// false, so users must check ok before they touch server. Members are destroyed in reverse order:
// the server goes first, then the services it refers to, the database and last the directory.
struct BenchServer {
    vorla::test::TempDir dir;
    DemoDatabase database;
    std::unique_ptr<DemoServices> services;
    std::unique_ptr<DemoServer> server;
    bool ok = false;

    BenchServer() {
        std::string whyNot;
        if (!database.Open((dir.path() / "demo.sqlite").string(), "demo", whyNot))
            return;
        // One shelf item per lending connection, so the loops do not meet.
        for (int i = 0; i < kLoanConnections; ++i)
            if (!database.Query(
                    "INSERT INTO item(barcode, doc, seq, sublibrary, title, status, process_status, lost, "
                    "claimed) SELECT ?, ?, seq, sublibrary, title, status, process_status, lost, claimed "
                    "FROM item WHERE barcode = 'B1001'",
                    {LoopItem(i), 9000 + i}))
                return;
        services = std::make_unique<DemoServices>(database, 20240315);
        DemoServerOptions options;
        options.maxConnections = 33;  // 32 loaded connections and the measured one
        options.maxPerAddress = 33;   // all of them from this one address
        options.log = [](const std::string&) {};
        server = std::make_unique<DemoServer>(options, *services);
        ok = server->Start(whyNot);
    }
};

// Shared by the benchmark threads without a lock: Setup fills it before they start and Teardown
// clears it after they end.
std::unique_ptr<BenchServer> g_server;

void StartServer(const benchmark::State&) {
    g_server = std::make_unique<BenchServer>();
}
void StopServer(const benchmark::State&) {
    g_server.reset();
}

void BM_LoanAndReturn(benchmark::State& state) {
    if (!g_server || !g_server->ok) {
        state.SkipWithError("no demo server");
        return;
    }
    WireClient client(g_server->server->Port());
    // The thread index selects the item, so each thread lends and returns its own copy although
    // all use the same patron.
    const std::string item = LoopItem(state.thread_index());
    const std::string loan = LoanRequest("P0004", item);
    const std::string giveBack = ReturnRequest(item);
    for (auto _ : state) {
        std::string reply = client.Exchange(loan);
        // SkipWithError only marks the run as failed; the break is what leaves the loop.
        if (ReplyStatus(reply) != 0) {
            state.SkipWithError(("loan: " + ReplyErrorText(reply)).c_str());
            break;
        }
        reply = client.Exchange(giveBack);
        if (ReplyStatus(reply) != 0) {
            state.SkipWithError(("return: " + ReplyErrorText(reply)).c_str());
            break;
        }
    }
    // items_per_second: requests per second (a loan and a return per iteration).
    state.SetItemsProcessed(state.iterations() * 2);
}
// Rates are taken over wall time, since these threads spend much of theirs waiting for replies,
// which CPU time would leave out.
BENCHMARK(BM_LoanAndReturn)
    ->Threads(kLoanConnections)
    ->UseRealTime()
    ->Setup(StartServer)
    ->Teardown(StopServer)
    ->MinTime(2.0);

// Argument: connections sending logged-in requests in a loop meanwhile.
void BM_LoginFreeLatency(benchmark::State& state) {
    StartServer(state);
    if (!g_server->ok) {
        state.SkipWithError("no demo server");
        return;
    }
    const auto port = g_server->server->Port();
    std::atomic<bool> stop{false};
    // Counts only the repeated requests; the first one of each connection goes to served or
    // failed.
    std::atomic<long> loggedIn{0};
    std::atomic<int> served{0}, failed{0};
    std::vector<std::thread> load;
    for (int i = 0; i < state.range(0); ++i) {
        load.emplace_back([&] {
            WireClient client(port);
            const std::string request = SetupVariableRequest();
            // Every thread raises exactly one of served and failed, which the wait below relies on
            // to end.
            if (ReplyStatus(client.Exchange(request)) != 0) {
                ++failed;
                return;
            }
            ++served;
            while (!stop && ReplyStatus(client.Exchange(request)) == 0) ++loggedIn;
        });
    }
    // Measured once every loaded connection is in and served.
    while (served + failed < state.range(0)) std::this_thread::yield();
    // After this error the measuring loop runs no iteration, but control still reaches the code
    // that stops and joins the threads.
    if (failed > 0)
        state.SkipWithError("a loaded connection was refused");
    WireClient client(port);
    const std::string request = LibraryRequest();
    std::vector<double> times;
    const auto loadStart = Clock::now();
    // Requests answered before the window are subtracted: 500 at the start and 4500 at the end, 2
    // seconds later, give 2000 per second.
    const long loadBefore = loggedIn;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (ReplyStatus(client.Exchange(request)) != 0) {
            state.SkipWithError("login-free request refused");
            break;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double loadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();
    const long loadDone = loggedIn - loadBefore;
    // Set before the joins, as a loaded thread otherwise loops until a request fails. The rate's
    // figures are already taken, so the winding down is not counted.
    stop = true;
    for (auto& t : load) t.join();
    // Without a sample there is nothing to index.
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        // With 2000 sorted samples the median is index 1000 and p99 index 1980, which leaves 19
        // slower ones above it.
        state.counters["p50_ms"] = times[times.size() / 2];
        state.counters["p99_ms"] = times[times.size() * 99 / 100];
        state.counters["logged_in_per_s"] = loadDone / loadSeconds;
    }
    StopServer(state);
}
// Argument 0 is the unloaded baseline. The fixed iteration count sets the number of samples behind
// the percentiles.
BENCHMARK(BM_LoginFreeLatency)->Arg(0)->Arg(32)->Iterations(2000)->UseRealTime();

}  // namespace
