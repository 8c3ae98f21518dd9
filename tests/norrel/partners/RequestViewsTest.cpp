// The information and message views headless against the stand-in server.
#include "norrel/partners/RequestViews.h"

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "norrel/partners/requests/MessageServices.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "platform/win/Controls.h"
#include "requests/InterlibraryLoanServices.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {
namespace {

using vorla::test::Entries;

// Base fixture for the view tests. It owns the views through the three pointers below, so a test
// works with references from OpenView and deletes nothing itself.
class RequestViewsTest : public PartnerFixture {
  protected:
    // Replaces whatever the pointer held, so a test may open the same view again in a loop;
    // references to the earlier view dangle afterwards. LanguageChanged is sent by hand because no
    // language switch happens here to deliver it. A failed CreateView is recorded but does not
    // stop the test.
    template <class V>
    V& OpenView(std::unique_ptr<V>& view, win::Rect rect) {
        view = std::make_unique<V>();
        EXPECT_TRUE(view->CreateView(frame_, 1, rect));
        view->Send(win::msg::LanguageChanged);
        return *view;
    }
    // The views were created on frame_, so they go before the base fixture is torn down. list_ and
    // detail_ may point at each other, and both are gone by then.
    void TearDown() override {
        info_.reset();
        list_.reset();
        detail_.reset();
        PartnerFixture::TearDown();
    }
    // Scripts the request display for one number. A GET for another number gets return status 4
    // and no text, which is how the tests provoke a failure. The lambda captures by value because
    // it runs after this function has returned.
    void Display(long number, const std::string& html) {
        Answer<C0872Record>("GET", [=](const C0872Record& asked, C0872Record& r) {
            if (asked.requestNumber == number)
                r.display = html;
            else
                r.header.returnStatus = 4;
        });
    }
    // The id must belong to a child of the view, since the result is dereferenced unchecked. A
    // child of another class makes the reference cast throw std::bad_cast, which fails the test.
    static ATabBrowser& Pane(win::Window& view, int id) {
        return dynamic_cast<ATabBrowser&>(*view.Child(id));
    }

