// The general invoice, its lines and the line lists against the stand-in: exact amounts
// and ratios, VAT to the cent, the amount reconciliation, a new number of blanks, Delete,
// and the steps of a new line that are never sent twice (budget transactions and the
// arrival) when Ok is pressed again or an answer never came.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/requests/OrderRequests.h"
#include "forms/ADateEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/ListBoxHeader.h"
#include "forms/PromptDialogs.h"
#include "murek/orders/ClaimForms.h"
#include "murek/orders/InvoiceForms.h"
#include "murek/orders/InvoiceLines.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/ClaimRequests.h"
#include "murek/requests/InvoiceRequests.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "search/ServerListRoad.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
using vorla::Money;
using vorla::Rate;
using vorla::test::ScriptedReply;
using vorla::test::ServerFault;

// Expected amounts are built from whole hundredths, so M(10010) is 100.10 and no floating point
// enters a comparison.
Money M(long long hundredths) { return Money::FromHundredths(hundredths); }

// Builds an answer that arrives but reports a status. The tests use 20 for an error tied to one
// field, where position tells which, and 30 for a refusal of the whole request.
ScriptedReply Refusal(int status, int position, const char* text) {
    vorla::test::ReturnFields fields;
    fields.status = status;
    fields.errorNumber = position;
    fields.errorText = text;
    return ScriptedReply::WithReturn(fields);
}

// Sends the command straight to the dialog, as the Ok button would, so the dialog's own handler
// decides what happens.
void PressOk(win::Dialog& d) { d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok)); }

// Sets the text and then sends the change notice itself, so whatever the dialog does on an edit,
// such as enabling Ok, has run before the next step.
void Type(win::Dialog& d, int id, const std::string& text) {
    d.Item(id)->SetText(text);
    d.SendCommand(id, win::notify::EditChange, d.Item(id));
}

// --- Amounts -------------------------------------------------------------------------------------

struct AmountCase {
    const char* name;
    // The three amounts as they stand before the reconciliation, in hundredths; 0 stands for a
    // field left empty.
    long long net, added, total;
    // What added and total must be afterwards. Net has no expected value here because the test
    // does not look at it again.
    long long addedAfter, totalAfter;
    bool balanced;
};

TEST(InvoiceAmountsTest, LineAmountsReconcileAndBalance) {
    const AmountCase cases[] = {
        {"TotalFromAdded", 10000, 1000, 0, 1000, 11000, true},
        {"AddedFromTotal", 10000, 0, 11000, 1000, 11000, true},
        {"NotBalanced", 10000, 500, 11000, 500, 11000, false},
        {"NothingButNet", 10000, 0, 0, 0, 0, true},
        {"DiscountBelowNet", 10000, 0, 9000, 0, 9000, true},
        {"DiscountWithAdded", 10000, 500, 9000, 500, 9000, true},
        {"HalfACentOff", 10000, 1, 10000, 1, 10000, false},
        {"Exact", 1999, 1, 2000, 1, 2000, true},
    };
    for (const AmountCase& c : cases) {
        LineAmounts a{M(c.net), M(c.added), M(c.total)};
        // Works in place, and the balance is judged on the reconciled amounts. In AddedFromTotal
        // the raw values 100.00, 0 and 110.00 would not add up; after the step they do.
        ReconcileAmounts(a);
        EXPECT_EQ(a.added, M(c.addedAfter)) << c.name;
        EXPECT_EQ(a.total, M(c.totalAfter)) << c.name;
        EXPECT_EQ(AmountsBalanced(a), c.balanced) << c.name;
    }
}

// The same 120.00 at 20 percent gives two results: 120 x 20 / 120 = 20.00 when the VAT is already
// inside the total, and 120 x 20 / 100 = 24.00 when it comes on top. A half cent goes away from
// zero on both sides, so -0.125 becomes -0.13 and not -0.12.
TEST(InvoiceAmountsTest, VatToTheCentHalvesAwayFromZero) {
    struct Case {
        const char* name;
        long long total;
        const char* percent;
        // True puts the VAT on top of the total, false takes it out of a total that already
        // contains it.
        bool include;
        long long vat;
    } const cases[] = {
        {"IncludedIn120At20", 12000, "20", false, 2000},
        {"AddedTo120At20", 12000, "20", true, 2400},
        {"PercentZero", 12000, "0", true, 0},
        {"HalfCentUp", 50, "25", true, 13},      // 0.125 -> 0.13
        {"HalfCentNegative", -50, "25", true, -13},
        {"IncludedHalfCent", 105, "5", false, 5},  // 1.05 x 5 / 105 = 0.05
        {"IncludedRounding", 1000, "24", false, 194},  // 10 x 24 / 124 = 1.935... -> 1.94
    };
    for (const Case& c : cases) {
        // InvoiceVat can give no value, so the result is checked before it is read. The percent
        // texts in the table must parse, because the parsed rate is dereferenced without a check.
        const auto vat = InvoiceVat(M(c.total), *Rate::Parse(c.percent), c.include);
        ASSERT_TRUE(vat.has_value()) << c.name;
        EXPECT_EQ(*vat, M(c.vat)) << c.name;
    }
}

