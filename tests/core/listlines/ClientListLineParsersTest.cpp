#include "core/ClientListLineParsers.h"

#include <string>

#include "LineCases.h"

using listline_test::ExpectLines;
using listline_test::Line;

namespace {

// ---- Acquisitions and serials ----

TEST(ClientListLineParsers, BudgetLine) {
    ExpectLines<BudgetLine>(ParseBudgetLine, {
        {"full", Line({{0, "BOOKS-2024"}, {50, "MAIN"}, {55, "AC"}, {57, "Y"}, {58, "#"}}),
         {"BOOKS-2024", "MAIN", "AC", "Y"}},
        {"short", Line({{0, "BOOKS-2024"}, {50, "MA"}}), {"BOOKS-2024", "MA"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, OrderIndexLine) {
    ExpectLines<OrderIndexLine>(ParseOrderIndexLine, {
        {"full", Line({{0, "000000123"}, {9, "00045"}, {14, "ORD-1"}, {44, "#"}}), {123, 45, "ORD-1"}},
        {"short", "00000012300", {123, 0}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, NewCancelOrderLine) {
    ExpectLines<NewCancelOrderLine>(ParseNewCancelOrderLine, {
        {"full", "00000012300045###", {123, 45}},
        {"short", "0000001", {1, 0}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, EdiErrorLine) {
    ExpectLines<EdiErrorLine>(ParseEdiErrorLine, {
        {"full", Line({{0, "000000123"}, {9, "000045"}, {15, "000000006"}, {24, "00007"}, {29, "VENDOR"},
                       {49, "INV-9"}, {64, "00008"}, {69, "#"}}),
         {123, 45, 6, 7, "VENDOR", "INV-9", 8}},
        {"short", Line({{0, "000000123"}, {9, "000045"}, {15, "000000006"}, {24, "00007"}, {29, "VEN"}}),
         {123, 45, 6, 7, "VEN"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, NewMessageLine) {
    ExpectLines<NewMessageLine>(ParseNewMessageLine, {
        {"full", "N00000012300045NEW ORDER      20240131###", {"N", 123, 45, "NEW ORDER", 20240131}},
        {"short", "N000000123", {"N", 123}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, VendorLine) {
    VendorLine picked{.formState = 3};
    ParseVendorLine(picked, nullptr);
    EXPECT_EQ(picked.formState, 0);
    const std::string name(150, 'n');
    ExpectLines<VendorLine>(ParseVendorLine, {
        {"full", Line({{0, "VEND01"}, {20, name}, {170, "#"}}), {"VEND01", name}},
        {"short", "VEND01", {"VEND01"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, InvoiceLine) {
    ExpectLines<InvoiceLine>(ParseInvoiceLine, {
        {"full", Line({{0, "VEND01"}, {20, "INV-2024-7"}, {35, "00003"}, {40, "000000123"}, {49, "00045"}, {54, "#"}}),
         {"VEND01", "INV-2024-7", 3, 123, 45}},
        {"short", Line({{0, "VEND01"}, {20, "INV"}}), {"VEND01", "INV"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, OrderClaimLine) {
    ExpectLines<OrderClaimLine>(ParseOrderClaimLine, {
        {"full", "0000001230004500006###", {123, 45, 6}},
        {"short", "00000012300045", {123, 45, 0}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, OrderArrivalLine) {
    OrderArrivalLine marked{.formState1 = 1, .formState2 = 2, .formState3 = 3};
    ParseOrderArrivalLine(marked, "000000001");
    EXPECT_TRUE(marked == (OrderArrivalLine{.number0 = 1}));
    ExpectLines<OrderArrivalLine>(ParseOrderArrivalLine, {
        {"full", "00000012300045006###", {123, 45, 6}},
        {"short", "0000001230004", {123, 4}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, OrderLogLine) {
    ExpectLines<OrderLogLine>(ParseOrderLogLine, {
        {"full", Line({{0, "A"}, {1, "000000123"}, {10, "00045"}, {15, "ARRIVED"}, {30, "20240131"}, {38, "STAFF"},
                       {58, "VEND01"}, {73, "NOTE"}, {88, "#"}}),
         {"A", 123, 45, "ARRIVED", 20240131, "STAFF", "VEND01", "NOTE"}},
        {"short", Line({{0, "A"}, {1, "000000123"}, {10, "00045"}, {15, "ARR"}}), {"A", 123, 45, "ARR"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, CurrencyLineScalesItsRateAndDefaultsItsUnitToOne) {
    EXPECT_EQ(CurrencyLine{}.number11, 1);
    const auto currency = [](std::string_view units, std::string_view rate) {
        return Line({{0, "EUR"}, {3, "20240131"}, {11, units}, {17, "Euro"}, {67, rate}, {79, "#"}});
    };
    ExpectLines<CurrencyLine>(ParseCurrencyLine, {
        {"rate 1.0", currency("000001", "000001000000"), {"EUR", 20240131, 1, "Euro", 1.0}},
        {"rate 0.5 per 100", currency("000100", "000000500000"), {"EUR", 20240131, 100, "Euro", 0.5}},
        {"blank unit column reads 0", Line({{0, "EUR"}}, 17), {.text0 = "EUR", .number11 = 0}},
        {"short, before the unit column", "EUR20240131", {.text0 = "EUR", .number3 = 20240131}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, OrderBudgetLine) {
    ExpectLines<OrderBudgetLine>(ParseOrderBudgetLine, {
        {"full", Line({{0, "Y"}, {1, "BOOKS-2024"}, {51, "000000012345"}, {66, "#"}}), {true, "BOOKS-2024", "000000012345"}},
        {"not Y", Line({{0, "N"}, {1, "B"}}), {false, "B"}},
        {"blank flag", " B", {false, "B"}},
        {"short", "Y", {true}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, OrderLineFlagsAreTrueForN) {
    const auto order = [](std::string_view flags) {
        return Line({{0, "000000123"}, {9, "00045"}, {14, "ORD-1"}, {44, "VEND01"}, {64, flags}, {67, "S"},
                     {68, "00006"}, {73, "#"}});
    };
    const OrderLine base{.number0 = 123, .number9 = 45, .text14 = "ORD-1", .text44 = "VEND01", .char67 = 'S',
                         .number68 = 6};
    auto with = [&](bool a, bool b, bool c) {
        OrderLine o = base;
        o.flag64 = a;
        o.flag65 = b;
        o.flag66 = c;
        return o;
    };
    ExpectLines<OrderLine>(ParseOrderLine, {
        {"NNN", order("NNN"), with(true, true, true)},
        {"NY ", order("NY "), with(true, false, false)},
        {"YN-", order("YNn"), with(false, true, false)},
        {"short", Line({{0, "000000123"}, {64, "N"}}), {.number0 = 123, .flag64 = true}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, ItemsListLine) {
    ItemsListLine marked{.formState = 9};
    ParseItemsListLine(marked, "000001");
    EXPECT_EQ(marked.formState, 0);
    ExpectLines<ItemsListLine>(ParseItemsListLine, {
        {"full", "000012###", {12}},
        {"short", "0001", {1}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, SubscriptionLine) {
    ExpectLines<SubscriptionLine>(ParseSubscriptionLine, {
        {"full", "0000001230004500600000000700008###", {123, 45, 6, 7, 8}},
        {"short", "0000001230004500", {123, 45, 0}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, SerialClaimLine) {
    ExpectLines<SerialClaimLine>(ParseSerialClaimLine, {
        {"full", "00000012300004500006###", {123, 45, 6}},
        {"short", "000000123000", {123, 0}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, PatternLine) {
    ExpectLines<PatternLine>(ParsePatternLine, {
        {"full", "MAIN 000000123MONTHM0000004560007###", {"MAIN", 123, "MONTH", "M", 456, 7}},
        {"short", "MAIN 000000123MO", {"MAIN", 123, "MO"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, SubscriptionPatternLine) {
    ExpectLines<SubscriptionPatternLine>(ParseSubscriptionPatternLine, {
        {"full", "MAIN 000000123MONTHWEEK Y00000045600007###", {"MAIN", 123, "MONTH", "WEEK", "Y", 456, 7}},
        {"short", "MAIN 000000123MONTHWE", {"MAIN", 123, "MONTH", "WE"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, GroupLine) {
    ExpectLines<GroupLine>(ParseGroupLine, {
        {"full", Line({{0, "000000123"}, {9, "000045"}, {15, "Vol. 3"}, {35, "000000006"}, {44, "000000007"},
                       {53, "MAIN"}, {58, "STK"}, {63, "Spring"}, {83, "#"}}),
         {123, 45, "Vol. 3", 6, 7, "MAIN", "STK", "Spring"}},
        {"short", Line({{0, "000000123"}, {9, "000045"}, {15, "Vol"}}), {123, 45, "Vol"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, CheckInLine) {
    ExpectLines<CheckInLine>(ParseCheckInLine, {
        {"full", "00000012300004500006007Y###", {123, 45, 6, 7, true}},
        {"not Y", "00000012300004500006007N", {123, 45, 6, 7, false}},
        {"short", "00000012300004500", {123, 45, 0}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, RoutingListLine) {
    ExpectLines<RoutingListLine>(ParseRoutingListLine, {
        {"full", "0000001230004506###", {123, 45, 6}},
        {"short", "000000123", {123}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, RoutingMemberLine) {
    ExpectLines<RoutingMemberLine>(ParseRoutingMemberLine, {
        {"full", "0000001230004506PATRON01    ###", {123, 45, 6, "PATRON01"}},
        {"short", "0000001230004506PAT", {123, 45, 6, "PAT"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, SubscriptionCopyLine) {
    ExpectLines<SubscriptionCopyLine>(ParseSubscriptionCopyLine, {
        {"full", "MAIN 000000123Y###", {"MAIN", 123, true}},
        {"not Y", "MAIN 000000123y", {"MAIN", 123, false}},
        {"short", "MAIN 0000", {"MAIN", 0}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, BulkOrderAndArrivalLines) {
    ExpectLines<BulkOrderLine>(ParseBulkOrderLine, {
        {"full", "00000012300045###", {123, 45}},
        {"short", "000000123", {123}},
        {"empty", "", {}},
    });
    ExpectLines<BulkArrivalLine>(ParseBulkArrivalLine, {
        {"full", "00000012300045###", {123, 45}},
        {"short", "0000001230", {123}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, TemplateKeyAndTextLines) {
    ExpectLines<TemplateKeyLine>(ParseTemplateKeyLine, {
        {"full", "MAIN 000000123###", {"MAIN", 123}},
        {"short", "MAIN 0001", {"MAIN", 1}},
        {"empty", "", {}},
    });
    const std::string text(200, 't');
    ExpectLines<TemplateTextLine>(ParseTemplateTextLine, {
        {"full", text + "###", {text}},
        {"short", "Vol. ", {"Vol."}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, TemplateLineTakesItsStatedLengthWithinTheLine) {
    ExpectLines<TemplateLine>(ParseTemplateLine, {
        {"exact", "MAIN 0006Vol.  ###", {"MAIN", "Vol.  ", 6}},
        {"longer than the line", "MAIN 0100Vol. 1 ", {"MAIN", "Vol. 1 ", 100}},
        {"zero length", "MAIN 0000Vol.", {"MAIN", "", 0}},
        {"negative length", "MAIN -001Vol.", {"MAIN", "", -1}},
        {"length not a number", "MAIN ABCDVol.", {"MAIN", "", 0}},
        {"short, no text", "MAIN 0004", {"MAIN", "", 4}},
        {"empty", "", {}},
    });
}

// ---- Cataloguing ----

TEST(ClientListLineParsers, HoldingsItemLine) {
    ExpectLines<HoldingsItemLine>(ParseHoldingsItemLine, {
        {"full", "000012###", {12}},
        {"short", "00001", {1}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, DigitalObjectLine) {
    ExpectLines<DigitalObjectLine>(ParseDigitalObjectLine, {
        {"full", "MAIN 000000123000045AB###", {"MAIN", 123, 45, "A", "B"}},
        {"short", "MAIN 000000123000045A", {"MAIN", 123, 45, "A"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, FieldValueLine) {
    ExpectLines<FieldValueLine>(ParseFieldValueLine, {
        {"full", Line({{0, "245"}, {10, "Title proper"}, {60, "#"}}), {"245", "Title proper"}},
        {"short", "245       Ti", {"245", "Ti"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, ItemSetLine) {
    ExpectLines<ItemSetLine>(ParseItemSetLine, {
        {"full", "000000123SET01 ###", {123, "SET01"}},
        {"short", "000000123S", {123, "S"}},
        {"empty", "", {}},
    });
}

// ---- Interlibrary loan ----

TEST(ClientListLineParsers, BorrowingRequestLine) {
    ExpectLines<BorrowingRequestLine>(ParseBorrowingRequestLine, {
        {"full", Line({{0, "000000123"}, {9, "BOR"}, {12, "A"}, {13, "PARTNER1"}, {33, "MAIN"}, {38, "20240131"},
                       {46, "S"}, {47, "000000456"}, {56, "000007"}, {62, "PATRON01"}, {74, "#"}}),
         {123, "BOR", "A", "PARTNER1", "MAIN", 20240131, "S", 456, 7, "PATRON01"}},
        {"short", Line({{0, "000000123"}, {9, "BOR"}, {12, "A"}, {13, "PART"}}), {123, "BOR", "A", "PART"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, BorrowingDetailLine) {
    ExpectLines<BorrowingDetailLine>(ParseBorrowingDetailLine, {
        {"full", Line({{0, "PARTNER1"}, {20, "000000123"}, {29, "000000456"}, {38, "ISO"}, {41, "MAIN"}, {46, "#"}}),
         {"PARTNER1", 123, 456, "ISO", "MAIN"}},
        {"short", Line({{0, "PARTNER1"}, {20, "0000001"}}), {"PARTNER1", 1}},
        {"empty", "", {}},
    });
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
    ExpectLines<LendingRequestLine>(ParseLendingRequestLine, {
        {"full", Line({{0, head}, {37, "A title"}, {67, "OK"}, {69, "#"}}), with("A title", "OK")},
        {"40 characters", Line({{0, head}, {37, "ABC"}}), with("ABC", "")},
        {"37 characters", head + std::string(37 - head.size(), ' '), with("", "")},
        {"68 characters", Line({{0, head}, {37, "A title"}, {67, "O"}}), with("A title", "O")},
        {"short", "000000123LE", {.number0 = 123, .text9 = "LE"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, LendingDetailLine) {
    ExpectLines<LendingDetailLine>(ParseLendingDetailLine, {
        {"full", Line({{0, "000000123"}, {9, "000045"}, {15, "0006"}, {19, "0007"}, {23, "N"}, {54, "00008"},
                       {59, "0009"}, {63, "#"}}),
         {123, 45, 6, 7, 'N', false, 8, 9}},
        {"not N", Line({{0, "000000123"}, {23, "Y"}}), {.number0 = 123, .char23 = 'Y', .flag23 = true}},
        {"blank", Line({{0, "000000123"}}, 24), {.number0 = 123, .char23 = ' ', .flag23 = true}},
        {"short", "00000012300004500060007", {123, 45, 6, 7}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, RequestMessageLine) {
    ExpectLines<RequestMessageLine>(ParseRequestMessageLine, {
        {"full", "000000123ANSWER  Y###", {123, "ANSWER", "Y"}},
        {"short", "000000123ANS", {123, "ANS"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, PotentialPartnerLineReadsABlankLastColumnAsN) {
    const std::string head = Line({{0, "PARTNER1"}, {20, "ISO"}, {40, "03"}, {42, "04"}});
    const PotentialPartnerLine base{"PARTNER1", "ISO", 3, 4};
    auto with = [&](std::string last) {
        PotentialPartnerLine p = base;
        p.text44 = std::move(last);
        return p;
    };
    ExpectLines<PotentialPartnerLine>(ParsePotentialPartnerLine, {
        {"full", head + "Y###", with("Y")},
        {"blank", head + " ", with("N")},
        {"missing", head, with("N")},
        {"short", "PARTNER1", {.text0 = "PARTNER1", .text44 = "N"}},
        {"empty", "", {.text44 = "N"}},
    });
}

TEST(ClientListLineParsers, RequestLogLine) {
    ExpectLines<RequestLogLine>(ParseRequestLogLine, {
        {"full", "00000012320240131###", {123, 20240131}},
        {"short", "0000001232024", {123, 2024}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, RequestStatusLine) {
    ExpectLines<RequestStatusLine>(ParseRequestStatusLine, {
        {"full", Line({{0, "SHIPPED"}, {10, "ISO"}, {13, "20240131"}, {23, "Sent by post"}, {73, "#"}}),
         {"SHIPPED", "ISO", "20240131", "Sent by post"}},
        {"short", "SHIPPED   IS", {"SHIPPED", "IS"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, MessageKeyLine) {
    ExpectLines<MessageKeyLine>(ParseMessageKeyLine, {
        {"full", "000000123000000456SH20240131###", {123, 456, "SH", "20240131"}},
        {"short", "000000123000000456S", {123, 456, "S"}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, ApduLine) {
    ExpectLines<ApduLine>(ParseApduLine, {
        {"full", "000000123###", {123}},
        {"short", "00012", {12}},
        {"empty", "", {}},
    });
}

TEST(ClientListLineParsers, CustomerIdLine) {
    ExpectLines<CustomerIdLine>(ParseCustomerIdLine, {
        {"full", Line({{0, "PARTNER1"}, {20, "CUST-7"}, {40, "Main desk"}, {90, "#"}}),
         {"PARTNER1", "CUST-7", "Main desk"}},
        {"short", Line({{0, "PARTNER1"}, {20, "CU"}}), {"PARTNER1", "CU"}},
        {"empty", "", {}},
    });
}

}  // namespace
