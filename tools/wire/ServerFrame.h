#pragma once
// The library server's side of the client frame, shared by the tests' stand-in
// server and the demo server.
//
// A frame is a six-byte version tag, six decimal digits giving the payload
// length, and the payload. A decoded request payload is the client's 100-byte
// header followed by the service record image; a reply payload is the 100-byte
// reply header (two status texts at bytes 30-49 and 50-99) followed by the
// reply record image.
#include <cstddef>
#include <string>
#include <string_view>

namespace vorla::wire {

inline constexpr std::size_t kVersionTagSize = 6;
inline constexpr std::size_t kLengthDigits = 6;
inline constexpr std::size_t kClientHeaderSize = 100;
inline constexpr std::size_t kReplyHeaderSize = 100;
// The most a client sends in one payload.
inline constexpr std::size_t kMaxClientPayload = 100000;

// The version tag as it goes on the wire: cut or padded with blanks to six bytes.
std::string VersionField(std::string_view version);
// A whole frame around `payload` (its length printed in six digits).
std::string Frame(std::string_view versionTag, std::string_view payload);
// The same into a buffer the caller keeps from frame to frame.
void FrameInto(std::string_view versionTag, std::string_view payload, std::string& frame);

// Reads the six length digits after the tag; false when one is not a digit.
bool ParseLengthDigits(std::string_view digits, std::size_t& length);

// The reply payload before encoding: the reply header with its two status
// texts, then the record image.
std::string ReplyPlain(std::string_view statusText1, std::string_view statusText2, std::string_view record);
// Writes the two status texts into a reply header (made 100 bytes when shorter).
void PutReplyStatusTexts(std::string& plain, std::string_view statusText1, std::string_view statusText2);

enum class FrameRead {
    Ok,
    Closed,     // the peer ended before a frame began, or in the middle of one
    BadDigits,  // the length field is not six digits
    TooLong,    // the length passes the limit given
    TimedOut,   // nothing came within the idle bound
};

// Reads one frame from a connected socket. The tag is taken first and handed
// back raw, so a caller can offer it to another handler before the rest is
// read (ReadFrameRest). `idleMilliseconds` 0 waits for ever.
FrameRead ReadVersionTag(int socket, std::string& tag, int idleMilliseconds);
FrameRead ReadFrameRest(int socket, std::string& payload, std::size_t maxPayload, int idleMilliseconds);

// Short text for a failed read, for a server's error log.
const char* FrameReadText(FrameRead result);

// The request record's service code and sub-function (first 10 and next 10
// bytes), trailing blanks cut.
std::string RecordServiceCode(std::string_view record);
std::string RecordSubFunction(std::string_view record);

}  // namespace vorla::wire
