#include "core/PacketCompressor.h"

#include <cstdio>

#include "core/DigitField.h"

namespace vorla {

namespace {

constexpr std::size_t kLengthDigits = 6;
constexpr unsigned char kFullRun = 255;

void AppendDigits(std::string& out, std::size_t value) {
    char digits[kLengthDigits + 1];
    std::snprintf(digits, sizeof digits, "%06zu", value);
    out.append(digits, kLengthDigits);
}

}  // namespace

void PackRuns(std::string_view in, std::string& out, std::size_t& outLength, std::size_t prefixLength,
              char escape, char fill) {
    const std::size_t n = in.size();
    if (prefixLength > n)
        prefixLength = n;
    out.clear();
    out.reserve(n);
    out.append(in.substr(0, prefixLength));

    auto giveUp = [&] {
        out.assign(in);
        outLength = n;
    };

    std::size_t i = prefixLength;
    while (i < n) {
        const char c = in[i];
        if (c == escape) {
            out.push_back(escape);
            out.push_back(1);
            ++i;
        } else if (c == fill && i + 1 < n && in[i + 1] == fill) {
            std::size_t end = i;
            while (end < n && in[end] == fill) ++end;
            // Trailing fill is not written: the unpacker restores it from the length.
            if (end == n)
                break;
            const std::size_t run = end - i;
            const std::size_t rest = run % kFullRun;
            std::size_t full = run / kFullRun;
            if (rest == 1) {
                out.push_back(fill);
            } else if (rest >= 2) {
                out.push_back(escape);
                out.push_back(static_cast<char>(rest));
            }
            if (out.size() >= n)
                return giveUp();
            while (full-- > 0) {
                out.push_back(escape);
                out.push_back(static_cast<char>(kFullRun));
                if (out.size() >= n)
                    return giveUp();
            }
            i = end;
            continue;
        } else {
            out.push_back(c);
            ++i;
        }
        if (out.size() >= n)
            return giveUp();
    }
    outLength = out.size();
}

int UnpackRuns(std::string_view packed, std::string& out, std::size_t unpackedLength,
               std::size_t prefixLength, char escape, char fill, std::size_t outLimit) {
    out.clear();
    if (unpackedLength > outLimit)
        return kPackedDataTooLong;
    if (packed.size() == unpackedLength) {
        out.assign(packed);
        return 0;
    }
    if (prefixLength > packed.size() || prefixLength > unpackedLength)
        return kPackedDataMalformed;
    out.reserve(unpackedLength);
    out.append(packed.substr(0, prefixLength));

    for (std::size_t i = prefixLength; i < packed.size(); ++i) {
        const char c = packed[i];
        if (c != escape) {
            if (out.size() >= unpackedLength) {
                out.clear();
                return kPackedDataTooLong;
            }
            out.push_back(c);
            continue;
        }
        if (i + 1 >= packed.size()) {
            out.clear();
            return kPackedDataMalformed;
        }
        const auto count = static_cast<unsigned char>(packed[++i]);
        if (count == 0) {
            out.clear();
            return kPackedDataMalformed;
        }
        const std::size_t produces = count == 1 ? 1 : count;
        if (produces > unpackedLength - out.size()) {
            out.clear();
            return kPackedDataTooLong;
        }
        if (count == 1)
            out.push_back(escape);
        else
            out.append(count, fill);
    }
    out.append(unpackedLength - out.size(), fill);
    return 0;
}

int PacketCompressor::CompressOne(std::string_view in, std::string& out, std::size_t prefixLength,
                                  char escape, char fill) {
    if (in.size() > kMaxUnpackedLength) {
        out.clear();
        return kPackedDataTooLong;
    }
    std::string packed;
    std::size_t packedLength = 0;
    PackRuns(in, packed, packedLength, prefixLength, escape, fill);
    out.clear();
    out.reserve(kLengthDigits + packedLength);
    AppendDigits(out, in.size());
    out.append(packed, 0, packedLength);
    return static_cast<int>(out.size());
}

int PacketCompressor::DecompressOne(std::string_view in, std::string& out, std::size_t prefixLength,
                                    char escape, char fill, std::size_t outLimit) {
    out.clear();
    std::size_t unpackedLength = 0;
    if (in.size() < kLengthDigits || !ReadDigits(in.substr(0, kLengthDigits), unpackedLength))
        return kPackedDataMalformed;
    const int status =
        UnpackRuns(in.substr(kLengthDigits), out, unpackedLength, prefixLength, escape, fill, outLimit);
    if (status != 0)
        return status;
    return static_cast<int>(out.size());
}

int PacketCompressor::Compress(std::string_view in, std::string& out, std::size_t prefixLength, int mode) {
    switch (mode) {
        case 1:
            return CompressOne(in, out, prefixLength, kBlankEscape, ' ');
        case 2:
            return CompressOne(in, out, prefixLength, kZeroEscape, '0');
        case 3: {
            const int first = CompressOne(in, work_, prefixLength, kBlankEscape, ' ');
            if (first < 0 || work_.size() > kWorkBufferSize) {
                out.clear();
                return kPackedDataTooLong;
            }
            return CompressOne(work_, out, prefixLength, kZeroEscape, '0');
        }
        default:
            out.assign(in);
            return static_cast<int>(out.size());
    }
}

int PacketCompressor::Decompress(std::string_view in, std::string& out, std::size_t prefixLength, int mode,
                                 std::size_t outLimit) {
    switch (mode) {
        case 1:
            return DecompressOne(in, out, prefixLength, kBlankEscape, ' ', outLimit);
        case 2:
            return DecompressOne(in, out, prefixLength, kZeroEscape, '0', outLimit);
        case 3: {
            const int first = DecompressOne(in, work_, prefixLength, kZeroEscape, '0', kWorkBufferSize);
            if (first < 0) {
                out.clear();
                return first;
            }
            return DecompressOne(work_, out, prefixLength, kBlankEscape, ' ', outLimit);
        }
        default:
            if (in.size() > outLimit) {
                out.clear();
                return kPackedDataTooLong;
            }
            out.assign(in);
            return static_cast<int>(out.size());
    }
}

}  // namespace vorla
