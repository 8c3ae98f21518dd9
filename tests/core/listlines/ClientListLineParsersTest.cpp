#include "core/ClientListLineParsers.h"

#include <string>

#include "LineCases.h"

using listline_test::Cases;
using listline_test::ExpectLines;
using listline_test::Line;

namespace {

// ---- Acquisitions and serials ----

TEST(ClientListLineParsers, BudgetLine) {
    const Cases<BudgetLine> budgetLineCases = {
        {"full",
         Line({{0, "BOOKS-2024"}, {50, "MAIN"}, {55, "AC"}, {57, "Y"}, {58, "#"}}),
         {"BOOKS-2024", "MAIN", "AC", "Y"}},
        {"short", Line({{0, "BOOKS-2024"}, {50, "MA"}}), {"BOOKS-2024", "MA"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseBudgetLine, budgetLineCases);
}

TEST(ClientListLineParsers, OrderIndexLine) {
    const Cases<OrderIndexLine> orderIndexLineCases = {
        {"full", Line({{0, "000000123"}, {9, "00045"}, {14, "ORD-1"}, {44, "#"}}), {123, 45, "ORD-1"}},
        {"short", "00000012300", {123, 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseOrderIndexLine, orderIndexLineCases);
}

TEST(ClientListLineParsers, NewCancelOrderLine) {
    const Cases<NewCancelOrderLine> newCancelOrderLineCases = {
        {"full", "00000012300045###", {123, 45}},
        {"short", "0000001", {1, 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseNewCancelOrderLine, newCancelOrderLineCases);
}

TEST(ClientListLineParsers, EdiErrorLine) {
    const Cases<EdiErrorLine> ediErrorLineCases = {
        {"full",
         Line({{0, "000000123"},
               {9, "000045"},
               {15, "000000006"},
               {24, "00007"},
               {29, "VENDOR"},
               {49, "INV-9"},
               {64, "00008"},
               {69, "#"}}),
         {123, 45, 6, 7, "VENDOR", "INV-9", 8}},
        {"short",
         Line({{0, "000000123"}, {9, "000045"}, {15, "000000006"}, {24, "00007"}, {29, "VEN"}}),
         {123, 45, 6, 7, "VEN"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseEdiErrorLine, ediErrorLineCases);
}

TEST(ClientListLineParsers, NewMessageLine) {
    const Cases<NewMessageLine> newMessageLineCases = {
        {"full", "N00000012300045NEW ORDER      20240131###", {"N", 123, 45, "NEW ORDER", 20240131}},
        {"short", "N000000123", {"N", 123}},
        {"empty", "", {}},
    };
    ExpectLines(ParseNewMessageLine, newMessageLineCases);
}

TEST(ClientListLineParsers, VendorLine) {
    VendorLine picked{.formState = 3};
    ParseVendorLine(picked, nullptr);
    EXPECT_EQ(picked.formState, 0);
    const std::string name(150, 'n');
    const Cases<VendorLine> vendorLineCases = {
        {"full", Line({{0, "VEND01"}, {20, name}, {170, "#"}}), {"VEND01", name}},
        {"short", "VEND01", {"VEND01"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseVendorLine, vendorLineCases);
}

TEST(ClientListLineParsers, InvoiceLine) {
    const Cases<InvoiceLine> invoiceLineCases = {
        {"full",
         Line(
             {{0, "VEND01"}, {20, "INV-2024-7"}, {35, "00003"}, {40, "000000123"}, {49, "00045"}, {54, "#"}}),
         {"VEND01", "INV-2024-7", 3, 123, 45}},
        {"short", Line({{0, "VEND01"}, {20, "INV"}}), {"VEND01", "INV"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseInvoiceLine, invoiceLineCases);
}

TEST(ClientListLineParsers, OrderClaimLine) {
    const Cases<OrderClaimLine> orderClaimLineCases = {
        {"full", "0000001230004500006###", {123, 45, 6}},
        {"short", "00000012300045", {123, 45, 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseOrderClaimLine, orderClaimLineCases);
}

TEST(ClientListLineParsers, OrderArrivalLine) {
    OrderArrivalLine marked{.formState1 = 1, .formState2 = 2, .formState3 = 3};
    ParseOrderArrivalLine(marked, "000000001");
    EXPECT_TRUE(marked == (OrderArrivalLine{.number0 = 1}));
    const Cases<OrderArrivalLine> orderArrivalLineCases = {
        {"full", "00000012300045006###", {123, 45, 6}},
        {"short", "0000001230004", {123, 4}},
        {"empty", "", {}},
    };
    ExpectLines(ParseOrderArrivalLine, orderArrivalLineCases);
}

TEST(ClientListLineParsers, OrderLogLine) {
    const Cases<OrderLogLine> orderLogLineCases = {
        {"full",
         Line({{0, "A"},
               {1, "000000123"},
               {10, "00045"},
               {15, "ARRIVED"},
               {30, "20240131"},
               {38, "STAFF"},
               {58, "VEND01"},
               {73, "NOTE"},
               {88, "#"}}),
         {"A", 123, 45, "ARRIVED", 20240131, "STAFF", "VEND01", "NOTE"}},
        {"short", Line({{0, "A"}, {1, "000000123"}, {10, "00045"}, {15, "ARR"}}), {"A", 123, 45, "ARR"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseOrderLogLine, orderLogLineCases);
}

TEST(ClientListLineParsers, CurrencyLineScalesItsRateAndDefaultsItsUnitToOne) {
    EXPECT_EQ(CurrencyLine{}.number11, 1);
    const auto currency = [](std::string_view units, std::string_view rate) {
        return Line({{0, "EUR"}, {3, "20240131"}, {11, units}, {17, "Euro"}, {67, rate}, {79, "#"}});
    };
    const Cases<CurrencyLine> currencyLineCases = {
        {"rate 1.0", currency("000001", "000001000000"), {"EUR", 20240131, 1, "Euro", vorla::Rate::FromMillionths(1000000)}},
        {"rate 0.5 per 100", currency("000100", "000000500000"), {"EUR", 20240131, 100, "Euro", vorla::Rate::FromMillionths(500000)}},
        {"rate 123.456789 exact", currency("000001", "000123456789"), {"EUR", 20240131, 1, "Euro", vorla::Rate::FromMillionths(123456789)}},
        {"blank unit column reads 0", Line({{0, "EUR"}}, 17), {.text0 = "EUR", .number11 = 0}},
        {"short, before the unit column", "EUR20240131", {.text0 = "EUR", .number3 = 20240131}},
        {"empty", "", {}},
    };
    ExpectLines(ParseCurrencyLine, currencyLineCases);
}

TEST(ClientListLineParsers, OrderBudgetLine) {
    const Cases<OrderBudgetLine> orderBudgetLineCases = {
        {"full",
         Line({{0, "Y"}, {1, "BOOKS-2024"}, {51, "000000012345"}, {66, "#"}}),
         {true, "BOOKS-2024", "000000012345"}},
        {"not Y", Line({{0, "N"}, {1, "B"}}), {false, "B"}},
        {"blank flag", " B", {false, "B"}},
        {"short", "Y", {true}},
        {"empty", "", {}},
    };
    ExpectLines(ParseOrderBudgetLine, orderBudgetLineCases);
}

TEST(ClientListLineParsers, OrderLineFlagsAreTrueForN) {
    const auto order = [](std::string_view flags) {
        return Line({{0, "000000123"},
                     {9, "00045"},
                     {14, "ORD-1"},
                     {44, "VEND01"},
                     {64, flags},
                     {67, "S"},
                     {68, "00006"},
                     {73, "#"}});
    };
    const OrderLine base{
        .number0 = 123, .number9 = 45, .text14 = "ORD-1", .text44 = "VEND01", .char67 = 'S', .number68 = 6};
    auto with = [&](bool a, bool b, bool c) {
        OrderLine o = base;
        o.flag64 = a;
        o.flag65 = b;
        o.flag66 = c;
        return o;
    };
    const Cases<OrderLine> orderLineCases = {
        {"NNN", order("NNN"), with(true, true, true)},
        {"NY ", order("NY "), with(true, false, false)},
        {"YN-", order("YNn"), with(false, true, false)},
        {"short", Line({{0, "000000123"}, {64, "N"}}), {.number0 = 123, .flag64 = true}},
        {"empty", "", {}},
    };
    ExpectLines(ParseOrderLine, orderLineCases);
}

TEST(ClientListLineParsers, ItemsListLine) {
    ItemsListLine marked{.formState = 9};
    ParseItemsListLine(marked, "000001");
    EXPECT_EQ(marked.formState, 0);
    const Cases<ItemsListLine> itemsListLineCases = {
        {"full", "000012###", {12}},
        {"short", "0001", {1}},
        {"empty", "", {}},
    };
    ExpectLines(ParseItemsListLine, itemsListLineCases);
}

TEST(ClientListLineParsers, SubscriptionLine) {
    const Cases<SubscriptionLine> subscriptionLineCases = {
        {"full", "0000001230004500600000000700008###", {123, 45, 6, 7, 8}},
        {"short", "0000001230004500", {123, 45, 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseSubscriptionLine, subscriptionLineCases);
}

TEST(ClientListLineParsers, SerialClaimLine) {
    const Cases<SerialClaimLine> serialClaimLineCases = {
        {"full", "00000012300004500006###", {123, 45, 6}},
        {"short", "000000123000", {123, 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseSerialClaimLine, serialClaimLineCases);
}

TEST(ClientListLineParsers, PatternLine) {
    const Cases<PatternLine> patternLineCases = {
        {"full", "MAIN 000000123MONTHM0000004560007###", {"MAIN", 123, "MONTH", "M", 456, 7}},
        {"short", "MAIN 000000123MO", {"MAIN", 123, "MO"}},
        {"empty", "", {}},
    };
    ExpectLines(ParsePatternLine, patternLineCases);
}

TEST(ClientListLineParsers, SubscriptionPatternLine) {
    const Cases<SubscriptionPatternLine> subscriptionPatternLineCases = {
        {"full", "MAIN 000000123MONTHWEEK Y00000045600007###", {"MAIN", 123, "MONTH", "WEEK", "Y", 456, 7}},
        {"short", "MAIN 000000123MONTHWE", {"MAIN", 123, "MONTH", "WE"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseSubscriptionPatternLine, subscriptionPatternLineCases);
}

TEST(ClientListLineParsers, GroupLine) {
    const Cases<GroupLine> groupLineCases = {
        {"full",
         Line({{0, "000000123"},
               {9, "000045"},
               {15, "Vol. 3"},
               {35, "000000006"},
               {44, "000000007"},
               {53, "MAIN"},
               {58, "STK"},
               {63, "Spring"},
               {83, "#"}}),
         {123, 45, "Vol. 3", 6, 7, "MAIN", "STK", "Spring"}},
        {"short", Line({{0, "000000123"}, {9, "000045"}, {15, "Vol"}}), {123, 45, "Vol"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseGroupLine, groupLineCases);
}

TEST(ClientListLineParsers, CheckInLine) {
    const Cases<CheckInLine> checkInLineCases = {
        {"full", "00000012300004500006007Y###", {123, 45, 6, 7, true}},
        {"not Y", "00000012300004500006007N", {123, 45, 6, 7, false}},
        {"short", "00000012300004500", {123, 45, 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseCheckInLine, checkInLineCases);
}

TEST(ClientListLineParsers, RoutingListLine) {
    const Cases<RoutingListLine> routingListLineCases = {
        {"full", "0000001230004506###", {123, 45, 6}},
        {"short", "000000123", {123}},
        {"empty", "", {}},
    };
    ExpectLines(ParseRoutingListLine, routingListLineCases);
}

TEST(ClientListLineParsers, RoutingMemberLine) {
    const Cases<RoutingMemberLine> routingMemberLineCases = {
        {"full", "0000001230004506PATRON01    ###", {123, 45, 6, "PATRON01"}},
        {"short", "0000001230004506PAT", {123, 45, 6, "PAT"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseRoutingMemberLine, routingMemberLineCases);
}

TEST(ClientListLineParsers, SubscriptionCopyLine) {
    const Cases<SubscriptionCopyLine> subscriptionCopyLineCases = {
        {"full", "MAIN 000000123Y###", {"MAIN", 123, true}},
        {"not Y", "MAIN 000000123y", {"MAIN", 123, false}},
        {"short", "MAIN 0000", {"MAIN", 0}},
        {"empty", "", {}},
    };
    ExpectLines(ParseSubscriptionCopyLine, subscriptionCopyLineCases);
}

TEST(ClientListLineParsers, BulkOrderAndArrivalLines) {
    const Cases<BulkOrderLine> bulkOrderLineCases = {
        {"full", "00000012300045###", {123, 45}},
        {"short", "000000123", {123}},
        {"empty", "", {}},
    };
    ExpectLines(ParseBulkOrderLine, bulkOrderLineCases);
    const Cases<BulkArrivalLine> bulkArrivalLineCases = {
        {"full", "00000012300045###", {123, 45}},
        {"short", "0000001230", {123}},
        {"empty", "", {}},
    };
    ExpectLines(ParseBulkArrivalLine, bulkArrivalLineCases);
}

TEST(ClientListLineParsers, TemplateKeyAndTextLines) {
    const Cases<TemplateKeyLine> templateKeyLineCases = {
        {"full", "MAIN 000000123###", {"MAIN", 123}},
        {"short", "MAIN 0001", {"MAIN", 1}},
        {"empty", "", {}},
    };
    ExpectLines(ParseTemplateKeyLine, templateKeyLineCases);
    const std::string text(200, 't');
    const Cases<TemplateTextLine> templateTextLineCases = {
        {"full", text + "###", {text}},
        {"short", "Vol. ", {"Vol."}},
        {"empty", "", {}},
    };
    ExpectLines(ParseTemplateTextLine, templateTextLineCases);
}

TEST(ClientListLineParsers, TemplateLineTakesItsStatedLengthWithinTheLine) {
    const Cases<TemplateLine> templateLineCases = {
        {"exact", "MAIN 0006Vol.  ###", {"MAIN", "Vol.  ", 6}},
        {"longer than the line", "MAIN 0100Vol. 1 ", {"MAIN", "Vol. 1 ", 100}},
        {"zero length", "MAIN 0000Vol.", {"MAIN", "", 0}},
        {"negative length", "MAIN -001Vol.", {"MAIN", "", -1}},
        {"length not a number", "MAIN ABCDVol.", {"MAIN", "", 0}},
        {"short, no text", "MAIN 0004", {"MAIN", "", 4}},
        {"empty", "", {}},
    };
    ExpectLines(ParseTemplateLine, templateLineCases);
}

// ---- Cataloguing ----

TEST(ClientListLineParsers, HoldingsItemLine) {
    const Cases<HoldingsItemLine> holdingsItemLineCases = {
        {"full", "000012###", {12}},
        {"short", "00001", {1}},
        {"empty", "", {}},
    };
    ExpectLines(ParseHoldingsItemLine, holdingsItemLineCases);
}

TEST(ClientListLineParsers, DigitalObjectLine) {
    const Cases<DigitalObjectLine> digitalObjectLineCases = {
        {"full", "MAIN 000000123000045AB###", {"MAIN", 123, 45, "A", "B"}},
        {"short", "MAIN 000000123000045A", {"MAIN", 123, 45, "A"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseDigitalObjectLine, digitalObjectLineCases);
}

TEST(ClientListLineParsers, FieldValueLine) {
    const Cases<FieldValueLine> fieldValueLineCases = {
        {"full", Line({{0, "245"}, {10, "Title proper"}, {60, "#"}}), {"245", "Title proper"}},
        {"short", "245       Ti", {"245", "Ti"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseFieldValueLine, fieldValueLineCases);
}

TEST(ClientListLineParsers, ItemSetLine) {
    const Cases<ItemSetLine> itemSetLineCases = {
        {"full", "000000123SET01 ###", {123, "SET01"}},
        {"short", "000000123S", {123, "S"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseItemSetLine, itemSetLineCases);
}

// ---- Interlibrary loan ----

TEST(ClientListLineParsers, BorrowingRequestLine) {
    const Cases<BorrowingRequestLine> borrowingRequestLineCases = {
        {"full",
         Line({{0, "000000123"},
               {9, "BOR"},
               {12, "A"},
               {13, "PARTNER1"},
               {33, "MAIN"},
               {38, "20240131"},
               {46, "S"},
               {47, "000000456"},
               {56, "000007"},
               {62, "PATRON01"},
               {74, "#"}}),
         {123, "BOR", "A", "PARTNER1", "MAIN", 20240131, "S", 456, 7, "PATRON01"}},
        {"short", Line({{0, "000000123"}, {9, "BOR"}, {12, "A"}, {13, "PART"}}), {123, "BOR", "A", "PART"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseBorrowingRequestLine, borrowingRequestLineCases);
}

TEST(ClientListLineParsers, BorrowingDetailLine) {
    const Cases<BorrowingDetailLine> borrowingDetailLineCases = {
        {"full",
         Line({{0, "PARTNER1"}, {20, "000000123"}, {29, "000000456"}, {38, "ISO"}, {41, "MAIN"}, {46, "#"}}),
         {"PARTNER1", 123, 456, "ISO", "MAIN"}},
        {"short", Line({{0, "PARTNER1"}, {20, "0000001"}}), {"PARTNER1", 1}},
        {"empty", "", {}},
    };
    ExpectLines(ParseBorrowingDetailLine, borrowingDetailLineCases);
}

TEST(ClientListLineParsers, LendingRequestLineReadsItsLastTextsOnlyWhenThere) {
    const std::string head = Line({{0, "000000123"}, {9, "LEN"}, {12, "MAIN"}, {17, "PARTNER1"}});
    const LendingRequestLine base{123, "LEN", "MAIN", "PARTNER1"};
    auto with = [&](std::string t37, std::string t67) {
        LendingRequestLine l = base;
        l.text37 = std::move(t37);
        l.text67 = std::move(t67);
        return l;
    };
    const Cases<LendingRequestLine> lendingRequestLineCases = {
        {"full", Line({{0, head}, {37, "A title"}, {67, "OK"}, {69, "#"}}), with("A title", "OK")},
        {"40 characters", Line({{0, head}, {37, "ABC"}}), with("ABC", "")},
        {"37 characters", head + std::string(37 - head.size(), ' '), with("", "")},
        {"68 characters", Line({{0, head}, {37, "A title"}, {67, "O"}}), with("A title", "O")},
        {"short", "000000123LE", {.number0 = 123, .text9 = "LE"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseLendingRequestLine, lendingRequestLineCases);
}

TEST(ClientListLineParsers, LendingDetailLine) {
    const Cases<LendingDetailLine> lendingDetailLineCases = {
        {"full",
         Line({{0, "000000123"},
               {9, "000045"},
               {15, "0006"},
               {19, "0007"},
               {23, "N"},
               {54, "00008"},
               {59, "0009"},
               {63, "#"}}),
         {123, 45, 6, 7, 'N', false, 8, 9}},
        {"not N", Line({{0, "000000123"}, {23, "Y"}}), {.number0 = 123, .char23 = 'Y', .flag23 = true}},
        {"blank", Line({{0, "000000123"}}, 24), {.number0 = 123, .char23 = ' ', .flag23 = true}},
        {"short", "00000012300004500060007", {123, 45, 6, 7}},
        {"empty", "", {}},
    };
    ExpectLines(ParseLendingDetailLine, lendingDetailLineCases);
}

TEST(ClientListLineParsers, RequestMessageLine) {
    const Cases<RequestMessageLine> requestMessageLineCases = {
        {"full", "000000123ANSWER  Y###", {123, "ANSWER", "Y"}},
        {"short", "000000123ANS", {123, "ANS"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseRequestMessageLine, requestMessageLineCases);
}

TEST(ClientListLineParsers, PotentialPartnerLineReadsABlankLastColumnAsN) {
    const std::string head = Line({{0, "PARTNER1"}, {20, "ISO"}, {40, "03"}, {42, "04"}});
    const PotentialPartnerLine base{"PARTNER1", "ISO", 3, 4};
    auto with = [&](std::string last) {
        PotentialPartnerLine p = base;
        p.text44 = std::move(last);
        return p;
    };
    const Cases<PotentialPartnerLine> potentialPartnerLineCases = {
        {"full", head + "Y###", with("Y")}, {"blank", head + " ", with("N")},
        {"missing", head, with("N")},       {"short", "PARTNER1", {.text0 = "PARTNER1", .text44 = "N"}},
        {"empty", "", {.text44 = "N"}},
    };
    ExpectLines(ParsePotentialPartnerLine, potentialPartnerLineCases);
}

TEST(ClientListLineParsers, RequestLogLine) {
    const Cases<RequestLogLine> requestLogLineCases = {
        {"full", "00000012320240131###", {123, 20240131}},
        {"short", "0000001232024", {123, 2024}},
        {"empty", "", {}},
    };
    ExpectLines(ParseRequestLogLine, requestLogLineCases);
}

TEST(ClientListLineParsers, RequestStatusLine) {
    const Cases<RequestStatusLine> requestStatusLineCases = {
        {"full",
         Line({{0, "SHIPPED"}, {10, "ISO"}, {13, "20240131"}, {23, "Sent by post"}, {73, "#"}}),
         {"SHIPPED", "ISO", "20240131", "Sent by post"}},
        {"short", "SHIPPED   IS", {"SHIPPED", "IS"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseRequestStatusLine, requestStatusLineCases);
}

TEST(ClientListLineParsers, MessageKeyLine) {
    const Cases<MessageKeyLine> messageKeyLineCases = {
        {"full", "000000123000000456SH20240131###", {123, 456, "SH", "20240131"}},
        {"short", "000000123000000456S", {123, 456, "S"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseMessageKeyLine, messageKeyLineCases);
}

TEST(ClientListLineParsers, ApduLine) {
    const Cases<ApduLine> apduLineCases = {
        {"full", "000000123###", {123}},
        {"short", "00012", {12}},
        {"empty", "", {}},
    };
    ExpectLines(ParseApduLine, apduLineCases);
}

TEST(ClientListLineParsers, CustomerIdLine) {
    const Cases<CustomerIdLine> customerIdLineCases = {
        {"full",
         Line({{0, "PARTNER1"}, {20, "CUST-7"}, {40, "Main desk"}, {90, "#"}}),
         {"PARTNER1", "CUST-7", "Main desk"}},
        {"short", Line({{0, "PARTNER1"}, {20, "CU"}}), {"PARTNER1", "CU"}},
        {"empty", "", {}},
    };
    ExpectLines(ParseCustomerIdLine, customerIdLineCases);
}

}  // namespace
