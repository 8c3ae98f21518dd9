// The sort dialog of the brief view.
#include "search/SearchSort.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "platform/win/Controls.h"
#include "requests/FindServices.h"
#include "search/FindDlg.h"

using namespace vorla::win;

namespace {

// Presets the dialog from the sort choice stored for the set's database, keeps OK disabled while
// neither list has a key, and on OK has the server sort the set. The choice is stored as one text,
// two keys and an order letter joined by commas; ParseSortChoice and FormatSortChoice are the two
// ends of that format and must change together. It is written only after the server has accepted
// the sort, so a failed sort leaves the remembered choice as it was.
constexpr std::string_view kSection = "SearchSort";
constexpr std::string_view kSortCodes = "SEARCH-SORT-CODES";
constexpr std::string_view kNoKey = "^";

std::string KeyOrNone(const std::string& part) {
    return part == kNoKey ? std::string() : part;
}

}  // namespace

SortChoice ParseSortChoice(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Allowing start to equal the size makes a trailing comma yield an empty last part: "AU,"
    // gives "AU" and "". After the last part start is size + 1, which ends the loop. An empty text
    // gives no parts.
    while (!text.empty() && start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    SortChoice choice;
    if (!parts.empty())
        choice.first = KeyOrNone(parts[0]);
    if (parts.size() >= 2)
        choice.second = KeyOrNone(parts[1]);
    // Only an exact "A" in third place means ascending; a missing part means descending. So
    // "^,TI,A" gives no first key, second key "TI" and ascending order.
    choice.ascending = parts.size() >= 3 && parts[2] == "A";
    return choice;
}

std::string FormatSortChoice(const SortChoice& choice) {
    // Writes an empty key as the mark that KeyOrNone turns back into an empty one. Keys must hold
    // no comma, since the text is split at each one.
    const auto part = [](const std::string& key) { return key.empty() ? std::string(kNoKey) : key; };
    return part(choice.first) + "," + part(choice.second) + "," + (choice.ascending ? "A" : "D");
}

// The comma expression calls RegisterSearchTemplates before the base class receives the template
// number. set_ is a copy, so the dialog does not depend on the caller's object.
SearchSort::SearchSort(Window* parent, const vorla::requests::ResultSetInfo& set)
    : ABaseDialog(parent, "SearchSort", (RegisterSearchTemplates(), kSearchSortTemplate)), set_(set) {
    for (int id : {kFirstKey, kSecondKey}) {
        AddExpandCombo(id, set_.libraryCode.c_str(), kSortCodes, set_.databaseCode.c_str(), 0,
                       AExpand_Combo::kNoneEntry);
    }
    AddStatic(kFirstLabel);
    AddStatic(kSecondLabel);
    AddGroupBox(kOrderGroup);
    AddRadioButton(kAscending);
    AddRadioButton(kDescending);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

bool SearchSort::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (set_.libraryCode.empty()) {
        EndDialog(cmd::Cancel);
        return r;
    }
    std::string remembered;
    ::ReadCommonGuiSysSetting(kSection, set_.databaseCode, "", remembered, 100, 1, 0);
    const SortChoice choice = ParseSortChoice(remembered);
    if (auto* first = dynamic_cast<AExpand_Combo*>(Child(kFirstKey));
        first != nullptr && !choice.first.empty())
        first->SelectCode(choice.first);
    if (auto* second = dynamic_cast<AExpand_Combo*>(Child(kSecondKey));
        second != nullptr && !choice.second.empty())
        second->SelectCode(choice.second);
    if (auto* ascending = dynamic_cast<Button*>(Child(kAscending)))
        ascending->SetCheck(choice.ascending ? 1 : 0);
    if (auto* descending = dynamic_cast<Button*>(Child(kDescending)))
        descending->SetCheck(choice.ascending ? 0 : 1);
    // Comes last because it reads the selections made above.
    UpdateOk();
    return r;
}

void SearchSort::UpdateOk() {
    auto* first = dynamic_cast<ComboBox*>(Child(kFirstKey));
    auto* second = dynamic_cast<ComboBox*>(Child(kSecondKey));
    // An index of 0 or below counts as no key. A key in either list is enough, so the second list
    // may be used alone.
    const bool none =
        first != nullptr && second != nullptr && first->GetCurSel() <= 0 && second->GetCurSel() <= 0;
    if (Window* ok = Child(cmd::Ok))
        ok->Enable(!none);
}

bool SearchSort::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if ((id == kFirstKey || id == kSecondKey) && code == notify::ComboSelChange) {
        UpdateOk();
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void SearchSort::OnOK() {
    Window* ok = Child(cmd::Ok);
    // Checked here as well, so a call that arrives while OK is disabled or hidden sends nothing.
    if (ok == nullptr || !ok->IsEnabled() || !ok->IsVisible())
        return;
    SortChoice choice;
    if (auto* first = dynamic_cast<AExpand_Combo*>(Child(kFirstKey)))
        choice.first = first->SelectedCode();
    if (auto* second = dynamic_cast<AExpand_Combo*>(Child(kSecondKey)))
        choice.second = second->SelectedCode();
    auto* ascending = dynamic_cast<Button*>(Child(kAscending));
    choice.ascending = ascending != nullptr && ascending->GetCheck() != 0;

    vorla::requests::RequestResult result;
    vorla::BeginServerWait();
    vorla::requests::C1021Request::Instance().Execute(result, set_.libraryCode, set_.setNumber,
                                                      choice.ascending ? "A" : "D", choice.first,
                                                      choice.second, "");
    vorla::EndServerWait();
    // A failed sort returns without EndDialog, so the dialog stays open with its selections for
    // another try.
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    ::WriteCommonGuiSysSetting(kSection, set_.databaseCode, FormatSortChoice(choice));
    EndDialog(cmd::Ok);
}
