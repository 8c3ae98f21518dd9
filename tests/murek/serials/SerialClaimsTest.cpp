// Serial claims, the budget transaction and the vendor arrival dialogs against the
// stand-in through the real router, boxes and dialogs scripted.
#include <gtest/gtest.h>

#include "../orders/AcquisitionsFrameFixture.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "murek/orders/Budgets.h"
#include "murek/requests/BudgetRequests.h"
#include "murek/requests/SerialClaimRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "murek/serials/BudgetDialogs.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/SerialClaims.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace test = vorla::test;

// Builds one reply entry whose text starts with the claim's key: nine digits of document, six of
// item, five of claim, padded with zeros. 1007, 12 and 3 give 00000100700001200003, the layout
// ParseSerialClaimKey reads back.
std::string ClaimLine(long doc, long item, long claim) {
    char text[40];
    std::snprintf(text, sizeof text, "%09ld%06ld%05ld", doc, item, claim);
    return std::string("001L0018100L01C01claim") + text;
}

// Runs the claim list and its form on the frame's serial pages, and the serial dialogs from
// scripted callbacks. Replies are set before a page or dialog opens, requests are read back from
// the server's log afterwards. list_ and form_ are null until a test has looked them up and belong
// to the frame's pages.
class SerialClaimsTest : public AcquisitionsFrameFixture {
  protected:
    static constexpr long kDoc = 1007, kItem = 12;

    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterSerialViews();
    }
    void TearDown() override {
        SerialDialogs() = {};
        // A hook outside the fixture like SerialDialogs(), so it too is put back before the next
        // test.
        TransactionAllocate() = nullptr;
        AcquisitionsFrameFixture::TearDown();
    }
    // One C0310 reply: the claims and the more flag.
    test::ScriptedReply Page(std::vector<long> claims, bool more) {
        C0310Record r;
        r.Clear();
        // The head is an entry too and counts in entryCount: Page({1, 2}, ...) says 3. A follow-up
        // request has to start from that number, not from the number of claims.
        std::vector<std::string> entries{"001L0017100L01C01head"};
        for (long c : claims) entries.push_back(ClaimLine(kDoc, kItem, c));
        r.entryCount = static_cast<long>(entries.size());
        r.entries = test::Entries(entries);
        r.moreFlag = more ? "Y" : "N";
        // Pack writes the fields into the image, so it comes after the last field is set and
        // before Image() is read.
        r.Pack();
        return test::ScriptedReply::FromRecord(r.Image());
    }
    void Claims(std::vector<long> claims, const char* sub = "ITEM") {
        // SetReply stays in force for later requests, so a refresh gets the same claims again. The
        // more flag is off, which makes this a single page.
        server_->SetReply("C0310", sub, Page(std::move(claims), false));
    }
    void ClaimReply() {
        Reply<C0317Record>("GET", [](C0317Record& r) {
            r.claimText = "Issue 3 missing";
            r.claimDate = 20261201;
        });
        Reply<C0317Record>("DELETE", [](C0317Record&) {});
        Reply<C0317Record>("REPLACE", [](C0317Record&) {});
        // The number the server gives a new claim. It has to be among the claims listed afterwards
        // for that line to be selected.
        Reply<C0317Record>("SEND", [](C0317Record& r) { r.claimSequence = 3; });
    }
    // Set the claims before calling this, as showing the page loads the list. Page 11 holds the
    // issue's claims, page 17 the copy's.
    void Open(int page = 11) {
        ASSERT_TRUE(StartFrame());
        ClaimReply();
        SerialReply(kDoc, "Lighthouse Keepers");
        frame_->OpenSerial(kDoc, kItem);
        // Document, copy and item are in the session before the tab is shown, because the list
        // builds its request from them: page 17 sends copy 2 and 1, page 11 needs the item.
        Session().SetSerialKeys(kDoc, 2, 1);
        Session().SetSerialItem(kDoc, kItem);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, page);
        // The copy's views are kept under names of their own, so looking up the plain name would
        // give the issue's list.
        const std::string suffix = page == 17 ? ":subscription" : "";
        list_ = frame_->SerialPages().ViewAs<SerialClaimList>("SerialClaimList" + suffix);
        form_ = frame_->SerialPages().ViewAs<SerialClaimExpand>("SerialClaimExpand" + suffix);
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
    }
    int Sent(const std::string& code, const std::string& sub) const {
        // Counts from the start of the test, Open's requests included.
        int n = 0;
        for (const auto& request : server_->Requests())
            n += request.serviceCode == code && request.subFunction == sub ? 1 : 0;
        return n;
    }
    // Unpacks the matching requests in the order they were sent, so back() is the latest one. It
    // is empty if nothing matched; check that before calling back().
    template <class R>
    std::vector<std::unique_ptr<R>> All(const std::string& code, const std::string& sub) const {
        std::vector<std::unique_ptr<R>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && request.subFunction == sub) {
                auto r = std::make_unique<R>();
                r->SetImage(request.request);
                r->Unpack();
                out.push_back(std::move(r));
            }
        return out;
    }
    // A control that does not exist counts as not visible, so EXPECT_FALSE passes for a missing
    // control as well as for a hidden one.
    bool Visible(ABaseFormView& form, int id) { return form.Child(id) != nullptr && form.Child(id)->IsVisible(); }

    // A member and not part of SetUp, so it lives through a TearDown and SetUp called by hand
    // inside a test.
    win::ScopedModalScript script_;
    SerialClaimList* list_ = nullptr;
    SerialClaimExpand* form_ = nullptr;
};

