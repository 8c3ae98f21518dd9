// A patron's global record.
#include "picklists/UserFormDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/WallClock.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PatronDeletion.h"
#include "picklists/PatronIdsDlg.h"
#include "picklists/PatronNameFormat.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "platform/win/Controls.h"
#include "requests/SessionServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0121Record;
using vorla::requests::C0121Request;
using vorla::requests::RequestResult;

namespace {
// Every code edit in this form, from whichever table it comes, is added with this template number.
constexpr int kCodeEditTemplate = 1011;
constexpr int kScreenOne = 0;
constexpr int kScreenTwo = 1;

// One row describes a field from end to end: the constructor adds the control, Fill writes the
// record member into it and ReadBack reads it back through the same member pointer. A new plain
// text field needs only a row here, as long as it belongs on screen one.
struct TextField {
    int id;
    std::string C0121Record::*field;
    int length;
    const char* list;  // a code list, or null for a plain edit
    // 0 means that no position is set for the control; the constructor passes on only the other
    // values.
    int position;
};
// The text fields of the record (the name fields, verifications and ID are handled apart).
const TextField kTextFields[] = {
    {6451, &C0121Record::secondId, 255, nullptr, 14},
    {6443, &C0121Record::proxyId, 12, nullptr, 6},
    {6436, &C0121Record::primaryId, 12, nullptr, 0},
    {6430, &C0121Record::language, 3, "PATRON-LANGUAGE", 10},
    {6447, &C0121Record::title, 10, "USER-TITLE", 0},
    {7657, &C0121Record::salutation, 100, nullptr, 27},
    {6403, &C0121Record::budget, 50, nullptr, 0},
    {6428, &C0121Record::illUnit, 20, "NORREL-UNIT", 8},
    {6416, &C0121Record::homeLibrary, 5, "HOME-LIB", 28},
    {6691, &C0121Record::dispatchLibrary, 5, "DISPATCH-LIB", 9},
    {6805, &C0121Record::modificationPermissions, 50, "PLIF_MODIFICATION", 0},
    {6902, &C0121Record::mailAttachmentForm, 1, "PLAIN-HTML", 0},
    {6463, &C0121Record::birthPlace, 30, nullptr, 0},
};
// The counterpart of TextField for long members. The width serves twice, as the length limit of
// the control and as the number of digits Fill pads to, so illTotal 7 with width 4 is shown as
// "0007".
struct NumberField {
    int id;
    long C0121Record::*field;
    int width;
    const char* list;
    int position;
};
const NumberField kNumberFields[] = {
    {6426, &C0121Record::illTotal, 4, nullptr, 0},      {6424, &C0121Record::illActive, 4, nullptr, 0},
    {6441, &C0121Record::proxyType, 2, "PROXY-TYPE", 12}, {7735, &C0121Record::titleRequestLimit, 4, nullptr, 0},
};
// The dates: the birth date is typed in the library's date style, the open and update
// dates are shown in it (the server sets them).
constexpr int kBirthDate = 6401;
// The gender is chosen from its code list, with an empty first entry for none.
constexpr int kGender = 7844;
// These fields go one way only: Fill shows them and ReadBack leaves the members alone.
struct DateField {
    int id;
    long C0121Record::*field;
    int position;
};
const DateField kDateDisplays[] = {{6434, &C0121Record::openDate, 1}, {6449, &C0121Record::updateDate, 2}};
// The member holds "Y" or "N" as text. Fill ticks the box for exactly "Y", so an empty member
// shows as unticked, and ReadBack then stores "N" for it.
struct CheckField {
    int id;
    std::string C0121Record::*field;
};
const CheckField kChecks[] = {{6390, &C0121Record::exportConsent},
                              {6391, &C0121Record::sendAllLetters},
                              {6392, &C0121Record::receiveSms}};
// The label is only placed on its screen; code and note are the two controls that carry data.
struct DelinquencyIds {
    int label, code, note, position;
};
// The row index is also the index into the record's delinquencies, so the order of the rows
// decides which stored entry each group of controls shows and changes.
const DelinquencyIds kDelinquencies[] = {{6633, 6634, 6646, 11}, {6650, 6651, 6664, 13}, {6669, 6670, 6682, 15}};
// Runs parallel to kFreeLists and to the record's freeFields: entry i of each belongs together,
// and the loops count to a fixed 3.
const int kFreeFields[] = {6417, 6419, 6420};
const char* const kFreeLists[] = {"FIELD1", "FIELD2", "FIELD3"};
const int kNotes[] = {7653, 7654};
// This array only gets the labels added. Their screen comes from the literal list in the
// constructor's SetControlsScreen call, so a new label has to be entered in both places.
const int kScreenTwoLabels[] = {6418, 6421, 6422, 7652, 7655, 6804};
// Contains kUserFormNameLabel (6433) as well, which the constructor adds on its own. The loop that
// adds labels therefore skips it, while the loop that sets the screens includes it.
const int kScreenOneLabels[] = {6454, 6452, 6456, 6458, 6433, 6446, 7656, 6400, 6462, 7843, 6429, 6437, 6415,
                                6690, 6427, 6425, 6423, 7734, 6402, 6442, 6440, 6435, 6431, 6448, 6901};

// Pads with zeros on the left and takes a negative value as 0. The width is a minimum, not a
// limit: with width 4, 7 gives "0007" and 12345 stays "12345".
std::string Zeros(long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld", width, value < 0 ? 0 : value);
    return text;
}
// The reverse of Zeros. Base 10 is given outright so that leading zeros don't make the number
// octal: "0010" is 10. Reading stops at the first character that is no digit, and text without a
// leading number gives 0.
long Digits(const std::string& text) {
    return text.empty() ? 0 : std::strtol(text.c_str(), nullptr, 10);
}
long Today() {
    return DateFormatter::DateNumberOf(vorla::WallClockNow());
}
}  // namespace

