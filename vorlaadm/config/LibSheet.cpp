#include "vorlaadm/config/LibSheet.h"

#include <algorithm>

#include "commands/HelpTopics.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AGridListCtrl.h"
#include "platform/fs/Files.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Frames.h"
#include "platform/win/Keys.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/PrintConfig.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string WindowText(std::string_view key) {
    vorla::TextTable* texts = vorla::GetTextTable();
    if (texts == nullptr)
        return std::string(key);
    const std::size_t a = key.find('.');
    const std::size_t b = key.find('.', a + 1);
    return texts->GetControlText(std::string(key.substr(0, a)), std::string(key.substr(a + 1, b - a - 1)),
                                 std::string(key.substr(b + 1)), "");
}

std::string ToolBarImage(int index) {
    std::string path;
    MakeCommonPath(path, {"Bmp", "900-" + std::to_string(index) + ".png"});
    return vorla::platform::ResolvePath(path);
}

}  // namespace

// --- the page base -----------------------------------------------------------------------------

LibSheetPage::LibSheetPage(CLibSheet* sheet, std::string_view name, int templateId)
    : ABasePropertyPage(sheet, name, (RegisterAdminTemplates(), templateId)), libSheet_(sheet) {}

void LibSheetPage::SetModified(bool modified) {
    modified_ = modified;
    if (libSheet_ != nullptr)
        libSheet_->UpdateApplyButton();
}

std::vector<LibSheetPageFactory>& LibSheetPageFactories() {
    static std::vector<LibSheetPageFactory> factories{
        [](CLibSheet& sheet) { return std::make_unique<CPerLibPg>(&sheet); },
        [](CLibSheet& sheet) { return std::make_unique<CLibrariesPg>(&sheet); },
        [](CLibSheet& sheet) { return std::make_unique<CBasesPg>(&sheet); },
        [](CLibSheet& sheet) { return std::make_unique<CSearPg>(&sheet); },
    };
    return factories;
}

// --- the sheet ---------------------------------------------------------------------------------

CLibSheet::CLibSheet(std::string_view caption, win::Window* parent, int firstPage)
    : CResizablePropertySheet(caption, parent, firstPage), firstPage_(firstPage) {
    for (const LibSheetPageFactory& make : LibSheetPageFactories())
        if (std::unique_ptr<LibSheetPage> page = make(*this))
            pages_.push_back(std::move(page));
    for (const auto& page : pages_)
        AddPage(page.get());
}

CLibSheet::~CLibSheet() {
    // Every opening starts from the files.
    if (AdminApp* app = GetAdminApp()) {
        app->libraryTable.clear();
        app->LibraryCommentLines.clear();
    }
}

std::string CLibSheet::LibraryFilePath() {
    std::string path;
    MakeCommonPath(path, {"Tab", "Library.ini"});
    return vorla::platform::ResolvePath(path);
}

int CLibSheet::LoadLibraryConfiguration(const win::Window* owner) {
    AdminApp* app = GetAdminApp();
    if (app == nullptr)
        return 0;
    app->libraryTable.clear();
    app->LibraryCommentLines.clear();
    const std::string path = LibraryFilePath();
    int error = 0;
    const std::optional<std::string> bytes = ReadFileReportingError(path, error);
    if (!bytes)
        ReportSystemError(owner, "IDE_FAILED_TO_OPEN_FILE", error, path);
    else
        app->LoadLibraryTable(*bytes);
    for (LibraryEntry& entry : app->libraryTable) {
        entry.name = Trimmed(entry.name);
        entry.code = Trimmed(entry.code);
    }
    // The library configuration belongs to the installation: a profile of its own only reads it.
    if (IsProfileSameAsInstallation() == 0)
        app->LibraryConfigEditable = 0;
    return app->libraryTable.empty() ? 0 : 1;
}

void CLibSheet::LibraryCodeRemoved(const std::string& code, const LibSheetPage* from) {
    for (const auto& page : pages_)
        if (page.get() != from)
            page->LibraryCodeRemoved(code);
}

bool CLibSheet::WasShown(const LibSheetPage* page) const { return page != nullptr && page->IsWindow(); }

void CLibSheet::UpdateApplyButton() {
    bool any = false;
    for (const auto& page : pages_)
        any = any || page->IsModified();
    if (win::Window* apply = Item(kSheetApply))
        apply->Enable(any);
}

