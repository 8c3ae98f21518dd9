// The patron registration dialog.
#include "pelvo/patrons/PatronRegDlg.h"

#include <array>
#include <filesystem>

#include "core/Blanks.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/VorlaEdit.h"
#include "pelvo/patrons/PatronFieldTable.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PatronNameFormat.h"
#include "platform/win/Controls.h"
#include "requests/SavedRecord.h"
#include "requests/SessionServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using R = C0468Record;

namespace {

constexpr std::string_view kMasked = "****";
constexpr const char* kDefaultsFile = "patrndef.dmp";

using Row = FieldRow<R>;
// The record's plain fields: control, label, kind, field, width, list, position, screen.
const std::array<Row, 24> kRows = {{
    {7441, 7443, FieldKind::kEdit, &TextField<R, &R::secondIdentifier>, nullptr, 255, nullptr, 2, 0},
    {7450, 7449, FieldKind::kEdit, &TextField<R, &R::thirdIdentifier>, nullptr, 255, nullptr, 25, 0},
    {7434, 7425, FieldKind::kExpand, &TextItem<R, &R::freeFields, 0>, nullptr, 200, "FIELD1", 16, 0},
    {7435, 7424, FieldKind::kExpand, &TextItem<R, &R::freeFields, 1>, nullptr, 200, "FIELD2", 17, 0},
    {7436, 7417, FieldKind::kExpand, &TextItem<R, &R::freeFields, 2>, nullptr, 200, "FIELD3", 18, 0},
    {7419, 7418, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::birthDate>, 8, nullptr, 8, 0},
    {7415, 7416, FieldKind::kExpand, &TextField<R, &R::subLibrary>, nullptr, 5, "SUB-LIBRARY-BOR", 7, 0},
    {6339, 6338, FieldKind::kExpand, &TextField<R, &R::patronStatus>, nullptr, 2, "BOR-STATUS", 6, 0},
    {6358, 6357, FieldKind::kExpand, &TextField<R, &R::patronType>, nullptr, 2, "BOR-TYPE", 27, 0},
    {7420, 7421, FieldKind::kEdit, &TextItem<R, &R::addressLines, 1>, nullptr, 200, nullptr, 10, 0},
    {7422, 0, FieldKind::kEdit, &TextItem<R, &R::addressLines, 2>, nullptr, 200, nullptr, 11, 0},
    {7423, 0, FieldKind::kEdit, &TextItem<R, &R::addressLines, 3>, nullptr, 200, nullptr, 19, 0},
    {7398, 0, FieldKind::kEdit, &TextItem<R, &R::addressLines, 4>, nullptr, 200, nullptr, 20, 0},
    {7431, 7438, FieldKind::kEdit, &TextField<R, &R::telephone1>, nullptr, 30, nullptr, 13, 0},
    {7430, 7427, FieldKind::kEdit, &TextField<R, &R::telephone2>, nullptr, 30, nullptr, 14, 0},
    {7433, 7429, FieldKind::kEdit, &TextField<R, &R::zipCode>, nullptr, 9, nullptr, 12, 0},
    {7446, 7447, FieldKind::kExpand, &TextField<R, &R::profileId>, nullptr, 12, kProfilesList, 22, 0},
    {7428, 7426, FieldKind::kExpand, &TextField<R, &R::language>, nullptr, 3, "PATRON-LANGUAGE", 21, 0},
    {6350, 6351, FieldKind::kExpand, &TextField<R, &R::interlibraryLibrary>, nullptr, 20, "NORREL-UNIT", 24, 0},
    {6348, 6347, FieldKind::kExpand, &TextField<R, &R::homeLibrary>, nullptr, 5, "HOME-LIB", 23, 0},
    {6463, 6464, FieldKind::kEdit, &TextField<R, &R::birthPlace>, nullptr, 30, nullptr, 0, 0},
    {7454, 7453, FieldKind::kEdit, &TextField<R, &R::smsNumber>, nullptr, 30, nullptr, 28, 0},
    // Carry only their control, label and position.
    {PatronRegDlg::kId, 7439, FieldKind::kEdit, nullptr, nullptr, 12, nullptr, 1, 0},
    {7413, 7414, FieldKind::kEdit, nullptr, nullptr, 20, nullptr, 3, 0},
}};
struct Verification {
    int id, label, position;
};
const std::array<Verification, 3> kVerifications = {{{7413, 7414, 3}, {7442, 7445, 5}, {7451, 7452, 26}}};

// What is personal to one patron: emptied when the defaults load and before they are saved.
void BlankPersonalFields(R& r) {
    for (std::string* text : {&r.patronId, &r.secondIdentifier, &r.thirdIdentifier, &r.name, &r.patronStatus,
                              &r.patronType, &r.telephone1, &r.telephone2, &r.zipCode, &r.email, &r.profileId})
        text->clear();
    for (auto& v : r.verifications) v.clear();
    for (auto& f : r.freeFields) f.clear();
    for (auto& a : r.addressLines) a.clear();
    r.birthDate = 0;
}

}  // namespace

