// The documents of a course and the document below them.
#include "pelvo/course/CourseDoc.h"

#include <algorithm>
#include <cstdlib>

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/ClientPush.h"
#include "core/ClientSettings.h"
#include "core/ListLineParsers.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "forms/DocumentDialogs.h"
#include "forms/PromptDialogs.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/course/Course.h"
#include "pelvo/course/CourseDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/patrons/CatalogDocDlg.h"
#include "picklists/CommonFindDlg.h"
#include "picklists/PickListRunner.h"
#include "requests/CourseDocServices.h"
#include "requests/CourseServices.h"
#include "requests/ItemLookupServices.h"
#include "requests/SessionServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::C1704Request;
using requests::C1705Request;
using requests::C1706Request;
using requests::C1707Request;
using requests::C1708Request;
using requests::RequestResult;
using search::ControlUsable;

namespace {

// Can be null; the helpers below check for that before they read from it.
CirculationContext* Context() { return GetCirculationContext(); }
bool HasLibrary() {
    const CirculationContext* c = Context();
    return c != nullptr && c->HasLibrary();
}
// Returns a copy, empty when there is no context or no library in it.
std::string Library() { return HasLibrary() ? Context()->libraryCode : std::string(); }
bool HasCourse() { return HasLibrary() && Context()->HasCourse(); }

// Strips trailing blanks only: "ABC  " becomes "ABC", while " ABC" stays as it is. Texts cut from
// list lines pass through here so that comparisons and empty() tests work on them.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

ATabBrowser* Browser(win::Window& form, int id) { return dynamic_cast<ATabBrowser*>(form.Child(id)); }

// Gives an empty code when the combo is missing. The buffer is zeroed first, so it reads as an
// empty string if nothing is written to it.
std::string SelectedCode(win::Window& form, int id) {
    std::string code;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(form.Child(id))) {
        char buffer[32] = {};
        combo->GetSelectedCode(buffer, static_cast<int>(sizeof buffer));
        code = Trimmed(buffer);
    }
    return code;
}

// One row of the document buttons: the selection it stands for and what it allows.
enum class DocSelection { kNone, kOneFree, kOneHeld, kSeveralHeld, kSeveral };
enum class Copyright { kOff, kByFlag };
struct DocButtonRow {
    DocSelection selection;
    bool pushCat, deleteDoc, suppress, move, editNotes;
    Copyright copyright;
};
// "Free": in the pool, or flag 2 not set; "held": in a course with flag 2 set.
constexpr DocButtonRow kDocButtonRows[] = {
    {DocSelection::kNone, false, false, false, false, false, Copyright::kOff},
    {DocSelection::kOneFree, true, true, true, true, true, Copyright::kByFlag},
    {DocSelection::kOneHeld, true, false, false, false, false, Copyright::kOff},
    {DocSelection::kSeveralHeld, false, false, false, false, false, Copyright::kOff},
    {DocSelection::kSeveral, false, true, false, true, false, Copyright::kOff},
};

}  // namespace

// Turns the text of a list line into the key the handlers work with. A flag is set by exactly "Y";
// another text, an empty or lower-case one included, leaves it false.
CourseDocKey ReadCourseDocKey(const std::string& line) {
    CourseDocLine parsed;
    ParseCourseDocLine(parsed, line.c_str());
    CourseDocKey key;
    key.courseDocument = parsed.number0;
    key.catalogueDocument = parsed.number9;
    key.base = Trimmed(parsed.text18);
    key.suppressed = parsed.text23 == "Y";
    key.flag2 = parsed.text24 == "Y";
    key.copyright = parsed.text25 == "Y";
    key.flag4 = parsed.text26 == "Y";
    return key;
}

// The base is trimmed because callers test it with empty() and then fall back to the library.
CourseItemKey ReadCourseItemKey(const std::string& line) {
    CourseItemLine parsed;
    ParseCourseItemLine(parsed, line.c_str());
    return {parsed.number0, parsed.number9, Trimmed(parsed.text15)};
}

// Takes the course's number, sequence and two texts from the line, followed by the document number
// within that course, which OnCourse needs to find the document again.
DocCourseKey ReadDocCourseKey(const std::string& line) {
    CourseDocDetailLine parsed;
    ParseCourseDocDetailLine(parsed, line.c_str());
    return {Trimmed(parsed.text0), parsed.number20, Trimmed(parsed.text24), Trimmed(parsed.text124),
            parsed.number224};
}

// Reduces the selected lines to one row of the table. One line with flag2 set in a course gives
// kOneHeld, which allows just the push to the catalogue; the same line in the pool gives kOneFree.
// Three lines with one flagged give kSeveralHeld and no button at all, while two unflagged ones
// allow delete and move.
DocButtons DocButtonsFor(const std::vector<CourseDocKey>& lines, bool pool) {
    DocSelection selection = DocSelection::kNone;
    // A single flagged line makes the whole selection held. In the pool the flag is ignored.
    const bool anyHeld = !pool && std::any_of(lines.begin(), lines.end(), [](const CourseDocKey& k) { return k.flag2; });
    if (lines.size() == 1)
        selection = anyHeld ? DocSelection::kOneHeld : DocSelection::kOneFree;
    else if (lines.size() > 1)
        selection = anyHeld ? DocSelection::kSeveralHeld : DocSelection::kSeveral;
    DocButtons b;
    for (const DocButtonRow& row : kDocButtonRows) {
        if (row.selection != selection)
            continue;
        b.pushCat = row.pushCat;
        b.deleteDoc = row.deleteDoc;
        b.suppress = row.suppress;
        b.move = row.move;
        b.editNotes = row.editNotes;
        // The table alone does not settle this one: the row must be kByFlag and the single
        // selected document must carry the flag.
        b.copyright = row.copyright == Copyright::kByFlag && lines.size() == 1 && lines.front().copyright;
    }
    return b;
}

