// Routing lists against the stand-in through the real router: a new list with and
// without its first member, the member dialogs, moves, an order of more than 100
// members, the unsaved-order question and the close check, boxes scripted.
#include <gtest/gtest.h>

#include "../orders/AcquisitionsFrameFixture.h"
#include "acquisitions/requests/SerialListPageRequests.h"
#include "core/ClientPush.h"
#include "core/ProgramKinds.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "murek/requests/RoutingListRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/RoutingForms.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "shell/Splitters.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace test = vorla::test;

// Entry 0 of each list reply built below. The pages do not show it as a line: Lists(2) sends three
// entries and the list box is expected to hold two.
std::string Head() { return "001L0017100L01C01head"; }
// The key is three zero-filled numbers of 9, 5 and 2 digits with nothing between them, so 1007, 1,
// 2 becomes 0000010070000102, the text RoutingKeyTest parses. The widths are minimums: a number of
// 100 or more would lengthen the field and break the fixed columns.
std::string RoutLine(long doc, long seq, long num) {
    char text[40];
    std::snprintf(text, sizeof text, "%09ld%05ld%02ld", doc, seq, num);
    return std::string("001L0018100L01C01list1") + text;
}
// Same 16-digit key as a routing list line, followed by the member id in a field of exactly 12
// characters. A shorter id is filled with blanks, and a longer one would be cut by the resize.
std::string MemberLine(long doc, long seq, long num, const std::string& id) {
    std::string padded = id;
    padded.resize(12, ' ');
    char text[40];
    std::snprintf(text, sizeof text, "%09ld%05ld%02ld", doc, seq, num);
    return std::string("001L0018100L01C01memb1") + text + padded;
}

class RoutingTest : public AcquisitionsFrameFixture {
  protected:
    static constexpr long kDoc = 1007;

    // The views are registered before Open starts the frame, because Open then looks both pages up
    // by name.
    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterSerialViews();
    }
    // SerialDialogs() gives access to state that outlives the fixture, so it is put back to its
    // defaults here and nothing set by one test reaches the next.
    void TearDown() override {
        SerialDialogs() = {};
        AcquisitionsFrameFixture::TearDown();
    }
    // Answers the copy's list request with routing lists numbered 1 to count. The entry count
    // includes the head entry, so it is one more than the number of lists.
    void Lists(int count) {
        Reply<C0340Record>("GET", [&](C0340Record& r) {
            std::vector<std::string> entries{Head()};
            for (int i = 1; i <= count; ++i) entries.push_back(RoutLine(kDoc, 1, i));
            r.entryCount = static_cast<long>(entries.size());
            r.entries = test::Entries(entries);
        });
    }
    // Member ids run from P1001 upwards, so the member at index i is P(1001 + i): index 1 is P1002
    // and index 99 is P1100. The expectations on sort orders below rely on this.
    void Members(int count) {
        Reply<C0312Record>("GET", [&](C0312Record& r) {
            std::vector<std::string> entries{Head()};
            for (int i = 1; i <= count; ++i) entries.push_back(MemberLine(kDoc, 1, 1, "P" + std::to_string(1000 + i)));
            r.entryCount = static_cast<long>(entries.size());
            r.entries = test::Entries(entries);
        });
    }
    // Scripts the replies, starts the frame and brings up the routing pages. The copy's keys are
    // put in the session before the tab is shown, so the pages find a copy to load. An ASSERT in
    // here leaves only this helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void Open(int lists = 2, int members = 2) {
        Lists(lists);
        Members(members);
        Reply<C0311Record>("GET", [](C0311Record& r) {
            r.id = "P1001";
            r.status = "AC";
            r.loanFlag = "Y";
            r.loanDays = 7;
        });
        // The number 3 differs from lists 1 and 2 of the default setup, so a member request
        // carrying 3 must have taken it from this reply.
        Reply<C0311Record>("NEW", [](C0311Record& r) { r.routingListNumber = 3; });
        for (const char* sub : {"REPLACE", "DELETE"}) Reply<C0311Record>(sub, [](C0311Record&) {});
        for (const char* sub : {"NEW", "DELETE", "MODIFY"}) Reply<C0313Record>(sub, [](C0313Record&) {});
        Reply<C0313Record>("GET", [](C0313Record& r) {
            r.memberId = "P1002";
            r.group = 2;
        });
        Reply<C0312Record>("SORT", [](C0312Record&) {});
        Reply<C0340Record>("SORT", [](C0340Record&) {});
        ASSERT_TRUE(StartFrame());
        SerialReply(kDoc, "Lighthouse Keepers");
        frame_->OpenSerial(kDoc, 0);
        Session().SetSerialKeys(kDoc, 1, 1);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 18);
        list_ = frame_->SerialPages().ViewAs<RoutListSubscription>("RoutListSubscription");
        form_ = frame_->SerialPages().ViewAs<RoutListExpand>("RoutListExpand:subscription");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
    }
    // Unpacks the logged requests of one service and subfunction in the order of the log, so
    // back() is the latest one. Each record is a separate copy owned by the caller.
    template <class R>
    std::vector<std::unique_ptr<R>> All(const std::string& code, const std::string& sub) const {
        std::vector<std::unique_ptr<R>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && request.subFunction == sub) {
                auto r = std::make_unique<R>();
                r->SetImage(request.request);
                r->Unpack();
                out.push_back(std::move(r));
            }
        return out;
    }
    // Counts without unpacking: each comparison adds 0 or 1.
    int Sent(const std::string& code, const std::string& sub) const {
        int n = 0;
        for (const auto& request : server_->Requests()) n += request.serviceCode == code && request.subFunction == sub;
        return n;
    }
    bool On(ABaseFormView& form, int id) { return form.IsEnabledControl(id); }

    // Answers for boxes and dialogs are queued here before the call that raises them, since that
    // call does not return until the box is closed.
    win::ScopedModalScript script_;
    // Both page pointers are null until Open has found the views, and must be fetched again by
    // Open once the frame has been rebuilt.
    RoutListSubscription* list_ = nullptr;
    RoutListExpand* form_ = nullptr;
};

