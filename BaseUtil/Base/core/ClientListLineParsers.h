#pragma once

// List line parsers of the acquisitions and serials, cataloguing and
// interlibrary-loan clients. Same contract as the parsers of
// core/ListLineParsers.h: the destination is reset to its empty values, then
// cut from the line's columns; nullptr stands for no line, and a line that
// ends before a column leaves that member empty.

#include <cstdint>
#include <string>

#include "core/Money.h"

// ---- Acquisitions and serials ----

// Budgets.
struct BudgetLine {
    std::string text0{};   // 0:50
    std::string text50{};  // 50:5
    std::string text55{};  // 55:2
    std::string text57{};  // 57:1
    bool operator==(const BudgetLine&) const = default;
};
void ParseBudgetLine(BudgetLine& out, const char* line);

// Order indexes (also shown by the cataloguing client).
struct OrderIndexLine {
    std::int32_t number0 = 0;  // 0:9
    std::int32_t number9 = 0;  // 9:5
    std::string text14{};      // 14:30
    bool operator==(const OrderIndexLine&) const = default;
};
void ParseOrderIndexLine(OrderIndexLine& out, const char* line);

// New and cancelled orders.
struct NewCancelOrderLine {
    std::int32_t number0 = 0;  // 0:9
    std::int32_t number9 = 0;  // 9:5
    bool operator==(const NewCancelOrderLine&) const = default;
};
void ParseNewCancelOrderLine(NewCancelOrderLine& out, const char* line);

// EDI errors.
struct EdiErrorLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:6
    std::int32_t number15 = 0;  // 15:9
    std::int32_t number24 = 0;  // 24:5
    std::string text29{};       // 29:20
    std::string text49{};       // 49:15
    std::int32_t number64 = 0;  // 64:5
    bool operator==(const EdiErrorLine&) const = default;
};
void ParseEdiErrorLine(EdiErrorLine& out, const char* line);

// New messages.
struct NewMessageLine {
    std::string text0{};        // 0:1
    std::int32_t number1 = 0;   // 1:9
    std::int32_t number10 = 0;  // 10:5
    std::string text15{};       // 15:15
    std::int32_t number30 = 0;  // 30:8
    bool operator==(const NewMessageLine&) const = default;
};
void ParseNewMessageLine(NewMessageLine& out, const char* line);

// Vendors.
struct VendorLine {
    std::string text0{};         // 0:20
    std::string text20{};        // 20:150
    std::int32_t formState = 0;  // the form's own, reset by every parse
    bool operator==(const VendorLine&) const = default;
};
void ParseVendorLine(VendorLine& out, const char* line);

// Invoice lines.
struct InvoiceLine {
    std::string text0{};        // 0:20
    std::string text20{};       // 20:15
    std::int32_t number35 = 0;  // 35:5
    std::int32_t number40 = 0;  // 40:9
    std::int32_t number49 = 0;  // 49:5
    bool operator==(const InvoiceLine&) const = default;
};
void ParseInvoiceLine(InvoiceLine& out, const char* line);

// Order claims.
struct OrderClaimLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:5
    std::int32_t number14 = 0;  // 14:5
    bool operator==(const OrderClaimLine&) const = default;
};
void ParseOrderClaimLine(OrderClaimLine& out, const char* line);

// Arrivals.
struct OrderArrivalLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:5
    std::int32_t number14 = 0;  // 14:3
    // The form's own, reset by every parse.
    std::int32_t formState1 = 0;
    std::int32_t formState2 = 0;
    std::int32_t formState3 = 0;
    bool operator==(const OrderArrivalLine&) const = default;
};
void ParseOrderArrivalLine(OrderArrivalLine& out, const char* line);

// The order log.
struct OrderLogLine {
    std::string text0{};         // 0:1
    std::int32_t number1 = 0;    // 1:9
    std::int32_t number10 = 0;   // 10:5
    std::string text15{};        // 15:15
    std::int32_t number30 = 0;   // 30:8
    std::string text38{};        // 38:20
    std::string text58{};        // 58:15
    std::string text73{};        // 73:15
    std::int32_t formState = 0;  // the form's own, reset by every parse
    bool operator==(const OrderLogLine&) const = default;
};
void ParseOrderLogLine(OrderLogLine& out, const char* line);