// Commands not found here go on to the AScreenDialog map. OK has no entry, since it arrives
// through the OnOK override.
const win::MessageMap& UserForm::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {
                                         win::MapCommand(kUserFormRefresh, &UserForm::OnRefresh),
                                         win::MapCommand(kUserFormUpdateId, &UserForm::OnUpdateId),
                                     }};
    return map;
}

// Gets or makes the record first and adds the controls after that, so a failed request ends the
// constructor early. The comma expression registers the templates before the base class receives
// the template number. The three out pointers are kept and used in OnOK, so their strings must
// outlive the dialog.
UserForm::UserForm(win::Window* parent, int mode, std::string_view library, std::string_view userId,
                   std::string* outId, std::string* outBarcode, std::string* outName, int& failure)
    : AScreenDialog(parent, "UserForm", 2, (RegisterPickListTemplates(), kUserFormTemplate)),
      mode_(mode),
      library_(library),
      typedId_(userId),
      outId_(outId),
      outBarcode_(outBarcode),
      outName_(outName) {
    failure = 0;
    auto& request = C0121Request::Instance();
    // Edit and copy both start from the stored record; a copy is then stripped of what identifies
    // the patron.
    if (mode_ == kUserFormEdit || mode_ == kUserFormCopy) {
        RequestResult out;
        vorla::BeginServerWait();
        request.Get(out, library_, typedId_);
        // The wait ends before the status is looked at, so that it is over on the failure path too
        // and no error box comes up during it.
        vorla::EndServerWait();
        if (out.status != 0) {
            vorla::ShowRequestError(parent, out, true);
            failure = out.status;
            // record_ is still null and no control has been added. The caller has to check failure
            // and must not run the dialog.
            return;
        }
        record_ = request.OwnCopy();
        verificationVisible_ = request.VerificationVisible();
        if (mode_ == kUserFormCopy) {
            // What belongs to one person is emptied: the IDs and both verifications. Everything
            // else, such as language, home library and notes, is carried over to the new patron.
            for (auto field : {&C0121Record::patronId, &C0121Record::secondId, &C0121Record::proxyId,
                               &C0121Record::primaryId, &C0121Record::verification1, &C0121Record::verification2}) {
                ((*record_).*field).clear();
            }
            record_->openDate = record_->updateDate = Today();
            // In copy mode the ID field is filled from typedId_, so without this the new patron
            // would be offered the ID of the old one.
            typedId_.clear();
        }
    } else {
        // A new record starts out empty apart from today's date in both date members and the
        // letters box, which is ticked by default.
        record_ = vorla::requests::MakeRecord<C0121Record>();
        record_->openDate = record_->updateDate = Today();
        record_->sendAllLetters = "Y";
        typedId_.clear();
    }
    std::string byLibrary;
    ::ReadProgramSetting("Patron", "FilterProfileByLibrary", "N", byLibrary, 64, 1, 1);
    // Only an exact "Y" selects the list by library; a lower case "y" gives the general one.
    const char* profiles = byLibrary == "Y" ? "ADM-PROFILES" : "PROFILES";
    const char* lib = library_.c_str();

    AddEdit(kUserFormId, 12);
    SetControlPosition(kUserFormId, 4);
    AddEdit(kUserFormVerification1, 20);
    SetControlPosition(kUserFormVerification1, 5);
    AddEdit(kUserFormVerification2, 20);
    SetControlPosition(kUserFormVerification2, 17);
    AddEdit(kUserFormName, 200);
    SetControlPosition(kUserFormName, 7);
    AddEdit(kUserFormFirstName, 100);
    AddStatic(kUserFormFirstNameLabel);
    AddStatic(kUserFormNameLabel);
    // The profile is not in kTextFields because its code list is chosen at run time. Fill and
    // ReadBack therefore handle 6438 by name as well.
    AddExpandEdit(6438, 12, kCodeEditTemplate, lib, profiles, "");
    SetControlPosition(6438, 26);
    for (const TextField& f : kTextFields) {
        f.list != nullptr ? AddExpandEdit(f.id, f.length, kCodeEditTemplate, lib, f.list, "") : AddEdit(f.id, f.length);
        if (f.position != 0) SetControlPosition(f.id, f.position);
    }
    for (const NumberField& f : kNumberFields) {
        f.list != nullptr ? AddExpandEdit(f.id, f.width, kCodeEditTemplate, lib, f.list, "") : AddEdit(f.id, f.width);
        if (f.position != 0) SetControlPosition(f.id, f.position);
    }
    AddExpandCombo(kGender, lib, "PATRON-GENDER", "", 1, AExpand_Combo::kEmptyEntry);
    AddDateEdit(kBirthDate);
    SetControlPosition(kBirthDate, 3);
    for (const DateField& f : kDateDisplays) {
        AddDateDisplay(f.id);
        SetControlPosition(f.id, f.position);
    }
    for (const CheckField& c : kChecks) AddCheckBox(c.id);
    for (const DelinquencyIds& d : kDelinquencies) {
        AddStatic(d.label);
        AddExpandEdit(d.code, 2, kCodeEditTemplate, lib, "USER-DELINQ", "");
        AddEdit(d.note, 200);
        SetControlPosition(d.code, d.position);
        // The -1 ends the list of IDs. The delinquency controls get their screen here, so the long
        // screen two list further down leaves them out.
        SetControlsScreen(kScreenTwo, {d.label, d.code, d.note, -1});
    }
    for (int i = 0; i < 3; ++i) AddExpandEdit(kFreeFields[i], 200, kCodeEditTemplate, lib, kFreeLists[i], "");
    for (int id : kNotes) AddEdit(id, 200);
    for (int id : kScreenTwoLabels) AddStatic(id);
    for (int id : kScreenOneLabels) {
        // The name label was added above together with the name fields; adding it here would make
        // it twice.
        if (id != kUserFormNameLabel) AddStatic(id);
    }
    AddGroupBox(6375);
    AddGroupBox(6377);
    AddStatic(kUserFormStatus);
    AddButton(cmd::Ok);
    AddButton(kUserFormRefresh);
    AddButton(kUserFormUpdateId);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);

    // Screen two gets the free fields, the notes, the modification permissions and their labels.
    SetControlsScreen(kScreenTwo, {6417, 6419, 6420, 7653, 7654, 6805, 6418, 6421, 6422, 7652, 7655, 6804, -1});
    for (int id : kScreenOneLabels) SetControlScreenRaw(id, kScreenOne);
    for (int id : {kUserFormId, kUserFormVerification1, kUserFormVerification2, kUserFormName, 6438, 6375, 6377})
        SetControlScreenRaw(id, kScreenOne);
    // 6805 is a row of kTextFields but was just put on screen two; without the exception this loop
    // would bring it back to screen one.
    for (const TextField& f : kTextFields)
        if (f.id != 6805) SetControlScreenRaw(f.id, kScreenOne);
    for (const NumberField& f : kNumberFields) SetControlScreenRaw(f.id, kScreenOne);
    SetControlScreenRaw(kBirthDate, kScreenOne);
    SetControlScreenRaw(kGender, kScreenOne);
    for (const DateField& f : kDateDisplays) SetControlScreenRaw(f.id, kScreenOne);
    for (const CheckField& c : kChecks) SetControlScreenRaw(c.id, kScreenOne);
    SetStatusControl(kUserFormStatus, 1);
    // Changing IDs needs a stored patron, which exists in edit mode only.
    if (mode_ != kUserFormEdit) SetControlScreenRaw(kUserFormUpdateId, kScreenAlwaysHidden);
}

