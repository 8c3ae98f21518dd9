#include "core/ClientListLineParsers.h"

#include <algorithm>

#include "core/ListLineLayout.h"

using namespace vorla::listline;

namespace {

// ---- Acquisitions and serials ----

constexpr Column<BudgetLine> kBudgetLine[] = {
    Text(&BudgetLine::text0, 0, 50),
    Text(&BudgetLine::text50, 50, 5),
    Text(&BudgetLine::text55, 55, 2),
    Text(&BudgetLine::text57, 57, 1),
};
static_assert(IsValidLayout(kBudgetLine));

constexpr Column<OrderIndexLine> kOrderIndexLine[] = {
    Num(&OrderIndexLine::number0, 0, 9),
    Num(&OrderIndexLine::number9, 9, 5),
    Text(&OrderIndexLine::text14, 14, 30),
};
static_assert(IsValidLayout(kOrderIndexLine));

constexpr Column<NewCancelOrderLine> kNewCancelOrderLine[] = {
    Num(&NewCancelOrderLine::number0, 0, 9),
    Num(&NewCancelOrderLine::number9, 9, 5),
};
static_assert(IsValidLayout(kNewCancelOrderLine));

constexpr Column<EdiErrorLine> kEdiErrorLine[] = {
    Num(&EdiErrorLine::number0, 0, 9),   Num(&EdiErrorLine::number9, 9, 6),
    Num(&EdiErrorLine::number15, 15, 9), Num(&EdiErrorLine::number24, 24, 5),
    Text(&EdiErrorLine::text29, 29, 20), Text(&EdiErrorLine::text49, 49, 15),
    Num(&EdiErrorLine::number64, 64, 5),
};
static_assert(IsValidLayout(kEdiErrorLine));

constexpr Column<NewMessageLine> kNewMessageLine[] = {
    Text(&NewMessageLine::text0, 0, 1),    Num(&NewMessageLine::number1, 1, 9),
    Num(&NewMessageLine::number10, 10, 5), Text(&NewMessageLine::text15, 15, 15),
    Num(&NewMessageLine::number30, 30, 8),
};
static_assert(IsValidLayout(kNewMessageLine));

constexpr Column<VendorLine> kVendorLine[] = {
    Text(&VendorLine::text0, 0, 20),
    Text(&VendorLine::text20, 20, 150),
};
static_assert(IsValidLayout(kVendorLine));

constexpr Column<InvoiceLine> kInvoiceLine[] = {
    Text(&InvoiceLine::text0, 0, 20),   Text(&InvoiceLine::text20, 20, 15),
    Num(&InvoiceLine::number35, 35, 5), Num(&InvoiceLine::number40, 40, 9),
    Num(&InvoiceLine::number49, 49, 5),
};
static_assert(IsValidLayout(kInvoiceLine));

constexpr Column<OrderClaimLine> kOrderClaimLine[] = {
    Num(&OrderClaimLine::number0, 0, 9),
    Num(&OrderClaimLine::number9, 9, 5),
    Num(&OrderClaimLine::number14, 14, 5),
};
static_assert(IsValidLayout(kOrderClaimLine));

constexpr Column<OrderArrivalLine> kOrderArrivalLine[] = {
    Num(&OrderArrivalLine::number0, 0, 9),
    Num(&OrderArrivalLine::number9, 9, 5),
    Num(&OrderArrivalLine::number14, 14, 3),
};
static_assert(IsValidLayout(kOrderArrivalLine));

constexpr Column<OrderLogLine> kOrderLogLine[] = {
    Text(&OrderLogLine::text0, 0, 1),    Num(&OrderLogLine::number1, 1, 9),
    Num(&OrderLogLine::number10, 10, 5), Text(&OrderLogLine::text15, 15, 15),
    Num(&OrderLogLine::number30, 30, 8), Text(&OrderLogLine::text38, 38, 20),
    Text(&OrderLogLine::text58, 58, 15), Text(&OrderLogLine::text73, 73, 15),
};
static_assert(IsValidLayout(kOrderLogLine));

constexpr Column<CurrencyLine> kCurrencyLine[] = {
    Text(&CurrencyLine::text0, 0, 3),    Num(&CurrencyLine::number3, 3, 8),
    Num(&CurrencyLine::number11, 11, 6), Text(&CurrencyLine::text17, 17, 50),
    Ratio(&CurrencyLine::rate, 67, 12),
};
static_assert(IsValidLayout(kCurrencyLine));

constexpr Column<OrderBudgetLine> kOrderBudgetLine[] = {
    FlagWhen(&OrderBudgetLine::flag0, 0, 'Y'),
    Text(&OrderBudgetLine::text1, 1, 50),
    Text(&OrderBudgetLine::text51, 51, 15),
};
static_assert(IsValidLayout(kOrderBudgetLine));

constexpr Column<OrderLine> kOrderLine[] = {
    Num(&OrderLine::number0, 0, 9),        Num(&OrderLine::number9, 9, 5),
    Text(&OrderLine::text14, 14, 30),      Text(&OrderLine::text44, 44, 20),
    FlagWhen(&OrderLine::flag64, 64, 'N'), FlagWhen(&OrderLine::flag65, 65, 'N'),
    FlagWhen(&OrderLine::flag66, 66, 'N'), Char(&OrderLine::char67, 67),
    Num(&OrderLine::number68, 68, 5),
};
static_assert(IsValidLayout(kOrderLine));

constexpr Column<ItemsListLine> kItemsListLine[] = {
    Num(&ItemsListLine::number0, 0, 6),
};
static_assert(IsValidLayout(kItemsListLine));

constexpr Column<SubscriptionLine> kSubscriptionLine[] = {
    Num(&SubscriptionLine::number0, 0, 9),   Num(&SubscriptionLine::number9, 9, 5),
    Num(&SubscriptionLine::number14, 14, 3), Num(&SubscriptionLine::number17, 17, 9),
    Num(&SubscriptionLine::number26, 26, 5),
};
static_assert(IsValidLayout(kSubscriptionLine));

constexpr Column<SerialClaimLine> kSerialClaimLine[] = {
    Num(&SerialClaimLine::number0, 0, 9),
    Num(&SerialClaimLine::number9, 9, 6),
    Num(&SerialClaimLine::number15, 15, 5),
};
static_assert(IsValidLayout(kSerialClaimLine));

constexpr Column<PatternLine> kPatternLine[] = {
    Text(&PatternLine::text0, 0, 5),   Num(&PatternLine::number5, 5, 9),   Text(&PatternLine::text14, 14, 5),
    Text(&PatternLine::text19, 19, 1), Num(&PatternLine::number20, 20, 9), Num(&PatternLine::number29, 29, 4),
};
static_assert(IsValidLayout(kPatternLine));

constexpr Column<SubscriptionPatternLine> kSubscriptionPatternLine[] = {
    Text(&SubscriptionPatternLine::text0, 0, 5),    Num(&SubscriptionPatternLine::number5, 5, 9),
    Text(&SubscriptionPatternLine::text14, 14, 5),  Text(&SubscriptionPatternLine::text19, 19, 5),
    Text(&SubscriptionPatternLine::text24, 24, 1),  Num(&SubscriptionPatternLine::number25, 25, 9),
    Num(&SubscriptionPatternLine::number34, 34, 5),
};
static_assert(IsValidLayout(kSubscriptionPatternLine));

constexpr Column<GroupLine> kGroupLine[] = {
    Num(&GroupLine::number0, 0, 9),   Num(&GroupLine::number9, 9, 6),   Text(&GroupLine::text15, 15, 20),
    Num(&GroupLine::number35, 35, 9), Num(&GroupLine::number44, 44, 9), Text(&GroupLine::text53, 53, 5),
    Text(&GroupLine::text58, 58, 5),  Text(&GroupLine::text63, 63, 20),
};
static_assert(IsValidLayout(kGroupLine));

constexpr Column<CheckInLine> kCheckInLine[] = {
    Num(&CheckInLine::number0, 0, 9),        Num(&CheckInLine::number9, 9, 6),
    Num(&CheckInLine::number15, 15, 5),      Num(&CheckInLine::number20, 20, 3),
    FlagWhen(&CheckInLine::flag23, 23, 'Y'),
};
static_assert(IsValidLayout(kCheckInLine));

constexpr Column<RoutingListLine> kRoutingListLine[] = {
    Num(&RoutingListLine::number0, 0, 9),
    Num(&RoutingListLine::number9, 9, 5),
    Num(&RoutingListLine::number14, 14, 2),
};
static_assert(IsValidLayout(kRoutingListLine));

constexpr Column<RoutingMemberLine> kRoutingMemberLine[] = {
    Num(&RoutingMemberLine::number0, 0, 9),
    Num(&RoutingMemberLine::number9, 9, 5),
    Num(&RoutingMemberLine::number14, 14, 2),
    Text(&RoutingMemberLine::text16, 16, 12),
};
static_assert(IsValidLayout(kRoutingMemberLine));

constexpr Column<SubscriptionCopyLine> kSubscriptionCopyLine[] = {
    Text(&SubscriptionCopyLine::text0, 0, 5),
    Num(&SubscriptionCopyLine::number5, 5, 9),
    FlagWhen(&SubscriptionCopyLine::flag14, 14, 'Y'),
};
static_assert(IsValidLayout(kSubscriptionCopyLine));

constexpr Column<BulkOrderLine> kBulkOrderLine[] = {
    Num(&BulkOrderLine::number0, 0, 9),
    Num(&BulkOrderLine::number9, 9, 5),
};
static_assert(IsValidLayout(kBulkOrderLine));

constexpr Column<BulkArrivalLine> kBulkArrivalLine[] = {
    Num(&BulkArrivalLine::number0, 0, 9),
    Num(&BulkArrivalLine::number9, 9, 5),
};
static_assert(IsValidLayout(kBulkArrivalLine));

constexpr Column<TemplateKeyLine> kTemplateKeyLine[] = {
    Text(&TemplateKeyLine::text0, 0, 5),
    Num(&TemplateKeyLine::number5, 5, 9),
};
static_assert(IsValidLayout(kTemplateKeyLine));

constexpr Column<TemplateTextLine> kTemplateTextLine[] = {
    Text(&TemplateTextLine::text0, 0, 200),
};
static_assert(IsValidLayout(kTemplateTextLine));

constexpr Column<TemplateLine> kTemplateLine[] = {
    Text(&TemplateLine::text0, 0, 5),
    Num(&TemplateLine::length, 5, 4),
};
static_assert(IsValidLayout(kTemplateLine));
constexpr int kTemplateTextStart = 9;

// ---- Cataloguing ----

constexpr Column<HoldingsItemLine> kHoldingsItemLine[] = {
    Num(&HoldingsItemLine::number0, 0, 6),
};
static_assert(IsValidLayout(kHoldingsItemLine));

constexpr Column<DigitalObjectLine> kDigitalObjectLine[] = {
    Text(&DigitalObjectLine::text0, 0, 5),    Num(&DigitalObjectLine::number5, 5, 9),
    Num(&DigitalObjectLine::number14, 14, 6), Text(&DigitalObjectLine::text20, 20, 1),
    Text(&DigitalObjectLine::text21, 21, 1),
};
static_assert(IsValidLayout(kDigitalObjectLine));

constexpr Column<FieldValueLine> kFieldValueLine[] = {
    Text(&FieldValueLine::text0, 0, 10),
    Text(&FieldValueLine::text10, 10, 50),
};
static_assert(IsValidLayout(kFieldValueLine));

constexpr Column<ItemSetLine> kItemSetLine[] = {
    Num(&ItemSetLine::number0, 0, 9),
    Text(&ItemSetLine::text9, 9, 6),
};
static_assert(IsValidLayout(kItemSetLine));

// ---- Interlibrary loan ----

constexpr Column<BorrowingRequestLine> kBorrowingRequestLine[] = {
    Num(&BorrowingRequestLine::number0, 0, 9),   Text(&BorrowingRequestLine::text9, 9, 3),
    Text(&BorrowingRequestLine::text12, 12, 1),  Text(&BorrowingRequestLine::text13, 13, 20),
    Text(&BorrowingRequestLine::text33, 33, 5),  Num(&BorrowingRequestLine::number38, 38, 8),
    Text(&BorrowingRequestLine::text46, 46, 1),  Num(&BorrowingRequestLine::number47, 47, 9),
    Num(&BorrowingRequestLine::number56, 56, 6), Text(&BorrowingRequestLine::text62, 62, 12),
};
static_assert(IsValidLayout(kBorrowingRequestLine));

constexpr Column<BorrowingDetailLine> kBorrowingDetailLine[] = {
    Text(&BorrowingDetailLine::text0, 0, 20),   Num(&BorrowingDetailLine::number20, 20, 9),
    Num(&BorrowingDetailLine::number29, 29, 9), Text(&BorrowingDetailLine::text38, 38, 3),
    Text(&BorrowingDetailLine::text41, 41, 5),
};
static_assert(IsValidLayout(kBorrowingDetailLine));

// Columns 37 and 67 are often beyond the line's end; the engine then leaves
// their texts empty, as these lines need.
constexpr Column<LendingRequestLine> kLendingRequestLine[] = {
    Num(&LendingRequestLine::number0, 0, 9),   Text(&LendingRequestLine::text9, 9, 3),
    Text(&LendingRequestLine::text12, 12, 5),  Text(&LendingRequestLine::text17, 17, 20),
    Text(&LendingRequestLine::text37, 37, 30), Text(&LendingRequestLine::text67, 67, 2),
};
static_assert(IsValidLayout(kLendingRequestLine));

constexpr Column<LendingDetailLine> kLendingDetailLine[] = {
    Num(&LendingDetailLine::number0, 0, 9),   Num(&LendingDetailLine::number9, 9, 6),
    Num(&LendingDetailLine::number15, 15, 4), Num(&LendingDetailLine::number19, 19, 4),
    Char(&LendingDetailLine::char23, 23),     FlagUnless(&LendingDetailLine::flag23, 23, 'N'),
    Num(&LendingDetailLine::number54, 54, 5), Num(&LendingDetailLine::number59, 59, 4),
};
static_assert(IsValidLayout(kLendingDetailLine));

constexpr Column<RequestMessageLine> kRequestMessageLine[] = {
    Num(&RequestMessageLine::number0, 0, 9),
    Text(&RequestMessageLine::text9, 9, 8),
    Text(&RequestMessageLine::text17, 17, 1),
};
static_assert(IsValidLayout(kRequestMessageLine));

constexpr Column<PotentialPartnerLine> kPotentialPartnerLine[] = {
    Text(&PotentialPartnerLine::text0, 0, 20),   Text(&PotentialPartnerLine::text20, 20, 20),
    Num(&PotentialPartnerLine::number40, 40, 2), Num(&PotentialPartnerLine::number42, 42, 2),
    Text(&PotentialPartnerLine::text44, 44, 1),
};
static_assert(IsValidLayout(kPotentialPartnerLine));

constexpr Column<RequestLogLine> kRequestLogLine[] = {
    Num(&RequestLogLine::number0, 0, 9),
    Num(&RequestLogLine::number9, 9, 8),
};
static_assert(IsValidLayout(kRequestLogLine));

constexpr Column<RequestStatusLine> kRequestStatusLine[] = {
    Text(&RequestStatusLine::text0, 0, 10),
    Text(&RequestStatusLine::text10, 10, 3),
    Text(&RequestStatusLine::text13, 13, 10),
    Text(&RequestStatusLine::text23, 23, 50),
};
static_assert(IsValidLayout(kRequestStatusLine));

constexpr Column<MessageKeyLine> kMessageKeyLine[] = {
    Num(&MessageKeyLine::number0, 0, 9),
    Num(&MessageKeyLine::number9, 9, 9),
    Text(&MessageKeyLine::text18, 18, 2),
    Text(&MessageKeyLine::text20, 20, 8),
};
static_assert(IsValidLayout(kMessageKeyLine));

constexpr Column<ApduLine> kApduLine[] = {
    Num(&ApduLine::number0, 0, 9),
};
static_assert(IsValidLayout(kApduLine));

constexpr Column<CustomerIdLine> kCustomerIdLine[] = {
    Text(&CustomerIdLine::text0, 0, 20),
    Text(&CustomerIdLine::text20, 20, 20),
    Text(&CustomerIdLine::text40, 40, 50),
};
static_assert(IsValidLayout(kCustomerIdLine));

}  // namespace