// Ratios are kept as whole millionths, six decimals: 1.25 is 1,250,000. The largest accepted
// value, 999999.999999, is 999,999,999,999 millionths and needs more than 32 bits.
TEST(InvoiceAmountsTest, RatiosAreReadExactlyAndBelowAMillion) {
    EXPECT_EQ(ReadInvoiceRatio("1.25")->Millionths(), 1'250'000);
    EXPECT_EQ(ReadInvoiceRatio("2.750000")->Millionths(), 2'750'000);
    EXPECT_EQ(ReadInvoiceRatio("999999.999999")->Millionths(), 999'999'999'999);
    // The limit itself is refused with or without decimals, and so are a negative ratio, text that
    // is no number, and an empty field.
    for (const char* refused : {"1000000", "1000000.000000", "-1", "abc", ""})
        EXPECT_FALSE(ReadInvoiceRatio(refused).has_value()) << refused;
}

TEST(InvoiceLineKeyTest, ShortLinesGiveTheEmptyKey) {
    char line[80];
    std::snprintf(line, sizeof line, "%-20s%-15s%05d%09d%05d", "HARBOUR", "INV-1001", 3, 1002, 1);
    const InvoiceLineKey key = ParseInvoiceLineKey(line);
    EXPECT_EQ(key.vendorCode, "HARBOUR");
    EXPECT_EQ(key.invoiceNumber, "INV-1001");
    EXPECT_EQ(key.lineSequence, 3);
    EXPECT_EQ(key.documentNumber, 1002);
    EXPECT_EQ(key.orderSequence, 1);
    // One character short of the 54 gives the whole empty key. The vendor and the invoice number
    // could still be read from such a line, but half a key must not pass for a real one.
    EXPECT_EQ(ParseInvoiceLineKey(std::string(line).substr(0, 53)), InvoiceLineKey{});
    EXPECT_EQ(ParseInvoiceLineKey(""), InvoiceLineKey{});
}

// --- Forms ---------------------------------------------------------------------------------------

std::string Line(const std::string& key) {
    char length[8];
    // The length comes out as 0018 whatever the key is, so the key appended behind the text is not
    // counted in it.
    std::snprintf(length, sizeof length, "%04d", 5 + 13);
    return std::string("001L") + length + "100L01C01" + "entry" + key;
}

std::string LineKey(long line, long doc, long seq) {
    char text[80];
    std::snprintf(text, sizeof text, "%-20s%-15s%05ld%09ld%05ld", "V1", "INV-1", line, doc, seq);
    return text;
}

// Scripts the server's answers, opens the forms through the frame and counts what was sent. The
// form pointers are looked up in the frame's pages, so they must be fetched again after
// frame_.reset(), which the opening helpers do.
class InvoiceFormsTest : public AcquisitionsFrameFixture {
  protected:
    // The standing answers for an invoice that exists. They must be set before the frame opens the
    // invoice, since opening is what asks for them; a test that needs another answer sets it again
    // afterwards.
    void Invoice() {
        Reply<C0510Record>("", [](C0510Record& r) {
            r.existed = "Y";
            r.invoiceNumber = "INV-1";
            r.description = "Invoice INV-1 of V1";
        });
        // The amounts and the dates all differ from one another, so a field stored from the wrong
        // control shows up when the record is sent back.
        Reply<C0511Record>("GET", [](C0511Record& r) {
            r.vendorCode = "V1";
            r.invoiceNumber = "INV-1";
            r.invoiceType = "R";
            r.invoiceStatus = "O";
            r.currency = "EUR";
            r.debitCredit = "D";
            r.rate = Rate::FromMillionths(2'750'000);
            r.netAmount = M(10010);
            r.shippingAmount = M(5);
            // 123,456,789.01 is too large for 32 bits in hundredths, so a narrowing on the way to
            // the form and back would be seen.
            r.totalAmount = M(12345678901);
            r.vatAmount = M(1);
            r.paymentAmount = M(99);
            r.invoiceDate = 20261201;
            r.receiptDate = 20261202;
            r.shippingDate = 20261130;
            r.paymentDate = 20261215;
            r.vatPerLine = "N";
            r.includesVat = "N";
        });
        Reply<C0536Record>("", [](C0536Record& r) { r.html = "<p>Vendor V1</p>"; });
        // Both totals are equal and have the same sign, so the invoice and its lines agree by
        // default.
        Reply<C0537Record>("", [](C0537Record& r) {
            r.invoiceTotal = M(10010);
            r.invoiceSign = "D";
            r.linesTotal = M(10010);
            r.linesSign = "D";
            r.lineCount = 1;
        });
    }
    // Keeps a frame that is already open and only loads the invoice again, so it can be called
    // twice in a test. It returns void because gtest's ASSERT macros need that; a failed ASSERT
    // ends this helper, not the test that called it.
    void OpenGeneral() {
        Invoice();
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        // The invoice is opened first and the tab shown after it, so the form is looked up on a
        // page that has its invoice.
        frame_->OpenInvoice("V1", "INV-1", 0);
        frame_->ShowMainTab(1, 1);
        general_ = frame_->InvoicePages().ViewAs<InvoiceGenInvoice>("InvoiceGenInvoice");
        ASSERT_NE(general_, nullptr);
    }
    // Scripts one page of the line list. Positions count from 1, and an empty list has selected
    // position 0.
    void Lines(std::vector<std::string> keys, long select = 1) {
        Reply<C0518Record>("", [=](C0518Record& r) {
            // The first entry carries no key and is not counted: for one key the page holds two
            // entries, while count and total are 1.
            std::vector<std::string> lines{Line("")};
            for (const std::string& k : keys) lines.push_back(Line(k));
            r.page = vorla::test::Entries(lines);
            r.firstPosition = 1;
            r.count = static_cast<long>(keys.size());
            r.total = static_cast<long>(keys.size());
            r.selectedPosition = keys.empty() ? 0 : select;
        });
    }
    // Answers everything a line of order 12, sequence 1, asks for on its way to being stored: the
    // order check, the line itself, the budget years, the budget transactions and the arrival.
    // Tests then replace the one answer they are about.
    void OrderAndLine(const char* type = "M", long lineSequence = 3) {
        for (const char* sub : {"ORDER", "DOC"})
            Reply<C0506Record>(sub, [&](C0506Record& r) {
                r.documentNumber = 12;
                r.orderSequence = 1;
                r.vendorCode = "V1";
                r.open = "Y";
                r.invoiceable = "N";
                r.arrivalStatus = "N";
                r.orderType = type;
                r.count1 = 2;
            });
        Reply<C0504Record>("", [](C0504Record& r) { r.displayText = "<p>Order 12</p>"; });
        // The four sub-functions share one answer, so the number that NEW gives a line is the same
        // one that GET and REPLACE report for it later, 3 by default.
        for (const char* sub : {"GET", "CORRECT", "NEW", "REPLACE"})
            Reply<C0513Record>(sub, [&](C0513Record& r) {
                r.documentNumber = 12;
                r.orderSequence = 1;
                r.vendorCode = "V1";
                r.invoiceNumber = "INV-1";
                r.lineSequence = lineSequence;
                r.netAmount = M(10000);
                r.totalAmount = M(11000);
                r.units = 2;
                r.debit = "D";
                // With these two flags a stored new line goes on to its budget transactions, which
                // is what the tests on repeated sending count.
                r.createBudget = "Y";
                r.budgetBalanced = "Y";
            });
        // A single year, so the budget year dialog has nothing to ask; the test with three years
        // overrides this.
        Reply<C0524Record>("", [](C0524Record& r) { r.years[0] = 2026; });
        Reply<C0533Record>("INVOICE", [](C0533Record&) {});
        Reply<C0515Record>("NEW", [](C0515Record& r) { r.arrivalNumber = 1; });
    }
    // Opens the tab that holds the list and the line form together. Order answers, where a test
    // needs them, are set before this call because a selected line is loaded while the tab opens.
    void OpenLines(std::vector<std::string> keys) {
        Invoice();
        Lines(std::move(keys));
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        frame_->OpenInvoice("V1", "INV-1", 0);
        frame_->ShowMainTab(1, 2);
        items_ = frame_->InvoicePages().ViewAs<InvoiceLineItems>("InvoiceLineItems");
        line_ = frame_->InvoicePages().ViewAs<InvoiceLineExpand>("InvoiceLineExpand");
        ASSERT_NE(items_, nullptr);
        ASSERT_NE(line_, nullptr);
    }
    // The last request of a service and sub-function, as sent.
    template <class R>
    std::unique_ptr<R> SentAs(const std::string& sub) const {
        // Each match overwrites the one before, so the last request wins. When nothing matched,
        // the result is a default record and not null, so a test that expects empty or zero fields
        // must also count the requests.
        auto r = std::make_unique<R>();
        for (const auto& request : server_->Requests())
            if (request.serviceCode == R::kServiceCode && request.subFunction == sub) {
                // The raw request image goes in first and is then unpacked into the fields;
                // without the second step the fields would keep their defaults.
                r->SetImage(request.request);
                r->Unpack();
            }
        return r;
    }
    // A record form's Ok, as after an edit.
    static void Edited(ABaseFormView* form) { form->Child(win::cmd::Ok)->Enable(true); }
    // Counts over all requests the server has seen in this test, including those sent before a
    // frame was reset. Tests that loop over cases therefore compare with a count taken before the
    // step.
    int Sent(const std::string& code, const std::string& sub) const {
        int n = 0;
        for (const auto& r : server_->Requests()) n += r.serviceCode == code && r.subFunction == sub ? 1 : 0;
        return n;
    }
    // The texts in the order the boxes were shown, so back() is the latest question or message.
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const auto& box : script_->MessageBoxes()) out.push_back(box.text);
        return out;
    }
    // Gives null when the control is missing or of another kind. The callers use the result at
    // once, so the id must be that of a number field.
    AFloatNumberEdit* Float(ABaseFormView* form, int id) { return dynamic_cast<AFloatNumberEdit*>(form->Child(id)); }

    InvoiceGenInvoice* general_ = nullptr;
    InvoiceLineItems* items_ = nullptr;
    InvoiceLineExpand* line_ = nullptr;
};

