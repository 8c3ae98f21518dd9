// The brief page of the search tab.
#include "search/SearchBrief.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "SearchBriefTemplates.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ColumnSets.h"
#include "forms/ControlResizer.h"
#include "forms/PromptDialogs.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ModalRunner.h"
#include "platform/win/Template.h"
#include "requests/FindServices.h"
#include "search/DatabaseListFile.h"
#include "search/SearchPrint.h"
#include "search/SearchSeams.h"
#include "search/SearchSort.h"
#include "search/SearchTreePageSet.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

using vorla::requests::C1005Request;
using vorla::requests::C1010Request;
using vorla::requests::C1011Request;
using vorla::requests::C1018Request;
using vorla::requests::C1030Request;
using vorla::requests::C1031Request;
using vorla::requests::RequestResult;
using vorla::requests::ResultSetInfo;
using namespace vorla::win;

namespace {

// Runs a form with three tabs: a result set on the server, a locally collected list of records and
// a heading set. To fill a list, the form gives its input to a request object, fetches the first
// page and sizes the list with empty lines; the same request object is the list's owner data.
// current_, heading_ and local_ say what the tabs hold, and an empty library code or an empty
// local set means nothing is there. SelectionChanged is where the paths meet: it sets the buttons
// and passes a single selected record to the full view through the callbacks in full_.
void RegisterSearchBriefTemplates() {
    static const bool done = [] {
        Templates().AddSource("searchbrief", vorla::templates::SearchBriefTemplates());
        return true;
    }();
    (void)done;
}

// A first page answered 91 (more follow) or 92 (the last) is a page like one answered 0.
bool FirstPageCame(const RequestResult& out) {
    return vorla::requests::IsDelivered(vorla::requests::Delivered::OnListPage, out.status);
}

// One opener serves the whole process. It stays empty until SetRecordOpener is called, and Open
// then goes through the main frame.
SearchBrief::RecordOpener& Opener() {
    static SearchBrief::RecordOpener opener;
    return opener;
}

// The text of a brief line: what follows its column format (the whole line without one).
std::string_view LineText(std::string_view line) {
    if (GetLineColumnCount(line) > 0) {
        return SkipLineFormat(line);
    }
    return line;
}

// Reads a right-aligned number: blanks before the first digit are skipped and the first other
// character ends it, so "   123 45" gives 123. Text that ends before the field gives 0. Both
// callers ask for nine characters, at most 999999999, which fits a 32-bit long; a wider field
// might not.
long NumberAt(std::string_view text, std::size_t from, std::size_t width) {
    if (text.size() <= from) {
        return 0;
    }
    const std::string digits(text.substr(from, width));
    long value = 0;
    for (char c : digits) {
        if (c == ' ' && value == 0) {
            continue;
        }
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The fallback is used without a text table and also when the table's entry is empty. It must take
// the same arguments as the signature, since the caller formats either one with the same list.
std::string ControlFormat(std::string_view attribute, std::string_view signature, std::string_view fallback) {
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        const std::string& text = table->GetControlText("SearchBrief", "Static", attribute, signature);
        if (!text.empty()) {
            return text;
        }
    }
    return std::string(fallback);
}

std::string MyRecordsDirectory() {
    std::string path;
    if (!MakeProfileCommonPath(path, {"files", "MyRecords"})) {
        return {};
    }
    std::error_code ec;
    // The error_code form does not throw. A folder that could not be made is ignored here, because
    // the path only tells the file chooser where to start.
    std::filesystem::create_directories(path, ec);
    return path;
}

constexpr const char* kXmlFilter = "Xml Files (*.xml)|*.xml|All Files (*.*)|*.*";

}  // namespace

// Applies to all forms of this class at once; passing an empty function brings back the way
// through the main frame.
void SearchBrief::SetRecordOpener(RecordOpener opener) {
    Opener() = std::move(opener);
}

SearchBrief::SearchBrief() : ABaseFormView("SearchBrief", (RegisterSearchBriefTemplates(), kTemplate)) {
    // Decided once here; OnInitialUpdate uses it to show or hide the three catalogue buttons, and
    // Catalog tests it again.
    cataloguing_ = GetProgramKind() == kProgramCataloguing;
    AddTabCtrl(kTabs, 3);
    for (int id : {kSetTitle, kLocalTitle, kNoteLabel, kJumpLabel, kHeadingJumpLabel}) {
        AddStatic(id);
    }
    AddEdit(kNote, -kNoteLength);
    AddReturnEdit(kJump, -kJumpLength);  // no full-text button beside a jump text
    AddReturnEdit(kHeadingJump, -kJumpLength);
    for (int id : {kSort, kSaveAs, kPrint, kMyRecords, kPrev, kNext, kCatalogSet, kLocalSave, kLocalLoad,
                   kLocalRemove, kLocalClear, kLocalPrint, kCatalogLocal, kHeadingSaveAs, kHeadingPrint,
                   kHeadingMyRecords, kCatalogHeading}) {
        AddButton(id);
    }
    AddComboBox(kHistory);
    for (int id : {kSetList, kLocalList, kHeadingList, kHeadingLines}) {
        AddListBox(id);
    }
}

SearchBrief::~SearchBrief() = default;

const MessageMap& SearchBrief::ClassMessageMap() {
    // Chained to the base class's map, so messages not listed here are still found there. The one
    // entry brings a tab switch to TabChanged.
    static const MessageMap map{&ABaseFormView::ClassMessageMap(),
                                {
                                    MapMessage(msg::ScreenSwitched, &SearchBrief::OnScreenSwitched),
                                }};
    return map;
}

// The id must be one of the four list boxes added in the constructor: the control is dereferenced
// and cast without a test.
AListBox& SearchBrief::List(int id) {
    return static_cast<AListBox&>(*GetControl(id, BDLG_ALISTBOX));
}

int SearchBrief::CurrentTab() const {
    const AScreenTabCtrl* tabs = ScreenTabs();
    return tabs != nullptr ? tabs->GetCurSel() : 0;
}

bool SearchBrief::IsShownControl(int id) const {
    const Window* w = Child(id);
    return w != nullptr && w->IsVisible();
}

std::string SearchBrief::ControlText(int id) const {
    const Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void SearchBrief::SetControlText(int id, std::string_view text) {
    if (Window* w = Child(id)) {
        w->SetText(text);
    }
}

// The actions ask this themselves, so a call that does not come from a click is bound by the same
// conditions as the button.
bool SearchBrief::Usable(int id) const {
    const Window* w = Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

void SearchBrief::EnableTab(int tab, bool enable) {
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SetTabParam(tab, enable ? 1 : 0);
    }
}

void SearchBrief::SelectTab(int tab) {
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        // Choosing the tab that is already current brings no switch notice, so the screen and the
        // full view are brought up to date by hand.
        if (tabs->GetCurSel() == tab) {
            ShowScreen(tab);
            TabChanged(tab);
        } else {
            tabs->SelectTab(tab);  // the switch notice runs TabChanged
        }
    }
}

void SearchBrief::SetTitle(int id, std::string_view text) {
    SetControlText(id, text);
}

// Any number other than the local and heading tabs leads to the set list.
int SearchBrief::ListOfTab(int tab) const {
    return tab == kLocalTab ? kLocalList : tab == kHeadingTab ? kHeadingList : kSetList;
}

// --- Building ---------------------------------------------------------------------------

void SearchBrief::OnInitialUpdate() {
    // Asked before the base call, which initialises the form. What follows the test is done only
    // on the first update, so a later one does not clear the lists.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first) {
        return;
    }
    auto assign = [&](int screen, std::initializer_list<int> ids) {
        for (int id : ids) {
            SetControlScreen(id, screen);
        }
    };
    assign(form_screen::kEvery, {kTabs});
    assign(kSetTab, {kSetTitle, kSetList, kSort, kSaveAs, kPrint, kMyRecords, kPrev, kNext, kHistory, kJump,
                     kJumpLabel});
    assign(kLocalTab, {kLocalList, kLocalTitle, kNoteLabel, kNote, kLocalSave, kLocalLoad, kLocalRemove,
                       kLocalClear, kLocalPrint});
    assign(kHeadingTab, {kHeadingList, kHeadingLines, kHeadingSaveAs, kHeadingPrint, kHeadingMyRecords,
                         kHeadingJump, kHeadingJumpLabel});
    if (cataloguing_) {
        assign(kSetTab, {kCatalogSet});
        assign(kLocalTab, {kCatalogLocal});
        assign(kHeadingTab, {kCatalogHeading});
    } else {
        assign(form_screen::kHidden, {kCatalogSet, kCatalogLocal, kCatalogHeading});
    }
    // The lists keep these addresses, so the objects have to live as long as the lists do. The set
    // and local lists have request objects of their own in the form, while the heading list uses
    // the process-wide instance.
    List(kSetList).SetOwnerData(&setRequest_);
    List(kLocalList).SetOwnerData(&localRequest_);
    List(kHeadingList).SetOwnerData(&C1031Request::Instance());
    ClearAll();
}

