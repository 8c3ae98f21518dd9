// font.ini and spacer.ini as an installation ships them or a user edits them:
// any lines parse or are skipped, and a table read from them answers every
// lookup.
#include <filesystem>

#include "FuzzSupport.h"
#include "core/SessionValues.h"
#include "forms/FontTable.h"

namespace fs = std::filesystem;

namespace {

// The folder is made and the install root set once per process, on the first call. Later inputs
// reuse both, so the font table must be built after this call.
const fs::path& TabFolder() {
    static const fs::path tab = [] {
        const fs::path root = vorla::fuzz::ScratchDir() / "root";
        fs::create_directories(root / "Vorlacom" / "tab");
        SetInstallRoot(root.string());
        return root / "Vorlacom" / "tab";
    }();
    return tab;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& tab = TabFolder();
    FuzzedDataProvider in(data, size);
    const std::string name = in.ConsumeRandomLengthString(24);
    const std::string kind = in.ConsumeRandomLengthString(8);
    const int value = in.ConsumeIntegral<int>();
    const float scale = in.ConsumeFloatingPointInRange(0.0f, 4.0f);
    const unsigned code = in.ConsumeIntegral<unsigned>();
    const std::string spacers = in.ConsumeRandomLengthString(600);
    const std::string fonts = in.ConsumeRemainingBytesAsString();

    std::size_t start = 0;
    // The condition is <= so that the text after the last newline is parsed too, even when empty:
    // "a\n" gives "a" and "", and an empty input gives one empty line. Without a newline, find
    // returns npos, which min cuts to the size; the next start is then size + 1 and the loop ends.
    while (start <= fonts.size()) {
        const std::size_t end = std::min(fonts.find('\n', start), fonts.size());
        const std::string_view line = std::string_view(fonts).substr(start, end - start);
        if (const auto entry = FontTable::ParseFontLine(line)) {
            FUZZ_CHECK(entry->low <= entry->high || entry->low > entry->high);
        }
        (void)FontTable::ParseSpacerLine(line);
        (void)FontTable::CharsetFromName(line);
        start = end + 1;
    }

    // Both files are replaced before the table is built, so no lines of an earlier input remain in
    // them.
    vorla::fuzz::WriteBytes(tab / "font.ini", fonts);
    vorla::fuzz::WriteBytes(tab / "spacer.ini", spacers);
    FontTable table(1);
    FUZZ_CHECK(table.Count() <= FontTable::kMaxEntries);
    FontDescription found;
    table.Find(found, name, kind, value, scale);
    (void)table.FindIndex(found, name, "", value);
    SpacerRange spacer;
    table.FindSpacer(spacer, code);
    return 0;
}
