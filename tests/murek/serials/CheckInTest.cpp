// Serial check-in against the stand-in through the real router: the issue list on the
// serial tree's check-in page, its arrivals, un-arrivals and deletions, and the issue
// form below it, boxes and dialogs scripted.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../orders/AcquisitionsFrameFixture.h"
#include "acquisitions/requests/SerialListPageRequests.h"
#include "core/ClientSettings.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/CheckLists.h"
#include "murek/requests/IssueArrivalRequests.h"
#include "murek/serials/CheckIn.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemRecordService.h"
#include "requests/PickListServices.h"
#include "requests/SavedRecord.h"
#include "requests/SessionServices.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace test = vorla::test;
using vorla::requests::C0138Record;

// Checks the check-in list, the issue form below it and the sub-library setup page against
// scripted server replies. A test describes its issues as Line values, Issues turns them into
// paged C0308 replies, and Open brings up the page that reads them. Handlers are then called
// directly, and the outcome is read from the controls, the collected logs and the requests the
// server recorded. Replies and the answers to boxes and dialogs have to be in place before the
// call that uses them. A negative item stands for a line the server sends without a key.
struct Line {
    long item;
    bool arrived;
};

// Builds the 24 characters ParseIssueKey reads: nine digits of title, six of issue, five and three
// zeros, then Y or N. Key(345, 12, true) gives 00000034500001200000000Y.
std::string Key(long doc, long item, bool arrived) {
    char text[40];
    std::snprintf(text, sizeof text, "%09ld%06ld%05d%03d%c", doc, item, 0, 0, arrived ? 'Y' : 'N');
    return text;
}

// A list line: one column, then the key.
std::string ListText(const std::string& key) { return std::string("001L0018100L01C01issue") + key; }

class CheckInTest : public AcquisitionsFrameFixture {
  protected:
    static constexpr long kDoc = 1007;

    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterSerialViews();
        // Set after RegisterSerialViews, so that the registration cannot put its own dialog in
        // this place. Each log shown becomes one entry of logs_, with true as the dialog's result.
        SerialDialogs().activityLog = [this](win::Window*, const std::vector<std::string>& lines) {
            logs_.push_back(lines);
            return true;
        };
    }
    void TearDown() override {
        // The dialogs are shared by all tests, while their callbacks capture this fixture or a
        // test's local variables. They are cleared before those are gone.
        SerialDialogs() = {};
        AcquisitionsFrameFixture::TearDown();
    }

    // The issues the list shows, paged as the request asks; `select` the 1-based line.
    void Issues(std::vector<Line> lines, long select = 1, long doc = kDoc) {
        issues_ = std::move(lines);
        // The lambda reads issues_ when a request comes in, while select and doc are fixed at this
        // call. It captures the fixture, so issues_ has to live as long as requests can arrive.
        server_->SetReplyMaker("C0308", "", [this, select, doc](const std::string& request) {
            C0308Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 0;
            r.total = static_cast<long>(issues_.size());
            r.selectedPosition = select;
            r.page.clear();
            // The first entry of a page is the column header, which n does not count.
            std::vector<std::string> entries{"001L0017100L01C01head"};
            long n = 0;
            // Positions count from 1, and 0 gives a page without issues. With 120 issues a request
            // from 101 for 50 runs over indexes 100 to 119, and the 20 lines found are sent back
            // as the count.
            for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < r.total && n < std::min(r.count, 50L);
                 ++i, ++n) {
                const Line& l = issues_[static_cast<std::size_t>(i)];
                // The entry sent for a negative item has no column and no key, so the line exists
                // in the list but names no issue.
                entries.push_back(l.item < 0 ? std::string("short") : ListText(Key(doc, l.item, l.arrived)));
            }
            r.page = test::Entries(entries);
            r.count = n;
            r.Pack();
            return test::ScriptedReply::FromRecord(r.Image());
        });
    }
    // Answers the issue form's side questions: C0151 says whether the barcode of an existing issue
    // may be edited, C0152 brings the history text.
    void ItemReplies() {
        Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "Y"; });
        Reply<vorla::requests::C0152Record>("", [](vorla::requests::C0152Record& r) { r.text = "<p>history</p>"; });
    }
    // Can be called again: a frame that is running is kept, and one that a test has reset is
    // started anew. With doc 0 no title is opened, and the page comes up without a current serial.
    void Open(long doc = kDoc) {
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        ItemReplies();
        if (doc != 0) {
            SerialReply(doc, "Lighthouse Keepers");
            frame_->OpenSerial(doc, 0);
        }
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 2);
        // Fetched on each call, because the pointers of a frame that was reset are no longer
        // valid.
        list_ = frame_->SerialPages().ViewAs<CheckInList>("CheckInList");
        form_ = frame_->SerialPages().ViewAs<CheckInListExpand>("CheckInListExpand");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
    }
    // Replaces the selection, where an empty list selects nothing, and runs the handler by hand so
    // that buttons and form follow.
    void Select(std::initializer_list<int> lines) {
        AListBox& list = list_->CurrentList();
        list.SetSel(-1, false);
        for (int i : lines) list.SetSel(i, true);
        list_->OnIssueListSelChange();
    }
    template <class R>
    std::vector<std::unique_ptr<R>> All(const std::string& code, const std::string& sub = {},
                                        std::size_t from = 0) const {
        // Unpacks the recorded requests of one service in the order they were sent. from is an
        // index into the whole request log: a test notes Requests().size() before a step and then
        // reads just what that step sent. An empty sub takes any sub-function.
        std::vector<std::unique_ptr<R>> out;
        const auto requests = server_->Requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            const auto& request = requests[i];
            if (request.serviceCode == code && (sub.empty() || request.subFunction == sub)) {
                auto r = std::make_unique<R>();
                r->SetImage(request.request);
                r->Unpack();
                out.push_back(std::move(r));
            }
        }
        return out;
    }
    template <class R>
    void Queue(const std::string& sub, std::function<void(R&)> fill) {
        // Queued replies are used up in order, so the same service can answer with a warning first
        // and a failure next. The record is cleared before fill runs, which leaves the other
        // fields blank.
        R r;
        r.Clear();
        fill(r);
        r.Pack();
        server_->QueueReply(std::string(R::kServiceCode), sub, test::ScriptedReply::FromRecord(r.Image()));
    }
    bool Enabled(int id) { return list_->IsEnabledControl(id); }

    std::vector<Line> issues_;
    std::vector<std::vector<std::string>> logs_;
    CheckInList* list_ = nullptr;
    CheckInListExpand* form_ = nullptr;
};