UserForm::~UserForm() {
    // record_ is null when the first request failed, and the destructor runs in that case too.
    if (record_) {
        std::fill(record_->verification1.begin(), record_->verification1.end(), '\0');
        std::fill(record_->verification2.begin(), record_->verification2.end(), '\0');
    }
}

// The order matters. twoNames_ is settled first because the screens of the first name controls
// depend on it and are set before the base call. The steps that work on control windows follow the
// base call, and Fill comes last, when limits, styles and the name layout are in place.
bool UserForm::OnInitDialog() {
    ClearStatusText();
    twoNames_ = AskPatronNameFormat(library_, record_.get()).twoFields;
    SetControlScreenRaw(kUserFormFirstName, twoNames_ ? kScreenOne : kScreenAlwaysHidden);
    SetControlScreenRaw(kUserFormFirstNameLabel, twoNames_ ? kScreenOne : kScreenAlwaysHidden);
    const bool r = AScreenDialog::OnInitDialog();
    if (auto* name = dynamic_cast<VorlaEdit*>(Item(kUserFormName))) {
        if (twoNames_) {
            // The field was added with 200 characters for a full name. As a last name field it
            // takes 100, like the first name field beside it, and its label is changed to match.
            name->SetMaxLength(name->Limit(), 100);
            if (vorla::TextTable* table = vorla::GetTextTable())
                SetItemText(kUserFormNameLabel, table->GetControlText(Name(), "Static", "LastName", ""));
        } else if (win::Window* salutation = Item(7657)) {
            // The one name field reaches as far as the salutation.
            // (Either way round: the layout may be mirrored already.)
            win::Rect n = name->WindowRect();
            const win::Rect s = salutation->WindowRect();
            // Takes the outer edges of both controls: a name from 100 to 200 and a salutation from
            // 300 to 400 give 100 to 400. Top and bottom stay those of the name field.
            n.left = std::min(n.left, s.left);
            n.right = std::max(n.right, s.right);
            name->Move(n);
        }
    }
    // kUserFormBarcode is 6451, the secondId row of kTextFields, so the control exists already and
    // only gets its automatic input here.
    if (auto* barcode = dynamic_cast<VorlaEdit*>(Item(kUserFormBarcode))) {
        barcode->SetAutoInput("AutoInputNewUserBarcode", library_.c_str(), 1);
        barcode->SetAutoInputText(library_.c_str());
    }
    // In edit mode the ID says which record is replaced, so it can be read but not typed over. For
    // a new patron or a copy it stays open for input.
    if (mode_ == kUserFormEdit) {
        if (win::Window* id = Item(kUserFormId)) id->ModifyStyle(0, win::style::EditReadOnly);
    }
    for (const DateField& f : kDateDisplays) {
        if (win::Window* w = Item(f.id)) w->ModifyStyle(0, win::style::EditReadOnly);
    }
    Fill();
    return r;
}

