#include "norrel/partners/SupplierDialogs.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "forms/AExpand_Combo.h"
#include "forms/AFloatNumberEdit.h"
#include "picklists/PartnerStaffListDlg.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/AWebBrowser2.h"
#include "forms/WindowPlacement.h"
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Code(win::Window* control) {
    if (auto* combo = dynamic_cast<AExpand_Combo*>(control))
        return combo->SelectedCode();
    return {};
}

void SelectCode(win::Window* control, const std::string& code) {
    if (auto* combo = dynamic_cast<AExpand_Combo*>(control))
        combo->SelectCode(code);
}


bool Checked(win::Window* control) {
    auto* box = dynamic_cast<win::Button*>(control);
    return box != nullptr && box->GetCheck() == 1;
}

void SetChecked(win::Window* control, bool on) {
    if (auto* box = dynamic_cast<win::Button*>(control))
        box->SetCheck(on ? 1 : 0);
}

void ShowControls(win::Window& dialog, std::initializer_list<int> ids, bool show) {
    for (int id : ids)
        if (win::Window* control = dialog.Child(id))
            control->Show(show);
}

bool Usable(win::Window& dialog, int id) {
    win::Window* control = dialog.Child(id);
    return control != nullptr && control->IsEnabled() && control->IsVisible();
}

std::string Upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

constexpr int kCodeList = 1010;
constexpr int kEnterNotice = 1135;
constexpr int kChangeNotice = 1344;
}  // namespace

// --- Copyright ----------------------------------------------------------------------------------

CopyrightDlg::CopyrightDlg(win::Window* parent, long number, std::string& status, std::string& note,
                           std::string& payment, std::string& approval)
    : AScreenDialog(parent, "CopyrightDlg", 0, (RegisterPartnerTemplates(), kTemplate)),
      number_(number),
      status_(status),
      note_(note),
      payment_(payment),
      approval_(approval) {
    AddBrowser(kBrowser);
    AddGroupBox(6328);
    AddStatic(6317);
    AddExpandCombo(kStatus, DeskLibrary().c_str(), "COPYRIGHT-STATUS", "", 0, AExpand_Combo::kNoFirstEntry);
    AddButton(kRecalculate);
    AddStatic(6430);
    AddEdit(kNote, static_cast<int>(kNoteLength));
    AddGroupBox(6320);
    AddStatic(6425);
    AddEdit(kApproval, static_cast<int>(kApprovalLength));
    AddStatic(6424);
    AddExpandCombo(kPayStatus, DeskLibrary().c_str(), "COPYRIGHT-PAY-STATUS", "", 0, AExpand_Combo::kNoFirstEntry);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), 9}) AddButton(id);
}

std::string CopyrightDlg::StatusText(long status) { return status == 0 ? "00" : std::to_string(status); }

bool CopyrightDlg::OnInitDialog() {
    // The text takes the room; the two groups keep their place at its foot, the buttons theirs.
    Resizer().AddControl(Child(kBrowser), 15, kBrowser);
    for (int id : {6328, 6317, int(kStatus), int(kRecalculate), 6430, int(kNote), 6320, 6425, int(kApproval), 6424,
                   int(kPayStatus)})
        Resizer().AddControl(Child(id), 9, id);
    if (win::Window* separator = Child(98))
        Resizer().AddControl(separator, 14, 98);
    Resizer().AddControl(Child(win::cmd::Ok), 6, win::cmd::Ok);
    for (int id : {int(win::cmd::Cancel), 9}) Resizer().AddControl(Child(id), 10, id);
    if (!AScreenDialog::OnInitDialog())
        return false;
    auto& request = C0870Request::Instance();
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.Copyright(result, DeskLibrary(), number_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        EndDialog(win::cmd::Cancel);
        return false;
    }
    const C0870Record& r = request.GetRecord();
    if (auto* browser = dynamic_cast<AWebBrowser2*>(GetControl(kBrowser, 0)))
        browser->ShowText(request.ReplyText());
    const std::string status = StatusText(r.copyrightStatus);
    SelectCode(Child(kStatus), status);
    SelectCode(Child(kPayStatus), Trimmed(r.copyrightPayment));
    if (win::Window* edit = Child(kApproval))
        edit->SetText(Trimmed(r.copyrightCode));
    const bool payable = Trimmed(r.statusCode) == "CLS" && status == "20";
    if (auto* edit = dynamic_cast<win::Edit*>(Child(kApproval)))
        edit->SetReadOnly(!payable);
    if (win::Window* combo = Child(kPayStatus))
        combo->Enable(payable);
    return true;
}

