#pragma once
// The frame fixture with the shell's own session dialogs, a second stand-in server and
// helpers to script the dialogs by their controls.
#include <filesystem>
#include <fstream>

#include "FrameFixture.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"

class SessionFixture : public FrameFixture {
  protected:
    void SetUp() override {
        // Requests to other clients stay among this test's own programs.
        std::filesystem::create_directories(dir_.path() / "channel");
        std::filesystem::permissions(dir_.path() / "channel", std::filesystem::perms::owner_all);
        vorla::platform::ipc::SetChannelDirectory((dir_.path() / "channel").string());
        FrameFixture::SetUp();
        vorla::test::StandInOptions options;
        options.version = kVersion;
        second_ = std::make_unique<vorla::test::StandInServer>(options);
        ASSERT_TRUE(second_->Start());
    }
    void TearDown() override {
        FrameFixture::TearDown();
        second_->Stop();
        vorla::platform::ipc::SetChannelDirectory("");
    }
    // Starts the frame with a stored login and then puts the shell's dialogs in place.
    void StartWithShellDialogs() {
        ASSERT_TRUE(StartFrame());
        SetSessionDialogs(nullptr);
    }
    // Libraries on two servers: the first server holds LIB01 and BIB02, the second SRV02.
    void UseTwoServers() {
        WriteCommon("library.ini",
                    vorla::test::LibraryLine("Main, Central", "LIB01", server_->ServerText()) + "\n" +
                        vorla::test::LibraryLine("Branch Library", "BIB02", server_->ServerText()) + "\n" +
                        vorla::test::LibraryLine("Second Server", "SRV02", second_->ServerText()) + "\n");
        vorla::GetServiceRouter()->LoadLibraryTable();
    }
    // A new connection that reads the transport settings (encryption mode) again.
    static void ReloadTransport() {
        vorla::ServerConnection* now = vorla::GlobalServerConnection();
        vorla::CreateServerConnection(now ? now->MainWindow() : vorla::WaitPump());
    }
    static vorla::test::ScriptedReply Refusal(int status, const std::string& text, char flag = ' ') {
        vorla::test::ReturnFields fields;
        fields.status = status;
        fields.errorText = text;
        fields.flag = flag;
        return vorla::test::ScriptedReply::WithReturn(fields);
    }
    // A C0111 reply whose password state is `state`.
    static vorla::test::ScriptedReply LoginState(int status, const std::string& state,
                                                 const std::string& error = "") {
        vorla::requests::C0111Record r;
        r.Clear();
        r.header.returnStatus = status;
        r.header.errorText = error;
        r.reservedFlag = state;
        r.Pack();
        return vorla::test::ScriptedReply::FromRecord(r.Image());
    }
    static void Type(vorla::win::Dialog& d, int id, const std::string& text) { d.SetItemText(id, text); }
    static void Press(vorla::win::Dialog& d, int id) {
        if (auto* b = dynamic_cast<vorla::win::Button*>(d.Item(id)))
            b->Click();
    }
    static bool IsEnabled(vorla::win::Dialog& d, int id) { return d.Item(id) && d.Item(id)->IsEnabled(); }
    static int Checked(vorla::win::Dialog& d, int id) {
        auto* b = dynamic_cast<vorla::win::Button*>(d.Item(id));
        return b ? b->GetCheck() : -1;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& box : script_->MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
    std::size_t Count(const vorla::test::StandInServer& server, const std::string& code) const {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.serviceCode == code ? 1 : 0;
        return n;
    }
    std::filesystem::path StoredLogin() const { return root_ / "vorlacom" / "tab" / "password.dat"; }

    std::unique_ptr<vorla::test::StandInServer> second_;
};
