/*
 * Runs the two panes for digital objects: a list of the objects linked to the current
 * administrative record, and a six-screen form for one of them. Selecting a line parses its key,
 * moves the items context and has the form fetch the object; New and Duplicate switch the form to
 * making an object, and a successful Update or a Cancel there hands control back through the
 * list's Reload. The record being shown or edited lives in the C0221Request singleton, so the
 * list's requests and the form work on the same record. The form's record mode (0 empty, 1
 * existing, 2 being made) decides which controls and requests apply. A file taken in for an
 * unsaved object is tracked by uploadPending_ and is removed again on Cancel or close.
 */
#include "catalog/records/items/ObjectForms.h"

#include <filesystem>

#include "CatalogItemTemplates.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/ItemsContext.h"
#include "catalog/records/items/ItemTree.h"
#include "commands/CommandDefs.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/FileTransferDlg.h"
#include "core/RequestResult.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/AWebBrowser2.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/FieldUtils.h"
#include "picklists/VendorListDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Template.h"
#include "print/jobs/ABrowserDlg.h"
#include "requests/BatchServices.h"
#include "search/ServerListRoad.h"
#include "shell/HtmlWindows.h"

namespace vorla::catalog {

namespace win = vorla::win;
namespace fs = std::filesystem;
using requests::RequestResult;
using search::ControlUsable;
using search::CutWhole;

namespace {

constexpr int kCodeEditTemplate = 1011;
constexpr int kScreens = 6;
// Screens 1 to 4, between the description and play screens, hold the fields. The loops from 1 to 4
// and the editing test in OnScreenSwitched rely on that order.
constexpr int kDescriptionScreen = 0, kStorageScreen = 1, kPlayScreen = 5;

// The static initialiser adds the template source once, however many views are made. Both
// constructors call this in a comma expression, so the source is registered before the base class
// receives the template number.
void RegisterObjectTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("catalogitems", vorla::templates::CatalogItemTemplates());
        return true;
    }();
    (void)done;
}

using Field = FormField<C0221Record>;

// The controls of each screen besides the fields of the table.
const std::vector<int>& ScreenLabels(int screen) {
    // Indexed by screen number, so the empty first and last entries must stay. Besides labels the
    // rows carry the browse and contact buttons and the location group box, so that these follow
    // their screen; the form's constructor filters them out when it creates the statics.
    static const std::vector<std::vector<int>> labels{
        {},
        {6127, 6128, 6130, 6132, 6133, 6135, 6136, 6138, ObjectsListExpand::kBrowseFile,
         ObjectsListExpand::kBrowseUrl, ObjectsListExpand::kLocationGroup},
        {6139, 6141, 6142, 6144, 6146, 6148, 6149, 6124, 6151, 6153, 6155, 6157, 6121},
        {6086, 6088, 6090, 6092, 6094, ObjectsListExpand::kContactButton},
        {6096, 6098, 6100, 6102, 6104, 6106, 6112},
        {},
    };
    return labels[static_cast<std::size_t>(screen)];
}

// The screen of a field of the table: by its position number.
int ScreenOf(const Field& f) {
    // The bounds follow the position column of Fields(): position 8 falls on screen 1, 9 on screen
    // 2, 22 on screen 3 and 28 on screen 4. A field inserted in the table shifts the positions
    // after it, and these limits must move with them.
    if (f.position <= 8)
        return 1;
    if (f.position <= 21)
        return 2;
    if (f.position <= 27)
        return 3;
    return 4;
}

// Read-only stops typing, not the program: OnBrowseFile still fills the file name and size through
// SetText.
bool IsReadOnly(int control) {
    return control == ObjectsListExpand::kFileName || control == ObjectsListExpand::kFileSize ||
           control == ObjectsListExpand::kCreationDate || control == ObjectsListExpand::kExpiryDate;
}

// Removes trailing blanks and null characters, so "AB  " becomes "AB" and a field of blanks
// becomes empty. The tests for an empty library, file or address depend on this.
std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

// The play page of the user side, copied from the installation when it is not readable
// there; empty when neither works.
std::string FindPlayPage() {
    const std::string language = CurrentLanguageCode();
    std::string user, installed;
    if (!MakeProfileProgramPath(user, {"tab", language, "ObjPlay.htm"}))
        return {};
    std::error_code ec;
    // The error_code overload keeps a file system failure from throwing; an unreadable path simply
    // counts as no file.
    if (fs::is_regular_file(user, ec))
        return user;
    if (!MakeProgramPath(installed, {"tab", language, "ObjPlay.htm"}) || !fs::is_regular_file(installed, ec))
        return {};
    // The outcome of making the folder is not examined: if it does not exist afterwards the copy
    // fails, and the empty result tells the form to do without a play page.
    fs::create_directories(fs::path(user).parent_path(), ec);
    return CopyFileBinary(installed.c_str(), user.c_str()) == 1 ? user : std::string();
}

}  // namespace

// The key is reset before anything else, so a null or empty line gives a blank key and nothing of
// the previous object survives. Callers recognise a blank key by its empty library or document
// number 0.
void ParseObjectKey(ObjectKey& key, const char* line) {
    key = ObjectKey{};
    if (line == nullptr || *line == '\0')
        return;
    DigitalObjectLine parsed;
    ParseDigitalObjectLine(parsed, line);
    key.library = TrimRight(parsed.text0);
    key.document = parsed.number5;
    key.sequence = parsed.number14;
    key.thumbnail = TrimRight(parsed.text20);
    key.index = TrimRight(parsed.text21);
}

// --- ObjectsList ----------------------------------------------------------------------------------

ObjectsList::ObjectsList() : ItemPageList("ObjectsList", (RegisterObjectTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    for (int id : {kNew, kDuplicate, kDelete, kThumbnail, kIndex}) AddButton(id);
}

ObjectsList::~ObjectsList() = default;

void ObjectsList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kNew, kDuplicate, kDelete, kThumbnail, kIndex}) Resizer().AddControl(Child(id), 6, id);
}

// Takes the two clicks that are particular to this list. Other commands, the New, Duplicate and
// Delete clicks included, go on to ItemPageList.
bool ObjectsList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && id == kThumbnail) {
        OnThumbnail();
        return true;
    }
    if (code == win::notify::Clicked && id == kIndex) {
        OnIndex();
        return true;
    }
    return ItemPageList::OnCommand(id, code, control, result);
}