bool CopyrightDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kRecalculate && code == win::notify::Clicked) {
        OnRecalculate();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

void CopyrightDlg::OnRecalculate() {
    if (!ButtonActive(*this, kRecalculate))
        return;
    auto& request = C0870Request::Instance();
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.Recalc(result, DeskLibrary(), number_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    SelectCode(Child(kStatus), StatusText(request.GetRecord().copyrightStatus));
}

void CopyrightDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    status_ = Cut(Code(Child(kStatus)), 3);
    note_ = Cut(Child(kNote)->Text(), kNoteLength);
    payment_ = Cut(Code(Child(kPayStatus)), 1);
    approval_ = Cut(Child(kApproval)->Text(), kApprovalLength);
    EndDialog(win::cmd::Ok);
}


// --- Suppliers ----------------------------------------------------------------------------------

SupplierDialog::SupplierDialog(win::Window* parent, std::string_view name, int templateId, bool modify,
                               std::string library, long number, long sequence, std::string partner)
    : AScreenDialog(parent, name, 0, (RegisterPartnerTemplates(), templateId)),
      library_(Cut(std::move(library), 5)),
      number_(number),
      sequence_(sequence),
      partner_(Cut(Trimmed(partner), 20)) {
    const std::string lib = library_;
    if (!modify) {
        AddStatic(6626);
        AddReturnEdit(kPartnerEdit, 20);
        AddBitmapButton(kPartnerSearch);
    }
    AddStatic(6604);
    char filter[16];
    std::snprintf(filter, sizeof filter, "%09ld", number_);
    AddExpandCombo(kPartner, lib.c_str(), modify ? "NORREL-PARTNER" : "NORREL-P-PARTNER", modify ? "" : filter, 0,
                   AExpand_Combo::kNoFirstEntry);
    for (int id : {6607, 6615, 6612, 6619, 6617, 6613, 6609, 6706, 6627}) AddStatic(id);
    AddEdit(kSupplyDays, 3);
    AddEdit(kExpiry, 3);
    AddEdit(kDelay, 3);
    AddEdit(kShelving, 30);
    AddEdit(kReference, 20);
    AddEdit(kNote, static_cast<int>(kNoteLength));
    AddFloatEdit(kPrice, 8, 2);
    AddCheckBox(kAgreement);
    AddCheckBox(kBlock);
    AddExpandEdit(kLetterFormat, 2, kCodeList, lib.c_str(), "NORREL-LETTER-TYPE", "", 1);
    AddExpandCombo(kCustomerId, lib.c_str(), "CUSTOMER-ID", "", 0, AExpand_Combo::kEmptyEntry);
    if (modify) {
        AddStatic(6628);
        AddEdit(kCirculationNote, 150);
    }
    AddStatic(kKeywordsLabel1);
    AddStatic(kKeywordsLabel2);
    AddEdit(kKeywords1, 150);
    AddEdit(kKeywords2, 150);
    AddBitmapButton(kKeywordsPick1);
    AddBitmapButton(kKeywordsPick2);
    if (modify) {
        AddBrowser(kBrowser);
        AddButton(kResend);
    } else {
        AddButton(kGetDefault);
    }
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), 9}) AddButton(id);
    SetControlPosition(kKeywords1, 1);
    SetControlPosition(kKeywordsPick2, 2);
    SetControlPosition(kCustomerId, 3);
    if (modify)
        SetControlPosition(kResend, 4);
}

