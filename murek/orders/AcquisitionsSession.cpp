/*
 * Holds which library, order, serial and invoice the client is working on, and fills each
 * selection from server replies. A setter sends its request through the shared helper, which shows
 * a failure to the user, and copies reply fields into the session only after success, so a failed
 * call leaves the previous record selected. The setters return 1 for a selection made and 0 both
 * for a cleared and for a failed one. The library must be set before a record is selected, because
 * the requests carry its code. Display and logging switches are read at construction and written
 * back at destruction.
 */
#include "murek/orders/AcquisitionsSession.h"

#include <algorithm>

#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "murek/requests/InvoiceRequests.h"
#include "murek/requests/SerialFindRequests.h"

namespace vorla::murek {

namespace {

AcquisitionsSession* g_session = nullptr;

// Only a value of exactly "Y" or "y" counts as on; an empty value or a longer text such as "Yes"
// reads as off.
bool ReadSwitch(const char* key) {
    std::string value;
    ReadProgramGuiSysSetting("General", key, "Y", value, 8, 1, 0);
    return value == "Y" || value == "y";
}

// Strips trailing blanks and NUL characters; leading ones stay. Callers cut first and trim second,
// since cutting can leave new blanks at the end.
std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

// One server call between the wait calls; its failure shown.
template <class F>
bool Call(F&& call) {
    // The result is local to one call, so a status left by an earlier request cannot be mistaken
    // for this one's. The wait is ended before the error is shown.
    requests::RequestResult result;
    BeginServerWait();
    call(result);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(nullptr, result, true);
        return false;
    }
    return true;
}

}  // namespace

AcquisitionsSession* GetAcquisitionsSession() { return g_session; }
void SetAcquisitionsSession(AcquisitionsSession* session) { g_session = session; }

AcquisitionsSession::AcquisitionsSession() {
    ClearInvoice();
    ClearOrder();
    ClearSerial();
    ReadProgramGuiSysSetting("General", "FilterCheckinSublibs", "", checkInFilter_, 1001, 0, 0);
    schedules_ = ReadSwitch("SerialEnableSchedule");
    patterns_ = ReadSwitch("SerialEnablePattern");
    routing_ = ReadSwitch("SerialEnableRouting");
    logDeletions_ = ReadSwitch("SerialActivityLogDelete");
    logArrivals_ = ReadSwitch("SerialActivityLogArrive");
}

AcquisitionsSession::~AcquisitionsSession() {
    auto yn = [](bool on) { return on ? "Y" : "N"; };
    WriteProgramGuiSysSetting("General", "FilterCheckinSublibs", checkInFilter_);
    WriteProgramGuiSysSetting("General", "SerialEnableSchedule", yn(schedules_));
    WriteProgramGuiSysSetting("General", "SerialEnablePattern", yn(patterns_));
    WriteProgramGuiSysSetting("General", "SerialEnableRouting", yn(routing_));
    WriteProgramGuiSysSetting("General", "SerialActivityLogDelete", yn(logDeletions_));
    WriteProgramGuiSysSetting("General", "SerialActivityLogArrive", yn(logArrivals_));
    // Unregisters only itself: destroying a session that is not the registered one leaves the
    // global pointer alone.
    if (g_session == this)
        g_session = nullptr;
}

// Replaces the whole list of related libraries. Entries beyond kMaxRelated are dropped, and the
// order is kept because BibLibrary picks by position.
void AcquisitionsSession::SetLibrary(const std::string& code, const std::vector<std::string>& related) {
    library_ = Cut(code, 5);
    related_.clear();
    for (const std::string& entry : related) {
        if (related_.size() >= kMaxRelated)
            break;
        // Trimmed because IsRelated compares exactly: an entry "AB   " is stored as "AB" and
        // matches only that.
        related_.push_back(TrimRight(Cut(entry, 5)));
    }
}

bool AcquisitionsSession::IsRelated(const std::string& library) const {
    return !library.empty() && std::find(related_.begin(), related_.end(), library) != related_.end();
}

// With related libraries A and B, second gives B, otherwise A. With A alone both give A, and with
// none the result is empty.
std::string AcquisitionsSession::BibLibrary(bool second) const {
    if (related_.empty())
        return {};
    return second && related_.size() >= 2 ? related_[1] : related_[0];
}

// --- Order ---------------------------------------------------------------------------------------

int AcquisitionsSession::SetOrder(long documentNumber, long sequence) {
    if (documentNumber == 0) {
        orderDocument_ = 0;
        orderSequence_ = 0;
        orderType_.clear();
        orderNumber_.clear();
        orderText_.clear();
        return 0;
    }
    auto& request = C0506Request::Instance();
    if (!Call([&](requests::RequestResult& r) {
            // A sequence of -1 asks for the whole document, yet -1 itself is what the session
            // keeps as the order sequence below.
            request.Execute(r, library_, documentNumber, sequence == -1 ? C0506Request::kWholeDocument : sequence);
        }))
        return 0;
    const auto& reply = request.GetRecord();
    orderDocument_ = documentNumber;
    orderSequence_ = sequence;
    orderType_ = Cut(reply.orderType, 1);
    orderNumber_ = TrimRight(Cut(reply.orderNumber, 30));
    orderText_ = TrimRight(Cut(reply.description, 200));
    return 1;
}

