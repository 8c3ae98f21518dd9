#pragma once
// The client of the local tag service for one operation: a SOAP context with
// the service's namespace table, bounded time-outs and bounded replies.
#include <memory>
#include <string>
#include <vector>

#include "requests/RfidItemServices.h"

struct soap;

namespace vorla::devices {

class TagServiceClient {
  public:
    // Time-outs of every call, in seconds.
    static constexpr int kConnectTimeout = 5;
    static constexpr int kCallTimeout = 15;
    // Bounds on what a reply may hold.
    static constexpr std::size_t kMaxOccurs = 1000;
    static constexpr std::size_t kMaxLength = 100000;

    explicit TagServiceClient(std::string endpoint, int connectTimeout = kConnectTimeout,
                              int callTimeout = kCallTimeout);
    ~TagServiceClient();
    TagServiceClient(const TagServiceClient&) = delete;
    TagServiceClient& operator=(const TagServiceClient&) = delete;

    // Each true on success; any SOAP error (transport, HTTP, fault) is false.
    bool IsConnected(bool& connected);
    bool ConnectReader();
    bool DisconnectReader();
    // The Id of the first tag of the first item on the pad; false when the
    // call fails, the pad is empty or that item carries no tag.
    bool FirstItemTagId(std::string& tagId);
    bool SetTagSecurity(const std::string& tagId, bool secured);
    // Writes an item tag with these fields in order.
    bool WriteTag(const std::string& tagId, const std::vector<requests::TagProperty>& fields);

    // The last call's error as the SOAP layer gives it (for diagnostics).
    std::string LastError() const;

  private:
    void Reset();
    std::string endpoint_;
    std::unique_ptr<::soap, void (*)(::soap*)> soap_;
};

}  // namespace vorla::devices
