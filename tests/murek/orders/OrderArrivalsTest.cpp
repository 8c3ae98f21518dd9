// The arrivals of an order against the stand-in: the unit questions by totals, flags and
// order types, paging that ends when a server repeats itself, field errors, a new
// arrival whose answer never came, and the order's notes once per refresh.
#include <gtest/gtest.h>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/requests/OrderRequests.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "forms/ADateEdit.h"
#include "forms/AListBox.h"
#include "murek/orders/OrderArrivals.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "platform/win/Controls.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
using vorla::test::ReturnFields;
using vorla::test::ScriptedReply;
using vorla::test::ServerFault;

// The shown text is the fixed word "entry", whose five letters are the 5 in the length, so the
// field reads 0018. A different word needs a different number.
std::string Line(const std::string& key) {
    char length[8];
    std::snprintf(length, sizeof length, "%04d", 5 + 13);
    return std::string("001L") + length + "100L01C01" + "entry" + key;
}

// Nine digits of document, five of sequence and three of arrival make seventeen: Key(12, 1, 3) is
// 00000001200001003. With three digits the highest arrival number is 999.
std::string Key(long doc, long seq, long arrival) {
    char text[32];
    std::snprintf(text, sizeof text, "%09ld%05ld%03ld", doc, seq, arrival);
    return text;
}

