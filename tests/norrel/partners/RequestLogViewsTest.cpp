// The log list of a request and its entry form headless against the stand-in
// server, with a small log behind C0873 and C0876.
#include "norrel/partners/RequestLogViews.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "PartnerFixture.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/CheckLists.h"
#include "norrel/partners/requests/MessageServices.h"
#include "requests/SessionServices.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {
namespace {

using vorla::test::Entries;

// Record fields come back padded with blanks; this cuts them at the end only. A text of nothing
// but blanks becomes empty.
std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

struct LogEntry {
    long number, date;
    std::string type, note;
};

class RequestLogViewsTest : public PartnerFixture {
  protected:
    void SetUp() override {
        PartnerFixture::SetUp();
        // The reply starts from the request's own image, so fields that are not filled here go
        // back as they came. Unpack has to precede the filling and Pack has to follow it, or the
        // image would lack the codes.
        server.SetReplyMaker("C0104", "", [](const std::string& request) {
            requests::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            vorla::test::FillCodeList(r, {{"1", "Status", "ST"}, {"2", "Staff note", "MN"}});
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        // Sixty entries are more than the view loads at once, and entry 2 alone has an action
        // date.
        for (long i = 1; i <= 60; ++i) log_.push_back({i, i == 2 ? 20270105 : 0, "ST", "entry " + std::to_string(i)});
        // The two sides get different numbers, so a request sent for the wrong side shows up in
        // the checks.
        desk_.borrowing = 12;
        desk_.lending = 14;
        Answer<C0873Record>("", [this](const C0873Record& asked, C0873Record& r) {
            filters_.push_back(asked.listText);
            std::vector<std::string> lines;
            // Blanks on both ends make the search match whole codes: " ST " is found in " ST MN "
            // but not within a longer code. A blank filter, or one that contains ZZ, lists
            // everything.
            const std::string filter = " " + asked.listText + " ";
            const bool all = Trim(asked.listText).empty() || filter.find(" ZZ ") != std::string::npos;
            for (const LogEntry& e : log_)
                if (all || filter.find(" " + e.type + " ") != std::string::npos) {
                    char key[32];
                    // The key is nine digits of number and eight of date, so entry 1 without a
                    // date gives 00000000100000000.
                    std::snprintf(key, sizeof key, "%09ld%08ld", e.number, e.date);
                    lines.push_back(wire::ComposeListLine({{20, e.type}, {80, e.note}}, key));
                }
            // The column heading is the first line of a page and carries no key. It is left out of
            // the count below.
            std::vector<std::string> page{wire::ComposeListLine({{20, "Type"}, {80, "Note"}}, "")};
            // Positions count from 1, and a first position of 0 yields the heading alone. Asked
            // for 50 lines from 51, the loop runs from index 50 to 59 and adds ten.
            for (long i = asked.firstPosition - 1;
                 asked.firstPosition > 0 && i < static_cast<long>(lines.size()) && i < asked.firstPosition - 1 + asked.count; ++i)
                page.push_back(lines[static_cast<std::size_t>(i)]);
            r.total = static_cast<long>(lines.size());
            r.count = static_cast<long>(page.size()) - 1;
            r.selectedPosition = lines.empty() ? 0 : 1;
            r.page = Entries(page);
        });
        Answer<C0876Record>("", [this](const C0876Record& asked, C0876Record& r) {
            const std::string sub = Trim(asked.header.subFunction);
            // Both directions append to the same log. Numbering by size plus one keeps the link
            // between number and index, and the number goes back so that the view can select the
            // new entry.
            if (sub == "CREATE-OUT" || sub == "CREATE-IN") {
                const long number = static_cast<long>(log_.size()) + 1;
                log_.push_back({number, asked.actionDate, Trim(asked.entryType), Trim(asked.userNote)});
                r.requestNumber = number;
            } else if (sub == "GET") {
                // For GET, PUT and RESET-DATE the request number field holds the number of the log
                // entry, which must lie between 1 and the size of the log. For the two creates it
                // holds the loan request's number instead.
                r.systemNote = "system " + std::to_string(asked.requestNumber);
                r.userNote = log_[static_cast<std::size_t>(asked.requestNumber - 1)].note;
                r.entryType = log_[static_cast<std::size_t>(asked.requestNumber - 1)].type;
            } else if (sub == "PUT") {
                log_[static_cast<std::size_t>(asked.requestNumber - 1)].note = Trim(asked.userNote);
            } else if (sub == "RESET-DATE") {
                log_[static_cast<std::size_t>(asked.requestNumber - 1)].date = 0;
            }
        });
    }
    void TearDown() override {
        // The views must go before the base class destroys their parent frame and clears the
        // tables.
        list_.reset();
        detail_.reset();
        PartnerFixture::TearDown();
    }
    void Open(int mode = 0) {
        list_ = std::make_unique<RequestLog>();
        detail_ = std::make_unique<RequestLogExpand>();
        ASSERT_TRUE(list_->CreateView(frame_, 1, {0, 0, 720, 200}));
        ASSERT_TRUE(detail_->CreateView(frame_, 2, {0, 200, 720, 420}));
        // The form is linked before the first refresh, so the entry selected by that refresh
        // reaches it. The mode, 0 for borrowing or 1 for lending, also has to be set by then.
        list_->LinkDetail(detail_.get());
        list_->SetMode(mode);
        list_->Send(win::msg::LanguageChanged);
        detail_->Send(win::msg::LanguageChanged);
        list_->RefreshForm();
    }
    void Click(win::Window& form, int id) { form.Send(win::msg::Command, static_cast<win::WParam>(id), 0); }
    void Select(int line) {
        // Setting the line is followed by a direct call of the handler that loads the entry into
        // the form.
        list_->List().SetCurSel(line);
        list_->OnSelection();
    }

    std::vector<LogEntry> log_;
    std::vector<std::string> filters_;
    std::unique_ptr<RequestLog> list_;
    std::unique_ptr<RequestLogExpand> detail_;
};

TEST_F(RequestLogViewsTest, TheLogOfTheCurrentRequestAndItsFirstEntry) {
    Open();
    EXPECT_EQ(list_->List().LineCount(), 60);
    EXPECT_EQ(list_->SelectedEntry(), 1);
    EXPECT_EQ(detail_->Child(RequestLogExpand::kUserNote)->Text(), "entry 1");
    EXPECT_EQ(detail_->Child(RequestLogExpand::kSystemNote)->Text(), "system 1");
    EXPECT_FALSE(list_->Child(RequestLog::kDeleteDate)->IsEnabled());  // no action date
    Select(1);
    EXPECT_TRUE(list_->Child(RequestLog::kDeleteDate)->IsEnabled());
    Click(*list_, RequestLog::kDeleteDate);
    EXPECT_EQ(log_[1].date, 0);
    EXPECT_EQ(list_->SelectedEntry(), 2);
    EXPECT_FALSE(list_->Child(RequestLog::kDeleteDate)->IsEnabled());
    for (bool rtl : {false, true}) {
        if (rtl) {
            UseRightToLeft();
            list_->Send(win::msg::LanguageChanged);
            detail_->Send(win::msg::LanguageChanged);
        }
        Snapshot(*list_, "RequestLog");
        Snapshot(*detail_, "RequestLogExpand");
    }
}

// A log that cannot be read again after a date reset keeps no lines of before: the reset
// entry would still offer its date, and further lines would come from another filter.
TEST_F(RequestLogViewsTest, AFailedReloadAfterADateResetLeavesNoLines) {
    Open();
    Select(1);
    ASSERT_TRUE(list_->Child(RequestLog::kDeleteDate)->IsEnabled());
    // Only the list service is refused. The reset itself still succeeds, and what fails is the
    // reading that follows it.
    server.RefuseFromNowOn("C0873", "");
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(*list_, RequestLog::kDeleteDate);
    EXPECT_EQ(log_[1].date, 0);
    EXPECT_EQ(list_->List().LineCount(), 0);
    EXPECT_EQ(list_->SelectedEntry(), 0);
    EXPECT_FALSE(list_->Child(RequestLog::kDeleteDate)->IsEnabled());
    const auto resets = SentOf<C0876Record>("C0876", "RESET-DATE").size();
    // The handler is called directly, past the disabled button. With no entry selected it must
    // send nothing, so the count of resets stays the same.
    list_->OnDeleteActionDate();
    EXPECT_EQ(SentOf<C0876Record>("C0876", "RESET-DATE").size(), resets);
}

TEST_F(RequestLogViewsTest, WithoutARequestTheLogIsEmptyAndDisabled) {
    // No current request on the desk, set before Open, so that the first refresh already meets it.
    desk_.borrowing = 0;
    Open();
    EXPECT_EQ(list_->List().LineCount(), 0);
    EXPECT_EQ(list_->IsFormEnabled(), 0);
    EXPECT_EQ(detail_->IsFormEnabled(), 0);
    EXPECT_TRUE(server.Requests().empty() || SentOf<C0873Record>("C0873").empty());
}

TEST_F(RequestLogViewsTest, TheFilterIsTheTickedTypesAndIsRefusedWhenTooLong) {
    Open();
    auto& types = dynamic_cast<AExp_ListCtrl&>(*list_->Child(RequestLog::kTypes));
    struct Case {
        const char* ticked;
        const char* sent;
    };
    // Nothing ticked sends an empty filter, which lists everything; the second case leaves MN in
    // force for the checks after the loop.
    for (const Case& c : {Case{"", ""}, Case{"MN", "MN"}}) {
        types.LoadFromText(c.ticked);
        Click(*list_, RequestLog::kFilter);
        EXPECT_EQ(Trim(filters_.back()), c.sent) << c.ticked;
    }
    EXPECT_EQ(list_->List().LineCount(), 0);  // no staff notes yet
    std::string many;
    // T0 to T9 take three characters each with their blank and T10 to T39 four, 150 in all. The
    // view must refuse this with a message, ask nothing, and keep the last accepted filter.
    for (int i = 0; i < 40; ++i) many += "T" + std::to_string(i) + " ";
    types.LoadFromText(many);
    const auto asked = filters_.size();
    script_->AnswerMessageBox(win::cmd::Ok);
    Click(*list_, RequestLog::kFilter);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(filters_.size(), asked);
    EXPECT_EQ(Trim(list_->FilterText()), "MN");
}

TEST_F(RequestLogViewsTest, ANewEntryUnderAHidingFilterIsShownAndSelected) {
    // The stored filter is written before Open, which reads it. It lets ST through and would hide
    // the staff note added below.
    WriteProgramGuiSysSetting("General", "BorFilterLogger", "ST ");
    Open();
    ASSERT_EQ(Trim(list_->FilterText()), "ST");
    Click(*list_, RequestLog::kAdd);
    ASSERT_EQ(detail_->State(), RequestLogExpand::kNew);
    EXPECT_EQ(list_->IsFormEnabled(), 0);
    detail_->Child(RequestLogExpand::kUserNote)->SetText("Call the lender");
    dynamic_cast<win::ComboBox&>(*detail_->Child(RequestLogExpand::kType)).SetCurSel(1);  // MN
    Click(*detail_, RequestLogExpand::kModify);
    const auto created = SentOf<C0876Record>("C0876", "CREATE-OUT");
    ASSERT_EQ(created.size(), 1u);
    // The create goes out with the current borrowing request, 12, and not with the number of an
    // entry.
    EXPECT_EQ(created[0]->requestNumber, 12);
    EXPECT_EQ(created[0]->actionDate, 0);  // no action date
    EXPECT_EQ(Trim(created[0]->entryType), "MN");
    // The new MN entry would not pass the ST filter, so the filter is dropped, both in the view
    // and in the stored setting.
    EXPECT_EQ(list_->FilterText(), "");
    // The question mark shows that the read really replaced the text; an empty start value would
    // pass even without a read.
    std::string saved = "?";
    ReadProgramGuiSysSetting("General", "BorFilterLogger", "", saved, 101, 0, 0);
    EXPECT_EQ(saved, "");
    EXPECT_EQ(list_->IsFormEnabled(), 1);
    // The new entry is number 61, behind the sixty of the start, so the list has to load further
    // lines to select it.
    EXPECT_EQ(list_->SelectedEntry(), 61);  // on a page not loaded before
    EXPECT_EQ(detail_->State(), RequestLogExpand::kShowing);
}

TEST_F(RequestLogViewsTest, ANoteChangedStaysOnItsEntry) {
    Open(1);
    Select(4);
    detail_->Child(RequestLogExpand::kUserNote)->SetText("changed");
    // The test sends the change notice for the note itself before it presses the button.
    detail_->Send(win::msg::ValueChanged, static_cast<win::WParam>(RequestLogExpand::kUserNote), 0);
    Click(*detail_, RequestLogExpand::kModify);
    EXPECT_EQ(log_[4].note, "changed");
    EXPECT_EQ(list_->SelectedEntry(), 5);
    const auto put = SentOf<C0876Record>("C0876", "PUT");
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(Trim(put[0]->kind), "LEND");
}

}  // namespace
}  // namespace vorla::norrel::test