TEST(IssueKeyTest, ALineShorterThanItsKeyGivesNoKey) {
    struct Case {
        std::string line;
        IssueKey key;
    };
    // The key has a fixed width of 24, and what follows it is ignored. In the second case 00007
    // and 001 give 7 and 1, and the character after them is not Y, so the issue has not arrived.
    // One character too few gives an empty key, not a partly filled one.
    const Case cases[] = {
        {Key(345, 12, true) + "rest", {345, 12, 0, 0, true}},
        {"000000345000012000070011N", {345, 12, 7, 1, false}},
        {Key(345, 12, true).substr(0, 23), {}},
        {"", {}},
        {"abc", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIssueKey(c.line), c.key) << c.line;
}

TEST_F(CheckInTest, WithoutACurrentSerialTheListIsEmptyAndDisabled) {
    // The server would have an issue to send. That no C0308 is counted shows that the list did not
    // ask, rather than that it got an empty answer.
    Issues({{1, false}});
    Open(0);
    EXPECT_EQ(list_->List(0).LineCount(), 0);
    EXPECT_EQ(list_->List(1).LineCount(), 0);
    EXPECT_FALSE(list_->IsFormEnabled());
    EXPECT_FALSE(form_->IsFormEnabled());
    EXPECT_EQ(CountSent("C0308"), 0);
}

TEST_F(CheckInTest, TheSortTypeIsTheStoredOneOrTheServersOrder) {
    ASSERT_TRUE(StartFrame());
    WriteProgramGuiSysSetting("CheckInList", "CheckInSortType", "ODD");
    Issues({{1, false}, {2, true}});
    Open();
    ASSERT_FALSE(All<C0308Record>("C0308").empty());
    // The stored code goes to the server as it is, although the table of sort types does not have
    // it.
    EXPECT_EQ(All<C0308Record>("C0308").back()->sortType, "ODD");
    auto* combo = dynamic_cast<AExpand_Combo*>(list_->Child(CheckInList::kSortCombo));
    ASSERT_NE(combo, nullptr);
    // Not among the server's sort types: shown as a temporary entry.
    EXPECT_EQ(combo->SelectedCode(), "ODD");
    EXPECT_EQ(list_->CurrentList().LineCount(), 2);
}

TEST_F(CheckInTest, AnAbsentSortTypeAsksForTheServersOrder) {
    Issues({{1, false}});
    Open();
    ASSERT_FALSE(All<C0308Record>("C0308").empty());
    EXPECT_EQ(All<C0308Record>("C0308").back()->sortType, "");
}

TEST_F(CheckInTest, TheButtonsFollowTheSelectedLines) {
    Issues({{1, true}, {2, false}, {3, false}});
    // The claims dialog registered with the serial views is taken away for the first look.
    const auto claims = SerialDialogs().claims;
    ASSERT_TRUE(claims);
    // Taken away before Open, because the buttons are set as soon as the list is read and its
    // first line selected.
    SerialDialogs().claims = nullptr;
    Open();
    ASSERT_EQ(list_->CurrentList().LineCount(), 3);
    // The reply's first line is selected and shown below.
    EXPECT_EQ(list_->Key().item, 1);
    EXPECT_EQ(form_->Mode(), CheckInListExpand::kUpdate);
    EXPECT_FALSE(Enabled(CheckInList::kArrive));
    EXPECT_TRUE(Enabled(CheckInList::kUnarrive));
    EXPECT_TRUE(Enabled(CheckInList::kDuplicate));
    // Without the claims dialog its button stays off.
    EXPECT_FALSE(Enabled(CheckInList::kClaim));
    SerialDialogs().claims = claims;
    // Putting the callback back does not touch the buttons; they are worked out again when the
    // selection handler runs.
    list_->OnIssueListSelChange();
    EXPECT_TRUE(Enabled(CheckInList::kClaim));
    // One arrived and one expected issue offer both directions. Claim, Duplicate and Add are off
    // once two lines are selected.
    Select({0, 1});
    EXPECT_TRUE(Enabled(CheckInList::kArrive));
    EXPECT_TRUE(Enabled(CheckInList::kUnarrive));
    EXPECT_TRUE(Enabled(CheckInList::kDelete));
    EXPECT_FALSE(Enabled(CheckInList::kClaim));
    EXPECT_FALSE(Enabled(CheckInList::kDuplicate));
    EXPECT_FALSE(Enabled(CheckInList::kAdd));
    // With nothing selected there is no issue to act on, but Add needs none and is on again.
    Select({});
    for (int id : {CheckInList::kArrive, CheckInList::kUnarrive, CheckInList::kDelete, CheckInList::kDuplicate})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(CheckInList::kAdd));
}

TEST_F(CheckInTest, AReplyPositionOfNoLineSelectsNothing) {
    for (long position : {0L, 9L}) {
        SCOPED_TRACE(position);
        // Positions count from 1, so 0 lies before the first line and 9 beyond the two there are.
        // Both have to be ignored and not moved to the nearest line.
        Issues({{1, false}, {2, false}}, position);
        Open();
        // In the second round the frame is already open, so the list is read again to take up the
        // new position.
        list_->OnRefresh();
        EXPECT_TRUE(list_->CurrentList().GetSelItems().empty());
        EXPECT_FALSE(Enabled(CheckInList::kDelete));
    }
}