bool SupplierDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kKeywordsPick1 || id == kKeywordsPick2) && code == win::notify::Clicked) {
        OnKeywordsPick(id, id == kKeywordsPick1 ? kKeywords1 : kKeywords2);
        return true;
    }
    if (id == kAgreement && code == win::notify::Clicked) {
        OnCopyrightAgreement();
        return true;
    }
    if (id == kBlock && code == win::notify::Clicked) {
        OnCopyrightBlock();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

void SupplierDialog::Put(int id, const std::string& text) {
    if (win::Window* control = Child(id))
        control->SetText(text);
}

void SupplierDialog::OnCopyrightAgreement() {
    if (Usable(*this, kAgreement) && !Checked(Child(kAgreement)))
        SetChecked(Child(kBlock), false);
}

void SupplierDialog::OnCopyrightBlock() {
    if (Usable(*this, kBlock) && Checked(Child(kBlock)) && !Checked(Child(kAgreement)))
        SetChecked(Child(kBlock), false);
}

void SupplierDialog::SetCustomerFilter(const std::string& partner) {
    std::string unit = Cut(DeskUnit(), 20);
    unit.resize(20, ' ');
    const std::string filter = unit + Cut(partner, 20);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kCustomerId)))
        combo->SetListSource(filter.c_str(), nullptr);
}

void SupplierDialog::ShowTerms(const requests::C0868Record& r) {
    Put(kSupplyDays, std::to_string(r.supplyDays));
    Put(kExpiry, std::to_string(r.expiry));
    Put(kDelay, std::to_string(r.deliveryDelay));
    Put(kNote, Trimmed(r.note));
    Put(kShelving, Trimmed(r.shelving));
    Put(kReference, Trimmed(r.referenceNumber));
    Put(kKeywords1, Trimmed(r.keywords1));
    Put(kKeywords2, Trimmed(r.keywords2));
    if (auto* price = dynamic_cast<AFloatNumberEdit*>(Child(kPrice)))
        price->SetMoney(r.localCost);
    SetChecked(Child(kAgreement), Trimmed(r.firstFlag) == "Y");
    SetChecked(Child(kBlock), Trimmed(r.secondFlag) == "Y");
    SelectCode(Child(kCustomerId), Trimmed(r.customerId));
    char format[8];
    std::snprintf(format, sizeof format, "%02ld", std::clamp(r.letterFormat, 0L, 99L));
    Put(kLetterFormat, format);
    if (Child(kCirculationNote) != nullptr)
        Put(kCirculationNote, Trimmed(r.circulationNote));
}

void SupplierDialog::ClearTerms() {
    for (int id : {kSupplyDays, kExpiry, kDelay}) Put(id, "0");
    for (int id : {kNote, kShelving, kReference, kKeywords1, kKeywords2, kLetterFormat}) Put(id, "");
    if (auto* price = dynamic_cast<AFloatNumberEdit*>(Child(kPrice)))
        price->SetMoney(vorla::Money{});
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kCustomerId)))
        combo->SetCurSel(-1);
}

void SupplierDialog::ShowKeywordControls(bool show) {
    ShowControls(*this, {kKeywordsLabel1, kKeywordsLabel2, kKeywords1, kKeywords2, kKeywordsPick1, kKeywordsPick2}, show);
}

void SupplierDialog::OnKeywordsPick(int button, int edit) {
    win::Window* pick = Child(button);
    win::Window* field = Child(edit);
    if (pick == nullptr || field == nullptr || !pick->IsEnabled() || !pick->IsVisible())
        return;
    std::string keywords = Cut(field->Text(), KeywordsDlg::kTextLength);
    KeywordsDlg dialog(this, library_, keywords, ScreenRectOf(*pick));
    if (dialog.DoModal() == win::cmd::Ok)
        field->SetText(keywords);
}

// KeywordsDlg ------------------------------------------------------------------------------------