    std::unique_ptr<RequestInfo> info_;
    std::unique_ptr<RequestMessageView> list_;
    std::unique_ptr<RequestMessageViewExp> detail_;
};

// The scripted text holds two ##LABEL marks, Request and Partner, and the pane turns them into two
// pages. The side set beforehand travels in the record's kind.
TEST_F(RequestViewsTest, RequestInfoShowsTheServersDisplay) {
    auto& info = OpenView(info_, {0, 0, 720, 420});
    info.SetSide("LEND");
    Display(12, "##LABEL Request##<p>A request</p>##LABEL Partner##<p>Lender</p>");
    EXPECT_EQ(info.ShowRequest("LIB01", 12), 1);
    const auto sent = Sent<C0872Record>(0);
    EXPECT_EQ(sent->requestNumber, 12);
    EXPECT_EQ(sent->kind, "LEND");
    EXPECT_EQ(Pane(info, RequestInfo::kPane).PageCount(), 2);
    EXPECT_EQ(info.IsFormEnabled(), 1);
    Snapshot(info, "RequestInfo");
}

// Request number 0 means no request: ShowRequest returns 0 before contacting the server, and the
// form stays disabled with an empty pane.
TEST_F(RequestViewsTest, RequestInfoWithoutARequestAsksNothing) {
    auto& info = OpenView(info_, {0, 0, 720, 420});
    EXPECT_EQ(info.ShowRequest("LIB01", 0), 0);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(info.IsFormEnabled(), 0);
    EXPECT_EQ(Pane(info, RequestInfo::kPane).PageCount(), 0);
}

// Request 12 loads first so that there is something to clear. The load of 13 then fails with
// status 4, which empties the pane, yet the view reports 13 and not 12 as its shown number.
TEST_F(RequestViewsTest, RequestInfoAfterAFailurePushesTheRequestItFailedOn) {
    auto& info = OpenView(info_, {0, 0, 720, 420});
    Display(12, "<p>twelve</p>");
    info.ShowRequest("LIB01", 12);
    // The answer has to be queued before the failing call, because the message box opens inside
    // ShowRequest.
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(info.ShowRequest("LIB01", 13), 0);
    EXPECT_EQ(Pane(info, RequestInfo::kPane).PageCount(), 0);
    EXPECT_EQ(info.IsFormEnabled(), 0);
    EXPECT_EQ(info.ShownNumber(), 13);
    EXPECT_EQ(info.ShownLibrary(), "LIB01");
}

// A message line: shown columns, then message number, request number, type, sort text.
std::string MessageLine(long message, long request, const std::string& type, const std::string& sort) {
    // The fields take 9 + 9 + 2 + 8 = 28 characters plus the terminator, so 40 bytes suffice.
    // Message 5, request 12, type 19 and sort text 20260102 give 0000000050000000121920260102. The
    // widths are minimums: a longer value would push the later fields out of place.
    char key[40];
    std::snprintf(key, sizeof key, "%09ld%09ld%-2s%-8s", message, request, type.c_str(), sort.c_str());
    return wire::ComposeListLine({{30, std::to_string(request)}, {70, "Message " + std::to_string(message)}},
                                 key);
}
// The column line has the same two widths as the message lines, but an empty key because it stands
// for no message.
std::string MessageHeader() {
    return wire::ComposeListLine({{30, "Request"}, {70, "Message"}}, "");
}

// Adds the message list and its detail view, wired together, with helpers that script the server
// and drive the list as a user would.
class MessageViewsTest : public RequestViewsTest {
  protected:
    // Side 0 is borrowing and 1 is lending. Each view is given a pointer to the other, so both
    // must exist before the linking calls. The code RC set here comes back as messageCode in the
    // list request.
    void OpenPair(int side) {
        auto& list = OpenView(list_, {0, 0, 720, 200});
        auto& detail = OpenView(detail_, {0, 200, 720, 420});
        list.SetSide(side);
        list.SetDetailView(&detail);
        detail.SetListView(&list);
        list.SetListCode("RC");
    }
    // Scripts the list reply for both sides alike, so the side given to OpenPair decides which one
    // is used. The list request is keyed BORROW or LEND, while the message display is keyed BOR or
    // LEND.
    void Messages(const std::vector<std::string>& lines) {
        Reply<C0878Record>(list_ && false ? "" : "BORROW", [=](C0878Record& r) {
            // The count includes the column line, so a header with two messages gives 3 although
            // the list box shows 2.
            r.entryCount = static_cast<long>(lines.size());
            r.entries = Entries(lines);
        });
        Reply<C0878Record>("LEND", [=](C0878Record& r) {
            r.entryCount = static_cast<long>(lines.size());
            r.entries = Entries(lines);
        });
        // The page text repeats the number asked for, so a request of any number gets a display.
        Answer<C0872Record>("GET", [](const C0872Record& asked, C0872Record& r) {
            r.display = "##LABEL Request##<p>request " + std::to_string(asked.requestNumber) + "</p>";
        });
        Answer<C0882Record>(
            "", [](const C0882Record&, C0882Record& r) { r.data = "##LABEL Message##<p>page</p>"; });
        for (const char* kind : {"BOR", "LEND"})
            Answer<C0882Record>(
                kind, [](const C0882Record&, C0882Record& r) { r.data = "##LABEL Message##<p>page</p>"; });
    }
    AListBox& List() { return dynamic_cast<AListBox&>(*list_->Child(RequestMessageView::kList)); }
    // An index of -1 clears the selection of every line, so an empty list of lines leaves none
    // selected. Setting the selection from code raises no notification, hence the direct call to
    // OnSelChange.
    void SelectLines(std::initializer_list<int> lines) {
        List().SetSel(-1, false);
        for (int i : lines) List().SetSel(i, true);
        list_->OnSelChange();
    }
    bool Enabled(int id) { return list_->Child(id)->IsEnabled(); }
    // A button of the list view pressed, as its click reaches the view.
    void Click(int id) { list_->Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0); }
};

// A reply with only the column line leaves an empty list. With no line to choose, Dismiss is
// disabled and the detail view asks for no request display.
TEST_F(MessageViewsTest, OneLineOnlyIsTheColumnFormat) {
    OpenPair(0);
    Messages({MessageHeader()});
    list_->RefreshForm();
    EXPECT_EQ(List().LineCount(), 0);
    EXPECT_FALSE(Enabled(RequestMessageView::kDismiss));
    EXPECT_EQ(Pane(*detail_, RequestMessageViewExp::kRequestPane).PageCount(), 0);
    EXPECT_EQ(SentOf<C0872Record>("C0872").size(), 0u);
}

