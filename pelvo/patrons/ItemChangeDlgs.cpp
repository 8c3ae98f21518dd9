// The item change and restore dialogs.
#include "pelvo/patrons/ItemChangeDlgs.h"

#include <algorithm>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/BubbleMsg.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/patrons/ItemForms.h"
#include "pelvo/requests/UtilityServices.h"
#include "picklists/LocationListDlg.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "requests/ItemLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;

namespace {

constexpr int kCodeEditTemplate = 1011;
// Notification code the barcode edits send when the entry is finished; both scan dialogs then
// process the barcode at once instead of passing the command on.
constexpr int kEnterInEdit = 1135;

// Empty when there is no circulation context. Each dialog calls this once while it is constructed
// and keeps the result, so all its requests name the same library.
std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}
// Drops blanks and tabs anywhere in the text, not just at its ends: "AB 12 " becomes "AB12".
std::string Packed(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return text;
}
// A missing setting reads as "N". Exactly one letter Y, in either case, counts as yes; a value
// such as "Yes" does not.
bool ProgramYes(const char* section, const char* key) {
    std::string value;
    ReadProgramSetting(section, key, "N", value, 8, 1, 0);
    return value == "Y" || value == "y";
}
// A control that is not there reads as empty text, so callers need no check of their own.
std::string TextOf(const win::Window& dialog, int id) {
    const win::Window* w = dialog.Child(id);
    return w != nullptr ? w->Text() : std::string();
}
void SetTextOf(win::Window& dialog, int id, const std::string& text) {
    if (win::Window* w = dialog.Child(id))
        w->SetText(text);
}
void EnableOf(win::Window& dialog, int id, bool on) {
    if (win::Window* w = dialog.Child(id))
        w->Enable(on);
}
// A missing control, or one that is not a button, counts as unchecked, and so does any check state
// other than 1.
bool Checked(win::Window& dialog, int id) {
    auto* box = dynamic_cast<win::Button*>(dialog.Child(id));
    return box != nullptr && box->GetCheck() == 1;
}
// The first text is the column header and the rest are lines: three texts give a header and two
// lines. Old lines are freed first, so a list that is already filled can be filled again.
void FillList(AListBox* list, const std::vector<std::string>& texts) {
    if (list == nullptr)
        return;
    list->FreeLines();
    list->SetHeaderFormat(texts.empty() ? std::string() : texts.front());
    for (std::size_t i = 1; i < texts.size(); ++i) list->AddLine(texts[i]);
}
// The "Override" title of a section, when the server allows overriding.
void OverrideTitle(ABaseDialog& dialog) {
    // The mode is kept in the shared C0424 request, so it means something only after that request
    // has been answered. The callers ask in OnInitDialog, by which time the input dialog's
    // constructor has sent its Get.
    if (!C0424Request::Instance().OverrideMode())
        return;
    if (TextTable* texts = GetTextTable()) {
        // The dialog's own name selects the section, so each dialog can have its own override
        // title. Without one, the title stays as it is.
        const std::string title = texts->GetControlText(dialog.Name(), "Title", "Override", "");
        if (!title.empty())
            dialog.SetWindowTextAnsi(title);
    }
}

// The barcode as scanned: up to 30 characters, without blanks when the desk packs them.
std::string ScannedBarcode(const win::Window& dialog, int id) {
    // The cut to 30 comes before the packing, so blanks count towards the limit: 30 characters
    // with two blanks among them give a barcode of 28.
    std::string barcode = TextOf(dialog, id).substr(0, 30);
    if (PelvoMainFrame::PackSpaces())
        barcode = Packed(barcode);
    return barcode;
}

// The item's key for a barcode; false (the error shown) when the server does not know it.
bool LookUp(const win::Window* owner, const std::string& library, const std::string& barcode, long& document,
            long& sequence) {
    auto& lookup = requests::C0105Request::Instance();
    RequestResult out;
    BeginServerWait();
    lookup.Execute(out, library, barcode);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(owner, out, true);
        return false;
    }
    // The key comes back in members of the shared request object, so it is copied out at once.
    // After a failure the caller's two variables are left as they were.
    document = lookup.documentNumber;
    sequence = lookup.itemSequence;
    return true;
}

