/*
 * Holds the desk's current library, patron, item and course, and fills patron and item from server
 * requests. A load runs its request inside Waiting, checks the status, and copies the answer into
 * the public fields cut to fixed byte widths only when the status is 0. The request objects are
 * shared instances, so their answers are copied out at once and not kept by reference. The
 * constructor clears patron, item and course and then reads the settings; the destructor writes
 * the sort and filter choices back. One module-wide pointer makes the context reachable, and it
 * does not own the object.
 */
#include "pelvo/desk/CirculationContext.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "pelvo/requests/ItemServices.h"
#include "pelvo/requests/LoanServices.h"
#include "pelvo/requests/PatronServices.h"
#include "requests/SessionServices.h"

namespace vorla::pelvo {

namespace {

CirculationContext* g_context = nullptr;

// Counts bytes, not characters; a shorter text comes back whole and an empty one stays empty.
std::string Cut(const std::string& text, std::size_t width) { return text.substr(0, std::min(text.size(), width)); }

std::string ReadGuiSys(const char* section, const char* key, const char* fallback) {
    std::string value;
    ReadProgramGuiSysSetting(section, key, fallback, value, 256, 1, 0);
    return value;
}

// A server call between the wait indication's begin and end.
template <class F>
void Waiting(F&& call) {
    // Callers show errors after this returns, so a message never appears while the wait indication
    // is still on.
    BeginServerWait();
    call();
    EndServerWait();
}

}  // namespace

// Null until SetCirculationContext has stored a context, and null again if null is stored, so
// callers test it before use.
CirculationContext* GetCirculationContext() { return g_context; }
void SetCirculationContext(CirculationContext* context) { g_context = context; }

CirculationContext::CirculationContext() {
    // The clearing methods also set the fields whose reset values matter, such as the -1
    // positions; the settings below don't depend on them.
    ClearPatron();
    ClearItem();
    ClearCourse();
    ReadLostSetting();
    LoadSortTypes();
    LoadFilterType();
    LoadFilterNonActive();
}

CirculationContext::~CirculationContext() {
    renewalMessages.clear();
    SaveSortTypes();
    SaveFilterType();
    SaveFilterNonActive();
}

void CirculationContext::ReadLostSetting() {
    // Only a value of exactly Y or y switches this on; a text such as "Yes" leaves it off.
    std::string value;
    ReadProgramSetting("Lost", "ManualReplacement", "N", value, 8, 1, 0);
    manualReplacement = value == "Y" || value == "y";
}

void CirculationContext::LoadSortTypes() {
    itemSortType = Cut(ReadGuiSys("ItemList", "ItemSortType", "ITEM"), 20);
    loanSortType = Cut(ReadGuiSys("ItemList", "LoanSortType", "LOAN"), 20);
}

void CirculationContext::SaveSortTypes() const {
    WriteProgramGuiSysSetting("ItemList", "ItemSortType", itemSortType);
    WriteProgramGuiSysSetting("ItemList", "LoanSortType", loanSortType);
}

// The file and the field count differently: "1" in the file becomes 2 here, and "0" or anything
// else becomes 1. SaveFilterType turns 1 back into "0" and any other value into "1", so the two
// must be changed together.
void CirculationContext::LoadFilterType() { itemFilterType = ReadGuiSys("ItemList", "FilterType", "0") == "1" ? 2 : 1; }

void CirculationContext::SaveFilterType() const {
    WriteProgramGuiSysSetting("ItemList", "FilterType", itemFilterType == 1 ? "0" : "1");
}

void CirculationContext::LoadFilterNonActive() {
    holdFilterNonActive = ReadGuiSys("HoldList", "FilterNonActive", "0") == "1";
}

void CirculationContext::SaveFilterNonActive() const {
    WriteProgramGuiSysSetting("HoldList", "FilterNonActive", holdFilterNonActive ? "1" : "0");
}

void CirculationContext::SetLinkedLibraries(const std::vector<std::string>& codes) {
    // Old entries are blanked as well as the count, so a shorter new list leaves no stale codes
    // behind its end. Readers go by linkedCount, which cannot pass kMaxLinked.
    linkedCount = 0;
    for (auto& code : linkedLibraries) code.clear();
    for (const std::string& code : codes) {
        // Codes beyond the array's size are dropped silently.
        if (linkedCount >= kMaxLinked)
            break;
        linkedLibraries[static_cast<std::size_t>(linkedCount++)] = Cut(code, 5);
    }
}

// An empty patronId is what makes HasCurrentPatron false. The loan and renewal positions go back
// to -1 here; LoadPatron does not touch them.
void CirculationContext::ClearPatron() {
    typedPatronId.clear();
    patronText1.clear();
    patronId.clear();
    patronTitle.clear();
    patronName.clear();
    patronDisplay.clear();
    pictureFile.clear();
    email.clear();
    patronFlag.clear();
    pictureReload = false;
    loanLine = loanDocument = loanSequence = -1;
    renewalLine = renewalDocument = renewalSequence = -1;
    renewalMessages.clear();
    overridePermitted = false;
}

int CirculationContext::LoadPatron(const win::Window* view, const std::string& library,
                                   const std::string& identifier, bool idOnly) {
    requests::RequestResult result;
    C0463Request& request = C0463Request::Instance();
    Waiting([&] { request.Execute(result, library, identifier, idOnly); });
    // Leaving before the first assignment keeps the previous patron complete, with no mix of old
    // and new fields.
    if (result.status != 0) {
        ShowRequestError(view, result, true);
        return result.status;
    }
    typedPatronId = Cut(identifier, 255);
    patronId = Cut(request.PatronId(), 12);
    patronText1 = Cut(request.PatronText(), 255);
    patronName = Cut(request.PatronName(), 100);
    patronTitle = Cut(request.PatronTitle(), 10);
    patronDisplay = Cut(request.DisplayText(), 200);
    pictureFile = Cut(request.PictureFile(), 100);
    email = Cut(request.Email(), 60);
    patronFlag = Cut(request.PatronFlag(), 1);
    pictureReload = false;
    // The selection lives in a shared request object and would otherwise outlast the change of
    // patron.
    C0445Request::Instance().ClearSelection();
    return 0;
}

void CirculationContext::ClearItem() {
    itemLibrary.clear();
    typedBarcode.clear();
    itemBarcode.clear();
    itemTextA.clear();
    itemTextB.clear();
    itemDescription.clear();
    illReturnMark.clear();
    // Zero document and sequence numbers are what make HasCurrentItem false.
    documentNumber = itemSequence = itemReplyNumber = 0;
    itemFlag = false;
    itemFlagChar = ' ';
    // Only the request itself is reset; chosenRequestDocument and chosenRequestItem keep their
    // values.
    chosenRequest = -1;
}

namespace {

// Copies the answer of whichever C0461Request lookup ran last, so it may be called only after a
// status of 0. The library and the typed barcode are left to the callers, which know them from
// different sources.
void TakeItem(CirculationContext& c, const C0461Request& request) {
    c.documentNumber = request.DocumentNumber();
    c.itemSequence = request.ItemSequence();
    c.itemReplyNumber = request.ShortLoanNumber();
    const std::string& status = request.LoanStatus();
    const char flag = status.empty() ? ' ' : status[0];
    // A status starting with N gives false and a blank; one starting with A gives true and 'A'. An
    // empty status gives true and a blank, so the character alone does not tell the two blank
    // cases apart.
    c.itemFlag = flag != 'N';
    c.itemFlagChar = c.itemFlag ? flag : ' ';
    c.itemBarcode = Cut(request.Barcode(), 30);
    c.itemTextA = Cut(request.ItemText1(), 100);
    c.itemTextB = Cut(request.ItemText2(), 100);
    c.itemDescription = Cut(request.DisplayText(), 200);
}

}  // namespace

// Tries the text as a barcode first and, if the library's setting is Y, as a call number second.
// Returns 0 or the status of the last lookup made.
int CirculationContext::LoadItemByBarcode(const win::Window* view, const std::string& library,
                                          const std::string& barcode, bool copyList) {
    // Cleared before the lookup, so the mark goes even when the load fails and the other item
    // fields stay.
    illReturnMark.clear();
    const std::string lookup = Cut(barcode, kLookupBarcode);
    requests::RequestResult variable;
    Waiting([&] { requests::C0151Request::Instance().Execute(variable, library, "TAB100-ITEM-BARCODE-OR-CALL-NO"); });
    // A failed read of the setting counts as "no" and shows no message; the barcode lookup goes on
    // regardless.
    const bool byCallNumber = variable.status == 0 && requests::C0151Request::Instance().Value() == "Y";
    requests::RequestResult result;
    C0461Request& request = C0461Request::Instance();
    Waiting([&] { request.ByBarcode(result, library, lookup, copyList); });
    std::string found;
    if (result.status == 0) {
        found = request.ItemLibrary();
    } else {
        if (byCallNumber) {
            // Takes the full text, not the one cut to kLookupBarcode, and overwrites result, so an
            // error shown below is that of this second lookup. The item's library is then the one
            // asked for, whereas a barcode hit names its own.
            Waiting([&] { request.ByCallno(result, library, barcode); });
            found = library;
        }
        if (result.status != 0) {
            ShowRequestError(view, result, true);
            return result.status;
        }
    }
    itemLibrary = Cut(found, 5);
    typedBarcode = Cut(barcode, 100);
    TakeItem(*this, request);
    return 0;
}

int CirculationContext::LoadItemByKey(const win::Window* view, const std::string& library, long document,
                                      long sequence) {
    requests::RequestResult result;
    C0461Request& request = C0461Request::Instance();
    Waiting([&] { request.ByReckey(result, library, document, sequence); });
    if (result.status != 0) {
        ShowRequestError(view, result, true);
    } else {
        itemLibrary = Cut(library, 5);
        TakeItem(*this, request);
        // Has to follow TakeItem, which sets itemBarcode; nothing was typed on this path, so the
        // item's own barcode stands in.
        typedBarcode = itemBarcode;
    }
    illReturnMark.clear();
    return result.status;
}

// Returns 1 when a course was set and 0 when a null or empty key cleared it. ClearCourse uses the
// second path. Null texts are stored as empty ones.
int CirculationContext::SetCourse(const char* key, long number, const char* text1, const char* text2,
                                  const char* text3) {
    if (key == nullptr || *key == '\0') {
        courseKey.clear();
        courseNumber = 0;
        for (auto& text : courseTexts) text.clear();
        return 0;
    }
    courseKey = Cut(key, 23);
    courseNumber = number;
    const char* texts[3] = {text1, text2, text3};
    // Name and second text hold 100 bytes, the note 200.
    for (int i = 0; i < 3; ++i)
        courseTexts[static_cast<std::size_t>(i)] = texts[i] ? Cut(texts[i], i == 2 ? 200 : 100) : std::string();
    return 1;
}

}  // namespace vorla::pelvo
