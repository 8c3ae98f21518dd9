// An order's money against the demo server: its prices completed as the server checks
// and stores it, what it encumbers on its budgets kept with it, what its invoice lines
// spend, the budget's balance that follows, and the order tree's counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "acquisitions/requests/OrderRequests.h"
#include "core/SessionValues.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/PickListServices.h"
#include "requests/ServiceRecord.h"
#include "support/DemoFrameFixture.h"
#include "tools/demo/DemoDatabase.h"

namespace {

using namespace vorla::murek;
using vorla::Money;
using vorla::requests::RequestResult;

class OrderMoneyDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "murek"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20260315, true));
        WriteCommonSettings();
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Administration", "DEMOA", ServerAddress()) + "\n");
        Write(root_ / "murek" / "tab" / "per_lib.ini", "DEMOA\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramAcquisitions));
        RegisterMurekProgram();
        // The frame logs in and selects the library the requests go to.
        frame_ = std::make_unique<AcquisitionsMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
    }
    void TearDown() override {
        frame_.reset();
        LeaveSession();
    }

    long long Number(const std::string& sql) {
        auto row = database_->QueryOne(sql, {});
        return row && (*row)[0].kind != vorla::demo::SqlValue::Kind::Null ? (*row)[0].AsInteger() : -1;
    }
    // A new monograph order of title 1002; its sequence.
    long NewOrder() {
        RequestResult out;
        C0501Request::Instance().New(out, "DEMOA", 1002, "M", "");
        EXPECT_EQ(out.status, 0) << out.errorText;
        return C0501Request::Instance().NewSequence();
    }
    C0503Record& Fetched(long seq) {
        RequestResult out;
        C0503Request::Instance().Get(out, "DEMOA", 1002, seq);
        EXPECT_EQ(out.status, 0) << out.errorText;
        return C0503Request::Instance().GetRecord();
    }
    RequestResult Send(long seq, bool store) {
        RequestResult out;
        if (store)
            C0503Request::Instance().Replace(out, "DEMOA", 1002, seq);
        else
            C0503Request::Instance().Correct(out, "DEMOA", 1002, seq);
        return out;
    }
    // The new order of two copies at 45.00 from HARBOUR (10 percent off) on BOOKS-2026.
    long PricedOrder() {
        const long seq = NewOrder();
        C0503Record& r = Fetched(seq);
        r.vendorCode = "HARBOUR";
        r.numberOfItems = 2;
        r.unitPrice = "45.00";
        r.totalPrice.clear();
        r.listedPrice = Money{};
        r.termsSign = "-";
        r.termsPercent = Money::FromUnits(10);
        r.estimateCurrency = "EUR";
        r.budgetCode = "BOOKS-2026";
        const RequestResult out = Send(seq, true);
        EXPECT_EQ(out.status, 0) << out.errorText;
        return seq;
    }
    std::unique_ptr<AcquisitionsMainFrame> frame_;
    vorla::win::ScopedModalScript script_;

    std::string BalancePage(const std::string& code) {
        RequestResult out;
        auto& page = vorla::requests::C0115Request::Instance();
        page.Html(out, "DEMOA", code, "BUDGET-NUMBER");
        EXPECT_EQ(out.status, 0) << out.errorText;
        return page.Page();
    }
};

