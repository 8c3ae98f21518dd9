/*
 * Fills the five tabs about one catalogue record and carries the user's choices in them to the
 * editor, the main window and the server. NotifyDocument marks tabs stale, copies the record and
 * restarts a timer; the timer or a tab selection then leads to RefreshTab, which loads the one tab
 * asked for, so a tab out of view stays stale until it is selected. Holdings take two requests in
 * order: RefreshHoldings gets the linked base, number and libraries, and LoadHoldingsList uses
 * them to fetch the lines. Messages are dispatched while a request waits, so the methods that send
 * one take a weak token of alive_ first and touch members afterwards only if it has not expired.
 */
#include "catalog/editor/RecordEditorExpand.h"

#include <algorithm>
#include <cctype>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/RecordEditorFrame.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "catalog/records/requests/HoldingsCreateRequest.h"
#include "catalog/records/requests/HoldingsRequests.h"
#include "catalog/records/requests/ObjectRequests.h"
#include "requests/ItemLookupServices.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/AWebBrowser2.h"
#include "platform/fs/Files.h"
#include "platform/win/Controls.h"

namespace vorla::catalog {

namespace win = vorla::win;
using win::LParam;
using win::LResult;
using win::WParam;

namespace {

// One runner shared by all panes, kept in a function-local static so that it exists on first use.
// It may be empty, so callers test it before calling.
RecordEditorExpand::OwnTextRunner& OwnText() {
    static RecordEditorExpand::OwnTextRunner runner;
    return runner;
}

RecordEditorExpand::NavigateReload& Reloader() {
    static RecordEditorExpand::NavigateReload reload;
    return reload;
}

// A single pass over the input, so the ampersands it writes are not escaped a second time. The
// double quote is covered because ObjectPageText also puts the result inside a quoted attribute.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The fixed fields of a list line: its trailer after the columns, or the whole
// line when it carries no columns.
std::string LineFields(const std::string& line) {
    if (GetLineColumnCount(line) > 0)
        return std::string(SkipLineFormat(line));
    return line;
}

}  // namespace

bool IsPlainFileKey(const std::string& key) {
    if (key.empty() || key.find("..") != std::string::npos)
        return false;
    // The cast to unsigned keeps bytes from 0x80 up acceptable: as a signed char they would be
    // negative and fail the test against 0x20. The colon is refused along with the separators
    // because on Windows it can introduce a drive or a stream name.
    return std::none_of(key.begin(), key.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}

std::string ObjectPageText(const std::string& address) {
    auto startsNoCase = [&](std::string_view prefix) {
        if (address.size() < prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i])
                return false;
        return true;
    };
    if (!startsNoCase("http://") && !startsNoCase("https://"))
        return {};
    // The view opens local pages only: the object's page is a link the user follows.
    const std::string shown = Escaped(address);
    return "<html><head><meta charset=\"utf-8\"></head><body><a href=\"" + shown + "\">" + shown +
           "</a></body></html>";
}

void RecordEditorExpand::SetOwnTextRunner(OwnTextRunner runner) {
    OwnText() = std::move(runner);
}

void RecordEditorExpand::SetNavigateReload(NavigateReload reload) {
    Reloader() = std::move(reload);
}

// The comma expression calls RegisterEditorPaneTemplates while the base class arguments are
// evaluated, so that call is finished before the base constructor starts with kTemplate.
RecordEditorExpand::RecordEditorExpand() : ABaseFormView("RecordEditorExpand", (RegisterEditorPaneTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 5);
    AddListBox(kMessages);
    AddButton(kView);
    AddBrowser(kHelpPage);
    AddBrowser(kPreview);
    AddListBox(kHoldings);
    AddButton(kEditHol);
    AddButton(kAddHol);
    AddComboBox(kHolLibraries);
    AddStatic(kHolLibraryLabel);
    AddStatic(kObjectsLabel);
    AddComboBox(kObjects);
    AddBrowser(kObjectPage);
}

// Alive asks only whether a token has expired, which happens when alive_ itself is destroyed
// together with the pane. The destructor is defined here, where CatalogDocument is a complete
// type, because the unique_ptr member has to delete one.
RecordEditorExpand::~RecordEditorExpand() {
    *alive_ = false;
}

const win::MessageMap& RecordEditorExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::Timer, &RecordEditorExpand::OnTimerMessage),
                                         win::MapMessage(kTabSelectedMessage, &RecordEditorExpand::OnTabSelected),
                                     }};
    return map;
}

