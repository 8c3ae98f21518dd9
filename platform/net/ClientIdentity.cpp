#include "platform/net/ClientIdentity.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <vector>

#include "platform/net/Socket.h"

namespace vorla::platform::net {

std::string LocalHostAddressText() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    ResolvedHost host = ResolveHostName(name);
    if (host.status != ResolveStatus::Found) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%03u%03u%03u%03u", (host.address >> 24) & 0xFF,
                  (host.address >> 16) & 0xFF, (host.address >> 8) & 0xFF, host.address & 0xFF);
    return text;
}

std::string LocalHostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string NewUuidText() {
    std::random_device source;
    unsigned char bytes[16];
    for (auto& b : bytes) b = static_cast<unsigned char>(source() & 0xFF);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC variant
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9],
                  bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

std::string CurrentUserName() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        return found->pw_name;
    return {};
}

}  // namespace vorla::platform::net
