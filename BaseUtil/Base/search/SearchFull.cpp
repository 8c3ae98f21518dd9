// The full record view of the search tab.
#include "search/SearchFull.h"

#include <array>

#include "SearchFullTemplates.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ControlResizer.h"
#include "platform/fs/Files.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "requests/BriefListServices.h"
#include "requests/BrowseServices.h"
#include "requests/FindServices.h"
#include "requests/SessionServices.h"
#include "search/DatabaseListFile.h"
#include "search/ExternalLink.h"
#include "search/ScanJobDlg.h"
#include "search/SearchItems.h"
#include "search/SearchLocate.h"
#include "search/SearchTreePageSet.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/HtmlWindows.h"

using vorla::requests::C0104Request;
using vorla::requests::C1001Request;
using vorla::requests::C1009Request;
using vorla::requests::C1010Request;
using vorla::requests::C1011Request;
using vorla::requests::C1012Request;
using vorla::requests::C1016Request;
using vorla::requests::RequestResult;
using vorla::requests::ResultSetInfo;
using namespace vorla::win;

// The setting is compared as a whole string, so a longer value such as "YES" reads as off.
bool ReadHolItemSupport() {
    std::string value;
    ReadProgramSetting("General", "HOLItemSupport", "N", value, 16, 1, 1);
    return value == "Y" || value == "y";
}

