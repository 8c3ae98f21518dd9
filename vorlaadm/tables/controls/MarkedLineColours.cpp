/*
 * Serves the two colours from a cache keyed by the settings file's existence, write time and size.
 * Every Get queries the file's state, and only a difference from the remembered state makes it
 * read the two keys again.
 */
#include "vorlaadm/tables/controls/MarkedLineColours.h"

#include "core/ClientSettings.h"
#include "platform/fs/Files.h"
#include "platform/profile/IniFile.h"
#include "vorlaadm/tables/controls/TableDifferences.h"

namespace vorlaadm::tables {

MarkedLineColours::MarkedLineColours(std::string settingsPath)
    : path_(settingsPath.empty() ? DefaultPath() : std::move(settingsPath)) {}

std::string MarkedLineColours::DefaultPath() {
    std::string path;
    MakeProgramPathFor(6, path, {"Tab", "Vorlaadm.ini"});
    return path;
}

LineColours MarkedLineColours::Get() {
    namespace fs = std::filesystem;
    // With an error code the file queries report failure here instead of throwing into a repaint.
    std::error_code ec;
    const fs::path file(vorla::platform::ResolvePath(path_));
    const bool exists = fs::exists(file, ec);
    // A missing file counts as default time and size 0, so the defaults are cached too, and a file
    // that appears later causes a new read.
    const fs::file_time_type time = exists ? fs::last_write_time(file, ec) : fs::file_time_type{};
    const std::uintmax_t size = exists ? fs::file_size(file, ec) : 0;
    if (known_ && exists == existed_ && time == time_ && size == size_)
        return colours_;
    ++reads_;
    colours_.text = ColourByPosition(vorla::platform::ReadProfileString(path_, "TableMarkedLines", "FgColor", "000,128,000", 255));
    colours_.background =
        ColourByPosition(vorla::platform::ReadProfileString(path_, "TableMarkedLines", "BkColor", "255,255,128", 255));
    known_ = true;
    existed_ = exists;
    time_ = time;
    size_ = size;
    return colours_;
}

}  // namespace vorlaadm::tables
