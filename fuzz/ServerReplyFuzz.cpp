// The server connection after the socket: a reply frame (version tag, six
// length digits, payload) read from a byte stream that may end anywhere, then
// its payload decrypted and unpacked by the connection's modes into the reply
// image and its status texts. Mode 3 (Kerberos) is the cipher target's.
#include <cstring>

#include "FuzzSupport.h"
#include "core/ServerConnection.h"

namespace {

// A connection whose socket is a buffer: the transport's wait loop gathers
// every piece or reports -1 when the peer closes before the count is there.
class BufferConnection : public vorla::ServerConnection {
  public:
    BufferConnection(vorla::TransportSettings settings, std::string_view stream)
        : ServerConnection(vorla::WaitPump(), std::move(settings)), stream_(stream) {}

    long SendBytes(int, const char*, long count) override { return count; }
    long ReceiveBytes(int, char* data, long count) override {
        const std::size_t wanted = static_cast<std::size_t>(count);
        if (stream_.size() < wanted) {
            stream_ = {};
            return -1;
        }
        std::memcpy(data, stream_.data(), wanted);
        stream_.remove_prefix(wanted);
        return count;
    }

  private:
    std::string_view stream_;
};

constexpr int kEncryptions[] = {0, 1, 2, 4, 5};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    vorla::TransportSettings settings;
    settings.compression = vorla::CompressionModeFromSetting(in.ConsumeBytesAsString(1));
    settings.encryption = kEncryptions[in.ConsumeIntegralInRange(0, 4)];
    settings.desKeyText = in.ConsumeBool() ? "" : "K3Y";
    (void)vorla::EncryptionModeFromSetting(in.ConsumeRandomLengthString(12));
    const std::string stream = in.ConsumeRemainingBytesAsString();

    BufferConnection connection(settings, stream);
    std::string payload;
    const int received = connection.ReceiveFrame(0, payload);
    FUZZ_CHECK(received <= 1);
    if (received != 1) {
        FUZZ_CHECK(payload.empty() || received == -2);
        // Whatever a broken frame held, the payload decoding sees it too.
        payload = stream;
    }
    FUZZ_CHECK(payload.size() <= vorla::kTransportBufferSize);
    std::string buffer = "request";
    if (connection.DecodeReply(payload, "host", buffer)) {
        FUZZ_CHECK(buffer.size() + vorla::kReplyHeaderSize <= vorla::kTransportBufferSize);
        FUZZ_CHECK(connection.FirstStatusText().size() <= 20 && connection.SecondStatusText().size() <= 50);
    } else {
        FUZZ_CHECK(buffer == "request");
    }
    return 0;
}
