#pragma once
// Statuses of a server call as the transport and the router report them.
// Positive values other than kTransportOk come from the server itself.
namespace vorla {

inline constexpr int kTransportOk = 1;            // the reply is in the caller's buffer
inline constexpr int kSocketLayerFailed = -1;     // the socket layer could not start
inline constexpr int kSocketUnavailable = -2;             // no socket (also: every slot is in use)
inline constexpr int kHostNotFound = -4;          // host name not resolvable, no usable address
inline constexpr int kConnectFailed = -5;
inline constexpr int kSendFailed = -6;
inline constexpr int kReceiveFailed = -7;         // also a reply cut short, malformed or too long
inline constexpr int kNotSent = -8;               // the request could not be prepared for sending
inline constexpr int kLibraryNotFound = -11;      // library code not in library.ini
inline constexpr int kCancelled = -22;            // the user cancelled while the call waited
inline constexpr int kVersionMismatch = -33;      // the reply's version tag is not the client's

// What a request does on the server, for the transport's resend rule
// (core/ServerConnection.h): a request that only reads may go out once more
// when its connection ended after the whole request went out and before any
// byte of its reply. The code-table reads the router may answer from its cache
// and the pages of the paged lists only read; every other request counts as
// one that may change something.
enum class RequestEffect { MayChange, OnlyReads };

}  // namespace vorla
