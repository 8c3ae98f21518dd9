// Ini files: any file content read by section, key and list, then written,
// deleted from, and read again: a value written is the value read back.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "FuzzSupport.h"
#include "platform/profile/IniFile.h"

namespace ini = vorla::platform;

namespace {

// Gives the file an old modification time of its own: the readers keep a
// settled file's lines, so the reads before the first write parse the input
// once, as they do an installation's settings. The time differs for every
// input, so no input is answered from an earlier one's lines.
void MakeSettled(const std::string& path) {
    static const std::time_t base = std::time(nullptr) - 3600;
    static long long count = 0;
    ++count;
    const struct timespec stamp[2] = {{base + count / 1000000000, count % 1000000000},
                                      {base + count / 1000000000, count % 1000000000}};
    FUZZ_CHECK(::utimensat(AT_FDCWD, path.c_str(), stamp, 0) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(40);
    const std::string key = in.ConsumeRandomLengthString(40);
    const int readSize = in.ConsumeIntegralInRange(-1, 300);
    std::string value = in.ConsumeRandomLengthString(200);
    const std::string contents = in.ConsumeRemainingBytesAsString();

    const auto path = (vorla::fuzz::ScratchDir() / "fuzz.ini").string();
    vorla::fuzz::WriteBytes(path, contents);
    MakeSettled(path);

    const std::string read = ini::ReadProfileString(path, section, key, "none", readSize);
    FUZZ_CHECK(readSize < 1 ? read.empty() : read.size() < static_cast<std::size_t>(readSize));
    // The keys of the first sections and the values of the first few keys (a
    // few reach every kind of line as well as all would).
    int sections = 0;
    int values = 0;
    for (const auto& name : ini::ReadProfileSectionNames(path)) {
        if (++sections > 4)
            break;
        for (const auto& k : ini::ReadProfileKeys(path, name)) {
            if (++values > 4)
                break;
            (void)ini::ReadProfileString(path, name, k, "", 256);
        }
    }
    (void)ini::ReadProfileKeys(path, section);

    // A plain value under plain names comes back as written, whatever else the file holds.
    value.erase(std::remove_if(value.begin(), value.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                value.end());
    FUZZ_CHECK(ini::WriteProfileString(path, "Fuzz Section", "FuzzKey", value));
    FUZZ_CHECK(ini::ReadProfileString(path, "fuzz section", "fuzzkey", "none", 1000) == value);
    (void)ini::WriteProfileString(path, section, key, contents.substr(0, 100));
    (void)ini::ReadProfileString(path, section, key, "", 1000);
    FUZZ_CHECK(ini::DeleteProfileKey(path, section, key));
    FUZZ_CHECK(ini::DeleteProfileSection(path, "Fuzz Section"));
    FUZZ_CHECK(ini::ReadProfileString(path, "Fuzz Section", "FuzzKey", "gone", 100) == "gone");
    return 0;
}
