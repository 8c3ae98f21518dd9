/*
 * Builds fixed-layout request records and carries them over one loopback TCP connection, a frame
 * out and a frame back. A request helper fills a record and returns its packed image as a string.
 * Exchange puts a blank client header in front of it, frames it, and strips the reply header, so
 * that ReplyStatus and ReplyErrorText can cut their fields out of the bare reply record. The
 * socket descriptor is the one state kept: below zero it means no connection, a failed exchange
 * leaves it so, and later exchanges then return an empty string, which ReplyStatus reads as -1.
 */
#include "DemoWireClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <functional>

#include "circulation/LoanRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "platform/net/Socket.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "tools/wire/ServerFrame.h"

namespace vorla::demo::test {

namespace net = vorla::platform::net;

namespace {

template <class R>
std::string Image(const std::string& subFunction, const std::string& user, const std::string& password,
                  const std::function<void(R&)>& fill) {
    auto r = requests::MakeRecord<R>();
    r->header.serviceCode = std::string(R::kServiceCode);
    r->header.subFunction = subFunction;
    r->header.libraryCode = "DEMO";
    r->header.staffUser = user;
    r->header.staffPassword = password;
    // The body fields must be set before Pack, the step between them and the image returned.
    fill(*r);
    r->Pack();
    return r->Image();
}

}  // namespace

WireClient::WireClient(std::uint16_t port) {
    socket_ = net::CreateTcpSocket();
    if (socket_ >= 0 && !net::ConnectTo(socket_, *net::ParseDottedAddress("127.0.0.1"), port, 10000))
        Close();
}

WireClient::WireClient(std::uint16_t port, const std::string& from) {
    socket_ = net::CreateTcpSocket();
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The checks stop at the first failure. The bind comes before the connect, so that the server
    // sees `from` as the peer address; the local port stays 0 and the system picks one.
    if (socket_ < 0 || inet_pton(AF_INET, from.c_str(), &local.sin_addr) != 1 ||
        ::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        !net::ConnectTo(socket_, *net::ParseDottedAddress("127.0.0.1"), port, 10000))
        Close();
}

WireClient::~WireClient() {
    Close();
}

void WireClient::Close() {
    if (socket_ >= 0)
        net::Close(socket_);
    // With -1 stored, a second Close, such as the destructor's after a failed exchange, does not
    // close a descriptor number that may meanwhile belong to another socket.
    socket_ = -1;
}

std::string WireClient::Exchange(const std::string& record, int waitMilliseconds) {
    if (socket_ < 0)
        return {};
    const std::string frame = wire::Frame("7.4", std::string(wire::kClientHeaderSize, ' ') + record);
    std::string tag, payload;
    // Tag and rest must be read in this order from the stream. After a failure the position in the
    // stream is unknown, so the connection is given up. The size check keeps the substr below from
    // throwing.
    if (!net::SendAll(socket_, frame.data(), frame.size()) ||
        wire::ReadVersionTag(socket_, tag, waitMilliseconds) != wire::FrameRead::Ok ||
        wire::ReadFrameRest(socket_, payload, 1000000, waitMilliseconds) != wire::FrameRead::Ok ||
        payload.size() < wire::kReplyHeaderSize) {
        Close();
        return {};
    }
    return payload.substr(wire::kReplyHeaderSize);
}

std::string LibraryRequest() {
    return Image<requests::C0101Record>("", "", "", [](requests::C0101Record&) {});
}

std::string SetupVariableRequest(const std::string& user, const std::string& password) {
    return Image<requests::C0151Record>("", user, password, [](requests::C0151Record& r) {
        r.variableName = "TAB100-ITEM-BARCODE-OR-CALL-NO";
    });
}

std::string LoanRequest(const std::string& patron, const std::string& barcode, const std::string& user,
                        const std::string& password) {
    return Image<pelvo::C0441Record>("", user, password, [&](pelvo::C0441Record& r) {
        r.patronId = patron;
        r.itemLibrary = "DEMO";
        r.itemBarcode = barcode;
        r.extensionAnswer = "00";
    });
}

std::string ReturnRequest(const std::string& barcode, const std::string& user, const std::string& password) {
    return Image<pelvo::C0442Record>("RET-PELVO", user, password, [&](pelvo::C0442Record& r) {
        r.itemBarcode = barcode;
        r.confirmFlag = "N";
    });
}

std::string PasswordChangeRequest(const std::string& user, const std::string& password,
                                  const std::string& newPassword) {
    return Image<requests::C0150Record>("", user, password,
                                        [&](requests::C0150Record& r) { r.newPassword = newPassword; });
}

long ReplyStatus(const std::string& reply) {
    return reply.size() > 50 ? std::atol(reply.substr(48, 2).c_str()) : -1;
}

std::string ReplyErrorText(const std::string& reply) {
    // The text is the 200 characters from offset 55, hence the 255 needed; a shorter reply gives
    // an empty text.
    std::string text = reply.size() >= 255 ? reply.substr(55, 200) : std::string();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace vorla::demo::test