void RecordEditorExpand::OnInitialUpdate() {
    // Read before the base call, so it tells the state on entry. A repeated call runs the base
    // step only and leaves the record copy, the tab assignments and the selected tab alone.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    copy_ = std::make_unique<CatalogDocument>(this);
    noDocument_ = true;
    AssignControlsToScreen(ScreenTabs(), this, kMessagesTab, {kMessages, kView, -1});
    AssignControlsToScreen(ScreenTabs(), this, kTagHelpTab, {kHelpPage, -1});
    AssignControlsToScreen(ScreenTabs(), this, kPreviewTab, {kPreview, -1});
    AssignControlsToScreen(ScreenTabs(), this, kHoldingsTab,
                           {kHoldings, kEditHol, kAddHol, kHolLibraries, kHolLibraryLabel, -1});
    AssignControlsToScreen(ScreenTabs(), this, kObjectsTab, {kObjectsLabel, kObjects, kObjectPage, -1});
    if (ScreenTabs() != nullptr)
        ScreenTabs()->SelectTab(FirstScreen());
    // View starts disabled; OnMessageSelected enables it for a line that names a record.
    if (win::Window* view = Child(kView))
        view->Enable(false);
}

void RecordEditorExpand::AddToResizer() {
    auto anchorTo = [this](int id, int code) { Resizer().AddControl(Child(id), code, id); };
    for (int id : {kTabs, kMessages, kHelpPage, kPreview, kHoldings, kObjectPage}) anchorTo(id, 15);
    for (int id : {kView, kEditHol, kAddHol}) anchorTo(id, 6);
    for (int id : {kHolLibraries, kHolLibraryLabel, kObjectsLabel, kObjects}) anchorTo(id, 5);
}

int RecordEditorExpand::SelectedTab() const {
    return ScreenTabs() != nullptr ? ScreenTabs()->GetCurSel() : 0;
}

// Takes over a change from an editor. A null document means there is no record: the old copy is
// kept but noDocument_ makes RefreshTab empty the controls. A kind outside the switch marks
// nothing stale, yet still updates the copy and restarts the timer.
void RecordEditorExpand::NotifyDocument(char kind, CatalogDocument* document, int sameRecordCheck) {
    // Blanking the preview does not depend on the record, so it leaves before the copy, the flags
    // and the timer are touched.
    if (kind == 'W') {
        if (auto* preview = dynamic_cast<AWebBrowser2*>(Child(kPreview)))
            preview->ShowText("");
        return;
    }
    std::string base, ownBase;
    const long number = document != nullptr ? document->GetBaseAndNumber(base) : 0;
    // Stays 0 while there is no current document, so a leftover copy is never taken for the record
    // in view.
    const long own = (!noDocument_ && copy_) ? copy_->GetBaseAndNumber(ownBase) : 0;
    switch (kind) {
        case 'A':
            // With the check requested, the same base and number as the copy means nothing to
            // reload: 123 in ABC01 against 123 in ABC01 returns here, without a new copy or a
            // timer start. Number 0 never counts as the same record, so two records without a
            // number are still told apart.
            if (sameRecordCheck != 0 && number == own && number != 0 && base == ownBase)
                return;
            messagesStale_ = tagHelpStale_ = holdingsStale_ = objectsStale_ = true;
            break;
        case 'M': messagesStale_ = true; break;
        case 'T': tagHelpStale_ = true; break;
        case 'H': holdingsStale_ = true; break;
        case 'O': objectsStale_ = true; break;
        default: break;
    }
    if (document != nullptr) {
        if (!copy_)
            copy_ = std::make_unique<CatalogDocument>(this);
        // The caller may pass the pane's own copy, which must not be copied onto itself.
        if (copy_.get() != document)
            copy_->Copy(document);
        noDocument_ = false;
    } else {
        noDocument_ = true;
    }
    // Each notification starts the delay again. Changes at 0, 200 and 400 ms lead to one refresh
    // at about 900 ms, while timerStarts_ goes up by three.
    KillTimer(kRefreshTimer);
    SetTimer(kRefreshTimer, kRefreshDelayMs);
    timerRunning_ = true;
    ++timerStarts_;
}