TEST(RoutingKeyTest, ShortLinesGiveZeroKeys) {
    EXPECT_EQ(ParseRoutingListKey("0000010070000102"), (RoutingListKey{1007, 1, 2}));
    // Eleven characters hold the whole document number but only two of the five sequence digits;
    // sequence and list number both come out as 0.
    EXPECT_EQ(ParseRoutingListKey("00000100700"), (RoutingListKey{1007, 0, 0}));
    const RoutingMemberKey m = ParseRoutingMemberKey("0000010070000102P0001      ");
    // The blanks that fill the id field are not part of the parsed id.
    EXPECT_EQ(m.id, "P0001");
    EXPECT_EQ(ParseRoutingMemberKey("").id, "");
}

TEST_F(RoutingTest, TheCopysListsShowTheFirstWithItsMembers) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(list_->List().LineCount(), 2);
    EXPECT_EQ(form_->ListMode(), 1);
    EXPECT_EQ(form_->EditMode(), RoutListExpand::kShowing);
    EXPECT_EQ(form_->Members().LineCount(), 2);
    // No test step has selected anything yet: the first list and its first member are chosen by
    // the load itself.
    EXPECT_EQ(form_->MemberKey().id, "P1001");
    auto sent = All<C0340Record>("C0340", "GET");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()->copySequence, 1);
    // The title of the members tab is expected to contain the number of members.
    EXPECT_NE(form_->ScreenTabs()->ShownTitle(1).find("2"), std::string::npos) << form_->ScreenTabs()->ShownTitle(1);
}

// Lists that cannot be loaded for another copy keep none of the routing lists of before:
// Delete would remove a list of the copy shown before.
TEST_F(RoutingTest, AFailedLoadLeavesNoListToDelete) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(list_->List().LineCount(), 2);
    ASSERT_TRUE(On(*list_, RoutListSubscription::kDelete));
    // From here on the list request fails, while the two lists loaded for copy 1 are still on the
    // page.
    Status("C0340", "GET", 14);
    script_->AnswerMessageBox(win::cmd::Ok);
    Session().SetSerialKeys(kDoc, 2, 1);
    list_->RefreshForm();
    EXPECT_EQ(list_->List().LineCount(), 0);
    EXPECT_EQ(list_->Key().number, 0);
    for (int id : {RoutListSubscription::kDuplicate, RoutListSubscription::kDelete, RoutListSubscription::kPrint})
        EXPECT_FALSE(On(*list_, id)) << id;
    // The handler is called directly although its button is off, so the empty key alone has to
    // stop the request.
    list_->OnDelete();
    EXPECT_EQ(Sent("C0311", "DELETE"), 0);
}