// Sends `count` steps one after the other and tallies the replies. The mode starts as "E" and
// changes at most once, on the answer to the override question; the later steps then go out with
// that answer. With five steps where the second gets a warning and the user accepts, step two is
// sent again with "Y" and steps three to five go straight out with "Y".
MultiActionTally RunMultiAction(const win::Window* owner, std::size_t count, const MultiActionRule& rule,
                                const MultiActionStep& step) {
    MultiActionTally tally;
    std::string mode = "E";
    for (std::size_t i = 0; i < count; ++i) {
        RequestResult out = step.send(i, mode, false);
        // A rule may name a status that ends the run, but just for the first step; a negative
        // value turns this off. The step counts as failed and the rest are not sent.
        if (i == 0 && rule.endingFirstStatus >= 0 && out.status == rule.endingFirstStatus) {
            ShowRequestError(owner, out, true);
            tally.ended = true;
            ++tally.failed;
            return tally;
        }
        // Asks while the mode is still "E", hence once per run. A refusal keeps the warning as
        // this step's reply and sends the remaining steps with "N".
        if (out.status == C1706Request::kStatusWarning && !rule.overrideQuestion.empty() && mode == "E" &&
            step.mayOverride && step.mayOverride(out)) {
            if (ShowMessage(owner, rule.overrideQuestion, "") == 1) {
                mode = "Y";
                out = step.send(i, mode, true);
            } else {
                mode = "N";
            }
        }
        // Gets the final reply: after an accepted override that is the reply to the second send,
        // not the warning.
        if (step.seen)
            step.seen(i, out);
        if (out.status == 0) {
            ++tally.succeeded;
            continue;
        }
        // These statuses count neither as success nor as failure, so they do not bring up the
        // general error at the end.
        if (std::find(rule.handled.begin(), rule.handled.end(), out.status) != rule.handled.end())
            continue;
        ++tally.failed;
        // A single action shows its own error; in a longer run a failed step is counted and one
        // general message follows after the last, so the user need not close a box per document.
        if (count == 1)
            ShowRequestError(owner, out, true);
    }
    if (count > 1 && tally.failed > 0)
        ShowMessage(owner, rule.generalError, "");
    return tally;
}

// --- CourseDoc --------------------------------------------------------------------------------

CourseDoc::CourseDoc() : ABaseFormView("CourseDoc", (RegisterCourseTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    // Long lines show at most three lines of their cells.
    AddListBox(kList, true, true);
    AddStatic(kSortLabel);
    AddExpandCombo(kSort, "", "COURSE-DOC-SORT-TYPE", "", 1, 0);
    for (int id : {kSearch, kCatNew, kLoadFile, kEditNotes, kCopyright, kMove, kSuppress, kDelete, kPushCat})
        AddButton(id);
    AddEdit(kNoteLine, 220);
    // Read once here and written back by the destructor; in between, sortType_ holds the choice
    // even while the combo is empty.
    ReadProgramGuiSysSetting("CourseDoc", "SortType", "", sortType_, 21, 1, 0);
}

CourseDoc::~CourseDoc() { WriteProgramGuiSysSetting("CourseDoc", "SortType", sortType_); }

// Dereferences the control without a test, so it relies on the list box added in the constructor.
AListBox& CourseDoc::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// Ties both sides together: the detail form learns of this list in the same call. A window of
// another type leaves detail_ null, which the code below checks before each use.
void CourseDoc::LinkDetail(win::Window* detail) {
    detail_ = dynamic_cast<CourseDocExpand*>(detail);
    if (detail_ != nullptr)
        detail_->SetListForm(this);
}

void CourseDoc::OnInitialUpdate() {
    // Taken before the base call, so that a repeated update returns below and the setup runs once.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    // The list draws its lines from the shared C1704 request, so a new input to that request
    // changes what this list shows.
    List().SetOwnerData(&C1704Request::Instance());
}

// The tabs and the list grow with the form, the buttons keep to the right edge, and the note line
// stays at the bottom and widens.
void CourseDoc::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {kSearch, kCatNew, kLoadFile, kEditNotes, kCopyright, kMove, kSuppress, kDelete, kPushCat})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
    Resizer().AddControl(Child(kSort), anchor::Left | anchor::Top, kSort);
    Resizer().AddControl(Child(kSortLabel), anchor::Left | anchor::Top, kSortLabel);
    Resizer().AddControl(Child(kNoteLine), anchor::Left | anchor::Right | anchor::Bottom, kNoteLine);
}