// Currencies. With no line the unit count is 1, not 0.
struct CurrencyLine {
    std::string text0{};        // 0:3
    std::int32_t number3 = 0;   // 3:8
    std::int32_t number11 = 1;  // 11:6
    std::string text17{};       // 17:50
    vorla::Rate rate{};         // 67:12, millionths
    bool operator==(const CurrencyLine&) const = default;
};
void ParseCurrencyLine(CurrencyLine& out, const char* line);

// The budgets of an order.
struct OrderBudgetLine {
    bool flag0 = false;    // 0, true when "Y"
    std::string text1{};   // 1:50
    std::string text51{};  // 51:15
    bool operator==(const OrderBudgetLine&) const = default;
};
void ParseOrderBudgetLine(OrderBudgetLine& out, const char* line);

// Orders.
struct OrderLine {
    std::int32_t number0 = 0;  // 0:9
    std::int32_t number9 = 0;  // 9:5
    std::string text14{};      // 14:30
    std::string text44{};      // 44:20
    bool flag64 = false;       // 64, true when "N"
    bool flag65 = false;       // 65, true when "N"
    bool flag66 = false;       // 66, true when "N"
    char char67 = ' ';
    std::int32_t number68 = 0;  // 68:5
    bool operator==(const OrderLine&) const = default;
};
void ParseOrderLine(OrderLine& out, const char* line);

// Items (also shown by the cataloguing client).
struct ItemsListLine {
    std::int32_t number0 = 0;    // 0:6
    std::int32_t formState = 0;  // the form's own, reset by every parse
    bool operator==(const ItemsListLine&) const = default;
};
void ParseItemsListLine(ItemsListLine& out, const char* line);

// Subscriptions.
struct SubscriptionLine {
    std::int32_t number0 = 0;    // 0:9
    std::int32_t number9 = 0;    // 9:5
    std::int32_t number14 = 0;   // 14:3
    std::int32_t number17 = 0;   // 17:9
    std::int32_t number26 = 0;   // 26:5
    std::int32_t formState = 0;  // the form's own, reset by every parse
    bool operator==(const SubscriptionLine&) const = default;
};
void ParseSubscriptionLine(SubscriptionLine& out, const char* line);

// Serial claims.
struct SerialClaimLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:6
    std::int32_t number15 = 0;  // 15:5
    bool operator==(const SerialClaimLine&) const = default;
};
void ParseSerialClaimLine(SerialClaimLine& out, const char* line);

// Prediction patterns.
struct PatternLine {
    std::string text0{};        // 0:5
    std::int32_t number5 = 0;   // 5:9
    std::string text14{};       // 14:5
    std::string text19{};       // 19:1
    std::int32_t number20 = 0;  // 20:9
    std::int32_t number29 = 0;  // 29:4
    bool operator==(const PatternLine&) const = default;
};
void ParsePatternLine(PatternLine& out, const char* line);

// The patterns of a subscription.
struct SubscriptionPatternLine {
    std::string text0{};        // 0:5
    std::int32_t number5 = 0;   // 5:9
    std::string text14{};       // 14:5
    std::string text19{};       // 19:5
    std::string text24{};       // 24:1
    std::int32_t number25 = 0;  // 25:9
    std::int32_t number34 = 0;  // 34:5
    bool operator==(const SubscriptionPatternLine&) const = default;
};
void ParseSubscriptionPatternLine(SubscriptionPatternLine& out, const char* line);

// Issue groups.
struct GroupLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:6
    std::string text15{};       // 15:20
    std::int32_t number35 = 0;  // 35:9
    std::int32_t number44 = 0;  // 44:9
    std::string text53{};       // 53:5
    std::string text58{};       // 58:5
    std::string text63{};       // 63:20
    bool operator==(const GroupLine&) const = default;
};
void ParseGroupLine(GroupLine& out, const char* line);

// Check-in.
struct CheckInLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:6
    std::int32_t number15 = 0;  // 15:5
    std::int32_t number20 = 0;  // 20:3
    bool flag23 = false;        // 23, true when "Y"
    bool operator==(const CheckInLine&) const = default;
};
void ParseCheckInLine(CheckInLine& out, const char* line);

