/*
 * Edits the interface language list directly in the three parallel arrays of AdminApp (codes,
 * names, directions), so a row of the list box and an index into the arrays are the same number.
 * Adding takes two presses of Add: the first appends an empty entry and notes it in pending_,
 * typing fills that entry and works out commitReady_, and the second checks the code, saves the
 * list and creates the files. Changes to committed rows are saved by their own buttons. OnCommand
 * brings the control notifications in, and OnSelChange sets buttons and edits from the selected
 * row. The end of the file registers the language tools' commands.
 */
#include "vorlaadm/languages/ConvLngDlg.h"

#include <algorithm>

#include "LanguageTemplates.h"
#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/Template.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "shell/ABaseApp.h"
#include "vorlaadm/languages/DictionaryDlg.h"
#include "vorlaadm/languages/ErrorNavigator.h"
#include "vorlaadm/languages/LanguageReport.h"
#include "vorlaadm/languages/MainLngManagerDlg.h"

namespace vorla::admin {

namespace win = vorla::win;

void RegisterLanguageTemplates() {
    // The initializer of a static local runs once, so later calls, such as one from each dialog
    // constructor, add no second template source.
    static const bool done = [] {
        win::Templates().AddSource("vorlaadm_languages", vorla::templates::LanguageTemplates());
        return true;
    }();
    (void)done;
}

namespace {

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Conv_lng.dat holds three-character codes; a two-letter code is filled with a blank.
std::string PaddedCode(const std::string& code) {
    // Trailing blanks go first, so "EN" and "EN " both become "EN ", while "ENG" stays as it is.
    // An empty code becomes three blanks, and a longer one is not cut.
    std::string padded = TrimRight(code);
    if (padded.size() < 3)
        padded.resize(3, ' ');
    return padded;
}

// Without a text table the attribute name itself serves as the text, so a caption is not left
// blank.
std::string ConvText(const char* control, const char* attribute) {
    vorla::TextTable* texts = vorla::GetTextTable();
    return texts != nullptr ? texts->GetControlText("ConvLng", control, attribute, "") : attribute;
}

}  // namespace

// The comma expression registers the templates before the base constructor receives the template
// number.
CConvLngDlg::CConvLngDlg(win::Window* parent)
    : ABaseDialog(parent, "ConvLng", (RegisterLanguageTemplates(), kConvLngTemplate)) {
    AddGroupBox(6174);
    AddStatic(6173);
    for (int id : {6175, 6176, 6177, 6178})
        AddStatic(id);
    AddPlainListBox(kList);
    AddEdit(kCode, 3);
    AddEdit(kName, 0);
    AddRadioButton(kLtoR);
    AddRadioButton(kRtoL);
    for (int id : {kAdd, kModify, kDelete, kDefaultLang, kUpdate, static_cast<int>(win::cmd::Cancel), 9})
        AddButton(id);
}

// The dialog needs at least one module and one language. Otherwise it reports and ends itself with
// Cancel before the list is touched.
bool CConvLngDlg::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    AdminApp* app = GetAdminApp();
    if (app == nullptr || app->ApplicationNames.empty() || app->LanguageCodes.empty()) {
        vorla::ShowMessage(this, "IDE_FAILED_TO_OPEN_DIALOG", "");
        EndDialog(win::cmd::Cancel);
        return true;
    }
    modules_ = app->ApplicationNames;
    if (const std::vector<std::string> icons = ProgramIconFiles(kProgramAdministration); !icons.empty())
        win::SetWindowIconFile(*this, icons.front());
    // Must come before OnSelChange below, which asks templates_ whether a template is present when
    // it sets the Update button.
    templates_.LoadAll(modules_);
    EnableItem(kModify, false);
    FillList(0);
    OnSelChange();
    return result;
}

void CConvLngDlg::EnableItem(int id, bool on) {
    if (win::Window* w = Item(id))
        w->Enable(on);
}

void CConvLngDlg::SetCaption(int id, const char* attribute, const std::string& suffix) {
    if (win::Window* w = Item(id))
        w->SetText(ConvText("Btn", attribute) + suffix);
}

// Gives -1 when the list is missing, and callers treat a negative value as no selection.
int CConvLngDlg::Selected() const {
    const auto* list = dynamic_cast<const win::ListBox*>(Item(kList));
    return list != nullptr ? list->GetCurSel() : -1;
}

