// Requests to other clients and record pushes. Targets are listeners in this
// process, or this binary started again as a separate client.
#include "core/ProgramKinds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ClientPush.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/process/ProgramStart.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
namespace ipc = ::vorla::platform::ipc;
using namespace vorla;

int RunEnvironmentPeer(const std::string& windowClass, const std::string& directory,
                       const std::string& login);

namespace {

struct Received {
    std::string windowClass;
    int code;
    std::string text;
    bool withText;
};

// Listeners for several program kinds in this process, all served while a
// request waits; each records what it got and answers a scripted result.
class ClientsHere {
  public:
    ~ClientsHere() { ipc::SetWaitPump(nullptr); }
    void Add(int kind, int answer = 0) {
        std::string windowClass = GetClientWindowClass(kind);
        answers_[windowClass] = answer;
        auto created =
            ipc::RequestListener::Create(windowClass, [this, windowClass](int code, std::string* text) {
                received.push_back({windowClass, code, text ? *text : "", text != nullptr});
                return answers_[windowClass];
            });
        ASSERT_EQ(created.status, ipc::RequestListener::Status::Listening);
        listeners_.push_back(std::move(created.listener));
        ipc::SetWaitPump([this] {
            for (auto& l : listeners_) l->ServePending(0);
        });
    }
    std::vector<Received> received;

  private:
    std::map<std::string, int> answers_;
    std::vector<std::unique_ptr<ipc::RequestListener>> listeners_;
};

struct Shown {
    std::string key, signature;
    std::vector<std::string> args;
};

class ProgramKindsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ipc::SetChannelDirectory((dir_.path()).string());
        SetProgramKind(kProgramCirculation);
        SetInstallRoot((dir_.path() / "root").string());
        SetClientStartWait({0, 0, 0});
        SetClientMessageSink([this](win::Window*, const std::string& key, const std::string& signature,
                                    const std::vector<std::string>& args) {
            shown_.push_back({key, signature, args});
            return 1;
        });
    }
    void TearDown() override {
        ipc::SetWaitPump(nullptr);
        SetClientMessageSink(nullptr);
        SetClientStartWait({});
        ipc::SetChannelDirectory({});
    }
    vorla::test::TempDir dir_;
    std::vector<Shown> shown_;
};

TEST_F(ProgramKindsTest, WindowClassesAndProgramPaths) {
    const char* classes[] = {"Acquisition740.22.0", "Catalog740.22.0",     "Circulation740.22.0",
                             "Norrel740.22.0",      "PrintDaemon740.22.0", "Vorlaadm740.22.0"};
    for (int kind = 1; kind <= 6; ++kind) EXPECT_EQ(GetClientWindowClass(kind), classes[kind - 1]);
    EXPECT_EQ(GetClientWindowClass(9), "");
    EXPECT_FALSE(FindClientWindow(9));
    EXPECT_EQ(GetClientProgramPath(kProgramCataloguing), "");

    ClientsHere here;
    here.Add(kProgramCataloguing);
    EXPECT_TRUE(FindClientWindow(kProgramCataloguing));
    EXPECT_EQ(GetClientProgramPath(kProgramCataloguing), "catalog/bin/catalog");
    {
        auto own = ipc::RequestListener::Create("Utility740", [](int, std::string*) { return 0; });
        EXPECT_EQ(GetClientWindowClass(0), "Utility740");
        EXPECT_FALSE(FindClientWindow(0));  // other kinds are never searched
    }
}