// A round trip: what GET loaded into the controls must come back unchanged in REPLACE, though the
// form shows it as text in between.
TEST_F(InvoiceFormsTest, ReplaceWithoutEditsSendsWhatGetGave) {
    OpenGeneral();
    ASSERT_TRUE(general_->IsFormEnabled());
    EXPECT_EQ(Float(general_, InvoiceGenInvoice::kRatio)->ShownText(), "2.750000");
    EXPECT_EQ(general_->Child(InvoiceGenInvoice::kLineCount)->Text(), "1");
    // The server sends 100.10 and the sign D separately; the form shows a D total as a negative
    // amount.
    EXPECT_EQ(general_->Child(InvoiceGenInvoice::kInvoiceTotal)->Text(), "-100.10");
    Reply<C0511Record>("REPLACE", [](C0511Record&) {});
    Edited(general_);
    general_->SaveInvoice();
    const auto sent = SentAs<C0511Record>("REPLACE");
    EXPECT_EQ(sent->rate.Millionths(), 2'750'000);
    EXPECT_EQ(sent->netAmount, M(10010));
    EXPECT_EQ(sent->shippingAmount, M(5));
    // Large amounts must survive the field to the last hundredth, which a detour through a short
    // floating point type would not allow.
    EXPECT_EQ(sent->totalAmount, M(12345678901));
    EXPECT_EQ(sent->vatAmount, M(1));
    EXPECT_EQ(sent->paymentAmount, M(99));
    EXPECT_EQ(sent->invoiceDate, 20261201);
    EXPECT_EQ(sent->receiptDate, 20261202);
    EXPECT_EQ(sent->shippingDate, 20261130);
    EXPECT_EQ(sent->paymentDate, 20261215);
    EXPECT_EQ(sent->debitCredit, "D");
    EXPECT_EQ(Sent("C0511", "REPLACE"), 1);
}

// Puts the cases of the VAT table on the screen. The loaded invoice has includesVat N, so the
// first result is the share inside the total, and ticking the box changes the same input from
// 20.00 to 24.00.
TEST_F(InvoiceFormsTest, TheScreenVatFollowsPercentTotalAndIncludeVat) {
    OpenGeneral();
    // The percent field is filled through the same money call as the amounts, so 20 percent is
    // written as 2000 hundredths.
    Float(general_, InvoiceGenInvoice::kVatPercent)->SetMoney(M(2000));
    Float(general_, InvoiceGenInvoice::kTotal)->SetMoney(M(12000));
    general_->ComputeVat();
    EXPECT_EQ(Float(general_, InvoiceGenInvoice::kVatAmount)->GetMoney(), M(2000));
    dynamic_cast<win::Button*>(general_->Child(InvoiceGenInvoice::kIncludeVat))->SetCheck(1);
    general_->ComputeVat();
    EXPECT_EQ(Float(general_, InvoiceGenInvoice::kVatAmount)->GetMoney(), M(2400));
    // A VAT per line locks both VAT fields.
    dynamic_cast<win::Button*>(general_->Child(InvoiceGenInvoice::kVatPerLine))->SetCheck(1);
    // The lock follows the check box only when this handler runs, so the test calls it after
    // setting the box.
    general_->ApplyVatPerLine();
    EXPECT_TRUE(Float(general_, InvoiceGenInvoice::kVatAmount)->IsReadOnly());
    EXPECT_TRUE(Float(general_, InvoiceGenInvoice::kVatPercent)->IsReadOnly());
}

// Both commands send the same record, but only a stored REPLACE ends the state of a new invoice.
// CORRECT merely checks, so the flag stays even when the server finds nothing wrong.
TEST_F(InvoiceFormsTest, StoresEndAsTheServerAnswers) {
    struct Case {
        const char* name;
        void (InvoiceGenInvoice::*command)();
        const char* sub;
        int status;
        // Boxes shown by the command itself. A field error (20) is reported without a box, a
        // refusal (30) with one.
        std::size_t boxes;
        bool newFlagKept;
    } const cases[] = {
        {"UpdateDone", &InvoiceGenInvoice::SaveInvoice, "REPLACE", 0, 0, false},
        {"UpdateFieldError", &InvoiceGenInvoice::SaveInvoice, "REPLACE", 20, 0, true},
        {"UpdateRefused", &InvoiceGenInvoice::SaveInvoice, "REPLACE", 30, 1, true},
        {"CheckDone", &InvoiceGenInvoice::OnRefresh, "CORRECT", 0, 0, true},
        {"CheckFieldError", &InvoiceGenInvoice::OnRefresh, "CORRECT", 20, 0, true},
    };
    for (const Case& c : cases) {
        // A new invoice: the bar creates it, and its first save ends the IncludeVat choice.
        Invoice();
        // Overrides the answer Invoice() has just set, so the invoice is unknown to the server and
        // the bar offers to create it.
        Reply<C0510Record>("", [](C0510Record& r) {
            r.existed = "N";
            r.invoiceNumber = "INV-1";
        });
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        // Queued before the invoice is opened, because the question whether to create it comes up
        // during OpenInvoice.
        script_->AnswerMessageBox(win::cmd::Yes);
        frame_->OpenInvoice("V1", "INV-1", 0);
        frame_->ShowMainTab(1, 1);
        general_ = frame_->InvoicePages().ViewAs<InvoiceGenInvoice>("InvoiceGenInvoice");
        ASSERT_NE(general_, nullptr) << c.name;
        ASSERT_TRUE(Session().InvoiceNewForForm()) << c.name;
        EXPECT_TRUE(general_->Child(InvoiceGenInvoice::kIncludeVat)->IsEnabled()) << c.name;
        if (c.status == 0)
            Reply<C0511Record>(c.sub, [](C0511Record& r) { r.netAmount = M(4200); });
        else
            server_->SetReply("C0511", c.sub, Refusal(c.status, 5, "Net amount"));
        // The accepted answer also carries 42.00, so the field must show what was typed whether
        // the form was filled from the reply or left alone.
        Float(general_, InvoiceGenInvoice::kNet)->SetMoney(M(4200));
        Edited(general_);
        // Taken after the form is open, so the question about creating the invoice is not counted
        // as a box of the command.
        const std::size_t before = script_->MessageBoxes().size();
        (general_->*c.command)();
        EXPECT_EQ(Sent("C0511", c.sub) > 0, true) << c.name;
        EXPECT_EQ(script_->MessageBoxes().size() - before, c.boxes) << c.name;
        EXPECT_EQ(Float(general_, InvoiceGenInvoice::kNet)->GetMoney(), M(4200)) << c.name << ": what was typed";
        EXPECT_EQ(Session().InvoiceNewForForm(), c.newFlagKept) << c.name;
        // The next case needs a new frame, so that it opens the invoice from the start; general_
        // must not be used after this.
        frame_.reset();
    }
}