TEST(SerialClaimKeyTest, ShortLinesGiveZeroKeys) {
    // Cut as 000001007, 000012 and 00003; the text behind the twenty digits is ignored.
    EXPECT_EQ(ParseSerialClaimKey("00000100700001200003rest"), (SerialClaimKey{1007, 12, 3}));
    // Thirteen characters: the document is whole, the item has four of its six digits and the
    // claim none, so both of these are 0.
    EXPECT_EQ(ParseSerialClaimKey("0000010070000"), (SerialClaimKey{1007, 0, 0}));
    EXPECT_EQ(ParseSerialClaimKey(""), SerialClaimKey{});
}

TEST_F(SerialClaimsTest, ItemModeListsTheIssuesClaimsAndShowsTheFirst) {
    Claims({1, 2});
    ASSERT_NO_FATAL_FAILURE(Open());
    // The reply had three entries; the head is not a line.
    EXPECT_EQ(list_->List().LineCount(), 2);
    EXPECT_TRUE(Visible(*list_, SerialClaimList::kNew));
    EXPECT_FALSE(Visible(*list_, win::cmd::Cancel));
    // No line was picked by hand: loading the list also loads its first claim into the form.
    EXPECT_EQ(form_->Mode(), SerialClaimExpand::kUpdateMode);
    EXPECT_EQ(form_->Child(SerialClaimExpand::kClaimText)->Text(), "Issue 3 missing");
    // The letter format is entered only with a new claim.
    EXPECT_FALSE(Visible(*form_, SerialClaimExpand::kFormat));
}

TEST_F(SerialClaimsTest, CopyModeHidesNew) {
    // The copy's claims are asked for under their own sub-function; a reply set for ITEM would not
    // be used here.
    Claims({1}, "SUBSC");
    ASSERT_NO_FATAL_FAILURE(Open(17));
    list_->RefreshForm();
    EXPECT_EQ(list_->Mode(), SerialClaimList::kCopyMode);
    EXPECT_FALSE(Visible(*list_, SerialClaimList::kNew));
    auto sent = All<C0310Record>("C0310", "SUBSC");
    ASSERT_FALSE(sent.empty());
    // The 2 and 1 that Open put into the session with SetSerialKeys.
    EXPECT_EQ(sent.back()->copySequence, 2);
    EXPECT_EQ(sent.back()->copySubSequence, 1);
}

TEST_F(SerialClaimsTest, AMissingContextSendsNothing) {
    Claims({1});
    ASSERT_NO_FATAL_FAILURE(Open());
    const int before = Sent("C0310", "ITEM");
    // Item 0 means no current issue. The refresh then has nothing to ask for, so it empties and
    // disables the list instead of keeping the former issue's claims.
    Session().SetSerialItem(kDoc, 0);
    list_->RefreshForm();
    EXPECT_EQ(Sent("C0310", "ITEM"), before);
    EXPECT_FALSE(list_->IsFormEnabled());
    EXPECT_EQ(list_->List().LineCount(), 0);
}