bool CLibSheet::OnInitDialog() {
    // The first page shown reads library.ini when it is the per-library page; else the sheet does.
    const std::size_t first = firstPage_ >= 0 && firstPage_ < static_cast<int>(pages_.size()) ? firstPage_ : 0;
    if (pages_.empty() || !pages_[first]->LoadsLibraryTable())
        LoadLibraryConfiguration(this);
    for (const auto& page : pages_)
        page->ReadFile();
    const bool result = CResizablePropertySheet::OnInitDialog();
    const std::pair<int, const char*> buttons[] = {{win::cmd::Ok, "LibSheet.Btn.OK"},
                                                   {win::cmd::Cancel, "LibSheet.Btn.Cancel"},
                                                   {win::cmd::Help, "LibSheet.Btn.Help"},
                                                   {kSheetApply, "LibSheet.Btn.Apply"}};
    for (const auto& [id, key] : buttons)
        if (win::Window* b = Item(id))
            b->SetText(WindowText(key));
    // Help takes the last place of the row; the other buttons move one place towards the start.
    win::Window* help = Item(win::cmd::Help);
    win::Window* apply = Item(kSheetApply);
    if (help != nullptr && apply != nullptr && !help->IsVisible()) {
        const win::Rect last = apply->WindowRect();
        const int step = last.Width() + 6;
        for (int id : {win::cmd::Ok, win::cmd::Cancel, kSheetApply})
            if (win::Window* b = Item(id)) {
                win::Rect r = b->WindowRect();
                r.left -= step;
                r.right -= step;
                b->Move(r);
                Resizer().SetRect(*b, r.left, r.top, r.right, r.bottom);
            }
        help->Move(last);
        Resizer().SetRect(*help, last.left, last.top, last.right, last.bottom);
        help->Show(true);
    }
    // The tab captions, padded to one length (the first a little wider).
    const char* tabKeys[] = {"LibSheet.Tab.PerLib", "LibSheet.Tab.Libraries", "LibSheet.Tab.Bases",
                             "LibSheet.Tab.OPACBases"};
    std::vector<std::string> captions;
    std::size_t longest = 0;
    for (const auto& page : pages_) {
        const char* key = dynamic_cast<CLibrariesPg*>(page.get()) != nullptr ? tabKeys[1]
                          : dynamic_cast<CSearPg*>(page.get()) != nullptr    ? tabKeys[3]
                          : dynamic_cast<CBasesPg*>(page.get()) != nullptr   ? tabKeys[2]
                                                                             : tabKeys[0];
        captions.push_back(WindowText(key));
    }
    for (std::size_t i = 0; i < captions.size(); ++i)
        longest = std::max(longest, captions[i].size() + (i == 0 ? 5 : 0));
    if (auto* tabs = dynamic_cast<win::TabStrip*>(Item(kSheetTabControl)))
        for (std::size_t i = 0; i < captions.size(); ++i) {
            captions[i].resize(std::max(longest, captions[i].size()), ' ');
            tabs->SetItemText(static_cast<int>(i), captions[i]);
        }
    UpdateApplyButton();
    return result;
}

void CLibSheet::OnApplyNow() {
    for (const auto& page : pages_)
        if (WasShown(page.get()) && !page->OnApply())
            return;
    if (win::Window* cancel = Item(win::cmd::Cancel))
        cancel->SetText(WindowText("LibSheet.Btn.Close"));
    // A deleted library changes the other tables, shown or not.
    for (const auto& page : pages_)
        if (page->SaveIfChanged())
            page->SetModified(false);
}

void CLibSheet::OnOK() {
    bool saved = true;
    for (const auto& page : pages_)
        if (WasShown(page.get()) && !page->OnApply())
            return;  // refused once after Enter, or a failed save: the sheet stays
    for (const auto& page : pages_)
        if (page->SaveIfChanged())
            page->SetModified(false);
        else
            saved = false;
    if (saved)
        CloseSheet(win::cmd::Ok);
}

void CLibSheet::OnCancel() {
    for (const auto& page : pages_)
        if (WasShown(page.get()) && !page->OnPageCancel())
            return;
    CloseSheet(win::cmd::Cancel);
}

