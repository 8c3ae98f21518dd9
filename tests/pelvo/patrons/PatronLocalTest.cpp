// The patron's local records page in the circulation frame against the stand-in: the
// list of sub-libraries, deletion and renewal, and the record form below it.
#include <gtest/gtest.h>

#include "PatronFixture.h"
#include "forms/BubbleMsg.h"
#include "support/StandInServiceFixture.h"
#include "forms/AListBox.h"
#include "forms/VorlaEdit.h"
#include "pelvo/patrons/UserLocalInfo.h"
#include "pelvo/requests/PatronRecords.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace rq = vorla::requests;

// One reply maker answers all C0439 operations by sub-function. Tests steer it through
// deleteLetter_ and putStatus_, which it reads when a request arrives, so they can be changed in
// the middle of a test.
class PatronLocalTest : public PatronFixture {
  protected:
    void SetUp() override {
        PatronFixture::SetUp();
        // The second part of a line is a letter and a five-character library code padded with
        // blanks: "YMAIN " gives MAIN. "Y" lets the record be deleted and renewed, "N" does not.
        Lines({Line("Main library", "YMAIN "), Line("West branch", "YWEST ")});
        server_->SetReplyMaker("C0439", "", [this](const std::string& request) {
            C0439Record r;
            r.SetImage(request);
            r.Unpack();
            const std::string op = r.header.subFunction;
            if (op == "GET" || op == "RENEW-G") {
                // The sub-library and the operation are kept aside because Clear() empties the
                // record the request was decoded into. Both are put back for the reply.
                const std::string sub = r.subLibrary;
                r.Clear();
                r.header.subFunction = op;
                r.subLibrary = sub;
                r.name = "Smith, Ann";
                r.status = "01";
                r.type = "AD";
                // The note names its sub-library, so a test can tell from the form which record
                // was loaded.
                r.note = "note of " + sub;
                // The renewal reply is dated a year later than the plain one, so a test can tell
                // which of the two a date came from.
                r.expiryDate = op == "RENEW-G" ? 20280101 : 20270101;
                r.loanPermission = "Y";
                r.renewalPermission = "N";
                r.cashLimit = vorla::Money::FromHundredths(1250);
            } else if (op == "DEFAULT") {
                // The record is not cleared here: apart from these four fields the reply repeats
                // what the form sent.
                r.expiryDate = 20290630;
                r.photoCharge = "A";
                r.loanPermission = "N";
                r.renewalPermission = "Y";
            } else if (op == "DEL" && r.modeLetter == "N") {
                // Only a first deletion request, marked "N", gets the scripted letter. A confirmed
                // one, marked "Y", comes back unchanged.
                r.modeLetter = deleteLetter_;
            }
            // Each PUT uses up one scripted status. Once none is left, a PUT is returned as it
            // came, without an error, so a single entry fails the first attempt and lets the
            // forced one through.
            if (op == "PUT" && putStatus_.size() > 0) {
                r.header.returnStatus = putStatus_.front();
                r.header.errorNumber = 3;
                r.header.errorText = "check";
                putStatus_.erase(putStatus_.begin());
            }
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    // Puts the heading in front and replaces the earlier list reply. Called again before a
    // command, it decides what the list shows when it reloads.
    void Lines(std::vector<std::string> lines) {
        lines.insert(lines.begin(), Line("Sub-library", ""));
        Reply<C0438Record>("PELVO", [lines](C0438Record& r) {
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
        });
    }
    UserLocalInfo& List() {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 12);
        auto* view = frame_->UserPages().ViewAs<UserLocalInfo>("UserLocalInfo");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // List() has to be called first, since it brings up the tab this form belongs to.
    UserLocalExpand& Detail() { return *frame_->UserPages().ViewAs<UserLocalExpand>("UserLocalExpand"); }
    void Select(UserLocalInfo& list, int line) {
        list.List().SetCurSel(line);
        // The selection is set from code, so the form is told of it here as it would be after a
        // user's click. Without this the record below would not follow.
        list.Send(win::msg::Command, win::MakeWParam(UserLocalInfo::kList, win::notify::ListSelChange), 0);
    }
    // Gives each C0439 request as operation:sub-library:letter, such as "DEL:MAIN:N". `from` is an
    // index into the log of all services' requests, so it must be taken from Requests().size() and
    // not from a count of C0439 alone.
    std::vector<std::string> Sent439(std::size_t from = 0) const {
        std::vector<std::string> out;
        const auto requests = server_->Requests();
        for (std::size_t i = from; i < requests.size(); ++i)
            if (const auto& request = requests[i]; request.serviceCode == "C0439") {
                C0439Record r;
                r.SetImage(request.request);
                r.Unpack();
                out.push_back(r.header.subFunction + ":" + r.subLibrary + ":" + r.modeLetter);
            }
        return out;
    }
    // Later matches overwrite earlier ones, so the last request of that operation is returned. If
    // there was none, the record is a cleared one and never null, and the comparisons in the test
    // then fail on empty fields.
    std::unique_ptr<C0439Record> SentOp(const std::string& op) const {
        auto out = std::make_unique<C0439Record>();
        out->Clear();
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0439") {
                C0439Record r;
                r.SetImage(request.request);
                r.Unpack();
                if (r.header.subFunction == op) {
                    out->SetImage(request.request);
                    out->Unpack();
                }
            }
        return out;
    }
    // Both buttons are set explicitly so that exactly one of the pair is checked. The single
    // notification carries the id of `no` whichever is chosen.
    static void Choose(win::Window& form, int yes, int no, bool chooseYes) {
        dynamic_cast<win::Button*>(form.Child(yes))->SetCheck(chooseYes ? 1 : 0);
        dynamic_cast<win::Button*>(form.Child(no))->SetCheck(chooseYes ? 0 : 1);
        form.Send(win::msg::ValueChanged, static_cast<win::WParam>(no), 0);
    }
    // A missing control, or one that is not a button, counts as not checked.
    static bool Checked(win::Window& form, int id) {
        auto* b = dynamic_cast<win::Button*>(form.Child(id));
        return b != nullptr && b->GetCheck() == 1;
    }

    // A blank means the server accepts the deletion at once, with no second box.
    std::string deleteLetter_ = " ";
    // Statuses for the coming PUT requests, taken from the front.
    std::vector<int> putStatus_;
};

TEST_F(PatronLocalTest, TheListLoadsTheFirstRecordBelow) {
    UserLocalInfo& list = List();
    EXPECT_EQ(list.List().LineCount(), 2);
    EXPECT_EQ(list.Selected().libraryCode, "MAIN");
    EXPECT_TRUE(Enabled(list, UserLocalInfo::kDelete));
    UserLocalExpand& detail = Detail();
    EXPECT_TRUE(detail.Loaded());
    EXPECT_EQ(Shown(detail, 6853), "note of MAIN");
    EXPECT_EQ(Shown(detail, 6905), "MAIN");
    EXPECT_EQ(Shown(detail, 6815), "P0001");
    // The reply has loan "Y" and renewal "N": 7069 is the yes button of the loan pair and 7056 the
    // no button of the renewal pair.
    EXPECT_TRUE(Checked(detail, 7069));
    EXPECT_TRUE(Checked(detail, 7056));
    // Loading fills the fields but does not count as a change, so Update stays disabled until
    // something is typed.
    EXPECT_FALSE(Enabled(detail, UserLocalExpand::kUpdate));
    Select(list, 1);
    EXPECT_EQ(Shown(detail, 6853), "note of WEST");
}

TEST_F(PatronLocalTest, NoRecordsLeaveAnEmptyDisabledPage) {
    // Only the heading is left in the reply, so there is no first line to select and no record to
    // load.
    Lines({});
    UserLocalInfo& list = List();
    EXPECT_EQ(list.List().LineCount(), 0);
    EXPECT_FALSE(Enabled(list, UserLocalInfo::kDelete));
    EXPECT_FALSE(Enabled(list, UserLocalInfo::kRenew));
    EXPECT_FALSE(Detail().Loaded());
    EXPECT_EQ(Detail().IsFormEnabled(), 0);
    // Cancel before any load sends nothing.
    const auto before = Sent439().size();
    Click(Detail(), UserLocalExpand::kCancel);
    EXPECT_EQ(Sent439().size(), before);
}

TEST_F(PatronLocalTest, AnNLineShowsItsRecordButCannotBeDeletedOrRenewed) {
    Lines({Line("East branch", "NEAST ")});
    UserLocalInfo& list = List();
    EXPECT_EQ(list.Selected().libraryCode, "EAST");
    EXPECT_FALSE(Enabled(list, UserLocalInfo::kDelete));
    EXPECT_FALSE(Enabled(list, UserLocalInfo::kRenew));
    EXPECT_TRUE(Detail().Loaded());
}

TEST_F(PatronLocalTest, DeletionFollowsTheServersLetterAndTheAnswers) {
    struct Case {
        const char* letter;
        std::vector<int> answers;  // the boxes in order
        bool confirmedSent;
    };
    // Staff are always asked first. A blank letter then ends it, "C" and "L" add a box that can
    // only be acknowledged, and "H" adds a second question. Only Yes to that one sends the
    // deletion again with "Y"; No and Cancel both leave it.
    const Case cases[] = {
        {" ", {win::cmd::Yes}, false},
        {"C", {win::cmd::Yes, win::cmd::Ok}, false},
        {"L", {win::cmd::Yes, win::cmd::Ok}, false},
        {"H", {win::cmd::Yes, win::cmd::Yes}, true},
        {"H", {win::cmd::Yes, win::cmd::No}, false},
        {"H", {win::cmd::Yes, win::cmd::Cancel}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " " + std::to_string(c.answers.back()));
        deleteLetter_ = c.letter;
        UserLocalInfo& list = List();
        // Taken after List(), so the requests made while loading the page are not counted for the
        // deletion.
        const std::size_t from = server_->Requests().size();
        for (int answer : c.answers) script_->AnswerMessageBox(answer);
        Click(list, UserLocalInfo::kDelete);
        const auto sent = Sent439(from);
        int del = 0, confirmed = 0;
        for (const auto& s : sent) {
            // rfind with position 0 tests for a prefix, so anything after the letter is ignored.
            del += s.rfind("DEL:MAIN:N", 0) == 0 ? 1 : 0;
            confirmed += s.rfind("DEL:MAIN:Y", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(del, 1);
        EXPECT_EQ(confirmed, c.confirmedSent ? 1 : 0);
    }
    // A closed box at the first question sends nothing.
    UserLocalInfo& list = List();
    const std::size_t from = server_->Requests().size();
    script_->AnswerMessageBox(win::cmd::Cancel);
    Click(list, UserLocalInfo::kDelete);
    EXPECT_TRUE(Sent439(from).empty());
}

TEST_F(PatronLocalTest, AfterADeletionTheSameIndexStaysSelected) {
    Lines({Line("Main library", "YMAIN "), Line("West branch", "YWEST "), Line("North branch", "YNORTH")});
    UserLocalInfo& list = List();
    Select(list, 1);
    // The shorter list is scripted before the click, because the page reloads during the deletion.
    // WEST was at index 1, and NORTH has moved up to it.
    Lines({Line("Main library", "YMAIN "), Line("North branch", "YNORTH")});
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(list, UserLocalInfo::kDelete);
    EXPECT_EQ(list.List().GetFirstSelected(), 1);
    EXPECT_EQ(list.Selected().libraryCode, "NORTH");
}

TEST_F(PatronLocalTest, RenewalSendsThePromptsDateAndACancelSendsNothing) {
    UserLocalInfo& list = List();
    // The dialog's script is set before the click, since the prompt opens and closes while the
    // click is being handled.
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    Click(list, UserLocalInfo::kRenew);
    // The renewal data are fetched before the prompt opens. As this is still the last C0439
    // request, the cancelled prompt sent no RENEW-P.
    EXPECT_EQ(Sent439().back(), "RENEW-G:MAIN:");
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Ok); });
    Click(list, UserLocalInfo::kRenew);
    auto sent = SentOp("RENEW-P");
    EXPECT_EQ(sent->patronId, "P0001");
    // This is the date of the RENEW-G reply, left as the prompt offered it; the plain GET had
    // 20270101.
    EXPECT_EQ(sent->expiryDate, 20280101);
    EXPECT_EQ(sent->note, "note of MAIN");
}

TEST_F(PatronLocalTest, UpdateSendsTheFormAndForcesOnlyWhenStaffSayYes) {
    UserLocalInfo& list = List();
    UserLocalExpand& detail = Detail();
    Type(detail, 6853, "new note");
    // Of these five characters the number 12 must arrive as the first delinquency code, which is
    // checked on the forced PUT below.
    Type(detail, 6638, "12345");
    EXPECT_TRUE(Enabled(detail, UserLocalExpand::kUpdate));
    // Status 15 makes the form ask whether to force the update. After No, nothing more is sent.
    putStatus_ = {15};
    script_->AnswerMessageBox(win::cmd::No);
    Click(detail, UserLocalExpand::kUpdate);
    // One C0439 request is the GET that loaded the record; taking it off leaves the single refused
    // PUT.
    EXPECT_EQ(CountSent("C0439") - 1, 1);  // GET, PUT
    // The first PUT used up the earlier entry, so the status is scripted again. The forced PUT
    // that follows Yes finds none and succeeds.
    putStatus_ = {15};
    script_->AnswerMessageBox(win::cmd::Yes);
    Click(detail, UserLocalExpand::kUpdate);
    auto sent = SentLast<C0439Record>("C0439");
    // The list reloaded the record after the forced update.
    EXPECT_EQ(sent->header.subFunction, "GET");
    int forced = 0;
    for (const auto& request : server_->Requests())
        if (request.serviceCode == "C0439") {
            C0439Record r;
            r.SetImage(request.request);
            r.Unpack();
            if (r.header.subFunction == "PUT" && r.forceFlag == "Y") {
                ++forced;
                EXPECT_EQ(r.note, "new note");
                EXPECT_EQ(r.delinquencies[0].code, 12);
                // The cash limit was never touched on the form: 1250 hundredths must come back as
                // loaded, or an update would change fields staff did not edit.
                EXPECT_EQ(r.cashLimit.Hundredths(), 1250);
            }
        }
    EXPECT_EQ(forced, 1);
    (void)list;
}

TEST_F(PatronLocalTest, AFieldErrorKeepsTheDefaultsPartAsTyped) {
    List();
    UserLocalExpand& detail = Detail();
    Choose(detail, 7069, 7045, false);  // Loan: No
    Type(detail, 6853, "x");
    // No answer is scripted for a message box: status 20 is reported in a bubble on the form.
    putStatus_ = {20};
    Click(detail, UserLocalExpand::kUpdate);
    // A reload would have brought back the loan "Y" of the stored record, so the checked No shows
    // that the form was left alone.
    EXPECT_TRUE(Checked(detail, 7045));
    ASSERT_NE(detail.Bubble(), nullptr);
    EXPECT_TRUE(detail.Bubble()->IsVisible());
}

TEST_F(PatronLocalTest, DefaultsChangeOnlyTheirPartAndNeedAStatus) {
    List();
    UserLocalExpand& detail = Detail();
    EXPECT_TRUE(Enabled(detail, UserLocalExpand::kDefaults));
    // Blanks alone do not count as a status, so the defaults cannot be asked for.
    Type(detail, UserLocalExpand::kStatus, "  ");
    EXPECT_FALSE(Enabled(detail, UserLocalExpand::kDefaults));
    Type(detail, UserLocalExpand::kStatus, " 5");
    Type(detail, 6853, "typed note");
    Click(detail, UserLocalExpand::kDefaults);
    auto sent = SentLast<C0439Record>("C0439");
    EXPECT_EQ(sent->header.subFunction, "DEFAULT");
    // The leading blank typed above is removed before sending.
    EXPECT_EQ(sent->status, "5");
    EXPECT_EQ(sent->modeLetter, "Y");
    EXPECT_EQ(Shown(detail, 6853), "typed note");
    EXPECT_EQ(Shown(detail, 6887), "A");
    // The default reply has loan "N" and renewal "Y", the reverse of the loaded record, so both
    // pairs must have switched over.
    EXPECT_TRUE(Checked(detail, 7045));
    EXPECT_TRUE(Checked(detail, 7076));
    EXPECT_TRUE(Enabled(detail, UserLocalExpand::kUpdate));
}

TEST_F(PatronLocalTest, TheRecordsScreensFollowThePaneAndTheDelinquencyCodesTakeFive) {
    List();
    UserLocalExpand& detail = Detail();
    // Returns -1 for a control the resizer does not know, so a missing entry fails the comparison
    // and is not read through a null pointer.
    const auto anchorOf = [&](int id) {
        const ResizerEntry* e = detail.Resizer().FindEntry(*detail.Child(id));
        return e != nullptr ? e->anchor : -1;
    };
    // Held left and right, the tabs widen with the pane, the buttons below move with its right
    // edge, and the fields keep their place.
    EXPECT_EQ(anchorOf(UserLocalExpand::kTabs), anchor::Left | anchor::Right | anchor::Top);
    for (int id : {UserLocalExpand::kUpdate, UserLocalExpand::kDefaults, UserLocalExpand::kCancel})
        EXPECT_EQ(anchorOf(id), anchor::Right | anchor::Top) << id;
    for (int id : {6853, UserLocalExpand::kStatus, 7069, 6622})
        EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Top) << id;
    for (int id : {6638, 6688, 6747}) EXPECT_EQ(dynamic_cast<VorlaEdit&>(*detail.Child(id)).Limit(), 5) << id;
}

}  // namespace
