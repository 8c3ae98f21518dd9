#pragma once
// Requests through the program's real router to the stand-in library server
// on loopback (library LIB01), with helpers that script typed replies and
// read the fields of what the server received by their declared names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "FakeContext.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "requests/ServiceRecord.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::requests::test {

class RoundTripTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(vorla::test::StartClientSession(dir.path()));
        ASSERT_TRUE(vorla::test::UsePlainTransport());
        ASSERT_TRUE(SetStaffLogin("CLERK", "SECRET"));
        ASSERT_TRUE(server.Start());
        const auto ini = dir.path() / "root" / "vorlacom" / "tab" / "library.ini";
        std::filesystem::create_directories(ini.parent_path());
        std::ofstream(ini, std::ios::binary)
            << vorla::test::LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n";
        CreateServerConnection({});
        router = std::make_unique<ServiceRouter>();
    }
    void TearDown() override {
        router.reset();
        DestroyServerConnection();
        vorla::test::EndClientSession();
    }

    // The reply to every request of the record's service and `sub`, built
    // from the empty record.
    template <class R>
    void Reply(const std::string& sub, const std::function<void(R&)>& fill) {
        R r;
        r.Clear();
        if (fill)
            fill(r);
        r.Pack();
        server.SetReply(std::string(R::kServiceCode), sub, vorla::test::ScriptedReply::FromRecord(r.Image()));
    }
    void ReplyStatus(const std::string& code, const std::string& sub, int status) {
        vorla::test::ReturnFields fields;
        fields.status = status;
        server.SetReply(code, sub, vorla::test::ScriptedReply::WithReturn(fields));
    }

    std::string Received(std::size_t i = 0) const {
        auto all = server.Requests();
        return i < all.size() ? all[i].request : std::string();
    }
    std::string Last() const {
        auto all = server.Requests();
        return all.empty() ? std::string() : all.back().request;
    }

    // The bytes of a declared field (the `index`th element of a repeated one)
    // in an image of record R.
    template <class R>
    static std::string Field(const std::string& image, std::string_view name, int index = 0) {
        R r;
        for (const auto& f : r.Describe()) {
            if (f.name == name) {
                const std::size_t at = static_cast<std::size_t>(f.offset + index * f.stride);
                if (at + static_cast<std::size_t>(f.width) > image.size())
                    return "(past the image)";
                return image.substr(at, static_cast<std::size_t>(f.width));
            }
        }
        ADD_FAILURE() << "no field " << name << " in " << R::kServiceCode;
        return {};
    }
    // The typed record of a received image.
    template <class R>
    static std::unique_ptr<R> Decode(const std::string& image) {
        auto r = std::make_unique<R>();
        r->SetImage(image);
        r->Unpack();
        return r;
    }

    vorla::test::TempDir dir;
    vorla::test::StandInServer server;
    std::unique_ptr<ServiceRouter> router;
    RequestResult out;
};

inline std::string Zeros(std::size_t n) {
    return std::string(n, '0');
}
inline std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

}  // namespace vorla::requests::test
