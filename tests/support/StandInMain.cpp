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
#include <iostream>
#include <string>

#include "support/StandInServer.h"

namespace {

bool ParseInt(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::atoi(text.c_str());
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
    std::string whyNot;
    if (!script.empty() && !server.LoadScript(script, whyNot)) {
        std::cerr << "vorla-standin: " << whyNot << "\n";
        return 1;
    }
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
