// The patron's interlibrary requests in the frame, headless, through the real router to
// the stand-in server: the buttons by status code, paging by position, cancel and renew.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PelvoFrameFixture.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/FastPelvoDlg.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/UserNorrel.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "requests/InterlibraryLoanServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::test::ScriptedReply;

std::string Line(const std::string& shown, const std::string& key) {
    char head[16];
    std::snprintf(head, sizeof head, "%04zu070L00000", shown.size() + 13);
    return "001L" + std::string(head) + shown + key;
}
std::string Key(long request, const char* status, long document = 0, long due = 0, const char* library = "BIB02") {
    char key[48];
    std::snprintf(key, sizeof key, "%09ld%-3s%09ld%06d%08ld%-5s", request, status, document, document > 0 ? 1 : 0,
                  due, library);
    return key;
}

TEST(NorrelKeys, TheButtonsFollowTheStatusCode) {
    struct Case {
        std::string line;
        NorrelButtons expected;
    } cases[] = {
        {Key(1, "NEW"), {true, true, false}},
        {Key(2, "LON"), {true, false, false}},  // nothing arrived yet: no renewal
        {Key(3, "LON", 1001, 20261201), {true, false, true}},
        {Key(4, "SV"), {true, true, false}},
        {Key(5, "OVD", 1001), {true, false, true}},
        {Key(6, "CLS", 1001), {true, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NorrelButtonsFor(ReadNorrelRequestKey(c.line)), c.expected) << c.line;
    const NorrelRequestKey key = ReadNorrelRequestKey(Key(3, "SV", 1001, 20261201, "LIB9"));
    EXPECT_EQ(key.status, "SV");
    EXPECT_EQ(key.library, "LIB9");
    EXPECT_EQ(key.dueDate, 20261201);
    // A short line reads as blanks.
    EXPECT_EQ(ReadNorrelRequestKey("000000007LO").status, "LO");
    EXPECT_EQ(ReadNorrelRequestKey("").requestNumber, 0);
}

class UserNorrelTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterHolds();
        ASSERT_TRUE(StartFrame());
        CirculationContext& c = *GetCirculationContext();
        c.libraryCode = "LIB01";
        c.patronId = "P0004";
        hooks_.printFile = [this](const std::string& library, const std::string& file) {
            printed_.push_back(library + ":" + file);
        };
        SetDeskOutputHooks(&hooks_);
    }
    void TearDown() override { SetDeskOutputHooks(nullptr); }

    void Lines(const std::vector<std::string>& keys, bool more = false) {
        std::vector<std::string> lines{Line("Status", "")};
        for (const std::string& key : keys) lines.push_back(Line("a request", key));
        Reply<C0457Record>("LIST", [lines, more](C0457Record& r) {
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
            r.moreFlag = more ? "Y" : "N";
        });
    }
    UserNORREL& Page() {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 5);
        auto* view = frame_->UserPages().ViewAs<UserNORREL>("UserNORREL");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    std::vector<vorla::test::ReceivedRequest> Sent(const std::string& code) const {
        std::vector<vorla::test::ReceivedRequest> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code)
                out.push_back(request);
        return out;
    }
    static void Click(win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    static void Select(UserNORREL& form, int line) {
        form.List().SetCurSel(line);
        form.Send(win::msg::Command, win::MakeWParam(UserNORREL::kList, win::notify::ListSelChange), 0);
    }

    DeskOutputHooks hooks_;
    std::vector<std::string> printed_;
};

TEST_F(UserNorrelTest, TheFirstLineIsSelectedAndTheButtonsFollowIt) {
    Lines({Key(1, "LON"), Key(2, "NEW")});
    UserNORREL& page = Page();
    ASSERT_EQ(page.List().LineCount(), 2);
    EXPECT_EQ(page.List().GetFirstSelected(), 0);
    EXPECT_TRUE(page.Child(UserNORREL::kSend)->IsEnabled());
    EXPECT_FALSE(page.Child(UserNORREL::kCancel)->IsEnabled());
    EXPECT_FALSE(page.Child(UserNORREL::kRenew)->IsEnabled());
    Select(page, 1);
    EXPECT_TRUE(page.Child(UserNORREL::kCancel)->IsEnabled());
    EXPECT_EQ(page.Key().requestNumber, 2);
}

TEST_F(UserNorrelTest, AFailedListEmptiesItAndTheEndOfFortyLinesAsksForPositionFortyOne) {
    std::vector<std::string> keys;
    for (int i = 1; i <= 40; ++i) keys.push_back(Key(i, "NEW"));
    Lines(keys, true);
    UserNORREL& page = Page();
    ASSERT_EQ(page.List().LineCount(), 40);
    Lines({Key(41, "NEW")});
    page.Send(win::msg::Command, win::MakeWParam(UserNORREL::kList, kListWantsMoreAfter), 0);
    C0457Record sent;
    sent.Clear();
    sent.SetImage(Sent("C0457").back().request);
    sent.Unpack();
    EXPECT_EQ(sent.startPosition, 41);
    EXPECT_EQ(page.List().LineCount(), 41);
    server_->QueueReply("C0457", "LIST", ScriptedReply::WithReturn({20, 0, ' ', "no list", ""}));
    script_->AnswerMessageBox(cmd::Ok);
    page.RefreshForm();
    EXPECT_EQ(page.List().LineCount(), 0);
    EXPECT_FALSE(page.Child(UserNORREL::kSend)->IsEnabled());
}

