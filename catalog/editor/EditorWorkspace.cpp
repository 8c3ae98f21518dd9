/*
 * Keeps the cataloguing client's open records in one owning list with one of them active, and
 * leaves showing and closing them to hooks that other code installs. An open call builds a
 * CatalogDocument and fills it, and moves it into the list once that has worked; ShowAdded then
 * shows it and adds a tree item. Closing runs the other way: the hook and the tree let go of the
 * record before it is destroyed. The hooks are static, so workspaces share them, and an empty one
 * means a fallback or nothing. The triggers dialog at the end stands apart and links two forms
 * over one document.
 */
#include "catalog/editor/EditorWorkspace.h"

#include <algorithm>

#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogMainTabs.h"
#include "catalog/editor/CatalogTables.h"
#include "core/TextTable.h"
#include "platform/win/ExtraControls.h"
#include "platform/fs/Files.h"
#include "platform/win/Template.h"
#include "search/TriggersList.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::catalog {

namespace win = vorla::win;

namespace {

// Function-local, so the hook exists from its first use and a setter may run even during static
// initialisation. Until something is set the std::function is empty, which is why callers here
// test it before the call. The other hook functions below work the same way.
EditorWorkspace::DocumentShower& Shower() {
    static EditorWorkspace::DocumentShower shower;
    return shower;
}

EditorWorkspace::DocumentCloser& Closer() {
    static EditorWorkspace::DocumentCloser closer;
    return closer;
}
EditorWorkspace::HoldingsShower& HoldingsShowerHook() {
    static EditorWorkspace::HoldingsShower shower;
    return shower;
}
EditorWorkspace::ConvertFileShower& ConvertShower() {
    static EditorWorkspace::ConvertFileShower shower;
    return shower;
}
EditorWorkspace::PaneEditorOrder& PaneEditorOrderHook() {
    static EditorWorkspace::PaneEditorOrder order;
    return order;
}
EditorWorkspace::NewFieldShower& NewFieldShowerHook() {
    static EditorWorkspace::NewFieldShower shower;
    return shower;
}
EditorWorkspace::ExpandNotice& ExpandNoticeHook() {
    static EditorWorkspace::ExpandNotice notice;
    return notice;
}


}  // namespace

void EditorWorkspace::SetNewFieldShower(NewFieldShower shower) {
    NewFieldShowerHook() = std::move(shower);
}

void EditorWorkspace::SetDocumentCloser(DocumentCloser closer) {
    Closer() = std::move(closer);
}

// Expects the new record at the back of the list, so it must follow push_back directly. The record
// is shown, and with that made active, before the tree adds its item.
void EditorWorkspace::ShowAdded() {
    CatalogDocument* document = documents_.back().get();
    ShowDocument(document);
    if (tree_ != nullptr && tree_->IsWindow())
        tree_->AddDocumentItem();
}

void EditorWorkspace::TitleFollows() const {
    if (CatalogMainFrame* frame = GetCatalogMainFrame())
        frame->ShowRecordTitle(active_);
}

// The opposite direction of ShowDocument: the editor already has the record, so just the active
// pointer, the title and the tree's mark are brought up to date. A null leaves the previous record
// active.
void EditorWorkspace::OnEditorActivated(CatalogDocument* document) {
    if (document == nullptr)
        return;
    active_ = document;
    TitleFollows();
    if (tree_ == nullptr || !tree_->IsWindow())
        return;
    // The editor shows the record already; the tree only follows it.
    const bool switching = tree_->SwitchingEnabled();
    // The earlier state is put back afterwards instead of plain true, so a caller that had already
    // turned switching off finds it still off.
    tree_->EnableSwitching(false);
    tree_->FollowDocument(document);
    tree_->EnableSwitching(switching);
}

// Runs while the document is still alive, because both the hook and the tree receive it. The
// callers here destroy it afterwards.
void EditorWorkspace::BeforeClose(CatalogDocument& document) {
    if (Closer())
        Closer()(*this, document);
    if (tree_ != nullptr)
        tree_->ForgetDocument(&document);
}

void EditorWorkspace::SetConvertFileShower(ConvertFileShower shower) {
    ConvertShower() = std::move(shower);
}

