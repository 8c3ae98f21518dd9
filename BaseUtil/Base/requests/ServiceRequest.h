#pragma once
// Base of the per-service request classes and the request road that every
// operation follows: fill the record, pack it, call the server, unpack the
// reply, report the result. A service's code names only its fields and what
// it does differently (a `RequestRoad`):
//
//   class C0150Request : public RecordRequest<C0150Record>, public Singleton<C0150Request> {
//   public:
//       RequestResult& Execute(RequestResult& out, const std::string& newPassword, const std::string&
//       library) {
//           return Run(out, {.library = library}, [&] { record_->newPassword = newPassword; });
//       }
//   };
//
// A list service derives from RecordRequest<Record, ServiceListRequest>,
// overrides FetchPage, and calls RunPage and TakePage; most do that through
// the declared page layout of PagedList.h. A service of several operations
// declares them as a table (OperationTable.h); a list in a reply field is a
// declared counted list (TextList.h).
//
// Every call through Run is refused without touching the record when
//  - the same request is still waiting for its previous reply (a window
//    message handled during the wait started it again): kStatusRequestBusy;
//  - a number of the filled body does not fit its field: kStatusValueDoesNotFit.
// The header's return fields always go out as "00", "0000" and blanks, even
// when an operation sends the rest of the record as the last reply left it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "requests/ExitCleanupList.h"
#include "core/RequestResult.h"
#include "requests/ServiceRecord.h"
#include "requests/TextList.h"

namespace vorla::requests {

// Which return statuses deliver a reply whose fields the operation reads.
enum class Delivered {
    OnZero,         // 0 only (the rule)
    OnZeroOrField,  // 0 or 20 (record services that deliver with a field answer)
    OnListPage,     // 0, 91 and 92 (list pages)
    Always,         // every status, transport failures included (the record then holds the request)
    Answered,       // every status the server answered with; not a transport failure, after which
                    // the record holds the request (lists and reply fields come only from a reply)
};

// True when `status` delivers a reply under `rule`.
bool IsDelivered(Delivered rule, long status);

// What one operation does differently on the road.
struct RequestRoad {
    std::string_view subFunction{};  // empty when the service has none
    std::string library{};           // goes into the header
    std::string routingLibrary{};    // routes the call; empty: the header's library
    int cacheFlag = 0;               // non-zero lets the router answer from its reply cache
    bool blankFirst = true;          // false: send what the previous reply left in the record
    bool withExtraText = false;      // pass the reply's extra text on to the caller
    bool answersOffline = false;     // status -96 at once when the program runs offline
    Delivered delivered = Delivered::OnZero;
    // The request only reads what the server holds, so the transport may send it once
    // more on a new connection when its connection ended before any byte of the reply.
    bool onlyReads = false;
};

// The next call through Run made while this lives only reads (a page of a read
// collected page after page). Calls started from the wait pump during that call
// do not inherit it.
class ReadingCall {
  public:
    ReadingCall();
    ~ReadingCall();
    ReadingCall(const ReadingCall&) = delete;
    ReadingCall& operator=(const ReadingCall&) = delete;
};

class ServiceRequest {
  public:
    virtual ~ServiceRequest();
    ServiceRequest(const ServiceRequest&) = delete;
    ServiceRequest& operator=(const ServiceRequest&) = delete;

    const RequestResult& Result() const { return result_; }
    // True while a call of this request waits for its reply.
    bool Busy() const { return busy_; }

    // Store status, error number, flag and error text (extra text empty, or
    // the given one) and copy the whole result to `out`, which is returned.
    RequestResult& SetResult(RequestResult& out, long status, long errorNumber, std::string_view flag,
                             std::string_view errorText);
    RequestResult& SetResultWithText(RequestResult& out, long status, long errorNumber, std::string_view flag,
                                     std::string_view errorText, std::string_view extraText);

  protected:
    ServiceRequest() = default;

    // The request road. `fill` writes the body fields after the header is
    // written; `read` takes the reply fields when the status delivers them.
    RequestResult& Run(RequestResult& out, ServiceRecord& record, const RequestRoad& road,
                       const std::function<void()>& fill = {}, const std::function<void()>& read = {});