// Tells the desk when the server reports that the item's process status was removed. The request
// goes out whatever the NotifyProcessStatus setting says; the setting decides only about the
// message. A failed request stays silent, and the caller carries on.
void NotifyProcessStatus(const win::Window* owner, const std::string& library, const std::string& barcode) {
    RequestResult out;
    requests::ProcessStatusAnswer answer;
    BeginServerWait();
    // The item is named by its barcode; the two numeric arguments before it stay 0.
    requests::C0184Request::Instance().Execute(out, library, 0, 0, barcode, answer);
    EndServerWait();
    if (out.status == 0 && answer.removed == "Y" && ProgramYes("General", "NotifyProcessStatus"))
        ShowMessage(owner, "ProcessStatusRemoved", "s s", {answer.processStatus, answer.text});
}

// The seven value edits, with the list keys of the coded ones.
struct ValueEdit {
    int id;
    int width;
    const char* listKey;
    int position;
};
// This table drives how the edits are created, which edit notifications count as a change and when
// OK is enabled. OnCheck copies the values one by one, so a new row here also needs a line there.
constexpr ValueEdit kValues[] = {
    {ChangeItemInputDlg::kStatus, 2, "ITEM-STATUS", 1},
    {ChangeItemInputDlg::kSubLibrary, 5, "SUB-LIBRARY", 2},
    {ChangeItemInputDlg::kLocation, 80, "ITEM-LOCATION", 3},
    {ChangeItemInputDlg::kCollection, 5, "ITEM-COLLECTION", 4},
    {ChangeItemInputDlg::kProcessStatus, 2, "ITEM-PROCESS_STATUS", 5},
    {ChangeItemInputDlg::kLocation2, 80, "ITEM-LOCATION-2", 6},
    {ChangeItemInputDlg::kDepository, 5, "ITEM-DEPOSITORY-ID", 7},
};
// This array and the two below run in parallel with modes_: index 0 is the first location, index 1
// the second.
constexpr int kLocationEdits[2] = {ChangeItemInputDlg::kLocation, ChangeItemInputDlg::kLocation2};
constexpr int kChoosers[2] = {ChangeItemInputDlg::kChooser, ChangeItemInputDlg::kChooser2};
constexpr int kLocationLabels[2] = {6655, 6629};

// Only the first character counts: "35" gives '3', an empty value '1' and "9" gives '0'. Mode '0'
// still gets a code-list edit, because it sorts below '2', but it has no chooser and its list is
// not narrowed by sub-library.
char ReadLocationMode(const char* key) {
    std::string value;
    ReadCommonSetting("ExpandField", key, "1", value, 8, 1, 0);
    const char mode = value.empty() ? '1' : value[0];
    return mode >= '1' && mode <= '5' ? mode : '0';
}

}  // namespace

// --- ChangeItemInputDlg -----------------------------------------------------------------------

const win::MessageMap& ChangeItemInputDlg::ClassMessageMap() {
    // There are no entries of its own; messages go on to AScreenDialog, and the dialog's commands
    // are picked out in OnCommand.
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(), {}};
    return map;
}

ChangeItemInputDlg::ChangeItemInputDlg(win::Window* parent, int& failed)
    : AScreenDialog(parent, "ChangeItemInput", 0, (RegisterItemTemplates(), kTemplate)), library_(Library()) {
    // A nonzero value tells the caller that the form was refused. The constructor then returns
    // before adding any control, so the dialog must not be run.
    failed = 0;
    // Has to come before the controls are added, since the mode decides which kind of edit each
    // location gets.
    modes_ = {ReadLocationMode("ItemLocation1Field"), ReadLocationMode("ItemLocation2Field")};
    RequestResult out;
    BeginServerWait();
    C0424Request::Instance().Get(out, library_);
    EndServerWait();
    if (out.status != 0) {
        // Shown on the parent, because this dialog has no window yet.
        ShowRequestError(parent, out, true);
        failed = out.status;
        return;
    }
    for (const ValueEdit& v : kValues) {
        // Index into modes_ for the two locations, -1 for the other edits. With mode '3' the first
        // location becomes a plain edit of 80 characters; with '1' it becomes an edit with the
        // ITEM-LOCATION list.
        const int which = v.id == kLocation ? 0 : v.id == kLocation2 ? 1 : -1;
        // A location edited as text (modes 2 to 5) takes no code list.
        if (which >= 0 && modes_[static_cast<std::size_t>(which)] >= '2')
            AddEdit(v.id, v.width);
        else
            AddExpandEdit(v.id, v.width, kCodeEditTemplate, library_.c_str(), v.listKey, "");
        SetControlPosition(v.id, v.position);
    }
    for (int label : {6702, 6721, 6655, 6589, 6679, 6629, 6743}) AddStatic(label);
    AddBitmapButton(kChooser);
    AddBitmapButton(kChooser2);
    AddCheckBox(kPermanent);
    AddCheckBox(kCheckRequest);
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
    for (int id : {int(cmd::Ok), int(cmd::Cancel), 9}) AddButton(id);
}