void SearchBrief::AddToResizer() {
    for (const auto& record : ControlRecords()) {
        const int id = record.controlId;
        // Whatever the switch does not name is treated as a button and sticks to the top right
        // corner. A new control that should stretch, or sit below a list, needs a case of its own.
        int code = anchor::Right | anchor::Top;  // the buttons
        switch (id) {
            case kTabs:
            case kSetList:
            case kLocalList:
            case kHeadingList:
                code = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
                break;
            case kSetTitle:
            case kHistory:
            case kLocalTitle:
            case kNote:
            case kHeadingLines:
                code = anchor::Left | anchor::Right | anchor::Top;
                break;
            case kNoteLabel:
            case kPrev:
            case kNext:
                code = anchor::Left | anchor::Top;
                break;
            case kJump:
            case kJumpLabel:
            case kHeadingJump:
            case kHeadingJumpLabel:
                code = anchor::Left | anchor::Bottom;
                break;
            default:
                break;
        }
        Resizer().AddControl(Child(id), code, id);
    }
}

void SearchBrief::RefreshForm() {
    SetFormEnabled(1);
    for (int tab : {kSetTab, kLocalTab, kHeadingTab}) {
        EnableTab(tab, true);
    }
    // If any tab holds something, the lists stay and only the full view reloads its document.
    // Otherwise ClearAll disables the set and heading tabs that were enabled just above.
    if (!current_.libraryCode.empty() || !heading_.libraryCode.empty() || !local_.Empty()) {
        if (full_.refreshDocument) {
            full_.refreshDocument();
        }
    } else {
        ClearAll();
    }
}

// Builds the titles again from the answers already held, without asking the server; tabs that hold
// nothing are passed over.
void SearchBrief::UpdateScreenTitles() {
    if (!current_.libraryCode.empty()) {
        SetTitle(kSetTitle, SetTitleText());
    }
    if (!local_.Empty()) {
        SetTitle(kLocalTitle, LocalTitleText());
    }
}

std::string SearchBrief::SetTitleText() const {
    const std::string format = ControlFormat("Title", "s s", "%s %s");
    // The set's text and the base text the server names it by.
    return vorla::FormatWithArgs(format, {setRequest_.TitleText(), setRequest_.TitleCode()}, 400);
}

std::string SearchBrief::LocalTitleText() const {
    // A file name is present once the set has been saved to a file or loaded from one, and it
    // calls for the format with two arguments.
    if (!local_.FileName().empty()) {
        const std::string format = ControlFormat("MyRecordsTitleAndFile", "s s", "%s %s");
        return vorla::FormatWithArgs(format, {localRequest_.TitleCode(), local_.FileName()}, 600);
    }
    const std::string format = ControlFormat("MyRecordsTitle", "s", "%s");
    return vorla::FormatWithArgs(format, {localRequest_.TitleCode()}, 600);
}

