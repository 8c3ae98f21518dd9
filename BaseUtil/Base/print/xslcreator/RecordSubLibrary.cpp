/*
 * Lets the user choose the codes of one server record by moving them between two list boxes. The
 * constructor fetches the record into the shared C0145Request and the offered codes into
 * available_; OnInitDialog fills both lists from these. Adding and removing change only the chosen
 * list, and OnOK writes its texts into the shared record and sends it. The record lives in the
 * request singleton, not in the dialog, so nothing else may load another record there while the
 * dialog is open.
 */
#include "print/xslcreator/RecordSubLibrary.h"

#include "XslCreatorTemplates.h"
#include "core/BusyIndicator.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/ControlTable.h"
#include "forms/VorlaButton.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/MessageMap.h"

namespace win = vorla::win;
using vorla::requests::C0104Request;
using vorla::requests::C0145Record;
using vorla::requests::C0145Request;
using vorla::requests::RequestResult;

namespace {

// Strips blanks and NUL bytes at the end but only blanks at the start; a text of nothing but
// blanks comes back empty.
std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
}

// The text of a list line: its shown text, or the line itself when it has no cell format.
std::string LineText(AListBox& list, int i) {
    // A line whose text cannot be had gives an empty string, which OnAdd and ChosenCodes pass
    // over.
    std::string text;
    if (list.GetLineText(text, i) != 1)
        return {};
    return Trim(text.empty() ? list.LineAt(i) : text);
}

// A list line of one cell showing `text`.
std::string Line(const std::string& text, const char* set, char direction) {
    TaggedStringList values;
    values.Add('L', text);
    values.SetKey(text);
    return BuildColumnLine(values, set, direction);
}

// Without a language list the layout counts as left to right.
bool RightToLeft() {
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && languages->GetCurrentDirection() == 'R';
}

}  // namespace

void RegisterXslCreatorTemplates() {
    // The initialiser of a local static runs once, so the call can be repeated freely. The dialog
    // constructors make it inside the base class argument, which registers the templates before
    // the base class receives the template number.
    static const bool done = [] {
        win::Templates().AddSource("form formats", vorla::templates::XslCreatorTemplates());
        return true;
    }();
    (void)done;
}

namespace record_codes {

// A blank slot ends the list even if later slots are filled: "A", "", "B" gives just "A". Write
// keeps to this by filling the slots without gaps.
std::vector<std::string> Read(const C0145Record& record) {
    std::vector<std::string> codes;
    for (const std::string& slot : record.codes) {
        std::string code = Trim(slot);
        if (code.empty())
            break;
        codes.push_back(code);
    }
    return codes;
}

bool Write(C0145Record& record, const std::vector<std::string>& codes) {
    if (codes.size() > record.codes.size())
        return false;
    // Old codes have to go first. If a record with three codes is cut to one, the second and third
    // slots would otherwise still be read as its codes.
    for (std::string& slot : record.codes) slot.clear();
    for (std::size_t i = 0; i < codes.size(); ++i) record.codes[i] = codes[i];
    return true;
}

std::string ListName(int recordKind) {
    switch (recordKind) {
        case 1:
        case 2: return "ORDER-UNIT";
        case 3:
        case 4: return "SUB-LIBRARY";
        case 5: return "ORDER-UNIT-GLOBAL";
        default: return "";
    }
}

}  // namespace record_codes

// A double click on a line runs the same handler as the button for that list. Messages not listed
// here go on to the map of the base class.
const win::MessageMap& RecordSubLibrary::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapCommand(kAdd, &RecordSubLibrary::OnAdd),
            win::MapCommand(kRemove, &RecordSubLibrary::OnRemove),
            win::MapControl(win::notify::ListDblClick, kAvailable, &RecordSubLibrary::OnAdd),
            win::MapControl(win::notify::ListDblClick, kChosen, &RecordSubLibrary::OnRemove),
        }};
    return map;
}

RecordSubLibrary::RecordSubLibrary(win::Window* parent, std::string library, int recordKind,
                                   std::string recordKey, int& failure)
    : ABaseDialog(parent, "RecordSubLibrary", (RegisterXslCreatorTemplates(), kTemplate)),
      library_(std::move(library)),
      recordKind_(recordKind),
      recordKey_(std::move(recordKey)) {
    // On each early return below, failure is non-zero and no controls have been added, so the
    // caller must not run the dialog then.
    failure = 0;
    RequestResult out;
    vorla::BeginServerWait();
    C0145Request::Instance().Get(out, recordKind_, recordKey_, library_);
    vorla::EndServerWait();
    if (out.status == 0) {
        std::string list = record_codes::ListName(recordKind_);
        if (list.empty()) {
            failure = 2;
            return;
        }
        vorla::BeginServerWait();
        C0104Request& codes = C0104Request::Instance();
        codes.ExecuteAll(out, library_, list, "", 1);
        vorla::EndServerWait();
        // The first item of the reply is left out, so three items give two offered codes. The test
        // for an empty reply keeps the start of the range from passing its end.
        if (out.status == 0)
            available_.assign(codes.Items().begin() + (codes.Items().empty() ? 0 : 1), codes.Items().end());
    }
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        failure = out.status;
        return;
    }
    AddListBox(kAvailable, false, true);
    AddListBox(kChosen, false, true);
    // In a right-to-left layout the two pictures change places, while the button ids keep their
    // meaning.
    bool rtl = RightToLeft();
    AddBitmapButton(kAdd, rtl ? kRemoveBitmap : kAddBitmap);
    AddBitmapButton(kRemove, rtl ? kAddBitmap : kRemoveBitmap);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