// Writes the whole record into the controls, at the start and after each reply that TakeReply
// accepts. Besides showing it, it empties the name members of the format not in use. record_ must
// not be null.
void UserForm::Fill() {
    C0121Record& r = *record_;
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        std::string format = table->GetDialogText(Name(), "Title", "s s s");
        std::string title;
        const std::string name = twoNames_ ? r.lastName : r.fullName;
        // The fallback text "s s s" has no "%s" in it, so when the table has no title the caption
        // stays as it is.
        if (format.find("%s") != std::string::npos)
            SetWindowTextAnsi(vorla::FormatWithArgs(format, {r.patronId, r.secondId, name}, 512));
    }
    // Outside edit mode the ID as typed is shown, not the one in the record, so a reply from the
    // server does not replace the user's input.
    SetItemText(kUserFormId, mode_ == kUserFormEdit ? r.patronId : typedId_);
    // An empty verification stays empty even when values are hidden, so the user can tell a
    // missing one from a masked one. ReadBack knows the mask again and keeps the stored value.
    auto masked = [&](const std::string& v) {
        return verificationVisible_ || v.empty() ? v : std::string(kMaskedVerification);
    };
    SetItemText(kUserFormVerification1, masked(r.verification1));
    SetItemText(kUserFormVerification2, masked(r.verification2));
    if (twoNames_) {
        SetItemText(kUserFormName, r.lastName);
        SetItemText(kUserFormFirstName, r.firstName);
        // Only one form of the name may stay in the record. Otherwise a full name left from the
        // server would be sent along with the changed last and first name.
        r.fullName.clear();
    } else {
        SetItemText(kUserFormName, r.fullName);
        r.lastName.clear();
        r.firstName.clear();
    }
    SetItemText(6438, r.profileId);
    for (const TextField& f : kTextFields) SetItemText(f.id, r.*(f.field));
    for (const NumberField& f : kNumberFields) SetItemText(f.id, Zeros(r.*(f.field), f.width));
    if (auto* birth = dynamic_cast<ADateEdit*>(GetControl(kBirthDate, 0))) birth->SetDateField(r.birthDate);
    // The list was added with an empty first entry, so a code it does not have should end up there
    // and not on some other gender.
    if (auto* gender = dynamic_cast<AExpand_Combo*>(GetControl(kGender, 0))) gender->SelectCodeOrFirst(r.gender);
    for (const DateField& f : kDateDisplays) {
        auto* d = dynamic_cast<ADateDisplay*>(GetControl(f.id, 0));
        if (d == nullptr) continue;
        d->SetDateNumber(std::max(0L, r.*(f.field)));  // no date shows empty
    }
    for (const CheckField& c : kChecks) {
        if (auto* b = dynamic_cast<win::Button*>(Item(c.id))) b->SetCheck(r.*(c.field) == "Y" ? 1 : 0);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // Code 0 means none and is shown as an empty field, not as "00"; ReadBack turns the empty
        // field into 0 again. Code 5 is shown as "05".
        SetItemText(kDelinquencies[i].code, r.delinquencies[i].code == 0 ? std::string() : Zeros(r.delinquencies[i].code, 2));
        SetItemText(kDelinquencies[i].note, r.delinquencies[i].note);
        SetItemText(kFreeFields[i], r.freeFields[i]);
    }
    for (std::size_t i = 0; i < 2; ++i) SetItemText(kNotes[i], r.notes[i]);
}