// Empties what is shown but leaves current_, heading_, local_ and the history as they are.
void SearchBrief::ClearAll() {
    for (int id : {kSetTitle, kLocalTitle, kNote}) {
        SetControlText(id, "");
    }
    if (auto* combo = dynamic_cast<ComboBox*>(Child(kHistory))) {
        combo->SetCurSel(-1);
    }
    for (int id : {kSetList, kLocalList, kHeadingList, kHeadingLines}) {
        List(id).FreeLines();
    }
    // The load button is left out on purpose of this list: it works with an empty set, and the
    // local tab is the one that stays open.
    for (int id : {kSort, kSaveAs, kPrint, kMyRecords, kPrev, kNext, kCatalogSet, kLocalSave, kLocalRemove,
                   kLocalClear, kLocalPrint, kCatalogLocal, kHeadingSaveAs, kHeadingPrint, kHeadingMyRecords,
                   kCatalogHeading}) {
        EnableControl(id, false);
    }
    EnableTab(kSetTab, false);
    EnableTab(kHeadingTab, false);
    EnableTab(kLocalTab, true);
    SelectTab(kLocalTab);
}

void SearchBrief::ClearResultTab() {
    SetControlText(kSetTitle, "");
    List(kSetList).FreeLines();
    List(kSetList).ResetOwnerData();
    for (int id : {kSort, kSaveAs, kPrint, kMyRecords, kCatalogSet}) {
        EnableControl(id, false);
    }
    // The history is kept. Prev and Next disable both buttons before calling ShowSet, so after a
    // failed fetch this line is what enables them again.
    UpdateHistoryButtons();
}

void SearchBrief::ClearHeadingTab() {
    List(kHeadingLines).FreeLines();
    List(kHeadingList).FreeLines();
    List(kHeadingList).ResetOwnerData();
    for (int id : {kHeadingSaveAs, kHeadingPrint, kHeadingMyRecords, kCatalogHeading}) {
        EnableControl(id, false);
    }
}

// Clears only the display; both callers empty local_ first. In that order a change notice from
// emptying the note finds an empty set in OnCommand and stores nothing.
void SearchBrief::ClearLocalTab() {
    SetControlText(kLocalTitle, "");
    SetControlText(kNote, "");
    List(kLocalList).FreeLines();
    List(kLocalList).ResetOwnerData();
    for (int id : {kLocalSave, kLocalRemove, kLocalClear, kLocalPrint, kCatalogLocal}) {
        EnableControl(id, false);
    }
}

void SearchBrief::SetFullBase(const std::string& library, const std::string& base) {
    // The callbacks may be unset, and the form then works without a full view.
    if (full_.setBase) {
        full_.setBase(library, base);
    }
}

void SearchBrief::ShowFullDocument(long document, int line, int lineCount) {
    if (full_.showDocument) {
        full_.showDocument(document, line, lineCount);
    }
}

// Positions from the server count from 1. Position 5 selects index 4 and scrolls to index 2,
// leaving two lines above it; position 3 selects index 2 and needs no scrolling. Position 0, or
// one beyond a list cut to its maximum, leaves the selection as it was.
void SearchBrief::SelectAfterFill(AListBox& list, long position) {
    const int index = static_cast<int>(position) - 1;
    if (index >= 0 && index < list.GetCount()) {
        list.SetSel(-1, false);
        list.SetSel(index, true);
        // A list just filled shows its top; scrolling lays out every line, so only when needed.
        const int top = std::max(0, index - 2);
        if (top > 0) {
            list.SetTopIndex(top);
        }
    }
}

// --- Tab 0: the current set ---------------------------------------------------------------

void SearchBrief::ShowSet(const ResultSetInfo& set) {
    // Makes HistoryChosen ignore notices while this method changes the combo itself. Each way out
    // has to reset it, or the history would stop responding.
    busy_ = true;
    AListBox& list = List(kSetList);
    list.FreeLines();
    current_ = set;
    RequestResult out;
    // An input that is refused here becomes a failed answer, so it takes the same way out as an
    // error from the server.
    if (!setRequest_.SetSetInput(set.libraryCode, set.databaseCode, set.setNumber, set.listOption)) {
        out.status = -1;
        out.errorText = "set input too long";
    } else {
        HideBubbleMessage();
        vorla::BeginServerWait();
        setRequest_.FetchPage(out, 0, 0);
        vorla::EndServerWait();
    }
    if (!FirstPageCame(out)) {
        // current_ already names the new set, so it is emptied again; otherwise Jump and Sort
        // would work on a set that was never shown.
        current_ = ResultSetInfo{};
        ClearResultTab();
        SetFullBase({}, {});
        vorla::ShowRequestError(this, out, true);
        busy_ = false;
        return;
    }
    // The header first, while the list is empty: a new header measures every line again.
    if (!setRequest_.PageHeader().empty()) {
        list.SetHeaderFormat(setRequest_.PageHeader());
    }
    // The total is cut to the list's maximum while it is still a long, and only then narrowed to
    // int. The lines start as placeholders, and their pages are loaded when needed.
    list.ResetEmptyLines(static_cast<int>(std::min<long>(setRequest_.Total(), AListBox::kMaxLines)), true);
    SetTitle(kSetTitle, SetTitleText());
    SetFullBase(set.libraryCode, set.databaseCode);
    EnableTab(kSetTab, true);
    SelectTab(kSetTab);
    SelectAfterFill(list, setRequest_.SelectedPosition());

    // The history finds a set by library and number: numbers are the server's own.
    auto* combo = dynamic_cast<ComboBox*>(Child(kHistory));
    int found = -1;
    for (std::size_t i = 0; i < history_.size(); ++i) {
        if (history_[i].setNumber == set.setNumber && history_[i].libraryCode == set.libraryCode) {
            found = static_cast<int>(i);
            break;
        }
    }
    // A new set goes to the end of both history_ and the combo. The two must stay in step, because
    // HistoryChosen uses the combo's index directly as an index into history_.
    if (found < 0) {
        history_.push_back(set);
        found = static_cast<int>(history_.size()) - 1;
        if (combo != nullptr) {
            combo->AddString(set.description);
        }
    }
    historyIndex_ = found;
    if (combo != nullptr) {
        combo->SetCurSel(found);
    }
    SelectionChanged(kSetList);
    // Has to come after SelectionChanged, which enables Sort for any selection; a set of fewer
    // than two records has nothing to sort.
    if (set.documentCount < 2) {
        EnableControl(kSort, false);
    }
    UpdateHistoryButtons();
    busy_ = false;
}