TEST_F(InvoiceFormsTest, PrintAsksTheServerForTheInvoicePrintout) {
    OpenGeneral();
    Reply<C0538Record>("PRINT", [](C0538Record&) {});
    general_->OnPrint();
    EXPECT_EQ(Sent("C0538", "PRINT"), 1);
    EXPECT_EQ(SentAs<C0538Record>("PRINT")->invoiceNumber, "INV-1");
    EXPECT_TRUE(Boxes().empty());
}

// The limit is checked before anything is sent, so a ratio of a million costs no request at all.
// The second half shows that the same form then stores 999999.999999 without being opened again.
TEST_F(InvoiceFormsTest, ARatioOfAMillionIsRefusedAtItsField) {
    OpenGeneral();
    Edited(general_);
    // Puts the value into the field past any limit on typing, so that it is the check in
    // SaveInvoice that is tested.
    Float(general_, InvoiceGenInvoice::kRatio)->FormatValue(1000000.0);
    ASSERT_EQ(Float(general_, InvoiceGenInvoice::kRatio)->ShownText(), "1000000.000000");
    general_->SaveInvoice();
    EXPECT_EQ(Sent("C0511", "REPLACE"), 0);
    // Just below a million goes out.
    Reply<C0511Record>("REPLACE", [](C0511Record&) {});
    Float(general_, InvoiceGenInvoice::kRatio)->FormatValue(999999.999999);
    general_->SaveInvoice();
    EXPECT_EQ(SentAs<C0511Record>("REPLACE")->rate.Millionths(), 999'999'999'999);
}

// Three blanks are a text as far as the Ok button is concerned, but not an invoice number. The
// form must find that out after the dialog closes, send no change and keep INV-1 selected.
TEST_F(InvoiceFormsTest, ANewNumberOfBlanksIsNeverSent) {
    OpenGeneral();
    // The dialog is modal, so its steps are handed over before the command that opens it;
    // OnChangeInvoice does not return until the dialog has ended.
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_TRUE(d.Item(InvoiceNumberDialog::kNew)->HasFocus());  // the new number is typed at once
        Type(d, InvoiceNumberDialog::kNew, "   ");
        EXPECT_TRUE(d.Item(win::cmd::Ok)->IsEnabled()) << "the edit is not empty";
        PressOk(d);
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    general_->OnChangeInvoice();
    EXPECT_EQ(CountSent("C0529"), 0);
    EXPECT_EQ(Session().InvoiceNumber(), "INV-1");
}

// The change of number succeeds, but selecting the invoice under its new number fails. The old
// number no longer exists then, so the session must hold no invoice and the form is locked.
TEST_F(InvoiceFormsTest, ANewNumberWhoseSelectionFailsClearsTheForm) {
    OpenGeneral();
    Reply<C0529Record>("", [](C0529Record&) {});
    // Set after the form was opened, so the first selection worked and the one after the change of
    // number is refused.
    Status("C0510", "", 30);
    script_->OnDialog([](win::Dialog& d) {
        Type(d, InvoiceNumberDialog::kNew, "INV 2");
        PressOk(d);
    });
    general_->OnChangeInvoice();
    // A blank inside the number is taken out too: INV 2 goes to the server as INV2.
    EXPECT_EQ(SentLast<C0529Record>("C0529")->newInvoiceNumber, "INV2");
    EXPECT_FALSE(Session().HasInvoice());
    EXPECT_FALSE(general_->IsFormEnabled());
}

// After No nothing is sent. After Yes the session, the form and the invoice field of the bar are
// emptied together, so no later command can work on the deleted number.
TEST_F(InvoiceFormsTest, DeleteEmptiesTheSessionOnlyAfterYes) {
    OpenGeneral();
    script_->AnswerMessageBox(win::cmd::No);
    general_->OnDelete();
    EXPECT_EQ(Sent("C0511", "DELETE"), 0);
    Reply<C0511Record>("DELETE", [](C0511Record&) {});
    script_->AnswerMessageBox(win::cmd::Yes);
    general_->OnDelete();
    EXPECT_EQ(Sent("C0511", "DELETE"), 1);
    EXPECT_FALSE(Session().HasInvoice());
    EXPECT_FALSE(general_->IsFormEnabled());
    EXPECT_EQ(frame_->GetInvoiceBar()->InvoiceField()->Text(), "");
}

// A new line is stored in steps: the line, its budget transactions, then its arrival. When the
// last one fails, the earlier ones are done on the server, so a second Ok must go on from there
// and not start over.
TEST_F(InvoiceFormsTest, ARetryAfterAFailedArrivalSendsNoSecondBudget) {
    OrderAndLine();
    OpenLines({});
    InvoiceLineKey key{"V1", "INV-1", 12, 1, 0};
    ASSERT_EQ(line_->StartLine(key, false), 1);
    EXPECT_TRUE(line_->ArrivalOffered());
    // Queued for the first arrival, ahead of the accepting answer that OrderAndLine set.
    server_->QueueReply("C0515", "NEW", Refusal(30, 0, "refused"));
    // The answers are used up in the order they are queued, so these three must follow the order
    // in which the boxes appear.
    script_->AnswerMessageBox(win::cmd::Yes);  // the arrival
    script_->AnswerMessageBox(win::cmd::Ok);   // its refusal
    script_->AnswerMessageBox(win::cmd::No);   // go on after its error
    line_->OnOk();
    EXPECT_EQ(Sent("C0513", "NEW"), 1);
    EXPECT_EQ(Sent("C0533", "INVOICE"), 1);
    EXPECT_EQ(Sent("C0515", "NEW"), 1);
    // The form keeps the number that NEW returned although the arrival failed. It is what turns
    // the next Ok into a REPLACE instead of a second line.
    EXPECT_EQ(line_->Key().lineSequence, 3);
    // Ok again: the stored line is replaced, its budget not sent again.
    Lines({LineKey(3, 12, 1)});
    script_->AnswerMessageBox(win::cmd::No);  // no arrival this time
    line_->OnOk();
    EXPECT_EQ(Sent("C0513", "NEW"), 1);
    EXPECT_EQ(Sent("C0513", "REPLACE"), 2) << "REPLACE and its confirmed form";
    EXPECT_EQ(Sent("C0533", "INVOICE"), 1);
    // Mode 1 is a stored line on display, mode 2 a new line being entered.
    EXPECT_EQ(line_->Mode(), 1);
    EXPECT_EQ(line_->Key().lineSequence, 3);
}

// The connection closes before the answer, so the arrival may or may not be registered. Sending it
// again could register it twice, so the form reports the unknown outcome and leaves it at one
// request.
TEST_F(InvoiceFormsTest, AnArrivalWithoutAnswerIsNotOfferedAgain) {
    OrderAndLine();
    OpenLines({});
    ASSERT_EQ(line_->StartLine({"V1", "INV-1", 12, 1, 0}, false), 1);
    server_->QueueReply("C0515", "NEW", ScriptedReply::Fault(ServerFault::CloseBeforeReply));
    // Reading the line again fails as well, so the form gets no help from the server and must
    // still not repeat the arrival.
    server_->QueueReply("C0513", "GET", Refusal(30, 0, "down"));
    Lines({LineKey(3, 12, 1)});
    script_->AnswerMessageBox(win::cmd::Yes);  // the arrival
    script_->AnswerMessageBox(win::cmd::Ok);   // its outcome is unknown
    line_->OnOk();
    EXPECT_EQ(Sent("C0515", "NEW"), 1);
}

// Without an answer to NEW the form has no line number, so it cannot send budget transactions, and
// it cannot tell whether the line exists. It leaves new mode and reads the list again, where the
// line shows up if the server did store it.
TEST_F(InvoiceFormsTest, ANewLineWithoutAnswerLeavesNewModeUnsentAgain) {
    OrderAndLine();
    OpenLines({});
    ASSERT_EQ(line_->StartLine({"V1", "INV-1", 12, 1, 0}, false), 1);
    server_->QueueReply("C0513", "NEW", ScriptedReply::Fault(ServerFault::CloseBeforeReply));
    Lines({LineKey(3, 12, 1)});
    script_->AnswerMessageBox(win::cmd::Ok);
    line_->OnOk();
    EXPECT_EQ(Sent("C0513", "NEW"), 1);
    EXPECT_EQ(Sent("C0533", "INVOICE"), 0);
    EXPECT_EQ(line_->Mode(), 1) << "the list was read again and shows the line";
    EXPECT_TRUE(items_->IsFormEnabled());
}

// A budget request with a lost answer counts as possibly done. The second Ok stores the line again
// but skips the budget, so the count stays at 1 over both.
TEST_F(InvoiceFormsTest, ABudgetAnswerNeverCameIsNotSentAgain) {
    OrderAndLine();
    OpenLines({});
    ASSERT_EQ(line_->StartLine({"V1", "INV-1", 12, 1, 0}, false), 1);
    server_->QueueReply("C0533", "INVOICE", ScriptedReply::Fault(ServerFault::CloseBeforeReply));
    script_->AnswerMessageBox(win::cmd::Ok);  // outcome unknown
    line_->OnOk();
    EXPECT_EQ(Sent("C0533", "INVOICE"), 1);
    Lines({LineKey(3, 12, 1)});
    script_->AnswerMessageBox(win::cmd::No);  // no arrival
    line_->OnOk();
    EXPECT_EQ(Sent("C0533", "INVOICE"), 1);
}

// The server can answer REPLACE with an alert or a conflict that needs a confirmation. No stops
// there, so one request goes out instead of the two that a confirmed store takes.
TEST_F(InvoiceFormsTest, DeclinedQuestionsStopTheStore) {
    struct Case {
        const char* name;
        const char* alert;
        const char* conflicting;
        int replaces;
    } const cases[] = {{"Alert", "Price differs", "N", 1}, {"Conflicting", "", "Y", 1}};
    for (const Case& c : cases) {
        OrderAndLine();
        // Must come after OrderAndLine, which sets its own answer for REPLACE.
        Reply<C0513Record>("REPLACE", [&](C0513Record& r) {
            r.lineSequence = 3;
            r.documentNumber = 12;
            r.orderSequence = 1;
            r.alertText = c.alert;
            r.conflictingObject = c.conflicting;
        });
        OpenLines({LineKey(3, 12, 1)});
        ASSERT_EQ(line_->Mode(), 1) << c.name;
        // The request list runs on over both cases, so only the difference belongs to this one.
        const int before = Sent("C0513", "REPLACE");
        Edited(line_);
        script_->AnswerMessageBox(win::cmd::No);
        line_->OnOk();
        EXPECT_EQ(Sent("C0513", "REPLACE") - before, c.replaces) << c.name;
        frame_.reset();
    }
}

// With more than one year the user has to choose before the budget transactions go out, and the
// chosen year must be the one that is sent.
TEST_F(InvoiceFormsTest, ThreeBudgetYearsGoThroughTheDialog) {
    OrderAndLine();
    Reply<C0524Record>("", [](C0524Record& r) {
        r.years[0] = 2025;
        r.years[1] = 2026;
        r.years[2] = 2027;
    });
    OpenLines({});
    ASSERT_EQ(line_->StartLine({"V1", "INV-1", 12, 1, 0}, false), 1);
    // Stays 0 if the dialog was never opened and becomes -1 if it has no list, so the two failures
    // can be told apart.
    int lines = 0;
    script_->OnDialog([&](win::Dialog& d) {
        auto* list = dynamic_cast<AListBox*>(d.Item(BudgetYearDialog::kList));
        lines = list != nullptr ? list->LineCount() : -1;
        if (list != nullptr)
            list->SetCurSel(1);
        PressOk(d);
    });
    Lines({LineKey(3, 12, 1)});
    script_->AnswerMessageBox(win::cmd::No);  // no arrival
    line_->OnOk();
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(SentLast<C0533Record>("C0533")->budgetYear, 2026);
}

// A field error at NEW stops the chain before the budget. The line stays in new mode with number
// 0, so the next Ok is a NEW again, and the error is shown without a message box.
TEST_F(InvoiceFormsTest, AFieldErrorGoesToItsFieldAndStoresNothing) {
    OrderAndLine();
    OpenLines({});
    ASSERT_EQ(line_->StartLine({"V1", "INV-1", 12, 1, 0}, false), 1);
    server_->QueueReply("C0513", "NEW", Refusal(20, 7, "Net amount"));
    line_->OnOk();
    EXPECT_EQ(Sent("C0533", "INVOICE"), 0);
    EXPECT_EQ(line_->Mode(), 2);
    EXPECT_EQ(line_->Key().lineSequence, 0);
    EXPECT_TRUE(Boxes().empty());
}

// The line was stored under number 3, but its budget was refused, so it is only half finished.
// Cancel must delete it on the server; just closing the form would leave it behind without its
// budget.
TEST_F(InvoiceFormsTest, CancelDeletesAProvisionalLine) {
    OrderAndLine();
    OpenLines({});
    ASSERT_EQ(line_->StartLine({"V1", "INV-1", 12, 1, 0}, false), 1);
    server_->QueueReply("C0533", "INVOICE", Refusal(30, 0, "no budget"));
    line_->OnOk();
    // The rest has a meaning only if the line got its number, since the delete needs it.
    ASSERT_EQ(line_->Key().lineSequence, 3);
    Reply<C0513Record>("DELETE", [](C0513Record&) {});
    line_->OnCancel();
    EXPECT_EQ(Sent("C0513", "DELETE"), 1);
    EXPECT_TRUE(items_->IsFormEnabled());
}

// Totals are compared exactly: 100.10 against 100.11 asks, equal totals do not. No to the question
// keeps the form open, so CanClose gives 0.
TEST_F(InvoiceFormsTest, ClosingComparesTotalsInHundredths) {
    struct Case {
        const char* name;
        long long first, second;
        bool asks;
    } const cases[] = {{"Equal", 10010, 10010, false}, {"OneCent", 10010, 10011, true}};
    OpenLines({});
    for (const Case& c : cases) {
        Reply<C0512Record>("", [&](C0512Record& r) {
            r.firstTotal = M(c.first);
            r.secondTotal = M(c.second);
            r.firstSign = "C";
            r.secondSign = "C";
        });
        const std::size_t before = script_->MessageBoxes().size();
        script_->AnswerMessageBox(win::cmd::No);
        const int allowed = items_->CanClose();
        EXPECT_EQ(script_->MessageBoxes().size() - before, c.asks ? 1u : 0u) << c.name;
        EXPECT_EQ(allowed, c.asks ? 0 : 1) << c.name;
        if (!c.asks)
            script_->AnswerMessageBox(win::cmd::No);  // not used: keep the queue as it was
    }
}

// Saves pictures of the general form, its payment screen, the line lists and both dialogs in each
// direction. They go to the directory named in the environment variable, or to the fixture's own
// directory when it is not set.
TEST_F(InvoiceFormsTest, ScreensInBothDirections) {
    OrderAndLine();
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    for (const char* direction : {"ltr", "rtl"}) {
        OpenGeneral();
        if (std::string(direction) == "rtl") {
            // Switches the running frame to right to left; the invoice is opened again afterwards
            // so the pictures use freshly fetched forms.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            OpenGeneral();
        }
        const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
        general_->ShowScreen(0);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-geninvoice-") + direction + ".png")).string()));
        general_->ShowScreen(1);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-geninvoice-pay-") + direction + ".png")).string()));
        // The two dialogs.
        const std::string numberShot = (out / (std::string("murek-invoicenumber-") + direction + ".png")).string();
        script_->OnDialog([&](win::Dialog& d) {
            Type(d, InvoiceNumberDialog::kNew, "INV-2");
            EXPECT_TRUE(win::SaveWindowImage(d, numberShot));
            // Cancel ends the dialog after the picture, so the invoice number stays INV-1 for the
            // screens that follow.
            d.EndDialog(win::cmd::Cancel);
        });
        general_->OnChangeInvoice();
        const std::string yearShot = (out / (std::string("murek-budgetyear-") + direction + ".png")).string();
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveSettledWindowImage(d, yearShot));
            d.EndDialog(win::cmd::Cancel);
        });
        // The dialog writes the chosen year into this variable. It starts at 0 and must still be 0
        // after Cancel, which is how a caller sees that nothing was chosen.
        long year = 0;
        BudgetYearDialog years(frame_.get(), {2025, 2026, 2027}, year);
        EXPECT_EQ(years.DoModal(), win::cmd::Cancel);
        EXPECT_EQ(year, 0);
        OpenLines({LineKey(3, 12, 1)});
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-invoicelines-") + direction + ".png")).string()));
    }
}

