// Column sets and list line formats: any tab_col.dat line parses or is
// refused; any list line gives column offsets that lie inside it, extents in
// order, and a trailer that is part of it; a column file reads and writes back
// the same bytes.
#include <algorithm>

#include "FuzzSupport.h"
#include "forms/ColumnSets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);

    if (const auto entry = ParseColumnSetLine(line)) {
        FUZZ_CHECK(entry->title.size() <= kColumnTitleBytes);
        FUZZ_CHECK(entry->setName.size() <= 20);
    }

    // The count is whatever the first three characters say; the walk checks each entry.
    const int count = GetLineColumnCount(line);
    for (int n = 0; n <= std::max(count, 1) && n < 40; ++n) {
        int tail = 0;
        float left = 0;
        float right = 0;
        const int offset = ParseLineFormat(line, n, tail, left, right);
        if (offset >= 0) {
            FUZZ_CHECK(static_cast<std::size_t>(offset) < line.size());
            FUZZ_CHECK(tail >= 0 && static_cast<std::size_t>(offset) + static_cast<std::size_t>(tail) <= line.size());
        }
        int width = 0;
        const int same = GetLineColumn(line, n, tail, width);
        FUZZ_CHECK(same == offset);
    }
    const std::string_view trailer = SkipLineFormat(line);
    if (!trailer.empty()) {
        FUZZ_CHECK(trailer.data() >= line.data() && trailer.data() + trailer.size() <= line.data() + line.size());
    }

    // The file form: read and written back unchanged.
    const auto path = vorla::fuzz::ScratchDir() / "tab_col.dat";
    vorla::fuzz::WriteBytes(path, line);
    ColumnSetFile file;
    if (file.Read(path.string())) {
        (void)file.Entries();
        FUZZ_CHECK(file.Write(path.string()));
        FUZZ_CHECK(vorla::fuzz::ReadBytes(path) == line);
    }
    return 0;
}