// With three sets, index 0 enables only Next, index 1 both and index 2 only Prev. With fewer than
// two sets, or with no current one (index -1), both are off.
void SearchBrief::UpdateHistoryButtons() {
    const int count = static_cast<int>(history_.size());
    if (count < 2 || historyIndex_ < 0) {
        EnableControl(kPrev, false);
        EnableControl(kNext, false);
    } else if (historyIndex_ == 0) {
        EnableControl(kPrev, false);
        EnableControl(kNext, true);
    } else {
        EnableControl(kPrev, true);
        EnableControl(kNext, historyIndex_ < count - 1);
    }
}

void SearchBrief::Prev() {
    // Both buttons are off while the set is fetched. ShowSet sets them again through
    // UpdateHistoryButtons, whether the fetch succeeds or not.
    EnableControl(kPrev, false);
    EnableControl(kNext, false);
    if (historyIndex_ > 0) {
        // A copy, because ShowSet takes a reference and can itself append to history_, which may
        // move the elements.
        const ResultSetInfo set = history_[static_cast<std::size_t>(historyIndex_ - 1)];
        ShowSet(set);
    } else {
        UpdateHistoryButtons();
    }
}

void SearchBrief::Next() {
    EnableControl(kPrev, false);
    EnableControl(kNext, false);
    if (historyIndex_ >= 0 && historyIndex_ + 1 < static_cast<int>(history_.size())) {
        const ResultSetInfo set = history_[static_cast<std::size_t>(historyIndex_ + 1)];
        ShowSet(set);
    } else {
        UpdateHistoryButtons();
    }
}

void SearchBrief::HistoryChosen() {
    // ShowSet selects the combo's entry itself, and a notice from that must not start another
    // fetch.
    if (busy_) {
        return;
    }
    auto* combo = dynamic_cast<ComboBox*>(Child(kHistory));
    const int index = combo != nullptr ? combo->GetCurSel() : -1;
    // Without a valid choice the tab is emptied and no set is current, but the history entries
    // remain and can be chosen again.
    if (index < 0 || index >= static_cast<int>(history_.size())) {
        current_ = ResultSetInfo{};
        historyIndex_ = -1;
        ClearResultTab();
        SetFullBase({}, {});
        return;
    }
    const ResultSetInfo set = history_[static_cast<std::size_t>(index)];
    ShowSet(set);
}

// --- Tab 2: the heading set ---------------------------------------------------------------

void SearchBrief::ShowHeadingSet(const ResultSetInfo& set) {
    // Works like ShowSet for headings, but keeps no history. The request object is shared, so its
    // input and answer are those of the last heading set asked for.
    AListBox& list = List(kHeadingList);
    list.FreeLines();
    heading_ = set;
    C1031Request& request = C1031Request::Instance();
    RequestResult out;
    if (!request.SetInput(set.libraryCode, set.setNumber)) {
        out.status = -1;
        out.errorText = "set input too long";
    } else {
        vorla::BeginServerWait();
        request.FetchPage(out, 0, 0);
        vorla::EndServerWait();
    }
    if (!FirstPageCame(out)) {
        heading_ = ResultSetInfo{};
        ClearHeadingTab();
        vorla::ShowRequestError(this, out, true);
        SetFullBase({}, {});
        return;
    }
    AListBox& lines = List(kHeadingLines);
    lines.FreeLines();
    const std::vector<std::string> headingLines = request.HeadingLines().All();
    // The first string is the column format and the rest are lines: three strings give a header
    // and two lines.
    for (std::size_t i = 0; i < headingLines.size(); ++i) {
        if (i == 0) {
            lines.SetHeaderFormat(headingLines[i]);
        } else {
            lines.AddLine(headingLines[i]);
        }
    }
    if (!request.PageHeader().empty()) {
        list.SetHeaderFormat(request.PageHeader());
    }
    list.ResetEmptyLines(static_cast<int>(std::min<long>(request.Total(), AListBox::kMaxLines)), true);
    SetFullBase(set.libraryCode, set.databaseCode);
    EnableTab(kHeadingTab, true);
    SelectTab(kHeadingTab);
    SelectAfterFill(list, request.SelectedPosition());
    SelectionChanged(kHeadingList);
}

// --- Selection ----------------------------------------------------------------------------

int SearchBrief::SingleSelection(int listId) const {
    const auto* list = dynamic_cast<const ListBox*>(Child(listId));
    // Nothing selected and several lines selected both give -1, since the callers need exactly one
    // record.
    if (list == nullptr || list->GetCount() == 0 || list->GetSelCount() != 1) {
        return -1;
    }
    const std::vector<int> selected = list->GetSelItems();
    return selected.empty() ? -1 : selected.front();
}

// Returns 0 when the line has no document number to offer: an index out of range, a placeholder or
// the text put there after a failed load. A set line starts with the nine-character number, while
// a heading line has it after the first nine characters, so "000000012000004567" gives 4567.
long SearchBrief::LineDocument(int listId, int index) {
    AListBox& list = List(listId);
    if (index < 0 || index >= list.GetCount() || list.IsEmptyLine(index) ||
        list.LineAt(index) == FetchFailureLine(index + 1)) {
        return 0;
    }
    const std::string_view text = LineText(list.LineAt(index));
    return listId == kHeadingList ? NumberAt(text, 9, 9) : NumberAt(text, 0, 9);
}

void SearchBrief::SelectLines(int listId, const std::vector<int>& lines) {
    AListBox& list = List(listId);
    // The old selection is replaced, not extended, and SelectionChanged runs once at the end
    // instead of once for each line.
    list.SetSel(-1, false);
    for (int line : lines) {
        list.SetSel(line, true);
    }
    SelectionChanged(listId);
}