    // The refusal of a call made while Busy(): for operations that must not
    // touch their kept state before Run refuses them.
    RequestResult& RefuseBusy(RequestResult& out) { return SetResult(out, kStatusRequestBusy, 0, {}, {}); }
    // The refusal of a list, key or text that does not fit its field, made
    // before anything is sent; the error text names the field.
    RequestResult& RefuseMisfit(RequestResult& out, std::string_view field) {
        if (Busy())
            return RefuseBusy(out);
        return SetResult(out, kStatusValueDoesNotFit, 0, {}, field);
    }

    int position_ = -1;  // first position of the page held; -1 when none
    RequestResult result_;

  private:
    bool busy_ = false;
};

// The process-wide instance of a request class, created on first use and
// destroyed by the exit clean-up list.
template <class T>
class Singleton {
  public:
    static T& Instance() {
        if (!instance_) {
            instance_ = std::make_unique<T>();
            RegisterExitCleanup(&Singleton::DestroyInstance);
        }
        return *instance_;
    }
    static void DestroyInstance() { instance_.reset(); }
    static bool Exists() { return instance_ != nullptr; }

  private:
    static inline std::unique_ptr<T> instance_;
};

// A request with one record of its own (the usual case): owns the record in
// its canonical empty form and runs the road on it.
template <class R, class Base = ServiceRequest>
class RecordRequest : public Base {
  public:
    R& GetRecord() { return *record_; }
    const R& GetRecord() const { return *record_; }
    // A record of the caller's own holding what this request's record holds
    // now: two forms that share the request each keep the record they loaded,
    // and hand it back to the store calls that take one.
    std::unique_ptr<R> OwnCopy() const {
        auto copy = MakeRecord<R>();
        copy->TakeBody(*record_);
        return copy;
    }

  protected:
    RecordRequest() : record_(MakeRecord<R>()) {}
    RequestResult& Run(RequestResult& out, const RequestRoad& road, const std::function<void()>& fill = {},
                       const std::function<void()>& read = {}) {
        return Base::Run(out, *record_, road, fill, read);
    }

    std::unique_ptr<R> record_;
};

// A request whose replies are pages of a list: a header block and at most 50 items.
class ServiceListRequest : public ServiceRequest {
  public:
    static constexpr int kMaxPageItems = 50;

    // Fetches `count` entries from `first` into the page held. The base
    // version only empties the page and reports success without a call.
    virtual RequestResult& FetchPage(RequestResult& out, int first, int count);

    int Position() const { return position_; }
    // A list box that stands for the whole list moves or forgets the page it
    // holds: the position alone (-1: none), or the whole page.
    void SetPosition(int position) { position_ = position; }
    void ClearPage();
    const std::string& PageHeader() const { return pageHeader_; }
    const std::vector<std::string>& Items() const { return items_; }
    int ItemCount() const { return static_cast<int>(items_.size()); }
    long Total() const { return total_; }
    // True when the last page announced more items than it held or was broken.
    bool PageCut() const { return pageCut_; }

  protected:
    ServiceListRequest() = default;

    // Takes a delivered page: the total, and the header block (unless
    // `headerBlock` is false) followed by `itemCount` items cut from
    // `pageText` (a field `fieldWidth` wide).
    void TakePage(std::string_view pageText, std::size_t fieldWidth, long total, long itemCount,
                  LengthRule rule = LengthRule::CountsDigits, bool headerBlock = true);
    // The road of a page fetch: statuses 0, 91 and 92 deliver (or those of
    // `delivered`); `read` runs on a delivered page and the position becomes `first`.
    RequestResult& RunPage(RequestResult& out, ServiceRecord& record, RequestRoad road, int first,
                           const std::function<void()>& fill, const std::function<void()>& read,
                           Delivered delivered = Delivered::OnListPage);

  private:
    std::string pageHeader_;
    std::vector<std::string> items_;
    long total_ = 0;
    bool pageCut_ = false;
};

}  // namespace vorla::requests