// The reverse of Fill, and the first step of both OnOK and OnRefresh, because the request is given
// record_ and not the controls. Nothing is checked here; that is left to the server's reply.
void UserForm::ReadBack() {
    C0121Record& r = *record_;
    // The typed ID is kept apart from the record and goes to the request as an argument of its
    // own; patronId in the record is not changed.
    typedId_ = picklists::TrimRight(ItemText(kUserFormId));
    // "****" stands for the stored value.
    for (auto [id, field] : {std::pair{kUserFormVerification1, &C0121Record::verification1},
                             {kUserFormVerification2, &C0121Record::verification2}}) {
        // Only the exact mask leaves the member alone. Emptying the field is a change like any
        // other and clears the verification.
        const std::string typed = ItemText(id);
        if (typed != kMaskedVerification) r.*field = typed;
    }
    if (twoNames_) {
        r.lastName = ItemText(kUserFormName);
        r.firstName = ItemText(kUserFormFirstName);
        r.fullName.clear();
    } else {
        // The same split as in Fill: the fields of the unused format are emptied, so the two
        // branches have to be changed together.
        r.fullName = ItemText(kUserFormName);
        r.lastName.clear();
        r.firstName.clear();
    }
    r.profileId = ItemText(6438);
    for (const TextField& f : kTextFields) r.*(f.field) = ItemText(f.id);
    // An emptied number field is stored as 0 and comes back as zeros at the next Fill.
    for (const NumberField& f : kNumberFields) r.*(f.field) = Digits(ItemText(f.id));
    // If the control is not there, the record keeps its birth date; the gender below is treated
    // the same way.
    if (auto* birth = dynamic_cast<ADateEdit*>(GetControl(kBirthDate, 0))) r.birthDate = birth->GetDateNumber();
    if (auto* gender = dynamic_cast<AExpand_Combo*>(GetControl(kGender, 0))) r.gender = gender->SelectedCode();
    // (The open and update dates are shown only: the record keeps the server's.)
    for (const CheckField& c : kChecks) {
        auto* b = dynamic_cast<win::Button*>(Item(c.id));
        // Unlike the two fields above, a check box that is not there counts as unticked and stores
        // "N".
        r.*(c.field) = b != nullptr && b->GetCheck() == 1 ? "Y" : "N";
    }
    for (std::size_t i = 0; i < 3; ++i) {
        r.delinquencies[i].code = Digits(ItemText(kDelinquencies[i].code));
        r.delinquencies[i].note = ItemText(kDelinquencies[i].note);
        r.freeFields[i] = ItemText(kFreeFields[i]);
    }
    for (std::size_t i = 0; i < 2; ++i) r.notes[i] = ItemText(kNotes[i]);
}

