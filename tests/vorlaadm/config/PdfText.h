#pragma once
// The text of a PDF file as pdftotext reads it (empty when the file is missing).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace vorla::admin::test {

inline std::string PdfText(const std::filesystem::path& pdf) {
    if (!std::filesystem::exists(pdf))
        return {};
    const std::string command = "pdftotext -layout -q '" + pdf.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buffer[1024];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        out += buffer;
    return out;
}

}  // namespace vorla::admin::test
