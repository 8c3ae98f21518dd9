/*
 * Builds the world a view or dialog test runs in and takes it down again. SetUp fills a temporary
 * installation, then hands process-wide slots (language list, text table, font table, desk) raw
 * pointers to objects the fixture owns, so those objects must outlive everything that looks them
 * up. Code under test reaches the desk through its interface, and the desk turns each call into a
 * record the test compares afterwards. Fixtures built on this one create their views inside frame_
 * and must drop them before calling this TearDown.
 */
#pragma once
// The interlibrary-loan client's views and dialogs headless against the
// stand-in server: an installation with the English tables of vorlacom and
// norrel, a scripted modal runner, and a desk that records what the views ask
// of the frame (the lists it shows, the printouts it loads and prints).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "support/FrameServicesRecorder.h"
#include "support/StandInServiceFixture.h"

namespace vorla::norrel::test {

namespace win = vorla::win;

struct DeskRecorder : InterlibraryDesk {
    // Filled by position in the order call, mode, code, number, message, numbers, value, text. A
    // new member in between shifts the pushes below; those that do not apply stay zero or empty.
    struct Shown {
        std::string call, mode, code;
        long number = 0, message = 0;
        std::vector<long> numbers;
        std::string value, text;
    };
    std::string library = "LIB01", unit = "ILL-UNIT";
    long borrowing = 0, lending = 0;
    std::vector<Shown> shown;
    std::vector<std::string> loaded;   // printout forms loaded
    std::vector<std::string> printed;  // server files printed
    std::set<std::string> defaultOnly; // forms that have no entry of their own
    int treeFocused = 0;

    std::string Library() const override { return library; }
    std::string Unit() const override { return unit; }
    std::string AdminLibrary() const override { return library; }
    long CurrentBorrowingRequest() const override { return borrowing; }
    long CurrentLendingRequest() const override { return lending; }
    void ShowBorrowingRequestSet(const std::string& m, const std::string& c, long n, long msg) override {
        shown.push_back({"BorrowingSet", m, c, n, msg, {}, {}, {}});
    }
    void ShowLendingRequestSet(const std::string& m, const std::string& c, long n, long msg) override {
        shown.push_back({"LendingSet", m, c, n, msg, {}, {}, {}});
    }
    void ShowBorrowingRequestList(const std::string& m, const std::string& c,
                                  const std::vector<long>& n) override {
        shown.push_back({"BorrowingList", m, c, 0, 0, n, {}, {}});
    }
    void ShowLendingRequestList(const std::string& m, const std::string& c,
                                const std::vector<long>& n) override {
        shown.push_back({"LendingList", m, c, 0, 0, n, {}, {}});
    }
    void ShowBorrowingStatusSet(const std::string& s, const std::string& c, const std::string& v,
                                const std::string& t) override {
        shown.push_back({"BorrowingStatus", s, c, 0, 0, {}, v, t});
    }
    void ShowLendingStatusSet(const std::string& s, const std::string& c, const std::string& v,
                              const std::string& t) override {
        shown.push_back({"LendingStatus", s, c, 0, 0, {}, v, t});
    }
    void FocusNavigationTree() override { ++treeFocused; }
    requests::PrintoutParams LoadPrintout(std::string_view form, int* answer) override {
        loaded.emplace_back(form);
        // A form listed in defaultOnly answers 2, the others 1. The caller may pass null when it
        // does not want the answer.
        if (answer != nullptr)
            *answer = defaultOnly.count(std::string(form)) != 0 ? 2 : 1;
        requests::PrintoutParams params;
        // The count of loads so far serves as the number, so the first printout gets 1 and the
        // second 2, and a test can tell them apart.
        params.number = static_cast<long>(loaded.size());
        params.deviceNames[0] = std::string(form.substr(0, 10));
        return params;
    }
    void PrintServerFile(const std::string&, const std::string& file) override { printed.push_back(file); }
};

class PartnerFixture : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        win::EnsureApplication();
        SetProgramKind(kProgramInterlibraryLoan);
        const std::filesystem::path resources(VORLA_TEST_RESOURCES_DIR);
        CopyTables(resources);
        // The norrel tables go in after CopyTables; skip_existing keeps a file that is already in
        // place instead of failing on it.
        std::filesystem::copy(
            resources / "norrel", dir.path() / "root" / "norrel",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // The Windows directory is process-wide, so the old one is kept for TearDown to put back.
        // Without that, the next test would inherit a path in this test's folder.
        savedWindows_ = vorla::platform::GetWindowsDirectory();
        vorla::platform::SetWindowsDirectory((dir.path() / "windows").string());
        std::filesystem::create_directories(dir.path() / "windows");
        languages_ = std::make_unique<LanguageList>();
        languages_->Load();
        // The slot gets a plain pointer; languages_ keeps ownership.
        SetLanguageList(languages_.get());
        table_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(table_.get());
        fonts_ = std::make_unique<FontTable>(0);
        SetFontTable(fonts_.get());
        win::UseManualClock(true);
        SetInterlibraryDesk(&desk_);
        const char* shots = std::getenv("VORLA_NORREL_SNAPSHOTS");
        // Without the environment variable the pictures land in the test's own folder.
        shots_ = shots != nullptr ? std::filesystem::path(shots) : dir.path();
        // A failure here skips the test body, but googletest still runs TearDown, which therefore
        // has to cope with a frame that was not created.
        ASSERT_TRUE(frame_.Create("generic", "Frame", win::style::Popup | win::style::Visible,
                                  {0, 0, 720, 420}, nullptr, 0));
    }
    void TearDown() override {
        // The frame goes first, while fonts, texts and languages are still set. The slots are
        // cleared next, before the members they point to are destroyed with the fixture.
        frame_.Destroy();
        SetInterlibraryDesk(nullptr);
        SetFontTable(nullptr);
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
        vorla::platform::SetWindowsDirectory(savedWindows_);
        StandInServiceFixture::TearDown();
    }
    void UseRightToLeft() { languages_->SelectLanguage(1); }
    // Saves the window's picture as <name>-<ltr|rtl>.png in the snapshot folder.
    void Snapshot(win::Window& window, const std::string& name) {
        // The suffix follows the language selected at this moment, so UseRightToLeft has to come
        // before the picture.
        const bool rtl = languages_->GetCurrentDirection() == 'R';
        const auto file = shots_ / (name + (rtl ? "-rtl.png" : "-ltr.png"));
        EXPECT_TRUE(win::SaveWindowImage(window, file.string())) << name;
    }
    // Just the id is sent, which leaves the notification part of the parameter zero.
    static void Press(win::Dialog& d, int id) { d.Send(win::msg::Command, static_cast<win::WParam>(id), 0); }
    template <class R>
    std::size_t CountOf(const std::string& code, const std::string& sub = {}) const {
        return SentOf<R>(code, sub).size();
    }

    DeskRecorder desk_;
    vorla::test::FrameServicesRecorder frameServices_;
    win::Window frame_;  // stands in for the pane a view sits in
    std::string savedWindows_;
    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> table_;
    std::unique_ptr<FontTable> fonts_;
    win::ScopedModalScript script_;
    std::filesystem::path shots_;
};

}  // namespace vorla::norrel::test
