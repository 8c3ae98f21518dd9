/*
 * Runs the modal dialog that picks a module and a language and opens one modeless sheet per
 * module. A module's index is the same in the list, in `names_` and in `sheets_`, and an empty
 * slot there means no sheet is kept. Double-click and OK both end in `OpenSelected`, which counts
 * the shown sheets in `openSheets_`; `OnSheetClosed` counts them down, and the language box is
 * enabled only at zero. Changing the language and cancelling the dialog both go through
 * `AskAboutChanges` before `DiscardSheets`, so a cancelled question leaves the sheets in place.
 */
#include "vorlaadm/languages/MainLngManagerDlg.h"

#include "vorlaadm/languages/ConvLngDlg.h"

#include "core/TextTable.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "shell/ABaseApp.h"
#include "core/SessionValues.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/languages/LanguagePages.h"

namespace vorla::admin {

namespace win = vorla::win;


// The comma expression registers the templates before the base constructor receives the template
// number.
MainLngManagerDlg::MainLngManagerDlg(win::Window* parent)
    : ABaseDialog(parent, "MainLngManagerDlg", (RegisterLanguageTemplates(), kLngManagerTemplate)) {
    AddGroupBox(6180);
    AddStatic(6179);
    AddComboBox(kLanguage);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

// The sheets were created with this dialog as an argument, so they go while its other members
// still exist. The header only declares `CModulSheet`, so the destructor has to be defined where
// the full class is known.
MainLngManagerDlg::~MainLngManagerDlg() { sheets_.clear(); }

// Null for an index outside the modules and for a module whose slot is empty.
CModulSheet* MainLngManagerDlg::KeptSheet(int module) const {
    return module >= 0 && module < static_cast<int>(sheets_.size()) ? sheets_[static_cast<std::size_t>(module)].get()
                                                                     : nullptr;
}

bool MainLngManagerDlg::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    const AdminApp* app = GetAdminApp();
    // The code below takes `front()` of the language codes, which needs at least one entry.
    if (app == nullptr || app->ApplicationNames.empty() || app->LanguageCodes.empty()) {
        vorla::ShowMessage(this, "IDE_FAILED_TO_OPEN_DIALOG", "");
        EndDialog(win::cmd::Cancel);
        return true;
    }
    names_ = app->ApplicationNames;
    descriptions_ = app->ApplicationDescriptions;
    // The list loop reads a description for each name; with five names and three descriptions the
    // last two become empty.
    descriptions_.resize(names_.size());
    sheets_.resize(names_.size());
    if (const std::vector<std::string> icons = ProgramIconFiles(kProgramAdministration); !icons.empty())
        win::SetWindowIconFile(*this, icons.front());
    // Just below the parent's top-left corner, its size kept.
    if (const win::Window* parent = ParentWindow()) {
        const win::Rect p = parent->WindowRect();
        const win::Rect r = WindowRect();
        // With the parent at left 100, top 50 the dialog goes to left 106, top 94.
        Move(win::Rect{p.left + 6, p.top + 44, p.left + 6 + r.Width(), p.top + 44 + r.Height()});
    }
    if (auto* box = dynamic_cast<win::ComboBox*>(Item(kLanguage))) {
        for (const std::string& name : app->LanguageNames)
            box->AddString(name);
        box->SetCurSel(0);
    }
    languageIndex_ = 0;
    languageCode_ = app->LanguageCodes.front();
    if (auto* list = dynamic_cast<win::ReportList*>(Item(kModules))) {
        vorla::TextTable* texts = vorla::GetTextTable();
        // For a list 300 wide the columns get 100 and 195, five less than the whole.
        const int w = list->WindowRect().Width() / 3;
        list->InsertColumn(0, texts != nullptr ? texts->GetControlText(Name(), "ColCaption", "Module", "") : "", w);
        list->InsertColumn(1, texts != nullptr ? texts->GetControlText(Name(), "ColCaption", "Descript", "") : "",
                           2 * w - 5);
        for (std::size_t i = 0; i < names_.size(); ++i) {
            const int line = list->InsertItem(static_cast<int>(i), names_[i]);
            list->SetItemText(line, 1, descriptions_[i]);
        }
        // A module's name or description wider than its share takes room from the other
        // column; where the list cannot hold both whole, it scrolls across.
        KeepColumnTextsWhole(*list, {w, 2 * w - 5});
        list->SetItemState(0, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
        list->SetFocus();
        return false;  // the focus stays where it was put
    }
    return result;
}

// Handles three states of the module's slot: a visible sheet comes to the front, a hidden one is
// shown again as it was left, and otherwise a new sheet is made.
void MainLngManagerDlg::OpenSelected() {
    const auto* list = dynamic_cast<const win::ReportList*>(Item(kModules));
    const int line = list != nullptr ? list->GetNextSelected() : -1;
    const AdminApp* app = GetAdminApp();
    if (line < 0 || app == nullptr)
        return;
    selectedModule_ = line;
    std::string caption = names_[static_cast<std::size_t>(line)];
    if (languageIndex_ >= 0 && languageIndex_ < static_cast<int>(app->LanguageNames.size()))
        caption += "  (" + app->LanguageNames[static_cast<std::size_t>(languageIndex_)] + ")";
    std::unique_ptr<CModulSheet>& slot = sheets_[static_cast<std::size_t>(line)];
    // A visible sheet is already in `openSheets_`, so it must not be counted again.
    if (slot && slot->IsWindow() && slot->IsVisible()) {
        slot->BringToTop();
        slot->SetFocus();
        return;
    }
    if (slot && slot->IsWindow()) {
        slot->Show(true);
        slot->SetFocus();
        // `OnSheetClosed` took this sheet out of the count, so showing it again puts it back.
        ++openSheets_;
        SetLanguageBoxEnabled();
        return;
    }
    // The sheet gets the language code at construction, which is why `ChooseLanguage` discards the
    // kept sheets before it sets another code.
    slot = std::make_unique<CModulSheet>(line, names_[static_cast<std::size_t>(line)], languageCode_, caption, this);
    slot->Load();
    if (!slot->CreateModeless()) {
        // An empty slot lets the next OK try again from the start; the count has not been raised
        // yet.
        slot.reset();
        return;
    }
    slot->Show(true);
    ++openSheets_;
    SetLanguageBoxEnabled();
}

// Only the count changes here; the sheet stays in its slot, where `AskAboutChanges` still finds
// it.
void MainLngManagerDlg::OnSheetClosed(CModulSheet*) {
    if (openSheets_ > 0)
        --openSheets_;
    SetLanguageBoxEnabled();
}

void MainLngManagerDlg::SetLanguageBoxEnabled() {
    if (win::Window* box = Item(kLanguage))
        box->Enable(openSheets_ == 0);
}

// Goes through hidden sheets as well as visible ones. Sheets saved before a later question is
// cancelled stay saved.
bool MainLngManagerDlg::AskAboutChanges() {
    for (auto& sheet : sheets_) {
        if (!sheet || !sheet->HasUnsavedChanges())
            continue;
        switch (vorla::ShowMessage(this, "IDS_SAVE_CHANGES_YNC", "")) {
            case 1:
                if (!sheet->Save())
                    return false;  // the failure was shown; nothing is dropped
                break;
            // The changes stay in the sheet for now; the callers drop them with `DiscardSheets`
            // once every question is answered.
            case 2: break;
            default: return false;
        }
    }
    return true;
}

// Empties the slots but keeps their number, so module indexes remain valid.
void MainLngManagerDlg::DiscardSheets() {
    for (auto& sheet : sheets_)
        sheet.reset();
    openSheets_ = 0;
    SetLanguageBoxEnabled();
}

// False for an index outside the languages, such as the -1 of a box without a selection, and when
// the user cancels. Choosing the current language again asks nothing and keeps the sheets.
bool MainLngManagerDlg::ChooseLanguage(int index) {
    const AdminApp* app = GetAdminApp();
    if (app == nullptr || index < 0 || index >= static_cast<int>(app->LanguageCodes.size()))
        return false;
    auto* box = dynamic_cast<win::ComboBox*>(Item(kLanguage));
    if (index != languageIndex_ && !AskAboutChanges()) {
        // The box already shows the new choice; going from 0 to 2 and cancelling sets it back to
        // 0.
        if (box != nullptr)
            box->SetCurSel(languageIndex_);
        return false;
    }
    if (index != languageIndex_)
        DiscardSheets();
    languageIndex_ = index;
    languageCode_ = app->LanguageCodes[static_cast<std::size_t>(index)];
    // Set before the focus moves to the list, because leaving the box runs `CheckTypedLanguage` on
    // its text.
    if (box != nullptr)
        box->SetCurSel(index);
    if (win::Window* list = Item(kModules))
        list->SetFocus();
    return true;
}

// Compares the whole text exactly, including case. An unknown name is reported and the first
// language is chosen instead.
void MainLngManagerDlg::CheckTypedLanguage() {
    const AdminApp* app = GetAdminApp();
    const win::Window* box = Item(kLanguage);
    if (app == nullptr || box == nullptr)
        return;
    const std::string typed = box->Text();
    for (const std::string& name : app->LanguageNames)
        if (name == typed)
            return;
    ReportSystemError(this, "IDE_INCORRECT_LANGUAGE", 0, typed);
    ChooseLanguage(0);
    // `ChooseLanguage` can be refused by the user, so the box is set to whichever language is now
    // in force.
    if (auto* combo = dynamic_cast<win::ComboBox*>(Item(kLanguage)))
        combo->SetCurSel(languageIndex_);
}

void MainLngManagerDlg::OnCancel() {
    if (!AskAboutChanges())
        return;
    // The sheets are destroyed before the base class handles the cancel.
    DiscardSheets();
    ABaseDialog::OnCancel();
}

bool MainLngManagerDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kLanguage && code == win::notify::ComboSelChange) {
        if (const auto* box = dynamic_cast<const win::ComboBox*>(Item(kLanguage)))
            ChooseLanguage(box->GetCurSel());
        return true;
    }
    // The text is checked on leaving the box, so a half-typed name raises no message.
    if (id == kLanguage && code == win::notify::ComboKillFocus) {
        CheckTypedLanguage();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

bool MainLngManagerDlg::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (static_cast<int>(header.idFrom) == kModules && header.code == win::notify::DblClick) {
        OpenSelected();
        return true;
    }
    return ABaseDialog::OnNotify(header, result);
}

void RunLanguageManager(win::Window* parent) {
    MainLngManagerDlg dialog(parent);
    dialog.DoModal();
}

}  // namespace vorla::admin
