// The record editor's layout of a full record (5000 entries, every row
// wrapped and ordered) and one keystroke in a 2000-byte field of mixed
// directions (the field re-laid as typing does).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/recedit/RecordEditor.h"
#include "core/SessionValues.h"
#include "forms/BidiText.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"

namespace vorla::catalog {
namespace {

struct Session {
    Session() {
        vorla::test::StartClientSession(dir.path());
        SetProgramKind(kProgramCataloguing);
        std::filesystem::create_directories(dir.path() / "profile" / "catalog" / "doc");
        LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR});
    }
    ~Session() { vorla::test::EndClientSession(); }
    vorla::test::TempDir dir;
};

Session& TheSession() {
    static Session session;
    return session;
}

const char* kMixed = "The book \xd7\xa1\xd7\xa4\xd7\xa8 \xd8\xa7\xd9\x84\xd9\x83\xd8\xaa\xd8\xa7\xd8\xa8 of words ";

void BM_LayoutFullRecord(benchmark::State& state) {
    TheSession();
    CatalogDocument document(nullptr);
    document.InsertEntryParts("LDR  ", U'L', "00000nam", 0);
    while (document.EntryCount() < CatalogDocument::kMaxEntries)
        document.InsertEntryParts("650 0", U'L', std::string("$$a") + kMixed + kMixed, document.EntryCount());
    RecordEditor editor;
    editor.SetDocument(&document);
    editor.ComputeGrid();
    for (auto _ : state) {
        editor.LayoutAllEntries();
        benchmark::DoNotOptimize(editor.TotalRows());
    }
}
BENCHMARK(BM_LayoutFullRecord)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInAFullField(benchmark::State& state) {
    TheSession();
    CatalogDocument document(nullptr);
    document.InsertEntryParts("LDR  ", U'L', "00000nam", 0);
    std::string text = "$$a";
    while (text.size() < 1900) text += kMixed;
    document.InsertEntryParts("24510", U'L', text, 1);
    RecordEditor editor;
    editor.SetDocument(&document);
    editor.ComputeGrid();
    editor.LayoutAllEntries();
    document.cursorEntry = 1;
    for (auto _ : state) {
        document.cursorColumn = 7 + 100;
        editor.TypeCharacter(U'x');
        editor.ScrollToCursor();
        state.PauseTiming();
        std::u32string t = document.Entry(1).text;
        t.erase(100, 1);
        document.MutableEntry(1).SetText(t);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeystrokeInAFullField)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorla::catalog
