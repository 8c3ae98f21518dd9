/*
 * Guards the fields of cataloguing requests whose content is shorter or longer than their width:
 * texts cut to a limit, document blocks taken by a stated length, and lists of four-digit codes
 * behind a two-digit count. Lengths and counts from a reply are held to what is really there, and
 * the caller is told when they did not agree.
 */
#include "catalog/records/requests/CatalogRoad.h"

#include <algorithm>

#include "core/DigitField.h"

namespace vorla::catalog {

std::string CutToWholeCharacter(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return std::string(text);
    // text[limit] is the first byte left out, and it exists because the text is longer. With 61 C3
    // A9 and a limit of 2, that byte is A9, so the end moves back to 1 and only 61 is kept.
    std::size_t end = limit;
    // Step back over continuation bytes to the lead byte of the cut character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

// The result judges the stated length against the field only. A length of 500 with 480 bytes of
// text gives true, and totalLength becomes 480.
bool TakeBlock(long number, long fieldCount, long length, const std::string& text, DocumentBlock& block) {
    const bool honest = length >= 0 && length <= kBlockTextWidth;
    const std::size_t kept = std::min<std::size_t>(
        static_cast<std::size_t>(std::clamp<long>(length, 0, kBlockTextWidth)), text.size());
    block.documentNumber = number;
    block.fieldCount = fieldCount;
    block.text.assign(text, 0, kept);
    block.totalLength = static_cast<long>(kept);
    return honest;
}

void KeptCodes::Take(std::string_view field) {
    codes = OverrideSelection::Read(field);
    std::size_t announced = 0;
    const bool digits = field.size() >= 2 && ReadDigits(field.substr(0, 2), announced);
    // An empty field is an empty list; anything else must state its count.
    cut =
        field.empty() ? false : !digits || announced > static_cast<std::size_t>(OverrideSelection::kMaxCodes);
}

std::vector<int> KeptCodes::Values() const {
    std::vector<int> values;
    for (int i = 0; i < codes.Count(); ++i) values.push_back(codes.Code(i));
    return values;
}

bool MakeCodeList(const std::vector<int>& codes, OverrideSelection& list) {
    if (codes.size() > static_cast<std::size_t>(OverrideSelection::kMaxCodes))
        return false;
    // Codes 7 and 120 give "0200070120" followed by zeros. The list is assigned only after every
    // code has passed its range check.
    std::string text(OverrideSelection::kWidth, '0');
    text[0] = static_cast<char>('0' + codes.size() / 10);
    text[1] = static_cast<char>('0' + codes.size() % 10);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        int code = codes[i];
        if (code < 0 || code > 9999)
            return false;
        for (int d = 3; d >= 0; --d) {
            text[2 + i * 4 + static_cast<std::size_t>(d)] = static_cast<char>('0' + code % 10);
            code /= 10;
        }
    }
    list = OverrideSelection::Read(text);
    return true;
}

}  // namespace vorla::catalog
