#pragma once
// A desk's surroundings for the device tests: a client session against the
// stand-in server, the English message texts, a scripted modal runner that
// records every box, and helpers to write the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/win/ScriptedRunner.h"
#include "support/StandInServiceFixture.h"

namespace vorla::test {

class DevicesFixture : public StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        // The tables where the session looks for them: installation and profile side.
        for (const char* side : {"root", "profile"}) {
            const auto eng = dir.path() / side / "vorlacom" / "tab" / "eng";
            std::filesystem::create_directories(eng.parent_path());
            std::filesystem::copy(
                std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / "eng", eng,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        table_ = std::make_unique<TextTable>("eng");
        SetTextTable(table_.get());
        script_ = std::make_unique<win::ScopedModalScript>();
    }
    void TearDown() override {
        script_.reset();
        SetTextTable(nullptr);
        table_.reset();
        StandInServiceFixture::TearDown();
    }

    void ProgramSetting(const std::string& section, const std::string& key, const std::string& value) {
        ASSERT_TRUE(WriteProgramSetting(section, key, value));
    }
    void CommonSetting(const std::string& section, const std::string& key, const std::string& value) {
        ASSERT_TRUE(WriteCommonSetting(section, key, value));
    }

    win::ScriptedModalRunner& Script() { return *script_->operator->(); }
    // The texts of the boxes shown so far.
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& box : Script().MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
    // The English text of a message key, filled as the reader fills it.
    std::string Text(std::string_view key, std::string_view signature = "", const MessageArgs& args = {}) {
        std::string text;
        FormatMessageText(nullptr, text, key, signature, args);
        return text;
    }
    // The service codes and sub-functions the server received, "C0186 CHECK-OUT".
    std::vector<std::string> ServerCalls() const {
        std::vector<std::string> calls;
        const auto all = server.Requests();
        for (std::size_t i = mark_; i < all.size(); ++i) {
            const auto& r = all[i];
            std::string code = r.request.substr(0, 5);
            std::string sub = r.request.size() >= 20 ? r.request.substr(10, 10) : std::string();
            while (!sub.empty() && sub.back() == ' ') sub.pop_back();
            calls.push_back(code + " " + sub);
        }
        return calls;
    }

    // Later ServerCalls list only what comes after this.
    void MarkCalls() { mark_ = server.Requests().size(); }

  private:
    std::size_t mark_ = 0;
    std::unique_ptr<TextTable> table_;
    std::unique_ptr<win::ScopedModalScript> script_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace vorla::test
