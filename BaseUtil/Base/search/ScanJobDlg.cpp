// The scan job dialogs of the item lists and the full view.
#include "search/ScanJobDlg.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/ATabBrowser.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Template.h"
#include "requests/BriefListServices.h"
#include "search/FindDlg.h"
#include "shell/HtmlWindows.h"

using namespace vorla::win;
using vorla::requests::C1023Request;
using vorla::requests::RequestResult;

namespace {

// Two dialogs that ask the server in their constructors, keep the text of the answer and put it
// into the browser control in OnInitDialog. After a failed request the caller gets a non-zero
// failure and must not run the dialog. Both use the one C1023Request instance, whose record
// carries the fields to send as well as the answer, so an answer has to be read before the next
// request. In ScanJobDlg, OnOK sends through SendNew, a second time with replace set if a job
// exists and the user agrees.
constexpr std::string_view kSection = "ScanJob";

struct FieldLayout {
    int id;
    int position;
    const char* key;
    int length;
    const char* table;  // a code table, or null for an edit
};

// SaveDefaults pairs these rows by index with its own list of values, so a row moved here must
// move there too; otherwise a mail address would be stored under the name's key.
constexpr FieldLayout kFields[] = {
    {ScanJobDlg::kCreatorName, 1, "CreatorName", 100, nullptr},
    {ScanJobDlg::kCreatorMail, 2, "CreatorEMail", 100, nullptr},
    {ScanJobDlg::kObjectType, 3, "ObjectType", 100, "OBJECT-TYPE"},
    {ScanJobDlg::kObjectResolution, 4, "ObjectResolution", 100, "OBJECT-RESOLUTION"},
    {ScanJobDlg::kObjectColour, 5, "ObjectColour", 100, "OBJECT-COLOUR"},
    {ScanJobDlg::kObjectNote, 6, "ObjectNote", 200, nullptr},
};

// The scan job information shares the browser-and-Close template of the text display.
int EnsureInfoTemplate() {
    // Called among the base class arguments, so the template is registered before the base
    // constructor looks at its number.
    RegisterHtmlWindowTemplates();
    return kScanJobInfoTemplate;
}

}  // namespace

// The request runs while the object is being built, so a refusal is known before a window appears.
// The controls are declared first and need library_, which the code-table combos are given.
ScanJobDlg::ScanJobDlg(Window* parent, const std::string& library, long documentNumber,
                       long administrativeRecord, long itemSequence, const std::string& administrativeLibrary,
                       int& failure)
    : AScreenDialog(parent, "ScanJobDlg", 0, (RegisterSearchTemplates(), kScanJobDlgTemplate)),
      library_(library),
      documentNumber_(documentNumber),
      administrativeRecord_(administrativeRecord),
      itemSequence_(itemSequence),
      administrativeLibrary_(administrativeLibrary) {
    failure = 0;
    AddTabBrowser(kBrowser);
    for (const FieldLayout& f : kFields) {
        // A row with a code table becomes a combo that also offers an empty entry; a row without
        // one becomes an edit limited to its length.
        if (f.table != nullptr)
            AddExpandCombo(f.id, library_.c_str(), f.table, nullptr, 0, AExpand_Combo::kEmptyEntry);
        else
            AddEdit(f.id, f.length);
        SetControlPosition(f.id, f.position);
    }
    for (int id : {6253, 6247, 6233, 6239, 6243, 6229}) AddStatic(id);
    AddGroupBox(6255);
    AddGroupBox(6245);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 1);
    AddButton(kDefaults);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);

    RequestResult out;
    auto& request = C1023Request::Instance();
    vorla::BeginServerWait();
    request.ItemInfo(out, library_, documentNumber_, administrativeRecord_, itemSequence_,
                     administrativeLibrary_);
    vorla::EndServerWait();
    if (out.status != 0) {
        // The message is shown over the parent because this dialog is not running yet.
        vorla::ShowRequestError(parent, out, true);
        failure = out.status;
        return;
    }
    // Copied out at once, as SendNew uses the same record later.
    itemText_ = request.GetRecord().resultText;
}

bool ScanJobDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    ClearStatusText();
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->SetHtmlText(itemText_);
    for (const FieldLayout& f : kFields) {
        std::string value;
        ::ReadProgramSetting(kSection, f.key, "", value, f.length + 1, 1, 0);
        // The row's table decides which class to expect, matching the constructor; a control of
        // another class is left unfilled.
        if (f.table != nullptr) {
            if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(f.id)))
                combo->SelectCode(value);
        } else if (auto* edit = dynamic_cast<VorlaEdit*>(Child(f.id))) {
            edit->SetTextAnsi(value);
        }
    }
    return r;
}

