/*
 * Runs small modal dialogs that write their result into variables of the caller, held by
 * reference, so those variables must outlive the dialog. A constructor declares the controls,
 * OnInitDialog sets their starting state, and OnOK checks that the button may act, stores the
 * choice and ends the dialog; no caller's value is written before that. The two locate previews
 * share one C0870Request instance: LocatePreviewDlg sends a request through it, while
 * MultiLocatePreviewDlg shows what it already holds. The rearrange menu stands apart and just
 * returns the chosen command.
 */
#include "norrel/partners/ActionDialogs.h"

#include <cctype>

#include "PartnerTemplates.h"
#include "commands/CommandDefs.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "platform/win/Controls.h"
#include "platform/win/Frames.h"
#include "platform/win/Template.h"
#include "shell/MenuResources.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;

void RegisterPartnerTemplates() {
    // A static's initialiser runs once, so every dialog constructor may call this function and the
    // source is still added a single time.
    static const bool done = [] {
        win::Templates().AddSource("interlibrary request dialogs", vorla::templates::PartnerTemplates());
        return true;
    }();
    (void)done;
}

int RunRearrangeMenu(win::Window& owner, win::Window& list, int lines, int selected, win::Point screen,
                     const std::array<bool, 3>& enabled) {
    if (!list.IsVisible() || lines == 0 || selected < 0)
        return 0;
    const win::Point origin = list.ClientToScreen({0, 0});
    const win::Rect size = list.ClientRect();
    // The point and the list are compared in screen coordinates, with the right and bottom edges
    // outside: an origin x of 100 and a width of 50 accept 100 to 149.
    if (screen.x < origin.x || screen.y < origin.y || screen.x >= origin.x + size.Width() ||
        screen.y >= origin.y + size.Height())
        return 0;
    auto menu = LoadMenuResource(5026);
    if (!menu || menu->Count() == 0 || menu->At(0)->popup == nullptr)
        return 0;
    if (CommandDefs* defs = GetCommandDefs())
        defs->TranslateMenu(*menu, nullptr);
    // The popup is a reference into the loaded menu, so menu has to stay alive until
    // TrackPopupMenu returns.
    win::Menu& popup = *menu->At(0)->popup;
    popup.Enable(kRearrangeCopy, enabled[0]);
    popup.Enable(kRearrangePasteAbove, enabled[1]);
    popup.Enable(kRearrangePasteBelow, enabled[2]);
    return win::TrackPopupMenu(popup, owner, screen, true);
}

// A missing button counts as inactive, so an OnOK that asks here then does nothing.
bool ButtonActive(win::Window& dialog, int id) {
    win::Window* button = dialog.Child(id);
    return button != nullptr && button->IsEnabled() && button->IsVisible();
}

