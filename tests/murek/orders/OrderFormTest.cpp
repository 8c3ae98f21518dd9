// The orders of a title and the order record form on the acquisitions frame, through
// the real router against the stand-in server: showing, screens by type and mode,
// storing and field errors, prices, vendor defaults, new and duplicated orders and
// their clean-up, the defaults file, and the list's delete, print and send.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/OrderShowExpand.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/ClientSettings.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "murek/orders/OrderList.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "platform/win/TestInput.h"
#include "platform/win/TestProbe.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
using vorla::Money;

// The document number shared by the replies, the line keys and the checks, so that they agree on
// one title.
constexpr long kTitle = 12;
// The offset from which the stored record is compared with the expected one. What lies before it
// differs, because the expected record gets no header.
constexpr std::size_t kBody = 2255;

// A list line: one column to show, then the key the form cuts.
std::string Line(const std::string& shown, const std::string& key) {
    char length[8];
    // The written length takes in the shown text and 13 more, but not the key: "Orders" gives 0019
    // and "ORD-1" gives 0018. What follows the counted part is the key.
    std::snprintf(length, sizeof length, "%04zu", shown.size() + 13);
    return std::string("001L") + length + "100L01C01" + shown + key;
}

std::string OrderKey(long doc, long seq, const std::string& number) {
    char head[16];
    // Document and sequence take 14 digits together, so document 12 with sequence 1 starts the key
    // as 00000001200001. The buffer of 16 holds them and the closing zero.
    std::snprintf(head, sizeof head, "%09ld%05ld", doc, seq);
    std::string n = number;
    // Fills a short number with blanks to 30 characters and cuts a longer one, so the parts behind
    // it keep their places.
    n.resize(30, ' ');
    return std::string(head) + n + std::string(20, ' ') + "NNN 00000";
}

// Scripts a title with two orders and a readable first order, and then lets a test replace single
// replies. Tests call ShowOrders to reach the form; replies set before that call shape the first
// showing, and later ones shape what an action gets back.
class OrderFormTest : public AcquisitionsFrameFixture {
  protected:
    // The frame is not started here but in ShowOrders, so that a test can still write settings or
    // put files in place before the client runs.
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        OrderReply(kTitle, "M", "Kinsella, The river atlas");
        Lines({{1, "ORD-1"}, {2, "ORD-2"}});
        Display("<p>The order</p>");
        Order([](C0503Record&) {});
    }
    // The orders of the title (C0502), all on the first page.
    void Lines(const std::vector<std::pair<long, std::string>>& orders, long select = 1) {
        Reply<C0502Record>("", [&](C0502Record& r) {
            // The column title is the first entry of the page but counts neither in count nor in
            // total, which speak of orders. A title without orders still sends this line.
            std::vector<std::string> lines{Line("Orders", "")};
            for (const auto& [seq, number] : orders) lines.push_back(Line(number, OrderKey(kTitle, seq, number)));
            r.page = vorla::test::Entries(lines);
            r.firstPosition = 1;
            r.count = static_cast<long>(orders.size());
            r.total = static_cast<long>(orders.size());
            // Positions start at 1, so 0 says that no order is selected.
            r.selectedPosition = orders.empty() ? 0 : select;
        });
    }
    void Display(const std::string& html) {
        Reply<C0504Record>("ORDER", [&](C0504Record& r) { r.displayText = html; });
    }
    // The record GET gives: a monograph order with values in every field.
    void Order(std::function<void(C0503Record&)> change) {
        Reply<C0503Record>("GET", [&](C0503Record& r) {
            // The full record comes first and the test's change second, so a change can also empty
            // a field that Fill has set.
            Fill(r);
            change(r);
        });
    }
    // Used twice: for the record the server gives and for the record expected back from an
    // unedited update. A field added here takes part in both, and a value the form loses on the
    // way then shows as a difference.
    static void Fill(C0503Record& r) {
            r.number1 = 7;
            r.number2 = 8;
            r.carried3 = "Q";
            r.carried4 = "carried text";
            r.createItems = "N";
            r.documentNumber = kTitle;
            r.orderSequence = 1;
            r.orderType = "M";
            r.orderNumber = "ORD-1";
            r.orderNumber1 = "N1";
            r.orderNumber2 = "N2";
            r.ermId = "ERM";
            r.orderGroup = "GRP";
            r.openDate = 20260105;
            r.orderStatus = "SV";
            r.statusDate = 20260106;
            r.arrivalStatus = "P";
            r.invoiceStatus = "C";
            r.carried23 = 20260107;
            r.subLibrary = "LIB01";
            r.carried25 = "X";
            r.method = "P";
            r.orderDate = 20260108;
            r.materialFormat = "PRT";
            r.materialType = "BK";
            r.letterType = 3;
            r.orderDeliveryType = "LE";
            r.sendMethod = "MAIL";
            r.deliveryType = "PO";
            r.rush = "Y";
            r.expectedDate = 20260301;
            r.libraryNote = "library note";
            r.vendorCode = "HARBOUR";
            r.vendorReference = "REF-9";
            r.vendorName = "Harbour Press";
            r.vendorNote = "vendor note";
            r.vendorContact = "desk";
            r.quantityNote = "two copies";
            r.carried43 = "abc";
            r.numberOfItems = 2;
            r.unitPrice = "12.50";
            r.totalPrice = "25.00";
            r.estimateCurrency = "EUR";
            // The prices fit together: 25.00 less 10.00 % is 22.50. The local price is one
            // hundredth higher, so a mix-up of the two prices would be noticed.
            r.listedPrice = Money::FromHundredths(2500);
            r.termsPercent = Money::FromHundredths(1000);
            r.termsSign = "-";
            r.estimatedPrice = Money::FromHundredths(2250);
            r.localPrice = Money::FromHundredths(2251);
            r.estimateNote = "price note";
            r.approverId = "BOSS";
            r.targetId = "READER1";
            r.targetText = "for a reader";
            r.targetFlag = "Y";
            r.subscriptionFrom = 20260101;
            r.subscriptionTo = 20261231;
            r.renewDate = 20261201;
            r.budgetPeriod = 4;
            r.maxArrivalDays = 30;
            r.autoClaim = "Y";
            r.isbn = "9780000000001";
    }
    void ShowOrders() {
        // A test may call this again to show the orders anew; the frame is started once and then
        // kept.
        if (!frame_) {
            ASSERT_TRUE(StartFrame());
        }
        frame_->OpenOrder(kTitle, 1);
        frame_->ShowMainTab(0, 0);
        // Both pages belong to the frame. The pointers are fetched anew at each call and are null
        // until the first one.
        list_ = frame_->OrderPages().ViewAs<OrderList>("OrderList");
        form_ = frame_->OrderPages().ViewAs<OrderForm>("OrderForm");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
    }
    bool Shown(int id) {
        win::Window* w = form_->Child(id);
        // A control that does not exist counts as not shown, so a screen may either hide a control
        // or not create it.
        return w != nullptr && w->IsVisible();
    }
    void Tab(int screen) { form_->ScreenTabs()->SelectTab(screen); }
    std::string Text(int id) { return form_->Child(id)->Text(); }
    // Puts the text in directly, without keystrokes. Tests about reactions to typing call the
    // form's handler themselves or send real keys.
    void Type(int id, const std::string& text) { form_->Child(id)->SetText(text); }
    void ClickOk(win::Dialog& d) { d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok)); }
    // A new order of type "M" as sequence `seq`.
    void NewOrderReplies(long seq) {
        // The sequence the server hands out and the one in the record read afterwards must agree,
        // as both describe the same new order. The GET reply set here replaces the one from SetUp.
        Reply<C0501Record>("NEW", [&](C0501Record& r) { r.sequence = seq; });
        Order([&](C0503Record& r) { r.orderSequence = seq; });
    }
    static std::string SubFunctionOf(const std::string& request) {
        vorla::requests::ServiceRecordHeader header;
        std::string image = request;
        // Brings the request to exactly the header's length, so that unpacking a shorter one does
        // not read past its end.
        image.resize(vorla::requests::kHeaderLength, ' ');
        vorla::requests::UnpackLayout(header, image.data());
        return header.subFunction;
    }
    int Sent(const std::string& code, const std::string& sub) const {
        int n = 0;
        // Counts one sub-function of a service, where CountSent takes the service as a whole.
        // Reading and storing an order share C0503 and have to be told apart.
        for (const auto& request : server_->Requests())
            n += request.serviceCode == code && SubFunctionOf(request.request) == sub ? 1 : 0;
        return n;
    }
    // The last request of `code` with the sub-function `sub`.
    template <class R>
    std::unique_ptr<R> SentLastOf(const std::string& code, const std::string& sub) const {
        auto r = std::make_unique<R>();
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && SubFunctionOf(request.request) == sub) {
                // Each match overwrites the one before, so the last remains. Without a match the
                // record comes back fresh, which is why a test first asserts that something was
                // sent.
                r->SetImage(request.request);
                r->Unpack();
            }
        return r;
    }
    int BoxesWith(const std::string& text) {
        int n = 0;
        // Counts over the whole test so far, not since the last action.
        for (const auto& box : script_->MessageBoxes()) n += box.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::string DefaultsPath() { return (root_ / "murek" / "tab" / "orderdef.dmp").string(); }

    OrderList* list_ = nullptr;
    OrderForm* form_ = nullptr;
};

