// One vendor record and the vendor's five addresses.
#include "picklists/VendorRecordDlg.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/WallClock.h"
#include "core/TextTable.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "picklists/VendorListDlg.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0114Record;
using vorla::requests::C0114Request;
using vorla::requests::C0143Record;
using vorla::requests::C0143Request;
using vorla::requests::C0167Request;
using vorla::requests::RequestResult;
using vorla::requests::VendorAddress;

// Only an exact "Y" copies the addresses; "y" or "Yes" counts as no. The constructor asks once,
// when a vendor is duplicated.
bool ReadDuplicateVendorAddresses() {
    std::string value;
    ReadCommonSetting("Vendor", "DuplicateAddress", "Y", value, 16, 1, 0);
    return value == "Y";
}

namespace {
constexpr int kCodeEditTemplate = 1011;
constexpr int kLabelOffset = 1000;  // a field's label is its id + 1000
constexpr int kOpenDate = 6012;
constexpr int kUpdateDate = 6357;
// The terms percentage is a Money value, which neither accessor of RecordField can reach, so it
// has no row in Fields(). The constructor, OnInitDialog, Show and ReadBack each treat it
// separately, and a change to field handling has to be repeated there.
constexpr int kTermsPercent = 6289;

// Text goes through the text accessor, Number and Letter through the number accessor. Letter is
// shown with two digits, 3 as "03", where Number shows "3".
enum class Kind { Text, Number, Letter };
// How a field is read from and written to the record.
struct RecordField {
    int id;
    int width;  // of the record field (and the edit)
    int screen;
    const char* list;  // code list, or null; "*D" and "*L" pick the list by vendor type
    // Must not collide with 0, 1 and 8, which the constructor gives to the two dates and the terms
    // percentage.
    int position;      // -1: none
    int group;         // C0167 group that may freeze it in modes 4 and 5; 0 none; 9 always frozen there
    Kind kind;
    // A row sets exactly one of the two accessors, the one its kind calls; calling the empty one
    // would throw std::bad_function_call.
    std::function<std::string&(C0114Record&)> text;
    std::function<long&(C0114Record&)> number;
};

// Each macro fills both accessor members at the end of a row, one with a lambda returning a
// reference into the record and the other with null. The reference lets Show read and ReadBack
// write through the same row.
#define TEXT(member) [](C0114Record& r) -> std::string& { return r.member; }, nullptr
#define NUMBER(member) nullptr, [](C0114Record& r) -> long& { return r.member; }

// This table drives the dialog: the constructor creates edits and labels from it, Show fills them,
// ReadBack collects them and OnInitDialog freezes them. A new plain field needs a row here and a
// label at its id + 1000. The table is built once, on first use.
const std::vector<RecordField>& Fields() {
    static const std::vector<RecordField> fields{
        {kVendorCodeEdit, 20, 0, nullptr, 32, 0, Kind::Text, TEXT(vendorCode)},
        {6032, 35, 0, nullptr, 27, 5, Kind::Text, TEXT(ediCode)},
        {6108, 3, 0, "VENDOR-EDI-CODE", 28, 5, Kind::Text, TEXT(ediCodeType)},
        {6361, 20, 0, nullptr, 30, 9, Kind::Text, TEXT(additionalVendorCode)},
        {6084, 150, 0, nullptr, 29, 9, Kind::Text, TEXT(vendorName)},
        {6556, 200, 0, nullptr, -1, 2, Kind::Text, TEXT(contacts[0])},
        {6242, 200, 0, nullptr, -1, 2, Kind::Text, TEXT(contacts[1])},
        {6259, 200, 0, nullptr, -1, 2, Kind::Text, TEXT(contacts[2])},
        {6260, 200, 0, nullptr, -1, 2, Kind::Text, TEXT(contacts[3])},
        {6262, 200, 0, nullptr, -1, 2, Kind::Text, TEXT(contacts[4])},
        {6266, 10, 0, nullptr, -1, 1, Kind::Text, TEXT(country)},
        {6230, 20, 0, nullptr, -1, 1, Kind::Text, TEXT(material)},
        {6213, 200, 0, nullptr, -1, 2, Kind::Text, TEXT(note)},
        {6268, 1, 1, nullptr, 7, 3, Kind::Text, TEXT(termsSign)},
        {6270, 2, 1, "VENDOR-DELIVERY-TYPE", 15, 6, Kind::Text, TEXT(deliveries[0])},
        {6742, 2, 1, "VENDOR-DELIVERY-TYPE", 16, 6, Kind::Text, TEXT(deliveries[1])},
        {6761, 2, 1, "VENDOR-DELIVERY-TYPE", 17, 6, Kind::Text, TEXT(deliveries[2])},
        {6775, 2, 1, "VENDOR-DELIVERY-TYPE", 18, 6, Kind::Text, TEXT(deliveries[3])},
        {6282, 2, 1, "VENDOR-DELIVERY-TYPE", 19, 6, Kind::Text, TEXT(deliveries[4])},
        {6734, 3, 1, nullptr, 9, 6, Kind::Number, NUMBER(delays[0])},
        {6753, 3, 1, nullptr, 10, 6, Kind::Number, NUMBER(delays[1])},
        {6770, 3, 1, nullptr, 11, 6, Kind::Number, NUMBER(delays[2])},
        {6781, 3, 1, nullptr, 12, 6, Kind::Number, NUMBER(delays[3])},
        {6695, 3, 1, nullptr, 13, 6, Kind::Number, NUMBER(delays[4])},
        {6347, 15, 1, nullptr, -1, 3, Kind::Text, TEXT(mainAccount)},
        {6263, 15, 1, nullptr, -1, 3, Kind::Text, TEXT(subAccount)},
        {6297, 50, 1, nullptr, -1, 3, Kind::Text, TEXT(account)},
        {6172, 2, 0, "VENDOR-STATUS", -1, 1, Kind::Text, TEXT(status)},
        {6059, 3, 0, "LANG", 2, 9, Kind::Text, TEXT(language)},
        {6355, 3, 1, "Z82-CURRENCY-NAME", 3, 9, Kind::Text, TEXT(currencies[0])},
        {6265, 3, 1, "Z82-CURRENCY-NAME", 4, 9, Kind::Text, TEXT(currencies[1])},
        {6356, 3, 1, "Z82-CURRENCY-NAME", 5, 9, Kind::Text, TEXT(currencies[2])},
        {6267, 3, 1, "Z82-CURRENCY-NAME", 6, 9, Kind::Text, TEXT(currencies[3])},
        {6699, 2, 1, "*D", 20, 4, Kind::Text, TEXT(defaultOrderDelivery)},
        {6705, 2, 1, "*L", 21, 4, Kind::Letter, NUMBER(leLetterFormat)},
        {6301, 2, 1, "MUREK_EDI_LETTER_TYPE", 23, 5, Kind::Letter, NUMBER(edLetterFormat)},
        {6299, 2, 1, "*L", 22, 4, Kind::Letter, NUMBER(liLetterFormat)},
        {6303, 5, 1, "MUREK_SEND_METHOD", 24, 4, Kind::Text, TEXT(leSendMethod)},
        {6591, 5, 1, "MUREK_EDI_SEND_METHOD", 26, 5, Kind::Text, TEXT(edSendMethod)},
        {6582, 5, 1, "MUREK_SEND_METHOD", 25, 4, Kind::Text, TEXT(liSendMethod)},
        {6205, 10, 0, nullptr, -1, 0, Kind::Text, TEXT(cataloguer)},
        {6905, 1, 1, "PLAIN_HTML", 33, 0, Kind::Text, TEXT(mailAttachment)},
    };
    return fields;
}
#undef TEXT
#undef NUMBER

// A name without a star, or null, passes through. "*D" becomes the delivery list of the type, so
// type 4 gets BIND_ORDER_DELIVERY; another starred name becomes the letter list, so type 3 gets
// NORREL_LETTER_TYPE.
const char* ListByType(const char* list, int vendorType) {
    if (list == nullptr || list[0] != '*')
        return list;
    if (list[1] == 'D') {
        return vendorType == 3   ? "NORREL_REQUEST_DELIVERY"
               : vendorType == 4 ? "BIND_ORDER_DELIVERY"
                                 : "MUREK_ORDER_DELIVERY";
    }
    return vendorType == 3   ? "NORREL_LETTER_TYPE"
           : vendorType == 4 ? "BIND_LETTER_TYPE"
                             : "MUREK_LETTER_TYPE";
}

// Hidden for the vendor type: an interlibrary supplier has no delivery types and only two
// delays; suppliers and binders have no EDI letter or send method.
bool HiddenForType(int id, int vendorType) {
    if (vendorType == 3) {
        for (int hidden : {6270, 6742, 6761, 6775, 6282, 6770, 6781, 6695}) {
            if (id == hidden)
                return true;
        }
    }
    return (vendorType == 3 || vendorType == 4) && (id == 6301 || id == 6591);
}

long Today() {
    return DateFormatter::DateNumberOf(vorla::WallClockNow());
}

void SetReadOnly(ABaseDialog& d, int id) {
    if (win::Window* w = d.Item(id))
        w->ModifyStyle(0, win::style::EditReadOnly);
}

std::string SectionOf(int vendorType) {
    return vendorType == 3 ? "SuppForm" : vendorType == 4 ? "BinderForm" : "VendorForm";
}

void SetTypeLetter(int vendorType) {
    C0114Request::Instance().SetVendorType(VendorType(vendorType).letter);
}
}  // namespace

