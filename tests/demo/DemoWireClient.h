#pragma once
// A raw client of the demo server for the load and crash tests and the
// benchmark: one kept-open loopback connection speaking plain frames (no
// compression, no encryption), with request images made from the clients'
// own records.
#include <cstdint>
#include <string>

namespace vorla::demo::test {

class WireClient {
  public:
    explicit WireClient(std::uint16_t port);
    // From the loopback address `from` ("127.0.0.2"), as a second machine would come.
    WireClient(std::uint16_t port, const std::string& from);
    ~WireClient();
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;

    bool Connected() const { return socket_ >= 0; }
    int Socket() const { return socket_; }
    // One request record out, its reply record back; empty when the
    // connection failed or the server closed it.
    std::string Exchange(const std::string& record, int waitMilliseconds = 30000);
    void Close();

  private:
    int socket_ = -1;
};

// Request images, with the record header's login.
std::string LibraryRequest();  // C0101: the one request served without a login
std::string SetupVariableRequest(const std::string& user = "DEMO",
                                 const std::string& password = "demo");  // C0151
std::string LoanRequest(const std::string& patron, const std::string& barcode,
                        const std::string& user = "DEMO", const std::string& password = "demo");  // C0441
std::string ReturnRequest(const std::string& barcode, const std::string& user = "DEMO",
                          const std::string& password = "demo");  // C0442 "RET-PELVO"

std::string PasswordChangeRequest(const std::string& user, const std::string& password,
                                  const std::string& newPassword);  // C0150

// The return status of a reply record (-1 for no reply) and its error text.
long ReplyStatus(const std::string& reply);
std::string ReplyErrorText(const std::string& reply);

}  // namespace vorla::demo::test