TEST_F(RoutingTest, ANewListSendsItsFirstMemberOnlyWithTheAddBox) {
    for (bool add : {true, false}) {
        SCOPED_TRACE(add);
        // Each pass needs a fresh frame and an empty request log, otherwise the second pass would
        // count the first one's NEW requests too. The first pass discards the fixture that was
        // just set up, and the framework's own TearDown handles the last one.
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(Open());
        list_->OnAdd();
        ASSERT_EQ(form_->EditMode(), RoutListExpand::kAdding);
        // The list page is locked while a new list is being entered, so the selection cannot
        // change under it; saving unlocks it again.
        EXPECT_FALSE(list_->IsFormEnabled());
        EXPECT_EQ(form_->FormSequence(), 1);  // the copy's, in list mode 1
        form_->Child(RoutListExpand::kId)->SetText("P0009");
        form_->SetOn(RoutListExpand::kAddMember, add);
        form_->SetButtonLinksEnabled(1);
        form_->OnSave();
        EXPECT_EQ(Sent("C0311", "NEW"), 1);
        auto members = All<C0313Record>("C0313", "NEW");
        ASSERT_EQ(members.size(), add ? 1u : 0u);
        if (add) {
            EXPECT_EQ(members.back()->memberId, "P0009");
            // The list must be created before its member, because its number is known only from
            // the reply to C0311 NEW.
            EXPECT_EQ(members.back()->routingListNumber, 3);
        }
        EXPECT_TRUE(list_->IsFormEnabled());
    }
}

TEST_F(RoutingTest, ADuplicateKeepsTheMembersTabClosed) {
    ASSERT_NO_FATAL_FAILURE(Open());
    list_->OnDuplicate();
    EXPECT_EQ(form_->EditMode(), RoutListExpand::kAdding);
    // A duplicate is an unsaved new list, so only the first tab stays open until it has been
    // saved.
    EXPECT_EQ(form_->ScreenTabs()->TabParam(1), 0);
    EXPECT_EQ(form_->ScreenTabs()->TabParam(0), 1);
}

TEST_F(RoutingTest, MembersAreAddedChangedAndRemoved) {
    ASSERT_NO_FATAL_FAILURE(Open());
    form_->ScreenTabs()->SelectTab(1);
    bool updateOffWhileEmpty = false;
    // The dialog script runs inside OnNewMember, so the state of the button is carried out through
    // the captured flag and checked afterwards. It has to be read before the id is typed.
    script_->OnDialog([&](win::Dialog& d) {
        updateOffWhileEmpty = !d.Item(RoutMemberAddDialog::kUpdate)->IsEnabled();
        d.Item(RoutMemberAddDialog::kId)->SetText("P0042");
        // The change notice is sent by hand, as typing would cause it, before Update is pressed.
        d.SendCommand(RoutMemberAddDialog::kId, win::notify::EditChange, d.Item(RoutMemberAddDialog::kId));
        d.SendCommand(RoutMemberAddDialog::kUpdate, 0, d.Item(RoutMemberAddDialog::kUpdate));
    });
    form_->OnNewMember();
    EXPECT_TRUE(updateOffWhileEmpty);
    auto added = All<C0313Record>("C0313", "NEW");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.back()->memberId, "P0042");
    // The request for a new member also carries the ids already in the list, in their shown order.
    EXPECT_EQ(added.back()->memberIds[0], "P1001");
    EXPECT_EQ(added.back()->memberIds[1], "P1002");

    form_->Members().SetCurSel(1);
    // The selection is set from code, so the handler a click would reach is called explicitly. The
    // same pair of calls recurs in the tests below.
    form_->OnMemberSelChange();
    script_->OnDialog([](win::Dialog& d) {
        d.Item(RoutMemberEditDialog::kGroup)->SetText("5");
        d.SendCommand(RoutMemberEditDialog::kUpdate, 0, d.Item(RoutMemberEditDialog::kUpdate));
    });
    form_->OnModifyMember();
    auto changed = All<C0313Record>("C0313", "MODIFY");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.back()->group, 5);
    // The selection survives the update, and the delete that follows depends on it: index 1 is
    // P1002.
    EXPECT_EQ(form_->Members().GetCurSel(), 1);

    script_->AnswerMessageBox(win::cmd::Yes);
    form_->OnDeleteMember();
    auto removed = All<C0313Record>("C0313", "DELETE");
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed.back()->memberId, "P1002");
}