// Passes sequence 0, unlike OnSelectionChanged, which passes -1 when the list is there but no line
// is selected.
void ObjectsList::ClearContextBib() {
    if (ItemsContext* c = Context())
        c->SetBib("", 0, 0);
}

// The form is enabled before loading because ClearList leaves it disabled and OnSelectionChanged
// ignores selections in that state. Without an administrative library and number, or when the list
// cannot be shown, the list and the context's record are both emptied.
void ObjectsList::RefreshForm() {
    SetFormEnabled(1);
    ItemsContext* c = Context();
    if (c != nullptr && !c->AdmLibrary().empty() && c->AdmNumber() != 0 && ShowListAt(c->LinkSequence()))
        return;
    ClearList();
    ClearContextBib();
}

// Both -1 and 0 mean that no particular object is wanted, and the context's link sequence takes
// their place. With link sequence 7, a call with -1 asks from 7; if the link sequence is itself
// -1, the request goes out with 0. Returns -1 when there is no context to ask for.
int ObjectsList::LoadList(long sequence) {
    const ItemsContext* c = Context();
    if (c == nullptr)
        return -1;
    if (sequence == -1 || sequence == 0)
        sequence = c->LinkSequence();
    C0220Request& request = C0220Request::Instance();
    request.SetQuery(c->AdmLibrary(), c->AdmNumber(), sequence < 0 ? 0 : sequence);
    return search::LoadFirstPage(*this, request, true);
}

// The key is blanked before UpdateButtons, which reads its thumbnail and index flags. The form is
// cleared along with the list, and that also blanks the shared C0221 record.
void ObjectsList::ClearList() {
    List().FreeLines();
    key_ = ObjectKey{};
    UpdateButtons();
    SetFormEnabled(0);
    if (expand_ != nullptr)
        expand_->ClearForm();
}

void ObjectsList::UpdateButtons() {
    const bool lines = EnableListButtons();
    // The thumbnail and index buttons work for a line whose flag is "Y" or "C"; with "C",
    // MakeDerived asks a question first. A blank key has neither flag, so both buttons go off.
    const auto derived = [&](const std::string& flag) { return lines && (flag == "Y" || flag == "C"); };
    search::EnableChild(*this, kThumbnail, derived(key_.thumbnail));
    search::EnableChild(*this, kIndex, derived(key_.index));
}

void ObjectsList::OnSelectionChanged() {
    if (!IsFormEnabled())
        return;
    AListBox& list = List();
    const int index = list.GetCurSel();
    // Blanked before the line is fetched, so an early return below leaves no key of the line
    // selected before.
    key_ = ObjectKey{};
    ItemsContext* c = Context();
    if (index < 0) {
        if (c != nullptr)
            c->SetBib("", 0, -1);
    } else {
        // A line not loaded yet is fetched before its key is read.
        if (!search::LoadPlaceholderPages(this, list, {index}))
            return;
        const std::string line = search::LineKeyText(list, index);
        if (line.empty()) {
            UpdateButtons();
            return;
        }
        ParseObjectKey(key_, line.c_str());
    }
    if (c != nullptr && index >= 0)
        c->SetBib(key_.library.c_str(), key_.document, key_.sequence);
    UpdateButtons();
    // With nothing selected the key is still blank, and ShowObject then takes its clearing branch.
    if (expand_ != nullptr)
        expand_->ShowObject(key_);
}

// The library and document number come from the reply to the last list request, so the list must
// have been loaded. The key's sequence keeps its default, since the object has no number until
// Update sends it and the reply brings one.
void ObjectsList::OnNew() {
    StartInForm(kNew, [](ObjectsListExpand& form) {
        const C0220Request& request = C0220Request::Instance();
        ObjectKey key;
        key.library = TrimRight(request.ReplyBase());
        key.document = request.ReplyDocument();
        return form.LoadObjectDefaults(key);
    });
}

void ObjectsList::OnDuplicate() {
    // The key is read when the form starts, so the copy is of the line selected at that moment.
    StartInForm(kDuplicate, [this](ObjectsListExpand& form) { return form.Duplicate(key_); });
}

void ObjectsList::OnDelete() {
    if (!ControlUsable(*this, kDelete))
        return;
    ItemsContext* c = Context();
    if (c == nullptr || ShowMessage(this, "DeleteObjectConfirmation", "") == 2)
        return;
    C0221Request& request = C0221Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // The first round goes out with false, and the reply's two flags tell whether a thumbnail or
    // an index is attached. When neither is set no second request follows; otherwise both
    // questions must be answered with 1 before the request is repeated with true.
    request.Delete(out, key_.library, key_.document, key_.sequence, c->AdmLibrary(), false);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // An object with a thumbnail or an index goes only once each is confirmed.
    const bool thumbnail = request.FirstDeleteFlag(), index = request.SecondDeleteFlag();
    if (thumbnail && ShowMessage(this, "DeleteObjectHasThumbnail", "") != 1)
        return;
    if (index && ShowMessage(this, "DeleteObjectHasIndex", "") != 1)
        return;
    if (thumbnail || index) {
        BeginServerWait();
        request.Delete(out, key_.library, key_.document, key_.sequence, c->AdmLibrary(), true);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return;
        }
    }
    if (!ShowListAt(c->LinkSequence()))
        ClearContextBib();
}

// Shared by the thumbnail and index buttons. Flag "C" brings up the question, and answer 2 stops
// there; another flag goes straight to the server. After an error the thumbnail path stops, while
// the index path passes reloadOnFailure and still refreshes the list.
void ObjectsList::MakeDerived(int button, const std::string& flag, const char* question, int operation,
                              bool reloadOnFailure) {
    if (!ControlUsable(*this, button))
        return;
    const ItemsContext* c = Context();
    if (c == nullptr)
        return;
    if (flag == "C" && ShowMessage(this, question, "") == 2)
        return;
    C0221Request& request = C0221Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Execute(out, key_.library, key_.document, key_.sequence, operation, false, c->AdmLibrary());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        if (!reloadOnFailure)
            return;
    }
    // The sequence comes from the shared C0221 record rather than from key_.
    Reload(request.GetRecord().objectSequence);
}