TEST_F(ProgramKindsTest, PushesSendTheirTexts) {
    ClientsHere here;
    for (int kind : {1, 2, 3, 4}) here.Add(kind);
    PushRecordToCatalog(nullptr, "LIB01", 1234, true);
    PushRecordListToCatalog(nullptr, "LIB01", {12, 345});
    PushRecordToItems(nullptr, "LIB50", 7, 10);
    PushAdmRecordToItems(nullptr, "LIB50", 7);
    PushItemRecordToItems(nullptr, "LIB50", 7, 20);
    PushAdmRecordToPelvo(nullptr, "LIB50", 123456789, 999999);
    PushBibRecordToPelvo(nullptr, "LIB01", 5);
    PushTextToPelvo(nullptr, "LIB01", "free text, as it stands");
    PushTextToPelvo84(nullptr, "LIB01", "x");
    PushUserToPelvo(nullptr, "LIB01", "P0003");
    PushAdmRecordToMurek(nullptr, "LIB50", 1, 2);
    PushBibRecordToMurek(nullptr, "LIB01", 3);
    PushAdmRecordToMurekSerials(nullptr, "LIB50", 4, 5);
    PushBibRecordToMurekSerials(nullptr, "LIB01", 6);
    PushRecordToNorrel(nullptr, "LIB01", 8);
    PushAdmRecordToNorrel(nullptr, "LIB50", 9);
    std::vector<Received> expect = {
        {"Catalog740.22.0", 13, "000001234,LIB01,Y", true},
        {"Catalog740.22.0", 83, "LIB01002000000012000000345N", true},
        {"Catalog740.22.0", 21, "LIB50,000000007,000010", true},
        {"Catalog740.22.0", 23, "LIB50,000000007", true},
        {"Catalog740.22.0", 24, "LIB50,000000007,000020", true},
        {"Circulation740.22.0", 41, "LIB50,123456789,999999", true},
        {"Circulation740.22.0", 42, "LIB01,000000005", true},
        {"Circulation740.22.0", 43, "LIB01,free text, as it stands", true},
        {"Circulation740.22.0", 84, "LIB01,x", true},
        {"Circulation740.22.0", 43, "LIB01,P0003", true},
        {"Acquisition740.22.0", 51, "LIB50,000000001,000002", true},
        {"Acquisition740.22.0", 52, "LIB01,000000003", true},
        {"Acquisition740.22.0", 61, "LIB50,000000004,000005", true},
        {"Acquisition740.22.0", 62, "LIB01,000000006", true},
        {"Norrel740.22.0", 81, "LIB01,000000008", true},
        {"Norrel740.22.0", 82, "LIB50,000000009", true},
    };
    ASSERT_EQ(here.received.size(), expect.size());
    for (std::size_t i = 0; i < expect.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(here.received[i].windowClass, expect[i].windowClass);
        EXPECT_EQ(here.received[i].code, expect[i].code);
        EXPECT_EQ(here.received[i].text, expect[i].text);
    }
    EXPECT_TRUE(shown_.empty());
}

// A library code shorter than five characters is filled with blanks, so that the
// receiver's columns hold.
TEST_F(ProgramKindsTest, AShortLibraryCodeKeepsItsFiveColumns) {
    ClientsHere here;
    here.Add(kProgramCataloguing);
    PushRecordToCatalog(nullptr, "DEMO", 1001, false);
    PushRecordListToCatalog(nullptr, "DEMO", {1002});
    PushAdmRecordToItems(nullptr, "DEMO", 1003);
    ASSERT_EQ(here.received.size(), 3u);
    EXPECT_EQ(here.received[0].text, "000001001,DEMO ,N");
    EXPECT_EQ(here.received[1].text, "DEMO 001000001002N");
    EXPECT_EQ(here.received[2].text, "DEMO ,000001003");
}

TEST_F(ProgramKindsTest, LongRecordListIsCutToWhatFits) {
    ClientsHere here;
    here.Add(kProgramCataloguing);
    PushRecordListToCatalog(nullptr, "LIB01", std::vector<long>(200, 42));
    ASSERT_EQ(here.received.size(), 1u);
    EXPECT_EQ(here.received[0].text.substr(0, 8), "LIB01110");
    EXPECT_EQ(here.received[0].text.size(), 5u + 3u + 110u * 9u + 1u);
    EXPECT_EQ(here.received[0].text.back(), 'N');
}