LResult RecordEditorExpand::OnTimerMessage(WParam id, LParam) {
    if (id != kRefreshTimer)
        return Default();
    // A Windows timer repeats until it is killed; stopping it here makes it fire once per start.
    KillTimer(kRefreshTimer);
    timerRunning_ = false;
    // Due while the refresh before it still waits for the server (its wait pumps the
    // timers): it follows that reply instead of asking the same request again.
    if (refreshing_) {
        SetTimer(kRefreshTimer, kRefreshDelayMs);
        timerRunning_ = true;
        return 0;
    }
    // RefreshTab may wait for the server, and the pane can be destroyed during that wait. The
    // token is a local, so it can still be tested when the members are gone; refreshing_ is reset
    // only if the pane survived.
    const std::weak_ptr<bool> alive = alive_;
    refreshing_ = true;
    RefreshTab(SelectedTab());
    if (Alive(alive))
        refreshing_ = false;
    return 0;
}

// Selecting a tab loads it at once, without the delay. A negative tab number is ignored.
LResult RecordEditorExpand::OnTabSelected(WParam tab, LParam) {
    if (static_cast<int>(tab) >= 0)
        RefreshTab(static_cast<int>(tab));
    return 0;
}

// The state for no record. The stale flags are left as they are, so whatever was marked before the
// record went away is still loaded when another one arrives.
void RecordEditorExpand::EmptyAll() {
    for (int id : {kMessages, kHoldings})
        if (auto* list = dynamic_cast<AListBox*>(Child(id)))
            list->FreeLines();
    for (int id : {kHolLibraries, kObjects})
        if (auto* combo = dynamic_cast<win::ComboBox*>(Child(id)))
            combo->ResetContent();
    for (int id : {kHelpPage, kPreview, kObjectPage})
        if (auto* browser = dynamic_cast<AWebBrowser2*>(Child(id)))
            browser->ShowText("");
    for (int id : {kView, kAddHol, kEditHol})
        if (win::Window* button = Child(id))
            button->Enable(false);
    // The remembered keys and path must go with the page. If they stayed, RefreshTagHelp would
    // find the same field unchanged later and leave the help page blank.
    for (auto& key : lastKeys_) key.clear();
    lastPath_.clear();
}

void RecordEditorExpand::RefreshTab(int tab) {
    if (noDocument_ || !copy_) {
        EmptyAll();
        return;
    }
    // The preview tab has no case because nothing is fetched for it: its page comes through
    // ShowPreview.
    switch (tab) {
        case kMessagesTab: RefreshMessages(); break;
        case kTagHelpTab: RefreshTagHelp(); break;
        case kHoldingsTab: RefreshHoldings(); break;
        case kObjectsTab: RefreshObjects(); break;
        default: break;
    }
}

// --- messages -----------------------------------------------------------------------------------

void RecordEditorExpand::RefreshMessages() {
    if (!messagesStale_)
        return;
    messagesStale_ = false;
    auto* list = dynamic_cast<AListBox*>(Child(kMessages));
    if (list == nullptr)
        return;
    list->FreeLines();
    const std::vector<std::string>& messages = copy_->CheckResults().Messages();
    win::Window* view = Child(kView);
    // No messages at all, not even a heading: the list gets a heading line built from
    // CAT_EMPTY_MESSAGE instead.
    if (messages.empty()) {
        if (view != nullptr)
            view->Enable(false);
        TaggedStringList none;
        list->SetHeaderFormat(BuildColumnLine(none, "CAT_EMPTY_MESSAGE", 'L'));
        return;
    }
    // The first message is the column heading and the rest are the lines, so three messages give a
    // heading and two lines.
    list->SetHeaderFormat(messages.front());
    for (std::size_t i = 1; i < messages.size(); ++i) list->AddLine(messages[i]);
    // A heading without lines means the check found nothing to list. The editor then gets
    // kHighlightMessage with entry 0 and position 0, in place of the values of a selected line.
    if (list->LineCount() == 0) {
        if (frame_ != nullptr)
            if (RecordEditor* editor = frame_->GetActiveEditor())
                editor->Send(kHighlightMessage, 0, 0);
        if (view != nullptr)
            view->Enable(false);
    } else if (list->GetCurSel() < 0 && view != nullptr) {
        view->Enable(false);
    }
}