// Rebuilds the whole list from the arrays. A missing direction shows as "L" and a missing name as
// blank. Edits and buttons are not touched, so callers that need them to follow the new selection
// call OnSelChange afterwards.
void CConvLngDlg::FillList(int select) {
    auto* list = dynamic_cast<win::ListBox*>(Item(kList));
    const AdminApp* app = GetAdminApp();
    if (list == nullptr || app == nullptr)
        return;
    list->ResetContent();
    for (std::size_t i = 0; i < app->LanguageCodes.size(); ++i) {
        const std::string direction = i < app->LanguageDirections.size() ? app->LanguageDirections[i] : "L";
        const std::string name = i < app->LanguageNames.size() ? app->LanguageNames[i] : "";
        list->AddString(app->LanguageCodes[i] + std::string(8, ' ') + direction + std::string(8, ' ') + name);
        // Row i must be entry i, so the list box has to keep insertion order: the handlers use the
        // selected row directly as an array index. The pending entry is marked with 1.
        list->SetItemData(static_cast<int>(i), static_cast<int>(i) == pending_ ? 1 : 0);
    }
    // With 3 entries and select 5, row 2 is chosen; with no entries the value becomes -1.
    if (select >= list->GetCount())
        select = list->GetCount() - 1;
    list->SetCurSel(select);
}

std::string CConvLngDlg::CodeValue() const {
    const win::Window* w = Item(kCode);
    return w != nullptr ? w->Text() : std::string();
}

std::string CConvLngDlg::NameValue() const {
    const win::Window* w = Item(kName);
    return w != nullptr ? w->Text() : std::string();
}

// Setting an edit's text raises the same change notification as typing. filling_ makes
// OnCodeOrNameChange ignore it; without that, merely selecting a row would turn Modify on. A
// direction other than "R" counts as left to right.
void CConvLngDlg::ShowValues(const std::string& code, const std::string& name, const std::string& direction) {
    filling_ = true;
    if (win::Window* w = Item(kCode))
        w->SetText(code);
    if (win::Window* w = Item(kName))
        w->SetText(name);
    if (auto* r = dynamic_cast<win::Button*>(Item(kRtoL)))
        r->SetCheck(direction == "R" ? 1 : 0);
    if (auto* l = dynamic_cast<win::Button*>(Item(kLtoR)))
        l->SetCheck(direction == "R" ? 0 : 1);
    filling_ = false;
}

// Derives the button states from the selected row and pending_. With three entries and entry 2
// pending, row 0 has Delete, Default, Update and Add all off, while row 2 has Delete on, and Add
// on once commitReady_ is set.
void CConvLngDlg::OnSelChange() {
    const int sel = Selected();
    const AdminApp* app = GetAdminApp();
    if (sel < 0 || app == nullptr)
        return;
    const auto index = static_cast<std::size_t>(sel);
    const bool several = app->LanguageCodes.size() > 1;
    // While a language is pending only it may be deleted (discarded), and no line moves.
    EnableItem(kDelete, several && (pending_ < 0 || sel == pending_));
    EnableItem(kDefaultLang, several && pending_ < 0);
    const std::string code = app->LanguageCodes[index];
    // ENG can be updated only while a template is present; for other codes the button depends on
    // pending_ alone. The trim lets a blank-filled code compare correctly.
    EnableItem(kUpdate, pending_ < 0 && (TrimRight(code) != "ENG" || templates_.TemplatePresent()));
    if (win::Window* update = Item(kUpdate))
        update->SetText(ConvText("Btn", "Update1") + "  " + code + "\n  " + ConvText("Btn", "Update2"));
    if (pending_ < 0)
        EnableItem(kAdd, true);
    else
        EnableItem(kAdd, sel == pending_ && commitReady_);
    ShowValues(code, index < app->LanguageNames.size() ? app->LanguageNames[index] : "",
               index < app->LanguageDirections.size() ? app->LanguageDirections[index] : "L");
}

