/*
 * Holds the item the editor is working on, that is its administrative record, item sequence and
 * title plus the bibliographic record it hangs from, and fills this state from server requests. A
 * look-up runs its request between BeginServerWait and EndServerWait, shows an error if the status
 * is not 0, and writes the fields only after success, so a failed call leaves the previous item in
 * place. The requests are shared instances, so their answers have to be read before the same
 * request runs again.
 */
#include "catalog/editor/ItemsContext.h"

#include <cstdlib>

#include "catalog/editor/CatalogTables.h"
#include "catalog/records/requests/ItemHeadingRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "requests/ItemLookupServices.h"

namespace vorla::catalog {

namespace {

// One hook serves all contexts; it stays empty until SetItemsListSortType fills it.
ItemsContext::SortTypeHook& SortHook() {
    static ItemsContext::SortTypeHook hook;
    return hook;
}

std::string CutTitle(const std::string& text) {
    if (text.size() <= ItemsContext::kMaxTitle)
        return text;
    // The limit counts bytes, so the cut moves back over UTF-8 continuation bytes (10xxxxxx). If a
    // three-byte character starts two bytes before the limit, `end` steps back twice and the whole
    // character is dropped, not split.
    std::size_t end = ItemsContext::kMaxTitle;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The administrative record of a bibliographic record, through the shared
// C0102 road with its "BIBHasITMLink" question: 0 with the number, -1 when the
// user said no, else the failure's status (shown).
int AdmRecordOf(const win::Window* owner, const std::string& library, const std::string& bibLibrary,
                long bibNumber, long& admNumber) {
    if (requests::FindAdmDocument(owner, library, bibLibrary, bibNumber, admNumber) == 1)
        return 0;
    // Status 0 without a record becomes -1, because callers take 0 as "number found".
    const int status = requests::C0102Request::Instance().Result().status;
    return status == 0 ? -1 : status;
}

}  // namespace

void ItemsContext::SetItemsListSortType(SortTypeHook hook) {
    SortHook() = std::move(hook);
}

void ItemsContext::Reset() {
    admLibrary_.clear();
    admNumber_ = 0;
    itemSequence_ = 0;
    title_.clear();
    bibLibrary_.clear();
    bibNumber_ = 0;
    linkSequence_ = 0;
}

// The title described the previous item, so it goes; the administrative and bibliographic records
// stay.
void ItemsContext::SetItem(long sequence) {
    title_.clear();
    itemSequence_ = sequence;
}

void ItemsContext::SetBib(const char* library, long number, long linkSequence) {
    bibLibrary_ = library != nullptr ? library : "";
    bibNumber_ = number;
    linkSequence_ = linkSequence;
}

int ItemsContext::Fail(int status) {
    return status;
}

void ItemsContext::TakeLookUp(const std::string& library) {
    const C0174Request& r = C0174Request::Instance();
    title_ = CutTitle(r.ItemText());
    admLibrary_ = library;
    admNumber_ = r.DocumentNumber();
    itemSequence_ = r.ItemSequence();
    // The link sequence is replaced only along with its record. With record 120 and link 3 set, an
    // answer for 120 keeps link 3 whatever ObjectSequence says.
    if (r.ObjectLibrary() != bibLibrary_ || r.ObjectDocumentNumber() != bibNumber_) {
        bibLibrary_ = r.ObjectLibrary();
        bibNumber_ = r.ObjectDocumentNumber();
        linkSequence_ = r.ObjectSequence();
    }
}

// Returns 0 when the item was taken, the request's status on failure, and -1 for an unknown index
// or a refused question. Only some arguments count for a given index.
int ItemsContext::LoadByKey(std::string_view index, const std::string& admLibrary, const std::string& text,
                            long number, long item, std::string_view key) {
    const bool hasKey = !key.empty();
    std::string barcode = hasKey ? std::string(key.substr(0, 30)) : "999999999";
    std::string callNumber = hasKey ? std::string(key.substr(0, 80)) : "999999999";
    auto& request = C0174Request::Instance();
    requests::RequestResult out;
    if (index == "ADM-SYS") {
        // An explicit number wins over the key, which is parsed only when the number is 0.
        if (number == 0 && hasKey)
            number = std::atol(std::string(key).c_str());
        BeginServerWait();
        if (item != 0)
            request.ByReckey(out, admLibrary, number, item);
        else
            request.ByDocno(out, admLibrary, number);
        EndServerWait();
    } else if (index == "BARCODE") {
        BeginServerWait();
        request.ByBarcode(out, admLibrary, barcode);
        EndServerWait();
    } else if (index == "CALLNO") {
        BeginServerWait();
        request.ByCallno(out, admLibrary, callNumber);
        EndServerWait();
    } else if (index == "BIB-SYS") {
        // Here the key is the bibliographic number and `text` its library; `number` and `item` are
        // ignored.
        const long bib = std::atol(std::string(key).c_str());
        long adm = 0;
        if (const int status = AdmRecordOf(owner_, admLibrary, text, bib, adm); status != 0)
            return status;
        BeginServerWait();
        request.ByDocno(out, admLibrary, adm);
        EndServerWait();
    } else {
        return -1;
    }
    if (out.status != 0) {
        ShowRequestError(owner_, out, true);
        return out.status;
    }
    TakeLookUp(admLibrary);
    return 0;
}

// The result runs opposite to LoadByKey and LinkBib: 1 is success, 0 failure. The bibliographic
// fields are not touched.
int ItemsContext::LoadHoldings(const std::string& library, long number, long item) {
    auto& request = C0217Request::Instance();
    requests::RequestResult out;
    BeginServerWait();
    request.Execute(out, library, number, item);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(owner_, out, true);
        return 0;
    }
    title_ = CutTitle(request.ItemHeading());
    admLibrary_ = library;
    admNumber_ = number;
    itemSequence_ = item;
    return 1;
}

int ItemsContext::LinkBib(const std::string& admLibrary, const std::string& bibLibrary, long bibNumber,
                          long linkSequence) {
    std::string sortType;
    // The setting is read only when no hook is set or the hook returns false; a hook that returns
    // true with an empty type is obeyed.
    if (!SortHook() || !SortHook()(sortType))
        ReadProgramGuiSysSetting("ItemList", "ItemSortType", "", sortType, 21, 0, 0);
    auto& request = C0155Request::Instance();
    requests::RequestResult out;
    const CatalogTables* tables = GetCatalogTables();
    // On this path the bibliographic record itself is queried with document number 0, so no
    // administrative record is looked up and `admLibrary` plays no part. The library comes from
    // the answer.
    if (tables != nullptr && tables->HolItemSupport()) {
        BeginServerWait();
        request.Execute(out, bibLibrary, 0, bibLibrary, bibNumber, linkSequence, sortType);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(owner_, out, true);
            return out.status;
        }
        SetBib(bibLibrary.c_str(), bibNumber, linkSequence);
        title_ = CutTitle(request.ItemText());
        admLibrary_ = request.Library();
        admNumber_ = request.DocumentNumber();
        itemSequence_ = request.ItemSequence();
        return 0;
    }
    std::string library = admLibrary;
    if (library.empty() && tables != nullptr)
        library = tables->AdmLibrary();
    if (library.empty()) {
        ShowMessage(owner_, "DdeCatalogNoPermission", "");
        return -1;
    }
    long adm = 0;
    if (const int status = AdmRecordOf(owner_, library, bibLibrary, bibNumber, adm); status != 0)
        return status;
    BeginServerWait();
    request.Execute(out, library, adm, bibLibrary, bibNumber, linkSequence, sortType);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(owner_, out, true);
        return out.status;
    }
    SetBib(bibLibrary.c_str(), bibNumber, linkSequence);
    // The current item survives when the answer names the same administrative record: at record
    // 500, item 4, an answer of 500, item 1 leaves item 4 and its title.
    if (request.DocumentNumber() != admNumber_ || library != admLibrary_) {
        admLibrary_ = library;
        admNumber_ = request.DocumentNumber();
        itemSequence_ = request.ItemSequence();
        title_ = CutTitle(request.ItemText());
    }
    return 0;
}

}  // namespace vorla::catalog