namespace {

// Characters 0-3 the entry, 4 the sub-position, 5-9 a base, 10-18 a number.
struct MessageLineRef {
    long entry = 0;
    int position = 0;
    std::string base;
    long number = 0;
};

// Reads the fixed columns of a line. "00123ABC01000000045" gives entry 12, position 3, base
// "ABC01" and number 45. A short line is no error: fields beyond its end stay 0 or empty.
MessageLineRef ReadMessageLine(const std::string& line) {
    MessageLineRef ref;
    // Stops at the first character that is not a digit, so a column that starts with a blank reads
    // as 0. The widest column has nine digits, and 999999999 still fits a 32-bit long.
    auto digits = [&](std::size_t at, std::size_t length) {
        long value = 0;
        for (std::size_t i = at; i < at + length && i < line.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(line[i])))
                break;
            value = value * 10 + (line[i] - '0');
        }
        return value;
    };
    ref.entry = digits(0, 4);
    ref.position = static_cast<int>(digits(4, 1));
    // substr throws when the start lies beyond the end of the string, hence the length test.
    // Trailing blanks that pad the base are then removed, so "ABC  " becomes "ABC" and an
    // all-blank base becomes empty.
    if (line.size() > 5)
        ref.base = line.substr(5, std::min<std::size_t>(5, line.size() - 5));
    while (!ref.base.empty() && ref.base.back() == ' ') ref.base.pop_back();
    ref.number = digits(10, 9);
    return ref;
}

}  // namespace

void RecordEditorExpand::OnMessageSelected() {
    auto* list = dynamic_cast<AListBox*>(Child(kMessages));
    if (list == nullptr || list->GetCurSel() < 0)
        return;
    // The line is parsed again from its text each time, here and in OnView, so no parsed reference
    // has to be kept in step with the list.
    const MessageLineRef ref = ReadMessageLine(LineFields(list->LineAt(list->GetCurSel())));
    if (frame_ != nullptr)
        if (RecordEditor* editor = frame_->GetActiveEditor())
            editor->Send(kHighlightMessage, static_cast<WParam>(ref.position), static_cast<LParam>(ref.entry));
    // View needs both a base and a number, as OnView passes the two to OpenDocument. A message
    // about the current record alone leaves the button disabled.
    if (win::Window* view = Child(kView))
        view->Enable(!ref.base.empty() && ref.number != 0);
}

void RecordEditorExpand::OnView() {
    win::Window* view = Child(kView);
    auto* list = dynamic_cast<AListBox*>(Child(kMessages));
    // A double click on the list arrives here too, without passing through the button. Testing the
    // button's state applies the same rule to both ways in: a line that names no record opens
    // nothing.
    if (view == nullptr || !view->IsEnabled() || !view->IsVisible() || list == nullptr || list->GetCurSel() < 0)
        return;
    const MessageLineRef ref = ReadMessageLine(LineFields(list->LineAt(list->GetCurSel())));
    if (CatalogMainFrame* main = GetCatalogMainFrame())
        main->OpenDocument(4, "", ref.base, ref.number, 0);
}

// --- tag help -----------------------------------------------------------------------------------