// --- Serial --------------------------------------------------------------------------------------

int AcquisitionsSession::SetSerial(long documentNumber) {
    if (documentNumber == 0) {
        serialDocument_ = 0;
        subscriptionSequence_ = 0;
        subscriptionKey_ = 0;
        itemKey_ = 0;
        serialText_.clear();
        return 0;
    }
    auto& request = C0339Request::Instance();
    if (!Call([&](requests::RequestResult& r) { request.Execute(r, library_, documentNumber, 0); }))
        return 0;
    serialDocument_ = documentNumber;
    // Choosing a serial as a whole drops the subscription and item chosen before, even when the
    // document is the same.
    subscriptionSequence_ = 0;
    subscriptionKey_ = 0;
    itemKey_ = 0;
    serialText_ = TrimRight(Cut(request.Description(), 255));
    return 1;
}

int AcquisitionsSession::SetSerialItem(long documentNumber, long itemKey) {
    if (documentNumber == 0)
        return SetSerial(0);
    auto& request = C0339Request::Instance();
    if (!Call([&](requests::RequestResult& r) { request.Execute(r, library_, documentNumber, 0); }))
        return 0;
    // Compared before serialDocument_ is overwritten. With subscription 3 of document 120
    // selected, an item of 120 keeps subscription 3, while an item of 121 resets it to 0.
    if (documentNumber != serialDocument_) {
        subscriptionSequence_ = 0;
        subscriptionKey_ = 0;
    }
    serialDocument_ = documentNumber;
    itemKey_ = itemKey == -1 ? 0 : itemKey;
    serialText_ = TrimRight(Cut(request.Description(), 255));
    return 1;
}

// Takes the keys as given, without asking the server. A sequence of 0 or -1 means no subscription,
// and the key passed with it is then ignored.
int AcquisitionsSession::SetSerialKeys(long documentNumber, long subscriptionSequence, long subscriptionKey) {
    if (documentNumber == 0) {
        SetSerial(0);
        return 0;
    }
    serialDocument_ = documentNumber;
    if (subscriptionSequence != -1 && subscriptionSequence != 0) {
        subscriptionSequence_ = subscriptionSequence;
        subscriptionKey_ = subscriptionKey;
    } else {
        subscriptionSequence_ = 0;
        subscriptionKey_ = 0;
    }
    return 1;
}

// --- Invoice -------------------------------------------------------------------------------------

int AcquisitionsSession::SetInvoice(const std::string& vendorCode, const std::string& invoiceNumber, int mode) {
    if (vendorCode.empty()) {
        vendorCode_.clear();
        invoiceNumber_.clear();
        invoiceSelectedNew_ = false;
        invoiceNewForForm_ = false;
        invoiceText_.clear();
        return 0;
    }
    invoiceMode_ = mode;
    auto& request = C0510Request::Instance();
    if (!Call([&](requests::RequestResult& r) { request.Execute(r, library_, vendorCode, invoiceNumber, 0, ""); }))
        return 0;
    bool createdNow = false;
    // The first call only looked the invoice up. It is created by a second call, after the user
    // agrees; answer 2 leaves the earlier selection in place.
    if (!request.Existed()) {
        if (ShowMessage(nullptr, "InvoiceCreate", "s s", {vendorCode, invoiceNumber}) == 2)
            return 0;
        std::string department;
        ReadProgramSetting("Invoice", "ApprovalDep", "", department, 21, 1, 0);
        if (!Call([&](requests::RequestResult& r) {
                request.Execute(r, library_, vendorCode, invoiceNumber, 1, department);
            }))
            return 0;
        createdNow = true;
    }
    // Read only now because the same request object may have run twice: after a creation, the
    // record and note are those of the second reply.
    const C0510Record& reply = request.GetRecord();
    const std::string note = TrimRight(request.Note());
    if (!note.empty() && ShowMessage(nullptr, "InvoiceVendorNote", "s", {note}) == 2) {
        // Given up: an invoice made a moment ago for this choice goes again.
        if (createdNow) {
            auto& invoice = C0511Request::Instance();
            Call([&](requests::RequestResult& r) { invoice.Delete(r, library_, vendorCode, invoiceNumber); });
        }
        return 0;
    }
    const std::string status = Cut(request.StatusCharacter(), 1);
    // Either state only informs the user and the selection goes on. When both apply, just the
    // denial is shown.
    if (request.Denied())
        ShowMessage(nullptr, "InvoiceDenied", "s", {status});
    else if (request.Frozen())
        ShowMessage(nullptr, "InvoiceFreeze", "s", {status});
    vendorCode_ = Cut(vendorCode, 20);
    // The server's form of the number wins; the caller's is used when the reply has none.
    invoiceNumber_ = TrimRight(Cut(reply.invoiceNumber.empty() ? invoiceNumber : reply.invoiceNumber, 15));
    // True for an invoice created in this call, whatever the second reply says about its
    // existence.
    invoiceSelectedNew_ = !request.Existed() || createdNow;
    invoiceNewForForm_ = invoiceSelectedNew_;
    invoiceText_ = TrimRight(Cut(reply.description, 200));
    return 1;
}

}  // namespace vorla::murek