void ObjectsList::OnThumbnail() {
    MakeDerived(kThumbnail, key_.thumbnail, "DeletePrevThumbnail", C0221Request::kThumbnail, false);
}

void ObjectsList::OnIndex() {
    MakeDerived(kIndex, key_.index, "DeletePrevIndex", C0221Request::kIndex, true);
}

// Reached after an update, a cancel in the form or a derived file, with -1 standing for a cancel.
// TakeBack has the first say; if it does not deal with the call, the list is shown at the
// sequence, and if that fails too, list and context are emptied.
void ObjectsList::Reload(long sequence) {
    if (TakeBack(sequence == -1) || ShowListAt(sequence))
        return;
    ClearList();
    ClearContextBib();
}

// --- ObjectsListExpand ----------------------------------------------------------------------------

const std::vector<Field>& ObjectsListExpand::Fields() {
    using R = C0221Record;
    // Each row gives the control, its label, the text member or the number member, the width, the
    // kind, the code list and the position. Label 0 marks the check boxes, which have no separate
    // label. The position also decides the screen (ScreenOf). The note rows leave both members
    // null, which sends them through NoteOf instead of the member routines.
    static const std::vector<Field> fields{
        {kStoragePath, 6127, &R::storagePath, nullptr, 100, Field::kList, "OBJECT-STORAGE-PATH", 1},
        {kFileName, 6128, &R::filePath, nullptr, 100, Field::kEdit, nullptr, 2},
        {kUrl, 6130, &R::url, nullptr, 2000, Field::kEdit, nullptr, 3},
        {kCatSubLibrary, 6132, &R::catSubLibrary, nullptr, 5, Field::kList, "SUB-LIBRARY", 4},
        {kTitle, 6133, &R::title, nullptr, 500, Field::kEdit, nullptr, 5},
        {kExtension, 6135, &R::extension, nullptr, 5, Field::kCombo, "OBJECT-EXTENSION", 6},
        {kFileSize, 6136, nullptr, &R::fileSize, 9, Field::kNumber, nullptr, 7},
        {kUsageType, 6138, &R::usageType, nullptr, 20, Field::kCombo, "OBJECT-USAGE-TYPE", 8},
        {kCharset, 6139, &R::charset, nullptr, 100, Field::kCombo, "OBJECT-CHAR-SET", 9},
        {kColour, 6141, &R::colour, nullptr, 100, Field::kEdit, nullptr, 10},
        {kResolution, 6142, &R::resolution, nullptr, 100, Field::kCombo, "OBJECT-RESOLUTION", 11},
        {kDimensions, 6144, &R::dimensions, nullptr, 100, Field::kEdit, nullptr, 12},
        {kCompression, 6146, &R::compressionRatio, nullptr, 100, Field::kEdit, nullptr, 13},
        {kCreationDate, 6148, nullptr, &R::creationDate, 8, Field::kDateEdit, nullptr, 14},
        {kCreationHardware, 6149, &R::creationHardware, nullptr, 100, Field::kEdit, nullptr, 15},
        {kCreationSoftware, 6124, &R::creationSoftware, nullptr, 100, Field::kEdit, nullptr, 16},
        {kNote1, 6151, nullptr, nullptr, 500, Field::kEdit, nullptr, 17},
        {kNote2, 6153, nullptr, nullptr, 500, Field::kEdit, nullptr, 18},
        {kNote3, 6155, nullptr, nullptr, 500, Field::kEdit, nullptr, 19},
        {kNote4, 6157, nullptr, nullptr, 2000, Field::kEdit, nullptr, 20},
        {kNote5, 6121, nullptr, nullptr, 2000, Field::kEdit, nullptr, 21},
        {kContact, 6086, &R::copyrightContact, nullptr, 20, Field::kEdit, nullptr, 22},
        {kOwner, 6088, &R::copyrightOwner, nullptr, 100, Field::kCombo, "OBJECT-COPYRIGHT-OWNER", 23},
        {kCopyrightType, 6090, &R::copyrightType, nullptr, 100, Field::kCombo, "OBJECT-COPYRIGHT-TYPE", 24},
        {kCopyrightNote, 6092, &R::copyrightNote, nullptr, 2000, Field::kEdit, nullptr, 25},
        {kNotice, 0, &R::copyrightNotice, nullptr, 1, Field::kCheck, nullptr, 26},
        {kNoticeType, 6094, &R::copyrightNoticeType, nullptr, 10, Field::kCombo, "OBJECT-COPY-NOTICE-TYPE", 27},
        {kShowInOpac, 0, &R::showInOpac, nullptr, 1, Field::kCheckUnlessNo, nullptr, 28},
        {kGuests, 0, &R::guestAllowed, nullptr, 1, Field::kCheck, nullptr, 29},
        {kExpiryDate, 6096, nullptr, &R::expiryDate, 8, Field::kDateEdit, nullptr, 30},
        {kIpAddress, 6098, &R::ipAddress, nullptr, 200, Field::kEdit, nullptr, 31},
        {kCourse, 6100, &R::course, nullptr, 200, Field::kEdit, nullptr, 32},
        {kUserStatus, 6102, &R::userStatus, nullptr, 50, Field::kEdit, nullptr, 33},
        {kAccessSubLibrary, 6104, &R::subLibrary, nullptr, 5, Field::kList, "SUB-LIBRARY", 34},
        {kCopies, 6106, nullptr, &R::copies, 3, Field::kNumber, nullptr, 35},
        {kViewTime, 6112, nullptr, &R::viewTime, 3, Field::kNumber, nullptr, 36},
    };
    return fields;
}

namespace {

// The five notes are array places of the record, not members: they go through
// the table's routines by control.
std::string* NoteOf(C0221Record& r, int control) {
    // Notes 1 to 3 are the record's short notes and 4 and 5 its long ones. A new row without a
    // member needs a case here, or ShowRecord and CollectForm pass a null text for it.
    switch (control) {
        case ObjectsListExpand::kNote1: return &r.shortNotes[0];
        case ObjectsListExpand::kNote2: return &r.shortNotes[1];
        case ObjectsListExpand::kNote3: return &r.shortNotes[2];
        case ObjectsListExpand::kNote4: return &r.longNotes[0];
        case ObjectsListExpand::kNote5: return &r.longNotes[1];
        default: return nullptr;
    }
}

// Splits the table in two: fields with a member go through ShowFormFields and CollectFormFields in
// one call, the rest are handled one by one with NoteOf.
bool IsMember(const Field& f) { return f.text != nullptr || f.number != nullptr; }

}  // namespace

