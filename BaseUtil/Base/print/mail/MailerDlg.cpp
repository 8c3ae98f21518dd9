// The mail addressing dialog.
#include "print/mail/MailerDlg.h"

#include "MailTemplates.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AMailerEdit.h"
#include "forms/MainStatusBar.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/Template.h"
#include "print/PrintManager.h"
#include "print/mail/MimeMessage.h"

namespace win = vorla::win;

namespace {

// Strips only the end, so leading blanks stay; text made of nothing but blanks comes back empty,
// which is what lets OnToChange treat it as no address.
std::string TrimEnd(std::string text) {
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

std::string MailSetting(const char* key, int size) {
    std::string value;
    ReadCommonSetting("Mail", key, "", value, size, 1, 0);
    return value;
}

}  // namespace

MailerDlg::MailerDlg(win::Window* parent, const std::string& to)
    : ABaseDialog(parent, "MailerDlg", kTemplate), to_(to) {
    // Adds the template source only when the number is still unknown, so opening the dialog a
    // second time does not add it again.
    if (!win::Templates().Find(kTemplate))
        win::Templates().AddSource("MailerDlg", vorla::templates::MailTemplates());
    for (int id : {6893, 6485, 6488, 6491, 6494}) AddStatic(id);
    AddGroupBox(6495);
    for (int id : {kSendButton, kCancelButton, kHelpButton}) AddButton(id);
    // A negative length: the limit without the full-text button of long edits.
    AddEdit(kFromEdit, -1000);
    AddEdit(kToEdit, -1000);
    AddEdit(kCcEdit, -1000);
    AddEdit(kSubjectEdit, 76);
    AddEdit(kBodyEdit, -100000);
}

const win::MessageMap& MailerDlg::ClassMessageMap() {
    // Built on the first call and shared by every instance of the dialog; the pointer to the base
    // class's map links the two.
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::EditKillFocus, kSubjectEdit, &MailerDlg::OnSubjectKillFocus),
            win::MapControl(win::notify::EditKillFocus, kToEdit, &MailerDlg::OnToKillFocus),
            win::MapControl(win::notify::EditChange, kFromEdit, &MailerDlg::OnFromChange),
            win::MapControl(win::notify::EditChange, kToEdit, &MailerDlg::OnToChange),
        }};
    return map;
}

// The controls are handed to the resizer before the base class initialises; if the base fails, no
// field, title or position is set.
bool MailerDlg::OnInitDialog() {
    ControlResizer& r = Resizer();
    for (int id : {6893, 6485, 6488, 6491, 6494}) r.AddControl(Item(id), 5, id);
    r.AddControl(Item(6495), 15, 6495);
    for (int id : {kFromEdit, kToEdit, kCcEdit, kSubjectEdit}) r.AddControl(Item(id), 7, id);
    for (int id : {kSendButton, kCancelButton, kHelpButton}) r.AddControl(Item(id), 9, id);
    r.AddControl(Item(kBodyEdit), 15, kBodyEdit);
    SetPlacementMode(0);
    if (!ABaseDialog::OnInitDialog())
        return false;
    win::SetWindowIconFile(*this, ShellImagePath(kIcon));
    from_ = MailSetting("FromAddress", 101);
    SetItemText(kFromEdit, from_);
    SetItemText(kToEdit, to_);
    if (vorla::TextTable* texts = vorla::GetTextTable())
        SetWindowTextAnsi(texts->GetDialogText("MailerDlg", "Title", ""));
    if (win::Window* send = Item(kSendButton))
        send->Enable(!to_.empty());
    // Half the work area, in its middle.
    win::Rect area = win::WorkAreaRect();
    int w = area.right - area.left, h = area.bottom - area.top;
    // On a work area of 1920 by 1040 starting at 0,0 this gives left 480, top 260, right 1440 and
    // bottom 780. Adding area.left and area.top keeps it right when the work area starts
    // elsewhere.
    Move({area.left + w / 2 - w / 4, area.top + h / 2 - h / 4, area.left + w / 2 - w / 4 + w / 2,
          area.top + h / 2 - h / 4 + h / 2});
    return true;
}