const win::MessageMap& VendorRecordDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &AScreenDialog::ClassMessageMap(),
        {win::MapControl(win::notify::EditChange, kVendorCodeEdit, &VendorRecordDlg::OnCodeChange)}};
    return map;
}

// Loads its data before adding a control: first the freeze flags, then, except for a new vendor,
// the record. A failure in either is shown, its status goes out through result and record_ stays
// unset, so the dialog must not be run. sourceCode_ copies the caller's code because ReadBack
// later overwrites the buffer. The order unit is cut to five characters, and an empty permission
// means "N".
VendorRecordDlg::VendorRecordDlg(win::Window* parent, std::string_view library, int mode,
                                 std::string* codeBuffer, int vendorType, int& result,
                                 std::string_view orderUnit, std::string_view addPermission)
    : AScreenDialog(parent, SectionOf(vendorType), 2, (RegisterPickListTemplates(), kVendorRecordTemplate)),
      library_(library),
      mode_(mode),
      codeBuffer_(codeBuffer),
      vendorType_(vendorType),
      sourceCode_(codeBuffer != nullptr ? *codeBuffer : std::string()),
      orderUnit_(orderUnit.substr(0, std::min<std::size_t>(orderUnit.size(), 5))),
      addPermission_(addPermission.empty() ? std::string("N") : std::string(addPermission.substr(0, 1))) {
    result = 0;
    ClearStatusText();
    RequestResult out;
    vorla::BeginServerWait();
    C0167Request::Instance().Execute(out, library_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        result = out.status;
        return;
    }
    // Flags 1 to 6 land in slots 0 to 5, so a field of group 3 is governed by frozen_[2].
    for (int flag = 1; flag <= 6; ++flag)
        frozen_[static_cast<std::size_t>(flag - 1)] = C0167Request::Instance().Freezes(flag);
    auto& request = C0114Request::Instance();
    if (mode_ == kVendorNew) {
        record_ = vorla::requests::MakeRecord<C0114Record>();
        record_->openingDate = record_->updateDate = Today();
        record_->recordLetter = "L";
        record_->termsSign = "-";
        // A code left in the caller's buffer must not serve as the source of copied addresses in
        // OnOK.
        sourceCode_.clear();
    } else {
        // The type letter travels in every vendor-record call: set it for this dialog's
        // vendor type, not whatever an earlier list left.
        SetTypeLetter(vendorType_);
        vorla::BeginServerWait();
        // A new order-unit record starts from what GetVSa returns for the vendor; the unit itself
        // is sent only by New in OnOK. Of the other modes only the order-unit update names a unit
        // here, the rest read with an empty one.
        if (mode_ == kVendorOrderUnitNew) {
            request.GetVSa(out, library_, sourceCode_);
        } else {
            request.Get(out, library_, sourceCode_,
                        mode_ == kVendorOrderUnitUpdate ? orderUnit_ : std::string());
        }
        vorla::EndServerWait();
        if (out.status != 0) {
            vorla::ShowRequestError(parent, out, true);
            result = out.status;
            return;
        }
        record_ = request.OwnCopy();
        // The duplicate keeps the other fields but needs its own code and name. With the code
        // blank, OnCodeChange holds OK off until one is typed. sourceCode_ still names the
        // original, for its addresses.
        if (mode_ == kVendorDuplicate) {
            record_->vendorCode.clear();
            record_->vendorName.clear();
            duplicateAddresses_ = ReadDuplicateVendorAddresses();
        }
    }
    const char* lib = library_.c_str();
    // Hidden fields get their controls too, because Show and ReadBack run over the whole table
    // without asking what is visible; a value hidden for the vendor type thus goes back to the
    // server with the record.
    for (const RecordField& f : Fields()) {
        const char* list = ListByType(f.list, vendorType_);
        if (list != nullptr) {
            // Field 6905 gets a ten-character edit for a one-character record field; ReadBack
            // keeps the first character.
            AddExpandEdit(f.id, f.id == 6905 ? 10 : f.width, kCodeEditTemplate, lib, list, "");
        } else {
            AddEdit(f.id, f.width);
        }
        if (f.kind == Kind::Number) {
            if (auto* e = dynamic_cast<VorlaEdit*>(GetControl(f.id, 0)))
                e->SetEditMode(2);
        }
        AddStatic(f.id + kLabelOffset);
        const int screen = HiddenForType(f.id, vendorType_) ? kScreenAlwaysHidden : f.screen;
        SetControlScreenRaw(f.id, screen);
        SetControlScreenRaw(f.id + kLabelOffset, screen);
        if (f.position >= 0)
            SetControlPosition(f.id, f.position);
    }
    // Set up by hand for want of a row: on screen 1 like its sign in field 6268, and at position
    // 8, right after the sign's 7.
    AddEdit(kTermsPercent, 6);
    AddStatic(kTermsPercent + kLabelOffset);
    SetControlsScreen(1, {kTermsPercent, kTermsPercent + kLabelOffset, -1});
    SetControlPosition(kTermsPercent, 8);
    // Display only: ReadBack does not touch the dates, so the record is sent with those it was
    // loaded or created with.
    for (int id : {kOpenDate, kUpdateDate}) {
        AddDateDisplay(id);
        AddStatic(id + kLabelOffset);
        SetControlsScreen(0, {id, id + kLabelOffset, -1});
    }
    SetControlPosition(kOpenDate, 0);
    SetControlPosition(kUpdateDate, 1);
    AddStatic(kVendorStatusLine);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    SetStatusControl(kVendorStatusLine, 1);
}

