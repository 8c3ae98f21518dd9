// Filling the section lists from a 5 MB sample printout, as the editor does when it opens.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"
#include "print/xslcreator/XslSample.h"

// The sample is written once, before the timed loop, so only setting up the lists and reading are
// measured.
static void BM_ReadFiveMegabyteSample(benchmark::State& state) {
    vorla::test::TempDir dir;
    std::filesystem::path p = dir.path() / "sample.xml";
    {
        // The inner block closes the stream, so the file is complete on disk before it is read.
        std::ofstream out(p, std::ios::binary);
        out << "<printout>\r\n<form-name>loans</form-name>\r\n";
        int record = 0;
        // The size is checked between whole records, so the file ends a little above 5 MB.
        while (out.tellp() < 5 * 1024 * 1024) {
            for (int s = 1; s <= 3; ++s) {
                out << "<section-0" << s << ">\r\n";
                for (int f = 0; f < 20; ++f) out << "<z30-field-" << f << ">value " << record << "</z30-field-" << f << ">\r\n";
                out << "</section-0" << s << ">\r\n";
            }
            ++record;
        }
        out << "</printout>\r\n";
    }
    for (auto _ : state) {
        // New lists for each pass, so no pass adds to the lines of the one before.
        std::array<XslSectionLines, kXslMaxSections> lists;
        for (std::size_t k = 1; k < lists.size(); ++k) lists[k].InsertGridTitle();
        benchmark::DoNotOptimize(ReadSampleSections(p.string(), lists));
    }
}
BENCHMARK(BM_ReadFiveMegabyteSample)->Unit(benchmark::kMillisecond);

