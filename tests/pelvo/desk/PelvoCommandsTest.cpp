// The circulation frame's commands headless: update rules, in-house discharge, course
// defaults, requests of other programs and the remote registration menu.
#include <gtest/gtest.h>

#include "PelvoFrameFixture.h"
#include "core/ClientSettings.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "requests/ItemLookupServices.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

// Asks the frame's update rule directly, with no menu or toolbar in between. The state is built
// afresh and given just the id, so the answer reflects the tab, patron and registrations of that
// moment, and a test has to ask again after each change.
bool Enabled(win::Window& frame, int id) {
    win::CommandState state;
    state.id = id;
    frame.UpdateCommand(state);
    return state.enabled;
}

class PelvoCommandsTest : public PelvoFrameFixture {
  protected:
    // GetDeskDialogs hands out one shared table by reference. Emptying it here keeps a dialog that
    // one test installs from switching commands on in the next.
    void TearDown() override {
        GetDeskDialogs() = {};
        PelvoFrameFixture::TearDown();
    }
    CirculationContext& Context() { return *GetCirculationContext(); }
    // The lambda copies the pointer and not the characters, so pass a literal or another string
    // that outlives the callback.
    void PatronReply(const char* id) {
        Reply<C0463Record>("", [=](C0463Record& r) {
            r.patronId = id;
            r.displayText = "Ada";
            r.patronName = "Ada Reader";
        });
    }
    // Answers the item look-ups with document 5, sequence 10 in LIB01. An empty barcode stands for
    // a record that has none, as ARecordWithoutBarcodeOpensByKey uses it.
    void ItemReply(const char* barcode) {
        Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "N"; });
        // One user action can send several C0461 look-ups, by key first and then by barcode.
        // Giving all four sub-functions the same item keeps such a chain consistent.
        for (const char* sub : {"BY-BARCODE", "CIC", "BY-RECKEY", "BY-DOCNO"})
            Reply<C0461Record>(sub, [=](C0461Record& r) {
                r.barcode = barcode;
                r.documentNumber = 5;
                r.itemSequence = 10;
                r.loanStatus = "N";
                r.displayText = "A book";
                r.libraries[0] = "LIB01";
            });
    }
    // A prompt answered with `text` and OK.
    void PromptAnswer(const std::string& text) {
        // The text is captured by copy because the dialog runs later, when the caller's argument
        // may be gone.
        script_->OnDialog([text](win::Dialog& d) {
            d.Child(kReturnPromptEdit)->SetText(text);
            d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0);
        });
    }
    // Scripts one further dialog. Dialogs are used up in the order they were scripted, so
    // PromptAnswer followed by PromptCancel means one answer and then the end of the prompting.
    void PromptCancel() {
        script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    }
    // OnClientRequest does its work from a posted message, so a test has to pump the queue before
    // it can look at the effects.
    void RunPosted() { win::PumpWaitingMessages(); }
};

// Both dialogs are installed so that a missing dialog cannot be the cause of a disabled command.
// FastPelvo is then off for want of a library, while OfflinePelvo with its dialog stays on.
TEST_F(PelvoCommandsTest, WithoutALibraryOnlyTheLocalCommandsStayEnabled) {
    GetDeskDialogs().offline = [](win::Window*) {};
    GetDeskDialogs().fast = [](win::Window*) {};
    // This has to be scripted before StartFrame, which selects the first library itself. Status 4
    // makes that selection fail, yet the frame still starts.
    Status("C0101", "", 4);
    ASSERT_TRUE(StartFrame());
    for (int id : {pelvocmd::InHouse, pelvocmd::FastPelvo, pelvocmd::NewUser, pelvocmd::LoanRenew,
                   pelvocmd::ChangeDueDates, pelvocmd::ManualTransfer, pelvocmd::EndSession})
        EXPECT_FALSE(Enabled(*frame_, id)) << id;
    for (int id : {pelvocmd::OfflinePelvo, pelvocmd::LoanOpts, pelvocmd::ReturnOpts, pelvocmd::SwitchLoan})
        EXPECT_TRUE(Enabled(*frame_, id)) << id;
}

