#include "print/xslcreator/XslSample.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

bool ReadSampleSections(const std::string& path, std::array<XslSectionLines, kXslMaxSections>& sections) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    int highest = 0, previous = 0;
    bool fresh = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("<section-") != std::string::npos) {
            int number = 0;
            for (std::size_t i = 9; i < 11 && i < line.size(); ++i) {
                if (line[i] < '0' || line[i] > '9')
                    break;
                number = number * 10 + (line[i] - '0');
            }
            if (number > highest)
                highest = number;
            fresh = highest != previous;
            previous = highest;
        }
        if (!fresh || highest < 1 || highest > kXslMaxSections)
            continue;
        XslSectionLines& section = sections[static_cast<std::size_t>(highest - 1)];
        if (line.find("</section") != std::string::npos) {
            if (section.Kind() == "free" || section.Kind() == "split")
                section.AddFillerLines();
        } else if (line.find("<section") == std::string::npos && !line.empty() &&
                   line.find("printout") == std::string::npos) {
            section.AddLineFromXml(line);
        }
    }
    return true;
}

bool SetPrintoutFormat(const std::string& path, const std::string& format) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string next = path + ".new";
    {
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        static const std::string open = "<form-format>", close = "</form-format>";
        std::string line;
        while (std::getline(in, line)) {
            bool ended = !in.eof();
            if (line.rfind(open, 0) == 0) {
                std::size_t end = line.find(close, open.size());
                if (end == std::string::npos)
                    end = std::min(line.size(), open.size() + 2);
                line = open + format + line.substr(end);
            }
            out << line;
            if (ended)
                out << '\n';
        }
        if (!out.flush()) {
            std::error_code ec;
            fs::remove(next, ec);
            return false;
        }
    }
    in.close();
    std::error_code ec;
    fs::rename(next, path, ec);
    if (ec) {
        fs::remove(next, ec);
        return false;
    }
    return true;
}

std::string FormatStylesheetPath(const std::string& dir, const std::string& form, const std::string& format) {
    return dir + form + "-" + format + ".xsl";
}
