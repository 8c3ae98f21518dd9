#include "requests/ServiceRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vorla::requests {

ServiceRecord::ServiceRecord(std::string_view serviceCode, int wireLength)
    : serviceCode_(serviceCode), wireLength_(wireLength) {}

ServiceRecord::~ServiceRecord() = default;

namespace {

// A record's empty image as runs of one byte: blanks and zeros with the service
// code among them, a few dozen runs where the image is tens of kilobytes.
std::vector<ServiceRecord::ByteRun> RunsOf(std::string_view image) {
    std::vector<ServiceRecord::ByteRun> runs;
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

void WriteRuns(const std::vector<ServiceRecord::ByteRun>& runs, char* out) {
    for (const ServiceRecord::ByteRun& run : runs) {
        std::memset(out, run.byte, run.length);
        out += run.length;
    }
}

}  // namespace

void ServiceRecord::MakeImage() const {
    image_.assign(static_cast<std::size_t>(wireLength_), ' ');
    if (emptyRuns_ != nullptr)
        WriteRuns(*emptyRuns_, image_.data());
}

void ServiceRecord::Clear() {
    // The canonical image is the same for every record of one type and service
    // code (one layout may serve several codes): it is made the long way once
    // (blank image, unpack, service code, pack) and kept as its runs of bytes;
    // each clear after that writes those runs and unpacks them: one pass over
    // the fields instead of two (a long record's rows are thousands of fields).
    // A record whose image is not made yet stays so: it is unpacked from a
    // scratch image given back at once, and makes its own at its first pack.
    static std::mutex mutex;
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const std::vector<ByteRun>>,
                    std::less<>>
        emptyImages;
    std::pair<std::type_index, std::string> kind(typeid(*this), serviceCode_);
    std::shared_ptr<const std::vector<ByteRun>> runs;
    {
        std::lock_guard lock(mutex);
        if (const auto it = emptyImages.find(kind); it != emptyImages.end()) {
            std::size_t length = 0;
            for (const ByteRun& run : *it->second)
                length += run.length;
            if (length == static_cast<std::size_t>(wireLength_))
                runs = it->second;
        }
    }
    const bool ownImage = !image_.empty();
    std::unique_ptr<char[]> scratch;
    if (!ownImage)
        scratch = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(wireLength_));
    char* image = ownImage ? image_.data() : scratch.get();
    if (runs != nullptr) {
        WriteRuns(*runs, image);
        UnpackImage(image);
    } else {
        std::memset(image, ' ', static_cast<std::size_t>(wireLength_));
        UnpackImage(image);
        header.serviceCode = serviceCode_;
        PackImage(image);
        runs = std::make_shared<const std::vector<ByteRun>>(
            RunsOf(std::string_view(image, static_cast<std::size_t>(wireLength_))));
        std::lock_guard lock(mutex);
        emptyImages.insert_or_assign(std::move(kind), runs);
    }
    emptyRuns_ = std::move(runs);
}

void ServiceRecord::ReleaseImage() {
    std::string().swap(image_);
    Clear();
}

void ServiceRecord::SetImage(std::string_view bytes) {
    const std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(wireLength_));
    image_.assign(bytes.data(), n);
    image_.resize(static_cast<std::size_t>(wireLength_), ' ');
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
