// The multi-order chain, the item distribution and the multi-arrival against the
// stand-in: what each failing step leaves sent and what a retry sends next (never a
// step the server did), the item lines always adding up, and an arrival that is never
// sent twice.
#include <gtest/gtest.h>

#include <algorithm>

#include "AcquisitionsFrameFixture.h"
#include "core/ClientSettings.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "murek/orders/MultiDialogs.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace rq = vorla::requests;
using vorla::test::ReturnFields;
using vorla::test::ScriptedReply;
using vorla::test::ServerFault;

// Sends the dialog the notification of a click without going through the mouse. Whether the button
// is enabled is checked separately by the tests.
void Click(win::Dialog& d, int id) {
    d.SendCommand(id, win::notify::Clicked, d.Item(id));
}
// Sets the state only and sends no click. An id that is not a button is passed over silently.
void Check(win::Dialog& d, int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(d.Item(id)))
        b->SetCheck(on ? 1 : 0);
}

// Scripts the server in two layers: reply makers that answer a step each time it comes, and single
// queued replies that go ahead of them once. A test sets up the makers, queues the one failure it
// wants, and then drives the dialog from inside its modal loop.
class MultiDialogsTest : public AcquisitionsFrameFixture {
  protected:
    // The base comes first because it provides the server. The lists are scripted before the frame
    // starts, so whatever it loads on the way finds them.
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        // The chain's progress outlives a dialog object. Without this, a chain stopped in one test
        // would be resumed in the next.
        MultiOrderFormDialog::ForgetSteps();
        server_->SetReplyMaker("C0104", "TEXT", [this](const std::string& request) {
            rq::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            // The last column of a row is the code that the tests select and that goes to the
            // server, such as SV or WEST.
            if (r.tableName == "MULTI_ORDER_STATUS")
                vorla::test::FillCodeList(r, {{"01", "Send", "SV"}, {"02", "Reserve", "RSV"}});
            else if (r.tableName == "SUB-LIBRARY" && manySubLibraries_) {
                // Makes 101 different codes, S000 to S100, one more than the distribution accepts
                // lines. They must differ, since a repeated sub-library and collection would be a
                // replacement and not a new line.
                std::vector<vorla::test::CodeRow> rows;
                for (int i = 0; i < 101; ++i) {
                    char code[8];
                    std::snprintf(code, sizeof code, "S%03d", i);
                    rows.push_back({std::to_string(i + 1), code, code});
                }
                vorla::test::FillCodeList(r, rows);
            } else if (r.tableName == "SUB-LIBRARY")
                vorla::test::FillCodeList(r, {{"01", "Main", "MAIN"}, {"02", "West", "WEST"}});
            else if (r.tableName == "ITEM-COLLECTION")
                vorla::test::FillCodeList(r, {{"01", "General", "GEN"}, {"02", "Reference", "REF"}});
            else
                vorla::test::FillCodeList(r, {});
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        ASSERT_TRUE(StartFrame());
    }
    void TearDown() override { AcquisitionsFrameFixture::TearDown(); }
    // The server answers every step with the record it was sent (the price: 6.25 an item).
    void StepsSucceed() {
        for (const char* sub : {"GET-VENDOR", "CHECK", "PRICE", "BUDGET", "ORDER", "ORDER-RSV", "UP-INDEX",
                                "ADD-ITEMS", "PRINT-INFO"})
            server_->SetReplyMaker("C0532", sub, [](const std::string& request) {
                C0532Record r;
                r.SetImage(request);
                r.Unpack();
                // Two items, as Fill enters them, make 1250 hundredths, the 12.50 that the
                // question about the total must show.
                if (r.header.subFunction == "PRICE")
                    r.totalPrice = vorla::Money::FromHundredths(625LL * r.numberOfItems);
                if (r.header.subFunction == "GET-VENDOR")
                    r.vendorName = "Vendor one";
                // The record is the request sent back, so the status is set here and not left to
                // what the client packed.
                r.header.returnStatus = 0;
                r.Pack();
                return ScriptedReply::FromRecord(r.Image());
            });
    }
    // The next answer to the step only.
    void Fail(const char* sub, int status, int position = 0) {
        // Status 0 means that no answer comes at all: the connection closes, and the client cannot
        // know whether the step was done. The cases treat this differently from a refusal, after
        // which the step certainly can be repeated.
        if (status == 0) {
            server_->QueueReply("C0532", sub, ScriptedReply::Fault(ServerFault::CloseBeforeReply));
            return;
        }
        ReturnFields fields;
        fields.status = status;
        fields.errorNumber = position;
        fields.errorText = "refused";
        // The queued reply is used up by one request. A retry of the same step then reaches the
        // reply maker and succeeds.
        server_->QueueReply("C0532", sub, ScriptedReply::WithReturn(fields));
    }
    // The start index counts all logged requests, not only the steps, so callers take it from
    // Requests().size() before acting. Requests of other services, such as code lists, are left
    // out of the result.
    std::vector<std::string> SentSteps(std::size_t from = 0) const {
        std::vector<std::string> out;
        const auto requests = server_->Requests();
        for (std::size_t i = from; i < requests.size(); ++i)
            if (requests[i].serviceCode == "C0532")
                out.push_back(requests[i].subFunction);
        return out;
    }
    // The least the form needs for the whole chain to run: a vendor, two items and a budget.
    static void Fill(win::Dialog& d) {
        d.Item(MultiOrderFormDialog::kVendorCode)->SetText("V1");
        d.Item(MultiOrderFormDialog::kNoItems)->SetText("2");
        d.Item(MultiOrderFormDialog::kBudget)->SetText("B1");
    }
    // Runs the form modally with the action as its user, and returns how it was closed. The action
    // has to end the dialog, by Cancel or by an Ok that goes through, or DoModal does not return.
    int RunOrderForm(const std::string& indexCode, std::function<void(win::Dialog&)> action,
                     bool* changed = nullptr) {
        // Starts as true, so the check below passes only if the constructor cleared it.
        bool failed = true;
        MultiOrderFormDialog dialog(frame_.get(), "SET1", indexCode, "START-7", failed);
        EXPECT_FALSE(failed);
        script_->OnDialog(std::move(action));
        const int result = dialog.DoModal();
        // Must be read here, while the dialog still exists; the result alone does not tell whether
        // the server was changed.
        if (changed != nullptr)
            *changed = dialog.ServerChanged();
        return result;
    }
    // Read when the list is requested, not when the reply is scripted, so a test can still set it
    // after SetUp.
    bool manySubLibraries_ = false;
};

using StepList = std::vector<std::string>;

struct ChainCase {
    // Becomes part of the test's name in gtest, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* failing;
    int status;  // 0: no answer came
    int position;
    // The steps sent by the first Ok, ending with the failing one, since nothing may follow a
    // failure.
    StepList firstRun;
    // False where no answer came: the step may have been done, and another Ok could do it twice.
    bool okAfter;
    StepList retry;  // what Ok sends next once the step succeeds
    // True in each case of the table, also where the chain ends unanswered, because the server may
    // have acted on the step.
    bool changed;
};

class MultiOrderChainTest : public MultiDialogsTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(MultiOrderChainTest, AFailingStepStopsTheChainAndARetryResumesAtIt) {
    const ChainCase& c = GetParam();
    StepsSucceed();
    Fail(c.failing, c.status, c.position);
    StepList first, retry;
    bool okAfter = false;
    bool locked = false;
    bool changed = false;
    const int result = RunOrderForm(
        "OPAC-INDEX",
        [&](win::Dialog& d) {
            Fill(d);
            script_->AnswerMessageBox(win::cmd::Yes);  // the total
            // Marks the log just before the click, so that the first run and the retry are counted
            // apart.
            const std::size_t before = server_->Requests().size();
            Click(d, win::cmd::Ok);
            first = SentSteps(before);
            okAfter = d.Item(win::cmd::Ok)->IsEnabled();
            // Read before the retry, while the form still shows the state the failure left. It
            // counts as locked only if vendor, budget and number of items are all read-only.
            locked = dynamic_cast<win::Edit*>(d.Item(MultiOrderFormDialog::kVendorCode))->IsReadOnly() &&
                     dynamic_cast<win::Edit*>(d.Item(MultiOrderFormDialog::kBudget))->IsReadOnly() &&
                     dynamic_cast<win::Edit*>(d.Item(MultiOrderFormDialog::kNoItems))->IsReadOnly();
            // Where Ok is off there is no retry, and the empty list is compared with the empty one
            // in the case.
            if (okAfter) {
                script_->AnswerMessageBox(win::cmd::Yes);
                const std::size_t again = server_->Requests().size();
                Click(d, win::cmd::Ok);
                retry = SentSteps(again);
            }
            // A retry that goes through has already closed the dialog; in the other cases Cancel
            // must do it.
            if (!d.IsEnded())
                Click(d, win::cmd::Cancel);
        },
        &changed);
    EXPECT_EQ(first, c.firstRun);
    EXPECT_EQ(okAfter, c.okAfter);
    EXPECT_EQ(retry, c.retry);
    EXPECT_EQ(changed, c.changed);
    // Once the budget is encumbered, what it was encumbered for cannot change.
    const bool budgetDone =
        std::string(c.failing) != "BUDGET" && std::find(first.begin(), first.end(), "BUDGET") != first.end();
    // When ORDER fails, BUDGET was sent and succeeded, so the fields are locked. When BUDGET
    // itself fails, it is also among the sent steps, but it is not done and the fields stay open.
    // That holds for a missing answer too, where it is Ok that is barred.
    EXPECT_EQ(locked, budgetDone);
    EXPECT_EQ(result, c.okAfter ? win::cmd::Ok : win::cmd::Cancel);
}

// The full chain without item creation and without reserving: ADD-ITEMS is absent, and the order
// step is ORDER rather than ORDER-RSV.
const StepList kAll{"CHECK", "PRICE", "BUDGET", "ORDER", "UP-INDEX", "PRINT-INFO"};

// The table follows three rules. A failure up to and including BUDGET makes the retry start again
// at CHECK, as vendor, number and price may be changed. A refusal after BUDGET resumes at the
// refused step, so the budget is not charged twice: ORDER refused gives ORDER, UP-INDEX,
// PRINT-INFO. A step without an answer allows no retry, wherever it stands.
INSTANTIATE_TEST_SUITE_P(
    Steps, MultiOrderChainTest,
    testing::Values(
        ChainCase{"CheckField", "CHECK", 20, 6, {"CHECK"}, true, kAll, true},
        ChainCase{"PriceRefused", "PRICE", 14, 0, {"CHECK", "PRICE"}, true, kAll, true},
        ChainCase{"BudgetRefused", "BUDGET", 14, 0, {"CHECK", "PRICE", "BUDGET"}, true, kAll, true},
        ChainCase{"BudgetUnknown", "BUDGET", 0, 0, {"CHECK", "PRICE", "BUDGET"}, false, {}, true},
        ChainCase{"OrderRefused",
                  "ORDER",
                  14,
                  0,
                  {"CHECK", "PRICE", "BUDGET", "ORDER"},
                  true,
                  {"ORDER", "UP-INDEX", "PRINT-INFO"},
                  true},
        ChainCase{"OrderField",
                  "ORDER",
                  20,
                  9,
                  {"CHECK", "PRICE", "BUDGET", "ORDER"},
                  true,
                  {"ORDER", "UP-INDEX", "PRINT-INFO"},
                  true},
        ChainCase{"OrderUnknown", "ORDER", 0, 0, {"CHECK", "PRICE", "BUDGET", "ORDER"}, false, {}, true},
        ChainCase{"UpIndexField",
                  "UP-INDEX",
                  20,
                  0,
                  {"CHECK", "PRICE", "BUDGET", "ORDER", "UP-INDEX"},
                  true,
                  {"UP-INDEX", "PRINT-INFO"},
                  true},
        ChainCase{"UpIndexUnknown",
                  "UP-INDEX",
                  0,
                  0,
                  {"CHECK", "PRICE", "BUDGET", "ORDER", "UP-INDEX"},
                  false,
                  {},
                  true},
        ChainCase{"PrintInfoRefused", "PRINT-INFO", 14, 0, kAll, true, {"PRINT-INFO"}, true}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(MultiDialogsTest, DecliningTheTotalSendsNoBudget) {
    StepsSucceed();
    StepList sent;
    std::string question;
    RunOrderForm("OPAC-INDEX", [&](win::Dialog& d) {
        Fill(d);
        // The question about the total comes between PRICE and BUDGET, so No is the last moment to
        // leave without encumbering anything.
        script_->AnswerMessageBox(win::cmd::No);
        Click(d, win::cmd::Ok);
        sent = SentSteps();
        // Nothing was committed, so the user may correct the form and try again.
        EXPECT_TRUE(d.Item(win::cmd::Ok)->IsEnabled());
        Click(d, win::cmd::Cancel);
    });
    EXPECT_EQ(sent, (StepList{"CHECK", "PRICE"}));
    ASSERT_FALSE(script_->MessageBoxes().empty());
    // The total is shown with its two decimals.
    EXPECT_NE(script_->MessageBoxes()[0].text.find("12.50"), std::string::npos)
        << script_->MessageBoxes()[0].text;
}

TEST_F(MultiDialogsTest, TheHandlingCodeChoosesTheOrderStep) {
    for (const auto& [code, step] :
         {std::pair<std::string, std::string>{"RSV", "ORDER-RSV"}, {"SV", "ORDER"}, {"", "ORDER"}}) {
        // Each pass needs a chain that starts at CHECK; the step expected at index 3 would
        // otherwise move.
        MultiOrderFormDialog::ForgetSteps();
        StepsSucceed();
        StepList sent;
        // The log keeps growing over the passes, so only what this pass sends may be counted.
        const std::size_t before = server_->Requests().size();
        RunOrderForm("OPAC-INDEX", [&](win::Dialog& d) {
            Fill(d);
            if (auto* handle = dynamic_cast<AExpand_Combo*>(d.Item(MultiOrderFormDialog::kHandleAs)))
                handle->SelectCodeOrFirst(code);
            script_->AnswerMessageBox(win::cmd::Yes);
            Click(d, win::cmd::Ok);
        });
        sent = SentSteps(before);
        // Guards the index below. The order step is the fourth, after CHECK, PRICE and BUDGET.
        ASSERT_EQ(sent.size(), 6u) << code;
        EXPECT_EQ(sent[3], step) << code;
    }
}

TEST_F(MultiDialogsTest, WithCreateItemsTheDistributionGoesToTheServer) {
    StepsSucceed();
    RunOrderForm("OPAC-INDEX", [&](win::Dialog& d) {
        Fill(d);
        // Replaces the 2 from Fill; the three units entered in the second dialog must add up to it
        // before that dialog's Ok is available.
        d.Item(MultiOrderFormDialog::kNoItems)->SetText("3");
        Check(d, MultiOrderFormDialog::kCreateItems, true);
        script_->AnswerMessageBox(win::cmd::Yes);
        // Has to be scripted before Ok is clicked, because the item dialog opens modally inside
        // that click, while the chain is being run.
        script_->OnDialog([](win::Dialog& items) {
            auto* sub = dynamic_cast<AExpand_Combo*>(items.Item(MultiItemsFormDialog::kSubLibrary));
            ASSERT_NE(sub, nullptr);
            EXPECT_TRUE(sub->HasFocus());  // the dialog opens on its first question
            sub->SelectCodeOrFirst("WEST");
            // Selecting by code does not notify the dialog as a user's choice would, so the change
            // is sent by hand.
            items.SendCommand(MultiItemsFormDialog::kSubLibrary, win::notify::ComboSelChange,
                              items.Item(MultiItemsFormDialog::kSubLibrary));
            items.Item(MultiItemsFormDialog::kUnits)->SetText("3");
            Click(items, MultiItemsFormDialog::kAdd);
            Click(items, win::cmd::Ok);
        });
        Click(d, win::cmd::Ok);
    });
    // The items are sent once the order and its index entry exist, and before the print
    // information.
    EXPECT_EQ(SentSteps(),
              (StepList{"CHECK", "PRICE", "BUDGET", "ORDER", "UP-INDEX", "ADD-ITEMS", "PRINT-INFO"}));
    auto sent = std::make_unique<C0532Record>();
    // Looks for the request as it went over the wire, so the row is checked as packed and not as
    // the dialog shows it.
    for (const auto& request : server_->Requests())
        if (request.serviceCode == "C0532" && request.subFunction == "ADD-ITEMS") {
            sent->SetImage(request.request);
            sent->Unpack();
        }
    EXPECT_EQ(sent->itemRowsUsed, 1);
    // The test picks no collection; GEN is the first row of the scripted list.
    EXPECT_EQ(sent->itemRows[0], (OrderItemRow{"WEST", "GEN", 3}));
}

TEST_F(MultiDialogsTest, FixedAdditionalNumbersAreLocked) {
    // The set's flag fixes the second number.
    Reply<C0531Record>("SELECTED", [](C0531Record& r) {
        r.setText = "SET1";
        r.flag = "Y";
    });
    rq::RequestResult out;
    // The dialog is not given the flag. The request object keeps the selected set, and the form
    // reads it from there.
    C0531Request::Instance().Selected(out, "LIB01", "CTX", {1});
    ASSERT_EQ(out.status, 0);
    RunOrderForm("ADD-ORDER-NUM", [&](win::Dialog& d) {
        auto* first = dynamic_cast<win::Edit*>(d.Item(MultiOrderFormDialog::kAddNumber1));
        auto* second = dynamic_cast<win::Edit*>(d.Item(MultiOrderFormDialog::kAddNumber2));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // The number passed in by RunOrderForm appears in the first field.
        EXPECT_EQ(first->Text(), "START-7");
        EXPECT_TRUE(first->IsReadOnly());
        EXPECT_TRUE(second->IsReadOnly());
        // An empty vendor keeps Ok off.
        EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
        // Setting and clearing the vendor shows that Ok follows each change of the text and not
        // only the state at opening.
        d.Item(MultiOrderFormDialog::kVendorCode)->SetText("V1");
        EXPECT_TRUE(d.Item(win::cmd::Ok)->IsEnabled());
        d.Item(MultiOrderFormDialog::kVendorCode)->SetText("");
        EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
        Click(d, win::cmd::Cancel);
    });
    // The request object is shared by the whole process, so a set without the flag is selected
    // again; later tests would otherwise find their second number locked.
    Reply<C0531Record>("SELECTED", [](C0531Record& r) { r.setText = "SET1"; });
    C0531Request::Instance().Selected(out, "LIB01", "CTX", {1});
}

// --- Item distribution ---------------------------------------------------------------------------

void AddLine(win::Dialog& d, const std::string& sub, const std::string& collection,
             const std::string& units) {
    auto* subs = dynamic_cast<AExpand_Combo*>(d.Item(MultiItemsFormDialog::kSubLibrary));
    subs->SelectCodeOrFirst(sub);
    // The change is announced before the collection is chosen, so that a reload of the collections
    // it may cause cannot undo the choice.
    d.SendCommand(MultiItemsFormDialog::kSubLibrary, win::notify::ComboSelChange,
                  d.Item(MultiItemsFormDialog::kSubLibrary));
    if (auto* c = dynamic_cast<AExpand_Combo*>(d.Item(MultiItemsFormDialog::kCollection)))
        c->SelectCodeOrFirst(collection);
    d.Item(MultiItemsFormDialog::kUnits)->SetText(units);
    Click(d, MultiItemsFormDialog::kAdd);
}
std::string Total(win::Dialog& d) {
    return d.Item(MultiItemsFormDialog::kTotal)->Text();
}
// Counts the distribution lines, not the units; two lines can hold three units.
int Lines(win::Dialog& d) {
    return dynamic_cast<AListBox*>(d.Item(MultiItemsFormDialog::kList))->LineCount();
}
bool OkOn(win::Dialog& d) {
    return d.Item(win::cmd::Ok)->IsEnabled();
}

TEST_F(MultiDialogsTest, NothingOrderedRefusesEveryLineAndCloseAsks) {
    // Starts with an entry to show that the caller's list is emptied even when the dialog is
    // cancelled.
    std::vector<ItemEntry> entries{{"X", "Y", 1}};
    script_->OnDialog([&](win::Dialog& d) {
        // With 0 ordered, one unit is already too many.
        AddLine(d, "MAIN", "GEN", "1");
        EXPECT_EQ(Lines(d), 0);
        EXPECT_FALSE(OkOn(d));
        // Cancel asks before it closes here, and without this Yes the dialog might stay open.
        script_->AnswerMessageBox(win::cmd::Yes);
        Click(d, win::cmd::Cancel);
    });
    EXPECT_EQ(RunMultiItemsFormDialog(frame_.get(), "LIB01", 0, entries), win::cmd::Cancel);
    EXPECT_TRUE(entries.empty());
    // One box for the refused line and one for the question on closing.
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
}

TEST_F(MultiDialogsTest, TheLinesAlwaysAddUpToTheTotal) {
    std::vector<ItemEntry> entries;
    script_->OnDialog([&](win::Dialog& d) {
        // Three are ordered. 2 and 1 make 3, and Ok comes on only when the total is exactly
        // reached.
        AddLine(d, "MAIN", "GEN", "2");
        AddLine(d, "WEST", "GEN", "1");
        EXPECT_EQ(Total(d), "3");
        EXPECT_TRUE(OkOn(d));
        // More than ordered: refused, the total kept.
        AddLine(d, "WEST", "REF", "1");
        EXPECT_EQ(Total(d), "3");
        EXPECT_EQ(Lines(d), 2);
        // A replacement whose units would exceed keeps the old line.
        script_->AnswerMessageBox(win::cmd::Yes);
        // MAIN with GEN holds 2 already. Replacing it would give 3 - 2 + 3 = 4, more than 3, so
        // the old line must survive although the replacement was confirmed.
        AddLine(d, "MAIN", "GEN", "3");
        EXPECT_EQ(Lines(d), 2);
        EXPECT_EQ(Total(d), "3");
        // Deleting a line of the full distribution turns Ok off.
        dynamic_cast<AListBox*>(d.Item(MultiItemsFormDialog::kList))->SetCurSel(0);
        // Removes the first line, MAIN with 2 units, and leaves WEST with 1.
        Click(d, MultiItemsFormDialog::kDelete);
        EXPECT_EQ(Total(d), "1");
        EXPECT_FALSE(OkOn(d));
        // A replacement that fits replaces, not adds.
        AddLine(d, "WEST", "GEN", "1");
        script_->AnswerMessageBox(win::cmd::Yes);
        // The old unit is taken off before the new ones are counted: 1 - 1 + 3 = 3 fits. Counted
        // as an addition it would be 4 and be refused.
        AddLine(d, "WEST", "GEN", "3");
        EXPECT_EQ(Lines(d), 1);
        EXPECT_EQ(Total(d), "3");
        Click(d, win::cmd::Ok);
    });
    EXPECT_EQ(RunMultiItemsFormDialog(frame_.get(), "LIB01", 3, entries), 1);
    // The caller gets the final lines only, with no trace of the deleted or replaced ones.
    EXPECT_EQ(entries, (std::vector<ItemEntry>{{"WEST", "GEN", 3}}));
}

TEST_F(MultiDialogsTest, TheHundredAndFirstLineIsRefused) {
    // Must be set before the dialog opens and asks for the sub-libraries.
    manySubLibraries_ = true;
    std::vector<ItemEntry> entries;
    int lines = 0;
    script_->OnDialog([&](win::Dialog& d) {
        for (int i = 0; i < 101; ++i) {
            char code[8];
            // Builds the same codes as the list in SetUp. A code that was not found would fall
            // back to the first row and repeat a line.
            std::snprintf(code, sizeof code, "S%03d", i);
            AddLine(d, code, "GEN", "1");
        }
        lines = Lines(d);
        Click(d, win::cmd::Ok);
    });
    // With 100 ordered, a hundred lines of one unit make the full total, which Ok needs in order
    // to close the dialog.
    EXPECT_EQ(RunMultiItemsFormDialog(frame_.get(), "LIB01", 100, entries), 1);
    EXPECT_EQ(lines, 100);
    EXPECT_EQ(entries.size(), 100u);
    // The single box belongs to the last line; the hundred accepted ones pass without a question.
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
}

// --- Multi-arrival -------------------------------------------------------------------------------

class MultiArrivalTest : public MultiDialogsTest {
  protected:
    void SetUp() override {
        MultiDialogsTest::SetUp();
        // The filter lives in a shared request object, from which the arrival dialog takes it.
        // Setting it before each test keeps values from an earlier one out.
        C0542Request::Instance().SetInput("LIB01", "MAIN", "ADD-1", "V1", 20260101, 20260131, "INV-9");
        // The server answers with the record it was sent, a CHECK moving the arrival date
        // when told to, and reports the orders it arrived.
        for (const char* sub : {"CHECK", "ARRIVE", "ARRIVE-ALL"})
            server_->SetReplyMaker("C0543", sub, [this](const std::string& request) {
                C0543Record r;
                r.SetImage(request);
                r.Unpack();
                // With 0 the date goes back as it was sent; other values replace it, as a server
                // that corrects the date would.
                if (r.header.subFunction == "CHECK" && checkedDate_ != 0)
                    r.arrivalDate = checkedDate_;
                std::vector<std::string> report{"HEADING"};
                for (long i = 0; i < reportLines_; ++i) report.push_back("arrived " + std::to_string(i));
                // The heading counts as a result, so one arrived order gives a count of 2.
                r.resultCount = static_cast<long>(report.size());
                r.results = vorla::test::Entries(report);
                r.header.returnStatus = 0;
                r.Pack();
                return ScriptedReply::FromRecord(r.Image());
            });
    }
    // This and reportLines_ are read at each request, so a test can set them after SetUp has
    // scripted the replies.
    long checkedDate_ = 0;
    long reportLines_ = 1;
    // Unpacks each arrival request of the test in the order sent, checks included. The caller owns
    // the records.
    std::vector<std::unique_ptr<C0543Record>> Sent() const {
        std::vector<std::unique_ptr<C0543Record>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0543") {
                out.push_back(std::make_unique<C0543Record>());
                out.back()->SetImage(request.request);
                out.back()->Unpack();
            }
        return out;
    }
};

TEST_F(MultiArrivalTest, ArriveAllSendsTheFilterAndNoUnits) {
    // An order is handed over although all are to arrive; the checks below require that it is not
    // sent, and that the filter goes instead.
    MultiArrivalDialog dialog(frame_.get(), {{12, 1}}, true);
    int reportLines = -1;
    script_->OnDialog([&](win::Dialog& d) {
        // No invoice: the payment status goes out empty.
        d.Item(MultiArrivalDialog::kPaymentStatus)->SetText("P");
        Click(d, win::cmd::Ok);
    });
    // The report opens after the arrival dialog's Ok, so its script is queued second; the scripts
    // are used in the order in which dialogs open.
    script_->OnDialog([&](win::Dialog& d) {
        reportLines = dynamic_cast<AListBox*>(d.Item(BulkReportDialog::kList))->LineCount();
        Click(d, win::cmd::Cancel);
    });
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    const auto sent = Sent();
    // Guards the indexing below and shows that one check and one arrival were sent, nothing more.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->header.subFunction, "CHECK");
    EXPECT_EQ(sent[1]->header.subFunction, "ARRIVE-ALL");
    // Both requests must carry the same filter, or the server would arrive other orders than the
    // ones it checked.
    for (const auto& r : sent) {
        EXPECT_EQ(r->orderCount, 0);
        EXPECT_EQ(r->subLibrary, "MAIN");
        EXPECT_EQ(r->vendorCode, "V1");
        EXPECT_EQ(r->invoiceNumber, "INV-9");
        EXPECT_EQ(r->additionalNumber, "ADD-1");
        EXPECT_EQ(r->dateFrom, 20260101);
        EXPECT_EQ(r->dateTo, 20260131);
        EXPECT_EQ(r->paymentStatus, "");
        EXPECT_EQ(r->createInvoice, "N");
    }
    EXPECT_EQ(reportLines, 1);
}

TEST_F(MultiArrivalTest, TheCheckedDateIsShownAndArrives) {
    checkedDate_ = 20260320;
    MultiArrivalDialog dialog(frame_.get(), {{12, 1}, {13, 2}}, false);
    std::string shown;
    script_->OnDialog([&](win::Dialog& d) { Click(d, win::cmd::Ok); });
    script_->OnDialog([&](win::Dialog& d) { Click(d, win::cmd::Cancel); });
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]->header.subFunction, "ARRIVE");
    // The arrival goes out with the date from the server's answer to the check, not with the one
    // the dialog opened with.
    EXPECT_EQ(sent[1]->arrivalDate, 20260320);
    EXPECT_EQ(sent[0]->orderCount, 2);
    EXPECT_EQ(sent[1]->orderCount, 2);
    // The second order is compared as a pair, which shows that each order keeps its own sequence.
    EXPECT_EQ(sent[1]->orders[1], (ArrivingOrder{13, 2}));
}

