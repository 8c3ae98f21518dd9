#include "requests/ServiceRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vorla::requests {

ServiceRecord::ServiceRecord(std::string_view serviceCode, int wireLength)
    : serviceCode_(serviceCode), image_(static_cast<std::size_t>(wireLength), ' ') {}

ServiceRecord::~ServiceRecord() = default;

namespace {

// A record's empty image as runs of one byte: blanks and zeros with the service
// code among them, a few dozen runs where the image is tens of kilobytes.
struct ByteRun {
    char byte;
    std::uint32_t length;
};

std::vector<ByteRun> RunsOf(std::string_view image) {
    std::vector<ByteRun> runs;
    for (std::size_t i = 0; i < image.size();) {
        std::size_t j = i + 1;
        while (j < image.size() && image[j] == image[i])
            ++j;
        runs.push_back({image[i], static_cast<std::uint32_t>(j - i)});
        i = j;
    }
    runs.shrink_to_fit();
    return runs;
}

}  // namespace

void ServiceRecord::Clear() {
    // The canonical image is the same for every record of one type and service
    // code (one layout may serve several codes): it is made the long way once
    // (blank image, unpack, service code, pack) and kept as its runs of bytes;
    // each clear after that writes those runs and unpacks them: one pass over
    // the fields instead of two (a long record's rows are thousands of fields).
    static std::mutex mutex;
    static std::map<std::pair<std::type_index, std::string>, std::vector<ByteRun>, std::less<>> emptyImages;
    std::pair<std::type_index, std::string> kind(typeid(*this), serviceCode_);
    bool known = false;
    {
        std::lock_guard lock(mutex);
        if (const auto it = emptyImages.find(kind); it != emptyImages.end()) {
            std::size_t length = 0;
            for (const ByteRun& run : it->second)
                length += run.length;
            if (length == image_.size()) {
                char* out = image_.data();
                for (const ByteRun& run : it->second) {
                    std::memset(out, run.byte, run.length);
                    out += run.length;
                }
                known = true;
            }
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
    emptyImages.insert_or_assign(std::move(kind), RunsOf(image_));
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
