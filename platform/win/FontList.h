#pragma once
// The font families installed on the machine, as the font list of a page set-up shows them.
// User-interface thread only (the application object must exist).
#include <string>
#include <vector>

namespace vorla::win {

struct InstalledFont {
    std::string face;
    bool scalable = false;  // outline fonts that draw at any size
    bool symbol = false;    // fonts of symbols rather than of a script
};

// In the order of the font database (alphabetical by family).
std::vector<InstalledFont> InstalledFonts();

}  // namespace vorla::win
