// The number fields of a request, checked before a service reads them.
#include "tools/demo/DemoRequestFields.h"

#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo {

std::vector<requests::FieldInfo> NumberPlaces(const std::vector<requests::FieldInfo>& fields) {
    std::vector<requests::FieldInfo> places;
    for (const requests::FieldInfo& f : fields) {
        if (f.offset < requests::kHeaderLength || f.width <= 0 ||
            (f.codec != requests::Codec::Number && f.codec != requests::Codec::Money))
            continue;
        for (int i = 0; i < f.count; ++i) {
            requests::FieldInfo one = f;
            one.offset = f.offset + i * f.stride;
            one.count = 1;
            if (f.count > 1)
                one.name += "[" + std::to_string(i + 1) + "]";
            places.push_back(std::move(one));
        }
    }
    return places;
}

namespace {

bool IsNumberText(const char* bytes, int width) {
    // As the codec writes a number: its digits from the right, zeros before them, and a
    // negative number's sign after those zeros; a blank field is one nothing was sent in.
    int i = 0;
    while (i < width && bytes[i] == ' ') ++i;
    if (i == width)
        return true;
    const int start = i;
    while (i < width && bytes[i] == '0') ++i;
    if (i < width && (bytes[i] == '-' || bytes[i] == '+'))
        ++i;
    const int digits = i;
    while (i < width && bytes[i] >= '0' && bytes[i] <= '9') ++i;
    if (i == digits && (digits == start || bytes[digits - 1] != '0'))
        return false;
    while (i < width && bytes[i] == ' ') ++i;
    return i == width;
}

}  // namespace

std::string MisplacedNumber(const std::vector<requests::FieldInfo>& places, const std::string& image) {
    for (const requests::FieldInfo& f : places) {
        if (static_cast<std::size_t>(f.offset) + static_cast<std::size_t>(f.width) > image.size())
            return {};
        if (!IsNumberText(image.data() + f.offset, f.width))
            return f.name;
    }
    return {};
}

namespace service {

ServiceAnswer RefuseMisplacedNumber(const std::string& image, const std::string& field) {
    return Refuse(image, kStatusFailed, "The request's field \"" + field + "\" holds no number", "FIELD");
}

}  // namespace service

}  // namespace vorla::demo