VendorRecordDlg::~VendorRecordDlg() = default;

bool VendorRecordDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        std::string format = texts->GetDialogText(Name(), "Title", "s");
        if (format.empty())
            format = "%s";
        SetWindowTextAnsi(vorla::FormatWithArgs(format, {orderUnit_.empty() ? library_ : orderUnit_}, 300));
    }
    // These modes work on a vendor that already exists, and OnOK takes the code to send from this
    // edit, so a changed code would address another record.
    if (mode_ == kVendorUpdate || mode_ == kVendorOrderUnitUpdate || mode_ == kVendorOrderUnitNew) {
        SetReadOnly(*this, kVendorCodeEdit);
    }
    Show();
    // Freezing applies to order-unit records only. Group 9 is fixed there, while groups 1 to 6
    // follow the server's flags: with flag 2 set and flag 1 clear, the contacts and the note are
    // read-only but the country stays open. Group 0 is not frozen by this loop.
    if (mode_ == kVendorOrderUnitUpdate || mode_ == kVendorOrderUnitNew) {
        for (const RecordField& f : Fields()) {
            if (f.group == 9 ||
                (f.group >= 1 && f.group <= 6 && frozen_[static_cast<std::size_t>(f.group - 1)])) {
                SetReadOnly(*this, f.id);
            }
        }
        if (frozen_[2])
            SetReadOnly(*this, kTermsPercent);
    }
    // Sets the first state of OK: off for a new or duplicated vendor, whose code is still blank.
    OnCodeChange();
    return r;
}

