// The receipt, shipment and unfilled-answer dialogs headless against the stand-in
// server: the step-flag tables, the items of a receipt, the locks by protocol, the
// answers, and pictures of each dialog in both reading directions.
#include <gtest/gtest.h>

#include "RequestDeskFixture.h"
#include "core/ClientSettings.h"
#include "core/WallClock.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/VorlaEdit.h"
#include "picklists/MessageDialogs.h"
#include "norrel/partners/DeskDialogs.h"
#include "requests/InterlibraryLoanServices.h"

namespace vorla::norrel::test {
namespace {

// Helpers for driving a dialog through the shipment steps. Replies, dialog handlers and message
// answers are laid in before DoModal, because that call returns only once the dialog has closed.
class DeskDialogsTest : public RequestDeskFixture {
  protected:
    void Ok(win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); }
    // The step flags of all SHIP requests in the order sent. "N" is the first try and "P" the one
    // after the user's confirmation, so the list shows how far a shipment got.
    std::vector<std::string> ShipModes() const {
        std::vector<std::string> out;
        for (const auto& r : SentOf<C0870Record>("C0870", "SHIP")) out.push_back(r->modeFlag);
        return out;
    }
    // One SHIP reply: status and step flag (and check lines of a failure).
    void ShipReply(int status, const std::string& flag, std::vector<std::string> checks = {}) {
        // Captured by value, since the reply is filled in when the request arrives, after this
        // helper has returned. Several calls queue up and are used in turn.
        Queue<C0870Record>("SHIP", [=](C0870Record& r) {
            r.header.returnStatus = status;
            r.header.errorText = status != 0 ? "refused" : "";
            r.modeFlag = flag;
            r.printFile = "print/ship.txt";
            r.sendLetter = "Y";
            r.itemResultCount = static_cast<long>(checks.size());
            for (const std::string& c : checks) {
                char length[8];
                // Each check line is preceded by its length in four digits, and the length counts
                // those digits too. "0001YLMay be overridden" has 23 characters and so goes out
                // behind "0027".
                std::snprintf(length, sizeof length, "%04zu", c.size() + 4);
                r.itemResults += length + c;
            }
        });
    }
};

// Checks the rule tables without any dialog. The simple rules differ from the full ones in asking
// less: they confirm only on status 0 with "Y", where the full ones also confirm after a status of
// 20 with "Y" or 33 with "C".
TEST(StepTables, ShipRepliesByStatusAndFlag) {
    struct Case {
        int status;
        const char* flag;
        StepAction first, simpleFirst;
    };
    const std::vector<Case> cases{
        {0, "N", StepAction::kDone, StepAction::kDone},
        {0, "Y", StepAction::kConfirm, StepAction::kConfirm},
        {0, "C", StepAction::kConfirm, StepAction::kDone},
        {20, "N", StepAction::kFieldError, StepAction::kFieldError},
        {20, "Y", StepAction::kConfirm, StepAction::kFieldError},
        {90, "Y", StepAction::kErrorThenGoOn, StepAction::kErrorThenGoOn},
        {33, "N", StepAction::kErrorStay, StepAction::kErrorStay},
        {33, "C", StepAction::kConfirm, StepAction::kErrorStay},
        // A transport failure's blank image asks nothing.
        {-11, "", StepAction::kErrorStay, StepAction::kErrorStay},
        {-11, "Y", StepAction::kErrorStay, StepAction::kErrorStay},
        {33, "", StepAction::kErrorStay, StepAction::kErrorStay},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepFor(ShipFirstRules(), c.status, c.flag), c.first) << c.status << c.flag;
        EXPECT_EQ(StepFor(ShipSimpleFirstRules(), c.status, c.flag), c.simpleFirst) << c.status << c.flag;
    }
    // After the confirmation the same reply means something else: 33 with "C" now leads to the
    // check list and no longer to a question, so the user is not asked twice.
    EXPECT_EQ(StepFor(ShipConfirmedRules(), 33, "C"), StepAction::kCheckList);
    EXPECT_EQ(StepFor(ShipConfirmedRules(), -11, ""), StepAction::kErrorStay);
    EXPECT_EQ(StepFor(ShipConfirmedRules(), 20, "N"), StepAction::kFieldError);
    EXPECT_EQ(StepFor(ShipConfirmedRules(), 0, "N"), StepAction::kCheckList);
}