KeywordsDlg::KeywordsDlg(win::Window* parent, std::string library, std::string& keywords, win::Rect button)
    : AScreenDialog(parent, "KeywordsDlg", 0, (RegisterPartnerTemplates(), kTemplate)),
      library_(std::move(library)),
      keywords_(keywords),
      button_(button) {
    AddListBox(kList);
    AddStatic(98);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel)}) AddButton(id);
}

AListBox& KeywordsDlg::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

bool KeywordsDlg::OnInitDialog() {
    Resizer().AddControl(Child(kList), 5, kList);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), 98}) Resizer().AddControl(Child(id), 6, id);
    if (!AScreenDialog::OnInitDialog())
        return false;
    MoveBeside(*this, button_);
    auto& request = requests::C0104Request::Instance();
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.ExecuteAll(result, library_, "BL-KEYWORDS", "", 1);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        EndDialog(win::cmd::Cancel);
        return false;
    }
    const std::vector<std::string>& entries = request.Items();
    if (entries.size() <= 1) {
        ShowMessage(this, "EmptyKeywordsList", "");
        EndDialog(win::cmd::Cancel);
        return false;
    }
    AListBox& list = List();
    list.SetHeaderFormat(entries.front());
    for (std::size_t i = 1; i < entries.size(); ++i) list.AddLine(entries[i]);
    // Each of the caller's words ticks the first line that is exactly that word.
    std::size_t at = 0;
    while (at < keywords_.size()) {
        const std::size_t end = std::min(keywords_.find(' ', at), keywords_.size());
        const std::string word = keywords_.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        std::string text;
        for (int line = 0; line < list.LineCount(); ++line)
            if (list.GetLineText(text, line) != 0 && text == word) {
                list.SetSel(line, true);
                break;
            }
    }
    return true;
}

void KeywordsDlg::OnOK() {
    AListBox& list = List();
    std::string text;
    std::size_t taken = 0;
    std::string keyword;
    for (int line = 0; line < list.LineCount() && taken < kMaxSelected; ++line)
        if (list.GetSel(line) && list.GetLineText(keyword, line) != 0) {
            text += keyword + " ";
            ++taken;
        }
    // The keyword edits hold 150 characters: a longer choice is refused, never cut.
    if (text.size() > kTextLength) {
        ShowMessage(this, "SelectionTooLong", "d", {static_cast<long>(kTextLength)});
        return;
    }
    keywords_ = text;
    AScreenDialog::OnOK();
}

long SupplierDialog::DayNumber(int id) {
    // Up to 3 characters read as a number; what is not a number counts 0.
    const std::string text = Cut(Trimmed(Child(id)->Text()), 3);
    long value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            break;
        value = value * 10 + (ch - '0');
    }
    return value;
}

requests::SupplierTerms SupplierDialog::ReadTerms() {
    requests::SupplierTerms t;
    t.supplyDays = DayNumber(kSupplyDays);
    t.expiry = DayNumber(kExpiry);
    t.deliveryDelay = DayNumber(kDelay);
    t.customerId = Cut(Code(Child(kCustomerId)), 50);
    t.keywords1 = Cut(Child(kKeywords1)->Text(), 150);
    t.keywords2 = Cut(Child(kKeywords2)->Text(), 150);
    t.shelving = Cut(Child(kShelving)->Text(), 30);
    t.referenceNumber = Cut(Child(kReference)->Text(), 20);
    if (auto* price = dynamic_cast<AFloatNumberEdit*>(Child(kPrice)))
        t.localCost = price->GetMoney().value_or(vorla::Money{});
    t.note = Cut(Child(kNote)->Text(), kNoteLength);
    t.copyrightAgreement = Checked(Child(kAgreement)) ? "Y" : "N";
    t.copyrightBlock = Checked(Child(kBlock)) ? "Y" : "N";
    t.letterFormat = Cut(Trimmed(Child(kLetterFormat)->Text()), 2);
    return t;
}

// --- Add ----------------------------------------------------------------------------------------

