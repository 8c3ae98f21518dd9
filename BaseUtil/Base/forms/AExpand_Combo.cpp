// The expand combo.
#include "forms/AExpand_Combo.h"

#include "core/TextTable.h"
#include "forms/VorlaButton.h"

using namespace vorla::win;

namespace {
// Fills a combo box from the rows of source_ and translates between the selected entry and a row's
// key (column 0), description (column 1) and code (column 2). Rows are put into source_ first and
// become entries in Fill, which needs a window and leaves entry 0 selected. Entry numbers run one
// ahead of row numbers whenever mode_ adds a first entry. SelectCode may append one temporary
// entry behind the rows; temporary_ remembers it, and SelectedCode and SelectedKey read it back
// from there.
std::string EmptyLineText(const char* attribute) {
    vorla::TextTable* table = vorla::GetTextTable();
    return table != nullptr ? table->GetControlText("VorlaControl", "EmptyLine", attribute, "")
                            : std::string();
}
}  // namespace

AExpand_Combo::AExpand_Combo(int controlId, const char* libraryCode, std::string_view listName,
                             const char* filter, int cacheFlag, int firstEntryMode)
    : VorlaComboBox(controlId),
      source_(libraryCode != nullptr ? libraryCode : "", listName, filter != nullptr ? filter : "",
              cacheFlag),
      mode_(firstEntryMode) {
    // Only the rows are fetched here; they become entries when OnCreate or SetupControl calls
    // Fill.
    source_.LoadWithStoredLibrary();
}

AExpand_Combo::AExpand_Combo(int controlId, const char* libraryCode, std::string_view listName,
                             const std::vector<CodeListSource::Row>& rows, int firstEntryMode)
    : VorlaComboBox(controlId),
      source_(libraryCode != nullptr ? libraryCode : "", listName, "", 0),
      mode_(firstEntryMode) {
    for (const auto& row : rows) {
        source_.AddRow(row);
    }
}

const MessageMap& AExpand_Combo::ClassMessageMap() {
    static const MessageMap map{&VorlaComboBox::ClassMessageMap(),
                                {
                                    MapMessage(msg::Create, &AExpand_Combo::OnCreate),
                                }};
    return map;
}

LResult AExpand_Combo::OnCreate(WParam, LParam) {
    // The base handling of the creation message runs first, so that Fill adds its entries to a
    // list that is set up.
    LResult r = Default();
    Fill();
    return r;
}

void AExpand_Combo::SetupControl(Window&) {
    Fill();
}

void AExpand_Combo::Fill() {
    if (!IsWindow()) {
        return;
    }
    // ResetContent takes the temporary entry away with all others, so its marker must go too;
    // otherwise RemoveTemporary would later delete the last real row.
    temporary_.reset();
    ResetContent();
    switch (mode_) {
        case kAllEntry:
            AddEntry(EmptyLineText("All"), nullptr);
            break;
        case kNoneEntry:
            AddEntry(EmptyLineText("None"), nullptr);
            break;
        case kEmptyEntry:
            AddEntry("", nullptr);
            break;
        default:
            break;
    }
    for (const auto& row : source_.Rows()) {
        AddEntry(CodeListSource::ShownText(row), nullptr);
    }
    SetCurSel(0);
}

void AExpand_Combo::Reload() {
    // Without a running frame there is no library to ask for: the entries, the selection
    // and a temporary entry stay as they are.
    if (!source_.Load()) {
        return;
    }
    Fill();
    if (IsWindow()) {
        Invalidate();
    }
}

void AExpand_Combo::ReloadForLibrary() {
    // A list tied to a fixed library does not depend on the current one and keeps its entries and
    // selection.
    if (source_.FollowsCurrentLibrary()) {
        Reload();
    }
}

void AExpand_Combo::SetListSource(const char* filter, const char* libraryCode) {
    source_.SetFilter(filter);
    source_.SetLibrary(libraryCode);
    Reload();
}

void AExpand_Combo::UseListSource(const char* filter, const char* libraryCode) {
    // Returning here also keeps the selection and a temporary entry, which a successful reload
    // would reset.
    if (source_.HoldsListFor(filter, libraryCode)) {
        return;
    }
    SetListSource(filter, libraryCode);
}

void AExpand_Combo::SetListName(const char* name) {
    if (name == nullptr) {
        return;
    }
    source_.SetListName(name);
    Reload();
}

void AExpand_Combo::SetTitle(std::string_view name) {
    source_.SetListName(name);
    // Without a name there is nothing to load, and the rows of the previous list must not stay
    // behind under the new, empty name.
    if (source_.ListName().empty()) {
        source_.ClearRows();
    } else {
        source_.LoadWithStoredLibrary();
    }
    Fill();
    if (IsWindow()) {
        Invalidate();
    }
}

