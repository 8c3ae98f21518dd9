#pragma once
// What the fuzz targets share: a stop that libFuzzer reports as a finding, a
// private scratch folder for decoders that take a path, and whole-file writes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorla::fuzz {

// A broken promise of the code under test (a round trip that does not come
// back, an offset outside its line): stops the run like a crash does.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// One folder per process, in memory (/dev/shm) where the system has it and
// TMPDIR does not name another place, else below the temporary folder; removed
// at exit.
const std::filesystem::path& ScratchDir();

// Replaces `path` by exactly `bytes`.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace vorla::fuzz