namespace {

// Null for a missing control and for one that is not a button; Checked reads that as off and Check
// skips it.
win::Button* ButtonOf(win::Window& dialog, int id) {
    return dynamic_cast<win::Button*>(dialog.Child(id));
}

bool Checked(win::Window& dialog, int id) {
    win::Button* button = ButtonOf(dialog, id);
    return button != nullptr && button->GetCheck() == 1;
}

void Check(win::Window& dialog, int id, bool on) {
    if (win::Button* button = ButtonOf(dialog, id))
        button->SetCheck(on ? 1 : 0);
}

// The text is taken by value, so the caller's string keeps its length. The limit counts bytes.
std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

bool StartsYes(const std::string& value) {
    return !value.empty() && (value[0] == 'Y' || value[0] == 'y');
}

// Up to nine leading digits of a text; 0 without any.
long LeadingDigits(const std::string& text, std::size_t from = 0, std::size_t count = 9) {
    // Stops at the first character that is no digit: "12a4" gives 12 and " 12" gives 0. Nine
    // digits reach 999999999 at most, which fits a 32-bit long.
    long value = 0;
    for (std::size_t i = from; i < text.size() && i < from + count; ++i) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // above 127 can have.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The reply's first line as the list's column format, the others as its lines; line 0 selected.
void FillPreview(AListBox& list, const std::vector<std::string>& lines) {
    // The old lines go before the reply is looked at, so an empty reply leaves an empty list.
    list.FreeLines();
    if (lines.empty())
        return;
    list.SetHeaderFormat(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) list.AddLine(lines[i]);
    if (list.LineCount() > 0)
        list.SetCurSel(0);
}

void AnchorPreview(ABaseDialog& dialog, int list) {
    for (auto [id, anchor] : {std::pair{int(win::cmd::Ok), 6},
                              {int(win::cmd::Cancel), 10},
                              {int(win::cmd::Help), 10},
                              {list, 15}})
        dialog.Resizer().AddControl(dialog.Child(id), anchor, id);
}

}  // namespace

// --- AddNoteDlg -----------------------------------------------------------------------------------

AddNoteDlg::AddNoteDlg(win::Window* parent, std::string& note, std::string protocol, std::string& flag,
                       int kind)
    : ABaseDialog(parent, "AddNoteDlg", (RegisterPartnerTemplates(), kTemplate)),
      note_(note),
      protocol_(std::move(protocol)),
      flag_(flag),
      kind_(kind) {
    // The comma expression given to ABaseDialog has registered the templates by now, before the
    // base constructor received the template number. The other dialogs here do the same.
    AddStatic(kNoteLabel);
    AddEdit(kNote, static_cast<int>(kNoteLength));
    AddCheckBox(kSendLetter);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

namespace {
// The text keys and the remembered setting of one use of the note dialog. The pointers aim at
// string literals, so nothing has to be freed.
struct NoteKind {
    const char* control;
    const char* checkText;
    const char* section;
    const char* key;
};
// Every kind other than kLenderCheckIn is treated as a borrower's return.
NoteKind NoteKindOf(int kind) {
    if (kind == AddNoteDlg::kLenderCheckIn)
        return {"LendCheckIn", "LendCheckInSendLetter", "LendingBar", "SendLetterCheckIn"};
    return {"BorReturn", "BorReturnSendLetter", "BorrowingBar", "SendLetterRet"};
}
}  // namespace

bool AddNoteDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    const NoteKind kind = NoteKindOf(kind_);
    if (TextTable* table = GetTextTable()) {
        SetWindowTextAnsi(table->GetControlText("AddNoteDlg", kind.control, "Title", ""));
        if (win::Window* box = Child(kSendLetter))
            box->SetText(table->GetControlText("AddNoteDlg", "Check", kind.checkText, ""));
    }
    std::string value;
    // The box starts from the setting of this kind; the value flag_ comes in with is not read.
    ReadProgramGuiSysSetting(kind.section, kind.key, "N", value, 4, 1, 0);
    Check(*this, kSendLetter, StartsYes(value));
    // The protocols that carry no letters keep the remembered state, unchangeable.
    if (win::Window* box = Child(kSendLetter))
        box->Enable(protocol_ != "ISO" && protocol_ != "OCLC");
    if (win::Window* note = Child(kNote)) {
        note->SetFocus();
        return false;  // the focus stays where it was put
    }
    return r;
}

void AddNoteDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    const NoteKind kind = NoteKindOf(kind_);
    // The box is read even when it is disabled, so for ISO and OCLC flag_ returns the remembered
    // choice. It is saved before the dialog ends and becomes the next start value.
    flag_ = Checked(*this, kSendLetter) ? "Y" : "N";
    WriteProgramGuiSysSetting(kind.section, kind.key, flag_);
    // Without a note field the caller's note stays as it was; otherwise it is replaced, even by an
    // empty text.
    if (win::Window* note = Child(kNote))
        note_ = Cut(note->Text(), kNoteLength);
    EndDialog(win::cmd::Ok);
}

// --- MaterialTypeDlg ------------------------------------------------------------------------------

MaterialTypeDlg::MaterialTypeDlg(win::Window* parent, std::string& type)
    : ABaseDialog(parent, "MaterialType", (RegisterPartnerTemplates(), kTemplate)), type_(type) {
    AddGroupBox(6429);
    AddRadioButton(kReturnable);
    AddRadioButton(kNonReturnable);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
}

bool MaterialTypeDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // Only a type starting with "L" selects returnable. An empty type or any other selects
    // non-returnable, so one of the two buttons is set from the start.
    const bool returnable = !type_.empty() && type_[0] == 'L';
    Check(*this, kReturnable, returnable);
    Check(*this, kNonReturnable, !returnable);
    return r;
}

void MaterialTypeDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    type_ = Checked(*this, kReturnable) ? "L" : "C";
    EndDialog(win::cmd::Ok);
}

// --- ShipTypeDlg ----------------------------------------------------------------------------------

ShipTypeDlg::ShipTypeDlg(win::Window* parent, std::string& type)
    : ABaseDialog(parent, "ShipTypeDlg", (RegisterPartnerTemplates(), kTemplate)), type_(type) {
    AddGroupBox(6362);
    for (int id : {kReturnable, kNonReturnable, kElectronic}) AddRadioButton(id);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

bool ShipTypeDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // The whole string is compared here, not just its first letter. Whatever is neither "L" nor
    // "C", an empty type included, selects electronic.
    const int on = type_ == "L" ? kReturnable : type_ == "C" ? kNonReturnable : kElectronic;
    for (int id : {kReturnable, kNonReturnable, kElectronic}) Check(*this, id, id == on);
    return r;
}

void ShipTypeDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    // With no button set, type_ keeps the caller's value, yet the dialog still ends with Ok.
    if (Checked(*this, kReturnable))
        type_ = "L";
    else if (Checked(*this, kNonReturnable))
        type_ = "C";
    else if (Checked(*this, kElectronic))
        type_ = "E";
    EndDialog(win::cmd::Ok);
}

// --- RequestTypeDlg -------------------------------------------------------------------------------

