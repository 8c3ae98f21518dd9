// What the frame takes from the server: the services menu, print-template packages,
// the reporting centre's address; and a close that arrives while a call waits.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "FrameFixture.h"
#include "platform/win/Application.h"
#include "shell/BrowserStart.h"
#include "shell/MenuResources.h"

namespace win = vorla::win;

namespace {

// A file that can't be opened gives an empty string, the same as an empty file. Binary mode leaves
// line ends untouched, so a test can tell \r\n from \n.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Both texts go in unescaped, and either may be empty, which gives an empty element rather than a
// missing one.
std::string Item(const std::string& display, const std::string& file) {
    return "<item>\n<display>" + display + "</display>\n<file>" + file + "</file>\n</item>\n";
}

// Finds the popup by the history command it holds, so neither its caption nor its place in the bar
// matters. The pointer stays owned by the menu item; null means that no popup holds the command.
const win::Menu* ServicesPopup(win::Menu& bar) {
    for (int i = 0; i < bar.Count(); ++i) {
        const win::Menu::Item* item = bar.At(i);
        if (item && item->popup && item->popup->FindCommand(shellcmd::ServicesHistory))
            return item->popup.get();
    }
    return nullptr;
}

// A stub browser script that writes each argument it got on a line into a new pipe.
bool MakeStubBrowser(const std::filesystem::path& script, const std::filesystem::path& fifo) {
    // mkfifo fails when the path already exists, so each test needs a pipe path of its own.
    if (::mkfifo(fifo.c_str(), 0600) != 0)
        return false;
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before it can be run. The redirection covers the whole loop: the pipe is opened once
    // and closed after the last argument, and the reader sees a single end of file. The path
    // stands in single quotes and so must not contain one.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << fifo.string()
                          << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return true;
}

// All the pipe's writer wrote until it closed it; nothing when the pipe does not open.
std::optional<std::string> ReadPipe(const std::filesystem::path& fifo) {
    // This open blocks until the stub opens the pipe for writing, which makes the test wait for
    // the browser without a sleep. If the browser is never started, the test hangs here.
    int fd = ::open(fifo.c_str(), O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    std::string got;
    char buffer[256];
    // read gives 0 once the writer has closed the pipe. An error ends the loop too, and what was
    // collected so far is returned.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return got;
}

using ServerDataTest = FrameFixture;

// Only the pelvo section counts: "Orders" stands under murek and must not show up. Of the two
// groups expected, the first holds the section's direct items and the second its sub_menu.
TEST_F(ServerDataTest, ServicesMenuIsBuiltFromTheProgramsSection) {
    ReplyMenuFile(
        "<?xml version=\"1.0\"?>\n"
        "<sub_main>murek</sub_main>\n" +
        Item("Orders", "ord-1") +
        "</sub>\n"
        "<sub_main>pelvo</sub_main>\n" +
        Item("Overdue letters", "cir-50") + Item("", "cir-51") +
        "<sub_menu>\n<group_caption></group_caption>\n" + Item("Statistics", "cir-70") +
        "</sub_menu>\n</sub>\n");
    ASSERT_TRUE(StartFrame());
    const auto& groups = frame_->ServiceGroups();
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].entries.size(), 2u);
    // An empty display text is replaced by five dots, an empty group caption by three, so neither
    // leaves a blank menu entry.
    EXPECT_EQ(groups[0].entries[1].display, ".....");
    EXPECT_EQ(groups[1].caption, "...");
    const win::Menu* popup = ServicesPopup(*frame_->GetMenu());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Count(), 5);
    // The services start at position 2 of the popup. Command ids run on in file order from 32900
    // and continue into the nested popup: 32900 and 32901 for the direct items, 32902 for
    // "Statistics".
    EXPECT_EQ(popup->At(2)->id, 32900);
    EXPECT_EQ(popup->At(2)->text, "Overdue letters");
    EXPECT_EQ(popup->At(3)->id, 32901);
    ASSERT_TRUE(popup->At(4)->popup);
    EXPECT_EQ(popup->At(4)->text, "...");
    EXPECT_EQ(popup->At(4)->popup->At(0)->id, 32902);
    EXPECT_FALSE(std::filesystem::exists(root_ / "pelvo" / "files" / "LIB01" / "Services" / "menu.txt"))
        << "a menu file read is deleted";
}