// The title follows the subject only when focus leaves the edit. subject_ keeps the text as typed,
// while the title gets a copy cut to 1000 bytes and trimmed, so a subject of blanks brings the
// plain title back.
void MailerDlg::OnSubjectKillFocus() {
    subject_ = ItemText(kSubjectEdit);
    std::string shown = TrimEnd(vorla::mail::CutAtCharacter(subject_, 1000));
    vorla::TextTable* texts = vorla::GetTextTable();
    if (!texts)
        return;
    if (shown.empty())
        SetWindowTextAnsi(texts->GetDialogText("MailerDlg", "Title", ""));
    else
        SetWindowTextAnsi(
            vorla::FormatWithArgs(texts->GetControlText("MailerDlg", "Title", "", "s"), {shown}, 1000));
}

void MailerDlg::OnToKillFocus() {
    to_ = ItemText(kToEdit);
}

void MailerDlg::OnFromChange() {
    from_ = TrimEnd(ItemText(kFromEdit));
}

// Send follows the trimmed text, so an address of blanks keeps it disabled, and OnOK in turn
// refuses to run while it is disabled.
void MailerDlg::OnToChange() {
    to_ = TrimEnd(ItemText(kToEdit));
    if (win::Window* send = Item(kSendButton))
        send->Enable(!to_.empty());
}

// True swallows the key, false lets it go on to the focused control. Enter with the focus outside
// the five edits, and every other message, goes to the base class.
bool MailerDlg::PreTranslateMessage(win::Message& message) {
    if (message.id == win::msg::KeyDown && message.wParam == win::vk::Return) {
        win::Window* focus = win::Window::Focus();
        for (int id : {kFromEdit, kToEdit, kCcEdit, kSubjectEdit}) {
            // Without the test for a focused window, no focus and a missing control would compare
            // equal as two nulls.
            if (focus && focus == Item(id))
                return true;  // Enter in a line edit neither sends nor closes
        }
        if (focus && focus == Item(kBodyEdit))
            return false;  // the body takes it as a line break
    }
    return ABaseDialog::PreTranslateMessage(message);
}

// Ends in one of three ways: nothing happens, the dialog closes with Ok without sending, or it
// sends and closes only on a nonzero result. Ok therefore does not prove that a mail went out.
void MailerDlg::OnOK() {
    win::Window* send = Item(kSendButton);
    if (!send || !send->IsEnabled() || !send->IsVisible())
        return;
    if (to_.empty()) {
        EndDialog(win::cmd::Ok);
        return;
    }
    // The limits count bytes, not characters. Subject, body, From and Cc are read afresh from the
    // edits here; only the To address comes from its member.
    std::string body = vorla::mail::CutAtCharacter(ItemText(kBodyEdit), 100000);
    std::string subject = vorla::mail::CutAtCharacter(ItemText(kSubjectEdit), 1000);
    // Only a mail lacking both texts is dropped; a subject alone or a body alone is sent.
    if (body.empty() && subject.empty()) {
        EndDialog(win::cmd::Ok);
        return;
    }
    std::string from = vorla::mail::CutAtCharacter(ItemText(kFromEdit), 1000);
    std::string cc = vorla::mail::CutAtCharacter(ItemText(kCcEdit), 1000);
    // The blind copy address comes from the settings at each send and is not shown in the dialog.
    std::string bcc = MailSetting("BccAddress", 256);
    std::string to = vorla::mail::CutAtCharacter(to_, 1000);
    PrintManager* manager = GetPrintManager();
    if (!manager) {
        vorla::ShowMessage(this, "IDE_INSERT_SERVER_ADDRESS", "");
        return;
    }
    // The pointers belong to local strings and to the manager's own members, which must stay
    // unchanged until the call returns.
    if (manager->SendMail(to.c_str(), subject.c_str(), body.c_str(), nullptr, nullptr,
                          manager->secureConnection.c_str(), from.c_str(), cc.c_str(), bcc.c_str(),
                          manager->mailerName.c_str(), 1))
        EndDialog(win::cmd::Ok);
}

void RegisterMailerDialog() {
    // The dialog lives on the stack for the length of DoModal, and its result is dropped, so
    // whoever opened it is not told whether a mail was sent.
    SetMailDialogRunner([](win::Window& parent, const std::string& address) {
        MailerDlg dialog(&parent, address);
        dialog.DoModal();
    });
}
