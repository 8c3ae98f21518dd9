// The wide loops of the run packing (AVX2, AVX-512) against the portable ones: same
// bytes, same lengths, same statuses, on records built so that runs, escapes and
// count bytes fall on and across every 32- and 64-byte edge, and on damaged packed
// data.
#include "core/RunPackingKernels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/PacketCompressor.h"

namespace vorla::runs {
namespace {

struct Packed {
    std::size_t length = 0;
    std::string bytes;  // the packed bytes, or empty when packing did not shorten the data
};

Packed Pack(const std::string& in, std::size_t prefix, char escape, char fill, Loops loops) {
    std::string room(in.size() + kPackRoom, '\x7f');
    Packed packed;
    packed.length = PackInto(in, room.data(), std::min(prefix, in.size()), escape, fill, loops);
    if (packed.length != in.size())
        packed.bytes = room.substr(0, packed.length);
    return packed;
}

struct Unpacked {
    int status = 0;
    std::string bytes;  // empty unless status is 0
};

Unpacked Unpack(const std::string& packed, std::size_t length, std::size_t prefix, char escape, char fill,
                Loops loops) {
    Unpacked result;
    if (prefix > packed.size() || prefix > length)
        return result;
    std::string out(length + kUnpackRoom, '\x7f');
    result.status = UnpackInto(packed, out.data(), length, prefix, escape, fill, loops);
    if (result.status == 0)
        result.bytes = out.substr(0, length);
    return result;
}

// Compares the wide loops with the portable ones on one input: packing, unpacking
// what was packed, and unpacking the input itself as if it were packed data (mostly
// broken).
void ExpectSameBothWays(Loops loops, const std::string& in, std::size_t prefix, char escape, char fill,
                        const std::string& label) {
    const Packed portable = Pack(in, prefix, escape, fill, Loops::kPortable);
    const Packed wide = Pack(in, prefix, escape, fill, loops);
    ASSERT_EQ(wide.length, portable.length) << label;
    ASSERT_EQ(wide.bytes, portable.bytes) << label;
    if (!portable.bytes.empty()) {
        const Unpacked back =
            Unpack(portable.bytes, in.size(), std::min(prefix, in.size()), escape, fill, loops);
        ASSERT_EQ(back.status, 0) << label;
        ASSERT_EQ(back.bytes, in) << label;
    }
    for (const std::size_t length : {in.size() + 1, in.size() * 3 + 7, in.size() + 300}) {
        const Unpacked a = Unpack(in, length, 0, escape, fill, Loops::kPortable);
        const Unpacked b = Unpack(in, length, 0, escape, fill, loops);
        ASSERT_EQ(b.status, a.status) << label << " read as packed, length " << length;
        ASSERT_EQ(b.bytes, a.bytes) << label << " read as packed, length " << length;
    }
}

// Each wide kind of loops, skipped on processors that lack it.
class WideRunLoops : public ::testing::TestWithParam<Loops> {
  protected:
    void SetUp() override {
        if (!LoopsAvailable(GetParam()))
            GTEST_SKIP() << "this processor has no " << (GetParam() == Loops::kAvx512 ? "AVX-512" : "AVX2");
    }
};

TEST_P(WideRunLoops, AgreeOnEveryLengthAroundTheRegisterWidths) {
    // Blank records with text at the front and back, and ones of nothing but fill,
    // escapes or literals, of every length up to past two windows and a bit.
    for (const auto& [escape, fill] : {std::pair{'\\', ' '}, std::pair{'/', '0'}}) {
        for (std::size_t n = 0; n <= 300; ++n) {
            std::string framed(n, fill);
            if (n > 0)
                framed.front() = 'A';
            if (n > 1)
                framed.back() = 'Z';
            ExpectSameBothWays(GetParam(), framed, 0, escape, fill, "framed " + std::to_string(n));
            ExpectSameBothWays(GetParam(), std::string(n, fill) + "x", 0, escape, fill,
                               "fill " + std::to_string(n));
            ExpectSameBothWays(GetParam(), std::string(n, escape), 0, escape, fill,
                               "escapes " + std::to_string(n));
            ExpectSameBothWays(GetParam(), std::string(n, 'q'), 0, escape, fill,
                               "literal " + std::to_string(n));
        }
    }
}

TEST_P(WideRunLoops, AgreeWhereRunsAndEscapesStandOnAWindowEdge) {
    // One run of each length, or an escape, placed at every offset of a literal
    // stretch long enough for several windows; and packed data whose escape pairs
    // are split by an edge, with counts that look like escape or fill.
    const std::size_t lengths[] = {1,  2,   3,   31,  32,  33,  63,  64,  65,
                                   66, 127, 128, 129, 254, 255, 256, 257, 600};
    for (std::size_t at = 0; at < 200; ++at) {
        for (const std::size_t run : lengths) {
            std::string in(400, 'k');
            in.replace(at, std::min(run, in.size() - at), std::min(run, in.size() - at), ' ');
            ExpectSameBothWays(GetParam(), in, 0, '\\', ' ',
                               "run " + std::to_string(run) + " at " + std::to_string(at));
            ExpectSameBothWays(GetParam(), in + std::string(run, ' '), at % 7, '\\', ' ',
                               "trailing run " + std::to_string(run) + " at " + std::to_string(at));
        }
        std::string escapeAt(400, 'k');
        escapeAt[at] = '\\';
        escapeAt[at + 64] = '\\';
        ExpectSameBothWays(GetParam(), escapeAt, 0, '\\', ' ', "escape at " + std::to_string(at));

        for (const char count : {'\0', '\x01', '\x02', '\\', ' ', '\xff'}) {
            std::string packed(300, 'p');
            packed[at] = '\\';
            packed[at + 1] = count;
            for (const std::size_t length : {std::size_t{300}, std::size_t{560}, std::size_t{1000}}) {
                const Unpacked a = Unpack(packed, length, 0, '\\', ' ', Loops::kPortable);
                const Unpacked b = Unpack(packed, length, 0, '\\', ' ', GetParam());
                ASSERT_EQ(b.status, a.status)
                    << "pair at " << at << " count " << int(count) << " length " << length;
                ASSERT_EQ(b.bytes, a.bytes)
                    << "pair at " << at << " count " << int(count) << " length " << length;
            }
        }
    }
}

TEST_P(WideRunLoops, AgreeOnRandomRecordsAndDamagedPackedData) {
    std::mt19937 random(97531);
    const std::size_t pieceLengths[] = {1, 2, 3, 7, 31, 32, 33, 62, 63, 64, 65, 100, 254, 255, 256, 300};
    for (int round = 0; round < 4000; ++round) {
        const bool zeros = round % 2 == 1;
        const char escape = zeros ? '/' : '\\';
        const char fill = zeros ? '0' : ' ';
        std::string record;
        for (int piece = static_cast<int>(random() % 40); piece >= 0; --piece) {
            const std::size_t length = pieceLengths[random() % std::size(pieceLengths)];
            switch (random() % 5) {
                case 0:
                    record.append(length, fill);
                    break;
                case 1:
                    record.append(1 + random() % 3, escape);
                    break;
                case 2:
                    record.append(length, 'x');
                    break;
                default:
                    for (std::size_t k = 0; k < length; ++k) record += "ab \\/0\xff\x01"[random() % 8];
            }
        }
        const std::size_t prefix = random() % 4 == 0 ? random() % 70 : 0;
        ExpectSameBothWays(GetParam(), record, prefix, escape, fill, "round " + std::to_string(round));

        // Packed data with bytes changed to escapes or counts, cut, or announced
        // a little longer or shorter than it restores to.
        std::string packed = Pack(record, 0, escape, fill, Loops::kPortable).bytes;
        for (int edits = static_cast<int>(random() % 4); edits > 0 && !packed.empty(); --edits)
            packed[random() % packed.size()] = std::string{escape, '\0', '\x01', '\xff', fill}[random() % 5];
        if (random() % 5 == 0 && !packed.empty())
            packed.resize(random() % packed.size());
        const std::size_t announced =
            record.size() + random() % 600 - std::min<std::size_t>(record.size(), 300);
        const Unpacked a = Unpack(packed, announced, 0, escape, fill, Loops::kPortable);
        const Unpacked b = Unpack(packed, announced, 0, escape, fill, GetParam());
        ASSERT_EQ(b.status, a.status) << "damaged round " << round;
        ASSERT_EQ(b.bytes, a.bytes) << "damaged round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WideRunLoops, ::testing::Values(Loops::kAvx2, Loops::kAvx512),
                         [](const ::testing::TestParamInfo<Loops>& info) {
                             return info.param == Loops::kAvx512 ? "Avx512" : "Avx2";
                         });

}  // namespace
}  // namespace vorla::runs