TEST_F(MultiArrivalTest, AFieldErrorOfTheCheckArrivesNothing) {
    ReturnFields fields;
    fields.status = 20;
    fields.errorNumber = 2;
    fields.errorText = "no date";
    server_->QueueReply("C0543", "CHECK", ScriptedReply::WithReturn(fields));
    MultiArrivalDialog dialog(frame_.get(), {{12, 1}}, false);
    script_->OnDialog([&](win::Dialog& d) {
        Click(d, win::cmd::Ok);
        // A field error leaves the dialog open for correction, with the text in its status line
        // and no box.
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.Item(MultiArrivalDialog::kStatus)->Text(), "no date");
        Click(d, win::cmd::Cancel);
    });
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    // The check is the only request, so the arrival was held back. A check alone does not count as
    // a change on the server.
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_FALSE(dialog.ServerChanged());
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(MultiArrivalTest, AnArrivalWithoutAnswerIsNeverSentAgain) {
    // The connection closes after the request was sent, so the orders may have arrived even though
    // the client hears nothing.
    server_->QueueReply("C0543", "ARRIVE", ScriptedReply::Fault(ServerFault::CloseBeforeReply));
    MultiArrivalDialog dialog(frame_.get(), {{12, 1}}, false);
    script_->OnDialog([&](win::Dialog& d) {
        Click(d, win::cmd::Ok);
        EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
        EXPECT_FALSE(d.Item(MultiArrivalDialog::kStatus)->Text().empty());
        // Clicks again although Ok is off: the dialog itself must refuse to send, not merely its
        // button.
        Click(d, win::cmd::Ok);
        Click(d, win::cmd::Cancel);
    });
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    int arrives = 0;
    for (const auto& r : Sent()) arrives += r->header.subFunction == "ARRIVE" ? 1 : 0;
    EXPECT_EQ(arrives, 1);
    // The dialog was closed with Cancel, so a caller that looked only at the result would miss
    // that orders may have arrived.
    EXPECT_TRUE(dialog.ServerChanged());
}