TEST_F(MessageViewsTest, TheFirstLineIsChosenAndItsRequestShown) {
    OpenPair(1);
    Messages({MessageHeader(), MessageLine(5, 12, "19", "20260102"), MessageLine(6, 13, "20", "20260101")});
    list_->RefreshForm();
    EXPECT_EQ(SentOf<C0878Record>("C0878", "LEND").front()->messageCode, "RC");
    EXPECT_EQ(List().LineCount(), 2);
    // The key is cut at fixed offsets: the nine digits from position 0 read 5, the message, and
    // the nine from position 9 read 12, the request.
    EXPECT_EQ(list_->Key().number0, 5);
    EXPECT_EQ(list_->Key().number9, 12);
    // The lending side answers its partner's messages of type 19.
    EXPECT_TRUE(Enabled(RequestMessageView::kMessage));
    const auto gets = SentOf<C0872Record>("C0872", "GET");
    ASSERT_FALSE(gets.empty());
    EXPECT_EQ(gets.back()->requestNumber, 12);
    EXPECT_EQ(gets.back()->kind, "LEND");
    EXPECT_GT(Pane(*detail_, RequestMessageViewExp::kRequestPane).PageCount(), 0);
    Snapshot(*list_, "RequestMessageView");
    Snapshot(*detail_, "RequestMessageViewExp");
    SelectLines({1});
    EXPECT_FALSE(Enabled(RequestMessageView::kMessage));
    SelectLines({0, 1});
    EXPECT_FALSE(Enabled(RequestMessageView::kMessage));
    EXPECT_TRUE(Enabled(RequestMessageView::kSelect));
}

// After the refresh the first line alone is selected, so the first click opens a single request.
// The three lines then sort by date as 13 (0101), 12 (0103) and 12 (0105); the repeated 12 is
// dropped, leaving 13, 12.
TEST_F(MessageViewsTest, SelectOneOrSeveralWithoutRepeatsInSortOrder) {
    OpenPair(0);
    Messages({MessageHeader(), MessageLine(5, 12, "20", "20260105"), MessageLine(6, 13, "20", "20260101"),
              MessageLine(7, 12, "RC", "20260103")});
    list_->RefreshForm();
    Click(RequestMessageView::kSelect);
    ASSERT_EQ(desk_.shown.size(), 1u);
    EXPECT_EQ(desk_.shown[0].call, "BorrowingSet");
    EXPECT_EQ(desk_.shown[0].mode, "MSBORROW");
    EXPECT_EQ(desk_.shown[0].code, "20");
    EXPECT_EQ(desk_.shown[0].number, 12);
    EXPECT_EQ(desk_.shown[0].message, 5);
    SelectLines({0, 1, 2});
    Click(RequestMessageView::kSelect);
    ASSERT_EQ(desk_.shown.size(), 2u);
    EXPECT_EQ(desk_.shown[1].call, "BorrowingList");
    EXPECT_EQ(desk_.shown[1].mode, "MGBORROW");
    EXPECT_EQ(desk_.shown[1].code, "RC");  // the last selected line's type
    EXPECT_EQ(desk_.shown[1].numbers, (std::vector<long>{13, 12}));
}

// One message is dismissed through C0873, several through a single C0862 carrying message numbers
// in sort order: 6 (0101) before 5 (0105). Each dismissal empties the list and focuses the tree
// once more.
TEST_F(MessageViewsTest, DismissOneSeveralAndNone) {
    OpenPair(0);
    Messages({MessageHeader(), MessageLine(5, 12, "20", "20260105"), MessageLine(6, 13, "20", "20260101")});
    list_->RefreshForm();
    Click(RequestMessageView::kDismiss);
    auto dismissed = SentOf<C0873Record>("C0873", "DISMISS");
    ASSERT_EQ(dismissed.size(), 1u);
    EXPECT_EQ(dismissed[0]->messageNumber, 5);
    EXPECT_EQ(dismissed[0]->requestNumber, 12);
    EXPECT_EQ(dismissed[0]->kind, "BOR");
    EXPECT_EQ(List().LineCount(), 0);
    EXPECT_EQ(desk_.treeFocused, 1);

    // The dismissal emptied the list, so it has to be loaded again before lines can be selected.
    list_->RefreshForm();
    SelectLines({0, 1});
    Click(RequestMessageView::kDismiss);
    const auto ds = SentOf<C0862Record>("C0862", "DS");
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(ds[0]->numberCount, 2);
    EXPECT_EQ(ds[0]->numbers[0], 6);
    EXPECT_EQ(ds[0]->numbers[1], 5);

    // None selected: nothing is sent, the list empties and the tree has the focus.
    list_->RefreshForm();
    SelectLines({});
    // Counted after the refresh, which sends requests of its own, so that the comparison covers
    // the click alone.
    const auto before = server.Requests().size();
    Click(RequestMessageView::kDismiss);
    EXPECT_EQ(server.Requests().size(), before);
    EXPECT_EQ(List().LineCount(), 0);
    EXPECT_EQ(desk_.treeFocused, 3);
}

