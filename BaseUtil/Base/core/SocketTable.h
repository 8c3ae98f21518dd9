#pragma once
// The process-wide table of server connections. Consecutive calls to one
// server text reuse its open socket; a slot in use is never handed out again,
// so a call that starts while another waits gets a second connection. Every
// slot carries the cancel flag with which the user stops a waiting call.
//
// Everything runs on the user-interface thread.
#include <cstdint>
#include <string>

#include "core/TransportStatus.h"

namespace vorla {

inline constexpr int kSocketTableSize = 100;
// The application name every transport caller uses.
inline constexpr const char* kTransportAppName = "appname";
inline constexpr int kDefaultServerPort = 80;

// What a socket is taken for. A socket kept after a file transfer serves only the
// next file transfer: a server that ends the connection after each file may still be
// closing it, which a file request survives (it is asked again) and an exchange that
// changes something would not.
enum class SocketUse { Exchange, FileTransfer };

// Returns an open, connected socket and its slot (now in use and named after
// the application), or kSocketLayerFailed, kSocketUnavailable, kHostNotFound,
// kConnectFailed or kCancelled.
int ConnectServer(const std::string& server, const std::string& appName, int& slot,
                  SocketUse use = SocketUse::Exchange);
// Marks the slot idle and empties its application name; its socket stays.
void ReleaseSocketSlot(int slot);
// The same after a file transfer: the socket stays for file transfers only.
void ReleaseSocketSlotForFiles(int slot);
// Shuts the slot's socket down in both directions and closes it.
void CloseSocketSlot(int slot);
void CloseAllSockets();
void ResetSocketTable();
void SetCancelFlag(const std::string& appName, int value);
bool IsCancelled(const std::string& appName);
void ClearPointerArray(std::uint32_t* items, int count);

// A copy of one slot, for the transport's callers that show or check it.
struct SocketSlotState {
    int socket = -1;
    bool inUse = false;
    bool cancel = false;
    std::string server;
    std::string appName;
};
int SocketSlotsUsed();
SocketSlotState GetSocketSlot(int slot);

}  // namespace vorla