// ---- Acquisitions and serials ----

void ParseBudgetLine(BudgetLine& out, const char* line) {
    ParseWithLayout(out, line, kBudgetLine);
}
void ParseOrderIndexLine(OrderIndexLine& out, const char* line) {
    ParseWithLayout(out, line, kOrderIndexLine);
}
void ParseNewCancelOrderLine(NewCancelOrderLine& out, const char* line) {
    ParseWithLayout(out, line, kNewCancelOrderLine);
}
void ParseEdiErrorLine(EdiErrorLine& out, const char* line) {
    ParseWithLayout(out, line, kEdiErrorLine);
}
void ParseNewMessageLine(NewMessageLine& out, const char* line) {
    ParseWithLayout(out, line, kNewMessageLine);
}
void ParseVendorLine(VendorLine& out, const char* line) {
    ParseWithLayout(out, line, kVendorLine);
}
void ParseInvoiceLine(InvoiceLine& out, const char* line) {
    ParseWithLayout(out, line, kInvoiceLine);
}
void ParseOrderClaimLine(OrderClaimLine& out, const char* line) {
    ParseWithLayout(out, line, kOrderClaimLine);
}
void ParseOrderArrivalLine(OrderArrivalLine& out, const char* line) {
    ParseWithLayout(out, line, kOrderArrivalLine);
}
void ParseOrderLogLine(OrderLogLine& out, const char* line) {
    ParseWithLayout(out, line, kOrderLogLine);
}