// To be called after any change of lines or selection, since it sets the buttons and the full view
// together. The full view gets a document only when one line is selected; otherwise it gets
// document 0 and line -1 with the total.
void SearchBrief::SelectionChanged(int listId) {
    AListBox& list = List(listId);
    const int total = list.GetCount();
    const int selected = list.GetSelCount();
    const bool any = total > 0 && selected > 0;
    if (listId == kSetList) {
        for (int id : {kSort, kSaveAs, kPrint, kMyRecords, kCatalogSet}) {
            EnableControl(id, any);
        }
        // Overrides the loop above: printing also needs a registered formats runner.
        EnableControl(kPrint, any && GetSearchFormatsRunner() != nullptr);
    } else if (listId == kHeadingList) {
        // Heading actions are not offered for an external library, whatever is selected.
        const bool usable = any && !IsExternalLibrary(heading_.libraryCode);
        for (int id : {kHeadingSaveAs, kHeadingPrint, kHeadingMyRecords, kCatalogHeading}) {
            EnableControl(id, usable);
        }
        EnableControl(kHeadingPrint, usable && GetSearchFormatsRunner() != nullptr);
    } else {
        // Most of these buttons depend on the list having lines, not on a selection. Only Remove
        // needs selected lines, so it is set again afterwards.
        for (int id : {kLocalSave, kLocalRemove, kLocalClear, kLocalPrint, kCatalogLocal}) {
            EnableControl(id, total > 0);
        }
        EnableControl(kLocalPrint, total > 0 && GetSearchFormatsRunner() != nullptr);
        EnableControl(kLocalRemove, any);
    }
    const int single = SingleSelection(listId);
    if (single < 0) {
        ShowFullDocument(0, -1, total);
        return;
    }
    if (list.IsEmptyLine(single)) {
        if (listId != kSetList) {
            return;  // a placeholder passes nothing
        }
        // The line's run is loaded first; when it fails the full view shows no record.
        if (!vorla::search::LoadPlaceholderPages(this, list, {single})) {
            ShowFullDocument(0, -1, total);
            return;
        }
    }
    const long document = LineDocument(listId, single);
    // A heading line without a document leaves the full view as it is.
    if (listId == kHeadingList && document == 0) {
        return;
    }
    ShowFullDocument(document, single, total);
}

// Moves from the one selected line of the current tab. With no line or several selected, or at
// either end of the list, nothing changes.
void SearchBrief::MoveSelection(int step) {
    const int listId = ListOfTab(CurrentTab());
    const int old = SingleSelection(listId);
    if (old < 0) {
        return;
    }
    AListBox& list = List(listId);
    const int index = old + step;
    if (index < 0 || index >= list.GetCount()) {
        return;
    }
    // The old line is deselected explicitly because the lists allow several selected lines.
    list.SetSel(old, false);
    list.SetSel(index, true);
    // Forward, the line after the new one comes into view too.
    if (step > 0) {
        const int visible = std::min(index + 1, list.GetCount() - 1);
        if (list.GetItemRect(visible).bottom > list.ClientRect().Height()) {
            list.SetTopIndex(std::max(0, list.GetTopIndex() + 1));
        }
    } else if (index < list.GetTopIndex()) {
        list.SetTopIndex(index);
    }
    SelectionChanged(listId);
}

// The three tabs share one full view and can belong to different libraries. The base is therefore
// set before SelectionChanged passes on a document number, which would otherwise be looked up in
// the previous tab's base.
void SearchBrief::TabChanged(int tab) {
    if (tab == kSetTab) {
        SetFullBase(current_.libraryCode, current_.databaseCode);
        SelectionChanged(kSetList);
        UpdateHistoryButtons();
    } else if (tab == kLocalTab) {
        SetFullBase(local_.Library(), local_.Base());
        SelectionChanged(kLocalList);
    } else if (tab == kHeadingTab) {
        SetFullBase(heading_.libraryCode, heading_.databaseCode);
        SelectionChanged(kHeadingList);
    }
}

LResult SearchBrief::OnScreenSwitched(WParam tab, LParam) {
    TabChanged(static_cast<int>(tab));
    return 0;
}

// --- Collecting selected lines ----------------------------------------------------------

std::vector<int> SearchBrief::SelectedLines(int listId, bool cut) {
    std::vector<int> lines = List(listId).GetSelItems();
    // Sorted first, so that a cut keeps the topmost lines of the list. After the message the
    // action goes on with those kMaxSelected lines.
    std::sort(lines.begin(), lines.end());
    if (cut && lines.size() > static_cast<std::size_t>(kMaxSelected)) {
        lines.resize(static_cast<std::size_t>(kMaxSelected));
        vorla::ShowMessage(this, "TooManySelectedRecords", "d", {kMaxSelected});
    }
    return lines;
}

// An empty result tells the callers to do nothing. For the set and heading lists, placeholders
// among the lines are loaded first, because the number is read from the line's text.
std::vector<long> SearchBrief::DocumentsOf(int listId, const std::vector<int>& lines) {
    std::vector<long> documents;
    documents.reserve(lines.size());
    if (listId == kLocalList) {
        // The local set holds the true numbers in list order.
        for (int line : lines) {
            // Lines beyond the set are skipped, as the list and local_ need not have the same
            // length.
            if (line >= 0 && static_cast<std::size_t>(line) < local_.Count()) {
                documents.push_back(local_.Documents()[static_cast<std::size_t>(line)]);
            }
        }
        return documents;
    }
    // A page that cannot be loaded stops the action: nothing is sent for a part of the lines.
    if (!vorla::search::LoadPlaceholderPages(this, List(listId), lines))
        return {};
    int missing = 0;
    for (int line : lines) {
        const long document = LineDocument(listId, line);
        if (document > 0) {
            documents.push_back(document);
        } else {
            ++missing;
        }
    }
    // Lines without a number are reported but do not stop the action: of five lines with two
    // missing, three numbers are returned and the message says 2.
    if (missing > 0) {
        vorla::ShowMessage(this, "SelectedLinesNotLoaded", "d", {missing});
    }
    return documents;
}

// --- Actions ------------------------------------------------------------------------------

