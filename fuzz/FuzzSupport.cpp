#include "FuzzSupport.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace vorla::fuzz {

namespace {

struct Scratch {
    std::filesystem::path path;
    Scratch() {
        // In memory where the system has it: the targets write a file or more per input.
        std::error_code ec;
        const std::filesystem::path shared("/dev/shm");
        const std::filesystem::path base =
            std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory(shared, ec) && ::access("/dev/shm", W_OK) == 0
                ? shared
                : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vorla-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::filesystem::path& ScratchDir() {
    static Scratch scratch;
    return scratch.path;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vorla::fuzz