class OrderArrivalsTest : public AcquisitionsFrameFixture {
  protected:
    // Sets the replies for everything the page reads about order 12. Calling it before Show
    // matters, since the type, the rush flag and the note are read when the order is opened.
    void Order(const char* type, const std::string& rush = "N", const std::string& note = "") {
        // The lambdas here hold the arguments by reference, which is right as long as Reply fills
        // the record during the call. One that is kept for later needs copies, as in Arrivals.
        for (const char* sub : {"ORDER", "DOC"})
            Reply<C0506Record>(sub, [&](C0506Record& r) {
                r.documentNumber = 12;
                r.orderSequence = 1;
                r.orderNumber = "ORD-12";
                r.orderType = type;
                r.open = "Y";
                r.description = "The river atlas";
            });
        Reply<C0503Record>("GET", [&](C0503Record& r) {
            r.documentNumber = 12;
            r.orderSequence = 1;
            r.rush = rush;
            r.libraryNote = note;
        });
        // The two dates differ so that a test can see which one is shown: the expected date is the
        // proposal for the next arrival, the current one is the order's date as it stands.
        Reply<C0515Record>("GET-EDA", [](C0515Record& r) {
            r.expectedDate = 20260401;
            r.currentExpectedDate = 20260315;
        });
        Reply<C0515Record>("GET", [](C0515Record& r) {
            r.units = 1;
            r.arrivalDate = 20260110;
            r.note = "shown";
        });
    }
    // The arrivals from the asked one on, `page` at a time; a repeating server sends its
    // first page whatever is asked.
    void Arrivals(long ordered, long reported, std::vector<long> sequences, std::size_t page = 50,
                  bool repeat = false) {
        // The sequences are kept in the member and read at every request, so a test can change
        // what the server holds after the page is open. The other arguments are copied into the
        // maker and stay fixed.
        arrivals_ = std::move(sequences);
        server_->SetReplyMaker("C0514", "", [=, this](const std::string& request) {
            C0514Record r;
            // The answer is built on the unpacked request, so fields not set below go back as they
            // were asked.
            r.SetImage(request);
            r.Unpack();
            std::vector<std::string> lines{"FORMAT"};
            for (long a : arrivals_)
                if ((repeat || a >= r.firstArrival) && lines.size() <= page)
                    lines.push_back(Line(Key(12, 1, a)));
            r.unitsOrdered = ordered;
            r.unitsReported = reported;
            r.unused4 = "N";
            // The format line counts here, so two arrivals are reported as three lines.
            r.listCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    void Show() {
        // An existing frame is kept, so calling Show again does not start a second one.
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        // The order's line has to be known to the server before OpenOrder asks for sequence 1 of
        // the title.
        TitleOrder(12, 1);
        frame_->OpenOrder(12, 1);
        frame_->ShowMainTab(0, 4);
        list_ = frame_->OrderPages().ViewAs<OrderArrivalList>("OrderArrivalList");
        form_ = frame_->OrderPages().ViewAs<OrderArrivalExpand>("OrderArrivalExpand");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
    }
    // Returns the arrival each list request started from, in the order sent, which makes the
    // paging visible as a row of numbers.
    std::vector<long> ArrivalPagesAsked() const {
        std::vector<long> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0514") {
                C0514Record r;
                r.SetImage(request.request);
                r.Unpack();
                out.push_back(r.firstArrival);
            }
        return out;
    }
    // A control that is missing or is not a button counts as unchecked, so a check for true also
    // proves that the button exists.
    bool Checked(int id) const {
        auto* b = dynamic_cast<const win::Button*>(form_->Child(id));
        return b != nullptr && b->GetCheck() == 1;
    }
    std::vector<std::string> Keys() {
        std::vector<std::string> out;
        for (const auto& box : script_->MessageBoxes()) out.push_back(box.text);
        return out;
    }

    // What the server holds at the moment; a change takes effect with the next list request.
    std::vector<long> arrivals_;
    OrderArrivalList* list_ = nullptr;
    OrderArrivalExpand* form_ = nullptr;
};

TEST(ArrivalKeyTest, ShortOrBrokenLinesGiveTheZeroKey) {
    EXPECT_EQ(ParseArrivalKey(Key(12, 3, 7)), (ArrivalKey{12, 3, 7, 0, 0, ""}));
    // No text, a key one digit short of seventeen, and a key without its arrival part. Each has to
    // give the zero key as a whole and not the parts that could still be read.
    for (const std::string& line :
         {std::string(), Key(12, 3, 7).substr(0, 16), std::string("00000001200001")})
        EXPECT_EQ(ParseArrivalKey(line), ArrivalKey{}) << line;
    // The length is right but the last three places are no digits, so the arrival number is zero.
    EXPECT_EQ(ParseArrivalKey("00000001200003XYZ").arrivalSequence, 0);
}

// The questions follow from comparing reported plus units with ordered, together with the complete
// flag; questions is the number of message boxes expected, each answered with Yes.
struct QuestionCase {
    const char* name;
    const char* type;
    long ordered, reported, units;
    bool complete;
    int questions;
};

class UnitQuestionsTest : public OrderArrivalsTest, public testing::WithParamInterface<QuestionCase> {};

TEST_P(UnitQuestionsTest, TheQuestionsFollowTotalsFlagsAndType) {
    const QuestionCase& c = GetParam();
    Order(c.type);
    Arrivals(c.ordered, c.reported, {});
    Show();
    list_->OnNew();
    ASSERT_EQ(form_->Mode(), 2);
    // The units are set after OnNew, which puts its own proposal into the field and would
    // overwrite an earlier value.
    form_->Child(OrderArrivalExpand::kUnits)->SetText(std::to_string(c.units));
    if (auto* b = dynamic_cast<win::Button*>(form_->Child(OrderArrivalExpand::kComplete)))
        b->SetCheck(c.complete ? 1 : 0);
    // Exactly the expected number of answers is queued, so a question too many finds none, and one
    // too few shows in the count of boxes below.
    for (int i = 0; i < c.questions; ++i) script_->AnswerMessageBox(win::cmd::Yes);
    Reply<C0515Record>("NEW", [](C0515Record& r) { r.arrivalNumber = 1; });
    form_->SaveArrival();
    EXPECT_EQ(static_cast<int>(script_->MessageBoxes().size()), c.questions);
    int news = 0;
    for (const auto& r : server_->Requests()) news += r.serviceCode == "C0515" && r.subFunction == "NEW";
    // After every Yes the arrival is still sent once, not once for each question.
    EXPECT_EQ(news, 1);
}

// Of 5 ordered, 6 units are too many and also cover the order without the flag, so two questions.
// 2 + 3 covers it: none with the flag, one without. 0 + 3 falls short: one with the flag, none
// without. Type O asks nothing, whatever the totals.
INSTANTIATE_TEST_SUITE_P(
    Totals, UnitQuestionsTest,
    testing::Values(QuestionCase{"MoreThanOrderedAndNotComplete", "M", 5, 0, 6, false, 2},
                    QuestionCase{"CoversAndComplete", "M", 5, 2, 3, true, 0},
                    QuestionCase{"CoversNotComplete", "M", 5, 2, 3, false, 1},
                    QuestionCase{"ShortButComplete", "M", 5, 0, 3, true, 1},
                    QuestionCase{"ShortNotComplete", "M", 5, 0, 3, false, 0},
                    QuestionCase{"TypeOMoreThanOrdered", "O", 5, 0, 6, false, 0},
                    QuestionCase{"TypeOShort", "O", 5, 0, 3, false, 0}),
    [](const testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

// A stored arrival: the order tree asks its texts again, so that its count of the arrivals
// follows.
TEST_F(OrderArrivalsTest, AStoredArrivalRefreshesTheOrderTreesTexts) {
    Order("M");
    Arrivals(5, 0, {});
    Show();
    const auto asked = [&] {
        int n = 0;
        for (const auto& r : server_->Requests()) n += r.serviceCode == "C0520" ? 1 : 0;
        return n;
    };
    // Opening the page has asked for the captions already, so the growth after the save is what
    // counts.
    const int before = asked();
    list_->OnNew();
    ASSERT_EQ(form_->Mode(), 2);
    form_->Child(OrderArrivalExpand::kUnits)->SetText("1");
    Reply<C0515Record>("NEW", [](C0515Record& r) { r.arrivalNumber = 1; });
    form_->SaveArrival();
    EXPECT_GT(asked(), before);
}

TEST_F(OrderArrivalsTest, ANoStopsTheSaveUnsent) {
    Order("M");
    Arrivals(5, 0, {});
    Show();
    list_->OnNew();
    // Nine units against five ordered are certain to bring up a question.
    form_->Child(OrderArrivalExpand::kUnits)->SetText("9");
    script_->AnswerMessageBox(win::cmd::No);
    form_->SaveArrival();
    // The count covers all subfunctions: OnNew has asked for the expected date once, and a sent
    // arrival would make it two.
    EXPECT_EQ(CountSent("C0515"), 1) << "only the expected date";
    // The form stays in the mode for a new arrival, so the entries can be corrected and saved
    // again.
    EXPECT_EQ(form_->Mode(), 2);
}

TEST_F(OrderArrivalsTest, NewProposesWhatIsOpenAndTypeOKeepsTheExpectedDate) {
    Order("O");
    // More reported than ordered leaves 2 - 5 = -3 open. The proposal stops at zero and does not
    // show a negative number.
    Arrivals(2, 5, {});
    Show();
    EXPECT_EQ(list_->List().LineCount(), 0);
    EXPECT_EQ(form_->Mode(), 0);
    list_->OnNew();
    ASSERT_EQ(form_->Mode(), 2);
    // The list is locked while a new arrival is being entered, so no other line can be selected
    // under the open form; OnCancel releases it.
    EXPECT_FALSE(list_->IsFormEnabled());
    EXPECT_EQ(form_->Child(OrderArrivalExpand::kUnits)->Text(), "0");
    EXPECT_TRUE(form_->Child(OrderArrivalExpand::kSaveGroup)->IsVisible());
    EXPECT_FALSE(form_->Child(OrderArrivalExpand::kComplete)->IsEnabled());
    EXPECT_TRUE(Checked(OrderArrivalExpand::kUpdateEda));
    // The box names the order's date as it stands, not the one proposed for the next arrival.
    const std::string caption = form_->Child(OrderArrivalExpand::kUpdateEda)->Text();
    EXPECT_NE(caption.find(ShownDate(20260315)), std::string::npos) << caption;
    EXPECT_EQ(caption.find(ShownDate(20260401)), std::string::npos) << caption;
    EXPECT_FALSE(form_->Child(OrderArrivalExpand::kEda)->IsEnabled());
    // While the date is to be kept the field is empty, which reads as 0; the proposal appears once
    // the box is cleared.
    EXPECT_EQ(dynamic_cast<ADateEdit*>(form_->Child(OrderArrivalExpand::kEda))->GetDateNumber(), 0);
    // Unchecked, the date of the next arrival can be given.
    dynamic_cast<win::Button*>(form_->Child(OrderArrivalExpand::kUpdateEda))->SetCheck(0);
    // The handler is called by hand after SetCheck, so that the form acts on the box's new state
    // as it does after a click.
    form_->OnUpdateEdaClicked();
    EXPECT_TRUE(form_->Child(OrderArrivalExpand::kEda)->IsEnabled());
    EXPECT_EQ(dynamic_cast<ADateEdit*>(form_->Child(OrderArrivalExpand::kEda))->GetDateNumber(), 20260401);
    form_->OnCancel();
    EXPECT_TRUE(list_->IsFormEnabled());
}

TEST_F(OrderArrivalsTest, OtherTypesHideTheExpectedDate) {
    Order("M");
    Arrivals(2, 0, {1});
    Show();
    // Mode 1 shows a stored arrival, here the only line; mode 2 is a new one and mode 0 has none
    // to show.
    ASSERT_EQ(form_->Mode(), 1);
    EXPECT_FALSE(form_->Child(OrderArrivalExpand::kSaveGroup)->IsVisible());
    EXPECT_FALSE(form_->Child(OrderArrivalExpand::kEda)->IsVisible());
    EXPECT_EQ(form_->Child(OrderArrivalExpand::kNote)->Text(), "shown");
}

TEST_F(OrderArrivalsTest, PagingGoesOnAfterTheLastArrivalAndStopsWhenItDoesNotGrow) {
    Order("M");
    Arrivals(5, 0, {1, 2, 3, 4, 5}, 2);
    Show();
    EXPECT_EQ(list_->List().LineCount(), 5);
    // With two to a page, 1 brings 1 and 2, 3 brings 3 and 4, and 5 brings 5 alone. A short page
    // does not end the reading; the request from 6 comes back without arrivals and does.
    EXPECT_EQ(ArrivalPagesAsked(), (std::vector<long>{1, 3, 5, 6}));
}

TEST_F(OrderArrivalsTest, AServerRepeatingItsPageIsAskedOnce) {
    Order("M");
    Arrivals(5, 0, {1, 2}, 50, true);
    Show();
    // The request from 3 brings 1 and 2 again. The highest number has not grown, so no third
    // request follows; without that rule the reading would go on forever.
    EXPECT_EQ(ArrivalPagesAsked(), (std::vector<long>{1, 3}));
    // The repeated page is added before the reading stops, which makes 2 + 2 lines.
    EXPECT_EQ(list_->List().LineCount(), 4);
}

TEST_F(OrderArrivalsTest, TheLastArrivalAsksNoFurtherPage) {
    Order("M");
    Arrivals(5, 0, {998, 999});
    Show();
    // After 999 the next start would be 1000, which the three digits of the key cannot hold, so
    // the reading ends without the usual closing request.
    EXPECT_EQ(ArrivalPagesAsked(), (std::vector<long>{1}));
}

TEST_F(OrderArrivalsTest, AFieldErrorGoesToItsFieldAndKeepsTheMode) {
    Order("M");
    Arrivals(5, 0, {});
    Show();
    list_->OnNew();
    ReturnFields fields;
    fields.status = 20;
    fields.errorNumber = 2;
    fields.errorText = "no date";
    // The refusal is set for NEW alone, so the question for the expected date in OnNew is not
    // affected.
    server_->SetReply("C0515", "NEW", ScriptedReply::WithReturn(fields));
    form_->Child(OrderArrivalExpand::kUnits)->SetText("1");
    form_->SaveArrival();
    EXPECT_EQ(form_->Mode(), 2);
    // The text after the check is evaluated only if it fails, and then there is a box, so front()
    // has an element to return.
    EXPECT_TRUE(script_->MessageBoxes().empty()) << Keys().front();
}

TEST_F(OrderArrivalsTest, ANewArrivalWithoutAnswerIsReadAgainNotSentAgain) {
    Order("M");
    Arrivals(5, 0, {});
    Show();
    list_->OnNew();
    form_->Child(OrderArrivalExpand::kUnits)->SetText("1");
    // The connection closes after the request has gone out, so the client cannot know whether the
    // arrival was stored; sending it again could store it twice.
    server_->QueueReply("C0515", "NEW", ScriptedReply::Fault(ServerFault::CloseBeforeReply));
    // The server did store it: the list read after the fault contains the arrival.
    arrivals_ = {1};
    const auto pagesBefore = ArrivalPagesAsked().size();
    form_->SaveArrival();
    EXPECT_NE(form_->Mode(), 2);
    EXPECT_TRUE(list_->IsFormEnabled());
    EXPECT_GT(ArrivalPagesAsked().size(), pagesBefore);
    // The form has left the mode for a new arrival, so a second save must not send NEW again.
    form_->SaveArrival();
    int news = 0;
    for (const auto& r : server_->Requests()) news += r.serviceCode == "C0515" && r.subFunction == "NEW";
    EXPECT_EQ(news, 1);
}

TEST_F(OrderArrivalsTest, DeletingTheFirstLineSelectsTheNewFirst) {
    Order("M");
    Arrivals(5, 2, {1, 2, 3});
    Show();
    ASSERT_EQ(list_->Key().arrivalSequence, 1);
    script_->AnswerMessageBox(win::cmd::Yes);
    Reply<C0515Record>("DELETE", [](C0515Record&) {});
    // The list is changed before OnDelete, because the reload takes place inside that call.
    arrivals_ = {2, 3};
    list_->OnDelete();
    long deleted = 0;
    for (const auto& request : server_->Requests())
        if (request.serviceCode == "C0515" && request.subFunction == "DELETE") {
            C0515Record r;
            r.SetImage(request.request);
            r.Unpack();
            // Takes the number from the request itself, which shows that the selected arrival was
            // deleted and not the one selected after the reload.
            deleted = r.arrivalNumber;
        }
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(list_->List().GetCurSel(), 0);
    // The selection stays at the top, where arrival 2 has moved up; the key has to follow the new
    // line.
    EXPECT_EQ(list_->Key().arrivalSequence, 2);
}

TEST_F(OrderArrivalsTest, AReloadOnAnUnknownArrivalSelectsNothing) {
    Order("M");
    Arrivals(5, 2, {1, 2});
    Show();
    // Arrival 7 is not in the list. The reload does not fall back to the first line, so the form
    // is left without an arrival.
    list_->LoadArrivals(7);
    EXPECT_EQ(list_->List().GetCurSel(), -1);
    EXPECT_EQ(form_->Mode(), 0);
}

TEST_F(OrderArrivalsTest, ARushNoteIsShownOncePerRefresh) {
    // The setting is written before Show, so that it is in place when the page is built.
    WriteProgramSetting("Arrival", "RushNote", "Y");
    // A rush order with an empty library note: the box counted below comes from the rush flag
    // alone.
    Order("M", "Y", "");
    Arrivals(5, 0, {1});
    Show();
    list_->OnNew();
    form_->OnCancel();
    list_->OnNew();
    form_->OnCancel();
    // Two new arrivals one after the other give one box; leaving the form with OnCancel does not
    // make the note due again.
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    // A refresh makes the note due again, and the next new arrival brings the second box.
    list_->RefreshForm();
    list_->OnNew();
    EXPECT_EQ(script_->MessageBoxes().size(), 2u);
}

}  // namespace
