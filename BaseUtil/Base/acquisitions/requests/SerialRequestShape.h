#pragma once
// What the serials and item requests share: the printout block that services
// which have the server write a printout carry first in their bodies, the
// printout file name a request keeps from a reply, and the server's warning
// status after which some of them still read their reply.
#include <array>
#include <string>
#include <string_view>

#include "requests/PagedList.h"
#include "requests/PrintoutParams.h"
#include "requests/RecordLayout.h"

namespace vorla::murek {

using requests::PrintoutParams;

// Print set-up number, the printout file the server wrote, ten device names.
struct SerialPrintoutBlock {
    static constexpr int kFileWidth = 100;
    static constexpr int kDeviceWidth = 10;

    long number = 0;
    std::string file;
    std::array<std::string, PrintoutParams::kDeviceCount> devices;

    static constexpr auto Fields() {
        using namespace requests;
        return FieldList(Number("print set-up number", 2, &SerialPrintoutBlock::number),
                         Text("printout file", kFileWidth, &SerialPrintoutBlock::file),
                         Text("device names", kDeviceWidth, &SerialPrintoutBlock::devices));
    }
    // The caller's parameters; the file name is the reply's.
    void Apply(const PrintoutParams& params) {
        number = params.number;
        devices = params.deviceNames;
    }
};
static_assert(requests::LayoutWidth<SerialPrintoutBlock>() == 202);

// The server's warning: the arrival services still read their reply on it.
inline constexpr long kSerialWarningStatus = 99;
inline bool SerialDeliveredWithWarning(long status) {
    return status == 0 || status == kSerialWarningStatus;
}

inline std::string SerialYesNo(bool flag) {
    return flag ? "Y" : "N";
}

// The printout file a reply named. The client fetches and prints it, so a
// name that is not a plain file name on the server is not kept (Bad()).
class KeptPrintFile {
  public:
    void Take(const std::string& name);
    const std::string& Name() const { return name_; }
    bool Bad() const { return bad_; }

  private:
    std::string name_;
    bool bad_ = false;
};

// The first text longer than its field (a key cut to its width would name
// another record); empty when all fit.
using requests::FirstTooLong;
using requests::InputText;

}  // namespace vorla::murek
