// The demo server's wire handling: every packet mode but Kerberos, refusals
// by status, bad frames closing only their connection, concurrent loans, and
// the program's command line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DemoFixture.h"
#include "DemoWireClient.h"
#include "circulation/LoanRecords.h"
#include "core/ServerConnection.h"
#include "pelvo/requests/CashRecords.h"
#include "platform/net/Socket.h"
#include "requests/ItemRecordService.h"
#include "requests/PatronRecordServices.h"
#include "requests/SessionServices.h"
#include "requests/StaffPermissionServices.h"
#include "tools/wire/ServerFrame.h"

namespace vorla::demo::test {
namespace {

namespace net = vorla::platform::net;

class DemoWireTest : public DemoFixture {};

// The parameter is the pair of compression mode and encryption mode; the server and the client of
// a test are both set from it.
class DemoModesTest : public DemoFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(DemoModesTest, OneExchangeInEveryMode) {
    auto [compression, encryption] = GetParam();
    StartServer(compression, encryption, "k3y!");
    // The exchange goes through the client's own ServerConnection instead of the raw WireClient,
    // so both ends must agree on compression, encryption and key.
    ServerConnection connection({}, TransportSettings{compression, encryption, "k3y!"});
    std::string buffer = SetupVariableRequest();
    int length = static_cast<int>(buffer.size());
    int status = 0;
    // The buffer goes in as the request and comes back as the reply, which is why the checks below
    // read the same variable.
    connection.Exchange("127.0.0.1:" + std::to_string(server->Port()), length, buffer, status);
    ASSERT_EQ(status, kTransportOk);
    EXPECT_EQ(ReplyStatus(buffer), 0) << ReplyErrorText(buffer);
    // The setting name asked for is 30 characters long, so with the body at offset 2255 this is
    // the first character behind the name.
    EXPECT_EQ(buffer.substr(2255 + 30, 1), "B");
    EXPECT_EQ(connection.FirstStatusText(), "C0151");
}

// Four compression modes times five encryption modes give 20 tests; encryption 3 is left out. The
// names are made of letters and digits alone, as the test framework demands, for example
// Compression1Encryption4.
INSTANTIATE_TEST_SUITE_P(AllButKerberos, DemoModesTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), ::testing::Values(0, 1, 2, 4, 5)),
                         [](const auto& info) {
                             return "Compression" + std::to_string(std::get<0>(info.param)) + "Encryption" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST_F(DemoWireTest, RefusalsComeBackAsStatusWithTheRequestImage) {
    struct Case {
        std::string name;
        std::string record;
        long status;
        std::string text;
    } cases[] = {
        {"unknown service",
         [] {
             std::string r = SetupVariableRequest();
             // The service code is the first five characters. Five replace five, so the record
             // keeps its length and is not refused for that instead.
             r.replace(0, 5, "C0999");
             return r;
         }(),
         kStatusNotServed, "not serve this request: C0999"},
        {"unknown sub-function",
         [] {
             std::string r = SetupVariableRequest();
             // The sub-function starts at offset 10; the blank after ODD pads it to the four
             // characters it overwrites.
             r.replace(10, 4, "ODD ");
             return r;
         }(),
         kStatusNotServed, "C0151 ODD"},
        {"wrong length", SetupVariableRequest() + "xx", kStatusNotServed, "not of its service's length"},
        {"wrong login", SetupVariableRequest("DEMO", "nope"), kStatusFailed, "not valid"},
    };
    for (const Case& c : cases) {
        std::string reply = RawExchange(PlainFrame(c.record));
        // The reply is as long as the request, even for the record made two characters too long.
        // This is asserted, not just expected, because the substr calls below would throw on a
        // short reply.
        ASSERT_EQ(reply.size(), c.record.size()) << c.name;
        EXPECT_EQ(ReplyStatus(reply), c.status) << c.name;
        EXPECT_NE(ReplyErrorText(reply).find(c.text), std::string::npos) << c.name << ": " << ReplyErrorText(reply);
        // From offset 2255 on, the request comes back unchanged; the refusal shows in the part
        // before it.
        EXPECT_EQ(reply.substr(2255), c.record.substr(2255)) << c.name;
    }
}

TEST_F(DemoWireTest, BadFramesCloseTheirConnectionAndServingGoesOn) {
    // The bytes are a six-character version tag, six digits of length and the payload. "7.4
    // 100001" thus announces 100001 bytes and sends none, so the length alone must be refused,
    // while "7.4   002000abc" announces 2000 and delivers three.
    struct Case {
        std::string name;
        std::string bytes;
    } cases[] = {
        {"length not digits", "7.4   12x456" + std::string(20, ' ')},
        {"length over the limit", "7.4   100001"},
        {"record shorter than the header", PlainFrame(std::string(500, ' '))},
        {"payload shorter than the client header", wire::Frame("7.4", "short")},
        {"client vanishes mid-frame", "7.4   002000abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RawExchange(c.bytes), "") << c.name;
        // A good request straight after each bad one shows that the server itself is still running
        // and answering.
        EXPECT_EQ(ReplyStatus(RawExchange(PlainFrame(SetupVariableRequest()))), 0) << "after " << c.name;
    }
}

// Fields are padded with blanks; a NUL, which a field read up to it would drop with
// all behind it, is refused, never read as the shorter text.
TEST_F(DemoWireTest, RequestsHoldingANulAreRefused) {
    // Overwrites in place without changing the length, so the record passes the length check and
    // reaches the check for NULs.
    auto patched = [](std::string record, std::size_t at, const std::string& bytes) {
        record.replace(at, bytes.size(), bytes);
        return record;
    };
    const std::string loan = LoanRequest("P0001", "B1001");
    // The search starts behind the header, at 2255, and finds the barcode's place in the body
    // without a fixed offset for it.
    const std::size_t barcode = loan.find("B1001", 2255);
    ASSERT_NE(barcode, std::string::npos);
    // The strings with a NUL are built with an explicit size: "B1001\0\xff" is 5 + 1 + 1 = 7
    // bytes. Built from the pointer alone, they would end at the first NUL and the case would test
    // nothing.
    struct Case {
        std::string name;
        std::string record;
    } cases[] = {
        {"user DEMO\\0", patched(SetupVariableRequest(), 28, std::string("DEMO\0", 5))},
        {"password demo\\0\\0", patched(SetupVariableRequest(), 38, std::string("demo\0\0", 6))},
        {"barcode B1001\\0\\xff", patched(loan, barcode, std::string("B1001\0\xff", 7))},
    };
    for (const Case& c : cases) {
        const std::string reply = RawExchange(PlainFrame(c.record));
        EXPECT_EQ(ReplyStatus(reply), kStatusFailed) << c.name;
        EXPECT_NE(ReplyErrorText(reply).find("NUL"), std::string::npos)
            << c.name << ": " << ReplyErrorText(reply);
    }
    // The table is asked directly, since a failed status alone would not prove that no loan was
    // stored before the refusal.
    auto loans = database->QueryOne("SELECT COUNT(*) FROM loan WHERE doc = 1001", {});
    ASSERT_TRUE(loans);
    EXPECT_EQ((*loans)[0].AsInteger(), 0) << "B1001 was not lent";
}

// The version tag is the client's version text in ASCII, left-aligned and padded with
// blanks; anything else closes the connection unanswered.
TEST_F(DemoWireTest, FramesWithoutAClientVersionTagAreRefused) {
    const std::string payload = std::string(wire::kClientHeaderSize, ' ') + SetupVariableRequest();
    // Takes a well-formed frame, cuts off its tag and puts the case's tag in front. Length digits
    // and payload stay right, so the tag alone decides whether the frame is served.
    auto framed = [&](const std::string& tag) {
        return tag + wire::Frame("7.4", payload).substr(wire::kVersionTagSize);
    };
    struct Case {
        std::string name;
        std::string tag;
        bool served;
    } cases[] = {
        {"the demo's version", "7.4   ", true},
        {"the text of a missing setting", "??.?  ", true},
        {"an empty version text", "      ", true},
        {"all NUL", std::string(6, '\0'), false},
        {"NUL padding", std::string("7.4\0\0\0", 6), false},
        {"leading blank", " 7.4  ", false},
        {"a control character", "7.4\x01  ", false},
        {"beyond ASCII", "7.4\xff  ", false},
    };
    for (const Case& c : cases) {
        // A tag of another size would shift the length digits behind it, and the frame would be
        // refused for a bad length instead of a bad tag.
        ASSERT_EQ(c.tag.size(), wire::kVersionTagSize) << c.name;
        const std::string reply = RawExchange(framed(c.tag));
        if (c.served)
            EXPECT_EQ(ReplyStatus(reply), 0) << c.name;
        else
            EXPECT_EQ(reply, "") << c.name;
        EXPECT_EQ(ReplyStatus(RawExchange(PlainFrame(SetupVariableRequest()))), 0) << "after " << c.name;
    }
}

// The services that change what a staff function covers ask for it: the clerk lends
// and returns, the cataloguer does neither but changes items (not deletes them), and a
// clerk cannot change permissions.
TEST_F(DemoWireTest, EachServiceAsksForTheStaffFunctionItCovers) {
    // Asks to allow CLERK the sub-function CASH of PATRON; `user` is who asks for the change, not
    // whom it concerns.
    auto permissionChange = [](const std::string& user) {
        auto r = requests::MakeRecord<requests::C0610Record>();
        r->header.serviceCode = "C0610";
        r->header.subFunction = "ALLOW";
        r->header.libraryCode = "DEMO";
        r->header.staffUser = user;
        r->header.staffPassword = "demo";
        r->userName = "CLERK";
        r->userLibrary = "DEMO";
        r->functionKey = "PATRON";
        r->subFunctionKey = "CASH";
        r->module = "PELVO";
        r->Pack();
        return r->Image();
    };
    // A request with its header alone: the function is asked for before the body is read.
    auto headerOnly = [](auto record, const std::string& sub, const std::string& user) {
        using R = typename decltype(record)::element_type;
        record->header.serviceCode = std::string(R::kServiceCode);
        record->header.subFunction = sub;
        record->header.libraryCode = "DEMO";
        record->header.staffUser = user;
        record->header.staffPassword = "demo";
        record->Pack();
        return record->Image();
    };
    auto payment = [&](const std::string& user) {
        return headerOnly(requests::MakeRecord<pelvo::C0708Record>(), "SUM-P", user);
    };
    auto addressDeleted = [&](const std::string& user) {
        return headerOnly(requests::MakeRecord<requests::C0125Record>(), "DELETE", user);
    };
    auto itemDeleted = [&](const std::string& user) {
        return headerOnly(requests::MakeRecord<requests::C0138Record>(), "DELETE", user);
    };
    auto itemChanged = [&](const std::string& user) {
        return headerOnly(requests::MakeRecord<requests::C0138Record>(), "REPLACE", user);
    };
    // The order of the rows matters, as they share one database. CLERK lends B1001 before
    // returning it, and DEMO's change, which allows CLERK a function, comes last so that it cannot
    // alter the refusals expected of CLERK above.
    struct Case {
        std::string name;
        std::string record;
        bool allowed;
    } cases[] = {
        {"CLERK takes a payment", payment("CLERK"), false},
        {"CLERK deletes a patron address", addressDeleted("CLERK"), false},
        {"CLERK deletes an item", itemDeleted("CLERK"), false},
        {"DEMO takes a payment", payment("DEMO"), true},
        {"DEMO deletes an item", itemDeleted("DEMO"), true},
        {"CATALOG lends", LoanRequest("P0001", "B1001", "CATALOG"), false},
        {"CATALOG returns", ReturnRequest("B1005", "CATALOG"), false},
        {"CATALOG reads a setting", SetupVariableRequest("CATALOG"), true},
        {"CATALOG changes an item", itemChanged("CATALOG"), true},
        {"CATALOG deletes an item", itemDeleted("CATALOG"), false},
        {"CLERK changes an item", itemChanged("CLERK"), false},
        {"CLERK changes a permission", permissionChange("CLERK"), false},
        {"CLERK lends", LoanRequest("P0001", "B1001", "CLERK"), true},
        {"CLERK returns", ReturnRequest("B1001", "CLERK"), true},
        {"DEMO changes a permission", permissionChange("DEMO"), true},
    };
    for (const Case& c : cases) {
        const std::string reply = RawExchange(PlainFrame(c.record));
        if (c.allowed) {
            // Served: the empty bodies may fail on their own account, never for the function.
            EXPECT_EQ(ReplyErrorText(reply).find("no permission"), std::string::npos)
                << c.name << ": " << ReplyErrorText(reply);
            // Payments and item changes are sent here without a body and may fail for that. The
            // other allowed requests are complete and must succeed.
            if (c.record.substr(0, 5) != "C0708" && c.record.substr(0, 5) != "C0138") {
                EXPECT_EQ(ReplyStatus(reply), 0) << c.name << ": " << ReplyErrorText(reply);
            }
        } else {
            EXPECT_EQ(ReplyStatus(reply), kStatusFailed) << c.name;
            // The status is not enough: a wrong login gives kStatusFailed too, so the text has to
            // show that the permission was the reason.
            EXPECT_NE(ReplyErrorText(reply).find("no permission"), std::string::npos)
                << c.name << ": " << ReplyErrorText(reply);
        }
    }
    // CATALOG's return of B1005 was refused above, so its loan must still be there.
    auto loans = database->QueryOne("SELECT COUNT(*) FROM loan WHERE doc = 1005", {});
    ASSERT_TRUE(loans);
    EXPECT_EQ((*loans)[0].AsInteger(), 1) << "B1005 is still lent";
    // A function the privileges dialog denies is denied, whatever the privileges say.
    ASSERT_TRUE(database->Query(
        "UPDATE staff_function SET allowed = 'N' WHERE user = 'CLERK' AND function = 'LOAN'", {}));
    // CLERK lent B1001 in the table above, so the refusal comes from the row just updated; it
    // takes effect without a restart of the server.
    EXPECT_EQ(ReplyStatus(RawExchange(PlainFrame(LoanRequest("P0001", "B1002", "CLERK")))), kStatusFailed);
}

TEST_F(DemoWireTest, UndecodablePayloadClosesTheConnection) {
    StartServer(1, 0);
    // The frame is well formed, with a right length, so it gets past the framing checks and fails
    // when the 300 bytes are to be decompressed.
    EXPECT_EQ(RawExchange(wire::Frame("7.4", std::string(300, '\x7f'))), "");
}

TEST_F(DemoWireTest, TwoClientsLendingOneItemMakeOneLoan) {
    auto loanFor = [](const std::string& patron) {
        return PlainFrame(LoanRequest(patron, "B1002"));
    };
    std::string first, second;
    // Each thread writes its own string, and both are read after the joins, so the two requests
    // can overlap without the test sharing data between threads.
    std::thread a([&] { first = RawExchange(loanFor("P0001")); });
    std::thread b([&] { second = RawExchange(loanFor("P0004")); });
    a.join();
    b.join();
    ASSERT_EQ(ReplyStatus(first), 0);
    ASSERT_EQ(ReplyStatus(second), 0);
    // Both patrons get status 0, so the replies do not tell whether the item was lent twice; the
    // count of loan rows does.
    auto loans = database->QueryOne("SELECT COUNT(*) FROM loan WHERE doc = 1002", {});
    ASSERT_TRUE(loans);
    EXPECT_EQ((*loans)[0].AsInteger(), 1);
}

TEST_F(DemoWireTest, ConnectionsAreBoundedAndFreedAgain) {
    // Must be set before StartServer, which starts a server with the new limit.
    maxConnections = 2;
    StartServer();
    std::vector<std::unique_ptr<WireClient>> held;
    for (int i = 0; i < 2; ++i) {
        // An answer shows the connection was accepted before the next one arrives.
        held.push_back(std::make_unique<WireClient>(server->Port()));
        ASSERT_EQ(ReplyStatus(held.back()->Exchange(SetupVariableRequest())), 0);
    }
    // Over the limit: a busy answer, not a bare close.
    std::string reply = RawExchange(PlainFrame(SetupVariableRequest()));
    EXPECT_EQ(ReplyStatus(reply), kStatusFailed);
    EXPECT_NE(ReplyErrorText(reply).find("busy"), std::string::npos) << ReplyErrorText(reply);
    // Destroying the clients closes their sockets, but the server notices this in its own time.
    // Hence the retries below, up to 50 with 50 ms before each, 2.5 seconds of waiting in all.
    held.clear();
    // An empty reply counts as -1, so the loop below makes at least one attempt.
    reply.clear();
    for (int attempt = 0; attempt < 50 && ReplyStatus(reply) != 0; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        reply = RawExchange(PlainFrame(SetupVariableRequest()));
    }
    EXPECT_EQ(ReplyStatus(reply), 0);
    // Many connections one after the other are all served (their threads are let go).
    maxConnections = 32;
    StartServer();
    // 40 is more than the limit of 32, so connections that kept their place after closing would
    // use the limit up before the loop ends.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(ReplyStatus(RawExchange(PlainFrame(SetupVariableRequest()))), 0) << i;
}

// The program itself: started, listening, stopped by a signal; mode 3 refused.
struct Program {
    pid_t pid = -1;
    FILE* out = nullptr;
    FILE* err = nullptr;
};

// Starts the server program with its two outputs on pipes. The caller owns the result: it closes
// both streams and calls WaitExit, which collects the child. If a pipe or the fork fails, pid is
// -1, so callers assert that it is above 0 before using the rest.
Program Launch(const std::vector<std::string>& args) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        std::vector<char*> argv{const_cast<char*>(VORLA_DEMO_SERVER_PATH)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached when execv fails. _exit skips the exit handlers and the flushing of output
        // buffers that the child copied from the test process.
        _exit(127);
    }
    // The parent must drop its write ends, or reading the pipes would not come to an end when the
    // child exits.
    close(outPipe[1]);
    close(errPipe[1]);
    return {pid, fdopen(outPipe[0], "r"), fdopen(errPipe[0], "r")};
}

// Blocks until the writing end is closed, so it suits a program that ends by itself. The tests of
// a program that keeps listening read one line with fgets instead.
std::string ReadAll(FILE* f) {
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, f)) text += buffer;
    return text;
}