TEST_F(RoutingTest, PushHandsTheMemberToARunningCirculationClient) {
    ASSERT_NO_FATAL_FAILURE(Open());
    form_->ScreenTabs()->SelectTab(1);
    form_->Members().SetCurSel(1);
    form_->OnMemberSelChange();
    ASSERT_TRUE(On(*form_, RoutListExpand::kPush));
    std::vector<std::pair<int, std::string>> received;
    auto created = vorla::platform::ipc::RequestListener::Create(
        vorla::GetClientWindowClass(kProgramCirculation), [&](int code, std::string* text) {
            received.emplace_back(code, text != nullptr ? *text : "");
            return 0;
        });
    ASSERT_EQ(created.status, vorla::platform::ipc::RequestListener::Status::Listening);
    // Sender and receiver share this thread. While OnPush waits for its answer, the pump lets the
    // listener serve the request; without it nobody would reply.
    vorla::platform::ipc::SetWaitPump([&] { created.listener->ServePending(0); });
    const std::size_t boxes = script_->MessageBoxes().size();
    form_->OnPush();
    // The pump refers to the local listener, so it is removed before that goes out of scope.
    vorla::platform::ipc::SetWaitPump(nullptr);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, 43);
    EXPECT_EQ(received[0].second, "LIB01,P1002");
    // A push that gets through shows no box, so the count is unchanged.
    EXPECT_EQ(script_->MessageBoxes().size(), boxes);
}

TEST_F(RoutingTest, MovesStopAtTheEndsAndApplySendsTheOrder) {
    ASSERT_NO_FATAL_FAILURE(Open(2, 3));
    form_->ScreenTabs()->SelectTab(1);
    form_->Members().SetCurSel(0);
    form_->OnMemberSelChange();
    EXPECT_FALSE(On(*form_, RoutListExpand::kUp));
    EXPECT_TRUE(On(*form_, RoutListExpand::kDown));
    form_->Members().SetCurSel(2);
    form_->OnMemberSelChange();
    EXPECT_TRUE(On(*form_, RoutListExpand::kUp));
    EXPECT_FALSE(On(*form_, RoutListExpand::kDown));
    // Moves the last of three members up one place: P1001, P1002, P1003 becomes P1001, P1003,
    // P1002.
    form_->OnMove(-1);
    EXPECT_TRUE(form_->MemberOrderChanged());
    EXPECT_TRUE(On(*form_, RoutListExpand::kApply));
    EXPECT_EQ(form_->ApplyMemberOrder(), 0);
    auto sorted = All<C0312Record>("C0312", "SORT");
    ASSERT_EQ(sorted.size(), 1u);
    EXPECT_EQ(sorted.back()->sortCount, 3);
    EXPECT_EQ(sorted.back()->sortEntries[1], "P1003");
    EXPECT_EQ(sorted.back()->sortEntries[2], "P1002");
    // A successful apply clears the changed mark, so the order is not asked about again.
    EXPECT_FALSE(form_->MemberOrderChanged());
}

TEST_F(RoutingTest, MoreThan100MembersSendTheFirst100AndSaySo) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 101));
    ASSERT_EQ(form_->Members().LineCount(), 101);
    form_->ScreenTabs()->SelectTab(1);
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(form_->ApplyMemberOrder(), 0);
    // The queued OK is used up only if the box about the limit really appeared.
    EXPECT_TRUE(script_->AllUsed());
    auto sorted = All<C0312Record>("C0312", "SORT");
    ASSERT_EQ(sorted.size(), 1u);
    EXPECT_EQ(sorted.back()->sortCount, 100);
    // The ids run from P1001 to P1101, so the hundredth is P1100 and P1101 is left out of the
    // request.
    EXPECT_EQ(sorted.back()->sortEntries[99], "P1100");
}

