#pragma once
// What every program's walk leaves out of its menus, with the reason: the commands
// that end the program or its connection, start another program or open the help
// browser (outside programs the demo does not have).
#include <string>
#include <utility>
#include <vector>

namespace vorla::test {

inline std::vector<std::pair<std::string, std::string>> SharedNotWalked() {
    return {
        {"Exit", "ends the program the walk runs in"},
        {"Connect to", "changes the library the walk is connected to"},
        {"Disconnect", "ends the connection the walk works on"},
        {"Acquisitions and serials", "starts another program"},
        {"Cataloguing", "starts another program"},
        {"Circulation", "starts another program"},
        {"Interlibrary loan", "starts another program"},
        {"Administration", "starts another program"},
        {"Close all programs", "ends every program"},
        {"Contents", "opens the help in the web browser, an outside program"},
        {"Index", "opens the help in the web browser, an outside program"},
        {"Reporting centre", "opens the reporting centre in the web browser, an outside program"},
        {"Context help", "waits for a click on a window to open its help in the web browser"},
    };
}

}  // namespace vorla::test
