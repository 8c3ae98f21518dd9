#pragma once
// The library server's side of the packet modes, shared by the tests'
// stand-in server and the demo server: undoes what the client's compressor and cipher did to a request
// payload and applies the same modes to a reply payload.
//
// One codec per connection. In Kerberos mode (encryption 3) DecodeRequest
// checks the authenticator block in front of the request against the keytab
// and keeps the session key; EncodeReply then puts a 600-byte block of its own
// in front of the reply (the client skips it) and encrypts under that key.
#include <memory>
#include <string>

namespace vorla::wire {

class ServerPacketCodec {
  public:
    // Results of DecodeRequest / EncodeReply.
    enum Status {
        kOk = 0,
        kBadPayload = 1,    // too short, bad length digits, malformed packed data
        kAuthFailed = 2,    // mode 3: authenticator missing or refused
        kNoSessionKey = 3,  // mode 3: EncodeReply before a good DecodeRequest
        kKerberosUnavailable = 4,
        kTooLong = 5,  // result would pass the 100000-byte payload limit
    };

    // compression: 0 to 3; encryption: 0 to 5; desKey: the key text of mode 2
    // (at most 8 characters); keytabPath: the server's keytab for mode 3.
    ServerPacketCodec(int compression, int encryption, std::string desKey, std::string keytabPath);
    ~ServerPacketCodec();
    ServerPacketCodec(const ServerPacketCodec&) = delete;
    ServerPacketCodec& operator=(const ServerPacketCodec&) = delete;

    // Request payload as received in the frame -> client header + request image.
    int DecodeRequest(const std::string& in, std::string& out);
    // Reply (100-byte reply header + record image) -> payload to frame.
    int EncodeReply(const std::string& in, std::string& out);

    // Why the last call failed (no key material in it).
    const std::string& LastError() const;
    // Mode 3: the client principal of the last accepted authenticator.
    const std::string& ClientPrincipal() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vorla::wire
