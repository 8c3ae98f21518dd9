/*
 * Runs the borrowing and lending search bars with one class whose differences lie in two constant
 * specs. The constructor reads the remembered index code, CreateFields selects it in the combo,
 * and saving writes the current choice back. Whether the edit field forces upper case follows the
 * selected index, so each path here that changes the selection ends in ApplyCaseRule. Accessors
 * test that their field's window exists, and so can be called before creation or after destruction
 * of the window.
 */
#include "norrel/desk/SearchBars.h"

#include <algorithm>

#include "core/ClientSettings.h"
#include "forms/AExpand_Combo.h"
#include "forms/VorlaEdit.h"

namespace vorla::norrel {

namespace {

// The inner pair names the indexes whose values keep the case in which they were typed.
constexpr SearchBarSpec kBorrowing{"BorrowingBar", "BorrowingBar.bmp", "BORROWING_SEARCH", 255, 4520, 2056,
                                   {"REQUEST-REF", "REQUEST-ADD-NO"}, "B-BORROW", "F-BORROW", "BORROW", 0};
constexpr SearchBarSpec kLending{"LendingBar", "LendingBar.bmp", "LENDING_SEARCH", 200, 4521, 2057,
                                 {"REQUEST-REQNO", "REQUEST-SYSID"}, "B-LEND", "F-LEND", "LEND", 1};

std::string Trimmed(std::string text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return {};
    text.erase(0, start);
    // At least one other character is left at this point, so the search finds a position. Blanks
    // inside the text stay, unlike in Value().
    text.erase(text.find_last_not_of(" \t") + 1);
    return text;
}

}  // namespace

const SearchBarSpec& BorrowingBarSpec() { return kBorrowing; }
const SearchBarSpec& LendingBarSpec() { return kLending; }

bool IsUnsafeQueryValue(const std::string& value) {
    return value.find_first_of("()=") != std::string::npos;
}

// Index "X", value "dog", side "LEND" and unit "U1" give "X=(dog) and WIT=LEND and WIU=U1". The
// value goes in unescaped, so a parenthesis or equals sign in it would alter the structure of the
// query; IsUnsafeQueryValue detects these characters and has to be called separately.
std::string BibSetQuery(const std::string& index, const std::string& value, const char* side,
                        const std::string& unit) {
    return index + "=(" + value + ") and WIT=" + side + " and WIU=" + unit;
}

InterlibraryBar::InterlibraryBar(const SearchBarSpec& spec) : AppToolBar(spec.name, false), spec_(spec) {
    std::string code;
    ReadProgramGuiSysSetting(spec_.name, "IndexCode", "REQUEST-NO", code, kIndexLength + 1, 1, 0);
    creationIndex_ = Trimmed(code).substr(0, kIndexLength);
}

InterlibraryBar::~InterlibraryBar() {
    // After an explicit save the window may be gone, and saving again would replace the stored
    // code with an empty one.
    if (!saved_)
        SaveIndexCode();
}

void InterlibraryBar::FillButtons(std::vector<ToolBarButtonRecord>& records) {
    records.push_back({kBitmapFieldId, "", 0, 0, 1, false});
    records.push_back({0, "", 1, 0, 1, false});
    records.push_back({kComboFieldId, "", 2, 0, 1, false});
    records.push_back({kEditFieldId, "", 3, 0, 1, false});
    records.push_back({spec_.goId, "Go.bmp", 4, 0, 0, true});
    records.push_back({0, "", 5, 0, 1, false});
    records.push_back({kInfoFieldId, "", 6, 0, 1, false});
}

// A missing bitmap or info field makes creation fail; a missing combo or edit field does not.
bool InterlibraryBar::CreateFields(const std::string& library) {
    if (CreateBitmapField(ButtonImagePath(spec_.bitmap)) == nullptr)
        return false;
    combo_ = CreateComboField(library.c_str(), spec_.listName, "", 0, 0);
    if (combo_ != nullptr)
        combo_->SelectCode(creationIndex_);
    edit_ = CreateEditField(spec_.valueLength, true, 0);
    if (edit_ != nullptr)
        edit_->SetLimitText(spec_.valueLength);
    if (CreateInfoField() == nullptr)
        return false;
    if (edit_ != nullptr) {
        SetToolTip("Go", spec_.goId);
        // Comes after the combo selection above, because the rule reads the code selected there.
        ApplyCaseRule();
    }
    return true;
}

std::string InterlibraryBar::IndexCode() const {
    if (combo_ == nullptr || !combo_->IsWindow())
        return {};
    return Trimmed(combo_->SelectedCode()).substr(0, kIndexLength);
}

std::string InterlibraryBar::Value() const {
    if (edit_ == nullptr || !edit_->IsWindow())
        return {};
    std::string text = edit_->Text();
    // Blanks go from the inside too, so "12 34" becomes "1234". This precedes the length cut, so
    // blanks do not use up the limit.
    std::erase(text, ' ');
    std::erase(text, '\t');
    if (text.size() > static_cast<std::size_t>(spec_.valueLength))
        text.resize(static_cast<std::size_t>(spec_.valueLength));
    return text;
}

void InterlibraryBar::SelectIndex(const std::string& code) {
    if (combo_ != nullptr && combo_->IsWindow())
        combo_->SelectCode(code);
    ApplyCaseRule();
}

void InterlibraryBar::SetValue(const std::string& text) {
    if (edit_ != nullptr && edit_->IsWindow())
        edit_->SetText(text);
}

void InterlibraryBar::SetLibrary(const std::string& library) {
    if (combo_ == nullptr || !combo_->IsWindow())
        return;
    // The list is switched first so that the code is looked up among the new library's entries.
    // The selection returns to the index read at construction, not to the user's latest choice.
    combo_->SetListSource("", library.c_str());
    combo_->SelectCode(creationIndex_);
    ApplyCaseRule();
}

void InterlibraryBar::ApplyCaseRule() {
    if (edit_ == nullptr || !edit_->IsWindow())
        return;
    const std::string code = IndexCode();
    // Skips the work when the index is unchanged, for instance when a close-up follows a selection
    // change. An empty code is not skipped and leads to upper case.
    if (code == appliedIndex_ && !code.empty())
        return;
    appliedIndex_ = code;
    const bool asTyped = code == spec_.asTyped[0] || code == spec_.asTyped[1];
    SetEditUpperCase(!asTyped);
}

bool InterlibraryBar::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kComboFieldId && (code == win::notify::ComboSelChange || code == win::notify::ComboCloseUp))
        ApplyCaseRule();
    // The base class still receives the notification after the case rule has run.
    return AppToolBar::OnCommand(id, code, control, result);
}

void InterlibraryBar::Clear() { SetFieldText("", ""); }

void InterlibraryBar::FocusEdit() {
    if (edit_ != nullptr && edit_->IsWindow())
        edit_->SetFocus();
}

// Has to run while the combo window exists to keep the choice; without the window an empty code is
// written.
void InterlibraryBar::SaveIndexCode() {
    saved_ = true;
    WriteProgramGuiSysSetting(spec_.name, "IndexCode", combo_ != nullptr && combo_->IsWindow() ? IndexCode() : "");
}

}  // namespace vorla::norrel
