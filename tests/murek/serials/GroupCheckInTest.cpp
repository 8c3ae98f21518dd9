// Group check-in against the stand-in: the group pages and their buttons, a group's
// arrival, the group form's apply boxes and its own list of a group's issues, and the
// arrival dialog over an array of item sequences.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "../orders/AcquisitionsFrameFixture.h"
#include "acquisitions/requests/SerialListPageRequests.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "murek/requests/GroupCheckInRequests.h"
#include "murek/requests/IssueArrivalRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/GroupCheckIn.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/ExtraControls.h"
#include "requests/ItemHistoryServices.h"
#include "requests/SessionServices.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace test = vorla::test;

struct Group {
    long seq;
    long expected;
    long arrived;
};

std::string GroupKeyText(long doc, const Group& g) {
    char text[120];
    std::snprintf(text, sizeof text, "%09ld%06ld%-20s%09ld%09ld%-5s%-5s%-20s", doc, g.seq, "ALL", g.expected,
                  g.arrived, "", "MAIN", "NORDIC");
    return text;
}

class GroupCheckInTest : public AcquisitionsFrameFixture {
  protected:
    static constexpr long kDoc = 1007;

    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterSerialViews();
        SerialDialogs().activityLog = [this](win::Window*, const std::vector<std::string>& lines) {
            logs_.push_back(lines);
            return true;
        };
    }
    void TearDown() override {
        SerialDialogs() = {};
        AcquisitionsFrameFixture::TearDown();
    }
    void Groups(std::vector<Group> groups) {
        groups_ = std::move(groups);
        server_->SetReplyMaker("C0302", "", [this](const std::string& request) {
            C0302Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 0;
            r.total = static_cast<long>(groups_.size());
            r.selectedPosition = groups_.empty() ? 0 : 1;
            std::vector<std::string> entries{"001L0017100L01C01head"};
            long n = 0;
            for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < r.total && n < std::min(r.count, 50L);
                 ++i, ++n)
                entries.push_back("001L0018100L01C01group" + GroupKeyText(kDoc, groups_[static_cast<std::size_t>(i)]));
            r.page = test::Entries(entries);
            r.count = n;
            r.Pack();
            return test::ScriptedReply::FromRecord(r.Image());
        });
    }
    void Keys(std::vector<long> items, const std::string& sub = "KEYS") {
        Reply<C0306Record>(sub, [items](C0306Record& r) {
            for (std::size_t i = 0; i < items.size(); ++i) r.keys[i] = items[i];
            r.keyCount = static_cast<long>(items.size());
        });
    }
    void Open() {
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "Y"; });
        SerialReply(kDoc, "Lighthouse Keepers");
        frame_->OpenSerial(kDoc, 0);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 3);
        list_ = frame_->SerialPages().ViewAs<GroupList>("GroupList");
        form_ = frame_->SerialPages().ViewAs<GroupListExpand>("GroupListExpand");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
    }
    void Select(std::initializer_list<int> lines) {
        AListBox& list = list_->CurrentList();
        list.SetSel(-1, false);
        for (int i : lines) list.SetSel(i, true);
        list_->OnGroupSelChange();
    }
    template <class R>
    std::vector<std::unique_ptr<R>> All(const std::string& code, const std::string& sub = {}) const {
        std::vector<std::unique_ptr<R>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && (sub.empty() || request.subFunction == sub)) {
                auto r = std::make_unique<R>();
                r->SetImage(request.request);
                r->Unpack();
                out.push_back(std::move(r));
            }
        return out;
    }
    bool Enabled(int id) { return list_->IsEnabledControl(id); }
    // A typed change: the text, then the edit's change notice.
    void Type(int id, const std::string& text) {
        form_->Child(id)->SetText(text);
        form_->OnFieldChange(id);
    }

    std::vector<Group> groups_;
    std::vector<std::vector<std::string>> logs_;
    GroupList* list_ = nullptr;
    GroupListExpand* form_ = nullptr;
};