// Viewing the services history never makes its file: only a submitted service does.
TEST_F(ServerDataTest, TheServicesHistoryCommandMakesNoHistoryFile) {
    ASSERT_TRUE(StartFrame());
    SetCustomizeServices(nullptr);  // the shell's own history
    const auto history = root_ / "vorlacom" / "files" / "LIB01" / "Services" / "History" / "ServicesHistory.xml";
    // Guards the check at the end: a history file made during startup would otherwise be blamed on
    // the command.
    ASSERT_FALSE(std::filesystem::exists(history));
    frame_->Send(win::msg::Command, win::MakeWParam(shellcmd::ServicesHistory, 0), 0);
    // Handles whatever the command may have posted, so that a file written late would be noticed
    // as well.
    win::PumpWaitingMessages();
    EXPECT_FALSE(std::filesystem::exists(history));
    EXPECT_EQ(script_->DialogsRun(), 0);
}

TEST_F(ServerDataTest, MenuFileNamesThatAreNotPlainNamesAreLeftOut) {
    // The sentinel must keep its text, which shows that handling the names with path parts wrote
    // nothing over it.
    std::ofstream(root_ / "x.xml") << "sentinel\n";
    ReplyMenuFile("<?xml version=\"1.0\"?>\n<sub_main>pelvo</sub_main>\n" + Item("up", "../x") +
                  Item("absolute", "/x") + Item("backslash", "a\\b") + Item("good", "cir-50") + "</sub>\n");
    ASSERT_TRUE(StartFrame());
    const auto& groups = frame_->ServiceGroups();
    ASSERT_EQ(groups.size(), 1u);
    // Three of the four items are dropped one by one for their names; they do not make the file as
    // a whole fail.
    ASSERT_EQ(groups[0].entries.size(), 1u);
    EXPECT_EQ(groups[0].entries[0].definition, "cir-50");
    EXPECT_EQ(ReadAll(root_ / "x.xml"), "sentinel\n");

    // An item without a file name breaks the whole file, which stays for inspection.
    server_->ClearReplies();
    ReplyMenuFile("<?xml version=\"1.0\"?>\n<sub_main>pelvo</sub_main>\n" + Item("empty", "") + "</sub>\n");
    frame_->ReloadServicesMenu();
    // A failed reload also clears the groups read before: cir-50 from the first file must not
    // linger.
    EXPECT_TRUE(frame_->ServiceGroups().empty());
    EXPECT_TRUE(std::filesystem::exists(root_ / "pelvo" / "files" / "LIB01" / "Services" / "menu.txt"));
}

// Calls the parser directly with a limit of 300. Of 305 items 300 are kept and 5 counted as
// dropped, and the parse still succeeds.
TEST_F(ServerDataTest, ServicesBeyondTheCommandRangeAreLeftOut) {
    std::string items;
    for (int i = 0; i < 305; ++i) items += Item("s" + std::to_string(i), "d" + std::to_string(i));
    std::vector<ServiceGroup> groups;
    int dropped = 0;
    ASSERT_TRUE(
        ParseServicesMenuText("<?xml version=\"1.0\"?>\n<sub_main>pelvo</sub_main>\n" + items + "</sub>\n",
                              "pelvo", groups, 300, dropped));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].entries.size(), 300u);
    EXPECT_EQ(dropped, 5);
    EXPECT_FALSE(ParseServicesMenuText("<menu/>\n", "pelvo", groups, 300, dropped)) << "no xml line";
}

