#pragma once
// The server of the request fuzz targets: each call gets the next reply the
// input holds. A reply is the request image with any bytes over its body and
// any return status (0, 20, 91 and 92 deliver), or any bytes at all, or a
// transport failure; an input that is used up fails every further call, so
// every loop of pages ends.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "requests/RequestContext.h"
#include "requests/ServiceRecord.h"

namespace vorla::fuzz {

class ReplyContext : public requests::RequestContext {
  public:
    explicit ReplyContext(FuzzedDataProvider& in) : in_(in) { previous_ = requests::SetRequestContext(this); }
    ~ReplyContext() override { requests::SetRequestContext(previous_); }
    ReplyContext(const ReplyContext&) = delete;
    ReplyContext& operator=(const ReplyContext&) = delete;

    std::string InterfaceLanguage() const override { return "ENG"; }
    std::vector<std::string> InterfaceLanguages() const override { return {"ENG", "GER"}; }
    std::string StaffUser() const override { return "CLERK"; }
    std::string StaffPassword() const override { return "SECRET"; }

    int CallService(const std::string&, std::string& image, int) override {
        switch (in_.ConsumeIntegralInRange(0, 7)) {
            case 0:
                return -(1 + in_.ConsumeIntegralInRange(0, 10));  // the transport failed
            case 1:
                image = in_.ConsumeRandomLengthString(20000);  // any bytes
                return 1;
            default: {
                static const char* const kStatuses[] = {"00", "20", "91", "92", "99", "-1", "  "};
                if (image.size() >= 50) image.replace(48, 2, kStatuses[in_.ConsumeIntegralInRange(0, 6)]);
                const std::string body = in_.ConsumeRandomLengthString(20000);
                const std::size_t at = std::min<std::size_t>(requests::kHeaderLength, image.size());
                image.replace(at, std::min(body.size(), image.size() - at), body);
                return 1;
            }
        }
    }

  private:
    FuzzedDataProvider& in_;
    requests::RequestContext* previous_ = nullptr;
};

}  // namespace vorla::fuzz