void SearchBrief::Jump(int tab) {
    const bool headingTab = tab == kHeadingTab;
    const ResultSetInfo& set = headingTab ? heading_ : current_;
    std::string text = ControlText(headingTab ? kHeadingJump : kJump);
    if (text.size() > static_cast<std::size_t>(kJumpLength)) {
        text.resize(static_cast<std::size_t>(kJumpLength));
    }
    // Without a text or a set there is nothing to ask the server.
    if (text.empty() || set.libraryCode.empty()) {
        return;
    }
    C1030Request& request = C1030Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    request.Execute(out, set.libraryCode, set.setNumber, text, headingTab);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    const int listId = headingTab ? kHeadingList : kSetList;
    AListBox& list = List(listId);
    const long total = headingTab ? C1031Request::Instance().Total() : setRequest_.Total();
    // The jump's answer is used only for its position; the total comes from the list's own
    // request. The lines become placeholders again before the found one is selected.
    list.ResetEmptyLines(static_cast<int>(std::min<long>(total, AListBox::kMaxLines)), true);
    SelectAfterFill(list, request.PositionFound());
    SelectionChanged(listId);
    list.SetFocus();
}

void SearchBrief::SaveAs(int tab) {
    const bool headingTab = tab == kHeadingTab;
    const int button = headingTab ? kHeadingSaveAs : kSaveAs;
    const int listId = headingTab ? kHeadingList : kSetList;
    // A copy, so the set stays the same while the name prompt is open.
    const ResultSetInfo set = headingTab ? heading_ : current_;
    if (!Usable(button) || List(listId).GetSelCount() == 0) {
        MessageBeep(0);
        return;
    }
    const std::vector<long> documents = DocumentsOf(listId, SelectedLines(listId, true));
    if (documents.empty()) {
        return;
    }
    std::string name;
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        // Suggests a name made from the set's number; without a text table the prompt starts
        // empty.
        name = vorla::FormatWithArgs(table->GetDialogText("SetName", "Title1", "d"), {set.setNumber}, kSetNameLength);
    }
    if (RunPromptDialogEx(this, "SetName", name, kSetNameLength, 0, false) != cmd::Ok) {
        return;
    }
    if (AMDIMainFrame* frame = GetMainFrame()) {
        frame->RestorePaneSizes();
    }
    RequestResult out;
    // One wait covers three requests: make a set of the chosen documents, give it the name, and
    // load its description. Each runs only if the one before it returned 0, so the error shown
    // belongs to the first that failed. The wait ends before any message appears.
    vorla::BeginServerWait();
    C1010Request& create = C1010Request::Instance();
    create.CreateSet(out, set.libraryCode, set.databaseCode, documents);
    if (out.status == 0) {
        C1018Request::Instance().Execute(out, set.libraryCode, create.CreatedSet(), "L", name);
    }
    if (out.status == 0) {
        C1011Request::Instance().LoadSet(out, set.libraryCode, create.CreatedSet());
    }
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    // pages_ may be null; the new set then exists on the server but is not added to the find page.
    if (pages_ != nullptr) {
        pages_->AddSetsToFind({C1011Request::Instance().CurrentSet()}, false);
    }
}

void SearchBrief::Sort() {
    if (!Usable(kSort) || current_.libraryCode.empty()) {
        MessageBeep(0);
        return;
    }
    SearchSort dialog(this, current_);
    if (dialog.DoModal() != cmd::Ok) {
        return;
    }
    AListBox& list = List(kSetList);
    list.FreeLines();
    RequestResult out;
    // The set is fetched again under the number it had, so its history entry stays valid after
    // sorting.
    setRequest_.SetSetInput(current_.libraryCode, current_.databaseCode, current_.setNumber, current_.listOption);
    vorla::BeginServerWait();
    setRequest_.FetchPage(out, 0, 0);
    vorla::EndServerWait();
    if (!FirstPageCame(out)) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    SetTitle(kSetTitle, setRequest_.TitleText());
    list.ResetEmptyLines(static_cast<int>(std::min<long>(setRequest_.Total(), AListBox::kMaxLines)), true);
    SelectAfterFill(list, setRequest_.SelectedPosition());
    SelectionChanged(kSetList);
    list.SetFocus();
}

void SearchBrief::AddSelectedToLocalSet(int tab) {
    const bool headingTab = tab == kHeadingTab;
    const int button = headingTab ? kHeadingMyRecords : kMyRecords;
    const int listId = headingTab ? kHeadingList : kSetList;
    if (!Usable(button)) {
        return;
    }
    // A copy again, as collecting the documents can show messages and load pages before the set is
    // used.
    const ResultSetInfo set = headingTab ? heading_ : current_;
    const std::vector<long> documents = DocumentsOf(listId, SelectedLines(listId, true));
    if (documents.empty()) {
        return;
    }
    AddToLocalSet(set.libraryCode, set.databaseCode, documents);
}

void SearchBrief::OnPrintSet() {
    if (!Usable(kPrint)) {
        return;
    }
    PrintRecordsJob job;
    job.source = PrintSource::SetEntries;
    job.library = current_.libraryCode;
    job.base = current_.databaseCode;
    job.setNumber = current_.setNumber;
    // Every selected position goes to the flow, which sends the first 4000 and says so.
    for (int line : SelectedLines(kSetList, false)) {
        job.records.push_back(line + 1);
    }
    PrintRecords(this, job);
}

void SearchBrief::OnPrintHeadingSet() {
    if (!Usable(kHeadingPrint)) {
        return;
    }
    PrintRecordsJob job;
    job.source = PrintSource::HeadingEntries;
    job.library = heading_.libraryCode;
    job.base = heading_.databaseCode;
    job.setNumber = heading_.setNumber;
    for (int line : SelectedLines(kHeadingList, false)) {
        job.records.push_back(line + 1);
    }
    PrintRecords(this, job);
}

void SearchBrief::OnPrintLocalSet() {
    if (!Usable(kLocalPrint)) {
        return;
    }
    PrintRecordsJob job;
    job.source = PrintSource::Documents;
    job.library = local_.Library();
    job.base = local_.Base();
    // The local list has no set number on the server, so the document numbers themselves are sent.
    job.records = DocumentsOf(kLocalList, SelectedLines(kLocalList, false));
    PrintRecords(this, job);
}