// The server completes the prices: the total of the units, the listed price from it,
// the terms, and the local price by the currency's ratio and units.
TEST_F(OrderMoneyDemoTest, TheCheckCompletesThePricesByTheUnitsTermsAndCurrency) {
    const struct {
        long units;
        const char* unit;
        const char* total;
        long long listed;
        const char* sign;
        long long percent;  // hundredths of a percent
        const char* currency;
        long status, position;
        const char* totalShown;
        long long estimated, local;
    } cases[] = {
        {2, "45.00", "", 0, "-", 1000, "EUR", 0, 0, "90.00", 8100, 8100},
        {3, "", "120,50", 0, "", 0, "GBP", 0, 0, "120.50", 12050, 14129},
        {1, "", "", 20000, "+", 250, "SEK", 0, 0, "", 20500, 1773},
        {4, "12.5", "", 0, "", 0, "", 0, 0, "50.00", 5000, 5000},
        {1, "abc", "", 0, "", 0, "EUR", 20, 18, "", 0, 0},
        {1, "", "", 1000, "", 0, "NOK", 20, 22, "", 0, 0},
        {1, "", "", 1000, "-", 20000, "EUR", 20, 25, "", 0, 0},
    };
    const long seq = NewOrder();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + "/" + c.total + "/" + c.currency);
        C0503Record& r = Fetched(seq);
        r.numberOfItems = c.units;
        r.unitPrice = c.unit;
        r.totalPrice = c.total;
        r.listedPrice = Money::FromHundredths(c.listed);
        r.termsSign = c.sign;
        r.termsPercent = Money::FromHundredths(c.percent);
        r.estimateCurrency = c.currency;
        const RequestResult out = Send(seq, false);
        EXPECT_EQ(out.status, c.status) << out.errorText;
        EXPECT_EQ(out.errorNumber, c.position);
        if (c.status != 0)
            continue;
        const C0503Record& back = C0503Request::Instance().GetRecord();
        EXPECT_EQ(back.totalPrice.substr(0, back.totalPrice.find_last_not_of(' ') + 1), c.totalShown);
        EXPECT_EQ(back.estimatedPrice.Hundredths(), c.estimated);
        EXPECT_EQ(back.localPrice.Hundredths(), c.local);
    }
    // Before any ratio is valid the local currency is still itself; another is refused.
    for (const auto& [currency, status] : {std::pair<const char*, long>{"EUR", 0}, {"SEK", 20}}) {
        C0503Record& r = Fetched(seq);
        r.openDate = 20250101;
        r.unitPrice.clear();
        r.totalPrice.clear();
        r.listedPrice = Money::FromUnits(10);
        r.termsSign.clear();
        r.estimateCurrency = currency;
        const RequestResult out = Send(seq, false);
        EXPECT_EQ(out.status, status) << currency << " " << out.errorText;
        if (status == 0) {
            EXPECT_EQ(C0503Request::Instance().GetRecord().localPrice.Hundredths(), 1000);
        }
    }
    // The check stores nothing.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM acq_order_record WHERE doc = 1002 AND seq = " + std::to_string(seq)), 0);
}

// A new order on a budget encumbers its local price there as it is stored; a change of
// its price moves the encumbrance, its cancellation releases it; the balance follows.
TEST_F(OrderMoneyDemoTest, AnOrderEncumbersItsBudgetUntilItIsCancelled) {
    EXPECT_NE(BalancePage("BOOKS-2026").find("Balance: 25000.00"), std::string::npos);
    const long seq = PricedOrder();
    const std::string key = "doc = 1002 AND seq = " + std::to_string(seq) + " AND vendor = ''";
    EXPECT_EQ(Number("SELECT SUM(hundredths) FROM acq_encumbrance WHERE budget = 'BOOKS-2026' AND " + key), 8100);
    std::string page = BalancePage("BOOKS-2026");
    for (const char* part : {"Allocated: 25000.00", "Encumbered: 81.00", "Spent: 0.00", "Balance: 24919.00"})
        EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;

    // A third copy: the one budget line follows the price.
    C0503Record& r = Fetched(seq);
    EXPECT_EQ(r.localPrice.Hundredths(), 8100);
    r.numberOfItems = 3;
    r.totalPrice.clear();
    r.listedPrice = Money{};
    ASSERT_EQ(Send(seq, true).status, 0);
    EXPECT_EQ(Number("SELECT SUM(hundredths) FROM acq_encumbrance WHERE " + key), 12150);
    EXPECT_NE(BalancePage("BOOKS-2026").find("Balance: 24878.50"), std::string::npos);

    Fetched(seq).orderStatus = "CAN";
    ASSERT_EQ(Send(seq, true).status, 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM acq_encumbrance WHERE " + key), 0);
    EXPECT_NE(BalancePage("BOOKS-2026").find("Balance: 25000.00"), std::string::npos);
}

// An unknown budget refuses the order at the budget field and stores nothing.
TEST_F(OrderMoneyDemoTest, AnUnknownBudgetRefusesTheOrder) {
    const long seq = NewOrder();
    C0503Record& r = Fetched(seq);
    r.listedPrice = Money::FromUnits(10);
    r.budgetCode = "BOOKS-2026 NOSUCH";
    const RequestResult out = Send(seq, true);
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(out.errorNumber, 34);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM acq_encumbrance WHERE doc = 1002 AND seq = " + std::to_string(seq)), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM acq_order_record WHERE doc = 1002 AND seq = " + std::to_string(seq)), 0);
}