std::vector<std::string> RecordEditorExpand::TagHelpKeys(const std::string& tagAndIndicators,
                                                         const std::string& format, char formCharacter,
                                                         const std::string& language) {
    // Goes from the most to the least specific name, first with the format and then with XX. Tag
    // "24510", format "BK" and language "eng" give 24510_BK_eng.html, 2451_BK_eng.html,
    // 245_BK_eng.html, then the same three with XX.
    const std::string t5 = tagAndIndicators.substr(0, 5);
    const std::string t3 = t5.substr(0, 3), t4 = t5.substr(0, 4);
    // Fields 006 and 007 are told apart by their form character, not by the record format. With
    // 'a' the suffix is "A", giving 007_A_eng.html among the names.
    const std::string suffix = (t3 == "006" || t3 == "007")
                                   ? std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(formCharacter))))
                                   : format;
    std::vector<std::string> names;
    for (const std::string& key : {t5 + "_" + suffix, t4 + "_" + suffix, t3 + "_" + suffix, t5 + "_XX", t4 + "_XX",
                                   t3 + "_XX"})
        if (IsPlainFileKey(key))
            names.push_back(key + "_" + language + ".html");
    return names;
}

void RecordEditorExpand::RefreshTagHelp() {
    if (!tagHelpStale_ || copy_->EntryCount() == 0)
        return;
    // The cursor entry is clamped because it may lie outside the copied entries, then moved to the
    // start of its field, so that a cursor further down a field still finds the tag. EntryCount is
    // not 0 here, which keeps the clamp range valid.
    const int start = copy_->FieldStartOf(std::clamp(copy_->cursorEntry, 0, copy_->EntryCount() - 1));
    const DocumentEntry& entry = copy_->Entry(start);
    std::string tag = entry.TagText();
    // Padded to five characters, so that the three, four and five character keys exist for a tag
    // without indicators too.
    tag.resize(5, ' ');
    // A first character outside ASCII does not fit the single-byte form character and counts as a
    // blank, as does an empty field.
    const char form = entry.text.empty() ? ' ' : static_cast<char>(entry.text.front() < 0x80 ? entry.text.front() : ' ');
    std::string language = "eng";
    if (TextTable* texts = GetTextTable())
        language = texts->Language();
    const std::vector<std::string> names = TagHelpKeys(tag, copy_->Fmt(), form, language);
    std::array<std::string, 3> keys{tag.substr(0, 3), tag.substr(0, 4), tag};
    for (auto& k : keys) k += std::string("_") + copy_->Fmt() + form;
    // The flag stays set in this method; it is this comparison that ends a repeated refresh for
    // the same field before any file is looked up. The keys include the format and form character,
    // so a change in either starts a new search.
    if (keys == lastKeys_)
        return;
    const CatalogTables* tables = GetCatalogTables();
    const std::string library = tables != nullptr ? tables->CurrentLibrary() : std::string();
    std::string directory;
    // The library code becomes a directory name, so it has to pass the same test as the help keys.
    if (!IsPlainFileKey(library) || !MakeProfileProgramPath(directory, {"libs", library, "tab", ""}))
        return;
    std::string chosen;
    for (const std::string& name : names) {
        const std::string path = directory + name;
        if (platform::RegularFileModifiedTime(path).has_value()) {
            chosen = path;
            break;
        }
    }
    if (chosen.empty()) {
        chosen = directory + "NoInformation.html";
        // The placeholder page is made on first need. The directory is created before it, as the
        // write needs an existing one.
        if (!platform::RegularFileModifiedTime(chosen).has_value()) {
            platform::CreateDirectories(directory);
            platform::WriteFile(chosen, " ");
        }
    }
    lastKeys_ = keys;
    // Different fields can end at the same file, such as the placeholder; the browser then keeps
    // the page it shows instead of loading it again.
    if (chosen != lastPath_) {
        if (auto* browser = dynamic_cast<AWebBrowser2*>(Child(kHelpPage)))
            browser->NavigateAnsi(chosen);
        lastPath_ = chosen;
    }
}

// --- holdings -----------------------------------------------------------------------------------

