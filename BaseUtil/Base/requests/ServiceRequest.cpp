#include "requests/ServiceRequest.h"

#include <algorithm>
#include <utility>

#include "requests/RequestContext.h"

namespace vorla::requests {

namespace {

// Set by RunPage and ReadingCall for the Run that follows: that request only reads,
// so the transport may send it once more when its connection ended before any reply.
bool g_pageRead = false;

std::string Bounded(std::string_view text, std::size_t limit) {
    return std::string(text.substr(0, limit));
}

std::int32_t ToInt32(long value) {
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

}  // namespace

ReadingCall::ReadingCall() { g_pageRead = true; }

// A call that never reached Run must not hand its mark to a later one.
ReadingCall::~ReadingCall() { g_pageRead = false; }

bool IsDelivered(Delivered rule, long status) {
    switch (rule) {
        case Delivered::OnZero:
            return status == 0;
        case Delivered::OnZeroOrField:
            return status == 0 || status == kStatusFieldError;
        case Delivered::OnListPage:
            return status == 0 || status == kStatusListMore || status == kStatusListEnd;
        case Delivered::Always:
            return true;
        case Delivered::Answered:
            return status >= 0;
    }
    return false;
}

ServiceRequest::~ServiceRequest() = default;

RequestResult& ServiceRequest::SetResult(RequestResult& out, long status, long errorNumber,
                                         std::string_view flag, std::string_view errorText) {
    return SetResultWithText(out, status, errorNumber, flag, errorText, {});
}

RequestResult& ServiceRequest::SetResultWithText(RequestResult& out, long status, long errorNumber,
                                                 std::string_view flag, std::string_view errorText,
                                                 std::string_view extraText) {
    result_.status = ToInt32(status);
    result_.errorNumber = ToInt32(errorNumber);
    result_.flag = Bounded(flag, RequestResult::kFlagLength);
    result_.errorText = Bounded(errorText, RequestResult::kErrorTextLength);
    result_.extraText = Bounded(extraText, RequestResult::kExtraTextLength);
    out = result_;
    return out;
}

RequestResult& ServiceRequest::Run(RequestResult& out, ServiceRecord& record, const RequestRoad& road,
                                   const std::function<void()>& fill, const std::function<void()>& read) {
    // Taken first, so that no later call inherits it.
    const bool onlyReads = std::exchange(g_pageRead, false) || road.onlyReads;
    // Refused before anything is touched: the call under way owns the record.
    if (busy_)
        return RefuseBusy(out);
    if (road.answersOffline && IsOffline())
        return SetResult(out, kStatusOffline, 0, {}, {});

    RequestContext& context = CurrentRequestContext();
    if (road.blankFirst)
        record.Clear();

    auto& head = record.header;
    head.serviceCode = std::string(record.ServiceCode());
    head.subFunction = std::string(road.subFunction);
    head.libraryCode = road.library;
    head.language = context.InterfaceLanguage();
    head.staffUser = context.StaffUser();
    head.staffPassword = context.StaffPassword();
    // A request's return fields are always blank: a record sent as the last
    // reply left it must not carry that reply's status (or a transport
    // status) back to the server.
    head.returnStatus = 0;
    head.errorNumber = 0;
    head.flag.clear();
    head.errorText.clear();
    head.extraText.clear();
    if (fill)
        fill();
    if (const auto misfit = record.BodyMisfit(); !misfit.empty())
        return SetResult(out, kStatusValueDoesNotFit, 0, {}, misfit);
    record.Pack();

    std::string image = record.Image();
    const std::string& routing = road.routingLibrary.empty() ? road.library : road.routingLibrary;
    busy_ = true;
    const int transport = onlyReads ? context.CallReadingService(routing, image, road.cacheFlag)
                                    : context.CallService(routing, image, road.cacheFlag);
    busy_ = false;
    // After a transport failure the buffer still holds the request. The image
    // stays one record long whatever came back: a longer reply is cut, a
    // shorter one leaves blanks after it.
    record.SetImage(image);
    record.Unpack();
    if (transport < 0)
        head.returnStatus = transport;

    if (IsDelivered(road.delivered, head.returnStatus) && read)
        read();

    if (road.withExtraText)
        return SetResultWithText(out, head.returnStatus, head.errorNumber, head.flag, head.errorText,
                                 head.extraText);
    return SetResult(out, head.returnStatus, head.errorNumber, head.flag, head.errorText);
}

void ServiceListRequest::ClearPage() {
    position_ = -1;
    pageHeader_.clear();
    items_.clear();
    total_ = 0;
    pageCut_ = false;
}

RequestResult& ServiceListRequest::FetchPage(RequestResult& out, int, int) {
    // The emptied page holds no items: an item count of `count` would stand
    // for items that are not there, and a failed fetch would leave it so.
    ClearPage();
    return SetResult(out, 0, 0, {}, {});
}

void ServiceListRequest::TakePage(std::string_view pageText, std::size_t fieldWidth, long total,
                                  long itemCount, LengthRule rule, bool headerBlock) {
    total_ = total;
    const long header = headerBlock ? 1 : 0;
    const long items = itemCount < 0 ? 0 : std::min<long>(itemCount, kMaxPageItems + 1);
    auto cut = SplitTextList(pageText, fieldWidth, items + header,
                             static_cast<std::size_t>(kMaxPageItems + header), rule);
    pageCut_ = cut.broken || cut.truncated;
    items_.clear();
    pageHeader_.clear();
    if (cut.entries.empty())
        return;
    auto first = cut.entries.begin();
    if (headerBlock)
        pageHeader_ = std::move(*first++);
    items_.assign(std::make_move_iterator(first), std::make_move_iterator(cut.entries.end()));
}

RequestResult& ServiceListRequest::RunPage(RequestResult& out, ServiceRecord& record, RequestRoad road,
                                           int first, const std::function<void()>& fill,
                                           const std::function<void()>& read, Delivered delivered) {
    road.delivered = delivered;
    road.cacheFlag = 0;
    // A page of a list only reads what the server holds.
    g_pageRead = true;
    return Run(out, record, road, fill, [&] {
        if (read)
            read();
        position_ = first;
    });
}

}  // namespace vorla::requests