namespace {

constexpr std::string_view kSection = "SearchFull";

// The link kinds: the buttons a line enables (without and with the heading's "Y"), what
// a double click runs, and whether the line acts on a record of an "EXT" library.
// C1001Request::LinkKind turns a line's keyword into its kind; anything else is an
// ordinary field line, which does nothing.
using A = FullLinkAction;
// The row order matters in one place: FullLinkRuleOf falls back to row 0 when no kind matches, so
// the plain field rule must stay first. Example: a kAccLink line without the flag enables
// kFullScan (2) and scans on a double click; with the flag it enables 1 | 2 = 3 and opens the
// documents instead.
constexpr std::array<FullLinkRule, 10> kLinkRules{{
    {vorla::requests::kDummyLink, 0, 0, A::None, A::None, false},
    {vorla::requests::kAccLink, kFullScan, kFullDocuments | kFullScan, A::Scan, A::Documents, false},
    {vorla::requests::kExternalLink, kFullExternal, kFullExternal, A::External, A::External, false},
    {vorla::requests::kMediaLink, kFullExternal, kFullExternal, A::External, A::External, false},
    {vorla::requests::kLkrLink, kFullLink, kFullLink, A::Link, A::Link, false},
    {vorla::requests::kSetLink, kFullLink, kFullLink, A::Link, A::Link, false},
    {vorla::requests::kSubLibItem, kFullItems, kFullItems, A::Items, A::Items, false},
    {vorla::requests::kGlobalItem, kFullItems, kFullItems, A::Items, A::Items, true},
    {vorla::requests::kRemoteItem, kFullItems, kFullItems, A::Items, A::Items, false},
    {vorla::requests::kScjLink, 0, 0, A::ScanJobInfo, A::ScanJobInfo, false},
}};

// Offsets beyond the end of a line are expected here. substr would throw for a start past the end,
// so that case gives an empty view; a width reaching past the end is cut by substr itself.
std::string_view Slice(std::string_view line, std::size_t start, std::size_t width = std::string_view::npos) {
    return start >= line.size() ? std::string_view{} : line.substr(start, width);
}

// Digits where the line has them; a short line or one without digits there gives 0.
long DigitsAt(std::string_view line, std::size_t start, std::size_t width) {
    // Leading blanks are skipped, and the number ends at the first other character that is not a
    // digit: "   12 45" gives 12. The nine-digit field read through here stays below
    // 1,000,000,000, which fits the 32-bit long of Windows.
    long value = 0;
    bool any = false;
    for (char c : Slice(line, start, width)) {
        // A blank counts as padding only before the first digit; after one it falls through to the
        // next test and ends the number.
        if (c == ' ' && !any)
            continue;
        if (c < '0' || c > '9')
            break;
        any = true;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Codes are padded with blanks on the right to a fixed width. The padding is cut, so "MAIN "
// becomes "MAIN", while leading blanks are kept.
std::string CodeAt(std::string_view line, std::size_t start, std::size_t width) {
    std::string code(Slice(line, start, width));
    while (!code.empty() && code.back() == ' ') code.pop_back();
    return code;
}

// One set of hooks serves the views of the whole process. Keeping it as a local static means it is
// built at first use, whatever the order in which other statics are initialised.
SearchFull::FrameHooks& Hooks() {
    static SearchFull::FrameHooks hooks;
    return hooks;
}

}  // namespace

void RegisterSearchFullTemplates() {
    // The static's initialiser runs once per process, so the template source is added a single
    // time although the constructor calls this for each view.
    static const bool done = [] {
        Templates().AddSource("search full", vorla::templates::SearchFullTemplates());
        return true;
    }();
    (void)done;
}

// The reference points into the constant table, so callers may keep it. A linear search is enough
// for a table this small.
const FullLinkRule& FullLinkRuleOf(std::string_view line) {
    const int kind = C1001Request::LinkKind(line);
    for (const FullLinkRule& rule : kLinkRules)
        if (rule.kind == kind)
            return rule;
    return kLinkRules[0];
}

unsigned FullLinkButtons(std::string_view line, std::string_view library) {
    const FullLinkRule& rule = FullLinkRuleOf(line);
    // The library check comes before the button columns. On a record of an external library a
    // heading with the flag gives 0 instead of 3, while a kGlobalItem line still gives kFullItems.
    if (IsExternalLibrary(library) && !rule.onExternal)
        return 0;
    // ReadFullLinkData sets the flag for kAccLink lines alone, so the other kinds take the first
    // column here.
    return ReadFullLinkData(line).flag ? rule.buttonsWithFlag : rule.buttons;
}

// This applies the same library check and flag choice as FullLinkButtons, and the two have to stay
// in step: most actions refuse to run while their button is disabled. A kScjLink line has no
// button at all and is reached through its double click.
FullLinkAction FullLinkDoubleClick(std::string_view line, std::string_view library) {
    const FullLinkRule& rule = FullLinkRuleOf(line);
    if (IsExternalLibrary(library) && !rule.onExternal)
        return FullLinkAction::None;
    return ReadFullLinkData(line).flag ? rule.doubleClickFlag : rule.doubleClick;
}

FullLinkData ReadFullLinkData(std::string_view line) {
    FullLinkData d;
    const int kind = C1001Request::LinkKind(line);
    // The number is read for whatever kind the line has; the fields filled in the switch keep
    // their defaults for other kinds. Callers therefore have to check the kind before they rely on
    // a particular field.
    d.number = C1001Request::LinkDocNumber(line);
    switch (kind) {
        case vorla::requests::kAccLink:
            // One character: whatever follows it is not part of the flag.
            d.flag = C1001Request::LinkFlag(Slice(line, 0, 18));
            break;
        case vorla::requests::kLkrLink:
            // The slice drops the 8-character keyword, so the parser sees the library code at 0
            // and the document number behind it. The blanks cut afterwards would otherwise remain
            // in the code that OnLink looks up.
            d.linkedDocument = C1001Request::LinkLibraryAndDoc(Slice(line, 8), d.library);
            while (!d.library.empty() && d.library.back() == ' ') d.library.pop_back();
            break;
        case vorla::requests::kSetLink:
            d.code = C1001Request::LinkCode(line);
            d.format = C1001Request::LinkListOption(line);
            break;
        case vorla::requests::kSubLibItem:
            // The code takes characters 12 to 16 and the record number 17 to 25. If these read
            // "MAIN 000000123", the code is "MAIN" and the linked record 123; blanks in the number
            // field give 0, which OnLineSelChange takes as no linked record.
            d.code = CodeAt(line, 12, 5);
            d.linkedRecord = DigitsAt(line, 17, 9);
            break;
        case vorla::requests::kRemoteItem:
            d.code = CodeAt(line, 11, 5);
            break;
        case vorla::requests::kScjLink:
            d.job = C1001Request::LinkScanJob(line);
            break;
        case vorla::requests::kExternalLink:
            d.external = C1001Request::LinkText(line);
            break;
        case vorla::requests::kMediaLink:
            d.media = C1001Request::MediaText(line);
            break;
        default:
            break;
    }
    return d;
}

// The whole set is replaced: a hook left empty in the new set goes back to the main frame, even if
// an earlier call had set it.
void SearchFull::SetFrameHooks(FrameHooks hooks) {
    Hooks() = std::move(hooks);
}

// The comma expression registers the templates before the base class constructor receives the
// template number. Registering in the constructor's body would come too late for the base class,
// which is built first.
SearchFull::SearchFull()
    : ABaseFormView(kSection, (RegisterSearchFullTemplates(), kTemplate)),
      formats_(std::make_unique<C0104Request>()),
      lines_(std::make_unique<C1001Request>()) {
    // The setting is read once for each view, so a change in the ini reaches views created
    // afterwards and not this one.
    holItems_ = ReadHolItemSupport();
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddStatic(kDocs);
    for (int id : {kPrev, kNext, kDocuments, kScan, kLink, kExternal, kItems, kLocate, kPush, kPushSecond})
        AddButton(id);
}

// The destructor is defined here because the header only declares the two request classes; their
// unique_ptr members need the complete types to delete them.
SearchFull::~SearchFull() = default;

// The map links to the base class's map, so messages not listed here are still looked up there.
const MessageMap& SearchFull::ClassMessageMap() {
    static const MessageMap map{&ABaseFormView::ClassMessageMap(),
                                {
                                    MapMessage(kReloadMessage, &SearchFull::OnReload),
                                    MapMessage(msg::ScreenSwitched, &SearchFull::OnScreenSwitched),
                                }};
    return map;
}

// The result of GetControl is dereferenced and cast without a test, so callers need the list
// control to exist with the class the constructor gave it.
AListBox& SearchFull::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

// This looks at the control's own visible style bit, so the answer does not depend on whether a
// parent window is hidden at the moment.
bool SearchFull::IsShownControl(int id) const {
    const Window* w = Child(id);
    return w != nullptr && (w->Style() & style::Visible) != 0;
}

// The action methods call this themselves because a double click reaches them through RunAction
// without a button press. The state left by OnLineSelChange thus also decides whether a double
// click may act.
bool SearchFull::Usable(int id) const {
    return IsEnabledControl(id) && IsShownControl(id);
}

bool SearchFull::IsDefaultButton(int id) const {
    const Window* w = Child(id);
    return w != nullptr && (w->Style() & style::DefPushButton) != 0;
}

// This counts tabs and not format rows, so the blank tab that LoadFormats puts in when there are
// no formats is included.
int SearchFull::FormatCount() const {
    const auto* tabs = dynamic_cast<const AScreenTabCtrl*>(Child(kTabs));
    return tabs != nullptr ? tabs->GetItemCount() : 0;
}

// --- Building ---------------------------------------------------------------------------

void SearchFull::OnInitialUpdate() {
    // The state is taken before the base class runs, since afterwards it could no longer tell a
    // first update from a later one. The setup below must run once; repeating it would clear a
    // record already on display.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The tabs switch the format of one shared list and not sets of controls, so the controls
    // belong to every screen and stay in place when the tab changes.
    for (const auto& record : ControlRecords()) SetControlScreen(record.controlId, form_screen::kEvery);
    if (auto* tabs = dynamic_cast<AScreenTabCtrl*>(Child(kTabs))) {
        tabs->SetScreenCount(1);
        tabs->InsertTitle(0, "");
    }
    // The list gets a plain pointer to the request that ShowInFormat fills, so both work on the
    // same lines. The request object must stay the same for as long as the list is bound to it.
    List().SetOwnerData(lines_.get());
    UpdateScreenTitles();
    Clear();
}

void SearchFull::AddToResizer() {
    for (const auto& record : ControlRecords()) {
        const int id = record.controlId;
        // The list and the tabs are tied to four edges and grow with the form; the other controls
        // keep their size and follow the top right corner.
        const int code = id == kList || id == kTabs ? anchor::Left | anchor::Right | anchor::Top | anchor::Bottom
                                                    : anchor::Right | anchor::Top;
        Resizer().AddControl(Child(id), code, id);
    }
}

void SearchFull::UpdateScreenTitles() {
    // The position text is formatted here, never taken from the tables as it stands.
    if (!noBase_)
        SetDocsText();
    // The format tabs carry the server's format names, in every language.
    if (auto* tabs = dynamic_cast<AScreenTabCtrl*>(Child(kTabs)); tabs != nullptr && formatsLoaded_) {
        // Tabs and rows can differ in number, because LoadFormats caps the tabs and shows a blank
        // one when there are no rows. Taking the smaller count keeps both indexes valid. Column 1
        // of a row is its title; column 2 is the format code used by ShowInFormat.
        const int count = std::min(tabs->GetItemCount(), static_cast<int>(formats_->Rows().size()));
        for (int i = 0; i < count; ++i) tabs->SetTabText(i, formats_->Rows()[static_cast<std::size_t>(i)][1]);
    }
    const char* push = "Push";
    const char* second = nullptr;
    switch (GetProgramKind()) {
        case kProgramAcquisitions:
            push = "PushMurek";
            second = "PushSerial";
            break;
        case kProgramCataloguing:
            push = "PushCatalog";
            second = "PushItems";
            break;
        case kProgramCirculation:
            push = "PushPelvo";
            break;
        case kProgramInterlibraryLoan:
            push = "PushNORREL";
            break;
        default:
            break;
    }
    vorla::TextTable* table = vorla::GetTextTable();
    if (Window* w = Child(kPush); w != nullptr && table != nullptr)
        w->SetText(table->GetControlText(kSection, "Btn", push, ""));
    // The test is a numeric range, so it relies on the four client kinds having neighbouring
    // values with acquisitions lowest and interlibrary loan highest. Other programs get both Push
    // buttons disabled here, and ShowDocument repeats the test so that a new document does not
    // enable them.
    const bool known = GetProgramKind() >= kProgramAcquisitions && GetProgramKind() <= kProgramInterlibraryLoan;
    if (!known) {
        EnableControl(kPush, false);
        EnableControl(kPushSecond, false);
    }
    // Only acquisitions and cataloguing name a second target above; for circulation, interlibrary
    // loan and other programs the second button is hidden.
    secondHidden_ = second == nullptr;
    if (Window* w = Child(kPushSecond)) {
        if (second != nullptr && table != nullptr)
            w->SetText(table->GetControlText(kSection, "Btn", second, ""));
        // A hidden button stays off the tab's screens too.
        SetControlScreen(kPushSecond, secondHidden_ ? form_screen::kHidden : form_screen::kEvery);
        w->Show(!secondHidden_);
    }
}

// --- Base and document ------------------------------------------------------------------

void SearchFull::SetBase(const std::string& library, const std::string& base) {
    // noBase_ has to be set before LoadFormats, which then skips the server request and leaves one
    // blank tab. If just one of the two codes is empty, the path below also ends with noBase_ set,
    // but keeps the code that was given.
    if (library.empty() && base.empty()) {
        library_.clear();
        base_.clear();
        noBase_ = true;
        document_ = 0;
        formatsLoaded_ = false;
        LoadFormats();
        Clear();
        return;
    }
    // At most 5 characters of the library and 20 of the base are kept, and ShowRecord compares a
    // set's codes with these stored values.
    library_ = library.substr(0, 5);
    base_ = base.substr(0, 20);
    noBase_ = library_.empty() || base_.empty();
    document_ = 0;
    // With -1 LoadFormats selects tab 0, so a newly set base opens in its first format. The
    // document is reset as well, as its number belongs to the previous base.
    formatIndex_ = -1;
    LoadFormats();
}

// Formats are loaded again only when the library or base differs or none is set, so stepping
// through records of the same base costs no format request.
void SearchFull::ShowRecord(const ResultSetInfo& set, long document, int position, int count) {
    if (set.libraryCode != library_ || set.databaseCode != base_ || noBase_)
        SetBase(set.libraryCode, set.databaseCode);
    ShowDocument(document, position, count);
}

void SearchFull::SetDocsText() {
    vorla::TextTable* table = vorla::GetTextTable();
    if (table == nullptr)
        return;
    const std::string& format = table->GetControlText(kSection, "Static", "Docs", "d d");
    // Positions count from 0 inside the view and from 1 on screen: position_ 4 with count_ 20
    // fills the text with 5 and 20.
    SetItemText(kDocs, vorla::FormatWithArgs(format, {position_ + 1, count_}, 100));
}

void SearchFull::LoadFormats() {
    auto* tabs = dynamic_cast<AScreenTabCtrl*>(Child(kTabs));
    // The old formats are dropped before the request, so a failed load leaves formatsLoaded_ false
    // and ShowInFormat cannot use a row of the previous base.
    formats_->ClearAll();
    formatsLoaded_ = false;
    int count = 0;
    if (!noBase_) {
        SetDocsText();
        RequestResult result;
        vorla::BeginServerWait();
        formats_->Text(result, library_, "SEARCH-FORMAT-CODES", base_, 0);
        vorla::EndServerWait();
        // The server's message is handled before the status is looked at, so this step runs for
        // successful and failed requests alike.
        vorla::ShowServerMessage(this, result);
        if (result.status == 0) {
            formatsLoaded_ = true;
            count = static_cast<int>(std::min<std::size_t>(formats_->Rows().size(), AScreenTabCtrl::kMaxTitles));
        } else {
            vorla::ShowRequestError(this, result, true);
        }
    }
    if (tabs != nullptr) {
        // The tab control keeps at least one screen. Without formats that screen gets an empty
        // title, and formatIndex_ becomes -1 below, which stops ShowInFormat before it asks the
        // server.
        tabs->SetScreenCount(std::max(count, 1));
        if (count == 0) {
            tabs->InsertTitle(0, "");
        }
        for (int i = 0; i < count; ++i) tabs->InsertTitle(i, formats_->Rows()[static_cast<std::size_t>(i)][1]);
        // The remembered tab, where the new base has one.
        const int tab = formatIndex_ >= 0 && formatIndex_ < count ? formatIndex_ : 0;
        tabs->SetCurSel(tab);
        formatIndex_ = count > 0 ? tab : -1;
        tabs->Invalidate();
    }
    UpdateScreenTitles();
}

// This empties the list and disables the form but leaves document_, library_ and base_ as they
// are; SetBase resets those itself. ShowDocument enables the form again.
void SearchFull::Clear() {
    List().ResetOwnerData();
    List().FreeLines();
    for (int id : {kDocuments, kScan, kExternal, kLink, kItems}) EnableControl(id, false);
    SetFormEnabled(0);
}

long SearchFull::GetCurrentBase(std::string& library) const {
    library = library_;
    return document_;
}

void SearchFull::RefreshDocument() {
    if (noBase_) {
        Clear();
        return;
    }
    // The current document is sent to the navigation view again; its lines are not fetched anew.
    // Fetching them is the work of OnReload.
    SendToNavigationView(library_, std::to_string(document_), 0);
}

void SearchFull::ShowDocument(long document, int position, int count) {
    // The form is enabled as a whole first, as Clear may have disabled it; the states of the
    // single buttons are set after that.
    SetFormEnabled(1);
    document_ = document;
    position_ = position;
    count_ = count;
    const bool known = GetProgramKind() >= kProgramAcquisitions && GetProgramKind() <= kProgramInterlibraryLoan;
    if (document_ != 0) {
        EnableControl(kLocate, true);
        EnableControl(kPush, known);
        // With item support on, the second button depends on the selected line, so it starts
        // disabled here and OnLineSelChange at the end of this method may enable it.
        EnableControl(kPushSecond, known && !holItems_);
    } else {
        for (int id : {kPrev, kNext, kLocate, kPush, kPushSecond}) EnableControl(id, false);
    }
    // For three records, position 0 enables Next (0 < 2) and not Previous; position 2 does the
    // reverse. Document 0 disables both, whatever the position.
    EnableControl(kNext, document_ != 0 && position_ < count_ - 1);
    EnableControl(kPrev, document_ != 0 && position_ > 0);
    SetDocsText();
    // The index is taken from the tab now selected, so the next record appears in the format the
    // user was reading.
    if (const auto* tabs = dynamic_cast<const AScreenTabCtrl*>(Child(kTabs)); tabs != nullptr && formatsLoaded_)
        formatIndex_ = tabs->GetCurSel();
    SendToNavigationView(library_, std::to_string(document_), 0);
    ShowInFormat();
    OnLineSelChange();
}

void SearchFull::ShowInFormat() {
    AListBox& list = List();
    // The list is emptied before the checks, so an early return or a failed request shows no lines
    // rather than those of the previous record or format.
    list.ResetOwnerData();
    list.FreeLines();
    if (!list.IsBound() || formatIndex_ < 0 || document_ == 0 || !formatsLoaded_ || noBase_ ||
        formatIndex_ >= static_cast<int>(formats_->Rows().size()))
        return;
    const std::string& code = formats_->Rows()[static_cast<std::size_t>(formatIndex_)][2];
    RequestResult result;
    // If the input does not fit the request, nothing is sent. The result is filled in by hand so
    // that the user sees this case in the same way as a server error.
    if (!lines_->SetInput(library_, document_, std::atol(code.c_str()), base_)) {
        result.status = -1;
        result.errorText = "input too long";
        vorla::ShowRequestError(this, result, true);
        return;
    }
    vorla::BeginServerWait();
    lines_->FetchPage(result, 0, 0);
    vorla::EndServerWait();
    // 91 (more follow) and 92 (the last) deliver the first page as 0 does.
    if (!vorla::requests::IsDelivered(vorla::requests::Delivered::OnListPage, result.status)) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    // The list is sized for the total number of lines although only the first page has been
    // fetched. Lines beyond it begin as placeholders, and SelectedLine loads the page it needs.
    list.ResetEmptyLines(static_cast<int>(lines_->Total()), true);
    if (list.GetCount() > 0)
        list.SetCurSel(0);
    Invalidate();
}

void SearchFull::SelectFormat(int index) {
    if (auto* tabs = dynamic_cast<AScreenTabCtrl*>(Child(kTabs)))
        tabs->SelectTab(index);
}

LResult SearchFull::OnScreenSwitched(WParam index, LParam) {
    const int tab = static_cast<int>(index);
    if (tab < 0)
        return 0;
    // The index is stored before the lines are fetched, because ShowInFormat takes the format from
    // formatIndex_ and not from the tab control.
    formatIndex_ = tab;
    ShowInFormat();
    OnLineSelChange();
    return 0;
}

LResult SearchFull::OnReload(WParam, LParam) {
    ShowInFormat();
    OnLineSelChange();
    return 0;
}

// --- Lines --------------------------------------------------------------------------------

std::string SearchFull::SelectedLine() {
    // Reading the selected line may cause a server request when its page is still a placeholder.
    // An empty string stands for no selection as well as for a failed load.
    AListBox& list = List();
    const int line = list.GetCurSel();
    if (line < 0)
        return {};
    // A line whose page cannot be loaded gives no line: no action runs on it.
    if (!vorla::search::LoadPlaceholderPages(this, list, {line}))
        return {};
    std::string text;
    list.GetLineText(text, line);
    return text;
}

void SearchFull::OnLineSelChange() {
    // The button is switched off first and comes back only if the tests at the end pass, so moving
    // from an item line to an ordinary one cannot leave it enabled.
    if (holItems_)
        EnableControl(kPushSecond, false);
    const bool selected = List().GetCurSel() >= 0;
    const std::string line = selected ? SelectedLine() : std::string();
    // One bit mask drives the five buttons below. A heading with documents gives 3, so Documents
    // and Scan are enabled and the other three disabled.
    const unsigned buttons = selected ? FullLinkButtons(line, library_) : 0;
    EnableControl(kDocuments, (buttons & kFullDocuments) != 0);
    EnableControl(kScan, (buttons & kFullScan) != 0);
    EnableControl(kExternal, (buttons & kFullExternal) != 0);
    EnableControl(kLink, (buttons & kFullLink) != 0);
    EnableControl(kItems, (buttons & kFullItems) != 0);
    // The second Push opens the record linked to the selected item line, so it needs a kSubLibItem
    // line with a record number other than 0. A kGlobalItem line enables Items too, but leaves
    // this button off.
    if (holItems_ && (buttons & kFullItems) != 0 &&
        C1001Request::LinkKind(line) == vorla::requests::kSubLibItem && ReadFullLinkData(line).linkedRecord != 0 &&
        document_ != 0)
        EnableControl(kPushSecond, true);
}

void SearchFull::OnLineDblClk() {
    if (List().GetCurSel() < 0)
        return;
    // The selection change has normally set the buttons by now, and the action checks its own
    // button again. A line that could not be loaded is empty and runs nothing.
    RunAction(FullLinkDoubleClick(SelectedLine(), library_));
}

void SearchFull::RunAction(FullLinkAction action) {
    switch (action) {
        case FullLinkAction::Documents:
            OnDocuments();
            break;
        case FullLinkAction::Scan:
            OnScanHeading();
            break;
        case FullLinkAction::External:
            OnExternal();
            break;
        case FullLinkAction::Link:
            OnLink();
            break;
        case FullLinkAction::Items:
            OnItems();
            break;
        case FullLinkAction::ScanJobInfo:
            OpenScanJobInfo();
            break;
        case FullLinkAction::None:
            break;
    }
}

// --- Buttons ------------------------------------------------------------------------------

bool SearchFull::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    // Returning true ends the handling here. kDocuments has the value 1, which is also the
    // standard Windows OK command, so a click notification with that id runs OnDocuments; the
    // Usable check there keeps it from acting while the button is off.
    if (code == notify::Clicked) {
        switch (id) {
            case kDocuments:
                OnDocuments();
                return true;
            case kScan:
                OnScanHeading();
                return true;
            case kExternal:
                OnExternal();
                return true;
            case kLink:
                OnLink();
                return true;
            case kItems:
                OnItems();
                return true;
            case kLocate:
                OnLocate();
                return true;
            case kPush:
                OnPush(false);
                return true;
            case kPushSecond:
                OnPush(true);
                return true;
            case kPrev:
                OnPrev();
                return true;
            case kNext:
                OnNext();
                return true;
            default:
                break;
        }
    }
    // This command is accepted with any notification code, so it does not have to come from a
    // button. The hook has priority over the main frame.
    if (id == kPaneFullScreen) {
        if (Hooks().toggleMaximizePane)
            Hooks().toggleMaximizePane(1);
        else if (AMDIMainFrame* frame = GetMainFrame())
            frame->ToggleMaximizePane(1);
        return true;
    }
    // Unlike the buttons, list notifications are also passed on to the base class after they are
    // handled.
    if (id == kList) {
        if (code == notify::ListSelChange)
            OnLineSelChange();
        else if (code == notify::ListDblClick)
            OnLineDblClk();
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void SearchFull::RestorePanes() {
    // A hook is called without looking at the layout, while the frame is asked to restore its
    // panes only if its layout is not 0.
    if (Hooks().restorePanes) {
        Hooks().restorePanes();
    } else if (AMDIMainFrame* frame = GetMainFrame(); frame != nullptr && frame->PaneLayout() != 0) {
        frame->RestorePaneSizes();
    }
}

void SearchFull::ShowSet(const ResultSetInfo& set) {
    if (pages_ != nullptr)
        pages_->ShowSetInBrief(set);
}

void SearchFull::OnDocuments() {
    if (!Usable(kDocuments))
        return;
    // The line is read before the panes are restored and the server is called, so the action keeps
    // working with the heading that was selected when it began.
    const FullLinkData link = ReadFullLinkData(SelectedLine());
    RestorePanes();
    RequestResult result;
    const std::array<long, 1> headings{link.number};
    vorla::BeginServerWait();
    C1012Request& make = C1012Request::Instance();
    make.Execute(result, library_, base_, headings, false);
    vorla::EndServerWait();
    // The work takes two requests: the first makes a set from the heading, the second loads that
    // set for display. A failure of the first must stop here, since there would be no set to load.
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    vorla::BeginServerWait();
    C1011Request& load = C1011Request::Instance();
    load.LoadSet(result, library_, make.CreatedSet());
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    ShowSet(load.CurrentSet());
}

void SearchFull::OnScanHeading() {
    if (!Usable(kScan))
        return;
    const FullLinkData link = ReadFullLinkData(SelectedLine());
    RestorePanes();
    // The browse page takes over from the heading's number; without a page set the panes are
    // restored and nothing else happens.
    if (pages_ != nullptr)
        pages_->BrowseFromHeading(library_, base_, link.number);
}

void SearchFull::OnExternal() {
    if (!Usable(kExternal))
        return;
    const std::string line = SelectedLine();
    // The button is shared by two kinds of line, each filling its own field: external for
    // kExternalLink, media for kMediaLink. The kind is therefore tested before either is used.
    const FullLinkData link = ReadFullLinkData(line);
    if (C1001Request::LinkKind(line) == vorla::requests::kExternalLink) {
        RunExternalLink(this, link.external, false);
        return;
    }
    // A media address leaves the program only as a web address; anything else is
    // refused before a dialog opens.
    if (!MediaLinkDlg::IsOpenableAddress(link.media)) {
        vorla::ShowMessage(this, "MEDIA_LINK_REFUSED", "s", {link.media});
        return;
    }
    MediaLinkDlg dialog(this, kSection, link.media);
    dialog.DoModal();
}

void SearchFull::OnLink() {
    if (!Usable(kLink))
        return;
    const std::string line = SelectedLine();
    const FullLinkData link = ReadFullLinkData(line);
    RestorePanes();
    RequestResult result;
    std::string library;
    long set = 0;
    if (C1001Request::LinkKind(line) == vorla::requests::kLkrLink) {
        int index = -1;
        vorla::ServiceRouter* router = vorla::GetServiceRouter();
        // The linked library must be known to the router before a request is made for it; an index
        // lookup returning 0 or an empty code ends in the message.
        if (link.library.empty() || router == nullptr || router->FindLibraryIndex(link.library, index) == 0) {
            vorla::ShowMessage(this, "CanNotFindLibrary", "s", {link.library});
            return;
        }
        const std::array<long, 1> numbers{link.linkedDocument};
        vorla::BeginServerWait();
        C1010Request& make = C1010Request::Instance();
        // The linked library's code is passed as the base too, as the line names a library and a
        // document but no base.
        make.CreateSet(result, link.library, link.library, numbers);
        vorla::EndServerWait();
        library = link.library;
        set = make.CreatedSet();
    } else {
        // A stored set belongs to the library on display and is identified by the line's number
        // and code together.
        vorla::BeginServerWait();
        C1009Request& make = C1009Request::Instance();
        make.CreateSet(result, library_, link.number, link.code);
        vorla::EndServerWait();
        library = library_;
        set = make.CreatedSet();
    }
    // One check serves both branches. The set number was copied before it, but is used only once
    // the status is known to be 0.
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    vorla::BeginServerWait();
    C1011Request& load = C1011Request::Instance();
    load.LoadSet(result, library, set);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    // The set is copied so that the line's list option can be put into it without changing the one
    // held by the shared request. A kLkrLink set keeps the option it was loaded with.
    ResultSetInfo loaded = load.CurrentSet();
    if (C1001Request::LinkKind(line) == vorla::requests::kSetLink)
        loaded.listOption = link.format;
    ShowSet(loaded);
}

void SearchFull::OnItems() {
    if (!Usable(kItems))
        return;
    const std::string line = SelectedLine();
    const FullLinkData link = ReadFullLinkData(line);
    // The constructors report through failure, and a dialog whose value is not 0 is not opened.
    // The default case has to return, because no dialog exists for DoModal there.
    int failure = 0;
    std::unique_ptr<SearchItems> dialog;
    switch (C1001Request::LinkKind(line)) {
        case vorla::requests::kSubLibItem:
            dialog = std::make_unique<SearchSubLibItems>(this, library_, document_, link.code, failure);
            break;
        case vorla::requests::kGlobalItem:
            dialog = std::make_unique<SearchGlobalItems>(this, library_, document_, failure);
            break;
        case vorla::requests::kRemoteItem:
            dialog = std::make_unique<SearchRemoteItems>(this, library_, document_, link.code, failure);
            break;
        default:
            return;
    }
    if (failure == 0)
        dialog->DoModal();
}

void SearchFull::OpenScanJobInfo() {
    // No button is tested here, as this kind of line has none; a double click is the way in.
    const FullLinkData link = ReadFullLinkData(SelectedLine());
    int failure = 0;
    ScanJobInfo info(this, library_, link.number, link.job, failure);
    if (failure == 0)
        info.DoModal();
}

void SearchFull::OnLocate() {
    if (document_ == 0)
        return;
    RestorePanes();
    SearchLocate locate(this);
    if (locate.DoModal() != cmd::Ok)
        return;
    const std::vector<LocateTarget>& targets = locate.Targets();
    const bool several = targets.size() > 1;
    // Targets are handled one after the other, and a failure moves on to the next. Sets already
    // found stay in the find list when a later base gives an error.
    for (const LocateTarget& target : targets) {
        RequestResult result;
        const auto fail = [&] {
            // With several targets the error text begins with the base, so the user can tell which
            // one failed. The base is left out when the two together exceed 195 characters: 5 and
            // 100 are joined, 20 and 180 are not.
            if (several && target.base.size() + result.errorText.size() <= 195)
                result.errorText = target.base + ": " + result.errorText;
            vorla::ShowRequestError(this, result, true);
        };
        vorla::BeginServerWait();
        C1016Request& query = C1016Request::Instance();
        // The query is built from the current document in its own library but for the target's
        // base; the search below then runs in the target's library.
        query.ExecuteForDocNumber(result, library_, target.base, document_);
        vorla::EndServerWait();
        if (result.status != 0) {
            fail();
            continue;
        }
        if (query.LocateQuery().empty()) {
            if (several)
                vorla::ShowMessage(this, "LocateCanNotCreateRequestB", "s", {target.base});
            else
                vorla::ShowMessage(this, "LocateCanNotCreateRequest", "");
            continue;
        }
        const std::string kind = query.QueryScript().empty() ? std::string("L") : query.QueryScript();
        C1011Request& find = C1011Request::Instance();
        // This kind of search sends a request text that the dialog builds from the query, so it
        // can fail before the server is asked. Other searches pass the query itself.
        if (locate.SbnKindCode() == SearchLocate::kSbnKind) {
            if (locate.BuildSbnRequest(query.LocateQuery()) != 1) {
                vorla::ShowMessage(this, "LocateCanNotCreateRequest", "");
                continue;
            }
            vorla::BeginServerWait();
            find.FindWithRequestText(result, target.library, target.base, kind, locate.SbnRequest(),
                                     locate.SbnText());
            vorla::EndServerWait();
        } else {
            vorla::BeginServerWait();
            find.Execute(result, target.library, target.base, query.LocateQuery(), kind, "N", "");
            vorla::EndServerWait();
        }
        if (result.status != 0) {
            fail();
            continue;
        }
        // The query goes into the history and its set into the find list after a successful search
        // only, once per target.
        if (pages_ != nullptr) {
            pages_->AddRequestToHistory(query.LocateQuery());
            pages_->AddSetsToFind({find.CurrentSet()}, false);
        }
    }
}

void SearchFull::OnPush(bool second) {
    const int id = second ? kPushSecond : kPush;
    if (!Usable(id) || document_ == 0)
        return;
    long document = document_;
    // With item support on, the second button hands over the record linked to the selected line
    // instead of the one displayed: with document 500 on screen and a linked record 123, it opens
    // 123.
    if (second && holItems_)
        document = ReadFullLinkData(SelectedLine()).linkedRecord;
    if (Hooks().openRecord)
        Hooks().openRecord(library_, base_, document, second ? 1 : 0);
    else if (AMDIMainFrame* frame = GetMainFrame())
        frame->OpenRecordRequest(library_, base_, document, second ? 1 : 0, nullptr);
}

void SearchFull::MakeDefault(int id) {
    // The default look is moved among these three buttons, so giving it to one takes it from the
    // other two. The focus follows separately.
    for (int other : {kPrev, kNext, kDocuments})
        if (auto* b = dynamic_cast<Button*>(Child(other)))
            b->SetDefaultLook(other == id);
    if (Window* w = Child(id))
        w->SetFocus();
}

void SearchFull::OnPrev() {
    if (!Usable(kPrev))
        return;
    if (moveSelection_)
        moveSelection_(-1);
    // The callback is expected to show the new document through ShowDocument, so position_ and the
    // buttons are already up to date here. Stepping from position 1 to 0 disables Previous, and
    // the default moves to Next so that the keyboard stays on a working button.
    if (position_ == 0 && Usable(kNext))
        MakeDefault(kNext);
}

void SearchFull::OnNext() {
    if (!Usable(kNext))
        return;
    if (moveSelection_)
        moveSelection_(+1);
    // The mirror case of OnPrev: with three records, a step from position 1 to 2 reaches the last
    // one (2 >= 2), and the default moves to Previous.
    if (position_ >= count_ - 1 && Usable(kPrev))
        MakeDefault(kPrev);
}