void SearchBrief::Open(const std::string& library, const std::string& base, long document) {
    // A registered opener takes precedence over the main frame; with neither, the call does
    // nothing.
    if (Opener()) {
        Opener()(library, base, document, 0, {});
    } else if (AMDIMainFrame* frame = GetMainFrame()) {
        frame->OpenRecordRequest(library, base, document, 0, nullptr);
    }
}

void SearchBrief::Catalog(int tab) {
    const int button = tab == kLocalTab ? kCatalogLocal : tab == kHeadingTab ? kCatalogHeading : kCatalogSet;
    if (!cataloguing_ || !Usable(button)) {
        return;
    }
    const int listId = ListOfTab(tab);
    // The selection is cut to kMaxSelected, which also limits how many records one click can open.
    const std::vector<long> documents = DocumentsOf(listId, SelectedLines(listId, true));
    for (long document : documents) {
        if (tab == kLocalTab) {
            Open(local_.Library(), local_.Base(), document);
        } else {
            const ResultSetInfo& set = tab == kHeadingTab ? heading_ : current_;
            Open(set.libraryCode, set.databaseCode, document);
        }
    }
}

void SearchBrief::OpenSelected(int tab) {
    const int listId = ListOfTab(tab);
    const int single = SingleSelection(listId);
    // A placeholder is not loaded here, unlike in Catalog; the call simply ends.
    if (single < 0 || List(listId).IsEmptyLine(single)) {
        return;
    }
    const long document = LineDocument(listId, single);
    if (document == 0) {
        return;
    }
    if (tab == kLocalTab) {
        Open(local_.Library(), local_.Base(), document);
    } else {
        const ResultSetInfo& set = tab == kHeadingTab ? heading_ : current_;
        Open(set.libraryCode, set.databaseCode, document);
    }
}

// --- Tab 1: the local set -----------------------------------------------------------------

void SearchBrief::AddToLocalSet(const std::string& library, const std::string& base,
                                const std::vector<long>& documents) {
    // The local set belongs to one library at a time. Unless the question is answered with 1 the
    // old records stay and nothing is added; with 1, ClearLocalSet first offers to save changes.
    if (local_.WouldReplace(library)) {
        if (vorla::ShowMessage(this, "MyRecordsLibraryChanged", "") != 1) {
            return;
        }
        ClearLocalSet(0);
    }
    std::vector<std::int32_t> numbers;
    numbers.reserve(documents.size());
    for (long document : documents) {
        // Numbers read from list lines have at most nine digits, so they fit into 32 bits.
        numbers.push_back(static_cast<std::int32_t>(document));
    }
    const std::size_t left = local_.Add(library, base, numbers);
    // Records that found no room are left out, while those that fitted stay in the set; the
    // message names the limit.
    if (left > 0) {
        vorla::ShowMessage(this, "TooManySelectedRecords", "d", {static_cast<int>(LocalRecordSet::kMaxDocuments)});
    }
    RefreshLocalSet();
}

void SearchBrief::RefreshLocalSet() {
    // An empty set is not sent to the server; the tab is cleared instead. This is also how
    // removing the last record ends.
    if (local_.Empty()) {
        ClearLocalSet(0);
        return;
    }
    AListBox& list = List(kLocalList);
    list.FreeLines();
    std::vector<long> numbers(local_.Documents().begin(), local_.Documents().end());
    RequestResult out;
    if (!localRequest_.SetDocsInput(local_.Library(), local_.Base(), numbers, 0)) {
        out.status = -1;
        out.errorText = "local set input too long";
    } else {
        vorla::BeginServerWait();
        localRequest_.FetchPage(out, 0, 0);
        vorla::EndServerWait();
    }
    if (!FirstPageCame(out)) {
        local_.Clear();
        ClearLocalTab();
        SetFullBase({}, {});
        vorla::ShowRequestError(this, out, true);
        return;
    }
    SetTitle(kLocalTitle, LocalTitleText());
    SetControlText(kNote, local_.Note());
    // With a total of 0 the list stays without header or lines.
    if (localRequest_.Total() >= 1) {
        if (!localRequest_.PageHeader().empty()) {
            list.SetHeaderFormat(localRequest_.PageHeader());
        }
        list.ResetEmptyLines(static_cast<int>(std::min<long>(localRequest_.Total(), AListBox::kMaxLines)), true);
        SelectAfterFill(list, localRequest_.SelectedPosition());
    }
    SetFullBase(local_.Library(), local_.Base());
    EnableTab(kLocalTab, true);
    SelectTab(kLocalTab);
    SelectionChanged(kLocalList);
}

void SearchBrief::ClearLocalSet(int flag) {
    // With flag 0 any unsaved change brings the question; with another value only a set that has a
    // file name does. So the Clear button, which passes 1, drops a new unnamed list without
    // asking, while loading another file passes 0 and asks.
    if (!local_.Empty() && local_.Changed() && (flag == 0 || !local_.FileName().empty())) {
        if (vorla::ShowMessage(this, "MyRecordsListChanged", "") == 1) {
            SaveLocalSet();
        }
    }
    local_.Clear();
    ClearLocalTab();
    SelectionChanged(kLocalList);
    SetFullBase({}, {});
}

void SearchBrief::RemoveFromLocalSet() {
    if (!Usable(kLocalRemove)) {
        return;
    }
    const std::vector<int> lines = SelectedLines(kLocalList, false);
    // A line's index in the list is also the record's index in local_, so the selected lines can
    // be passed on as they are.
    std::vector<std::size_t> indices(lines.begin(), lines.end());
    local_.RemoveAt(indices);
    RefreshLocalSet();
}