bool CourseDoc::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectDocs();
        return true;
    }
    if (id == kSort && code == win::notify::ComboSelChange) {
        OnSortChange();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kSearch: OnSearch(); return true;
        case kCatNew: OnCatNew(); return true;
        case kLoadFile: OnLoadFile(); return true;
        case kEditNotes: OnEditNotes(); return true;
        case kCopyright: OnCopyright(); return true;
        case kMove: OnMove(); return true;
        case kSuppress: OnSuppress(); return true;
        case kDelete: OnDeleteDoc(); return true;
        case kPushCat: OnPushCat(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Puts the first two course texts into the tab title and the third into the note line. Without a
// course the plain title is used; the note line is always rewritten, so an old note does not stay
// behind.
void CourseDoc::SetTitles(bool withCourse) {
    TextTable* texts = GetTextTable();
    AScreenTabCtrl* tabs = ScreenTabs();
    const CirculationContext* c = Context();
    if (texts != nullptr && tabs != nullptr) {
        if (withCourse && c != nullptr) {
            const std::string& format = texts->GetControlText(Name(), "Tab", "Screen0Course", "s s");
            tabs->SetTabText(0, FormatWithArgs(format, {c->courseTexts[0], c->courseTexts[1]}, 220));
        } else {
            tabs->SetTabText(0, texts->GetControlText(Name(), "Tab", "Screen0", ""));
        }
    }
    std::string note;
    if (withCourse && c != nullptr && !c->courseTexts[2].empty() && texts != nullptr)
        note = FormatWithArgs(texts->GetControlText(Name(), "Static", "Note", "s"), {c->courseTexts[2]}, 220);
    if (win::Window* line = Child(kNoteLine))
        line->SetText(note);
}

// Takes over the desk's current course and loads its documents. The order matters: the new course
// is compared with the members before they are overwritten, and a document asked for by ShowDocs
// is put into key_ after that comparison, which would otherwise wipe it.
void CourseDoc::RefreshForm() {
    SetFormEnabled(1);
    if (!HasCourse()) {
        ClearDocs();
        return;
    }
    const CirculationContext& c = *Context();
    SetTitles(true);
    // The sort choices depend on the library, so they are reloaded when it changes, and the
    // remembered sort is selected again in the new list.
    if (c.libraryCode != sortLibrary_) {
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort))) {
            combo->SetListSource("", c.libraryCode.c_str());
            combo->SelectCode(sortType_);
        }
        sortLibrary_ = c.libraryCode;
    }
    // Another course drops the selected document. A refresh within the same course keeps key_, and
    // LoadDocs opens the list at that document again.
    if (c.courseKey != courseNumber_ || c.courseNumber != courseSequence_)
        key_ = {};
    if (toSelect_ != 0) {
        // The document ShowDocs asked for, in the course it names.
        key_ = {};
        key_.courseDocument = toSelect_;
        toSelect_ = 0;
    }
    courseNumber_ = c.courseKey;
    courseSequence_ = c.courseNumber;
    library_ = c.libraryCode;
    if (TextTable* texts = GetTextTable())
        if (win::Window* move = Child(kMove))
            move->SetText(texts->GetControlText(Name(), "Btn", InPool() ? "MoveFrom" : "MoveTo", ""));
    LoadDocs();
}

// Opens the documents of the current course at a given document. The desk must already have the
// right course, because RefreshForm reads it from there.
void CourseDoc::ShowDocs(long courseDocument) {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    toSelect_ = courseDocument;
    RefreshForm();
    // RefreshForm returns before using the value when there is no course; clearing it here keeps
    // it from selecting a document in a later, unrelated refresh.
    toSelect_ = 0;
}

// Loads the list for the members' library, sort and course, with key_ naming the document to open
// at and 0 naming none. Input that does not fit is refused by OpenOwnerList without a server call,
// and like a failed call it empties the page.
void CourseDoc::LoadDocs() {
    if (!HasCourse()) {
        ClearDocs();
        return;
    }
    auto& request = C1704Request::Instance();
    const bool fits = request.SetInput(library_, sortType_, courseNumber_, courseSequence_, key_.courseDocument);
    if (OpenOwnerList(*this, List(), request, fits, [&] { return request.SelectedPosition(); }) != 0) {
        ClearDocs();
        return;
    }
    OnSelectDocs();
}

// Brings the page to the state without a course. The empty course number makes the add handlers
// return, and the sequence of -1 matches neither a real course nor the 0 that stands for the pool.
void CourseDoc::ClearDocs() {
    courseNumber_.clear();
    courseSequence_ = -1;
    library_.clear();
    key_ = {};
    List().FreeLines();
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort)))
        combo->ResetContent();
    // The combo has just been emptied; without this, the next refresh for the same library would
    // skip filling it.
    sortLibrary_.clear();
    SetTitles(false);
    for (int id : {kEditNotes, kCopyright, kMove, kSuppress, kDelete, kPushCat}) EnableControl(id, false);
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->Clear();
}

// Recomputes the buttons and the detail form from the selection. key_ is filled for exactly one
// selected document; with none or several it stays empty, and the detail form clears itself on
// that.
void CourseDoc::OnSelectDocs() {
    key_ = {};
    AListBox& list = List();
    // Cutting the selection limits the work done while selecting. SelectedKeys refuses a selection
    // that is too large, so an action does not silently run on part of it.
    std::vector<int> selected = list.GetSelItems();
    if (selected.size() > kMaxSelected)
        selected.resize(kMaxSelected);
    // A single line still missing is fetched right away. If it is still empty afterwards, the loop
    // below returns with key_ empty, and the handlers that need one document do nothing.
    if (selected.size() == 1 && list.IsEmptyLine(selected.front()))
        search::LoadPlaceholderPages(this, list, selected);
    // A selection that holds lines not fetched yet waits for them.
    for (int index : selected)
        if (list.IsEmptyLine(index))
            return;
    std::vector<CourseDocKey> keys;
    for (int index : selected) keys.push_back(ReadCourseDocKey(search::LineKeyText(list, index)));
    if (keys.size() == 1)
        key_ = keys.front();
    const DocButtons b = DocButtonsFor(keys, InPool());
    for (int id : {kSearch, kCatNew, kLoadFile}) EnableControl(id, true);
    EnableControl(kPushCat, b.pushCat);
    EnableControl(kDelete, b.deleteDoc);
    EnableControl(kSuppress, b.suppress);
    EnableControl(kMove, b.move);
    EnableControl(kEditNotes, b.editNotes);
    EnableControl(kCopyright, b.copyright);
    if (TextTable* texts = GetTextTable())
        if (win::Window* suppress = Child(kSuppress))
            suppress->SetText(texts->GetControlText(Name(), "Btn", key_.suppressed ? "Unsuppress" : "Suppress", ""));
    if (detail_ != nullptr)
        detail_->ShowDocument(key_);
}

