#include "requests/RequestContext.h"

#include <cstdlib>

namespace vorla::requests {

RequestContext::~RequestContext() = default;

namespace {

class UnconnectedContext final : public RequestContext {
public:
    std::string InterfaceLanguage() const override { return "ENG"; }
    std::vector<std::string> InterfaceLanguages() const override { return {"ENG"}; }
    std::string StaffUser() const override { return {}; }
    std::string StaffPassword() const override { return {}; }
    int CallService(const std::string&, std::string&, int) override { return -1; }
};

UnconnectedContext& DefaultContext() {
    static UnconnectedContext context;
    return context;
}

RequestContext* g_context = nullptr;

}  // namespace

RequestContext& CurrentRequestContext() { return g_context ? *g_context : DefaultContext(); }

RequestContext* SetRequestContext(RequestContext* context) {
    RequestContext* previous = g_context;
    g_context = context;
    return previous;
}

bool IsOffline() {
    const char* value = std::getenv("OffLine");
    return value && value[0] == 'Y';
}

}  // namespace vorla::requests