// Copies the record to the screen, at opening and again when the server answers with status 20.
// Trailing blanks are dropped on the way, and since ReadBack stores what the edits hold, the
// record does not get them back.
void VendorRecordDlg::Show() {
    C0114Record& r = *record_;
    for (const RecordField& f : Fields()) {
        if (f.kind == Kind::Text) {
            SetItemText(f.id, picklists::TrimRight(f.text(r)));
        } else {
            // Sixteen characters hold a 32-bit long with its sign (at most 11) and the end mark;
            // snprintf would cut a longer text.
            char text[16];
            std::snprintf(text, sizeof text, f.kind == Kind::Letter ? "%02ld" : "%ld", f.number(r));
            SetItemText(f.id, text);
        }
    }
    SetItemText(kTermsPercent, r.termsPercent.Format());
    for (auto [id, date] : {std::pair{kOpenDate, r.openingDate}, {kUpdateDate, r.updateDate}}) {
        auto* d = dynamic_cast<ADateDisplay*>(GetControl(id, 0));
        if (d == nullptr)
            continue;
        date > 0 ? d->SetDateNumber(date) : d->SetDateText("");  // no date: an empty field
    }
}

// The reverse of Show, run by OnOK before anything is sent. Texts are cut to the field width.
// Numbers are read by strtol: "12 days" gives 12, and an empty or non-numeric text gives 0.
void VendorRecordDlg::ReadBack() {
    C0114Record& r = *record_;
    for (const RecordField& f : Fields()) {
        const std::string typed = ItemText(f.id);
        if (f.kind == Kind::Text) {
            f.text(r) = typed.substr(0, static_cast<std::size_t>(f.width));
        } else {
            f.number(r) = std::strtol(typed.c_str(), nullptr, 10);
        }
    }
    // Read exactly; a text that is no amount goes out as 0, as it always has.
    r.termsPercent = vorla::Money::Parse(ItemText(kTermsPercent)).value_or(vorla::Money{});
    // The caller's buffer changes here, before the server has accepted anything, so its content
    // counts only when the dialog returns accepted.
    picklists::Give(codeBuffer_, picklists::TrimRight(r.vendorCode));
}