// Works in two ways. For a committed row the typed text stays in the edits until OnModify takes
// it, and here only the buttons change. For the pending row each change goes into the array at
// once, and the readiness for Add is worked out again.
void CConvLngDlg::OnCodeOrNameChange(bool name) {
    if (filling_)
        return;
    const int sel = Selected();
    AdminApp* app = GetAdminApp();
    if (sel < 0 || app == nullptr)
        return;
    if (sel != pending_) {
        EnableItem(kModify, true);
        EnableItem(kAdd, false);
        if (name && pending_ < 0)
            EnableItem(kDefaultLang, true);
        return;
    }
    EnableItem(kModify, false);
    const auto index = static_cast<std::size_t>(sel);
    if (name)
        app->LanguageNames[index] = NameValue();
    else
        app->LanguageCodes[index] = CodeValue();
    // FillList alone is used because OnSelChange would write the edits through ShowValues while
    // the user is typing in them.
    FillList(sel);
    // Ready means a code that is not blank and a name that is not empty, so "D" with "Deutsch" is
    // enough here. The stricter test of the code follows in OnAdd through CheckCode.
    commitReady_ = !TrimRight(app->LanguageCodes[index]).empty() && !app->LanguageNames[index].empty();
    SetCaption(kAdd, commitReady_ ? "AddFiles" : "Add");
    EnableItem(kAdd, commitReady_);
}

// Shows the blank-filled form on leaving the field, "EN" as "EN ". filling_ keeps this from
// counting as an edit, so the array does not receive the padded text here; OnAdd and OnModify pad
// for themselves.
void CConvLngDlg::OnCodeKillFocus() {
    const std::string code = CodeValue();
    filling_ = true;
    if (win::Window* w = Item(kCode))
        w->SetText(PaddedCode(code));
    filling_ = false;
}

// The counterpart of OnCodeKillFocus: the filler blank is taken off again so that it does not
// stand in the way of typing.
void CConvLngDlg::OnCodeSetFocus() {
    const int sel = Selected();
    if (sel < 0)
        return;
    filling_ = true;
    if (win::Window* w = Item(kCode))
        w->SetText(TrimRight(CodeValue()));
    filling_ = false;
    EnableItem(sel == pending_ ? kModify : kAdd, false);
}

// Writes the direction into the array at once for both kinds of row, unlike the code and name of a
// committed row, which wait in the edits. The pending row is redrawn directly; for a committed row
// Modify is offered.
void CConvLngDlg::OnDirection(bool rightToLeft) {
    const int sel = Selected();
    AdminApp* app = GetAdminApp();
    if (sel < 0 || app == nullptr)
        return;
    app->LanguageDirections[static_cast<std::size_t>(sel)] = rightToLeft ? "R" : "L";
    if (sel == pending_) {
        EnableItem(kModify, false);
        FillList(sel);
    } else {
        EnableItem(kModify, true);
        EnableItem(kAdd, false);
    }
}

// Turns each refusal of CheckLanguageCode into its message, after which the switch leads to the
// one false at the end. Callers pass the position of the row the code belongs to, together with
// which the whole current list is examined.
bool CConvLngDlg::CheckCode(const std::string& code, std::size_t index) {
    const AdminApp* app = GetAdminApp();
    const std::vector<std::string> codes = app != nullptr ? app->LanguageCodes : std::vector<std::string>{};
    switch (CheckLanguageCode(code, codes, index)) {
        case LanguageCodeCheck::Usable: return true;
        case LanguageCodeCheck::Unusable: vorla::ShowMessage(this, "IDE_LANGUAGE_CODE_UNUSABLE", "s", {code}); break;
        case LanguageCodeCheck::Template: vorla::ShowMessage(this, "IDE_LANGUAGE_CODE_TEMPLATE", "s", {code}); break;
        case LanguageCodeCheck::Duplicate:
            vorla::ShowMessage(this, "IDE_LANGUAGE_CODE_DUPLICATE", "s", {code});
            break;
        case LanguageCodeCheck::TooMany:
            vorla::ShowMessage(this, "IDE_TOO_MANY_LANGUAGES", "d", {std::to_string(kMaxLanguages)});
            break;
    }
    return false;
}

// Called after a save so that the session's language list is loaded again and follows the arrays
// edited here.
void CConvLngDlg::Reload() {
    if (LanguageList* list = GetLanguageList())
        list->Load();
}