// A list that cannot be loaded for another title keeps none of the issues of before:
// checking them in, claiming or deleting them would act on what is not shown.
TEST_F(CheckInTest, AFailedLoadLeavesNoIssuesToActOn) {
    struct Case {
        const char* name;
        std::function<void()> reload;
    };
    const std::vector<Case> cases{
        {"another title", [this] {
             // Moves to the next title number while the lines on show still belong to the first
             // one.
             SerialReply(kDoc + 1, "Harbour Pilots");
             frame_->OpenSerial(kDoc + 1, 0);
             list_->RefreshForm();
         }},
        {"read again", [this] { list_->OnRefresh(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Issues({{1, false}, {2, false}});
        Open();
        list_->RefreshForm();
        ASSERT_EQ(list_->CurrentList().LineCount(), 2);
        Select({0, 1});
        ASSERT_TRUE(Enabled(CheckInList::kArrive));
        // Refused after a good load with both lines selected, so that there is a list, a key and
        // enabled buttons that a failed load could leave behind.
        server_->RefuseFromNowOn("C0308", "");
        script_->AnswerMessageBox(win::cmd::Ok);
        c.reload();
        EXPECT_EQ(list_->CurrentList().LineCount(), 0);
        EXPECT_EQ(list_->Key().item, 0);
        for (int id : {CheckInList::kArrive, CheckInList::kUnarrive, CheckInList::kClaim, CheckInList::kDelete})
            EXPECT_FALSE(Enabled(id)) << id;
        // Both handlers are called although their buttons are off, since they must send nothing by
        // themselves when no issue is there. The count covers the whole log, so a request to any
        // service would show.
        const std::size_t sent = server_->Requests().size();
        list_->OnArrive();
        list_->OnDelete();
        EXPECT_EQ(server_->Requests().size(), sent);
    }
}

TEST_F(CheckInTest, ADirectRunGoesOnAfterAWarningAndStopsAtAFailure) {
    Issues({{1, true}, {2, false}, {3, false}, {4, false}});
    Open();
    // N makes OnArrive send an AUTO request for each issue without the form. Y, as in
    // CheckInRunTest, leads each issue through the form.
    Reply<C0309Record>("CHECK-FLAG", [](C0309Record& r) { r.checkInMode = "N"; });
    // Status 99 is a warning, shown in a box before the run goes on with the next issue. Status 1,
    // queued after it, is a failure and ends the run.
    Queue<C0309Record>("AUTO", [](C0309Record& r) {
        r.header.returnStatus = 99;
        r.header.errorText = "late";
        r.lineCount = 1;
        r.lines = test::Entries({"issue 2 arrived late"});
    });
    Queue<C0309Record>("AUTO", [](C0309Record& r) {
        r.header.returnStatus = 1;
        r.header.errorText = "refused";
    });
    // Counted after Open, so a difference later on comes from the run alone.
    const int loads = CountSent("C0308");
    Select({0, 1, 2, 3});
    script_->AnswerMessageBox(win::cmd::Ok).AnswerMessageBox(win::cmd::Ok);
    list_->OnArrive();
    const auto autos = All<C0309Record>("C0309", "AUTO");
    // The arrived line is passed over, the warning goes on, the failure stops the run.
    ASSERT_EQ(autos.size(), 2u);
    EXPECT_EQ(autos[0]->itemSequence, 2);
    // Y marks the first request of a run and N the ones after it. The arrived line in front is not
    // sent, so it does not use up the Y.
    EXPECT_EQ(autos[0]->seriesFlag, "Y");
    EXPECT_EQ(autos[1]->itemSequence, 3);
    EXPECT_EQ(autos[1]->seriesFlag, "N");
    EXPECT_EQ(script_->MessageBoxes().size(), 2u);
    // The failure ends the run at once: no activity log, the list not read again.
    EXPECT_TRUE(logs_.empty());
    EXPECT_EQ(CountSent("C0308"), loads);
    // As the list is not read again, the selection stays as it was before the run.
    EXPECT_EQ(list_->CurrentList().GetSelItems(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(CheckInTest, ADirectRunWithoutAFailureShowsItsLogAndReadsTheListAgain) {
    Issues({{1, false}, {2, false}});
    Open();
    Reply<C0309Record>("CHECK-FLAG", [](C0309Record& r) { r.checkInMode = "N"; });
    Reply<C0309Record>("AUTO", [](C0309Record& r) {
        r.lineCount = 1;
        r.lines = test::Entries({"arrived"});
    });
    const int loads = CountSent("C0308");
    Select({0, 1});
    list_->OnArrive();
    EXPECT_EQ(All<C0309Record>("C0309", "AUTO").size(), 2u);
    // The lines of both requests are gathered and shown in one log at the end of the run.
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0], (std::vector<std::string>{"arrived", "arrived"}));
    EXPECT_GT(CountSent("C0308"), loads);
}

TEST_F(CheckInTest, AFailedUnarrivalEndsAtOnceWithoutTheLogOrAReload) {
    Issues({{1, true}, {2, true}, {3, true}});
    Open();
    // The first issue goes back with a line for the log, the second is refused. The run then holds
    // both a success and a failure.
    Queue<C0309Record>("UNARRIVE", [](C0309Record& r) {
        r.lineCount = 1;
        r.lines = test::Entries({"issue 1 back"});
    });
    Queue<C0309Record>("UNARRIVE", [](C0309Record& r) {
        r.header.returnStatus = 1;
        r.header.errorText = "refused";
    });
    const int loads = CountSent("C0308");
    Select({0, 1, 2});
    script_->AnswerMessageBox(win::cmd::Ok);
    list_->OnUnarrive();
    // Two requests for three lines: the third issue is not tried. The line of the first one is not
    // shown either, as logs_ stays empty.
    EXPECT_EQ(All<C0309Record>("C0309", "UNARRIVE").size(), 2u);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("refused"), std::string::npos);
    EXPECT_TRUE(logs_.empty());
    EXPECT_EQ(CountSent("C0308"), loads);
}

TEST_F(CheckInTest, TheTagIsWrittenAfterADirectArrivalOfOneIssueOnly) {
    // The reader is activated in the program's settings and its vendor named in the common ones,
    // both before Open.
    WriteProgram("murek.ini", "[RfidMedia]\nActivateReader=Y\nSuccessMessage=N\n");
    WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                    "\nCompression=0\nEncryption=0\n[RfidMedia]\nVendor=Nedap\n");
    Issues({{1, false}, {2, false}, {3, false}});
    Open();
    Reply<C0309Record>("CHECK-FLAG", [](C0309Record& r) { r.checkInMode = "N"; });
    struct Case {
        std::initializer_list<int> lines;
        bool written;
    };
    for (const Case& c : {Case{{0, 1}, false}, Case{{2}, true}}) {
        const int before = CountSent("C0186");
        Select(c.lines);
        list_->OnArrive();
        EXPECT_EQ(CountSent("C0186") > before, c.written) << c.lines.size();
    }
}

TEST_F(CheckInTest, AnArrivalWhoseAnswerIsLostIsNotSentAgain) {
    Issues({{1, false}, {2, false}});
    Open();
    Reply<C0309Record>("CHECK-FLAG", [](C0309Record& r) { r.checkInMode = "N"; });
    // The connection closes after the request went out, so the issue may or may not have arrived.
    // Sending it again could arrive it twice, so the run stops before the second issue and the
    // list is read again to show what the server has.
    server_->QueueReply("C0309", "AUTO", test::ScriptedReply::Fault(test::ServerFault::CloseBeforeReply));
    const int loads = CountSent("C0308");
    Select({0, 1});
    script_->AnswerMessageBox(win::cmd::Ok);
    list_->OnArrive();
    EXPECT_EQ(All<C0309Record>("C0309", "AUTO").size(), 1u);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("did not confirm"), std::string::npos);
    EXPECT_GT(CountSent("C0308"), loads);
}

TEST_F(CheckInTest, ShiftEndOverUnfetchedLinesDeletesOnlyRealKeys) {
    std::vector<Line> lines;
    // A page holds 50 lines, so 120 issues leave some of them unfetched when the whole list is
    // selected.
    for (long i = 1; i <= 120; ++i) lines.push_back({i, false});
    lines[60].item = -1;  // a line the server cut short
    Issues(lines);
    Open();
    AListBox& list = list_->CurrentList();
    ASSERT_EQ(list.LineCount(), 120);
    list.SetSel(-1, true);
    list_->OnIssueListSelChange();
    ASSERT_TRUE(Enabled(CheckInList::kDelete));
    // Yes confirms the deletion, Ok closes the message about the line without a key.
    script_->AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::Ok);
    list_->OnDelete();
    const auto deletes = All<C0138Record>("C0138", "DELETE");
    // 120 lines less the one without a key. The lines still unfetched had to be loaded first, or
    // their issues would be missing here.
    ASSERT_EQ(deletes.size(), 119u);
    for (const auto& d : deletes) {
        EXPECT_EQ(d->documentNumber, kDoc);
        // A sequence of 0 would come from a line whose key could not be read, and the request
        // would not name one issue.
        EXPECT_NE(d->itemSequence, 0);
    }
    // The keyless line was reported.
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[1].text.find("61"), std::string::npos);
}

