// Invoices and claims of the acquisitions client against the demo server: the demo
// invoice's general record saved, a line for a demo order added with its arrival, and a
// claim with its letter, all there after a restart. No error box on the way.
#include <gtest/gtest.h>

#include <memory>

#include "core/SessionValues.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/orders/ClaimForms.h"
#include "murek/orders/InvoiceForms.h"
#include "murek/orders/InvoiceLines.h"
#include "platform/win/ScriptedRunner.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "tools/demo/DemoDatabase.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

class InvoicesDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    // The order matters: the library list needs the address of a running server, and the settings
    // files must be written before the session is entered. A fatal failure in a wrapped step ends
    // the setup there.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "murek"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20260315, false));
        WriteCommonSettings();
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", ServerAddress()) + "\n" +
                  vorla::test::LibraryLine("Vorla Demo Administration", "DEMOA", ServerAddress()) + "\n");
        // Names the second of the two libraries above; both entries lead to the same demo server.
        Write(root_ / "murek" / "tab" / "per_lib.ini", "DEMOA\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramAcquisitions));
        RegisterMurekProgram();
    }
    // The frame is destroyed while the session it was built in still exists.
    void TearDown() override {
        frame_.reset();
        LeaveSession();
    }
    // Callers that restart must reset frame_ first. The assignment alone would build the new frame
    // while the old one was still alive.
    void StartFrame() {
        frame_ = std::make_unique<AcquisitionsMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1100, 700});
    }
    // Takes the same way as a user at the order bar: index code and number first, since the Go
    // handler works on what the bar holds.
    void OpenOrder(const std::string& number) {
        frame_->GetOrderBar()->SetIndexCode("ON");
        frame_->GetOrderBar()->Edit()->SetText(number);
        frame_->OnOrderBarGo();
    }
    // Gives -1 when no row comes back, so a missing result cannot pass for a count of 0.
    long Count(const std::string& sql) {
        auto row = database_->QueryOne(sql, {});
        return row ? static_cast<long>((*row)[0].AsInteger()) : -1;
    }
    // Takes the number of questions the test expects and reports the boxes beyond it with their
    // text. With 2 expected and 3 shown, the third is printed. Boxes are told apart by their
    // order, not by their content.
    void NoErrorBox(std::size_t questions) {
        EXPECT_EQ(script_->MessageBoxes().size(), questions);
        for (std::size_t i = 0; i < script_->MessageBoxes().size(); ++i)
            if (i >= questions)
                ADD_FAILURE() << script_->MessageBoxes()[i].caption << ": " << script_->MessageBoxes()[i].text;
    }
    // Null when the child is missing or is not an amount field.
    static AFloatNumberEdit* Float(ABaseFormView* form, int id) {
        return dynamic_cast<AFloatNumberEdit*>(form->Child(id));
    }

    // Replaced in mid-test to act as a restart. TearDown resets it before the members are
    // destroyed, so the frame never outlives the modal script declared after it.
    std::unique_ptr<AcquisitionsMainFrame> frame_;
    win::ScopedModalScript script_;
};