void ParseCurrencyLine(CurrencyLine& out, const char* line) {
    ParseWithLayout(out, line, kCurrencyLine);
}

void ParseOrderBudgetLine(OrderBudgetLine& out, const char* line) {
    ParseWithLayout(out, line, kOrderBudgetLine);
}
void ParseOrderLine(OrderLine& out, const char* line) {
    ParseWithLayout(out, line, kOrderLine);
}
void ParseItemsListLine(ItemsListLine& out, const char* line) {
    ParseWithLayout(out, line, kItemsListLine);
}
void ParseSubscriptionLine(SubscriptionLine& out, const char* line) {
    ParseWithLayout(out, line, kSubscriptionLine);
}
void ParseSerialClaimLine(SerialClaimLine& out, const char* line) {
    ParseWithLayout(out, line, kSerialClaimLine);
}
void ParsePatternLine(PatternLine& out, const char* line) {
    ParseWithLayout(out, line, kPatternLine);
}
void ParseSubscriptionPatternLine(SubscriptionPatternLine& out, const char* line) {
    ParseWithLayout(out, line, kSubscriptionPatternLine);
}
void ParseGroupLine(GroupLine& out, const char* line) {
    ParseWithLayout(out, line, kGroupLine);
}
void ParseCheckInLine(CheckInLine& out, const char* line) {
    ParseWithLayout(out, line, kCheckInLine);
}
void ParseRoutingListLine(RoutingListLine& out, const char* line) {
    ParseWithLayout(out, line, kRoutingListLine);
}
void ParseRoutingMemberLine(RoutingMemberLine& out, const char* line) {
    ParseWithLayout(out, line, kRoutingMemberLine);
}
void ParseSubscriptionCopyLine(SubscriptionCopyLine& out, const char* line) {
    ParseWithLayout(out, line, kSubscriptionCopyLine);
}
void ParseBulkOrderLine(BulkOrderLine& out, const char* line) {
    ParseWithLayout(out, line, kBulkOrderLine);
}
void ParseBulkArrivalLine(BulkArrivalLine& out, const char* line) {
    ParseWithLayout(out, line, kBulkArrivalLine);
}
void ParseTemplateKeyLine(TemplateKeyLine& out, const char* line) {
    ParseWithLayout(out, line, kTemplateKeyLine);
}
void ParseTemplateTextLine(TemplateTextLine& out, const char* line) {
    ParseWithLayout(out, line, kTemplateTextLine);
}