TEST(GroupLineTest, ALineShorterThanItsColumnsGivesNoGroup) {
    const std::string full = GroupKeyText(1007, {3, 2, 1});
    const GroupLine g = ParseGroup(full);
    EXPECT_EQ(g.number0, 1007);
    EXPECT_EQ(g.number9, 3);
    EXPECT_EQ(g.text15, "ALL");
    EXPECT_EQ(g.number35, 2);
    EXPECT_EQ(g.number44, 1);
    EXPECT_EQ(g.text58, "MAIN");
    EXPECT_EQ(g.text63, "NORDIC");
    for (const std::string& line : {std::string(), full.substr(0, 82), std::string("1007")})
        EXPECT_EQ(ParseGroup(line), GroupLine{}) << line;
}

TEST_F(GroupCheckInTest, TheButtonsFollowTheSelectedGroups) {
    Groups({{1, 2, 2}, {2, 2, 0}, {3, 2, 1}});
    Keys({11});
    Open();
    ASSERT_EQ(list_->CurrentList().LineCount(), 3);
    EXPECT_EQ(list_->GroupType(), "ALL");
    // The first group, all arrived.
    EXPECT_FALSE(Enabled(GroupList::kArrive));
    EXPECT_TRUE(Enabled(GroupList::kUnarrive));
    EXPECT_FALSE(Enabled(GroupList::kMerge));
    Select({0, 1});
    EXPECT_TRUE(Enabled(GroupList::kArrive));
    EXPECT_TRUE(Enabled(GroupList::kUnarrive));
    EXPECT_FALSE(Enabled(GroupList::kMerge));
    EXPECT_FALSE(Enabled(GroupList::kDuplicate));
    Groups({{1, 2, 0}, {2, 2, 0}});
    list_->OnPageSelected(0);
    Select({0, 1});
    EXPECT_TRUE(Enabled(GroupList::kMerge));
    // The vendor pages wait for the vendor's arrival dialog.
    const auto vendorArrival = SerialDialogs().vendorArrival;
    ASSERT_TRUE(vendorArrival);
    SerialDialogs().vendorArrival = nullptr;
    list_->OnPageSelected(4);
    EXPECT_EQ(list_->GroupType(), "VENDOR");
    Select({0});
    EXPECT_FALSE(Enabled(GroupList::kArrive));
    SerialDialogs().vendorArrival = vendorArrival;
    Select({0});
    EXPECT_TRUE(Enabled(GroupList::kArrive));
}

TEST_F(GroupCheckInTest, AGroupArrivesItsOpenIssuesAndTheLogIsShown) {
    Groups({{1, 2, 2}, {2, 3, 1}});
    Keys({21});
    Open();
    Reply<C0309Record>("CHECK-FLAG", [](C0309Record& r) { r.checkInMode = "N"; });
    Keys({22, 23}, "KEYS-U");
    Reply<C0309Record>("AUTO", [](C0309Record& r) {
        r.lineCount = 1;
        r.lines = test::Entries({"arrived"});
    });
    Select({0, 1});
    list_->OnArrive();
    const auto keys = All<C0306Record>("C0306", "KEYS-U");
    // The arrived group is passed over.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]->itemSequence, 2);
    const auto autos = All<C0309Record>("C0309", "AUTO");
    ASSERT_EQ(autos.size(), 2u);
    EXPECT_EQ(autos[0]->itemSequence, 22);
    EXPECT_EQ(autos[0]->seriesFlag, "Y");
    EXPECT_EQ(autos[1]->itemSequence, 23);
    EXPECT_EQ(autos[1]->seriesFlag, "N");
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0].size(), 2u);
    // Without "ArrivePrintLabel" no labels.
    EXPECT_TRUE(All<C0306Record>("C0306", "LABELS").empty());
}