TEST_F(InvoiceFormsTest, APlaceholderSelectionGivesTheEmptyKey) {
    OpenLines({LineKey(3, 12, 1)});
    // A real key is shown first, so the empty key at the end proves that the old one was dropped.
    ASSERT_EQ(items_->Key().lineSequence, 3);
    // A line whose page never came stays a placeholder: no key, nothing shown.
    items_->List().ResetEmptyLines(5, true);
    Status("C0518", "", 30);
    // The last of the five placeholder lines, counted from 0. Its page is refused with 30, so the
    // line has no data to take a key from.
    items_->List().SetCurSel(4);
    script_->AnswerMessageBox(win::cmd::Ok);
    items_->OnSelectionChanged();
    EXPECT_EQ(items_->Key(), InvoiceLineKey{});
}

// Covers the two ways into a new line that differ from the plain one: no order at all, and an
// order whose vendor is not that of the invoice.
TEST_F(InvoiceFormsTest, AddWithoutAnOrderOrWithAnotherVendorsOrder) {
    OrderAndLine();
    OpenLines({});
    // Cancel in the order number dialog: a line without an order, no order checked.
    const int orders = CountSent("C0506");
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    items_->OnAdd();
    EXPECT_EQ(CountSent("C0506"), orders);
    EXPECT_EQ(line_->Mode(), 2);
    EXPECT_FALSE(line_->Key().HasOrder());
    // The list is locked while a new line is being entered, so the selection cannot change under
    // it; Cancel opens it again.
    EXPECT_FALSE(items_->IsFormEnabled());
    // Units belong to an order, so the field is hidden on a line without one.
    EXPECT_FALSE(line_->Child(InvoiceLineExpand::kUnits)->IsVisible());
    line_->OnCancel();
    EXPECT_TRUE(items_->IsFormEnabled());
    // Another vendor's order goes on after Yes to the question.
    for (const char* sub : {"ORDER", "DOC"})
        Reply<C0506Record>(sub, [](C0506Record& r) {
            // The same order as before, but of vendor V2 while the invoice belongs to V1.
            r.documentNumber = 12;
            r.orderSequence = 1;
            r.vendorCode = "V2";
            r.open = "Y";
            r.invoiceable = "N";
            r.orderType = "M";
        });
    script_->AnswerMessageBox(win::cmd::Yes);
    EXPECT_EQ(items_->CheckOrder(12, 1, true), 1);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_NE(Boxes().back().find("V2"), std::string::npos);
    script_->AnswerMessageBox(win::cmd::No);
    EXPECT_EQ(items_->CheckOrder(12, 1, true), 0);
    // With the last argument false the vendors are not compared, so no question comes up and no
    // answer is queued for it.
    EXPECT_EQ(items_->CheckOrder(12, 1, false), 1) << "no vendor comparison";
}

