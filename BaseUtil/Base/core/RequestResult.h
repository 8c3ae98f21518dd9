#pragma once
#include <cstdint>
#include <string>

namespace vorla::requests {

// What every request operation hands back.
struct RequestResult {
    std::int32_t status = 0;       // 0 success; > 0 the server's status; < 0 a transport status
    std::int32_t errorNumber = 0;  // the server's error number (with status 20: a form position)
    std::string flag;              // the reply's flag character (at most 1)
    std::string errorText;         // at most 200 characters
    std::string extraText;         // at most 2000 characters: messages for the user

    static constexpr std::size_t kFlagLength = 1;
    static constexpr std::size_t kErrorTextLength = 200;
    static constexpr std::size_t kExtraTextLength = 2000;
};

// Statuses the request road itself produces or acts on.
inline constexpr int kStatusFieldError = 20;  // answer about one field of the form
inline constexpr int kStatusListMore = 91;    // list page delivered
inline constexpr int kStatusListEnd = 92;     // list page delivered
inline constexpr int kStatusOffline = -96;    // answered offline without a server call
// Not sent: a number, a count or a list does not fit its field on the wire
// (the codec would send its first digits only, which names something else).
inline constexpr int kStatusValueDoesNotFit = -98;
// Not sent: the same request is still waiting for its previous reply (a
// window message started it again during the wait); its record is untouched.
inline constexpr int kStatusRequestBusy = -99;

}  // namespace vorla::requests