bool ChangeItemInputDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    for (int which : {0, 1}) {
        const char mode = modes_[static_cast<std::size_t>(which)];
        // The button shows just in the modes OnChooser answers, '3' to '5'.
        if (win::Window* chooser = Child(kChoosers[which]))
            chooser->Show(mode >= '3' && mode <= '5');
        // Mode 2 takes the whole row away: the edit and its label.
        if (mode == '2')
            for (int id : {kLocationEdits[which], kLocationLabels[which]})
                if (win::Window* w = Child(id))
                    w->Show(false);
    }
    if (auto* permanent = dynamic_cast<win::Button*>(Child(kPermanent)))
        permanent->SetCheck(0);
    if (auto* check = dynamic_cast<win::Button*>(Child(kCheckRequest)))
        check->SetCheck(1);
    // All values start empty, so there is nothing to check yet; OnValuesChanged turns OK on.
    EnableOf(*this, cmd::Ok, false);
    OverrideTitle(*this);
    return r;
}

std::string ChangeItemInputDlg::Value(int id) const { return TextOf(*this, id); }

bool ChangeItemInputDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    for (const ValueEdit& v : kValues)
        if (id == v.id && (code == win::notify::EditChange || code == win::notify::EditUpdate)) {
            // The notification is still passed to the base class afterwards, whereas a chooser
            // click is used up here.
            OnValuesChanged();
            return AScreenDialog::OnCommand(id, code, control, result);
        }
    if (code == win::notify::Clicked && (id == kChooser || id == kChooser2)) {
        OnChooser(id == kChooser ? 0 : 1);
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Runs on each change in a value edit and after a chooser. It keeps the dependent code lists and
// the OK button in step with what is filled in.
void ChangeItemInputDlg::OnValuesChanged() {
    const std::string subLibrary = Packed(Value(kSubLibrary));
    // The sub-library narrows the coded lists that depend on it.
    for (int id : {int(kStatus), int(kCollection)})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(subLibrary.c_str(), library_.c_str());
    // Just mode '1' ties a location's list to the sub-library. The cast also skips a location that
    // was added as a plain edit.
    for (int which : {0, 1})
        if (modes_[static_cast<std::size_t>(which)] == '1')
            if (auto* edit = dynamic_cast<AExpandEdit*>(Child(kLocationEdits[which])))
                edit->SetExpandParams(subLibrary.c_str(), library_.c_str());
    // One filled edit is enough to enable OK; clearing the last one disables it again.
    const bool any = std::any_of(std::begin(kValues), std::end(kValues),
                                 [&](const ValueEdit& v) { return !Value(v.id).empty(); });
    EnableOf(*this, cmd::Ok, any);
}

// Mode '3' opens the special location dialog, '4' and '5' the location list. In both cases a
// cancelled choice leaves the edit as it was.
void ChangeItemInputDlg::OnChooser(int which) {
    const char mode = modes_[static_cast<std::size_t>(which)];
    const int edit = kLocationEdits[which];
    if (mode == '3') {
        std::string chosen;
        SpecialLocationDialog dialog(this, library_, Packed(Value(kSubLibrary)), chosen);
        if (dialog.DoModal() == cmd::Ok)
            SetTextOf(*this, edit, chosen);
    } else if (mode == '4' || mode == '5') {
        std::string location, barcode;
        // The present text goes along with its blanks removed: "Stack 3" is passed as "Stack3". Of
        // the two results, the location alone is used.
        if (RunLocationListDlg(this, library_, mode, Packed(Value(edit)), "", &location, &barcode) == 1)
            SetTextOf(*this, edit, location);
    } else {
        return;
    }
    OnValuesChanged();
}

// Sends the values to the server for checking and, once they are accepted, opens the scan dialog
// that applies them item by item.
void ChangeItemInputDlg::OnCheck() {
    // OK is enabled only while some value is filled in, so this keeps an empty change from being
    // sent.
    if (win::Window* ok = Child(cmd::Ok); ok == nullptr || !ok->IsEnabled())
        return;
    C0424Request::Inputs inputs;
    // Sub-library and item status lose their blanks; the others go as typed, so a location such as
    // "Room 2" keeps its blank.
    inputs.subLibrary = Packed(Value(kSubLibrary));
    inputs.itemStatus = Packed(Value(kStatus));
    inputs.processStatus = Value(kProcessStatus);
    inputs.depositoryId = Value(kDepository);
    inputs.collection = Value(kCollection);
    inputs.location = Value(kLocation);
    inputs.location2 = Value(kLocation2);
    inputs.permanent = Checked(*this, kPermanent);
    inputs.checkRequests = Checked(*this, kCheckRequest);
    ClearStatusText();
    RequestResult out;
    BeginServerWait();
    C0424Request::Instance().Check(out, library_, inputs);
    EndServerWait();
    // This status is handled by GoPosition with the server's answer instead of the error display,
    // and the dialog stays open for a correction.
    if (out.status == 20) {
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Reached only after an accepted check, because the scan dialog takes its list and the values
    // to apply from the shared C0424 request. This method does not close the input dialog after
    // the scanning ends.
    ChangeItemDlg scan(this);
    scan.DoModal();
}

// --- ChangeItemDlg ----------------------------------------------------------------------------

ChangeItemDlg::ChangeItemDlg(win::Window* parent)
    : ABaseDialog(parent, "ChangeItem", (RegisterItemTemplates(), kTemplate)),
      library_(Library()),
      rfid_(std::make_unique<devices::RfidMediaReader>()) {
    AddListBox(kList);
    AddReturnEdit(kBarcode, 30);
    AddStatic(kBarcodeLabel);
    for (int id : {int(cmd::Ok), int(cmd::Cancel), 9}) AddButton(id);
}

// Defined here, where RfidMediaReader is a complete type, as the unique_ptr needs in order to
// delete it.
ChangeItemDlg::~ChangeItemDlg() = default;

bool ChangeItemDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kBarcode)))
        edit->SetAutoInput("AutoInputItemBarcode", library_.c_str(), 2);
    // These texts come from the request the input dialog has just had checked; no new request is
    // sent for them.
    FillList(dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX)), C0424Request::Instance().Items().Texts());
    EnableOf(*this, cmd::Ok, false);
    OverrideTitle(*this);
    return r;
}

