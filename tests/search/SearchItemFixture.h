#pragma once
// The item views and dialogs of the search library headless, through the real router
// against the stand-in server: vorlacom's English tables, a language list (English and
// Arabic), fonts, a scripted modal runner and a frame window to put forms in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/BidiText.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "support/FrameServicesRecorder.h"
#include "support/StandInServiceFixture.h"

class SearchItemFixture : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        CopyTables(VORLA_TEST_RESOURCES_DIR);
        languages_ = std::make_unique<LanguageList>();
        languages_->Load();
        SetLanguageList(languages_.get());
        table_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(table_.get());
        fonts_ = std::make_unique<FontTable>(0);
        SetFontTable(fonts_.get());
        ASSERT_TRUE(frame_.Create("generic", "Frame", vorla::win::style::Popup | vorla::win::style::Visible,
                                  {0, 0, 720, 420}, nullptr, 0));
    }
    void TearDown() override {
        frame_.Destroy();
        SetFontTable(nullptr);
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
        StandInServiceFixture::TearDown();
    }
    // The requests of a service (and sub-function) the server received, in order.
    // The requests of a service (and sub-function) the server received from request
    // number `from` on, in order.
    std::vector<vorla::test::ReceivedRequest> Of(const std::string& service, const std::string& sub = {},
                                                 std::size_t from = 0) const {
        std::vector<vorla::test::ReceivedRequest> out;
        const auto all = server.Requests();
        for (std::size_t i = from; i < all.size(); ++i) {
            const auto& r = all[i];
            if (r.serviceCode == service && (sub.empty() || r.subFunction == sub)) out.push_back(r);
        }
        return out;
    }
    // The next call of a service fails with this status and text.
    void FailNext(const std::string& code, const std::string& sub, int status, const std::string& text) {
        vorla::test::ReturnFields fields;
        fields.status = status;
        fields.errorText = text;
        server.QueueReply(code, sub, vorla::test::ScriptedReply::WithReturn(fields));
    }
    template <class R>
    static std::unique_ptr<R> As(const vorla::test::ReceivedRequest& request) {
        auto record = vorla::requests::MakeRecord<R>();
        record->SetImage(request.request);
        record->Unpack();
        return record;
    }
    // Where the tests' images go: VORLA_SEARCH_SNAPSHOTS or the test's folder.
    std::filesystem::path SnapshotFolder() const {
        const char* out = std::getenv("VORLA_SEARCH_SNAPSHOTS");
        return out != nullptr ? std::filesystem::path(out) : dir.path();
    }
    // The shipped fonts, the bidi library and the right-to-left language's column sets,
    // for images.
    void UseShippedFonts() {
        ASSERT_TRUE(LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR}));
        const auto tab = dir.path() / "root" / "vorlacom" / "tab";
        std::filesystem::create_directories(tab / "ara");
        std::filesystem::copy_file(tab / "eng" / "tab_col.dat", tab / "ara" / "tab_col.dat",
                                   std::filesystem::copy_options::overwrite_existing);
        for (const char* name : {"font.ini", "spacer.ini"}) {
            std::filesystem::copy_file(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name,
                                       dir.path() / "root" / "vorlacom" / "tab" / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        fonts_ = std::make_unique<FontTable>(0);
        SetFontTable(fonts_.get());
    }

    vorla::win::ScopedModalScript script_;
    vorla::test::FrameServicesRecorder frameServices_;
    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    std::unique_ptr<FontTable> fonts_;
    vorla::win::Window frame_;
};

// A list line of one column showing `text`.
inline std::string OneColumnLine(const std::string& text) {
    char length[8];
    std::snprintf(length, sizeof length, "%04zu", text.size() + 13);
    return std::string("001L") + length + "100L01C01" + text;
}
