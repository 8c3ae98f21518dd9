/*
 * Runs two modal dialogs over server requests: a brief list of documents and a full view of one
 * document at a time. Both constructors already call the server and report through a status
 * pointer, so the runners test that status before DoModal. The brief list opens the full view as
 * its child, and each successful step there sends the new index back so that the list's selection
 * follows. Selecting in the full view closes the brief list too.
 */
#include "forms/DocumentDialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ListBoxTemplates.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/ListBoxHeader.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Template.h"
#include "requests/CourseDocServices.h"
#include "requests/DocumentServices.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::WParam;
namespace cmd = vorla::win::cmd;

void RegisterListBoxTemplates() {
    // The initialiser of a function-local static runs once, so the dialog constructors can call
    // this every time without adding the source again.
    static const bool done = [] {
        vorla::win::Templates().AddSource("list windows", vorla::templates::ListBoxTemplates());
        return true;
    }();
    (void)done;
}

namespace {

// A control that the template lacks is skipped, so callers may name it without testing first.
void Anchor(ABaseDialog& dlg, int id, int code) {
    if (vorla::win::Window* w = dlg.Item(id)) {
        dlg.Resizer().AddControl(w, code, id);
    }
}

// The smallest size: a number of Cancel buttons wide, five button rows high.
void SetMinimumSize(ABaseDialog& dlg, int buttonsWide) {
    // Measured from the Cancel button as it stands on screen: a button of 75 by 23 with
    // buttonsWide 4 gives 300 by 5 * (23 + 10) = 165. Without a Cancel button no minimum is set.
    if (vorla::win::Window* cancel = dlg.Item(cmd::Cancel)) {
        vorla::win::Rect r = cancel->WindowRect();
        vorla::win::SetMinimumTrackSize(dlg, {buttonsWide * r.Width(), 5 * (r.Height() + 10)});
    }
}

// Cuts blanks and tabs at the end only; leading ones stay. Used on fixed-width fields, which are
// padded on the right.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

}  // namespace

// --- Full display --------------------------------------------------------------------------------

const vorla::win::MessageMap& ShowDocFull::ClassMessageMap() {
    using vorla::win::MapCommand;
    static const vorla::win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                            {
                                                MapCommand(kNext, &ShowDocFull::OnNextDoc),
                                                MapCommand(kPrevious, &ShowDocFull::OnPrevDoc),
                                                MapCommand(kSelect, &ShowDocFull::OnSelect),
                                            }};
    return map;
}

// The comma expression registers the templates before the base class receives the template number.
// The start index is clamped into the set: 5 with three documents becomes 2, and an empty set
// gives 0. Per-document libraries are used only when there is at least one for each number, which
// keeps LibraryAt within its vector.
ShowDocFull::ShowDocFull(vorla::win::Window* parent, std::string_view library, std::span<const long> numbers,
                         long* selectedOut, std::string_view format, int startIndex, int* status,
                         std::span<const std::string> libraries, bool perDocument)
    : ABaseDialog(parent, "ShowDocFull", (RegisterListBoxTemplates(), kShowDocFullTemplate)),
      library_(library),
      numbers_(numbers.begin(), numbers.end()),
      libraries_(libraries.begin(), libraries.end()),
      perDocument_(perDocument && libraries.size() >= numbers.size()),
      selectedOut_(selectedOut),
      format_(format),
      index_(std::clamp(startIndex, 0, std::max(0, static_cast<int>(numbers.size()) - 1))) {
    AddListBox(kList, false, true);
    AddButton(kSelect);
    AddButton(kNext);
    AddButton(kPrevious);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    // An empty set sends no request and reports -1, since Fetch indexes numbers_ without a check.
    int result = numbers_.empty() ? -1 : Fetch();
    if (status != nullptr) {
        *status = result;
    }
}

ShowDocFull::~ShowDocFull() = default;

// Relies on the constructor having added kList as a list box.
AListBox& ShowDocFull::List() {
    return *dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX));
}

std::string ShowDocFull::LibraryAt(int index) const {
    return perDocument_ ? libraries_[static_cast<std::size_t>(index)] : library_;
}