// Routing lists.
struct RoutingListLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:5
    std::int32_t number14 = 0;  // 14:2
    bool operator==(const RoutingListLine&) const = default;
};
void ParseRoutingListLine(RoutingListLine& out, const char* line);

// The members of a routing list.
struct RoutingMemberLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:5
    std::int32_t number14 = 0;  // 14:2
    std::string text16{};       // 16:12
    bool operator==(const RoutingMemberLine&) const = default;
};
void ParseRoutingMemberLine(RoutingMemberLine& out, const char* line);

// The copies of a subscription.
struct SubscriptionCopyLine {
    std::string text0{};       // 0:5
    std::int32_t number5 = 0;  // 5:9
    bool flag14 = false;       // 14, true when "Y"
    bool operator==(const SubscriptionCopyLine&) const = default;
};
void ParseSubscriptionCopyLine(SubscriptionCopyLine& out, const char* line);

// Bulk orders.
struct BulkOrderLine {
    std::int32_t number0 = 0;  // 0:9
    std::int32_t number9 = 0;  // 9:5
    bool operator==(const BulkOrderLine&) const = default;
};
void ParseBulkOrderLine(BulkOrderLine& out, const char* line);

// Bulk arrivals.
struct BulkArrivalLine {
    std::int32_t number0 = 0;  // 0:9
    std::int32_t number9 = 0;  // 9:5
    bool operator==(const BulkArrivalLine&) const = default;
};
void ParseBulkArrivalLine(BulkArrivalLine& out, const char* line);

// Pattern templates: the key of a template.
struct TemplateKeyLine {
    std::string text0{};       // 0:5
    std::int32_t number5 = 0;  // 5:9
    bool operator==(const TemplateKeyLine&) const = default;
};
void ParseTemplateKeyLine(TemplateKeyLine& out, const char* line);

// Pattern templates: a template's text.
struct TemplateTextLine {
    std::string text0{};  // 0:200
    bool operator==(const TemplateTextLine&) const = default;
};
void ParseTemplateTextLine(TemplateTextLine& out, const char* line);

// Pattern templates: a 5-character code, then a 4-digit length and the text of that length,
// taken unchanged. The text never runs past the line's end, and a length below
// 0 gives the empty text.
struct TemplateLine {
    std::string text0{};      // 0:5
    std::string text{};       // from 9, `length` characters, unchanged
    std::int32_t length = 0;  // 5:4
    bool operator==(const TemplateLine&) const = default;
};
void ParseTemplateLine(TemplateLine& out, const char* line);

// ---- Cataloguing ----

// The items of a holdings record.
struct HoldingsItemLine {
    std::int32_t number0 = 0;  // 0:6
    bool operator==(const HoldingsItemLine&) const = default;
};
void ParseHoldingsItemLine(HoldingsItemLine& out, const char* line);

// Digital objects.
struct DigitalObjectLine {
    std::string text0{};        // 0:5
    std::int32_t number5 = 0;   // 5:9
    std::int32_t number14 = 0;  // 14:6
    std::string text20{};       // 20:1
    std::string text21{};       // 21:1
    bool operator==(const DigitalObjectLine&) const = default;
};
void ParseDigitalObjectLine(DigitalObjectLine& out, const char* line);

// The field values dialog.
struct FieldValueLine {
    std::string text0{};   // 0:10
    std::string text10{};  // 10:50
    bool operator==(const FieldValueLine&) const = default;
};
void ParseFieldValueLine(FieldValueLine& out, const char* line);

// Item sets.
struct ItemSetLine {
    std::int32_t number0 = 0;    // 0:9
    std::string text9{};         // 9:6
    std::int32_t formState = 0;  // the form's own, reset by every parse
    bool operator==(const ItemSetLine&) const = default;
};
void ParseItemSetLine(ItemSetLine& out, const char* line);

// ---- Interlibrary loan ----