TEST_F(GroupCheckInTest, AFailedCheckFlagIsShown) {
    Groups({{1, 2, 0}});
    Keys({11});
    Open();
    Status("C0309", "CHECK-FLAG", 1);
    script_->AnswerMessageBox(win::cmd::Ok);
    list_->OnArrive();
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_TRUE(All<C0306Record>("C0306", "KEYS-U").empty());
}

// A list that cannot be loaded keeps none of the groups of before: arriving, merging or
// deleting them would act on what is not shown.
TEST_F(GroupCheckInTest, AFailedLoadLeavesNoGroupsToActOn) {
    struct Case {
        const char* name;
        std::function<void()> reload;
    };
    const std::vector<Case> cases{
        {"another title", [this] {
             SerialReply(kDoc + 1, "Harbour Pilots");
             frame_->OpenSerial(kDoc + 1, 0);
             list_->RefreshForm();
         }},
        {"back on a page shown before", [this] {
             list_->OnPageSelected(1);
             list_->OnPageSelected(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Groups({{1, 2, 0}, {2, 2, 0}});
        Keys({11});
        Open();
        list_->OnPageSelected(0);
        ASSERT_EQ(list_->CurrentList().LineCount(), 2);
        Select({0, 1});
        ASSERT_TRUE(Enabled(GroupList::kMerge));
        server_->RefuseFromNowOn("C0302", "");
        script_->AnswerMessageBox(win::cmd::Ok);
        c.reload();
        EXPECT_EQ(list_->CurrentList().LineCount(), 0);
        for (int id : {GroupList::kArrive, GroupList::kUnarrive, GroupList::kMerge, GroupList::kDelete})
            EXPECT_FALSE(Enabled(id)) << id;
        const std::size_t sent = server_->Requests().size();
        list_->OnArrive();
        list_->OnMerge();
        list_->OnDelete();
        EXPECT_EQ(server_->Requests().size(), sent);
    }
}

TEST_F(GroupCheckInTest, DeleteActsOnlyWhenItsButtonCanBePressed) {
    Groups({{1, 2, 0}});
    Keys({11});
    Open();
    Select({});
    ASSERT_FALSE(Enabled(GroupList::kDelete));
    list_->OnDelete();
    EXPECT_TRUE(script_->MessageBoxes().empty());
    Select({0});
    script_->AnswerMessageBox(win::cmd::Yes);
    list_->OnDelete();
    const auto deletes = All<C0307Record>("C0307", "DELETE");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0]->groupKind, "ALL");
    EXPECT_EQ(deletes[0]->itemSequence, 1);
}

TEST_F(GroupCheckInTest, OneIssueShowsOneOfOneWithoutPrevAndNext) {
    Groups({{1, 1, 0}});
    Keys({11});
    Reply<C0307Record>("GET", [](C0307Record& r) { r.pages = "48 p."; });
    Open();
    ASSERT_EQ(form_->Mode(), GroupListExpand::kShow);
    EXPECT_EQ(form_->Child(GroupListExpand::kPosition)->Text(), "1 of 1");
    EXPECT_FALSE(form_->IsEnabledControl(GroupListExpand::kPrev));
    EXPECT_FALSE(form_->IsEnabledControl(GroupListExpand::kNext));
    EXPECT_EQ(form_->Child(GroupListExpand::kPages)->Text(), "48 p.");
}

TEST_F(GroupCheckInTest, TheFormStepsThroughItsOwnCopyOfTheGroupsIssues) {
    Groups({{1, 3, 0}});
    Keys({11, 12, 13});
    Open();
    ASSERT_EQ(form_->Items(), (std::vector<long>{11, 12, 13}));
    EXPECT_TRUE(form_->IsEnabledControl(GroupListExpand::kNext));
    // Another form asks the group service for other keys meanwhile.
    Keys({91});
    vorla::requests::RequestResult out;
    C0306Request::Instance().Keys(out, "LIB01", "ALL", kDoc, 9, "");
    form_->OnNext();
    EXPECT_EQ(form_->Index(), 1);
    EXPECT_EQ(All<C0307Record>("C0307", "GET").back()->itemSequence, 12);
    EXPECT_EQ(form_->Child(GroupListExpand::kPosition)->Text(), "2 of 3");
}

TEST_F(GroupCheckInTest, TheApplyBoxesByMode) {
    Groups({{1, 2, 0}});
    Keys({11, 12});
    Reply<C0307Record>("GET", [](C0307Record& r) { r.pages = "48 p."; });
    Open();
    ASSERT_EQ(form_->Mode(), GroupListExpand::kShow);
    // Filling ticks nothing; typing ticks the field's box.
    for (int box : GroupListExpand::kScreen0Boxes) EXPECT_EQ(form_->BoxState(box), GroupListExpand::kClear) << box;
    Type(GroupListExpand::kPages, "52 p.");
    EXPECT_EQ(form_->BoxState(6939), GroupListExpand::kTicked);
    // In show mode a click that greys a box clears it.
    form_->SetBoxState(6939, GroupListExpand::kGrey);
    form_->OnApplyCheck(6939);
    EXPECT_EQ(form_->BoxState(6939), GroupListExpand::kClear);
    // The second screen: cleared in show mode.
    form_->SetBoxState(6942, GroupListExpand::kTicked);
    form_->ScreenTabs()->SelectTab(1);
    EXPECT_EQ(form_->BoxState(6942), GroupListExpand::kClear);
    form_->ScreenTabs()->SelectTab(0);

    list_->OnAdd();
    ASSERT_EQ(form_->Mode(), GroupListExpand::kAdd);
    EXPECT_EQ(form_->BoxState(6939), GroupListExpand::kGrey);
    form_->SetBoxState(6939, GroupListExpand::kGrey);
    form_->OnApplyCheck(6939);
    EXPECT_EQ(form_->BoxState(6939), GroupListExpand::kGrey);
    form_->ScreenTabs()->SelectTab(1);
    EXPECT_EQ(form_->BoxState(6942), GroupListExpand::kGrey);
    Reply<C0307Record>("NEW", [](C0307Record& r) { r.itemSequence = 5; });
    form_->OnUpdate();
    const auto created = All<C0307Record>("C0307", "NEW");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->pagesApply, "Y");
    EXPECT_EQ(created[0]->levels[0].apply, "Y");
    EXPECT_TRUE(list_->IsFormEnabled());
}