// Loads the document at index_ into lines_ without touching the list box. On failure it shows the
// error, returns the server's status and leaves lines_ as they were, so the caller can step back
// to the document still on screen.
int ShowDocFull::Fetch() {
    auto& request = vorla::requests::C0141Request::Instance();
    vorla::requests::RequestResult out;
    vorla::BeginServerWait();
    request.Execute(out, LibraryAt(index_), numbers_[static_cast<std::size_t>(index_)], format_);
    vorla::EndServerWait();
    if (out.status != 0) {
        // The first fetch runs in the constructor, before the dialog has a window, so the parent
        // is preferred as owner of the message.
        vorla::ShowRequestError(ParentWindow() != nullptr ? ParentWindow() : this, out, true);
        return out.status;
    }
    lines_ = request.Lines().All();
    return 0;
}

void ShowDocFull::Fill() {
    AListBox& list = List();
    const bool tabular = !lines_.empty() && vorla::requests::IsTabularDisplayFormat(format_);
    if (tabular) {
        list.SetHeaderFormat(lines_.front());
    }
    list.FreeLines();
    for (std::size_t i = tabular ? 1 : 0; i < lines_.size(); ++i) {
        list.AddLine(lines_[i]);
    }
    list.SetCurSel(index_ < list.GetCount() ? index_ : -1);
    if (vorla::TextTable* table = vorla::GetTextTable(); table != nullptr && !numbers_.empty()) {
        // The argument order must match the format letters: document number, library, position
        // counted from 1, size of the set. The second of five documents passes 2 and 5.
        std::string format = table->GetDialogText("ShowDocFull", "Title", "ld s d d");
        SetWindowTextAnsi(vorla::FormatWithArgs(
            format, {numbers_[static_cast<std::size_t>(index_)], LibraryAt(index_), index_ + 1, static_cast<int>(numbers_.size())},
            512));
    }
    UpdateButtons();
}

// With three documents, index 0 disables Previous and index 2 disables Next; a single document
// disables both. Step relies on these states to refuse a move.
void ShowDocFull::UpdateButtons() {
    if (vorla::win::Window* prev = Item(kPrevious))
        prev->Enable(index_ != 0);
    if (vorla::win::Window* next = Item(kNext))
        next->Enable(index_ + 1 < static_cast<int>(numbers_.size()));
}

bool ShowDocFull::OnInitDialog() {
    Anchor(*this, kList, 15);
    for (int id : {kSelect, kNext, kPrevious}) Anchor(*this, id, 6);
    Anchor(*this, cmd::Cancel, 10);
    Anchor(*this, cmd::Help, 10);
    Anchor(*this, 98, 14);
    bool result = ABaseDialog::OnInitDialog();
    SetMinimumSize(*this, 4);
    // The constructor has already fetched the first document, so it only needs to be shown here.
    Fill();
    return result;
}

// Moves by one document and commits the move only when its fetch succeeds. A command that arrives
// while its button is disabled or hidden is ignored.
void ShowDocFull::Step(int delta) {
    vorla::win::Window* button = Item(delta > 0 ? kNext : kPrevious);
    if (button == nullptr || !button->IsEnabled() || !button->IsVisible()) {
        return;
    }
    int previous = index_;
    index_ += delta;
    if (index_ < 0 || index_ >= static_cast<int>(numbers_.size())) {
        index_ = previous;
        return;
    }
    // The buttons take the new index before the request runs, which is why the failure path has to
    // set them a second time.
    UpdateButtons();
    if (Fetch() != 0) {
        // The document shown stays the current one, so Select picks what the user sees.
        index_ = previous;
        UpdateButtons();
        return;
    }
    Fill();
    // Sent only after the new document is shown. ShowDocShort answers it by moving its selection
    // to the same row.
    if (vorla::win::Window* parent = ParentWindow()) {
        parent->Send(kDocumentIndexMessage, static_cast<WParam>(index_), 0);
    }
}

void ShowDocFull::OnNextDoc() {
    Step(1);
}
void ShowDocFull::OnPrevDoc() {
    Step(-1);
}