void AExpand_Combo::RemoveTemporary() {
    if (!temporary_) {
        return;
    }
    temporary_.reset();
    // This relies on the temporary entry being the last one: SelectCode appends it, and Fill,
    // which adds the other entries, starts from an empty list.
    RemoveLastEntry();
}

bool AExpand_Combo::SelectRow(std::size_t column, std::string_view text) {
    const auto& rows = source_.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i][column] == text) {
            // With a first entry, row 3 is entry 4; without one it is entry 3.
            SetCurSel(EntryOfRow(i));
            return true;
        }
    }
    return false;
}

void AExpand_Combo::SelectCode(std::string_view code) {
    // The old temporary entry goes first, so there is at most one, and it is gone even when the
    // new code is found in the list.
    RemoveTemporary();
    // An empty code means the first entry where there is one; without it, an empty code is looked
    // up like any other.
    if (HasFirstEntry() && code.empty()) {
        SetCurSel(0);
        return;
    }
    if (SelectRow(2, code)) {
        return;
    }
    int index = AddEntry(code, nullptr);
    if (index >= 0) {
        // The marker is set only once the entry was really added, because RemoveTemporary deletes
        // an entry whenever it is set.
        temporary_ = std::string(code);
        SetCurSel(index);
    }
}

void AExpand_Combo::SelectKey(std::string_view key) {
    // With a first entry, an empty key goes straight to entry 0, even if a row has an empty key.
    // An unknown key also ends there; no temporary entry is made.
    if ((mode_ == kNoFirstEntry || !key.empty()) && SelectRow(0, key)) {
        return;
    }
    SetCurSel(0);
}

// Unlike SelectCode, this shows entry 0 for an unknown code and leaves an existing temporary entry
// in the list.
void AExpand_Combo::SelectCodeOrFirst(std::string_view code) {
    if ((mode_ == kNoFirstEntry || !code.empty()) && SelectRow(2, code)) {
        return;
    }
    SetCurSel(0);
}

std::string AExpand_Combo::SelectedCode() const {
    if (!IsWindow()) {
        return {};
    }
    const int sel = GetCurSel();
    const int first = HasFirstEntry() ? 1 : 0;
    // This covers both the first entry and no selection (-1), which each stand for no code.
    if (sel < first) {
        return {};
    }
    const auto row = static_cast<std::size_t>(sel - first);
    if (row < source_.Rows().size()) {
        return source_.Rows()[row][2];
    }
    // Behind the rows only the temporary entry can follow. With a first entry and 3 rows it is
    // entry 4, giving row number 4 - 1 = 3, just past the last row.
    return temporary_ && sel == GetCount() - 1 ? *temporary_ : std::string();
}

std::string AExpand_Combo::SelectedKey() const {
    if (!IsWindow()) {
        return {};
    }
    const int sel = GetCurSel();
    const int first = HasFirstEntry() ? 1 : 0;
    if (sel < first) {
        return {};
    }
    const auto row = static_cast<std::size_t>(sel - first);
    if (row < source_.Rows().size()) {
        return source_.Rows()[row][0];
    }
    // A temporary entry has no key of its own, so its code is returned in place of one.
    return temporary_ && sel == GetCount() - 1 ? *temporary_ : std::string();
}

void AExpand_Combo::GetSelectedCode(char* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) {
        return;
    }
    CopyTextToBuffer(SelectedCode(), buffer, capacity);
}

bool AExpand_Combo::HasCode(std::string_view code) const {
    for (const auto& row : source_.Rows()) {
        if (row[2] == code) {
            return true;
        }
    }
    return false;
}

bool AExpand_Combo::HasKey(std::string_view key) const {
    // Unlike HasCode, this answers false until the window exists and has entries, even if the rows
    // are already loaded.
    if (!IsWindow() || GetCount() == 0) {
        return false;
    }
    for (const auto& row : source_.Rows()) {
        if (row[0] == key) {
            return true;
        }
    }
    return false;
}

std::string AExpand_Combo::GetDescription(std::string_view code) const {
    for (const auto& row : source_.Rows()) {
        if (row[2] == code) {
            return CodeListSource::ShownText(row);
        }
    }
    return std::string(code);
}

std::string AExpand_Combo::FindCodeByDescription(std::string_view description) const {
    for (const auto& row : source_.Rows()) {
        if (row[1] == description) {
            // A row without a code is represented by its description; a description that no row
            // has is returned unchanged below.
            return row[2].empty() ? row[1] : row[2];
        }
    }
    return std::string(description);
}

void AExpand_Combo::ValidateCode(std::string& code) const {
    if (HasCode(code)) {
        return;
    }
    // An unknown code is replaced by the first row's: with codes A and B, "X" becomes "A". Without
    // rows it becomes empty.
    code = source_.Rows().empty() ? std::string() : source_.Rows().front()[2];
}