TEST_F(RoutingTest, AnUnsavedOrderIsAskedAboutAndCancelKeepsTheList) {
    ASSERT_NO_FATAL_FAILURE(Open(2, 2));
    form_->ScreenTabs()->SelectTab(1);
    form_->Members().SetCurSel(1);
    form_->OnMemberSelChange();
    form_->OnMove(-1);
    // Cancel once: the first list stays selected, nothing is sent.
    script_->AnswerMessageBox(win::cmd::Cancel);
    list_->List().SetCurSel(1);
    list_->OnSelChange();
    EXPECT_EQ(list_->List().GetCurSel(), 0);
    EXPECT_EQ(Sent("C0312", "SORT"), 0);
    EXPECT_TRUE(form_->MemberOrderChanged());
    // The close check: Cancel (3) keeps the form open.
    script_->AnswerMessageBox(win::cmd::Cancel);
    EXPECT_EQ(form_->CanClose(), 0);
    // Yes applies the order first.
    script_->AnswerMessageBox(win::cmd::Yes);
    list_->List().SetCurSel(1);
    list_->OnSelChange();
    EXPECT_EQ(Sent("C0312", "SORT"), 1);
    EXPECT_EQ(list_->List().GetCurSel(), 1);
}

TEST_F(RoutingTest, TheCopysListOrderAndItsCloseCheck) {
    ASSERT_NO_FATAL_FAILURE(Open(3, 1));
    list_->List().SetCurSel(0);
    list_->OnSelChange();
    EXPECT_FALSE(On(*list_, RoutListSubscription::kUp));
    // Moves list 1 below list 2, giving 2, 1, 3. The sort request carries these list numbers, not
    // line positions.
    list_->OnMove(1);
    EXPECT_TRUE(list_->OrderChanged());
    script_->AnswerMessageBox(win::cmd::Cancel);
    EXPECT_EQ(list_->CanClose(), 0);
    // The cancelled close check has dropped nothing, so the changed order is still there to be
    // sent.
    list_->OnApply();
    auto sorted = All<C0340Record>("C0340", "SORT");
    ASSERT_EQ(sorted.size(), 1u);
    EXPECT_EQ(sorted.back()->sortEntries[0], 2);
    EXPECT_EQ(sorted.back()->sortEntries[1], 1);
    // Delete asks first on this page too.
    script_->AnswerMessageBox(win::cmd::No);
    list_->OnDelete();
    EXPECT_EQ(Sent("C0311", "DELETE"), 0);
}

TEST_F(RoutingTest, ThePagesAndDialogsInBothDirections) {
    ASSERT_NO_FATAL_FAILURE(Open());
    if (MultiViewSplitter* splitter = frame_->SerialPages().Splitter()) {
        // The new row height takes effect only when the layout is calculated again.
        splitter->SetRowInfo(0, 160, 20);
        splitter->RecalcLayout();
    }
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    // Without the environment variable the pictures go to the test's own directory.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            // The running frame is switched in place before the second pass, so the pages already
            // open must turn round as well.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        for (int screen = 0; screen < 2; ++screen) {
            form_->ScreenTabs()->SelectTab(screen);
            EXPECT_TRUE(win::SaveWindowImage(
                *frame_, (out / (std::string("murek-routing-") + std::to_string(screen) + "-" + direction + ".png")).string()));
        }
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (std::string("murek-routing-member-add-") + direction + ".png")).string()));
            // Cancel closes the dialog without a change, so both directions are drawn from the
            // same data.
            d.EndDialog(win::cmd::Cancel);
        });
        form_->OnNewMember();
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (std::string("murek-routing-member-edit-") + direction + ".png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        // This works without selecting a member first, because opening the page has already chosen
        // P1001.
        form_->OnModifyMember();
    }
}

}  // namespace