TEST_F(SerialClaimsTest, DeleteSelectsTheLineBefore) {
    struct Case {
        int deleted;
        int selected;
    };
    for (const Case c : {Case{0, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.deleted);
        // A fresh server and frame for each case, or the second one would also find the first
        // one's DELETE in the log. The calls stay paired: the framework's own SetUp is closed
        // here, and its final TearDown closes the last SetUp.
        TearDown();
        SetUp();
        Claims({1, 2, 3});
        ASSERT_NO_FATAL_FAILURE(Open());
        list_->List().SetCurSel(c.deleted);
        // Called directly, as the handler is what takes the selected line over as the current
        // claim before the delete.
        list_->OnSelChange();
        list_->OnDelete();
        auto sent = All<C0317Record>("C0317", "DELETE");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.back()->claimSequence, c.deleted + 1);
        // The server would still answer three claims, so two lines show that the line is taken out
        // of the list itself without loading again.
        EXPECT_EQ(list_->List().LineCount(), 2);
        EXPECT_EQ(list_->List().GetCurSel(), c.selected);
    }
}

TEST_F(SerialClaimsTest, ANewClaimIsSentWithItsLetterAndSelected) {
    Claims({1, 2});
    ASSERT_NO_FATAL_FAILURE(Open());
    list_->OnNew();
    EXPECT_EQ(form_->Mode(), SerialClaimExpand::kNewMode);
    EXPECT_TRUE(Visible(*form_, SerialClaimExpand::kFormat));
    EXPECT_EQ(form_->Child(SerialClaimExpand::kFormat)->Text(), "01");
    // The list is locked while a claim is being written, so no other line can be selected under
    // it.
    EXPECT_FALSE(list_->IsFormEnabled());
    // Switching tabs keeps the format while the claim is new.
    form_->Send(win::msg::ScreenSwitched, 0, 0);
    EXPECT_TRUE(Visible(*form_, SerialClaimExpand::kFormat));
    form_->Child(SerialClaimExpand::kClaimText)->SetText("Issue 4 missing");
    // Put in before OnUpdate, because the list loads again once the claim is sent and must then
    // find claim 3.
    Claims({1, 2, 3});
    form_->OnUpdate();
    auto sent = All<C0317Record>("C0317", "SEND");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back()->claimText, "Issue 4 missing");
    EXPECT_EQ(sent.back()->itemSequence, kItem);
    EXPECT_EQ(sent.back()->letterFormat, "01");
    // SEND answered claim 3, which is the third line, index 2. The selection follows the number
    // from the reply.
    EXPECT_EQ(list_->List().GetCurSel(), 2);
    EXPECT_EQ(list_->Key().claim, 3);
    EXPECT_TRUE(list_->IsFormEnabled());
    EXPECT_FALSE(Visible(*form_, SerialClaimExpand::kFormat));
}

TEST_F(SerialClaimsTest, FollowUpPagesAppendStopAndSayTheirFailure) {
    // Done by hand instead of through Open, since the queued pages must be in place after the
    // serial is opened and before the tab asks for them.
    ASSERT_TRUE(StartFrame());
    ClaimReply();
    SerialReply(kDoc, "Lighthouse Keepers");
    frame_->OpenSerial(kDoc, kItem);
    // Two follow-up pages appended.
    server_->QueueReply("C0310", "ITEM", Page({1, 2}, true));
    server_->QueueReply("C0310", "ITEM", Page({3}, true));
    server_->QueueReply("C0310", "ITEM", Page({4}, false));
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 11);
    list_ = frame_->SerialPages().ViewAs<SerialClaimList>("SerialClaimList");
    ASSERT_NE(list_, nullptr);
    EXPECT_EQ(list_->List().LineCount(), 4);
    auto sent = All<C0310Record>("C0310", "ITEM");
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[1]->start, 3);  // the first reply's entries, its column format included
    // A server that repeats "more" with nothing new is stopped.
    server_->SetReply("C0310", "ITEM", Page({}, true));
    const int before = Sent("C0310", "ITEM");
    list_->RefreshForm();
    EXPECT_LE(Sent("C0310", "ITEM") - before, 2);
    // A failed follow-up page is said; the lines received stay.
    server_->QueueReply("C0310", "ITEM", Page({1, 2}, true));
    test::ReturnFields failed;
    failed.status = 12;
    failed.errorText = "page lost";
    server_->QueueReply("C0310", "ITEM", test::ScriptedReply::WithReturn(failed));
    script_->AnswerMessageBox(win::cmd::Ok);
    const std::size_t boxes = script_->MessageBoxes().size();
    list_->RefreshForm();
    EXPECT_EQ(script_->MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(list_->List().LineCount(), 2);
}