// Collects the keys for an action on several documents. It fetches the missing lines first,
// because a key read from a placeholder would hold no document, and returns false when there are
// too many lines or the fetch fails.
bool CourseDoc::SelectedKeys(std::vector<CourseDocKey>& keys) {
    keys.clear();
    AListBox& list = List();
    const std::vector<int> selected = list.GetSelItems();
    if (selected.size() > kMaxSelected) {
        ShowMessage(this, "CourseTooManySelected", "d", {static_cast<long>(kMaxSelected)});
        return false;
    }
    if (!search::LoadPlaceholderPages(this, list, selected))
        return false;
    for (int index : selected) keys.push_back(ReadCourseDocKey(search::LineKeyText(list, index)));
    return true;
}

// key_ is left as it is, so the document selected before is the one the newly sorted list opens
// at.
void CourseDoc::OnSortChange() {
    sortType_ = SelectedCode(*this, kSort);
    LoadDocs();
}

// Adds one document to the current course and reopens the list at the number the server gave it.
// On failure the list and the selection stay as they were.
void CourseDoc::AddDocument(const std::string& base, long catalogueDocument,
                            const std::array<std::string, 4>& notes) {
    auto& request = C1706Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Add(out, library_, courseNumber_, courseSequence_, base, catalogueDocument, notes);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    key_ = {};
    key_.courseDocument = request.GetRecord().documentNumber;
    LoadDocs();
}

// Finds a document, asks the server whether it may be added, and adds it. The check comes first so
// that the notes are asked for after the server has accepted the document or given a warning.
void CourseDoc::OnSearch() {
    if (!ControlUsable(*this, kSearch) || courseNumber_.empty())
        return;
    long document = 0;
    long itemKeys[100] = {};
    int keyCount = 0;
    std::string chosenLibrary;
    const FindCodeSlots find = LibraryFindCodeSlots();
    if (RunCommonFindDlg(this, library_, library_.c_str(), 1, find.count, find.codes.c_str(), find.names.c_str(),
                         &document, itemKeys, &keyCount, &chosenLibrary) != picklists::kAccepted ||
        document == 0)
        return;
    // When the search names no library, the document is taken to be in the page's own.
    const std::string base = chosenLibrary.empty() ? library_ : Trimmed(chosenLibrary);
    auto& request = C1706Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.ChkAdd(out, library_, courseNumber_, courseSequence_, base, document);
    EndServerWait();
    if (out.status == C1706Request::kStatusWarning && request.MayOverride(out) &&
        ShowMessage(this, "ChkOverrideSearch", "") != 1)
        return;
    if (out.status == 0 || out.status == C1706Request::kStatusWarning) {
        // Cancel in the notes dialog leaves these empty, and the document is added without notes.
        std::array<std::string, 4> notes;
        std::string display;
        ReadProgramSetting("CourseReading", "DisplayNotesDialog", "Y", display, 4, 1, 0);
        if (!display.empty() && (display[0] == 'Y' || display[0] == 'y'))
            RunCourseDocNotes(this, notes);
        // The add uses the source named in the check's reply, not the one searched for. Both
        // values are copied first because AddDocument works on the same request instance and its
        // record.
        const std::string chkBase = Trimmed(request.GetRecord().sourceLibrary);
        const long chkDocument = request.GetRecord().sourceDocumentNumber;
        AddDocument(chkBase, chkDocument, notes);
        return;
    }
    // Statuses 11 and 18 bring no error box; if the reply names a document, the list opens at it
    // instead.
    if (out.status != 11 && out.status != 18)
        ShowRequestError(this, out, true);
    if (request.GetRecord().documentNumber != 0) {
        key_ = {};
        key_.courseDocument = request.GetRecord().documentNumber;
        LoadDocs();
    }
}

// Here a document is catalogued in its own dialog, which also collects the notes. It goes to
// AddDocument with an empty base and without the separate check that OnSearch makes.
void CourseDoc::OnCatNew() {
    if (!ControlUsable(*this, kCatNew) || courseNumber_.empty())
        return;
    long document = 0;
    std::array<std::string, 4> notes;
    if (RunCatalogDocDlg(this, &document, nullptr, 1, &notes) != 1 || document == 0)
        return;
    AddDocument("", document, notes);
}

