// Reading an items set of 5,000 items from its file and saving it with 500 of them
// changed: together well under a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "catalog/records/itemsset/ItemsSetItem.h"
#include "platform/xml/XmlDocument.h"

namespace {

namespace fs = std::filesystem;
using vorla::catalog::ItemsSetItem;
namespace xml = vorla::platform::xml;

// Builds the input in memory, one z30 in its own record wrapper for each item. Value index 1 gets
// a number that differs per item, 100001 to 105000 for 5,000 items; the others repeat the same
// text in each record.
std::string LargeSet(int items) {
    std::string text = "<?xml version=\"1.0\"?><items-set>";
    for (int i = 1; i <= items; ++i) {
        text += "<record><z30>";
        for (int v = 0; v < vorla::catalog::item_value::kCount; ++v) {
            const std::string name(vorla::catalog::ItemValueElement(v));
            // An index without an element name has nothing to be read from, and an empty name
            // would give a tag that is not well-formed.
            if (name.empty())
                continue;
            text += "<" + name + ">" + (v == 1 ? std::to_string(100000 + i).substr(0, 6) : "value " + std::to_string(v)) +
                    "</" + name + ">";
        }
        text += "</z30></record>";
    }
    return text + "</items-set>";
}

void BM_ReadAndSaveItemsSet(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("vorla-itemsset-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path in = dir / "set.xml";
    const fs::path out = dir / "out.xml";
    // The temporary stream closes at the end of this statement, so the whole set is on disk before
    // the first timed load.
    std::ofstream(in, std::ios::binary) << LargeSet(5000);
    for (auto _ : state) {
        auto doc = xml::XmlDocument::LoadWithoutEntities(in.string());
        std::vector<ItemsSetItem> items;
        vorla::catalog::ReadAllItems(*doc, items);
        // Steps of ten over 5,000 items mark 0, 10, up to 4990, which makes the 500 changed ones.
        for (std::size_t i = 0; i < items.size(); i += 10) {
            items[i].changed = 1;
            items[i].Value(vorla::catalog::item_value::kDescription) = "changed";
        }
        auto written = vorla::catalog::WriteItems(*doc, items);
        benchmark::DoNotOptimize(written && written->Save(out.string()));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadAndSaveItemsSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
