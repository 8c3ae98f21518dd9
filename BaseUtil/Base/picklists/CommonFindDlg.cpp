// The common find of a bibliographic record.
#include "picklists/CommonFindDlg.h"

#include <algorithm>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AUnicodeEdit.h"
#include "forms/DocumentDialogs.h"
#include "forms/VorlaEdit.h"
#include "picklists/MessageDialogs.h"
#include "requests/SessionServices.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "platform/win/Controls.h"
#include "requests/ItemLookupServices.h"
#include "requests/RecordFindServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::RequestResult;

namespace {
// These codes can send a search down the FindByKey path, which applies only when the chosen
// library is not the dialog's own.
bool IsKeyCode(std::string_view code) {
    return code == "BAR" || code == "SICI" || code == "ADM";
}
// Values of these codes go into the query bare; those of other codes are put in parentheses.
bool IsPlainCode(std::string_view code) {
    return IsKeyCode(code) || code == "BIB";
}
// The result is the input limit of a row's edit. A code not named here, such as SICI, gets 50.
int LengthOf(std::string_view code) {
    if (code == "BAR") return 30;
    if (code == "ADM" || code == "BIB") return 9;
    return 50;
}
// Cuts a block of fixed-width slots into strings. With a width of 6 the third slot starts at
// offset 12. Empty slots are kept as empty strings, so codes and names with the same index still
// belong together. A null block gives an empty list.
std::vector<std::string> Slots(const char* text, int count, std::size_t width, std::size_t length) {
    std::vector<std::string> out;
    for (int i = 0; text != nullptr && i < count; ++i) {
        // Never read past a slot's NUL: a caller may hand a plain string for one slot.
        const char* slot = text + static_cast<std::size_t>(i) * width;
        std::size_t n = 0;
        while (n < length && slot[n] != '\0') ++n;
        std::string s(slot, n);
        out.push_back(picklists::TrimRight(s));
    }
    return out;
}
}  // namespace

// Joins the filled rows with '#'. BAR with 123 and XYZ with war give "BAR=123#XYZ=(war)". Empty
// rows are left out and add no separator, but a row holding only blanks counts as filled.
std::string BuildFindQuery(const std::vector<FindRow>& rows) {
    std::string query;
    for (const FindRow& row : rows) {
        if (row.text.empty()) continue;
        if (!query.empty()) query += '#';
        query += row.code + "=" + (IsPlainCode(row.code) ? row.text : "(" + row.text + ")");
    }
    return query;
}

// One filled key row is enough, even when other rows are filled as well.
bool FindsByKey(const std::vector<FindRow>& rows) {
    return std::any_of(rows.begin(), rows.end(),
                       [](const FindRow& r) { return !r.text.empty() && IsKeyCode(r.code); });
}

