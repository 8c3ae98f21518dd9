// The readers' requests against the stand-in: keys and notes, the first start, the
// selection deciding the buttons, paging to fill the window, approvals and cancellations
// over several lines (a confirmation closed, a failure among them, a server that stops
// answering), notes from the server shown as text, and the list and the note dialog
// rendered in each reading direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "VendorPagesFixture.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "forms/AListBox.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
using vorla::test::ScriptedReply;

// The document number takes the first nine characters, the sequence the next five and the text the
// rest without its trailing blanks. "00000100300007Grammar" therefore splits into 000001003, 00007
// and the title. A line that breaks off inside the sequence, here after three zeros, still yields
// its document number with a sequence of 0, and an empty line yields the default key.
TEST(OpacRequestKeyTest, NumbersAndTextComeFromTheLineStart) {
    const struct {
        std::string line;
        OpacRequestKey key;
    } cases[] = {
        {"00000100300007Grammar of Stone      ", {1003, 7, "Grammar of Stone"}},
        {"000001003000", {1003, 0, ""}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseOpacRequestKey(c.line), c.key) << c.line;
}

// The limit is 200 bytes, not characters, and a cut may not split a UTF-8 sequence. 199 letters
// and a two-byte character make 201 bytes, so the whole character goes and 199 remain. With a "z"
// between them the text fills exactly 200 and only the character after it is lost.
TEST(OpacNoteTextTest, TheNoteKeepsToItsFieldAtAWholeCharacter) {
    const std::string a199(199, 'a');
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"short", "short"},
        {std::string(200, 'b'), std::string(200, 'b')},
        {std::string(201, 'b'), std::string(200, 'b')},
        {a199 + "\xC3\xA9", a199},  // the two bytes of é do not fit after 199
        {a199 + "z\xC3\xA9", a199 + "z"},
    };
    for (const auto& c : cases) EXPECT_EQ(OpacNoteText(c.typed), c.kept) << c.typed.size();
}

// One request as the server holds it. Status "N" is open, "A" approved and "C" cancelled, and only
// "N" is listed.
struct FakeRequest {
    long doc, seq;
    std::string text, note, status;
};

