// vorla-demo-server: a small library server a person can run, on SQLite.
//
//   vorla-demo-server [--db FILE] [--port N] [--compression 0..3]
//                     [--encryption 0|1|2|4|5] [--des-key TEXT]
//                     [--today YYYYMMDD] [--demo-password-file FILE] [--idle-seconds N]
//                     [--frame-seconds N] [--printout-hours N] [--transfer-rate KB]
//                     [--upload-quota-mb N] [--folder-quota-mb N] [--printouts-per-minute N] [--help]
//
// --db is created and seeded when missing (default demo.sqlite in the working
// folder); --port 0 (the default) picks a free port; --today fixes the
// server's date (for tests; a real calendar day, else the start is refused);
// the password every seeded staff user gets (default "demo") comes from the
// first line of --demo-password-file or from VORLA_DEMO_PASSWORD, never from the
// command line, which every local user can read; --idle-seconds (default 180) lets a client go that has sent nothing
// for so long between requests, --frame-seconds (default 30) one whose request
// has not arrived whole so long after its first byte. The file service serves
// the folder "<FILE>.files" beside the database (made when missing). Listens
// on 127.0.0.1 only and prints "LISTENING 127.0.0.1 <port>" once it accepts;
// ends on SIGINT or SIGTERM.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/demo/DemoCatalogSearch.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"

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