void CLibSheet::CloseSheet(int result) { EndDialog(result); }

bool CLibSheet::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked || control == 0) {
        if (id == kSheetApply) {
            OnApplyNow();
            return true;
        }
        if (id == win::cmd::Help) {
            ::ShowHelpTopic("LibrariesManager");
            return true;
        }
    }
    const bool handled = CResizablePropertySheet::OnCommand(id, code, control, result);
    return handled;
}

void RunLibSheet(win::Window* parent) {
    CLibSheet sheet(WindowText("LibSheet.Title."), parent, 0);
    sheet.DoModal();
}

// --- the list-page engine ----------------------------------------------------------------------

CListPage::CListPage(CLibSheet* sheet, int templateId, ListPageSpec spec)
    : LibSheetPage(sheet, "Manager", templateId), spec_(std::move(spec)) {
    AddGridListCtrl(spec_.listId, "");
}

CListPage::~CListPage() = default;

AGridListCtrl* CListPage::List() const { return dynamic_cast<AGridListCtrl*>(Item(spec_.listId)); }

std::string CListPage::Text(const char* key) const { return WindowText(key); }

bool CListPage::OnInitDialog() {
    const bool result = ABasePropertyPage::OnInitDialog();
    AGridListCtrl* list = List();
    if (list == nullptr)
        return false;
    list->SetGridLines(true);
    for (std::size_t c = 0; c < spec_.columns.size(); ++c)
        list->InsertColumn(static_cast<int>(c),
                           spec_.columns[c].caption != nullptr ? Text(spec_.columns[c].caption) : std::string(), 50);
    LayOutColumns();

    // The tool bar takes the placeholder's place.
    win::Window* placeholder = Item(kToolBar);
    const win::Rect at = placeholder != nullptr ? placeholder->WindowRect() : win::Rect{0, 0, 80, 20};
    const win::Point topLeft{at.left, at.top};
    if (placeholder != nullptr)
        placeholder->Destroy();
    bar_ = std::make_unique<win::ToolBar>();
    if (!bar_->CreateBar(*this, kToolBar))
        return false;
    bar_->SetImageSize(14, 12);
    bar_->SetButtonSize(22, 20);
    const char* tips[] = {"Manager.ToolTip.New", "Manager.ToolTip.Delete", "Manager.ToolTip.Up",
                          "Manager.ToolTip.Down"};
    for (int i = 0; i < 4; ++i)
        bar_->AddButton(kNew + i, Text(tips[i]), ToolBarImage(i));
    const int barWidth = std::max(at.Width(), 100);
    int left = topLeft.x;
    // The page mirrored its controls before the bar was made: the bar goes to the far edge too.
    if (const LanguageList* languages = GetLanguageList(); languages != nullptr && languages->GetCurrentDirection() == 'R')
        left = ClientRect().Width() - at.left - barWidth;
    bar_->Move(win::Rect{left, topLeft.y, left + barWidth, topLeft.y + bar_->BarHeight()});
    Resizer().AddControl(bar_.get(), 6, kToolBar);
    // The keys line keeps its corner and the list stretches with the page. The fields under
    // the list follow the page's right edge and its bottom too, so that the stretched list
    // never covers them. Right to left the page is mirrored already: so are the corners.
    const bool mirrored = GetLanguageList() != nullptr && GetLanguageList()->GetCurrentDirection() == 'R';
    const int keysCorner = mirrored ? anchor::Right | anchor::Top : anchor::Left | anchor::Top;
    const int fieldsCorner = mirrored ? anchor::Left | anchor::Bottom : anchor::Right | anchor::Bottom;
    for (win::Window* child : Children()) {
        const int id = child->Id();
        if (child == bar_.get() || id == kToolBar)
            continue;
        if (id == kKeysLine)
            Resizer().AddControl(child, keysCorner, id);
        else if (id == spec_.listId)
            Resizer().AddControl(child, anchor::Left | anchor::Right | anchor::Top | anchor::Bottom, id);
        else
            Resizer().AddControl(child, fieldsCorner, id);
    }
    if (!Editable())
        SetToolBarState(7);

    editor_ = std::make_unique<FloatEdit>();
    combo_ = std::make_unique<FloatCombo>();
    bool made = true;
    if (Editable()) {
        made = editor_->Create("edit", "", win::style::Child | win::style::Border | win::style::EditAutoHScroll,
                               win::Rect{0, 0, 1, 1}, list, kEditor);
        if (made && std::any_of(spec_.columns.begin(), spec_.columns.end(), [](const auto& c) { return c.combo; }))
            made = combo_->Create("combobox", "", win::style::Child | win::style::ComboDropDownList | win::style::VScroll,
                                  win::Rect{0, 0, 1, 120}, list, kFloatComboId);
    }
    if (!made) {
        ReportSystemError(this, "IDE_FAILED_CREATE_FLYING_EDIT", 0, "");
        editor_.reset();
        combo_.reset();
    }
    return result;
}