TEST_F(ServerDataTest, PackageFoldersFromTheServerMustBePlainNames) {
    Reply<vorla::requests::C0180Record>("", [](vorla::requests::C0180Record& r) {
        // Only "eng" is a plain folder name; the empty one, the parent folder, the absolute path
        // and the nested path must be skipped without stopping the import of the rest.
        const char* folders[] = {"", "..", "/x", "eng", "a/b"};
        r.packageCount = 5;
        for (int i = 0; i < 5; ++i) {
            r.packages[static_cast<std::size_t>(i)].language = folders[i];
            r.packages[static_cast<std::size_t>(i)].serverPath = "/srv/templates/pck";
        }
    });
    ASSERT_TRUE(StartFrame());
    ASSERT_EQ(log_.importedFolders.size(), 1u);
    EXPECT_EQ(log_.importedFolders[0],
              (root_ / "vorlacom" / "files" / "LIB01" / "PrintTemplates" / "eng").string());
    EXPECT_EQ(frame_->ImportedLibraries(), std::vector<std::string>{"LIB01"});
    // The blanks around the code are ignored, so this matches the LIB01 imported at startup.
    EXPECT_EQ(frame_->ImportLibraryPrintTemplates(" LIB01 "), 1) << "already imported";
    // A library imported under another case is the same library: no second import.
    EXPECT_EQ(frame_->OnSelectLibrary("BIB02"), 1);
    EXPECT_EQ(frame_->ImportedLibraries(), (std::vector<std::string>{"LIB01", "BIB02"}));
    // Counts the C0180 requests by code prefix, fetching the list anew at each call, so two calls
    // can be compared.
    const auto imports = [&] {
        const auto codes = ServiceCodes();
        return std::count_if(codes.begin(), codes.end(), [](const std::string& c) { return c.rfind("C0180", 0) == 0; });
    };
    // Taken after both libraries were imported, so any further C0180 request can only come from
    // the lower-case call below.
    const auto before = imports();
    EXPECT_EQ(frame_->ImportLibraryPrintTemplates("bib02"), 1);
    EXPECT_EQ(imports(), before);
    EXPECT_EQ(frame_->ImportedLibraries(), (std::vector<std::string>{"LIB01", "BIB02"}));
}

TEST_F(ServerDataTest, HelpPagePlaceholdersAreFilledInPlace) {
    ASSERT_TRUE(StartFrame());
    const auto page = root_ / "help.htm";
    std::ofstream(page, std::ios::binary) << "<img src=\"PCB_ICON_PATH/a.gif\">\r\n&library and &library\n";
    EXPECT_EQ(frame_->FillHelpPagePlaceholders(page.string()), 1);
    // Both occurrences of &library are filled, and the \r\n of the first line comes back as \n.
    EXPECT_EQ(ReadAll(page), "<img src=\"" + root_.string() + "/vorlacom/Bmp/a.gif\">\nLIB01 and LIB01\n");
}

// The stub browser writes each argument it got on a line into a pipe the test reads.
TEST_F(ServerDataTest, TheReportingCentreAddressReachesTheBrowserAsOneArgument) {
    const auto fifo = dir_.path() / "args";
    const auto browser = dir_.path() / "browser.sh";
    ASSERT_TRUE(MakeStubBrowser(browser, fifo));
    WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                    "\nCompression=0\nEncryption=0\nBrowser=" + browser.string() + "\n");
    // The blanks, quotes and semicolon would split the address or start a second command if it
    // passed through a shell or were split like the setting.
    const std::string address = "http://reports/x?a=1 b \"c\";touch /tmp/evil";
    Reply<vorla::requests::C0176Record>("", [&](vorla::requests::C0176Record& r) { r.address = address; });
    ASSERT_TRUE(StartFrame());
    frame_->ChooseMenuCommand(shellcmd::ReportingCenter);
    // The stub can't get past opening the pipe until this call opens the other end, so the menu
    // command has to return without waiting for the browser to finish.
    const auto got = ReadPipe(fifo);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, address + "\n");
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// Needs no frame. A blank setting falls back to xdg-open, and quotes keep blanks together: browser
// "-a b" c gives the arguments "-a b" and "c", then the address.
TEST(BrowserCommandTest, TheSettingIsSplitAndTheAddressIsOneArgument) {
    using vorla::shell::MakeBrowserCommand;
    const std::string address = "http://reports/x?a=1 b";
    struct Case {
        std::string setting;
        std::string program;
        std::vector<std::string> arguments;
    } cases[] = {
        {"", "xdg-open", {address}},
        {"  ", "xdg-open", {address}},
        {"firefox", "firefox", {address}},
        {"\"/opt/my browser/run\" --new-window", "/opt/my browser/run", {"--new-window", address}},
        {"browser \"-a b\" c", "browser", {"-a b", "c", address}},
    };
    for (const Case& c : cases) {
        const auto command = MakeBrowserCommand(c.setting, address);
        EXPECT_EQ(command.program, c.program) << c.setting;
        EXPECT_EQ(command.arguments, c.arguments) << c.setting;
        EXPECT_TRUE(command.acceptable) << c.setting;
    }
    // Refused are an empty address, one with a leading dash, one with a tab, and one of 259
    // characters (9 + 250).
    for (const std::string& refused : {std::string(), std::string("-e evil"), std::string("http://x/\ty"),
                                       "http://x/" + std::string(250, 'a')})
        EXPECT_FALSE(MakeBrowserCommand("xdg-open", refused).acceptable) << refused;
}

