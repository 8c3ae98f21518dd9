// What the shell reads from the server and from stored settings: the services
// menu (menu.txt), file names and version-list paths the server names for
// local copies (never a path that leaves its folder), program version stamps,
// stored window placements and splitter colours; and the circulation keys and
// override selections cut from list lines and replies.
#include "FuzzSupport.h"
#include "circulation/CirculationShape.h"
#include "forms/ADlgSplitter.h"
#include "forms/WindowPlacement.h"
#include "shell/AMDIMainFrame.h"
#include "shell/AboutDialog.h"

namespace {

// A part that may not appear in a path the server names.
bool LeavesItsFolder(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return true;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return true;
        start = end + 1;
    }
    for (unsigned char c : path) {
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string program = in.ConsumeRandomLengthString(12);
    const int maxEntries = in.ConsumeIntegralInRange(0, 300);
    const std::string name = in.ConsumeRandomLengthString(300);
    const std::string versionType = in.ConsumeRandomLengthString(12);
    const std::string text = in.ConsumeRemainingBytesAsString();

    std::vector<ServiceGroup> groups;
    int dropped = 0;
    if (ParseServicesMenuText(text, program, groups, maxEntries, dropped)) {
        std::size_t kept = 0;
        for (const auto& group : groups) kept += group.entries.size();
        FUZZ_CHECK(kept <= static_cast<std::size_t>(maxEntries) && dropped >= 0);
    }

    if (IsPlainFileName(name, 64)) {
        FUZZ_CHECK(name.size() <= 64 && name.find('/') == std::string::npos && !LeavesItsFolder(name));
    }
    const std::string local = LocalVersionPart(name, versionType);
    if (!local.empty()) {
        FUZZ_CHECK(!LeavesItsFolder(local));
    }

    const auto path = vorla::fuzz::ScratchDir() / "program";
    vorla::fuzz::WriteBytes(path, text);
    ProductVersion version;
    if (ReadProductVersion(path.string(), version)) {
        (void)FormatClientVersion(version);
    }
    (void)GetProductMajorVersion(path.string());

    (void)ParsePlacement(name);
    (void)ADlgSplitter::ParseColour(name, 0);

    const auto selection = vorla::requests::OverrideSelection::Read(name);
    FUZZ_CHECK(selection.Count() >= 0 && selection.Count() <= vorla::requests::OverrideSelection::kMaxCodes);
    FUZZ_CHECK(selection.Text().size() == vorla::requests::OverrideSelection::kWidth);
    FUZZ_CHECK(vorla::requests::OverrideSelection::Read(selection.Text()) == selection);
    auto merged = selection;
    merged.Merge(text);
    FUZZ_CHECK(merged.Count() <= vorla::requests::OverrideSelection::kMaxCodes);
    (void)vorla::pelvo::ReadItemKey(name);
    (void)vorla::pelvo::ReadRequestKey(name);
    (void)vorla::pelvo::ReadPhotoRequestKey(name);
    return 0;
}
