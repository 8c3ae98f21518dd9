#pragma once
// The stand-in fixture with readers of what the server received: a declared
// field of the last request, by its name.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "FakeContext.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests::test {

class RoundTripTest : public vorla::test::StandInServiceFixture {
  protected:
    std::string Last() const { return ReceivedLast(); }

    // The bytes of a declared field (the `index`th element of a repeated one)
    // in an image of record R.
    template <class R>
    static std::string Field(const std::string& image, std::string_view name, int index = 0) {
        R r;
        for (const auto& f : r.Describe()) {
            if (f.name == name) {
                const std::size_t at = static_cast<std::size_t>(f.offset + index * f.stride);
                if (at + static_cast<std::size_t>(f.width) > image.size())
                    return "(past the image)";
                return image.substr(at, static_cast<std::size_t>(f.width));
            }
        }
        ADD_FAILURE() << "no field " << name << " in " << R::kServiceCode;
        return {};
    }
};

inline std::string Zeros(std::size_t n) {
    return std::string(n, '0');
}
inline std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

}  // namespace vorla::requests::test
