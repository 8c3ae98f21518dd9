#pragma once
// What the acquisitions records share: the printout fields, the flag letters,
// and the refusal of a key or code longer than its field (cut, it would name
// another budget, vendor or invoice).
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "requests/OperationTable.h"
#include "requests/PagedList.h"
#include "requests/PrintoutParams.h"
#include "requests/ServiceRequest.h"
#include "requests/TextList.h"

namespace vorla::murek {

// The field declarations. Amounts and rates name their types in full
// (vorla::Money, vorla::Rate): here Money and Rate declare fields.
using requests::Blank;
using requests::Block;
using requests::Exact;
using requests::FieldList;
using requests::Group;
using requests::Marker;
using requests::Money;
using requests::Number;
using requests::Rate;
using requests::Raw;
using requests::Text;

using requests::CountedList;
using requests::Delivered;
using requests::Extra;
using requests::FirstTooLong;  // the name of the first value longer than its field
using requests::InputText;
using requests::KeptList;
using requests::OperationRequest;
using requests::PagedListRequest;
using requests::PageLayout;
using requests::PrintoutParams;
using requests::Record;
using requests::RecordRequest;
using requests::RequestResult;
using requests::Send;
using requests::Singleton;

using PrintDevices = std::array<std::string, PrintoutParams::kDeviceCount>;
inline constexpr int kPrintDeviceWidth = 10;
inline constexpr int kPrintoutFileWidth = 100;

// The loaded printout parameters into a record's set-up number and device
// slots; each name is cut to its slot by the field.
inline void ApplyPrintout(const PrintoutParams& params, long& number, PrintDevices& devices) {
    number = params.number;
    devices = params.deviceNames;
}

inline std::string YesNo(bool yes) {
    return std::string(1, yes ? 'Y' : 'N');
}

// The width a record declares for one of its members.
template <class R, class M>
constexpr int WidthOf(M R::*member) {
    return R::Place(member).width;
}

}  // namespace vorla::murek