TEST_F(PelvoCommandsTest, DialogsNotThereKeepTheirCommandsOff) {
    ASSERT_TRUE(StartFrame());
    EXPECT_TRUE(Enabled(*frame_, pelvocmd::InHouse));
    // The triggers list is built: its command is on with a library.
    EXPECT_TRUE(Enabled(*frame_, pelvocmd::Triggers));
    for (int id : {pelvocmd::FastPelvo, pelvocmd::ShortLoan, pelvocmd::OfflinePelvo, pelvocmd::ChangeDueDates,
                   pelvocmd::CreateHold, pelvocmd::UserProfile, pelvocmd::CatalogItem})
        EXPECT_FALSE(Enabled(*frame_, id)) << id;
    // Utility number 4 stands behind ManualTransfer. Registering a function enables the command
    // and lets OnDeskCommand reach it; registering null takes it away again.
    int runs = 0;
    // The comma expression counts the run and then returns 1.
    RegisterDeskUtility(4, [&](win::Window*) { return ++runs, 1; });
    EXPECT_TRUE(Enabled(*frame_, pelvocmd::ManualTransfer));
    frame_->OnDeskCommand(pelvocmd::ManualTransfer);
    EXPECT_EQ(runs, 1);
    RegisterDeskUtility(4, nullptr);
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::ManualTransfer));
    // With nothing registered the call still returns, and its 2 can be told from the 1 that the
    // test's own function gave.
    EXPECT_EQ(RunDeskUtility(frame_.get(), 4), 2);
}

TEST_F(PelvoCommandsTest, UtilitiesOfOtherLibrariesShowTheCurrentPageAgain) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        int id;
        bool reshown;
    };
    const Case cases[] = {{pelvocmd::DeleteHolds, true},      {pelvocmd::DeleteHoldBarcode, true},
                          {pelvocmd::PrintHoldWait, true},    {pelvocmd::PrintHoldLetter, true},
                          {pelvocmd::RefuseHoldBarcode, true}, {pelvocmd::RefusePhoto, true},
                          {pelvocmd::RefuseBooking, true},    {pelvocmd::ChangePhoto, true},
                          {pelvocmd::CreatePhoto, true},      {pelvocmd::PhotoLetter, true},
                          {pelvocmd::PhotoWait, true},        {pelvocmd::PhotoSlip, true},
                          {pelvocmd::ChangeItem, true},       {pelvocmd::RestoreItem, true},
                          {pelvocmd::StationReport, false},   {pelvocmd::RrReport, false},
                          {pelvocmd::UserProfile, false}};
    for (const Case& c : cases) {
        const DeskCommand* before = FindDeskCommand(c.id);
        // The command table outlives this test's frame, so the entry is kept and put back at the
        // end of each round. An id without an entry gets an empty DeskCommand back.
        const DeskCommand saved = before != nullptr ? *before : DeskCommand{};
        int runs = 0;
        RegisterDeskCommand(c.id, {[&](win::Window*) { ++runs; }, {}});
        // The loan desk on its history page: showing the page again goes back to the session.
        frame_->ShowMainTab(0, 2);
        ASSERT_EQ(frame_->Tree(0)->GetSelectedId(), 2) << c.id;
        frame_->OnDeskCommand(c.id);
        EXPECT_EQ(runs, 1) << c.id;
        // Showing the page again moves the selection from the history page, 2, to the session
        // page, 1. A selection still on 2 therefore proves that nothing was shown again.
        EXPECT_EQ(frame_->Tree(0)->GetSelectedId(), c.reshown ? 1 : 2) << c.id;
        RegisterDeskCommand(c.id, saved);
    }
}

// The rules differ by tab: on the loan tab the pay list needs a current patron and page 1, on the
// return tab the total needs lastReturnPatronId, and on tab 3 the total is off even though that id
// is still set.
TEST_F(PelvoCommandsTest, PayKeysFollowTabPageAndPatron) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, 1);
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::UserPayList));
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::UserPayTotal));
    PatronReply("P1");
    frame_->GetUserBar()->Edit()->SetText("P1");
    frame_->OnPatronEntered();
    ASSERT_TRUE(Context().HasCurrentPatron());
    frame_->ShowMainTab(0, 1);
    EXPECT_TRUE(Enabled(*frame_, pelvocmd::UserPayList));
    EXPECT_TRUE(Enabled(*frame_, pelvocmd::UserPayTotal));
    frame_->ShowMainTab(0, 2);
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::UserPayList));
    // The return tab follows the last returned patron, not the context's.
    frame_->ShowMainTab(1, 0);
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::UserPayList));
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::UserPayTotal));
    GetDeskSettings()->lastReturnPatronId = "P9";
    EXPECT_TRUE(Enabled(*frame_, pelvocmd::UserPayTotal));
    // Clearing the context's patron must not matter here, since the return tab looks at its own
    // last patron.
    Context().ClearPatron();
    EXPECT_TRUE(Enabled(*frame_, pelvocmd::UserPayTotal));
    frame_->ShowMainTab(3, 0);
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::UserPayTotal));
}

