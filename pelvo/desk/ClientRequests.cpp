// Records that the search views open at the item desk, and the requests of the other
// client programs (41 item, 42 item of a bibliographic record, 43 patron, 84 a
// patron's interlibrary-loan requests). A request is only checked inside the
// sender's call; the frame (AMDIMainFrame) queues each accepted one with its own copy
// of the text and carries it out in arrival order from its own message queue.
#include <algorithm>
#include <cctype>

#include "core/BusyIndicator.h"
#include "core/ProgramKinds.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/requests/ItemServices.h"
#include "requests/ItemLookupServices.h"
#include "requests/ItemRecordService.h"

namespace vorla::pelvo {

namespace win = vorla::win;

namespace {

// Answers to the sender: kRefused is for an unknown code or a malformed text, kNotServed for a
// well-formed request that this desk cannot take, for want of a context or a matching library.
constexpr int kAccepted = 0;
constexpr int kNotServed = -5;
constexpr int kRefused = -3;

// The whole of [from, from + width) in digits; the value through `value`.
bool DigitsAt(const std::string& text, std::size_t from, std::size_t width, long& value) {
    // A width of 0 passes with the value 0, so callers that hand over a whole text also test it
    // for being empty. On false, value may hold a part of the number.
    if (text.size() < from + width)
        return false;
    value = 0;
    for (std::size_t i = from; i < from + width; ++i) {
        // The cast matters: isdigit is undefined for negative char values, which bytes above 127
        // can be.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Drops trailing zero bytes as well as blanks, so a fixed-width field filled with either compares
// as empty.
std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

// The patron identifier of a 43 or 84 text: from position 6, at most 255 characters.
std::string PatronPart(const std::string& text) { return TrimRight(text.substr(6, 255)); }

// Compares the codes exactly and looks only at the first linkedCount entries. The working library
// counts as linked only if it is in that list.
bool IsLinked(const CirculationContext& context, const std::string& library) {
    for (int i = 0; i < context.linkedCount; ++i)
        if (context.linkedLibraries[static_cast<std::size_t>(i)] == library)
            return true;
    return false;
}

}  // namespace

// --- Records of the search views ---------------------------------------------------------------

void PelvoMainFrame::OpenRequestedRecord(const std::string& library, const std::string& record, int flag,
                                         const std::string& text) {
    long documentNumber = 0;
    // A record that is empty or not all digits is ignored without a message.
    if (!DigitsAt(record, 0, record.size(), documentNumber) || record.empty())
        return;
    // An empty text becomes null, which makes OpenRecord pick the item by the sort type instead of
    // by a sequence.
    OpenRecord(library, documentNumber, flag, text.empty() ? nullptr : text.c_str());
}

void PelvoMainFrame::OpenRecordRequest(const std::string& library, const std::string&, long documentNumber, int flag,
                                       const std::string* itemSequence) {
    OpenRecord(library, documentNumber, flag, itemSequence != nullptr ? itemSequence->c_str() : nullptr);
}

// Turns a record into an item barcode or key and enters it at the item bar. The document number is
// first translated if the record belongs to a linked library; then the given sequence is tried,
// and without a barcode from it the document's item under the current sort type is taken.
void PelvoMainFrame::OpenRecord(const std::string& library, long documentNumber, int flag, const char* itemSequence) {
    if (flag != 0 || !context_ || !itemBar_)
        return;
    if (!context_->HasLibrary()) {
        ShowMessage(this, "DdePelvoNoPermission", "");
        return;
    }
    const std::string working = context_->libraryCode;
    auto focusItemBar = [this] {
        if (itemBar_->Edit() != nullptr)
            itemBar_->Edit()->SetFocus();
    };
    if (library != working) {
        // Checked before the server is asked, so a library that is not linked costs no call.
        if (!IsLinked(*context_, library)) {
            ShowMessage(this, "DdePelvoNoPermission", "");
            return;
        }
        long admDocument = 0;
        // Any answer but 1 means there is no single document to go on with; the focus returns to
        // the item bar and the current item stays.
        if (requests::FindAdmDocument(this, working, library, documentNumber, admDocument) != 1) {
            focusItemBar();
            return;
        }
        documentNumber = admDocument;
    }
    requests::RequestResult result;
    std::string barcode;
    long sequence = 0;
    if (itemSequence != nullptr) {
        const std::string text(itemSequence);
        // DigitsAt accepts an empty text, hence the second test. A sequence that is not a number
        // is not an error: the lookup by document below takes over.
        if (DigitsAt(text, 0, text.size(), sequence) && !text.empty()) {
            auto& item = requests::C0138Request::Instance();
            BeginServerWait();
            item.Get(result, library == working ? working : library, documentNumber, sequence);
            EndServerWait();
            // A failure here shows no message, because an empty barcode leads to the second
            // lookup, which overwrites result and reports its own error.
            if (result.status == 0)
                barcode = TrimRight(item.GetRecord().barcode);
        }
    }
    long keyDocument = documentNumber, keySequence = sequence;
    if (barcode.empty()) {
        auto& lookup = C0461Request::Instance();
        BeginServerWait();
        lookup.ByDocno(result, working, documentNumber, context_->itemSortType);
        EndServerWait();
        if (result.status != 0) {
            ShowRequestError(this, result, true);
            focusItemBar();
            return;
        }
        barcode = TrimRight(lookup.Barcode());
        // The key has to come from the answer, since this lookup may land on another sequence than
        // the one asked for. It is used only when the item has no barcode.
        keyDocument = lookup.DocumentNumber();
        keySequence = lookup.ItemSequence();
    }
    // The old item is dropped only now, after the lookups have succeeded, so the earlier returns
    // leave the desk as it was.
    context_->ClearItem();
    ShowMainTab(kItemTab, 0);
    // Must come before OnItemEntered, which is given no barcode as an argument. An item without a
    // barcode leaves the field empty and is entered by its key.
    itemBar_->SetFieldText(barcode.c_str(), nullptr);
    if (!barcode.empty())
        OnItemEntered();
    else
        OnItemKeyEntered(keyDocument, keySequence);
}

// --- Requests of other programs ----------------------------------------------------------------

int PelvoMainFrame::CheckClientRequest(int code, const std::string& text) {
    // Runs while the sender waits, so the checks go from cheap to costly: code, context, text, and
    // only then a library selection.
    if (code != 41 && code != 42 && code != 43 && code != 84)
        return kRefused;
    if (!context_)
        return kNotServed;
    // Refused whole when a field is short or not a number: nothing is read past the text.
    long number = 0;
    switch (code) {
    case 41:
        // The text is a five-character library, a comma, nine digits, one separator and six
        // digits: "ABC01,000012345,000010" has 5 + 1 + 9 + 1 + 6 = 22 characters. The character at
        // position 15 is not checked. The number is discarded; only its form counts here.
        if (text.size() < 22 || text[5] != ',' || !DigitsAt(text, 6, 9, number) || !DigitsAt(text, 16, 6, number))
            return kRefused;
        break;
    case 42:
        if (text.size() < 15 || text[5] != ',' || !DigitsAt(text, 6, 9, number))
            return kRefused;
        break;
    default:
        // The length test must stand before PatronPart, whose substr throws when the text has
        // fewer than 6 characters. Blanks alone after the comma are refused too.
        if (text.size() < 7 || text[5] != ',' || PatronPart(text).empty())
            return kRefused;
        break;
    }
    if (!context_->HasLibrary()) {
        // With no working library yet, the first known code is selected; the router's per-library
        // codes take precedence over its general list.
        std::vector<std::string> codes;
        if (ServiceRouter* router = GetServiceRouter()) {
            codes = router->PerLibraryCodes();
            for (const LibraryEntry& entry : router->Libraries())
                codes.push_back(entry.code);
        }
        if (codes.empty() || SelectLibrary(codes.front()) != 1)
            return kNotServed;
    }
    const std::string library = text.substr(0, 5);
    // Code 42 names the library of a bibliographic record, which has to be among the linked ones;
    // the other codes must name the working library itself.
    const bool served = code == 42 ? IsLinked(*context_, library) : library == context_->libraryCode;
    if (!context_->HasLibrary() || !served)
        return kNotServed;
    return kAccepted;
}

// Expects a text that CheckClientRequest has accepted: the positions are read again here without
// testing the results. What may have changed since then is the desk's state, so context, bars and
// library are tested once more.
void PelvoMainFrame::OnPostedClientRequest(int code, const std::string& text) {
    if (!context_ || !userBar_ || !itemBar_)
        return;
    Show(true);
    SetFocus();
    auto focusItemBar = [this] {
        if (itemBar_->Edit() != nullptr)
            itemBar_->Edit()->SetFocus();
    };
    if (code == 43 || code == 84) {
        if (!context_->HasLibrary()) {
            // The library went after the request was accepted.
            userBar_->SetFieldText("", "");
            if (userBar_->Edit() != nullptr)
                userBar_->Edit()->SetFocus();
            context_->ClearPatron();
            return;
        }
        // Code 43 opens page 0 of the patron tab and moves on to the item bar once the patron is
        // entered; code 84 opens page 5 and leaves the focus alone.
        ShowMainTab(kUserTab, code == 43 ? 0 : 5);
        userBar_->SetFieldText(PatronPart(text).c_str(), nullptr);
        OnPatronEntered();
        if (code == 43)
            focusItemBar();
        return;
    }
    if ((code != 41 && code != 42) || !context_->HasLibrary()) {
        focusItemBar();
        return;
    }
    const std::string working = context_->libraryCode;
    long documentNumber = 0, itemSequence = 0;
    DigitsAt(text, 6, 9, documentNumber);
    requests::RequestResult result;
    auto& lookup = C0461Request::Instance();
    if (code == 41) {
        DigitsAt(text, 16, 6, itemSequence);
        BeginServerWait();
        lookup.ByReckey(result, working, documentNumber, itemSequence);
        EndServerWait();
    } else {
        long admDocument = 0;
        // Translates the bibliographic number into the working library's document; without exactly
        // one answer of 1 nothing is opened.
        if (requests::FindAdmDocument(this, working, text.substr(0, 5), documentNumber, admDocument) != 1) {
            focusItemBar();
            return;
        }
        BeginServerWait();
        lookup.ByDocno(result, working, admDocument, context_->itemSortType);
        EndServerWait();
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        focusItemBar();
        return;
    }
    // Copied out before anything else runs, because entering an item can use the same shared
    // C0461Request and replace its answer.
    const std::string barcode = TrimRight(lookup.Barcode());
    const long keyDocument = lookup.DocumentNumber(), keySequence = lookup.ItemSequence();
    context_->ClearItem();
    ShowMainTab(kItemTab, 0);
    itemBar_->SetFieldText(barcode.c_str(), nullptr);
    if (!barcode.empty())
        OnItemEntered();
    else
        OnItemKeyEntered(keyDocument, keySequence);
}

}  // namespace vorla::pelvo