void ParseTemplateLine(TemplateLine& out, const char* line) {
    if (!ParseWithLayout(out, line, kTemplateLine)) {
        return;
    }
    // The stated length is the server's word only: the text stops at the
    // line's end, and a negative length gives nothing.
    const std::string_view text = FieldOf(LineOf(line), kTemplateTextStart, std::max(out.length, 0));
    out.text.assign(text);
}

// ---- Cataloguing ----

void ParseHoldingsItemLine(HoldingsItemLine& out, const char* line) {
    ParseWithLayout(out, line, kHoldingsItemLine);
}
void ParseDigitalObjectLine(DigitalObjectLine& out, const char* line) {
    ParseWithLayout(out, line, kDigitalObjectLine);
}
void ParseFieldValueLine(FieldValueLine& out, const char* line) {
    ParseWithLayout(out, line, kFieldValueLine);
}
void ParseItemSetLine(ItemSetLine& out, const char* line) {
    ParseWithLayout(out, line, kItemSetLine);
}

// ---- Interlibrary loan ----

void ParseBorrowingRequestLine(BorrowingRequestLine& out, const char* line) {
    ParseWithLayout(out, line, kBorrowingRequestLine);
}
void ParseBorrowingDetailLine(BorrowingDetailLine& out, const char* line) {
    ParseWithLayout(out, line, kBorrowingDetailLine);
}
void ParseLendingRequestLine(LendingRequestLine& out, const char* line) {
    ParseWithLayout(out, line, kLendingRequestLine);
}
void ParseLendingDetailLine(LendingDetailLine& out, const char* line) {
    ParseWithLayout(out, line, kLendingDetailLine);
}
void ParseRequestMessageLine(RequestMessageLine& out, const char* line) {
    ParseWithLayout(out, line, kRequestMessageLine);
}

void ParsePotentialPartnerLine(PotentialPartnerLine& out, const char* line) {
    if (ParseWithLayout(out, line, kPotentialPartnerLine) && out.text44.empty()) {
        out.text44 = "N";
    }
}

void ParseRequestLogLine(RequestLogLine& out, const char* line) {
    ParseWithLayout(out, line, kRequestLogLine);
}
void ParseRequestStatusLine(RequestStatusLine& out, const char* line) {
    ParseWithLayout(out, line, kRequestStatusLine);
}
void ParseMessageKeyLine(MessageKeyLine& out, const char* line) {
    ParseWithLayout(out, line, kMessageKeyLine);
}
void ParseApduLine(ApduLine& out, const char* line) {
    ParseWithLayout(out, line, kApduLine);
}
void ParseCustomerIdLine(CustomerIdLine& out, const char* line) {
    ParseWithLayout(out, line, kCustomerIdLine);
}