AddSupplierDlg::AddSupplierDlg(win::Window* parent, std::string library, long number, long sequence,
                               const char* partner)
    : SupplierDialog(parent, "AddSupplierDlg", kTemplate, false, std::move(library), number, sequence,
                     partner != nullptr ? partner : "") {
    std::string mode;
    ReadProgramSetting("AddSupplierMethod", "PartnerCodeSearch", "Y", mode, 10, 1, 0);
    searchMode_ = mode == "Y" || mode == "y";
}

bool AddSupplierDlg::OnInitDialog() {
    if (!SupplierDialog::OnInitDialog())
        return false;
    if (searchMode_) {
        ShowControls(*this, {kPartner, 6604}, false);
        Put(kPartnerEdit, "");
    } else {
        ShowControls(*this, {kPartnerEdit, kPartnerSearch, 6626}, false);
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kPartner)))
            if (combo->GetCount() > 0)
                combo->SetCurSel(0);
    }
    LoadDefaults();
    return true;
}

std::string AddSupplierDlg::PartnerCode() {
    if (searchMode_)
        return Cut(Upper(Trimmed(Child(kPartnerEdit)->Text())), 20);
    return Cut(Code(Child(kPartner)), 20);
}

void AddSupplierDlg::LoadDefaults() {
    const std::string partner = PartnerCode();
    SetCustomerFilter(partner);
    auto& request = requests::C0868Request::Instance();
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.Execute(result, library_, number_, partner);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        ClearTerms();
        return;
    }
    const requests::C0868Record& r = request.GetRecord();
    ShowTerms(r);
    const std::string protocol = Trimmed(r.protocol);
    ShowKeywordControls(protocol == "BL");
    if (win::Window* format = Child(kLetterFormat))
        format->Enable(protocol != "ISO");
}

void AddSupplierDlg::OnPartnerList() {
    if (!Usable(*this, kPartnerSearch))
        return;
    std::string code, name, third;
    int created = 0;
    PartnerListDlg dialog(this, library_, &code, &name, &third, created, number_, false);
    if (created != 0)
        return;
    dialog.OpenBeside(Child(kPartnerSearch));
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    Put(kPartnerEdit, Cut(Trimmed(code), 20));
    Send(kChangeNotice, static_cast<win::WParam>(kPartnerEdit), 0);
    LoadDefaults();
}

bool AddSupplierDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kPartnerSearch && code == win::notify::Clicked) {
        OnPartnerList();
        return true;
    }
    if ((id == kGetDefault && code == win::notify::Clicked) || (id == kPartnerEdit && code == kEnterNotice) ||
        (id == kPartner && code == win::notify::ComboSelChange)) {
        LoadDefaults();
        return true;
    }
    return SupplierDialog::OnCommand(id, code, control, result);
}

void AddSupplierDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    const std::string partner = PartnerCode();
    const requests::SupplierTerms terms = ReadTerms();
    auto& request = requests::C0868Request::Instance();
    auto add = [&](std::string_view confirmation) {
        ClearStatusText();
        RequestResult result;
        BeginServerWait();
        request.Add(result, library_, number_, partner, terms, confirmation);
        EndServerWait();
        return result;
    };
    RequestResult result = add("N");
    if (result.status == 62) {
        if (ShowMessage(this, "PrevPartner", "s", {result.errorText}) != 1)
            return;
        result = add("Y");
    }
    if (result.status == 20) {
        GoPosition(result);
        return;
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    EndDialog(win::cmd::Ok);
}

// --- Modify -------------------------------------------------------------------------------------

ModifySupplierDlg::ModifySupplierDlg(win::Window* parent, std::string library, long number, long sequence,
                                     std::string partner, std::string protocol, std::string status)
    : SupplierDialog(parent, "ModifySupplierDlg", kTemplate, true, std::move(library), number, sequence,
                     std::move(partner)),
      protocol_(Cut(Trimmed(protocol), 5)),
      status_(Cut(Trimmed(status), 3)) {
    AddStatic(kSeparatorButtons);
    AddStatic(kSeparatorBrowser);
}