// Adds documents listed in a file on the server: the name is checked, the user chooses from the
// file's documents, and the chosen ones are added one by one through RunMultiAction.
void CourseDoc::OnLoadFile() {
    if (!ControlUsable(*this, kLoadFile) || courseNumber_.empty())
        return;
    std::string name;
    if (RunTextPromptDialog(this, "SetFileName", name, 50, 0) != cmd::Ok)
        return;
    RequestResult out;
    BeginServerWait();
    C1707Request::Instance().ChkFile(out, library_, name);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The three vectors run in parallel: entry i of each belongs to the same document.
    std::vector<long> numbers(500, 0);
    std::vector<std::string> bases(500), texts(500);
    long chosen = 0;
    CourseListInput input{name, courseNumber_, courseSequence_};
    if (ShowCourseDocuments(this, library_, numbers, &chosen, "", true, 1, input, bases, texts) != cmd::Ok)
        return;
    // The count is used as an index bound for vectors of 500 entries, so a count of 620 would
    // become 500 and a negative one 0.
    chosen = std::clamp<long>(chosen, 0, 500);
    if (chosen == 0)
        return;
    auto& request = C1706Request::Instance();
    long select = 0;
    MultiActionStep step;
    // A resend after an accepted warning uses Add with the source from the record, which still
    // holds the reply to the first send of this step; the other steps use AddFile with the chosen
    // line. The wait is opened and closed per step, so the override question is not shown under
    // it.
    step.send = [&](std::size_t i, std::string_view mode, bool again) {
        RequestResult r;
        const std::array<std::string, 4> notes = {CutUtf8(texts[i], 100), "", "", ""};
        BeginServerWait();
        if (again)
            request.Add(r, library_, courseNumber_, courseSequence_, Trimmed(request.GetRecord().sourceLibrary),
                        request.GetRecord().sourceDocumentNumber, notes);
        else
            request.AddFile(r, library_, courseNumber_, courseSequence_, Trimmed(bases[i]), numbers[i], notes, mode);
        EndServerWait();
        return r;
    };
    step.mayOverride = [&](const RequestResult& r) { return request.MayOverride(r); };
    // Remembers the first document number that comes back with a status other than a warning. If
    // steps one and two give 0 and 41, and step three gives 42, the list opens at 41.
    step.seen = [&](std::size_t, const RequestResult& r) {
        if (select == 0 && r.status != C1706Request::kStatusWarning && request.GetRecord().documentNumber != 0)
            select = request.GetRecord().documentNumber;
    };
    RunMultiAction(this, static_cast<std::size_t>(chosen),
                   {"ChkOverrideLoad", {11, 18, C1706Request::kStatusWarning}, "GeneralErrorLoad"}, step);
    if (select != 0) {
        key_ = {};
        key_.courseDocument = select;
    }
    // Reloaded whatever the tally says; when no number was remembered, the list opens at the
    // document selected before.
    LoadDocs();
}

// Fetches the notes fresh from the server, lets the user edit them and stores them. A failure or
// Cancel ends it before anything is stored.
void CourseDoc::OnEditNotes() {
    if (!ControlUsable(*this, kEditNotes) || key_.courseDocument == 0)
        return;
    auto& request = C1706Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.GetNotes(out, library_, courseNumber_, courseSequence_, key_.courseDocument);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // A copy, so the dialog does not edit the shared record directly.
    std::array<std::string, 4> notes = request.GetRecord().notes;
    if (RunCourseDocNotes(this, notes) != cmd::Ok)
        return;
    BeginServerWait();
    request.PutNotes(out, library_, courseNumber_, courseSequence_, key_.base, key_.catalogueDocument,
                     key_.courseDocument, notes);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    LoadDocs();
}

void CourseDoc::OnCopyright() {
    if (!ControlUsable(*this, kCopyright) || key_.courseDocument == 0)
        return;
    CopyrightValuesDlg dialog(this, library_, courseNumber_, courseSequence_, key_.base, key_.catalogueDocument);
    if (dialog.DoModal() == cmd::Ok)
        LoadDocs();
}

// Moves the selected documents between the pool and the course. The keys are read before the
// question, so they stay fixed while the actions run.
void CourseDoc::OnMove() {
    if (!ControlUsable(*this, kMove) || List().GetSelItems().empty())
        return;
    std::vector<CourseDocKey> keys;
    if (!SelectedKeys(keys) || keys.empty())
        return;
    // SelectedKeys may have fetched lines that OnSelectDocs had been waiting for. The buttons are
    // worked out anew from the full data, and a held document among them now disables the move.
    OnSelectDocs();
    if (!ControlUsable(*this, kMove))
        return;  // the fetched lines allow no move
    // Only Yes moves: a closed box is no answer.
    if (ShowMessageAnswer(this, "MoveDoc", "") != cmd::Yes)
        return;
    // The direction follows from the course sequence and is the same for the whole run.
    const std::string_view sub = C1706Request::MoveSubFunction(courseSequence_);
    auto& request = C1706Request::Instance();
    MultiActionStep step;
    step.send = [&](std::size_t i, std::string_view mode, bool) {
        RequestResult r;
        BeginServerWait();
        request.ExecuteWithOverride(r, library_, courseNumber_, courseSequence_, keys[i].base,
                                    keys[i].catalogueDocument, keys[i].courseDocument, sub, mode);
        EndServerWait();
        return r;
    };
    step.mayOverride = [&](const RequestResult& r) { return request.MayOverride(r); };
    // A first reply of 23 ends the run after its own message, without the general error. A warning
    // left standing after a refused override is not counted as a failure.
    const MultiActionTally tally = RunMultiAction(
        this, keys.size(), {"ChkOverrideMove", {C1706Request::kStatusWarning}, "GeneralErrorMove", 23}, step);
    // A moved document is no longer looked for in this list, so the reload names none. When
    // nothing was moved, the list and the selection are left alone.
    if (tally.succeeded > 0) {
        key_ = {};
        LoadDocs();
    }
}

