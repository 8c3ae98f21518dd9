#pragma once
// A fixture for request tests against the stand-in server through the
// program's real router: a client session in a private folder, library LIB01
// served by the stand-in, staff login CLERK/SECRET, plain transport.
//
// Replies are typed records:
//   Reply<C0124Record>("", [](C0124Record& r) { r.entryCount = 1; ... });     // every call
//   Queue<C0604Record>("", [](C0604Record& r) { ... });                        // once, in order
//   Answer<C0146Record>("", [](const C0146Record& asked, C0146Record& r) {...}); // from the request
// and what the server received is read back typed: Sent<C0121Record>(0)->patronId.
// Link base_requests (and base_core) to use it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "requests/ExitCleanupList.h"
#include "requests/ServiceRecord.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/ShippedPictures.h"
#include "support/TempDir.h"

namespace vorla::test {

class StandInServiceFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartClientSession(dir.path()));
        ASSERT_TRUE(UsePlainTransport());
        ASSERT_TRUE(SetStaffLogin("CLERK", "SECRET"));
        ASSERT_TRUE(server.Start());
        const auto ini = dir.path() / "root" / "vorlacom" / "tab" / "library.ini";
        std::filesystem::create_directories(ini.parent_path());
        std::ofstream(ini, std::ios::binary)
            << LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n";
        CopyShippedImages(dir.path() / "root");
        requests::RunExitCleanups();
        CreateServerConnection(Pump());
        router = std::make_unique<ServiceRouter>();
    }
    void TearDown() override {
        // Every test starts with fresh request singletons.
        requests::RunExitCleanups();
        router.reset();
        DestroyServerConnection();
        EndClientSession();
    }
    // The session's table folder, filled from the installation tables under
    // `resources` (files already there are kept) and given this language list.
    std::filesystem::path CopyTables(const std::filesystem::path& resources,
                                     const std::string& languages = "ENG L English\nARA R Arabic\n") {
        const auto tab = dir.path() / "root" / "vorlacom" / "tab";
        std::filesystem::copy(resources / "vorlacom" / "tab", tab,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        std::ofstream(tab / "conv_lng.dat", std::ios::binary) << languages;
        return tab;
    }
    // The pump the connection runs while it waits; a test may start a second
    // call from it, as a window message would.
    virtual WaitPump Pump() { return {}; }

    template <class R>
    static std::string Image(const std::function<void(R&)>& fill) {
        auto r = requests::MakeRecord<R>();
        if (fill)
            fill(*r);
        r->Pack();
        return r->Image();
    }
    template <class R>
    void Reply(const std::string& sub, const std::function<void(R&)>& fill) {
        server.SetReply(std::string(R::kServiceCode), sub, ScriptedReply::FromRecord(Image<R>(fill)));
    }
    template <class R>
    void Queue(const std::string& sub, const std::function<void(R&)>& fill) {
        server.QueueReply(std::string(R::kServiceCode), sub, ScriptedReply::FromRecord(Image<R>(fill)));
    }
    // The reply is the request with the edits made: every field the server
    // does not touch comes back as sent.
    template <class R>
    void Answer(const std::string& sub, std::function<void(const R& asked, R& reply)> edit) {
        server.SetReplyMaker(std::string(R::kServiceCode), sub, [edit](const std::string& request) {
            auto asked = requests::MakeRecord<R>();
            asked->SetImage(request);
            asked->Unpack();
            auto reply = requests::MakeRecord<R>();
            reply->SetImage(request);
            reply->Unpack();
            reply->header.returnStatus = 0;
            edit(*asked, *reply);
            reply->Pack();
            return ScriptedReply::FromRecord(reply->Image());
        });
    }
    // A reply with only these return fields over the request.
    void Status(const std::string& code, const std::string& sub, int status, std::string errorText = {},
                std::string extraText = {}) {
        ReturnFields fields;
        fields.status = status;
        fields.errorText = std::move(errorText);
        fields.extraText = std::move(extraText);
        server.SetReply(code, sub, ScriptedReply::WithReturn(fields));
    }

    std::string Received(std::size_t i = 0) const {
        auto all = server.Requests();
        return i < all.size() ? all[i].request : std::string();
    }
    std::string ReceivedLast() const {
        auto all = server.Requests();
        return all.empty() ? std::string() : all.back().request;
    }
    template <class R>
    std::unique_ptr<R> Sent(std::size_t i = 0) const {
        auto r = requests::MakeRecord<R>();
        r->SetImage(Received(i));
        r->Unpack();
        return r;
    }
    // Every request of a service (and sub-function, if given) the server
    // received, in order, unpacked.
    template <class R>
    std::vector<std::unique_ptr<R>> SentOf(const std::string& service, const std::string& sub = {}) const {
        std::vector<std::unique_ptr<R>> out;
        for (const auto& r : server.Requests()) {
            if (r.serviceCode == service && (sub.empty() || r.subFunction == sub)) {
                auto record = requests::MakeRecord<R>();
                record->SetImage(r.request);
                record->Unpack();
                out.push_back(std::move(record));
            }
        }
        return out;
    }

    TempDir dir;
    StandInServer server;
    std::unique_ptr<ServiceRouter> router;
    requests::RequestResult out;
};

// Field of an image by offset and width.
inline std::string At(const std::string& image, int offset, int width) {
    if (offset < 0 || static_cast<std::size_t>(offset) >= image.size())
        return {};
    return image.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
}

// Text padded with blanks (or cut) to a width, as a packed text field looks.
inline std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Entries of a text list, each with a four-digit length (counting its digits, or not).
inline std::string Entries(const std::vector<std::string>& entries, bool lengthCountsDigits = true) {
    std::string out;
    char digits[8];
    for (const auto& e : entries) {
        const std::size_t len = e.size() + (lengthCountsDigits ? 4 : 0);
        std::snprintf(digits, sizeof digits, "%04zu", len % 10000);
        out += digits;
        out += e;
    }
    return out;
}

// One row of a code list: index, text, code.
using CodeRow = std::array<std::string, 3>;

// A code-list reply: each row's cells as entries whose length leaves out its digits.
template <class R>
void FillCodeList(R& r, const std::vector<CodeRow>& rows) {
    std::vector<std::string> cells;
    for (const auto& row : rows)
        cells.insert(cells.end(), row.begin(), row.end());
    r.entryCount = static_cast<long>(rows.size());
    r.entryData = Entries(cells, false);
    r.tableKind = "S";
}

}  // namespace vorla::test
