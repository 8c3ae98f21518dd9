// The acquisitions frame's searches from the bars, the records other programs ask it
// to open, its utility commands and the external-services menu.
#include <algorithm>
#include <cctype>

#include "acquisitions/requests/ItemsListRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/BidiText.h"
#include "forms/PromptDialogs.h"
#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/orders/FrameMenu.h"
#include "murek/requests/SerialFindRequests.h"
#include "picklists/FastCatDlg.h"
#include "picklists/VendorListDlg.h"
#include "print/PrintManager.h"
#include "requests/FindServices.h"
#include "requests/ItemLookupServices.h"
#include "search/SearchTreePageSet.h"
#include "shell/BrowserStart.h"

namespace vorla::murek {

namespace win = vorla::win;

namespace {

constexpr int kAccepted = 0;
// The request is well formed, but no library is selected or its library is not served here.
constexpr int kNotServed = -5;
// The code is unknown or the text does not follow the layout.
constexpr int kRefused = -3;
// Used by the ADM-SYS searches when the typed text gives no record number, since 0 stands for no
// document in the session.
constexpr const char* kNoDocument = "999999999";

// Reads exactly width digits; blanks and signs fail. After a failure value may hold part of the
// number, so it counts only when the result is true.
bool DigitsAt(const std::string& text, std::size_t from, std::size_t width, long& value) {
    if (text.size() < from + width)
        return false;
    value = 0;
    for (std::size_t i = from; i < from + width; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Cuts trailing zero characters as well as blanks, so a padded field that is blank comes out
// empty.
std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

// A record number typed into a bar: digits only, at most nine; 0 for anything else.
long RecordNumber(const std::string& text) {
    // "000123" gives 123, while "12a", an empty text and ten digits give 0. The limit of nine
    // digits keeps the value within a 32-bit long.
    long value = 0;
    if (text.empty() || text.size() > 9 || !DigitsAt(text, 0, text.size(), value))
        return 0;
    return value;
}

// Runs one request inside the server wait and shows its failure after the wait has ended. A caller
// that gets false has nothing left to report and can simply return.
template <class F>
bool ServerCall(win::Window* owner, F&& call) {
    requests::RequestResult result;
    BeginServerWait();
    call(result);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(owner, result, true);
        return false;
    }
    return true;
}

// A request of another program, read whole: the library, the number and (51, 61) the
// sequence. False when the text is short of its layout or a field is not digits.
struct OpenRequest {
    std::string library;
    long number = 0;
    // -1 asks by document alone, as in AcquisitionsSession::SetOrder.
    long sequence = -1;
};
bool ReadOpenRequest(int code, const std::string& text, OpenRequest& out) {
    const bool withSequence = code == AcquisitionsMainFrame::kOpenOrder || code == AcquisitionsMainFrame::kOpenSerial;
    // The layout is five characters of library, a comma and nine digits, then for two of the codes
    // a comma and six digits. "ABC  ,000000120,000003" gives library ABC, number 120 and sequence
    // 3. The length is tested first, so that text[5] exists.
    if (text.size() < 15 || text[5] != ',' || !DigitsAt(text, 6, 9, out.number))
        return false;
    out.library = TrimRight(text.substr(0, 5));
    if (out.library.empty())
        return false;
    if (withSequence) {
        long sequence = 0;
        if (text.size() < 22 || text[15] != ',' || !DigitsAt(text, 16, 6, sequence))
            return false;
        // Six zeros mean that no sequence was given, which is turned into -1.
        out.sequence = sequence == 0 ? -1 : sequence;
    }
    return true;
}

}  // namespace

bool AcquisitionsMainFrame::SecondBib() {
    std::string value;
    ReadProgramSetting("LibraryRelation", "SecondBib", "N", value, 101, 1, 0);
    // Anything but a capital "Y" counts as no.
    return value == "Y";
}

bool AcquisitionsMainFrame::BibLibraryForSearch(std::string& library) {
    // With the setting on but a single related library, BibLibrary still returns the first one.
    library = session_->BibLibrary(SecondBib());
    if (library.empty()) {
        // Without a related library there is nowhere to search.
        ShowMessage(this, "LibListEmpty", "");
        return false;
    }
    return true;
}

void AcquisitionsMainFrame::ShowSetInSearchTab(long setNumber, const std::string& library) {
    auto& find = requests::C1011Request::Instance();
    // Loads the set into this request even when another request found it, as for a serial's order
    // number, because CurrentSet below is read from here.
    if (!ServerCall(this, [&](requests::RequestResult& r) { find.LoadSet(r, library, setNumber); }))
        return;
    if (HasBothViews() == 1)
        ShowMainTab(kSearchTab, -1);
    // A page set of another type is left alone; the search tab then shows no new list.
    if (auto* pages = dynamic_cast<SearchTreePageSet*>(searchPages_.get()))
        pages->ShowSetInBrief(find.CurrentSet());
}

// --- Order bar -----------------------------------------------------------------------------------

void AcquisitionsMainFrame::OnOrderBarGo() {
    if (!HasLibrary() || !orderBar_)
        return;
    const std::string code = orderBar_->IndexCode();
    // Tested before the "BIB-" prefix, which this code has too; the other way round a record
    // number would be searched as index text.
    if (code == "BIB-SYS") {
        std::string bib;
        if (!BibLibraryForSearch(bib))
            return;
        long adm = 0;
        const long number = RecordNumber(orderBar_->SearchText(10));
        // The typed number belongs to the bibliographic library. It must first be turned into a
        // document of the working library, and adm is used when that reports 1.
        if (requests::FindAdmDocument(this, session_->Library(), bib, number, adm) == 1)
            OpenOrder(adm, -1);
    } else if (code.rfind("BIB-", 0) == 0) {
        FindByBibIndex(code, false);
    } else if (code == "ADM-SYS") {
        long number = RecordNumber(orderBar_->SearchText(10));
        // Text that is no number is still passed on as a document to open, not dropped silently.
        if (number == 0)
            number = std::stol(kNoDocument);
        OpenOrder(number, -1);
    } else {
        FindOrderByIndex(code);
    }
}

void AcquisitionsMainFrame::FindOrderByIndex(const std::string& indexCode) {
    const std::string text = orderBar_ ? orderBar_->SearchText(35) : std::string();
    auto& request = C0505Request::Instance();
    if (!ServerCall(this, [&](requests::RequestResult& r) { request.Execute(r, session_->Library(), indexCode, text); }))
        return;
    // N means that no entry was found and M that there were several. With any other flag the
    // request's document and sequence are opened.
    const std::string flag = request.Flag();
    if (flag == "N" || flag == "M") {
        // Answer 1 takes the user to the index list at the typed text; any other answer leaves
        // everything as it is.
        if (ShowMessage(this, flag == "N" ? "NoIndexEntry" : "NoSingleIndexEntry", "") == 1) {
            indexPages_->SearchIndex(session_->Library(), indexCode, text, flag == "N" ? "N" : "Y");
            ShowMainTab(kIndexTab, 1);
        }
        return;
    }
    OpenOrder(request.DocumentNumber(), request.OrderSequence());
}

void AcquisitionsMainFrame::FindByBibIndex(const std::string& indexCode, bool serial) {
    // The order and the serial bar share this search; the flag picks the bar here and the kind of
    // record to open at the end.
    IndexSearchBar* bar = serial ? static_cast<IndexSearchBar*>(serialBar_.get())
                                 : static_cast<IndexSearchBar*>(orderBar_.get());
    if (bar == nullptr)
        return;
    std::string bib;
    if (!BibLibraryForSearch(bib))
        return;
    const std::string text = bar->SearchText(200);
    auto& find = requests::C1011Request::Instance();
    // The request object is shared, so what an earlier search left in its query is cleared first.
    find.ResetQuery();
    if (!ServerCall(this, [&](requests::RequestResult& r) {
            // Cuts the "BIB-" prefix: "BIB-XYZ" searches index XYZ. Both callers have tested the
            // prefix, so position 4 lies within the text or at its end.
            find.FindSimple(r, bib, bib, indexCode.substr(4), "L", text, "N", "", "", "", "", "", "");
        }))
        return;
    // Kept as a local value, so the set's number and count do not depend on later use of the
    // shared request.
    const requests::ResultSetInfo set = find.CurrentSet();
    if (set.documentCount <= 0) {
        ShowMessage(this, "FindNoMatch", "");
        return;
    }
    // A single hit is opened directly: its document number is fetched from the set, translated
    // into the working library's number and opened there. If no such document is found, nothing is
    // opened.
    if (set.documentCount == 1) {
        auto& get = requests::C1010Request::Instance();
        if (!ServerCall(this, [&](requests::RequestResult& r) { get.GetSet(r, bib, set.setNumber, 0); }))
            return;
        if (get.DocumentNumbers().empty())
            return;
        long adm = 0;
        if (requests::FindAdmDocument(this, session_->Library(), bib, get.DocumentNumbers().front(), adm) != 1)
            return;
        if (serial)
            OpenSerial(adm, -1);
        else
            OpenOrder(adm, -1);
        return;
    }
    // Several hits are listed in the search tab after answer 1; otherwise the search ends here.
    if (ShowMessage(this, "FindMultiMatch", "") != 1)
        return;
    ShowSetInSearchTab(set.setNumber, bib);
}

// --- Serial bar ----------------------------------------------------------------------------------

void AcquisitionsMainFrame::OnSerialBarGo() {
    if (!HasLibrary() || !serialBar_ || !serialBar_->IsWindow())
        return;
    const std::string code = serialBar_->IndexCode();
    // As in the order bar, the exact code has to come before the "BIB-" prefix.
    if (code == "BIB-SYS") {
        std::string bib;
        if (!BibLibraryForSearch(bib))
            return;
        long adm = 0;
        if (requests::FindAdmDocument(this, session_->Library(), bib, RecordNumber(serialBar_->SearchText(10)), adm) ==
            1)
            OpenSerial(adm, -1);
    } else if (code == "ADM-SYS") {
        long number = RecordNumber(serialBar_->SearchText(10));
        if (number == 0)
            number = std::stol(kNoDocument);
        OpenSerial(number, -1);
    } else if (code.rfind("BIB-", 0) == 0) {
        FindByBibIndex(code, true);
    } else if (code == "ORD-NUM") {
        FindSerialByOrderNumber();
    } else {
        FindSerialByIndex(code);
    }
}

// Needs a related library even though the order belongs to the working one: the request takes
// both, and a set of several hits is shown as one of the bibliographic library.
void AcquisitionsMainFrame::FindSerialByOrderNumber() {
    std::string bib;
    if (!BibLibraryForSearch(bib))
        return;
    const std::string text = serialBar_->SearchText(30);
    auto& request = C0346Request::Instance();
    if (!ServerCall(this, [&](requests::RequestResult& r) { request.Execute(r, session_->Library(), bib, text); }))
        return;
    // A missing order and an order without a subscription get different messages, so the user can
    // tell which of the two is lacking.
    switch (request.Found()) {
    case C0346Request::Outcome::NoSuchOrder: ShowMessage(this, "NoSuchOrder", ""); return;
    case C0346Request::Outcome::NoSubscription: ShowMessage(this, "NoSubscriptionForOrder", ""); return;
    case C0346Request::Outcome::Single: OpenSerial(request.DocumentNumber(), -1); return;
    case C0346Request::Outcome::Several:
        if (ShowMessage(this, "FindMultiMatch", "") == 1)
            ShowSetInSearchTab(request.SetNumber(), bib);
        return;
    }
}

void AcquisitionsMainFrame::FindSerialByIndex(const std::string& indexCode) {
    const std::string text = serialBar_->SearchText(200);
    auto& request = C0335Request::Instance();
    if (!ServerCall(this, [&](requests::RequestResult& r) { request.Execute(r, session_->Library(), indexCode, text); }))
        return;
    if (request.SeveralMatches()) {
        if (ShowMessage(this, "FindMultiMatch", "") == 1) {
            const std::string library = TrimRight(request.SetLibrary());
            // The reply may name the library that holds the set; a blank name falls back to the
            // working library.
            ShowSetInSearchTab(request.SetNumber(), library.empty() ? session_->Library() : library);
        }
        return;
    }
    OpenSerial(request.DocumentNumber(), request.Sequence());
}

// --- Invoice bar ---------------------------------------------------------------------------------

void AcquisitionsMainFrame::OnInvoiceBarGo() {
    if (!HasLibrary() || !invoiceBar_)
        return;
    invoiceBar_->SetSecondFieldText("");
    const std::string invoice = invoiceBar_->InvoiceNumber();
    const std::string vendor = invoiceBar_->VendorCode();
    // Both parts are needed to name an invoice; with one missing nothing is opened and no message
    // is shown.
    if (!vendor.empty() && !invoice.empty())
        OpenInvoice(vendor, invoice, 0);
}

void AcquisitionsMainFrame::OnPickVendor() {
    if (!HasLibrary() || !invoiceBar_ || invoiceBar_->VendorField() == nullptr)
        return;
    std::string code, name;
    // Leaving the list with an empty code counts as no choice: the vendor field keeps its text and
    // gets the focus back.
    if (RunVendorListDlg(this, session_->Library(), 0, 0, &code, &name, 2, "") == 1 && !code.empty()) {
        invoiceBar_->VendorField()->SetText(code);
        if (invoiceBar_->InvoiceField() != nullptr)
            invoiceBar_->InvoiceField()->SetFocus();
    } else {
        invoiceBar_->VendorField()->SetFocus();
    }
}

// Sends Enter to the bar that holds the focus. Once the order or invoice bar is found to have it,
// the method returns even if there was nothing to search for, so the other bars are not tried.
void AcquisitionsMainFrame::OnToolBarEnter() {
    if (orderBar_ && ((orderBar_->Edit() != nullptr && orderBar_->Edit()->HasFocus()) ||
                      (orderBar_->Combo() != nullptr && orderBar_->Combo()->HasFocus()))) {
        if (HasLibrary() && !orderBar_->SearchText(200).empty())
            OnOrderBarGo();
        return;
    }
    if (invoiceBar_) {
        // The focus is noted before the search, because opening an invoice may move it and the
        // step after the search depends on where Enter was pressed.
        const bool inVendor = invoiceBar_->VendorField() != nullptr && invoiceBar_->VendorField()->HasFocus();
        const bool inInvoice = invoiceBar_->InvoiceField() != nullptr && invoiceBar_->InvoiceField()->HasFocus();
        if (inVendor || inInvoice) {
            if (HasLibrary() && !invoiceBar_->VendorCode().empty() && !invoiceBar_->InvoiceNumber().empty())
                OnInvoiceBarGo();
            // From the vendor field Enter also moves on to the invoice number, whether or not a
            // search was made.
            if (inVendor && invoiceBar_->InvoiceField() != nullptr)
                invoiceBar_->InvoiceField()->SetFocus();
            return;
        }
    }
    if (serialBar_ && ((serialBar_->Edit() != nullptr && serialBar_->Edit()->HasFocus()) ||
                       (serialBar_->Combo() != nullptr && serialBar_->Combo()->HasFocus()))) {
        if (HasLibrary() && !serialBar_->SearchText(200).empty())
            OnSerialBarGo();
    }
}

// --- Requests of other programs ------------------------------------------------------------------

int AcquisitionsMainFrame::CheckClientRequest(int code, const std::string& text) {
    if (code != kOpenOrder && code != kOpenOrderOfBib && code != kOpenSerial && code != kOpenSerialOfBib)
        return kRefused;
    // The layout is checked before the library, so a malformed text is refused even while no
    // library is selected.
    OpenRequest request;
    if (!ReadOpenRequest(code, text, request))
        return kRefused;
    if (!HasLibrary())
        return kNotServed;
    const bool own = code == kOpenOrder || code == kOpenSerial;
    // The two plain codes must name the working library itself, the two OfBib codes one of its
    // related libraries. With library A and related library B, kOpenOrder is served for A but not
    // for B.
    if (own ? request.library != session_->Library() : !session_->IsRelated(request.library))
        return kNotServed;
    return kAccepted;
}

void AcquisitionsMainFrame::OnPostedClientRequest(int code, const std::string& text) {
    OpenRequest request;
    // Parsed again from the text, since the check made earlier passes on no result.
    if (!ReadOpenRequest(code, text, request) || !HasLibrary())
        return;
    // The library may have changed while the request waited: it must still be served.
    const bool own = code == kOpenOrder || code == kOpenSerial;
    if (own ? request.library != session_->Library() : !session_->IsRelated(request.library))
        return;
    // The window comes forward after the checks, so a request that is dropped does not disturb the
    // user.
    Show(true);
    SetFocus();
    switch (code) {
    case kOpenOrder: OpenOrder(request.number, request.sequence); break;
    case kOpenSerial: OpenSerial(request.number, request.sequence); break;
    default: {
        long adm = 0;
        // Requests by bibliographic record carry no sequence, so the document found is opened with
        // -1. Without a document the window is in front but its record stays.
        if (requests::FindAdmDocument(this, session_->Library(), request.library, request.number, adm) != 1 ||
            adm == 0)
            return;
        if (code == kOpenOrderOfBib)
            OpenOrder(adm, -1);
        else
            OpenSerial(adm, -1);
        break;
    }
    }
}

// --- Utility commands ----------------------------------------------------------------------------

void AcquisitionsMainFrame::OnCatalogOrder() {
    if (!HasLibrary())
        return;
    // Six-character slots: code and terminator.
    const auto& related = session_->Related();
    // The string starts as zero characters and at most five of each slot are overwritten, so each
    // code stays terminated. Related libraries "ABC01" and "XY" give 12 characters, with XY
    // starting at position 6.
    std::string codes(related.size() * 6, '\0');
    for (std::size_t i = 0; i < related.size(); ++i)
        std::copy_n(related[i].begin(), std::min<std::size_t>(related[i].size(), 5), codes.begin() + i * 6);
    long record = 0;
    // An order is opened when the dialog was accepted and also left a record number; an accepted
    // dialog with record 0 opens nothing.
    if (RunFastCatDlg(this, session_->Library(), "MUREK", codes.c_str(), static_cast<int>(related.size()), &record) ==
            1 &&
        record != 0)
        OpenOrder(record, -1);
}

void AcquisitionsMainFrame::OnReturnIssue() {
    if (!HasLibrary())
        return;
    // Issues are returned one after another until the prompt is left without a barcode being
    // accepted. A failed request shows its error and goes back to the prompt, so one bad barcode
    // does not end the run.
    for (;;) {
        std::string barcode;
        if (RunReturnPromptDialog(this, "IssueBarcode", barcode, 30, "AutoInputRoutReturnItemBarcode",
                                  session_->Library().c_str(), 2) != 1)
            return;
        PrintManager* print = GetPrintManager();
        requests::PrintoutParams params;
        // Without a print manager the return is still made, with default parameters and no
        // printout.
        if (print != nullptr) {
            print->LoadPrintoutParams("RoutReturn");
            params = print->RequestParams();
        }
        auto& request = C0318Request::Instance();
        if (!ServerCall(this, [&](requests::RequestResult& r) {
                request.Execute(r, session_->Library(), barcode, params);
            }))
            continue;
        if (print != nullptr && !TrimRight(request.PrintoutFile()).empty())
            print->PrintServerFile(session_->Library(), TrimRight(request.PrintoutFile()), 0);
        // The page is shown again when the returned issue belongs to the current serial and the
        // serial tab is open; otherwise the display is not affected.
        if (request.DocumentNumber() == session_->SerialDocument() && CurrentTab() == kSerialTab)
            ShowMainTab(kSerialTab, 19);
    }
}

void AcquisitionsMainFrame::OnRemoveUser() {
    if (!HasLibrary())
        return;
    std::string user;
    if (RunUserIdPromptDialog(this, "UserID", session_->Library(), user) != 1)
        return;
    // Answer 2 stops the removal; any other answer goes on to the request.
    if (ShowMessage(this, "RemoveUserUtilConfirm", "s", {user}) == 2)
        return;
    auto& request = C0327Request::Instance();
    // The result is not needed: a failure has been shown by ServerCall, and nothing follows a
    // success.
    ServerCall(this, [&](requests::RequestResult& r) { request.Execute(r, session_->Library(), user); });
}

// --- External services ---------------------------------------------------------------------------

void AcquisitionsMainFrame::BuildExternalServicesMenu() {
    // Finds the services popup inside the first menu. Each level is tested, so a menu without that
    // entry is left as it is.
    win::Menu* menu = GetMenu();
    win::Menu::Item* file = menu != nullptr ? menu->At(0) : nullptr;
    if (file == nullptr || !file->popup)
        return;
    win::Menu::Item* popup = file->popup->At(kExternalServicesPosition);
    if (popup == nullptr || !popup->popup)
        return;
    shell::BuildExternalServicesMenu(*popup->popup, externalServices_);
}

std::string AcquisitionsMainFrame::ExternalServiceUrl(int commandId, const std::string& serverAddress) const {
    // Command numbers run on from FirstExternalService in the order of the list:
    // FirstExternalService + 2 is the entry at index 2. A number outside the list gives an empty
    // address.
    const int n = commandId - cmd::FirstExternalService;
    if (n < 0 || n >= static_cast<int>(externalServices_.size()))
        return {};
    return shell::FillServiceUrl(externalServices_[static_cast<std::size_t>(n)].urlTemplate,
                                 {{"{doc_library}", session_->Library()},
                                  {"{doc_number}", std::to_string(session_->OrderDocument())},
                                  {"{order_sequence}", std::to_string(session_->OrderSequence())},
                                  {"{user_code}", GetStaffUser()},
                                  {"{server_address}", serverAddress}},
                                 {"{server_address}"});
}

void AcquisitionsMainFrame::LaunchExternalService(int commandId) {
    const int n = commandId - cmd::FirstExternalService;
    // The order is required because its document and sequence go into the address. This is tested
    // here too, not just in the menu's enabling.
    if (n < 0 || n >= static_cast<int>(externalServices_.size()) || !session_->HasOrder())
        return;
    auto& request = requests::C1002Request::Instance();
    // The server's address is asked for at each launch, for the library selected at that moment,
    // and its padding is cut before it is filled in.
    if (!ServerCall(this, [&](requests::RequestResult& r) { request.GetWAddr(r, session_->Library()); }))
        return;
    const std::string url = ExternalServiceUrl(commandId, TrimRight(request.ReplyText()));
    // The address is one argument of the browser program, never a command line.
    shell::StartBrowser(this, url, "BrowserRefused");
}

void AcquisitionsMainFrame::OnExternalService(int id) { LaunchExternalService(id); }

void AcquisitionsMainFrame::OnUpdateExternalService(win::CommandState& state) {
    // The session pointer is tested first, so the command is simply disabled while there is no
    // session.
    state.Enable(session_ && session_->HasOrder());
}

}  // namespace vorla::murek