TEST_F(GroupCheckInTest, AMergeKeepsItsFixedBoxesAcrossScreens) {
    Groups({{1, 2, 0}, {2, 2, 0}});
    Keys({11, 12});
    Open();
    Select({0, 1});
    ASSERT_TRUE(Enabled(GroupList::kMerge));
    list_->OnMerge();
    ASSERT_EQ(form_->Mode(), GroupListExpand::kMerge);
    form_->ScreenTabs()->SelectTab(1);
    EXPECT_EQ(form_->BoxState(6942), GroupListExpand::kTicked);
    EXPECT_FALSE(form_->IsEnabledControl(6942));
    EXPECT_EQ(form_->BoxState(6885), GroupListExpand::kClear);
    form_->ScreenTabs()->SelectTab(0);
    EXPECT_EQ(form_->BoxState(6938), GroupListExpand::kTicked);
    // Confirmed: the other group goes, the survivor stays.
    form_->OnUpdate();
    EXPECT_EQ(All<C0307Record>("C0307", "REPLACE").back()->itemSequence, 2);
    const auto deletes = All<C0307Record>("C0307", "DELETE");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0]->itemSequence, 1);
}

TEST_F(GroupCheckInTest, AMergeAppliesScreenZeroAndTheNextGroupsEditsAreAppliedAgain) {
    Groups({{1, 2, 0}, {2, 2, 0}});
    Keys({11, 12});
    Open();
    Select({0, 1});
    list_->OnMerge();
    ASSERT_EQ(form_->Mode(), GroupListExpand::kMerge);
    // Screen 0: every box applies; issue date and gap stay fixed.
    for (int box : GroupListExpand::kScreen0Boxes)
        EXPECT_NE(form_->BoxState(box), GroupListExpand::kClear) << box;
    EXPECT_FALSE(form_->IsEnabledControl(6938));
    form_->OnUpdate();
    // The list shows a group again: no box of the merge stays fixed.
    Select({0});
    ASSERT_EQ(form_->Mode(), GroupListExpand::kShow);
    for (int box : GroupListExpand::kScreen0Boxes) EXPECT_TRUE(form_->IsEnabledControl(box)) << box;
    for (int box : GroupListExpand::kScreen1Boxes) EXPECT_TRUE(form_->IsEnabledControl(box)) << box;
    Type(GroupListExpand::kIssueDate, "01 02 2027");
    form_->ScreenTabs()->SelectTab(1);
    Type(GroupListExpand::kLevels[0], "12");
    form_->SetButtonLinksEnabled(1);
    form_->OnUpdate();
    const auto replaced = All<C0307Record>("C0307", "REPLACE");
    ASSERT_FALSE(replaced.empty());
    EXPECT_EQ(replaced.back()->issueDateApply, "Y");
    EXPECT_EQ(replaced.back()->levels[0].apply, "Y");
}

