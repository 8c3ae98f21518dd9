// vorla-demo-setup: writes the client's settings for a demo installation.
//   vorla-demo-setup --root DIR --profile DIR --port N [--compression 0..3]
//                    [--encryption 0|1|2|4|5] [--user NAME] [--password TEXT]
//                    [--program pelvo|catalog|murek|norrel|vorlaadm] [--beside]
// --beside: a run beside another one that shares its server; the libraries the other
// run's programs read stay in library.ini.
// The demo profile is selected in the user's win.ini (below XDG_CONFIG_HOME).
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/demo/DemoSetup.h"

namespace {

bool ParseNumber(const std::string& text, long max, long& value) {
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    value = std::atol(text.c_str());
    return value <= max;
}

int Usage() {
    std::cerr << "usage: vorla-demo-setup --root DIR --profile DIR --port N [--compression 0..3] "
                 "[--encryption 0|1|2|4|5] [--user NAME] [--password TEXT] "
                 "[--program pelvo|catalog|murek|norrel|vorlaadm] [--beside]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    vorla::demo::DemoSetupOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--beside") {
            options.beside = true;
            continue;
        }
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        long number = 0;
        if (arg == "--root") {
            options.root = value;
        } else if (arg == "--profile") {
            options.profileDirectory = value;
        } else if (arg == "--port" && ParseNumber(value, 65535, number) && number > 0) {
            options.port = static_cast<int>(number);
        } else if (arg == "--compression" && ParseNumber(value, 3, number)) {
            options.compression = static_cast<int>(number);
        } else if (arg == "--encryption" && ParseNumber(value, 5, number) && number != 3) {
            options.encryption = static_cast<int>(number);
        } else if (arg == "--user" && !value.empty()) {
            options.user = value;
        } else if (arg == "--program" && vorla::demo::DemoProgramKind(value) != 0) {
            options.program = value;
        } else if (arg == "--password" && !value.empty()) {
            options.password = value;
        } else {
            return Usage();
        }
    }
    if (options.root.empty() || options.profileDirectory.empty() || options.port == 0)
        return Usage();
    std::string whyNot;
    if (!vorla::demo::WriteDemoSettings(options, whyNot)) {
        std::cerr << "vorla-demo-setup: " << whyNot << "\n";
        return 1;
    }
    return 0;
}