void VendorRecordDlg::OnCodeChange() {
    if (win::Window* ok = Item(cmd::Ok))
        ok->Enable(!picklists::TrimRight(ItemText(kVendorCodeEdit)).empty());
}

// Sends the record by the call that fits the mode and closes only once the server has stored it.
// Status 20 and other errors leave the dialog open for another try.
void VendorRecordDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    ReadBack();
    const std::string code = picklists::TrimRight(record_->vendorCode);
    ClearStatusText();
    auto& request = C0114Request::Instance();
    SetTypeLetter(vendorType_);
    RequestResult out;
    vorla::BeginServerWait();
    switch (mode_) {
        case kVendorUpdate:
            request.Replace(out, library_, code, "", record_.get());
            break;
        case kVendorNew:
        case kVendorDuplicate:
            request.New(out, library_, code, "", "N", record_.get());
            break;
        case kVendorOrderUnitUpdate:
            request.Replace(out, library_, code, orderUnit_, record_.get());
            break;
        default:
            request.New(out, library_, code, orderUnit_, addPermission_, record_.get());
            break;
    }
    vorla::EndServerWait();
    // Must be tested before the general error branch, since 20 is non-zero too. The record the
    // request now holds replaces the typed one and is shown before GoPosition acts on the reply.
    if (out.status == 20) {
        record_ = request.OwnCopy();
        Show();
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        // What was typed stays: the user may try again or cancel.
        vorla::ShowRequestError(this, out, true);
        return;
    }
    // Addresses can follow only once the vendor is stored under its new code. The source is empty
    // unless addresses are to be copied: duplicating "V1" as "V2" sends "V1" and "V2", or an empty
    // source and "V2" when the setting is not "Y". A new vendor also goes with an empty source.
    if (mode_ == kVendorNew || mode_ == kVendorDuplicate) {
        RequestResult copied;
        vorla::BeginServerWait();
        C0143Request::Instance().Duplicate(copied, library_,
                                           duplicateAddresses_ ? sourceCode_ : std::string(), code);
        vorla::EndServerWait();
        if (copied.status != 0)
            vorla::ShowRequestError(this, copied, true);  // the vendor stays
    }
    EndDialog(picklists::kAccepted);
}