void EditorWorkspace::ShowConvertFile(const std::string& path, int n) {
    if (ConvertShower())
        ConvertShower()(*this, path, n);
}

// The unique_ptr discards the half-made document on an early return, so a failed read leaves the
// list as it was. A 0 also stands for a full list.
int EditorWorkspace::OpenConvertedFile(const std::string& path) {
    if (static_cast<int>(documents_.size()) >= kMaxDocuments)
        return 0;
    auto document = std::make_unique<CatalogDocument>(owner_);
    const std::string name = document->NewLocalName();
    if (name.empty() || document->ReadMrcFile(path, name) != 1)
        return 0;
    // Saved under its new local name before it joins the list, so the record has its own file by
    // the time the editor shows it.
    document->SaveLocal();
    documents_.push_back(std::move(document));
    ShowAdded();
    return 1;
}

// Needs the editor frame to exist already and makes just the keyboard itself, which later calls
// find again through View. A false return leaves the current page as it was.
bool EditorWorkspace::ShowKeyboardPage() {
    win::Window* editors = View("RecordEditorFrame");
    if (editors == nullptr)
        return false;
    win::Window* keyboard = View("VorlaKeyboard");
    if (keyboard == nullptr)
        keyboard = MakeView("VorlaKeyboard", 1, kKeyboardHeight);
    if (keyboard == nullptr)
        return false;
    // The page takes over the record page's height, so the editors keep their size when the
    // keyboard replaces the pane below. Without a positive height there, the default is used.
    const int height = EntryHeight(kRecordPage);
    Record(kKeyboardPage, editors, keyboard, height > 0 ? height : DefaultHeight());
    ActivatePage(kKeyboardPage);
    return true;
}

void EditorWorkspace::SetPaneEditorOrder(PaneEditorOrder order) {
    PaneEditorOrderHook() = std::move(order);
}

// Shares one hook with PreviousPaneEditor; the last argument gives the direction, false for
// forwards and true for backwards.
win::Window* EditorWorkspace::NextPaneEditor(const win::Window* view) {
    return PaneEditorOrderHook() ? PaneEditorOrderHook()(*this, view, false) : nullptr;
}

win::Window* EditorWorkspace::PreviousPaneEditor(const win::Window* view) {
    return PaneEditorOrderHook() ? PaneEditorOrderHook()(*this, view, true) : nullptr;
}

void EditorWorkspace::SetExpandNotice(ExpandNotice notice) {
    ExpandNoticeHook() = std::move(notice);
}

void EditorWorkspace::SetHoldingsShower(HoldingsShower shower) {
    HoldingsShowerHook() = std::move(shower);
}

void EditorWorkspace::ShowHoldings() {
    if (HoldingsShowerHook())
        HoldingsShowerHook()(*this);
}

void EditorWorkspace::SetDocumentShower(DocumentShower shower) {
    Shower() = std::move(shower);
}


// Destroys the remaining documents through their unique_ptrs without calling a hook or the tree.
// CloseAllDocuments is the way that tells the views first.
EditorWorkspace::~EditorWorkspace() = default;

void EditorWorkspace::ShowTriggersPage(int page) {
    // The saved height, or the default where none (or a smaller one) is saved.
    const CatalogTables* tables = GetCatalogTables();
    const std::string library = tables != nullptr ? tables->CurrentLibrary() : std::string();
    // The library goes in before the page refreshes the form; a form made just now
    // refreshes once more with it.
    const bool made = TriggersView() == nullptr;
    // A view that already exists gets its library here, ahead of ShowOneView. One that does not
    // exist yet is handled after that call, which is why `made` is worked out beforehand.
    if (TriggersList* view = TriggersView())
        view->SetLibraryCode(library);
    const int saved = EntryHeight(page);
    ShowOneView(page, "TriggersList", saved <= 0 || saved < DefaultHeight() ? DefaultHeight() : saved);
    if (TriggersList* view = TriggersView(); view != nullptr && made) {
        view->SetLibraryCode(library);
        view->RefreshForm();
    }
}