TEST_F(CheckInTest, APlaceholderLineSelectedClearsTheKeyAndFetchesNothing) {
    std::vector<Line> lines;
    for (long i = 1; i <= 120; ++i) lines.push_back({i, false});
    Issues(lines);
    Open();
    ASSERT_EQ(list_->Key().item, 1);  // the line the reply selects is drawn and shown
    AListBox& list = list_->CurrentList();
    // Guards what the test rests on: were this line already fetched, selecting it would give a key
    // and the checks below would not fit.
    ASSERT_TRUE(list.IsEmptyLine(110));
    const int loads = CountSent("C0308");
    Select({110});
    // The key of issue 1 must not stay behind, or the buttons would act on an issue that is no
    // longer selected.
    EXPECT_EQ(list_->Key().document, 0);
    EXPECT_EQ(CountSent("C0308"), loads);
}

TEST_F(CheckInTest, TheDeleteChain) {
    // The values index the flags array in the reply maker, so both have to keep the same order.
    // kNone falls on the null entry, which sets nothing.
    enum Flag { kNone, kLoans, kClaims, kSlot, kHolds, kPhotos, kShort };
    struct Case {
        const char* name;
        Flag flag;
        int lines;
        int answer;          // the delete-error dialog's button; 0 no dialog
        int confirmedSends;  // DELETE with "Y"
        int checksSent;      // CHK-PRM-1
        std::vector<int> selected;  // the lines selected afterwards
        bool reloaded = true;
        bool overrideRefused = false;  // the DELETE with "Y" fails
    };
    // A line is checked before each DELETE it gets. Override all on two lines means a check and a
    // plain DELETE that comes back flagged, then a check and a DELETE with Y, for both lines: 4
    // checks and 2 confirmed. The dialog comes up once, for the first line.
    const Case cases[] = {
        {"free", kNone, 1, 0, 0, 1, {1}},
        {"loans", kLoans, 1, 0, 0, 1, {1}},
        {"claims", kClaims, 1, 0, 0, 1, {1}},
        {"full slot", kSlot, 1, 0, 0, 1, {1}},
        {"holds, continue", kHolds, 1, kDeleteSkip, 0, 1, {1}},
        {"holds, override", kHolds, 1, kDeleteOverride, 1, 2, {1}},
        {"photocopies, override all", kPhotos, 2, kDeleteOverrideAll, 2, 4, {0}},
        // Cancel ends the run at once: the list is not read again.
        {"short-term, cancel", kShort, 2, kDeleteStop, 0, 1, {1, 2}, false},
        // So does a refused override: the second line is not tried.
        {"holds, override refused", kHolds, 2, kDeleteOverride, 1, 2, {1, 2}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Line> lines{{1, false}, {2, false}, {3, false}};
        Issues(lines);
        Open();
        server_->SetReplyMaker("C0138", "DELETE",
                               [flag = c.flag, refused = c.overrideRefused](const std::string& request) {
                                   C0138Record r;
                                   r.SetImage(request);
                                   r.Unpack();
                                   r.header.returnStatus = 0;
                                   // A refusal concerns the confirmed request alone; the plain one
                                   // before it still has to come back flagged, or the dialog would
                                   // not be shown.
                                   if (refused && r.confirmation == "Y") {
                                       r.header.returnStatus = 1;
                                       r.header.errorText = "refused";
                                   }
                                   if (r.confirmation != "Y") {
                                       std::string* flags[] = {nullptr,
                                                               &r.hasLoans,
                                                               &r.hasClaims,
                                                               &r.hasFullSlot,
                                                               &r.hasHolds,
                                                               &r.hasPhotocopyRequests,
                                                               &r.hasShortTermRequests};
                                       if (flags[flag] != nullptr)
                                           *flags[flag] = "Y";
                                   }
                                   r.Pack();
                                   return test::ScriptedReply::FromRecord(r.Image());
                               });
        if (c.lines == 1)
            Select({2});
        else
            Select({1, 2});
        script_->AnswerMessageBox(win::cmd::Yes);
        // Yes answers the question before the run. A second box follows for loans, claims and a
        // full slot, which are reported without the dialog that offers an override, and for an
        // override the server refuses.
        if (c.flag == kLoans || c.flag == kClaims || c.flag == kSlot || c.overrideRefused)
            script_->AnswerMessageBox(win::cmd::Ok);
        bool overrideAllEnabled = false;
        if (c.answer != 0)
            script_->OnDialog([&](win::Dialog& d) {
                overrideAllEnabled = d.Item(kDeleteOverrideAll)->IsEnabled();
                // Sends the command a click on the button would send. If the dialog is still open
                // afterwards it is closed, so that its modal loop cannot hold up the test.
                d.Send(win::msg::Command, win::MakeWParam(c.answer, 0), 0);
                win::PumpWaitingMessages();
                if (!d.IsEnded())
                    d.Send(win::msg::Close, 0, 0);
            });
        const int loads = CountSent("C0308");
        // The cases share one server, so the requests are read from this index on and those of
        // earlier cases stay out of the counts.
        const std::size_t from = server_->Requests().size();
        list_->OnDelete();
        EXPECT_TRUE(script_->AllUsed());
        EXPECT_TRUE(script_->Unexpected().empty());
        if (c.answer != 0) {
            // Override all is on with two lines selected and off with one, where it would do no
            // more than Override.
            EXPECT_EQ(overrideAllEnabled, c.lines > 1);
        }
        int confirmed = 0;
        for (const auto& d : All<C0138Record>("C0138", "DELETE", from)) confirmed += d->confirmation == "Y" ? 1 : 0;
        EXPECT_EQ(confirmed, c.confirmedSends);
        EXPECT_EQ(static_cast<int>(All<C0138Record>("C0138", "CHK-PRM-1", from).size()), c.checksSent);
        // Unless cancelled, the list is read again, the line before the first selected chosen.
        EXPECT_EQ(CountSent("C0308") > loads, c.reloaded);
        EXPECT_EQ(list_->CurrentList().GetSelItems(), c.selected);
    }
}

// --- The issue form ------------------------------------------------------------------------

TEST_F(CheckInTest, TheBarcodeRuleOfALibraryStaysAcrossLibraries) {
    // The answers are cached in an object that outlives a test, so one left by an earlier test
    // could decide this one.
    vorla::requests::C0151Request::Instance().ClearCache();
    ASSERT_TRUE(StartFrame());
    Issues({{1, false}, {2, false}});
    // The steps of Open are written out here, because Open itself would set the answer to Y
    // through ItemReplies.
    Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "N"; });
    SerialReply(kDoc, "Lighthouse Keepers");
    frame_->OpenSerial(kDoc, 0);
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 2);
    list_ = frame_->SerialPages().ViewAs<CheckInList>("CheckInList");
    form_ = frame_->SerialPages().ViewAs<CheckInListExpand>("CheckInListExpand");
    ASSERT_NE(form_, nullptr);
    EXPECT_FALSE(form_->BarcodeEditable());
    EXPECT_FALSE(form_->IsEnabledControl(CheckInListExpand::kBarcode));
    list_->OnAdd();
    // The rule concerns existing issues; a new one can be given a barcode all the same.
    EXPECT_TRUE(form_->IsEnabledControl(CheckInListExpand::kBarcode));
    form_->OnCancel();
    // Another library allows it: the first one's answer still holds.
    Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "Y"; });
    Session().SetLibrary("BIB02", {});
    Select({1});
    // The second request shows that the new library was asked for its own rule, yet the field
    // stays as the first answer left it.
    EXPECT_EQ(CountSent("C0151"), 2);
    EXPECT_FALSE(form_->IsEnabledControl(CheckInListExpand::kBarcode));
}