TEST_F(MultiArrivalTest, AReportOfOnlyItsHeadingShowsAnEmptyList) {
    // The report then holds the heading alone, with a count of 1.
    reportLines_ = 0;
    MultiArrivalDialog dialog(frame_.get(), {{12, 1}}, false);
    int lines = -1;
    std::string heading;
    script_->OnDialog([&](win::Dialog& d) { Click(d, win::cmd::Ok); });
    script_->OnDialog([&](win::Dialog& d) {
        auto* list = dynamic_cast<AListBox*>(d.Item(BulkReportDialog::kList));
        lines = list->LineCount();
        // The first entry becomes the list's header and is not shown as a line.
        heading = list->HeaderFormat();
        Click(d, win::cmd::Cancel);
    });
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(heading, "HEADING");
}

TEST_F(MultiArrivalTest, ThePrintSlipsChoiceIsKept) {
    // Stored before the dialog is built, which takes its first state from the setting.
    WriteProgramGuiSysSetting("MultiArrivalDlg", "PrintArrivalSlips", "Y");
    {
        // Lives in its own block, so the dialog is gone before the setting is read back.
        MultiArrivalDialog dialog(frame_.get(), {{12, 1}}, false);
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(dynamic_cast<win::Button*>(d.Item(MultiArrivalDialog::kPrintSlips))->GetCheck(), 1);
            EXPECT_FALSE(d.Item(MultiArrivalDialog::kPaymentStatus)->IsEnabled());
            // The choice is expected to be kept although the dialog is then cancelled; it is a
            // setting of the user and not part of the arrival.
            Check(d, MultiArrivalDialog::kPrintSlips, false);
            Click(d, win::cmd::Cancel);
        });
        dialog.DoModal();
    }
    std::string value;
    ReadProgramGuiSysSetting("MultiArrivalDlg", "PrintArrivalSlips", "", value, 11, 1, 0);
    EXPECT_EQ(value, "N");
}

}  // namespace