TEST_F(InvoicesDemoTest, AnInvoiceWithALineAndItsArrivalIsThereAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    frame_->OpenInvoice("HARBOUR", "INV-1001", 0);
    frame_->ShowMainTab(1, 1);
    auto* general = frame_->InvoicePages().ViewAs<InvoiceGenInvoice>("InvoiceGenInvoice");
    ASSERT_NE(general, nullptr);
    ASSERT_TRUE(general->IsFormEnabled());
    EXPECT_EQ(general->Child(InvoiceGenInvoice::kVendor)->Text(), "HARBOUR");
    // 5000 hundredths are 50.00. The line added further down gets the same amount, which is what
    // lets the invoice close after the restart.
    Float(general, InvoiceGenInvoice::kNet)->SetMoney(vorla::Money::FromHundredths(5000));
    Float(general, InvoiceGenInvoice::kTotal)->SetMoney(vorla::Money::FromHundredths(5000));
    general->Child(InvoiceGenInvoice::kNote)->SetText("Two copies");
    // Ok is switched on by the test itself, so the save does not depend on the edits above having
    // done it.
    general->Child(win::cmd::Ok)->Enable(true);
    general->SaveInvoice();
    EXPECT_EQ(general->Child(InvoiceGenInvoice::kNote)->Text(), "Two copies");

    frame_->ShowMainTab(1, 2);
    auto* items = frame_->InvoicePages().ViewAs<InvoiceLineItems>("InvoiceLineItems");
    auto* line = frame_->InvoicePages().ViewAs<InvoiceLineExpand>("InvoiceLineExpand");
    ASSERT_NE(items, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(items->List().LineCount(), 0);
    // What Add does once the order number is given.
    ASSERT_EQ(items->CheckOrder(1002, 1, true), 1);
    // 1002 and 1 are the order that CheckOrder just accepted, and the same pair is looked up in
    // the arrival table below.
    ASSERT_EQ(line->StartLine({"HARBOUR", "INV-1001", 1002, 1, 0}, false), 1);
    EXPECT_EQ(line->Child(InvoiceLineExpand::kUnits)->Text(), "2");
    Float(line, InvoiceLineExpand::kNet)->SetMoney(vorla::Money::FromHundredths(5000));
    Float(line, InvoiceLineExpand::kTotal)->SetMoney(vorla::Money::FromHundredths(5000));
    // Both answers must be queued before OnOk, because the boxes are modal and the call returns
    // only after they are closed. They are used in the order in which the questions come.
    script_->AnswerMessageBox(win::cmd::Yes);  // no budget transactions: go on
    script_->AnswerMessageBox(win::cmd::Yes);  // record the arrival
    line->OnOk();
    EXPECT_EQ(line->Mode(), 1);
    ASSERT_EQ(items->List().LineCount(), 1);
    EXPECT_EQ(items->Key().lineSequence, 1);
    // Asks the database directly, so the arrival is proved on the server's side and not only by
    // what the form shows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM acq_arrival WHERE doc = 1002 AND seq = 1"), 1);
    EXPECT_EQ(items->Child(InvoiceLineItems::kLinesTotal)->Text(), "-50.00") << "a debit";

    // Stands for leaving the program. The view pointers fetched so far die with the frame, so each
    // one is fetched again before it is used.
    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    frame_->OpenInvoice("HARBOUR", "INV-1001", 0);
    frame_->ShowMainTab(1, 2);
    items = frame_->InvoicePages().ViewAs<InvoiceLineItems>("InvoiceLineItems");
    line = frame_->InvoicePages().ViewAs<InvoiceLineExpand>("InvoiceLineExpand");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->List().LineCount(), 1);
    EXPECT_EQ(Float(line, InvoiceLineExpand::kNet)->GetMoney(), vorla::Money::FromHundredths(5000));
    // One line of 50.00 stands against the invoice total of 50.00 saved before the restart.
    EXPECT_EQ(items->CanClose(), 1) << "the lines make the invoice's total";
    frame_->ShowMainTab(1, 1);
    general = frame_->InvoicePages().ViewAs<InvoiceGenInvoice>("InvoiceGenInvoice");
    EXPECT_EQ(general->Child(InvoiceGenInvoice::kNote)->Text(), "Two copies");
    // The two expected boxes are the budget and arrival questions answered above; the restart must
    // add none.
    NoErrorBox(2);
}

TEST_F(InvoicesDemoTest, AClaimWithItsLetterIsThereAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    OpenOrder("M-2026-0001");
    frame_->ShowMainTab(0, 5);
    auto* list = frame_->OrderPages().ViewAs<OrderClaimList>("OrderClaimList");
    auto* claim = frame_->OrderPages().ViewAs<OrderClaimExpand>("OrderClaimExpand");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(list->List().LineCount(), 0);
    list->OnNew();
    // Mode 2 is the form with a new claim, and saving turns it into mode 1. Checking both shows
    // that the save really took the new entry over.
    ASSERT_EQ(claim->Mode(), 2);
    claim->Child(OrderClaimExpand::kClaimText)->SetText("Not yet arrived");
    claim->SaveClaim();
    EXPECT_EQ(claim->Mode(), 1);
    ASSERT_EQ(list->List().LineCount(), 1);

    // What the next checks read can only come from the server, as the first frame and its forms
    // are gone.
    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    OpenOrder("M-2026-0001");
    frame_->ShowMainTab(0, 5);
    list = frame_->OrderPages().ViewAs<OrderClaimList>("OrderClaimList");
    claim = frame_->OrderPages().ViewAs<OrderClaimExpand>("OrderClaimExpand");
    ASSERT_EQ(list->List().LineCount(), 1);
    EXPECT_EQ(claim->Child(OrderClaimExpand::kClaimText)->Text(), "Not yet arrived");
    // The test never sets the letter format, so this is the value the claim got without the user
    // choosing one.
    EXPECT_EQ(claim->Child(OrderClaimExpand::kFormat)->Text(), "01");
    // The script belongs to the fixture and not to a frame, so this covers the boxes of both runs.
    NoErrorBox(0);
}

}  // namespace