const win::MessageMap& PatronRegDlg::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kSaveDefaults, &PatronRegDlg::OnSaveDefaults)}};
    return map;
}

PatronRegDlg::PatronRegDlg(win::Window* parent, const std::string& library, std::string* outId,
                           std::string* outSecondId, std::string* outName)
    : AScreenDialog(parent, "PatronRegDlg", 1, (RegisterPatronTemplates(), kTemplate)),
      library_(library.substr(0, 5)),
      outId_(outId),
      outSecondId_(outSecondId),
      outName_(outName),
      record_(requests::MakeRecord<C0468Record>()) {
    std::string byLibrary;
    ReadProgramSetting("Patron", "FilterProfileByLibrary", "N", byLibrary, 64, 1, 0);
    RegisterFieldRows<R>(*this, kRows, library_.c_str(), byLibrary == "Y" ? "ADM-PROFILES" : "PROFILES", 1010);
    for (const Verification& v : kVerifications) {
        if (v.id != 7413) {
            AddEdit(v.id, 20);
            AddStatic(v.label);
            SetControlPosition(v.id, v.position);
        }
    }
    AddEdit(kName, 200);
    AddStatic(kNameLabel);
    SetControlPosition(kName, 9);
    AddEdit(kFirstName, 100);
    AddStatic(kFirstNameLabel);
    AddMailerEdit(7432, 60);
    AddStatic(7437);
    AddExpandCombo(kGender, library_.c_str(), "PATRON-GENDER", "", 1, 3);
    AddStatic(7625);
    AddCheckBox(kReceiveSms);
    for (int id : {static_cast<int>(cmd::Ok), kSaveDefaults, static_cast<int>(cmd::Cancel),
                   static_cast<int>(cmd::Help)})
        AddButton(id);
    AddStatic(98);
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
}

PatronRegDlg::~PatronRegDlg() {
    if (record_)
        for (auto& v : record_->verifications) std::fill(v.begin(), v.end(), '\0');
}

std::string PatronRegDlg::DefaultsPath() {
    std::string path;
    if (!MakeProfileProgramPath(path, {"tab", kDefaultsFile}))
        path.clear();
    return path;
}

bool PatronRegDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    if (auto* second = dynamic_cast<VorlaEdit*>(Item(kSecondId)))
        second->SetAutoInput("AutoInputNewUserBarcode", library_.c_str(), 1);
    ClearStatusText();
    twoNames_ = AskPatronNameFormat(library_, nullptr).twoFields;
    if (twoNames_) {
        if (auto* name = dynamic_cast<VorlaEdit*>(Item(kName)))
            name->SetMaxLength(name->Limit(), 100);
        if (TextTable* table = GetTextTable())
            SetItemText(kNameLabel, table->GetControlText(Name(), "Static", "LastName", ""));
    } else {
        for (int id : {kFirstName, kFirstNameLabel})
            if (win::Window* w = Item(id))
                w->Show(false);
        // The one name field reaches to the right edge of the address.
        if (win::Window* name = Item(kName); name != nullptr && Item(kAddressLine2) != nullptr) {
            win::Rect n = name->WindowRect();
            const win::Rect a = Item(kAddressLine2)->WindowRect();
            n.left = std::min(n.left, a.left);
            n.right = std::max(n.right, a.right);
            name->Move(n);
        }
    }
    ClearStatusText();
    RequestResult out;
    auto& variable = requests::C0151Request::Instance();
    BeginServerWait();
    variable.Execute(out, library_, "TAB100-SHOW-USR-VERIFICATION");
    EndServerWait();
    verificationVisible_ = out.status == 0 && !variable.Value().empty() && variable.Value()[0] == 'Y';
    LoadDefaults();
    ShowRecord();
    OnSubLibraryChange();
    return r;
}

void PatronRegDlg::LoadDefaults() {
    const std::string path = DefaultsPath();
    if (path.empty())
        return;
    std::string image;
    const requests::SavedRecordStatus status = requests::ReadRecordImage(*record_, path, image);
    if (status == requests::SavedRecordStatus::WrongLength) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return;
    }
    if (status != requests::SavedRecordStatus::Ok || requests::LoadRecordImage(*record_, path) !=
                                                         requests::SavedRecordStatus::Ok)
        return;
    BlankPersonalFields(*record_);
}