TEST_F(PelvoCommandsTest, CourseDefaultsCommandFollowsTheFile) {
    ASSERT_TRUE(StartFrame());
    const std::string path = PelvoMainFrame::CourseDefaultsPath();
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::DelCourseDefaults));
    // The temporary stream closes at the end of this statement, so the file is complete and
    // released before the command looks for it and deletes it. Its content does not matter to the
    // rule, which follows the file's existence.
    std::ofstream(path) << "image";
    EXPECT_TRUE(Enabled(*frame_, pelvocmd::DelCourseDefaults));
    frame_->OnDeskCommand(pelvocmd::DelCourseDefaults);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::DelCourseDefaults));
}

TEST_F(PelvoCommandsTest, InHouseDischargeGoesOnAfterAnUnknownBarcodeUntilCancel) {
    ASSERT_TRUE(StartFrame());
    Status("C0105", "", 8);
    PromptAnswer("NOPE");
    // The unknown barcode does not end the loop, so a second dialog has to be scripted to leave
    // it.
    PromptCancel();
    script_->AnswerMessageBox(win::cmd::Ok);
    frame_->OnDeskCommand(pelvocmd::InHouse);
    // Two prompts but one C0105: cancelling sends no look-up. The failed look-up shows the one
    // message and records no use, hence no C0459.
    EXPECT_EQ(script_->DialogsRun(), 2);
    EXPECT_EQ(CountSent("C0105"), 1);
    EXPECT_EQ(CountSent("C0459"), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    // A known barcode records the use, and the prompt comes back for the next.
    Reply<vorla::requests::C0105Record>("", [](vorla::requests::C0105Record& r) {
        r.documentNumber = 7;
        r.itemSequence = 20;
    });
    // C0459 is the call that records the use, made with the item that C0105 found.
    server_->SetReply("C0459", "", vorla::test::ScriptedReply::WithReturn({}));
    PromptAnswer("B 7");
    PromptCancel();
    frame_->OnDeskCommand(pelvocmd::InHouse);
    // DialogsRun counts over the whole test: two from the first round and two from this one.
    EXPECT_EQ(script_->DialogsRun(), 4);
    EXPECT_EQ(CountSent("C0459"), 1);
}

// DuplicateUser serves as the visible sign of the patron: it is on while one is loaded on tab 2
// and goes off once the session has ended.
TEST_F(PelvoCommandsTest, EndSessionOnThePatronTabDropsThePatron) {
    ASSERT_TRUE(StartFrame());
    PatronReply("P1");
    frame_->ShowMainTab(2, 0);
    frame_->GetUserBar()->Edit()->SetText("P1");
    frame_->OnPatronEntered();
    ASSERT_TRUE(Context().HasCurrentPatron());
    EXPECT_TRUE(Enabled(*frame_, pelvocmd::DuplicateUser));
    frame_->OnDeskCommand(pelvocmd::EndSession);
    EXPECT_FALSE(Context().HasCurrentPatron());
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::DuplicateUser));
}

// --- Requests of other programs -----------------------------------------------------------------

TEST_F(PelvoCommandsTest, RequestsAreCheckedInsideTheCall) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        int code;
        const char* text;
        int answer;
    } cases[] = {
        {41, "BIB02,000000005,000010", -5},   // another library
        {42, "LIB01,000000005", -5},          // the working library is not a linked one
        {42, "SUB09,000000005", -5},
        {41, "LIB01,00000000", -3},           // short
        {41, "LIB01,00000x005,000010", -3},   // not a number
        {43, "LIB01", -3},
        {43, "LIB", -3},
        {99, "LIB01,P1", -3},
    };
    // Two kinds of refusal come back from the check itself: -5 when the library does not fit the
    // request, -3 when the text or the code is malformed. Code 41 takes a library, nine digits and
    // six digits, as in "LIB01,000000005,000010", so "LIB01,00000000" with its eight digits is too
    // short.
    for (const Case& c : cases)
        EXPECT_EQ(frame_->CheckClientRequest(c.code, c.text), c.answer) << c.code << " " << c.text;
    // Pumping gives a wrongly posted request the chance to run, so that the zero count below means
    // something.
    RunPosted();
    EXPECT_EQ(CountSent("C0461"), 0);
}