void RecordEditorExpand::RefreshHoldings() {
    if (!holdingsStale_)
        return;
    auto* list = dynamic_cast<AListBox*>(Child(kHoldings));
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kHolLibraries));
    if (list == nullptr || combo == nullptr)
        return;
    list->FreeLines();
    combo->ResetContent();
    std::string base;
    const long number = copy_->GetBaseAndNumber(base);
    // A record without base or number cannot have holdings on the server. It counts as refreshed,
    // with the list and the library choice left empty.
    if (base.empty() || number == 0) {
        holdingsStale_ = false;
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    requests::RequestResult result;
    C0207Request& request = C0207Request::Instance();
    BeginServerWait();
    request.Execute(result, base, number);
    EndServerWait();
    if (!Alive(alive))
        return;
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        // Cleared after a failure as well, so that the error is not shown again at each tab
        // selection. The next 'H' or 'A' notification marks the tab stale again.
        holdingsStale_ = false;
        return;
    }
    // Kept in members because choosing another library runs only LoadHoldingsList, and OnAddHol
    // needs the base and number too.
    admBase_ = request.LinkedBase();
    admNumber_ = request.LinkedDocument();
    holdingsOption_ = request.HoldingsOption();
    for (const std::string& code : request.Libraries()) combo->AddString(code);
    if (combo->GetCount() > 0)
        combo->SetCurSel(0);
    // Windows sends no selection notification for a choice made by code, so the list for the first
    // library is loaded explicitly.
    LoadHoldingsList(false);
}

// Fetches the holdings of the library chosen in the combo box, and relies on admBase_, admNumber_
// and holdingsOption_ from the last RefreshHoldings. With selectLast the last line is selected,
// otherwise the line the reply names.
void RecordEditorExpand::LoadHoldingsList(bool selectLast) {
    auto* list = dynamic_cast<AListBox*>(Child(kHoldings));
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kHolLibraries));
    std::string base;
    const long number = copy_ ? copy_->GetBaseAndNumber(base) : 0;
    if (list == nullptr || combo == nullptr || noDocument_ || base.empty() || number == 0)
        return;
    holdingsStale_ = false;
    // Disabled before the wait, so that a click dispatched during it cannot add or edit against
    // the old list. Without a library both stay disabled.
    for (int id : {kAddHol, kEditHol})
        if (win::Window* button = Child(id))
            button->Enable(false);
    list->FreeLines();
    const std::string library = combo->GetCurSel() >= 0 ? combo->GetLBText(combo->GetCurSel()) : std::string();
    if (library.empty())
        return;
    const std::weak_ptr<bool> alive = alive_;
    requests::RequestResult result;
    requests::C0102Request& request = requests::C0102Request::Instance();
    BeginServerWait();
    request.Hol(result, library, admNumber_, admBase_, false, "", holdingsOption_ ? number : 0);
    EndServerWait();
    if (!Alive(alive))
        return;
    if (result.status != 0) {
        ShowRequestError(this, result, true);
    } else {
        const requests::KeptList& lines = request.Entries();
        if (lines.HasHeading())
            list->SetHeaderFormat(lines.Heading());
        for (std::size_t i = 0; i < lines.Lines(); ++i) list->AddLine(lines.Line(i));
        if (list->LineCount() > 0) {
            const int line = selectLast ? list->LineCount() - 1 : static_cast<int>(request.Position()) - 1;
            if (line >= 0 && line < list->LineCount())
                list->SetSel(line, true);
        }
    }
    // Reached after a failed request too: adding needs a library, not a loaded list. Edit depends
    // on the selection and is worked out separately.
    if (win::Window* add = Child(kAddHol))
        add->Enable(true);
    UpdateEditHol();
}

void RecordEditorExpand::UpdateEditHol() {
    auto* list = dynamic_cast<AListBox*>(Child(kHoldings));
    if (win::Window* edit = Child(kEditHol))
        edit->Enable(list != nullptr && list->LineCount() > 0 && list->GetSelCount() > 0);
}

void RecordEditorExpand::OnEditHol() {
    auto* list = dynamic_cast<AListBox*>(Child(kHoldings));
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kHolLibraries));
    win::Window* button = Child(kEditHol);
    if (list == nullptr || combo == nullptr || button == nullptr || !button->IsEnabled())
        return;
    const std::string library = combo->GetCurSel() >= 0 ? combo->GetLBText(combo->GetCurSel()) : std::string();
    // The selection is taken as a copy before any document is opened. At most kMaxEditHol records
    // open in one go: of 60 selected lines the first 50 are used.
    std::vector<int> selected = list->GetSelItems();
    if (selected.size() > static_cast<std::size_t>(kMaxEditHol))
        selected.resize(kMaxEditHol);
    for (int index : selected) {
        const std::string line = LineFields(list->LineAt(index));
        long number = 0;
        // The record number is the leading run of digits, nine at most, so "000012345" gives
        // 12345. Without a leading digit it stays 0.
        for (std::size_t i = 0; i < 9 && i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
            number = number * 10 + (line[i] - '0');
        if (CatalogMainFrame* main = GetCatalogMainFrame())
            main->OpenDocument(4, "", library, number, 0);
    }
}