TEST_F(GroupCheckInTest, AFieldErrorKeepsTheFormInItsMode) {
    Groups({{1, 2, 0}});
    Keys({11, 12});
    Open();
    form_->ScreenTabs()->SelectTab(1);
    Type(GroupListExpand::kLevels[8], "2027");
    server_->QueueReply("C0307", "REPLACE", test::ScriptedReply::WithReturn([] {
                            test::ReturnFields f;
                            f.status = 20;
                            f.errorNumber = 18;
                            f.errorText = "Not a year";
                            return f;
                        }()));
    form_->SetButtonLinksEnabled(1);
    form_->OnUpdate();
    EXPECT_EQ(form_->Mode(), GroupListExpand::kShow);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(All<C0307Record>("C0307", "REPLACE").back()->levels[8].apply, "Y");
    // Position 18 is chronology I, on the screen shown: its ticked box stays.
    EXPECT_EQ(win::Window::Focus(), form_->Child(GroupListExpand::kLevels[8]));
    EXPECT_EQ(form_->BoxState(GroupListExpand::kLevelBoxes[8]), GroupListExpand::kTicked);
    // Corrected and sent again: still applied.
    Type(GroupListExpand::kLevels[8], "2026");
    form_->OnUpdate();
    EXPECT_EQ(All<C0307Record>("C0307", "REPLACE").back()->levels[8].apply, "Y");
}

TEST_F(GroupCheckInTest, LabelsComeForEachGroupArrivedOnlyWithAnUpperCaseY) {
    for (const char* setting : {"y", "Y"}) {
        SCOPED_TRACE(setting);
        WriteProgram("murek.ini", std::string("[GroupList]\nArrivePrintLabel=") + setting + "\n");
        frame_.reset();
        Groups({{1, 2, 0}, {2, 2, 0}});
        Keys({11});
        Open();
        Reply<C0309Record>("CHECK-FLAG", [](C0309Record& r) { r.checkInMode = "N"; });
        Keys({21, 22}, "KEYS-U");
        const std::size_t before = All<C0306Record>("C0306", "LABELS").size();
        Select({0, 1});
        list_->OnArrive();
        const auto labels = All<C0306Record>("C0306", "LABELS");
        EXPECT_EQ(labels.size() - before, std::string(setting) == "Y" ? 2u : 0u);
    }
}