int RunVendorRecordDlg(win::Window* parent, std::string_view library, int mode, std::string* codeBuffer,
                       int vendorType, std::string_view orderUnit, std::string_view addPermission) {
    int result = 0;
    VendorRecordDlg dlg(parent, library, mode, codeBuffer, vendorType, result, orderUnit, addPermission);
    if (result != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

// ---------------------------------------------------------------------------------------

namespace {
// The edits of one address, in the order name, address lines 1-4, phone, fax, e-mail,
// internet address, city, state, post code, country, note; then its labels in the order
// name, address, city, state, post code, country, phone, fax, e-mail, internet, note.
struct AddressIds {
    // The index into this array is also the index for kAddressWidths, AddressField, IsLine34 and
    // IsStructured, so their order has to change together.
    std::array<int, 14> edits;
    std::array<int, 11> labels;
};
// Row n belongs to screen n and to addresses[n] of the record, so rows must not be swapped.
constexpr std::array<AddressIds, 5> kAddressIds{{
    {{6663, 6430, 6431, 6432, 6433, 6354, 6678, 6685, 6609, 6355, 6359, 6361, 6363, 6313},
     {6378, 6349, 6350, 6358, 6360, 6362, 6605, 6351, 6352, 6310, 6316}},
    {{6013, 6033, 6075, 6102, 6317, 6318, 6319, 6320, 6616, 6517, 6518, 6520, 6519, 6322},
     {6379, 6612, 6513, 6514, 6516, 6515, 6615, 6613, 6614, 6617, 6323}},
    {{6103, 6124, 6165, 6187, 6324, 6325, 6326, 6327, 6188, 6525, 6526, 6528, 6527, 6225},
     {6380, 6328, 6521, 6522, 6523, 6524, 6730, 6329, 6330, 6206, 6231}},
    {{6331, 6332, 6333, 6791, 6335, 6336, 6337, 6338, 6243, 6533, 6534, 6536, 6535, 6261},
     {6382, 6339, 6529, 6530, 6532, 6531, 6345, 6340, 6342, 6260, 6262}},
    {{6263, 6264, 6265, 6266, 6267, 6364, 6365, 6366, 6269, 6537, 6268, 6538, 6371, 6279},
     {6383, 6367, 6271, 6372, 6373, 6374, 6370, 6368, 6369, 6270, 6740}},
}};
constexpr std::array<int, 14> kAddressWidths{100, 100, 100, 100, 100, 20, 20, 60, 60, 50, 50, 20, 50, 200};

// Returns a reference, so that Show reads and ReadBack writes through one mapping. lines[0] is the
// name and lines[1] to lines[4] are the address lines; index 13, the note, falls to the default.
std::string& AddressField(VendorAddress& a, int index) {
    switch (index) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
            return a.lines[static_cast<std::size_t>(index)];
        case 5:
            return a.phone;
        case 6:
            return a.fax;
        case 7:
            return a.email;
        case 8:
            return a.internetAddress;
        case 9:
            return a.city;
        case 10:
            return a.state;
        case 11:
            return a.postalCode;
        case 12:
            return a.country;
        default:
            return a.note;
    }
}

bool IsLine34(int index) {
    return index == 3 || index == 4;
}
bool IsStructured(int index) {
    return index >= 9 && index <= 12;
}
// Labels of city, state, post code and country.
bool IsStructuredLabel(int index) {
    // These are positions among the labels, not the edits: city is 2 here and 9 in IsStructured.
    return index >= 2 && index <= 5;
}
}  // namespace

// The five addresses are loaded with one call and laid out on five screens. On failure record_
// stays unset and result tells the caller not to run the dialog.
VendorAddressDlg::VendorAddressDlg(win::Window* parent, std::string_view library, std::string_view vendorCode,
                                   int& result)
    : AScreenDialog(parent, "VendorAddressForm", 5, (RegisterPickListTemplates(), kVendorAddressTemplate)),
      library_(library),
      vendorCode_(vendorCode) {
    ClearStatusText();
    RequestResult out;
    vorla::BeginServerWait();
    C0143Request::Instance().Get(out, library_, vendorCode_);
    vorla::EndServerWait();
    result = out.status;
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        return;
    }
    record_ = C0143Request::Instance().OwnCopy();
    const std::string flag = record_->layoutLetter;
    lines34_ = flag != "Y";
    structured_ = flag == "Y" || flag == "A";
    for (std::size_t n = 0; n < kAddressIds.size(); ++n) {
        const int screen = static_cast<int>(n);
        const AddressIds& ids = kAddressIds[n];
        for (std::size_t i = 0; i < ids.edits.size(); ++i) {
            const int index = static_cast<int>(i);
            i == 7 ? AddMailerEdit(ids.edits[i], kAddressWidths[i])
                   : AddEdit(ids.edits[i], kAddressWidths[i]);
            const bool shown = (!IsLine34(index) || lines34_) && (!IsStructured(index) || structured_);
            // A field left out of the layout still gets its control, so Show can fill each edit
            // without asking; ReadBack is the one that skips it.
            SetControlScreenRaw(ids.edits[i], shown ? screen : kScreenAlwaysHidden);
        }
        for (std::size_t i = 0; i < ids.labels.size(); ++i) {
            AddStatic(ids.labels[i]);
            // Only the structured labels can be hidden; the address lines share one label, which
            // stays in each layout.
            const bool shown = !IsStructuredLabel(static_cast<int>(i)) || structured_;
            SetControlScreenRaw(ids.labels[i], shown ? screen : kScreenAlwaysHidden);
        }
    }
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(kVendorStatusLine);
    SetStatusControl(kVendorStatusLine, 1);
}