TEST_F(OrderFormTest, TheTitlesOrdersShowTheFirstOrderInTheForm) {
    ShowOrders();
    ASSERT_EQ(list_->List().LineCount(), 2);
    EXPECT_EQ(list_->Current().orderNumber, "ORD-1");
    // The mode tells what the form holds: 1 an existing order, 2 a new one not stored yet, 0 none.
    EXPECT_EQ(form_->Mode(), 1);
    EXPECT_EQ(Text(6281), "ORD-1");
    // The letter type 3 is shown with two digits.
    EXPECT_EQ(Text(6318), "03");
    EXPECT_EQ(Text(6322), "2");
    EXPECT_EQ(Text(6232), "22.50");
    EXPECT_FALSE(form_->IsEnabledControl(win::cmd::Ok)) << "nothing changed yet";
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// A date the order does not have shows an empty field, not zeros, and reads back as none.
TEST_F(OrderFormTest, DatesTheOrderDoesNotHaveShowEmpty) {
    // The record stores a missing date as the number 0. The open date keeps its value, so the test
    // also shows that real dates still appear.
    Order([](C0503Record& r) {
        r.statusDate = 0;
        r.orderDate = 0;
    });
    ShowOrders();
    Tab(1);
    EXPECT_EQ(Text(6505), "");
    EXPECT_EQ(Text(6087), "");
    EXPECT_NE(Text(6274), "");  // the open date it has
    EXPECT_EQ(Text(6274).find("0000"), std::string::npos) << Text(6274);
}

TEST_F(OrderFormTest, AnOrderRecordThatCannotBeReadShowsOnlyItsDisplayWithoutAWord) {
    // The list still arrives while the order's record fails, so the form knows which order it is
    // but not its fields.
    Status("C0503", "GET", 2);
    ShowOrders();
    AScreenTabCtrl* tabs = form_->ScreenTabs();
    EXPECT_EQ(tabs->GetCurSel(), 0);
    // With the parameter at 0 these screens are not on offer, so empty fields cannot be edited and
    // stored over the real order. The display screen stays selected.
    EXPECT_EQ(tabs->TabParam(1), 0);
    EXPECT_EQ(tabs->TabParam(3), 0);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// One order type in one mode, with the groups of controls that have to be visible for it. A flag
// that is false demands that the group is hidden.
struct ScreenCase {
    const char* type;
    int mode;
    bool subscription, arrivalDays, autoClaim, expected, budget, createItems;
};

class OrderScreensTest : public OrderFormTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(OrderScreensTest, TheTypeAndTheModeChooseTheControls) {
    const ScreenCase c = GetParam();
    // Set before the orders are shown, because the type in the record read chooses the controls.
    Order([&](C0503Record& r) { r.orderType = c.type; });
    ShowOrders();
    if (c.mode == 2) {
        Reply<C0501Record>("NEW", [](C0501Record& r) { r.sequence = 3; });
        // Mode 2 is reached through New, whose type dialog is modal and must be scripted
        // beforehand. A serial type picks the serial button, the others the monograph one.
        script_->OnDialog([&](win::Dialog& d) {
            d.SendCommand(c.type[0] == 'S' ? OrderTypeDialog::kSerial : OrderTypeDialog::kMonograph, 0, nullptr);
            ClickOk(d);
        });
        list_->OnNew();
        ASSERT_EQ(form_->Mode(), 2);
    }
    Tab(2);
    EXPECT_EQ(Shown(6546), c.subscription);
    EXPECT_EQ(Shown(6004), c.subscription);
    EXPECT_EQ(Shown(6534), c.arrivalDays);
    EXPECT_EQ(Shown(6191), c.autoClaim);
    EXPECT_EQ(Shown(6370), c.expected);
    // This control does not depend on the type or the mode. It proves that the screen is really
    // up, so that the hidden ones are not just hidden along with it.
    EXPECT_TRUE(Shown(6319));
    Tab(3);
    EXPECT_EQ(Shown(OrderForm::kBudget), c.budget);
    EXPECT_EQ(Shown(OrderForm::kCreateItems), c.createItems);
    Tab(1);
    // The hidden fields keep their values: a monograph order does not send its budget period back.
    form_->ReadRecord();
    EXPECT_EQ(form_->Record().subscriptionFrom, 20260101);
    EXPECT_EQ(form_->Record().budgetPeriod, 4);
}

// The groups vary independently: "O" has the subscription and the arrival days, "B" has the
// subscription but no expected date, and "M" has neither group but the automatic claim. Mode 2
// adds the budget and the creation of items.
INSTANTIATE_TEST_SUITE_P(TypesAndModes, OrderScreensTest,
                         ::testing::Values(ScreenCase{"M", 1, false, false, true, true, false, false},
                                           ScreenCase{"S", 1, true, false, false, true, false, false},
                                           ScreenCase{"O", 1, true, true, false, true, false, false},
                                           ScreenCase{"B", 1, true, false, false, false, false, false},
                                           ScreenCase{"M", 2, false, false, true, true, true, true}));

TEST_F(OrderFormTest, AnUpdateWithoutEditsSendsTheRecordAsItCame) {
    ShowOrders();
    // OK is off while nothing has changed, so the test turns it on itself to store an unedited
    // order.
    form_->SetButtonLinksEnabled(1);
    form_->OnUpdate();
    ASSERT_EQ(Sent("C0503", "REPLACE"), 1);
    auto asked = SentLastOf<C0503Record>("C0503", "REPLACE");
    C0503Record got;
    // The expected record is cleared, filled and packed in the same way as the server's, so fields
    // that Fill leaves out are blank on both sides.
    got.Clear();
    Fill(got);
    got.Pack();
    // Every byte after the header: the amounts, the carried fields and the rest.
    EXPECT_EQ(asked->Image().substr(kBody), got.Image().substr(kBody));
    // The byte comparison covers these too, but a failure here names the field.
    EXPECT_EQ(asked->estimatedPrice, Money::FromHundredths(2250));
    EXPECT_EQ(asked->budgetPeriod, 4);
}

// A stored order: the order tree asks its texts again, so that its counts and the current
// order's number follow.
TEST_F(OrderFormTest, AStoredOrderRefreshesTheOrderTreesTexts) {
    ShowOrders();
    const int before = Sent("C0520", "ORDER");
    // The tree has to have asked once already. Otherwise the comparison at the end could pass on
    // the tree's first request.
    ASSERT_GT(before, 0);
    form_->SetButtonLinksEnabled(1);
    form_->OnUpdate();
    ASSERT_EQ(Sent("C0503", "REPLACE"), 1);
    EXPECT_GT(Sent("C0520", "ORDER"), before);
}

// The position the server names for a wrong field, and the screen on which that field has to be
// shown.
struct PositionCase {
    int position;
    int screen;
};
class OrderPositionTest : public OrderFormTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(OrderPositionTest, AFieldErrorGoesToItsScreenWithoutABox) {
    ShowOrders();
    Reply<C0503Record>("REPLACE", [&](C0503Record& r) {
        // The status refuses the update and the error number says which field is at fault. The
        // form has to stay on the order in mode 1, with the input still there.
        r.header.returnStatus = 20;
        r.header.errorNumber = GetParam().position;
        r.header.errorText = "wrong field";
    });
    form_->SetButtonLinksEnabled(1);
    form_->OnUpdate();
    EXPECT_EQ(form_->ScreenTabs()->GetCurSel(), GetParam().screen);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(form_->Mode(), 1);
}

// The screens do not rise with the positions: 1 and 45 both lead to screen 1, with 10, 16 and 25
// on others between them. The assignment goes field by field and not by ranges.
INSTANTIATE_TEST_SUITE_P(Positions, OrderPositionTest,
                         ::testing::Values(PositionCase{1, 1}, PositionCase{10, 2}, PositionCase{25, 3},
                                           PositionCase{45, 1}, PositionCase{16, 2}));

// Amounts and percentages are both in hundredths, so a percent of 1000 means 10.00 %.
struct PriceCase {
    long listed, percent;
    const char* sign;
    long expected;  // -1: refused
};

TEST(OrderPriceTest, TheTermsMakeTheEstimatedPrice) {
    // 3.33 less 33.33 % is 2.220111 and rounds to 2.22. A discount of 100 % gives 0 and is
    // allowed, one of 150 % would give a price below zero and is refused. A blank or empty sign
    // leaves the listed price as it is.
    const PriceCase cases[] = {
        {10000, 1000, "-", 9000}, {10000, 1000, "+", 11000}, {10000, 1000, " ", 10000}, {10000, 1000, "", 10000},
        {333, 3333, "-", 222},    {10000, 10000, "-", 0},    {10000, 15000, "-", -1},   {0, 50000, "+", 0},
    };
    for (const PriceCase& c : cases) {
        const auto price = EstimatedOrderPrice(Money::FromHundredths(c.listed), Money::FromHundredths(c.percent), c.sign);
        if (c.expected < 0)
            EXPECT_FALSE(price.has_value()) << c.listed << c.sign << c.percent;
        else
            EXPECT_EQ(price, Money::FromHundredths(c.expected)) << c.listed << c.sign << c.percent;
    }
}

// The estimated price follows the terms as they are typed: the sign, then the percent.
TEST_F(OrderFormTest, TypingTheTermsShowsTheEstimatedPrice) {
    ShowOrders();
    Tab(3);
    ASSERT_EQ(Text(OrderForm::kEstimatedPrice), "22.50");  // 25.00 less 10 %
    struct Case {
        int field;
        const char* typed;  // after the field's text is rubbed out
        // The steps build on each other, starting from 25.00 with "-" and 10 %. Without a sign the
        // price is 25.00, "+" makes it 27.50, 20 % makes it 30.00 and "-" brings it down to 20.00.
        // Changing their order changes the expected prices.
        const char* price;
    } cases[] = {
        {OrderForm::kTermsSign, "", "25.00"},
        {OrderForm::kTermsSign, "+", "27.50"},
        {OrderForm::kTermsPercent, "20", "30.00"},
        {OrderForm::kTermsSign, "-", "20.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
        win::Window* field = form_->Child(c.field);
        ASSERT_NE(field, nullptr);
        field->SetFocus();
        // The caret must stand behind the last character, since Backspace removes what is in front
        // of it.
        win::testing::PressKey(win::vk::End);
        // The length is taken once at the start and counted down, one key for each character. A
        // field that is already empty gets no key.
        for (std::size_t n = field->Text().size(); n > 0; --n) win::testing::PressKey(win::vk::Back);
        win::testing::TypeText(c.typed);
        EXPECT_EQ(Text(OrderForm::kEstimatedPrice), c.price);
    }
}

TEST_F(OrderFormTest, ADiscountOverAHundredPercentIsRefusedBeforeSending) {
    ShowOrders();
    Tab(3);
    // The order's sign is "-", so 150.00 % of 25.00 would make the price -12.50.
    dynamic_cast<AFloatNumberEdit*>(form_->Child(OrderForm::kTermsPercent))->SetMoney(Money::FromHundredths(15000));
    form_->RecalcPrice();
    EXPECT_EQ(Text(6232), "22.50") << "the price the field cannot carry is not shown";
    form_->SetButtonLinksEnabled(1);
    form_->OnUpdate();
    // The same check guards the update, so the server does not get terms that have no valid price.
    EXPECT_EQ(Sent("C0503", "REPLACE"), 0);
    // The form ends on the screen with the terms, where the percentage can be put right.
    EXPECT_EQ(form_->ScreenTabs()->GetCurSel(), 3);
}

TEST_F(OrderFormTest, VendorDefaultsFillTheVendorFieldsOrOnlyTheLetterFields) {
    ShowOrders();
    // The values differ from those of the order, so each field checked below shows that it was
    // really replaced.
    Reply<C0507Record>("M", [](C0507Record& r) {
        r.orderDeliveryType = "ED";
        r.deliveryType = "AI";
        r.currency = "SEK";
        r.termsSign = "+";
        r.termsPercent = Money::FromHundredths(500);
        r.letterType = 7;
        r.sendMethod = "FAX";
        r.vendorContact = "sales";
        r.vendorName = "Nordic House";
    });
    Tab(2);
    // Asked without a delivery type, the request carries an empty one and the reply fills the
    // whole group of vendor fields.
    form_->ApplyVendorDefaults({});
    auto asked = SentLast<C0507Record>("C0507");
    EXPECT_EQ(asked->orderDeliveryType, "");
    EXPECT_EQ(Text(6317), "ED");
    EXPECT_EQ(Text(6313), "AI");
    EXPECT_EQ(Text(6309), "Nordic House");
    EXPECT_EQ(Text(6325), "SEK");
    EXPECT_EQ(Text(6315), "sales");
    EXPECT_EQ(Text(6318), "07");
    EXPECT_EQ(Text(6159), "FAX");

    // Enter in an empty delivery type: only the letter type and the send method follow.
    Type(6317, "");
    Type(6309, "kept");
    Reply<C0507Record>("M", [](C0507Record& r) {
        r.orderDeliveryType = "XX";
        r.letterType = 9;
        r.sendMethod = "POST";
        r.vendorName = "other";
    });
    form_->OnDeliveryEnter();
    // The empty field is sent as "!@" and not as an empty text, because an empty one belongs to
    // the request for all the vendor's defaults.
    EXPECT_EQ(SentLast<C0507Record>("C0507")->orderDeliveryType, "!@");
    // The reply names "XX" and another vendor, yet the delivery type stays empty and the typed
    // name stays as it was.
    EXPECT_EQ(Text(6317), "");
    EXPECT_EQ(Text(6309), "kept");
    EXPECT_EQ(Text(6318), "09");
    EXPECT_EQ(Text(6159), "POST");
}

TEST_F(OrderFormTest, CancelOfANewOrderDeletesItForcedWithItsKey) {
    ShowOrders();
    NewOrderReplies(3);
    // The type dialog is accepted with the type it proposes. The script must be queued before
    // OnNew, which does not return until the dialog has closed.
    script_->OnDialog([&](win::Dialog& d) { ClickOk(d); });
    list_->OnNew();
    ASSERT_EQ(form_->Mode(), 2);
    // The list is locked while a new order is open, so no other order can be selected before this
    // one is stored or dropped.
    EXPECT_FALSE(list_->IsFormEnabled());
    form_->OnCancel();
    ASSERT_EQ(CountSent("C0516"), 1);
    auto asked = SentLast<C0516Record>("C0516");
    EXPECT_EQ(asked->header.subFunction, "SINGLE");
    // The order already exists on the server from the moment New was answered. Cancel deletes it
    // with the confirmation in the first request, so no questions about dependants come up.
    EXPECT_EQ(asked->confirmed, "Y");
    EXPECT_EQ(asked->documentNumber, kTitle);
    EXPECT_EQ(asked->orderSequence, 3);
    EXPECT_TRUE(list_->IsFormEnabled());
    // Nothing more to delete when the client closes.
    form_->CanClose();
    EXPECT_EQ(CountSent("C0516"), 1);
}

TEST_F(OrderFormTest, ALanguageChangeDropsANewOrderWithoutReportingAFailedDelete) {
    ShowOrders();
    NewOrderReplies(3);
    script_->OnDialog([&](win::Dialog& d) { ClickOk(d); });
    list_->OnNew();
    ASSERT_EQ(form_->Mode(), 2);
    // The server refuses the deletion. On Cancel a user could be told, but here the form is being
    // rebuilt in the middle of a language change, so the failure must pass without a box.
    Reply<C0516Record>("", [](C0516Record& r) {
        r.header.returnStatus = 7;
        r.header.errorText = "cannot delete";
    });
    const std::size_t boxes = script_->MessageBoxes().size();
    form_->Send(win::msg::LanguageChanged, 1, 'L');
    EXPECT_EQ(CountSent("C0516"), 1);
    EXPECT_EQ(script_->MessageBoxes().size(), boxes);
}

TEST_F(OrderFormTest, DefaultsThatCannotBeOpenedOrWrittenSaySo) {
    ShowOrders();
    // The tab folder is a file: the defaults file cannot be made there at all.
    const std::filesystem::path folder = std::filesystem::path(DefaultsPath()).parent_path();
    const std::filesystem::path aside = folder.string() + ".aside";
    const bool had = std::filesystem::exists(folder);
    if (had)
        std::filesystem::rename(folder, aside);
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder) << "not a folder";
    script_->AnswerMessageBox(win::cmd::Yes);  // save
    script_->AnswerMessageBox(win::cmd::Ok);
    form_->SaveDefaults();
    // Checked as fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(script_->MessageBoxes().empty());
    EXPECT_NE(script_->MessageBoxes().back().text.find("Can not open the file"), std::string::npos)
        << script_->MessageBoxes().back().text;
    // The file has to go before the folder can take its name back.
    std::filesystem::remove(folder);
    if (had)
        std::filesystem::rename(aside, folder);
}

TEST_F(OrderFormTest, ClosingAfterAFailedReloadOfASavedOrderDeletesNothing) {
    ShowOrders();
    NewOrderReplies(3);
    script_->OnDialog([&](win::Dialog& d) { ClickOk(d); });
    list_->OnNew();
    ASSERT_EQ(form_->Mode(), 2);
    // Storing works and the reload of the list after it fails, which leaves the form without an
    // order to show.
    Status("C0502", "", 2);
    script_->AnswerMessageBox(win::cmd::Ok);  // the failed reload
    form_->OnUpdate();
    // Mode 0 means that sequence 3 no longer counts as a new order to clean up. If the form stayed
    // in mode 2, closing would delete an order that was just stored.
    EXPECT_EQ(form_->Mode(), 0);
    EXPECT_EQ(form_->CanClose(), 1);
    EXPECT_EQ(CountSent("C0516"), 0) << "the saved order stays";
}

TEST_F(OrderFormTest, ANewOrderThatCannotBeReadIsDeletedAgainAndSaidSo) {
    ShowOrders();
    Reply<C0501Record>("NEW", [](C0501Record& r) { r.sequence = 4; });
    // Set after the first showing, so the existing order loads and the reading fails for the new
    // one alone. By then the server has already created sequence 4.
    Status("C0503", "GET", 2);
    script_->OnDialog([&](win::Dialog& d) { ClickOk(d); });
    script_->AnswerMessageBox(win::cmd::Ok);  // the failed GET
    script_->AnswerMessageBox(win::cmd::Ok);  // deleted again
    list_->OnNew();
    EXPECT_EQ(form_->Mode(), 0);
    ASSERT_EQ(CountSent("C0516"), 1);
    // The key comes from the answer to New, since no record was read that could supply it.
    EXPECT_EQ(SentLast<C0516Record>("C0516")->orderSequence, 4);
    EXPECT_EQ(BoxesWith("deleted again"), 1);
    EXPECT_EQ(CountSent("C0501"), 1);
}

TEST_F(OrderFormTest, ANewOrderWithAnUnknownOutcomeIsNotSentAgain) {
    ShowOrders();
    Status("C0501", "NEW", -7);
    script_->OnDialog([&](win::Dialog& d) { ClickOk(d); });
    script_->AnswerMessageBox(win::cmd::Ok);  // the outcome is unknown
    list_->OnNew();
    EXPECT_EQ(CountSent("C0501"), 1);
    // Without an answer the form has no sequence, so there is nothing it could name in a deletion.
    EXPECT_EQ(CountSent("C0516"), 0);
    EXPECT_EQ(form_->Mode(), 1) << "the list shows what the server holds";
}

TEST_F(OrderFormTest, TypingInTheLocationAsksTheVendorDefaultsOnceAfterAPause) {
    Order([](C0503Record& r) { r.vendorDefaultsFlag = "Y"; });
    ShowOrders();
    // The reply is worked out from each request, because the same service and sub-function must
    // give different terms for different sub-libraries. A fixed reply could not make the two
    // differ.
    server_->SetReplyMaker("C0507", "M", [](const std::string& request) {
        C0507Record r;
        r.SetImage(request);
        r.Unpack();
        r.header.returnStatus = 0;
        // Other terms for the other sub-library.
        r.termsPercent = Money::FromHundredths(r.subLibrary == "LIB02" ? 500 : 1000);
        r.Pack();
        return vorla::test::ScriptedReply::FromRecord(r.Image());
    });
    Tab(1);
    Type(OrderForm::kSubLibrary, "LIB0");
    form_->OnLocationChanged();
    // The second change comes 600 after the first and starts the wait anew. After another 600 the
    // first change is 1200 old but the last one just 600, so nothing may be sent yet.
    win::AdvanceClock(600);
    Type(OrderForm::kSubLibrary, "LIB02");
    form_->OnLocationChanged();
    win::AdvanceClock(600);
    EXPECT_EQ(CountSent("C0507"), 0) << "still typing";
    // Queued before the clock moves, because the question comes up inside AdvanceClock.
    script_->AnswerMessageBox(win::cmd::No);
    win::AdvanceClock(600);
    // The last change is now 1200 old, so the request goes out for both locations. Their terms are
    // 10.00 % and 5.00 %, and this difference brings up the question.
    EXPECT_EQ(CountSent("C0507"), 2) << "one pair";
    EXPECT_EQ(BoxesWith("other defaults"), 1);
    // The timer must have stopped after firing once, or the requests would repeat with every
    // further pause.
    win::AdvanceClock(5000);
    EXPECT_EQ(CountSent("C0507"), 2);
}

// --- The defaults file ---------------------------------------------------------------------------

TEST_F(OrderFormTest, SavedDefaultsAreOneImageOfTheOwnersWithThePasswordMasked) {
    ShowOrders();
    Tab(1);
    script_->AnswerMessageBox(win::cmd::Yes);
    form_->SaveDefaults();
    const std::string path = DefaultsPath();
    ASSERT_TRUE(std::filesystem::exists(path));
    // The file holds a single record image of this exact size. The length is also how New tells a
    // usable file from a foreign one.
    EXPECT_EQ(std::filesystem::file_size(path), 4203u);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Reading and writing for the owner and nothing for others, because the image carries the
    // header with the user's details.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(path, std::ios::binary);
    std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The masked place has a fixed width, so the length of the password does not show either.
    EXPECT_EQ(image.substr(38, 10), std::string(10, '*'));
    EXPECT_EQ(image.find("SECRET"), std::string::npos);
}

TEST_F(OrderFormTest, ANewOrderTakesTheTwentyDefaultFields) {
    ShowOrders();
    Tab(1);
    // Two of these fields belong to the defaults and the third, the order number, does not. They
    // are saved from the screen, without storing the order first.
    Type(6276, "DEFAULT-N1");
    Type(6527, "default note");
    Type(6281, "not a default");
    script_->AnswerMessageBox(win::cmd::Yes);
    form_->SaveDefaults();
    // The new order comes with the two default fields empty and a number of its own, so it is
    // clear which values the file supplied and that the number was left alone.
    Order([](C0503Record& r) {
        r.orderSequence = 3;
        r.orderNumber1.clear();
        r.libraryNote.clear();
        r.orderNumber = "NEW-3";
    });
    Reply<C0501Record>("NEW", [](C0501Record& r) { r.sequence = 3; });
    script_->OnDialog([&](win::Dialog& d) { ClickOk(d); });
    list_->OnNew();
    ASSERT_EQ(form_->Mode(), 2);
    EXPECT_EQ(Text(6276), "DEFAULT-N1");
    EXPECT_EQ(Text(6527), "default note");
    EXPECT_EQ(Text(6281), "NEW-3");
}

TEST_F(OrderFormTest, ADefaultsFileOfAnotherSizeIsDeletedAtNew) {
    // One byte less and one byte more than a proper image, so the size must match exactly.
    for (std::size_t size : {4202u, 4204u}) {
        ShowOrders();
        std::filesystem::create_directories(std::filesystem::path(DefaultsPath()).parent_path());
        std::ofstream(DefaultsPath(), std::ios::binary | std::ios::trunc) << std::string(size, '9');
        NewOrderReplies(3);
        script_->OnDialog([&](win::Dialog& d) { ClickOk(d); });
        // New goes on without the file: it is removed, the order is created and no defaults are
        // laid over the server's values.
        list_->OnNew();
        ASSERT_EQ(form_->Mode(), 2) << size;
        EXPECT_FALSE(std::filesystem::exists(DefaultsPath())) << size;
        EXPECT_EQ(Text(6276), "N1") << "the server's value stays";
        // Drops the new order, so that the next round can start again from the list.
        form_->OnCancel();
    }
}

TEST_F(OrderFormTest, SavingDefaultsFollowsNoLinkAndInModeTwoAsksForTheThreeValues) {
    const std::filesystem::path target = dir_.path() / "elsewhere";
    std::ofstream(target) << "keep";
    std::filesystem::create_directories(std::filesystem::path(DefaultsPath()).parent_path());
    // The defaults path is a link to a file with known content. Writing through it would overwrite
    // that file, so saving has to put a new file in the link's place.
    std::filesystem::create_symlink(target, DefaultsPath());
    ShowOrders();
    NewOrderReplies(3);
    script_->OnDialog([&](win::Dialog& d) { ClickOk(d); });
    list_->OnNew();
    ASSERT_EQ(form_->Mode(), 2);
    Tab(3);
    Type(OrderForm::kBudget, "BOOKS");
    // "NEW" is the status an order has at its beginning, so it is left out of the kept values
    // without a question.
    Type(6284, "NEW");
    script_->AnswerMessageBox(win::cmd::Yes);  // save
    script_->AnswerMessageBox(win::cmd::No);   // not the budget
    form_->SaveDefaults();
    EXPECT_FALSE(std::filesystem::is_symlink(DefaultsPath()));
    std::ifstream in(target);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
    std::ifstream settings(SettingsFilePath(5));
    const std::string written((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    // Tells a key written with an empty value from one that is missing: a line break has to follow
    // the equals sign directly. A key at the very end of the file without a line break does not
    // count.
    auto emptyValue = [&](const std::string& key) {
        const std::size_t at = written.find(key + "=");
        return at != std::string::npos && at + key.size() + 1 < written.size() &&
               (written[at + key.size() + 1] == '\r' || written[at + key.size() + 1] == '\n');
    };
    EXPECT_TRUE(emptyValue("BudgetCode")) << written;
    EXPECT_TRUE(emptyValue("OrderStatus")) << "NEW is never kept: " << written;
}

// --- The list ------------------------------------------------------------------------------------

struct DeleteCase {
    const char* name;
    bool invoices, arrivals;
    // The first answer is for the deletion itself, the others for the dependants the server
    // reported.
    std::vector<int> answers;  // the boxes in order
    int forced;                // C0516 forced requests
    int lines;                 // left in the list
};

TEST_F(OrderFormTest, DeleteAsksForEachDependantAndDeletesOnlyWithEveryYes) {
    // Without dependants the first, unconfirmed request already deletes, so nothing forced is sent
    // and one line is left. With dependants that request only reports them, and a second one with
    // the confirmation follows once both questions got a Yes.
    const DeleteCase cases[] = {
        {"no dependants", false, false, {win::cmd::Yes}, 0, 1},
        {"first No", true, true, {win::cmd::Yes, win::cmd::No}, 0, 2},
        {"second No", true, true, {win::cmd::Yes, win::cmd::Yes, win::cmd::No}, 0, 2},
        {"a closed box", true, false, {win::cmd::Yes, win::cmd::Cancel}, 0, 2},
        {"all Yes", true, true, {win::cmd::Yes, win::cmd::Yes, win::cmd::Yes}, 1, 1},
        {"not confirmed", false, false, {win::cmd::No}, 0, 2},
    };
    for (const DeleteCase& c : cases) {
        // The server keeps the requests of the earlier cases, so counting starts behind them.
        const std::size_t before = server_->Requests().size();
        Lines({{1, "ORD-1"}, {2, "ORD-2"}});
        ShowOrders();
        Reply<C0516Record>("SINGLE", [&](C0516Record& r) {
            r.hasInvoices = c.invoices ? "Y" : "N";
            r.hasArrivals = c.arrivals ? "Y" : "N";
        });
        for (int answer : c.answers) script_->AnswerMessageBox(answer);
        list_->OnDelete();
        int forced = 0;
        const auto requests = server_->Requests();
        for (std::size_t i = before; i < requests.size(); ++i)
            if (const auto& request = requests[i]; request.serviceCode == "C0516") {
                C0516Record r;
                r.SetImage(request.request);
                r.Unpack();
                forced += r.confirmed == "Y" ? 1 : 0;
            }
        EXPECT_EQ(forced, c.forced) << c.name;
        // The scripted list still holds both orders, so a line that is gone was taken out by the
        // form itself and not by reading the list again.
        EXPECT_EQ(list_->List().LineCount(), c.lines) << c.name;
        EXPECT_TRUE(script_->AllUsed()) << c.name;
    }
}

TEST_F(OrderFormTest, DeletingTheLastOrderLeavesTheSessionOnTheTitle) {
    Lines({{1, "ORD-1"}});
    ShowOrders();
    ASSERT_EQ(Session().OrderSequence(), 1);
    Reply<C0516Record>("SINGLE", [](C0516Record& r) {
        r.hasInvoices = "N";
        r.hasArrivals = "N";
    });
    script_->AnswerMessageBox(win::cmd::Yes);
    list_->OnDelete();
    ASSERT_EQ(list_->List().LineCount(), 0);
    EXPECT_EQ(Session().OrderDocument(), kTitle);
    // -1 says that the title is known but no order of it is current. Pages that work on an order
    // then have none to ask for.
    EXPECT_EQ(Session().OrderSequence(), -1);
}

TEST_F(OrderFormTest, AnotherOrderWithUnsavedChangesAsksAndNoKeepsTheOrder) {
    // Written before ShowOrders, which starts the frame; the question about unsaved changes is
    // switched on here.
    WriteProgram("murek.ini", "[ItemList]\nNotifyItemChanged=Y\n");
    ShowOrders();
    // Moving to the second order and back first shows that a change of order works without a
    // question while nothing is unsaved.
    list_->List().SetCurSel(1);
    list_->OnSelectOrder();
    list_->List().SetCurSel(0);
    list_->OnSelectOrder();
    ASSERT_EQ(list_->Current().orderNumber, "ORD-1");
    // Stands for an edit: the enabled buttons mark the order as changed.
    form_->SetButtonLinksEnabled(1);
    script_->AnswerMessageBox(win::cmd::No);
    list_->List().SetCurSel(1);
    list_->OnSelectOrder();
    EXPECT_EQ(BoxesWith("ORD-1"), 1);
    // The selection had already moved to the second line, so a No has to bring it back. Otherwise
    // the list would point at one order and the form show another.
    EXPECT_EQ(list_->List().GetCurSel(), 0);
    EXPECT_EQ(list_->Current().orderNumber, "ORD-1");
}

TEST_F(OrderFormTest, SendingAnEdiOrderPrintsNothing) {
    ShowOrders();
    // The server reports with this status that the order goes out by EDI. The single box tells the
    // user so, and no print follows.
    Status("C0508", "P-VENDOR", 15);
    script_->AnswerMessageBox(win::cmd::Ok);
    list_->OnSend();
    EXPECT_EQ(BoxesWith("EDI"), 1);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(OrderFormTest, ATitleWithoutOrdersLeavesOnlyNew) {
    Lines({});
    // The frame is asked for sequence 1, which the title does not have, so the list has to correct
    // what the session names.
    ShowOrders();
    EXPECT_EQ(list_->List().LineCount(), 0);
    EXPECT_TRUE(list_->IsEnabledControl(OrderList::kNew));
    for (int id : {OrderList::kDuplicate, OrderList::kDelete, OrderList::kPrint, OrderList::kSend})
        EXPECT_FALSE(list_->IsEnabledControl(id)) << id;
    EXPECT_EQ(form_->Mode(), 0);
    EXPECT_EQ(Text(6281), "");
    // The session names the title, not the order it was opened on.
    EXPECT_EQ(Session().OrderDocument(), kTitle);
    EXPECT_EQ(Session().OrderSequence(), -1);
}

// The title's orders come on every delivered status of their first page; another status
// is an error that leaves no order current.
TEST_F(OrderFormTest, TheTitlesOrdersComeOnEveryDeliveredStatus) {
    // 91 and 92 deliver the page just as 0 does. With 14 the page is filled too, but it must be
    // ignored: no lines, no order in the list and none in the session.
    const struct {
        int status;
        int lines;
        long document;
    } cases[] = {{0, 2, kTitle}, {91, 2, kTitle}, {92, 2, kTitle}, {14, 0, 0}};
    for (const auto& c : cases) {
        // Written out here because Lines has no way to set a status.
        Reply<C0502Record>("", [&](C0502Record& r) {
            r.header.returnStatus = c.status;
            r.page = vorla::test::Entries({Line("Orders", ""), Line("ORD-1", OrderKey(kTitle, 1, "ORD-1")),
                                           Line("ORD-2", OrderKey(kTitle, 2, "ORD-2"))});
            r.firstPosition = 1;
            r.count = 2;
            r.total = 2;
            r.selectedPosition = 1;
        });
        if (c.status == 14)
            script_->AnswerMessageBox(win::cmd::Ok);
        ShowOrders();
        // The pages stay open from case to case, so the list is told to read this case's reply.
        list_->RefreshForm();
        EXPECT_EQ(list_->List().LineCount(), c.lines) << c.status;
        EXPECT_EQ(Session().OrderDocument(), c.document) << c.status;
        EXPECT_EQ(BoxesWith("ORD-1"), 0) << c.status;
        EXPECT_EQ(list_->Current().orderNumber, c.lines > 0 ? "ORD-1" : "") << c.status;
        EXPECT_TRUE(script_->AllUsed()) << c.status;
    }
}

// Send acts only while its own button can be pressed; Print's "send" choice is Print's.
TEST_F(OrderFormTest, SendDoesNothingWhileItsButtonIsOff) {
    ShowOrders();
    // The handler is called directly, past the button, so it has to look at the button's state
    // itself.
    list_->Child(OrderList::kSend)->Enable(false);
    list_->OnSend();
    EXPECT_EQ(Sent("C0508", "P-VENDOR"), 0);
}

TEST_F(OrderFormTest, OkWithoutAnOwnerListDoesNothing) {
    ShowOrders();
    form_->SetOwnerList(nullptr);
    // With OK enabled, the missing list is what stops the update and not a button that is off.
    form_->SetButtonLinksEnabled(1);
    form_->OnUpdate();
    EXPECT_EQ(Sent("C0503", "REPLACE"), 0);
}

// --- Pictures ------------------------------------------------------------------------------------

TEST_F(OrderFormTest, TheOrdersPageTheDisplayPageAndTheDialogsInBothDirections) {
    Display("##LABEL Order##<html><body><h3>The river atlas</h3><p>Order ORD-1, 2 copies</p></body></html>");
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            // The frame starts left to right, so the switch is needed for the second pass alone.
            // It must come before the pages are shown and drawn.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        ShowOrders();
        for (int screen = 0; screen < 4; ++screen) {
            Tab(screen);
            EXPECT_TRUE(win::SaveWindowImage(
                *frame_, (out / ("murek-order-" + std::to_string(screen) + "-" + direction + ".png")).string()));
        }
        frame_->ShowMainTab(0, 1);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-order-display-") + direction + ".png")).string()));
        // The list page has to be in front again, because New and Print are started from it.
        frame_->ShowMainTab(0, 0);
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (std::string("murek-ordertype-") + direction + ".png")).string()));
            // Cancel ends the dialog without creating an order, so the next picture and the next
            // pass still start from the existing one.
            d.SendCommand(win::cmd::Cancel, 0, d.Item(win::cmd::Cancel));
        });
        list_->OnNew();
        // Queued after the first dialog has used its script, so each dialog meets its own picture
        // name.
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (std::string("murek-printtype-") + direction + ".png")).string()));
            d.SendCommand(win::cmd::Cancel, 0, d.Item(win::cmd::Cancel));
        });
        list_->OnPrint();
    }
}

}  // namespace
