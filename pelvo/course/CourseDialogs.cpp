// The notes, copyright and course hold dialogs.
#include "pelvo/course/CourseDialogs.h"

#include <filesystem>
#include <system_error>

#include "core/Blanks.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "platform/win/Controls.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/course/Course.h"
#include "requests/CourseDocServices.h"
#include "requests/PatronLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::C1706Request;
using requests::RequestResult;

namespace {

// A missing item, or one that is not a button, is passed over in silence, so a template without
// the box still opens.
void CheckItem(win::Dialog& d, int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(d.Item(id)))
        b->SetCheck(on ? 1 : 0);
}
// Counts a missing button as not checked, which makes SaveChoices store "N" for it.
bool IsItemChecked(const win::Dialog& d, int id) {
    auto* b = dynamic_cast<win::Button*>(d.Item(id));
    return b != nullptr && b->GetCheck() == 1;
}

}  // namespace

// --- CourseDocNotes ---------------------------------------------------------------------------

CourseDocNotes::CourseDocNotes(win::Window* parent, std::string& note1, std::string& note2, std::string& note3,
                               std::string& note4)
    : ABaseDialog(parent, "CourseDocNotes", (RegisterCourseTemplates(), kTemplate)),
      notes_{&note1, &note2, &note3, &note4} {
    for (int id : kEdits) AddEdit(id, static_cast<int>(kNoteLength));
    for (int id : {6572, 6574, 6586, 6593, 6824}) AddStatic(id);
    for (int id : {cmd::Ok, cmd::Cancel, cmd::Help}) AddButton(id);
}

// Shows the caller's four strings, cut to the same 100 that limits the edits, so a longer stored
// note cannot exceed what the field takes back.
bool CourseDocNotes::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    for (std::size_t i = 0; i < kEdits.size(); ++i)
        if (win::Window* edit = Item(kEdits[i]))
            edit->SetText(CutUtf8(*notes_[i], kNoteLength));
    return r;
}

// Writes through the pointers kept since construction, so the caller's strings change here and not
// while the user types. They must outlive the dialog. An edit that is missing leaves its note as
// it was.
void CourseDocNotes::OnOK() {
    for (std::size_t i = 0; i < kEdits.size(); ++i)
        if (win::Window* edit = Item(kEdits[i]))
            *notes_[i] = CutUtf8(edit->Text(), kNoteLength);
    EndDialog(cmd::Ok);
}

// The dialog works directly on the caller's array; on any result but OK the notes are as they were
// passed in.
int RunCourseDocNotes(win::Window* parent, std::array<std::string, 4>& notes) {
    CourseDocNotes dialog(parent, notes[0], notes[1], notes[2], notes[3]);
    return dialog.DoModal();
}

// --- CopyrightValuesDlg -----------------------------------------------------------------------

CopyrightValuesDlg::CopyrightValuesDlg(win::Window* parent, const std::string& library,
                                       const std::string& courseNumber, long courseSequence, const std::string& base,
                                       long catalogueDocument)
    : AScreenDialog(parent, "CopyrightValuesDlg", 0, (RegisterCourseTemplates(), kTemplate)),
      library_(library),
      courseNumber_(courseNumber),
      base_(base),
      courseSequence_(courseSequence),
      catalogueDocument_(catalogueDocument) {
    AddEdit(kUrl, 500);
    AddExpandCombo(kCopyright, library_.c_str(), "COURSE-COPYRIGHT", "", 1, 0);
    AddExpandCombo(kFeeType, library_.c_str(), "COURSE-FEE", "", 1, 0);
    AddEdit(kProvider, 100);
    AddEdit(kCost, 100);
    for (int id : {6734, 6731, 6712, 6723, 6700, kStatus}) AddStatic(id);
    for (int id : {cmd::Ok, cmd::Cancel, cmd::Help}) AddButton(id);
    // Positions 1 to 5 follow the order in which the fields are added above.
    SetControlPosition(kUrl, 1);
    SetControlPosition(kCopyright, 2);
    SetControlPosition(kFeeType, 3);
    SetControlPosition(kProvider, 4);
    SetControlPosition(kCost, 5);
    SetStatusControl(kStatus, 1);
}

// Fetches the rights before the dialog can be used. A failed fetch shows its error and ends the
// dialog with Cancel, so no user ever edits fields that were not filled from a reply.
bool CopyrightValuesDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    ClearStatusText();
    auto& request = C1706Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.GetRights(out, library_, courseNumber_, courseSequence_, base_, catalogueDocument_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        EndDialog(cmd::Cancel);
        return false;
    }
    // This is the record of the shared request instance. OnOK writes its changes into the same
    // record, so the fetch here has to come before the store there.
    const auto& rec = request.GetRecord();
    SetItemText(kUrl, rec.url);
    SetItemText(kProvider, rec.provider);
    SetItemText(kCost, rec.cost);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Item(kCopyright)))
        combo->SelectCode(rec.copyright);
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Item(kFeeType)))
        combo->SelectCode(rec.feeType);
    if (win::Window* ok = Item(cmd::Ok))
        ok->Enable(true);
    return r;
}

