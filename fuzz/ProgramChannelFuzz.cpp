// Requests between the running programs: any bytes a peer writes on a
// listener's connection give one request (code and bounded text) or none, and
// the listener goes on serving.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/ipc/ProgramChannel.h"

namespace ipc = vorla::platform::ipc;

namespace {

struct Channel {
    std::string path;
    std::unique_ptr<ipc::RequestListener> listener;
    Channel() {
        const auto dir = vorla::fuzz::ScratchDir() / "ipc";
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        ipc::SetChannelDirectory(dir.string());
        auto created = ipc::RequestListener::Create("FuzzTarget", [](int code, std::string* text) {
            FUZZ_CHECK(text == nullptr || text->size() <= ipc::kRequestTextMax);
            if (text != nullptr && code % 2 == 0) text->append(" answered");
            return code;
        });
        FUZZ_CHECK(created.status == ipc::RequestListener::Status::Listening);
        listener = std::move(created.listener);
        path = (dir / "FuzzTarget").string();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Channel channel;
    const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    FUZZ_CHECK(peer >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, channel.path.c_str(), channel.path.size() + 1);
    FUZZ_CHECK(::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
    // The whole request, then the end of it: the listener never waits for more.
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(peer, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(peer, SHUT_WR);
    FUZZ_CHECK(channel.listener->ServePending(1000) <= 1);
    ::close(peer);
    return 0;
}