TEST_F(GroupCheckInTest, EachArrivedGroupShowsTheLogSoFarAndAGroupThatCannotBeReadEndsTheCommand) {
    Groups({{1, 2, 0}, {2, 2, 0}, {3, 2, 0}});
    Keys({21});
    Open();
    Reply<C0309Record>("CHECK-FLAG", [](C0309Record& r) { r.checkInMode = "N"; });
    Reply<C0309Record>("AUTO", [](C0309Record& r) {
        r.lineCount = 1;
        r.lines = test::Entries({"arrived"});
    });
    auto keys = [](long item) {
        C0306Record r;
        r.Clear();
        r.keys[0] = item;
        r.keyCount = 1;
        r.Pack();
        return test::ScriptedReply::FromRecord(r.Image());
    };
    server_->QueueReply("C0306", "KEYS-U", keys(11));
    server_->QueueReply("C0306", "KEYS-U", keys(12));
    test::ReturnFields refused;
    refused.status = 1;
    refused.errorText = "refused";
    server_->QueueReply("C0306", "KEYS-U", test::ScriptedReply::WithReturn(refused));
    Select({0, 1, 2});
    script_->AnswerMessageBox(win::cmd::Ok);
    const int loads = CountSent("C0302");
    list_->OnArrive();
    EXPECT_EQ(All<C0309Record>("C0309", "AUTO").size(), 2u);
    // After each group the whole log of the command so far.
    ASSERT_EQ(logs_.size(), 2u);
    EXPECT_EQ(logs_[0], std::vector<std::string>{"arrived"});
    EXPECT_EQ(logs_[1], (std::vector<std::string>{"arrived", "arrived"}));
    // The refused group ends it at once: no further log and no reload.
    EXPECT_EQ(CountSent("C0302"), loads);
}

TEST_F(GroupCheckInTest, ThroughTheIssueFormTheLastGroupsLabelsFollowTheDialog) {
    WriteProgram("murek.ini", "[GroupList]\nArrivePrintLabel=Y\n");
    Groups({{1, 2, 0}});
    Keys({21});
    Open();
    Reply<C0309Record>("CHECK-FLAG", [](C0309Record& r) { r.checkInMode = "Y"; });
    Keys({31, 32}, "KEYS-U");
    int dialogs = 0;
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<CheckInArrivalDialog&>(d);
        ++dialogs;
        // No label before the issues have been through the form.
        EXPECT_TRUE(All<C0306Record>("C0306", "LABELS").empty());
        for (int i = 0; i < 3 && !d.IsEnded(); ++i) dialog.Form()->OnSkip();
    });
    Select({0});
    list_->OnArrive();
    EXPECT_EQ(dialogs, 1);
    const auto labels = All<C0306Record>("C0306", "LABELS");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->itemSequence, 31);
    EXPECT_EQ(labels[0]->keyCount, 2);
}

TEST_F(GroupCheckInTest, AGroupAddedOnTheSubLibraryPageTakesTheTickedSubLibraries) {
    Groups({{1, 2, 0}});
    Keys({11});
    Reply<vorla::requests::C0104Record>("TEXT", [](vorla::requests::C0104Record& r) {
        r.entryCount = 2;
        char text[64];
        std::string data;
        for (const char* t : {"MAIN", "Main Library", "MAIN", "WEST", "West Branch", "WEST"}) {
            std::snprintf(text, sizeof text, "%04zu%s", std::strlen(t), t);
            data += text;
        }
        r.entryData = data;
        r.tableKind = "S";
    });
    Open();
    list_->OnPageSelected(1);
    ASSERT_TRUE(Enabled(GroupList::kAdd));
    // Cancelled: nothing starts.
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Close, 0, 0); });
    list_->OnAdd();
    EXPECT_NE(form_->Mode(), GroupListExpand::kAdd);
    script_->OnDialog([](win::Dialog& d) {
        auto* ticks = dynamic_cast<vorla::win::ReportList*>(d.Item(CheckInSetupDialog::kList));
        ASSERT_NE(ticks, nullptr);
        ASSERT_EQ(ticks->GetItemCount(), 3);
        ticks->SetCheck(0, false);
        ticks->SetCheck(2, true);
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    list_->OnAdd();
    ASSERT_EQ(form_->Mode(), GroupListExpand::kAdd);
    form_->OnUpdate();
    const auto created = All<C0307Record>("C0307", "NEW");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->subLibraries, "WEST");
}