TEST_F(CheckInTest, SavedDefaultsAreTakenByTheirFirstBytesAndAShortFileIsDropped) {
    Issues({{1, false}});
    Open();
    const std::string path = CheckInListExpand::DefaultsPath();
    ASSERT_FALSE(path.empty());
    C0138Record saved;
    saved.Clear();
    // Fills the fields from the cleared record, so those not set below are blank in the saved
    // file.
    saved.Unpack();
    saved.pages = "P7";
    saved.barcode = "B1";
    saved.copySequence = 4;
    saved.subLibrary = "WEST";
    struct Case {
        const char* name;
        long size;  // of the file, against the record's length
        bool taken;
    };
    // 0 leaves the file as it was saved, 10 appends ten bytes, and -1 cuts off the last one. The
    // file is written anew in each round, since the short one is removed.
    const Case cases[] = {{"whole", 0, true}, {"longer", 10, true}, {"shorter", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(vorla::requests::SaveRecordImage(saved, path), vorla::requests::SavedRecordStatus::Ok);
        if (c.size > 0)
            std::ofstream(path, std::ios::binary | std::ios::app) << std::string(static_cast<std::size_t>(c.size), 'X');
        else if (c.size < 0)
            std::filesystem::resize_file(path, C0138Record::kWireLength + c.size);
        list_->OnAdd();
        ASSERT_EQ(form_->Mode(), CheckInListExpand::kNew);
        // The list is disabled while a new issue is being entered, so the selection cannot change
        // under the form. OnCancel gives it back.
        EXPECT_FALSE(list_->IsFormEnabled());
        EXPECT_EQ(form_->Child(CheckInListExpand::kPages)->Text(), c.taken ? "P7" : "");
        EXPECT_EQ(form_->Child(CheckInListExpand::kSubLibrary)->Text(), c.taken ? "WEST" : "");
        // B1 is in the saved record but is not offered, as a barcode belongs to a single copy.
        EXPECT_EQ(form_->Child(CheckInListExpand::kBarcode)->Text(), "");
        // Only a file too short to be a saved item goes.
        EXPECT_EQ(std::filesystem::exists(path), c.taken);
        form_->OnCancel();
        EXPECT_TRUE(list_->IsFormEnabled());
    }
}

TEST_F(CheckInTest, ANewIssueIsSentWithoutTheSavedIssuesOwnKeys) {
    Issues({{1, false}});
    Open();
    list_->OnAdd();
    ASSERT_EQ(form_->Mode(), CheckInListExpand::kNew);
    form_->Child(CheckInListExpand::kSubLibrary)->SetText("MAIN");
    form_->Child(CheckInListExpand::kEnumeration[0])->SetText("12");
    // The server numbers the new issue and returns 9, which the list then asks for when it is read
    // again.
    Reply<C0138Record>("NEW", [](C0138Record& r) { r.itemSequence = 9; });
    form_->OnUpdate();
    const auto news = All<C0138Record>("C0138", "NEW");
    ASSERT_EQ(news.size(), 1u);
    const auto& created = news[0];
    EXPECT_EQ(created->documentNumber, kDoc);
    // Sent as 0, which leaves the number to the server.
    EXPECT_EQ(created->itemSequence, 0);
    EXPECT_EQ(created->subLibrary, "MAIN");
    EXPECT_EQ(created->enumeration[0], "12");
    EXPECT_EQ(created->creationCode, "L");
    // The list is read again at the new issue.
    EXPECT_EQ(All<C0308Record>("C0308").back()->itemSequence, 9);
    EXPECT_TRUE(list_->IsFormEnabled());
}

TEST_F(CheckInTest, ADuplicateKeepsTheCallNumberOnlyWhenAsked) {
    // The first round runs without the DupCallNo setting, the second with it, so the location is
    // the one field expected to differ.
    for (const char* setting : {"", "Y"}) {
        SCOPED_TRACE(setting);
        if (*setting != 0)
            WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                            "\nCompression=0\nEncryption=0\n[ItemForm]\nDupCallNo=Y\n");
        Issues({{1, false}});
        // Set before Open, because opening the page loads the selected issue into the form, and
        // the duplicate starts from that.
        Reply<C0138Record>("GET", [](C0138Record& r) {
            r.location = "PER LIG";
            r.locationType = "8";
            r.barcode = "B77";
            r.internalNote = "keep dry";
        });
        Open();
        list_->OnDuplicate();
        ASSERT_EQ(form_->Mode(), CheckInListExpand::kNew);
        EXPECT_EQ(form_->Child(CheckInListExpand::kLocation)->Text(), *setting != 0 ? "PER LIG" : "");
        // Barcode and internal note are left empty in both rounds; the setting speaks for the call
        // number alone.
        EXPECT_EQ(form_->Child(CheckInListExpand::kBarcode)->Text(), "");
        EXPECT_EQ(form_->Child(CheckInListExpand::kLibrarianNote)->Text(), "");
        form_->OnCancel();
        // Dropped so that the next round starts a frame after the setting has been written.
        frame_.reset();
    }
}