bool ChangeItemDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kBarcode && code == kEnterInEdit) {
        OnChange();
        return true;
    }
    // Keeps OK in step with the edit, then lets the base class have the notification too.
    if (id == kBarcode && (code == win::notify::EditChange || code == win::notify::EditUpdate))
        EnableOf(*this, cmd::Ok, !TextOf(*this, kBarcode).empty());
    return ABaseDialog::OnCommand(id, code, control, result);
}

// Handles one scanned item: finds its key, sends the change, then prints and updates the tag. The
// dialog stays open for the next barcode.
void ChangeItemDlg::OnChange() {
    const std::string barcode = ScannedBarcode(*this, kBarcode);
    if (barcode.empty())
        return;
    long document = 0, sequence = 0;
    if (LookUp(this, library_, barcode, document, sequence)) {
        C0424Request& change = C0424Request::Instance();
        // A copy, so the values being sent do not depend on what Put does to the request object
        // that keeps them.
        const C0424Request::Inputs inputs = change.KeptInputs();
        // Asked only when the change brings no process status of its own. It comes before the Put,
        // so the notice can appear even if the change is then refused.
        if (inputs.processStatus.empty())
            NotifyProcessStatus(this, library_, barcode);
        const requests::PrintoutParams params = DeskPrintoutParams("HoldDelete");
        RequestResult out;
        BeginServerWait();
        change.Put(out, library_, document, sequence, inputs, params);
        EndServerWait();
        // Shown before the status is looked at, so a message that comes with a refusal is
        // displayed as well.
        ShowServerMessage(this, out);
        if (out.status != 0) {
            ShowRequestError(this, out, true);
        } else {
            // Printing and tagging wait for an accepted change. The file name is read from the
            // answer to this very Put, so no other C0424 call may come in between.
            PrintDeskFile(library_, change.GetRecord().printout.file);
            TagDeskItem(*rfid_, library_, document, sequence, devices::kRfidUpdateItem, this);
        }
    }
    // Cleared after success and failure alike, so the next scan does not run on behind an old
    // barcode.
    SetTextOf(*this, kBarcode, "");
    EnableOf(*this, cmd::Ok, false);
}

// --- RestoreItemDlg ---------------------------------------------------------------------------

