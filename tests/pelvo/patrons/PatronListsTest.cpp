// The patron's proxies, routing lists and activity summary in the circulation frame
// against the stand-in: paging, the switch to a linked patron, the summary's period.
#include <gtest/gtest.h>

#include "PatronFixture.h"
#include "core/WallClock.h"
#include "forms/ADateEdit.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "pelvo/desk/FirstOwnVirtual.h"
#include "pelvo/patrons/UserPatronLists.h"
#include "pelvo/requests/PatronRecords.h"
#include "requests/PatronLookupServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace rq = vorla::requests;

// Replies have to be scripted before Page() opens a tab, because opening it already sends the
// first request. The tests read counts and positions straight afterwards.
class PatronListsTest : public PatronFixture {
  protected:
    // The id follows the visible text, padded with blanks to 12 characters: "P0004" gets seven. It
    // must not be longer than 12, since the unsigned subtraction would wrap round.
    static std::string Proxy(const std::string& id) {
        return Line("Proxy " + id, id + std::string(12 - id.size(), ' '));
    }
    // Routing lines 1 .. total, `page` a reply, from the asked position.
    void ServeRouting(int total, int page, int status = 0) {
        // The request is decoded first, so the page depends on the position the client really
        // asked for. The lambda holds its numbers by copy because it runs after this method has
        // returned.
        server_->SetReplyMaker("C0465", "", [=](const std::string& request) {
            C0465Record r;
            r.SetImage(request);
            r.Unpack();
            // The first entry is the heading and is not counted as a list line: a page of 10
            // travels as 11 entries and shows 10.
            std::vector<std::string> lines{Line("Routing list", "")};
            const int from = static_cast<int>(r.startPosition);
            for (int i = from; i < from + page && i <= total; ++i) lines.push_back(std::to_string(i));
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
            // With 25 lines in pages of 10, a request from 11 gives 21 <= 25 and "Y", while one
            // from 21 gives 31 and "N".
            r.moreFlag = from + page <= total ? "Y" : "N";
            r.header.returnStatus = status;
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    // Reads the start positions back out of the recorded requests, so a test can check the whole
    // paging sequence and not just the last step.
    std::vector<long> Positions() const {
        std::vector<long> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0465") {
                C0465Record r;
                r.SetImage(request.request);
                r.Unpack();
                out.push_back(r.startPosition);
            }
        return out;
    }
    // Sends the form the notification for further lines directly, so no test has to scroll the
    // list to its end.
    static void EndReached(ABaseFormView& form, int list) {
        form.Send(win::msg::Command, win::MakeWParam(list, kListWantsMoreAfter), 0);
    }
    template <class V>
    V& Page(int id, const char* name) {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, id);
        auto* view = frame_->UserPages().ViewAs<V>(name);
        EXPECT_NE(view, nullptr);
        return *view;
    }
};

TEST_F(PatronListsTest, AnEmptyProxyListLeavesPatronDisabled) {
    Reply<rq::C0109Record>("", [](rq::C0109Record& r) {
        // The count includes the heading, so 1 means a list without any proxies.
        r.entryCount = 1;
        r.entries = vorla::test::Entries({Line("Proxy", "")});
        r.more = "N";
    });
    auto& proxies = Page<UserProxy>(7, "UserProxy");
    EXPECT_EQ(proxies.List().LineCount(), 0);
    EXPECT_FALSE(Enabled(proxies, UserProxy::kPatron));
    // Nothing more to ask for.
    const int sent = CountSent("C0109");
    EndReached(proxies, UserProxy::kList);
    EXPECT_EQ(CountSent("C0109"), sent);
    // The command reaches nothing while the button is disabled.
    EXPECT_FALSE(CallFirstOwnVirtual(proxies, UserProxy::kPatron));
}

TEST_F(PatronListsTest, PatronOpensTheLinkedPatronAtNodeTen) {
    Reply<rq::C0109Record>("", [](rq::C0109Record& r) {
        r.entryCount = 3;
        r.entries = vorla::test::Entries({Line("Proxy", ""), Proxy("P0004"), Proxy("P0007")});
        r.more = "N";
    });
    Reply<C0463Record>("", [](C0463Record& r) {
        r.patronId = "P0004";
        r.displayText = "Dan Holder";
    });
    auto& proxies = Page<UserProxy>(7, "UserProxy");
    ASSERT_EQ(proxies.List().LineCount(), 2);
    EXPECT_TRUE(Enabled(proxies, UserProxy::kPatron));
    // The test selects no line itself: the button works on P0004 because the first line is already
    // selected once the list is loaded.
    Click(proxies, UserProxy::kPatron);
    EXPECT_EQ(Context().patronId, "P0004");
    EXPECT_EQ(SentLast<C0463Record>("C0463")->patronKey, "P0004");
}

TEST_F(PatronListsTest, ARepeatedBoundaryLineIsShownOnce) {
    server_->SetReplyMaker("C0109", "", [this](const std::string& request) {
        rq::C0109Record r;
        r.SetImage(request);
        r.Unpack();
        std::vector<std::string> lines{Line("Proxy", "")};
        // An empty start key marks the first page. Any other key gets the second page, which ends
        // the list with "N".
        if (r.startKey.empty()) {
            lines.insert(lines.end(), {Proxy("P0002"), Proxy("P0003")});
            r.more = "Y";
        } else {
            // P0003 closes the first page and opens the second, as happens when the server starts
            // at the key it is given and includes it.
            lines.insert(lines.end(), {Proxy("P0003"), Proxy("P0004")});
            r.more = "N";
        }
        r.entryCount = static_cast<long>(lines.size());
        r.entries = vorla::test::Entries(lines);
        r.Pack();
        return vorla::test::ScriptedReply::FromRecord(r.Image());
    });
    auto& proxies = Page<UserProxy>(7, "UserProxy");
    EndReached(proxies, UserProxy::kList);
    EXPECT_EQ(SentLast<rq::C0109Record>("C0109")->startKey, "P0003");
    // Two lines and two lines make three, because the repeated P0003 is dropped.
    EXPECT_EQ(proxies.List().LineCount(), 3);
}

TEST_F(PatronListsTest, RoutingPagesFromTheNextPositionAndAFailedPageAddsNothing) {
    ServeRouting(25, 10);
    auto& routing = Page<UserRoutList>(9, "UserRoutList");
    EXPECT_EQ(routing.List().LineCount(), 10);
    EndReached(routing, UserRoutList::kList);
    EXPECT_EQ(routing.List().LineCount(), 20);
    // The next start is one past the lines already shown: 10 shown, so 11 is asked for.
    EXPECT_EQ(Positions(), (std::vector<long>{1, 11}));
    ServeRouting(25, 10, 12);
    EndReached(routing, UserRoutList::kList);
    EXPECT_EQ(routing.List().LineCount(), 20);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(PatronListsTest, RoutingStopsWhereThePositionNoLongerFits) {
    // Pages of 3333 start at 1, 3334 and 6667 and fill the list to 9999 lines. The next start
    // would be 10000, the first with five digits, and although the server still reports more, no
    // fourth request goes out.
    ServeRouting(20000, 3333);
    auto& routing = Page<UserRoutList>(9, "UserRoutList");
    EndReached(routing, UserRoutList::kList);
    EndReached(routing, UserRoutList::kList);
    EXPECT_EQ(routing.List().LineCount(), 9999);
    EndReached(routing, UserRoutList::kList);
    EXPECT_EQ(Positions(), (std::vector<long>{1, 3334, 6667}));
}

TEST_F(PatronListsTest, TheSummaryRunsFromNewYearToTodayAndRefusesAReversedPeriod) {
    // The clock is fixed before the page opens, because the default period is taken from it then:
    // 14 June 2026 gives 1 January to 14 June.
    vorla::ScopedWallClock clock(vorla::ScopedWallClock::LocalTime(20260614, 3600));
    // Each of the two ##LABEL marks starts a page of its own in the browser, hence the page count
    // of 2 below.
    Reply<rq::C0179Record>("", [](rq::C0179Record& r) { r.summary = "##LABEL Loans##<p>3 loans</p>##LABEL Fines##<p>none</p>"; });
    auto& summary = Page<UserSummary>(18, "UserSummary");
    auto sent = SentLast<rq::C0179Record>("C0179");
    EXPECT_EQ(sent->fromDate, 20260101);
    EXPECT_EQ(sent->toDate, 20260614);
    auto* browser = dynamic_cast<ATabBrowser*>(summary.Child(UserSummary::kBrowser));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->PageCount(), 2);

    // A period of a single day is the boundary case: equal dates are accepted and sent as they
    // stand.
    dynamic_cast<ADateEdit*>(summary.Child(UserSummary::kFromDate))->SetDateField(20260301);
    dynamic_cast<ADateEdit*>(summary.Child(UserSummary::kToDate))->SetDateField(20260301);
    Click(summary, UserSummary::kRefresh);
    EXPECT_EQ(SentLast<rq::C0179Record>("C0179")->fromDate, 20260301);
    EXPECT_EQ(SentLast<rq::C0179Record>("C0179")->toDate, 20260301);

    const int asked = CountSent("C0179");
    // The end, 1 February, now lies before the start, 1 March. Refresh must answer with one
    // message box and send nothing, so the request count taken just before stays the same.
    dynamic_cast<ADateEdit*>(summary.Child(UserSummary::kToDate))->SetDateField(20260201);
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(summary, UserSummary::kRefresh);
    EXPECT_EQ(CountSent("C0179"), asked);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

}  // namespace
