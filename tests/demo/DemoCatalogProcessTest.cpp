// The laid-out cataloguing client as a real process against the demo server,
// with the settings the run command's set-up program writes for it: it starts
// logged in with the stored demo login, selects the demo library with its
// administrative library, downloads the library's table package and the
// translator's dictionaries, meets no error and closes the ordinary way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/ClientPush.h"
#include "core/ProgramKinds.h"
#include "platform/ipc/ProgramChannel.h"
#include "support/DemoProgramRun.h"
#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;
namespace ipc = vorla::platform::ipc;
using vorla::test::ReadAll;

// The cataloguing client beside the common programs and the circulation client.
class DemoCatalogProcessTest : public vorla::test::DemoProgramRun {
  protected:
    DemoCatalogProcessTest() : DemoProgramRun("catalog", "Catalog740.22.0", {"vorlacom", "pelvo"}) {}
};

TEST_F(DemoCatalogProcessTest, StartsLoggedInSelectsTheDemoLibraryAndClosesCleanly) {
    StartClient();
    auto ready = Send(vorla::kRequestReady, nullptr);
    ASSERT_EQ(ready.status, ipc::SendStatus::Answered);
    EXPECT_NE(ready.result, vorla::kClientBusy);

    // The login it hands to another client of the suite is the stored demo login.
    std::string login;
    auto given = Send(vorla::kRequestGiveLogin, &login);
    ASSERT_EQ(given.status, ipc::SendStatus::Answered);
    EXPECT_EQ(login, "DEMO/DEMO/demo");

    auto close = SendClose();
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered ||
                close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ClientExitCode(), 0);

    // Its calls went to the demo library and every one was answered.
    const std::string log = ProfileFile("server_trans.log");
    EXPECT_NE(log.find("C0111"), std::string::npos) << log;
    EXPECT_NE(log.find("C0101"), std::string::npos) << log;
    EXPECT_NE(log.find("DEMO"), std::string::npos) << log;
    // The administrative library the server listed was chosen and kept for the next start.
    std::string guiSys;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path() / "profile"))
        if (entry.path().filename() == "GuiSys.ini")
            guiSys += ReadAll(entry.path());
    EXPECT_NE(guiSys.find("DEMO=DEMOA"), std::string::npos) << guiSys;
    // Choosing the library brought its table package into the profile in place of
    // the set-up's sample tables; the permission table is kept protected.
    EXPECT_NE(log.find("C0201"), std::string::npos) << log;
    const fs::path tab = dir_.path() / "profile" / "catalog" / "libs" / "DEMO" / "tab";
    EXPECT_NE(ReadAll(tab / "cat_tab.pck").find("2026-12-31 demo tables"), std::string::npos);
    for (const char* name : {"245_XX.eng", "245_XX_eng.html", "codes.eng", "scancode.dat", "formats.eng", "formats.ara", "fix_doc.ara", "245_XX.ara",
                             "008_XX.ara", "245_XX_ara.html", "tagonnew.dat", "remote_catalog.dat"})
        EXPECT_TRUE(fs::exists(tab / name)) << name;
    const std::string permissions = ReadAll(tab / "permission.dat");
    EXPECT_FALSE(permissions.empty());
    EXPECT_EQ(permissions.find("CLERK"), std::string::npos) << permissions;
    // The translator is on: its two dictionaries came at start-up with their dates.
    EXPECT_NE(ProfileFile("hangul_hanja.dat").find("\xEB\x8F\x84\xEC\x84\x9C\xEA\xB4\x80,"), std::string::npos);
    EXPECT_NE(ProfileFile("hanja_hangul.dat").find("\xE9\x9F\x93,\xED\x95\x9C"), std::string::npos);
    EXPECT_EQ(ProfileFile("hangul_hanja.dat.date"), "20240301090000\n");
    EXPECT_EQ(vorla::test::ServerTroubles(ReadAll(serverErr_)), "");
    // Headless, a message box the client would have shown is reported on its error output.
    EXPECT_EQ(ReadAll(clientErr_).find("message box"), std::string::npos) << ReadAll(clientErr_);
}

// The lines of the client's call log for one service.
int CallsOf(const std::string& log, const std::string& service) {
    int calls = 0;
    for (std::size_t at = log.find(service + "      01" + service); at != std::string::npos;
         at = log.find(service + "      01" + service, at + 1))
        ++calls;
    return calls;
}

// Another program's pushes, as the search and overview views send them, reach the
// running client, which opens the records in their order; bad requests are refused.
TEST_F(DemoCatalogProcessTest, OtherProgramsPushesOpenTheirRecords) {
    StartClient();
    auto ready = Send(vorla::kRequestReady, nullptr);
    ASSERT_EQ(ready.status, ipc::SendStatus::Answered);
    std::vector<std::string> shown;
    vorla::SetClientMessageSink([&](vorla::win::Window*, const std::string& key, const std::string&,
                                    const std::vector<std::string>&) {
        shown.push_back(key);
        return 1;
    });
    // The client has carried out every accepted request once it answers one it
    // refuses (-3) without being busy: the requests run from its queue in order,
    // and while one (or its start-up) waits for the server it answers busy.
    auto settled = [&] {
        std::string text = "anything";
        auto refused = Send(99, &text);
        return refused.status == ipc::SendStatus::Answered ? refused.result : -1000;
    };
    // Its start-up (the library selection among it) is over first.
    ASSERT_EQ(settled(), -3);
    // A push that meets the client inside the previous one's server call hears
    // "busy" (the sender shows it); it is sent again, as the user would.
    auto push = [&](const std::function<void()>& send) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            shown.clear();
            send();
            if (shown.size() != 1 || shown.front().find("Modal") == std::string::npos)
                break;
            settled();
        }
    };
    push([] { vorla::PushRecordToCatalog(nullptr, "DEMO", 1002, false); });
    push([] { vorla::PushRecordToCatalog(nullptr, "DEMO", 1003, true); });
    push([] { vorla::PushRecordListToCatalog(nullptr, "DEMO", {1004, 1005, 1006}); });
    push([] { vorla::PushRecordListToCatalog(nullptr, "DEMO", {}); });
    push([] { vorla::PushAdmRecordToItems(nullptr, "DEMO", 1007); });
    vorla::SetClientMessageSink({});
    EXPECT_TRUE(shown.empty()) << shown.front();

    // Texts that do not hold their fields are refused.
    struct Bad {
        int code;
        const char* text;
    } bad[] = {
        {13, "00000100x,DEMO ,N"},
        {13, "000001001"},
        {83, "DEMO 005000001001"},
        {21, "DEMOA,000001001"},
    };
    for (const auto& b : bad) {
        std::string text = b.text;
        auto answer = Send(b.code, &text);
        ASSERT_EQ(answer.status, ipc::SendStatus::Answered) << b.text;
        EXPECT_EQ(answer.result, -3) << b.text;
    }

    // The close follows the accepted requests.
    auto close = SendClose();
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered ||
                close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ClientExitCode(), 0);
    // The client's log of its calls is complete once it has ended.
    const std::string log = ProfileFile("server_trans.log");
    // One record of 13 'N', one of 13 'Y', three of 83 and none of an empty 83 were read.
    EXPECT_EQ(CallsOf(log, "C0202"), 5) << log;
    // The items of record 1007 were looked up through its administrative record.
    EXPECT_EQ(CallsOf(log, "C0102"), 1) << log;
    EXPECT_EQ(CallsOf(log, "C0174"), 1) << log;
    EXPECT_EQ(ReadAll(clientErr_).find("message box"), std::string::npos) << ReadAll(clientErr_);
}

}  // namespace