void CListPage::LayOutColumns() {
    AGridListCtrl* list = List();
    if (list == nullptr || spec_.parts <= 0)
        return;
    const int w = list->ClientRect().Width() / spec_.parts;
    for (std::size_t c = 0; c < spec_.columns.size(); ++c)
        list->SetColumnWidth(static_cast<int>(c), spec_.columns[c].share * w + spec_.columns[c].extra);
}

win::LResult CListPage::WindowProc(const win::Message& m) {
    if (m.id == kToolBarStateMessage) {
        SetToolBarState(static_cast<int>(m.wParam));
        return 0;
    }
    if (m.id == win::msg::Size) {
        const win::LResult r = LibSheetPage::WindowProc(m);
        LayOutColumns();
        return r;
    }
    return LibSheetPage::WindowProc(m);
}

void CListPage::SetToolBarState(int code) {
    if (!bar_)
        return;
    switch (code) {
        case 3:
            if (Editable())
                for (int id : {kDelete, kUp, kDown})
                    bar_->SetButtonState(id, false, false);
            break;
        case 4:
            if (Editable())
                bar_->SetButtonState(kDelete, true, false);
            break;
        case 7:
            for (int id : {kNew, kDelete, kUp, kDown})
                bar_->SetButtonState(id, false, false);
            break;
        default: break;
    }
}

void CListPage::MarkModified() {
    unchanged = 0;
    SetModified(true);
}

void CListPage::WriteRow(int row) {
    AGridListCtrl* list = List();
    if (list == nullptr || row < 0 || row >= list->GetItemCount())
        return;
    for (std::size_t c = 0; c < spec_.columns.size(); ++c)
        list->SetItemText(row, static_cast<int>(c), Trimmed(CellText(row, static_cast<int>(c))));
}

std::vector<int> CListPage::SelectedRows() const {
    std::vector<int> rows;
    if (AGridListCtrl* list = List())
        for (int i = list->GetNextSelected(); i >= 0; i = list->GetNextSelected(i))
            rows.push_back(i);
    return rows;
}

void CListPage::FillList() {
    AGridListCtrl* list = List();
    if (list == nullptr)
        return;
    list->DeleteAllItems();
    for (int i = 0; i < Count(); ++i) {
        list->InsertItem(i, "");
        WriteRow(i);
    }
}

void CListPage::OnSetActive() {
    AGridListCtrl* list = List();
    if (list == nullptr)
        return;
    list->DeleteAllItems();
    if (Editable() && Count() == 0) {
        SetToolBarState(3);
        EnableFields(false, true);
        return;
    }
    if (Editable())
        SetToolBarState(4);
    FillList();
    list->SetFocus();
    current_ = -1;
    SelectRow(0);
}