// A program killed by a signal gives -1. An expected 0 after SIGTERM therefore means that the
// program caught the signal and ended in order.
int WaitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DemoWireTest, ProgramListensOnLoopbackAndEndsOnSignal) {
    // Port 0 lets the system choose a free port, so the test does not depend on a fixed one; the
    // program's first line tells which it got.
    Program p =
        Launch({"--db", (dir.path() / "program.sqlite").string(), "--port", "0", "--compression", "3"});
    ASSERT_GT(p.pid, 0);
    char line[128] = {};
    // Waits for the first line, and so for the program to be ready, before the signal is sent.
    ASSERT_NE(std::fgets(line, sizeof line, p.out), nullptr);
    unsigned port = 0;
    ASSERT_EQ(std::sscanf(line, "LISTENING 127.0.0.1 %u", &port), 1) << line;
    EXPECT_GT(port, 0u);
    kill(p.pid, SIGTERM);
    EXPECT_EQ(WaitExit(p.pid), 0);
    std::fclose(p.out);
    std::fclose(p.err);
}

TEST_F(DemoWireTest, ProgramRefusesModesItCannotServe) {
    struct Case {
        std::vector<std::string> args;
        std::string why;
    } cases[] = {
        {{"--encryption", "3"}, "mode 3"},
        {{"--encryption", "2"}, "needs --des-key"},  // an empty key would serve everyone
        {{"--des-key", "", "--encryption", "2"}, "needs --des-key"},
    };
    for (const Case& c : cases) {
        // A database path is given though the start must fail, so that the check below can show
        // the options are refused before the file is created.
        std::vector<std::string> args{"--db", (dir.path() / "k.sqlite").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Program p = Launch(args);
        ASSERT_GT(p.pid, 0);
        EXPECT_EQ(ReadAll(p.out), "") << c.why;
        EXPECT_NE(ReadAll(p.err).find(c.why), std::string::npos) << c.why;
        // 2 is the exit code for refused options, apart from the 127 of a program that could not
        // be executed.
        EXPECT_EQ(WaitExit(p.pid), 2) << c.why;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "k.sqlite")) << c.why;
        std::fclose(p.out);
        std::fclose(p.err);
    }
}