// The same line form reached from the order's side. The helpers for replies are inherited, but the
// forms are looked up in the order pages and not in the invoice pages.
class OrderInvoiceLinesTest : public InvoiceFormsTest {
  protected:
    void Show() {
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        TitleOrder(12, 1);
        frame_->OpenOrder(12, 1);
        frame_->ShowMainTab(0, 3);
        lines_ = frame_->OrderPages().ViewAs<OrderInvoiceLines>("OrderInvoiceLines");
        // From here line_ is the order side's form; the invoice side's form of the same type is
        // another page's view.
        line_ = frame_->OrderPages().ViewAs<InvoiceLineExpand>("InvoiceLineExpand");
        ASSERT_NE(lines_, nullptr);
        ASSERT_NE(line_, nullptr);
    }
    // Answers the prompt for an invoice number, so it must be called before OnNew. The lambda
    // keeps the pointer and not a copy of the text, so number has to outlive the dialog; the tests
    // pass literals.
    void NewNumber(const char* number) {
        script_->OnDialog([=](win::Dialog& d) {
            d.Item(kPromptEdit)->SetText(number);
            d.SendCommand(kPromptEdit, win::notify::EditChange, d.Item(kPromptEdit));
            PressOk(d);
        });
    }
    OrderInvoiceLines* lines_ = nullptr;
};

