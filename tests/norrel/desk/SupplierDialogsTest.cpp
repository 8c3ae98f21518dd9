// The copyright dialog headless against the stand-in server: what it shows and
// unlocks, the recalculation, what OK hands back, the desk's Copyright command
// through it, and its pictures in both reading directions.
#include <gtest/gtest.h>

#include "RequestDeskFixture.h"
#include "forms/AExpand_Combo.h"
#include "norrel/desk/SupplierRunners.h"
#include "norrel/partners/SupplierDialogs.h"
#include "platform/win/Controls.h"

namespace vorla::norrel::test {
namespace {

using D = CopyrightDlg;

class SupplierDialogsTest : public RequestDeskFixture {
  protected:
    void SetUp() override {
        RequestDeskFixture::SetUp();
        // The copyright lists as the server keeps them; every other list its two codes.
        server.SetReplyMaker("C0104", "", [](const std::string& request) {
            requests::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            if (r.tableName.rfind("COPYRIGHT-STATUS", 0) == 0)
                vorla::test::FillCodeList(r, {{"00", "Not checked", ""}, {"5", "Within", ""}, {"10", "Fee", ""},
                                              {"20", "Paid", ""}});
            else if (r.tableName.rfind("COPYRIGHT-PAY-STATUS", 0) == 0)
                vorla::test::FillCodeList(r, {{"N", "Not paid", ""}, {"P", "Paid", ""}});
            else
                vorla::test::FillCodeList(r, {{"1", "First", "A1"}, {"2", "Second", "B2"}});
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    void CopyrightReply(long status, const std::string& requestStatus, const std::string& payment = "N",
                        const std::string& approval = "") {
        Queue<C0870Record>("COPYRIGHT", [=](C0870Record& r) {
            r.copyrightStatus = status;
            r.statusCode = requestStatus;
            r.copyrightPayment = payment;
            r.copyrightCode = approval;
            r.data = "<html><body><p>Copyright of the copy</p></body></html>";
        });
    }
    static std::string CodeOf(win::Dialog& d, int id) {
        return dynamic_cast<AExpand_Combo&>(*d.Child(id)).SelectedCode();
    }
    static bool ReadOnly(win::Dialog& d, int id) { return dynamic_cast<win::Edit&>(*d.Child(id)).IsReadOnly(); }

    std::string status_, note_, payment_, approval_;
    int Run(long number) { return D(&frame_, number, status_, note_, payment_, approval_).DoModal(); }
};

TEST_F(SupplierDialogsTest, CopyrightShowsTheStatusAndOpensPaymentOnlyForAClosedPaidRequest) {
    struct Case {
        long status;
        const char* requestStatus;
        const char* shown;
        bool payable;
    };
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
            EXPECT_EQ(ReadOnly(d, D::kApproval), !c.payable) << c.status << c.requestStatus;
            EXPECT_EQ(d.Child(D::kPayStatus)->IsEnabled(), c.payable) << c.status << c.requestStatus;
            d.Send(win::msg::Command, win::cmd::Cancel, 0);
        });
        EXPECT_EQ(Run(1002), win::cmd::Cancel);
    }
    EXPECT_EQ(CountOf<C0870Record>("C0870", "CR-UPDATE"), 0u);
}

TEST_F(SupplierDialogsTest, CopyrightOkHandsBackTheChoiceWithAFullApprovalNumber) {
    // The stored number is 20 wide: a longer one than 9 characters comes back whole.
    CopyrightReply(20, "CLS", "N", "APPROVAL-0123456789");
    script_->OnDialog([&](win::Dialog& d) {
        dynamic_cast<AExpand_Combo&>(*d.Child(D::kPayStatus)).SelectCode("P");
        d.Child(D::kNote)->SetText(std::string(250, 'n'));
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    EXPECT_EQ(Run(1003), win::cmd::Ok);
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
    EXPECT_EQ(Run(1002), win::cmd::Cancel);

    // A failed recalculation changes nothing; a good one selects its status.
    CopyrightReply(0, "SV");
    Queue<C0870Record>("RECALC", [](C0870Record& r) {
        r.header.returnStatus = 40;
        r.header.errorText = "cannot";
    });
    Queue<C0870Record>("RECALC", [](C0870Record& r) { r.copyrightStatus = 10; });
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([&](win::Dialog& d) {
        Press(d, D::kRecalculate);
        EXPECT_EQ(CodeOf(d, D::kStatus), "00");
        Press(d, D::kRecalculate);
        EXPECT_EQ(CodeOf(d, D::kStatus), "10");
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    EXPECT_EQ(Run(1002), win::cmd::Cancel);
    EXPECT_EQ(CountOf<C0870Record>("C0870", "RECALC"), 2u);
}

TEST_F(SupplierDialogsTest, TheDesksCopyrightCommandSendsTheDialogsChoice) {
    RegisterSupplierDialogs();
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
    Press(list, BorRequestList::kCopyright);
    const auto sent = SentOf<C0870Record>("C0870", "CR-UPDATE");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->requestNumber, 1002);
    EXPECT_EQ(sent[0]->copyrightStatus, 10);
    EXPECT_EQ(sent[0]->note, "fee");
    BorRequestList::CopyrightRunner() = nullptr;
}

TEST_F(SupplierDialogsTest, PicturesOfTheCopyrightDialog) {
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

}  // namespace
}  // namespace vorla::norrel::test