void RecordEditorExpand::OnAddHol() {
    win::Window* button = Child(kAddHol);
    if (button == nullptr || !button->IsEnabled())
        return;
    std::string activate;
    ReadProgramSetting("HolOwnTextDefaults", "Activate", "N", activate, 2, 1, 0);
    std::string ownText;
    // The own text is asked for only when the setting is Y and a runner is set; otherwise the
    // record is created with an empty text. An answer other than 1 cancels the whole action before
    // anything is sent.
    if ((activate == "Y" || activate == "y") && OwnText()) {
        const std::weak_ptr<bool> alive = alive_;
        const int answer = OwnText()(this, admBase_, ownText);
        if (!Alive(alive) || answer != 1)
            return;
    }
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kHolLibraries));
    const std::string library =
        combo != nullptr && combo->GetCurSel() >= 0 ? combo->GetLBText(combo->GetCurSel()) : std::string();
    const CatalogTables* tables = GetCatalogTables();
    const std::weak_ptr<bool> alive = alive_;
    requests::RequestResult result;
    BeginServerWait();
    C0103Request::Instance().Execute(result, library, admNumber_, admBase_, ownText,
                                     tables != nullptr ? tables->AdmLibrary() : std::string());
    EndServerWait();
    if (!Alive(alive))
        return;
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    // LoadHoldingsList returns early when a control or the record is missing. Marking the tab
    // first means the new record still shows at the next refresh in that case.
    holdingsStale_ = true;
    LoadHoldingsList(true);
    // LoadHoldingsList waits for the server again, so the pane may be gone by now. The reload uses
    // the shared function only and touches no member.
    if (Reloader())
        Reloader()();
}

// --- objects ------------------------------------------------------------------------------------

void RecordEditorExpand::RefreshObjects() {
    if (!objectsStale_)
        return;
    // Cleared before the request, so a tab selection dispatched during the wait returns at once
    // instead of sending the same request again.
    objectsStale_ = false;
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kObjects));
    auto* page = dynamic_cast<AWebBrowser2*>(Child(kObjectPage));
    if (combo == nullptr || page == nullptr)
        return;
    combo->ResetContent();
    page->ShowText("");
    objectAddresses_.clear();
    std::string base;
    const long number = copy_->GetBaseAndNumber(base);
    if (base.empty() || number == 0)
        return;
    const std::weak_ptr<bool> alive = alive_;
    requests::RequestResult result;
    C0219Request& request = C0219Request::Instance();
    BeginServerWait();
    request.Get(result, base, number);
    EndServerWait();
    if (!Alive(alive))
        return;
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    const C0219Record& record = request.GetRecord();
    int chosen = -1;
    for (int i = 0; i < record.Objects(); ++i) {
        const ObjectTitle& object = record.objects[static_cast<std::size_t>(i)];
        combo->AddString(object.title);
        // The combo index is also the index into objectAddresses_, so both must be filled together
        // and in the same order.
        objectAddresses_.push_back(object.address);
        // The first object flagged X wins: flags "", "x", "X" choose index 1. With no flag set,
        // entry 0 is chosen below.
        if (chosen < 0 && (object.defaultFlag == "X" || object.defaultFlag == "x"))
            chosen = i;
    }
    if (combo->GetCount() == 0)
        return;
    combo->SetCurSel(chosen < 0 ? 0 : chosen);
    OnObjectSelected();
}