void EditorWorkspace::ShowConvertPage(int page) {
    // The saved height counts when it reaches the default. With a default of 300, a saved 250
    // gives 300 and a saved 400 stays 400.
    const int saved = EntryHeight(page);
    ShowTwoViews({page, "RecordConvert", saved <= 0 || saved < DefaultHeight() ? DefaultHeight() : saved,
                  "RecordConvertExpand", 200, false});
}

// A null shows the empty page but does not clear active_; the title is refreshed in that case just
// when no record was active anyway. Otherwise the record becomes active first, so that the hook
// already sees it through GetActiveDocument.
void EditorWorkspace::ShowDocument(CatalogDocument* document) {
    if (document == nullptr) {
        ShowEmpty();
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ShowModeText("");
        if (active_ == nullptr)
            TitleFollows();
        return;
    }
    active_ = document;
    TitleFollows();
    if (Shower() && Shower()(*this, *document))
        return;
    // Reached without a hook or when the hook returned false. The view has to be put up first,
    // since the lookup below fetches it by name to fill in the text.
    ShowOneView(kRecordPage, "RecordPage", kFullHeight);
    if (auto* page = ViewAs<win::HtmlView>("RecordPage"))
        page->SetHtml(RecordPageHtml(*document));
}

// FieldToLine moves `i` on past the entries it has joined into one line, so the loop has no step
// of its own. A field held in entries 0 to 2 gives one line and leaves `i` at 3.
std::string EditorWorkspace::RecordPageHtml(const CatalogDocument& document) {
    std::string text;
    for (int i = 0; i < document.EntryCount();) {
        const int before = i;
        text += document.FieldToLine(i) + "\n";
        // If the index did not move, the loop would add the same line for ever; it stops with the
        // text gathered so far.
        if (i <= before)
            break;
    }
    TextTable* texts = GetTextTable();
    // Without a text table the key itself serves as the column heading.
    auto column = [texts](const char* key) {
        return texts != nullptr ? texts->GetDialogText("DocPrint", key, "") : std::string(key);
    };
    return CatalogDocument::InternalPrintHtml(text, "", column("Print.Col1"), column("Print.Col2"));
}

TriggersList* EditorWorkspace::TriggersView() const {
    return ViewAs<TriggersList>("TriggersList");
}

// Does not look for a copy that is already open; FindDocument answers that. The limit is tested
// before the document is made, so a full list causes no server request.
int EditorWorkspace::OpenServerRecord(const std::string& db, long number) {
    if (static_cast<int>(documents_.size()) >= kMaxDocuments)
        return 0;
    auto document = std::make_unique<CatalogDocument>(owner_);
    if (document->LoadFromServer(db, number) != 1)
        return 0;  // the failed record is not kept
    documents_.push_back(std::move(document));
    ShowAdded();
    return 1;
}

// The search comes before the limit, so a file that is already open is shown again and gives 1
// even when the list is full. Names are compared without regard to case.
int EditorWorkspace::OpenLocalRecord(const std::string& fileName) {
    for (const auto& d : documents_)
        if (platform::EqualsNoCase(d->FileName(), fileName)) {
            ShowDocument(d.get());
            return 1;
        }
    if (static_cast<int>(documents_.size()) >= kMaxDocuments)
        return 0;
    auto document = std::make_unique<CatalogDocument>(owner_);
    if (document->OpenLocal(fileName) != 1)
        return 0;
    documents_.push_back(std::move(document));
    ShowAdded();
    return 1;
}

int EditorWorkspace::OpenNewRecord(bool listedFields) {
    if (static_cast<int>(documents_.size()) >= kMaxDocuments)
        return 0;
    auto document = std::make_unique<CatalogDocument>(owner_);
    document->NewDocument();
    // Without a local name the record could not be kept.
    if (document->FileName().empty())
        return 0;
    document->newDocument = true;
    document->SaveLocal();
    // The position belongs to the workspace and not to the document, so it has to start again for
    // each new record.
    newFieldPosition_ = 0;
    documents_.push_back(std::move(document));
    ShowAdded();
    // The record takes the fields of its library's new-record list (its tables are
    // current once the editor loaded it); the leader's own form comes first when the
    // editor has one for a blank leader, and the list's fields when it closes.
    CatalogDocument& added = *documents_.back();
    const CatalogTables* tables = GetCatalogTables();
    if (listedFields && added.displayable && tables != nullptr && !tables->Current().newTags.empty()) {
        // Set before the leader's form is offered: AddNewRecordFields returns at once without this
        // flag, and it is what adds the listed fields later if the form holds them back now.
        added.newRecordForms = true;
        const bool leaderForm = added.leaderBlank && NewFieldShowerHook() && NewFieldShowerHook()(*this, added, true);
        if (!leaderForm)
            AddNewRecordFields(added);
    }
    return 1;
}

