#include "murek/orders/SearchBars.h"

#include <algorithm>

#include "core/ClientSettings.h"
#include "forms/AExpand_Combo.h"
#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Message.h"
#include "platform/win/Styles.h"

namespace vorla::murek {

namespace {

std::string Trimmed(std::string text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    text = text.substr(start);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string Packed(std::string text, std::size_t length) {
    std::erase(text, ' ');
    std::erase(text, '\t');
    if (text.size() > length)
        text.resize(length);
    return text;
}

}  // namespace

int SearchTextLength(const std::string& indexCode) {
    if (IsNumberIndex(indexCode))
        return 10;
    if (indexCode.rfind("BIB-", 0) == 0)
        return 200;
    return 35;
}

bool IsNumberIndex(const std::string& indexCode) { return indexCode == "BIB-SYS" || indexCode == "ADM-SYS"; }

// --- Order and serial bars -----------------------------------------------------------------------

IndexSearchBar::IndexSearchBar(const char* name, int goId, const char* bitmap, const char* listName,
                               int settingLength, bool digitsRule)
    : AppToolBar(name, false),
      goId_(goId),
      bitmap_(bitmap),
      listName_(listName),
      settingLength_(settingLength),
      digitsRule_(digitsRule) {
    // A stored code counts only when it has a character: an empty one (or a settings file
    // without the key) keeps the order number index.
    ReadProgramGuiSysSetting(Name(), "IndexCode", "ON", storedCode_, settingLength_ + 1, 1, 0);
}

void IndexSearchBar::FillButtons(std::vector<ToolBarButtonRecord>& records) {
    records.push_back({kBitmapFieldId, "", 0, 0, 1, false});
    records.push_back({0, "", 1, 0, 1, false});
    records.push_back({kComboFieldId, "", 2, 0, 1, false});
    records.push_back({kEditFieldId, "", 3, 0, 1, false});
    records.push_back({goId_, "Go.bmp", 4, 0, 0, true});
    records.push_back({0, "", 5, 0, 1, false});
    records.push_back({kInfoFieldId, "", 6, 0, 1, false});
}

bool IndexSearchBar::CreateFields(const std::string& library) {
    if (CreateBitmapField(ButtonImagePath(bitmap_)) == nullptr)
        return false;
    combo_ = CreateComboField(library.c_str(), listName_, "", 0, 0);
    if (combo_ == nullptr)
        return false;
    combo_->SelectCode(storedCode_);
    edit_ = CreateEditField(200, true, 0);
    if (edit_ == nullptr)
        return false;
    if (CreateInfoField() == nullptr)
        return false;
    SetToolTip("Go", goId_);
    ApplyIndexRules();
    return true;
}

std::string IndexSearchBar::IndexCode() const {
    if (combo_ != nullptr && combo_->IsWindow()) {
        const std::string code = combo_->SelectedCode();
        if (!code.empty())
            return Trimmed(code);
    }
    return storedCode_;
}

std::string IndexSearchBar::SearchText(std::size_t length) const {
    if (edit_ == nullptr)
        return {};
    std::string text = Trimmed(edit_->Text());
    if (text.size() > length)
        text.resize(length);
    return text;
}

void IndexSearchBar::SetIndexCode(const std::string& code) {
    storedCode_ = code;
    if (combo_ != nullptr && combo_->IsWindow())
        combo_->SelectCode(code);
    ApplyIndexRules();
}

void IndexSearchBar::SetLibrary(const std::string& library) {
    if (combo_ == nullptr || !combo_->IsWindow())
        return;
    const std::string code = IndexCode();
    combo_->SetListSource("", library.c_str());
    combo_->SelectCode(code);
    ApplyIndexRules();
}

void IndexSearchBar::ApplyIndexRules() {
    if (edit_ == nullptr || !edit_->IsWindow())
        return;
    const std::string code = IndexCode();
    if (code == appliedCode_ && !appliedCode_.empty())
        return;
    appliedCode_ = code;
    edit_->SetLimitText(SearchTextLength(code));
    if (digitsRule_) {
        if (IsNumberIndex(code))
            edit_->ModifyStyle(0, win::style::EditNumber);
        else
            edit_->ModifyStyle(win::style::EditNumber, 0);
    }
}

bool IndexSearchBar::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kComboFieldId && code == win::notify::ComboSelChange)
        ApplyIndexRules();
    return AppToolBar::OnCommand(id, code, control, result);
}

void IndexSearchBar::SaveIndexCode() {
    const std::string code = IndexCode();
    if (!code.empty())
        WriteProgramGuiSysSetting(Name(), "IndexCode", code.substr(0, static_cast<std::size_t>(settingLength_)));
}

// --- Invoice bar ---------------------------------------------------------------------------------

void InvoiceBar::FillButtons(std::vector<ToolBarButtonRecord>& records) {
    records.push_back({kBitmapFieldId, "", 0, 0, 1, false});
    records.push_back({0, "", 1, 0, 1, false});
    records.push_back({kExpandFieldId, "", 2, 0, 1, false});
    records.push_back({kEditFieldId, "", 3, 0, 1, false});
    records.push_back({kGo, "Go.bmp", 4, 0, 0, true});
    records.push_back({0, "", 5, 0, 1, false});
    records.push_back({kInfoFieldId, "", 6, 0, 1, false});
}

bool InvoiceBar::CreateFields(const std::string&) {
    if (CreateBitmapField(ButtonImagePath("InvoiceBar.bmp")) == nullptr)
        return false;
    vendor_ = CreateExpandEditField(static_cast<int>(kVendorLength), 0, true, -1, kPickVendor);
    if (vendor_ == nullptr)
        return false;
    vendor_->SetLimitText(static_cast<int>(kVendorLength));
    invoice_ = CreateEditField(static_cast<int>(kInvoiceLength), true, 0);
    if (invoice_ == nullptr)
        return false;
    invoice_->SetLimitText(static_cast<int>(kInvoiceLength));
    if (CreateInfoField() == nullptr)
        return false;
    SetToolTip("Go", kGo);
    return true;
}

std::string InvoiceBar::VendorCode() const {
    return vendor_ != nullptr ? Packed(vendor_->Text(), kVendorLength) : std::string();
}

std::string InvoiceBar::InvoiceNumber() const {
    return invoice_ != nullptr ? Packed(invoice_->Text(), kInvoiceLength) : std::string();
}

}  // namespace vorla::murek