// Switches between the two states according to the flag in the selected line. key_ survives, so
// the reload opens at the same document and the button text follows the new flag.
void CourseDoc::OnSuppress() {
    if (!ControlUsable(*this, kSuppress) || key_.courseDocument == 0)
        return;
    RequestResult out;
    BeginServerWait();
    C1706Request::Instance().Execute(out, library_, courseNumber_, courseSequence_, key_.courseDocument,
                                     key_.suppressed ? "UNSUPPRESS" : "SUPPRESS");
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    LoadDocs();
}

void CourseDoc::OnDeleteDoc() {
    if (!ControlUsable(*this, kDelete) || List().GetSelItems().empty())
        return;
    std::vector<CourseDocKey> keys;
    if (!SelectedKeys(keys) || keys.empty())
        return;
    // As for a move, the buttons are checked again once the missing lines have been fetched.
    OnSelectDocs();
    if (!ControlUsable(*this, kDelete))
        return;
    if (ShowMessageAnswer(this, "RemoveDoc", "") != cmd::Yes)
        return;
    auto& request = C1706Request::Instance();
    // No mayOverride is set and the question is empty, so a warning is not put to the user and
    // counts as a failure like other statuses besides 0.
    MultiActionStep step;
    step.send = [&](std::size_t i, std::string_view, bool) {
        RequestResult r;
        BeginServerWait();
        request.Delete(r, library_, courseNumber_, courseSequence_, keys[i].base, keys[i].catalogueDocument,
                       keys[i].courseDocument);
        EndServerWait();
        return r;
    };
    const MultiActionTally tally = RunMultiAction(this, keys.size(), {"", {}, "GeneralErrorRemove"}, step);
    if (tally.succeeded > 0) {
        key_ = {};
        LoadDocs();
    }
}

void CourseDoc::OnPushCat() {
    if (!ControlUsable(*this, kPushCat) || key_.courseDocument == 0)
        return;
    // An empty base means that the record is in the page's library.
    PushRecordToCatalog(this, key_.base.empty() ? library_ : key_.base, key_.catalogueDocument, false);
}

// --- CourseDocExpand --------------------------------------------------------------------------

namespace {
constexpr int kBibScreen = 0, kItemScreen = 1, kCourseScreen = 2;
}

// This view owns its two requests instead of using shared instances, since its lists keep drawing
// lines from them for as long as the view lives.
CourseDocExpand::CourseDocExpand()
    : ABaseFormView("CourseDocExpand", (RegisterCourseTemplates(), kTemplate)),
      items_(std::make_unique<C1705Request>()),
      courses_(std::make_unique<C1708Request>()) {
    AddTabCtrl(kTabs, 3);
    AddTabBrowser(kBrowser);
    AddListBox(kItems, true, true);
    AddStatic(kSortLabel);
    AddExpandCombo(kSort, "", "ITEM-SORT-TYPE", "", 1, 0);
    for (int id : {kHoldRequest, kChangeItem, kItemsButton, kCourse}) AddButton(id);
    AddListBox(kCourses);
    ReadProgramGuiSysSetting("CourseDocExpand", "SortType", "ITEM-0", sortType_, 21, 1, 0);
    std::string format;
    ReadSetting("General", "BibInfoFormat", "999", format, 10, 1, 0);
    // The format is stored as text; atol turns a text that does not start with a number into 0.
    bibFormat_ = std::atol(format.c_str());
}

// The lists are detached here in the body, which runs before the members items_ and courses_ are
// destroyed.
CourseDocExpand::~CourseDocExpand() {
    WriteProgramGuiSysSetting("CourseDocExpand", "SortType", sortType_);
    // The lists go before their requests.
    if (win::Window* w = Child(kItems))
        if (auto* list = dynamic_cast<AListBox*>(w))
            list->SetOwnerData(nullptr);
    if (win::Window* w = Child(kCourses))
        if (auto* list = dynamic_cast<AListBox*>(w))
            list->SetOwnerData(nullptr);
}

AListBox& CourseDocExpand::ItemList() { return static_cast<AListBox&>(*GetControl(kItems, BDLG_ALISTBOX)); }
AListBox& CourseDocExpand::CourseList() { return static_cast<AListBox&>(*GetControl(kCourses, BDLG_ALISTBOX)); }

// The counterpart of CourseDoc::LinkDetail: whichever side is linked first makes itself known to
// the other.
void CourseDocExpand::LinkList(win::Window* list) {
    list_ = dynamic_cast<CourseDoc*>(list);
    if (list_ != nullptr)
        list_->SetExpandForm(this);
}

void CourseDocExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The controls are spread over the three tabs: the record's text, its items with their sort
    // and buttons, and the courses that use the document.
    SetControlScreen(kBrowser, kBibScreen);
    for (int id : {kItems, kSortLabel, kSort, kHoldRequest, kChangeItem, kItemsButton})
        SetControlScreen(id, kItemScreen);
    for (int id : {kCourses, kCourse}) SetControlScreen(id, kCourseScreen);
    ShowScreen(FirstScreen());
    ItemList().SetOwnerData(items_.get());
    CourseList().SetOwnerData(courses_.get());
}