void RecordEditorExpand::OnObjectSelected() {
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kObjects));
    auto* page = dynamic_cast<AWebBrowser2*>(Child(kObjectPage));
    if (combo == nullptr || page == nullptr)
        return;
    const int index = combo->GetCurSel();
    // Entry 0 shows a blank page, as the first entry always has.
    if (index <= 0 || static_cast<std::size_t>(index) >= objectAddresses_.size()) {
        page->ShowText("");
        return;
    }
    const std::string& address = objectAddresses_[static_cast<std::size_t>(index)];
    // A web address gives a small page holding a link. For anything else the text is empty, and
    // the address is opened only if it is an existing regular file; failing that, the page is
    // blanked so that the previous object does not stay in view.
    const std::string text = ObjectPageText(address);
    if (!text.empty())
        page->ShowText(text);
    else if (platform::RegularFileModifiedTime(address).has_value())
        page->NavigateAnsi(address);
    else
        page->ShowText("");
    if (ScreenTabs() != nullptr)
        ScreenTabs()->SelectTab(kObjectsTab);
}

// --- showing a tab ------------------------------------------------------------------------------

namespace {

// The main window's work area becomes the active column, with view row `row` active.
void ActivateWorkArea(int row) {
    CatalogMainFrame* main = GetCatalogMainFrame();
    if (main == nullptr)
        return;
    if (row == 0) {
        main->SetSplittersFlag(false);
        main->ActivateViewPane(true, 0);
    } else {
        // Every pane of the stacked views drops its focus highlight; the row below takes it.
        main->FocusView(1);
    }
}

}  // namespace

// Loads the tab without waiting for the timer; a timer still running later finds the flag cleared.
// The focus goes back to the active editor, so the user can go on typing with the messages in
// view.
void RecordEditorExpand::ShowMessagesTab() {
    ActivateWorkArea(0);
    if (ScreenTabs() != nullptr)
        ScreenTabs()->SelectTab(kMessagesTab);
    RefreshTab(kMessagesTab);
    if (frame_ != nullptr)
        if (RecordEditor* editor = frame_->GetActiveEditor()) {
            frame_->ActivateView(editor);
            editor->SetFocus();
        }
}

void RecordEditorExpand::ShowTagHelpTab() {
    ActivateWorkArea(0);
    if (ScreenTabs() != nullptr)
        ScreenTabs()->SelectTab(kTagHelpTab);
    // Asked for explicitly, so the lookup runs even if no change was notified. RefreshTagHelp
    // still stops early when the field is the one already shown.
    tagHelpStale_ = true;
    RefreshTab(kTagHelpTab);
    if (frame_ != nullptr)
        if (RecordEditor* editor = frame_->GetActiveEditor()) {
            frame_->ActivateView(editor);
            editor->SetFocus();
        }
}

void RecordEditorExpand::ShowHoldingsTab() {
    ActivateWorkArea(1);
    if (ScreenTabs() != nullptr)
        ScreenTabs()->SelectTab(kHoldingsTab);
    RefreshTab(kHoldingsTab);
    // Here the list takes the focus, not the editor, as the user goes on to pick a holdings line.
    if (win::Window* list = Child(kHoldings))
        list->SetFocus();
}

void RecordEditorExpand::ShowPreview(const std::string& path) {
    if (auto* preview = dynamic_cast<AWebBrowser2*>(Child(kPreview)))
        preview->NavigateAnsi(path);
    if (ScreenTabs() != nullptr)
        ScreenTabs()->SelectTab(kPreviewTab);
}

// Maps control notifications to the handlers. Commands are passed on to the base class in every
// case, and its result is the one returned.
bool RecordEditorExpand::OnCommand(int id, int code, win::WindowHandle control, LResult& result) {
    switch (id) {
        case kMessages:
            if (code == win::notify::ListSelChange)
                OnMessageSelected();
            else if (code == win::notify::ListDblClick)
                OnView();
            break;
        case kView:
            if (code == win::notify::Clicked)
                OnView();
            break;
        case kHoldings:
            if (code == win::notify::ListSelChange)
                UpdateEditHol();
            break;
        case kEditHol:
            if (code == win::notify::Clicked)
                OnEditHol();
            break;
        case kAddHol:
            if (code == win::notify::Clicked)
                OnAddHol();
            break;
        case kHolLibraries:
            if (code == win::notify::ComboSelChange)
                LoadHoldingsList(false);
            break;
        case kObjects:
            if (code == win::notify::ComboSelChange)
                OnObjectSelected();
            break;
        default: break;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

}  // namespace vorla::catalog
