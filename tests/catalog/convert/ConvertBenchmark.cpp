// 10,000 ISO 2709 records in MARC-8 converted with table 1 and named by the
// post-pass (the goal: under 2 s).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/records/convert/RecordConvertEngines.h"
#include "support/TempDir.h"

namespace vorla::catalog {
namespace {

// Builds MARC-8 records in memory, writes 10,000 of them to one file and times the conversion of
// that file. A record grows from its field list in one pass that extends the directory and the
// data side by side; the leader comes last because it holds sizes taken from both. The input is
// made once, outside the timed loop, and each iteration converts it again to the same output path
// with a fresh report.
std::string Iso2709Record(int n) {
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"001", "ocm" + std::to_string(100000 + n)},
        {"008", "850101s1985    xx            000 0 eng d"},
        {"020", "  \x1F" "a0123456789"},
        {"100", "1 \x1F" "aAuthor, Jos\xE2" "e,\x1F" "d1900-1980."},
        {"245", "10\x1F" "aTitle number " + std::to_string(n) + " :\x1F" "bwith a subtitle na\xE8ive /\x1F" "cby someone."},
        {"260", "  \x1F" "aParis :\x1F" "bPublisher,\x1F" "c1985."},
        {"300", "  \x1F" "a320 p. ;\x1F" "c24 cm."},
        {"500", "  \x1F" "aA note with \xA6uvre and some more text to make the field longer than a line."},
        {"650", " 0\x1F" "aLibraries\x1F" "xHistory\x1F" "y20th century."},
        {"700", "1 \x1F" "aSecond, Author."},
    };
    std::string directory, data;
    for (const auto& [tag, text] : fields) {
        char entry[16];
        // The entry must be made before the text is appended, while data.size() is still this
        // field's start. The length counts the end mark: the nine characters of ocm100000 give
        // 001, 0010, 00000.
        std::snprintf(entry, sizeof entry, "%s%04zu%05zu", tag.c_str(), text.size() + 1, data.size());
        directory += entry;
        data += text + "\x1E";
    }
    directory += "\x1E";
    const std::size_t length = 24 + directory.size() + data.size() + 1;
    char leader[32];
    // Ten entries of 12 characters and the end mark make a directory of 121, so the data starts at
    // 145.
    std::snprintf(leader, sizeof leader, "%05zunam a22%05zu a 4500", length, 24 + directory.size());
    return std::string(leader) + directory + data + "\x1D";
}

void BM_Convert10000Iso2709Records(benchmark::State& state) {
    vorla::test::TempDir dir;
    const std::string input = (dir.path() / "records.mrc").string();
    {
        // The block closes, and so flushes, the stream before the conversion opens the file.
        std::ofstream f(input, std::ios::binary);
        for (int i = 0; i < 10000; ++i)
            f << Iso2709Record(i) << "\n";
    }
    const std::string output = (dir.path() / "records.out").string();
    for (auto _ : state) {
        ConversionReport report;
        const int result = ConvertRecordFile("2709OCLC", "1", input, "LIB01", '-', output, &report, nullptr,
                                             (dir.path() / "TRANSLAT.TAB").string());
        if (result != 1)
            state.SkipWithError("the conversion failed");
    }
}
BENCHMARK(BM_Convert10000Iso2709Records)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorla::catalog