class OpacRequestsTest : public VendorPagesFixture {
  protected:
    void SetUp() override {
        VendorPagesFixture::SetUp();
        requests_ = std::make_shared<std::vector<FakeRequest>>();
        // Numbers and texts rise together, 1001 with "TITLE 1" up to 1003 with "TITLE 3". The
        // reply maker never sorts and searches by key as well as by text, so requests added here
        // must keep both orders.
        for (long i = 1; i <= 3; ++i)
            requests_->push_back({1000 + i, 7, "TITLE " + std::to_string(i), "", "N"});
        // A portion above the number of requests puts the whole list in one reply. A test about
        // paging calls Serve again with a smaller one before the frame is shown.
        Serve(20);
    }
    // Nine digits, five digits and thirty characters of text, the layout ParseOpacRequestKey
    // reads. The leading zeros make a plain string comparison order keys by number, which the
    // paging below depends on.
    static std::string KeyOf(const FakeRequest& r) { return Number(r.doc, 9) + Number(r.seq, 5) + Padded(r.text, 30); }
    // The open requests, `portion` a reply, keyed by their line key.
    void Serve(std::size_t portion) {
        // The reply makers capture this copy of the pointer, so both work on the same requests:
        // what C0541 changes, the next C0509 reply shows.
        auto requests = requests_;
        server_->SetReplyMaker("C0509", "", [requests, portion](const std::string& request) {
            C0509Record r;
            r.SetImage(request);
            r.Unpack();
            std::vector<const FakeRequest*> open;
            for (const FakeRequest& q : *requests)
                if (q.status == "N")
                    open.push_back(&q);
            // The reply holds the open requests from `from` up to but not including `to`.
            std::size_t from = 0, to = 0;
            if (r.action == "DIRECT") {
                const std::string key = r.continueKey;
                // Lines before the key: `to` stops at the request with that key, which is not sent
                // again. With a portion of 2 and the key of 1003, `to` is 2 and `from` is 0, so
                // 1001 and 1002 are sent.
                if (r.linesBefore > 0) {
                    while (to < open.size() && KeyOf(*open[to]) < key) ++to;
                    from = to > portion ? to - portion : 0;
                } else {
                    while (from < open.size() && KeyOf(*open[from]) <= key) ++from;
                    // Going forward, the request with the key itself has been skipped, and the
                    // portion is cut at the end of the list.
                    to = std::min(open.size(), from + portion);
                }
            } else {
                while (from < open.size() && open[from]->text < r.startText) ++from;
                to = std::min(open.size(), from + portion);
            }
            // The first entry describes the format and is no request, yet lineCount includes it:
            // three requests make a count of 4.
            std::vector<std::string> lines{"FORMAT"};
            for (std::size_t i = from; i < to; ++i) lines.push_back(Line(KeyOf(*open[i]), open[i]->text));
            r.lines = vorla::test::Entries(lines);
            r.lineCount = static_cast<long>(lines.size());
            // A key is given only where open requests remain on that side: the first line sent for
            // going back, the last one for going on. The extra bounds keep the indexing valid when
            // nothing is open or the start text lies behind the last title.
            r.previousKey = from > 0 && from < open.size() ? KeyOf(*open[from]) : "";
            r.nextKey = to < open.size() && to > 0 ? KeyOf(*open[to - 1]) : "";
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        server_->SetReplyMaker("C0541", "", [requests](const std::string& request) {
            C0541Record r;
            r.SetImage(request);
            r.Unpack();
            for (FakeRequest& q : *requests)
                if (q.doc == r.documentNumber && q.seq == r.sequence) {
                    // GET-NOTE only reads. Of the other functions APPROVE sets "A" and anything
                    // else sets "C", and both store the note that came along. Document and
                    // sequence must both match; without a match the record goes back as it came.
                    if (r.header.subFunction == "GET-NOTE")
                        r.note = q.note;
                    else
                        q.status = r.header.subFunction == "APPROVE" ? "A" : "C", q.note = r.note;
                }
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    // The frame is started by the first call only, so a test can set its replies before that and
    // call again later to return to the tab. The result may be null, which callers check before
    // using it.
    OPACRequestList* ShowRequests() {
        if (!frame_) {
            EXPECT_TRUE(StartFrame());
        }
        frame_->ShowMainTab(3, 3);
        return frame_->IndexPages().ViewAs<OPACRequestList>("OPACRequestList");
    }
    // The old selection is cleared first, since the list allows several lines at once.
    // UpdateSelection then brings the key and the buttons in line with the new one.
    static void SelectLines(OPACRequestList& list, std::initializer_list<int> lines) {
        list.List().SetSel(-1, false);
        for (int line : lines) list.List().SetSel(line, true);
        list.UpdateSelection();
    }
    // The approvals and cancellations that reached the server, in order, as "CANCEL 1001". Refused
    // and unanswered ones are included, because the requests are counted and not their replies.
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0541" && request.subFunction != "GET-NOTE") {
                C0541Record r;
                r.SetImage(request.request);
                r.Unpack();
                out.push_back(request.subFunction + " " + std::to_string(r.documentNumber));
            }
        return out;
    }
    std::shared_ptr<std::vector<FakeRequest>> requests_;
};

// Nothing but the index is sent, and the first line is selected without a click, so the key is
// 1001 and the buttons are on at once.
TEST_F(OpacRequestsTest, AFirstStartListsTheReadersIndexFromItsBeginning) {
    OPACRequestList* list = ShowRequests();
    ASSERT_NE(list, nullptr);
    const auto sent = SentLast<C0509Record>("C0509");
    EXPECT_EQ(sent->header.subFunction, "OPAC");
    EXPECT_EQ(sent->indexCode, "TARGT");
    EXPECT_EQ(sent->startText, "");
    EXPECT_EQ(list->List().LineCount(), 3);
    EXPECT_EQ(list->Key().documentNumber, 1001);
    EXPECT_TRUE(Enabled(*list, win::cmd::Ok));
    EXPECT_TRUE(Enabled(*list, OPACRequestList::kApprove));
}

TEST_F(OpacRequestsTest, ANewIndexEmptiesTheStartTextBeforeTheLoad) {
    OPACRequestList* list = ShowRequests();
    ASSERT_NE(list, nullptr);
    list->Child(OPACRequestList::kStartText)->SetText("TITLE 2");
    list->Child(OPACRequestList::kIndexCode)->SetText("OTHER");
    // The notice the index field gives when a value is taken. A start text belongs to the index it
    // was typed for, so both the request sent and the field must have lost "TITLE 2".
    list->Send(win::msg::Command, win::MakeWParam(OPACRequestList::kIndexCode, win::notify::ValueTaken), 0);
    const auto sent = SentLast<C0509Record>("C0509");
    EXPECT_EQ(sent->indexCode, "OTHER");
    EXPECT_EQ(sent->startText, "");
    EXPECT_EQ(list->Child(OPACRequestList::kStartText)->Text(), "");
}

TEST_F(OpacRequestsTest, TwoSelectedLinesTurnOpenAndPrintOffAndCancelAsksWithAnEmptyNote) {
    OPACRequestList* list = ShowRequests();
    ASSERT_NE(list, nullptr);
    SelectLines(*list, {0, 2});
    EXPECT_FALSE(Enabled(*list, win::cmd::Ok));
    EXPECT_FALSE(Enabled(*list, OPACRequestList::kPrint));
    EXPECT_TRUE(Enabled(*list, OPACRequestList::kCancelOrder));
    // With more than one line selected there is no single request to name, so the key is zero.
    EXPECT_EQ(list->Key().documentNumber, 0);
    std::string shown = "unset";
    // The script is set before OnCancelOrder because the dialog is modal and is answered while
    // that call is still running.
    script_->OnDialog([&](win::Dialog& d) {
        shown = d.Item(AddNoteDialog::kNote)->Text();
        d.Item(AddNoteDialog::kNote)->SetText("Out of print");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    list->OnCancelOrder();
    EXPECT_EQ(shown, "");
    int notes = 0;
    for (const auto& request : server_->Requests()) notes += request.subFunction == "GET-NOTE" ? 1 : 0;
    // Two requests have no common note to show, so none is fetched. The one typed note goes to
    // both.
    EXPECT_EQ(notes, 0);
    EXPECT_EQ(Actions(), (std::vector<std::string>{"CANCEL 1001", "CANCEL 1003"}));
    EXPECT_EQ((*requests_)[2].note, "Out of print");
    EXPECT_EQ(list->List().LineCount(), 1);
}

TEST_F(OpacRequestsTest, AShortListWithEarlierRequestsFetchesThemAtOnceAndKeepsTheSelection) {
    Serve(2);
    OPACRequestList* list = ShowRequests();
    ASSERT_NE(list, nullptr);
    list->Child(OPACRequestList::kStartText)->SetText("TITLE 3");
    list->Load();
    // From "TITLE 3" the first reply holds one line and a previous key. The form then asks
    // backwards and gets 1001 and 1002, which move 1003 from the first line to the third; the
    // selection has to move with it.
    ASSERT_EQ(list->List().LineCount(), 3);
    EXPECT_EQ(list->Key().documentNumber, 1003);
    EXPECT_FALSE(list->HasPrevious());
}

TEST_F(OpacRequestsTest, AServerThatAnnouncesMoreAndSendsNothingEndsTheFilling) {
    const std::string key = KeyOf((*requests_)[0]);
    server_->SetReplyMaker("C0509", "", [key](const std::string& request) {
        C0509Record r;
        r.SetImage(request);
        r.Unpack();
        // Only the first request gets a line. Each later one gets just the format entry while both
        // keys still promise more, so filling must end on an empty portion and not on the keys
        // alone.
        const bool start = r.action == "START";
        r.lines = vorla::test::Entries(start ? std::vector<std::string>{"FORMAT", Line(key)}
                                             : std::vector<std::string>{"FORMAT"});
        r.lineCount = start ? 2 : 1;
        r.nextKey = key;
        r.previousKey = key;
        r.Pack();
        return ScriptedReply::FromRecord(r.Image());
    });
    OPACRequestList* list = ShowRequests();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->List().LineCount(), 1);
    // An upper bound, leaving open how many requests the form tries before it gives up.
    EXPECT_LT(CountSent("C0509"), 6);
}

TEST_F(OpacRequestsTest, ApprovingThreeOfWhichOneFailsSaysSoOnceAndReloads) {
    OPACRequestList* list = ShowRequests();
    ASSERT_NE(list, nullptr);
    SelectLines(*list, {0, 1, 2});
    vorla::test::ReturnFields refused;
    refused.status = 14;
    refused.errorText = "already ordered";
    script_->AnswerMessageBox(win::cmd::Yes);
    // One queued reply for each selected line, in the order of the lines, so the refusal meets the
    // second request.
    server_->QueueReply("C0541", "", ScriptedReply::Echo());
    server_->QueueReply("C0541", "", ScriptedReply::WithReturn(refused));
    server_->QueueReply("C0541", "", ScriptedReply::Echo());
    const int loads = CountSent("C0509");
    list->OnApprove();
    // A refusal is a definite answer, so the third request is still sent.
    EXPECT_EQ(Actions().size(), 3u);
    // The first box is the confirmation, the second the one message about the failure.
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[1].text.find("could not be approved"), std::string::npos);
    EXPECT_GT(CountSent("C0509"), loads);
}

TEST_F(OpacRequestsTest, AConfirmationAnsweredNoOrClosedSendsNothing) {
    OPACRequestList* list = ShowRequests();
    ASSERT_NE(list, nullptr);
    SelectLines(*list, {0});
    // Closing the box counts as Cancel, so anything but Yes must leave the requests alone.
    for (int answer : {int(win::cmd::No), int(win::cmd::Cancel)}) {
        script_->AnswerMessageBox(answer);
        list->OnApprove();
    }
    EXPECT_TRUE(Actions().empty());
}

TEST_F(OpacRequestsTest, AStatus21ListIsEmptyWithoutAMessage) {
    OPACRequestList* list = ShowRequests();
    ASSERT_NE(list, nullptr);
    vorla::test::ReturnFields empty;
    empty.status = 21;
    // Queued after the first load, so a filled list has to become empty. Status 21 means no lines
    // here, not an error to report.
    server_->QueueReply("C0509", "", ScriptedReply::WithReturn(empty));
    list->Load();
    EXPECT_EQ(list->List().LineCount(), 0);
    EXPECT_FALSE(Enabled(*list, OPACRequestList::kApprove));
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// The second of three gets no answer: the third is never sent, the user learns that one
// was done, and the list is read again.
TEST_F(OpacRequestsTest, AnUnknownOutcomeStopsTheRunAndSaysHowManyWereDone) {
    OPACRequestList* list = ShowRequests();
    ASSERT_NE(list, nullptr);
    SelectLines(*list, {0, 1, 2});
    script_->AnswerMessageBox(win::cmd::Yes);
    server_->QueueReply("C0541", "", ScriptedReply::Echo());
    // Without a reply nobody can tell whether the server did the work, unlike a refusal, after
    // which the run goes on.
    server_->QueueReply("C0541", "", ScriptedReply::Fault(vorla::test::ServerFault::CloseBeforeReply));
    const int loads = CountSent("C0509");
    list->OnApprove();
    // The unanswered request counts as sent, so two means that the third was held back.
    EXPECT_EQ(Actions().size(), 2u);
    ASSERT_FALSE(script_->MessageBoxes().empty());
    const std::string said = script_->MessageBoxes().back().text;
    EXPECT_NE(said.find("1 of the selected"), std::string::npos) << said;
    EXPECT_GT(CountSent("C0509"), loads);
}

TEST_F(OpacRequestsTest, AStoredNoteWithMarkupShowsAsTextAndALongerTypedNoteIsCut) {
    (*requests_)[1].note = "<b>Asked</b> twice &amp; \xC3\xA9lan";
    OPACRequestList* list = ShowRequests();
    ASSERT_NE(list, nullptr);
    SelectLines(*list, {1});
    std::string shown;
    // 201 bytes, one over the limit, with the cut falling inside the last character.
    const std::string typed = std::string(199, 'n') + "\xC3\xA9";
    script_->OnDialog([&](win::Dialog& d) {
        shown = d.Item(AddNoteDialog::kNote)->Text();
        d.Item(AddNoteDialog::kNote)->SetText(typed);
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    list->OnCancelOrder();
    // With one line selected its stored note is fetched, and tags and entities must appear exactly
    // as stored.
    EXPECT_EQ(shown, "<b>Asked</b> twice &amp; \xC3\xA9lan");
    EXPECT_EQ(SentLast<C0541Record>("C0541")->note, std::string(199, 'n'));
}

TEST_F(OpacRequestsTest, SnapshotsInBothDirections) {
    (*requests_)[1].note = "<b>Asked</b> twice \xC3\xA9lan";
    ASSERT_NE(ShowRequests(), nullptr);
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    // The images stay in the directory named by the variable, or go to the fixture's own directory
    // when it is not set.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            // The running frame is switched to right-to-left and not switched back, so "ltr" has
            // to come first in the loop.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        OPACRequestList* list = ShowRequests();
        ASSERT_NE(list, nullptr);
        SelectLines(*list, {1});
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-opac-requests-") + direction + ".png")).string()));
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (std::string("murek-add-note-") + direction + ".png")).string()));
            // The image is taken while the dialog is open. Leaving it with Cancel keeps the
            // request open for the second direction and sends no action.
            d.SendCommand(win::cmd::Cancel, 0, d.Item(win::cmd::Cancel));
        });
        list->OnCancelOrder();
    }
    EXPECT_TRUE(Actions().empty());
}

}  // namespace
