// The demo library server's services on any request a client may send: a
// request image of a served service (with the demo login, or any login) or any
// bytes, answered with a reply of the request's length or a closed connection,
// never a crash. The database is a seeded scratch file kept for the run.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <openssl/evp.h>

#include "FuzzSupport.h"
#include "requests/ServiceRecord.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServices.h"

namespace {

using vorla::demo::DemoDatabase;
using vorla::demo::DemoServices;
using vorla::demo::LoginGuardOptions;

// The stored form of "demo" with a single round of the key derivation: a login
// is checked the same way, without the thousands of rounds that keep a real
// store slow to guess (each request carries its login).
std::string QuickDemoHash() {
    const unsigned char salt[16] = {'v', 'o', 'r', 'l', 'a', '-', 'f', 'u', 'z', 'z'};
    unsigned char hash[32];
    FUZZ_CHECK(PKCS5_PBKDF2_HMAC("demo", 4, salt, sizeof salt, 1, EVP_sha256(), sizeof hash, hash) == 1);
    auto hex = [](const unsigned char* bytes, std::size_t n) {
        static const char kDigits[] = "0123456789abcdef";
        std::string text;
        for (std::size_t i = 0; i < n; ++i) {
            text += kDigits[bytes[i] >> 4];
            text += kDigits[bytes[i] & 15];
        }
        return text;
    };
    return "pbkdf2-sha256$1$" + hex(salt, sizeof salt) + "$" + hex(hash, sizeof hash);
}

struct Demo {
    DemoDatabase database;
    std::unique_ptr<DemoServices> services;
    const std::string quickHash = QuickDemoHash();
    Demo() {
        std::string whyNot;
        const auto path = vorla::fuzz::ScratchDir() / "demo.sqlite";
        std::filesystem::remove(path);
        FUZZ_CHECK(database.Open(path.string(), "demo", whyNot));
        FUZZ_CHECK(database.CheckStaff("DEMO", "demo"));
        ResetLogins();
        FUZZ_CHECK(database.CheckStaff("DEMO", "demo"));
        services = std::make_unique<DemoServices>(database, 20240315);
        // Failed logins are counted and logged as the server does, without its
        // waits: those are time, not work (the first inputs of a run spent
        // seconds in them).
        LoginGuardOptions quick;
        quick.firstWait = quick.longestWait = std::chrono::milliseconds(0);
        services->SetLoginGuard(quick);
    }
    // Every member of staff logs in with "demo", checked in one round.
    void ResetLogins() { FUZZ_CHECK(database.Query("UPDATE staff SET password = ?", {quickHash})); }
};

constexpr const char* kCodes[] = {"C0101", "C0111", "C0150", "C0112", "C0171", "C0180", "C0151",
                                  "C0463", "C0106", "C0407", "C0184", "C0441", "C0442", "C0412",
                                  "C0438", "C0404", "C0482", "C0460", "C0461", "C0423", "C0445",
                                  "C0443", "C0444", "C0436", "C0429", "C0999"};
constexpr const char* kSubs[] = {"",      "ID_ONLY", "VERIFY", "LIST",   "LINE", "RET-PELVO",  "LOANPER",
                                 "PELVO", "RECHECK", "BOR",    "ITEM",   "CIC",  "BY-BARCODE", "BY-RECKEY",
                                 "GET",   "PUT",     "EXTEND", "RETURN", "menu"};

void Put(std::string& image, std::size_t at, std::size_t width, const std::string& text) {
    for (std::size_t i = 0; i < width && at + i < image.size(); ++i)
        image[at + i] = i < text.size() ? text[i] : ' ';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Demo demo;
    FuzzedDataProvider in(data, size);
    const std::string code = in.PickValueInArray(kCodes);
    const std::string sub = in.PickValueInArray(kSubs);
    const int shape = in.ConsumeIntegralInRange(0, 3);
    std::string image = in.ConsumeRemainingBytesAsString();
    if (shape != 3) {
        // A record of its service's length (or one byte off), header written, body fuzzed.
        int length = vorla::requests::kHeaderLength;
        for (const auto& entry : vorla::requests::RecordRegistry::All())
            if (entry.serviceCode == code)
                length = entry.statedLength;
        image.resize(static_cast<std::size_t>(length + (shape == 2 ? 1 : 0)), ' ');
        Put(image, 0, 10, code);
        Put(image, 10, 10, sub);
        if (shape == 0) {
            Put(image, 28, 10, "DEMO");
            Put(image, 38, 10, "demo");
        }
    }
    const auto answer = demo.services->Serve(image);
    if (answer.closeConnection) {
        FUZZ_CHECK(image.size() < static_cast<std::size_t>(vorla::requests::kHeaderLength));
    } else {
        FUZZ_CHECK(answer.record.size() == image.size());
    }
    if (code == "C0150")  // keep the demo login for the inputs that follow
        demo.ResetLogins();
    return 0;
}