// To be called with kAvailable or kChosen, which the constructor adds as list boxes; the result of
// the cast is dereferenced without a test.
AListBox& RecordSubLibrary::List(int id) {
    return *dynamic_cast<AListBox*>(GetControl(id, BDLG_ALISTBOX));
}

bool RecordSubLibrary::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    const char direction = RightToLeft() ? 'R' : 'L';
    TaggedStringList header2, header1;
    AListBox& available = List(kAvailable);
    AListBox& chosen = List(kChosen);
    available.SetHeaderFormat(BuildColumnHeader(header2, "RECORD_SUBLIB_LIST2", direction));
    chosen.SetHeaderFormat(BuildColumnHeader(header1, "RECORD_SUBLIB_LIST1", direction));
    for (int id : {kAdd, kRemove})
        if (auto* button = dynamic_cast<VorlaBitmapButton*>(Item(id)))
            button->LoadButtonBitmaps();
    for (const std::string& entry : available_) available.AddLine(Line(entry, "RECORD_SUBLIB_LIST2", direction));
    // Each code of the record, with its line of the available list; a code that list does
    // not offer is kept as it is, so a save never drops it unasked.
    for (const std::string& code : record_codes::Read(C0145Request::Instance().GetRecord())) {
        // Using the line of the available list keeps its cell format; the code alone is turned
        // into a line only when no match is found.
        std::string found;
        for (int i = 0; i < available.LineCount(); ++i) {
            if (LineText(available, i) == code) {
                found = available.LineAt(i);
                break;
            }
        }
        chosen.AddLine(found.empty() ? Line(code, "RECORD_SUBLIB_LIST1", direction) : found);
    }
    UpdateRemove();
    return r;
}

// Has to run after every change to the chosen list, as the button is enabled only while that list
// has a line.
void RecordSubLibrary::UpdateRemove() {
    if (win::Window* remove = Item(kRemove))
        remove->Enable(List(kChosen).LineCount() > 0);
}

void RecordSubLibrary::OnAdd() {
    AListBox& available = List(kAvailable);
    AListBox& chosen = List(kChosen);
    // Lines are copied, not moved, so the available list stays complete. Comparing by text
    // prevents a code from being chosen twice, even when two selected lines show the same one.
    for (int i : available.GetSelItems()) {
        std::string text = LineText(available, i);
        if (text.empty())
            continue;
        bool held = false;
        for (int j = 0; j < chosen.LineCount() && !held; ++j) held = LineText(chosen, j) == text;
        if (!held)
            chosen.AddLine(available.LineAt(i));
    }
    UpdateRemove();
}

void RecordSubLibrary::OnRemove() {
    AListBox& chosen = List(kChosen);
    std::vector<int> selected = chosen.GetSelItems();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) chosen.DeleteLine(*it);
    UpdateRemove();
}

std::vector<std::string> RecordSubLibrary::ChosenCodes() {
    std::vector<std::string> codes;
    AListBox& chosen = List(kChosen);
    for (int i = 0; i < chosen.LineCount(); ++i)
        if (std::string text = LineText(chosen, i); !text.empty())
            codes.push_back(text);
    return codes;
}

void RecordSubLibrary::OnOK() {
    C0145Request& request = C0145Request::Instance();
    std::vector<std::string> codes = ChosenCodes();
    // Checked before the shared record is touched; the dialog stays open so that the user can
    // remove some codes.
    if (codes.size() > C0145Record::kMaxCodes) {
        vorla::ShowMessage(this, "RecordSubLibraryTooMany", "d", {static_cast<int>(codes.size())});
        return;
    }
    RequestResult out;
    if (readAgain_) {
        // A refused save left the server's reply in the record: read it again first.
        vorla::BeginServerWait();
        request.Get(out, recordKind_, recordKey_, library_);
        vorla::EndServerWait();
        if (out.status != 0) {
            vorla::ShowRequestError(this, out, true);
            return;
        }
        readAgain_ = false;
    }
    // Replace is given no codes, so they have to be in the shared record before the call.
    record_codes::Write(request.GetRecord(), codes);
    vorla::BeginServerWait();
    request.Replace(out, recordKind_, recordKey_, library_);
    vorla::EndServerWait();
    if (out.status == 0) {
        EndDialog(win::cmd::Ok);
        return;
    }
    // The dialog stays open with the user's choice intact, and the next attempt begins by reading
    // the record afresh.
    readAgain_ = true;
    vorla::ShowRequestError(this, out, true);
}

int RunRecordSubLibraryDlg(win::Window* parent, const std::string& library, int recordKind,
                           const std::string& recordKey) {
    int failure = 0;
    RecordSubLibrary dialog(parent, library, recordKind, recordKey, failure);
    // The constructor has already shown a failed call's error, so the caller gets just the cancel
    // result.
    if (failure != 0)
        return win::cmd::Cancel;
    return dialog.DoModal();
}