// Both LoadObjectDefaults and SaveDefaults take the path from here, so they work on the same file.
std::filesystem::path ObjectsListExpand::DefaultsPath() {
    return TabFilePath("objdef.dmp");
}

ObjectsListExpand::ObjectsListExpand() : ItemPageRecord("ObjectsListExpand", (RegisterObjectTemplates(), kTemplate)) {
    // Looked up once per form. An empty result is allowed: RefreshPlayPage then clears the browser
    // instead of navigating.
    playPage_ = FindPlayPage();
    AddTabCtrl(kTabs, kScreens);
    for (int id : {int(kUpdate), kSaveDefaults, int(kCancel), kPlay}) AddButton(id);
    AddTabBrowser(kDescription);
    for (int screen = 1; screen <= 4; ++screen)
        for (int id : ScreenLabels(screen))
            if (id != kBrowseFile && id != kBrowseUrl && id != kContactButton && id != kLocationGroup)
                AddStatic(id);
    AddGroupBox(kLocationGroup);
    for (const Field& f : Fields()) {
        switch (f.kind) {
            case Field::kList: AddExpandEdit(f.control, f.width, kCodeEditTemplate, "", f.list, ""); break;
            case Field::kCombo: AddExpandCombo(f.control, "", f.list, "", 1, AExpand_Combo::kEmptyEntry); break;
            case Field::kDateEdit: AddDateEdit(f.control); break;
            case Field::kCheck:
            case Field::kCheckUnlessNo: AddCheckBox(f.control); break;
            // The file size gets an edit of 18 characters although its table width is 9; the other
            // numbers use the table's width.
            case Field::kNumber: AddEdit(f.control, f.control == kFileSize ? 18 : f.width); break;
            default: AddEdit(f.control, f.width); break;
        }
        SetControlPosition(f.control, f.position);
    }
    for (int id : {kBrowseFile, kBrowseUrl, kContactButton}) AddBitmapButton(id);
    AddBrowser(kPlayBrowser);
    // Screens 0 to 4 link to Update and Cancel. The play screen has no such link.
    for (int screen = 0; screen <= 4; ++screen) AddButtonLink(screen, kUpdate, kCancel);
    SetUpdateAddTexts(kUpdate);
}

ObjectsListExpand::~ObjectsListExpand() = default;

ATabBrowser& ObjectsListExpand::Description() {
    // The result is dereferenced without a test and cast by its type tag, so the constructor must
    // have added this control as a tab browser. PlayBrowser relies on the same for the web
    // browser.
    return static_cast<ATabBrowser&>(*GetControl(kDescription, BDLG_TAB_BROWSER));
}

AWebBrowser2& ObjectsListExpand::PlayBrowser() {
    return static_cast<AWebBrowser2&>(*GetControl(kPlayBrowser, BDLG_WEB_BROWSER));
}

// Without a tab control the answer is -1, which matches no screen, so comparisons with the play
// screen simply fail.
int ObjectsListExpand::CurrentScreen() const {
    AScreenTabCtrl* tabs = ScreenTabs();
    return tabs != nullptr ? tabs->GetCurSel() : -1;
}

void ObjectsListExpand::SetText(int id, const std::string& text) {
    if (win::Window* w = Child(id)) {
        // Setting a control's text raises the same change notice as typing. The flag makes
        // OnCommand skip its change handlers, so code that sets the file name or the address has
        // to call UpdateStorageControls or OnUrlChanged itself, as OnBrowseFile and OnBrowseUrl
        // do.
        changing_ = true;
        w->SetText(text);
        changing_ = false;
    }
}

void ObjectsListExpand::Enable(int id, bool enable) {
    search::EnableChild(*this, id, enable);
}

// The edit and its list button are switched separately: false with true means that a path can be
// chosen from the list but not typed. The button is set last, so its own state stands whatever
// enabling the whole control did to it.
void ObjectsListExpand::EnableStoragePath(bool edit, bool listButton) {
    auto* path = dynamic_cast<AExpandEdit*>(Child(kStoragePath));
    if (path == nullptr)
        return;
    path->Enable(edit);
    if (ExpandListButton* button = path->ListButton(); button != nullptr && button->IsWindow())
        button->Enable(listButton);
}

void ObjectsListExpand::AddToResizer() {
    for (int id : {int(kTabs), int(kDescription), int(kPlayBrowser)}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {int(kUpdate), kSaveDefaults, int(kCancel)})
        Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
    // Play stays below the play pane.
    Resizer().AddControl(Child(kPlay), anchor::Left | anchor::Bottom, kPlay);
    for (int screen = 1; screen <= 4; ++screen)
        for (int id : ScreenLabels(screen)) Resizer().AddControl(Child(id), 5, id);
    for (const Field& f : Fields()) Resizer().AddControl(Child(f.control), 5, f.control);
}

void ObjectsListExpand::OnInitialUpdate() {
    // Read before the base call, so that the setup below is done on the first update and not
    // repeated on later ones.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    SetControlScreen(kTabs, form_screen::kEvery);
    SetControlScreen(kDescription, kDescriptionScreen);
    SetControlScreen(kPlayBrowser, kPlayScreen);
    SetControlScreen(kPlay, kPlayScreen);
    // Update, SaveDefaults and Cancel follow the screen (OnScreenSwitched).
    for (int id : {int(kUpdate), kSaveDefaults, int(kCancel)}) SetControlScreen(id, form_screen::kUntouched);
    for (int screen = 1; screen <= 4; ++screen)
        for (int id : ScreenLabels(screen)) SetControlScreen(id, screen);
    for (const Field& f : Fields()) {
        SetControlScreen(f.control, ScreenOf(f));
        SetControlPosition(f.control, f.position);
        if (IsReadOnly(f.control))
            if (auto* edit = dynamic_cast<VorlaEdit*>(Child(f.control)))
                edit->SetReadOnly(true);
    }
    if (auto* path = dynamic_cast<AExpandEdit*>(Child(kStoragePath)))
        path->SetEnterNotifies(true);
    // The form opens on its saved screen ([FirstTab]).
    const int screen = SavedScreen();
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(screen);
    ShowScreen(screen);
    // Called directly, so that the buttons match the opening screen without depending on a notice
    // from SelectTab.
    OnScreenSwitched(static_cast<win::WParam>(screen), 0);
    ShowModeText(0);
    // Ends the setup with a disabled form in mode 0, which stays so until the list shows an object
    // or starts a new one.
    ClearForm();
}

