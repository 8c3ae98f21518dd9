// The generated tables: their shape and the rows the clients rely on.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "bidi/glyphett/CharTables.h"
#include "bidi/glyphett/Glyphett.h"

namespace vorla::glyphett {
namespace {

// The first level has 12416 - 520 * 16 = 4096 entries, one for each 16 code units of the 65536. An
// entry with kWholeBlock set carries in its low 15 bits the record shared by the whole block;
// without the flag it is the position in CharIndex of 16 record numbers. The 3576 whole blocks and
// 520 split ones add up to 4096.
TEST(CharTables, IndexHasTwoLevelsOfTheExpectedSize) {
    EXPECT_EQ(CharIndexSize, 12416u);
    std::size_t wholeBlocks = 0;
    for (std::size_t i = 0; i < kFirstLevelSize; ++i) {
        const std::uint16_t entry = CharIndex[i];
        if (entry & kWholeBlock) {
            ++wholeBlocks;
            EXPECT_LT(entry & 0x7FFFu, CharRecordCount) << "block " << i;
        } else {
            // A smaller value would point back into the first level, whose entries are not plain
            // record numbers.
            EXPECT_GE(entry, kFirstLevelSize) << "block " << i;
            // All 16 entries must lie inside the index. The sum is computed as unsigned int, so it
            // cannot wrap at 16 bits.
            EXPECT_LE(entry + 16u, CharIndexSize) << "block " << i;
        }
    }
    EXPECT_EQ(wholeBlocks, 3576u);
    EXPECT_EQ((CharIndexSize - kFirstLevelSize) / 16, 520u);
    // Second-level entries are record numbers without a flag, so they are compared unmasked.
    for (std::size_t i = kFirstLevelSize; i < CharIndexSize; ++i) {
        EXPECT_LT(CharIndex[i], CharRecordCount) << "entry " << i;
    }
}

TEST(CharTables, RecordZeroStandsForUnlistedCodePoints) {
    const CharRecord& zero = CharRecordTable[0];
    EXPECT_EQ(zero.category, 0);
    EXPECT_EQ(zero.bidiClass, 0);
    EXPECT_EQ(zero.decomposition1, 0);
    EXPECT_EQ(zero.caseDelta, 0);
    // U+4E01 and U+AC01 lie inside ranges for which the database lists only the first and last
    // code point, so they count as unlisted too. Comparing addresses shows that the lookup gives
    // record 0 itself and not another record with equal fields.
    for (char16_t c : {u'\u0500', u'\u4E01', u'\uAC01', char16_t{0xD801}, u'\uE001', u'\uFFFF'}) {
        EXPECT_EQ(&LookupRecord(c), &CharRecordTable[0]) << std::hex << int(c);
    }
}

// Record numbers must leave the top bit of a 16-bit index entry free, because the first level uses
// it as the whole-block flag.
TEST(CharTables, RecordsAreDistinctAndNumberableInFifteenBits) {
    EXPECT_LT(CharRecordCount, 0x8000u);
    // A field added to CharRecord has to be added here as well, or two records that differ only in
    // that field would be reported as repeats.
    auto key = [](const CharRecord& r) {
        return std::tuple(r.category, r.combiningClass, r.bidiClass, r.decomposition1, r.decomposition2,
                          r.caseDelta, r.flags);
    };
    std::set<decltype(key(CharRecordTable[0]))> seen;
    for (std::size_t i = 0; i < CharRecordCount; ++i) {
        EXPECT_TRUE(seen.insert(key(CharRecordTable[i])).second) << "record " << i << " repeats another";
    }
}

TEST(CharTables, EveryRecordStaysWithinItsRanges) {
    for (std::size_t i = 0; i < CharRecordCount; ++i) {
        const CharRecord& r = CharRecordTable[i];
        EXPECT_LE(r.category, 30);
        EXPECT_NE(r.category, 17);
        EXPECT_LE(r.bidiClass, 19);
        // kPartnerAbove is the only flag bit in use.
        EXPECT_EQ(r.flags & ~kPartnerAbove, 0) << "record " << i;
        // With this marker decomposition2 is a position in DecompositionLists and not a character,
        // so it must stay below the number of units there.
        if (r.decomposition1 == kLongDecomposition) {
            EXPECT_LT(r.decomposition2, DecompositionUnits) << "record " << i;
        }
    }
}

// The lists lie back to back, each closed by kDecompositionListEnd. One or two units fit into the
// record itself, which is why a list has at least three.
TEST(CharTables, LongDecompositionsHoldThreeToEighteenUnits) {
    std::size_t lists = 0;
    std::size_t length = 0;
    for (std::size_t i = 0; i < DecompositionUnits; ++i) {
        if (DecompositionLists[i] == kDecompositionListEnd) {
            EXPECT_GE(length, 3u);
            EXPECT_LE(length, 18u);
            ++lists;
            length = 0;
        } else {
            ++length;
        }
    }
    // A count left over means the last list has no end mark, and a reader that stops only at the
    // mark would run off the array.
    EXPECT_EQ(length, 0u) << "last list unterminated";
    EXPECT_EQ(lists, 441u);
    EXPECT_EQ(DecompositionCount, 441u);
}

struct PropertyRow {
    char16_t c;
    int category;
    int bidi;
    int combining;
};

class CharProperties : public testing::TestWithParam<PropertyRow> {};

TEST_P(CharProperties, MatchTheDatabase) {
    const PropertyRow& row = GetParam();
    const CharRecord& r = LookupRecord(row.c);
    EXPECT_EQ(r.category, row.category);
    EXPECT_EQ(r.bidiClass, row.bidi);
    EXPECT_EQ(r.combiningClass, row.combining);
}

// The values follow the 3.0 database, so newer data would break some rows: there plus, hyphen and
// slash have other classes and U+0500 is assigned. U+4E00 and U+9FA5 are the listed ends of a
// range, while U+4E01 between them has no record of its own.
INSTANTIATE_TEST_SUITE_P(
    TellingRows, CharProperties,
    testing::Values(PropertyRow{u'\u0009', kCc, kS, 0}, PropertyRow{u'\u000A', kCc, kB, 0},
                    PropertyRow{u'\u000D', kCc, kB, 0}, PropertyRow{u'\u0020', kZs, kWS, 0},
                    PropertyRow{u'\u002B', kSm, kET, 0}, PropertyRow{u'\u002D', kPd, kET, 0},
                    PropertyRow{u'\u002F', kPo, kES, 0}, PropertyRow{u'\u002C', kPo, kCS, 0},
                    PropertyRow{u'\u002E', kPo, kCS, 0}, PropertyRow{u'\u003A', kPo, kCS, 0},
                    PropertyRow{u'\u0030', kNd, kEN, 0}, PropertyRow{u'\u0041', kLu, kL, 0},
                    PropertyRow{u'\u0061', kLl, kL, 0}, PropertyRow{u'\u00A0', kZs, kCS, 0},
                    PropertyRow{u'\u0300', kMn, kNSM, 230}, PropertyRow{u'\u05D0', kLo, kR, 0},
                    PropertyRow{u'\u0627', kLo, kAL, 0}, PropertyRow{u'\u0660', kNd, kAN, 0},
                    PropertyRow{u'\u06F0', kNd, kEN, 0}, PropertyRow{u'\u200E', kCf, kL, 0},
                    PropertyRow{u'\u200F', kCf, kR, 0}, PropertyRow{u'\u202A', kCf, kLRE, 0},
                    PropertyRow{u'\u202B', kCf, kRLE, 0}, PropertyRow{u'\u202C', kCf, kPDF, 0},
                    PropertyRow{u'\u202D', kCf, kLRO, 0}, PropertyRow{u'\u202E', kCf, kRLO, 0},
                    PropertyRow{u'\u2028', kZl, kWS, 0}, PropertyRow{u'\u2029', kZp, kB, 0},
                    PropertyRow{u'\uFF21', kLu, kL, 0}, PropertyRow{u'\u4E00', kLo, kL, 0},
                    PropertyRow{u'\u4E01', 0, 0, 0}, PropertyRow{u'\u9FA5', kLo, kL, 0},
                    PropertyRow{u'\uAC00', kLo, kL, 0}, PropertyRow{u'\uD7A3', kLo, kL, 0},
                    PropertyRow{u'\u0500', 0, 0, 0}));

struct CaseRow {
    char16_t c;
    int delta;
    int flags;
};

// The delta is a distance without sign, and kPartnerAbove gives the direction. U+0195 has the
// flag, so its partner is 0x0195 + 97 = 0x01F6; U+01F6 lacks it and goes 97 down again. A delta of
// 0 means no single-unit partner, as for U+00DF.
TEST(CharTables, CaseDeltasPointAtThePartner) {
    const CaseRow rows[] = {
        {u'A', 32, kPartnerAbove}, {u'a', 32, 0},           {u'\u01F6', 97, 0},
        {u'\u0195', 97, kPartnerAbove}, {u'\u00DF', 0, 0},  {u'1', 0, 0},
    };
    for (const CaseRow& row : rows) {
        const CharRecord& r = LookupRecord(row.c);
        EXPECT_EQ(r.caseDelta, row.delta) << std::hex << int(row.c);
        EXPECT_EQ(r.flags, row.flags) << std::hex << int(row.c);
    }
}

// Undoes one step only, without decomposing the result further: U+01D5 gives U+00DC and U+0304,
// although U+00DC has a decomposition too. A first field of 0 means there is none, and a second
// field of 0 means a single unit.
std::vector<std::uint16_t> ImmediateDecomposition(char16_t c) {
    const CharRecord& r = LookupRecord(c);
    std::vector<std::uint16_t> units;
    if (r.decomposition1 == kLongDecomposition) {
        // Nothing but the end mark stops this loop, so it depends on every list being terminated.
        for (std::size_t i = r.decomposition2; DecompositionLists[i] != kDecompositionListEnd; ++i) {
            units.push_back(DecompositionLists[i]);
        }
    } else if (r.decomposition1 != 0) {
        units.push_back(r.decomposition1);
        if (r.decomposition2 != 0) {
            units.push_back(r.decomposition2);
        }
    }
    return units;
}

// The database marks some mappings with a tag such as <noBreak> or <wide>, which the table does
// not keep, so U+00A0 yields a plain space. U+00BC has three units and so is read from the lists,
// while U+01D5 is read from its record.
TEST(CharTables, DecompositionsKeepTheirUnitsWithoutTags) {
    using Units = std::vector<std::uint16_t>;
    EXPECT_EQ(ImmediateDecomposition(u'\u00A0'), (Units{0x0020}));
    EXPECT_EQ(ImmediateDecomposition(u'\u00BC'), (Units{0x0031, 0x2044, 0x0034}));
    EXPECT_EQ(ImmediateDecomposition(u'\u01D5'), (Units{0x00DC, 0x0304}));
    EXPECT_EQ(ImmediateDecomposition(u'\uFF21'), (Units{0x0041}));
    EXPECT_EQ(ImmediateDecomposition(u'\uFDFA').size(), 18u);
    // Corrected only after 3.0: the table keeps the 3.0 mapping.
    EXPECT_EQ(ImmediateDecomposition(u'\uF951'), (Units{0x96FB}));
    EXPECT_EQ(ImmediateDecomposition(u'A'), (Units{}));
}

}  // namespace
}  // namespace vorla::glyphett