TEST_F(ProgramKindsTest, PushResultsShowTheTargetsMessages) {
    struct Case {
        int answer;
        const char* key;
        const char* signature;
        std::vector<std::string> args;
    } cases[] = {
        {-1, "DdePelvoFail", "", {}},
        {-3, "DdeError", "", {}},
        {-4, "DdePelvoModal", "", {}},
        {-5, "DdePelvoNoPermission", "", {}},
        {7, "DdeUnresolvedMessage", "d", {"7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ClientsHere here;
        here.Add(kProgramCirculation, c.answer);
        shown_.clear();
        EXPECT_EQ(PushBibRecordToPelvo(nullptr, "LIB01", 1), 1);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].key, c.key);
        EXPECT_EQ(shown_[0].signature, c.signature);
        EXPECT_EQ(shown_[0].args, c.args);
    }
    ClientsHere here;
    here.Add(kProgramCataloguing, 0);
    shown_.clear();
    EXPECT_EQ(PushAdmRecordToItems(nullptr, "LIB01", 1), 0);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(ProgramKindsTest, MissingTargetIsStartedOnlyForProgramRequests) {
    // Codes 0 to 6 never start anything.
    EXPECT_EQ(SendToClient(kProgramCataloguing, kRequestGiveLogin, nullptr), kClientNotRunning);
    EXPECT_TRUE(shown_.empty());
    // A push does: here the program is not installed, so the start fails too.
    EXPECT_EQ(PushAdmRecordToItems(nullptr, "LIB01", 1), 1);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].key, "WinExecPathNotFound");
    EXPECT_EQ(shown_[0].args,
              std::vector<std::string>{(dir_.path() / "root" / "catalog/bin/catalog").string()});
    EXPECT_EQ(shown_[1].key, "DdeItemsNotRunning");
    EXPECT_EQ(StartClientProgram(nullptr, 9, nullptr), kStartFailed);
}

TEST_F(ProgramKindsTest, StartingARunningProgramBringsItToTheFront) {
    ClientsHere here;
    here.Add(kProgramCataloguing);
    EXPECT_EQ(StartClientProgram(nullptr, kProgramCataloguing, "ignored"), kStartWasRunning);
    ASSERT_EQ(here.received.size(), 1u);
    EXPECT_EQ(here.received[0].code, kRequestFront);
    EXPECT_FALSE(here.received[0].withText);
    // The presence check is answered without asking the target.
    EXPECT_EQ(SendToClient(kProgramCataloguing, kRequestPresence, nullptr), kClientOk);
    EXPECT_EQ(here.received.size(), 1u);
}

// Every request to a running client first lets it come to the front; a client that is
// gone gets no grant.
TEST_F(ProgramKindsTest, RequestsGrantTheTargetTheForeground) {
    ClientsHere here;
    here.Add(kProgramCataloguing);
    const int before = ForegroundGrantsGiven();
    EXPECT_EQ(SendToClient(kProgramCataloguing, kRequestFront, nullptr), kClientOk);
    EXPECT_EQ(ForegroundGrantsGiven(), before + 1);
    EXPECT_EQ(AllowTargetForeground(GetClientWindowClass(kProgramCataloguing)), 1);
    EXPECT_EQ(AllowTargetForeground(GetClientWindowClass(kProgramAcquisitions)), 0);
    EXPECT_EQ(AllowTargetForeground("../escape"), 0);
    EXPECT_EQ(SendToClient(kProgramAcquisitions, kRequestFront, nullptr), kClientNotRunning);
    EXPECT_EQ(ForegroundGrantsGiven(), before + 2);
}

TEST_F(ProgramKindsTest, MissingClientIsStartedAndWaitedFor) {
    // The cataloguing client of the installation is this binary as a peer.
    fs::path bin = dir_.path() / "root" / "catalog" / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "catalog") << "#!/bin/sh\nexec '" << fs::read_symlink("/proc/self/exe").string()
                                   << "' --env-peer Catalog740.22.0 '" << dir_.path().string() << "' -\n";
    fs::permissions(bin / "catalog", fs::perms::owner_all);
    SetClientStartWait({0, 20, 1000});
    std::string text = "LIB01,000000001";
    EXPECT_EQ(SendToClient(kProgramCataloguing, 23, &text), 1000 + 15);
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(GetClientProgramPath(kProgramCataloguing), "catalog/bin/catalog");
    SendToClient(kProgramCataloguing, kRequestClose, nullptr);
}

