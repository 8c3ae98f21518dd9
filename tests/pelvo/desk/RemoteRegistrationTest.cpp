// Copying a remote library's patron headless against the stand-in server, with a
// scripted remote patron search: the login rule, the duplicate list, the proposed ID,
// what was not copied, and the local library and login back after every road.
#include <gtest/gtest.h>

#include "PelvoFrameFixture.h"
#include "core/SessionValues.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/requests/PatronRecords.h"
#include "requests/PatronRecordServices.h"
#include "shell/ShellDialogs.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
// Entries count from 0 after the line with the exclamation mark, and the repeated LIB01 takes a
// place of its own. Changing rmt_reg.ini in SetUp() therefore moves this number.
constexpr int kBranch = pelvocmd::FirstRemoteLibrary + 2;  // the third entry, BIB02

// A test writes pelvo.ini, starts the frame and lines up its answers with Search(), Login() and
// Duplicates(). DuplicateRemotePatron() then runs the whole copy inside one call, so everything it
// will ask for must be scripted beforehand.
class RemoteRegistrationTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        WriteProgram("rmt_reg.ini", "! remote libraries\nLIB01\nLIB01\nBIB02 branch\n");
    }
    void TearDown() override {
        // The search hook captures this fixture, and the dialogs are reached through a function
        // outside it. Resetting them keeps a later call from using a destroyed object.
        GetDeskDialogs() = {};
        PelvoFrameFixture::TearDown();
    }
    // The search answers in turn; the libraries and logins it ran under are recorded.
    void Search(std::vector<int> answers) {
        answers_ = std::move(answers);
        GetDeskDialogs().remotePatrons = [this](win::Window*, const std::string& library, std::string& id) {
            // Written at the moment of the search, because library, login and override flag are
            // put back before the call under test returns. BIB02/CLERK/O means a search in BIB02
            // as CLERK with the override flag set.
            searchedIn_.push_back(library + "/" + GetStaffUser() + "/" + (GetOverrideFlag() ? "O" : "-"));
            // With no answers left the search returns 2, which ends the copy quietly. Only 1
            // supplies a patron ID, and 3 plays a failed search.
            const int answer = answers_.empty() ? 2 : answers_.front();
            if (!answers_.empty())
                answers_.erase(answers_.begin());
            if (answer == 1)
                id = "R000000001";
            return answer;
        };
    }
    // The user name is captured as a pointer and read when the dialog runs, so it must live until
    // then; the tests pass literals.
    void Login(const char* user) {
        script_->OnDialog([user](win::Dialog& d) {
            d.Child(TmpPasswordDialog::kUserId)->SetText(user);
            d.Child(TmpPasswordDialog::kPasswordId)->SetText("pw");
            d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0);
        });
    }
    // The heading line counts too: two duplicates give a lineCount of 3. With none, the count is 0
    // and the text is empty, without even the heading.
    void Duplicates(int count) {
        Reply<C0404Record>("CHECK-DUP", [count](C0404Record& r) {
            std::vector<std::string> lines{"FORMAT"};
            for (int i = 0; i < count; ++i) lines.push_back("Same name " + std::to_string(i));
            r.lineCount = count == 0 ? 0 : static_cast<long>(lines.size());
            r.lines = count == 0 ? std::string() : vorla::test::Entries(lines);
        });
    }
    // Called after the copy on each road, successful or not: the remote library, login and
    // override flag may apply only while it runs.
    void ExpectLocal() {
        EXPECT_EQ(frame_->GetCurrentLibrary(), "LIB01");
        EXPECT_EQ(GetStaffUser(), "CLERK");
        EXPECT_EQ(GetStaffPassword(), "SECRET");
        EXPECT_FALSE(GetOverrideFlag());
    }
    // Counts requests with this service code that contain sub anywhere in their text, not in one
    // particular field.
    int SentOp(const std::string& code, const std::string& sub) const {
        int n = 0;
        for (const auto& r : server_->Requests())
            n += r.serviceCode == code && r.request.find(sub) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<int> answers_;
    std::vector<std::string> searchedIn_;
};

TEST_F(RemoteRegistrationTest, OnlyYesTakesTheSessionLogin) {
    const struct {
        const char* value;
        bool asks;
    } cases[] = {{"Y", false}, {"y", false}, {"N", true}, {"", true}, {"No", true}, {"n", true}};
    // The setting is rewritten and a new frame started for each value, so no case sees what an
    // earlier one read.
    for (const auto& c : cases) {
        WriteProgram("pelvo.ini", std::string("[RemoteRegistration]\nUseGlobalPassword=") + c.value + "\n");
        ASSERT_TRUE(StartFrame());
        Search({2});
        searchedIn_.clear();
        if (c.asks)
            Login("REMOTE");
        // The script counts dialogs over the whole test, so each case compares against the number
        // before its own call.
        const int before = script_->DialogsRun();
        frame_->DuplicateRemotePatron(kBranch);
        EXPECT_EQ(script_->DialogsRun() - before, c.asks ? 1 : 0) << c.value;
        ASSERT_EQ(searchedIn_.size(), 1u) << c.value;
        EXPECT_EQ(searchedIn_[0], std::string("BIB02/") + (c.asks ? "REMOTE" : "CLERK") + "/O") << c.value;
        ExpectLocal();
        // The old frame goes before the next pass starts another, and the session login is set
        // afresh so that a case does not depend on the one before.
        frame_.reset();
        SetStaffLogin("CLERK", "SECRET");
    }
}