void CopyrightValuesDlg::OnOK() {
    auto& request = C1706Request::Instance();
    auto& rec = request.GetRecord();
    // Reads the selected code of a combo into a zeroed 16-byte buffer and cuts it to the width of
    // the record field. A missing combo yields an empty code.
    auto code = [&](int id, std::size_t width) {
        std::string value;
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Item(id))) {
            char buffer[16] = {};
            combo->GetSelectedCode(buffer, static_cast<int>(sizeof buffer));
            value = buffer;
        }
        return CutUtf8(value, width);
    };
    // PutRights takes keys but no values: the values travel in the record and must be set before
    // the call.
    rec.copyright = code(kCopyright, 1);
    rec.feeType = code(kFeeType, 5);
    rec.provider = CutUtf8(ItemText(kProvider), 100);
    rec.cost = CutUtf8(ItemText(kCost), 100);
    ClearStatusText();
    RequestResult out;
    BeginServerWait();
    request.PutRights(out, library_, courseNumber_, courseSequence_, base_, catalogueDocument_);
    EndServerWait();
    // A field error goes to GoPosition and leaves the dialog open for correction. Other failures
    // show a message and also keep it open; the dialog closes with OK on status 0 alone.
    if (out.status == requests::kStatusFieldError) {
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    EndDialog(cmd::Ok);
}

// --- CourseHoldReqDlg -------------------------------------------------------------------------

CourseHoldReqDlg::CourseHoldReqDlg(win::Window* parent, const std::string& library, std::string& patron,
                                   std::string& markPrinted, std::string& exactCopy)
    : ABaseDialog(parent, "CourseHoldReqDlg", (RegisterCourseTemplates(), kTemplate)),
      library_(library),
      patron_(patron),
      markPrinted_(markPrinted),
      exactCopy_(exactCopy) {
    AddReturnEdit(kId, static_cast<int>(kIdLength));
    AddStatic(6813);
    AddCheckBox(kMarkPrinted);
    AddCheckBox(kExactCopy);
    for (int id : {cmd::Ok, cmd::Cancel, cmd::Help}) AddButton(id);
}

const win::MessageMap& CourseHoldReqDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(), {}};
    return map;
}

bool CourseHoldReqDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<VorlaEdit*>(Item(kId)))
        edit->SetAutoInput("AutoInputHoldPhotoRequestUserId", library_.c_str(), 0);
    std::string value;
    // Both choices default to "Y", so with nothing stored yet both boxes start ticked. A stored
    // value that does not begin with Y or y, an empty one included, clears the box.
    ReadProgramGuiSysSetting("CourseHoldReqDlg", "MarkPrinted", "Y", value, 4, 1, 0);
    CheckItem(*this, kMarkPrinted, !value.empty() && (value[0] == 'Y' || value[0] == 'y'));
    ReadProgramGuiSysSetting("CourseHoldReqDlg", "ExactCopy", "Y", value, 4, 1, 0);
    CheckItem(*this, kExactCopy, !value.empty() && (value[0] == 'Y' || value[0] == 'y'));
    ReadProgramGuiSysSetting("CourseHoldReqDlg", "Patron", "", value, 256, 1, 0);
    SetItemText(kId, value);
    // Called after the remembered ID is in the field, so OK is enabled at once when there is one.
    UpdateOk();
    return r;
}

// The cut at 256 lies one above the edit's limit of 255. Blanks are kept here; callers that need
// an ID without them strip them on their own.
std::string CourseHoldReqDlg::TypedId() const { return CutUtf8(ItemText(kId), kIdLength + 1); }

// Looks at the raw text, so blanks alone enable OK; OnOK strips them, finds nothing and returns
// with the dialog still open.
void CourseHoldReqDlg::UpdateOk() {
    if (win::Window* ok = Item(cmd::Ok))
        ok->Enable(!ItemText(kId).empty());
}

bool CourseHoldReqDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kId && code == win::notify::EditChange) {
        UpdateOk();
        return true;
    }
    // This notification from the ID field acts like OK, but it is swallowed when the field holds
    // nothing besides blanks.
    if (id == kId && code == 1135) {
        if (!WithoutBlanks(TypedId()).empty())
            OnOK();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// Runs once per dialog: saved_ makes a second call return before anything is written. It hands the
// flags to the caller as "Y" or "N" and stores them together with the ID as typed, not the
// resolved one.
void CourseHoldReqDlg::SaveChoices() {
    if (saved_)
        return;
    saved_ = true;
    markPrinted_ = IsItemChecked(*this, kMarkPrinted) ? "Y" : "N";
    exactCopy_ = IsItemChecked(*this, kExactCopy) ? "Y" : "N";
    WriteProgramGuiSysSetting("CourseHoldReqDlg", "MarkPrinted", markPrinted_);
    WriteProgramGuiSysSetting("CourseHoldReqDlg", "ExactCopy", exactCopy_);
    WriteProgramGuiSysSetting("CourseHoldReqDlg", "Patron", TypedId());
    // The file now holds a patron's ID: readable by its owner only.
    std::string path;
    // Done after the writes, when the file can be expected to exist. The replace option drops
    // every permission but owner read and write, and the error_code overloads keep a failure from
    // throwing while the dialog closes.
    if (MakeProfileProgramPath(path, {"tab", "GuiSys.ini"})) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::replace, ec);
    }
}

// Resolves the typed ID on the server before closing. On a failed lookup the dialog stays open
// with patron_ untouched and nothing saved, so the user can correct the ID and try again.
void CourseHoldReqDlg::OnOK() {
    const std::string id = WithoutBlanks(TypedId());
    if (id.empty())
        return;
    auto& request = requests::C0106Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, library_, id, false);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The caller receives the ID from the reply, which may differ from the text typed.
    resolved_ = request.PatronId();
    patron_ = resolved_;
    SaveChoices();
    EndDialog(cmd::Ok);
}

// Cancel also saves the choices and sets both flags, but leaves patron_ alone, so the caller must
// go by the dialog's result before using the patron.
void CourseHoldReqDlg::OnCancel() {
    SaveChoices();
    EndDialog(cmd::Cancel);
}

}  // namespace vorla::pelvo
