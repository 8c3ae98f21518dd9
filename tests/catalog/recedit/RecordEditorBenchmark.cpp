// The record editor's layout of a full record (5000 entries, every row
// wrapped and ordered) and one keystroke in a 2000-byte field of mixed
// directions (the field re-laid as typing does).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/recedit/RecordEditorNew.h"
#include "catalog/recedit/RecordEditorOld.h"
#include "platform/win/Application.h"
#include "core/SessionValues.h"
#include "forms/BidiText.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"

namespace vorla::catalog {
namespace {

// Holds the process-wide state that the benchmarks run against. Members are destroyed in reverse
// order, so the tables go before the temporary directory.
struct Session {
    Session() {
        vorla::test::StartClientSession(dir.path());
        SetProgramKind(kProgramCataloguing);
        std::filesystem::create_directories(dir.path() / "profile" / "catalog" / "doc");
        LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR});
        // Tables of a library, so that typing is allowed.
        tables = std::make_unique<CatalogTables>();
        // Passes a raw pointer; ownership stays with the member, so the pointer is valid only as
        // long as this object lives.
        SetCatalogTables(tables.get());
        tables->LoadLibraryTables("LIB01", "eng");
        tables->MarkLoaded("LIB01");
        tables->SetCurrentLibrary("LIB01");
        tables->SelectLibrary("LIB01");
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // tables still exist.
    ~Session() {
        SetCatalogTables(nullptr);
        vorla::test::EndClientSession();
    }
    vorla::test::TempDir dir;
    std::unique_ptr<CatalogTables> tables;
};

// Built on the first call and shared by every benchmark after it. Each benchmark calls this before
// its loop, which keeps the set-up out of the measured time.
Session& TheSession() {
    static Session session;
    return session;
}

// 38 bytes but 29 characters, since the Hebrew and Arabic letters take two bytes each in UTF-8.
// The trailing space keeps repeated copies apart as words.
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
        // Using the row total keeps the compiler from discarding the layout's result.
        benchmark::DoNotOptimize(editor.TotalRows());
    }
}
BENCHMARK(BM_LayoutFullRecord)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInAFullField(benchmark::State& state) {
    TheSession();
    CatalogDocument document(nullptr);
    document.InsertEntryParts("LDR  ", U'L', "00000nam", 0);
    // Grows by 38 bytes a turn from the 3 of the subfield code: 50 copies end the loop at 1903
    // bytes, which leaves room for the typed character.
    std::string text = "$$a";
    while (text.size() < 1900) text += kMixed;
    document.InsertEntryParts("24510", U'L', text, 1);
    RecordEditor editor;
    editor.SetDocument(&document);
    editor.ComputeGrid();
    editor.LayoutAllEntries();
    document.cursorEntry = 1;
    for (auto _ : state) {
        // Set on every pass because typing moves the cursor. Column 7 is the first character of
        // the text, so 107 stands before index 100.
        document.cursorColumn = 7 + 100;
        editor.TypeCharacter(U'x');
        editor.ScrollToCursor();
        state.PauseTiming();
        std::u32string t = document.Entry(1).text;
        // Index 100 is where the typed character went in. Taking it out, with the clock stopped,
        // gives every pass a text of the same length.
        t.erase(100, 1);
        document.MutableEntry(1).SetText(t);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeystrokeInAFullField)->Unit(benchmark::kMicrosecond);

// One of the two editors in a window over a document.
struct Shown {
    // The application must exist before the frame, and the frame before the view that is created
    // in it. The view keeps working on the caller's document, so declare the document before this
    // object.
    explicit Shown(bool edits, CatalogDocument& document) {
        win::EnsureApplication();
        frame.Create("generic", "", win::style::Popup | win::style::Visible, {0, 0, 1000, 700}, nullptr, 0);
        if (edits)
            view = std::make_unique<RecordEditorNew>();
        else
            view = std::make_unique<RecordEditorOld>();
        view->CreateView(frame, 1, {0, 0, 1000, 700});
        view->SetDocument(&document);
        view->ShowLoadedDocument();
    }
    // The view's window is destroyed while its parent frame still exists.
    ~Shown() {
        view->Destroy();
        frame.Destroy();
    }
    win::Window frame;
    std::unique_ptr<RecordEditor> view;
};

// A character typed where the keyboard is (the view, or the field edit) in a
// 2000-byte field of mixed directions, and the view brought up to date.
void BM_KeystrokeInEachEditor(benchmark::State& state) {
    TheSession();
    CatalogDocument document(nullptr);
    document.ChangeBase("LIB01");
    document.InsertEntryParts("LDR  ", U'L', "00000nam", 0);
    std::string text = "$$a";
    while (text.size() < 1900) text += kMixed;
    document.InsertEntryParts("24510", U'L', text, 1);
    // Each insertion at index 2 pushes the earlier ones down, so the long field stays entry 1.
    for (int i = 0; i < 30; ++i) document.InsertEntryParts("650 0", U'L', std::string("$$a") + kMixed, 2);
    // Argument 0 measures RecordEditorOld, 1 measures RecordEditorNew.
    Shown shown(state.range(0) == 1, document);
    const std::u32string original = document.Entry(1).text;
    // Cursor, anchor and end are kept on one spot, here and in the loop, so that nothing is
    // selected for the typed character to replace.
    document.cursorEntry = document.anchorEntry = document.endEntry = 1;
    for (auto _ : state) {
        state.PauseTiming();
        document.cursorColumn = document.anchorColumn = document.endColumn = 7 + 100;
        document.MutableEntry(1).SetText(original);
        // The cast succeeds only for the editor with edit controls. Those hold their own copy of
        // the text, which must be reloaded after the document's text is put back.
        if (auto* edits = dynamic_cast<RecordEditorNew*>(shown.view.get()))
            edits->ReloadEditTexts();
        shown.view->FocusPreferred();
        state.ResumeTiming();
        win::Window::Focus()->Send(win::msg::Char, 'x', 0);
        shown.view->Update();
        // A refused key would be timed as a very fast one, so the text must have grown by exactly
        // one character.
        if (document.Entry(1).text.size() != original.size() + 1)
            state.SkipWithError("the character was not taken");
    }
}
BENCHMARK(BM_KeystrokeInEachEditor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A key typed into a record of 500 fields, in each editor, to the changed row drawn:
// the cursor in a field on show half-way down the view.
void BM_KeystrokeInAFiveHundredFieldRecord(benchmark::State& state) {
    TheSession();
    CatalogDocument document(nullptr);
    document.ChangeBase("LIB01");
    document.InsertEntryParts("LDR  ", U'L', "00000nam", 0);
    for (int i = 1; i < 500; ++i)
        document.InsertEntryParts(i == 12 ? "24510" : "650 0", U'L',
                                  "$$aField " + std::to_string(i) + " of a long record$$xSubdivision", i);
    Shown shown(state.range(0) == 1, document);
    // Must match the index given the 24510 tag in the loop above.
    const int field = 12;
    const std::u32string original = document.Entry(field).text;
    document.cursorEntry = document.anchorEntry = document.endEntry = field;
    for (auto _ : state) {
        state.PauseTiming();
        // Index 5 is just after "Field", so the text becomes "Fieldx 12 of a long record".
        document.cursorColumn = document.anchorColumn = document.endColumn = 7 + 5;
        document.MutableEntry(field).SetText(original);
        if (auto* edits = dynamic_cast<RecordEditorNew*>(shown.view.get()))
            edits->ReloadEditTexts();
        shown.view->FocusPreferred();
        state.ResumeTiming();
        win::Window::Focus()->Send(win::msg::Char, 'x', 0);
        shown.view->Update();
        if (document.Entry(field).text.size() != original.size() + 1)
            state.SkipWithError("the character was not taken");
    }
}
BENCHMARK(BM_KeystrokeInAFiveHundredFieldRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Opening a record of 1000 entries in the edit-control editor: an edit per entry.
void BM_OpenThousandEntriesWithEdits(benchmark::State& state) {
    TheSession();
    CatalogDocument document(nullptr);
    document.InsertEntryParts("LDR  ", U'L', "00000nam", 0);
    while (document.EntryCount() < 1000)
        document.InsertEntryParts("650 0", U'L', std::string("$$a") + kMixed, document.EntryCount());
    for (auto _ : state) {
        // The measured time covers the frame, the view and showing the document, which is reused
        // from pass to pass.
        auto shown = std::make_unique<Shown>(true, document);
        benchmark::DoNotOptimize(static_cast<RecordEditorNew*>(shown->view.get())->EditCount());
        state.PauseTiming();
        // Destroyed explicitly while the clock is stopped; left to the end of the loop body, the
        // teardown would be timed as well.
        shown.reset();
        state.ResumeTiming();
    }
}
// A fixed three passes, instead of letting the library repeat this slow case until it has run long
// enough.
BENCHMARK(BM_OpenThousandEntriesWithEdits)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vorla::catalog