void CourseDocExpand::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    for (int id : {kTabs, kBrowser, kItems, kCourses}) Resizer().AddControl(Child(id), wide, id);
    for (int id : {kHoldRequest, kChangeItem, kItemsButton, kCourse})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
    Resizer().AddControl(Child(kSort), anchor::Left | anchor::Top, kSort);
    Resizer().AddControl(Child(kSortLabel), anchor::Left | anchor::Top, kSortLabel);
}

bool CourseDocExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kItems && code == win::notify::ListSelChange) {
        OnSelectItems();
        return true;
    }
    if (id == kCourses && code == win::notify::ListSelChange) {
        OnSelectCourses();
        return true;
    }
    if (id == kSort && code == win::notify::ComboSelChange) {
        OnItemSortChange();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kHoldRequest: OnHoldRequest(); return true;
        case kChangeItem: OnChangeItem(); return true;
        case kItemsButton: OnItems(); return true;
        case kCourse: OnCourse(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// One place for the item list's input, so that opening, sorting and reloading after hold requests
// ask with the same keys.
bool CourseDocExpand::SetItemParams() {
    return items_->SetInput(library_, sortType_, key_.courseDocument, 0, key_.base);
}

// Fills all three tabs for the document selected in the list. Without a library, or with a zero
// document number as for no or several selected lines, it clears the form and returns 0; otherwise
// it returns 1, even when a fetch failed and was shown.
int CourseDocExpand::ShowDocument(const CourseDocKey& key) {
    SetFormEnabled(1);
    key_ = key;
    if (!HasLibrary() || key.catalogueDocument == 0 || key.courseDocument == 0) {
        Clear();
        return 0;
    }
    library_ = Library();
    if (library_ != sortLibrary_) {
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort))) {
            combo->SetListSource("", library_.c_str());
            combo->SelectCode(sortType_);
        }
        sortLibrary_ = library_;
    }
    itemKey_ = {};
    courseKey_ = {};
    const CirculationContext& c = *Context();
    // The items are asked for by the document's number in the course, the courses by its catalogue
    // number and base. Each result says whether the keys fit, and OpenOwnerList makes no call when
    // they do not.
    const bool itemsFit = SetItemParams();
    const bool coursesFit = courses_->SetInput(library_, "", c.courseKey, c.courseNumber, key.catalogueDocument,
                                               key.base);
    ShowBibText();
    if (OpenOwnerList(*this, ItemList(), *items_, itemsFit, [this] { return items_->SelectedPosition(); }) != 0)
        ItemList().FreeLines();
    // Run after failure as well: on the emptied list it finds no selection and disables the item
    // buttons.
    OnSelectItems();
    if (OpenOwnerList(*this, CourseList(), *courses_, coursesFit, [this] { return courses_->SelectedPosition(); }) != 0)
        CourseList().FreeLines();
    OnSelectCourses();
    return 1;
}

