#pragma once
// What the request road takes from the running program: the session's
// interface languages and login, and the way to the server. The program's
// context reads them from the client core; a test may put its own in place.
#include <memory>
#include <string>
#include <vector>

#include "core/TransportStatus.h"

namespace vorla::requests {

class RequestContext {
  public:
    virtual ~RequestContext();
    // Current three-letter interface language code.
    virtual std::string InterfaceLanguage() const = 0;
    // Codes of every interface language, in their order (at most 10 are sent).
    virtual std::vector<std::string> InterfaceLanguages() const = 0;
    virtual std::string StaffUser() const = 0;
    virtual std::string StaffPassword() const = 0;
    // Exchanges `image` (request in, reply out) with the server of `library`;
    // returns 1 when a reply is in the image, else a negative transport status.
    virtual int CallService(const std::string& library, std::string& image, int cacheFlag) = 0;
    // The same for a request that only reads: the transport may send it once
    // more when its connection ended before any byte of the reply came.
    virtual int CallReadingService(const std::string& library, std::string& image, int cacheFlag) {
        return CallService(library, image, cacheFlag);
    }
};

// The context in force: the program's own (session values, language list and
// the service router of the client core) unless another is installed.
RequestContext& CurrentRequestContext();
// Installs `context` (not owned; null restores the default) and returns the previous one.
RequestContext* SetRequestContext(RequestContext* context);

// The program's one way to the server: ServiceRouter::CallService with the
// image as request and reply. Returns its status (1 for a reply).
int CallServiceRouter(const std::string& library, std::string& image, int cacheFlag,
                      RequestEffect effect = RequestEffect::MayChange);

// True when the environment variable OffLine begins with "Y".
bool IsOffline();

}  // namespace vorla::requests
