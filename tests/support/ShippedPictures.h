#pragma once
// The pictures the build makes from the icon theme (tools/icons: tool-bar bitmaps,
// TBarBmp.dat, the definition bar's families, tab and status-bar pictures), laid over a
// test's installation tree as the tree target lays them over the shipped files. The test
// targets define VORLA_TEST_ICONS_DIR and depend on the pictures.
#include <filesystem>
#include <string>

namespace vorla::test {

inline void CopyShippedPictures(const std::filesystem::path& root, const std::string& program = "vorlacom") {
    const std::filesystem::path pictures = std::filesystem::path(VORLA_TEST_ICONS_DIR) / program;
    if (std::filesystem::exists(pictures))
        std::filesystem::copy(pictures, root / program,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
}

// Only the tree and list pictures the code knows by number (vorlacom/Bmp/Images), for
// fixtures whose dialogs show them without a whole installation tree.
inline void CopyShippedImages(const std::filesystem::path& root) {
    const std::filesystem::path images = std::filesystem::path(VORLA_TEST_ICONS_DIR) / "vorlacom" / "Bmp" / "Images";
    if (std::filesystem::exists(images)) {
        std::filesystem::create_directories(root / "vorlacom" / "Bmp");
        std::filesystem::copy(images, root / "vorlacom" / "Bmp" / "Images",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace vorla::test