RestoreItemDlg::RestoreItemDlg(win::Window* parent, int& failed)
    : ABaseDialog(parent, "RestoreItem", (RegisterItemTemplates(), kTemplate)),
      library_(Library()),
      rfid_(std::make_unique<devices::RfidMediaReader>()) {
    failed = 0;
    RequestResult out;
    BeginServerWait();
    // Loads the texts for both lists. When it is refused, the error goes to the parent and no
    // controls are added, so the dialog must not be run.
    C0447Request::Instance().Init(out, library_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        failed = out.status;
        return;
    }
    AddListBox(kFirstList);
    AddListBox(kSecondList);
    AddReturnEdit(kBarcode, 30);
    AddStatic(kBarcodeLabel);
    AddCheckBox(kCheckRequest);
    AddStatic(98);
    for (int id : {int(cmd::Ok), int(cmd::Cancel), 9}) AddButton(id);
}

RestoreItemDlg::~RestoreItemDlg() = default;

bool RestoreItemDlg::OnInitDialog() {
    AnchorControl(*this, kFirstList, 7);
    AnchorControl(*this, kSecondList, 15);
    for (int id : {int(kBarcodeLabel), int(kBarcode), int(kCheckRequest)}) AnchorControl(*this, id, 9);
    AnchorControl(*this, cmd::Ok, 6);
    AnchorControl(*this, cmd::Cancel, 10);
    AnchorControl(*this, 9, 10);
    AnchorControl(*this, 98, 14);
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kBarcode)))
        edit->SetAutoInput("AutoInputItemBarcode", library_.c_str(), 2);
    FillLists();
    if (auto* check = dynamic_cast<win::Button*>(Child(kCheckRequest)))
        check->SetCheck(1);
    EnableOf(*this, cmd::Ok, false);
    if (win::Window* barcode = Child(kBarcode)) {
        barcode->SetFocus();
        return false;  // the focus stays where it was put
    }
    return r;
}

// Called when the dialog opens and again after each successful restore, so the lists follow the
// latest state of the shared C0447 request.
void RestoreItemDlg::FillLists() {
    const C0447Request& request = C0447Request::Instance();
    FillList(dynamic_cast<AListBox*>(GetControl(kFirstList, BDLG_ALISTBOX)), request.Items().Texts());
    FillList(dynamic_cast<AListBox*>(GetControl(kSecondList, BDLG_ALISTBOX)), request.SecondItems().Texts());
}

bool RestoreItemDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kBarcode && code == kEnterInEdit) {
        OnRestore();
        return true;
    }
    // Blanks are left out of this test, so a barcode of blanks alone does not enable OK; OnRestore
    // applies the same test.
    if (id == kBarcode && (code == win::notify::EditChange || code == win::notify::EditUpdate))
        EnableOf(*this, cmd::Ok, !Packed(TextOf(*this, kBarcode)).empty());
    return ABaseDialog::OnCommand(id, code, control, result);
}

void RestoreItemDlg::OnRestore() {
    const std::string barcode = ScannedBarcode(*this, kBarcode);
    long document = 0, sequence = 0;
    // The test for blanks comes first, so an empty scan sends no lookup but still falls through to
    // the clearing below.
    if (!Packed(barcode).empty() && LookUp(this, library_, barcode, document, sequence)) {
        C0447Request& restore = C0447Request::Instance();
        const requests::PrintoutParams params = DeskPrintoutParams("HoldDelete");
        RequestResult out;
        BeginServerWait();
        // The check box is read afresh for each item, so the desk can switch it between scans.
        restore.Restore(out, library_, document, sequence, Checked(*this, kCheckRequest), params);
        EndServerWait();
        ShowServerMessage(this, out);
        if (out.status != 0) {
            ShowRequestError(this, out, true);
        } else {
            PrintDeskFile(library_, restore.GetRecord().printout.file);
            // Here the process status is asked for only after the restore has succeeded, unlike in
            // ChangeItemDlg::OnChange, where it comes before the change.
            NotifyProcessStatus(this, library_, barcode);
            FillLists();
            TagDeskItem(*rfid_, library_, document, sequence, devices::kRfidUpdateItem, this);
        }
    }
    SetTextOf(*this, kBarcode, "");
    EnableOf(*this, cmd::Ok, false);
}

// Kind 0 opens the change dialogs and kind 1 the restore dialog; any other kind returns 0 without
// opening anything. A refused form returns 2, the value Windows uses for Cancel, and its error has
// by then been shown by the constructor.
int RunItemChangeDlg(win::Window* parent, int kind) {
    int failed = 0;
    if (kind == 0) {
        ChangeItemInputDlg dialog(parent, failed);
        return failed != 0 ? 2 : dialog.DoModal();
    }
    if (kind == 1) {
        RestoreItemDlg dialog(parent, failed);
        return failed != 0 ? 2 : dialog.DoModal();
    }
    return 0;
}

}  // namespace vorla::pelvo
