// Opening the field form of a record whose screen file has 100 fields and 100
// labels: reading the file, filling the values from the record, making and
// placing the controls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/RecordFieldForm.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/Styles.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"

namespace vorla::catalog {
namespace {

namespace fs = std::filesystem;

// Times opening one field form over and over on a prepared record. Session builds the client
// session, the screen file, the window and the record once, outside the timed loop, and its
// destructor undoes the global state. The loop then calls ShowDocumentScreen on the same form and
// document, and gives up if the screen does not hold 100 fields and 100 labels.
struct Session {
    Session() {
        vorla::test::StartClientSession(dir.path());
        SetProgramKind(kProgramCataloguing);
        const fs::path tab = dir.path() / "profile" / "catalog" / "libs" / "LIB01" / "tab";
        fs::create_directories(tab);
        // 100 labels and 100 fields, ten of each a row; the indicator field first.
        std::string layout = "$2\n", labels;
        std::string codes;
        for (int row = 0; row < 10; ++row) {
            std::string labelLine, fieldLine;
            for (int i = 0; i < 10; ++i) {
                const int n = row * 10 + i + 1;
                labelLine += "^" + std::to_string(n) + std::string(8, '^') + " ";
                // Number 100 is left out because the "$2" indicator field already counts as one: 1
                // + 99 makes the 100 fields the loop checks for.
                fieldLine += (n == 100 ? std::string() : "_8" + std::string(8, '_') + " ");
                labels += "^" + std::to_string(n) + "=Label " + std::to_string(n) + "\n";
            }
            layout += labelLine + "\n" + fieldLine + "\n";
        }
        // One code for each of the 99 editable fields, as a differing count is refused. Index 0
        // gives 'a', 26 'A', 52 '0', and from 62 the digits repeat.
        for (int i = 0; i < 99; ++i) codes += static_cast<char>(i < 26 ? 'a' + i : i < 52 ? 'A' + i - 26 : '0' + (i - 52) % 10);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the form reads it.
        std::ofstream(tab / "245_XX.eng", std::ios::binary) << layout << "###\nF " << codes << "\n" << labels;
        tables = std::make_unique<CatalogTables>();
        SetCatalogTables(tables.get());
        RegisterEditorPaneTemplates();
        host.Create("generic", "Frame", win::style::Popup | win::style::Visible, {0, 0, 1000, 800}, nullptr, 0);
        form.CreateView(host, 1, {0, 0, 1000, 800});
        form.OnInitialUpdate();
        document.ChangeBase("LIB01");
        document.SetFmt("BK");
        std::string text;
        // Only 26 of the 99 fields get text; the longest, "value 25", just fills the width of 8.
        for (int i = 0; i < 26; ++i) text += "$$" + std::string(1, static_cast<char>('a' + i)) + "value " + std::to_string(i);
        document.InsertEntryParts("24510", U'L', text, 0);
    }
    // The global pointer is cleared here because the members, tables among them, are destroyed
    // only after this body.
    ~Session() {
        SetCatalogTables(nullptr);
        vorla::test::EndClientSession();
    }
    vorla::test::TempDir dir;
    std::unique_ptr<CatalogTables> tables;
    win::Window host;
    RecordFieldForm form;
    CatalogDocument document{nullptr};
};

void BM_OpenFieldForm100Fields(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        const int shown = session.form.ShowDocumentScreen(&session.document);
        benchmark::DoNotOptimize(shown);
        if (shown != 1 || session.form.Screen().fields.size() != 100 || session.form.Screen().labels.size() != 100) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the form did not open with 100 fields and 100 labels");
            break;
        }
    }
}
BENCHMARK(BM_OpenFieldForm100Fields)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorla::catalog