// A saved screen outside 0 to 5 falls back to the storage screen: 3 is kept, 7 becomes 1.
int ObjectsListExpand::SavedScreen() const {
    const int screen = FirstScreen();
    return screen >= kDescriptionScreen && screen <= kPlayScreen ? screen : kStorageScreen;
}

void ObjectsListExpand::OnPageShown(int) {
    if (CurrentScreen() == kPlayScreen)
        PlayBrowser().Invalidate();
}

bool ObjectsListExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // Changes made by the program pass this block and go on to the base class. The storage path is
    // not handled here but by the value-taken notice below, so an uploaded file is not moved at
    // each keystroke.
    if (code == win::notify::EditChange && !changing_) {
        if (id == kUrl) {
            OnUrlChanged();
            return true;
        }
        if (id == kFileName) {
            UpdateStorageControls();
            return true;
        }
        if (id == kCatSubLibrary) {
            OnCatSubLibraryChanged();
            return true;
        }
    }
    if (id == kStoragePath && code == win::notify::ValueTaken) {
        OnStoragePathEntered();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kUpdate: OnUpdate(); return true;
            case kCancel: OnCancel(); return true;
            case kSaveDefaults: SaveDefaults(); return true;
            case kBrowseFile: OnBrowseFile(); return true;
            case kBrowseUrl: OnBrowseUrl(); return true;
            case kContactButton: OnChooseContact(); return true;
            case kPlay: OnPlay(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Runs on a tab change and is also called directly by OnInitialUpdate and EnterNewMode. The three
// edit buttons appear on screens 1 to 4 and Play on screen 5; index -1 changes nothing and returns
// 0.
win::LResult ObjectsListExpand::OnScreenSwitched(win::WParam screen, win::LParam) {
    const int index = static_cast<int>(screen);
    if (index == -1)
        return 0;
    const bool editing = index >= 1 && index <= 4;
    for (int id : {int(kUpdate), kSaveDefaults, int(kCancel)})
        if (win::Window* w = Child(id))
            w->Show(editing);
    if (win::Window* play = Child(kPlay))
        play->Show(index == kPlayScreen);
    if (index == kPlayScreen) {
        // The object's address is asked for when the play screen comes up, so browsing the list on
        // other screens costs no such request.
        RefreshPlayPage();
        PlayBrowser().Invalidate();
    }
    SyncButtonLink(index);
    return 1;
}

// The description and play screens show what the server holds for a saved object. EnterNewMode
// turns them off because an object being made has nothing there yet.
void ObjectsListExpand::SetViewScreensSelectable(bool selectable) {
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        tabs->SetTabParam(kDescriptionScreen, selectable ? 1 : 0);
        tabs->SetTabParam(kPlayScreen, selectable ? 1 : 0);
    }
}

// Fills the controls from the shared record. The list sources are set before the values, and the
// storage path's list depends on the record's cataloguing sub-library as well as on the
// administrative library.
void ObjectsListExpand::ShowRecord() {
    C0221Record& r = C0221Request::Instance().GetRecord();
    CatalogMainFrame* frame = GetCatalogMainFrame();
    const std::string adm = frame != nullptr ? frame->Tables().AdmLibrary() : std::string();
    for (int id : {kCatSubLibrary, kAccessSubLibrary})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(adm.c_str(), adm.c_str());
    if (auto* path = dynamic_cast<AExpandEdit*>(Child(kStoragePath)))
        path->SetExpandParams(r.catSubLibrary.c_str(), AdmLibrary().c_str());
    // The combo boxes load their lists again only for another library.
    if (ListLibrary() != adm) {
        for (const Field& f : Fields())
            if (f.kind == Field::kCombo)
                if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(f.control)))
                    combo->SetListSource(adm.c_str(), adm.c_str());
        ListLibrary() = adm;
    }
    // Without the flag, filling the address in mode 2 would run OnUrlChanged, which empties the
    // storage path. That matters in OnUpdate, which shows the record again while an object is
    // still being made.
    changing_ = true;
    ShowFormFields(*this, r, Fields(), IsMember);
    for (const Field& f : Fields())
        if (!IsMember(f))
            ShowFormField(*this, f.control, f.kind, NoteOf(r, f.control), 0);
    changing_ = false;
}

void ObjectsListExpand::CollectForm() {
    C0221Record& r = C0221Request::Instance().GetRecord();
    CollectFormFields(*this, r, Fields(), IsMember);
    for (const Field& f : Fields())
        if (!IsMember(f))
            CollectFormField(*this, f.control, f.kind, f.width, NoteOf(r, f.control), nullptr);
    // While an upload awaits saving, the full path is built from what the controls now say:
    // storage path "/obj" and file "a.jpg" give "/obj/a.jpg". In other cases storedFile keeps the
    // value it had.
    if (uploadPending_)
        r.storedFile = r.storagePath + "/" + r.filePath;
}

// Decides where an object's content may come from. For an existing object the usage type and file
// browsing are locked, and the address is open only if it already has one. For an object being
// made, a file name locks the address, an address locks the storage path and file browsing, and
// with neither everything is open. The file is tested first, so it wins if both are filled.
void ObjectsListExpand::UpdateStorageControls() {
    const int mode = RecordMode();
    if (mode == 0)
        return;
    const std::string url = TrimRight(TextOf(kUrl));
    const std::string file = TrimRight(TextOf(kFileName));
    if (mode == 1) {
        Enable(kUsageType, false);
        EnableStoragePath(false, true);
        Enable(kBrowseFile, false);
        Enable(kUrl, !url.empty());
        Enable(kBrowseUrl, !url.empty());
        return;
    }
    Enable(kUsageType, true);
    if (!file.empty()) {
        Enable(kUrl, false);
        Enable(kBrowseUrl, false);
        EnableStoragePath(false, true);
        Enable(kBrowseFile, true);
    } else if (!url.empty()) {
        Enable(kUrl, true);
        Enable(kBrowseUrl, true);
        EnableStoragePath(false, false);
        Enable(kBrowseFile, false);
    } else {
        EnableStoragePath(true, true);
        Enable(kBrowseFile, true);
        Enable(kUrl, true);
        Enable(kBrowseUrl, true);
    }
}

