// Amounts as hundredths and ratios as millionths, and the changing-request road.
#include <gtest/gtest.h>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/ChangingRequests.h"
#include "forms/AFloatNumberEdit.h"
#include "murek/orders/Amounts.h"
#include "murek/requests/InvoiceRequests.h"

namespace {

using vorla::Money;
using vorla::Rate;
using vorla::murek::ChangingRequestRoad;
using vorla::murek::OutcomeUnknown;
using vorla::murek::PercentOf;
using vorla::murek::VatAdded;
using vorla::murek::VatIncluded;
using vorla::murek::C0511Request;
namespace win = vorla::win;

// Amounts are kept as whole hundredths. 0.29 and 4.35 are texts whose nearest double times 100
// falls just short (28.999..., 434.999...), so a conversion that cut off a double would give 28
// and 434.
TEST(AmountsTest, AmountsGoToHundredthsAndBack) {
    struct Case {
        const char* text;
        long long hundredths;
        const char* back;
    };
    const Case cases[] = {{"0.29", 29, "0.29"},
                          {"4.35", 435, "4.35"},
                          {"999999999999.99", 99'999'999'999'999, "999999999999.99"},
                          {"-0.01", -1, "-0.01"},
                          {"12", 1200, "12.00"}};
    for (const Case& c : cases) {
        // The ASSERT that follows leaves the test on an unreadable text, because the lines after
        // it dereference the result.
        const auto money = Money::Parse(c.text);
        ASSERT_TRUE(money) << c.text;
        EXPECT_EQ(money->Hundredths(), c.hundredths) << c.text;
        EXPECT_EQ(money->Format(), c.back) << c.text;
    }
    // This is one hundredth more than the largest case above, and the parse gives no amount
    // instead of a cut one.
    EXPECT_FALSE(Money::Parse("1000000000000.00"));
}

TEST(AmountsTest, VatAndPercentagesRoundOnceHalfAwayFromZero) {
    const Rate twenty = Rate::FromMillionths(20'000'000);
    // VatIncluded finds the tax already inside the amount, 120 * 20 / 120 = 20, while VatAdded
    // puts it on top, 120 * 20 / 100 = 24.
    EXPECT_EQ(VatIncluded(Money::FromUnits(120), twenty), Money::FromUnits(20));
    EXPECT_EQ(VatAdded(Money::FromUnits(120), twenty), Money::FromUnits(24));
    struct Case {
        long long amount;   // hundredths
        long long percent;  // millionths of a percent
        long long share;    // hundredths
    };
    const Case cases[] = {{5, 10'000'000, 1},      // 0.005 -> 0.01
                          {-5, 10'000'000, -1},    // -0.005 -> -0.01
                          {4, 10'000'000, 0},      // 0.004 -> 0.00
                          {29, 50'000'000, 15},    // 0.145 -> 0.15
                          {435, 7'500'000, 33}};   // 0.32625 -> 0.33
    // A share is amount * percent / 100,000,000 in these units: 435 * 7,500,000 gives 32.625, so
    // 33. Rounding first to one decimal and then to a whole number could go wrong on other values,
    // hence a single step.
    for (const Case& c : cases)
        EXPECT_EQ(PercentOf(Money::FromHundredths(c.amount), Rate::FromMillionths(c.percent)),
                  Money::FromHundredths(c.share))
            << c.amount << " at " << c.percent;
    // Twice the largest amount does not fit, and the result is then empty.
    EXPECT_FALSE(PercentOf(Money::FromHundredths(Money::kMaxHundredths), Rate::FromMillionths(200'000'000)));
}

class ChangingRequestTest : public AcquisitionsFrameFixture {};

TEST_F(ChangingRequestTest, ALostAnswerIsNotSentAgainAndTheFormReadsAgain) {
    ASSERT_TRUE(StartFrame());
    // The connection closes before an answer, so the client cannot know whether the server has
    // carried out the request.
    server_->SetReply("C0511", "NEW", vorla::test::ScriptedReply::Fault(vorla::test::ServerFault::CloseBeforeReply));
    ChangingRequestRoad road;
    int rereads = 0;
    int nested = -1;
    // Queued ahead of Run, because the box opens while Run is still executing.
    script_->AnswerMessageBox(win::cmd::Ok);
    const auto outcome = road.Run(
        frame_.get(),
        [&](vorla::requests::RequestResult& r) {
            // A second start meanwhile is ignored.
            nested = static_cast<int>(road.Run(frame_.get(), [](vorla::requests::RequestResult&) {}, {}));
            C0511Request::Instance().New(r, "LIB01", "V1", "INV-9");
        },
        [&] { ++rereads; });
    EXPECT_EQ(outcome, ChangingRequestRoad::Outcome::kUnknown);
    EXPECT_EQ(nested, static_cast<int>(ChangingRequestRoad::Outcome::kIgnored));
    // A silent retry would make this 2 and could enter the same invoice twice.
    EXPECT_EQ(CountSent("C0511"), 1);
    EXPECT_EQ(rereads, 1);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    // A refusal: nothing changed, nothing read again.
    Status("C0511", "NEW", -1);
    script_->AnswerMessageBox(win::cmd::Ok);
    // The same road object is used again, so this also shows that the first run left it free to
    // start. The -1 is a definite refusal, and rereads keeps its 1.
    EXPECT_EQ(road.Run(frame_.get(),
                       [&](vorla::requests::RequestResult& r) { C0511Request::Instance().New(r, "LIB01", "V1", "X"); },
                       [&] { ++rereads; }),
              ChangingRequestRoad::Outcome::kNotSent);
    EXPECT_EQ(rereads, 1);
    EXPECT_TRUE(OutcomeUnknown(-6) && OutcomeUnknown(-7) && OutcomeUnknown(-22) && OutcomeUnknown(-33));
    EXPECT_FALSE(OutcomeUnknown(-1) || OutcomeUnknown(-4));
}

TEST_F(ChangingRequestTest, TheAmountEditReadsAndShowsMoney) {
    ASSERT_TRUE(StartFrame());
    AFloatNumberEdit edit(frame_.get(), 3000, 12, 2, 0, 0, 120, 20, true);
    // Both a negative and a zero amount are here, along with the largest one, and each must come
    // back unchanged through a field with two decimals.
    for (long long hundredths : {29LL, 435LL, 99'999'999'999'999LL, -1LL, 0LL}) {
        edit.SetMoney(Money::FromHundredths(hundredths));
        ASSERT_TRUE(edit.GetMoney()) << hundredths;
        EXPECT_EQ(edit.GetMoney()->Hundredths(), hundredths) << edit.ShownText();
    }
    edit.SetMoney(Money::FromHundredths(435));
    EXPECT_EQ(edit.ShownText(), "4.35");
    // With one decimal 4.35 is shown as 4.4, and the lost digit does not return: -435 is read back
    // as -440.
    AFloatNumberEdit tenths(frame_.get(), 3001, 12, 1, 0, 0, 120, 20, true);
    tenths.SetMoney(Money::FromHundredths(435));
    EXPECT_EQ(tenths.ShownText(), "4.4");
    tenths.SetMoney(Money::FromHundredths(-435));
    EXPECT_EQ(tenths.GetMoney()->Hundredths(), -440);
    AFloatNumberEdit fine(frame_.get(), 3002, 12, 3, 0, 0, 120, 20, true);
    // 0.125 is exact in binary, so this is a true tie: 12.5 hundredths become 13.
    fine.FormatValue(0.125);
    EXPECT_EQ(fine.GetMoney()->Hundredths(), 13);  // once, half away from zero
}

}  // namespace
