#include "requests/RequestContext.h"

#include <cstdlib>

#include "core/LanguageList.h"
#include "core/SessionValues.h"

namespace vorla::requests {

RequestContext::~RequestContext() = default;

namespace {

// The running program's context: the session's login and the process-wide
// language list of the client core.
class ClientContext final : public RequestContext {
  public:
    std::string InterfaceLanguage() const override {
        const LanguageList* list = GetLanguageList();
        return list ? list->GetCurrentCode() : std::string("ENG");
    }
    std::vector<std::string> InterfaceLanguages() const override {
        const LanguageList* list = GetLanguageList();
        if (!list)
            return {"ENG"};
        std::vector<std::string> codes;
        for (int i = 0; i < list->GetCount(); ++i) codes.push_back(list->GetCode(i));
        return codes;
    }
    std::string StaffUser() const override { return GetStaffUser(); }
    std::string StaffPassword() const override { return GetStaffPassword(); }
    int CallService(const std::string& library, std::string& image, int cacheFlag) override {
        return CallServiceRouter(library, image, cacheFlag);
    }
    int CallReadingService(const std::string& library, std::string& image, int cacheFlag) override {
        return CallServiceRouter(library, image, cacheFlag, RequestEffect::OnlyReads);
    }
};

ClientContext& DefaultContext() {
    static ClientContext context;
    return context;
}

RequestContext* g_context = nullptr;

}  // namespace

RequestContext& CurrentRequestContext() {
    return g_context ? *g_context : DefaultContext();
}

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