CommonFind::CommonFind(win::Window* parent, std::string_view library, std::vector<std::string> libraries,
                       std::vector<std::string> codes, std::vector<std::string> names,
                       const CommonFindResult& result)
    : ABaseDialog(parent, "CommonFind", (RegisterPickListTemplates(), kCommonFindTemplate)),
      library_(library),
      libraries_(std::move(libraries)),
      codes_(std::move(codes)),
      names_(std::move(names)),
      result_(result) {
    // The dialog holds 23 libraries and shows 8 rows.
    if (libraries_.size() > kCommonFindMaxLibraries) libraries_.resize(kCommonFindMaxLibraries);
    if (codes_.size() > kCommonFindRows) codes_.resize(kCommonFindRows);
    // Makes the names exactly as many as the codes, padding with empty strings, so OnInitDialog
    // can index both lists with one counter.
    names_.resize(codes_.size());
    // A caller that passes an item key buffer must provide room for 100 values; all of them are
    // cleared before any search.
    if (result_.itemKeys != nullptr) std::fill(result_.itemKeys, result_.itemKeys + 100, 0L);
    std::string combined;
    ::ReadCommonSetting("Main", "CombinedCharSupported", "N", combined, 64, 1, 1);
    // Decides which of a row's two edits is in use: the plain one when the setting is on, the
    // Unicode one otherwise. Rows, OnInitDialog and the focus choice must all agree on this.
    combined_ = combined == "Y" || combined == "y";
    // Controls are added for all eight rows, used or not; OnInitDialog hides those without a code.
    for (int i = 0; i < kCommonFindRows; ++i) {
        const CommonFindRowIds& ids = kCommonFindRowIds[static_cast<std::size_t>(i)];
        const int length = i < static_cast<int>(codes_.size()) ? LengthOf(codes_[static_cast<std::size_t>(i)]) : 50;
        AddStatic(ids.label);
        AddEdit(ids.plain, length);
        AddUnicodeEdit(ids.unicode, "", length);
    }
    AddStatic(kCommonFindLibraryLabel);
    AddComboBox(kCommonFindLibraries);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

bool CommonFind::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    for (int i = 0; i < kCommonFindRows; ++i) {
        const CommonFindRowIds& ids = kCommonFindRowIds[static_cast<std::size_t>(i)];
        const bool used = i < static_cast<int>(codes_.size());
        // Hides the edit that is not in use, so one input field remains in each used row.
        if (win::Window* w = Item(combined_ ? ids.unicode : ids.plain)) w->Show(false);
        if (used) {
            SetItemText(ids.label, names_[static_cast<std::size_t>(i)]);
            const std::string& code = codes_[static_cast<std::size_t>(i)];
            if (code == "ADM" || code == "BIB") {
                // Record numbers: digits only, in whichever edit the row shows.
                if (combined_) {
                    if (auto* e = dynamic_cast<VorlaEdit*>(Item(ids.plain))) e->ModifyStyle(0, win::style::EditNumber);
                } else if (auto* u = dynamic_cast<AUnicodeEdit*>(GetControl(ids.unicode, BDLG_UNICODE_EDIT))) {
                    u->digitsOnly = true;
                }
            }
        } else {
            for (int id : {ids.label, ids.plain, ids.unicode}) {
                if (win::Window* w = Item(id)) w->Show(false);
            }
        }
    }
    auto* combo = dynamic_cast<win::ComboBox*>(Item(kCommonFindLibraries));
    for (const std::string& code : libraries_) {
        std::string name;
        vorla::ServiceRouter* router = vorla::GetServiceRouter();
        // A library whose name cannot be found is reported and left out, so the list shown may be
        // shorter than the one passed in.
        if (router == nullptr || router->FindLibraryName(code, name) == 0) {
            vorla::ShowMessage(this, "NoLibraryInLibraryIni", "s", {code});
            continue;
        }
        if (combo != nullptr) combo->AddString(name);
        // Grows together with the combo box. OnOK uses the selected position as an index here, so
        // the combo has to keep its entries in the order they were added.
        shownLibraries_.push_back(code);
    }
    if (combo != nullptr && !shownLibraries_.empty()) combo->SetCurSel(0);
    // Nothing has been typed yet; OnCommand enables OK once a row has text.
    if (win::Window* ok = Item(cmd::Ok)) ok->Enable(false);
    // The cursor goes into the first search field, not the library list above it: what the
    // user types first is the search.
    if (!codes_.empty()) {
        const CommonFindRowIds& first = kCommonFindRowIds[0];
        if (win::Window* edit = Item(combined_ ? first.plain : first.unicode)) {
            edit->SetFocus();
            // In the Windows dialog convention, false says the focus has already been set; true
            // would let the system move it to the default control.
            return false;
        }
    }
    return r;
}

// Gives one row for each code in display order, including empty ones, and reads only the edit in
// use.
std::vector<FindRow> CommonFind::Rows() {
    std::vector<FindRow> rows;
    for (std::size_t i = 0; i < codes_.size(); ++i) {
        const CommonFindRowIds& ids = kCommonFindRowIds[i];
        std::string text;
        if (combined_) {
            text = ItemText(ids.plain);
        } else if (auto* u = dynamic_cast<AUnicodeEdit*>(GetControl(ids.unicode, BDLG_UNICODE_EDIT))) {
            text = u->GetText();
        }
        rows.push_back({codes_[i], text});
    }
    return rows;
}

