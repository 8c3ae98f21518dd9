/*
 * Builds the frames and reply headers a server sends, and reads a client's frame from a socket.
 * Reading goes in two calls on the same connection: ReadVersionTag takes the tag, then
 * ReadFrameRest takes the length digits and the payload. Both go through Receive, which turns idle
 * time and a lost connection into FrameRead values.
 */
#include "tools/wire/ServerFrame.h"

#include <algorithm>
#include <cstdio>

#include "platform/net/Socket.h"

namespace vorla::wire {

namespace net = vorla::platform::net;

namespace {

// Cuts tabs and NUL bytes as well as blanks, so fields padded either way compare equal.
std::string TrimRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\0'))
        text.remove_suffix(1);
    return std::string(text);
}

// Overwrites exactly `width` bytes: longer text is cut, shorter text is filled with blanks, so
// nothing of an earlier value remains. The image must already reach offset + width.
void PutLeft(std::string& image, std::size_t offset, std::size_t width, std::string_view text) {
    for (std::size_t i = 0; i < width; ++i) image[offset + i] = i < text.size() ? text[i] : ' ';
}

// Waits until the socket is readable; false on the idle bound.
bool WaitForData(int socket, int idleMilliseconds) {
    if (idleMilliseconds <= 0)
        return true;
    return net::WaitReadable(socket, idleMilliseconds) == net::WaitResult::Ready;
}

// The idle bound applies to the wait before the data is taken; a failure of the read itself is
// reported as Closed.
FrameRead Receive(int socket, char* into, std::size_t count, int idleMilliseconds) {
    if (!WaitForData(socket, idleMilliseconds))
        return FrameRead::TimedOut;
    return net::ReceiveAll(socket, into, count) ? FrameRead::Ok : FrameRead::Closed;
}

}  // namespace

std::string VersionField(std::string_view version) {
    std::string tag(version.substr(0, kVersionTagSize));
    tag.resize(kVersionTagSize, ' ');
    return tag;
}

std::string Frame(std::string_view versionTag, std::string_view payload) {
    std::string frame;
    FrameInto(versionTag, payload, frame);
    return frame;
}

// Neither the tag nor the payload may point into `frame`, because it is overwritten before the
// payload is appended.
void FrameInto(std::string_view versionTag, std::string_view payload, std::string& frame) {
    char digits[16];
    // The modulo keeps the number within six digits, so the payload begins at byte 12. A payload
    // of 345 bytes prints 000345.
    std::snprintf(digits, sizeof digits, "%06zu", payload.size() % 1000000);
    frame.assign(versionTag.substr(0, kVersionTagSize));
    frame.resize(kVersionTagSize, ' ');
    frame += digits;
    frame += payload;
}

// Six digits reach at most 999999, so the sum cannot overflow. On false, `length` may hold a
// partial value and must not be used.
bool ParseLengthDigits(std::string_view digits, std::size_t& length) {
    if (digits.size() != kLengthDigits)
        return false;
    length = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

std::string ReplyPlain(std::string_view statusText1, std::string_view statusText2, std::string_view record) {
    std::string plain(kReplyHeaderSize, ' ');
    PutReplyStatusTexts(plain, statusText1, statusText2);
    plain += record;
    return plain;
}

void PutReplyStatusTexts(std::string& plain, std::string_view statusText1, std::string_view statusText2) {
    // A longer buffer keeps its size. Only bytes 30 to 99 are rewritten; the first 30 and any
    // record after the header stay as they are.
    if (plain.size() < kReplyHeaderSize) plain.resize(kReplyHeaderSize, ' ');
    PutLeft(plain, 30, 20, statusText1);
    PutLeft(plain, 50, 50, statusText2);
}

// The tag is sized before the read, so its length is six even on failure; only the result tells
// whether it was filled.
FrameRead ReadVersionTag(int socket, std::string& tag, int idleMilliseconds) {
    tag.assign(kVersionTagSize, '\0');
    return Receive(socket, tag.data(), kVersionTagSize, idleMilliseconds);
}

FrameRead ReadFrameRest(int socket, std::string& payload, std::size_t maxPayload, int idleMilliseconds) {
    char digits[kLengthDigits];
    if (FrameRead r = Receive(socket, digits, sizeof digits, idleMilliseconds); r != FrameRead::Ok)
        return r;
    std::size_t length = 0;
    if (!ParseLengthDigits(std::string_view(digits, sizeof digits), length))
        return FrameRead::BadDigits;
    // Checked before the buffer is made, so a length the peer merely claims cannot cause a large
    // allocation.
    if (length > maxPayload)
        return FrameRead::TooLong;
    payload.assign(length, '\0');
    // An empty payload has no bytes to wait for; waiting here would hold the connection until the
    // next frame or the idle bound.
    if (length == 0)
        return FrameRead::Ok;
    return Receive(socket, payload.data(), length, idleMilliseconds);
}

const char* FrameReadText(FrameRead result) {
    switch (result) {
        case FrameRead::Ok:
            return "frame read";
        case FrameRead::Closed:
            return "connection ended";
        case FrameRead::BadDigits:
            return "frame length is not six digits";
        case FrameRead::TooLong:
            return "frame length over the limit";
        case FrameRead::TimedOut:
            return "client idle too long";
    }
    // Reached only for a value outside the enumeration.
    return "frame error";
}

std::string RecordServiceCode(std::string_view record) {
    return TrimRight(record.substr(0, std::min<std::size_t>(10, record.size())));
}

std::string RecordSubFunction(std::string_view record) {
    // The size check is needed because substr throws when its start lies past the end. A record of
    // ten bytes or fewer has no sub-function and gives an empty string.
    return record.size() > 10 ? TrimRight(record.substr(10, 10)) : std::string();
}

}  // namespace vorla::wire