// Can be resumed through newFieldPosition_. With five listed fields of which the second has a
// form, the first call adds two and returns 2, and the next goes on with the third. When the loop
// reaches the end without a form it returns 0 but leaves the flag set; the call after that clears
// it.
int EditorWorkspace::AddNewRecordFields(CatalogDocument& document) {
    const CatalogTables* tables = GetCatalogTables();
    if (!document.newRecordForms || tables == nullptr)
        return 0;
    const std::vector<std::string>& fields = tables->Current().newTags;
    const int count = static_cast<int>(fields.size());
    if (newFieldPosition_ >= count) {
        newFieldPosition_ = 0;
        document.newRecordForms = false;
        return 0;
    }
    bool added = false;
    while (newFieldPosition_ < count) {
        // Script, tag and indicators, subfield code; the text is left to the cataloguer.
        const std::string& field = fields[static_cast<std::size_t>(newFieldPosition_)];
        std::u32string entry;
        // Each byte is widened through unsigned char, so 0xE9 becomes U+00E9 and is not
        // sign-extended to a huge value.
        for (unsigned char c : field) entry += static_cast<char32_t>(c);
        const int at = document.EntryCount();
        if (!document.InsertEntry(entry, at))
            break;  // the record is full: the rest of the list cannot come
        // Counted before the hook runs, so a call made once the form closes continues with the
        // next field and does not add this one twice.
        ++newFieldPosition_;
        added = true;
        // The hook offers a form for the cursor field, so the cursor must be on the new entry
        // before the hook is called.
        document.cursorEntry = at;
        document.cursorColumn = 7;
        document.SetSent(false);
        document.SaveLocal();
        if (NewFieldShowerHook() && NewFieldShowerHook()(*this, document, true))
            return newFieldPosition_;
    }
    // Fields were added but the last one opened no form, so the editor is just asked to lay the
    // record out again.
    if (added && NewFieldShowerHook())
        NewFieldShowerHook()(*this, document, false);
    return 0;
}

CatalogDocument* EditorWorkspace::FindDocument(const std::string& db, long number) const {
    for (const auto& d : documents_)
        if (d->SysId() == number && d->Db() == db)
            return d.get();
    return nullptr;
}

int EditorWorkspace::FindOpenDocument(const std::string& db, long number, CatalogDocument*& document) {
    document = FindDocument(db, number);
    if (document == nullptr)
        return 0;
    if (document->CheckCataloguing() == 0)
        return 1;
    return document->IsSent() ? 2 : 3;
}

// A document without a local path is passed over, so an empty `path` matches nothing.
bool EditorWorkspace::IsFileOpen(const std::string& path) const {
    return std::any_of(documents_.begin(), documents_.end(), [&](const auto& d) {
        const std::string own = d->LocalPath();
        return !own.empty() && platform::EqualsNoCase(own, path);
    });
}

// Turns the answer round: ConfirmUnsaved gives 1 when the record is to stay, this function gives 1
// when it may go. A null document gives 0.
int EditorWorkspace::CanCloseDocument(CatalogDocument* document) {
    if (document == nullptr)
        return 0;
    return document->ConfirmUnsaved() == 1 ? 0 : 1;
}