// The demo password comes from a file or the environment: the command line is any local
// user's to read, so the program refuses it there.
TEST_F(DemoWireTest, ProgramTakesTheDemoPasswordFromAFileOrTheEnvironmentOnly) {
    const auto file = dir.path() / "password.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program reads it. The line end is not part of the password: the case expects
    // "from-file".
    std::ofstream(file) << "from-file\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* environment;  // VORLA_DEMO_PASSWORD; null: unset
        const char* password;     // the seeded users' password; null: the start is refused
    } cases[] = {
        {"the default", {}, nullptr, "demo"},
        {"a file", {"--demo-password-file", file.string()}, nullptr, "from-file"},
        {"the environment", {}, "env-pass", "env-pass"},
        {"the file before the environment", {"--demo-password-file", file.string()}, "env-pass",
         "from-file"},
        {"the command line", {"--demo-password", "on-the-line"}, nullptr, nullptr},
        {"a missing file", {"--demo-password-file", (dir.path() / "none.txt").string()}, nullptr, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case, p0.sqlite, p1.sqlite and so on: the seeded users must get
        // this case's password, and a refused start must be seen to leave no file.
        const std::string db = (dir.path() / ("p" + std::to_string(n++) + ".sqlite")).string();
        std::vector<std::string> args{"--db", db};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The variable is set in the test process because the child inherits its environment. It
        // is removed right after the launch; the child keeps its copy, and the next case starts
        // without it.
        if (c.environment)
            setenv("VORLA_DEMO_PASSWORD", c.environment, 1);
        Program p = Launch(args);
        unsetenv("VORLA_DEMO_PASSWORD");
        ASSERT_GT(p.pid, 0);
        if (!c.password) {
            EXPECT_EQ(ReadAll(p.out), "");
            EXPECT_NE(ReadAll(p.err), "");
            EXPECT_EQ(WaitExit(p.pid), 2);
            EXPECT_FALSE(std::filesystem::exists(db));
        } else {
            char line[128] = {};
            ASSERT_NE(std::fgets(line, sizeof line, p.out), nullptr);
            unsigned port = 0;
            ASSERT_EQ(std::sscanf(line, "LISTENING 127.0.0.1 %u", &port), 1) << line;
            WireClient client(static_cast<std::uint16_t>(port));
            EXPECT_EQ(ReplyStatus(client.Exchange(SetupVariableRequest("CLERK", c.password))), 0);
            // A wrong password on the same connection must be refused, which shows that the
            // success above came from the password and not from a missing check.
            EXPECT_NE(ReplyStatus(client.Exchange(SetupVariableRequest("DEMO", "wrong-one"))), 0);
            // The client is still connected here, as it lives to the end of this block, so the
            // program must also end in order with a connection open.
            kill(p.pid, SIGTERM);
            EXPECT_EQ(WaitExit(p.pid), 0);
        }
        std::fclose(p.out);
        std::fclose(p.err);
    }
}

