/*
 * Builds the search toolbars and turns what is typed in them into index codes, search texts and
 * invoice keys. In the index bars the chosen code governs the edit: a combo change, a new code or
 * a new library ends in ApplyIndexRules, which sets its length and digit style. In the invoice bar
 * the vendor code is the key of the invoice-number list, and changes reach the owner through its
 * handlers. CreateFields makes the fields; until then the getters answer with the stored code or
 * an empty string.
 */
#include "murek/orders/SearchBars.h"

#include <algorithm>

#include "core/ClientSettings.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/FontTable.h"
#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Message.h"
#include "platform/win/Styles.h"

namespace vorla::murek {

namespace {

// Only spaces count, so a tab at either end stays. Text of nothing but spaces returns early,
// because substr would throw on npos.
std::string Trimmed(std::string text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    text = text.substr(start);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Blanks and tabs go wherever they stand, and before the cut, so they use up none of the length:
// with length 5, "AB 12 34" becomes "AB1234" and then "AB123".
std::string Packed(std::string text, std::size_t length) {
    std::erase(text, ' ');
    std::erase(text, '\t');
    if (text.size() > length)
        text.resize(length);
    return text;
}

}  // namespace

// The number codes are tested first because "BIB-SYS" also starts with "BIB-" and would otherwise
// get 200 instead of 10. The prefix must stand at the very start of the code.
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

// The combo wins while it has a window and a selection. Otherwise the stored code answers, which
// covers the time before the fields exist.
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
    // Stored before the combo is asked, so that IndexCode still returns this code if the combo
    // reports no selection.
    storedCode_ = code;
    if (combo_ != nullptr && combo_->IsWindow())
        combo_->SelectCode(code);
    ApplyIndexRules();
}

void IndexSearchBar::SetLibrary(const std::string& library) {
    if (combo_ == nullptr || !combo_->IsWindow())
        return;
    // Read before the list source changes, because IndexCode asks the combo for its present
    // selection.
    const std::string code = IndexCode();
    combo_->SetListSource("", library.c_str());
    combo_->SelectCode(code);
    ApplyIndexRules();
}

void IndexSearchBar::ApplyIndexRules() {
    if (edit_ == nullptr || !edit_->IsWindow())
        return;
    const std::string code = IndexCode();
    // An unchanged code leaves the edit alone. While appliedCode_ is empty the rules go through
    // even for an empty code, which gets length 35.
    if (code == appliedCode_ && !appliedCode_.empty())
        return;
    appliedCode_ = code;
    edit_->SetLimitText(SearchTextLength(code));
    if (digitsRule_) {
        // The style must also come off again; otherwise going from "ADM-SYS" to a text index would
        // leave the edit taking digits only.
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
    // The cut is 50 characters on the order bar and 20 on the serial bar, the same setting length
    // the constructor reads with. An empty code is not written, so an earlier setting stays.
    if (!code.empty())
        WriteProgramGuiSysSetting(Name(), "IndexCode", code.substr(0, static_cast<std::size_t>(settingLength_)));
}

// --- Invoice bar ---------------------------------------------------------------------------------

void InvoiceBar::FillButtons(std::vector<ToolBarButtonRecord>& records) {
    records.push_back({kBitmapFieldId, "", 0, 0, 1, false});
    records.push_back({0, "", 1, 0, 1, false});
    records.push_back({kExpandFieldId, "", 2, 0, 1, false});
    // This record only holds a place: CreateFields puts the invoice-number edit on its rectangle,
    // and PlaceOwnFields reads that rectangle again.
    records.push_back({kEditFieldId, "", 3, 0, 1, false});
    records.push_back({kGo, "Go.bmp", 4, 0, 0, true});
    records.push_back({0, "", 5, 0, 1, false});
    records.push_back({kInfoFieldId, "", 6, 0, 1, false});
}

InvoiceBar::InvoiceBar() : AppToolBar("InvoiceBar", false) {}

InvoiceBar::~InvoiceBar() {
    if (invoice_ && invoice_->IsWindow())
        invoice_->Destroy();
}

bool InvoiceBar::CreateFields(const std::string& library) {
    if (CreateBitmapField(ButtonImagePath("InvoiceBar.bmp")) == nullptr)
        return false;
    vendor_ = CreateExpandEditField(static_cast<int>(kVendorLength), 0, true, -1, kPickVendor);
    if (vendor_ == nullptr)
        return false;
    vendor_->SetLimitText(static_cast<int>(kVendorLength));
    // The invoice number takes the place of the bar's edit.
    const std::optional<win::Rect> rect = FieldRect(kEditFieldId);
    if (!rect)
        return false;
    invoice_ = std::make_unique<AExpandEdit>(this, kInvoiceFieldId, -static_cast<int>(kInvoiceLength), 1010,
                                             library.c_str(), kInvoiceListName, "", 0);
    namespace style = win::style;
    if (!invoice_->Create("edit", "", style::Child | style::Visible | style::Border | style::TabStop |
                                          style::EditAutoHScroll | style::EditUpperCase,
                          *rect, this, kInvoiceFieldId, style::ExClientEdge))
        return false;
    invoice_->SetFont(MakeWindowFont(), true);
    invoice_->SetLimitText(static_cast<int>(kInvoiceLength));
    invoice_->SetupControl(*this);
    if (invoice_->ListButton() != nullptr)
        invoice_->ListButton()->Enable(false);
    ApplyVendorKey();
    if (CreateInfoField() == nullptr)
        return false;
    SetToolTip("Go", kGo);
    return true;
}

void InvoiceBar::PlaceOwnFields() {
    if (!invoice_ || !invoice_->IsWindow())
        return;
    const std::optional<win::Rect> rect = FieldRect(kEditFieldId);
    if (!rect)
        return;
    // The list button keeps its room inside the place, on the reading side's end.
    const bool rtl = (ExStyle() & win::style::ExRtlReading) != 0;
    const win::Rect r = *rect;
    // Edit and button split the place without overlap. For a place from 100 to 220 and a button
    // width of 20, the edit takes 100 to 200 and the button 200 to 220; right to left, the button
    // takes 100 to 120 and the edit the rest.
    invoice_->Move(rtl ? win::Rect{r.left + kExpandButtonWidth, r.top, r.right, r.bottom}
                       : win::Rect{r.left, r.top, r.right - kExpandButtonWidth, r.bottom});
    if (ExpandListButton* button = invoice_->ListButton(); button != nullptr && button->IsWindow())
        button->Move(rtl ? win::Rect{r.left, r.top, r.left + kExpandButtonWidth, r.bottom}
                         : win::Rect{r.right - kExpandButtonWidth, r.top, r.right, r.bottom},
                     true);
}

void InvoiceBar::SetLibrary(const std::string& library) {
    if (invoice_)
        invoice_->SetExpandParams(nullptr, library.c_str());
}

void InvoiceBar::ApplyVendorKey() {
    if (invoice_)
        invoice_->SetExpandParams(VendorCode().c_str(), nullptr);
}

bool InvoiceBar::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kExpandFieldId && code == win::notify::EditChange) {
        // The list gets its new key before the owner's handler runs, so the handler finds it
        // already set. The message then goes on to the base class, while a taken invoice number
        // ends here.
        ApplyVendorKey();
        if (vendorChanged_)
            vendorChanged_();
    } else if (id == kInvoiceFieldId && code == win::notify::ValueTaken) {
        if (invoiceEntered_)
            invoiceEntered_();
        return true;
    }
    return AppToolBar::OnCommand(id, code, control, result);
}

std::string InvoiceBar::VendorCode() const {
    return vendor_ != nullptr ? Packed(vendor_->Text(), kVendorLength) : std::string();
}

std::string InvoiceBar::InvoiceNumber() const {
    return invoice_ != nullptr ? Packed(invoice_->Text(), kInvoiceLength) : std::string();
}

}  // namespace vorla::murek
