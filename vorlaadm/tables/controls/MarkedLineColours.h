#pragma once
// The colours of marked table lines, [TableMarkedLines] FgColor and BkColor of the
// administration client's settings file. Read once and kept until the file changes (its
// time or size), so a changed file shows at the next repaint without reading the file for
// every painted cell. A missing file or key gives the defaults.
#include <cstdint>
#include <filesystem>
#include <string>

namespace vorlaadm::tables {

struct LineColours {
    std::uint32_t text = 0;
    std::uint32_t background = 0;
    friend bool operator==(const LineColours&, const LineColours&) = default;
};

class MarkedLineColours {
  public:
    explicit MarkedLineColours(std::string settingsPath = {});
    // The installation's Tab/Vorlaadm.ini of the administration client.
    static std::string DefaultPath();

    LineColours Get();
    int Reads() const { return reads_; }

  private:
    std::string path_;
    bool known_ = false;
    bool existed_ = false;
    std::filesystem::file_time_type time_{};
    std::uintmax_t size_ = 0;
    LineColours colours_;
    int reads_ = 0;
};

}  // namespace vorlaadm::tables