void ObjectsListExpand::OnUrlChanged() {
    // An object being made is a stored file or an address, never both.
    if (RecordMode() == 2 && !TrimRight(TextOf(kUrl)).empty())
        SetText(kStoragePath, "");
    UpdateStorageControls();
}

void ObjectsListExpand::OnCatSubLibraryChanged() {
    // Takes the sub-library from the control, because the record does not hold it until
    // CollectForm runs. Without this step the path's list would still belong to the former
    // sub-library.
    if (auto* path = dynamic_cast<AExpandEdit*>(Child(kStoragePath)))
        path->SetExpandParams(CutWhole(TextOf(kCatSubLibrary), 5).c_str(), AdmLibrary().c_str());
}

void ObjectsListExpand::ResetPlayPage() {
    PlayBrowser().Clear();
    Enable(kPlay, false);
}

void ObjectsListExpand::ShowAddress(const std::string& address) {
    // The pane shows local files only: an object's address goes to the outside
    // browser when it is a web address, and is refused otherwise.
    if (!MediaLinkDlg::IsOpenableAddress(address)) {
        ShowMessage(this, "MEDIA_LINK_REFUSED", "s", {address});
        return;
    }
    MediaLinkDlg dialog(this, Name(), address);
    dialog.DoModal();
}

// Fetches the address of the shown object when the play screen is up and the object is saved. The
// request is skipped once that same object has been played, so returning to the screen does not
// open it again.
void ObjectsListExpand::RefreshPlayPage() {
    if (CurrentScreen() != kPlayScreen || RecordMode() != 1)
        return;
    if (played_ && playedKey_.SameObject(key_))
        return;
    C0219Request& request = C0219Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.GetSingle(out, key_.library, key_.document, key_.sequence);
    EndServerWait();
    if (out.status != 0) {
        ResetPlayPage();
        played_ = false;
        ShowRequestError(this, out, true);
        return;
    }
    playAddress_ = TrimRight(request.SingleAddress());
    playedKey_ = key_;
    if (request.SingleIsDefault()) {
        Enable(kPlay, false);
        // Set before ShowAddress, whose modal dialog keeps handling messages: a screen switch
        // during it finds the object already played and does not ask or open again.
        played_ = true;
        ShowAddress(playAddress_);
        return;
    }
    Enable(kPlay, true);
    if (!playPage_.empty())
        PlayBrowser().NavigateAnsi(playPage_);
    else
        PlayBrowser().Clear();
    // The object waits for the Play button. As it does not count as played yet, another visit to
    // the screen fetches the address afresh.
    played_ = false;
}

// Sends no request of its own: it opens the address that RefreshPlayPage stored, and the button is
// disabled until there is one.
void ObjectsListExpand::OnPlay() {
    if (!ControlUsable(*this, kPlay))
        return;
    played_ = true;
    ShowAddress(playAddress_);
}

// Forgets a pending upload without deleting the file on the server, so a caller that must remove
// it runs RemovePendingUpload first. The shared record is blanked before ShowRecord copies it to
// the controls.
void ObjectsListExpand::ClearForm() {
    ShowModeText(0);
    SetRecordMode(0);
    key_ = ObjectKey{};
    playedKey_ = ObjectKey{};
    played_ = false;
    uploadPending_ = false;
    ShowAltText1(kUpdate);
    BlankFormRecord(C0221Request::Instance().GetRecord());
    Description().ClearPages();
    ShowRecord();
    ResetPlayPage();
    SetFormEnabled(0);
}

// Makes two requests, the object's record and then its description, and returns 1 when both
// succeed. If the first fails the form is cleared; if the second fails the record stays on show
// and the description pages are emptied.
int ObjectsListExpand::ShowObject(const ObjectKey& key) {
    SetFormEnabled(1);
    // The argument may be key_ itself, as in OnCancel. ClearForm blanks key_, so nothing may read
    // the argument after it; both branches that clear the form return at once.
    key_ = key;
    uploadPending_ = false;
    const ItemsContext* c = Context();
    if (c == nullptr || key.document == 0 || key.library.empty()) {
        ClearForm();
        return 0;
    }
    SetButtonLinksEnabled(0);
    SetViewScreensSelectable(true);
    // Another object has not been played yet, so its address must be fetched when its play screen
    // is shown.
    if (!playedKey_.SameObject(key))
        played_ = false;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0221Request::Instance().Get(out, key.library, key.document, key.sequence, c->AdmLibrary());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearForm();
        return 0;
    }
    SetRecordMode(1);
    ShowModeText(0);
    ShowAltText1(kUpdate);
    ShowRecord();
    RefreshPlayPage();
    C0223Request& description = C0223Request::Instance();
    BeginServerWait();
    description.Execute(out, c->AdmLibrary(), c->AdmNumber(), key.library, key.document, key.sequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        Description().ClearPages();
        return 0;
    }
    Description().SetHtmlText(description.InformationText());
    UpdateStorageControls();
    ArmButtonLinks();
    // Marks the object without setting played_. RefreshPlayPage needs both before it skips the
    // request, so the first visit to the play screen still fetches the address.
    playedKey_ = key;
    return 1;
}

// The caller has to fill the shared record beforehand, from the defaults or from the object being
// copied; this shows it and moves the form to mode 2. The mode must be set before
// UpdateStorageControls, which chooses its rules by it.
void ObjectsListExpand::EnterNewMode(int modeText) {
    SetViewScreensSelectable(false);
    ShowRecord();
    ResetPlayPage();
    SetRecordMode(2);
    ShowAltText2(kUpdate);
    UpdateStorageControls();
    ShowModeText(modeText);
    if (AScreenTabCtrl* tabs = ScreenTabs()) {
        // A new object from the defaults starts from the saved screen: Cancel returns there.
        if (modeText == 2)
            tabs->SelectTab(SavedScreen());
        // The tab is remembered before the move to the storage screen, so RestoreTab in OnCancel
        // goes back to it. For a duplicate (mode text 3) that is the screen the user was on.
        tabs->SaveCurrentTab();
        tabs->SelectTab(kStorageScreen);
    }
    ShowScreen(kStorageScreen);
    OnScreenSwitched(kStorageScreen, 0);
}

