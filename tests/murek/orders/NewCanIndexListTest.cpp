// The new and cancelled orders on the index tab against the stand-in: the question
// before every search, the delete of one order, of many in portions of twenty line
// numbers, a failing portion, and the single-line commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/requests/OrderRequests.h"
#include "forms/AListBox.h"
#include "murek/orders/NewCanIndexList.h"
#include "murek/requests/OrderIndexLogRequests.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

// Builds one list line as the server sends it: a length field of four digits, the shown text, then
// the key with nine digits of document and five of sequence. "Orders" with its six letters gives
// the length 0019, and document 502 with sequence 1 gives the key 00000050200001.
std::string Line(const std::string& shown, long doc, long seq) {
    char length[8];
    std::snprintf(length, sizeof length, "%04zu", shown.size() + 13);
    char key[16];
    // The widths are minimums and the fourteen digits fit the buffer with their closing zero; a
    // larger number would shift the key's parts.
    std::snprintf(key, sizeof key, "%09ld%05ld", doc, seq);
    return std::string("001L") + length + "100L01C01" + shown + key;
}

class NewCanIndexListTest : public AcquisitionsFrameFixture {
  protected:
    // A failed assertion in SetUp keeps the test body from running, so the tests can use the frame
    // without checking it. The order text is for the page's display of a selected line.
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
        Reply<C0504Record>("ORDER", [](C0504Record& r) { r.displayText = "<p>order</p>"; });
    }
    // `count` orders, all lines on the first page.
    void Orders(int count) {
        // The maker runs at each request, long after Orders has returned, and therefore holds
        // count by value.
        server_->SetReplyMaker("C0517", "", [count](const std::string& request) {
            C0517Record asked;
            asked.SetImage(request);
            asked.Unpack();
            // The first entry is a heading with a zero key. It travels in the page but is left out
            // of the count below, so 3 orders make 4 entries and a count of 3.
            std::vector<std::string> lines{Line("Orders", 0, 0)};
            // A position of zero or less means from the start; positions are counted from one.
            const long from = asked.firstPosition > 0 ? asked.firstPosition : 1;
            // Ends at the last order or at the number of lines asked for, whichever comes first:
            // of 45 orders, 20 asked for from position 41 give 41 to 45. A negative number gives
            // no lines.
            for (long i = from; i <= count && i < from + std::max<long>(asked.count, 0); ++i)
                lines.push_back(Line("ORD-" + std::to_string(i), 500 + i, 1));
            C0517Record r;
            r.Clear();
            r.firstPosition = from;
            r.count = static_cast<long>(lines.size()) - 1;
            r.total = count;
            r.setText = "SET-1";
            r.page = vorla::test::Entries(lines);
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    // Showing the page starts a search, and the search asks first, so an answer must be queued
    // before each call. A failed assertion here ends this helper only, not the test that called
    // it.
    void Show() {
        frame_->ShowMainTab(3, 2);
        list_ = frame_->IndexPages().ViewAs<NewCanIndexList>("NewCanIndexList");
        ASSERT_NE(list_, nullptr);
    }
    // Unpacks each C0516 request in the order sent, single deletes and portions alike; callers
    // tell them apart by the subfunction.
    std::vector<std::unique_ptr<C0516Record>> Deletes() const {
        std::vector<std::unique_ptr<C0516Record>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0516") {
                auto r = std::make_unique<C0516Record>();
                r->SetImage(request.request);
                r->Unpack();
                out.push_back(std::move(r));
            }
        return out;
    }
    // A status other than zero makes the reply a failure with an error text, whatever count is
    // given with it.
    static vorla::test::ScriptedReply Deleted(long count, long status = 0) {
        C0516Record r;
        r.Clear();
        r.header.returnStatus = status;
        r.header.errorText = status != 0 ? "refused" : "";
        r.deletedCount = count;
        r.Pack();
        return vorla::test::ScriptedReply::FromRecord(r.Image());
    }
    // Counts over all boxes since the start of the test, so the search question of Show is among
    // them.
    int BoxesWith(const std::string& text) {
        int n = 0;
        for (const auto& box : script_->MessageBoxes()) n += box.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    // Null until Show has run. The view belongs to the frame's pages and is not deleted here.
    NewCanIndexList* list_ = nullptr;
};

TEST_F(NewCanIndexListTest, EverySearchAsksFirstAndNoKeepsTheLines) {
    Orders(3);
    script_->AnswerMessageBox(win::cmd::Yes);
    Show();
    ASSERT_EQ(list_->LineCount(), 3);
    EXPECT_EQ(list_->EntryCount(), 3);
    // The number is remembered because the first search has already asked; the No must leave it as
    // it is.
    const int asked = CountSent("C0517");
    script_->AnswerMessageBox(win::cmd::No);
    list_->Search();
    EXPECT_EQ(CountSent("C0517"), asked);
    EXPECT_EQ(list_->LineCount(), 3);
    // One question came from opening the page and one from Search, so the refusal did not skip the
    // asking.
    EXPECT_EQ(BoxesWith("Search the new and cancelled"), 2);
}

// A search the server refuses leaves no lines of the filter before: the request has lost
// their result set, and Delete all would name lines of no set.
TEST_F(NewCanIndexListTest, ARefusedSearchLeavesNoLinesToDelete) {
    Orders(3);
    script_->AnswerMessageBox(win::cmd::Yes);
    Show();
    ASSERT_EQ(list_->LineCount(), 3);
    vorla::test::ReturnFields refused;
    refused.status = 14;
    refused.errorText = "refused";
    // The queued reply is for the next search only and goes before the maker set by Orders, which
    // would again deliver three lines.
    server_->QueueReply("C0517", "", vorla::test::ScriptedReply::WithReturn(refused));
    script_->AnswerMessageBox(win::cmd::Yes);
    list_->Search();
    EXPECT_EQ(list_->LineCount(), 0);
    EXPECT_FALSE(list_->Child(NewCanIndexList::kDeleteAll)->IsEnabled());
    // The handler is called directly, past the disabled button, and no answer is queued: it has to
    // give up on the empty list before it asks or sends anything.
    list_->OnDeleteAll();
    EXPECT_TRUE(Deletes().empty());
}

TEST_F(NewCanIndexListTest, FortyFiveLinesGoInPortionsOfTwentyTwentyAndFive) {
    Orders(45);
    script_->AnswerMessageBox(win::cmd::Yes);
    Show();
    ASSERT_EQ(list_->LineCount(), 45);
    // One reply for each portion, 20 + 20 + 5 = 45. The counts in these replies add up to the
    // number in the result message.
    for (long n : {20L, 20L, 5L}) server_->QueueReply("C0516", "SELECTED", Deleted(n));
    script_->AnswerMessageBox(win::cmd::Yes);  // delete them
    script_->AnswerMessageBox(win::cmd::Ok);   // the result
    script_->AnswerMessageBox(win::cmd::No);   // no new search
    list_->OnDeleteAll();
    const auto deletes = Deletes();
    ASSERT_EQ(deletes.size(), 3u);
    const long sizes[] = {20, 20, 5};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(deletes[i]->header.subFunction, "SELECTED");
        EXPECT_EQ(deletes[i]->positionCount, sizes[i]) << i;
        // The line numbers are those of the result set, counted from one: the portions begin at 1,
        // 21 and 41. Lines deleted by an earlier portion do not move the numbers of the later
        // ones.
        EXPECT_EQ(deletes[i]->positions[0], static_cast<long>(i * 20 + 1)) << i;
        EXPECT_EQ(deletes[i]->setText, "SET-1");
    }
    EXPECT_EQ(list_->Text(), "Deleting orders: 45 of 45");
    EXPECT_EQ(BoxesWith("45 of 45 orders"), 1);
    // No answer may be left over, which proves that the confirmation, the result and the question
    // for a new search all came up.
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(NewCanIndexListTest, AFailingPortionCountsOnlyThePortionsBefore) {
    Orders(45);
    script_->AnswerMessageBox(win::cmd::Yes);
    Show();
    server_->QueueReply("C0516", "SELECTED", Deleted(20));
    // The second portion is refused with a status of 5. No third reply is prepared, since the
    // failure has to end the run with five lines unsent.
    server_->QueueReply("C0516", "SELECTED", Deleted(0, 5));
    script_->AnswerMessageBox(win::cmd::Yes);  // delete them
    script_->AnswerMessageBox(win::cmd::Ok);   // the failure
    script_->AnswerMessageBox(win::cmd::Ok);   // the result
    script_->AnswerMessageBox(win::cmd::No);   // no new search
    list_->OnDeleteAll();
    EXPECT_EQ(Deletes().size(), 2u);
    // The two numbers differ on purpose: the progress text counts the lines handed over, 20 + 20 =
    // 40, while the result box counts those the server confirmed, which are the first 20.
    EXPECT_EQ(list_->Text(), "Deleting orders: 40 of 45");
    EXPECT_EQ(BoxesWith("20 of 45 orders"), 1);
}

TEST_F(NewCanIndexListTest, OneSelectedLineTakesTheSingleRoadWithItsQuestions) {
    Orders(3);
    script_->AnswerMessageBox(win::cmd::Yes);
    Show();
    // An index of -1 clears every line, so the selection made by the page itself does not turn
    // this into a delete of two.
    list_->List().SetSel(-1, false);
    list_->List().SetSel(1, true);
    list_->OnSelect();
    // Index 1 is the second line, position 2, and so document 500 + 2.
    EXPECT_EQ(list_->SelectedDocument(), 502);
    // The reply reports claims instead of a finished delete, and this brings up the question
    // answered below.
    Reply<C0516Record>("SINGLE", [](C0516Record& r) { r.hasClaims = "Y"; });
    script_->AnswerMessageBox(win::cmd::No);  // not with its claims
    list_->OnDelete();
    const auto deletes = Deletes();
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0]->header.subFunction, "SINGLE");
    EXPECT_EQ(deletes[0]->documentNumber, 502);
    // The first request goes out unconfirmed. A Yes would lead to a second one with the
    // confirmation; after the No this one stays alone.
    EXPECT_EQ(deletes[0]->confirmed, "N");
}

TEST_F(NewCanIndexListTest, OpenAndPrintWantExactlyOneLine) {
    Orders(3);
    script_->AnswerMessageBox(win::cmd::Yes);
    Show();
    // Indexes 0 and 2 together make two selected lines, one too many for either command.
    list_->List().SetSel(0, true);
    list_->List().SetSel(2, true);
    list_->OnSelect();
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->AnswerMessageBox(win::cmd::Ok);
    list_->OnExpand();
    list_->OnPrint();
    // The question before the search and one message for each command make three.
    EXPECT_EQ(script_->MessageBoxes().size(), 3u);
    EXPECT_EQ(CountSent("C0508"), 0);
}

TEST_F(NewCanIndexListTest, TheListInBothDirections) {
    Orders(12);
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // Left to right has to come first, because the same frame is turned around for the second
    // round and is not turned back.
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // Each round opens the page again and is asked again, so one answer outside the loop would
        // not be enough.
        script_->AnswerMessageBox(win::cmd::Yes);
        Show();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-cancelled-") + direction + ".png")).string()));
    }
}

}  // namespace