TEST_F(SerialClaimsTest, TheDialogClosesWhenItsFirstLoadFails) {
    ASSERT_TRUE(StartFrame());
    Status("C0310", "ITEM", 12);
    script_->AnswerMessageBox(win::cmd::Ok);
    bool closed = false;
    script_->OnDialog([&](win::Dialog& d) {
        // The messages are pumped so that a close posted while loading is carried out before
        // IsEnded is read.
        win::PumpWaitingMessages();
        closed = d.IsEnded();
        // Ends the dialog if it stayed open; otherwise the modal run would not return and the test
        // would hang instead of failing.
        if (!closed)
            d.EndDialog(win::cmd::Cancel);
    });
    RunSerialClaimsDialog(frame_.get(), "LIB01", kDoc, kItem);
    EXPECT_TRUE(closed);
}

TEST_F(SerialClaimsTest, CheckInsClaimOpensTheClaimsOfTheIssue) {
    // Registering the serial views fills this hook. The call below goes through it, so it must be
    // set.
    ASSERT_TRUE(SerialDialogs().claims);
    ASSERT_TRUE(StartFrame());
    Claims({1});
    ClaimReply();
    std::string shown;
    std::string pngDir;
    script_->OnDialog([&](win::Dialog& d) {
        // The cast to a reference throws if another dialog comes up, so a wrong one cannot pass
        // unnoticed.
        auto& dialog = dynamic_cast<SerialClaimsDialog&>(d);
        // "none" tells a missing list from an empty one, which gives "0". If the callback never
        // ran, `shown` stays empty and the check fails too.
        shown = dialog.List() != nullptr ? std::to_string(dialog.List()->List().LineCount()) : "none";
        const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
        const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
        EXPECT_TRUE(win::SaveWindowImage(d, (out / "murek-serial-claims-dialog-ltr.png").string()));
        d.EndDialog(win::cmd::Cancel);
    });
    SerialDialogs().claims(frame_.get(), "LIB01", kDoc, kItem);
    EXPECT_EQ(shown, "1");
}

// --- The budget transaction and the vendor arrival ------------------------------------------------

TEST_F(SerialClaimsTest, ATransactionGoesOutExactlyAndUntouchedRadiosSendRegularCredit) {
    ASSERT_TRUE(StartFrame());
    Reply<C0127Record>("ADD", [](C0127Record& r) {
        r.firstNumber = 4;
        r.secondNumber = 5;
    });
    // Amounts that binary fractions cannot hold. In double arithmetic 0.29 * 100 is a little under
    // 29 and 19.99 * 100 a little under 1999, so cutting off the decimals would send 28 and 1998.
    for (const char* amount : {"0.29", "19.99"}) {
        SCOPED_TRACE(amount);
        script_->OnDialog([&](win::Dialog& d) {
            auto* edit = dynamic_cast<AFloatNumberEdit*>(d.Item(TransactionAllocateDialog::kAmount));
            // A failed ASSERT in the callback leaves the callback alone; the test goes on behind
            // the dialog.
            ASSERT_NE(edit, nullptr);
            edit->SetMoney(*vorla::Money::Parse(amount));
            // Sent as a command, so the dialog's own OK handling builds and sends the request.
            d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        });
        EXPECT_EQ(RunTransactionAllocateDialog(frame_.get(), "LIB01", "BOOKS"), 1);
        auto sent = All<C0127Record>("C0127", "ADD");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()->amount.Hundredths(), std::string(amount) == "0.29" ? 29 : 1999);
        // No radio was touched, so these two values are what the dialog sends by default.
        EXPECT_EQ(sent.back()->type, "ALC");
        EXPECT_EQ(sent.back()->direction, "C");
        EXPECT_EQ(sent.back()->budgetCode, "BOOKS");
    }
}

