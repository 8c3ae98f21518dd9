// vorla-standin: runs the stand-in library server until its standard input
// closes. Prints the port it listens on (127.0.0.1) as the first line.
//
//   vorla-standin [--version V] [--compression N] [--encryption N]
//                 [--des-key K] [--keytab PATH] [--script FILE]
//
// Script lines (blank lines and lines starting with "#" are skipped):
//   CODE|SUB|STATUS|ERRNO|FLAG|ERROR TEXT|EXTRA TEXT
// An empty SUB matches every sub-function. Unscripted requests are echoed with status 0.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/StandInServer.h"

namespace {

std::vector<std::string> SplitBars(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '|')) parts.push_back(part);
    if (!line.empty() && line.back() == '|') parts.emplace_back();
    return parts;
}

bool ParseInt(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

bool LoadScript(const std::string& path, vorla::test::StandInServer& server) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "vorla-standin: cannot read " << path << "\n";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto parts = SplitBars(line);
        vorla::test::ReturnFields fields;
        if (parts.size() < 3 || parts[0].empty() || !ParseInt(parts[2], fields.status) ||
            (parts.size() > 3 && !parts[3].empty() && !ParseInt(parts[3], fields.errorNumber))) {
            std::cerr << "vorla-standin: " << path << ":" << number << ": bad script line\n";
            return false;
        }
        if (parts.size() > 4 && !parts[4].empty()) fields.flag = parts[4][0];
        if (parts.size() > 5) fields.errorText = parts[5];
        if (parts.size() > 6) fields.extraText = parts[6];
        server.SetReply(parts[0], parts[1], vorla::test::ScriptedReply::WithReturn(fields));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vorla::test::StandInOptions options;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "vorla-standin: " << arg << " needs a value\n";
            return 2;
        }
        std::string value = argv[++i];
        if (arg == "--version") {
            options.version = value;
        } else if (arg == "--compression" && ParseInt(value, options.compression)) {
        } else if (arg == "--encryption" && ParseInt(value, options.encryption)) {
        } else if (arg == "--des-key") {
            options.desKey = value;
        } else if (arg == "--keytab") {
            options.keytabPath = value;
        } else if (arg == "--script") {
            script = value;
        } else {
            std::cerr << "vorla-standin: bad argument " << arg << "\n";
            return 2;
        }
    }
    vorla::test::StandInServer server(options);
    if (!script.empty() && !LoadScript(script, server)) return 1;
    if (!server.Start()) {
        std::cerr << "vorla-standin: cannot listen on 127.0.0.1\n";
        return 1;
    }
    std::cout << server.Port() << std::endl;
    std::string ignored;
    while (std::getline(std::cin, ignored)) {
    }
    server.Stop();
    return 0;
}