// Writes the number of the document on screen. The output is written only here, so after a cancel
// the caller's variable keeps its value.
void ShowDocFull::OnSelect() {
    if (selectedOut_ != nullptr && !numbers_.empty()) {
        *selectedOut_ = numbers_[static_cast<std::size_t>(index_)];
    }
    EndDialog(cmd::Ok);
}

// --- Brief list ---------------------------------------------------------------------------------

const vorla::win::MessageMap& ShowDocShort::ClassMessageMap() {
    using vorla::win::MapCommand;
    using vorla::win::MapMessage;
    static const vorla::win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            MapCommand(kSelect, &ShowDocShort::OnSelect),
            MapMessage(kDocumentIndexMessage, &ShowDocShort::OnDocumentIndex),
        }};
    return map;
}

// Mode 1 lists a course file's documents; any other mode lists the given numbers. The request runs
// here, so the row count and the column header are ready when OnInitDialog needs them.
ShowDocShort::ShowDocShort(vorla::win::Window* parent, std::string_view library,
                           std::span<const long> numbers, std::span<long> selectedOut, long* selectedCount,
                           std::string_view format, bool multiSelect, int* status, int mode,
                           const CourseList& course, std::span<std::string> librariesOut,
                           std::span<std::string> textsOut)
    : ABaseDialog(parent, "ShowDocShort", (RegisterListBoxTemplates(), kShowDocShortTemplate)),
      library_(library),
      numbers_(numbers.begin(), numbers.end()),
      selectedOut_(selectedOut),
      selectedCount_(selectedCount),
      format_(format),
      multiSelect_(multiSelect),
      mode_(mode),
      librariesOut_(librariesOut),
      textsOut_(textsOut) {
    // Both list boxes belong to the template and are added; OnInitDialog hides the one that
    // multiSelect_ does not choose.
    AddListBox(kMultiList, false, true);
    AddListBox(kSingleList, false, true);
    AddButton(cmd::Ok);
    AddButton(kSelect);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    // Zero from the start, so a list cancelled straight away reports nothing picked.
    if (selectedCount_ != nullptr) {
        *selectedCount_ = 0;
    }
    vorla::requests::RequestResult out;
    vorla::requests::ServiceListRequest* request = nullptr;
    vorla::BeginServerWait();
    if (mode_ == 1) {
        auto& r = vorla::requests::C1707Request::Instance();
        // Input that does not fit sends no request; the made-up status -1 then takes the same
        // error path as a server failure.
        if (r.SetInput(library_, course.fileName, course.courseNumber, course.courseSequence)) {
            r.FetchPage(out, 1, vorla::requests::ServiceListRequest::kMaxPageItems);
        } else {
            out.status = -1;
            out.errorText = "input too long";
        }
        request = &r;
    } else {
        auto& r = vorla::requests::C0154Request::Instance();
        // The documents are read back from the request after the cut, so that position i in
        // numbers_ is row i of the list. OnSelect and OnDocumentIndex depend on that match.
        listCut_ = !r.SetDocumentList(library_, numbers_);
        // The full display steps through what the list shows.
        numbers_ = r.Documents();
        // The first call asks for no lines: the server answers the total and the column
        // format, and the list box fetches the lines as they come into view.
        r.FetchPage(out, 0, 0);
        request = &r;
    }
    vorla::EndServerWait();
    // Statuses 91 and 92 deliver a page as 0 does.
    const bool delivered = vorla::requests::IsDelivered(vorla::requests::Delivered::OnListPage, out.status);
    if (!delivered) {
        vorla::ShowRequestError(parent != nullptr ? parent : this, out, true);
    } else {
        // The list box receives a pointer to the request object, not a copy of its lines, and gets
        // later lines through it.
        List().SetOwnerData(request);
        if (listCut_) {
            // The parameter still has the caller's full count and the member the shortened one:
            // 1200 documents given and 1000 kept are reported as 1200 and 1000.
            vorla::ShowMessage(parent != nullptr ? parent : this, "BriefListCut", "d d",
                               {static_cast<int>(numbers.size()), static_cast<int>(numbers_.size())});
        }
    }
    // Every delivering status becomes 0 here, so callers need only compare with zero.
    if (status != nullptr) {
        *status = delivered ? 0 : out.status;
    }
}

ShowDocShort::~ShowDocShort() = default;