VendorAddressDlg::~VendorAddressDlg() = default;

bool VendorAddressDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    Show();
    return r;
}

void VendorAddressDlg::Show() {
    for (std::size_t n = 0; n < kAddressIds.size(); ++n) {
        for (std::size_t i = 0; i < kAddressIds[n].edits.size(); ++i) {
            SetItemText(kAddressIds[n].edits[i],
                        picklists::TrimRight(AddressField(record_->addresses[n], static_cast<int>(i))));
        }
    }
}

void VendorAddressDlg::ReadBack() {
    for (std::size_t n = 0; n < kAddressIds.size(); ++n) {
        for (std::size_t i = 0; i < kAddressIds[n].edits.size(); ++i) {
            const int index = static_cast<int>(i);
            // A field the format does not show keeps what the record held.
            if ((IsLine34(index) && !lines34_) || (IsStructured(index) && !structured_))
                continue;
            AddressField(record_->addresses[n], index) =
                ItemText(kAddressIds[n].edits[i]).substr(0, static_cast<std::size_t>(kAddressWidths[i]));
        }
    }
}

void VendorAddressDlg::OnOK() {
    ReadBack();
    ClearStatusText();
    RequestResult out;
    auto& request = C0143Request::Instance();
    vorla::BeginServerWait();
    request.Replace(out, library_, vendorCode_, record_.get());
    vorla::EndServerWait();
    if (out.status == 20) {
        // The server's copy and its text in the status line; no field is named.
        record_ = request.OwnCopy();
        Show();
        ShowStatusText(out.errorText);
        return;
    }
    // Here, unlike after status 20, the typed text stays on screen for another try.
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    EndDialog(picklists::kAccepted);
}

int RunVendorAddressDlg(win::Window* parent, std::string_view library, std::string_view vendorCode) {
    int result = 0;
    VendorAddressDlg dlg(parent, library, vendorCode, result);
    if (result != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}