// A target that ends inside a request without answering: expected of a close, a failure
// of anything else (a push shows the target's failure message).
TEST_F(ProgramKindsTest, ATargetThatEndsWithoutAnsweringFailedUnlessItWasToClose) {
    constexpr int kDaemonExit = 32;  // the print daemon's own exit request
    struct Case {
        int kind;
        int code;
        int result;
    } cases[] = {
        {kProgramCirculation, kRequestClose, kClientOk},
        {kProgramPrintDaemon, kDaemonExit, kClientOk},
        {kProgramCirculation, kRequestGiveLogin, kClientFailed},
        {kProgramCirculation, kRequestFront, kClientFailed},
        {kProgramCirculation, 23, kClientFailed},
        {kProgramInterlibraryLoan, kDaemonExit, kClientFailed},
    };
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.code));
        const std::string args =
            "--env-peer " + GetClientWindowClass(c.kind) + " \"" + dir_.path().string() + "\" !";
        ASSERT_GE(::vorla::platform::process::StartProgram(self, args), 32);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!FindClientWindow(c.kind) && std::chrono::steady_clock::now() < end) ipc::WaitServing(10);
        ASSERT_TRUE(FindClientWindow(c.kind));
        std::string text = "LIB01,000000001";
        EXPECT_EQ(SendToClient(c.kind, c.code, c.code == kRequestGiveLogin ? &text : nullptr), c.result);
        while (FindClientWindow(c.kind) && std::chrono::steady_clock::now() < end) ipc::WaitServing(10);
    }
    EXPECT_TRUE(shown_.empty());
}

TEST_F(ProgramKindsTest, CloseAllClosesTheOthersFirstAndItselfLast) {
    ClientsHere here;
    for (int kind : {3, 1, 2, 6}) here.Add(kind);
    CloseAllClients(kProgramCirculation);
    std::vector<std::string> order;
    for (const auto& r : here.received) {
        EXPECT_EQ(r.code, kRequestClose);
        order.push_back(r.windowClass);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Acquisition740.22.0", "Catalog740.22.0", "Vorlaadm740.22.0",
                                               "Circulation740.22.0"}));
}

TEST_F(ProgramKindsTest, BroadcastsReachEveryClientButThePrintDaemon) {
    ClientsHere here;
    for (int kind = 1; kind <= 6; ++kind) here.Add(kind);
    SetStaffLogin("ANN", "SECRET");
    BroadcastLogin();
    BroadcastStationIdChanged();
    ASSERT_EQ(here.received.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(here.received[i].windowClass, "PrintDaemon740.22.0");
        EXPECT_EQ(here.received[i].code, i < 5 ? kRequestTakeLogin : kRequestStationId);
        EXPECT_EQ(here.received[i].text, i < 5 ? "ANN/SECRET" : "");
    }
    SetStaffLogin("", "");
}

