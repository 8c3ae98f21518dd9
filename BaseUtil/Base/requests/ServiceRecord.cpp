#include "requests/ServiceRecord.h"

#include <algorithm>

namespace vorla::requests {

ServiceRecord::ServiceRecord(std::string_view serviceCode, int wireLength)
    : serviceCode_(serviceCode), image_(static_cast<std::size_t>(wireLength), ' ') {}

ServiceRecord::~ServiceRecord() = default;

void ServiceRecord::Clear() {
    std::fill(image_.begin(), image_.end(), ' ');
    Unpack();
    header.serviceCode = serviceCode_;
    Pack();
}

void ServiceRecord::SetImage(std::string_view bytes) {
    const std::size_t n = std::min(bytes.size(), image_.size());
    std::copy_n(bytes.data(), n, image_.begin());
    std::fill(image_.begin() + static_cast<std::ptrdiff_t>(n), image_.end(), ' ');
}

int ServiceRecord::OffsetOf(std::string_view name) const {
    for (const auto& field : Describe())
        if (field.name == name)
            return field.offset;
    return -1;
}

namespace {
std::vector<RecordRegistration>& Registrations() {
    static std::vector<RecordRegistration> all;
    return all;
}
}  // namespace

bool RecordRegistry::Add(RecordRegistration entry) {
    Registrations().push_back(std::move(entry));
    return true;
}

const std::vector<RecordRegistration>& RecordRegistry::All() {
    return Registrations();
}

}  // namespace vorla::requests