// One button, two stages: commitReady_ decides whether this press starts a new entry or commits
// the pending one. While an entry is pending but incomplete, the press does nothing more than
// change the Cancel caption.
void CConvLngDlg::OnAdd() {
    AdminApp* app = GetAdminApp();
    if (app == nullptr)
        return;
    SetCaption(win::cmd::Cancel, "Close");
    if (!commitReady_) {
        if (pending_ >= 0)
            return;
        if (app->LanguageCodes.size() >= static_cast<std::size_t>(kMaxLanguages)) {
            vorla::ShowMessage(this, "IDE_TOO_MANY_LANGUAGES", "d", {std::to_string(kMaxLanguages)});
            return;
        }
        adding_ = true;
        EnableItem(kAdd, false);
        EnableItem(kDefaultLang, false);
        // The three arrays must grow together, or the shared index would point at different
        // languages. With 4 languages listed the new entry gets index 4, which becomes pending_.
        app->LanguageCodes.emplace_back();
        app->LanguageDirections.emplace_back("L");
        app->LanguageNames.emplace_back();
        pending_ = static_cast<int>(app->LanguageCodes.size()) - 1;
        FillList(pending_);
        OnSelChange();
        if (win::Window* code = Item(kCode))
            code->SetFocus();
        return;
    }
    // pending_ cannot be -1 here: commitReady_ is set only for the pending row, and OnAdd and
    // OnDelete clear it along with pending_.
    const auto index = static_cast<std::size_t>(pending_);
    const std::string code = PaddedCode(app->LanguageCodes[index]);
    if (!CheckCode(code, index))
        return;  // stays pending: nothing is saved or made
    app->LanguageCodes[index] = code;
    // A result of 0 is a failed save. pending_ and commitReady_ are still set, so Add can simply
    // be pressed again, and no files have been made for a language that is not in the list.
    if (app->SaveLanguageList(this) == 0)
        return;
    Reload();
    // The dialog takes no input while the files are made, so the arrays and pending_ cannot be
    // changed from its controls meanwhile.
    Enable(false);
    CreateLanguageFiles(templates_, code, this);
    Enable(true);
    SetCaption(kAdd, "Add");
    commitReady_ = false;
    adding_ = false;
    // pending_ is cleared before the list is filled, so the row loses its mark and OnSelChange
    // enables the buttons again; the copy keeps the row number for the selection.
    const int committed = pending_;
    pending_ = -1;
    FillList(committed);
    OnSelChange();
}

// Takes the edits over into the selected committed row. The pending row is refused because its
// edits already go straight into the arrays. The code is padded before the check, so the checked
// and the stored form are the same.
void CConvLngDlg::OnModify() {
    const int sel = Selected();
    AdminApp* app = GetAdminApp();
    if (sel < 0 || app == nullptr || sel == pending_)
        return;
    const auto index = static_cast<std::size_t>(sel);
    const std::string code = PaddedCode(CodeValue());
    if (!CheckCode(code, index))
        return;
    const auto* rtl = dynamic_cast<const win::Button*>(Item(kRtoL));
    app->LanguageCodes[index] = code;
    app->LanguageNames[index] = NameValue();
    app->LanguageDirections[index] = rtl != nullptr && rtl->GetCheck() != 0 ? "R" : "L";
    FillList(sel);
    // A language still being added is not in the file until Add commits it (checked).
    const bool saved = pending_ >= 0 ? app->SaveLanguageList(this, static_cast<std::size_t>(pending_)) != 0
                                     : app->SaveLanguageList(this) != 0;
    if (!saved)
        return;
    Reload();
    SetCaption(win::cmd::Cancel, "Close");
    EnableItem(kModify, false);
    EnableItem(kAdd, pending_ < 0);
}

// The default-language button has id 1, the standard OK id, and OnCommand does not handle it, so
// its click arrives here through the base class. The base OnOK is not called, so the dialog stays
// open. The button's state is tested because an OK command need not come from a click.
void CConvLngDlg::OnOK() {
    win::Window* button = Item(kDefaultLang);
    AdminApp* app = GetAdminApp();
    const int sel = Selected();
    if (button == nullptr || !button->IsEnabled() || !button->IsVisible() || app == nullptr || pending_ >= 0 ||
        app->LanguageCodes.size() < 2 || sel < 0)
        return;
    const auto index = static_cast<std::size_t>(sel);
    if (TrimRight(app->LanguageCodes[index]).empty())
        return;
    // The copies are taken before an empty name is replaced by the code, so a failed save undoes
    // that as well.
    const auto codes = app->LanguageCodes;
    const auto names = app->LanguageNames;
    const auto directions = app->LanguageDirections;
    if (app->LanguageNames[index].empty())
        app->LanguageNames[index] = app->LanguageCodes[index];
    SetCaption(win::cmd::Cancel, "Close");
    // Moves one element to the front and keeps the order of the rest: with A B C D and index 2 the
    // result is C A B D. All three arrays need the same move to stay parallel.
    auto toFront = [index](std::vector<std::string>& v) {
        std::string moved = v[index];
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(index));
        v.insert(v.begin(), std::move(moved));
    };
    toFront(app->LanguageCodes);
    toFront(app->LanguageNames);
    toFront(app->LanguageDirections);
    if (app->SaveLanguageList(this) == 0) {
        // The file keeps the former order, and so do the arrays and the list.
        app->LanguageCodes = codes;
        app->LanguageNames = names;
        app->LanguageDirections = directions;
        return;
    }
    // Read after the move, so this is the new default, which also becomes the current language of
    // the session.
    app->CurrentLanguage = app->LanguageCodes.front();
    FillList(0);
    OnSelChange();
}