// Picks the way to read from the control's real class, and a missing control gives an empty
// string. The values are listed in the member order of Fields, which the braces fill by position.
ScanJobDlg::Fields ScanJobDlg::ReadFields() {
    const auto text = [this](int id) {
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(id)))
            return combo->SelectedCode();
        auto* edit = dynamic_cast<VorlaEdit*>(Child(id));
        return edit != nullptr ? edit->GetTextAnsi() : std::string();
    };
    return {text(kCreatorName),      text(kCreatorMail),  text(kObjectType),
            text(kObjectResolution), text(kObjectColour), text(kObjectNote)};
}

// Answer 2 to the question leaves the settings untouched. Otherwise the six values are stored as
// they stand on the screen, empty ones included, without asking the server.
void ScanJobDlg::SaveDefaults() {
    if (vorla::ShowMessage(this, "SaveDefConfirmation", "") == 2)
        return;
    const Fields f = ReadFields();
    // Same order as kFields: index 2, for example, joins the object type with the key ObjectType.
    const std::string* values[] = {&f.creatorName,      &f.creatorMail,  &f.objectType,
                                   &f.objectResolution, &f.objectColour, &f.objectNote};
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        ::WriteProgramSetting(kSection, kFields[i].key, *values[i]);
}

// Reads the screen afresh on each call. A return of 1 means only that the status was 0; the answer
// may still name an existing job, which OnOK has to look at.
int ScanJobDlg::SendNew(bool replace) {
    auto& request = C1023Request::Instance();
    const Fields f = ReadFields();
    auto& record = request.GetRecord();
    record.creatorName = f.creatorName;
    record.creatorMail = f.creatorMail;
    record.objectType = f.objectType;
    record.objectResolution = f.objectResolution;
    record.objectColour = f.objectColour;
    record.objectNote = f.objectNote;
    ClearStatusText();
    RequestResult out;
    vorla::BeginServerWait();
    request.New(out, library_, documentNumber_, administrativeRecord_, itemSequence_, administrativeLibrary_,
                replace);
    vorla::EndServerWait();
    // Tested before the general failure: a field error goes to the status line and to the field
    // concerned, while other errors get a message.
    if (out.status == vorla::requests::kStatusFieldError) {
        ShowStatusText(out.errorText);
        GoPosition(out);
        return 0;
    }
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return 0;
    }
    return 1;
}

// The first attempt never replaces. If the answer names job 57, say, the user is asked about 57;
// answer 2 keeps the dialog open with nothing more sent, and any other answer sends again with
// replace set.
void ScanJobDlg::OnOK() {
    if (SendNew(false) == 0)
        return;
    auto& request = C1023Request::Instance();
    const long existing = request.GetRecord().existingScanJob;
    if (existing != 0) {
        if (vorla::ShowMessage(this, "DocumentHasScanJob", "d", {existing}) == 2)
            return;
        if (SendNew(true) == 0)
            return;
    }
    // Read after the possible second request, so the text belongs to the job that was finally
    // created.
    const std::string text = request.GetRecord().resultText;
    if (!text.empty())
        vorla::ShowMessage(this, "CreateScanJob", "s", {text});
    EndDialog(cmd::Ok);
}

bool ScanJobDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kDefaults && code == notify::Clicked) {
        Window* button = Child(kDefaults);
        // The click counts as handled even when the button cannot be used.
        if (button != nullptr && button->IsEnabled() && button->IsVisible())
            SaveDefaults();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Same pattern as ScanJobDlg: fetch first, report over the parent, and leave jobText_ empty on
// failure.
ScanJobInfo::ScanJobInfo(Window* parent, const std::string& library, long documentNumber, long jobNumber,
                         int& failure)
    : AScreenDialog(parent, "ScanJobInfo", 0, EnsureInfoTemplate()) {
    failure = 0;
    AddTabBrowser(kBrowser);
    AddButton(cmd::Cancel);
    RequestResult out;
    auto& request = C1023Request::Instance();
    vorla::BeginServerWait();
    request.Get(out, library, documentNumber, jobNumber);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        failure = out.status;
        return;
    }
    jobText_ = request.GetRecord().resultText;
}

bool ScanJobInfo::OnInitDialog() {
    // The browser grows with the dialog in both directions, while the button keeps its distance
    // from the bottom right corner.
    Resizer().AddControl(Child(kBrowser), anchor::Left | anchor::Right | anchor::Top | anchor::Bottom, kBrowser);
    Resizer().AddControl(Child(cmd::Cancel), anchor::Right | anchor::Bottom, cmd::Cancel);
    const bool r = AScreenDialog::OnInitDialog();
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(kBrowser)))
        browser->SetHtmlText(jobText_);
    return r;
}
