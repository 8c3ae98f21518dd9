#pragma once
// The number fields of a request, checked before a service reads them: a request that
// holds a text where its layout has a number was packed against another layout (fields
// swapped, shifted or cut), and what the service would read from it is not what the
// client meant, so it is refused, naming the field.
#include <string>
#include <vector>

#include "requests/ServiceRecord.h"

namespace vorla::demo {

// The body's number and money fields of a record's layout, each element by its place.
std::vector<requests::FieldInfo> NumberPlaces(const std::vector<requests::FieldInfo>& fields);

// The name of the first of `places` whose bytes in `image` are neither blanks nor a
// number (digits, a sign among them as the codec writes one, blanks around them); empty when every
// one is, or when the image is shorter than a place.
std::string MisplacedNumber(const std::vector<requests::FieldInfo>& places, const std::string& image);

// Record type R's number places, found once.
template <class R>
const std::vector<requests::FieldInfo>& NumberPlacesOf() {
    static const std::vector<requests::FieldInfo> places = NumberPlaces(requests::MakeRecord<R>()->Describe());
    return places;
}

}  // namespace vorla::demo
