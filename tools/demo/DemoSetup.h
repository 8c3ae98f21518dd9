#pragma once
// The client's settings for a demo installation: the library.ini lines of the
// demo library and the version library, the circulation client's per_lib.ini,
// the transport modes matching the server, a demo profile selected for the
// user and the profile's stored login. Everything is written through the
// client core's own writers, below the given root and profile folder.
#include <string>

namespace vorla::demo {

// The program kind of a client program's name ("pelvo", "catalog", "murek", "norrel",
// "vorlaadm"); 0 for any other name.
int DemoProgramKind(const std::string& program);

struct DemoSetupOptions {
    std::string program = "pelvo";  // whose per-library list is written
    std::string root;               // the installation tree
    std::string profileDirectory;   // made private to its owner when missing
    std::string profileName = "DEMO";
    std::string libraryCode = "DEMO";
    std::string libraryName = "Vorla Demo Library";
    int port = 0;
    int compression = 3;
    int encryption = 0;
    std::string user = "DEMO";
    std::string password = "demo";
    // A run beside another one that shares its server: the libraries library.ini names
    // for the other run's programs stay beside this program's own.
    bool beside = false;
};

// What the administration client's library configuration shows of an installation:
// the per_lib.ini of every client laid out in the tree below `root`, the copies of
// each program's settings and print set-up as delivered (<program>.sav), and the
// profile's locate.dat and SearBase.dat. A file that is there already is left as it
// is. Needs the install root and the profile set.
bool WriteInstallationConfiguration(const std::string& root, const std::string& library, std::string& whyNot);

// True when every file is written; otherwise false with the reason.
bool WriteDemoSettings(const DemoSetupOptions& options, std::string& whyNot);

}  // namespace vorla::demo
