#include "shell/ShellDialogs.h"

#include <algorithm>

#include "core/ClientEnvironment.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Controls.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Template.h"

namespace win = vorla::win;

namespace {

constexpr const char* kTemplates = R"(
dialog 1018 TextInputDlg 0 0 220 62 caption "" sysmenu dlgframe
  static 6100 "" 7 7 206 10 noprefix
  edit 6099 "" 7 21 206 12 tabstop autohscroll
  defbutton 1 "OK" 110 42 50 14 tabstop
  button 2 "Cancel" 163 42 50 14 tabstop
end
dialog 1015 TmpPasswordControl 0 0 190 86 caption "Password" sysmenu dlgframe
  static 6052 "Username" 7 9 60 10
  edit 6066 "" 70 7 110 12 tabstop autohscroll
  static 6049 "Password" 7 27 60 10
  edit 6020 "" 70 25 110 12 tabstop autohscroll password
  check 6058 "Save" 70 43 110 10 tabstop
  defbutton 1 "OK" 7 64 54 14 tabstop
  button 2 "Cancel" 68 64 54 14 tabstop
  button 9 "Help" 129 64 54 14 tabstop
end
)";

void EnsureTemplates() {
    if (win::Templates().Find(TextInputDialog::kTemplate) == nullptr)
        win::Templates().AddSource("shell dialogs", kTemplates);
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Overwrites a secret before its memory is let go.
void Wipe(std::string& secret) {
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

// At most `chars` characters of a UTF-8 text.
std::string FirstChars(const std::string& text, int chars) {
    std::size_t at = 0;
    for (int n = 0; n < chars && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

}  // namespace

// --- TextInputDialog ------------------------------------------------------------------------------

TextInputDialog::TextInputDialog(win::Window* parent, std::string caption, std::string prompt,
                                 std::string& text, std::size_t maxLength)
    : win::Dialog((EnsureTemplates(), kTemplate), parent),
      caption_(std::move(caption)),
      prompt_(std::move(prompt)),
      text_(text),
      maxLength_(maxLength) {}

bool TextInputDialog::OnInitDialog() {
    win::Dialog::OnInitDialog();
    SetText(caption_);
    SetItemText(kPromptId, prompt_);
    if (auto* edit = dynamic_cast<win::Edit*>(Item(kEditId)))
        edit->SetLimitText(static_cast<int>(maxLength_));
    SetItemText(kEditId, CutUtf8(text_, kMaxInitialBytes));
    CenterOnScreen();
    return true;
}

void TextInputDialog::OnOK() {
    // Cut on a whole character: a limit inside a character drops that character.
    text_ = CutUtf8(ItemText(kEditId), maxLength_);
    EndDialog(win::cmd::Ok);
}

// --- TmpPasswordDialog ------------------------------------------------------------------------------

TmpPasswordDialog::TmpPasswordDialog(win::Window* owner, std::string& user, std::string& password)
    : ABaseDialog(owner, (EnsureTemplates(), "TmpPasswordControl"), kTemplate),
      user_(user),
      password_(password) {
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
    AddEdit(kUserId, kMaxChars);
    AddEdit(kPasswordId, kMaxChars);
    AddStatic(6052);
    AddStatic(6049);
    AddCheckBox(kSaveId);
}

bool TmpPasswordDialog::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    if (win::Window* save = Item(kSaveId))
        save->Enable(false);
    UpdateOk();
    return result;
}

void TmpPasswordDialog::UpdateOk() {
    const std::string user = TrimRight(FirstChars(ItemText(kUserId), kMaxChars));
    std::string password = TrimRight(FirstChars(ItemText(kPasswordId), kMaxChars));
    const bool both = !user.empty() && !password.empty();
    Wipe(password);
    if (win::Window* ok = Item(win::cmd::Ok))
        ok->Enable(both);
}

bool TmpPasswordDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kUserId || id == kPasswordId) && code == win::notify::EditChange) {
        UpdateOk();
        result = 0;
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void TmpPasswordDialog::WipePassword() {
    if (win::Window* edit = Item(kPasswordId))
        edit->SetText("");
}

void TmpPasswordDialog::OnOK() {
    win::Window* ok = Item(win::cmd::Ok);
    if (ok == nullptr || !ok->IsEnabled() || !ok->IsVisible())
        return;
    user_ = TrimRight(CutUtf8(ItemText(kUserId), kMaxBytes));
    std::string password = ItemText(kPasswordId);
    password_ = TrimRight(CutUtf8(password, kMaxBytes));
    Wipe(password);
    WipePassword();
    EndDialog(win::cmd::Ok);
}

void TmpPasswordDialog::OnCancel() {
    WipePassword();
    ABaseDialog::OnCancel();
}

void RegisterProfilePrompt() {
    vorla::EnvironmentPrompts prompts;
    prompts.askProfile = [](const std::string& caption, const std::string& prompt, std::string& name,
                            std::size_t maxLength) {
        TextInputDialog dialog(nullptr, caption, prompt, name, maxLength);
        return dialog.DoModal() == win::cmd::Ok;
    };
    vorla::SetEnvironmentPrompts(std::move(prompts));
}