// A real calendar day, yyyymmdd, from 1900 on.
bool IsCalendarDate(long date) {
    const long year = date / 10000, month = date / 100 % 100, day = date % 100;
    if (year < 1900 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

constexpr const char* kOptions =
    "usage: vorla-demo-server [OPTION VALUE]...\n"
    "A small library server on SQLite for the staff programs; listens on 127.0.0.1 only.\n"
    "  --db FILE             the database, made and seeded when missing (default demo.sqlite);\n"
    "                        its file service serves the folder FILE.files beside it\n"
    "  --port N              the port to listen on; 0 (the default) picks a free one\n"
    "  --compression 0..3    the packet compression mode (default 0)\n"
    "  --encryption 0|1|2|4|5  the packet encryption mode (default 0)\n"
    "  --des-key TEXT        the key of encryption mode 2 (needed there)\n"
    "  --today YYYYMMDD      fixes the server's date (a real calendar day, 1900 or later)\n"
    "  --demo-password-file FILE  the password every seeded staff user gets, the file's first line\n"
    "                        (default: VORLA_DEMO_PASSWORD from the environment, else \"demo\")\n"
    "  --idle-seconds N      lets a client go that sent nothing for N s between requests (default 180)\n"
    "  --frame-seconds N     lets a client go whose request has not come whole, or whose reply is\n"
    "                        not taken, N s after it began (default 30)\n"
    "  --printout-hours N    keeps the printouts it makes N hours (default 24), then removes them\n"
    "  --transfer-rate KB    a file transfer moves at least KB kilobytes a second after a grace of the\n"
    "                        frame bound, else it is let go (default 64)\n"
    "  --upload-quota-mb N   what one login may upload in a day (default 256)\n"
    "  --folder-quota-mb N   what the work and print folders may hold together (default 1024)\n"
    "  --printouts-per-minute N  printouts one login may have made a minute (default 120)\n"
    "  --help                prints this text\n"
    "Prints \"LISTENING 127.0.0.1 <port>\" once it accepts; ends on SIGINT or SIGTERM.\n";

int Usage(const std::string& why) {
    std::cerr << "vorla-demo-server: " << why << "\n" << kOptions;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dbPath = "demo.sqlite";
    std::string demoPassword = "demo";
    bool passwordFromFile = false;
    long today = 0;
    vorla::demo::DemoServerOptions options;
    vorla::demo::FileBounds bounds;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kOptions;
            return 0;
        }
        if (i + 1 >= argc)
            return Usage(arg + " needs a value");
        const std::string value = argv[++i];
        long number = 0;
        if (arg == "--db") {
            dbPath = value;
        } else if (arg == "--port" && ParseNumber(value, 65535, number)) {
            options.port = static_cast<std::uint16_t>(number);
        } else if (arg == "--compression" && ParseNumber(value, 3, number)) {
            options.compression = static_cast<int>(number);
        } else if (arg == "--encryption" && ParseNumber(value, 5, number)) {
            if (number == 3) {
                std::cerr
                    << "vorla-demo-server: encryption mode 3 (Kerberos) is not offered by the demo server\n";
                return 2;
            }
            options.encryption = static_cast<int>(number);
        } else if (arg == "--des-key") {
            options.desKey = value;
        } else if (arg == "--today") {
            if (!ParseNumber(value, 99991231, number) || value.size() != 8 || !IsCalendarDate(number)) {
                std::cerr << "vorla-demo-server: --today " << value
                          << " is not a date: give a real calendar day as YYYYMMDD, 1900 or later\n";
                return 2;
            }
            today = number;
        } else if (arg == "--demo-password") {
            std::cerr << "vorla-demo-server: the demo password is not taken from the command line, which any "
                         "local user can read: give --demo-password-file FILE or VORLA_DEMO_PASSWORD\n";
            return 2;
        } else if (arg == "--demo-password-file") {
            std::ifstream in(value);
            std::string line;
            if (!in || !std::getline(in, line)) {
                std::cerr << "vorla-demo-server: cannot read the demo password from " << value << "\n";
                return 2;
            }
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty()) {
                std::cerr << "vorla-demo-server: the demo password file " << value << " holds no password\n";
                return 2;
            }
            demoPassword = line;
            passwordFromFile = true;
        } else if (arg == "--transfer-rate" && ParseNumber(value, 1024 * 1024, number) && number > 0) {
            options.minimumBytesPerSecond = static_cast<std::size_t>(number) * 1024;
        } else if (arg == "--upload-quota-mb" && ParseNumber(value, 1024 * 1024, number) && number > 0) {
            bounds.uploadBytesPerLoginDay = static_cast<unsigned long long>(number) << 20;
        } else if (arg == "--folder-quota-mb" && ParseNumber(value, 1024 * 1024, number) && number > 0) {
            bounds.folderBytes = static_cast<unsigned long long>(number) << 20;
        } else if (arg == "--printouts-per-minute" && ParseNumber(value, 100000, number) && number > 0) {
            bounds.printoutsPerMinute = static_cast<int>(number);
        } else if (arg == "--idle-seconds" && ParseNumber(value, 86400, number) && number > 0) {
            options.idleMilliseconds = static_cast<int>(number) * 1000;
        } else if (arg == "--frame-seconds" && ParseNumber(value, 3600, number) && number > 0) {
            options.frameMilliseconds = static_cast<int>(number) * 1000;
        } else if (arg == "--printout-hours" && ParseNumber(value, 24 * 3650, number) && number > 0) {
            vorla::demo::KeepPrintoutsFor(std::chrono::hours(number));
        } else {
            return Usage("bad argument " + arg + " " + value);
        }
    }

    if (const char* fromEnvironment = std::getenv("VORLA_DEMO_PASSWORD");
        !passwordFromFile && fromEnvironment != nullptr && *fromEnvironment != '\0')
        demoPassword = fromEnvironment;
    vorla::demo::SetFileBounds(bounds);

    if (options.encryption == 2 && options.desKey.empty()) {
        // Mode 2 with no key would serve everyone under an empty one.
        std::cerr << "vorla-demo-server: encryption mode 2 needs --des-key\n";
        return 2;
    }

    // Signals are taken by this thread alone, so the serving threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    vorla::demo::DemoDatabase database;
    std::string whyNot;
    if (!database.Open(dbPath, demoPassword, whyNot)) {
        std::cerr << "vorla-demo-server: " << whyNot << "\n";
        return 1;
    }
    // The file service serves the folder beside the database.
    options.fileFolder = vorla::demo::FileFolderOf(dbPath);
    if (!vorla::demo::PrepareServerFiles(database, options.fileFolder, whyNot)) {
        std::cerr << "vorla-demo-server: " << whyNot << "\n";
        return 1;
    }
    // The catalogue's kept index brought up to date before the first request: filed whole
    // for a file never filed or loaded in bulk, nothing read when it is current.
    vorla::demo::service::KeepCatalogIndexCurrent(database);
    vorla::demo::DemoServices services(database, today);
    vorla::demo::PrunePrintouts(database, services.Today());
    vorla::demo::DemoServer server(options, services);
    if (!server.Start(whyNot)) {
        std::cerr << "vorla-demo-server: " << whyNot << "\n";
        return 1;
    }
    std::cout << "LISTENING 127.0.0.1 " << server.Port() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    std::cerr << "vorla-demo-server: stopped" << std::endl;
    return 0;
}