TEST_F(DeskDialogsTest, ShipReturnConfirmsAndClosesWithTheLetter) {
    // The first reply asks for confirmation, the second finishes. Both must be queued before the
    // dialog runs, as the second request follows within the same press of Ok.
    ShipReply(0, "Y");
    ShipReply(0, "N");
    script_->OnDialog([&](win::Dialog& d) { Ok(d); });
    script_->AnswerMessageBox(win::cmd::Yes);
    ShipReturnDlg dialog(&frame_, 61, "LOAN", "ML", "B-1");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    // One request before the question and one after the Yes. A third, or a second "N", would mean
    // that the shipment was started again.
    EXPECT_EQ(ShipModes(), (std::vector<std::string>{"N", "P"}));
    EXPECT_EQ(desk_.printed, std::vector<std::string>{"print/ship.txt"});
    const auto sent = SentOf<C0870Record>("C0870", "SHIP");
    const auto& first = sent[0];
    EXPECT_EQ(first->shipType, "L");
    EXPECT_EQ(first->itemBarcode, "B-1");
    EXPECT_EQ(desk_.loaded.back(), "ShipReturn");
}

TEST_F(DeskDialogsTest, ACutReplyShowsItsErrorAndSendsNoSecondShip) {
    // The server's answer never arrives whole: status -11 and a blank image.
    Queue<C0870Record>("SHIP", [](C0870Record& r) {
        // The blank flag is the point here: it must not be read as a request to confirm, or a
        // second SHIP would go out for an answer that was never received.
        r.header.returnStatus = -11;
        r.header.errorText = "cut";
        r.modeFlag = "";
    });
    int result = 0;
    // Ok and Cancel are sent from the same handler. If the error had closed the dialog on Ok, the
    // result would be Ok and the check below would fail.
    script_->OnDialog([&](win::Dialog& d) {
        Ok(d);
        // The dialog stays: cancelled by the user.
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    ShipReturnDlg dialog(&frame_, 62, "LOAN", "ML", "");
    result = dialog.DoModal();
    EXPECT_EQ(result, win::cmd::Cancel);
    EXPECT_EQ(ShipModes(), std::vector<std::string>{"N"});
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(DeskDialogsTest, ChecksWithoutOverrideOfferOnlyCancelAndSendNothingMore) {
    ShipReply(0, "Y");
    // The fifth character tells whether a check may be overridden. One "N" among the lines is
    // enough to withhold Ok for the whole list, although the first line has a "Y".
    ShipReply(33, "C", {"0001YLMay be overridden", "0002NLMay not"});
    // Starts as true so that the test also fails when the check list does not come up and the
    // second handler is not run.
    bool okEnabled = true;
    script_->OnDialog([&](win::Dialog& d) { Ok(d); });
    script_->AnswerMessageBox(win::cmd::Yes);
    // Handlers are used in the order laid in: the first serves the shipment dialog, this one the
    // check list opened from it. A missing, disabled or hidden Ok button all count as not offered.
    script_->OnDialog([&](win::Dialog& d) {
        okEnabled = d.Child(win::cmd::Ok) != nullptr && d.Child(win::cmd::Ok)->IsEnabled() &&
                    d.Child(win::cmd::Ok)->IsVisible();
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    ShipReturnDlg dialog(&frame_, 63, "LOAN", "ML", "");
    // Cancelling the check list still closes the shipment dialog with Ok, but without any request
    // beyond the two already sent.
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(ShipModes(), (std::vector<std::string>{"N", "P"}));
}

TEST_F(DeskDialogsTest, TheShippedBarcodeTakesItsAutoInputAndTheChecksReadInTheInterfacesDirection) {
    // Written before the dialog is made, since the edit takes its input method from the settings
    // while it is being set up. The value "4" must come out as the zero-filling method.
    WriteCommonSetting("AutoInputShipItemBarcode", "AutoInputMethod", "4");
    UseRightToLeft();
    ShipReply(0, "Y");
    ShipReply(33, "C", {"0001YLMay be overridden"});
    int method = -1;
    std::string header;
    script_->OnDialog([&](win::Dialog& d) {
        // Read before Ok is pressed, while the control still exists. If the cast fails, the method
        // stays at -1 and the comparison fails.
        if (auto* edit = dynamic_cast<VorlaEdit*>(d.Child(ShipDialog::kItemBarcode)))
            method = edit->AutoInputMethod();
        Ok(d);
    });
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->OnDialog([&](win::Dialog& d) {
        if (auto* list = dynamic_cast<AListBox*>(d.Child(kMessageList)); list != nullptr && list->LineCount() > 0)
            header = list->LineAt(0);
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    ShipReturnDlg dialog(&frame_, 65, "LOAN", "ML", "B-2");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_EQ(method, kAutoInputZeroFill);
    // The header is the count of columns and then the direction letter.
    ASSERT_GE(header.size(), 4u);
    EXPECT_EQ(header[3], 'R') << header;
}

TEST_F(DeskDialogsTest, ReturnDateDefaultsAndPagesAsNumbers) {
    struct Case {
        const char* setting;  // nullptr: the key missing
        bool dated;
    };
    // "0" stands for today, while a blank and 99999999 give no date at all. The second expectation
    // makes sure that the date of the first case is really today's and not just some date.
    for (const Case& c : {Case{"0", true}, Case{nullptr, false}, Case{"99999999", false}}) {
        if (c.setting != nullptr)
            WriteProgramSetting("GetDefaultValue", "ExpRetDate", c.setting);
        else
            WriteProgramSetting("GetDefaultValue", "ExpRetDate", " ");
        EXPECT_EQ(DefaultReturnDate() != 0, c.dated) << (c.setting ? c.setting : "missing");
        EXPECT_EQ(DefaultReturnDate() == TodayDate(), c.setting != nullptr && std::string(c.setting) == "0");
    }
    ShipReply(0, "N");
    script_->OnDialog([&](win::Dialog& d) {
        // Text that is no number must not hold up the shipment; it goes out as a page count of 0.
        d.Child(ShipDialog::kNumPages)->SetText("twelve");
        Ok(d);
    });
    ShipNonReturnDlg dialog(&frame_, 64, "COPY", "ML");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_EQ(SentOf<C0870Record>("C0870", "SHIP")[0]->pageCount, 0);
    EXPECT_EQ(SentOf<C0870Record>("C0870", "SHIP")[0]->shipType, "C");
}

TEST_F(DeskDialogsTest, ElectronicDeliveryOfAnIsoRequestSendsNoLetter) {
    // The stored setting asks for a letter, so an "N" in the request can only come from the
    // protocol's lock and not from the default.
    WriteProgramGuiSysSetting("ShipElectronicDlg", "SendLetter", "Y");
    ShipReply(0, "N");
    bool letterEnabled = true;
    script_->OnDialog([&](win::Dialog& d) {
        letterEnabled = d.Child(ShipDialog::kSendLetter)->IsEnabled();
        Ok(d);
    });
    ShipElectronicDlg dialog(&frame_, 65, "ISO", "PDF", "EM");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_FALSE(letterEnabled);
    EXPECT_EQ(SentOf<C0870Record>("C0870", "SHIP")[0]->sendLetter, "N");
}

TEST_F(DeskDialogsTest, ReceiptItemsUpToFifteenAndAnItemWithoutBarcodeSentEmpty) {
    Queue<requests::C0868Record>("GET-S", [](requests::C0868Record& r) {
        r.supplierCost = vorla::Money::FromHundredths(1250);
        r.currency = "EUR";
    });
    Queue<C0870Record>("RECEIVED", [](C0870Record& r) { r.printFile = "print/arrival.txt"; });
    bool sixteenth = true;
    script_->OnDialog([&](win::Dialog& d) {
        auto& receive = dynamic_cast<ReceiveReturn&>(d);
        // Brings up the screen with the items first, as the Add button is used through it below.
        receive.ShowScreen(1, false, true);
        for (int i = 0; i < 15; ++i) {
            // A new handler is laid in for each round, before OnAdd opens the input dialog and
            // waits for it. The counter is captured by value so that each dialog gets its own
            // texts.
            script_->OnDialog([i](win::Dialog& input) {
                // The first item has a note but no barcode. It must still be kept as an item and
                // take slot 0, so that the others do not move up.
                input.Child(ReceiveMultiInput::kBarcode)->SetText(i == 0 ? "" : "B " + std::to_string(i));
                input.Child(ReceiveMultiInput::kNote)->SetText("note " + std::to_string(i));
                input.Send(win::msg::Command, win::MakeWParam(ReceiveMultiInput::kNote, win::notify::EditChange), 0);
                input.Send(win::msg::Command, win::cmd::Ok, 0);
            });
            receive.OnAdd();
        }
        // Fifteen items fill the receipt, so the button has to be disabled now and a sixteenth
        // cannot be started.
        sixteenth = receive.Child(ReceiveReturn::kAdd)->IsEnabled();
        EXPECT_EQ(receive.Items().size(), 15u);
        EXPECT_EQ(dynamic_cast<AFloatNumberEdit&>(*receive.Child(ReceiveDialogBase::kSupCost)).GetMoney()->Hundredths(),
                  1250);
        Ok(d);
    });
    ReceiveReturn dialog(&frame_, 71, "LOAN", "SLNP", 20260501);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_FALSE(sixteenth);
    const auto sent = SentOf<C0870Record>("C0870", "RECEIVED");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->requestItemCount, 15);
    EXPECT_EQ(sent[0]->multipleItems, "Y");
    EXPECT_EQ(sent[0]->items[0].barcode, "");
    EXPECT_EQ(sent[0]->items[0].circulationNote, "note 0");
    EXPECT_EQ(sent[0]->items[1].barcode, "B 1");
    // The due date given to the constructor comes through the dialog as the same number, year,
    // month and day in one.
    EXPECT_EQ(sent[0]->dueDate, 20260501);
    EXPECT_EQ(sent[0]->modeFlag, "");
    EXPECT_EQ(desk_.printed, std::vector<std::string>{"print/arrival.txt"});
}

TEST_F(DeskDialogsTest, PackSpacesRemovesTheBlanksOfABarcode) {
    for (const char* setting : {"Y", "N"}) {
        WriteSetting("ItemBarcode", "PackSpaces", setting, 1);
        std::string barcode, note;
        script_->OnDialog([](win::Dialog& d) {
            // With "N" the blanks at both ends go but those inside stay, giving "AB 12 C"; with
            // "Y" every blank goes, giving "AB12C".
            d.Child(ReceiveMultiInput::kBarcode)->SetText("  AB 12 C ");
            d.Send(win::msg::Command, win::MakeWParam(ReceiveMultiInput::kBarcode, win::notify::EditChange), 0);
            d.Send(win::msg::Command, win::cmd::Ok, 0);
        });
        // The two strings are passed by reference and filled when the dialog closes with Ok, so
        // the result can be read from them afterwards.
        ReceiveMultiInput input(&frame_, barcode, note);
        EXPECT_EQ(input.DoModal(), win::cmd::Ok);
        EXPECT_EQ(barcode, std::string(setting) == "Y" ? "AB12C" : "AB 12 C");
    }
}

TEST_F(DeskDialogsTest, ProtocolLocksAndAFailedDefaultsRequest) {
    struct Case {
        const char* protocol;
        bool media, letter;
    };
    // One protocol locks both controls, one the media alone and one neither, so the two locks are
    // shown to be independent of each other.
    for (const Case& c : {Case{"OCLC", false, false}, Case{"DANZG", false, true}, Case{"SLNP", true, true}}) {
        Status("C0868", "GET-S", 33, "no defaults");
        bool media = false, letter = false;
        long cost = -1;
        script_->AnswerMessageBox(win::cmd::Ok);
        script_->OnDialog([&](win::Dialog& d) {
            media = d.Child(ReceiveDialogBase::kMedia)->IsEnabled();
            letter = d.Child(ReceiveDialogBase::kSendLetter)->IsEnabled();
            // The fallback of -1 hundredth separates an empty field from one that shows zero. The
            // expected 0 means that the cost is filled in although the defaults request failed.
            cost = static_cast<long>(
                dynamic_cast<AFloatNumberEdit&>(*d.Child(ReceiveDialogBase::kPatronCost)).GetMoney().value_or(
                    vorla::Money::FromHundredths(-1)).Hundredths());
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        ReceiveNonReturn dialog(&frame_, 72, "COPY", c.protocol, 0);
        EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
        EXPECT_EQ(media, c.media) << c.protocol;
        EXPECT_EQ(letter, c.letter) << c.protocol;
        EXPECT_EQ(cost, 0) << c.protocol;
    }
}

TEST_F(DeskDialogsTest, AReceiptWithoutServerDefaultsKeepsTheDueDateAndListsCurrencies) {
    // The desk's own library is given a name of its own, so the last check can tell it from the
    // administrative library that the currency list has to use.
    desk_.library = "ILL01";
    Status("C0868", "GET-S", 33, "no defaults");
    script_->AnswerMessageBox(win::cmd::Ok);
    long shown = -1;
    std::string listKey, listLibrary;
    bool header = false;
    script_->OnDialog([&](win::Dialog& d) {
        // The date is read back as a number. Without the server's defaults it must still be the
        // one handed to the constructor.
        if (auto* date = dynamic_cast<ADateEdit*>(d.Child(ReceiveReturn::kExpReturn)))
            date->GetDateNumber(shown);
        if (auto* currency = dynamic_cast<AExpandEdit*>(d.Child(ReceiveDialogBase::kCurrency))) {
            listKey = currency->ListKey();
            listLibrary = currency->Library();
        }
        if (auto* items = dynamic_cast<AListBox*>(d.Child(ReceiveReturn::kItems)))
            header = !items->HeaderFormat().empty();
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    ReceiveReturn dialog(&frame_, 74, "LOAN", "SLNP", 20270115);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    EXPECT_EQ(shown, 20270115);
    EXPECT_TRUE(header);
    EXPECT_EQ(listKey, "Z82-CURRENCY-NAME");
    EXPECT_EQ(listLibrary, desk_.AdminLibrary());
}

TEST_F(DeskDialogsTest, ACopysLetterWithoutItsOwnEntryGoesOutAsTheArrivalLetter) {
    struct Case {
        bool ownEntry;
        std::vector<std::string> loaded;
        const char* device;
    };
    // The device name is the letter's name cut to ten characters: "CopyArrivalLetter" gives
    // "CopyArriva" and "ArrivalLetter" gives "ArrivalLet". It follows the letter used in the end,
    // not the one tried first.
    for (const Case& c : {Case{true, {"CopyArrivalLetter"}, "CopyArriva"},
                          Case{false, {"CopyArrivalLetter", "ArrivalLetter"}, "ArrivalLet"}}) {
        // Both rounds share the same desk, so its notes are emptied first; otherwise the second
        // round would also see the letter loaded by the first.
        desk_.loaded.clear();
        desk_.defaultOnly.clear();
        if (!c.ownEntry)
            desk_.defaultOnly.insert("CopyArrivalLetter");
        Queue<C0870Record>("RECEIVED", [](C0870Record&) {});
        script_->OnDialog([&](win::Dialog& d) { Ok(d); });
        ReceiveNonReturn dialog(&frame_, 75, "COPY", "SLNP", 0);
        EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
        EXPECT_EQ(desk_.loaded, c.loaded) << c.ownEntry;
        const auto sent = SentOf<C0870Record>("C0870", "RECEIVED");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()->printDevices[0], c.device) << c.ownEntry;
    }
}

TEST_F(DeskDialogsTest, FortyTwoClosesTheReceipt) {
    Queue<C0870Record>("RECEIVED", [](C0870Record& r) {
        // Status 42 is an error with a message, yet the dialog closes with Ok after it. The
        // handler sends no Cancel, so the closing has to come from the dialog itself.
        r.header.returnStatus = 42;
        r.header.errorText = "already received";
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([&](win::Dialog& d) { Ok(d); });
    ReceiveReturn dialog(&frame_, 73, "LOAN", "SLNP", 0);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
}

TEST_F(DeskDialogsTest, TheUnfilledAnswerWithoutReasonOrPrintFile) {
    // An earlier operation's barcode does not go with the answer.
    C0870Request::Instance().GetRecord().itemBarcode = "LEFT-OVER";
    // Without a file name in the reply there is nothing to print, though the letter's settings are
    // still loaded, as the last check shows.
    Queue<C0870Record>("ANSWER", [](C0870Record& r) { r.printFile.clear(); });
    script_->OnDialog([&](win::Dialog& d) {
        // An index of -1 takes the choice away, so the reason has to go out empty and not as the
        // first entry of the list.
        dynamic_cast<AExpand_Combo&>(*d.Child(AnswerUnfilledDlg::kReason)).SetCurSel(-1);
        // The note is 300 characters long and must arrive uncut.
        d.Child(AnswerUnfilledDlg::kNote)->SetText(std::string(300, 'n'));
        Ok(d);
    });
    AnswerUnfilledDlg dialog(&frame_, 81, "3");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    const auto sent = SentOf<C0870Record>("C0870", "ANSWER");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->reasonCode, "");
    EXPECT_EQ(sent[0]->answerResult, "3");
    EXPECT_EQ(sent[0]->note, std::string(300, 'n'));
    EXPECT_EQ(sent[0]->itemBarcode, "");
    EXPECT_TRUE(desk_.printed.empty());
    EXPECT_EQ(desk_.loaded.back(), "LendUnfilled");
}

TEST_F(DeskDialogsTest, PicturesOfTheReceiptAndShipmentDialogs) {
    // Left to right comes first, because the switch to right to left is made once and stays for
    // all dialogs that follow.
    for (int direction = 0; direction < 2; ++direction) {
        if (direction == 1)
            UseRightToLeft();
        auto shoot = [&](const std::string& name) {
            // The name is captured by value, as the handler runs in the later DoModal call, when
            // the parameter is already gone. Each shoot must stand directly before the dialog it
            // is meant for.
            script_->OnDialog([this, name](win::Dialog& d) {
                Snapshot(d, name);
                d.Send(win::msg::Command, win::cmd::Cancel, 0);
            });
        };
        shoot("norrel-receive-return");
        ReceiveReturn(&frame_, 90, "LOAN", "SLNP", 20260501).DoModal();
        shoot("norrel-receive-nonreturn");
        ReceiveNonReturn(&frame_, 90, "COPY", "SLNP", 0).DoModal();
        shoot("norrel-ship-return");
        ShipReturnDlg(&frame_, 90, "LOAN", "ML", "B-1").DoModal();
        shoot("norrel-ship-nonreturn");
        ShipNonReturnDlg(&frame_, 90, "COPY", "ML").DoModal();
        shoot("norrel-ship-electronic");
        ShipElectronicDlg(&frame_, 90, "SLNP", "PDF", "EM").DoModal();
        shoot("norrel-answer-unfilled");
        AnswerUnfilledDlg(&frame_, 90, "3").DoModal();
    }
}

}  // namespace
}  // namespace vorla::norrel::test