int ObjectsListExpand::LoadObjectDefaults(const ObjectKey& key) {
    SetFormEnabled(1);
    // Nothing is sent to the server here; Update later uses this key's library and document number
    // for its New request.
    key_ = key;
    uploadPending_ = false;
    if (key.library.empty()) {
        ClearForm();
        return 0;
    }
    SetButtonLinksEnabled(1);
    ActivateFormPane(*this, 1);
    C0221Record& r = C0221Request::Instance().GetRecord();
    // Blanked first, so that nothing of the object shown before stays where the defaults do not
    // fill it.
    BlankFormRecord(r);
    LoadSavedDefaults(r, DefaultsPath());
    EnterNewMode(2);
    return 1;
}

int ObjectsListExpand::Duplicate(const ObjectKey& key) {
    SetFormEnabled(1);
    key_ = key;
    uploadPending_ = false;
    const ItemsContext* c = Context();
    if (c == nullptr || key.library.empty() || key.document == 0) {
        ClearForm();
        return 0;
    }
    SetButtonLinksEnabled(1);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0221Request& request = C0221Request::Instance();
    // The source is read again from the server, so the copy starts from the saved values and not
    // from what the shared record happens to hold.
    request.Get(out, key.library, key.document, key.sequence, c->AdmLibrary());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearForm();
        return 0;
    }
    ActivateFormPane(*this, 1);
    C0221Record& r = request.GetRecord();
    // The copy must not carry the source's numbers or name its file. With file name, stored path,
    // extension, dates and size gone, the user picks another file; the title, address, storage
    // path, notes and rights remain as a starting point.
    r.objectSequence = r.objectNumber = r.date1 = r.date2 = r.fileSize = 0;
    r.filePath.clear();
    r.storedFile.clear();
    r.extension.clear();
    EnterNewMode(3);
    return 1;
}

void ObjectsListExpand::OnUpdate() {
    if (!ControlUsable(*this, kUpdate))
        return;
    const ItemsContext* c = Context();
    if (c == nullptr || key_.library.empty())
        return;
    // Has to come before the length test, because it builds the full path that the test measures.
    CollectForm();
    C0221Request& request = C0221Request::Instance();
    // A full path longer than its field would go out cut and name another file.
    if (request.GetRecord().storedFile.size() > kFullPathWidth) {
        ShowMessage(this, "ObjectPathTooLong", "d", {static_cast<long>(kFullPathWidth)});
        // Position 1 is the storage path in the field table, the part of the full path that the
        // user can shorten.
        GoPosition(1, "");
        return;
    }
    // An existing object is replaced under its sequence; in another mode a new one is made, and no
    // sequence is sent.
    const bool replace = RecordMode() == 1;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    if (replace)
        request.Replace(out, key_.library, key_.document, key_.sequence, c->AdmLibrary());
    else
        request.New(out, key_.library, key_.document, c->AdmLibrary());
    EndServerWait();
    // With status 20 the shared record is shown again before FinishSave looks at the outcome, so
    // the controls match the record after the reply.
    if (out.status == 20) {
        ShowRecord();
        UpdateStorageControls();
    }
    // A failed save leaves the form in its mode and uploadPending_ as it was, so Cancel can still
    // remove the file.
    if (search::FinishSave(*this, out) != 0) {
        if (!replace)
            ShowModeText(2);
        return;
    }
    // The stored file now belongs to the saved object.
    uploadPending_ = false;
    ShowModeText(0);
    // A replaced object keeps its sequence. A new one has its number only in the record after the
    // request, and the list is shown at that number.
    if (list_ != nullptr)
        list_->Reload(replace ? key_.sequence : request.GetRecord().objectSequence);
}

// Deletes the file taken in for an object that was not saved, and does nothing when there is none.
// OnBrowseFile, OnCancel and CanClose rely on it.
void ObjectsListExpand::RemovePendingUpload() {
    if (!uploadPending_)
        return;
    // Cleared before the request, so a failed deletion is reported once and not tried again on the
    // next cancel or close.
    uploadPending_ = false;
    // Where the file was taken in (or moved to), not what the controls say now.
    const C0222Record& last = C0222Request::Instance().GetRecord();
    // Copied out before Delete, which works on the same request object. That object's record must
    // still describe the last upload or move, which is why OnStoragePathEntered restores it after
    // a failed move.
    const std::string directory = TrimRight(last.directory), file = TrimRight(last.fileName);
    C0221Request::Instance().GetRecord().storedFile.clear();
    if (file.empty())
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0222Request::Instance().Delete(out, key_.library, directory, file);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    SetText(kFileName, "");
}

void ObjectsListExpand::OnCancel() {
    if (!ControlUsable(*this, kCancel))
        return;
    // Cancelling changes to an existing object fetches it again, which discards what was typed. No
    // upload needs removing here, as file browsing is disabled in this mode.
    if (RecordMode() == 1) {
        ShowObject(key_);
        ActivateFormPane(*this, 1);
        return;
    }
    RemovePendingUpload();
    ShowModeText(0);
    if (list_ != nullptr) {
        // The list takes over first and shows its object; the tab saved by EnterNewMode is
        // restored after that.
        list_->Reload(-1);
        if (AScreenTabCtrl* tabs = ScreenTabs())
            tabs->RestoreTab();
    } else {
        ClearForm();
    }
}

// Closing is not refused: the result is 1 even if the removal of the pending file fails, which is
// shown as an error.
int ObjectsListExpand::CanClose() {
    if (RecordMode() == 2 && !key_.library.empty() && key_.document != 0 && uploadPending_)
        RemovePendingUpload();
    return 1;
}

void ObjectsListExpand::SaveDefaults() {
    if (!ControlUsable(*this, kSaveDefaults))
        return;
    const std::filesystem::path path = DefaultsPath();
    CollectForm();
    // The defaults name no object: the shown record itself stays as it is.
    C0221Record& shown = C0221Request::Instance().GetRecord();
    // Pack comes first so that the image holds the values just collected. The defaults are then a
    // separate record unpacked from that image, and clearing fields in them does not touch the
    // shown one.
    shown.Pack();
    C0221Record defaults;
    defaults.SetImage(shown.Image());
    defaults.Unpack();
    defaults.documentNumber = defaults.objectSequence = defaults.objectNumber = 0;
    defaults.fileSize = defaults.date1 = defaults.date2 = 0;
    for (std::string* text : {&defaults.title, &defaults.filePath, &defaults.storedFile, &defaults.url,
                              &defaults.extension})
        text->clear();
    ConfirmAndSaveDefaults(*this, defaults, path);
}