void CommonFind::UpdateOk() {
    const auto rows = Rows();
    const bool any = std::any_of(rows.begin(), rows.end(), [](const FindRow& r) { return !r.text.empty(); });
    if (win::Window* ok = Item(cmd::Ok)) ok->Enable(any);
}

// Any notification from a search edit rechecks OK, whatever its notification code. The command
// then still goes to the base class.
bool CommonFind::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    for (const CommonFindRowIds& ids : kCommonFindRowIds) {
        if (id == ids.plain || id == ids.unicode) {
            UpdateOk();
            break;
        }
    }
    (void)code;
    return ABaseDialog::OnCommand(id, code, control, result);
}

// Lets the user choose one of the hits. The result is 1 only when the list was accepted with a
// document number other than 0. The chosen number is overwritten on cancel too, so callers must
// test the result first.
int CommonFind::Pick(const std::string& library, const std::vector<long>& hits, long& chosen) {
    long selected[1] = {0};
    long count = 0;
    const int r = ShowDocument(this, library, hits, selected, &count, "001", false, false);
    chosen = selected[0];
    return r == cmd::Ok && chosen != 0 ? 1 : 2;
}

void CommonFind::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok)) return;
    const auto rows = Rows();
    const std::string query = BuildFindQuery(rows);
    // A condition cut off would be another search: a query beyond its field is refused.
    if (query.size() > kCommonFindQueryLength) {
        vorla::ShowMessage(this, "FindQueryTooLong", "d", {static_cast<int>(kCommonFindQueryLength)});
        return;
    }
    auto* combo = dynamic_cast<win::ComboBox*>(Item(kCommonFindLibraries));
    const int at = combo != nullptr ? combo->GetCurSel() : -1;
    // Without a selected library there is nowhere to search; the dialog stays open.
    if (at < 0 || at >= static_cast<int>(shownLibraries_.size())) return;
    const std::string chosen = shownLibraries_[static_cast<std::size_t>(at)];
    picklists::Give(result_.library, chosen);
    // The key search needs both conditions. A filled BAR row with the dialog's own library still
    // goes through the catalogue; the same row with another library goes through FindByKey.
    const bool done = chosen != library_ && FindsByKey(rows) ? FindByKey(query, chosen)
                                                           : FindInCatalogue(query, chosen);
    // Both searches return false after an error, an empty result or a cancelled choice, so the
    // user can correct the input and try again.
    if (done) EndDialog(picklists::kAccepted);
}

bool CommonFind::FindInCatalogue(const std::string& query, const std::string& chosen) {
    auto& request = vorla::requests::C0140Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    request.Execute(out, library_, chosen, query);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return false;
    }
    const std::vector<long> hits = request.Documents();
    if (hits.empty()) {
        vorla::ShowMessage(this, "SearchFailed", "");
        return false;
    }
    long document = 0;
    // A single hit is taken without asking only when the caller did not request the chosen
    // library. Otherwise even one hit is shown for the user to accept.
    if (hits.size() == 1 && result_.library == nullptr) {
        document = hits.front();
    } else if (Pick(chosen, hits, document) != 1) {
        return false;
    }
    // A caller that receives the library gets the number as found there. A document of the
    // dialog's own library needs no link either.
    if (result_.library != nullptr || chosen == library_) {
        if (result_.recordNumber != nullptr) *result_.recordNumber = document;
        return true;
    }
    auto& links = vorla::requests::C0102Request::Instance();
    vorla::BeginServerWait();
    // The link is made in two calls. This one passes false, and its reply tells whether the user
    // has to be asked; the second passes true and runs only if the user does not refuse.
    links.Adm(out, library_, document, chosen, false, 0);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return false;
    }
    // This must be read before the second call, which goes through the same shared request. An
    // answer of 2, the Cancel button, stops here without that call.
    if (links.ConfirmationNeeded() && vorla::ShowMessage(this, "BIBHasITMLink", "") == 2) {
        return false;
    }
    vorla::BeginServerWait();
    links.Adm(out, library_, document, chosen, true, 0);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return false;
    }
    // The caller gets the number of the linked document, not that of the document found in the
    // other library.
    if (result_.recordNumber != nullptr) *result_.recordNumber = links.LinkedDocumentNumber();
    return true;
}