TEST_F(SerialClaimsTest, AFieldErrorKeepsTheTransactionDialogOpen) {
    ASSERT_TRUE(StartFrame());
    test::ReturnFields fields;
    fields.status = 20;
    fields.errorNumber = 5;
    fields.errorText = "amount too large";
    server_->SetReply("C0127", "ADD", test::ScriptedReply::WithReturn(fields));
    bool open = false;
    script_->OnDialog([&](win::Dialog& d) {
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        // Read before EndDialog, which would make it false in any case. The 0 returned below comes
        // from this Cancel.
        open = !d.IsEnded();
        d.EndDialog(win::cmd::Cancel);
    });
    EXPECT_EQ(RunTransactionAllocateDialog(frame_.get(), "LIB01", "BOOKS"), 0);
    EXPECT_TRUE(open);
    // Unlike a failed load, a field error raises no message box.
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(SerialClaimsTest, VendorArrivalTakesOnlyACountWithinTheExpected) {
    ASSERT_TRUE(StartFrame());
    Reply<C0345Record>("GET", [](C0345Record& r) {
        r.vendorName = "Harbour Books";
        r.subLibraryName = "Branch";
    });
    struct Case {
        const char* typed;
        bool ok;
    };
    // Three items are expected, so 1 and 3 are the ends of the range, with 0 and 4 just outside
    // it.
    const Case cases[] = {{"0", false}, {"4", false}, {"3", true}, {"1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        bool enabled = false;
        script_->OnDialog([&](win::Dialog& d) {
            d.Item(VendorArrivalDialog::kArrived)->SetText(c.typed);
            // The change is reported by hand after SetText, since OK is enabled or disabled in
            // answer to that notification.
            d.SendCommand(VendorArrivalDialog::kArrived, win::notify::EditChange, d.Item(VendorArrivalDialog::kArrived));
            enabled = d.Item(win::cmd::Ok)->IsEnabled();
            d.EndDialog(win::cmd::Cancel);
        });
        // Goes in as the expected number and comes back as the count entered, so it is set anew
        // for each run.
        int items = 3;
        RunVendorArrivalDialog(frame_.get(), "LIB01", "HARBOUR", "ALL", items);
        EXPECT_EQ(enabled, c.ok);
    }
    // The confirmation's second button cancels, though the count was handed over.
    script_->OnDialog([&](win::Dialog& d) {
        d.Item(VendorArrivalDialog::kArrived)->SetText("2");
        d.SendCommand(VendorArrivalDialog::kArrived, win::notify::EditChange, d.Item(VendorArrivalDialog::kArrived));
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    // Queued before the dialog runs: the box appears inside it, when OK is pressed.
    script_->AnswerMessageBox(win::cmd::No);
    int items = 3;
    EXPECT_EQ(RunVendorArrivalDialog(frame_.get(), "LIB01", "HARBOUR", "ALL", items), 0);
    // The count is already 2 although the call returned 0. A caller must go by the return value
    // and not by whether `items` changed.
    EXPECT_EQ(items, 2);
}

TEST_F(SerialClaimsTest, TheClaimsPageAndTheDialogsInBothDirections) {
    Claims({1, 2});
    ASSERT_NO_FATAL_FAILURE(Open());
    Reply<C0345Record>("GET", [](C0345Record& r) {
        r.vendorName = "Harbour Books";
        r.subLibraryName = "Branch";
    });
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // Makes a dialog callback that saves one image and closes the dialog. `name` is captured by
    // value because the callback runs after this call has returned; `out` is used by reference and
    // lives as long as the test.
    auto shot = [&](const std::string& name) {
        return [&, name](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / name).string()));
            d.EndDialog(win::cmd::Cancel);
        };
    };
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-claims-page-") + direction + ".png")).string()));
        // Each dialog takes its own callback, set just before the run; without it nothing would
        // end the dialog.
        script_->OnDialog(shot(std::string("murek-transaction-") + direction + ".png"));
        RunTransactionAllocateDialog(frame_.get(), "LIB01", "BOOKS");
        script_->OnDialog(shot(std::string("murek-vendor-arrival-") + direction + ".png"));
        int items = 3;
        RunVendorArrivalDialog(frame_.get(), "LIB01", "HARBOUR", "ALL", items);
    }
    // Two dialogs in each of two directions. A dialog that failed to come up would otherwise leave
    // no trace but a missing image.
    EXPECT_EQ(script_->DialogsRun(), 4);
}

}  // namespace