// Also reached from the Delete key in PreTranslateMessage, which does not look at the button, so
// the button's state is tested here.
void CConvLngDlg::OnDelete() {
    win::Window* button = Item(kDelete);
    AdminApp* app = GetAdminApp();
    if (button == nullptr || !button->IsEnabled() || !button->IsVisible() || app == nullptr ||
        app->LanguageCodes.size() < 2)
        return;
    SetCaption(win::cmd::Cancel, "Close");
    const int sel = Selected();
    // The pending entry has not been saved, so it is dropped from memory without a question and
    // without a save. The selection goes to the row above it.
    if (pending_ >= 0) {
        const auto index = static_cast<std::size_t>(pending_);
        app->LanguageCodes.erase(app->LanguageCodes.begin() + static_cast<std::ptrdiff_t>(index));
        app->LanguageNames.erase(app->LanguageNames.begin() + static_cast<std::ptrdiff_t>(index));
        app->LanguageDirections.erase(app->LanguageDirections.begin() + static_cast<std::ptrdiff_t>(index));
        const int before = pending_ > 0 ? pending_ - 1 : 0;
        pending_ = -1;
        commitReady_ = false;
        adding_ = false;
        SetCaption(kAdd, "Add");
        FillList(before);
        OnSelChange();
        EnableItem(kAdd, true);
        if (win::Window* list = Item(kList))
            list->SetFocus();
        return;
    }
    // Answer 3 leaves everything as it is, answer 1 removes the language's files as well, and
    // another answer only takes the language off the list.
    const int answer = vorla::ShowMessage(this, "IDS_DELETE_ALL_LNG_FILES", "");
    if (answer == 3 || sel < 0)
        return;
    const auto index = static_cast<std::size_t>(sel);
    const auto codes = app->LanguageCodes;
    const auto names = app->LanguageNames;
    const auto directions = app->LanguageDirections;
    // Kept as a copy, because the entry is gone from the arrays by the time the files are removed.
    const std::string code = codes[index];
    app->LanguageCodes.erase(app->LanguageCodes.begin() + static_cast<std::ptrdiff_t>(index));
    app->LanguageNames.erase(app->LanguageNames.begin() + static_cast<std::ptrdiff_t>(index));
    app->LanguageDirections.erase(app->LanguageDirections.begin() + static_cast<std::ptrdiff_t>(index));
    // The list is saved first: a language that stays listed keeps its files.
    if (app->SaveLanguageList(this) == 0) {
        app->LanguageCodes = codes;
        app->LanguageNames = names;
        app->LanguageDirections = directions;
        return;
    }
    Reload();
    // Another entry of the same code still uses its directories.
    const bool stillListed =
        std::any_of(app->LanguageCodes.begin(), app->LanguageCodes.end(),
                    [&](const std::string& other) { return TrimRight(other) == TrimRight(code); });
    if (answer == 1 && !stillListed)
        RemoveLanguageFiles(modules_, code);
    // Selects the row above the deleted one; after deleting row 0 the new row 0 is selected.
    FillList(sel > 0 ? sel - 1 : 0);
    OnSelChange();
}

// Works with the stored code, not with text still waiting in the edit, and checks it before the
// update uses it. The list itself is not changed.
void CConvLngDlg::OnUpdate() {
    const int sel = Selected();
    const AdminApp* app = GetAdminApp();
    if (sel < 0 || app == nullptr || pending_ >= 0)
        return;
    SetCaption(win::cmd::Cancel, "Close");
    const std::string code = app->LanguageCodes[static_cast<std::size_t>(sel)];
    if (CheckCode(code, static_cast<std::size_t>(sel)))
        UpdateLanguage(templates_, code, this);
}