bool CommonFind::FindByKey(const std::string& query, const std::string& chosen) {
    auto& request = vorla::requests::C0160Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    request.Execute(out, library_, chosen, query);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return false;
    }
    const auto entries = request.Entries();
    if (entries.empty()) {
        vorla::ShowMessage(this, "SearchFailed", "");
        return false;
    }
    std::vector<long> hits;
    for (const auto& e : entries) hits.push_back(e.foundDocument);
    // The first hit stands as the answer when no choice is needed; Pick replaces it when there are
    // several hits or the caller wants the library.
    long document = hits.front();
    if ((hits.size() > 1 || result_.library != nullptr) && Pick(chosen, hits, document) != 1) {
        return false;
    }
    // Pick gives back only a document number, so its entry is looked up again for the linked
    // document and items. If two entries found the same document, the first is used.
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const auto& e) { return e.foundDocument == document; });
    if (it == entries.end()) return false;
    // With the library requested, the caller gets the found document itself, and no item keys are
    // filled in.
    if (result_.library != nullptr) {
        if (result_.recordNumber != nullptr) *result_.recordNumber = document;
        return true;
    }
    if (result_.recordNumber != nullptr) *result_.recordNumber = it->linkedDocument;
    // Cut to the size of the caller's buffer: of 130 sequences the first 100 are copied, and the
    // count reported is 100.
    const std::size_t n = std::min<std::size_t>(it->itemSequences.size(), 100);
    if (result_.itemKeys != nullptr) std::copy_n(it->itemSequences.begin(), n, result_.itemKeys);
    if (result_.itemKeyCount != nullptr) *result_.itemKeyCount = static_cast<int>(n);
    return true;
}

// Builds code and name blocks in the slot layout that RunCommonFindDlg takes, from the first code
// list of the shared request.
FindCodeSlots LibraryFindCodeSlots() {
    FindCodeSlots out;
    const vorla::requests::CodeList& list = vorla::requests::C0101Request::Instance().ListA();
    // The count comes from a reply, so it is held between 0 and the size of the entry array before
    // it is used as a loop limit.
    const long count = std::clamp<long>(list.count, 0, vorla::requests::CodeList::kMaxEntries);
    for (long i = 0; i < count; ++i) {
        const vorla::requests::CodeName& entry = list.entries[static_cast<std::size_t>(i)];
        std::string code = picklists::TrimRight(entry.code.substr(0, 5));
        // Removes leading blanks. A code of nothing but blanks has no first letter to find, so it
        // is erased whole and skipped below.
        code.erase(0, code.find_first_not_of(' ') == std::string::npos ? code.size() : code.find_first_not_of(' '));
        if (code.empty())
            continue;
        std::string nameSlot = entry.name.substr(0, 30);
        // Pads each slot with NULs to its full width: BAR becomes three letters and three NULs. As
        // at most 5 and 30 characters were taken, at least one NUL ends every slot.
        code.resize(6, '\0');
        nameSlot.resize(31, '\0');
        out.codes += code;
        out.names += nameSlot;
        // Counts only the entries kept, so it matches both blocks: three codes give 18 bytes of
        // codes and 93 bytes of names.
        ++out.count;
    }
    return out;
}

// Codes and names share one count, so both blocks must hold that many slots, 6 bytes wide for
// codes and 31 for names. Whether the chosen library output is null also changes the outcome: when
// it is null, a hit in another library is turned into its linked document.
int RunCommonFindDlg(win::Window* parent, std::string_view library, const char* libraries, int libraryCount,
                     int codeCount, const char* codes, const char* names, long* recordNumber, long* itemKeys,
                     int* itemKeyCount, std::string* chosenLibrary) {
    CommonFindResult result{recordNumber, itemKeys, itemKeyCount, chosenLibrary};
    CommonFind dlg(parent, library, Slots(libraries, libraryCount, 6, 5), Slots(codes, codeCount, 6, 5),
                   Slots(names, codeCount, 31, 30), result);
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}
