#include "devices/TagServiceClient.h"

#include <ctime>
#include <sstream>

#include "TagService.nsmap"
#include "soapH.h"

namespace vorla::devices {
namespace {

void FreeSoap(::soap* s) {
    if (s == nullptr)
        return;
    soap_destroy(s);
    soap_end(s);
    soap_free(s);
}

}  // namespace

TagServiceClient::TagServiceClient(std::string endpoint, int connectTimeout, int callTimeout)
    : endpoint_(std::move(endpoint)), soap_(soap_new1(SOAP_C_UTFSTRING), FreeSoap) {
    if (!soap_)
        return;
    soap_set_namespaces(soap_.get(), namespaces);
    // The toolkit would wait for ever by default; a hung service must not
    // freeze the desk.
    soap_->connect_timeout = connectTimeout;
    soap_->send_timeout = callTimeout;
    soap_->recv_timeout = callTimeout;
    soap_->transfer_timeout = callTimeout;
    soap_->maxoccurs = kMaxOccurs;
    soap_->maxlength = kMaxLength;
}

TagServiceClient::~TagServiceClient() = default;

void TagServiceClient::Reset() {
    soap_destroy(soap_.get());
    soap_end(soap_.get());
}

std::string TagServiceClient::LastError() const {
    if (!soap_)
        return "out of memory";
    std::ostringstream text;
    soap_stream_fault(soap_.get(), text);
    return text.str();
}

bool TagServiceClient::IsConnected(bool& connected) {
    if (!soap_)
        return false;
    Reset();
    ns1__IsConnectedResponse response{};
    if (soap_call_ns1__IsConnected(soap_.get(), endpoint_.c_str(), nullptr, response) != SOAP_OK)
        return false;
    connected = response.IsConnectedResult;
    return true;
}

bool TagServiceClient::ConnectReader() {
    if (!soap_)
        return false;
    Reset();
    ns1__ConnectReaderResponse response{};
    return soap_call_ns1__ConnectReader(soap_.get(), endpoint_.c_str(), nullptr, response) == SOAP_OK;
}

bool TagServiceClient::DisconnectReader() {
    if (!soap_)
        return false;
    Reset();
    ns1__DisconnectReaderResponse response{};
    return soap_call_ns1__DisconnectReader(soap_.get(), endpoint_.c_str(), nullptr, response) == SOAP_OK;
}

bool TagServiceClient::FirstItemTagId(std::string& tagId) {
    if (!soap_)
        return false;
    Reset();
    ns1__GetItemsResponse response{};
    if (soap_call_ns1__GetItems(soap_.get(), endpoint_.c_str(), nullptr, response) != SOAP_OK)
        return false;
    const auto* items = response.GetItemsResult;
    if (items == nullptr || items->Item.empty() || items->Item.front() == nullptr)
        return false;
    const auto* tags = items->Item.front()->Tags;
    // An item listed without tags has nothing to secure or write.
    if (tags == nullptr || tags->Tag.empty() || tags->Tag.front() == nullptr ||
        tags->Tag.front()->Id == nullptr)
        return false;
    tagId = *tags->Tag.front()->Id;
    return true;
}

bool TagServiceClient::SetTagSecurity(const std::string& tagId, bool secured) {
    if (!soap_)
        return false;
    Reset();
    ns1__SetTagSecurityResponse response{};
    return soap_call_ns1__SetTagSecurity(soap_.get(), endpoint_.c_str(), nullptr, tagId, secured, response) ==
           SOAP_OK;
}

bool TagServiceClient::WriteTag(const std::string& tagId, const std::vector<requests::TagProperty>& fields) {
    if (!soap_)
        return false;
    Reset();
    ::soap* s = soap_.get();
    // Everything below lives in the context and is freed by the next Reset.
    auto* array = soap_new_ns6__ArrayOfTagField(s);
    for (const auto& field : fields) {
        auto* f = soap_new_ns6__TagField(s);
        f->Name = soap_new_std__string(s);
        *f->Name = field.name;
        f->Type = static_cast<ns4__TagFieldType*>(soap_malloc(s, sizeof(ns4__TagFieldType)));
        f->Value = soap_new_ns6__TagFieldValue(s);
        f->Value->__item = field.value;
        if (field.type.starts_with("I")) {
            *f->Type = ns4__TagFieldType__UnsignedInteger32;
            f->Value->xsi__type = soap_new_std__string(s);
            *f->Value->xsi__type = "xsd:unsignedInt";
        } else if (field.type.starts_with("S")) {
            *f->Type = ns4__TagFieldType__String;
            f->Value->xsi__type = soap_new_std__string(s);
            *f->Value->xsi__type = "xsd:string";
        } else {
            *f->Type = ns4__TagFieldType__Null;
        }
        array->TagField.push_back(f);
    }
    auto* tag = soap_new_ns6__Tag(s);
    tag->Id = soap_new_std__string(s);
    *tag->Id = tagId;
    tag->Fields = array;
    tag->Type = static_cast<ns4__ItemType*>(soap_malloc(s, sizeof(ns4__ItemType)));
    *tag->Type = ns4__ItemType__Item;
    tag->TagFormat = static_cast<unsigned*>(soap_malloc(s, sizeof(unsigned)));
    *tag->TagFormat = 4;
    tag->IsSecuritySupported = static_cast<bool*>(soap_malloc(s, sizeof(bool)));
    *tag->IsSecuritySupported = true;
    tag->IsTagSecured = static_cast<bool*>(soap_malloc(s, sizeof(bool)));
    *tag->IsTagSecured = true;
    tag->FirstSeen = static_cast<time_t*>(soap_malloc(s, sizeof(time_t)));
    *tag->FirstSeen = std::time(nullptr);
    ns1__WriteTagResponse response{};
    return soap_call_ns1__WriteTag(s, endpoint_.c_str(), nullptr, tag, response) == SOAP_OK;
}

}  // namespace vorla::devices