void CListPage::SelectRow(int row) {
    AGridListCtrl* list = List();
    if (list == nullptr || row < 0 || row >= list->GetItemCount())
        return;
    for (int i : SelectedRows())
        if (i != row)
            list->SetItemState(i, 0, win::lvis::Selected);
    list->SetItemState(row, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
    list->EnsureVisible(row);
    if (current_ >= 0 && current_ < Count())
        WriteRow(current_);
    current_ = row;
    LoadFields(row);
}

void CListPage::HideEditors() {
    if (editor_ && editor_->IsWindow())
        editor_->Show(false);
    if (combo_ && combo_->IsWindow())
        combo_->Show(false);
}

void CListPage::BeginCellEdit(int row, int column) {
    AGridListCtrl* list = List();
    if (!Editable() || list == nullptr || row < 0 || row >= Count() || column < 0 ||
        column >= static_cast<int>(spec_.columns.size()))
        return;
    const ListPageColumn& c = spec_.columns[static_cast<std::size_t>(column)];
    HideEditors();
    if (c.combo) {
        if (!combo_ || !combo_->IsWindow() || !list->PlaceOverCell(*combo_, row, column))
            return;
        std::vector<std::string> choices = ComboChoices();
        const std::string cell = Trimmed(CellText(row, column));
        const auto at = std::find(choices.begin(), choices.end(), cell);
        const int selection = at == choices.end() ? -1 : static_cast<int>(at - choices.begin());
        combo_->Show(true);
        combo_->Fill(row, column, std::move(choices), selection);
        combo_->SetFocus();
        return;
    }
    if (!editor_ || !editor_->IsWindow() || !list->PlaceOverCell(*editor_, row, column))
        return;
    std::string text = Trimmed(CellText(row, column));
    editor_->Show(true);
    editor_->BeginEdit(row, column, text, c.upper ? "UPPER" : "", c.limit);
    editor_->SetFocus();
}

bool CListPage::ApplyCellEdit(int row, int column, const std::string& typed) {
    if (!Editable() || Count() == 0 || row < 0 || row >= Count() || column < 0 || column >= static_cast<int>(spec_.columns.size()))
        return false;
    const ListPageColumn& c = spec_.columns[static_cast<std::size_t>(column)];
    std::string text = typed;
    if (c.upper)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; });
    if (text == Trimmed(CellText(row, column)))
        return false;
    if (c.limit > 0 && text.size() > static_cast<std::size_t>(c.limit))
        return false;
    if (HoldsLineBreak(text) || !StoreCell(row, column, text))
        return false;
    WriteRow(row);
    LoadFields(row);
    MarkModified();
    return true;
}

void CListPage::AfterCommand() {
    EnableFields(true, true);
    current_ = -1;
    const std::vector<int> rows = SelectedRows();
    if (!rows.empty())
        SelectRow(rows.front());
}

void CListPage::OnNew() {
    AGridListCtrl* list = List();
    if (list == nullptr || !Editable())
        return;
    list->SetFocus();
    BeforeCommand();
    if (!CanAdd())
        return;
    MarkModified();
    const int n = list->GetItemCount();
    AppendNew();
    list->InsertItem(n, "");
    WriteRow(n);
    current_ = -1;
    SelectRow(n);
    EnableFields(true, false);
    BeginCellEdit(n, 0);
}

void CListPage::OnDelete() {
    AGridListCtrl* list = List();
    if (list == nullptr || !Editable())
        return;
    list->SetFocus();
    BeforeCommand();
    if (Count() == 0)
        return;
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        AfterCommand();
        return;
    }
    const int k = rows.front();
    if (!ConfirmDelete(k))
        return;
    MarkModified();
    list->DeleteItem(k);
    RemoveEntry(k);
    current_ = -1;
    if (Count() > 0) {
        SelectRow(k > 0 ? k - 1 : 0);
        AfterCommand();
    } else {
        SetToolBarState(3);
        EnableFields(false, true);
    }
}

void CListPage::OnMove(bool up) {
    AGridListCtrl* list = List();
    if (list == nullptr || !Editable())
        return;
    list->SetFocus();
    BeforeCommand();
    if (Count() == 0)
        return;
    const std::vector<int> rows = SelectedRows();
    if (!rows.empty()) {
        const int j = rows.front();
        const int other = up ? j - 1 : j + 1;
        if (other >= 0 && other < Count()) {
            MarkModified();
            SwapEntries(j, other);
            WriteRow(j);
            WriteRow(other);
            list->SetItemState(j, 0, win::lvis::Selected | win::lvis::Focused);
            current_ = -1;
            SelectRow(other);
        }
    }
    AfterCommand();
}

void CListPage::OnEnterKey() {
    win::Window* focus = win::Window::Focus();
    enterPressed = 1;
    const std::vector<int>& fields = spec_.fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        win::Window* field = Item(fields[i]);
        if (field != nullptr && focus != nullptr && (focus == field || focus->IsChildOf(*field))) {
            win::Window* next = i + 1 < fields.size() ? Item(fields[i + 1]) : List();
            if (next != nullptr)
                next->SetFocus();
            return;
        }
    }
    AGridListCtrl* list = List();
    if (list != nullptr && focus != nullptr && (focus == list || focus->IsChildOf(*list)))
        return;  // the list and its editors keep it
    if (list != nullptr)
        list->SetFocus();
}