void PatronRegDlg::ShowRecord() {
    R& r = *record_;
    ShowFieldRows<R>(*this, kRows, r);
    SetItemText(kId, r.patronId);
    for (std::size_t i = 0; i < kVerifications.size(); ++i) {
        const std::string& v = r.verifications[i];
        SetItemText(kVerifications[i].id, verificationVisible_ || v.empty() ? v : std::string(kMasked));
    }
    if (twoNames_) {
        SetItemText(kName, r.lastName);
        SetItemText(kFirstName, r.firstName);
        r.name.clear();
    } else {
        SetItemText(kName, r.name);
        r.lastName.clear();
        r.firstName.clear();
        for (int id : {kFirstName, kFirstNameLabel})
            if (win::Window* w = Item(id))
                w->Show(false);
    }
    SetItemText(7432, r.email);
    if (auto* gender = dynamic_cast<AExpand_Combo*>(Item(kGender)))
        gender->SelectCode(r.gender);
    if (auto* sms = dynamic_cast<win::Button*>(Item(kReceiveSms)))
        sms->SetCheck(r.receiveSms == "Y" ? 1 : 0);
}

void PatronRegDlg::ReadScreen() {
    R& r = *record_;
    patronId_ = CutUtf8(ItemText(kId), 12);
    ReadFieldRows<R>(*this, kRows, r);
    r.secondIdentifier = WithoutBlanks(r.secondIdentifier);
    r.patronStatus = WithoutBlanks(r.patronStatus);
    r.patronType = WithoutBlanks(r.patronType);
    for (std::size_t i = 0; i < kVerifications.size(); ++i) {
        const std::string typed = CutUtf8(ItemText(kVerifications[i].id), 20);
        if (verificationVisible_ || typed != kMasked)
            r.verifications[i] = typed;
    }
    if (twoNames_) {
        r.lastName = CutUtf8(ItemText(kName), 100);
        r.firstName = CutUtf8(ItemText(kFirstName), 100);
    } else {
        r.name = CutUtf8(ItemText(kName), 200);
    }
    r.email = CutUtf8(ItemText(7432), 60);
    if (auto* gender = dynamic_cast<AExpand_Combo*>(Item(kGender)))
        r.gender = CutUtf8(gender->SelectedCode(), 1);
    auto* sms = dynamic_cast<win::Button*>(Item(kReceiveSms));
    r.receiveSms = sms != nullptr && sms->GetCheck() == 1 ? "Y" : "N";
}

bool PatronRegDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kSubLibrary && code == win::notify::EditChange)
        OnSubLibraryChange();
    return AScreenDialog::OnCommand(id, code, control, result);
}

void PatronRegDlg::OnSubLibraryChange() {
    const std::string subLibrary = CutUtf8(ItemText(kSubLibrary), 5);
    for (int id : {kStatus, kType})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Item(id)))
            edit->SetExpandParams(subLibrary.c_str(), library_.c_str());
}

void PatronRegDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    ReadScreen();
    ClearStatusText();
    C0468Request& request = C0468Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.New(out, library_, patronId_, record_.get());
    EndServerWait();
    if (out.status == requests::kStatusFieldError) {
        GoPosition(out);
        record_ = request.OwnCopy();
        ShowRecord();
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        // These two the server reports, and the patron is registered all the same.
        if (out.status != 96 && out.status != 97)
            return;
    }
    const R& reply = request.GetRecord();
    if (outId_ != nullptr)
        *outId_ = reply.patronId;
    if (outSecondId_ != nullptr)
        *outSecondId_ = reply.secondIdentifier;
    if (outName_ != nullptr)
        *outName_ = reply.name.empty() ? reply.lastName : reply.name;
    EndDialog(cmd::Ok);
}

void PatronRegDlg::OnSaveDefaults() {
    if (!ButtonUsable(*this, kSaveDefaults))
        return;
    ReadScreen();
    if (ShowMessage(this, "SaveDefConfirmation", "") != 1)
        return;
    const std::string path = DefaultsPath();
    // The defaults never hold what belongs to one patron, nor the last reply's texts.
    record_->Pack();
    std::unique_ptr<C0468Record> defaults = requests::MakeRecord<C0468Record>();
    defaults->SetImage(record_->Image());
    defaults->Unpack();
    BlankPersonalFields(*defaults);
    defaults->header.errorText.clear();
    defaults->header.extraText.clear();
    defaults->header.returnStatus = 0;
    defaults->header.errorNumber = 0;
    if (path.empty()) {
        ShowMessage(this, "SaveDefCanNotOpenFile", "s", {path});
        return;
    }
    const requests::SavedRecordStatus saved = requests::SaveRecordImage(*defaults, path);
    if (saved == requests::SavedRecordStatus::OpenFailed)
        ShowMessage(this, "SaveDefCanNotOpenFile", "s", {path});
    else if (saved != requests::SavedRecordStatus::Ok)
        ShowMessage(this, "SaveDefCanNotWriteFile", "s", {path});
}

int RunPatronRegDlg(win::Window* parent, const std::string& library, std::string* outId, std::string* outSecondId,
                    std::string* outName) {
    PatronRegDlg dialog(parent, library, outId, outSecondId, outName);
    return dialog.DoModal() == cmd::Ok ? 1 : 2;
}

}  // namespace vorla::pelvo