void SearchBrief::SaveLocalSet() {
    // Taken from the edit before writing, so that the file holds the note now on the screen.
    std::string note = ControlText(kNote);
    local_.SetNote(note);
    FileChooserRequest request;
    request.kind = FileChooserRequest::Kind::Save;
    request.owner = Handle();
    request.initialDirectory = MyRecordsDirectory();
    request.fileName = local_.FileName();
    request.filter = kXmlFilter;
    request.defaultExtension = "xml";
    const std::optional<std::string> chosen = CurrentModalRunner().RunFileChooser(request);
    if (!chosen || chosen->empty()) {
        return;
    }
    if (!WriteLocalSetFile(*chosen)) {
        vorla::ShowMessage(this, "FailedToWriteMyRecordsFile", "s", {*chosen});
        return;
    }
    // Reached only after a successful write: a cancelled chooser or a failed write leaves the old
    // name and the mark for unsaved changes. Only the last part of the path is kept.
    local_.SetFileName(std::filesystem::path(*chosen).filename().string());
    local_.MarkSaved();
    SetTitle(kLocalTitle, LocalTitleText());
}

void SearchBrief::LoadLocalSet() {
    FileChooserRequest request;
    request.kind = FileChooserRequest::Kind::Open;
    request.owner = Handle();
    request.initialDirectory = MyRecordsDirectory();
    request.filter = kXmlFilter;
    request.defaultExtension = "xml";
    const std::optional<std::string> chosen = CurrentModalRunner().RunFileChooser(request);
    if (!chosen || chosen->empty()) {
        return;
    }
    // Comes after the chooser, so cancelling it leaves the present list alone, and before the
    // read, so unsaved changes can still be kept.
    ClearLocalSet(0);
    if (!ReadLocalSetFile(*chosen)) {
        return;  // the reader said why
    }
    local_.SetFileName(std::filesystem::path(*chosen).filename().string());
    RefreshLocalSet();
}

bool SearchBrief::WriteLocalSetFile(const std::string& path) {
    return LocalSetFile::Write(path, local_);
}

bool SearchBrief::ReadLocalSetFile(const std::string& path) {
    // Read into a separate object, so local_ is replaced only by a file that passed the checks
    // below.
    LocalRecordSet read;
    const LocalSetReadStatus status = LocalSetFile::Read(path, read);
    switch (status) {
        case LocalSetReadStatus::Unreadable:
            vorla::ShowMessage(this, "FailedToReadMyRecordsFile", "s", {path});
            return false;
        case LocalSetReadStatus::WrongFormat:
            vorla::ShowMessage(this, "WrongMyRecordsFileFormat", "s", {path});
            return false;
        case LocalSetReadStatus::Truncated:
            vorla::ShowMessage(this, "TooManySelectedRecords", "d",
                               {static_cast<int>(LocalRecordSet::kMaxDocuments)});
            // A file with too many records is still accepted: the user is told the limit and what
            // was read is used.
            break;
        case LocalSetReadStatus::Read:
            break;
    }
    // Both are needed to ask the server for the lines, so a file without them counts as having the
    // wrong format.
    if (read.Library().empty() || read.Base().empty()) {
        vorla::ShowMessage(this, "WrongMyRecordsFileFormat", "s", {path});
        return false;
    }
    local_ = std::move(read);
    return true;
}

// --- Commands -----------------------------------------------------------------------------

bool SearchBrief::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    // A click on one of these buttons counts as handled whether or not its action could run,
    // because the actions test the button themselves.
    if (code == notify::Clicked) {
        switch (id) {
            case kSort:
                Sort();
                return true;
            case kSaveAs:
                SaveAs(kSetTab);
                return true;
            case kHeadingSaveAs:
                SaveAs(kHeadingTab);
                return true;
            case kPrint:
                OnPrintSet();
                return true;
            case kHeadingPrint:
                OnPrintHeadingSet();
                return true;
            case kLocalPrint:
                OnPrintLocalSet();
                return true;
            case kMyRecords:
                AddSelectedToLocalSet(kSetTab);
                return true;
            case kHeadingMyRecords:
                AddSelectedToLocalSet(kHeadingTab);
                return true;
            case kPrev:
                Prev();
                return true;
            case kNext:
                Next();
                return true;
            case kCatalogSet:
                Catalog(kSetTab);
                return true;
            case kCatalogLocal:
                Catalog(kLocalTab);
                return true;
            case kCatalogHeading:
                Catalog(kHeadingTab);
                return true;
            case kLocalSave:
                // Tested here and not in SaveLocalSet, which ClearLocalSet also calls without a
                // click on this button. The same goes for ClearLocalSet below.
                if (Usable(kLocalSave)) {
                    SaveLocalSet();
                }
                return true;
            case kLocalLoad:
                LoadLocalSet();
                return true;
            case kLocalRemove:
                RemoveFromLocalSet();
                return true;
            case kLocalClear:
                if (Usable(kLocalClear)) {
                    ClearLocalSet(1);
                }
                return true;
            case kPaneFullScreen:
                if (AMDIMainFrame* frame = GetMainFrame()) {
                    frame->ToggleMaximizePane(0);
                }
                return true;
            default:
                break;
        }
    }
    if (code == notify::ValueTaken && (id == kJump || id == kHeadingJump)) {
        Jump(id == kJump ? kSetTab : kHeadingTab);
        return true;
    }
    if (id == kHistory && code == notify::ComboSelChange) {
        HistoryChosen();
        return true;
    }
    if (id == kNote && code == notify::EditChange) {
        std::string note = ControlText(kNote);
        if (note.size() > static_cast<std::size_t>(kNoteLength)) {
            note.resize(static_cast<std::size_t>(kNoteLength));
        }
        // Only a real change to a filled set is stored. When RefreshLocalSet puts the stored note
        // into the edit, a notice from that finds the same text and does nothing.
        if (note != local_.Note() && !local_.Empty()) {
            local_.SetNote(note);
        }
        return true;
    }
    if (id == kSetList || id == kLocalList || id == kHeadingList) {
        if (code == notify::ListSelChange) {
            SelectionChanged(id);
            return true;
        }
        // A heading's documents open through the full view; the other two lists hand
        // the record to the frame.
        if (code == notify::ListDblClick && id != kHeadingList) {
            OpenSelected(id == kSetList ? kSetTab : kLocalTab);
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}
