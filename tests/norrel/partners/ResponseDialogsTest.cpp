// The protocol message dialogs headless against the stand-in server: the options
// offered by side, status and protocol, the preparatory dates, each option's send,
// printing unless "ISO", and the lender's field errors.
#include "norrel/partners/ResponseDialogs.h"

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "forms/ADateEdit.h"
#include "forms/VorlaComboBox.h"
#include "norrel/partners/requests/MessageServices.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "platform/win/Controls.h"
#include "requests/InterlibraryLoanServices.h"
#include "requests/SessionServices.h"

namespace vorla::norrel::test {
namespace {

using requests::C0868Record;

// Fixture for the borrower's and lender's response dialogs, which share the base ResponseDlg and
// its control ids. That lets one set of helpers serve both.
class ResponseDialogsTest : public PartnerFixture {
  protected:
    static VorlaComboBox& Options(win::Dialog& d) {
        return dynamic_cast<VorlaComboBox&>(*d.Child(ResponseDlg::kOptions));
    }
    static void SetNewDate(win::Dialog& d, long date) {
        dynamic_cast<ADateEdit&>(*d.Child(ResponseDlg::kNewDate)).SetDateField(date);
    }
    // Runs a dialog with `action` inside; the dialog's result.
    template <class Dlg, class Key>
    int Run(Key key, std::function<void(ResponseDlg&)> action) {
        // The callback must be in place before DoModal, which blocks until the dialog ends. The
        // action therefore has to finish by closing it, as each one here does with OK or Cancel.
        // The cast throws if a dialog of another class comes up.
        script_->OnDialog([action](win::Dialog& d) { action(dynamic_cast<ResponseDlg&>(d)); });
        Dlg dialog(nullptr, std::move(key));
        return dialog.DoModal();
    }
};

// Pins the offered options for each side. The code numbers belong to a side: 4 sends LOST for the
// borrower, but is a different, ISO-dependent option for the lender.
TEST_F(ResponseDialogsTest, OptionsOfferedBySideStatusAndProtocol) {
    struct Case {
        bool lender;
        const char* status;
        const char* protocol;
        std::vector<int> codes;
    };
    // The protocol adds to what the status allows. A borrower's RCL gives 0, 2, 4, 5 under SLNP
    // and gains 6 under ISO; the unknown status XYZ gives nothing under SLNP but still 6 under
    // DANZG. NEW does not gain 6 even under ISO. For the lender, ISO adds 4, which is all that CBR
    // has there.
    const std::vector<Case> cases{
        {false, "DMG", "SLNP", {0, 1, 4}},
        {false, "RCL", "SLNP", {0, 2, 4, 5}},
        {false, "RCL", "ISO", {0, 2, 4, 5, 6}},
        {false, "CRP", "DANZG", {0, 3, 6}},
        {false, "NEW", "ISO", {9}},
        {false, "NEW", "OCLC", {9}},
        {false, "XYZ", "SLNP", {}},
        {false, "XYZ", "DANZG", {6}},
        {false, "SV", "SLNP", {0, 7, 8, 9}},
        {true, "NEW", "SLNP", {3, 5, 6, 7, 8, 9, 10}},
        {true, "NEW", "ISO", {3, 4, 5, 6, 7, 8, 9, 10}},
        {true, "CLS", "SLNP", {}},
        {true, "CBR", "ISO", {4}},
        {true, "EXP", "OCLC", {}},
        {true, "DMG", "OCLC", {0, 1, 2, 3}},
        {true, "RCL", "SLNP", {1, 2, 3}},
    };
    // The dialogs are built but not run, since the offered codes follow from the key alone. The
    // request number 1 plays no part in the expected codes.
    for (const Case& c : cases) {
        std::vector<int> offered;
        if (c.lender)
            offered = LendResponseDlg(nullptr, {1, c.status, c.protocol}).OfferedCodes();
        else
            offered = BorResponseDlg(nullptr, {1, c.status, c.protocol}).OfferedCodes();
        EXPECT_EQ(offered, c.codes) << (c.lender ? "LEND " : "BOR ") << c.status << " " << c.protocol;
    }
}

// Status SV under SLNP offers 0, 7, 8 and 9, hence four entries. A lender's CLS offers nothing,
// and that dialog ends with Cancel by itself.
TEST_F(ResponseDialogsTest, TheComboShowsTheOfferedOptionsAndNoneClosesAtOnce) {
    int entries = 0;
    std::string first;
    EXPECT_EQ(Run<BorResponseDlg>(BorrowListKey{7, "SV", "SLNP"},
                                  [&](ResponseDlg& d) {
                                      entries = Options(d).EntryCount();
                                      first = Options(d).GetLBText(0);
                                      Press(d, win::cmd::Cancel);
                                  }),
              win::cmd::Cancel);
    EXPECT_EQ(entries, 4);
    EXPECT_EQ(first, "Message");
    // No option: the dialog ends before anything is shown or sent.
    LendResponseDlg none(nullptr, {7, "CLS", "SLNP"});
    EXPECT_EQ(none.DoModal(), win::cmd::Cancel);
    // Still 1, from the borrower dialog above: the dialog without options did not reach the
    // scripted callback.
    EXPECT_EQ(script_->DialogsRun(), 1);
    for (const char* code : {"C0868", "C0870", "C0879"})
        EXPECT_TRUE(SentOf<C0879Record>(code).empty()) << code;
}

// Renewal takes two calls. Choosing the option sends RENEW1, whose reply supplies the old date; OK
// then sends RENEW with that date, the new one and the note.
TEST_F(ResponseDialogsTest, BorrowerRenewShowsThePreparedDateAndSendsTheLetter) {
    Reply<C0868Record>("RENEW1", [](C0868Record& r) { r.oldDate = 20260301; });
    Reply<C0868Record>("RENEW", [](C0868Record& r) { r.printoutFile = "renew.prn"; });
    // An earlier supplier operation's values in the shared record.
    requests::C0868Request::Instance().GetRecord().customerId = "LEFT-OVER";
    bool datesShown = false, answerShown = true;
    std::string previous;
    const int result = Run<BorResponseDlg>(BorrowListKey{7, "LON", "SLNP"}, [&](ResponseDlg& d) {
        // Selecting the option runs the preparation and switches the screen, so the controls can
        // be checked straight afterwards. This screen shows the dates but not the yes and no
        // buttons.
        d.SelectOption(1);
        EXPECT_EQ(d.CurrentScreen(), 1);
        datesShown = d.Child(ResponseDlg::kNewDate)->IsVisible();
        answerShown = d.Child(ResponseDlg::kYes)->IsVisible();
        previous = d.Child(ResponseDlg::kPreviousDate)->Text();
        SetNewDate(d, 20260401);
        d.Child(ResponseDlg::kNote)->SetText("two more weeks");
        Press(d, win::cmd::Ok);
    });
    EXPECT_EQ(result, win::cmd::Ok);
    EXPECT_TRUE(datesShown);
    EXPECT_FALSE(answerShown);
    EXPECT_FALSE(previous.empty());
    const auto renew = SentOf<C0868Record>("C0868", "RENEW");
    ASSERT_EQ(renew.size(), 1u);
    // The test does not enter this date; it was carried over from the RENEW1 reply into the RENEW
    // record.
    EXPECT_EQ(renew[0]->oldDate, 20260301);
    EXPECT_EQ(renew[0]->newDate, 20260401);
    EXPECT_EQ(renew[0]->note, "two more weeks");
    EXPECT_EQ(renew[0]->letterCode, "r");
    EXPECT_EQ(renew[0]->requestNumber, 7);
    EXPECT_EQ(renew[0]->customerId, "");
    EXPECT_EQ(renew[0]->printoutValues[0], "BorRenew");
    // The file named in the RENEW reply is printed once, since the protocol is SLNP and not ISO.
    EXPECT_EQ(desk_.printed, std::vector<std::string>{"renew.prn"});
}

// When RENEW1 fails, the user gets one message box and the dialog stays on screen 0 with the date
// field hidden, so a renewal cannot be filled in without its prepared date.
TEST_F(ResponseDialogsTest, AFailedPreparationKeepsThePreviousScreen) {
    Status("C0868", "RENEW1", 12, "No renewal");
    script_->AnswerMessageBox(win::cmd::Ok);
    Run<BorResponseDlg>(BorrowListKey{7, "LON", "SLNP"}, [&](ResponseDlg& d) {
        EXPECT_EQ(d.CurrentScreen(), 0);
        d.SelectOption(1);
        EXPECT_EQ(d.CurrentScreen(), 0);
        EXPECT_FALSE(d.Child(ResponseDlg::kNewDate)->IsVisible());
        Press(d, win::cmd::Cancel);
    });
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

// A No chosen on the recall screen is forgotten once the user moves to another option. Going from
// 2 to 0 and back checks Yes again, and the answer goes out with secondFlag Y.
TEST_F(ResponseDialogsTest, EachChangeOfOptionChecksYesAgain) {
    Reply<C0868Record>("RECALLANS1", [](C0868Record& r) { r.oldDate = 20260301; });
    Run<BorResponseDlg>(BorrowListKey{7, "RCL", "SLNP"}, [&](ResponseDlg& d) {
        d.SelectOption(2);
        // Both buttons are set by hand because SetCheck changes a single button and does not clear
        // its neighbour the way a click in a radio group does.
        dynamic_cast<win::Button&>(*d.Child(ResponseDlg::kYes)).SetCheck(0);
        dynamic_cast<win::Button&>(*d.Child(ResponseDlg::kNo)).SetCheck(1);
        d.SelectOption(0);
        d.SelectOption(2);
        EXPECT_EQ(dynamic_cast<win::Button&>(*d.Child(ResponseDlg::kYes)).GetCheck(), 1);
        EXPECT_EQ(dynamic_cast<win::Button&>(*d.Child(ResponseDlg::kNo)).GetCheck(), 0);
        EXPECT_TRUE(d.Child(ResponseDlg::kYes)->IsVisible());
        Press(d, win::cmd::Ok);
    });
    const auto sent = SentOf<C0868Record>("C0868", "RECALLANS");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->secondFlag, "Y");
    EXPECT_EQ(sent[0]->oldDate, 20260301);
    EXPECT_EQ(desk_.loaded.back(), "BorMsg");
}

TEST_F(ResponseDialogsTest, StatusQueryPrintsUnderDanzgNotUnderIso) {
    for (const char* protocol : {"ISO", "DANZG"}) {
        // The list of printed files lasts for the whole test, so it is emptied to count one
        // protocol at a time.
        desk_.printed.clear();
        Reply<C0868Record>("SQUERY", [](C0868Record& r) { r.printoutFile = "query.prn"; });
        Run<BorResponseDlg>(BorrowListKey{7, "SV", protocol}, [&](ResponseDlg& d) {
            d.SelectOption(6);
            Press(d, win::cmd::Ok);
        });
        // The server names a printout in both rounds, so the protocol alone makes the difference:
        // nothing is printed under ISO, one file under DANZG.
        EXPECT_EQ(desk_.printed.size(), std::string(protocol) == "ISO" ? 0u : 1u) << protocol;
    }
}

// Each borrower letter: its sub-function, flag and form.
TEST_F(ResponseDialogsTest, BorrowerLettersAsTheTableSays) {
    struct Case {
        const char* status;
        int option;
        const char* sub;
        const char* flag;
        const char* form;
    };
    // Each row pairs an option with a status that offers it. Each sub-function occurs in one row
    // only, which is why exactly one record is expected although requests add up over the loop.
    for (const Case& c :
         {Case{"SV", 0, "MSG", "m", "BorMsg"}, Case{"LON", 4, "LOST", "l", "BorLost"},
          Case{"LON", 5, "DAMAGE", "d", "BorDamage"}, Case{"SV", 7, "CANCEL", "x", "BorCancel"},
          Case{"SV", 8, "CLAIM", "c", "BorClaim"}, Case{"NEW", 9, "CANCELREQ", "x", "BorCancelReq"}}) {
        Run<BorResponseDlg>(BorrowListKey{7, c.status, "SLNP"}, [&](ResponseDlg& d) {
            d.SelectOption(c.option);
            Press(d, win::cmd::Ok);
        });
        const auto sent = SentOf<C0868Record>("C0868", c.sub);
        ASSERT_EQ(sent.size(), 1u) << c.sub;
        EXPECT_EQ(sent[0]->letterCode, c.flag) << c.sub;
        EXPECT_EQ(desk_.loaded.back(), c.form) << c.sub;
    }
}

// The lender's recall also prepares a date first. Its RECALL1 reply gives the previous date
// 20260310, which returns in the RECALL record beside the new date typed here.
TEST_F(ResponseDialogsTest, LenderLettersWithTheirDates) {
    Reply<C0879Record>("RECALL1", [](C0879Record& r) { r.previousDate = 20260310; });
    Reply<C0879Record>("RECALL", [](C0879Record& r) { r.printFile = "recall.prn"; });
    Run<LendResponseDlg>(LendListKey{9, "SL", "SLNP"}, [&](ResponseDlg& d) {
        // Option 0 is selected as soon as the dialog opens and its preparation has already run, so
        // no SelectOption call is needed.
        EXPECT_EQ(d.SelectedCode(), 0);
        SetNewDate(d, 20260320);
        Press(d, win::cmd::Ok);
    });
    const auto sent = SentOf<C0879Record>("C0879", "RECALL");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->previousDate, 20260310);
    EXPECT_EQ(sent[0]->newDate, 20260320);
    EXPECT_EQ(sent[0]->messageFlag, "r");
    EXPECT_EQ(sent[0]->requestNumber, 9);
    EXPECT_EQ(sent[0]->printDevices[0], "LendRecall");
    EXPECT_EQ(desk_.printed, std::vector<std::string>{"recall.prn"});
}

TEST_F(ResponseDialogsTest, LenderAnswersOnAFreshRecordWithTheirForms) {
    // One row for each lender answer: the option chosen, the result code sent, the form loaded,
    // and whether the screen takes a date or instead a location and an address.
    struct Case {
        int option;
        const char* result;
        const char* form;
        bool dated;
        const char* reasons;  // the reason list's filter; null: the list is not asked for
    };
    for (const Case& c :
         {Case{5, "1", "LendConditional", true, "1"}, Case{6, "2", "LendRetry", true, "2"},
          Case{7, "4", "LendLocation", false, "4"}, Case{8, "5", "LendSupply", true, "5"},
          Case{9, "6", "LendHold", true, nullptr}, Case{10, "7", "LendEstimate", false, "7"}}) {
        // Remembers how many code lists were requested so far, so that the search below sees only
        // those asked for in this round.
        const std::size_t codeLists = SentOf<requests::C0104Record>("C0104").size();
        // A value left from another operation in the shared record; the answer must go out with a
        // blank barcode.
        C0870Request::Instance().GetRecord().itemBarcode = "OTHER-ITEM";
        Run<LendResponseDlg>(LendListKey{9, "NEW", "ISO"}, [&](ResponseDlg& d) {
            d.SelectOption(c.option);
            EXPECT_EQ(d.CurrentScreen(), c.option);
            if (c.dated)
                SetNewDate(d, 20260330);
            if (!c.dated) {
                // Twenty characters, deliberately longer than the field, which keeps the first
                // twelve: LOCATION-ID-.
                d.Child(ResponseDlg::kLocation)->SetText("LOCATION-ID-TOO-LONG");
                d.Child(ResponseDlg::kAddress)->SetText("Main Street 1");
            }
            d.Child(ResponseDlg::kNote)->SetText("answer");
            Press(d, win::cmd::Ok);
        });
        const auto sent = SentOf<C0870Record>("C0870", "ANSWER");
        ASSERT_FALSE(sent.empty()) << c.option;
        // Every round sends an ANSWER, so the latest one is the record to check.
        const auto& r = *sent.back();
        EXPECT_EQ(r.answerResult, c.result);
        EXPECT_EQ(r.kind, "LEND");
        EXPECT_EQ(r.note, "answer");
        EXPECT_EQ(r.itemBarcode, "") << c.option;
        // An answer without a date must carry 0, which also shows that the date of an earlier
        // round does not linger.
        EXPECT_EQ(r.actionDate, c.dated ? 20260330 : 0) << c.option;
        if (!c.dated) {
            // Fields the server alone fills otherwise come back as they stand, blanks and all.
            EXPECT_EQ(r.code12, "LOCATION-ID-");
            // The address has 13 characters; comparing 14 shows that the field comes back padded
            // with blanks.
            EXPECT_EQ(r.text500.substr(0, 14), "Main Street 1 ");
        }
        EXPECT_EQ(desk_.loaded.back(), c.form);
        EXPECT_TRUE(desk_.printed.empty());  // ISO prints nothing
        const auto lists = SentOf<requests::C0104Record>("C0104");
        bool asked = false;
        // The null test stands before the qualifier comparison because comparing a string with a
        // null pointer is undefined.
        for (std::size_t i = codeLists; i < lists.size(); ++i)
            if (lists[i]->tableName == "NORREL-ANSWER-REASON" && c.reasons != nullptr &&
                lists[i]->qualifier == c.reasons)
                asked = true;
        EXPECT_EQ(asked, c.reasons != nullptr) << c.option;
    }
}

// Return status 20 with error number 3 is treated as an error in a field: the text goes to the
// status line and the focus to the cost, with no message box. The dialog stays open on screen 10,
// so it takes the later Cancel to end it.
TEST_F(ResponseDialogsTest, ALenderFieldErrorFocusesTheFieldAndStays) {
    Reply<C0870Record>("ANSWER", [](C0870Record& r) {
        r.header.returnStatus = 20;
        r.header.errorNumber = 3;
        r.header.errorText = "The cost is missing";
    });
    bool costFocused = false;
    std::string statusLine;
    const int result = Run<LendResponseDlg>(LendListKey{9, "NEW", "SLNP"}, [&](ResponseDlg& d) {
        d.SelectOption(10);
        Press(d, win::cmd::Ok);
        // The text is copied here, while the dialog's controls still exist, and compared after it
        // has closed.
        statusLine = d.Child(ResponseDlg::kStatusLine)->Text();
        win::Window* focus = win::Window::Focus();
        // The focus may sit on a window inside the cost control, so the search climbs the parents
        // until it meets that control or runs out.
        for (win::Window* w = focus; w != nullptr; w = w->Parent())
            if (w == d.Child(ResponseDlg::kCost))
                costFocused = true;
        EXPECT_EQ(d.CurrentScreen(), 10);
        Press(d, win::cmd::Cancel);
    });
    EXPECT_EQ(result, win::cmd::Cancel);
    EXPECT_EQ(statusLine, "The cost is missing");
    EXPECT_TRUE(costFocused);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(ResponseDialogsTest, Snapshots) {
    // Without this reply option 1 would not get its prepared date, and the snapshot is meant to
    // show the renewal screen with it.
    Reply<C0868Record>("RENEW1", [](C0868Record& r) { r.oldDate = 20260301; });
    // Left-to-right comes first because UseRightToLeft changes the language for the rest of the
    // test. Both dialogs are created anew in each pass and so pick up the current direction.
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        Run<BorResponseDlg>(BorrowListKey{7, "LON", "SLNP"}, [&](ResponseDlg& d) {
            d.SelectOption(1);
            Snapshot(d, "BorResponseDlg");
            Press(d, win::cmd::Cancel);
        });
        Run<LendResponseDlg>(LendListKey{9, "NEW", "SLNP"}, [&](ResponseDlg& d) {
            // Option 7 is the location answer, so this picture covers the screen without a date,
            // beside the borrower's dated one.
            d.SelectOption(7);
            Snapshot(d, "LendResponseDlg");
            Press(d, win::cmd::Cancel);
        });
    }
}

}  // namespace
}  // namespace vorla::norrel::test