TEST_F(MessageViewsTest, AnsweringAMessageOnAFreshRecordWithTheNotesDismissFlag) {
    for (bool dismiss : {true, false}) {
        server.ClearReplies();
        OpenPair(0);
        Messages({MessageHeader(), MessageLine(5, 12, "20", "20260105")});
        list_->RefreshForm();
        // An earlier supplier operation left values in the shared record.
        requests::C0868Request::Instance().GetRecord().partnerCode = "OLDPARTNER";
        // OK stays disabled while the note is empty. Text set from code does not refresh the
        // button here, so UpdateOk is called before pressing it. The dismiss box starts checked,
        // and only the second round clears it.
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_FALSE(d.Child(win::cmd::Ok)->IsEnabled());
            d.Child(MessageNoteDlg::kNote)->SetText("Please renew");
            dynamic_cast<MessageNoteDlg&>(d).UpdateOk();
            if (!dismiss)
                dynamic_cast<win::Button&>(*d.Child(MessageNoteDlg::kDismiss)).SetCheck(0);
            Press(d, win::cmd::Ok);
        });
        // Sent requests pile up over both rounds, so the check takes the difference and the first
        // round's dismissal does not count in the second.
        const auto dismissedBefore = SentOf<C0873Record>("C0873", "DISMISS").size();
        Click(RequestMessageView::kMessage);
        const auto sent = SentOf<requests::C0868Record>("C0868", "MSG");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()->note, "Please renew");
        EXPECT_EQ(sent.back()->requestNumber, 12);
        // The blank shows that the leftover OLDPARTNER was cleared before the send.
        EXPECT_EQ(sent.back()->partnerCode, "");
        EXPECT_EQ(desk_.loaded.back(), "BorMsg");
        EXPECT_EQ(SentOf<C0873Record>("C0873", "DISMISS").size() - dismissedBefore, dismiss ? 1u : 0u);
        EXPECT_TRUE(desk_.printed.empty());
    }
}

// The detail view needs two answers, the request and the message. When either fails, the pane
// whose display did arrive is emptied as well, and the user sees one box, not one for each pane.
TEST_F(MessageViewsTest, EitherDisplayFailingShowsOneErrorAndEmptiesBothPanes) {
    OpenPair(0);
    Messages({MessageHeader(), MessageLine(5, 12, "20", "20260105")});
    list_->RefreshForm();
    ASSERT_GT(Pane(*detail_, RequestMessageViewExp::kMessagePane).PageCount(), 0);
    for (const char* failing : {"C0872", "C0882"}) {
        server.ClearReplies();
        if (std::string(failing) == "C0872") {
            Status("C0872", "GET", 7, "Gone");
            Answer<C0882Record>("BOR",
                                [](const C0882Record&, C0882Record& r) { r.data = "##LABEL B##<p>y</p>"; });
        } else {
            Answer<C0872Record>(
                "GET", [](const C0872Record&, C0872Record& r) { r.display = "##LABEL A##<p>x</p>"; });
            Status("C0882", "BOR", 7, "Gone");
        }
        script_->AnswerMessageBox(win::cmd::Ok);
        const auto boxes = script_->MessageBoxes().size();
        EXPECT_EQ(detail_->ShowRequest("LIB01", 12, "BOR"), 0) << failing;
        EXPECT_EQ(script_->MessageBoxes().size(), boxes + 1) << failing;
        EXPECT_EQ(Pane(*detail_, RequestMessageViewExp::kMessagePane).PageCount(), 0);
        EXPECT_EQ(Pane(*detail_, RequestMessageViewExp::kRequestPane).PageCount(), 0);
    }
}

TEST_F(MessageViewsTest, RightToLeftSnapshots) {
    // Switched before the views are opened, so they are built in the right-to-left layout.
    UseRightToLeft();
    OpenPair(1);
    Messages({MessageHeader(), MessageLine(5, 12, "19", "20260102"), MessageLine(6, 13, "20", "20260101")});
    list_->RefreshForm();
    Snapshot(*list_, "RequestMessageView");
    Snapshot(*detail_, "RequestMessageViewExp");
    auto& info = OpenView(info_, {0, 0, 720, 420});
    Display(12, "##LABEL Request##<p>A request</p>##LABEL Partner##<p>Lender</p>");
    info.ShowRequest("LIB01", 12);
    Snapshot(info, "RequestInfo");
    for (bool rtl : {true, false}) {
        if (!rtl)
            languages_->SelectLanguage(0);
        std::string note, flag;
        // DoModal returns only once the dialog has ended, so the snapshot is taken from inside the
        // scripted callback, which then cancels.
        script_->OnDialog([&](win::Dialog& d) {
            d.Child(MessageNoteDlg::kNote)->SetText("Please renew");
            Snapshot(d, "MessageNoteDlg");
            Press(d, win::cmd::Cancel);
        });
        MessageNoteDlg(nullptr, note, flag).DoModal();
    }
}

}  // namespace
}  // namespace vorla::norrel::test
