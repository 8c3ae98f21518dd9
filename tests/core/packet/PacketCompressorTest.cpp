/*
 * Checks that run-length packing yields exact bytes, that unpacking restores them, and that
 * damaged data gives a status and an empty output. In modes 1 to 3 the packed form starts with six
 * decimal digits for the input length; mode 1 packs blanks behind a backslash, mode 2 packs zeros
 * behind a slash, and mode 3 runs mode 2 over the whole mode 1 result, digits included. Fixed
 * cases pin the format, then seeded random and damaged inputs go through the same calls. The last
 * tests leave the digits out and compare PackRuns and UnpackRuns with byte-at-a-time reference
 * functions, which must change whenever the format does.
 */
#include "core/PacketCompressor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vorla {
namespace {

// Takes numbers so that a count byte can sit next to any text. In a literal, a hex escape would
// swallow following hex digits such as the "b" in "ab", and a zero byte would end the string
// early; push_back keeps both intact.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

struct PackCase {
    const char* name;
    int mode;
    std::string in;
    std::string packed;
};

class PackedForm : public ::testing::TestWithParam<PackCase> {};

// Compares the packed bytes themselves as well as the round trip, because a packer and unpacker
// that shared the same mistake would still restore the input. Both calls must be given the same
// prefix and mode, since the packed data records neither.
TEST_P(PackedForm, PacksExactlyAndRestores) {
    const PackCase& c = GetParam();
    PacketCompressor compressor;
    std::string out;
    EXPECT_EQ(compressor.Compress(c.in, out, 0, c.mode), static_cast<int>(c.packed.size()));
    EXPECT_EQ(out, c.packed);
    std::string back;
    EXPECT_EQ(compressor.Decompress(out, back, 0, c.mode), static_cast<int>(c.in.size()));
    EXPECT_EQ(back, c.in);
}

// For 300 blanks, 300 % 255 = 45, so the pair with count 45 comes first and one pair with 255
// follows. In the mode 3 case, "A", 47 blanks and "B" first become "000049A", a backslash, byte 47
// and "B", ten bytes in all. Byte 47 is the slash, so the second stage escapes it with count 1,
// turns the four leading zeros into a pair with count 4, and puts "000010" in front. "ab  c" would
// pack to five bytes, no shorter than the input, so it stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Modes, PackedForm,
    ::testing::Values(PackCase{"OnlyBlanksLeaveDigitsAlone", 1, std::string(10, ' '), "000010"},
                      PackCase{"RemainderPairBeforeFullPairs", 1, "ab" + std::string(300, ' ') + "c",
                               "000303ab" + Bytes({'\\', 45, '\\', 255}) + "c"},
                      PackCase{"Run256IsOneBlankAndFullPair", 1, "x" + std::string(256, ' ') + "y",
                               "000258x " + Bytes({'\\', 255}) + "y"},
                      PackCase{"Run255IsOneFullPair", 1, "x" + std::string(255, ' ') + "y",
                               "000257x" + Bytes({'\\', 255}) + "y"},
                      PackCase{"SingleBlankStaysTwoBlanksPack", 1, "a b  c" + std::string(10, ' ') + "d",
                               "000017a b" + Bytes({'\\', 2}) + "c" + Bytes({'\\', 10}) + "d"},
                      PackCase{"BackslashesAreEscaped", 1, "a\\b" + std::string(10, ' ') + "c",
                               "000014a" + Bytes({'\\', 1}) + "b" + Bytes({'\\', 10}) + "c"},
                      PackCase{"NoRunsGivesInputUnchanged", 1, "abcdef", "000006abcdef"},
                      PackCase{"PackingThatGrowsGivesUp", 1, "\\\\\\", "000003\\\\\\"},
                      PackCase{"ZeroRunsInModeTwo", 2, "12" + std::string(20, '0') + "3",
                               "00002312" + Bytes({'/', 20}) + "3"},
                      PackCase{"SlashEscapedInModeTwo", 2, "a/b" + std::string(5, '0') + "c",
                               "000009a" + Bytes({'/', 1}) + "b" + Bytes({'/', 5}) + "c"},
                      PackCase{"TrailingZerosDropped", 2, "77" + std::string(30, '0'), "00003277"},
                      PackCase{"OutputReachingInputLengthGivesUp", 1, "ab  c", "000005ab  c"},
                      PackCase{"OutputOneShortOfInputLengthPacks", 1, "ab   c",
                               "000006ab" + Bytes({'\\', 3}) + "c"},
                      PackCase{"ZeroRemainderPairBeforeTwoFullPairs", 2, "1" + std::string(512, '0') + "2",
                               "0005141" + Bytes({'/', 2, '/', 255, '/', 255}) + "2"},
                      PackCase{"ModeThreeCountByteIsTheZeroEscape", 3, "A" + std::string(47, ' ') + "B",
                               "000010" + Bytes({'/', 4}) + "49A\\" + Bytes({'/', 1}) + "B"},
                      PackCase{"ModeThreeOverUnpackedText", 3, "abc", "000009" + Bytes({'/', 5}) + "3abc"},
                      PackCase{"ModeZeroCopies", 0, "  00  ", "  00  "},
                      PackCase{"UnknownModeCopies", 9, "  00  ", "  00  "},
                      PackCase{"EmptyInput", 1, "", "000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Packed data as a peer may write it, read by the rules alone: an escape with
// count 1 is the escape byte, a larger count that many fill bytes, missing
// fill at the end comes from the length, and a packed length equal to the
// unpacked length means the bytes were left as they are.
TEST(PacketCompressor, UnpacksByTheRules) {
    struct Case {
        const char* name;
        int mode;
        std::size_t prefix;
        std::string packed;
        std::string plain;
    };
    // In the full pair case, "x" and 255 blanks make 256 of the 257 announced bytes, and the last
    // blank comes from the length. In the prefix case the first two bytes look like a pair but are
    // copied; only the second pair expands, giving 2 + 4 + 2 = 8 bytes.
    const Case cases[] = {
        {"run inside", 1, 0, "000006a" + Bytes({'\\', 3}) + "bz", "a   bz"},
        {"trailing run written out", 1, 0, "000005ab" + Bytes({'\\', 3}), "ab   "},
        {"full pair then fill from the length", 1, 0, "000257x" + Bytes({'\\', 255}),
         "x" + std::string(256, ' ')},
        {"escaped escape and a zero run", 2, 0, "000004" + Bytes({'/', 1, '/', 2}) + "z", "/00z"},
        {"equal length is left unpacked", 1, 0, "000004" + Bytes({'\\', 2}) + "ab", Bytes({'\\', 2}) + "ab"},
        {"prefix taken as it stands", 1, 2, "000008" + Bytes({'\\', 2, '\\', 4}) + "ab",
         Bytes({'\\', 2}) + "    ab"},
        {"only the length", 2, 0, "000003", "000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacketCompressor compressor;
        std::string out;
        EXPECT_EQ(compressor.Decompress(c.packed, out, c.prefix, c.mode), static_cast<int>(c.plain.size()));
        EXPECT_EQ(out, c.plain);
    }
}

TEST(PacketCompressor, ModeThreeIsModeTwoOverModeOne) {
    PacketCompressor compressor;
    // The runs of 47 and 48 blanks make count bytes equal to '/' and '0'. The closing slash and
    // backslash keep the 100 blanks from being a trailing run, which would be dropped, and give
    // each stage an escape of its own to handle.
    const std::string record =
        "X" + std::string(47, ' ') + "Y" + std::string(48, ' ') + "Z000000" + std::string(100, ' ') + "/\\";
    std::string one, two, three;
    compressor.Compress(record, one, 0, 1);
    // The second stage gets the first stage's six digits along with its body, so zeros in that
    // length are packed too.
    compressor.Compress(one, two, 0, 2);
    compressor.Compress(record, three, 0, 3);
    EXPECT_EQ(three, two);
    std::string back;
    EXPECT_EQ(compressor.Decompress(three, back, 0, 3), static_cast<int>(record.size()));
    EXPECT_EQ(back, record);
}

// Count bytes 47 and 48 of the first stage are the second stage's escape and fill.
TEST(PacketCompressor, ModeThreeRestoresCountBytesThatLookLikeEscapeOrFill) {
    PacketCompressor compressor;
    // 92 is the backslash, the first stage's own escape. 302 and 303 leave remainders of 47 and 48
    // after one full pair, 255 leaves none, and 256 leaves a single blank that is written as
    // itself.
    for (int run : {2, 47, 48, 92, 255, 256, 302, 303}) {
        // The tail follows directly on the last count byte. With run 48 and tail "0", the count
        // byte '0', the tail and the 48 zeros merge into one run of 50 for the second stage, which
        // has to come back apart correctly.
        for (const char* tail : {"0", "00", "000", "/", "a"}) {
            const std::string record = "A" + std::string(run, ' ') + tail + std::string(run, '0') + "B";
            std::string packed, back;
            ASSERT_GT(compressor.Compress(record, packed, 0, 3), 0);
            ASSERT_EQ(compressor.Decompress(packed, back, 0, 3), static_cast<int>(record.size())) << run;
            EXPECT_EQ(back, record) << run << tail;
        }
    }
}

TEST(PacketCompressor, PrefixBytesStayUnpacked) {
    PacketCompressor compressor;
    // 8 + 3 + 20 + 1 = 32 bytes, hence "000032" below. The prefix is itself a run of blanks, so it
    // would shrink to a pair if the packer ignored the prefix.
    const std::string in = std::string(8, ' ') + "abc" + std::string(20, ' ') + "d";
    std::string out;
    compressor.Compress(in, out, 8, 1);
    EXPECT_EQ(out.substr(0, 14), "000032        ");
    std::string back;
    EXPECT_EQ(compressor.Decompress(out, back, 8, 1), static_cast<int>(in.size()));
    EXPECT_EQ(back, in);
}

// Records of every kind of byte the modes care about, with and without a prefix.
TEST(PacketCompressor, RandomRecordsRoundTripInEveryMode) {
    // The fixed seed makes a failing round repeat on the next run.
    std::mt19937 random(1234);
    const std::string alphabet = "  0000\\/ab\x01\xff";
    // One object serves all rounds, modes and both directions, so anything carried over from an
    // earlier call would show up as a mismatch.
    PacketCompressor compressor;
    for (int round = 0; round < 400; ++round) {
        std::string record;
        const int pieces = static_cast<int>(random() % 40);
        for (int p = 0; p < pieces; ++p) {
            const char c = alphabet[random() % alphabet.size()];
            // About a third of the pieces are runs of 0 to 599 bytes, the rest single bytes. With
            // at most 39 pieces a record stays under 23,400 bytes, which fits the six digits.
            record.append(random() % 3 == 0 ? random() % 600 : 1, c);
        }
        for (int mode = 0; mode <= 3; ++mode) {
            // Records can be shorter than 5 bytes or empty, so this also covers a prefix that
            // reaches past the end of the data.
            for (std::size_t prefix : {std::size_t{0}, std::size_t{5}}) {
                std::string packed, back;
                const int packedLength = compressor.Compress(record, packed, prefix, mode);
                ASSERT_EQ(packedLength, static_cast<int>(packed.size()));
                if (mode != 0) {
                    // A body that would not shrink is stored unchanged, so each stage can add no
                    // more than its six digits: 6 for modes 1 and 2, and 12 for mode 3. Mode 0
                    // writes no digits.
                    ASSERT_LE(packed.size(), record.size() + (mode == 3 ? 12u : 6u));
                }
                ASSERT_EQ(compressor.Decompress(packed, back, prefix, mode), static_cast<int>(record.size()));
                ASSERT_EQ(back, record) << "mode " << mode << " prefix " << prefix;
            }
        }
    }
}

struct BrokenCase {
    const char* name;
    int mode;
    std::string packed;
    std::size_t limit;
    int status;
};

class BrokenPackedData : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPackedData, GivesStatusAndNothingElse) {
    const BrokenCase& c = GetParam();
    PacketCompressor compressor;
    // Filled beforehand so that a failing call which leaves the output untouched is caught too.
    std::string out = "left over";
    EXPECT_EQ(compressor.Decompress(c.packed, out, 0, c.mode, c.limit), c.status);
    EXPECT_TRUE(out.empty());
}

// Bodies differ in size from the announced length wherever the unpacking loop itself is under
// test, because equal sizes would be taken as unchanged data. The mode 3 inner cases use that rule
// on purpose: "000012" is followed by exactly 12 bytes, so the outer stage passes "900000abcdef"
// on, and the inner length 900000 then breaks the limit of 100012.
INSTANTIATE_TEST_SUITE_P(
    Unpackers, BrokenPackedData,
    ::testing::Values(
        BrokenCase{"Empty", 1, "", 100012, kPackedDataMalformed},
        BrokenCase{"ShortDigits", 2, "0001", 100012, kPackedDataMalformed},
        BrokenCase{"LettersInLength", 1, "00a010abc", 100012, kPackedDataMalformed},
        BrokenCase{"SignInLength", 1, "-00010abc", 100012, kPackedDataMalformed},
        BrokenCase{"DanglingEscape", 1, "000010ab\\", 100012, kPackedDataMalformed},
        BrokenCase{"CountZero", 1, "000010ab" + Bytes({'\\', 0}), 100012, kPackedDataMalformed},
        BrokenCase{"RunPastAnnouncedLength", 1, "000005a" + Bytes({'\\', 200}), 100012, kPackedDataTooLong},
        BrokenCase{"BytesPastAnnouncedLength", 2, "000002abcd", 100012, kPackedDataTooLong},
        BrokenCase{"AnnouncedPastLimit", 1, "999999abc", 100012, kPackedDataTooLong},
        BrokenCase{"UnchangedPastLimit", 1, "000004abcd", 3, kPackedDataTooLong},
        BrokenCase{"CopyModePastLimit", 0, "abcdef", 3, kPackedDataTooLong},
        BrokenCase{"ModeThreeBrokenOuter", 3, "00001x", 100012, kPackedDataMalformed},
        BrokenCase{"ModeThreeBrokenInner", 3, "000009zz0001abc", 100012, kPackedDataMalformed},
        BrokenCase{"ModeThreeInnerPastLimit", 3, "000012900000abcdef", 100012, kPackedDataTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PacketCompressor, UnpackRunsHonoursItsLimit) {
    std::string out;
    EXPECT_EQ(UnpackRuns("ab", out, 100, 0, '\\', ' ', 50), kPackedDataTooLong);
    EXPECT_TRUE(out.empty());
    // A length equal to the limit is still allowed. The two bytes given are followed by 48 blanks
    // that come from the length alone.
    EXPECT_EQ(UnpackRuns("ab", out, 50, 0, '\\', ' ', 50), 0);
    EXPECT_EQ(out, "ab" + std::string(48, ' '));
    EXPECT_EQ(UnpackRuns("ab", out, 5, 3, '\\', ' ', 50), kPackedDataMalformed);  // prefix beyond the data
}

// Random bytes and mutated packings: the unpacker must give a status or data
// within its limit, never more.
TEST(PacketCompressor, FuzzedInputNeverPassesTheLimit) {
    std::mt19937 random(99);
    PacketCompressor compressor;
    std::string valid;
    compressor.Compress("abc" + std::string(500, ' ') + "\\0000000/" + std::string(700, '0') + "z", valid, 0,
                        3);
    for (int round = 0; round < 20000; ++round) {
        std::string input;
        if (round % 2 == 0) {
            // Starts again from the good packing each time, so damage stays at one to four bytes
            // and many inputs get deep into the unpacker before failing.
            input = valid;
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits; ++e) input[random() % input.size()] = static_cast<char>(random());
            if (random() % 4 == 0)
                input.resize(random() % input.size());
        } else {
            input.resize(random() % 64);
            // Ten of the 14 characters are digits, so roughly one input in eight with six or more
            // bytes has a readable length and gets past the first check.
            for (char& c : input) c = "0123456789\\/ a"[random() % 14];
        }
        // The undamaged record is 1213 bytes long, so limits from 1 to 3000 fall on both sides of
        // it.
        const std::size_t limit = 1 + random() % 3000;
        const int mode = static_cast<int>(random() % 4);
        std::string out;
        const int result = compressor.Decompress(input, out, 0, mode, limit);
        // Lengths and statuses share one return value and are told apart by sign.
        if (result >= 0) {
            ASSERT_EQ(static_cast<std::size_t>(result), out.size());
            ASSERT_LE(out.size(), limit);
        } else {
            ASSERT_TRUE(out.empty());
        }
    }
}

// The packers work on wide windows of bytes; these reference versions read one byte
// at a time, straight from the packed form's rules. Both must agree on every byte
// and every status, whatever lies on or across a window's edge.
std::string ReferencePack(const std::string& in, std::size_t prefix, char escape, char fill) {
    std::string out = in.substr(0, prefix);
    std::size_t i = prefix;
    while (i < in.size()) {
        if (in[i] == escape) {
            out += escape;
            out += '\x01';
            ++i;
        } else if (in[i] == fill && i + 1 < in.size() && in[i + 1] == fill) {
            std::size_t end = i;
            while (end < in.size() && in[end] == fill) ++end;
            // A run of two or more at the very end is not written, since the unpacker refills it
            // from the length. A single fill byte at the end never gets here and is copied.
            if (end == in.size())
                break;
            const std::size_t run = end - i;
            // A remainder of 1 cannot be a pair, because count 1 stands for the escape byte, so it
            // is written as one plain fill byte. A run of 256 thus becomes one fill byte and one
            // full pair.
            if (run % 255 == 1)
                out += fill;
            else if (run % 255 >= 2)
                out += std::string{escape, static_cast<char>(run % 255)};
            // The full pairs follow the remainder: 512 = 2 + 2 * 255 gives counts 2, 255, 255. The
            // braces matter, as they build a two-byte string, while parentheses would read the
            // escape as a repeat count.
            for (std::size_t full = run / 255; full > 0; --full) out += std::string{escape, '\xff'};
            i = end;
        } else {
            out += in[i++];
        }
    }
    // Equal size counts as no gain. A packed result of exactly the input's length would be read
    // back as unchanged data.
    return out.size() >= in.size() ? in : out;
}

// The order of the checks is part of the contract, because the tests compare statuses: data with
// two faults must report the one found first. The output is assigned only on success and is empty
// otherwise.
int ReferenceUnpack(const std::string& packed, std::string& out, std::size_t length, std::size_t prefix,
                    char escape, char fill, std::size_t limit) {
    out.clear();
    if (length > limit)
        return kPackedDataTooLong;
    if (packed.size() == length) {
        out = packed;
        return 0;
    }
    // Keeps the result no longer than the announced length from the start, which the subtraction
    // further down relies on.
    if (prefix > packed.size() || prefix > length)
        return kPackedDataMalformed;
    std::string result = packed.substr(0, prefix);
    for (std::size_t i = prefix; i < packed.size(); ++i) {
        if (packed[i] != escape) {
            if (result.size() == length)
                return kPackedDataTooLong;
            result += packed[i];
            continue;
        }
        if (i + 1 >= packed.size())
            return kPackedDataMalformed;
        // Plain char may be signed, and a count of 255 would then read as -1.
        const auto count = static_cast<unsigned char>(packed[++i]);
        if (count == 0)
            return kPackedDataMalformed;
        // The subtraction cannot wrap, since the result never grows past the length. With length 5
        // and one byte written, a count of 200 exceeds the 4 left and is refused before anything
        // is appended.
        if (count > length - result.size())
            return kPackedDataTooLong;
        result.append(count == 1 ? std::string(1, escape) : std::string(count, fill));
    }
    // Only ever lengthens the result, adding the trailing fill that the packer left out.
    result.resize(length, fill);
    out = result;
    return 0;
}

// Records whose stops fall at every distance from each other: runs of every length
// around 1, 2, 63–66 and 254–256, escapes, and long stretches without either.
std::string MixedRecord(std::mt19937& random, char escape, char fill) {
    static const int kLengths[] = {1, 2, 3, 15, 16, 17, 63, 64, 65, 66, 129, 254, 255, 256, 511};
    std::string record;
    const int pieces = 1 + static_cast<int>(random() % 30);
    for (int p = 0; p < pieces; ++p) {
        const int length = kLengths[random() % std::size(kLengths)];
        switch (random() % 4) {
            case 0: record.append(static_cast<std::size_t>(length), fill); break;
            case 1: record.append(static_cast<std::size_t>(1 + random() % 3), escape); break;
            case 2: record.append(static_cast<std::size_t>(length), 'x'); break;
            default:
                for (int k = 0; k < length; ++k) record += "ab \\/0\xff"[random() % 7];
        }
    }
    return record;
}

TEST(PacketCompressor, PackingAgreesWithTheOneByteAtATimeRules) {
    std::mt19937 random(4321);
    for (int round = 0; round < 3000; ++round) {
        for (const auto& [escape, fill] : {std::pair{'\\', ' '}, std::pair{'/', '0'}}) {
            const std::string record = MixedRecord(random, escape, fill);
            // The prefix can exceed a short record. PackRuns gets it as it is and has to cope,
            // while the reference and UnpackRuns get it clamped, as unpacking treats a prefix
            // beyond the data as malformed.
            const std::size_t prefix = random() % 3 == 0 ? random() % 20 : 0;
            std::string packed;
            std::size_t length = 0;
            PackRuns(record, packed, length, prefix, escape, fill);
            const std::string expected = ReferencePack(record, std::min(prefix, record.size()), escape, fill);
            ASSERT_EQ(packed, expected) << "round " << round;
            // The separate length must match the size even when the record was left unpacked.
            ASSERT_EQ(length, expected.size());

            std::string back;
            ASSERT_EQ(UnpackRuns(packed, back, record.size(), std::min(prefix, record.size()), escape, fill,
                                 PacketCompressor::kTransportBufferSize),
                      0);
            ASSERT_EQ(back, record) << "round " << round;
        }
    }
}

TEST(PacketCompressor, UnpackingAgreesWithTheOneByteAtATimeRulesOnDamagedData) {
    std::mt19937 random(8765);
    for (int round = 0; round < 6000; ++round) {
        const std::string record = MixedRecord(random, '\\', ' ');
        std::string packed;
        std::size_t length = 0;
        PackRuns(record, packed, length, 0, '\\', ' ');
        // Damage: bytes changed to escapes, counts or anything; the data cut; a
        // length announced a little off either way.
        for (int edits = static_cast<int>(random() % 4); edits > 0 && !packed.empty(); --edits)
            packed[random() % packed.size()] = "\\\x00\x01\xff a"[random() % 6];
        if (random() % 5 == 0 && !packed.empty())
            packed.resize(random() % packed.size());
        // One round in three shifts the announced length by -20 to +19. The addition comes first
        // and the subtraction is capped at the length, so the unsigned value cannot drop below
        // zero.
        std::size_t announced = record.size();
        if (random() % 3 == 0)
            announced = announced + random() % 40 - std::min<std::size_t>(announced, 20);
        const std::size_t limit = random() % 4 == 0 ? random() % 3000 : PacketCompressor::kTransportBufferSize;

        // The reference clears its output first, so the comparison below also requires UnpackRuns
        // to empty its own on failure.
        std::string ours = "left over";
        std::string expected;
        const int status = UnpackRuns(packed, ours, announced, 0, '\\', ' ', limit);
        ASSERT_EQ(status, ReferenceUnpack(packed, expected, announced, 0, '\\', ' ', limit)) << "round " << round;
        ASSERT_EQ(ours, expected) << "round " << round;
    }
}

}  // namespace
}  // namespace vorla
