/*
 * Keeps the connected library and unit and one result set per side, and replaces a side's set
 * through a single path. Each public find only picks the side, tests its required arguments and
 * wraps one C0862Request call; the private Find runs that call and copies the reply into the side.
 * The library and unit are passed as they stand at that moment, so they have to be set before a
 * find. The preview flags are read at construction and written back at destruction.
 */
#include "norrel/desk/RequestSelection.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "norrel/partners/requests/RequestSets.h"
#include "core/RequestResult.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::norrel {

namespace {

// Not owned: nothing here creates or deletes the object, and its destructor resets the pointer.
RequestSelection* g_selection = nullptr;

// Only "Y" or "y" turns the flag on; an empty value or other text reads as off.
bool ReadFlag(const char* section) {
    std::string value;
    ReadProgramGuiSysSetting(section, "PreviewOnLocate", "Y", value, 2, 1, 0);
    return value == "Y" || value == "y";
}

// Shorter text comes back whole. With a limit of 5, "ABCDEFG" becomes "ABCDE".
std::string Cut(const std::string& text, std::size_t length) { return text.substr(0, std::min(text.size(), length)); }

}  // namespace

RequestSelection* GetRequestSelection() { return g_selection; }
void SetRequestSelection(RequestSelection* selection) { g_selection = selection; }

// Construction does not register the object; until SetRequestSelection is called,
// GetRequestSelection keeps answering what it did before.
RequestSelection::RequestSelection()
    : borrowingPreview_(ReadFlag("BorrowingList")), lendingPreview_(ReadFlag("LendingList")) {}

RequestSelection::~RequestSelection() {
    SaveFlags();
    // The test leaves a different selection registered in the meantime in place; the reset keeps
    // callers from getting a dangling pointer.
    if (g_selection == this)
        g_selection = nullptr;
}

// The toggles change only the members, so a new flag value reaches the settings here and not
// earlier.
void RequestSelection::SaveFlags() const {
    WriteProgramGuiSysSetting("BorrowingList", "PreviewOnLocate", borrowingPreview_ ? "Y" : "N");
    WriteProgramGuiSysSetting("LendingList", "PreviewOnLocate", lendingPreview_ ? "Y" : "N");
}

void RequestSelection::SetLibrary(const std::string& code) {
    library_ = Cut(code, kLibraryLength);
    // Emptying the unit makes Connected() false until SetUnit supplies one. The sets of the two
    // sides are not touched.
    adminLibrary_.clear();
    bibLibrary_.clear();
    unit_.clear();
}

void RequestSelection::SetUnit(const std::string& adminLibrary, const std::string& bibLibrary,
                               const std::string& unit) {
    adminLibrary_ = Cut(adminLibrary, kLibraryLength);
    bibLibrary_ = Cut(bibLibrary, kLibraryLength);
    unit_ = Cut(unit, kUnitLength);
}

// The outcome decides what is left in the side: incomplete input empties it, a refusal leaves the
// previous set and current request as they were, and success overwrites all four fields.
int RequestSelection::Find(Side& side, bool complete, const Call& call) {
    if (!complete) {
        side = Side{};
        // Returns before the call is used, which is why the clear methods may pass an empty
        // function.
        return -1;
    }
    requests::RequestResult result;
    BeginServerWait();
    call(result);
    // The wait ends before the status is looked at, so the error is shown outside it.
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(GetMainFrame(), result, true);
        return 0;
    }
    // The reply stays in the shared C0862Request instance, so it must be copied before another
    // request through that instance.
    const auto& request = C0862Request::Instance();
    side.setNumber = request.SetNumber();
    side.setSize = request.SecondNumber();
    side.description = Cut(request.SetText(), kDescriptionLength);
    // The current number belonged to the old set; 0 means none is chosen yet in the new one.
    side.current = 0;
    return 1;
}

int RequestSelection::FindBorrowing(const std::string& index, const std::string& value) {
    // The lambda captures by reference, which holds because Find runs it before returning.
    return Find(borrowing_, !index.empty() && !value.empty(), [&](requests::RequestResult& r) {
        C0862Request::Instance().BBorrow(r, library_, unit_, index, value);
    });
}

int RequestSelection::FindLending(const std::string& index, const std::string& value) {
    return Find(lending_, !index.empty() && !value.empty(), [&](requests::RequestResult& r) {
        C0862Request::Instance().BLend(r, library_, unit_, index, value);
    });
}

// The set number is not part of the completeness test; it is passed on as given, even when 0.
int RequestSelection::FindBorrowingInSet(const std::string& index, const std::string& value, long bibSet) {
    return Find(borrowing_, !index.empty() && !value.empty(), [&](requests::RequestResult& r) {
        C0862Request::Instance().FBorrow(r, library_, unit_, index, value, bibSet);
    });
}

int RequestSelection::FindLendingInSet(const std::string& index, const std::string& value, long bibSet) {
    return Find(lending_, !index.empty() && !value.empty(), [&](requests::RequestResult& r) {
        C0862Request::Instance().FLend(r, library_, unit_, index, value, bibSet);
    });
}

// text10 and text50 may be empty; only subFunction and code are required.
int RequestSelection::FindBorrowingByStatus(const std::string& subFunction, const std::string& code,
                                            const std::string& text10, const std::string& text50) {
    return Find(borrowing_, !subFunction.empty() && !code.empty(), [&](requests::RequestResult& r) {
        C0862Request::Instance().ExecuteSearchBorrow(r, library_, unit_, subFunction, code, text10, text50);
    });
}

int RequestSelection::FindLendingByStatus(const std::string& subFunction, const std::string& code,
                                          const std::string& text10, const std::string& text50) {
    return Find(lending_, !subFunction.empty() && !code.empty(), [&](requests::RequestResult& r) {
        C0862Request::Instance().ExecuteSearchLend(r, library_, unit_, subFunction, code, text10, text50);
    });
}

int RequestSelection::FindBorrowingByMessage(const std::string& subFunction, const std::string& code,
                                             long number) {
    return Find(borrowing_, !subFunction.empty() && !code.empty(), [&](requests::RequestResult& r) {
        C0862Request::Instance().ExecuteNumberBorrow(r, library_, unit_, subFunction, code, number);
    });
}

int RequestSelection::FindLendingByMessage(const std::string& subFunction, const std::string& code, long number) {
    return Find(lending_, !subFunction.empty() && !code.empty(), [&](requests::RequestResult& r) {
        C0862Request::Instance().ExecuteNumberLend(r, library_, unit_, subFunction, code, number);
    });
}

// An empty list of numbers does not stop the find, since only subFunction and code are tested.
int RequestSelection::FindBorrowingByMessages(const std::string& subFunction, const std::string& code,
                                              const std::vector<long>& numbers) {
    return Find(borrowing_, !subFunction.empty() && !code.empty(), [&](requests::RequestResult& r) {
        C0862Request::Instance().ExecuteListBorrow(r, library_, unit_, subFunction, code, numbers);
    });
}

int RequestSelection::FindLendingByMessages(const std::string& subFunction, const std::string& code,
                                            const std::vector<long>& numbers) {
    return Find(lending_, !subFunction.empty() && !code.empty(), [&](requests::RequestResult& r) {
        C0862Request::Instance().ExecuteListLend(r, library_, unit_, subFunction, code, numbers);
    });
}

// Passing false for completeness takes the clearing branch, so the answer is -1 here as a normal
// result.
int RequestSelection::ClearBorrowing() { return Find(borrowing_, false, {}); }
int RequestSelection::ClearLending() { return Find(lending_, false, {}); }

}  // namespace vorla::norrel
