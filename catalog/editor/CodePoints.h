#pragma once
// UTF-8 and the 32-bit code points the record model holds. Outside text
// (files, blocks, clipboard data) is read within bounds: a byte that does not
// begin a valid UTF-8 sequence becomes a blank, nothing is read past the end.
#include <cstddef>
#include <string>
#include <string_view>

namespace vorla::catalog {

// Decodes at most `maxCodePoints` code points; `cut` (when given) tells
// whether text was left over.
std::u32string DecodeUtf8(std::string_view bytes, std::size_t maxCodePoints = std::u32string::npos,
                          bool* cut = nullptr);
// Encodes whole characters; a value that is no character becomes a blank.
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);
// Encodes whole characters as long as they fit in `maxBytes`; `cut` tells whether some did not.
std::string EncodeUtf8Within(std::u32string_view text, std::size_t maxBytes, bool* cut = nullptr);
// A byte text as code points one for one (tags, scripts and codes are ASCII;
// any other byte is a blank).
std::u32string AsciiCodePoints(std::string_view text);

}  // namespace vorla::catalog
