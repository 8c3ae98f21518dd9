#pragma once
// The print manager's parameters of one printout form name, as the requests
// that have the server prepare a printout carry them. A plain value: the print
// manager fills it, each record places it where its service wants it.
#include <array>
#include <string>

namespace vorla::requests {

struct PrintoutParams {
    static constexpr int kDeviceCount = 10;
    static constexpr long kMaxNumber = 99;  // two digits on the wire

    long number = 0;                                    // print set-up number
    std::array<std::string, kDeviceCount> deviceNames;  // printer names, each cut to its slot
};

}  // namespace vorla::requests
