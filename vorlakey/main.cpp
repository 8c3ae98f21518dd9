// vorlakey: the on-screen keyboard of special characters. The composed line is
// always on the clipboard.
#include <filesystem>
#include <system_error>

#include "vorlakey/keyboard/KeyboardApp.h"

int main(int argc, char** argv) {
    // The program's own place, wherever it was started from.
    std::error_code error;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error || self.empty())
        self = argc > 0 && argv[0] ? argv[0] : "";
    vorla::keyboard::KeyboardApp app(vorla::keyboard::KeyboardRootOf(self));
    return app.Run();
}