// Borrowing requests.
struct BorrowingRequestLine {
    std::int32_t number0 = 0;   // 0:9
    std::string text9{};        // 9:3
    std::string text12{};       // 12:1
    std::string text13{};       // 13:20
    std::string text33{};       // 33:5
    std::int32_t number38 = 0;  // 38:8
    std::string text46{};       // 46:1
    std::int32_t number47 = 0;  // 47:9
    std::int32_t number56 = 0;  // 56:6
    std::string text62{};       // 62:12
    bool operator==(const BorrowingRequestLine&) const = default;
};
void ParseBorrowingRequestLine(BorrowingRequestLine& out, const char* line);

// The detail lists of a borrowing request.
struct BorrowingDetailLine {
    std::string text0{};        // 0:20
    std::int32_t number20 = 0;  // 20:9
    std::int32_t number29 = 0;  // 29:9
    std::string text38{};       // 38:3
    std::string text41{};       // 41:5
    bool operator==(const BorrowingDetailLine&) const = default;
};
void ParseBorrowingDetailLine(BorrowingDetailLine& out, const char* line);

// Lending requests. The last two texts are often missing from the server's lines.
struct LendingRequestLine {
    std::int32_t number0 = 0;  // 0:9
    std::string text9{};       // 9:3
    std::string text12{};      // 12:5
    std::string text17{};      // 17:20
    std::string text37{};      // 37:30
    std::string text67{};      // 67:2
    bool operator==(const LendingRequestLine&) const = default;
};
void ParseLendingRequestLine(LendingRequestLine& out, const char* line);

// The detail lists of a lending request.
struct LendingDetailLine {
    std::int32_t number0 = 0;   // 0:9
    std::int32_t number9 = 0;   // 9:6
    std::int32_t number15 = 0;  // 15:4
    std::int32_t number19 = 0;  // 19:4
    char char23 = ' ';          // 23
    bool flag23 = false;        // 23, true unless "N"
    std::int32_t number54 = 0;  // 54:5
    std::int32_t number59 = 0;  // 59:4
    bool operator==(const LendingDetailLine&) const = default;
};
void ParseLendingDetailLine(LendingDetailLine& out, const char* line);

// The message lists of the borrowing and lending request forms.
struct RequestMessageLine {
    std::int32_t number0 = 0;  // 0:9
    std::string text9{};       // 9:8
    std::string text17{};      // 17:1
    bool operator==(const RequestMessageLine&) const = default;
};
void ParseRequestMessageLine(RequestMessageLine& out, const char* line);

// Potential partners. Given a line, a blank or missing column 44 reads as "N".
struct PotentialPartnerLine {
    std::string text0{};        // 0:20
    std::string text20{};       // 20:20
    std::int32_t number40 = 0;  // 40:2
    std::int32_t number42 = 0;  // 42:2
    std::string text44{};       // 44:1
    bool operator==(const PotentialPartnerLine&) const = default;
};
void ParsePotentialPartnerLine(PotentialPartnerLine& out, const char* line);

// The request log.
struct RequestLogLine {
    std::int32_t number0 = 0;  // 0:9
    std::int32_t number9 = 0;  // 9:8
    bool operator==(const RequestLogLine&) const = default;
};
void ParseRequestLogLine(RequestLogLine& out, const char* line);

// Request states.
struct RequestStatusLine {
    std::string text0{};   // 0:10
    std::string text10{};  // 10:3
    std::string text13{};  // 13:10
    std::string text23{};  // 23:50
    bool operator==(const RequestStatusLine&) const = default;
};
void ParseRequestStatusLine(RequestStatusLine& out, const char* line);

// The messages of a request.
struct MessageKeyLine {
    std::int32_t number0 = 0;  // 0:9
    std::int32_t number9 = 0;  // 9:9
    std::string text18{};      // 18:2
    std::string text20{};      // 20:8
    bool operator==(const MessageKeyLine&) const = default;
};
void ParseMessageKeyLine(MessageKeyLine& out, const char* line);

// Protocol data units.
struct ApduLine {
    std::int32_t number0 = 0;  // 0:9
    bool operator==(const ApduLine&) const = default;
};
void ParseApduLine(ApduLine& out, const char* line);

// Customer IDs.
struct CustomerIdLine {
    std::string text0{};   // 0:20
    std::string text20{};  // 20:20
    std::string text40{};  // 40:50
    bool operator==(const CustomerIdLine&) const = default;
};
void ParseCustomerIdLine(CustomerIdLine& out, const char* line);