void ObjectsListExpand::OnBrowseFile() {
    if (!ControlUsable(*this, kBrowseFile))
        return;
    win::FileChooserRequest chooser;
    chooser.kind = win::FileChooserRequest::Kind::Open;
    chooser.filter = "All Files (*.*)|*.*";
    if (TextTable* texts = GetTextTable())
        chooser.title = texts->GetControlText(Name(), "OpenFile", "Title", "");
    // The chooser comes before anything is changed, so dismissing it leaves an earlier upload and
    // its stored path as they were.
    const std::optional<std::string> chosen = win::ChooseFileToOpen(this, chooser);
    if (!chosen || chosen->empty())
        return;
    C0221Request::Instance().GetRecord().storedFile.clear();
    const std::string storage = CutWhole(TrimRight(TextOf(kStoragePath)), 100);
    // Only the file this edit took in and did not save goes.
    RemovePendingUpload();
    // The path as the file system gives it.
    const std::string& local = *chosen;
    std::error_code ec;
    if (!fs::is_regular_file(local, ec))
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    requests::C0181Request& directory = requests::C0181Request::Instance();
    directory.Get(out, key_.library);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const std::string uploadDirectory = TrimRight(directory.WorkPath());
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(key_.library, server);
    // The upload goes to the server's work directory under the local file's own name: with "/work"
    // and "C:\pics\a.jpg" the target is "/work/a.jpg".
    const std::string remote = uploadDirectory + "/" + fs::path(local).filename().string();
    if (RunFileTransferDialog(this, server, local, remote, true, kTransferUpload) != kDialogOk)
        return;
    C0222Request& take = C0222Request::Instance();
    BeginServerWait();
    // The second step after the transfer: the server takes the file from the work directory for
    // the chosen storage path and replies with the directory, name, extension and size that are
    // used from here on.
    take.Put(out, key_.library, storage, uploadDirectory, local);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const C0222Record& reply = take.GetRecord();
    // Set once the server has taken the file in. After an earlier failure it stays false, since
    // RemovePendingUpload has already cleared it, and Cancel has nothing to delete.
    uploadPending_ = true;
    C0221Record& r = C0221Request::Instance().GetRecord();
    r.storedFile = TrimRight(reply.directory) + "/" + TrimRight(reply.fileName);
    SetText(kFileName, TrimRight(reply.fileName));
    if (auto* extension = dynamic_cast<AExpand_Combo*>(Child(kExtension)))
        extension->SelectCode(TrimRight(reply.extension));
    SetText(kFileSize, std::to_string(reply.fileSize));
    // SetText silences the change notice, so the controls are adjusted here by hand: the file name
    // now locks the address. The message after it reports the new file as a changed value.
    UpdateStorageControls();
    Send(win::msg::ValueChanged, static_cast<win::WParam>(kFileName), 0);
}

// A storage path entered while an upload awaits saving moves the file on the server. Without a
// pending upload the path is just a field value, and Update sends it.
void ObjectsListExpand::OnStoragePathEntered() {
    if (!uploadPending_)
        return;
    C0222Request& take = C0222Request::Instance();
    // Kept from before the request, both to name the file to be moved and to put things back if
    // the move fails.
    const std::string oldDirectory = TrimRight(take.GetRecord().directory);
    const std::string file = TrimRight(TextOf(kFileName));
    const std::string storage = CutWhole(TrimRight(TextOf(kStoragePath)), 100);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    take.Relocate(out, key_.library, storage, "", oldDirectory + "/" + file);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        // The file is still in its old place. The record must say so, because RemovePendingUpload
        // deletes by it, and the control is set back to the same directory.
        take.GetRecord().directory = oldDirectory;
        take.GetRecord().fileName = file;
        SetText(kStoragePath, oldDirectory);
        return;
    }
    C0222Record& reply = take.GetRecord();
    // A reply without a directory means the requested one: with storage "/b" and file "a.jpg" the
    // stored path becomes "/b/a.jpg". Filling it in the record keeps a later move or removal
    // pointed at the right place.
    if (TrimRight(reply.directory).empty())
        reply.directory = storage;
    SetText(kFileName, TrimRight(reply.fileName));
    C0221Request::Instance().GetRecord().storedFile = TrimRight(reply.directory) + "/" + TrimRight(reply.fileName);
}

void ObjectsListExpand::OnBrowseUrl() {
    if (!ControlUsable(*this, kBrowseUrl))
        return;
    ABrowserDlg dialog(this, TrimRight(TextOf(kUrl)), false);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    Picked(kUrl, CutWhole(dialog.Address(), 2000));
    // Picked sets the text silently, so the rule that an address excludes a storage path has to be
    // applied here.
    OnUrlChanged();
}

// For values chosen in a dialog: the text is set without running the typing handlers, and the form
// is then told that the control's value changed.
void ObjectsListExpand::Picked(int id, const std::string& text) {
    SetText(id, text);
    Send(win::msg::ValueChanged, static_cast<win::WParam>(id), 0);
}

void ObjectsListExpand::OnChooseContact() {
    if (!ControlUsable(*this, kContactButton))
        return;
    CatalogMainFrame* frame = GetCatalogMainFrame();
    const std::string adm = frame != nullptr ? frame->Tables().AdmLibrary() : AdmLibrary();
    std::string code, name;
    // Takes the vendor's code and leaves the name unused. The cut at 20 matches the contact
    // field's width in the table.
    if (RunVendorListDlg(this, adm, 0, 0, &code, &name, 2, "") == 1)
        Picked(kContact, CutWhole(code, 20));
}

// The names match those the two constructors pass to their base classes, so a renamed view has to
// be changed in both places.
void RegisterObjectViews() {
    RegisterDeskView("ObjectsList", DeskViewMaker<ObjectsList>());
    RegisterDeskView("ObjectsListExpand", DeskViewMaker<ObjectsListExpand>());
}

}  // namespace vorla::catalog
