#pragma once
// A document as a request carries it (the cataloguing client sends its
// document this way): the document's number, its field count, and a text made
// of the library code and then, per line, a four-digit length and the line.
// Every request with a document block takes this value.
#include <cstddef>
#include <string>
#include <string_view>

namespace vorla::requests {

struct DocumentBlock {
    long documentNumber = 0;
    long fieldCount = 0;
    long totalLength = 0;  // how much of `text` is the block
    std::string text;

    // True when the stated length lies within the text and within a field of
    // `textWidth` characters; a request refuses any other block unsent.
    bool FitsField(int textWidth) const {
        return totalLength >= 0 && totalLength <= textWidth &&
               static_cast<std::size_t>(totalLength) <= text.size();
    }
    // The part of the text that is the block (call when FitsField).
    std::string_view Block() const {
        return std::string_view(text).substr(0, static_cast<std::size_t>(totalLength < 0 ? 0 : totalLength));
    }
};

}  // namespace vorla::requests