bool ModifySupplierDlg::ResendAllowed(const std::string& protocol, const std::string& status) {
    static const char* const kStatuses[] = {"SV",  "SHP", "RTP", "RT",  "OVD", "LOP", "LON",
                                            "WRN", "LST", "DMG", "WCR", "RCL", "LCR"};
    if (protocol != "BL")
        return false;
    for (const char* s : kStatuses)
        if (status == s)
            return true;
    return false;
}

bool ModifySupplierDlg::OnInitDialog() {
    // The frame sizes: the browser takes the room, the buttons and the lower separator
    // keep to the right, the upper separator stretches across; all else stays put.
    for (int i = 0; i < Controls().Count(); ++i) {
        const int id = Controls().EntryAt(i).id;
        int code = 5;
        if (id == win::cmd::Ok || id == win::cmd::Cancel || id == 9 || id == kResend || id == kSeparatorButtons)
            code = 6;
        else if (id == kSeparatorBrowser)
            code = 7;
        else if (id == kBrowser)
            code = 15;
        Resizer().AddControl(Child(id), code, id);
    }
    if (!SupplierDialog::OnInitDialog())
        return false;
    // The customer ids are those of this unit with this partner.
    SetCustomerFilter(partner_);
    const bool bl = protocol_ == "BL";
    ShowControls(*this, {kKeywordsLabel1, kKeywordsLabel2, kKeywords1, kKeywords2, kKeywordsPick1, kKeywordsPick2, kResend},
         bl);
    ShowKeywordControls(bl);
    if (win::Window* resend = Child(kResend))
        resend->Show(false);
    SelectCode(Child(kPartner), partner_);
    if (win::Window* combo = Child(kPartner))
        combo->Enable(false);
    auto& request = requests::C0868Request::Instance();
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.Get(result, library_, number_, sequence_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        EndDialog(win::cmd::Cancel);
        return false;
    }
    ShowTerms(request.GetRecord());
    if (win::Window* format = Child(kLetterFormat))
        format->Enable(protocol_ != "ISO");
    ClearStatusText();
    BeginServerWait();
    request.Info(result, library_, number_, sequence_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        EndDialog(win::cmd::Cancel);
        return false;
    }
    if (win::Window* resend = Child(kResend))
        resend->Show(ResendAllowed(protocol_, status_));
    if (auto* browser = dynamic_cast<AWebBrowser2*>(GetControl(kBrowser, 0)))
        browser->ShowText(request.Information());
    return true;
}

bool ModifySupplierDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kResend && code == win::notify::Clicked) {
        OnResend();
        return true;
    }
    return SupplierDialog::OnCommand(id, code, control, result);
}

void ModifySupplierDlg::OnOK() {
    if (ButtonActive(*this, win::cmd::Ok))
        Save(false);
}

void ModifySupplierDlg::OnResend() {
    if (ButtonActive(*this, kResend))
        Save(true);
}

void ModifySupplierDlg::Save(bool resend) {
    const requests::SupplierTerms t = ReadTerms();
    auto& request = requests::C0868Request::Instance();
    request.ClearRecord();
    requests::C0868Record& r = request.GetRecord();
    r.circulationNote = Cut(Child(kCirculationNote)->Text(), 150);
    r.shelving = t.shelving;
    r.referenceNumber = t.referenceNumber;
    r.localCost = t.localCost;
    r.customerId = t.customerId;
    r.firstFlag = t.copyrightAgreement;
    r.secondFlag = t.copyrightBlock;
    r.letterFormat = std::atol(t.letterFormat.c_str());
    if (protocol_ == "BL") {
        r.keywords1 = t.keywords1;
        r.keywords2 = t.keywords2;
    }
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.Replace(result, library_, number_, sequence_, partner_, t.supplyDays, t.expiry, t.deliveryDelay, t.note,
                    resend);
    EndServerWait();
    if (result.status == 20) {
        GoPosition(result);
        ShowTerms(request.GetRecord());
        return;
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    EndDialog(win::cmd::Ok);
}

}  // namespace vorla::norrel