TEST_F(DemoWireTest, ProgramPrintsItsOptionsOnHelp) {
    for (const std::string flag : {"--help", "-h"}) {
        Program p = Launch({flag});
        ASSERT_GT(p.pid, 0);
        const std::string text = ReadAll(p.out);
        // Help is a success: its text goes to standard output and the exit code is 0, where
        // refused options write to standard error and give 2.
        EXPECT_EQ(ReadAll(p.err), "") << flag;
        for (const char* option : {"--db", "--port", "--compression", "--encryption", "--des-key", "--today",
                                   "--demo-password-file", "--idle-seconds", "--frame-seconds", "--printout-hours",
                                   "--transfer-rate", "--upload-quota-mb", "--folder-quota-mb", "--printouts-per-minute",
                                   "--help"})
            EXPECT_NE(text.find(option), std::string::npos) << flag << " " << option;
        EXPECT_EQ(WaitExit(p.pid), 0) << flag;
        std::fclose(p.out);
        std::fclose(p.err);
    }
}

TEST_F(DemoWireTest, ProgramRefusesDaysThatAreNotInTheCalendar) {
    // Month 13, 30 February, 29 February in a common year, month and day zero, and seven digits in
    // place of eight. 18991231 is a real day but lies before the range the program accepts.
    for (const std::string date : {"20261340", "20260230", "20250229", "20260000", "2026031", "18991231"}) {
        Program p = Launch({"--db", (dir.path() / "d.sqlite").string(), "--today", date});
        ASSERT_GT(p.pid, 0);
        EXPECT_EQ(ReadAll(p.out), "") << date;
        // The message repeats the value as it was typed, for example "--today 20260230 is not a
        // date".
        EXPECT_NE(ReadAll(p.err).find("--today " + date + " is not a date"), std::string::npos) << date;
        EXPECT_EQ(WaitExit(p.pid), 2) << date;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "d.sqlite")) << date;
        std::fclose(p.out);
        std::fclose(p.err);
    }
    // A leap day is a day.
    Program p = Launch({"--db", (dir.path() / "d.sqlite").string(), "--today", "20240229"});
    ASSERT_GT(p.pid, 0);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, p.out), nullptr);
    // rfind with position 0 looks at the start alone, so this checks that the line begins with the
    // text.
    EXPECT_EQ(std::string(line).rfind("LISTENING 127.0.0.1 ", 0), 0u) << line;
    kill(p.pid, SIGTERM);
    EXPECT_EQ(WaitExit(p.pid), 0);
    std::fclose(p.out);
    std::fclose(p.err);
}

}  // namespace
}  // namespace vorla::demo::test