// The sort stands above the list: however the frame is sized it stays clear of the
// list's header (moving with the bottom edge it fell under the growing list).
TEST_F(OrderInvoiceLinesTest, TheSortStaysClearOfTheListHeader) {
    OrderAndLine();
    Lines({LineKey(3, 12, 1)});
    Show();
    // The comparisons are strict, so rectangles that merely touch do not overlap: a label ending
    // at 30 above a header starting at 30 is fine.
    const auto overlaps = [](const win::Rect& a, const win::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    auto* list = dynamic_cast<AListBox*>(lines_->Child(OrderInvoiceLines::kList));
    ASSERT_NE(list, nullptr);
    // Two sizes, because a control tied to the wrong edge can look right in one frame and move
    // into the header when the frame grows.
    for (const win::Rect& size : {win::Rect{0, 0, 1100, 700}, win::Rect{0, 0, 1280, 900}}) {
        frame_->Move(size);
        frame_->RecalcLayout();
        // The positions are read after the waiting messages have been handled, so a layout step
        // that was only posted is included.
        win::PumpWaitingMessages();
        ASSERT_NE(list->Header(), nullptr);
        const win::Rect header = list->Header()->WindowRect();
        for (int id : {OrderInvoiceLines::kSortLabel, OrderInvoiceLines::kSort})
            EXPECT_FALSE(overlaps(lines_->Child(id)->WindowRect(), header))
                << id << " under the list header in a frame " << size.Width() << " x " << size.Height();
    }
}

// New on the order side is meant for a number not in use. When the server knows the number, the
// form names it in a message and starts no line, so the list stays usable.
TEST_F(OrderInvoiceLinesTest, NewRefusesTheNumberOfAnExistingInvoice) {
    OrderAndLine();
    Lines({LineKey(3, 12, 1)});
    Reply<C0510Record>("", [](C0510Record& r) { r.existed = "Y"; });
    Show();
    ASSERT_EQ(line_->Mode(), 1);
    NewNumber("INV-1");
    script_->AnswerMessageBox(win::cmd::Ok);
    // Counted before the step, since showing the stored line may have sent requests of its own.
    const int corrects = Sent("C0513", "CORRECT");
    lines_->OnNew();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes().back().find("INV-1"), std::string::npos);
    EXPECT_EQ(Sent("C0513", "CORRECT"), corrects) << "no line started";
    EXPECT_TRUE(lines_->IsFormEnabled());
}

// The server does not know INV-9, so the line is started on an invoice that comes into being with
// it. The flag in CORRECT tells the server so.
TEST_F(OrderInvoiceLinesTest, NewStartsALineOnANewGeneralInvoice) {
    OrderAndLine();
    Lines({});
    Reply<C0510Record>("", [](C0510Record& r) {
        r.existed = "N";
        r.invoiceNumber = "INV-9";
    });
    Show();
    NewNumber("INV-9");
    lines_->OnNew();
    EXPECT_EQ(line_->Mode(), 2);
    EXPECT_EQ(line_->Key().invoiceNumber, "INV-9");
    EXPECT_EQ(SentAs<C0513Record>("CORRECT")->flag, "Y") << "a line of a new general invoice";
    EXPECT_FALSE(lines_->IsFormEnabled());
    EXPECT_TRUE(line_->Child(InvoiceLineExpand::kType)->IsVisible());
}

TEST_F(OrderInvoiceLinesTest, TheSortCodeIsKeptForTheNextStart) {
    OrderAndLine();
    Lines({LineKey(3, 12, 1)});
    Show();
    // The form's sort code and the one in the list request must agree, or the list would come in
    // another order than the box shows.
    EXPECT_EQ(lines_->SortCode(), "INV-1-D");
    EXPECT_EQ(SentAs<C0518Record>("ORDER")->sortType, "INV-1-D");
    frame_.reset();
    EXPECT_EQ(vorla::search::ReadListSortType("OrderInvoiceList", "SortType", "INV-1-D", 20), "INV-1-D");
}

// --- Claims --------------------------------------------------------------------------------------

std::string ClaimLineKey(long doc, long seq, long claim) {
    char text[32];
    // Document 9, order sequence 5 and claim 5, together 19 characters.
    std::snprintf(text, sizeof text, "%09ld%05ld%05ld", doc, seq, claim);
    return text;
}

TEST(ClaimKeyTest, ShortLinesGiveTheEmptyKey) {
    EXPECT_EQ(ParseClaimKey(ClaimLineKey(12, 1, 3)), (ClaimKey{12, 1, 3}));
    // 18 characters are one short, and as with the invoice lines the whole key is then empty.
    EXPECT_EQ(ParseClaimKey(ClaimLineKey(12, 1, 3).substr(0, 18)), ClaimKey{});
}