class LanguageWatcher : public win::Window {
  public:
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{
            &win::Window::ClassMessageMap(),
            {win::MapMessage(kLanguageChangedMessage, &LanguageWatcher::OnLanguage)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    win::LResult OnLanguage(win::WParam w, win::LParam l) {
        seen.emplace_back(static_cast<int>(w), static_cast<char>(l));
        return 0;
    }
    std::vector<std::pair<int, char>> seen;
};

TEST_F(ProgramKindsTest, LanguageChangeNamesThePositionAndDirection) {
    LanguageList languages;
    languages.Load();
    SetLanguageList(&languages);
    LanguageWatcher window;
    ASSERT_TRUE(window.Create("generic", "", 0, {0, 0, 10, 10}, nullptr, 0));
    SendLanguageChanged(&window);
    SendLanguageChanged(nullptr);
    SetLanguageList(nullptr);
    SendLanguageChanged(&window);
    EXPECT_EQ(window.seen, (std::vector<std::pair<int, char>>{{0, 'L'}}));
}

// The messages of the pushes and of program starts, through the English text tables.
TEST_F(ProgramKindsTest, MessagesComeFromTheEnglishTables) {
    fs::path tab = dir_.path() / "root" / "vorlacom" / "tab";
    fs::create_directories(tab);
    fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / "eng", tab / "eng");
    std::string savedWindows = ::vorla::platform::GetWindowsDirectory();
    ::vorla::platform::SetWindowsDirectory((dir_.path() / "windows").string());
    SetProfileDirectory("");
    TextTable table("eng");
    SetTextTable(&table);
    SetClientMessageSink(nullptr);
    win::ScopedModalScript script;

    struct Case {
        int kind, answer;
        std::string text;
    } cases[] = {
        {kProgramCirculation, -1, "The circulation client could not open the record."},
        {kProgramCirculation, -4, "The circulation client is busy with a dialog. Close it and try again."},
        {kProgramCataloguing, -5,
         "The item view of the cataloguing client works with another library or has this "
         "function closed."},
        {kProgramAcquisitions, -3, "The request could not be passed to the other program."},
        {kProgramInterlibraryLoan, 7, "The other program answered 7."},
    };
    for (const auto& c : cases) {
        ClientsHere here;
        here.Add(c.kind, c.answer);
        switch (c.kind) {
            case kProgramCirculation:
                PushBibRecordToPelvo(nullptr, "LIB01", 1);
                break;
            case kProgramCataloguing:
                PushAdmRecordToItems(nullptr, "LIB01", 1);
                break;
            case kProgramAcquisitions:
                PushBibRecordToMurek(nullptr, "LIB01", 1);
                break;
            default:
                PushRecordToNorrel(nullptr, "LIB01", 1);
                break;
        }
    }
    // Not installed: the start fails with its message, then the push reports it.
    PushRecordToNorrel(nullptr, "LIB01", 1);
    ASSERT_EQ(script->MessageBoxes().size(), std::size(cases) + 2);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(script->MessageBoxes()[i].text, cases[i].text);
    EXPECT_EQ(script->MessageBoxes()[std::size(cases)].text,
              "The folder of the program " + (dir_.path() / "root" / "norrel/bin/norrel").string() +
                  " was not found.");
    EXPECT_EQ(script->MessageBoxes().back().text, "The interlibrary-loan client is not running.");

    SetTextTable(nullptr);
    ::vorla::platform::SetWindowsDirectory(savedWindows);
}

TEST(PushedKey, ColumnsOfAPushedText) {
    struct Case {
        const char* text;  // null: no text
        std::string library, rest;
        long document, sequence;
    } cases[] = {
        {"LIB50,000001234,000056", "LIB50", "000001234,000056", 1234, 56},
        {"LIB50,000001234", "LIB50", "000001234", 1234, 0},
        {"LIB50,12", "LIB50", "12", 12, 0},
        {"LIB", "LIB", "", 0, 0},
        {"", "", "", 0, 0},
        {nullptr, "", "", 0, 0},
        {"LIB50,abcdefghi,xyz", "LIB50", "abcdefghi,xyz", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        std::string text = c.text ? c.text : "";
        const std::string* given = c.text ? &text : nullptr;
        PushedKey copied = CopyPushedKey(given);
        EXPECT_EQ(copied.libraryCode, c.library);
        EXPECT_EQ(copied.rest, c.rest);
        PushedKey parsed = ParsePushedKeyAndSequence(given);
        EXPECT_EQ(parsed.libraryCode, c.library);
        EXPECT_EQ(parsed.documentNumber, c.document);
        EXPECT_EQ(parsed.sequence, c.sequence);
        EXPECT_EQ(ParsePushedKey(given).sequence, 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--env-peer")
        return RunEnvironmentPeer(argv[2], argv[3], argv[4]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// A client of another kind in its own process: answers readiness, gives its
// login ("-" for none), answers program requests with 1000 + the text's length.
// With the login "!" it ends inside the first request it gets, as a program that crashes.
int RunEnvironmentPeer(const std::string& windowClass, const std::string& directory,
                       const std::string& login) {
    ipc::SetChannelDirectory(directory);
    bool done = false;
    auto created = ipc::RequestListener::Create(windowClass, [&](int code, std::string* text) -> int {
        if (login == "!")
            std::_Exit(0);
        if (code == kRequestClose || code == 60) {
            done = true;
            return 0;
        }
        if (code == kRequestGiveLogin) {
            if (!text || login == "-")
                return -3;
            *text = login;
            return 0;
        }
        if (code <= kRequestStationId)
            return 0;
        return 1000 + (text ? static_cast<int>(text->size()) : 0);
    });
    if (created.status != ipc::RequestListener::Status::Listening)
        return 2;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < end) created.listener->ServePending(200);
    return 0;
}
