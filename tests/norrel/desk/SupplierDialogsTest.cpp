// The supplier and copyright dialogs headless against the stand-in server: the
// partner's defaults by protocol, the previous-partner question, the copyright
// rule, Resend by status, what the copyright dialog shows, unlocks and hands back,
// the desk's commands through them, and pictures in both reading directions.
#include <gtest/gtest.h>

#include "RequestDeskFixture.h"
#include "core/ClientSettings.h"
#include "forms/ABaseDialog.h"
#include "forms/AExpand_Combo.h"
#include "forms/ControlResizer.h"
#include "norrel/desk/SupplierRunners.h"
#include "norrel/partners/SupplierDialogs.h"
#include "platform/win/Controls.h"
#include "tools/wire/ListLines.h"

namespace vorla::norrel::test {
namespace {

using D = CopyrightDlg;

// Common ground for both suites in here. A modal dialog blocks in DoModal, so a test works in one
// order: queue the server's replies and the message box answers, hand OnDialog the handler that
// plays the user, then open the dialog. The handler has to end with a command that closes the
// dialog, and what was sent or handed back is checked once DoModal has returned.
class SupplierDialogsTest : public RequestDeskFixture {
  protected:
    void SetUp() override {
        // The base goes first because the reply maker below is set on the server it provides.
        RequestDeskFixture::SetUp();
        // The copyright lists as the server keeps them; every other list its two codes.
        server.SetReplyMaker("C0104", "", [this](const std::string& request) {
            // One record serves as request and reply: the request's image is unpacked to learn the
            // table name, the entries are filled in, and the record is packed again. The name is
            // compared as a prefix (rfind at position 0), so whatever follows it in the field does
            // not matter.
            requests::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            if (r.tableName.rfind("COPYRIGHT-STATUS", 0) == 0)
                vorla::test::FillCodeList(r, {{"00", "Not checked", ""}, {"5", "Within", ""}, {"10", "Fee", ""},
                                              {"20", "Paid", ""}});
            else if (r.tableName.rfind("BL-KEYWORDS", 0) == 0) {
                // A heading line, then one list line a keyword with the keyword as its text.
                std::vector<std::string> lines;
                for (std::size_t i = 0; i < keywords_.size(); ++i)
                    lines.push_back(i == 0 ? wire::ComposeListLine({{100, keywords_[0], 'L'}}, "BL-KEYWORDS")
                                           : wire::ComposeListLine({{100, keywords_[i] + " keyword", 'L'}},
                                                                   keywords_[i]));
                // The count includes the heading: five for the default table, one for a table
                // without keywords.
                r.entryCount = static_cast<long>(lines.size());
                r.entryData = vorla::test::Entries(lines);
            } else if (r.tableName.rfind("COPYRIGHT-PAY-STATUS", 0) == 0)
                vorla::test::FillCodeList(r, {{"N", "Not paid", ""}, {"P", "Paid", ""}});
            else
                vorla::test::FillCodeList(r, {{"1", "First", "A1"}, {"2", "Second", "B2"}});
            // Pack has to come before Image, or the reply would go out without the entries just
            // filled in.
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    void CopyrightReply(long status, const std::string& requestStatus, const std::string& payment = "N",
                        const std::string& approval = "") {
        // Captured by value, because the parameters are gone once this helper returns. One call
        // answers one read, so a test that opens the dialog several times queues a reply for each
        // opening.
        Queue<C0870Record>("COPYRIGHT", [=](C0870Record& r) {
            r.copyrightStatus = status;
            r.statusCode = requestStatus;
            r.copyrightPayment = payment;
            r.copyrightCode = approval;
            r.data = "<html><body><p>Copyright of the copy</p></body></html>";
        });
    }
    // The id must belong to an existing expandable combo: the result of Child is dereferenced
    // unchecked, and the reference cast throws std::bad_cast for another kind of control.
    static std::string CodeOf(win::Dialog& d, int id) {
        return dynamic_cast<AExpand_Combo&>(*d.Child(id)).SelectedCode();
    }
    static bool ReadOnly(win::Dialog& d, int id) { return dynamic_cast<win::Edit&>(*d.Child(id)).IsReadOnly(); }

    // The dialog's results: Run passes these four to the dialog and the tests read them
    // afterwards. GoogleTest builds a new fixture for each test, so they start empty there, but a
    // second Run in the same test sees what the first one left.
    std::string status_, note_, payment_, approval_;
    // The "BL-KEYWORDS" table: its header format, then one keyword a line.
    std::vector<std::string> keywords_{"Keyword", "K1", "K2", "K3", "LONG"};
    // Returns the command that ended the dialog. Cancel also comes back when the first read fails
    // and the dialog never opens, so a test tells the two apart by whether it set a handler.
    int Run(long number) { return D(&frame_, number, status_, note_, payment_, approval_).DoModal(); }
};

TEST_F(SupplierDialogsTest, CopyrightShowsTheStatusAndOpensPaymentOnlyForAClosedPaidRequest) {
    struct Case {
        long status;
        const char* requestStatus;
        const char* shown;
        bool payable;
    };
    // The number read is matched to a code of the list, not just printed: 0 has to select "00",
    // while 5 selects "5" without a leading zero.
    const std::vector<Case> cases{
        {0, "SV", "00", false}, {5, "SV", "5", false}, {20, "CLS", "20", true},
        {20, "SV", "20", false}, {10, "CLS", "10", false},
    };
    for (const Case& c : cases) {
        CopyrightReply(c.status, c.requestStatus, "N", "APP-1");
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(CodeOf(d, D::kStatus), c.shown) << c.status;
            EXPECT_EQ(CodeOf(d, D::kPayStatus), "N");
            EXPECT_EQ(d.Child(D::kApproval)->Text(), "APP-1");
            // The approval edit is locked by read-only, so its number stays readable, whereas the
            // payment combo is disabled. The two locks have to change together.
            EXPECT_EQ(ReadOnly(d, D::kApproval), !c.payable) << c.status << c.requestStatus;
            EXPECT_EQ(d.Child(D::kPayStatus)->IsEnabled(), c.payable) << c.status << c.requestStatus;
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        EXPECT_EQ(Run(1002), win::cmd::Cancel);
    }
    EXPECT_EQ(CountOf<C0870Record>("C0870", "CR-UPDATE"), 0u);
}

TEST_F(SupplierDialogsTest, CopyrightAnchorsTheTextTheGroupsAndTheButtons) {
    CopyrightReply(5, "SV", "N", "APP-1");
    // Filled inside the handler and compared after it, since the dialog's controls and resizer are
    // at hand there while it is open.
    std::vector<std::pair<int, int>> anchors;
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<CopyrightDlg&>(d);
        for (int id : {int(D::kBrowser), int(D::kStatus), int(D::kPayStatus), 6320, int(win::cmd::Ok),
                       int(win::cmd::Cancel), 9}) {
            // A missing control and one the resizer does not know both give -1, so either shows up
            // in the comparison beside its id instead of ending the test on a null pointer.
            const ResizerEntry* entry = d.Child(id) != nullptr ? dialog.Resizer().FindEntry(*d.Child(id)) : nullptr;
            anchors.emplace_back(id, entry != nullptr ? entry->anchor : -1);
        }
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    EXPECT_EQ(Run(1003), win::cmd::Cancel);
    // Compared as a whole and in order, so these pairs must follow the order of the ids in the
    // loop above.
    const std::vector<std::pair<int, int>> expected{{D::kBrowser, 15}, {D::kStatus, 9}, {D::kPayStatus, 9},
                                                    {6320, 9},         {win::cmd::Ok, 6}, {win::cmd::Cancel, 10},
                                                    {9, 10}};
    EXPECT_EQ(anchors, expected);
}

TEST_F(SupplierDialogsTest, CopyrightOkHandsBackTheChoiceWithAFullApprovalNumber) {
    // The stored number is 20 wide: a longer one than 9 characters comes back whole.
    CopyrightReply(20, "CLS", "N", "APPROVAL-0123456789");
    script_->OnDialog([&](win::Dialog& d) {
        dynamic_cast<AExpand_Combo&>(*d.Child(D::kPayStatus)).SelectCode("P");
        // 250 characters go in and 200 are expected back: the note is cut at its limit, and the OK
        // is not refused for it.
        d.Child(D::kNote)->SetText(std::string(250, 'n'));
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    EXPECT_EQ(Run(1003), win::cmd::Ok);
    // The status was not touched in the dialog, yet it is handed back too, as the code of the
    // selected line.
    EXPECT_EQ(status_, "20");
    EXPECT_EQ(payment_, "P");
    EXPECT_EQ(approval_, "APPROVAL-0123456789");
    EXPECT_EQ(note_, std::string(200, 'n'));
    // The dialog itself sends nothing on OK.
    EXPECT_EQ(CountOf<C0870Record>("C0870", "CR-UPDATE"), 0u);
}

TEST_F(SupplierDialogsTest, CopyrightRecalculationAndFailures) {
    // A failed read: the error box, and the dialog does not open.
    Queue<C0870Record>("COPYRIGHT", [](C0870Record& r) {
        r.header.returnStatus = 33;
        r.header.errorText = "no copyright";
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    // No OnDialog handler is set for this run: the message box is the one thing to answer, and
    // Cancel comes back without a dialog.
    EXPECT_EQ(Run(1002), win::cmd::Cancel);

    // A failed recalculation changes nothing; a good one selects its status.
    CopyrightReply(0, "SV");
    // Replies to the same action are used in the order they were queued, so the first press meets
    // the failure and the second the good answer. One message box answer is enough, as the good
    // one shows no box.
    Queue<C0870Record>("RECALC", [](C0870Record& r) {
        r.header.returnStatus = 40;
        r.header.errorText = "cannot";
    });
    Queue<C0870Record>("RECALC", [](C0870Record& r) { r.copyrightStatus = 10; });
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([&](win::Dialog& d) {
        Press(d, D::kRecalculate);
        // Still the "00" of the first read: the failed reply must not reach the combo.
        EXPECT_EQ(CodeOf(d, D::kStatus), "00");
        Press(d, D::kRecalculate);
        EXPECT_EQ(CodeOf(d, D::kStatus), "10");
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    EXPECT_EQ(Run(1002), win::cmd::Cancel);
    // The failed attempt counts as well, because the request had been sent before the error came
    // back.
    EXPECT_EQ(CountOf<C0870Record>("C0870", "RECALC"), 2u);
}

TEST_F(SupplierDialogsTest, TheDesksCopyrightCommandSendsTheDialogsChoice) {
    RegisterSupplierDialogs();
    // The row has to be in place before the list opens and refreshes, and selected before the
    // command is looked at.
    borLines_ = {BorrowingLine{1002, "SV", "E"}.Line()};
    auto& list = OpenBorrowing();
    list.RefreshForm();
    Select(list, 0);
    ASSERT_TRUE(list.Child(BorRequestList::kCopyright)->IsEnabled());
    CopyrightReply(5, "SV");
    script_->OnDialog([&](win::Dialog& d) {
        dynamic_cast<AExpand_Combo&>(*d.Child(D::kStatus)).SelectCode("10");
        d.Child(D::kNote)->SetText("fee");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    // Press returns after the modal dialog has closed and the desk has acted on its result, so the
    // update can be looked up at once.
    Press(list, BorRequestList::kCopyright);
    const auto sent = SentOf<C0870Record>("C0870", "CR-UPDATE");
    // An ASSERT, since the lines below index the first element. The update comes from the desk:
    // the dialog handed back the code "10", which travels as the number 10.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->requestNumber, 1002);
    EXPECT_EQ(sent[0]->copyrightStatus, 10);
    EXPECT_EQ(sent[0]->note, "fee");
    // The runner is held outside the fixture, so it is cleared here; otherwise it would still be
    // set for the tests that follow.
    BorRequestList::CopyrightRunner() = nullptr;
}

TEST_F(SupplierDialogsTest, PicturesOfTheCopyrightDialog) {
    // Left to right comes first: the switch to right to left is made once and holds for the rest
    // of the test. The reply is queued inside the loop because each opening reads anew.
    for (int direction = 0; direction < 2; ++direction) {
        if (direction == 1)
            UseRightToLeft();
        CopyrightReply(20, "CLS", "N", "A-77");
        script_->OnDialog([this](win::Dialog& d) {
            Snapshot(d, "norrel-copyright");
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        Run(1003);
    }
}


using S = SupplierDialog;
using requests::C0868Record;

// Adds the C0868 replies and the check box helpers for the supplier and keyword dialogs; the code
// lists and the keyword table come from the base fixture.
class SupplierTermsTest : public SupplierDialogsTest {
  protected:
    // Answers the read of a partner's defaults. The values are distinct so that a mixed-up field
    // shows, and the letter format 7 is expected on screen as the code "07".
    void Defaults(const std::string& protocol, long letterFormat = 7) {
        Queue<C0868Record>("", [=](C0868Record& r) {
            r.protocol = protocol;
            r.supplyDays = 14;
            r.expiry = 30;
            r.deliveryDelay = 2;
            r.letterFormat = letterFormat;
            r.shelving = "ILL shelf";
            r.keywords1 = "K1 K2";
            r.firstFlag = "Y";
            r.secondFlag = "N";
        });
    }
    // False for a hidden control and for one that does not exist, so a test that expects false
    // cannot tell which it was.
    static bool Visible(win::Dialog& d, int id) { return d.Child(id) != nullptr && d.Child(id)->IsVisible(); }
    static bool Checked(win::Dialog& d, int id) { return dynamic_cast<win::Button&>(*d.Child(id)).GetCheck() == 1; }
    // Setting the check mark does not raise a click in Windows, so the notification is sent by
    // hand. The dialog's handler then sees the new state and may take it back, which the block
    // test relies on.
    static void Check(win::Dialog& d, int id, bool on) {
        dynamic_cast<win::Button&>(*d.Child(id)).SetCheck(on ? 1 : 0);
        d.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    int Add() { return AddSupplierDlg(&frame_, "LIB01", 1002, 0, nullptr).DoModal(); }
};

TEST_F(SupplierTermsTest, PartnerCodeSearchSettingChoosesTheEditOrTheList) {
    // A lower-case "y" counts as yes; "N" and an empty value both give the list. The edit and its
    // search button appear together, and the list takes their place otherwise.
    const std::vector<std::pair<std::string, bool>> cases{{"Y", true}, {"y", true}, {"N", false}, {"", false}};
    for (const auto& [value, search] : cases) {
        WriteProgramSetting("AddSupplierMethod", "PartnerCodeSearch", value);
        Defaults("SLNP");
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(Visible(d, S::kPartnerEdit), search) << "'" << value << "'";
            EXPECT_EQ(Visible(d, S::kPartnerSearch), search) << "'" << value << "'";
            EXPECT_EQ(Visible(d, S::kPartner), !search) << "'" << value << "'";
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        EXPECT_EQ(Add(), win::cmd::Cancel);
    }
}

TEST_F(SupplierTermsTest, DefaultsFollowTheProtocol) {
    struct Case {
        const char* protocol;
        bool keywords, letterFormat;
    };
    // Three different combinations: "BL" has keywords and letter format, "ISO" neither, "SLNP" the
    // letter format alone. Neither control can therefore be derived from the other.
    for (const Case& c : std::vector<Case>{{"BL", true, true}, {"ISO", false, false}, {"SLNP", false, true}}) {
        Defaults(c.protocol);
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(Visible(d, S::kKeywords1), c.keywords) << c.protocol;
            EXPECT_EQ(Visible(d, S::kKeywordsPick2), c.keywords) << c.protocol;
            EXPECT_EQ(d.Child(S::kLetterFormat)->IsEnabled(), c.letterFormat) << c.protocol;
            // Expected for each protocol, so with "ISO" the disabled control still shows the
            // default it was given.
            EXPECT_EQ(d.Child(S::kLetterFormat)->Text(), "07");
            EXPECT_EQ(d.Child(S::kSupplyDays)->Text(), "14");
            EXPECT_EQ(d.Child(S::kShelving)->Text(), "ILL shelf");
            EXPECT_TRUE(Checked(d, S::kAgreement));
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        Add();
    }
    // A failed default read: the error, and the values emptied.
    Queue<C0868Record>("", [](C0868Record& r) {
        r.header.returnStatus = 33;
        r.header.errorText = "unknown partner";
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.Child(S::kSupplyDays)->Text(), "0");
        EXPECT_EQ(d.Child(S::kShelving)->Text(), "");
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    Add();
}

TEST_F(SupplierTermsTest, ThePreviousPartnerQuestionDeclinedThenAccepted) {
    WriteProgramSetting("AddSupplierMethod", "PartnerCodeSearch", "Y");
    Defaults("SLNP");
    // Status 62 is the server's question rather than a plain failure: the dialog asks the user,
    // and Yes repeats the ADD with the confirmation set.
    auto prev = [](C0868Record& r) {
        r.header.returnStatus = 62;
        r.header.errorText = "NORDLIB lent this title before.";
    };
    // Three replies for two presses of OK. The first press sends "N", gets the question and is
    // answered No. The second sends "N", gets it again, is answered Yes and sends "Y", which
    // succeeds and closes the dialog.
    Queue<C0868Record>("ADD", prev);
    Queue<C0868Record>("ADD", prev);
    Queue<C0868Record>("ADD", [](C0868Record&) {});
    script_->AnswerMessageBox(win::cmd::No);
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->OnDialog([&](win::Dialog& d) {
        d.Child(S::kPartnerEdit)->SetText("nordlib");
        d.Child(S::kSupplyDays)->SetText("9x");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
        // Declined: one ADD, the dialog open with its values.
        EXPECT_EQ(CountOf<C0868Record>("C0868", "ADD"), 1u);
        EXPECT_EQ(d.Child(S::kSupplyDays)->Text(), "9x");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    EXPECT_EQ(Add(), win::cmd::Ok);
    const auto sent = SentOf<C0868Record>("C0868", "ADD");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]->confirmation, "N");
    // The second press starts again with "N": a declined question leaves no confirmation behind.
    EXPECT_EQ(sent[1]->confirmation, "N");
    EXPECT_EQ(sent[2]->confirmation, "Y");
    // The typed "nordlib" goes out in upper case, and "9x" goes out as 9 although the edit kept
    // its text after the refusal.
    EXPECT_EQ(sent[2]->partnerCode, "NORDLIB");
    EXPECT_EQ(sent[2]->supplyDays, 9);
    EXPECT_EQ(sent[2]->letterFormat, 7);
    EXPECT_EQ(sent[2]->requestNumber, 1002);
}

TEST_F(SupplierTermsTest, ABlockOnlyWithTheAgreement) {
    Defaults("SLNP");
    script_->OnDialog([&](win::Dialog& d) {
        // Three steps: a block is accepted while the agreement is ticked, removing the agreement
        // removes the block too, and a new tick on the block is then undone by the dialog's click
        // handler.
        Check(d, S::kBlock, true);
        EXPECT_TRUE(Checked(d, S::kBlock));
        Check(d, S::kAgreement, false);
        EXPECT_FALSE(Checked(d, S::kBlock));
        Check(d, S::kBlock, true);
        EXPECT_FALSE(Checked(d, S::kBlock));
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    Add();
    EXPECT_EQ(CountOf<C0868Record>("C0868", "ADD"), 0u);
}

TEST_F(SupplierTermsTest, ResendOnlyForABlSupplierInAStatusThatAllowsIt) {
    struct Case {
        const char* protocol;
        const char* status;
        bool resend;
    };
    const std::vector<Case> cases{{"BL", "SHP", true}, {"BL", "SV", true},  {"BL", "NEW", false},
                                  {"BL", "", false},   {"ISO", "SHP", false}, {"BL", "LCR", true}};
    // The rule itself is checked for all six rows without a window. Two of them are then opened,
    // "SHP" and "NEW" with the same protocol, to see that the button follows the rule.
    for (const Case& c : cases) EXPECT_EQ(ModifySupplierDlg::ResendAllowed(c.protocol, c.status), c.resend);
    for (const Case& c : {cases[0], cases[2]}) {
        // Opening the modify dialog takes two reads, GET for the terms and INFO for the browser's
        // text, so both are queued for each opening.
        Queue<C0868Record>("GET", [](C0868Record& r) { r.keywords1 = "K1"; });
        Queue<C0868Record>("INFO", [](C0868Record& r) { r.information = "<p>sent</p>"; });
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(Visible(d, S::kResend), c.resend) << c.status;
            EXPECT_TRUE(Visible(d, S::kKeywords1));
            // The partner of an existing supplier line cannot be changed here, so its control is
            // disabled whatever the status.
            EXPECT_FALSE(d.Child(S::kPartner)->IsEnabled());
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        ModifySupplierDlg(&frame_, "LIB01", 1002, 1, "WESTLIB", c.protocol, c.status).DoModal();
    }
}

TEST_F(SupplierTermsTest, ModifySendsReplaceOrResendAndStopsOnAFailedRead) {
    Queue<C0868Record>("GET", [](C0868Record& r) {
        r.header.returnStatus = 33;
        r.header.errorText = "gone";
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    // Neither an INFO reply nor a handler is set: a failed GET ends the dialog before it opens,
    // and nothing may be written.
    EXPECT_EQ(ModifySupplierDlg(&frame_, "LIB01", 1002, 1, "WESTLIB", "ISO", "SV").DoModal(), win::cmd::Cancel);
    EXPECT_EQ(CountOf<C0868Record>("C0868", "REPLACE"), 0u);

    for (const char* protocol : {"ISO", "BL"}) {
        Queue<C0868Record>("GET", [](C0868Record& r) {
            r.keywords1 = "K1";
            r.letterFormat = 1;
        });
        Queue<C0868Record>("INFO", [](C0868Record&) {});
        // The reply is queued for the one action the protocol should lead to: "BL" goes through
        // the Resend button, "ISO" through OK. Both end the dialog with Ok.
        Queue<C0868Record>(std::string(protocol) == "BL" ? "RESEND" : "REPLACE", [](C0868Record&) {});
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(d.Child(S::kLetterFormat)->IsEnabled(), std::string(protocol) != "ISO");
            d.Child(S::kExpiry)->SetText("45");
            d.Child(S::kCirculationNote)->SetText("at the desk");
            if (std::string(protocol) == "BL")
                Press(d, S::kResend);
            else
                d.Send(win::msg::Command, win::cmd::Ok, 0);
        });
        EXPECT_EQ(ModifySupplierDlg(&frame_, "LIB01", 1002, 1, "WESTLIB", protocol, "SV").DoModal(), win::cmd::Ok);
    }
    const auto replaced = SentOf<C0868Record>("C0868", "REPLACE");
    const auto resent = SentOf<C0868Record>("C0868", "RESEND");
    ASSERT_EQ(replaced.size(), 1u);
    ASSERT_EQ(resent.size(), 1u);
    EXPECT_EQ(replaced[0]->expiry, 45);
    EXPECT_EQ(replaced[0]->sequence, 1);
    EXPECT_EQ(replaced[0]->circulationNote, "at the desk");
    // This is the "ISO" supplier, whose letter format was disabled: the value that was read must
    // still be sent back, or saving would change it.
    EXPECT_EQ(replaced[0]->letterFormat, 1);
    // Keywords go only with a "BL" supplier.
    EXPECT_EQ(replaced[0]->keywords1, "");
    EXPECT_EQ(resent[0]->keywords1, "K1");
    // The customer ids offered: this unit's with this partner.
    bool filtered = false;
    // Several code lists are requested, so the loop looks for one customer id request whose
    // qualifier begins with the unit, padded with blanks, followed by the partner.
    for (const auto& list : SentOf<requests::C0104Record>("C0104"))
        if (list->tableName.rfind("CUSTOMER-ID", 0) == 0)
            filtered = filtered || list->qualifier.rfind("ILL-UNIT            WESTLIB", 0) == 0;
    EXPECT_TRUE(filtered);
}

// The keyword list: the caller's words ticked by whole line, unknown words dropped
// on OK, the ticked lines handed back each with a blank; an empty table or a
// choice over 150 characters hands nothing back.
TEST_F(SupplierTermsTest, KeywordsAreTickedByWholeWordsAndHandedBackInListOrder) {
    const win::Rect button{300, 200, 320, 214};
    // Rows 0 to 3 are K1, K2, K3 and LONG, without the heading. K3 and K1 tick rows 2 and 0, while
    // K10 and XX match no row and get lost. Ticking row 1 as well gives "K1 K2 K3 ", in the order
    // of the list and not of the text passed in.
    std::string keywords = "K3 K1 K10 XX";
    std::vector<int> ticked;
    win::Rect placed;
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<KeywordsDlg&>(d);
        for (int i = 0; i < dialog.List().LineCount(); ++i)
            if (dialog.List().GetSel(i))
                ticked.push_back(i);
        // Taken while the dialog is open, as its window is gone once DoModal returns.
        placed = d.WindowRect();
        dialog.List().SetSel(1, true);
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    EXPECT_EQ(KeywordsDlg(&frame_, "LIB01", keywords, button).DoModal(), win::cmd::Ok);
    EXPECT_EQ(ticked, (std::vector<int>{0, 2}));
    EXPECT_EQ(keywords, "K1 K2 K3 ");
    // Beside the button's trailing edge, level with its top.
    EXPECT_EQ(placed.left, button.right);
    EXPECT_EQ(placed.top, button.top);

}

// The table is read once per run (the reply cache), so each table has its own test.
TEST_F(SupplierTermsTest, AnEmptyKeywordTableLeavesTheTextAsItWas) {
    // Just the heading is left. No handler is set, because the message box is all that appears and
    // the dialog does not open.
    keywords_ = {"Keyword"};
    script_->AnswerMessageBox(win::cmd::Ok);
    std::string keywords = "K1 ";
    EXPECT_EQ(KeywordsDlg(&frame_, "LIB01", keywords, {300, 200, 320, 214}).DoModal(), win::cmd::Cancel);
    EXPECT_EQ(keywords, "K1 ");
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("no keywords"), std::string::npos);
}

TEST_F(SupplierTermsTest, KeywordsOverTheEditsLengthAreRefusedNotCut) {
    keywords_ = {"Keyword"};
    // Ten keywords of 9 characters and ten of 10, each followed by a blank, make 100 + 110 = 210
    // characters, well over the limit of 150.
    for (int i = 0; i < 20; ++i) keywords_.push_back("KEYWORD-" + std::to_string(i));
    std::string keywords;
    bool stayed = false;
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([&](win::Dialog& d) {
        // Index -1 stands for all lines, as with the Windows list box message.
        dynamic_cast<KeywordsDlg&>(d).List().SetSel(-1, true);
        d.Send(win::msg::Command, win::cmd::Ok, 0);
        // Recorded between OK and Cancel: the refused OK must leave the window open. Cancel then
        // ends the dialog, which would otherwise keep DoModal waiting.
        stayed = d.IsWindow();
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    EXPECT_EQ(KeywordsDlg(&frame_, "LIB01", keywords, {300, 200, 320, 214}).DoModal(), win::cmd::Cancel);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("150"), std::string::npos);
    EXPECT_EQ(keywords, "");
}

TEST_F(SupplierTermsTest, AKeywordButtonOfABlSupplierFillsItsEdit) {
    Defaults("BL");
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_TRUE(d.Child(S::kKeywordsPick1)->IsEnabled());
        // The click opens the keyword dialog inside this handler, and Send returns when that one
        // has closed. The second handler below serves it and has to be set before Add starts the
        // first dialog.
        d.Send(win::msg::Command, win::MakeWParam(S::kKeywordsPick1, win::notify::Clicked), 0);
        EXPECT_EQ(d.Child(S::kKeywords1)->Text(), "K1 K2 K3 ");
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    // The edit held "K1 K2": K3 is ticked as well.
    script_->OnDialog([](win::Dialog& d) {
        dynamic_cast<KeywordsDlg&>(d).List().SetSel(2, true);
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    Add();
}

// The modify dialog sizes: the browser takes the room, the buttons and the lower
// separator keep to the right edge and their top, the upper separator stretches, labels
// and edits stay. The keyword list registers its controls though its frame is fixed.
TEST_F(SupplierTermsTest, TheModifyDialogsControlsFollowItsFrame) {
    Queue<C0868Record>("GET", [](C0868Record&) {});
    Queue<C0868Record>("INFO", [](C0868Record&) {});
    script_->OnDialog([](win::Dialog& dialog) {
        auto& d = dynamic_cast<ModifySupplierDlg&>(dialog);
        EXPECT_EQ(ResizerMismatchText(d.Name(), d.Controls(), d.Resizer()), "");
        // The expected change of a control's left edge, top, width and height when the frame
        // grows.
        struct Moved {
            int id;
            int dx, dy, dw, dh;
        };
        const Moved cases[] = {
            {win::cmd::Ok, 100, 0, 0, 0},    {win::cmd::Cancel, 100, 0, 0, 0}, {9, 100, 0, 0, 0},
            {S::kResend, 100, 0, 0, 0},     {S::kSeparatorButtons, 100, 0, 0, 0},
            {S::kSeparatorBrowser, 0, 0, 100, 0}, {S::kBrowser, 0, 0, 100, 60},
            {S::kExpiry, 0, 0, 0, 0},       {6604, 0, 0, 0, 0},
        };
        // Measured before the move and in the order of the cases, since both arrays are read by
        // the same index afterwards.
        std::vector<win::Rect> before;
        for (const Moved& c : cases) before.push_back(d.Child(c.id)->WindowRect());
        const win::Rect frame = d.WindowRect();
        // Move takes edges, not a size. The top left corner stays put, so any change in a
        // control's screen position comes from the resizer and not from the window moving.
        d.Move({frame.left, frame.top, frame.right + 100, frame.bottom + 60});
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].id);
            const win::Rect after = d.Child(cases[i].id)->WindowRect();
            EXPECT_EQ(after.left - before[i].left, cases[i].dx);
            EXPECT_EQ(after.top - before[i].top, cases[i].dy);
            EXPECT_EQ(after.Width() - before[i].Width(), cases[i].dw);
            EXPECT_EQ(after.Height() - before[i].Height(), cases[i].dh);
        }
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    ModifySupplierDlg(&frame_, "LIB01", 1002, 1, "WESTLIB", "BL", "SHP").DoModal();
    std::string keywords;
    // A start value that cannot pass: if the handler never ran, the check for an empty text after
    // the dialog would fail instead of succeeding unnoticed.
    std::string mismatch = "not run";
    int anchored = 0;
    script_->OnDialog([&](win::Dialog& dialog) {
        auto& d = dynamic_cast<KeywordsDlg&>(dialog);
        mismatch = ResizerMismatchText(d.Name(), d.Controls(), d.Resizer());
        anchored = d.Resizer().EntryCount();
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    KeywordsDlg(&frame_, "LIB01", keywords, {300, 200, 320, 214}).DoModal();
    EXPECT_EQ(mismatch, "");
    EXPECT_EQ(anchored, 4);
}

TEST_F(SupplierTermsTest, PicturesOfTheSupplierDialogs) {
    // Puts the partner edit and its search button in the add dialog's picture in place of the
    // list.
    WriteProgramSetting("AddSupplierMethod", "PartnerCodeSearch", "Y");
    for (int direction = 0; direction < 2; ++direction) {
        if (direction == 1)
            UseRightToLeft();
        Defaults("BL");
        script_->OnDialog([this](win::Dialog& d) {
            Snapshot(d, "norrel-add-supplier");
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        Add();
        // Queued in each pass, since the modify dialog reads anew both times. The status "SHP"
        // with "BL" below brings the Resend button into the picture.
        Queue<C0868Record>("GET", [](C0868Record& r) {
            r.shelving = "ILL shelf";
            r.letterFormat = 7;
        });
        Queue<C0868Record>("INFO", [](C0868Record& r) { r.information = "<p>Sent to WESTLIB on 1 May</p>"; });
        script_->OnDialog([this](win::Dialog& d) {
            Snapshot(d, "norrel-modify-supplier");
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        ModifySupplierDlg(&frame_, "LIB01", 1002, 1, "WESTLIB", "BL", "SHP").DoModal();
        std::string keywords = "K2";
        script_->OnDialog([this](win::Dialog& d) {
            Snapshot(d, "norrel-keywords");
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        KeywordsDlg(&frame_, "LIB01", keywords, {300, 200, 320, 214}).DoModal();
    }
}

}  // namespace
}  // namespace vorla::norrel::test