// Replaces the dialog's record by a copy of the reply and shows it, so corrections made by the
// server overwrite what was typed. The old record is destroyed here: a reference to *record_ taken
// earlier is no longer valid afterwards.
void UserForm::TakeReply() {
    auto& request = C0121Request::Instance();
    record_ = request.OwnCopy();
    // Has to be set before Fill, which decides by it whether the verifications are masked.
    verificationVisible_ = request.VerificationVisible();
    Fill();
}

// Sends the form and closes it only on status 0. With status 20 the reply is shown for further
// work; with another status the error is shown and the input stays as typed. In both cases the
// user can press OK again.
void UserForm::OnOK() {
    ReadBack();
    ClearStatusText();
    auto& request = C0121Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    // Edit mode replaces the stored patron. New and copy both create one; by now a copy differs
    // from a new patron only in what was filled in beforehand.
    if (mode_ == kUserFormEdit) {
        request.Replace(out, library_, typedId_, record_.get());
    } else {
        request.New(out, library_, typedId_, record_.get());
    }
    vorla::EndServerWait();
    vorla::ShowServerMessage(this, out);
    if (out.status == 20) {
        // The reply goes into the controls first and the position is set after that, so it applies
        // to the record now on show.
        TakeReply();
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    // The results come from the record held by the request. record_ still holds what was sent, and
    // ReadBack never puts the typed ID into its patronId.
    const C0121Record& r = request.GetRecord();
    picklists::Give(outId_, picklists::TrimRight(r.patronId));
    picklists::Give(outBarcode_, picklists::TrimRight(r.secondId));
    std::string name = r.fullName;
    // Without a full name the parts are joined: last name "Smith" and first name "Ann" give
    // "Smith, Ann". With no first name the last name stands alone, without a comma.
    if (name.empty()) name = r.firstName.empty() ? r.lastName : r.lastName + ", " + r.firstName;
    picklists::Give(outName_, name);
    EndDialog(picklists::kAccepted);
}

// Sends the form for correction and does not close it, whatever the status. The mode makes no
// difference here: the same request is used for new, copied and edited patrons.
void UserForm::OnRefresh() {
    ReadBack();
    ClearStatusText();
    auto& request = C0121Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    request.Correct(out, library_, typedId_, record_.get());
    vorla::EndServerWait();
    vorla::ShowServerMessage(this, out);
    // Status 20 brings a usable record just as 0 does. With another status the controls are left
    // alone, so nothing typed is lost.
    if (out.status == 0 || out.status == 20) TakeReply();
    if (out.status == 20) {
        GoPosition(out);
    } else if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
    }
}

// Works on the stored ID in the record, not on the field. The result of the ID dialog is not used
// and the form is not loaded again afterwards.
void UserForm::OnUpdateId() {
    if (mode_ != kUserFormEdit || !ButtonUsable(*this, kUserFormUpdateId)) return;
    RunPatronIdsDlg(this, library_, picklists::TrimRight(record_->patronId));
}

int RunUserFormDlg(win::Window* parent, int mode, std::string_view library, std::string_view userId,
                   std::string* outId, std::string* outBarcode, std::string* outName) {
    // Has to come before the range check, which would turn mode 3 away. The out strings are not
    // touched by a deletion.
    if (mode == kUserFormDelete) return DeletePatronRecord(parent, library, userId);
    // A mode outside 0 to 2, such as -1 or 4, counts as cancelled before any request is sent.
    if (mode < kUserFormNew || mode > kUserFormCopy) return picklists::kCancelled;
    int failure = 0;
    UserForm dlg(parent, mode, library, userId, outId, outBarcode, outName, failure);
    // The constructor has already shown the error, so nothing more is reported here.
    if (failure != 0) return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}