// The old text is removed before the call, so a failed request leaves an empty page and not the
// text of the document shown before.
void CourseDocExpand::ShowBibText() {
    shown_.clear();
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->SetHtmlText("");
    auto& request = requests::C0169Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.ExecuteCrs(out, library_, key_.courseDocument, bibFormat_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    shown_ = request.Text();
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->SetHtmlText(shown_);
}

// Fills the list from what items_ already holds, without giving it new input; it does nothing
// unless a document is being shown.
void CourseDocExpand::FillItems() {
    if (library_.empty() || key_.courseDocument == 0 || key_.catalogueDocument == 0)
        return;
    search::ShowLoadedList(ItemList(), *items_, search::ListFill::kPlaceholders, items_->SelectedPosition());
    OnSelectItems();
}

void CourseDocExpand::FillCourses() {
    search::ShowLoadedList(CourseList(), *courses_, search::ListFill::kPlaceholders, courses_->SelectedPosition());
    OnSelectCourses();
}

// Hold requests may cover several items, while changing an item and opening its page need exactly
// one. When a line is still missing, the handler returns with itemKey_ empty and the buttons as
// they were; OnChangeItem and OnItems test that key themselves.
void CourseDocExpand::OnSelectItems() {
    AListBox& list = ItemList();
    const std::vector<int> selected = list.GetSelItems();
    itemKey_ = {};
    // One line not fetched yet is fetched now; a larger selection waits for its lines.
    if (selected.size() == 1 && list.IsEmptyLine(selected.front()))
        search::LoadPlaceholderPages(this, list, selected);
    for (int index : selected)
        if (list.IsEmptyLine(index))
            return;
    const bool one = selected.size() == 1;
    if (one)
        itemKey_ = ReadCourseItemKey(search::LineKeyText(list, selected.front()));
    const CirculationContext* c = Context();
    // Sequence 0 is the pool. Hold requests are made for a course, so they are disabled there and
    // also without a context.
    const bool pool = c == nullptr || c->courseNumber == 0;
    EnableControl(kHoldRequest, !selected.empty() && !pool);
    EnableControl(kChangeItem, one);
    EnableControl(kItemsButton, one);
}

// When the selection is not exactly one line, the first selected line is looked up instead; two or
// more selected lines still disable the button, and so does a line not fetched yet.
void CourseDocExpand::OnSelectCourses() {
    AListBox& list = CourseList();
    const std::vector<int> selected = list.GetSelItems();
    const int index = selected.size() == 1 ? selected.front() : list.GetFirstSelected();
    courseKey_ = {};
    const bool one = index >= 0 && !list.IsEmptyLine(index) && selected.size() <= 1;
    if (one)
        courseKey_ = ReadDocCourseKey(search::LineKeyText(list, index));
    EnableControl(kCourse, one);
}

void CourseDocExpand::OnItemSortChange() {
    sortType_ = SelectedCode(*this, kSort);
    // The new sort is kept even when no document is shown, and takes effect with the next one.
    if (library_.empty() || key_.courseDocument == 0)
        return;
    if (OpenOwnerList(*this, ItemList(), *items_, SetItemParams(), [this] { return items_->SelectedPosition(); }) != 0)
        ItemList().FreeLines();
    OnSelectItems();
}

// Asks for the patron first, then places one hold request per selected item. The selection is read
// after the dialog has closed, so it is the one in force when the requests go out.
void CourseDocExpand::OnHoldRequest() {
    if (!ControlUsable(*this, kHoldRequest))
        return;
    std::string patron, markPrinted, exactCopy;
    {
        CourseHoldReqDlg dialog(this, library_, patron, markPrinted, exactCopy);
        if (dialog.DoModal() != cmd::Ok)
            return;
    }
    AListBox& list = ItemList();
    const std::vector<int> selected = list.GetSelItems();
    if (selected.empty())
        return;
    if (selected.size() > CourseDoc::kMaxSelected) {
        ShowMessage(this, "CourseTooManySelected", "d", {static_cast<long>(CourseDoc::kMaxSelected)});
        return;
    }
    if (!search::LoadPlaceholderPages(this, list, selected))
        return;
    std::vector<CourseItemKey> keys;
    for (int index : selected) keys.push_back(ReadCourseItemKey(search::LineKeyText(list, index)));
    const requests::PrintoutParams params = LoadDeskPrintout("RecallLetter");
    const CirculationContext& c = *Context();
    auto& request = C0419Request::Instance();
    MultiActionStep step;
    step.send = [&](std::size_t i, std::string_view, bool) {
        // A new record for each item, so nothing from an earlier reply is carried into the next
        // request. The printout settings are loaded once and applied to every record.
        auto own = requests::MakeRecord<C0419Record>();
        own->exactRequest = exactCopy == "Y" ? "Y" : "N";
        own->titleRequest = "N";
        own->printout.Apply(params);
        own->printStatus = markPrinted == "Y" ? "P" : "";
        own->courseNumber = c.courseKey;
        own->courseSequence = c.courseNumber;
        RequestResult r;
        BeginServerWait();
        request.PutCrs(r, library_, patron, keys[i].documentNumber, keys[i].itemSequence, true, own.get());
        EndServerWait();
        return r;
    };
    const MultiActionTally tally = RunMultiAction(this, keys.size(), {"", {}, "GeneralErrorHold"}, step);
    // One success is enough to reload the items, as the server's data has changed; after a run
    // without success the list stays as it is.
    if (tally.succeeded > 0) {
        if (OpenOwnerList(*this, ItemList(), *items_, SetItemParams(), [this] { return items_->SelectedPosition(); }) != 0)
            ItemList().FreeLines();
        OnSelectItems();
    }
}

void CourseDocExpand::OnChangeItem() {
    if (!ControlUsable(*this, kChangeItem) || itemKey_.documentNumber == 0 || key_.courseDocument == 0)
        return;
    PushAdmRecordToPelvo(this, library_, itemKey_.documentNumber, itemKey_.itemSequence);
}

void CourseDocExpand::OnItems() {
    if (!ControlUsable(*this, kItemsButton) || itemKey_.documentNumber == 0 || key_.courseDocument == 0)
        return;
    PushRecordToItems(this, itemKey_.base.empty() ? library_ : itemKey_.base, itemKey_.documentNumber,
                      itemKey_.itemSequence);
}

// Goes to another course that uses this document. The course form is sent there first and ShowDocs
// comes second, because ShowDocs takes the course from the desk.
void CourseDocExpand::OnCourse() {
    if (!ControlUsable(*this, kCourse) || courseKey_.courseDocument == 0)
        return;
    auto* pages = dynamic_cast<AdminTreePages*>(pages_);
    // Copied because changing the course can refresh this form, and both ShowDocument and Clear
    // reset courseKey_; its document number is still needed afterwards.
    const DocCourseKey course = courseKey_;
    if (pages != nullptr)
        pages->SendToCourseForm(course.number, course.sequence, course.name, course.second);
    if (list_ != nullptr)
        list_->ShowDocs(course.courseDocument);
}

// Empties the three tabs and disables the form. The empty library_ is what stops OnItemSortChange
// and FillItems from asking for a document that is no longer shown, since key_ is not reset here.
void CourseDocExpand::Clear() {
    library_.clear();
    itemKey_ = {};
    courseKey_ = {};
    shown_.clear();
    if (ATabBrowser* browser = Browser(*this, kBrowser))
        browser->SetHtmlText("");
    ItemList().FreeLines();
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort)))
        combo->ResetContent();
    // Goes with the emptied combo: the next document then refills the sort choices even if its
    // library is the same.
    sortLibrary_.clear();
    CourseList().FreeLines();
    SetFormEnabled(0);
}

void RegisterCourseDocViews() {
    RegisterDeskView("CourseDoc", DeskViewMaker<CourseDoc>());
    RegisterDeskView("CourseDocExpand", DeskViewMaker<CourseDocExpand>());
}

}  // namespace vorla::pelvo
