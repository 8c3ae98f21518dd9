// Packing, unpacking and cutting the lists of the widest circulation records
// (the patron verification, 72,625 bytes, and the loan), beside the whole
// call through the router to the stand-in server on loopback: the record
// work should stay under 5% of the round trip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"
#include "support/MoneyLiteral.h"

using vorla::testing::operator""_money;

namespace vorla::pelvo {
namespace {

// Measures the record work of two services step by step, packing, unpacking and unpacking with
// list cutting, and then a complete call for comparison. The templates choose the filling by
// record type: C0438Record gets the verification data and anything else the loan data. Records are
// filled before the timed loops start, so the loops time only the work named. The complete call
// also needs a session, a library entry, a connection and a router, built in that order and taken
// down in reverse.
std::string Lines(std::size_t count, std::size_t width) {
    std::string text;
    char digits[8];
    // The width includes the four length digits: 100 gives "0100" and 96 characters. It must be at
    // least 4, since the unsigned subtraction would wrap around below that, and at most 9999 to
    // keep the prefix at four digits.
    const std::string entry(width - 4, 'x');
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, "%04zu", width);
        text += digits;
        text += entry;
    }
    return text;
}

// Replies full of lines, as a busy patron's verification and a blocked loan bring them.
void FillVerification(C0438Record& r) {
    r.lineCount = 200;
    // 200 lines of 100 characters make 20,000, the full width that the cutting benchmark passes
    // for this list.
    r.lines = Lines(200, 100);
    r.displayText = std::string(49000, 'h');
    r.balanceSign = std::string(1, 'D');
    r.balance = 12.5_money;
}
void FillLoan(C0441Record& r) {
    r.conditionCount = 20;
    const ConditionEntry entry{YesNo(true), std::string("ON-LOAN"), std::string("CODE"),
                               std::string(200, 't'), std::string(200, 's')};
    // Each condition slot gets the same full-width entry, so packing has no blank slots to shorten
    // its work.
    r.conditions.fill(entry);
    r.loanLineCount = 1;
    r.loanLines = Lines(1, 200);
    r.blockLineCount = 100;
    // 100 lines of 100 characters fill the 10,000 of the block list, whereas the loan list above
    // holds a single line of 200.
    r.blockLines = Lines(100, 100);
}

template <class R>
void BM_Pack(benchmark::State& state) {
    auto record = requests::MakeRecord<R>();
    // The choice must be made at compile time: each fill function takes just its own record type,
    // so with a plain if the other branch would not compile.
    if constexpr (std::is_same_v<R, C0438Record>)
        FillVerification(*record);
    else
        FillLoan(*record);
    for (auto _ : state) {
        record->Pack();
        // Makes the compiler treat the image as used, so that it cannot drop the packing as work
        // without effect.
        benchmark::DoNotOptimize(record->Image().data());
    }
    // Bytes of all passes together, from which the library reports a throughput that can be
    // compared between records of different length.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * record->WireLength());
}

template <class R>
void BM_Unpack(benchmark::State& state) {
    auto record = requests::MakeRecord<R>();
    if constexpr (std::is_same_v<R, C0438Record>)
        FillVerification(*record);
    else
        FillLoan(*record);
    // Packing once builds the image that each timed Unpack reads again.
    record->Pack();
    for (auto _ : state) {
        record->Unpack();
        // Makes the compiler assume that memory is read here, so the unpacked fields have to be
        // really written in each pass.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * record->WireLength());
}

template <class R>
void BM_UnpackAndCut(benchmark::State& state) {
    auto record = requests::MakeRecord<R>();
    if constexpr (std::is_same_v<R, C0438Record>)
        FillVerification(*record);
    else
        FillLoan(*record);
    record->Pack();
    // Both lists live outside the loop, so their construction is not timed. The verification uses
    // only the first one.
    requests::KeptList first, second;
    for (auto _ : state) {
        record->Unpack();
        if constexpr (std::is_same_v<R, C0438Record>) {
            first.TakeText(record->lines, 20000, record->lineCount, requests::LengthRule::CountsDigits, true);
        } else {
            first.TakeText(record->loanLines, 2000, record->loanLineCount, requests::LengthRule::CountsDigits,
                           false);
            // The loan record has two lists, so its pass cuts twice, with a field width of 2,000
            // for the first and 10,000 for the second.
            second.TakeText(record->blockLines, 10000, record->blockLineCount,
                            requests::LengthRule::CountsDigits, true);
        }
        benchmark::DoNotOptimize(first.Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * record->WireLength());
}

// The whole call: the request road, the router, the frame over loopback and back.
template <class R>
void BM_RoundTrip(benchmark::State& state) {
    test::TempDir dir;
    test::StandInServer server;
    if (!test::StartClientSession(dir.path()) || !test::UsePlainTransport() ||
        !SetStaffLogin("CLERK", "SECRET") || !server.Start()) {
        state.SkipWithError("no client session or stand-in server");
        return;
    }
    const auto ini = dir.path() / "root" / "vorlacom" / "tab" / "library.ini";
    std::filesystem::create_directories(ini.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the entry with the
    // server's address is complete on disk before the connection is created.
    std::ofstream(ini, std::ios::binary)
        << test::LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n";
    CreateServerConnection({});
    {
        // The inner block ends the router's life, and the request's, before the connection is
        // destroyed below.
        ServiceRouter router;
        auto reply = requests::MakeRecord<R>();
        requests::RequestResult out;
        if constexpr (std::is_same_v<R, C0438Record>) {
            FillVerification(*reply);
            reply->Pack();
            // The reply is packed once and served unchanged for each call, so building it adds
            // nothing to the timed loop.
            server.SetReply("C0438", "", test::ScriptedReply::FromRecord(reply->Image()));
            C0438Request request;
            for (auto _ : state) request.Load(out, "LIB01", "PAT1", 'L', nullptr);
        } else {
            FillLoan(*reply);
            reply->Pack();
            server.SetReply("C0441", "", test::ScriptedReply::FromRecord(reply->Image()));
            C0441Request request;
            const PrintoutParams printer;
            for (auto _ : state)
                request.Execute(out, "LIB01", "PAT1", "LIB01", "BC", "00", false, false, printer, nullptr);
        }
        // `out` holds the result of the last call. A failing status marks the run as an error, so
        // the time of a failed call is not reported as a measurement.
        if (out.status != 0)
            state.SkipWithError("the call failed");
    }
    DestroyServerConnection();
    test::EndClientSession();
}

BENCHMARK(BM_Pack<C0438Record>);
BENCHMARK(BM_Unpack<C0438Record>);
BENCHMARK(BM_UnpackAndCut<C0438Record>);
// The complete calls are shown in microseconds, the record steps in the library's default of
// nanoseconds, so convert before comparing the two.
BENCHMARK(BM_RoundTrip<C0438Record>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pack<C0441Record>);
BENCHMARK(BM_Unpack<C0441Record>);
BENCHMARK(BM_UnpackAndCut<C0441Record>);
BENCHMARK(BM_RoundTrip<C0441Record>)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorla::pelvo
