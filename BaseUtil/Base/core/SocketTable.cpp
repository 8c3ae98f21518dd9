/*
 * Pools connections by server text. ConnectServer takes an idle slot of the same server, else a
 * fresh one, else evicts an idle slot of another server; it then reuses the slot's open socket if
 * that is still quiet, or resolves the host and connects anew. The caller owns the slot until it
 * releases it, which keeps the socket open for the next call, and closing is a separate step.
 * Slots are found for cancelling by application name, which is set on connect and emptied on
 * release.
 */
#include "core/SocketTable.h"

#include <array>
#include <cstring>

#include "platform/net/Socket.h"

namespace vorla {

namespace net = vorla::platform::net;

namespace {

// An idle slot may still hold an open socket; that is the pooled state, so inUse and socket have
// to be read separately.
struct SocketSlot {
    int socket = net::kNoSocket;
    bool inUse = false;
    bool cancel = false;
    std::string server;
    std::string appName;
    bool filesOnly = false;  // kept after a file transfer
};

struct Table {
    std::array<SocketSlot, kSocketTableSize> slots;
    int count = 0;  // slots handed out so far; it only grows
    bool initialised = false;
};

Table& TheTable() {
    static Table table;
    return table;
}

// Bounded by the slots handed out, not by the array size, so the -1 that ConnectServer leaves when
// it finds no slot makes the release and close functions do nothing.
bool ValidSlot(int slot) { return slot >= 0 && slot < TheTable().count; }

void ReleaseAndClose(int slot) {
    CloseSocketSlot(slot);
    ReleaseSocketSlot(slot);
}

// Port after the first ":", read as a decimal number: leading blanks and a
// plus sign skipped, the digits up to the first other character. 0 (also no
// colon, no digits) means the default port; -1 a number no TCP port can have.
int PortOf(const std::string& server) {
    auto colon = server.find(':');
    if (colon == std::string::npos) return kDefaultServerPort;
    std::size_t i = colon + 1;
    while (i < server.size() && (server[i] == ' ' || server[i] == '\t')) ++i;
    if (i < server.size() && server[i] == '+') {
        ++i;
    } else if (i < server.size() && server[i] == '-') {
        return i + 1 < server.size() && server[i + 1] >= '0' && server[i + 1] <= '9' ? -1 : kDefaultServerPort;
    }
    long value = 0;
    for (; i < server.size() && server[i] >= '0' && server[i] <= '9'; ++i) {
        value = value * 10 + (server[i] - '0');
        // Tested after each digit, so value never passes 655359 and a long run of digits cannot
        // overflow it.
        if (value > 65535) return -1;
    }
    return value == 0 ? kDefaultServerPort : static_cast<int>(value);
}

}  // namespace

// Puts the slots back to their defaults without closing a socket, so a caller that wants open
// connections ended calls CloseAllSockets first.
void ResetSocketTable() {
    Table& table = TheTable();
    for (auto& slot : table.slots) slot = SocketSlot{};
    table.count = 0;
    table.initialised = true;
}

int ConnectServer(const std::string& server, const std::string& appName, int& slotNumber, SocketUse use) {
    Table& table = TheTable();
    if (!table.initialised) ResetSocketTable();
    slotNumber = -1;

    int found = -1;
    // The texts are compared exactly: "host" and "host:80" lead to the same port but get separate
    // slots.
    for (int i = 0; i < table.count; ++i) {
        if (!table.slots[i].inUse && table.slots[i].server == server) {
            found = i;
            break;
        }
    }
    if (found < 0 && table.count < kSocketTableSize) {
        found = table.count++;
        table.slots[found] = SocketSlot{};
        table.slots[found].server = server;
    }
    if (found < 0) {
        // Table full: an idle slot of another server gives way, so a long-running
        // program is not locked out of new servers. With every slot in use there is no socket.
        for (int i = 0; i < table.count; ++i) {
            if (!table.slots[i].inUse) {
                found = i;
                break;
            }
        }
        if (found < 0) return kSocketUnavailable;
        CloseSocketSlot(found);
        table.slots[found] = SocketSlot{};
        table.slots[found].server = server;
    }

    SocketSlot& slot = table.slots[found];
    slotNumber = found;
    slot.inUse = true;
    slot.appName = appName;

    // The socket was kept for file transfers only, so another use closes it here and connects
    // afresh below.
    if (slot.socket != net::kNoSocket && slot.filesOnly && use != SocketUse::FileTransfer)
        CloseSocketSlot(found);
    slot.filesOnly = false;
    if (slot.socket != net::kNoSocket) {
        if (!net::StartSocketLayer()) {
            ReleaseSocketSlot(found);
            return kSocketLayerFailed;
        }
        // Readable while idle means the server closed it or sent something unasked.
        if (net::CheckIdleSocket(slot.socket) == net::IdleState::Quiet) return slot.socket;
        CloseSocketSlot(found);
    }

    auto colon = server.find(':');
    std::string host = server.substr(0, colon);
    int port = PortOf(server);

    if (!net::StartSocketLayer()) {
        ReleaseSocketSlot(found);
        return kSocketLayerFailed;
    }
    slot.socket = net::CreateTcpSocket();
    if (slot.socket == net::kNoSocket) {
        ReleaseAndClose(found);
        return kSocketUnavailable;
    }

    // The name is resolved first. The text is tried as a dotted address only when the resolver
    // says the host or its data does not exist; its other failures end as kHostNotFound even for a
    // dotted text.
    std::uint32_t address = 0;
    net::ResolvedHost resolved = net::ResolveHostName(host);
    if (resolved.status == net::ResolveStatus::Found) {
        address = resolved.address;
    } else if (auto dotted = net::ParseDottedAddress(host);
               dotted && (resolved.status == net::ResolveStatus::HostNotFound ||
                          resolved.status == net::ResolveStatus::NoData)) {
        address = *dotted;
    } else {
        ReleaseAndClose(found);
        return kHostNotFound;
    }

    // Cleared just before the wait, so that a flag found set after a failed connect was raised
    // during it and tells kCancelled from kConnectFailed. A port of -1 skips the connect and ends
    // as kConnectFailed.
    slot.cancel = false;
    // A server that does not answer gives up after 10 s rather than when the system does.
    constexpr int kConnectTimeoutMs = 10000;
    if (port > 0 && net::ConnectTo(slot.socket, address, static_cast<std::uint16_t>(port), kConnectTimeoutMs))
        return slot.socket;
    bool cancelled = slot.cancel;
    ReleaseAndClose(found);
    return cancelled ? kCancelled : kConnectFailed;
}

void ReleaseSocketSlot(int slot) {
    if (!ValidSlot(slot)) return;
    TheTable().slots[slot].inUse = false;
    TheTable().slots[slot].appName.clear();
    TheTable().slots[slot].filesOnly = false;
}

void ReleaseSocketSlotForFiles(int slot) {
    if (!ValidSlot(slot)) return;
    ReleaseSocketSlot(slot);
    // Set after the release, which clears the mark. A slot without a socket stays unmarked, as
    // there is nothing to keep.
    TheTable().slots[slot].filesOnly = TheTable().slots[slot].socket != net::kNoSocket;
}

// Leaves inUse and the server text alone, so a caller can close a broken connection and still hold
// the slot.
void CloseSocketSlot(int slot) {
    if (!ValidSlot(slot)) return;
    SocketSlot& entry = TheTable().slots[slot];
    if (entry.socket != net::kNoSocket) {
        net::ShutdownAndClose(entry.socket);
        entry.socket = net::kNoSocket;
    }
}

void CloseAllSockets() {
    for (int i = 0; i < TheTable().count; ++i) CloseSocketSlot(i);
}

// Acts on each slot carrying the name, so calls that share an application name are cancelled
// together. Released slots have an empty name and are passed over by a real one.
void SetCancelFlag(const std::string& appName, int value) {
    Table& table = TheTable();
    for (int i = 0; i < table.count; ++i) {
        if (table.slots[i].appName == appName) table.slots[i].cancel = value != 0;
    }
}

bool IsCancelled(const std::string& appName) {
    Table& table = TheTable();
    for (int i = 0; i < table.count; ++i) {
        if (table.slots[i].appName == appName && table.slots[i].cancel) return true;
    }
    return false;
}

void ClearPointerArray(std::uint32_t* items, int count) {
    if (items == nullptr || count <= 0) return;
    std::memset(items, 0, sizeof(std::uint32_t) * static_cast<std::size_t>(count));
}

int SocketSlotsUsed() { return TheTable().count; }

SocketSlotState GetSocketSlot(int slot) {
    if (!ValidSlot(slot)) return {};
    const SocketSlot& s = TheTable().slots[slot];
    return {s.socket, s.inUse, s.cancel, s.server, s.appName};
}

}  // namespace vorla