// An invoice line of the order pays from its budget in the same call that stores it: the
// spending is the line's local amount, the encumbrance left open is what it did not
// spend, and a credit line gives back.
TEST_F(OrderMoneyDemoTest, AnInvoiceLineSpendsFromTheOrdersBudgetAsItIsStored) {
    const long seq = PricedOrder();
    auto& line = C0513Request::Instance();
    auto own = vorla::requests::MakeRecord<C0513Record>();
    C0513Record& r = *own;
    r.documentNumber = 1002;
    r.orderSequence = seq;
    r.netAmount = Money::FromUnits(80);
    r.totalAmount = Money::FromUnits(80);
    r.debit = "D";
    r.units = 2;
    RequestResult out;
    line.New(out, "DEMOA", "HARBOUR", "INV-1001", 0, &r);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_FALSE(line.CreateBudget());
    const long lineSequence = line.GetRecord().lineSequence;
    EXPECT_EQ(Number("SELECT SUM(hundredths) FROM acq_encumbrance WHERE vendor = 'HARBOUR' AND invoice = 'INV-1001' "
                     "AND line = " +
                     std::to_string(lineSequence)),
              8000);
    std::string page = BalancePage("BOOKS-2026");
    for (const char* part : {"Encumbered: 1.00", "Spent: 80.00", "Balance: 24919.00"})
        EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;

    // A credit of 5.00 on another line gives back.
    auto creditRecord = vorla::requests::MakeRecord<C0513Record>();
    C0513Record& credit = *creditRecord;
    credit.documentNumber = 1002;
    credit.orderSequence = seq;
    credit.netAmount = Money::FromUnits(5);
    credit.totalAmount = Money::FromUnits(5);
    credit.debit = "C";
    line.New2(out, "DEMOA", "HARBOUR", "INV-1001", 0, &credit);
    ASSERT_EQ(out.status, 0) << out.errorText;
    page = BalancePage("BOOKS-2026");
    for (const char* part : {"Encumbered: 6.00", "Spent: 75.00", "Balance: 24919.00"})
        EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;

    // The line deleted: its spending goes with it.
    line.Delete(out, "DEMOA", "HARBOUR", "INV-1001", lineSequence, 0);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(BalancePage("BOOKS-2026").find("Spent: -5.00"), std::string::npos) << BalancePage("BOOKS-2026");
}

// The order tree's texts count what the current order has, and name it.
TEST_F(OrderMoneyDemoTest, TheTreeTextsCountWhatTheOrderHas) {
    auto& tree = C0520Request::Instance();
    RequestResult out;
    tree.Order(out, "DEMOA", 1002, 1);
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto texts = tree.GetRecord().orderTexts;
    auto trimmed = [](std::string t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
    EXPECT_EQ(trimmed(texts[0]), "(1)");
    EXPECT_EQ(trimmed(texts[2]), "M-2026-0001");
    EXPECT_EQ(trimmed(texts[8]), "(" + std::to_string(Number("SELECT COUNT(*) FROM item_form WHERE doc = 1002 AND "
                                                             "order_number = 'M-2026-0001'")) +
                                     ")");
    EXPECT_NE(trimmed(texts[8]), "(0)");

    const long seq = PricedOrder();
    tree.Order(out, "DEMOA", 1002, seq);
    ASSERT_EQ(out.status, 0) << out.errorText;
    texts = tree.GetRecord().orderTexts;
    EXPECT_EQ(trimmed(texts[0]), "(2)");
    EXPECT_EQ(trimmed(texts[2]), "M-2026-0002");
    EXPECT_EQ(trimmed(texts[3]), "(1)");  // its budget line
    EXPECT_EQ(trimmed(texts[5]), "(0)");  // no arrival yet
    EXPECT_EQ(trimmed(texts[8]), "(0)");
}

}  // namespace
