// Bound lists against the stand-in server: placeholders for the lines not yet fetched,
// fetches posted by drawing (never run inside it), at most 40 lines per fetch, failure
// lines for a page that failed, and the printout of a partly fetched list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "ListDialog.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/DocumentServices.h"
#include "support/StandInServiceFixture.h"
#include "support/TextTablesSession.h"

using namespace vorla::win;
using vorla::requests::C0154Record;
using vorla::requests::C0154Request;

namespace {

std::string ServerLine(long number) {
    char text[32];
    std::snprintf(text, sizeof text, "Document %ld", number);
    return MakeLine({{100, text}}, std::to_string(number));
}

class BoundListTest : public vorla::test::StandInServiceFixture {
  protected:
    // The server wait dispatches the window messages, as the main window's does.
    vorla::WaitPump Pump() override {
        return [this] {
            ++pumps_;
            PumpWaitingMessages();
        };
    }
    void SetUp() override {
        StandInServiceFixture::SetUp();
        EnsureApplication();
        const auto tab = dir.path() / "root" / "vorlacom" / "tab";
        std::filesystem::copy(
            std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab", tab,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        std::ofstream(tab / "font.ini", std::ios::binary | std::ios::trunc)
            << "WindowControls       0000  FFFF  DejaVu Sans                    N N N 13 DEFAULT_CHARSET\n"
               "ListBox##            0000  FFFF  DejaVu Sans                    N N N 13 DEFAULT_CHARSET\n"
               "ListBox              0000  FFFF  DejaVu Sans                    N N N 13 DEFAULT_CHARSET\n";
        textTables_.emplace();
        UseManualClock(true);
        Answer<C0154Record>("", [this](const C0154Record& asked, C0154Record& r) {
            pages_.emplace_back(asked.firstPosition, asked.count);
            r.total = total_;
            if (fail_ || !DeliversPage(status_)) {
                r.header.returnStatus = fail_ ? 14 : status_;
                r.header.errorText = "no such set";
                r.count = 0;
                return;
            }
            r.header.returnStatus = status_;
            std::vector<std::string> entries{"001L0017100L01C01Title"};
            long count = std::min<long>(asked.count, total_ - asked.firstPosition + 1);
            for (long i = 0; i < count; ++i) entries.push_back(ServerLine(asked.firstPosition + i));
            r.count = std::max(0L, count);
            r.page = vorla::test::Entries(entries);
        });
        ASSERT_TRUE(request_.SetDocumentList("LIB01", {1, 2, 3}));
        dlg_ = std::make_unique<ListDialog>();
        ASSERT_TRUE(dlg_->CreateModeless());
    }
    void TearDown() override {
        if (dlg_ && dlg_->IsWindow())
            dlg_->Destroy();
        dlg_.reset();
        textTables_.reset();
        UseManualClock(false);
        StandInServiceFixture::TearDown();
    }
    // The first page fetched as a form does, then the list bound to it.
    void Bind(long total, int firstPage) {
        total_ = total;
        request_.FetchPage(out, 1, firstPage);
        ASSERT_EQ(out.status, 0);
        pages_.clear();
        List().SetOwnerData(&request_);
        List().FillFromOwner();
    }
    AListBox& List() { return dlg_->List(); }

    static bool DeliversPage(long status) { return status == 0 || status == 91 || status == 92; }

    long total_ = 0;
    bool fail_ = false;
    long status_ = 0;  // the status the server answers pages with
    int pumps_ = 0;
    std::vector<std::pair<long, long>> pages_;
    C0154Request request_;
    std::optional<vorla::test::TextTablesSession> textTables_;
    std::unique_ptr<ListDialog> dlg_;
    ScopedModalScript script_;
};

TEST_F(BoundListTest, PlaceholdersStandForTheLinesNotYetFetched) {
    Bind(120, 50);
    AListBox& l = List();
    ASSERT_EQ(l.LineCount(), 120);
    EXPECT_FALSE(l.IsEmptyLine(49));
    EXPECT_TRUE(l.IsEmptyLine(50));
    EXPECT_TRUE(l.IsEmptyLine(119));
    EXPECT_EQ(l.GetItemHeight(50), AListBox::kPlaceholderHeight);
    EXPECT_EQ(l.GetItemHeight(119), AListBox::kPlaceholderHeight);
    EXPECT_LT(l.GetItemHeight(0), AListBox::kPlaceholderHeight);
    EXPECT_EQ(l.GetText(0), "");  // no typing letters in a bound list
}

TEST_F(BoundListTest, ScrollingToAPlaceholderPostsOneFetchAroundIt) {
    Bind(120, 50);
    AListBox& l = List();
    l.SetTopIndex(80);
    const std::size_t before = server.Requests().size();
    // Drawing the list as the screen would.
    ASSERT_TRUE(SaveWindowImage(*dlg_, (dir.path() / "bound.png").string()));
    // Drawing only posted the fetch.
    EXPECT_EQ(server.Requests().size(), before);
    EXPECT_EQ(l.PendingFetches(), 1);
    PumpWaitingMessages();
    ASSERT_EQ(pages_.size(), 1u);
    const auto [first, count] = pages_[0];
    EXPECT_LE(count, 40);
    EXPECT_LE(first, 81);
    EXPECT_GE(first + count - 1, 81);
    EXPECT_FALSE(l.IsEmptyLine(80));
    std::string key;
    ASSERT_EQ(l.GetLineText(key, 80), 1);
    EXPECT_EQ(key, "81");
    EXPECT_EQ(l.PendingFetches(), 0);
    EXPECT_NE(std::find(dlg_->notices.begin(), dlg_->notices.end(), notify::ListSelChange),
              dlg_->notices.end());
}

TEST_F(BoundListTest, ASettledPictureShowsTheFetchedLinesAPersonSees) {
    Bind(120, 50);
    AListBox& l = List();
    l.SetTopIndex(80);
    // The fetch drawing posts runs before the picture is taken again.
    ASSERT_TRUE(SaveSettledWindowImage(*dlg_, (dir.path() / "settled.png").string()));
    EXPECT_FALSE(l.IsEmptyLine(80));
    EXPECT_EQ(l.PendingFetches(), 0);
}

TEST_F(BoundListTest, FetchRangesHoldAtMostFortyPlaceholders) {
    Bind(120, 50);
    AListBox& l = List();
    struct Case {
        int index;
        int first;
        int count;
    } cases[] = {{50, 50, 40}, {119, 80, 40}, {80, 60, 40}};
    for (const Case& c : cases) {
        int first = 0, count = 0;
        l.GetFetchRange(c.index, first, count);
        EXPECT_EQ(count, c.count) << c.index;
        EXPECT_LE(first, c.index);
        EXPECT_GE(first + count - 1, c.index);
    }
}

// A run longer than 40 loses its lines from the end with fewer placeholders beyond the
// asked line; where both ends hold as many, from the top.
TEST_F(BoundListTest, ALongRunIsCutFromTheShorterSideAndFromTheTopWhenEven) {
    Bind(200, 1);
    struct Case {
        int index;
        int first;
    } cases[] = {{100, 81}, {60, 41}, {30, 11}, {1, 1}, {199, 160}};
    for (const Case& c : cases) {
        int first = 0, count = 0;
        List().GetFetchRange(c.index, first, count);
        EXPECT_EQ(first, c.first) << c.index;
        EXPECT_EQ(count, 40) << c.index;
    }
}

TEST_F(BoundListTest, AFetchRequestedDuringAFetchWaitsForTheNextDrawing) {
    Bind(200, 50);
    AListBox& l = List();
    l.Post(kListFetchLines, 150);  // dispatched by the server wait below
    l.OnFetchLines(60, true);
    EXPECT_GT(pumps_, 0);
    EXPECT_EQ(pages_.size(), 1u);  // no fetch ran inside the other
    EXPECT_FALSE(l.IsEmptyLine(60));
    EXPECT_TRUE(l.IsEmptyLine(150));
    EXPECT_FALSE(l.IsFetching());
    PumpWaitingMessages();  // the message was taken during the wait: nothing is left to fetch
    EXPECT_TRUE(l.IsEmptyLine(150));
    EXPECT_EQ(pages_.size(), 1u);
}

TEST_F(BoundListTest, AFailingPageGivesFailureLines) {
    Bind(120, 50);
    fail_ = true;
    script_->AnswerMessageBox(cmd::Ok);
    AListBox& l = List();
    l.OnFetchLines(60, true);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(l.LineAt(60), FetchFailureLine(61));
    EXPECT_FALSE(l.IsEmptyLine(60));
}

// The statuses a page comes with, against each loader of a bound list: the fetch that
// scrolling posts and the placeholder run that a key read or a search loads. 91 and 92
// deliver a page as 0 does; any other status is a failure.
TEST_F(BoundListTest, EachLoaderTakesThePagesOfStatuses0_91And92) {
    const struct Case {
        long status;
        bool delivered;
    } cases[] = {{0, true}, {91, true}, {92, true}, {14, false}, {90, false}, {93, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        status_ = 0;
        List().FreeLines();
        Bind(120, 50);
        status_ = c.status;
        AListBox& l = List();
        // Scrolling to a placeholder.
        if (!c.delivered)
            script_->AnswerMessageBox(cmd::Ok);
        const std::size_t boxes = script_->MessageBoxes().size();
        l.OnFetchLines(60, true);
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.delivered ? 0u : 1u);
        std::string key;
        l.GetLineText(key, 60);
        if (c.delivered) {
            EXPECT_EQ(key, "61");
        } else {
            EXPECT_EQ(l.LineAt(60), FetchFailureLine(61));
        }
        // A run of placeholders loaded before its keys are read: shows nothing itself.
        vorla::requests::RequestResult result;
        EXPECT_EQ(l.FetchPlaceholderRun(110, result), c.delivered ? 0 : c.status);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(l.IsEmptyLine(110), !c.delivered);
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.delivered ? 0u : 1u);
    }
}

TEST_F(BoundListTest, AStoredTotalBeyondTheTableIsHeldToIt) {
    Bind(150000, 50);
    EXPECT_EQ(List().LineCount(), AListBox::kMaxLines);
    EXPECT_EQ(List().AddLine(MakeLine({{100, "more"}})), AListBox::kListBoxError);
    EXPECT_EQ(List().InsertLine(MakeLine({{100, "more"}}), 0), AListBox::kListBoxError);
    EXPECT_EQ(List().LineCount(), AListBox::kMaxLines);
}

TEST_F(BoundListTest, ThePrintoutShowsOneRowForARunOfPlaceholders) {
    Bind(12, 5);
    std::vector<ListPrintJob> printed;
    SetPrintHtmlFileHook([&printed](const ListPrintJob& job) { printed.push_back(job); });
    std::string path = List().PrintList();
    SetPrintHtmlFileHook(nullptr);
    std::ifstream in(path, std::ios::binary);
    std::string html((std::istreambuf_iterator<char>(in)), {});
    std::size_t rows = 0;
    for (std::size_t at = html.find("Data not retrieved"); at != std::string::npos;
         at = html.find("Data not retrieved", at + 1))
        ++rows;
    EXPECT_EQ(rows, 1u);
    EXPECT_NE(html.find("<tr>\n<td>Data not retrieved</td></tr></body>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>\nDocument 5\n</td>"), std::string::npos);
    EXPECT_EQ(printed.size(), 1u);
}

// The printout follows the print manager's default configuration and its rule: one
// character of vorlacom.ini, 0 to 4; "7" and "12" count as 0 (printed, the job runner
// started), also when the program's own ini says otherwise.
TEST_F(BoundListTest, ThePrintoutReadsTheDefaultConfigurationByTheManagersRule) {
    Bind(3, 3);
    struct Case {
        const char* common;
        const char* program;
        int mode;
        bool runner;
    } cases[] = {{"7", nullptr, 0, true}, {"12", nullptr, 0, true}, {"4", nullptr, 6, false},
                 {"3", nullptr, 3, false}, {"0", "3", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.common);
        WriteCommonSetting("Print", "DefaultPrintConfig", c.common);
        if (c.program != nullptr)
            WriteSetting("Print", "DefaultPrintConfig", c.program, 1);
        std::vector<ListPrintJob> printed;
        SetPrintHtmlFileHook([&printed](const ListPrintJob& job) { printed.push_back(job); });
        List().PrintList();
        SetPrintHtmlFileHook(nullptr);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].printMode, c.mode);
        EXPECT_EQ(printed[0].startJobRunner, c.runner);
    }
}

}  // namespace