AListBox& ShowDocShort::List() {
    return *dynamic_cast<AListBox*>(GetControl(multiSelect_ ? kMultiList : kSingleList, BDLG_ALISTBOX));
}

bool ShowDocShort::OnInitDialog() {
    Anchor(*this, kMultiList, 15);
    Anchor(*this, kSingleList, 15);
    Anchor(*this, cmd::Ok, 6);
    Anchor(*this, kSelect, 6);
    Anchor(*this, cmd::Cancel, 10);
    Anchor(*this, cmd::Help, 10);
    Anchor(*this, 98, 14);
    bool result = ABaseDialog::OnInitDialog();
    SetMinimumSize(*this, 6);
    AListBox& shown = List();
    AListBox& hidden =
        *dynamic_cast<AListBox*>(GetControl(multiSelect_ ? kSingleList : kMultiList, BDLG_ALISTBOX));
    // The header is hidden separately from its list, otherwise it could stay visible above the
    // other one.
    hidden.Show(false);
    if (hidden.Header() != nullptr)
        hidden.Header()->Show(false);
    shown.Show(true);
    const std::string header = mode_ == 1 ? vorla::requests::C1707Request::Instance().PageHeader()
                                          : vorla::requests::C0154Request::Instance().PageHeader();
    if (!header.empty()) {
        shown.SetHeaderFormat(header);
    }
    // The first row starts out selected. An empty list disables both buttons, and OnOK and
    // OnSelect check that state themselves, so neither runs on an empty list.
    if (shown.GetCount() > 0) {
        multiSelect_ ? (void)shown.SetSel(0, true) : (void)shown.SetCurSel(0);
    } else {
        Item(cmd::Ok)->Enable(false);
        Item(kSelect)->Enable(false);
    }
    return result;
}

// Gives both list kinds one form: a single-selection list yields one row, or an empty vector when
// its current row is negative.
std::vector<int> ShowDocShort::SelectedLines() {
    AListBox& list = List();
    if (multiSelect_) {
        return list.GetSelItems();
    }
    int current = list.GetCurSel();
    return current >= 0 ? std::vector<int>{current} : std::vector<int>{};
}

// Returns a row's text, from which callers cut fields by position. Rows are loaded as they come
// into view, so a row never scrolled to may still be empty here.
std::string ShowDocShort::KeyOf(int line) {
    AListBox& list = List();
    if (list.IsEmptyLine(line)) {
        list.OnFetchLines(line, false);  // a picked line is read before its key is taken
    }
    std::string key;
    list.GetLineText(key, line);
    return key;
}

void ShowDocShort::OnOK() {
    vorla::win::Window* ok = Item(cmd::Ok);
    // When the full view has already chosen a document, the state of the OK button no longer
    // matters.
    if (!closingFromFull_ && (ok == nullptr || !ok->IsEnabled() || !ok->IsVisible())) {
        return;
    }
    // A single selection takes the full view's document directly. A multiple selection goes on to
    // read the list, whose selection OnDocumentIndex has moved along with the steps.
    if (closingFromFull_ && !multiSelect_) {
        if (!selectedOut_.empty())
            selectedOut_[0] = fullSelection_;
        if (selectedCount_ != nullptr)
            *selectedCount_ = 1;
        EndDialog(cmd::Ok);
        return;
    }
    std::size_t taken = 0;
    for (int line : SelectedLines()) {
        if (taken >= selectedOut_.size()) {
            break;  // the caller's places are full
        }
        std::string key = KeyOf(line);
        // Characters 0 to 8 hold the number, 9 to 13 the library, and the text starts at 14.
        // "000012345ABC  Some title" gives 12345, "ABC" and "Some title".
        selectedOut_[taken] = std::atol(key.substr(0, 9).c_str());
        if (mode_ == 1) {
            if (taken < librariesOut_.size()) {
                librariesOut_[taken] =
                    Trimmed(key.size() > 9 ? key.substr(9, kLibraryLength) : std::string());
            }
            if (taken < textsOut_.size()) {
                textsOut_[taken] = CutUtf8(
                    Trimmed(key.size() > 14 ? key.substr(14, kTextLength) : std::string()), kTextLength);
            }
        }
        ++taken;
    }
    // Counts what was stored, not what was picked: five picks with room for three report 3.
    if (selectedCount_ != nullptr) {
        *selectedCount_ = static_cast<long>(taken);
    }
    EndDialog(cmd::Ok);
}