// --- The arrival dialog --------------------------------------------------------------------

TEST_F(GroupCheckInTest, TheArrivalDialogTakesTheIssuesAndNoZeros) {
    ASSERT_TRUE(StartFrame());
    Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "Y"; });
    Reply<C0309Record>("PUT", [](C0309Record& r) {
        r.lineCount = 1;
        r.lines = test::Entries({"arrived in the dialog"});
    });
    WriteProgram("murek.ini", "[CheckInListExpand]\nArriveAutoPrintLabel=Y\n");
    SerialReply(kDoc, "Lighthouse Keepers");
    frame_->OpenSerial(kDoc, 0);
    std::vector<long> items(CheckInArrivalDialog::kSlots, 0);
    items[0] = 31;
    items[2] = 33;  // a zero before it is no issue
    std::vector<long> shown;
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<CheckInArrivalDialog&>(d);
        ASSERT_NE(dialog.Form(), nullptr);
        EXPECT_EQ(dialog.Items(), (std::vector<long>{31, 33}));
        shown.push_back(dialog.Form()->Key().item);
        dialog.Form()->OnUpdate();
        if (!d.IsEnded())
            shown.push_back(dialog.Form()->Key().item);
        dialog.Form()->OnSkip();
        EXPECT_TRUE(d.IsEnded());
    });
    RunCheckInArrivalDialog(frame_.get(), items, kDoc);
    EXPECT_EQ(shown, (std::vector<long>{31, 33}));
    EXPECT_EQ(All<C0309Record>("C0309", "PUT").size(), 1u);
    // No label is printed by itself in the dialog.
    EXPECT_TRUE(All<C0309Record>("C0309", "LABELS").empty());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0], std::vector<std::string>{"arrived in the dialog"});
}

// --- Pictures ------------------------------------------------------------------------------

TEST_F(GroupCheckInTest, TheGroupPageAndTheDialogInBothDirections) {
    Groups({{1, 2, 2}, {2, 2, 0}});
    Reply<vorla::requests::C0104Record>("TEXT", [](vorla::requests::C0104Record& r) {
        r.entryCount = 2;
        r.entryData = "0004MAIN0012Main Library0004MAIN0003GEN0007General0003GEN";
        r.tableKind = "S";
    });
    Keys({11, 12});
    Reply<C0307Record>("GET", [](C0307Record& r) {
        r.pages = "48 p.";
        r.levels[0].value = "12";
        r.levels[1].value = "3";
        r.levels[8].value = "2026";
        r.issueDate = 20260715;
    });
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        Open();
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            Open();
        }
        for (int screen : {0, 1}) {
            form_->ScreenTabs()->SelectTab(screen);
            EXPECT_TRUE(win::SaveWindowImage(
                *frame_, (out / ("murek-group-" + std::to_string(screen) + "-" + direction + ".png")).string()));
        }
        std::vector<long> items{31};
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (std::string("murek-arrival-") + direction + ".png")).string()));
            d.Send(win::msg::Close, 0, 0);
        });
        RunCheckInArrivalDialog(frame_.get(), items, kDoc);
        std::string subLibraries, collections;
        for (const char* name : {"setup", "sublibcoll"}) {
            script_->OnDialog([&](win::Dialog& d) {
                EXPECT_TRUE(win::SaveWindowImage(
                    d, (out / (std::string("murek-") + name + "-" + direction + ".png")).string()));
                d.Send(win::msg::Close, 0, 0);
            });
            if (std::string(name) == "setup") {
                CheckInSetupDialog dialog(frame_.get(), subLibraries);
                dialog.DoModal();
            } else {
                SubLibCollDialog dialog(frame_.get(), subLibraries, collections);
                dialog.DoModal();
            }
        }
    }
}

}  // namespace