TEST_F(CheckInTest, TheLinkListsAreFilteredByTheRecordAndItsHoldingsLink) {
    Issues({{1, false}}, 1, 345);
    Reply<C0138Record>("GET", [](C0138Record& r) {
        r.holdingsLink = 12;
        r.link85xType = "1";
    });
    Open(345);
    ASSERT_EQ(form_->Mode(), CheckInListExpand::kUpdate);
    auto* hol = dynamic_cast<AExpandEdit*>(form_->Child(CheckInListExpand::kHolLink));
    auto* type = dynamic_cast<AExpandEdit*>(form_->Child(CheckInListExpand::k85XType));
    auto* link = dynamic_cast<AExpandEdit*>(form_->Child(CheckInListExpand::k85XLink));
    ASSERT_TRUE(hol && type && link);
    // The numbers are padded to nine digits. Title 345 gives 000000345, the holdings link 12 is
    // added as 000000012, and the last list puts the link type 1 in front of both.
    EXPECT_EQ(hol->Filter(), "000000345");
    EXPECT_EQ(type->Filter(), "000000345000000012");
    EXPECT_EQ(link->Filter(), "1000000345000000012");
}

TEST_F(CheckInTest, TheLocationButtonsByMode) {
    struct Case {
        const char* mode;
        bool shown;
        bool dialog;  // a dialog of the client's own runs (and is cancelled)
    };
    // Mode 1 hides the button, 3 and 4 run a dialog of the client, and 5 goes to the form852
    // callback, which does not count as a dialog run.
    const Case cases[] = {{"1", false, false}, {"3", true, true}, {"4", true, true}, {"5", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                        "\nCompression=0\nEncryption=0\n[ExpandField]\nItemLocation1Field=" +
                                        c.mode + "\n");
        std::string asked;
        // The callback refers to asked, which ends with the round. The next round replaces the
        // callback and TearDown clears the last one.
        SerialDialogs().form852 = [&](win::Window*, const std::string& library, const std::string&, char number,
                                      const std::string&, std::string& location) {
            asked = library + number;
            location = "852 STACK";
            return true;
        };
        Issues({{1, false}});
        Open();
        // The button stands on this screen, so its visibility says something about the mode only
        // while the screen is shown.
        form_->ScreenTabs()->SelectTab(1);
        win::Window* button = form_->Child(CheckInListExpand::kLocationButton);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsVisible(), c.shown);
        if (!c.shown) {
            frame_.reset();
            continue;
        }
        // Update has to be off first, or the check after the new location would prove nothing.
        ASSERT_FALSE(form_->IsEnabledControl(win::cmd::Ok));
        const int dialogs = script_->DialogsRun();
        form_->OnLocationButton(1);
        EXPECT_EQ(script_->DialogsRun() - dialogs, c.dialog ? 1 : 0);
        if (std::string(c.mode) == "5") {
            // The callback was given the library LIB01 and the button number as the character 1.
            EXPECT_EQ(asked, "LIB011");
            EXPECT_EQ(form_->Child(CheckInListExpand::kLocation)->Text(), "852 STACK");
            // The new location counts as a change: Update is offered.
            EXPECT_TRUE(form_->IsEnabledControl(win::cmd::Ok));
        } else {
            // The dialog was cancelled, so the location must stay as empty as it was.
            EXPECT_EQ(form_->Child(CheckInListExpand::kLocation)->Text(), "");
        }
        frame_.reset();
    }
}