TEST_F(RemoteRegistrationTest, AFailedSearchAsksOnceMoreThenGivesUp) {
    WriteProgram("pelvo.ini", "[RemoteRegistration]\nUseGlobalPassword=Y\n");
    ASSERT_TRUE(StartFrame());
    // The first 3 comes under the session login, which makes the client ask; the second comes
    // under OTHER and ends the attempt. A third search would be recorded as well and break the
    // comparison below.
    Search({3, 3});
    Login("OTHER");
    frame_->DuplicateRemotePatron(kBranch);
    EXPECT_EQ(searchedIn_, (std::vector<std::string>{"BIB02/CLERK/O", "BIB02/OTHER/O"}));
    EXPECT_EQ(CountSent("C0121"), 0);
    ExpectLocal();
}

TEST_F(RemoteRegistrationTest, TwoDuplicatesAskAndCancelWritesNothing) {
    WriteProgram("pelvo.ini", "[RemoteRegistration]\nUseGlobalPassword=Y\n");
    ASSERT_TRUE(StartFrame());
    Search({1});
    Duplicates(2);
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    frame_->DuplicateRemotePatron(kBranch);
    EXPECT_EQ(script_->DialogsRun(), 1);
    // The record is read before the duplicates are shown, so one GET is expected even though
    // cancelling prevents the NEW.
    EXPECT_EQ(SentOp("C0121", "GET"), 1);
    EXPECT_EQ(SentOp("C0121", "NEW"), 0);
    ExpectLocal();
}

TEST_F(RemoteRegistrationTest, CopiesTheRecordWithTheProposedIdAndReportsWhatFailed) {
    WriteProgram("pelvo.ini", "[RemoteRegistration]\nUseGlobalPassword=Y\n");
    ASSERT_TRUE(StartFrame());
    Search({1});
    Duplicates(0);
    // These values take different ways: name and gender are copied, HOME1 gives way to LIB01 but
    // is kept in a free field next to BIB02, and the verification is dropped.
    Reply<vorla::requests::C0121Record>("GET", [](vorla::requests::C0121Record& r) {
        r.fullName = "Ada Remote";
        r.homeLibrary = "HOME1";
        r.gender = "F";
        r.verification1 = "secret";
    });
    // The first NEW proposes an ID (status 20), the second takes it.
    vorla::requests::C0121Record image;
    image.Clear();
    image.header.subFunction = "NEW";
    image.header.returnStatus = 20;
    image.patronId = "NEW0000042";
    // Pack() follows the last assignment, because the reply is built from the packed image and not
    // from the fields.
    image.Pack();
    server_->QueueReply("C0121", "NEW", vorla::test::ScriptedReply::FromRecord(image.Image()));
    // Address 1 reads and cannot be written; address 2 does not exist.
    server_->QueueReply("C0125", "GET", vorla::test::ScriptedReply::WithReturn({}));
    // Queued replies are used in order: the first GET succeeds and the second returns status 4,
    // which ends the reading of addresses. That gives the two GETs counted below.
    vorla::test::ReturnFields missing;
    missing.status = 4;
    server_->QueueReply("C0125", "GET", vorla::test::ScriptedReply::WithReturn(missing));
    // Both ways of writing an address are refused, so the address that was read ends up in the
    // report whichever one the copy uses.
    server_->SetReply("C0125", "REPLACE", vorla::test::ScriptedReply::WithReturn(missing));
    server_->SetReply("C0125", "NEW", vorla::test::ScriptedReply::WithReturn(missing));
    // Three answers are ready, but the number of boxes is not checked, only that one of them says
    // something was not copied.
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->AnswerMessageBox(win::cmd::Ok);
    frame_->DuplicateRemotePatron(kBranch);
    EXPECT_EQ(SentOp("C0121", "NEW"), 2);
    // The last C0121 sent is the second NEW, so it must carry the ID that the first reply
    // proposed.
    const auto sent = SentLast<vorla::requests::C0121Record>("C0121");
    EXPECT_EQ(sent->patronId, "NEW0000042");
    EXPECT_EQ(sent->fullName, "Ada Remote");
    EXPECT_EQ(sent->homeLibrary, "LIB01");
    EXPECT_EQ(sent->gender, "F");
    EXPECT_EQ(sent->verification1, "");
    EXPECT_NE(sent->freeFields[2].find("HOME1"), std::string::npos);
    EXPECT_NE(sent->freeFields[2].find("BIB02"), std::string::npos);
    EXPECT_EQ(SentOp("C0125", "GET"), 2);
    bool reported = false;
    for (const auto& box : script_->MessageBoxes())
        reported = reported || box.text.find("not copied") != std::string::npos;
    EXPECT_TRUE(reported);
    ExpectLocal();
}

TEST_F(RemoteRegistrationTest, AServerThatKeepsAnsweringStopsAtTheLastAddressNumber) {
    WriteProgram("pelvo.ini", "[RemoteRegistration]\nUseGlobalPassword=Y\n");
    ASSERT_TRUE(StartFrame());
    Search({1});
    Duplicates(1);
    frame_->DuplicateRemotePatron(kBranch);
    EXPECT_EQ(script_->DialogsRun(), 0);  // one duplicate asks nothing
    // Nothing here scripts an error for C0125, so no reply ends the loop and only the limit of 99
    // does.
    EXPECT_EQ(SentOp("C0125", "GET"), 99);
    ExpectLocal();
}

}  // namespace