// Works on the claims of order 12, sequence 1: the list on one side, the form for a single claim
// on the other.
class OrderClaimsTest : public InvoiceFormsTest {
  protected:
    // Sets the order status, the claim list and the single claim together. It can be called again
    // in a test to change what the next reading of the list shows.
    void Claims(std::vector<long> claims, const char* status = "SV") {
        Reply<C0503Record>("GET", [=](C0503Record& r) {
            r.documentNumber = 12;
            r.orderSequence = 1;
            r.orderStatus = status;
        });
        Reply<C0162Record>("", [=](C0162Record& r) {
            std::vector<std::string> lines{Line("")};
            for (long claim : claims) lines.push_back(Line(ClaimLineKey(12, 1, claim)));
            // Here the count includes the leading entry without a key, unlike in Lines(): two
            // claims give 3.
            r.entryCount = static_cast<long>(lines.size());
            r.entries = vorla::test::Entries(lines);
        });
        // Every stored or loaded claim is answered as claim 2 with format 03, whichever claim was
        // asked for.
        for (const char* sub : {"GET", "NEW", "REPLACE"})
            Reply<C0163Record>(sub, [](C0163Record& r) {
                r.documentNumber = 12;
                r.orderSequence = 1;
                r.claimSequence = 2;
                r.claimDate = 20261201;
                r.claimText = "Still missing";
                r.letterFormat = "03";
                r.newExpectedDate = 20270115;
                r.currentExpectedDate = 20270101;
            });
    }
    void Show() {
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        OrderReply(12, "M", "Kinsella, The river atlas");
        TitleOrder(12, 1);
        frame_->OpenOrder(12, 1);
        frame_->ShowMainTab(0, 5);
        list_ = frame_->OrderPages().ViewAs<OrderClaimList>("OrderClaimList");
        claim_ = frame_->OrderPages().ViewAs<OrderClaimExpand>("OrderClaimExpand");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(claim_, nullptr);
    }
    // The control must be a button; the result of the cast is used without a check.
    bool Checked(int id) { return dynamic_cast<win::Button*>(claim_->Child(id))->GetCheck() == 1; }

    OrderClaimList* list_ = nullptr;
    OrderClaimExpand* claim_ = nullptr;
};

// A claim already stored shows the format it was written with, and that format is locked. No new
// letter is proposed, so storing it again sends N for the letter and leaves 03 as it is.
TEST_F(OrderClaimsTest, AStoredClaimKeepsItsOwnFormat) {
    Claims({2, 1});
    Show();
    ASSERT_EQ(claim_->Mode(), 1);
    EXPECT_EQ(claim_->Child(OrderClaimExpand::kFormat)->Text(), "03");
    EXPECT_FALSE(claim_->Child(OrderClaimExpand::kFormat)->IsEnabled());
    EXPECT_TRUE(claim_->Child(OrderClaimExpand::kExpected)->IsEnabled());
    EXPECT_FALSE(Checked(OrderClaimExpand::kSendClaim));
    Edited(claim_);
    claim_->SaveClaim();
    const auto sent = SentAs<C0163Record>("REPLACE");
    EXPECT_EQ(sent->letterFormat, "03");
    EXPECT_EQ(sent->sendLetter, "N");
    EXPECT_EQ(Sent("C0163", "REPLACE"), 1);
}

// A new claim proposes a letter in format 01 and a new expected date, so the format is open and
// the date locked. Each box controls one field: without the letter the format closes, without the
// proposed date the date opens.
TEST_F(OrderClaimsTest, ANewClaimStartsWithTodayAndTheFirstFormat) {
    Claims({});
    Show();
    list_->OnNew();
    ASSERT_EQ(claim_->Mode(), 2);
    EXPECT_FALSE(list_->IsFormEnabled());
    EXPECT_EQ(claim_->Child(OrderClaimExpand::kFormat)->Text(), "01");
    EXPECT_TRUE(Checked(OrderClaimExpand::kSendClaim));
    EXPECT_TRUE(Checked(OrderClaimExpand::kUpdateEda));
    EXPECT_FALSE(claim_->Child(OrderClaimExpand::kExpected)->IsEnabled());
    // Any date will do here, so the test does not depend on the day it runs.
    EXPECT_NE(dynamic_cast<ADateEdit*>(claim_->Child(OrderClaimExpand::kClaimDate))->GetDateNumber(), 0);
    // Without a letter the format is locked; without the proposal the date opens.
    dynamic_cast<win::Button*>(claim_->Child(OrderClaimExpand::kSendClaim))->SetCheck(0);
    // Setting the check is followed by a direct call of the handler, which is what locks or opens
    // the field.
    claim_->OnSendClicked();
    EXPECT_FALSE(claim_->Child(OrderClaimExpand::kFormat)->IsEnabled());
    dynamic_cast<win::Button*>(claim_->Child(OrderClaimExpand::kUpdateEda))->SetCheck(0);
    claim_->OnUpdateEdaClicked();
    EXPECT_TRUE(claim_->Child(OrderClaimExpand::kExpected)->IsEnabled());
    // The answers now include claim 2, the number NEW returns, so the list can show the new claim
    // after the save.
    Claims({2});
    claim_->SaveClaim();
    EXPECT_EQ(Sent("C0163", "NEW"), 1);
    EXPECT_EQ(SentAs<C0163Record>("NEW")->sendLetter, "N");
    EXPECT_EQ(claim_->Mode(), 1);
    EXPECT_TRUE(list_->IsFormEnabled());
}

TEST_F(OrderClaimsTest, DeleteAsksAndNoSendsNothing) {
    Claims({2, 1});
    Show();
    // Index 1 is the second line, claim 1, as the claims were listed 2 and then 1.
    list_->List().SetCurSel(1);
    list_->OnSelectionChanged();
    script_->AnswerMessageBox(win::cmd::No);
    list_->OnDelete();
    EXPECT_EQ(Sent("C0163", "DELETE"), 0);
    Reply<C0163Record>("DELETE", [](C0163Record&) {});
    script_->AnswerMessageBox(win::cmd::Yes);
    list_->OnDelete();
    EXPECT_EQ(Sent("C0163", "DELETE"), 1);
    EXPECT_EQ(SentAs<C0163Record>("DELETE")->claimSequence, 1);
    // The scripted list still holds both claims, so a count of 1 shows that the form took the line
    // out itself and did not read the list again.
    EXPECT_EQ(list_->List().LineCount(), 1);
    EXPECT_EQ(list_->List().GetCurSel(), 0) << "the line before";
}

// For a closed order the form asks first. After No the list stays empty and the claims are not
// even requested.
TEST_F(OrderClaimsTest, AClosedOrderShowsNoClaimsUnlessAsked) {
    Claims({2}, "CLS");
    // Queued before Show(), because the question comes up while the tab is being opened.
    script_->AnswerMessageBox(win::cmd::No);
    Show();
    EXPECT_EQ(list_->List().LineCount(), 0);
    EXPECT_EQ(CountSent("C0162"), 0);
}

TEST_F(OrderClaimsTest, ClaimsInBothDirections) {
    Claims({2, 1});
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        Show();
        if (std::string(direction) == "rtl") {
            // The order is shown again after the switch, so list_ and claim_ are fetched anew
            // before the picture is taken.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            Show();
        }
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-claims-") + direction + ".png")).string()));
    }
}

}  // namespace