TEST_F(PelvoCommandsTest, AcceptedRequestsAreCarriedOutInOrder) {
    ASSERT_TRUE(StartFrame());
    ItemReply("BC-1");
    PatronReply("P1");
    std::string first = "LIB01,000000005,000010";
    std::string second = "LIB01,P1";
    // The answer 0 says that the request was accepted; its work waits in the message queue until
    // RunPosted.
    EXPECT_EQ(frame_->OnClientRequest(41, &first), 0);
    EXPECT_EQ(frame_->OnClientRequest(84, &second), 0);
    // The sender's buffers are its own again at once.
    first.assign(22, 'x');
    second.clear();
    RunPosted();
    // BY-RECKEY first, then the item desk's look-ups of the barcode; the patron last.
    ASSERT_GE(CountSent("C0461"), 2);
    // Compares the first four characters, so whatever may follow the barcode in the field plays no
    // part.
    EXPECT_EQ(Context().itemBarcode.substr(0, 4), "BC-1");
    EXPECT_EQ(Context().patronId, "P1");
    // The patron request ran last, so its place is the one that stays: the patron tab, with item 5
    // selected.
    EXPECT_EQ(frame_->GetActiveNavigateTree()->CurrentTab(), 2);
    EXPECT_EQ(frame_->Tree(2)->GetSelectedId(), 5);
}

TEST_F(PelvoCommandsTest, APatronRequestWithoutALibrarySelectsTheFirst) {
    ASSERT_TRUE(StartFrame());
    frame_->DisconnectLibrary();
    ASSERT_FALSE(Context().HasLibrary());
    // The check has a side effect: it connects the first library before it answers.
    EXPECT_EQ(frame_->CheckClientRequest(43, "LIB01,P1"), 0);
    EXPECT_EQ(frame_->GetCurrentLibrary(), "LIB01");
    // When that selection fails the request is refused.
    frame_->DisconnectLibrary();
    Status("C0101", "", 4);
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(frame_->CheckClientRequest(43, "LIB01,P1"), -5);
}

TEST_F(PelvoCommandsTest, LinkedItemsAreAskedForFirst) {
    ASSERT_TRUE(StartFrame());
    ItemReply("BC-1");
    // "Y" in the C0102 reply makes the frame ask before it opens the item. Answering No must stop
    // the request before its first C0461.
    Reply<vorla::requests::C0102Record>("", [](vorla::requests::C0102Record& r) { r.confirmationNeeded = "Y"; });
    script_->AnswerMessageBox(win::cmd::No);
    std::string request = "SUB01,000000005";
    // Accepted with 0 although the user later declines: the answer covers the request's form and
    // library, not its outcome.
    EXPECT_EQ(frame_->OnClientRequest(42, &request), 0);
    RunPosted();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("linked"), std::string::npos);
    EXPECT_EQ(CountSent("C0461"), 0);
}

TEST_F(PelvoCommandsTest, ARecordWithoutBarcodeOpensByKey) {
    ASSERT_TRUE(StartFrame());
    ItemReply("");
    // With an empty barcode in the reply, the record cannot be opened through the barcode, so the
    // key 5 has to lead to the item tab, 3.
    frame_->OpenRecord("LIB01", 5, 0, nullptr);
    EXPECT_EQ(frame_->GetActiveNavigateTree()->CurrentTab(), 3);
    EXPECT_GE(CountSent("C0461"), 2);
    // Another library that is not linked is refused.
    script_->AnswerMessageBox(win::cmd::Ok);
    frame_->OpenRecord("BIB02", 5, 0, nullptr);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    // A record handed on from the search tab's brief page takes the same road, through the
    // frame's common entry.
    AMDIMainFrame& common = *frame_;
    script_->AnswerMessageBox(win::cmd::Ok);
    common.OpenRecordRequest("BIB02", "BIB02", 5, 0, nullptr);
    // The count includes the message of the direct OpenRecord call above, so 2 means one refusal
    // from each.
    EXPECT_EQ(script_->MessageBoxes().size(), 2u);
}

