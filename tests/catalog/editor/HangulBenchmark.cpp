// The Hangul-to-Hanja dictionary at size: two dictionaries of 200,000 lines
// read, and the candidates of every word of a 4,000-character text found.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/editor/HangulHanja.h"
#include "platform/text/CodePages.h"
#include "support/TempDir.h"

namespace vorla::catalog {
namespace {

// Times the loading of both dictionaries together with the walk over a text that looks up each
// word's candidates. The input files and the text are generated by fixed arithmetic, so runs can
// be compared with one another. They are built once, outside the timed loop.
constexpr int kLines = 200000;

// 65001 is the code page number of UTF-8. A failed conversion would give an empty field.
std::string Utf8(std::u16string_view text) {
    return platform::WideToCodePage(65001, text).value_or("");
}

// A word of two or three syllables and a Hanja form, the n-th of the dictionary.
std::u16string Syllables(int n, int count) {
    std::u16string word;
    for (int i = 0; i < count; ++i) {
        // 0xAC00 starts the block of 11172 composed Hangul syllables, so the remainder keeps each
        // character inside it. For n = 0 the first syllable is 0xAC00 and the next 0xAC0D, since n
        // becomes 0 / 7 + 13.
        word += static_cast<char16_t>(0xAC00 + n % 11172);
        n /= 7;
        n += 13;
    }
    return word;
}

struct Files {
    Files() {
        std::ofstream hangul(dir.path() / "hangul.txt", std::ios::binary);
        std::ofstream hanja(dir.path() / "hanja.txt", std::ios::binary);
        for (int n = 0; n < kLines; ++n) {
            const std::u16string form(1, static_cast<char16_t>(0x4E00 + n % 20000));
            // Words alternate between two and three syllables.
            hangul << Utf8(Syllables(n, 2 + n % 2)) << ',' << Utf8(form + form) << "\r\n";
            hanja << Utf8(form) << ',' << Utf8(Syllables(n, 1)) << "\r\n";
        }
        for (int i = 0; i < 4000; ++i) {
            // Every fifth character is a blank, so no word is longer than four characters.
            if (i % 5 == 4)
                text += u' ';
            else if (i % 17 == 0)
                text += static_cast<char16_t>(0x4E00 + i);
            else
                text += static_cast<char16_t>(0xAC00 + (i * 31) % 11172);
        }
    }
    vorla::test::TempDir dir;
    std::u16string text;
};

void BM_DictionariesAndCandidatesOfAText(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the number
    // of iterations.
    static Files files;
    std::size_t found = 0;
    for (auto _ : state) {
        // New tables in each pass, so the loading is timed too and does not pile up entries.
        HangulTables tables;
        tables.hangulToHanja.Load((files.dir.path() / "hangul.txt").string());
        tables.hanjaToHangul.Load((files.dir.path() / "hanja.txt").string());
        HangulWalker walker(files.text);
        std::u16string word;
        std::size_t start = 0;
        int kind = 0;
        while (walker.NextWord(word, start, kind, false))
            found += walker.Candidates(tables, word, kind).size();
        benchmark::DoNotOptimize(found);
    }
    // found adds up over all passes, so the division gives the candidates of one pass.
    state.counters["candidates"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DictionariesAndCandidatesOfAText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorla::catalog