TEST_F(CheckInTest, AFailedUpdateKeepsTheEditsInUpdateMode) {
    Issues({{1, false}});
    Open();
    ASSERT_EQ(form_->Mode(), CheckInListExpand::kUpdate);
    // The history comes first; the buttons stand on the issue's screens.
    EXPECT_FALSE(form_->Child(win::cmd::Ok)->IsVisible());
    form_->ScreenTabs()->SelectTab(1);
    form_->Child(CheckInListExpand::kPages)->SetText("64 p.");
    // A typed change arms Update.
    EXPECT_FALSE(form_->IsEnabledControl(win::cmd::Ok));
    // Setting the text from code sends no notice, as the check above shows, so the notice that
    // typing would cause is sent by hand.
    form_->Send(win::msg::ValueChanged, CheckInListExpand::kPages, 0);
    Status("C0138", "REPLACE", 1);
    script_->AnswerMessageBox(win::cmd::Ok);
    form_->OnUpdate();
    EXPECT_EQ(form_->Mode(), CheckInListExpand::kUpdate);
    // The typed text still stands, so the form was not filled again from the server's copy after
    // the refusal.
    EXPECT_EQ(form_->Child(CheckInListExpand::kPages)->Text(), "64 p.");
    ASSERT_EQ(All<C0138Record>("C0138", "REPLACE").size(), 1u);
    EXPECT_EQ(All<C0138Record>("C0138", "REPLACE")[0]->pages, "64 p.");
}

// --- Runs through the issue form -----------------------------------------------------------

class CheckInRunTest : public CheckInTest {
  protected:
    // Y as the check-in mode leads the issues through the form one by one. OnArrive returns with
    // the first issue that has not arrived loaded, and the test then drives the run with OnUpdate,
    // OnSkip or OnCancel of the form.
    void StartRun(std::vector<Line> lines, std::initializer_list<int> selected) {
        Issues(std::move(lines));
        Open();
        Reply<C0309Record>("CHECK-FLAG", [](C0309Record& r) { r.checkInMode = "Y"; });
        Select(selected);
        list_->OnArrive();
    }
};

TEST_F(CheckInRunTest, ArrivedLinesAreSkippedAndSkipAndCancelEndTheRun) {
    StartRun({{1, true}, {2, false}, {3, false}, {4, false}}, {0, 1, 2, 3});
    ASSERT_EQ(form_->Mode(), CheckInListExpand::kArrival);
    EXPECT_EQ(form_->Key().item, 2);
    EXPECT_FALSE(list_->IsFormEnabled());
    EXPECT_TRUE(form_->IsEnabledControl(CheckInListExpand::kSkip));
    // Moves to the next issue without a request for this one.
    form_->OnSkip();
    EXPECT_EQ(form_->Key().item, 3);
    Reply<C0309Record>("PUT", [](C0309Record& r) {
        r.lineCount = 2;
        r.lines = test::Entries({"run of 1007", "issue 3 arrived"});
    });
    form_->OnUpdate();
    ASSERT_EQ(All<C0309Record>("C0309", "PUT").size(), 1u);
    // Item 2 was skipped and sent nothing, so the request for item 3 is the first of the run and
    // carries the Y.
    EXPECT_EQ(All<C0309Record>("C0309", "PUT")[0]->seriesFlag, "Y");
    EXPECT_EQ(form_->Key().item, 4);
    const int loads = CountSent("C0308");
    // Cancelling at item 4 ends the run but not what was done in it: the log with item 3 is shown
    // and the list is read again.
    form_->OnCancel();
    EXPECT_FALSE(list_->InRun());
    EXPECT_TRUE(list_->IsFormEnabled());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0], (std::vector<std::string>{"run of 1007", "issue 3 arrived"}));
    EXPECT_GT(CountSent("C0308"), loads);
}

// The step that passes over arrived issues tells its caller nothing was handed over,
// even when that ended the run: the log is not shown then, and its lines wait for the
// next log shown.
TEST_F(CheckInRunTest, ARunEndingOnArrivedLinesKeepsItsLogForTheNextOne) {
    StartRun({{1, false}, {2, true}, {3, true}}, {0, 1, 2});
    ASSERT_EQ(form_->Key().item, 1);
    Reply<C0309Record>("PUT", [](C0309Record& r) {
        r.lineCount = 1;
        r.lines = test::Entries({"issue 1 arrived"});
    });
    form_->OnUpdate();
    // Items 2 and 3 have arrived already, so nothing is left to hand to the form after item 1.
    EXPECT_FALSE(list_->InRun());
    EXPECT_TRUE(logs_.empty());
    // Called by hand in place of the next run, to show that the waiting line was kept and is shown
    // once.
    list_->ShowActivityLog();
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0], std::vector<std::string>{"issue 1 arrived"});
    // Under the list no label is printed unless asked for.
    EXPECT_TRUE(All<C0309Record>("C0309", "LABELS").empty());
}

TEST_F(CheckInRunTest, AFieldErrorKeepsTheIssueInArrivalMode) {
    StartRun({{1, false}, {2, false}}, {0, 1});
    ASSERT_EQ(form_->Key().item, 1);
    // Status 20 with an error number is taken as an error in a field. The form keeps the issue for
    // another try, and no message box is shown, unlike with status 1.
    server_->QueueReply("C0309", "PUT", test::ScriptedReply::WithReturn([] {
                            test::ReturnFields f;
                            f.status = 20;
                            f.errorNumber = 4;
                            f.errorText = "Barcode in use";
                            return f;
                        }()));
    form_->OnUpdate();
    EXPECT_EQ(form_->Mode(), CheckInListExpand::kArrival);
    EXPECT_EQ(form_->Key().item, 1);
    EXPECT_TRUE(list_->InRun());
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// An issue the form cannot load keeps the run on it, the list enabled.
TEST_F(CheckInRunTest, AnIssueTheFormCannotLoadKeepsTheRunWhereItIs) {
    Issues({{1, false}, {2, false}});
    Open();
    Reply<C0309Record>("CHECK-FLAG", [](C0309Record& r) { r.checkInMode = "Y"; });
    // The form loads an issue for arrival with the GET of C0309. The failure is queued after Open
    // and before OnArrive, which StartRun would do in one go.
    server_->QueueReply("C0309", "GET", test::ScriptedReply::WithReturn([] {
                            test::ReturnFields f;
                            f.status = 1;
                            f.errorText = "gone";
                            return f;
                        }()));
    Select({0, 1});
    script_->AnswerMessageBox(win::cmd::Ok);
    list_->OnArrive();
    EXPECT_NE(form_->Mode(), CheckInListExpand::kArrival);
    EXPECT_TRUE(list_->InRun());
    // Position 0 is the first selected line, the one that could not be loaded; the run did not
    // move on to the second.
    EXPECT_EQ(list_->RunPosition(), 0);
    EXPECT_TRUE(list_->IsFormEnabled());
    EXPECT_TRUE(logs_.empty());
}

// --- Pictures ------------------------------------------------------------------------------

TEST_F(CheckInTest, TheCheckInPageInBothDirections) {
    Issues({{1, true}, {2, false}, {3, false}});
    Reply<C0138Record>("GET", [](C0138Record& r) {
        r.barcode = "SER-1007-01";
        r.subLibrary = "MAIN";
        r.collection = "GEN";
        r.location = "PER LIG";
        r.description = "Vol. 12, no. 1 (2026 winter)";
        r.enumeration[0] = "12";
        r.enumeration[1] = "1";
        r.enumeration[8] = "2026";
        r.issueDate = 20260115;
        r.expectedArrivalDate = 20260201;
        r.arrivalDate = 20260203;
    });
    // The variable names a directory in which the pictures are kept; without it they go to the
    // fixture's own directory. The test checks that they can be written and compares nothing.
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        Open();
        if (std::string(direction) == "rtl") {
            // The page is opened again after the switch, so that the pictures are taken through
            // freshly fetched views.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            Open();
        }
        // Screen 0, the history, comes last, so the pass ends on the screen the form starts with.
        for (int screen : {1, 2, 0}) {
            if (AScreenTabCtrl* tabs = form_->ScreenTabs())
                tabs->SelectTab(screen);
            EXPECT_TRUE(win::SaveWindowImage(
                *frame_, (out / ("murek-checkin-" + std::to_string(screen) + "-" + direction + ".png")).string()));
            EXPECT_TRUE(win::SaveWindowImage(
                *form_, (out / ("murek-issue-" + std::to_string(screen) + "-" + direction + ".png")).string()));
        }
    }
}

}  // namespace

