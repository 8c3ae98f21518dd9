#pragma once
// A request context for tests: fixed session values and a scripted server
// that sees every image sent and answers with a handler's reply.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "requests/RequestContext.h"
#include "core/RequestResult.h"

namespace vorla::requests::test {

struct SentCall {
    std::string library;
    std::string image;
    int cacheFlag = 0;
};

class FakeContext : public RequestContext {
  public:
    // Returns the reply image for a request image; leave `status` 1 for a
    // reply, set it negative for a transport failure (the image is then kept).
    using Handler = std::function<std::string(const std::string& request, int& status)>;

    FakeContext() { previous_ = SetRequestContext(this); }
    ~FakeContext() override { SetRequestContext(previous_); }

    std::string InterfaceLanguage() const override { return language; }
    std::vector<std::string> InterfaceLanguages() const override { return languages; }
    std::string StaffUser() const override { return user; }
    std::string StaffPassword() const override { return password; }

    int CallService(const std::string& lib, std::string& image, int cacheFlag) override {
        calls.push_back({lib, image, cacheFlag});
        int status = 1;
        if (!handler)
            return status;  // echo the request
        std::string reply = handler(image, status);
        if (status == 1)
            image = std::move(reply);
        return status;
    }

    std::string language = "ENG";
    std::vector<std::string> languages{"ENG", "GER"};
    std::string user = "CLERK";
    std::string password = "SECRET";
    Handler handler;
    std::vector<SentCall> calls;

  private:
    RequestContext* previous_ = nullptr;
};

// Turns the request into its reply: the handler edits the typed record.
template <class R>
FakeContext::Handler Answer(std::function<void(R&)> edit) {
    return [edit](const std::string& request, int&) {
        R r;
        r.SetImage(request);
        r.Unpack();
        edit(r);
        r.Pack();
        return r.Image();
    };
}

// A scripted server and the result of the call under test.
class ScriptedServerTest : public ::testing::Test {
  protected:
    FakeContext server;
    RequestResult out;
};

// Field of an image by offset and width.
inline std::string At(const std::string& image, int offset, int width) {
    return image.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
}

// Text padded with blanks (or cut) to a width, as a packed text field looks.
inline std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Entries of a text list, each with a four-digit length that counts its digits.
inline std::string ListText(const std::vector<std::string>& entries, bool lengthCountsDigits = true) {
    std::string out;
    char digits[8];
    for (const auto& e : entries) {
        const std::size_t len = e.size() + (lengthCountsDigits ? 4 : 0);
        std::snprintf(digits, sizeof digits, "%04zu", len);
        out += digits;
        out += e;
    }
    return out;
}

// A reply of any shape for a request: cut to half, grown by a run of nines,
// or the request's length; the body drawn mostly from digits so that counts
// and lengths parse as numbers, the status "00" most of the time so that the
// body is read.
inline std::string GarbageReply(std::mt19937& rng, const std::string& request) {
    static const char kAlphabet[] = "0000123456789999 Y";
    std::uniform_int_distribution<int> pick(0, sizeof kAlphabet - 2);
    std::uniform_int_distribution<int> shape(0, 3);
    std::string reply = request;
    switch (shape(rng)) {
        case 0:
            reply.resize(request.size() / 2);
            break;
        case 1:
            reply.append(1000, '9');
            break;
        default:
            break;
    }
    for (std::size_t i = 2255; i < reply.size(); ++i) reply[i] = kAlphabet[pick(rng)];
    if (reply.size() > 50)
        reply.replace(48, 2, shape(rng) == 0 ? "91" : "00");
    return reply;
}

}  // namespace vorla::requests::test
