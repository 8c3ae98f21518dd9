#include "requests/PickListServices.h"

namespace vorla::requests {

std::string VendorTypeLetter(int vendorType) {
    switch (vendorType) {
        case 2:
            return "A";
        case 3:
            return "I";
        case 4:
            return "B";
        default:
            return " ";
    }
}

std::string VendorTypeSubFunction(std::string_view name, std::string_view letter) {
    constexpr std::size_t kNameWidth = 9;
    std::string sub(name.substr(0, kNameWidth));
    sub.resize(kNameWidth, ' ');
    sub += letter.empty() ? ' ' : letter.front();
    return sub;
}

}  // namespace vorla::requests
