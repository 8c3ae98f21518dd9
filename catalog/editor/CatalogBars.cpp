#include "catalog/editor/CatalogBars.h"

#include <algorithm>

#include "core/ClientSettings.h"
#include "forms/AExpand_Combo.h"
#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/FieldUtils.h"

namespace vorla::catalog {

namespace win = vorla::win;

namespace {

std::string Trimmed(std::string text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    text.erase(0, start);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string PackedFieldText(std::string_view text, std::size_t limit) {
    std::string packed(text.substr(0, limit));
    std::erase(packed, ' ');
    std::erase(packed, '\t');
    return packed;
}

long RecordBarNumber(std::string_view text) {
    const std::string packed = PackedFieldText(text, RecordBar::kReadLength);
    return FieldToLong(packed.c_str(), 9);
}

std::string ItemBarKey(std::string_view text, bool packSpaces) {
    std::string key(text.substr(0, CatalogItemBar::kReadLength));
    const std::size_t start = key.find_first_not_of(' ');
    key = start == std::string::npos ? std::string() : key.substr(start);
    if (packSpaces)
        std::erase(key, ' ');
    return key;
}

// --- RecordBar -------------------------------------------------------------------------------------

void RecordBar::FillButtons(std::vector<ToolBarButtonRecord>& records) {
    records.push_back({kBitmapFieldId, "", 0, 0, 1, false});
    records.push_back({0, "", 1, 0, 1, false});
    records.push_back({kEditFieldId, "", 2, 0, 1, false});
    records.push_back({kGo, "Go.bmp", 3, 0, 0, true});
    records.push_back({0, "", 4, 0, 1, false});
    records.push_back({kInfoFieldId, "", 5, 0, 1, false});
}

bool RecordBar::CreateFields() {
    if (CreateBitmapField(ButtonImagePath("RecordBar.bmp")) == nullptr)
        return false;
    number_ = CreateEditField(static_cast<int>(kLength), true, 0);
    if (number_ == nullptr)
        return false;
    number_->SetLimitText(static_cast<int>(kLength));
    if (CreateInfoField() == nullptr)
        return false;
    SetToolTip("Go", kGo);
    return true;
}

// --- CatalogItemBar --------------------------------------------------------------------------------

CatalogItemBar::CatalogItemBar() : AppToolBar("CatalogItemBar", false) {
    ReadProgramGuiSysSetting(Name(), "IndexCode", "ADM-SYS", saved_, static_cast<int>(kMaxIndexCode) + 1, 1, 0);
    saved_ = Trimmed(saved_);
}

void CatalogItemBar::FillButtons(std::vector<ToolBarButtonRecord>& records) {
    records.push_back({kBitmapFieldId, "", 0, 0, 1, false});
    records.push_back({0, "", 1, 0, 1, false});
    records.push_back({kComboFieldId, "", 2, 0, 1, false});
    records.push_back({kExpandFieldId, "", 3, 0, 1, false});
    records.push_back({kGo, "Go.bmp", 4, 0, 0, true});
    records.push_back({0, "", 5, 0, 1, false});
    records.push_back({kInfoFieldId, "", 6, 0, 1, false});
}

bool CatalogItemBar::CreateFields(const std::string& library, const std::string& admLibrary) {
    if (CreateBitmapField(ButtonImagePath("CatalogItemBar.bmp")) == nullptr)
        return false;
    combo_ = CreateComboField(library.c_str(), "ITEM-SEARCH", "", 1, 0);
    // Without its index list the bar stays without key field: nothing to look up by.
    if (combo_ == nullptr)
        return true;
    SelectSavedIndex();
    key_ = CreateExpandEditField(static_cast<int>(kLength), 0, false, -1, kList);
    if (key_ == nullptr)
        return false;
    key_->SetLimitText(static_cast<int>(kLength));
    key_->SetAutoInput("AutoInputItemBarcode", admLibrary.c_str(), 2);
    if (CreateInfoField() == nullptr)
        return false;
    SetToolTip("Go", kGo);
    return true;
}

std::string CatalogItemBar::IndexCode() const {
    if (combo_ != nullptr && combo_->IsWindow()) {
        const std::string code = Trimmed(combo_->SelectedCode());
        if (!code.empty())
            return code;
    }
    return saved_;
}

void CatalogItemBar::SelectSavedIndex() {
    if (combo_ == nullptr || !combo_->IsWindow())
        return;
    // A saved code the list does not hold leaves the first entry selected.
    if (combo_->GetCount() > 0 && combo_->HasCode(saved_))
        combo_->SelectCode(saved_);
    else
        combo_->SetCurSel(0);
}

void CatalogItemBar::FollowLibraries(const std::string& library, const std::string& admLibrary) {
    if (key_ != nullptr && key_->IsWindow())
        key_->SetAutoInputText(admLibrary.c_str());
    if (combo_ == nullptr || !combo_->IsWindow())
        return;
    const std::string code = IndexCode();
    combo_->SetListSource("", (admLibrary.empty() ? library : admLibrary).c_str());
    if (!code.empty())
        saved_ = code;
    SelectSavedIndex();
}

const win::MessageMap& CatalogItemBar::ClassMessageMap() {
    static const win::MessageMap map{&AppToolBar::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Destroy, &CatalogItemBar::OnDestroyMessage)}};
    return map;
}

win::LResult CatalogItemBar::OnDestroyMessage(win::WParam, win::LParam) {
    SaveIndexCode();
    return 0;
}

void CatalogItemBar::SaveIndexCode() {
    std::string code;
    if (combo_ != nullptr && combo_->IsWindow())
        code = Trimmed(combo_->SelectedCode()).substr(0, 23);
    WriteProgramGuiSysSetting(Name(), "IndexCode", code);
}

}  // namespace vorla::catalog