RequestTypeDlg::RequestTypeDlg(win::Window* parent, std::string& side)
    : ABaseDialog(parent, "RequestTypeDlg", (RegisterPartnerTemplates(), kTemplate)), side_(side) {
    AddGroupBox(6490);
    AddRadioButton(kBorrow);
    AddRadioButton(kLend);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

bool RequestTypeDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // Borrowing is the fixed starting choice; the value side_ comes in with is not looked at.
    Check(*this, kBorrow, true);
    Check(*this, kLend, false);
    return r;
}

void RequestTypeDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    side_ = std::string(Checked(*this, kBorrow) ? kBorrowing : kLending);
    EndDialog(win::cmd::Ok);
}

// --- RearrangeDlg ---------------------------------------------------------------------------------

RearrangeDlg::RearrangeDlg(win::Window* parent, long currentLine, long& newLine)
    : ABaseDialog(parent, "RearrangeDlg", (RegisterPartnerTemplates(), kTemplate)),
      current_(currentLine),
      newLine_(newLine) {
    AddStatic(6231);
    AddStatic(6220);
    // Nine characters is also the most that LeadingDigits reads, so no typed digit is dropped.
    AddEdit(kCurrent, 9);
    AddEdit(kNewLine, 9);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

bool RearrangeDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (win::Window* current = Child(kCurrent))
        current->SetText(std::to_string(current_));
    win::Window* line = Child(kNewLine);
    if (line != nullptr)
        line->SetFocus();
    // Called here because no change of the field has been reported yet; it gives OK its state
    // before the user types.
    UpdateOk();
    return r && line == nullptr;  // the focus stays where it was put
}

bool RearrangeDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // A change of the new line is finished here; other commands, OK among them, go on to the base
    // class.
    if (id == kNewLine && code == win::notify::EditChange) {
        UpdateOk();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// 0 means that there is no usable line: a missing field, an empty text, "0", "-5" and "abc" all
// give it, while "12x" gives 12.
long RearrangeDlg::ReadNewLine() const {
    win::Window* line = Child(kNewLine);
    return line != nullptr ? LeadingDigits(line->Text()) : 0;
}

void RearrangeDlg::UpdateOk() {
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->Enable(ReadNewLine() != 0);
}

void RearrangeDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    // The field is read afresh instead of relying on the button's state, so 0 cannot reach
    // newLine_.
    const long line = ReadNewLine();
    if (line == 0)
        return;
    newLine_ = line;
    EndDialog(win::cmd::Ok);
}

// --- LocatePreviewDlg -----------------------------------------------------------------------------

LocatePreviewDlg::LocatePreviewDlg(win::Window* parent, std::string library, long number, std::string side)
    : ABaseDialog(parent, "LocatePreview", (RegisterPartnerTemplates(), kTemplate)),
      library_(std::move(library)),
      number_(number),
      side_(std::move(side)) {
    AddListBox(kList);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

bool LocatePreviewDlg::OnInitDialog() {
    AnchorPreview(*this, kList);
    const bool r = ABaseDialog::OnInitDialog();
    auto& locate = C0870Request::Instance();
    RequestResult result;
    BeginServerWait();
    // The reply's lines stay in the shared instance and are read back through Located(), so this
    // call has to come before the list is filled.
    locate.LocateP(result, library_, number_, side_);
    EndServerWait();
    // A status other than 0 shows the error and closes the dialog as cancelled, with the list
    // still unfilled.
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        EndDialog(win::cmd::Cancel);
        return r;
    }
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        FillPreview(*list, locate.Located().All());
    return r;
}

// --- MultiLocatePreviewDlg ------------------------------------------------------------------------

MultiLocatePreviewDlg::MultiLocatePreviewDlg(win::Window* parent, std::string library, long number,
                                             long& location)
    : ABaseDialog(parent, "MultiLocatePreview", (RegisterPartnerTemplates(), kTemplate)),
      library_(std::move(library)),
      number_(number),
      location_(location) {
    AddListBox(kList);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

// Sends no request: the list shows what the shared instance holds, so the caller must have run its
// locate before opening this dialog.
bool MultiLocatePreviewDlg::OnInitDialog() {
    AnchorPreview(*this, kList);
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        FillPreview(*list, C0870Request::Instance().Located().All());
    return r;
}

void MultiLocatePreviewDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    const int current = list != nullptr ? list->GetCurSel() : -1;
    std::string line;
    // The index is tested first; a missing list leaves it at -1, so list is not null when
    // GetLineText is called. No selection or an empty line ends as Cancel.
    if (current < 0 || list->GetLineText(line, current) <= 0) {
        EndDialog(win::cmd::Cancel);
        return;
    }
    // A line starts with two number fields of nine characters: "000000123000000004" gives request
    // 123 and location 4.
    const long request = LeadingDigits(line, 0);
    location_ = LeadingDigits(line, 9);
    // location_ has been written even if the line belongs to another request, so the caller may
    // use it only after Ok.
    EndDialog(request == number_ ? win::cmd::Ok : win::cmd::Cancel);
}

}  // namespace vorla::norrel
