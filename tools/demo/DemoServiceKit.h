#pragma once
// What every family of demo services shares: the context a handler runs in, the
// typed unpack-serve-pack step through the clients' own record declarations, the
// refusal of a request, the pieces of server-composed lines, and the rows of the
// dispatch table each family adds to.
#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/DateFormatter.h"
#include "core/Money.h"
#include "requests/ServiceRecord.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoRequestFields.h"
#include "tools/demo/DemoServices.h"

namespace vorla::requests {
struct C0138Record;
struct TableFile;
}
#include "tools/wire/ListLines.h"

namespace vorla::demo::service {

constexpr const char* kDemoLibrary = "DEMO";
constexpr const char* kServerVersion = "Vorla demo server 2";

inline std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A padded wire text without its padding: trailing blanks and tabs and leading
// blanks cut (TrimmedRight: only the trailing ones).
inline std::string TrimmedRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}
inline std::string Trimmed(std::string text) {
    text = TrimmedRight(std::move(text));
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// A fixed-width column of a server-composed line.
inline std::string Column(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}
inline std::string Digits(long long value, std::size_t width) {
    char printed[32];
    std::snprintf(printed, sizeof printed, "%0*lld", static_cast<int>(width), value);
    std::string out = printed;
    return out.size() > width ? out.substr(out.size() - width) : out;
}

// The date and time styles the library hands the client when it connects. Every
// date the server composes into a list line or a panel takes the form these give,
// through the clients' own formatting, so a date reads the same wherever it shows.
constexpr int kDateStyle = 2;  // 14-01-2027
constexpr int kTimeStyle = 1;  // 23:59
inline std::string ShownDate(long date) {
    return date > 0 ? FormatDateInStyle(Digits(date, 8), kDateStyle) : std::string();
}
inline std::string ShownTime(long hour) { return FormatTimeInStyle(Digits(hour, 4), kTimeStyle); }
inline std::string ShownDateTime(long date, long hour) {
    return date > 0 ? ShownDate(date) + " " + ShownTime(hour) : std::string();
}

// Appends one entry of a reply text list: its four-digit length (its own
// digits counted) and its text. False when the field would overflow.
inline bool AppendEntry(std::string& field, std::size_t fieldWidth, const std::string& text) {
    const std::size_t length = text.size() + 4;
    if (length > 9999 || field.size() + length > fieldWidth)
        return false;
    field += Digits(static_cast<long long>(length), 4) + text;
    return true;
}

// The reading direction of the list lines composed for the request being served: that of
// the client's interface language ('R' right to left, else 'L'), as the clients compose
// their own lines. Set around each service's handler on its thread.
inline char& ReplyDirectionSlot() {
    thread_local char direction = 'L';
    return direction;
}
inline char ReplyDirection() {
    return ReplyDirectionSlot();
}
class ScopedReplyDirection {
  public:
    explicit ScopedReplyDirection(char direction) : previous_(ReplyDirectionSlot()) {
        ReplyDirectionSlot() = direction == 'R' ? 'R' : 'L';
    }
    ~ScopedReplyDirection() { ReplyDirectionSlot() = previous_; }
    ScopedReplyDirection(const ScopedReplyDirection&) = delete;
    ScopedReplyDirection& operator=(const ScopedReplyDirection&) = delete;

  private:
    char previous_;
};

// A line of a client list box: its columns, then the fixed fields the client reads
// (or nothing, on a heading line), in the reading direction of the client's language.
inline std::string ListLine(std::vector<wire::ListColumn> columns, const std::string& trailer = {}) {
    return wire::ComposeListLine(columns, trailer, ReplyDirection());
}

struct Outcome {
    long status = kStatusOk;
    std::string errorText;
    std::string statusText;
    long errorNumber = 0;  // with status 20: the form position of the field
};

class Context {
  public:
    Context(DemoDatabase& db, long today, long hour) : db(db), today(today), hour(hour) {}
    DemoDatabase& db;
    long today, hour;
    std::string user;  // the verified login the request is served for (upper case); empty: none

    Outcome Fail(const std::string& key, const std::string& detail = {}) {
        std::string text = db.ReplyText(key);
        if (!detail.empty())
            text += ": " + detail;
        return {kStatusFailed, text, key};
    }
};

// Runs `change` (true when it did its part) in one transaction, rolled back when it or
// the commit fails; the failure's text ("not stored" when the database gave none), or
// empty when the change is stored.
template <class F>
std::string ChangeInTransaction(Context& c, F&& change) {
    if (!c.db.Begin())
        return c.db.LastError();
    if (!change() || !c.db.Commit()) {
        const std::string why = c.db.LastError();
        c.db.Rollback();
        return why.empty() ? "not stored" : why;
    }
    return {};
}

// Whether the code table `table` holds `code`.
inline bool HasCode(Context& c, const char* table, const std::string& code) {
    return c.db.QueryOne("SELECT 1 FROM code_table WHERE name = ? AND code = ?", {table, code}).has_value();
}

// The server's clock as a stamp (YYYYMMDDHHMMSS), `minutes` on from now.
std::string ClockStamp(const Context& c, long minutes = 0);
// The stamp after `stamp` by one second (two changes in one minute still differ).
std::string NextStamp(const std::string& stamp);
// How long a lock lasts: the minutes of a setup variable (60 when unset or out of
// bounds).
long LockMinutes(Context& c, const std::string& setting);

using Handler = std::function<ServiceAnswer(Context&, const std::string& image, const std::string& sub)>;

// Unpacks the request into its service's record, lets `serve` answer it and
// packs the reply with the header's return fields.
inline ServiceAnswer Refuse(const std::string& image, long status, const std::string& text,
                            const std::string& statusText);
// A request whose number field holds no number, refused with the field's name.
ServiceAnswer RefuseMisplacedNumber(const std::string& image, const std::string& field);

template <class R, class F>
ServiceAnswer Typed(const std::string& image, F&& serve) {
    if (const std::string field = MisplacedNumber(NumberPlacesOf<R>(), image); !field.empty())
        return RefuseMisplacedNumber(image, field);
    auto record = requests::MakeRecord<R>();
    record->SetImage(image);
    record->Unpack();
    Outcome outcome = serve(*record);
    record->header.returnStatus = outcome.status;
    record->header.errorNumber = outcome.errorNumber;
    record->header.flag.clear();
    record->header.errorText = outcome.errorText;
    record->Pack();
    ServiceAnswer answer;
    answer.record = record->Image();
    answer.statusText =
        outcome.statusText.empty() ? (outcome.status == 0 ? "OK" : "FAILED") : outcome.statusText;
    return answer;
}

// The request image sent back with a failure status and a text naming why.
inline ServiceAnswer Refuse(const std::string& image, long status, const std::string& text,
                            const std::string& statusText) {
    std::string body = image;
    if (body.size() < static_cast<std::size_t>(requests::kHeaderLength))
        body.resize(static_cast<std::size_t>(requests::kHeaderLength), ' ');
    requests::ServiceRecordHeader header;
    requests::UnpackLayout(header, body.data());
    header.returnStatus = status;
    header.errorNumber = 0;
    header.flag.clear();
    header.errorText = text;
    header.extraText.clear();
    requests::PackLayout(header, body.data());
    return {false, body, statusText, {}};
}

struct ServiceEntry {
    int wireLength;
    std::vector<std::string> subFunctions;  // those served; {"*"} any
    Handler handler;
};
using ServiceRow = std::pair<std::string, ServiceEntry>;

// The rows of each family of services kept in its own file.
std::vector<ServiceRow> CatalogScanServices();
std::vector<ServiceRow> SearchServices();
std::vector<ServiceRow> PatronServices();
std::vector<ServiceRow> StaffServices();
std::vector<ServiceRow> BatchServices();
std::vector<ServiceRow> JobServices();
std::vector<ServiceRow> FileServices();
std::vector<ServiceRow> ShellServices();
std::vector<ServiceRow> PatronRecordServices();
std::vector<ServiceRow> CatalogServices();
// The title of a record the cataloguing client stored (empty when there is none).
std::string StoredRecordTitle(DemoDatabase& db, long doc);
// The holdings, objects, history and value lists around the record editors.
std::vector<ServiceRow> EditorPaneServices();
std::vector<ServiceRow> AcquisitionsServices();
std::vector<ServiceRow> SerialsServices();
std::vector<ServiceRow> InterlibraryServices();
std::vector<ServiceRow> AdministrationServices();
std::vector<ServiceRow> ArrivalServices();
std::vector<ServiceRow> InvoiceServices();
std::vector<ServiceRow> CourseServices();
// Course reserve's part of the desk's services: C0169 of a course document reads its
// catalogue document (0 when there is none).
long CourseCatalogueDocument(Context& c, long courseDocument);
std::vector<ServiceRow> ItemFormServices();
// What reading an item form's stored item found: the item, no such item, or a damaged
// row, whose stored record body is not a whole record. Of a damaged row only its own
// columns are read (barcode, sub-library, status, order number, copy); it is never stored
// back, which would put a blank record over it.
enum class StoredItem { Loaded, Missing, Damaged };
// An item form's stored item into the record, and the record stored back; the caller
// holds the transaction.
StoredItem LoadItemRecord(Context& c, requests::C0138Record& r, long doc, long seq);
bool StoreItemRecord(Context& c, requests::C0138Record& r);
// The refusal of item doc/seq, whose stored form is damaged.
Outcome DamagedItemForm(Context& c, long doc, long seq);
// Where the desk places an item, as a change at the desk sets it: each value given (an
// empty text included); one not given stays as it is.
struct DeskItemPlace {
    std::optional<std::string> subLibrary, status, processStatus, collection, location, secondLocation,
        depository;
};
// The item's form, when the forms keep the item, takes the values of `place` given; the
// form's other fields stay as they were. Inside the caller's transaction; an item the forms
// do not keep is left alone (true). A damaged form is left as it is too, but the desk's
// change is then to be refused: false with `damaged` set.
bool ItemFormFollowsDesk(Context& c, long doc, long seq, const DeskItemPlace& place, bool& damaged);
// The items an order's arrival brings when the order was made with "Create items": `count`
// new items of record `doc` for the order, in the sub-library and collection given, each
// with a barcode of its own, on the forms' and the desk's lists; inside the caller's
// transaction. False with why.
bool AddOrderItems(Context& c, long doc, const std::string& orderNumber, const std::string& subLibrary,
                   const std::string& collection, long count, std::string& why);
// The cataloguing client's items set (C0917): its lines, its XML file and the upload.
std::vector<ServiceRow> ItemsSetServices();
// The acquisitions client's EDI errors and trigger messages.
std::vector<ServiceRow> AdminListServices();
// The desk's refusals, reading room and reports.
std::vector<ServiceRow> ShelfServices();
// The server's error dictionaries of the error navigator.
std::vector<ServiceRow> ErrorDictionaryServices();
// The acquisitions client's vendors page and readers' requests.
std::vector<ServiceRow> VendorServices();
// The interlibrary partners' list and records.
std::vector<ServiceRow> PartnerServices();
// The library's opening-hours table.
std::vector<ServiceRow> HoursServices();
// The cataloguing client's item tree counts and navigation tree.
std::vector<ServiceRow> HoldingsServices();
// The digital objects of the Items tab and their storage area.
std::vector<ServiceRow> ObjectServices();
// The record editor's record locks.
std::vector<ServiceRow> EditorLockServices();
std::vector<ServiceRow> ConvertServices();
// The shared pick lists' keyword search, record finds and vendor information page.
std::vector<ServiceRow> PickListServices();
// The translator's dictionaries: their file locks (C0187); their list as C0180 "GET-D"
// gives it (the count); and whether the file service takes an upload to `path` (empty)
// or refuses it (the refusal word): into the dictionaries' folder only to a lock's own path.
std::vector<ServiceRow> TranslatorServices();
long ListTranslatorFiles(Context& c, std::array<requests::TableFile, 10>& files);
std::string TranslatorUploadRefusal(Context& c, const std::string& path);
// The status text of an answer that leaves the request to the one registered before for
// the same service (a failure when there is none).
inline constexpr const char* kPassOn = "PASS-ON";

// The patron's local records as list lines (C0438 "PELVO"); the count with the heading.
long LocalRecordLines(Context& c, const std::string& patronId, std::string& field, std::size_t width);
// The patron's account as its cash page shows it: the balance the open transactions leave,
// the transferred sum and the open fines (positive while owed).
struct CashTotals {
    vorla::Money balance{}, transferred{}, fines{};
};
CashTotals TotalsOf(Context& c, const std::string& patron);
// The server file of the patron's picture (empty: none).
std::string PatronPictureFile(Context& c, const std::string& patronId);

// A printout the server composed from its tables: a plain-text print file of `lines`
// kept in the printout table under `kind` (the server's own word) and `subject` (what it
// is about), written into the served folder; the name the client fetches
// ("print/<kind>-<n>-<random hex>.txt"), empty when the server serves no files (nothing
// to fetch), none when it could not be stored or was refused (PrintoutRefused says why).
// With `plainName` the file is at the served folder's top, for the clients that take
// only a plain file name.
std::optional<std::string> StorePrintout(Context& c, const std::string& kind, const std::string& subject,
                                         const std::vector<std::string>& lines, bool plainName = false);
// The same for a text made whole by the caller (a page), under "print/<kind>-<n>.<extension>".
std::optional<std::string> StoreServedPrint(Context& c, const std::string& kind, const std::string& subject,
                                            const std::string& extension, const std::string& text,
                                            bool plainName = false);

// The most a patron's cash balance may come to either way, in hundredths: the patron
// records' balance field holds ten digits.
inline constexpr long long kMostCashBalance = 9'999'999'999;
// A patron's cash balance in hundredths (negative: owed by the patron).
long long CashBalanceHundredths(Context& c, const std::string& patron);

// Why the last printout of this thread was not made (made faster than a desk prints them,
// or the folders full); empty when it was. A failed answer of a request that met it says so
// (ExplainRefusedPrintout, which clears it).
std::string& PrintoutRefused();
void ExplainRefusedPrintout(ServiceAnswer& answer);

// An item whose label is printed: from the desk's items, the acquisitions forms' items
// or the serial issues, by key or by barcode (none: no such item).
struct LabelItem {
    long doc = 0, seq = 0;
    std::string barcode, subLibrary, title;
};
std::optional<LabelItem> FindLabelItem(Context& c, long doc, long seq);
std::optional<LabelItem> FindLabelItem(Context& c, const std::string& barcode);
// The labels of `items`, in their order, as a print file (as StorePrintout names it).
std::optional<std::string> StoreItemLabels(Context& c, const std::vector<LabelItem>& items);
// The patron of the borrowing request `number` as a slip names them: the id and the
// name (empty when there is no such request).
std::string BorrowingRequestPatron(Context& c, long number);
// The renewal slip: the patron, what was renewed and when it is due now, as a print file
// about `subject` (as StorePrintout names it).
std::optional<std::string> StoreRenewalSlip(Context& c, const std::string& subject, const std::string& patron,
                                            const std::string& renewed, const std::string& due);

// Short loans: an item's slots, a patron's request of one and the desk's list; an
// item's short-loan number (0: an ordinary item).
std::vector<ServiceRow> ShortLoanServices();
long ShortLoanNumber(Context& c, long doc, long seq);
// The document display and brief list of the search forms' older road, and the
// auto-input conversion.
std::vector<ServiceRow> DocumentDisplayServices();
// A holdings record's linked bibliographic record and a record's union-catalogue registration.
std::vector<ServiceRow> CatalogLinkServices();

// The slip of a booking as a print file (none: no such booking, or it could not be stored).
std::optional<std::string> StoreBookingSlip(Context& c, long doc, long seq, long bookingSeq);

// C0429 "LETTER" and "PRINT": the hold letters and slips.
ServiceAnswer HoldLetter(Context& c, const std::string& image, const std::string& sub);

// C0104 without sub-function: a code table as list lines.
ServiceAnswer CodeListLines(Context& c, const std::string& image);

// The history text of a serial's issue (C0152); false when there is no such issue.
bool SerialIssueHistory(Context& c, long doc, long item, std::string& text);
// A predicted issue stored as an expected issue of the title (once: an issue of the same
// text and date is kept). Inside the caller's transaction.
bool AddExpectedIssue(Context& c, long doc, long date, const std::string& text,
                      const std::array<std::string, 2>& enumeration);
// The prediction pattern services.
std::vector<ServiceRow> PatternServices();
// Subscription copies, holdings links, routing lists, serial claims and budget transactions.
std::vector<ServiceRow> SubscriptionServices();

}  // namespace vorla::demo::service