// Asks nothing, so a caller that wants the question calls CanCloseDocument first. A pointer that
// is not in the list is ignored.
void EditorWorkspace::CloseDocument(CatalogDocument* document) {
    auto it = std::find_if(documents_.begin(), documents_.end(),
                           [&](const auto& d) { return d.get() == document; });
    if (it == documents_.end())
        return;
    // No view may keep showing a record that is gone.
    BeforeClose(*document);
    // Searched again because the hook may have changed the list, which would invalidate the
    // iterator, or may already have removed this record.
    it = std::find_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == document; });
    if (it == documents_.end())
        return;
    if (active_ == document)
        active_ = nullptr;
    documents_.erase(it);
    // The record opened last takes over when the active one went. With A, B and C open, closing an
    // active B makes C active, while closing C leaves B active. The successor is not shown from
    // here.
    if (active_ == nullptr && !documents_.empty())
        active_ = documents_.back().get();
    if (documents_.empty())
        if (CatalogMainFrame* frame = GetCatalogMainFrame())
            frame->DisableRemoteCatalogMenu();
    TitleFollows();
}

// The views are told about all the records while these still exist, and the list is cleared
// afterwards. The hook must not add or remove records here, since the loop is walking the list.
void EditorWorkspace::CloseAllDocuments() {
    for (const auto& d : documents_) BeforeClose(*d);
    active_ = nullptr;
    documents_.clear();
    TitleFollows();
}

// Stops at the first record that is to stay, so later ones are not asked about and the notice is
// not sent.
int EditorWorkspace::ConfirmStayOpen() {
    for (const auto& d : documents_)
        if (d->ConfirmUnsaved() == 1)
            return 1;
    // The program closes: the pane below the editors lets its record's messages go.
    if (ExpandNoticeHook())
        ExpandNoticeHook()(*this, 'M');
    return 0;
}

// --- The document's triggers ---------------------------------------------------------------------

DocTriggerListDialog::DocTriggerListDialog(win::Window* parent, const std::string& library, long documentNumber)
    : ABaseFormDlg(parent, "DocTriggerList"), library_(library.substr(0, 5)), documentNumber_(documentNumber) {}

bool DocTriggerListDialog::OnInitDialog() {
    if (!ABaseFormDlg::OnInitDialog())
        return false;
    // Made without a size, the forms anchor their controls against their templates and
    // stretch them to the panes they are then given.
    if (!list_.CreateView(DialogSplitter(), win::Splitter::IdFromRowCol(0, 0), {}) ||
        !expand_.CreateView(DialogSplitter(), win::Splitter::IdFromRowCol(1, 0), {}))
        return true;
    // Each form gets a pointer to the other, and the list its document, before RefreshForm below
    // reads anything.
    list_.SetExpandForm(&expand_);
    expand_.SetListForm(&list_);
    list_.SetContext(library_, documentNumber_);
    SetHostView(&list_, &expand_);
    // The dialog grows to at least the width of the wider form and the height of both,
    // after the forms exist, so that their lists and fields stretch with it.
    const win::DialogTemplate* upper = win::Templates().Find(DocTriggerList::kTemplate);
    const win::DialogTemplate* lower = win::Templates().Find(DocTriggerListExpand::kTemplate);
    if (upper != nullptr && lower != nullptr) {
        const win::Rect a = win::DialogUnitsToPixels(upper->units);
        const win::Rect b = win::DialogUnitsToPixels(lower->units);
        const win::Rect pane = DialogSplitter().ClientRect();
        // With forms of 400 by 200 and 500 by 150 and a pane of 450 by 300, the dialog grows by 50
        // each way. A pane that is large enough gives 0, so the dialog does not shrink.
        const int growX = std::max(0, std::max(a.Width(), b.Width()) - pane.Width());
        const int growY = std::max(0, a.Height() + b.Height() - pane.Height());
        if (growX > 0 || growY > 0) {
            // The growth is measured on the pane but added to the outer window, whose borders and
            // buttons keep their size. The top left corner stays where it is.
            const win::Rect outer = WindowRect();
            Move({outer.left, outer.top, outer.right + growX, outer.bottom + growY});
        }
    }
    RecalcLayout();
    list_.RefreshForm();
    SetTimer(kMirrorTimer, 100);
    SetTimer(kFocusTimer, 1000);
    return true;
}

int ShowDocumentTriggers(win::Window* parent, const std::string& library, long documentNumber) {
    DocTriggerListDialog dialog(parent, library, documentNumber);
    return dialog.DoModal();
}

}  // namespace vorla::catalog