// A browser setting with arguments of its own: they come first, the address last.
TEST_F(ServerDataTest, TheBrowserSettingKeepsItsOwnArguments) {
    const auto fifo = dir_.path() / "args";
    // The blank in the name makes the quotes in the setting necessary; without them the program
    // would end at "my".
    const auto browser = dir_.path() / "my browser.sh";
    ASSERT_TRUE(MakeStubBrowser(browser, fifo));
    WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                    "\nCompression=0\nEncryption=0\nBrowser=\"" + browser.string() +
                                    "\" --new-window\n");
    Reply<vorla::requests::C0176Record>("", [&](vorla::requests::C0176Record& r) { r.address = "http://r/"; });
    ASSERT_TRUE(StartFrame());
    frame_->OnReportingCenter();
    const auto got = ReadPipe(fifo);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, "--new-window\nhttp://r/\n");
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(ServerDataTest, AddressesThatCouldPassForOptionsAreRefused) {
    for (const std::string& address : {std::string(), std::string("-e evil"), std::string("http://x/\x01y"),
                                       "http://x/" + std::string(260, 'a')}) {
        SCOPED_TRACE(address);
        server_->ClearReplies();
        Reply<vorla::requests::C0176Record>("",
                                            [&](vorla::requests::C0176Record& r) { r.address = address; });
        // The frame is started on the first pass only; later passes just change the reply, so each
        // address is fetched anew by the same frame.
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        // Message boxes add up over the passes, so each pass compares with its own starting count.
        const std::size_t boxes = script_->MessageBoxes().size();
        script_->AnswerMessageBox(win::cmd::Ok);
        frame_->OnReportingCenter();
        ASSERT_EQ(script_->MessageBoxes().size(), boxes + 1);
    }
}

TEST_F(ServerDataTest, ACloseDuringAStalledCallWaitsForTheCall) {
    ASSERT_TRUE(StartFrame());
    // Set only after startup, so that the stall meets the call made below.
    server_->SetReply("C0176", "", vorla::test::ScriptedReply::Fault(vorla::test::ServerFault::Stall));
    // The call below blocks this thread, so another one has to release it. Waiting for the stall
    // first makes sure that the call is really under way.
    std::thread release([this] {
        server_->WaitForStalls(1);
        server_->ReleaseStall();
    });
    // Another program asks the frame to close while the call waits for the server.
    frame_->Post(win::msg::ClientRequest, 3, 0);
    script_->AnswerMessageBox(win::cmd::Ok);
    frame_->OnReportingCenter();
    // Joined before the assertion, since a failing ASSERT returns at once and destroying a
    // joinable thread ends the program.
    release.join();
    ASSERT_TRUE(frame_->IsWindow()) << "the services were in use";
    // The close put off during the call is carried out once the queue is emptied; only then may
    // the window be gone.
    while (win::PumpWaitingMessages()) {
    }
    EXPECT_FALSE(frame_->IsWindow());
}

}  // namespace