// Opens the full view on the first selected row, or on row 0 when none is selected, with the whole
// list as the set to step through.
void ShowDocShort::OnSelect() {
    vorla::win::Window* button = Item(kSelect);
    if (button == nullptr || !button->IsEnabled() || !button->IsVisible()) {
        return;
    }
    std::vector<int> selected = SelectedLines();
    int start = selected.empty() ? 0 : selected.front();
    std::vector<long> numbers;
    std::vector<std::string> libraries;
    if (mode_ == 1) {
        // A course list has no number vector of its own, so every row is read, and fetched if
        // still empty, to build the numbers and their libraries in row order.
        for (int i = 0; i < List().GetCount(); ++i) {
            std::string key = KeyOf(i);
            numbers.push_back(std::atol(key.substr(0, 9).c_str()));
            libraries.push_back(Trimmed(key.size() > 9 ? key.substr(9, kLibraryLength) : std::string()));
        }
    } else {
        numbers = numbers_;
    }
    int status = 0;
    long picked = 0;
    ShowDocFull full(this, library_, numbers, &picked, format_, start, &status, libraries, mode_ == 1);
    // The full view's constructor has already shown the error; the brief list stays open.
    if (status != 0) {
        return;
    }
    int result = full.DoModal();
    if (selectedCount_ != nullptr) {
        *selectedCount_ = 1;
    }
    // Leaving the full view by Cancel keeps the brief list open, on the row last stepped to.
    if (result == cmd::Ok) {
        closingFromFull_ = true;
        fullSelection_ = picked;
        OnOK();
    }
}

LResult ShowDocShort::OnDocumentIndex(WParam index, LParam) {
    AListBox& list = List();
    int i = static_cast<int>(index);
    if (multiSelect_) {
        // Index -1 addresses all rows. Without clearing them first, the earlier rows would stay
        // selected beside the new one.
        list.SetSel(-1, false);
        list.SetSel(i, true);
    } else {
        list.SetCurSel(i);
    }
    return 0;
}

// --- Runners -------------------------------------------------------------------------------------

int ShowDocument(vorla::win::Window* parent, std::string_view library, std::span<const long> numbers,
                 std::span<long> selectedOut, long* selectedCount, std::string_view format, bool full,
                 bool multiSelect) {
    // A single document needs no choice, so the list is skipped. An empty set with full requested
    // comes back from the constructor as status -1 and ends as kShowDocResultFailed.
    if (numbers.size() == 1 || full) {
        int status = 0;
        long picked = 0;
        ShowDocFull dlg(parent, library, numbers, &picked, format, 0, &status);
        if (status != 0) {
            return kShowDocResultFailed;
        }
        int result = dlg.DoModal();
        if (result == cmd::Ok && !selectedOut.empty()) {
            selectedOut[0] = picked;
        }
        if (selectedCount != nullptr) {
            *selectedCount = 1;
        }
        return result;
    }
    int status = 0;
    // The caller's outputs go straight into the dialog, which fills them itself before it closes;
    // nothing is copied afterwards.
    ShowDocShort dlg(parent, library, numbers, selectedOut, selectedCount, format, multiSelect, &status);
    if (status != 0) {
        return kShowDocResultFailed;
    }
    return dlg.DoModal();
}

int ShowCourseDocuments(vorla::win::Window* parent, std::string_view library, std::span<long> selectedOut,
                        long* selectedCount, std::string_view format, bool multiSelect, int listKind,
                        const ShowDocShort::CourseList& course, std::span<std::string> librariesOut,
                        std::span<std::string> textsOut) {
    int status = 0;
    // The number set is empty because in mode 1 the rows come from the course request. listKind is
    // passed on as the mode.
    ShowDocShort dlg(parent, library, {}, selectedOut, selectedCount, format, multiSelect, &status, listKind,
                     course, librariesOut, textsOut);
    if (status != 0) {
        return kShowDocResultFailed;
    }
    return dlg.DoModal();
}
