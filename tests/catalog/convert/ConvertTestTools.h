#pragma once
// Outside tools for the conversion tests: byte strings through yaz-iconv,
// iconv and yaz-marcdump, files written and read whole.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace vorla::test {

// A command's standard output; `input` goes to it through a file.
inline std::string RunFilter(const std::string& command, const std::string& input, const std::filesystem::path& dir) {
    const auto in = dir / "filter.in";
    {
        std::ofstream f(in, std::ios::binary);
        f << input;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " < '" + in.string() + "' 2>/dev/null").c_str(), "r"),
                                               ::pclose);
    std::string out;
    if (!pipe)
        return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        out.append(buffer, n);
    return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace vorla::test
