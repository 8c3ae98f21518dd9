// One keystroke in a 200-character mixed-direction Unicode edit: the character message,
// the layout (shaping, reordering, widths, scrolling) and the incremental drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "SelfDrawnDialog.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "forms/AUnicodeEdit.h"
#include "forms/BidiText.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "support/TempDir.h"

using namespace vorla::win;

namespace {

void BM_KeystrokeInMixedUnicodeEdit(benchmark::State& state) {
    EnsureApplication();
    UseManualClock(true);
    vorla::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "vorlacom" / "tab");
    std::ofstream(dir.path() / "vorlacom" / "tab" / "font.ini") << kTestFontIni;
    SetInstallRoot(dir.path().string());
    SetProfileDirectory("");
    FontTable fonts(0);
    SetFontTable(&fonts);
    LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR});
    Window host;
    host.Create("generic", "", style::Popup | style::Visible, Rect{0, 0, 900, 40}, nullptr, 0);
    AUnicodeEdit edit(&host, 100, nullptr, 400, true, false, "", Rect{0, 0, 880, 24});
    std::u32string text;
    const std::u32string piece = U"abc \u05D0\u05D1\u05D2 12 \u0627\u0644\u0643 ";
    while (text.size() < 200) text += piece;
    text.resize(200);
    edit.SetTextUcs4(text);
    edit.RepaintAll();
    edit.SetSelection(100, 100);
    bool insert = true;
    for (auto _ : state) {
        // Alternately type a character in the middle and take it away again.
        edit.Send(insert ? msg::Char : msg::KeyDown, insert ? WParam{u'x'} : WParam{0x08 /* Backspace */});
        insert = !insert;
    }
    SetFontTable(nullptr);
    UnloadBidiLibrary();
    SetInstallRoot("");
}
BENCHMARK(BM_KeystrokeInMixedUnicodeEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
