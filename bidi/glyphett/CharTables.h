#pragma once
// Constant character tables of the character-class library, generated from the
// Unicode Character Database 3.0 by gen/make_tables.py (see CharTables.cpp).
#include <cstddef>
#include <cstdint>

namespace vorla::glyphett {

// One record per distinct set of character properties; most code points of a
// block share one, which keeps the tables small.
struct CharRecord {
    std::uint8_t category;        // general category, numbered as in CharCategory
    std::uint8_t combiningClass;  // canonical combining class, 0..255
    std::uint8_t bidiClass;       // bidirectional class, numbered as in BidiClass
    std::uint16_t decomposition1;  // 0 none, kLongDecomposition, else the first unit
    std::uint16_t decomposition2;  // second unit, or the list start of a long decomposition
    std::uint16_t caseDelta;       // distance to the simple case partner, 0 when none
    std::uint8_t flags;            // kPartnerAbove or 0
};

inline constexpr std::uint16_t kLongDecomposition = 0xFFFF;
inline constexpr std::uint16_t kDecompositionListEnd = 0xFFFF;
inline constexpr std::uint8_t kPartnerAbove = 2;
inline constexpr std::uint16_t kWholeBlock = 0x8000;
inline constexpr std::size_t kFirstLevelSize = 0x1000;

extern const CharRecord CharRecordTable[];
extern const std::size_t CharRecordCount;
// First level: one entry per 16 code points; with kWholeBlock set it holds the
// record number of the whole block, otherwise the position of a 16-entry block.
extern const std::uint16_t CharIndex[];
extern const std::size_t CharIndexSize;
extern const std::uint16_t DecompositionLists[];
extern const std::size_t DecompositionUnits;
extern const std::size_t DecompositionCount;

// The record of code unit c; unlisted code points get the all-zero record.
inline const CharRecord& LookupRecord(char16_t c) {
    const std::uint16_t entry = CharIndex[c >> 4];
    const std::uint16_t number = (entry & kWholeBlock) ? (entry & 0x7FFF) : CharIndex[entry + (c & 15)];
    return CharRecordTable[number];
}

}  // namespace vorla::glyphett