// --- Remote registration menu -------------------------------------------------------------------

win::Menu* RemoteMenu(PelvoMainFrame& frame, unsigned* flags = nullptr) {
    // The submenu is found by position, the fifth item of the third popup. A change to the order
    // in the menu resource has to be followed here.
    win::Menu::Item* user = frame.GetMenu()->At(2);
    win::Menu::Item* remote = user->popup->At(4);
    if (flags != nullptr)
        *flags = remote->flags;
    return remote->popup.get();
}

TEST_F(PelvoCommandsTest, RemoteMenuFollowsTheFile) {
    // A dialog is installed so that an entry's state depends on the entry itself and not on a
    // missing dialog.
    GetDeskDialogs().remotePatrons = [](win::Window*, const std::string&, std::string&) { return 2; };
    ASSERT_TRUE(StartFrame());
    unsigned flags = 0;
    RemoteMenu(*frame_, &flags);
    EXPECT_EQ(flags & win::menuflag::Grayed, 0u);  // no file: as the resource has it
    EXPECT_TRUE(frame_->RemoteEntries().empty());

    // Lines that begin with an exclamation mark and blank lines are skipped, "!BIB02" included.
    // The file thus exists but names no library, which greys the submenu, unlike having no file.
    WriteProgram("rmt_reg.ini", "! remote libraries\n\n   \n!BIB02\n");
    frame_->LoadRemoteRegistrationMenu();
    RemoteMenu(*frame_, &flags);
    EXPECT_NE(flags & win::menuflag::Grayed, 0u);

    // Covers a library the client does not know, text after the five-character code and both kinds
    // of line end. "BIB02XY" becomes the entry "BIB02".
    WriteProgram("rmt_reg.ini", "ZZZ99 unknown\r\nBIB02XY\nLIB01\n");
    frame_->LoadRemoteRegistrationMenu();
    win::Menu* menu = RemoteMenu(*frame_, &flags);
    ASSERT_EQ(frame_->RemoteEntries().size(), 3u);
    EXPECT_EQ(frame_->RemoteEntries()[1], "BIB02");
    ASSERT_EQ(menu->Count(), 2);
    // The id is the first id plus the index among the entries, not the position in the menu. ZZZ99
    // keeps entry 0 but gets no item, so the first item shown carries index 1.
    EXPECT_EQ(menu->At(0)->id, pelvocmd::FirstRemoteLibrary + 1);
    EXPECT_EQ(menu->At(0)->text, "Branch Library");
    EXPECT_EQ(menu->At(1)->id, pelvocmd::FirstRemoteLibrary + 2);
    // The second entry's item is always greyed.
    EXPECT_FALSE(Enabled(*frame_, pelvocmd::FirstRemoteLibrary + 1));
    EXPECT_TRUE(Enabled(*frame_, pelvocmd::FirstRemoteLibrary + 2));

    std::string many;
    // One line more than the limit of 180; the surplus line is dropped from both the entries and
    // the menu.
    for (int i = 0; i < 181; ++i) many += "LIB01\n";
    WriteProgram("rmt_reg.ini", many);
    frame_->LoadRemoteRegistrationMenu();
    EXPECT_EQ(frame_->RemoteEntries().size(), 180u);
    EXPECT_EQ(RemoteMenu(*frame_)->Count(), 180);
}

TEST_F(PelvoCommandsTest, RemoteRegistrationDoesNothingUnderAnOverride) {
    // Three entries are written so that index 2, used below, names an existing one.
    WriteProgram("rmt_reg.ini", "LIB01\nBIB02\nBIB02\n");
    ASSERT_TRUE(StartFrame());
    SetOverrideFlag(true);
    frame_->DuplicateRemotePatron(pelvocmd::FirstRemoteLibrary + 2);
    // The flag is taken back before the checks, so it does not stay set for later tests.
    SetOverrideFlag(false);
    EXPECT_EQ(script_->DialogsRun(), 0);
    EXPECT_EQ(CountSent("C0121"), 0);
}

}  // namespace
