#include "requests/ServiceRecord.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace vorla::requests {

ServiceRecord::ServiceRecord(std::string_view serviceCode, int wireLength)
    : serviceCode_(serviceCode), image_(static_cast<std::size_t>(wireLength), ' ') {}

ServiceRecord::~ServiceRecord() = default;

void ServiceRecord::Clear() {
    // The canonical image is the same for every record of one type and service
    // code (one layout may serve several codes): it is made the long way once
    // (blank image, unpack, service code, pack), and each clear after that
    // copies it and unpacks it: one pass over the fields instead of two (a long
    // record's rows are thousands of fields).
    static std::mutex mutex;
    static std::map<std::pair<std::type_index, std::string>, std::string, std::less<>> emptyImages;
    std::pair<std::type_index, std::string> kind(typeid(*this), serviceCode_);
    bool known = false;
    {
        std::lock_guard lock(mutex);
        if (const auto it = emptyImages.find(kind); it != emptyImages.end() && it->second.size() == image_.size()) {
            std::copy(it->second.begin(), it->second.end(), image_.begin());
            known = true;
        }
    }
    if (known) {
        Unpack();
        return;
    }
    std::fill(image_.begin(), image_.end(), ' ');
    Unpack();
    header.serviceCode = serviceCode_;
    Pack();
    std::lock_guard lock(mutex);
    emptyImages.insert_or_assign(std::move(kind), image_);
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