// With an entry pending, answer 3 keeps the dialog open. Answer 1 keeps the entry only if it is
// complete, its code passes the check and the save succeeds; in the remaining cases the entry is
// dropped.
void CConvLngDlg::OnCancel() {
    AdminApp* app = GetAdminApp();
    if (pending_ >= 0 && app != nullptr) {
        const int answer = vorla::ShowMessage(this, "IDS_SAVE_CHANGES_YNC", "");
        if (answer == 3)
            return;
        const auto index = static_cast<std::size_t>(pending_);
        bool keep = false;
        if (answer == 1 && commitReady_) {
            // Only a complete language with a code that may name directories is written.
            const std::string code = PaddedCode(app->LanguageCodes[index]);
            if (CheckCode(code, index)) {
                app->LanguageCodes[index] = code;
                keep = app->SaveLanguageList(this) != 0;
                Reload();
            }
        }
        // The arrays belong to AdminApp and outlive the dialog, so an entry left behind would
        // appear as an ordinary language the next time.
        if (!keep) {
            app->LanguageCodes.erase(app->LanguageCodes.begin() + static_cast<std::ptrdiff_t>(index));
            app->LanguageNames.erase(app->LanguageNames.begin() + static_cast<std::ptrdiff_t>(index));
            app->LanguageDirections.erase(app->LanguageDirections.begin() + static_cast<std::ptrdiff_t>(index));
        }
        pending_ = -1;
    }
    ABaseDialog::OnCancel();
}

bool CConvLngDlg::PreTranslateMessage(win::Message& message) {
    if (message.id == win::msg::KeyDown) {
        const win::Window* list = Item(kList);
        const bool inList = list != nullptr && list->HasFocus();
        if (message.wParam == win::vk::Return) {
            // Enter never makes a language the default; in the list it commits the
            // pending language once it is complete.
            if (inList && pending_ >= 0 && Selected() == pending_ && commitReady_)
                OnAdd();
            return true;
        }
        // The focus test leaves the Delete key to the edits, where it erases characters instead of
        // languages.
        if (message.wParam == win::vk::Delete && inList && Selected() >= 0)
            OnDelete();
    }
    return ABaseDialog::PreTranslateMessage(message);
}

// Default language and Cancel are not handled here: their commands go on to the base class, which
// leads to OnOK and OnCancel.
bool CConvLngDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelChange();
        return true;
    }
    if (id == kCode || id == kName) {
        switch (code) {
            case win::notify::EditChange: OnCodeOrNameChange(id == kName); return true;
            case win::notify::EditKillFocus:
                if (id == kCode)
                    OnCodeKillFocus();
                return true;
            // Entering either edit follows one rule: on the pending row Modify goes off, because
            // its text is stored directly, and on another row Add goes off.
            case win::notify::EditSetFocus:
                if (id == kCode)
                    OnCodeSetFocus();
                else if (Selected() >= 0)
                    EnableItem(Selected() == pending_ ? kModify : kAdd, false);
                return true;
            default: break;
        }
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kAdd: OnAdd(); return true;
            case kModify: OnModify(); return true;
            case kDelete: OnDelete(); return true;
            case kUpdate: OnUpdate(); return true;
            case kLtoR: OnDirection(false); return true;
            case kRtoL: OnDirection(true); return true;
            default: break;
        }
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void RunConvLngDlg(win::Window* parent) {
    CConvLngDlg dialog(parent);
    dialog.DoModal();
}

void RegisterLanguageCommands() {
    RegisterAdminDialog(admincmd::ConvLng, [](CMainFrame& frame) { RunConvLngDlg(&frame); });
    RegisterAdminDialog(admincmd::LanguageManager, [](CMainFrame&) { RunLanguageManager(nullptr); });
    RegisterAdminDialog(admincmd::ReportLng, [](CMainFrame&) { RunReportLng(nullptr); });
    RegisterAdminDialog(admincmd::CommonDictionary, [](CMainFrame&) { RunDictionaryDlg(nullptr); });
    RegisterErrorNavigator();
}

}  // namespace vorla::admin