bool CListPage::PreTranslateMessage(win::Message& m) {
    if (m.id == win::msg::KeyDown && m.wParam == win::vk::Return) {
        win::Window* focus = win::Window::Focus();
        AGridListCtrl* list = List();
        const bool inList = list != nullptr && focus != nullptr && (focus == list || focus->IsChildOf(*list));
        OnEnterKey();
        // The grid takes Enter for its editors; elsewhere the key only moves the focus.
        if (!inList)
            return true;
    }
    return LibSheetPage::PreTranslateMessage(m);
}

bool CListPage::SaveIfModified() {
    if (!Editable() || unchanged == 1)
        return true;
    if (!Save())
        return false;
    unchanged = 1;
    return true;
}

bool CListPage::OnApply() {
    if (!Editable())
        return true;
    if (enterPressed == 1) {
        enterPressed = 0;
        return false;
    }
    if (unchanged == 0 && !SaveIfModified())
        return false;
    return true;
}

bool CListPage::OnPageCancel() {
    if (!Editable() || unchanged == 1)
        return true;
    if (vorla::ShowMessage(this, "IDS_SAVE_CHANGES_FOR_FILE", "s", {FilePath()}) == 1)
        return SaveIfModified();
    return true;
}

bool CListPage::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && id >= kNew && id <= kDown && bar_ &&
        (control == 0 || control == bar_->Handle() || bar_->IsButtonEnabled(id))) {
        switch (id) {
            case kNew: OnNew(); break;
            case kDelete: OnDelete(); break;
            case kUp: OnMove(true); break;
            default: OnMove(false); break;
        }
        return true;
    }
    return LibSheetPage::OnCommand(id, code, control, result);
}

bool CListPage::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (static_cast<int>(header.idFrom) == spec_.listId) {
        if (header.code == kGridBeginEdit) {
            const auto& info = static_cast<GridDispInfo&>(header);
            BeginCellEdit(info.item, info.subItem);
            return true;
        }
        if (header.code == win::notify::Click) {
            const std::vector<int> rows = SelectedRows();
            if (!rows.empty() && rows.front() != current_)
                SelectRow(rows.front());
            return true;
        }
        if (header.code == win::notify::ListKeyDown) {
            const auto& n = static_cast<win::ListViewNotify&>(header);
            const std::vector<int> rows = SelectedRows();
            if (n.key == win::vk::Delete) {
                if (Editable())
                    OnDelete();
            } else if (!rows.empty() && (n.key == win::vk::Up || n.key == win::vk::Down)) {
                const int to = n.key == win::vk::Up ? std::max(0, rows.front() - 1)
                                                    : std::min(Count() - 1, rows.front() + 1);
                current_ = current_ == to ? -1 : current_;
                // The list moves its selection itself after this notice: only the fields follow.
                if (current_ >= 0 && current_ < Count())
                    WriteRow(current_);
                current_ = to;
                LoadFields(to);
            }
            return true;
        }
        if (header.code == win::notify::ListItemChanged) {
            const auto& n = static_cast<win::ListViewNotify&>(header);
            if ((n.newState & win::lvis::Selected) != 0 && (n.oldState & win::lvis::Selected) == 0 && n.item >= 0 &&
                n.item < Count() && n.item != current_ && SelectedRows().size() == 1) {
                if (current_ >= 0 && current_ < Count())
                    WriteRow(current_);
                current_ = n.item;
                LoadFields(n.item);
            }
            return false;
        }
    }
    if (header.code == kGridEndEdit) {
        const auto& info = static_cast<GridDispInfo&>(header);
        const bool fromCombo = combo_ && header.from == combo_->Handle();
        HideEditors();
        if (!info.cancelled && (!fromCombo || !info.text.empty()))
            ApplyCellEdit(info.item, info.subItem, info.text);
        return true;
    }
    return LibSheetPage::OnNotify(header, result);
}

}  // namespace vorla::admin
