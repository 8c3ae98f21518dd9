// List line parsers: every parser of the circulation client, the shared
// dialogs and the other clients takes any line (and none) without reading past
// its end, and gives the same record for the same line.
#include <string>

#include "FuzzSupport.h"
#include "core/ClientListLineParsers.h"
#include "core/ListLineParsers.h"

namespace {

// Parses the line twice into separate records and then parses a null pointer into a third. Line
// must be default constructible and comparable with ==. A field that its == leaves out is not
// checked here.
template <class Line>
void Run(void (*parse)(Line&, const char*), const std::string& line) {
    Line first;
    parse(first, line.c_str());
    // A second record is used instead of parsing into the first again: a field that depends on
    // state kept between calls can then show up as a difference, where a reused record would only
    // be compared with itself.
    Line again;
    parse(again, line.c_str());
    FUZZ_CHECK(first == again);
    Line none;
    parse(none, nullptr);
    // A null line must leave the record equal to an empty one, so a parser may not fill in a
    // default of its own for it.
    FUZZ_CHECK(none == Line{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A line is a terminated text: it ends at its first zero byte.
    const std::string line(reinterpret_cast<const char*>(data), size);
    // No input byte chooses a parser: each one gets the whole line, so a single input exercises
    // the entire list and a saved input keeps its meaning when a parser is added. Naming the
    // record type makes a mismatched pair fail to compile.
    Run<ItemLine>(&ParseItemLine, line);
    Run<ItemHoldLine>(&ParseItemHoldLine, line);
    Run<BookingLine>(&ParseBookingLine, line);
    Run<ItemPhotoLine>(&ParseItemPhotoLine, line);
    Run<CashLine>(&ParseCashLine, line);
    Run<AddressLine>(&ParseAddressLine, line);
    Run<ReturnHoldRecord>(&ParseReturnHoldRecord, line);
    Run<HoldDeleteLine>(&ParseHoldDeleteLine, line);
    Run<LocalRecordLine>(&ParseLocalRecordLine, line);
    Run<UserHoldLine>(&ParseUserHoldLine, line);
    Run<LoanLine>(&ParseLoanLine, line);
    Run<PhotoRequestLine>(&ParsePhotoRequestLine, line);
    Run<ReadingRoomLine>(&ParseReadingRoomLine, line);
    Run<ShortLoanLine>(&ParseShortLoanLine, line);
    Run<TriggerLine>(&ParseTriggerLine, line);
    Run<PatronIdLine>(&ParsePatronIdLine, line);
    Run<MaintenanceLine>(&ParseMaintenanceLine, line);
    Run<CirculationLogLine>(&ParseCirculationLogLine, line);
    Run<ProfileLine>(&ParseProfileLine, line);
    Run<PartnerLine>(&ParsePartnerLine, line);
    Run<TitleRequestLine>(&ParseTitleRequestLine, line);
    Run<InterlibraryRequestLine>(&ParseInterlibraryRequestLine, line);
    Run<SubLibraryItemLine>(&ParseSubLibraryItemLine, line);
    Run<PermissionNodeLine>(&ParsePermissionNodeLine, line);
    Run<BatchLogLine>(&ParseBatchLogLine, line);
    Run<CourseLine>(&ParseCourseLine, line);
    Run<CourseDocLine>(&ParseCourseDocLine, line);
    Run<CourseItemLine>(&ParseCourseItemLine, line);
    Run<CourseDocDetailLine>(&ParseCourseDocDetailLine, line);
    Run<LoanSessionLine>(&ParseLoanSessionLine, line);
    // The order of these calls carries no meaning, as Run keeps its records local and hands
    // nothing on. The first failed check aborts the process, though, so parsers further down are
    // not reached for that input.
    Run<BudgetLine>(&ParseBudgetLine, line);
    Run<OrderIndexLine>(&ParseOrderIndexLine, line);
    Run<NewCancelOrderLine>(&ParseNewCancelOrderLine, line);
    Run<EdiErrorLine>(&ParseEdiErrorLine, line);
    Run<NewMessageLine>(&ParseNewMessageLine, line);
    Run<VendorLine>(&ParseVendorLine, line);
    Run<InvoiceLine>(&ParseInvoiceLine, line);
    Run<OrderClaimLine>(&ParseOrderClaimLine, line);
    Run<OrderArrivalLine>(&ParseOrderArrivalLine, line);
    Run<OrderLogLine>(&ParseOrderLogLine, line);
    Run<CurrencyLine>(&ParseCurrencyLine, line);
    Run<OrderBudgetLine>(&ParseOrderBudgetLine, line);
    Run<OrderLine>(&ParseOrderLine, line);
    Run<ItemsListLine>(&ParseItemsListLine, line);
    Run<SubscriptionLine>(&ParseSubscriptionLine, line);
    Run<SerialClaimLine>(&ParseSerialClaimLine, line);
    Run<PatternLine>(&ParsePatternLine, line);
    Run<SubscriptionPatternLine>(&ParseSubscriptionPatternLine, line);
    Run<GroupLine>(&ParseGroupLine, line);
    Run<CheckInLine>(&ParseCheckInLine, line);
    Run<RoutingListLine>(&ParseRoutingListLine, line);
    Run<RoutingMemberLine>(&ParseRoutingMemberLine, line);
    Run<SubscriptionCopyLine>(&ParseSubscriptionCopyLine, line);
    Run<BulkOrderLine>(&ParseBulkOrderLine, line);
    Run<BulkArrivalLine>(&ParseBulkArrivalLine, line);
    Run<TemplateKeyLine>(&ParseTemplateKeyLine, line);
    Run<TemplateTextLine>(&ParseTemplateTextLine, line);
    Run<TemplateLine>(&ParseTemplateLine, line);
    Run<HoldingsItemLine>(&ParseHoldingsItemLine, line);
    Run<DigitalObjectLine>(&ParseDigitalObjectLine, line);
    Run<FieldValueLine>(&ParseFieldValueLine, line);
    Run<ItemSetLine>(&ParseItemSetLine, line);
    Run<BorrowingRequestLine>(&ParseBorrowingRequestLine, line);
    Run<BorrowingDetailLine>(&ParseBorrowingDetailLine, line);
    Run<LendingRequestLine>(&ParseLendingRequestLine, line);
    Run<LendingDetailLine>(&ParseLendingDetailLine, line);
    Run<RequestMessageLine>(&ParseRequestMessageLine, line);
    Run<PotentialPartnerLine>(&ParsePotentialPartnerLine, line);
    Run<RequestLogLine>(&ParseRequestLogLine, line);
    Run<RequestStatusLine>(&ParseRequestStatusLine, line);
    Run<MessageKeyLine>(&ParseMessageKeyLine, line);
    Run<ApduLine>(&ParseApduLine, line);
    // A new parser is covered only once it has a call of its own here; nothing collects them
    // automatically.
    Run<CustomerIdLine>(&ParseCustomerIdLine, line);
    return 0;
}
