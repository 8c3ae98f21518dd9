// The application object's pieces, the About box with its versions, and the check of a
// stored login at start-up.
#include <filesystem>
#include <fstream>

#include "FrameFixture.h"
#include "core/ClientEnvironment.h"
#include "core/ClientUtilities.h"
#include "core/ProgramKinds.h"
#include "platform/win/Controls.h"
#include "platform/win/WindowClasses.h"
#include "shell/AboutDialog.h"

namespace win = vorla::win;

namespace {

TEST(ABaseAppTest, OnlyExitHasADefinitionBarBitmap) {
    EXPECT_EQ(ABaseApp::BaseCommandBitmap(32768), 20000);
    for (int id : {0, 32769, 33850, 33905}) EXPECT_EQ(ABaseApp::BaseCommandBitmap(id), 0) << id;
}

// Whether a window class is registered (only a registered class takes a look).
bool ClassRegistered(const std::string& name) {
    // The probe is not a pure query: on a registered class it sets the look to 0 and no cursor.
    return win::SetWindowClassLook(name, 0, win::ClassCursor::None);
}

// A registration outlasts the ABaseApp object that made it: the class is still there after owner
// is destroyed. Only an explicit unregistering for the same program kind removes it.
TEST(ABaseAppTest, TheMainWindowClassIsUnregisteredOnlyByTheStartThatRegisteredIt) {
    win::EnsureApplication();
    const std::string windowClass = vorla::GetClientWindowClass(kProgramInterlibraryLoan);
    {
        ABaseApp owner;
        ASSERT_EQ(owner.RegisterMainWindowClass(kProgramInterlibraryLoan), 1);
        ASSERT_TRUE(ClassRegistered(windowClass));
    }
    {
        // A start that ended before InitClient registered anything leaves the class alone.
        ABaseApp failed;
        // This object registered nothing, so its exit must leave alone the class that another
        // start has registered.
        failed.ExitInstance();
        EXPECT_TRUE(ClassRegistered(windowClass));
    }
    UnregisterMainWindowClass(kProgramInterlibraryLoan);
    EXPECT_FALSE(ClassRegistered(windowClass));
    // Other kinds' classes are not touched.
    ABaseApp other;
    ASSERT_EQ(other.RegisterMainWindowClass(kProgramCataloguing), 1);
    UnregisterMainWindowClass(kProgramInterlibraryLoan);
    EXPECT_TRUE(ClassRegistered(vorla::GetClientWindowClass(kProgramCataloguing)));
    // Removes the second class too, since it would otherwise remain for later tests in the same
    // process.
    UnregisterMainWindowClass(kProgramCataloguing);
}

// The fourth number appears in parentheses only when it is not zero: 5,1,2,0 gives 5.1.2 and
// 5,1,2,7 gives 5.1.2 (7). For a file, a major version of 0 stands for no usable stamp, be it
// absent, malformed or in a missing file.
TEST(ProductVersionTest, ClientVersionTextsAndStampsOfFiles) {
    struct Case {
        ProductVersion version;
        const char* text;
    } cases[] = {{{5, 1, 2, 0}, "5.1.2"}, {{5, 1, 2, 7}, "5.1.2 (7)"}, {{20, 1, 0, 0}, "20.1.0"}};
    for (const auto& c : cases) EXPECT_EQ(FormatClientVersion(c.version), c.text);

    EXPECT_EQ(GetProductMajorVersion(VORLA_TEST_CLIENT), 20);
    vorla::test::TempDir dir;
    std::ofstream(dir.path() / "plain.txt") << "no stamp here\n";
    // The stamp's name is right but its first number is 70000; the result has to be 0, not a
    // number cut down to fit.
    std::ofstream(dir.path() / "broken.bin") << "VorlaProductVersion=70000.1.2.3;";
    EXPECT_EQ(GetProductMajorVersion((dir.path() / "plain.txt").string()), 0);
    EXPECT_EQ(GetProductMajorVersion((dir.path() / "broken.bin").string()), 0);
    EXPECT_EQ(GetProductMajorVersion((dir.path() / "missing").string()), 0);
}

using AppAndLoginTest = FrameFixture;

// A program's own registrations at start; a message ends the start.
class RegisteringApp : public ABaseApp {
  public:
    // An empty string lets the start go on; other text is shown in a message box and ends it. The
    // counter shows that each start asks again.
    std::string RegisterProgram() override {
        ++calls;
        return message;
    }
    std::string message;
    int calls = 0;
};

// The same object is started twice. With an empty message StartProgram gives 1; with a text it
// gives 0, shows exactly that text and leaves no main frame.
TEST_F(AppAndLoginTest, TheProgramsOwnRegistrationsCanEndTheStartWithAMessage) {
    RegisteringApp app;
    EXPECT_EQ(app.StartProgram(), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    app.message = "The desk tables cannot be read.";
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(app.StartProgram(), 0);
    EXPECT_EQ(app.calls, 2);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(script_->MessageBoxes()[0].text, app.message);
    EXPECT_EQ(app.MainFrame(), nullptr);
}

TEST_F(AppAndLoginTest, AboutShowsClientAndServerVersions) {
    Reply<vorla::requests::C0188Record>("",
                                        [](vorla::requests::C0188Record& r) { r.serverVersion = "7.4.1"; });
    ASSERT_TRUE(StartFrame());
    RegisterAboutDialog();
    std::string shown;
    script_->OnDialog([&](win::Dialog& dialog) {
        // If the line is missing, the string stays empty and the comparison after the command
        // fails, while the dialog is still ended.
        if (win::Window* line = dialog.Child(6047))
            shown = line->Text();
        dialog.EndDialog(win::cmd::Ok);
    });
    frame_->ChooseMenuCommand(32781);
    EXPECT_EQ(shown, "Version 20.1.0   Server 7.4.1");
    // The runner is set for the whole process, so it is taken out again before other tests open an
    // About box.
    vorla::SetAboutDialogRunner(nullptr);
}

TEST_F(AppAndLoginTest, AStoredLoginThatNoServerAcceptsBecomesNone) {
    // Saves a login and then empties the one in memory, so that the name used at start can only
    // come from the stored file.
    SetStaffLogin("CLERK", "SECRET");
    vorla::SaveStoredLogin();
    SetStaffLogin("", "");
    vorla::test::ReturnFields refused;
    refused.status = 12;
    refused.extraText = "001Password expired";
    server_->SetReply("C0111", "", vorla::test::ScriptedReply::WithReturn(refused));
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(GetStaffUser(), "NONE");
    EXPECT_EQ(log_.loginDialogs, 0) << "a stored login never opens the login dialog";
    int checks = 0;
    // A search from position 0 that returns 0 is a prefix test, so service codes with something
    // after C0111 count as well.
    for (const auto& code : ServiceCodes()) checks += code.rfind("C0111", 0) == 0 ? 1 : 0;
    EXPECT_EQ(checks, 1) << "LIB01 and BIB02 share one server";
    std::string text;
    EXPECT_NE(frame_->OnClientRequest(5, &text), 0) << "NONE is not handed on";
}

// Every server of library.ini is asked once (the first library of each speaks for it),
// also after one accepted the login; a server that wants a new password soon ends the
// checks.
TEST_F(AppAndLoginTest, AStoredLoginIsCheckedWithEveryServerOfLibraryIni) {
    std::string second = server_->ServerText();
    second.replace(0, second.find(':'), "localhost");
    WriteCommon("library.ini", vorla::test::LibraryLine("Main Library", "LIB01", server_->ServerText()) + "\n" +
                                   vorla::test::LibraryLine("Branch Library", "BIB02", server_->ServerText()) +
                                   "\n" + vorla::test::LibraryLine("Far Library", "FAR01", second) + "\n" +
                                   vorla::test::LibraryLine("Versions", "PCVER", second) + "\n");
    auto checks = [&] {
        int n = 0;
        for (const auto& code : ServiceCodes()) n += code.rfind("C0111", 0) == 0 ? 1 : 0;
        return n;
    };
    // Four libraries lie on two servers. State " " accepts the login and both are asked, giving 2
    // checks; state "A" ends the round after the first, giving 1. The user is kept in both cases.
    struct Case {
        const char* state;
        int checks;
    } cases[] = {{" ", 2}, {"A", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SetStaffLogin("CLERK", "SECRET");
        vorla::SaveStoredLogin();
        SetStaffLogin("", "");
        // The request log keeps growing over the rounds, so each round is measured as a
        // difference.
        const int before = checks();
        Reply<vorla::requests::C0111Record>("", [&](vorla::requests::C0111Record& r) { r.reservedFlag = c.state; });
        // Only state A brings up a message box, so an answer is queued for that round alone.
        if (std::string(c.state) == "A")
            script_->AnswerMessageBox(win::cmd::Ok);
        ASSERT_TRUE(StartFrame());
        EXPECT_EQ(checks() - before, c.checks);
        EXPECT_EQ(GetStaffUser(), "CLERK");
        // Destroys the frame so that the next round goes through a complete start with its own
        // stored login.
        frame_.reset();
    }
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();
}

// With no login to check, the start opens the login dialog once. The No answers the message box
// that follows the cancel, after which the start fails and the frame's window is gone.
TEST_F(AppAndLoginTest, WithoutALoginTheDialogRunsAndCancelEndsOnRequest) {
    SetStaffLogin("", "");
    script_->AnswerMessageBox(win::cmd::No);
    EXPECT_FALSE(StartFrame());
    EXPECT_EQ(log_.loginDialogs, 1);
    EXPECT_FALSE(frame_->IsWindow());
}

}  // namespace