// --- The sub-libraries checked in ----------------------------------------------------------

namespace {

// Writes each text as its length in four digits followed by its bytes, row after row with no
// separator: MAIN becomes 0004MAIN and Main Library becomes 0012Main Library.
std::string CodeRows(const std::vector<std::array<std::string, 3>>& rows) {
    std::string out;
    char digits[8];
    for (const auto& row : rows)
        for (const auto& t : row) {
            std::snprintf(digits, sizeof digits, "%04zu", t.size());
            out += digits + t;
        }
    return out;
}

class ControlSetupTest : public CheckInTest {
  protected:
    void OpenSetup() {
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        Reply<vorla::requests::C0104Record>("TEXT", [](vorla::requests::C0104Record& r) {
            // Has to agree with the two rows packed below, since the packed data carries no count
            // of its own.
            r.entryCount = 2;
            r.entryData = CodeRows({{"MAIN", "Main Library", "MAIN"}, {"WEST", "West Branch", "WEST"}});
            r.tableKind = "S";
        });
        SerialReply(kDoc, "Lighthouse Keepers");
        frame_->OpenSerial(kDoc, 0);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 1);
        setup_ = frame_->SerialPages().ViewAs<vorla::murek::ControlSetup>("ControlSetup");
        ASSERT_NE(setup_, nullptr);
        list_ = dynamic_cast<AExp_ListCtrl*>(setup_->Child(vorla::murek::ControlSetup::kList));
        ASSERT_NE(list_, nullptr);
    }
    vorla::murek::ControlSetup* setup_ = nullptr;
    // The tick list of the page, which hides the list_ of CheckInTest. Inherited helpers such as
    // Select still use the base member, which is null until Open has run.
    AExp_ListCtrl* list_ = nullptr;
};

TEST_F(ControlSetupTest, TheTickedSubLibrariesFilterTheCheckInList) {
    OpenSetup();
    ASSERT_EQ(list_->GetItemCount(), 3);  // "all", then the two
    // No filter yet: every sub-library.
    EXPECT_TRUE(list_->GetCheck(0));
    // Row 0 is the entry for all, rows 1 and 2 are MAIN and WEST in the order of the reply. It is
    // unticked first, as it would otherwise stand for all of them.
    list_->SetCheck(0, false);
    list_->SetCheck(2, true);
    // SetCheck is a call from code, so the notice a click would cause is sent by hand before OnOK
    // stores the ticks.
    setup_->Send(win::msg::ValueChanged, vorla::murek::ControlSetup::kList, 0);
    setup_->OnOK();
    // The session keeps the code with a blank behind it; the request below is read back without
    // the blank.
    EXPECT_EQ(Session().CheckInFilter(), "WEST ");
    Issues({{1, false}});
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 2);
    EXPECT_EQ(All<C0308Record>("C0308").back()->subLibraryFilter, "WEST");
    // Shown again, the ticks come from the stored text.
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 1);
    EXPECT_FALSE(list_->GetCheck(1));
    EXPECT_TRUE(list_->GetCheck(2));
}

TEST_F(ControlSetupTest, TheAllEntryIsStoredAsZZ) {
    OpenSetup();
    list_->SetCheck(0, false);
    list_->SetCheck(1, true);
    setup_->Send(win::msg::ValueChanged, vorla::murek::ControlSetup::kList, 0);
    setup_->OnOK();
    EXPECT_EQ(Session().CheckInFilter(), "MAIN ");
    // MAIN is still ticked from the step before, yet the stored text is ZZ alone: the entry for
    // all takes the place of single codes.
    list_->SetCheck(0, true);
    setup_->Send(win::msg::ValueChanged, vorla::murek::ControlSetup::kList, 0);
    setup_->OnOK();
    EXPECT_EQ(Session().CheckInFilter(), "ZZ ");
}

TEST_F(ControlSetupTest, TheSetUpPageInBothDirections) {
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        OpenSetup();
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            // Fetches the page and its list again after the switch of language, before the picture
            // is taken.
            OpenSetup();
        }
        EXPECT_TRUE(
            win::SaveWindowImage(*frame_, (out / (std::string("murek-setup-") + direction + ".png")).string()));
    }
}

TEST_F(ControlSetupTest, WithoutASerialNothingIsTicked) {
    // OpenSetup is not used because it opens a title. The page can still be shown without one, but
    // comes up disabled.
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 1);
    auto* setup = frame_->SerialPages().ViewAs<vorla::murek::ControlSetup>("ControlSetup");
    ASSERT_NE(setup, nullptr);
    EXPECT_FALSE(setup->IsFormEnabled());
}

}  // namespace