// A further page that fails says why, and the lines shown stay.
TEST_F(UserNorrelTest, AFailedFurtherPageIsShown) {
    std::vector<std::string> keys;
    for (int i = 1; i <= 40; ++i) keys.push_back(Key(i, "NEW"));
    Lines(keys, true);
    UserNORREL& page = Page();
    ASSERT_EQ(page.List().LineCount(), 40);
    server_->QueueReply("C0457", "LIST", ScriptedReply::WithReturn({20, 0, ' ', "no further page", ""}));
    script_->AnswerMessageBox(cmd::Ok);
    page.Send(win::msg::Command, win::MakeWParam(UserNORREL::kList, kListWantsMoreAfter), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("no further page"), std::string::npos);
    EXPECT_EQ(page.List().LineCount(), 40);
}

TEST_F(UserNorrelTest, OnlyYesCancelsInTheRequestsLibraryAndAFailureStillReloads) {
    Lines({Key(7, "NEW", 0, 0, "BIB02")});
    UserNORREL& page = Page();
    const auto lists = [&] { return Sent("C0457").size(); };
    for (int answer : {int(cmd::No), int(cmd::Cancel)}) {
        script_->AnswerMessageBox(answer);
        Click(page, UserNORREL::kCancel);
    }
    EXPECT_TRUE(Sent("C0868").empty());
    const std::size_t before = lists();
    Reply<vorla::requests::C0868Record>("", [](vorla::requests::C0868Record& r) { r.printoutFile = "cancel.prt"; });
    script_->AnswerMessageBox(cmd::Yes);
    Click(page, UserNORREL::kCancel);
    ASSERT_EQ(Sent("C0868").size(), 1u);
    EXPECT_EQ(Sent("C0868").back().subFunction, "CANCELCIR");
    vorla::requests::C0868Record sent;
    sent.Clear();
    sent.SetImage(Sent("C0868").back().request);
    sent.Unpack();
    EXPECT_EQ(sent.requestNumber, 7);
    EXPECT_EQ(printed_, (std::vector<std::string>{"BIB02:cancel.prt"}));
    EXPECT_EQ(lists(), before + 1);
    server_->QueueReply("C0868", "CANCELCIR", ScriptedReply::WithReturn({20, 0, ' ', "refused", ""}));
    script_->AnswerMessageBox(cmd::Yes);
    script_->AnswerMessageBox(cmd::Ok);
    Click(page, UserNORREL::kCancel);
    EXPECT_EQ(lists(), before + 2);
    EXPECT_EQ(printed_.size(), 1u);
}

TEST_F(UserNorrelTest, RenewReplacesTheOneLineInPlaceAndAFailedLineEmptiesTheList) {
    Lines({Key(1, "NEW"), Key(2, "LON", 1001, 20261201), Key(3, "NEW")});
    UserNORREL& page = Page();
    Select(page, 1);
    ASSERT_TRUE(page.Child(UserNORREL::kRenew)->IsEnabled());
    Reply<C0457Record>("RENEW", [](C0457Record&) {});
    Reply<C0457Record>("LINE", [](C0457Record& r) {
        const std::vector<std::string> lines{Line("Status", ""), Line("renewed", Key(2, "RNA", 1001, 20261215))};
        r.lineCount = 2;
        r.lines = vorla::test::Entries(lines);
    });
    script_->OnDialog([](win::Dialog& d) { dynamic_cast<NorrelRenewDlg&>(d).OnRenew(); });
    Click(page, UserNORREL::kRenew);
    ASSERT_EQ(page.List().LineCount(), 3);
    EXPECT_EQ(page.List().GetFirstSelected(), 1);
    EXPECT_EQ(page.Key().status, "RNA");
    EXPECT_EQ(page.Key().dueDate, 20261215);
    std::string first, last;
    page.List().GetLineText(first, 0);
    page.List().GetLineText(last, 2);
    EXPECT_EQ(ReadNorrelRequestKey(first).requestNumber, 1);
    EXPECT_EQ(ReadNorrelRequestKey(last).requestNumber, 3);
    // The renewal dialog cancelled: no line is asked for.
    const std::size_t lines = Sent("C0457").size();
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    Click(page, UserNORREL::kRenew);
    EXPECT_EQ(Sent("C0457").size(), lines);
    server_->QueueReply("C0457", "LINE", ScriptedReply::WithReturn({20, 0, ' ', "gone", ""}));
    script_->OnDialog([](win::Dialog& d) { dynamic_cast<NorrelRenewDlg&>(d).OnRenew(); });
    script_->AnswerMessageBox(cmd::Ok);
    Click(page, UserNORREL::kRenew);
    EXPECT_EQ(page.List().LineCount(), 0);
}

}  // namespace
